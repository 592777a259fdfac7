#include "platform/data/secure_prefs.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <system_error>

#include "platform/core/log.h"
#include "platform/data/data_folder.h"
#include "platform/data/date_time.h"
#include "platform/data/files.h"
#include "platform/data/json.h"
#include "platform/data/save_writer.h"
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

constexpr const char* kDamagedInfix = ".damaged.";
constexpr std::size_t kKeptDamagedCopies = 3;

bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t n = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            if (c == 0xE0) lo = 0xA0;  // no overlong forms
            if (c == 0xED) hi = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
        } else {
            return false;
        }
        if (s.size() - i <= n) return false;
        const auto c1 = static_cast<unsigned char>(s[i + 1]);
        if (c1 < lo || c1 > hi) return false;
        for (std::size_t k = 2; k <= n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += n + 1;
    }
    return true;
}

// The text of a store file's bytes; a leading byte-order mark is dropped.
std::string_view textOf(const Files::Bytes& bytes) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return text;
}

std::unique_ptr<SecurePrefsStore>& boundSecurePrefs() {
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

// The store's file as the save writer makes it: the sealed values of every committed change,
// sealed and serialised on the thread that makes the commit durable.
class SecurePrefsStore::FileImage {
public:
    FileImage(const Entries& entries, const Crypto::Digest& key) : key_(key) {
        // Every entry of a store just loaded (or just emptied) holds its sealed text.
        for (const auto& [name, e] : entries) values_.emplace_hint(values_.end(), name, Sealed{e.kind, e.sealed});
    }

    void apply(const Changes& changes) {
        for (const auto& [name, value] : changes) {
            if (!value) {
                values_.erase(name);
                continue;
            }
            values_.insert_or_assign(
                name, Sealed{value->kind,
                             Crypto::base64Encode(Crypto::aeadSeal(key_, value->plain, aad(name, value->kind)))});
        }
    }

    // Built as text from the sorted keys: the same bytes the JSON writer gave, in linear time.
    Crypto::Bytes bytes() {
        std::string out;
        out.reserve(lastSize_ + lastSize_ / 8 + 128);
        out += R"({"format":")";
        out += kFormat;
        out += R"(","version":)";
        out += std::to_string(kVersion);
        out += R"(,"entries":{)";
        bool first = true;
        for (const auto& [k, v] : values_) {
            if (!first) out += ',';
            first = false;
            json::appendQuoted(out, k);
            out += R"(:{"t":)";
            json::appendQuoted(out, std::string_view(&v.kind, 1));
            out += R"(,"v":)";
            json::appendQuoted(out, v.sealed);
            out += '}';
        }
        out += "}}";
        lastSize_ = out.size();
        return Crypto::Bytes(out.begin(), out.end());
    }

private:
    struct Sealed {
        char kind = '?';
        std::string sealed;
    };
    Crypto::Digest key_;
    std::map<std::string, Sealed, std::less<>> values_;
    std::size_t lastSize_ = 0;
};

fs::path SecurePrefsStore::filePathIn(const fs::path& folder) { return folder / "prefs" / "secure_prefs.json"; }

fs::path SecurePrefsStore::filePath() const { return filePathIn(folder_); }

SecurePrefsStore::SecurePrefsStore(fs::path folder, std::string_view secret)
    : folder_(std::move(folder)),
      key_(Crypto::deriveKey(secret, kKeyPurpose)),
      self_(std::make_shared<SecurePrefsStore*>(this)) {
    // A commit that a kill stopped half-way is completed before anything of it is read, and no
    // write handed over earlier is still on its way.
    SaveWriter::recoverOnce(folder_);
    SaveWriter::settle();
    load();
    startImage();
    ++s_changeStamp;
}

void SecurePrefsStore::startImage() {
    pending_.clear();
    image_ = std::make_shared<FileImage>(entries_, key_);
}

SecurePrefsStore::~SecurePrefsStore() {
    ++s_changeStamp;
    try {
        SaveWriter::prepareNow(this);
    } catch (const std::exception& e) {
        Log::error(std::string("[SecurePrefs] could not hand over the last change: ") + e.what());
    }
}

SecurePrefsStore::Entries SecurePrefsStore::parseStore(std::string_view text) {
    // {"format": "rt.secure-prefs", "version": 1, "entries": {<key>: {"t": <kind>, "v": <sealed>}}},
    // read by the strict parse into a tree sorted by name, which the map takes in order.
    const SortedJson root = json::parseStrictSortedObject(text);
    const auto format = root.find("format");
    if (format == root.end() || !format->is_string() || format->get_ref<const std::string&>() != kFormat) {
        throw JsonError("not a protected store file");
    }
    const auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer() || version->get<std::int64_t>() != kVersion) {
        throw JsonError("unsupported protected store version");
    }
    const auto list = root.find("entries");
    if (list == root.end()) throw JsonError("\"entries\" is missing");
    if (!list->is_object()) throw JsonError("\"entries\" is not an object");
    Entries entries;
    for (const auto& [key, v] : list->items()) {
        Entry e;
        // A damaged entry is kept as it is: reading it reports a failure, and it is written back
        // unchanged until it is set or deleted.
        if (v.is_object()) {
            const auto t = v.find("t");
            const auto sealed = v.find("v");
            if (t != v.end() && t->is_string() && t->get_ref<const std::string&>().size() == 1) {
                e.kind = t->get_ref<const std::string&>()[0];
            }
            if (sealed != v.end() && sealed->is_string()) e.sealed = sealed->get<std::string>();
        }
        entries.emplace_hint(entries.end(), key, std::move(e));
    }
    return entries;
}

void SecurePrefsStore::load() {
    const fs::path file = filePath();
    if (Files::exists(file)) {
        std::string reason;
        Files::Bytes bytes;
        try {
            // Anything but a regular file (a folder, a FIFO) is refused here with its kind.
            bytes = Files::readBytes(file);
            entries_ = parseStore(textOf(bytes));
        } catch (const std::exception& e) {
            reason = e.what();
        }
        if (reason.empty()) {
            // The file after the latest good load is the last known good copy (a copy of its
            // own, written by the save writer when it differs).
            try {
                SaveWriter::keepLastKnownGood(file, bytes);
            } catch (const std::exception& e) {
                Log::warning(std::string("[SecurePrefs] no last known good copy: ") + e.what());
            }
            return;
        }
        setAside(file);
        restoreFromCopies(reason);
        return;
    }
    // No file, but copies of one: it was lost, and the newest copy comes back.
    for (std::string_view suffix : SaveWriter::kCopiesInRestoreOrder) {
        if (Files::exists(Files::withSuffix(file, suffix))) {
            restoreFromCopies("the file is missing");
            return;
        }
    }
}

bool SecurePrefsStore::restoreFromCopies(const std::string& reason) {
    const fs::path file = filePath();
    loadReport_.damaged = true;
    loadReport_.reason = reason;
    for (std::string_view suffix : SaveWriter::kCopiesInRestoreOrder) {
        const fs::path candidate = Files::withSuffix(file, suffix);
        if (!Files::isRegularFile(candidate)) continue;
        try {
            const Files::Bytes raw = Files::readBytes(candidate);
            Entries restored = parseStore(textOf(raw));
            // The file and ".lkg" become copies of their own of the candidate, so that damage
            // made to the file in place later reaches no copy. Done at once: a restore is rare.
            Files::atomicReplace(file, raw);
            if (suffix != ".lkg" || Files::linkCount(candidate) != 1) {
                Files::atomicReplace(Files::withSuffix(file, ".lkg"), raw);
            }
            entries_ = std::move(restored);
            loadReport_.restoredFrom = candidate.string();
            Log::error("[SecurePrefs] the protected store could not be read (" + reason + "); it was set aside and " +
                       "restored from " + candidate.filename().string());
            lastFailure_ = PrefsReadFailure{filePath().filename().string(),
                                            "the protected store was damaged (" + reason + ") and restored from " +
                                                candidate.filename().string()};
            return true;
        } catch (const std::exception&) {
            // This copy is damaged too: the next one, older.
        }
    }
    entries_.clear();
    loadFailed_ = true;
    loadError_ = reason;
    Log::error("[SecurePrefs] the protected store could not be read and was set aside: " + loadError_);
    return false;
}

void SecurePrefsStore::setAside(const fs::path& file) const {
    try {
        fs::path aside = file;
        aside += kDamagedInfix + DateTime::now().format("yyyyMMddHHmmss");
        if (Files::isRegularFile(file)) {
            Files::copy(file, aside, true);
        } else {
            // A folder (or anything else but a file) in the store's place is moved aside whole,
            // which frees the name for the restore.
            const fs::path moved = Files::moveAside(file, aside);
            Log::warning("[SecurePrefs] the protected store was not a file; it was moved aside as " +
                         moved.filename().string());
        }
        Files::keepLastByName(file.parent_path(), file.filename().string() + kDamagedInfix, kKeptDamagedCopies);
    } catch (const std::exception& e) {
        Log::error(std::string("[SecurePrefs] the damaged store could not be set aside: ") + e.what());
    }
}

void SecurePrefsStore::setReadFailureListener(FailureListener listener) {
    listener_ = std::move(listener);
    if (listener_ && loadReport_.damaged && !loadReport_.restoredFrom.empty() && !loadReportTold_ && lastFailure_) {
        loadReportTold_ = true;
        listener_(*lastFailure_);
    }
}

bool SecurePrefsStore::takeRestoreNotice() {
    if (!loadReport_.damaged || loadReport_.restoredFrom.empty() || restoreNoticeTaken_) return false;
    restoreNoticeTaken_ = true;
    return true;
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
    if (!validUtf8(key)) {
        Log::error("[SecurePrefs] a key that is not UTF-8 text was not stored");
        return false;
    }
    const char k = static_cast<char>(kind);
    auto it = entries_.find(key);
    if (it != entries_.end() && it->second.kind == k) {
        // Setting the stored value again changes nothing and writes nothing (unless an earlier
        // write of the store failed: then this is its retry).
        Entry& e = it->second;
        if (!e.plain) {
            if (auto sealed = Crypto::tryBase64Decode(e.sealed)) e.plain = Crypto::aeadOpen(key_, *sealed, aad(key, k));
        }
        if (e.plain && std::equal(e.plain->begin(), e.plain->end(), plain.begin(), plain.end())) {
            return dirty_ ? persist() : true;
        }
    }
    // Sealed by the save writer, into the file image; this store keeps the value itself.
    Entry e;
    e.kind = k;
    e.plain = Crypto::Bytes(plain.begin(), plain.end());
    ++s_changeStamp;
    NewValue change{k, *e.plain};
    if (it != entries_.end()) {
        it->second = std::move(e);
    } else {
        it = entries_.emplace(std::string(key), std::move(e)).first;
    }
    pending_.insert_or_assign(it->first, std::optional<NewValue>(std::move(change)));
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
    pending_.insert_or_assign(it->first, std::nullopt);
    entries_.erase(it);
    ++s_changeStamp;
    return persist();
}

bool SecurePrefsStore::deleteAll() {
    entries_.clear();
    // Nothing written before reaches a later write of the store: it starts from nothing.
    startImage();
    ++s_changeStamp;
    loggedFailures_.clear();
    lastFailure_.reset();
    loadFailed_ = false;
    loadError_.clear();
    loadReport_ = PrefsLoadReport{};
    dirty_ = false;
    bool ok = true;
    try {
        // Nothing of this store may land after the removal; the copies go before the file, so an
        // interrupted removal never brings an older store back.
        SaveWriter::settle();
        const fs::path file = filePath();
        for (std::string_view suffix : SaveWriter::kCopiesInRestoreOrder) Files::remove(Files::withSuffix(file, suffix));
        for (const fs::path& p : Files::listByPrefix(file.parent_path(), file.filename().string() + kDamagedInfix)) {
            Files::remove(p);
        }
        Files::remove(file);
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
    dirty_ = true;
    if (SaveWriter::gathering()) {
        // Serialised once, when the operation's outermost scope closes.
        SaveWriter::beforeCommit(this, [this] { stage(); });
        return true;
    }
    return stage();
}

bool SecurePrefsStore::stage() {
    if (!dirty_) return true;
    SaveWriter::MainThreadSpan span;
    dirty_ = false;
    // Only the changes go over; the save writer applies them to the image and serialises it.
    SaveFileWrite file{filePath(), {}, true};
    if (!pending_.empty()) {
        file.changes.push_back([image = image_, changes = std::move(pending_)] { image->apply(changes); });
        pending_.clear();
    }
    file.make = [image = image_] { return image->bytes(); };
    std::weak_ptr<SecurePrefsStore*> self = self_;
    const SaveWriter::Status status = SaveWriter::write(std::move(file), [self](const SaveCommitResult& r) {
        if (r.written) return;
        Log::error("[SecurePrefs] could not write the protected store: " + r.error);
        if (auto store = self.lock()) (*store)->dirty_ = true;
    });
    return status != SaveWriter::Status::Failed;
}

// --- SecurePrefs ---

void SecurePrefs::open(fs::path folder) { open(std::move(folder), Settings::storeKey()); }

void SecurePrefs::open(fs::path folder, std::string_view secret) {
    auto s = std::make_unique<SecurePrefsStore>(std::move(folder), secret);
    attachListener(*s);
    boundSecurePrefs() = std::move(s);
}

void SecurePrefs::close() { boundSecurePrefs().reset(); }

bool SecurePrefs::isOpen() { return boundSecurePrefs() != nullptr; }

SecurePrefsStore& SecurePrefs::store() {
    if (!boundSecurePrefs()) open(DataFolder::path());
    return *boundSecurePrefs();
}

void SecurePrefs::setReadFailureListener(SecurePrefsStore::FailureListener listener) {
    facadeListener() = std::move(listener);
}

std::unique_ptr<SecurePrefsStore> SecurePrefs::exchange(std::unique_ptr<SecurePrefsStore> next) {
    if (next) attachListener(*next);
    std::swap(boundSecurePrefs(), next);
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
