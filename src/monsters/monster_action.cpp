/*
 * Drives a monster through a pattern routine that looks at the target at intervals and starts,
 * keeps or ends the approach and attack routines. awake caches the parts, SetMonsterAction(true)
 * starts the loop, and knock-back and freezing interrupt it. The flags patternOn, moveOn, attackOn
 * and pushed mirror the running routines; a routine stopped from outside cannot reset its own, so
 * whatever stops one must clear its flag too. Overridden pattern and attack routines start under
 * the same names, so the stopping methods work for them as well.
 */
#include "monsters/monster_action.h"

#include <algorithm>

#include "monsters/monster_attack.h"
#include "monsters/monster_checks.h"
#include "monsters/monster_info.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_info.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

// The approach turns only past this horizontal offset, so a monster right above or below its
// target does not flicker.
constexpr float kApproachDeadZone = 1.0f;
// Smaller than kApproachDeadZone, so the jitter alone cannot turn a monster that stands right
// below its target.
constexpr float kJitter = 0.5f;
constexpr float kScanWidening = 1.5f;
constexpr float kForcedScanDist = 999.0f;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and switching off

void MonsterAction::CacheBodyParts() {
    thisTf = &transform();
    rt::GameObject* pivot = gameObject().find("Pivot");
    pivotTf = pivot ? &pivot->transform() : thisTf;
    rig = getComponent<rt::Rigidbody2D>();
    ani = getComponent<rt::Animator>();
    mInfo = getComponent<MonsterInfo>();
    if (!pPivotTf) {
        rt::GameObject* player = scene().find("Player");
        rt::GameObject* playerPivot = player ? player->find("Pivot") : nullptr;
        // Without a pivot of its own the player is its own target point.
        pPivotTf = playerPivot ? playerPivot : player;
    }
}

void MonsterAction::awake() {
    CacheBodyParts();
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    if (!soundEffectManager) soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    mAttack = rt::findComponent<MonsterAttack>(gameObject(), "AttackBox");
    // Approach and knock-back forces are multiplied by this mass, so that light and heavy bodies
    // accelerate alike.
    if (rig) mulMoveMass = rig->mass();
}

void MonsterAction::onDisable() { StopEverything(); }

// ---------------------------------------------------------------------------------------------
// Turning the behaviour on and off

void MonsterAction::SetMonsterAction(bool on) {
    if (!on) {
        StopEverything();
        return;
    }
    scanDist = baseScanDist;
    if (mAttack) mAttack->SetMonsterInfo(mInfo);
    SetAniIdle();
    // Ends a loop that already runs, so that switching on twice restarts it instead of leaving
    // two.
    StopPattern();
    startRoutine(kCheckPatternRoutine, CheckPattern());
}

void MonsterAction::SetPattern(bool on) {
    if (on) {
        if (patternOn || (mInfo && mInfo->GetFrozenStatus())) return;
        // The loop's first step sets patternOn; on an inactive object nothing starts and the
        // flag stays clear, so the loop can be started once the object is active again.
        startRoutine(kCheckPatternRoutine, CheckPattern());
        return;
    }
    // The idle animation is played only when an action was cut short, so any other animation keeps
    // running.
    if (moveOn || attackOn) {
        StopApproach();
        StopAttack();
        SetAniIdle();
    }
    pushed = false;
    stopRoutine(kCheckPatternRoutine);
    patternOn = false;
}

void MonsterAction::SpecialMonsterPatternOn() {
    if (specialMonsterFirstPatternOn) return;
    specialMonsterFirstPatternOn = true;
    if (!patternOn) SetPattern(true);
}

void MonsterAction::StopRoutines() {
    stopAllRoutines();
    // Must come before attackOn is cleared; a dash cut short would otherwise leave the attack box
    // set.
    if (attackOn && mAttack) mAttack->UnsetAttack();
    attackOn = false;
    moveOn = false;
    pushed = false;
    patternOn = false;
}

void MonsterAction::StopEverything() {
    StopRoutines();
    // The widening routines are stopped, so their flags must go too: an upScanMax left set would
    // make UpgradeScanDist return at once from then on.
    upScan = false;
    upScanMax = false;
    scanDist = baseScanDist;
}

void MonsterAction::StopApproach() {
    if (!moveOn) return;
    stopRoutine(kMoveRoutine);
    moveOn = false;
}

bool MonsterAction::MayDecideAt(float& d) const {
    rt::Vec2 target;
    if (!(mInfo && mInfo->isAlive && !attackOn && !pushed && !mInfo->GetFrozenStatus() && TargetPosition(target)))
        return false;
    d = rt::Vec2::distance(thisTf->position(), target);
    return true;
}

void MonsterAction::BeginAttack() {
    StopApproach();
    if (!attackOn) {
        UpgradeScanDist();
        startRoutine(kAttackRoutine, AttackToPlayer());
    }
}

void MonsterAction::BeginApproach() {
    if (!moveOn) {
        // Runs when a chase starts, not on each turn, so a long chase falls back to the base range
        // and ends if the target is then beyond it.
        UpgradeScanDist();
        startRoutine(kMoveRoutine, MoveToPlayer());
    }
}

void MonsterAction::StopAttack() {
    if (!attackOn) return;
    stopRoutine(kAttackRoutine);
    attackOn = false;
    if (mAttack) mAttack->UnsetAttack();
}

void MonsterAction::StopPattern() {
    // Unlike SetPattern(false), this leaves a running approach or attack alone.
    if (!patternOn) return;
    stopRoutine(kCheckPatternRoutine);
    patternOn = false;
}

// ---------------------------------------------------------------------------------------------
// Animations and facing

void MonsterAction::Play(const char* state) {
    if (ani) ani->play(state);
}

void MonsterAction::SetAniHit() { Play("HitAni"); }
void MonsterAction::SetAniIdle() { Play("IdleAni"); }
void MonsterAction::FrozenShakeAni() { Play("FrozenShakeAni"); }

void MonsterAction::SetAniDeath() {
    // isAlive must be cleared before this call. The routines are stopped first so that none of
    // them plays another animation over the death.
    if (!mInfo || mInfo->isAlive) return;
    StopEverything();
    Play("DeathAni");
}

void MonsterAction::ForceSetAniDeath() {
    if (ani && !ani->isInState("DeathAni")) ani->play("DeathAni");
}

void MonsterAction::Flip(bool bLeft) {
    if (!thisTf) return;
    rt::Vec2 s = thisTf->localScale();
    if ((bLeft && s.x < 0.0f) || (!bLeft && s.x > 0.0f)) {
        s.x = -s.x;
        thisTf->setLocalScale(s);
    }
    rt::Transform* bar = mInfo ? mInfo->healthBarTf : nullptr;
    if (!bar) return;
    rt::Vec2 bs = bar->localScale();
    // The bar takes the sign of the monster's scale, so that under a mirrored parent the two signs
    // cancel and it still reads normally. Its x offset takes the opposite sign and thus stays on
    // one side: scale -1 with offset 0.3 and scale 1 with offset -0.3 both give -0.3.
    if ((bs.x < 0.0f) != (s.x < 0.0f)) {
        bs.x = -bs.x;
        bar->setLocalScale(bs);
        rt::Vec2 p = bar->localPosition();
        if ((bLeft && p.x > 0.0f) || (!bLeft && p.x < 0.0f)) {
            p.x = -p.x;
            bar->setLocalPosition(p);
        }
    }
}

void MonsterAction::FaceToward(float dx, float deadZone) {
    // Flip(true) means a positive x scale, not a left turn. At -1 the sprite faces left at that
    // scale, so a target to the right needs Flip(false); at 1 it is the reverse. Other values do
    // not turn.
    if (baseSpriteDirec == -1) {
        if (dx > deadZone) Flip(false);
        else if (dx < -deadZone) Flip(true);
    } else if (baseSpriteDirec == 1) {
        if (dx < -deadZone) Flip(false);
        else if (dx > deadZone) Flip(true);
    }
}

void MonsterAction::SetAniPlaySpeed(float speed) {
    // The negated test refuses NaN along with zero and negative speeds, which would spoil the
    // reciprocal. Speed 2 gives a factor of 0.5, halving the waits multiplied by it.
    if (!(speed > 0.0f)) return;
    aniSpeed = speed;
    if (ani) ani->setSpeed(speed);
    aniSpeedFixValue = 1.0f / speed;
}

// ---------------------------------------------------------------------------------------------
// Deciding

bool MonsterAction::TargetPosition(rt::Vec2& out) const {
    // The monster's own target wins over the player. When neither exists, out stays untouched,
    // which lets TeleportToPlayer fall back on the position it read before its waits.
    if (mInfo) {
        if (rt::GameObject* t = mInfo->GetTargetObj()) {
            out = t->transform().position();
            return true;
        }
    }
    if (rt::GameObject* p = pPivotTf.get()) {
        out = p->transform().position();
        return true;
    }
    return false;
}

rt::Routine MonsterAction::CheckPattern() {
    patternOn = true;
    co_await checkPatternWait;
    while (true) {
        if (MayDecideAt(dist)) {
            // Tested before scanDist, so a target in reach is attacked even when the noticing
            // range is smaller. With mulMoveSpeed 1.5 the reach is 3.
            if (dist < 2.0f * mulMoveSpeed) {
                BeginAttack();
            } else if (dist < scanDist) {
                BeginApproach();
            } else {
                StopApproach();
            }
        }
        co_await wait050;
    }
}

// ---------------------------------------------------------------------------------------------
// Approach and attack

void MonsterAction::ApproachStep(float deadZone, float force) {
    rt::Vec2 target;
    if (!TargetPosition(target)) return;
    const float jx = rt::Random::range(-kJitter, kJitter);
    const float jy = rt::Random::range(-kJitter, kJitter);
    const rt::Vec2 offset = target - pivotTf->position() + rt::Vec2{jx, jy};
    // An offset of almost no length has no usable direction to normalise, so this step neither
    // turns nor pushes.
    if (offset.sqrLength() >= kTinySqr) {
        FaceToward(offset.x, deadZone);
        if (rig) rig->addForce(offset.normalized() * force);
    }
}

rt::Routine MonsterAction::MoveToPlayer() {
    moveOn = true;
    while (true) {
        // The animation speed counts squared: at 1.5 the force is 2.25 times as large.
        ApproachStep(kApproachDeadZone, aniSpeed * aniSpeed * mulMoveSpeed * mulMoveMass * kApproachForce);
        co_await wait005;
        if (!moveOn) break;
    }
}

// The plain dash: the defaults of DashSpec.
rt::Routine MonsterAction::AttackToPlayer() { return DashWith(DashSpec{}); }

// ---------------------------------------------------------------------------------------------
// Knock-back and freezing

void MonsterAction::PushMonster(rt::Vec2 direc) {
    pushDirec = direc;
    // A running push is replaced; otherwise its end would clear pushed while the newer one still
    // lasts.
    if (pushed) stopRoutine(kPushRoutine);
    startRoutine(kPushRoutine, PushRoutine());
}

rt::Routine MonsterAction::PushRoutine() {
    pushed = true;
    StopApproach();
    StopAttack();
    if (rig) rig->addForce(pushDirec * mulMoveMass);
    co_await wait025;
    pushed = false;
}

void MonsterAction::FrozenMonster(bool on) {
    if (!mInfo || !mInfo->isAlive) return;
    if (!on) {
        // SetPattern(true) does nothing while GetFrozenStatus still holds, so the status has to be
        // cleared before this call.
        SetPattern(true);
        return;
    }
    Play("FrozenAni");
    // These stopping methods play no idle animation, unlike SetPattern(false), so the frozen pose
    // stays.
    if (patternOn) {
        StopAttack();
        StopApproach();
        StopPattern();
    }
}

// ---------------------------------------------------------------------------------------------
// The noticing range

void MonsterAction::UpgradeScanDist() {
    // A forced range is left alone. Otherwise a new call restarts the wait, so repeated actions
    // prolong the widening without adding to it.
    if (upScanMax) return;
    if (upScan) stopRoutine(kScanRoutine);
    startRoutine(kScanRoutine, UpgradeScanDistCount());
}

rt::Routine MonsterAction::UpgradeScanDistCount() {
    upScan = true;
    scanDist = baseScanDist * kScanWidening;
    co_await wait750;
    scanDist = baseScanDist;
    upScan = false;
}

void MonsterAction::UpgradeForceScanDistMaxUp() {
    if (upScanMax) stopRoutine(kScanMaxRoutine);
    // The ordinary widening would set scanDist back to the base when it ends and cut the forced
    // range short.
    if (upScan) {
        stopRoutine(kScanRoutine);
        upScan = false;
    }
    startRoutine(kScanMaxRoutine, UpgradeScanDistMaxRoutine());
}

rt::Routine MonsterAction::UpgradeScanDistMaxRoutine() {
    upScanMax = true;
    scanDist = kForcedScanDist;
    co_await rt::WaitForSeconds(rt::Random::range(7.0f, 10.0f));
    scanDist = baseScanDist;
    upScanMax = false;
}

}  // namespace game
