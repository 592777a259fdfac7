// The homing fireball of the fire wizard, the warlock ("Prefabs/EnemyWarlockBall") and the stone
// devil's illusions ("Prefabs/EnemyBlueFireBall"): "Prefabs/EnemyFireBall", a light body with a
// trigger circle, a wall probe "WallChk" and a burst picture "EndEffect".
//
// Flight (2.4 s): thirty steering steps 0.08 s apart, each turning the heading 60 % towards the
// player (the first heading is the direction to the player) and pushing with mulSpeed x
// ((30 - i) x 0.6 + 35). Then, or at once when it touches the player, an ally or a wall, it
// bursts where it is: 0.1 s with the burst shown and the body stopped, 0.2 s with its circle
// widened to 1.25, 1.3 s fading, then it switches itself off (back to its pool).
//
// A hit in flight pushes along the heading x mulSpeed x 1800 and freezes the player for
// frozenTime (-1: none); a burst hit pushes away from the ball x mulSpeed x 2400 and never
// freezes the player (allies are marked frozen whenever frozenTime is above 0). Each collider is
// hurt once per arming, so a player hit in flight is not hit again by the burst. mulSpeed is set
// by the launcher (or the template) before arming; 0 steers and pushes nothing.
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
class CircleCollider2D;
class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace rt

namespace game {

class PlayerInfo;
class SpecialProjectilePool;

class EnemyFireBall : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/EnemyFireBall";
    static constexpr const char* kWarlockTemplatePath = "Prefabs/EnemyWarlockBall";
    static constexpr const char* kBlueTemplatePath = "Prefabs/EnemyBlueFireBall";
    static constexpr const char* kAttackRoutine = "AttackRoutine";
    static constexpr const char* kAttackEndRoutine = "AttackEndRoutine";
    static constexpr const char* kWallTag = "World";
    static constexpr int kSteps = 30;
    static constexpr float kStepSeconds = 0.08f;
    static constexpr float kFlightRadius = 0.3f;
    static constexpr float kBurstRadius = 1.25f;
    static constexpr float kBurstShown = 0.1f;
    static constexpr float kBurstWindow = 0.2f;
    static constexpr float kBurstFade = 1.3f;
    static constexpr float kFlightPush = 1800.0f;
    static constexpr float kBurstPush = 2400.0f;

    void awake() override;
    void SetMulSpeed(float mul) { mulSpeed = mul; }
    // Arms a flight: damage kept, burst hidden, both colliders off, the hit list emptied, the
    // flight (re)started. The caller places, scales, activates it and sets mulSpeed first.
    void SetAttack(const rt::BigInt& dam);
    // Bursts now when in flight; nothing otherwise.
    void AttackEndFunc();
    void onTriggerEnter2D(rt::Collider2D& col) override;
    // The steering force of step i (0..29) for a unit heading: heading x mulSpeed x
    // ((30 - i) x 0.6 + 35).
    float SteerForce(int i) const { return mulSpeed * ((kSteps - i) * 0.6f + 35.0f); }

    float mulSpeed = 0.0f;
    float frozenTime = -1.0f;
    rt::CircleCollider2D* myCol = nullptr;
    rt::Collider2D* wallChkCol = nullptr;
    rt::Rigidbody2D* rig = nullptr;
    rt::Ref<rt::GameObject> endEffectObj;
    rt::Transform* thisTf = nullptr;
    rt::Vec2 direcVec;
    rt::BigInt damage;
    std::vector<std::uint64_t> attackedColList;
    int attackStep = 0;
    bool attackIng = false;

    static inline rt::Ref<rt::GameObject> pTf;
    static inline rt::Ref<PlayerInfo> pInfo;

private:
    rt::Routine AttackRoutine();
    rt::Routine AttackEndRoutine();
    void FindPlayer();
    rt::Vec2 PushFor(rt::Vec2 at) const;

    static inline const bool staticResets_ = rt::StaticResets::keep("EnemyFireBall", rt::StaticSpan::Scene, pTf, pInfo);
};

// Casts the first inactive fireball of a pool: scaled, placed at `at`, activated, given its
// mulSpeed and armed with the damage. None when every one is active.
EnemyFireBall* CastFireBall(SpecialProjectilePool& pool, rt::Vec2 at, rt::Vec2 scale, float mulSpeed,
                            const rt::BigInt& damage);

}  // namespace game
