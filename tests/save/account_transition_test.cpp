// Leaving the account against the in-process cloud service: the logout and the deletion through
// their guards, the faults of the service at each of their calls and the states the cloud may be
// in, with what each leaves behind (the error text, the device's data, the cloud, the journal and
// the pending deletion); the cloud panel's deletion of the cloud data alone; and the final check's
// comparison, in which only a grown play time counts as unchanged.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "cloud_startup_support.h"
#include <sys/wait.h>
#include <unistd.h>

#include "platform/data/data_folder.h"
#include "platform/data/files.h"
#include "platform/data/save_writer.h"
#include "platform/data/json.h"
#include "save/account_actions_ui.h"
#include "save/account_exit_safety.h"
#include "save/account_local_reset.h"
#include "save/cloud_ui.h"
#include "save/cloud_write_transaction.h"
#include "save/secure_save_file.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using cloud_startup_test::ClientOf;
using cloud_startup_test::Fault;
using cloud_startup_test::Finish;
using cloud_startup_test::InstallAsGame;
using cloud_startup_test::RunFramesUntil;
using cloud_startup_test::StartupScene;
using rt::cloud::CloudServer;
using rt::cloud::CloudServices;
using rt::cloud::FaultAction;
using rt::cloud::HttpCloudClient;

// Signing in with the same identity leads to the same player, which lets a second client look at
// the account from outside the game, in these tests and in the forked child alike.
constexpr const char* kIdentity = "identity of the leaving player";
// A key of the device's own that only the wipe removes.
constexpr const char* kMarkerKey = "LeavingTestMarker";

enum class Account { Guest, Linked };

// One device in play on an account of the in-process service, with `other` a second client of
// the same account.
class LeavingDevice {
public:
    // The server keeps its data inside the temporary folder, so `folder_` must stay declared
    // before `server_`: it is then created first and removed last, after the server has stopped
    // using it.
    LeavingDevice() : server_(folder_.path() / "cloud", true) {}
    ~LeavingDevice() {
        // The scene goes first, while the server and folder it works with still exist; left to the
        // member order it would be destroyed after both. Then the installed services and the
        // transition's statics are cleared, since they would otherwise reach the next test.
        world.reset();
        CloudServices::Install(nullptr, nullptr);
        NimbusCloudSaveData::ResetAccountTransitionState();
    }

    // Brings the device to the state "playing" with recognisable data of its own. The assertions
    // in here return only from this function, so each caller has to check HasFatalFailure() before
    // it goes on.
    void StartPlaying(Account account) {
        ASSERT_TRUE(server_.start());
        world = std::make_unique<StartupScene>(folder_.path());
        game = ClientOf(server_);
        // For a linked account `other` signs in first and supplies the player id. A guest has no
        // second client, so its id is read from the game's session, and only once play has begun.
        if (account == Account::Linked) {
            other = ClientOf(server_);
            Finish(other->SignInWithProvider(rt::cloud::Provider::Nimbus, kIdentity));
            playerId = other->PlayerId();
        } else {
            // A guest of this device only: the game keeps its session.
            Finish(game->SignInAnonymously());
        }
        // The client must have had an answer from the service before it is installed, so that the
        // start-up does not begin with a client that has not reached the server yet.
        Finish(game->Probe());
        ASSERT_TRUE(game->answered());
        InstallAsGame(game);
        ASSERT_TRUE(world->Settle()) << "the start-up never settled";
        // A guest may be stopped at the sign-in panel and then has to choose the guest start. Both
        // kinds of account must arrive at "touch" before the tap that starts play.
        if (account == Account::Guest && world->PanelState() == "sign-in") {
            world->Panel().ClickStartGuestID();
            ASSERT_TRUE(world->Settle(5));
        }
        ASSERT_EQ(world->PanelState(), "touch");
        world->Tap();
        ASSERT_EQ(world->PanelState(), "playing");
        if (account == Account::Guest) playerId = game->PlayerId();
        // The device's own data, which only the wipe removes.
        rt::SecurePrefs::setInt(kMarkerKey, 7);
        // The marker goes through the preferences and the bag copy through a plain file, so the
        // two stand for the two places a wipe has to clear.
        rt::SecurePrefs::save();
        rt::Files::writeInPlace(BagCopy(), std::string("a copy of the bag"));
    }

    NimbusCloudSaveData& Cloud() const { return world->Cloud(); }
    CloudUI& Panel() const { return *world->Host()->getComponent<CloudUI>(); }

    static std::filesystem::path BagCopy() {
        return rt::Files::withSuffix(SecureSaveFile::Create("InventoryData").path(), ".bak0");
    }
    // "kept" while the device's own data stands, "wiped" once both are gone.
    static std::string Device() {
        const bool marker = rt::SecurePrefs::getInt(kMarkerKey, 0) == 7;
        const bool bag = rt::Files::exists(BagCopy());
        return marker && bag ? "kept" : !marker && !bag ? "wiped" : "half wiped";
    }

    // Frames until the running transition (or save, or deletion) has ended.
    void WaitUntilIdle() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            world->runner.frames(1, StartupScene::kDelta);
            // Fetched anew in each round, because a completed transition reloads the scene within
            // these frames and a reference kept from before could point into the old one.
            NimbusCloudSaveData& c = Cloud();
            const auto running = [](rt::Task<>& t) { return t.valid() && !t.done(); };
            if (!NimbusCloudSaveData::AccountTransitionBusy && !running(c.TransitionTask()) &&
                !running(c.DeleteDataTask()) && !running(c.SaveTask()))
                break;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // Two more frames let whatever follows the end of the task happen, such as the reloaded
        // scene opening its notice, before the test looks at the result.
        world->runner.frames(2, StartupScene::kDelta);
        ASSERT_FALSE(NimbusCloudSaveData::AccountTransitionBusy) << "the transition never ended";
    }
    void Save() {
        Cloud().SaveDatas();
        WaitUntilIdle();
    }

    // What the account's cloud holds now; a guest's is read through the game's own session
    // (nothing once that player is deleted or signed out).
    // A player the service no longer knows reads as kGone.
    std::map<std::string, std::string> CloudNow() const {
        std::map<std::string, std::string> out;
        const std::shared_ptr<HttpCloudClient>& reader = other ? other : game;
        if (!reader->IsAuthorized()) return {{kGone, ""}};
        try {
            for (const auto& [key, item] : Finish(reader->LoadAll()))
                out[key] = NimbusCloudSaveData::CloudItemToString(&item);
        } catch (const rt::cloud::AuthenticationError&) {
            return {{kGone, ""}};
        } catch (const rt::cloud::CloudSaveError& e) {
            // Only the refusal of the session means that the player is gone. Any other failure is
            // thrown on, so a broken read ends the test and is not mistaken for a deleted account.
            if (e.kind() != rt::cloud::ErrorKind::Unauthorized) throw;
            return {{kGone, ""}};
        }
        return out;
    }
    static constexpr const char* kGone = "(player gone)";
    CloudServer& Server() { return server_; }

    std::unique_ptr<StartupScene> world;
    std::shared_ptr<HttpCloudClient> game;
    std::shared_ptr<HttpCloudClient> other;
    std::string playerId;

private:
    rt::test::TempFolder folder_;
    CloudServer server_;
};

// What the cloud holds after the transition, in a word or three.
std::string CloudState(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& now) {
    if (now.count(LeavingDevice::kGone)) return "player deleted";
    if (now.empty()) return "empty";
    const auto marker = now.find(std::string(CloudWriteTransaction::Key));
    // A committed marker alone is not enough, as it also remains from an earlier save. The
    // revision must be new or different: going from 1 to 2 gives "saved revision 2", while a
    // failed logout that leaves 1 in place falls through to the comparison below.
    if (marker != now.end() && marker->second.find("\"Committed\":true") != std::string::npos &&
        now.count("SaveRevision") && (!before.count("SaveRevision") || before.at("SaveRevision") != now.at("SaveRevision")))
        return "saved revision " + now.at("SaveRevision");
    // The protection run may refresh the backups; the progress keys stay.
    bool same = true;
    // Walks the earlier keys and requires each to be there with the same value, apart from the
    // backups. With nothing there before, `same` would stay true without a single comparison,
    // which is why the empty case is handled separately.
    for (const auto& [key, value] : before) {
        if (key.starts_with("Backup_")) continue;
        const auto it = now.find(key);
        same = same && it != now.end() && it->second == value;
    }
    if (same && !before.empty()) return "untouched";
    if (before.empty()) {
        // Starting from an empty cloud, backups alone still count as untouched, and the first
        // progress key makes it "partly written". That is what a session ended in the middle of
        // the first save leaves.
        for (const auto& entry : now)
            if (!entry.first.starts_with("Backup_")) return "partly written";
        return "untouched";
    }
    // Fewer keys than before point to an interrupted deletion. In DeletionThatLeavesAKey only what
    // the second device wrote is left, which is less than the saved progress.
    return now.size() < before.size() ? "partly deleted" : "changed";
}

enum class Operation { Logout, Deletion };

// One transition and everything it must leave behind. `before` defaults to a function that does
// nothing, so the test can call it in every case; the other defaults describe a linked account
// with no first save and no deletion left pending.
struct TransitionCase {
    const char* name;
    Operation operation;
    Account account = Account::Linked;
    // A first save of the device before the transition (the cloud then holds its progress).
    bool savedFirst = false;
    // After play started (and the first save), before the transition.
    std::function<void(LeavingDevice&)> before = [](LeavingDevice&) {};
    // Expected:
    const char* error;    // the account text key of AccountTransitionError, "" for success
    const char* device;   // "kept" or "wiped"
    const char* cloud;    // see CloudState
    bool deletionPending = false;
};

// Stores the two preferences that mark a deletion as begun, without running one. The owner decides
// what happens next: the same player may finish the deletion, while another gets "account_changed"
// and the mark stays.
void PendingDeletionOf(const std::string& owner) {
    rt::SecurePrefs::setBool(NimbusCloudSaveData::DeletePendingKey, true);
    rt::SecurePrefs::setString(NimbusCloudSaveData::DeleteOwnerKey, owner);
}

// The number in a Fault picks the call that fails, counted from setFaults. The test's own CloudNow
// is load-all 1, so 2 is the first read of the transition. For a logout, 3 falls within the write
// and 5 is the read-back, by which time revision 1 is already in the cloud. For a deletion, 2 is
// the check after the delete.
const TransitionCase kTransitionCases[] = {
    // The guards: nothing changes.
    {.name = "GuestLogoutMustLinkFirst", .operation = Operation::Logout, .account = Account::Guest,
     .error = "link_first", .device = "kept", .cloud = "empty"},
    {.name = "LogoutWhileADeletionIsPending", .operation = Operation::Logout,
     .before = [](LeavingDevice& d) { PendingDeletionOf(d.playerId); }, .error = "delete_pending", .device = "kept",
     .cloud = "empty", .deletionPending = true},
    {.name = "LogoutDuringASave", .operation = Operation::Logout,
     .before = [](LeavingDevice& d) { d.Cloud().dataSavingOrLoading = true; }, .error = "busy", .device = "kept",
     .cloud = "empty"},
    {.name = "DeletionWhileTheWipeWaits", .operation = Operation::Deletion,
     .before = [](LeavingDevice&) { AccountLocalReset::Pending = true; }, .error = "reset_retry", .device = "kept",
     .cloud = "empty"},
    {.name = "LogoutSignedOut", .operation = Operation::Logout, .before = [](LeavingDevice& d) { d.game->SignOut(false); },
     .error = "sign_in", .device = "kept", .cloud = "empty"},
    {.name = "DeletionOffline", .operation = Operation::Deletion,
     .before = [](LeavingDevice& d) { CloudServices::Install(d.game, d.game, [] { return false; }); },
     .error = "offline", .device = "kept", .cloud = "empty"},
    // The logout.
    {.name = "LogoutIntoAnEmptyCloudWritesRevisionOne", .operation = Operation::Logout, .error = "", .device = "wiped",
     .cloud = "saved revision 1"},
    {.name = "LogoutAfterASaveWritesTheNextRevision", .operation = Operation::Logout, .savedFirst = true, .error = "",
     .device = "wiped", .cloud = "saved revision 2"},
    {.name = "LogoutOnADeviceThatNeverSawTheCloudsRevision", .operation = Operation::Logout, .savedFirst = true,
     .before = [](LeavingDevice&) { rt::SecurePrefs::setInt(NimbusCloudSaveData::RevisionKey, 0); },
     .error = "sync_first", .device = "kept", .cloud = "untouched"},
    {.name = "LogoutOnADeviceOfNoCloudOwner", .operation = Operation::Logout, .savedFirst = true,
     .before = [](LeavingDevice&) { rt::SecurePrefs::deleteKey(NimbusCloudSaveData::OwnerKey); },
     .error = "sync_first", .device = "kept", .cloud = "untouched"},
    {.name = "LogoutBehindTheCloudsPlayTime", .operation = Operation::Logout, .savedFirst = true,
     .before = [](LeavingDevice& d) { Finish(d.other->SavePlain({{"PlayTime", rt::Json(999999)}})); },
     .error = "conflict", .device = "kept", .cloud = "untouched"},
    {.name = "LogoutWhoseCloudReadFails", .operation = Operation::Logout,
     .before = [](LeavingDevice& d) { d.Server().setFaults({Fault("data/load-all", FaultAction::Fail, 2)}); },
     .error = "save_failed", .device = "kept", .cloud = "untouched"},
    {.name = "LogoutWhoseWriteFails", .operation = Operation::Logout,
     .before = [](LeavingDevice& d) { d.Server().setFaults({Fault("data/save-locked", FaultAction::Fail, 1)}); },
     .error = "save_failed", .device = "kept", .cloud = "empty"},
    {.name = "LogoutWhoseReadBackFails", .operation = Operation::Logout,
     .before = [](LeavingDevice& d) { d.Server().setFaults({Fault("data/load-all", FaultAction::Fail, 5)}); },
     .error = "save_failed", .device = "kept", .cloud = "saved revision 1"},
    {.name = "LogoutWhoseSessionEndsMidWrite", .operation = Operation::Logout,
     .before = [](LeavingDevice& d) { d.Server().setFaults({Fault("data/load-all", FaultAction::SignOut, 3)}); },
     .error = "save_failed", .device = "kept", .cloud = "partly written"},
    // The deletion.
    {.name = "GuestDeletionGoesAhead", .operation = Operation::Deletion, .account = Account::Guest, .error = "",
     .device = "wiped", .cloud = "player deleted"},
    {.name = "DeletionOfASavedAccount", .operation = Operation::Deletion, .savedFirst = true, .error = "",
     .device = "wiped", .cloud = "player deleted"},
    {.name = "DeletionRetriedBySameAccount", .operation = Operation::Deletion,
     .before = [](LeavingDevice& d) { PendingDeletionOf(d.playerId); }, .error = "", .device = "wiped",
     .cloud = "player deleted"},
    {.name = "DeletionRetriedByAnotherAccount", .operation = Operation::Deletion, .savedFirst = true,
     .before = [](LeavingDevice&) { PendingDeletionOf("the player who started it"); }, .error = "account_changed",
     .device = "kept", .cloud = "untouched", .deletionPending = true},
    {.name = "DeletionThatLeavesAKey", .operation = Operation::Deletion, .savedFirst = true,
     .before =
         [](LeavingDevice& d) {
             // The second device writes QuestDatas at the deletion's check read, after the cloud
             // was emptied. The check then finds a key, so the account is not deleted, the device
             // keeps its data and the deletion stays pending.
             rt::cloud::FaultRule rule = Fault("data/load-all", FaultAction::SecondDeviceWrite, 2);
             rule.keys = {"QuestDatas"};
             d.Server().setFaults({rule});
         },
     .error = "delete_failed", .device = "kept", .cloud = "partly deleted", .deletionPending = true},
    {.name = "DeletionWhoseDeleteFails", .operation = Operation::Deletion, .savedFirst = true,
     .before = [](LeavingDevice& d) { d.Server().setFaults({Fault("data/delete-all", FaultAction::Fail, 1)}); },
     .error = "delete_failed", .device = "kept", .cloud = "untouched", .deletionPending = true},
    {.name = "DeletionWhoseCheckReadFails", .operation = Operation::Deletion, .savedFirst = true,
     .before = [](LeavingDevice& d) { d.Server().setFaults({Fault("data/load-all", FaultAction::Fail, 2)}); },
     .error = "delete_failed", .device = "kept", .cloud = "empty", .deletionPending = true},
    {.name = "DeletionWhoseAccountDeleteFails", .operation = Operation::Deletion, .savedFirst = true,
     .before = [](LeavingDevice& d) { d.Server().setFaults({Fault("player/delete", FaultAction::Fail, 1)}); },
     .error = "delete_failed", .device = "kept", .cloud = "empty", .deletionPending = true},
};

// GoogleTest finds this by its name and argument types and prints the case name in its messages,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const TransitionCase& c, std::ostream* os) { *os << c.name; }

class AccountTransition : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(AccountTransition, EndsAsTheCaseSaysAndWipesOnlyAfterTheCloudIsDone) {
    const TransitionCase& c = GetParam();
    LeavingDevice device;
    device.StartPlaying(c.account);
    if (HasFatalFailure()) return;
    if (c.savedFirst) {
        device.Save();
        ASSERT_EQ(device.CloudNow().count("SaveRevision"), 1u) << "the first save reached the cloud";
    }
    // Runs after the first save and before the cloud is read for comparison, so a change the case
    // makes in the cloud, such as the play time of 999999, belongs to the earlier state and
    // "untouched" means untouched since then.
    c.before(device);
    // (The service counts this read: the transition's own reads come after it.)
    const auto cloudBefore = device.CloudNow();

    const bool deletion = c.operation == Operation::Deletion;
    device.Cloud().RunAccountTransitionAsync(deletion);
    device.WaitUntilIdle();
    if (HasFatalFailure()) return;
    // Clears any rule that has not been used up, so that neither the CloudNow below nor the
    // start-up of the reloaded scene runs into a fault meant for the transition.
    device.Server().setFaults({});

    // Taken only now, since a successful transition has reloaded the scene by this point and the
    // component has to be the current one.
    NimbusCloudSaveData& cloud = device.Cloud();
    if (*c.error) {
        ASSERT_TRUE(cloud.AccountTransitionError().has_value());
        EXPECT_EQ(*cloud.AccountTransitionError(), AccountActionText::Get(c.error));
        EXPECT_FLOAT_EQ(rt::Time::timeScale(), 1.0f) << "play goes on after a failure";
        EXPECT_EQ(device.world->PanelState(), "playing");
    } else {
        // The error is dereferenced only in the failure message, which is evaluated when the
        // expectation does not hold, that is, exactly when there is an error to print.
        EXPECT_FALSE(cloud.AccountTransitionError().has_value()) << *cloud.AccountTransitionError();
        // The reloaded scene tells the completed transition (and so has read its completion).
        ASSERT_NE(AccountActionsUI::Instance(), nullptr);
        EXPECT_EQ(AccountActionsUI::Instance()->MessageText(),
                  AccountActionText::Get(deletion ? "delete_done" : "logout_done"));
        EXPECT_EQ(AccountLocalReset::ConsumeCompletion(), std::nullopt);
    }
    EXPECT_EQ(LeavingDevice::Device(), c.device);
    EXPECT_EQ(CloudState(cloudBefore, device.CloudNow()), c.cloud);
    // Neither form of the journal may remain. A committed one would make the next start wipe the
    // device, which must not happen after an exit that stopped with the data kept.
    EXPECT_FALSE(rt::Files::exists(AccountLocalReset::Journal()));
    EXPECT_FALSE(rt::Files::exists(AccountLocalReset::PreparedJournal())) << "a stopped exit withdraws its journal";
    EXPECT_EQ(NimbusCloudSaveData::AccountDeletionPending(), c.deletionPending);
    // In LogoutDuringASave the case itself raised this flag to stand for a running save. The
    // refused logout must not lower a flag it does not own, while every other case has to end with
    // it down.
    EXPECT_EQ(cloud.dataSavingOrLoading, std::string(c.name) == "LogoutDuringASave") << "only the save's own flag stays";
    EXPECT_EQ(cloud.cloudOperationOwner, "");
    // A deletion that stopped with its mark in place must also say so in the cloud panel's status.
    // The text is searched for, not compared, so the status may hold more. The logout refused
    // because of the mark is left out, as its error is that text already.
    if (c.deletionPending && *c.error && std::string(c.error) != "delete_pending") {
        EXPECT_NE(cloud.CloudSaveStatus.find(AccountActionText::Get("delete_pending")), std::string::npos)
            << cloud.CloudSaveStatus;
    }

    if (*c.error) return;
    // The reloaded scene starts a new game on the signed-out device.
    ASSERT_TRUE(device.world->Settle());
    // With the player signed out and the owner key gone, the next start has no session to
    // continue, so it must end at the sign-in panel and not at "touch".
    EXPECT_EQ(device.world->PanelState(), "sign-in");
    EXPECT_EQ(rt::SecurePrefs::getString(NimbusCloudSaveData::OwnerKey), "");
}

INSTANTIATE_TEST_SUITE_P(Table, AccountTransition, ::testing::ValuesIn(kTransitionCases), test_support::CaseName{});

// --- The cloud panel's deletion of the cloud data ---------------------------------------------

TEST(AccountCloudDataDeletion, EmptiesTheCloudKeepsTheDeviceAndTheNextSaveWritesRevisionOne) {
    LeavingDevice device;
    device.StartPlaying(Account::Linked);
    if (HasFatalFailure()) return;
    device.Save();
    // This save must not reach the cloud. The first writes revision 1, this one is held back and
    // the third writes 2, so the expected "2" would become "3" if the cooldown let it through.
    device.Save();  // the cooldown holds the second one back
    // Ends the cooldown by hand, flag and timer together, so the next save can go out at once.
    // Were the timer left running, it could still act later in the middle of the test.
    device.Cloud().saveTermOn = false;
    device.Cloud().stopRoutine("ResaveTimer");
    device.Save();
    ASSERT_EQ(device.CloudNow().at("SaveRevision"), "2");

    device.Cloud().DeleteDataEverything();
    device.WaitUntilIdle();
    EXPECT_TRUE(device.CloudNow().empty());
    EXPECT_EQ(device.Panel().lastDeleteEnd, std::optional<bool>(true));
    EXPECT_EQ(LeavingDevice::Device(), "kept");
    // The defaults are chosen to differ from the expected values. A missing revision key would
    // read as -1 and a missing signature key as true, so both must really have been stored as 0
    // and false.
    EXPECT_EQ(rt::SecurePrefs::getInt(NimbusCloudSaveData::RevisionKey, -1), 0);
    EXPECT_FALSE(rt::SecurePrefs::getBool(NimbusCloudSaveData::SignatureSeenKey, true));

    device.Cloud().saveTermOn = false;
    device.Cloud().stopRoutine("ResaveTimer");
    device.Save();
    // The deletion reset both sides, the cloud to empty and the device's revision to 0, so the
    // count starts again at 1. A device still remembering 2 would not match the emptied cloud.
    EXPECT_EQ(device.CloudNow().at("SaveRevision"), "1");
}

TEST(AccountCloudDataDeletion, DoesNothingWhileASaveRunsAndTellsAFailedCheck) {
    LeavingDevice device;
    device.StartPlaying(Account::Linked);
    if (HasFatalFailure()) return;
    device.Save();

    // The flag is up only during the call, so the refusal has to happen right there and not in a
    // later frame. The panel is told nothing: lastDeleteEnd stays without a value, which differs
    // from the false of a failed deletion.
    device.Cloud().dataSavingOrLoading = true;
    device.Cloud().DeleteDataEverything();
    device.Cloud().dataSavingOrLoading = false;
    device.WaitUntilIdle();
    EXPECT_FALSE(device.Panel().lastDeleteEnd.has_value());
    EXPECT_FALSE(device.CloudNow().empty());

    // No CloudNow comes between this rule and the deletion, so the check read is load-all 1 here,
    // where the transition cases need 2. The key written at that moment makes the check fail.
    rt::cloud::FaultRule rule = Fault("data/load-all", FaultAction::SecondDeviceWrite, 1);
    rule.keys = {"QuestDatas"};
    device.Server().setFaults({rule});
    device.Cloud().DeleteDataEverything();
    device.WaitUntilIdle();
    EXPECT_EQ(device.Panel().lastDeleteEnd, std::optional<bool>(false));
    // The revision was 1 after the single save and must stay so. Setting it to 0 is allowed only
    // once the cloud has been seen to be empty.
    EXPECT_EQ(rt::SecurePrefs::getInt(NimbusCloudSaveData::RevisionKey, -1), 1) << "the revision stays unverified";
}

// --- The final check's comparison --------------------------------------------------------------

struct SnapshotCase {
    const char* name;
    CloudTextMap after;
    bool unchanged;
};

// The play time stands in two places, as a record of its own and inside the JSON of
// PlayerInfoDatas. Both advance while the final check runs, so both have to be allowed to grow.
const CloudTextMap kBefore = {{"PlayTime", "100"},
                              {"PlayerInfoDatas", R"({"PlayerLevel":3,"PlayTime":100})"},
                              {"QuestDatas", "{}"}};

// Going from 100 to 103 in both places passes. A drop to 99 in the record or to 90 inside the JSON
// does not, and neither does level 4 next to a grown play time, so the allowance covers that one
// number and not the record around it. A missing record counts as a change even when the others
// are equal.
const SnapshotCase kSnapshotCases[] = {
    {"TheSameCapture", kBefore, true},
    {"PlayTimeGrew",
     {{"PlayTime", "103"}, {"PlayerInfoDatas", R"({"PlayerLevel":3,"PlayTime":103})"}, {"QuestDatas", "{}"}}, true},
    {"PlayTimeShrank",
     {{"PlayTime", "99"}, {"PlayerInfoDatas", R"({"PlayerLevel":3,"PlayTime":100})"}, {"QuestDatas", "{}"}}, false},
    {"RecordsPlayTimeShrank",
     {{"PlayTime", "100"}, {"PlayerInfoDatas", R"({"PlayerLevel":3,"PlayTime":90})"}, {"QuestDatas", "{}"}}, false},
    {"LevelChangedWithThePlayTime",
     {{"PlayTime", "103"}, {"PlayerInfoDatas", R"({"PlayerLevel":4,"PlayTime":103})"}, {"QuestDatas", "{}"}}, false},
    {"AnotherRecordChanged",
     {{"PlayTime", "103"}, {"PlayerInfoDatas", R"({"PlayerLevel":3,"PlayTime":103})"}, {"QuestDatas", "{\"a\":1}"}},
     false},
    {"ARecordIsGone", {{"PlayTime", "100"}, {"PlayerInfoDatas", R"({"PlayerLevel":3,"PlayTime":100})"}}, false},
};

void PrintTo(const SnapshotCase& c, std::ostream* os) { *os << c.name; }

class AccountFinalCheck : public ::testing::TestWithParam<SnapshotCase> {};

TEST_P(AccountFinalCheck, OnlyAGrownPlayTimeCountsAsUnchanged) {
    const SnapshotCase& c = GetParam();
    EXPECT_EQ(AccountExitSafety::MatchesAllowingPlayTimeGrowth(kBefore, c.after), c.unchanged);
}

INSTANTIATE_TEST_SUITE_P(Table, AccountFinalCheck, ::testing::ValuesIn(kSnapshotCases), test_support::CaseName{});

// --- A kill between the phases ---------------------------------------------------------------------

constexpr int kAccountTransitionKilled = 42;

// The kill point is a file operation of one kind on one file name. Only the last part of the path
// is compared, so the temporary folder's location does not matter.
struct ExitKill {
    const char* name;
    Operation operation;
    rt::FileStep step;
    const char* file;      // the file name the step reports
    const char* expected;  // the device after the next start
};

// The turning point is the move that gives the journal its final name. Killed before it, with the
// journal only prepared, the device keeps its data, even when the cloud save has already been
// verified. Killed at any later point, during the wipe or after the store is gone, the next start
// must finish the reset.
const ExitKill kExitKills[] = {
    {"LogoutKilledOnceTheJournalIsPrepared", Operation::Logout, rt::FileStep::WrittenInPlace,
     "account-reset.pending.prepared", "kept"},
    {"LogoutKilledOnceTheCloudSaveIsVerified", Operation::Logout, rt::FileStep::Removed, "CloudSavePending", "kept"},
    {"LogoutKilledOnceTheJournalIsCommitted", Operation::Logout, rt::FileStep::Moved, "account-reset.pending", "wiped"},
    {"LogoutKilledDuringTheWipe", Operation::Logout, rt::FileStep::Removed, "InventoryData.bak0", "wiped"},
    {"LogoutKilledOnceTheStoreIsDeleted", Operation::Logout, rt::FileStep::Removed, "secure_prefs.json", "wiped"},
    {"DeletionKilledOnceTheJournalIsPrepared", Operation::Deletion, rt::FileStep::WrittenInPlace,
     "account-reset.pending.prepared", "kept"},
    {"DeletionKilledOnceTheJournalIsCommitted", Operation::Deletion, rt::FileStep::Moved, "account-reset.pending",
     "wiped"},
};

void PrintTo(const ExitKill& c, std::ostream* os) { *os << c.name; }

// In a child process: the device plays on `folder` against the service on `port`, then leaves
// the account and dies right after the kill point. Its exit code: kAccountTransitionKilled when it died there, 0
// when the transition ended without reaching it, 1 when it never got that far.
[[noreturn]] void LeaveInChild(const std::filesystem::path& folder, int port, const ExitKill& kill) {
    // If the child hangs, the alarm signal ends it after 60 seconds. The parent then sees an end
    // by signal and not by exit, and its WIFEXITED check fails instead of waiting for ever.
    alarm(60);
    try {
        StartupScene world(folder);
        // The server's threads stay in the parent, as a fork carries over only the calling thread.
        // The child therefore reaches the service by its port, through clients of its own.
        const auto client = [port] {
            HttpCloudClient::Config config;
            config.address = HttpCloudClient::fixedAddress("http://127.0.0.1:" + std::to_string(port));
            config.timeout = std::chrono::milliseconds(3000);
            return std::make_shared<HttpCloudClient>(std::move(config));
        };
        const auto other = client();
        Finish(other->SignInWithProvider(rt::cloud::Provider::Nimbus, kIdentity));
        const auto game = client();
        Finish(game->Probe());
        InstallAsGame(game);
        // Leaves by _exit here and everywhere below, so that no destructor or exit handler copied
        // from the parent runs in the child. An ordinary return would go on into the parent's
        // test, whose folder the parent still needs.
        if (!world.Settle() || world.PanelState() != "touch") ::_exit(1);
        world.Tap();
        rt::SecurePrefs::setInt(kMarkerKey, 7);
        rt::SecurePrefs::save();
        rt::Files::writeInPlace(LeavingDevice::BagCopy(), std::string("a copy of the bag"));
        // Installed only after the device's data has been written, so that preparing the device
        // cannot set it off. The process ends inside the hook, and nothing of the transition that
        // would follow gets onto the disk.
        rt::Files::setFaultHook([&kill](rt::FileStep step, const std::filesystem::path& p) {
            if (step == kill.step && p.filename() == kill.file) ::_exit(kAccountTransitionKilled);
        });
        world.Cloud().RunAccountTransitionAsync(kill.operation == Operation::Deletion);
        // Reached only to the end when the kill point is never met. The limit of 20 seconds lies
        // well below the alarm, so a slow transition still ends with exit code 0.
        RunFramesUntil(world, [] { return !NimbusCloudSaveData::AccountTransitionBusy; }, std::chrono::seconds(20));
    } catch (...) {
        ::_exit(1);
    }
    ::_exit(0);
}

class AccountTransitionKill : public ::testing::TestWithParam<ExitKill> {};

TEST_P(AccountTransitionKill, TheNextStartFindsTheDeviceUntouchedOrWhollyReset) {
#if defined(__SANITIZE_ADDRESS__)
    // A child forked from this process, whose cloud service answers on threads of its own, can
    // find the sanitizer's allocator locked by a thread that did not follow it into the child,
    // and hang there; the normal and Release builds run these cases.
    GTEST_SKIP() << "a forked child of a threaded process under AddressSanitizer";
#endif
    const ExitKill& kill = GetParam();
    rt::test::TempFolder folder;
    CloudServer server(folder.path() / "cloud", true);
    ASSERT_TRUE(server.start());
    const pid_t pid = ::fork();
    // LeaveInChild never returns, so everything after this line runs in the parent alone. Folder
    // and server were made before the fork and remain the parent's to clean up.
    if (pid == 0) LeaveInChild(folder.path(), server.port(), kill);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // Must hold before the device is examined. A transition that ended normally, or a child that
    // never got into play, would leave a folder that says nothing about the kill.
    ASSERT_EQ(WEXITSTATUS(status), kAccountTransitionKilled) << "the kill point is reached";

    // The next start: the stores read from the disk again, then the start-up hook.
    rt::DataFolder::setPath(folder.path());
    // The order is that of a start: unfinished writes are settled first, then the preferences are
    // read from the disk, and only then may the reset be resumed. Reading the preferences earlier
    // could show a state that the recovery is about to replace.
    rt::SaveWriter::recover(folder.path());
    rt::SecurePrefs::Scoped prefs(folder.path());
    // Finishes the wipe when the journal was committed and leaves the data alone when it was only
    // prepared. In both cases no reset may be pending afterwards and the committed journal must be
    // gone, or the following start would wipe again.
    AccountLocalReset::ResumeCommittedReset();

    EXPECT_EQ(LeavingDevice::Device(), kill.expected);
    EXPECT_FALSE(AccountLocalReset::Pending);
    EXPECT_FALSE(rt::Files::exists(AccountLocalReset::Journal()));
}

INSTANTIATE_TEST_SUITE_P(Phases, AccountTransitionKill, ::testing::ValuesIn(kExitKills), test_support::CaseName{});

}  // namespace
}  // namespace game
