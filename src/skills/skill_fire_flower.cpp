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
    PlayPlayerState("BigSkillSwordUpAttack");
    SkillDelay(0.8f);
    Invulnerable(true);
    PlayParticles();
    co_await rt::WaitForSeconds(0.45f);
    ShakeCamera(2);
    PlaySound();
    Invulnerable(false);
    SetHitBoxes(true);
    co_await rt::WaitForSeconds(0.3f);
    SetHitBoxes(false);
    co_await rt::WaitForSeconds(1.6f);
    End();
}

void SkillFireFlower::onTriggerEnter2D(rt::Collider2D& other) {
    HitIfStrikable(other, FromPlayerTo(other) * kPush, false, PlayerDamageElement::Fire, false);
}

}  // namespace game
