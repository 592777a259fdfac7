// The encounter latches of the current run: the keys of the boss encounters whose chatter has
// fired, so that meeting the same boss again in one run does not speak again. The stage-end
// clean-up empties them.
//
// Still partial: only the latches exist; the floor's chatter that reads them is not built yet.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/core/static_resets.h"

namespace game {

class NpcChatterFloor {
public:
    // Forgets every fired encounter.
    static void ClearEncounterLatches() { firedEncounterKeys.clear(); }
    // False for an empty key; otherwise marks the key as fired and answers whether it was new.
    static bool TryMarkEncounterFired(std::string_view key) {
        if (key.empty()) return false;
        return firedEncounterKeys.emplace(key).second;
    }

    static inline std::unordered_set<std::string> firedEncounterKeys;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("NpcChatterFloor", rt::StaticSpan::Scene, firedEncounterKeys);
};

}  // namespace game
