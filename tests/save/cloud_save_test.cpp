// The cloud save against the in-process cloud service: the readiness guard and the outcomes of
// SaveDatas (nothing, a status refresh, a refusal of the protection run, an error), what the
// cloud holds afterwards, the backups before an overwrite, the cooldown on the runner's real-time
// clock and the status line. (The texts are checked with the start-up's.)
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cloud_startup_support.h"
#include "common/invalid_operation_error.h"
#include "platform/core/log.h"
#include "platform/data/json.h"
#include "save/account_actions_ui.h"
#include "save/account_local_reset.h"
#include "save/cloud_load_recovery.h"
#include "save/cloud_save_backup_utility.h"
#include "save/save_data_integrity_guard.h"
#include "settings/environment_set.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using cloud_startup_test::ClientOf;
using cloud_startup_test::Fault;
using cloud_startup_test::Finish;
using cloud_startup_test::InstallAsGame;
using cloud_startup_test::PlayerRecordOfLevel;
using cloud_startup_test::RunFramesUntil;
using cloud_startup_test::StartupScene;
using rt::cloud::CloudServer;
using rt::cloud::CloudServices;
using rt::cloud::ErrorKind;
using rt::cloud::FaultAction;
using rt::cloud::FaultRule;
using rt::cloud::HttpCloudClient;

constexpr const char* kIdentity = "identity of the saving player";

// The status line as the player sees it: the general "blocked" text, a line break and the text of
// the reason. An empty key stands for a cleared line and gives an empty text, not a heading
// without a reason.
std::string BlockedLine(std::string_view key) {
    return key.empty() ? std::string() : RuntimeUiText::Get("cloud_blocked") + "\n" + RuntimeUiText::Get(key);
}

enum class Account { Guest, Linked };

// One device in play on an account of the in-process service; `other` is a second device of the
// same account that writes to the cloud behind the game's back.
class SavingDevice {
public:
    // The server keeps its data below the temporary folder, so folder_ is declared before server_
    // and is destroyed after it.
    SavingDevice() : server_(folder_.path() / "cloud", true) {}
    ~SavingDevice() {
        // The world is declared above the folder and the server and would by default be destroyed
        // after them. It is ended here first, while both still exist, and then the installed
        // services let go of the clients.
        world.reset();
        CloudServices::Install(nullptr, nullptr);
    }

    // Starts the game (the cloud holds `cloud` beforehand) and enters play.
    void StartPlaying(Account account, const std::map<std::string, rt::Json>& cloud = {}) {
        // A failed ASSERT leaves this method only, not the test. That is why callers look at
        // HasFatalFailure() right after StartPlaying.
        ASSERT_TRUE(server_.start());
        world = std::make_unique<StartupScene>(folder_.path());
        other = ClientOf(server_);
        if (account == Account::Guest)
            Finish(other->SignInAnonymously());
        else
            Finish(other->SignInWithProvider(rt::cloud::Provider::Nimbus, kIdentity));
        playerId = other->PlayerId();
        // Written by the other device before the game is installed and settles, so the start-up
        // already finds these values.
        if (!cloud.empty()) Finish(other->SavePlain(cloud));
        game = ClientOf(server_);
        Finish(game->Probe());
        ASSERT_TRUE(game->answered());
        // Has to come before Settle, whose start-up runs against the installed client.
        InstallAsGame(game);
        ASSERT_TRUE(world->Settle()) << "the start-up never settled";
        // After a good start-up the panel waits for a tap, and the tap below enters play. Any
        // other state means the start-up stopped at a question or an error.
        ASSERT_EQ(world->PanelState(), "touch");
        world->Tap();
        ASSERT_EQ(world->PanelState(), "playing");
    }

    // Refers into the running world, so it must not be kept beyond it.
    NimbusCloudSaveData& Cloud() const { return world->Cloud(); }
    CloudUI& Panel() const { return *world->Host()->getComponent<CloudUI>(); }

    // SaveDatas, then frames until its task has ended (or at once when none started).
    void Save() {
        Cloud().SaveDatas();
        WaitForSave();
    }
    void WaitForSave() {
        // A task that is not valid means that SaveDatas turned the request down before starting
        // anything, and it counts as ended. The check after the frames tells an ended save from a
        // wait that gave up.
        rt::Task<>& task = Cloud().SaveTask();
        RunFramesUntil(*world, [&] { return !task.valid() || task.done(); });
        ASSERT_TRUE(!task.valid() || task.done()) << "the save never ended";
    }

    // What the other device reads now.
    std::map<std::string, std::string> CloudNow() const {
        // This is a full load through the same server, so it counts towards the faults set for
        // "data/load-all". A test that calls it before the save has to aim its fault at the second
        // load. All values come back as text, numbers too.
        std::map<std::string, std::string> out;
        for (const auto& [key, item] : Finish(other->LoadAll()))
            out[key] = NimbusCloudSaveData::CloudItemToString(&item);
        return out;
    }
    // Copies all messages shown so far, those of the start-up included. Tests note the size first
    // and look at what came after it.
    std::vector<std::string> ToastTexts() const {
        std::vector<std::string> out;
        for (const auto& m : world->Toasts().shownMessages) out.push_back(m.text);
        return out;
    }

    CloudServer& Server() { return server_; }

    std::unique_ptr<StartupScene> world;
    // The client the game itself uses. Signing it out leaves `other` signed in, so the cloud can
    // still be read afterwards.
    std::shared_ptr<HttpCloudClient> game;
    std::shared_ptr<HttpCloudClient> other;
    // The account's id, used where a test names the owner of an operation or of an interrupted
    // load.
    std::string playerId;

private:
    rt::test::TempFolder folder_;
    CloudServer server_;
};

// --- The readiness guard and the outcomes ------------------------------------------------------

enum class Outcome { Nothing, StatusOnly, Refused, Failed };

// Members with defaults let a case name what differs from a plain linked save. Designated
// initialisers must follow the order of declaration, so a new member has to be placed with that in
// mind.
struct SaveCase {
    const char* name;
    Account account = Account::Linked;
    std::map<std::string, rt::Json> cloud = {};  // what the cloud holds at the start
    // Set after play has started, before the save.
    std::function<void(SavingDevice&)> before = [](SavingDevice&) {};
    // Expected:
    Outcome outcome;
    // Expanded by BlockedLine, so "" expects a cleared line.
    const char* status = "";      // the status line's reason key after the save
    // A leading "*" asks only that the reason mention "Inventory"; any other text must match a
    // refusal's reason exactly.
    const char* guardReason = ""; // the integrity guard's last blocked reason, "" for none
    const char* log = "";         // a warning the save logged, "" for none looked for
};

// The cloud holds an earlier save of the same progress.
std::map<std::string, rt::Json> EarlierSave() {
    // Level 1 and play time 0 keep this copy from being ahead of the device. There is no
    // SaveRevision in it, so it counts as revision 0 and the next save would be 1.
    return {{"VersionNum", 2}, {"PlayTime", 0}, {"PlayerInfoDatas", PlayerRecordOfLevel(1)}};
}

// The cases run from the outside in. First come the conditions under which no save starts, then
// refusals, which leave a rejected backup and a guard reason, then failures, whose log line names
// the phase reached. The phase shows how far the save got: signing out stops it at capture_local,
// a foreign owner at validate_cloud, and a failing locked write at write_cloud. The top revision
// is the largest 32-bit int, so adding one to it has to end as an overflow and not wrap round.
const SaveCase kSaveCases[] = {
    {.name = "GuestOnlyRefreshesTheStatusLine", .account = Account::Guest, .outcome = Outcome::StatusOnly},
    {.name = "StartUpNotReadyDoesNothing",
     .before = [](SavingDevice& d) { d.Cloud().cloudStartupDataReady = false; }, .outcome = Outcome::Nothing},
    {.name = "StartUpNeedingAttentionDoesNothing",
     .before = [](SavingDevice& d) { d.Cloud().CloudStartupNeedsAttention = true; }, .outcome = Outcome::Nothing},
    {.name = "AccountTransitionDoesNothing",
     .before = [](SavingDevice&) { NimbusCloudSaveData::AccountTransitionBusy = true; }, .outcome = Outcome::Nothing},
    {.name = "PendingAccountDeletionDoesNothing",
     .before = [](SavingDevice&) { rt::SecurePrefs::setBool("AccountDeletionPending", true); },
     .outcome = Outcome::Nothing},
    {.name = "InterruptedCloudLoadDoesNothing",
     .before = [](SavingDevice& d) { CloudLoadRecovery::RequireLoad(d.playerId); }, .outcome = Outcome::Nothing},
    {.name = "RunningCooldownDoesNothing", .before = [](SavingDevice& d) { d.Cloud().saveTermOn = true; },
     .outcome = Outcome::Nothing},
    {.name = "RunningSaveOrLoadDoesNothing", .before = [](SavingDevice& d) { d.Cloud().dataSavingOrLoading = true; },
     .outcome = Outcome::Nothing},
    {.name = "DamagedLocalDataRefuses",
     .before =
         [](SavingDevice&) {
             // Reports the damage straight to the guard, so no broken file is needed and the rest
             // of the local data stays as the start-up left it.
             SaveDataIntegrityGuard::ReportFailure("Inventory", "InventoryData", SaveDataLoadIssue::JsonParseFailed,
                                                   "bad json", -1, 10);
         },
     .outcome = Outcome::Refused, .status = "cloud_invalid_save", .guardReason = "*Inventory*"},
    {.name = "UnreadableCloudCopyRefuses",
     // The test's own read of the cloud before the save is the first full load; the save's is the second.
     .before = [](SavingDevice& d) { d.Server().setFaults({Fault("data/load-all", FaultAction::Fail, 2)}); },
     .outcome = Outcome::Refused,
     .status = "cloud_invalid_save", .guardReason = "Cloud snapshot load failed before overwrite"},
    {.name = "FailedBackupOfTheCloudCopyRefuses", .cloud = EarlierSave(),
     .before = [](SavingDevice& d) { d.Server().setFaults({Fault("data/save-plain", FaultAction::Fail, 1)}); },
     .outcome = Outcome::Refused, .status = "cloud_invalid_save", .guardReason = "Cloud backup failed before overwrite"},
    {.name = "NewerCloudProgressFailsAndWritesNothing", .cloud = EarlierSave(),
     .before = [](SavingDevice& d) { Finish(d.other->SavePlain({{"PlayerInfoDatas", PlayerRecordOfLevel(9)}})); },
     .outcome = Outcome::Failed, .status = "cloud_save_conflict",
     .log = "[CloudSave] Failed: phase=validate_progress, type=InvalidOperationError, code=0"},
    {.name = "NewerCloudVersionFails", .cloud = EarlierSave(),
     .before = [](SavingDevice& d) { Finish(d.other->SavePlain({{"VersionNum", 3}})); }, .outcome = Outcome::Failed,
     .status = "cloud_save_conflict",
     .log = "[CloudSave] Failed: phase=validate_cloud, type=InvalidOperationError, code=0"},
    {.name = "DeviceOwnedByAnotherAccountFails",
     .before = [](SavingDevice&) { rt::SecurePrefs::setString(NimbusCloudSaveData::OwnerKey, "someone else"); },
     .outcome = Outcome::Failed, .status = "cloud_save_conflict",
     .log = "[CloudSave] Failed: phase=validate_cloud, type=InvalidOperationError, code=0"},
    {.name = "SignedOutBeforeTheSaveFails", .before = [](SavingDevice& d) { d.game->SignOut(false); },
     .outcome = Outcome::Failed, .status = "cloud_save_conflict",
     .log = "[CloudSave] Failed: phase=capture_local, type=InvalidOperationError, code=0"},
    {.name = "WriteRefusedByTheServiceFailsWithItsCode",
     .before = [](SavingDevice& d) { d.Server().setFaults({Fault("data/save-locked", FaultAction::Fail, 1)}); },
     .outcome = Outcome::Failed, .status = "cloud_save_conflict",
     .log = "[CloudSave] Failed: phase=write_cloud, type=CloudSaveError, code=10500"},
    {.name = "TopRevisionFailsWithAnOverflow", .cloud = EarlierSave(),
     .before = [](SavingDevice& d) { Finish(d.other->SavePlain({{"SaveRevision", 2147483647}})); },
     .outcome = Outcome::Failed, .status = "cloud_save_conflict",
     .log = "[CloudSave] Failed: phase=validate_cloud, type=overflow_error, code=0"},
};

class CloudSaveOutcomes : public ::testing::TestWithParam<SaveCase> {};

// Runs one save per case and then checks all that a player or a second device could notice: popup,
// status line, toast, log, flags and the cloud's contents.
TEST_P(CloudSaveOutcomes, EndAsTheCaseSaysAndLeaveTheCloudsProgressAlone) {
    const SaveCase& c = GetParam();
    SavingDevice device;
    device.StartPlaying(c.account, c.cloud);
    if (HasFatalFailure()) return;
    // Applied once play has started. Set earlier, many of these conditions would already stop the
    // start-up and the save would never be reached.
    c.before(device);
    // Taken after the case's change, so what the other device has just written belongs to the
    // state that must survive. This is also the first full load, which the unreadable-copy case
    // leaves intact.
    const auto cloudBefore = device.CloudNow();
    const std::size_t toastsBefore = device.ToastTexts().size();
    // Cleared so that whatever is found below comes from this save and not from the start-up.
    device.Panel().lastPopupText.clear();
    device.Cloud().CloudSaveStatus.clear();

    rt::LogCapture log;
    device.Save();

    NimbusCloudSaveData& cloud = device.Cloud();
    const std::string popup = device.Panel().lastPopupText;
    const std::string failSave = LocalizationManager::GetLocalizedString("CloudTable", "FailSave");
    switch (c.outcome) {
        case Outcome::Nothing:
        case Outcome::StatusOnly:
            EXPECT_EQ(popup, "") << "no save started";
            break;
        case Outcome::Refused:
            // A refusal shows the same popup text as a failure with "-guard" added; the suffix is
            // what tells the two apart here.
            EXPECT_EQ(popup, failSave + "-guard");
            break;
        case Outcome::Failed:
            EXPECT_EQ(popup, failSave);
            break;
    }
    EXPECT_EQ(cloud.CloudSaveStatus, BlockedLine(c.status));
    const auto toasts = device.ToastTexts();
    // Compares the sizes first, so an older toast is not taken for a new one and back() is not
    // called on an empty list.
    const bool failedToast =
        toasts.size() > toastsBefore && toasts.back() == AccountActionText::Get("cloud_save_failed");
    EXPECT_EQ(failedToast, c.outcome == Outcome::Failed);
    const std::string reason = SaveDataIntegrityGuard::LastBlockedSaveReason();
    // The guard's full sentence is not fixed for this case, only that it names the damaged part.
    if (std::string_view(c.guardReason).starts_with("*")) {
        EXPECT_NE(reason.find("Inventory"), std::string::npos) << reason;
    } else if (c.outcome == Outcome::Refused) {
        EXPECT_EQ(reason, c.guardReason);
    }
    if (*c.log) {
        EXPECT_TRUE(log.contains(rt::LogLevel::Warning, c.log)) << log.all();
    }

    // Whatever the outcome, the save is over and holds nothing.
    EXPECT_EQ(cloud.dataSavingOrLoading, c.name == std::string("RunningSaveOrLoadDoesNothing"));
    EXPECT_EQ(cloud.cloudOperationOwner, "");
    // The outgoing payload is dropped after all outcomes, so a later save cannot pick up stale
    // records.
    EXPECT_TRUE(cloud.multiElement().is_null());
    EXPECT_EQ(cloud.saveTermOn, c.name == std::string("RunningCooldownDoesNothing")) << "only a success starts it";

    // None of these wrote the progress: every key the cloud held is as it was, and nothing but
    // backup keys is new; a refusal kept the outgoing save as the rejected backup.
    const auto cloudAfter = device.CloudNow();
    const auto rejected = cloudAfter.find("Backup_Rejected_0");
    // Checked in both directions: a refusal must leave the rejected copy, and the other outcomes
    // must not. When the backup of the cloud copy fails, the fault hits one call, so this copy can
    // still be stored.
    EXPECT_EQ(rejected != cloudAfter.end(), c.outcome == Outcome::Refused);
    if (rejected != cloudAfter.end()) {
        const rt::Json envelope = rt::Json::parse(rejected->second);
        EXPECT_EQ(envelope["source"], "LocalAttemptBlocked");
        // The envelope carries the same text as the guard, so the stored copy explains by itself
        // why it was refused.
        EXPECT_EQ(envelope["blockReason"], reason);
        CloudTextMap kept;
        std::string error;
        ASSERT_TRUE(CloudSaveBackupUtility::TryDecodeBackupPayload(rejected->second, kept, error)) << error;
        // Decoding alone would also succeed for a payload without progress, so one of the player's
        // records is looked for.
        EXPECT_NE(kept.find("PlayerInfoDatas"), kept.end()) << "the refused save's records";
    }
    for (const auto& [key, value] : cloudBefore) {
        ASSERT_TRUE(cloudAfter.contains(key)) << key;
        EXPECT_EQ(cloudAfter.at(key), value) << key;
    }
    // Together with the loop above this covers the whole cloud: old keys keep their values, and
    // new keys are allowed only if they are backup keys. A stray marker or revision from an
    // unfinished save would fail here.
    for (const auto& [key, value] : cloudAfter) {
        if (!cloudBefore.contains(key)) {
            EXPECT_TRUE(CloudSaveBackupUtility::IsBackupKey(key)) << key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CloudSaveOutcomes, ::testing::ValuesIn(kSaveCases), test_support::CaseName{});

// --- The health check's refusal and the backups before an overwrite -------------------------

// The protection run on a payload whose bag the health check cannot read (the capture itself
// always writes a readable one).
TEST(CloudSaveProtection, AnUnreadableOutgoingBagIsRefusedWithItsRevisionAndReason) {
    SavingDevice device;
    device.StartPlaying(Account::Linked, EarlierSave());
    if (HasFatalFailure()) return;
    NimbusCloudSaveData& cloud = device.Cloud();
    // The protection run is called directly and not through SaveDatas, so the test itself names
    // the owner and captures the payload.
    cloud.cloudOperationOwner = device.playerId;
    cloud.CaptureAccountSnapshot();
    // Replaces the captured bag, so it has to follow the capture. The list is there and has an
    // entry, but its level is a text; one bad entry makes the whole bag unreadable.
    cloud.multiElement()["InventoryItems"] = R"({"invenItemInfos":[{"itemLevel":"not a number"}]})";
    rt::Task<bool> run = cloud.PrepareCloudSaveProtection();
    RunFramesUntil(*device.world, [&] { return run.done(); });
    ASSERT_TRUE(run.done());
    // A refusal is an ordinary false result and not an exception.
    EXPECT_FALSE(run.result());
    EXPECT_EQ(SaveDataIntegrityGuard::LastBlockedSaveReason(),
              "Cloud health check failed: InventoryItems parse failed");
    EXPECT_EQ(cloud.CloudSaveStatus, BlockedLine("cloud_invalid_save"));
    // The refused payload carries the revision it would have had and a meta naming the reason.
    EXPECT_EQ(cloud.multiElement()["SaveRevision"], 1);
    const rt::Json meta = rt::Json::parse(cloud.multiElement()["SaveMeta"].get<std::string>());
    // The meta repeats the revision of the payload it travels with.
    EXPECT_EQ(meta["saveRevision"], 1);
    EXPECT_EQ(meta["lastBlockedSaveReason"], "Cloud health check failed: InventoryItems parse failed");
}

struct BackupCase {
    const char* name;
    // Written after play has started, so the start-up does not see them.
    std::map<std::string, rt::Json> extra;  // backup keys the cloud already holds
    // Expected keys of the cloud after the backup, with the revision each envelope names.
    std::map<std::string, int> envelopes;
    // False means that nothing at all may have been written, not just that the meta stayed the
    // same.
    bool metaWritten;
};

// Today is 5 March 2024 in all cases. Without a meta record both kinds of copy are due. A last
// daily copy of 1 March makes a new one due and moves the older ones up. With a daily copy of 5
// March and a long-term copy of the day before, neither is due.
const BackupCase kBackupCases[] = {
    {"FirstOverwriteMakesTheDailyAndLongTermCopies", {}, {{"Backup_Full_Daily_0", 0}, {"Backup_Full_LongTerm_0", 0}}, true},
    {"ANewDayRotatesTheDailyCopies",
     {{"Backup_Full_Daily_0", "older 0"},
      {"Backup_Full_Daily_1", "older 1"},
      {"Backup_Meta", R"({"schemaVersion":1,"lastDailyBackupDateUtc":"2024-03-01","lastLongTermBackupDateUtc":"2024-03-01T00:00:00.0000000Z"})"}},
     {{"Backup_Full_Daily_0", 0}},
     true},
    {"TheSameDayMakesNoCopy",
     {{"Backup_Full_Daily_0", "today's"},
      {"Backup_Meta", R"({"schemaVersion":1,"lastDailyBackupDateUtc":"2024-03-05","lastLongTermBackupDateUtc":"2024-03-04T00:00:00.0000000Z"})"}},
     {},
     false},
};

class CloudSaveBackups : public ::testing::TestWithParam<BackupCase> {
protected:
    // The clock override is global. Clearing it here also works when a failed ASSERT ends the test
    // early, so later tests do not run on the wrong day.
    void TearDown() override { rt::Clock::clearOverrides(); }
};

TEST_P(CloudSaveBackups, KeepTheCloudsMainDataBeforeItIsOverwritten) {
    const BackupCase& c = GetParam();
    SavingDevice device;
    device.StartPlaying(Account::Linked, EarlierSave());
    if (HasFatalFailure()) return;
    if (!c.extra.empty()) Finish(device.other->SavePlain(c.extra));
    // Set after the start-up and the seeding, just before the backup, which decides by this date
    // what is due.
    rt::Clock::overrideUtcTicks(rt::DateTime::utc(2024, 3, 5, 12).utcTicks());
    NimbusCloudSaveData& cloud = device.Cloud();
    cloud.cloudOperationOwner = device.playerId;
    const auto before = device.CloudNow();
    CloudTextMap all;
    for (const auto& [k, v] : before) all[k] = v;
    // The full map goes in beside the extracted main data, since the backup needs the stored meta
    // and older copies as well as the data to be copied. The 1 is the revision of the coming save,
    // and "health" is a marker text looked for in the meta.
    rt::Task<bool> run = cloud.SaveCloudBackupBeforeOverwrite(all, CloudSaveBackupUtility::ExtractMainData(all), 1, "health");
    RunFramesUntil(*device.world, [&] { return run.done(); });
    ASSERT_TRUE(run.done());
    // True also when nothing was due: having no copy to make does not stop the save.
    EXPECT_TRUE(run.result());
    const auto after = device.CloudNow();
    for (const auto& [key, revision] : c.envelopes) {
        ASSERT_TRUE(after.contains(key)) << key;
        const rt::Json envelope = rt::Json::parse(after.at(key));
        // 0 although 1 was passed in: the envelope is labelled with the revision of the data it
        // holds.
        EXPECT_EQ(envelope["saveRevision"], revision) << key;
        EXPECT_EQ(envelope["source"], "CloudBeforeOverwrite") << key;
        CloudTextMap data;
        std::string error;
        ASSERT_TRUE(CloudSaveBackupUtility::TryDecodeBackupPayload(after.at(key), data, error)) << error;
        // The copy holds the main data alone. Were backup keys included, each backup would contain
        // the ones before it and keep growing.
        EXPECT_EQ(data, CloudSaveBackupUtility::ExtractMainData(all)) << key;
    }
    // Applies to the rotation case. The copies move up by one, 1 to 2 and 0 to 1, which must start
    // at the old end or "older 1" would be overwritten by "older 0".
    if (c.extra.contains("Backup_Full_Daily_1") && !c.envelopes.empty()) {
        EXPECT_EQ(after.at("Backup_Full_Daily_2"), "older 1");
        EXPECT_EQ(after.at("Backup_Full_Daily_1"), "older 0");
    }
    if (c.metaWritten) {
        const rt::Json meta = rt::Json::parse(after.at("Backup_Meta"));
        EXPECT_EQ(meta["lastDailyBackupDateUtc"], "2024-03-05");
        // The meta, unlike the envelope, names the revision of the coming save.
        EXPECT_EQ(meta["lastSaveRevision"], 1);
        EXPECT_EQ(meta["lastHealthCheckResult"], "health");
    } else {
        // Compares the whole cloud, so a meta rewritten with the same dates but another revision
        // would be noticed.
        EXPECT_EQ(after, before) << "nothing due, nothing written";
    }
    // The main data itself is never touched by a backup.
    for (const auto& [key, value] : CloudSaveBackupUtility::ExtractMainData(all)) EXPECT_EQ(after.at(key), value) << key;
}

INSTANTIATE_TEST_SUITE_P(Table, CloudSaveBackups, ::testing::ValuesIn(kBackupCases), test_support::CaseName{});

// --- The cooldown --------------------------------------------------------------------------------

struct CooldownCase {
    const char* name;
    bool linked;
    // In seconds, and also the value that saveTermCnt reaches at the end.
    int expectedLength;
};

const CooldownCase kCooldownCases[] = {
    {"LinkedAccountWaitsTenMinutes", true, NimbusCloudSaveData::LinkedSaveCooldownSeconds},
    {"UnlinkedAccountWaitsForty", false, NimbusCloudSaveData::UnlinkedSaveCooldownSeconds},
};

class CloudSaveCooldown : public ::testing::TestWithParam<CooldownCase> {};

// Frames of a quarter second of real time, with the game paused: the cooldown counts real time.
void RunRealSeconds(StartupScene& world, int seconds) {
    // Four frames of 0.25 s make one second.
    for (int i = 0; i < seconds * 4; ++i) world.runner.frames(1, 0.25f);
}
// Starts the cooldown, then moves the clock an eighth of a second, so that every second of it
// ends between two frames and the counts below do not hang on rounding.
void StartCooldown(StartupScene& world, NimbusCloudSaveData& cloud) {
    // Without the shift, the end of a second would fall exactly on a frame, and rounding would
    // decide whether that frame still counts it.
    cloud.startRoutine("ResaveTimer", cloud.ResaveTimer());
    world.runner.frames(1, 0.125f);
}

// Follows one cooldown from start to end without asking for the button inside the grace, because
// asking there would end it.
TEST_P(CloudSaveCooldown, CountsRealSecondsAndFreesTheButtonWithinItsGrace) {
    const CooldownCase& c = GetParam();
    rt::test::TempFolder folder;
    StartupScene world(folder.path());
    world.runner.frames(1, StartupScene::kDelta);
    NimbusCloudSaveData& cloud = world.Cloud();
    // Set before the routine starts, since the length is chosen at the start.
    cloud.nimbusLinkedOn = c.linked;
    // Game time stands still from here on. A cooldown counted in game time would never move, and
    // the checks below would fail.
    rt::Time::setTimeScale(0.0f);
    StartCooldown(world, cloud);
    EXPECT_TRUE(cloud.saveTermOn);
    EXPECT_EQ(cloud.saveTargetCnt, c.expectedLength);

    // The button's wait: the cooldown less its grace, in whole seconds.
    RunRealSeconds(world, 10);
    // The routine counts its first second at once, so 11 are counted after 10 have passed. For a
    // linked account that gives 600 - 11 - 420 = 169.
    EXPECT_EQ(cloud.GetSaveRemainTime(), c.expectedLength - 11 - NimbusCloudSaveData::SaveButtonGraceSeconds);
    EXPECT_TRUE(cloud.saveTermOn);

    // An automatic save waits for the whole cooldown when nothing asks for the button.
    RunRealSeconds(world, c.expectedLength - 12);
    EXPECT_TRUE(cloud.saveTermOn);
    RunRealSeconds(world, 3);
    EXPECT_FALSE(cloud.saveTermOn);
    EXPECT_EQ(cloud.saveTermCnt, c.expectedLength);
    // -1 is the answer when there is nothing to wait for, also with no cooldown running.
    EXPECT_EQ(cloud.GetSaveRemainTime(), -1);
}

TEST_P(CloudSaveCooldown, AskingWithinTheGraceEndsTheCooldown) {
    const CooldownCase& c = GetParam();
    rt::test::TempFolder folder;
    StartupScene world(folder.path());
    world.runner.frames(1, StartupScene::kDelta);
    NimbusCloudSaveData& cloud = world.Cloud();
    cloud.nimbusLinkedOn = c.linked;
    StartCooldown(world, cloud);
    // One second past the start of the grace. For a linked account 181 s have passed and 182 are
    // counted, so 600 - 182 - 420 is below zero.
    RunRealSeconds(world, c.expectedLength - NimbusCloudSaveData::SaveButtonGraceSeconds + 1);
    // Reaching the grace changes nothing by itself; the question in the next line is what ends the
    // cooldown.
    EXPECT_TRUE(cloud.saveTermOn);
    // Not a plain getter: within the grace it stops the routine and clears saveTermOn, so the
    // order of these three checks matters.
    EXPECT_EQ(cloud.GetSaveRemainTime(), -1);
    EXPECT_FALSE(cloud.saveTermOn);
    // The stopped routine counts no further.
    const int counted = cloud.saveTermCnt;
    // Five more seconds would show up in the count if only the flag had been cleared and the
    // routine were still running.
    RunRealSeconds(world, 5);
    EXPECT_EQ(cloud.saveTermCnt, counted);
}

INSTANTIATE_TEST_SUITE_P(Table, CloudSaveCooldown, ::testing::ValuesIn(kCooldownCases), test_support::CaseName{});

TEST(CloudSaveForceSaveTry, EndsTheCooldownAndSavesOnlyWhenTheStartUpIsReady) {
    SavingDevice device;
    device.StartPlaying(Account::Linked);
    if (HasFatalFailure()) return;
    NimbusCloudSaveData& cloud = device.Cloud();
    // The routine runs to its first wait right away, so the flag is set without a frame in
    // between.
    cloud.startRoutine("ResaveTimer", cloud.ResaveTimer());
    ASSERT_TRUE(cloud.saveTermOn);

    cloud.cloudStartupDataReady = false;
    // Readiness has to be tested before the cooldown is ended. The other way round, a call that
    // saves nothing would still use up the cooldown.
    cloud.ForceSaveTry();
    EXPECT_TRUE(cloud.saveTermOn) << "not ready: the cooldown runs on";
    EXPECT_EQ(device.Panel().lastPopupText, "");

    cloud.cloudStartupDataReady = true;
    cloud.ForceSaveTry();
    EXPECT_FALSE(cloud.saveTermOn);
    EXPECT_EQ(device.Panel().lastPopupText, LocalizationManager::GetLocalizedString("CloudTable", "TrySave"));
    // The flag is up before any frame has run, so a second request in the same frame finds a save
    // under way.
    EXPECT_TRUE(cloud.dataSavingOrLoading);
    device.WaitForSave();
    EXPECT_FALSE(cloud.dataSavingOrLoading);
}

// --- The status line -------------------------------------------------------------------------

struct StatusCase {
    const char* name;
    std::function<void(NimbusCloudSaveData&)> set;
    // What UpdateCloudSaveAvailabilityStatus returns. It can be false with an empty key: an
    // unlinked session cannot save but is shown no reason.
    bool available;
    const char* key;  // the line's reason, "" for a cleared line
};

// The cases start from a linked session in play that may save and change one thing. The play time
// cases fix the limit: 61 seconds ahead is newer, 60 is not, and a cloud play time marked as short
// is not treated as newer even at 600.
const StatusCase kStatusCases[] = {
    {"LinkedSessionMaySave", [](NimbusCloudSaveData&) {}, true, ""},
    {"PendingDeletionPausesSaving", [](NimbusCloudSaveData&) { rt::SecurePrefs::setBool("AccountDeletionPending", true); },
     false, "account.delete_pending"},
    {"UnlinkedSessionShowsNothing", [](NimbusCloudSaveData& c) { c.nimbusLinkedOn = false; }, false, ""},
    {"DamagedLocalDataAsksForACheck",
     [](NimbusCloudSaveData&) {
         // Makes the guard hold a failure without damaging any stored data.
         SaveDataIntegrityGuard::ReportFailure("Inventory", "InventoryData", SaveDataLoadIssue::JsonParseFailed, "bad",
                                               -1, 3);
     },
     false, "cloud_check_save"},
    {"StartUpNeedingAttention", [](NimbusCloudSaveData& c) { c.CloudStartupNeedsAttention = true; }, false,
     "cloud_startup_failed"},
    {"UncheckedCloudVersion", [](NimbusCloudSaveData& c) { c.cloudVersionLoadOk = false; }, false,
     "cloud_check_version"},
    {"CloudSixtyOneSecondsAheadIsNewer",
     [](NimbusCloudSaveData& c) {
         c.existCloudData = true;
         // Worked out when the case runs and not when the table is built, so it is measured
         // against the play time of that moment.
         c.savedPlayTime = EnvironmentSet::GetPlayTime() + 61;
     },
     false, "cloud_newer"},
    {"CloudSixtySecondsAheadIsNotNewer",
     [](NimbusCloudSaveData& c) {
         c.existCloudData = true;
         c.savedPlayTime = EnvironmentSet::GetPlayTime() + 60;
     },
     true, ""},
    {"ShortCloudPlayTimeIsNotNewer",
     [](NimbusCloudSaveData& c) {
         c.existCloudData = true;
         // With this flag the lead of 600 seconds below, ten times the limit, must be ignored.
         c.serverPlayTimeIsShort = true;
         c.savedPlayTime = EnvironmentSet::GetPlayTime() + 600;
     },
     true, ""},
};

class CloudSaveStatusLine : public ::testing::TestWithParam<StatusCase> {};

// Checks the returned value, the component's own line and the panel, which has to show the same
// text.
TEST_P(CloudSaveStatusLine, ShowsTheFirstReasonSavingIsUnavailable) {
    const StatusCase& c = GetParam();
    SavingDevice device;
    device.StartPlaying(Account::Linked);
    if (HasFatalFailure()) return;
    NimbusCloudSaveData& cloud = device.Cloud();
    cloud.SetCloudSaveBlockedStatus("cloud_save_conflict");  // an earlier line the refresh replaces
    c.set(cloud);
    EXPECT_EQ(cloud.UpdateCloudSaveAvailabilityStatus(), c.available);
    EXPECT_EQ(cloud.CloudSaveStatus, BlockedLine(c.key));
    // The panel's switch follows the reason and not the availability, so it stays off for the
    // unlinked session.
    EXPECT_EQ(device.Panel().cloudSaveBlockedStatusOn, *c.key != '\0');
    EXPECT_EQ(device.Panel().cloudSaveBlockedStatus, BlockedLine(c.key));
}

INSTANTIATE_TEST_SUITE_P(Table, CloudSaveStatusLine, ::testing::ValuesIn(kStatusCases), test_support::CaseName{});

TEST(CloudSaveStatusLineRules, AnEmptyReasonAsksForAStatusCheckAndAnUnlinkedSessionClears) {
    SavingDevice device;
    device.StartPlaying(Account::Linked);
    if (HasFatalFailure()) return;
    NimbusCloudSaveData& cloud = device.Cloud();
    // An empty key does not clear the line; it falls back to a general request to check the
    // status. A caller that wants an empty line cannot get it this way.
    cloud.SetCloudSaveBlockedStatus("");
    EXPECT_EQ(cloud.CloudSaveStatus, BlockedLine("cloud_check_status"));
    // Without a link the given reason is ignored, and the line from the call above is removed as
    // well.
    cloud.nimbusLinkedOn = false;
    cloud.SetCloudSaveBlockedStatus("cloud_invalid_save");
    EXPECT_EQ(cloud.CloudSaveStatus, "");
    EXPECT_FALSE(device.Panel().cloudSaveBlockedStatusOn);
}

// --- A failed read before a refused save keeps the stored backup record ------------------------

TEST(CloudSaveRejectedBackup, AFailedCloudReadLeavesBackupMetaByteForByte) {
    const std::string meta =
        R"({"schemaVersion":1,"lastDailyBackupDateUtc":"2024-03-05","lastLongTermBackupDateUtc":"2024-03-04T00:00:00.0000000Z"})";
    auto cloud = EarlierSave();
    cloud["Backup_Meta"] = meta;
    SavingDevice device;
    device.StartPlaying(Account::Linked, cloud);
    if (HasFatalFailure()) return;
    // The first load from here on is the save's own, because this test does not read the cloud in
    // between. The table cases that call CloudNow first have to use 2.
    device.Server().setFaults({Fault("data/load-all", FaultAction::Fail, 1)});
    device.Save();
    // Cleared before the check reads the cloud through the same request.
    device.Server().setFaults({});

    const auto after = device.CloudNow();
    EXPECT_EQ(SaveDataIntegrityGuard::LastBlockedSaveReason(), "Cloud snapshot load failed before overwrite");
    ASSERT_EQ(after.count("Backup_Rejected_0"), 1u) << "the refused save is kept";
    // Compared as text, so even a rewrite with equal content but another layout would fail.
    EXPECT_EQ(after.at("Backup_Meta"), meta);
    EXPECT_EQ(after.at("PlayerInfoDatas"), PlayerRecordOfLevel(1)) << "the progress keys are untouched";
}

// --- The save button ------------------------------------------------------------------------------

struct ButtonCase {
    const char* name;
    Account account = Account::Linked;
    std::function<void(SavingDevice&)> before = [](SavingDevice&) {};
    // Expected: the toasts the press shows (keys of "CloudTable"; "=N" after a key is its
    // "{TARGET}"), and whether the cooldown runs afterwards.
    std::vector<const char*> toasts;
    // True if the cloud got its first SaveRevision through this press.
    bool saved;
    bool cooldownAfter;
};

// Splits "FailSaveCloud=149" into the key and the number and puts the number in place of
// "{TARGET}". Without "=", find returns npos, substr takes the whole text as the key, and any
// placeholder is left standing.
std::string ButtonToast(std::string_view wanted) {
    const std::size_t eq = wanted.find('=');
    std::string text = LocalizationManager::GetLocalizedString("CloudTable", wanted.substr(0, eq));
    if (eq == std::string_view::npos) return text;
    const std::size_t at = text.find("{TARGET}");
    // 8 is the length of "{TARGET}".
    if (at != std::string::npos) text.replace(at, 8, std::string(wanted.substr(eq + 1)));
    return text;
}

// Frames of a quarter second of real time: the cooldown counts real time.
void PassRealSeconds(SavingDevice& d, int seconds) {
    // The same quarter-second steps as RunRealSeconds, for a whole device.
    for (int i = 0; i < seconds * 4; ++i) d.world->runner.frames(1, 0.25f);
}

// A refused save shows the start toast and then "FailSaveCloud=0", as no cooldown was started. The
// running save and the long cooldown are turned down at once, without a start toast.
const ButtonCase kButtonCases[] = {
    {.name = "SavesAndStartsTheCooldown", .toasts = {"StartCloudSaveMent", "SuccessSaveCloud"}, .saved = true,
     .cooldownAfter = true},
    {.name = "GuestIsToldToLinkFirst", .account = Account::Guest, .toasts = {"IdLinkError"}, .saved = false,
     .cooldownAfter = false},
    {.name = "RunningSaveRefused", .before = [](SavingDevice& d) { d.Cloud().dataSavingOrLoading = true; },
     .toasts = {"AlreadyError"}, .saved = false, .cooldownAfter = false},
    {.name = "CooldownWithMoreThanItsGraceLeftRefusedWithTheSecondsBeyondIt",
     .before =
         [](SavingDevice& d) {
             // Started by hand, so the case has a cooldown without an earlier save and
             // SaveRevision is still absent from the cloud.
             d.Cloud().startRoutine("ResaveTimer", d.Cloud().ResaveTimer());
             d.world->runner.frames(1, 0.125f);
             PassRealSeconds(d, 30);
         },
     // 600 s, 31 counted, 420 of grace.
     .toasts = {"FailSaveCloud=149"}, .saved = false, .cooldownAfter = true},
    {.name = "CooldownWithinItsGraceSaves",
     .before =
         [](SavingDevice& d) {
             d.Cloud().startRoutine("ResaveTimer", d.Cloud().ResaveTimer());
             d.world->runner.frames(1, 0.125f);
             // 186 seconds are counted by then, and 600 - 186 - 420 is below zero, so the button
             // is free.
             PassRealSeconds(d, 185);
             // Asking ends this cooldown. The one that runs after the press must therefore have
             // been started by the successful save.
             ASSERT_EQ(d.Cloud().GetSaveRemainTime(), -1);
         },
     .toasts = {"StartCloudSaveMent", "SuccessSaveCloud"}, .saved = true, .cooldownAfter = true},
    {.name = "RefusalLeavesTheCooldownOff",
     .before = [](SavingDevice& d) { d.Server().setFaults({Fault("data/load-all", FaultAction::Fail, 2)}); },
     .toasts = {"StartCloudSaveMent", "FailSaveCloud=0"}, .saved = false, .cooldownAfter = false},
};

// Lets GoogleTest print the name of a case; without it the members would be printed as raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class CloudSaveButton : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(CloudSaveButton, TellsWhatItDidAndOnlyASuccessStartsTheCooldown) {
    const ButtonCase& c = GetParam();
    SavingDevice device;
    device.StartPlaying(c.account);
    if (HasFatalFailure()) return;
    c.before(device);
    // Catches an ASSERT that failed inside the case's own change, which leaves just the lambda.
    if (HasFatalFailure()) return;
    // Also the first full load, so the refusal case's fault on the second load hits the save.
    const bool savedBefore = device.CloudNow().count("SaveRevision") == 1;
    const std::size_t toastsBefore = device.ToastTexts().size();
    const int refreshesBefore = device.Panel().linkStateRefreshes;

    device.Cloud().SaveDatasButton();
    device.WaitForSave();
    device.Server().setFaults({});

    const auto toasts = device.ToastTexts();
    // Keeps only the toasts since the press. The cast avoids mixing signed and unsigned in
    // iterator arithmetic.
    std::vector<std::string> shown(toasts.begin() + static_cast<std::ptrdiff_t>(toastsBefore), toasts.end());
    std::vector<std::string> expected;
    for (const char* wanted : c.toasts) expected.push_back(ButtonToast(wanted));
    // Compares the whole list, so a missing, extra or swapped toast fails.
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(!savedBefore && device.CloudNow().count("SaveRevision") == 1, c.saved);
    EXPECT_EQ(device.Cloud().saveTermOn, c.cooldownAfter);
    // The link state on the panel is refreshed exactly once after a success and not at all
    // otherwise.
    EXPECT_EQ(device.Panel().linkStateRefreshes - refreshesBefore, c.saved ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, CloudSaveButton, ::testing::ValuesIn(kButtonCases), test_support::CaseName{});

// --- One key outside the transaction ----------------------------------------------------------------

TEST(CloudSaveSingleKey, WritesOneTypedKeyWithoutAMarkerAndIgnoresTheStoresRefusal) {
    SavingDevice device;
    device.StartPlaying(Account::Linked);
    if (HasFatalFailure()) return;
    NimbusCloudSaveData& cloud = device.Cloud();
    // The start-up has already made calls, so the log is read from this point on.
    const std::size_t callsBefore = device.Server().callLog().size();

    // Both writes are started before a frame runs, so they are under way together. No save
    // operation is running, and none is needed.
    rt::Task<> number = cloud.ForceSaveSingleData("PlayTime", "77");
    rt::Task<> text = cloud.ForceSaveSingleData("QuestDatas", "a text");
    for (int i = 0; i < 600 && !(number.done() && text.done()); ++i) {
        device.world->runner.frames(1, StartupScene::kDelta);
        // Frames alone could run out before the service has answered; the pause gives it real
        // time. After 600 rounds the loop gives up and the ASSERT below reports it.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(number.done() && text.done());
    // Rethrows whatever the task ended with, so a hidden error fails the test here.
    number.result();
    text.result();
    const auto calls = device.Server().callLog();
    const std::vector<std::string> made(calls.begin() + static_cast<std::ptrdiff_t>(callsBefore), calls.end());
    // Exactly two plain writes: no load beforehand, no locked write and no marker.
    EXPECT_EQ(made, (std::vector<std::string>{"data/save-plain", "data/save-plain"}));
    const rt::cloud::CloudItems items = Finish(device.other->LoadAll());
    ASSERT_EQ(items.size(), 2u) << "no marker, no other key";
    // The value was passed as the text "77" but is stored as a number, while QuestDatas stays a
    // text. The key decides the type.
    EXPECT_TRUE(items.at("PlayTime").value.is_number_integer());
    EXPECT_EQ(items.at("QuestDatas").value, rt::Json("a text"));

    // The third write is refused by the service. The task must still end normally, as the caller
    // is not told of it.
    device.Server().setFaults({Fault("data/save-plain", FaultAction::Fail, 1)});
    rt::Task<> refused = cloud.ForceSaveSingleData("PlayTime", "78");
    for (int i = 0; i < 600 && !refused.done(); ++i) {
        device.world->runner.frames(1, StartupScene::kDelta);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(refused.done());
    EXPECT_NO_THROW(refused.result()) << "a refusal of the store is not the caller's";

    // Inside a running operation the owner must still be the one it started for.
    cloud.dataSavingOrLoading = true;
    // Nothing set cloudOperationOwner, so the flag claims an operation that belongs to nobody. The
    // task is done on return, before any frame.
    rt::Task<> orphan = cloud.ForceSaveSingleData("PlayTime", "79");
    ASSERT_TRUE(orphan.done());
    // The error is kept in the task and thrown by result(), unlike the store's refusal above,
    // which is swallowed.
    EXPECT_THROW(orphan.result(), InvalidOperationError);
    // Put back so that the device does not shut down with an operation apparently still running.
    cloud.dataSavingOrLoading = false;
}

}  // namespace
}  // namespace game
