// The demon gate opened at the goddess.
//
// Still partial: only the input block query exists, and without a demon gate nothing blocks
// input; the gate, its opening and its encounters are not built yet.
#pragma once

#include "platform/core/static_resets.h"

namespace game {

class DemonGateManager {
public:
    // True while the gate's opening runs and until its input release time has passed.
    static bool BlocksInput() { return blocksInput; }

    static inline bool blocksInput = false;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("DemonGateManager", rt::StaticSpan::Scene, blocksInput);
};

}  // namespace game
