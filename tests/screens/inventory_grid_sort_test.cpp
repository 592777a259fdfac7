// The item grid's orders and filter tabs as tables of small bags: each entry's kind, equipment
// type, id and rarity -> the display order the exchange sorts leave, ties included, and the cells
// each filter tab shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/item_info.h"
#include "screens/inventory_ui.h"
#include "screens/item_grid.h"
#include "support/case_name.h"
#include "screens/inventory_grid_world.h"

namespace game {
namespace {

// Checks the ordering at two levels. The first table calls the ItemGridSort functions directly on
// two parallel arrays, container slots and rarities, and gets the other keys through a callback.
// The later tests fill a bag in InventoryGridWorld and read the shown slots back, with the order
// coming from a stored preference and the filter from the chosen tab. The last one checks how the
// rarity colour tables treat values out of range.
constexpr int kEquip = 3, kUsable = 2, kMaterial = 1, kNoItem = 0;
constexpr int kWeapon = 1, kGridSortArmor = 2, kGridSortHead = 3, kGridSortRing = 5;

// The rarity is given on its own and not derived from the id, because the sorts receive it in a
// separate array, while the other three fields reach them through the key callback.
struct Entry {
    int itemType;
    int equipType;
    int item;
    int rarity;
};

struct OrderCase {
    const char* name;
    int order;  // 1 rarity order, 2 type order, 9 the rarity-only order
    std::vector<Entry> bag;
    std::vector<int> expected;  // container slots in display order
};

class GridOrders : public ::testing::TestWithParam<OrderCase> {};

// Slots start as 0, 1, 2 and so on, so after the sort each value still names the bag entry it came
// from. Both arrays must be exchanged together, or a slot would end up beside another entry's
// rarity.
TEST_P(GridOrders, LeaveTheDisplayOrder) {
    const OrderCase& c = GetParam();
    std::vector<int> iconNum, iconRarity;
    for (std::size_t i = 0; i < c.bag.size(); ++i) {
        iconNum.push_back(static_cast<int>(i));
        iconRarity.push_back(c.bag[i].rarity);
    }
    // The index is a container slot, not a display position. The two differ after the first
    // exchange, so a sort has to pass the value held in iconNum.
    const ItemGridSort::KeysOf keys = [&c](int index) {
        const Entry& e = c.bag[static_cast<std::size_t>(index)];
        return ItemSortKeys{e.itemType, e.equipType, e.item};
    };
    // An order other than 1, 2 or 9 runs no sort, and the row would then compare the untouched
    // starting order.
    if (c.order == 1) ItemGridSort::RarityAndItemTypeOrder(iconNum, iconRarity, keys);
    if (c.order == 2) ItemGridSort::ItemTypeAndRarityAndItemLevelOrder(iconNum, iconRarity, keys);
    if (c.order == 9) ItemGridSort::RarityOrder(iconNum, iconRarity);
    EXPECT_EQ(iconNum, c.expected);
    for (std::size_t i = 0; i < iconNum.size(); ++i)
        EXPECT_EQ(iconRarity[i], c.bag[static_cast<std::size_t>(iconNum[i])].rarity) << "the rarity moves with its entry";
}

// In the tie row of the rarity order, exchanging the first and last of 0, 1, 2 gives 2, 1, 0,
// where a stable sort would give 2, 0, 1. Replacing the algorithm with a stable one therefore
// breaks expected results even though the keys are compared alike.
INSTANTIATE_TEST_SUITE_P(
    Table, GridOrders,
    ::testing::Values(
        OrderCase{"RarityOrderPutsALegendMaterialBeforeAUniqueWeapon", 1,
                  {{kEquip, kWeapon, 102000, 2}, {kMaterial, 0, 13500, 3}}, {1, 0}},
        OrderCase{"RarityOrderPutsEquipmentBeforeUsableBeforeMaterialAtOneRarity", 1,
                  {{kMaterial, 0, 12000, 1}, {kUsable, 0, 20000, 1}, {kEquip, kGridSortArmor, 201000, 1}}, {2, 1, 0}},
        OrderCase{"RarityOrderPutsWeaponsBeforeArmourAtOneRarity", 1,
                  {{kEquip, kGridSortArmor, 200000, 0}, {kEquip, kGridSortHead, 210000, 0}, {kEquip, kWeapon, 100000, 0}}, {2, 0, 1}},
        OrderCase{"RarityOrderPutsAnUndefinedIdLastAtItsRarity", 1,
                  {{kNoItem, 0, 99, 0}, {kMaterial, 0, 12000, 0}}, {1, 0}},
        // The exchange that brings the rare entry forward puts the tied pair the other way round;
        // a stable sort would keep it.
        OrderCase{"RarityOrderTiesEndWhereTheExchangesLeaveThem", 1,
                  {{kUsable, 0, 20000, 0}, {kUsable, 0, 20001, 0}, {kUsable, 0, 20002, 1}}, {2, 1, 0}},
        OrderCase{"TypeOrderPutsTheHigherIdFirstAmongEqualSwords", 2,
                  {{kEquip, kWeapon, 100001, 0}, {kEquip, kWeapon, 100005, 0}}, {1, 0}},
        OrderCase{"TypeOrderPutsPotionsBeforeMaterialsAtOneRarity", 2,
                  {{kMaterial, 0, 12000, 2}, {kUsable, 0, 20000, 2}}, {1, 0}},
        OrderCase{"TypeOrderPutsTheLowerEquipmentTypeBeforeTheHigherRarity", 2,
                  {{kEquip, kGridSortRing, 303000, 3}, {kEquip, kGridSortArmor, 203000, 3}, {kEquip, kWeapon, 100000, 0}}, {2, 1, 0}},
        OrderCase{"TypeOrderPutsTheHigherRarityFirstAmongOneEquipmentType", 2,
                  {{kEquip, kWeapon, 100009, 0}, {kEquip, kWeapon, 101000, 1}}, {1, 0}},
        OrderCase{"TypeOrderPutsEquipmentFirstWhateverItsRarity", 2,
                  {{kMaterial, 0, 13500, 3}, {kEquip, kGridSortArmor, 200000, 0}}, {1, 0}},
        OrderCase{"TypeOrderLeavesTiedMaterialsWhereTheExchangesLeaveThem", 2,
                  {{kMaterial, 0, 12000, 0}, {kMaterial, 0, 12001, 0}, {kMaterial, 0, 12002, 1}}, {2, 1, 0}},
        OrderCase{"RarityOnlyOrderLooksAtNothingElse", 9,
                  {{kMaterial, 0, 12000, 1}, {kEquip, kWeapon, 100000, 1}, {kUsable, 0, 20000, 4}}, {2, 1, 0}},
        OrderCase{"AnEmptyBagStaysEmpty", 1, {}, {}}),
    test_support::CaseName{});

// ---------------------------------------------------------------- through the tab

struct TabCase {
    const char* name;
    int filterTab;
    std::vector<int> shown;  // container slots shown, in display order
};

class FilterTabs : public ::testing::TestWithParam<TabCase> {};

// A bag of one of each kind: sword, armour, ring, HP potion, material, earring.
TEST_P(FilterTabs, ShowExactlyTheEntriesOfTheirKind) {
    test::InventoryGridWorld w;
    w.Build();
    // The ids fill slots 0 to 5 in this order, which is what the expected lists refer to. Tab 0
    // expects them unsorted, so the bag's own order must be active.
    for (int id : {100000, 200000, 300000, 20000, 12000, 320000}) w.Add(id, 3);
    w.inventory->SetInventoryPanel(true);
    // All cells exist before the filter is applied, so the shown list does not depend on build
    // batches.
    w.FramesUntilBuilt();
    w.inventory->SetInvenItemTypeView(GetParam().filterTab);
    EXPECT_EQ(w.ShownOrder(), GetParam().shown);
    // Only the number of navigable cells is compared here, not which ones they are.
    EXPECT_EQ(w.navigation->visibleIndices.size(), GetParam().shown.size()) << "the navigator follows the filter";
}

INSTANTIATE_TEST_SUITE_P(Table, FilterTabs,
                         ::testing::Values(TabCase{"AllShowsEveryEntry", 0, {0, 1, 2, 3, 4, 5}},
                                           TabCase{"WeaponsShowTheSword", 1, {0}},
                                           TabCase{"OtherEquipmentShowsArmourRingAndEarring", 2, {1, 2, 5}},
                                           TabCase{"UsableItemsShowThePotion", 3, {3}},
                                           TabCase{"MaterialsShowTheStone", 4, {4}}),
                         test_support::CaseName{});

struct StoredOrderCase {
    const char* name;
    int stored;
    std::vector<int> shown;
    const char* sortKeyText;
};

class StoredOrder : public ::testing::TestWithParam<StoredOrderCase> {};

// A bag of a normal sword, a legend jewel and an HP potion, in the order the store names.
TEST_P(StoredOrder, OrdersTheGridAndNamesItself) {
    test::InventoryGridWorld w;
    // Stored before Build, so the tab finds the value whenever it loads its order during setup or
    // opening.
    rt::SecurePrefs::setInt(InventoryUI::kOrderTypeKey, GetParam().stored);
    w.Build();
    w.Add(100000);
    w.Add(13500, 2);
    w.Add(20000, 5);
    w.inventory->SetInventoryPanel(true);
    w.FramesUntilBuilt();
    EXPECT_EQ(w.ShownOrder(), GetParam().shown);
    // This compares the localization key, not translated text, so no locale has to be loaded.
    EXPECT_STREQ(InventoryUI::OrderTextKey(w.inventory->invenOrderType), GetParam().sortKeyText);
}

// The slots are 0 sword, 1 jewel, 2 potion. Type order gives 0, 2, 1: the potion precedes the
// legend jewel because the item type outweighs rarity. Stored values 7 and -3 must fall back to
// acquisition order.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredOrder,
    ::testing::Values(StoredOrderCase{"AcquisitionKeepsTheBagsOrder", 0, {0, 1, 2}, "GetOrder"},
                      StoredOrderCase{"RarityPutsTheLegendJewelFirst", 1, {1, 0, 2}, "RarityOrder"},
                      StoredOrderCase{"TypePutsTheSwordFirst", 2, {0, 2, 1}, "TypeOrder"},
                      StoredOrderCase{"AnOrderAboveTheThreeReadsAsAcquisition", 7, {0, 1, 2}, "GetOrder"},
                      StoredOrderCase{"ANegativeOrderReadsAsAcquisition", -3, {0, 1, 2}, "GetOrder"}),
    test_support::CaseName{});

// The expected 1, 2, 0 holds only when the tab starts at order 0; the third press wraps round. The
// panel is never opened, so sorting has to work without it.
TEST(InventoryGridSortButton, CyclesTheOrdersAndStoresEach) {
    test::InventoryGridWorld w;
    w.Build();
    w.Add(20000, 5);
    w.Add(100000);
    std::vector<int> stored;
    for (int i = 0; i < 3; ++i) {
        w.inventory->ChangeInventoryItemSorting();
        w.FramesUntilBuilt();
        // The default of -1 keeps a missing entry distinct from a stored 0, which is a valid
        // order.
        stored.push_back(rt::SecurePrefs::getInt(InventoryUI::kOrderTypeKey, -1));
    }
    EXPECT_EQ(stored, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(w.inventory->invenOrderType, 0);
}

// Rows run from 0 to 5: -4 reads row 0, while 6 and 11 read row 5. The final check that rows 1 and
// 2 differ rules out a table that returns one colour for everything.
TEST(InventoryGridRarityTables, ReadEveryRarityThroughOneClampedRow) {
    EXPECT_EQ(ItemRarityTables::IconBackColor(-4), ItemRarityTables::IconBackColor(0));
    EXPECT_EQ(ItemRarityTables::IconBackColor(11), ItemRarityTables::IconBackColor(5));
    EXPECT_EQ(ItemRarityTables::LineColor(6), ItemRarityTables::LineColor(5));
    EXPECT_NE(ItemRarityTables::IconBackColor(1), ItemRarityTables::IconBackColor(2));
}

}  // namespace
}  // namespace game
