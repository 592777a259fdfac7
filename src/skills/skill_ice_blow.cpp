#include "skills/skill_ice_blow.h"

#include "platform/physics/collider2d.h"

namespace game {

void SkillIceBlow::awake() {
    SkillBase::awake();
    FindParts("Effect");
    sn = kSn;
}

void SkillIceBlow::SetAttack(const rt::BigInt& dam) {
    AimAhead(dam, ElementBonus::Ice, kOffset);
    ResetAndStart();
}

rt::Routine SkillIceBlow::AttackRoutine() {
    clock_.Start();
    PlayPlayerState("BigSkillPointAttack");
    strike::SkillDelay(0.8f);
    strike::Invulnerable(true);
    co_await clock_.Wait(0.3);
    strike::Play(ps.get());
    strike::Play(sound.get());
    co_await clock_.Wait(0.05);
    strike::Lunge(80.0f);
    co_await clock_.Wait(0.1);
    strike::Invulnerable(false);
    ShakeCamera(1);
    SetHitBoxes(true);
    co_await clock_.Wait(0.25);
    SetHitBoxes(false);
    co_await clock_.Wait(1.6);
    End();
}

void SkillIceBlow::onTriggerEnter2D(rt::Collider2D& other) {
    HitIfStrikable(other, direcVec * -kPush, true, PlayerDamageElement::None, true);
}

}  // namespace game
