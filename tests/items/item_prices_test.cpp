// Price types and unit prices in gold and Zirl.
#include <gtest/gtest.h>

#include "items/item_info.h"
#include "support/case_name.h"

namespace game {
namespace {

// A record of the id at item level L (prices read the record's level).
ItemInfo atLevel(int id, int L, int rarityUp = 0) {
    // The stored level includes the rarity, so it is added to L to make GetItemLevel return L
    // again. rarityUp must be set before that, because ThisItemRarity counts it: 102005 with
    // rarityUp 1 at 50 stores 50 + 3 = 53.
    ItemInfo it;
    it.item = static_cast<ItemInfo::Item>(id);
    it.SettingThisItemType();
    it.SetItemEquipmentType();
    it.rarityUp = rarityUp;
    it.itemLevel = L + it.ThisItemRarity();
    return it;
}

// The type is 0 for gold, 1 for Zirl and -1 for neither. It does not mean that the other price is
// zero: Sword0302 has type 0 and still carries 482 Zirl. Gold is 64 bits wide because MpPerPotion4
// costs 25000000000000.
struct PriceCase {
    const char* name;
    int id;
    int level;
    int rarityUp;
    int type;
    std::int64_t gold;
    std::int32_t zirl;
};

class Prices : public ::testing::TestWithParam<PriceCase> {};

// ForceSetCost fills all three price fields from the record, so level and rarityUp must be in
// place before it runs.
TEST_P(Prices, TypeGoldAndZirl) {
    const PriceCase& c = GetParam();
    ItemInfo it = atLevel(c.id, c.level, c.rarityUp);
    it.ForceSetCost();
    EXPECT_EQ(it.costType, c.type) << c.id;
    EXPECT_EQ(it.costGold, c.gold) << c.id;
    EXPECT_EQ(it.costZirl, c.zirl) << c.id;
}

// Many rows sit in pairs around a boundary. Evil stones 13 and 25 share 7640 as the ends of one
// band of 13, and 26 starts the next. SlimeArtifact15 costs 800 while 16 costs nothing. A rarityUp
// of 1 raises the gold of Sword0502 from 1297769 to 2163215 but leaves its 1170 Zirl alone.
INSTANTIATE_TEST_SUITE_P(
    Table, Prices,
    ::testing::Values(
        // Evil stones: band 0 by tower, band 1 flat, higher bands by tower and all floors.
        PriceCase{"EvilStone00", 10200, 0, 0, 0, 40, 0}, PriceCase{"EvilStone05", 10205, 0, 0, 0, 800, 0},
        PriceCase{"EvilStone13", 10213, 0, 0, 0, 7640, 0}, PriceCase{"EvilStone25", 10225, 0, 0, 0, 7640, 0},
        PriceCase{"EvilStone26", 10226, 0, 0, 0, 7720, 0}, PriceCase{"EvilStone51", 10251, 0, 0, 0, 35880, 0},
        PriceCase{"EvilStone52", 10252, 0, 0, 0, 38440, 0}, PriceCase{"EvilStone142", 10342, 0, 0, 0, 4872360, 0},
        // Other materials.
        PriceCase{"ReinforceStone", 12000, 0, 0, 1, 0, 450}, PriceCase{"ReloadAds", 12998, 0, 0, -1, -1, 0},
        PriceCase{"TreasureChest", 12999, 0, 0, 0, 0, 0}, PriceCase{"Snowflake", 11950, 0, 0, 1, 0, 200},
        PriceCase{"SlimeJelly31", 12813, 0, 0, 1, 0, 225}, PriceCase{"SlimeJelly23", 13802, 0, 0, 1, 0, 275},
        PriceCase{"OtherWorldItem7", 12907, 0, 0, 1, 0, 1300}, PriceCase{"SlimeArtifact00", 13036, 0, 0, 1, 0, 600},
        PriceCase{"SlimeArtifact01", 13037, 0, 0, 1, 0, 800}, PriceCase{"SlimeArtifact15", 13051, 0, 0, 1, 0, 800},
        PriceCase{"SlimeArtifact16", 13052, 0, 0, 0, 0, 0}, PriceCase{"SlimeArtifact19", 13055, 0, 0, 0, 0, 0},
        PriceCase{"AncientWings", 13056, 0, 0, 1, 0, 1800}, PriceCase{"JewelOfEvolution", 13503, 0, 0, 1, 0, 6000},
        PriceCase{"BrokenStone", 13900, 0, 0, 1, 0, 800}, PriceCase{"Gold", 10006, 0, 0, 0, 0, 0},
        // Usable items.
        PriceCase{"HpPotion0", 20000, 0, 0, 0, 200, 0}, PriceCase{"HpPotion8", 20008, 0, 0, 0, 2000000000, 0},
        PriceCase{"MpPotion5", 20105, 0, 0, 0, 1500000, 0},
        PriceCase{"MpPerPotion4", 21304, 0, 0, 0, 25000000000000, 0},
        PriceCase{"HpPerPotion0", 21200, 0, 0, 0, 100000000000, 0}, PriceCase{"Elixir0", 21000, 0, 0, 1, 0, 6},
        PriceCase{"Elixir8", 21008, 0, 0, 1, 0, 80}, PriceCase{"MoveSpeedPotion", 22000, 0, 0, 1, 0, 500},
        PriceCase{"ExpPotion", 22001, 0, 0, 1, 0, 600}, PriceCase{"OtherWorldItem00", 22500, 0, 0, 1, 0, 500},
        PriceCase{"OtherWorldItem31", 22531, 0, 0, 1, 0, 700}, PriceCase{"OtherWorldItem47", 22547, 0, 0, 1, 0, 1300},
        PriceCase{"OtherWorldItem08", 22508, 0, 0, 1, 0, 0}, PriceCase{"ResurrectionPotion", 23001, 0, 0, 1, 0, 2000},
        PriceCase{"BowEmblem", 23501, 0, 0, 1, 0, 12000}, PriceCase{"UniqueSwordRecipe", 30000, 0, 0, 0, -1, 0},
        // Equipment.
        PriceCase{"Sword0000", 100000, 1, 0, 0, 568, 0}, PriceCase{"Sword0401", 101004, 30, 0, 0, 40648, 0},
        PriceCase{"Sword0302", 102003, 10, 0, 0, 43746, 482},
        PriceCase{"SwordEvent0003", 103400, 20, 0, 0, 216730, 2400}, PriceCase{"Ring0500", 300005, 20, 0, 0, 5149, 0},
        PriceCase{"Armor0301", 201003, 20, 0, 0, 11951, 0},
        PriceCase{"Sword0502RarityUp1", 102005, 50, 1, 0, 2163215, 1170},
        PriceCase{"Sword0502", 102005, 50, 0, 0, 1297769, 1170},
        PriceCase{"Sword0403", 103004, 60, 0, 0, 4117114, 1964}, PriceCase{"Bow0403", 113004, 60, 0, 0, 4251949, 0},
        PriceCase{"Necklace0003", 313000, 60, 0, 0, 4039411, 1500},
        PriceCase{"Earring1202RarityUp1", 322012, 60, 1, 0, 3129031, 836},
        PriceCase{"ArmorDemon0003", 203940, 60, 0, 0, 2533839, 0}),
    test_support::CaseName{});

// Growth must be strict, so two equal neighbours fail too. Starting at -1 lets any price from 0 up
// pass at level 0. The price is returned directly, without ForceSetCost.
TEST(ItemPrices, GoldOfEquipmentGrowsWithLevel) {
    for (int id : {100004, 201004, 212004, 223004, 302004, 313004, 323004}) {
        std::int64_t previous = -1;
        for (int L = 0; L <= 750; L += 50) {
            ItemInfo it = atLevel(id, L);
            const std::int64_t gold = it.GetSettingCostGold(id);
            EXPECT_GT(gold, previous) << id << " at " << L;
            previous = gold;
        }
    }
}

// The id argument selects the formula, but the level comes from the record it is called on. The
// ring at level 10 asked about armour 203004 gives 320 + 20 + 180 = 520, where the last term is 18
// times its own level.
TEST(ItemPrices, FormulasReadTheRecordsLevelWhateverIdIsAsked) {
    const ItemInfo low = atLevel(300000, 10);
    const ItemInfo high = atLevel(300000, 100);
    EXPECT_LT(low.GetSettingCostGold(203004), high.GetSettingCostGold(203004));
    EXPECT_EQ(low.GetSettingCostZirl(203004), 320 + 5 * 4 + 18 * 10);
}

// SettingItem takes the plain level. At 60 it must reach the same prices as the Sword0403 row,
// which goes through atLevel and ForceSetCost, so the two ways of building a record cannot drift
// apart unnoticed.
TEST(ItemPrices, CreationSetsThePrices) {
    ItemInfo it;
    it.SettingItem(60, 103004, 1);
    EXPECT_EQ(it.costType, 0);
    EXPECT_EQ(it.costGold, 4117114);
    EXPECT_EQ(it.costZirl, 1964);
}

}  // namespace
}  // namespace game
