/*
 * Keeps int, float and string preferences in memory and mirrors them to one JSON file in the
 * store's folder. The constructor loads the file, and a change rewrites it whole through
 * SaveWriter, at once or when the surrounding gathered operation commits. `dirty_` marks values
 * not yet handed over or whose write failed, and decides whether a later save has work to do. The
 * static functions at the end manage the single store shared by the process, created on first use.
 */
#include "platform/data/player_prefs.h"

#include <system_error>

#include "platform/core/log.h"
#include "platform/data/data_folder.h"
#include "platform/data/date_time.h"
#include "platform/data/files.h"
#include "platform/data/json.h"
#include "platform/data/save_writer.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

std::unique_ptr<PlayerPrefsStore>& boundPlayerPrefs() {
    static std::unique_ptr<PlayerPrefsStore> s;
    return s;
}

bool samePlace(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // Compares the actual files, so links and relative paths match. It fails when a path does not
    // exist, and then the spelling decides.
    if (fs::equivalent(a, b, ec)) return true;
    return a.lexically_normal() == b.lexically_normal();
}

}  // namespace

fs::path PlayerPrefsStore::filePathIn(const fs::path& folder) { return folder / "prefs" / "player_prefs.json"; }

fs::path PlayerPrefsStore::filePath() const { return filePathIn(folder_); }

PlayerPrefsStore::PlayerPrefsStore(fs::path folder)
    : folder_(std::move(folder)), self_(std::make_shared<PlayerPrefsStore*>(this)) {
    const fs::path file = filePath();
    if (!Files::exists(file)) return;
    try {
        Json root = json::parseStrictObject(Files::readText(file));
        const Json* values = root.contains("values") ? &root["values"] : nullptr;
        if (!values || !values->is_object()) throw JsonError("missing \"values\"");
        for (auto it = values->begin(); it != values->end(); ++it) {
            const Json& v = it.value();
            if (v.is_number_integer()) {
                auto i = json::asInt32(v);
                // An integer beyond 32 bits, such as 3000000000, is skipped, and so are booleans,
                // nulls, arrays and objects; the other keys still load.
                if (i) values_.emplace(it.key(), *i);
            } else if (v.is_number_float()) {
                values_.emplace(it.key(), static_cast<float>(v.get<double>()));
            } else if (v.is_string()) {
                values_.emplace(it.key(), v.get<std::string>());
            }
        }
    } catch (const std::exception& e) {
        // The failure may come after some values were loaded; the store starts empty rather than
        // half filled. The file is copied, not moved, so the original stays in place until the
        // next write replaces it.
        values_.clear();
        std::error_code ec;
        fs::path aside = file;
        aside += ".damaged." + DateTime::now().format("yyyyMMddHHmmss");
        fs::copy_file(file, aside, fs::copy_options::overwrite_existing, ec);
        Log::error(std::string("[PlayerPrefs] the preferences file could not be read and was set aside: ") + e.what());
    }
}

bool PlayerPrefsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int PlayerPrefsStore::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Types are not converted: a key stored as a float or a string gives the fallback here.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float PlayerPrefsStore::getFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string PlayerPrefsStore::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

bool PlayerPrefsStore::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    // An equal value costs no write unless an earlier one is still outstanding, in which case
    // setting it again retries. Int 1 and float 1 differ, since the variant compares the type
    // first.
    if (it != values_.end() && it->second == value) return dirty_ ? persist() : true;
    values_.insert_or_assign(std::string(key), std::move(value));
    return persist();
}

bool PlayerPrefsStore::setInt(std::string_view key, int value) { return set(key, Value(value)); }

bool PlayerPrefsStore::setFloat(std::string_view key, float value) { return set(key, Value(value)); }

bool PlayerPrefsStore::setString(std::string_view key, std::string_view value) {
    return set(key, Value(std::string(value)));
}

bool PlayerPrefsStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return true;
    values_.erase(it);
    return persist();
}

// A callback registered by persist holds a bare `this`, so the writer is called with the same key
// while the members still exist.
PlayerPrefsStore::~PlayerPrefsStore() { SaveWriter::prepareNow(this); }

bool PlayerPrefsStore::deleteAll() {
    values_.clear();
    // Cleared before the writer settles, so that a stage() still waiting there finds nothing to do
    // and cannot write the file anew.
    dirty_ = false;
    try {
        // Nothing of this store may land after the removal.
        SaveWriter::settle();
        Files::remove(filePath());
        return true;
    } catch (const std::exception& e) {
        // The values stay cleared in memory, and the flag lets a later save() write the empty set
        // over the file that could not be removed.
        dirty_ = true;
        Log::error(std::string("[PlayerPrefs] could not delete the preferences file: ") + e.what());
        return false;
    }
}

bool PlayerPrefsStore::save() { return dirty_ ? persist() : true; }

// Inside a gathered operation, true means only that the write is scheduled; a failure shows up
// later in the log and in `dirty_`.
bool PlayerPrefsStore::persist() {
    dirty_ = true;
    if (SaveWriter::gathering()) {
        // Serialised once, when the operation's outermost scope closes.
        SaveWriter::beforeCommit(this, [this] { stage(); });
        return true;
    }
    return stage();
}

bool PlayerPrefsStore::stage() {
    // Several changes in one operation need one write: the first stage() clears the flag and
    // further calls stop here.
    if (!dirty_) return true;
    Json root = Json::object();
    root["format"] = "rt.player-prefs";
    root["version"] = 1;
    Json& values = root["values"] = Json::object();
    for (const auto& [k, v] : values_) {
        std::visit([&](const auto& x) { values[k] = x; }, v);
    }
    const std::string text = json::toCompact(root);
    // Cleared before the write, because the callback sets it again on failure; clearing it
    // afterwards could wipe out that report.
    dirty_ = false;
    // The result may arrive after the store is gone. The store holds the shared pointer, so lock()
    // then gives null and only the log entry is made.
    std::weak_ptr<PlayerPrefsStore*> self = self_;
    const SaveWriter::Status status = SaveWriter::write(
        SaveFileWrite{filePath(), std::vector<std::uint8_t>(text.begin(), text.end()), false},
        [self](const SaveCommitResult& r) {
            if (r.written) return;
            Log::error("[PlayerPrefs] could not write the preferences file: " + r.error);
            if (auto store = self.lock()) (*store)->dirty_ = true;
        });
    return status != SaveWriter::Status::Failed;
}

// --- PlayerPrefs ---

void PlayerPrefs::open(fs::path folder) { boundPlayerPrefs() = std::make_unique<PlayerPrefsStore>(std::move(folder)); }

void PlayerPrefs::close() { boundPlayerPrefs().reset(); }

// The reference lasts until open, close or exchange replaces the store. After close, the next call
// creates one in the default data folder.
PlayerPrefsStore& PlayerPrefs::store() {
    if (!boundPlayerPrefs()) boundPlayerPrefs() = std::make_unique<PlayerPrefsStore>(DataFolder::path());
    return *boundPlayerPrefs();
}

bool PlayerPrefs::wipeFolder(const fs::path& folder) {
    // The bound store has to do its own deletion; with only the file removed, its next write would
    // bring the old values back from memory.
    if (boundPlayerPrefs() && samePlace(boundPlayerPrefs()->folder(), folder)) return boundPlayerPrefs()->deleteAll();
    try {
        Files::remove(PlayerPrefsStore::filePathIn(folder));
        return true;
    } catch (const std::exception& e) {
        Log::error(std::string("[PlayerPrefs] could not delete the preferences file: ") + e.what());
        return false;
    }
}

// Ownership passes both ways: the caller gets the former store, or null if there was none. Passing
// null leaves none bound, so the next store() call opens the default.
std::unique_ptr<PlayerPrefsStore> PlayerPrefs::exchange(std::unique_ptr<PlayerPrefsStore> next) {
    std::swap(boundPlayerPrefs(), next);
    return next;
}

}  // namespace rt
