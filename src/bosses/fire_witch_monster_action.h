// The fire witch: walks like the other tower bosses (force 460) and sets the floor off in
// explosions (EnemyExplosionFloor, a pool of fireExplosionNum made with her). Close attack:
// "Attack" in super armour, aim, 0.55 s, one explosion exactly on the target, 0.7 s, two steps
// (x 500) 0.02 s apart, 0.02 + 0.7 s, super armour off, 0.6 s.
// Skill (RoomTenExplosionAttack; gate 7/3/12/7): aura, "Skill", super armour, a turn to the
// target, 3.5 s; then up to thirteen explosions 1.1 x larger with 1.2 x the power, 0.1 s apart,
// at strictly increasing pool indexes (a busy slot is passed over; with none left at or above
// the index the storm stops early): bursts 0, 4, 8 and 12 within a unit of the target, the others
// at random points of her room around the player; 1.3 s; delayCnt 0 and super armour off, 0.8 s
// (only this can be cut). All waits are fixed. She has no hit box attack.
#pragma once

#include "bosses/boss_monster_action.h"
#include "bosses/special/special_projectile_pool.h"

namespace game {

class MonsterManager;

class FireWitchMonsterAction : public BossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "RoomTenExplosionAttack";
    static constexpr BossDecisionValues kDecision{2.0f, 7, 3, 12, 7, 2.0f};
    static constexpr float kApproachForce = 460.0f;
    static constexpr int kStormBursts = 13;

    void awake() override;
    void onDestroy() override;
    // Every explosion on the floor switched off; a running storm goes on.
    void DisableSkill() override;
    BossDecision DecideOnce();

    rt::Ref<rt::GameObject> skillOnEffect;
    int fireExplosionNum = 15;
    SpecialProjectilePool fireExplosionObjs;
    rt::Ref<MonsterManager> monsterManager;
    rt::Vec2 baseFireScale{1.0f, 1.0f};
    // The pool indexes the last storm placed (tests, logs).
    std::vector<int> lastStormSlots;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine MoveToPlayer() override;
    rt::Routine AttackToPlayer() override;
    void PushPlusOffOption() override;
    rt::Routine RoomTenExplosionAttack();

private:
    void Arm(rt::GameObject& obj, rt::Vec2 at, float size, double damageFactor);
};

}  // namespace game
