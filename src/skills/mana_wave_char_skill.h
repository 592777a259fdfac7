// The mana wave released around the player when hit (ManaWave character skill).
//
// Still partial: only the component type (PlayerInfo finds and caches it) and SetManaWave, which
// counts the waves, exist; the wave's hit box, damage and look are not built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class ManaWaveCharSkill : public rt::Component {
public:
    // Starts the wave of this object.
    void SetManaWave() { ++waveCount; }

    int waveCount = 0;
};

}  // namespace game
