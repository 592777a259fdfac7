// The start panel's sign-in flows against the in-process cloud service and scripted providers, on
// a device clock the test moves: per flow and provider script (a token at once or late, no
// answer, a refusal, an error code of the provider or of the sign-in service) the toasts, the
// warnings, the provider sign-outs, what the panel shows and the start-up flags; the real-time
// limit of a provider that never answers; one current attempt; the link; the kept session.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cloud_signin_support.h"
#include "save/account_actions_ui.h"
#include "support/case_name.h"

namespace game {
namespace {

using cloud_signin_test::SignInWorld;
using rt::cloud::ErrorKind;
using rt::cloud::FaultAction;
using rt::cloud::FaultRule;
using rt::cloud::ScriptedError;
using AccountEvent = rt::cloud::ScriptedPlayerAccountProvider::AccountEvent;
using AccountAnswer = rt::cloud::ScriptedPlayerAccountProvider::Answer;
using GamesAnswer = rt::cloud::ScriptedPlatformGameServices::Answer;
using Status = rt::cloud::PlatformGameServices::SignInStatus;

// The tests take the limit from the class under test, so they can move the clock to 1 ms before it
// and then exactly onto it whatever its value is.
constexpr std::int64_t kLimitMs = NimbusCloudSaveData::NativeSignInTimeoutMilliseconds;

// Chooses the start panel button a table row presses; the switch in the table test maps each value
// to its click.
enum class Flow { Guest, Nimbus, PlayGames };

// Starts the world as a guest (the start-up settled, the guest sign-in settled, the panel at
// "touch") and taps into play.
void PlayAsGuest(SignInWorld& world) {
    // An ASSERT here leaves only this helper, not the test that called it. Callers therefore wrap
    // the call in ASSERT_NO_FATAL_FAILURE, or they would go on with a world that never reached
    // play.
    ASSERT_TRUE(world.Started());
    ASSERT_TRUE(world.Scene().Settle());
    world.Scene().Panel().ClickStartGuestID();
    ASSERT_TRUE(world.SettleSignIn());
    ASSERT_EQ(world.Scene().PanelState(), "touch");
    world.Scene().Tap();
}

// Makes the service answer the operation with an error of this kind and code. The code can come
// back in the toast: Refuse("auth/provider", ErrorKind::Other, 10500) ends in
// "LoginFailedErrorCode" with "10500".
FaultRule Refuse(const char* operation, ErrorKind kind, int code) {
    FaultRule r;
    r.operation = operation;
    r.action = FaultAction::Fail;
    r.kind = kind;
    r.code = code;
    return r;
}
// For faults that cut the request off rather than answer it, so kind and code keep their defaults.
// The rows that use it expect "RequestFailedErrorCode" with the code "0".
FaultRule Act(const char* operation, FaultAction action) {
    FaultRule r;
    r.operation = operation;
    r.action = action;
    return r;
}

// The text a toast shows: a "CloudTable" key with "{TARGET}" replaced; a target "@Key" is the
// "CloudTable" text of Key (a provider's display name).
std::string ToastText(const char* key, const char* target) {
    // The expected text is read from the localization table at run time, so the rows name keys and
    // do not depend on the wording or the language.
    std::string text = LocalizationManager::GetLocalizedString("CloudTable", key);
    if (!target) return text;
    std::string value = target;
    // The "@" is cut off before the lookup: "@Nimbus" becomes the text stored under the key
    // "Nimbus", while a plain target such as "4321" is inserted as it is.
    if (value.starts_with("@")) value = LocalizationManager::GetLocalizedString("CloudTable", value.substr(1));
    const std::size_t at = text.find("{TARGET}");
    // 8 is the length of "{TARGET}". Only the first placeholder is replaced, and a text without
    // one is returned unchanged, so a target given for such a key has no effect.
    if (at != std::string::npos) text.replace(at, 8, value);
    return text;
}

// One row of the sign-in table: what the providers and the service do, then what must be seen
// afterwards. Rows use designated initializers, which must follow the order of declaration, so a
// field that is moved breaks the rows that name it. The name, the flow and the final panel have no
// default and every row has to give them; a null panel cannot be compared as a string.
struct SignInCase {
    const char* name;
    Flow flow;
    AccountAnswer account = {};
    GamesAnswer games = {};
    std::vector<FaultRule> faults = {};  // of the sign-in service, set before the tap
    // When empty, nothing is written and the device has no owner. With an owner the start-up ends
    // blocked, so such a row must change panelBefore as well.
    const char* storedOwner = "";        // "AccountCloudOwner" before the start
    // Handed to the constructor of the world. Rows whose request hangs lower it to 400, so that
    // the client gives up soon; this is separate from the limit on the provider's own answer.
    int clientTimeoutMs = 3000;
    // Expected:
    const char* panelBefore = "sign-in";
    const char* panel;                     // after the flow
    const char* toastKey = nullptr;        // the last toast, none when null
    const char* toastTarget = nullptr;
    // The failure toasts of the table have type 2, hence the default; the success rows set 1.
    int toastType = 2;
    const char* warning = nullptr;         // a "[CloudSave]" warning of the flow
    // The total since the world was built. A Nimbus flow signs the provider out once before it
    // opens it, and a second time when the provider yields no token. A token that the service then
    // refuses therefore counts 1, a failed event counts 2, and the guest and the game services
    // count 0.
    int providerSignOuts = 0;              // of the player-account provider
    bool linkedAfter = false;              // a linked session at the end
    bool attention = false;                // CloudStartupNeedsAttention at the end
    // Makes the test walk the clock to the limit in two steps. Without it, a row whose provider
    // never answers would have nothing to end its wait.
    bool waitsForTheLimit = false;         // the provider never answers: the real-time limit ends it
};

const AccountAnswer kNimbusNever{.event = AccountEvent::Never};
// The shared beginnings of the provider warnings. A row that expects no warning checks that
// neither was logged, which covers every error type that could follow the colon.
const std::string kNimbusDone = "[CloudSave] Nimbus sign-in did not complete: ";
const std::string kGamesDone = "[CloudSave] Platform game services sign-in did not complete: ";

// Fields a row leaves out keep their defaults, and these are checked too: no toastKey means that
// no new toast may appear, no warning means that no provider failure may be logged. In
// NimbusStartRefusedShowsItsCode the provider's start fails with 4321, so the toast carries
// "4321", the warning names the error type, the provider is signed out twice and the sign-in
// buttons return.
const SignInCase kCases[] = {
    // The guest.
    {.name = "GuestWithoutALinkStartsOnLocalData", .flow = Flow::Guest, .panel = "touch"},
    {.name = "GuestWhosePlayerRecordIsRefusedGetsTheButtonsWithoutAToast", .flow = Flow::Guest,
     .faults = {Refuse("player/info", ErrorKind::Other, 10500)}, .panel = "sign-in",
     .warning = "[CloudSave] Guest sign-in failed: game::InvalidOperationError"},
    {.name = "GuestRefusedAsBannedToldSo", .flow = Flow::Guest, .faults = {Refuse("auth/anonymous", ErrorKind::Banned, 10403)},
     .panel = "sign-in", .toastKey = "BannedUser"},
    {.name = "GuestRequestFailureToldWithItsCode", .flow = Flow::Guest, .faults = {Act("auth/anonymous", FaultAction::Hang)},
     .clientTimeoutMs = 400, .panel = "sign-in", .toastKey = "RequestFailedErrorCode", .toastTarget = "0"},

    // The player-account provider.
    {.name = "NimbusTokenSignsInAndPlaysTheEmptyAccount", .flow = Flow::Nimbus, .panel = "touch",
     .toastKey = "AccountLoginSuccess", .toastTarget = "@Nimbus", .toastType = 1, .providerSignOuts = 1,
     .linkedAfter = true},
    {.name = "NimbusLateTokenSignsInAllTheSame", .flow = Flow::Nimbus, .account = {.late = true}, .panel = "touch",
     .toastKey = "AccountLoginSuccess", .toastTarget = "@Nimbus", .toastType = 1, .providerSignOuts = 1,
     .linkedAfter = true},
    {.name = "NimbusThatNeverAnswersEndsAtTheRealTimeLimit", .flow = Flow::Nimbus, .account = kNimbusNever,
     .panel = "sign-in", .warning = "[CloudSave] Nimbus sign-in did not complete: game::TimeoutError",
     .providerSignOuts = 2, .waitsForTheLimit = true},
    {.name = "NimbusSignInFailedEventGivesTheButtonsBack", .flow = Flow::Nimbus,
     .account = {.event = AccountEvent::Failed}, .panel = "sign-in",
     .warning = "[CloudSave] Nimbus sign-in did not complete: game::InvalidOperationError", .providerSignOuts = 2},
    {.name = "NimbusSignedInEventWhileSignedOutCountsAsNoToken", .flow = Flow::Nimbus,
     .account = {.event = AccountEvent::SignedInSignedOut}, .panel = "sign-in",
     .warning = "[CloudSave] Nimbus sign-in did not complete: game::InvalidOperationError", .providerSignOuts = 2},
    {.name = "NimbusEmptyTokenCountsAsNoToken", .flow = Flow::Nimbus, .account = {.token = ""}, .panel = "sign-in",
     .warning = "[CloudSave] Nimbus sign-in did not complete: game::InvalidOperationError", .providerSignOuts = 2},
    {.name = "NimbusStartRefusedShowsItsCode", .flow = Flow::Nimbus,
     .account = {.startError = ScriptedError{.authentication = true, .kind = ErrorKind::Other, .code = 4321}},
     .panel = "sign-in", .toastKey = "LoginFailedErrorCode", .toastTarget = "4321",
     .warning = "[CloudSave] Nimbus sign-in did not complete: game::InvalidOperationError", .providerSignOuts = 2},
    {.name = "NimbusStartRequestFailureShowsItsCode", .flow = Flow::Nimbus,
     .account = {.startError = ScriptedError{.authentication = false, .code = 7}}, .panel = "sign-in",
     .toastKey = "RequestFailedErrorCode", .toastTarget = "7",
     .warning = "[CloudSave] Nimbus sign-in did not complete: game::InvalidOperationError", .providerSignOuts = 2},
    {.name = "NimbusIdentityAlreadyLinkedToldAndTheButtonsBack", .flow = Flow::Nimbus,
     .faults = {Refuse("auth/provider", ErrorKind::AlreadyLinked, 10410)}, .panel = "sign-in",
     .toastKey = "AccountAlreadyLinked", .providerSignOuts = 1},
    {.name = "NimbusBannedPlayerToldSo", .flow = Flow::Nimbus, .faults = {Refuse("auth/provider", ErrorKind::Banned, 10403)},
     .panel = "sign-in", .toastKey = "BannedUser", .providerSignOuts = 1},
    {.name = "NimbusOtherRefusalShowsItsCode", .flow = Flow::Nimbus,
     .faults = {Refuse("auth/provider", ErrorKind::Other, 10500)}, .panel = "sign-in", .toastKey = "LoginFailedErrorCode",
     .toastTarget = "10500", .providerSignOuts = 1},
    // A network error once the previous session was signed out changed nothing of the account:
    // the buttons come back instead of the original-account message.
    {.name = "NimbusNetworkErrorAfterTheSignOutGivesTheButtonsBack", .flow = Flow::Nimbus,
     .faults = {Act("auth/provider", FaultAction::Hang)}, .clientTimeoutMs = 400, .panel = "sign-in",
     .toastKey = "RequestFailedErrorCode", .toastTarget = "0", .providerSignOuts = 1},
    {.name = "NimbusFailureOnADeviceWithAnOwnerStaysBlocked", .flow = Flow::Nimbus,
     .account = {.event = AccountEvent::Failed}, .storedOwner = "someone",
     .panelBefore = "blocked cloud_original_account", .panel = "blocked cloud_original_account",
     .warning = "[CloudSave] Nimbus sign-in did not complete: game::InvalidOperationError", .providerSignOuts = 2,
     .attention = true},

    // The platform game services.
    {.name = "PlayGamesCodeSignsInAndPlaysTheEmptyAccount", .flow = Flow::PlayGames, .panel = "touch",
     .toastKey = "AccountLoginSuccess", .toastTarget = "@PlayGames", .toastType = 1, .linkedAfter = true},
    {.name = "PlayGamesLateStatusSignsInAllTheSame", .flow = Flow::PlayGames, .games = {.late = true}, .panel = "touch",
     .toastKey = "AccountLoginSuccess", .toastTarget = "@PlayGames", .toastType = 1, .linkedAfter = true},
    {.name = "PlayGamesCanceledGivesTheButtonsBack", .flow = Flow::PlayGames, .games = {.status = Status::Canceled},
     .panel = "sign-in", .warning = "[CloudSave] Platform game services sign-in did not complete: game::InvalidOperationError"},
    {.name = "PlayGamesThatNeverAnswersEndsAtTheRealTimeLimit", .flow = Flow::PlayGames,
     .games = {.status = std::nullopt}, .panel = "sign-in",
     .warning = "[CloudSave] Platform game services sign-in did not complete: game::TimeoutError",
     .waitsForTheLimit = true},
    {.name = "PlayGamesCodeThatNeverComesEndsAtTheRealTimeLimit", .flow = Flow::PlayGames,
     .games = {.codeNever = true}, .panel = "sign-in",
     .warning = "[CloudSave] Platform game services sign-in did not complete: game::TimeoutError",
     .waitsForTheLimit = true},
    {.name = "PlayGamesRefusedCodeGivesTheButtonsBack", .flow = Flow::PlayGames,
     .games = {.codeError = ScriptedError{.authentication = false, .code = 3}}, .panel = "sign-in",
     .warning = "[CloudSave] Platform game services sign-in did not complete: game::InvalidOperationError"},
    {.name = "PlayGamesIdentityAlreadyLinkedToldAndTheButtonsBack", .flow = Flow::PlayGames,
     .faults = {Refuse("auth/provider", ErrorKind::AlreadyLinked, 10410)}, .panel = "sign-in",
     .toastKey = "AccountAlreadyLinked"},
    {.name = "PlayGamesLinkLimitToldSo", .flow = Flow::PlayGames,
     .faults = {Refuse("auth/provider", ErrorKind::LinkLimit, 10411)}, .panel = "sign-in",
     .toastKey = "AccountLinkLimitExceeded"},
    {.name = "PlayGamesNetworkErrorGivesTheButtonsBack", .flow = Flow::PlayGames,
     .faults = {Act("auth/provider", FaultAction::CloseMidBody)}, .panel = "sign-in",
     .toastKey = "RequestFailedErrorCode", .toastTarget = "0"},
};

// GoogleTest calls this when it prints a parameter; without it a failing row would be shown as raw
// bytes instead of its name.
void PrintTo(const SignInCase& c, std::ostream* os) { *os << c.name; }

// The fixture holds nothing, because each row builds its own SignInWorld and so cannot inherit
// toasts, sessions or scripts from another row.
class CloudSignInTable : public ::testing::TestWithParam<SignInCase> {};

// Settles the start-up, scripts the answers, presses the button of the flow, releases a late
// answer or passes the limit where the row asks for it, and then compares the whole end state. The
// checks after SettleSignIn() run for successes and failures alike, so a new row gets the clean-up
// checks without extra code.
TEST_P(CloudSignInTable, EndsWithTheToastsLogsButtonsAndFlagsOfItsScript) {
    const SignInCase& c = GetParam();
    SignInWorld world(c.clientTimeoutMs);
    ASSERT_TRUE(world.Started());
    // The owner must be stored before Settle() lets the start-up finish, since the start-up
    // decides from it whether the panel is blocked. Written later, it would leave the panel at
    // "sign-in" and the panelBefore check would fail.
    if (*c.storedOwner) rt::SecurePrefs::setString(NimbusCloudSaveData::OwnerKey, c.storedOwner);
    world.accounts->fallback = c.account;
    world.games->fallback = c.games;
    ASSERT_TRUE(world.Scene().Settle());
    ASSERT_EQ(world.Scene().PanelState(), c.panelBefore);
    // The faults are set only after the start-up has settled, so they strike the calls of the
    // tapped flow and not those of the start-up.
    world.Server().setFaults(c.faults);
    // Counted after the start-up, so a toast shown before the tap cannot pass for a toast of the
    // flow.
    const std::size_t toastsBefore = world.Toasts().size();

    PauseAndTouchStartUI& panel = world.Scene().Panel();
    switch (c.flow) {
        case Flow::Guest: panel.ClickStartGuestID(); break;
        case Flow::Nimbus: panel.ClickStartNimbusID(); break;
        case Flow::PlayGames: panel.ClickStartSocial(); break;
    }
    // The frames carry the flow to the point where it waits on the held answer; released earlier,
    // the answer would not be late. A row makes only one of the providers late, so releasing both
    // saves choosing by flow.
    if (c.account.late || c.games.late) {
        world.Frames(10);
        EXPECT_TRUE(world.Cloud().nativeProviderPending) << "waits for the late answer";
        world.accounts->ReleaseHeld();
        world.games->ReleaseHeld();
    }
    if (c.waitsForTheLimit) {
        // The first frames let the flow reach its wait before the clock moves, so the limit is
        // measured from there. At kLimitMs - 1 the attempt must still be pending with the guest
        // button hidden, and the last 1 ms lands exactly on the limit, which already counts as
        // over.
        world.Frames(30);
        SignInWorld::PassRealTime(kLimitMs - 1);
        world.Frames(30);
        EXPECT_TRUE(world.Cloud().nativeProviderPending) << "still waiting 1 ms before the limit";
        EXPECT_FALSE(world.Scene().Shown("GuestBt"));
        SignInWorld::PassRealTime(1);
    }
    ASSERT_TRUE(world.SettleSignIn());

    EXPECT_EQ(world.Scene().PanelState(), c.panel);
    const auto toasts = world.Toasts();
    if (c.toastKey) {
        // This has to be an ASSERT, because toasts.back() on an empty list is undefined. Comparing
        // with the earlier count also keeps an old toast from being taken for the expected one.
        ASSERT_GT(toasts.size(), toastsBefore) << "a toast";
        EXPECT_EQ(toasts.back().text, ToastText(c.toastKey, c.toastTarget));
        EXPECT_EQ(toasts.back().type, c.toastType);
    } else {
        EXPECT_EQ(toasts.size(), toastsBefore) << (toasts.empty() ? "" : toasts.back().text);
    }
    if (c.warning) {
        EXPECT_TRUE(world.Logged(c.warning)) << c.warning;
    } else {
        EXPECT_FALSE(world.Logged(kNimbusDone)) << "no sign-in failure";
        EXPECT_FALSE(world.Logged(kGamesDone)) << "no sign-in failure";
    }
    // Tells a provider that gave no token (2) from a service that refused the token (1), which the
    // panel alone does not show, as both end at "sign-in".
    EXPECT_EQ(world.accounts->signOuts, c.providerSignOuts);
    NimbusCloudSaveData& cloud = world.Cloud();
    EXPECT_EQ(cloud.HasLinkedCloudSession(), c.linkedAfter);
    EXPECT_EQ(cloud.CloudStartupNeedsAttention, c.attention);
    // Nothing of the attempt may outlive the flow, however it ended. A tap is ignored while an
    // attempt waits, so state left behind here could make the buttons that came back do nothing.
    EXPECT_FALSE(cloud.nativeProviderPending);
    EXPECT_FALSE(cloud.providerAuthenticationBusy);
    EXPECT_EQ(cloud.nativeAuthenticationAttempt, nullptr);
    EXPECT_EQ(cloud.nimbusSignInCompletion, nullptr);
    EXPECT_TRUE(cloud.PlayGamesToken.empty()) << "no code is kept after its flow";
    EXPECT_EQ(world.accounts->HandlerCount(), 0u) << "the attempt's handlers are removed";
    // No token or code ever reaches the log.
    for (const std::string& line : world.lines) {
        // These checks carry weight only while the scripted providers hand out a token and a code
        // that contain these texts; a change of the scripted values has to be repeated here.
        EXPECT_EQ(line.find("scripted-account-token"), std::string::npos) << line;
        EXPECT_EQ(line.find("scripted-server-code"), std::string::npos) << line;
    }
    if (c.flow == Flow::PlayGames) {
        EXPECT_EQ(world.games->activations, 1);
        // The comparison is false for a canceled status and also for the empty status of the
        // provider that never answers. Those flows end before a code is asked for, so the call is
        // demanded only after a successful status.
        if (c.games.status == Status::Success) {
            EXPECT_NE(std::find(world.games->calls.begin(), world.games->calls.end(), "server-code(refresh)"),
                      world.games->calls.end())
                << "the code is asked for with a forced refresh";
        }
    }
    // The std::string makes this compare characters and not pointers. The tap then proves that
    // "touch" really leads into play.
    if (std::string(c.panel) == "touch") {
        world.Scene().Tap();
        EXPECT_EQ(world.Scene().PanelState(), "playing");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CloudSignInTable, ::testing::ValuesIn(kCases), test_support::CaseName{});

// --- Guards and attempts ------------------------------------------------------------------------

TEST(CloudSignInGuards, GuestButtonWhileTheStartUpNeedsAttentionCallsNothing) {
    SignInWorld world;
    ASSERT_TRUE(world.Started());
    ASSERT_TRUE(world.Scene().Settle());
    // Set by hand, so that the guard is tested by itself, without the stored owner that raises the
    // flag in the table above.
    world.Cloud().CloudStartupNeedsAttention = true;
    const int before = world.CallCount("auth/anonymous");
    world.Cloud().SignInAnonymousButton();
    // A request would need some frames to go out, so the call count is compared only after the
    // frames have run.
    world.Frames(10);
    EXPECT_EQ(world.CallCount("auth/anonymous"), before);
    EXPECT_TRUE(world.Toasts().empty());
    // The provider buttons are not refused for it.
    EXPECT_FALSE(world.Cloud().IsProviderSignInBlocked());
    // The same flag blocks a change of account while it leaves the provider sign-in open, so the
    // two questions must not be merged into one check.
    EXPECT_TRUE(world.Cloud().IsAccountChangeBlocked());
}

TEST(CloudSignInGuards, ProviderButtonWhileAnotherAttemptWaitsDoesNothing) {
    SignInWorld world;
    ASSERT_TRUE(world.Started());
    // A provider that never answers keeps the first attempt open for as long as the test needs it.
    world.accounts->fallback = AccountAnswer{.event = AccountEvent::Never};
    ASSERT_TRUE(world.Scene().Settle());
    world.Scene().Panel().ClickStartNimbusID();
    world.Frames(10);
    const auto attempt = world.Cloud().nativeAuthenticationAttempt;
    ASSERT_NE(attempt, nullptr);
    world.Cloud().SignInPlayGamesButton();
    world.Cloud().SignInNimbusButton();
    world.Frames(10);
    // The attempt must be the same object and not merely some attempt: a second tap that replaced
    // it would also leave a non-null pointer.
    EXPECT_EQ(world.Cloud().nativeAuthenticationAttempt, attempt);
    EXPECT_TRUE(world.games->calls.empty()) << "the game services were not asked";
    EXPECT_EQ(std::count(world.accounts->calls.begin(), world.accounts->calls.end(), "start"), 1);
    // Ends the first attempt through its limit, which also shows that the ignored taps did not
    // disturb its way back to the buttons.
    SignInWorld::PassRealTime(kLimitMs);
    ASSERT_TRUE(world.SettleSignIn());
    EXPECT_EQ(world.Scene().PanelState(), "sign-in");
}

TEST(CloudSignInAttempts, NewerAttemptReplacesTheOldAndTheOldStopsQuietly) {
    SignInWorld world;
    ASSERT_TRUE(world.Started());
    world.accounts->fallback = AccountAnswer{.late = true};
    ASSERT_TRUE(world.Scene().Settle());
    world.Scene().Panel().ClickStartNimbusID();
    world.Frames(10);
    NimbusCloudSaveData& cloud = world.Cloud();
    const auto older = cloud.nativeAuthenticationAttempt;
    ASSERT_NE(older, nullptr);
    ASSERT_EQ(world.accounts->HeldCount(), 1u);

    // Begun directly on the component, because the buttons do nothing while another attempt waits
    // and so could not bring about this overlap.
    const auto newer = cloud.BeginNativeAuthentication(true, false);
    // The older attempt's late event arrives: it acts only for the current attempt.
    world.accounts->ReleaseHeld();
    world.Frames(5);
    // The late token must neither complete the replaced attempt nor reach the service, or the
    // player would be signed in by a flow that is no longer current.
    EXPECT_FALSE(older->Completion->Done());
    EXPECT_EQ(world.CallCount("auth/provider"), 0);
    // The older flow's limit passes: it ends without signing anyone out or touching the panel.
    SignInWorld::PassRealTime(kLimitMs);
    world.Frames(10);
    EXPECT_TRUE(cloud.ProviderSignInTask().done());
    // The old flow has ended, yet its clean-up may not clear what now belongs to the newer
    // attempt. The sign-out count below stays at 1, where a current attempt without a token would
    // reach 2.
    EXPECT_EQ(cloud.nativeAuthenticationAttempt, newer);
    EXPECT_TRUE(cloud.nativeProviderPending);
    EXPECT_FALSE(newer->Completion->Done());
    EXPECT_EQ(world.accounts->signOuts, 1) << "only the sign-out before the provider opened";
    EXPECT_FALSE(world.Scene().Shown("GuestBt"));
    // Finishing an attempt works only for the current one. The older is refused with false and
    // changes nothing, which the next line proves: the newer can still be finished, and only then
    // does the pending flag drop.
    EXPECT_FALSE(cloud.FinishNativeAuthentication(older));
    EXPECT_TRUE(cloud.FinishNativeAuthentication(newer));
    EXPECT_FALSE(cloud.nativeProviderPending);
}

TEST(CloudSignInAttempts, DestroyedComponentSignsTheProviderOutAndEndsTheWait) {
    SignInWorld world;
    ASSERT_TRUE(world.Started());
    world.accounts->fallback = AccountAnswer{.event = AccountEvent::Never};
    ASSERT_TRUE(world.Scene().Settle());
    world.Scene().Panel().ClickStartNimbusID();
    world.Frames(10);
    ASSERT_TRUE(world.Cloud().nativeProviderPending);
    rt::Task<>& flow = world.Cloud().ProviderSignInTask();
    ASSERT_FALSE(flow.done());
    // Destroying the component in the middle of the wait must not leave handlers on the provider
    // that point to it. The reference taken from ProviderSignInTask() came from this component, so
    // it is not used after this line.
    world.Scene().scene.destroy(world.Scene().Host()->getComponent<NimbusCloudSaveData>());
    world.Frames(3);
    // One sign-out before the provider opened and one caused by the destruction.
    EXPECT_EQ(world.accounts->signOuts, 2);
    EXPECT_EQ(world.accounts->HandlerCount(), 0u);
    EXPECT_EQ(world.CallCount("auth/provider"), 0);
}

// --- The link -----------------------------------------------------------------------------------

enum class LinkSetup { Guest, GuestSignedOutBeforeTheToken, IdentityOfAnotherPlayer, NoAnswer };

// One row of the player-account link. The rows are filled by position, so a field added in the
// middle shifts the values after it; add new ones at the end.
struct LinkCase {
    const char* name;
    LinkSetup setup;
    const char* toastKey;
    const char* toastTarget;
    int toastType;
    const char* warning;
    int providerSignOuts;
    bool nimbusLinked;
    bool panelOpened;
};

// A failed link tells the player more than a failed sign-in. A provider that never answers ends
// the sign-in without a toast, but here it shows "LoginFailedErrorCode" with "1", because the game
// goes on and no buttons come back to show the end.
const LinkCase kLinkCases[] = {
    {"LinkAddsThePlayerAccountToTheGuest", LinkSetup::Guest, "AccountLinkSuccess", "@Nimbus", 1, nullptr, 1, true, true},
    {"LinkAfterTheGuestSignedOutElsewhereRefused", LinkSetup::GuestSignedOutBeforeTheToken, "LoginFailedErrorCode", "1", 2,
     "[CloudSave] Nimbus sign-in did not complete: game::NimbusCloudSaveData::AccountTransitionRejectedException", 2, false,
     false},
    {"LinkOfAnIdentityOfAnotherPlayerToldSo", LinkSetup::IdentityOfAnotherPlayer, "AccountAlreadyLinked", nullptr, 2, nullptr,
     1, false, false},
    {"LinkThatNeverGetsATokenEndsAtTheLimit", LinkSetup::NoAnswer, "LoginFailedErrorCode", "1", 2,
     "[CloudSave] Nimbus sign-in did not complete: game::TimeoutError", 2, false, false},
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class CloudSignInLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(CloudSignInLink, LinksOrTellsWhy) {
    const LinkCase& c = GetParam();
    SignInWorld world;
    ASSERT_NO_FATAL_FAILURE(PlayAsGuest(world));
    const std::size_t toastsBefore = world.Toasts().size();

    // The token is spelled out because the row with another player needs the same identity twice,
    // once for that player and once for the link.
    AccountAnswer answer{.token = "identity of the link"};
    if (c.setup == LinkSetup::GuestSignedOutBeforeTheToken) answer.late = true;
    if (c.setup == LinkSetup::NoAnswer) answer.event = AccountEvent::Never;
    // A second client signs in with the identity first, so the service already has a player for it
    // when the guest tries to link it. The client has to finish before the link button is pressed.
    if (c.setup == LinkSetup::IdentityOfAnotherPlayer) {
        auto other = world.Client();
        cloud_startup_test::Finish(other->SignInWithProvider(rt::cloud::Provider::Nimbus, answer.token));
    }
    world.accounts->fallback = answer;
    world.Cloud().NimbusLinkButton();
    world.Frames(10);
    // The session is dropped between the tap and the token. The token then arrives for a guest who
    // is no longer signed in, and the link must be rejected instead of being applied to whatever
    // session is there.
    if (c.setup == LinkSetup::GuestSignedOutBeforeTheToken) {
        world.game->SignOut(false);
        world.accounts->ReleaseHeld();
    }
    if (c.setup == LinkSetup::NoAnswer) SignInWorld::PassRealTime(kLimitMs);
    ASSERT_TRUE(world.SettleSignIn());

    const auto toasts = world.Toasts();
    ASSERT_GT(toasts.size(), toastsBefore);
    EXPECT_EQ(toasts.back().text, ToastText(c.toastKey, c.toastTarget));
    EXPECT_EQ(toasts.back().type, c.toastType);
    if (c.warning) {
        EXPECT_TRUE(world.Logged(c.warning)) << c.warning;
    }
    EXPECT_EQ(world.accounts->signOuts, c.providerSignOuts);
    EXPECT_EQ(world.Cloud().nimbusLinkedOn, c.nimbusLinked);
    // The cloud panel opens only after a successful link; a refused link leaves it closed.
    EXPECT_EQ(world.Scene().Host()->getComponent<CloudUI>()->cloudPanelOn, c.panelOpened);
    EXPECT_FALSE(world.Cloud().CloudStartupNeedsAttention) << "a link never touches the start-up";
    EXPECT_EQ(world.Scene().PanelState(), "playing");
}

INSTANTIATE_TEST_SUITE_P(Table, CloudSignInLink, ::testing::ValuesIn(kLinkCases), test_support::CaseName{});

// --- The kept session and the checks without a caller -------------------------------------------

TEST(CloudSignInKeptSession, WithoutAKeptSessionNothingIsAsked) {
    SignInWorld world;
    ASSERT_TRUE(world.Started());
    ASSERT_TRUE(world.Scene().Settle());
    // The size of the whole call log is compared, so a request of any operation would be noticed,
    // not just a sign-in.
    const auto calls = world.Server().callLog().size();
    rt::Task<> kept = world.Cloud().SignInCashedUserAsync();
    world.Frames(5);
    ASSERT_TRUE(kept.done());
    kept.result();
    EXPECT_EQ(world.Server().callLog().size(), calls);
}

TEST(CloudSignInKeptSession, AuthCheckRefreshesTheLinkedProvidersOfTheSignedInPlayer) {
    SignInWorld world;
    ASSERT_TRUE(world.Started());
    ASSERT_TRUE(world.Scene().Settle());
    world.Scene().Panel().ClickStartNimbusID();
    ASSERT_TRUE(world.SettleSignIn());
    ASSERT_TRUE(world.Cloud().nimbusLinkedOn);
    // The sign-in has already set these flags, so they are cleared by hand; otherwise the checks
    // at the end would pass even if StartAuthCheckAndLoad() did nothing.
    world.Cloud().nimbusLinkedOn = false;
    world.Cloud().getPlayerInfoOk = false;
    rt::Task<> check = world.Cloud().StartAuthCheckAndLoad();
    // The bound of 400 frames turns a check that never ends into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 400 && !check.done(); ++i) world.Frames(1);
    ASSERT_TRUE(check.done());
    check.result();
    EXPECT_TRUE(world.Cloud().nimbusLinkedOn);
    EXPECT_TRUE(world.Cloud().getPlayerInfoOk);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// --- The platform link ----------------------------------------------------------------------------

enum class GamesLinkSetup { Guest, IdentityOfAnotherPlayer, Canceled, RefusedByTheService };

// Like LinkCase, filled by position, but without a warning and sign-out count, which the test of
// the game services link does not check.
struct GamesLinkCase {
    const char* name;
    GamesLinkSetup setup;
    const char* toastKey;
    const char* toastTarget;
    int toastType;
    bool playGamesLinked;
    bool panelOpened;
};

// Who refused decides the code: a cancel on the platform shows the fixed "1", while a refusal by
// the service shows the service's own code, here "10500".
const GamesLinkCase kGamesLinkCases[] = {
    {"PlayGamesLinkAddsTheGameServicesToTheGuest", GamesLinkSetup::Guest, "AccountLinkSuccess", "@PlayGames", 1, true, true},
    {"PlayGamesLinkOfAnIdentityOfAnotherPlayerToldSo", GamesLinkSetup::IdentityOfAnotherPlayer, "AccountAlreadyLinked",
     nullptr, 2, false, false},
    {"PlayGamesLinkCanceledOnThePlatform", GamesLinkSetup::Canceled, "LoginFailedErrorCode", "1", 2, false, false},
    {"PlayGamesLinkRefusedByTheServiceWithItsCode", GamesLinkSetup::RefusedByTheService, "LoginFailedErrorCode", "10500",
     2, false, false},
};

void PrintTo(const GamesLinkCase& c, std::ostream* os) { *os << c.name; }

class CloudPlayGamesLink : public ::testing::TestWithParam<GamesLinkCase> {};

TEST_P(CloudPlayGamesLink, LinksOrTellsWhyAndTheLinkedFlagsFollow) {
    const GamesLinkCase& c = GetParam();
    SignInWorld world;
    ASSERT_NO_FATAL_FAILURE(PlayAsGuest(world));
    // Read once the guest is signed in. Before that GetPlayerID() returns an error text, and
    // comparing two such texts would prove nothing.
    const std::string guest = world.Cloud().GetPlayerID();
    const std::size_t toastsBefore = world.Toasts().size();
    CloudUI& panel = *world.Scene().Host()->getComponent<CloudUI>();
    const int refreshesBefore = panel.linkStateRefreshes;

    GamesAnswer answer{.code = "platform identity of the link"};
    if (c.setup == GamesLinkSetup::Canceled) answer.status = Status::Canceled;
    if (c.setup == GamesLinkSetup::IdentityOfAnotherPlayer) {
        auto other = world.Client();
        cloud_startup_test::Finish(other->SignInWithProvider(rt::cloud::Provider::PlayGames, answer.code));
    }
    if (c.setup == GamesLinkSetup::RefusedByTheService) {
        // A link goes to "auth/link", not to "auth/provider" as a sign-in does. No action is set,
        // so this row relies on the default action of FaultRule being a failure.
        FaultRule refuse;
        refuse.operation = "auth/link";
        refuse.kind = ErrorKind::Other;
        refuse.code = 10500;
        world.Server().setFaults({refuse});
    }
    world.games->fallback = answer;
    world.Cloud().PlayGamesLinkButton();
    ASSERT_TRUE(world.SettleSignIn());

    const auto toasts = world.Toasts();
    ASSERT_GT(toasts.size(), toastsBefore);
    EXPECT_EQ(toasts.back().text, ToastText(c.toastKey, c.toastTarget));
    EXPECT_EQ(toasts.back().type, c.toastType);
    // Stricter than the check above: an error reported both by the flow and by its caller would
    // show two toasts.
    EXPECT_EQ(toasts.size(), toastsBefore + 1) << "one toast per link";
    NimbusCloudSaveData& cloud = world.Cloud();
    EXPECT_EQ(cloud.playGamesLinkedOn, c.playGamesLinked);
    EXPECT_FALSE(cloud.nimbusLinkedOn);
    EXPECT_EQ(panel.cloudPanelOn, c.panelOpened);
    // The panel is told to show the links again once the service answered the link.
    EXPECT_EQ(panel.linkStateRefreshes - refreshesBefore, c.setup == GamesLinkSetup::Canceled ? 0 : 1);
    EXPECT_EQ(cloud.GetPlayerID(), guest) << "a link keeps the player";
    EXPECT_TRUE(cloud.PlayGamesToken.empty()) << "no code is kept after its flow";
    EXPECT_EQ(world.Scene().PanelState(), "playing");
}

INSTANTIATE_TEST_SUITE_P(Table, CloudPlayGamesLink, ::testing::ValuesIn(kGamesLinkCases), test_support::CaseName{});

TEST(CloudPlayGamesLinkGuards, ASecondTapWhileTheFirstWaitsIsRefused) {
    SignInWorld world;
    ASSERT_TRUE(world.Started());
    ASSERT_TRUE(world.Scene().Settle());
    world.Scene().Panel().ClickStartGuestID();
    ASSERT_TRUE(world.SettleSignIn());
    world.Scene().Tap();
    // The held answer keeps the first link waiting, so the second tap falls inside it.
    world.games->fallback = GamesAnswer{.late = true};
    world.Cloud().PlayGamesLinkButton();
    world.Frames(10);
    const auto attempt = world.Cloud().nativeAuthenticationAttempt;
    ASSERT_NE(attempt, nullptr);
    world.Cloud().PlayGamesLinkButton();
    world.Frames(10);
    EXPECT_EQ(world.Cloud().nativeAuthenticationAttempt, attempt);
    EXPECT_EQ(std::count(world.games->calls.begin(), world.games->calls.end(), "authenticate"), 1);

    world.games->ReleaseHeld();
    ASSERT_TRUE(world.SettleSignIn());
    EXPECT_TRUE(world.Cloud().playGamesLinkedOn) << "the first tap's link went through";
}

TEST(CloudPlayerId, WithoutPlayerInformationTheConnectionFailureText) {
    SignInWorld world;
    ASSERT_TRUE(world.Started());
    ASSERT_TRUE(world.Scene().Settle());
    // GetPlayerID() gives a localized message when there is no player information, so a non-empty
    // result alone does not prove that it is an id.
    EXPECT_EQ(world.Cloud().GetPlayerID(), LocalizationManager::GetLocalizedString("CloudTable", "FailConnectCloud"));
    world.Scene().Panel().ClickStartGuestID();
    ASSERT_TRUE(world.SettleSignIn());
    EXPECT_EQ(world.Cloud().GetPlayerID(), world.game->PlayerId());
}

}  // namespace
}  // namespace game
