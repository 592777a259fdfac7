// The soul swords around the player's model (the Geomsung base and the SoulSwordUp option).
//
// Still partial: RefreshSwordCount only counts its calls; the swords, their number and their
// attacks are not built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class GeomsungSoulSwordsSystem : public rt::Component {
public:
    // Recomputes the number of swords (0..8) and parks active swords above it.
    void RefreshSwordCount() { ++refreshCount; }

    int refreshCount = 0;
};

}  // namespace game
