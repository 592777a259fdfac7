// The behaviour every special monster shares, over the super-armour monster behaviour: a decision
// tick twice a second with a skill gate, an approach, a long-delay dash as its melee attack, a
// knock-back that can cut the tail of a skill, the death pose, and the frame of the signature
// skills (opening, aim step, wind-up shake, closing, cancel hook). Each special monster class
// gives its decision values and its skill routine through Skill().
//
// Decision tick (one frame, then a step every 0.5 s): nothing while dead, dashing, knocked back
// or casting. d is measured from the monster's own position to its target (an ally that struck
// it, else the player's pivot). Far (d >= far x mulMoveSpeed): walk while the target is within
// scanDist, stand beyond it. Near: the skill gate (delayCnt >= 7 and a roll 0..9 <= 3, or
// delayCnt >= gate and a second roll <= 7; each roll drawn only when needed) starts the skill;
// else the dash when d < 3.5 x mulMoveSpeed and a roll 0..9 < 8; else the approach.
//
// Skill frame waits are multiplied by aniSpeedFixValue unless a skill says otherwise. The cancel
// hook ends a skill only outside super armour, so a knock-back can cut a skill only during the
// closing's last wait.
#pragma once

#include "monsters/super_armor_monster_action.h"
#include "platform/core/object.h"
#include "platform/data/big_int.h"

namespace rt {
class GameObject;
}

namespace game {

class MiddleBossMonsterAction;
class SpecialProjectilePool;

// What a special monster gives the decision tick.
struct SpecialSkill {
    float farFactor = 5.0f;      // R: far from R x mulMoveSpeed
    int secondGate = 12;         // G: counted seconds before a failed first roll gets a second
    const char* routine = nullptr;  // the skill routine's name (none: the gate never opens)
    rt::Routine (*make)(MiddleBossMonsterAction&) = nullptr;
    // The gate: delayCnt >= firstGate and a roll 0..9 <= firstRollMax, or delayCnt >= secondGate
    // and a second roll <= secondRollMax.
    int firstGate = 7;
    int secondRollMax = 7;
    // The dash choice after a failed gate: within 3.5 x mulMoveSpeed only (else anywhere in the
    // near band), and with the 8-in-10 roll (else always).
    bool dashNeedsDistance = true;
    bool dashRollOnGateFail = true;
};

// What one decision step did.
enum class SpecialDecision { None, StartApproach, StopApproach, Skill, Dash };

class MiddleBossMonsterAction : public SuperArmorMonsterAction {
public:
    static constexpr const char* kSkillOnEffectName = "SkillOnEffect";
    static constexpr int kFirstGate = 7;
    static constexpr int kFirstRollMax = 3;
    static constexpr int kSecondRollMax = 7;
    static constexpr float kDashFactor = 3.5f;
    static constexpr int kDashRollBelow = 8;
    // The stronger variants' types the skills compare with (the plain one reads as 101).
    static constexpr int kPlainVariant = 101;

    // The super-armour creation step and the skill aura "SkillOnEffect".
    void awake() override;
    // Every routine stops and every flag clears (the delay count back to 0, super armour and its
    // overlay off); while the player lies dead the skill's objects are hidden too.
    void onDisable() override;
    // Only once dead: as the super-armour death, and the skill flag cleared.
    void SetAniDeath() override;

    // The decision values and skill of this monster (the base has no skill).
    virtual SpecialSkill Skill() const { return {}; }
    // One step of the decision tick.
    SpecialDecision DecideOnce();
    // No decision is taken while this holds (beside dead, dashing, pushed and casting).
    virtual bool DecisionBlocked() const { return false; }
    // Whether a passed gate may start the skill; when not, the tick goes on with the dash choice
    // (roll and distance as after a failed gate in the base).
    virtual bool SkillAvailable() const { return true; }

    // The signature skill runs; no decision is taken while it is set.
    bool skillOn = false;
    // plain (101), 102 or 103: the stronger variants of a skill (set on the template).
    int variantType = kPlainVariant;
    rt::Ref<rt::GameObject> skillOnEffect;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine MoveToPlayer() override;
    rt::Routine AttackToPlayer() override;
    rt::Routine PushRoutine() override;
    // Woken through SpecialMonsterPatternOn, then the loop switched on.
    void WakeAfterKnockBack() override;
    // The skill cancel hook for Skill().routine.
    void PushPlusOffOption() override;

    // Skill opening without its wait: the aura restarted, skillOn, the state (else "SkillAni"),
    // super armour on.
    void OpenSkill(const char* state = "SkillAni");
    // The aura restarted (deactivated when active, then activated).
    void RestartAura();
    // An effect object restarted the same way; none is skipped.
    static void Restart(rt::GameObject* effect);
    // The monster moved to `to`, its body there and at rest.
    void TeleportTo(rt::Vec2 to);
    // The aim at the target (or the player's pivot when atPlayer), normalised; turns the monster.
    // Standing on the target: a random direction and no turn.
    rt::Vec2 AimStep(bool atPlayer = false);
    // Twenty forces of alternating sign along the aim, 0.02 s (scaled) apart; then standing.
    rt::Routine WindUpShake(rt::Vec2 aim);
    // The skill closing: super armour off, delayCnt 0, the last wait (scaled), skillOn cleared.
    rt::Routine CloseSkill(float lastWait = 0.6f);
    // Arms a thrown ball with its damage and direction.
    using ArmBall = void (*)(rt::GameObject& ball, const rt::BigInt& damage, rt::Vec2 aim);
    // The thrown-ball skill: the opening, aim and wind-up; the pool's next ball placed 1.5 ahead of
    // the hit box and armed with the power times powerFactor; 0.7 s, four lunges along the aim
    // (0.03, 0.03, 0.03, 0.1 s scaled) and the closing.
    rt::Routine PooledThrowAttack(SpecialProjectilePool& pool, double powerFactor, ArmBall arm);
    // The common cancel steps; true when a skill was cut (subclasses then drop their own parts).
    bool CancelSkill(const char* routine);
    void SetSuperArmour(bool on);
    // The stated seconds times aniSpeedFixValue.
    rt::WaitForSeconds Scaled(float seconds) const { return rt::WaitForSeconds(seconds * aniSpeedFixValue); }
    // The monster's attack power times f, truncated.
    rt::BigInt PowerTimes(double f) const;
    // The point shots start from: the child "HitBox", else the own transform.
    rt::Transform* hitBoxTf = nullptr;
};

}  // namespace game
