// The stage shop's fill of the shared detail popup: what it changes of the inventory's fill
// (trade button, lock icon, grade badge, jewels, count buttons), the count the popup opens with,
// the price line, the selected entry and the compared slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/find_component.h"
#include "platform/ui/text.h"
#include "shops/shop_trade_world.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::ShopTradeWorld;
using Slot = EquipmentManager::EquipmentSlot;

// Opens the shop's detail popup on chosen records and reads back which of its parts are shown and
// what their texts say. A test puts a record into the stock, the buy-back list or the bag, selects
// it and calls OpenPopup, which sets the compared slot, fills the popup and then runs the shop's
// second fill step. The selection has to come first, since these steps work on the selected entry.
// The opening count is also tested alone, as plain arithmetic without a scene.
constexpr int kUiDetailRing = 301000;
constexpr int kArmor = 201000;
constexpr int kHpPotion = 20000;
constexpr int kStone = 12000;

std::string TextOf(const ShopTradeWorld& t, const std::string& path) {
    rt::GameObject* go = t.PopupPart(path);
    const rt::Text* text = go ? go->getComponent<rt::Text>() : nullptr;
    return text ? std::string(text->text()) : std::string("<none>");
}

// ---------------------------------------------------------------- the popup's count

struct AffordCase {
    const char* name;
    int count;
    // The unit prices are for one piece; the two amounts after them are what the player holds.
    std::int64_t unitGold;
    int unitZirl;
    std::int64_t gold;
    std::int64_t zirl;
    int opens;
};

class PopupCount : public ::testing::TestWithParam<AffordCase> {};

// The expected count is the smallest of the stack and what each currency pays for, rounded down,
// but at least 1. 1250 gold at 100 gives 12; 10000 would give 100 and is cut to the stack of 50;
// 50 gold gives 0 and is raised to 1. With 35 Zirl at 10 the limit is 3 although the gold would
// do. A price of zero sets no limit.
TEST_P(PopupCount, OpensAtWhatThePlayerCanPay) {
    const AffordCase& c = GetParam();
    EXPECT_EQ(ShopUI::AffordableCount(c.count, {rt::BigInt(c.unitGold), c.unitZirl}, rt::BigInt(c.gold), c.zirl), c.opens);
}

INSTANTIATE_TEST_SUITE_P(Table, PopupCount,
                         ::testing::Values(AffordCase{"1250 gold buys 12 of 50 at 100", 50, 100, 0, 1250, 0, 12},
                                           AffordCase{"10000 gold buys all 50", 50, 100, 0, 10000, 0, 50},
                                           AffordCase{"50 gold still opens at 1", 50, 100, 0, 50, 0, 1},
                                           AffordCase{"Zirl limits below gold", 50, 100, 10, 10000, 35, 3},
                                           AffordCase{"a free entry opens whole", 30, 0, 0, 0, 0, 30}),
                         test_support::CaseName{});

TEST(ShopDetailFill, AStockStackOpensAtTheAffordableCount) {
    ShopTradeWorld t;
    t.SetMoney(1250, 0);
    t.shop->shopItems.push_back(ShopTradeWorld::Make(kHpPotion, 50, 100));
    t.SelectStock(0);
    t.OpenPopup();
    EXPECT_EQ(t.shop->selectOneItemNum, 12);
    EXPECT_EQ(TextOf(t, "Popup/ItemBox/NumberArea/Text"), "12");
    // The bar shows the price of the whole opening count, 12 times 100, and not the unit price.
    EXPECT_EQ(TextOf(t, "Popup/MenuButtons/SellItem/CostBar0/Text"), "1.200 K") << "the short number form";
    // Make leaves the Zirl price at 0 here, so the second price bar has nothing to show.
    EXPECT_FALSE(t.Shown("Popup/MenuButtons/SellItem/CostBar1"));
}

// ---------------------------------------------------------------- the fill's differences

enum class Side { Stock, Bag };

// Equipment rows use a count of 0 and expect no count buttons. The label of the use button is
// compared only in rows where that button is shown.
struct FillCase {
    const char* name;
    Side side;
    int id;
    int count;
    std::string trade;  // "SellItem" / "Text"
    bool use;
    std::string useText;
    bool lock;
    bool grade;
    bool countButtons;
};

class ShopDetailDifferences : public ::testing::TestWithParam<FillCase> {};

TEST_P(ShopDetailDifferences, ShowOnlyWhatTheShopOffers) {
    const FillCase& c = GetParam();
    ShopTradeWorld t;
    // Far more than the dearest row needs (40 pieces at 10 are 400), so money never lowers the
    // opening count in this table.
    t.SetMoney(1'000'000, 0);
    const auto e = ShopTradeWorld::Make(c.id, c.count, 10, 0, 30);
    // What an earlier inventory popup left shown.
    for (const char* name : {"Popup/MenuButtons/QuickItem", "Popup/MenuButtons/DropItem", "Popup/JewelContents/Jewel0",
                             "Popup/MinusBtDark", "Popup/PlusBtStorage"})
        t.PopupPart(name)->setActive(true);
    if (c.side == Side::Stock) {
        t.shop->shopItems.push_back(e);
        t.SelectStock(0);
    } else {
        t.Put(e);
        t.SelectBag(e);
    }
    t.OpenPopup();

    EXPECT_EQ(TextOf(t, "Popup/MenuButtons/SellItem/Text"), c.trade);
    EXPECT_TRUE(t.Shown("Popup/MenuButtons/SellItem"));
    // QuickItem and DropItem were switched on above, so finding them hidden proves that the fill
    // turns them off and does not rely on how the popup was built.
    for (const char* hidden : {"QuickItem", "DropItem", "SellItemDarkShop", "StorageItem", "SellItemEventShop"})
        EXPECT_FALSE(t.Shown(std::string("Popup/MenuButtons/") + hidden)) << hidden;
    EXPECT_EQ(t.Shown("Popup/MenuButtons/UseItem"), c.use);
    if (c.use) {
        EXPECT_EQ(TextOf(t, "Popup/MenuButtons/UseItem/Text"), c.useText);
    }
    // The table ties the lock to the player's own records and the grade badge to own equipment, so
    // a stock entry shows neither.
    EXPECT_EQ(t.Shown("Popup/LockBt"), c.lock);
    EXPECT_EQ(t.Shown("Popup/ItemGrade"), c.grade);
    EXPECT_FALSE(t.Shown("Popup/JewelContents/Jewel0")) << "no jewel shortcuts in the shop";
    EXPECT_EQ(t.Shown("Popup/MinusBt"), c.countButtons);
    EXPECT_EQ(t.Shown("Popup/PlusBt"), c.countButtons);
    for (const char* other : {"MinusBtDark", "PlusBtDark", "MinusBtStorage", "PlusBtStorage", "MinusBtEvent", "PlusBtEvent"})
        EXPECT_FALSE(t.Shown(std::string("Popup/") + other)) << other;
    // A stack opens at its full count. Equipment opens at 1 although its record holds 0, because
    // one piece is traded.
    EXPECT_EQ(t.shop->selectOneItemNum, c.countButtons ? c.count : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShopDetailDifferences,
    ::testing::Values(FillCase{"stock equipment", Side::Stock, kArmor, 0, "Buy", false, "", false, false, false},
                      FillCase{"own equipment", Side::Bag, kArmor, 0, "Sell", true, "Equip", true, true, false},
                      FillCase{"a stock stack", Side::Stock, kHpPotion, 40, "Buy", false, "", false, false, true},
                      FillCase{"an own potion stack", Side::Bag, kHpPotion, 40, "Sell", true, "Use", true, false, true},
                      FillCase{"an own material", Side::Bag, kStone, 7, "Sell", false, "", true, false, true}),
    test_support::CaseName{});

TEST(ShopDetailFill, TheSecondHalfShowsTheShopsCompareButton) {
    ShopTradeWorld t;
    // The worn ring is what the second half compares with. It has to be in Ring0, the slot a ring
    // is compared with first; otherwise the checks on that half would have nothing to show.
    const auto worn = t.Put(ShopTradeWorld::Make(kUiDetailRing, 0, 10, 0, 20));
    ASSERT_TRUE(t.w.equipment->EquipItem(Slot::Ring0, worn));
    t.shop->shopItems.push_back(ShopTradeWorld::Make(kUiDetailRing, 0, 10, 0, 25));
    t.SelectStock(0);
    t.OpenPopup();
    EXPECT_EQ(t.shop->equipSlot, Slot::Ring0);
    ASSERT_TRUE(t.Shown("Popup_Second"));
    EXPECT_TRUE(t.Shown("Popup_Second/ChangeItemBtWithShop"));
    EXPECT_FALSE(t.Shown("Popup_Second/ChangeItemBt"));
    EXPECT_TRUE(t.Shown("Popup_Second/LockBt"));

    // Ring1 is empty: the slot moves on and the halves stay as they were.
    t.shop->ClickChangeOtherEquipItem();
    EXPECT_EQ(t.shop->equipSlot, Slot::Ring1);
    EXPECT_TRUE(t.Shown("Popup_Second"));
}

TEST(ShopDetailFill, ANullEntryClosesThePopup) {
    ShopTradeWorld t;
    t.shop->shopItems.push_back(ShopTradeWorld::Make(kHpPotion, 5, 10));
    t.SelectStock(0);
    t.OpenPopup();
    // Makes sure the popup was open, or the checks after the null entry would prove nothing.
    ASSERT_TRUE(t.Popup()->activeSelf());
    t.shop->SetDetailItemInfo(0, nullptr, true);
    EXPECT_FALSE(t.Popup()->activeSelf());
    // The popup's active state and the shop's own flag are separate values, and OpenPopup sets
    // both, so closing must clear both.
    EXPECT_FALSE(t.shop->itemDetailPopupOn);
}

// ---------------------------------------------------------------- the selected entry and its slot

TEST(ShopDetailSelection, ReadsTheBagTheStockOrTheBuyBackList) {
    // The three lists hold different records, so the returned pointer tells which list was read.
    // The bag is chosen by nowSelectType 1; with 0, nowShopType decides between stock (0) and
    // buy-back (1).
    ShopTradeWorld t;
    const auto own = t.Put(ShopTradeWorld::Make(kArmor, 0, 10));
    const auto stock = ShopTradeWorld::Make(kUiDetailRing, 0, 10);
    const auto sold = ShopTradeWorld::Make(kHpPotion, 3, 10);
    t.shop->shopItems.push_back(stock);
    t.shop->selledItems.push_back(sold);
    t.SelectBag(own);
    EXPECT_EQ(t.shop->GetSelectItemInfo(), own.get());
    t.SelectStock(0);
    EXPECT_EQ(t.shop->GetSelectItemInfo(), stock.get());
    t.SelectBuyBack(0);
    EXPECT_EQ(t.shop->GetSelectItemInfo(), sold.get());
    // The buy-back list holds one record, so index 1 is the first one past its end. The answer
    // must be null and not a read outside the list.
    t.SelectBuyBack(1);
    EXPECT_EQ(t.shop->GetSelectItemInfo(), nullptr) << "out of the list";
}

struct SlotCase {
    const char* name;
    int id;
    Slot slot;
};

class ShopComparedSlot : public ::testing::TestWithParam<SlotCase> {};

TEST_P(ShopComparedSlot, IsTheFirstSlotOfTheType) {
    const SlotCase& c = GetParam();
    ShopTradeWorld t;
    t.shop->shopItems.push_back(ShopTradeWorld::Make(c.id, 1, 10));
    t.SelectStock(0);
    // The argument is the select type, 0 for the shop's side, as in OpenPopup. The slot comes from
    // the selected entry, so the selection above must be made first.
    t.shop->SetEquipmentSlot(0);
    // For a ring, which can go into Ring0 or Ring1, the first is expected. A potion cannot be worn
    // and gives None.
    EXPECT_EQ(t.shop->equipSlot, c.slot);
}

INSTANTIATE_TEST_SUITE_P(Table, ShopComparedSlot,
                         ::testing::Values(SlotCase{"weapon", 100000, Slot::Weapon0}, SlotCase{"armour", 200000, Slot::Armor},
                                           SlotCase{"head", 210000, Slot::Head}, SlotCase{"shoes", 220000, Slot::Shoes},
                                           SlotCase{"ring", 300000, Slot::Ring0}, SlotCase{"necklace", 310000, Slot::Necklace},
                                           SlotCase{"earring", 320000, Slot::Earring},
                                           SlotCase{"potion", kHpPotion, Slot::None}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game
