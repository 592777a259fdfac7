// The red counter-attack wave.
//
// Still partial: only the component type (PlayerInfo finds and caches it) and SetManaWave, which
// counts the waves, exist; the wave's damage, hit box and look are not built yet.
#pragma once

#include "platform/core/component.h"
#include "platform/data/big_int.h"

namespace game {

class RedCounterAttackSkill : public rt::Component {
public:
    // Starts the counter wave (dam and lv are not used by the wave).
    void SetManaWave(const rt::BigInt& /*dam*/, int /*lv*/) { ++waveCount; }

    int waveCount = 0;
};

}  // namespace game
