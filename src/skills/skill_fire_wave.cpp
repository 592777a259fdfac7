/*
 * Rolls a wave forward by growing its circles in place. awake gathers the circles, SetAttack aims
 * and places the object, and AttackRoutine widens the circles step by step while onTriggerEnter2D
 * passes contacts to the shared hit rule.
 */
#include "skills/skill_fire_wave.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"

namespace game {

void SkillFireWave::awake() {
    SkillBase::awake();
    FindParts("Effect", false);
    myCols.clear();
    for (rt::CircleCollider2D* c : gameObject().getComponents<rt::CircleCollider2D>()) myCols.emplace_back(c);
    // Works through myCols, so it must follow the gathering above.
    SetHitBoxes(false);
    sn = kSn;
}

void SkillFireWave::SetAttack(const rt::BigInt& dam) {
    strike::AimWeapon();
    StoreDamage(dam, ElementBonus::Fire);
    SetReversedRotation();
    PlaceAlongDirection(kOffset);
    ResetAndStart();
}

void SkillFireWave::SetHitBoxes(bool on) {
    for (const rt::Ref<rt::CircleCollider2D>& r : myCols)
        if (rt::CircleCollider2D* c = r.get()) c->setEnabled(on);
}

void SkillFireWave::SetRadii(float first, float other) {
    for (std::size_t i = 0; i < myCols.size(); ++i)
        if (rt::CircleCollider2D* c = myCols[i].get()) c->setRadius(i == 0 ? first : other);
}

rt::Routine SkillFireWave::AttackRoutine() {
    clock_.Start();
    PlayPlayerState("SlashSkillAttack");
    strike::SkillDelay(0.63f);
    strike::Invulnerable(true);
    co_await clock_.Wait(0.1);
    strike::Play(sound.get());
    co_await clock_.Wait(0.1);
    strike::Lunge(80.0f);
    strike::Play(ps.get());
    co_await clock_.Wait(0.16);
    strike::Invulnerable(false);
    ShakeCamera(1);
    SetHitBoxes(true);
    // After an earlier cast the circles still have their grown radii, so each cast sets the
    // starting ones again.
    SetRadii(kFirstRadius, kOtherRadius);
    co_await clock_.Wait(0.02);
    for (int k = 1; k <= kGrowthSteps; ++k) {
        // Off and on again: the circles report what they overlap as new at the next step.
        SetHitBoxes(false);
        SetHitBoxes(true);
        // The last pass only reports once more: growth ends at k = 14, with 1.8 + 1.4 = 3.2 for
        // the first circle and 1.2 + 1.4 = 2.6 for the others.
        if (k < kGrowthSteps) {
            const float grown = kGrowth * static_cast<float>(k);
            SetRadii(kFirstRadius + grown, kOtherRadius + grown);
        }
        co_await clock_.Wait(0.02);
    }
    SetHitBoxes(false);
    co_await clock_.Wait(1.0);
    End();
}

void SkillFireWave::onTriggerEnter2D(rt::Collider2D& other) {
    // Here direcVec points ahead, so push and offset are both positive.
    HitIfStrikable(other, direcVec * kPush, false, PlayerDamageElement::Fire, false);
}

}  // namespace game
