// The mana wave of the character skill ManaWave: one of the player's two children "ManaWave0" and
// "ManaWave1", started by PlayerInfo::TakenDamage for one hit in five that gets through. It plays
// one BurstStrike around the player; each hit box entering it while it is open is struck with
// 4 x the player's best skill power x (1 + the soul bonuses of artifacts, pets and equipment),
// made at the contact, as a skill hit pushed 2800 away from the player.
#pragma once

#include "skills/proc_strike.h"

namespace game {

class ManaWaveCharSkill : public BurstStrike {
public:
    static constexpr double kFactor = 4.0;
    static constexpr float kPush = 2800.0f;

    // Starts the wave of this object.
    void SetManaWave() {
        ++waveCount;
        StartBurst();
    }

    int waveCount = 0;

protected:
    double Factor() const override { return kFactor; }
    ProcBonus Bonus() const override { return ProcBonus::Soul; }
    float PushPower() const override { return kPush; }
    bool PushFromPlayer() const override { return true; }
    bool DamageAtContact() const override { return true; }
};

}  // namespace game
