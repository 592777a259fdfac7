// The druid: walks like the other tower bosses (force 460) and calls down green lasers
// (EnemyGreenLazer, a pool of greenLazerNum made with it) where its target stands, plus up to
// half a unit either way. Close attack: "Attack" in super armour, aim, 0.52 s (fixed), a laser,
// 0.31 s, two steps (x 400) 0.02 s apart, 0.02 + 0.35 s, super armour off, 0.5 s.
// Skill (RoomTenExplosionAttack): aura, "Skill", super armour, aim, 2.23 s; a laser 1.3 x larger
// with 1.52 x the power, 0.4 s; another, 0.13 s; two steps, 0.02 and 0.23 s; a third, 0.4 s; a
// fourth, 0.4 + 0.1 s; delayCnt 0 and super armour off, 0.6 s (only this can be cut). Every wait
// but the close attack's first is x aniSpeedFixValue. With every laser on the floor a call
// places nothing and the timing stays. It has no hit box attack.
#pragma once

#include "bosses/boss_monster_action.h"
#include "bosses/special/special_projectile_pool.h"

namespace game {

class DruidMonsterAction : public BossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "RoomTenExplosionAttack";
    static constexpr BossDecisionValues kDecision{2.0f, 7, 3, 11, 7, 2.0f};
    static constexpr float kApproachForce = 460.0f;
    static constexpr float kOffset = 0.5f;

    void awake() override;
    void onDestroy() override;
    // Every laser on the floor switched off; a running storm goes on.
    void DisableSkill() override;
    BossDecision DecideOnce();
    // A laser of size factor s and damage factor f on the target point (plus the offset); false
    // when every laser is on the floor.
    bool CallLaser(float size, double damageFactor);

    rt::Ref<rt::GameObject> skillOnEffect;
    int greenLazerNum = 6;
    SpecialProjectilePool greenLazerObjs;
    rt::Vec2 baseLazerScale{1.0f, 1.0f};

protected:
    rt::Routine CheckPattern() override;
    rt::Routine MoveToPlayer() override;
    rt::Routine AttackToPlayer() override;
    void PushPlusOffOption() override;
    rt::Routine RoomTenExplosionAttack();
};

}  // namespace game
