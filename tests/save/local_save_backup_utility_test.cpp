// Rotating backups, the last-known-good copy, quarantine and restore, and whole writes and loads
// of an item file as its owner runs them (crashes, failed writes, damaged files, new players).
#include "save/local_save_backup_utility.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "save/local_item_save_validation.h"
#include "save_test_folder.h"
#include "support/case_name.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Issue = SaveDataLoadIssue;
using Guard = SaveDataIntegrityGuard;
using Util = LocalSaveBackupUtility;
using test::Bytes;
using test::Text;

// The smallest text the validation accepts with one item, whose id shows which write a file or
// copy came from: Bag(3) gives {"invenItemInfos":[{"id":3}]}.
std::string Bag(int n) { return R"({"invenItemInfos":[{"id":)" + std::to_string(n) + "}]}"; }

// A bag-like owner of one item file, loading and saving it the way the inventory does.
class TestBag {
public:
    std::string text;  // the loaded file text; empty for an empty bag

    rt::ProtectedFile File() const { return SecureSaveFile::Create("InventoryData"); }

    // Parses into a local string first, so out changes only on success and error only on failure.
    // A std::exception thrown by the validation becomes false plus its text, and Load puts that
    // text into its report.
    static bool TryParse(const std::vector<std::uint8_t>& data, std::string& out, std::string& error) {
        if (data.empty()) {
            error = "empty bytes";
            return false;
        }
        try {
            const std::string t = Text(data);
            LocalItemSaveValidation::RequireCollection(t, "invenItemInfos");
            out = t;
            return true;
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    }

    // Restores on disk first, then reads the file back and parses it again, since the utility
    // hands over only the path of the copy it used. text changes only when all of this succeeds;
    // on false the caller goes on to report the original failure itself.
    bool TryApplyRestored(const rt::ProtectedFile& file, const std::string& restoreReason) {
        std::string restoredFrom, failure;
        // The validator applies the same parse as a normal load, so a copy that decrypts but is
        // not a bag is passed over for the next one. Its parsed text and error are thrown away.
        const auto validator = [](const std::vector<std::uint8_t>& b) {
            std::string t, e;
            return TryParse(b, t, e);
        };
        if (!Util::TryRestoreLatestValidBackup(file, "InventoryData", validator, restoredFrom, failure)) return false;
        const rt::ProtectedReadResult again = SecureSaveFile::ReadAllBytes(file);
        std::string parsed, error;
        if (!again.success || !TryParse(again.bytes, parsed, error)) return false;
        text = parsed;
        Guard::ReportRecovered("Inventory", "InventoryData", 1, static_cast<int>(again.bytes.size()),
                               restoreReason + " restoredFrom=" + restoredFrom);
        return true;
    }

    // Three cases are handled: no file, a readable file and an unreadable one. Each bad case tries
    // the copies before it reports a failure, because a recorded failure makes later ordinary
    // writes come back Blocked. text is cleared first, so a failed load leaves an empty bag rather
    // than the previous one.
    void Load() {
        text.clear();
        const rt::ProtectedFile file = File();
        if (!file.exists()) {
            if (TryApplyRestored(file, "InventoryData missing")) return;
            // Both conditions are needed before a missing file counts as a loss. A player with
            // progress who never wrote a bag has no write history, and is reported as a new user
            // so that the first save can go through.
            if (Util::HasWriteHistory(file) && Guard::HasExistingUserEvidence()) {
                Guard::ReportFailure("Inventory", "InventoryData", Issue::NullOrEmptyData,
                                     "InventoryData file missing while existing user evidence exists", 0, 0);
            } else {
                Guard::ReportSuccess("Inventory", "InventoryData", 0, 0, "new user: no local file");
            }
            return;
        }
        const rt::ProtectedReadResult read = SecureSaveFile::ReadAllBytes(file);
        if (read.success) {
            std::string parsed, error;
            if (TryParse(read.bytes, parsed, error)) {
                text = parsed;
                Guard::ReportSuccess("Inventory", "InventoryData", 1, static_cast<int>(read.bytes.size()),
                                     "local file loaded");
                // Reached only once the content has parsed, so a file that decrypts but has the
                // wrong shape cannot replace a good ".lkg" here.
                Util::MarkLastKnownGood(file, "InventoryData");
                return;
            }
            // The file was readable but its content was refused. The parse error goes into the
            // restore reason, so a successful recovery still says what was wrong with the replaced
            // file.
            if (TryApplyRestored(file, "InventoryData parse failed: " + error)) return;
            Guard::ReportFailure("Inventory", "InventoryData", Issue::ValidationFailed | Issue::JsonParseFailed,
                                 "InventoryData JSON parse failed: " + error, 0, static_cast<int>(read.bytes.size()));
            return;
        }
        if (TryApplyRestored(file, "InventoryData read failed or suspicious: " + SecureSaveFile::DescribeReadResult(read)))
            return;
        Guard::ReportFailure("Inventory", "InventoryData", SecureSaveFile::ReadFailureIssues(read),
                             "InventoryData read failed: " + read.errorText, 0, 0);
    }

    // Passes the text on as bytes, with the same scope "Inventory" that Load reports under; that
    // shared scope lets a failed load block a later save. The last argument is the start of the
    // message recorded when the write fails.
    Util::WriteResult Save(const std::string& content, bool force = false) {
        return Util::WriteWithBackups(File(), "Inventory", "InventoryData", rt::Crypto::view(content), force,
                                      "InventoryData write failed: ");
    }
};

class SaveBackupTest : public test::SaveFolderTest {
protected:
    fs::path File() const { return path("InventoryData"); }
    // An empty suffix gives the file itself, which the loops over {"", ".lkg", ...} rely on.
    fs::path Copy(const std::string& suffix) const { return path("InventoryData" + suffix); }
    // The tests index this list from oldest to newest. The names end in a fixed-width time stamp,
    // so name order is also time order.
    std::vector<fs::path> Quarantined() const { return rt::Files::listByPrefix(folder(), "InventoryData.quarantine."); }
    // Leaves the file and each copy listed holding a protected Bag(n).
    void Put(const fs::path& p, int n) const {
        ASSERT_TRUE(SecureSaveFile::CreateEncryptedAtPath(p).writeAllText(Bag(n)).success);
    }
    // Flips one bit of the middle byte and keeps the length, so the damage shows only in the
    // content. The file must not be empty.
    static void Garble(const fs::path& p) {
        auto b = rt::Files::readBytes(p);
        b[b.size() / 2] ^= 0x40;
        rt::Files::writeBytes(p, b);
    }
    // "Restarting" the game: the guard's registry lives for the process only.
    static void Restart() { Guard::ResetForTests(); }

    TestBag bag;
};

// Each write moves the previous content one place down and puts the new one in both the file and
// ".lkg". After writes 1 to 4 the file and ".lkg" hold 4, and ".bak0" to ".bak2" hold 3, 2 and 1.
TEST_F(SaveBackupTest, FourWritesLeaveThreeRotatingBackups) {
    // The first write has no earlier file to back up, so ".bak0" appears only with the second.
    ASSERT_TRUE(bag.Save(Bag(1)).written());
    EXPECT_FALSE(rt::Files::exists(Copy(".bak0")));
    ASSERT_TRUE(bag.Save(Bag(2)).written());
    EXPECT_EQ(ReadProtected(Copy(".bak0")), Bag(1));
    EXPECT_FALSE(rt::Files::exists(Copy(".bak1")));
    ASSERT_TRUE(bag.Save(Bag(3)).written());
    ASSERT_TRUE(bag.Save(Bag(4)).written());
    EXPECT_EQ(ReadProtected(File()), Bag(4));
    EXPECT_EQ(ReadProtected(Copy(".lkg")), Bag(4));
    EXPECT_EQ(ReadProtected(Copy(".bak0")), Bag(3));
    EXPECT_EQ(ReadProtected(Copy(".bak1")), Bag(2));
    EXPECT_EQ(ReadProtected(Copy(".bak2")), Bag(1));
    // The fifth write pushes Bag(1) off the end, and ".bak2" now holds what was in ".bak1".
    ASSERT_TRUE(bag.Save(Bag(5)).written());
    EXPECT_EQ(ReadProtected(Copy(".bak2")), Bag(2));
    // Nothing is left behind but the file and its copies.
    EXPECT_EQ(rt::Files::listByPrefix(folder(), ".InventoryData").size(), 0u);
}

// With ".bak0" missing, 5 moves from ".bak1" to ".bak2", nothing takes its place in ".bak1", and
// the file's 7 goes to ".bak0". The gap moves down with the rest instead of being closed up.
TEST_F(SaveBackupTest, RotationOverAGapMovesOnlyWhatExists) {
    Put(File(), 7);
    Put(Copy(".bak1"), 5);
    Util::BackupObscuredFile(SecureSaveFile::Create("InventoryData"), "InventoryData");
    EXPECT_EQ(ReadProtected(Copy(".bak0")), Bag(7));
    EXPECT_FALSE(rt::Files::exists(Copy(".bak1")));
    EXPECT_EQ(ReadProtected(Copy(".bak2")), Bag(5));

    // Without a file nothing rotates.
    rt::Files::remove(File());
    Util::BackupObscuredFile(SecureSaveFile::Create("InventoryData"), "InventoryData");
    EXPECT_EQ(ReadProtected(Copy(".bak0")), Bag(7));
}

// The restore order: ".lkg", ".bak0", ".bak1", ".bak2"; a copy is skipped when missing,
// unreadable or refused by the validator.
struct RestoreCase {
    const char* name;
    // per candidate lkg, bak0, bak1, bak2: 0 missing, 1 good, 2 unreadable, 3 refused by validator
    int state[4];
    const char* restored;  // suffix restored, or nullptr for none
};

// In RefusedAndMissingSkipped, for example, {3, 0, 1, 1} means that ".lkg" decrypts but is
// refused, ".bak0" does not exist, and ".bak1" is the first usable copy.
const RestoreCase kRestore[] = {
    {"LastKnownGoodFirst", {1, 1, 1, 1}, ".lkg"},
    {"UnreadableLkgGivesBak0", {2, 1, 1, 1}, ".bak0"},
    {"RefusedAndMissingSkipped", {3, 0, 1, 1}, ".bak1"},
    {"OnlyTheOldest", {0, 2, 3, 1}, ".bak2"},
    {"NothingUsable", {2, 3, 0, 2}, nullptr},
};

class SaveRestoreOrder : public SaveBackupTest, public ::testing::WithParamInterface<RestoreCase> {};

// Every good candidate gets its own content, Bag(10) for ".lkg" up to Bag(13) for ".bak2", so a
// restore from the wrong copy would show in the text and not only in the reported path.
TEST_P(SaveRestoreOrder, TriesCandidatesInOrder) {
    const char* suffixes[] = {".lkg", ".bak0", ".bak1", ".bak2"};
    rt::Files::writeText(File(), "damaged");
    for (int i = 0; i < 4; ++i) {
        const fs::path p = Copy(suffixes[i]);
        switch (GetParam().state[i]) {
            case 1: Put(p, 10 + i); break;
            case 2: rt::Files::writeText(p, "not protected"); break;
            // Properly protected, so the read succeeds and only the validator passed below can
            // turn this copy down.
            case 3: ASSERT_TRUE(SecureSaveFile::CreateEncryptedAtPath(p).writeAllText("refused").success); break;
            default: break;
        }
    }
    std::string from, failure;
    const bool restored = Util::TryRestoreLatestValidBackup(
        SecureSaveFile::Create("InventoryData"), "InventoryData",
        [](const std::vector<std::uint8_t>& b) { return Text(b) != "refused"; }, from, failure);
    // The damaged file is set aside whether or not a usable copy turns up. In the failing case it
    // also stays in place, so the quarantine holds a copy and the file is not lost.
    ASSERT_EQ(Quarantined().size(), 1u);
    EXPECT_EQ(Quarantined()[0].filename().string(), "InventoryData.quarantine.20240501120000");
    EXPECT_EQ(rt::Files::readText(Quarantined()[0]), "damaged");
    if (GetParam().restored == nullptr) {
        EXPECT_FALSE(restored);
        EXPECT_EQ(from, "");
        EXPECT_EQ(failure, "no valid LastKnownGood/local backup found for InventoryData");
        EXPECT_EQ(rt::Files::readText(File()), "damaged");
        return;
    }
    ASSERT_TRUE(restored);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(from, Copy(GetParam().restored).string());
    // A restore renews ".lkg" as well as the file. When Bag(12) comes from ".bak1", it also
    // replaces the refused ".lkg", so the next restore finds a good first candidate.
    const std::string content = ReadProtected(Copy(GetParam().restored));
    EXPECT_EQ(ReadProtected(File()), content);
    EXPECT_EQ(ReadProtected(Copy(".lkg")), content);
}

INSTANTIATE_TEST_SUITE_P(Candidates, SaveRestoreOrder, ::testing::ValuesIn(kRestore),
                         test_support::CaseName{});

TEST_F(SaveBackupTest, NoValidatorAcceptsAnyReadableCopy) {
    Put(Copy(".bak0"), 3);
    std::string from, failure;
    EXPECT_TRUE(Util::TryRestoreLatestValidBackup(SecureSaveFile::Create("InventoryData"), "InventoryData", nullptr,
                                                  from, failure));
    EXPECT_EQ(ReadProtected(File()), Bag(3));
    // The file was missing: nothing to quarantine.
    EXPECT_TRUE(Quarantined().empty());
}

// The first call, for ".lkg", throws and the second, for ".bak0", accepts. An exception from the
// validator must count as a refusal of that one copy and not end the search or reach the caller.
TEST_F(SaveBackupTest, ValidatorThatThrowsSkipsOnlyThatCandidate) {
    Put(Copy(".lkg"), 1);
    Put(Copy(".bak0"), 2);
    std::string from, failure;
    int calls = 0;
    EXPECT_TRUE(Util::TryRestoreLatestValidBackup(
        SecureSaveFile::Create("InventoryData"), "InventoryData",
        [&](const std::vector<std::uint8_t>&) {
            if (++calls == 1) throw std::runtime_error("validator broke");
            return true;
        },
        from, failure));
    EXPECT_EQ(from, Copy(".bak0").string());
}

TEST_F(SaveBackupTest, WriteKilledBeforeTheRenameKeepsTheLastGoodFile) {
    ASSERT_TRUE(bag.Save(Bag(1)).written());
    for (rt::FileStep killAt : {rt::FileStep::TempWritten, rt::FileStep::TempFlushed}) {
        // The hook lives for one round of the loop, so the writes after the loop run undisturbed.
        // Comparing the path lets steps on other files pass and stops only the write of the file
        // itself.
        rt::Files::ScopedFaultHook hook([&](rt::FileStep step, const fs::path& p) {
            if (step == killAt && p == File()) throw rt::SimulatedCrash("killed");
        });
        // A simulated crash has to pass right through the utility, with no cleanup reported as a
        // result; the rt::FileError in the next test comes back as a Failed status instead.
        EXPECT_THROW(bag.Save(Bag(2)), rt::SimulatedCrash);
    }
    Restart();
    bag.Load();
    EXPECT_EQ(bag.text, Bag(1));
    // This message, rather than one starting with "recovered: ", shows that the original file
    // survived and no copy was needed.
    EXPECT_EQ(Guard::FindRecord("Inventory")->Message, "local file loaded");
    // The next start writes normally (and clears the dead write's temporary file).
    ASSERT_TRUE(bag.Save(Bag(3)).written());
    EXPECT_EQ(ReadProtected(File()), Bag(3));
    EXPECT_EQ(rt::Files::listByPrefix(folder(), ".InventoryData").size(), 0u);
}

TEST_F(SaveBackupTest, FailedWriteIsRecordedToldAndTheNextChangeWritesAgain) {
    std::vector<Guard::LocalWriteNotice> notices;
    Guard::SetLocalWriteListener([&](const Guard::LocalWriteNotice& n) { notices.push_back(n); });
    ASSERT_TRUE(bag.Save(Bag(1)).written());
    // Leaves a successful load record under "Inventory". The failed write replaces it, and the
    // next good write has to bring it back, as the message check at the end shows.
    bag.Load();
    {
        rt::Files::ScopedFaultHook hook([&](rt::FileStep step, const fs::path& p) {
            if (step == rt::FileStep::TempFlushed && p == File()) {
                throw rt::FileError("flush to device", p, std::make_error_code(std::errc::no_space_on_device));
            }
        });
        const auto result = bag.Save(Bag(2));
        EXPECT_EQ(result.status, Util::WriteResult::Status::Failed);
        EXPECT_NE(result.reason.find("No space left"), std::string::npos);
    }
    EXPECT_EQ(ReadProtected(File()), Bag(1));
    const SaveDataLoadRecord* r = Guard::FindRecord("Inventory");
    // A write failure is recorded under the full path, while Load reports under the bare name
    // "InventoryData".
    EXPECT_EQ(r->Key, File().string());
    EXPECT_EQ(r->Issues, Issue::ValidationFailed);
    EXPECT_EQ(r->ByteSize, static_cast<int>(Bag(2).size()));
    EXPECT_TRUE(r->Message.starts_with("InventoryData write failed: "));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, Guard::LocalWriteNotice::Kind::Failed);
    std::string reason;
    EXPECT_TRUE(Guard::ShouldBlockCloudSave(reason));

    // A failed write blocks cloud saves but not the next local write, unlike a failed load.
    // Without this difference, one full disk would stop all local saving until the next good load.
    ASSERT_TRUE(bag.Save(Bag(3)).written());
    EXPECT_EQ(ReadProtected(File()), Bag(3));
    EXPECT_EQ(Guard::FindRecord("Inventory")->Message, "local file loaded");
    EXPECT_FALSE(Guard::ShouldBlockCloudSave(reason));
}

// Damage of the file itself: each is detected, set aside and replaced by the newest good copy.
struct DamageCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and must work
    // from the path they are given.
    void (*damage)(const fs::path& file);
};

const DamageCase kDamage[] = {
    {"FlippedByte",
     [](const fs::path& f) {
         auto b = rt::Files::readBytes(f);
         b[b.size() / 2] ^= 0x01;
         rt::Files::writeBytes(f, b);
     }},
    {"Truncated",
     [](const fs::path& f) {
         auto b = rt::Files::readBytes(f);
         b.resize(b.size() / 2);
         rt::Files::writeBytes(f, b);
     }},
    {"Empty", [](const fs::path& f) { rt::Files::writeText(f, ""); }},
    // A player's own edit: plain JSON in place of the protected file.
    {"ReplacedByPlainJson", [](const fs::path& f) { rt::Files::writeText(f, Bag(999)); }},
    // Written with another password: decrypts to nothing.
    {"OtherPassword",
     [](const fs::path& f) { ASSERT_TRUE(rt::ProtectedFiles("guess").write(f, rt::Crypto::view(Bag(999))).success); }},
    // Protected and genuine, but not a bag.
    {"WrongShape",
     [](const fs::path& f) {
         // A genuine protected file whose list holds the number 1 where an item object belongs.
         // Reading it succeeds, so only the parse step can find this damage.
         ASSERT_TRUE(SecureSaveFile::CreateEncryptedAtPath(f).writeAllText(R"({"invenItemInfos":[1]})").success);
     }},
};

class SaveFileDamage : public SaveBackupTest, public ::testing::WithParamInterface<DamageCase> {};

// Nothing is lost here: ".lkg" already holds Bag(2), the last write, while ".bak0" would bring
// back the older Bag(1).
TEST_P(SaveFileDamage, IsQuarantinedAndTheNewestGoodCopyRestored) {
    ASSERT_TRUE(bag.Save(Bag(1)).written());
    ASSERT_TRUE(bag.Save(Bag(2)).written());
    Restart();
    GetParam().damage(File());
    // Taken before Load, which replaces the file; the quarantined copy must match these bytes
    // exactly.
    const auto damagedBytes = rt::Files::readBytes(File());

    bag.Load();
    EXPECT_EQ(bag.text, Bag(2));
    EXPECT_EQ(ReadProtected(File()), Bag(2));
    ASSERT_EQ(Quarantined().size(), 1u);
    EXPECT_EQ(rt::Files::readBytes(Quarantined()[0]), damagedBytes);
    const SaveDataLoadRecord* r = Guard::FindRecord("Inventory");
    EXPECT_EQ(r->Issues, Issue::None);
    EXPECT_TRUE(r->Message.starts_with("recovered: InventoryData ")) << r->Message;
    EXPECT_TRUE(r->Message.ends_with(" restoredFrom=" + Copy(".lkg").string())) << r->Message;
    EXPECT_EQ(Guard::ConsumeLastRecoveryMessage(), r->Message.substr(std::string("recovered: ").size()));
    // Matters most for ReplacedByPlainJson: unprotected JSON in place of the file counts as damage
    // and must not be taken in as a migration of old plain data.
    EXPECT_FALSE(Guard::FindRecord("PlainMigration:InventoryData"));
}

INSTANTIATE_TEST_SUITE_P(Files, SaveFileDamage, ::testing::ValuesIn(kDamage),
                         test_support::CaseName{});

TEST_F(SaveBackupTest, FailedWritesOnAFullDiskLeaveEveryCopyAsItWas) {
    for (int n = 1; n <= 4; ++n) ASSERT_TRUE(bag.Save(Bag(n)).written());
    // Lists the contents in a fixed order, file first and ".lkg" last. After four writes that is
    // 4, 3, 2, 1, 4.
    const auto copies = [&] {
        std::vector<std::string> out;
        for (const char* s : {"", ".bak0", ".bak1", ".bak2", ".lkg"}) out.push_back(ReadProtected(Copy(s)));
        return out;
    };
    const std::vector<std::string> before = copies();
    rt::Files::ScopedFaultHook hook([&](rt::FileStep step, const fs::path& p) {
        if (step == rt::FileStep::TempFlushed && p == File()) {
            throw rt::FileError("flush to device", p, std::make_error_code(std::errc::no_space_on_device));
        }
    });
    // Three failures are enough to expose a rotation done ahead of the write: each would copy the
    // unchanged file down once more, until ".bak0" to ".bak2" all held Bag(4) and the older bags
    // were gone.
    for (int n = 5; n <= 7; ++n) EXPECT_EQ(bag.Save(Bag(n)).status, Util::WriteResult::Status::Failed);
    EXPECT_EQ(copies(), before) << "a failed write never rotates the copies";
    EXPECT_EQ(rt::Files::listByPrefix(folder(), ".InventoryData").size(), 0u);
}

TEST_F(SaveBackupTest, DamageInsideTheFileReachesNoCopy) {
    ASSERT_TRUE(bag.Save(Bag(1)).written());
    ASSERT_TRUE(bag.Save(Bag(2)).written());
    // The second round damages a file that the first round restored, so it also proves that the
    // restore itself left the file and ".lkg" separate.
    for (int round = 0; round < 2; ++round) {
        Restart();
        // Changed in place: ".lkg" is a file of its own and keeps the last write.
        auto bytes = rt::Files::readBytes(File());
        bytes[bytes.size() / 2] ^= 0x01;
        rt::Files::writeInPlace(File(), bytes);
        bag.Load();
        EXPECT_EQ(bag.text, Bag(2)) << round;
        EXPECT_TRUE(Guard::FindRecord("Inventory")->Message.ends_with(" restoredFrom=" + Copy(".lkg").string()));
        // Neither the damage nor the restore rotates the backups, so the older Bag(1) is still in
        // its place after both rounds.
        EXPECT_EQ(ReadProtected(Copy(".bak0")), Bag(1));
        EXPECT_FALSE(rt::Files::sameFile(File(), Copy(".lkg")));
    }
}

TEST_F(SaveBackupTest, QuarantineKeepsTheNewestThreeCopiesOfAFile) {
    ASSERT_TRUE(bag.Save(Bag(1)).written());
    std::int64_t ticks = 638'501'616'000'000'000;
    for (int i = 0; i < 5; ++i) {
        // A tick is 100 nanoseconds, so 10,000,000 make one second. The quarantine name is only
        // precise to the second, and each round needs a name of its own: the five rounds run from
        // 12:00:01 to 12:00:05.
        rt::Clock::overrideUtcTicks(ticks += 10'000'000);  // one second later each time
        Restart();
        rt::Files::writeText(File(), "damaged " + std::to_string(i));
        bag.Load();
        EXPECT_EQ(bag.text, Bag(1));
    }
    const std::vector<fs::path> kept = Quarantined();
    ASSERT_EQ(kept.size(), 3u);
    // Of "damaged 0" to "damaged 4" the two oldest were dropped, so the list starts at 2.
    EXPECT_EQ(rt::Files::readText(kept[0]), "damaged 2");
    EXPECT_EQ(rt::Files::readText(kept[2]), "damaged 4");
    EXPECT_EQ(kept[2].filename().string(), "InventoryData.quarantine.20240501120005");
}

TEST_F(SaveBackupTest, WrongShapeRecoveryMessageNamesTheValidation) {
    ASSERT_TRUE(bag.Save(Bag(1)).written());
    // Written past the backup utility, so ".lkg" still holds Bag(1) for the restore.
    ASSERT_TRUE(SecureSaveFile::Create("InventoryData").writeAllText(R"({"invenItemInfos":[1]})").success);
    bag.Load();
    // The text is built in steps: the validation's exception text, Load's "parse failed: " before
    // it, then the source path that TryApplyRestored adds, and the guard's "recovered: " in front.
    EXPECT_EQ(Guard::FindRecord("Inventory")->Message,
              "recovered: InventoryData parse failed: Invalid local item entry: invenItemInfos restoredFrom=" +
                  Copy(".lkg").string());
}

TEST_F(SaveBackupTest, DamagedWithoutAnyGoodCopyBlocksOrdinaryWrites) {
    ASSERT_TRUE(bag.Save(Bag(1)).written());
    // After a single save ".lkg" is the only copy, so damaging it along with the file leaves
    // nothing to restore from.
    Garble(Copy(".lkg"));
    Garble(File());
    Restart();
    std::vector<Guard::LocalWriteNotice> notices;
    Guard::SetLocalWriteListener([&](const Guard::LocalWriteNotice& n) { notices.push_back(n); });
    bag.Load();
    EXPECT_EQ(bag.text, "");
    const SaveDataLoadRecord* r = Guard::FindRecord("Inventory");
    EXPECT_EQ(r->Issues, Issue::ReadFailed | Issue::ObscuredFileReadFailed | Issue::CheatingDetected |
                             Issue::DataIsNotGenuine);
    EXPECT_TRUE(Guard::HasDamagedLocalData());

    // The damaged file and its copies stay for a recovery from the cloud.
    const auto before = rt::Files::readBytes(File());
    const auto blocked = bag.Save(Bag(5));
    EXPECT_EQ(blocked.status, Util::WriteResult::Status::Blocked);
    EXPECT_EQ(blocked.reason, r->ToString());
    // A second blocked write must not tell the player again; the count below stays at one notice.
    bag.Save(Bag(6));
    EXPECT_EQ(rt::Files::readBytes(File()), before);
    // The block comes before the rotation. Otherwise the damaged file would be moved into ".bak0"
    // and start pushing out older copies.
    EXPECT_FALSE(rt::Files::exists(Copy(".bak0")));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, Guard::LocalWriteNotice::Kind::Blocked);
    EXPECT_EQ(notices[0].scope, "Inventory");
    EXPECT_EQ(notices[0].key, "InventoryData");
    EXPECT_EQ(Guard::FindRecord("Inventory")->ToString(), r->ToString());

    // A cloud load writes with force and its success lifts the block.
    ASSERT_TRUE(bag.Save(Bag(7), true).written());
    // The key differs from the file's, but the scope is the same "Inventory", and that is what
    // lets the ordinary write after it through without force.
    Guard::ReportSuccess("Inventory", "Cloud:InventoryItems", 1, 30, "nimbus cloud inventory loaded");
    EXPECT_TRUE(bag.Save(Bag(8)).written());
    EXPECT_EQ(ReadProtected(File()), Bag(8));
}

TEST_F(SaveBackupTest, NewPlayerWithoutAFileStartsAndWritesNormally) {
    // More than three minutes of play before the bag was ever used.
    rt::SecurePrefs::setInt("PlayTime", 600);
    // Load checks for write history first, and nothing has been saved yet, so signs of earlier
    // play alone do not turn the missing file into damage.
    rt::SecurePrefs::setString("HaveGoldsStr", "120");
    bag.Load();
    EXPECT_EQ(Guard::FindRecord("Inventory")->Message, "new user: no local file");
    std::string reason;
    EXPECT_FALSE(Guard::ShouldBlockCloudSave(reason));
    EXPECT_TRUE(bag.Save(Bag(1)).written());
    EXPECT_EQ(ReadProtected(File()), Bag(1));
    EXPECT_TRUE(Quarantined().empty());
}

TEST_F(SaveBackupTest, LostFileOfAnExistingPlayerIsDamage) {
    rt::SecurePrefs::setInt("PlayerLevel", 12);
    // One save leaves the file and ".lkg" but no ".bak0", so removing those two takes away every
    // copy.
    ASSERT_TRUE(bag.Save(Bag(1)).written());
    // Every copy gone with the file, but the write marker remembers it existed.
    for (const char* s : {"", ".lkg"}) rt::Files::remove(Copy(s));
    Restart();
    bag.Load();
    const SaveDataLoadRecord* r = Guard::FindRecord("Inventory");
    // Load reports only NullOrEmptyData; the guard adds the other two flags when it makes the
    // record.
    EXPECT_EQ(r->Issues, Issue::ReadFailed | Issue::NullOrEmptyData | Issue::EmptyButHadPrevious);
    EXPECT_EQ(bag.Save(Bag(2)).status, Util::WriteResult::Status::Blocked);
}

// Each sign of an earlier write is tried by itself and removed again before the next, so that no
// check passes because of a leftover.
TEST_F(SaveBackupTest, WriteHistory) {
    const rt::ProtectedFile file = SecureSaveFile::Create("InventoryData");
    EXPECT_FALSE(Util::HasWriteHistory(file));
    rt::Files::writeText(path("InventoryData.quarantine.20240101000000"), "x");
    EXPECT_TRUE(Util::HasWriteHistory(file));
    rt::Files::remove(path("InventoryData.quarantine.20240101000000"));
    Put(Copy(".bak2"), 1);
    EXPECT_TRUE(Util::HasWriteHistory(file));
    rt::Files::remove(Copy(".bak2"));
    // Another file's copies say nothing about this one.
    Put(path("VRK-StorageData.lkg"), 1);
    EXPECT_FALSE(Util::HasWriteHistory(file));
    EXPECT_FALSE(Util::HasWriteMarker(file));
    Put(File(), 1);
    Util::MarkLastKnownGood(file, "InventoryData");
    // With ".lkg" gone, the marker has to be a trace separate from the copies; it is what
    // LostFileOfAnExistingPlayerIsDamage depends on.
    rt::Files::remove(Copy(".lkg"));
    EXPECT_TRUE(Util::HasWriteMarker(file));
    EXPECT_TRUE(Util::HasWriteHistory(file));
    // This name begins with "VRK-StorageData", whose ".lkg" is in the folder. A search by too
    // short a prefix would confuse the two boxes.
    EXPECT_FALSE(Util::HasWriteHistory(SecureSaveFile::Create("VRK-StorageData3")));
}

TEST_F(SaveBackupTest, BlockedByPendingResetWritesNothing) {
    ASSERT_TRUE(bag.Save(Bag(1)).written());
    AccountLocalReset::Pending = true;
    const auto r = bag.Save(Bag(2));
    EXPECT_EQ(r.status, Util::WriteResult::Status::Blocked);
    EXPECT_EQ(r.reason, "Account reset incomplete");
    EXPECT_EQ(ReadProtected(File()), Bag(1));
    // As with a block after damage, the refusal comes before any rotation, so the pending reset
    // leaves both the file and its backups unchanged.
    EXPECT_FALSE(rt::Files::exists(Copy(".bak0")));
}

}  // namespace
}  // namespace game
