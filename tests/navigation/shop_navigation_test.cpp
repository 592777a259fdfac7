// The shops' keyboard cursor on a fixture screen of each shop (the stage, the dark and the event
// shop on one player scene, keys through the input system, the router's once-a-frame call by a
// stand-in): its first place, the grid's columns and steps at every edge, the zone changes
// between tabs, grids, close and bottom buttons, which cancels it consumes, the sell button,
// the grade panel, a stale popup flag and the cursor policy.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hud/message_popup_ui.h"
#include "input/keyboard_checker.h"
#include "items/inventory_manager.h"
#include "items/storage_manager.h"
#include "navigation/shop_navigation.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input_system.h"
#include "platform/text/localization.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_builder.h"
#include "player/body_test_world.h"
#include "player/player_info.h"
#include "screens/inventory_ui.h"
#include "shops/dark_shop_ui.h"
#include "shops/event_shop_ui.h"
#include "shops/shop_ui.h"
#include "support/case_name.h"

namespace game {
namespace {

using Zone = ShopNavigation::FocusZone;
using Shop = ShopNavigation::ActiveShop;
using rt::Key;

// ---------------------------------------------------------------- the pure rules

struct ColumnCase {
    const char* name;
    float width;
    float paddingLeft;
    float paddingRight;
    float cell;
    float spacing;
    int columns;
};

class ShopGridColumns : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ShopGridColumns, FromWidthPaddingCellAndSpacing) {
    const ColumnCase& c = GetParam();
    rt::Scene scene;
    rt::GameObject* parent = rt::ui::createObject(scene, "Contents");
    rt::ui::place(parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {c.width, 300.0f});
    auto* grid = parent->addComponent<rt::GridLayoutGroup>();
    grid->setPadding({c.paddingLeft, c.paddingRight, 0.0f, 0.0f});
    grid->setCellSize({c.cell, c.cell});
    grid->setSpacing({c.spacing, c.spacing});
    grid->setConstraint(rt::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->setConstraintCount(9);  // never consulted
    EXPECT_EQ(ShopNavigation::DetectColumns(parent), c.columns);
}

INSTANTIATE_TEST_SUITE_P(Table, ShopGridColumns,
                         ::testing::Values(ColumnCase{"FourOf410", 410, 10, 10, 80, 20, 4},
                                           ColumnCase{"PaddingEatsAColumn", 410, 60, 60, 80, 20, 3},
                                           ColumnCase{"NarrowerThanACellIsOne", 50, 0, 0, 80, 20, 1},
                                           ColumnCase{"NoCellOrSpacingIsOne", 410, 0, 0, 0, 0, 1}),
                         test_support::CaseName{});

TEST(ShopGridColumns, WithoutAParentOrALayoutIsOne) {
    EXPECT_EQ(ShopNavigation::DetectColumns(nullptr), 1);
    rt::Scene scene;
    EXPECT_EQ(ShopNavigation::DetectColumns(rt::ui::createObject(scene, "Bare")), 1);
}

struct StepCase {
    const char* name;
    int current;
    rt::Vec2i dir;
    int total;
    int columns;
    int next;
};

class ShopGridStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(ShopGridStep, InAFourColumnGrid) {
    const StepCase& c = GetParam();
    EXPECT_EQ(ShopNavigation::NavigateGrid(c.current, c.dir, c.total, c.columns), c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShopGridStep,
    ::testing::Values(StepCase{"RightInsideARow", 0, {1, 0}, 10, 4, 1},
                      StepCase{"RightAtTheRowEnd", 3, {1, 0}, 10, 4, -1},
                      StepCase{"RightOnTheLastCell", 9, {1, 0}, 10, 4, -1},
                      StepCase{"LeftAtTheRowStart", 4, {-1, 0}, 10, 4, -1},
                      StepCase{"LeftInsideARow", 5, {-1, 0}, 10, 4, 4},
                      StepCase{"DownIntoTheLastRow", 5, {0, -1}, 10, 4, 9},
                      StepCase{"DownFromSevenIsRefused", 7, {0, -1}, 10, 4, -1},
                      StepCase{"UpFromTheFirstRow", 2, {0, 1}, 10, 4, -1},
                      StepCase{"UpARow", 6, {0, 1}, 10, 4, 2},
                      StepCase{"RightAndDownMovesRightOnly", 1, {1, -1}, 10, 4, 2},
                      StepCase{"RightAndDownAtTheRightEdgeIsRefused", 3, {1, -1}, 10, 4, -1},
                      StepCase{"EmptyGrid", 0, {1, 0}, 0, 4, -1},
                      StepCase{"OutsideTheGrid", 12, {-1, 0}, 10, 4, -1},
                      StepCase{"NoDirection", 2, {0, 0}, 10, 4, -1}),
    test_support::CaseName{});

// ---------------------------------------------------------------- a screen of each shop

// The router's once-a-frame call.
class RouterStandIn : public rt::Component {
public:
    void update() override {
        if (nav) nav->HandleNavigation();
    }
    ShopNavigation* nav = nullptr;
};

class ShopNavWorld {
public:
    explicit ShopNavWorld(Shop kind, int stock = 10, int bag = 3) : kind(kind) {
        KeyboardChecker::isPC = true;
        rt::Localization::start();
        rt::Localization::selectLocale("en");
        rt::Scene::setCurrent(&w.scene);
        input = w.scene.addSystem<rt::InputSystem>(rt::InputSystem::Config{});
        w.Build([this](test::BodyWorld& b) {
            b.gameManager->addComponent<MessagePopupUI>();
            b.gameManager->addComponent<StorageManager>();
            this->bag = b.gameManager->addComponent<InventoryManager>();
            stage = b.gameManager->addComponent<ShopUI>();
            dark = b.gameManager->addComponent<DarkShopUI>();
            event = b.gameManager->addComponent<EventShopUI>();
            nav = b.gameManager->addComponent<ShopNavigation>();
            BuildItemDetailPopup(*rt::ui::createObject(b.scene, "Canvas2"));
        });
        w.gameManager->addComponent<RouterStandIn>()->nav = nav;
        inventory = w.gameManager->getComponent<InventoryUI>();
        this->bag->invenItemInfos.clear();
        this->bag->curInvenNum = 0;
        for (int i = 0; i < bag; ++i) Carry(100000 + i % 3);
        for (int i = 0; i < stock; ++i) Stock(i % 2 == 0 ? 100000 : 20000, i % 2 == 0 ? 1 : 5);
        w.player->haveGolds = rt::BigInt(1000000);
    }
    ~ShopNavWorld() {
        rt::Scene::setCurrent(nullptr);
        KeyboardChecker::isPC = false;
    }
    ShopNavWorld(const ShopNavWorld&) = delete;
    ShopNavWorld& operator=(const ShopNavWorld&) = delete;

    ShopUI* Screen() const { return kind == Shop::Dark ? dark : kind == Shop::Event ? static_cast<ShopUI*>(event) : stage; }
    void Carry(int id) {
        auto e = std::make_shared<ItemInfo>();
        e->SettingItem(1, id, 1);
        bag->invenItemInfos.push_back(e);
        bag->curInvenNum = static_cast<int>(bag->invenItemInfos.size());
    }
    void Put(int id, int count) {
        auto e = std::make_shared<ItemInfo>();
        e->SettingItem(1, id, count);
        bag->invenItemInfos.push_back(e);
        bag->curInvenNum = static_cast<int>(bag->invenItemInfos.size());
    }
    void Stock(int id, int count) {
        auto e = std::make_shared<ItemInfo>();
        e->SettingItem(1, id, count);
        Screen()->shopItems.push_back(e);
        if (kind == Shop::Event) event->eventItems.push_back({e, id, 10});  // priced in snowflakes
    }
    void Open() {
        Screen()->SetShopPanel(true);
        Frames(3);
    }
    void Frames(int n) { w.runner.frames(n, 1.0f / 50.0f); }
    void Press(Key k) {
        input->queueEvent(rt::InputEvent::keyDown(k));
        Frames(1);
    }
    void Release(Key k) {
        input->queueEvent(rt::InputEvent::keyUp(k));
        Frames(1);
    }
    void Tap(Key k) {
        Press(k);
        Release(k);
    }
    // Two keys pressed in one frame.
    void TapTogether(Key a, Key b) {
        input->queueEvent(rt::InputEvent::keyDown(a));
        input->queueEvent(rt::InputEvent::keyDown(b));
        Frames(1);
        input->queueEvent(rt::InputEvent::keyUp(a));
        input->queueEvent(rt::InputEvent::keyUp(b));
        Frames(1);
    }
    // Escape in its own frame, with whether the navigator consumed it.
    bool CancelConsumed() {
        input->queueEvent(rt::InputEvent::keyDown(Key::Escape));
        Frames(1);
        const bool consumed = nav->ConsumedThisFrame();
        Release(Key::Escape);
        return consumed;
    }
    std::string Target() const {
        const rt::GameObject* t = nav->CursorTarget();
        return t ? std::string(t->name()) : std::string("(none)");
    }
    // The cursor's cell position in the shop's cell array, or -1.
    int ShopCell() const {
        const auto& cells = Screen()->GetShopIconObjs();
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i].get() == nav->CursorTarget()) return static_cast<int>(i);
        return -1;
    }
    bool CursorShown() const { return nav->highlight.Showing(); }

    Shop kind;
    test::BodyWorld w;
    rt::InputSystem* input = nullptr;
    InventoryManager* bag = nullptr;
    ShopUI* stage = nullptr;
    DarkShopUI* dark = nullptr;
    EventShopUI* event = nullptr;
    ShopNavigation* nav = nullptr;
    InventoryUI* inventory = nullptr;
};

struct KindCase {
    const char* name;
    Shop kind;
};
const auto kKinds = ::testing::Values(KindCase{"Stage", Shop::Normal}, KindCase{"Dark", Shop::Dark},
                                      KindCase{"Event", Shop::Event});

class ShopCursor : public ::testing::TestWithParam<KindCase> {};

TEST_P(ShopCursor, StartsOnTheFirstStockCellOfTheOpenShop) {
    ShopNavWorld s(GetParam().kind);
    s.Open();
    EXPECT_EQ(s.nav->activeShop, GetParam().kind);
    EXPECT_EQ(s.nav->currentZone, Zone::ShopGrid);
    EXPECT_EQ(s.ShopCell(), 0);
    EXPECT_TRUE(s.CursorShown());
    s.Screen()->SetShopPanel(false);
    EXPECT_EQ(s.nav->activeShop, Shop::None);
    EXPECT_FALSE(s.CursorShown());
}

TEST_P(ShopCursor, WalksTheGridAndLeavesItAtEachEdge) {
    ShopNavWorld s(GetParam().kind);
    s.Open();
    const int columns = s.nav->shopColumns;
    ASSERT_GE(columns, 2);
    s.Tap(Key::RightArrow);
    EXPECT_EQ(s.nav->shopGridIndex, 1);
    s.TapTogether(Key::RightArrow, Key::DownArrow);
    EXPECT_EQ(s.nav->shopGridIndex, 2) << "right and down together move right only";
    s.Tap(Key::UpArrow);
    EXPECT_EQ(s.nav->currentZone, Zone::ShopTabs) << "up from the first row";
    s.Tap(Key::DownArrow);
    EXPECT_EQ(s.nav->currentZone, Zone::ShopGrid);
    EXPECT_EQ(s.nav->shopGridIndex, 0) << "down from the tabs starts at the first cell";
    for (int i = 1; i < columns; ++i) s.Tap(Key::RightArrow);
    EXPECT_EQ(s.nav->shopGridIndex, columns - 1);
    s.Tap(Key::RightArrow);
    EXPECT_EQ(s.nav->currentZone, Zone::InvenGrid) << "right from the right edge goes to the inventory";
    s.Tap(Key::LeftArrow);
    EXPECT_EQ(s.nav->currentZone, Zone::ShopGrid);
    EXPECT_EQ(s.nav->shopGridIndex, columns - 1) << "the shop grid's place is kept";
    s.Tap(Key::LeftArrow);
    s.Tap(Key::DownArrow);
    s.Tap(Key::DownArrow);
    s.Tap(Key::DownArrow);
    EXPECT_EQ(s.nav->currentZone, Zone::ShopBottom) << "down past the last row";
    EXPECT_EQ(s.Target(), "SelectBuy");
}

TEST_P(ShopCursor, TabRowsJoinAcrossTheHalvesAtTheRememberedTab) {
    ShopNavWorld s(GetParam().kind);
    s.Open();
    s.Screen()->SetInvenItemTypeView(2);
    s.nav->invenTabIndex = 2;
    s.Tap(Key::UpArrow);
    ASSERT_EQ(s.nav->currentZone, Zone::ShopTabs);
    for (int i = 0; i < 4; ++i) s.Tap(Key::RightArrow);
    EXPECT_EQ(s.Screen()->GetShopItemType(), 4) << "each step shows its tab";
    s.Tap(Key::RightArrow);
    EXPECT_EQ(s.nav->currentZone, Zone::InvenTabs);
    EXPECT_EQ(s.Target(), "Tap2");
    s.Tap(Key::LeftArrow);
    s.Tap(Key::LeftArrow);
    s.Tap(Key::LeftArrow);
    EXPECT_EQ(s.nav->currentZone, Zone::ShopTabs);
    EXPECT_EQ(s.Target(), "ReBuyBt") << "back on the shop tab it left";
    s.Tap(Key::UpArrow);
    EXPECT_EQ(s.nav->currentZone, Zone::ShopClose);
    s.Tap(Key::RightArrow);
    EXPECT_EQ(s.nav->currentZone, Zone::InvenClose);
    EXPECT_FALSE(s.CancelConsumed()) << "cancel on a close button is the router's";
    s.Tap(Key::Space);
    EXPECT_FALSE(s.Screen()->panelOn) << "confirm on a close button closes the shop";
}

TEST_P(ShopCursor, ConfirmTouchesTheArrayIndexOfAVisibleCell) {
    ShopNavWorld s(GetParam().kind);
    s.Open();
    s.Screen()->SetShopItemTypeView(3);  // using items and materials: every second cell
    s.Frames(1);
    s.Tap(Key::UpArrow);
    s.Tap(Key::DownArrow);
    s.Tap(Key::RightArrow);
    ASSERT_EQ(s.nav->shopGridIndex, 1);
    const int original = s.nav->cachedShopItems[1].originalIndex;
    EXPECT_NE(original, 1) << "a hidden cell sits between the visible ones";
    s.Tap(Key::Space);
    const int index = s.Screen()->GetShopGrid().iconNum[static_cast<std::size_t>(original)];
    EXPECT_EQ(s.Screen()->nowSelectItem, index);
    EXPECT_TRUE(s.Screen()->itemDetailPopupOn);
    const int at = s.nav->shopGridIndex;
    s.Tap(Key::RightArrow);
    EXPECT_EQ(s.nav->shopGridIndex, at) << "the cursor waits in the grid while the popup is open";
}

TEST_P(ShopCursor, CancelLeavesBuyModeThenClosesTheShop) {
    ShopNavWorld s(GetParam().kind);
    s.Open();
    s.Screen()->SetSelectedModeWithShopPanel();
    EXPECT_TRUE(s.CancelConsumed());
    EXPECT_FALSE(s.Screen()->selectedModeOnWithShopPanel);
    EXPECT_TRUE(s.Screen()->panelOn);
    EXPECT_TRUE(s.CancelConsumed());
    EXPECT_FALSE(s.Screen()->panelOn);
}

TEST_P(ShopCursor, AStalePopupFlagIsCleared) {
    ShopNavWorld s(GetParam().kind);
    s.Open();
    s.Screen()->itemDetailPopupOn = true;  // the popup itself is hidden
    s.Tap(Key::RightArrow);
    EXPECT_FALSE(s.Screen()->itemDetailPopupOn);
    EXPECT_EQ(s.nav->shopGridIndex, 1) << "the cursor moves as usual";
}

INSTANTIATE_TEST_SUITE_P(EachShop, ShopCursor, kKinds, test_support::CaseName{});

TEST(ShopCursorPlacing, AnEmptyStockStartsOnTheFirstTabAndWithoutTabsKeepsTrying) {
    {
        ShopNavWorld s(Shop::Normal, 0);
        s.Open();
        EXPECT_EQ(s.nav->currentZone, Zone::ShopTabs);
        EXPECT_EQ(s.Target(), "Tap0");
        EXPECT_TRUE(s.CancelConsumed()) << "cancel on a tab closes the shop";
        EXPECT_FALSE(s.stage->panelOn);
    }
    {
        ShopNavWorld s(Shop::Normal, 0);
        s.Open();
        s.Tap(Key::DownArrow);
        ASSERT_EQ(s.nav->currentZone, Zone::ShopGrid);
        EXPECT_FALSE(s.CancelConsumed()) << "cancel in an empty grid is not consumed";
        EXPECT_TRUE(s.stage->panelOn);
    }
    {
        ShopNavWorld s(Shop::Normal, 0);
        rt::GameObject* tabs = s.w.scene.findIncludingInactive("Canvas/ShopPanel/PopupShop/Panel/TapMenu/TapMenu_Button");
        s.w.scene.destroyImmediate(tabs);
        s.Open();
        EXPECT_TRUE(s.nav->needsInitialCursor);
        EXPECT_FALSE(s.CursorShown());
        s.Stock(20000, 3);
        s.stage->SettingShopIconObjects();
        s.Frames(3);
        EXPECT_FALSE(s.nav->needsInitialCursor) << "placed once a cell exists";
        EXPECT_EQ(s.ShopCell(), 0);
    }
}

TEST(ShopCursorPlacing, NeverShownWhileThePolicyForbidsIt) {
    ShopNavWorld s(Shop::Normal);
    KeyboardChecker::isPC = false;
    KeyboardChecker::keyboardOn = false;
    s.Open();
    s.Tap(Key::RightArrow);
    EXPECT_EQ(s.nav->shopGridIndex, 1) << "it follows the zones";
    EXPECT_FALSE(s.CursorShown());
}

TEST_P(ShopCursor, BuysASelectionThroughTheBottomButtons) {
    ShopNavWorld s(GetParam().kind);
    s.Put(EventShopUI::kSnowflakeItem, 5000);
    s.Open();
    const std::size_t stock = s.Screen()->shopItems.size();
    const int bagBefore = s.bag->GetCurInvenNum();
    for (int i = 0; i < 6 && s.nav->currentZone != Zone::ShopBottom; ++i) s.Tap(Key::DownArrow);
    ASSERT_EQ(s.nav->currentZone, Zone::ShopBottom);
    EXPECT_EQ(s.Target(), "SelectBuy");
    s.Tap(Key::Space);
    EXPECT_TRUE(s.Screen()->selectedModeOnWithShopPanel);
    EXPECT_EQ(s.Target(), "BuyItem") << "the rebuilt row's first button";
    s.Tap(Key::UpArrow);
    ASSERT_EQ(s.nav->currentZone, Zone::ShopGrid);
    s.Tap(Key::Space);
    ASSERT_EQ(s.Screen()->buySelectItems.size(), 1u);
    for (int i = 0; i < 6 && s.nav->currentZone != Zone::ShopBottom; ++i) s.Tap(Key::DownArrow);
    ASSERT_EQ(s.Target(), "BuyItem");
    s.Tap(Key::Space);
    EXPECT_EQ(s.Screen()->shopItems.size(), stock - 1);
    EXPECT_EQ(s.bag->GetCurInvenNum(), bagBefore + 1);
    EXPECT_FALSE(s.Screen()->selectedModeOnWithShopPanel);
}

// ---------------------------------------------------------------- the inventory half

TEST(ShopCursorInventory, SellingLandsOnTheLastBottomButton) {
    ShopNavWorld s(Shop::Normal);
    s.Open();
    s.Tap(Key::RightArrow);
    for (int i = 0; i < 10; ++i) s.Tap(Key::RightArrow);
    ASSERT_EQ(s.nav->currentZone, Zone::InvenGrid);
    s.Tap(Key::DownArrow);
    ASSERT_EQ(s.nav->currentZone, Zone::InvenBottom);
    EXPECT_EQ(s.Target(), "Sort");
    s.Tap(Key::RightArrow);
    EXPECT_EQ(s.Target(), "SelectSell");
    s.Tap(Key::Space);
    EXPECT_TRUE(s.stage->selectedModeOn);
    EXPECT_EQ(s.Target(), "SellItem") << "the last button of the sell row";
    s.Tap(Key::UpArrow);
    ASSERT_EQ(s.nav->currentZone, Zone::InvenGrid);
    s.Tap(Key::Space);  // selects the last bag entry for sale
    ASSERT_EQ(s.stage->sellSelectItems.size(), 1u);
    s.Tap(Key::DownArrow);
    for (int i = 0; i < 3; ++i) s.Tap(Key::RightArrow);
    ASSERT_EQ(s.Target(), "SellItem");
    s.Tap(Key::Space);
    EXPECT_EQ(s.bag->GetCurInvenNum(), 2) << "sold";
    EXPECT_EQ(s.nav->currentZone, Zone::InvenBottom);
    EXPECT_EQ(s.nav->invenBottomIndex, static_cast<int>(s.nav->invenBottomButtons.size()) - 1);
    EXPECT_EQ(s.Target(), s.nav->invenBottomButtons.back()->name());
}

TEST(ShopCursorInventory, TheGradePanelStepsDownOrLeftAndLeavesRight) {
    ShopNavWorld s(Shop::Normal);
    s.Open();
    s.stage->SetSelectedMode();
    s.nav->OnSelectedModeChanged();
    ASSERT_EQ(s.nav->currentZone, Zone::InvenBottom);
    s.nav->invenBottomIndex = 0;
    s.Frames(1);
    s.Tap(Key::LeftArrow);  // already the first: stays
    ASSERT_EQ(s.nav->invenBottomButtons.front(), s.stage->GetSelectItemGradeObj());
    s.Tap(Key::Space);
    ASSERT_EQ(s.nav->currentZone, Zone::GradePanel);
    EXPECT_EQ(s.Target(), "0");
    s.Tap(Key::DownArrow);
    s.Tap(Key::LeftArrow);
    EXPECT_EQ(s.nav->gradeIndex, 2);
    s.Tap(Key::DownArrow);
    s.Tap(Key::DownArrow);
    EXPECT_EQ(s.nav->gradeIndex, 3) << "never past the last choice";
    for (int i = 0; i < 5; ++i) s.Tap(Key::UpArrow);
    EXPECT_EQ(s.nav->gradeIndex, 0) << "never before the first";
    const bool before = s.stage->autoSelectItems[0];
    s.Tap(Key::Space);
    EXPECT_NE(s.stage->autoSelectItems[0], before) << "confirm flips the choice";
    EXPECT_EQ(s.nav->currentZone, Zone::GradePanel) << "the panel stays open";
    s.Tap(Key::RightArrow);
    EXPECT_EQ(s.nav->currentZone, Zone::InvenBottom);
    EXPECT_FALSE(s.stage->GetSelectItemGradePanelObj()->activeSelf());
    // Cancel from the panel comes back onto the grade toggle and is consumed.
    s.Tap(Key::Space);
    ASSERT_EQ(s.nav->currentZone, Zone::GradePanel);
    EXPECT_TRUE(s.CancelConsumed());
    EXPECT_EQ(s.nav->currentZone, Zone::InvenBottom);
    EXPECT_EQ(s.Target(), "SelectItemGrade");
}

}  // namespace
}  // namespace game
