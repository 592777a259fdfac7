// The special monsters whose skill releases one object of a small pool, taken in turn: the
// bounce-ball monster (EnemyBounceBall, far 8, second gate 11), the ice dragon (a breath pair of
// EnemyIceDragonBreath, far 7.5, gate 11) and the illusion monster (a pair of
// EnemyIllusionAttack, far 7.5, gate 11). What they release outlives a cut skill and the
// monster's death; DisableSkill switches it off and the monster's destruction destroys it.
//
// Bounce ball (x fix unless said): aura, "SkillAni", super armour; aim and shake at once; the next
// ball placed 1.5 out along the aim from "HitBox" and fired (1.62 x power, 1.72 from type 103;
// balls 1.3 times larger from 103); 0.7 s unscaled; four forward forces 0.03, 0.03, 0.03, 0.1
// apart; the closing.
// Ice dragon (all x fix): opening, 0.1; aim and shake, 0.06; forward forces 0.03 apart, the next
// breath released with the second one at "HitBox" + aim, turned by the aim's angle + 180 (1.44 x
// power and push 2400; from 103 1.54 x, push 2800 and breaths 1.2 times larger); 0.3 after the
// fourth; the closing.
// Illusion (all x fix): opening, 0.1; aim and shake, 0.1; forces 500, 600, then the next
// illusion from the pivot (1.2 x power) with the third force (600), then 500, 500; the closing.
#pragma once

#include "bosses/special/middle_boss_monster_action.h"
#include "bosses/special/special_projectile_pool.h"

namespace game {

class SpBounceBallMonsterAction : public MiddleBossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "BounceBallAttack";
    static constexpr int kDefaultBalls = 4;

    void awake() override;
    void onDestroy() override;
    void DisableSkill() override;
    SpecialSkill Skill() const override;

    // Pool size (the template may change it; at least 1).
    int bounceBallMax = kDefaultBalls;
    SpecialProjectilePool bounceBalls;

protected:
    rt::Routine BounceBallAttack();
};

class SpIceDragonMonsterAction : public MiddleBossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "IceBreathAttack";
    static constexpr int kBreaths = 2;

    void awake() override;
    void onDestroy() override;
    void DisableSkill() override;
    SpecialSkill Skill() const override;

    SpecialProjectilePool iceDragonBreathObjs;

protected:
    rt::Routine IceBreathAttack();
};

class SpIllusionMonsterAction : public MiddleBossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "IllusionAttack";
    static constexpr int kIllusions = 2;

    void awake() override;
    void onDestroy() override;
    void DisableSkill() override;
    SpecialSkill Skill() const override;

    SpecialProjectilePool illusions;

protected:
    rt::Routine IllusionAttack();
};

}  // namespace game
