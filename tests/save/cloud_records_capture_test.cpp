// The cloud payload capture: the keys in payload order, every record read live from the
// protected store with its defaults, the value typing, the deal-slot logs, the item payloads
// from the containers, the text of a stored cloud value and the play-time counter.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "items/bag_test_world.h"
#include "save/save_test_folder.h"
#include "platform/cloud/cloud_items.h"
#include "platform/cloud/cloud_services.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/data/json.h"
#include "platform/data/secure_prefs.h"
#include "save/cloud_records.h"
#include "save/nimbus_cloud_save_data.h"
#include "settings/environment_set.h"
#include "settings/settings.h"
#include "support/case_name.h"

namespace game {
namespace {

using Prefs = rt::SecurePrefs;

// Shared by the capture tests: a started bag world with the cloud component on its game manager,
// where the item containers the capture reads can be found.
class CaptureTestBase : public test::BagTest {
protected:
    // The base set-up comes first because W() and Start() belong to the world it prepares, and the
    // cloud component joins the game manager only after Start().
    void SetUp() override {
        test::BagTest::SetUp();
        Start();
        cloud = W().gameManager->addComponent<NimbusCloudSaveData>();
    }
    // The record `key` of the last capture, parsed.
    rt::Json Record(const std::string& key) { return rt::json::parse(cloud->multiElement().at(key).get<std::string>()); }

    // Filled by SetUp and owned by the game manager's object, so the tests use it without deleting
    // it.
    NimbusCloudSaveData* cloud = nullptr;
};

class CloudCapture : public CaptureTestBase {};

std::vector<std::string> PayloadKeys() {
    // The order counts as well as the names, because the capture's keys are compared with this
    // list as a sequence. It holds 17 names here and 9 more from the loop, 26 in all.
    std::vector<std::string> keys = {"PlayTime",          "VersionNum",      "CharSkillDatas",   "EnvironmentDatas",
                                     "InAppPurchaseDatas", "CostumeDatas",   "PetDatas",         "AccumDropPerItems",
                                     "ArtifactInfoDatas", "PlayerInfoDatas", "PlayerInfoNewDatas", "QuestDatas",
                                     "OldCloudID",        "StorageNumDatas", "InventoryItems",   "EquipmentItems",
                                     "StorageItems"};
    // The first page is the plain "StorageItems" above, so the numbering starts at 1 and the ten
    // pages end at "StorageItems9".
    for (int n = 1; n <= 9; ++n) keys.push_back("StorageItems" + std::to_string(n));
    return keys;
}

TEST_F(CloudCapture, ANeverWrittenStoreGivesTheWholePayloadOfDefaults) {
    // The containers' start-up stores its own first values (the first box, the experience
    // curve); the store is emptied again so that every field falls back to its default.
    Prefs::deleteAll();
    // One capture gives two views: the returned map holds every value as text, while
    // multiElement() keeps the typed values. That is why PlayTime is the integer 0 in one and the
    // text "0" in the other.
    const CloudTextMap texts = cloud->CaptureAccountSnapshot();

    std::vector<std::string> keys;
    for (const auto& [k, v] : texts) keys.push_back(k);
    EXPECT_EQ(keys, PayloadKeys());

    const rt::Json& m = cloud->multiElement();
    // The kind is asserted before the value is read, so a wrongly typed PlayTime ends the test
    // here and does not throw from get.
    ASSERT_TRUE(m.at("PlayTime").is_number_integer());
    EXPECT_EQ(m.at("PlayTime").get<int>(), 0);
    ASSERT_TRUE(m.at("VersionNum").is_number_integer());
    EXPECT_EQ(m.at("VersionNum").get<int>(), 2);
    for (const std::string& k : PayloadKeys())
        if (k != "PlayTime" && k != "VersionNum") {
            EXPECT_TRUE(m.at(k).is_string()) << k;
        }
    EXPECT_EQ(texts.at("PlayTime"), "0");

    rt::Json player = Record("PlayerInfoDatas");
    EXPECT_EQ(player["PlayerLevel"], 1);
    EXPECT_EQ(player["HaveGoldsLong"], 0);
    EXPECT_EQ(player["CurExps"], 0);
    EXPECT_EQ(player["TowerFloor"], 0);
    EXPECT_EQ(player["RealTowerWeaponMisses"], rt::json::parse("[0,0,0]"));
    EXPECT_EQ(player["Titles"]["Version"], 1);
    EXPECT_EQ(player["Titles"]["Equipped"], -1);
    EXPECT_EQ(player["Titles"]["DemonBest"].size(), 13u);
    // Comparing the whole text pins the order of the fields and the compact form too, not just the
    // values.
    EXPECT_EQ(texts.at("PlayerInfoNewDatas"), R"({"HaveGoldsStr":"0","CurExpsStr":"0","ExperienceCurveVersion":0})");

    rt::Json env = Record("EnvironmentDatas");
    EXPECT_EQ(env["HasV2Settings"], 1);
    EXPECT_EQ(env["CameraSizeLv"], 2);
    EXPECT_EQ(env["QuickRetryBottom"], 1);
    EXPECT_EQ(env["ChangeQuickEquipment"], 1);
    EXPECT_EQ(env["SmallButtons"], 1);
    EXPECT_EQ(env["ExpValueTopView"], 0);
    EXPECT_EQ(env["AttackWithOptionFunction"], 0);
    // The full mirror before the capture writes the settings' default sound level.
    EXPECT_EQ(env["FxLv"], 5);

    // An unset slot reads -1 and not 0, so a capture that fell back to a plain zero would be
    // noticed. The main artifacts below follow the same rule.
    EXPECT_EQ(Record("PetDatas")["NowSetPetNum"], rt::json::parse("[-1,-1,-1,-1,-1]"));
    EXPECT_EQ(Record("PetDatas")["havePets"].size(), 12u);
    rt::Json artifacts = Record("ArtifactInfoDatas");
    EXPECT_EQ(artifacts["AllArtifactNotificationOn"], true);
    EXPECT_EQ(artifacts["MainArtifact"], rt::json::parse("[-1,-1,-1,-1,-1]"));
    ASSERT_EQ(artifacts["ArtifactNotificationOn"].size(), 103u);
    for (const auto& flag : artifacts["ArtifactNotificationOn"]) EXPECT_EQ(flag, true);
    EXPECT_EQ(artifacts["ArtifactLv"].size(), 103u);

    // Missing ids are written as JSON null, whereas the empty deal logs in the next record are
    // empty texts. The two defaults must not be mixed up.
    EXPECT_EQ(texts.at("OldCloudID"), R"({"playgameId":null,"iosId":null})");
    EXPECT_EQ(texts.at("InAppPurchaseDatas"), R"({"HotDealSlotsLog":"","WeeklyShopSlotsLog":""})");
    EXPECT_EQ(texts.at("StorageNumDatas"), R"({"StorageNum":[0,0,0,0,0,0,0,0,0,0]})");
    EXPECT_EQ(Record("QuestDatas")["QuestTowerDifficult"], rt::json::parse("[0,0,0]"));
    EXPECT_EQ(Record("CostumeDatas")["HaveCostumes"].size(), 11u);

    rt::Json drops = Record("AccumDropPerItems");
    // 117 entries are 13 read by name and 104 read by item id. The seeded rows below show the
    // border: entry 12 comes from "Sword1202", entry 13 from "102013", and the last one, 116, ends
    // in 116 as well.
    EXPECT_EQ(drops["Sword0002"].size(), 117u);
    EXPECT_EQ(drops["Ring0003"].size(), 117u);
    EXPECT_EQ(drops["Necklace0002"].size(), 13u);
    EXPECT_EQ(drops["OtherWorldItem40"].size(), 9u);
    EXPECT_EQ(drops["SwordOther0003"].size(), 13u);
    // The earring lists are left null on purpose of the format, and the check before an apply
    // accepts a null there while it refuses one for the other tier lists.
    EXPECT_TRUE(drops["Earring0002"].is_null());
    EXPECT_TRUE(drops["Earring0003"].is_null());

    rt::Json skills = Record("CharSkillDatas");
    ASSERT_EQ(skills["CharLv"].size(), 5u);
    // The last of the five presets is measured, so a capture that filled only the first ones would
    // fail. 29 is also the list length that the apply check demands.
    EXPECT_EQ(skills["CharLv"][4].size(), 29u);
}

TEST_F(CloudCapture, TwoCapturesWithoutPlayInBetweenAreEqual) {
    Prefs::setInt("PlayerLevel", 17);
    Prefs::setString("HotDealPurchased_HotItem0", "20240501");
    // The item goes into the list directly, so the bag's own counter has to be raised by hand in
    // the next step to stay in line with it.
    W().bag->invenItemInfos.push_back(Equipment());
    ++W().bag->curInvenNum;
    const CloudTextMap first = cloud->CaptureAccountSnapshot();
    // The second capture starts while the payload of the first is still filled, and must give the
    // same texts and not add to what is there.
    const CloudTextMap second = cloud->CaptureAccountSnapshot();
    EXPECT_EQ(first, second);
    EXPECT_FALSE(cloud->multiElement().empty()) << "the payload stays filled for the caller";
}

TEST_F(CloudCapture, ItemPayloadsAreTheContainersOwnCloudTexts) {
    W().bag->invenItemInfos.push_back(Equipment());
    ++W().bag->curInvenNum;
    // Box 3 gets content while box 0 is left alone, so their texts differ and a mix-up of pages
    // can be seen.
    FillBox(3, 2);
    const CloudTextMap texts = cloud->CaptureAccountSnapshot();
    // The expected text comes from the bag itself, so this test checks the hand-over and not the
    // item format.
    EXPECT_EQ(texts.at("InventoryItems"), W().bag->GetSaveInventoryStringWithNimbusCloud());
    auto* equipment = W().gameManager->getComponent<EquipmentManager>();
    EXPECT_EQ(texts.at("EquipmentItems"), equipment->GetSaveEquipmentStringWithCloud());
    EXPECT_EQ(texts.at("StorageItems3"), W().storage->GetSaveStorageStringWithNimbusCloud(3));
    EXPECT_EQ(texts.at("StorageItems"), W().storage->GetSaveStorageStringWithNimbusCloud(0));
    // Without this difference the two page checks above would also pass for a capture that sent
    // the same page under both keys.
    EXPECT_NE(texts.at("StorageItems3"), texts.at("StorageItems"));
}

TEST_F(CloudCapture, AKeyAddedTwiceIsAnError) {
    // Starts from an empty object so that the first add is surely new and the error can come only
    // from the second one.
    cloud->multiElement() = rt::Json::object();
    cloud->AddMultiElement("PlayTime", "1");
    EXPECT_ANY_THROW(cloud->AddMultiElement("PlayTime", "2"));
}

// A plain test without the capture fixture, because that fixture's world would supply the very
// containers that have to be absent here. Throwing matters: an empty item list in the payload
// would look like a player who owns nothing.
TEST(CloudCaptureHost, WithoutItemContainersTheCaptureStopsInsteadOfSendingNoItems) {
    rt::Scene scene;
    auto* host = scene.createObject("GameManager");
    auto* cloud = host->addComponent<NimbusCloudSaveData>();
    EXPECT_ANY_THROW(cloud->SaveItemDatas());
    scene.shutdown();
}

// --- One seeded key each: where it lands in the payload ---

struct SeedCase {
    // One row: write one key to the store, capture, and look at one place in the payload.
    const char* name;
    std::function<void()> seed;
    const char* key;      // payload key
    const char* pointer;  // JSON pointer into the record; "" for the payload value itself
    // Parsed before the comparison, so a text value needs its own quotes: R"("g123")" is the text
    // g123, while "42" is the number 42.
    const char* expected; // JSON text
};
void PrintTo(const SeedCase& c, std::ostream* os) { *os << c.name; }

class SeededStore : public CaptureTestBase, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(SeededStore, LandsInItsRecordField) {
    const SeedCase& c = GetParam();
    // The seed runs after SetUp, so it overrides whatever the world's start-up has stored, and
    // before the capture, which reads the store live.
    c.seed();
    cloud->CaptureAccountSnapshot();
    // The empty pointer is treated apart because Record() expects a record text, and PlayTime is
    // stored in the payload as an integer that cannot be read that way.
    const rt::Json actual = std::string(c.pointer).empty()
                                ? cloud->multiElement().at(c.key)
                                : Record(c.key).at(rt::Json::json_pointer(c.pointer));
    EXPECT_EQ(actual, rt::json::parse(c.expected));
}

// Only the pointer to the key is captured, not its characters, so the key has to be a string
// literal or something else that lives until the test runs. The same holds for the helpers below.
std::function<void()> Int(const char* key, int v) {
    return [=] { Prefs::setInt(key, v); };
}
// Needed for values past 32 bits, such as the recovery time 638501616000000000, which Int could
// not carry.
std::function<void()> Long(const char* key, std::int64_t v) {
    return [=] { Prefs::setLong(key, v); };
}
std::function<void()> Bool(const char* key, bool v) {
    return [=] { Prefs::setBool(key, v); };
}
std::function<void()> Text(const char* key, const char* v) {
    return [=] { Prefs::setString(key, v); };
}

// Many rows aim at the last index of a list, such as /CharLv/4/28 or /havePets/11, where a loop
// that ends one step early would show. Others pin a conversion: a stored 5000 weapon misses read
// 999 and -3 reads 0, and a large_button of 1 becomes SmallButtons 0. The gold text
// 99999999999999999999 is above the 64-bit range, so it has to travel as text, and the older
// HaveGoldsLong fills that field only when no text is stored.
INSTANTIATE_TEST_SUITE_P(
    Table, SeededStore,
    ::testing::Values(
        SeedCase{"PlayTime becomes the payload integer", Int("PlayTime", 42), "PlayTime", "", "42"},
        SeedCase{"PlayTime is also the player record field", Int("PlayTime", 42), "PlayerInfoDatas", "/PlayTime", "42"},
        SeedCase{"skill points of preset 3", Int("HaveCharSkillPoint3", 8), "CharSkillDatas", "/HaveCharSkillPoint/3",
                 "8"},
        SeedCase{"spent points of preset 0", Int("UseCharSkillPoint0", 4), "CharSkillDatas", "/UseCharSkillPoint/0",
                 "4"},
        SeedCase{"first skill of preset 0", Int("HpUpCharLv0", 5), "CharSkillDatas", "/CharLv/0/0", "5"},
        SeedCase{"last skill of preset 4", Int("AllSkillUpCharLv4", 9), "CharSkillDatas", "/CharLv/4/28", "9"},
        // The capture's full mirror rewrites the older keys from the settings, so the settings are seeded.
        SeedCase{"camera size", Int("settings.display.wide_view", 4), "EnvironmentDatas", "/CameraSizeLv", "4"},
        SeedCase{"a true-by-default flag switched off", Int("settings.control.large_button", 1), "EnvironmentDatas",
                 "/SmallButtons", "0"},
        SeedCase{"a false-by-default flag switched on", Int("settings.gameplay.exp_bar_top", 1), "EnvironmentDatas",
                 "/ExpValueTopView", "1"},
        SeedCase{"the current shake setting is mirrored", Int("settings.gameplay.screen_shake", 0),
                 "EnvironmentDatas", "/Shake", "0"},
        SeedCase{"the current language is mirrored", [] { Settings::SetLanguage("ja"); }, "EnvironmentDatas",
                 "/LanguageSetNum", "2"},
        SeedCase{"the drop alerts are mirrored", Int("settings.gameplay.drop_alert", 4), "EnvironmentDatas",
                 "/ItemUniqueNotify", "1"},
        SeedCase{"a daily deal bought", [] {
                     // A purchase takes two keys: the tag alone, and the tag joined to the product
                     // by a bar. The log line is slot, tag and product, here
                     // HotItem1|20240501|gem_pack.
                     Prefs::setString("HotDealPurchased_HotItem1", "20240501");
                     Prefs::setString("HotDealProduct_HotItem1", "20240501|gem_pack");
                 },
                 "InAppPurchaseDatas", "/HotDealSlotsLog", R"("HotItem1|20240501|gem_pack")"},
        SeedCase{"a weekly deal bought", [] {
                     // The weekly slots use their own prefixes and slot names and land in a
                     // separate field, but the line has the same three parts as a daily one.
                     Prefs::setString("WeeklyShopPurchased_BigItem2", "20240429");
                     Prefs::setString("WeeklyShopProduct_BigItem2", "20240429|big_box");
                 },
                 "InAppPurchaseDatas", "/WeeklyShopSlotsLog", R"("BigItem2|20240429|big_box")"},
        SeedCase{"worn costume", Int("NowEquipedModel", 3), "CostumeDatas", "/NowEquipedModel", "3"},
        SeedCase{"costume 8 owned", Int("HaveGeomsungKnight", 7), "CostumeDatas", "/HaveCostumes/8", "7"},
        SeedCase{"pet slot 4", Int("NowSetPetNum4", 2), "PetDatas", "/NowSetPetNum/4", "2"},
        SeedCase{"last pet kind's marker", Int("HaveLittleRudolph", 77), "PetDatas", "/havePets/11", "77"},
        SeedCase{"entry 12 of Sword0002 reads Sword1202", Int("Sword1202", 5), "AccumDropPerItems", "/Sword0002/12",
                 "5"},
        SeedCase{"entry 13 of Sword0002 reads 102013", Int("102013", 7), "AccumDropPerItems", "/Sword0002/13", "7"},
        SeedCase{"last entry of Ring0003", Int("303116", 3), "AccumDropPerItems", "/Ring0003/116", "3"},
        SeedCase{"necklace of tower 12", Int("Necklace1203", 2), "AccumDropPerItems", "/Necklace0003/12", "2"},
        SeedCase{"boss kill counter of difficulty 8", Int("LastBossKillAndGet8", 6), "AccumDropPerItems",
                 "/LastBossKillAndGet/8", "6"},
        SeedCase{"other-world counter 00 of difficulty 0", Int("OtherWorldItem000", 4), "AccumDropPerItems",
                 "/OtherWorldItem00/0", "4"},
        SeedCase{"other-world sword of slot 12", Int("SwordOther000312", 1), "AccumDropPerItems",
                 "/SwordOther0003/12", "1"},
        SeedCase{"artifact notification off", Bool("Artifact102NotificationOn", false), "ArtifactInfoDatas",
                 "/ArtifactNotificationOn/102", "false"},
        SeedCase{"artifact level", Int("Artifact7Lv", 3), "ArtifactInfoDatas", "/ArtifactLv/7", "3"},
        SeedCase{"main artifact of preset 2", Int("MainArtifact2", 5), "ArtifactInfoDatas", "/MainArtifact/2", "5"},
        SeedCase{"older gold amount", Long("HaveGoldsLong", 123), "PlayerInfoDatas", "/HaveGoldsLong", "123"},
        SeedCase{"older gold amount as the gold text", Long("HaveGoldsLong", 123), "PlayerInfoNewDatas",
                 "/HaveGoldsStr", R"("123")"},
        SeedCase{"the gold text wins", Text("HaveGoldsStr", "99999999999999999999"), "PlayerInfoNewDatas",
                 "/HaveGoldsStr", R"("99999999999999999999")"},
        SeedCase{"experience curve version", Int("PlayerExperienceCurveVersion", 2), "PlayerInfoNewDatas",
                 "/ExperienceCurveVersion", "2"},
        SeedCase{"weapon misses are limited to 999", Int("RealTowerWeaponMisses_v1_2", 5000), "PlayerInfoDatas",
                 "/RealTowerWeaponMisses/2", "999"},
        SeedCase{"negative weapon misses read 0", Int("RealTowerWeaponMisses_v1_0", -3), "PlayerInfoDatas",
                 "/RealTowerWeaponMisses/0", "0"},
        SeedCase{"demon best of tower 12", Int("Tt_Demon_12", 4), "PlayerInfoDatas", "/Titles/DemonBest/12", "4"},
        SeedCase{"demon gate recovery time", Long("DemonGateRecoveryUntilUtc_v1", 638501616000000000),
                 "PlayerInfoDatas", "/DemonGateRecoveryUntilUtc", "638501616000000000"},
        SeedCase{"last quick slot", Int("QuickItemSlot4", 21000), "PlayerInfoDatas", "/QuickItemSlot4", "21000"},
        SeedCase{"quest reward of slot 2", Int("QuestReward02", 7), "QuestDatas", "/QuestReward/2", "7"},
        SeedCase{"older cloud id", Text("PlaygameId", "g123"), "OldCloudID", "/playgameId", R"("g123")"},
        SeedCase{"storage page 9", Int("StorageNum9", 1), "StorageNumDatas", "/StorageNum/9", "1"}),
    test_support::CaseName{});

// --- Value typing ---

struct TypingCase {
    const char* name;
    const char* text;
    const char* expected;  // JSON text of the stored value
    // Tells 1000 from 1000.0, which are equal as numbers. The kind matters, because "1e3" must
    // become a float although its value is whole.
    bool integer;
};
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class ValueTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(ValueTyping, StoresTheNarrowestKind) {
    const TypingCase& c = GetParam();
    // The text goes in as it is, including blanks and signs; trimming is part of what is being
    // tested, as " -12 " must give the integer -12.
    const rt::Json v = CloudRecords::TypedValue(c.text);
    EXPECT_EQ(v, rt::json::parse(c.expected));
    EXPECT_EQ(v.is_number_integer(), c.integer);
}

// The border is the signed 32-bit range: -2147483648 still fits and stays an integer, while
// 2147483648 is one above the largest value and becomes a float. "NaN" and "0x10" must stay text
// although the C library's strtod would read both as numbers, so a conversion that relied on it
// alone would break these rows.
INSTANTIATE_TEST_SUITE_P(Table, ValueTyping,
                         ::testing::Values(TypingCase{"zero", "0", "0", true},
                                           TypingCase{"blanks and a sign", " -12 ", "-12", true},
                                           TypingCase{"plus sign", "+7", "7", true},
                                           TypingCase{"smallest 32-bit", "-2147483648", "-2147483648", true},
                                           TypingCase{"past 32 bits is a float", "2147483648", "2147483648.0", false},
                                           TypingCase{"a fraction", "1.5", "1.5", false},
                                           TypingCase{"an exponent", "1e3", "1000.0", false},
                                           TypingCase{"a record stays text", R"({"PlayerLevel":1})",
                                                      R"("{\"PlayerLevel\":1}")", false},
                                           TypingCase{"empty stays text", "", R"("")", false},
                                           TypingCase{"a lone sign stays text", "-", R"("-")", false},
                                           TypingCase{"not a number stays text", "NaN", R"("NaN")", false},
                                           TypingCase{"hex stays text", "0x10", R"("0x10")", false},
                                           TypingCase{"a word stays text", "abc", R"("abc")", false}),
                         test_support::CaseName{});

// --- Deal-slot logs ---

struct SlotCase {
    const char* name;
    // Key and value pairs written to the store in this order, which may differ from the order of
    // the slots.
    std::vector<std::pair<const char*, const char*>> stored;
    std::vector<std::string> slots;
    const char* expected;
};
void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

class DealSlots : public test::SaveFolderTest, public ::testing::WithParamInterface<SlotCase> {};

// The log follows this order and not the order in which the purchases were stored: the row that
// stores HotItem2 before HotItem0 still expects HotItem0 first.
const std::vector<std::string> kHot = {"HotItem0", "HotItem1", "HotItem2"};

TEST_P(DealSlots, ListsThePurchasedSlotsInSlotOrder) {
    const SlotCase& c = GetParam();
    // Keys that a row leaves out stay unset in the test's store, which is how the rows without a
    // tag or a product record come about.
    for (const auto& [k, v] : c.stored) Prefs::setString(k, v);
    EXPECT_EQ(NimbusCloudSaveData::SerializeShopSlots(c.slots, "HotDealPurchased_", "HotDealProduct_"), c.expected);
}

// The tag comes from the purchase key, and the product is what follows the first bar of the
// product key. So "t|a|b" gives the product "a|b" and the line HotItem0|t|a|b. A text with no bar,
// such as "tp", or with the bar at the very start, such as "|p", gives an empty product, and the
// line keeps its closing bar: HotItem0|t|. A slot without a purchase tag is left out, even if it
// has a product record.
INSTANTIATE_TEST_SUITE_P(
    Table, DealSlots,
    ::testing::Values(
        SlotCase{"nothing bought", {}, kHot, ""},
        SlotCase{"no slot list", {{"HotDealPurchased_HotItem0", "t"}}, {}, ""},
        SlotCase{"tag and product", {{"HotDealPurchased_HotItem0", "t"}, {"HotDealProduct_HotItem0", "t|p"}}, kHot,
                 "HotItem0|t|p"},
        SlotCase{"product without a bar", {{"HotDealPurchased_HotItem0", "t"}, {"HotDealProduct_HotItem0", "tp"}},
                 kHot, "HotItem0|t|"},
        SlotCase{"bar first", {{"HotDealPurchased_HotItem0", "t"}, {"HotDealProduct_HotItem0", "|p"}}, kHot,
                 "HotItem0|t|"},
        SlotCase{"bar last", {{"HotDealPurchased_HotItem0", "t"}, {"HotDealProduct_HotItem0", "t|"}}, kHot,
                 "HotItem0|t|"},
        SlotCase{"no product record", {{"HotDealPurchased_HotItem0", "t"}}, kHot, "HotItem0|t|"},
        SlotCase{"only the first bar splits",
                 {{"HotDealPurchased_HotItem0", "t"}, {"HotDealProduct_HotItem0", "t|a|b"}},
                 kHot,
                 "HotItem0|t|a|b"},
        SlotCase{"two of three in slot order without a trailing line feed",
                 {{"HotDealPurchased_HotItem2", "d2"},
                  {"HotDealProduct_HotItem2", "d2|q"},
                  {"HotDealPurchased_HotItem0", "d0"},
                  {"HotDealProduct_HotItem0", "d0|p"}},
                 kHot,
                 "HotItem0|d0|p\nHotItem2|d2|q"},
        SlotCase{"a product without a purchase tag is not listed", {{"HotDealProduct_HotItem1", "t|p"}}, kHot, ""}),
    test_support::CaseName{});

// --- The text of a stored cloud value ---

struct ItemTextCase {
    const char* name;
    // False hands over a null pointer instead of the item, and the expected answer is then an
    // empty text, the same as for an item whose value is null.
    bool present;
    const char* value;  // JSON text
    const char* expected;
};
void PrintTo(const ItemTextCase& c, std::ostream* os) { *os << c.name; }

class CloudItemText : public ::testing::TestWithParam<ItemTextCase> {};

TEST_P(CloudItemText, ReadsTheValueAsText) {
    const ItemTextCase& c = GetParam();
    rt::cloud::CloudItem item;
    item.key = "k";
    item.value = rt::json::parse(c.value);
    // The item is built even for the missing case, where its value 1 must not appear in the
    // result.
    EXPECT_EQ(NimbusCloudSaveData::CloudItemToString(c.present ? &item : nullptr), c.expected);
}

// A text comes back without its JSON quotes, so a stored record can be parsed again directly.
// Numbers keep their plain form, a flag is written "True" with a capital letter, and an object is
// written compactly, so the blanks in {"b": [1, 2]} are gone.
INSTANTIATE_TEST_SUITE_P(Table, CloudItemText,
                         ::testing::Values(ItemTextCase{"missing item", false, "1", ""},
                                           ItemTextCase{"no value", true, "null", ""},
                                           ItemTextCase{"a text", true, R"("{\"a\":1}")", R"({"a":1})"},
                                           ItemTextCase{"an integer", true, "3", "3"},
                                           ItemTextCase{"a float", true, "1.5", "1.5"},
                                           ItemTextCase{"a flag", true, "true", "True"},
                                           ItemTextCase{"an object", true, R"({"b": [1, 2]})", R"({"b":[1,2]})"}),
                         test_support::CaseName{});

// --- Play time ---

// The cloud component of a start-up that lets the device's data count (play time counts only
// then); its own creation chain does not run.
class PlayTimeReadyCloud : public NimbusCloudSaveData {
public:
    // Replaces the inherited start-up and does not call it. Both flags are set here, as the
    // counter stands still without them.
    void start() override {
        CreationDone = true;
        cloudStartupDataReady = true;
    }
};

class PlayTimeCounter : public test::SaveFolderTest {
protected:
    void SetUp() override {
        test::SaveFolderTest::SetUp();
        // The clock is shared by the whole process, so it is reset before each test; otherwise
        // time left over from an earlier test could reach the counter.
        rt::Time::reset();
        host = scene.createObject("GameManager");
        host->addComponent<PlayTimeReadyCloud>();
        host->addComponent<EnvironmentSet>();
    }
    void TearDown() override {
        // The scene is shut down before the base class takes the save folder away, the reverse of
        // the set-up order, so the components end while their store is still there.
        scene.shutdown();
        test::SaveFolderTest::TearDown();
    }
    void RunSeconds(float seconds) {
        // Runs quarter-second frames for as long as t is below the limit. For 10.1 the last frame
        // starts at t = 10.0, which makes 41 frames or 10.25 seconds; for 20.0 it makes exactly 80
        // frames. A quarter is exact in a float, so no rounding error builds up.
        for (float t = 0.0f; t < seconds; t += 0.25f) runner.frame(0.25f);
    }
    // Declared before the runner because members are built in this order and the runner is given
    // the scene when it is built.
    rt::Scene scene;
    rt::Runner runner{scene};
    rt::GameObject* host = nullptr;
};

TEST_F(PlayTimeCounter, CountsRealSecondsAndStoresThemEveryThirtySeconds) {
    // Written before the first frame, so the counter has to go on from the stored 100 and not
    // begin at 0.
    Prefs::setInt("PlayTime", 100);
    RunSeconds(10.1f);
    EXPECT_EQ(EnvironmentSet::GetPlayTime(), 110);
    EXPECT_EQ(Prefs::getInt("PlayTime"), 100) << "not stored every second";
    // Together with the first run this makes 30.25 seconds, just past the thirty-second mark, so
    // the store moves from 100 to 130 in one step.
    RunSeconds(20.0f);
    EXPECT_EQ(Prefs::getInt("PlayTime"), 130);
    EXPECT_EQ(EnvironmentSet::GetPlayTime(), 130);
}

TEST_F(PlayTimeCounter, CountsWhileTheGameIsPausedAndStoresWhenItGoesToTheBackground) {
    // With a time scale of 0 the game's own time stands still, so the seconds counted below can
    // come only from unscaled time.
    rt::Time::setTimeScale(0.0f);
    RunSeconds(5.1f);
    // Only about five seconds have passed, far from the thirty-second store, so the value read
    // next must have been written by the pause itself.
    scene.broadcastPause(true);
    EXPECT_EQ(Prefs::getInt("PlayTime"), 5);
    // The scale is shared by the process as well, so it is put back for whatever runs next.
    rt::Time::setTimeScale(1.0f);
}

TEST_F(CloudCapture, StoresTheCountedPlaySecondsFirstSoBothPlayTimesAgree) {
    W().gameManager->addComponent<EnvironmentSet>();
    // This frame runs before the two flags are set, so its quarter second is not part of the three
    // seconds expected below.
    W().runner.frame(0.25f);
    // Play time counts once the cloud start-up lets the device's data count.
    cloud->CreationDone = true;
    cloud->cloudStartupDataReady = true;
    // Twelve frames of 0.25 make exactly 3 seconds. That is too short for the regular store, so
    // the store still lacks them when the capture begins.
    for (int i = 0; i < 12; ++i) W().runner.frame(0.25f);
    cloud->CaptureAccountSnapshot();
    // The payload integer and the field in the player record are both filled from the store. If
    // the capture did not store the counted seconds before reading, they would miss the 3 seconds
    // or disagree with each other.
    EXPECT_EQ(cloud->multiElement().at("PlayTime"), 3);
    EXPECT_EQ(rt::json::parse(cloud->multiElement().at("PlayerInfoDatas").get<std::string>())["PlayTime"], 3);
    EXPECT_EQ(Prefs::getInt("PlayTime"), 3);
}

}  // namespace
}  // namespace game
