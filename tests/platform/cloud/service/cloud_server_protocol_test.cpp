// The cloud service's requests against an in-process server on a free port and a temporary
// folder: sign-in, links, deletion, loads and saves with their rules, and the store on disk.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>

#include "platform/core/log.h"
#include "platform/data/crypto.h"
#include "platform/data/files.h"
#include "service_test_client.h"
#include "support/case_name.h"

namespace {

using namespace cloud_service_test;
namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// text and no error, because the stream iterator is at its end at once.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every byte the store folder holds (the database, its journal, its backups).
std::string folderBytes(const fs::path& folder) {
    // The files are joined with nothing between them and in no fixed order, so the result is only
    // good for searching, not for comparing two folders.
    std::string all;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) all += fileText(entry.path());
    }
    return all;
}

// --- Sign-in and sessions ---

TEST(CloudServerAuth, AnonymousSignInWithTheSessionTokenRestoresThePlayerAcrossARestart) {
    // The first ASSERTs guard the rest: with empty tokens or an empty player id the later
    // comparisons would say nothing.
    ServerOnFolder service;
    ASSERT_TRUE(service.started());
    const Session first = service.guest();
    ASSERT_FALSE(first.playerId.empty());
    ASSERT_FALSE(first.accessToken.empty());
    // The two tokens have different jobs: the access token goes with each call, while the session
    // token is sent in the body of a sign-in to get the same player back.
    ASSERT_NE(first.accessToken, first.sessionToken);

    // The restart comes before the checks, so both the access token and the session token have to
    // be found again by a newly started service.
    service.restart();
    EXPECT_EQ(service.call("player/info", json::object(), first.accessToken).status, 200)
        << "an access token lasts until sign-out, also across a restart";
    // Signing in again hands back the same session token, so a client may keep the one it stored
    // first.
    const Reply again = service.call("auth/anonymous", {{"sessionToken", first.sessionToken}});
    ASSERT_EQ(again.status, 200);
    EXPECT_EQ(sessionOf(again).playerId, first.playerId);
    EXPECT_EQ(sessionOf(again).sessionToken, first.sessionToken);

    EXPECT_NE(service.guest().playerId, first.playerId) << "without a token the service makes a new guest";
    // A token the service does not know must be an error and not a new guest; otherwise a player
    // with a damaged token would silently go on with an empty account.
    const Reply unknown = service.call("auth/anonymous", {{"sessionToken", "not-a-token"}});
    EXPECT_EQ(unknown.status, 401);
    EXPECT_EQ(unknown.kind(), "unauthorized");
    EXPECT_EQ(unknown.code(), 10401);
}

TEST(CloudServerAuth, SignOutEndsTheAccessTokenButNotTheSession) {
    ServerOnFolder service;
    const Session guest = service.guest();
    ASSERT_EQ(service.call("auth/signout", json::object(), guest.accessToken).status, 200);
    // A signed-out token and no token at all give the same kind, so a client needs only one way to
    // handle both.
    EXPECT_EQ(service.call("data/load-all", json::object(), guest.accessToken).kind(), "unauthorized");
    EXPECT_EQ(service.call("data/load-all").kind(), "unauthorized") << "no token at all";
    // Sign-out ends only the access token, so the session token still leads to the same player and
    // not to a new guest.
    const Reply back = service.call("auth/anonymous", {{"sessionToken", guest.sessionToken}});
    EXPECT_EQ(sessionOf(back).playerId, guest.playerId);
}

TEST(CloudServerAuth, TokensAreKeptOnlyAsHashes) {
    ServerOnFolder service;
    const Session guest = service.guest();
    service.server().stop();  // the backup made at the stop is looked at too
    // The folder is read only after the stop, so the bytes searched are those the service left
    // behind when it closed its store.
    const std::string stored = folderBytes(service.folder());
    EXPECT_EQ(stored.find(guest.accessToken), std::string::npos);
    EXPECT_EQ(stored.find(guest.sessionToken), std::string::npos);
    // Finding the hash shows that the search reaches the place where tokens are stored; without
    // it, the two checks for absence would also pass on an empty folder.
    EXPECT_NE(stored.find(rt::Crypto::sha256Hex(guest.sessionToken)), std::string::npos);
}

TEST(CloudServerAuth, ProviderSignInLinksAndTheLinkRules) {
    ServerOnFolder service;
    // The first sign-in with an identity makes the player and its link in one step; the second,
    // with the same provider and token, finds that link.
    const Reply created = service.call("auth/provider", {{"provider", "nimbus"}, {"token", "id-token-a"}});
    ASSERT_EQ(created.status, 200);
    const Session a = sessionOf(created);
    EXPECT_EQ(sessionOf(service.call("auth/provider", {{"provider", "nimbus"}, {"token", "id-token-a"}})).playerId,
              a.playerId)
        << "a linked identity signs its player in";

    const Reply info = service.call("player/info", json::object(), a.accessToken);
    ASSERT_EQ(info.status, 200);
    EXPECT_EQ(info.body["playerId"], a.playerId);
    // The whole object is compared, so a second link or a token in plain text fails too. The value
    // is the SHA-256 of the token as hex.
    EXPECT_EQ(info.body["links"], json({{"nimbus", rt::Crypto::sha256Hex(std::string("id-token-a"))}}));

    const Session guest = service.guest();
    // An identity that belongs to one player is refused to another and is not moved. This shares
    // status 409 with a lock conflict, which has code 10409, so a client must tell them apart by
    // kind or code (10410 here).
    const Reply taken = service.call("auth/link", {{"provider", "nimbus"}, {"token", "id-token-a"}}, guest.accessToken);
    EXPECT_EQ(taken.status, 409);
    EXPECT_EQ(taken.kind(), "already_linked");
    EXPECT_EQ(taken.code(), 10410);

    EXPECT_EQ(service.call("auth/link", {{"provider", "playgames"}, {"token", "code-1"}}, guest.accessToken).status, 200);
    EXPECT_EQ(service.call("auth/link", {{"provider", "playgames"}, {"token", "code-1"}}, guest.accessToken).status, 200)
        << "linking the same identity again changes nothing";
    // A player holds one identity for each provider. The order matters: code-1 takes the place,
    // code-1 again is accepted because it is the same identity, and code-2 then meets the limit.
    const Reply limit = service.call("auth/link", {{"provider", "playgames"}, {"token", "code-2"}}, guest.accessToken);
    EXPECT_EQ(limit.kind(), "link_limit");
    EXPECT_EQ(limit.code(), 10411);

    service.restart();
    // Only code-1 may show up after the restart, which proves that the refused code-2 did not
    // replace it.
    const Reply linked = service.call("player/info", json::object(), guest.accessToken);
    EXPECT_EQ(linked.body["links"], json({{"playgames", rt::Crypto::sha256Hex(std::string("code-1"))}}));
    // A provider name the service does not accept is an input error and makes no player.
    EXPECT_EQ(service.call("auth/provider", {{"provider", "steam"}, {"token", "x"}}).kind(), "validation");
}

TEST(CloudServerAuth, DeleteRemovesThePlayerItsSessionsAndItsKeys) {
    ServerOnFolder service;
    const Reply created = service.call("auth/provider", {{"provider", "nimbus"}, {"token", "gone"}});
    const Session player = sessionOf(created);
    // The key is saved first so that the deletion has something to remove; the last check of the
    // test looks for it under the same identity.
    ASSERT_EQ(service.call("data/save-plain", items({{"SaveMeta", "m"}}), player.accessToken).status, 200);

    ASSERT_EQ(service.call("player/delete", json::object(), player.accessToken).status, 200);
    EXPECT_EQ(service.call("data/load-all", json::object(), player.accessToken).kind(), "unauthorized");
    // Deletion goes further than sign-out: the session token stops working as well, so there is no
    // way back to the player.
    EXPECT_EQ(service.call("auth/anonymous", {{"sessionToken", player.sessionToken}}).kind(), "unauthorized");

    service.restart();
    // The same provider and token now make a new player, which shows that the link went with the
    // old one. Had it stayed, this sign-in would lead to the deleted player id.
    const Session fresh = sessionOf(service.call("auth/provider", {{"provider", "nimbus"}, {"token", "gone"}}));
    EXPECT_NE(fresh.playerId, player.playerId) << "the identity was freed with the player";
    EXPECT_TRUE(itemsOf(service.call("data/load-all", json::object(), fresh.accessToken)).empty());
}

// --- Loads and saves ---

TEST(CloudServerData, SaveLockedThenLoadGivesValuesAndLocksInKeyOrder) {
    ServerOnFolder service;
    const Session p = service.guest();
    const Reply saved = service.call("data/save-locked",
                                     lockedItems({{"SaveMeta", "meta", nullptr}, {"PlayTime", 42, nullptr}}), p.accessToken);
    ASSERT_EQ(saved.status, 200);
    // Locks travel as text, not as numbers. Reading one into a string throws when the field is
    // missing or has another type, so a malformed reply fails the test here.
    const std::string metaLock = saved.body["writeLocks"]["SaveMeta"];
    const std::string timeLock = saved.body["writeLocks"]["PlayTime"];
    // Each key of a batch gets a lock of its own, even when the keys are written together.
    EXPECT_NE(metaLock, timeLock);

    // Both the save and this request name SaveMeta first, yet PlayTime comes back first, so the
    // order is that of the keys and not of the request. Missing is left out without an error,
    // which leaves two items for three keys.
    const Reply loaded = service.call("data/load", {{"keys", {"SaveMeta", "PlayTime", "Missing"}}}, p.accessToken);
    ASSERT_EQ(loaded.status, 200);
    ASSERT_EQ(loaded.body["items"].size(), 2u);
    EXPECT_EQ(loaded.body["items"][0]["key"], "PlayTime");
    EXPECT_EQ(loaded.body["items"][0]["value"], 42);
    EXPECT_EQ(loaded.body["items"][0]["writeLock"], timeLock);
    EXPECT_EQ(loaded.body["items"][1]["value"], "meta");

    const Session other = service.guest();
    EXPECT_TRUE(itemsOf(service.call("data/load-all", json::object(), other.accessToken)).empty())
        << "each player has a key space of its own";
}

// One row of the lock table. The batch is a function and not a finished body because the lock is
// known only once the test has made its first save, long after the table is built.
struct LockCase {
    const char* name;
    // The second batch, given the lock the first batch gave "A" ("B" was never written).
    std::function<json(const std::string& lockA)> batch;
    // Also picks the checks: 409 expects an unchanged key space, any other value expects A to hold
    // a2 under a new lock.
    int status;
};

class CloudServerLocks : public ::testing::TestWithParam<LockCase> {};

TEST_P(CloudServerLocks, OneStaleOrMissingLockRejectsTheWholeBatch) {
    ServerOnFolder service;
    const Session p = service.guest();
    const Reply first = service.call("data/save-locked", lockedItems({{"A", "a1", nullptr}}), p.accessToken);
    const std::string lockA = first.body["writeLocks"]["A"];
    // The snapshot pairs each value with its lock, so comparing it later also catches a refused
    // batch that left the value alone but renewed the lock.
    const auto before = itemsOf(service.call("data/load-all", json::object(), p.accessToken));

    const Reply second = service.call("data/save-locked", GetParam().batch(lockA), p.accessToken);
    EXPECT_EQ(second.status, GetParam().status);
    const auto after = itemsOf(service.call("data/load-all", json::object(), p.accessToken));
    if (GetParam().status == 409) {
        EXPECT_EQ(second.kind(), "conflict");
        EXPECT_EQ(second.code(), 10409);
        EXPECT_EQ(after, before) << "nothing of a refused batch is written";
    } else {
        EXPECT_EQ(after.at("A").first, "a2");
        // A successful write must change the lock, or a second client still holding the old one
        // could overwrite a2 without noticing.
        EXPECT_NE(after.at("A").second, lockA);
    }
}

// A null lock, or none, claims that the key is new; a text lock claims that the key exists with
// exactly that lock. Most refused batches put a good item before the bad one, so a service that
// wrote item by item would leave a trace. The stale lock is the real one plus 7: for lock 1 it
// sends 8, which A does not hold.
INSTANTIATE_TEST_SUITE_P(
    Table, CloudServerLocks,
    ::testing::Values(
        LockCase{"current lock and a new key", [](const std::string& l) { return lockedItems({{"A", "a2", l}, {"B", "b", nullptr}}); }, 200},
        LockCase{"stale lock beside a good new key",
                 [](const std::string& l) { return lockedItems({{"B", "b", nullptr}, {"A", "a2", std::to_string(std::stoull(l) + 7)}}); }, 409},
        LockCase{"no lock for a key that exists", [](const std::string&) { return lockedItems({{"B", "b", nullptr}, {"A", "a2", nullptr}}); }, 409},
        LockCase{"lock field left out for a key that exists", [](const std::string&) { return json{{"items", {{{"key", "A"}, {"value", "a2"}}}}}; }, 409},
        LockCase{"a lock for a key that does not exist", [](const std::string& l) { return lockedItems({{"A", "a2", l}, {"B", "b", l}}); }, 409}),
    test_support::CaseName{});

TEST(CloudServerData, SavePlainOverwritesAndDeleteAllEmptiesTheKeySpace) {
    ServerOnFolder service;
    const Session p = service.guest();
    service.call("data/save-locked", lockedItems({{"A", "a1", nullptr}}), p.accessToken);
    // A plain save needs no lock even though A already has one, and it still returns new locks for
    // both the replaced and the new key.
    const Reply plain = service.call("data/save-plain", items({{"A", "a2"}, {"VersionNum", 3}}), p.accessToken);
    ASSERT_EQ(plain.status, 200);
    EXPECT_EQ(plain.body["writeLocks"].size(), 2u);
    auto loaded = itemsOf(service.call("data/load-all", json::object(), p.accessToken));
    EXPECT_EQ(loaded.at("A").first, "a2");
    EXPECT_EQ(loaded.at("VersionNum").first, 3);

    ASSERT_EQ(service.call("data/delete-all", json::object(), p.accessToken).status, 200);
    // The restart checks that the deletion itself was stored, and not only that the running
    // service stopped showing the keys.
    service.restart();
    EXPECT_TRUE(itemsOf(service.call("data/load-all", json::object(), p.accessToken)).empty());
}

TEST(CloudServerData, LocksOnlyGrowAcrossDeletionsRestartsAndPlayers) {
    ServerOnFolder service;
    Session p = service.guest();
    // Kept across all the steps and across both players, because the counter belongs to the
    // service and not to a player. If locks could repeat, one read before a deletion might match a
    // key written anew.
    std::uint64_t highest = 0;
    const auto writeAndCheck = [&](const char* step) {
        const Reply r = service.call("data/save-plain", items({{"A", step}, {"B", step}}), p.accessToken);
        // ASSERT_EQ leaves only the lambda, not the test, so the steps after a failed one still
        // run; the step name in the message tells them apart.
        ASSERT_EQ(r.status, 200) << step;
        for (const auto& [key, lock] : r.body["writeLocks"].items()) {
            // Compared as numbers, since as text "9" would sort after "10". The bound rises within
            // a batch too: if A gets 5 and B gets 6, the next batch must start at 7 or higher.
            const std::uint64_t value = std::stoull(lock.get<std::string>());
            EXPECT_GT(value, highest) << step << " " << key;
            highest = std::max(highest, value);
        }
    };
    writeAndCheck("first");
    service.call("data/delete-all", json::object(), p.accessToken);
    writeAndCheck("after delete-all");
    service.restart();
    writeAndCheck("after a restart");
    service.call("player/delete", json::object(), p.accessToken);
    // The deleted player's access token is dead, so a new guest takes over while the highest lock
    // seen so far stays in force.
    p = service.guest();
    writeAndCheck("a new player after a deletion");
    // A counter that lost its value cannot take locks back while keys hold higher ones.
    service.server().stop();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((service.folder() / "store.sqlite3").c_str(), &db), SQLITE_OK);
    // The counter goes to 0 while A and B of the last guest still hold the highest locks, so the
    // next start has to take those into account. Keep the table and row names in step with the
    // store: an UPDATE that matches no row also gives SQLITE_OK.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE meta SET value = 0 WHERE name = 'lock_counter'", nullptr, nullptr, nullptr), SQLITE_OK);
    // The test's own connection is closed before the service opens the same database again.
    sqlite3_close(db);
    service.restart();
    writeAndCheck("after the counter file went back");
}

struct ValidationCase {
    const char* name;
    const char* operation;
    json body;
};

// The keys K0, K1 and so on are all valid and different, so the number of items is the only thing
// that can get such a batch refused: 21 is too many, while 20 is accepted in
// TheLargestValueAndBatchAreAccepted.
json manyItems(std::size_t count) {
    json list = json::array();
    for (std::size_t i = 0; i < count; ++i) list.push_back({{"key", "K" + std::to_string(i)}, {"value", "v"}});
    return {{"items", list}};
}

class CloudServerValidation : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(CloudServerValidation, RefusedWithValidationAndNothingWritten) {
    ServerOnFolder service;
    const Session p = service.guest();
    service.call("data/save-plain", items({{"Kept", "k"}}), p.accessToken);
    const auto before = itemsOf(service.call("data/load-all", json::object(), p.accessToken));
    // Makes sure the snapshot really holds the one saved key; two empty snapshots would be equal
    // and prove nothing.
    ASSERT_EQ(before.size(), 1u);

    const Reply r = service.call(GetParam().operation, GetParam().body, p.accessToken);
    EXPECT_EQ(r.status, 400);
    EXPECT_EQ(r.kind(), "validation");
    EXPECT_EQ(r.code(), 10400);
    EXPECT_EQ(itemsOf(service.call("data/load-all", json::object(), p.accessToken)), before);
}

// Several rows sit one step past a limit whose last allowed value is tested below: 21 items
// against 20, a key of 256 characters against 255, and 5 MiB plus one byte against 5 MiB. The
// oversized value still fits under the 8 MiB body cap, so it is refused with 400 for its content
// and not with 413 for its length. Good stands before Bad.Key so that a partial write would show.
INSTANTIATE_TEST_SUITE_P(
    Table, CloudServerValidation,
    ::testing::Values(
        ValidationCase{"21 items", "data/save-plain", manyItems(21)},
        ValidationCase{"a repeated key", "data/save-locked", lockedItems({{"A", "1", nullptr}, {"A", "2", nullptr}})},
        ValidationCase{"a key with a dot", "data/save-plain", items({{"Good", "v"}, {"Bad.Key", "v"}})},
        ValidationCase{"an empty key", "data/save-plain", items({{"", "v"}})},
        ValidationCase{"a key of 256 characters", "data/save-plain", items({{std::string(256, 'k'), "v"}})},
        ValidationCase{"PlayTime as text", "data/save-plain", items({{"PlayTime", "12"}})},
        ValidationCase{"SaveRevision as a fraction", "data/save-plain", items({{"SaveRevision", 1.5}})},
        ValidationCase{"a text key with a number", "data/save-plain", items({{"SaveMeta", 7}})},
        ValidationCase{"a value over 5 MiB", "data/save-plain", items({{"Big", std::string(5u * 1024u * 1024u + 1u, 'x')}})},
        ValidationCase{"a write lock that is a number", "data/save-locked", lockedItems({{"Kept", "v", 1}})},
        ValidationCase{"no items", "data/save-plain", json::object()},
        ValidationCase{"load with a bad key", "data/load", {{"keys", {"Kept", "no spaces"}}}},
        ValidationCase{"load without keys", "data/load", json::object()},
        ValidationCase{"a body that is an array", "data/save-plain", json::array()}),
    test_support::CaseName{});

TEST(CloudServerData, TheLargestValueAndBatchAreAccepted) {
    ServerOnFolder service;
    const Session p = service.guest();
    EXPECT_EQ(service.call("data/save-plain", manyItems(20), p.accessToken).status, 200);
    // The text needs no JSON escapes, so the body is little longer than the value and stays under
    // the body cap.
    const std::string big(5u * 1024u * 1024u, 'x');
    EXPECT_EQ(service.call("data/save-plain", items({{std::string(255, 'k'), big}}), p.accessToken).status, 200);
    service.restart();
    // Comparing the full value after a restart catches one that was cut short or changed on its
    // way to the disk and back.
    EXPECT_EQ(itemsOf(service.call("data/load-all", json::object(), p.accessToken)).at(std::string(255, 'k')).first, big);
}

TEST(CloudServerData, ABodyThatIsNotJsonIsAValidationError) {
    ServerOnFolder service;
    // A plain HTTP client is used because the fixture's call takes a JSON value and could not send
    // broken text.
    httplib::Client client("127.0.0.1", service.port());
    auto r = client.Post("/v1/auth/anonymous", "{not json", "application/json");
    // The result is empty when no reply arrived, so it must be checked before it is dereferenced.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400);
    EXPECT_EQ(json::parse(r->body)["error"]["kind"], "validation");
}

// --- The store on disk ---

TEST(CloudServerStore, ASecondServiceOnTheSameFolderRefusesToStart) {
    ServerOnFolder service;
    const Session p = service.guest();
    {
        // The capture lives only in this block, together with the second server, so the refused
        // server is already destroyed when the first one is asked again below.
        rt::LogCapture log;
        rt::cloud::CloudServer second(service.folder(), false);
        // Port 0 lets the system choose a free port, so the refusal can only come from the folder
        // and not from a port already taken.
        EXPECT_FALSE(second.start(0));
        EXPECT_TRUE(log.contains(rt::LogLevel::Error, "is in use by another cloud service")) << log.all();
    }
    // The first one goes on answering; once it stops, the folder is free.
    EXPECT_EQ(service.call("player/info", json::object(), p.accessToken).status, 200);
    // The stop has to come before the next server starts, because the folder stays taken for as
    // long as the first one runs.
    service.server().stop();
    rt::cloud::CloudServer next(service.folder(), false);
    EXPECT_TRUE(next.start(0));
}

TEST(CloudServerStore, UnknownPathsGetAProtocolErrorAndTheFaultEndpointNeedsFaultMode) {
    ServerOnFolder service;
    httplib::Client client("127.0.0.1", service.port());
    auto r = client.Post("/v1/data/nothing", "{}", "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 404);
    // Even a wrong path gets the protocol's JSON error body, so a client can read every refusal
    // here the same way; the kind is validation although the status is 404.
    EXPECT_EQ(json::parse(r->body)["error"]["kind"], "validation");
    // An empty rule list is enough to show that the endpoint exists, and it sets no fault.
    auto faults = client.Post("/v1/test/faults", "{\"rules\":[]}", "application/json");
    ASSERT_TRUE(faults);
    EXPECT_EQ(faults->status, 200) << "this fixture runs with test faults";

    // A second service without fault mode gets the same request, so the mode alone explains 200
    // from one and 404 from the other.
    ServerOnFolder plain(false);
    httplib::Client plainClient("127.0.0.1", plain.port());
    auto refused = plainClient.Post("/v1/test/faults", "{\"rules\":[]}", "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 404) << "the fault endpoint exists only in fault mode";
}

}  // namespace
