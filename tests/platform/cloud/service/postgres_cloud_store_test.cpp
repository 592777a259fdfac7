// The PostgreSQL store beyond the contract every store keeps: several service processes on one
// database (the write lock, the player limit and a new identity's player hold across them), a
// schema made once and kept, connections the server ended, and settings refused before any
// connection is made. The database is GAME_TEST_POSTGRES (scripts/test.sh starts a throwaway
// cluster); without one these tests report skipped. Each test has a schema of its own. Two
// programs cloud_service on one database show the hosted deployment: stateless processes that
// serve the same players. (A build
// without the PostgreSQL store has none of them; the contract table says it skips.)
#ifdef GAME_CLOUD_POSTGRES
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/cloud/service/postgres_cloud_store.h"
#include "platform/data/files.h"
#include "service_test_client.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace {

using rt::cloud::BatchItem;
using rt::cloud::ErrorKind;
using rt::cloud::PostgresCloudStore;
using rt::cloud::CloudStoreSettings;
using rt::cloud::Provider;
using rt::cloud::StoreError;
using rt::cloud::StoreRefusal;

std::string randomSchema() {
    std::random_device device;
    return "test_" + std::to_string(device()) + "_" + std::to_string(device());
}

// Why the PostgreSQL tests cannot run here; nullopt when they can.
std::optional<std::string> postgresMissing() {
    const char* connection = std::getenv("GAME_TEST_POSTGRES");
    if (!connection || !*connection) return "GAME_TEST_POSTGRES is not set (scripts/test.sh starts a test cluster)";
    try {
        rt::cloud::PostgresConnection probe(connection);
    } catch (const StoreError& error) {
        return std::string("the server of GAME_TEST_POSTGRES cannot be reached: ") + error.what();
    }
    return std::nullopt;
}

ErrorKind refusalOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const StoreRefusal& refusal) {
        return refusal.kind();
    }
    ADD_FAILURE() << "the call was not refused";
    return ErrorKind::Other;
}

class PostgresStore : public ::testing::Test {
protected:
    void SetUp() override {
        if (const auto missing = postgresMissing()) GTEST_SKIP() << *missing;
        settings_.backend = CloudStoreSettings::kPostgres;
        settings_.postgresConnection = std::getenv("GAME_TEST_POSTGRES");
        settings_.postgresSchema = randomSchema();
        settings_.postgresPoolSize = 4;
    }
    void TearDown() override {
        stores_.clear();
        if (!settings_.postgresConnection.empty()) {
            PostgresCloudStore::dropSchema(settings_.postgresConnection, settings_.postgresSchema);
        }
    }

    // Another service process on the same database and schema.
    PostgresCloudStore& process(rt::cloud::CloudStoreLimits limits = {}) {
        stores_.push_back(std::make_unique<PostgresCloudStore>(settings_, limits));
        stores_.back()->open();
        return *stores_.back();
    }

    CloudStoreSettings settings_;
    std::vector<std::unique_ptr<PostgresCloudStore>> stores_;
};

TEST_F(PostgresStore, TwoProcessesServeOnePlayerAndItsLocks) {
    PostgresCloudStore& a = process();
    PostgresCloudStore& b = process();
    const auto guest = a.newGuest();
    const auto again = b.signInAnonymously(guest.sessionToken);
    EXPECT_EQ(again.playerId, guest.playerId);
    EXPECT_EQ(a.playerOfAccessToken(again.accessToken), guest.playerId);

    const auto first = a.saveLocked(guest.playerId, {BatchItem{"Gold", "100", std::nullopt}});
    const auto seen = b.load(guest.playerId, std::nullopt);
    ASSERT_EQ(seen.count("Gold"), 1u);
    EXPECT_EQ(seen.at("Gold").value, "100");
    EXPECT_EQ(seen.at("Gold").lock, first.at("Gold"));

    const auto second = b.saveLocked(guest.playerId, {BatchItem{"Gold", "200", std::to_string(first.at("Gold"))}});
    EXPECT_GT(second.at("Gold"), first.at("Gold"));
    EXPECT_EQ(refusalOf([&] { a.saveLocked(guest.playerId, {BatchItem{"Gold", "300", std::to_string(first.at("Gold"))}}); }),
              ErrorKind::Conflict);
    EXPECT_EQ(a.load(guest.playerId, std::vector<std::string>{"Gold"}).at("Gold").value, "200");
}

TEST_F(PostgresStore, LockedSavesWithOneLockFromManyProcessesHaveOneWinner) {
    constexpr int kWriters = 8;
    std::vector<PostgresCloudStore*> writers;
    for (int i = 0; i < kWriters; ++i) writers.push_back(&process());
    const auto guest = writers[0]->newGuest();
    const auto base = writers[0]->saveLocked(guest.playerId, {BatchItem{"Save", "base", std::nullopt},
                                                              BatchItem{"PlayTime", 1, std::nullopt}});
    const std::string lock = std::to_string(base.at("Save"));
    const std::string timeLock = std::to_string(base.at("PlayTime"));

    std::atomic<int> taken{0}, conflicts{0}, other{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kWriters; ++i) {
        threads.emplace_back([&, i] {
            try {
                writers[static_cast<std::size_t>(i)]->saveLocked(
                    guest.playerId, {BatchItem{"Save", "writer " + std::to_string(i), lock},
                                     BatchItem{"PlayTime", 10 + i, timeLock}});
                ++taken;
            } catch (const StoreRefusal& refusal) {
                (refusal.kind() == ErrorKind::Conflict ? conflicts : other)++;
            } catch (const std::exception&) {
                ++other;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(taken.load(), 1);
    EXPECT_EQ(conflicts.load(), kWriters - 1);
    EXPECT_EQ(other.load(), 0);
    // The batch landed whole: the winner's text and time belong together.
    const auto items = writers[0]->load(guest.playerId, std::nullopt);
    const std::string winner = items.at("Save").value.get<std::string>();
    EXPECT_EQ("writer " + std::to_string(items.at("PlayTime").value.get<int>() - 10), winner);
}

TEST_F(PostgresStore, PlayerLimitHoldsAcrossProcessesAndADeletionMakesRoom) {
    constexpr int kLimit = 5;
    rt::cloud::CloudStoreLimits limits;
    limits.maxPlayers = kLimit;
    PostgresCloudStore& a = process(limits);
    PostgresCloudStore& b = process(limits);
    std::atomic<int> made{0}, refused{0};
    std::vector<rt::cloud::SignInResult> players(12);
    std::vector<std::thread> threads;
    for (int i = 0; i < 12; ++i) {
        threads.emplace_back([&, i] {
            try {
                players[static_cast<std::size_t>(i)] = (i % 2 ? a : b).newGuest();
                ++made;
            } catch (const StoreRefusal& refusal) {
                if (refusal.kind() == ErrorKind::RateLimit) ++refused;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(made.load(), kLimit);
    EXPECT_EQ(refused.load(), 12 - kLimit);

    // A third process counts the players anew at its start and keeps the limit.
    PostgresCloudStore& c = process(limits);
    EXPECT_EQ(refusalOf([&] { c.newGuest(); }), ErrorKind::RateLimit);
    for (const auto& player : players) {
        if (!player.playerId.empty()) {
            a.deletePlayer(player.playerId);
            break;
        }
    }
    EXPECT_NO_THROW(c.newGuest());
    EXPECT_EQ(refusalOf([&] { b.newGuest(); }), ErrorKind::RateLimit);
}

TEST_F(PostgresStore, ANewIdentitySignedInFromManyProcessesAtOnceMakesOnePlayer) {
    constexpr int kProcesses = 6;
    std::vector<PostgresCloudStore*> services;
    for (int i = 0; i < kProcesses; ++i) services.push_back(&process());
    const std::string identity(64, 'c');
    std::vector<std::string> ids(kProcesses);
    std::vector<std::thread> threads;
    for (int i = 0; i < kProcesses; ++i) {
        threads.emplace_back([&, i] {
            ids[static_cast<std::size_t>(i)] = services[static_cast<std::size_t>(i)]->signInWithIdentity(Provider::Nimbus, identity).playerId;
        });
    }
    for (auto& thread : threads) thread.join();
    for (const auto& id : ids) EXPECT_EQ(id, ids[0]);
    EXPECT_EQ(services[0]->info(ids[0]).linkedIds.at(Provider::Nimbus), identity);
}

TEST_F(PostgresStore, ReopeningKeepsTheStoreAndLocksGoOnGrowing) {
    std::string player, session;
    std::uint64_t lock = 0;
    {
        PostgresCloudStore first(settings_);
        first.open();
        const auto guest = first.newGuest();
        player = guest.playerId;
        session = guest.sessionToken;
        lock = first.saveLocked(player, {BatchItem{"Key", "v", std::nullopt}}).at("Key");
        first.deletePlayer(first.newGuest().playerId);
    }
    PostgresCloudStore second(settings_);
    second.open();  // the schema exists: nothing is made again
    EXPECT_EQ(second.signInAnonymously(session).playerId, player);
    EXPECT_EQ(second.load(player, std::nullopt).at("Key").lock, lock);
    EXPECT_GE(second.lockCounter(), lock);
    const auto next = second.savePlain(player, {BatchItem{"Key", "w", std::nullopt}});
    EXPECT_GT(next.at("Key"), lock);
}

TEST_F(PostgresStore, ConnectionsTheServerEndedAreReplaced) {
    PostgresCloudStore& store = process();
    const auto guest = store.newGuest();
    // Calls at once until the pool holds all its connections, idle.
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            for (int n = 0; n < 20; ++n) store.load(guest.playerId, std::nullopt);
        });
    }
    for (auto& thread : threads) thread.join();
    // Ends this store's connections only: other tests use the same server at the same time.
    const auto endConnections = [&] {
        rt::cloud::PostgresConnection admin(settings_.postgresConnection);
        const auto ended = admin.exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = $1",
                                      {"cloud_service/" + settings_.postgresSchema});
        EXPECT_GT(ended.rows(), 0);
    };
    // Each kind of call after the server ended every connection it had: none meets one.
    endConnections();
    EXPECT_NO_THROW(store.saveLocked(guest.playerId, {BatchItem{"Key", "v", std::nullopt}}));
    endConnections();
    EXPECT_EQ(store.playerOfAccessToken(guest.accessToken), guest.playerId);
    EXPECT_EQ(store.load(guest.playerId, std::nullopt).size(), 1u);
    endConnections();
    EXPECT_NO_THROW(store.signInAnonymously(guest.sessionToken));
    EXPECT_NO_THROW(store.info(guest.playerId));
}

// A cloud_service program on the PostgreSQL store; its connection string in its environment only.
class PostgresServiceProgram {
public:
    PostgresServiceProgram(const rt::test::TempFolder& folder, const std::string& name, const std::string& connection,
                           const std::string& schema)
        : portFile_(folder / (name + ".port")), logFile_(folder / (name + ".log")) {
        std::vector<std::string> args = {CLOUD_SERVICE_PROGRAM,      "--store",           (folder / name).string(),
                                         "--store-backend",          "postgres",          "--postgres-schema",
                                         schema,                     "--postgres-pool",   "4",
                                         "--port-file",              portFile_.string()};
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<std::string> variables;
        for (char** entry = environ; *entry; ++entry) variables.emplace_back(*entry);
        variables.push_back("TOWER_RPG_CLOUD_POSTGRES=" + connection);
        std::vector<char*> envp;
        for (auto& variable : variables) envp.push_back(variable.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (pid_ > 0 && port_ == 0 && std::chrono::steady_clock::now() < deadline) {
            std::error_code ec;
            if (std::filesystem::exists(portFile_, ec)) port_ = std::stoi(rt::Files::readText(portFile_));
            if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~PostgresServiceProgram() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    PostgresServiceProgram(const PostgresServiceProgram&) = delete;
    PostgresServiceProgram& operator=(const PostgresServiceProgram&) = delete;

    int port() const { return port_; }
    std::string log() const {
        std::ifstream in(logFile_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path portFile_;
    std::filesystem::path logFile_;
    pid_t pid_ = -1;
    int port_ = 0;
};

TEST_F(PostgresStore, TwoServiceProgramsOnOneDatabaseServeOnePlayerAndItsLocks) {
    using cloud_service_test::post;
    using nlohmann::json;
    rt::test::TempFolder folder;
    PostgresServiceProgram a(folder, "a", settings_.postgresConnection, settings_.postgresSchema);
    PostgresServiceProgram b(folder, "b", settings_.postgresConnection, settings_.postgresSchema);
    ASSERT_GT(a.port(), 0) << a.log();
    ASSERT_GT(b.port(), 0) << b.log();

    const auto in = post(a.port(), "/v1/auth/anonymous", json::object());
    ASSERT_EQ(in.status, 200);
    const std::string tokenA = in.body["accessToken"].get<std::string>();
    const auto saved = post(a.port(), "/v1/data/save-locked",
                            {{"items", {{{"key", "Gold"}, {"value", "1"}, {"writeLock", nullptr}}}}},
                            tokenA);
    ASSERT_EQ(saved.status, 200);
    const json lock = saved.body["writeLocks"]["Gold"];

    // The other process signs the same player in with its session token and sees the save.
    const auto again = post(b.port(), "/v1/auth/anonymous", {{"sessionToken", in.body["sessionToken"]}});
    ASSERT_EQ(again.status, 200);
    EXPECT_EQ(again.body["playerId"], in.body["playerId"]);
    const std::string tokenB = again.body["accessToken"].get<std::string>();
    const auto loaded = post(b.port(), "/v1/data/load-all", json::object(), tokenB);
    ASSERT_EQ(loaded.status, 200);
    ASSERT_EQ(loaded.body["items"].size(), 1u);
    EXPECT_EQ(loaded.body["items"][0]["writeLock"], lock);

    const json next = {{"items", {{{"key", "Gold"}, {"value", "2"}, {"writeLock", lock}}}}};
    EXPECT_EQ(post(b.port(), "/v1/data/save-locked", next, tokenB).status, 200);
    // The first process holds no copy of its own: the same lock is stale there too.
    EXPECT_EQ(post(a.port(), "/v1/data/save-locked", next, tokenA).kind(), "conflict");
    EXPECT_EQ(post(a.port(), "/v1/data/load", {{"keys", {"Gold"}}}, tokenA).body["items"][0]["value"], "2");

    // Neither logged its connection string.
    EXPECT_EQ(a.log().find(settings_.postgresConnection), std::string::npos);
    EXPECT_EQ(b.log().find(settings_.postgresConnection), std::string::npos);
}

struct SettingsCase {
    const char* name;
    const char* connection;
    const char* schema;
    const char* messagePart;
};

class PostgresStoreSettingsRefused : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(PostgresStoreSettingsRefused, OpenFailsWithAReasonThatHoldsNoSecret) {
    const SettingsCase& c = GetParam();
    CloudStoreSettings settings;
    settings.backend = CloudStoreSettings::kPostgres;
    settings.postgresConnection = c.connection;
    settings.postgresSchema = c.schema;
    PostgresCloudStore store(settings);
    try {
        store.open();
        FAIL() << "the store opened";
    } catch (const StoreError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(c.messagePart), std::string::npos) << message;
        EXPECT_EQ(message.find("s3cret"), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PostgresStoreSettingsRefused,
    ::testing::Values(
        SettingsCase{"PasswordInTheConnectionString", "host=127.0.0.1 port=1 password=s3cret", "cloud", "cannot connect"},
        SettingsCase{"PasswordInAnAddress", "postgresql://game:s3cret@127.0.0.1:1/db", "cloud", "cannot connect"},
        SettingsCase{"UnreadableConnectionString", "host=127.0.0.1 s3cret", "cloud", "not valid"},
        SettingsCase{"NoConnectionString", "", "cloud", "no PostgreSQL connection string"},
        SettingsCase{"NoServerOnThePort", "host=127.0.0.1 port=1 connect_timeout=2", "cloud", "cannot connect"},
        SettingsCase{"SchemaNameWithAQuote", "host=127.0.0.1 port=1", "cloud\"; DROP TABLE players; --", "schema name"},
        SettingsCase{"SchemaNameEmpty", "host=127.0.0.1 port=1", "", "schema name"}),
    test_support::CaseName{});

}  // namespace

#endif  // GAME_CLOUD_POSTGRES
