// The hidden doors of a floor's secret room.
//
// SecretDoorController stands at a hidden door (one object "SecretDoorController" under the floor
// decorations per door, made by DungeonGenerationSystem::SpawnSecretDoorGimmicks). Its two
// guarding statues report their deaths (OnStatueCleared); after the second one the door opens:
// the tutorial event SecretRoomEntered, the title counter, the toast of type 1 ("Informations"
// "SecretDoorBerserkReward", "SecretDoorMimicReward" or "SecretDoorStatueReward" by the room's
// upgrade), DungeonGenerationSystem::OpenSecretDoor, and the controller destroys its object.
// SetUpgradedRoom marks the hidden room as upgraded (and berserk) while it is still shut.
//
// SecretDoorGimmick is another opener a template may carry: by touch of the player, one or
// several hits of "PlayerAttack", a pressed interaction or ForceOpen.
#pragma once

#include "dungeon/dungeon_generation_system.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace game {

class SecretDoorController : public rt::Component {
public:
    using Direc = DungeonGenerator::Direc;
    static constexpr int kStatues = 2;
    static constexpr const char* kObjectName = "SecretDoorController";

    void Setup(DungeonGenerationSystem* system, rt::Vec2i pos, Direc dir);
    void OnStatueCleared();
    void SetUpgradedRoom(bool berserk);
    static rt::Vec2i GetSecretRoomPos(rt::Vec2i pos, Direc dir) { return DungeonGenerator::Neighbour(pos, dir); }

    rt::Ref<DungeonGenerationSystem> dungeonSystem;
    rt::Vec2i roomPos{};
    Direc doorDir = Direc::left;
    int remainingStatues = kStatues;

private:
    void OpenDoor();
    bool opened_ = false;
};

enum class GimmickTriggerType : int { HitOnce = 0, HitMultiple = 1, Touch = 2, Interact = 3 };

class SecretDoorGimmick : public rt::Component {
public:
    using Direc = DungeonGenerator::Direc;

    void Setup(DungeonGenerationSystem* system, rt::Vec2i pos, Direc dir);
    void OnInteractPressed();
    void ForceOpen() { Activate(); }
    void onTriggerEnter2D(rt::Collider2D& other) override;

    rt::Ref<DungeonGenerationSystem> dungeonSystem;
    rt::Vec2i roomPos{};
    Direc doorDir = Direc::left;
    GimmickTriggerType triggerType = GimmickTriggerType::HitOnce;
    int requiredHits = 3;
    int currentHits = 0;

private:
    void Activate();
    bool activated_ = false;
};

}  // namespace game
