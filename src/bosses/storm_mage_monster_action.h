// The storm mage: walks (force 630) and swings (wind-up 1.6 s, recovery 0.5 s) like the other
// tower bosses, but hurts only through lightning bolts (EnemyLightning, one pool of lightningNum
// made with it, the first inactive bolt taken; none free: that strike is skipped and the timing
// stays). A bolt shows harmless for 0.5 s, strikes for 0.15 s and fades for 0.8 s.
//   Swing bolts (the "Attack" animation's SetAttackBox): the anchor "AttackPos" turned along the
//     swing, nine bolts at its children "0" to "8" in three waves (0-1, 2-4, 5-8; 0.1 s, 0.1 s,
//     0.2 s apart) with the attack power and a push of 3200 along the swing; two steps (x 600);
//     thunder three times with camera shakes. The bolts of one swing share the boss's hit list:
//     a second touch only pushes (damage 0).
//   Lightning storm (LightningStorm): aura, "Skill", super armour, a turn; 1.5 s; the range
//     marker "LightningSkillRange"; 0.8 s; from the storm centre C (the boss + (0, 1.1)) 22
//     strikes 0.04 s apart with 1.6 x the power, 1.25 x larger: A1, nine random, A2, ten random,
//     A3 (the random ones at C + (6.6 u.x, 6.6 u.y + 1), u in the unit disc; the aimed ones at
//     the player's pivot with a jitter, drawn back to 6 (A1) or 6.5 units from C when farther
//     than 6.5), pushing away from C (x 2700, the last x 3200); rolling thunder; 1.5 s;
//     delayCnt 0, super armour off; 0.5 s (only this last wait can be cut).
// Its decision tick waits out the other-world shield (shield_boss_parts.h).
#pragma once

#include "bosses/boss_monster_action.h"
#include "bosses/shield_boss_parts.h"
#include "bosses/special/special_projectile_pool.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace rt {
class Collider2D;
class Transform;
}  // namespace rt

namespace game {

class SoundEffectManager;
class StormMageMonsterAction;

class EnemyLightning : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/EnemyLightning";
    static constexpr const char* kAttackRoutine = "AttackRoutine";
    static constexpr float kHarmless = 0.5f;
    static constexpr float kStrike = 0.15f;
    static constexpr float kFade = 0.8f;

    void awake() override;
    void SeStormMageMonsterAction(StormMageMonsterAction* script);
    // dir: the push, already scaled. The caller places, scales and activates the bolt first.
    void SetAttack(const rt::BigInt& dam, rt::Vec2 dir);
    void onTriggerEnter2D(rt::Collider2D& col) override;
    bool Striking() const;

    rt::Collider2D* myCol = nullptr;
    rt::BigInt damage;
    rt::Ref<StormMageMonsterAction> stormMageMonsterAction;
    rt::Vec2 attackDir;

private:
    rt::Routine AttackRoutine();
};

class StormMageMonsterAction : public BossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "LightningStorm";
    static constexpr BossDecisionValues kDecision{2.0f, 7, 3, 11, 7, 2.0f};
    static constexpr float kApproachForce = 630.0f;
    static constexpr float kWindUp = 1.6f;
    static constexpr float kRecovery = 0.5f;
    static constexpr int kSwingBolts = 9;
    static constexpr float kSwingPush = 3200.0f;
    static constexpr float kStepForce = 600.0f;
    static constexpr double kStormDamage = 1.6;
    static constexpr float kStormScale = 1.25f;
    static constexpr float kStormPush = 2700.0f;
    static constexpr float kLastPush = 3200.0f;
    static constexpr float kCentreRise = 1.1f;
    static constexpr float kRandomRadius = 6.6f;
    static constexpr float kRandomRise = 1.0f;
    static constexpr float kAimReach = 6.5f;
    static constexpr float kFirstAimReach = 6.0f;

    // Where an aimed strike lands for a player at p: within 6.5 of the centre at p (plus the
    // jitter), else `reach` out along the line towards p.
    static rt::Vec2 AimedStrikePoint(rt::Vec2 centre, rt::Vec2 player, rt::Vec2 jitter, float reach);

    void awake() override;
    void onDestroy() override;
    // The running storm stopped (skillOn off) and every active bolt switched off.
    void DisableSkill() override;
    BossDecision DecideOnce();
    void SetAttackBox() override;

    rt::Ref<rt::GameObject> skillOnEffect;
    rt::Ref<rt::GameObject> lightningSkillRange;
    rt::Transform* attackPosTf = nullptr;
    int lightningNum = 31;
    SpecialProjectilePool lightningObjs;
    rt::Vec2 baseLightningScale{1.0f, 1.0f};
    ColliderHitList attackedColList;
    rt::Ref<OtherWorldBossMonsterInfo> otherWorldBossMonsterInfo;
    rt::Vec2 attackVec;
    // Bolts struck so far (tests and logs).
    int strikeCount = 0;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine MoveToPlayer() override;
    rt::Routine AttackToPlayer() override;
    void PushPlusOffOption() override;
    rt::Routine LightningStorm();
    rt::Routine AttackBoxRoutine();

private:
    // One bolt of the pool at a point; false when none is free.
    bool Strike(rt::Vec2 at, rt::Vec2 scale, const rt::BigInt& dam, rt::Vec2 push);
    bool StormStrike(rt::Vec2 centre, rt::Vec2 at, float push);
    rt::Vec2 AimedPoint(rt::Vec2 centre, float jitter, float reach);
    void Thunder(float volume);
};

}  // namespace game
