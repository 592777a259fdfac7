// The ice wizard: walks (force 590) like the other tower bosses and attacks only at range.
//   Swing  "Attack" in super armour and a turn; 1 s; a turn; 0.12 s; a lunge of two impulses
//          (x 700) 0.02 s apart; 0.8 s; super armour off; 0.7 s (2.66 s in all). The "Attack"
//          animation's event (SetAttackBox) releases a plain ice wave 1 unit out.
//   Skill  ChainIceGeomgiAttack: aura, "Skill", super armour, a turn; 1.1 s; the snow field
//          (EnemySnowField, one per boss) laid at the boss with 0.7 x the attack power; 5.6 s;
//          delayCnt 0, super armour off; 1.1 s (only this last wait can be cut). The "Skill"
//          animation's events (SetChainAttackBox) release strong waves: 1.25 x the size,
//          1.2 units out, 1.7 x the power, 1.6 x as fast and hard.
// Ice waves (EnemyIceGeomgi, a pool of iceGeomgiNum made with the boss, the first inactive one
// taken; none free: nothing is released) grow over seven 0.05 s steps after 0.35 s, push (x 4000)
// and freeze (2 s) each collider once. The snow field pulses four times (six 0.2 s sub-ticks
// each): the first touch of a pulse hurts and freezes, the others push out (x 1500).
// Its decision tick waits out the other-world shield (shield_boss_parts.h).
#pragma once

#include <array>

#include "bosses/boss_monster_action.h"
#include "bosses/shield_boss_parts.h"
#include "bosses/special/special_projectile_pool.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace rt {
class AudioSource;
class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
}  // namespace rt

namespace game {

class EnemyIceGeomgi : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/EnemyIceGeomgi";
    static constexpr const char* kAttackRoutine = "AttackRoutine";
    static constexpr const char* kMoveRoutine = "MoveRoutine";
    static constexpr float kPush = 4000.0f;
    static constexpr float kFreeze = 2.0f;
    static constexpr int kGrowthSteps = 7;
    static constexpr std::array<float, kGrowthSteps> kOffsets{0.5f, 0.9f, 1.1f, 1.3f, 1.5f, 1.7f, 1.8f};
    static constexpr std::array<float, kGrowthSteps> kRadii{1.2f, 1.3f, 1.35f, 1.4f, 1.4f, 1.35f, 1.35f};

    void awake() override;
    // dir: the unit direction times the speed factor; move selects the faster variant.
    void SetAttack(const rt::BigInt& dam, rt::Vec2 dir, bool move);
    void onTriggerEnter2D(rt::Collider2D& col) override;

    rt::Rigidbody2D* rig = nullptr;
    rt::CircleCollider2D* myCol = nullptr;
    rt::AudioSource* sound = nullptr;
    rt::BigInt damage;
    rt::Vec2 attackDir;
    ColliderHitList attackedColList;

private:
    rt::Routine AttackRoutine(bool move);
    void Grow(int step);
};

class EnemySnowField : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/EnemySnowField";
    static constexpr const char* kAttackRoutine = "AttackRoutine";
    static constexpr float kPush = 1500.0f;
    static constexpr float kFreeze = 2.0f;
    static constexpr int kPulses = 4;
    static constexpr int kSubTicks = 6;

    void awake() override;
    void SetAttack(const rt::BigInt& dam);
    void onTriggerEnter2D(rt::Collider2D& col) override;

    rt::Collider2D* myCol = nullptr;
    rt::BigInt damage;
    ColliderHitList attackedColList;

private:
    rt::Routine AttackRoutine();
};

class IceWizardMonsterAction : public BossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "ChainIceGeomgiAttack";
    static constexpr const char* kChainEvent = "SetChainAttackBox";
    static constexpr BossDecisionValues kDecision{2.0f, 7, 3, 11, 7, 2.0f};
    static constexpr float kApproachForce = 590.0f;
    static constexpr float kLunge = 700.0f;
    static constexpr double kFieldDamage = 0.7;
    static constexpr double kStrongDamage = 1.7;
    static constexpr float kStrongScale = 1.25f;
    static constexpr float kStrongStart = 1.2f;
    static constexpr float kStrongSpeed = 1.6f;

    // Its animator: "SkillAni" calls SetChainAttackBox at 1.2, 1.7 and 2.2 s.
    static std::shared_ptr<const rt::AnimatorController> IceWizardAnimatorController();

    void awake() override;
    void onDestroy() override;
    // Every active wave and the snow field switched off.
    void DisableSkill() override;
    BossDecision DecideOnce();
    // A plain wave (the "Attack" animation).
    void SetAttackBox() override;
    // A strong wave (the "Skill" animation).
    void SetChainAttackBox();

    rt::Ref<rt::GameObject> skillOnEffect;
    rt::Ref<rt::GameObject> snowField;
    int iceGeomgiNum = 6;
    SpecialProjectilePool iceGeomgiObjs;
    rt::Vec2 iceGeomgiScale{1.0f, 1.0f};
    rt::Ref<OtherWorldBossMonsterInfo> otherWorldBossMonsterInfo;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine MoveToPlayer() override;
    rt::Routine AttackToPlayer() override;
    void PushPlusOffOption() override;
    rt::Routine ChainIceGeomgiAttack();

private:
    // The aim without its random replacement: zero on the target, and no turn then.
    rt::Vec2 Facing();
    void ReleaseWave(float scale, float out, double damageFactor, float speed);
};

}  // namespace game
