/*
 * Runs one ball's flight from Launch to Finish, the single place where it ends. update moves the
 * ball through a timed burst and then an accelerating pull, and does nothing unless flying is set.
 * Launch adds one to the manager's count, and Finish answers it with one BallEnded.
 */
#include "effects/currency_ball.h"

#include <algorithm>

#include "effects/effect_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"

namespace game {

void CurrencyBall::Launch(EffectManager& manager, Kind k, rt::Vec2 at, const rt::BigInt& goldAmount,
                          std::int32_t zirlAmount, bool isTreasure) {
    // A ball reused while still flying (never done by the manager) ends its old flight first.
    if (flying) Finish(false);
    owner = rt::Ref<EffectManager>(&manager);
    kind = k;
    gold = goldAmount;
    zirl = zirlAmount;
    treasure = isTreasure;
    flying = true;
    burstDrawn = false;
    burstVelocity = {};
    age = 0.0f;
    pullSpeed = kPullStartSpeed;
    transform().setPosition(at);
    ++manager.aliveBallNum;
}

void CurrencyBall::update() {
    if (!flying) return;
    const float dt = rt::Time::deltaTime();
    if (!burstDrawn) {
        burstDrawn = true;
        const rt::Vec2 dir = rt::Random::onUnitCircle();
        burstVelocity = dir * rt::Random::range(kBurstSpeedMin, kBurstSpeedMax);
    }
    EffectManager* manager = owner.get();
    rt::Vec2 target{};
    if (!manager || !manager->BallTarget(target)) {
        // Nobody to fly to: the flight ends here (a manager without a player pays nothing).
        Finish(true);
        return;
    }
    rt::Vec2 pos = transform().position();
    if (age < kBurstSeconds) {
        // The burst slows linearly to nothing over its time.
        const float left = 1.0f - age / kBurstSeconds;
        // Drawn at 4.5, the burst covers about 0.68 units in all (4.5 x 0.3 / 2).
        pos += burstVelocity * (left * dt);
        age += dt;
        transform().setPosition(pos);
        return;
    }
    const rt::Vec2 to = target - pos;
    const float dist = to.length();
    const float step = pullSpeed * dt;
    pullSpeed += kPullAcceleration * dt;
    // The second test keeps a fast ball from jumping past the player: at distance 1.0, a step of
    // 0.75 already arrives.
    if (dist <= kArriveDistance || step >= dist - kArriveDistance) {
        transform().setPosition(target);
        Finish(true);
        return;
    }
    transform().setPosition(pos + to * (step / dist));
}

void CurrencyBall::onDisable() {
    if (flying) Finish(false);
}

void CurrencyBall::Finish(bool paid) {
    if (!flying) return;
    // Cleared first: switching the object off below leads to onDisable, which must find the flight
    // already ended.
    flying = false;
    EffectManager* manager = owner.get();
    if (manager) {
        if (paid) manager->PayBall(kind, gold, zirl, treasure);
        manager->BallEnded();
    }
    owner = {};
    // An unpaid end comes from onDisable or a relaunch, so the object's active state is left
    // alone.
    if (paid) gameObject().setActive(false);
}

}  // namespace game
