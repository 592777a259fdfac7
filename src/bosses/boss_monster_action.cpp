/*
 * Supplies the behaviour that bosses share: choosing an action, walking along a path, striking,
 * framing a skill and dying. BossDecisionStep reads the state flags and starts at most one routine
 * for an approach, a melee strike or a skill. Those routines set moveOn, attackOn or skillOn while
 * they run, and the flags in turn hold back further decisions and hit animations. Paths arrive
 * through a seeker callback and are followed step by step in BossApproach. Because a stopped
 * routine never reaches its own cleanup, onDisable and ResetForDeath clear the flags themselves.
 */
#include "bosses/boss_monster_action.h"

#include <cmath>
#include <string_view>

#include "bosses/boss_monster_attack.h"
#include "bosses/boss_vectors.h"
#include "effects/super_armor_helper.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "monsters/path_steps.h"
#include "platform/audio/audio_source.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/path/seeker.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "player/player_info.h"

namespace game {

namespace {

// The approach turns only past this horizontal offset.
constexpr float kApproachDeadBand = 1.0f;
// A re-path on the 9th, 19th, 29th ... step of the approach.
constexpr int kRepathEvery = 10;
constexpr int kRepathAt = 8;
constexpr int kAttackImpulses = 5;
// Counted from 0, so the box is armed with the fourth impulse and stays on for 2 x 0.02 + 0.15 =
// 0.19 s.
constexpr int kArmAtImpulse = 3;
const rt::WaitForSeconds kImpulseWait{0.02f};
const rt::WaitForSeconds kArmedTail{0.15f};
constexpr const char* kTriggers[] = {"Idle", "Hit", "Death", "Run", "Attack", "Skill", "Skill2", "QuickAttack"};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and switching off

void BossMonsterAction::awake() {
    SuperArmorMonsterAction::awake();
    seeker = getComponent<rt::Seeker>();
    if (ani) ani->addEventHandler(kAttackEvent, [this](const rt::AnimationEvent&) { SetAttackBox(); }, this);
}

// The stopped routines can no longer reset their flags or disarm the box. An attackOn or skillOn
// left true would make BossDecisionStep return None after the boss is enabled again.
void BossMonsterAction::onDisable() {
    const bool wasAttacking = attackOn;
    stopAllRoutines();
    if (wasAttacking && mAttack) mAttack->UnsetAttack();
    SuperArmorMonsterAction::onDisable();
    attackOn = moveOn = upScan = upScanMax = pushed = skillOn = false;
    nowSuperArmor = false;
    delayCnt = 0;
    delayCounterOn = false;
    scanDist = baseScanDist;
    RemovePathCallback();
    if (const PlayerInfo* player = pInfo.get(); player && player->IsDead()) DisableSkill();
}

// An id of 0 means that no callback is registered. The callback is added again only if the seeker
// no longer lists it, so repeated path requests do not pile up handlers.
void BossMonsterAction::EnsurePathCallback() {
    if (!seeker || (pathCallbackId_ != 0 && seeker->hasListedPathCallback(pathCallbackId_))) return;
    pathCallbackId_ = seeker->addPathCallback([this](const rt::Path& p) { OnPathComplete(p); });
}

void BossMonsterAction::RemovePathCallback() {
    if (seeker && pathCallbackId_ != 0) seeker->removePathCallback(pathCallbackId_);
    pathCallbackId_ = 0;
}

// The result only tells whether the request was started; the path itself comes later through
// OnPathComplete. Until then the old path stays in use.
bool BossMonsterAction::RequestPath(rt::Vec2 to) {
    if (!seeker) return false;
    EnsurePathCallback();
    ++pathRequestCount;
    return seeker->startPath(pivotTf->position(), to);
}

// ---------------------------------------------------------------------------------------------
// Animations

void BossMonsterAction::SetTrigger(const char* trigger) {
    if (!ani) return;
    // The latest request wins: a trigger still waiting (an "Idle" set in the same frame as a
    // "Run") would otherwise be taken a step later and cut the new animation short. A waiting
    // "Death" is never dropped.
    for (const char* other : kTriggers)
        if (std::string_view(other) != trigger && std::string_view(other) != "Death") ani->resetTrigger(other);
    ani->setTrigger(trigger);
}

void BossMonsterAction::SetAniIdle() { SetTrigger("Idle"); }

// A hit shows only on a boss that is standing free, so it cannot cut a walk, a strike or a skill
// short.
void BossMonsterAction::SetAniHit() {
    if (nowSuperArmor || moveOn || attackOn || skillOn) return;
    SetTrigger("Hit");
}

void BossMonsterAction::ResetForDeath() {
    // Routines go first, so that none of them can resume and set again the flags cleared below.
    stopAllRoutines();
    moveOn = false;
    if (mAttack) mAttack->UnsetAttack();
    attackOn = skillOn = false;
    patternOn = pushed = false;
    delayCounterOn = false;
    SetSuperArmour(false);
    upScan = upScanMax = false;
    scanDist = baseScanDist;
}

void BossMonsterAction::SetAniDeath() {
    if (!mInfo || mInfo->isAlive) return;
    ResetForDeath();
    SetTrigger("Death");
}

// Unlike SetAniDeath it does not ask whether the boss is dead, and it plays the state directly
// instead of waiting for a trigger. The early return keeps a repeated call from restarting the
// death animation.
void BossMonsterAction::ForceSetAniDeath() {
    if (ani && ani->isInState("DeathAni")) return;
    ResetForDeath();
    Play("DeathAni");
}

void BossMonsterAction::SetSuperArmour(bool on) {
    nowSuperArmor = on;
    if (superArmorHelper) superArmorHelper->SetSuperArmor(on);
}

// ---------------------------------------------------------------------------------------------
// The path

void BossMonsterAction::OnPathComplete(const rt::Path& p) {
    // A failed search keeps the path held so far. A new path starts again at waypoint 0, because
    // the old index belongs to the old list.
    if (p.error) return;
    path = p;
    currentWaypoint = 0;
}

// A zero vector means that there is nothing to follow, which BossApproach takes as the end of the
// walk.
rt::Vec2 BossMonsterAction::FindPathAndGetDirec() {
    if (!path || path->waypoints.empty()) return {};
    return StepAlongPath({path, currentWaypoint, reachedEndOfPath, moveOn}, *pivotTf, nextWaypointDistance);
}

// ---------------------------------------------------------------------------------------------
// The shared patterns

BossDecision BossMonsterAction::BossDecisionStep(const BossDecisionValues& v, const char* skillRoutine,
                                                 rt::Routine (*makeSkill)(BossMonsterAction&)) {
    // One action at a time: a strike, a push or a skill in progress blocks every choice. Walking
    // does not, so an approach can turn into a strike or a skill.
    if (!mInfo || !mInfo->isAlive || attackOn || pushed || skillOn) return BossDecision::None;
    rt::Vec2 target;
    if (!TargetPosition(target)) return BossDecision::None;
    const float d = rt::Vec2::distance(thisTf->position(), target);
    dist = d;
    auto startApproach = [&] {
        // An approach already running is left alone, since restarting it would request a new path
        // and replay the run trigger on each decision.
        if (moveOn) return BossDecision::None;
        UpgradeScanDist();
        startRoutine(kMoveRoutine, MoveToPlayer());
        return BossDecision::StartApproach;
    };
    // Beyond this distance neither skill nor strike is considered: the boss walks if the target is
    // within scanDist and otherwise gives up a running approach.
    if (d >= v.farFactor * Reach(1)) {
        if (d < scanDist) return startApproach();
        if (!moveOn) return BossDecision::None;
        StopApproach();
        return BossDecision::StopApproach;
    }
    bool cast = false;
    // The draws are 0 to 9 and the comparison includes the limit, so a roll value of 3 means 4
    // chances in 10. With gates 7 and 11 and rolls 3 and 7, a count of 7 casts at 40%, and a count
    // of 11 at 40% + 60% x 80% = 88%.
    if (delayCnt >= v.gate1) {
        const int r1 = rt::Random::range(0, 10);
        if (r1 <= v.roll1) cast = true;
        else if (delayCnt >= v.gate2) cast = rt::Random::range(0, 10) <= v.roll2;
    }
    // Tested before the melee range, so a successful roll wins even when the target is close
    // enough to strike.
    if (cast) {
        StopApproach();
        UpgradeScanDist();
        startRoutine(skillRoutine, makeSkill(*this));
        return BossDecision::Skill;
    }
    if (d < v.meleeFactor * Reach(0)) {
        StopApproach();
        UpgradeScanDist();
        startRoutine(kAttackRoutine, AttackToPlayer());
        return BossDecision::Melee;
    }
    return startApproach();
}

rt::Routine BossMonsterAction::BossApproach(float force, float sideOffset, bool towardPlayer) {
    moveOn = true;
    rt::Vec2 target;
    auto aimPoint = [this, towardPlayer](rt::Vec2& out) {
        if (!towardPlayer) return TargetPosition(out);
        const rt::GameObject* pivot = pPivotTf.get();
        if (!pivot) return false;
        out = pivot->transform().position();
        return true;
    };
    if (aimPoint(target)) RequestPath(target);
    int step = 0;
    SetTrigger("Run");
    // The side of the offset from the path held now (the new request has not been answered).
    // Only a look: an old path that ends here must not end the new approach before its first
    // step (the loop below ends it after one last force).
    const float sideX = FindPathAndGetDirec().x;
    moveOn = true;
    // The offset goes against the direction of travel: a path leading left makes later requests
    // aim sideOffset to the right of the target. The first request above has no offset.
    const rt::Vec2 side = sideX < 0.0f ? rt::Vec2{sideOffset, 0.0f} : rt::Vec2{-sideOffset, 0.0f};
    while (moveOn) {
        // A new request waits until the seeker has finished the last one. The test reads step
        // before it is raised, so the first re-path comes after eight forces.
        if (step % kRepathEvery == kRepathAt && seeker && seeker->isDone() && aimPoint(target))
            RequestPath(target + side);
        ++step;
        const rt::Vec2 v = FindPathAndGetDirec();
        // Also ends the approach at once when no path has ever been received.
        if (v.sqrLength() < kTinySqr) break;
        FaceToward(v.x, kApproachDeadBand);
        if (rig) rig->addForce(Normalised(v) * (mulMoveSpeed * mulMoveMass * force));
        co_await wait004;
    }
    moveOn = false;
    SetAniIdle();
}

// With no target, or one practically on the pivot, the direction is random and the boss keeps its
// facing; otherwise it turns towards the target.
rt::Vec2 BossMonsterAction::AimStep() {
    rt::Vec2 target;
    rt::Vec2 v;
    if (TargetPosition(target)) v = target - pivotTf->position();
    if (v.sqrLength() < kTinySqr) {
        const float x = rt::Random::range(-1.0f, 1.0f);
        const float y = rt::Random::range(-1.0f, 1.0f);
        v = {x, y};
    } else {
        FaceToward(v.x, 0.0f);
    }
    return Normalised(v);
}

// Super armour covers the wind-up only, so the boss can be staggered during recovery, while
// attackOn blocks new decisions until the end. The strike itself comes from the animation's event,
// which is why the direction is written through attackVec before the first wait.
rt::Routine BossMonsterAction::BossMelee(float windUp, float recovery, rt::Vec2* attackVec) {
    attackOn = true;
    SetTrigger("Attack");
    SetSuperArmour(true);
    *attackVec = AimStep();
    co_await rt::WaitForSeconds(windUp);
    SetSuperArmour(false);
    co_await rt::WaitForSeconds(recovery);
    attackOn = false;
}

rt::Routine BossMonsterAction::BossAttackBox(float impulse, float push, const rt::Vec2* attackVec,
                                             rt::AudioSource* sound, rt::ParticleSystem2D* effect) {
    if (sound) sound->play();
    if (effect) effect->play();
    co_await StrikeImpulses(mAttack, attackVec, impulse, push, true);
}

// Takes about 0.25 s in all. The direction is read through the pointer again at each impulse, so
// the vector must outlive the routine, and a change made meanwhile bends the rest of the strike.
rt::Routine BossMonsterAction::StrikeImpulses(MonsterAttack* box, const rt::Vec2* dir, float impulse, float push,
                                              bool aimBox) {
    for (int i = 0; i < kAttackImpulses; ++i) {
        if (rig) rig->addForce(*dir * (mulMoveSpeed * mulMoveMass * impulse));
        if (i == kArmAtImpulse && box) {
            // Only a BossMonsterAttack can be turned along the strike; other boxes are armed as
            // they stand.
            if (aimBox)
                if (auto* bossBox = dynamic_cast<BossMonsterAttack*>(box)) bossBox->AimAlong(*dir);
            box->SetAttack();
            box->SetAttackDirec(*dir * push);
        }
        co_await kImpulseWait;
    }
    co_await kArmedTail;
    if (box) box->UnsetAttack();
}

void BossMonsterAction::OpenSkillFrame(rt::GameObject* skillOnEffect, const char* trigger) {
    if (skillOnEffect) {
        // Switched off first because activating an object that is already active would not restart
        // its effect.
        if (skillOnEffect->activeSelf()) skillOnEffect->setActive(false);
        skillOnEffect->setActive(true);
    }
    skillOn = true;
    SetTrigger(trigger);
    SetSuperArmour(true);
}

// Leaves skillOn set. The skill routine clears it after its closing wait, and that gap is the time
// in which CancelSkill can succeed.
void BossMonsterAction::CloseSkillFrame(int delayReset) {
    delayCnt = delayReset;
    SetSuperArmour(false);
}

// Returns true only if a skill was really cut. The routine is stopped by name, so skillRoutine
// must be the name it was started under.
bool BossMonsterAction::CancelSkill(const char* skillRoutine, rt::GameObject* skillOnEffect, bool playIdle) {
    if (nowSuperArmor || !skillOn) return false;
    skillOn = false;
    stopRoutine(skillRoutine);
    if (skillOnEffect && skillOnEffect->activeSelf()) skillOnEffect->setActive(false);
    if (playIdle) Play("IdleAni");
    return true;
}

// ---------------------------------------------------------------------------------------------
// The animator

std::shared_ptr<const rt::AnimatorController> BossMonsterAction::BossAnimatorController() {
    // Built on the first call and then shared by all callers, so it is handed out as const.
    static const std::shared_ptr<const rt::AnimatorController> ctl = MakeBossAnimatorController("Boss", {});
    return ctl;
}

std::shared_ptr<const rt::AnimatorController> BossMonsterAction::MakeBossAnimatorController(
    const char* name, const std::vector<ExtraAnimationEvent>& extra, float skillSeconds) {
    auto c = std::make_shared<rt::AnimatorController>(name);
    // Only the idle, attack and skill states are passed through this helper; an extra event naming
    // another state is dropped silently.
    auto withExtra = [&extra](rt::AnimatorState& st) {
        for (const ExtraAnimationEvent& e : extra)
            if (st.name == e.state) st.addEvent(e.time, e.function, e.arg);
    };
    withExtra(c->addState("IdleAni", 1.0f));
    c->addState("RunAni", 0.6f);
    c->addState("HitAni", 0.3f, false);
    // The swing: the impact comes near the end of the 1.3 s wind-up.
    withExtra(c->addState("AttackAni", 1.7f, false).addEvent(kAttackEventSeconds, kAttackEvent));
    withExtra(c->addState("SkillAni", skillSeconds, false));
    // The teleporting strikers' short lash (no event: their routines arm their own boxes).
    c->addState("QuickAttackAni", 0.6f, false);
    c->addState("DeathAni", 0.8f, false);
    c->addState("FrozenAni", 1.0f);
    c->addState("FrozenShakeAni", 0.8f, false);
    // Every trigger is taken from any state (restarting the state it names, so that a
    // trigger never waits to cut a later animation short), death only once.
    c->addAnyStateTransition("DeathAni").whenTrigger("Death").toSelf(false);
    c->addAnyStateTransition("IdleAni").whenTrigger("Idle");
    c->addAnyStateTransition("RunAni").whenTrigger("Run");
    c->addAnyStateTransition("HitAni").whenTrigger("Hit");
    c->addAnyStateTransition("AttackAni").whenTrigger("Attack");
    c->addAnyStateTransition("SkillAni").whenTrigger("Skill");
    // Both skill triggers lead to the same state, so its length and events apply to either skill.
    c->addAnyStateTransition("SkillAni").whenTrigger("Skill2");
    c->addAnyStateTransition("QuickAttackAni").whenTrigger("QuickAttack");
    // DeathAni is missing from this list on purpose of the flow: with no way back to idle, a dead
    // boss stays in its death state.
    for (const char* once : {"HitAni", "AttackAni", "SkillAni", "QuickAttackAni", "FrozenShakeAni"})
        c->addTransition(once, "IdleAni").withExitTime(1.0f);
    return std::shared_ptr<const rt::AnimatorController>(std::move(c));
}

}  // namespace game
