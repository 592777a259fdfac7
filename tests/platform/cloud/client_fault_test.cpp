// HttpCloudClient against the real service (in-process, fault mode on): each fault on each
// operation ends as the client's result the game relies on, and the store on disk afterwards (read
// by a new service on the same folder) holds exactly what was applied. Also the results of calls
// that were under way while the session changed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cloud/client_test_support.h"
#include "platform/cloud/http_cloud_client.h"
#include "platform/cloud/service/cloud_server.h"
#include "platform/core/main_thread_queue.h"
#include "platform/data/secure_prefs.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace {

using namespace cloud_client_test;
using namespace std::chrono_literals;
using rt::cloud::CloudItems;
using rt::cloud::CloudServer;
using rt::cloud::ErrorKind;
using rt::cloud::FaultAction;
using rt::cloud::FaultRule;
using rt::cloud::HttpCloudClient;
using rt::cloud::LockedValue;

// A service on a temporary folder and a client that follows it across restarts (a new port).
class ClientAgainstService : public ::testing::Test {
protected:
    void SetUp() override {
        rt::MainThreadQueue::clear();
        startService(true);
    }
    void TearDown() override {
        client_.reset();
        server_.reset();
        rt::MainThreadQueue::drain();
        rt::MainThreadQueue::clear();
    }

    void startService(bool faults) {
        server_.reset();
        server_ = std::make_unique<CloudServer>(folder_.path(), faults);
        ASSERT_TRUE(server_->start(0));
        port_ = server_->port();
    }

    HttpCloudClient& client(std::chrono::milliseconds timeout = 5000ms) {
        if (!client_) {
            HttpCloudClient::Config c;
            std::atomic<int>* port = &port_;
            c.address = [port](std::chrono::milliseconds) -> std::optional<std::string> {
                return "http://127.0.0.1:" + std::to_string(port->load());
            };
            c.timeout = timeout;
            client_ = std::make_unique<HttpCloudClient>(std::move(c));
        }
        return *client_;
    }

    // Signs in and stores "A" = "a0", "B" = "b0"; the locks the service gave them.
    std::map<std::string, std::string> seed(std::chrono::milliseconds timeout = 5000ms) {
        finish(client(timeout).SignInAnonymously());
        return finish(client().SavePlain({{"A", rt::Json("a0")}, {"B", rt::Json("b0")}}));
    }

    // The player's items as a new service on the folder reads them (signed in again with the
    // kept session token, so the same player).
    CloudItems itemsOnDisk() {
        client_.reset();
        rt::MainThreadQueue::drain();
        startService(false);
        finish(client().SignInAnonymously());
        return finish(client().LoadAll());
    }

    rt::test::TempFolder folder_;
    rt::SecurePrefs::Scoped prefs_{folder_.path() / "prefs"};
    std::unique_ptr<CloudServer> server_;
    std::atomic<int> port_{0};
    std::unique_ptr<HttpCloudClient> client_;
};

enum class Op { LoadKeys, LoadAll, SaveLocked, SavePlain, Info };

const char* operationOf(Op op) {
    switch (op) {
        case Op::LoadKeys: return "data/load";
        case Op::LoadAll: return "data/load-all";
        case Op::SaveLocked: return "data/save-locked";
        case Op::SavePlain: return "data/save-plain";
        case Op::Info: return "player/info";
    }
    return "";
}

// Runs the operation; "A" is written as "a1" (with its current lock for a locked save). The
// number of items a load gave, else -1.
int runOperation(HttpCloudClient& c, Op op, const std::map<std::string, std::string>& locks) {
    switch (op) {
        case Op::LoadKeys: return static_cast<int>(finish(c.LoadKeys({"A", "B"})).size());
        case Op::LoadAll: return static_cast<int>(finish(c.LoadAll()).size());
        case Op::SaveLocked: finish(c.SaveLocked({{"A", LockedValue{rt::Json("a1"), locks.at("A")}}})); return -1;
        case Op::SavePlain: finish(c.SavePlain({{"A", rt::Json("a1")}})); return -1;
        case Op::Info: finish(c.GetPlayerInfo()); return -1;
    }
    return -1;
}

struct FaultCase {
    const char* name;
    FaultAction action;
    Op op;
    ErrorClass cls;       // None: the call succeeds
    ErrorKind kind;
    int code;
    int items;            // a successful load: how many items it gave
    const char* aOnDisk;  // "A" after a restart ("second device" = a prefix of the other write)
    ErrorKind failKind = ErrorKind::Other;
    int failCode = 10500;
    std::vector<std::string> keys = {};
};

class ClientFaults : public ClientAgainstService, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ClientFaults, EndAsTheClientResultWithTheStoreOnDiskAsApplied) {
    const FaultCase& c = GetParam();
    const bool hang = c.action == FaultAction::Hang;
    const auto locks = seed(hang ? 600ms : 5000ms);

    FaultRule rule;
    rule.operation = operationOf(c.op);
    rule.action = c.action;
    rule.kind = c.failKind;
    rule.code = c.failCode;
    rule.delayMs = c.action == FaultAction::Delay ? 200 : 0;
    rule.keys = c.keys;
    server_->setFaults({rule});

    int items = -1;
    std::exception_ptr error;
    const auto started = std::chrono::steady_clock::now();
    try {
        items = runOperation(client(), c.op, locks);
    } catch (...) {
        error = std::current_exception();
    }
    const ErrorSeen seen = describe(error);
    EXPECT_EQ(seen.cls, c.cls);
    if (c.cls != ErrorClass::None) {
        EXPECT_EQ(seen.kind, c.kind);
        EXPECT_EQ(seen.code, c.code);
    } else if (c.items >= 0) {
        EXPECT_EQ(items, c.items);
    }
    if (hang) {
        EXPECT_LT(std::chrono::steady_clock::now() - started, 5s) << "ended by the client's time-out";
    }

    const CloudItems disk = itemsOnDisk();
    ASSERT_EQ(disk.count("A"), 1u);
    ASSERT_EQ(disk.count("B"), 1u);
    const std::string a = disk.at("A").value.get<std::string>();
    if (std::string(c.aOnDisk) == "second device") {
        EXPECT_EQ(a.rfind("second device", 0), 0u) << a;
    } else {
        EXPECT_EQ(a, c.aOnDisk);
    }
    EXPECT_EQ(disk.at("B").value, "b0");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClientFaults,
    ::testing::Values(
        FaultCase{"FailValidationOnSaveLocked", FaultAction::Fail, Op::SaveLocked, ErrorClass::CloudSave,
                  ErrorKind::Validation, 777, -1, "a0", ErrorKind::Validation, 777},
        FaultCase{"FailRateLimitOnLoadAll", FaultAction::Fail, Op::LoadAll, ErrorClass::CloudSave, ErrorKind::RateLimit,
                  10429, -1, "a0", ErrorKind::RateLimit, 10429},
        FaultCase{"FailOtherOnSavePlain", FaultAction::Fail, Op::SavePlain, ErrorClass::CloudSave, ErrorKind::Other,
                  10500, -1, "a0"},
        FaultCase{"FailBannedOnPlayerInfo", FaultAction::Fail, Op::Info, ErrorClass::Authentication, ErrorKind::Banned,
                  10403, -1, "a0", ErrorKind::Banned, 10403},
        FaultCase{"HangOnLoadKeys", FaultAction::Hang, Op::LoadKeys, ErrorClass::Request, ErrorKind::Request, 0, -1,
                  "a0"},
        FaultCase{"HangOnSaveLocked", FaultAction::Hang, Op::SaveLocked, ErrorClass::Request, ErrorKind::Request, 0, -1,
                  "a0"},
        FaultCase{"HalfBodyOnLoadAll", FaultAction::HalfBody, Op::LoadAll, ErrorClass::Request, ErrorKind::Request, 0,
                  -1, "a0"},
        FaultCase{"HalfBodyOnSavePlain", FaultAction::HalfBody, Op::SavePlain, ErrorClass::Request, ErrorKind::Request,
                  0, -1, "a1"},
        FaultCase{"CloseMidBodyOnSaveLocked", FaultAction::CloseMidBody, Op::SaveLocked, ErrorClass::Request,
                  ErrorKind::Request, 0, -1, "a1"},
        FaultCase{"ApplyThenLoseReplyOnSaveLocked", FaultAction::ApplyThenLoseReply, Op::SaveLocked,
                  ErrorClass::Request, ErrorKind::Request, 0, -1, "a1"},
        FaultCase{"ApplyThenLoseReplyOnSavePlain", FaultAction::ApplyThenLoseReply, Op::SavePlain, ErrorClass::Request,
                  ErrorKind::Request, 0, -1, "a1"},
        FaultCase{"DropKeysOnLoadAll", FaultAction::DropKeys, Op::LoadAll, ErrorClass::None, ErrorKind::Other, 0, 1,
                  "a0", ErrorKind::Other, 10500, {"B"}},
        FaultCase{"DropKeysOnLoadKeys", FaultAction::DropKeys, Op::LoadKeys, ErrorClass::None, ErrorKind::Other, 0, 1,
                  "a0", ErrorKind::Other, 10500, {"B"}},
        FaultCase{"SecondDeviceWriteOnSaveLocked", FaultAction::SecondDeviceWrite, Op::SaveLocked,
                  ErrorClass::CloudSave, ErrorKind::Conflict, 10409, -1, "second device", ErrorKind::Other, 10500,
                  {"A"}},
        FaultCase{"SignOutOnLoadAll", FaultAction::SignOut, Op::LoadAll, ErrorClass::CloudSave,
                  ErrorKind::Unauthorized, 10401, -1, "a0"},
        FaultCase{"SignOutOnSaveLocked", FaultAction::SignOut, Op::SaveLocked, ErrorClass::CloudSave,
                  ErrorKind::Unauthorized, 10401, -1, "a0"},
        FaultCase{"DelayOnSavePlain", FaultAction::Delay, Op::SavePlain, ErrorClass::None, ErrorKind::Other, 0, -1,
                  "a1"}),
    test_support::CaseName{});

// A data call still under way when the session changes answers for the player it was made for
// only: its result is refused as Unauthorized, never delivered as the new session's.
struct SessionChangeCase {
    const char* name;
    Op op;
    bool signInAgain;  // another sign-in right after the sign-out (a switch of player)
};

template <class T>
rt::Task<> awaitIgnoringValue(rt::Async<T> a) {
    (void)co_await a;
}

// The call made now, awaited by the task (the arguments are built outside the coroutine).
rt::Task<> startCall(HttpCloudClient& client, Op op, const std::map<std::string, std::string>& locks) {
    switch (op) {
        case Op::LoadAll: return awaitIgnoringValue(client.LoadAll());
        case Op::LoadKeys: return awaitIgnoringValue(client.LoadKeys({"A"}));
        case Op::SaveLocked:
            return awaitIgnoringValue(client.SaveLocked({{"A", LockedValue{rt::Json("a1"), locks.at("A")}}}));
        case Op::SavePlain: return awaitIgnoringValue(client.SavePlain({{"A", rt::Json("a1")}}));
        case Op::Info: break;
    }
    return awaitIgnoringValue(client.GetPlayerInfo());
}

class ClientSessionChange : public ClientAgainstService, public ::testing::WithParamInterface<SessionChangeCase> {};

TEST_P(ClientSessionChange, AResultOfTheEndedSessionIsRefused) {
    const SessionChangeCase& c = GetParam();
    const auto locks = seed();
    FaultRule rule;
    rule.operation = operationOf(c.op);
    rule.action = FaultAction::Delay;
    rule.delayMs = 300;
    server_->setFaults({rule});

    std::exception_ptr error;
    rt::Task<> task = startCall(client(), c.op, locks);
    client().SignOut(false);
    std::optional<rt::Async<>> again;
    if (c.signInAgain) again.emplace(client().SignInWithProvider(rt::cloud::Provider::Nimbus, "other-player"));
    ASSERT_TRUE(pumpUntilDone(task));
    try {
        task.result();
    } catch (...) {
        error = std::current_exception();
    }
    const ErrorSeen seen = describe(error);
    EXPECT_EQ(seen.cls, c.op == Op::Info ? ErrorClass::Authentication : ErrorClass::CloudSave);
    EXPECT_EQ(seen.kind, ErrorKind::Unauthorized);
    if (again) {
        finish(std::move(*again));
        EXPECT_TRUE(client().IsSignedIn()) << "the new session is not touched by the old call";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ClientSessionChange,
                         ::testing::Values(SessionChangeCase{"LoadAllThenSignOut", Op::LoadAll, false},
                                           SessionChangeCase{"LoadKeysThenAnotherPlayer", Op::LoadKeys, true},
                                           SessionChangeCase{"SaveLockedThenSignOut", Op::SaveLocked, false},
                                           SessionChangeCase{"SavePlainThenAnotherPlayer", Op::SavePlain, true},
                                           SessionChangeCase{"PlayerInfoThenSignOut", Op::Info, false}),
                         test_support::CaseName{});

TEST_F(ClientAgainstService, RequestsForAnotherHostNameAreRefused) {
    // What a web page in the player's browser would send: the page's own host name.
    httplib::Client web("127.0.0.1", port_.load());
    const httplib::Headers headers{{"Host", "evil.example:" + std::to_string(port_.load())}};
    auto r = web.Post("/v1/auth/anonymous", headers, "{}", "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400);
    EXPECT_EQ(rt::json::parse(r->body)["error"]["kind"], "validation");
    EXPECT_EQ(server_->callLog().size(), 0u) << "no guest made";
    // The client's own requests name the loopback address and port.
    EXPECT_NO_THROW(finish(client().SignInAnonymously()));
}

}  // namespace
