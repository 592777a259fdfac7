// The protected key-value store: int32, int64, bool, float, text and 2D vector values, each
// encrypted and tamper-checked (AES-256-GCM, bound to its key and kind), in
// prefs/secure_prefs.json of the data folder.
//
// Writes. Every change is persisted through rt::SaveWriter with the copies of a save file
// (".bak0"-".bak2" and ".lkg", each a file of its own). Inside an open rt::SaveScope the changes
// are handed over once, when the outermost scope closes, so several values set by one operation
// are one atomic write; outside a scope each change is a write of its own. A set that equals the
// stored value writes nothing. The main thread hands over only the changed values: the save
// writer keeps the store's file image (the sealed values as committed), seals each commit's
// changes into it and serialises it there, so a change costs the main thread the same whatever
// the size of the store. Loading takes n log n time in the number of keys.
//
// Reads never return garbage: a value that fails its check, a value of another kind than the
// read asks for, or a key of a store whose file could not be read gives the caller's default
// and reports a read failure (lastReadFailure() and the failure listener, with the key).
// A missing key is not a failure.
//
// A damaged file (not one strict JSON object, a duplicated key, cut, flipped or replaced, or a
// folder in its place) is set aside as secure_prefs.json.damaged.<time> (a copy; a non-file is
// moved there; the newest three copies are kept) and the newest copy that still reads (".lkg",
// ".bak0", ".bak1", ".bak2") is copied into its place and as ".lkg": the error is logged and
// reported as a read failure under the key "secure_prefs.json" (loadReport() says more, and
// takeRestoreNotice() tells the restore once). Every copy is a file of its own, so damage made
// to the file in place reaches none of them and the store comes back with its last committed
// value. Without any good copy the store starts empty and loadFailed() is true.
//
// The store shares its folder with the plain preferences: deleteAll() wipes both.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/data/crypto.h"
#include "platform/data/player_prefs.h"

namespace rt {

struct PrefsReadFailure {
    std::string key;
    std::string reason;
};

// What the load of the store found.
struct PrefsLoadReport {
    bool damaged = false;       // the file could not be used as it was
    std::string reason;         // why
    std::string restoredFrom;   // the copy that took its place; empty when none did
};

enum class PrefKind : char { Int = 'i', Long = 'l', Bool = 'b', Float = 'f', Text = 's', Vector2 = 'v' };

class SecurePrefsStore {
public:
    // Binds to `folder` and loads its store (after the save writer's start-up recovery of the
    // folder). `secret` is the setting the encryption key is derived from. A damaged file is set
    // aside and restored as described above.
    SecurePrefsStore(std::filesystem::path folder, std::string_view secret);
    // Hands over a change that waits for its scope's commit.
    ~SecurePrefsStore();
    SecurePrefsStore(const SecurePrefsStore&) = delete;
    SecurePrefsStore& operator=(const SecurePrefsStore&) = delete;

    bool hasKey(std::string_view key) const;

    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    std::int64_t getLong(std::string_view key, std::int64_t fallback = 0) const;
    bool getBool(std::string_view key, bool fallback = false) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    Vec2 getVector2(std::string_view key, Vec2 fallback = {}) const;

    // Each set returns false when the write failed at once (the value is kept in memory anyway,
    // and save() retries); true when it was written, handed to the save writer, or equal to the
    // stored value. A failure the save writer reports later is logged and save() retries too.
    bool setInt(std::string_view key, std::int32_t value);
    bool setLong(std::string_view key, std::int64_t value);
    bool setBool(std::string_view key, bool value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);
    bool setVector2(std::string_view key, Vec2 value);

    bool deleteKey(std::string_view key);
    // Removes every key, the file, its copies, its set-aside copies and the plain preferences of
    // the folder.
    bool deleteAll();
    // Writes the file again when an earlier write failed.
    bool save();

    // The latest read failure, until cleared.
    const std::optional<PrefsReadFailure>& lastReadFailure() const { return lastFailure_; }
    void clearLastReadFailure() { lastFailure_.reset(); }
    using FailureListener = std::function<void(const PrefsReadFailure&)>;
    // A load report not told yet (a restored store) is told to the new listener at once.
    void setReadFailureListener(FailureListener listener);

    bool loadFailed() const { return loadFailed_; }
    // True once when this store was restored from a copy at load (the game tells the player).
    bool takeRestoreNotice();
    const PrefsLoadReport& loadReport() const { return loadReport_; }

    // Grows whenever any store's contents may have changed (a store opened or closed, a value
    // set to another, a key deleted), so that readers of a hot setting can keep its value and
    // read the store again only then.
    static std::uint64_t changeStamp() { return s_changeStamp; }
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path filePath() const;
    static std::filesystem::path filePathIn(const std::filesystem::path& folder);

private:
    struct Entry {
        char kind = '?';
        // Base64 of nonce + ciphertext + tag, as loaded; empty for a value set since (the save
        // writer seals it into the file image).
        std::string sealed;
        mutable std::optional<Crypto::Bytes> plain;  // cached after a successful check
    };
    using Entries = std::map<std::string, Entry, std::less<>>;
    // A value set since the last hand-over, not sealed yet.
    struct NewValue {
        char kind = '?';
        Crypto::Bytes plain;
    };
    // The changes not handed over yet, by key: the new value, or none for a deleted key.
    using Changes = std::map<std::string, std::optional<NewValue>, std::less<>>;
    // The sealed values as committed, which the save writer turns into the file (defined in the
    // source). Only the thread that makes the store's commits touches it once it is handed over.
    class FileImage;
    std::optional<Crypto::Bytes> read(std::string_view key, PrefKind kind, std::size_t size) const;
    bool write(std::string_view key, PrefKind kind, Crypto::ByteView plain);
    void fail(std::string_view key, std::string reason, bool logIt = true) const;
    static Entries parseStore(std::string_view text);
    void load();
    bool restoreFromCopies(const std::string& reason);
    void setAside(const std::filesystem::path& file) const;
    bool persist();
    bool stage();
    void startImage();

    static inline std::uint64_t s_changeStamp = 0;

    std::filesystem::path folder_;
    Crypto::Digest key_{};
    Entries entries_;
    bool dirty_ = false;
    bool loadFailed_ = false;
    std::string loadError_;
    PrefsLoadReport loadReport_;
    bool loadReportTold_ = false;
    bool restoreNoticeTaken_ = false;
    Changes pending_;
    std::shared_ptr<FileImage> image_;
    // Lets a write's result arrive after the store is gone.
    std::shared_ptr<SecurePrefsStore*> self_;
    mutable std::optional<PrefsReadFailure> lastFailure_;
    mutable std::set<std::string, std::less<>> loggedFailures_;
    FailureListener listener_;
};

// Static facade over the store of the data folder (opened on first use with the store key
// setting) or of a folder given to open(). Main thread only.
class SecurePrefs {
public:
    static void open(std::filesystem::path folder);
    static void open(std::filesystem::path folder, std::string_view secret);
    static void close();
    // Whether a store is bound (store() would open one otherwise).
    static bool isOpen();
    static SecurePrefsStore& store();

    static bool hasKey(std::string_view key) { return store().hasKey(key); }
    static std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) { return store().getInt(key, fallback); }
    static std::int64_t getLong(std::string_view key, std::int64_t fallback = 0) { return store().getLong(key, fallback); }
    static bool getBool(std::string_view key, bool fallback = false) { return store().getBool(key, fallback); }
    static float getFloat(std::string_view key, float fallback = 0.0f) { return store().getFloat(key, fallback); }
    static std::string getString(std::string_view key, std::string_view fallback = {}) {
        return store().getString(key, fallback);
    }
    static Vec2 getVector2(std::string_view key, Vec2 fallback = {}) { return store().getVector2(key, fallback); }
    static bool setInt(std::string_view key, std::int32_t v) { return store().setInt(key, v); }
    static bool setLong(std::string_view key, std::int64_t v) { return store().setLong(key, v); }
    static bool setBool(std::string_view key, bool v) { return store().setBool(key, v); }
    static bool setFloat(std::string_view key, float v) { return store().setFloat(key, v); }
    static bool setString(std::string_view key, std::string_view v) { return store().setString(key, v); }
    static bool setVector2(std::string_view key, Vec2 v) { return store().setVector2(key, v); }
    static bool deleteKey(std::string_view key) { return store().deleteKey(key); }
    static bool deleteAll() { return store().deleteAll(); }
    static bool save() { return store().save(); }

    static std::optional<PrefsReadFailure> lastReadFailure() { return store().lastReadFailure(); }
    static void clearLastReadFailure() { store().clearLastReadFailure(); }
    // Kept across open() and close(): every store the facade opens reports to it.
    static void setReadFailureListener(SecurePrefsStore::FailureListener listener);

    // Binds both the protected store and the plain preferences to `folder` for its lifetime,
    // then restores the stores that were bound before (tests).
    class Scoped {
    public:
        explicit Scoped(std::filesystem::path folder);
        Scoped(std::filesystem::path folder, std::string_view secret);
        ~Scoped();
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        std::unique_ptr<SecurePrefsStore> previousSecure_;
        std::unique_ptr<PlayerPrefsStore> previousPlain_;
    };

    static std::unique_ptr<SecurePrefsStore> exchange(std::unique_ptr<SecurePrefsStore> next);
};

}  // namespace rt
