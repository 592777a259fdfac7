// The red counter-attack: one of the player's two children "RedCounterAttack0" and
// "RedCounterAttack1", started by PlayerInfo::TryBlockDamageWithRedCounter when the equipment's
// red counter option blocks a hit. SetManaWave makes its own damage, 1.5 x the player's best skill
// power x (1 + the soul bonuses), and plays one BurstStrike around the player that pushes struck
// monsters 3200 away from the player.
#pragma once

#include "skills/proc_strike.h"

namespace game {

class RedCounterAttackSkill : public BurstStrike {
public:
    static constexpr double kFactor = 1.5;
    static constexpr float kPush = 3200.0f;

    // Starts the counter blast (dam and lv are not used: the blast makes its own damage).
    void SetManaWave(const rt::BigInt& /*dam*/, int /*lv*/) {
        ++waveCount;
        StartBurstWithItsDamage();
    }

    int waveCount = 0;

protected:
    double Factor() const override { return kFactor; }
    ProcBonus Bonus() const override { return ProcBonus::Soul; }
    float PushPower() const override { return kPush; }
    bool PushFromPlayer() const override { return true; }
};

}  // namespace game
