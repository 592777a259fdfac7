#include "progression/title_cloud_state.h"

#include <algorithm>

#include "platform/data/secure_prefs.h"

namespace game {

TitleCloudData TitleCloudState::Export() {
    TitleCloudData data;
    data.Equipped = rt::SecurePrefs::getInt(EquippedKey, -1);
    data.NameLabelVisible = rt::SecurePrefs::getBool(NameLabelKey, true);
    data.GoldEarnedTotal = rt::SecurePrefs::getLong(GoldEarnedTotalKey, 0);
    data.Entries.emplace();
    data.DemonBest.emplace();
    data.DemonBest->reserve(kDemonTowerCount);
    for (int t = 0; t < kDemonTowerCount; ++t)
        data.DemonBest->push_back(rt::SecurePrefs::getInt(DemonBestKeyPrefix + std::to_string(t), -1));
    data.Counters.emplace();
    data.Flags.emplace();
    return data;
}

void TitleCloudState::Import(const TitleCloudData& data) {
    rt::SecurePrefs::setInt(EquippedKey, data.Equipped);
    rt::SecurePrefs::setBool(NameLabelKey, data.NameLabelVisible);
    rt::SecurePrefs::setLong(GoldEarnedTotalKey, data.GoldEarnedTotal);
    if (!data.DemonBest) return;
    const std::size_t count = std::min(data.DemonBest->size(), static_cast<std::size_t>(kDemonTowerCount));
    for (std::size_t t = 0; t < count; ++t)
        rt::SecurePrefs::setInt(DemonBestKeyPrefix + std::to_string(t), (*data.DemonBest)[t]);
}

}  // namespace game
