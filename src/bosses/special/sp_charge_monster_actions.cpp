/*
 * Drives three skills, each a coroutine that opens the skill, aims, pushes or halts the body and
 * arms a child hit box for part of the time. awake must run first, as it caches the box and ties
 * it to this monster's info. The bouncing charge shares moveVec with the collision handler, so a
 * wall met between two waits redirects the pushes that follow. PushPlusOffOption ends a routine
 * from outside and therefore disarms the box itself.
 */
#include "bosses/special/sp_charge_monster_actions.h"

#include <cmath>

#include "bosses/special/special_missile_parts.h"
#include "monsters/monster_attack.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

using special_missiles::kWallTag;

// Null stands both for a missing child and for a child without the component; the skills test for
// it and run on without a hit box.
MonsterAttack* ChildAttack(rt::GameObject& root, const char* name) {
    rt::GameObject* child = root.find(name);
    return child ? child->getComponent<MonsterAttack>() : nullptr;
}

template <class T>
T* ChildComponent(rt::GameObject& root, const char* name) {
    rt::GameObject* child = root.find(name);
    return child ? child->getComponent<T>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Bouncing

void SpBounceMonsterAction::awake() {
    MiddleBossMonsterAction::awake();
    skillAttack = ChildAttack(gameObject(), kSkillBoxName);
    if (skillAttack) skillAttack->SetMonsterInfo(mInfo);
    smokeSound = ChildComponent<rt::AudioSource>(gameObject(), kSmokeName);
    smokeEffect = ChildComponent<rt::ParticleSystem2D>(gameObject(), kSmokeName);
    if (smokeEffect) smokeEffect->stop();
}

void SpBounceMonsterAction::DisableSkill() {
    if (skillAttack) skillAttack->UnsetAttack();
    if (smokeEffect) smokeEffect->stop();
}

SpecialSkill SpBounceMonsterAction::Skill() const {
    return {5.5f, 12, kSkillRoutine,
            [](MiddleBossMonsterAction& self) { return static_cast<SpBounceMonsterAction&>(self).BounceAttack(); }};
}

void SpBounceMonsterAction::PushPlusOffOption() {
    if (nowSuperArmor || !skillOn) return;
    skillOn = false;
    // A stopped routine does not reach its last lines, so the box, the animation, the aura and the
    // smoke are put back here.
    stopRoutine(kSkillRoutine);
    if (skillAttack) skillAttack->UnsetAttack();
    Play("IdleAni");
    if (rt::GameObject* aura = skillOnEffect.get(); aura && aura->activeSelf()) aura->setActive(false);
    if (smokeEffect) smokeEffect->stop();
}

rt::Routine SpBounceMonsterAction::BounceAttack() {
    OpenSkill("BounceDashAttackAni");
    co_await Scaled(0.1f);
    if (smokeEffect) smokeEffect->play();
    moveVec = AimStep();
    const float scale = mulMoveSpeed * mulMoveMass;
    for (int i = 0; i < 35; ++i) {
        // A negative factor pushes away from the aim. It reaches 0 at i = 30, so the last four
        // pushes (3, 6, 9, 12) already lean forward. moveVec is read anew each time, so a bounce
        // during the wind-up turns the remaining pushes too.
        if (rig) rig->addForce(moveVec * ((3.0f * i - 90.0f) * scale));
        co_await Scaled(0.02f);
    }
    if (smokeSound) smokeSound->play();
    for (int c = 0; c < 70; ++c) {
        // The factor stays above zero to the last push (c = 69: -34 x 10 + 380 = 40), so the dash
        // fades but does not brake.
        if (rig) rig->addForce(moveVec * (((35 - c) * 10.0f + 380.0f) * scale));
        if (skillAttack) {
            if (c == 5) skillAttack->SetAttack();
            // Refreshed on each push, armed or not, so the hit follows the body's present course,
            // also after a bounce: a velocity of (3, 0) gives (660, 0).
            skillAttack->SetAttackDirec((rig ? rig->velocity() : rt::Vec2{}) * 220.0f);
        }
        co_await Scaled(0.02f);
    }
    if (skillAttack) skillAttack->UnsetAttack();
    if (smokeEffect) smokeEffect->stop();
    co_await Scaled(0.2f);
    co_await CloseSkill();
}

void SpBounceMonsterAction::onCollisionEnter2D(const rt::Collision2D& collision) {
    // The count is tested before contacts[0] is read below; a contact without points is ignored.
    if (!collision.collider || !collision.collider->compareTag(kWallTag) || collision.contactCount < 1) return;
    // The velocity the monster met the wall with: the solver has already stopped it when the
    // contact is reported.
    const rt::Vec2 wallVelocity = collision.rigidbody ? collision.rigidbody->velocity() : rt::Vec2{};
    // Relative velocity is taken as the wall's minus the monster's. Against a still wall, (-4, 1)
    // therefore gives back an incoming velocity of (4, -1).
    ReflectAt(collision.contacts[0].point, wallVelocity - collision.relativeVelocity);
}

void SpBounceMonsterAction::ReflectAt(rt::Vec2 q) { ReflectAt(q, rig ? rig->velocity() : rt::Vec2{}); }

void SpBounceMonsterAction::ReflectAt(rt::Vec2 q, rt::Vec2 v) {
    // Example: standing at (2, 1) gives p = (2, 1.4). A contact at (2.5, 1.3) has gaps 0.5 and
    // 0.1, a side wall, so x is reversed; one at (2.1, 1) has gaps 0.1 and 0.4, a floor, so y is.
    // Direction and velocity must turn together, or the next pushes would drive the body back into
    // the wall.
    const rt::Vec2 p = thisTf->position() + rt::Vec2{0.0f, 0.4f};
    if (std::abs(p.x - q.x) > std::abs(p.y - q.y)) {
        moveVec.x = -moveVec.x;
        v.x = -v.x;
        // Only a reversed x can change the facing, so the floor and ceiling case leaves it alone.
        Flip(moveVec.x < 0.0f);
    } else {
        moveVec.y = -moveVec.y;
        v.y = -v.y;
    }
    if (rig) rig->setVelocity(v);
}

// ---------------------------------------------------------------------------------------------
// Stamp

void SpStampMonsterAction::awake() {
    MiddleBossMonsterAction::awake();
    skillAttack = ChildAttack(gameObject(), kStampName);
    if (skillAttack) skillAttack->SetMonsterInfo(mInfo);
    stampEffect = ChildComponent<rt::ParticleSystem2D>(gameObject(), kStampName);
    sound = ChildComponent<rt::AudioSource>(gameObject(), kStampName);
    if (stampEffect) stampEffect->stop();
}

void SpStampMonsterAction::DisableSkill() {
    if (stampEffect) stampEffect->stop();
    if (skillAttack) skillAttack->UnsetAttack();
    if (rt::GameObject* aura = skillOnEffect.get(); aura && aura->activeSelf()) aura->setActive(false);
}

SpecialSkill SpStampMonsterAction::Skill() const {
    SpecialSkill s{4.5f, 11, kSkillRoutine,
                   [](MiddleBossMonsterAction& self) { return static_cast<SpStampMonsterAction&>(self).StampAttack(); }};
    s.dashNeedsDistance = false;
    return s;
}

void SpStampMonsterAction::PushPlusOffOption() {
    // When CancelSkill returns false the box and the effect stay as the routine set them.
    if (!CancelSkill(kSkillRoutine)) return;
    if (skillAttack) skillAttack->UnsetAttack();
    if (stampEffect) stampEffect->stop();
}

rt::Routine SpStampMonsterAction::StampAttack() {
    OpenSkill("StampAttackAni");
    co_await Scaled(0.1f);
    co_await Scaled(0.2f);
    if (stampEffect) stampEffect->play();
    // Called for its turn towards the target; the direction is dropped because the stamp does not
    // travel.
    AimStep();
    if (rig) rig->setVelocity({});
    // These waits are unscaled: sound, arming and disarming come 0.8, 0.9 and 1.1 s after the
    // effect starts, whatever the animation speed factor.
    co_await rt::WaitForSeconds(0.8f);
    if (sound) sound->play();
    co_await rt::WaitForSeconds(0.1f);
    if (skillAttack) skillAttack->SetAttack();
    co_await rt::WaitForSeconds(0.2f);
    if (skillAttack) skillAttack->UnsetAttack();
    co_await CloseSkill(0.9f);
}

// ---------------------------------------------------------------------------------------------
// Three times

void SpThreeTimesAttackMonsterAction::awake() {
    MiddleBossMonsterAction::awake();
    skillAttack = ChildAttack(gameObject(), kSkillBoxName);
    if (skillAttack) skillAttack->SetMonsterInfo(mInfo);
}

SpecialSkill SpThreeTimesAttackMonsterAction::Skill() const {
    return {7.0f, 11, kSkillRoutine, [](MiddleBossMonsterAction& self) {
                return static_cast<SpThreeTimesAttackMonsterAction&>(self).ThreeTimesAttack();
            }};
}

void SpThreeTimesAttackMonsterAction::PushPlusOffOption() {
    if (!CancelSkill(kSkillRoutine)) return;
    if (skillAttack) skillAttack->UnsetAttack();
}

rt::Routine SpThreeTimesAttackMonsterAction::ThreeTimesAttack() {
    OpenSkill("ThreeTimesAttackAni");
    co_await Scaled(0.1f);
    moveVec = AimStep();
    const float scale = mulMoveSpeed * mulMoveMass;
    for (int i = 0; i < 25; ++i) {
        if (rig) rig->addForce(moveVec * (-55.0f * scale));
        co_await Scaled(0.02f);
    }
    for (int c = 1; c <= 3; ++c) {
        for (int j = 0; j < 10; ++j) {
            // The factor runs from -65 to -20 and stays negative, so each charge begins by drawing
            // back, with the box still unarmed.
            if (rig) rig->addForce(moveVec * ((5.0f * j - 65.0f) * scale));
            co_await Scaled(0.02f);
        }
        if (SoundEffectManager* snd = soundEffectManager.get()) snd->UseMonsterPowerDashSound();
        co_await Scaled(0.05f);
        if (skillAttack) skillAttack->SetAttack();
        for (int j = 0; j < 10; ++j) {
            if (rig) rig->addForce(moveVec * (((10 - j) * 50.0f + 450.0f) * scale));
            // The fixed part along moveVec keeps the hit pointing along the charge even while the
            // body is slow: direction (1, 0) and velocity (5, 0) give 2100 + 500 = 2600.
            if (skillAttack)
                skillAttack->SetAttackDirec(moveVec * 2100.0f + (rig ? rig->velocity() : rt::Vec2{}) * 100.0f);
            co_await Scaled(0.02f);
        }
        co_await Scaled(0.3f);
        // The box stays armed through the 0.3 wait above. After charges one and two the leftover
        // speed is cleared, so the next pull-back starts from rest with a new aim; after the third
        // there is nothing left to aim, and the disarm follows the loop.
        if (c < 3) {
            if (skillAttack) skillAttack->UnsetAttack();
            if (rig) rig->setVelocity({});
            moveVec = AimStep();
        }
    }
    if (skillAttack) skillAttack->UnsetAttack();
    co_await Scaled(0.2f);
    co_await CloseSkill();
}

}  // namespace game
