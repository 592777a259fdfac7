// The cloud service's persistent state in its folder: players with their provider links, guest
// session and access tokens (kept as SHA-256 hashes only, so the folder holds no usable secret),
// each player's keys with values and write locks, and the store-wide lock counter.
//
//   accounts.json          players, links and token hashes
//   locks                  the lock counter (decimal text); it only grows
//   players/<id>.json      one player's items
//   service.lock           held with flock by the one service that has the folder open
//
// Every change is written with Files::atomicReplace (temporary file, flushed to the device,
// renamed, folder flushed) before the call returns, and the memory state changes only after the
// files do: a call that throws leaves both as they were (the lock counter may have moved on,
// which is harmless: locks only need to grow). A failure after the rename (the folder flush)
// leaves the new file in place: memory then takes the new state too; when the file cannot be
// read back to tell, the store refuses every later call (StoreError) until it is opened again.
//
// Not thread-safe: the server serialises its calls.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cloud/cloud_services.h"

namespace rt::cloud {

// A refusal of a request by a rule of the store (the reply's error kind).
class StoreRefusal : public std::runtime_error {
public:
    StoreRefusal(ErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    ErrorKind kind() const { return kind_; }

private:
    ErrorKind kind_;
};

// The store's files cannot be read or are damaged (open), or a change could not be written.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct StoredItem {
    nlohmann::json value;  // an integer or a string
    std::uint64_t lock = 0;
};

// One item of a write batch, already checked against the key and value rules.
struct BatchItem {
    std::string key;
    nlohmann::json value;
    std::optional<std::string> writeLock;  // save-locked only: the lock it was read with
};

struct SignInResult {
    std::string playerId;
    std::string accessToken;
    std::string sessionToken;
};

// What a store takes: players in all (a sign-in that would make one more is refused with
// RateLimit) and the bytes of one player's keys and values (a write beyond is refused with
// Validation). Zero: no limit.
struct CloudStoreLimits {
    std::size_t maxPlayers = 0;
    std::size_t maxPlayerBytes = 0;
};

class CloudStore {
public:
    // A player keeps this many access tokens and session tokens; a new one beyond that ends the
    // oldest.
    static constexpr std::size_t MaxTokensPerPlayer = 64;

    using Limits = CloudStoreLimits;

    explicit CloudStore(std::filesystem::path folder, Limits limits = {});
    ~CloudStore();  // closes
    CloudStore(const CloudStore&) = delete;
    CloudStore& operator=(const CloudStore&) = delete;

    // Takes the folder's lock, then reads the folder (creating a fresh store when it holds
    // none). Throws StoreError with a message naming the file and the fault when a file is
    // missing, unreadable or damaged, or when another service holds the folder's lock.
    void open();
    // Gives the folder's lock back (nothing when it is not held); open() takes it again.
    void close();

    // Signs in the player of the session token; nullopt = a new guest. Unknown token: Unauthorized.
    SignInResult signInAnonymously(const std::optional<std::string>& sessionToken);
    // Signs in the player linked to the identity, or a new player linked to it.
    SignInResult signInWithIdentity(Provider provider, const std::string& identity);
    // A new guest player.
    SignInResult newGuest();

    // The player of an access token; nullopt when it is unknown.
    std::optional<std::string> playerOfAccessToken(const std::string& accessToken) const;
    // Ends an access token (nothing when it is unknown).
    void endAccessToken(const std::string& accessToken);

    void link(const std::string& playerId, Provider provider, const std::string& identity);
    PlayerInfo info(const std::string& playerId) const;
    void deletePlayer(const std::string& playerId);

    // The items of those keys that exist (every item without keys), in key order.
    std::map<std::string, StoredItem> load(const std::string& playerId,
                                           const std::optional<std::vector<std::string>>& keys) const;
    // All or none; Conflict on one stale or missing lock, Validation when the player's keys and
    // values would pass the byte limit. The new lock per key.
    std::map<std::string, std::uint64_t> saveLocked(const std::string& playerId,
                                                    const std::vector<BatchItem>& items);
    std::map<std::string, std::uint64_t> savePlain(const std::string& playerId,
                                                   const std::vector<BatchItem>& items);
    void deleteAll(const std::string& playerId);

    std::uint64_t lockCounter() const { return lockCounter_; }
    // The bytes the limit counts for these items: each key's and each value's JSON text.
    static std::size_t storedBytes(const std::map<std::string, StoredItem>& items);
    const std::filesystem::path& folder() const { return folder_; }

    static std::string providerName(Provider provider);
    static std::optional<Provider> providerFromName(const std::string& name);

private:
    struct Player {
        std::map<Provider, std::string> links;  // identity per provider
        std::vector<std::string> sessions;      // token hashes, oldest first
        std::vector<std::string> access;        // token hashes, oldest first
    };
    using Items = std::map<std::string, StoredItem>;

    std::filesystem::path accountsPath() const;
    std::filesystem::path locksPath() const;
    std::filesystem::path playerPath(const std::string& playerId) const;

    void lockFolder();
    void requireUsable() const;
    std::uint64_t readCounter() const;
    void readAccounts(const std::filesystem::path& path);
    Items readPlayer(const std::string& playerId) const;
    // Writes the file, then runs `adopt` (the memory change) once the file holds the new text.
    void replaceFile(const std::filesystem::path& path, const std::string& text, const std::function<void()>& adopt);
    // Write the file and on success take the state into memory.
    void writeAccounts(std::map<std::string, Player> players);
    void writePlayer(const std::string& playerId, Items items);
    // Moves the counter on by `count` (on disk first); returns the first new lock.
    std::uint64_t reserveLocks(std::size_t count);

    SignInResult createPlayer(std::optional<std::pair<Provider, std::string>> link);
    static SignInResult addTokens(std::map<std::string, Player>& players, const std::string& playerId,
                                  std::optional<std::string> sessionToken);
    SignInResult issueTokens(const std::string& playerId, std::optional<std::string> sessionToken);
    const Player& player(const std::string& playerId) const;
    std::map<std::string, std::uint64_t> write(const std::string& playerId,
                                               const std::vector<BatchItem>& items);

    std::filesystem::path folder_;
    Limits limits_;
    std::map<std::string, Player> players_;
    std::map<std::string, Items> items_;
    std::uint64_t lockCounter_ = 0;
    int lockFd_ = -1;
    bool failed_ = false;
};

}  // namespace rt::cloud
