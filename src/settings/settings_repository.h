// The one store of the player's settings: typed reads and writes over the protected store that
// write only changed values, mirror each change to its older key and announce it, and the copy
// of all settings that the settings screen takes when it opens and puts back on cancel.
//
// Nothing is cached: every read goes to the store. A missing key reads as the caller's default,
// and so does a value of another kind than the read asks for (the store reports that as a read
// failure and gives the default). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/static_resets.h"

namespace game {

// The settings and the older keys of the panels the settings screen opens, as they were when
// the copy was taken. A key that did not exist is absent from its map; absence is kept on
// restore (the key is deleted again).
struct SettingsSnapshot {
    std::map<std::string, std::int32_t> Ints;
    std::map<std::string, bool> Bools;
    std::map<std::string, std::string> Strings;
};

// Handlers told the key of every setting that changed. The list lives for the whole program (a
// scene reload keeps it); subscribers remove themselves. Handlers run synchronously inside the
// write, after the store and the older key were written; a handler added or removed while the
// event is raised takes effect from the next raise.
class SettingsChangedEvent {
public:
    using Handler = std::function<void(const std::string& key)>;
    // Returns the id to remove the handler with.
    int Add(Handler handler);
    void Remove(int id);
    bool Empty() const { return handlers_.empty(); }
    void Raise(const std::string& key) const;

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

class SettingsRepository {
public:
    static inline SettingsChangedEvent Changed;

    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    // Nothing when the stored integer (a missing key read as the smallest integer) equals
    // `value`; else stores it, mirrors the key to its older key and raises Changed.
    static void SetInt(std::string_view key, std::int32_t value);
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    // Nothing when the stored text equals `value` (a missing or unreadable key reads as none,
    // equal only to none); else stores it, mirrors and raises Changed. The store holds no "none":
    // none written over an existing text stores the empty text.
    static void SetString(std::string_view key, std::optional<std::string_view> value);
    static bool HasKey(std::string_view key);
    // Deletes an existing key and raises Changed; no mirror.
    static void DeleteKey(std::string_view key);

    static SettingsSnapshot Snapshot();
    // Whether a key of the snapshot's lists exists in exactly one of the two, or differs.
    static bool HasChangesFrom(const SettingsSnapshot* snap);
    static bool HasChangesFrom(const SettingsSnapshot& snap) { return HasChangesFrom(&snap); }
    // Puts every key of the lists back as the snapshot had it (deleting the keys it lacks),
    // announcing each key it stored or deleted; the older pick-up keys reach the running game.
    static void Restore(const SettingsSnapshot* snap);
    static void Restore(const SettingsSnapshot& snap) { Restore(&snap); }

private:
    static void Announce(const std::string& key);

    static inline const bool staticResets_ = rt::StaticResets::add(
        "SettingsRepository", rt::StaticSpan::Program, [] { Changed = SettingsChangedEvent{}; });
};

}  // namespace game
