#include "platform/data/secure_prefs.h"

#include <bit>
#include <cstring>
#include <system_error>

#include "platform/core/log.h"
#include "platform/data/data_folder.h"
#include "platform/data/date_time.h"
#include "platform/data/files.h"
#include "platform/data/json.h"
#include "platform/data/settings.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kKeyPurpose = "rt.secure-prefs.aes-256-gcm.v1";
constexpr std::string_view kFormat = "rt.secure-prefs";
constexpr int kVersion = 1;

const char* kindName(char k) {
    switch (k) {
        case 'i':
            return "int";
        case 'l':
            return "long";
        case 'b':
            return "bool";
        case 'f':
            return "float";
        case 's':
            return "text";
        case 'v':
            return "vector2";
        default:
            return "unknown";
    }
}

bool knownKind(char k) { return std::string_view("ilbfsv").find(k) != std::string_view::npos; }

// Associated data: binds a sealed value to its key and kind, so values cannot be moved between
// keys or reinterpreted as another kind without failing the check.
Crypto::Bytes aad(std::string_view key, char kind) {
    std::string s = "rt.secure-prefs.v1";
    s += '\0';
    s.append(key);
    s += '\0';
    s += kind;
    return Crypto::Bytes(s.begin(), s.end());
}

void putLe(Crypto::Bytes& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint64_t getLe(const Crypto::Bytes& in, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(in[at + static_cast<std::size_t>(i)]) << (8 * i);
    return v;
}

std::unique_ptr<SecurePrefsStore>& bound() {
    static std::unique_ptr<SecurePrefsStore> s;
    return s;
}

SecurePrefsStore::FailureListener& facadeListener() {
    static SecurePrefsStore::FailureListener l;
    return l;
}

void attachListener(SecurePrefsStore& s) {
    s.setReadFailureListener([](const PrefsReadFailure& f) {
        if (facadeListener()) facadeListener()(f);
    });
}

}  // namespace

fs::path SecurePrefsStore::filePathIn(const fs::path& folder) { return folder / "prefs" / "secure_prefs.json"; }

fs::path SecurePrefsStore::filePath() const { return filePathIn(folder_); }

SecurePrefsStore::SecurePrefsStore(fs::path folder, std::string_view secret)
    : folder_(std::move(folder)), key_(Crypto::deriveKey(secret, kKeyPurpose)) {
    const fs::path file = filePath();
    if (!Files::exists(file)) return;
    try {
        Json root = json::parseStrictObject(Files::readText(file));
        if (root.value("format", std::string()) != kFormat) throw JsonError("not a protected store file");
        if (!root.contains("version") || !json::isIntegerToken(root["version"]) || root["version"].get<int>() != kVersion) {
            throw JsonError("unsupported protected store version");
        }
        const Json& entries = root.at("entries");
        if (!entries.is_object()) throw JsonError("\"entries\" is not an object");
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            Entry e;
            const Json& v = it.value();
            // A damaged entry is kept as it is: reading it reports a failure, and it is written
            // back unchanged until it is set or deleted.
            if (v.is_object()) {
                auto t = v.find("t");
                auto s = v.find("v");
                if (t != v.end() && t->is_string() && t->get_ref<const std::string&>().size() == 1) {
                    e.kind = t->get_ref<const std::string&>()[0];
                }
                if (s != v.end() && s->is_string()) e.sealed = s->get<std::string>();
            }
            entries_.emplace(it.key(), std::move(e));
        }
    } catch (const std::exception& ex) {
        entries_.clear();
        loadFailed_ = true;
        loadError_ = ex.what();
        std::error_code ec;
        fs::path aside = file;
        aside += ".damaged." + DateTime::now().format("yyyyMMddHHmmss");
        fs::copy_file(file, aside, fs::copy_options::overwrite_existing, ec);
        Log::error("[SecurePrefs] the protected store could not be read and was set aside: " + loadError_);
    }
}

bool SecurePrefsStore::hasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void SecurePrefsStore::fail(std::string_view key, std::string reason, bool logIt) const {
    PrefsReadFailure f{std::string(key), std::move(reason)};
    if (logIt && loggedFailures_.insert(f.key).second) {
        // Key names and reasons only; values are never logged.
        Log::warning("[SecurePrefs] read of '" + f.key + "' failed: " + f.reason);
    }
    lastFailure_ = f;
    if (listener_) listener_(f);
}

std::optional<Crypto::Bytes> SecurePrefsStore::read(std::string_view key, PrefKind kind, std::size_t size) const {
    const char want = static_cast<char>(kind);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // The unreadable store was logged once when it was set aside; each read still reports.
        if (loadFailed_) fail(key, "the protected store could not be read: " + loadError_, false);
        return std::nullopt;
    }
    const Entry& e = it->second;
    if (!knownKind(e.kind)) {
        fail(key, "the stored value is damaged");
        return std::nullopt;
    }
    if (e.kind != want) {
        fail(key, std::string("stored as ") + kindName(e.kind) + ", read as " + kindName(want));
        return std::nullopt;
    }
    if (!e.plain) {
        auto sealed = Crypto::tryBase64Decode(e.sealed);
        std::optional<Crypto::Bytes> plain;
        if (sealed) plain = Crypto::aeadOpen(key_, *sealed, aad(key, e.kind));
        if (!plain) {
            fail(key, "the stored value failed its integrity check");
            return std::nullopt;
        }
        e.plain = std::move(plain);
    }
    if (size != 0 && e.plain->size() != size) {
        fail(key, "the stored value has the wrong size");
        return std::nullopt;
    }
    return e.plain;
}

std::int32_t SecurePrefsStore::getInt(std::string_view key, std::int32_t fallback) const {
    auto b = read(key, PrefKind::Int, 4);
    return b ? static_cast<std::int32_t>(static_cast<std::uint32_t>(getLe(*b, 0, 4))) : fallback;
}

std::int64_t SecurePrefsStore::getLong(std::string_view key, std::int64_t fallback) const {
    auto b = read(key, PrefKind::Long, 8);
    return b ? static_cast<std::int64_t>(getLe(*b, 0, 8)) : fallback;
}

bool SecurePrefsStore::getBool(std::string_view key, bool fallback) const {
    auto b = read(key, PrefKind::Bool, 1);
    if (!b) return fallback;
    if ((*b)[0] > 1) {
        fail(key, "the stored value is not a bool");
        return fallback;
    }
    return (*b)[0] == 1;
}

float SecurePrefsStore::getFloat(std::string_view key, float fallback) const {
    auto b = read(key, PrefKind::Float, 4);
    return b ? std::bit_cast<float>(static_cast<std::uint32_t>(getLe(*b, 0, 4))) : fallback;
}

std::string SecurePrefsStore::getString(std::string_view key, std::string_view fallback) const {
    auto b = read(key, PrefKind::Text, 0);
    return b ? std::string(b->begin(), b->end()) : std::string(fallback);
}

Vec2 SecurePrefsStore::getVector2(std::string_view key, Vec2 fallback) const {
    auto b = read(key, PrefKind::Vector2, 8);
    if (!b) return fallback;
    return {std::bit_cast<float>(static_cast<std::uint32_t>(getLe(*b, 0, 4))),
            std::bit_cast<float>(static_cast<std::uint32_t>(getLe(*b, 4, 4)))};
}

bool SecurePrefsStore::write(std::string_view key, PrefKind kind, Crypto::ByteView plain) {
    Entry e;
    e.kind = static_cast<char>(kind);
    e.sealed = Crypto::base64Encode(Crypto::aeadSeal(key_, plain, aad(key, e.kind)));
    e.plain = Crypto::Bytes(plain.begin(), plain.end());
    entries_.insert_or_assign(std::string(key), std::move(e));
    loggedFailures_.erase(std::string(key));
    return persist();
}

bool SecurePrefsStore::setInt(std::string_view key, std::int32_t value) {
    Crypto::Bytes b;
    putLe(b, static_cast<std::uint32_t>(value), 4);
    return write(key, PrefKind::Int, b);
}

bool SecurePrefsStore::setLong(std::string_view key, std::int64_t value) {
    Crypto::Bytes b;
    putLe(b, static_cast<std::uint64_t>(value), 8);
    return write(key, PrefKind::Long, b);
}

bool SecurePrefsStore::setBool(std::string_view key, bool value) {
    Crypto::Bytes b{static_cast<std::uint8_t>(value ? 1 : 0)};
    return write(key, PrefKind::Bool, b);
}

bool SecurePrefsStore::setFloat(std::string_view key, float value) {
    Crypto::Bytes b;
    putLe(b, std::bit_cast<std::uint32_t>(value), 4);
    return write(key, PrefKind::Float, b);
}

bool SecurePrefsStore::setString(std::string_view key, std::string_view value) {
    return write(key, PrefKind::Text, Crypto::view(value));
}

bool SecurePrefsStore::setVector2(std::string_view key, Vec2 value) {
    Crypto::Bytes b;
    putLe(b, std::bit_cast<std::uint32_t>(value.x), 4);
    putLe(b, std::bit_cast<std::uint32_t>(value.y), 4);
    return write(key, PrefKind::Vector2, b);
}

bool SecurePrefsStore::deleteKey(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return true;
    entries_.erase(it);
    return persist();
}

bool SecurePrefsStore::deleteAll() {
    entries_.clear();
    loggedFailures_.clear();
    lastFailure_.reset();
    loadFailed_ = false;
    loadError_.clear();
    dirty_ = false;
    bool ok = true;
    try {
        Files::remove(filePath());
        for (const fs::path& p : Files::listByPrefix(filePath().parent_path(), filePath().filename().string() + ".damaged.")) {
            Files::remove(p);
        }
    } catch (const std::exception& e) {
        ok = false;
        dirty_ = true;
        Log::error(std::string("[SecurePrefs] could not delete the protected store: ") + e.what());
    }
    // The plain preferences share this storage and go with it.
    return PlayerPrefs::wipeFolder(folder_) && ok;
}

bool SecurePrefsStore::save() { return dirty_ ? persist() : true; }

bool SecurePrefsStore::persist() {
    Json root = Json::object();
    root["format"] = kFormat;
    root["version"] = kVersion;
    Json& entries = root["entries"] = Json::object();
    for (const auto& [k, e] : entries_) {
        entries[k] = Json{{"t", std::string(1, e.kind)}, {"v", e.sealed}};
    }
    try {
        Files::makeDir(filePath().parent_path());
        Files::atomicReplace(filePath(), json::toCompact(root));
        dirty_ = false;
        return true;
    } catch (const std::exception& e) {
        dirty_ = true;
        Log::error(std::string("[SecurePrefs] could not write the protected store: ") + e.what());
        return false;
    }
}

// --- SecurePrefs ---

void SecurePrefs::open(fs::path folder) { open(std::move(folder), Settings::storeKey()); }

void SecurePrefs::open(fs::path folder, std::string_view secret) {
    auto s = std::make_unique<SecurePrefsStore>(std::move(folder), secret);
    attachListener(*s);
    bound() = std::move(s);
}

void SecurePrefs::close() { bound().reset(); }

SecurePrefsStore& SecurePrefs::store() {
    if (!bound()) open(DataFolder::path());
    return *bound();
}

void SecurePrefs::setReadFailureListener(SecurePrefsStore::FailureListener listener) {
    facadeListener() = std::move(listener);
}

std::unique_ptr<SecurePrefsStore> SecurePrefs::exchange(std::unique_ptr<SecurePrefsStore> next) {
    if (next) attachListener(*next);
    std::swap(bound(), next);
    return next;
}

SecurePrefs::Scoped::Scoped(fs::path folder) : Scoped(folder, Settings::storeKey()) {}

SecurePrefs::Scoped::Scoped(fs::path folder, std::string_view secret) {
    previousSecure_ = exchange(std::make_unique<SecurePrefsStore>(folder, secret));
    previousPlain_ = PlayerPrefs::exchange(std::make_unique<PlayerPrefsStore>(folder));
}

SecurePrefs::Scoped::~Scoped() {
    exchange(std::move(previousSecure_));
    PlayerPrefs::exchange(std::move(previousPlain_));
}

}  // namespace rt
