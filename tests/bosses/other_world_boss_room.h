// An other world's boss room in a ManagerWorld: the floor's single room at the origin is both its
// entry and its boss room, the player stands inside other world `world` (floor 1, difficulty 0)
// and the room's monsters are placed by the manager. The room stays asleep until the player
// walks in.
#pragma once

#include "../monsters/monster_manager_test_world.h"

namespace game::test {

inline void PlaceOtherWorldBossRoom(ManagerWorld& world, int otherWorld) {
    world.dungeon->bossPos = {0, 0};
    world.dungeon->firstPos = {0, 0};
    world.dungeon->otherWorld = true;
    world.manager->nowMonsterTowerType = -1;
    world.manager->pastOtherWorld = true;
    world.w.stage->nowStatusInOtherWorld = true;
    world.w.stage->other = {otherWorld, 1, 0};
    world.manager->SetRoomMonster(otherWorld, 0, 0, true);
}

}  // namespace game::test
