// An other-world boss from its real template in the boss scene, placed in the boss room as the
// other world's placement does and met by the player (isOtherBoss), with `maxHp` health and
// weak hits (the player lives through every pattern: a death would stop the clock), its own
// decision loop stopped so that a test drives each pass; a target object of its own.
#pragma once

#include <cstdint>

#include "../bosses/boss_monster_info_world.h"
#include "dungeon/stage_manager.h"
#include "monsters/monster_manager.h"
#include "platform/core/game_object.h"
#include "platform/data/big_int.h"

namespace game::test {

template <class Info, class Action>
struct OtherWorldBossFixture {
    // `registerTemplate` registers the boss's template; `world` and `difficulty` give the stage.
    OtherWorldBossFixture(BossInfoWorld& w, void (*registerTemplate)(), const char* templatePath, int world,
                          int difficulty, std::int64_t maxHp, const char* targetName)
        : w(w) {
        registerTemplate();
        obj = w.mw.w.scene.instantiate(templatePath, BossInfoWorld::kInRoom, w.mw.w.monsters);
        info = obj->getComponent<Info>();
        action = obj->getComponent<Action>();
        w.mw.w.stage->nowStatusInOtherWorld = true;
        w.mw.w.stage->other = {world, 1, difficulty};
        info->stagePositionOverride = MonsterInfo::StagePosition{10, difficulty, world, true};
        info->SetMonster(false, false);
        info->SetRoom(BossInfoWorld::kRoom.x, BossInfoWorld::kRoom.y);
        info->SetClearConditionMon();
        w.manager->monstersInRoom->at(BossInfoWorld::kRoom).emplace_back(obj);
        w.mw.w.stage->UpTargetClearCondition(0, 1);
        w.manager->RegisterMonster(obj, true);
        info->isOtherBoss = true;
        info->maxHP = info->curHP = rt::BigInt(maxHp);
        info->amountPower = rt::BigInt(1);
        action->SetMonsterAction(false);
        target = w.mw.w.scene.createObject(targetName);
        info->targetObj = target;
    }

    BossInfoWorld& w;
    rt::GameObject* obj = nullptr;
    Info* info = nullptr;
    Action* action = nullptr;
    rt::GameObject* target = nullptr;
};

}  // namespace game::test
