// A healing orb of the demon realm. EffectManager::CreateDemonRealmLifeOrb places and activates a
// pooled orb ("Prefabs/BossDropHpHealBall") and hands it its set-up through SetLifeOrb.
//
// The orb pops out of the boss away from the player and upward (a random spread around the
// direction from the player, lifted by 5.2..6.8), falls under a pull of 19 with a little drag,
// and settles within 0.52..0.64 s of game time; only then does its trigger open, and the
// player's hit box ("PlayerHitBox") entering or standing in it collects it: once per set-up it
// heals its share of the maximum health plus its share of the missing health (at least 1, 64-bit:
// no cap at 2^31 - 1), plays the potion sound, and ends 0.28 s later (back to the pool).
// A short ember trail follows the orb while it flies.
//
// An orb set up as counted lowers EffectManager::aliveBallNum once when it ends, by its end
// routine or by being switched off (the stage end switches orbs off without healing).
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace rt {
class Collider2D;
class GameObject;
class ParticleSystem2D;
class Rigidbody2D;
class TrailRenderer;
}  // namespace rt

namespace game {

class EffectManager;
class PlayerInfo;
class PosZOrderOneTime;
class SoundEffectManager;

class DemonRealmLifeOrb : public rt::Component {
public:
    static constexpr float kMinScale = 0.1f;
    static constexpr float kEndWait = 0.28f;
    static constexpr float kGravity = 19.0f;
    static constexpr float kDrag = 0.985f;
    static constexpr float kDragStep = 0.025f;
    static constexpr float kColliderRadius = 0.45f;

    // Sets the orb's scale to its base scale x max(scale, kMinScale), keeps the two shares (a
    // negative share counts as 0), marks whether it counts in aliveBallNum, and starts its
    // scatter.
    void SetLifeOrb(float maxHpShare, float missingHpShare, bool countAlive, float scale);
    // What the orb heals a player at `curHp` of `maxHp`: maxHp x its maximum share plus the
    // missing share of max(0, maxHp - curHp), rounded up, at least 1.
    std::int64_t HealAmount(std::int64_t curHp, std::int64_t maxHp) const;
    // The first launch velocity for an orb at `orb` with the player at `player`, from the four
    // draws a in [0.35, 1.1], b in [-1.3, 1.3], speed in [1.3, 2.4], lift in [5.2, 6.8].
    static rt::Vec2 LaunchVelocity(rt::Vec2 orb, rt::Vec2 player, float a, float b, float speed, float lift);
    // Collects the orb when it is live and its trigger open; true when it healed.
    bool TryCollect();
    bool Collectable() const;

    void awake() override;
    void onDisable() override;
    void onTriggerEnter2D(rt::Collider2D& other) override;
    void onTriggerStay2D(rt::Collider2D& other) override;

    float maxHpPer = 0.2f;
    float missingHpPer = 0.2f;
    rt::Vec2 baseScale{1.0f, 1.0f};
    bool moveOn = false;
    bool properEnd = false;
    // Counted in aliveBallNum until it ends.
    bool countedAlive = false;
    bool baseScaleReady = false;
    // Seconds of game time the scatter lasts (drawn at each set-up).
    float scatterSeconds = 0.0f;

private:
    void SetUp();
    void StartMove();
    void HealPlayer();
    void ReleaseCount();
    rt::Routine DropScatter();
    rt::Routine EndRoutine();

    rt::Ref<rt::Rigidbody2D> rig;
    rt::Ref<rt::Collider2D> col;
    rt::Ref<rt::TrailRenderer> trail;
    rt::Ref<PosZOrderOneTime> depthOrder;
    rt::Ref<rt::GameObject> hitEffectObj;
    rt::Ref<EffectManager> eManager;
    rt::Ref<SoundEffectManager> sounds;
    rt::Ref<PlayerInfo> pInfo;
    bool setUp = false;
};

}  // namespace game
