#include "bosses/special/sp_snow_ball_monster_action.h"

#include "bosses/special/enemy_snow_ball.h"
#include "bosses/special/special_projectile_pool.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"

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
    OpenSkill();
    const rt::Vec2 aim = AimStep();
    co_await WindUpShake(aim);
    if (rt::GameObject* ball = snowBalls.Next()) {
        PlaceAndActivate(*ball, hitBoxTf->position() + aim * 1.5f);
        if (auto* b = ball->getComponent<EnemySnowBall>()) b->SetAttack(PowerTimes(variantType >= 103 ? 1.5 : 1.4), aim);
    }
    co_await rt::WaitForSeconds(0.7f);
    constexpr float kWaits[] = {0.03f, 0.03f, 0.03f, 0.1f};
    for (float w : kWaits) {
        if (rig) rig->addForce(aim * (500.0f * mulMoveSpeed * mulMoveMass));
        co_await Scaled(w);
    }
    co_await CloseSkill();
}

}  // namespace game
