#include "skills/skill_ice_blow.h"

#include "platform/physics/collider2d.h"
#include "player/char_controller.h"

namespace game {

void SkillIceBlow::awake() {
    SkillBase::awake();
    FindParts("Effect");
    sn = kSn;
}

void SkillIceBlow::SetAttack(const rt::BigInt& dam) {
    if (CharController* c = charController.get()) c->SetCharacterWeaponRotation();
    StoreDamage(dam, ElementBonus::Ice);
    SetAimedRotation();
    PlaceAlongDirection(kOffset);
    MirrorVertical();
    ResetAndStart();
}

rt::Routine SkillIceBlow::AttackRoutine() {
    PlayPlayerState("BigSkillPointAttack");
    SkillDelay(0.8f);
    Invulnerable(true);
    co_await rt::WaitForSeconds(0.3f);
    PlayParticles();
    PlaySound();
    co_await rt::WaitForSeconds(0.05f);
    Lunge(80.0f);
    co_await rt::WaitForSeconds(0.1f);
    Invulnerable(false);
    ShakeCamera(1);
    SetHitBoxes(true);
    co_await rt::WaitForSeconds(0.25f);
    SetHitBoxes(false);
    co_await rt::WaitForSeconds(1.6f);
    End();
}

void SkillIceBlow::onTriggerEnter2D(rt::Collider2D& other) {
    HitIfStrikable(other, direcVec * -kPush, true, PlayerDamageElement::None, true);
}

}  // namespace game
