// The stone devil's illusion soldiers ("Prefabs/EnemyIllusionSwordMan", "...SpearMan",
// "...Wizard"): pooled by the boss, placed at a statue and armed with SetAttack(damage, statue).
// A soldier takes the statue's facing, plays "Attack" and is switched off 3 s later. The attack
// animation's events turn it to the player (SetAttackRotation) and start the lunge (SetAttackBox):
// a fixed number of forces 0.02 s apart along the aim, the contact trigger on from the second
// step; each collider is hit once a lunge (the player pushed, forced, unfrozen; an ally pushed).
//
//   class                    steps  force of step i   after the last  contact      push
//   EnemyIllusionSpearMan     15    3600 - 200 i      off at once     damage       2800
//   EnemyIllusionBowMan       12    2800 - 180 i      0.1 s, then off damage       3300
//   EnemyIllusionWizard        5     750 -  75 i      off at once     damage x 0.7 2000
//
// The sword soldier's template carries EnemyIllusionBowMan. The wizard also launches its own blue
// fireball (made with it, destroyed with it) from "AttackPos" at the second step.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/static_resets.h"
#include "platform/data/big_int.h"

namespace rt {
class Animator;
class AudioSource;
class Collider2D;
class GameObject;
class ParticleSystem2D;
class Rigidbody2D;
class Transform;
}  // namespace rt

namespace game {

class PlayerInfo;

// The values a soldier class gives the shared lunge.
struct IllusionLunge {
    int steps;
    float firstForce;
    float forceDrop;     // the force of step i is firstForce - forceDrop x i
    float endWait;       // seconds between the last step and the trigger going off
    double damageFactor;  // of the armed damage, for a contact hit
    float push;
    bool turnsAttackBox;  // the attack box turned to the weapon angle + 90 degrees
};

class EnemyIllusionSoldier : public rt::Component {
public:
    static constexpr const char* kAttackRoutine = "AttackRoutine";
    static constexpr const char* kAttackBoxRoutine = "AttackBoxRoutine";
    static constexpr const char* kRotationEvent = "SetAttackRotation";
    static constexpr const char* kAttackBoxEvent = "SetAttackBox";
    static constexpr const char* kWeaponName = "Weapon";
    static constexpr const char* kAttackBoxName = "AttackBox";
    static constexpr const char* kAttackPosName = "AttackPos";
    static constexpr float kLifeSeconds = 3.0f;
    static constexpr float kStepSeconds = 0.02f;

    void awake() override;
    // Facing from the statue, the damage kept, the hit list emptied, the weapon straightened;
    // a soldier class then starts its life (AttackRoutine).
    virtual void SetAttack(const rt::BigInt& dam, const rt::Transform& originTf);

    rt::BigInt damage;
    std::vector<std::uint64_t> attackedColList;
    rt::Collider2D* attackCol = nullptr;
    rt::ParticleSystem2D* attackPS = nullptr;
    rt::AudioSource* attackSound = nullptr;
    rt::Transform* weaponTf = nullptr;
    rt::Animator* ani = nullptr;
    rt::Rigidbody2D* rig = nullptr;
    rt::Transform* thisTf = nullptr;

    static inline rt::Ref<rt::GameObject> pTf;
    static inline rt::Ref<PlayerInfo> pInfo;

protected:
    void FindPlayer();
    virtual rt::Routine AttackRoutine();

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("EnemyIllusionSoldier", rt::StaticSpan::Scene, pTf, pInfo);
};

// What the three soldier classes share: the aim, the lunge and the contact hit, with the
// values of the class.
class EnemyIllusionLunger : public EnemyIllusionSoldier {
public:
    explicit EnemyIllusionLunger(const IllusionLunge& v) : lunge_(v) {}

    void awake() override;
    void SetAttack(const rt::BigInt& dam, const rt::Transform& originTf) override;
    // The unit direction to the player (zero when closer than 1e-5), the facing and the weapon's
    // angle; the attack box and the launch point follow when the class has them.
    virtual void SetAttackRotation();
    void SetAttackBox();
    void onTriggerEnter2D(rt::Collider2D& col) override;
    const IllusionLunge& Lunge() const { return lunge_; }
    // The weapon's angle the last aim gave (degrees).
    float WeaponAngle() const { return weaponAngle_; }

    rt::Vec2 attackVec;
    rt::Transform* attackBoxTf = nullptr;

protected:
    rt::Routine AttackRoutine() override;
    rt::Routine AttackBoxRoutine();
    // Called at the lunge's second step, after the trigger is on.
    virtual void OnSecondStep() {}

private:
    IllusionLunge lunge_;
    float weaponAngle_ = 0.0f;
};

class EnemyIllusionSpearMan : public EnemyIllusionLunger {
public:
    static constexpr const char* kTemplatePath = "Prefabs/EnemyIllusionSpearMan";
    static constexpr IllusionLunge kLunge{15, 3600.0f, 200.0f, 0.0f, 1.0, 2800.0f, false};
    EnemyIllusionSpearMan() : EnemyIllusionLunger(kLunge) {}
};

class EnemyIllusionBowMan : public EnemyIllusionLunger {
public:
    static constexpr const char* kTemplatePath = "Prefabs/EnemyIllusionSwordMan";
    static constexpr IllusionLunge kLunge{12, 2800.0f, 180.0f, 0.1f, 1.0, 3300.0f, true};
    EnemyIllusionBowMan() : EnemyIllusionLunger(kLunge) {}
};

class EnemyIllusionWizard : public EnemyIllusionLunger {
public:
    static constexpr const char* kTemplatePath = "Prefabs/EnemyIllusionWizard";
    static constexpr IllusionLunge kLunge{5, 750.0f, 75.0f, 0.0f, 0.7, 2000.0f, true};
    EnemyIllusionWizard() : EnemyIllusionLunger(kLunge) {}

    void awake() override;
    void onDestroy() override;
    void SetAttackRotation() override;

    rt::Transform* attackPosTf = nullptr;
    rt::Vec2 attackPos;
    rt::Ref<rt::GameObject> fireBallObj;

protected:
    void OnSecondStep() override;
};

}  // namespace game
