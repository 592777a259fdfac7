// The cloud start-up decision against the in-process cloud service: what the start panel shows,
// the header state and the identity keys written, per case of reachability, account, cloud
// header, device progress, damage, marker, journal and service fault; the guest sign-in and the
// next start that resumes it; the readiness flags; the copy kept before a cloud load; the texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cloud_startup_support.h"
#include "common/invalid_operation_error.h"
#include "platform/data/json.h"
#include "save/account_actions_ui.h"
#include "save/account_local_reset.h"
#include "save/cloud_load_recovery.h"
#include "save/save_data_integrity_guard.h"
#include "save/secure_save_file.h"
#include "support/case_name.h"
#include "support/source_dir.h"

namespace game {
namespace {

using cloud_startup_test::ClientOf;
using cloud_startup_test::Fault;
using cloud_startup_test::Finish;
using cloud_startup_test::InstallAsGame;
using cloud_startup_test::InstallProbedGame;
using cloud_startup_test::PlayerRecordOfLevel;
using cloud_startup_test::StartupScene;
using rt::cloud::CloudServer;
using rt::cloud::CloudServices;
using rt::cloud::ErrorKind;
using rt::cloud::FaultAction;
using rt::cloud::FaultRule;
using rt::cloud::HttpCloudClient;
using State = NimbusCloudSaveData::StartupCloudState;

// Turns the header state into the word the case tables use, so a mismatch prints as "Present"
// against "Empty" and not as two numbers.
const char* StateName(State s) {
    switch (s) {
        case State::Unknown: return "Unknown";
        case State::Present: return "Present";
        case State::Empty: return "Empty";
        case State::Failed: return "Failed";
    }
    // Reached for a value outside the four enumerators. The switch has no default branch, so a
    // compiler that warns about unhandled enumerators can point here when a state is added.
    return "?";
}

// None seeds nothing on the service. Guest signs a seeding client in anonymously, and Linked signs
// it in through the Nimbus provider.
enum class Account { None, Guest, Linked };
// Dropped deletes the stored session token once the account has been seeded: the account and its
// keys exist on the service, but the device has no session to resume.
enum class Token { Kept, Dropped };

// One start of the game on a device and account set up as the case says.
struct StartCase {
    // Also goes into the provider identity of a linked account, as "identity of <name>".
    // Designated initializers must follow the order of these fields, so a case that sets timeoutMs
    // has to name it before panel.
    const char* name;
    bool reachable = true;
    Account account = Account::None;
    Token token = Token::Kept;
    std::map<std::string, rt::Json> cloud = {};  // the account's cloud keys (another device wrote them)
    // Stored as "PlayerLevel" on the device before the first frame. The cases weigh it against the
    // level in the cloud header: cloud 2 against device 1 starts a load, cloud 1 against device 5
    // plays the local data.
    int deviceLevel = 1;
    bool damaged = false;
    bool marker = false;
    bool journal = false;
    // "account" stands for the id the seeded account receives at run time, which a table cannot
    // know. Other non-empty text is stored as it is, and "" leaves the key unwritten.
    const char* storedOwner = "";  // "", "account", "someone"
    const char* storedGuest = "";  // "", "account", "other guest"
    std::vector<FaultRule> faults = {};
    bool adopt = false;  // the answer to the guest-adoption question
    int timeoutMs = 3000;
    // Expected:
    const char* panel;
    // Compared as text with what StateName returns, so it must be spelled exactly like one of its
    // words.
    const char* state;
    const char* keys;    // "guest=<who> owner=<who> revision=<n>"
    const char* status;  // the cloud status line's reason key, "" for none (shown to a linked session,
                         // and the connection states to anyone)
    bool keptCopy = false;
};

// The player record is a string that holds JSON text, not a nested object. Header(2, 0, 2) gives
// VersionNum 2, PlayTime 0 and a record with PlayerLevel 2, HighLevel 0 and CurExps 0. A negative
// play time is passed through unchanged, which the failed-check case relies on.
std::map<std::string, rt::Json> Header(int version, int playTime, int level) {
    return {{"VersionNum", version}, {"PlayTime", playTime}, {"PlayerInfoDatas", PlayerRecordOfLevel(level)}};
}

// Many cases differ from a neighbour in one input, so a failure points at one branch of the
// decision. Header(2, 0, 1) on a level 1 device plays local data; the same header with the marker
// or with damaged local data goes to the cloud load instead. When adding a case, change one input
// of an existing one.
const StartCase kStartCases[] = {
    {.name = "OfflinePlaysLocalData", .reachable = false, .panel = "touch", .state = "Unknown",
     .keys = "guest= owner= revision=-", .status = "cloud_offline"},
    {.name = "FreshDeviceShowsTheSignInButtons", .panel = "sign-in", .state = "Unknown",
     .keys = "guest= owner= revision=-", .status = ""},
    {.name = "KeptGuestSessionResumesAndPlaysLocal", .account = Account::Guest, .panel = "touch", .state = "Unknown",
     .keys = "guest=account owner= revision=-", .status = ""},
    {.name = "GuestWithACloudHeaderPlaysLocalWithoutReadingIt", .account = Account::Guest, .cloud = Header(2, 50, 9),
     .panel = "touch", .state = "Unknown", .keys = "guest=account owner= revision=-", .status = ""},
    {.name = "LinkedCloudVersionThreeBlocks", .account = Account::Linked, .cloud = Header(3, 0, 1),
     .panel = "blocked cloud_check_version", .state = "Present", .keys = "guest= owner= revision=-", .status = "cloud_check_version"},
    {.name = "LinkedCloudVersionTwoWithEqualProgressPlaysLocal", .account = Account::Linked, .cloud = Header(2, 0, 1),
     .panel = "touch", .state = "Present", .keys = "guest= owner= revision=-", .status = ""},
    // The three loads below start the cloud load, which refuses a copy of only the header (it is
    // not loadable and holds no backup): the start stops blocked and nothing is applied or kept.
    {.name = "LinkedCloudOneLevelAheadLoads", .account = Account::Linked, .cloud = Header(2, 0, 2),
     .panel = "blocked recovery_blocked", .state = "Present", .keys = "guest= owner= revision=-",
     .status = "cloud_check_load"},
    {.name = "LinkedCloudBehindTheDevicePlaysLocal", .account = Account::Linked, .cloud = Header(2, 0, 1),
     .deviceLevel = 5, .panel = "touch", .state = "Present", .keys = "guest= owner= revision=-", .status = ""},
    {.name = "NegativeCloudPlayTimeBlocksAsAFailedCheck", .account = Account::Linked, .cloud = Header(2, -1, 1),
     .panel = "blocked cloud_startup_failed", .state = "Failed", .keys = "guest= owner= revision=-", .status = "cloud_check_version"},
    {.name = "HeaderWithoutPlayTimeReadsEveryKey", .account = Account::Linked, .cloud = {{"QuestDatas", "{}"}},
     .panel = "touch", .state = "Present", .keys = "guest= owner= revision=-", .status = ""},
    {.name = "LinkedEmptyAccountPlaysLocal", .account = Account::Linked, .panel = "touch", .state = "Empty",
     .keys = "guest= owner= revision=-", .status = ""},
    {.name = "EmptyAccountWithAnotherGuestsProgressDeclinedBlocks", .account = Account::Linked,
     .storedGuest = "other guest", .adopt = false, .panel = "blocked cloud_empty_account", .state = "Empty",
     .keys = "guest=other guest owner= revision=-", .status = ""},
    {.name = "EmptyAccountAdoptsTheGuestProgressWhenConfirmed", .account = Account::Linked,
     .storedGuest = "other guest", .adopt = true, .panel = "touch", .state = "Empty",
     .keys = "guest= owner=account revision=0", .status = "", .keptCopy = true},
    {.name = "AdoptionAfterAnotherDeviceWroteBlocksAndWritesNothing", .account = Account::Linked,
     .storedGuest = "other guest",
     .faults = {[] {
         // Acts on the second load-all only, so a first one still sees the empty account. The
         // other device's write of QuestDatas then lands between the check that found the account
         // empty and the adoption, which must stop without touching the guest and owner keys.
         FaultRule r = Fault("data/load-all", FaultAction::SecondDeviceWrite, 2);
         r.keys = {"QuestDatas"};
         return r;
     }()},
     .adopt = true, .panel = "blocked cloud_startup_failed", .state = "Empty",
     .keys = "guest=other guest owner= revision=-", .status = ""},
    {.name = "DeviceOwnedByAnotherAccountBlocks", .account = Account::Linked, .cloud = Header(2, 0, 1),
     .storedOwner = "someone", .panel = "blocked cloud_startup_failed", .state = "Failed",
     .keys = "guest= owner=someone revision=-", .status = "cloud_check_version"},
    {.name = "SignedOutWithAStoredOwnerAsksForTheOriginalAccount", .account = Account::Linked, .token = Token::Dropped,
     .storedOwner = "account", .panel = "blocked cloud_original_account", .state = "Unknown",
     .keys = "guest= owner=account revision=-", .status = ""},
    {.name = "InterruptedLoadLoadsAgain", .account = Account::Linked, .cloud = Header(2, 0, 1), .marker = true,
     .panel = "blocked recovery_blocked", .state = "Present", .keys = "guest= owner= revision=-",
     .status = "cloud_check_load"},
    {.name = "DamagedLocalDataLoadsThePresentCloud", .account = Account::Linked, .cloud = Header(2, 0, 1),
     .damaged = true, .panel = "blocked recovery_blocked", .state = "Present", .keys = "guest= owner= revision=-",
     .status = "cloud_check_load"},
    {.name = "DamagedLocalDataWithAnEmptyAccountBlocks", .account = Account::Linked, .damaged = true,
     .panel = "blocked recovery_blocked", .state = "Empty", .keys = "guest= owner= revision=-", .status = "cloud_check_save"},
    {.name = "DamagedLocalDataOfflineBlocks", .reachable = false, .damaged = true, .panel = "blocked recovery_blocked",
     .state = "Unknown", .keys = "guest= owner= revision=-", .status = "cloud_offline"},
    {.name = "PendingResetJournalNeverEndsCreation", .account = Account::Guest, .journal = true, .panel = "waiting",
     .state = "Unknown", .keys = "guest= owner= revision=-", .status = ""},
    // Service faults.
    {.name = "RefusedPlayerInformationShowsTheSignInButtons", .account = Account::Guest,
     .faults = {Fault("player/info", FaultAction::Fail)}, .panel = "sign-in", .state = "Unknown",
     .keys = "guest= owner= revision=-", .status = ""},
    {.name = "HangingPlayerInformationEndsByTimeOutAndPlaysLocal", .account = Account::Guest,
     .faults = {Fault("player/info", FaultAction::Hang)}, .timeoutMs = 400, .panel = "touch", .state = "Unknown",
     .keys = "guest= owner= revision=-", .status = "cloud_service_failed"},
    {.name = "HalfAnsweredHeaderBlocksAsAFailedCheck", .account = Account::Linked, .cloud = Header(2, 0, 1),
     .faults = {Fault("data/load", FaultAction::HalfBody)}, .panel = "blocked cloud_startup_failed", .state = "Failed",
     .keys = "guest= owner= revision=-", .status = "cloud_check_version"},
    {.name = "SessionEndedBeforeThePlayerInformationWritesNoGuest", .account = Account::Guest,
     .faults = {Fault("player/info", FaultAction::SignOut)}, .panel = "sign-in", .state = "Unknown",
     .keys = "guest= owner= revision=-", .status = ""},
    {.name = "HangingCachedSignInEndsByTimeOutAndPlaysLocal", .account = Account::Guest,
     .faults = {Fault("auth/anonymous", FaultAction::Hang)}, .timeoutMs = 400, .panel = "touch", .state = "Unknown",
     .keys = "guest= owner= revision=-", .status = ""},
};

class CloudStartupTable : public ::testing::TestWithParam<StartCase> {
protected:
    // Runs after the test body even when an ASSERT has ended it early, so the next case does not
    // start with this case's client still installed.
    void TearDown() override {
        CloudServices::Install(nullptr, nullptr);
    }
};

// Everything the start-up reads is put in place between building the scene and the first frame:
// the account, the identity keys, the device level, the damage report, the marker, the journal,
// the client and the faults. Settle then runs the frames, and the checks look at the panel, the
// header state, the keys, the status line and the kept copy. A new input belongs before Settle, or
// the start-up may already have decided.
TEST_P(CloudStartupTable, DecidesWhatTheStartPanelShowsAndWhichKeysAreWritten) {
    const StartCase& c = GetParam();
    // Declared first so that it is destroyed last: the service keeps its data below this folder
    // and the scene keeps its protected store in it. The scene goes first, then the service, then
    // the folder.
    rt::test::TempFolder folder;
    CloudServer server(folder.path() / "cloud", true);
    ASSERT_TRUE(server.start());
    StartupScene world(folder.path());

    // Another device (or an earlier run) made the account and its cloud keys.
    std::string accountId;
    // The seeding client works through the device's protected store, which the scene above has
    // opened. The session it leaves there is the one the start-up finds, hence the scene has to
    // exist before this step.
    if (c.account != Account::None) {
        auto seed = ClientOf(server, 3000);
        if (c.account == Account::Guest)
            Finish(seed->SignInAnonymously());
        else
            Finish(seed->SignInWithProvider(rt::cloud::Provider::Nimbus, std::string("identity of ") + c.name));
        accountId = seed->PlayerId();
        // With no keys to save, the account exists but holds nothing, which is the input for the
        // cases that expect the state "Empty".
        if (!c.cloud.empty()) Finish(seed->SavePlain(c.cloud));
    }
    // Comes after the seeding, so the account id is known and can still be stored as the owner
    // although the session is gone.
    if (c.token == Token::Dropped) rt::SecurePrefs::deleteKey("CloudSessionToken");
    const auto who = [&](const std::string& id) -> std::string {
        // Must come before the comparison with accountId. Without an account that id is empty too,
        // and an absent key would be reported as "account" instead of "".
        if (id.empty()) return "";
        if (id == accountId) return "account";
        return id;
    };
    // The inverse of who: it turns the table's role into the id to store, while who turns a stored
    // id back into the role. An id that is neither empty nor the account's shows up unchanged in
    // the failure text.
    const auto idOf = [&](const std::string& role) -> std::string { return role == "account" ? accountId : role; };
    // Tests the first character, so "" skips the write and the key stays absent rather than being
    // stored empty.
    if (*c.storedOwner) rt::SecurePrefs::setString(NimbusCloudSaveData::OwnerKey, idOf(c.storedOwner));
    if (*c.storedGuest) rt::SecurePrefs::setString(NimbusCloudSaveData::GuestProgressOwnerKey, idOf(c.storedGuest));
    rt::SecurePrefs::setInt("PlayerLevel", c.deviceLevel);
    if (c.damaged)
        SaveDataIntegrityGuard::ReportFailure("Inventory", "InventoryData",
                                              SaveDataLoadIssue::JsonParseFailed | SaveDataLoadIssue::ValidationFailed,
                                              "bad json", -1, 10);
    // The marker names the seeded account, the same one that the kept session signs in.
    if (c.marker) CloudLoadRecovery::RequireLoad(accountId);
    // Assigned in each case, not just set when true, so a case without a journal also clears a
    // value left in this static by an earlier test.
    AccountLocalReset::Pending = c.journal;
    // Takes the place of the scene's default hook, which answers no to everything. Only the
    // guest-adoption question can get a yes, and only if the case asks for it; another question is
    // still closed.
    world.AnswerAccountQuestions([answer = c.adopt](const AccountActionsUI& modal) {
        return modal.AskedQuestion() == AccountActionsUI::Question::GuestAdoption && answer;
    });

    auto game = ClientOf(server, c.timeoutMs);
    if (c.reachable) {
        Finish(game->Probe());
        ASSERT_TRUE(game->answered());
        InstallAsGame(game);
    } else {
        // The service is running here as well. The device counts as offline because the
        // reachability function returns false and the client has not been probed.
        CloudServices::Install(game, game, [] { return false; });
    }
    // Set after the seeding and the probe, so that those calls cannot trip a rule meant for the
    // start-up. A rule on "auth/anonymous" would otherwise hit the seeding of the guest.
    server.setFaults(c.faults);

    // Settle waits for CreationDone, which a pending journal holds back, so it would run to its 15
    // second bound and return false. A fixed 150 frames at 1/60 s gives 2.5 s of game time, enough
    // to see that creation stays open.
    if (c.journal) {
        world.runner.frames(150, StartupScene::kDelta);
    } else {
        ASSERT_TRUE(world.Settle()) << "the start-up never settled";
    }
    NimbusCloudSaveData& cloud = world.Cloud();
    EXPECT_EQ(cloud.CreationDone, !c.journal);
    EXPECT_EQ(world.PanelState(), c.panel);
    EXPECT_STREQ(StateName(cloud.startupCloudState), c.state);
    // The key's presence is checked apart from its value, because a stored 0 and a missing key
    // mean different things: the confirmed adoption expects "revision=0", the other cases
    // "revision=-".
    const std::string revision = rt::SecurePrefs::hasKey(NimbusCloudSaveData::RevisionKey)
                                     ? std::to_string(rt::SecurePrefs::getInt(NimbusCloudSaveData::RevisionKey))
                                     : "-";
    // The three keys are compared as one string, so a failure shows them together. After a
    // confirmed adoption it reads "guest= owner=account revision=0": the guest claim is gone and
    // the account owns the progress.
    EXPECT_EQ("guest=" + who(rt::SecurePrefs::getString(NimbusCloudSaveData::GuestProgressOwnerKey)) +
                  " owner=" + who(rt::SecurePrefs::getString(NimbusCloudSaveData::OwnerKey)) + " revision=" + revision,
              c.keys);
    // For "cloud_offline" the expected line is the text of "cloud_blocked", a line break, then the
    // text of "cloud_offline". An empty reason demands an entirely empty status, not just the
    // absence of a reason.
    const std::string status = *c.status ? RuntimeUiText::Get("cloud_blocked") + "\n" + RuntimeUiText::Get(c.status) : "";
    EXPECT_EQ(cloud.CloudSaveStatus, status);
    // Checked in both directions: the confirmed adoption must leave the file, and the cases whose
    // load is refused or not started must not.
    EXPECT_EQ(std::filesystem::exists(folder.path() / NimbusCloudSaveData::PreviousProgressFile), c.keptCopy);
    // Play starts exactly when the panel offers it.
    world.Tap();
    // The tap is made in every case, so the blocked, sign-in and waiting panels are also shown to
    // ignore it.
    EXPECT_EQ(world.PanelState() == "playing", std::string(c.panel) == "touch");
}

INSTANTIATE_TEST_SUITE_P(Table, CloudStartupTable, ::testing::ValuesIn(kStartCases), test_support::CaseName{});

// --- The guest button and the next start -----------------------------------------------------

TEST(CloudStartupGuest, GuestButtonSignsInAndTheNextStartResumesWithoutAsking) {
    // The folder and the service live outside the loop, while the scene and the client are made
    // anew in each run. What the second run knows of the guest can therefore come only from the
    // stored data and the service.
    rt::test::TempFolder folder;
    CloudServer server(folder.path() / "cloud", true);
    ASSERT_TRUE(server.start());
    std::string guest;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("start " + std::to_string(run));
        StartupScene world(folder.path());
        auto game = InstallProbedGame(server);
        ASSERT_TRUE(world.Settle());
        if (run == 1) {
            ASSERT_EQ(world.PanelState(), "sign-in");
            world.Tap();
            EXPECT_EQ(world.PanelState(), "sign-in") << "a tap does not start play before a sign-in";
            world.Panel().ClickStartGuestID();
            // One frame is enough as a minimum because the first Settle has already passed the
            // panel's opening second. The wait for the sign-in itself comes from the idle checks
            // in Settle.
            ASSERT_TRUE(world.Settle(1));
            guest = game->PlayerId();
            ASSERT_FALSE(guest.empty());
        }
        EXPECT_EQ(world.PanelState(), "touch");
        // In the second run, guest still holds the id from the first, so this fails if the restart
        // created a new guest.
        EXPECT_EQ(rt::SecurePrefs::getString(NimbusCloudSaveData::GuestProgressOwnerKey), guest);
        EXPECT_EQ(game->PlayerId(), guest) << "the same guest both times";
        // A guest is recorded under the guest key only; the owner key is for a linked account.
        EXPECT_EQ(rt::SecurePrefs::getString(NimbusCloudSaveData::OwnerKey), "");
        world.Tap();
        EXPECT_EQ(world.PanelState(), "playing");
        CloudServices::Install(nullptr, nullptr);
    }
}

TEST(CloudStartupGuest, FailedGuestSignInShowsTheButtonsAgainWithAToast) {
    rt::test::TempFolder folder;
    CloudServer server(folder.path() / "cloud", true);
    ASSERT_TRUE(server.start());
    StartupScene world(folder.path());
    auto game = InstallProbedGame(server);
    ASSERT_TRUE(world.Settle());
    ASSERT_EQ(world.PanelState(), "sign-in");
    // Set only after the buttons are showing, so the refusal meets the player's own sign-in. The
    // Banned kind selects the toast text expected below.
    FaultRule banned = Fault("auth/anonymous", FaultAction::Fail);
    banned.kind = ErrorKind::Banned;
    server.setFaults({banned});
    world.Panel().ClickStartGuestID();
    ASSERT_TRUE(world.Settle(1));
    EXPECT_EQ(world.PanelState(), "sign-in");
    // Has to be an ASSERT, since calling back() on an empty list below would be undefined
    // behaviour.
    ASSERT_FALSE(world.Toasts().shownMessages.empty());
    EXPECT_EQ(world.Toasts().shownMessages.back().text, LocalizationManager::GetLocalizedString("CloudTable", "BannedUser"));
    EXPECT_EQ(rt::SecurePrefs::getString(NimbusCloudSaveData::GuestProgressOwnerKey), "");
    CloudServices::Install(nullptr, nullptr);
}

TEST(CloudStartupGuest, SessionEndedDuringThePlayerInformationWaitWritesNoGuest) {
    rt::test::TempFolder folder;
    CloudServer server(folder.path() / "cloud", true);
    ASSERT_TRUE(server.start());
    StartupScene world(folder.path());
    {
        // The seeding client lives only in this block. The session it stored outlasts it, so the
        // game's client finds a guest to resume.
        auto seed = ClientOf(server, 3000);
        Finish(seed->SignInAnonymously());
    }
    auto game = InstallProbedGame(server);
    // Holding the answer back for 300 ms leaves room to sign out while the request is open; the
    // loop below looks for the request about once a millisecond.
    FaultRule slow = Fault("player/info", FaultAction::Delay);
    slow.delayMs = 300;
    server.setFaults({slow});
    // Until the request for the player information is on its way, then the player signs out.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        // The start-up advances only with frames, so without this line the request would not be
        // sent.
        world.runner.frames(1, StartupScene::kDelta);
        // Copied once per pass so that both iterators below belong to the same list, as the
        // service may log further calls meanwhile.
        const auto calls = server.callLog();
        if (std::find(calls.begin(), calls.end(), "player/info") != calls.end()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    game->SignOut(false);
    ASSERT_TRUE(world.Settle());
    EXPECT_EQ(rt::SecurePrefs::getString(NimbusCloudSaveData::GuestProgressOwnerKey), "");
    // The answer of a session that ended during the request is refused by the client (or, had it
    // arrived, by the start-up's own owner check): either way nothing of it is kept.
    EXPECT_FALSE(world.Cloud().getPlayerInfoOk);
    EXPECT_FALSE(world.Cloud().cloudPlayerInfo.has_value());
    EXPECT_NE(world.PanelState(), "touch");
    CloudServices::Install(nullptr, nullptr);
}

TEST(CloudStartupGuest, LocalBackupRestoreIsToldOnceAfterCreation) {
    rt::test::TempFolder folder;
    StartupScene world(folder.path());
    // Reported before the first frame, when creation has not ended yet, so the toast has to wait
    // for it.
    SaveDataIntegrityGuard::ReportRecovered("Inventory", "InventoryData", 3, 100, "restored from .bak0");
    ASSERT_TRUE(world.Settle());
    const std::string done = RuntimeUiText::Get("recovery_local_done");
    int shown = 0;
    // Counts the matching toasts instead of looking at the last one. Settle runs at least 91
    // frames and then 20 more, so a message repeated per frame would push the count well above 1.
    for (const auto& m : world.Toasts().shownMessages) shown += m.text == done ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

// --- Readiness --------------------------------------------------------------------------------

struct ReadinessCase {
    const char* name;
    // Applies the one change of the case. Some changes go to the component passed in, others to
    // static state or the protected store, and these leave the parameter unused.
    std::function<void(NimbusCloudSaveData&)> set;
    bool ready, canEnter, busy;
};

// Each case starts from a ready, idle state and changes one thing. Only unfinished creation or
// missing data clears ready, and only the check, the sign-in and the pending provider count as
// busy. A running save or load blocks play without counting as busy, which is why Settle tests
// dataSavingOrLoading separately.
const ReadinessCase kReadinessCases[] = {
    {"ReadyAndIdleMayEnter", [](NimbusCloudSaveData&) {}, true, true, false},
    {"CreationNotDone", [](NimbusCloudSaveData& c) { c.CreationDone = false; }, false, false, false},
    {"DataNotReady", [](NimbusCloudSaveData& c) { c.cloudStartupDataReady = false; }, false, false, false},
    {"NeedsAttention", [](NimbusCloudSaveData& c) { c.CloudStartupNeedsAttention = true; }, true, false, false},
    {"CheckRunning", [](NimbusCloudSaveData& c) { c.startupCheckBusy = true; }, true, false, true},
    {"SignInRunning", [](NimbusCloudSaveData& c) { c.providerAuthenticationBusy = true; }, true, false, true},
    {"ProviderPending", [](NimbusCloudSaveData& c) { c.nativeProviderPending = true; }, true, false, true},
    {"SaveOrLoadRunning", [](NimbusCloudSaveData& c) { c.dataSavingOrLoading = true; }, true, false, false},
    {"CloudLoadApplying", [](NimbusCloudSaveData&) { CloudLoadRecovery::Loading = true; }, true, false, false},
    {"InterruptedLoadMarker", [](NimbusCloudSaveData&) { CloudLoadRecovery::RequireLoad("someone"); }, true, false,
     false},
    {"AccountTransition", [](NimbusCloudSaveData&) { NimbusCloudSaveData::AccountTransitionBusy = true; }, true, false,
     false},
    {"AccountDeletionPending", [](NimbusCloudSaveData&) { rt::SecurePrefs::setBool("AccountDeletionPending", true); },
     true, false, false},
    {"LocalResetPending", [](NimbusCloudSaveData&) { AccountLocalReset::Pending = true; }, true, false, false},
};

class CloudStartupReadiness : public ::testing::TestWithParam<ReadinessCase> {};

TEST_P(CloudStartupReadiness, FlagsGiveReadyBusyAndCanEnter) {
    const ReadinessCase& c = GetParam();
    rt::test::TempFolder folder;
    StartupScene world(folder.path());
    NimbusCloudSaveData& cloud = world.Cloud();
    // The two flags that make the start-up ready are set by hand and no frame is run, so the
    // start-up's own steps cannot alter them between the change and the checks. They must be set
    // before the change, or the two cases that clear one of them would be undone.
    cloud.CreationDone = true;
    cloud.cloudStartupDataReady = true;
    c.set(cloud);
    EXPECT_EQ(cloud.CloudStartupReady(), c.ready);
    EXPECT_EQ(cloud.CanEnterGameplay(), c.canEnter);
    EXPECT_EQ(cloud.CloudStartupBusy(), c.busy);
}

INSTANTIATE_TEST_SUITE_P(Table, CloudStartupReadiness, ::testing::ValuesIn(kReadinessCases), test_support::CaseName{});

// --- The copy before a cloud load -------------------------------------------------------------

struct PreserveCase {
    const char* name;
    bool recovering;
    bool marker;
    bool earlierCopy;
    const char* expected;  // "written", "kept" (the earlier copy), "none", or the refusal
};

// The three flags are recovering, marker and earlierCopy, in that order. The marker decides
// whether an older copy survives: with (true, false, true) it is replaced, with (true, true, true)
// it is kept. The copy from before the first, interrupted load is the one worth keeping, as the
// device's data may have changed since.
const PreserveCase kPreserveCases[] = {
    {"OrdinaryLoadKeepsACopy", false, false, false, "written"},
    {"RecoveringLoadKeepsACopyToo", true, false, false, "written"},
    {"RecoveringLoadReplacesAnOlderCopy", true, false, true, "written"},
    {"InterruptedLoadKeepsTheFirstCopy", false, true, true, "kept"},
    {"InterruptedRecoveringLoadKeepsTheFirstCopy", true, true, true, "kept"},
};

class CloudStartupPreserve : public ::testing::TestWithParam<PreserveCase> {};

TEST_P(CloudStartupPreserve, KeepsTheDevicesProgressBeforeEveryLoad) {
    const PreserveCase& c = GetParam();
    rt::test::TempFolder folder;
    StartupScene world(folder.path());
    const rt::ProtectedFile file = SecureSaveFile::Create(NimbusCloudSaveData::PreviousProgressFile);
    if (c.earlierCopy) {
        ASSERT_TRUE(file.writeAllText(R"({"before":"the first load"})").success);
    }
    if (c.marker) CloudLoadRecovery::RequireLoad("player");
    world.Cloud().PreserveBeforeCloudLoad(c.recovering);
    const rt::ProtectedReadResult read = file.readAllBytes();
    // A failed read gives an empty text, which ends as "none" below, so a missing file shows up as
    // a plain mismatch.
    const std::string text = read.success ? std::string(read.bytes.begin(), read.bytes.end()) : "";
    std::string got = "none";
    // The earlier copy is recognised by its exact text, whose key "before" sets it apart from a
    // captured snapshot.
    if (text == R"({"before":"the first load"})") got = "kept";
    if (!text.empty() && got != "kept") {
        rt::Json expected = rt::Json::object();
        // The snapshot is captured again after the call. It can be compared because no frame runs
        // in between, so the device's progress is still what the copy was made from.
        for (const auto& [k, v] : world.Cloud().CaptureAccountSnapshot()) expected[k] = v;
        // Compares parsed values, so the order of keys and the spacing in the file do not matter.
        // Anything else is returned with its content, to make the failure readable.
        got = rt::Json::parse(text) == expected ? "written" : "other: " + text;
    }
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, CloudStartupPreserve, ::testing::ValuesIn(kPreserveCases), test_support::CaseName{});

TEST(CloudStartupPreserveFailure, AnUnwritableCopyRefusesTheLoad) {
    rt::test::TempFolder folder;
    StartupScene world(folder.path());
    // Puts a directory where the file should go, with a child inside it. A non-empty directory can
    // be neither written as a file nor cleared by a plain remove, so the copy has to fail.
    std::filesystem::create_directories(folder.path() / NimbusCloudSaveData::PreviousProgressFile / "in the way");
    try {
        world.Cloud().PreserveBeforeCloudLoad(false);
        // FAIL records the failure and returns from the test without throwing, so the handler
        // below cannot swallow it.
        FAIL() << "no refusal";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Could not preserve progress before cloud load.");
    }
}

// --- Texts ------------------------------------------------------------------------------------

TEST(CloudStartupTexts, EveryTextTheStartUpShowsExistsInEveryLanguage) {
    for (const char* key : {"cloud_startup_failed", "cloud_original_account", "cloud_empty_account",
                            "cloud_check_version", "recovery_blocked", "cloud_offline", "cloud_service_failed",
                            "cloud_init_failed", "recovery_local_done", "cloud_blocked", "account.account_changed",
                            "account.retry",
                            // The cloud save's status line and toast.
                            "cloud_check_status", "cloud_check_save", "cloud_newer", "cloud_invalid_save",
                            "cloud_save_conflict", "cloud_status_failed", "cloud_backup_failed",
                            "account.delete_pending", "account.cloud_save_failed"}) {
        const auto entries = RuntimeUiText::Entries();
        const auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.key == key; });
        // Stops before the iterator is used, as the end iterator must not be dereferenced below.
        ASSERT_NE(it, entries.end()) << key;
        for (std::size_t lang = 0; lang < RuntimeUiText::kLanguageCount; ++lang)
            EXPECT_FALSE(it->texts[lang].empty()) << key << " in language " << lang;
    }
    const auto entries = RuntimeUiText::Entries();
    const auto version = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.key == "cloud_check_version"; });
    ASSERT_NE(version, entries.end());
    // Pins the order of the languages as well as the wording: index 1 has to be English.
    EXPECT_EQ(version->texts[1], "Cloud version check required");

    // Reads the table from the source tree, so the result does not depend on the directory the
    // tests are started from.
    std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR) / "assets/text/CloudTable.json");
    const rt::Json table = rt::Json::parse(in);
    for (const char* key : {"StartGuestLogin", "StartNimbusLogin", "StartPlayGameLogin", "RequestFailedErrorCode",
                            "LoginFailedErrorCode", "AccountAlreadyLinked", "AccountLinkLimitExceeded", "BannedUser",
                            "NeadsLogin", "FailConnectCloud", "TrySave", "FailSave", "SuccessSave",
                            "AccountLoginSuccess", "AccountLinkSuccess", "Nimbus", "PlayGames"}) {
        // Has to come before the indexing below, because the const table cannot gain an entry for
        // a missing key.
        ASSERT_TRUE(table.contains(key)) << key;
        for (const char* lang : {"ko", "en", "ja", "zh-Hans", "zh-Hant", "vi", "ru", "fr", "es"}) {
            ASSERT_TRUE(table[key].contains(lang)) << key << " " << lang;
            const std::string text = table[key][lang].get<std::string>();
            EXPECT_FALSE(text.empty()) << key << " " << lang;
            // Matches on the end of the key: "AccountLinkSuccess" needs the placeholder, while
            // "SuccessSave" does not, as it only begins with that word. Each translation must keep
            // {TARGET} exactly as written.
            if (std::string_view(key).ends_with("ErrorCode") || std::string_view(key).ends_with("Success")) {
                EXPECT_NE(text.find("{TARGET}"), std::string::npos) << key << " " << lang;
            }
        }
    }
}

}  // namespace
}  // namespace game
