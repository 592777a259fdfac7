// The rows of the portal panel's drop popups: which rows a tower's gatekeeper and lord list at a
// difficulty, their chances with the bad-luck counters added, and their texts.
#include "dungeon/drop_info_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "items/item_info.h"
#include "monsters/monster_loot.h"
#include "platform/data/secure_prefs.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using Item = ItemInfo::Item;

class DropInfoRowsTest : public ::testing::Test {
protected:
    static const DropInfoRow* Find(const std::vector<DropInfoRow>& rows, int id) {
        auto it = std::find_if(rows.begin(), rows.end(), [id](const DropInfoRow& r) { return r.item == id; });
        return it == rows.end() ? nullptr : &*it;
    }
    static int Id(Item i) { return static_cast<int>(i); }

    rt::test::TempFolder folder;
    rt::SecurePrefs::Scoped prefs{folder / "prefs"};
};

TEST_F(DropInfoRowsTest, LordAtNormalHasNoNecklaceStoneOrTokenButTowerTwelveHasItsToken) {
    const auto rows = DropInfoRows::Lord(4, 0, false);
    EXPECT_EQ(Find(rows, 313004), nullptr);
    EXPECT_EQ(Find(rows, 312004), nullptr);
    EXPECT_EQ(Find(rows, Id(Item::ReinforceStone)), nullptr);
    EXPECT_EQ(Find(rows, Id(Item::OtherWorldItem)), nullptr);
    ASSERT_NE(Find(rows, Id(Item::DemonsBone)), nullptr);
    EXPECT_EQ(DropInfoRows::ChanceText(*Find(rows, Id(Item::DemonsBone))), "<color=#F9717B>2%</color>");
    EXPECT_EQ(DropInfoRows::ChanceText(*Find(rows, Id(Item::DemonsEmblem))), "<color=#F9717B>1%</color>");
    const auto twelve = DropInfoRows::Lord(12, 0, false);
    ASSERT_NE(Find(twelve, Id(Item::OtherWorldItem)), nullptr);
    EXPECT_EQ(Find(twelve, Id(Item::OtherWorldItem))->per, 12);
    // Tower 12 has two energy rows.
    EXPECT_NE(Find(twelve, Id(Item::LightningEnergy)), nullptr);
    EXPECT_NE(Find(twelve, Id(Item::SoulEnergy)), nullptr);
}

TEST_F(DropInfoRowsTest, GatekeeperStoneAtDifficultyThreeAddsItsCounter) {
    MonsterLoot::SetCounter(MonsterLoot::kReinforceStone, 4);
    const auto rows = DropInfoRows::Gatekeeper(5, 3);
    const DropInfoRow* stone = Find(rows, Id(Item::ReinforceStone));
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->per, 3 * 5 + 15 + 4);
    EXPECT_EQ(DropInfoRows::ChanceText(*Find(rows, Id(Item::DemonsFang))), "<color=#F9717B>3.5%</color>");
    // Below difficulty 3 there is no stone row.
    EXPECT_EQ(Find(DropInfoRows::Gatekeeper(5, 2), Id(Item::ReinforceStone)), nullptr);
}

TEST_F(DropInfoRowsTest, StoneRowsTakeTheLootsOwnAdditionAtEveryDifficulty) {
    // From difficulty 6 the loot's stone counter grows with the difficulty: the rows follow it.
    EXPECT_EQ(Find(DropInfoRows::Gatekeeper(5, 6), Id(Item::ReinforceStone))->per, 24 * 6 + 2 * 5 - 9);
    EXPECT_EQ(Find(DropInfoRows::Lord(5, 7, true), Id(Item::ReinforceStone))->per, 5 * 5 + 60 * 7 - 30);
    EXPECT_EQ(Find(DropInfoRows::Lord(2, 3, false), Id(Item::ReinforceStone))->per, 7 * 2 + 30);
    EXPECT_EQ(Find(DropInfoRows::Lord(2, 5, false), Id(Item::ReinforceStone))->per, 10 * 2 + 210);
    for (int d = 3; d <= 8; ++d)
        EXPECT_EQ(Find(DropInfoRows::Gatekeeper(4, d), Id(Item::ReinforceStone))->per,
                  MonsterLoot::GatekeeperStoneAddition(d, 4))
            << d;
}

TEST_F(DropInfoRowsTest, EquipmentCounterIsKeyedByDifficultyAndTower) {
    MonsterLoot::SetCounter(103000 + 13 + 2, 5);
    const auto rows = DropInfoRows::Lord(2, 1, false);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].item, 103002);
    EXPECT_TRUE(rows[0].skillOn);
    EXPECT_EQ(DropInfoRows::ChanceText(rows[0]), "7%");
    // Another difficulty's counter is another key.
    EXPECT_EQ(DropInfoRows::Lord(2, 0, false)[0].per, 3);
}

TEST_F(DropInfoRowsTest, NecklaceRarityFollowsTheDifficulty) {
    EXPECT_NE(Find(DropInfoRows::Lord(1, 2, false), 312001), nullptr);
    EXPECT_NE(Find(DropInfoRows::Lord(1, 4, false), 313001), nullptr);
}

TEST_F(DropInfoRowsTest, LegendColumnCapsTheScrollsAndRaisesTheJewels) {
    const auto popup = DropInfoRows::Lord(0, 8, false);
    const auto legend = DropInfoRows::Lord(0, 8, true);
    EXPECT_EQ(Find(popup, Id(Item::GoldenScroll))->per, 1400);
    EXPECT_EQ(Find(legend, Id(Item::GoldenScroll))->per, 1200);
    EXPECT_EQ(Find(popup, Id(Item::JewelOfAbyss))->per, 18);
    EXPECT_EQ(Find(legend, Id(Item::JewelOfAbyss))->per, 45);
}

TEST_F(DropInfoRowsTest, EveryRowNamesAnItem) {
    for (int t = 0; t <= 12; ++t)
        for (int d = 0; d <= 8; ++d) {
            for (const auto& r : DropInfoRows::Gatekeeper(t, d)) EXPECT_TRUE(ItemInfo::IsDefinedItem(r.item)) << r.item;
            for (const auto& r : DropInfoRows::Lord(t, d, true)) EXPECT_TRUE(ItemInfo::IsDefinedItem(r.item)) << r.item;
        }
}

}  // namespace
}  // namespace game
