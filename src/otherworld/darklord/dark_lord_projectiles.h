// The dark lord's four pooled projectiles, one family sharing its contact rules:
//   DarkLordBulletScript "Prefabs/DarkLordBullet" (the dark ball): drifts harmless, hangs, then
//     launches at 21-25.2 units/s for 3.6 s; push 1200, ends on a hit or a wall.
//   DarkLordWhirlBall "Prefabs/DarkLordWhirlBall": follows its target transform (the boss's
//     "HitBox") every fixed step for 2 x targetCnt steps; push 1500 away from the ball, forced and
//     strong; a body already hit is pushed again at every re-arm with no damage (the player with
//     0, an ally with -1) and hurt again every 12 counts, when the hit list empties.
//   DarkLordSpear "Prefabs/DarkLordSpear": draws back 0.4 s, then flies 1.6 s at 50 units/s
//     through players and allies (push 3000, forced and strong) and stops at a wall.
//   DarkLordArrow "Prefabs/DarkLordArrow": falls at 96 units/s for 1.2 s, stops at the first
//     player or ally (push 2000, forced), ignores walls and every contact while not flying.
// Each collider is hurt once per arming (the hit list is emptied when armed). Hits go out through
// DarkLordHits: the player's and the ally's damage entries unless a test sets `hitsOverride`.
// Damage passes no freeze (-1) and no damage floor; allies get no skill, no freeze, no attacker.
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
class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace rt

namespace game {

class MonsterInfo;
class PlayerInfo;

// Where the dark lord's hazards send their hits.
class DarkLordHits {
public:
    virtual ~DarkLordHits() = default;
    virtual void HurtPlayer(const rt::BigInt& dam, rt::Vec2 push, bool powerPush, bool isStrong) = 0;
    virtual void HurtAlly(MonsterInfo& ally, const rt::BigInt& dam, rt::Vec2 push, bool frozen) = 0;
};

// The shared part of the four: the hit list, the armed damage and the contact table.
class DarkLordProjectile : public rt::Component {
public:
    static constexpr const char* kAttackRoutine = "AttackRoutine";
    static constexpr const char* kAttackEndRoutine = "AttackEndRoutine";

    void awake() override;
    void onTriggerEnter2D(rt::Collider2D& other) override;
    // Flying: stops the flight and starts the end; otherwise nothing.
    void AttackEndFunc();
    bool IsInactive() const;
    void SetInactiveImmediate();

    rt::Transform* thisTf = nullptr;
    rt::Collider2D* myCol = nullptr;
    rt::BigInt damage;
    bool attackIng = false;
    std::vector<std::uint64_t> attackedColList;

    static DarkLordHits& Hits();
    static inline DarkLordHits* hitsOverride = nullptr;
    static inline rt::Ref<PlayerInfo> pInfo;

protected:
    // The member's row of the contact table.
    struct Rules {
        bool needsAttackIng;  // contacts count only while flying
        bool pushFromBall;    // the push points from the ball to the touched collider
        float push;
        bool powerPush;
        bool isStrong;
        bool endsOnHit;
        bool endsOnWorld;
        bool repushListed;    // a collider already hit is pushed without damage
    };
    virtual Rules ContactRules() const = 0;
    // The flight direction the push follows when it does not point from the ball.
    virtual rt::Vec2 FlightDirection() const = 0;
    virtual rt::Routine AttackEndRoutine() = 0;
    void Arm(const rt::BigInt& d);
    void SetColliderEnabled(bool on);
    static void ShowChild(const rt::Ref<rt::GameObject>& obj, bool on);

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("DarkLordProjectile", rt::StaticSpan::Scene, pInfo, hitsOverride);
};

class DarkLordBulletScript : public DarkLordProjectile {
public:
    static constexpr const char* kTemplatePath = "Prefabs/DarkLordBullet";
    static constexpr const char* kMoveRoutine = "MoveRoutine";
    void awake() override;
    void SetMoveAndWaiting(rt::Vec2 direc);
    void SetAttack(const rt::BigInt& d, rt::Vec2 direc);

    rt::Collider2D* wallChkCol = nullptr;
    rt::Rigidbody2D* rig = nullptr;
    rt::Ref<rt::GameObject> endEffectObj;
    rt::Ref<rt::GameObject> StaticEffectObj;
    rt::Vec2 direcVec;
    bool moving = false;

protected:
    Rules ContactRules() const override { return {false, false, 1200.0f, false, false, true, true, false}; }
    rt::Vec2 FlightDirection() const override { return direcVec; }
    rt::Routine AttackEndRoutine() override;

private:
    rt::Routine MoveRoutine();
    rt::Routine AttackRoutine(rt::Vec2 direc);
};

class DarkLordWhirlBall : public DarkLordProjectile {
public:
    static constexpr const char* kTemplatePath = "Prefabs/DarkLordWhirlBall";
    static constexpr int kHitListCounts = 12;
    static constexpr int kShrinkSteps = 15;
    void awake() override;
    void SetAttack(const rt::BigInt& d, int target);
    void SetTargetTransform(rt::Transform* tf) { targetTf = tf; }

    static inline const rt::WaitForFixedUpdate waitFixed{};
    rt::Ref<rt::GameObject> StaticEffectObj;
    rt::Animator* ani = nullptr;
    rt::Transform* targetTf = nullptr;
    rt::Transform* orbTf = nullptr;
    int targetCnt = 0;

protected:
    Rules ContactRules() const override { return {false, true, 1500.0f, true, true, false, true, true}; }
    rt::Vec2 FlightDirection() const override { return {}; }
    rt::Routine AttackEndRoutine() override;

private:
    rt::Routine AttackRoutine();
    void Follow();
};

class DarkLordSpear : public DarkLordProjectile {
public:
    static constexpr const char* kTemplatePath = "Prefabs/DarkLordSpear";
    void awake() override;
    void SetAttack(const rt::BigInt& d, rt::Vec2 direc);

    rt::Rigidbody2D* rig = nullptr;
    rt::Ref<rt::GameObject> endEffectObj;
    rt::Ref<rt::GameObject> onEffectObj;
    rt::Ref<rt::GameObject> imgObj;
    rt::Vec2 direcVec;

protected:
    Rules ContactRules() const override { return {false, false, 3000.0f, true, true, false, true, false}; }
    rt::Vec2 FlightDirection() const override { return direcVec; }
    rt::Routine AttackEndRoutine() override;

private:
    rt::Routine AttackRoutine();
};

class DarkLordArrow : public DarkLordProjectile {
public:
    static constexpr const char* kTemplatePath = "Prefabs/DarkLordArrow";
    void awake() override;
    void SetAttack(const rt::BigInt& d, rt::Vec2 dir);

    rt::Rigidbody2D* rig = nullptr;
    rt::Ref<rt::GameObject> endEffectObj;
    rt::Ref<rt::GameObject> imgObj;
    rt::Vec2 direc;

protected:
    Rules ContactRules() const override { return {true, false, 2000.0f, true, false, true, false, false}; }
    rt::Vec2 FlightDirection() const override { return direc; }
    rt::Routine AttackEndRoutine() override;

private:
    rt::Routine AttackRoutine();
};

// The four templates, with their children (safe to call again).
void RegisterDarkLordProjectileTemplates();

}  // namespace game
