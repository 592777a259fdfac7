// The cloud service's store in one SQLite database in the service's folder (the default back end;
// docs/cloud-protocol.md, "The store"):
//
//   store.sqlite3 (-wal, -shm)   the database: WAL journal, synchronous FULL, foreign keys on
//   backups/store-<time>.sqlite3 the newest copies (the online backup API), made after a number
//                                of commits and when the service stops
//   damaged/                     databases found damaged at start, kept for a look
//   json-store-<time>/           the files of an older build's JSON store, once imported
//   service.lock                 held with flock by the one service that has the folder open
//
// Each call is all or nothing and committed before it returns. Writes go through one connection:
// the writes that arrive while a commit is under way wait and then commit together, each in a
// savepoint of its own (a group commit: one flush to the device for all of them; a refused write
// undoes only its savepoint). Reads run at once on a pool of connections of their own, each in a
// snapshot of committed data.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/cloud/service/cloud_store.h"

namespace rt::cloud {

class SqliteCloudStore final : public CloudStore {
public:
    SqliteCloudStore(std::filesystem::path folder, CloudStoreSettings settings, Limits limits);
    ~SqliteCloudStore() override;  // closes

    std::string backendName() const override { return CloudStoreSettings::kSqlite; }

    // Takes the folder's lock; checks the database (PRAGMA quick_check) and, when it is damaged,
    // moves it to damaged/ and restores the newest good backup (or starts an empty store when
    // there is none), each with a log line; imports an older build's JSON store once.
    void open() override;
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

    std::filesystem::path databasePath() const;
    std::filesystem::path backupFolder() const;
    std::filesystem::path damagedFolder() const;
    // Makes a backup now and waits for it (the service makes them by itself; tests call this).
    void backupNow();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt::cloud
