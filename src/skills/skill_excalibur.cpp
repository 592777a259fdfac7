#include "skills/skill_excalibur.h"

#include "monsters/monster_info.h"
#include "platform/physics/collider2d.h"
#include "player/char_controller.h"

namespace game {

void ExcaliburSkill::SetUp(int skillNumber, const Blade& b) {
    SkillBase::awake();
    FindParts("Effect");
    sn = skillNumber;
    blade = b;
}

void ExcaliburSkill::SetAttack(const rt::BigInt& dam) {
    if (CharController* c = charController.get()) c->SetCharacterWeaponRotation();
    StoreDamage(dam, blade.bonus);
    SetAimedRotation();
    PlaceAlongDirection(kOffset);
    MirrorVertical();
    ResetAndStart();
}

rt::Routine ExcaliburSkill::AttackRoutine() {
    PlayPlayerState("ExcaliburAttack");
    SkillDelay(1.0f);
    Invulnerable(true);
    PlayParticles();
    co_await rt::WaitForSeconds(0.5f);
    Lunge(60.0f);
    PlaySound();
    co_await rt::WaitForSeconds(0.08f);
    ShakeCamera(1);
    Invulnerable(false);
    SetHitBoxes(true);
    co_await rt::WaitForSeconds(0.12f);
    SetHitBoxes(false);
    attackedColList.clear();
    SetHitBoxes(true);
    co_await rt::WaitForSeconds(0.1f);
    SetHitBoxes(false);
    co_await rt::WaitForSeconds(1.2f);
    End();
}

void ExcaliburSkill::onTriggerEnter2D(rt::Collider2D& other) {
    if (!other.compareTag(MonsterInfo::kHitBoxTag) || AlreadyStruck(other)) return;
    ShowHitEffect(other, false);
    MonsterInfo* monster = MonsterOf(other);
    if (!monster) return;
    monster->TakenDamage(damage, direcVec * -blade.push, true, blade.frozen, nullptr, blade.element);
    attackedColList.push_back(&other);
}

}  // namespace game
