// The real tower's reward panel.
//
// Still partial: only the input block exists; without the panel nothing blocks input.
#pragma once

#include "platform/core/static_resets.h"
#include "platform/core/time.h"

namespace game {

class RealTowerRewardUI {
public:
    // True while the reward panel is open (blocksInput) and until the real-time moment
    // inputReleaseAt has passed; the HUD takes no keys or pad buttons meanwhile.
    static bool BlocksInput() { return blocksInput || rt::Time::realtimeAsDouble() < inputReleaseAt; }

    static inline bool blocksInput = false;
    static inline double inputReleaseAt = -1.0;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("RealTowerRewardUI", rt::StaticSpan::Scene, blocksInput, inputReleaseAt);
};

}  // namespace game
