// The monster manager: registries, room lists, pools, spawning, room activation and the
// stage-end clean-up.
#include "monsters/monster_manager.h"

#include <algorithm>

#include "dungeon/dungeon_generation_system.h"
#include "monsters/monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "player/player_info.h"

namespace game {

void MonsterManager::awake() {
    MonsterParent = scene().find("Monsters");
    dungeonGeneration = gameObject().getComponent<DungeonGenerationSystem>();
    stageManager = gameObject().getComponent<StageManager>();
    pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
}

void MonsterManager::RegisterMonster(rt::GameObject* monster, bool isBoss) {
    if (!monster) return;
    const std::uint64_t id = monster->instanceId();
    allMonsters.try_emplace(id, monster);
    if (isBoss) bossMonstersDict.try_emplace(id, monster);
    if (monster->activeInHierarchy()) activeMonsters.try_emplace(id, monster);
}

void MonsterManager::UnregisterMonster(rt::GameObject* monster) {
    if (!monster) return;
    const std::uint64_t id = monster->instanceId();
    allMonsters.erase(id);
    bossMonstersDict.erase(id);
    activeMonsters.erase(id);
}

void MonsterManager::UpdateMonsterActiveState(rt::GameObject* monster, bool isActive) {
    if (!monster) return;
    const std::uint64_t id = monster->instanceId();
    if (!isActive) activeMonsters.erase(id);
    else if (allMonsters.contains(id)) activeMonsters.try_emplace(id, monster);
}

void MonsterManager::DeadMonster(rt::Vec2i room, rt::GameObject* obj) {
    if (isEndingStage || !obj || !monstersInRoom) return;
    auto it = monstersInRoom->find(room);
    if (it == monstersInRoom->end()) return;
    UnregisterMonster(obj);
    auto& list = it->second;
    const auto at = std::find_if(list.begin(), list.end(), [&](const rt::Ref<rt::GameObject>& r) { return r.get() == obj; });
    if (at == list.end()) return;
    list.erase(at);
    if (monsterSpecialChks) {
        if (auto sp = monsterSpecialChks->find(room); sp != monsterSpecialChks->end())
            std::erase_if(sp->second, [&](const rt::Ref<rt::GameObject>& r) { return r.get() == obj; });
    }
}

void MonsterManager::DeadMonster(rt::GameObject* obj) {
    if (!obj) return;
    const MonsterInfo* info = obj->getComponent<MonsterInfo>();
    if (!info || !monstersInRoom || !monstersInRoom->contains(info->nowRoom)) {
        UnregisterMonster(obj);
        return;
    }
    const bool ending = isEndingStage;
    isEndingStage = false;
    DeadMonster(info->nowRoom, obj);
    isEndingStage = ending;
}

rt::Vec2 MonsterManager::GetRoomMinPos(rt::Vec2i roomPos) const {
    if (!monstersInRoom || !monstersInRoom->contains(roomPos) || !dungeonGeneration) return {};
    return dungeonGeneration->GetRoomAreaMinPos(roomPos);
}

rt::Vec2 MonsterManager::GetRoomMaxPos(rt::Vec2i roomPos) const {
    if (!monstersInRoom || !monstersInRoom->contains(roomPos) || !dungeonGeneration) return {};
    return dungeonGeneration->GetRoomAreaMaxPos(roomPos);
}

}  // namespace game
