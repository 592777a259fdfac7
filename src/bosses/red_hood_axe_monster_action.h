// The red hood axe: walks (force 610), swings (wind-up 1.9 s, recovery 0.6 s; five impulses of
// 1000, armed at the fourth with a push of 4200) and its skill fires five homing red orbs:
//   FiveRedExplosionAttack  aura, "Skill", super armour, a turn; 1.6 + 0.55 s; five times: a
//     turn towards the player, 0.5 s (0.4 s after the first), the next emitter
//     ("SkillSubEffect0" / "1", alternating across skills) plays and the first inactive orb of
//     the first ten is fired from it with 1.99 x the attack power (all ten in flight: none),
//     0.65 s (0.6 s after the fifth); delayCnt 0, super armour off; 0.9 s (only this last wait
//     can be cut); skillOn off.
// Orbs (EnemyRedFallower) and their explosions (EnemyRedExplosion, explosion i belongs to orb i)
// are two pools of skillNum (at least ten) made with the boss. An orb steers towards the player
// every 0.05 s: fired by the boss at weight 0.6 for at most 50 steps; launched with a direction
// (the demon realm's orbs) from 0.04 rising to 0.40 at step 55, for at most 60 steps. It bursts
// once: on the player's hit box, a wall ("World") or at its last step. The explosion hurts each
// collider once within its 0.2 s window, pushing along the orb's flight (x 4500).
// Its decision tick waits out the other-world shield (shield_boss_parts.h).
#pragma once

#include <array>
#include <memory>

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
}  // namespace rt

namespace game {

class DemonBossDamageFloor;

class EnemyRedFallower : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/EnemyRedFallower";
    static constexpr const char* kMoveRoutine = "MoveRoutine";
    static constexpr const char* kEndRoutine = "AttackEndRoutine";
    static constexpr const char* kWorldTag = "World";

    // The steering of step `step`: the homing weight, the step limit and the force.
    static float HomingWeight(bool launched, int step);
    static int StepLimit(bool launched);
    static float StepForce(bool launched, int step);

    void awake() override;
    void SetRedExplosionObj(rt::GameObject* obj);
    // Fired by the boss: no launch direction, no damage floor.
    void SetAttack(const rt::BigInt& dam);
    // Launched (the demon realm): a direction (normalised here) and a damage floor.
    void SetAttack(const rt::BigInt& dam, rt::Vec2 launchDir, std::shared_ptr<DemonBossDamageFloor> minimumDamage);
    void onTriggerEnter2D(rt::Collider2D& col) override;

    rt::Rigidbody2D* rig = nullptr;
    rt::Collider2D* myCol = nullptr;
    rt::Collider2D* wallChkCol = nullptr;
    rt::BigInt damage;
    std::shared_ptr<DemonBossDamageFloor> demonDamageFloor;
    rt::Ref<rt::GameObject> redExplosionObj;
    rt::Vec2 attackDir;
    bool hasLaunch = false;
    rt::Vec2 launchDir;
    bool attackComplete = false;
    // The steps flown in the current flight (tests).
    int steps = 0;

private:
    void SetupAndRun();
    void End();
    rt::Routine MoveRoutine();
    rt::Routine AttackEndRoutine();
};

class EnemyRedExplosion : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/EnemyRedExplosion";
    static constexpr const char* kAttackRoutine = "AttackRoutine";
    static constexpr float kPush = 4500.0f;

    void awake() override;
    void SetAttack(const rt::BigInt& dam, rt::Vec2 dir, std::shared_ptr<DemonBossDamageFloor> minimumDamage);
    void onTriggerEnter2D(rt::Collider2D& col) override;
    bool Bursting() const;

    rt::Collider2D* myCol = nullptr;
    rt::BigInt damage;
    std::shared_ptr<DemonBossDamageFloor> demonDamageFloor;
    bool isStrong = false;
    ColliderHitList attackedColList;
    rt::Vec2 attackDir;

private:
    rt::Routine AttackRoutine();
};

class RedHoodAxeMonsterAction : public BossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "FiveRedExplosionAttack";
    static constexpr BossDecisionValues kDecision{2.0f, 7, 3, 10, 7, 2.0f};
    static constexpr float kApproachForce = 610.0f;
    static constexpr float kWindUp = 1.9f;
    static constexpr float kRecovery = 0.6f;
    static constexpr float kImpulse = 1000.0f;
    static constexpr float kPush = 4200.0f;
    static constexpr int kOrbs = 10;
    static constexpr double kOrbDamage = 1.99;

    void awake() override;
    void onDestroy() override;
    // The running skill stopped (skillOn off), every active orb and explosion off, the emitters
    // stopped.
    void DisableSkill() override;
    BossDecision DecideOnce();
    void SetAttackBox() override;
    // One orb from the next emitter (none when the first ten are all in flight).
    void FireOrb();

    rt::Ref<rt::GameObject> skillOnEffect;
    rt::ParticleSystem2D* attackPS = nullptr;
    rt::AudioSource* attackSound = nullptr;
    std::array<rt::ParticleSystem2D*, 2> skillOnSubEffect{};
    std::array<rt::GameObject*, 2> skillOnSubEffectObjs{};
    int skillOnSUbEffectCount = 0;
    int skillNum = kOrbs;
    SpecialProjectilePool redFallowerObjs;
    SpecialProjectilePool redExplosionObjs;
    rt::Ref<OtherWorldBossMonsterInfo> otherWorldBossMonsterInfo;
    rt::Vec2 attackVec;
    // Orbs fired so far (tests and logs).
    int orbsFired = 0;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine MoveToPlayer() override;
    rt::Routine AttackToPlayer() override;
    void PushPlusOffOption() override;
    rt::Routine FiveRedExplosionAttack();
    rt::Routine AttackBoxRoutine();
};

}  // namespace game
