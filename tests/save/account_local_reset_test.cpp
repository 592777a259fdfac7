// The account reset journal and the cloud-load marker: their operations and refusals, the wipe
// of a completed reset, the start-up's judgement of a journal left on disk (completed, or set
// aside when the protected store does not vouch for it or it could never complete), and a kill
// of a child process at every step of a reset and of a cloud load, with the next start acted
// out in the test process.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "common/invalid_operation_error.h"
#include "common/io_error.h"
#include "platform/core/log.h"
#include "platform/core/save_scope.h"
#include "platform/data/files.h"
#include "platform/data/player_prefs.h"
#include "platform/data/save_writer.h"
#include "platform/data/secure_prefs.h"
#include "save/account_local_reset.h"
#include "save/cloud_load_recovery.h"
#include "save/save_data_integrity_guard.h"
#include "save/save_test_folder.h"
#include "save/secure_save_file.h"
#include "support/case_name.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Runs the account reset and the cloud load against files and preference stores in a test folder.
// A reset goes through Prepare, Commit and Complete, and ResumeCommittedReset decides at the next
// start what a journal on disk means. The fixture seeds a player's progress, Restart clears the
// static state and reopens the stores from disk, and Progress sums up what survived. The kill
// tests run the operation in a forked child that shares the folder and then restart in the parent.
std::string RefusalOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const InvalidOperationError& e) {
        // A refusal is returned as its bare message; the handlers below add a prefix, so a disk
        // error cannot pass for an expected refusal.
        return e.what();
    } catch (const IoError& e) {
        return std::string("io error: ") + e.what();
    } catch (const std::exception& e) {
        return std::string("other error: ") + e.what();
    }
    return "accepted";
}

class AccountResetTest : public test::SaveFolderTest {
protected:
    void SetUp() override {
        test::SaveFolderTest::SetUp();
        rt::Log::setSink([this](const rt::LogRecord& r) {
            // Keeps the lines with this prefix, so the log checks, including the one that no id
            // appears, apply to those alone.
            if (r.message.starts_with("[CloudSave]")) log_.push_back(r.message);
        });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture and writes to log_, so it goes before anything
        // else is taken down.
        rt::Log::setSink(nullptr);
        // The store reopened by Restart was opened after the base fixture's setup, so it is closed
        // before the base fixture tears down.
        restarted_.reset();
        test::SaveFolderTest::TearDown();
    }

    // A player's progress: item files with copies, a box page with a quarantined copy, the store's
    // evidence of play, a plain preference, and files of other names that a reset keeps.
    void SeedProgress() {
        WriteProtected("InventoryData", R"({"items":[1]})");
        WriteProtected("VRK-StorageData3", R"({"items":[3]})");
        // Backups, a last good copy and quarantined copies hold the same progress as the main
        // files; one left behind would let a wiped account's items come back.
        for (const char* copy : {"InventoryData.bak0", "InventoryData.lkg", "InventoryData.quarantine.20240101000000",
                                 "VRK-StorageData3.bak2", "VRK-StorageData3.quarantine.20240102000000"}) {
            rt::Files::writeText(path(copy), "copy");
        }
        // Begins with an item file's name without being a copy of it, so a reset that deleted by
        // bare prefix would be caught here.
        rt::Files::writeText(path("InventoryDataNotes.txt"), "kept");
        rt::Files::writeText(path("VRK-StorageData10"), "kept");
        // The store value that shows the player has played; the start-up weighs such evidence when
        // no record backs a journal.
        rt::SecurePrefs::setInt("PlayerLevel", 12);
        rt::PlayerPrefs::setString("KeyAttack", "J");
    }
    // Returns void because ASSERT_TRUE needs that; a failure ends this helper, not the calling
    // test.
    void WriteProtected(const char* name, const std::string& text) {
        ASSERT_TRUE(SecureSaveFile::Create(name).writeAllText(text).success);
    }

    // What a start finds: "progress" (every seeded file and value), "wiped" (none of them, the
    // files of other names still there), or a list of what is mixed.
    std::string Progress() const {
        const std::vector<std::string> files{"InventoryData", "VRK-StorageData3", "InventoryData.bak0",
                                             "InventoryData.lkg", "InventoryData.quarantine.20240101000000",
                                             "VRK-StorageData3.bak2", "VRK-StorageData3.quarantine.20240102000000"};
        int present = 0;
        // Counts the files so that a partial wipe shows up as a number between 0 and 7.
        for (const std::string& f : files) present += rt::Files::exists(path(f)) ? 1 : 0;
        const bool level = rt::SecurePrefs::getInt("PlayerLevel") == 12;
        const bool plain = rt::PlayerPrefs::getString("KeyAttack") == "J";
        const bool others = rt::Files::exists(path("InventoryDataNotes.txt")) && rt::Files::exists(path("VRK-StorageData10"));
        // Checked first: losing an unrelated file is an error whether the progress was kept or
        // wiped.
        if (!others) return "files of other names deleted";
        if (present == static_cast<int>(files.size()) && level && plain) return "progress";
        if (present == 0 && !level && !plain) return "wiped";
        // A half-finished reset lands here: with all files present but the level gone it reads
        // "mixed: files 7 level 0 plain 1", which equals no expected text and shows what is left.
        return "mixed: files " + std::to_string(present) + " level " + std::to_string(level) + " plain " +
               std::to_string(plain);
    }

    // The rest of the name varies, so set-aside journals are found by their prefix.
    std::vector<fs::path> StrayJournals() const {
        return rt::Files::listByPrefix(folder(), "account-reset.pending.stray.");
    }

    // The next start of the program on the folder: the statics of a new process, the stores read
    // from the disk again after the writer's recovery, then the start-up hook.
    void Restart() {
        // A new process begins with these statics at their defaults; a value left over from the
        // earlier steps would hide what the start-up works out from disk.
        AccountLocalReset::Pending = false;
        AccountLocalReset::Completion.reset();
        CloudLoadRecovery::Applying = false;
        CloudLoadRecovery::Loading = false;
        SaveDataIntegrityGuard::ResetForTests();
        // Closes the store of an earlier restart before its folder is recovered and opened again.
        restarted_.reset();
        // Runs before the store is opened, so that the store reads the recovered files. The prefs
        // folder is recovered by a call of its own.
        rt::SaveWriter::recover(folder());
        rt::SaveWriter::recover(folder() / "prefs");
        restarted_ = std::make_unique<rt::SecurePrefs::Scoped>(folder() / "prefs");
    }
    // Kept apart from Restart, so that a test can look at the reopened store or install a fault
    // before the start-up hook runs.
    void RestartAndResume() {
        Restart();
        AccountLocalReset::ResumeCommittedReset();
    }

    bool Logged(std::string_view part) const {
        for (const std::string& line : log_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> log_;
    std::unique_ptr<rt::SecurePrefs::Scoped> restarted_;
};

// --- Prepare and Commit ---

TEST_F(AccountResetTest, PrepareWritesTheOperationWithoutALineEndAndRefusesOthers) {
    AccountLocalReset::Prepare("logout");
    // Compared as exact text, since a journal with a line end is refused later on.
    EXPECT_EQ(rt::Files::readText(AccountLocalReset::PreparedJournal()), "logout");
    EXPECT_EQ(AccountLocalReset::PreparedJournal().filename(), "account-reset.pending.prepared");
    EXPECT_FALSE(rt::Files::exists(AccountLocalReset::Journal()));
    // Preparing is not yet a decision: the flag stays down until Commit.
    EXPECT_FALSE(AccountLocalReset::Pending);
    // Wrong case, a line end, an empty text and an unknown word; both entry points have to refuse
    // each, or a journal could be written that no start can complete.
    for (const char* bad : {"Logout", "delete\n", "", "wipe"}) {
        EXPECT_EQ(RefusalOf([&] { AccountLocalReset::Prepare(bad); }), "Invalid account operation.") << bad;
        EXPECT_EQ(RefusalOf([&] { AccountLocalReset::Commit(bad); }), "Invalid account operation.") << bad;
    }
}

TEST_F(AccountResetTest, CommitWithoutAPreparedJournalPreparesOneFirst) {
    AccountLocalReset::Commit("delete");
    EXPECT_EQ(rt::Files::readText(AccountLocalReset::Journal()), "delete");
    // The prepared file becomes the journal, so none is left for a later start to find.
    EXPECT_FALSE(rt::Files::exists(AccountLocalReset::PreparedJournal()));
    EXPECT_TRUE(AccountLocalReset::Pending);
}

TEST_F(AccountResetTest, CommitReplacesAPreparedJournalOfAnotherOperation) {
    AccountLocalReset::Prepare("logout");
    AccountLocalReset::Commit("delete");
    // The operation given to Commit decides, not the one prepared before it.
    EXPECT_EQ(rt::Files::readText(AccountLocalReset::Journal()), "delete");
}

TEST_F(AccountResetTest, CommittingTwiceIsHarmlessAndAnotherOperationIsRefused) {
    AccountLocalReset::Prepare("delete");
    AccountLocalReset::Commit("delete");
    // Cleared by hand so that the check below shows the repeated Commit raising it again from the
    // journal on disk.
    AccountLocalReset::Pending = false;
    EXPECT_EQ(RefusalOf([] { AccountLocalReset::Commit("delete"); }), "accepted");
    EXPECT_TRUE(AccountLocalReset::Pending);
    // Once a journal is committed, a different operation must not replace it; the text on disk
    // stays as it was.
    EXPECT_EQ(RefusalOf([] { AccountLocalReset::Commit("logout"); }), "Another account reset is pending.");
    EXPECT_EQ(rt::Files::readText(AccountLocalReset::Journal()), "delete");
}

// --- Complete ---

TEST_F(AccountResetTest, CompleteWipesTheAccountsLocalDataOnly) {
    SeedProgress();
    // The marker names the account being wiped; left behind, it would refuse the next account's
    // cloud load.
    rt::Files::writeText(CloudLoadRecovery::Marker(), "player-1");
    // A recorded load failure describes a file that the reset deletes, so the record has to go
    // with it.
    SaveDataIntegrityGuard::ReportFailure("Inventory", "InventoryData", SaveDataLoadIssue::ReadFailed, "bad", -1, 0);
    AccountLocalReset::Prepare("delete");
    AccountLocalReset::Commit("delete");

    AccountLocalReset::Complete();

    EXPECT_EQ(Progress(), "wiped");
    EXPECT_FALSE(rt::Files::exists(AccountLocalReset::Journal()));
    EXPECT_FALSE(rt::Files::exists(AccountLocalReset::PreparedJournal()));
    EXPECT_FALSE(CloudLoadRecovery::Pending());
    EXPECT_TRUE(SaveDataIntegrityGuard::Records().empty());
    // The store's record must vanish too, or it would vouch for a stray journal found later.
    EXPECT_FALSE(rt::SecurePrefs::hasKey(AccountLocalReset::StoreRecordKey));
    EXPECT_FALSE(AccountLocalReset::Pending);
    EXPECT_EQ(AccountLocalReset::ConsumeCompletion(), std::optional<std::string>("delete"));
    // The completion is handed out once; a second call finds nothing, so the caller does not react
    // to it twice.
    EXPECT_EQ(AccountLocalReset::ConsumeCompletion(), std::nullopt);
}

TEST_F(AccountResetTest, PrepareAndCommitAreRefusedInsideASaveOperation) {
    // The store record would only be gathered by the open operation, so the journal could reach
    // the device without the record that vouches for it.
    constexpr const char* kRefusal = "An account reset cannot be journalled inside a save operation.";
    {
        // The open scope makes the call a nested one; it closes at the end of the block, which
        // lets the Prepare further down succeed.
        rt::SaveScope operation;
        EXPECT_EQ(RefusalOf([] { AccountLocalReset::Prepare("delete"); }), kRefusal);
    }
    // The refusal comes before any file is written.
    EXPECT_FALSE(rt::Files::exists(AccountLocalReset::PreparedJournal()));
    AccountLocalReset::Prepare("delete");
    {
        rt::SaveScope operation;
        EXPECT_EQ(RefusalOf([] { AccountLocalReset::Commit("delete"); }), kRefusal);
    }
    EXPECT_FALSE(rt::Files::exists(AccountLocalReset::Journal()));
    EXPECT_FALSE(AccountLocalReset::Pending);
    // The refused Commit left the record at its prepared stage, so store and journal still agree.
    EXPECT_EQ(rt::SecurePrefs::getString(AccountLocalReset::StoreRecordKey), "prepared:delete");
}

TEST_F(AccountResetTest, ClearAbandonedDropsAPreparedResetButNeverACommittedOne) {
    AccountLocalReset::Prepare("delete");
    AccountLocalReset::ClearAbandoned();
    EXPECT_FALSE(rt::Files::exists(AccountLocalReset::PreparedJournal()));
    // The file and the record go together: a record without its file would be evidence for an
    // operation that was given up.
    EXPECT_FALSE(rt::SecurePrefs::hasKey(AccountLocalReset::StoreRecordKey));
    // Reads the store from disk again, which tells a stored removal from one made in memory alone.
    Restart();
    EXPECT_FALSE(rt::SecurePrefs::hasKey(AccountLocalReset::StoreRecordKey)) << "on the device too";

    AccountLocalReset::Commit("logout");
    AccountLocalReset::ClearAbandoned();
    // A committed reset is past the point of return, so both the journal and its record survive
    // the call.
    EXPECT_EQ(rt::Files::readText(AccountLocalReset::Journal()), "logout");
    EXPECT_EQ(rt::SecurePrefs::getString(AccountLocalReset::StoreRecordKey), "committed:logout");
}

TEST_F(AccountResetTest, CompleteRefusesWithoutAJournalOrWithAnInvalidOne) {
    EXPECT_EQ(RefusalOf([] { AccountLocalReset::Complete(); }), "No confirmed account reset.");
    EXPECT_FALSE(AccountLocalReset::Pending);
    SeedProgress();
    for (const char* text : {"delete\n", "DELETE", "logout "}) {
        // Written directly, because Prepare and Commit would refuse these texts.
        rt::Files::writeText(AccountLocalReset::Journal(), text);
        // Reset for each text, so the flag checked below was raised by this call.
        AccountLocalReset::Pending = false;
        EXPECT_EQ(RefusalOf([] { AccountLocalReset::Complete(); }), "Invalid account reset journal.") << text;
        // The call refuses, but the journal is still there, so the reset counts as pending and
        // nothing has been wiped.
        EXPECT_TRUE(AccountLocalReset::Pending) << text;
        EXPECT_EQ(Progress(), "progress") << text;
    }
}

// --- The start-up ---

struct ResumeCase {
    const char* name;
    bool progress;                   // the player has played on this device
    const char* storeRecord;         // the store's record of the journal, or nullptr
    const char* journal;             // the journal's text, or nullptr
    bool prepareInProcess;           // a real Prepare (and Commit when `commit`) made the files
    bool commit;
    const char* expected;            // Progress() after the start ("wiped", "progress"), "new"
                                     // (nothing to check), "items" (only a bag file: kept)
    bool setAside;                   // the journal was renamed out of the way
    const char* logged;              // a part of the "[CloudSave]" log, or nullptr
};

class AccountResetResume : public AccountResetTest, public ::testing::WithParamInterface<ResumeCase> {};

// Each row builds the state a previous run could have left, then restarts and checks the data, the
// completion and the set-aside file.
TEST_P(AccountResetResume, TheStartCompletesOnlyAJournalTheStoreVouchesFor) {
    const ResumeCase& c = GetParam();
    if (c.progress) SeedProgress();
    const bool itemsOnly = std::string(c.expected) == "items";
    // Items without any store value: the file alone has to be enough to keep a journal without a
    // record from wiping the player.
    if (itemsOnly) WriteProtected("InventoryData", R"({"items":[7]})");
    if (c.prepareInProcess) {
        AccountLocalReset::Prepare("delete");
        if (c.commit) AccountLocalReset::Commit("delete");
    }
    if (c.storeRecord) rt::SecurePrefs::setString(AccountLocalReset::StoreRecordKey, c.storeRecord);
    // Written past the program's own steps, so the store holds no record of it unless the row
    // supplies one.
    if (c.journal) rt::Files::writeText(AccountLocalReset::Journal(), c.journal);
    const bool newPlayer = !c.progress;

    RestartAndResume();

    EXPECT_FALSE(AccountLocalReset::Pending) << "a journal never keeps writes refused after the start";
    // Holds in each row: a completed journal is deleted, a refused one is renamed, and a prepared
    // one never had this name.
    EXPECT_FALSE(rt::Files::exists(AccountLocalReset::Journal()));
    const std::string progress = Progress();
    if (itemsOnly) {
        // Reads the content back, so a file that was emptied or written anew would not count as
        // kept.
        EXPECT_EQ(ReadProtected(path("InventoryData")), R"({"items":[7]})");
    } else if (newPlayer) {
        // Nothing was seeded, so Progress() would only report the missing files of other names;
        // this line just checks that the row says so.
        EXPECT_EQ(std::string(c.expected), "new");
    } else {
        EXPECT_EQ(progress, c.expected);
    }
    const bool completed = AccountLocalReset::ConsumeCompletion().has_value();
    // A completion is due when a journal existed, written by the row or by Commit, and was not set
    // aside. PreparedOnlyDoesNothing has neither, so it expects none.
    EXPECT_EQ(completed, !c.setAside && (c.journal || c.commit));
    // Stops on a wrong count, because the next check reads element 0.
    ASSERT_EQ(StrayJournals().size(), c.setAside ? 1u : 0u);
    if (c.setAside && c.journal) {
        EXPECT_EQ(rt::Files::readText(StrayJournals()[0]), c.journal) << "kept as it was";
    }
    if (c.logged) {
        EXPECT_TRUE(Logged(c.logged)) << c.logged;
    }
    EXPECT_FALSE(Logged("player-")) << "no ids or contents in the log";
}

// The store's record has to be committed and name the same operation: "committed:logout" does not
// cover a "delete" journal, and "prepared:logout" does not even cover "logout". Without a record,
// a journal still completes when there is no sign of play, as there is nothing to lose. A
// malformed text is set aside even with a matching record, since Complete would refuse it at each
// start.
INSTANTIATE_TEST_SUITE_P(
    Journals, AccountResetResume,
    ::testing::Values(
        ResumeCase{"CommittedByTheProgram", true, nullptr, nullptr, true, true, "wiped", false, nullptr},
        ResumeCase{"PreparedOnlyDoesNothing", true, nullptr, nullptr, true, false, "progress", false, nullptr},
        ResumeCase{"StrayJournalKeepsProgress", true, nullptr, "delete", false, false, "progress", true,
                   "no matching account operation in the protected store"},
        ResumeCase{"StrayJournalOfAnotherOperation", true, "committed:logout", "delete", false, false, "progress",
                   true, "set aside"},
        ResumeCase{"RecordOfTheSameOperation", true, "committed:delete", "delete", false, false, "wiped", false,
                   nullptr},
        // An exit abandoned after Prepare proves nothing for a journal found later.
        ResumeCase{"RecordFromPrepareOnly", true, "prepared:logout", "logout", false, false, "progress", true,
                   "no matching account operation in the protected store"},
        ResumeCase{"StrayJournalWithItemFilesButNoStoreEvidence", false, nullptr, "delete", false, false, "items",
                   true, "no matching account operation in the protected store"},
        ResumeCase{"StrayJournalOfANewPlayerCompletes", false, nullptr, "delete", false, false, "new", false, nullptr},
        ResumeCase{"LineEndCouldNeverComplete", true, "committed:delete", "delete\n", false, false, "progress", true,
                   "the journal holds no account operation"},
        ResumeCase{"CapitalsCouldNeverComplete", true, "committed:delete", "DELETE", false, false, "progress", true,
                   "the journal holds no account operation"},
        ResumeCase{"InvalidJournalOfANewPlayerIsSetAsideToo", false, nullptr, "logout\r\n", false, false, "new", true,
                   "set aside"}),
    test_support::CaseName{});

TEST_F(AccountResetTest, AResetThatFailsAtTheStartStaysPendingForARetry) {
    SeedProgress();
    AccountLocalReset::Commit("logout");
    // Restarts without the resume step, so that the fault can be installed before the hook runs.
    Restart();
    {
        // The first item file cannot be deleted.
        rt::Files::ScopedFaultHook hook([](rt::FileStep step, const fs::path& p) {
            if (step == rt::FileStep::Removed && p.filename() == "InventoryData") {
                // Thrown out of the fault hook, this reaches the reset as if the deletion itself
                // had failed.
                throw rt::FileError("remove", p, std::make_error_code(std::errc::permission_denied));
            }
        });
        // Must not throw: the failure is logged and the flag stays up, so the program can still
        // start.
        AccountLocalReset::ResumeCommittedReset();
    }
    EXPECT_TRUE(AccountLocalReset::Pending);
    EXPECT_TRUE(Logged("[CloudSave] Account reset needs retry: rt::FileError"));
    std::string reason;
    // While the reset is unfinished, local writes are refused; otherwise new data could be saved
    // between files that are still to be deleted.
    EXPECT_TRUE(SaveDataIntegrityGuard::ShouldBlockLocalWrite("Inventory", reason));
    EXPECT_EQ(reason, "Account reset incomplete");

    AccountLocalReset::Complete();  // the retry
    EXPECT_FALSE(AccountLocalReset::Pending);
    EXPECT_EQ(Progress(), "wiped");
}

// --- Kills at every step ---

constexpr int kKilled = 42;

// One place in the sequence of file steps: the child dies when `step` is reported for `file` for
// the given occurrence.
struct KillPoint {
    const char* name;
    rt::FileStep step;
    const char* file;  // the file name the step reports
    int occurrence;    // 1 for the first such step
    const char* expected;  // Progress() after the next start
};

// Runs `operation` in a child process that dies right after the kill point (never with
// occurrence 0). Returns the child's exit code: kKilled when it died there, 0 when it finished.
int RunInChild(const KillPoint& kill, const std::function<void()>& operation) {
    // The child gets a copy of the memory but works on the same folder. The parent's statics and
    // stores know nothing of its changes, which is why the tests restart before they check
    // anything.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A child that hangs is ended by SIGALRM after 30 seconds, so the parent's wait returns.
        alarm(30);
        int seen = 0;
        // Installed without a scope, since the child leaves through _exit and never returns to the
        // test.
        rt::Files::setFaultHook([&](rt::FileStep step, const fs::path& p) {
            // The order of the conditions matters: `seen` grows only for a matching step and file.
            // With "secure_prefs.json" and occurrence 2, the first rename passes and the second
            // one kills. Occurrence 0 never matches.
            if (kill.occurrence > 0 && step == kill.step && p.filename() == kill.file && ++seen == kill.occurrence) {
                ::_exit(kKilled);
            }
        });
        // An exception must not travel on into the test runner, which exists in the child as well;
        // it becomes exit code 1.
        try {
            operation();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gives 128 plus the signal's number, which differs from both
    // kKilled and 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class AccountResetKill : public AccountResetTest, public ::testing::WithParamInterface<KillPoint> {};

TEST_P(AccountResetKill, AKilledResetEndsWhollyDoneOrNotBegunAtTheNextStart) {
    const KillPoint& kill = GetParam();
    // Done in the parent before the fork, so the seeding writes are not counted as occurrences.
    SeedProgress();
    const int code = RunInChild(kill, [] {
        AccountLocalReset::Prepare("delete");
        AccountLocalReset::Commit("delete");
        AccountLocalReset::Complete();
    });
    // Without this check a misspelt file name would let the child finish, and a "wiped" row would
    // pass without testing a kill.
    ASSERT_EQ(code, kill.occurrence > 0 ? kKilled : 0) << "the kill point is reached";

    RestartAndResume();

    EXPECT_EQ(Progress(), kill.expected);
    EXPECT_FALSE(AccountLocalReset::Pending);
    EXPECT_FALSE(rt::Files::exists(AccountLocalReset::Journal()));
    EXPECT_TRUE(StrayJournals().empty()) << "the program's own journal is never taken for a stray one";
}

// The move of the journal to its final name is the turning point. Before it, even with the
// committed record already stored, the next start keeps everything; from it on, the next start
// finishes the wipe. StoreDeleted is the delicate row: the record went with the store, so the
// journal has to complete without it.
INSTANTIATE_TEST_SUITE_P(
    Steps, AccountResetKill,
    ::testing::Values(
        KillPoint{"PreparedRecordStored", rt::FileStep::Renamed, "secure_prefs.json", 1, "progress"},
        KillPoint{"PreparedJournalWritten", rt::FileStep::WrittenInPlace, "account-reset.pending.prepared", 1,
                  "progress"},
        KillPoint{"CommittedRecordStored", rt::FileStep::Renamed, "secure_prefs.json", 2, "progress"},
        KillPoint{"JournalCommitted", rt::FileStep::Moved, "account-reset.pending", 1, "wiped"},
        KillPoint{"FirstItemFileDeleted", rt::FileStep::Removed, "InventoryData", 1, "wiped"},
        KillPoint{"QuarantinedBoxCopyDeleted", rt::FileStep::Removed, "VRK-StorageData3.quarantine.20240102000000", 1,
                  "wiped"},
        KillPoint{"StoreDeleted", rt::FileStep::Removed, "secure_prefs.json", 1, "wiped"},
        KillPoint{"JournalRemoved", rt::FileStep::Removed, "account-reset.pending", 1, "wiped"},
        KillPoint{"NotKilled", rt::FileStep::Removed, "", 0, "wiped"}),
    test_support::CaseName{});

// --- The cloud-load marker ---

TEST_F(AccountResetTest, TheMarkerBelongsToTheAccountThatWroteIt) {
    // An empty id is refused even though no marker exists yet.
    EXPECT_EQ(RefusalOf([] { CloudLoadRecovery::RequireOwner(""); }),
              "Interrupted cloud load belongs to a different account.");
    // Without a marker there is no earlier owner, so a named account is accepted.
    EXPECT_EQ(RefusalOf([] { CloudLoadRecovery::RequireOwner("player-1"); }), "accepted");

    int created = 0;
    {
        // Counts created files: the second RequireLoad for the same account must leave the
        // existing marker alone.
        rt::Files::ScopedFaultHook hook([&](rt::FileStep step, const fs::path&) { created += step == rt::FileStep::Created; });
        CloudLoadRecovery::RequireLoad("player-1");
        CloudLoadRecovery::RequireLoad("player-1");
    }
    EXPECT_EQ(created, 1) << "written once";
    EXPECT_EQ(rt::Files::readText(CloudLoadRecovery::Marker()), "player-1");
    EXPECT_TRUE(CloudLoadRecovery::Pending());

    // Ids are compared exactly, so a trailing blank makes another account.
    for (const char* other : {"player-2", "player-1 ", ""}) {
        EXPECT_EQ(RefusalOf([&] { CloudLoadRecovery::RequireLoad(other); }),
                  "Interrupted cloud load belongs to a different account.")
            << other;
        EXPECT_EQ(RefusalOf([&] { CloudLoadRecovery::Complete(other); }),
                  "Interrupted cloud load belongs to a different account.")
            << other;
        EXPECT_EQ(RefusalOf([&] { (void)CloudLoadRecovery::BeginApply(other); }),
                  "Interrupted cloud load belongs to a different account.")
            << other;
    }
    // A refused BeginApply must not leave the flag up, as that would lift the block on local
    // writes.
    EXPECT_FALSE(CloudLoadRecovery::Applying);
    CloudLoadRecovery::Complete("player-1");
    EXPECT_FALSE(CloudLoadRecovery::Pending());

    rt::Files::writeText(CloudLoadRecovery::Marker(), "player-2");
    // Takes no id and removes the marker of whichever account wrote it, because the reset wipes
    // that account's data.
    CloudLoadRecovery::ClearAfterAccountReset();
    EXPECT_FALSE(CloudLoadRecovery::Pending());
    // Calling it again without a marker does nothing.
    CloudLoadRecovery::ClearAfterAccountReset();
}

TEST_F(AccountResetTest, TheApplyScopeLiftsTheMarkersRefusalWhileOpen) {
    std::string reason;
    {
        // Held in an optional so that the moved-from scope can be destroyed at a chosen moment.
        // BeginApply also leaves a marker, as the refusal at the end of the test shows.
        std::optional<CloudLoadRecovery::ApplyScope> first(CloudLoadRecovery::BeginApply("player-1"));
        EXPECT_TRUE(CloudLoadRecovery::Applying);
        // The load itself has to write local data, so an open scope suspends the refusal that the
        // marker causes.
        EXPECT_FALSE(SaveDataIntegrityGuard::ShouldBlockLocalWrite("Inventory", reason));
        CloudLoadRecovery::ApplyScope moved = std::move(*first);
        // Destroys the emptied scope while the new owner is still open.
        first.reset();
        EXPECT_TRUE(CloudLoadRecovery::Applying) << "a scope moved from closes nothing";
        moved.Dispose();
        // Closing twice is allowed; the destructor at the end of the block makes it a third time.
        moved.Dispose();
        EXPECT_FALSE(CloudLoadRecovery::Applying);
    }
    EXPECT_FALSE(CloudLoadRecovery::Applying);
    // Closing the scope does not finish the load: the marker remains until Complete, so writes are
    // refused again.
    EXPECT_TRUE(SaveDataIntegrityGuard::ShouldBlockLocalWrite("Inventory", reason));
    EXPECT_EQ(reason, "Cloud load incomplete");
}

class CloudLoadKill : public AccountResetTest, public ::testing::WithParamInterface<KillPoint> {};

// The load: marker, apply (the store takes the cloud's level), then the marker's completion.
TEST_P(CloudLoadKill, AKilledLoadIsNoticedAndOnlyItsAccountFinishesIt) {
    const KillPoint& kill = GetParam();
    SeedProgress();
    const int code = RunInChild(kill, [] {
        // The marker is on disk before the first change, so a kill in the middle of the apply can
        // be noticed.
        CloudLoadRecovery::RequireLoad("player-1");
        {
            CloudLoadRecovery::ApplyScope scope = CloudLoadRecovery::BeginApply("player-1");
            // Stands for the cloud's data: 40 replaces the seeded 12, which tells later whether
            // the apply reached the disk.
            rt::SecurePrefs::setInt("PlayerLevel", 40);
        }
        CloudLoadRecovery::Complete("player-1");
    });
    ASSERT_EQ(code, kill.occurrence > 0 ? kKilled : 0) << "the kill point is reached";

    RestartAndResume();

    const bool interrupted = std::string(kill.expected) == "interrupted";
    EXPECT_EQ(CloudLoadRecovery::Pending(), interrupted);
    EXPECT_FALSE(CloudLoadRecovery::Applying);
    std::string reason;
    EXPECT_EQ(SaveDataIntegrityGuard::ShouldBlockLocalWrite("Inventory", reason), interrupted);
    // Both directions are blocked: a half-applied load must neither be changed locally nor be
    // uploaded over the full copy in the cloud.
    EXPECT_EQ(SaveDataIntegrityGuard::ShouldBlockCloudSave(reason), interrupted);
    if (interrupted) {
        EXPECT_EQ(reason, "Cloud load incomplete");
        // The restart does not loosen the ownership: another account cannot apply its data over
        // the unfinished load.
        EXPECT_EQ(RefusalOf([] { (void)CloudLoadRecovery::BeginApply("player-2"); }),
                  "Interrupted cloud load belongs to a different account.");
        { CloudLoadRecovery::ApplyScope again = CloudLoadRecovery::BeginApply("player-1"); }
        // The same account may repeat the load from the start, and its completion removes the
        // marker.
        CloudLoadRecovery::Complete("player-1");
        EXPECT_FALSE(CloudLoadRecovery::Pending());
    }
    // MarkerWritten dies before the store changes, so 12 remains. StoreApplied already shows 40
    // and is still interrupted, because the marker and not the data decides whether a load is
    // finished.
    EXPECT_EQ(rt::SecurePrefs::getInt("PlayerLevel"), std::string(kill.name) == "MarkerWritten" ? 12 : 40);
}

// MarkerRemoved dies right after the deletion and counts as done: by then the data is stored, so
// nothing has to be repeated.
INSTANTIATE_TEST_SUITE_P(
    Steps, CloudLoadKill,
    ::testing::Values(KillPoint{"MarkerWritten", rt::FileStep::Created, "cloud-load.pending", 1, "interrupted"},
                      KillPoint{"StoreApplied", rt::FileStep::Renamed, "secure_prefs.json", 1, "interrupted"},
                      KillPoint{"MarkerRemoved", rt::FileStep::Removed, "cloud-load.pending", 1, "done"},
                      KillPoint{"NotKilled", rt::FileStep::Removed, "", 0, "done"}),
    test_support::CaseName{});

}  // namespace
}  // namespace game
