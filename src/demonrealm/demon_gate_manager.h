// The demon gate opened at the goddess.
//
// Still partial: only the input block query and the running encounter's boss number exist;
// without a demon gate nothing blocks input and no encounter runs (EncounterBoss stays -1). The
// gate, its opening, its encounters and their end (ClearEncounter) are not built yet.
#pragma once

#include "platform/core/static_resets.h"

namespace game {

class DemonGateManager {
public:
    // True while the gate's opening runs and until its input release time has passed.
    static bool BlocksInput() { return blocksInput; }

    static inline bool blocksInput = false;
    // The demon boss number (0..2) while a demon-realm encounter runs, -1 otherwise.
    static inline int EncounterBoss = -1;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("DemonGateManager", rt::StaticSpan::Scene, blocksInput, EncounterBoss);
};

}  // namespace game
