// The cloud records read back: a record's JSON round trip, the parse of one record text with its
// integrity report, and the checks of a record or item payload before a load applies it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "items/item_info_save.h"
#include "platform/data/json.h"
#include "save/cloud_records.h"
#include "save/nimbus_cloud_save_data.h"
#include "save/save_data_integrity_guard.h"
#include "save/save_test_folder.h"
#include "support/case_name.h"

namespace game {
namespace {

// A parse failure must carry both flags. The tests mask a record's issues with this value and
// compare with the whole of it, so a report with just one flag fails, while extra flags are let
// through.
constexpr SaveDataLoadIssue kParse = SaveDataLoadIssue::JsonParseFailed | SaveDataLoadIssue::ValidationFailed;

TEST(CloudRecordJson, ARecordReadsBackAsWritten) {
    PlayerInfoDatas p;
    p.PlayerLevel = 40;
    // Past the 32-bit maximum of 2,147,483,647, so a reader or writer that narrowed this member
    // would change the text compared below.
    p.HaveGoldsLong = 5'000'000'000;
    p.RealTowerWeaponMisses = CloudIntList{1, 2, 3};
    p.Titles = TitleCloudData{};
    p.Titles->Entries = std::vector<TitleCloudEntry>{{3, 2, 7'000'000'000}};
    // The keys go in against alphabetical order on purpose. A map that sorts would write Tt_A
    // first and fail the text search below.
    p.Titles->Counters = nlohmann::ordered_map<std::string, std::int32_t>{{"Tt_B", 1}, {"Tt_A", 2}};
    const std::string text = CloudRecordJson::Write(p);
    const std::optional<PlayerInfoDatas> back = CloudRecordJson::Read<PlayerInfoDatas>(text);
    ASSERT_TRUE(back);
    // Comparing the two written texts covers every written member at once, without needing an
    // equality operator on the record.
    EXPECT_EQ(CloudRecordJson::Write(*back), text);
    EXPECT_NE(text.find(R"("Counters":{"Tt_B":1,"Tt_A":2})"), std::string::npos) << "map order kept";
    EXPECT_EQ(text.find(' '), std::string::npos) << "compact";
}

TEST(CloudRecordJson, AbsentAndNullMembersKeepWhatTheConstructorMade) {
    // QuestType is replaced by the given list, QuestLevel is present but null, and QuestReward is
    // absent. The last two must both end as the constructor's three zeros, so null means "not
    // given" and does not clear a list.
    const auto quests = CloudRecordJson::Read<QuestDatas>(R"({"QuestType":[4,5,6],"QuestLevel":null})");
    ASSERT_TRUE(quests);
    EXPECT_EQ(quests->QuestType, (CloudIntList{4, 5, 6}));
    EXPECT_EQ(quests->QuestLevel, (CloudIntList{0, 0, 0}));
    EXPECT_EQ(quests->QuestReward, (CloudIntList{0, 0, 0}));
    const auto skills = CloudRecordJson::Read<CharSkillDatas>("{}");
    ASSERT_TRUE(skills);
    EXPECT_EQ(skills->CharLv.size(), 5u);
    EXPECT_FALSE(skills->CharLv[0].has_value()) << "a preset without a list stays null";
    // Writing is not the mirror of that rule: a member without a value is still written out, as
    // null, and not left out.
    EXPECT_EQ(CloudRecordJson::Write(OldCloudID{}), R"({"playgameId":null,"iosId":null})");
}

// --- TryDeserializeCloudJson ---

struct ParseCase {
    const char* name;
    const char* json;
    bool ok;
    const char* messageStart;  // the report's message starts so ("" when ok)
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. Without it a failure would print the raw bytes of the parameter.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class TryDeserializeCloudJson : public ::testing::TestWithParam<ParseCase> {
protected:
    // The guard keeps its records in static state, which outlives a test. Resetting on both sides
    // keeps a row from seeing an earlier row's report and from leaving its own behind.
    void SetUp() override { SaveDataIntegrityGuard::ResetForTests(); }
    void TearDown() override { SaveDataIntegrityGuard::ResetForTests(); }
};

TEST_P(TryDeserializeCloudJson, ParsesOrReportsTheRecord) {
    const ParseCase& c = GetParam();
    // An earlier failure of the scope, which a success clears.
    SaveDataIntegrityGuard::ReportFailure("CloudJson:PlayerInfoDatas", "Cloud:PlayerInfoDatas",
                                          SaveDataLoadIssue::ValidationFailed, "earlier", -1, 1);
    PlayerInfoDatas record;
    // A marker that no row's text contains, so even a partly applied record shows up in the
    // refusal check.
    record.PlayerLevel = -5;
    const bool ok = NimbusCloudSaveData::TryDeserializeCloudJson("PlayerInfoDatas", c.json, record);
    EXPECT_EQ(ok, c.ok);
    const SaveDataLoadRecord* r = SaveDataIntegrityGuard::FindRecord("CloudJson:PlayerInfoDatas");
    if (c.ok) {
        // A success may either drop the scope's record or keep it with no issues; both count as
        // cleared.
        EXPECT_TRUE(r == nullptr || r->Issues == SaveDataLoadIssue::None);
        EXPECT_EQ(record.PlayerLevel, 12);
        return;
    }
    EXPECT_EQ(record.PlayerLevel, -5) << "a refused text leaves the record alone";
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Key, "Cloud:PlayerInfoDatas");
    EXPECT_EQ(r->Issues & kParse, kParse);
    EXPECT_EQ(r->ItemCount, -1);
    // The size is that of the refused text, for example 4 for "null". The earlier report used size
    // 1, so this also shows that the new failure replaced the old one.
    EXPECT_EQ(r->ByteSize, static_cast<std::int32_t>(std::string(c.json).size()));
    // rfind with position 0 is a "starts with" test. What follows the prefix is the parser's own
    // wording, which is left open.
    EXPECT_EQ(r->Message.rfind(c.messageStart, 0), 0u) << r->Message;
}

// The number 5000000000 is good for HaveGoldsLong but refused for PlayerLevel, so the range
// depends on the member. The last two rows hold a valid PlayerLevel of 12 before the bad member,
// yet the record must still show -5: nothing is applied until the whole text has been read.
INSTANTIATE_TEST_SUITE_P(
    Table, TryDeserializeCloudJson,
    ::testing::Values(
        ParseCase{"a record", R"({"PlayerLevel":12,"HaveGoldsLong":5000000000})", true, ""},
        ParseCase{"unknown members are ignored", R"({"PlayerLevel":12,"Later":1})", true, ""},
        ParseCase{"null", "null", false, "PlayerInfoDatas JSON parsed to null"},
        ParseCase{"not JSON", "{PlayerLevel:", false, "PlayerInfoDatas JSON parse exception: "},
        ParseCase{"an array", "[1]", false, "PlayerInfoDatas JSON parse exception: "},
        ParseCase{"a text for a number", R"({"PlayerLevel":"12"})", false, "PlayerInfoDatas JSON parse exception: "},
        ParseCase{"a fraction for an integer", R"({"PlayerLevel":1.5})", false,
                  "PlayerInfoDatas JSON parse exception: "},
        ParseCase{"past 32 bits", R"({"PlayerLevel":5000000000})", false, "PlayerInfoDatas JSON parse exception: "},
        ParseCase{"a member twice", R"({"PlayerLevel":1,"PlayerLevel":600})", false,
                  "PlayerInfoDatas JSON parse exception: "},
        ParseCase{"a null inside a list", R"({"PlayerLevel":12,"DemonRewardMisses":[1,null]})", false,
                  "PlayerInfoDatas JSON parse exception: "},
        ParseCase{"a nested record of the wrong kind", R"({"PlayerLevel":12,"Titles":[]})", false,
                  "PlayerInfoDatas JSON parse exception: "}),
    test_support::CaseName{});

// --- The checks before a cloud apply ---

struct CheckCase {
    const char* name;
    bool item;          // an item payload rather than a progress record
    const char* stored; // the snapshot's text; nullptr for a missing key
    bool required;
    // An empty string means the check accepts the payload; other text is the reason and ends up at
    // the end of the report's message.
    const char* problem;  // what the check answers
    bool passes;
    SaveDataLoadIssue issues;
    const char* message;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes in through WithParamInterface because the folder fixture already derives
// from testing::Test, and TestWithParam would bring in that base a second time.
class CloudPayloadCheck : public test::SaveFolderTest, public ::testing::WithParamInterface<CheckCase> {
protected:
    void SetUp() override {
        test::SaveFolderTest::SetUp();
        SaveDataIntegrityGuard::ResetForTests();
    }
    // Undone in the reverse order of SetUp, so the guard is reset while the folder fixture is
    // still in place.
    void TearDown() override {
        SaveDataIntegrityGuard::ResetForTests();
        test::SaveFolderTest::TearDown();
    }
};

TEST_P(CloudPayloadCheck, PassesOrReportsBeforeTheApply) {
    const CheckCase& c = GetParam();
    NimbusCloudSaveData cloud;
    const std::string key = c.item ? "StorageItems3" : "QuestDatas";
    // A null pointer leaves the key out, while "" stores a key with an empty text. The two are
    // different cases with different answers.
    if (c.stored) cloud.cloudPayloadSnapshot[key] = c.stored;
    // Seeded for every row, so a pass has to clear the scope actively, even when an optional key
    // is missing and there is nothing to parse.
    SaveDataIntegrityGuard::ReportFailure("CloudJson:" + key, "Cloud:" + key, SaveDataLoadIssue::ValidationFailed,
                                          "earlier", -1, 1);
    bool passes = false;
    if (c.item) {
        // The lambda also proves that the payload was read before the check ran: had
        // storageItemInfos not filled items, the good row would fail with "no list".
        passes = cloud.ValidateFieldNameCloudPayload<StorageCloudItems>(key, c.required, [&](const StorageCloudItems& s) {
            return s.items ? std::string(c.problem) : std::string("no list");
        });
    } else {
        // With [1,0] the list has two entries, so the answer is "wrong slot count": the reader
        // takes a list at the length given and does not pad it to the constructor's three.
        passes = cloud.ValidateTreeCloudPayload<QuestDatas>(key, c.required, [&](const QuestDatas& q) {
            return q.QuestType.size() == 3 ? std::string(c.problem) : std::string("wrong slot count");
        });
    }
    EXPECT_EQ(passes, c.passes);
    const SaveDataLoadRecord* r = SaveDataIntegrityGuard::FindRecord("CloudJson:" + key);
    if (c.passes) {
        EXPECT_TRUE(r == nullptr || r->Issues == SaveDataLoadIssue::None) << "the scope is cleared";
        return;
    }
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Issues & c.issues, c.issues);
    // The whole message is compared here, for example "QuestDatas is empty before cloud apply".
    EXPECT_EQ(r->Message, key + c.message);
    EXPECT_EQ(r->ItemCount, -1);
}

constexpr SaveDataLoadIssue kEmpty = SaveDataLoadIssue::NullOrEmptyData;
constexpr SaveDataLoadIssue kInvalid = SaveDataLoadIssue::ValidationFailed;
constexpr SaveDataLoadIssue kNone = SaveDataLoadIssue::None;

// An empty text is refused even where the key is optional; only a missing key is excused. The null
// rows differ in their message: the item path adds "before cloud apply" and the record path does
// not.
INSTANTIATE_TEST_SUITE_P(
    Table, CloudPayloadCheck,
    ::testing::Values(
        CheckCase{"record missing and optional", false, nullptr, false, "", true, kNone, ""},
        CheckCase{"record missing and required", false, nullptr, true, "", false, kEmpty,
                  " key missing before cloud apply"},
        CheckCase{"record empty", false, "", false, "", false, kEmpty, " is empty before cloud apply"},
        CheckCase{"record good", false, R"({"QuestType":[1,0,0]})", true, "", true, kNone, ""},
        CheckCase{"record refused by its check", false, R"({"QuestType":[1,0]})", true, "", false, kInvalid,
                  " invalid before cloud apply: wrong slot count"},
        CheckCase{"record null", false, "null", true, "", false, kParse, " JSON parsed to null"},
        CheckCase{"item missing and optional", true, nullptr, false, "", true, kNone, ""},
        CheckCase{"item missing and required", true, nullptr, true, "", false, kEmpty,
                  " key missing before cloud apply"},
        CheckCase{"item empty", true, "", true, "", false, kEmpty, " is empty before cloud apply"},
        CheckCase{"item good", true, R"({"storageItemInfos":[]})", true, "", true, kNone, ""},
        CheckCase{"item refused by its check", true, R"({"storageItemInfos":[]})", true, "too many", false,
                  kInvalid, " invalid before cloud apply: too many"},
        CheckCase{"item null", true, "null", true, "", false, kParse, " JSON parsed to null before cloud apply"}),
    test_support::CaseName{});

// A plain TEST has no fixture to reset the guard, so the body does it at both ends.
TEST(CloudItemPayloadCheck, AnUnreadableItemTextIsAParseFailureWithItsReason) {
    SaveDataIntegrityGuard::ResetForTests();
    NimbusCloudSaveData cloud;
    cloud.cloudPayloadSnapshot["InventoryItems"] = R"({"invenItemInfos":[)";
    // The text breaks off inside the list, so the call fails at the parse and the result does not
    // depend on a check; none is passed.
    EXPECT_FALSE(cloud.ValidateFieldNameCloudPayload<InventoryCloudItems>("InventoryItems", true, nullptr));
    const SaveDataLoadRecord* r = SaveDataIntegrityGuard::FindRecord("CloudJson:InventoryItems");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Issues & kParse, kParse);
    EXPECT_EQ(r->Message.rfind("InventoryItems JSON parse exception before cloud apply: ", 0), 0u) << r->Message;
    SaveDataIntegrityGuard::ResetForTests();
}

}  // namespace
}  // namespace game
