/*
 * Strikes twice with one blade: AttackRoutine opens the hit boxes, closes them, empties the struck
 * list and opens them again, while onTriggerEnter2D damages and records what they touch.
 */
#include "skills/skill_excalibur.h"

#include "monsters/monster_info.h"
#include "platform/physics/collider2d.h"

namespace game {

void ExcaliburSkill::SetUp(int skillNumber, const Blade& b) {
    SkillBase::awake();
    FindParts("Effect");
    sn = skillNumber;
    blade = b;
}

void ExcaliburSkill::SetAttack(const rt::BigInt& dam) {
    AimAhead(dam, blade.bonus, kOffset);
    ResetAndStart();
}

rt::Routine ExcaliburSkill::AttackRoutine() {
    clock_.Start();
    PlayPlayerState("ExcaliburAttack");
    strike::SkillDelay(1.0f);
    strike::Invulnerable(true);
    strike::Play(ps.get());
    co_await clock_.Wait(0.5);
    strike::Lunge(60.0f);
    strike::Play(sound.get());
    co_await clock_.Wait(0.08);
    ShakeCamera(1);
    strike::Invulnerable(false);
    SetHitBoxes(true);
    co_await clock_.Wait(0.12);
    SetHitBoxes(false);
    // Without this the second window would skip every hit box recorded in the first.
    attackedColList.clear();
    SetHitBoxes(true);
    co_await clock_.Wait(0.1);
    SetHitBoxes(false);
    co_await clock_.Wait(1.2);
    End();
}

void ExcaliburSkill::onTriggerEnter2D(rt::Collider2D& other) {
    if (!other.compareTag(MonsterInfo::kHitBoxTag) || AlreadyStruck(other)) return;
    ShowHitEffect(other, false);
    MonsterInfo* monster = MonsterOf(other);
    if (!monster) return;
    // direcVec points back at the player, hence the minus here and the negative kOffset: a push of
    // 2000 becomes -2000 along it.
    monster->TakenDamage(damage, direcVec * -blade.push, true, blade.frozen, nullptr, blade.element);
    attackedColList.emplace_back(&other);
}

}  // namespace game
