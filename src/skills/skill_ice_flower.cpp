#include "skills/skill_ice_flower.h"

#include "platform/physics/collider2d.h"
#include "player/char_controller.h"

namespace game {

void SkillIceFlower::awake() {
    SkillBase::awake();
    FindParts("Effect");
    sn = kSn;
}

void SkillIceFlower::SetAttack(const rt::BigInt& dam) {
    if (CharController* c = charController.get()) c->SetCharacterWeaponRotation();
    StoreDamage(dam, ElementBonus::Ice);
    SetAimedRotation();
    PlaceAlongDirection(kOffset);
    MirrorVertical();
    ResetAndStart();
}

rt::Routine SkillIceFlower::AttackRoutine() {
    PlayPlayerState("BigSkillPointAttack");
    SkillDelay(0.8f);
    Invulnerable(true);
    co_await rt::WaitForSeconds(0.25f);
    Lunge(60.0f);
    PlayParticles();
    co_await rt::WaitForSeconds(0.05f);
    PlaySound();
    co_await rt::WaitForSeconds(0.2f);
    Invulnerable(false);
    ShakeCamera(2);
    SetHitBoxes(true);
    co_await rt::WaitForSeconds(0.25f);
    SetHitBoxes(false);
    co_await rt::WaitForSeconds(1.5f);
    End();
}

void SkillIceFlower::onTriggerEnter2D(rt::Collider2D& other) {
    HitIfStrikable(other, FromPlayerTo(other) * kPush, true, PlayerDamageElement::None, false);
}

}  // namespace game
