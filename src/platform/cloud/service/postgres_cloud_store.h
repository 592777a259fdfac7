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
//
// Built with the CMake option GAME_CLOUD_POSTGRES (on when libpq is installed).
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

class PostgresCloudStore : public CloudStore {
public:
    // The connection string, schema and pool size of `settings` (postgres...); not opened yet.
    PostgresCloudStore(const CloudStoreSettings& settings, Limits limits = {});
    ~PostgresCloudStore() override;

    std::string backendName() const override { return CloudStoreSettings::kPostgres; }

    // Connects and makes the schema and its tables when they are missing. Throws StoreError
    // when the server cannot be reached, the settings are not valid, or the schema holds tables
    // of another format.
    void open() override;
    // Closes the pool's connections.
    void close() override;

    SignInResult signInAnonymously(const std::optional<std::string>& sessionToken) override;
    SignInResult signInWithIdentity(Provider provider, const std::string& identity) override;
    SignInResult newGuest() override;

    std::optional<std::string> playerOfAccessToken(const std::string& accessToken) override;
    void endAccessToken(const std::string& accessToken) override;

    void link(const std::string& playerId, Provider provider, const std::string& identity) override;
    PlayerInfo info(const std::string& playerId) override;
    void deletePlayer(const std::string& playerId) override;

    std::map<std::string, StoredItem> load(const std::string& playerId,
                                           const std::optional<std::vector<std::string>>& keys) override;
    std::map<std::string, std::uint64_t> saveLocked(const std::string& playerId,
                                                    const std::vector<BatchItem>& items) override;
    std::map<std::string, std::uint64_t> savePlain(const std::string& playerId,
                                                   const std::vector<BatchItem>& items) override;
    void deleteAll(const std::string& playerId) override;

    std::uint64_t lockCounter() override;

    // Drops a schema and everything in it (tests that made one of their own).
    static void dropSchema(const std::string& connection, const std::string& schema);

private:
    template <typename Work>
    auto transaction(Work&& work);
    // One statement on its own (its own snapshot, no transaction around it).
    PostgresResult query(const std::string& sql, const std::vector<PostgresParam>& params);
    SignInResult createPlayer(const std::optional<std::pair<Provider, std::string>>& link);
    std::map<std::string, std::uint64_t> write(const std::string& playerId, const std::vector<BatchItem>& items,
                                               bool checkLocks);

    const std::string connection_;
    const std::string schema_;
    const std::size_t poolSize_;
    const Limits limits_;
    std::unique_ptr<PostgresPool> pool_;
};

}  // namespace rt::cloud
