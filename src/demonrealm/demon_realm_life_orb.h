// A healing orb of the demon realm. EffectManager::CreateDemonRealmLifeOrb places and activates a
// pooled orb ("Prefabs/BossDropHpHealBall") and hands it its set-up through SetLifeOrb; the orb
// then flies to the player and heals on the first contact with a collider tagged "PlayerHitBox":
// its share of the maximum health plus its share of the missing health, then it deactivates.
//
// An orb set up as counted lowers EffectManager::aliveBallNum once when it ends, by reaching the
// player or by being switched off (the stage end switches orbs off without healing).
//
// Still partial: the flight is the currency ball's pull without a throw (first pull
// kFirstPullDelay after the set-up); the orb's own look, sound and the demon bosses' drop rules
// are not built yet.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rt {
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace rt

namespace game {

class EffectManager;
class PlayerInfo;

class DemonRealmLifeOrb : public rt::Component {
public:
    static constexpr float kMinScale = 0.1f;
    static constexpr float kFirstPullDelay = 0.3f;
    static constexpr float kPullStep = 0.04f;
    static constexpr float kPullStart = 100.0f;
    static constexpr float kPullGrowth = 25.0f;
    static constexpr float kPullGrowBelow = 551.0f;
    static constexpr float kVelocityKept = 0.72f;

    // Sets the orb's local scale to `scale` (at least kMinScale), keeps the two shares (a
    // negative share counts as 0), marks whether it counts in aliveBallNum, and starts its flight.
    void SetLifeOrb(float maxHpShare, float missingHpShare, bool countAlive, float scale);
    // What the orb heals a player at `curHp` of `maxHp`: the maximum-health share of maxHp
    // (truncated) plus the missing-health share of maxHp - curHp (truncated).
    std::int64_t HealAmount(std::int64_t curHp, std::int64_t maxHp) const;

    void awake() override;
    void onDisable() override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    float maxHpPer = 0.0f;
    float missingHpPer = 0.0f;
    // Counted in aliveBallNum until it ends.
    bool countedAlive = false;
    bool collected = false;
    float plusValue = kPullStart;

private:
    void End();
    rt::Routine Fly();

    rt::Ref<rt::Rigidbody2D> thisRig;
    rt::Ref<rt::Collider2D> thisCol;
    rt::Ref<EffectManager> eManager;
    rt::Ref<PlayerInfo> pInfo;
    rt::Ref<rt::GameObject> goal;
};

}  // namespace game
