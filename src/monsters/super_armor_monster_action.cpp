/*
 * Runs the decision loop, the delay counter and the knock-back as named routines, tied together by
 * a few flags. SetPattern starts the loop and the counter, KnockBack stops the loop and wakes the
 * monster again afterwards, and nowSuperArmor turns pushes and hit animations away before they
 * reach the base. A stopped routine does not clear its own flag, so the paths that stop the
 * counter reset delayCounterOn themselves.
 */
#include "monsters/super_armor_monster_action.h"

#include <algorithm>

#include "effects/super_armor_helper.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

namespace {

constexpr float kSuperArmorScanWidening = 1.8f;
constexpr float kPushShare = 0.6f;
// A knock-back lasts longer the harder it was: a further step of 0.02 s per
// KnockBackSpec::perExtraStep of force.
constexpr float kExtraStepSeconds = 0.02f;

}  // namespace

void SuperArmorMonsterAction::awake() {
    MonsterAction::awake();
    superArmorHelper = getComponent<SuperArmorHelper>();
}

void SuperArmorMonsterAction::onDisable() {
    MonsterAction::onDisable();
    delayCounterOn = false;
}

void SuperArmorMonsterAction::SetPattern(bool on) {
    if (on) {
        // Starting the counter again would set delayCnt back to 0, so a running one is left alone.
        if (!delayCounterOn) startRoutine(kDelayCounterRoutine, DelayCounterRoutine());
        if (specialMonsterFirstPatternOn && !patternOn && !(mInfo && mInfo->GetFrozenStatus()))
            startRoutine(kCheckPatternRoutine, CheckPattern());
        return;
    }
    stopRoutine(kDelayCounterRoutine);
    // Left set, this flag would keep the next SetPattern(true) from starting the counter.
    delayCounterOn = false;
    MonsterAction::SetPattern(false);
}

void SuperArmorMonsterAction::SetMonsterAction(bool on) {
    MonsterAction::SetMonsterAction(on);
    if (!on) delayCounterOn = false;
}

void SuperArmorMonsterAction::SetAniHit() {
    if (!nowSuperArmor) MonsterAction::SetAniHit();
}

void SuperArmorMonsterAction::SetAniDeath() {
    if (!mInfo || mInfo->isAlive) return;
    MonsterAction::SetAniDeath();
    delayCounterOn = false;
    nowSuperArmor = false;
    if (superArmorHelper) superArmorHelper->SetSuperArmor(false);
}

void SuperArmorMonsterAction::PushMonster(rt::Vec2 direc) {
    if (nowSuperArmor) return;
    MonsterAction::PushMonster(direc);
}

rt::Routine SuperArmorMonsterAction::PushRoutine() { return KnockBack(KnockBackSpec{}); }

rt::Routine SuperArmorMonsterAction::KnockBack(KnockBackSpec spec) {
    pushed = true;
    StopApproach();
    StopAttack();
    StopPattern();
    PushPlusOffOption();
    if (rig) {
        rig->setVelocity({});
        rig->addForce(pushDirec * (mulMoveMass * kPushShare));
    }
    co_await rt::WaitForSeconds(spec.firstWait);
    // A push of length 6000 gives 2 steps, 0.04 s more; the cap of 8 steps limits the default
    // knock-back to 0.25 + 0.16 s.
    const float steps = std::min(pushDirec.length() / spec.perExtraStep, spec.maxExtraSteps);
    co_await rt::WaitForSeconds(steps * kExtraStepSeconds);
    // The loop may have been switched on during the waits, and is then left as it is.
    if (!patternOn) WakeAfterKnockBack();
    pushed = false;
}

void SuperArmorMonsterAction::WakeAfterKnockBack() {
    specialMonsterFirstPatternOn = true;  // a knock-back wakes a dormant monster
    SetPattern(true);
}

rt::Routine SuperArmorMonsterAction::UpgradeScanDistCount() {
    upScan = true;
    scanDist = baseScanDist * kSuperArmorScanWidening;
    co_await wait900;
    scanDist = baseScanDist;
    upScan = false;
}

rt::Routine SuperArmorMonsterAction::DelayCounterRoutine() {
    delayCnt = 0;
    delayCounterOn = true;
    while (true) {
        if (!delayCounterOn) break;
        rt::Vec2 target;
        // Counts at once on starting and then each second. It reads the current scanDist, so the
        // range widened by UpgradeScanDistCount counts too.
        if (TargetPosition(target) && rt::Vec2::distance(thisTf->position(), target) < scanDist) ++delayCnt;
        co_await wait100;
    }
}

}  // namespace game
