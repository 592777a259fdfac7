/*
 * Raises a line of spike fields that bends towards the target, beside a walk and a swing built
 * from the shared boss helpers. The pool of fields is made in awake, and each field gets a pointer
 * back to its boss because the hit list of a cast lives here. The skill coroutine aims, dashes,
 * then places and arms the fields one by one, each starting from the point and heading of the one
 * before.
 */
#include "bosses/dark_woman_monster_action.h"

#include "bosses/boss_vectors.h"
#include "bosses/caster_boss_templates.h"
#include "bosses/enemy_ground_hazard.h"
#include "demonrealm/demon_boss_damage_floor.h"
#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"

namespace game {

void DarkWomanMonsterAction::awake() {
    BossMonsterAction::awake();
    if (rt::GameObject* box = gameObject().find("AttackBox")) {
        attackPS = box->getComponent<rt::ParticleSystem2D>();
        attackSound = box->getComponent<rt::AudioSource>();
    }
    skillOnEffect = gameObject().find("SkillOnEffect");
    RegisterCasterBossProjectileTemplates();
    spikeGroundObjs.Create(scene(), EnemySpikeGround::kTemplatePath, spikeGroundNum, 1, 1.0f, gameObject().name());
    // The pool's real size is written back because the skill uses this number as its loop bound.
    spikeGroundNum = spikeGroundObjs.Size();
    spikeGrounds.clear();
    for (int i = 0; i < spikeGroundObjs.Size(); ++i) {
        rt::GameObject* obj = spikeGroundObjs.At(i);
        auto* field = obj ? obj->getComponent<EnemySpikeGround>() : nullptr;
        if (field) field->darkWomanMonsterAction = this;
        spikeGrounds.emplace_back(field);
    }
    attackedColList.clear();
}

void DarkWomanMonsterAction::onDestroy() {
    attackedColList.clear();
    spikeGrounds.clear();
    spikeGroundObjs.Destroy(scene());
}

void DarkWomanMonsterAction::DisableSkill() { spikeGroundObjs.DisableAll(); }

BossDecision DarkWomanMonsterAction::DecideOnce() {
    return BossDecisionStep(kDecision, kSkillRoutine, [](BossMonsterAction& self) {
        return static_cast<DarkWomanMonsterAction&>(self).SpikeGroundAttack();
    });
}

rt::Routine DarkWomanMonsterAction::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

rt::Routine DarkWomanMonsterAction::MoveToPlayer() { return BossApproach(kApproachForce, Reach(0)); }

rt::Routine DarkWomanMonsterAction::AttackToPlayer() { return BossMelee(kWindUp, kRecovery, &attackVec); }

void DarkWomanMonsterAction::SetAttackBox() { startRoutine(kAttackBoxRoutine, AttackBoxRoutine()); }

rt::Routine DarkWomanMonsterAction::AttackBoxRoutine() {
    return BossAttackBox(kImpulse, kPush, &attackVec, attackSound, attackPS);
}

void DarkWomanMonsterAction::PushPlusOffOption() { CancelSkill(kSkillRoutine, skillOnEffect.get(), false); }

rt::Routine DarkWomanMonsterAction::SpikeGroundAttack() {
    OpenSkillFrame(skillOnEffect.get());
    rt::Vec2 v = AimStep();
    co_await rt::WaitForSeconds(kSkillWindUp);

    // Replaces the aim taken before the wind-up, so the dash and the line start from where the
    // target stands now.
    v = AimStep();
    // Emptied once per cast and not per field, which is what lets the fields share one record of
    // who was damaged.
    attackedColList.clear();
    for (int i = 0; i < 2; ++i) {
        if (rig) rig->addForce(v * (mulMoveSpeed * mulMoveMass * kDashForce));
        co_await rt::WaitForSeconds(aniSpeedFixValue * kDashStep);
    }

    // Read once, so all fields of a cast carry the same damage. Without monster info it is zero
    // and the fields still rise.
    const double power = mInfo ? mInfo->GetAmountPower().toDouble() : 0.0;
    const rt::BigInt damage = rt::BigInt::fromDouble(power * kFieldDamageFactor);
    // The loop adds 1.8 before it places anything, so with the target straight ahead the first
    // field lies 2.6 units from her and the sixth 11.6.
    rt::Vec2 p = thisTf->position() + v * kFirstOffset;
    for (int i = 0; i < spikeGroundNum; ++i) {
        rt::Vec2 target;
        rt::Vec2 u;
        // Measured from the last point of the line, not from the boss, so the line can curl back
        // after passing the target. With no target u stays zero and the heading does not change.
        if (TargetPosition(target)) u = Normalised(target - p);
        // With v = (1, 0) and u = (0, 1) the sum (0.7, 0.3) becomes about (0.92, 0.39), a turn of
        // some 23 degrees per field.
        v = Normalised(v * kKeepHeading + u * kTurnToTarget);
        p = p + v * kFieldSpacing;
        rt::GameObject* obj = spikeGroundObjs.At(i);
        EnemySpikeGround* field = i < static_cast<int>(spikeGrounds.size()) ? spikeGrounds[static_cast<std::size_t>(i)].get() : nullptr;
        if (obj && field) {
            EnemyGroundHazard::PlaceAt(*obj, p);
            obj->setActive(true);
            field->SetAttack(damage, v * kFieldPush, SpikeDamageFloor());
        }
        // Waits even when a field is missing, so a gap in the pool leaves a gap in the line but
        // does not shorten the cast.
        co_await rt::WaitForSeconds(kFieldWait);
    }
    co_await rt::WaitForSeconds(aniSpeedFixValue * kBeforeArmourEnds);
    CloseSkillFrame();
    co_await rt::WaitForSeconds(aniSpeedFixValue * kSkillTail);
    skillOn = false;
}

}  // namespace game
