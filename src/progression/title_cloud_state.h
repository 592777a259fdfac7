// The title state as the cloud records carry it: one TitleCloudData inside the player record.
//
// Still partial: the title entries, counters and flags are not carried yet, so Export fills the
// single keys (the chosen title "Tt_Equip", the name-label flag "Tt_LabelOn", the gold total
// "Tt_GoldEarnedTotal") and the demon bests of the 13 towers ("Tt_Demon_" + tower), and leaves
// Entries, Counters and Flags empty; Import writes back the same single keys and demon bests.
#pragma once

#include "common/title_cloud_data.h"

namespace game {

class TitleCloudState {
public:
    // A new record read from the protected store (see above); no side effects.
    static TitleCloudData Export();
    // Writes a loaded record's single keys and demon bests (at most 13, in tower order; a tower
    // without an entry keeps its stored best) back to the protected store. Entries, Counters and
    // Flags are not stored yet.
    static void Import(const TitleCloudData& data);
};

}  // namespace game
