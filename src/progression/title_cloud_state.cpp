/*
 * Copies the stored title state into a cloud record and back. Export walks the title table, the
 * towers and the key lists, so its record has an entry for each of them even where nothing was
 * ever stored. Import walks the same lists rather than the record, which means a value the record
 * lacks is reset to its default instead of keeping the local one. ImportJson only parses, then
 * hands over to Import.
 */
#include "progression/title_cloud_state.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/save_scope.h"
#include "platform/data/json.h"
#include "platform/data/secure_prefs.h"
#include "progression/title/title_database.h"
#include "save/cloud_records.h"

namespace game {

namespace {

// Every title but None, ascending.
const std::vector<TitleId>& TitleIds() {
    // Built once, on the first call, from the fixed title table.
    static const std::vector<TitleId> ids = [] {
        std::vector<TitleId> out;
        for (const TitleDefinition& def : TitleDatabase::All())
            if (def.id != TitleId::None) out.push_back(def.id);
        // IsTitle searches this list by bisection, which needs ascending order; erasing the
        // repeats gives each title a single entry in the export.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }();
    return ids;
}

bool IsTitle(std::int32_t id) {
    const std::vector<TitleId>& ids = TitleIds();
    return std::binary_search(ids.begin(), ids.end(), static_cast<TitleId>(id));
}

// One star for a single-tier title, otherwise three.
int StarCap(TitleId id) {
    const TitleDefinition* def = TitleDatabase::Get(id);
    return def && def->stageOneOnly ? 1 : 3;
}

}  // namespace

TitleCloudData TitleCloudState::Export() {
    TitleCloudData data;
    data.Equipped = static_cast<std::int32_t>(TitleSavedState::Equipped());
    data.NameLabelVisible = TitleSavedState::NameLabelVisible();
    data.GoldEarnedTotal = rt::SecurePrefs::getLong(TitleSavedState::GoldEarnedTotalKey, 0);
    // The lists are optional in the record, so each must be created before it is filled.
    data.Entries.emplace();
    data.Entries->reserve(TitleIds().size());
    for (TitleId id : TitleIds())
        data.Entries->push_back(
            {static_cast<std::int32_t>(id), TitleSavedState::GetStars(id), TitleSavedState::GetProgress(id)});
    data.DemonBest.emplace();
    data.DemonBest->reserve(TitleSavedState::kDemonTowerCount);
    for (int t = 0; t < TitleSavedState::kDemonTowerCount; ++t)
        data.DemonBest->push_back(TitleSavedState::GetDemonBossBestDifficulty(t));
    data.Counters.emplace();
    for (const char* key : CounterKeys) (*data.Counters)[key] = TitleSavedState::GetCounter(key);
    data.Flags.emplace();
    for (const char* key : FlagKeys) (*data.Flags)[key] = TitleSavedState::GetFlag(key);
    return data;
}

bool TitleCloudState::Import(const TitleCloudData& data) {
    // Both checks come before the first write, so a refused record leaves the store as it was.
    if (data.Version != kVersion || !data.Entries) return false;
    // The entries by id; a later entry of one id replaces the earlier.
    std::map<TitleId, const TitleCloudEntry*> entries;
    for (const TitleCloudEntry& e : *data.Entries)
        if (e.Id >= 0 && IsTitle(e.Id)) entries[static_cast<TitleId>(e.Id)] = &e;

    // Groups all the writes below into one commit.
    rt::SaveScope scope;
    for (TitleId id : TitleIds()) {
        const auto it = entries.find(id);
        const TitleCloudEntry* e = it == entries.end() ? nullptr : it->second;
        // A title without an entry drops to 0 stars. An entry with 3 stars for a single-tier title
        // is stored as 1, one with -2 as 0.
        rt::SecurePrefs::setInt(TitleSavedState::StarKey(id), e ? std::clamp(e->Stars, 0, StarCap(id)) : 0);
        rt::SecurePrefs::setLong(TitleSavedState::ProgressKey(id), e ? std::max<std::int64_t>(e->Progress, 0) : 0);
    }
    for (int t = 0; t < TitleSavedState::kDemonTowerCount; ++t) {
        const auto at = static_cast<std::size_t>(t);
        // The list may be absent or shorter than the tower count: with 10 values, towers 10 to 12
        // are set to -1.
        const bool has = data.DemonBest && at < data.DemonBest->size();
        rt::SecurePrefs::setInt(TitleSavedState::DemonKey(t), has ? std::max((*data.DemonBest)[at], -1) : -1);
    }
    for (const char* key : CounterKeys) {
        // The default doubles as the lower bound: -5 becomes -1 for "Tt_LordBest" but 0 for
        // "Tt_DeathCount".
        const int floor = TitleSavedState::CounterDefault(key);
        std::int32_t value = floor;
        if (data.Counters)
            if (const auto it = data.Counters->find(key); it != data.Counters->end()) value = std::max(it->second, floor);
        rt::SecurePrefs::setInt(key, value);
    }
    for (const char* key : FlagKeys) {
        bool on = false;
        if (data.Flags)
            if (const auto it = data.Flags->find(key); it != data.Flags->end()) on = it->second;
        rt::SecurePrefs::setBool(key, on);
    }
    rt::SecurePrefs::setLong(TitleSavedState::GoldEarnedTotalKey, std::max<std::int64_t>(data.GoldEarnedTotal, 0));
    // None holds no star, so it is stored as none (-1) like an unknown id.
    const bool keepEquipped =
        IsTitle(data.Equipped) && TitleSavedState::GetStars(static_cast<TitleId>(data.Equipped)) >= 1;
    // The star test reads the stars just written, so this must stay after the entry loop; run
    // earlier, it would judge the title by the old local stars.
    TitleSavedState::SetEquipped(keepEquipped ? static_cast<TitleId>(data.Equipped) : TitleId::None);
    TitleSavedState::SetNameLabelVisible(data.NameLabelVisible);
    TitleSavedState::SetSchemaVersion(TitleSavedState::CurrentSchemaVersion);
    return true;
}

bool TitleCloudState::ImportJson(std::string_view text) {
    std::optional<TitleCloudData> data;
    try {
        // A parse failure throws before Import is reached, so nothing has been written when the
        // text is refused.
        data = CloudRecordJson::Read<TitleCloudData>(text);
    } catch (const rt::JsonError& e) {
        rt::Log::warning(std::string("[Title] a title record that is not of its shape is refused: ") + e.what());
        return false;
    }
    return data && Import(*data);
}

}  // namespace game
