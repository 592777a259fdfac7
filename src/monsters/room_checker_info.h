// The trigger area of one room: it tells the monster manager when a monster walks into the room
// and reacts when the player enters it.
//
// Contacts (another collider entering the area), by the collider's tag:
// - "Monster": MonsterManager::ChangeRoom(pos, the collider's object), nothing more;
// - "Player", in this order: the player's room becomes `pos`; MapCheckManager::ChangeMapInfo(pos,
//   1, false) (which wakes and sleeps rooms); the room's waiting monsters are woken
//   (SpecialMonsterRoomCheck); the room-entry reactions (RaiseTutorialForRoomEntry); in the
//   floor's entry room TitleManager::OnVillageReturned when a title manager exists;
// - any other tag: nothing.
//
// The four references are shared by every trigger and found by the first trigger created (each
// one that is still empty is looked up again by the next trigger created).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"

namespace game {

class DungeonGenerationSystem;
class MapCheckManager;
class MonsterManager;
class PlayerInfo;

class RoomCheckerInfo : public rt::Component {
public:
    static constexpr const char* kMonsterTag = "Monster";
    static constexpr const char* kPlayerTag = "Player";

    // Fills the shared references that are still empty.
    void awake() override;
    // The room this trigger belongs to (the monster manager is looked up if still missing).
    void InitCheckerInfo(int x, int y);
    void onTriggerEnter2D(rt::Collider2D& other) override;

    rt::Vec2i pos{};

    static inline rt::Ref<MapCheckManager> mapCheckManager;
    static inline rt::Ref<MonsterManager> monsterManager;
    static inline rt::Ref<PlayerInfo> pInfo;
    static inline rt::Ref<DungeonGenerationSystem> dungeonGeneration;

private:
    static inline const bool staticResets_ = rt::StaticResets::keep(
        "RoomCheckerInfo", rt::StaticSpan::Scene, mapCheckManager, monsterManager, pInfo, dungeonGeneration);
};

}  // namespace game
