/*
 * Gives three monsters their cast: each makes its pool in awake, hands the shared decision code a
 * starter through Skill, and releases one pooled object per cast. The bounce ball leaves the whole
 * sequence to PooledThrowAttack and supplies only the arming step, while the ice dragon and the
 * illusion write out their own pushes between OpenSkill and CloseSkill. The pool must exist before
 * a cast asks it for an object, and onDestroy removes it through the scene.
 */
#include "bosses/special/sp_pooled_skill_monster_actions.h"

#include <cmath>
#include <numbers>

#include "bosses/special/enemy_bounce_ball.h"
#include "bosses/special/enemy_ice_dragon_breath.h"
#include "bosses/special/special_projectile_pool.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

// ---------------------------------------------------------------------------------------------
// Bounce ball

void SpBounceBallMonsterAction::awake() {
    MiddleBossMonsterAction::awake();
    // The size factor is fixed here, when the balls are made, while the damage factor is chosen
    // again at each cast. The 1 is the floor for a template's bounceBallMax.
    bounceBalls.Create(scene(), EnemyBounceBall::kTemplatePath, bounceBallMax, 1, variantType >= 103 ? 1.3f : 1.0f,
                       gameObject().name());
}

void SpBounceBallMonsterAction::onDestroy() { bounceBalls.Destroy(scene()); }

void SpBounceBallMonsterAction::DisableSkill() { bounceBalls.DisableAll(); }

SpecialSkill SpBounceBallMonsterAction::Skill() const {
    // The starter holds no pointer of its own and casts whatever monster it is handed, so it must
    // be called with an SpBounceBallMonsterAction.
    return {8.0f, 11, kSkillRoutine, [](MiddleBossMonsterAction& self) {
                return static_cast<SpBounceBallMonsterAction&>(self).BounceBallAttack();
            }};
}

rt::Routine SpBounceBallMonsterAction::BounceBallAttack() {
    return PooledThrowAttack(bounceBalls, variantType >= 103 ? 1.72 : 1.62,
                             [](rt::GameObject& ball, const rt::BigInt& damage, rt::Vec2 aim) {
                                 if (auto* b = ball.getComponent<EnemyBounceBall>()) b->SetAttack(damage, aim);
                             });
}

// ---------------------------------------------------------------------------------------------
// Ice dragon

void SpIceDragonMonsterAction::awake() {
    MiddleBossMonsterAction::awake();
    iceDragonBreathObjs.Create(scene(), EnemyIceDragonBreath::kTemplatePath, kBreaths, kBreaths,
                               variantType > 102 ? 1.2f : 1.0f, gameObject().name());
}

void SpIceDragonMonsterAction::onDestroy() { iceDragonBreathObjs.Destroy(scene()); }

void SpIceDragonMonsterAction::DisableSkill() { iceDragonBreathObjs.DisableAll(); }

SpecialSkill SpIceDragonMonsterAction::Skill() const {
    return {7.5f, 11, kSkillRoutine, [](MiddleBossMonsterAction& self) {
                return static_cast<SpIceDragonMonsterAction&>(self).IceBreathAttack();
            }};
}

rt::Routine SpIceDragonMonsterAction::IceBreathAttack() {
    OpenSkill();
    co_await Scaled(0.1f);
    const rt::Vec2 aim = AimStep();
    co_await WindUpShake(aim);
    co_await Scaled(0.06f);
    // Worked out once, so all four pushes are equal even if a multiplier changes midway. With aim
    // (1, 0) and both multipliers 1, each is (500, 0), 2000 in total.
    const rt::Vec2 force = aim * (500.0f * mulMoveSpeed * mulMoveMass);
    if (rig) rig->addForce(force);
    co_await Scaled(0.03f);

    if (rig) rig->addForce(force);
    // An empty result skips only the breath; the remaining pushes and the closing still run.
    if (rt::GameObject* breath = iceDragonBreathObjs.Next()) {
        // atan2 gives -180 to 180, so the sum lies between 0 and 360: aim (1, 0) turns the breath
        // to 180, aim (0, 1) to 270, aim (0, -1) to 90.
        const float degrees = std::atan2(aim.y, aim.x) * 180.0f / std::numbers::pi_v<float> + 180.0f;
        breath->transform().setLocalRotation(degrees);
        PlaceAndActivate(*breath, hitBoxTf->position() + aim);
        const bool strong = variantType > 102;
        if (auto* b = breath->getComponent<EnemyIceDragonBreath>())
            b->SetAttack(PowerTimes(strong ? 1.54 : 1.44), aim * (strong ? 2800.0f : 2400.0f));
    }
    co_await Scaled(0.03f);
    if (rig) rig->addForce(force);
    co_await Scaled(0.03f);
    if (rig) rig->addForce(force);
    co_await Scaled(0.3f);
    co_await CloseSkill();
}

// ---------------------------------------------------------------------------------------------
// Illusion

void SpIllusionMonsterAction::awake() {
    MiddleBossMonsterAction::awake();
    illusions.Create(scene(), EnemyIllusionAttack::kTemplatePath, kIllusions, kIllusions, 1.0f, gameObject().name());
}

void SpIllusionMonsterAction::onDestroy() { illusions.Destroy(scene()); }

void SpIllusionMonsterAction::DisableSkill() { illusions.DisableAll(); }

SpecialSkill SpIllusionMonsterAction::Skill() const {
    return {7.5f, 11, kSkillRoutine, [](MiddleBossMonsterAction& self) {
                return static_cast<SpIllusionMonsterAction&>(self).IllusionAttack();
            }};
}

rt::Routine SpIllusionMonsterAction::IllusionAttack() {
    OpenSkill();
    co_await Scaled(0.1f);
    const rt::Vec2 aim = AimStep();
    co_await WindUpShake(aim);
    co_await Scaled(0.1f);
    // Read once for all five pushes, which add up to 2700 x scale along the aim.
    const float scale = mulMoveSpeed * mulMoveMass;
    if (rig) rig->addForce(aim * (500.0f * scale));
    co_await Scaled(0.03f);
    if (rig) rig->addForce(aim * (600.0f * scale));
    co_await Scaled(0.03f);
    if (rt::GameObject* illusion = illusions.Next()) {
        PlaceAndActivate(*illusion, pivotTf->position());
        // The bare aim is handed over here, with no push strength multiplied in as the ice breath
        // has.
        if (auto* a = illusion->getComponent<EnemyIllusionAttack>()) a->SetAttack(PowerTimes(1.2), aim);
    }
    if (rig) rig->addForce(aim * (600.0f * scale));
    co_await Scaled(0.03f);
    if (rig) rig->addForce(aim * (500.0f * scale));
    co_await Scaled(0.03f);
    if (rig) rig->addForce(aim * (500.0f * scale));
    co_await Scaled(0.1f);
    co_await CloseSkill();
}

}  // namespace game
