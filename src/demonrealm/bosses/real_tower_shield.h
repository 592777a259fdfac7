// The barrier of demon boss 0's second skill, a component on the boss's child "Shield" (with a
// circle collider that only gives the push radius and stays off, a particle effect and its ring).
//
// Activate(info, expandDmg) (re)starts the routine, with the defaults (game time from the call):
//   0    .. 0.25  pop-in from half size         0.7 .. 1.1  burst to 4.5 x with an overshoot
//   0.25 .. 0.7   rest at size 1                1.1 .. 1.3  hold at 4.5 x
//   1.3  .. 1.6   shrink back                   6   particles stop     10   the shield ends
// From the burst to the end of the hold a push tick runs every 0.05 s (several in one long frame):
// each "PlayerHitBox" inside the circle of the collider's radius x the shield's world scale is
// pushed outward x 2500 (along (0, 1) on the centre); the first touch of an activation also hurts
// (expandDamage, strong, with the shield's floor of 3000 basis points). The burst shakes the
// camera ("BigShake") when screen shake is on. The owner's shieldDefenseActive is set for the
// whole time and cleared as soon as the shield's object goes off for any reason.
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
class CircleCollider2D;
class Collider2D;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class DemonBossDamageFloor;
class PlayerInfo;
class RealTowerBossMonsterInfo;

class RealTowerShield : public rt::Component {
public:
    static constexpr const char* kShieldRoutine = "ShieldRoutine";
    static constexpr float CREATE_POP = 0.25f;
    static constexpr int kOverlapCapacity = 16;
    static constexpr int kShieldFloorBasisPoints = 3000;
    static constexpr const char* kShakePreset = "BigShake";

    void awake() override;
    // The owner's flag cleared and the collider off.
    void onDisable() override;

    void Activate(RealTowerBossMonsterInfo* info, const rt::BigInt& expandDmg);
    static float EaseOutBack(float x, float s);
    // One push tick now (the routine runs them; tests call it too).
    void PushTick();
    // The push radius now: the collider's radius x the larger absolute world scale.
    float PushRadius() const;

    rt::CircleCollider2D* myCol = nullptr;
    rt::ParticleSystem2D* ps = nullptr;
    rt::Ref<RealTowerBossMonsterInfo> ownerInfo;
    rt::BigInt expandDamage;
    std::shared_ptr<DemonBossDamageFloor> demonDamageFloor;
    std::vector<std::uint64_t> attackedColList;
    std::vector<rt::Collider2D*> overlapHits;
    rt::Vec2 baseScale{1.0f, 1.0f};
    float createMul = 1.0f;
    float expandMul = 4.5f;
    float expandDelay = 0.7f;
    float expandTime = 0.4f;
    float overshootBack = 2.0f;
    float expandHoldTime = 0.2f;
    float shrinkTime = 0.3f;
    float shieldDuration = 10.0f;
    float particleStopTime = 6.0f;
    float pushPower = 2500.0f;
    float pushTickInterval = 0.05f;
    bool cameraShake = true;
    // Counts since creation (tests and logs): push ticks run, hurts dealt, pushes without damage.
    int pushTicks = 0;
    int hurts = 0;
    int pushes = 0;
    int shakes = 0;

    static inline rt::Ref<PlayerInfo> pInfo;

private:
    rt::Routine ShieldRoutine();
    void SetScale(float mul);
    void Shake();
    void SetOwnerFlag(bool on);
    void RunDueTicks(float& accumulator);

    static inline const bool staticResets_ = rt::StaticResets::keep("RealTowerShield", rt::StaticSpan::Scene, pInfo);
};

}  // namespace game
