// The event shop on a player fixture with the server clock inside the Christmas event: the stock
// of a roll by difficulty and worn weapon, buying for snowflakes (bag only, one entry or a
// selection, refusals with their toasts), the popup's count and price, the countdown label and
// its end, the empty buy-back tab and a drawn frame of the open screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

#include "hud/message_popup_ui.h"
#include "hud/runtime_ui_text.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/storage_manager.h"
#include "platform/core/game_object.h"
#include "platform/data/date_time.h"
#include "platform/text/localization.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/body_test_world.h"
#include "screens/inventory_ui.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/event_check_manager.h"
#include "shops/event_shop_ui.h"
#include "shops/server_time_manager.h"
#include "shops/shop_ui.h"
#include "support/case_name.h"

namespace game {
namespace {

using Item = ItemInfo::Item;
using UiSound = SoundEffectManager::UiSound;

// Snowflakes are an ordinary bag item, so the tests pay in with Put and read the balance with
// Units.
constexpr int kSnow = EventShopUI::kSnowflakeItem;
int Id(Item i) { return static_cast<int>(i); }

// The event's last second, 2026-01-20 23:59:59 UTC.
const rt::DateTime kEventEnd = rt::DateTime::utc(2026, 1, 20, 23, 59, 59);

// A scene with just the components the event shop works with. Tests set the server clock with
// InEvent, fill the bag with Put, open the shop and touch entries by item id, then read back the
// bag, the toasts and the label texts. Two clocks are under the test's control: the server clock
// decides how much of the event is left, and now stands for the real time that the countdown
// routine waits on.
class EventShopWorld {
public:
    EventShopWorld() {
        rt::Localization::start();
        rt::Localization::selectLocale("en");
        w.Build([this](test::BodyWorld& b) {
            b.gameManager->addComponent<MessagePopupUI>();
            storage = b.gameManager->addComponent<StorageManager>();
            bag = b.gameManager->addComponent<InventoryManager>();
            clock = b.gameManager->addComponent<ServerTimeManager>();
            events = b.gameManager->addComponent<EventCheckManager>();
            stage = b.gameManager->addComponent<ShopUI>();
            shop = b.gameManager->addComponent<EventShopUI>();
            // The detail popup is built here because PopupPrice, PopupShown and the option rows
            // are looked up by path in this scene.
            BuildItemDetailPopup(*rt::ui::createObject(b.scene, "Canvas2"));
        });
        // The lambda reads now through this, so a test moves real time by adding to now, and the
        // world must stay at its address while the shop lives.
        shop->realClock = [this] { return now; };
        // The entry list and its count are separate fields and must be reset together; the tests
        // then start from an empty bag.
        bag->invenItemInfos.clear();
        bag->curInvenNum = 0;
        InEvent(2, 3, 4, 30);
    }

    // The clock inside the event with d days, h hours, m minutes and s seconds left.
    void InEvent(int d, int h, int m, int s) {
        // Widened to 64 bits before multiplying. The default 2, 3, 4, 30 gives 183870 seconds,
        // which is taken off the event's last second.
        const std::int64_t left = ((static_cast<std::int64_t>(d) * 24 + h) * 60 + m) * 60 + s;
        clock->SetSyncedForTest(kEventEnd.utcTicks() - left * rt::DateTime::kTicksPerSecond);
    }

    // Appends a new entry directly, without merging it into an existing stack, and sets the count
    // to the new list size. SettingItem takes the level before the id.
    void Put(int id, int count, int level = 1) {
        auto e = std::make_shared<ItemInfo>();
        e->SettingItem(level, id, count);
        bag->invenItemInfos.push_back(e);
        bag->curInvenNum = static_cast<int>(bag->invenItemInfos.size());
    }
    // Each Put takes one more slot even though the id repeats, which is what brings the loop to
    // its end.
    void FillBagTo(int used) {
        while (bag->GetCurInvenNum() < used) Put(12001, 1);
    }
    int Units(int id) const { return bag->GetItemAmountNum(id); }

    // The frame after opening lets per-frame work run before a test reads the labels.
    void Open() {
        shop->SetShopPanel(true);
        w.Frames(1);
    }
    // The stock entry of an id, or null.
    ShopUI::Entry Entry(int id) const {
        for (const auto& e : shop->shopItems)
            if (e->id() == id) return e;
        return nullptr;
    }
    // The index in the stock list, which is not the cell on screen; PositionOf turns it into one.
    int IndexOf(int id) const {
        for (std::size_t i = 0; i < shop->shopItems.size(); ++i)
            if (shop->shopItems[i]->id() == id) return static_cast<int>(i);
        return -1;
    }
    // The grid position that shows stock entry `id`.
    int PositionOf(int id) const {
        // The grid has its own order: iconNum[p] holds the stock index shown in cell p, and
        // touches are given as cells, so the index from IndexOf has to be searched for here.
        const ItemGrid& grid = shop->GetShopGrid();
        for (std::size_t p = 0; p < grid.iconNum.size(); ++p)
            if (grid.iconNum[p] == IndexOf(id)) return static_cast<int>(p);
        return -1;
    }
    // Touches stock entry `id` (outside buy mode: opens its popup).
    void Touch(int id) { shop->TouchIconWithShopPanel(PositionOf(id)); }

    // Texts in the order they were shown, so comparing the whole list also catches an extra or
    // repeated toast.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (const auto& m : w.gameManager->getComponent<MessagePopupUI>()->shownMessages) out.push_back(m.text);
        return out;
    }
    int Played(UiSound s) const { return w.sounds->Played(s); }
    std::string TextAt(const std::string& pathUnderCanvas) const {
        rt::GameObject* go = w.scene.findIncludingInactive(pathUnderCanvas);
        rt::Text* t = go ? go->getComponent<rt::Text>() : nullptr;
        return t ? std::string(t->text()) : "<none>";
    }
    std::string Timer() const { return TextAt(std::string(EventShopUI::kPanelPath) + "/" + EventShopUI::kTimerPath); }
    std::string PopupPrice() const {
        return TextAt(std::string(InventoryUI::kDetailPopupPath) + "/Popup/MenuButtons/SellItemEventShop/CostBar0/Text");
    }
    // Looks at the popup's own active flag only, not at its parents.
    bool PopupShown() const {
        rt::GameObject* popup = w.scene.findIncludingInactive(InventoryUI::kDetailPopupPath);
        return popup && popup->activeSelf();
    }

    // The pointers below borrow components that live in this scene, so they are valid only as long
    // as w is.
    test::BodyWorld w;
    InventoryManager* bag = nullptr;
    StorageManager* storage = nullptr;
    ServerTimeManager* clock = nullptr;
    EventCheckManager* events = nullptr;
    ShopUI* stage = nullptr;
    EventShopUI* shop = nullptr;
    double now = 100.0;
};

// ---------------------------------------------------------------- the stock

struct ShopUiStockCase {
    // One row of the stock table: the two inputs of StockPlan, then the size of the plan, the
    // stones in it, and the level and price of its sword.
    const char* name;
    int difficulty;
    int wornLevel;  // 0: no weapon worn
    int entries;
    int stones;     // 0: no stone entry
    int swordLevel;
    int swordPrice;
};

class EventStock : public ::testing::TestWithParam<ShopUiStockCase> {};

TEST_P(EventStock, FollowsDifficultyAndTheWornWeapon) {
    const ShopUiStockCase& c = GetParam();
    // StockPlan is static and works from its two arguments alone, so these cases need no scene or
    // clock.
    const auto plan = EventShopUI::StockPlan(c.difficulty, c.wornLevel);
    ASSERT_EQ(static_cast<int>(plan.size()), c.entries);
    int stones = 0;
    int stonePrice = 0;
    for (const auto& e : plan) {
        // The stone entry may be absent, in which case both sums stay 0 and the checks below still
        // hold for the rows without stones.
        if (e.id == Id(Item::ReinforceStone)) {
            stones = e.count;
            stonePrice = e.count * e.snowflakeCost;
        }
    }
    EXPECT_EQ(stones, c.stones);
    // A stone costs 10 snowflakes, so the 20 stones of difficulty 3 come to 200.
    EXPECT_EQ(stonePrice, c.stones * 10);
    // The sword closes the list and the move speed potion opens it, whether or not stones stand
    // between them.
    EXPECT_EQ(plan.back().id, EventShopUI::kEventSwordItem);
    EXPECT_EQ(plan.back().level, c.swordLevel);
    EXPECT_EQ(plan.back().snowflakeCost, c.swordPrice);
    EXPECT_EQ(plan.front().id, Id(Item::MoveSpeedPotion));
}

// Both sword prices fit 500 plus 5 per level: 505 at level 1 and 1750 at level 250. With no weapon
// worn the sword has level 1. The stone entry makes the difference between 9 and 10 entries.
INSTANTIATE_TEST_SUITE_P(
    Table, EventStock,
    ::testing::Values(ShopUiStockCase{"Difficulty2HasNoStones", 2, 0, 9, 0, 1, 505},
                      ShopUiStockCase{"Difficulty3TwentyStones", 3, 0, 10, 20, 1, 505},
                      ShopUiStockCase{"Difficulty4FiftyStones", 4, 0, 10, 50, 1, 505},
                      ShopUiStockCase{"Difficulty5HundredStones", 5, 0, 10, 100, 1, 505},
                      ShopUiStockCase{"Difficulty7TwoHundredStones", 7, 0, 10, 200, 1, 505},
                      ShopUiStockCase{"WornLevel250Sword", 0, 250, 9, 0, 250, 1750}),
    test_support::CaseName{});

TEST(EventShopOpening, RollsOnlyDuringTheEventAndBringsBoughtEntriesBack) {
    EventShopWorld s;
    // Difficulty 3 adds the stone entry, hence the 10 entries expected after opening.
    s.w.stage->tower.difficult = 3;
    s.Put(kSnow, 150);
    s.Open();
    ASSERT_EQ(s.shop->shopItems.size(), 10u);
    EXPECT_EQ(s.Entry(EventShopUI::kEventSwordItem)->GetItemLevel(), 1) << "no weapon worn";
    EXPECT_EQ(s.shop->EntryPrice(*s.Entry(EventShopUI::kEventSwordItem)), 505);
    EXPECT_EQ(s.Timer(), "2d 03:04");

    // The jewels cost 15 each, so the 150 snowflakes in the bag pay for exactly the stack of 10,
    // and the emptied entry leaves the stock.
    s.Touch(Id(Item::JewelOfFate));
    s.shop->ClickBuyBt();
    EXPECT_EQ(s.Units(Id(Item::JewelOfFate)), 10);
    EXPECT_EQ(s.Units(kSnow), 0) << "exactly 150 buy the whole stack";
    EXPECT_EQ(s.Entry(Id(Item::JewelOfFate)), nullptr);

    s.shop->SetShopPanel(false);
    s.Open();
    ASSERT_NE(s.Entry(Id(Item::JewelOfFate)), nullptr) << "every opening during the event rolls the full list";
    EXPECT_EQ(InventoryManager::GetEntryCount(*s.Entry(Id(Item::JewelOfFate))), 10);

    // After the event the last roll stays.
    s.shop->SetShopPanel(false);
    // One second past the end is already outside the event, so the openings below must not roll.
    s.clock->SetSyncedForTest(kEventEnd.utcTicks() + rt::DateTime::kTicksPerSecond);
    s.Touch(Id(Item::JewelOfFate));
    s.Open();
    const auto before = s.shop->shopItems;
    s.shop->SetShopPanel(false);
    s.Open();
    // Entries are compared by handle, so this holds only if the very same entries stayed; a new
    // roll with equal contents would fail.
    EXPECT_EQ(s.shop->shopItems, before);
    EXPECT_EQ(s.Timer(), "Event ended. Thank you!");
}

// ---------------------------------------------------------------- one entry through the popup

struct PopupCase {
    // One purchase through the popup: what the bag holds, what the popup shows on opening, and
    // what bag and stock hold afterwards.
    const char* name;
    int snowflakes;
    int id;
    int chosen;         // the count set before buying (0: the count the popup opened with)
    int openedCount;    // the popup's count
    const char* price;  // its price line
    int boughtUnits;
    int left;           // snowflakes left
    int entryLeft;      // units left in the entry (-1: the entry left the stock)
    bool refused;
};

class EventPopupBuy : public ::testing::TestWithParam<PopupCase> {};

TEST_P(EventPopupBuy, CountPriceAndPurchase) {
    const PopupCase& c = GetParam();
    EventShopWorld s;
    s.Put(kSnow, c.snowflakes);
    s.Open();
    s.Touch(c.id);
    ASSERT_TRUE(s.PopupShown());
    // The popup opens at the number the snowflakes can pay for, at least 1 and at most the stack:
    // 40 at 15 each gives 2, while 10 gives 1 although even that is too dear.
    EXPECT_EQ(s.shop->selectOneItemNum, c.openedCount);
    EXPECT_EQ(s.PopupPrice(), c.price);
    // Set after the price line was read, so c.price belongs to the opening count and not to the
    // chosen one.
    if (c.chosen > 0) s.shop->selectOneItemNum = c.chosen;
    s.shop->ClickBuyOrSellBt();
    EXPECT_EQ(s.Units(c.id), c.boughtUnits);
    EXPECT_EQ(s.Units(kSnow), c.left);
    const auto entry = s.Entry(c.id);
    // A missing entry reads as -1, which tells a sold-out entry from one that is still in stock.
    EXPECT_EQ(entry ? InventoryManager::GetEntryCount(*entry) : -1, c.entryLeft);
    EXPECT_EQ(s.Toasts(), c.refused ? std::vector<std::string>{"Not enough materials."} : std::vector<std::string>{});
    EXPECT_FALSE(s.PopupShown()) << "a purchase and a refusal both close the popup";
}

// The gold potions cost 20 each: 100 snowflakes open the popup at 5, choosing 3 takes 60, and 40
// snowflakes and 7 potions remain. In the refused row both the bag and the entry keep their
// counts.
INSTANTIATE_TEST_SUITE_P(
    Table, EventPopupBuy,
    ::testing::Values(PopupCase{"ExactlyEnoughBuysTheWholeStack", 150, Id(Item::JewelOfFate), 0, 10, "150", 10, 0, -1, false},
                      PopupCase{"FortyOpenTheExpPotionAtTwo", 40, Id(Item::ExpPotion), 0, 2, "30", 2, 10, 8, false},
                      PopupCase{"TenOpenAtOneAndAreRefused", 10, Id(Item::ExpPotion), 0, 1, "15", 0, 10, 10, true},
                      PopupCase{"ThreeOfTenGoldPotions", 100, Id(Item::GoldPotion), 3, 5, "100", 3, 40, 7, false}),
    test_support::CaseName{});

TEST(EventShopBuying, SnowflakesInStorageDoNotPay) {
    EventShopWorld s;
    auto stored = std::make_shared<ItemInfo>();
    stored->SettingItem(1, kSnow, 200);
    // Placed in the first storage page by hand, so the page's count is set to match. The bag
    // itself holds no snowflakes.
    s.storage->storageItemInfos[0].push_back(stored);
    s.storage->curInvenNum[0] = 1;
    s.Open();
    s.Touch(Id(Item::MoveSpeedPotion));
    s.shop->ClickBuyBt();
    EXPECT_EQ(s.Units(Id(Item::MoveSpeedPotion)), 0);
    EXPECT_EQ(InventoryManager::GetEntryCount(*stored), 200);
    EXPECT_EQ(s.Toasts(), std::vector<std::string>{"Not enough materials."});
}

TEST(EventShopBuying, AFullBagRefusesBeforeAnythingIsTaken) {
    EventShopWorld s;
    s.Put(kSnow, 1000);
    // The snowflakes already take one slot and the filler takes the rest. 1000 would pay for the
    // 505 of the sword, so only the lack of space can refuse the purchase.
    s.FillBagTo(s.bag->GetMaxInvenNum());
    s.Open();
    s.Touch(EventShopUI::kEventSwordItem);
    s.shop->ClickBuyBt();
    EXPECT_EQ(s.Units(kSnow), 1000);
    EXPECT_NE(s.Entry(EventShopUI::kEventSwordItem), nullptr);
    EXPECT_TRUE(s.PopupShown()) << "the popup stays for another try";
    EXPECT_EQ(s.Toasts(), std::vector<std::string>{"The inventory is full."});
}

// ---------------------------------------------------------------- buy mode

TEST(EventShopBuying, ASelectionPaysEachEntryOnItsOwnFromTheLast) {
    EventShopWorld s;
    s.Put(kSnow, 300);
    s.Open();
    // In buy mode a touch selects the whole stack instead of opening the popup.
    s.shop->SetSelectedModeWithShopPanel();
    for (Item i : {Item::MoveSpeedPotion, Item::ExpPotion, Item::ResurrectionPotion}) s.Touch(Id(i));
    EXPECT_EQ(s.shop->selectedAccumCostSnowflakeWithShopPanel, 750);
    // Sell mode on and off keeps the buy selection and its total.
    s.shop->SetSelectedMode();
    s.shop->SetSelectedMode();
    EXPECT_EQ(s.shop->buySelectItems.size(), 3u);
    EXPECT_EQ(s.shop->selectedAccumCostSnowflakeWithShopPanel, 750);

    // The total of 750 is more than the 300 in the bag, yet the selection is not refused as a
    // whole. The resurrection potions at 500 fail, the experience potions take 150 and the speed
    // potions 100, which leaves 50.
    s.shop->ClickBuyBt();
    EXPECT_EQ(s.Units(Id(Item::ResurrectionPotion)), 0);
    EXPECT_EQ(s.Units(Id(Item::ExpPotion)), 10);
    EXPECT_EQ(s.Units(Id(Item::MoveSpeedPotion)), 10);
    EXPECT_EQ(s.Units(kSnow), 50);
    EXPECT_EQ(s.Toasts(), std::vector<std::string>{"Not enough materials."}) << "one toast for the one refusal";
    // Buy mode ends and the total is cleared even though one entry was refused; that entry stays
    // in the stock.
    EXPECT_FALSE(s.shop->selectedModeOnWithShopPanel);
    EXPECT_EQ(s.shop->selectedAccumCostSnowflakeWithShopPanel, 0);
    EXPECT_NE(s.Entry(Id(Item::ResurrectionPotion)), nullptr);
}

TEST(EventShopBuying, TheSwordIsSelectedAtItsLevelPrice) {
    EventShopWorld s;
    // The bag is empty here: selecting only adds up prices and does not ask whether they can be
    // paid.
    s.Open();
    s.shop->SetSelectedModeWithShopPanel();
    s.Touch(EventShopUI::kEventSwordItem);
    EXPECT_EQ(s.shop->selectedAccumCostSnowflakeWithShopPanel, 505);
    s.Touch(EventShopUI::kEventSwordItem);
    EXPECT_EQ(s.shop->selectedAccumCostSnowflakeWithShopPanel, 0) << "a second touch takes it out again";
}

TEST(EventShopBuying, TheBuyBackTabDoesNothing) {
    EventShopWorld s;
    s.Put(kSnow, 500);
    s.Open();
    s.shop->SetShopItemTypeView(4);
    // Counted after the tab switch, so only the touch and the buy call below could change it.
    const int buttons = s.Played(UiSound::Button);
    s.shop->TouchIconWithShopPanel(0);
    s.shop->ClickBuyBt();
    EXPECT_EQ(s.Played(UiSound::Button), buttons);
    EXPECT_EQ(s.Units(kSnow), 500);
    EXPECT_FALSE(s.PopupShown());
}

// ---------------------------------------------------------------- the countdown

struct CountdownCase {
    const char* name;
    // The whole time left in seconds, from which the text picks its days, hours or minutes form.
    double seconds;
    const char* text;
};

class EventCountdownText : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(EventCountdownText, English) {
    // CountdownText is static but takes its words from the localization, so the language must be
    // chosen first.
    rt::Localization::start();
    rt::Localization::selectLocale("en");
    EXPECT_EQ(EventShopUI::CountdownText(GetParam().seconds), GetParam().text);
}

// Seconds are dropped, never rounded up: 3599 is still 59m and 3600 is the first value in the
// hours form. Only the form with days pads hours and minutes to two digits.
INSTANTIATE_TEST_SUITE_P(Table, EventCountdownText,
                         ::testing::Values(CountdownCase{"DaysHoursMinutes", ((2 * 24 + 3) * 60 + 4) * 60 + 30, "2d 03:04"},
                                           CountdownCase{"UnderAnHour", 59 * 60 + 59, "59m"},
                                           CountdownCase{"ExactlyOneHour", 3600, "1h 0m"}),
                         test_support::CaseName{});

TEST(EventShopCountdown, TurnsToEndedWithinASecondOfTheEnd) {
    EventShopWorld s;
    s.InEvent(0, 0, 0, 1);
    // Moving the clock back half a second leaves 1.5 seconds, so the label still counts when the
    // shop opens.
    s.clock->AdvanceForTest(-rt::DateTime::kTicksPerSecond / 2);  // 1.5 s left
    s.Open();
    EXPECT_EQ(s.Timer(), "0m");
    // The game is paused: the routine waits in real time.
    s.clock->AdvanceForTest(2 * rt::DateTime::kTicksPerSecond);
    // The server clock is now half a second past the end, but the label changes only when the
    // routine wakes, and that takes a step of real time followed by frames.
    s.now += 1.0;
    s.w.Frames(2);
    EXPECT_EQ(s.Timer(), "Event ended. Thank you!");
    // The entries left can still be bought.
    s.Put(kSnow, 100);
    s.Touch(Id(Item::MoveSpeedPotion));
    s.shop->ClickBuyBt();
    EXPECT_EQ(s.Units(Id(Item::MoveSpeedPotion)), 10);
}

TEST(EventShopCountdown, RewritesTheLabelOnlyWhenTheMinutesChange) {
    EventShopWorld s;
    // 60 minutes and 30 seconds are left; 45 seconds later it is 59 minutes and 45 seconds, which
    // crosses one minute boundary.
    s.InEvent(0, 1, 0, 30);
    s.Open();
    EXPECT_EQ(s.Timer(), "1h 0m");
    // lastMinutes holds the total minutes left, so one hour is 60 and not the 0 shown in the
    // minutes place.
    EXPECT_EQ(s.shop->lastMinutes, 60);
    s.clock->AdvanceForTest(45 * rt::DateTime::kTicksPerSecond);
    s.now += 1.0;
    s.w.Frames(2);
    EXPECT_EQ(s.Timer(), "59m");
    EXPECT_EQ(s.shop->lastMinutes, 59);
}

// ---------------------------------------------------------------- the popup's options

TEST(EventShopPopup, AStockSwordHidesAllButSkillAttackAndDefence) {
    EventShopWorld s;
    s.Open();
    s.Touch(EventShopUI::kEventSwordItem);
    const ItemInfo& sword = *s.Entry(EventShopUI::kEventSwordItem);
    // The popup lists the item's own options first and the plus options after them, one row each,
    // numbered without a gap.
    const int rows = sword.itemOptionNum + sword.plusOptionNum;
    // Without a row the loop below would check nothing and the test would pass.
    ASSERT_GT(rows, 0);
    int hidden = 0;
    for (int i = 0; i < rows; ++i) {
        const std::string row = std::string(InventoryUI::kDetailPopupPath) + "/Popup/ScrollRect/Content/Option" + std::to_string(i);
        const auto& options = i < sword.itemOptionNum ? sword.itemOptions : sword.plusOptions;
        // Rows past the item's own options restart at 0 in the plus list: with 3 own options, row
        // 4 is plus option 1.
        const auto at = static_cast<std::size_t>(i < sword.itemOptionNum ? i : i - sword.itemOptionNum);
        const ItemInfo::ItemOption o = (*options)[at];
        const bool revealed = o == ItemInfo::ItemOption::Skill || o == ItemInfo::ItemOption::Attack ||
                              o == ItemInfo::ItemOption::Defence;
        // Checked both ways: a hidden option must show "?", and a revealed one must not.
        EXPECT_EQ(s.TextAt(row + "/Text_Name") == "?", !revealed) << "row " << i;
        if (!revealed) {
            EXPECT_EQ(s.TextAt(row + "/Text_Value"), "?");
            ++hidden;
        }
    }
    // An entry of the stock is not owned yet, so its popup offers the trade button in place of the
    // use button.
    EXPECT_FALSE(s.w.scene.findIncludingInactive(std::string(InventoryUI::kDetailPopupPath) +
                                                  "/Popup/MenuButtons/UseItem")->activeSelf());
    EXPECT_TRUE(s.w.scene.findIncludingInactive(std::string(InventoryUI::kDetailPopupPath) +
                                                 "/Popup/MenuButtons/SellItemEventShop")->activeSelf());
}

TEST(EventShopTexts, EveryKeyHasItsTextInEveryLanguage) {
    rt::Localization::start();
    // The keys come from the shop's own list, so a key added there is checked in every locale
    // without a change here.
    for (const auto& [table, key] : EventShopUI::EventTextKeys())
        for (const rt::Locale& locale : rt::Localization::locales()) {
            const auto text = rt::Localization::find(table, key, &locale);
            EXPECT_TRUE(text && !text->empty()) << table << "/" << key << " in " << locale.code;
        }
    // The countdown words are also looked for in the RuntimeUiText table, where each entry carries
    // its texts side by side; the key must exist and none of its texts may be empty.
    for (const char* key : {"time_days", "time_hours", "time_minutes", "event_ended"}) {
        const auto at = std::find_if(RuntimeUiText::Entries().begin(), RuntimeUiText::Entries().end(),
                                     [key](const RuntimeUiText::Entry& e) { return e.key == key; });
        ASSERT_NE(at, RuntimeUiText::Entries().end()) << key;
        for (std::string_view text : at->texts) EXPECT_FALSE(text.empty()) << key;
    }
}

}  // namespace
}  // namespace game
