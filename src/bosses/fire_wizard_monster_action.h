// The fire wizard: walks like the other tower bosses (force 480) and fights with homing
// fireballs (EnemyFireBall, a pool of fireBallNum made with it) cast from its staff "SpellPos".
// Close attack: "Attack" in super armour, aim, 0.56 s, aim again, 0.38 s, a step (x 500), one
// fireball (size, speed and damage x 1), the step again, then 0.02 + 0.5 s, super armour off,
// 0.6 s (the waits from the step on x aniSpeedFixValue).
// Skill (ThreeAttack): aura, "Skill", super armour, 2.03 s; three times: aim, 0.33 s, a step
// (x 600), a fireball 1.3 x larger and faster with 1.6 x the power, the step again, 0.58 s;
// delayCnt 0 and super armour off, 0.5 s (only this last wait can be cut). The waits after each
// step are x aniSpeedFixValue. With every fireball in play a cast plays its sound and throws
// nothing. It has no hit box attack.
#pragma once

#include "bosses/boss_monster_action.h"
#include "bosses/special/special_projectile_pool.h"

namespace rt {
class AudioSource;
class Transform;
}  // namespace rt

namespace game {

class FireWizardMonsterAction : public BossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "ThreeAttack";
    static constexpr BossDecisionValues kDecision{2.0f, 7, 3, 11, 7, 2.0f};
    static constexpr float kApproachForce = 480.0f;

    void awake() override;
    void onDestroy() override;
    // Every active fireball switched off; a running routine goes on.
    void DisableSkill() override;
    BossDecision DecideOnce();
    // The cast: the sound, then the first inactive fireball (none when all are in play).
    void CastFireBall(float size, float speed, double damageFactor);

    rt::Ref<rt::GameObject> skillOnEffect;
    rt::Transform* spellPosTf = nullptr;
    rt::AudioSource* sound = nullptr;
    int fireBallNum = 6;
    SpecialProjectilePool fireBallObjs;
    rt::Vec2 fireballBaseScale{1.0f, 1.0f};

protected:
    rt::Routine CheckPattern() override;
    rt::Routine MoveToPlayer() override;
    rt::Routine AttackToPlayer() override;
    void PushPlusOffOption() override;
    rt::Routine ThreeAttack();
};

}  // namespace game
