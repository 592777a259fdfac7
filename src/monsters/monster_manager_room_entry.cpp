// The monster manager's reactions to the player entering a room: the treasure room's tutorial
// event, and in a boss room the boss events, the encounter chatter (once per run and boss) and
// the index of the boss being fought.
#include <map>
#include <string>
#include <vector>

#include "bosses/boss_monster_info.h"
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/stage_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_manager_lists.h"
#include "platform/core/game_object.h"
#include "platform/data/secure_prefs.h"
#include "progression/npc_chatter_floor.h"
#include "progression/npc_chatter_signals.h"
#include "tutorial/tutorial_manager.h"

namespace game {

// Compares the entered room with the dungeon's treasure and boss positions and turns a match into
// tutorial events, chatter signals and boss state. A boss room takes the path of an other world,
// of an other way or of a plain tower floor. The first handles each numbered boss by itself; the
// other two share the tower lord code at the end, which a floor below the last does not reach. The
// bosses come from monstersInRoom, so the room must be filled before this runs, or no fight is
// started.
void MonsterManager::RaiseTutorialForRoomEntry(rt::Vec2i room) {
    const DungeonGenerationSystem* dungeon = Dungeon();
    if (!dungeon) return;
    const StageManager* stage = Stage();
    const bool inOtherWorld = dungeon->otherWorld || (stage && stage->nowStatusInOtherWorld);

    // In an other world the treasure room is left over from the last tower floor.
    if (room == dungeon->treasurePos && !inOtherWorld) TutorialManager::Raise(TutorialEvent::TreasureChestDiscovered);
    // A missing stage ends the boss part only; the treasure event above needs just the dungeon.
    if (room != dungeon->bossPos || !stage) return;

    std::vector<rt::GameObject*> listed;
    if (monstersInRoom)
        if (auto it = monstersInRoom->find(room); it != monstersInRoom->end()) listed = monster_lists::Existing(it->second);

    const bool inOtherWay = InOtherWay();
    if (stage->nowStatusInOtherWorld && !inOtherWay) {
        TutorialManager::Raise(TutorialEvent::TowerLordSpawned);
        NpcChatterSignals::BossEncountered(stage->other.type);
        ClearActiveOtherBossNameNum();
        std::vector<BossMonsterInfo*> bosses;
        for (rt::GameObject* obj : listed) {
            BossMonsterInfo* boss = obj->getComponent<BossMonsterInfo>();
            if (!boss || boss->OtherBossNameNum() < 0) continue;
            boss->isOtherBoss = true;
            boss->StartOtherBossCombat();
            bosses.push_back(boss);
            // Numbers below 0 were skipped above, so the first boss to set the active number keeps
            // it and later ones leave it alone.
            if (GetActiveOtherBossNameNum() < 0) SetActiveOtherBossNameNum(boss->OtherBossNameNum(), obj->instanceId());
        }
        const int d = stage->other.difficult;
        std::map<int, bool> firedByName;
        for (BossMonsterInfo* boss : bosses) {
            const int n = boss->OtherBossNameNum();
            // Bosses that share a number share one answer: three with number 8 try the mark once,
            // and all three signal if it succeeded. Trying it again for the second would find it
            // spent.
            auto [at, first] = firedByName.try_emplace(n, false);
            if (first)
                at->second = NpcChatterFloor::TryMarkEncounterFired("other:" + std::to_string(n) + ":" + std::to_string(d));
            if (!at->second) continue;
            const int defeats = rt::SecurePrefs::getInt(BossMonsterInfo::OtherDefeatKey(n), 0);
            NpcChatterSignals::OtherBossEncountered(n, defeats > 0, d, boss->gameObject().instanceId());
        }
        return;
    }

    const int tower = stage->tower.type;
    const int difficulty = stage->tower.difficult;
    std::string prefix;
    if (inOtherWay) {
        TutorialManager::Raise(TutorialEvent::TowerLordSpawned);
        NpcChatterSignals::BossEncountered(tower);
        prefix = "otherway:";
    } else {
        // The range check guards the towerMaxFloor index; a tower outside it counts as not on its
        // last floor.
        const bool lastFloor =
            tower >= 0 && tower < StageManager::towerNum &&
            stage->tower.floor >= StageManager::towerMaxFloor[static_cast<std::size_t>(tower)];
        TutorialManager::Raise(lastFloor ? TutorialEvent::TowerLordSpawned : TutorialEvent::GatekeeperSpawned);
        NpcChatterSignals::BossEncountered(tower);
        if (!lastFloor) return;
        prefix = "tower:";
    }

    std::vector<BossMonsterInfo*> lords;
    for (rt::GameObject* obj : listed) {
        BossMonsterInfo* boss = obj->getComponent<BossMonsterInfo>();
        if (!boss) continue;
        boss->isTowerLord = true;
        boss->StartTowerLordCombat();
        lords.push_back(boss);
    }
    // Instance id 0 stands for a room where no lord was found.
    SetActiveTowerLordIndex(tower, lords.empty() ? 0 : lords.front()->gameObject().instanceId());
    // The difficulty is part of the key: tower 3 at difficulty 2 gives "tower:3:2", so difficulty
    // 1 still has its own chatter. The lords are already fighting here, so a spent mark skips only
    // the signals.
    if (!NpcChatterFloor::TryMarkEncounterFired(prefix + std::to_string(tower) + ":" + std::to_string(difficulty)))
        return;
    const int defeats = rt::SecurePrefs::getInt(BossMonsterInfo::TowerDefeatKey(tower), 0);
    for (BossMonsterInfo* lord : lords)
        NpcChatterSignals::TowerLordEncountered(tower, defeats > 0, difficulty, lord->gameObject().instanceId());
}

}  // namespace game
