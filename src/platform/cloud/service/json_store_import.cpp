/*
 * Reads a folder's JSON store into memory and, as a separate step, moves its files aside. The
 * helpers check one file each and throw Damage at the first fault; readJsonStore turns that into a
 * line in problems and goes on, so one bad file does not cost the others. accounts.json is read
 * first because its player ids name the item files, and the lock counter is settled last because
 * it depends on the locks found in those files. Reading changes nothing on disk.
 */
#include "platform/cloud/service/json_store_import.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "platform/data/files.h"

namespace rt::cloud {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kJsonStoreFormat = 1;

// A counter that was lost may have handed out locks above every item still stored (to keys that
// were deleted since): going on this far beyond keeps a key from getting one of those back.
constexpr std::uint64_t kLostCounterMargin = 1'000'000'000ull;

// Thrown by the readers below and caught in readJsonStore. It does not derive from std::exception,
// so a handler for that type lets it pass.
struct Damage {
    std::string message;
};

bool isLowerHex(const std::string& text, std::size_t length) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool isPlayerId(const std::string& text) { return isLowerHex(text, 32); }
bool isHash(const std::string& text) { return isLowerHex(text, 64); }

[[noreturn]] void damaged(const fs::path& path, const std::string& what) {
    throw Damage{"the store file " + path.string() + " is damaged: " + what};
}

// An empty file comes back as an empty string, which both callers then reject: it is neither JSON
// nor a number.
std::string readWhole(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) throw Damage{"the store file " + path.string() + " is missing or not a file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Damage{"the store file " + path.string() + " cannot be opened"};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw Damage{"the store file " + path.string() + " cannot be read"};
    return text.str();
}

json parseFile(const fs::path& path) {
    const std::string text = readWhole(path);
    // With exceptions switched off, a syntax error gives a discarded value. A json exception would
    // pass the Damage handlers in readJsonStore and end the whole read.
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) damaged(path, "not readable JSON");
    if (!parsed.is_object()) damaged(path, "not a JSON object");
    return parsed;
}

std::optional<std::uint64_t> parseLock(const std::string& text) {
    // The largest 64-bit number, 18446744073709551615, has 20 digits. The digits are checked first
    // because stoull alone would accept leading blanks, a sign or trailing text; a 20-digit number
    // above the largest still makes it throw, which ends as nullopt below.
    if (text.empty() || text.size() > 20 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    try {
        return std::stoull(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::uint64_t readCounter(const fs::path& path) {
    std::string text = readWhole(path);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // Only line ends were trimmed, so "42\n" reads as 42, while a blank or any other character
    // left in the text counts as damage.
    const auto counter = parseLock(text);
    if (!counter) damaged(path, "not a lock counter");
    return *counter;
}

// All or nothing: a fault in one entry throws before the map is returned, so the caller gets every
// player or none.
std::map<std::string, JsonStorePlayer> readAccounts(const fs::path& path) {
    const json root = parseFile(path);
    if (!root.contains("format") || root["format"] != kJsonStoreFormat) damaged(path, "unknown format");
    if (!root.contains("players") || !root["players"].is_object()) damaged(path, "no players");
    std::map<std::string, JsonStorePlayer> players;
    // Shared by all players and by both token lists, so that a hash leads to one player and one
    // kind of token.
    std::set<std::string> seenTokens;
    std::set<std::string> seenIdentities;
    for (const auto& [id, entry] : root["players"].items()) {
        if (!isPlayerId(id) || !entry.is_object()) damaged(path, "a player entry is not valid");
        JsonStorePlayer player;
        if (entry.contains("links")) {
            if (!entry["links"].is_object()) damaged(path, "links are not an object");
            for (const auto& [name, identity] : entry["links"].items()) {
                const auto provider = CloudStore::providerFromName(name);
                if (!provider || !identity.is_string() || !isHash(identity.get<std::string>())) {
                    damaged(path, "a link is not valid");
                }
                // The provider's name is part of the entry: the same hash may appear under two
                // providers, but not twice under one.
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
            // Only the newest are kept, as the service keeps them.
            if (list.size() > CloudStore::MaxTokensPerPlayer) {
                // The lists run from oldest to newest, so the surplus is cut from the front: of 70
                // hashes the first 6 go and 64 stay.
                list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(CloudStore::MaxTokensPerPlayer));
            }
        }
        players[id] = std::move(player);
    }
    return players;
}

std::map<std::string, StoredItem> readPlayer(const fs::path& path) {
    const json root = parseFile(path);
    if (!root.contains("items") || !root["items"].is_object()) damaged(path, "no items");
    std::map<std::string, StoredItem> items;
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

}  // namespace

bool hasJsonStore(const fs::path& folder) {
    // The error_code overloads report a failed look as "not there" instead of throwing.
    std::error_code ec;
    return fs::exists(folder / "accounts.json", ec) || fs::exists(folder / "locks", ec) ||
           fs::exists(folder / "players", ec);
}

JsonStoreContents readJsonStore(const fs::path& folder) {
    JsonStoreContents out;
    const fs::path accounts = folder / "accounts.json";
    std::error_code ec;
    if (fs::exists(accounts, ec)) {
        try {
            out.players = readAccounts(accounts);
        } catch (const Damage& damage) {
            out.problems.push_back(damage.message);
        }
    } else {
        out.problems.push_back("the store file " + accounts.string() + " is missing");
    }

    bool counterRead = false;
    try {
        out.lockCounter = readCounter(folder / "locks");
        counterRead = true;
    } catch (const Damage& damage) {
        out.problems.push_back(damage.message);
    }

    std::uint64_t highest = 0;
    for (auto& [id, player] : out.players) {
        // readAccounts let through only ids of 32 lower-case hex digits, so the id adds no path
        // separator to the file name.
        const fs::path file = folder / "players" / (id + ".json");
        try {
            player.items = readPlayer(file);
        } catch (const Damage& damage) {
            out.problems.push_back(damage.message);
            // The player stays in the result with its links and tokens; its unread locks cannot
            // count towards the highest.
            continue;
        }
        // With 57 as the highest lock found, a counter read as 40 becomes 57 and one read as 90
        // stays 90; a lost counter goes on from 1,000,000,057.
        for (const auto& [key, item] : player.items) highest = std::max(highest, item.lock);
    }
    // A counter that was read is also raised to the highest lock found, as the service did.
    out.lockCounter = counterRead ? std::max(out.lockCounter, highest) : highest + kLostCounterMargin;
    return out;
}

void moveJsonStoreAside(const fs::path& folder, const fs::path& aside) {
    try {
        rt::Files::makeDir(aside);
        for (const char* name : {"accounts.json", "locks", "players"}) {
            std::error_code ec;
            // A part that is not there is skipped, so an incomplete store can be moved too.
            if (fs::exists(folder / name, ec)) rt::Files::move(folder / name, aside / name, false);
        }
        // A move changes the entries of both folders, so both are flushed for it to last through a
        // power cut.
        rt::Files::flushFolder(aside);
        rt::Files::flushFolder(folder);
    } catch (const std::exception& e) {
        throw StoreError(std::string("the JSON store could not be moved aside: ") + e.what());
    }
}

}  // namespace rt::cloud
