// The bounce-ball monster's energy ball ("Prefabs/BounceBall"). SetAttack(damage, dir) charges it
// for 0.7 s where it was placed (harmless), then launches it along dir; in flight it rebounds off
// every wall (a collider tagged "World") and explodes on its 13th wall contact (bounceMax 12), or
// at once when it touches a player or ally hit box. The blast (radius 2) is live for 0.2 s: every
// player or ally hit box inside it, also one already there when it goes off, is hurt once,
// pushed away from the ball and frozen (the player for 2.8 s); then it fades for 1.5 s, harmless,
// and the ball switches itself off.
//
// The rebound is worked out by the ball itself before each physics step: when its wall circle
// ("WallChk") would reach a wall in the coming step, it stops at the contact and its velocity is
// mirrored about the wall's normal. So the ball never pushes a player or monster body aside.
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
class AudioSource;
class CircleCollider2D;
class Collider2D;
class ParticleSystem2D;
class Rigidbody2D;
}  // namespace rt

namespace game {

class PlayerInfo;

class EnemyBounceBall : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/BounceBall";
    static constexpr const char* kMoveRoutine = "MoveRoutine";
    static constexpr const char* kExplosionRoutine = "ExplosionRoutine";
    static constexpr float kChargeSeconds = 0.7f;
    static constexpr float kFlightRadius = 0.6f;
    static constexpr float kBlastRadius = 2.0f;
    static constexpr float kLaunchForce = 570.0f;
    static constexpr float kBlastLive = 0.2f;
    static constexpr float kBlastFade = 1.5f;
    static constexpr float kPlayerPush = 3200.0f;
    static constexpr float kAllyPush = 3600.0f;
    static constexpr float kFreezeSeconds = 2.8f;

    // The body, hit circle, wall circle ("WallChk"), effects ("StaticEffect", "StartEffect",
    // "ExplosionEffect") and sound; the shared player while it is missing.
    void awake() override;
    // Charges and launches: damage and unit direction kept, both circles off, step 0, effects
    // stopped, the wall count and hit list emptied.
    void SetAttack(const rt::BigInt& dam, rt::Vec2 dir);
    void onTriggerEnter2D(rt::Collider2D& col) override;
    // In flight: the rebound off a wall that the coming step would reach.
    void fixedUpdate() override;
    // A wall contact in flight: the 13th explodes the ball, the others are counted.
    void WallContact();

    rt::Rigidbody2D* rig = nullptr;
    rt::CircleCollider2D* myCol = nullptr;
    rt::CircleCollider2D* wallChkCol = nullptr;
    rt::BigInt damage;
    rt::ParticleSystem2D* staticEffect = nullptr;
    rt::ParticleSystem2D* startEffect = nullptr;
    rt::ParticleSystem2D* explosionEffect = nullptr;
    int bounceMax = 12;
    int bounceCnt = 0;
    std::vector<std::uint64_t> attackedColList;
    rt::AudioSource* sound = nullptr;
    rt::Vec2 attackDir;
    // 0 charging, 1 flying, 2 exploding.
    int attackStep = 0;

    static inline rt::Ref<PlayerInfo> pInfo;

private:
    rt::Routine MoveRoutine();
    rt::Routine ExplosionRoutine();
    void Explode();
    bool Listed(const rt::Collider2D& col) const;

    static inline const bool staticResets_ = rt::StaticResets::keep("EnemyBounceBall", rt::StaticSpan::Scene, pInfo);
};

}  // namespace game
