// The protected files of the bag and the boxes: damaged, truncated and tampered files detected
// and restored from their copies, failures that refuse later writes and tell the player, the
// first start of a new player, and the cloud texts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "bag_test_world.h"
#include "hud/runtime_ui_text.h"
#include "platform/data/files.h"
#include "platform/data/json.h"
#include "platform/data/secure_prefs.h"
#include "platform/data/settings.h"
#include "support/case_name.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using test::BagTest;
using Ints = std::vector<int>;
using Issue = SaveDataLoadIssue;

// Goes through the game's own encrypted writer, so the file decrypts like a real save and just the
// JSON inside can be the cause of a refusal. The ASSERT leaves this helper alone when it fails:
// the calling test records the failure but runs on.
void WriteProtected(const fs::path& p, const std::string& text) {
    ASSERT_TRUE(SecureSaveFile::CreateEncryptedAtPath(p).writeAllText(text).success);
}
// Flips one bit of the middle byte and keeps the length, so the damage can't be noticed by size.
// The file must exist and hold at least one byte, because the index is taken without a check.
void Garble(const fs::path& p) {
    auto b = rt::Files::readBytes(p);
    b[b.size() / 2] ^= 0x40;
    rt::Files::writeBytes(p, b);
}
// Keeps the first half of the bytes, rounded down: 101 bytes become 50. What is left begins like a
// genuine file and breaks off.
void Truncate(const fs::path& p) {
    auto b = rt::Files::readBytes(p);
    b.resize(b.size() / 2);
    rt::Files::writeBytes(p, b);
}

// The bag's file with two writes behind it: ".bak0" holds 10 stones, the file and ".lkg" 15.
class BagFileTest : public BagTest {
protected:
    // Two separate writes leave copies with different amounts, so the number of stones after a
    // restart tells which copy came back: 15 for the newest state, 10 for the one before it.
    void WriteTwice() {
        Start();
        ASSERT_TRUE(W().bag->GetItem(Stack(kStone, 10), false));
        ASSERT_TRUE(W().bag->GetItem(Stack(kStone, 5), false));
    }
    // Matches by the start of the name, so whatever follows "quarantine." doesn't matter. Copies
    // such as "InventoryData.lkg" don't match the prefix and are not counted.
    std::vector<fs::path> Quarantined() const {
        return rt::Files::listByPrefix(Path(""), "InventoryData.quarantine.");
    }
    // Compares with the text from the same table the game uses, so new wording doesn't break the
    // tests. Both the type and the text must match, which keeps other popups from counting.
    bool BlockedToastShown() {
        for (const auto& m : W().popup->shownMessages) {
            if (m.type == 2 && m.text == RuntimeUiText::Get("recovery_blocked")) return true;
        }
        return false;
    }
};

struct DamageCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything; the data
    // folder reaches them as the argument.
    void (*damage)(const fs::path& folder);
    const char* restoredFrom;  // suffix of the copy that comes back
    const char* reason;        // how the recovery record's message starts
    int stones;                // what the restored bag holds
    std::size_t quarantined;   // damaged files kept aside
};
// GoogleTest finds this overload by the argument's type and prints the case name in its messages
// in place of the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }


// The bag fixture already brings the base class testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class BagRecoveryTest : public BagFileTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(BagRecoveryTest, DamageIsDetectedAndTheNewestGoodCopyRestored) {
    const DamageCase& c = GetParam();
    WriteTwice();
    // The damage is done on disk while the running bag still holds 15 stones. The restart has to
    // work from the files: the case that expects 10 would see 15 if the bag in memory were saved
    // again or carried over.
    c.damage(Path(""));

    Restart();
    EXPECT_EQ(W().bag->GetItemAmountNum(kStone), c.stones);
    // ASSERT and not EXPECT, since the next line dereferences the pointer.
    ASSERT_NE(Record("Inventory"), nullptr);
    const SaveDataLoadRecord& r = *Record("Inventory");
    // A successful recovery leaves no issue flag; the record's message is where the event can
    // still be seen.
    EXPECT_EQ(r.Issues, Issue::None);
    EXPECT_EQ(r.Key, "InventoryData");
    // rfind with position 0 tries the match at the very start, so a result of 0 means "begins
    // with". The end of the message is left open because it carries details that differ from run
    // to run, such as the full path checked next.
    EXPECT_EQ(r.Message.rfind(std::string("recovered: ") + c.reason, 0), 0u) << r.Message;
    EXPECT_NE(r.Message.find(" restoredFrom=" + Path(std::string("InventoryData") + c.restoredFrom).string()),
              std::string::npos)
        << r.Message;
    EXPECT_EQ(Quarantined().size(), c.quarantined);  // a damaged file is kept aside

    // The restored file is whole again: the next start loads it as it is, and writes go on.
    Restart();
    // A second start that reported "recovered" again would mean that the restored copy had not
    // been written back to the main file.
    EXPECT_EQ(Record("Inventory")->Message, "local file loaded");
    EXPECT_TRUE(W().bag->GetItem(Stack(kStone, 1), false));
}

// Each row breaks a different stage: the contents behind a valid encryption, the length, the
// bytes, and the presence of the file. A missing file leaves nothing to set aside, hence 0
// quarantined there.
INSTANTIATE_TEST_SUITE_P(
    Cases, BagRecoveryTest,
    ::testing::Values(
        DamageCase{"ElementThatIsNotARecord",
                   [](const fs::path& f) { WriteProtected(f / "InventoryData", R"({"invenItemInfos":[5]})"); },
                   ".lkg",
                   "InventoryData parse failed: Invalid local item entry: invenItemInfos restoredFrom=", 15, 1},
        DamageCase{"TruncatedFile", [](const fs::path& f) { Truncate(f / "InventoryData"); }, ".lkg",
                   "InventoryData read failed or suspicious: ", 15, 1},
        DamageCase{"TamperedFileAndLastKnownGoodCopy",
                   [](const fs::path& f) {
                       // With the file and ".lkg" both garbled, the search has to go on to
                       // ".bak0", which is one write older. That is why this row expects 10 stones
                       // and not 15.
                       Garble(f / "InventoryData");
                       Garble(f / "InventoryData.lkg");
                   },
                   ".bak0", "InventoryData read failed or suspicious: ", 10, 1},
        DamageCase{"MissingFile", [](const fs::path& f) { rt::Files::remove(f / "InventoryData"); }, ".lkg",
                   "InventoryData missing restoredFrom=", 15, 0}),
    test_support::CaseName{});

// Records that no play can produce are refused like damage: the file is quarantined and the
// newest copy that passes comes back, so a refused file never becomes the last good copy.
std::string Records(const char* field, int count, const std::function<rt::Json(int)>& record) {
    // Puts the text together by hand, so a list can hold entries or lengths that the game itself
    // would not save. A count of 2 gives {"field":[r0,r1]}, and a count of 0 gives an empty list.
    std::string text = std::string("{\"") + field + "\":[";
    for (int i = 0; i < count; ++i) text.append(i ? "," : "").append(record(i).dump());
    return text + "]}";
}
// The index is ignored; the parameter is there so that the function can be handed to Records as it
// is, giving a list of any length made of equal, valid entries.
rt::Json StoneRecord(int) {
    ItemInfo s;
    s.SettingItem(0, 12000, 1);
    return s.ToJson();
}
// Starts from a valid record and replaces the id alone, so a refusal can't come from another
// field.
rt::Json WithId(int id) {
    rt::Json j = StoneRecord(0);
    j["item"] = id;
    return j;
}

struct ImpossibleCase {
    const char* name;
    const char* file;
    // Called inside the test body, so the long lists are built when their case runs and not while
    // the table of cases is set up.
    std::function<std::string()> text;
    const char* reason;  // in the recovery message
};
void PrintTo(const ImpossibleCase& c, std::ostream* os) { *os << c.name; }

class ImpossibleRecordTest : public BagFileTest, public ::testing::WithParamInterface<ImpossibleCase> {};

TEST_P(ImpossibleRecordTest, IsRefusedAndTheNewestGoodCopyRestored) {
    const ImpossibleCase& c = GetParam();
    // Guards the table below: if 99999 ever became a real item, the UnknownId case would no longer
    // test a refusal.
    ASSERT_FALSE(ItemInfo::IsDefinedItem(99999));
    Start();
    // Bag and box 0 each get a write before the bad file is planted, so both have a good copy
    // whichever file the case picks.
    ASSERT_TRUE(W().bag->GetItem(Stack(kStone, 15), false));
    ASSERT_TRUE(W().storage->GetItem(Stack(kStone, 20)));
    const fs::path file = Path(c.file);
    // Kept as raw bytes, to show later that loading the refused file did not touch the good copy.
    const auto goodCopy = rt::Files::readBytes(file.string() + ".lkg");
    WriteProtected(file, c.text());

    Restart();
    // Both holders are checked in each case: the refused one must come back from its copy, and the
    // other must not be disturbed by its neighbour's recovery.
    EXPECT_EQ(W().bag->GetItemAmountNum(kStone), 15);
    EXPECT_EQ(W().storage->GetItemAmountNum(kStone, 0), 20);
    // Box 0 uses the file name without a number, while its record is filed under "Storage0".
    const std::string scope = std::string(c.file) == "InventoryData" ? "Inventory" : "Storage0";
    ASSERT_NE(Record(scope), nullptr);
    EXPECT_NE(Record(scope)->Message.find(c.reason), std::string::npos) << Record(scope)->Message;
    EXPECT_EQ(rt::Files::readBytes(file.string() + ".lkg"), goodCopy);
    EXPECT_EQ(rt::Files::listByPrefix(Path(""), std::string(c.file) + ".quarantine.").size(), 1u);
}

// NegativeId puts a good record at index 0 and the bad one at index 1, so a single bad entry is
// enough to refuse the whole file, and the reason counts entries from zero. The two length cases
// sit one above their limits: 301 against 300 for the bag and 61 against 60 for a box.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImpossibleRecordTest,
    ::testing::Values(
        ImpossibleCase{"NegativeId", "InventoryData",
                       [] { return Records("invenItemInfos", 2, [](int i) { return i ? WithId(-5) : StoneRecord(0); }); },
                       "entry 1 has the unknown item id -5"},
        ImpossibleCase{"UnknownId", "VRK-StorageData",
                       [] { return Records("storageItemInfos", 1, [](int) { return WithId(99999); }); },
                       "entry 0 has the unknown item id 99999"},
        ImpossibleCase{"MoreEntriesThanTheBagCanEverHold", "InventoryData",
                       [] { return Records("invenItemInfos", 301, StoneRecord); }, "301 entries where at most 300 fit"},
        ImpossibleCase{"MoreEntriesThanABoxCanHold", "VRK-StorageData",
                       [] { return Records("storageItemInfos", 61, StoneRecord); }, "61 entries where at most 60 fit"}),
    test_support::CaseName{});

TEST_F(BagFileTest, AFullBagLoadsWhateverTheStoredExpansionSays) {
    // The bag holds as many entries as its greatest capacity; the expansion level is unreadable.
    WriteProtected(Path("InventoryData"), Records("invenItemInfos", 300, StoneRecord));
    // The stored level is no number, so a load that took its limit from it could refuse or cut the
    // list. The 300 entries are exactly the most that fit; one more is refused in the cases above.
    rt::SecurePrefs::setString(InventoryManager::InvenPlusSlotKey, "not a level");
    Start();
    EXPECT_EQ(W().bag->GetCurInvenNum(), 300);
    EXPECT_EQ(Record("Inventory")->Message, "local file loaded");
}

// A FIFO or an oversized file where a save file belongs: the load fails at once with a clear
// reason (never hangs) and the newest good copy takes the file's place.
struct SpecialFileCase {
    const char* name;
    const char* file;  // under the data folder
    bool fifo;         // a FIFO; otherwise a file over the read limit
    const char* reason;
};
void PrintTo(const SpecialFileCase& c, std::ostream* os) { *os << c.name; }

class SpecialFileTest : public BagFileTest, public ::testing::WithParamInterface<SpecialFileCase> {};

TEST_P(SpecialFileTest, FailsAtOnceAndTheNewestGoodCopyComesBack) {
    const SpecialFileCase& c = GetParam();
    // Lowers the limit so that a file of 20000 bytes is already too large. The override lasts
    // until the end of the test and so still holds during the restart.
    rt::Settings::ScopedOverride limit(rt::settings::kMaxReadBytes, "16384");
    Start();
    ASSERT_TRUE(W().bag->GetItem(Stack(kStone, 15), false));
    ASSERT_TRUE(W().storage->GetItem(Stack(kStone, 20)));
    W().player->GetZirls(700);
    const fs::path file = Path(c.file);
    // mkfifo fails when the name already exists, so the good file has to go first. Its copies
    // stay, and the recovery depends on them.
    rt::Files::remove(file);
    if (c.fifo) {
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    } else {
        rt::Files::writeText(file, std::string(20000, 'x'));
    }

    // Opening a FIFO for reading normally blocks until somebody opens it for writing, and here
    // nobody does. The alarm covers both the reopening of the store and the restart.
    alarm(20);  // a hang fails the test instead of stalling the suite
    const bool store = std::string(c.file).starts_with("prefs");
    if (store) rt::SecurePrefs::open(Path("prefs"));  // read again, as the next start of the game does
    Restart();
    // Cancels the pending alarm; otherwise it would go off later, in the middle of some other test
    // of the same process.
    alarm(0);
    EXPECT_EQ(W().bag->GetItemAmountNum(kStone), 15);
    EXPECT_EQ(W().storage->GetItemAmountNum(kStone, 0), 20);
    EXPECT_EQ(W().player->GetHaveZirls(), 700);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << "the good copy took the file's place";
    // The store keeps its reason in its own load report, whereas the bag and the boxes leave
    // theirs in a load record. The case's path decides which one is read.
    const std::string why = store ? rt::SecurePrefs::store().loadReport().reason
                                  : Record(std::string(c.file) == "InventoryData" ? "Inventory" : "Storage0")->Message;
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
}

// The store opened at "prefs" keeps its file in a further "prefs" folder below that, hence the
// doubled name in the last two rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialFileTest,
    ::testing::Values(SpecialFileCase{"FifoForTheBag", "InventoryData", true, "not a regular file (a FIFO)"},
                      SpecialFileCase{"OversizedBag", "InventoryData", false, "larger than the read limit of 16384 bytes"},
                      SpecialFileCase{"FifoForABox", "VRK-StorageData", true, "not a regular file (a FIFO)"},
                      SpecialFileCase{"OversizedBox", "VRK-StorageData", false, "larger than the read limit"},
                      SpecialFileCase{"FifoForTheStore", "prefs/prefs/secure_prefs.json", true,
                                      "not a regular file (a FIFO)"},
                      SpecialFileCase{"OversizedStore", "prefs/prefs/secure_prefs.json", false,
                                      "larger than the read limit"}),
    test_support::CaseName{});

TEST_F(BagFileTest, UnrecoverableFileRefusesWritesTellsThePlayerAndWaitsForTheCloud) {
    WriteTwice();
    // Garbles the file and both copies that two writes leave behind, so the recovery finds nothing
    // to fall back on. Sparing one of them would turn this into the recovery tested above.
    for (const char* name : {"InventoryData", "InventoryData.lkg", "InventoryData.bak0"}) Garble(Path(name));
    const std::string cloudText = R"({"invenItemInfos":[)" + Stack(kStone, 42).ToJson().dump() + "]}";

    Restart();
    EXPECT_EQ(W().bag->GetCurInvenNum(), 0);
    ASSERT_NE(Record("Inventory"), nullptr);
    const Issue issues = Record("Inventory")->Issues;
    // All four flags must be set together, so the loop checks them one by one and a failure prints
    // the whole set.
    for (Issue flag : {Issue::ReadFailed, Issue::ObscuredFileReadFailed, Issue::CheatingDetected,
                       Issue::DataIsNotGenuine}) {
        EXPECT_TRUE(HasAny(issues, flag)) << ToString(issues);
    }
    // The wording differs from a recovered load, which says "read failed or suspicious" after
    // "recovered: ".
    EXPECT_EQ(Record("Inventory")->Message.rfind("InventoryData read failed: ", 0), 0u);

    // A change lives in memory only; the damaged file stays for a recovery, and the player is told.
    const auto damaged = rt::Files::readBytes(Path("InventoryData"));
    // True means that the bag took the stones, not that they were saved: the file's bytes stay as
    // they were.
    EXPECT_TRUE(W().bag->GetItem(Stack(kStone, 3), false));
    EXPECT_EQ(W().bag->GetItemAmountNum(kStone), 3);
    EXPECT_EQ(rt::Files::readBytes(Path("InventoryData")), damaged);
    EXPECT_TRUE(BlockedToastShown());
    std::string reason;
    // The block reaches the cloud as well; without it the nearly empty bag could replace the good
    // cloud text that is needed for the repair.
    EXPECT_TRUE(SaveDataIntegrityGuard::ShouldBlockCloudSave(reason));

    // A good cloud text replaces the bag, is written with force and lifts the block.
    W().bag->LoadInventoryWithNimbusCloud(cloudText);
    // The cloud text replaces the contents and is not added to them: 42 stones, not 42 + 3 = 45.
    EXPECT_EQ(W().bag->GetItemAmountNum(kStone), 42);
    EXPECT_EQ(Record("Inventory")->Message, "nimbus cloud inventory loaded");
    EXPECT_EQ(Record("Inventory")->Key, "Cloud:InventoryItems");
    EXPECT_TRUE(W().bag->GetItem(Stack(kStone, 1), false));
    Restart();
    // 42 from the cloud and 1 picked up afterwards. Finding 43 after a restart proves that
    // ordinary writes reach the disk again.
    EXPECT_EQ(W().bag->GetItemAmountNum(kStone), 43);
}

TEST_F(BagFileTest, NewPlayersFirstStartWritesNormally) {
    // Evidence of earlier play (say, the player passed the first minutes before touching the
    // bag) but no file ever written: that is not damage.
    rt::SecurePrefs::setInt("PlayTime", 500);
    Start();
    ASSERT_NE(Record("Inventory"), nullptr);
    EXPECT_EQ(Record("Inventory")->Issues, Issue::None);
    EXPECT_EQ(Record("Inventory")->Message, "new user: no local file");
    EXPECT_EQ(Record("Storage0")->Message, "new or locked storage: no local file");
    EXPECT_EQ(Record("Storage3")->Message, "new or locked storage: no local file");
    std::string reason;
    // The guard is asked by scope, so the bag and box 3 are checked separately. Neither may be
    // blocked, or a new player's first items would never be saved.
    EXPECT_FALSE(SaveDataIntegrityGuard::ShouldBlockLocalWrite("Inventory", reason));
    EXPECT_FALSE(SaveDataIntegrityGuard::ShouldBlockLocalWrite("Storage3", reason));

    EXPECT_TRUE(W().bag->GetItem(Stack(kStone, 7), false));
    // The storage puts items into the box selected at the time, so the selection has to come
    // before GetItem.
    EXPECT_TRUE(W().storage->ChangeNowSelectedStorageNum(3));
    EXPECT_TRUE(W().storage->GetItem(Stack(kStone, 8)));
    EXPECT_TRUE(Exists("InventoryData"));
    EXPECT_TRUE(Exists("VRK-StorageData3"));
    // A missing file must not bring up the warning when nothing was lost.
    EXPECT_TRUE(W().popup->shownMessages.empty());

    Restart();
    EXPECT_EQ(W().bag->GetItemAmountNum(kStone), 7);
    EXPECT_EQ(W().storage->GetItemAmountNum(kStone, 3), 8);
}

TEST_F(BagFileTest, LostFileOfAnExistingPlayerIsDamage) {
    // Marks the player as an existing one. Together with the files written below, this makes their
    // absence a loss and not a first start.
    rt::SecurePrefs::setInt("PlayerLevel", 12);
    Start();
    ASSERT_TRUE(W().storage->ChangeNowSelectedStorageNum(5));
    ASSERT_TRUE(W().storage->GetItem(Stack(kStone, 9)));
    ASSERT_TRUE(W().bag->GetItem(Stack(kStone, 4), false));
    // The prefix also matches ".lkg", ".bak0" and the other names that begin alike, so the copies
    // go too. With one copy left, the load would recover and raise no issue.
    for (const fs::path& p : rt::Files::listByPrefix(Path(""), "InventoryData")) rt::Files::remove(p);
    for (const fs::path& p : rt::Files::listByPrefix(Path(""), "VRK-StorageData5")) rt::Files::remove(p);

    Restart();
    for (const char* scope : {"Inventory", "Storage5"}) {
        ASSERT_NE(Record(scope), nullptr) << scope;
        const Issue issues = Record(scope)->Issues;
        // Both flags are expected: there is no data now, and there was some before.
        EXPECT_TRUE(HasAny(issues, Issue::NullOrEmptyData)) << scope << " " << ToString(issues);
        EXPECT_TRUE(HasAny(issues, Issue::EmptyButHadPrevious)) << scope << " " << ToString(issues);
    }
    EXPECT_EQ(Record("Inventory")->Message, "InventoryData file missing while existing user evidence exists");
    EXPECT_EQ(Record("Storage5")->Message, "Storage file missing while storage appears available");
    // Box 6 was never written: nothing is missing there.
    EXPECT_EQ(Record("Storage6")->Issues, Issue::None);

    // The bag still accepts the item, but no new file may appear, since a nearly empty one would
    // take the place of the lost data.
    W().bag->GetItem(Stack(kStone, 1), false);
    EXPECT_FALSE(Exists("InventoryData"));
    EXPECT_TRUE(BlockedToastShown());
    // Counts the popups after the first refused write; the second refused write must leave the
    // number unchanged.
    const std::size_t toasts = W().popup->shownMessages.size();
    W().bag->GetItem(Stack(kStone, 1), false);
    EXPECT_EQ(W().popup->shownMessages.size(), toasts);  // told once, not at every change
}

TEST_F(BagFileTest, FailedWriteTellsThePlayerAndKeepsTheLastGoodFile) {
    WriteTwice();
    {
        // Fails the write like a full disk, at the step after the temporary file is written. The
        // check of the name limits the fault to the bag's file, and the braces remove the hook
        // before the restart, which has to run without faults.
        rt::Files::ScopedFaultHook hook([](rt::FileStep step, const fs::path& p) {
            if (step == rt::FileStep::TempWritten && p.filename() == "InventoryData") throw rt::FileError("write", p, std::make_error_code(std::errc::no_space_on_device));
        });
        // The thrown error has to end as a false result inside SaveInventory; if it got out, the
        // test would fail here.
        EXPECT_FALSE(W().bag->SaveInventory(false));
    }
    EXPECT_TRUE(BlockedToastShown());
    Restart();
    // The stones of both earlier writes are still there, so the failed save did not harm the file
    // it was meant to replace.
    EXPECT_EQ(W().bag->GetItemAmountNum(kStone), 15);
}

TEST_F(BagFileTest, BoxFileIsRestoredOnItsOwn) {
    Start();
    ASSERT_TRUE(W().storage->ChangeNowSelectedStorageNum(7));
    ASSERT_TRUE(W().storage->GetItem(Stack(kStone, 70)));
    // The second write brings the box to 70 + 7 = 77, and the restored copy must hold this newest
    // state, not the 70 of the first write.
    ASSERT_TRUE(W().storage->GetItem(Stack(kStone, 7)));
    W().bag->GetItem(Stack(kStone, 1), false);
    Truncate(Path("VRK-StorageData7"));

    Restart();
    EXPECT_EQ(W().storage->GetItemAmountNum(kStone, 7), 77);
    EXPECT_EQ(W().bag->GetItemAmountNum(kStone), 1);
    const SaveDataLoadRecord* r = Record("Storage7");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Message.rfind("recovered: Storage read failed or suspicious: ", 0), 0u) << r->Message;
    // A box's record carries the full path as its key, while the bag's record carries the bare
    // file name.
    EXPECT_EQ(r->Key, Path("VRK-StorageData7").string());
    EXPECT_EQ(Record("Inventory")->Message, "local file loaded");
}

TEST_F(BagFileTest, EveryFileGivesItsRecordsTheirMissingOptionArrays) {
    // An older record of a weapon without its option values and grades, in the bag and in a box.
    ItemInfo sword;
    sword.SettingItem(10, kSword, 0);
    rt::Json old = sword.ToJson();
    // Null in place of the arrays, together with an older version number, makes the load fill in
    // the values itself.
    old["equipmentOptionValues"] = nullptr;
    old["itemOptionGrades"] = nullptr;
    old["versionNum"] = 9;
    const std::string element = old.dump();
    // The same element goes into both files, so any difference after the load comes from the
    // loading code and not from the data.
    WriteProtected(Path("InventoryData"), R"({"invenItemInfos":[)" + element + "]}");
    WriteProtected(Path("VRK-StorageData"), R"({"storageItemInfos":[)" + element + "]}");

    Start();
    const auto inBag = W().bag->GetItemInfo(0);
    const auto inBox = W().storage->GetItemInfo(0);
    ASSERT_NE(inBag, nullptr);
    ASSERT_NE(inBox, nullptr);
    for (const auto& e : {inBag, inBox}) {
        EXPECT_EQ(e->versionNum, ItemInfo::nowVersionNum);
        // Checked with ASSERT because the following lines read through the optionals, which is
        // undefined when they are empty.
        ASSERT_TRUE(e->equipmentOptionValues.has_value());
        ASSERT_TRUE(e->itemOptionGrades.has_value());
        EXPECT_EQ(static_cast<int>(e->itemOptionGrades->size()), e->itemOptionNum);
        // An array of the right length filled with zeros would pass the size check; a positive
        // attack value shows that real values were filled in.
        EXPECT_GT(e->GetItemOptionValue(ItemInfo::ItemOption::Attack), 0);
    }
    EXPECT_EQ(inBox->itemOptionNum, inBag->itemOptionNum);
    EXPECT_EQ(inBox->GetItemOptionValue(ItemInfo::ItemOption::Attack),
              inBag->GetItemOptionValue(ItemInfo::ItemOption::Attack));
}

TEST_F(BagFileTest, CloudTextsRoundTripAndBadOnesChangeNothing) {
    Start();
    W().bag->GetItem(Stack(kStone, 321), false);
    W().bag->GetItem(Equipment(), false);
    W().storage->GetItem(Stack(13000, 55));
    const std::string bagText = W().bag->GetSaveInventoryStringWithNimbusCloud();
    const std::string boxText = W().storage->GetSaveStorageStringWithNimbusCloud(0);
    EXPECT_EQ(bagText, W().bag->GetSaveInventoryStringWithCloud());
    EXPECT_EQ(bagText.rfind(R"({"invenItemInfos":[)", 0), 0u);
    EXPECT_EQ(boxText.rfind(R"({"storageItemInfos":[)", 0), 0u);
    // Box number 10 is out of range and gives an empty text, not an error.
    EXPECT_EQ(W().storage->GetSaveStorageStringWithNimbusCloud(10), "");

    // Empties both holders first, so what is found below can only come from the cloud texts.
    W().bag->DeleteAllDatas();
    W().storage->DeleteAllDatas();
    W().bag->LoadInventoryWithNimbusCloud(bagText);
    // The text names no box, so the text of box 0 can be loaded into box 2; the number passed in
    // decides the target.
    W().storage->LoadStorageWithNimbusCloud(boxText, 2);  // box 2 is locked: still loaded
    EXPECT_EQ(W().bag->GetItemAmountNum(kStone), 321);
    EXPECT_EQ(W().bag->GetItemAmountNum(kSword), 1);
    EXPECT_EQ(W().storage->GetItemAmountNum(13000, 2), 55);
    EXPECT_EQ(Record("Storage2")->Key, "Cloud:StorageItems2");
    EXPECT_EQ(Record("Storage2")->Message, "nimbus cloud storage loaded");
    EXPECT_TRUE(rt::SecurePrefs::getBool("StorageSaveOn2", false));

    struct BadText {
        std::string text;
        std::string message;
    };
    // The first three fail while parsing, among them a field given twice even though both lists
    // are empty. A null list and a missing field parse well and are refused later, with a message
    // of their own.
    const std::vector<BadText> bad = {
        {"not json", "Nimbus Cloud InventoryItems JSON parse exception: "},
        {R"({"invenItemInfos":[{"item":"x"}]})", "Nimbus Cloud InventoryItems JSON parse exception: "},
        {R"({"invenItemInfos":[],"invenItemInfos":[]})", "Nimbus Cloud InventoryItems JSON parse exception: "},
        {R"({"invenItemInfos":null})", "Nimbus Cloud InventoryItems parsed to null list"},
        {R"({"other":[]})", "Nimbus Cloud InventoryItems parsed to null list"},
    };
    for (const BadText& b : bad) {
        W().bag->LoadInventoryWithNimbusCloud(b.text);
        // Checked after each text, so one that emptied or partly replaced the bag is named in the
        // failure.
        EXPECT_EQ(W().bag->GetItemAmountNum(kStone), 321) << b.text;
        ASSERT_NE(Record("Inventory"), nullptr);
        EXPECT_EQ(Record("Inventory")->Message.rfind(b.message, 0), 0u) << b.text << ": " << Record("Inventory")->Message;
        EXPECT_TRUE(HasAny(Record("Inventory")->Issues, Issue::JsonParseFailed)) << b.text;
    }

    // Out of range or empty: ignored without a record.
    W().storage->LoadStorageWithNimbusCloud(boxText, 10);
    W().storage->LoadStorageWithCloud("", 0);
    EXPECT_EQ(Record("Storage10"), nullptr);
    EXPECT_EQ(Record("Storage0")->Message, "new or locked storage: no local file");

    // Shows that the cloud contents were saved to disk and that none of the refused texts was.
    Restart();
    EXPECT_EQ(W().bag->GetItemAmountNum(kStone), 321);
    EXPECT_EQ(W().storage->GetItemAmountNum(13000, 2), 55);
}

TEST_F(BagFileTest, OlderCloudTextOfABoxIsLoadedToo) {
    Start();
    const std::string text = R"({"storageItemInfos":[)" + Stack(kStone, 500).ToJson().dump() + "]}";
    W().storage->LoadStorageWithCloud(text, 0);
    EXPECT_EQ(W().storage->GetItemAmountNum(kStone, 0), 500);
    EXPECT_EQ(Record("Storage0")->Message, "cloud storage loaded");
    // The older path of a box notes the length of the text, while the bag's older path leaves the
    // size at 0, as checked below.
    EXPECT_EQ(Record("Storage0")->ByteSize, static_cast<int>(text.size()));
    W().bag->LoadInventoryWithCloud(R"({"invenItemInfos":[)" + Stack(kStone, 6).ToJson().dump() + "]}");
    EXPECT_EQ(Record("Inventory")->Message, "cloud inventory loaded");
    EXPECT_EQ(Record("Inventory")->ByteSize, 0);
    EXPECT_EQ(W().bag->GetItemAmountNum(kStone), 6);
}

}  // namespace
}  // namespace game
