/*
 * Runs Files and DataFolder on real temporary folders to check names, replacing writes, refused
 * reads, links, listings and permission modes. A fault hook is called at the steps of
 * atomicReplace, and what it throws decides the outcome: after a FileError the temporary file is
 * cleaned up, while SimulatedCrash stands for a killed process and leaves things as they were at
 * that step. Hooks, settings and the umask are changed through scoped objects that undo the
 * change. The data folder path has to be put back by hand.
 */
#include "platform/data/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/data/data_folder.h"
#include "platform/data/settings.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Counts whatever is in the folder itself, including temporary files that the Files listings hide,
// which is how the tests notice leftovers. It does not look into subfolders.
std::size_t countEntries(const fs::path& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
    return n;
}

TEST(PlainFileNames, RejectNamesThatLeaveTheFolder) {
    // A backslash counts as a separator too, and a ".." part is refused even where the path would
    // still end inside the folder, as in "sub/..".
    const char* bad[] = {"", "../x", "a/../../x", "..", "/etc/passwd", "a\\..\\b", "sub/.."};
    for (const char* n : bad) {
        EXPECT_THROW(Files::checkName(n), PathError) << n;
    }
    // The length is given because a view made from the bare literal would end at the zero byte and
    // test only the valid name "a".
    EXPECT_THROW(Files::checkName(std::string_view("a\0b", 3)), PathError);
    // Written as try and catch, not EXPECT_THROW, because the message is checked as well: it has
    // to quote the refused name.
    try {
        Files::resolve("/data", "../secret");
        ADD_FAILURE();
    } catch (const PathError& e) {
        EXPECT_NE(std::string(e.what()).find("'../secret'"), std::string::npos) << e.what();
    }
    // An absolute path is refused outright, since joining it to the folder would replace the
    // folder.
    EXPECT_THROW(Files::inDataFolder("/tmp/x"), PathError);
    EXPECT_EQ(Files::resolve("/data", "InventoryData"), fs::path("/data/InventoryData"));
    EXPECT_EQ(Files::resolve("/data", "logs/game.log"), fs::path("/data/logs/game.log"));
    EXPECT_EQ(Files::resolve("/data", "VRK-StorageData.bak0"), fs::path("/data/VRK-StorageData.bak0"));
    EXPECT_EQ(Files::inDataFolder("a..b").filename(), "a..b");  // dots inside a name are fine
}

TEST(PlainFiles, ReadWriteTextAndBytes) {
    test::TempFolder dir;
    const fs::path p = dir / "journal.pending";
    EXPECT_FALSE(Files::exists(p));
    Files::writeText(p, "logout");
    EXPECT_TRUE(Files::exists(p));
    EXPECT_EQ(Files::readText(p), "logout");
    // No byte-order mark is written; one that is there is dropped on reading.
    EXPECT_EQ(Files::readBytes(p).size(), 6u);
    // The literal is split because a hex escape takes in as many hex digits as follow, and the d
    // and e of "delete" would be read as part of it.
    Files::writeText(p, "\xEF\xBB\xBF" "delete");
    EXPECT_EQ(Files::readText(p), "delete");
    Files::writeBytes(p, Files::Bytes{0, 1, 2, 255});
    EXPECT_EQ(Files::readBytes(p), (Files::Bytes{0, 1, 2, 255}));

    try {
        Files::readBytes(dir / "missing");
        ADD_FAILURE();
    } catch (const FileError& e) {
        EXPECT_TRUE(e.notFound());
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos);
    }
    // Writing does not create missing parent folders; the caller has to use makeDir first.
    EXPECT_THROW(Files::writeText(dir / "no-such-folder" / "x", "y"), FileError);
}

TEST(PlainFiles, AtomicReplaceLeavesTheOldFileWholeWhenAWriteFails) {
    test::TempFolder dir;
    const fs::path p = dir / "InventoryData";
    Files::writeText(p, "old content");
    // Both steps come before the rename, so a failure at either must leave the old file untouched.
    for (FileStep failAt : {FileStep::TempWritten, FileStep::TempFlushed}) {
        // The hook is removed at the end of each round, so the write after the loop runs without
        // faults.
        Files::ScopedFaultHook hook([&](FileStep s, const fs::path&) {
            if (s == failAt) throw FileError("write", p, std::make_error_code(std::errc::no_space_on_device));
        });
        EXPECT_THROW(Files::atomicReplace(p, std::string_view("new content that fails")), FileError);
        EXPECT_EQ(Files::readText(p), "old content");
        // One entry means that only the target is left: a write that fails normally removes its
        // own temporary file.
        EXPECT_EQ(countEntries(dir.path()), 1u) << "the temporary file was left behind";
    }
    Files::atomicReplace(p, std::string_view("new content"));
    EXPECT_EQ(Files::readText(p), "new content");
    EXPECT_EQ(countEntries(dir.path()), 1u);
}

TEST(PlainFiles, KillPointsLeaveOldOrNewContentNeverAMix) {
    test::TempFolder dir;
    const fs::path p = dir / "EquipmentData";
    Files::writeText(p, "version 1");
    {
        Files::ScopedFaultHook hook([](FileStep s, const fs::path&) {
            // The new content is complete in the temporary file but has not been renamed, so
            // readers still have to see version 1.
            if (s == FileStep::TempFlushed) throw SimulatedCrash("killed");
        });
        EXPECT_THROW(Files::atomicReplace(p, std::string_view("version 2")), SimulatedCrash);
    }
    EXPECT_EQ(Files::readText(p), "version 1");
    EXPECT_EQ(countEntries(dir.path()), 2u);                             // the dead write's leftover
    EXPECT_EQ(Files::listByPrefix(dir.path(), "EquipmentData").size(), 1u);  // is hidden from listings
    {
        Files::ScopedFaultHook hook([](FileStep s, const fs::path&) {
            // By this step the new file already has its final name. The caller gets an exception
            // although version 3 is in place, so a throw alone does not prove that the old content
            // remains.
            if (s == FileStep::Renamed) throw SimulatedCrash("killed");
        });
        EXPECT_THROW(Files::atomicReplace(p, std::string_view("version 3")), SimulatedCrash);
    }
    EXPECT_EQ(Files::readText(p), "version 3");
    EXPECT_EQ(countEntries(dir.path()), 1u);  // the next write cleared the leftover
}

// What may stand where a save file is expected: each read is refused at once with its kind.
struct RefusedReadCase {
    const char* name;
    // Puts the object under test at the given path, which does not exist yet.
    std::function<void(const fs::path&)> make;
    const char* limit;  // the read limit setting, or nullptr for the default (64 MB)
    FileErrorKind kind;
    // Text that must occur in the exception's message, so that a log tells what was found in place
    // of the file.
    const char* reason;
};

class RefusedRead : public ::testing::TestWithParam<RefusedReadCase> {};

TEST_P(RefusedRead, FailsAtOnceWithAClearKind) {
    const RefusedReadCase& c = GetParam();
    test::TempFolder dir;
    const fs::path p = dir / "InventoryData";
    c.make(p);
    // Optional because only some cases change the limit; once set, it stays in force for both
    // reads below.
    std::optional<Settings::ScopedOverride> limit;
    if (c.limit) limit.emplace(settings::kMaxReadBytes, c.limit);
    alarm(10);  // a read that hangs fails the test instead of stalling the suite
    try {
        Files::readBytes(p);
        ADD_FAILURE() << "read succeeded";
    } catch (const FileError& e) {
        EXPECT_EQ(e.kind(), c.kind);
        // A caller that treats a missing file as a fresh start must not mistake a refused one for
        // it.
        EXPECT_FALSE(e.notFound());
        EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
    EXPECT_THROW(Files::readText(p), FileError);
    // Cancels the timer; left running, it would end the process during some later test.
    alarm(0);
}

// Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero has no end, so
// the kind must be checked before any content is read. The link case also shows that it is the
// link's target that is judged.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedRead,
    ::testing::Values(
        RefusedReadCase{"Fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, nullptr,
                        FileErrorKind::NotRegularFile, "not a regular file (a FIFO)"},
        RefusedReadCase{"LinkToADevice", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, nullptr,
                        FileErrorKind::NotRegularFile, "not a regular file (a device)"},
        RefusedReadCase{"Folder", [](const fs::path& p) { fs::create_directory(p); }, nullptr,
                        FileErrorKind::NotRegularFile, "not a regular file (a folder)"},
        RefusedReadCase{"OverTheSetLimit", [](const fs::path& p) { Files::writeText(p, std::string(1025, 'x')); },
                        "1024", FileErrorKind::TooLarge, "larger than the read limit of 1024 bytes"},
        RefusedReadCase{"OverTheDefaultLimit",
                        [](const fs::path& p) {
                            // resize_file needs an existing file, so an empty one is made first.
                            Files::writeText(p, "");
                            // 64 * 1024 * 1024 is 67108864, and the file is one byte larger, the
                            // smallest size to be refused.
                            fs::resize_file(p, 64u * 1024u * 1024u + 1u);  // sparse: no real bytes
                        },
                        nullptr, FileErrorKind::TooLarge, "larger than the read limit of 67108864 bytes"}),
    test_support::CaseName{});

TEST(PlainFiles, ReadLimitSettingAndAFileOfExactlyTheLimit) {
    test::TempFolder dir;
    EXPECT_EQ(Files::readLimit(), 64u * 1024u * 1024u);
    // Empty, zero, negative or partly numeric text falls back to the default; "12abc" is not read
    // as 12, which would make nearly every file too large.
    for (const char* bad : {"", "0", "-5", "12abc"}) {
        Settings::ScopedOverride o(settings::kMaxReadBytes, bad);
        EXPECT_EQ(Files::readLimit(), 64u * 1024u * 1024u) << bad;
    }
    Settings::ScopedOverride limit(settings::kMaxReadBytes, "100");
    Files::writeText(dir / "f", std::string(100, 'x'));
    // The limit is inclusive: 100 bytes pass at a limit of 100, while the suite above refuses 1025
    // at 1024.
    EXPECT_EQ(Files::readBytes(dir / "f").size(), 100u);
}

TEST(PlainFiles, LinkOverMakesASecondNameOfTheSameFile) {
    test::TempFolder dir;
    Files::writeText(dir / "a", "A");
    Files::writeText(dir / "b", "B");
    // The second name already exists and is replaced; its old content "B" is gone afterwards.
    Files::linkOver(dir / "a", dir / "b");
    EXPECT_TRUE(Files::sameFile(dir / "a", dir / "b"));
    EXPECT_EQ(Files::readText(dir / "b"), "A");
    // Replacing one name leaves the other with the old file: a snapshot.
    Files::writeText(dir / "a", "A2");
    // writeText puts a new file under the name a and does not write into the shared one; otherwise
    // b would now read "A2".
    EXPECT_FALSE(Files::sameFile(dir / "a", dir / "b"));
    EXPECT_EQ(Files::readText(dir / "b"), "A");
    // A missing file is simply not the same file; the comparison does not throw.
    EXPECT_FALSE(Files::sameFile(dir / "a", dir / "missing"));
    EXPECT_EQ(countEntries(dir.path()), 2u);
}

TEST(PlainFiles, CopyMoveAndRemove) {
    test::TempFolder dir;
    const fs::path a = dir / "a", b = dir / "b", c = dir / "c";
    Files::writeText(a, "A");
    Files::writeText(b, "B");
    // The last argument allows overwriting. Without it an existing target is an error and keeps
    // its content, and move follows the same rule below.
    EXPECT_THROW(Files::copy(a, b, false), FileError);
    EXPECT_EQ(Files::readText(b), "B");
    Files::copy(a, b, true);
    EXPECT_EQ(Files::readText(b), "A");
    Files::copy(a, c, false);
    EXPECT_EQ(Files::readText(c), "A");

    Files::writeText(c, "C");
    EXPECT_THROW(Files::move(c, b, false), FileError);
    Files::move(c, b, true);
    EXPECT_FALSE(Files::exists(c));
    EXPECT_EQ(Files::readText(b), "C");
    // The move above took c away, so even with overwriting allowed there is no source, which is an
    // error for move and copy alike.
    EXPECT_THROW(Files::move(c, a, true), FileError);  // nothing to move
    EXPECT_THROW(Files::copy(c, a, true), FileError);

    EXPECT_TRUE(Files::remove(b));
    // The return value tells whether something was removed; a file that is already gone is no
    // error.
    EXPECT_FALSE(Files::remove(b));
    EXPECT_FALSE(Files::exists(b));
}

TEST(PlainFiles, CreateNewIsExclusive) {
    test::TempFolder dir;
    const fs::path p = dir / "account-reset.pending";
    EXPECT_TRUE(Files::createNew(p, std::string_view("logout")));
    // An existing file gives false, not an exception, and keeps its first content, so of two
    // callers only one can claim the name.
    EXPECT_FALSE(Files::createNew(p, std::string_view("delete")));
    EXPECT_EQ(Files::readText(p), "logout");
    Files::writeInPlace(p, std::string_view("delete"));
    EXPECT_EQ(Files::readText(p), "delete");
    Files::flushToDevice(p);
    // Folders are accepted as well as files: on POSIX systems a new or renamed entry is durable
    // only once its folder has been flushed.
    Files::flushToDevice(dir.path());
    EXPECT_THROW(Files::flushToDevice(dir / "missing"), FileError);
}

TEST(PlainFiles, ListByPrefixAndPattern) {
    test::TempFolder dir;
    for (const char* n : {"InventoryData", "InventoryData.quarantine.20240501120000",
                          "InventoryData.quarantine.20240502120000", "InventoryData.bak0", "EquipmentData.lkg"}) {
        Files::writeText(dir / n, "x");
    }
    Files::makeDir(dir / "InventoryData.quarantine.folder");  // folders are not listed
    auto q = Files::listByPrefix(dir.path(), "InventoryData.quarantine.");
    // Stops here on a wrong count, because the next lines index the list.
    ASSERT_EQ(q.size(), 2u);
    // A directory has no fixed order, so the listing has to sort by name. With the time stamp at
    // the end of the name, that puts the oldest first.
    EXPECT_EQ(q[0].filename(), "InventoryData.quarantine.20240501120000");
    EXPECT_EQ(q[1].filename(), "InventoryData.quarantine.20240502120000");
    // The question mark stands for exactly one character, here the 0 of "bak0".
    EXPECT_EQ(Files::listMatching(dir.path(), "*.bak?").size(), 1u);
    // All five files contain "Data"; the folder's name does too, but it is not counted.
    EXPECT_EQ(Files::listMatching(dir.path(), "*Data*").size(), 5u);
    // The two quarantine files end in 0 like "InventoryData.bak0", which makes three;
    // "InventoryData" itself ends in a letter.
    EXPECT_EQ(Files::listMatching(dir.path(), "Inventory*0").size(), 3u);
    EXPECT_EQ(Files::listMatching(dir.path(), "*.lkg").front().filename(), "EquipmentData.lkg");
    // A folder that does not exist lists as empty, so callers need not check for it first.
    EXPECT_TRUE(Files::listByPrefix(dir / "missing", "x").empty());
}

TEST(PlainFiles, MakeDirAndDataFolder) {
    test::TempFolder dir;
    Files::makeDir(dir / "a" / "b");
    // Asking again for an existing folder is no error, but a file of that name is, as shown below.
    Files::makeDir(dir / "a" / "b");
    EXPECT_TRUE(fs::is_directory(dir / "a" / "b"));
    Files::writeText(dir / "file", "x");
    EXPECT_THROW(Files::makeDir(dir / "file"), FileError);
}

// Returns the permission bits together with the set-id and sticky bits, without the file type.
// lstat reports on a link itself and not on its target. If the call fails, the expectation is
// recorded and the result is 0, because st starts zeroed.
mode_t ModeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

// Clears the umask for a test, so that only the modes the code asks for are seen.
class NoUmask {
public:
    // umask sets the new mask and returns the old one in a single call. The mask belongs to the
    // whole process, so the object should live no longer than its test.
    NoUmask() : previous_(::umask(0)) {}
    ~NoUmask() { ::umask(previous_); }

private:
    mode_t previous_;
};

TEST(PlainFileModes, EverythingCreatedIsForTheUserAlone) {
    test::TempFolder dir;
    NoUmask open;
    Files::makeDir(dir / "a" / "b");
    Files::writeText(dir / "a" / "b" / "replaced", "x");
    ASSERT_TRUE(Files::createNew(dir / "created", std::string_view("x")));
    Files::writeInPlace(dir / "in-place", std::string_view("x"));
    Files::copy(dir / "created", dir / "copied", true);
    // Nothing here creates the folder t, so these two calls have to do it between them before the
    // file can be written.
    const fs::path temp = Files::temporaryName(dir / "t", "save");
    Files::writeTemporary(temp, Files::Bytes{1}, dir / "t");
    for (const fs::path& f : {dir / "a" / "b" / "replaced", dir / "created", dir / "in-place", dir / "copied", temp}) {
        // Each way of creating a file is covered, since one that left the mode to the system
        // default would show up here as readable by others.
        EXPECT_EQ(ModeOf(f), 0600u) << f;
    }
    // The parent that makeDir created on the way must be as closed as the folder that was asked
    // for.
    EXPECT_EQ(ModeOf(dir / "a"), 0700u);
    EXPECT_EQ(ModeOf(dir / "a" / "b"), 0700u);
}

TEST(PlainFileModes, AnOlderDataFolderIsClosedToOtherUsersAtItsFirstUse) {
    test::TempFolder dir;
    test::TempFolder outside;
    const fs::path data = dir / "tower_rpg";
    fs::create_directories(data / "prefs");
    // The mode is set by chmod after writing, because writeText alone would create the file as
    // 0600 and leave nothing to tighten.
    const auto put = [](const fs::path& p, mode_t mode) {
        Files::writeText(p, "x");
        ASSERT_EQ(::chmod(p.c_str(), mode), 0);
    };
    put(data / "InventoryData", 0644);
    put(data / "prefs" / "secure_prefs.json", 0644);
    put(data / "tool", 0755);
    put(outside / "shared", 0644);
    // A recursive chmod that followed this link would change a file outside the data folder.
    fs::create_symlink(outside / "shared", data / "link");
    ASSERT_EQ(::chmod(data.c_str(), 0755), 0);
    ASSERT_EQ(::chmod((data / "prefs").c_str(), 0755), 0);

    // The path is shared state, so the earlier value is kept and put back before the checks below.
    const fs::path previous = DataFolder::path();
    DataFolder::setPath(data);
    // Reading the path is the first use, by which the modes of the folder and its content have to
    // be corrected.
    EXPECT_EQ(DataFolder::path(), data);
    DataFolder::setPath(previous);

    EXPECT_EQ(ModeOf(data), 0700u);
    EXPECT_EQ(ModeOf(data / "prefs"), 0700u);
    EXPECT_EQ(ModeOf(data / "InventoryData"), 0600u);
    EXPECT_EQ(ModeOf(data / "prefs" / "secure_prefs.json"), 0600u);
    // Only the bits for group and others are taken away: 0755 becomes 0700, not 0600, so a program
    // stays executable for its owner.
    EXPECT_EQ(ModeOf(data / "tool"), 0700u) << "the user's own bits stay";
    EXPECT_EQ(ModeOf(outside / "shared"), 0644u) << "a link is not followed";
}

TEST(PlainFileModes, ANewDataFolderIsTheUsersAlone) {
    test::TempFolder dir;
    NoUmask open;
    const fs::path previous = DataFolder::path();
    // Neither level exists yet, so both have to be created, and with the umask cleared a default
    // mode would leave them open to others.
    DataFolder::setPath(dir / "new" / "tower_rpg");
    // Kept in a variable because the path is reset before the modes are checked.
    const fs::path made = DataFolder::path();
    DataFolder::setPath(previous);
    EXPECT_EQ(ModeOf(made), 0700u);
    EXPECT_EQ(ModeOf(dir / "new"), 0700u);
}

}  // namespace
}  // namespace rt
