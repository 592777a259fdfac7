#include "platform/cloud/service/cloud_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/log.h"
#include "platform/data/crypto.h"
#include "platform/data/files.h"

namespace rt::cloud {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kFormat = 1;

bool isLowerHex(const std::string& text, std::size_t length) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool isPlayerId(const std::string& text) { return isLowerHex(text, 32); }
bool isHash(const std::string& text) { return isLowerHex(text, 64); }

std::string tokenHash(const std::string& token) { return rt::Crypto::sha256Hex(token); }

std::string newToken() { return rt::Crypto::toHex(rt::Crypto::randomBytes(32)); }

std::string readWhole(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) throw StoreError("the store file " + path.string() + " is missing or not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw StoreError("the store file " + path.string() + " cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw StoreError("the store file " + path.string() + " cannot be read");
    return text.str();
}

json parseFile(const fs::path& path) {
    const std::string text = readWhole(path);
    try {
        json parsed = json::parse(text);
        if (!parsed.is_object()) throw StoreError("the store file " + path.string() + " is damaged: not a JSON object");
        return parsed;
    } catch (const json::exception&) {
        throw StoreError("the store file " + path.string() + " is damaged: not readable JSON");
    }
}

[[noreturn]] void damaged(const fs::path& path, const std::string& what) {
    throw StoreError("the store file " + path.string() + " is damaged: " + what);
}

std::optional<std::uint64_t> parseLock(const std::string& text) {
    if (text.empty() || text.size() > 20 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    try {
        return std::stoull(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// What a store file holds now: its text, "" when it does not exist, nullopt when it cannot be read.
std::optional<std::string> currentText(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return ec ? std::nullopt : std::optional<std::string>(std::string());
    try {
        return readWhole(path);
    } catch (const StoreError&) {
        return std::nullopt;
    }
}

// Temporary files left by a write that was cut short (names begin with '.').
void removeLeftovers(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.empty() && name[0] == '.' && entry.is_regular_file(ec)) fs::remove(entry.path(), ec);
    }
}

}  // namespace

std::string CloudStore::providerName(Provider provider) {
    return provider == Provider::Nimbus ? "nimbus" : "playgames";
}

std::optional<Provider> CloudStore::providerFromName(const std::string& name) {
    if (name == "nimbus") return Provider::Nimbus;
    if (name == "playgames") return Provider::PlayGames;
    return std::nullopt;
}

CloudStore::CloudStore(fs::path folder, Limits limits) : folder_(std::move(folder)), limits_(limits) {}

CloudStore::~CloudStore() { close(); }

void CloudStore::close() {
    if (lockFd_ >= 0) ::close(lockFd_);  // ends the flock
    lockFd_ = -1;
}

void CloudStore::lockFolder() {
    if (lockFd_ >= 0) return;
    const fs::path path = folder_ / "service.lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw StoreError("the lock file " + path.string() + " cannot be opened: " + std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            throw StoreError("the store folder " + folder_.string() + " is in use by another cloud service");
        }
        throw StoreError("the lock file " + path.string() + " cannot be locked: " + std::strerror(error));
    }
    lockFd_ = fd;
}

void CloudStore::requireUsable() const {
    if (failed_) {
        throw StoreError("an earlier write left the store in an unknown state; the service needs a restart");
    }
}

void CloudStore::replaceFile(const fs::path& path, const std::string& text, const std::function<void()>& adopt) {
    requireUsable();
    try {
        rt::Files::atomicReplace(path, std::string_view(text));
    } catch (const std::exception& e) {
        // A step after the rename (the folder flush) may fail with the new file already in
        // place: memory then follows the file, so the next reply tells what a restart would
        // read. When the file cannot even be read back, nothing more is answered until a restart.
        const std::optional<std::string> now = currentText(path);
        if (!now) {
            failed_ = true;
        } else if (*now == text) {
            adopt();
        }
        throw StoreError(std::string("a store file could not be written: ") + e.what());
    }
    adopt();
}

fs::path CloudStore::accountsPath() const { return folder_ / "accounts.json"; }
fs::path CloudStore::locksPath() const { return folder_ / "locks"; }
fs::path CloudStore::playerPath(const std::string& playerId) const { return folder_ / "players" / (playerId + ".json"); }

void CloudStore::open() {
    players_.clear();
    items_.clear();
    lockCounter_ = 0;
    failed_ = false;
    const fs::path playersFolder = folder_ / "players";
    try {
        rt::Files::makeDir(folder_);
    } catch (const std::exception& e) {
        throw StoreError(std::string("the store folder cannot be made: ") + e.what());
    }
    // One service per folder: a second one would keep its own copy of the state and overwrite
    // the first one's writes.
    lockFolder();
    try {
        rt::Files::makeDir(playersFolder);
    } catch (const std::exception& e) {
        throw StoreError(std::string("the store folder cannot be made: ") + e.what());
    }
    removeLeftovers(folder_);
    removeLeftovers(playersFolder);

    std::error_code ec;
    std::vector<fs::path> playerFiles;
    for (const auto& entry : fs::directory_iterator(playersFolder, ec)) {
        if (entry.path().extension() == ".json") playerFiles.push_back(entry.path());
    }
    if (ec) throw StoreError("the store folder " + playersFolder.string() + " cannot be listed");

    if (!fs::exists(accountsPath(), ec)) {
        // A fresh store; player files or a moved-on counter without the accounts file mean the
        // store lost its index. (A counter of 0 alone is a fresh store cut short: the counter is
        // written first, so an accounts file always has its counter.)
        if (!playerFiles.empty() || (fs::exists(locksPath(), ec) && readCounter() != 0)) {
            throw StoreError("the store file " + accountsPath().string() +
                             " is missing while the store holds player data");
        }
        replaceFile(locksPath(), "0\n", [] {});
        writeAccounts(std::map<std::string, Player>{});
        return;
    }
    readAccounts(accountsPath());

    // Without the counter, locks rebuilt from the player files could hand a key a lock it had
    // before a deletion: the store is damaged, as without the accounts file.
    if (!fs::exists(locksPath(), ec)) {
        throw StoreError("the store file " + locksPath().string() + " is missing while the store holds accounts");
    }
    lockCounter_ = readCounter();

    for (const auto& [id, player] : players_) {
        (void)player;
        items_[id] = readPlayer(id);
        for (const auto& [key, item] : items_[id]) lockCounter_ = std::max(lockCounter_, item.lock);
    }

    // A player file that the accounts file does not list belongs to a player whose creation or
    // deletion was cut short: nobody can reach it.
    for (const auto& file : playerFiles) {
        const std::string id = file.stem().string();
        if (players_.count(id) == 0) {
            fs::remove(file, ec);
            rt::Log::info("[CloudService] removed the unlisted player file " + file.filename().string());
        }
    }
}

std::uint64_t CloudStore::readCounter() const {
    std::string text = readWhole(locksPath());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const auto counter = parseLock(text);
    if (!counter) damaged(locksPath(), "not a lock counter");
    return *counter;
}

void CloudStore::readAccounts(const fs::path& path) {
    const json root = parseFile(path);
    if (!root.contains("format") || root["format"] != kFormat) damaged(path, "unknown format");
    if (!root.contains("players") || !root["players"].is_object()) damaged(path, "no players");
    std::set<std::string> seenTokens;
    std::set<std::string> seenIdentities;
    for (const auto& [id, entry] : root["players"].items()) {
        if (!isPlayerId(id) || !entry.is_object()) damaged(path, "a player entry is not valid");
        Player player;
        if (entry.contains("links")) {
            if (!entry["links"].is_object()) damaged(path, "links are not an object");
            for (const auto& [name, identity] : entry["links"].items()) {
                const auto provider = providerFromName(name);
                if (!provider || !identity.is_string() || !isHash(identity.get<std::string>())) {
                    damaged(path, "a link is not valid");
                }
                if (!seenIdentities.insert(name + ":" + identity.get<std::string>()).second) {
                    damaged(path, "an identity is linked twice");
                }
                player.links[*provider] = identity.get<std::string>();
            }
        }
        for (const char* field : {"sessions", "access"}) {
            auto& list = std::string(field) == "sessions" ? player.sessions : player.access;
            if (!entry.contains(field)) continue;
            if (!entry[field].is_array()) damaged(path, "a token list is not an array");
            for (const auto& hash : entry[field]) {
                if (!hash.is_string() || !isHash(hash.get<std::string>())) damaged(path, "a token hash is not valid");
                if (!seenTokens.insert(hash.get<std::string>()).second) damaged(path, "a token is listed twice");
                list.push_back(hash.get<std::string>());
            }
        }
        players_[id] = std::move(player);
    }
}

CloudStore::Items CloudStore::readPlayer(const std::string& playerId) const {
    const fs::path path = playerPath(playerId);
    const json root = parseFile(path);
    if (!root.contains("items") || !root["items"].is_object()) damaged(path, "no items");
    Items items;
    for (const auto& [key, entry] : root["items"].items()) {
        if (!entry.is_object() || !entry.contains("value") || !entry.contains("writeLock") ||
            !entry["writeLock"].is_string()) {
            damaged(path, "an item is not valid");
        }
        const json& value = entry["value"];
        if (!value.is_string() && !value.is_number_integer()) damaged(path, "a value is neither text nor an integer");
        const auto lock = parseLock(entry["writeLock"].get<std::string>());
        if (!lock) damaged(path, "a write lock is not valid");
        items[key] = StoredItem{value, *lock};
    }
    return items;
}

void CloudStore::writeAccounts(std::map<std::string, Player> players) {
    json root = {{"format", kFormat}, {"players", json::object()}};
    for (const auto& [id, player] : players) {
        json entry = {{"links", json::object()}, {"sessions", player.sessions}, {"access", player.access}};
        for (const auto& [provider, identity] : player.links) entry["links"][providerName(provider)] = identity;
        root["players"][id] = std::move(entry);
    }
    replaceFile(accountsPath(), root.dump() + "\n", [&] { players_ = std::move(players); });
}

void CloudStore::writePlayer(const std::string& playerId, Items items) {
    json root = {{"items", json::object()}};
    for (const auto& [key, item] : items) {
        root["items"][key] = {{"value", item.value}, {"writeLock", std::to_string(item.lock)}};
    }
    replaceFile(playerPath(playerId), root.dump() + "\n", [&] { items_[playerId] = std::move(items); });
}

std::uint64_t CloudStore::reserveLocks(std::size_t count) {
    const std::uint64_t first = lockCounter_ + 1;
    const std::uint64_t last = lockCounter_ + count;
    // The counter moves on even when the write fails: locks only need to grow.
    lockCounter_ = last;
    replaceFile(locksPath(), std::to_string(last) + "\n", [] {});
    return first;
}

const CloudStore::Player& CloudStore::player(const std::string& playerId) const {
    requireUsable();
    const auto it = players_.find(playerId);
    if (it == players_.end()) throw StoreRefusal(ErrorKind::Unauthorized, "The player does not exist.");
    return it->second;
}

SignInResult CloudStore::addTokens(std::map<std::string, Player>& players, const std::string& playerId,
                                   std::optional<std::string> sessionToken) {
    Player& entry = players.at(playerId);
    SignInResult result{playerId, newToken(), ""};
    if (sessionToken) {
        result.sessionToken = *sessionToken;
    } else {
        result.sessionToken = newToken();
        entry.sessions.push_back(tokenHash(result.sessionToken));
        if (entry.sessions.size() > MaxTokensPerPlayer) entry.sessions.erase(entry.sessions.begin());
    }
    entry.access.push_back(tokenHash(result.accessToken));
    if (entry.access.size() > MaxTokensPerPlayer) entry.access.erase(entry.access.begin());
    return result;
}

SignInResult CloudStore::issueTokens(const std::string& playerId, std::optional<std::string> sessionToken) {
    auto players = players_;
    SignInResult result = addTokens(players, playerId, std::move(sessionToken));
    writeAccounts(std::move(players));
    return result;
}

SignInResult CloudStore::createPlayer(std::optional<std::pair<Provider, std::string>> link) {
    requireUsable();
    if (limits_.maxPlayers > 0 && players_.size() >= limits_.maxPlayers) {
        throw StoreRefusal(ErrorKind::RateLimit, "The service takes no more new players (it holds its most, " +
                                                     std::to_string(limits_.maxPlayers) + ").");
    }
    std::string id;
    do {
        id = rt::Crypto::toHex(rt::Crypto::randomBytes(16));
    } while (players_.count(id) != 0);
    // The player's file first: an accounts entry always has its file, and a file without an
    // entry (a cut-short creation) is removed at the next start.
    writePlayer(id, {});
    auto players = players_;
    Player& entry = players[id];
    if (link) entry.links[link->first] = link->second;
    SignInResult result = addTokens(players, id, std::nullopt);
    writeAccounts(std::move(players));
    return result;
}

SignInResult CloudStore::newGuest() { return createPlayer(std::nullopt); }

SignInResult CloudStore::signInAnonymously(const std::optional<std::string>& sessionToken) {
    if (!sessionToken) return newGuest();
    const std::string hash = tokenHash(*sessionToken);
    for (const auto& [id, entry] : players_) {
        if (std::find(entry.sessions.begin(), entry.sessions.end(), hash) != entry.sessions.end()) {
            return issueTokens(id, sessionToken);
        }
    }
    throw StoreRefusal(ErrorKind::Unauthorized, "The session token is not valid.");
}

SignInResult CloudStore::signInWithIdentity(Provider provider, const std::string& identity) {
    for (const auto& [id, entry] : players_) {
        const auto it = entry.links.find(provider);
        if (it != entry.links.end() && it->second == identity) return issueTokens(id, std::nullopt);
    }
    return createPlayer(std::make_pair(provider, identity));
}

std::optional<std::string> CloudStore::playerOfAccessToken(const std::string& accessToken) const {
    const std::string hash = tokenHash(accessToken);
    for (const auto& [id, entry] : players_) {
        if (std::find(entry.access.begin(), entry.access.end(), hash) != entry.access.end()) return id;
    }
    return std::nullopt;
}

void CloudStore::endAccessToken(const std::string& accessToken) {
    const auto id = playerOfAccessToken(accessToken);
    if (!id) return;
    auto players = players_;
    auto& access = players.at(*id).access;
    access.erase(std::remove(access.begin(), access.end(), tokenHash(accessToken)), access.end());
    writeAccounts(std::move(players));
}

void CloudStore::link(const std::string& playerId, Provider provider, const std::string& identity) {
    const Player& self = player(playerId);
    for (const auto& [id, entry] : players_) {
        const auto it = entry.links.find(provider);
        if (id != playerId && it != entry.links.end() && it->second == identity) {
            throw StoreRefusal(ErrorKind::AlreadyLinked, "The identity is linked to another player.");
        }
    }
    const auto own = self.links.find(provider);
    if (own != self.links.end()) {
        if (own->second == identity) return;
        throw StoreRefusal(ErrorKind::LinkLimit, "The player is already linked to that provider.");
    }
    auto players = players_;
    players.at(playerId).links[provider] = identity;
    writeAccounts(std::move(players));
}

PlayerInfo CloudStore::info(const std::string& playerId) const {
    return PlayerInfo{playerId, player(playerId).links};
}

void CloudStore::deletePlayer(const std::string& playerId) {
    player(playerId);
    auto players = players_;
    players.erase(playerId);
    // The accounts entry first: once it is gone nobody reaches the player's file, and a file
    // left by a cut-short deletion is removed at the next start.
    writeAccounts(std::move(players));
    items_.erase(playerId);
    std::error_code ec;
    fs::remove(playerPath(playerId), ec);
    if (ec) {
        rt::Log::warning("[CloudService] a deleted player's file could not be removed; it goes at the next start");
        return;
    }
    try {
        rt::Files::flushFolder(playerPath(playerId).parent_path());
    } catch (const std::exception&) {
        // The entry is gone from the accounts file already; a file back after a crash is removed.
    }
}

std::map<std::string, StoredItem> CloudStore::load(const std::string& playerId,
                                                   const std::optional<std::vector<std::string>>& keys) const {
    player(playerId);
    const Items& items = items_.at(playerId);
    if (!keys) return items;
    std::map<std::string, StoredItem> out;
    for (const auto& key : *keys) {
        const auto it = items.find(key);
        if (it != items.end()) out.insert(*it);
    }
    return out;
}

std::map<std::string, std::uint64_t> CloudStore::write(const std::string& playerId,
                                                       const std::vector<BatchItem>& batch) {
    std::map<std::string, std::uint64_t> locks;
    if (batch.empty()) return locks;
    Items items = items_.at(playerId);
    for (const auto& item : batch) items[item.key] = StoredItem{item.value, 0};
    if (limits_.maxPlayerBytes > 0 && storedBytes(items) > limits_.maxPlayerBytes) {
        throw StoreRefusal(ErrorKind::Validation, "The player's cloud data would pass its limit of " +
                                                      std::to_string(limits_.maxPlayerBytes) + " bytes.");
    }
    std::uint64_t next = reserveLocks(batch.size());
    for (const auto& item : batch) {
        items[item.key].lock = next;
        locks[item.key] = next++;
    }
    writePlayer(playerId, std::move(items));
    return locks;
}

std::size_t CloudStore::storedBytes(const std::map<std::string, StoredItem>& items) {
    std::size_t total = 0;
    for (const auto& [key, item] : items) total += key.size() + item.value.dump().size();
    return total;
}

std::map<std::string, std::uint64_t> CloudStore::saveLocked(const std::string& playerId,
                                                            const std::vector<BatchItem>& batch) {
    player(playerId);
    const Items& items = items_.at(playerId);
    for (const auto& item : batch) {
        const auto it = items.find(item.key);
        const bool matches = it == items.end() ? !item.writeLock.has_value()
                                               : item.writeLock && *item.writeLock == std::to_string(it->second.lock);
        if (!matches) throw StoreRefusal(ErrorKind::Conflict, "A write lock is stale or missing.");
    }
    return write(playerId, batch);
}

std::map<std::string, std::uint64_t> CloudStore::savePlain(const std::string& playerId,
                                                           const std::vector<BatchItem>& batch) {
    player(playerId);
    return write(playerId, batch);
}

void CloudStore::deleteAll(const std::string& playerId) {
    player(playerId);
    writePlayer(playerId, {});
}

}  // namespace rt::cloud
