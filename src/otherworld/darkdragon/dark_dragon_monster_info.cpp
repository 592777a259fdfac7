/*
 * Keeps the dragon's health, phase and death. TakenDamage decides the phase from the health a hit
 * would leave, and the action picks it up at its next check; in return the action's changePhasing
 * flag makes hits void here. SetMonster resets both sides for a new life. DeathRoutine runs the
 * death in timed steps, and onDisable completes one that was interrupted.
 */
#include "otherworld/darkdragon/dark_dragon_monster_info.h"

#include <algorithm>
#include <cstdint>

#include "monsters/monster_manager.h"
#include "otherworld/darkdragon/dark_dragon_monster_action.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/transform.h"
#include "progression/npc_chatter_signals.h"
#include "progression/title_manager.h"

namespace game {

void DarkDragonMonsterInfo::SetMonster(bool elite, bool haveItem) {
    BossMonsterInfo::SetMonster(elite, haveItem);
    darkDragonMonsterAction = getComponent<DarkDragonMonsterAction>();
    nowPhase = 0;
    nowHpPer = targetHpPer = 1.0;
    if (DarkDragonMonsterAction* action = darkDragonMonsterAction) {
        action->changePhasing = false;
        action->attackOn = false;
        action->pushed = false;
        action->skillOn = false;
        // Forces the phase 0 entry to play again, even when the same object is reused.
        action->saveNowPhase = -1;
    }
    phase1Fired = phase2Fired = false;
    isTowerLord = false;
    // Cleared on each set-up, so a caller that wants the boss signals must set it after
    // SetMonster.
    isOtherBoss = false;
}

void DarkDragonMonsterInfo::SetBossName() { SetOtherWorldBossName(); }

void DarkDragonMonsterInfo::SetHealthBar() { ShowOnBossBar(); }

void DarkDragonMonsterInfo::VoidHit() {
    const rt::Vec2 at = transform().position();
    tempThisPos = {at.x, at.y + monTall};
    criOn = false;
    ShowNumber(rt::BigInt(), 0);
}

void DarkDragonMonsterInfo::TakenDamage(const rt::BigInt& dam, rt::Vec2 /*direc*/, bool skill, bool /*frozen*/,
                                        rt::GameObject* obj, PlayerDamageElement element) {
    if (!isAlive) return;
    const std::uint64_t id = gameObject().instanceId();
    // The first hit of a life announces phase 1, even when the hit is voided below. The announced
    // numbers run one ahead of nowPhase.
    if (isOtherBoss && !phase1Fired) {
        phase1Fired = true;
        NpcChatterSignals::OtherBossPhaseChanged(bossNameNum, 1, id);
    }
    if (DarkDragonMonsterAction* action = darkDragonMonsterAction; action && action->changePhasing) {
        VoidHit();
        return;
    }
    if (nowPhase == 0) {
        // The fraction this hit would leave: the hit that crosses half health is already taken
        // (and capped) as phase 1's.
        const double h = maxHP.sign() > 0 ? (curHP.toDouble() - std::max(0.0, dam.toDouble())) / maxHP.toDouble() : 0.0;
        nowHpPer = h;
        // Uses the damage before the cap. With 1000 health at most and 600 left, a hit of 200
        // gives 0.4 and starts phase 1; a hit of 100 gives exactly 0.5 and does not.
        if (h < targetHpPer && h < kPhaseOneAt) {
            targetHpPer = h;
            nowPhase = 1;
            if (isOtherBoss && !phase2Fired) {
                phase2Fired = true;
                NpcChatterSignals::OtherBossPhaseChanged(bossNameNum, 2, id);
            }
        }
    }
    const rt::BigInt capped = ApplyBossSoftCap(dam, maxHP, kSoftCaps[std::clamp(nowPhase, 0, 1)]);
    // The dragon cannot be pushed: no knock-back goes on.
    BossMonsterInfo::TakenDamage(capped, {}, skill, false, obj, element);
}

// Goes straight to MonsterInfo, past the BossMonsterInfo layer.
void DarkDragonMonsterInfo::DeadMonster() { MonsterInfo::DeadMonster(); }

rt::Routine DarkDragonMonsterInfo::DeathRoutine() {
    const std::uint64_t id = gameObject().instanceId();
    // Set before the first wait, so that onDisable can recognise a death in progress.
    deathRoutineIng = true;
    StopDamageFlash();
    if (mAction) mAction->SetAniDeath();
    {
        // The inner block ends the save scope before the routine suspends, so it is not held open
        // across the waits.
        rt::SaveScope scope;
        CountUp(KilledDarkDragonKey);
    }
    if (isOtherBoss) {
        NpcChatterSignals::OtherBossDefeated(bossNameNum, difficultItem, id);
        MonsterManager::ClearActiveOtherBossNameNum();
    }
    co_await rt::WaitForSeconds(kDeathStepWait);

    OtherBossDeathMidStep(id);
    if (MonsterManager* manager = monsterManager.get()) manager->UnregisterMonster(&gameObject());
    co_await rt::WaitForSeconds(kDeathStepWait);

    OtherBossDeathLastStep(&TitleManager::OnDarkDragonDefeated);
}

void DarkDragonMonsterInfo::onDisable() {
    StopOnDisable();
    // A dragon that is disabled while alive needs no more than the stop above.
    if (!deathRoutineIng) return;
    // A death cut short: the kill was counted at its start; the clear condition is counted down
    // here once (not while the stage is ending: it would reach the next stage).
    rt::SaveScope scope;
    FinishCutShortDeath();
}

}  // namespace game
