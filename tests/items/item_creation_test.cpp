// Creation of new items: option counts and layout, value formulas, the option tables with fixed
// draws, and the bounds that hold over many random rolls.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "items/item_info.h"
#include "hud/localization_manager.h"
#include "platform/text/localization.h"
#include "platform/data/random.h"
#include "support/case_name.h"

namespace game {
namespace {

using Op = ItemInfo::ItemOption;
using Item = ItemInfo::Item;

// Gives a bare record for calling the pick and value functions alone. The id has to be set before
// the two setters, which take no argument and can only work from the record. SettingItem is not
// called, so a test that needs options fills them in itself.
ItemInfo recordOf(int id, int rarityUp = 0) {
    ItemInfo it;
    it.item = static_cast<Item>(id);
    it.SettingThisItemType();
    it.SetItemEquipmentType();
    it.rarityUp = rarityUp;
    return it;
}

// --- Layout and counts ---

struct CountCase {
    const char* name;
    int id;
    int options;
    std::vector<Op> fixedHead;  // the options at the start that creation fixes
};

// Holds no state of its own. Each case builds a new item from its parameter.
class CreationLayout : public ::testing::TestWithParam<CountCase> {};

TEST_P(CreationLayout, OptionCountAndMainOptions) {
    const CountCase& c = GetParam();
    // The fixed seed makes the rolled options repeat from run to run. The checks below read only
    // the counts, the fixed head and the levels, so another seed should pass as well.
    rt::Random::setSeed(7);
    ItemInfo it;
    it.SettingItem(30, c.id, 1);
    EXPECT_EQ(it.itemOptionNum, c.options);
    // ASSERT, not EXPECT: the lines below dereference these optional lists, so the test has to
    // stop here if one is unset.
    ASSERT_TRUE(it.itemOptions && it.equipmentOptionValues && it.itemOptionGrades && it.gradeLocks);
    EXPECT_EQ(it.itemOptions->size(), static_cast<std::size_t>(c.options));
    EXPECT_EQ(it.equipmentOptionValues->size(), static_cast<std::size_t>(c.options));
    EXPECT_EQ(it.gradeLocks->size(), static_cast<std::size_t>(c.options));
    // An empty fixedHead checks nothing here. That is the case for rings, necklaces and earrings,
    // whose first option is rolled too.
    for (std::size_t i = 0; i < c.fixedHead.size(); ++i) EXPECT_EQ((*it.itemOptions)[i], c.fixedHead[i]) << i;
    EXPECT_EQ(it.versionNum, 11);
    EXPECT_FALSE(it.isLock);
    EXPECT_EQ(it.GetItemLevel(), 30);
    // Two levels exist side by side: GetItemLevel gives back the 30 that was passed in, while the
    // itemLevel field holds it plus the rarity. For 103003, of rarity 3, the field is 33.
    EXPECT_EQ(it.itemLevel, 30 + ItemInfo::ItemRarity(c.id));
}

// Among the ordinary swords the count grows by one with each step of rarity: 100003 has 2 options,
// 101003 has 3, 102003 has 4 and 103003 has 5. Id 104000 does not carry this on and has 2 again.
INSTANTIATE_TEST_SUITE_P(
    ByKindAndRarity, CreationLayout,
    ::testing::Values(CountCase{"Sword0300", 100003, 2, {Op::Skill, Op::Attack}},
                      CountCase{"Sword0301", 101003, 3, {Op::Skill, Op::Attack}},
                      CountCase{"Sword0302", 102003, 4, {Op::Skill, Op::Attack}},
                      CountCase{"Sword0303", 103003, 5, {Op::Skill, Op::Attack}},
                      CountCase{"Sword0004", 104000, 2, {Op::Skill, Op::Attack}},
                      CountCase{"BowOther0003", 113500, 5, {Op::Skill, Op::Attack}},
                      CountCase{"Armor0000", 200000, 1, {Op::Defence}}, CountCase{"Head0402", 212004, 3, {Op::Defence}},
                      CountCase{"Shoes0103", 223001, 4, {Op::Defence}}, CountCase{"Ring0400", 300004, 1, {}},
                      CountCase{"Ring1003", 303010, 4, {}}, CountCase{"NecklaceOther0203", 313502, 4, {}},
                      CountCase{"Earring0002", 322000, 3, {}}, CountCase{"EarringDemon0203", 323942, 4, {}}),
    test_support::CaseName{});

// A stack keeps its count as its single option, of kind Number, and that is why itemOptionNum is 1
// while the count is 37. The list of equipment values stays unset, so code that reads it must
// check for that first.
TEST(ItemCreation, StacksHoldTheirCount) {
    ItemInfo it;
    it.SettingItem(99, static_cast<int>(Item::ReinforceStone), 37);
    EXPECT_EQ(it.itemType, ItemInfo::ItemType::Material);
    EXPECT_EQ(it.itemOptionNum, 1);
    EXPECT_EQ(it.GetItemOptionValue(Op::Number), 37);
    EXPECT_EQ(it.itemLevel, 0) << "stackables keep their stored level";
    EXPECT_FALSE(it.equipmentOptionValues);
    EXPECT_EQ(it.costType, 1);
    EXPECT_EQ(it.costZirl, 450);
    EXPECT_EQ(it.versionNum, 11);
}

// The same record is first a sword with four options and then gets an id with no definition.
// Nothing of the sword may stay behind: the option count has to drop from 4 to 0 and the prices to
// 0, while the version is still written.
TEST(ItemCreation, UndefinedIdGetsNoOptionsButPricesAndVersion) {
    ItemInfo it;
    it.SettingItem(10, 102003, 1);
    it.ItemGetOkInitSetting();
    it.SettingItem(10, 15000, 3);
    EXPECT_EQ(it.itemType, ItemInfo::ItemType::Unknown);
    EXPECT_EQ(it.itemOptionNum, 0);
    EXPECT_EQ(it.costType, 0);
    EXPECT_EQ(it.costGold, 0);
    EXPECT_EQ(it.versionNum, 11);
}

// Levels outside the range are pulled to its nearest end and not refused: 900 becomes maxLevel and
// -8 becomes 0.
TEST(ItemCreation, LevelsStayWithinTheItemLevelRange) {
    ItemInfo high;
    high.SettingItem(900, 303004, 1);
    EXPECT_EQ(high.GetItemLevel(), ItemInfo::maxLevel);
    ItemInfo low;
    low.SettingItem(-8, 303004, 1);
    EXPECT_EQ(low.GetItemLevel(), 0);
}

// The starting weapons have their own setup with fixed values and grades. Unlike SettingItem,
// which writes version 11, the sword's setup leaves versionNum at 0.
TEST(ItemCreation, StartingWeapons) {
    ItemInfo sword;
    sword.SettingBasicNormalSword();
    EXPECT_EQ(sword.item, Item::Sword0000);
    EXPECT_EQ(sword.itemOptionNum, 2);
    EXPECT_EQ(sword.GetItemOptionValue(0), 1);
    EXPECT_EQ(sword.GetItemOptionValue(1), 5);
    EXPECT_EQ(*sword.itemOptionGrades, (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(sword.costGold, 1);
    EXPECT_EQ(sword.versionNum, 0) << "reaches version 11 at its first load";
    ItemInfo bow;
    bow.SettingBasicNormalBow();
    EXPECT_EQ(bow.item, Item::Bow0000);
    EXPECT_EQ(bow.equipType, ItemInfo::EquipmentType::Weapon);
}

// --- Fixed draws ---

TEST(ItemCreation, LegendSwordWithFixedDraws) {
    // The values are pushed in the order in which creation draws them, so a change to the order of
    // draws in creation breaks this test. The skill has no entry because id 103004 fixes it.
    rt::ScriptedRandom draws;
    draws.pushInt(3);        // attack grade
    draws.pushUnit(0.05);    // option 2: R = 5 -> HP
    draws.pushInt(4);        //   grade
    draws.pushUnit(0.99);    // option 3: R = 99 -> special band
    draws.pushInt(12);       //   list entry 12 -> Explosion
    draws.pushInt(2);        //   grade
    draws.pushUnit(0.985);   // option 4: R = 98.5 -> special band, but one exists
    draws.pushUnit(0.40);    //   fallback R2 = 40 -> Sp
    draws.pushInt(22);       //   IceSp
    draws.pushInt(0);        //   grade
    // Draws come from the script until this scope ends. It is declared after the script it refers
    // to, so it is destroyed first.
    rt::Random::ScopedSource scope(draws);
    ItemInfo it;
    it.SettingItem(10, 103004, 1);
    // The two checks together prove that creation made exactly the ten draws listed. The first
    // finds a scripted draw that was not used, the second a draw beyond the script.
    EXPECT_EQ(draws.remaining(), 0u);
    EXPECT_EQ(draws.exhaustedDraws(), 0u);
    EXPECT_EQ(*it.itemOptions, (std::vector<Op>{Op::Skill, Op::Attack, Op::HP, Op::Explosion, Op::IceSp}));
    // The grades follow the int draws 3, 4, 2 and 0 in order. The skill in front drew nothing and
    // has grade 0.
    EXPECT_EQ(*it.itemOptionGrades, (std::vector<std::int32_t>{0, 3, 4, 2, 0}));
    EXPECT_EQ(it.GetItemOptionValue(0), 24) << "LightningAttack is fixed by the id";
    EXPECT_EQ(it.GetItemOptionValue(1), 76);  // weapon attack at level 10, legend, grade 3
    EXPECT_EQ(it.GetItemOptionValue(2), 15);  // HP at stored level 13, lead option
    EXPECT_EQ(it.GetItemOptionValue(3), 1);
    // The product is 5.085, and the option keeps the whole number 5.
    EXPECT_EQ(it.GetItemOptionValue(4), 5);   // (5 + 0.65) x 0.9
}

TEST(ItemCreation, OrdinarySwordRollsItsSkill) {
    struct Case {
        int id;
        // A negative r2 means that r alone decides the skill, so no second draw is scripted for
        // that row.
        double r, r2;
        int skill;
    };
    // Whether a second draw follows depends on the id and on r. For 101012, r = 0.60 gives skill 2
    // at once, while r = 0.75 leads to the second draw, where 0.1 gives skill 20. For 100000 the
    // second draw comes at r = 1.0, where 0.2 gives 32 and 0.8 gives 31.
    const Case cases[] = {
        {100000, 0.10, -1, 1},  {100000, 0.30, -1, 3},   {100000, 0.60, -1, 4},  {100000, 0.99, -1, 2},
        {100000, 1.0, 0.2, 32}, {100000, 1.0, 0.8, 31},   // exactly 100 on a normal sword
        {101002, 0.85, 0.2, 32}, {101005, 0.81, 0.2, 5}, {101008, 0.80, 0.2, 25}, {101012, 0.75, 0.1, 20},
        {101012, 0.60, -1, 2},
    };
    for (const Case& c : cases) {
        // A new script for each row keeps a value left over from one row out of the next.
        rt::ScriptedRandom draws;
        draws.pushUnit(c.r);
        if (c.r2 >= 0) draws.pushUnit(c.r2);
        // Serves the later draws of creation, such as those for the attack grade and the other
        // options, which this test does not script.
        draws.setFallback(0.5);
        rt::Random::ScopedSource scope(draws);
        ItemInfo it;
        it.SettingItem(5, c.id, 1);
        EXPECT_EQ(it.GetItemOptionValue(0), c.skill) << c.id << " R " << c.r;
        EXPECT_EQ(it.GetGrade(0), 2);
    }
}

struct EdgeDraw {
    const char* name;
    int id;
    int rarityUp;
    Op expected;
};

class ExactTopDraw : public ::testing::TestWithParam<EdgeDraw> {};

// A main draw of exactly 1.0 must still fall into a band and give a real option, not run past the
// last one.
TEST_P(ExactTopDraw, UpperEndOfTheMainDraw) {
    const EdgeDraw& c = GetParam();
    ItemInfo it = recordOf(c.id, c.rarityUp);
    rt::ScriptedRandom draws;
    // From the second option on, rings and necklaces draw once for bleeding before the main draw.
    // Without this entry that pre-roll would take the 1.0, and the main draw would not be tested
    // at its end. The 0.5 counts as 50, well above the limit of 10.
    if (it.equipType == ItemInfo::EquipmentType::Ring || it.equipType == ItemInfo::EquipmentType::Necklace)
        draws.pushUnit(0.5);  // no bleeding from the pre-roll
    draws.pushUnit(1.0);      // the main draw at its upper end
    // May stay unused when the band leads straight to one option, so this test does not check that
    // the script is empty.
    draws.pushInt(0);         // a list pick, if one follows
    rt::Random::ScopedSource scope(draws);
    // Index 1 is the second option, and -1 means that no existing option is being replaced.
    EXPECT_EQ(it.GetRandomBasicOption(1, -1), c.expected);
}

// The top of the draw need not be the special band. On the legend sword 103004 a draw of 99 is
// special, as the test with fixed draws shows, but 100 lies above that band and gives
// NormalAttack.
INSTANTIATE_TEST_SUITE_P(Bands, ExactTopDraw,
                         ::testing::Values(EdgeDraw{"Sword0403", 103004, 0, Op::NormalAttack},
                                           EdgeDraw{"Armor0403", 203004, 0, Op::MpRecovery},
                                           EdgeDraw{"Head0403", 213004, 0, Op::MpRecovery},
                                           EdgeDraw{"Shoes0403", 223004, 0, Op::MoveSpeed},
                                           EdgeDraw{"Ring0403", 303004, 0, Op::MoveSpeed},
                                           EdgeDraw{"Necklace0403", 313004, 0, Op::FireSkUp},
                                           // normal and rare pieces draw up to 98: the top is the special band
                                           EdgeDraw{"Sword0400", 100004, 0, Op::FireSkUp},
                                           EdgeDraw{"Armor0401", 201004, 0, Op::RedCounterAttack},
                                           EdgeDraw{"Shoes0400", 220004, 0, Op::DontFrozen}),
                         test_support::CaseName{});

TEST(ItemCreation, AccessoryBleedingPreRollFromTheSecondOption) {
    ItemInfo ring = recordOf(302004);
    rt::ScriptedRandom draws;
    // Bleeding is returned at once, without a main draw, so one entry is enough for this call.
    draws.pushUnit(0.05);  // pre-roll 5 < 10
    rt::Random::ScopedSource scope(draws);
    EXPECT_EQ(ring.GetRandomBasicOption(1, -1), Op::BleedingChance);
    draws.pushUnit(0.05);  // option 0 has no pre-roll: this is the main draw, R = 4.9 -> kind 2..19
    draws.pushInt(7);
    EXPECT_EQ(ring.GetRandomBasicOption(0, -1), Op::Critical);
}

// The id sets the element of the first option and the draw sets its form: Sp up to a threshold, a
// skill level kind above it.
TEST(ItemCreation, NecklaceAndEarringFirstOption) {
    struct Case {
        int id;
        double r2;
        Op expected;
    };
    // The threshold is higher for earrings. At 0.96 necklace 313502 already gives IceSkUp, while
    // earring 323502 still gives IceSp and needs a draw such as 0.995 for the skill level kind.
    const Case cases[] = {{313502, 0.50, Op::IceSp}, {313502, 0.96, Op::IceSkUp}, {323502, 0.96, Op::IceSp},
                          {323502, 0.995, Op::IceSkUp}, {313500, 0.97, Op::FireSkUp}, {313503, 0.10, Op::NormalSp}};
    for (const Case& c : cases) {
        ItemInfo it = recordOf(c.id);
        rt::ScriptedRandom draws;
        draws.pushUnit(c.r2);
        rt::Random::ScopedSource scope(draws);
        EXPECT_EQ(it.GetRandomBasicOption(0, -1), c.expected) << c.id << " " << c.r2;
    }
    // The series ids 313504 and 313506-313509: Sp below the threshold, a skill level kind above.
    ItemInfo series = recordOf(313507);
    // Scripts both calls below, each with a unit draw and then an int that picks the kind. 0.97
    // with 1003 gives NormalSkUp, and 0.5 with 21 gives LightningSp.
    rt::ScriptedRandom draws;
    draws.pushUnit(0.97);
    draws.pushInt(1003);
    draws.pushUnit(0.5);
    draws.pushInt(21);
    rt::Random::ScopedSource scope(draws);
    EXPECT_EQ(series.GetRandomBasicOption(0, -1), Op::NormalSkUp);
    EXPECT_EQ(series.GetRandomBasicOption(0, -1), Op::LightningSp);
    // Any other necklace draws a basic kind 2..19 after its R2.
    ItemInfo plain = recordOf(313000);
    // The 0.99 does not choose between two forms here, but the draw is still made, so it must be
    // in the script ahead of the kind.
    draws.pushUnit(0.99);
    draws.pushInt(19);
    EXPECT_EQ(plain.GetRandomBasicOption(0, -1), Op::DecreaseMP);
}

TEST(ItemCreation, AnItemHoldsAtMostOneSpecialOption) {
    ItemInfo it = recordOf(303004);
    // The count and both lists are set by hand and have to agree. Vampire at index 0 is the
    // special option that the picks below run into.
    it.itemOptionNum = 2;
    it.itemOptions = std::vector<Op>{Op::Vampire, Op::HP};
    it.itemOptionGrades = std::vector<std::int32_t>{4, 4};
    rt::ScriptedRandom draws;
    draws.pushUnit(0.5);    // no bleeding
    draws.pushUnit(0.99);   // special band
    // The fallback roll is an int here, while the sword in the test with fixed draws takes a unit
    // draw for it. The script must match the type as well as the order.
    draws.pushInt(95);      // fallback roll above 89 -> Sp
    draws.pushInt(23);
    rt::Random::ScopedSource scope(draws);
    EXPECT_EQ(it.GetRandomBasicOption(2, -1), Op::NormalSp);
    // Replacing the special option itself: it does not count, so the list may be drawn.
    draws.pushUnit(0.5);
    draws.pushUnit(0.99);
    draws.pushInt(10);
    // The second argument is the index of the option being replaced. With 0, Vampire is left out
    // of the count of special options, so the special list is open again, and its entry 10 happens
    // to be Vampire once more.
    EXPECT_EQ(it.GetRandomBasicOption(2, 0), Op::Vampire);
    // Op::End is the answer for no pick. With -1 nothing is left out, so Vampire counts and blocks
    // a second special option.
    EXPECT_EQ(it.TryPickShoesSpecialOption(0, -1), Op::End);
}

TEST(ItemCreation, WeaponSkillNames) {
    EXPECT_EQ(ItemInfo::GetFixedBaseWeaponSkillName(102007), "DashPushAttack");
    EXPECT_EQ(ItemInfo::GetFixedBaseWeaponSkillName(103000), "DashPushAttack");
    EXPECT_EQ(ItemInfo::GetFixedBaseWeaponSkillName(105000), "ChristmasGeomgi");
    EXPECT_EQ(ItemInfo::GetFixedBaseWeaponSkillName(103902), "RapidFlame");
    for (int id : {100005, 101012, 110000, 113004, 103600, 103804, 104000, 106000}) {
        EXPECT_EQ(ItemInfo::GetFixedBaseWeaponSkillName(id), "BigSwing") << id;
        ItemInfo it;
        it.SettingItem(20, id, 1);
        // Ids below 102000 also return BigSwing as the fixed name, but their items roll the skill,
        // so option 0 may hold another number. From 102000 on the id decides, and BigSwing is
        // stored as 1.
        if (id >= 102000) {
            EXPECT_EQ(it.GetItemOptionValue(0), 1) << id;
        }
    }
    // The names come from the string tables, in the selected language.
    rt::Localization::start();
    rt::Localization::selectLocale("en");
    EXPECT_EQ(ItemInfo::GetWeaponSkillName(102004), LocalizationManager::GetLocalizedString("Skill", "LightningAttackJr"));
    EXPECT_EQ(ItemInfo::GetWeaponSkillName(100003), LocalizationManager::GetLocalizedString("ItemUsingItem", "Unknown"))
        << "ordinary swords roll their skill";
}

// --- Value formulas ---

TEST(ItemFormulas, OptionValueExamples) {
    ItemInfo ring = recordOf(303004);
    ItemInfo necklace = recordOf(313004);
    // The fourth argument is false for the lead option, the first one after the fixed main
    // options, and the lead gets the higher value: Critical at level 100 and grade 4 gives 9
    // instead of 6. A necklace gives half of a ring's value here, cut to a whole number, so 9
    // becomes 4.
    EXPECT_EQ(ring.GetItemOptionNum(Op::HP, 100, 2, true, false), 122);
    EXPECT_EQ(ring.GetItemOptionNum(Op::Critical, 100, 4, true, false), 6);
    EXPECT_EQ(ring.GetItemOptionNum(Op::Critical, 100, 4, false, false), 9);
    EXPECT_EQ(necklace.GetItemOptionNum(Op::Critical, 100, 4, true, false), 3);
    EXPECT_EQ(necklace.GetItemOptionNum(Op::Critical, 100, 4, false, false), 4);
    EXPECT_EQ(ring.GetItemOptionNum(Op::HpStealChance, 300, 4, true, false), 4);
    EXPECT_EQ(necklace.GetItemOptionNum(Op::HpStealChance, 300, 4, true, false), 2);
    EXPECT_EQ(ring.GetItemOptionNum(Op::DashCooldownDown, 50, 4, true, true), 1);
    // Kinds without a value formula give 0, a number outside the known kinds included. Grade 5 is
    // in the list because its extra + 1 must not turn that 0 into 1.
    for (Op op : {Op::PerChainSpark, Op::Number, Op::Skill, static_cast<Op>(777)}) {
        for (int g : {0, 4, 5}) EXPECT_EQ(ring.GetItemOptionNum(op, 100, g, true, false), 0);
    }
    // Evasion moves in steps: 239 still gives 3, 240 gives 4, and even 900 gives no more than 4.
    EXPECT_EQ(ring.GetItemOptionNum(Op::Evasion, 240, 4, true, false), 4);
    EXPECT_EQ(ring.GetItemOptionNum(Op::Evasion, 239, 4, true, false), 3);
    EXPECT_EQ(ring.GetItemOptionNum(Op::Evasion, 900, 4, true, false), 4);
    EXPECT_EQ(ring.GetItemOptionNum(Op::BleedingChance, 450, 4, true, false), 4);
    EXPECT_EQ(necklace.GetItemOptionNum(Op::BleedingChance, 450, 4, true, false), 3);
    EXPECT_EQ(ring.GetItemOptionNum(Op::HpStealPercent, 399, 0, true, false), 1);
    EXPECT_EQ(ring.GetItemOptionNum(Op::HpStealPercent, 400, 0, true, false), 2);
    EXPECT_EQ(ring.GetItemOptionNum(Op::FireSkUp, 100, 0, false, false), 2) << "+1 as the lead, no grade factor";
    EXPECT_EQ(ring.GetItemOptionNum(Op::Resurrection, 100, 2, false, false), 1);
    EXPECT_EQ(ring.GetItemOptionNum(Op::LuckyDrop, 100, 0, true, false), 15);
}

// Grade 5 adds five percent to the large values and 1 to small ones. Five percent of a Critical of
// 6 would be 0.3 and would vanish in a whole number.
TEST(ItemFormulas, LegendGradeAddsFivePercentOrOne) {
    ItemInfo ring = recordOf(303004);
    for (Op op : {Op::Attack, Op::Defence, Op::HP, Op::MP}) {
        // Converted to double so that the quotient below keeps its fraction. The tolerance there
        // leaves room for both values being whole numbers.
        const double g4 = static_cast<double>(ring.GetItemOptionNum(op, 200, 4, true, false));
        const double g5 = static_cast<double>(ring.GetItemOptionNum(op, 200, 5, true, false));
        EXPECT_NEAR(g5 / g4, 1.05, 0.002) << static_cast<int>(op);
    }
    EXPECT_EQ(ring.GetItemOptionNum(Op::Critical, 100, 5, true, false),
              ring.GetItemOptionNum(Op::Critical, 100, 4, true, false) + 1);
    EXPECT_EQ(ring.GetItemOptionNum(Op::GoldUp, 100, 5, true, false), 12);
}

// The arguments are level, rarity and grade. The level is the item level without the rarity added,
// unlike the one GetItemOptionNum gets for rolled options.
TEST(ItemFormulas, MainOptionFormulas) {
    ItemInfo it = recordOf(103004);
    EXPECT_EQ(it.GetItemOptionNumWeaponAttack(1, 0, 4), 7);
    EXPECT_EQ(it.GetItemOptionNumWeaponAttack(10, 3, 3), 76);
    EXPECT_EQ(it.GetItemOptionNumWeaponAttack(50, 2, 4), 3416);
    // This value does not fit in 32 bits, so every step that carries an attack value needs a
    // 64-bit type.
    EXPECT_EQ(it.GetItemOptionNumWeaponAttack(300, 3, 4), 5981897996);
    // At the top level the value has 17 digits; the last ones follow the table's rounding.
    EXPECT_NEAR(static_cast<double>(it.GetItemOptionNumWeaponAttack(750, 3, 5)), 1.7855523714577736e16, 1e4);
    EXPECT_EQ(it.GetItemOptionNumArmorDefence(100, 2, 4), 19586);
    EXPECT_EQ(it.GetItemOptionNumArmorDefence(100, 3, 4), 26114);
    EXPECT_EQ(it.GetItemOptionNumHeadAndShoesDefence(60, 1, 2), 754);
    // Head and shoes defence has no + 1; armour has.
    EXPECT_EQ(it.GetItemOptionNumHeadAndShoesDefence(0, 4, 0), 1);
    EXPECT_EQ(recordOf(313004).GetItemOptionNumHeadAndShoesDefence(0, 4, 0), 0) << "halved on a necklace";
    EXPECT_EQ(it.GetItemOptionNumArmorDefence(0, 4, 0), 2);
    // A level outside the strength table still reads inside it.
    EXPECT_GT(it.GetItemOptionNumWeaponAttack(5000, 3, 4), 0);
    // A negative level still gives an attack of 1, not 0 or less.
    EXPECT_EQ(it.GetItemOptionNumWeaponAttack(-3, 3, 4), 1);
}

// Floors of 1 and below, negative ones included, have the factor 1.
TEST(ItemFormulas, TowerFactorInterpolatesByFloor) {
    EXPECT_DOUBLE_EQ(ItemInfo::TowerFactor(1), 1.0);
    EXPECT_DOUBLE_EQ(ItemInfo::TowerFactor(-4), 1.0);
    EXPECT_NEAR(ItemInfo::TowerFactor(50), 8.940696738513054, 1e-9);
}

TEST(ItemFormulas, MinAndMaxOfAnOption) {
    rt::Random::setSeed(11);
    ItemInfo it;
    it.SettingItem(60, 213003, 1);
    const Vector2Long main = it.GetOptionMinAndMax(0);
    // The range runs from grade 0 to grade 5, although creation rolls no grade above 4. The main
    // option is computed from the item level 60.
    EXPECT_EQ(main.x, it.GetItemOptionNumHeadAndShoesDefence(60, 3, 0));
    EXPECT_EQ(main.y, it.GetItemOptionNumHeadAndShoesDefence(60, 3, 5));
    EXPECT_LE(main.x, it.GetItemOptionValue(0));
    EXPECT_GE(main.y, it.GetItemOptionValue(0));
    const Vector2Long lead = it.GetOptionMinAndMax(1);
    // Rolled options use the stored level, 60 plus rarity 3, and that is why 63 stands here and 60
    // above.
    EXPECT_EQ(lead.x, it.GetItemOptionNum(it.GetItemOption(1), 63, 0, false, false));
    EXPECT_EQ(lead.y, it.GetItemOptionNum(it.GetItemOption(1), 63, 5, false, false));
    // An index past the last option gives an empty range, not an access outside the lists.
    EXPECT_EQ(it.GetOptionMinAndMax(9).x, 0);
    ItemInfo sword;
    sword.SettingItem(60, 103001, 1);
    // Option 0 of a sword is its skill, a number without a range of values.
    EXPECT_EQ(sword.GetOptionMinAndMax(0).y, 0);
}

// --- Many rolls ---

struct RollCase {
    const char* name;
    int id;
    int level;
};

class ManyRolls : public ::testing::TestWithParam<RollCase> {};

// Tells whether a kind may be rolled on a piece of equipment. The fixed main options are not
// listed, so Attack is missing for weapons and Defence for head and shoes, and the caller has to
// skip them. Armour lists Defence because it can be rolled there in addition to the main one.
bool belongsTo(ItemInfo::EquipmentType e, Op op) {
    static const std::map<ItemInfo::EquipmentType, std::set<Op>> kinds = {
        {ItemInfo::EquipmentType::Weapon,
         {Op::HP, Op::MP, Op::Critical, Op::ExpUp, Op::GoldUp, Op::HpStealChance, Op::MpStealChance,
          Op::AttackSpeed, Op::NormalAttack, Op::DecreaseMP, Op::FireSp, Op::LightningSp, Op::IceSp, Op::NormalSp,
          Op::FireSkUp, Op::LightningSkUp, Op::IceSkUp, Op::NormalSkUp, Op::AllSkUp, Op::CounterBuff,
          Op::OverCritical, Op::ChainLightning, Op::Explosion}},
        {ItemInfo::EquipmentType::Armor,
         {Op::HP, Op::MP, Op::HpRecovery, Op::MpRecovery, Op::HpStealPercent, Op::MpStealPercent, Op::ExpUp,
          Op::GoldUp, Op::MoveSpeed, Op::Defence, Op::RedCounterAttack, Op::FireArmor, Op::Resurrection,
          Op::DecreaseDamage, Op::DontFrozen, Op::CounterBuff}},
        {ItemInfo::EquipmentType::Shoes,
         {Op::HP, Op::MP, Op::HpRecovery, Op::MpRecovery, Op::ExpUp, Op::GoldUp, Op::MoveSpeed, Op::DontFrozen,
          Op::DashCooldownDown, Op::DashCountUp, Op::CounterBuff}},
    };
    if (e == ItemInfo::EquipmentType::Head) {
        static const std::set<Op> head = {
            Op::HP, Op::MP, Op::HpRecovery, Op::MpRecovery, Op::HpStealPercent, Op::MpStealPercent, Op::MoveSpeed,
            Op::ExpUp, Op::GoldUp, Op::DecreaseMP, Op::SkillDelay, Op::NormalAttack, Op::FireSp, Op::LightningSp,
            Op::IceSp, Op::NormalSp, Op::DontFrozen, Op::FireSkUp, Op::LightningSkUp, Op::IceSkUp, Op::NormalSkUp,
            Op::AllSkUp, Op::CounterBuff, Op::RedCounterAttack, Op::FireArmor};
        return head.count(op) != 0;
    }
    auto it = kinds.find(e);
    // A type without a set of its own goes on to the accessory rule below, so a new equipment type
    // would be judged as a ring until it gets a set.
    if (it != kinds.end()) return it->second.count(op) != 0;
    // Rings, necklaces and earrings.
    const auto v = static_cast<int>(op);
    // BleedingChance is named on its own because neither the range 2 to 23 nor the special kinds
    // cover it.
    return (v >= 2 && v <= 23) || ItemInfo::IsSpecialOption(op) || op == Op::BleedingChance;
}

TEST_P(ManyRolls, GradesKindsValuesAndSpecialsStayInBounds) {
    const RollCase& c = GetParam();
    // Each case gets its own repeatable seed: 101007 at level 120 gives 101007 x 31 + 120 =
    // 3131337. A failure therefore comes back at the same roll.
    rt::Random::setSeed(static_cast<std::uint64_t>(c.id) * 31 + static_cast<std::uint64_t>(c.level));
    const int r = ItemInfo::ItemRarity(c.id);
    int withSpecial = 0;
    constexpr int kRolls = 3000;
    for (int n = 0; n < kRolls; ++n) {
        ItemInfo it;
        it.SettingItem(c.level, c.id, 1);
        // Options before this index are the fixed main ones. The loop checks only their grade, and
        // the kind and value checks start here.
        const int first = it.GetInspectableOptionStartIndex();
        ASSERT_LE(it.CountSpecialOptions(-1), 1);
        if (it.CountSpecialOptions(-1) == 1) ++withSpecial;
        for (int i = 0; i < it.itemOptionNum; ++i) {
            const Op kind = it.GetItemOption(i);
            const int g = it.GetGrade(i);
            ASSERT_GE(g, 0);
            ASSERT_LE(g, 4);
            if (i < first) continue;
            ASSERT_TRUE(belongsTo(it.equipType, kind)) << c.id << " option " << i << " kind " << static_cast<int>(kind);
            const auto v = static_cast<int>(kind);
            // Kinds 1000 to 1009 come only with the top grade 4. DecreaseDamage is excepted, so
            // just the general bounds of 0 to 4 apply to it.
            if (v >= 1000 && v <= 1009 && kind != Op::DecreaseDamage) {
                ASSERT_EQ(g, 4);
            }
            // Rolled options use the stored level (item level + rarity).
            ASSERT_EQ(it.GetItemOptionValue(i),
                      it.CapAbsorptionChanceOption(kind, it.GetItemOptionNum(kind, c.level + r, g, i != first, false)));
            // No rolled option may come out as 0, which would take up a place on the item without
            // any effect.
            ASSERT_GE(it.GetItemOptionValue(i), 1);
        }
        // Option 1 of a weapon is its attack, which the loop skips as a main option, so its value
        // is checked here, with the item level and the rarity passed separately.
        if (it.equipType == ItemInfo::EquipmentType::Weapon) {
            const auto range = it.GetOptionMinAndMax(1);
            ASSERT_GE(it.GetItemOptionValue(1), range.x);
            ASSERT_LE(it.GetItemOptionValue(1), range.y);
            ASSERT_EQ(it.GetItemOptionValue(1), it.GetItemOptionNumWeaponAttack(c.level, r, it.GetGrade(1)));
        }
    }
    // Special options must not turn up at all on the low rarities, such as 101007, 201002 and
    // 301000. For the others one in 3000 rolls is enough, and the fixed seed keeps that result
    // steady.
    if (r < 2) {
        EXPECT_EQ(withSpecial, 0) << "normal and rare pieces reach the special band only at exactly 98";
    } else {
        EXPECT_GT(withSpecial, 0);
    }
}

// Spreads levels from 15 to 750 over weapons, armour, head, shoes and accessories, with ids on
// both sides of the rarity check at the end of the test.
INSTANTIATE_TEST_SUITE_P(Kinds, ManyRolls,
                         ::testing::Values(RollCase{"Sword0701", 101007, 120}, RollCase{"Sword0102", 102001, 40},
                                           RollCase{"Sword0903", 103009, 300}, RollCase{"Armor0201", 201002, 80},
                                           RollCase{"Armor1103", 203011, 500}, RollCase{"Head0602", 212006, 60},
                                           RollCase{"Shoes1203", 223012, 750}, RollCase{"Ring0001", 301000, 15},
                                           RollCase{"Ring0403", 303004, 200},
                                           RollCase{"NecklaceOther0103", 313501, 400},
                                           RollCase{"Earring0502", 322005, 90},
                                           RollCase{"EarringDemon0203", 323942, 650}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game
