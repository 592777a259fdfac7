/*
 * SetInt and SetString compare with the stored value, write it and its older key inside one save
 * scope, and then raise Changed; the bool calls are thin wrappers over the int ones. Snapshot,
 * HasChangesFrom and Restore walk the same four key lists, so a key missing from those lists is
 * neither noticed as changed nor put back. Restore writes to the store directly instead of through
 * the setters, and also updates the running copies in EnvironmentSet for the older keys.
 */
#include "settings/settings_repository.h"

#include <algorithm>
#include <limits>

#include "platform/core/save_scope.h"
#include "platform/data/secure_prefs.h"
#include "settings/environment_set.h"
#include "settings/settings_key.h"
#include "settings/settings_legacy_bridge.h"

namespace game {

namespace {

using Prefs = rt::SecurePrefs;

// The stored text, or none when the key is missing or holds another kind: read with two
// different fallbacks, which only a failed read can both give back.
std::optional<std::string> StoredText(std::string_view key) {
    if (!Prefs::hasKey(key)) return std::nullopt;
    // A stored "a" makes the first read equal its fallback, but the second read then gives "a"
    // rather than "b", so the text is returned.
    std::string first = Prefs::getString(key, "a");
    if (first == "a" && Prefs::getString(key, "b") == "b") return std::nullopt;
    return first;
}

// The running copy of an older pick-up key of the snapshot (stores value AND 1 under the key).
void ApplyPickupRarity(std::string_view key, int value) {
    if (key == SettingsKey::Legacy::SmartDropNormal) EnvironmentSet::setSmartDropNormal(value & 1);
    else if (key == SettingsKey::Legacy::SmartDropRare) EnvironmentSet::setSmartDropRare(value & 1);
    else if (key == SettingsKey::Legacy::SmartDropUnique) EnvironmentSet::setSmartDropUnique(value & 1);
    else if (key == SettingsKey::Legacy::SmartDropLegend) EnvironmentSet::setSmartDropLegend(value & 1);
}

}  // namespace

// --- Changed ---

int SettingsChangedEvent::Add(Handler handler) {
    // Ids count up from 1, so removing one handler leaves the ids of the others valid.
    const int id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void SettingsChangedEvent::Remove(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void SettingsChangedEvent::Raise(const std::string& key) const {
    if (handlers_.empty()) return;
    // The list as it is now: a handler may add or remove handlers.
    const std::vector<std::pair<int, Handler>> handlers = handlers_;
    for (const auto& [id, handler] : handlers)
        if (handler) handler(key);
}

// --- Values ---

void SettingsRepository::Announce(const std::string& key) { Changed.Raise(key); }

std::int32_t SettingsRepository::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Prefs::getInt(key, defaultValue);
}

void SettingsRepository::SetInt(std::string_view key, std::int32_t value) {
    // The smallest integer stands for a missing key, so writing a value equal to the caller's
    // default, say 0, to a missing key still stores it and makes the key exist.
    if (GetInt(key, std::numeric_limits<std::int32_t>::min()) == value) return;
    const std::string name(key);
    {
        rt::SaveScope scope;  // the value and its older key are one commit
        Prefs::setInt(key, value);
        SettingsLegacyBridge::SyncChangedKeyToLegacy(name);
    }
    // Announced after the scope above has ended, so a handler that reads or writes settings works
    // outside it.
    Announce(name);
}

bool SettingsRepository::GetBool(std::string_view key, bool defaultValue) {
    return GetInt(key, defaultValue ? 1 : 0) != 0;
}

void SettingsRepository::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

std::string SettingsRepository::GetString(std::string_view key, std::string_view defaultValue) {
    return Prefs::getString(key, defaultValue);
}

void SettingsRepository::SetString(std::string_view key, std::optional<std::string_view> value) {
    const std::optional<std::string> stored = StoredText(key);
    // Equal means both none or both the same text: a missing key against "" differs and is
    // written, "x" against "x" is not.
    if (stored.has_value() == value.has_value() && (!stored || *stored == *value)) return;
    const std::string name(key);
    {
        rt::SaveScope scope;
        Prefs::setString(key, value.value_or(std::string_view{}));
        SettingsLegacyBridge::SyncChangedKeyToLegacy(name);
    }
    Announce(name);
}

bool SettingsRepository::HasKey(std::string_view key) { return Prefs::hasKey(key); }

void SettingsRepository::DeleteKey(std::string_view key) {
    if (!HasKey(key)) return;
    Prefs::deleteKey(key);
    Announce(std::string(key));
}

// --- Snapshot ---

SettingsSnapshot SettingsRepository::Snapshot() {
    SettingsSnapshot snap;
    // HasKey is asked first so that a missing key stays out of the map; the fallback 0 would
    // otherwise be saved as if the player had set it.
    for (const char* key : SettingsKey::AllIntKeys)
        if (HasKey(key)) snap.Ints[key] = Prefs::getInt(key, 0);
    for (const char* key : SettingsKey::LegacySnapshotIntKeys)
        if (HasKey(key)) snap.Ints[key] = Prefs::getInt(key, 0);
    for (const char* key : SettingsKey::LegacySnapshotBoolKeys)
        if (HasKey(key)) snap.Bools[key] = Prefs::getBool(key, false);
    for (const char* key : SettingsKey::AllStringKeys)
        if (HasKey(key)) snap.Strings[key] = Prefs::getString(key, "");
    return snap;
}

bool SettingsRepository::HasChangesFrom(const SettingsSnapshot* snap) {
    if (!snap) return false;
    const auto intsDiffer = [&](const auto& keys) {
        return std::any_of(keys.begin(), keys.end(), [&](const char* key) {
            const auto it = snap->Ints.find(key);
            const bool stored = HasKey(key);
            // A key stored now but absent from the snapshot counts as changed, even when its value
            // equals the default; past this line both sides agree, so `it` is valid whenever
            // `stored` is true.
            if ((it != snap->Ints.end()) != stored) return true;
            return stored && Prefs::getInt(key, 0) != it->second;
        });
    };
    if (intsDiffer(SettingsKey::AllIntKeys)) return true;
    for (const char* key : SettingsKey::AllStringKeys) {
        const auto it = snap->Strings.find(key);
        const bool stored = HasKey(key);
        if ((it != snap->Strings.end()) != stored) return true;
        if (stored && Prefs::getString(key, "") != it->second) return true;
    }
    if (intsDiffer(SettingsKey::LegacySnapshotIntKeys)) return true;
    for (const char* key : SettingsKey::LegacySnapshotBoolKeys) {
        const auto it = snap->Bools.find(key);
        const bool stored = HasKey(key);
        if ((it != snap->Bools.end()) != stored) return true;
        if (stored && Prefs::getBool(key, false) != it->second) return true;
    }
    return false;
}

void SettingsRepository::Restore(const SettingsSnapshot* snap) {
    if (!snap) return;
    rt::SaveScope scope;  // the whole restore is one commit
    // Each key of the snapshot is written back, each key it lacks deleted; the others are left.
    const auto restore = [](const auto& keys, const auto& stored, auto set) {
        for (const char* key : keys) {
            if (const auto it = stored.find(key); it != stored.end()) {
                set(key, it->second);
            } else if (HasKey(key)) {
                Prefs::deleteKey(key);
            } else {
                continue;
            }
            // Keys put back are mirrored and announced even when their value did not change, and a
            // handler called here may still see later keys with their values from before the
            // restore.
            SettingsLegacyBridge::SyncChangedKeyToLegacy(key);
            Announce(key);
        }
    };
    restore(SettingsKey::AllIntKeys, snap->Ints, [](const char* key, int v) { Prefs::setInt(key, v); });
    restore(SettingsKey::AllStringKeys, snap->Strings, [](const char* key, const std::string& v) { Prefs::setString(key, v); });
    // The older keys of the pick-up and brightness panels: no mirror, they are older keys.
    for (const char* key : SettingsKey::LegacySnapshotIntKeys) {
        // These follow the mirrored keys, so where a mirror above wrote one of them the snapshot's
        // own value stays.
        int value = 0;
        if (const auto it = snap->Ints.find(key); it != snap->Ints.end()) {
            Prefs::setInt(key, it->second);
            value = it->second;
        } else if (HasKey(key)) {
            Prefs::deleteKey(key);
            // With the key gone this read gives its fallback, so the running pick-up flag goes
            // back to 1.
            value = Prefs::getInt(key, 1);
        } else {
            continue;
        }
        ApplyPickupRarity(key, value);
        Announce(key);
    }
    for (const char* key : SettingsKey::LegacySnapshotBoolKeys) {
        // A deleted key leaves false, the same default the snapshot reads use.
        bool value = false;
        if (const auto it = snap->Bools.find(key); it != snap->Bools.end()) {
            Prefs::setBool(key, it->second);
            value = it->second;
        } else if (HasKey(key)) {
            Prefs::deleteKey(key);
        } else {
            continue;
        }
        if (std::string_view(key) == SettingsKey::Legacy::LightErrerForceFixed) EnvironmentSet::lightErrerForceFixed = value;
        Announce(key);
    }
}

}  // namespace game
