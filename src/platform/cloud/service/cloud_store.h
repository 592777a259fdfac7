// The cloud service's persistent state behind one interface, with two back ends: SQLite in the
// service's folder (the default, sqlite_cloud_store.h) and PostgreSQL for a hosted service whose
// processes share one database. Both keep the same things: players with their provider links,
// guest session and access tokens (SHA-256 hashes only: the store holds no usable secret), each
// player's keys with values and write locks, and the store-wide lock counter, which only grows.
//
// Every call is one transaction: it lands whole or not at all before it returns. A call that
// throws StoreRefusal changed nothing; one that throws StoreError changed nothing either, unless
// the back end cannot tell (a commit whose answer was lost), in which case a later load tells.
//
// Thread safety: every call but open() and close() may come from several of the server's worker
// threads at once; a back end serialises what it must itself. open() and close() come from one
// thread while no other call runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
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

// The store cannot be opened or reached, or a change could not be written.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct StoredItem {
    nlohmann::json value;  // an integer or a string
    std::uint64_t lock = 0;

    bool operator==(const StoredItem&) const = default;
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

// Which back end keeps the store, and its settings (docs/cloud-protocol.md, "The store").
struct CloudStoreSettings {
    static constexpr const char* kSqlite = "sqlite";
    static constexpr const char* kPostgres = "postgres";

    std::string backend = kSqlite;  // "sqlite" or "postgres"

    // SQLite: the database file, relative to the service's folder (or absolute).
    std::filesystem::path sqliteFile = "store.sqlite3";
    // How long a statement waits for a lock another connection of the service holds.
    int sqliteBusyTimeoutMs = 5000;
    // A copy of the database (SQLite's online backup) is made after this many commits and when
    // the service stops; damage found at start is repaired from the newest good copy.
    int sqliteBackupEveryCommits = 1000;
    int sqliteBackupsKept = 2;

    // PostgreSQL: a libpq connection string ("host=... port=... dbname=... user=..."; a password
    // belongs in the server's settings, ~/.pgpass or PGPASSFILE, never in a log). The program
    // takes it from the environment, never from its command line.
    std::string postgresConnection;
    // The schema the tables live in (made when missing).
    std::string postgresSchema = "cloud";
    // Connections kept open; at most this many calls talk to the database at once.
    int postgresPoolSize = 8;
};

class CloudStore {
public:
    // A player keeps this many access tokens and session tokens; a new one beyond that ends the
    // oldest.
    static constexpr std::size_t MaxTokensPerPlayer = 64;

    using Limits = CloudStoreLimits;

    virtual ~CloudStore() = default;
    CloudStore(const CloudStore&) = delete;
    CloudStore& operator=(const CloudStore&) = delete;

    // "sqlite" or "postgres", for log lines.
    virtual std::string backendName() const = 0;

    // Makes the store ready (creating a fresh one when there is none). Throws StoreError with a
    // message naming what is wrong when it cannot: a store another service holds, a database that
    // cannot be reached. Damage a back end can repair (from its own backups) is repaired here
    // with a log line, and never refuses the start.
    virtual void open() = 0;
    // Lets the store go (nothing when it is not open); open() takes it again.
    virtual void close() = 0;

    // Signs in the player of the session token; nullopt = a new guest. Unknown token: Unauthorized.
    virtual SignInResult signInAnonymously(const std::optional<std::string>& sessionToken) = 0;
    // Signs in the player linked to the identity, or a new player linked to it.
    virtual SignInResult signInWithIdentity(Provider provider, const std::string& identity) = 0;
    // A new guest player.
    virtual SignInResult newGuest() = 0;

    // The player of an access token; nullopt when it is unknown.
    virtual std::optional<std::string> playerOfAccessToken(const std::string& accessToken) = 0;
    // Ends an access token (nothing when it is unknown).
    virtual void endAccessToken(const std::string& accessToken) = 0;

    // Links the identity: AlreadyLinked when another player holds it, LinkLimit when the player
    // has another identity of that provider, nothing when it has this one. A player that does not
    // exist (any call below): Unauthorized.
    virtual void link(const std::string& playerId, Provider provider, const std::string& identity) = 0;
    virtual PlayerInfo info(const std::string& playerId) = 0;
    // Removes the player, its links, tokens and items.
    virtual void deletePlayer(const std::string& playerId) = 0;

    // The items of those keys that exist (every item without keys), in key order.
    virtual std::map<std::string, StoredItem> load(const std::string& playerId,
                                                   const std::optional<std::vector<std::string>>& keys) = 0;
    // All or none; Conflict on one stale or missing lock (an existing key needs its current lock,
    // a new key none), Validation when the player's keys and values would pass the byte limit.
    // Each key written gets a new lock from the store-wide counter; the new lock per key.
    virtual std::map<std::string, std::uint64_t> saveLocked(const std::string& playerId,
                                                            const std::vector<BatchItem>& items) = 0;
    // As saveLocked without the lock checks.
    virtual std::map<std::string, std::uint64_t> savePlain(const std::string& playerId,
                                                           const std::vector<BatchItem>& items) = 0;
    // Removes every item of the player (the player stays).
    virtual void deleteAll(const std::string& playerId) = 0;

    // The highest lock handed out so far (the next one is above it).
    virtual std::uint64_t lockCounter() = 0;

    // The bytes the limit counts for these items: each key's and each value's JSON text.
    static std::size_t storedBytes(const std::map<std::string, StoredItem>& items);
    static std::size_t storedBytes(const std::string& key, const nlohmann::json& value);

    static std::string providerName(Provider provider);
    static std::optional<Provider> providerFromName(const std::string& name);

protected:
    CloudStore() = default;
};

// The store of `settings.backend` for a service whose folder is `folder` (the SQLite database
// and its backups live there; the PostgreSQL store does not use it). Not opened yet. Throws
// StoreError for an unknown back end, or "postgres" in a build without it.
std::unique_ptr<CloudStore> makeCloudStore(const std::filesystem::path& folder, const CloudStoreSettings& settings,
                                           CloudStoreLimits limits);

// Whether this build has the PostgreSQL back end (the CMake option GAME_CLOUD_POSTGRES).
bool postgresStoreBuilt();

#ifdef GAME_CLOUD_POSTGRES
// Defined by the PostgreSQL back end (postgres_cloud_store.cpp).
std::unique_ptr<CloudStore> makePostgresCloudStore(const CloudStoreSettings& settings, CloudStoreLimits limits);
#endif

}  // namespace rt::cloud
