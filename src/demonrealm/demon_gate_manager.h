// The demon gate opened at the goddess.
//
// Still partial: only the input block, the running encounter's boss number and the texts of its
// table (L) exist; without a demon gate nothing blocks input and no encounter runs (EncounterBoss stays -1). The gate, its
// opening, its encounters and their end (ClearEncounter) are not built yet.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/static_resets.h"
#include "platform/core/time.h"

namespace game {

class DemonGateManager {
public:
    // True while the gate's opening runs (blocksInput) and until the real-time moment
    // inputReleaseAt has passed. While it holds, movement gives no direction and the HUD takes
    // no keys or pad buttons.
    static bool BlocksInput() { return blocksInput || rt::Time::realtimeAsDouble() < inputReleaseAt; }

    static inline bool blocksInput = false;
    // Seconds of real time (Time::realtimeSinceStartup) until which input stays blocked after
    // the opening.
    static inline double inputReleaseAt = -1.0;
    // The demon boss number (0..2) while a demon-realm encounter runs, -1 otherwise.
    static inline int EncounterBoss = -1;

    // The text `key` of the string table "GoddessUI", which holds the gate's and the realm's texts.
    static std::string L(std::string_view key);
    static constexpr const char* kTable = "GoddessUI";

private:
    static inline const bool staticResets_ = rt::StaticResets::keep("DemonGateManager", rt::StaticSpan::Scene,
                                                                    blocksInput, inputReleaseAt, EncounterBoss);
};

}  // namespace game
