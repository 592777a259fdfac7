/*
 * Gives the slime a bouncing dash as its skill and a crawl as its approach. BounceAttack pushes
 * the body along moveVec in small steps, while the collision handler reflects both moveVec and the
 * velocity at walls, so the two work together through that one shared vector. The skill box and
 * smoke run only during the skill and are switched off at its end, on a cancel and in
 * DisableSkill.
 */
#include "bosses/special/slime_boss_monster_action.h"

#include <cmath>

#include "monsters/monster_attack.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"

namespace game {

bool SlimeBossMonsterAction::Bounce(rt::Vec2 contact, rt::Vec2 position, rt::Vec2& direction, rt::Vec2& velocity) {
    const float gapX = std::fabs(contact.x - position.x);
    // The height is measured from a point 0.4 above the position. With the position at (0, 0), a
    // contact at (1, 0.5) gives gaps of 1 and 0.1: a side wall, so x flips. Equal gaps flip y.
    const float gapY = std::fabs(contact.y - (position.y + 0.4f));
    if (gapX > gapY) {
        direction.x = -direction.x;
        velocity.x = -velocity.x;
        return true;
    }
    direction.y = -direction.y;
    velocity.y = -velocity.y;
    return false;
}

void SlimeBossMonsterAction::awake() {
    MiddleBossMonsterAction::awake();
    if (rt::GameObject* box = gameObject().find(kSkillBoxName)) skillAttack = box->getComponent<MonsterAttack>();
    // Done after the base's awake, as mInfo is read here.
    if (skillAttack) skillAttack->SetMonsterInfo(mInfo);
    if (rt::GameObject* smoke = gameObject().find(kSmokeName)) {
        smokeSound = smoke->getComponent<rt::AudioSource>();
        smokeEffect = smoke->getComponent<rt::ParticleSystem2D>();
    }
    if (smokeEffect) smokeEffect->stop();
}

void SlimeBossMonsterAction::DisableSkill() {
    if (skillAttack) skillAttack->UnsetAttack();
    if (smokeEffect) smokeEffect->stop();
}

SpecialSkill SlimeBossMonsterAction::Skill() const {
    // The cast relies on DecideOnce passing the same object whose Skill() it asked. The fields not
    // listed keep their defaults.
    return {5.5f, 12, kSkillRoutine, [](MiddleBossMonsterAction& self) {
                return static_cast<SlimeBossMonsterAction&>(self).BounceAttack();
            }};
}

void SlimeBossMonsterAction::PushPlusOffOption() {
    // The same test as in CancelSkill, made first so that the box and smoke stay on when the skill
    // may not be cut.
    if (nowSuperArmor || !skillOn) return;
    if (skillAttack) skillAttack->UnsetAttack();
    if (smokeEffect) smokeEffect->stop();
    CancelSkill(kSkillRoutine);
}

rt::Routine SlimeBossMonsterAction::MoveToPlayer() {
    moveOn = true;
    while (moveOn) {
        ApproachStep(1.0f, aniSpeed * mulMoveSpeed * mulMoveMass * kCrawlForce);
        co_await wait004;
    }
}

void SlimeBossMonsterAction::onCollisionEnter2D(const rt::Collision2D& collision) {
    if (collision.contactCount < 1 || !collision.gameObject().compareTag(kWallTag)) return;
    rt::Vec2 velocity = rig ? rig->velocity() : rt::Vec2{};
    // Bounce changes moveVec in place, so the next push of a running BounceAttack already follows
    // the reflected direction. Only a flip in x can change the side faced.
    if (Bounce(collision.contacts[0].point, transform().position(), moveVec, velocity) && moveVec.x != 0.0f)
        FaceToward(moveVec.x, 0.0f);
    if (rig) rig->setVelocity(velocity);
}

rt::Routine SlimeBossMonsterAction::BounceAttack() {
    RestartAura();
    skillOn = true;
    Play("BounceDashAttackAni");
    SetSuperArmour(true);
    co_await Scaled(0.1f);
    if (smokeEffect) smokeEffect->play();
    // Aimed once; from here on only wall bounces change the direction.
    moveVec = AimStep();
    const float mass = mulMoveSpeed * mulMoveMass;
    for (int b = 0; b < kWindUpPushes; ++b) {
        if (rig) rig->addForce(moveVec * (mass * BounceWindUpScale(b)));
        co_await Scaled(kPushWait);
    }
    if (smokeSound) smokeSound->play();
    for (int c = 0; c < kDashPushes; ++c) {
        if (rig) rig->addForce(moveVec * (BounceDashScale(c) * mass));
        if (c == kArmedPush && skillAttack) skillAttack->SetAttack();
        // Refreshed at every push from the present velocity, so after a bounce the hit pushes the
        // new way.
        if (skillAttack && rig) skillAttack->SetAttackDirec(rig->velocity() * kAttackDirPerVelocity);
        co_await Scaled(kPushWait);
    }
    if (skillAttack) skillAttack->UnsetAttack();
    if (smokeEffect) smokeEffect->stop();
    co_await Scaled(0.2f);
    // Box and smoke are already off here, so a cut during this last wait leaves nothing of the
    // attack live.
    co_await CloseSkill(0.6f);
}

}  // namespace game
