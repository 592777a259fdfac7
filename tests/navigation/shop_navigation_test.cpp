// The shops' keyboard cursor on a fixture screen of each shop (the stage, the dark and the event
// shop on one player scene, keys through the input system, the router's once-a-frame call by a
// stand-in): its first place, the grid's columns and steps at every edge, the zone changes
// between tabs, grids, close and bottom buttons, which cancels it consumes, the sell button,
// the grade panel, a stale popup flag and the cursor policy.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hud/message_popup_ui.h"
#include "input/keyboard_checker.h"
#include "items/inventory_manager.h"
#include "items/storage_manager.h"
#include "nav_world_keys.h"
#include "navigation/shop_navigation.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input_system.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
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

using ShopZone = ShopNavigation::FocusZone;
using Shop = ShopNavigation::ActiveShop;
using rt::Key;

// ---------------------------------------------------------------- the pure rules

struct ShopNavigationColumnCase {
    const char* name;
    float width;
    float paddingLeft;
    float paddingRight;
    float cell;
    float spacing;
    // The count expected, at least 1.
    int columns;
};

class ShopGridColumns : public ::testing::TestWithParam<ShopNavigationColumnCase> {};

TEST_P(ShopGridColumns, FromWidthPaddingCellAndSpacing) {
    const ShopNavigationColumnCase& c = GetParam();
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

// In the first row 390 is left after padding, and four cells with three gaps need 4 x 80 + 3 x 20
// = 380, so four fit; no gap is counted after the last cell. With padding of 60 on both sides 290
// is left, and three cells with two gaps need 280. The last two rows show the floor of 1, also
// when cell and spacing add up to 0.
INSTANTIATE_TEST_SUITE_P(Table, ShopGridColumns,
                         ::testing::Values(ShopNavigationColumnCase{"FourOf410", 410, 10, 10, 80, 20, 4},
                                           ShopNavigationColumnCase{"PaddingEatsAColumn", 410, 60, 60, 80, 20, 3},
                                           ShopNavigationColumnCase{"NarrowerThanACellIsOne", 50, 0, 0, 80, 20, 1},
                                           ShopNavigationColumnCase{"NoCellOrSpacingIsOne", 410, 0, 0, 0, 0, 1}),
                         test_support::CaseName{});

// A null parent and an object without a grid layout both give 1 rather than 0, so the grid steps
// have a usable column count in either case.
TEST(ShopGridColumns, WithoutAParentOrALayoutIsOne) {
    EXPECT_EQ(ShopNavigation::DetectColumns(nullptr), 1);
    rt::Scene scene;
    EXPECT_EQ(ShopNavigation::DetectColumns(rt::ui::createObject(scene, "Bare")), 1);
}

struct StepCase {
    const char* name;
    int current;
    // A y of 1 is up and -1 is down, so a step down adds the column count to the index.
    rt::Vec2i dir;
    int total;
    int columns;
    // -1 means that there is no such step inside the grid. On a screen the navigator then changes
    // zones, as the edge walk below shows.
    int next;
};

class ShopGridStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(ShopGridStep, InAFourColumnGrid) {
    const StepCase& c = GetParam();
    EXPECT_EQ(ShopNavigation::NavigateGrid(c.current, c.dir, c.total, c.columns), c.next);
}

// Ten cells in four columns make the rows 0 to 3, 4 to 7 and 8 to 9. Down from 5 gives 9, which
// exists; down from 7 would give 11 and is refused, not moved to the last cell. In a diagonal the
// sideways part alone decides: from 3 right is refused, and the step down to 7 is not tried in its
// place.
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
        // The pointer is set only after the component has been added, so it is null until then.
        if (nav) nav->HandleNavigation();
    }
    ShopNavigation* nav = nullptr;
};

// One scene carries all three shops, and `kind` decides which of them Screen, Stock and Open work
// on, so one test body can run for each shop. By default it has ten stock entries and three bag
// entries.
class ShopNavWorld {
public:
    explicit ShopNavWorld(Shop kind, int stock = 10, int bag = 3) : kind(kind) {
        // Lets the cursor be shown. The flag is static, so the destructor puts it back to false,
        // and a test of the cursor policy has to change it after this constructor.
        KeyboardChecker::isPC = true;
        rt::Localization::start();
        rt::Localization::selectLocale("en");
        // The scene is made current before anything is built in it. The destructor clears it in
        // its body, which runs before the member `w` is destroyed, so no pointer to a dead scene
        // stays behind.
        rt::Scene::setCurrent(&w.scene);
        input = w.scene.addSystem<rt::InputSystem>(rt::InputSystem::Config{});
        w.Build([this](test::BodyWorld& b) {
            b.gameManager->addComponent<MessagePopupUI>();
            b.gameManager->addComponent<StorageManager>();
            // The constructor's parameter `bag` hides the member of that name, hence the explicit
            // `this` here and below.
            this->bag = b.gameManager->addComponent<InventoryManager>();
            stage = b.gameManager->addComponent<ShopUI>();
            dark = b.gameManager->addComponent<DarkShopUI>();
            event = b.gameManager->addComponent<EventShopUI>();
            nav = b.gameManager->addComponent<ShopNavigation>();
            // The popup is built under a root of its own, apart from the shop panels.
            BuildItemDetailPopup(*rt::ui::createObject(b.scene, "Canvas2"));
        });
        w.gameManager->addComponent<RouterStandIn>()->nav = nav;
        inventory = w.gameManager->getComponent<InventoryUI>();
        // Drops whatever the build put into the bag, so the number of entries is exactly the
        // parameter.
        this->bag->invenItemInfos.clear();
        this->bag->curInvenNum = 0;
        // Identifiers cycle through 100000, 100001 and 100002, one item for each entry.
        for (int i = 0; i < bag; ++i) Carry(100000 + i % 3);
        // Even cells hold a single 100000 and odd cells a stack of five 20000. Tests rely on this
        // alternation: a tab that shows only the second kind leaves cells 1, 3, 5 and so on
        // visible.
        for (int i = 0; i < stock; ++i) Stock(i % 2 == 0 ? 100000 : 20000, i % 2 == 0 ? 1 : 5);
        // Enough gold for the purchases; the event shop is priced in snowflakes, which a test puts
        // into the bag itself.
        w.player->haveGolds = rt::BigInt(1000000);
    }
    ~ShopNavWorld() {
        rt::Scene::setCurrent(nullptr);
        KeyboardChecker::isPC = false;
    }
    // The pointers below and the current scene refer to objects inside this world, so a copy would
    // still point into the original.
    ShopNavWorld(const ShopNavWorld&) = delete;
    ShopNavWorld& operator=(const ShopNavWorld&) = delete;

    // Any kind other than Dark and Event gives the stage shop.
    ShopUI* Screen() const { return kind == Shop::Dark ? dark : kind == Shop::Event ? static_cast<ShopUI*>(event) : stage; }
    void Carry(int id) {
        auto e = std::make_shared<ItemInfo>();
        e->SettingItem(1, id, 1);
        bag->invenItemInfos.push_back(e);
        // The bag keeps its number of entries beside the list, and the two have to agree after
        // each direct change to the list.
        bag->curInvenNum = static_cast<int>(bag->invenItemInfos.size());
    }
    // Adds one entry whatever the count is: 5000 snowflakes take a single place in the bag.
    void Put(int id, int count) {
        auto e = std::make_shared<ItemInfo>();
        e->SettingItem(1, id, count);
        bag->invenItemInfos.push_back(e);
        bag->curInvenNum = static_cast<int>(bag->invenItemInfos.size());
    }
    // Fills the list of the shop under test. The event shop has a second list with the price, and
    // the same ItemInfo goes into both. Once the panel is open, the cells have to be rebuilt
    // before the cursor can reach the new entry.
    void Stock(int id, int count) {
        auto e = std::make_shared<ItemInfo>();
        e->SettingItem(1, id, count);
        Screen()->shopItems.push_back(e);
        if (kind == Shop::Event) event->eventItems.push_back({e, id, 10});  // priced in snowflakes
    }
    // The frames after opening give the navigator's once-a-frame call the chance to place its
    // first cursor.
    void Open() {
        Screen()->SetShopPanel(true);
        Frames(3);
    }
    // A frame is a fixed 1/50 second, so 60 frames are 1.2 seconds of held key.
    void Frames(int n) { w.runner.frames(n, 1.0f / 50.0f); }
    // Leaves the key down; the tests of held buttons depend on that and call Release on their own.
    void Press(Key k) {
        test::PressKey(input, k, [this](int n) { Frames(n); });
    }
    void Release(Key k) {
        test::ReleaseKey(input, k, [this](int n) { Frames(n); });
    }
    void Tap(Key k) {
        Press(k);
        Release(k);
    }
    // Two keys pressed in one frame.
    void TapTogether(Key a, Key b) {
        // Both keys are queued before the frame runs, so the navigator sees one diagonal
        // direction. Two taps would be two separate moves.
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
        // Read before Release, because the answer belongs to the frame of the key press and
        // Release runs further frames.
        const bool consumed = nav->ConsumedThisFrame();
        Release(Key::Escape);
        return consumed;
    }
    std::string Target() const { return test::TargetName(nav->CursorTarget()); }
    // The cursor's cell position in the shop's cell array, or -1.
    int ShopCell() const {
        // Goes through the whole cell array, hidden cells included, so the result is an array
        // index. It differs from shopGridIndex, which counts visible cells only, as soon as a tab
        // hides some.
        const auto& cells = Screen()->GetShopIconObjs();
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i].get() == nav->CursorTarget()) return static_cast<int>(i);
        return -1;
    }
    // Asks for the highlight, not the target: the cursor can have a target while the policy keeps
    // the highlight hidden.
    bool CursorShown() const { return nav->cursor.highlight.Showing(); }

    Shop kind;
    // Owns the scene. The raw pointers below refer to components in it and are valid only as long
    // as it lives.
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
// Shared by the two suites that run each of their tests once for every shop.
const auto kKinds = ::testing::Values(KindCase{"Stage", Shop::Normal}, KindCase{"Dark", Shop::Dark},
                                      KindCase{"Event", Shop::Event});

class ShopCursor : public ::testing::TestWithParam<KindCase> {};

TEST_P(ShopCursor, StartsOnTheFirstStockCellOfTheOpenShop) {
    ShopNavWorld s(GetParam().kind);
    s.Open();
    EXPECT_EQ(s.nav->activeShop, GetParam().kind);
    EXPECT_EQ(s.nav->currentZone, ShopZone::ShopGrid);
    EXPECT_EQ(s.ShopCell(), 0);
    EXPECT_TRUE(s.CursorShown());
    // No frame runs between this call and the checks, so closing the panel must itself clear the
    // active shop and hide the cursor.
    s.Screen()->SetShopPanel(false);
    EXPECT_EQ(s.nav->activeShop, Shop::None);
    EXPECT_FALSE(s.CursorShown());
}

TEST_P(ShopCursor, WalksTheGridAndLeavesItAtEachEdge) {
    ShopNavWorld s(GetParam().kind);
    s.Open();
    // Taken from the navigator because the three screens need not have equally wide grids; the
    // steps below are counted from it.
    const int columns = s.nav->shopColumns;
    ASSERT_GE(columns, 2);
    s.Tap(Key::RightArrow);
    EXPECT_EQ(s.nav->shopGridIndex, 1);
    s.TapTogether(Key::RightArrow, Key::DownArrow);
    EXPECT_EQ(s.nav->shopGridIndex, 2) << "right and down together move right only";
    s.Tap(Key::UpArrow);
    EXPECT_EQ(s.nav->currentZone, ShopZone::ShopTabs) << "up from the first row";
    s.Tap(Key::DownArrow);
    EXPECT_EQ(s.nav->currentZone, ShopZone::ShopGrid);
    EXPECT_EQ(s.nav->shopGridIndex, 0) << "down from the tabs starts at the first cell";
    // Coming from the tabs the cursor is at cell 0, so columns - 1 steps reach the right edge and
    // the next press leaves the grid.
    for (int i = 1; i < columns; ++i) s.Tap(Key::RightArrow);
    EXPECT_EQ(s.nav->shopGridIndex, columns - 1);
    s.Tap(Key::RightArrow);
    EXPECT_EQ(s.nav->currentZone, ShopZone::InvenGrid) << "right from the right edge goes to the inventory";
    s.Tap(Key::LeftArrow);
    EXPECT_EQ(s.nav->currentZone, ShopZone::ShopGrid);
    EXPECT_EQ(s.nav->shopGridIndex, columns - 1) << "the shop grid's place is kept";
    // With four columns, say, the cursor goes from cell 3 to 2, then down to 6. The next step
    // would be 10, past the ten cells of stock, so it leaves for the bottom buttons.
    s.Tap(Key::LeftArrow);
    s.Tap(Key::DownArrow);
    s.Tap(Key::DownArrow);
    s.Tap(Key::DownArrow);
    EXPECT_EQ(s.nav->currentZone, ShopZone::ShopBottom) << "down past the last row";
    EXPECT_EQ(s.Target(), "SelectBuy");
}

TEST_P(ShopCursor, TabRowsJoinAcrossTheHalvesAtTheRememberedTab) {
    ShopNavWorld s(GetParam().kind);
    s.Open();
    // The tab is set both on the screen and in the navigator, so the inventory half remembers tab
    // 2 before the cursor has ever been there.
    s.Screen()->SetInvenItemTypeView(2);
    s.nav->invenTabIndex = 2;
    s.Tap(Key::UpArrow);
    ASSERT_EQ(s.nav->currentZone, ShopZone::ShopTabs);
    // Four steps from tab 0 reach tab 4, the last of the shop's row; the fifth crosses into the
    // inventory's tabs and lands on the remembered one, not on the nearest.
    for (int i = 0; i < 4; ++i) s.Tap(Key::RightArrow);
    EXPECT_EQ(s.Screen()->GetShopItemType(), 4) << "each step shows its tab";
    s.Tap(Key::RightArrow);
    EXPECT_EQ(s.nav->currentZone, ShopZone::InvenTabs);
    EXPECT_EQ(s.Target(), "Tap2");
    // Two steps walk from "Tap2" to the first inventory tab, and the third crosses back to the
    // shop's last tab.
    s.Tap(Key::LeftArrow);
    s.Tap(Key::LeftArrow);
    s.Tap(Key::LeftArrow);
    EXPECT_EQ(s.nav->currentZone, ShopZone::ShopTabs);
    EXPECT_EQ(s.Target(), "ReBuyBt") << "back on the shop tab it left";
    s.Tap(Key::UpArrow);
    EXPECT_EQ(s.nav->currentZone, ShopZone::ShopClose);
    s.Tap(Key::RightArrow);
    EXPECT_EQ(s.nav->currentZone, ShopZone::InvenClose);
    EXPECT_FALSE(s.CancelConsumed()) << "cancel on a close button is the router's";
    s.Tap(Key::Space);
    EXPECT_FALSE(s.Screen()->panelOn) << "confirm on a close button closes the shop";
}

TEST_P(ShopCursor, ConfirmTouchesTheArrayIndexOfAVisibleCell) {
    ShopNavWorld s(GetParam().kind);
    s.Open();
    s.Screen()->SetShopItemTypeView(3);  // using items and materials: every second cell
    s.Frames(1);
    // Up to the tabs and down again puts the cursor on the first visible cell, so the single step
    // right must give grid index 1.
    s.Tap(Key::UpArrow);
    s.Tap(Key::DownArrow);
    s.Tap(Key::RightArrow);
    ASSERT_EQ(s.nav->shopGridIndex, 1);
    // The visible cells are array positions 1, 3, 5 and so on, which puts visible cell 1 at array
    // position 3. Using the grid index directly would open the hidden cell 1.
    const int original = s.nav->cachedShopItems[1].originalIndex;
    EXPECT_NE(original, 1) << "a hidden cell sits between the visible ones";
    s.Tap(Key::Space);
    // The array position is in turn translated to the item's number through iconNum, and that
    // number is what the shop must have selected.
    const int index = s.Screen()->GetShopGrid().iconNum[static_cast<std::size_t>(original)];
    EXPECT_EQ(s.Screen()->nowSelectItem, index);
    EXPECT_TRUE(s.Screen()->itemDetailPopupOn);
    const int at = s.nav->shopGridIndex;
    s.Tap(Key::RightArrow);
    EXPECT_EQ(s.nav->currentZone, ShopZone::Detail) << "the cursor walks the popup while it is open";
    EXPECT_EQ(s.nav->shopGridIndex, at) << "the grid keeps its cell";
}

TEST_P(ShopCursor, CancelLeavesBuyModeThenClosesTheShop) {
    ShopNavWorld s(GetParam().kind);
    s.Open();
    s.Screen()->SetSelectedModeWithShopPanel();
    // Each cancel undoes one thing, first buy mode and then the panel, and both are consumed, so
    // the router does not act on the same key.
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
    // An open popup takes the arrow keys, so a flag left on without a visible popup would keep the
    // cursor out of the grid. The key that uncovers this is not lost: the same press still moves
    // to cell 1.
    s.Tap(Key::RightArrow);
    EXPECT_FALSE(s.Screen()->itemDetailPopupOn);
    EXPECT_EQ(s.nav->shopGridIndex, 1) << "the cursor moves as usual";
}

INSTANTIATE_TEST_SUITE_P(EachShop, ShopCursor, kKinds, test_support::CaseName{});

TEST(ShopCursorPlacing, AnEmptyStockStartsOnTheFirstTabAndWithoutTabsKeepsTrying) {
    {
        // Each world has a block of its own. If two overlapped, the destructor of the first would
        // clear the current scene while the other still needed it.
        ShopNavWorld s(Shop::Normal, 0);
        s.Open();
        EXPECT_EQ(s.nav->currentZone, ShopZone::ShopTabs);
        EXPECT_EQ(s.Target(), "Tap0");
        EXPECT_TRUE(s.CancelConsumed()) << "cancel on a tab closes the shop";
        EXPECT_FALSE(s.stage->panelOn);
    }
    {
        ShopNavWorld s(Shop::Normal, 0);
        s.Open();
        // Down enters the grid even with nothing in it. Cancel is then left to the router, unlike
        // on a tab, where the navigator closes the shop itself.
        s.Tap(Key::DownArrow);
        ASSERT_EQ(s.nav->currentZone, ShopZone::ShopGrid);
        EXPECT_FALSE(s.CancelConsumed()) << "cancel in an empty grid is not consumed";
        EXPECT_TRUE(s.stage->panelOn);
    }
    {
        ShopNavWorld s(Shop::Normal, 0);
        rt::GameObject* tabs = s.w.scene.findIncludingInactive("Canvas/ShopPanel/PopupShop/Panel/TapMenu/TapMenu_Button");
        // Removed before opening, so there is neither a cell nor a tab to start on and the placing
        // has to stay pending.
        s.w.scene.destroyImmediate(tabs);
        s.Open();
        EXPECT_TRUE(s.nav->needsInitialCursor);
        EXPECT_FALSE(s.CursorShown());
        s.Stock(20000, 3);
        // Stock changes only the list of items; the navigator can place its cursor once the cells
        // have been rebuilt from it.
        s.stage->SettingShopIconObjects();
        s.Frames(3);
        EXPECT_FALSE(s.nav->needsInitialCursor) << "placed once a cell exists";
        EXPECT_EQ(s.ShopCell(), 0);
    }
}

TEST(ShopCursorPlacing, NeverShownWhileThePolicyForbidsIt) {
    ShopNavWorld s(Shop::Normal);
    // Changed after the world is built, because the constructor turns this flag on.
    KeyboardChecker::isPC = false;
    KeyboardChecker::keyboardOn = false;
    s.Open();
    s.Tap(Key::RightArrow);
    EXPECT_EQ(s.nav->shopGridIndex, 1) << "it follows the zones";
    EXPECT_FALSE(s.CursorShown());
}

TEST_P(ShopCursor, BuysASelectionThroughTheBottomButtons) {
    ShopNavWorld s(GetParam().kind);
    // Needed for the event shop's price; the other shops just carry one more entry. The bag is
    // therefore counted after this line, not assumed to hold three.
    s.Put(EventShopUI::kSnowflakeItem, 5000);
    s.Open();
    const std::size_t stock = s.Screen()->shopItems.size();
    const int bagBefore = s.bag->GetCurInvenNum();
    // The number of presses is limited, so a cursor that never reaches the bottom fails the
    // assertion below instead of looping forever.
    for (int i = 0; i < 6 && s.nav->currentZone != ShopZone::ShopBottom; ++i) s.Tap(Key::DownArrow);
    ASSERT_EQ(s.nav->currentZone, ShopZone::ShopBottom);
    EXPECT_EQ(s.Target(), "SelectBuy");
    // The confirm turns buy mode on and replaces the row of buttons. The old target is gone, so
    // the cursor has to be placed again in the new row.
    s.Tap(Key::Space);
    EXPECT_TRUE(s.Screen()->selectedModeOnWithShopPanel);
    EXPECT_EQ(s.Target(), "BuyItem") << "the rebuilt row's first button";
    s.Tap(Key::UpArrow);
    ASSERT_EQ(s.nav->currentZone, ShopZone::ShopGrid);
    // In buy mode a confirm on a cell adds it to the selection; outside that mode the same key
    // opens the detail popup.
    s.Tap(Key::Space);
    ASSERT_EQ(s.Screen()->buySelectItems.size(), 1u);
    for (int i = 0; i < 6 && s.nav->currentZone != ShopZone::ShopBottom; ++i) s.Tap(Key::DownArrow);
    ASSERT_EQ(s.Target(), "BuyItem");
    s.Tap(Key::Space);
    // Exactly one entry has moved from the stock to the bag, and the purchase has also ended buy
    // mode.
    EXPECT_EQ(s.Screen()->shopItems.size(), stock - 1);
    EXPECT_EQ(s.bag->GetCurInvenNum(), bagBefore + 1);
    EXPECT_FALSE(s.Screen()->selectedModeOnWithShopPanel);
}

// ---------------------------------------------------------------- the inventory half

TEST(ShopCursorInventory, SellingLandsOnTheLastBottomButton) {
    ShopNavWorld s(Shop::Normal);
    s.Open();
    s.Tap(Key::RightArrow);
    // More presses than the way needs. Those left over stay on the last bag entry, because nothing
    // lies to the right of the inventory grid.
    for (int i = 0; i < 10; ++i) s.Tap(Key::RightArrow);
    ASSERT_EQ(s.nav->currentZone, ShopZone::InvenGrid);
    s.Tap(Key::DownArrow);
    ASSERT_EQ(s.nav->currentZone, ShopZone::InvenBottom);
    EXPECT_EQ(s.Target(), "Sort");
    s.Tap(Key::RightArrow);
    EXPECT_EQ(s.Target(), "SelectSell");
    s.Tap(Key::Space);
    EXPECT_TRUE(s.stage->selectedModeOn);
    // Sell mode places the cursor on the last button of its new row, while buy mode places it on
    // the first.
    EXPECT_EQ(s.Target(), "SellItem") << "the last button of the sell row";
    s.Tap(Key::UpArrow);
    ASSERT_EQ(s.nav->currentZone, ShopZone::InvenGrid);
    s.Tap(Key::Space);  // selects the last bag entry for sale
    ASSERT_EQ(s.stage->sellSelectItems.size(), 1u);
    s.Tap(Key::DownArrow);
    // Three presses are enough to reach the end of the row from any of its first places, and
    // presses beyond the last button change nothing.
    for (int i = 0; i < 3; ++i) s.Tap(Key::RightArrow);
    ASSERT_EQ(s.Target(), "SellItem");
    s.Tap(Key::Space);
    EXPECT_EQ(s.bag->GetCurInvenNum(), 2) << "sold";
    EXPECT_EQ(s.nav->currentZone, ShopZone::InvenBottom);
    // The sale ends with another row of buttons, so the index is compared with the length of the
    // present list. An index kept from the sell row could lie past its end.
    EXPECT_EQ(s.nav->invenBottomIndex, static_cast<int>(s.nav->invenBottomButtons.size()) - 1);
    EXPECT_EQ(s.Target(), s.nav->invenBottomButtons.back()->name());
}

TEST(ShopCursorInventory, TheGradePanelStepsDownOrLeftAndLeavesRight) {
    ShopNavWorld s(Shop::Normal);
    s.Open();
    s.stage->SetSelectedMode();
    // The mode was set by code and not by a confirm of the cursor, so the navigator is told
    // directly.
    s.nav->OnSelectedModeChanged();
    ASSERT_EQ(s.nav->currentZone, ShopZone::InvenBottom);
    s.nav->invenBottomIndex = 0;
    s.Frames(1);
    s.Tap(Key::LeftArrow);  // already the first: stays
    // The grade toggle is the first button of the sell row, so the confirm below opens its panel.
    ASSERT_EQ(s.nav->invenBottomButtons.front(), s.stage->GetSelectItemGradeObj());
    s.Tap(Key::Space);
    ASSERT_EQ(s.nav->currentZone, ShopZone::GradePanel);
    EXPECT_EQ(s.Target(), "0");
    // Down and left both step forward through the choices, here from 0 to 1 and then to 2.
    s.Tap(Key::DownArrow);
    s.Tap(Key::LeftArrow);
    EXPECT_EQ(s.nav->gradeIndex, 2);
    // The first press reaches 3, the last of the four choices, and the second one stays there. In
    // the same way three of the five ups below lead back to 0 and the other two do nothing.
    s.Tap(Key::DownArrow);
    s.Tap(Key::DownArrow);
    EXPECT_EQ(s.nav->gradeIndex, 3) << "never past the last choice";
    for (int i = 0; i < 5; ++i) s.Tap(Key::UpArrow);
    EXPECT_EQ(s.nav->gradeIndex, 0) << "never before the first";
    const bool before = s.stage->autoSelectItems[0];
    s.Tap(Key::Space);
    EXPECT_NE(s.stage->autoSelectItems[0], before) << "confirm flips the choice";
    EXPECT_EQ(s.nav->currentZone, ShopZone::GradePanel) << "the panel stays open";
    // Right is the way out of the panel: it hides the panel as well as moving the cursor.
    s.Tap(Key::RightArrow);
    EXPECT_EQ(s.nav->currentZone, ShopZone::InvenBottom);
    EXPECT_FALSE(s.stage->GetSelectItemGradePanelObj()->activeSelf());
    // Cancel from the panel comes back onto the grade toggle and is consumed.
    s.Tap(Key::Space);
    ASSERT_EQ(s.nav->currentZone, ShopZone::GradePanel);
    EXPECT_TRUE(s.CancelConsumed());
    EXPECT_EQ(s.nav->currentZone, ShopZone::InvenBottom);
    EXPECT_EQ(s.Target(), "SelectItemGrade");
}


// ---------------------------------------------------------------- the item detail popup

// A button at a screen point (the test scene has no canvas scaling: world = screen).
rt::GameObject* ButtonAt(rt::Scene& scene, const char* name, rt::Vec2 at) {
    rt::GameObject* b = rt::ui::createObject(scene, name);
    // Anchors and pivot are all at the centre, so `at` is the middle of the button and the table's
    // distances run from middle to middle.
    rt::ui::place(b, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {40.0f, 40.0f});
    b->addComponent<rt::Button>();
    return b;
}

struct ChoiceCase {
    const char* name;
    std::vector<rt::Vec2> candidates;  // after the current button at (100, 100)
    rt::Vec2i dir;
    int chosen;  // index among the candidates, -1: the current button is kept
};

class PopupDirectionChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PopupDirectionChoice, FromTheButtonAt100x100) {
    const ChoiceCase& c = GetParam();
    rt::Scene scene;
    // The current button comes first in the list, which shifts each candidate by one place.
    std::vector<rt::GameObject*> list{ButtonAt(scene, "Current", {100.0f, 100.0f})};
    for (const rt::Vec2& at : c.candidates) list.push_back(ButtonAt(scene, "Candidate", at));
    ASSERT_EQ(ShopNavigation::GetScreenPos(list[0]).x, 100.0f) << "the fixture places by screen point";
    // Adding 1 turns a candidate's index into its place in the list and turns -1 into 0, the
    // current button.
    EXPECT_EQ(ShopNavigation::FindNearestInList(list, 0, c.dir), c.chosen + 1);
}

// A candidate costs its distance along the direction plus twice its distance across, and the
// lowest cost wins. The tie costs 100 + 2 x 30 = 160 on both sides, so a later candidate must be
// strictly better. To the left, {0, 100} costs 100, {-50, 100} costs 150 and {40, 180} costs 60 +
// 2 x 80 = 220. Candidates too far off the direction are dropped before any cost counts: a cosine
// of 0.316 is still accepted, 0.29 is not.
INSTANTIATE_TEST_SUITE_P(
    Table, PopupDirectionChoice,
    ::testing::Values(
        ChoiceCase{"AlongBeatsAcross", {{300, 100}, {200, 160}}, {1, 0}, 0},  // 200 against 100 + 2 x 60
        ChoiceCase{"OutsideTheConeNeverChosen", {{150, 300}}, {1, 0}, -1},    // cos about 0.24
        ChoiceCase{"JustInsideTheCone", {{110, 130}}, {1, 0}, 0},             // cos 0.316
        ChoiceCase{"JustOutsideTheCone", {{110, 133}}, {1, 0}, -1},           // cos 0.29
        ChoiceCase{"BehindIsNoCandidate", {{20, 100}}, {1, 0}, -1},
        ChoiceCase{"TieKeepsTheEarlier", {{200, 130}, {200, 70}}, {1, 0}, 0},
        ChoiceCase{"UpIsTowardsHigherY", {{100, 300}, {100, -100}}, {0, 1}, 0},
        ChoiceCase{"DownIsTowardsLowerY", {{100, 300}, {100, -100}}, {0, -1}, 1},
        ChoiceCase{"LeftPicksTheNearerRow", {{0, 100}, {-50, 100}, {40, 180}}, {-1, 0}, 0},
        ChoiceCase{"TheSamePointIsNoCandidate", {{100, 100}}, {0, 1}, -1}),
    test_support::CaseName{});

// An index outside the list comes back unchanged, also for an empty list, so the result is a valid
// position only if the index passed in was one.
TEST(PopupDirectionChoice, OutsideTheListKeepsTheIndex) {
    rt::Scene scene;
    const std::vector<rt::GameObject*> list{ButtonAt(scene, "A", {0, 0}), ButtonAt(scene, "B", {100, 0})};
    EXPECT_EQ(ShopNavigation::FindNearestInList(list, 5, {1, 0}), 5);
    EXPECT_EQ(ShopNavigation::FindNearestInList({}, 0, {1, 0}), 0);
}

class ShopPopupCursor : public ::testing::TestWithParam<KindCase> {};

// The popup of the shop's cell `cell` (a stackable stock item at odd cells), opened by confirm.
void OpenPopupOnShopCell(ShopNavWorld& s, int cell) {
    // Counts from cell 0, so the shop must have just been opened, and `cell` must lie in the first
    // row: a press at the right edge would leave the grid for the inventory.
    for (int i = 0; i < cell; ++i) s.Tap(Key::RightArrow);
    s.Tap(Key::Space);
}

TEST_P(ShopPopupCursor, EntersOnTheTradeButtonAndReturnsToTheShopCellAfterBuying) {
    ShopNavWorld s(GetParam().kind);
    s.Put(EventShopUI::kSnowflakeItem, 5000);
    s.Open();
    OpenPopupOnShopCell(s, 1);
    ASSERT_TRUE(s.Screen()->itemDetailPopupOn);
    ASSERT_EQ(s.nav->currentZone, ShopZone::Detail);
    // The zone left behind is remembered on entering the popup and decides where the cursor
    // returns to when the popup closes.
    EXPECT_EQ(s.nav->zoneBeforeDetail, ShopZone::ShopGrid);
    const rt::GameObject* target = s.nav->CursorTarget();
    ASSERT_NE(target, nullptr);
    // Entry is on the row with the trade button and not on a count button, so a second confirm
    // trades at once.
    EXPECT_TRUE(target->isChildOf(s.nav->GetDetailMenuButtonParent())) << "on the shop's menu row: " << s.Target();
    EXPECT_TRUE(s.CursorShown());
    const int bagBefore = s.bag->GetCurInvenNum();
    s.Tap(Key::Space);
    EXPECT_FALSE(s.Screen()->itemDetailPopupOn) << "the trade button buys and closes the popup";
    EXPECT_EQ(s.bag->GetCurInvenNum(), bagBefore + 1);
    EXPECT_EQ(s.nav->currentZone, ShopZone::ShopGrid);
    EXPECT_EQ(s.nav->shopGridIndex, 1) << "back on the remembered cell";
    // The grid index counts visible cells and ShopCell counts all of them, so the two are compared
    // through originalIndex.
    EXPECT_EQ(s.ShopCell(), s.nav->cachedShopItems[1].originalIndex);
}

TEST_P(ShopPopupCursor, CancelClosesThePopupAndReturnsToTheInventoryHalf) {
    ShopNavWorld s(GetParam().kind);
    s.Open();
    // The remembered cells are set directly, which spares walking there; the loop then crosses
    // over from cell 0 of the shop grid.
    s.nav->invenGridIndex = 2;
    s.nav->shopGridIndex = 0;
    // Right from the shop grid's right edge lands on the inventory grid at its cell.
    for (int i = 0; i < 12 && s.nav->currentZone != ShopZone::InvenGrid; ++i) s.Tap(Key::RightArrow);
    ASSERT_EQ(s.nav->currentZone, ShopZone::InvenGrid);
    // Read on arrival, so the test asks only that the popup returns to the cell it was opened
    // from, whichever that is.
    const int cell = s.nav->invenGridIndex;
    s.Tap(Key::Space);
    ASSERT_TRUE(s.Screen()->itemDetailPopupOn);
    ASSERT_EQ(s.nav->currentZone, ShopZone::Detail);
    EXPECT_TRUE(s.CancelConsumed());
    EXPECT_FALSE(s.Screen()->itemDetailPopupOn);
    EXPECT_EQ(s.nav->currentZone, ShopZone::InvenGrid);
    EXPECT_EQ(s.nav->invenGridIndex, cell);
    EXPECT_TRUE(s.Screen()->panelOn) << "one cancel closes one thing";
}

INSTANTIATE_TEST_SUITE_P(EachShop, ShopPopupCursor, kKinds, test_support::CaseName{});

// The count buttons act while pressed: the cursor holds them until the confirm is let go, and
// lets go on every other way out too, so no count keeps running.
struct HeldExitCase {
    const char* name;
    int exit;  // 0 confirm released, 1 another press, 2 popup cancelled, 3 shop closed, 4 navigator off
};

class ShopPopupHeldButton : public ::testing::TestWithParam<HeldExitCase> {};

TEST_P(ShopPopupHeldButton, IsReleasedOnEveryWayOut) {
    // Starts without stock, because the default stock has a single item in cell 0, while this test
    // opens cell 0 and needs a stack there.
    ShopNavWorld s(Shop::Normal, 0);
    for (int i = 0; i < 3; ++i) s.Stock(20000, 5);  // stacks of a material: the count buttons are shown
    s.Open();
    OpenPopupOnShopCell(s, 0);
    ASSERT_EQ(s.nav->currentZone, ShopZone::Detail);
    const std::string popup = std::string(InventoryUI::kDetailPopupPath) + "/Popup/";
    rt::GameObject* minus = s.w.scene.findIncludingInactive(popup + "MinusBt");
    ASSERT_TRUE(minus && minus->activeInHierarchy());
    const auto& buttons = s.nav->popupActiveButtons;
    const auto at = std::find(buttons.begin(), buttons.end(), minus);
    ASSERT_NE(at, buttons.end());
    // Puts the cursor on the minus button by its place in the navigator's own list, so the test
    // does not depend on how the popup's buttons are laid out.
    s.nav->popupNavIndex = static_cast<int>(at - buttons.begin());
    const int before = s.stage->selectOneItemNum;
    s.Press(Key::Space);
    EXPECT_EQ(s.nav->HeldButton(), minus);
    // The running count is -1 for minus, 1 for plus and 0 when nothing is counting. It is already
    // set while the key is down, before any release.
    EXPECT_EQ(s.stage->changeItemPlusNum, -1) << "pressed, not clicked";
    // 60 frames are 1.2 seconds, long enough for the held button to take off at least two.
    s.Frames(60);
    EXPECT_LE(s.stage->selectOneItemNum, before - 2) << "the count repeats while held";
    switch (GetParam().exit) {
    case 0: s.Release(Key::Space); break;
    case 1: {
        // Enter keeps the confirm held while Space is pressed again on another button.
        s.input->queueEvent(rt::InputEvent::keyDown(Key::Enter));
        s.Release(Key::Space);
        ASSERT_EQ(s.nav->HeldButton(), minus) << "still held by Enter";
        s.Tap(Key::RightArrow);
        ASSERT_EQ(s.Target(), "PlusBt");
        s.Press(Key::Space);
        // The cursor moved to the plus button while Enter still held minus. The new press must
        // first let go of minus, or the count would still run downwards.
        EXPECT_EQ(s.nav->HeldButton(), s.nav->CursorTarget()) << "the new press holds the other button";
        EXPECT_EQ(s.stage->changeItemPlusNum, 1) << "and the first one was let go";
        s.input->queueEvent(rt::InputEvent::keyUp(Key::Enter));
        s.Release(Key::Space);
        break;
    }
    // Only the Escape press is wanted here; whether it was consumed is not looked at.
    case 2: s.CancelConsumed(); break;
    case 3: s.Screen()->SetShopPanel(false); break;
    case 4: s.nav->Deactivate(); break;
    }
    s.Frames(1);
    EXPECT_EQ(s.stage->changeItemPlusNum, 0) << "the count routine ended";
    // Taken after the routine has ended and compared again after as many frames as made the count
    // repeat before. In the last three exits Space is still down all that time, so the count must
    // have stopped without a key release.
    const int settled = s.stage->selectOneItemNum;
    s.Frames(60);
    EXPECT_EQ(s.stage->selectOneItemNum, settled) << "no count keeps repeating";
    EXPECT_EQ(s.nav->HeldButton(), nullptr);
    s.Release(Key::Space);
}

INSTANTIATE_TEST_SUITE_P(Exits, ShopPopupHeldButton,
                         ::testing::Values(HeldExitCase{"ConfirmReleased", 0}, HeldExitCase{"AnotherPress", 1},
                                           HeldExitCase{"PopupCancelled", 2}, HeldExitCase{"ShopClosed", 3},
                                           HeldExitCase{"NavigatorOff", 4}),
                         test_support::CaseName{});

// The grade reset popup opened from a bag item's card: its first frame only places the cursor on
// "ResetItem", cancel closes it alone, and closed by its own button the cursor returns to
// "ItemGrade".
TEST(ShopPopupCursorSubPanel, TheGradeResetPopupFromABagItem) {
    ShopNavWorld s(Shop::Normal);
    s.Open();
    // The zone and cell are set directly, because the way to the inventory has tests of its own.
    s.nav->currentZone = ShopZone::InvenGrid;
    s.nav->invenGridIndex = 0;
    s.Tap(Key::Space);
    ASSERT_TRUE(s.stage->itemDetailPopupOn);
    ASSERT_EQ(s.nav->currentZone, ShopZone::Detail);
    EXPECT_EQ(s.nav->zoneBeforeDetail, ShopZone::InvenGrid);
    const auto& buttons = s.nav->popupActiveButtons;
    const auto grade = std::find_if(buttons.begin(), buttons.end(), [](const rt::GameObject* b) { return b->name() == "ItemGrade"; });
    ASSERT_NE(grade, buttons.end()) << "a bag sword's card offers the grade reroll";
    s.nav->popupNavIndex = static_cast<int>(grade - buttons.begin());
    // Press and Release are kept apart here so that the open flag can be checked before the
    // release runs more frames.
    s.Press(Key::Space);
    ASSERT_TRUE(s.inventory->itemGradeResetPopupOn);
    s.Release(Key::Space);  // the panel's first frame
    EXPECT_EQ(s.Target(), "ResetItem") << "the first frame places the cursor on the default button";
    const rt::GameObject* panel = s.nav->GetGradeResetPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(s.nav->lastSubPanel.get(), panel);
    // From each button of the sub panel the parents are followed up to the panel itself, looking
    // for a scroll view on the way.
    bool reachesInsideAScrollView = false;
    for (const rt::GameObject* b : s.nav->subPanelButtons)
        for (const rt::GameObject* p = b->parent(); p && p != panel; p = p->parent())
            if (p->getComponent<rt::ScrollRect>()) reachesInsideAScrollView = true;
    // For the card beneath, the parents are followed up to the root, and not one may be a scroll
    // view.
    for (const rt::GameObject* b : s.nav->popupActiveButtons)
        for (const rt::GameObject* p = b->parent(); p; p = p->parent())
            EXPECT_EQ(p->getComponent<rt::ScrollRect>(), nullptr) << "the card's scroll views are never reached";
    EXPECT_TRUE(reachesInsideAScrollView || !s.nav->subPanelButtons.empty());
    s.Tap(Key::UpArrow);
    EXPECT_NE(s.Target(), "ResetItem") << "the panel's buttons are walked";
    EXPECT_TRUE(s.CancelConsumed());
    EXPECT_FALSE(s.inventory->itemGradeResetPopupOn) << "cancel closes the grade reset popup";
    EXPECT_TRUE(s.stage->itemDetailPopupOn) << "and only it";
    EXPECT_EQ(s.nav->currentZone, ShopZone::Detail);
    // Opened again and closed by its own close button: back onto "ItemGrade" the next frame.
    s.Tap(Key::Space);
    ASSERT_TRUE(s.inventory->itemGradeResetPopupOn);
    s.Frames(1);
    // Closed through the inventory and not through the navigator, which finds out only when its
    // next frame no longer sees the panel.
    s.inventory->SetItemGradeResetPopupOff();
    s.Frames(1);
    EXPECT_EQ(s.Target(), "ItemGrade");
    EXPECT_EQ(s.nav->currentZone, ShopZone::Detail);
}

TEST(ShopPopupCursorSubPanel, AConfirmOnThePanelsFirstFrameDoesNothing) {
    ShopNavWorld s(Shop::Normal);
    s.Open();
    s.nav->currentZone = ShopZone::InvenGrid;
    s.Tap(Key::Space);
    ASSERT_EQ(s.nav->currentZone, ShopZone::Detail);
    s.inventory->ChangeGradeThisItem();  // opened by a tap while the cursor is elsewhere
    ASSERT_TRUE(s.inventory->itemGradeResetPopupOn);
    // A confirm that acts is counted here, so an unchanged count shows that the key was swallowed.
    const int confirms = s.nav->cursor.confirmSoundCount;
    // No frame has run since the panel opened, so this press arrives in the first frame in which
    // the navigator sees it. Acting on it would press a default button the player has not yet seen
    // under the cursor.
    s.Tap(Key::Space);
    EXPECT_EQ(s.nav->cursor.confirmSoundCount, confirms) << "the first frame only places the cursor";
    EXPECT_EQ(s.Target(), "ResetItem");
    EXPECT_TRUE(s.inventory->itemGradeResetPopupOn);
}

}  // namespace
}  // namespace game
