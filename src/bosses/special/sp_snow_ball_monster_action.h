// The snowball special monster: throws one of its two snowballs (EnemySnowBall, taken in turn,
// the first throw the second ball) along its aim and lunges after it. Decision values: far 7.5,
// second gate 11.
//
// Skill (x fix unless said): aura, "SkillAni", super armour; aim and shake at once; the ball
// placed 1.5 out along the aim from "HitBox" and thrown (1.4 x power, 1.5 from type 103); 0.7
// unscaled; four forward forces (x 500) 0.03, 0.03, 0.03, 0.1 apart; the closing. A thrown ball
// finishes its run when the skill is cut.
#pragma once

#include "bosses/special/middle_boss_monster_action.h"
#include "bosses/special/special_projectile_pool.h"

namespace game {

class SpSnowBallMonsterAction : public MiddleBossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "SnowBallAttack";
    static constexpr int kBalls = 2;

    void awake() override;
    void onDestroy() override;
    void DisableSkill() override;
    SpecialSkill Skill() const override;

    SpecialProjectilePool snowBalls;

protected:
    rt::Routine SnowBallAttack();
};

}  // namespace game
