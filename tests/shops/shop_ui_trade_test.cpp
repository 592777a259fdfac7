// The stage shop's trade: the price rules, the buy-back list's merge, the space refusals, trades
// on a small scene (what moved, toasts, sounds, chatter), the count buttons on a fake real-time
// clock, the reload, and the texts the trade looks up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/find_component.h"
#include "platform/core/time.h"
#include "platform/text/localization.h"
#include "platform/ui/text.h"
#include "progression/npc_chatter_signals.h"
#include "shops/shop_trade_world.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::ShopTradeWorld;
using Ui = SoundEffectManager::UiSound;

constexpr int kUiTradeSword = 100000;
constexpr int kUiTradeArmor = 200000;
constexpr int kUiTradeHpPotion = 20000;
constexpr int kUiTradeMpPotion = 20100;
constexpr int kUiTradeStone = 10231;  // evil stone of difficulty 2, tower 5
constexpr int kEmblem = 23500;

// Copies the counts in list order, so comparing the result checks the order of the entries and how
// they were split, not only their total.
std::vector<int> Counts(const std::vector<ShopUI::Entry>& list) {
    std::vector<int> out;
    for (const auto& e : list) out.push_back(InventoryManager::GetEntryCount(*e));
    return out;
}

// ---------------------------------------------------------------- prices

struct PriceCase {
    const char* name;
    int id;
    int level;  // equipment only
    int count;  // stackables only
    std::int64_t unitGold;
    int unitZirl;
    int n;  // units priced, 0 the whole entry
    std::int64_t stockGold;
    std::int64_t resaleGold;
    int resaleZirl;
};

class ShopPrices : public ::testing::TestWithParam<PriceCase> {};

// Asks one entry for all its prices, so a change to one price rule that leaves another behind
// shows up here. The prices are for n units, and n at 0 means the whole entry: five potions at 50
// are priced as 250.
TEST_P(ShopPrices, OnePriceIsShownPaidAndAskedBack) {
    const PriceCase& c = GetParam();
    const auto e = ShopTradeWorld::Make(c.id, c.count, c.unitGold, c.unitZirl, c.level);
    ShopUI shop;
    const ShopUI::ShopPrice stock = shop.StockPrice(*e, c.n);
    EXPECT_EQ(stock.gold, rt::BigInt(c.stockGold));
    const ShopUI::ShopPrice resale = shop.ResalePrice(*e, c.n);
    EXPECT_EQ(resale.gold, rt::BigInt(c.resaleGold));
    EXPECT_EQ(resale.zirl, c.resaleZirl);
    // nowShopType decides which price BuyPriceOfShown gives: 1 gives the resale price, so a sale
    // can be undone without loss, and 0 gives the stock price. Without the step back to 0 the last
    // check would compare the resale price with the stock price.
    shop.nowShopType = 1;
    const ShopUI::ShopPrice buyBack = shop.BuyPriceOfShown(*e, c.n);
    EXPECT_EQ(buyBack.gold, resale.gold) << "buying back costs what the sale paid";
    EXPECT_EQ(buyBack.zirl, resale.zirl);
    shop.nowShopType = 0;
    EXPECT_EQ(shop.BuyPriceOfShown(*e, c.n).gold, stock.gold);
}

// Stacks resell for a tenth. The equipment rows fit a share of 10 percent that falls by 0.005 for
// each level above 1: level 9 gives 9.96 percent, so 2500 pays 249, and level 650 gives 10 - 649 *
// 0.005 = 6.755 percent, so 100000 pays 6755.
INSTANTIATE_TEST_SUITE_P(
    Table, ShopPrices,
    ::testing::Values(PriceCase{"level 1 sword of 1000 sells for 100", kUiTradeSword, 1, 0, 1000, 0, 0, 1000, 100, 0},
                      PriceCase{"five potions at 50 sell for 25", kUiTradeHpPotion, 0, 5, 50, 0, 0, 250, 25, 0},
                      PriceCase{"three of ten potions at 50 sell for 15", kUiTradeHpPotion, 0, 10, 50, 0, 3, 150, 15, 0},
                      PriceCase{"level 9 Zirl of 2500 shows and pays 249", kUiTradeSword, 9, 0, 0, 2500, 0, 0, 0, 249},
                      PriceCase{"level 650 keeps 6.755 percent", kUiTradeArmor, 650, 0, 100000, 0, 0, 100000, 6755, 0},
                      PriceCase{"gold and Zirl together", kUiTradeHpPotion, 0, 4, 1000, 100, 0, 4000, 400, 40}),
    test_support::CaseName{});

// ---------------------------------------------------------------- the buy-back list

class BuyBackMerge : public ::testing::Test {
protected:
    // Each call makes a new entry, as a separate sale would, so units that end up in an entry
    // already on the list got there by merging.
    void Sell(int id, int count) {
        const auto sold = ShopTradeWorld::Make(id, count, 10);
        ShopUI::AddToBuyBack(list, sold, count);
    }
    std::vector<ShopUI::Entry> list;
};

// An entry holds at most 9999 units. The first sale fills one exactly, so the 2001 open a second,
// and the next 500 pass over the full entry and raise the second to 2501.
TEST_F(BuyBackMerge, FullStacksStayAndTheRestJoinsTheOpenEntry) {
    Sell(kUiTradeHpPotion, 9999);
    Sell(kUiTradeHpPotion, 2001);
    EXPECT_EQ(Counts(list), (std::vector<int>{9999, 2001}));
    Sell(kUiTradeHpPotion, 500);
    EXPECT_EQ(Counts(list), (std::vector<int>{9999, 2501}));
}

TEST_F(BuyBackMerge, OtherIdsKeepTheirOwnEntriesAndBigSalesSplit) {
    Sell(kUiTradeMpPotion, 3);
    // The 25000 units open three entries of 9999, 9999 and 5002. The entry of 3 before them has
    // room but another id, so it takes none of them.
    Sell(kUiTradeHpPotion, 25000);
    // The 9998 units first top up the entry of 3, which takes 9996 to reach 9999, and the 2 left
    // over open a new entry at the end. One id can therefore stand on both sides of another.
    Sell(kUiTradeMpPotion, 9998);
    EXPECT_EQ(Counts(list), (std::vector<int>{9999, 9999, 9999, 5002, 2}));
    EXPECT_EQ(list[0]->id(), kUiTradeMpPotion);
    EXPECT_EQ(list[1]->id(), kUiTradeHpPotion);
    EXPECT_EQ(list[4]->id(), kUiTradeMpPotion);
}

TEST_F(BuyBackMerge, EquipmentJoinsAsTheVeryRecord) {
    const auto sword = ShopTradeWorld::Make(kUiTradeSword, 0, 1000, 0, 12);
    ShopUI::AddToBuyBack(list, sword, 1);
    ASSERT_EQ(list.size(), 1u);
    // Compares the handles and not the contents: equipment keeps its own record, level included,
    // so a buy-back returns the same piece and not a copy.
    EXPECT_EQ(list[0], sword);
}

// ---------------------------------------------------------------- space

struct SpaceCase {
    const char* name;
    int freeSlots;
    std::vector<std::pair<int, int>> partialStacks;  // (id, count) in the bag
    std::vector<std::pair<int, int>> stock;           // (id, count; 0 equipment) all selected or the first touched
    bool multi;
    int n;  // the single buy's count
    bool refused;
};

class ShopSpace : public ::testing::TestWithParam<SpaceCase> {};

TEST_P(ShopSpace, RefusesAPurchaseTheBagCannotHold) {
    const SpaceCase& c = GetParam();
    ShopTradeWorld t;
    // Far more gold than the goods cost, so space is the only thing that can refuse the purchase.
    t.SetMoney(1'000'000, 0);
    for (const auto& [id, count] : c.partialStacks) t.Put(ShopTradeWorld::Make(id, count, 1));
    // The partial stacks have to go in first. The bag is then filled up to a total that counts
    // them, which leaves exactly freeSlots slots open.
    t.FillBagTo(t.bag->GetMaxInvenNum() - c.freeSlots);
    for (const auto& [id, count] : c.stock) t.shop->shopItems.push_back(ShopTradeWorld::Make(id, count, 10, 0, 3));
    const int used = t.bag->GetCurInvenNum();
    if (c.multi) {
        // The selection is written straight into the fields instead of being tapped together, so
        // its summed cost has to be set by hand too. Both lists then hold the same entries.
        t.shop->selectedModeOnWithShopPanel = true;
        t.shop->buySelectItems = t.shop->shopItems;
        t.shop->selectedAccumCostGoldWithShopPanel = rt::BigInt(100);
    } else {
        t.SelectStock(0);
        t.shop->selectOneItemNum = c.n;
    }
    t.shop->ClickBuyBt();

    const std::vector<std::string> full = {"The inventory is full."};
    if (c.refused) {
        // A refusal leaves everything as it was: one toast, and no change to stock, gold or bag.
        // For a multi purchase this covers the whole selection, so nothing is bought up to the
        // point where the bag would overflow.
        EXPECT_EQ(t.Toasts(), full);
        EXPECT_EQ(t.shop->shopItems.size(), c.stock.size()) << "nothing bought";
        EXPECT_EQ(t.Gold(), 1'000'000);
        EXPECT_EQ(t.bag->GetCurInvenNum(), used);
        if (c.multi) {
            EXPECT_TRUE(t.shop->selectedModeOnWithShopPanel) << "the mode and selection stay";
            EXPECT_EQ(t.shop->buySelectItems.size(), c.stock.size());
        }
    } else {
        EXPECT_TRUE(t.Toasts().empty());
        EXPECT_LT(t.Gold(), 1'000'000);
    }
}

// The cap of 9999 decides the stack rows. With 9949 in the bag the room is 50: 30 + 30 is refused
// and 20 + 30 just fits, so entries of one id are added up before the check. Buying 10 of a stack
// of 100 is refused as well, although 10 would fit: a full bag has to have room for the stock
// entry's whole count.
INSTANTIATE_TEST_SUITE_P(
    Table, ShopSpace,
    ::testing::Values(SpaceCase{"one free slot and two equipment", 1, {}, {{kUiTradeSword, 0}, {kUiTradeArmor, 0}}, true, 0, true},
                      SpaceCase{"one free slot and one equipment", 1, {}, {{kUiTradeSword, 0}}, true, 0, false},
                      SpaceCase{"two stacks of one id share the room of its partial stack", 0, {{kUiTradeHpPotion, 9949}},
                                {{kUiTradeHpPotion, 30}, {kUiTradeHpPotion, 30}}, true, 0, true},
                      SpaceCase{"two stacks within the room", 0, {{kUiTradeHpPotion, 9949}}, {{kUiTradeHpPotion, 20}, {kUiTradeHpPotion, 30}},
                                true, 0, false},
                      SpaceCase{"a full bag with room for 50 refuses 10 of a stack of 100", 0, {{kUiTradeHpPotion, 9949}},
                                {{kUiTradeHpPotion, 100}}, false, 10, true},
                      SpaceCase{"a full bag takes a stack that fits its room", 0, {{kUiTradeHpPotion, 9949}}, {{kUiTradeHpPotion, 40}},
                                false, 40, false},
                      SpaceCase{"a full bag refuses equipment", 0, {}, {{kUiTradeSword, 0}}, false, 1, true}),
    test_support::CaseName{});

// ---------------------------------------------------------------- trades

class ShopTrades : public ::testing::Test {
protected:
    // The counters are static and outlive a test, so without the reset a count of 1 would depend
    // on what ran before. lastSold and lastBought are not cleared, so read them only after a trade
    // made in the same test.
    void SetUp() override { NpcChatterSignals::boughtCount = NpcChatterSignals::soldCount = 0; }
    ShopTradeWorld t;
};

TEST_F(ShopTrades, SellingThreeOfTenLeavesSevenAndPaysForThree) {
    const auto potions = t.Put(ShopTradeWorld::Make(kUiTradeHpPotion, 10, 50));
    t.SelectBag(potions);
    t.shop->selectOneItemNum = 3;
    // The shared button sells here because the selected entry comes from the bag. Three units at
    // 50 come to 150, and a tenth of that is the 15 paid.
    t.shop->ClickBuyOrSellBt();
    EXPECT_EQ(t.Units(kUiTradeHpPotion), 7);
    EXPECT_EQ(t.Gold(), 15);
    EXPECT_EQ(Counts(t.shop->selledItems), (std::vector<int>{3}));
    EXPECT_EQ(t.Played(Ui::ShopGold), 1);
    EXPECT_EQ(NpcChatterSignals::soldCount, 1);
    EXPECT_EQ(NpcChatterSignals::lastSold, (NpcChatterSold{3, 0}));
    EXPECT_FALSE(t.shop->itemDetailPopupOn);
}

TEST_F(ShopTrades, ASaleInZirlPaysWhatItShows) {
    const auto sword = t.Put(ShopTradeWorld::Make(kUiTradeSword, 0, 0, 2500, 9));
    t.SelectBag(sword);
    t.OpenPopup();
    // The price is read from the open popup before the sale, so the shown text and the paid sum
    // are both held to 249, which is 2500 at the 9.96 percent of level 9.
    const rt::Text* shown = rt::findComponent<rt::Text>(*t.PopupPart("Popup/MenuButtons/SellItem"), "CostBar0/Text");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), "249");
    t.shop->ClickSellBt();
    EXPECT_EQ(t.Zirl(), 249);
    ASSERT_EQ(t.shop->selledItems.size(), 1u);
    EXPECT_EQ(t.shop->selledItems[0], sword);
}

TEST_F(ShopTrades, ASoldStackIsBoughtBackForWhatItPaid) {
    const auto potions = t.Put(ShopTradeWorld::Make(kUiTradeHpPotion, 5, 50));
    t.SelectBag(potions);
    t.shop->selectOneItemNum = 5;
    t.shop->ClickSellBt();
    ASSERT_EQ(t.Gold(), 25);
    ASSERT_EQ(t.Units(kUiTradeHpPotion), 0);
    // The sale moved the stack to the buy-back list, so it has to be selected again there. The 25
    // earned are all the gold there is: the stock price of 250 could not be paid, and ending at 0
    // shows that the price matched the sale.
    t.SelectBuyBack(0);
    t.shop->selectOneItemNum = 5;
    t.shop->ClickBuyBt();
    EXPECT_EQ(t.Gold(), 0);
    EXPECT_EQ(t.Units(kUiTradeHpPotion), 5);
    EXPECT_TRUE(t.shop->selledItems.empty());
    EXPECT_EQ(NpcChatterSignals::lastBought, (NpcChatterBought{0, true, false}));
}

TEST_F(ShopTrades, BuyingPartOfAStockStackLowersIt) {
    t.SetMoney(1000, 0);
    t.shop->shopItems.push_back(ShopTradeWorld::Make(kUiTradeMpPotion, 20, 10));
    t.SelectStock(0);
    t.shop->selectOneItemNum = 5;
    t.shop->ClickBuyBt();
    EXPECT_EQ(t.Units(kUiTradeMpPotion), 5);
    EXPECT_EQ(Counts(t.shop->shopItems), (std::vector<int>{15}));
    EXPECT_EQ(t.Gold(), 950);
    EXPECT_EQ(t.Played(Ui::ShopBuy), 1);

    // No new selection is made: the entry lowered to 15 is still the selected one. Asking for all
    // 15 takes it out of the stock instead of leaving it there at 0.
    t.shop->selectOneItemNum = 15;
    t.shop->ClickBuyBt();
    EXPECT_EQ(t.Units(kUiTradeMpPotion), 20);
    EXPECT_TRUE(t.shop->shopItems.empty()) << "the whole count takes the entry";
}

TEST_F(ShopTrades, ACountOfNoneBuysNothing) {
    t.SetMoney(1000, 0);
    t.shop->shopItems.push_back(ShopTradeWorld::Make(kUiTradeMpPotion, 20, 10));
    t.SelectStock(0);
    // The count is set directly, since the minus button stops at 1. The gold would pay for the
    // whole stack, so only the count of 0 can be what holds the purchase back.
    t.shop->selectOneItemNum = 0;
    t.shop->ClickBuyBt();
    EXPECT_EQ(t.Gold(), 1000);
    EXPECT_EQ(Counts(t.shop->shopItems), (std::vector<int>{20}));
}

// The walk starts at the last selected and goes on past an entry that the gold cannot cover. From
// 400, c for 300 leaves 100, b for 200 is passed over with a toast, and a for 100 leaves 0. Only b
// stays in the stock, and the select mode ends all the same.
TEST_F(ShopTrades, AMultiBuyThatGoldPartlyCoversBuysFromTheLastSelectedBackwards) {
    t.SetMoney(400, 0);
    const auto a = ShopTradeWorld::Make(kUiTradeSword, 0, 100);
    const auto b = ShopTradeWorld::Make(kUiTradeArmor, 0, 200);
    const auto c = ShopTradeWorld::Make(kUiTradeSword + 1, 0, 300);
    t.shop->shopItems = {a, b, c};
    t.shop->buySelectItems = {a, b, c};
    t.shop->selectedModeOnWithShopPanel = true;
    t.shop->selectedAccumCostGoldWithShopPanel = rt::BigInt(600);
    t.shop->ClickBuyBt();
    EXPECT_EQ(t.Gold(), 0);
    ASSERT_EQ(t.bag->invenItemInfos.size(), 2u);
    EXPECT_EQ(t.bag->invenItemInfos[0], c) << "the last selected first";
    EXPECT_EQ(t.bag->invenItemInfos[1], a);
    EXPECT_EQ(t.Toasts(), (std::vector<std::string>{"Not enough gold."}));
    EXPECT_EQ(t.shop->shopItems, (std::vector<ShopUI::Entry>{b}));
    // The sounds are not one per bought entry: only two entries changed hands here.
    EXPECT_EQ(t.Played(Ui::ShopBuy), 3);
    EXPECT_FALSE(t.shop->selectedModeOnWithShopPanel);
}

TEST_F(ShopTrades, SellModeSellsTheSelectionAndSavesOnce) {
    const auto a = t.Put(ShopTradeWorld::Make(kUiTradeSword, 0, 1000));
    const auto b = t.Put(ShopTradeWorld::Make(kUiTradeHpPotion, 5, 50));
    const auto c = t.Put(ShopTradeWorld::Make(kUiTradeArmor, 0, 2000));
    const auto d = t.Put(ShopTradeWorld::Make(kUiTradeArmor, 0, 10, 0, 200));
    t.shop->sellSelectItems = {a, b, c, d};
    t.shop->selectedModeOn = true;
    // The payout does not come from this sum, which is 1 here. Each entry is priced on its own,
    // giving 100, 25 and 200, and d at level 200 gets about 9 percent of 10, which rounds down to
    // 0. It still moves to the buy-back list.
    t.shop->selectedAccumCostGold = rt::BigInt(1);
    t.shop->ClickSellBt();
    EXPECT_EQ(t.Gold(), 100 + 25 + 200 + 0);
    EXPECT_TRUE(t.bag->invenItemInfos.empty());
    EXPECT_EQ(t.shop->selledItems.size(), 4u);
    EXPECT_EQ(t.shop->selledItems[0], d) << "walked from the last selected";
    EXPECT_EQ(t.Played(Ui::ShopGold), 3) << "at most three coins";
    // The first number counts units and not entries: 1 + 5 + 1 + 1 = 8.
    EXPECT_EQ(NpcChatterSignals::lastSold, (NpcChatterSold{8, 0}));
    EXPECT_FALSE(t.shop->selectedModeOn);
}

// Pressing sell with an empty selection is a way out of the mode and not a trade, so the chatter
// must not hear of a sale.
TEST_F(ShopTrades, SellModeWithNothingSelectedLeavesTheMode) {
    t.shop->selectedModeOn = true;
    t.shop->ClickSellBt();
    EXPECT_FALSE(t.shop->selectedModeOn);
    EXPECT_EQ(NpcChatterSignals::soldCount, 0);
    EXPECT_EQ(t.Played(Ui::Button), 2) << "the mode's switch, then the sale's end";
}

struct RefusedSaleCase {
    const char* name;
    int id;
    bool locked;
    std::vector<std::string> toasts;
};

// Takes the world and the counter reset from ShopTrades and adds the parameter, so the refusals
// run on the same scene as the other trades.
class RefusedSale : public ShopTrades, public ::testing::WithParamInterface<RefusedSaleCase> {};

TEST_P(RefusedSale, KeepsTheEntryAndSoundsTheError) {
    const RefusedSaleCase& c = GetParam();
    const auto e = t.Put(ShopTradeWorld::Make(c.id, 1, 500));
    e->isLock = c.locked;
    t.SelectBag(e);
    t.shop->selectOneItemNum = 1;
    t.shop->ClickSellBt();
    EXPECT_EQ(t.bag->invenItemInfos.size(), 1u);
    EXPECT_EQ(t.Gold(), 0);
    EXPECT_EQ(t.Toasts(), c.toasts);
    // One error sound belongs to the refusal itself and each toast adds another: the locked sword
    // gives 2, and the emblem, refused without a toast, gives 1.
    EXPECT_EQ(t.Played(Ui::Error), static_cast<int>(1 + c.toasts.size())) << "the error toast sounds too";
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedSale,
                         ::testing::Values(RefusedSaleCase{"a locked entry", kUiTradeSword, true, {"Locked items can't be sold."}},
                                           RefusedSaleCase{"a weapon emblem", kEmblem, false, {}}),
                         test_support::CaseName{});

TEST_F(ShopTrades, TheEvilStoneQuestCountsTheBagAndTheStorage) {
    const auto stones = t.Put(ShopTradeWorld::Make(kUiTradeStone, 3, 10));
    // Four stones lie in the storage and one of the bag's three is sold, so the report has to say
    // 2 + 4 = 6. Counting the bag alone would report 2 and drop the stored stones from the quest.
    ASSERT_TRUE(t.storage->GetItem(ShopTradeWorld::Make(kUiTradeStone, 4, 10)));
    t.SelectBag(stones);
    t.shop->selectOneItemNum = 1;
    t.shop->ClickSellBt();
    ASSERT_FALSE(t.quests->reportedProgress.empty());
    EXPECT_EQ(t.quests->reportedProgress.back(),
              (QuestManager::ProgressReport{2, 5, QuestManager::QuestType::gettedEvilStone, 6}));
}

TEST_F(ShopTrades, TheReloadRunsOncePerFloorAndKeepsTheBuyBackList) {
    t.shop->selledItems.push_back(ShopTradeWorld::Make(kUiTradeHpPotion, 3, 10));
    t.shop->SetReloadPopup(true);
    // The repeated call must not run the reload again, which the single sound shows. The buy-back
    // list outlives the reload, so what was sold before it can still be bought back.
    t.shop->SetReloadPopup(true);
    EXPECT_TRUE(t.shop->reloadOk);
    EXPECT_EQ(t.Played(Ui::MissionClear), 1);
    EXPECT_EQ(Counts(t.shop->selledItems), (std::vector<int>{3}));
}

// ---------------------------------------------------------------- the count buttons

class ShopCountButtons : public ::testing::Test {
protected:
    void SetUp() override {
        t.shop->shopItems.push_back(ShopTradeWorld::Make(kUiTradeHpPotion, 20, 1));
        t.SelectStock(0);
        // At a time scale of 0 a timer on scaled time would stand still, so the counts move only
        // if the hold runs on real time. The scale is global, so TearDown has to put it back to 1
        // for the tests that follow.
        rt::Time::setTimeScale(0.0f);
    }
    void TearDown() override { rt::Time::setTimeScale(1.0f); }
    // Moves the fake clock in steps of 10 ms, one frame each; returns the clock's times at which
    // the count changed.
    std::vector<double> Run(double seconds) {
        std::vector<double> changes;
        int last = t.shop->selectOneItemNum;
        // Adding 0.5 rounds the frame count, so 2.5 seconds give 250 frames even if the product
        // lands just below. The clock moves before the frame runs, so a change is noted at the
        // time that frame saw. Noted times are relative to start, which a test has to set before
        // the hold if it reads them.
        for (int i = 0; i < static_cast<int>(seconds * 100.0 + 0.5); ++i) {
            t.now += 0.01;
            t.w.runner.frame(0.01f);
            if (t.shop->selectOneItemNum != last) changes.push_back(t.now - start);
            last = t.shop->selectOneItemNum;
        }
        return changes;
    }
    ShopTradeWorld t;
    double start = 0.0;
};

TEST_F(ShopCountButtons, HeldPlusWaitsOneSecondThenShorterAndStopsAtTheStack) {
    t.shop->selectOneItemNum = 1;
    start = t.now;
    t.shop->ClickChangeItemNum(1);
    EXPECT_EQ(t.shop->selectOneItemNum, 2) << "the first step comes at once";
    const std::vector<double> changes = Run(2.5);
    // The gaps shrink from 1.0 to 0.7, 0.4 and 0.32 seconds. The clock moves in steps of 0.01, so
    // a change may be seen one frame late, which the tolerance of 0.011 allows.
    const std::vector<double> expected = {1.0, 1.7, 2.1, 2.42};
    ASSERT_EQ(changes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(changes[i], expected[i], 0.011) << "step " << i;

    // The first hold was not released, so this press also has to take over from a running one. It
    // gives 19 at once, the next step gives 20, and the hold ends there by itself with
    // changeItemPlusNum back at 0.
    t.shop->selectOneItemNum = 18;
    t.shop->ClickChangeItemNum(1);
    Run(5.0);
    EXPECT_EQ(t.shop->selectOneItemNum, 20) << "the stack's count ends it";
    EXPECT_EQ(t.shop->changeItemPlusNum, 0);
}

TEST_F(ShopCountButtons, HeldMinusStopsAtOneAndReleaseStopsAtOnce) {
    t.shop->selectOneItemNum = 2;
    t.shop->ClickChangeItemNum(-1);
    // The press itself goes from 2 to 1, and three more seconds of holding must not reach 0, a
    // count that would buy nothing.
    Run(3.0);
    EXPECT_EQ(t.shop->selectOneItemNum, 1);
    EXPECT_EQ(t.shop->changeItemPlusNum, 0);

    t.shop->ClickChangeItemNum(1);
    t.shop->EndChangeItemNum();
    // Three seconds are well past the first wait of one second, so a hold that outlived its
    // release would have made a further step by now.
    Run(3.0);
    EXPECT_EQ(t.shop->selectOneItemNum, 2);
}

// ---------------------------------------------------------------- texts

TEST(ShopTradeTexts, EveryKeyHasItsTextInEveryLanguage) {
    rt::Localization::start();
    // The keys come from the shop itself, so a key added to its list is covered without a change
    // here. Each locale is passed explicitly, so the check does not depend on the selected
    // language.
    for (const auto& [table, key] : ShopUI::TradeTextKeys())
        for (const rt::Locale& locale : rt::Localization::locales()) {
            const auto text = rt::Localization::find(table, key, &locale);
            EXPECT_TRUE(text && !text->empty()) << table << "/" << key << " in " << locale.code;
        }
}

}  // namespace
}  // namespace game
