// The heavy armor boss: walks to its target along its path, swings with a 1.3 s wind-up, and,
// once its target has spent 7 counted seconds in range, may cast its push wave: 1.65 s of
// wind-up in super armour, the wave (EnemyPushAttack, one per boss) launched from its hit box
// towards the target, then a short lunge after it. Until each tower's own boss behaviour exists,
// every tower boss template carries this behaviour.
//
// Timeline of the push wave from the cast (game time): 0 aura, "Skill", super armour; 1.65 aim
// again and launch; 2.0 five lunge forces, aniSpeedFixValue x 0.02 s apart; +0.3 super armour
// ends; +0.4 skillOn clears. A knock-back can only cut the last 0.4 s ("IdleAni").
#pragma once

#include "bosses/boss_monster_action.h"

namespace rt {
class AudioSource;
class GameObject;
class ParticleSystem2D;
class Transform;
}  // namespace rt

namespace game {

class HeavyArmorMonsterAction : public BossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "SkillToPlayer";
    static constexpr BossDecisionValues kDecision{2.0f, 7, 3, 11, 7, 2.0f};
    static constexpr float kApproachForce = 520.0f;
    static constexpr float kWindUp = 1.3f;
    static constexpr float kRecovery = 0.4f;
    static constexpr float kImpulse = 900.0f;
    static constexpr float kPush = 3500.0f;
    static constexpr float kSkillWindUp = 1.65f;
    static constexpr float kWaveOffset = 1.5f;
    static constexpr double kWaveDamageFactor = 1.8;
    static constexpr float kAfterLaunch = 0.35f;
    static constexpr int kLungeForces = 5;
    static constexpr float kLungeForce = 700.0f;
    static constexpr float kLungeStep = 0.02f;
    static constexpr float kBeforeArmourEnds = 0.3f;
    static constexpr float kSkillTail = 0.4f;

    // The boss creation step; the aura, the swing's sound and effect, the hit box; the boss's
    // push wave made (inactive) from its template under "Effects".
    void awake() override;
    // The wave goes with the boss.
    void onDestroy() override;
    // Hides the push wave.
    void DisableSkill() override;
    void SetAttackBox() override;
    // One step of the decision tick (the tick runs it every 0.5 s).
    BossDecision DecideOnce();

    rt::ParticleSystem2D* attackPS = nullptr;
    rt::AudioSource* attackSound = nullptr;
    rt::Ref<rt::GameObject> skillOnEffect;
    rt::Ref<rt::GameObject> enemyPushAttack;
    rt::Transform* hitBoxTf = nullptr;
    rt::Vec2 attackVec;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine MoveToPlayer() override;
    rt::Routine AttackToPlayer() override;
    void PushPlusOffOption() override;
    rt::Routine SkillToPlayer();
    rt::Routine AttackBoxRoutine();
};

// Registers "Prefabs/EnemyPushAttack" (safe to call again): a trigger circle of radius 1.1 on a
// light dynamic body (no gravity, mass 1.5, damping 2), its launch sound and its picture.
void RegisterEnemyPushAttackTemplate();

}  // namespace game
