// The cloud service's fault mode (fault x operation -> reply, and what the store holds on disk
// afterwards), restarts between batches, and the real cloud_service program: its start line,
// port file, clean stop, and a kill in the middle of writes with a restart on the store as left.
#include <gtest/gtest.h>

#include <poll.h>
#include <sqlite3.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>

#include "platform/data/files.h"
#include "service_test_client.h"
#include "support/case_name.h"

// POSIX leaves the declaration of environ to the program. It is handed to posix_spawn so that the
// children run in this process's environment.
extern char** environ;

namespace {

using namespace cloud_service_test;
using rt::cloud::ErrorKind;
using rt::cloud::FaultAction;
using rt::cloud::FaultRule;
namespace fs = std::filesystem;

// The number in at picks the call that triggers the rule, counted from setFaults among the calls
// the operation matches: 1 is the first, 2 the second, and 0 means every one. The operation "*"
// matches all of them.
FaultRule rule(std::string operation, int at, FaultAction action) {
    FaultRule r;
    r.operation = std::move(operation);
    r.at = at;
    r.action = action;
    return r;
}

// The kind decides the HTTP status and the code travels in the reply by itself: Other with 12345
// gives status 500 and code 12345.
FaultRule failRule(std::string operation, int at, ErrorKind kind, int code) {
    FaultRule r = rule(std::move(operation), at, FaultAction::Fail);
    r.kind = kind;
    r.code = code;
    return r;
}

// Takes the rule by value and returns it, so the helpers nest around rule() in a table row. The
// keys matter to the actions that touch single keys, DropKeys and SecondDeviceWrite.
FaultRule withKeys(FaultRule r, std::vector<std::string> keys) {
    r.keys = std::move(keys);
    return r;
}

FaultRule withDelay(FaultRule r, int ms) {
    r.delayMs = ms;
    return r;
}

// What the stored "SaveMeta" holds after the call.
enum class Stored { Seed, Written, SecondDevice };

// One row: the rules in force, the single call made under them, the reply expected and the value
// that must be on disk afterwards. Reply and stored value are separate because a lost reply says
// nothing about whether the write was applied.
struct FaultCase {
    const char* name;
    std::vector<FaultRule> rules;
    std::string operation;  // the call made while the rules are set
    // When false, the three reply fields below are not compared, and the row fills them with zeros
    // and an empty text.
    bool answered;          // a whole reply arrives
    int status;
    const char* kind;
    // A 0 here means the code is not compared, as in the rows that succeed.
    int code;
    Stored stored;
};

class CloudServerFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CloudServerFaults, ReplyAndStoreOnDiskAfterwards) {
    const FaultCase& c = GetParam();
    ServerOnFolder service;
    const Session p = service.guest();
    // The seed is saved before the rules are set, so it can't trigger them and does not count
    // towards their at. Its reply also yields the lock that a locked save needs.
    const Reply seeded = service.call("data/save-locked", lockedItems({{"SaveMeta", "seed", nullptr}}), p.accessToken);
    ASSERT_EQ(seeded.status, 200);
    const std::string seedLock = seeded.body["writeLocks"]["SaveMeta"];
    service.server().setFaults(c.rules);

    // An operation without a branch below, such as data/load-all, is sent with an empty object and
    // the player's access token.
    json body = json::object();
    std::string token = p.accessToken;
    // Sends the lock that is current at this moment, so a refusal can only come from the rule:
    // either directly or because a second device's write made the lock stale.
    if (c.operation == "data/save-locked") body = lockedItems({{"SaveMeta", "written", seedLock}});
    if (c.operation == "data/save-plain") body = items({{"SaveMeta", "written"}});
    if (c.operation == "data/load") body = {{"keys", {"SaveMeta"}}};
    // Sign-in identifies the player by the session token in the body, so the access token is left
    // out.
    if (c.operation == "auth/anonymous") {
        body = {{"sessionToken", p.sessionToken}};
        token.clear();
    }
    // The last argument is the client's time-out: long enough for the row with a delay of 150 ms,
    // and short enough for the hanging row to end without an answer.
    const Reply r = service.call(c.operation, body, token, 1);

    EXPECT_EQ(r.answered, c.answered);
    if (c.answered) {
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.kind(), c.kind);
        if (c.code != 0) {
            EXPECT_EQ(r.code(), c.code);
        }
    }
    // A call is logged even if its rule refused it or its reply never arrived.
    EXPECT_EQ(service.server().callLog().back(), c.operation);

    // The restart makes the check read what reached the disk. It also ends the rules: the row
    // whose rule fails every operation would otherwise refuse the sign-in and the load below.
    service.restart();
    ASSERT_TRUE(service.started());
    // Signs in again instead of using the old access token, because the sign-out row has ended
    // that one while the session token still holds.
    const Session back = sessionOf(service.call("auth/anonymous", {{"sessionToken", p.sessionToken}}));
    const auto stored = itemsOf(service.call("data/load-all", json::object(), back.accessToken));
    ASSERT_EQ(stored.count("SaveMeta"), 1u);
    const std::string value = stored.at("SaveMeta").first;
    switch (c.stored) {
        case Stored::Seed: EXPECT_EQ(value, "seed"); break;
        case Stored::Written: EXPECT_EQ(value, "written"); break;
        // Only the start of the value is compared: rfind with position 0 can match nowhere but at
        // the beginning.
        case Stored::SecondDevice: EXPECT_EQ(value.rfind("second device", 0), 0u) << value; break;
    }
}

// The rows pair up by whether the write happened. A hang stops before it, so the seed stays; a
// half body, a close after the headers and a lost reply come after it, so "written" is stored
// though the client saw no answer. A second device's write makes the seed's lock stale: the locked
// save gets 409 and the other value stays, while the plain save carries no lock and overwrites it.
INSTANTIATE_TEST_SUITE_P(
    Table, CloudServerFaults,
    ::testing::Values(
        FaultCase{"rate limit on a locked save", {failRule("data/save-locked", 1, ErrorKind::RateLimit, 10429)},
                  "data/save-locked", true, 429, "rate_limit", 10429, Stored::Seed},
        FaultCase{"banned on sign-in", {failRule("auth/anonymous", 0, ErrorKind::Banned, 10403)},
                  "auth/anonymous", true, 403, "banned", 10403, Stored::Seed},
        FaultCase{"any code on a plain save", {failRule("data/save-plain", 1, ErrorKind::Other, 12345)},
                  "data/save-plain", true, 500, "other", 12345, Stored::Seed},
        FaultCase{"validation on load", {failRule("data/load", 1, ErrorKind::Validation, 10400)},
                  "data/load", true, 400, "validation", 10400, Stored::Seed},
        FaultCase{"every operation fails", {failRule("*", 0, ErrorKind::Other, 10500)},
                  "data/save-plain", true, 500, "other", 10500, Stored::Seed},
        FaultCase{"a rule of another operation stays quiet", {failRule("data/load", 0, ErrorKind::Other, 10500)},
                  "data/save-plain", true, 200, "", 0, Stored::Written},
        FaultCase{"a rule for a later call stays quiet", {failRule("data/save-locked", 2, ErrorKind::Other, 10500)},
                  "data/save-locked", true, 200, "", 0, Stored::Written},
        FaultCase{"delay then answer", {withDelay(rule("data/save-plain", 1, FaultAction::Delay), 150)},
                  "data/save-plain", true, 200, "", 0, Stored::Written},
        FaultCase{"hang past the client's time-out", {rule("data/save-locked", 1, FaultAction::Hang)},
                  "data/save-locked", false, 0, "", 0, Stored::Seed},
        FaultCase{"half body of a load", {rule("data/load-all", 1, FaultAction::HalfBody)},
                  "data/load-all", false, 0, "", 0, Stored::Seed},
        FaultCase{"half body of a save that was applied", {rule("data/save-locked", 1, FaultAction::HalfBody)},
                  "data/save-locked", false, 0, "", 0, Stored::Written},
        FaultCase{"close after the headers of a save", {rule("data/save-plain", 1, FaultAction::CloseMidBody)},
                  "data/save-plain", false, 0, "", 0, Stored::Written},
        FaultCase{"applied write whose reply is lost", {rule("data/save-locked", 1, FaultAction::ApplyThenLoseReply)},
                  "data/save-locked", false, 0, "", 0, Stored::Written},
        FaultCase{"second device writes before a locked save",
                  {withKeys(rule("data/save-locked", 1, FaultAction::SecondDeviceWrite), {"SaveMeta"})},
                  "data/save-locked", true, 409, "conflict", 10409, Stored::SecondDevice},
        FaultCase{"second device writes before a plain save",
                  {withKeys(rule("data/save-plain", 1, FaultAction::SecondDeviceWrite), {"SaveMeta"})},
                  "data/save-plain", true, 200, "", 0, Stored::Written},
        FaultCase{"signed out before a save", {rule("data/save-locked", 1, FaultAction::SignOut)},
                  "data/save-locked", true, 401, "unauthorized", 10401, Stored::Seed}),
    test_support::CaseName{});

// Loads with the rule and again without it: if "B" comes back once the rules are cleared, the
// fault changed the replies and not the store.
TEST(CloudServerFaultMode, DropKeysLeavesKeysOutOfTheReplyOnly) {
    ServerOnFolder service;
    const Session p = service.guest();
    service.call("data/save-plain", items({{"A", "a"}, {"B", "b"}}), p.accessToken);
    // Position 0 and "*" make the rule hold for both loads below, the one of all keys and the one
    // that names "B" itself.
    service.server().setFaults({withKeys(rule("*", 0, FaultAction::DropKeys), {"B"})});
    const auto all = itemsOf(service.call("data/load-all", json::object(), p.accessToken));
    const auto some = itemsOf(service.call("data/load", {{"keys", {"A", "B"}}}, p.accessToken));
    EXPECT_EQ(all.count("A"), 1u);
    EXPECT_EQ(all.count("B"), 0u);
    EXPECT_EQ(some.count("B"), 0u);
    service.server().setFaults({});
    EXPECT_EQ(itemsOf(service.call("data/load-all", json::object(), p.accessToken)).count("B"), 1u);
}

TEST(CloudServerFaultMode, SwitchPlayerAnswersASignInWithAnotherPlayer) {
    ServerOnFolder service;
    const Session p = service.guest();
    service.server().setFaults({rule("auth/anonymous", 1, FaultAction::SwitchPlayer)});
    const Reply switched = service.call("auth/anonymous", {{"sessionToken", p.sessionToken}});
    ASSERT_EQ(switched.status, 200);
    // The reply is an ordinary 200, so a client can notice the switch only by comparing player
    // ids.
    EXPECT_NE(sessionOf(switched).playerId, p.playerId);
    EXPECT_EQ(sessionOf(service.call("auth/anonymous", {{"sessionToken", p.sessionToken}})).playerId, p.playerId)
        << "the rule fired at its call only";
}

// The rule matches only the first data/load-all, yet player/info is refused as well: the action
// ends the access token itself and does not just answer one call with an error.
TEST(CloudServerFaultMode, SignOutEndsTheTokenForLaterCallsToo) {
    ServerOnFolder service;
    const Session p = service.guest();
    service.server().setFaults({rule("data/load-all", 1, FaultAction::SignOut)});
    EXPECT_EQ(service.call("data/load-all", json::object(), p.accessToken).kind(), "unauthorized");
    EXPECT_EQ(service.call("player/info", json::object(), p.accessToken).kind(), "unauthorized");
}

TEST(CloudServerFaultMode, StopEndsAHangingCall) {
    ServerOnFolder service;
    const Session p = service.guest();
    service.server().setFaults({rule("data/load-all", 0, FaultAction::Hang)});
    Reply r;
    // The client's time-out of 30 is far longer than the test needs, so it is the stop and not the
    // client that ends the call. The reply is written in this thread and read only after the join.
    std::thread caller([&] { r = service.call("data/load-all", json::object(), p.accessToken, 30); });
    while (service.server().callLog().size() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The loop above waits for two log entries, the guest's sign-in and the load. Stopping earlier
    // could find no call hanging yet, and the test would prove nothing.
    service.server().stop();
    caller.join();
    EXPECT_FALSE(r.answered);
}

TEST(CloudServerFaultMode, RulesAndTheCallLogOverHttp) {
    ServerOnFolder service;
    const int port = service.port();
    // The rule has no code on purpose. With "at" 2 the first save below must pass and the second
    // must fail, which shows that the guest's sign-in in between is not counted.
    const Reply set = post(port, "/v1/test/faults",
                           {{"rules", {{{"operation", "data/save-plain"}, {"at", 2}, {"action", "fail"}, {"kind", "rate_limit"}}}}});
    ASSERT_EQ(set.status, 200);
    const Session p = service.guest();
    EXPECT_EQ(service.call("data/save-plain", items({{"A", "1"}}), p.accessToken).status, 200);
    const Reply limited = service.call("data/save-plain", items({{"A", "2"}}), p.accessToken);
    EXPECT_EQ(limited.kind(), "rate_limit");
    EXPECT_EQ(limited.code(), 10429) << "a rule without a code takes its kind's code";

    // The list holds the refused save too, but neither of the calls to /v1/test made so far: a
    // test can set rules and read the log without disturbing what it counts.
    const Reply calls = post(port, "/v1/test/calls", json::object());
    EXPECT_EQ(calls.body["calls"], json({"auth/anonymous", "data/save-plain", "data/save-plain"}));

    // An operation the service does not know is refused when the rule is set, so a misspelt name
    // can't turn into a rule that never fires.
    const Reply bad = post(port, "/v1/test/faults", {{"rules", {{{"operation", "data/nothing"}, {"action", "fail"}}}}});
    EXPECT_EQ(bad.kind(), "validation");
    const Reply badAction = post(port, "/v1/test/faults", {{"rules", {{{"action", "explode"}}}}});
    EXPECT_EQ(badAction.kind(), "validation");
}

// Saves twenty keys, restarts, saves them again with the locks from the first reply, restarts
// again and repeats that second batch. Locks handed out before a restart must still be accepted
// after it, and used ones must stay used.
TEST(CloudServerFaultMode, BatchesAcrossARestartKeepTheirLocks) {
    ServerOnFolder service;
    const Session p = service.guest();
    json first = json::array();
    for (int i = 0; i < 20; ++i) first.push_back({{"key", "K" + std::to_string(i)}, {"value", "one"}, {"writeLock", nullptr}});
    const Reply one = service.call("data/save-locked", {{"items", first}}, p.accessToken);
    ASSERT_EQ(one.status, 200);

    service.restart();
    json second = json::array();
    // Each key is sent with the lock the first reply gave for it, so the batch passes only if the
    // service reads the same twenty locks back from disk.
    for (const auto& [key, lock] : one.body["writeLocks"].items()) {
        second.push_back({{"key", key}, {"value", "two"}, {"writeLock", lock}});
    }
    const Reply two = service.call("data/save-locked", {{"items", second}}, p.accessToken);
    ASSERT_EQ(two.status, 200);

    service.restart();
    // The batch is the same as before, but its own success has replaced the locks it carries, so
    // sending it twice must end in a conflict.
    EXPECT_EQ(service.call("data/save-locked", {{"items", second}}, p.accessToken).kind(), "conflict")
        << "the first batch's locks are stale after the second";
    const auto stored = itemsOf(service.call("data/load-all", json::object(), p.accessToken));
    ASSERT_EQ(stored.size(), 20u);
    // Values and locks are those of the second reply, which shows that the refused repeat changed
    // none of the twenty keys.
    for (const auto& [key, item] : stored) {
        EXPECT_EQ(item.first, "two") << key;
        EXPECT_EQ(item.second, two.body["writeLocks"][key]) << key;
    }
}

// --- The program ---

// cloud_service as a child process; its first output line gives the port.
class ServiceProgram {
public:
    // Starts the program with its standard output on a pipe and waits for the first line, so the
    // service is ready for calls when the constructor returns. It reports no failure itself:
    // port() stays 0, and tests check that before anything else.
    explicit ServiceProgram(const fs::path& store, std::vector<std::string> extra = {}) {
        int out[2];
        if (pipe(out) != 0) return;
        std::vector<std::string> args = {CLOUD_SERVICE_PROGRAM, "--store", store.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        // The pointers lead into the strings of args, so args must be complete before this loop
        // and stay unchanged until posix_spawn has returned.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent gives up its copy of the write end. Otherwise a child that exits without
        // printing would never cause an end of file, and readLine would sit out its whole
        // deadline.
        close(out[1]);
        if (spawned != 0) {
            // After a failed spawn the contents of pid_ are unspecified; -1 keeps the destructor
            // from signalling a process that is not its child.
            pid_ = -1;
            close(out[0]);
            return;
        }
        firstLine_ = readLine(out[0]);
        close(out[0]);
        // For "port=4321" the text from index 5 on is "4321". Any other line leaves port_ at 0,
        // the sign that the service did not start.
        if (firstLine_.rfind("port=", 0) == 0) port_ = std::stoi(firstLine_.substr(5));
    }
    // Ends a child that is still running, for example when a failed ASSERT leaves the test early,
    // and reaps it so that no zombie stays behind.
    ~ServiceProgram() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Two objects with the same pid_ would both kill and wait for one child, so the class can't be
    // copied.
    ServiceProgram(const ServiceProgram&) = delete;
    ServiceProgram& operator=(const ServiceProgram&) = delete;

    int port() const { return port_; }
    const std::string& firstLine() const { return firstLine_; }
    // Sends the signal and waits for the end; the wait status.
    int signalAndWait(int signal) {
        ::kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        // Tells the destructor that the child is already reaped. Its number may belong to another
        // process from now on and must not be signalled again.
        pid_ = -1;
        return status;
    }

private:
    // Returns the text before the first newline. At end of file, on a read error or after 20
    // seconds it returns what has come so far, which may be empty.
    static std::string readLine(int fd) {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            // Waits at most 100 ms at a time so that the deadline is looked at even if the child
            // prints nothing; a plain read would block past it.
            if (poll(&p, 1, 100) <= 0) continue;
            char c = 0;
            // Reads single bytes, so nothing behind the newline is taken. A result of 0 is the end
            // of file, which a child that exits early causes.
            if (read(fd, &c, 1) != 1 || c == '\n') break;
            line += c;
        }
        return line;
    }

    pid_t pid_ = -1;
    int port_ = 0;
    std::string firstLine_;
};

TEST(CloudServiceProgram, PrintsItsPortWritesThePortFileAndStopsCleanlyOnSigterm) {
    rt::test::TempFolder folder;
    const fs::path portFile = folder / "port";
    ServiceProgram program(folder / "store", {"--port-file", portFile.string(), "--test-faults"});
    ASSERT_GT(program.port(), 0) << program.firstLine();
    // The file holds the same number as the printed line, digits and a newline: "4321\n" for port
    // 4321.
    EXPECT_EQ(rt::Files::readText(portFile), std::to_string(program.port()) + "\n");

    const Session p = sessionOf(post(program.port(), "/v1/auth/anonymous", json::object()));
    ASSERT_FALSE(p.accessToken.empty());
    EXPECT_EQ(post(program.port(), "/v1/test/faults", {{"rules", json::array()}}).status, 200);
    // Only the sign-in is listed, although the rules were set over HTTP just before.
    EXPECT_EQ(post(program.port(), "/v1/test/calls", json::object()).body["calls"], json({"auth/anonymous"}));

    const int status = program.signalAndWait(SIGTERM);
    // A SIGTERM left to its default action would end the process by signal and make WIFEXITED
    // false, so this shows that the program handles the signal and leaves by itself.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A store database that is no database is moved aside and the service starts (on an empty
// store: there is no backup here), so it never refuses every player because of its store.
TEST(CloudServiceProgram, StartsOnADamagedStoreAndKeepsTheDamagedFile) {
    rt::test::TempFolder folder;
    fs::create_directories(folder / "store");
    // One byte repeated 8192 times: the file has content, but lacks the header every SQLite
    // database begins with.
    const std::string garbage(8192, '\x5a');
    rt::Files::atomicReplace(folder / "store" / "store.sqlite3", std::string_view(garbage));
    ServiceProgram program(folder / "store");
    ASSERT_GT(program.port(), 0) << program.firstLine();
    EXPECT_EQ(post(program.port(), "/v1/auth/anonymous", json::object()).status, 200);
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder / "store" / "damaged")) kept.push_back(entry.path());
    // Exactly one entry is expected, so the start moved the database aside once and put nothing
    // else next to it.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(rt::Files::readText(kept[0]), garbage) << "the damaged file is kept as it was";
    EXPECT_EQ(WEXITSTATUS(program.signalAndWait(SIGTERM)), 0);
}

// A store a newer service made is no damage: the service leaves it alone and does not start.
TEST(CloudServiceProgram, RefusesToStartOnAStoreOfANewerFormat) {
    rt::test::TempFolder folder;
    {
        // The first run creates a genuine store. It has to be stopped and reaped before the
        // database is opened below, so that the edit does not meet a running service.
        ServiceProgram first(folder / "store");
        ASSERT_GT(first.port(), 0) << first.firstLine();
        first.signalAndWait(SIGTERM);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "store" / "store.sqlite3").c_str(), &db), SQLITE_OK);
    // Only the format number changes; the database stays valid for SQLite. The refusal must
    // therefore come from the version and not from damage, which is treated differently in the
    // test before.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE meta SET value = 99 WHERE name = 'format'", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    ServiceProgram program(folder / "store");
    EXPECT_EQ(program.port(), 0);
    EXPECT_EQ(program.firstLine(), "") << "no port line: the service is not there";
    // A child that has exited but was not waited for keeps its number and its status, so the late
    // SIGKILL changes nothing. The wait then gives the program's own exit code, 1.
    const int status = program.signalAndWait(SIGKILL);
    EXPECT_TRUE(WIFEXITED(status)) << "it ended by itself";
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_FALSE(fs::exists(folder / "store" / "damaged")) << "nothing was moved aside";
}

// The game crashes (SIGKILL) while its service runs: the service ends by itself, and the store
// folder is free for the next start.
TEST(CloudServiceProgram, EndsWhenTheProcessThatStartedItIsGone) {
    rt::test::TempFolder folder;
    const fs::path store = folder / "store";
    const fs::path portFile = folder / "port";
    // The last element only holds the place of the parent's id, which nobody knows before the
    // fork; the loop below leaves it out and pidText takes its position.
    std::vector<std::string> args = {CLOUD_SERVICE_PROGRAM, "--store", store.string(), "--port-file",
                                     portFile.string(), "--parent-pid", ""};
    // Filled with zeros, so the digits the child writes are already terminated. After the fork
    // parent and child have separate copies, and the child's is the one that is used.
    char pidText[16] = {};
    // Built before the fork; the child fills in its own id.
    std::vector<char*> argv;
    for (std::size_t i = 0; i + 1 < args.size(); ++i) argv.push_back(args[i].data());
    argv.push_back(pidText);
    argv.push_back(nullptr);
    // The service is a child of the forked process and not of the test, so its id has to come back
    // through this pipe.
    int report[2];
    ASSERT_EQ(pipe(report), 0);

    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        // The stand-in for the game: only async-signal-safe calls from here on.
        close(report[0]);
        pid_t self = getpid();
        char digits[16];
        int n = 0;
        // Turns the id into text without library calls. The digits come out lowest first: 407
        // gives 7, 0, 4, and the next loop writes them reversed as "407".
        for (; self > 0; self /= 10) digits[n++] = static_cast<char>('0' + self % 10);
        for (int i = 0; i < n; ++i) pidText[i] = digits[n - 1 - i];
        pid_t service = 0;
        // Failures leave through _exit, which skips exit handlers and the flushing of buffers
        // copied from the test process. The codes 2, 3 and 4 tell the steps apart.
        if (posix_spawn(&service, argv[0], nullptr, nullptr, argv.data(), environ) != 0) _exit(2);
        // Waits up to 400 times 50 ms, 20 seconds in all, for the port file. The kill that follows
        // must meet a service that is up, not one still starting.
        for (int i = 0; i < 400 && access(portFile.c_str(), F_OK) != 0; ++i) usleep(50'000);
        if (write(report[1], &service, sizeof service) != sizeof service) _exit(3);
        ::kill(getpid(), SIGKILL);
        _exit(4);
    }
    // With the test's own write end closed, the read below ends at once if the child dies before
    // it reports.
    close(report[1]);
    pid_t service = 0;
    const bool reported = read(report[0], &service, sizeof service) == sizeof service;
    close(report[0]);
    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_TRUE(reported);
    ASSERT_TRUE(fs::exists(portFile)) << "the service started";
    EXPECT_TRUE(WIFSIGNALED(status));

    // Gone, or a zombie its new parent has not reaped yet: either way it has ended.
    const auto ended = [&] {
        // The test can't wait for a process that is not its child, so it reads the state from
        // /proc. A file that can't be read means the process is gone.
        std::ifstream stat("/proc/" + std::to_string(service) + "/stat");
        std::string text;
        if (!std::getline(stat, text)) return true;
        // The program's name stands in parentheses and may itself contain spaces or parentheses,
        // so the search runs from the back. In "407 (cloud_service) Z 1" the state is two
        // characters after the last ')'.
        const auto close = text.rfind(')');
        return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ended() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(ended());
    // Keeps a service that failed the check from running on after the test.
    if (!ended()) ::kill(service, SIGKILL);
    rt::cloud::CloudServer next(store, false);
    EXPECT_TRUE(next.start(0));
}

// Writes the same value to five keys, batch after batch, until the program is killed; after a
// restart on the store as left every key holds the last acknowledged batch or the one in flight,
// all five the same, and new locks are above every acknowledged one.
TEST(CloudServiceProgram, AKillDuringWritesLeavesWholeBatchesAndLocksThatNeverGoBack) {
    rt::test::TempFolder folder;
    const fs::path store = folder / "store";
    std::string sessionToken;
    // The highest lock acknowledged so far, over all rounds. While a writer runs only that thread
    // touches it; the main thread reads it again after the join.
    std::uint64_t highestLock = 0;
    std::mt19937 random(1234);

    for (int round = 0; round < 3; ++round) {
        ServiceProgram program(store);
        ASSERT_GT(program.port(), 0) << program.firstLine();
        const int port = program.port();
        Session p = sessionOf(post(port, "/v1/auth/anonymous",
                                   sessionToken.empty() ? json::object() : json{{"sessionToken", sessionToken}}));
        ASSERT_FALSE(p.accessToken.empty()) << "round " << round;
        sessionToken = p.sessionToken;

        // The store as the last round's kill left it.
        const auto stored = itemsOf(post(port, "/v1/data/load-all", json::object(), p.accessToken));
        if (round > 0) {
            ASSERT_EQ(stored.size(), 5u);
            std::set<std::string> values;
            for (const auto& [key, item] : stored) {
                values.insert(item.first.get<std::string>());
                // A batch in flight may have been stored without its reply, and each of its five
                // keys may have taken a new lock, so stored locks may exceed the acknowledged ones
                // by up to 5.
                EXPECT_LE(std::stoull(item.second), highestLock + 5) << "a lock beyond the batch in flight";
            }
            // All five keys were written together with one value, so two different values would
            // mean that only part of a batch was stored.
            EXPECT_EQ(values.size(), 1u) << "a batch was applied in part";
        }

        std::atomic<int> acknowledged{0};
        std::atomic<bool> failed{false};
        std::thread writer([&] {
            // The 2000 is only an upper bound: normally the kill makes a request fail and that
            // ends the loop.
            for (int batch = 1; batch <= 2000 && !failed; ++batch) {
                json list = json::array();
                const std::string value = "round " + std::to_string(round) + " batch " + std::to_string(batch);
                for (int k = 0; k < 5; ++k) list.push_back({{"key", "K" + std::to_string(k)}, {"value", value}});
                const Reply r = post(port, "/v1/data/save-plain", {{"items", list}}, p.accessToken, 2);
                if (!r.answered || r.status != 200) {
                    failed = true;
                    break;
                }
                for (const auto& [key, lock] : r.body["writeLocks"].items()) {
                    const std::uint64_t value = std::stoull(lock.get<std::string>());
                    // Each lock must be above all before it, including those of earlier rounds, so
                    // a restart must not set the counter back.
                    EXPECT_GT(value, highestLock) << "round " << round << " " << key;
                    highestLock = value;
                }
                // Set only after the whole reply has been taken in, so the batch that may be in
                // flight at the kill is always this number plus one.
                acknowledged = batch;
            }
        });
        while (acknowledged < 3 && !failed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Runs after at least three acknowledged batches. The random wait of 5 to 60 ms lets the
        // kill fall at different points of a write from round to round.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 60)(random)));
        program.signalAndWait(SIGKILL);
        // The writer must be finished before acknowledged and highestLock are used below, or they
        // could still change during the comparison.
        writer.join();
        ASSERT_GE(acknowledged.load(), 3);

        ServiceProgram restarted(store);
        ASSERT_GT(restarted.port(), 0) << restarted.firstLine();
        const Session again = sessionOf(post(restarted.port(), "/v1/auth/anonymous", {{"sessionToken", sessionToken}}));
        const auto after = itemsOf(post(restarted.port(), "/v1/data/load-all", json::object(), again.accessToken));
        ASSERT_EQ(after.size(), 5u);
        // If batch 7 was the last one acknowledged, the store may hold batch 7, or batch 8 when it
        // was applied and only its reply was lost. Anything older is a lost save.
        const std::string last = "round " + std::to_string(round) + " batch " + std::to_string(acknowledged.load());
        const std::string inFlight = "round " + std::to_string(round) + " batch " + std::to_string(acknowledged.load() + 1);
        for (const auto& [key, item] : after) {
            const std::string value = item.first.get<std::string>();
            EXPECT_TRUE(value == last || value == inFlight) << key << ": " << value << " (acknowledged " << last << ")";
            EXPECT_EQ(value, after.begin()->second.first.get<std::string>()) << "a batch was applied in part";
        }
        const Reply next = post(restarted.port(), "/v1/data/save-plain", items({{"Probe", "p"}}), again.accessToken);
        ASSERT_EQ(next.status, 200);
        // A fresh write after the kill must get a lock above every one a client has seen; a reused
        // number would let a stale lock pass as current.
        EXPECT_GT(std::stoull(next.body["writeLocks"]["Probe"].get<std::string>()), highestLock);
        // Probe is not one of the five: drop it so the next round sees the five keys only.
        ASSERT_EQ(post(restarted.port(), "/v1/data/delete-all", json::object(), again.accessToken).status, 200);
        // Puts the five keys back with one common value, which is the state the checks at the
        // beginning of the next round expect.
        json list = json::array();
        for (int k = 0; k < 5; ++k) list.push_back({{"key", "K" + std::to_string(k)}, {"value", "restart"}});
        const Reply reseeded = post(restarted.port(), "/v1/data/save-plain", {{"items", list}}, again.accessToken);
        ASSERT_EQ(reseeded.status, 200);
        for (const auto& [key, lock] : reseeded.body["writeLocks"].items()) {
            // The locks given out here must count as seen, since the next round allows only 5
            // above the highest. If locks rise by one and 100 was the last acknowledged, a batch
            // in flight, the probe and this save could reach 111, beyond the 105 allowed
            // otherwise.
            highestLock = std::max<std::uint64_t>(highestLock, std::stoull(lock.get<std::string>()));
        }
        restarted.signalAndWait(SIGTERM);
    }
}

// Kill trials: players save and sign in at once while the program is killed (SIGKILL) at a
// random moment; after a restart every acknowledged save is there (or the one in flight after
// it), every acknowledged sign-in still signs in, and the database passes its integrity check.
TEST(CloudServiceProgram, KillTrialsLoseNoAcknowledgedSave) {
    constexpr int kTrials = 4;
    constexpr int kPlayers = 4;
    rt::test::TempFolder folder;
    const fs::path store = folder / "store";
    std::mt19937 random(4321);
    // One session per player, carried through all trials, so every trial also checks that the
    // players of the trials before can still sign in.
    std::vector<std::string> sessions(kPlayers);
    std::vector<std::string> guestSessions;

    for (int trial = 0; trial < kTrials; ++trial) {
        ServiceProgram program(store);
        ASSERT_GT(program.port(), 0) << program.firstLine();
        const int port = program.port();
        std::vector<Session> players(kPlayers);
        for (int i = 0; i < kPlayers; ++i) {
            players[i] = sessionOf(post(port, "/v1/auth/anonymous",
                                        sessions[i].empty() ? json::object() : json{{"sessionToken", sessions[i]}}));
            ASSERT_FALSE(players[i].accessToken.empty()) << "trial " << trial << " player " << i;
            sessions[i] = players[i].sessionToken;
        }

        // Each writer changes only the element of its own player, and the main thread reads them
        // after the joins, so the elements need no lock.
        std::vector<int> acknowledged(kPlayers, 0);
        std::mutex guestsMutex;
        std::atomic<bool> stop{false};
        std::vector<std::thread> writers;
        for (int i = 0; i < kPlayers; ++i) {
            // The index is captured by value because the loop variable moves on while the threads
            // run; everything else is shared by reference and outlives them through the joins
            // below.
            writers.emplace_back([&, i] {
                for (int n = 1; n <= 5000 && !stop; ++n) {
                    const std::string value = "trial " + std::to_string(trial) + " save " + std::to_string(n);
                    // Both keys get the same value in one request, so a difference between them
                    // afterwards reveals a batch applied in part.
                    const Reply r = post(port, "/v1/data/save-plain", items({{"A", value}, {"B", value}}),
                                         players[i].accessToken, 2);
                    if (!r.answered || r.status != 200) break;
                    acknowledged[i] = n;
                    // The first player's writer also creates a new guest after its saves 4, 8, 12
                    // and so on, so that sign-ins are under way at the kill too. A guest is
                    // remembered only once its reply has arrived, because only acknowledged ones
                    // must survive.
                    if (i == 0 && n % 4 == 0) {
                        const Reply guest = post(port, "/v1/auth/anonymous", json::object(), {}, 2);
                        if (!guest.answered || guest.status != 200) break;
                        std::lock_guard lock(guestsMutex);
                        guestSessions.push_back(sessionOf(guest).sessionToken);
                    }
                }
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(30, 150)(random)));
        program.signalAndWait(SIGKILL);
        // Set after the kill, so the flag does not wind the writers down beforehand and the signal
        // can meet requests in progress.
        stop = true;
        for (auto& writer : writers) writer.join();

        // The database is checked between the kill and the restart. The service moves a damaged
        // store aside when it starts, which would hide the damage from a later check.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((store / "store.sqlite3").c_str(), &db), SQLITE_OK);
        std::string verdict;
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0] ? values[0] : "";
                return 0;
            },
            &verdict, nullptr);
        sqlite3_close(db);
        EXPECT_EQ(verdict, "ok") << "trial " << trial;

        ServiceProgram restarted(store);
        ASSERT_GT(restarted.port(), 0) << restarted.firstLine();
        for (int i = 0; i < kPlayers; ++i) {
            const Session again = sessionOf(post(restarted.port(), "/v1/auth/anonymous", {{"sessionToken", sessions[i]}}));
            ASSERT_FALSE(again.accessToken.empty()) << "trial " << trial << " player " << i;
            // Without an acknowledged save in this trial there is no value to hold the store to:
            // it may still have the last trial's save or already this trial's first.
            if (acknowledged[i] == 0) continue;
            const auto stored = itemsOf(post(restarted.port(), "/v1/data/load-all", json::object(), again.accessToken));
            const std::string last = "trial " + std::to_string(trial) + " save " + std::to_string(acknowledged[i]);
            // With 12 saves acknowledged the store may hold save 12, or save 13 if the kill took
            // only its reply.
            const std::string inFlight = "trial " + std::to_string(trial) + " save " + std::to_string(acknowledged[i] + 1);
            ASSERT_EQ(stored.size(), 2u) << "trial " << trial << " player " << i;
            const std::string value = stored.at("A").first.get<std::string>();
            EXPECT_TRUE(value == last || value == inFlight) << "trial " << trial << " player " << i << ": " << value
                                                            << " (acknowledged " << last << ")";
            EXPECT_EQ(stored.at("B").first, stored.at("A").first) << "a batch was applied in part";
        }
        // The list grows over all trials, so guests from the first one are checked again after
        // each later kill.
        for (const std::string& guest : guestSessions) {
            EXPECT_EQ(post(restarted.port(), "/v1/auth/anonymous", {{"sessionToken", guest}}).status, 200)
                << "an acknowledged guest is kept";
        }
        restarted.signalAndWait(SIGTERM);
    }
}

}  // namespace
