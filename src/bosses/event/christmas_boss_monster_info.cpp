/*
 * Runs the event boss from setup to death: each hit takes a shed roll before the base damage
 * handling, and a death passes its figures through christmas_drops to a ChristmasMonsterDrops
 * sink. goldShed carries the shed total from hit to hit until SetMonster clears it. isAlive lets
 * one death through, and deathRoutineIng tells onDisable whether DeathRoutine was stopped before
 * its bookkeeping.
 */
#include "bosses/event/christmas_boss_monster_info.h"

#include "bosses/event/christmas_drops.h"
#include "bosses/event/christmas_monster_info.h"
#include "dungeon/stage_manager.h"
#include "effects/effect_manager.h"
#include "monsters/monster_action.h"
#include "monsters/monster_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/transform.h"
#include "platform/data/secure_prefs.h"
#include "platform/physics/rigidbody2d.h"
#include "settings/environment_set.h"

namespace game {

void ChristmasBossMonsterInfo::SetBossName() { bossName = StageManager::StageText("ChristmasBoss"); }

void ChristmasBossMonsterInfo::SetMonster(bool elite, bool haveItem) {
    goldShed = rt::BigInt();
    BossMonsterInfo::SetMonster(elite, haveItem);
}

void ChristmasBossMonsterInfo::TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool, rt::GameObject* obj,
                                           PlayerDamageElement element) {
    // Tested before the base call, so a killing hit can still shed. With 1010 gold a shed is 50;
    // after twenty of them 10 is left, and the next shed is cut to that.
    if (isAlive) {
        ChristmasMonsterDrops sink(*this);
        ShedChristmasBossHit(haveGolds, goldShed, sink);
    }
    BossMonsterInfo::TakenDamage(dam, direc, skill, false, obj, element);
}

void ChristmasBossMonsterInfo::DeadMonster() {
    if (!isAlive) return;
    isAlive = false;
    // The rewards and the stored stone chance of one death are one commit.
    rt::SaveScope scope;
    if (itemDrop) {
        ChristmasBossRewards b;
        b.golds = haveGolds;
        b.exps = haveExps;
        b.zirls = haveZirls;
        b.level = level;
        b.monTower = monTower;
        // Without a stage the difficulty stays 0, which takes the equipment branch and leaves the
        // stone chance alone.
        if (const StageManager* stage = stageManager.get()) b.difficulty = stage->GetDifficultLevel();
        b.floorTower = nowTowerStatus.type;
        b.dropFactor = CurrentChristmasDropFactor();
        std::int32_t stored = rt::SecurePrefs::getInt(kChristmasStoneKey, 0);
        ChristmasMonsterDrops sink(*this);
        DropChristmasBossRewards(b, stored, sink);
        // The rules change the value from difficulty 3 on. There, on tower 2, a kill adds 4 * 2 +
        // 30 = 38, so a stored 10 becomes 48 before the stone rolls.
        if (b.difficulty >= 3) rt::SecurePrefs::setInt(kChristmasStoneKey, stored);
    }
    StopStatusesAndStartDeath();
}

void ChristmasBossMonsterInfo::onDisable() {
    StopOnDisable();
    if (!deathRoutineIng) return;
    // A death cut short: finished here once; a teardown neither opens the floor's portal nor
    // reports the room.
    rt::SaveScope scope;
    FinishCutShortDeath();
}

rt::Routine ChristmasBossMonsterInfo::DeathRoutine() {
    deathRoutineIng = true;
    StopDamageFlash();
    if (mAction) mAction->SetAniDeath();
    StopBodyForDeath();
    co_await rt::WaitForSecondsRealtime(kDeathStepWait);

    ShowDeathAndFreeFloor();
    co_await rt::WaitForSecondsRealtime(kDeathStepWait);

    // Cleared before the calls below, so a deactivation from here on does not finish the death a
    // second time in onDisable.
    deathRoutineIng = false;
    if (MonsterManager* manager = monsterManager.get()) manager->DeadMonster(nowRoom, &gameObject());
    if (mAction) mAction->ForceSetAniDeath();
    EnvironmentSet::VibrateDevice(scene());
    if (mAction) mAction->DisableSkill();
}

}  // namespace game
