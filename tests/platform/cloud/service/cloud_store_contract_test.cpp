// What every back end of the cloud service's store must do, as one table of cases run against
// each back end: sign-in kinds, links, sign-out, deletion, loads, locked and plain saves, stale
// locks, the limits and calls at once from several threads.
//
// The PostgreSQL rows need a server: its libpq connection string in GAME_TEST_POSTGRES
// (scripts/test.sh starts a throwaway one). Without it, or when the server cannot be reached,
// they are reported as skipped with the reason.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "platform/cloud/service/cloud_store.h"
#ifdef GAME_CLOUD_POSTGRES
#include "platform/cloud/service/postgres_cloud_store.h"
#endif
#include "platform/data/crypto.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace {

using namespace rt::cloud;
using nlohmann::json;
namespace fs = std::filesystem;

// Where one test's store lives: a store of its own that no other test sees.
class StorePlace {
public:
    // Places are held and destroyed through std::unique_ptr<StorePlace>, so without a virtual
    // destructor the clean-up in PostgresPlace would not run properly.
    virtual ~StorePlace() = default;
    // Why the back end cannot run here; empty when it can.
    std::string unavailable;
    // Whether a failing open() means the back end's server is not there (a skip) rather than a fault.
    bool openMayBeUnreachable = false;
    // Asked again on each reopen(), so it must give the same answer for the whole life of a place;
    // otherwise a case would come back to a different store.
    virtual CloudStoreSettings settings() const = 0;
    const fs::path& folder() const { return folder_.path(); }

private:
    // Lives as long as the place, so a store that is closed and opened again within one test is
    // given the same folder.
    rt::test::TempFolder folder_;
};

// Default settings are all this back end needs. It leaves unavailable empty, so its rows do not
// depend on the environment.
class SqlitePlace : public StorePlace {
public:
    CloudStoreSettings settings() const override { return {}; }
};

// The constructor settles whether the rows can run and fixes the settings; the destructor removes
// the schema again. A reason put in unavailable makes SetUp() skip the test before a store is
// made.
class PostgresPlace : public StorePlace {
public:
    PostgresPlace() {
        const char* connection = std::getenv("GAME_TEST_POSTGRES");
        // Asked before the connection string, so a build without this store gives that as its
        // reason even when the variable is set.
        if (!postgresStoreBuilt()) {
            unavailable = "this build has no PostgreSQL store (configure with -DGAME_CLOUD_POSTGRES=ON)";
        } else if (!connection || !*connection) {
            unavailable = "GAME_TEST_POSTGRES is not set (a libpq connection string; scripts/test.sh sets it)";
        } else {
            // Filled in once and kept: the random schema name below has to stay the same for each
            // reopen() and for the dropSchema() call in the destructor.
            settings_.backend = CloudStoreSettings::kPostgres;
            settings_.postgresConnection = connection;
            // A schema of this test's own: cases never see each other's players.
            settings_.postgresSchema = "contract_" + rt::Crypto::toHex(rt::Crypto::randomBytes(8));
#ifdef GAME_CLOUD_POSTGRES
            // A server that answers here must open the store: a failing open() is then a fault.
            try {
                // Only the attempt to connect matters; the probe is gone at the end of the try
                // block. Its StoreError becomes the skip reason instead of leaving the
                // constructor.
                PostgresConnection probe(connection);
            } catch (const StoreError& error) {
                unavailable = std::string("the server of GAME_TEST_POSTGRES cannot be reached: ") + error.what();
            }
#endif
        }
    }
    // Runs after the fixture has closed and released its store, so the schema is no longer in use
    // by that store when it is dropped.
    ~PostgresPlace() override {
#ifdef GAME_CLOUD_POSTGRES
        // With a reason set, no store was opened from this place, so there is no schema to drop,
        // and the connection text may be empty.
        if (!unavailable.empty()) return;
        // A destructor is noexcept by default: a StoreError that got out of here would end the
        // whole test program.
        try {
            PostgresCloudStore::dropSchema(settings_.postgresConnection, settings_.postgresSchema);
        } catch (const StoreError&) {
            // The cluster is thrown away after the run.
        }
#endif
    }
    CloudStoreSettings settings() const override { return settings_; }

private:
    CloudStoreSettings settings_;
};

// One back end of the table. It holds a factory and not a place, because GoogleTest copies
// parameters and registers them before any test runs; folders, schemas and connections are made
// only when a test starts.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<StorePlace>()> place;
};

// Each row here is combined with each row of kCases, so a new back end gets the whole contract by
// adding one line.
const Backend kBackends[] = {
    {"SQLite", [] { return std::make_unique<SqlitePlace>(); }},
    {"PostgreSQL", [] { return std::make_unique<PostgresPlace>(); }},
};

// Declared ahead because the two types need each other: ContractCase::run takes the fixture, and
// the fixture's parameter type contains ContractCase.
class CloudStoreContract;

struct ContractCase {
    const char* name;
    // Handed to makeCloudStore() on each reopen(). The first number limits players, the second the
    // bytes of one player. A zero player limit refuses nobody: the byte limit case uses {0, 20}
    // and still makes a guest.
    CloudStoreLimits limits;
    // A plain function and not a member of the fixture, so it reaches only the public store() and
    // reopen().
    std::function<void(CloudStoreContract&)> run;
};

// Builds one entry of a batch. Leaving out the lock tells saveLocked() that the key is expected to
// be new; savePlain() accepts such an item whether the key exists or not.
BatchItem item(const std::string& key, json value, std::optional<std::string> lock = std::nullopt) {
    return BatchItem{key, std::move(value), std::move(lock)};
}

// The store hands out locks as numbers but a batch carries them as text. This plain decimal form
// is the one accepted; the same number with a leading zero counts as a conflict.
std::string lockText(std::uint64_t lock) { return std::to_string(lock); }

// Turns the outcome of a call into a value to compare: the kind of the StoreRefusal, or nullopt
// when the call went through. Other exceptions are not caught here, so a fault of the back end
// fails the test instead of passing for a refusal.
template <class Call>
std::optional<ErrorKind> refusal(Call&& call) {
    try {
        call();
    } catch (const StoreRefusal& refused) {
        return refused.kind();
    }
    return std::nullopt;
}

// GoogleTest makes a new fixture for each pair of back end and case, so each test gets its own
// place and store. SetUp() makes the place and opens the store, run() hands the fixture to the
// case, and TearDown() closes the store before the members are destroyed.
class CloudStoreContract : public ::testing::TestWithParam<std::tuple<Backend, ContractCase>> {
protected:
    void SetUp() override {
        place_ = std::get<0>(GetParam()).place();
        // The skip macro returns from SetUp() at once, so store_ stays null. GoogleTest then
        // leaves out the test body but still calls TearDown().
        if (!place_->unavailable.empty()) GTEST_SKIP() << place_->unavailable;
        try {
            reopen();
        } catch (const StoreError& error) {
            if (place_->openMayBeUnreachable) GTEST_SKIP() << "the store's server cannot be reached: " << error.what();
            FAIL() << error.what();
        }
    }
    void TearDown() override {
        // store_ is null when SetUp() skipped the test or no store could be made.
        if (store_) store_->close();
    }

public:
    // Valid only once SetUp() has opened the store. reopen() destroys the object behind this
    // reference, so cases call store() afresh each time instead of keeping the result.
    CloudStore& store() { return *store_; }

    // Lets the store go and opens it again, as a restart of the service does.
    void reopen() {
        // The old store is closed and destroyed before the new one is made, so two stores never
        // share the folder or schema, and what a case reads afterwards cannot come from the old
        // object's memory.
        if (store_) store_->close();
        store_.reset();
        store_ = makeCloudStore(place_->folder(), place_->settings(), std::get<1>(GetParam()).limits);
        store_->open();
    }

    void run() { std::get<1>(GetParam()).run(*this); }

private:
    // Declared before store_ on purpose: members are destroyed in reverse order, so the store goes
    // first and its folder or schema after it.
    std::unique_ptr<StorePlace> place_;
    std::unique_ptr<CloudStore> store_;
};

TEST_P(CloudStoreContract, Holds) { run(); }

const ContractCase kCases[] = {
    {"guest sign-in and its session token", {}, [](CloudStoreContract& t) {
         const SignInResult guest = t.store().signInAnonymously(std::nullopt);
         EXPECT_EQ(guest.playerId.size(), 32u);
         EXPECT_NE(guest.accessToken, guest.sessionToken);
         EXPECT_EQ(t.store().playerOfAccessToken(guest.accessToken), guest.playerId);
         EXPECT_EQ(t.store().playerOfAccessToken(guest.sessionToken), std::nullopt) << "a session token is no access token";
         EXPECT_NE(t.store().newGuest().playerId, guest.playerId);

         t.reopen();
         EXPECT_EQ(t.store().playerOfAccessToken(guest.accessToken), guest.playerId) << "tokens last across a restart";
         // A known session token brings back its player with a new access token, while the session
         // token itself is not replaced.
         const SignInResult again = t.store().signInAnonymously(guest.sessionToken);
         EXPECT_EQ(again.playerId, guest.playerId);
         EXPECT_EQ(again.sessionToken, guest.sessionToken);
         EXPECT_NE(again.accessToken, guest.accessToken);
         EXPECT_EQ(t.store().playerOfAccessToken(guest.accessToken), guest.playerId) << "the older access token stays";
         // An unknown session token is refused; it does not quietly start a new guest the way
         // nullopt does.
         EXPECT_EQ(refusal([&] { t.store().signInAnonymously(std::string("not-a-token")); }), ErrorKind::Unauthorized);
     }},
    {"provider sign-in makes one player per identity", {}, [](CloudStoreContract& t) {
         // Identities are passed as SHA-256 hex text. The same input gives the same text, which is
         // what lets later sign-ins find the player again.
         const std::string identity = rt::Crypto::sha256Hex(std::string("id-a"));
         const SignInResult first = t.store().signInWithIdentity(Provider::Nimbus, identity);
         const SignInResult second = t.store().signInWithIdentity(Provider::Nimbus, identity);
         EXPECT_EQ(second.playerId, first.playerId);
         EXPECT_NE(second.sessionToken, first.sessionToken) << "each provider sign-in is a session of its own";
         EXPECT_NE(t.store().signInWithIdentity(Provider::PlayGames, identity).playerId, first.playerId)
             << "the same identity of another provider is another player";
         EXPECT_EQ(t.store().info(first.playerId).linkedIds,
                   (std::map<Provider, std::string>{{Provider::Nimbus, identity}}));
         t.reopen();
         EXPECT_EQ(t.store().signInWithIdentity(Provider::Nimbus, identity).playerId, first.playerId);
     }},
    {"link rules", {}, [](CloudStoreContract& t) {
         const std::string a = rt::Crypto::sha256Hex(std::string("a"));
         const std::string b = rt::Crypto::sha256Hex(std::string("b"));
         const SignInResult holder = t.store().signInWithIdentity(Provider::Nimbus, a);
         const SignInResult guest = t.store().newGuest();
         // The guest has no link yet, so the only obstacle is that another player holds this
         // Nimbus identity.
         EXPECT_EQ(refusal([&] { t.store().link(guest.playerId, Provider::Nimbus, a); }), ErrorKind::AlreadyLinked);
         EXPECT_EQ(refusal([&] { t.store().link(guest.playerId, Provider::PlayGames, b); }), std::nullopt);
         EXPECT_EQ(refusal([&] { t.store().link(guest.playerId, Provider::PlayGames, b); }), std::nullopt)
             << "the same identity again changes nothing";
         // Nobody holds this identity under PlayGames, as the holder has it under Nimbus. The
         // refusal is therefore about the guest, who already has a different PlayGames identity.
         EXPECT_EQ(refusal([&] { t.store().link(guest.playerId, Provider::PlayGames, a); }), ErrorKind::LinkLimit);
         // An id of the right length that belongs to no player. The identity is free under Nimbus,
         // so only the unknown player can cause the refusal.
         EXPECT_EQ(refusal([&] { t.store().link(std::string(32, '0'), Provider::Nimbus, b); }), ErrorKind::Unauthorized);
         t.reopen();
         // Checked after a restart: the one accepted link was stored, and the refused ones left no
         // trace on either player.
         EXPECT_EQ(t.store().info(guest.playerId).linkedIds, (std::map<Provider, std::string>{{Provider::PlayGames, b}}));
         EXPECT_EQ(t.store().signInWithIdentity(Provider::PlayGames, b).playerId, guest.playerId);
         EXPECT_EQ(t.store().info(holder.playerId).linkedIds, (std::map<Provider, std::string>{{Provider::Nimbus, a}}));
         EXPECT_EQ(refusal([&] { t.store().info(std::string(32, '0')); }), ErrorKind::Unauthorized);
     }},
    {"sign-out ends the access token only", {}, [](CloudStoreContract& t) {
         const SignInResult guest = t.store().newGuest();
         t.store().endAccessToken(guest.accessToken);
         EXPECT_EQ(t.store().playerOfAccessToken(guest.accessToken), std::nullopt);
         t.store().endAccessToken(guest.accessToken);  // unknown now: nothing happens
         t.store().endAccessToken("never-issued");
         EXPECT_EQ(t.store().signInAnonymously(guest.sessionToken).playerId, guest.playerId);
     }},
    {"delete removes the player, its links, tokens and items", {}, [](CloudStoreContract& t) {
         const std::string identity = rt::Crypto::sha256Hex(std::string("gone"));
         const SignInResult player = t.store().signInWithIdentity(Provider::Nimbus, identity);
         // Both players use the key "A", so a deletion that went by key alone would also take the
         // other player's item and fail the last check.
         t.store().savePlain(player.playerId, {item("A", "a")});
         const SignInResult other = t.store().newGuest();
         t.store().savePlain(other.playerId, {item("A", "kept")});
         t.store().deletePlayer(player.playerId);
         EXPECT_EQ(t.store().playerOfAccessToken(player.accessToken), std::nullopt);
         EXPECT_EQ(refusal([&] { t.store().signInAnonymously(player.sessionToken); }), ErrorKind::Unauthorized);
         // A deleted player is refused as unknown. An empty result would look the same as a player
         // who has saved nothing.
         EXPECT_EQ(refusal([&] { t.store().load(player.playerId, std::nullopt); }), ErrorKind::Unauthorized);
         EXPECT_EQ(refusal([&] { t.store().savePlain(player.playerId, {item("A", "b")}); }), ErrorKind::Unauthorized);
         EXPECT_EQ(refusal([&] { t.store().deletePlayer(player.playerId); }), ErrorKind::Unauthorized);
         t.reopen();
         EXPECT_NE(t.store().signInWithIdentity(Provider::Nimbus, identity).playerId, player.playerId)
             << "the identity was freed with the player";
         EXPECT_EQ(t.store().load(other.playerId, std::nullopt).at("A").value, "kept");
     }},
    {"load gives the keys that exist in key order", {}, [](CloudStoreContract& t) {
         const SignInResult p = t.store().newGuest();
         const auto locks = t.store().savePlain(p.playerId, {item("SaveMeta", "meta"), item("PlayTime", 42)});
         // Asked for out of key order and with one key that was never saved. The answer starts
         // with "PlayTime" because it sorts before "SaveMeta", and "Missing" is simply absent.
         const auto loaded = t.store().load(p.playerId, std::vector<std::string>{"SaveMeta", "Missing", "PlayTime"});
         // Fatal on purpose: with an empty result, the begin() on the next line could not be
         // dereferenced.
         ASSERT_EQ(loaded.size(), 2u);
         EXPECT_EQ(loaded.begin()->first, "PlayTime");
         EXPECT_EQ(loaded.at("PlayTime"), (StoredItem{42, locks.at("PlayTime")}));
         EXPECT_EQ(loaded.at("SaveMeta"), (StoredItem{"meta", locks.at("SaveMeta")}));
         // An empty list asks for no keys and gives nothing, whereas nullopt asks for every item.
         // The two must not be treated alike.
         EXPECT_TRUE(t.store().load(p.playerId, std::vector<std::string>{}).empty());
     }},
    {"load-all gives every item of the player only", {}, [](CloudStoreContract& t) {
         const SignInResult p = t.store().newGuest();
         const SignInResult other = t.store().newGuest();
         // The line break, the quotes and the bytes outside ASCII must all come back unchanged,
         // which would show a mistake in escaping or text encoding.
         t.store().savePlain(p.playerId, {item("A", "a"), item("B", "line\nwith \"quotes\" and \xec\x95\x88")});
         t.store().savePlain(other.playerId, {item("C", "c")});
         t.reopen();
         const auto all = t.store().load(p.playerId, std::nullopt);
         ASSERT_EQ(all.size(), 2u);
         EXPECT_EQ(all.at("B").value, "line\nwith \"quotes\" and \xec\x95\x88");
         EXPECT_EQ(t.store().load(other.playerId, std::nullopt).size(), 1u);
         EXPECT_TRUE(t.store().load(t.store().newGuest().playerId, std::nullopt).empty());
     }},
    {"save-locked with current locks", {}, [](CloudStoreContract& t) {
         const SignInResult p = t.store().newGuest();
         const auto first = t.store().saveLocked(p.playerId, {item("A", "a1"), item("PlayTime", 1)});
         ASSERT_EQ(first.size(), 2u);
         // Locks belong to single items: two keys written in one batch get different ones.
         EXPECT_NE(first.at("A"), first.at("PlayTime"));
         // One batch may mix both kinds of item: "A" exists and brings its current lock, "B" is
         // new and brings none.
         const auto second = t.store().saveLocked(
             p.playerId, {item("A", "a2", lockText(first.at("A"))), item("B", "b")});
         // A new lock must be above every lock given out so far, not just above the old lock of
         // the same key.
         EXPECT_GT(second.at("A"), std::max(first.at("A"), first.at("PlayTime")));
         const auto all = t.store().load(p.playerId, std::nullopt);
         EXPECT_EQ(all.at("A"), (StoredItem{"a2", second.at("A")}));
         EXPECT_EQ(all.at("PlayTime"), (StoredItem{1, first.at("PlayTime")})) << "a key left out keeps its lock";
         // An empty batch is accepted, writes nothing and returns no locks.
         EXPECT_TRUE(t.store().saveLocked(p.playerId, {}).empty());
     }},
    {"save-locked with a stale or missing lock changes nothing", {}, [](CloudStoreContract& t) {
         const SignInResult p = t.store().newGuest();
         const std::uint64_t lockA = t.store().saveLocked(p.playerId, {item("A", "a1")}).at("A");
         const auto before = t.store().load(p.playerId, std::nullopt);
         const std::uint64_t counter = t.store().lockCounter();
         // In the first three batches one item is acceptable and the other is not, with the
         // acceptable one listed first. A store that wrote items as it checked them would leave
         // that one behind, and the comparison with before would show it.
         const std::vector<std::pair<const char*, std::vector<BatchItem>>> stale = {
             {"a stale lock beside a good new key", {item("B", "b"), item("A", "a2", lockText(lockA + 7))}},
             {"no lock for a key that exists", {item("B", "b"), item("A", "a2")}},
             {"a lock for a key that does not exist", {item("A", "a2", lockText(lockA)), item("B", "b", lockText(lockA))}},
             {"a lock in another spelling", {item("A", "a2", "0" + lockText(lockA))}},
         };
         for (const auto& [name, batch] : stale) {
             EXPECT_EQ(refusal([&] { t.store().saveLocked(p.playerId, batch); }), ErrorKind::Conflict) << name;
             EXPECT_EQ(t.store().load(p.playerId, std::nullopt), before) << name;
         }
         // Only a step back is ruled out: a refused batch may use up lock numbers, so the counter
         // need not be the same as before.
         EXPECT_GE(t.store().lockCounter(), counter);
     }},
    {"save-plain overwrites without lock checks and delete-all empties", {}, [](CloudStoreContract& t) {
         const SignInResult p = t.store().newGuest();
         const std::uint64_t lockA = t.store().saveLocked(p.playerId, {item("A", "a1")}).at("A");
         const auto plain = t.store().savePlain(p.playerId, {item("A", "a2"), item("VersionNum", 3)});
         EXPECT_GT(plain.at("A"), lockA);
         EXPECT_EQ(t.store().load(p.playerId, std::nullopt).at("A").value, "a2");
         // Removes the items but not the player: after the restart the access token still leads to
         // the same player.
         t.store().deleteAll(p.playerId);
         t.reopen();
         EXPECT_TRUE(t.store().load(p.playerId, std::nullopt).empty());
         EXPECT_EQ(t.store().playerOfAccessToken(p.accessToken), p.playerId) << "delete-all keeps the player";
     }},
    {"locks only grow across deletions restarts and players", {}, [](CloudStoreContract& t) {
         SignInResult p = t.store().newGuest();
         std::uint64_t highest = 0;
         // Takes p by reference, so it follows when p is later given a new player. Because highest
         // is raised inside the loop, the locks must also grow within one batch, in key order: if
         // highest is 10, then "A" may get 11 and "B" must get more than 11.
         const auto writeAndCheck = [&](const char* step) {
             for (const auto& [key, lock] : t.store().savePlain(p.playerId, {item("A", step), item("B", step)})) {
                 EXPECT_GT(lock, highest) << step << " " << key;
                 highest = std::max(highest, lock);
             }
             EXPECT_GE(t.store().lockCounter(), highest) << step;
         };
         writeAndCheck("first");
         t.store().deleteAll(p.playerId);
         writeAndCheck("after delete-all");
         t.reopen();
         writeAndCheck("after a restart");
         t.store().deletePlayer(p.playerId);
         p = t.store().newGuest();
         writeAndCheck("a new player after a deletion");
         // "A" exists from the step before, so a locked save without a lock conflicts. The next
         // write then shows that locks still grow after a refusal.
         EXPECT_EQ(refusal([&] { t.store().saveLocked(p.playerId, {item("A", "x")}); }), ErrorKind::Conflict);
         writeAndCheck("after a refused batch");
     }},
    {"the player limit refuses new players only", {2, 0}, [](CloudStoreContract& t) {
         // This guest and the provider player below fill the limit of 2. After that, each of the
         // three ways to make a player must be refused.
         const SignInResult first = t.store().newGuest();
         const SignInResult second = t.store().signInWithIdentity(Provider::Nimbus, rt::Crypto::sha256Hex(std::string("n")));
         EXPECT_EQ(refusal([&] { t.store().newGuest(); }), ErrorKind::RateLimit);
         EXPECT_EQ(refusal([&] { t.store().signInAnonymously(std::nullopt); }), ErrorKind::RateLimit);
         EXPECT_EQ(refusal([&] { t.store().signInWithIdentity(Provider::Nimbus, rt::Crypto::sha256Hex(std::string("m"))); }),
                   ErrorKind::RateLimit);
         // Both sign-ins find a player who already exists, so they succeed although the limit is
         // reached.
         EXPECT_EQ(t.store().signInAnonymously(first.sessionToken).playerId, first.playerId);
         EXPECT_EQ(t.store().signInWithIdentity(Provider::Nimbus, rt::Crypto::sha256Hex(std::string("n"))).playerId,
                   second.playerId);
         t.reopen();
         EXPECT_EQ(refusal([&] { t.store().newGuest(); }), ErrorKind::RateLimit) << "the count survives a restart";
         // The deletion brings the count from 2 to 1, so exactly one new guest fits again.
         t.store().deletePlayer(first.playerId);
         EXPECT_EQ(refusal([&] { t.store().newGuest(); }), std::nullopt) << "a deletion makes room";
     }},
    {"the byte limit counts keys and value texts once", {0, 20}, [](CloudStoreContract& t) {
         const SignInResult p = t.store().newGuest();
         // "A" + "\"12345678\"" = 11 bytes; "PlayTime" + "7" = 9 bytes: 20 in all.
         t.store().savePlain(p.playerId, {item("A", "12345678"), item("PlayTime", 7)});
         // Even an empty text takes room: "B" is 1 byte and its two quotes are 2, which would make
         // 23 of the 20 allowed.
         EXPECT_EQ(refusal([&] { t.store().savePlain(p.playerId, {item("B", "")}); }), ErrorKind::Validation);
         // The new value makes "A" 12 bytes instead of 11, and with the 9 of "PlayTime" that is
         // 21, one over the limit.
         EXPECT_EQ(refusal([&] { t.store().savePlain(p.playerId, {item("A", "123456789")}); }), ErrorKind::Validation);
         EXPECT_EQ(refusal([&] { t.store().savePlain(p.playerId, {item("A", "87654321")}); }), std::nullopt)
             << "a value that replaces another counts once";
         EXPECT_EQ(t.store().load(p.playerId, std::nullopt).at("A").value, "87654321");
         const std::uint64_t lock = t.store().load(p.playerId, std::nullopt).at("A").lock;
         // The lock is current, so the size alone is at fault: 1 byte of key, 14 of quoted text
         // and 9 for "PlayTime" make 24. The refusal must be Validation and not Conflict, and the
         // old value stays.
         EXPECT_EQ(refusal([&] { t.store().saveLocked(p.playerId, {item("A", "too long now", lockText(lock))}); }),
                   ErrorKind::Validation);
         EXPECT_EQ(t.store().load(p.playerId, std::nullopt).at("A").value, "87654321");
     }},
    {"a player keeps its newest tokens", {}, [](CloudStoreContract& t) {
         const SignInResult first = t.store().newGuest();
         std::vector<SignInResult> later;
         // The first sign-in already made one access token, so these go exactly one over the
         // limit: the oldest is dropped, and later.front(), the second oldest, is still valid.
         for (std::size_t i = 0; i < CloudStore::MaxTokensPerPlayer; ++i) later.push_back(t.store().signInAnonymously(first.sessionToken));
         EXPECT_EQ(t.store().playerOfAccessToken(first.accessToken), std::nullopt) << "the 65th access token ends the first";
         EXPECT_EQ(t.store().playerOfAccessToken(later.front().accessToken), first.playerId);
         EXPECT_EQ(t.store().signInAnonymously(first.sessionToken).playerId, first.playerId)
             << "anonymous sign-ins make no new session token";
     }},
    {"calls at once from several threads", {}, [](CloudStoreContract& t) {
         constexpr int kThreads = 8;
         constexpr int kSaves = 25;
         const SignInResult shared = t.store().newGuest();
         const std::uint64_t sharedLock = t.store().saveLocked(shared.playerId, {item("Shared", "start")}).at("Shared");
         // Sized before the threads start. Each thread appends only to its own list, so no mutex
         // is needed as long as the outer vector is not resized.
         std::vector<std::vector<std::uint64_t>> locks(kThreads);
         // The threads only count, and the expectations are checked after the join. The counters
         // are shared by all threads and so have to be atomic.
         std::atomic<int> sharedWins{0};
         std::atomic<int> failures{0};
         std::vector<std::thread> threads;
         for (int i = 0; i < kThreads; ++i) {
             // i is captured by value because the loop goes on changing it. Everything else is
             // captured by reference and outlives the threads, which are joined before the case
             // ends.
             threads.emplace_back([&, i] {
                 // An exception that left a thread's function would end the whole program, so it
                 // is counted as a failure instead.
                 try {
                     // Every thread tries the same locked write: exactly one may win.
                     if (!refusal([&] {
                             t.store().saveLocked(shared.playerId, {item("Shared", "thread " + std::to_string(i), lockText(sharedLock))});
                         })) {
                         ++sharedWins;
                     }
                     const SignInResult own = t.store().newGuest();
                     for (int s = 0; s < kSaves; ++s) {
                         const auto saved = t.store().savePlain(own.playerId, {item("K", std::to_string(s))});
                         locks[i].push_back(saved.at("K"));
                         // Reads go on between the writes of the other threads, and each must
                         // still lead to this thread's own player.
                         if (t.store().playerOfAccessToken(own.accessToken) != own.playerId) ++failures;
                     }
                     // Saves by one thread run in order, so the value left must be that of its
                     // last round, "24".
                     if (t.store().load(own.playerId, std::nullopt).at("K").value != std::to_string(kSaves - 1)) ++failures;
                 } catch (const std::exception&) {
                     ++failures;
                 }
             });
         }
         // Joining comes first: until the threads have finished, reading their lock lists would be
         // a data race.
         for (auto& thread : threads) thread.join();
         EXPECT_EQ(failures.load(), 0);
         EXPECT_EQ(sharedWins.load(), 1) << "a locked write with one lock wins once";
         std::set<std::uint64_t> all;
         for (const auto& list : locks) {
             // Within one thread a later save must not get a lower lock. Equal locks would pass
             // here but are caught by the size of the set below.
             EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
             all.insert(list.begin(), list.end());
         }
         // 8 threads with 25 saves each make 200 locks. A lock given out twice would collapse in
         // the set and leave fewer.
         EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kSaves)) << "no lock is handed out twice";
     }},
};

// Joins the names of back end and case, as in "SQLite link rules", and has caseName() turn them
// into a test name. GoogleTest needs these names to be unique, so two cases must not share a name.
std::string contractName(const ::testing::TestParamInfo<CloudStoreContract::ParamType>& info) {
    return test_support::caseName(std::string(std::get<0>(info.param).name) + " " + std::get<1>(info.param).name);
}

// Combine() pairs each back end with each case, and each pair is a test of its own, so one back
// end can be skipped or fail without hiding the results of the other.
INSTANTIATE_TEST_SUITE_P(Backends, CloudStoreContract, ::testing::Combine(::testing::ValuesIn(kBackends), ::testing::ValuesIn(kCases)),
                         contractName);

}  // namespace
