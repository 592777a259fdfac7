// The saved forms of an item record: the JSON object with its twenty keys, ItemInfoSave, the
// migration of older record versions and the handling of damaged records.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <random>

#include "items/item_info.h"
#include "items/item_info_save.h"
#include "items/item_list_json.h"
#include "platform/core/log.h"
#include "platform/data/json.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using Op = ItemInfo::ItemOption;

// The id comes first here, while SettingItem takes the level first; both are plain ints, so
// swapped arguments would compile unnoticed. The count matters for stacks: made(20003, 0, 40)
// gives a record whose Number option reads 40.
ItemInfo made(int id, int level, int count = 1) {
    ItemInfo it;
    it.SettingItem(level, id, count);
    return it;
}

// Writes the record as compact text and parses it again, so that a test loads what a stored file
// would give it and not the in-memory tree that ToJson built.
rt::Json throughText(const rt::Json& j) { return rt::json::parseStrictObject(rt::json::toCompact(j)); }

// Every read over a generous index range, to show that nothing reads out of range.
void readEverything(ItemInfo& it) {
    // The range starts below zero and runs past the four or five basic options and the three plus
    // options a record can hold. The results are thrown away because only the reads themselves
    // matter: a bad index must be answered, not followed into an array.
    for (int n = -2; n < 12; ++n) {
        (void)it.GetItemOption(n);
        (void)it.GetPlusOption(n);
        (void)it.GetItemOptionValue(n);
        (void)it.GetPlusOptionValue(n);
        (void)it.GetGrade(n);
        (void)it.GetGradeString(n);
        (void)it.GetGradeColor(n);
        (void)it.GetGradeLock(n);
        (void)it.FirstOptionCheck(n);
        (void)it.GetOptionMinAndMax(n);
    }
    (void)it.GetAmountItemOptionValue(Op::HP);
    (void)it.GetHpStealRecoveryPercent();
    (void)it.CountSpecialOptions(-1);
    (void)it.GetChangeableOptionGrade();
    (void)it.GetCostGold(0);
    (void)it.GetItemPath();
}

// The keys are compared as an ordered list, so a key that moved fails the test just as a missing
// or additional one does.
TEST(ItemSave, TwentyKeysInDeclarationOrder) {
    // The fourth digit from the right of an equipment id is its rarity, 3 for 103004. The stored
    // level is the item level plus that rarity, hence 40 + 3 = 43 below.
    const rt::Json j = made(103004, 40).ToJson();
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    const std::vector<std::string> expected = {
        "item", "itemType", "equipType", "itemLevel", "itemOptionNum", "itemOptions", "itemOptionValues",
        "equipmentOptionValues", "itemOptionGrades", "costType", "costGold", "costZirl", "isLock", "versionNum",
        "gradeLocks", "plusOptionNum", "plusOptions", "plusOptionValues", "plusOptionGrades", "rarityUp"};
    EXPECT_EQ(keys, expected);
    // The type matters as well as the value, because the load refuses a record whose isLock is the
    // number 1.
    EXPECT_TRUE(j["isLock"].is_boolean());
    EXPECT_EQ(j["itemLevel"], 43) << "the stored level carries the rarity";
    EXPECT_TRUE(j["plusOptions"].is_null()) << "an absent array is written as null";
}

// Records of every kind and state: equipment of each slot, jewelled and locked, stacks, empty.
std::vector<ItemInfo> variedRecords() {
    // The options of equipment are drawn at random, so the fixed seed gives the tests that use
    // this list the same records on every run.
    rt::Random::setSeed(99);
    std::vector<ItemInfo> items = {made(103004, 40),  made(100007, 3),   made(203011, 500), made(213002, 77),
                                   made(222009, 120), made(313503, 300), made(323942, 650), made(20003, 0, 250),
                                   made(12000, 0, 9999), made(22547, 0, 2), ItemInfo()};
    // Gives the round trip a record with filled plus arrays, a locked grade and the item lock set,
    // fields that freshly made equipment leaves absent or at their defaults.
    ItemInfo jewelled = made(302004, 90);
    jewelled.SetPlusOptionOne();
    jewelled.SetPlusOptionOne();
    jewelled.SetGradeLock(1, true);
    jewelled.SetLock(true);
    items.push_back(jewelled);
    ItemInfo legendary = made(212006, 200);
    // The arguments are the current rarity, the option count and the plus count, in the order the
    // random test below passes them. The 2 is the rarity digit of 212006.
    legendary.UpgradeItemRarity(2, 3, 0);
    items.push_back(legendary);
    return items;
}

// Checks three ways back to the same record: FromJson, which only reads, LoadFromJson, which also
// normalises and migrates, and the save form, which goes through its own JSON and
// SetThisItemInfoSave.
TEST(ItemSave, BothFormsRoundTrip) {
    const std::vector<ItemInfo> items = variedRecords();
    for (const ItemInfo& it : items) {
        const rt::Json j = throughText(it.ToJson());
        std::string why;
        // The reason is collected so that a refusal names its cause in the failure message instead
        // of showing only an empty optional.
        std::optional<ItemInfo> back = ItemInfo::FromJson(j, &why);
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(*back, it) << j.dump();

        std::optional<ItemInfo> loaded = ItemInfo::LoadFromJson(j);
        ASSERT_TRUE(loaded);
        // Equality after normalising is asked only of records for which ItemSetOk holds. The
        // others must still load, but what the load makes of them is left open here.
        if (it.ItemSetOk()) {
            EXPECT_EQ(*loaded, it) << "normalising a current record changes nothing: " << j.dump();
        }

        const ItemInfoSave save = it.GetThisItemInfoSave();
        // Both forms must give the same text, key order included, so a reader cannot tell which of
        // the two wrote a record.
        EXPECT_EQ(rt::json::toCompact(save.ToJson()), rt::json::toCompact(it.ToJson()));
        std::optional<ItemInfoSave> saveBack = ItemInfoSave::FromJson(throughText(save.ToJson()));
        ASSERT_TRUE(saveBack);
        EXPECT_EQ(*saveBack, save);
        // Starts from a default record, so a field that SetThisItemInfoSave forgot to copy would
        // keep its default and break the equality below.
        ItemInfo fromSave;
        ASSERT_TRUE(fromSave.SetThisItemInfoSave(*saveBack));
        EXPECT_EQ(fromSave, it);
    }
}

// Holds ItemListJson::Write to the result of building the whole tree and printing it compactly.
// Any change to the record's JSON therefore has to show up in the list writer too, character for
// character.
TEST(ItemSave, ListTextIsTheCompactTextOfTheRecords) {
    ItemListJson::Items list;
    for (const ItemInfo& it : variedRecords()) list.push_back(std::make_shared<ItemInfo>(it));
    ItemInfo extremes = made(103004, 40);
    // The lowest 64-bit value has no positive counterpart, so a writer that negates before
    // printing digits would get it wrong. Together with the highest value below, it also shows any
    // detour through a double, which cannot hold all 64-bit integers exactly.
    extremes.costGold = std::numeric_limits<std::int64_t>::min();
    extremes.costZirl = -7;
    extremes.equipmentOptionValues = std::vector<std::int64_t>{std::numeric_limits<std::int64_t>::max(), -1, 0};
    list.push_back(std::make_shared<ItemInfo>(extremes));
    list.push_back(nullptr);  // skipped

    // The flag picks the form Write uses for the records; the expected tree is built from the same
    // form.
    for (bool saveForm : {false, true}) {
        rt::Json records = rt::Json::array();
        for (const auto& it : list) {
            // The null entry adds nothing to the expected array, so Write must leave neither a
            // null nor a stray comma in its place.
            if (it) records.push_back(saveForm ? it->GetThisItemInfoSave().ToJson() : it->ToJson());
        }
        rt::Json root = rt::Json::object();
        root["invenItemInfos"] = records;
        EXPECT_EQ(ItemListJson::Write("invenItemInfos", list, saveForm), rt::json::toCompact(root)) << saveForm;
    }
}

// The arrays are edited in both directions: first in the save form, watching the record it came
// from, then in a record filled from the save form, watching the save form. An array shared in
// either step would carry the edit across.
TEST(ItemSave, TheSaveFormSharesNoArraysWithTheRecord) {
    ItemInfo it = made(303004, 60);
    ItemInfoSave save = it.GetThisItemInfoSave();
    (*save.itemOptionGrades)[0] = 0;
    (*save.equipmentOptionValues)[0] = -1;
    EXPECT_NE((*it.equipmentOptionValues)[0], -1);
    ItemInfo other;
    other.SetThisItemInfoSave(save);
    // Whatever option was drawn at index 1, a change of the copy never shows in the save form.
    const Op before = (*save.itemOptions)[1];
    // The replacement must differ from the drawn option, or the check below would pass even with a
    // shared array. A drawn GoldUp becomes HP, and anything else becomes GoldUp.
    const Op changed = before == Op::GoldUp ? Op::HP : Op::GoldUp;
    (*other.itemOptions)[1] = changed;
    EXPECT_EQ((*save.itemOptions)[1], before) << "or the other way round";
}

// --- Older versions ---

TEST(ItemMigration, TheStartingSwordReachesVersion11AtItsFirstLoad) {
    // This sword is built by its own method and not by SettingItem, and its record still has to
    // pass through the migration, which ends at version 11.
    ItemInfo sword;
    sword.SettingBasicNormalSword();
    std::optional<ItemInfo> loaded = ItemInfo::LoadFromJson(throughText(sword.ToJson()));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->versionNum, 11);
    EXPECT_EQ(loaded->GetItemOptionValue(0), 1);
    EXPECT_EQ(loaded->GetItemOptionValue(1), 5);
    EXPECT_EQ(loaded->costGold, 468) << "prices come from the tables, not from the record";
    EXPECT_EQ(loaded->costType, 0);
}

// The text holds only an id, a level and a version, so kinds, options, grades, values and price
// must all be derived by the load. The id gives armour of rarity 3, which has four options.
TEST(ItemMigration, Version0RecordWithoutOptionsIsRebuilt) {
    rt::Random::setSeed(5);
    const rt::Json j = rt::json::parseStrictObject(R"({"item":203004,"itemLevel":53,"versionNum":0})");
    std::optional<ItemInfo> it = ItemInfo::LoadFromJson(j);
    ASSERT_TRUE(it);
    EXPECT_EQ(it->versionNum, 11);
    EXPECT_EQ(it->itemType, ItemInfo::ItemType::Equipment);
    EXPECT_EQ(it->equipType, ItemInfo::EquipmentType::Armor);
    ASSERT_EQ(it->itemOptionNum, 4);
    EXPECT_EQ(it->GetItemOption(0), Op::Defence);
    // The defence formula takes level and rarity separately: the stored 53 less rarity 3 is level
    // 50. The last argument is the grade, 4 for a rebuilt option.
    EXPECT_EQ(it->GetItemOptionValue(0), it->GetItemOptionNumArmorDefence(50, 3, 4));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(it->GetGrade(i), 4) << i;
    // The rolled options are random, so only a bound can be checked: a rebuilt record may hold one
    // special option at most.
    EXPECT_LE(it->CountSpecialOptions(-1), 1);
    EXPECT_EQ(it->costGold, it->GetSettingCostGold(203004));
}

// A weapon has a fixed head: the skill at index 0 and the attack at index 1, followed by the
// rolled options. With rarity 3 that makes five, one more than the armour above.
TEST(ItemMigration, OlderWeaponWithNoOptionsGetsItsSkillBack) {
    rt::Random::setSeed(8);
    const rt::Json j = rt::json::parseStrictObject(
        R"({"item":103004,"itemLevel":23,"itemOptionNum":0,"itemOptions":[],"equipmentOptionValues":[],"versionNum":9})");
    std::optional<ItemInfo> it = ItemInfo::LoadFromJson(j);
    ASSERT_TRUE(it);
    ASSERT_EQ(it->itemOptionNum, 5);
    EXPECT_EQ(it->GetItemOption(0), Op::Skill);
    EXPECT_EQ(it->GetItemOptionValue(0), 24);
    EXPECT_EQ(it->GetItemOption(1), Op::Attack);
    // Stored level 23 less rarity 3 gives the 20 passed here.
    EXPECT_EQ(it->GetItemOptionValue(1), it->GetItemOptionNumWeaponAttack(20, 3, 4));
    // The skill is given grade 2 while the attack and the rolled options are rebuilt at grade 4.
    EXPECT_EQ(*it->itemOptionGrades, (std::vector<std::int32_t>{2, 4, 4, 4, 4}));
}

TEST(ItemMigration, RecordWithoutValuesGetsEveryRolledOptionAtGrade4) {
    ItemInfo sword = made(103002, 150);
    rt::Json j = sword.ToJson();
    // Without its values the record cannot be taken as it is, which is what sends even a version
    // 10 record through the rebuild.
    j["equipmentOptionValues"] = nullptr;
    // None of these grades matches the one expected at its index, so the check for {2, 4, 4, 4, 4}
    // proves that they were replaced and not kept.
    j["itemOptionGrades"] = rt::Json::array({0, 1, 2, 3, 0});
    // Version 10 records keep their options, so the expected values below can be computed from
    // whatever the sword had drawn.
    j["versionNum"] = 10;
    std::optional<ItemInfo> it = ItemInfo::LoadFromJson(throughText(j));
    ASSERT_TRUE(it);
    EXPECT_EQ(*it->itemOptionGrades, (std::vector<std::int32_t>{2, 4, 4, 4, 4}));
    EXPECT_EQ(it->GetItemOptionValue(0), 10) << "the skill stays";
    EXPECT_EQ(it->GetItemOptionValue(1), it->GetItemOptionNumWeaponAttack(150, 3, 4));
    // Rolled options start at index 2. Unlike the attack formula, this one takes the level with
    // the rarity in it, 150 + 3 = 153. The fourth argument is false for the first rolled option
    // and true for the later ones, and the cap on absorption chances is applied last.
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(it->GetItemOptionValue(i),
                  it->CapAbsorptionChanceOption(it->GetItemOption(i),
                                                it->GetItemOptionNum(it->GetItemOption(i), 153, 4, i != 2, false)));
    // The same record with an empty value list, as some writers store an absent one.
    j["equipmentOptionValues"] = rt::Json::array();
    std::optional<ItemInfo> again = ItemInfo::LoadFromJson(throughText(j));
    ASSERT_TRUE(again);
    // An empty list must count as an absent one and give the same values. That can be compared
    // exactly because the values are computed from option, level and grade.
    EXPECT_EQ(*again->equipmentOptionValues, *it->equipmentOptionValues);
}

// Builds a head piece with two special options, FireSkUp and IceSkUp. The options are set by hand,
// so the random draw in made does not matter. The values are far from what the formulas give,
// which makes a recomputed value easy to tell from a kept one.
ItemInfo twoSpecialHead(int version) {
    ItemInfo it = made(213004, 180);
    it.itemOptions = std::vector<Op>{Op::Defence, Op::FireSkUp, Op::IceSkUp, Op::HP};
    it.itemOptionGrades = std::vector<std::int32_t>{4, 4, 4, 2};
    it.equipmentOptionValues = std::vector<std::int64_t>{1, 999999, 999999, 999999};
    it.versionNum = version;
    return it;
}

// Versions 0 and 9 must end alike: the first special option stays, the second is replaced by one
// that is not special, and the HP option behind it is left in place.
TEST(ItemMigration, Version9KeepsOnlyTheFirstSpecialOption) {
    // Needed because the replacement at index 2 is drawn at random.
    rt::Random::setSeed(17);
    for (int version : {0, 9}) {
        std::optional<ItemInfo> it = ItemInfo::LoadFromJson(throughText(twoSpecialHead(version).ToJson()));
        ASSERT_TRUE(it);
        EXPECT_EQ(it->versionNum, 11);
        EXPECT_EQ(it->GetItemOption(1), Op::FireSkUp);
        EXPECT_FALSE(ItemInfo::IsSpecialOption(it->GetItemOption(2))) << "the second special is drawn anew";
        EXPECT_EQ(it->GetItemOption(3), Op::HP);
        // Exactly one special may be left, so the new draw has to leave the special options out.
        EXPECT_EQ(it->CountSpecialOptions(-1), 1);
        EXPECT_EQ(it->GetItemOptionValue(0), it->GetItemOptionNumHeadAndShoesDefence(180, 3, 4));
        // For a head piece the first rolled option is at index 1, right after the defence, so the
        // fourth argument is false here and true for the HP option at index 3. The level is 180 +
        // 3.
        EXPECT_EQ(it->GetItemOptionValue(1), it->GetItemOptionNum(Op::FireSkUp, 183, 4, false, false));
        EXPECT_EQ(it->GetItemOptionValue(3), it->GetItemOptionNum(Op::HP, 183, 2, true, false));
    }
}

// The counterpart of the version 9 test: the same two specials are left alone from version 10 on,
// but the values are still replaced. IceSkUp, for one, drops from 999999 to what the formula gives
// for level 183 and grade 4.
TEST(ItemMigration, Version10KeepsItsOptionsAndRecomputesEveryValue) {
    std::optional<ItemInfo> it = ItemInfo::LoadFromJson(throughText(twoSpecialHead(10).ToJson()));
    ASSERT_TRUE(it);
    EXPECT_EQ(*it->itemOptions, (std::vector<Op>{Op::Defence, Op::FireSkUp, Op::IceSkUp, Op::HP}));
    EXPECT_EQ(it->GetItemOptionValue(2), it->GetItemOptionNum(Op::IceSkUp, 183, 4, true, false));
    EXPECT_EQ(it->GetItemOptionValue(3), it->GetItemOptionNum(Op::HP, 183, 2, true, false));
}

// At the current version a stored value is trusted unless its option has a limit or a fixed
// amount: 7 becomes 4, 99 becomes 15 or 2, and the HP value 777 stays although no roll produced
// it. The price is taken from the tables all the same.
TEST(ItemMigration, Version11KeepsValuesButCapsAndRecomputesTheFixedSpecials) {
    ItemInfo ring = made(303004, 100);
    ring.itemOptions = std::vector<Op>{Op::HpStealChance, Op::HP, Op::LuckyDrop, Op::DashCountUp};
    ring.equipmentOptionValues = std::vector<std::int64_t>{7, 777, 99, 99};
    ring.itemOptionGrades = std::vector<std::int32_t>{4, 4, 4, 4};
    ring.costGold = 1;
    std::optional<ItemInfo> it = ItemInfo::LoadFromJson(throughText(ring.ToJson()));
    ASSERT_TRUE(it);
    // Reads the array itself and not GetItemOptionValue, so the limit has to be in the stored
    // value and cannot come from the getter.
    EXPECT_EQ((*it->equipmentOptionValues)[0], 4);
    EXPECT_EQ(it->GetItemOptionValue(1), 777);
    EXPECT_EQ(it->GetItemOptionValue(2), 15);
    EXPECT_EQ(it->GetItemOptionValue(3), 2);
    EXPECT_EQ(it->costGold, it->GetSettingCostGold(303004));
}

TEST(ItemMigration, StorageStepsAloneStillRebuildMissingValues) {
    // A storage page runs only the price and version steps.
    ItemInfo sword = made(102004, 50);
    rt::Json j = sword.ToJson();
    j["equipmentOptionValues"] = nullptr;
    // FromJson reads the null as an absent array and repairs nothing, so the values checked below
    // can only come from the two calls that follow.
    std::optional<ItemInfo> it = ItemInfo::FromJson(throughText(j));
    ASSERT_TRUE(it);
    it->ForceSetCost();
    it->ForceSetVersionAbilitys();
    ASSERT_TRUE(it->equipmentOptionValues);
    // The rarity of 102004 is 2, so the formula gets level 50, rarity 2 and grade 4.
    EXPECT_EQ(it->GetItemOptionValue(1), it->GetItemOptionNumWeaponAttack(50, 2, 4));
}

// --- Damaged records ---

struct Damage {
    // Serves as the case name and also chooses the base record: a name starting with "stack" is
    // applied to a stack, the others to a ring.
    const char* name;
    // Changes the JSON in place, after a valid record has been written to it.
    std::function<void(rt::Json&)> edit;
};

// Holds no state of its own; it only hands the case to the test body, which builds a new record
// for it.
class RejectedRecords : public ::testing::TestWithParam<Damage> {};

TEST_P(RejectedRecords, AreRefusedWithALogLine) {
    rt::Json j = made(303004, 60).ToJson();
    // rfind with position 0 can match only at the start, so this is a test for the prefix.
    if (std::string(GetParam().name).rfind("stack", 0) == 0) j = made(20003, 0, 12).ToJson();
    GetParam().edit(j);
    // Opened after the record is built and edited, so that the warning found below comes from the
    // load.
    rt::LogCapture log;
    std::string why;
    EXPECT_FALSE(ItemInfo::LoadFromJson(j, &why)) << j.dump();
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "[Item] record")) << log.all();
    // The save form may refuse the damage at either step, while parsing or when the record takes
    // it over. If FromJson already gives nothing, the && stops before the second call is
    // dereferenced.
    EXPECT_FALSE(ItemInfoSave::FromJson(j) && ItemInfo().SetThisItemInfoSave(*ItemInfoSave::FromJson(j)));
}

// These are wrong types, counts outside the accepted range and numbers that do not fit their
// field: 5000000000 and 3000000000 both exceed 2147483647, the largest 32-bit value. A plus count
// of 65 is refused here, while the repairs further down accept 3 and 5 and cut them.
INSTANTIATE_TEST_SUITE_P(
    Damaged, RejectedRecords,
    ::testing::Values(
        Damage{"optionCount65", [](rt::Json& j) { j["itemOptionNum"] = 65; }},
        Damage{"negativeOptionCount", [](rt::Json& j) { j["itemOptionNum"] = -1; }},
        Damage{"plusCount65", [](rt::Json& j) { j["plusOptionNum"] = 65; }},
        Damage{"countAsText", [](rt::Json& j) { j["itemOptionNum"] = "3"; }},
        Damage{"countAsFraction", [](rt::Json& j) { j["itemOptionNum"] = 2.5; }},
        Damage{"optionsNotAnArray", [](rt::Json& j) { j["itemOptions"] = "abc"; }},
        Damage{"optionEntryText", [](rt::Json& j) { j["itemOptions"] = rt::Json::array({1, "x"}); }},
        Damage{"gradeBeyond32Bits", [](rt::Json& j) { j["itemOptionGrades"] = rt::Json::array({1, 5000000000LL}); }},
        Damage{"valueAsFloat", [](rt::Json& j) { j["equipmentOptionValues"] = rt::Json::array({1.0e30, 2, 3, 4}); }},
        Damage{"lockAsNumber", [](rt::Json& j) { j["isLock"] = 1; }},
        Damage{"idBeyond32Bits", [](rt::Json& j) { j["item"] = 3000000000LL; }},
        Damage{"levelAsObject", [](rt::Json& j) { j["itemLevel"] = rt::Json::object(); }},
        Damage{"stackNegativeCount", [](rt::Json& j) { j["itemOptionValues"] = rt::Json::array({-4}); }},
        Damage{"stackWithoutCount", [](rt::Json& j) { j["itemOptionValues"] = nullptr; }},
        Damage{"stackEmptyCount", [](rt::Json& j) { j["itemOptionValues"] = rt::Json::array(); }}),
    test_support::CaseName{});

// Records no build of the game writes: refused as damage (the file is then restored from a copy)
// instead of being read as an empty slot or cut to fit.
struct Impossible {
    const char* name;
    int id;
    std::function<void(rt::Json&)> edit;
    // Compared as a whole string, so a change to the wording or to the numbers in a message has to
    // be made here as well.
    const char* reason;
};

class ImpossibleRecords : public ::testing::TestWithParam<Impossible> {};

// One bad record must make the whole list fail. If Read merely left it out, the item would vanish
// without the caller knowing that the file was damaged.
TEST_P(ImpossibleRecords, AreRefusedAndRefuseTheirList) {
    const Impossible& c = GetParam();
    rt::Json j = made(c.id, 60).ToJson();
    c.edit(j);
    rt::LogCapture log;
    std::string why;
    EXPECT_FALSE(ItemInfo::LoadFromJson(j, &why)) << j.dump();
    EXPECT_EQ(why, c.reason);
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "[Item] record rejected")) << log.all();
    const std::string list = R"({"invenItemInfos":[)" + rt::json::toCompact(j) + "]}";
    EXPECT_THROW(ItemListJson::Read(list, "invenItemInfos"), std::runtime_error) << list;
}

// A 303004 or 203004 record has four options, and each count case breaks the agreement in one
// place: the count itself, the grades or the values. The first two cases instead take away the
// item key, alone or with everything else.
INSTANTIATE_TEST_SUITE_P(
    Damaged, ImpossibleRecords,
    ::testing::Values(
        Impossible{"emptyRecord", 303004, [](rt::Json& j) { j = rt::Json::object(); }, "the record names no item"},
        Impossible{"recordWithoutItem", 303004, [](rt::Json& j) { j.erase("item"); }, "the record names no item"},
        Impossible{"countAboveTheOptions", 303004, [](rt::Json& j) { j["itemOptionNum"] = 9; },
                   "the option count 9 differs from its 4 options"},
        Impossible{"countBelowTheOptions", 303004, [](rt::Json& j) { j["itemOptionNum"] = 3; },
                   "the option count 3 differs from its 4 options"},
        Impossible{"shortGradeArray", 303004, [](rt::Json& j) { j["itemOptionGrades"] = rt::Json::array({1, 2}); },
                   "the option count 4 differs from its 2 option grades"},
        Impossible{"shortValueArray", 203004, [](rt::Json& j) { j["equipmentOptionValues"] = rt::Json::array({5, 6}); },
                   "the option count 4 differs from its 2 option values"}),
    test_support::CaseName{});

TEST(ItemDamage, AnEmptySlotAndOlderRecordsWithoutOptionListsStillLoad) {
    // An explicit 0 is an empty slot and loads, unlike a record without the item key, which is
    // refused above.
    EXPECT_TRUE(ItemInfo::LoadFromJson(rt::json::parseStrictObject(R"({"item":0})")));
    // Lists left out, or values saved as an empty list, are older records that the load rebuilds.
    EXPECT_TRUE(ItemInfo::LoadFromJson(rt::json::parseStrictObject(R"({"item":203004,"itemLevel":53,"versionNum":0})")));
    rt::Json j = made(303004, 60).ToJson();
    // An empty value list asks for a rebuild; a list of two values for four options is refused as
    // damage.
    j["equipmentOptionValues"] = rt::Json::array();
    EXPECT_TRUE(ItemInfo::LoadFromJson(j));
}

// The four texts are valid JSON, so parsing succeeds and the refusal has to come from
// LoadFromJson.
TEST(ItemDamage, NotAnObjectIsRefused) {
    for (const char* text : {"[]", "5", "\"x\"", "null"}) {
        // A new capture for each text, so that the warning for one cannot satisfy the check for
        // the next.
        rt::LogCapture log;
        EXPECT_FALSE(ItemInfo::LoadFromJson(rt::json::parse(text))) << text;
        EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "rejected")) << text;
    }
}

// Damage the load puts right instead of refusing. The edit spoils the JSON, and the check states
// what the repaired record must hold.
struct Repair {
    const char* name;
    int id;
    std::function<void(rt::Json&)> edit;
    std::function<void(const ItemInfo&)> check;
};

class RepairedRecords : public ::testing::TestWithParam<Repair> {};

TEST_P(RepairedRecords, AreClampedWithALogLineAndReadSafely) {
    const Repair& c = GetParam();
    rt::Random::setSeed(3);
    // Ids below 100000 are stacks here and get a count of 40, the number the stack cases expect to
    // survive the repair. The others are equipment at level 60.
    ItemInfo base = c.id < 100000 ? made(c.id, 0, 40) : made(c.id, 60);
    // One plus option is added from rarity 2 up, so the cases can spoil real plus arrays. For
    // 302004 a claimed count of 3 then has to fall back to 1. The id test comes first to keep
    // stacks out.
    if (c.id >= 100000 && ItemInfo::ItemRarity(c.id) >= 2) base.SetPlusOptionOne();
    rt::Json j = base.ToJson();
    c.edit(j);
    rt::LogCapture log;
    std::optional<ItemInfo> it = ItemInfo::LoadFromJson(throughText(j));
    ASSERT_TRUE(it) << j.dump();
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "[Item] record")) << log.all();
    c.check(*it);
    EXPECT_EQ(it->versionNum, 11);
    readEverything(*it);
    // What was repaired saves and loads again unchanged.
    std::optional<ItemInfo> again = ItemInfo::LoadFromJson(throughText(it->ToJson()));
    ASSERT_TRUE(again);
    // The repair must settle in one pass: if a second load still changed something, the record
    // would drift with every save.
    EXPECT_EQ(*again, *it);
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, RepairedRecords,
    ::testing::Values(
        Repair{"plusCountBeyondArrays", 302004, [](rt::Json& j) { j["plusOptionNum"] = 3; },
               [](const ItemInfo& it) { EXPECT_EQ(it.plusOptionNum, 1); }},
        Repair{"plusCountAboveThree", 302004,
               [](rt::Json& j) {
                   // The arrays agree with the count of 5 here, so only the limit of three plus
                   // options can shorten them, and the arrays must be cut along with the count.
                   j["plusOptionNum"] = 5;
                   j["plusOptions"] = rt::Json::array({2, 3, 4, 5, 6});
                   j["plusOptionValues"] = rt::Json::array({1, 1, 1, 1, 1});
                   j["plusOptionGrades"] = rt::Json::array({0, 1, 2, 3, 4});
               },
               [](const ItemInfo& it) {
                   EXPECT_EQ(it.plusOptionNum, 3);
                   EXPECT_EQ(it.plusOptions->size(), 3u);
               }},
        Repair{"gradesOutOfRange", 302004,
               [](rt::Json& j) {
                   // Basic grades are clamped to 0 to 5 and plus grades only up to 4: {9, -3, 2}
                   // becomes {5, 0, 2} and 7 becomes 4.
                   j["itemOptionGrades"] = rt::Json::array({9, -3, 2});
                   j["plusOptionGrades"] = rt::Json::array({7});
               },
               [](const ItemInfo& it) {
                   EXPECT_EQ(*it.itemOptionGrades, (std::vector<std::int32_t>{5, 0, 2}));
                   EXPECT_EQ((*it.plusOptionGrades)[0], 4);
               }},
        Repair{"lockValueTwo", 302004, [](rt::Json& j) { j["gradeLocks"] = rt::Json::array({2, 0, 0}); },
               [](const ItemInfo& it) { EXPECT_EQ((*it.gradeLocks)[0], 1); }},
        Repair{"wrongKind", 103004,
               [](rt::Json& j) {
                   // Both kinds are derived from the id, so contradictory stored kinds are
                   // overwritten and not treated as damage.
                   j["itemType"] = 1;
                   j["equipType"] = 5;
               },
               [](const ItemInfo& it) {
                   EXPECT_EQ(it.itemType, ItemInfo::ItemType::Equipment);
                   EXPECT_EQ(it.equipType, ItemInfo::EquipmentType::Weapon);
               }},
        Repair{"rarityStepOnALegend", 303004,
               [](rt::Json& j) {
                   // Rarity 3 takes no further step, so rarityUp goes back to 0. The stored 64 is
                   // level 60 plus rarity 3 plus the step of 1; dropping the step alone would make
                   // the level read 61, so the stored level has to come down with it.
                   j["rarityUp"] = 1;
                   j["itemLevel"] = 64;
               },
               [](const ItemInfo& it) {
                   EXPECT_EQ(it.rarityUp, 0);
                   EXPECT_EQ(it.GetItemLevel(), 60) << "the item level is kept";
               }},
        Repair{"levelFarAboveTheMaximum", 203004, [](rt::Json& j) { j["itemLevel"] = 5000; },
               [](const ItemInfo& it) { EXPECT_EQ(it.GetItemLevel(), 750); }},
        Repair{"negativeLevel", 203004, [](rt::Json& j) { j["itemLevel"] = -40; },
               [](const ItemInfo& it) { EXPECT_EQ(it.GetItemLevel(), 0); }},
        Repair{"weaponWithoutSkill", 103002, [](rt::Json& j) { j["itemOptionValues"] = nullptr; },
               [](const ItemInfo& it) { EXPECT_EQ(it.GetItemOptionValue(0), 10); }},
        Repair{"stackWithExtraOptions", 20003,
               [](rt::Json& j) {
                   // On equipment a count that differs from the options is refused, but a stack is
                   // cut back to its single Number option, and the plus and equipment arrays are
                   // dropped.
                   j["itemOptionNum"] = 3;
                   j["plusOptionNum"] = 1;
                   j["plusOptions"] = rt::Json::array({2});
                   j["plusOptionValues"] = rt::Json::array({50});
                   j["plusOptionGrades"] = rt::Json::array({4});
                   j["equipmentOptionValues"] = rt::Json::array({1, 2, 3});
               },
               [](const ItemInfo& it) {
                   EXPECT_EQ(it.itemOptionNum, 1);
                   EXPECT_EQ(it.plusOptionNum, 0);
                   EXPECT_EQ(it.GetItemOptionValue(Op::Number), 40);
                   EXPECT_FALSE(it.equipmentOptionValues);
               }},
        Repair{"stackWithAnotherOptionKind", 12000, [](rt::Json& j) { j["itemOptions"] = rt::Json::array({4}); },
               [](const ItemInfo& it) { EXPECT_EQ(it.GetItemOptionValue(Op::Number), 40); }},
        Repair{"idOutsideTheScheme", 303004, [](rt::Json& j) { j["item"] = 15000; },
               [](const ItemInfo& it) {
                   // An id that fits no kind still loads, as Unknown, and the lookups have to cope
                   // with it.
                   EXPECT_EQ(it.itemType, ItemInfo::ItemType::Unknown);
                   EXPECT_EQ(it.GetItemPath(), "Unknown/None");
               }}),
    test_support::CaseName{});

TEST(ItemDamage, ChangesAfterARepairStayInRange) {
    // A record whose counts were edited up is repaired first by every operation that writes.
    ItemInfo it = made(303004, 60);
    // Only the counts are raised and the arrays stay as they were. The first writing call must
    // bring them back to 4 and 0 before it uses them as loop limits.
    it.itemOptionNum = 7;
    it.plusOptionNum = 2;
    EXPECT_TRUE(it.ChangeGradeAndOptions());
    EXPECT_EQ(it.itemOptionNum, 4);
    EXPECT_EQ(it.plusOptionNum, 0);
    EXPECT_GE(it.ChangeBasicOptionOne(), 0);
    EXPECT_EQ(it.SetPlusOptionOne(), 4);
    readEverything(it);
}

// Puts random damage on valid records. A refusal is a fair answer, but whatever is accepted must
// survive all reads, the operations that change it and another load.
TEST(ItemDamage, RandomlyEditedRecordsNeverReadOrWriteOutOfRange) {
    rt::test::TempFolder folder;
    // Declared after the folder and so destroyed before it, which keeps the folder in place for as
    // long as the preferences use it.
    rt::SecurePrefs::Scoped prefs(folder.path());
    rt::SecurePrefs::setInt("HighLevel", 300);
    rt::Random::setSeed(2024);
    // The edits draw from this generator and the game code from rt::Random. Both have fixed seeds,
    // so a failing record comes up again on the next run.
    std::mt19937 gen(77);
    // The three cost keys and isLock are left out; the other sixteen keys describe the item, its
    // arrays and their counts.
    const char* keys[] = {"item", "itemType", "equipType", "itemLevel", "itemOptionNum", "itemOptions",
                          "itemOptionValues", "equipmentOptionValues", "itemOptionGrades", "gradeLocks",
                          "plusOptionNum", "plusOptions", "plusOptionValues", "plusOptionGrades", "rarityUp",
                          "versionNum"};
    const int bases[] = {103004, 102007, 100000, 203002, 212011, 222000, 303004, 313502, 323942, 20003, 12000};
    // Mixes four ranges so that near misses are as common as wild values: -2 to 4, 0 to 69, -500
    // to 1499, and the whole 32-bit range. The casts come before the subtraction because gen() is
    // unsigned and would wrap below zero.
    auto anyInt = [&]() -> std::int64_t {
        switch (gen() % 4) {
            case 0: return static_cast<int>(gen() % 7) - 2;
            case 1: return static_cast<int>(gen() % 70);
            case 2: return static_cast<int>(gen() % 2000) - 500;
            default: return static_cast<std::int32_t>(gen());
        }
    };
    rt::LogCapture quiet;
    int accepted = 0;
    for (int n = 0; n < 3000; ++n) {
        ItemInfo base = made(bases[gen() % std::size(bases)], static_cast<int>(gen() % 751));
        if (base.IsEquipment() && gen() % 2) base.SetPlusOptionOne();
        rt::Json j = base.ToJson();
        // One to three edits per record. The same key may come up twice, in which case the later
        // edit wins.
        for (int edits = 1 + static_cast<int>(gen() % 3); edits > 0; --edits) {
            const char* key = keys[gen() % std::size(keys)];
            switch (gen() % 3) {
                case 0: j[key] = nullptr; break;
                case 1: j[key] = anyInt(); break;
                default: {
                    rt::Json a = rt::Json::array();
                    // Up to six entries, so arrays may be empty, too short or too long for the
                    // count. The remainder keeps the sign, which leaves entries between -1499 and
                    // 1499.
                    for (int k = static_cast<int>(gen() % 7); k > 0; --k) a.push_back(anyInt() % 1500);
                    j[key] = a;
                }
            }
        }
        std::optional<ItemInfo> it = ItemInfo::LoadFromJson(j);
        if (!it) continue;
        ++accepted;
        readEverything(*it);
        // Each operation gets its own copy of the loaded record, so none of them starts from what
        // another has already repaired or changed.
        ItemInfo a = *it, b = *it, c = *it, d = *it, e = *it, f = *it;
        (void)a.ChangeGradeAndOptions();
        (void)b.SetPlusOptionOne();
        (void)c.ChangePlusOptionOne();
        (void)d.ChangeBasicOptionOne();
        (void)e.UpgradeItemRarity(e.ThisItemRarity(), e.itemOptionNum, e.plusOptionNum);
        (void)f.UpgradeThisItem(f.GetItemLevel());
        (void)it->GetUpgradeThisItemInfo();
        for (ItemInfo* x : {&a, &b, &c, &d, &e, &f}) {
            readEverything(*x);
            // The message prints the edited JSON and not the changed record, since that is the
            // input needed to repeat the failure.
            ASSERT_TRUE(ItemInfo::LoadFromJson(x->ToJson())) << j.dump();
        }
    }
    // Guards the test itself: if nearly all of the 3000 records were refused, the checks on
    // accepted ones would hardly run and the test would pass without showing much.
    EXPECT_GT(accepted, 500);
}

}  // namespace
}  // namespace game
