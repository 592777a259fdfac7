// The save writer: commits made of whole files, gathered by save scopes, made durable in order
// by the writer thread with waiting commits merged, failures that change nothing, the intent
// record that start-up recovery completes after a kill, and the frame as one commit.
#include "platform/data/save_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/background_work.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/runner.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/crypto.h"
#include "platform/data/data_folder.h"
#include "platform/data/files.h"
#include "platform/data/json.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Every step the fault hook sees, in order (the writer thread reports too).
class StepLog {
public:
    struct Step {
        FileStep step;
        fs::path path;
    };
    std::vector<Step> steps() const {
        std::lock_guard lock(mutex_);
        return steps_;
    }
    int count(FileStep s, const fs::path& p) const {
        int n = 0;
        for (const Step& x : steps()) n += x.step == s && x.path == p;
        return n;
    }
    int count(FileStep s) const {
        int n = 0;
        for (const Step& x : steps()) n += x.step == s;
        return n;
    }
    void add(FileStep s, const fs::path& p) {
        std::lock_guard lock(mutex_);
        steps_.push_back({s, p});
    }

private:
    mutable std::mutex mutex_;
    std::vector<Step> steps_;
};

class SaveWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousFolder_ = DataFolder::path();
        DataFolder::setPath(dir_.path());
        MainThreadQueue::clear();
    }
    void TearDown() override {
        Files::setFaultHook(nullptr);
        SaveWriter::stopThread();
        MainThreadQueue::clear();
        DataFolder::setPath(previousFolder_);
    }

    fs::path path(const std::string& name) const { return dir_ / name; }
    std::string text(const std::string& name) const {
        return Files::exists(path(name)) ? Files::readText(path(name)) : std::string("<missing>");
    }
    SaveWriter::Status write(const std::string& name, const std::string& content,
                             SaveWriter::ResultCallback callback = {}) {
        return SaveWriter::write(SaveFileWrite{path(name), Crypto::Bytes(content.begin(), content.end()), true},
                                 std::move(callback));
    }
    // Files beside the targets that are neither a target nor one of its copies.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_.path())) {
            const std::string n = e.path().filename().string();
            if (n.starts_with(".")) out.push_back(n);
        }
        return out;
    }
    // Versions v1..vn of A and B written one commit each, so both have all three backups.
    void writeVersions(int n) {
        for (int v = 1; v <= n; ++v) {
            SaveScope scope;
            write("A", std::string("A").append(std::to_string(v)));
            write("B", std::string("B").append(std::to_string(v)));
        }
    }
    // The file and its copies, by suffix, as text.
    std::map<std::string, std::string> copies(const std::string& name) const {
        std::map<std::string, std::string> out;
        for (const char* s : {"", ".bak0", ".bak1", ".bak2", ".lkg"}) out[s] = text(name + s);
        return out;
    }

    test::TempFolder dir_;
    fs::path previousFolder_;
};

TEST_F(SaveWriterTest, ImmediateWriteIsDurableAndToldAtOnceAndItsCopiesAreFilesOfTheirOwn) {
    std::vector<bool> told;
    for (int v = 1; v <= 4; ++v) {
        EXPECT_EQ(write("A", "A" + std::to_string(v), [&](const SaveCommitResult& r) { told.push_back(r.written); }),
                  SaveWriter::Status::Written);
        EXPECT_EQ(told.size(), static_cast<std::size_t>(v)) << "told before write returned";
    }
    EXPECT_EQ(copies("A"), (std::map<std::string, std::string>{
                               {"", "A4"}, {".bak0", "A3"}, {".bak1", "A2"}, {".bak2", "A1"}, {".lkg", "A4"}}));
    // Damage made to the file in place reaches no copy: each is a file with one name.
    std::set<ino_t> inodes;
    for (const char* s : {"", ".bak0", ".bak1", ".bak2", ".lkg"}) {
        struct stat st {};
        ASSERT_EQ(::stat(path(std::string("A") + s).c_str(), &st), 0) << s;
        EXPECT_EQ(st.st_nlink, 1u) << s;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << s;
        inodes.insert(st.st_ino);
    }
    EXPECT_EQ(inodes.size(), 5u);
    EXPECT_TRUE(leftovers().empty());
}

// A load hands over a copy of the file as its ".lkg"; a write of the file in the same commit
// brings its own, newer ".lkg", whichever came first.
TEST_F(SaveWriterTest, AWriteOfTheFileInTheSameCommitWinsOverASeparateLastKnownGoodWrite) {
    const auto lkgWrite = [&](const std::string& content) {
        SaveWriter::write(SaveFileWrite{path("A.lkg"), Crypto::Bytes(content.begin(), content.end()), false});
    };
    write("A", "A1");
    {
        SaveScope scope;
        lkgWrite("A1");
        write("A", "A2");
    }
    EXPECT_EQ(text("A.lkg"), "A2");
    {
        SaveScope scope;
        write("A", "A3");
        lkgWrite("A2");
    }
    EXPECT_EQ(text("A"), "A3");
    EXPECT_EQ(text("A.lkg"), "A3");
    EXPECT_EQ(text("A.bak0"), "A2");
}

TEST_F(SaveWriterTest, ScopeMakesOneCommitWithTheLastBytesOfEachFile) {
    StepLog log;
    Files::ScopedFaultHook hook([&](FileStep s, const fs::path& p) { log.add(s, p); });
    const auto before = SaveWriter::counters().commitsMade;
    int told = 0;
    {
        SaveScope outer;
        {
            SaveScope inner;
            EXPECT_EQ(write("A", "first", [&](const SaveCommitResult& r) { told += r.written; }),
                      SaveWriter::Status::Queued);
        }
        EXPECT_EQ(text("A"), "<missing>") << "an inner scope does not commit";
        write("B", "only", [&](const SaveCommitResult& r) { told += r.written; });
        write("A", "last", [&](const SaveCommitResult& r) { told += r.written; });
        EXPECT_EQ(told, 0);
    }
    EXPECT_EQ(text("A"), "last");
    EXPECT_EQ(text("B"), "only");
    EXPECT_EQ(told, 3);
    EXPECT_EQ(SaveWriter::counters().commitsMade - before, 1u);
    EXPECT_EQ(log.count(FileStep::TempWritten, path("A")), 1) << "a file written twice is written once";
    EXPECT_EQ(log.count(FileStep::IntentWritten), 1);
    EXPECT_EQ(log.count(FileStep::IntentRemoved), 1);
    EXPECT_EQ(log.count(FileStep::DirFlushed), 1) << "one folder flush per folder";
    EXPECT_FALSE(Files::exists(SaveWriter::intentRecordPath(dir_.path())));
}

TEST_F(SaveWriterTest, WriterThreadKeepsTheOrderAndMergesCommitsThatWait) {
    std::promise<void> reached, release;
    std::shared_future<void> released = release.get_future().share();
    StepLog log;
    Files::ScopedFaultHook hook([&](FileStep s, const fs::path& p) {
        log.add(s, p);
        // The first commit holds the writer until the others are waiting.
        if (s == FileStep::TempWritten && log.count(FileStep::TempWritten) == 1) {
            reached.set_value();
            released.wait();
        }
    });
    SaveWriter::startThread();
    const auto before = SaveWriter::counters().commitsMade;
    std::vector<std::string> told;
    const auto tell = [&](const char* what) {
        return [&told, what](const SaveCommitResult& r) { told.push_back(std::string(what) + (r.written ? "" : "!")); };
    };
    EXPECT_EQ(write("A", "A1", tell("A1")), SaveWriter::Status::Queued);
    reached.get_future().wait();
    write("A", "A2", tell("A2"));
    write("B", "B1", tell("B1"));
    write("A", "A3", tell("A3"));
    release.set_value();
    SaveWriter::flush();

    EXPECT_EQ(text("A"), "A3");
    EXPECT_EQ(text("B"), "B1");
    EXPECT_EQ(text("A.bak0"), "A1") << "A2 waited and was replaced by A3 before it reached the disk";
    EXPECT_EQ(log.count(FileStep::Renamed, path("A")), 2);
    EXPECT_EQ(SaveWriter::counters().commitsMade - before, 2u);
    EXPECT_TRUE(told.empty()) << "results wait for the main thread";
    MainThreadQueue::drain();
    EXPECT_EQ(told, (std::vector<std::string>{"A1", "A2", "B1", "A3"}));
}

// A commit on the writer thread counts as background work until its result is posted, so a
// headless run, which waits between frames for such work, receives the result at the same frame
// however slow the disk is: merged commits count as many times as they were handed over.
TEST_F(SaveWriterTest, ACommitOnTheWriterThreadIsBackgroundWorkUntilItsResultIsPosted) {
    std::promise<void> reached, release;
    std::shared_future<void> released = release.get_future().share();
    bool first = true;
    Files::ScopedFaultHook hook([&](FileStep s, const fs::path&) {
        if (s == FileStep::TempWritten) {
            if (std::exchange(first, false)) {
                reached.set_value();
                released.wait();
            }
        }
    });
    SaveWriter::startThread();
    const int before = rt::BackgroundWork::pending();
    std::vector<std::string> told;
    write("A", "A1", [&](const SaveCommitResult&) { told.push_back("A1"); });
    reached.get_future().wait();
    write("B", "B1", [&](const SaveCommitResult&) { told.push_back("B1"); });
    write("C", "C1", [&](const SaveCommitResult&) { told.push_back("C1"); });  // merged with B1
    EXPECT_EQ(rt::BackgroundWork::pending() - before, 3);
    EXPECT_FALSE(rt::BackgroundWork::waitIdle(std::chrono::milliseconds(20))) << "the disk is held";
    release.set_value();
    EXPECT_TRUE(rt::BackgroundWork::waitIdle(std::chrono::seconds(10)));
    EXPECT_EQ(rt::BackgroundWork::pending(), before);
    EXPECT_TRUE(told.empty()) << "results wait for the main thread";
    MainThreadQueue::drain();
    EXPECT_EQ(told, (std::vector<std::string>{"A1", "B1", "C1"}));
}

// What the owners of made files (the protected store) rely on: the changes handed over with the
// writes run on the writer thread, each exactly once and in the order handed over, also those of
// writes that a later write of the same commit replaced or dropped, and also when the commit fails;
// the maker then runs once per commit, after them.
class MadeFile {
public:
    // A write of `name` whose change appends `change` to the log and whose bytes are the log.
    SaveFileWrite write(const fs::path& file, const std::string& change, bool keepBackups = true) {
        SaveFileWrite w{file, {}, keepBackups};
        w.changes.push_back([this, change] {
            std::lock_guard lock(mutex_);
            log_ += change + ";";
            threads_.insert(std::this_thread::get_id());
        });
        w.make = [this] {
            std::lock_guard lock(mutex_);
            ++makes_;
            threads_.insert(std::this_thread::get_id());
            return Crypto::Bytes(log_.begin(), log_.end());
        };
        return w;
    }
    std::string log() const {
        std::lock_guard lock(mutex_);
        return log_;
    }
    int makes() const {
        std::lock_guard lock(mutex_);
        return makes_;
    }
    std::set<std::thread::id> threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    mutable std::mutex mutex_;
    std::string log_;
    int makes_ = 0;
    std::set<std::thread::id> threads_;
};

TEST_F(SaveWriterTest, ChangesRunOnTheWriterThreadOnceEachInOrderAndTheMakerOncePerCommit) {
    std::promise<void> reached, release;
    std::shared_future<void> released = release.get_future().share();
    int tempWrites = 0;
    Files::ScopedFaultHook hook([&](FileStep s, const fs::path&) {
        // The first commit holds the writer until the others are waiting.
        if (s == FileStep::TempWritten && ++tempWrites == 1) {
            reached.set_value();
            released.wait();
        }
    });
    MadeFile made;
    SaveWriter::startThread();
    EXPECT_EQ(SaveWriter::write(made.write(path("A"), "c1")), SaveWriter::Status::Queued);
    reached.get_future().wait();
    // The writer is busy on the disk; none of these waits for it.
    SaveWriter::write(made.write(path("A"), "c2"));
    {
        SaveScope scope;
        SaveWriter::write(made.write(path("A.lkg"), "dropped-lkg", false));  // A's own ".lkg" wins
        SaveWriter::write(made.write(path("A"), "c3"));
        SaveWriter::write(made.write(path("A.lkg"), "late-lkg", false));
        SaveWriter::write(made.write(path("A"), "c4"));
    }
    EXPECT_EQ(made.log(), "c1;") << "nothing of a waiting commit ran on the main thread";
    release.set_value();
    SaveWriter::flush();
    EXPECT_EQ(made.log(), "c1;c2;dropped-lkg;c3;late-lkg;c4;");
    EXPECT_EQ(made.makes(), 2) << "the commits that waited were merged and made once";
    EXPECT_EQ(text("A"), made.log());
    EXPECT_EQ(text("A.lkg"), made.log());
    EXPECT_EQ(text("A.bak0"), "c1;");
    EXPECT_EQ(made.threads().size(), 1u);
    EXPECT_EQ(made.threads().count(std::this_thread::get_id()), 0u);
}

TEST_F(SaveWriterTest, ChangesOfAFailedCommitStillRunAndImmediateModeRunsThemAtOnce) {
    MadeFile made;
    EXPECT_EQ(SaveWriter::write(made.write(path("A"), "c1")), SaveWriter::Status::Written);
    EXPECT_EQ(text("A"), "c1;");
    {
        Files::ScopedFaultHook hook([](FileStep s, const fs::path& p) {
            if (s == FileStep::TempWritten) throw FileError("write", p, std::make_error_code(std::errc::no_space_on_device));
        });
        EXPECT_EQ(SaveWriter::write(made.write(path("A"), "c2")), SaveWriter::Status::Failed);
    }
    EXPECT_EQ(text("A"), "c1;") << "the failed commit changed no file";
    EXPECT_EQ(made.log(), "c1;c2;") << "but its change ran: the owner's image holds it";
    SaveWriter::write(made.write(path("A"), "c3"));
    EXPECT_EQ(text("A"), "c1;c2;c3;") << "the next commit brings the change of the failed one";
    EXPECT_EQ(made.threads(), (std::set<std::thread::id>{std::this_thread::get_id()}));
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(SaveWriterTest, FlushInsideAScopeLeavesTheOperationWholeAndTheCloseWaits) {
    SaveWriter::startThread();
    {
        SaveScope scope;
        write("A", "part one");
        SaveWriter::flush();
        EXPECT_EQ(text("A"), "<missing>") << "a flush does not split the open operation";
        write("B", "part two");
    }
    // The close committed the operation and waited for it: no further flush needed.
    EXPECT_EQ(text("A"), "part one");
    EXPECT_EQ(text("B"), "part two");
}

TEST_F(SaveWriterTest, StoppingTheThreadMakesEverythingDurableAndWritesGoBackToImmediate) {
    SaveWriter::startThread();
    for (int v = 1; v <= 20; ++v) write("A", std::string("A").append(std::to_string(v)));
    SaveWriter::stopThread();
    EXPECT_FALSE(SaveWriter::threaded());
    EXPECT_EQ(text("A"), "A20");
    EXPECT_EQ(write("A", "A21"), SaveWriter::Status::Written);
    EXPECT_EQ(text("A"), "A21");
}

// A reader of one file sees what is on its way to the disk for that file, and only that: the
// newest write's contents (gathered by a scope or handed over), nothing once it is durable, no
// contents for a write that came without them, and a file's copies count as written with it.
TEST_F(SaveWriterTest, PendingContentsAreTheNewestWriteOfTheFileUntilItIsDurable) {
    std::promise<void> reached, release;
    std::shared_future<void> released = release.get_future().share();
    bool first = true;
    Files::ScopedFaultHook hook([&](FileStep s, const fs::path&) {
        if (s == FileStep::TempWritten && std::exchange(first, false)) {
            reached.set_value();
            released.wait();
        }
    });
    const auto withContents = [&](const std::string& name, const std::string& content) {
        SaveFileWrite w{path(name), Crypto::Bytes(content.begin(), content.end()), true};
        w.contents = std::make_shared<const Crypto::Bytes>(w.bytes);
        return SaveWriter::write(std::move(w));
    };
    const auto contents = [&](const std::string& name) {
        auto c = SaveWriter::pendingContents(path(name));
        return c ? std::string(c->begin(), c->end()) : std::string("<none>");
    };
    SaveWriter::startThread();
    EXPECT_FALSE(SaveWriter::pendingFor(path("A")));
    withContents("A", "A1");
    reached.get_future().wait();
    withContents("A", "A2");
    write("B", "B1");  // without contents
    EXPECT_EQ(contents("A"), "A2");
    EXPECT_TRUE(SaveWriter::pendingFor(path("A.lkg"))) << "a copy is rewritten by the commit of its file";
    EXPECT_EQ(contents("A.lkg"), "<none>");
    EXPECT_TRUE(SaveWriter::pendingFor(path("B")));
    EXPECT_EQ(contents("B"), "<none>");
    EXPECT_FALSE(SaveWriter::pendingFor(path("C")));
    {
        SaveScope scope;
        withContents("C", "C1");
        withContents("A", "A3");
        EXPECT_EQ(contents("C"), "C1") << "gathered by the open scope";
        EXPECT_EQ(contents("A"), "A3") << "the gathered write is newer than the handed-over one";
        write("A", "A4");
        EXPECT_TRUE(SaveWriter::pendingFor(path("A")));
        EXPECT_EQ(contents("A"), "<none>") << "the newest write came without contents";
        release.set_value();
    }
    SaveWriter::flush();
    for (const char* name : {"A", "A.lkg", "B", "C"}) {
        EXPECT_FALSE(SaveWriter::pendingFor(path(name))) << name;
        EXPECT_EQ(contents(name), "<none>") << name;
    }
    EXPECT_EQ(text("A"), "A4");
}

// A full disk at each step before the renames: the commit changes no file and no copy, however
// often it is tried.
struct FullDiskCase {
    const char* name;
    FileStep step;
    const char* file;  // the step's path: a target, or "" for the intent record
};

class SaveWriterFullDisk : public SaveWriterTest, public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(SaveWriterFullDisk, ChangesNoFileAndRotatesNoCopy) {
    writeVersions(4);
    const auto beforeA = copies("A");
    const auto beforeB = copies("B");
    const fs::path failing =
        *GetParam().file ? path(GetParam().file) : SaveWriter::intentRecordPath(dir_.path());
    Files::ScopedFaultHook hook([&](FileStep s, const fs::path& p) {
        if (s == GetParam().step && p == failing) {
            throw FileError("write", p, std::make_error_code(std::errc::no_space_on_device));
        }
    });
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::vector<SaveCommitResult> results;
        {
            SaveScope scope;
            write("A", "A-new", [&](const SaveCommitResult& r) { results.push_back(r); });
            write("B", "B-new", [&](const SaveCommitResult& r) { results.push_back(r); });
        }
        ASSERT_EQ(results.size(), 2u);
        for (const SaveCommitResult& r : results) {
            EXPECT_FALSE(r.written);
            EXPECT_NE(r.error.find("No space left"), std::string::npos) << r.error;
        }
    }
    EXPECT_EQ(copies("A"), beforeA);
    EXPECT_EQ(copies("B"), beforeB);
    EXPECT_TRUE(leftovers().empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, SaveWriterFullDisk,
                         ::testing::Values(FullDiskCase{"FirstTemporaryFile", FileStep::TempWritten, "A"},
                                           FullDiskCase{"SecondTemporaryFlush", FileStep::TempFlushed, "B"},
                                           FullDiskCase{"IntentRecord", FileStep::IntentWritten, ""}),
                         test_support::CaseName{});

// A kill at a step of a commit of A and B (each with three older versions and its copies), then
// the start-up recovery: both files old or both new, and every backup generation in its place.
struct KillCase {
    const char* name;
    FileStep step;
    int occurrence;  // the kill follows this occurrence of the step
    bool cutRecord;  // the kill also cut the intent record short
    bool expectNew;
};

class SaveWriterKill : public SaveWriterTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(SaveWriterKill, RecoveryLeavesBothFilesOldOrBothNew) {
    const KillCase& c = GetParam();
    writeVersions(4);
    {
        int seen = 0;
        Files::ScopedFaultHook hook([&](FileStep s, const fs::path&) {
            if (s == c.step && ++seen == c.occurrence) throw SimulatedCrash("killed");
        });
        EXPECT_THROW(
            {
                SaveScope scope;
                write("A", "A5");
                write("B", "B5");
            },
            SimulatedCrash);
    }
    const fs::path record = SaveWriter::intentRecordPath(dir_.path());
    if (c.cutRecord) {
        ASSERT_TRUE(Files::exists(record));
        auto bytes = Files::readBytes(record);
        bytes.resize(bytes.size() / 2);
        Files::writeInPlace(record, bytes);
    }

    const SaveWriter::Recovery r = SaveWriter::recover(dir_.path());
    EXPECT_FALSE(Files::exists(record));
    EXPECT_TRUE(leftovers().empty()) << leftovers().front();
    EXPECT_EQ(r.rolledForward, c.expectNew && r.recordFound);
    for (const char* f : {"A", "B"}) {
        SCOPED_TRACE(f);
        const std::string n(f);
        if (c.expectNew) {
            EXPECT_EQ(copies(n), (std::map<std::string, std::string>{
                                     {"", n + "5"}, {".bak0", n + "4"}, {".bak1", n + "3"}, {".bak2", n + "2"}, {".lkg", n + "5"}}));
        } else {
            EXPECT_EQ(text(n), n + "4");
            EXPECT_EQ(text(n + ".lkg"), n + "4");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Points, SaveWriterKill,
    ::testing::Values(KillCase{"AfterTheFirstTemporaryFile", FileStep::TempFlushed, 1, false, false},
                      KillCase{"AfterTheLastTemporaryFile", FileStep::TempFlushed, 2, false, false},
                      KillCase{"WithTheRecordCutShort", FileStep::IntentWritten, 1, true, false},
                      KillCase{"AfterTheRecord", FileStep::IntentWritten, 1, false, true},
                      KillCase{"AfterTheFirstBackupShift", FileStep::BackupShifted, 1, false, true},
                      KillCase{"AfterTheSecondBackupShift", FileStep::BackupShifted, 2, false, true},
                      KillCase{"AfterTheFirstBackupLink", FileStep::BackupLinked, 1, false, true},
                      KillCase{"AfterTheFirstRename", FileStep::Renamed, 1, false, true},
                      KillCase{"AfterTheSecondRotation", FileStep::BackupLinked, 2, false, true},
                      KillCase{"AfterTheLastRename", FileStep::Renamed, 2, false, true},
                      KillCase{"AfterTheFolderFlush", FileStep::DirFlushed, 1, false, true}),
    test_support::CaseName{});

TEST_F(SaveWriterTest, ARecordThatNamesFilesOutsideItsFolderIsNotFollowed) {
    writeVersions(1);
    {
        Files::ScopedFaultHook hook([](FileStep s, const fs::path&) {
            if (s == FileStep::IntentWritten) throw SimulatedCrash("killed");
        });
        EXPECT_THROW(writeVersions(1), SimulatedCrash);
    }
    // The record is edited, checksum and all, to move a file from elsewhere over another one.
    test::TempFolder elsewhere;
    Files::writeText(elsewhere / "victim", "keep me");
    const fs::path record = SaveWriter::intentRecordPath(dir_.path());
    Json root = json::parse(Files::readText(record));
    root["pairs"][0][1] = (elsewhere / "victim").string();
    root["sha256"] = Crypto::sha256Hex(json::toCompact(root["pairs"]));
    Files::writeText(record, json::toCompact(root));

    const SaveWriter::Recovery r = SaveWriter::recover(dir_.path());
    EXPECT_TRUE(r.recordFound);
    EXPECT_FALSE(r.rolledForward);
    EXPECT_EQ(r.problem, "a pair names a file outside the record's folder");
    EXPECT_EQ(Files::readText(elsewhere / "victim"), "keep me");
    EXPECT_EQ(text("A"), "A1");
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(SaveWriterTest, RecoveryRemovesOnlyTheWritersLeftovers) {
    Files::makeDir(path("prefs"));
    for (const char* n : {".A.save-0123456789abcdef", "prefs/.secure_prefs.json.link-fedcba9876543210"}) {
        Files::writeText(path(n), "left by a killed write");
    }
    for (const char* n : {"A", ".A.save-notours", "notes.save-0123456789abcdef"}) Files::writeText(path(n), "kept");
    const SaveWriter::Recovery r = SaveWriter::recover(dir_.path());
    EXPECT_FALSE(r.recordFound);
    EXPECT_EQ(r.temporariesRemoved, 2);
    EXPECT_FALSE(Files::exists(path(".A.save-0123456789abcdef")));
    EXPECT_FALSE(Files::exists(path("prefs/.secure_prefs.json.link-fedcba9876543210")));
    for (const char* n : {"A", ".A.save-notours", "notes.save-0123456789abcdef"}) EXPECT_EQ(text(n), "kept") << n;
}

// --- The frame as one commit ---

// Writes A and B in every update and notes, at each update, how many results it has heard.
class FrameWriter : public Component {
public:
    void update() override {
        heardAtUpdate.push_back(heard);
        const std::string v = std::to_string(++frame);
        for (const char* f : {"A", "B"}) {
            SaveWriter::write(SaveFileWrite{folder / f, Crypto::Bytes(v.begin(), v.end()), false},
                              [this](const SaveCommitResult& r) { heard += r.written; });
        }
    }
    fs::path folder;
    int frame = 0;
    int heard = 0;
    std::vector<int> heardAtUpdate;
};

TEST_F(SaveWriterTest, EachFrameIsOneCommitAndItsResultsArriveAtTheStartOfTheNext) {
    Time::reset();
    Scene scene;
    Runner runner(scene);
    auto* writer = scene.createObject("Writer")->addComponent<FrameWriter>();
    writer->folder = dir_.path();
    SaveWriter::startThread();
    const auto before = SaveWriter::counters().commitsHandedOver;
    for (int f = 0; f < 3; ++f) {
        runner.frame(1.0f / 60.0f);
        SaveWriter::flush();
    }
    EXPECT_EQ(SaveWriter::counters().commitsHandedOver - before, 3u);
    EXPECT_EQ(writer->heardAtUpdate, (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(text("A"), "3");
    EXPECT_EQ(text("B"), "3");
    scene.shutdown();
}

// The rebuilt scene reads the files the old one wrote: in its frame before asking for the
// reload, and while it was destroyed.
class ReloadProbe : public Component {
public:
    void awake() override {
        std::string seen;
        for (const char* f : {"A", "B"}) {
            const fs::path file = folder() / f;
            SaveWriter::settle();  // what every reader of save files does first
            seen += (Files::exists(file) ? Files::readText(file) : "<missing>") + ";";
        }
        seenAtAwake().push_back(seen);
    }
    void update() override {
        if (seenAtAwake().size() > 1) return;
        save("A", "saved before the reload");
        scene().reload();
    }
    void onDestroy() override { save("B", "saved while destroyed"); }
    static void save(const char* name, const std::string& v) {
        SaveWriter::write(SaveFileWrite{folder() / name, Crypto::Bytes(v.begin(), v.end()), false});
    }
    static fs::path& folder() {
        static fs::path f;
        return f;
    }
    static std::vector<std::string>& seenAtAwake() {
        static std::vector<std::string> s;
        return s;
    }
};

TEST_F(SaveWriterTest, SceneReloadSeesWhatTheFrameSaved) {
    Time::reset();
    ReloadProbe::folder() = dir_.path();
    ReloadProbe::seenAtAwake().clear();
    Scene scene;
    Runner runner(scene);
    scene.setBuilder([](Scene& s) { s.createObject("Probe")->addComponent<ReloadProbe>(); });
    SaveWriter::startThread();
    scene.load();
    runner.frame(1.0f / 60.0f);
    EXPECT_EQ(ReloadProbe::seenAtAwake(), (std::vector<std::string>{"<missing>;<missing>;",
                                                                    "saved before the reload;saved while destroyed;"}));
    scene.shutdown();
}

}  // namespace
}  // namespace rt
