/*
 * Holds a driven ball that strikes repeatedly along its path and a dash that carries its hit box
 * with the player. Both reset the box, particles and struck list in SetAttack, then let
 * AttackRoutine time the forces and the box while onTriggerEnter2D strikes what it touches. The
 * ball empties its struck list on the way, so one monster can be hit several times; the dash does
 * not, so a hit box is struck once per cast.
 */
#include "skills/skill_sun_ball.h"

#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"

namespace game {

// --- SkillSunBall ---

void SkillSunBall::awake() {
    SkillBase::awake();
    rig = getComponent<rt::Rigidbody2D>();
    myCol = getComponent<rt::Collider2D>();
    ps = getComponent<rt::ParticleSystem2D>();
    sound = getComponent<rt::AudioSource>();
    sn = 21;
}

void SkillSunBall::SetAttack(const rt::BigInt& dam) {
    strike::AimWeapon();
    StoreDamage(dam, ElementBonus::Fire);
    SetAimedRotation();
    // The ball's placement, its drive and its push on monsters all take direcVec with a minus
    // sign, and only the brake takes it with a plus. A change to one sign has to be made in all of
    // them.
    transform().setPosition(PlayerPosition() - direcVec * 2.0f);
    // The body is moved as well as the transform, and the speed of an earlier flight is cleared.
    if (rt::Rigidbody2D* r = rig.get()) {
        r->setVelocity({});
        r->setPosition(transform().position());
    }
    strike::Stop(ps.get());
    strike::SetBox(myCol.get(), false);
    attackedColList.clear();
    StartAttackRoutine();
}

void SkillSunBall::Drive(float force) {
    if (rt::Rigidbody2D* r = rig.get()) r->addForce(direcVec * force);
}

rt::Routine SkillSunBall::AttackRoutine() {
    clock_.Start();
    PlayPlayerState("BigSkillSwordUpAttack");
    strike::SkillDelay(1.0f);
    strike::Invulnerable(true);
    strike::Play(ps.get());
    strike::Play(sound.get());
    co_await clock_.Wait(0.45);
    PlayPlayerState("Attack");
    strike::SetBox(myCol.get(), true);
    Drive(-kLaunchForce);
    strike::Lunge(40.0f);
    ShakeCamera(1);
    int k = 0;
    Drive(-kDriveForce);
    co_await clock_.Wait(0.04);
    for (;;) {
        // Runs at 0.85, 1.25, 1.65 and 2.05 s. Emptying the list and reopening the box lets a
        // monster still inside be struck again, up to five times with the first opening at 0.45 s.
        if (k % 10 == 9) {
            attackedColList.clear();
            strike::SetBox(myCol.get(), false);
            strike::SetBox(myCol.get(), true);
        }
        ++k;
        // Counting the drive before the loop, there are 30 drive steps and then 10 brake steps,
        // 0.04 s apart. The pass that reaches 40 applies no force and leaves the loop at 2.05 s.
        if (k < 30) {
            Drive(-kDriveForce);
            // Reached at 0.53 s, on the second pass.
            if (k == 2) strike::Invulnerable(false);
        } else if (k < 40) {
            Drive(kBrakeForce);
        } else {
            break;
        }
        co_await clock_.Wait(0.04);
    }
    if (rt::ParticleSystem2D* p = ps.get()) p->stop(true);
    // The box refreshed on the last pass stays open through this wait, so the ball can still
    // strike until 2.65 s.
    co_await clock_.Wait(0.6);
    strike::SetBox(myCol.get(), false);
    co_await clock_.Wait(0.8);
    End();
}

void SkillSunBall::onTriggerEnter2D(rt::Collider2D& other) {
    if (MonsterInfo* monster = StrikableMonster(other))
        Strike(*monster, other, direcVec * -kPush, false, PlayerDamageElement::Fire, false);
}

// --- SkillPurpleRandomAttack ---

void SkillPurpleRandomAttack::awake() {
    SkillBase::awake();
    myCol = getComponent<rt::Collider2D>();
    ps = getComponent<rt::ParticleSystem2D>();
    sound = getComponent<rt::AudioSource>();
    // The parent the copy is handed back to after the dash; it is looked up only while the handle
    // is empty.
    if (!effectParent) effectParent = rt::Ref<rt::GameObject>(scene().find("Effects"));
    sn = 31;
}

void SkillPurpleRandomAttack::SetAttack(const rt::BigInt& dam) {
    StoreDamage(dam, ElementBonus::Soul);
    strike::Stop(ps.get());
    strike::SetBox(myCol.get(), false);
    attackedColList.clear();
    StartAttackRoutine();
}

rt::Routine SkillPurpleRandomAttack::AttackRoutine() {
    PlayPlayerState("Attack-NoTrail");
    strike::SkillDelay(0.45f);
    strike::Invulnerable(true);
    strike::AimWeapon();
    // The weapon is aimed a frame before the rotation is taken from it. The clock starts after
    // this frame, so the waits below are counted from here and not from the cast.
    co_await rt::NextFrame{};
    clock_.Start();
    SetReversedRotation();
    // As a child at local zero the copy moves with the player, which keeps the hit box on the
    // player through the lunges.
    gameObject().setParent(pTf.get(), true);
    transform().setLocalPosition({});
    co_await clock_.Wait(0.033);
    strike::Play(ps.get());
    strike::Play(sound.get());
    strike::SetBox(myCol.get(), true);
    ShakeCamera(0);
    strike::Lunge(220.0f);
    co_await clock_.Wait(0.02);
    // With the 220 above, the lunges fall by 20 each: 220, 200, 180, 160, 140, spaced 0.02 s
    // apart.
    for (int k = 1; k < 5; ++k) {
        strike::Lunge(220.0f - 20.0f * static_cast<float>(k));
        co_await clock_.Wait(0.02);
    }
    co_await clock_.Wait(0.08);
    strike::SetBox(myCol.get(), false);
    if (rt::ParticleSystem2D* p = ps.get()) p->stop(true);
    // Once the box is closed at 0.213 s the copy is detached, so the remaining particles no longer
    // follow the player.
    gameObject().setParent(effectParent.get(), true);
    co_await clock_.Wait(0.2);
    // Invulnerability outlasts the hit box by 0.2 s, to 0.413 s on the clock.
    strike::Invulnerable(false);
    co_await clock_.Wait(0.5);
    End();
}

void SkillPurpleRandomAttack::onTriggerEnter2D(rt::Collider2D& other) {
    if (MonsterInfo* monster = StrikableMonster(other))
        Strike(*monster, other, direcVec * kPush, false, PlayerDamageElement::Normal, false);
}

}  // namespace game
