// Reads of the item record: levels, option values and caps, grades and locks, stacks and prices,
// and the neutral answers of out-of-range reads.
#include <gtest/gtest.h>

#include <climits>

#include "items/item_info.h"
#include "hud/localization_manager.h"
#include "platform/text/localization.h"

namespace game {
namespace {

using Op = ItemInfo::ItemOption;
using Item = ItemInfo::Item;

// Fills the record field by field instead of through SettingItem, so a test fixes its options,
// values and grades exactly. The option count and the lock array follow the size of ops, while
// values and grades are stored as given, so callers keep the lists equally long. Nothing is capped
// here: a cap shows only when a getter reads the value.
ItemInfo equipment(int id, std::vector<Op> ops, std::vector<std::int64_t> values, std::vector<std::int32_t> grades) {
    ItemInfo it;
    it.item = static_cast<Item>(id);
    it.SettingThisItemType();
    it.SetItemEquipmentType();
    it.itemOptionNum = static_cast<int>(ops.size());
    it.itemOptions = ops;
    it.equipmentOptionValues = values;
    it.itemOptionGrades = grades;
    it.gradeLocks = std::vector<std::int32_t>(ops.size(), 0);
    // A weapon's skill value lives in itemOptionValues, apart from equipmentOptionValues. The 24
    // differs from every slot 0 value passed in by these tests, so a read shows which array it
    // came from.
    if (it.equipType == ItemInfo::EquipmentType::Weapon) it.itemOptionValues = std::vector<std::int32_t>{24};
    return it;
}

// Creation also sets the unit prices, so a test that wants its own must assign them after this
// call.
ItemInfo stack(int id, int count) {
    ItemInfo it;
    it.SettingItem(0, id, count);
    return it;
}

// The rarity is the thousands digit of the id plus rarityUp: 202005 gives 2 + 1 = 3. The stored
// level includes that step, so the plain level is 53 - 3 = 50.
TEST(ItemModel, RarityAndLevelIncludeTheRarityStep) {
    ItemInfo it = equipment(202005, {Op::Defence, Op::HP, Op::MP}, {10, 20, 30}, {4, 4, 4});
    it.rarityUp = 1;
    it.itemLevel = 53;
    EXPECT_EQ(it.ThisItemRarity(), 3);
    EXPECT_EQ(it.GetItemLevel(), 50);
}

// The 999 in slot 0 of equipmentOptionValues must never surface, because both the index and the
// kind lookup go to the skill value. From slot 1 on, the same getter reads equipmentOptionValues.
TEST(ItemModel, WeaponOptionZeroReadsTheSkill) {
    ItemInfo it = equipment(103004, {Op::Skill, Op::Attack, Op::HP}, {999, 500, 40}, {0, 4, 4});
    EXPECT_EQ(it.GetItemOptionValue(0), 24);
    EXPECT_EQ(it.GetItemOptionValue(Op::Skill), 24);
    EXPECT_EQ(it.GetItemOptionValue(1), 500);
    EXPECT_EQ(it.GetInspectableOptionStartIndex(), 2);
    EXPECT_EQ(it.GetBaseOptionGrade(), 4);
}

// The stored 7 reads as 4 on a weapon and a ring, but stays 7 on a necklace. The cap belongs to
// the read of a basic option, so a total over both lists is 4 + 7 = 11, neither 8 nor 14.
TEST(ItemModel, StealChanceIsCappedOnWeaponsAndRingsOnly) {
    for (int id : {103004, 303004}) {
        ItemInfo it = id == 103004 ? equipment(id, {Op::Skill, Op::Attack, Op::HpStealChance}, {0, 1, 7}, {0, 4, 4})
                                   : equipment(id, {Op::HpStealChance}, {7}, {4});
        const int n = id == 103004 ? 2 : 0;
        EXPECT_EQ(it.GetItemOptionValue(n), 4) << id;
        it.plusOptionNum = 1;
        it.plusOptions = std::vector<Op>{Op::HpStealChance};
        it.plusOptionValues = std::vector<std::int64_t>{7};
        it.plusOptionGrades = std::vector<std::int32_t>{4};
        EXPECT_EQ(it.GetAmountItemOptionValue(Op::HpStealChance), 4 + 7) << "plus options are read uncapped";
    }
    ItemInfo necklace = equipment(313004, {Op::HpStealChance}, {7}, {4});
    EXPECT_EQ(necklace.GetItemOptionValue(0), 7);
}

// Basic options take indexes 0 to 2 and plus options continue at 3 and 4. MP therefore occurs at 2
// and 3, and its total is 3 + 5 = 8, while the plus-only read gives 5.
TEST(ItemModel, CombinedIndexesAndFirstOfKind) {
    ItemInfo it = equipment(303004, {Op::HP, Op::FireSkUp, Op::MP}, {1, 2, 3}, {4, 4, 4});
    it.plusOptionNum = 2;
    it.plusOptions = std::vector<Op>{Op::MP, Op::Vampire};
    it.plusOptionValues = std::vector<std::int64_t>{5, 1};
    it.plusOptionGrades = std::vector<std::int32_t>{1, 2};
    EXPECT_EQ(it.GetItemOption(3), Op::MP);
    EXPECT_EQ(it.GetItemOption(5), Op::End);
    EXPECT_EQ(it.GetItemOption(-1), Op::End);
    EXPECT_FALSE(it.FirstOptionCheck(3)) << "MP already occurs among the basic options";
    EXPECT_TRUE(it.FirstOptionCheck(4));
    EXPECT_FALSE(it.FirstOptionCheck(5));
    EXPECT_EQ(it.GetAmountItemOptionValue(Op::MP), 8);
    EXPECT_EQ(it.GetPlusOptionValue(Op::MP), 5);
    // With -1 both FireSkUp and Vampire count. Passing 1, the index of FireSkUp, leaves only
    // Vampire.
    EXPECT_EQ(it.CountSpecialOptions(-1), 2);
    EXPECT_EQ(it.CountSpecialOptions(1), 1);
    EXPECT_EQ(it.CheckSpecialOption(), 1);
}

// A stored value v stands for (v + 1) / 2 percent, so 1 and 2 add up to 1 + 1.5 = 2.5. Comparisons
// count half percents to stay in whole numbers, giving 5, and the text function halves them again.
// Other kinds pass through unchanged.
TEST(ItemModel, StealPercentComparesInHalfPercentSteps) {
    ItemInfo it = equipment(203004, {Op::Defence, Op::HpStealPercent, Op::HpStealPercent}, {9, 1, 2}, {4, 4, 4});
    EXPECT_FLOAT_EQ(it.GetHpStealRecoveryPercent(), 2.5f);
    EXPECT_EQ(it.GetOptionComparisonValue(Op::HpStealPercent), 5);
    EXPECT_EQ(it.GetOptionComparisonValue(Op::MpStealPercent), 0);
    EXPECT_EQ(it.GetOptionComparisonValue(Op::Defence), 9);
    EXPECT_EQ(ItemInfo::GetOptionComparisonText(3, Op::HpStealPercent), "1.5");
    EXPECT_EQ(ItemInfo::GetOptionComparisonText(4, Op::MpStealPercent), "2");
    EXPECT_EQ(ItemInfo::GetOptionComparisonText(5, Op::Attack), "5");
}

TEST(ItemModel, OptionDetails) {
    EXPECT_TRUE(ItemInfo::HasOptionDetail(Op::FireSkUp));
    EXPECT_TRUE(ItemInfo::HasOptionDetail(Op::GoldExplosion));
    EXPECT_FALSE(ItemInfo::HasOptionDetail(Op::PerChainSpark));
    EXPECT_FALSE(ItemInfo::HasOptionDetail(Op::BleedingChance));
    // Texts must be loaded and a locale selected before any lookup. The expectation reads the same
    // table entry, so rewording the text does not break the test.
    rt::Localization::start();
    rt::Localization::selectLocale("en");
    EXPECT_EQ(ItemInfo::GetOptionDetailString(Op::FireSkUp), LocalizationManager::GetLocalizedString("Informations", "FireSkUp_Desc"));
    EXPECT_TRUE(ItemInfo::IsSpecialOption(Op::Executioner));
    EXPECT_FALSE(ItemInfo::IsSpecialOption(Op::BleedingChance));
}

TEST(ItemModel, GradeTextsAndColours) {
    // Grade 9 sits on a real option but has no word, which gives three question marks. An index
    // past the options gives five. Both cases fall back to white as colour.
    ItemInfo it = equipment(303004, {Op::HP, Op::MP, Op::Critical, Op::GoldUp}, {1, 1, 1, 1}, {0, 5, 4, 9});
    rt::Localization::start();
    rt::Localization::selectLocale("en");
    EXPECT_EQ(it.GetGradeString(0), "<color=#8C3B3D>" + LocalizationManager::GetLocalizedString("Inventory", "Lowest") + "</color>");
    EXPECT_EQ(it.GetGradeString(1), "<color=#FF961A>" + LocalizationManager::GetLocalizedString("Inventory", "Legend") + "</color>");
    EXPECT_EQ(it.GetGradeString(3), "???");
    EXPECT_EQ(it.GetGradeString(4), "?????");
    EXPECT_EQ(it.GetGradeColor(0), (rt::Color{0.8f, 0.8f, 0.8f, 1.0f}));
    EXPECT_EQ(it.GetGradeColor(1), (rt::Color{1.0f, 0.9760132f, 0.7893081f, 1.0f}));
    EXPECT_EQ(it.GetGradeColor(3), rt::Color::white());
    EXPECT_EQ(it.GetGradeColor(7), rt::Color::white());
    EXPECT_EQ(it.GetGrade(7), -1);
    EXPECT_EQ(it.GetGrade(-1), -1);
}

// Two locks for three options cannot be matched up, so the first read swaps in an all-zero array
// and the stored locks are lost. That is why GetGradeLock(0) is false although a 1 was stored
// there.
TEST(ItemModel, LockRepairReplacesAShortLockArray) {
    ItemInfo it = equipment(303004, {Op::HP, Op::MP, Op::Critical}, {1, 1, 1}, {4, 5, 4});
    it.gradeLocks = std::vector<std::int32_t>{1, 1};
    EXPECT_FALSE(it.GetGradeLock(0));
    ASSERT_TRUE(it.gradeLocks);
    EXPECT_EQ(*it.gradeLocks, (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_FALSE(it.GetGradeLock(3));
    EXPECT_FALSE(it.GetGradeLock(-1));

    it.SetGradeLock(1, true);
    it.SetGradeLock(5, true);  // outside the options: nothing
    EXPECT_TRUE(it.GetGradeLock(1));
    // Of three options one is locked, which leaves 2 changeable and 1 not. The locked one carries
    // grade 5, the legend grade, so the legend check passes until it is unlocked.
    EXPECT_EQ(it.GetChangeableOptionGrade(), 2);
    EXPECT_EQ(it.GetImpossibleOptionGrade(), 1);
    EXPECT_TRUE(it.CheckLegendOptionLockNoploblem()) << "the legend grade is locked";
    it.SetGradeLock(1, false);
    EXPECT_FALSE(it.CheckLegendOptionLockNoploblem());
}

// The grade 5 in slot 0 belongs to the skill, so it neither adds to the count nor fails the legend
// check, even with no lock array present.
TEST(ItemModel, SkillOptionIsNotCountedAsChangeable) {
    ItemInfo it = equipment(103004, {Op::Skill, Op::Attack, Op::HP}, {0, 1, 1}, {5, 4, 4});
    it.gradeLocks.reset();
    EXPECT_EQ(it.GetChangeableOptionGrade(), 2);
    EXPECT_TRUE(it.CheckLegendOptionLockNoploblem());
}

// Both calls take the count the caller believes is held, and change nothing when it differs from
// the real one. Taking 6 from 5 is refused as well. The accepted calls go 5 - 2 = 3, then 3 + 10 =
// 13.
TEST(ItemModel, StackCounts) {
    ItemInfo it = stack(20003, 5);
    EXPECT_FALSE(it.UseItemNumber(5, 6));
    EXPECT_FALSE(it.UseItemNumber(4, 1));
    EXPECT_EQ(it.GetItemOptionValue(Op::Number), 5);
    EXPECT_TRUE(it.UseItemNumber(5, 2));
    EXPECT_EQ(it.GetItemOptionValue(Op::Number), 3);
    it.PlusItemNumber(2, 10);  // not the current count: nothing
    EXPECT_EQ(it.GetItemOptionValue(Op::Number), 3);
    it.PlusItemNumber(3, 10);
    EXPECT_EQ(it.GetItemOptionValue(Op::Number), 13);

    // A sword is not a stack: its option 0 is the skill, so adding and using leave the value 1
    // alone.
    ItemInfo sword;
    sword.SettingBasicNormalSword();
    sword.PlusItemNumber(1, 5);
    EXPECT_FALSE(sword.UseItemNumber(1, 1));
    EXPECT_EQ(sword.GetItemOptionValue(0), 1);
}

// An argument of 0 prices the whole stack, and a positive one that many units. 30000 * 100000 is
// 3000000000, above INT_MAX, so Zirl is clamped. An empty stack still shows the price of one unit.
TEST(ItemModel, UnitPricesTimesCount) {
    ItemInfo it = stack(21000, 100000);
    it.costZirl = 30000;
    it.costGold = 7;
    EXPECT_EQ(it.GetCostZirl(0), INT_MAX);
    EXPECT_EQ(it.GetCostZirl(3), 90000);
    EXPECT_EQ(it.GetCostGold(0), 700000);
    EXPECT_EQ(it.GetCostGold(2), 14);
    ItemInfo empty = stack(21000, 0);
    empty.costZirl = 6;
    empty.costGold = 9;
    EXPECT_EQ(empty.GetCostZirl(0), 6);
    EXPECT_EQ(empty.GetCostGold(-1), 9);
    ItemInfo huge = stack(21304, 9999);
    huge.costGold = INT64_MAX / 2;
    EXPECT_EQ(huge.GetCostGold(0), INT64_MAX) << "the product saturates instead of wrapping";
}

TEST(ItemModel, EmptyingKeepsEquipTypeCostTypeAndVersion) {
    ItemInfo sword;
    sword.SettingItem(10, 102003, 1);
    sword.SetLock(true);
    sword.ItemGetOkInitSetting();
    EXPECT_FALSE(sword.ItemSetOk());
    EXPECT_EQ(sword.equipType, ItemInfo::EquipmentType::Weapon);
    EXPECT_EQ(sword.versionNum, 11);
    EXPECT_FALSE(sword.GetLock());
    EXPECT_EQ(sword.GetOptionNum(), 0);
    EXPECT_FALSE(sword.itemOptions);
}

// Each getter must respect the real array length as well as the count, or index 4 would read past
// two elements. The total for MP walks the inflated counts and still finds just the one 22.
TEST(ItemModel, CountsBeyondTheArraysReadAsNothing) {
    // A record changed in memory so that its counts exceed its arrays.
    ItemInfo it = equipment(303004, {Op::HP, Op::MP}, {11, 22}, {4, 4});
    it.itemOptionNum = 6;
    it.plusOptionNum = 3;
    it.gradeLocks.reset();
    EXPECT_EQ(it.GetItemOption(4), Op::End);
    EXPECT_EQ(it.GetItemOptionValue(5), 0);
    EXPECT_EQ(it.GetGrade(5), -1);
    EXPECT_EQ(it.GetPlusOption(2), Op::End);
    EXPECT_EQ(it.GetPlusOptionValue(1), 0);
    EXPECT_EQ(it.GetAmountItemOptionValue(Op::MP), 22);
    EXPECT_FALSE(it.GetGradeLock(5));
    EXPECT_EQ(it.GetOptionMinAndMax(5).y, 0);
}

}  // namespace
}  // namespace game
