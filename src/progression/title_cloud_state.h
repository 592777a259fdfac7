// The title state as the cloud records carry it: one TitleCloudData inside the player record.
// Export reads the whole stored title state: the chosen title ("Tt_Equip"), the name-label flag
// ("Tt_LabelOn"), the gold total ("Tt_GoldEarnedTotal"), one entry per title (stars "Tt_Star_" +
// id, progress "Tt_Prg_" + id), the demon bests of the 13 towers ("Tt_Demon_" + tower), the 24
// counters and the 7 flags. Import replaces that state with a received record's, every value
// brought into its range; a record it cannot trust changes nothing.
#pragma once

#include <string_view>

#include "common/title_cloud_data.h"
#include "progression/title/title_saved_state.h"

namespace game {

class TitleCloudState {
public:
    // The counter keys in the record's order ("Tt_AnyBossKill" first, "Tt_VillageReturn" last).
    static constexpr const auto& CounterKeys = TitleSavedState::kCounterKeys;
    // The flag keys in the record's order ("Tt_AncientVisit" first, "Tt_MythicCleared" last).
    static constexpr const auto& FlagKeys = TitleSavedState::kFlagKeys;
    // The record version Import accepts.
    static constexpr int kVersion = 1;

    // A new record read from the protected store: 48 entries in ascending id order, 13 demon
    // bests, all counters and all flags; no side effects.
    static TitleCloudData Export();
    // Writes a received record into the protected store as one commit and answers true; answers
    // false and changes nothing for a record of another version or without its entry list.
    // Stars are capped by the title's tiers, progress, demon bests, counters and the gold total
    // are raised to their floors, unknown or negative ids are ignored (a later duplicate wins),
    // and the chosen title is kept only when it now holds a star. The caller refreshes the
    // titles afterwards (TitleManager::RefreshAfterCloudLoad).
    static bool Import(const TitleCloudData& data);
    // The same for the record as JSON text; text that is not an object of the record's shape
    // (a list of the wrong kind, a field of the wrong type) is refused whole.
    static bool ImportJson(std::string_view text);
};

}  // namespace game
