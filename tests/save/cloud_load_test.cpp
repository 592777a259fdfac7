// The cloud load against the in-process cloud service: a start whose cloud copy is ahead loads
// it, per case of cloud copy, device state, guest progress, damage, service fault and answer; what
// the start panel shows afterwards, the stores written, the owners re-read in order, the marker
// and the identity keys. Then the range checks of the records, the load recovery from a verified
// backup, the retry and the local-save recovery's gate.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cloud_startup_support.h"
#include "platform/core/log.h"
#include "platform/data/files.h"
#include "platform/data/json.h"
#include "progression/quest_manager.h"
#include "save/account_actions_ui.h"
#include "save/account_exit_safety.h"
#include "save/cloud_load_recovery.h"
#include "save/cloud_records.h"
#include "save/cloud_save_backup_utility.h"
#include "save/cloud_save_signature.h"
#include "save/cloud_snapshot_safety.h"
#include "save/save_data_integrity_guard.h"
#include "save/secure_save_file.h"
#include "support/case_name.h"

namespace game {
namespace {

using cloud_startup_test::ClientOf;
using cloud_startup_test::Fault;
using cloud_startup_test::Finish;
using cloud_startup_test::InstallProbedGame;
using cloud_startup_test::RunFramesUntil;
using cloud_startup_test::StartupScene;
using rt::cloud::CloudServer;
using rt::cloud::CloudServices;
using rt::cloud::FaultAction;
using rt::cloud::FaultRule;
using rt::cloud::HttpCloudClient;

// The scene of one start, with the quest owner among the re-readers.
StartupScene::Addition WithQuests() {
    // The load cases expect "QuestManager" as the last name in the list of re-read owners, so
    // their scene has to hold this component; tests that don't look at that list can leave it out.
    return [](rt::Scene&, rt::GameObject& host) { host.addComponent<QuestManager>(); };
}

// What another device saved: a whole, signed cloud copy of a player of `level` on tower 1, floor
// 2, captured from a scene's own stores. `edit` changes the text map after it was signed.
CloudTextMap CapturedCopy(int level, int revision) {
    // The folder and scene belong to this call alone, and the result is a separate map that
    // outlives both. The SecurePrefs calls below name no folder, so callers take their copy first
    // and build their own scene afterwards; otherwise these values could land among the device's.
    rt::test::TempFolder other;
    StartupScene source(other.path());
    rt::SecurePrefs::setInt("PlayerLevel", level);
    rt::SecurePrefs::setInt("HighLevel", 12);
    rt::SecurePrefs::setInt("TowerType", 1);
    rt::SecurePrefs::setInt("TowerFloor", 2);
    rt::SecurePrefs::setInt("PlayTime", 500);
    rt::SecurePrefs::setString("HaveGoldsStr", "4321");
    NimbusCloudSaveData& cloud = source.Cloud();
    // Capture, revision, signature, in that order: the signature is attached once the map has its
    // last element. A test that edits the map afterwards therefore holds a copy that no longer
    // agrees with its signature.
    cloud.CaptureAccountSnapshot();
    cloud.AddMultiElement("SaveRevision", std::to_string(revision));
    CloudSaveSignature::Attach(cloud.multiElement());
    return AccountExitSafety::SnapshotValues(cloud.multiElement());
}

// The text map is what the save code works with, while the client's SavePlain takes JSON values;
// Seed uses this to get from one to the other.
std::map<std::string, rt::Json> Typed(const CloudTextMap& values) {
    std::map<std::string, rt::Json> out;
    for (const auto& [key, value] : values) out[key] = CloudRecords::TypedValue(value);
    return out;
}

// Replaces member `field` of the JSON record `key` of `copy` with `value`.
void SetMember(CloudTextMap& copy, const std::string& key, const std::string& field, rt::Json value) {
    // Only the text of this one record is rewritten. The signature entry stays as captured, so a
    // copy changed here also stops matching its signature, which the bad-signature case depends
    // on.
    rt::Json record = rt::Json::parse(copy[key]);
    record[field] = std::move(value);
    copy[key] = record.dump();
}

// Frames until the start-up and any cloud load it started have ended.
bool SettleLoad(StartupScene& world) {
    // The wait has two stages, because the start-up may itself begin a cloud load: first the
    // start-up settles, then the load it may have started gets up to 15 seconds.
    if (!world.Settle()) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < until) {
        NimbusCloudSaveData& c = world.Cloud();
        // A task that isn't valid means no load was started, which counts as ended. A finished
        // task alone is not enough: dataSavingOrLoading must have been cleared too, or the checks
        // after this would read a state that is still changing.
        const bool idle = (!c.LoadTask().valid() || c.LoadTask().done()) && !c.dataSavingOrLoading;
        // The load's end can still change the panel, so the scene settles once more, and the
        // result of that second wait is what the caller gets.
        if (idle) return world.Settle(20);
        // Frames drive the game's side of the load; the short sleep lets real time pass so the
        // service can answer between them.
        world.runner.frames(1, StartupScene::kDelta);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    // A load that hangs gives false after the deadline, so the callers' ASSERT_TRUE ends the test
    // rather than leaving it looping.
    return false;
}

// Stores `copy` in the signed-in account of `client`, in batches the service takes.
void Seed(HttpCloudClient& client, const CloudTextMap& copy) {
    // Sends the entries in groups of 20 and then the rest: 45 entries would go out as 20, 20 and
    // 5.
    std::map<std::string, rt::Json> batch;
    for (const auto& [key, value] : Typed(copy)) {
        batch[key] = value;
        if (batch.size() == 20) {
            Finish(client.SavePlain(batch));
            // Without the clear the batch would grow past 20, the equality test above would not
            // match again, and entries already sent would go out a second time.
            batch.clear();
        }
    }
    // When the number of entries is a multiple of 20 nothing is left over, and no empty request is
    // sent.
    if (!batch.empty()) Finish(client.SavePlain(batch));
}

// --- The load as a table -----------------------------------------------------------------------

struct LoadCase {
    // Besides naming the test, this becomes part of the provider identity the case signs in with,
    // and one check in the test body picks its case by this text.
    const char* name;
    // Runs after the copy was signed and before it is stored. Left empty, the copy goes to the
    // cloud exactly as captured.
    std::function<void(CloudTextMap&)> damage = {};  // the cloud copy as stored
    bool otherGuest = false;                          // the device holds another guest's progress
    // Matters only in a case where the account question comes up; the others keep the default
    // without it being read.
    bool answer = true;                               // to the question about it
    bool damagedLocal = false;                        // the device's bag failed to load
    std::vector<FaultRule> faults = {};
    // Expected:
    const char* panel;
    // 7 is the level of the cloud copy and 1 the device's own, so this number tells whether the
    // copy was applied.
    int level;              // "PlayerLevel" afterwards
    // Names joined by single spaces. An empty string says that no owner was re-read, as expected
    // when the load is refused.
    const char* refreshes;  // the owners re-read, in order
    // "" skips the check altogether; it doesn't assert that the guard holds no record.
    const char* guard = "";  // a record the integrity guard holds afterwards ("scope: text"), "" none
};

// Compared as one string, so the order counts as well as the names: an owner re-read earlier or
// later than listed here fails the case.
const char* const kAllOwners = "InventoryManager EquipmentManager StorageManager QuestManager";

// A panel of "touch" marks a case as loaded and selects the larger set of checks in the test body;
// any other panel selects the checks for a refused load. The level and the refresh list of a new
// case have to agree with that choice.
const LoadCase kLoadCases[] = {
    {.name = "CloudAheadLoadsWithoutAnyQuestion", .panel = "touch", .level = 7, .refreshes = kAllOwners},
    {.name = "BadSignatureStillLoadsWhenEveryRecordPasses",
     .damage = [](CloudTextMap& c) { SetMember(c, "QuestDatas", "QuestLevel", rt::Json::array({4, 4, 4})); },
     .panel = "touch", .level = 7, .refreshes = kAllOwners},
    {.name = "OutOfRangeTowerRefusesTheWholeCopy",
     .damage = [](CloudTextMap& c) { SetMember(c, "PlayerInfoDatas", "TowerType", 40); },
     .panel = "blocked recovery_blocked", .level = 1, .refreshes = "",
     .guard = "CloudJson:PlayerInfoDatas: PlayerInfoDatas invalid before cloud apply: TowerType"},
    {.name = "UnparsableInventoryWithoutABackupAppliesNothing",
     .damage = [](CloudTextMap& c) { c["InventoryItems"] = "{broken"; }, .panel = "blocked recovery_blocked",
     .level = 1, .refreshes = ""},
    {.name = "GuestProgressReplacedWhenThePlayerAgrees", .otherGuest = true, .answer = true, .panel = "touch",
     .level = 7, .refreshes = kAllOwners},
    {.name = "GuestProgressKeptWhenThePlayerDeclines", .otherGuest = true, .answer = false,
     .panel = "blocked recovery_blocked", .level = 1, .refreshes = ""},
    {.name = "DamagedLocalBagIsReplacedByTheCloudCopy", .damagedLocal = true, .panel = "touch", .level = 7,
     .refreshes = kAllOwners},
    {.name = "RefusedReadBlocksTheStart", .faults = {Fault("data/load-all", FaultAction::Fail)},
     .panel = "blocked recovery_blocked", .level = 1, .refreshes = ""},
    {.name = "SessionEndedDuringTheReadWritesNothing", .faults = {Fault("data/load-all", FaultAction::SignOut)},
     .panel = "blocked recovery_blocked", .level = 1, .refreshes = ""},
};

class CloudLoadTable : public ::testing::TestWithParam<LoadCase> {
protected:
    // gtest runs this even when an ASSERT leaves the body early, so the services installed for one
    // case are not still in place for the next.
    void TearDown() override {
        CloudServices::Install(nullptr, nullptr);
    }
};

// The order of the set-up matters: the cloud is filled through a client of its own, then the
// device state is written, then the game is connected, and only then are the faults switched on
// and frames run.
TEST_P(CloudLoadTable, AppliesTheCloudCopyOrLeavesTheDeviceAsItWas) {
    const LoadCase& c = GetParam();
    CloudTextMap copy = CapturedCopy(7, 4);
    if (c.damage) c.damage(copy);

    rt::test::TempFolder folder;
    CloudServer server(folder.path() / "cloud", true);
    ASSERT_TRUE(server.start());
    StartupScene world(folder.path(), WithQuests());
    // A second client, apart from the game's. It plays the part of the earlier device that filled
    // the account, and its PlayerId is the owner the device must record after a load.
    auto seed = ClientOf(server);
    Finish(seed->SignInWithProvider(rt::cloud::Provider::Nimbus, std::string("identity of ") + c.name));
    const std::string account = seed->PlayerId();
    Seed(*seed, copy);

    // Level 1 against the copy's 7 puts the cloud ahead, which is what makes the start load it.
    // With the device at 3 and the cloud at 1, as in a later test, the start plays the device's
    // own data.
    rt::SecurePrefs::setInt("PlayerLevel", 1);
    if (c.otherGuest) rt::SecurePrefs::setString(NimbusCloudSaveData::GuestProgressOwnerKey, "other guest");
    // The damage is reported straight to the guard, with no broken file written, so the case
    // covers how the load treats a known failure and not how the failure is found.
    if (c.damagedLocal)
        SaveDataIntegrityGuard::ReportFailure("Inventory", "InventoryData",
                                              SaveDataLoadIssue::JsonParseFailed | SaveDataLoadIssue::ValidationFailed,
                                              "bad json", -1, 10);
    // The callback says yes only to the account-load question. Any other question gets a no, so a
    // case can't pass by agreeing to something it did not mean to test.
    world.AnswerAccountQuestions([answer = c.answer](const AccountActionsUI& modal) {
        if (modal.AskedQuestion() != AccountActionsUI::Question::AccountLoad) return false;
        EXPECT_EQ(modal.QuestionLevel(), 7) << "the question names the account save's level";
        return answer;
    });
    auto game = InstallProbedGame(server);
    // Set after Seed has finished, so the sign-in and saves that prepare the account aren't hit by
    // the fault meant for the game's read.
    server.setFaults(c.faults);

    // Capturing starts before the frames run, since the messages checked below are written during
    // the load.
    rt::LogCapture log;
    ASSERT_TRUE(SettleLoad(world)) << "the load never ended";
    NimbusCloudSaveData& cloud = world.Cloud();
    EXPECT_EQ(world.PanelState(), c.panel) << log.all();
    EXPECT_EQ(rt::SecurePrefs::getInt("PlayerLevel", 0), c.level);
    std::string refreshes;
    // The separator is added only before the second and later names, so the result has the same
    // form as kAllOwners, and no re-read at all gives "".
    for (const std::string& owner : cloud.cloudLoadRefreshes) refreshes += (refreshes.empty() ? "" : " ") + owner;
    EXPECT_EQ(refreshes, c.refreshes);
    // Holds for refused cases too: a copy that is turned down must not leave the marker behind, or
    // later local writes would be blocked for a load that changed nothing.
    EXPECT_FALSE(CloudLoadRecovery::Pending()) << "no load here stops inside its apply";
    EXPECT_FALSE(cloud.dataSavingOrLoading);
    EXPECT_FALSE(CloudLoadRecovery::Loading);
    EXPECT_EQ(cloud.loadType, 0);

    const bool loaded = std::string(c.panel) == "touch";
    if (loaded) {
        // The values below come from CapturedCopy(7, 4): revision 4, floor 2 and gold "4321". The
        // device wrote none of them itself, so finding them shows that they came from the cloud.
        EXPECT_EQ(rt::SecurePrefs::getString(NimbusCloudSaveData::OwnerKey), account);
        EXPECT_EQ(rt::SecurePrefs::getInt(NimbusCloudSaveData::RevisionKey, -1), 4);
        // Once the progress belongs to the account, the guest mark has to go, also in the case
        // where the device began with "other guest"; if it stayed, the next start could take the
        // loaded progress for a guest's.
        EXPECT_FALSE(rt::SecurePrefs::hasKey(NimbusCloudSaveData::GuestProgressOwnerKey));
        EXPECT_EQ(rt::SecurePrefs::getInt("TowerFloor", 0), 2);
        EXPECT_EQ(rt::SecurePrefs::getString("HaveGoldsStr"), "4321");
        EXPECT_FALSE(rt::SecurePrefs::hasKey("HaveGoldsLong"));
        EXPECT_FALSE(std::filesystem::exists(folder.path() / NimbusCloudSaveData::PendingCloudWriteFile));
        EXPECT_TRUE(log.contains(rt::LogLevel::Info, "[CloudSave] Cloud copy loaded"));
        EXPECT_EQ(world.Cloud().CloudSaveStatus, "");
        // Goes one step past the panel: the tap must lead into play, so a panel that merely looks
        // ready is not enough.
        world.Tap();
        EXPECT_EQ(world.PanelState(), "playing");
    } else {
        EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "[CloudSave] Load failed: "));
        // A refused load must not tie the device to the account, or its own progress would pass
        // for that account's.
        EXPECT_NE(rt::SecurePrefs::getString(NimbusCloudSaveData::OwnerKey), account);
        EXPECT_TRUE(cloud.CloudStartupNeedsAttention);
    }
    // The case is chosen by its name, so renaming it in the table means changing the text here as
    // well; otherwise this check is skipped without a failure.
    if (std::string(c.name) == "BadSignatureStillLoadsWhenEveryRecordPasses") {
        EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "[CloudSave] Applying a snapshot whose signature does not match: "));
    }
    if (*c.guard) {
        // The guard may hold several records, for example one reported by the set-up, so a match
        // anywhere in the list will do.
        bool found = false;
        for (const SaveDataLoadRecord& r : SaveDataIntegrityGuard::Records())
            found = found || (r.Scope + ": " + r.Message) == c.guard;
        EXPECT_TRUE(found) << "no record " << c.guard;
    }
    if (c.otherGuest && !c.answer) {
        // After a no, the progress keeps its earlier guest owner, so the question can be asked
        // again at a later start.
        EXPECT_EQ(rt::SecurePrefs::getString(NimbusCloudSaveData::GuestProgressOwnerKey), "other guest");
    }
}

// gtest needs the generated names to be unique and limited to letters, digits and underscores,
// which the case names in the table have to respect.
INSTANTIATE_TEST_SUITE_P(Table, CloudLoadTable, ::testing::ValuesIn(kLoadCases), test_support::CaseName{});

// --- Loads that do not start, or fail from a playing device --------------------------------------

class CloudLoadFlow : public ::testing::Test {
protected:
    void TearDown() override { CloudServices::Install(nullptr, nullptr); }
};

// The cloud holds level 1 and the device level 3, so the start doesn't load and the device gets
// into play. Only then is a load asked for by hand, with the service set to refuse the read.
TEST_F(CloudLoadFlow, FailedReadFromAPlayingDeviceLetsPlayGoOnAndASecondCallWhileOneRunsDoesNothing) {
    const CloudTextMap copy = CapturedCopy(1, 2);
    rt::test::TempFolder folder;
    CloudServer server(folder.path() / "cloud", true);
    ASSERT_TRUE(server.start());
    StartupScene world(folder.path(), WithQuests());
    auto seed = ClientOf(server);
    Finish(seed->SignInWithProvider(rt::cloud::Provider::Nimbus, "identity of a playing device"));
    Seed(*seed, copy);
    rt::SecurePrefs::setInt("PlayerLevel", 3);  // the device is ahead: it plays its own data
    auto game = InstallProbedGame(server);
    ASSERT_TRUE(SettleLoad(world));
    ASSERT_EQ(world.PanelState(), "touch");
    world.Tap();
    ASSERT_EQ(world.PanelState(), "playing");
    // Set explicitly, so that both the drop to 0 during the load and the return to 1 after it can
    // be told apart from whatever value the scene left.
    rt::Time::setTimeScale(1.0f);
    ASSERT_TRUE(world.Cloud().CanEnterGameplay());

    // The start has already done its own cloud work without a fault, so the refusal falls on the
    // load requested next.
    server.setFaults({Fault("data/load-all", FaultAction::Fail)});
    NimbusCloudSaveData& cloud = world.Cloud();
    const int before = cloud.loadRequests;
    // The two calls follow each other with no frame between them, so the first load can't have
    // ended when the second call comes. The counter must rise by one, not two.
    cloud.LoadDatas();
    cloud.LoadDatas();
    EXPECT_EQ(cloud.loadRequests, before + 1) << "the second call found the first running";
    EXPECT_EQ(rt::Time::timeScale(), 0.0f) << "the game is held while the load runs";
    ASSERT_TRUE(SettleLoad(world));
    // Unlike a failed load at the start, which ends in "blocked recovery_blocked", one that fails
    // during play returns the player to the game with time running again.
    EXPECT_EQ(world.PanelState(), "playing");
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_TRUE(cloud.CanEnterGameplay());
    EXPECT_EQ(rt::SecurePrefs::getInt("PlayerLevel", 0), 3);
}

TEST_F(CloudLoadFlow, PendingAccountDeletionStartsNothingAndBlocksTheStartLoad) {
    rt::test::TempFolder folder;
    StartupScene world(folder.path());
    rt::SecurePrefs::setBool("AccountDeletionPending", true);
    NimbusCloudSaveData& cloud = world.Cloud();
    // These flags are set by hand to present a linked account without a server, so that the
    // pending deletion is what the call runs into.
    cloud.getPlayerInfoOk = cloud.nimbusLinkedOn = true;
    cloud.loadType = 1;
    cloud.LoadDatas();
    world.runner.frames(2, StartupScene::kDelta);
    EXPECT_FALSE(cloud.dataSavingOrLoading);
    // The requested load type is reset even though no load ran; left at 1, it would still be there
    // for the next load.
    EXPECT_EQ(cloud.loadType, 0);
    // The message key is optional; value_or turns an unset one into "", which fails the comparison
    // cleanly.
    EXPECT_EQ(world.Panel().recoveryMessageKey.value_or(""), "recovery_blocked");
}

// --- A kill inside the apply ------------------------------------------------------------------

// The bytes of the protected file `name` of the bound data folder; empty when unreadable.
std::string ProtectedBytes(std::string_view name) {
    // A failed read and an empty file both come back as "", so a caller that compares contents
    // must first assert that the result isn't empty, as the kill test does.
    const rt::ProtectedReadResult read = SecureSaveFile::Create(name).readAllBytes();
    return read.success ? std::string(read.bytes.begin(), read.bytes.end()) : std::string();
}

// A child process runs the first start and ends inside the apply; the parent then looks at what is
// left on disk and runs a second start over it. No fixture clears the services here, so the last
// line does.
TEST(CloudLoadKill, AKillInsideTheApplyRefusesWritesUntilTheLoadRunsAgainAndKeepsTheFirstCopy) {
    const CloudTextMap copy = CapturedCopy(7, 4);
    rt::test::TempFolder folder;
    CloudServer server(folder.path() / "cloud", true);
    ASSERT_TRUE(server.start());
    const std::string identity = "identity of a killed load";
    {
        // The sign-in keeps its session in the folder's store, as a player's earlier start did.
        StartupScene earlier(folder.path());
        auto seed = ClientOf(server);
        Finish(seed->SignInWithProvider(rt::cloud::Provider::Nimbus, identity));
        Seed(*seed, copy);
        // The device's own level. The test later looks for this 1 in the saved copy of the earlier
        // progress and for the cloud's 7 in the finished stores.
        rt::SecurePrefs::setInt("PlayerLevel", 1);
    }

    // The first start dies as the apply writes its first store file after the marker: the
    // records are half on their way into the stores.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // If the child hangs, SIGALRM ends it after 60 seconds. The parent's waitpid then returns
        // and WIFEXITED is false, so the test fails instead of waiting for good.
        alarm(60);
        // The flag also sets the exit code: 42 means the hook ended the child, 2 that the marker
        // was made but no rename followed, 0 that no marker was made, and 1 that an exception was
        // thrown.
        bool marker = false;
        // Creating the marker file arms the hook, and the next rename ends the process. Renames
        // before the marker belong to the start-up and pass. _exit runs no destructors and flushes
        // no buffers, so nothing gets tidied up, much as in a real kill.
        rt::Files::setFaultHook([&marker](rt::FileStep step, const std::filesystem::path& p) {
            if (step == rt::FileStep::Created && p.filename() == "cloud-load.pending") marker = true;
            if (marker && step == rt::FileStep::Renamed) ::_exit(42);
        });
        // An exception must not leave this block: it would reach gtest inside the child, which
        // would then carry on as a second test runner.
        try {
            StartupScene world(folder.path(), WithQuests());
            auto game = InstallProbedGame(server);
            (void)SettleLoad(world);
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(marker ? 2 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // WEXITSTATUS has a meaning only for a process that exited by itself, so this has to be
    // asserted before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 42) << "the child died inside the apply";

    // The next start, before anything runs: the marker stands, local writes and cloud saves are
    // refused, and the copy of the device's progress from before the first attempt is there.
    rt::DataFolder::setPath(folder.path());
    // Only the folder is bound at this point; no scene exists yet. What is seen here therefore
    // comes from the disk as the child left it.
    ASSERT_TRUE(CloudLoadRecovery::Pending());
    std::string reason;
    EXPECT_TRUE(SaveDataIntegrityGuard::ShouldBlockLocalWrite("Inventory", reason));
    EXPECT_EQ(reason, "Cloud load incomplete");
    // Kept in memory to compare with the file after the second start.
    const std::string firstCopy = ProtectedBytes(NimbusCloudSaveData::PreviousProgressFile);
    ASSERT_FALSE(firstCopy.empty());
    // The backslash is part of the searched text: the level sits in JSON that is itself stored as
    // a string inside other JSON, so its quotes are escaped.
    EXPECT_NE(firstCopy.find(R"("PlayerLevel\":1)"), std::string::npos) << "the copy holds the device's own level";

    // The start loads the same account's copy again and finishes it; the first copy stays.
    StartupScene world(folder.path(), WithQuests());
    auto game = InstallProbedGame(server);
    ASSERT_TRUE(SettleLoad(world));
    EXPECT_EQ(world.PanelState(), "touch");
    EXPECT_FALSE(CloudLoadRecovery::Pending());
    EXPECT_FALSE(SaveDataIntegrityGuard::ShouldBlockLocalWrite("Inventory", reason)) << reason;
    EXPECT_EQ(rt::SecurePrefs::getInt("PlayerLevel", 0), 7);
    // The stores were half changed when the second attempt began. Had it taken a new copy, the
    // player's real earlier progress would have been replaced by that mixture; equal bytes show
    // that it did not.
    EXPECT_EQ(ProtectedBytes(NimbusCloudSaveData::PreviousProgressFile), firstCopy);
    CloudServices::Install(nullptr, nullptr);
}

// --- The guest adoption and a load that began meanwhile ---------------------------------------

TEST(CloudGuestAdoption, ALoadThatBeganWhileThePlayerWasAskedLeavesTheGuestProgressUnadopted) {
    // The account is signed in but nothing is seeded, so there is no cloud copy to load and the
    // start asks whether to adopt the guest progress instead.
    rt::test::TempFolder folder;
    CloudServer server(folder.path() / "cloud", true);
    ASSERT_TRUE(server.start());
    StartupScene world(folder.path());
    auto seed = ClientOf(server);
    Finish(seed->SignInWithProvider(rt::cloud::Provider::Nimbus, "identity of an empty account"));
    rt::SecurePrefs::setString(NimbusCloudSaveData::GuestProgressOwnerKey, "other guest");
    world.AnswerAccountQuestions([](const AccountActionsUI& modal) {
        if (modal.AskedQuestion() != AccountActionsUI::Question::GuestAdoption) return false;
        // Set before the yes is returned, so the code that receives the answer already finds a
        // load running. It has to check again after the question and not rely on what held when it
        // asked.
        CloudLoadRecovery::Loading = true;  // a cloud load started while the question was open
        return true;
    });
    auto game = InstallProbedGame(server);
    const bool settled = world.Settle();
    // Loading is static and outlives the test. It and the services are reset before the ASSERT,
    // because a failing ASSERT returns at once and would leave both to the tests that follow.
    CloudLoadRecovery::Loading = false;
    CloudServices::Install(nullptr, nullptr);
    ASSERT_TRUE(settled);
    EXPECT_EQ(world.PanelState(), "blocked recovery_blocked");
    // Despite the yes, no owner is recorded and the guest mark stays: the adoption is dropped as a
    // whole, not half carried out.
    EXPECT_EQ(rt::SecurePrefs::getString(NimbusCloudSaveData::OwnerKey), "");
    EXPECT_EQ(rt::SecurePrefs::getString(NimbusCloudSaveData::GuestProgressOwnerKey), "other guest");
}

// --- Range checks ------------------------------------------------------------------------------

struct RangeCase {
    const char* name;
    // Serves both as the key in the payload snapshot and, after "CloudJson:", as the scope of the
    // guard's record.
    const char* key;
    const char* record;  // the stored record's JSON
    // Also decides the expected result: "" means that LoadPlayDatas returns true and no record
    // appears under this scope.
    const char* message;  // the integrity record's text, "" when the record passes
};

// Several rows sit right at a limit: 29 skill levels pass and 30 fail, and on tower 0 floor 0
// passes while floor 4 fails. In the row of unequal drop lists, OtherWorldItem40 has eight entries
// where its neighbours have nine. In the negative-counter row the first five lists have one entry
// each, so the length check passes and the value -1 is reached.
const RangeCase kRangeCases[] = {
    {"TowerOfNoTower", "PlayerInfoDatas", R"({"PlayerLevel":3,"TowerType":13,"TowerFloor":1})",
     "PlayerInfoDatas invalid before cloud apply: TowerType"},
    {"FloorAboveTheTowersTop", "PlayerInfoDatas", R"({"PlayerLevel":3,"TowerType":0,"TowerFloor":4})",
     "PlayerInfoDatas invalid before cloud apply: TowerFloor"},
    {"UnsetFloorIsTheFirstOne", "PlayerInfoDatas", R"({"PlayerLevel":3,"TowerType":0,"TowerFloor":0})", ""},
    {"DifficultyNine", "PlayerInfoDatas", R"({"PlayerLevel":3,"TowerDifficult":9})",
     "PlayerInfoDatas invalid before cloud apply: TowerDifficult"},
    {"PresetThree", "PlayerInfoDatas", R"({"PlayerLevel":3,"NowPresetNum":3})",
     "PlayerInfoDatas invalid before cloud apply: NowPresetNum"},
    {"NegativeLevel", "PlayerInfoDatas", R"({"PlayerLevel":-1})", "PlayerInfoDatas invalid before cloud apply: PlayerLevel"},
    {"NegativeZirl", "PlayerInfoDatas", R"({"PlayerLevel":3,"HaveZirls":-5})",
     "PlayerInfoDatas invalid before cloud apply: HaveZirls"},
    {"NegativeSkillLevel", "CharSkillDatas",
     R"({"UseCharSkillPoint":[0,0,0,0,0],"HaveCharSkillPoint":[0,0,0,0,0],"CharLv":[[0,-1],[],[],[],[]]})",
     "CharSkillDatas invalid before cloud apply: CharLv"},
    {"TwentyNineSkillLevelsPass", "CharSkillDatas",
     R"({"UseCharSkillPoint":[0,0,0,0,0],"HaveCharSkillPoint":[0,0,0,0,0],"CharLv":[[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1],[],[],[],[]]})",
     ""},
    {"ThirtySkillLevelsFail", "CharSkillDatas",
     R"({"UseCharSkillPoint":[0,0,0,0,0],"HaveCharSkillPoint":[0,0,0,0,0],"CharLv":[[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1],[],[],[],[]]})",
     "CharSkillDatas invalid before cloud apply: Invalid character skill list"},
    {"PetOfNoKind", "PetDatas", R"({"NowSetPetNum":[-1,-1,12,-1,-1],"havePets":[]})",
     "PetDatas invalid before cloud apply: NowSetPetNum"},
    {"CostumeOfNoModel", "CostumeDatas", R"({"NowEquipedModel":11,"HaveCostumes":[]})",
     "CostumeDatas invalid before cloud apply: NowEquipedModel"},
    {"MainArtifactBeyondTheTable", "ArtifactInfoDatas",
     R"({"MainArtifact":[-1,103,-1,-1,-1],"ArtifactNotificationOn":[],"ArtifactLv":[]})",
     "ArtifactInfoDatas invalid before cloud apply: MainArtifact"},
    {"NegativeArtifactLevel", "ArtifactInfoDatas",
     R"({"MainArtifact":[-1,-1,-1,-1,-1],"ArtifactNotificationOn":[true],"ArtifactLv":[-2]})",
     "ArtifactInfoDatas invalid before cloud apply: ArtifactLv"},
    {"NegativeQuestCount", "QuestDatas",
     R"({"QuestType":[1,1,1],"QuestLevel":[1,1,1],"QuestTower":[0,0,0],"QuestCurNum":[0,-3,0],"QuestMaxNum":[5,5,5],"QuestReward":[1,1,1],"QuestTowerDifficult":[0,0,0]})",
     "QuestDatas invalid before cloud apply: QuestCurNum"},
    {"StoragePagesHoldMarkersOfAnyValue", "StorageNumDatas", R"({"StorageNum":[1,-1]})", ""},
    {"DropListsOfUnequalLength", "AccumDropPerItems",
     R"({"Sword0002":[],"Armor0002":[],"Head0002":[],"Shoes0002":[],"Ring0002":[],"Sword0003":[],"Armor0003":[],"Head0003":[],"Shoes0003":[],"Ring0003":[],"LastBossKillAndGet":[],"GetLastBossKillAndGet":[],"OtherWorldItem":[0,0,0,0,0,0,0,0,0],"OtherWorldItem00":[0,0,0,0,0,0,0,0,0],"OtherWorldItem10":[0,0,0,0,0,0,0,0,0],"OtherWorldItem20":[0,0,0,0,0,0,0,0,0],"OtherWorldItem30":[0,0,0,0,0,0,0,0,0],"OtherWorldItem40":[0,0,0,0,0,0,0,0],"SwordOther0003":[],"NecklaceOther0003":[],"Necklace0002":[],"Necklace0003":[]})",
     "AccumDropPerItems invalid before cloud apply: Paired drop arrays have different lengths"},
    {"NegativeDropCounter", "AccumDropPerItems",
     R"({"Sword0002":[-1],"Armor0002":[0],"Head0002":[0],"Shoes0002":[0],"Ring0002":[0],"Sword0003":[],"Armor0003":[],"Head0003":[],"Shoes0003":[],"Ring0003":[],"LastBossKillAndGet":[],"GetLastBossKillAndGet":[],"OtherWorldItem":[],"OtherWorldItem00":[],"OtherWorldItem10":[],"OtherWorldItem20":[],"OtherWorldItem30":[],"OtherWorldItem40":[],"SwordOther0003":[],"NecklaceOther0003":[],"Necklace0002":[],"Necklace0003":[]})",
     "AccumDropPerItems invalid before cloud apply: drop counter"},
};

class CloudRangeChecks : public ::testing::TestWithParam<RangeCase> {};

TEST_P(CloudRangeChecks, RefuseAFieldItsOwnerCannotReadByName) {
    const RangeCase& c = GetParam();
    rt::test::TempFolder folder;
    StartupScene world(folder.path());
    NimbusCloudSaveData& cloud = world.Cloud();
    // 2 appears as the level in none of the records, which hold 3 or -1, so a write from a refused
    // record would show up here.
    rt::SecurePrefs::setInt("PlayerLevel", 2);
    // The snapshot gets this single record, so the outcome depends on it and not on other parts of
    // a copy.
    cloud.cloudPayloadSnapshot[c.key] = c.record;
    const bool passed = cloud.LoadPlayDatas();
    EXPECT_EQ(passed, *c.message == '\0');
    std::string message;
    // The message stays "" when no record has this scope, which is what the passing rows compare
    // with. If there were several, the last one would count.
    for (const SaveDataLoadRecord& r : SaveDataIntegrityGuard::Records())
        if (r.Scope == std::string("CloudJson:") + c.key) message = r.Message;
    EXPECT_EQ(message, c.message);
    if (!passed) {
        EXPECT_EQ(rt::SecurePrefs::getInt("PlayerLevel", 0), 2) << "nothing of the copy was written";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CloudRangeChecks, ::testing::ValuesIn(kRangeCases), test_support::CaseName{});

TEST(CloudSignatureBeforeApply, AnUnsignedCopyAfterASignedOneGivesTheDowngradeReason) {
    CloudTextMap copy = CapturedCopy(4, 1);
    rt::test::TempFolder folder;
    StartupScene world(folder.path());
    NimbusCloudSaveData& cloud = world.Cloud();
    // The snapshot is filled directly, without a cloud read, so the check can be called on its
    // own.
    cloud.cloudPayloadSnapshot = std::move(copy);
    std::string reason;
    EXPECT_TRUE(cloud.VerifyCloudSignatureBeforeApply(reason)) << reason;
    // Verifying a signed copy leaves this mark on the device. It is what lets the next check tell
    // a signature that has gone missing from a player who has not had signed data yet.
    EXPECT_TRUE(rt::SecurePrefs::getBool(NimbusCloudSaveData::SignatureSeenKey, false));
    cloud.cloudPayloadSnapshot.erase(CloudSaveSignature::Key);
    EXPECT_FALSE(cloud.VerifyCloudSignatureBeforeApply(reason));
    EXPECT_EQ(reason, "cloud signature missing but signed data existed before (possible downgrade/tamper)");
    // Capturing starts after the two direct calls above, so the warning found at the end must come
    // from ValidateCloudPayloadsBeforeApply itself.
    rt::LogCapture log;
    EXPECT_TRUE(cloud.ValidateCloudPayloadsBeforeApply()) << "the signature alone refuses nothing";
    // The copy's records are whole apart from the signature, so any "CloudJson:" record here would
    // mean that a range check refused good data.
    for (const SaveDataLoadRecord& r : SaveDataIntegrityGuard::Records())
        if (r.Scope.starts_with("CloudJson:")) ADD_FAILURE() << r.Scope << ": " << r.Message;
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "possible downgrade/tamper"));
}

// --- Recovery from a verified backup ----------------------------------------------------------

struct RecoveryCase {
    const char* name;
    std::vector<int> takenSlots = {};  // "Backup_Recovery_Previous_" n already in the cloud
    // 0 means the device has no revision for the account; the test then writes neither the
    // revision nor the owner key.
    int deviceRevision = 0;            // "AccountCloudRevision" of the device
    bool answer = true;
    bool withBackup = true;
    // Expected:
    const char* panel;
    // Also tells the test whether a restore is expected: a non-empty slot selects the checks for a
    // restored cloud, "" those for an unchanged one.
    const char* keptIn;    // the slot the replaced cloud data went to, "" for none
    int revision;          // "SaveRevision" of the cloud afterwards (the damaged copy's is 5)
};

// The restored copy gets a revision one above the highest known: 5 in the cloud gives 6, and with
// 9 on the device it gives 10. The replaced data goes to the first free slot of 0 to 2; with all
// three taken the restore is refused, so no earlier copy is overwritten.
const RecoveryCase kRecoveryCases[] = {
    {.name = "RestoresTheBackupAndKeepsTheDamagedCopyInSlotZero", .panel = "touch", .keptIn = "Backup_Recovery_Previous_0",
     .revision = 6},
    {.name = "TakenSlotZeroUsesSlotOne", .takenSlots = {0}, .panel = "touch", .keptIn = "Backup_Recovery_Previous_1",
     .revision = 6},
    {.name = "RevisionIsOneAboveTheDevicesWhenThatIsHighest", .deviceRevision = 9, .panel = "touch",
     .keptIn = "Backup_Recovery_Previous_0", .revision = 10},
    {.name = "DeclinedRestoreLeavesTheCloudAsItWas", .answer = false, .panel = "blocked recovery_blocked", .keptIn = "",
     .revision = 5},
    {.name = "FullHistoryRefusesTheRestore", .takenSlots = {0, 1, 2}, .panel = "blocked recovery_blocked", .keptIn = "",
     .revision = 5},
    {.name = "NoBackupBlocks", .withBackup = false, .panel = "blocked recovery_blocked", .keptIn = "", .revision = 5},
};

class CloudRecoveryTable : public ::testing::TestWithParam<RecoveryCase> {
protected:
    void TearDown() override {
        CloudServices::Install(nullptr, nullptr);
    }
};

TEST_P(CloudRecoveryTable, RestoresTheNewestVerifiedBackupOnlyWithAYes) {
    const RecoveryCase& c = GetParam();
    // The backup: a whole copy of level 6 with revision 3, as the save keeps one.
    CloudTextMap backup = CapturedCopy(6, 3);
    // The metadata carries revision 3, the same as the copy's own SaveRevision, so the two agree
    // when the backup is checked.
    backup[CloudSaveBackupUtility::SaveMetaKey] = CloudSaveBackupUtility::BuildSaveMetaJson(3, "ok", "", "2", "");
    // The cloud's own copy (revision 5) lost its bag.
    CloudTextMap current = CapturedCopy(8, 5);
    // Without its bag the cloud copy is incomplete and can't be loaded, which sends the start
    // looking for a backup.
    current.erase("InventoryItems");
    if (c.withBackup)
        current[CloudSaveBackupUtility::BackupDaily0] =
            CloudSaveBackupUtility::BuildBackupPayload(backup, "daily", "cloud", 3, "daily backup");
    // The text is no real backup; what matters is that the key exists, which makes the slot taken.
    for (int n : c.takenSlots)
        current[CloudSaveBackupUtility::RecoveryPreviousPrefix + std::to_string(n)] = "kept earlier";

    rt::test::TempFolder folder;
    CloudServer server(folder.path() / "cloud", true);
    ASSERT_TRUE(server.start());
    StartupScene world(folder.path(), WithQuests());
    auto seed = ClientOf(server);
    Finish(seed->SignInWithProvider(rt::cloud::Provider::Nimbus, std::string("identity of ") + c.name));
    const std::string account = seed->PlayerId();
    Seed(*seed, current);
    rt::SecurePrefs::setInt("PlayerLevel", 1);
    if (c.deviceRevision) {
        // The revision is written together with its owner, so that it counts as this account's
        // revision and not as one left by another.
        rt::SecurePrefs::setString(NimbusCloudSaveData::OwnerKey, account);
        rt::SecurePrefs::setInt(NimbusCloudSaveData::RevisionKey, c.deviceRevision);
    }
    // Stays 0 if the recovery question is not asked. The levels in play are 8 for the damaged
    // copy, 6 for the backup and 1 for the device, so a 6 proves that the question named the
    // backup's level.
    int askedLevel = 0;
    world.AnswerAccountQuestions([&askedLevel, answer = c.answer](const AccountActionsUI& modal) {
        if (modal.AskedQuestion() != AccountActionsUI::Question::CloudRecovery) return false;
        askedLevel = modal.QuestionLevel();
        return answer;
    });
    auto game = InstallProbedGame(server);

    ASSERT_TRUE(SettleLoad(world));
    EXPECT_EQ(world.PanelState(), c.panel);
    // Read back through the seeding client, so this is what the service holds and not what the
    // device believes it has written.
    const rt::cloud::CloudItems after = Finish(seed->LoadAll());
    const CloudTextMap values = NimbusCloudSaveData::CloudValues(after);
    EXPECT_EQ(CloudSnapshotSafety::ReadInt(values, "SaveRevision", false), c.revision);
    for (int n = 0; n < 3; ++n) {
        const std::string slot = CloudSaveBackupUtility::RecoveryPreviousPrefix + std::to_string(n);
        const bool taken = std::find(c.takenSlots.begin(), c.takenSlots.end(), n) != c.takenSlots.end();
        // Checks absence as well as presence. With slot 0 taken and the old data kept in slot 1,
        // slots 0 and 1 must exist and slot 2 must not.
        EXPECT_EQ(values.find(slot) != values.end(), taken || slot == c.keptIn) << slot;
    }
    if (*c.keptIn) {
        EXPECT_EQ(askedLevel, 6);
        EXPECT_EQ(rt::SecurePrefs::getInt("PlayerLevel", 0), 6) << "the restored copy was loaded";
        EXPECT_TRUE(values.find("InventoryItems") != values.end());
    } else {
        EXPECT_EQ(rt::SecurePrefs::getInt("PlayerLevel", 0), 1);
        // The damaged copy had no bag, so a bag found here would mean that something was restored
        // without the player's yes or without a free slot.
        EXPECT_TRUE(values.find("InventoryItems") == values.end()) << "the cloud is unchanged";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CloudRecoveryTable, ::testing::ValuesIn(kRecoveryCases), test_support::CaseName{});

// --- The start panel's recoveries ------------------------------------------------------------

TEST(CloudLocalRecovery, OfflineGivesFalseAndARunningRecoveryGivesTrueWithoutAnotherLoad) {
    rt::test::TempFolder folder;
    StartupScene world(folder.path());
    NimbusCloudSaveData& cloud = world.Cloud();
    // The three answers are asked for in steps, each changing one condition: first nothing is
    // damaged, then there is damage but no service, then a recovery is marked as running.
    EXPECT_FALSE(cloud.TryStartLocalSaveRecoveryFromCloud()) << "nothing is damaged";
    SaveDataIntegrityGuard::ReportFailure("Inventory", "InventoryData", SaveDataLoadIssue::JsonParseFailed, "bad json",
                                          -1, 10);
    CloudServices::Install(nullptr, nullptr);
    EXPECT_FALSE(cloud.TryStartLocalSaveRecoveryFromCloud()) << "offline";
    // Set by hand to stand for a recovery in progress. The call below gives true although the
    // services are still absent, so a running recovery is recognised before being offline can turn
    // the call down.
    cloud.localSaveRecoveryStarted = true;
    const int before = cloud.loadRequests;
    EXPECT_TRUE(cloud.TryStartLocalSaveRecoveryFromCloud());
    EXPECT_EQ(cloud.loadRequests, before);
}

// The start has to pass without a load first, with both sides at level 7. The damage is reported
// only after that, so the load counted below comes from the panel's own check.
TEST(CloudLocalRecovery, DamagedLocalDataWithAVersionCheckedCloudCopyStartsARecoveryLoadWithItsToast) {
    const CloudTextMap copy = CapturedCopy(7, 4);
    rt::test::TempFolder folder;
    CloudServer server(folder.path() / "cloud", true);
    ASSERT_TRUE(server.start());
    StartupScene world(folder.path(), WithQuests());
    auto seed = ClientOf(server);
    Finish(seed->SignInWithProvider(rt::cloud::Provider::Nimbus, "identity of a damaged device"));
    Seed(*seed, copy);
    rt::SecurePrefs::setInt("PlayerLevel", 7);  // the device is not behind: the start plays it
    auto game = InstallProbedGame(server);
    ASSERT_TRUE(SettleLoad(world));
    ASSERT_EQ(world.PanelState(), "touch");

    // The bag turns out damaged when the gate looks again.
    SaveDataIntegrityGuard::ReportFailure("Inventory", "InventoryData", SaveDataLoadIssue::JsonParseFailed, "bad json",
                                          -1, 10);
    NimbusCloudSaveData& cloud = world.Cloud();
    const int before = cloud.loadRequests;
    // True means that the panel is blocked for now. The same call starts the load and shows the
    // toast, which is why both are checked before any further frame runs.
    EXPECT_TRUE(world.Panel().CheckAndBlockIfSaveDamaged());
    EXPECT_EQ(cloud.loadRequests, before + 1);
    // Asserted rather than expected, because back() on an empty list is undefined.
    ASSERT_FALSE(world.Toasts().shownMessages.empty());
    EXPECT_EQ(world.Toasts().shownMessages.back().text, RuntimeUiText::Get("recovery_cloud_try"));
    ASSERT_TRUE(SettleLoad(world));
    EXPECT_FALSE(cloud.localSaveRecoveryStarted) << "the load clears the recovery when it ends";
    EXPECT_EQ(world.PanelState(), "touch") << "the cloud's bag replaced the damaged one";
    std::string reason;
    // The panel alone could look fine while the guard still held the old failure, so the guard is
    // asked directly as well.
    EXPECT_FALSE(NimbusCloudSaveData::HasLocalSaveIntegrityIssue(reason)) << reason;
    CloudServices::Install(nullptr, nullptr);
}

// No client signs in here, so the retry finds no session to go on with and can't tell which
// account the progress belongs to.
TEST(CloudRecoveryRetry, WithoutACachedSessionEndsAskingForTheOriginalAccount) {
    rt::test::TempFolder folder;
    CloudServer server(folder.path() / "cloud", true);
    ASSERT_TRUE(server.start());
    StartupScene world(folder.path());
    auto game = InstallProbedGame(server);
    ASSERT_TRUE(world.Settle());
    rt::LogCapture log;
    NimbusCloudSaveData& cloud = world.Cloud();
    cloud.RetryCloudLoadRecovery();
    RunFramesUntil(world, [&] { return cloud.RetryTask().done(); }, std::chrono::seconds(10));
    // The wait above can also end by reaching its 10 seconds, so the task is checked again before
    // its outcome is looked at.
    ASSERT_TRUE(cloud.RetryTask().done());
    EXPECT_FALSE(cloud.dataSavingOrLoading);
    // The message differs from the usual "recovery_blocked": here the player can help, by signing
    // in with the account used before.
    EXPECT_EQ(world.PanelState(), "blocked cloud_original_account");
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "[CloudSave] Recovery retry failed: "));
    CloudServices::Install(nullptr, nullptr);
}

}  // namespace
}  // namespace game
