/*
 * Pushes the player along the aim while the copy, parented to the player, strikes what its trigger
 * meets. SetAttack resets the copy and starts the AttackRoutine of the actual class. Each timeline
 * here first awaits StartDash for the aim, the attachment and the effects, then pushes with Lunge,
 * and calls Detach before End. The classes differ in numbers_ and in their timelines, and
 * SkillDashPush also in how it answers a repeated contact.
 */
#include "skills/skill_dash_attack.h"

#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/particle_system.h"

namespace game {

// --- SkillDashAttack ---

void SkillDashAttack::awake() {
    SkillBase::awake();
    myCol = getComponent<rt::Collider2D>();
    ps = getComponent<rt::ParticleSystem2D>();
    sound = getComponent<rt::AudioSource>();
    sn = numbers_.sn;
}

void SkillDashAttack::SetAttack(const rt::BigInt& dam) {
    // Only the damage is fixed here; the aim and the placing wait for StartDash, one frame into
    // the routine.
    StoreDamage(dam, numbers_.bonus);
    strike::Stop(ps.get());
    strike::SetBox(myCol.get(), false);
    attackedColList.clear();
    StartAttackRoutine();
}

rt::Routine SkillDashAttack::StartDash(bool openWindow, bool unmirror) {
    clock_.Start();
    PlayPlayerState(numbers_.state);
    strike::SkillDelay(numbers_.skillDelay);
    if (openWindow) strike::Invulnerable(true);
    strike::AimWeapon();
    co_await rt::NextFrame{};
    // Started again after the frame's wait, so the 0.033 s steps count from the attachment and not
    // from the cast.
    clock_.Start();
    if (unmirror) {
        rt::Vec2 s = transform().localScale();
        if (s.x < 0.0f) transform().setLocalScale({-s.x, s.y});
    }
    // The reversed rotation makes direcVec point along the dash, so the copy sits one unit ahead
    // of the player and the pushes of the hits are positive. It must come before the position,
    // which uses direcVec.
    SetReversedRotation();
    transform().setPosition(PlayerPosition() + direcVec);
    // A copy cut short mid-dash still rides on the player; its home stays the one it had.
    if (rt::GameObject* parent = gameObject().parent(); parent != pTf.get()) home_ = rt::Ref<rt::GameObject>(parent);
    // Keeps the world placement; from here on each Lunge that moves the player moves the copy too.
    gameObject().setParent(pTf.get(), true);
    co_await clock_.Wait(0.033);
    strike::Play(ps.get());
    strike::Play(sound.get());
    co_await clock_.Wait(0.033);
}

void SkillDashAttack::Detach() {
    // Closed before the copy leaves the player, so the copy left behind strikes nothing more.
    strike::SetBox(myCol.get(), false);
    if (rt::ParticleSystem2D* p = ps.get()) p->stop(true);
    gameObject().setParent(home_.get(), true);
}

rt::Routine SkillDashAttack::AttackRoutine() {
    co_await StartDash(true, true);
    ShakeCamera(0);
    strike::SetBox(myCol.get(), true);
    // The box stays open through all five pushes, 0.25 s, and the struck list is not emptied, so
    // each hit box is struck once per dash.
    for (int i = 0; i < 5; ++i) {
        strike::Lunge(160.0f);
        co_await clock_.Wait(0.05);
    }
    Detach();
    co_await clock_.Wait(0.15);
    // Protection outlasts the dash by 0.15 s; the copy itself stays in use for another 0.55 s.
    strike::Invulnerable(false);
    co_await clock_.Wait(0.55);
    End();
}

void SkillDashAttack::onTriggerEnter2D(rt::Collider2D& other) {
    if (!other.compareTag(MonsterInfo::kHitBoxTag) || AlreadyStruck(other)) return;
    if (MonsterInfo* monster = MonsterOf(other))
        Strike(*monster, other, direcVec * numbers_.push, false, numbers_.element, false);
}

// --- SkillDashPush ---

rt::Routine SkillDashPush::AttackRoutine() {
    co_await StartDash(true, false);
    ShakeCamera(1);
    // Switching the box off and on makes the physics report monsters still inside as new contacts.
    // Two openings per push give 16 in the whole dash, and each can carry a monster further.
    for (int i = 0; i < 8; ++i) {
        strike::Lunge(120.0f);
        strike::SetBox(myCol.get(), true);
        co_await rt::WaitForFixedUpdate{};
        strike::SetBox(myCol.get(), false);
        strike::SetBox(myCol.get(), true);
        co_await rt::WaitForFixedUpdate{};
        strike::SetBox(myCol.get(), false);
    }
    // The loop above was paced by physics steps, so the clock starts afresh for the timed waits
    // below.
    clock_.Start();
    Detach();
    co_await clock_.Wait(0.15);
    strike::Invulnerable(false);
    co_await clock_.Wait(0.4);
    End();
}

void SkillDashPush::onTriggerEnter2D(rt::Collider2D& other) {
    // Being struck already is no reason to leave here, unlike in the base class: the repeated
    // contacts are what carries a monster along.
    if (!other.compareTag(MonsterInfo::kHitBoxTag)) return;
    MonsterInfo* monster = MonsterOf(other);
    if (!monster) return;
    // A monster met earlier in the dash is carried along: pushed again, without damage.
    if (AlreadyStruck(other)) {
        monster->TakenDamage(rt::BigInt(-1), direcVec * kCarryPush, true, false, nullptr, numbers_.element);
        return;
    }
    Strike(*monster, other, direcVec * kCarryPush, false, numbers_.element, false);
}

// --- SkillDashLightning ---

rt::Routine SkillDashLightning::AttackRoutine() {
    // The two pushes keep the box open for 0.092 s. Contacts go to the inherited trigger handler,
    // which strikes each hit box once with the push from numbers_.
    co_await StartDash(true, false);
    strike::SetBox(myCol.get(), true);
    ShakeCamera(1);
    for (int i = 0; i < 2; ++i) {
        strike::Lunge(480.0f);
        co_await clock_.Wait(0.046);
    }
    Detach();
    co_await clock_.Wait(0.25);
    strike::Invulnerable(false);
    co_await clock_.Wait(0.4);
    End();
}

}  // namespace game
