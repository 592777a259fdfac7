// The soul swords around the player's model (the Geomsung base and the SoulSwordUp option).
//
// Still partial: RefreshSwordCount and AllSwordSetDisableWithParentNull only count their calls;
// the swords, their number and their attacks are not built yet, and the system does not set
// EffectManager::geomsungOn yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class GeomsungSoulSwordsSystem : public rt::Component {
public:
    // Recomputes the number of swords (0..8) and parks active swords above it.
    void RefreshSwordCount() { ++refreshCount; }

    // Deactivates every active sword detached from its parent (the stage end asks it while
    // EffectManager::geomsungOn is set).
    void AllSwordSetDisableWithParentNull() { ++disableDetachedCount; }

    int refreshCount = 0;
    int disableDetachedCount = 0;
};

}  // namespace game
