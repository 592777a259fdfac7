// The load of the cloud records into the protected store: the load rules as a table (records ->
// what the store holds after), fixed-length lists kept to their keys, and a load that refuses a
// record writing nothing at all.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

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

// What one key of the store must hold after the load.
struct Held {
    // Absent is a kind of its own because a read with a default cannot tell a missing key from one
    // that holds that default.
    enum class Kind { Int, Bool, Text, Absent };
    const char* key;
    Kind kind;
    std::string value;  // decimal for Int, "true"/"false" for Bool
};
// The number is kept as decimal text so that the different kinds can share one value field; the
// test converts the stored number the same way before comparing.
Held Int(const char* key, int v) { return {key, Held::Kind::Int, std::to_string(v)}; }
Held Flag(const char* key, bool v) { return {key, Held::Kind::Bool, v ? "true" : "false"}; }
Held Text(const char* key, std::string v) { return {key, Held::Kind::Text, std::move(v)}; }
// The value is left empty because the check for this kind looks only at whether the key exists.
Held Absent(const char* key) { return {key, Held::Kind::Absent, ""}; }

// Goes through the JSON library, so the result can be pasted into a record text or parsed again:
// Ints(3, 2) gives [2,2,2].
std::string Ints(int n, int value) {
    rt::Json a = rt::Json::array();
    for (int i = 0; i < n; ++i) a.push_back(value);
    return rt::json::toCompact(a);
}

std::string Flags(int n) {
    rt::Json a = rt::Json::array();
    for (int i = 0; i < n; ++i) a.push_back(true);
    return rt::json::toCompact(a);
}

// A whole drop record: every list present with its pair's length, the sword counters 1, the
// tier-3 necklace counters 2 (one more entry than a tower has) and an earring list, which no
// load reads.
std::string DropRecord() {
    rt::Json r = rt::Json::object();
    // Of the ten lists made here, only Sword0002 gets ones: tier[3] is the last digit, '2' for
    // "0002" and '3' for "0003". The other nine are 117 zeros.
    for (const char* tier : {"0002", "0003"})
        for (const char* kind : {"Sword", "Armor", "Head", "Shoes", "Ring"})
            r[std::string(kind) + tier] = rt::json::parse(Ints(117, std::string(kind) == "Sword" && tier[3] == '2' ? 1 : 0));
    for (const char* list : {"LastBossKillAndGet", "GetLastBossKillAndGet", "OtherWorldItem", "OtherWorldItem00",
                             "OtherWorldItem10", "OtherWorldItem20", "OtherWorldItem30", "OtherWorldItem40"})
        r[list] = rt::json::parse(Ints(9, 0));
    r["SwordOther0003"] = rt::json::parse(Ints(13, 0));
    r["NecklaceOther0003"] = rt::json::parse(Ints(13, 0));
    // Fourteen entries against the thirteen that the capture writes for the necklaces, so the load
    // has to cope with a list one longer than its own.
    r["Necklace0002"] = rt::json::parse(Ints(14, 0));
    r["Necklace0003"] = rt::json::parse(Ints(14, 2));
    // A value other than 0, so that a load which did use the earrings would have something to
    // write.
    r["Earring0002"] = rt::json::parse("[5]");
    return rt::json::toCompact(r);
}

struct LoadCase {
    const char* name;
    // May be null, for a case that starts with nothing stored; the test checks this before
    // calling.
    std::function<void()> before;                           // the device's store before the load
    std::vector<std::pair<std::string, std::string>> records;  // the cloud's record texts
    // Names just the keys that matter for the case; other keys the load writes are not checked.
    std::vector<Held> after;
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class CloudRecordLoad : public test::SaveFolderTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(CloudRecordLoad, WritesTheRecordsBackByTheLoadRules) {
    const LoadCase& c = GetParam();
    // Calling an empty std::function throws, so the cases that pass nullptr are skipped here.
    if (c.before) c.before();
    NimbusCloudSaveData cloud;
    // Records not listed stay out of the snapshot, so each case also shows that a load works with
    // only some of the twelve present.
    for (const auto& [key, text] : c.records) cloud.cloudPayloadSnapshot[key] = text;
    // Stops on a refused load, since the checks below would then describe the old store and not
    // the load rules.
    ASSERT_TRUE(cloud.LoadPlayDatas());
    for (const Held& h : c.after) {
        switch (h.kind) {
            case Held::Kind::Int:
                // The odd default makes a missing key fail: with a default of 0, an expected 0
                // such as Artifact50Lv would pass without ever being written.
                EXPECT_EQ(std::to_string(Prefs::getInt(h.key, -12345)), h.value) << h.key;
                break;
            case Held::Kind::Bool:
                // A plain getBool gives a value even for a missing key, so presence is checked
                // first. On failure this leaves the test and the remaining keys of the case are
                // not checked.
                ASSERT_TRUE(Prefs::hasKey(h.key)) << h.key;
                EXPECT_EQ(Prefs::getBool(h.key) ? "true" : "false", h.value) << h.key;
                break;
            case Held::Kind::Text:
                // The default stands for a missing key, so a missing text is not mistaken for an
                // empty one.
                EXPECT_EQ(Prefs::getString(h.key, "<none>"), h.value) << h.key;
                break;
            case Held::Kind::Absent:
                EXPECT_FALSE(Prefs::hasKey(h.key)) << h.key;
                break;
        }
    }
}

// Lists are cut or filled to the number of keys they own: 105 artifact levels stop at
// Artifact102Lv, and a fourth boss entry is dropped. Values are limited as well, so misses of
// [5000,-1,3,8] are stored as 999, 0 and 3. Deal lines split at the first two bars:
// HotItem0|20240501|pack|x2 gives the tag 20240501, and the stored product is the tag, a bar and
// pack|x2. A line with a tag but no second bar, like HotGem1|t, still counts as a purchase.
INSTANTIATE_TEST_SUITE_P(
    Table, CloudRecordLoad,
    ::testing::Values(
        LoadCase{"an older settings record leaves the newer settings alone",
                 [] {
                     // Differs from the 5 in the record, so keeping 1 proves that HasV2Settings 0
                     // holds back the newer fields. FxLv and QuickQuestViewCnt are outside that
                     // rule and are applied from the same record.
                     Prefs::setInt("CameraSizeLv", 1);
                     Prefs::setBool("SmallButtons", true);
                 },
                 {{"EnvironmentDatas",
                   R"({"FxLv":2,"HasV2Settings":0,"CameraSizeLv":5,"SmallButtons":0,"QuickQuestViewCnt":3})"}},
                 {Int("FxLv", 2), Int("CameraSizeLv", 1), Flag("SmallButtons", true), Int("QuickQuestViewCnt", 3)}},
        LoadCase{"a newer settings record applies them, flags as flags",
                 [] { Prefs::setInt("CameraSizeLv", 1); },
                 {{"EnvironmentDatas",
                   R"({"HasV2Settings":1,"CameraSizeLv":5,"ExpValueTopView":1,"SmallButtons":0})"}},
                 {Int("CameraSizeLv", 5), Flag("ExpValueTopView", true), Flag("SmallButtons", false)}},
        LoadCase{"a deal product keeps every bar after the second",
                 nullptr,
                 {{"InAppPurchaseDatas", R"({"HotDealSlotsLog":"HotItem0|20240501|pack|x2","WeeklyShopSlotsLog":""})"}},
                 {Text("HotDealPurchased_HotItem0", "20240501"), Text("HotDealProduct_HotItem0", "20240501|pack|x2")}},
        LoadCase{"a deal line without product writes only the tag",
                 nullptr,
                 {{"InAppPurchaseDatas", R"({"WeeklyShopSlotsLog":"BigGem1|20240429|"})"}},
                 {Text("WeeklyShopPurchased_BigGem1", "20240429"), Absent("WeeklyShopProduct_BigGem1")}},
        LoadCase{"blank, short, unknown-slot and empty-tag deal lines are skipped",
                 nullptr,
                 {{"InAppPurchaseDatas",
                   R"({"HotDealSlotsLog":"\n\nHotGem0\nNoSuchSlot|t|p\nHotGold||p\nHotGem1|t"})"}},
                 {Absent("HotDealPurchased_HotGem0"), Absent("HotDealPurchased_NoSuchSlot"),
                  Absent("HotDealPurchased_HotGold"), Text("HotDealPurchased_HotGem1", "t"),
                  Absent("HotDealProduct_HotGem1")}},
        LoadCase{"artifact lists shorter than 103 leave the rest at level 0 with notification on",
                 [] {
                     // Position 50 lies past both two-entry lists in the record. Starting from
                     // level 9 with notification off shows that the load writes the defaults
                     // there, and does not merely leave the keys alone.
                     Prefs::setInt("Artifact50Lv", 9);
                     Prefs::setBool("Artifact50NotificationOn", false);
                 },
                 {{"ArtifactInfoDatas",
                   R"({"AllArtifactNotificationOn":true,"MainArtifact":[4,-1,-1,-1,-1],)"
                   R"("ArtifactNotificationOn":[false,true],"ArtifactLv":[3,7]})"}},
                 {Int("MainArtifact0", 4), Flag("Artifact0NotificationOn", false), Int("Artifact1Lv", 7),
                  Int("Artifact50Lv", 0), Flag("Artifact50NotificationOn", true), Int("Artifact102Lv", 0)}},
        LoadCase{"artifact lists longer than 103 write no key past the last artifact",
                 nullptr,
                 {{"ArtifactInfoDatas",
                   R"({"ArtifactNotificationOn":)" + Flags(105) + R"(,"ArtifactLv":)" + Ints(105, 2) + "}"}},
                 {Int("Artifact102Lv", 2), Absent("Artifact103Lv"), Absent("Artifact104Lv")}},
        LoadCase{"pet slots past five are ignored",
                 [] { Prefs::setInt("NowSetPetNum3", 6); },
                 {{"PetDatas", R"({"NowSetPetNum":[1,2,-1,-1,3,4],"havePets":[1,0,0,0,0,0,0,0,0,0,0,0,1,1]})"}},
                 {Int("NowSetPetNum1", 2), Int("NowSetPetNum3", -1), Int("NowSetPetNum4", 3), Absent("NowSetPetNum5")}},
        LoadCase{"null old ids keep the stored ones",
                 [] { Prefs::setString("PlaygameId", "old-play"); },
                 {{"OldCloudID", R"({"playgameId":null,"iosId":"ios-2"})"}},
                 {Text("PlaygameId", "old-play"), Text("IosId", "ios-2")}},
        LoadCase{"the gold and experience texts win over the 64-bit copies",
                 [] { Prefs::setString("HaveGoldsStr", "1"); },
                 {{"PlayerInfoDatas", R"({"PlayerLevel":30,"HaveGoldsLong":900,"CurExps":800})"},
                  {"PlayerInfoNewDatas",
                   R"({"HaveGoldsStr":"99999999999999999999999","CurExpsStr":"5","ExperienceCurveVersion":2})"}},
                 {Int("PlayerLevel", 30), Text("HaveGoldsStr", "99999999999999999999999"), Absent("HaveGoldsLong"),
                  Text("CurExpsStr", "5"), Absent("CurExps"), Int("PlayerExperienceCurveVersion", 2)}},
        LoadCase{"without the texts the 64-bit copies become the amounts",
                 [] {
                     // Both stored amounts are larger than the incoming 900 and 80, so the case
                     // also shows that the cloud's amount replaces the local one and the higher of
                     // the two is not kept.
                     Prefs::setString("HaveGoldsStr", "123456789");
                     Prefs::setString("CurExpsStr", "77777");
                 },
                 {{"PlayerInfoDatas", R"({"HaveGoldsLong":900,"CurExps":80})"}},
                 {Text("HaveGoldsStr", "900"), Absent("HaveGoldsLong"), Text("CurExpsStr", "80"), Absent("CurExps")}},
        LoadCase{"an amount neither record carries is left alone",
                 [] { Prefs::setString("HaveGoldsStr", "321"); },
                 {{"QuestDatas", R"({"QuestType":[1,2,3]})"}},
                 {Text("HaveGoldsStr", "321"), Int("QuestType00", 1), Int("QuestType02", 3)}},
        LoadCase{"demon weapon misses are limited and kept to three bosses",
                 nullptr,
                 {{"PlayerInfoDatas", R"({"RealTowerWeaponMisses":[5000,-1,3,8]})"}},
                 {Int("RealTowerWeaponMisses_v1_0", 999), Int("RealTowerWeaponMisses_v1_1", 0),
                  Int("RealTowerWeaponMisses_v1_2", 3), Absent("RealTowerWeaponMisses_v1_3")}},
        LoadCase{"the title record's titles, demon bests and single keys",
                 nullptr,
                 {{"PlayerInfoDatas",
                   R"({"Titles":{"Version":1,"Equipped":4,"NameLabelVisible":false,"Entries":[{"Id":4,"Stars":2,"Progress":9}],)"
                   R"("DemonBest":[3,1],"GoldEarnedTotal":70}})"}},
                 {Int("Tt_Equip", 4), Flag("Tt_LabelOn", false), Int("Tt_Star_4", 2), Int("Tt_Demon_0", 3),
                  Int("Tt_Demon_1", 1), Int("Tt_Demon_2", -1)}},
        LoadCase{"a title record without its entries keeps the local titles",
                 [] { Prefs::setInt("Tt_Equip", 2); },
                 {{"PlayerInfoDatas", R"({"Titles":{"Version":1,"Equipped":4,"DemonBest":[3,1]}})"}},
                 {Int("Tt_Equip", 2), Absent("Tt_Demon_0")}},
        LoadCase{"a short skill list sets the skills past it to 0, points past five are ignored",
                 [] {
                     // Row 0 of the record holds a single level and row 1 is empty. Skill 0 of row
                     // 0 becomes 5, while DamageUpCharLv0 falls from 6 to 0 and HpUpCharLv1 from 4
                     // to 0: a missing entry means level 0, not "unchanged".
                     Prefs::setInt("HpUpCharLv1", 4);
                     Prefs::setInt("DamageUpCharLv0", 6);
                 },
                 {{"CharSkillDatas",
                   R"({"UseCharSkillPoint":[1,0,0,0,0,9],"HaveCharSkillPoint":[2,0,0,0,0],"CharLv":[[5],[],[],[],[]]})"}},
                 {Int("UseCharSkillPoint0", 1), Absent("UseCharSkillPoint5"), Int("HpUpCharLv0", 5),
                  Int("DamageUpCharLv0", 0), Int("HpUpCharLv1", 0)}},
        LoadCase{"drop counters by name and by decimal id, earrings ignored",
                 nullptr,
                 {{"AccumDropPerItems", DropRecord()}},
                 {Int("Sword1202", 1), Int("102013", 1), Int("Necklace1203", 2)}},
        LoadCase{"storage pages past ten are ignored",
                 nullptr,
                 {{"StorageNumDatas", R"({"StorageNum":[1,1,1,1,1,1,1,1,1,1,1]})"}},
                 {Int("StorageNum9", 1), Absent("StorageNum10")}},
        LoadCase{"costumes by name, extra entries ignored",
                 nullptr,
                 {{"CostumeDatas", R"({"NowEquipedModel":3,"HaveCostumes":[0,0,0,0,0,0,0,1,0,0,1,1]})"}},
                 {Int("NowEquipedModel", 3), Int("HaveSkeletonKnight", 1), Int("HaveSantaKnight", 1)}},
        LoadCase{"quest slots by two digits",
                 nullptr,
                 {{"QuestDatas", R"({"QuestTowerDifficult":[0,0,4]})"}},
                 {Int("QuestTowerDifficult02", 4)}}),
    test_support::CaseName{});

class CloudRecordLoadRefusal : public test::SaveFolderTest {};

TEST_F(CloudRecordLoadRefusal, ARecordThatDoesNotParseStopsTheLoadBeforeAnythingIsWritten) {
    // Unlike the 80 in the record, so a load that wrote the player before it reached the bad
    // record would be seen.
    Prefs::setInt("PlayerLevel", 12);
    NimbusCloudSaveData cloud;
    // A sound record beside the broken one. Its key must still be missing afterwards, which holds
    // only if the records are parsed before the first write.
    cloud.cloudPayloadSnapshot["CharSkillDatas"] = R"({"UseCharSkillPoint":[9,9,9,9,9]})";
    cloud.cloudPayloadSnapshot["PlayerInfoDatas"] = R"({"PlayerLevel":80})";
    // The text is valid JSON, but a string stands where a list of numbers belongs, so the failure
    // comes from turning it into the record.
    cloud.cloudPayloadSnapshot["QuestDatas"] = R"({"QuestType":"three"})";
    EXPECT_FALSE(cloud.LoadPlayDatas());
    EXPECT_FALSE(Prefs::hasKey("UseCharSkillPoint0")) << "an earlier record is not written either";
    EXPECT_EQ(Prefs::getInt("PlayerLevel"), 12);
    // A refusal is filed under "CloudJson:" and the key of the record that caused it, here the
    // third one and not the two sound ones.
    const SaveDataLoadRecord* r = SaveDataIntegrityGuard::FindRecord("CloudJson:QuestDatas");
    ASSERT_NE(r, nullptr);
    // rfind with position 0 can match only at the start, so this is a prefix test. What follows
    // the prefix is the exception's own wording and is left open.
    EXPECT_EQ(r->Message.rfind("QuestDatas JSON parse exception: ", 0), 0u) << r->Message;
}

TEST_F(CloudRecordLoadRefusal, AnAmountThatIsNoNumberStopsTheLoad) {
    // The local amount must survive the refusal, neither replaced by the bad text nor reset.
    Prefs::setString("HaveGoldsStr", "500");
    NimbusCloudSaveData cloud;
    cloud.cloudPayloadSnapshot["PlayerInfoDatas"] = R"({"PlayerLevel":80})";
    // This record parses, since the field is a string and "-3" is one. It is refused by a later
    // check on the content, because a sign is not allowed in an amount.
    cloud.cloudPayloadSnapshot["PlayerInfoNewDatas"] = R"({"HaveGoldsStr":"-3"})";
    EXPECT_FALSE(cloud.LoadPlayDatas());
    EXPECT_EQ(Prefs::getString("HaveGoldsStr"), "500");
    // PlayerInfoDatas is sound and would have set level 80, so the check on the amounts must also
    // run before the first write.
    EXPECT_FALSE(Prefs::hasKey("PlayerLevel"));
    const SaveDataLoadRecord* r = SaveDataIntegrityGuard::FindRecord("CloudJson:PlayerInfoNewDatas");
    ASSERT_NE(r, nullptr);
    // Compared in full, unlike the parse failure above, because the message names the record and
    // field and has no exception text in it.
    EXPECT_EQ(r->Message, "PlayerInfoNewDatas invalid before cloud apply: HaveGoldsStr is not a whole number");
}

}  // namespace
}  // namespace game
