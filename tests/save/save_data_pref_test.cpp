// The older saved game's records: which texts hold data, how many parts are taken, the checks
// of a record before anything is written, and the write-back's keys (short lists, quest slots,
// the other-world counters written once, the dated records' artifacts).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/invalid_operation_error.h"
#include "items/item_info.h"
#include "platform/data/json.h"
#include "platform/data/secure_prefs.h"
#include "save/save_data_pref.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

// Feeds the older saved game's records through splitting, checking and writing back, and looks at
// the protected store afterwards. A combined text is split into at most seven parts; a record's
// JSON is parsed and checked as a whole first, and a separate load call then writes its values
// under their keys. The helper here builds a combined text whose parts carry their own index, so
// Join(3) gives p0, p1 and p2 with the separator between them, and a part in the wrong place is
// noticed.
std::string Join(int parts) {
    std::string out;
    for (int i = 0; i < parts; ++i) out += (i ? "!*-*!" : "") + std::string("p") + std::to_string(i);
    return out;
}

struct SplitCase {
    const char* name;
    std::string text;
    // The parts are filled from the front, so this number also tells which ones must be empty.
    int present;  // parts taken; -1 for no data
};

class LegacySplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(LegacySplit, TellsNoDataApartAndTakesAtMostSevenParts) {
    const SplitCase& c = GetParam();
    const std::optional<SaveDataPref::Parts> parts = SaveDataPref::SplitLegacySave(c.text);
    // Returns early because there are no parts to look into when the text holds no data.
    if (c.present < 0) {
        EXPECT_FALSE(parts.has_value());
        return;
    }
    ASSERT_TRUE(parts.has_value());
    // The result has a fixed number of slots. With three parts, slots 0 to 2 hold p0 to p2 and
    // slots 3 to 6 must be empty rather than hold empty texts.
    for (int i = 0; i < SaveDataPref::PartCount; ++i) {
        EXPECT_EQ((*parts)[static_cast<std::size_t>(i)].has_value(), i < c.present) << "part " << i;
        if (i < c.present) {
            EXPECT_EQ(*(*parts)[static_cast<std::size_t>(i)], "p" + std::to_string(i));
        }
    }
}

// Two parts still count as no data and three are the least accepted. With eight parts the last
// one, p7, is dropped and the text is not refused.
INSTANTIATE_TEST_SUITE_P(Table, LegacySplit,
                         ::testing::Values(SplitCase{"Empty", "", -1}, SplitCase{"SingleBlank", " ", -1},
                                           SplitCase{"NullText", "Null", -1}, SplitCase{"TwoParts", Join(2), -1},
                                           SplitCase{"ThreeParts", Join(3), 3}, SplitCase{"FourParts", Join(4), 4},
                                           SplitCase{"SevenParts", Join(7), 7},
                                           SplitCase{"EightPartsTakeSeven", Join(8), 7}),
                         test_support::CaseName{});

struct RecordCase {
    const char* name;
    std::string json;
    bool valid;
};

class LegacyRecordCheck : public ::testing::TestWithParam<RecordCase> {};

// Loading is called even after a refused record, to show that nothing of it was kept: the level
// key must be missing although some bad records carry a good level.
TEST_P(LegacyRecordCheck, RefusesABadValueBeforeAnythingIsWritten) {
    const RecordCase& c = GetParam();
    rt::test::TempFolder folder;
    // The store is declared after the folder, so it closes before the folder is removed.
    rt::SecurePrefs::Scoped store(folder.path());
    SaveDataPref pref;
    bool parsed = true;
    try {
        pref.SetLoadSaveCloudDataJson(c.json);
    } catch (const std::exception&) {
        parsed = false;
    }
    EXPECT_EQ(parsed, c.valid);
    // A record that fails any check leaves no half-filled object behind.
    EXPECT_EQ(pref.saveCloudData.has_value(), c.valid);
    pref.LoadClassData();
    EXPECT_EQ(rt::SecurePrefs::hasKey("PlayerLevel"), c.valid);
}

// The limits depend on the field: 3000000000 is past the largest int, 2147483647, so it is refused
// as a level but accepted as gold, which is read as a long. Lists longer than their field allows,
// mixed lists and repeated names refuse the whole record.
INSTANTIATE_TEST_SUITE_P(
    Table, LegacyRecordCheck,
    ::testing::Values(RecordCase{"Plain", R"({"PlayerLevel":5,"PlayTime":10})", true},
                      RecordCase{"NotAnObject", R"([1,2])", false},
                      RecordCase{"BrokenJson", R"({"PlayerLevel":)", false},
                      RecordCase{"NegativeLevel", R"({"PlayerLevel":-1})", false},
                      RecordCase{"FractionalGold", R"({"PlayerLevel":5,"HaveGoldsLong":1.5})", false},
                      RecordCase{"LevelPastInt", R"({"PlayerLevel":3000000000})", false},
                      RecordCase{"GoldPastInt", R"({"PlayerLevel":5,"HaveGoldsLong":3000000000})", true},
                      RecordCase{"QuestListTooLong", R"({"PlayerLevel":5,"QuestType":[1,2,3,4]})", false},
                      RecordCase{"TextInAList", R"({"PlayerLevel":5,"ArtifactLvs":[1,"x"]})", false},
                      RecordCase{"DuplicateName", R"({"PlayerLevel":5,"PlayerLevel":6})", false}),
    test_support::CaseName{});

class LegacyWriteBack : public ::testing::Test {
protected:
    rt::test::TempFolder folder;
    // Needs the folder's path, so the folder must stay declared before it.
    rt::SecurePrefs::Scoped store{folder.path()};
    SaveDataPref pref;
};

TEST_F(LegacyWriteBack, QuestSlotsLandInTheirTwoDigitKeysAndShortListsLeaveTheRestAlone) {
    // Values that are already there before the load, so that a key wrongly written or cleared
    // would show.
    rt::SecurePrefs::setInt("Artifact1Lv", 9);
    rt::SecurePrefs::setInt("Artifact42Lv", 7);
    rt::SecurePrefs::setInt("MainArtifact2", 4);
    pref.SetLoadSaveCloudDataJson(
        R"({"PlayerLevel":12,"HaveGoldsLong":5000000000,"PlayTime":3600,"QuestType":[1,2,3],"QuestLevel":[0,0,8],)"
        R"("ArtifactLvs":[3],"MainArtifact":[1,2],"Sword0002":[4,5]})");
    pref.LoadClassData();
    EXPECT_EQ(rt::SecurePrefs::getInt("PlayerLevel", 0), 12);
    // 5000000000 doesn't fit in an int, so the value has to be kept and read as a long.
    EXPECT_EQ(rt::SecurePrefs::getLong("HaveGoldsLong", 0), 5000000000);
    // Index 2 of the list goes to the key ending in 02, so the third entry, 3, lands there.
    EXPECT_EQ(rt::SecurePrefs::getInt("QuestType02", 0), 3);
    EXPECT_EQ(rt::SecurePrefs::getInt("QuestLevel02", 0), 8);
    EXPECT_EQ(rt::SecurePrefs::getInt("QuestType00", 0), 1);
    EXPECT_EQ(rt::SecurePrefs::getInt("Artifact0Lv", 0), 3);
    EXPECT_EQ(rt::SecurePrefs::getInt("Artifact1Lv", 0), 9) << "past the list's end nothing is written";
    EXPECT_EQ(rt::SecurePrefs::getInt("MainArtifact1", 0), 2);
    // The list has two entries, for slots 1 and 2 counted from zero as 0 and 1. Slot 2 keeps its
    // earlier 4.
    EXPECT_EQ(rt::SecurePrefs::getInt("MainArtifact2", 0), 4);
    EXPECT_EQ(rt::SecurePrefs::getInt("Artifact42Lv", 0), 7) << "a base record leaves the later artifacts alone";
    EXPECT_EQ(rt::SecurePrefs::getInt("Sword0002", -1), 4);
    EXPECT_EQ(pref.GetSavedPlayTime(), 3600);
}

TEST_F(LegacyWriteBack, EachOtherWorldCounterIsWrittenOnceFromItsOwnList) {
    // The first list's eleventh entry would name 22510, the second list's first id.
    std::string list0 = "[";
    // Twelve entries, 100 to 111, two more than the ten ids that belong to this list.
    for (int i = 0; i < 12; ++i) list0 += (i ? "," : "") + std::to_string(100 + i);
    list0 += "]";
    pref.SetLoadSaveCloudDataJson(R"({"PlayerLevel":1,"OtherWorldItem00":)" + list0 + R"(,"OtherWorldItem10":[7]})");
    pref.LoadClassData();
    EXPECT_EQ(rt::SecurePrefs::getInt(ItemInfo::GetItemEnumName(22500), -1), 100);
    EXPECT_EQ(rt::SecurePrefs::getInt(ItemInfo::GetItemEnumName(22509), -1), 109);
    // Entry 10 of the first list holds 110 and would fall on this id. The 7 shows that the second
    // list owns it.
    EXPECT_EQ(rt::SecurePrefs::getInt(ItemInfo::GetItemEnumName(22510), -1), 7);
    // The second list has one entry and the first list's 111 is not written here, so the key stays
    // unset.
    EXPECT_EQ(rt::SecurePrefs::getInt(ItemInfo::GetItemEnumName(22511), -1), -1);
}

// Each dated record numbers its list from its own first artifact: four entries from 42 end at 45,
// twelve from 46 end at 57, and 58 has a field of its own.
TEST_F(LegacyWriteBack, TheDatedRecordsWriteTheLaterArtifacts) {
    pref.SetLoadSaveCloudDataJson240730(R"({"KilledDarkDragon":1,"ArtifactLvs":[1,2,3,4]})");
    pref.SetLoadSaveCloudDataJson240930(R"({"ArtifactLvs":[5,6,7,8,9,10,11,12,13,14,15,16]})");
    pref.SetLoadSaveCloudDataJson241121(R"({"Artifact58Lv":17})");
    pref.LoadClassData240730();
    pref.LoadClassData240930();
    pref.LoadClassData241121();
    EXPECT_EQ(rt::SecurePrefs::getInt("KilledDarkDragon", 0), 1);
    EXPECT_EQ(rt::SecurePrefs::getInt("Artifact42Lv", 0), 1);
    EXPECT_EQ(rt::SecurePrefs::getInt("Artifact45Lv", 0), 4);
    EXPECT_EQ(rt::SecurePrefs::getInt("Artifact46Lv", 0), 5);
    EXPECT_EQ(rt::SecurePrefs::getInt("Artifact57Lv", 0), 16);
    EXPECT_EQ(rt::SecurePrefs::getInt("Artifact58Lv", 0), 17);
    // Thirteen entries would run on to artifact 58, so the list is refused rather than cut.
    EXPECT_THROW(pref.SetLoadSaveCloudDataJson240930(R"({"ArtifactLvs":[1,2,3,4,5,6,7,8,9,10,11,12,13]})"),
                 InvalidOperationError);
}

TEST_F(LegacyWriteBack, ASecondRecordKeepsThePlayTimeOfTheFirst) {
    pref.SetLoadSaveCloudDataJson(R"({"PlayerLevel":1,"PlayTime":3599})");
    pref.SetLoadSaveCloudDataJson(R"({"PlayerLevel":1,"PlayTime":9000})");
    // The play time is taken from the first record only; 9000 from the second one doesn't replace
    // it.
    EXPECT_EQ(pref.GetSavedPlayTime(), 3599);
}

}  // namespace
}  // namespace game
