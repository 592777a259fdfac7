/*
 * Turns contacts with a room's area into calls on managers that all triggers share.
 * InitCheckerInfo gives the trigger its cell, and onTriggerEnter2D passes that cell on, so it has
 * to run before the first contact; until then the cell is (0, 0).
 */
#include "monsters/room_checker_info.h"

#include "dungeon/dungeon_generation_system.h"
#include "dungeon/map_check_manager.h"
#include "monsters/monster_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "player/player_info.h"
#include "progression/title_manager.h"

namespace game {

namespace {

template <class T>
void FindIfEmpty(rt::Ref<T>& ref, const rt::Scene& scene, const char* host) {
    // A search that succeeds for one trigger serves the others too. One that finds nothing leaves
    // the reference empty, and a contact then skips just the step that needs it.
    if (!ref) ref = rt::findComponent<T>(scene, host);
}

}  // namespace

void RoomCheckerInfo::awake() {
    FindIfEmpty(mapCheckManager, scene(), "GameManager");
    FindIfEmpty(monsterManager, scene(), "GameManager");
    FindIfEmpty(pInfo, scene(), "Player");
    FindIfEmpty(dungeonGeneration, scene(), "GameManager");
}

void RoomCheckerInfo::InitCheckerInfo(int x, int y) {
    FindIfEmpty(monsterManager, scene(), "GameManager");
    pos = {x, y};
}

void RoomCheckerInfo::onTriggerEnter2D(rt::Collider2D& other) {
    if (other.compareTag(kMonsterTag)) {
        if (MonsterManager* manager = monsterManager.get()) manager->ChangeRoom(pos.x, pos.y, &other.gameObject());
        return;
    }
    if (!other.compareTag(kPlayerTag)) return;
    if (PlayerInfo* player = pInfo.get()) player->SetRoomPos(pos);
    if (MapCheckManager* map = mapCheckManager.get()) map->ChangeMapInfo(pos, 1, false);
    if (MonsterManager* manager = monsterManager.get()) {
        manager->SpecialMonsterRoomCheck(pos);
        manager->RaiseTutorialForRoomEntry(pos);
    }
    // firstPos is read at the contact rather than stored, so the test follows the dungeon's
    // present value.
    const DungeonGenerationSystem* dungeon = dungeonGeneration.get();
    if (dungeon && pos == dungeon->firstPos)
        if (TitleManager* titles = TitleManager::Instance()) titles->OnVillageReturned();
}

}  // namespace game
