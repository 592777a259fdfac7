// Plain preferences: int, float and text values in a JSON file of the data folder
// (prefs/player_prefs.json). Input bindings and the language choice live here. Every change is
// handed to rt::SaveWriter at once (inside an open save scope, once when the scope closes), so the
// main thread never waits for the disk; the file is replaced whole, atomically.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace rt {

class PlayerPrefsStore {
public:
    // Binds to `folder` (the data folder or a test folder) and loads what is stored there. A
    // damaged file is kept aside as player_prefs.json.damaged and the store starts empty.
    explicit PlayerPrefsStore(std::filesystem::path folder);
    ~PlayerPrefsStore();
    PlayerPrefsStore(const PlayerPrefsStore&) = delete;
    PlayerPrefsStore& operator=(const PlayerPrefsStore&) = delete;

    bool hasKey(std::string_view key) const;
    // A value stored under another kind reads as the default.
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    // Setting the value an entry already holds (same kind) writes nothing. Each set returns false when the write failed at once (immediate mode); a write that fails
    // later on the writer thread is logged and made again by the next change or save(). The value
    // is kept in memory anyway.
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);
    bool deleteKey(std::string_view key);
    // Removes every key and the file.
    bool deleteAll();
    // Writes the file again when an earlier write failed.
    bool save();

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path filePath() const;
    static std::filesystem::path filePathIn(const std::filesystem::path& folder);

private:
    using Value = std::variant<int, float, std::string>;
    bool set(std::string_view key, Value value);
    bool persist();
    bool stage();
    std::filesystem::path folder_;
    // Lets a write's result find the store while it exists.
    std::shared_ptr<PlayerPrefsStore*> self_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
};

// Static facade over the store of the data folder (opened on first use) or of a folder given
// to open(). Main thread only.
class PlayerPrefs {
public:
    static void open(std::filesystem::path folder);
    // Forgets the bound store; the next use opens the data folder's.
    static void close();
    static PlayerPrefsStore& store();

    static bool hasKey(std::string_view key) { return store().hasKey(key); }
    static int getInt(std::string_view key, int fallback = 0) { return store().getInt(key, fallback); }
    static float getFloat(std::string_view key, float fallback = 0.0f) { return store().getFloat(key, fallback); }
    static std::string getString(std::string_view key, std::string_view fallback = {}) {
        return store().getString(key, fallback);
    }
    static bool setInt(std::string_view key, int value) { return store().setInt(key, value); }
    static bool setFloat(std::string_view key, float value) { return store().setFloat(key, value); }
    static bool setString(std::string_view key, std::string_view value) { return store().setString(key, value); }
    static bool deleteKey(std::string_view key) { return store().deleteKey(key); }
    static bool deleteAll() { return store().deleteAll(); }
    static bool save() { return store().save(); }

    // Wipes the plain prefs of `folder`: through the bound store when it is that folder's,
    // else by removing the file. The protected store's deleteAll calls this.
    static bool wipeFolder(const std::filesystem::path& folder);

    // Internal to the facades: swaps the bound store (ScopedPrefsFolder uses it).
    static std::unique_ptr<PlayerPrefsStore> exchange(std::unique_ptr<PlayerPrefsStore> next);
};

}  // namespace rt
