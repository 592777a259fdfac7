// The monster manager's placement of a slime world.
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/slime_dungeon_popup_ui.h"
#include "monsters/monster_action.h"
#include "monsters/monster_info.h"
#include "monsters/monster_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/data/random.h"

namespace game {

// Empties the lists of room (0, 0) and the monster pools, readies inactive slimes for the waves
// and puts one boss in the room. Without monstersInRoom nothing is touched. The old pools are
// destroyed before new ones are sized, and these must exist before a kind is readied.
void MonsterManager::PlaceSlimeWorld(const DungeonGenerationSystem& dungeon) {
    const rt::Vec2i room{0, 0};
    if (!monstersInRoom) return;
    (*monstersInRoom)[room].clear();
    if (monsterSpecialChks) (*monsterSpecialChks)[room].clear();
    if (towerMonsters)
        for (ObjectList& list : *towerMonsters) DestroyPool(list);
    // Normal kinds take the first slots and special kinds follow: with 2 and 1 of them, the
    // special kind is index 2.
    towerMonsters.emplace(static_cast<std::size_t>(normalMonTypeNum + specialMonTypeNum));

    // Each kind drawn ends with one inactive object ready for the waves.
    auto ready = [this](int kind) {
        if (kind < 0 || kind >= static_cast<int>(towerMonsters->size())) return;
        if (rt::GameObject* obj = GetTowerMonsterObj(kind, false)) obj->setActive(false);
    };
    const int normals = rt::Random::range(normalMonNumInRoom - 2, normalMonNumInRoom + 1);
    for (int i = 0; i < normals; ++i) ready(DrawNormalKind());
    for (int i = 0; i < specialMonNumInRoom; ++i) ready(normalMonTypeNum + rt::Random::range(0, specialMonTypeNum));

    // The boss of the offered variant.
    const SlimeDungeonPopupUI* popup = rt::findComponent<SlimeDungeonPopupUI>(scene(), "GameManager");
    const int bossKind = popup ? popup->GetDungeonBossType() : 0;
    rt::GameObject* boss = GetTowerBossMonsterObj(bossKind, false, false);
    // The wave objects stay ready even if no boss could be made.
    if (!boss) return;
    const rt::Vec2 rr{static_cast<float>(dungeon.realRoomSize.x), static_cast<float>(dungeon.realRoomSize.y)};
    // In a room 16 wide, x falls between 3.5 + 1.6 = 5.1 and 3.5 + 14.4 = 17.9.
    const float x = 3.5f + rt::Random::range(0.1f * rr.x, 0.9f * rr.x);
    const float y = 1.5f + rt::Random::range(0.37f * rr.y, 0.8f * rr.y);
    PutInRoom(*boss, room, {x, y}, false, true);
    SetSpecialCheckMonster(room, boss);
    if (MonsterAction* action = boss->getComponent<MonsterAction>()) action->SpecialMonsterPatternOff();
    RegisterMonster(boss, true);
}

}  // namespace game
