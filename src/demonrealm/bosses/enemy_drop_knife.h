// A hovering knife of demon boss 0 ("Prefabs/EnemyDropKnife"): it floats at its place beside the
// boss it follows (closing 6 x the frame time of the way each frame), and on Dash runs a straight
// 6.5 units at 16 units/s toward a point (the point only sets the direction; a point on the knife
// sends it straight down), then swings home in 0.9 s along a curve bulging 2.5 units to the dash's
// left, following the boss as it moves. Its trigger is on only on the straight part: the player's
// hit box it touches then takes the dash's damage once (pushed away from the knife x 2500, with
// the cast's floor); the return never hurts. A knife whose boss is gone or switched off switches
// itself off the next frame, a dash under way too.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/static_resets.h"
#include "platform/data/big_int.h"

namespace rt {
class Collider2D;
class Rigidbody2D;
class Transform;
}  // namespace rt

namespace game {

class DemonBossDamageFloor;
class PlayerInfo;

class EnemyDropKnife : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/EnemyDropKnife";
    static constexpr const char* kDashRoutine = "DashRoutine";

    // Caches the parts, makes the body kinematic and the trigger off.
    void awake() override;
    // Hovering: the knife closes on its place; off when the boss is gone.
    void update() override;
    void onDisable() override;
    void onTriggerEnter2D(rt::Collider2D& col) override;

    // The knife's place: `offset` from `follow` (the knives keep their z); it jumps there when
    // follow is given.
    void SetUp(rt::GameObject* follow, rt::Vec2 offset);
    // A dash toward `target`; ignored while a dash or return runs or while the knife is off.
    void Dash(rt::Vec2 target, const rt::BigInt& dam, std::shared_ptr<DemonBossDamageFloor> minimumDamage = nullptr);
    static rt::Vec2 Bezier(rt::Vec2 a, rt::Vec2 b, rt::Vec2 c, float t);

    // Where the knife hovers now: followTf's position + homeOffset.
    rt::Vec2 HomePoint() const;

    rt::Collider2D* myCol = nullptr;
    rt::Rigidbody2D* rig = nullptr;
    rt::Ref<rt::GameObject> followTf;
    rt::Vec2 homeOffset{};
    bool dashing = false;
    rt::BigInt damage;
    std::shared_ptr<DemonBossDamageFloor> demonDamageFloor;
    std::vector<std::uint64_t> attackedColList;
    float followLerp = 6.0f;
    float dashSpeed = 16.0f;
    float dashDistance = 6.5f;
    float returnTime = 0.9f;
    float curveSide = 2.5f;
    float pushPower = 2500.0f;
    // Where the running (or last) dash started and the direction it took (tests, drawing).
    rt::Vec2 dashStart{};
    rt::Vec2 dashDir{};
    // Hurts dealt since creation (tests and logs).
    int hits = 0;

    static inline rt::Ref<PlayerInfo> pInfo;

private:
    rt::Routine DashRoutine(rt::Vec2 target);
    void MoveTo(rt::Vec2 at);
    void SetCollider(bool on);

    static inline const bool staticResets_ = rt::StaticResets::keep("EnemyDropKnife", rt::StaticSpan::Scene, pInfo);
};

}  // namespace game
