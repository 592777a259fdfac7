// A pooled ball of gold or Zirl: it bursts out from where it was made in a random direction,
// then is pulled to the player ever faster and pays its amount when it arrives. EffectManager
// makes and reuses these objects (CreateGoldBall, CreateZirlBall) and does the paying.
//
// The ball counts as alive from Launch until it pays or its object is switched off, whichever
// comes first; its end is reported to the manager once (aliveBallNum). A ball switched off before
// it arrives pays nothing.
//
// Still partial: the flight is a plain burst and pull on game time (no bounce, trail, magnet
// range or pick-up sound).
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/data/big_int.h"

namespace game {

class EffectManager;

class CurrencyBall : public rt::Component {
public:
    enum class Kind { Gold, Zirl };

    // The burst: a speed drawn from this range, slowing to nothing over kBurstSeconds.
    static constexpr float kBurstSpeedMin = 2.5f;
    static constexpr float kBurstSpeedMax = 4.5f;
    static constexpr float kBurstSeconds = 0.3f;
    // The pull: starts at this speed and grows by kPullAcceleration every second.
    static constexpr float kPullStartSpeed = 3.0f;
    static constexpr float kPullAcceleration = 40.0f;
    // The ball pays once it comes this close to the player.
    static constexpr float kArriveDistance = 0.3f;

    // Starts the ball's flight at `at` with what it carries (gold for Kind::Gold, zirl for
    // Kind::Zirl; `treasure` marks a chest's gold, paid without the monster gold bonus) and counts
    // it alive with `owner`. The burst direction and speed are drawn on its first step.
    void Launch(EffectManager& owner, Kind kind, rt::Vec2 at, const rt::BigInt& gold, std::int32_t zirl, bool treasure);

    void update() override;
    void onDisable() override;

    Kind GetKind() const { return kind; }
    bool IsFlying() const { return flying; }
    const rt::BigInt& GetGold() const { return gold; }
    std::int32_t GetZirl() const { return zirl; }

private:
    // Reports the end to the owner once; pays first when `paid`.
    void Finish(bool paid);

    rt::Ref<EffectManager> owner;
    Kind kind = Kind::Gold;
    rt::BigInt gold;
    std::int32_t zirl = 0;
    bool treasure = false;
    bool flying = false;
    bool burstDrawn = false;
    rt::Vec2 burstVelocity{};
    float age = 0.0f;
    float pullSpeed = kPullStartSpeed;
};

}  // namespace game
