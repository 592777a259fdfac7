// The gold explosion: the blast a monster's gold becomes while the worn equipment carries the
// gold-explosion option (EffectManager::CreateGoldBall, CreateGoldExplosion; gold laid out as
// treasure stays gold). TriggerExplosion makes its damage, 1.25 x the player's best skill power x
// (1 + the soul bonuses), and plays one BurstStrike pushing struck monsters 1600 away from the
// centre.
#pragma once

#include "skills/proc_strike.h"

namespace game {

class GoldExplosion : public BurstStrike {
public:
    static constexpr double kFactor = 1.25;
    static constexpr float kPush = 1600.0f;

    // Makes the damage and starts the blast (the pool has placed and activated the object).
    void TriggerExplosion() {
        StartBurstWithItsDamage();
    }

protected:
    double Factor() const override { return kFactor; }
    ProcBonus Bonus() const override { return ProcBonus::Soul; }
    float PushPower() const override { return kPush; }
};

}  // namespace game
