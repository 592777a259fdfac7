/*
 * Gives the freezing blows their set-up, aim and hit rule.
 */
#include "skills/skill_frozen_blow.h"

#include "platform/physics/collider2d.h"

namespace game {

void FrozenBlowSkill::awake() {
    SkillBase::awake();
    FindParts("Effect");
    sn = blow_.sn;
}

void FrozenBlowSkill::SetAttack(const rt::BigInt& dam) {
    AimAhead(dam, ElementBonus::Ice, blow_.offset);
    ResetAndStart();
}

void FrozenBlowSkill::onTriggerEnter2D(rt::Collider2D& other) {
    // direcVec points back at the player, hence the minus; FromPlayerTo already points outward, so
    // its push stays positive.
    const rt::Vec2 push = blow_.pushAlongAim ? direcVec * -blow_.push : FromPlayerTo(other) * blow_.push;
    HitIfStrikable(other, push, true, PlayerDamageElement::None, blow_.alwaysEffect);
}

}  // namespace game
