#include "progression/title_cloud_state.h"

#include <algorithm>
#include <cstdint>

#include "platform/data/secure_prefs.h"
#include "progression/title/title_saved_state.h"

namespace game {

TitleCloudData TitleCloudState::Export() {
    TitleCloudData data;
    data.Equipped = static_cast<std::int32_t>(TitleSavedState::Equipped());
    data.NameLabelVisible = TitleSavedState::NameLabelVisible();
    data.GoldEarnedTotal = rt::SecurePrefs::getLong(TitleSavedState::GoldEarnedTotalKey, 0);
    data.Entries.emplace();
    data.DemonBest.emplace();
    data.DemonBest->reserve(TitleSavedState::kDemonTowerCount);
    for (int t = 0; t < TitleSavedState::kDemonTowerCount; ++t)
        data.DemonBest->push_back(TitleSavedState::GetDemonBossBestDifficulty(t));
    data.Counters.emplace();
    data.Flags.emplace();
    return data;
}

void TitleCloudState::Import(const TitleCloudData& data) {
    TitleSavedState::SetEquipped(static_cast<TitleId>(data.Equipped));
    TitleSavedState::SetNameLabelVisible(data.NameLabelVisible);
    rt::SecurePrefs::setLong(TitleSavedState::GoldEarnedTotalKey, data.GoldEarnedTotal);
    if (!data.DemonBest) return;
    // Written as loaded: the cloud copy may lower a best (TitleSavedState only raises them).
    const std::size_t count =
        std::min(data.DemonBest->size(), static_cast<std::size_t>(TitleSavedState::kDemonTowerCount));
    for (std::size_t t = 0; t < count; ++t)
        rt::SecurePrefs::setInt(TitleSavedState::DemonKey(static_cast<int>(t)), (*data.DemonBest)[t]);
}

}  // namespace game
