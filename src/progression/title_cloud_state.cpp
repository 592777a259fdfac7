#include "progression/title_cloud_state.h"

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

}  // namespace game
