/*
 * Ties a pool of snowballs to the shared throw: PooledThrowAttack runs the whole cast, and this
 * code supplies the pool, the damage factor and the step that arms a ball. The pool is made in
 * awake, which must come before a cast draws on it, and destroyed in onDestroy.
 */
#include "bosses/special/sp_snow_ball_monster_action.h"

#include "bosses/special/enemy_snow_ball.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace game {

// ---------------------------------------------------------------------------------------------
// Snowball

void SpSnowBallMonsterAction::awake() {
    MiddleBossMonsterAction::awake();
    snowBalls.Create(scene(), EnemySnowBall::kTemplatePath, kBalls, kBalls, 1.0f, gameObject().name());
}

void SpSnowBallMonsterAction::onDestroy() { snowBalls.Destroy(scene()); }

void SpSnowBallMonsterAction::DisableSkill() { snowBalls.DisableAll(); }

SpecialSkill SpSnowBallMonsterAction::Skill() const {
    return {7.5f, 11, kSkillRoutine,
            [](MiddleBossMonsterAction& self) { return static_cast<SpSnowBallMonsterAction&>(self).SnowBallAttack(); }};
}

rt::Routine SpSnowBallMonsterAction::SnowBallAttack() {
    // The factor is picked when the cast starts, from variantType at that moment; a ball without
    // an EnemySnowBall is left unarmed.
    return PooledThrowAttack(snowBalls, variantType >= 103 ? 1.5 : 1.4,
                             [](rt::GameObject& ball, const rt::BigInt& damage, rt::Vec2 aim) {
                                 if (auto* b = ball.getComponent<EnemySnowBall>()) b->SetAttack(damage, aim);
                             });
}

}  // namespace game
