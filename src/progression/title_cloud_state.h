// The title state as the cloud records carry it: one TitleCloudData inside the player record.
//
// Still partial: the title table, its counters and its flags are not built, so Export fills the
// single keys (the chosen title "Tt_Equip", the name-label flag "Tt_LabelOn", the gold total
// "Tt_GoldEarnedTotal") and the demon bests of the 13 towers ("Tt_Demon_" + tower), and leaves
// Entries, Counters and Flags empty. Import is not built.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/ordered_map.hpp>

#include "platform/data/json.h"

namespace game {

struct TitleCloudEntry {
    std::int32_t Id = 0;
    std::int32_t Stars = 0;
    std::int64_t Progress = 0;
    static constexpr auto jsonFields =
        std::make_tuple(rt::json::field("Id", &TitleCloudEntry::Id), rt::json::field("Stars", &TitleCloudEntry::Stars),
                        rt::json::field("Progress", &TitleCloudEntry::Progress));
};

// A fresh record: version 1, no title chosen, the name label shown, no lists.
struct TitleCloudData {
    std::int32_t Version = 1;
    std::int32_t Equipped = -1;
    bool NameLabelVisible = true;
    std::optional<std::vector<TitleCloudEntry>> Entries;
    std::optional<std::vector<std::int32_t>> DemonBest;
    std::optional<nlohmann::ordered_map<std::string, std::int32_t>> Counters;
    std::optional<nlohmann::ordered_map<std::string, bool>> Flags;
    std::int64_t GoldEarnedTotal = 0;
    static constexpr auto jsonFields = std::make_tuple(
        rt::json::field("Version", &TitleCloudData::Version), rt::json::field("Equipped", &TitleCloudData::Equipped),
        rt::json::field("NameLabelVisible", &TitleCloudData::NameLabelVisible),
        rt::json::field("Entries", &TitleCloudData::Entries), rt::json::field("DemonBest", &TitleCloudData::DemonBest),
        rt::json::field("Counters", &TitleCloudData::Counters), rt::json::field("Flags", &TitleCloudData::Flags),
        rt::json::field("GoldEarnedTotal", &TitleCloudData::GoldEarnedTotal));
};

class TitleCloudState {
public:
    static constexpr int kDemonTowerCount = 13;
    static constexpr const char* EquippedKey = "Tt_Equip";
    static constexpr const char* NameLabelKey = "Tt_LabelOn";
    static constexpr const char* GoldEarnedTotalKey = "Tt_GoldEarnedTotal";
    static constexpr const char* DemonBestKeyPrefix = "Tt_Demon_";

    // A new record read from the protected store (see above); no side effects.
    static TitleCloudData Export();
};

}  // namespace game
