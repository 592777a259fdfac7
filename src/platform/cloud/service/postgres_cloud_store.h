// The cloud service's store in a PostgreSQL database, for a hosted service whose service
// processes run on several machines over one database.
//
// Tables (in the schema of the settings, made at the first open; opening again changes nothing):
//
//   cloud_meta       one row: the schema's format and the count of players (the player limit
//                    is checked against it in the transaction that makes a player)
//   players          id, the bytes of its records (the per-player limit)
//   provider_links   (player, provider) -> identity; one identity per provider and player, an
//                    identity linked to one player at most (unique)
//   tokens           SHA-256 of every session and access token (never a token), its player,
//                    its kind and the order it was issued in; 64 newest of each kind per player
//   records          (player, key) -> value (its JSON text), write lock, bytes
//   write_locks      a sequence: the store-wide lock counter, which only grows (a sequence
//                    never hands a number out twice, rolled back or not)
//
// Every change is one transaction at READ COMMITTED in which the player's row is locked first
// (SELECT ... FOR UPDATE): two writes of one player, from any service process, follow each other,
// so a locked save checks the locks that the other one committed. The player count is one row
// that each creation updates under the limit. A transaction that meets a serialization failure or
// a deadlock is tried again. Every statement takes its values as bound parameters.
//
// Thread-safe: each call takes a connection of the pool for its transaction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cloud/service/cloud_store.h"
#include "platform/cloud/service/postgres_connection.h"

namespace rt::cloud {

struct PostgresStoreSettings {
    // libpq's connection string (host, port, dbname, user, sslmode, passfile, ...). A password
    // in it is refused: it belongs in libpq's passfile or the variable PGPASSWORD.
    std::string connection;
    // The schema that holds the tables (made when missing).
    std::string schema = "cloud";
    // Connections open at once at most.
    std::size_t poolSize = 8;
};

class PostgresCloudStore {
public:
    static constexpr std::size_t MaxTokensPerPlayer = CloudStore::MaxTokensPerPlayer;
    using Limits = CloudStoreLimits;

    explicit PostgresCloudStore(PostgresStoreSettings settings, Limits limits = {});
    ~PostgresCloudStore();
    PostgresCloudStore(const PostgresCloudStore&) = delete;
    PostgresCloudStore& operator=(const PostgresCloudStore&) = delete;

    // Connects and makes the schema and its tables when they are missing. Throws StoreError
    // when the server cannot be reached, the settings are not valid, or the schema holds tables
    // of another format.
    void open();
    // Closes the pool's connections.
    void close();

    SignInResult signInAnonymously(const std::optional<std::string>& sessionToken);
    SignInResult signInWithIdentity(Provider provider, const std::string& identity);
    SignInResult newGuest();

    std::optional<std::string> playerOfAccessToken(const std::string& accessToken) const;
    void endAccessToken(const std::string& accessToken);

    void link(const std::string& playerId, Provider provider, const std::string& identity);
    PlayerInfo info(const std::string& playerId) const;
    void deletePlayer(const std::string& playerId);

    std::map<std::string, StoredItem> load(const std::string& playerId,
                                           const std::optional<std::vector<std::string>>& keys) const;
    std::map<std::string, std::uint64_t> saveLocked(const std::string& playerId, const std::vector<BatchItem>& items);
    std::map<std::string, std::uint64_t> savePlain(const std::string& playerId, const std::vector<BatchItem>& items);
    void deleteAll(const std::string& playerId);

    // The highest write lock handed out so far.
    std::uint64_t lockCounter() const;

    // Settings from the environment: TOWER_RPG_CLOUD_POSTGRES (the connection string, required),
    // TOWER_RPG_CLOUD_POSTGRES_SCHEMA and TOWER_RPG_CLOUD_POSTGRES_POOL. nullopt without the
    // first; throws StoreError when a value is not valid.
    static std::optional<PostgresStoreSettings> settingsFromEnvironment();
    // Drops a schema and everything in it (tests that made one of their own).
    static void dropSchema(const std::string& connection, const std::string& schema);

private:
    template <typename Work>
    auto transaction(Work&& work) const;
    // One statement on its own (its own snapshot, no transaction around it).
    PostgresResult query(const std::string& sql, const std::vector<PostgresParam>& params) const;
    SignInResult createPlayer(const std::optional<std::pair<Provider, std::string>>& link);
    std::map<std::string, std::uint64_t> write(const std::string& playerId, const std::vector<BatchItem>& items,
                                               bool checkLocks);

    const PostgresStoreSettings settings_;
    const Limits limits_;
    std::unique_ptr<PostgresPool> pool_;
};

}  // namespace rt::cloud
