/*
 * Strikes around the player: SetAttack stores the damage and places the object at no offset,
 * AttackRoutine opens the hit boxes for 0.3 s, and onTriggerEnter2D hands each contact to the
 * shared hit rule.
 */
#include "skills/skill_fire_flower.h"

#include "platform/physics/collider2d.h"
#include "player/char_controller.h"

namespace game {

void SkillFireFlower::awake() {
    SkillBase::awake();
    FindParts(nullptr);
    SetHitBoxes(false);
    sn = kSn;
}

void SkillFireFlower::SetAttack(const rt::BigInt& dam) {
    if (CharController* c = charController.get()) c->SetCharacterWeaponRotationZero();
    StoreDamage(dam, ElementBonus::Fire);
    MirrorHorizontal();
    SetCopiedRotation();
    PlaceAlongDirection(0.0f);
    ResetAndStart();
}

rt::Routine SkillFireFlower::AttackRoutine() {
    clock_.Start();
    PlayPlayerState("BigSkillSwordUpAttack");
    strike::SkillDelay(0.8f);
    strike::Invulnerable(true);
    strike::Play(ps.get());
    co_await clock_.Wait(0.45);
    ShakeCamera(2);
    strike::Play(sound.get());
    strike::Invulnerable(false);
    SetHitBoxes(true);
    co_await clock_.Wait(0.3);
    SetHitBoxes(false);
    co_await clock_.Wait(1.6);
    End();
}

void SkillFireFlower::onTriggerEnter2D(rt::Collider2D& other) {
    // The direction is worked out for each target, not taken from the aim, so monsters on opposite
    // sides are thrown opposite ways.
    HitIfStrikable(other, FromPlayerTo(other) * kPush, false, PlayerDamageElement::Fire, false);
}

}  // namespace game
