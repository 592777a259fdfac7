// The blacksmith's upgrade and its bound, the upgrade preview, the grade reroll, the option
// jewels and the rarity jewel.
#include <gtest/gtest.h>

#include <memory>

#include "items/item_info.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using Op = ItemInfo::ItemOption;

// Each test runs against its own preference store in a temporary folder and a fixed random seed,
// so a "HighLevel" written by one test does not reach the next and rolled grades repeat from run
// to run. Tests that need particular rolls put a ScriptedRandom in front of the seeded source.
class ItemUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefs_ = std::make_unique<rt::SecurePrefs::Scoped>(folder_.path());
        rt::Random::setSeed(1234);
    }
    void TearDown() override { prefs_.reset(); }

    // The upgrade bound depends on this value, so a test sets it before it calls UpgradeThisItem.
    // It needs the store that SetUp opens.
    static void setHighLevel(int h) { rt::SecurePrefs::setInt("HighLevel", h); }

    // Takes the id first, while SettingItem takes the level first. Both are plain ints, so
    // swapping them would still compile. The hundreds-of-thousands part of the id carries the
    // kind, and the digit four places from the right the rarity: 102004 is a unique (2), 103004 a
    // legend (3).
    static ItemInfo made(int id, int level) {
        ItemInfo it;
        it.SettingItem(level, id, 1);
        return it;
    }

    // Declared before prefs_, so that even without TearDown the store is destroyed before the
    // folder it lives in.
    rt::test::TempFolder folder_;
    std::unique_ptr<rt::SecurePrefs::Scoped> prefs_;
};

// --- The upgrade bound ---

struct BoundCase {
    const char* name;
    int highLevel;
    int id;
    // Used twice: the item is made at this level, and the same number is passed to
    // UpgradeThisItem, so a refusal in the table comes from the bound and not from a level
    // mismatch.
    int level;
    bool upgrades;
};

class UpgradeBound : public ItemUpgradeTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(UpgradeBound, FollowsHighLevelAndRarity) {
    const BoundCase& c = GetParam();
    setHighLevel(c.highLevel);
    ItemInfo it = made(c.id, c.level);
    EXPECT_EQ(it.UpgradeThisItem(c.level), c.upgrades) << "H " << c.highLevel << " id " << c.id << " lv " << c.level;
    // Checks the item as well as the answer: a success adds exactly one level, a refusal leaves
    // the level where it was.
    EXPECT_EQ(it.GetItemLevel(), c.upgrades ? c.level + 1 : c.level);
}

// The bound is the highest level an upgrade can reach, not the last one it can start from. With
// "HighLevel" 100 and margin 5 the top is 105, so 104 succeeds and 105 is refused. The rows come
// in pairs around such edges. "HighLevel" 64 has its edge at 69, which is margin 5 and not the 3
// of difficulty 0; 134 has its edge at 144, a margin of 10.
INSTANTIATE_TEST_SUITE_P(Table, UpgradeBound,
                         ::testing::Values(
                             // "HighLevel" 100 lies at difficulty 1: margin 5, unique and legend 11.
                             BoundCase{"Sword0400AtLevel104HighLevel100", 100, 100004, 104, true},
                             BoundCase{"Sword0400AtLevel105HighLevel100", 100, 100004, 105, false},
                             BoundCase{"Sword0401AtLevel104HighLevel100", 100, 101004, 104, true},
                             BoundCase{"Sword0401AtLevel105HighLevel100", 100, 101004, 105, false},
                             BoundCase{"Sword0402AtLevel110HighLevel100", 100, 102004, 110, true},
                             BoundCase{"Sword0402AtLevel111HighLevel100", 100, 102004, 111, false},
                             BoundCase{"Sword0403AtLevel110HighLevel100", 100, 103004, 110, true},
                             BoundCase{"Sword0403AtLevel111HighLevel100", 100, 103004, 111, false},
                             // Difficulty 0: margin 3.
                             BoundCase{"Sword0400AtLevel2HighLevel0", 0, 100004, 2, true},
                             BoundCase{"Sword0400AtLevel3HighLevel0", 0, 100004, 3, false},
                             BoundCase{"Sword0400AtLevel199HighLevel0", 0, 100004, 199, false},
                             // Levels 200 to 749 always upgrade; 750 never.
                             BoundCase{"Sword0400AtLevel200HighLevel0", 0, 100004, 200, true},
                             BoundCase{"Ring0403AtLevel500HighLevel0", 0, 303004, 500, true},
                             BoundCase{"Sword0400AtLevel749HighLevel0", 0, 100004, 749, true},
                             BoundCase{"Sword0400AtLevel750HighLevel0", 0, 100004, 750, false},
                             BoundCase{"Sword0403AtLevel750HighLevel900", 900, 103004, 750, false},
                             // From difficulty 3 on, levels below 200 are not bounded.
                             BoundCase{"Sword0400AtLevel150HighLevel214", 214, 100004, 150, true},
                             BoundCase{"Sword0400AtLevel199HighLevel214", 214, 100004, 199, true},
                             // The five levels above the last tower count toward the next difficulty.
                             BoundCase{"Sword0400AtLevel68HighLevel64", 64, 100004, 68, true},
                             BoundCase{"Sword0400AtLevel69HighLevel64", 64, 100004, 69, false},
                             BoundCase{"Sword0400AtLevel143HighLevel134", 134, 100004, 143, true},
                             BoundCase{"Sword0400AtLevel144HighLevel134", 134, 100004, 144, false}),
                         test_support::CaseName{});

TEST_F(ItemUpgradeTest, HundredHighLevelStopsANormalItemAt105AndAUniqueAt111) {
    setHighLevel(100);
    ItemInfo normal = made(200003, 104);
    EXPECT_TRUE(normal.UpgradeThisItem(104));
    // The first call has already raised the item to 105, so the passed level matches and it is the
    // bound that refuses.
    EXPECT_FALSE(normal.UpgradeThisItem(105));
    EXPECT_EQ(normal.GetItemLevel(), 105);
    ItemInfo unique = made(212003, 100);
    // The counter has to follow the item's own level, because a call with any other level is
    // refused and would end the loop early. Starting from 100, the calls with 100 to 110 succeed
    // and the one with 111 fails.
    int level = 100;
    while (unique.UpgradeThisItem(level)) ++level;
    EXPECT_EQ(level, 111);
    EXPECT_EQ(unique.GetItemLevel(), 111);
}

TEST_F(ItemUpgradeTest, RefusedWhenTheCallersLevelDiffers) {
    setHighLevel(500);
    ItemInfo it = made(103004, 250);
    const ItemInfo before = it;
    // Level 250 lies in the range that upgrades freely, so the stale 249 is the one reason left
    // for this refusal. The comparison after it shows that a refused call changes nothing.
    EXPECT_FALSE(it.UpgradeThisItem(249));
    EXPECT_EQ(it, before);
    ItemInfo potion;
    potion.SettingItem(0, 20000, 3);
    // The potion is given its own level, so the refusal comes from the kind of item.
    EXPECT_FALSE(potion.UpgradeThisItem(potion.GetItemLevel()));
}

TEST_F(ItemUpgradeTest, AnUpgradeRecomputesValuesAndPricesButKeepsSkillAndPriceType) {
    setHighLevel(500);
    ItemInfo it = made(103005, 300);
    it.SetPlusOptionOne();
    // A marker value, set so that the check after the upgrade can tell a kept price type from a
    // recomputed one.
    it.costType = 1;
    const ItemInfo before = it;
    ASSERT_TRUE(it.UpgradeThisItem(300));
    EXPECT_EQ(it.itemLevel, before.itemLevel + 1);
    EXPECT_EQ(it.GetItemOptionValue(0), before.GetItemOptionValue(0));
    // The attack value is computed from the plain new level, 301, with the rarity passed
    // separately as 3.
    EXPECT_EQ(it.GetItemOptionValue(1), it.GetItemOptionNumWeaponAttack(301, 3, it.GetGrade(1)));
    EXPECT_GT(it.GetItemOptionValue(1), before.GetItemOptionValue(1));
    // The remaining options use level plus rarity instead: 301 + 3 = 304. The flag i != 2 is false
    // for option 2 and true for the later ones, and the result goes through the absorption cap.
    for (int i = 2; i < it.itemOptionNum; ++i)
        EXPECT_EQ(it.GetItemOptionValue(i),
                  it.CapAbsorptionChanceOption(it.GetItemOption(i),
                                               it.GetItemOptionNum(it.GetItemOption(i), 304, it.GetGrade(i), i != 2, false)));
    EXPECT_EQ(it.GetPlusOptionValue(0),
              it.GetItemOptionNum(it.GetPlusOption(0), 304, (*it.plusOptionGrades)[0], true, true));
    EXPECT_EQ(it.costType, 1);
    EXPECT_EQ(it.costGold, it.GetSettingCostGold(103005));
    EXPECT_GT(it.costGold, before.costGold);
    EXPECT_GT(it.costZirl, before.costZirl);
    // An upgrade moves values, not rolls: the kinds and grades of the options stay as they were.
    EXPECT_EQ(*it.itemOptions, *before.itemOptions);
    EXPECT_EQ(*it.itemOptionGrades, *before.itemOptionGrades);
}

// --- The preview ---

TEST_F(ItemUpgradeTest, PreviewShowsTheNextLevelWithItsPricesAndSharesNothing) {
    setHighLevel(500);
    ItemInfo it = made(213007, 320);
    // Locked on purpose, so that the unlocked preview checked further down differs from its
    // source.
    it.SetLock(true);
    it.SetPlusOptionOne();
    const ItemInfo before = it;
    std::optional<ItemInfo> preview = it.GetUpgradeThisItemInfo();
    ASSERT_TRUE(preview);
    EXPECT_EQ(it, before) << "building the preview leaves the item alone";

    // Upgrading changes the item in place, so the real upgrade runs on a copy. The preview is then
    // compared with that result while the untouched item still serves for the "leaves it alone"
    // checks.
    ItemInfo upgraded = it;
    ASSERT_TRUE(upgraded.UpgradeThisItem(320));
    EXPECT_EQ(preview->itemLevel, upgraded.itemLevel);
    EXPECT_EQ(*preview->equipmentOptionValues, *upgraded.equipmentOptionValues);
    EXPECT_EQ(*preview->plusOptionValues, *upgraded.plusOptionValues);
    EXPECT_EQ(preview->costGold, upgraded.costGold) << "the preview's prices are those of the next level";
    EXPECT_EQ(preview->costZirl, upgraded.costZirl);
    EXPECT_NE(preview->costGold, it.costGold);
    EXPECT_FALSE(preview->isLock);
    EXPECT_EQ(preview->versionNum, 0);

    (*preview->itemOptionGrades)[0] = 0;
    (*preview->gradeLocks)[0] = 1;
    (*preview->plusOptions)[0] = Op::HP;
    // The writes above go into the preview's option grades, locks and plus options. Had the
    // preview shared one of those arrays with the item, this comparison would fail.
    EXPECT_EQ(it, before) << "changing the preview does not reach the item";

    ItemInfo potion;
    potion.SettingItem(0, 20001, 2);
    // Items that cannot be upgraded give an empty result, so callers must test it before reading.
    EXPECT_FALSE(potion.GetUpgradeThisItemInfo());
}

// --- Grade reroll ---

TEST_F(ItemUpgradeTest, GradeRerollWithFixedDraws) {
    // Made before the scripted source is installed, so that building the item cannot use up the
    // scripted draws.
    ItemInfo it = made(103008, 100);
    it.SetGradeLock(2, true);
    const ItemInfo before = it;
    rt::ScriptedRandom draws;
    // The draws map to grades 840 -> 5, 100 -> 0, 900 -> 4 and 300 -> 1. Grades do not rise with
    // the draw, since 900 gives a lower grade than 840.
    draws.pushInt(840).pushInt(100).pushInt(900).pushInt(300);  // options 0, 1, 3, 4
    rt::Random::ScopedSource scope(draws);
    EXPECT_TRUE(it.ChangeGradeAndOptions());
    // An empty queue shows that the locked option 2 was passed over without taking a draw;
    // otherwise the later grades would shift by one.
    EXPECT_EQ(draws.remaining(), 0u);
    EXPECT_EQ(*it.itemOptionGrades,
              (std::vector<std::int32_t>{5, 0, before.GetGrade(2), 4, 1}));
    EXPECT_EQ(it.GetItemOptionValue(0), before.GetItemOptionValue(0)) << "the skill keeps its value";
    EXPECT_EQ(it.GetItemOptionValue(1), it.GetItemOptionNumWeaponAttack(100, 3, 0));
    EXPECT_EQ(it.GetItemOptionValue(2), before.GetItemOptionValue(2)) << "locked";
    EXPECT_EQ(it.GetItemOptionValue(3),
              it.CapAbsorptionChanceOption(it.GetItemOption(3), it.GetItemOptionNum(it.GetItemOption(3), 103, 4, true, false)));
    EXPECT_EQ(*it.itemOptions, *before.itemOptions);
}

TEST_F(ItemUpgradeTest, GradeRerollOfAFullyLockedItemChangesNothing) {
    ItemInfo it = made(303002, 80);
    for (int i = 0; i < it.itemOptionNum; ++i) it.SetGradeLock(i, true);
    const ItemInfo before = it;
    // True means that the item can be rerolled, not that something changed.
    EXPECT_TRUE(it.ChangeGradeAndOptions());
    EXPECT_EQ(it, before);
}

TEST_F(ItemUpgradeTest, GradeRerollRepairsAShortLockArrayFirst) {
    ItemInfo it = made(203002, 80);
    it.gradeLocks = std::vector<std::int32_t>{1};  // four options, one lock entry
    EXPECT_TRUE(it.ChangeGradeAndOptions());
    ASSERT_TRUE(it.gradeLocks);
    EXPECT_EQ(it.gradeLocks->size(), 4u);
    it.gradeLocks.reset();
    // A lock array that is absent altogether is rebuilt to the option count, just like one that is
    // too short.
    EXPECT_TRUE(it.ChangeGradeAndOptions());
    EXPECT_EQ(it.gradeLocks->size(), 4u);
    ItemInfo stone;
    stone.SettingItem(0, 12000, 5);
    EXPECT_FALSE(stone.ChangeGradeAndOptions()) << "stacks have no grades to reroll";
    EXPECT_EQ(stone.GetItemOptionValue(ItemInfo::ItemOption::Number), 5);
}

TEST_F(ItemUpgradeTest, GradeRerollDistribution) {
    ItemInfo it = made(303010, 300);
    int counts[6] = {};
    constexpr int kRolls = 4000;
    for (int n = 0; n < kRolls; ++n) {
        ASSERT_TRUE(it.ChangeGradeAndOptions());
        for (int i = 0; i < it.itemOptionNum; ++i) {
            const int g = it.GetGrade(i);
            // Both limits are asserted before the grade is used as an index into the six counters.
            ASSERT_GE(g, 0);
            ASSERT_LE(g, 5);
            ++counts[g];
        }
    }
    // The 4.0 is this ring's option count, giving 16000 grades in total. An id with another number
    // of options would skew the fractions below. For grade 5 the tolerance admits about 144 to 336
    // hits.
    const double total = kRolls * 4.0;
    EXPECT_NEAR(counts[0] / total, 0.235, 0.02);
    EXPECT_NEAR(counts[4] / total, 0.15, 0.02);
    EXPECT_NEAR(counts[5] / total, 0.015, 0.006);
}

// --- Option jewels ---

TEST_F(ItemUpgradeTest, PlusOptionNeedsUniqueAndRoom) {
    ItemInfo rare = made(301004, 50);
    EXPECT_EQ(rare.SetPlusOptionOne(), 0);
    EXPECT_EQ(rare.ChangePlusOptionOne(), 0);
    ItemInfo ring = made(302004, 50);
    rt::ScriptedRandom draws;
    // A plus option draws its grade first, then a unit roll for bleeding, and a kind only if that
    // roll misses. The first line therefore has two draws and the others three.
    draws.pushInt(2).pushUnit(0.05);          // grade 2, pre-roll 5 -> BleedingChance
    draws.pushInt(3).pushUnit(0.5).pushInt(7); // grade 3, no bleeding, kind 7
    draws.pushInt(1).pushUnit(0.5).pushInt(23);
    rt::Random::ScopedSource scope(draws);
    // The answer is a position counted across both lists: three basic options, so the first plus
    // option is 3. That leaves 0 free to mean a refusal.
    EXPECT_EQ(ring.SetPlusOptionOne(), 3);
    EXPECT_EQ(ring.SetPlusOptionOne(), 4);
    EXPECT_EQ(ring.SetPlusOptionOne(), 5);
    EXPECT_EQ(ring.SetPlusOptionOne(), 0) << "three plus options at most";
    EXPECT_EQ(*ring.plusOptions, (std::vector<Op>{Op::BleedingChance, Op::Critical, Op::NormalSp}));
    EXPECT_EQ(*ring.plusOptionGrades, (std::vector<std::int32_t>{2, 3, 1}));
    EXPECT_EQ(ring.GetPlusOptionValue(0), ring.GetItemOptionNum(Op::BleedingChance, 52, 2, true, true));
    EXPECT_FALSE(ring.PlusOptionPossible());

    draws.pushInt(1).pushInt(4).pushUnit(0.5).pushInt(5);  // plus option 1 -> MP at grade 4
    // Plus option 1 sits behind three basic options, so the answer is 3 + 1 = 4.
    EXPECT_EQ(ring.ChangePlusOptionOne(), 4);
    EXPECT_EQ(ring.GetPlusOption(1), Op::MP);
    EXPECT_EQ(ring.GetPlusOptionValue(1), ring.GetItemOptionNum(Op::MP, 52, 4, true, true));
}

TEST_F(ItemUpgradeTest, WeaponPlusOptionsDrawAnyKindFromAttackToNormalSp) {
    ItemInfo sword = made(102006, 70);
    for (int n = 0; n < 300; ++n) {
        // A fresh copy each round, since a single sword would be full after three plus options.
        ItemInfo copy = sword;
        ASSERT_EQ(copy.SetPlusOptionOne(), copy.itemOptionNum);
        const auto kind = static_cast<int>(copy.GetPlusOption(0));
        ASSERT_GE(kind, 2);
        ASSERT_LE(kind, 23);
        ASSERT_NE(copy.GetPlusOption(0), Op::BleedingChance);
    }
}

TEST_F(ItemUpgradeTest, BasicOptionJewelLeavesTheMainOptionsAlone) {
    for (int id : {102006, 202006, 212006, 222006}) {
        ItemInfo it = made(id, 90);
        const int first = it.GetInspectableOptionStartIndex();
        for (int n = 0; n < 200; ++n) {
            // Taken anew each round because the changes pile up on the same item; the main options
            // are compared with the state just before the call.
            const ItemInfo before = it;
            const int i = it.ChangeBasicOptionOne();
            ASSERT_GE(i, first);
            ASSERT_LT(i, it.itemOptionNum);
            for (int k = 0; k < first; ++k) {
                ASSERT_EQ(it.GetItemOption(k), before.GetItemOption(k));
                ASSERT_EQ(it.GetItemOptionValue(k), before.GetItemOptionValue(k));
            }
            ASSERT_LE(it.CountSpecialOptions(-1), 1);
        }
    }
}

TEST_F(ItemUpgradeTest, BasicOptionJewelCanAnswerIndexZeroOnAccessories) {
    ItemInfo ring = made(302001, 90);
    rt::ScriptedRandom draws;
    // Here the kind is drawn before the grade, the reverse of the plus options.
    draws.pushInt(0).pushUnit(0.5).pushUnit(0.5).pushInt(14).pushInt(3);  // index 0, MoveSpeed, grade 3
    rt::Random::ScopedSource scope(draws);
    EXPECT_EQ(ring.ChangeBasicOptionOne(), 0) << "a success on option 0 is told apart from a refusal";
    EXPECT_EQ(ring.GetItemOption(0), Op::MoveSpeed);
    EXPECT_EQ(ring.GetGrade(0), 3);
    EXPECT_EQ(ring.GetItemOptionValue(0), ring.GetItemOptionNum(Op::MoveSpeed, 92, 3, false, false));
    ItemInfo rare = made(301001, 90);
    // Index 0 is a valid answer here, so a refusal is -1, unlike the 0 of the plus option calls.
    EXPECT_EQ(rare.ChangeBasicOptionOne(), -1);
}

// --- Rarity jewel ---

TEST_F(ItemUpgradeTest, RarityJewelLiftsAUniqueToLegendStrength) {
    ItemInfo it = made(202008, 120);
    ASSERT_EQ(it.itemOptionNum, 3);
    const ItemInfo before = it;
    // The arguments match the item's current rarity, option count and rarityUp: 2, 3 and 0. The
    // answer is the new option count.
    EXPECT_EQ(it.UpgradeItemRarity(2, 3, 0), 4);
    EXPECT_EQ(it.rarityUp, 1);
    EXPECT_EQ(it.ThisItemRarity(), 3);
    EXPECT_EQ(it.GetItemLevel(), 120);
    EXPECT_EQ(it.itemOptionNum, 4);
    EXPECT_EQ(it.GetItemOptionValue(0), it.GetItemOptionNumArmorDefence(120, 3, it.GetGrade(0)));
    EXPECT_GT(it.GetItemOptionValue(0), before.GetItemOptionValue(0));
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(it.GetItemOption(i), before.GetItemOption(i));
        EXPECT_EQ(it.GetItemOptionValue(i), before.GetItemOptionValue(i)) << "kept options keep their values";
    }
    ASSERT_TRUE(it.gradeLocks);
    // The lock array grows along with the fourth option.
    EXPECT_EQ(it.gradeLocks->size(), 4u);
    // The prices follow the new rarity at once.
    EXPECT_EQ(it.costGold, it.GetSettingCostGold(202008));
    EXPECT_GT(it.costGold, before.costGold);
    EXPECT_EQ(it.UpgradeItemRarity(3, 4, 0), -1) << "only once";
}

TEST_F(ItemUpgradeTest, RarityJewelRefusals) {
    ItemInfo unique = made(302005, 60);
    const ItemInfo before = unique;
    // Each of these three calls gets one argument wrong for a unique ring with three options: the
    // rarity, then the option count, then rarityUp.
    EXPECT_EQ(unique.UpgradeItemRarity(3, 3, 0), -1);
    EXPECT_EQ(unique.UpgradeItemRarity(2, 2, 0), -1);
    EXPECT_EQ(unique.UpgradeItemRarity(2, 3, 1), -1);
    EXPECT_EQ(unique, before);
    ItemInfo legend = made(303005, 60);
    EXPECT_EQ(legend.UpgradeItemRarity(3, 4, 0), -1) << "a legend piece would leave the rarity tables";
    ItemInfo potion;
    potion.SettingItem(0, 20000, 1);
    EXPECT_EQ(potion.UpgradeItemRarity(0, 1, 0), -1);
}

TEST_F(ItemUpgradeTest, RarityJewelOnAUniqueWeaponAddsTheFifthOption) {
    ItemInfo sword = made(102010, 200);
    ASSERT_EQ(sword.itemOptionNum, 4);
    // A unique weapon has four options where armor and rings have three, so the second argument is
    // 4 and the answer 5.
    EXPECT_EQ(sword.UpgradeItemRarity(2, 4, 0), 5);
    EXPECT_EQ(sword.GetItemOptionValue(1), sword.GetItemOptionNumWeaponAttack(200, 3, sword.GetGrade(1)));
    EXPECT_EQ(sword.GetItemOptionValue(0), 29);
    // The added option must not bring a second special one onto the sword.
    EXPECT_LE(sword.CountSpecialOptions(-1), 1);
}

}  // namespace
}  // namespace game
