// The sign-in providers of the cloud layer: the desktop's stand-ins sign in at once to the
// account the setting names (one identity per account and provider at the sign-in service) or
// refuse by a setting; the scripted doubles answer per call at once, late, never or with an error;
// the events reach only the handlers subscribed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cloud/client_test_support.h"
#include "platform/cloud/http_cloud_client.h"
#include "platform/cloud/local_account_key.h"
#include "platform/cloud/local_account_providers.h"
#include "platform/cloud/scripted_account_providers.h"
#include "platform/cloud/service/cloud_server.h"
#include "platform/core/background_work.h"
#include "platform/core/main_thread_queue.h"
#include "platform/data/data_folder.h"
#include "platform/data/files.h"
#include "platform/data/secure_prefs.h"
#include "platform/data/settings.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace {

using namespace cloud_client_test;
using rt::cloud::AuthenticationError;
using rt::cloud::LocalPlatformGameServices;
using rt::cloud::LocalPlayerAccountProvider;
using rt::cloud::PlatformGameServices;
using Status = PlatformGameServices::SignInStatus;

// Runs the sign-in providers with the main-thread queue drained by the test, so a callback or an
// event shows only after finish or a drain has run it. The first half uses the desktop's
// providers: their tokens are made from a setting and an account key, and a real service started
// with the same key turns them into player ids. The second half uses doubles that take one script
// entry per sign-in and hold back late answers until ReleaseHeld. The queue, the key and the
// setting overrides are process-wide, so the fixture resets them around each test.
class ProviderTest : public ::testing::Test {
protected:
    void SetUp() override { rt::MainThreadQueue::clear(); }
    void TearDown() override {
        rt::MainThreadQueue::clear();
        // The reset stands here and not at the end of a test body because TearDown also runs after
        // a failed ASSERT has left the body early.
        rt::cloud::LocalAccountKey::use({});
        rt::Settings::clearOverride(rt::settings::kCloudLocalAccount);
        rt::Settings::clearOverride(rt::settings::kCloudLocalAccountRefusal);
    }
};

// The token the desktop's provider hands over for the account `name`.
std::string LocalToken(const std::string& name) {
    // The override ends with this function, so the sign-in and the reading of the token both have
    // to happen before the return. A caller's own account setting then applies again.
    rt::Settings::ScopedOverride account(rt::settings::kCloudLocalAccount, name);
    LocalPlayerAccountProvider provider;
    finish(provider.StartSignIn());
    rt::MainThreadQueue::drain();
    return provider.AccessToken();
}

using LocalAccounts = ProviderTest;

TEST_F(LocalAccounts, SignInCompletesAfterTheCallAndRaisesTheSignedInEvent) {
    LocalPlayerAccountProvider provider;
    int signedIn = 0;
    const int id = provider.SubscribeSignedIn([&] { ++signedIn; });
    // The Async is kept instead of being finished at once, so the state between the call and its
    // answer can be checked first.
    rt::Async<> started = provider.StartSignIn();
    EXPECT_FALSE(started.done()) << "never inside the call";
    EXPECT_FALSE(provider.IsSignedIn());
    finish(std::move(started));
    EXPECT_EQ(signedIn, 1);
    EXPECT_TRUE(provider.IsSignedIn());
    EXPECT_FALSE(provider.AccessToken().empty());
    // Signing out drops the token together with the flag; a token left behind could still be
    // handed to the service.
    provider.SignOut();
    EXPECT_FALSE(provider.IsSignedIn());
    EXPECT_TRUE(provider.AccessToken().empty());
    provider.UnsubscribeSignedIn(id);
    finish(provider.StartSignIn());
    EXPECT_EQ(signedIn, 1) << "an unsubscribed handler hears nothing";
}

TEST_F(LocalAccounts, SignOutBeforeTheAnswerLeavesItSignedOut) {
    LocalPlayerAccountProvider provider;
    int signedIn = 0;
    provider.SubscribeSignedIn([&] { ++signedIn; });
    rt::Async<> started = provider.StartSignIn();
    // The sign-out comes while the answer is still queued. The start must still complete without
    // an error, since an exception from finish would fail the test, but it may neither raise the
    // event nor set the signed-in state.
    provider.SignOut();
    finish(std::move(started));
    EXPECT_EQ(signedIn, 0);
    EXPECT_FALSE(provider.IsSignedIn());
}

TEST_F(LocalAccounts, TheTokenStandsForTheNamedAccount) {
    const std::string key = rt::cloud::LocalAccountKey::generate();
    // The key has to be in use before the first token is made, because the service below gets the
    // same key and accepts only tokens made with it.
    rt::cloud::LocalAccountKey::use(key);
    const std::string alice = LocalToken("Alice");
    // Two separate provider objects give equal text, so the token depends on the name and the key
    // and holds no random part or time.
    EXPECT_EQ(LocalToken("Alice"), alice);
    EXPECT_NE(LocalToken("Bob"), alice);
    EXPECT_EQ(LocalToken(""), LocalToken(std::string(rt::settings::kDefaultCloudLocalAccount)))
        << "an empty name is the default account";
    // At the sign-in service the same name is the same player, another name another player.
    rt::test::TempFolder folder;
    // The clients below keep their session tokens in the protected store; the scope puts that
    // store in the temporary folder.
    rt::SecurePrefs::Scoped prefs(folder.path());
    rt::cloud::CloudServerOptions options;
    options.accountKey = key;
    rt::cloud::CloudServer server(folder.path() / "cloud", options);
    ASSERT_TRUE(server.start());
    // Each sign-in builds its own client, so equal ids must come from the service and not from an
    // id left in a client object.
    auto signIn = [&](const std::string& token) {
        rt::cloud::HttpCloudClient::Config c;
        c.address = rt::cloud::HttpCloudClient::fixedAddress("http://127.0.0.1:" + std::to_string(server.port()));
        rt::cloud::HttpCloudClient client(std::move(c));
        finish(client.SignInWithProvider(rt::cloud::Provider::Nimbus, token));
        return client.PlayerId();
    };
    const std::string first = signIn(alice);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(signIn(LocalToken("Alice")), first);
    EXPECT_NE(signIn(LocalToken("Bob")), first);
    // Signed with another folder's key the same name opens nothing.
    rt::cloud::LocalAccountKey::use(rt::cloud::LocalAccountKey::generate());
    // The running service still holds the key it was started with, while this token is made with
    // the new one. The name alone is therefore not enough: Alice is refused here although she
    // signed in above.
    const std::string stranger = LocalToken("Alice");
    EXPECT_THROW(signIn(stranger), AuthenticationError);
}

struct RefusalCase {
    const char* name;
    const char* setting;
    std::optional<int> refusal;  // the code the provider refuses with; none: it signs in
};

// The rows mark the edges of the range: 99999 still refuses, while 0 and 100000 do not count as
// codes. Text and negative numbers are ignored too, so an unusable setting lets the sign-in
// through instead of blocking it.
const RefusalCase kRefusalCases[] = {
    {"NoSettingSignsIn", "", std::nullopt},
    {"ACodeRefusesWithThatCode", "4321", 4321},
    {"TheLargestCodeRefuses", "99999", 99999},
    {"ZeroIsNoCode", "0", std::nullopt},
    {"ACodeTooLargeIsNoCode", "100000", std::nullopt},
    {"TextIsNoCode", "never", std::nullopt},
    {"ANegativeNumberIsNoCode", "-5", std::nullopt},
};

// Deriving from ProviderTest clears the refusal setting after each row, so one row's code cannot
// reach the next.
class LocalRefusal : public ProviderTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LocalRefusal, TheSettingMakesBothRefuseOrSignIn) {
    const RefusalCase& c = GetParam();
    rt::Settings::setOverride(rt::settings::kCloudLocalAccountRefusal, c.setting);
    LocalPlayerAccountProvider provider;
    int signedIn = 0;
    provider.SubscribeSignedIn([&] { ++signedIn; });
    // Stays empty unless the sign-in throws, so one comparison serves both outcomes: "4321" gives
    // 4321 on both sides, "0" gives no value on both sides.
    std::optional<int> code;
    try {
        finish(provider.StartSignIn());
    } catch (const AuthenticationError& e) {
        code = e.code();
    }
    // Runs anything still queued behind the answer, so a signed-in event that wrongly followed a
    // refusal would be counted below.
    rt::MainThreadQueue::drain();
    EXPECT_EQ(code, c.refusal);
    EXPECT_EQ(signedIn, c.refusal ? 0 : 1);

    LocalPlatformGameServices games;
    games.Activate();
    EXPECT_TRUE(games.Active());
    std::optional<Status> status;
    games.ManuallyAuthenticate([&](Status s) { status = s; });
    EXPECT_FALSE(status.has_value()) << "never inside the call";
    rt::MainThreadQueue::drain();
    // The game services report a status and not the number: with the setting "4321" the callback
    // gets InternalError. The request for a server code that follows fails with an
    // AuthenticationError instead.
    EXPECT_EQ(status, c.refusal ? Status::InternalError : Status::Success);
    if (c.refusal) {
        EXPECT_THROW(finish(games.RequestServerSideAccess(true)), AuthenticationError);
    } else {
        EXPECT_FALSE(finish(games.RequestServerSideAccess(true)).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LocalRefusal, ::testing::ValuesIn(kRefusalCases), test_support::CaseName{});

// The desktop's saved games: files of the data folder, opened only for a signed-in user and a
// plain name, read and deleted off the main thread with a status each.
TEST(LocalSavedGames, OpenReadAndDeleteAnswerWithTheirStatus) {
    using SavedStatus = PlatformGameServices::SavedGameStatus;
    rt::test::TempFolder folder;
    rt::SecurePrefs::Scoped prefs(folder.path());
    rt::DataFolder::setPath(folder.path());
    LocalPlatformGameServices games;
    // File work ends on a background thread and its callback runs in a drain, which may start more
    // work, so the two steps alternate. The waits add up to 10 seconds at most, 200 rounds of 50
    // ms.
    const auto settle = [] {
        for (int i = 0; i < 200; ++i) {
            rt::BackgroundWork::waitIdle(std::chrono::milliseconds(50));
            rt::MainThreadQueue::drain();
        }
    };
    std::optional<SavedStatus> opened;
    PlatformGameServices::SavedGame game;
    const auto open = [&](const std::string& name) {
        // Forgets the previous answer, so an open that never calls back cannot pass on the old
        // status.
        opened.reset();
        games.OpenSavedGame(name, 0, 0, [&](SavedStatus s, PlatformGameServices::SavedGame g) {
            opened = s;
            game = g;
        });
        EXPECT_FALSE(opened.has_value()) << "never inside the call";
        settle();
    };
    open("SaveData");
    EXPECT_EQ(opened, SavedStatus::AuthenticationError) << "not signed in";
    // A null callback is allowed; the outcome is read from IsAuthenticated instead.
    games.ManuallyAuthenticate(nullptr);
    settle();
    ASSERT_TRUE(games.IsAuthenticated());
    EXPECT_FALSE(games.LocalUserId().empty());
    // Tried only after the sign-in, because a user not signed in gets AuthenticationError and the
    // check of the name would not show.
    open("../SaveData");
    EXPECT_EQ(opened, SavedStatus::BadInputError) << "a name is no path";

    // The refused open has overwritten game as well, so a valid one is needed before the reads.
    open("SaveData");
    ASSERT_EQ(opened, SavedStatus::Success);
    std::optional<SavedStatus> read;
    // Starts with one byte, so finding it empty later proves that the callback delivered an empty
    // result.
    std::vector<std::uint8_t> bytes{1};
    games.ReadSavedGame(game, [&](SavedStatus s, std::vector<std::uint8_t> b) {
        read = s;
        bytes = std::move(b);
    });
    settle();
    EXPECT_EQ(read, SavedStatus::Success);
    EXPECT_TRUE(bytes.empty()) << "a missing file is a saved game that holds nothing";

    const std::filesystem::path file = LocalPlatformGameServices::SavedGameFile("SaveData");
    std::filesystem::create_directories(file.parent_path());
    // The length 5 leaves out the literal's closing zero byte, which would otherwise become part
    // of the saved game.
    rt::Files::writeBytes(file, rt::Files::ByteView(reinterpret_cast<const std::uint8_t*>("older"), 5));
    // The same opened game is read again and must give the new bytes, so a read goes to the file
    // and not to content remembered from the open.
    games.ReadSavedGame(game, [&](SavedStatus s, std::vector<std::uint8_t> b) {
        read = s;
        bytes = std::move(b);
    });
    settle();
    EXPECT_EQ(read, SavedStatus::Success);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "older");

    std::optional<SavedStatus> deleted;
    games.DeleteSavedGame(game, [&](SavedStatus s) { deleted = s; });
    settle();
    EXPECT_EQ(deleted, SavedStatus::Success);
    EXPECT_FALSE(std::filesystem::exists(file));
}

// --- The scripted doubles ------------------------------------------------------------------------

using ScriptedProviders = ProviderTest;
using Account = rt::cloud::ScriptedPlayerAccountProvider;
using Games = rt::cloud::ScriptedPlatformGameServices;

TEST_F(ScriptedProviders, EachStartTakesTheNextAnswerThenTheFallback) {
    auto provider = std::make_shared<Account>();
    // Entries are used front to back, one per StartSignIn. The five starts below take these four
    // and then the fallback.
    provider->script = {{.token = "first"},
                        {.event = Account::AccountEvent::Failed},
                        {.token = "late", .late = true},
                        {.startError = rt::cloud::ScriptedError{.authentication = true, .code = 55}}};
    provider->fallback = {.event = Account::AccountEvent::Never};
    std::vector<std::string> heard;
    // Reads the token inside the handler, which requires the double to set it before it raises the
    // event.
    provider->SubscribeSignedIn([&] { heard.push_back("in:" + provider->AccessToken()); });
    provider->SubscribeSignInFailed([&](const rt::cloud::CloudError&) { heard.emplace_back("failed"); });

    finish(provider->StartSignIn());
    finish(provider->StartSignIn());
    // The start with the late answer completes like the others; only its event is held, so two
    // events are heard and one is counted as held.
    finish(provider->StartSignIn());
    EXPECT_EQ(heard, (std::vector<std::string>{"in:first", "failed"}));
    EXPECT_EQ(provider->HeldCount(), 1u);
    // Delivers the held event inside this call, with no drain needed.
    provider->ReleaseHeld();
    EXPECT_EQ(heard.back(), "in:late");
    try {
        finish(provider->StartSignIn());
        FAIL() << "the chosen error";
    } catch (const AuthenticationError& e) {
        EXPECT_EQ(e.code(), 55);
    }
    finish(provider->StartSignIn());  // the fallback: no event ever
    rt::MainThreadQueue::drain();
    EXPECT_EQ(heard.size(), 3u);
    provider->SignOut();
    // A start is recorded even when it ends with an error, so the fourth one is in the list too.
    EXPECT_EQ(provider->calls, (std::vector<std::string>{"start", "start", "start", "start", "start", "sign-out"}));
}

TEST_F(ScriptedProviders, AnAnswerQueuedAfterTheDoubleIsGoneIsDropped) {
    auto provider = std::make_shared<Account>();
    rt::Async<> started = provider->StartSignIn();
    // The answer is already queued when the last owner goes. The drain must then neither touch the
    // destroyed double nor complete the start, so a coroutine awaiting it would not resume.
    provider.reset();
    rt::MainThreadQueue::drain();
    EXPECT_FALSE(started.done());
}

TEST_F(ScriptedProviders, GameServicesAnswerStatusAndCodePerCall) {
    Games games;
    // Each authentication takes one entry, and a later request for a server code answers from that
    // same entry. The second authentication thus succeeds by the default status and its code is
    // "code two", while the third is held and its code never comes.
    games.script = {{.status = Status::Canceled}, {.code = "code two"}, {.late = true, .codeNever = true}};
    std::vector<Status> statuses;
    games.ManuallyAuthenticate([&](Status s) { statuses.push_back(s); });
    rt::MainThreadQueue::drain();
    games.ManuallyAuthenticate([&](Status s) { statuses.push_back(s); });
    rt::MainThreadQueue::drain();
    EXPECT_EQ(finish(games.RequestServerSideAccess(true)), "code two");
    games.ManuallyAuthenticate([&](Status s) { statuses.push_back(s); });
    rt::MainThreadQueue::drain();
    EXPECT_EQ(statuses, (std::vector<Status>{Status::Canceled, Status::Success}));
    games.ReleaseHeld();
    EXPECT_EQ(statuses.back(), Status::Success);
    rt::Async<std::string> never = games.RequestServerSideAccess(false);
    rt::MainThreadQueue::drain();
    EXPECT_FALSE(never.done());
    // The argument of RequestServerSideAccess shows in the record: true is written as
    // "server-code(refresh)", false as "server-code".
    EXPECT_EQ(games.calls, (std::vector<std::string>{"authenticate", "authenticate", "server-code(refresh)",
                                                     "authenticate", "server-code"}));
}

}  // namespace
