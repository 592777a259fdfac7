// The SQLite store on disk: a fresh folder holds the database and no JSON file, damage found at
// start is repaired from the newest good backup (or the store starts empty with the damaged file
// kept), backups are made and pruned, a write the disk refuses changes nothing, and an older
// build's JSON store is imported once, damaged files included.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <fstream>
#include <random>

#include "platform/cloud/service/sqlite_cloud_store.h"
#include "platform/core/log.h"
#include "platform/data/crypto.h"
#include "platform/data/files.h"
#include "service_test_client.h"
#include "support/case_name.h"

namespace {

using namespace cloud_service_test;
using rt::cloud::BatchItem;
using rt::cloud::SqliteCloudStore;
namespace fs = std::filesystem;

std::string cloudStoreFileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void overwrite(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

std::string quickCheck(const fs::path& path) {
    sqlite3* db = nullptr;
    std::string verdict;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "PRAGMA quick_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0] ? values[0] : "";
                return 0;
            },
            &verdict, nullptr);
    }
    sqlite3_close(db);
    return verdict;
}

BatchItem sqliteItem(const std::string& key, json value) { return BatchItem{key, std::move(value), std::nullopt}; }

// --- A fresh folder ---

TEST(SqliteCloudStore, AFreshFolderHoldsTheDatabaseAndNoJsonFile) {
    ServerOnFolder service(false);
    ASSERT_TRUE(service.started());
    const Session p = service.guest();
    ASSERT_EQ(service.call("data/save-plain", items({{"A", "a"}}), p.accessToken).status, 200);
    EXPECT_TRUE(fs::exists(service.folder() / "store.sqlite3"));
    for (const char* name : {"store.sqlite3", "store.sqlite3-wal"}) {
        EXPECT_EQ(rt::Files::permissionsOf(service.folder() / name) & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << name << " is the user's alone";
    }
    for (const char* name : {"accounts.json", "locks", "players"}) {
        EXPECT_FALSE(fs::exists(service.folder() / name)) << name;
    }
    service.server().stop();
    EXPECT_EQ(quickCheck(service.folder() / "store.sqlite3"), "ok");
    EXPECT_EQ(filesIn(service.folder() / "backups").size(), 1u) << "a stop after commits makes a backup";
}

// --- Damage at start ---

// A store with player "before" saved in a backup, and player "after" saved only in the database.
struct DamagedFolder {
    rt::test::TempFolder folder;
    Session before;
    Session after;

    DamagedFolder() {
        {
            ServerOnFolderAt server(folder.path());
            before = server.guest();
            server.call("data/save-plain", items({{"A", "kept"}}), before.accessToken);
        }  // the stop makes backup 1
        {
            ServerOnFolderAt server(folder.path());
            after = server.guest();
            server.call("data/save-plain", items({{"A", "newer"}}), after.accessToken);
        }  // backup 2
    }

    // A server on a folder of the caller's.
    struct ServerOnFolderAt {
        explicit ServerOnFolderAt(const fs::path& path) : server(path, false) { ok = server.start(0); }
        Reply call(const std::string& op, const json& body, const std::string& token = {}) {
            return post(server.port(), "/v1/" + op, body, token);
        }
        Session guest() { return sessionOf(call("auth/anonymous", json::object())); }
        rt::cloud::CloudServer server;
        bool ok = false;
    };
};

enum class Expect { RestoredWithBoth, RestoredWithTheOlderOnly, Fresh };

struct DamageCase {
    const char* name;
    std::function<void(const fs::path& database)> damage;
    bool damageNewestBackup;
    bool removeBackups;
    Expect expect;
};

void truncateToHalf(const fs::path& database) {
    const std::string bytes = cloudStoreFileText(database);
    overwrite(database, bytes.substr(0, bytes.size() / 2));
}

void garbagePages(const fs::path& database) {
    std::string bytes = cloudStoreFileText(database);
    std::mt19937 random(99);
    // Every page but the first (the header stays a database's).
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(random());
    overwrite(database, bytes);
}

void noDatabaseHeader(const fs::path& database) {
    std::string bytes = cloudStoreFileText(database);
    for (std::size_t i = 0; i < 100 && i < bytes.size(); ++i) bytes[i] = 'x';
    overwrite(database, bytes);
}

class SqliteDamagedAtStart : public ::testing::TestWithParam<DamageCase> {};

TEST_P(SqliteDamagedAtStart, IsMovedAsideAndTheServiceStarts) {
    const DamageCase& c = GetParam();
    DamagedFolder store;
    const fs::path database = store.folder / "store.sqlite3";
    ASSERT_EQ(filesIn(store.folder / "backups").size(), 2u);
    c.damage(database);
    const std::string damagedBytes = cloudStoreFileText(database);
    if (c.damageNewestBackup) noDatabaseHeader(filesIn(store.folder / "backups").back());
    if (c.removeBackups) fs::remove_all(store.folder / "backups");

    rt::LogCapture log;
    DamagedFolder::ServerOnFolderAt server(store.folder.path());
    ASSERT_TRUE(server.ok) << log.all();
    const auto kept = filesIn(store.folder / "damaged");
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(cloudStoreFileText(kept.front()), damagedBytes) << "the damaged file is kept as it was";
    const auto signsIn = [&](const Session& s) {
        return server.call("auth/anonymous", {{"sessionToken", s.sessionToken}}).status == 200;
    };
    switch (c.expect) {
        case Expect::RestoredWithBoth:
        case Expect::RestoredWithTheOlderOnly: {
            EXPECT_TRUE(log.contains(rt::LogLevel::Error, "restored from the backup")) << log.all();
            EXPECT_TRUE(signsIn(store.before));
            const Session again = sessionOf(server.call("auth/anonymous", {{"sessionToken", store.before.sessionToken}}));
            EXPECT_EQ(itemsOf(server.call("data/load-all", json::object(), again.accessToken)).at("A").first, "kept");
            EXPECT_EQ(signsIn(store.after), c.expect == Expect::RestoredWithBoth);
            break;
        }
        case Expect::Fresh:
            EXPECT_TRUE(log.contains(rt::LogLevel::Error, "there is no good backup")) << log.all();
            EXPECT_TRUE(log.contains(rt::LogLevel::Error, kept.front().string())) << "the log says where it is kept";
            EXPECT_FALSE(signsIn(store.before));
            break;
    }
    EXPECT_EQ(server.call("auth/anonymous", json::object()).status, 200) << "new players are served";
    server.server.stop();
    EXPECT_EQ(quickCheck(database), "ok");
}

INSTANTIATE_TEST_SUITE_P(
    Table, SqliteDamagedAtStart,
    ::testing::Values(
        DamageCase{"cut to half", truncateToHalf, false, false, Expect::RestoredWithBoth},
        DamageCase{"garbage pages", garbagePages, false, false, Expect::RestoredWithBoth},
        DamageCase{"no database header", noDatabaseHeader, false, false, Expect::RestoredWithBoth},
        DamageCase{"the newest backup damaged too", garbagePages, true, false, Expect::RestoredWithTheOlderOnly},
        DamageCase{"cut to half without a backup", truncateToHalf, false, true, Expect::Fresh},
        DamageCase{"garbage pages without a backup", garbagePages, false, true, Expect::Fresh}),
    test_support::CaseName{});

// --- Backups ---

TEST(SqliteCloudStore, BackupsAreMadeAfterANumberOfCommitsAndTheNewestFewKept) {
    rt::test::TempFolder folder;
    rt::cloud::CloudStoreSettings settings;
    settings.sqliteBackupEveryCommits = 5;
    settings.sqliteBackupsKept = 2;
    SqliteCloudStore store(folder.path(), settings, {});
    store.open();
    const auto guest = store.newGuest();
    for (int i = 0; i < 40; ++i) store.savePlain(guest.playerId, {sqliteItem("A", std::to_string(i))});
    store.close();  // the background copies end first
    std::vector<fs::path> backups;
    for (const auto& file : filesIn(store.backupFolder())) {
        EXPECT_TRUE(file.filename().string().starts_with("store-")) << "no copy is left half-made: " << file;
        backups.push_back(file);
    }
    ASSERT_GE(backups.size(), 1u);
    EXPECT_LE(backups.size(), 2u);
    for (const auto& backup : backups) {
        EXPECT_EQ(quickCheck(backup), "ok") << backup;
        EXPECT_EQ(rt::Files::permissionsOf(backup) & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    }

    // A copy cut short by a stop is cleared at the next start.
    overwrite(store.backupFolder() / ".store-cut-short.sqlite3.backup-0123", "partial");
    store.open();
    EXPECT_FALSE(fs::exists(store.backupFolder() / ".store-cut-short.sqlite3.backup-0123"));
    store.close();
}

// --- A write the disk refuses ---

// A stand-in for the disk: SQLite's own file layer, whose writes and flushes fail while `failing`.
struct FailingDisk {
    static inline std::atomic<bool> failing{false};
    static inline sqlite3_vfs* real = nullptr;
    static inline sqlite3_vfs vfs{};
    static inline sqlite3_io_methods methods{};

    struct File {
        sqlite3_file base;
        sqlite3_file* inner;
    };
    static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }

    FailingDisk() {
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.zName = "failing-disk";
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        vfs.xOpen = [](sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
            File* f = reinterpret_cast<File*>(file);
            f->inner = reinterpret_cast<sqlite3_file*>(f + 1);
            const int rc = real->xOpen(real, name, f->inner, flags, outFlags);
            if (rc != SQLITE_OK || !f->inner->pMethods) {
                f->base.pMethods = nullptr;
                return rc;
            }
            methods = *f->inner->pMethods;
            methods.xClose = [](sqlite3_file* x) { return inner(x)->pMethods->xClose(inner(x)); };
            methods.xRead = [](sqlite3_file* x, void* b, int n, sqlite3_int64 o) { return inner(x)->pMethods->xRead(inner(x), b, n, o); };
            methods.xWrite = [](sqlite3_file* x, const void* b, int n, sqlite3_int64 o) {
                return failing ? SQLITE_IOERR_WRITE : inner(x)->pMethods->xWrite(inner(x), b, n, o);
            };
            methods.xTruncate = [](sqlite3_file* x, sqlite3_int64 s) { return inner(x)->pMethods->xTruncate(inner(x), s); };
            methods.xSync = [](sqlite3_file* x, int flags) {
                return failing ? SQLITE_IOERR_FSYNC : inner(x)->pMethods->xSync(inner(x), flags);
            };
            methods.xFileSize = [](sqlite3_file* x, sqlite3_int64* s) { return inner(x)->pMethods->xFileSize(inner(x), s); };
            methods.xLock = [](sqlite3_file* x, int l) { return inner(x)->pMethods->xLock(inner(x), l); };
            methods.xUnlock = [](sqlite3_file* x, int l) { return inner(x)->pMethods->xUnlock(inner(x), l); };
            methods.xCheckReservedLock = [](sqlite3_file* x, int* r) { return inner(x)->pMethods->xCheckReservedLock(inner(x), r); };
            methods.xFileControl = [](sqlite3_file* x, int op, void* a) { return inner(x)->pMethods->xFileControl(inner(x), op, a); };
            methods.xSectorSize = [](sqlite3_file* x) { return inner(x)->pMethods->xSectorSize(inner(x)); };
            methods.xDeviceCharacteristics = [](sqlite3_file* x) { return inner(x)->pMethods->xDeviceCharacteristics(inner(x)); };
            methods.xShmMap = [](sqlite3_file* x, int p, int s, int e, void volatile** m) { return inner(x)->pMethods->xShmMap(inner(x), p, s, e, m); };
            methods.xShmLock = [](sqlite3_file* x, int o, int n, int f) { return inner(x)->pMethods->xShmLock(inner(x), o, n, f); };
            methods.xShmBarrier = [](sqlite3_file* x) { inner(x)->pMethods->xShmBarrier(inner(x)); };
            methods.xShmUnmap = [](sqlite3_file* x, int d) { return inner(x)->pMethods->xShmUnmap(inner(x), d); };
            // No memory-mapped reads through this layer.
            methods.iVersion = 2;
            f->base.pMethods = &methods;
            return SQLITE_OK;
        };
        sqlite3_vfs_register(&vfs, 1);  // the default for connections opened from now on
    }
    ~FailingDisk() {
        failing = false;
        sqlite3_vfs_unregister(&vfs);
        sqlite3_vfs_register(real, 1);
    }
};

TEST(SqliteCloudStore, AWriteTheDiskRefusesIsAnsweredOtherAndChangesNothing) {
    FailingDisk disk;
    ServerOnFolder service(false);
    ASSERT_TRUE(service.started());
    const Session p = service.guest();
    ASSERT_EQ(service.call("data/save-plain", items({{"A", "old"}}), p.accessToken).status, 200);
    Reply refused;
    Reply signIn;
    {
        rt::LogCapture log;
        FailingDisk::failing = true;
        refused = service.call("data/save-plain", items({{"A", "new"}, {"B", "b"}}), p.accessToken);
        signIn = service.call("auth/anonymous");
        FailingDisk::failing = false;
    }
    EXPECT_EQ(refused.status, 500);
    EXPECT_EQ(refused.kind(), "other");
    EXPECT_EQ(signIn.status, 500);
    const auto now = itemsOf(service.call("data/load-all", json::object(), p.accessToken));
    EXPECT_EQ(now.size(), 1u);
    EXPECT_EQ(now.at("A").first, "old");
    EXPECT_EQ(service.call("data/save-plain", items({{"A", "later"}}), p.accessToken).status, 200)
        << "the store serves again once the disk does";
    service.restart();
    EXPECT_EQ(itemsOf(service.call("data/load-all", json::object(), p.accessToken)).at("A").first, "later");
    EXPECT_EQ(storedPlayers(service.folder()), 1) << "the refused sign-in made no player";
}

// --- The JSON store of older builds ---

constexpr const char* kPlayerA = "0123456789abcdef0123456789abcdef";
constexpr const char* kPlayerB = "fedcba9876543210fedcba9876543210";

std::string hashOf(const std::string& token) { return rt::Crypto::sha256Hex(token); }

// A store folder as the JSON store wrote it: player A (linked to nimbus, two items), player B (a
// guest without items), the counter at 41.
void writeJsonStore(const fs::path& folder) {
    fs::create_directories(folder / "players");
    const json accounts = {
        {"format", 1},
        {"players",
         {{kPlayerA,
           {{"links", {{"nimbus", hashOf("nimbus-identity")}}},
            {"sessions", {hashOf("session-a")}},
            {"access", {hashOf("access-a-1"), hashOf("access-a-2")}}}},
          {kPlayerB, {{"links", json::object()}, {"sessions", {hashOf("session-b")}}, {"access", json::array()}}}}}};
    overwrite(folder / "accounts.json", accounts.dump() + "\n");
    overwrite(folder / "locks", "41\n");
    const json a = {{"items",
                     {{"SaveMeta", {{"value", "meta text"}, {"writeLock", "40"}}},
                      {"PlayTime", {{"value", 1234}, {"writeLock", "41"}}}}}};
    overwrite(folder / "players" / (std::string(kPlayerA) + ".json"), a.dump() + "\n");
    overwrite(folder / "players" / (std::string(kPlayerB) + ".json"), "{\"items\":{}}\n");
}

// The files of the folder by their path below it, with their bytes.
std::map<std::string, std::string> jsonFiles(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const char* name : {"accounts.json", "locks"}) {
        if (fs::exists(folder / name)) out[name] = cloudStoreFileText(folder / name);
    }
    for (const auto& entry : filesIn(folder / "players")) out["players/" + entry.filename().string()] = cloudStoreFileText(entry);
    return out;
}

fs::path theAsideFolder(const fs::path& folder) {
    for (const auto& entry : filesIn(folder)) {
        if (entry.filename().string().starts_with("json-store-")) return entry;
    }
    return {};
}

TEST(SqliteJsonImport, AnOlderStoreIsImportedOnceAndKeptAside) {
    rt::test::TempFolder folder;
    writeJsonStore(folder.path());
    const auto original = jsonFiles(folder.path());
    rt::LogCapture log;
    rt::cloud::CloudServer server(folder.path(), false);
    ASSERT_TRUE(server.start(0)) << log.all();
    EXPECT_TRUE(log.contains(rt::LogLevel::Info, "imported the JSON store (2 players, 2 items)")) << log.all();
    const fs::path aside = theAsideFolder(folder.path());
    ASSERT_FALSE(aside.empty());
    EXPECT_TRUE(log.contains(rt::LogLevel::Info, aside.string())) << "the log says where the files are";
    EXPECT_EQ(jsonFiles(aside), original) << "the files are kept byte for byte";
    for (const char* name : {"accounts.json", "locks", "players"}) EXPECT_FALSE(fs::exists(folder / name)) << name;

    const int port = server.port();
    const Reply a = post(port, "/v1/auth/anonymous", {{"sessionToken", "session-a"}});
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(sessionOf(a).playerId, kPlayerA);
    EXPECT_EQ(post(port, "/v1/player/info", json::object(), "access-a-2").body["links"],
              json({{"nimbus", hashOf("nimbus-identity")}}))
        << "an access token of the JSON store still signs its player in";
    const auto stored = itemsOf(post(port, "/v1/data/load-all", json::object(), "access-a-1"));
    EXPECT_EQ(stored.at("SaveMeta"), (std::pair<json, std::string>{"meta text", "40"}));
    EXPECT_EQ(stored.at("PlayTime"), (std::pair<json, std::string>{1234, "41"}));
    const Reply saved = post(port, "/v1/data/save-locked", lockedItems({{"SaveMeta", "new", "40"}}), "access-a-1");
    ASSERT_EQ(saved.status, 200) << "the locks read from the JSON store are current";
    EXPECT_GT(std::stoull(saved.body["writeLocks"]["SaveMeta"].get<std::string>()), 41u);
    EXPECT_EQ(sessionOf(post(port, "/v1/auth/anonymous", {{"sessionToken", "session-b"}})).playerId, kPlayerB);
    server.stop();

    rt::LogCapture second;
    rt::cloud::CloudServer again(folder.path(), false);
    ASSERT_TRUE(again.start(0));
    EXPECT_FALSE(second.contains("imported the JSON store")) << "the import runs once";
    EXPECT_EQ(itemsOf(post(again.port(), "/v1/data/load-all", json::object(), "access-a-1")).at("SaveMeta").first, "new");
}

struct JsonDamageCase {
    const char* name;
    std::function<void(const fs::path& folder)> damage;
    const char* logged;          // what the error line names
    bool playerAKept;            // player A still signs in
    std::size_t itemsOfA;        // the items of A after the import
};

class SqliteJsonImportDamaged : public ::testing::TestWithParam<JsonDamageCase> {};

TEST_P(SqliteJsonImportDamaged, ReadsWhatItCanKeepsEveryFileAndStarts) {
    const JsonDamageCase& c = GetParam();
    rt::test::TempFolder folder;
    writeJsonStore(folder.path());
    c.damage(folder.path());
    const auto original = jsonFiles(folder.path());

    rt::LogCapture log;
    rt::cloud::CloudServer server(folder.path(), false);
    ASSERT_TRUE(server.start(0)) << log.all();
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, c.logged)) << log.all();
    const fs::path aside = theAsideFolder(folder.path());
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(jsonFiles(aside), original) << "nothing of the JSON store is lost";

    const int port = server.port();
    const Reply a = post(port, "/v1/auth/anonymous", {{"sessionToken", "session-a"}});
    EXPECT_EQ(a.status == 200, c.playerAKept) << a.body;
    if (c.playerAKept) {
        EXPECT_EQ(itemsOf(post(port, "/v1/data/load-all", json::object(), sessionOf(a).accessToken)).size(), c.itemsOfA);
        const Reply saved = post(port, "/v1/data/save-plain", items({{"New", "n"}}), sessionOf(a).accessToken);
        EXPECT_GT(std::stoull(saved.body["writeLocks"]["New"].get<std::string>()), 41u) << "locks never go back";
    }
    EXPECT_EQ(post(port, "/v1/auth/anonymous", json::object()).status, 200) << "the service serves";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SqliteJsonImportDamaged,
    ::testing::Values(
        JsonDamageCase{"accounts file not JSON",
                       [](const fs::path& f) { overwrite(f / "accounts.json", "{\"format\":"); },
                       "accounts.json is damaged: not readable JSON", false, 0},
        JsonDamageCase{"a player id that would leave the folder",
                       [](const fs::path& f) { overwrite(f / "accounts.json", R"({"format":1,"players":{"../../x":{}}})"); },
                       "accounts.json is damaged: a player entry is not valid", false, 0},
        JsonDamageCase{"a player file not JSON",
                       [](const fs::path& f) { overwrite(f / "players" / (std::string(kPlayerA) + ".json"), "\x01\x02"); },
                       "is damaged: not readable JSON", true, 0},
        JsonDamageCase{"a player file missing",
                       [](const fs::path& f) { fs::remove(f / "players" / (std::string(kPlayerA) + ".json")); },
                       "is missing or not a file", true, 0},
        JsonDamageCase{"the lock counter missing", [](const fs::path& f) { fs::remove(f / "locks"); },
                       "locks is missing or not a file", true, 2},
        JsonDamageCase{"the lock counter not a number", [](const fs::path& f) { overwrite(f / "locks", "many\n"); },
                       "locks is damaged: not a lock counter", true, 2}),
    test_support::CaseName{});

}  // namespace
