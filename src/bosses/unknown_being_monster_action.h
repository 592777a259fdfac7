// The unknown being: walks (force 740) and swings (wind-up 1.85 s, recovery 0.35 s; five
// impulses of 920, armed at the fourth with a push of 4300) like the other tower bosses; its
// skill sets off a purple shock and summons a purple shooter:
//   PurpleShakeAttack  aura, "Skill", super armour, a turn towards the player; 2.85 s; the first
//     inactive shock (EnemyPurpleShake, a pool of purpleShakeNum) at the boss with 1.35 x the
//     attack power (none free: none); 0.4 s; the first inactive shooter of its pool
//     (purpleShooterNum "Prefabs/Monster/EnemyPurpleShooter", registered as summoned monsters
//     when the boss is made) at the boss with 3 % of its maximum health and 1.1 x its attack
//     power, in its room (none free: none); 1.1 s; delayCnt 0, super armour off; 0.7 s (only
//     this last wait can be cut); skillOn off.
// A shock shows harmless for 0.6 s (its sound at 0.4 s), then its collider is live until 1.3 s,
// switched off and on again every 0.1 s: its first touch hurts, every re-arming pushes
// everything inside away from its centre (x 4500); it is gone 3.1 s after it was set off.
// Its decision tick waits out the other-world shield (shield_boss_parts.h).
#pragma once

#include "bosses/boss_monster_action.h"
#include "bosses/shield_boss_parts.h"
#include "bosses/special/special_projectile_pool.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace rt {
class AudioSource;
class Collider2D;
class ParticleSystem2D;
class Transform;
}  // namespace rt

namespace game {

class MonsterManager;

class EnemyPurpleShake : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/EnemyPurpleShake";
    static constexpr const char* kAttackRoutine = "AttackRoutine";
    static constexpr float kPush = 4500.0f;
    static constexpr int kRearms = 6;

    void awake() override;
    void SetAttack(const rt::BigInt& dam);
    void onTriggerEnter2D(rt::Collider2D& col) override;
    bool Live() const;

    rt::Collider2D* myCol = nullptr;
    rt::BigInt damage;
    bool isStrong = false;
    ColliderHitList attackedColList;
    rt::AudioSource* sound = nullptr;

private:
    rt::Routine AttackRoutine();
};

class UnknownBeingMonsterAction : public BossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "PurpleShakeAttack";
    static constexpr BossDecisionValues kDecision{2.0f, 7, 3, 11, 7, 2.0f};
    static constexpr float kApproachForce = 740.0f;
    static constexpr float kWindUp = 1.85f;
    static constexpr float kRecovery = 0.35f;
    static constexpr float kImpulse = 920.0f;
    static constexpr float kPush = 4300.0f;
    static constexpr double kShockDamage = 1.35;
    static constexpr double kShooterHealth = 0.03;
    static constexpr double kShooterPower = 1.1;

    void awake() override;
    void onDestroy() override;
    // The running skill stopped (skillOn off) and every active shock off; shooters stay.
    void DisableSkill() override;
    BossDecision DecideOnce();
    void SetAttackBox() override;

    rt::Ref<rt::GameObject> skillOnEffect;
    rt::ParticleSystem2D* attackPS = nullptr;
    rt::AudioSource* attackSound = nullptr;
    int purpleShakeNum = 2;
    SpecialProjectilePool purpleShakeObjs;
    int purpleShooterNum = 20;
    std::vector<rt::Ref<rt::GameObject>> purpleShooterObjs;
    rt::Transform* skillPos = nullptr;
    rt::Ref<OtherWorldBossMonsterInfo> otherWorldBossMonsterInfo;
    rt::Ref<MonsterManager> monsterManager;
    rt::Vec2 attackVec;
    // Shooters summoned so far (tests and logs).
    int summonCount = 0;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine MoveToPlayer() override;
    rt::Routine AttackToPlayer() override;
    void PushPlusOffOption() override;
    rt::Routine PurpleShakeAttack();
    rt::Routine AttackBoxRoutine();

private:
    void SetOffShock();
    void Summon();
};

}  // namespace game
