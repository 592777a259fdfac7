// The explosion proc of the player's hits (EffectManager::CreateExplosion): armed by a cast or a
// swing with the equipment's explosion option and released by the next hit at the struck monster.
// TriggerExplosion makes its damage, 2 x the player's best skill power x (1 + the soul bonuses of
// artifacts, pets and equipment), and plays one BurstStrike: every monster hit box entering it
// while it is open is struck as a skill hit pushed 1400 away from the centre.
#pragma once

#include "skills/proc_strike.h"

namespace game {

class Explosion : public BurstStrike {
public:
    static constexpr double kFactor = 2.0;
    static constexpr float kPush = 1400.0f;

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
