// The behaviour of a secret door's sword statue (SecretStatueInfo is its model). Dormant it does
// nothing; woken (WakeUp) it shows its fighting body, turns to the player, plays "AwakeAni" and
// holds super armour for 1.2 ts while the model ignores hits, then fights like a boss:
//   decision   every 0.5 ts: the skill when delayCnt > 7 (3 berserk) and a roll 0..9 < 4, or
//              delayCnt > 12 (8 berserk) and a roll <= 7, within 2 x attackDist[1]; a strike
//              within 2 x attackDist[0]; else the approach (within scanDist), stopped beyond it.
//   approach   force 460 every 0.04 ts towards a point beside the target.
//   strike     "Attack", super armour for 0.9 + 0.8 ts, 0.4 ts more; the animation's
//              SetAttackBox pushes five times 0.02 ts apart (900), armed at the fourth (push
//              3500), disarmed 0.15 ts after the last.
//   skill      "SkillToPlayer": aura, "Skill", super armour; at 1.45 ts the blade wave
//              (EnemyStatueGeomgi, 1.5 x power) and five pushes of 600; 1.25 ts later delayCnt 0
//              and super armour off; 0.8 ts later the skill ends. A knock-back in that last
//              0.8 ts cancels it and restores the weapon.
// ts is berserkTimeScale: 1, or 0.714 for a berserk statue (whose animator runs at 1.4).
#pragma once

#include <memory>

#include "bosses/boss_monster_action.h"

namespace rt {
class AudioSource;
class Material;
class ParticleSystem2D;
class SpriteRenderer;
class Transform;
}  // namespace rt

namespace game {

class SecretStatueAction : public BossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "SkillToPlayer";
    static constexpr const char* kAuraRoutine = "WeaponPurpleAuraEffect";
    static constexpr const char* kWakeRoutine = "WakeUpRoutine";
    static constexpr const char* kGeomgiPath = "Prefabs/EnemyStatueGeomgi";
    static constexpr const char* kPurpleAuraMatPath = "Materials/StatuePurpleAura_Mat";
    static constexpr float kWakeSeconds = 1.2f;
    static constexpr float kBerserkTimeScale = 0.714f;
    static constexpr float kBerserkAnimatorSpeed = 1.4f;
    static constexpr float kDecisionWait = 0.5f;
    static constexpr float kApproachForce = 460.0f;
    static constexpr float kStrikeImpulse = 900.0f;
    static constexpr float kStrikePush = 3500.0f;
    static constexpr float kSkillImpulse = 600.0f;
    static constexpr double kBladeDamage = 1.5;
    // The skill's waits (times ts): to the throw, to super armour off, to its end.
    static constexpr float kSkillThrow = 1.45f;
    static constexpr float kSkillArmour = 1.25f;
    static constexpr float kSkillTail = 0.8f;

    void awake() override;
    void onDestroy() override;
    void DisableSkill() override;

    // Every flag cleared, ts 1, animator speed 1, the fighting body hidden and the stone shown.
    void ResetStatueState();
    void SetBerserk(bool berserk);
    void WakeUp();
    void SetAttackBox() override;
    void RestoreWeaponMaterial();
    // One decision step (the loop calls it every 0.5 ts).
    BossDecision DecideOnce();
    float TimeScale() const { return berserkTimeScale; }

    bool isAwake = false;
    bool isBerserk = false;
    float berserkTimeScale = 1.0f;
    rt::Vec2 attackVec;
    rt::ParticleSystem2D* attackPS = nullptr;
    rt::AudioSource* attackSound = nullptr;
    rt::Ref<rt::GameObject> enemyStatueGeomgi;
    rt::Ref<rt::GameObject> skillOnEffect;
    rt::Transform* hitBoxTf = nullptr;
    rt::SpriteRenderer* weaponSpr = nullptr;
    std::shared_ptr<rt::Material> purpleAuraMat;
    std::shared_ptr<rt::Material> weaponOrigMat;
    std::shared_ptr<rt::Material> berserkMat;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine MoveToPlayer() override;
    rt::Routine AttackToPlayer() override;
    void PushPlusOffOption() override;

private:
    rt::Routine WakeUpRoutine();
    rt::Routine SkillToPlayer();
    rt::Routine WeaponPurpleAuraEffect();
    rt::Routine AttackBoxRoutine();
    void ShowBody(bool fighting);
};

}  // namespace game
