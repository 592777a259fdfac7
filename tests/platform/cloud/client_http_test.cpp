// HttpCloudClient against a scripted service on 127.0.0.1: what each operation sends and makes
// of the answer, how refusals and broken answers end, the time-out, the main thread never
// waiting, and the session token kept in the protected store.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/cloud/http_cloud_client.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/data/secure_prefs.h"
#include "platform/data/settings.h"
#include "platform/cloud/client_test_support.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace {

using namespace cloud_client_test;
using rt::cloud::ErrorKind;
using rt::cloud::HttpCloudClient;
using rt::cloud::LockedValue;
using rt::cloud::Provider;

// Sends the client's real requests over loopback to a service that records them and gives a
// prepared answer per path. Results come back through the main-thread queue: finish runs a call to
// its value or exception, while errorOf and describe reduce a failure to class, kind and code. The
// tests share a fixture that builds the client on first use and keeps its session token in a
// temporary store, so a client can be ended and built again as after a restart. The access token
// in this reply is the one later requests must carry; the session token is the one the store
// keeps. The last tests check two settings without any service.
constexpr const char* kSignInReply = R"({"playerId":"P1","accessToken":"acc-secret-1","sessionToken":"ses-secret-1"})";

class CloudClientTest : public ::testing::Test {
protected:
    void SetUp() override { rt::MainThreadQueue::clear(); }
    void TearDown() override {
        // The client goes first because its end can still queue the results of open calls. The
        // drain then delivers them while the service and the store exist, and the clear drops
        // whatever those results queued in turn.
        client_.reset();
        rt::MainThreadQueue::drain();
        rt::MainThreadQueue::clear();
    }

    // The time-out counts only when this call builds the client; later calls return the existing
    // one and ignore the argument. A test that needs a short time-out must therefore ask for it
    // before signIn(), which would otherwise build the client with 5000 ms.
    HttpCloudClient& client(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
        if (!client_) {
            HttpCloudClient::Config c;
            c.address = HttpCloudClient::fixedAddress(service_.address());
            c.timeout = timeout;
            client_ = std::make_unique<HttpCloudClient>(std::move(c));
        }
        return *client_;
    }
    // Only ends the client. The next client() builds a new one that knows nothing but what the
    // store kept, and it has the default time-out again unless another is passed.
    void restartClient() { client_.reset(); }
    void signIn() {
        // The reply stays in place for this path after the sign-in, so a test can sign in again
        // without preparing it a second time.
        service_.reply("/v1/auth/anonymous", 200, kSignInReply);
        finish(client().SignInAnonymously());
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on and fails
        // at its own checks.
        ASSERT_TRUE(client().IsSignedIn());
    }

    // The order of the members matters: the store needs the folder's path, and destruction in
    // reverse order ends the client and the service before the store and the folder.
    rt::test::TempFolder folder_;
    rt::SecurePrefs::Scoped prefs_{folder_.path()};
    ScriptedService service_;
    std::unique_ptr<HttpCloudClient> client_;
};

// --- each operation: what goes over the wire and what comes back --------------------------------

TEST_F(CloudClientTest, AnonymousSignInKeepsTheSessionTokenAndSendsItAfterARestart) {
    EXPECT_FALSE(client().SessionTokenExists());
    signIn();
    EXPECT_TRUE(client().IsAuthorized());
    EXPECT_EQ(client().PlayerId(), "P1");
    // With no token kept the body is an empty object; the sessionToken field is left out and not
    // sent as null.
    EXPECT_EQ(parseBody(service_.last("/v1/auth/anonymous")->body), rt::Json::object());

    restartClient();
    // A kept token alone does not make the player signed in. It only lets the next sign-in name
    // the same session.
    EXPECT_FALSE(client().IsSignedIn());
    EXPECT_TRUE(client().SessionTokenExists());
    finish(client().SignInAnonymously());
    EXPECT_EQ(parseBody(service_.last("/v1/auth/anonymous")->body)["sessionToken"], "ses-secret-1");
    EXPECT_EQ(client().PlayerId(), "P1");
}

TEST_F(CloudClientTest, SignOutEndsTheSessionAndOnlyClearingDropsTheKeptToken) {
    signIn();
    client().SignOut(false);
    EXPECT_FALSE(client().IsSignedIn());
    EXPECT_EQ(client().PlayerId(), "");
    EXPECT_TRUE(client().SessionTokenExists());
    // The service is told with the old access token.
    for (int i = 0; i < 500 && !service_.last("/v1/auth/signout"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(service_.last("/v1/auth/signout"));
    // The client has already forgotten its session at this point, so the request must have taken
    // the old access token along beforehand.
    EXPECT_EQ(service_.last("/v1/auth/signout")->authorization, "Bearer acc-secret-1");

    signIn();
    client().SignOut(true);
    EXPECT_FALSE(client().SessionTokenExists());
    // A new client reads the store afresh, which shows that the token was removed there and not
    // just from the old client's memory.
    restartClient();
    EXPECT_FALSE(client().SessionTokenExists());
}

TEST_F(CloudClientTest, ProviderSignInLinkAndPlayerInfo) {
    service_.reply("/v1/auth/provider", 200, kSignInReply);
    finish(client().SignInWithProvider(Provider::PlayGames, "server-code"));
    EXPECT_EQ(parseBody(service_.last("/v1/auth/provider")->body),
              rt::Json::parse(R"({"provider":"playgames","token":"server-code"})"));
    EXPECT_EQ(client().PlayerId(), "P1");

    // No reply was prepared for this path, so the service's default answer has to count as a
    // success. Unlike the sign-in, a link is made for the current player and must carry the access
    // token.
    finish(client().LinkWithProvider(Provider::Nimbus, "id-token"));
    const Received link = *service_.last("/v1/auth/link");
    EXPECT_EQ(parseBody(link.body), rt::Json::parse(R"({"provider":"nimbus","token":"id-token"})"));
    EXPECT_EQ(link.authorization, "Bearer acc-secret-1");

    // The links map the provider's name on the wire to the player's id there; the client turns
    // "nimbus" back into its Provider value.
    service_.reply("/v1/player/info", 200, R"({"playerId":"P1","links":{"nimbus":"n-77"}})");
    const rt::cloud::PlayerInfo info = finish(client().GetPlayerInfo());
    EXPECT_EQ(info.id, "P1");
    ASSERT_EQ(info.linkedIds.size(), 1u);
    EXPECT_EQ(info.linkedIds.at(Provider::Nimbus), "n-77");
}

TEST_F(CloudClientTest, DeleteAccountSignsOutAndDropsTheKeptToken) {
    signIn();
    finish(client().DeleteAccount());
    // The deletion has to be sent with the access token, so the client may drop its session only
    // once the request has been made.
    EXPECT_EQ(service_.last("/v1/player/delete")->authorization, "Bearer acc-secret-1");
    EXPECT_FALSE(client().IsSignedIn());
    EXPECT_FALSE(client().SessionTokenExists());
}

TEST_F(CloudClientTest, LoadsGiveTheItemsWithTheirLocks) {
    signIn();
    service_.reply("/v1/data/load", 200,
                   R"({"items":[{"key":"Gold","value":"12","writeLock":"7"},{"key":"PlayTime","value":40,"writeLock":"8"}]})");
    // The keys go out in sorted order, whatever order the caller gives, so Missing moves ahead of
    // PlayTime. A key the service does not hold is simply absent from the answer: three asked for,
    // two returned, no error.
    const rt::cloud::CloudItems items = finish(client().LoadKeys({"Gold", "PlayTime", "Missing"}));
    EXPECT_EQ(parseBody(service_.last("/v1/data/load")->body), rt::Json::parse(R"({"keys":["Gold","Missing","PlayTime"]})"));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items.at("Gold").value, "12");
    EXPECT_EQ(items.at("Gold").writeLock, "7");
    // Values keep their JSON type: Gold stays the text "12" and PlayTime the number 40. PlayTime
    // given as text is refused, as a row of the reply table shows.
    EXPECT_EQ(items.at("PlayTime").value, 40);

    // An explicit empty list is a valid answer meaning no items, in contrast to an answer with no
    // list at all, which the reply table expects to fail.
    service_.reply("/v1/data/load-all", 200, R"({"items":[]})");
    EXPECT_TRUE(finish(client().LoadAll()).empty());
    EXPECT_EQ(service_.last("/v1/data/load-all")->authorization, "Bearer acc-secret-1");
}

TEST_F(CloudClientTest, SavesSendValuesWithTheirLocksAndGiveTheNewLocks) {
    signIn();
    service_.reply("/v1/data/save-locked", 200, R"({"writeLocks":{"Gold":"9","New":"10"}})");
    // A lock is the version the caller last saw. No lock is sent as an explicit null and not left
    // out, so the service can tell a key believed new from a plain save, which has no writeLock
    // field at all.
    const auto locks = finish(client().SaveLocked({{"Gold", LockedValue{"13", std::string("7")}},
                                                   {"New", LockedValue{"x", std::nullopt}}}));
    EXPECT_EQ(parseBody(service_.last("/v1/data/save-locked")->body),
              rt::Json::parse(R"({"items":[{"key":"Gold","value":"13","writeLock":"7"},
                                           {"key":"New","value":"x","writeLock":null}]})"));
    // The returned locks replace the ones sent: Gold went out with "7" and comes back with "9",
    // which a next locked save would have to use.
    EXPECT_EQ(locks, (std::map<std::string, std::string>{{"Gold", "9"}, {"New", "10"}}));

    service_.reply("/v1/data/save-plain", 200, R"({"writeLocks":{"PlayTime":"11"}})");
    const auto plain = finish(client().SavePlain({{"PlayTime", rt::Json(41)}}));
    EXPECT_EQ(parseBody(service_.last("/v1/data/save-plain")->body),
              rt::Json::parse(R"({"items":[{"key":"PlayTime","value":41}]})"));
    EXPECT_EQ(plain.at("PlayTime"), "11");

    finish(client().DeleteAll());
    EXPECT_EQ(service_.last("/v1/data/delete-all")->authorization, "Bearer acc-secret-1");
}

TEST_F(CloudClientTest, CallsOfAPlayerNotSignedInAreRefusedWithoutARequest) {
    // The same refusal takes the class of the operation: data calls fail as CloudSave, calls about
    // the player as Authentication.
    EXPECT_EQ(describe(errorOf(client().LoadAll())).cls, ErrorClass::CloudSave);
    EXPECT_EQ(describe(errorOf(client().LoadAll())).kind, ErrorKind::Unauthorized);
    EXPECT_EQ(describe(errorOf(client().GetPlayerInfo())).cls, ErrorClass::Authentication);
    EXPECT_TRUE(service_.received().empty());
}

TEST_F(CloudClientTest, ARefusedAccessTokenEndsTheAuthorisation) {
    signIn();
    service_.reply("/v1/data/load-all", 401, R"({"error":{"kind":"unauthorized","code":10401,"message":"no"}})");
    EXPECT_EQ(describe(errorOf(client().LoadAll())).kind, ErrorKind::Unauthorized);
    // The two states part here: the player is still signed in, but the access token no longer
    // counts. Code that needs a working session has to ask IsAuthorized.
    EXPECT_TRUE(client().IsSignedIn());
    EXPECT_FALSE(client().IsAuthorized());
}

TEST_F(CloudClientTest, ASignOutDuringASignInLeavesThePlayerSignedOut) {
    // Holding the answer guarantees that the sign-in is still open when SignOut runs. With an
    // immediate answer the order would depend on timing.
    service_.reply("/v1/auth/anonymous", service_.held(kSignInReply));
    rt::Async<> pending = client().SignInAnonymously();
    client().SignOut(false);
    service_.release();
    // The late answer is a valid sign-in, yet the call ends as Unauthorized and its tokens are not
    // taken over, so a sign-out cannot be undone by an older request.
    EXPECT_EQ(describe(errorOf(std::move(pending))).kind, ErrorKind::Unauthorized);
    EXPECT_FALSE(client().IsSignedIn());
}

// --- refusals and answers that are not the protocol's ----------------------------------------

enum class HttpOp { LoadKeys, LoadAll, SaveLocked, SavePlain, Link, Info };

// One prepared answer and the error it must become. With class None the call must succeed, and
// kind and code are then not compared.
struct ReplyCase {
    const char* name;
    HttpOp op;
    int status;
    const char* body;
    ErrorClass cls;
    ErrorKind kind;
    int code;
};

class CloudClientReplies : public CloudClientTest, public ::testing::WithParamInterface<ReplyCase> {};

// Has to name the same path that run() makes the client call; otherwise the prepared answer would
// wait on a path nobody asks for.
const char* pathOf(HttpOp op) {
    switch (op) {
        case HttpOp::LoadKeys: return "/v1/data/load";
        case HttpOp::LoadAll: return "/v1/data/load-all";
        case HttpOp::SaveLocked: return "/v1/data/save-locked";
        case HttpOp::SavePlain: return "/v1/data/save-plain";
        case HttpOp::Link: return "/v1/auth/link";
        case HttpOp::Info: return "/v1/player/info";
    }
    return "";
}

// Both loads by key and both saves use the single key Gold. The table relies on this: an item
// named "Other" was not asked for, and a lock for "Else" belongs to no key sent.
std::exception_ptr run(HttpCloudClient& c, HttpOp op) {
    switch (op) {
        case HttpOp::LoadKeys: return errorOf(c.LoadKeys({"Gold"}));
        case HttpOp::LoadAll: return errorOf(c.LoadAll());
        case HttpOp::SaveLocked: return errorOf(c.SaveLocked({{"Gold", LockedValue{"1", std::nullopt}}}));
        case HttpOp::SavePlain: return errorOf(c.SavePlain({{"Gold", rt::Json("1")}}));
        case HttpOp::Link: return errorOf(c.LinkWithProvider(Provider::Nimbus, "t"));
        case HttpOp::Info: return errorOf(c.GetPlayerInfo());
    }
    return nullptr;
}

TEST_P(CloudClientReplies, EndAsTheirClassKindAndCode) {
    const ReplyCase& c = GetParam();
    signIn();
    // Prepared after the sign-in, so the sign-in itself always gets a proper answer and only the
    // operation under test meets this one.
    service_.reply(pathOf(c.op), c.status, c.body);
    const ErrorSeen seen = describe(run(client(), c.op));
    EXPECT_EQ(seen.cls, c.cls);
    if (c.cls != ErrorClass::None) {
        EXPECT_EQ(seen.kind, c.kind);
        EXPECT_EQ(seen.code, c.code);
    }
}

// Builds the body by joining neighbouring literals, so kind must be a string literal, while #code
// turns the number into text. REFUSAL("conflict", 10409) gives
// {"error":{"kind":"conflict","code":10409,"message":"refused"}}.
#define REFUSAL(kind, code) R"({"error":{"kind":")" kind R"(","code":)" #code R"(,"message":"refused"}})"

// A well-formed refusal keeps its code, and its kind comes from the body: status 409 alone stands
// for conflict, already_linked and link_limit. An unknown kind becomes Other but keeps 12345. An
// answer that breaks the protocol, even with status 200, becomes a Request error with code 0, so
// missing, repeated or unasked-for data is never passed on as a result.
INSTANTIATE_TEST_SUITE_P(
    Table, CloudClientReplies,
    ::testing::Values(
        ReplyCase{"data validation", HttpOp::SaveLocked, 400, REFUSAL("validation", 10400), ErrorClass::CloudSave, ErrorKind::Validation, 10400},
        ReplyCase{"data unauthorized", HttpOp::LoadAll, 401, REFUSAL("unauthorized", 10401), ErrorClass::CloudSave, ErrorKind::Unauthorized, 10401},
        ReplyCase{"data conflict", HttpOp::SaveLocked, 409, REFUSAL("conflict", 10409), ErrorClass::CloudSave, ErrorKind::Conflict, 10409},
        ReplyCase{"data rate limit", HttpOp::SavePlain, 429, REFUSAL("rate_limit", 10429), ErrorClass::CloudSave, ErrorKind::RateLimit, 10429},
        ReplyCase{"data other", HttpOp::LoadKeys, 500, REFUSAL("other", 10500), ErrorClass::CloudSave, ErrorKind::Other, 10500},
        ReplyCase{"auth already linked", HttpOp::Link, 409, REFUSAL("already_linked", 10410), ErrorClass::Authentication, ErrorKind::AlreadyLinked, 10410},
        ReplyCase{"auth link limit", HttpOp::Link, 409, REFUSAL("link_limit", 10411), ErrorClass::Authentication, ErrorKind::LinkLimit, 10411},
        ReplyCase{"player banned", HttpOp::Info, 403, REFUSAL("banned", 10403), ErrorClass::Authentication, ErrorKind::Banned, 10403},
        ReplyCase{"player unauthorized", HttpOp::Info, 401, REFUSAL("unauthorized", 10401), ErrorClass::Authentication, ErrorKind::Unauthorized, 10401},
        ReplyCase{"unknown kind is other with its code", HttpOp::LoadAll, 500, REFUSAL("mystery", 12345), ErrorClass::CloudSave, ErrorKind::Other, 12345},
        ReplyCase{"refusal that is not json", HttpOp::LoadAll, 502, "<html>bad gateway</html>", ErrorClass::Request, ErrorKind::Request, 0},
        ReplyCase{"refusal without a code", HttpOp::Link, 409, R"({"error":{"kind":"conflict"}})", ErrorClass::Request, ErrorKind::Request, 0},
        ReplyCase{"success that is not json", HttpOp::LoadAll, 200, "items: none", ErrorClass::Request, ErrorKind::Request, 0},
        ReplyCase{"success that is an array", HttpOp::LoadAll, 200, "[]", ErrorClass::Request, ErrorKind::Request, 0},
        ReplyCase{"load without items is not no keys", HttpOp::LoadAll, 200, "{}", ErrorClass::Request, ErrorKind::Request, 0},
        ReplyCase{"load item without a lock", HttpOp::LoadAll, 200, R"({"items":[{"key":"Gold","value":"1"}]})", ErrorClass::Request, ErrorKind::Request, 0},
        ReplyCase{"load integer key as text", HttpOp::LoadAll, 200, R"({"items":[{"key":"PlayTime","value":"1","writeLock":"2"}]})", ErrorClass::Request, ErrorKind::Request, 0},
        ReplyCase{"load repeats a key", HttpOp::LoadAll, 200, R"({"items":[{"key":"A","value":"1","writeLock":"2"},{"key":"A","value":"1","writeLock":"3"}]})", ErrorClass::Request, ErrorKind::Request, 0},
        ReplyCase{"load gives a key not asked for", HttpOp::LoadKeys, 200, R"({"items":[{"key":"Other","value":"1","writeLock":"2"}]})", ErrorClass::Request, ErrorKind::Request, 0},
        ReplyCase{"load of no such key is empty", HttpOp::LoadKeys, 200, R"({"items":[]})", ErrorClass::None, ErrorKind::Other, 0},
        ReplyCase{"save without the lock of a key sent", HttpOp::SaveLocked, 200, R"({"writeLocks":{}})", ErrorClass::Request, ErrorKind::Request, 0},
        ReplyCase{"save with a lock of a key not sent", HttpOp::SavePlain, 200, R"({"writeLocks":{"Gold":"1","Else":"2"}})", ErrorClass::Request, ErrorKind::Request, 0},
        ReplyCase{"info without links", HttpOp::Info, 200, R"({"playerId":"P1"})", ErrorClass::Request, ErrorKind::Request, 0},
        ReplyCase{"redirect", HttpOp::LoadAll, 302, "{}", ErrorClass::Request, ErrorKind::Request, 0},
        ReplyCase{"no content", HttpOp::Link, 204, "", ErrorClass::Request, ErrorKind::Request, 0}),
    test_support::CaseName{});

#undef REFUSAL

// --- broken transport ---------------------------------------------------------------------------

TEST_F(CloudClientTest, AHalfAnswerIsARequestErrorNeverNoKeys) {
    signIn();
    // The part that arrives belongs to a valid answer with one item. The client must notice that
    // the body is incomplete, because an empty result would look like an account without data.
    service_.reply("/v1/data/load-all", halfBody(R"({"items":[{"key":"Gold","value":"12","writeLock":"7"}]})"));
    const ErrorSeen seen = describe(errorOf(client().LoadAll()));
    EXPECT_EQ(seen.cls, ErrorClass::Request);
    EXPECT_EQ(seen.code, 0);
}

TEST_F(CloudClientTest, AnAnswerLaterThanTheTimeOutIsARequestError) {
    // Builds the client with the short time-out before signIn() can build it with the default one.
    // The sign-in then runs under the same 200 ms.
    client(std::chrono::milliseconds(200));
    signIn();
    service_.reply("/v1/data/save-plain", service_.held(R"({"writeLocks":{"Gold":"1"}})"));
    const auto started = std::chrono::steady_clock::now();
    const ErrorSeen seen = describe(errorOf(client().SavePlain({{"Gold", rt::Json("1")}})));
    EXPECT_EQ(seen.cls, ErrorClass::Request);
    // The bound lies below the fixture's default of 5 seconds, so a client that ignored the 200 ms
    // would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    // Lets go of the answer the service still holds, so no request is left waiting when the
    // fixture ends.
    service_.release();
}

TEST_F(CloudClientTest, NoServiceListeningIsARequestError) {
    HttpCloudClient::Config c;
    std::string address;
    {
        // A service is started and ended only to obtain a loopback address that was just in use
        // and has no listener now.
        ScriptedService gone;
        address = gone.address();
    }
    c.address = HttpCloudClient::fixedAddress(address);
    c.timeout = std::chrono::milliseconds(2000);
    HttpCloudClient closed(std::move(c));
    EXPECT_EQ(describe(errorOf(closed.SignInAnonymously())).cls, ErrorClass::Request);
    EXPECT_FALSE(closed.answered());
    // A probe that reaches nobody still completes without an error; its outcome is read from
    // answered(), which stays false.
    finish(closed.Probe());
    EXPECT_FALSE(closed.answered());
}

TEST_F(CloudClientTest, AnAddressThatCannotBeUsedIsARequestError) {
    HttpCloudClient::Config c;
    // Put in front of an operation's path, this text would push the path into the query.
    // fixedAddress takes it without complaint, and the refusal arrives as the result of the call,
    // where the caller already handles errors.
    c.address = HttpCloudClient::fixedAddress("http://127.0.0.1:1/evil?x=");
    HttpCloudClient bad(std::move(c));
    EXPECT_EQ(describe(errorOf(bad.SignInAnonymously())).cls, ErrorClass::Request);
}

// --- the main thread never waits ------------------------------------------------------------------

TEST_F(CloudClientTest, ACallReturnsAtOnceAndCompletesOnlyInADrain) {
    signIn();
    service_.reply("/v1/data/load-all", service_.held(R"({"items":[]})"));
    // The sign-in has already raised the counter, so the wait below looks for a change from this
    // value and not for a fixed number.
    const int before = service_.entered();
    rt::Task<rt::cloud::CloudItems> task = awaitAsync(client().LoadAll());
    // The call has returned while the service still holds its answer.
    for (int i = 0; i < 1000 && service_.entered() == before; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The request has reached the service and its answer is held, so the call is truly under way
    // and not merely unsent.
    EXPECT_FALSE(task.done());
    service_.release();
    // Waits for the result to be queued without draining, at most 2000 times 2 ms or 4 seconds.
    // Using finish here would drain the queue and hide the moment that matters: the answer is in,
    // yet the task is not done.
    for (int i = 0; i < 2000 && rt::MainThreadQueue::pending() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_GT(rt::MainThreadQueue::pending(), 0u);
    EXPECT_FALSE(task.done());
    rt::MainThreadQueue::drain();
    EXPECT_TRUE(task.done());
}

TEST_F(CloudClientTest, EvenAnImmediateRefusalCompletesOnlyInADrain) {
    // Nobody is signed in, so the client refuses by itself with nothing to wait for. The result
    // still goes through the queue, so callers see one order of events: the call returns first,
    // the result follows.
    rt::Task<rt::cloud::CloudItems> task = awaitAsync(client().LoadAll());
    EXPECT_FALSE(task.done());
    rt::MainThreadQueue::drain();
    EXPECT_TRUE(task.done());
}

TEST_F(CloudClientTest, CallsLeftWhenTheClientEndsFailAsRequestErrors) {
    signIn();
    service_.reply("/v1/data/load-all", service_.held(R"({"items":[]})"));
    rt::Task<rt::cloud::CloudItems> first = awaitAsync(client().LoadAll());
    rt::Task<rt::cloud::CloudItems> second = awaitAsync(client().LoadAll());
    // Ends the client while the service still holds the answer. This must return without the
    // answer, because the release comes only afterwards on this same thread.
    restartClient();
    service_.release();
    // The results are delivered after the client is gone, so a waiting task gets an error instead
    // of hanging for good.
    ASSERT_TRUE(pumpUntilDone(first));
    ASSERT_TRUE(pumpUntilDone(second));
    EXPECT_EQ(describe(first.error()).cls, ErrorClass::Request);
    EXPECT_EQ(describe(second.error()).cls, ErrorClass::Request);
}

// --- tokens stay out of the log ----------------------------------------------------------------------

TEST_F(CloudClientTest, NoTokenReachesTheLogOrAnErrorMessage) {
    std::vector<std::string> lines;
    // Installed before the sign-in, so whatever is logged while the tokens arrive is collected as
    // well.
    rt::Log::setSink([&](const rt::LogRecord& r) { lines.push_back(r.message); });
    signIn();
    // The kept session token is sealed in the protected store's file, never there as text.
    ASSERT_TRUE(rt::SecurePrefs::save());
    std::ifstream file(rt::SecurePrefsStore::filePathIn(folder_.path()), std::ios::binary);
    ASSERT_TRUE(file);
    const std::string stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The entry's name stands in the file as plain text. Finding it shows that the token's entry
    // was written, so the missing secret on the next check is not owed to an empty file.
    EXPECT_NE(stored.find("CloudSessionToken"), std::string::npos);
    EXPECT_EQ(stored.find("ses-secret-1"), std::string::npos);
    service_.reply("/v1/data/load-all", 401, R"({"error":{"kind":"unauthorized","code":10401,"message":"token refused"}})");
    std::string message;
    try {
        // The load is expected to throw. Its message may repeat what the service said but neither
        // of the tokens the client holds.
        finish(client().LoadAll());
    } catch (const std::exception& e) {
        message = e.what();
    }
    // Signing out and ending the client both happen while lines are still being collected, so what
    // they log is checked too. The sink refers to a local vector and is therefore removed before
    // the test returns.
    client().SignOut(true);
    restartClient();
    rt::Log::setSink({});
    for (const std::string& secret : {std::string("acc-secret-1"), std::string("ses-secret-1")}) {
        EXPECT_EQ(message.find(secret), std::string::npos);
        for (const std::string& line : lines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

// --- settings ---------------------------------------------------------------------------------------

struct TimeoutCase {
    const char* name;
    const char* text;
    int expected;
};
class CloudTimeoutSetting : public ::testing::TestWithParam<TimeoutCase> {};

// An unusable value falls back to the default and is not moved to the nearest limit: 600001 gives
// 15000, not 600000. The longest row does not fit in 32 bits and must end the same way instead of
// wrapping round to some small time-out.
TEST_P(CloudTimeoutSetting, ReadsAWholeNumberOfMillisecondsElseTheDefault) {
    rt::Settings::ScopedOverride o(rt::settings::kCloudRequestTimeoutMs, GetParam().text);
    EXPECT_EQ(rt::Settings::cloudRequestTimeoutMs(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, CloudTimeoutSetting,
                         ::testing::Values(TimeoutCase{"unset", "", 15000}, TimeoutCase{"given", "2500", 2500},
                                           TimeoutCase{"zero", "0", 15000}, TimeoutCase{"negative", "-5", 15000},
                                           TimeoutCase{"not a number", "fast", 15000},
                                           TimeoutCase{"above ten minutes", "600001", 15000},
                                           TimeoutCase{"far too long", "99999999999", 15000}),
                         test_support::CaseName{});

struct AddressCase {
    const char* name;
    const char* text;
    const char* expected;  // null: refused
};
class CloudAddressSetting : public ::testing::TestWithParam<AddressCase> {};

TEST_P(CloudAddressSetting, TakesAHostAndPortOnly) {
    // Gives the address in the one form the client uses, or nothing when the text cannot be used,
    // so the result has to be tested before it is read.
    const auto got = HttpCloudClient::normaliseAddress(GetParam().text);
    if (GetParam().expected) {
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, GetParam().expected);
    } else {
        EXPECT_FALSE(got);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CloudAddressSetting,
    ::testing::Values(AddressCase{"http", "http://127.0.0.1:8080", "http://127.0.0.1:8080"},
                      AddressCase{"trailing slash", "http://127.0.0.1:8080/", "http://127.0.0.1:8080"},
                      AddressCase{"no scheme", "localhost:9000", "http://localhost:9000"},
                      AddressCase{"https", "https://cloud.example", "https://cloud.example"},
                      AddressCase{"a path", "http://127.0.0.1:8080/v1", nullptr},
                      AddressCase{"a query", "http://h/?a=b", nullptr},
                      AddressCase{"a user part", "http://user@h", nullptr},
                      AddressCase{"another scheme", "file:///etc/passwd", nullptr},
                      AddressCase{"white space", "http://h x", nullptr}, AddressCase{"scheme only", "http://", nullptr}),
    test_support::CaseName{});

}  // namespace
