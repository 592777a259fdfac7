/*
 * Drives a special monster through a repeating decision step that starts at most one action:
 * approach, dash or skill. The actions are routines that hold moveOn, attackOn or skillOn while
 * they run, and DecideOnce reads these flags to avoid starting another on top. Subclasses supply a
 * skill through Skill() and build it from the helpers here, in the order OpenSkill, AimStep,
 * wind-up, the skill's own part, CloseSkill. Super armour is on for the main part of a dash or
 * skill and decides whether CancelSkill may cut it.
 */
#include "bosses/special/middle_boss_monster_action.h"

#include <algorithm>

#include "bosses/boss_vectors.h"
#include "bosses/special/special_projectile_pool.h"
#include "effects/super_armor_helper.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_info.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

constexpr float kApproachDeadBand = 1.0f;
constexpr float kApproachForce = 220.0f;
constexpr int kShakeForces = 20;
constexpr float kShakeForce = 400.0f;
constexpr float kShakeStep = 0.02f;
constexpr int kBackOffForces = 10;
constexpr int kDashForces = 12;
constexpr int kArmAtForce = 3;
constexpr float kDashHitPush = 2800.0f;
// The special monsters' own knock-back: a longer first wait and finer extra steps than the
// plain super-armour one.
constexpr float kPushFirstWait = 0.36f;
constexpr float kPushPerExtraStep = 2800.0f;
constexpr float kMaxExtraSteps = 10.0f;

}  // namespace

void MiddleBossMonsterAction::awake() {
    SuperArmorMonsterAction::awake();
    skillOnEffect = gameObject().find(kSkillOnEffectName);
    rt::GameObject* hit = gameObject().find(MonsterInfo::kHitBoxName);
    // Falling back to the own transform keeps this pointer set, which PooledThrowAttack relies on
    // when it places the ball.
    hitBoxTf = hit ? &hit->transform() : &transform();
}

void MiddleBossMonsterAction::onDisable() {
    SuperArmorMonsterAction::onDisable();
    skillOn = false;
    SetSuperArmour(false);
    delayCnt = 0;
    delayCounterOn = false;
    if (const PlayerInfo* player = pInfo.get(); player && player->IsDead()) DisableSkill();
}

void MiddleBossMonsterAction::SetAniDeath() {
    if (!mInfo || mInfo->isAlive) return;
    SuperArmorMonsterAction::SetAniDeath();
    skillOn = false;
}

void MiddleBossMonsterAction::SetSuperArmour(bool on) {
    nowSuperArmor = on;
    if (superArmorHelper) superArmorHelper->SetSuperArmor(on);
}

rt::BigInt MiddleBossMonsterAction::PowerTimes(double f) const {
    // Without a model the power counts as 0, so the result is 0 as well.
    const double power = mInfo ? mInfo->GetAmountPower().toDouble() : 0.0;
    return rt::BigInt::fromDouble(power * f);
}

// ---------------------------------------------------------------------------------------------
// Deciding

SpecialDecision MiddleBossMonsterAction::DecideOnce() {
    if (!mInfo || !mInfo->isAlive || attackOn || pushed || skillOn || DecisionBlocked()) return SpecialDecision::None;
    rt::Vec2 target;
    if (!TargetPosition(target)) return SpecialDecision::None;
    const SpecialSkill skill = Skill();
    const float d = rt::Vec2::distance(thisTf->position(), target);
    dist = d;
    // The near band grows with the speed multiplier: farFactor 5 and mulMoveSpeed 1.2 put the
    // border at 6.
    if (d >= skill.farFactor * mulMoveSpeed) {
        if (d < scanDist) {
            // An approach already under way is left alone rather than started again at each tick.
            if (moveOn) return SpecialDecision::None;
            UpgradeScanDist();
            startRoutine(kMoveRoutine, MoveToPlayer());
            return SpecialDecision::StartApproach;
        }
        if (!moveOn) return SpecialDecision::None;
        StopApproach();
        return SpecialDecision::StopApproach;
    }
    bool cast = false;
    if (delayCnt >= skill.firstGate) {
        // A roll of 0 to 3 passes, 4 in 10. From secondGate on, a failed first roll gets another
        // at 8 in 10 by default, so a tick then passes with 0.4 + 0.6 x 0.8 = 0.88.
        if (rt::Random::range(0, 10) <= kFirstRollMax) cast = true;
        else if (delayCnt >= skill.secondGate) cast = rt::Random::range(0, 10) <= skill.secondRollMax;
    }
    // A skill needs both its routine name and its maker; with either missing, a passed gate falls
    // through to the dash choice.
    const bool canCast = cast && skill.routine && skill.make && SkillAvailable();
    if (canCast) {
        StopApproach();
        UpgradeScanDist();
        startRoutine(skill.routine, skill.make(*this));
        return SpecialDecision::Skill;
    }
    // A gate that passed without its skill goes on with the base's dash choice.
    const bool needsDistance = cast || skill.dashNeedsDistance;
    // A passed gate that could not cast forces both the distance test and the roll, whatever the
    // skill's two dash fields say. After a failed gate those fields decide: with both false, the
    // dash follows anywhere in the near band and no roll is drawn.
    const bool rolls = cast || skill.dashRollOnGateFail;
    if ((!needsDistance || d < kDashFactor * mulMoveSpeed) && (!rolls || rt::Random::range(0, 10) < kDashRollBelow)) {
        StopApproach();
        UpgradeScanDist();
        startRoutine(kAttackRoutine, AttackToPlayer());
        return SpecialDecision::Dash;
    }
    if (moveOn) return SpecialDecision::None;
    UpgradeScanDist();
    startRoutine(kMoveRoutine, MoveToPlayer());
    return SpecialDecision::StartApproach;
}

rt::Routine MiddleBossMonsterAction::CheckPattern() {
    patternOn = true;
    co_await rt::NextFrame{};
    while (true) {
        // The result is not needed here; the step has already started or stopped the routines
        // itself.
        DecideOnce();
        co_await wait050;
    }
}

// ---------------------------------------------------------------------------------------------
// Approach, dash and knock-back

rt::Routine MiddleBossMonsterAction::MoveToPlayer() {
    moveOn = true;
    while (true) {
        ApproachStep(kApproachDeadBand, aniSpeed * mulMoveSpeed * mulMoveMass * kApproachForce);
        co_await wait004;
        // Tested after the wait, so clearing moveOn ends the walk before another force is added.
        if (!moveOn) break;
    }
}

rt::Routine MiddleBossMonsterAction::AttackToPlayer() {
    // Held until the routine's last line, which blocks decisions for 1.34 s before scaling: 0.1 +
    // 0.3 + 0.05 + 0.05 + 0.24 + 0.1 + 0.5.
    attackOn = true;
    Play("LongDelayAttackAni");
    SetSuperArmour(true);
    co_await Scaled(0.1f);

    // Taken once, at the player's pivot even when an ally is the target. The back-off and the dash
    // share this line, so the player can step out of it.
    const rt::Vec2 aim = AimStep(true);
    for (int i = 0; i < kBackOffForces; ++i) {
        // The negative factor pushes away from the aim and fades from -62.9 at i = 0 to -29.6 at i
        // = 9, before the multipliers.
        if (rig) rig->addForce(aim * ((17 - i) * -3.7f * mulMoveSpeed * mulMoveMass));
        co_await Scaled(0.03f);
    }
    co_await Scaled(0.05f);

    if (SoundEffectManager* snd = soundEffectManager.get()) snd->UseMonsterPowerDashSound();
    co_await Scaled(0.05f);

    for (int i = 0; i < kDashForces; ++i) {
        // The forward force falls from 584 at i = 0 to 342 at i = 11, before the multipliers.
        if (rig) rig->addForce(aim * (((12 - i) * 22.0f + 320.0f) * mulMoveSpeed * mulMoveMass));
        if (mAttack) {
            // The attack is armed with the fourth force, after three waits of 0.02 s (scaled), so
            // the start of the lunge does not hurt.
            if (i == kArmAtForce) mAttack->SetAttack();
            mAttack->SetAttackDirec(aim * kDashHitPush);
        }
        co_await Scaled(0.02f);
    }

    if (mAttack) mAttack->UnsetAttack();
    co_await Scaled(0.1f);
    // Armour ends before the recovery wait, while attackOn still holds off the next decision.
    SetSuperArmour(false);
    co_await Scaled(0.5f);
    attackOn = false;
}

rt::Routine MiddleBossMonsterAction::PushRoutine() {
    return KnockBack({kPushFirstWait, kPushPerExtraStep, kMaxExtraSteps});
}

void MiddleBossMonsterAction::WakeAfterKnockBack() {
    SpecialMonsterPatternOn();
    SetPattern(true);
}

// ---------------------------------------------------------------------------------------------
// The skill frame

void MiddleBossMonsterAction::Restart(rt::GameObject* effect) {
    if (!effect) return;
    // Activating an object that is already active would not restart it, hence the switch off
    // first.
    if (effect->activeSelf()) effect->setActive(false);
    effect->setActive(true);
}

void MiddleBossMonsterAction::RestartAura() { Restart(skillOnEffect.get()); }

void MiddleBossMonsterAction::TeleportTo(rt::Vec2 to) {
    if (rig) {
        // Body and transform are both set so that they agree at once, and the zero velocity keeps
        // earlier motion from carrying on at the new place.
        rig->setPosition(to);
        rig->setVelocity({});
    }
    thisTf->setPosition(to);
}

void MiddleBossMonsterAction::OpenSkill(const char* state) {
    RestartAura();
    skillOn = true;
    Play(state);
    SetSuperArmour(true);
}

rt::Vec2 MiddleBossMonsterAction::AimStep(bool atPlayer) {
    rt::Vec2 target;
    bool have = false;
    if (atPlayer) {
        if (rt::GameObject* p = pPivotTf.get()) {
            target = p->transform().position();
            have = true;
        }
    } else {
        have = TargetPosition(target);
    }
    rt::Vec2 v = have ? target - pivotTf->position() : rt::Vec2{};
    // A missing target leaves v at zero and so also ends here. The random vector gives the callers
    // a direction to push along where a zero offset has none.
    if (v.sqrLength() < kTinySqr) {
        const float x = rt::Random::range(-1.0f, 1.0f);
        const float y = rt::Random::range(-1.0f, 1.0f);
        v = {x, y};
    } else {
        FaceToward(v.x, 0.0f);
    }
    return Normalised(v);
}

rt::Routine MiddleBossMonsterAction::WindUpShake(rt::Vec2 aim) {
    for (int i = 0; i < kShakeForces; ++i) {
        // Even steps pull back and odd steps push forward, ten of each, so the forces add up to
        // zero and the monster trembles in place for 0.4 s (scaled).
        const float f = (i % 2 == 0) ? -kShakeForce : kShakeForce;
        if (rig) rig->addForce(aim * (f * mulMoveSpeed * mulMoveMass));
        co_await Scaled(kShakeStep);
    }
    if (rig) rig->setVelocity({});
}

rt::Routine MiddleBossMonsterAction::CloseSkill(float lastWait) {
    SetSuperArmour(false);
    // Cleared before the last wait, so a skill cut during that wait still has to build up its
    // delay again.
    delayCnt = 0;
    co_await Scaled(lastWait);
    skillOn = false;
}

rt::Routine MiddleBossMonsterAction::PooledThrowAttack(SpecialProjectilePool& pool, double powerFactor, ArmBall arm) {
    OpenSkill();
    const rt::Vec2 aim = AimStep();
    co_await WindUpShake(aim);
    // With no ball from the pool nothing is thrown, but the waits, lunges and closing still run,
    // so skillOn and the armour are cleared as usual.
    if (rt::GameObject* ball = pool.Next()) {
        PlaceAndActivate(*ball, hitBoxTf->position() + aim * 1.5f);
        arm(*ball, PowerTimes(powerFactor), aim);
    }
    // Not scaled by aniSpeedFixValue, unlike the other waits of this skill.
    co_await rt::WaitForSeconds(0.7f);
    constexpr float kWaits[] = {0.03f, 0.03f, 0.03f, 0.1f};
    for (float w : kWaits) {
        if (rig) rig->addForce(aim * (500.0f * mulMoveSpeed * mulMoveMass));
        co_await Scaled(w);
    }
    co_await CloseSkill();
}

bool MiddleBossMonsterAction::CancelSkill(const char* routine) {
    if (nowSuperArmor || !skillOn) return false;
    // Stopping the routine also drops the line in CloseSkill that clears the flag, and a flag left
    // set would block every later decision.
    skillOn = false;
    if (routine) stopRoutine(routine);
    Play("IdleAni");
    if (rt::GameObject* aura = skillOnEffect.get(); aura && aura->activeSelf()) aura->setActive(false);
    return true;
}

void MiddleBossMonsterAction::PushPlusOffOption() { CancelSkill(Skill().routine); }

}  // namespace game
