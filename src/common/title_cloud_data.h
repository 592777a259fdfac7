// The title state as the cloud records carry it (TitleCloudState::Export fills it): a value type
// shared by the title code and the cloud records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/ordered_map.hpp>

#include "platform/data/json_fields.h"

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

}  // namespace game
