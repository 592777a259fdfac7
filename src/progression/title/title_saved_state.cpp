/*
 * Reads and writes title state straight through to the protected store, holding no copy in memory.
 * Each getter supplies the default for a key not yet written, so a fresh store reads as no title
 * equipped, label shown, zero stars and no demon-realm best. Setters that guard a range or a
 * maximum do so before writing, and the two best-value setters read the old value back first.
 */
#include "progression/title/title_saved_state.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "platform/data/secure_prefs.h"

namespace game {

int TitleSavedState::SchemaVersion() { return rt::SecurePrefs::getInt("Tt_Schema", 0); }
void TitleSavedState::SetSchemaVersion(int version) { rt::SecurePrefs::setInt("Tt_Schema", version); }

TitleId TitleSavedState::Equipped() { return static_cast<TitleId>(rt::SecurePrefs::getInt("Tt_Equip", -1)); }
void TitleSavedState::SetEquipped(TitleId id) { rt::SecurePrefs::setInt("Tt_Equip", static_cast<int>(id)); }

bool TitleSavedState::NameLabelVisible() { return rt::SecurePrefs::getBool("Tt_LabelOn", true); }
void TitleSavedState::SetNameLabelVisible(bool on) { rt::SecurePrefs::setBool("Tt_LabelOn", on); }

int TitleSavedState::GetStars(TitleId id) { return rt::SecurePrefs::getInt(StarKey(id), 0); }
void TitleSavedState::SetStars(TitleId id, int stars) { rt::SecurePrefs::setInt(StarKey(id), std::clamp(stars, 0, 3)); }

std::int64_t TitleSavedState::GetProgress(TitleId id) { return rt::SecurePrefs::getLong(ProgressKey(id), 0); }
void TitleSavedState::SetProgress(TitleId id, std::int64_t value) { rt::SecurePrefs::setLong(ProgressKey(id), value); }
void TitleSavedState::AddProgress(TitleId id, std::int64_t delta) { SetProgress(id, GetProgress(id) + delta); }

int TitleSavedState::GetDemonBossBestDifficulty(int tower) {
    if (tower < 0 || tower >= kDemonTowerCount) return -1;
    return rt::SecurePrefs::getInt(DemonKey(tower), -1);
}

void TitleSavedState::SetDemonBossBestDifficulty(int tower, int difficulty) {
    if (tower < 0 || tower >= kDemonTowerCount) return;
    // A tower with no best reads as -1, so even difficulty 0 is above it and gets stored.
    if (difficulty > GetDemonBossBestDifficulty(tower)) rt::SecurePrefs::setInt(DemonKey(tower), difficulty);
}

int TitleSavedState::CounterDefault(const char* key) {
    // The choice rests on the key's spelling: "Tt_LordBest" gives -1, "Tt_DeathCount" gives 0.
    // Renaming a key can change its default.
    return std::string_view(key).ends_with("Best") ? -1 : 0;
}

int TitleSavedState::GetCounter(const char* key) { return rt::SecurePrefs::getInt(key, CounterDefault(key)); }

void TitleSavedState::AddCounter(const char* key, int delta) {
    // The sum is made in 64 bits so that it cannot wrap before the clamp: 2147483647 + 1 is stored
    // as 2147483647.
    const std::int64_t n = std::max(rt::SecurePrefs::getInt(key, 0), 0);
    rt::SecurePrefs::setInt(key, static_cast<std::int32_t>(std::clamp<std::int64_t>(n + delta, 0, INT32_MAX)));
}

void TitleSavedState::RaiseBest(const char* key, int value) {
    if (value > GetCounter(key)) rt::SecurePrefs::setInt(key, value);
}

bool TitleSavedState::GetFlag(const char* key) { return rt::SecurePrefs::getBool(key, false); }
void TitleSavedState::SetFlag(const char* key) { rt::SecurePrefs::setBool(key, true); }

}  // namespace game
