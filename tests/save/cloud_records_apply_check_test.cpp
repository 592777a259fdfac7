// The check of a whole downloaded cloud copy before it is applied: each line of the table as a
// row (copy change -> result, scope, issues, message), every line run after a failure, cloud
// saves refused until a later check of the same key passes, nothing written by the check, and the
// load that applies a copy only when every line passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "items/item_info.h"
#include "items/item_info_save.h"
#include "platform/data/json.h"
#include "platform/data/secure_prefs.h"
#include "save/cloud_records.h"
#include "save/nimbus_cloud_save_data.h"
#include "save/save_data_integrity_guard.h"
#include "save/save_test_folder.h"
#include "support/case_name.h"

namespace game {
namespace {

using Prefs = rt::SecurePrefs;

// The compact save-form text of a freshly made item.
std::string ItemText(int id, int level) {
    // SettingItem takes the level first and the id second, so the order here is the reverse of
    // ItemText's own parameters. Swapping them would still compile, since both are int.
    ItemInfo item;
    item.SettingItem(level, id, 1);
    return rt::json::toCompact(item.GetThisItemInfoSave().ToJson());
}

// The item text goes in raw as a JSON object, not as a quoted string. The slot is not checked,
// which lets the table build entries that must be refused, such as Worn(0) and Worn(11).
std::string Worn(int slot, int id = 102000) {
    return R"({"itemInfo":)" + ItemText(id, 10) + R"(,"equipSlot":)" + std::to_string(slot) + "}";
}

// A whole, sound copy as a device of a new player would send it.
CloudTextMap SoundCopy() {
    // The records are read live from the protected store, so the result depends on what the store
    // holds at the time of the call. Tests that want the copy to differ from the device take the
    // copy first and write the device's values afterwards.
    CloudTextMap c;
    // The presence of this key turns the item payloads into required ones: with it, a missing
    // InventoryItems, EquipmentItems or StorageItems fails the check, and without it the same gaps
    // pass.
    c["PlayTime"] = "3600";
    c["VersionNum"] = "2";
    c["CharSkillDatas"] = CloudRecordJson::Write(CloudRecords::ReadCharSkillDatas());
    c["EnvironmentDatas"] = CloudRecordJson::Write(CloudRecords::ReadEnvironmentDatas());
    c["InAppPurchaseDatas"] = CloudRecordJson::Write(CloudRecords::ReadInAppPurchaseDatas());
    c["CostumeDatas"] = CloudRecordJson::Write(CloudRecords::ReadCostumeDatas());
    c["PetDatas"] = CloudRecordJson::Write(CloudRecords::ReadPetDatas());
    c["AccumDropPerItems"] = CloudRecordJson::Write(CloudRecords::ReadAccumDropPerItems());
    c["ArtifactInfoDatas"] = CloudRecordJson::Write(CloudRecords::ReadArtifactInfoDatas());
    c["PlayerInfoDatas"] = CloudRecordJson::Write(CloudRecords::ReadPlayerInfoDatas());
    c["PlayerInfoNewDatas"] = CloudRecordJson::Write(CloudRecords::ReadPlayerInfoNewDatas());
    c["QuestDatas"] = CloudRecordJson::Write(CloudRecords::ReadQuestDatas());
    c["OldCloudID"] = CloudRecordJson::Write(CloudRecords::ReadOldCloudID());
    c["StorageNumDatas"] = CloudRecordJson::Write(CloudRecords::ReadStorageNumDatas());
    // One valid item gives the bag line something to judge, so the passing rows also prove that a
    // real item record is accepted and not just an empty list.
    c["InventoryItems"] = R"({"invenItemInfos":[)" + ItemText(20000, 1) + "]}";
    // The three presets have to be present even when empty. A copy that leaves out equipItemInfos2
    // is refused with "equipItemInfos2 is null", while the empty lists here pass.
    c["EquipmentItems"] = R"({"equipItemInfos":[)" + Worn(1) + R"(],"equipItemInfos1":[],"equipItemInfos2":[]})";
    // Page 0 has the key "StorageItems" without a number, and later pages carry theirs, as in
    // "StorageItems5". Page 0 is the one required beside PlayTime; a later page may be absent, but
    // if present it must hold its list.
    for (int page = 0; page < CloudRecords::kStoragePageCount; ++page)
        c[CloudRecords::StorageItemsKey(page)] = R"({"storageItemInfos":[]})";
    return c;
}

// `m` without `key` (the map's own erase needs assignable entries).
void Erase(CloudTextMap& m, const std::string& key) {
    // Copies the entries that stay into a new map in their old order and moves it back. A key that
    // is not in the map leaves the content as it was.
    CloudTextMap kept;
    for (const auto& [k, v] : m)
        if (k != key) kept[k] = v;
    m = std::move(kept);
}

// Replaces member `member` of the record `key` by the JSON `value` (or removes it).
std::function<void(CloudTextMap&)> Member(std::string key, std::string member, std::string value) {
    // The strings are captured by value because the table row keeps this function long after the
    // call that built it has returned. The change needs `key` to be in the copy already, since
    // at() throws on a missing one.
    return [=](CloudTextMap& c) {
        rt::Json record = rt::json::parse(c.at(key));
        // An empty `value` removes the member, while the text "null" keeps it with a JSON null.
        // The table uses both: HaveCostumes is removed and havePets is set to null, and the check
        // reports both as "is null".
        if (value.empty())
            record.erase(member);
        else
            record[member] = rt::json::parse(value);
        // The payload holds a record as text, so the changed object has to be written back as text
        // before the check reads it.
        c[key] = rt::json::toCompact(record);
    };
}
std::function<void(CloudTextMap&)> Set(std::string key, std::string text) {
    // The text is stored without being parsed, so a row can plant broken JSON, the bare word null
    // or an empty text. It also adds the key if the copy lacks it.
    return [=](CloudTextMap& c) { c[key] = text; };
}
std::function<void(CloudTextMap&)> Drop(std::initializer_list<const char*> keys) {
    // The names are copied into a vector because the array behind an initializer_list is gone once
    // the calling expression ends. Capturing the list itself would leave the stored function
    // reading dead memory.
    std::vector<std::string> k(keys.begin(), keys.end());
    return [k](CloudTextMap& c) {
        for (const std::string& key : k) Erase(c, key);
    };
}
std::string Ints(int n, int value = 0) {
    // Builds a list of one repeated number, for example Ints(3) gives "[0,0,0]". The rows use it
    // to miss a required length by one while the values themselves stay harmless.
    rt::Json a = rt::Json::array();
    for (int i = 0; i < n; ++i) a.push_back(value);
    return rt::json::toCompact(a);
}

constexpr SaveDataLoadIssue kNone = SaveDataLoadIssue::None;
constexpr SaveDataLoadIssue kEmpty = SaveDataLoadIssue::NullOrEmptyData;
constexpr SaveDataLoadIssue kInvalid = SaveDataLoadIssue::ValidationFailed;
// A text that cannot be read as a record is expected to carry both flags, so a row with this value
// fails if just one of them was recorded.
constexpr SaveDataLoadIssue kParse = SaveDataLoadIssue::JsonParseFailed | SaveDataLoadIssue::ValidationFailed;

// One row of the table, used by both parameterized tests below: the first compares the recorded
// failure in full, the second looks at what the load does with the same copy.
struct ApplyCheckCase {
    const char* name;
    // An empty function leaves the sound copy as it is, so the tests must ask whether it is set
    // before calling it; calling an empty std::function throws.
    std::function<void(CloudTextMap&)> change;
    bool passes;
    const char* key;  // the scope's key of the failure (nullptr when passing)
    // The flags that must be set in the record. Further flags beside them do not fail the row.
    SaveDataLoadIssue issues;
    const char* message;  // the whole message, or its start when `prefixOnly`
    // Set for parse failures, where the message goes on with the parser's own words after the
    // fixed start. Comparing those words would tie the table to the wording of the JSON library.
    bool prefixOnly = false;
};
// googletest finds this function by its name and prints the row's title in a failure report;
// without it the row would be shown as raw bytes.
void PrintTo(const ApplyCheckCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes in through WithParamInterface because SaveFolderTest already brings the
// googletest fixture base. TestWithParam would bring in that base a second time.
class CloudApplyCheck : public test::SaveFolderTest, public ::testing::WithParamInterface<ApplyCheckCase> {};

TEST_P(CloudApplyCheck, JudgesTheCopyLineByLine) {
    const ApplyCheckCase& c = GetParam();
    NimbusCloudSaveData cloud;
    cloud.cloudPayloadSnapshot = SoundCopy();
    if (c.change) c.change(cloud.cloudPayloadSnapshot);
    EXPECT_EQ(cloud.ValidateCloudPayloadsBeforeApply(), c.passes);

    std::vector<std::string> failed;
    // Scopes are gathered from all records and not looked up by key, so a failure wrongly noted
    // under another key also shows up here.
    for (const SaveDataLoadRecord& r : SaveDataIntegrityGuard::Records())
        if (r.Issues != SaveDataLoadIssue::None) failed.push_back(r.Scope);
    if (c.passes) {
        // front() is evaluated only when the expectation fails, because the macro skips the
        // streamed part on success. So it is not called on the empty list.
        EXPECT_TRUE(failed.empty()) << failed.front();
        return;
    }
    // This has to be an ASSERT: it ends the test when the list is empty, and the next step reads
    // failed[0].
    ASSERT_EQ(failed.size(), 1u) << "only the damaged key is recorded";
    // The same payload key appears with two prefixes: "CloudJson:" in the scope that records are
    // found by, and "Cloud:" in the record's Key field. For pets these are "CloudJson:PetDatas"
    // and "Cloud:PetDatas".
    EXPECT_EQ(failed[0], std::string("CloudJson:") + c.key);
    const SaveDataLoadRecord* r = SaveDataIntegrityGuard::FindRecord(failed[0]);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Key, std::string("Cloud:") + c.key);
    // Masking keeps just the expected flags and compares them with the full set, so all of them
    // must be there. With kParse, a record holding ValidationFailed alone gives a smaller value
    // and the row fails.
    EXPECT_EQ(r->Issues & c.issues, c.issues);
    // The count stays at -1 for item payloads too, for example when the inventory's list was read
    // but held a null entry.
    EXPECT_EQ(r->ItemCount, -1);
    if (c.prefixOnly)
        EXPECT_EQ(r->Message.rfind(c.message, 0), 0u) << r->Message;
    else
        EXPECT_EQ(r->Message, c.message);
    std::string reason;
    EXPECT_TRUE(SaveDataIntegrityGuard::ShouldBlockCloudSave(reason)) << "a damaged copy refuses cloud saves";
}

// Every file of the data folder with its bytes.
std::map<std::string, std::string> FolderFiles(const std::filesystem::path& folder) {
    // Keyed by path with the whole content as value, so comparing two of these maps finds a file
    // that was added, removed or changed.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        // Binary mode keeps line ends untranslated, and the stream-buffer iterator does not skip
        // blanks, so the comparison really is byte for byte.
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// The load's one entry judges the copy first: a copy the check refuses changes no store (neither
// the protected store in memory nor any file of the data folder), a copy it passes is applied.
TEST_P(CloudApplyCheck, TheLoadAppliesOnlyACopyTheCheckPasses) {
    const ApplyCheckCase& c = GetParam();
    NimbusCloudSaveData cloud;
    // The copy is built before the device's values are written below, so it carries the store's
    // earlier values. Building it afterwards would make the copy equal to the device, and an
    // applied copy could not be told from a refused one.
    cloud.cloudPayloadSnapshot = SoundCopy();
    if (c.change) c.change(cloud.cloudPayloadSnapshot);
    // The device's own progress differs from the copy's everywhere the copy would write.
    Prefs::setInt("PlayerLevel", 12);
    Prefs::setInt("NowSetPetNum0", 2);
    Prefs::setInt("Artifact5Lv", 7);
    Prefs::setString("HaveGoldsStr", "500");
    Prefs::setInt("QuestTowerDifficult00", 3);
    // Both the files and the change stamp are taken after the seeding, so the writes of the test
    // itself do not count as changes made by the load.
    const auto files = FolderFiles(folder());
    const std::uint64_t stamp = rt::SecurePrefsStore::changeStamp();

    // The load has to return the same verdict as the check for each row, which is why the table
    // needs no column of its own for it.
    EXPECT_EQ(cloud.LoadPlayDatas(), c.passes);
    if (c.passes) {
        EXPECT_NE(rt::SecurePrefsStore::changeStamp(), stamp) << "a copy that passes is applied";
        // The copy was taken before the device reached level 12, so a level still at 12 would mean
        // that the player record was skipped.
        EXPECT_NE(Prefs::getInt("PlayerLevel"), 12);
        return;
    }
    // The stamp covers the store as a whole, so it also catches a write to a key that the value
    // checks below do not read.
    EXPECT_EQ(rt::SecurePrefsStore::changeStamp(), stamp) << "nothing of a refused copy reaches the store";
    EXPECT_EQ(FolderFiles(folder()), files);
    EXPECT_EQ(Prefs::getInt("PlayerLevel"), 12);
    EXPECT_EQ(Prefs::getInt("NowSetPetNum0"), 2);
    EXPECT_EQ(Prefs::getString("HaveGoldsStr"), "500");
    EXPECT_NE(SaveDataIntegrityGuard::FindRecord(std::string("CloudJson:") + c.key), nullptr) << "the refusal is recorded";
}

// Each row damages a fresh sound copy in one way, mostly by the smallest step past a limit. With
// 29 levels in a skill list, Ints(30) in the second of five lists fails that list alone, and four
// lists of 29 fail the number of presets. ArtifactLv with 102 entries no longer matches its
// partner lists of 103. The order of the fields must follow ApplyCheckCase, and a passing row has
// no key, no issue and an empty message.
INSTANTIATE_TEST_SUITE_P(
    Table, CloudApplyCheck,
    ::testing::Values(
        ApplyCheckCase{"a sound copy passes", nullptr, true, nullptr, kNone, ""},
        ApplyCheckCase{"without PlayTime the item payloads may be missing",
                       Drop({"PlayTime", "InventoryItems", "EquipmentItems", "StorageItems"}), true, nullptr, kNone,
                       ""},
        ApplyCheckCase{"an optional record may be missing", Drop({"PetDatas", "OldCloudID"}), true, nullptr, kNone,
                       ""},
        ApplyCheckCase{"an optional storage page may be missing", Drop({"StorageItems5"}), true, nullptr, kNone, ""},
        ApplyCheckCase{"PlayTime without InventoryItems", Drop({"InventoryItems"}), false, "InventoryItems", kEmpty,
                       "InventoryItems key missing before cloud apply"},
        ApplyCheckCase{"PlayTime without EquipmentItems", Drop({"EquipmentItems"}), false, "EquipmentItems", kEmpty,
                       "EquipmentItems key missing before cloud apply"},
        ApplyCheckCase{"PlayTime without StorageItems", Drop({"StorageItems"}), false, "StorageItems", kEmpty,
                       "StorageItems key missing before cloud apply"},
        ApplyCheckCase{"an empty optional record", Set("OldCloudID", ""), false, "OldCloudID", kEmpty,
                       "OldCloudID is empty before cloud apply"},
        ApplyCheckCase{"a record text null", Set("QuestDatas", "null"), false, "QuestDatas", kParse,
                       "QuestDatas JSON parsed to null"},
        ApplyCheckCase{"a record that does not parse", Member("PlayerInfoDatas", "PlayerLevel", R"("forty")"), false,
                       "PlayerInfoDatas", kParse, "PlayerInfoDatas JSON parse exception: ", true},
        ApplyCheckCase{"four pet slots", Member("PetDatas", "NowSetPetNum", "[1,2,3,4]"), false, "PetDatas",
                       kInvalid, "PetDatas invalid before cloud apply: NowSetPetNum length < 5"},
        ApplyCheckCase{"pets without their list", Member("PetDatas", "havePets", "null"), false, "PetDatas", kInvalid,
                       "PetDatas invalid before cloud apply: havePets is null"},
        ApplyCheckCase{"four used skill points", Member("CharSkillDatas", "UseCharSkillPoint", "[1,2,3,4]"), false,
                       "CharSkillDatas", kInvalid, "CharSkillDatas invalid before cloud apply: UseCharSkillPoint length < 5"},
        ApplyCheckCase{"four skill presets",
                       Member("CharSkillDatas", "CharLv", "[" + Ints(29) + "," + Ints(29) + "," + Ints(29) + "," +
                                                             Ints(29) + "]"),
                       false, "CharSkillDatas", kInvalid, "CharSkillDatas invalid before cloud apply: CharLv length < 5"},
        ApplyCheckCase{"a skill list of 30 levels",
                       Member("CharSkillDatas", "CharLv", "[" + Ints(29) + "," + Ints(30) + "," + Ints(29) + "," +
                                                             Ints(29) + "," + Ints(29) + "]"),
                       false, "CharSkillDatas", kInvalid,
                       "CharSkillDatas invalid before cloud apply: Invalid character skill list"},
        ApplyCheckCase{"a skill preset without a list",
                       Member("CharSkillDatas", "CharLv", "[" + Ints(29) + ",null," + Ints(29) + "," + Ints(29) +
                                                             "," + Ints(29) + "]"),
                       false, "CharSkillDatas", kInvalid,
                       "CharSkillDatas invalid before cloud apply: Invalid character skill list"},
        ApplyCheckCase{"costumes without their list", Member("CostumeDatas", "HaveCostumes", ""), false,
                       "CostumeDatas", kInvalid, "CostumeDatas invalid before cloud apply: HaveCostumes is null"},
        ApplyCheckCase{"a tier-3 drop list missing", Member("AccumDropPerItems", "Head0003", "null"), false,
                       "AccumDropPerItems", kInvalid, "AccumDropPerItems invalid before cloud apply: tier 3 item lists are null"},
        ApplyCheckCase{"the tier-2 lists are judged first",
                       [](CloudTextMap& c) {
                           // Member returns a function, which is called on the copy at once. Two
                           // lists of the same tier are null here, and the expected result is
                           // still one record with one message, because the first test allows a
                           // single failed scope per copy.
                           Member("AccumDropPerItems", "Necklace0002", "null")(c);
                           Member("AccumDropPerItems", "Ring0002", "null")(c);
                       },
                       false, "AccumDropPerItems", kInvalid,
                       "AccumDropPerItems invalid before cloud apply: tier 2 item lists are null"},
        ApplyCheckCase{"a boss list shorter than its pair", Member("AccumDropPerItems", "GetLastBossKillAndGet", Ints(8)),
                       false, "AccumDropPerItems", kInvalid,
                       "AccumDropPerItems invalid before cloud apply: Paired drop arrays have different lengths"},
        ApplyCheckCase{"the earring lists may stay null", Member("AccumDropPerItems", "Earring0003", "null"), true,
                       nullptr, kNone, ""},
        ApplyCheckCase{"artifact lists of different lengths", Member("ArtifactInfoDatas", "ArtifactLv", Ints(102)),
                       false, "ArtifactInfoDatas", kInvalid,
                       "ArtifactInfoDatas invalid before cloud apply: Artifact arrays have different lengths"},
        ApplyCheckCase{"four main artifacts", Member("ArtifactInfoDatas", "MainArtifact", "[1,2,3,4]"), false,
                       "ArtifactInfoDatas", kInvalid, "ArtifactInfoDatas invalid before cloud apply: MainArtifact length < 5"},
        ApplyCheckCase{"two quest rewards", Member("QuestDatas", "QuestReward", "[1,2]"), false, "QuestDatas", kInvalid,
                       "QuestDatas invalid before cloud apply: QuestReward length < 3"},
        ApplyCheckCase{"storage pages without their list", Member("StorageNumDatas", "StorageNum", "null"), false,
                       "StorageNumDatas", kInvalid, "StorageNumDatas invalid before cloud apply: StorageNum is null"},
        ApplyCheckCase{"a gold amount that is no number", Member("PlayerInfoNewDatas", "HaveGoldsStr", R"("12a")"),
                       false, "PlayerInfoNewDatas", kInvalid,
                       "PlayerInfoNewDatas invalid before cloud apply: HaveGoldsStr is not a whole number"},
        ApplyCheckCase{"an inventory text that does not parse", Set("InventoryItems", R"({"invenItemInfos":[)"), false,
                       "InventoryItems", kParse, "InventoryItems JSON parse exception before cloud apply: ", true},
        ApplyCheckCase{"an inventory text null", Set("InventoryItems", "null"), false, "InventoryItems", kParse,
                       "InventoryItems JSON parsed to null before cloud apply"},
        ApplyCheckCase{"an inventory without its list", Set("InventoryItems", "{}"), false, "InventoryItems", kInvalid,
                       "InventoryItems invalid before cloud apply: Missing item list"},
        ApplyCheckCase{"a null inventory entry", Set("InventoryItems", R"({"invenItemInfos":[null]})"), false,
                       "InventoryItems", kInvalid, "InventoryItems invalid before cloud apply: Invalid item record"},
        ApplyCheckCase{"an item id that does not exist", Set("InventoryItems", R"({"invenItemInfos":[{"item":7}]})"),
                       false, "InventoryItems", kInvalid, "InventoryItems invalid before cloud apply: Invalid item record"},
        ApplyCheckCase{"an item kind that does not exist",
                       Set("InventoryItems", R"({"invenItemInfos":[{"item":20000,"itemType":9}]})"), false,
                       "InventoryItems", kInvalid, "InventoryItems invalid before cloud apply: Invalid item record"},
        ApplyCheckCase{"an optional storage page without its list", Set("StorageItems4", R"({"storageItemInfos":null})"),
                       false, "StorageItems4", kInvalid, "StorageItems4 invalid before cloud apply: Missing item list"},
        ApplyCheckCase{"a missing equipment preset",
                       Set("EquipmentItems", R"({"equipItemInfos":[],"equipItemInfos1":[]})"), false, "EquipmentItems",
                       kInvalid, "EquipmentItems invalid before cloud apply: equipItemInfos2 is null"},
        ApplyCheckCase{"a slot worn twice in a preset",
                       Set("EquipmentItems", R"({"equipItemInfos":[)" + Worn(3, 202000) + "," + Worn(3, 202001) +
                                                 R"(],"equipItemInfos1":[],"equipItemInfos2":[]})"),
                       false, "EquipmentItems", kInvalid,
                       "EquipmentItems invalid before cloud apply: Invalid or duplicate equipment slot"},
        ApplyCheckCase{"an entry in no slot",
                       Set("EquipmentItems", R"({"equipItemInfos":[],"equipItemInfos1":[)" + Worn(0) +
                                                 R"(],"equipItemInfos2":[]})"),
                       false, "EquipmentItems", kInvalid,
                       "EquipmentItems invalid before cloud apply: Invalid or duplicate equipment slot"},
        ApplyCheckCase{"an entry past the last slot",
                       Set("EquipmentItems", R"({"equipItemInfos":[],"equipItemInfos1":[],"equipItemInfos2":[)" +
                                                 Worn(11) + "]}"),
                       false, "EquipmentItems", kInvalid,
                       "EquipmentItems invalid before cloud apply: Invalid or duplicate equipment slot"},
        ApplyCheckCase{"an entry without its item",
                       Set("EquipmentItems", R"({"equipItemInfos":[{"equipSlot":4}],"equipItemInfos1":[],"equipItemInfos2":[]})"),
                       false, "EquipmentItems", kInvalid,
                       "EquipmentItems invalid before cloud apply: Invalid or duplicate equipment slot"}),
    test_support::CaseName{});

// A fixture without a parameter, for the tests that run the check more than once or look at
// several scopes together.
class CloudApplyCheckRun : public test::SaveFolderTest {};

TEST_F(CloudApplyCheckRun, EveryLineRunsAfterAFailure) {
    NimbusCloudSaveData cloud;
    cloud.cloudPayloadSnapshot = SoundCopy();
    // Three keys are damaged in two ways, two with a null text and one by being absent.
    // StorageItems counts as a failure because the copy still has PlayTime.
    cloud.cloudPayloadSnapshot["CharSkillDatas"] = "null";
    cloud.cloudPayloadSnapshot["StorageNumDatas"] = "null";
    Erase(cloud.cloudPayloadSnapshot, "StorageItems");
    EXPECT_FALSE(cloud.ValidateCloudPayloadsBeforeApply());
    for (const char* scope : {"CloudJson:CharSkillDatas", "CloudJson:StorageNumDatas", "CloudJson:StorageItems"}) {
        const SaveDataLoadRecord* r = SaveDataIntegrityGuard::FindRecord(scope);
        // A check that stopped at its first failure would leave the other scopes without a record,
        // and this would catch it before the pointer is used.
        ASSERT_NE(r, nullptr) << scope;
        EXPECT_NE(r->Issues, SaveDataLoadIssue::None) << scope;
    }
}

TEST_F(CloudApplyCheckRun, CloudSavesStayRefusedUntilALaterCheckOfTheKeyPasses) {
    NimbusCloudSaveData cloud;
    cloud.cloudPayloadSnapshot = SoundCopy();
    Member("PetDatas", "NowSetPetNum", "[1,2,3,4]")(cloud.cloudPayloadSnapshot);
    EXPECT_FALSE(cloud.ValidateCloudPayloadsBeforeApply());
    std::string reason;
    ASSERT_TRUE(SaveDataIntegrityGuard::ShouldBlockCloudSave(reason));
    // The refusal carries the text of the failed check, so a caller can say which record is at
    // fault.
    EXPECT_EQ(reason.find("NowSetPetNum length < 5") != std::string::npos, true) << reason;

    // The damaged record is replaced by a sound one under the same key. The clearing works by key,
    // so the new check has to reach PetDatas again to lift the refusal.
    cloud.cloudPayloadSnapshot = SoundCopy();
    EXPECT_TRUE(cloud.ValidateCloudPayloadsBeforeApply());
    // The record is gone altogether, not kept with an empty set of issues.
    EXPECT_EQ(SaveDataIntegrityGuard::FindRecord("CloudJson:PetDatas"), nullptr) << "the success clears the scope";
    EXPECT_FALSE(SaveDataIntegrityGuard::ShouldBlockCloudSave(reason)) << reason;
}

TEST_F(CloudApplyCheckRun, AMissingOptionalKeyClearsAnOldFailureOfIt) {
    NimbusCloudSaveData cloud;
    cloud.cloudPayloadSnapshot = SoundCopy();
    // An empty text and a missing key are different cases: the first is a failure, while the
    // second is accepted for this optional record.
    cloud.cloudPayloadSnapshot["OldCloudID"] = "";
    EXPECT_FALSE(cloud.ValidateCloudPayloadsBeforeApply());
    Erase(cloud.cloudPayloadSnapshot, "OldCloudID");
    EXPECT_TRUE(cloud.ValidateCloudPayloadsBeforeApply());
    // Without this clearing, an optional record that the cloud no longer holds would keep its old
    // failure, as no later text could pass in its place.
    EXPECT_EQ(SaveDataIntegrityGuard::FindRecord("CloudJson:OldCloudID"), nullptr);
}

TEST_F(CloudApplyCheckRun, TheRecoverySnapshotUnderValidationIsJudgedInsteadOfTheDownload) {
    NimbusCloudSaveData cloud;
    cloud.cloudPayloadSnapshot = SoundCopy();
    // While this optional holds a value, the check reads it in place of the download. The download
    // stays sound, so the failure below can come only from the recovery snapshot.
    cloud.cloudRecoverySnapshot = SoundCopy();
    (*cloud.cloudRecoverySnapshot)["QuestDatas"] = "null";
    EXPECT_FALSE(cloud.ValidateCloudPayloadsBeforeApply());
    // Emptying the optional hands the check back to the download, which was sound the whole time.
    cloud.cloudRecoverySnapshot.reset();
    EXPECT_TRUE(cloud.ValidateCloudPayloadsBeforeApply());
}

TEST_F(CloudApplyCheckRun, TheCheckWritesNothing) {
    Prefs::setInt("PlayerLevel", 12);
    Prefs::setInt("NowSetPetNum0", 2);
    NimbusCloudSaveData cloud;
    cloud.cloudPayloadSnapshot = SoundCopy();
    // Level 80 is sound in itself, unlike the pet record changed next. A check that wrote the good
    // records while judging would turn the stored 12 into 80, even though the copy as a whole is
    // refused.
    Member("PlayerInfoDatas", "PlayerLevel", "80")(cloud.cloudPayloadSnapshot);
    Member("PetDatas", "NowSetPetNum", "[1,2,3,4]")(cloud.cloudPayloadSnapshot);
    EXPECT_FALSE(cloud.ValidateCloudPayloadsBeforeApply());
    EXPECT_EQ(Prefs::getInt("PlayerLevel"), 12);
    EXPECT_EQ(Prefs::getInt("NowSetPetNum0"), 2);
}

}  // namespace
}  // namespace game
