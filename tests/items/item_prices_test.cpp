// Price types and unit prices in gold and Zirl.
#include <gtest/gtest.h>

#include "items/item_info.h"

namespace game {
namespace {

// A record of the id at item level L (prices read the record's level).
ItemInfo atLevel(int id, int L, int rarityUp = 0) {
    ItemInfo it;
    it.item = static_cast<ItemInfo::Item>(id);
    it.SettingThisItemType();
    it.SetItemEquipmentType();
    it.rarityUp = rarityUp;
    it.itemLevel = L + it.ThisItemRarity();
    return it;
}

struct PriceCase {
    int id;
    int level;
    int rarityUp;
    int type;
    std::int64_t gold;
    std::int32_t zirl;
};

class Prices : public ::testing::TestWithParam<PriceCase> {};

TEST_P(Prices, TypeGoldAndZirl) {
    const PriceCase& c = GetParam();
    ItemInfo it = atLevel(c.id, c.level, c.rarityUp);
    it.ForceSetCost();
    EXPECT_EQ(it.costType, c.type) << c.id;
    EXPECT_EQ(it.costGold, c.gold) << c.id;
    EXPECT_EQ(it.costZirl, c.zirl) << c.id;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Prices,
    ::testing::Values(
        // Evil stones: band 0 by tower, band 1 flat, higher bands by tower and all floors.
        PriceCase{10200, 0, 0, 0, 40, 0}, PriceCase{10205, 0, 0, 0, 800, 0},
        PriceCase{10213, 0, 0, 0, 7640, 0}, PriceCase{10225, 0, 0, 0, 7640, 0},
        PriceCase{10226, 0, 0, 0, 7720, 0}, PriceCase{10251, 0, 0, 0, 35880, 0},
        PriceCase{10252, 0, 0, 0, 38440, 0}, PriceCase{10342, 0, 0, 0, 4872360, 0},
        // Other materials.
        PriceCase{12000, 0, 0, 1, 0, 450}, PriceCase{12998, 0, 0, -1, -1, 0}, PriceCase{12999, 0, 0, 0, 0, 0},
        PriceCase{11950, 0, 0, 1, 0, 200}, PriceCase{12813, 0, 0, 1, 0, 225}, PriceCase{13802, 0, 0, 1, 0, 275},
        PriceCase{12907, 0, 0, 1, 0, 1300}, PriceCase{13036, 0, 0, 1, 0, 600}, PriceCase{13037, 0, 0, 1, 0, 800},
        PriceCase{13051, 0, 0, 1, 0, 800}, PriceCase{13052, 0, 0, 0, 0, 0}, PriceCase{13055, 0, 0, 0, 0, 0},
        PriceCase{13056, 0, 0, 1, 0, 1800}, PriceCase{13503, 0, 0, 1, 0, 6000}, PriceCase{13900, 0, 0, 1, 0, 800},
        PriceCase{10006, 0, 0, 0, 0, 0},
        // Usable items.
        PriceCase{20000, 0, 0, 0, 200, 0}, PriceCase{20008, 0, 0, 0, 2000000000, 0},
        PriceCase{20105, 0, 0, 0, 1500000, 0}, PriceCase{21304, 0, 0, 0, 25000000000000, 0},
        PriceCase{21200, 0, 0, 0, 100000000000, 0}, PriceCase{21000, 0, 0, 1, 0, 6},
        PriceCase{21008, 0, 0, 1, 0, 80}, PriceCase{22000, 0, 0, 1, 0, 500}, PriceCase{22001, 0, 0, 1, 0, 600},
        PriceCase{22500, 0, 0, 1, 0, 500}, PriceCase{22531, 0, 0, 1, 0, 700}, PriceCase{22547, 0, 0, 1, 0, 1300},
        PriceCase{22508, 0, 0, 1, 0, 0}, PriceCase{23001, 0, 0, 1, 0, 2000}, PriceCase{23501, 0, 0, 1, 0, 12000},
        PriceCase{30000, 0, 0, 0, -1, 0},
        // Equipment.
        PriceCase{100000, 1, 0, 0, 568, 0}, PriceCase{101004, 30, 0, 0, 40648, 0},
        PriceCase{102003, 10, 0, 0, 43746, 482}, PriceCase{103400, 20, 0, 0, 216730, 2400},
        PriceCase{300005, 20, 0, 0, 5149, 0}, PriceCase{201003, 20, 0, 0, 11951, 0},
        PriceCase{102005, 50, 1, 0, 2163215, 1170}, PriceCase{102005, 50, 0, 0, 1297769, 1170},
        PriceCase{103004, 60, 0, 0, 4117114, 1964}, PriceCase{113004, 60, 0, 0, 4251949, 0},
        PriceCase{313000, 60, 0, 0, 4039411, 1500}, PriceCase{322012, 60, 1, 0, 3129031, 836},
        PriceCase{203940, 60, 0, 0, 2533839, 0}));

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

TEST(ItemPrices, FormulasReadTheRecordsLevelWhateverIdIsAsked) {
    const ItemInfo low = atLevel(300000, 10);
    const ItemInfo high = atLevel(300000, 100);
    EXPECT_LT(low.GetSettingCostGold(203004), high.GetSettingCostGold(203004));
    EXPECT_EQ(low.GetSettingCostZirl(203004), 320 + 5 * 4 + 18 * 10);
}

TEST(ItemPrices, CreationSetsThePrices) {
    ItemInfo it;
    it.SettingItem(60, 103004, 1);
    EXPECT_EQ(it.costType, 0);
    EXPECT_EQ(it.costGold, 4117114);
    EXPECT_EQ(it.costZirl, 1964);
}

}  // namespace
}  // namespace game
