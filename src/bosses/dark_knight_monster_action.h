// The dark knight: walks (force 610) and swings (wind-up 1.65 s, recovery 0.45 s; five impulses
// of 900, the box armed at the fourth with a push of 4200) like the other tower bosses, and its
// skill conjures six fire swords (EnemyFireSword, a pool of fireSwordNum made with it, at least
// six) in a fan above its hit box that aim at the player and are hurled in pairs, outermost
// first:
//   FireSwordAttack  aura, "Skill", super armour, a turn towards the player; 7 s in which the
//                    "Skill" animation calls SetFireSworbs once and AttackFireSwords three
//                    times; delayCnt 0, super armour off; aniSpeedFixValue s (only this last
//                    wait can be cut by a knock-back); skillOn off.
//   SetFireSworbs    sword i at the hit box + (0, 3) + the fan's offset, 0.05 s apart, each
//                    followed by a camera shake (preset 0). The routine is not the skill's: a
//                    cancelled skill leaves the swords aiming until launched or DisableSkill.
//   AttackFireSwords the next pair (5 and 4, then 3 and 2, then 1 and 0; none from the fourth
//                    call on) with 2 x the attack power; a shake (preset 1) and SwordCnt + 1.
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
class Collider2D;
class ParticleSystem2D;
class Rigidbody2D;
class Transform;
}  // namespace rt

namespace game {

class EnemyFireSword : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/EnemyFireSword";
    static constexpr const char* kTargetingRoutine = "TargetingRoutine";
    static constexpr const char* kAttackRoutine = "AttackRoutine";
    static constexpr float kPush = 3000.0f;
    static constexpr float kDashForce = 200.0f;
    static constexpr int kDashSteps = 20;

    void awake() override;
    // Collider off, aiming at the player every frame (the caller placed and activated it).
    void SetTargeting();
    // The launch: aiming stops, the damage kept, the hit list emptied, the flight started.
    void SetAttack(const rt::BigInt& dam);
    void onTriggerEnter2D(rt::Collider2D& col) override;
    // Draw-back 0.2 s, 0.3 s still, the dash of 1 s with the collider on, 1.5 s of fading.
    bool Dashing() const;

    rt::Collider2D* myCol = nullptr;
    rt::Rigidbody2D* rig = nullptr;
    rt::BigInt damage;
    rt::ParticleSystem2D* thisPS = nullptr;
    rt::ParticleSystem2D* moveOnPS = nullptr;
    rt::AudioSource* sound = nullptr;
    rt::Ref<rt::GameObject> targetLazerObj;
    ColliderHitList attackedColList;
    rt::Vec2 attackDir;

private:
    void Aim();
    rt::Routine TargetingRoutine();
    rt::Routine AttackRoutine();
};

class DarkKnightMonsterAction : public BossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "FireSwordAttack";
    static constexpr const char* kConjureEvent = "SetFireSworbs";
    static constexpr const char* kLaunchEvent = "AttackFireSwords";
    static constexpr BossDecisionValues kDecision{2.0f, 7, 3, 11, 7, 2.0f};
    static constexpr float kApproachForce = 610.0f;
    static constexpr float kWindUp = 1.65f;
    static constexpr float kRecovery = 0.45f;
    static constexpr float kImpulse = 900.0f;
    static constexpr float kPush = 4200.0f;
    static constexpr float kSkillWait = 7.0f;
    static constexpr int kSwords = 6;
    static constexpr double kSwordDamage = 2.0;
    static constexpr std::array<rt::Vec2, kSwords> kSwordOffsets{
        rt::Vec2{-1.2f, 0.0f}, rt::Vec2{1.2f, 0.0f}, rt::Vec2{-2.8f, -1.2f},
        rt::Vec2{2.8f, -1.2f}, rt::Vec2{-4.4f, -2.4f}, rt::Vec2{4.4f, -2.4f}};

    // Its animator: "SkillAni" of 3.5 s calls SetFireSworbs at 0.4 s and AttackFireSwords at 1.9,
    // 2.6 and 3.3 s (all within the 7 s wait down to half the animation speed).
    static std::shared_ptr<const rt::AnimatorController> DarkKnightAnimatorController();

    void awake() override;
    void onDestroy() override;
    // The running skill stopped (skillOn off) and every active sword switched off.
    void DisableSkill() override;
    BossDecision DecideOnce();
    void SetAttackBox() override;
    void SetFireSworbs();
    void AttackFireSwords();

    rt::Ref<rt::GameObject> skillOnEffect;
    rt::ParticleSystem2D* attackPS = nullptr;
    rt::AudioSource* attackSound = nullptr;
    int fireSwordNum = kSwords;
    SpecialProjectilePool fireSwordObjs;
    std::vector<rt::Ref<EnemyFireSword>> fireSwords;
    rt::Transform* hitBoxTf = nullptr;
    rt::Ref<OtherWorldBossMonsterInfo> otherWorldBossMonsterInfo;
    rt::Vec2 attackVec;
    int SwordCnt = 0;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine MoveToPlayer() override;
    rt::Routine AttackToPlayer() override;
    void PushPlusOffOption() override;
    rt::Routine FireSwordAttack();
    rt::Routine AttackBoxRoutine();
    rt::Routine SetFIreSwordsRoutine();
};

}  // namespace game
