// The exact JSON of every cloud record read from one small fixture store, its read-back, and the
// load of all twelve texts into an empty store, which must give the same records again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <utility>

#include "platform/data/secure_prefs.h"
#include "player/pet_ownership.h"
#include "save/cloud_records.h"
#include "save/nimbus_cloud_save_data.h"
#include "save/save_test_folder.h"
#include "support/case_name.h"

namespace game {
namespace {

using Prefs = rt::SecurePrefs;

// "[v0,v1,...]" of `count` entries of `fill` with the given entries replaced.
std::string IntList(int count, std::initializer_list<std::pair<int, int>> set = {}, int fill = 0) {
    // A position given twice keeps its first value, since the map does not overwrite an existing
    // key, and a position outside 0..count-1 is never looked up and so has no effect. IntList(5,
    // {{2, 5}}, -1) gives [-1,-1,5,-1,-1], and a count of 0 gives [].
    std::map<int, int> values(set.begin(), set.end());
    std::string out = "[";
    for (int i = 0; i < count; ++i) {
        if (i) out += ',';
        const auto it = values.find(i);
        out += std::to_string(it == values.end() ? fill : it->second);
    }
    return out + "]";
}
// The opposite sense to IntList: the listed positions are false and the rest true, so FlagList(3,
// {1}) gives [true,false,true].
std::string FlagList(int count, std::initializer_list<int> off) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) {
        if (i) out += ',';
        out += std::find(off.begin(), off.end(), i) == off.end() ? "true" : "false";
    }
    return out + "]";
}

// One value of every kind of field in every record.
void SeedFixtureStore() {
    // The values sit at the ends of their lists, so a shifted index or a wrong length shows in the
    // text. HaveCharSkillPoint4 is the last of five slots; HpUpCharLv0 is the first skill of row 0
    // and AllSkillUpCharLv4 the last, position 28, of row 4.
    Prefs::setInt("UseCharSkillPoint0", 3);
    Prefs::setInt("HaveCharSkillPoint4", 7);
    Prefs::setInt("HpUpCharLv0", 2);
    Prefs::setInt("AllSkillUpCharLv4", 1);

    Prefs::setInt("FxLv", 3);
    // Stored as a flag but expected in the settings record as the number 0. Settings not seeded
    // here show their defaults, which are not all 0: CameraSizeLv comes out as 2 and SmallButtons
    // as 1.
    Prefs::setBool("QuickRetryBottom", false);
    Prefs::setInt("QuickQuestViewCnt", 4);

    // The product text already begins with the purchase tag, so the log line is the slot name, a
    // bar and the product: HotGem0|20240501|gem|big. HotItem2 has a tag but no product and must
    // still give a line, ending in a bar with nothing after it.
    Prefs::setString("HotDealPurchased_HotGem0", "20240501");
    Prefs::setString("HotDealProduct_HotGem0", "20240501|gem|big");
    Prefs::setString("HotDealPurchased_HotItem2", "20240501");
    Prefs::setString("WeeklyShopPurchased_BigGold", "20240429");
    Prefs::setString("WeeklyShopProduct_BigGold", "20240429|gold_box");

    Prefs::setInt("NowEquipedModel", 7);
    // Costumes are stored by name but listed by position: this one is entry 7 of HaveCostumes and
    // HaveSantaKnight is entry 10, the last.
    Prefs::setInt("HaveSkeletonKnight", 1);
    Prefs::setInt("HaveSantaKnight", 1);

    // The four pet slots left unset must come out as -1, not 0. The owned pet 11 is the last entry
    // of the twelve in havePets.
    Prefs::setInt("NowSetPetNum0", 3);
    Prefs::setInt(PetOwnership::HaveKey(11), 1);

    // Two key forms feed the same Sword0002 list: the named key Sword1202 is its entry 12 and the
    // decimal key 102013 its entry 13. Seeding both, side by side, shows where the naming changes.
    Prefs::setInt("Sword1202", 5);
    Prefs::setInt("102013", 7);
    // Entry 116 is the last of the 117 in Ring0003. The key is built by DropCounterKey, so the
    // seed follows the form the records use.
    Prefs::setInt(CloudRecords::DropCounterKey(303000 + 116), 6);
    Prefs::setInt("LastBossKillAndGet8", 2);
    // The final 0 is the position and the rest is the list name: entry 0 of OtherWorldItem40. In
    // the same way NecklaceOther000312 is entry 12 of NecklaceOther0003.
    Prefs::setInt("OtherWorldItem400", 1);
    Prefs::setInt("NecklaceOther000312", 4);
    Prefs::setInt(CloudRecords::DropCounterKey(313000 + 12), 9);

    Prefs::setBool("AllArtifactNotificationOn", false);
    Prefs::setInt("MainArtifact2", 5);
    Prefs::setBool("Artifact102NotificationOn", false);
    Prefs::setInt("Artifact0Lv", 3);

    Prefs::setInt("PlayerLevel", 40);
    // Larger than a 32-bit integer can hold, so a narrowing anywhere on the way to the text would
    // change the number. Tt_Prg_2 does the same for title progress.
    Prefs::setLong("HaveGoldsLong", 5'000'000'000);
    Prefs::setInt("KilledMonster", 12);
    Prefs::setInt("RealTowerWeaponMisses_v1_1", 4);
    // Title values are spread over single keys: this is position 0 of DemonBest, while Tt_Star_2
    // and Tt_Prg_2 both belong to the entry with Id 2.
    Prefs::setInt("Tt_Demon_0", 2);
    Prefs::setInt("Tt_Star_2", 3);
    Prefs::setLong("Tt_Prg_2", 10'000'000'000);
    Prefs::setInt("Tt_AnyBossKill", 5);
    Prefs::setBool("Tt_DawnLogin", true);
    Prefs::setLong("DemonGateRecoveryUntilUtc_v1", 638'501'616'000'000'000);
    Prefs::setInt("GetBossItem", 1);

    // Thirty digits do not fit in 64 bits, so this amount can only travel as text. It differs from
    // HaveGoldsLong on purpose of comparison: PlayerInfoDatas must show the long and
    // PlayerInfoNewDatas the text.
    Prefs::setString("HaveGoldsStr", "123456789012345678901234567890");
    // No CurExpsStr is seeded, so the "CurExpsStr":"42" expected in PlayerInfoNewDatas has to be
    // made from this long.
    Prefs::setLong("CurExps", 42);
    Prefs::setInt("PlayerExperienceCurveVersion", 2);

    Prefs::setInt("QuestType01", 4);
    Prefs::setInt("QuestTowerDifficult02", 3);

    // IosId stays unset, and the record must then carry null for it, not an empty string.
    Prefs::setString("PlaygameId", "g-1");

    Prefs::setInt("StorageNum0", 1);
    Prefs::setInt("StorageNum9", 1);
}

std::string Zeros(int n) { return IntList(n); }

std::string ExpectedCharSkills() {
    // CharLv is five rows of 29 skills; the two seeded levels stand in the first place of the
    // first row and the last place of the last row.
    return R"({"UseCharSkillPoint":[3,0,0,0,0],"HaveCharSkillPoint":[0,0,0,0,7],"CharLv":[)" + IntList(29, {{0, 2}}) +
           "," + Zeros(29) + "," + Zeros(29) + "," + Zeros(29) + "," + IntList(29, {{28, 1}}) + "]}";
}

std::string ExpectedDrops() {
    std::string s = "{";
    // The list text goes in unquoted, so "null" passed as a list becomes a JSON null. The size
    // test leaves out the comma while s holds just the opening brace.
    const auto add = [&s](const char* name, const std::string& list) {
        if (s.size() > 1) s += ',';
        s += std::string("\"") + name + "\":" + list;
    };
    // The order of the add calls is the order of the fields in the text. The comparison is on the
    // whole string, so moving a call breaks it even when the values are right.
    add("Sword0002", IntList(117, {{12, 5}, {13, 7}}));
    for (const char* n : {"Armor0002", "Head0002", "Shoes0002", "Ring0002", "Sword0003", "Armor0003", "Head0003",
                          "Shoes0003"})
        add(n, Zeros(117));
    add("Ring0003", IntList(117, {{116, 6}}));
    add("LastBossKillAndGet", IntList(9, {{8, 2}}));
    for (const char* n : {"GetLastBossKillAndGet", "OtherWorldItem", "OtherWorldItem00", "OtherWorldItem10",
                          "OtherWorldItem20", "OtherWorldItem30"})
        add(n, Zeros(9));
    add("OtherWorldItem40", IntList(9, {{0, 1}}));
    add("SwordOther0003", Zeros(13));
    add("NecklaceOther0003", IntList(13, {{12, 4}}));
    add("Necklace0002", Zeros(13));
    add("Necklace0003", IntList(13, {{12, 9}}));
    // The capture leaves the earring lists unset, which is written as null and is distinct from an
    // empty list or a list of zeros.
    add("Earring0002", "null");
    add("Earring0003", "null");
    return s + "}";
}

std::string ExpectedArtifacts() {
    return R"({"AllArtifactNotificationOn":false,"MainArtifact":[-1,-1,5,-1,-1],"ArtifactNotificationOn":)" +
           FlagList(103, {102}) + R"(,"ArtifactLv":)" + IntList(103, {{0, 3}}) + "}";
}

// The title record's entries (every title, ascending), counters and flags.
std::string ExpectedTitleLists() {
    // The ids have gaps, such as 7 to 10 and 41 to 50, so an entry's position is not its id. Id 0
    // must stay first, because the loop uses it to know where no comma is due.
    const int ids[] = {0,  1,  2,  3,  4,  5,  6,  7,  10, 11,  12,  13,  14,  15,  16,  17,
                       18, 20, 21, 22, 23, 24, 25, 30, 31, 32,  33,  34,  35,  36,  37,  38,
                       39, 40, 41, 50, 51, 52, 100, 101, 102, 103, 104, 110, 111, 112, 113, 120};
    std::string out = R"("Entries":[)";
    for (int id : ids) {
        if (id != 0) out += ',';
        // Title 2 is the one with seeded stars and progress; the others are listed too, with
        // zeros, so the record holds a title even when the store has nothing for it.
        out += R"({"Id":)" + std::to_string(id) + (id == 2 ? R"(,"Stars":3,"Progress":10000000000})" : R"(,"Stars":0,"Progress":0})");
    }
    // Demons without a best result hold -1, which keeps them apart from a real best of 0.
    out += R"(],"DemonBest":)" + IntList(13, {{0, 2}}, -1) + R"(,"Counters":{)";
    // The names stand in byte order, which puts Tt_BossFast15 and Tt_BossFast30 before
    // Tt_BossFast5. The first name must stay Tt_AnyBossKill, since the loop below takes it as the
    // one without a comma.
    const char* counters[] = {"Tt_AnyBossKill", "Tt_BossFast15",   "Tt_BossFast30",        "Tt_BossFast5",
                              "Tt_ChestBroken", "Tt_DarkShopBuy",  "Tt_DeathCount",        "Tt_DragonBest",
                              "Tt_FlameBossKill", "Tt_FrostBossKill", "Tt_LightBossKill",  "Tt_LordBest",
                              "Tt_MeditationSec", "Tt_NoDamageClear", "Tt_NoEquipMin",     "Tt_NormAtkBoss",
                              "Tt_NpcLines",    "Tt_OtherDungeonClear", "Tt_ReaperBest",   "Tt_RebornCount",
                              "Tt_SecretRoom",  "Tt_SlimeKilled",  "Tt_SoulBossKill",      "Tt_VillageReturn"};
    for (const char* key : counters) {
        const std::string k = key;
        // A counter whose name ends in Best has -1 for "no result yet"; the other unset counters
        // have 0, Tt_NoEquipMin among them. For example Tt_LordBest gives -1 and Tt_DeathCount
        // gives 0.
        out += (k == "Tt_AnyBossKill" ? "" : ",") + ("\"" + k + "\":") +
               (k == "Tt_AnyBossKill" ? "5" : k.ends_with("Best") ? "-1" : "0");
    }
    out += R"(},"Flags":{"Tt_AncientVisit":false,"Tt_ChallengeCleared":false,"Tt_DawnLogin":true,"Tt_FirstGate":false,)"
           R"("Tt_FirstLegend":false,"Tt_GoddessTokenAll":false,"Tt_MythicCleared":false})";
    return out;
}

std::string ExpectedPlayer() {
    // ExpectedTitleLists returns a run of fields without outer braces, so it is set inside the
    // Titles object here, which closes after GoldEarnedTotal. RealTowerWeaponMisses has the seeded
    // 4 in its middle slot.
    return R"({"PlayerLevel":40,"HaveZirls":0,"HaveGoldsLong":5000000000,"CurExps":42,"SwordEmblem":0,)"
           R"("UsedSwordEmblem":0,"GetSwordEmblem":0,"NowPresetNum":0,"PlayTime":0,"KilledMonster":12,)"
           R"("RealTowerWeaponMisses":[0,4,0],"DemonRewardMisses":)" +
           Zeros(23) +
           R"(,"Titles":{"Version":1,"Equipped":-1,"NameLabelVisible":true,)" + ExpectedTitleLists() +
           R"(,"GoldEarnedTotal":0},"DemonGateRecoveryUntilUtc":638501616000000000,)"
           R"("SaveLoadCnt":0,"UseSkillNumber":0,"InvenPlusSlot":0,"InvenOrderType":0,"QuickItemSlot0":0,)"
           R"("QuickItemSlot1":0,"QuickItemSlot2":0,"QuickItemSlot3":0,"QuickItemSlot4":0,"StageVersionNum":0,)"
           R"("HighLevel":0,"TowerType":0,"TowerFloor":0,"TowerDifficult":0,"LastClearTowerBoss":0,)"
           R"("KilledDarkLord":0,"KilledDarkDragon":0,"KilledDarkGod":0,"FirstSwords":0,"FirstPotions":0,)"
           R"("FirstBossKill":0,"GetBossItem":1})";
}

// One record: how the capture reads it, how its text reads back, and its exact text.
struct GoldenCase {
    const char* name;
    // Called in the test body, not while the table is built, because the store is seeded only
    // then.
    std::function<std::string()> capture;
    std::function<std::string(const std::string&)> readBack;
    std::function<std::string()> expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

// Record is deduced from the reader's return type, so the text is parsed back as the same type it
// was written from.
template <class Record>
GoldenCase Golden(const char* key, Record (*read)(), std::function<std::string()> expected) {
    return GoldenCase{key, [read] { return CloudRecordJson::Write(read()); },
                      [](const std::string& text) {
                          const std::optional<Record> back = CloudRecordJson::Read<Record>(text);
                          // A text that does not parse gives "<null>", which equals no record's
                          // text, so the test fails with a readable value instead of dereferencing
                          // an empty optional.
                          return back ? CloudRecordJson::Write(*back) : std::string("<null>");
                      },
                      std::move(expected)};
}
// Wraps a fixed text as a function, so that literal texts and the Expected functions fit the same
// field of the table.
std::function<std::string()> Text(std::string text) {
    return [text = std::move(text)] { return text; };
}

class CloudRecordGolden : public test::SaveFolderTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(CloudRecordGolden, TheFixtureStoreGivesThisExactTextWhichReadsBackUnchanged) {
    const GoldenCase& c = GetParam();
    // Must come before the capture, which reads the store at the moment it is called.
    SeedFixtureStore();
    const std::string text = c.capture();
    EXPECT_EQ(text, c.expected());
    EXPECT_EQ(c.readBack(text), text) << "the text reads back into the same record";
}

// In the raw strings, \n is the two-character JSON escape, not a line break: the two hot deals are
// one JSON string with a newline between their lines.
INSTANTIATE_TEST_SUITE_P(
    Table, CloudRecordGolden,
    ::testing::Values(
        Golden("CharSkillDatas", &CloudRecords::ReadCharSkillDatas, ExpectedCharSkills),
        Golden("EnvironmentDatas", &CloudRecords::ReadEnvironmentDatas,
               Text(R"({"FxLv":3,"BgmLv":0,"LightLv":0,"FixedJoystick":0,"Shake":0,"SmartDrop":0,"Vibration":0,)"
                    R"("ItemUniqueNotify":0,"ItemEquipmentNotify":0,"ItemEtcNotify":0,"SkillPointNotify":0,)"
                    R"("LanguageSetNum":0,"HasV2Settings":1,"CameraSizeLv":2,"ResolutionLv":0,"ViewArrow":0,)"
                    R"("ExpValueTopView":0,"QuickRetryBottom":0,"AttackWithOptionFunction":0,)"
                    R"("ChangeQuickEquipment":1,"SmallButtons":1,"QuickQuestViewCnt":4})")),
        Golden("InAppPurchaseDatas", &CloudRecords::ReadInAppPurchaseDatas,
               Text(R"({"HotDealSlotsLog":"HotGem0|20240501|gem|big\nHotItem2|20240501|",)"
                    R"("WeeklyShopSlotsLog":"BigGold|20240429|gold_box"})")),
        Golden("CostumeDatas", &CloudRecords::ReadCostumeDatas,
               Text(R"({"NowEquipedModel":7,"HaveCostumes":[0,0,0,0,0,0,0,1,0,0,1]})")),
        Golden("PetDatas", &CloudRecords::ReadPetDatas,
               Text(R"({"NowSetPetNum":[3,-1,-1,-1,-1],"havePets":[0,0,0,0,0,0,0,0,0,0,0,1]})")),
        Golden("AccumDropPerItems", &CloudRecords::ReadAccumDropPerItems, ExpectedDrops),
        Golden("ArtifactInfoDatas", &CloudRecords::ReadArtifactInfoDatas, ExpectedArtifacts),
        Golden("PlayerInfoDatas", &CloudRecords::ReadPlayerInfoDatas, ExpectedPlayer),
        Golden("PlayerInfoNewDatas", &CloudRecords::ReadPlayerInfoNewDatas,
               Text(R"({"HaveGoldsStr":"123456789012345678901234567890","CurExpsStr":"42",)"
                    R"("ExperienceCurveVersion":2})")),
        Golden("QuestDatas", &CloudRecords::ReadQuestDatas,
               Text(R"({"QuestType":[0,4,0],"QuestLevel":[0,0,0],"QuestTower":[0,0,0],"QuestCurNum":[0,0,0],)"
                    R"("QuestMaxNum":[0,0,0],"QuestReward":[0,0,0],"QuestTowerDifficult":[0,0,3]})")),
        Golden("OldCloudID", &CloudRecords::ReadOldCloudID, Text(R"({"playgameId":"g-1","iosId":null})")),
        Golden("StorageNumDatas", &CloudRecords::ReadStorageNumDatas,
               Text(R"({"StorageNum":[1,0,0,0,0,0,0,0,0,1]})"))),
    test_support::CaseName{});

TEST(CloudRecordConstructors, MakeOnlyTheirFixedArrays) {
    // A default record differs from a captured one: CharLv has its five rows, but each row is
    // null, while the capture fills them with 29 numbers.
    EXPECT_EQ(CloudRecordJson::Write(CharSkillDatas{}),
              R"({"UseCharSkillPoint":[0,0,0,0,0],"HaveCharSkillPoint":[0,0,0,0,0],)"
              R"("CharLv":[null,null,null,null,null]})");
    // The pet slots start at 0 here, although the capture gives -1 for an empty slot. The list of
    // owned pets stays null until something fills it.
    EXPECT_EQ(CloudRecordJson::Write(PetDatas{}), R"({"NowSetPetNum":[0,0,0,0,0],"havePets":null})");
    EXPECT_EQ(CloudRecordJson::Write(CostumeDatas{}), R"({"NowEquipedModel":0,"HaveCostumes":null})");
    EXPECT_EQ(CloudRecordJson::Write(StorageNumDatas{}), R"({"StorageNum":null})");
}

// The capture of the twelve records, by key.
CloudTextMap CaptureRecords() {
    CloudTextMap texts;
    // The map keys are the names under which the load looks up each record, so they must match it
    // exactly.
    texts["CharSkillDatas"] = CloudRecordJson::Write(CloudRecords::ReadCharSkillDatas());
    texts["EnvironmentDatas"] = CloudRecordJson::Write(CloudRecords::ReadEnvironmentDatas());
    texts["InAppPurchaseDatas"] = CloudRecordJson::Write(CloudRecords::ReadInAppPurchaseDatas());
    texts["CostumeDatas"] = CloudRecordJson::Write(CloudRecords::ReadCostumeDatas());
    texts["PetDatas"] = CloudRecordJson::Write(CloudRecords::ReadPetDatas());
    texts["AccumDropPerItems"] = CloudRecordJson::Write(CloudRecords::ReadAccumDropPerItems());
    texts["ArtifactInfoDatas"] = CloudRecordJson::Write(CloudRecords::ReadArtifactInfoDatas());
    texts["PlayerInfoDatas"] = CloudRecordJson::Write(CloudRecords::ReadPlayerInfoDatas());
    texts["PlayerInfoNewDatas"] = CloudRecordJson::Write(CloudRecords::ReadPlayerInfoNewDatas());
    texts["QuestDatas"] = CloudRecordJson::Write(CloudRecords::ReadQuestDatas());
    texts["OldCloudID"] = CloudRecordJson::Write(CloudRecords::ReadOldCloudID());
    texts["StorageNumDatas"] = CloudRecordJson::Write(CloudRecords::ReadStorageNumDatas());
    return texts;
}

class CloudRecordStoreRoundTrip : public test::SaveFolderTest {};

TEST_F(CloudRecordStoreRoundTrip, LoadingTheRecordsIntoAnEmptyStoreGivesTheSameRecordsAgain) {
    SeedFixtureStore();
    const CloudTextMap sent = CaptureRecords();
    // With the store emptied, any seeded value in the second capture can only have come through
    // the cloud texts.
    Prefs::deleteAll();

    NimbusCloudSaveData cloud;
    // Hands the load a copy, so sent stays as the reference for the comparisons below.
    cloud.cloudPayloadSnapshot = CloudTextMap(sent);
    ASSERT_TRUE(cloud.LoadPlayDatas());
    CloudTextMap loaded = CaptureRecords();

    // The amounts now live only in their texts: the 64-bit copies are gone.
    std::string player = sent.at("PlayerInfoDatas");
    // Changes the first match only. A failed ASSERT leaves just this lambda, not the test; player
    // then keeps its old number and the comparison that follows fails as well.
    const auto replace = [&player](const std::string& from, const std::string& to) {
        const std::size_t at = player.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        player.replace(at, from.size(), to);
    };
    // The load turns the amounts into texts and drops the long keys, so a new capture reads 0 for
    // both. These are the two differences allowed in PlayerInfoDatas; the rest of its text must be
    // equal.
    replace(R"("HaveGoldsLong":5000000000)", R"("HaveGoldsLong":0)");
    replace(R"("CurExps":42)", R"("CurExps":0)");
    EXPECT_EQ(loaded.at("PlayerInfoDatas"), player);
    for (const auto& [key, text] : loaded) {
        if (key != "PlayerInfoDatas") {
            EXPECT_EQ(text, sent.at(key)) << key;
        }
    }
    EXPECT_EQ(Prefs::getString("HaveGoldsStr"), "123456789012345678901234567890");
    // Seeded only as the long CurExps, so the text form in the store comes from the load.
    EXPECT_EQ(Prefs::getString("CurExpsStr"), "42");
}

}  // namespace
}  // namespace game
