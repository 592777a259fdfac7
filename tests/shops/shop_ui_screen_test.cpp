// The stage shop's screen on a player fixture: opening and closing (pause, music, cursor, flags,
// tab 0 and the stock), the buy-back tab and its grey icon, both multi-select modes with their
// totals (also over random touch sequences), the refusals of a sale selection, the auto-select and
// its rarity toggles, the sort order and the toggles across a restart, the stock order, the tabs'
// filters, the texts, and a drawn frame of the open screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/main_scene_fixture.h"
#include "hud/message_popup_ui.h"
#include "items/inventory_manager.h"
#include "items/storage_manager.h"
#include "navigation/panel_navigation.h"
#include "navigation/shop_navigation.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/painter.h"
#include "platform/text/localization.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/render/art/art.h"
#include "player/body_test_world.h"
#include "player/change_long_to_short_string.h"
#include "player/player_info.h"
#include "progression/npc_chatter_signals.h"
#include "screens/inventory_ui.h"
#include "screens/item_icon_in_shop_ui.h"
#include "settings/audio/background_music_manager.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/shop_ui.h"
#include "support/case_name.h"
#include "support/source_dir.h"

namespace game {
namespace {

using UiSound = SoundEffectManager::UiSound;
using Price = ShopUI::ShopPrice;

// The values matter as well as the names: PricedShopUI derives each price from the id, so kSword
// costs 100000 / 1000 + 1 = 101 gold and kHpPotion 21, and Stackable splits the ids at 100000.
constexpr int kSword = 100000;       // rarity 0
constexpr int kRareSword = 101000;   // rarity 1
constexpr int kUniqueSword = 102000;
constexpr int kArmor = 200000;
constexpr int kRareArmor = 201000;
constexpr int kUniqueArmor = 202000;
constexpr int kHelmet = 210000;
constexpr int kRing = 300000;
constexpr int kHpPotion = 20000;
constexpr int kMpPotion = 20100;
constexpr int kStone = 12000;  // a material
constexpr int kTicket = ShopUI::kReloadTicketItem;

// The screen with prices answered by the test: every entry costs its id / 1000 + 1 in gold and,
// for rings, 7 Zirl; a sale pays a tenth of that; the reload ticket costs -1.
class PricedShopUI : public ShopUI {
public:
    // One formula feeds both price overrides, so a test can predict any total. A ring costs 300000
    // / 1000 + 1 = 301 gold and 7 Zirl, and ids within the same thousand cost the same.
    static Price Of(const ItemInfo& e) {
        if (e.id() == kTicket) return {rt::BigInt{-1}, 0};
        return {rt::BigInt{e.id() / 1000 + 1}, e.equipType == ItemInfo::EquipmentType::Ring ? 7 : 0};
    }
    // The second argument is ignored, so a price depends on the entry alone and a caller may pass
    // any number there.
    Price StockPrice(const ItemInfo& entry, int) const override { return Of(entry); }
    Price ResalePrice(const ItemInfo& entry, int) const override {
        const Price p = Of(entry);
        // The division drops the remainder and 1 is added, so no sale pays zero gold: a ring
        // brings 301 / 10 + 1 = 31 gold, while its 7 Zirl are not divided. A negative price passes
        // through unchanged, because the added 1 would otherwise lift -1 out of the negative
        // range.
        return p.gold.sign() < 0 ? p : Price{p.gold / rt::BigInt{10} + rt::BigInt{1}, p.zirl};
    }
    // The popup's fill is the detail's; the screen's part is to hand it the touched entry (the
    // worn item's half, popup 1, is the detail's own business).
    void SetDetailItemInfo(int popupType, const ItemInfo* entry, bool invenItem) override {
        if (popupType == 0) filled.push_back({popupType, entry, invenItem});
    }
    struct Fill {
        int popupType;
        const ItemInfo* entry;
        bool invenItem;
    };
    // Holds one record per fill of popup 0, in call order. The entry pointers are borrowed, so
    // they are good only while a list or the test still holds the entry.
    std::vector<Fill> filled;
};

// Items below the equipment ids stack.
bool Stackable(int id) { return id < 100000; }

// The callers pass count 0 for equipment and a positive count for stackable ids. The shared
// pointer lets a test keep the entry and later find that same object in the grids and selections
// by identity.
std::shared_ptr<ItemInfo> Make(int id, int count = 0) {
    auto e = std::make_shared<ItemInfo>();
    e->SettingItem(1, id, count);
    return e;
}

// A player world with the priced screen and direct access to its three lists: the bag, the stock
// and the buy-back list. A test fills the lists with Carry, Stock and Sold, calls Open, and then
// touches entries by object, since their display positions depend on the order and the tab.
class ShopWorld {
public:
    // The locale is chosen before the components exist, so tests can expect English labels such as
    // "By Acquisition" from the first opening on.
    ShopWorld() {
        rt::Localization::start();
        rt::Localization::selectLocale("en");
        w.Build([this](test::BodyWorld& b) {
            b.gameManager->addComponent<MessagePopupUI>();
            b.gameManager->addComponent<StorageManager>();
            bag = b.gameManager->addComponent<InventoryManager>();
            music = b.scene.createObject("BgmManager")->addComponent<BackgroundMusicManager>();
            nav = b.gameManager->addComponent<ShopNavigation>();
            ui = b.gameManager->addComponent<PricedShopUI>();
        });
        // The bag starts empty, so positions and shown ids depend only on what the test carries.
        // The count is a separate field and has to be cleared along with the list.
        bag->invenItemInfos.clear();
        bag->curInvenNum = 0;
        inventory = w.gameManager->getComponent<InventoryUI>();
        music->SetBGM(0);  // a track plays, so that a pause shows on the source
    }

    // Puts the entry straight into the bag's list and sets curInvenNum to the new size, because
    // the two must agree. The lock is set before the entry goes in, so it is never in the bag half
    // prepared.
    std::shared_ptr<ItemInfo> Carry(int id, int count = 0, bool locked = false) {
        auto e = Make(id, count);
        e->isLock = locked;
        bag->invenItemInfos.push_back(e);
        bag->curInvenNum = static_cast<int>(bag->invenItemInfos.size());
        return e;
    }
    // Only the list changes here and no grid is rebuilt, so the tests stock the shop before they
    // open it. The same holds for Sold.
    std::shared_ptr<ItemInfo> Stock(int id, int count = 0) {
        auto e = Make(id, count);
        ui->shopItems.push_back(e);
        return e;
    }
    std::shared_ptr<ItemInfo> Sold(int id, int count = 0) {
        auto e = Make(id, count);
        ui->selledItems.push_back(e);
        return e;
    }
    // Runs one frame after opening, so that tests read the grids and texts as they stand after an
    // update.
    void Open() {
        ui->SetShopPanel(true);
        w.Frames(1);
    }

    // The display position of an entry in a grid.
    static int PositionOf(const ItemGrid& grid, const std::vector<ShopUI::Entry>& list, const ItemInfo* e) {
        // iconNum maps a display position to an index in the list. With the list {potion, rare
        // sword, armour} and iconNum {1, 2, 0}, the potion stands at position 2. Indices outside
        // the list are skipped, and whether the cell is active is not asked, so an entry hidden by
        // a tab can still be found.
        for (std::size_t p = 0; p < grid.iconNum.size(); ++p) {
            const int i = grid.iconNum[p];
            if (i >= 0 && i < static_cast<int>(list.size()) && list[static_cast<std::size_t>(i)].get() == e)
                return static_cast<int>(p);
        }
        // An entry that is not in the grid gives -1, a position the screen's touch methods accept
        // and ignore.
        return -1;
    }
    int InvenPos(const ItemInfo* e) const { return PositionOf(ui->GetInvenGrid(), bag->invenItemInfos, e); }
    // The list has to be the one on display, stock or buy-back, because the same grid serves both
    // and its indices refer to whichever is shown.
    int ShopPos(const ItemInfo* e) const { return PositionOf(ui->GetShopGrid(), ui->ShownList(), e); }
    // The screen takes display positions, not list indices, so the entry is looked up again at
    // each touch. A sort or a tab change between two touches therefore does no harm.
    void TouchInven(const ItemInfo* e) { ui->TouchIcon(InvenPos(e)); }
    void TouchShop(const ItemInfo* e) { ui->TouchIconWithShopPanel(ShopPos(e)); }

    // The ids shown (cells active) in a grid, in display order.
    static std::vector<int> ShownIds(const ItemGrid& grid, const std::vector<ShopUI::Entry>& list) {
        // Unlike PositionOf this counts active cells only, which is how the tab filters become
        // visible to a test. An active cell must have a valid index in iconNum, because it is used
        // without a range check.
        std::vector<int> out;
        for (std::size_t p = 0; p < grid.iconObjs.size(); ++p) {
            const rt::GameObject* cell = grid.iconObjs[p].get();
            if (cell && cell->activeSelf()) out.push_back(list[static_cast<std::size_t>(grid.iconNum[p])]->id());
        }
        return out;
    }
    std::vector<int> ShownInven() const { return ShownIds(ui->GetInvenGrid(), bag->invenItemInfos); }
    std::vector<int> ShownShop() const { return ShownIds(ui->GetShopGrid(), ui->ShownList()); }
    // How many cells of a grid show their selection mark.
    static int Marks(const ItemGrid& grid) {
        // Counts the mark by its own active flag, not by whether the cell is visible. A selected
        // entry whose cell a tab has hidden still counts, and the comparisons of marks with
        // selection sizes after a tab change depend on that.
        int n = 0;
        for (const auto& cell : grid.iconObjs)
            if (cell && cell->find("Focus")->activeSelf()) ++n;
        return n;
    }

    // A running count since the world was built. Tests read it before and after an action and
    // compare the difference, because opening and mode changes may play sounds of their own.
    int Played(UiSound s) const { return w.sounds->Played(s); }
    // Inactive objects are included, so parts of a closed panel can be inspected too. An empty
    // path stands for the panel itself.
    rt::GameObject* Find(const std::string& path) const {
        return w.scene.findIncludingInactive(std::string(ShopUI::kPanelPath) + "/" + path);
    }
    // Asks for activity in the whole hierarchy, so a child that is active by itself does not count
    // as shown while its panel is closed. A path without an object also gives false.
    bool Shown(const std::string& path) const {
        rt::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) const {
        rt::GameObject* go = Find(path);
        rt::Text* t = go ? go->getComponent<rt::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    rt::Color BuyBackIcon() const {
        return Find("PopupShop/Panel/TapMenu/TapMenu_Button/ReBuyBt/IconNormal")->getComponent<rt::Image>()->color();
    }

    // Declared first and so destroyed last. The pointers below are borrowed from this world and
    // own nothing.
    test::BodyWorld w;
    InventoryManager* bag = nullptr;
    BackgroundMusicManager* music = nullptr;
    ShopNavigation* nav = nullptr;
    PricedShopUI* ui = nullptr;
    InventoryUI* inventory = nullptr;
};

// Colours are floats, so they are compared within a small tolerance. Alpha is left out of the
// comparison.
bool SameColor(rt::Color a, rt::Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

// ---------------------------------------------------------------- opening and closing

TEST(ShopScreen, OpeningPausesAndShowsTabZeroOfBothAndTheStockEvenAfterClosingOnTheBuyBackTab) {
    // Everything the test expects after opening is first put in the opposite state or given a
    // known value: the mark is switched on, both currencies are set and all three lists have an
    // entry.
    ShopWorld s;
    s.Stock(kSword);
    s.Stock(kHpPotion, 20);
    s.Sold(kArmor);
    s.Carry(kRing);
    s.w.player->haveGolds = rt::BigInt{1234567};
    s.w.player->haveZirls = 12345;
    s.ui->markOn = true;
    // The counter is static and outlives a single test, so only its growth by one is checked.
    const int opened = NpcChatterSignals::interactionPanelOpenedCount;

    s.Open();
    EXPECT_TRUE(s.ui->panelOn);
    EXPECT_TRUE(s.Shown(""));
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_TRUE(s.music->IsPaused());
    EXPECT_TRUE(s.nav->active);
    EXPECT_TRUE(s.inventory->nowShopStatus) << "the detail popup's buttons act on the shop";
    EXPECT_FALSE(s.ui->markOn) << "the merchant's mark goes once the shop was seen";
    EXPECT_EQ(NpcChatterSignals::interactionPanelOpenedCount, opened + 1);
    EXPECT_EQ(std::count(s.w.tutorial->receivedEvents.begin(), s.w.tutorial->receivedEvents.end(),
                         TutorialEvent::ShopPanelOpened),
              1);
    // Gold goes through the same shortening helper the test calls, so the check does not fix the
    // short format itself. Zirl is written in full with a thousands separator.
    EXPECT_EQ(s.TextOf("PopupShop/Panel/Status/StatusGold/Text"), ChangeLongToShortString::GetString(std::int64_t{1234567}));
    EXPECT_EQ(s.TextOf("PopupShop/Panel/Status/StatusZirl/Text"), "12,345");
    EXPECT_EQ(s.TextOf("PopupInventory/Panel/Sort/Text"), "By Acquisition");
    EXPECT_EQ(s.ShownShop(), (std::vector<int>{kSword, kHpPotion}));
    EXPECT_EQ(s.ShownInven(), (std::vector<int>{kRing}));

    // Both panels are left on another tab before closing, the merchant's on the buy-back list.
    // Without this the second opening could not show that the tabs and the list go back to 0.
    s.ui->SetShopItemTypeView(4);
    s.ui->SetInvenItemTypeView(2);
    s.w.Frames(1);
    EXPECT_EQ(s.ShownShop(), (std::vector<int>{kArmor}));
    s.ui->SetShopPanel(false);
    EXPECT_FALSE(s.Shown(""));
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_FALSE(s.music->IsPaused());
    EXPECT_FALSE(s.nav->active);
    EXPECT_FALSE(s.inventory->nowShopStatus);

    s.Open();
    EXPECT_EQ(s.ui->GetShopItemType(), 0);
    EXPECT_EQ(s.ui->GetInvenItemType(), 0);
    // nowShopType tells which list the merchant's grid shows: 0 is the stock, 1 the buy-back list.
    // It has to return to 0 together with the tab, or the grid would show the sold armour under
    // the stock's tab.
    EXPECT_EQ(s.ui->nowShopType, 0);
    EXPECT_EQ(s.ShownShop(), (std::vector<int>{kSword, kHpPotion}));
    EXPECT_EQ(s.ShownInven(), (std::vector<int>{kRing}));
}

TEST(ShopScreen, ClosingEmptiesBothSelectionsAllTotalsAndTheCount) {
    ShopWorld s;
    // Rings are used on both sides because they are the entries priced in Zirl too, so all four
    // totals leave zero: 301 gold and 7 Zirl for buying, 31 gold and 7 Zirl for selling.
    const auto stock = s.Stock(kRing);
    const auto carried = s.Carry(kRing);
    s.Open();
    s.ui->SetSelectedModeWithShopPanel();
    s.TouchShop(stock.get());
    s.ui->SetSelectedMode();
    s.TouchInven(carried.get());
    // Set by hand, since no touch in this test changes it, to give closing something to reset.
    s.ui->selectOneItemNum = 5;
    // These checks stop the test if nothing was selected, because the zeros expected after closing
    // would then prove nothing.
    ASSERT_GT(s.ui->selectedAccumCostGoldWithShopPanel.sign(), 0);
    ASSERT_GT(s.ui->selectedAccumCostZirl, 0);

    s.ui->SetShopPanel(false);
    EXPECT_FALSE(s.ui->selectedModeOn);
    EXPECT_FALSE(s.ui->selectedModeOnWithShopPanel);
    EXPECT_TRUE(s.ui->buySelectItems.empty());
    EXPECT_TRUE(s.ui->sellSelectItems.empty());
    EXPECT_EQ(s.ui->selectedAccumCostGold, rt::BigInt{0});
    EXPECT_EQ(s.ui->selectedAccumCostZirl, 0);
    EXPECT_EQ(s.ui->selectedAccumCostGoldWithShopPanel, rt::BigInt{0});
    EXPECT_EQ(s.ui->selectedAccumCostZirlWithShopPanel, 0);
    EXPECT_EQ(s.ui->selectOneItemNum, 0);
    EXPECT_EQ(ShopWorld::Marks(s.ui->GetShopGrid()), 0);
    EXPECT_EQ(ShopWorld::Marks(s.ui->GetInvenGrid()), 0);
    EXPECT_FALSE(s.Shown("PopupShop/Panel/BuyItem"));
    EXPECT_FALSE(s.Shown("PopupInventory/Panel/SellItem"));
}

// ---------------------------------------------------------------- the buy-back tab

TEST(ShopScreen, TheBuyBackTabLeavesBuyModeWhileStockTabsOnlyFilter) {
    ShopWorld s;
    const auto sword = s.Stock(kSword);
    const auto potion = s.Stock(kHpPotion, 20);
    s.Sold(kArmor);
    s.Open();
    s.ui->SetSelectedModeWithShopPanel();
    s.TouchShop(sword.get());
    s.TouchShop(potion.get());
    // Tab 0 comes last because it is the selected one at the start and touching it then would do
    // nothing. Tab 1 hides the potion, tab 2 hides both entries and tab 3 hides the sword, yet the
    // selection keeps both.
    for (int tab : {1, 2, 3, 0}) {
        s.ui->SetShopItemTypeView(tab);
        EXPECT_TRUE(s.ui->selectedModeOnWithShopPanel) << "tab " << tab;
        EXPECT_EQ(s.ui->buySelectItems.size(), 2u) << "tab " << tab;
        EXPECT_EQ(s.ui->nowShopType, 0);
    }
    // The buy-back tab swaps the list under the grid, so stock entries left in the selection would
    // no longer belong to what is shown. Buy mode therefore ends with its selection, total and
    // marks.
    s.ui->SetShopItemTypeView(4);
    s.w.Frames(1);
    EXPECT_FALSE(s.ui->selectedModeOnWithShopPanel);
    EXPECT_TRUE(s.ui->buySelectItems.empty());
    EXPECT_EQ(s.ui->selectedAccumCostGoldWithShopPanel, rt::BigInt{0});
    EXPECT_EQ(s.ui->nowShopType, 1);
    EXPECT_EQ(s.ShownShop(), (std::vector<int>{kArmor}));
    EXPECT_EQ(ShopWorld::Marks(s.ui->GetShopGrid()), 0);
    EXPECT_TRUE(s.Shown("PopupShop/Panel/SelectBuy"));
}

TEST(ShopScreen, TheBuyBackIconIsGreyWhileItsListIsEmpty) {
    ShopWorld s;
    s.Stock(kSword);
    s.Open();
    // The icon follows a precedence: the selected tab's colour wins even over an empty list, grey
    // marks an empty list on a tab that is not selected, and white a list with entries.
    EXPECT_TRUE(SameColor(s.BuyBackIcon(), ShopUI::invenNoneIconColor));
    s.ui->SetShopItemTypeView(4);
    EXPECT_TRUE(SameColor(s.BuyBackIcon(), ShopUI::invenSelectIconColor));
    s.ui->SetShopItemTypeView(1);
    EXPECT_TRUE(SameColor(s.BuyBackIcon(), ShopUI::invenNoneIconColor)) << "also after it was selected and left";
    s.ui->SetShopPanel(false);
    // The entry is added while the screen is closed, so the new colour has to come from the next
    // opening.
    s.Sold(kArmor);
    s.Open();
    EXPECT_TRUE(SameColor(s.BuyBackIcon(), rt::Color::white())) << "a list with entries";
}

// ---------------------------------------------------------------- touches and selections

TEST(ShopScreen, TheReloadTicketIsNeverSelectedAndItsTouchIsSilent) {
    ShopWorld s;
    const auto ticket = s.Stock(kTicket);
    s.Open();
    s.ui->SetSelectedModeWithShopPanel();
    // Read after buy mode is on, so that a sound made by the mode switch is not counted as the
    // touch's.
    const int buttons = s.Played(UiSound::Button);
    // Through the cell, as a tap does.
    rt::GameObject* cell = s.ui->GetShopIconObjs()[static_cast<std::size_t>(s.ShopPos(ticket.get()))].get();
    cell->getComponent<ItemIconInShopUI>()->TouchIcon();
    // The ticket's price here is -1, so selecting it would pull the running total below the sum of
    // the real goods. It must leave no entry, no total, no sound and no mark.
    EXPECT_TRUE(s.ui->buySelectItems.empty());
    EXPECT_EQ(s.ui->selectedAccumCostGoldWithShopPanel, rt::BigInt{0});
    EXPECT_EQ(s.Played(UiSound::Button), buttons);
    EXPECT_FALSE(cell->find("Focus")->activeSelf());
}

TEST(ShopScreen, TouchesOutsideTheModesOpenTheDetailPopupWithTheirSide) {
    ShopWorld s;
    const auto sword = s.Stock(kSword);
    const auto ring = s.Carry(kRing);
    s.Open();
    s.TouchShop(sword.get());
    EXPECT_TRUE(s.ui->itemDetailPopupOn);
    // nowSelectType records the side of the last touch: 0 for the merchant's grid, 1 for the
    // inventory. It changes even while the popup is already open.
    EXPECT_EQ(s.ui->nowSelectType, 0);
    ASSERT_EQ(s.ui->filled.size(), 1u);
    EXPECT_EQ(s.ui->filled[0].entry, sword.get());
    s.TouchInven(ring.get());
    EXPECT_EQ(s.ui->nowSelectType, 1);
    EXPECT_EQ(s.ui->nowSelectItem, 0);
    ASSERT_EQ(s.ui->filled.size(), 2u);
    EXPECT_EQ(s.ui->filled[1].entry, ring.get());
    const int buttons = s.Played(UiSound::Button);
    // Both lists hold one entry, so 7 lies beyond the end and -1 before the start. Neither may
    // play the button sound or fill the popup.
    s.ui->TouchIcon(7);
    s.ui->TouchIconWithShopPanel(-1);
    EXPECT_EQ(s.Played(UiSound::Button), buttons) << "a touch beyond the list ends silently";
    EXPECT_EQ(s.ui->filled.size(), 2u);
}

struct SaleCase {
    const char* name;
    int id;
    bool locked;
    // The expected outcome: whether the touch puts the entry in the sale selection.
    bool selected;
};

// Runs each row in a fresh world with one carried entry, so the selection holds either that entry
// or nothing.
class ShopSaleSelection : public ::testing::TestWithParam<SaleCase> {};

TEST_P(ShopSaleSelection, RefusesLockedEntriesAndEmblemsWithTheErrorSound) {
    const SaleCase& c = GetParam();
    ShopWorld s;
    const auto e = s.Carry(c.id, Stackable(c.id) ? 1 : 0, c.locked);
    s.Open();
    s.ui->SetSelectedMode();
    const int errors = s.Played(UiSound::Error);
    s.TouchInven(e.get());
    EXPECT_EQ(s.ui->sellSelectItems.size(), c.selected ? 1u : 0u);
    // A refusal is audible: exactly one more error sound when the entry is not selected, none when
    // it is.
    EXPECT_EQ(s.Played(UiSound::Error), errors + (c.selected ? 0 : 1));
    // An accepted entry must raise the total as well. The unlocked sword sells for 101 / 10 + 1 =
    // 11 gold.
    EXPECT_EQ(s.ui->selectedAccumCostGold.sign() > 0, c.selected);
    EXPECT_EQ(ShopWorld::Marks(s.ui->GetInvenGrid()), c.selected ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ShopSaleSelection,
                         ::testing::Values(SaleCase{"an unlocked sword is selected", kSword, false, true},
                                           SaleCase{"a locked sword is refused", kSword, true, false},
                                           SaleCase{"a locked potion is refused", kHpPotion, true, false},
                                           SaleCase{"the sword emblem is refused", 23500, false, false},
                                           SaleCase{"the bow emblem is refused", 23501, false, false}),
                         test_support::CaseName{});

TEST(ShopScreen, AutoSelectTwiceSelectsThenDeselectsExactlyTheMatchingEntries) {
    ShopWorld s;
    const auto normal = s.Carry(kSword);
    const auto rare = s.Carry(kRareArmor);
    const auto unique = s.Carry(kUniqueSword);     // toggle 2 is off by default
    const auto locked = s.Carry(kArmor, 0, true);  // never auto-selected
    const auto potion = s.Carry(kHpPotion, 5);     // not equipment
    const auto handRare = s.Carry(kRareSword);     // matching, picked by hand first
    s.Open();
    s.ui->SetSelectedMode();
    // Three entries are picked by hand first: two that the automatic selection does not match and
    // one that it does. They show what the second press takes away.
    s.TouchInven(potion.get());
    s.TouchInven(unique.get());
    s.TouchInven(handRare.get());

    s.ui->SetSelectNormalAndRareEquipment();
    EXPECT_TRUE(s.ui->selectNormalAndRareOn);
    // The selection is compared as a sorted list of pointers, so the order in which entries were
    // added does not matter, but a duplicate or an extra entry does.
    auto selected = [&] {
        std::vector<const ItemInfo*> out;
        for (const auto& e : s.ui->sellSelectItems) out.push_back(e.get());
        std::sort(out.begin(), out.end());
        return out;
    };
    auto sorted = [](std::vector<const ItemInfo*> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    // The first press adds the normal sword and the rare armour to the three picked by hand,
    // giving five. The rare sword, already selected, must not appear twice.
    EXPECT_EQ(selected(), sorted({potion.get(), unique.get(), handRare.get(), normal.get(), rare.get()}));

    // The second press removes every match, whoever selected it: the rare sword picked by hand
    // goes too, while the potion and the unique sword stay.
    s.ui->SetSelectNormalAndRareEquipment();
    EXPECT_FALSE(s.ui->selectNormalAndRareOn);
    EXPECT_EQ(selected(), sorted({potion.get(), unique.get()})) << "hand-picked entries that do not match stay";
    EXPECT_FALSE(std::count(s.ui->sellSelectItems.begin(), s.ui->sellSelectItems.end(), locked));

    s.ui->SetSelectedMode();  // leaving sell mode
    s.ui->SetSelectNormalAndRareEquipment();
    EXPECT_FALSE(s.ui->selectNormalAndRareOn) << "only in sell mode";
}

TEST(ShopScreen, ChangingAToggleWhileApplyingRemovesTheAutoSelectionAndStoresIt) {
    ShopWorld s;
    s.Carry(kSword);
    s.Carry(kRareSword);
    const auto handPicked = s.Carry(kHpPotion, 3);
    s.Open();
    s.ui->SetSelectedMode();
    // A potion is not equipment, so it is never part of the automatic selection and has to survive
    // its removal.
    s.TouchInven(handPicked.get());
    s.ui->SetSelectNormalAndRareEquipment();
    ASSERT_EQ(s.ui->sellSelectItems.size(), 3u);

    s.ui->ClickSelectItemGradePanelOn(true);
    EXPECT_TRUE(s.Shown("PopupInventory/Panel/SelectItemGradePanel"));
    EXPECT_FALSE(s.Shown("PopupInventory/Panel/SelectItemGrade"));
    // Grade 2 starts off, so this click turns it on. It also ends the automatic selection that is
    // in force: the two swords leave and the potion stays, three entries becoming one.
    s.ui->ClickSelectItemGrade(2);
    EXPECT_FALSE(s.ui->selectNormalAndRareOn);
    ASSERT_EQ(s.ui->sellSelectItems.size(), 1u);
    EXPECT_EQ(s.ui->sellSelectItems[0], handPicked);
    EXPECT_TRUE(s.ui->autoSelectItems[2]);
    // The fallback is the opposite of the expected value here and in the check of Select0Shop
    // below, so a key that was never stored makes the test fail.
    EXPECT_TRUE(rt::SecurePrefs::getBool("Select2Shop", false));
    const rt::Image* toggle = s.Find("PopupInventory/Panel/SelectItemGradePanel/2/Toggle")->getComponent<rt::Image>();
    EXPECT_EQ(toggle->sprite().texture, rt::Art::sprite("Images/UI/Toggle_On").texture);
    s.ui->ClickSelectItemGrade(0);
    EXPECT_FALSE(rt::SecurePrefs::getBool("Select0Shop", true));
}

// ---------------------------------------------------------------- stored order and toggles

TEST(ShopScreen, TheSortCyclesAndItAndTheTogglesSurviveARestart) {
    ShopWorld s;
    s.Carry(kHpPotion, 2);
    s.Carry(kRareSword);
    s.Carry(kArmor);
    s.Open();
    std::vector<int> orders;
    std::vector<std::vector<int>> shown;
    // Four presses go once round the cycle and one step further, from the starting order 0 through
    // 1, 2 and 0 to 1. That leaves a non-default order to be stored for the restart.
    for (int i = 0; i < 4; ++i) {
        s.ui->ChangeInventoryItemSorting();
        s.w.Frames(1);
        orders.push_back(s.ui->invenOrderType);
        shown.push_back(s.ShownInven());
    }
    EXPECT_EQ(orders, (std::vector<int>{1, 2, 0, 1}));
    // The bag holds potion, rare sword, armour. Both sorted orders put the equipment first and the
    // potion last, so only the return to order 0 shows the bag's own sequence again.
    EXPECT_EQ(shown[0], (std::vector<int>{kRareSword, kArmor, kHpPotion})) << "rarity order";
    EXPECT_EQ(shown[1], (std::vector<int>{kRareSword, kArmor, kHpPotion})) << "type order";
    EXPECT_EQ(shown[2], (std::vector<int>{kHpPotion, kRareSword, kArmor})) << "the bag's order";
    EXPECT_EQ(s.TextOf("PopupInventory/Panel/Sort/Text"), "By Rarity");
    // The toggles start as {true, true, false, false}. Switching 3 on and 1 off gives {true,
    // false, false, true}, which differs from the default in both directions.
    s.ui->ClickSelectItemGrade(3);
    s.ui->ClickSelectItemGrade(1);

    // A restart: a new screen reads the store.
    PricedShopUI* again = s.w.scene.createObject("Restarted")->addComponent<PricedShopUI>();
    EXPECT_EQ(again->invenOrderType, 1);
    EXPECT_EQ(again->autoSelectItems, (std::array<bool, 4>{true, false, false, true}));
}

TEST(ShopScreen, AStoredSortOrderOutsideTheCycleReadsAsZero) {
    ShopWorld s;
    // The cycle knows the orders 0 to 2, so a stored 7 has to be replaced when the screen reads
    // it.
    rt::SecurePrefs::setInt(ShopUI::kOrderTypeKey, 7);
    PricedShopUI* again = s.w.scene.createObject("Restarted")->addComponent<PricedShopUI>();
    EXPECT_EQ(again->invenOrderType, 0);
}

// ---------------------------------------------------------------- the stock order

struct StockOrderCase {
    const char* name;
    std::vector<int> ids;       // the list's order
    std::vector<int> expected;  // the grid's order
};

// Tests the ordering function alone on plain vectors, with no world and no screen.
class ShopStockOrder : public ::testing::TestWithParam<StockOrderCase> {};

TEST_P(ShopStockOrder, Sorts) {
    const StockOrderCase& c = GetParam();
    std::vector<std::shared_ptr<ItemInfo>> list;
    for (int id : c.ids) list.push_back(Make(id, Stackable(id) ? 1 : 0));
    std::vector<int> iconNum;
    std::vector<int> iconRarity;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // iconNum starts as the identity and iconRarity runs parallel to it. Sorting rearranges
        // both and leaves the list untouched: for {unique armour, rare armour, armour} iconNum
        // ends as {2, 1, 0}.
        iconNum.push_back(static_cast<int>(i));
        iconRarity.push_back(list[i]->ThisItemRarity());
    }
    // The callback receives an index into the list, not a display position, because positions
    // change while the sort is running.
    ShopUI::StockOrder(iconNum, iconRarity, [&](int i) {
        const ItemInfo& e = *list[static_cast<std::size_t>(i)];
        return ItemSortKeys{static_cast<int>(e.itemType), static_cast<int>(e.equipType), e.id()};
    });
    std::vector<int> ids;
    for (std::size_t p = 0; p < iconNum.size(); ++p) {
        ids.push_back(list[static_cast<std::size_t>(iconNum[p])]->id());
        // The rarity must travel with its index, or a cell would be paired with another entry's
        // rarity.
        EXPECT_EQ(iconRarity[p], list[static_cast<std::size_t>(iconNum[p])]->ThisItemRarity()) << "moved together";
    }
    EXPECT_EQ(ids, c.expected);
}

// The rows show which key decides first: type, then rarity, then the lower id for equipment.
// Potions of equal rarity are not reordered by id, so 20100 may stay before 20000. Ids do not
// decide across kinds either: the potion comes before the stone, although 20000 is greater than
// 12000.
INSTANTIATE_TEST_SUITE_P(
    Table, ShopStockOrder,
    ::testing::Values(
        StockOrderCase{"a rare armour sits between a normal and a unique one", {kUniqueArmor, kRareArmor, kArmor},
                       {kArmor, kRareArmor, kUniqueArmor}},
        StockOrderCase{"equipment comes before potions", {kHpPotion, kMpPotion, kRing, kSword},
                       {kSword, kRing, kHpPotion, kMpPotion}},
        StockOrderCase{"weapon, armour, helmet, ring", {kRing, kHelmet, kArmor, kSword}, {kSword, kArmor, kHelmet, kRing}},
        StockOrderCase{"the type counts before the rarity", {kUniqueSword, kArmor, kRareSword},
                       {kRareSword, kUniqueSword, kArmor}},
        StockOrderCase{"equal type and rarity: the lower id first", {100003, 100001, 100002}, {100001, 100002, 100003}},
        StockOrderCase{"using items before materials, the ticket last", {kTicket, kStone, kHpPotion},
                       {kHpPotion, kStone, kTicket}},
        StockOrderCase{"potions of one rarity keep the sort's order", {kMpPotion, kHpPotion}, {kMpPotion, kHpPotion}}),
    test_support::CaseName{});

TEST(ShopScreen, TheMerchantsGridKeepsTheStockOrderWhateverTheSortButtonSays) {
    ShopWorld s;
    s.Stock(kHpPotion, 20);
    s.Stock(kUniqueArmor);
    s.Stock(kArmor);
    s.Open();
    // The check comes before each press, so the three rounds cover the inventory orders 0, 1 and
    // 2.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.ShownShop(), (std::vector<int>{kArmor, kUniqueArmor, kHpPotion})) << "order " << s.ui->invenOrderType;
        s.ui->ChangeInventoryItemSorting();
        // The merchant's grid is rebuilt explicitly, so an influence of the inventory's order on
        // it would show at once.
        s.ui->SettingShopIconObjects();
        s.w.Frames(1);
    }
}

// ---------------------------------------------------------------- tabs and filters

struct FilterCase {
    const char* name;
    // Chooses the panel under test: true for the merchant's grid, false for the inventory.
    bool stockSide;
    int tab;
    std::vector<int> shown;
};

class ShopTabFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ShopTabFilter, ShowsItsKinds) {
    const FilterCase& c = GetParam();
    ShopWorld s;
    // Both sides get one entry of each kind, added in an order that the stock sort keeps. The
    // expected list for "all" is therefore the same on both panels.
    for (int id : {kSword, kArmor, kRing, kHpPotion, kStone}) {
        const int count = Stackable(id) ? 3 : 0;
        s.Stock(id, count);
        s.Carry(id, count);
    }
    // The helmet is only in the buy-back list, so seeing it alone on tab 4 proves that the list
    // was swapped and not filtered.
    s.Sold(kHelmet);
    s.Open();
    if (c.stockSide) s.ui->SetShopItemTypeView(c.tab);
    else s.ui->SetInvenItemTypeView(c.tab);
    s.w.Frames(1);
    EXPECT_EQ(c.stockSide ? s.ShownShop() : s.ShownInven(), c.shown);
    EXPECT_EQ(c.stockSide ? s.ui->GetShopItemType() : s.ui->GetInvenItemType(), c.tab);
}

// The same tab number differs between the panels from 3 on. The merchant's tab 3 joins using items
// and materials and its tab 4 is the buy-back list, while the inventory gives 3 to using items and
// 4 to materials.
INSTANTIATE_TEST_SUITE_P(
    Table, ShopTabFilter,
    ::testing::Values(
        FilterCase{"stock all", true, 0, {kSword, kArmor, kRing, kHpPotion, kStone}},
        FilterCase{"stock weapons", true, 1, {kSword}},
        FilterCase{"stock other equipment", true, 2, {kArmor, kRing}},
        FilterCase{"stock materials and using items", true, 3, {kHpPotion, kStone}},
        FilterCase{"stock buy back list", true, 4, {kHelmet}},
        FilterCase{"inventory all", false, 0, {kSword, kArmor, kRing, kHpPotion, kStone}},
        FilterCase{"inventory weapons", false, 1, {kSword}},
        FilterCase{"inventory other equipment", false, 2, {kArmor, kRing}},
        FilterCase{"inventory using items", false, 3, {kHpPotion}},
        FilterCase{"inventory materials", false, 4, {kStone}}),
    test_support::CaseName{});

TEST(ShopScreen, TabsColourTheirMarksAndIgnoreTheSelectedTab) {
    ShopWorld s;
    s.Open();
    const auto iconOf = [&](const char* side, const char* tab) {
        return s.Find(std::string(side) + "/Panel/TapMenu/TapMenu_Button/" + tab + "/IconNormal")->getComponent<rt::Image>()->color();
    };
    const auto textOf = [&](const char* side) {
        return s.Find(std::string(side) + "/Panel/TapMenu/TapMenu_Button/Tap0/Text")->getComponent<rt::Text>()->color();
    };
    s.ui->SetInvenItemTypeView(3);
    EXPECT_TRUE(SameColor(iconOf("PopupInventory", "Tap3"), ShopUI::invenSelectIconColor));
    EXPECT_TRUE(SameColor(textOf("PopupInventory"), ShopUI::invenUnselectTxColor));
    s.ui->SetShopItemTypeView(2);
    EXPECT_TRUE(SameColor(iconOf("PopupShop", "Tap2"), ShopUI::invenSelectIconColor));
    EXPECT_TRUE(SameColor(textOf("PopupShop"), ShopUI::invenUnselectTxColor));
    const int buttons = s.Played(UiSound::Button);
    s.ui->SetShopItemTypeView(2);
    // The inventory's last tab is 4, so 9 is out of range and has to be ignored without a sound,
    // as is the tab already selected above.
    s.ui->SetInvenItemTypeView(9);
    EXPECT_EQ(s.Played(UiSound::Button), buttons) << "the selected tab and a tab that does not exist do nothing";
    s.ui->SetInvenItemTypeView(0);
    EXPECT_TRUE(SameColor(iconOf("PopupInventory", "Tap3"), rt::Color::white()));
    EXPECT_TRUE(SameColor(textOf("PopupInventory"), ShopUI::invenSelectTxColor));
    // The markers stand under their tabs.
    s.ui->SyncTabFocus();
    const auto x = [&](const std::string& path) { return s.Find(path)->transform().position().x; };
    // The merchant's panel is still on tab 2 and the inventory is back on tab 0, so the two
    // markers are checked at different tabs.
    EXPECT_NEAR(x("PopupShop/Panel/TapMenu/TabFocus"), x("PopupShop/Panel/TapMenu/TapMenu_Button/Tap2"), 0.5f);
    EXPECT_NEAR(x("PopupInventory/Panel/TapMenu/TabFocus"), x("PopupInventory/Panel/TapMenu/TapMenu_Button/Tap0"), 0.5f);
}

// ---------------------------------------------------------------- the running totals

TEST(ShopScreen, ATotalShowsGoldAndZirlInTheirBars) {
    ShopWorld s;
    s.Open();
    s.ui->SetSelectedMode();
    const auto bar = [&](const char* part) { return "PopupInventory/Panel/SellItem/" + std::string(part); };
    // The arguments are changes to the running total, not new totals. The three calls lead to
    // 2500000 gold, then the same gold plus 12000 Zirl, then 12000 Zirl alone.
    s.ui->SetAccumCost(rt::BigInt{2500000}, 0);
    EXPECT_EQ(s.TextOf(bar("CostBar0/Text")), ChangeLongToShortString::GetString(std::int64_t{2500000}));
    EXPECT_TRUE(s.Shown(bar("CostBar0/GoldIcon")));
    EXPECT_FALSE(s.Shown(bar("CostBar1")));
    s.ui->SetAccumCost(rt::BigInt{0}, 12000);
    EXPECT_TRUE(s.Shown(bar("CostBar1")));
    EXPECT_EQ(s.TextOf(bar("CostBar1/Text")), "12,000");
    s.ui->SetAccumCost(rt::BigInt{-2500000}, 0);
    // Once the gold is back at zero the Zirl moves into the first bar with its own icon and the
    // second bar hides. The second bar is used only while both currencies are present.
    EXPECT_EQ(s.TextOf(bar("CostBar0/Text")), "12,000");
    EXPECT_TRUE(s.Shown(bar("CostBar0/ZirlIcon")));
    EXPECT_FALSE(s.Shown(bar("CostBar0/GoldIcon")));
    EXPECT_FALSE(s.Shown(bar("CostBar1")));
}

// Random touch sequences over both panels: after every step each panel's totals are the sum of its
// selection's prices (buy: the shown list's price, sell: the sale price) and 0 with its mode off;
// the selections hold only entries of their lists, each at most once, and the marked cells are
// exactly the selected ones.
TEST(ShopScreen, TotalsAreTheSumsOfTheSelectionsOverRandomTouches) {
    // Each seed gets a new world, and the messages name the seed and step, so a failing sequence
    // can be repeated on its own.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        ShopWorld s;
        for (int id : {kSword, kRareArmor, kRing, kTicket, kHpPotion, kUniqueSword}) s.Stock(id, Stackable(id) ? 10 : 0);
        // The emblem 23500 and the locked sword below are in the bag to be refused. The stock
        // holds the ticket for the same purpose.
        for (int id : {kArmor, kRing, 23500, kStone, kRareSword}) s.Carry(id, Stackable(id) ? 4 : 0);
        s.Carry(kSword, 0, true);
        for (int id : {kHelmet, kMpPotion}) s.Sold(id, Stackable(id) ? 2 : 0);
        s.Open();
        std::mt19937 rng(seed);
        for (int step = 0; step < 120; ++step) {
            const int op = static_cast<int>(rng() % 9);
            // Gives -1 to 7. The stock and the bag have six entries each and the buy-back list
            // two, so the touches also fall before the start and past the end.
            const int n = static_cast<int>(rng() % 9) - 1;
            switch (op) {
            case 0:
            case 1: s.ui->TouchIconWithShopPanel(n); break;
            case 2:
            case 3: s.ui->TouchIcon(n); break;
            case 4: s.ui->SetSelectedModeWithShopPanel(); break;
            case 5: s.ui->SetSelectedMode(); break;
            case 6: s.ui->SetSelectNormalAndRareEquipment(); break;
            // Includes the buy-back tab, so the shown list changes in the middle of a sequence,
            // with buy mode on or off.
            case 7: s.ui->SetShopItemTypeView(static_cast<int>(rng() % 5)); break;
            default: s.ui->ClickSelectItemGrade(static_cast<int>(rng() % 4)); break;
            }
            // A touch outside the modes opens the popup, so it is marked closed by hand before the
            // next step.
            s.ui->itemDetailPopupOn = false;
            rt::BigInt buyGold{0};
            int buyZirl = 0;
            for (const auto& e : s.ui->buySelectItems) {
                // The buy side asks for the price of the shown list, which may be the stock or the
                // buy-back list, while the sell side below uses the sale price directly.
                const Price p = s.ui->BuyPriceOfShown(*e, 0);
                buyGold += p.gold;
                buyZirl += p.zirl;
                // Compares shared pointers, so it looks for the object itself and not for an equal
                // item. An entry left over from the other list would give 0.
                ASSERT_EQ(std::count(s.ui->ShownList().begin(), s.ui->ShownList().end(), e), 1) << "seed " << seed;
            }
            rt::BigInt sellGold{0};
            int sellZirl = 0;
            for (const auto& e : s.ui->sellSelectItems) {
                const Price p = s.ui->ResalePrice(*e, 0);
                sellGold += p.gold;
                sellZirl += p.zirl;
                ASSERT_EQ(std::count(s.bag->invenItemInfos.begin(), s.bag->invenItemInfos.end(), e), 1) << "seed " << seed;
                ASSERT_FALSE(e->isLock);
            }
            // The screen keeps its totals as running sums, so a price added or removed once too
            // often would stay in them. Recomputing the sum after every step finds the first step
            // that goes wrong.
            ASSERT_EQ(s.ui->selectedAccumCostGoldWithShopPanel, buyGold) << "seed " << seed << " step " << step;
            ASSERT_EQ(s.ui->selectedAccumCostZirlWithShopPanel, buyZirl) << "seed " << seed << " step " << step;
            ASSERT_EQ(s.ui->selectedAccumCostGold, sellGold) << "seed " << seed << " step " << step;
            ASSERT_EQ(s.ui->selectedAccumCostZirl, sellZirl) << "seed " << seed << " step " << step;
            if (!s.ui->selectedModeOnWithShopPanel) {
                ASSERT_TRUE(s.ui->buySelectItems.empty());
            }
            if (!s.ui->selectedModeOn) {
                ASSERT_TRUE(s.ui->sellSelectItems.empty());
            }
            // Holds after a tab change as well, because Marks also counts cells that the tab has
            // hidden.
            ASSERT_EQ(ShopWorld::Marks(s.ui->GetShopGrid()), static_cast<int>(s.ui->buySelectItems.size()))
                << "seed " << seed << " step " << step;
            ASSERT_EQ(ShopWorld::Marks(s.ui->GetInvenGrid()), static_cast<int>(s.ui->sellSelectItems.size()))
                << "seed " << seed << " step " << step;
        }
    }
}

// ---------------------------------------------------------------- texts

TEST(ShopTexts, EveryKeyTheScreenLooksUpHasNineLanguages) {
    const std::vector<std::pair<const char*, std::vector<const char*>>> lookups = {
        {"ShopUI", {"Buy", "Sell", "SelectBuy", "SelectSell", "Auto", "SelectItemGrade", "ReloadCheck", "Reload", "Cancel"}},
        {"Inventory", {"AllItem", "GetOrder", "RarityOrder", "TypeOrder"}},
        {"Settings", {"RarityNormal", "RarityRare", "RarityUnique", "RarityLegend"}},
    };
    const std::vector<const char*> locales = {"ko", "en", "ja", "zh-Hans", "zh-Hant", "vi", "ru", "fr", "es"};
    for (const auto& [table, keys] : lookups) {
        // Reads the text tables from the source tree directly, so each language is checked by
        // itself and not through a lookup in the selected locale.
        std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/text/" + table + ".json");
        ASSERT_TRUE(in) << table;
        const nlohmann::json j = nlohmann::json::parse(in);
        for (const char* key : keys) {
            // The key has to be checked first: j is const, and operator[] with an absent key on a
            // const json object is undefined. The short-circuit in the inner check protects the
            // locale in the same way.
            ASSERT_TRUE(j.contains(key)) << table << "/" << key;
            for (const char* locale : locales)
                EXPECT_TRUE(j[key].contains(locale) && !j[key][locale].get<std::string>().empty())
                    << table << "/" << key << "/" << locale;
        }
    }
}

// Every label of the open screen, in every language, is a text and never a missing key's notice.
TEST(ShopTexts, NoLabelOfTheOpenScreenIsMissingInAnyLanguage) {
    ShopWorld s;
    s.Carry(kSword);
    for (const char* locale : {"ko", "en", "ja", "zh-Hans", "zh-Hant", "vi", "ru", "fr", "es"}) {
        rt::Localization::selectLocale(locale);
        // The screen is opened anew for each language, after the locale is selected, so its labels
        // are written in that language. Sell mode adds the labels of the trade area.
        s.ui->SetShopPanel(true);
        s.ui->SetSelectedMode();
        s.w.Frames(1);
        int labels = 0;
        // Walks the panel's whole tree with an explicit stack. Children are taken whether active
        // or not, so labels of hidden parts are checked too.
        std::vector<rt::GameObject*> open{s.Find("")->parent()->find("ShopPanel")};
        while (!open.empty()) {
            rt::GameObject* go = open.back();
            open.pop_back();
            for (rt::GameObject* c : go->children()) open.push_back(c);
            if (const rt::Text* t = go->getComponent<rt::Text>()) {
                ++labels;
                EXPECT_EQ(t->text().find("No translation"), std::string::npos) << locale << ": " << t->text();
            }
        }
        // Guards the loop above: if the walk found hardly any labels, its checks would pass
        // without having looked at anything.
        EXPECT_GT(labels, 15) << locale;
        s.ui->SetShopPanel(false);
    }
    // The locale is global and outlives this test, so it is set back for the tests that follow.
    rt::Localization::selectLocale("en");
}

// ---------------------------------------------------------------- a drawn frame

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Uses the full main scene with the real ShopUI, not the priced one, and reads the drawn pixels
// back. Layout checks use screen rectangles, and colour checks sample the frame inside them.
class ShopScreenFrame : public test_support::MainSceneFixture {
protected:
    ShopScreenFrame() : MainSceneFixture({.width = kWidth, .height = kHeight, .touchscreen = true, .warmUpFrames = 3, .readsPixels = true}) {}
    // Screen rectangles count y from the bottom while the pixel rows start at the top, so y is
    // flipped: 0 reads row 719 and 719 reads row 0. Clamping keeps a point just outside the frame
    // on its border instead of outside the buffer.
    rt::Color At(const std::vector<std::uint32_t>& px, float x, float yFromBottom) const {
        const int ix = std::clamp(static_cast<int>(x), 0, kWidth - 1);
        const int iy = std::clamp(kHeight - 1 - static_cast<int>(yFromBottom), 0, kHeight - 1);
        return rt::unpackRgba(px[static_cast<std::size_t>(iy) * kWidth + static_cast<std::size_t>(ix)]);
    }
    // Allows 0.03 per channel, about 7 steps of 255, for rounding and blending. Alpha is ignored.
    static bool Near(rt::Color a, rt::Color b) {
        return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
    }
    rt::Rect Screen(const std::string& path) {
        // A missing object gives an empty rectangle, so the minimum width checks below fail for it
        // instead of a null access.
        rt::GameObject* go = scene.findIncludingInactive(std::string(ShopUI::kPanelPath) + "/" + path);
        return go ? rt::rectOf(*go)->screenRect() : rt::Rect{};
    }
    static rt::Rect ScreenOf(const rt::GameObject* go) { return go ? rt::rectOf(*go)->screenRect() : rt::Rect{}; }
    // The share of sampled points in a rectangle that have the given colour. It takes every second
    // pixel and leaves out the outermost one: a 60 by 60 cell gives 29 times 29, or 841 samples. A
    // rectangle too small for any sample gives 0 instead of dividing by zero.
    float Share(const std::vector<std::uint32_t>& px, const rt::Rect& r, rt::Color c) {
        int hit = 0;
        int all = 0;
        for (float x = r.x + 1.0f; x < r.x + r.width - 1.0f; x += 2.0f)
            for (float y = r.y + 1.0f; y < r.y + r.height - 1.0f; y += 2.0f, ++all)
                if (Near(At(px, x, y), c)) ++hit;
        return all ? static_cast<float>(hit) / static_cast<float>(all) : 0.0f;
    }
};

TEST_F(ShopScreenFrame, BothGridsAreDrawnSideBySide) {
    ShopUI* ui = rt::findComponent<ShopUI>(scene, "GameManager");
    InventoryManager* bag = rt::findComponent<InventoryManager>(scene, "GameManager");
    ASSERT_TRUE(ui && bag);
    // The scene's own stock is replaced, so the number of cells and their order are known. The bag
    // is filled through its own GetItem here and not by writing to its list.
    ui->shopItems.clear();
    for (int id : {kSword, kRareArmor, kUniqueSword, kRing, kHpPotion, kMpPotion, kTicket})
        ui->shopItems.push_back(Make(id, Stackable(id) ? (id == kTicket ? 1 : 20) : 0));
    for (int id : {kRareSword, kArmor, kHelmet}) {
        ItemInfo e;
        e.SettingItem(1, id, 0);
        bag->GetItem(e, false);
    }
    ui->SetShopPanel(true);
    runner.frames(3);
    const std::vector<std::uint32_t> px = painter->readPixels();
    // Setting this variable to a path writes the frame there for viewing. The checks do not depend
    // on it.
    if (const char* out = std::getenv("SHOP_SCREEN_PNG")) {
        EXPECT_TRUE(painter->savePng(out));
    }
    ASSERT_TRUE(painter->savePng((folder.path() / "shop.png").string()));

    const rt::Rect stock = Screen("PopupShop/Panel/ScrollRect");
    const rt::Rect inven = Screen("PopupInventory/Panel/ScrollRect");
    // Stops here if the grid is missing or collapsed, since an empty rectangle would pass the
    // side-by-side comparison that follows.
    ASSERT_GT(stock.width, 400.0f);
    EXPECT_LT(stock.x + stock.width, inven.x) << "the merchant's goods on the left, the inventory on the right";
    EXPECT_GE(stock.x, 0.0f);
    EXPECT_LE(inven.x + inven.width, static_cast<float>(kWidth));
    ASSERT_FALSE(ui->GetShopIconObjs().empty());
    ASSERT_FALSE(ui->GetInvenIconObjs().empty());
    // The first cell of each grid shows its rarity's background over the grid's plate.
    const rt::Rect firstStock = ScreenOf(ui->GetShopIconObjs()[0].get());
    const rt::Rect firstInven = ScreenOf(ui->GetInvenIconObjs()[0].get());
    EXPECT_GT(firstStock.width, 60.0f);
    const rt::Color gridPlate = rt::Color::rgb8(16, 17, 26);
    // An empty cell would let the plate's colour through almost everywhere. At most a fifth of the
    // samples may have it, which leaves room for gaps and rounded corners.
    EXPECT_LT(Share(px, firstStock, gridPlate), 0.2f) << "a cell is drawn";
    EXPECT_LT(Share(px, firstInven, gridPlate), 0.2f) << "a cell is drawn";
    // Past the last cell of the stock's first rows, the plate shows.
    const rt::Rect lastStock = ScreenOf(ui->GetShopIconObjs().back().get());
    // The strip under the last row: it starts 4 above the grid's lower edge and ends 8 below the
    // last cell, since stock.y + 4 plus the height comes to lastStock.y - 8. The stock must be
    // short enough to leave such a strip.
    const rt::Rect belowStock{stock.x + 4.0f, stock.y + 4.0f, stock.width - 8.0f, lastStock.y - stock.y - 12.0f};
    EXPECT_GT(Share(px, belowStock, gridPlate), 0.9f);
    // The game is still paused after several drawn frames, so the screen is drawn with time
    // standing still.
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);

    // Every button a player needs lies on the screen.
    for (const char* path : {"PopupShop/Button_Close", "PopupInventory/Button_Close", "PopupShop/Panel/SelectBuy",
                             "PopupInventory/Panel/SelectSell", "PopupInventory/Panel/Sort",
                             "PopupShop/Panel/TapMenu/TapMenu_Button/ReBuyBt"}) {
        const rt::Rect r = Screen(path);
        // The width is checked along with the edges because an empty rectangle at the origin would
        // pass all the edge checks.
        EXPECT_GT(r.width, 20.0f) << path;
        EXPECT_GE(r.x, 0.0f) << path;
        EXPECT_LE(r.x + r.width, static_cast<float>(kWidth)) << path;
        EXPECT_GE(r.y, 0.0f) << path;
        EXPECT_LE(r.y + r.height, static_cast<float>(kHeight)) << path;
    }

    // Both modes: the trade areas take the bottom rows, with their confirm buttons on the screen.
    ui->SetSelectedModeWithShopPanel();
    ui->SetSelectedMode();
    // With both modes on, a touch of the first cell selects instead of opening the detail popup,
    // which would otherwise lie over the buttons being sampled.
    ui->TouchIconWithShopPanel(0);
    ui->TouchIcon(0);
    runner.frames(2);
    if (const char* out = std::getenv("SHOP_SCREEN_MODES_PNG")) {
        EXPECT_TRUE(painter->savePng(out));
    }
    const std::vector<std::uint32_t> modes = painter->readPixels();
    EXPECT_GT(Share(modes, Screen("PopupShop/Panel/BuyItem/BuyBt"), rt::Color::rgb8(150, 96, 36)), 0.4f);
    EXPECT_GT(Share(modes, Screen("PopupInventory/Panel/SellItem/SellBt"), rt::Color::rgb8(150, 96, 36)), 0.4f);
    const rt::Rect sellTotal = Screen("PopupInventory/Panel/SellItem/CostBar0");
    // Compares the right edge of the grade button with the left edge of the total's bar, so the
    // two may touch but not overlap.
    EXPECT_LT(Screen("PopupInventory/Panel/SelectItemGrade").x + Screen("PopupInventory/Panel/SelectItemGrade").width,
              sellTotal.x)
        << "the grade button stands left of the total";
}

}  // namespace
}  // namespace game
