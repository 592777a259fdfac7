// The blacksmith's cursor on the upgrade panel of a player fixture (costs answered by the test,
// keys through the input system, the router's once-a-frame call by a stand-in): the wait for the
// first cell, the zone table, what each confirm presses and which cancels it uses; and a drawn
// frame of the main scene with the cursor on a grid cell.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/main_scene_fixture.h"
#include "hud/message_popup_ui.h"
#include "input/keyboard_checker.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/storage_manager.h"
#include "nav_world_keys.h"
#include "navigation/upgrade_item_navigation.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input_system.h"
#include "platform/render/painter.h"
#include "platform/text/localization.h"
#include "player/body_test_world.h"
#include "screens/upgrade_item_ui.h"
#include "cursor_ring_pixels.h"

namespace game {
namespace {

using UpgradeItemZone = UpgradeItemNavigation::FocusZone;
using rt::Key;

constexpr int kItemNavigationSword = 100000;

// Every step costs 100 gold and is allowed.
class CheapUpgradeUI : public UpgradeItemUI {
protected:
    // The override takes prices and materials out of the picture: with the 1,000,000 gold given
    // below, 100 per step never runs short here. A null item gets a default cost.
    UpgradeCost CostOf(const ItemInfo* item) const override {
        return item ? UpgradeCost{rt::BigInt{100}, -1, -1, true} : UpgradeCost{};
    }
};

// Gives the navigator its one call per frame while the runner steps the scene. It drops the result
// of HandleNavigation; CancelConsumed is the way to learn whether a press was used.
class ItemNavigationRouterStandIn : public rt::Component {
public:
    void update() override {
        if (nav) nav->HandleNavigation();
    }
    UpgradeItemNavigation* nav = nullptr;
};

// Owns a scene and also changes process-wide state: the current scene and the PC flag. Two of
// these alive at once would overwrite each other's settings, so each test builds just one.
class UpgradeNavWorld {
public:
    explicit UpgradeNavWorld(int carried) {
        KeyboardChecker::isPC = true;
        rt::Localization::start();
        rt::Localization::selectLocale("en");
        rt::Scene::setCurrent(&w.scene);
        input = w.scene.addSystem<rt::InputSystem>(rt::InputSystem::Config{});
        // The callback adds the managers, panel and navigator to the game manager while the
        // fixture is being built, and keeps the pointers that the helpers below use.
        w.Build([this](test::BodyWorld& b) {
            b.gameManager->addComponent<MessagePopupUI>();
            b.gameManager->addComponent<StorageManager>();
            bag = b.gameManager->addComponent<InventoryManager>();
            ui = b.gameManager->addComponent<CheapUpgradeUI>();
            nav = b.gameManager->addComponent<UpgradeItemNavigation>();
        });
        // Added after Build, since nav is null until the callback has run.
        w.gameManager->addComponent<ItemNavigationRouterStandIn>()->nav = nav;
        // The bag and the worn presets are emptied first, so the grid can show just the swords
        // added below. With carried 0 it has no cell at all.
        bag->invenItemInfos.clear();
        bag->curInvenNum = 0;
        for (auto& preset : w.equipment->equipItemInfos) preset.clear();
        for (int i = 0; i < carried; ++i) {
            auto e = std::make_shared<ItemInfo>();
            e->SettingItem(1, kItemNavigationSword, 0);
            bag->invenItemInfos.push_back(e);
        }
        // The entries were pushed straight into the list, so the count has to be brought into line
        // by hand.
        bag->curInvenNum = static_cast<int>(bag->invenItemInfos.size());
        w.player->haveGolds = rt::BigInt{1000000};
    }
    // The body runs before the members are destroyed, so the current scene pointer is cleared
    // while the scene still exists and later tests don't inherit it or the PC flag.
    ~UpgradeNavWorld() {
        rt::Scene::setCurrent(nullptr);
        KeyboardChecker::isPC = false;
    }
    // A copy would share the raw pointers into this scene, and its destructor would clear the
    // current scene a second time.
    UpgradeNavWorld(const UpgradeNavWorld&) = delete;
    UpgradeNavWorld& operator=(const UpgradeNavWorld&) = delete;

    void Open() {
        ui->SetUpgradeItemPanel(true);
        // Four frames of 0.02 s, enough for the grid to be filled and the cursor to settle on its
        // first cell.
        Frames(4);
    }
    void Frames(int n) { w.runner.frames(n, 1.0f / 50.0f); }
    void Tap(Key k) {
        test::TapKey(input, k, [this](int n) { Frames(n); });
    }
    // Escape in its own frame, with whether the navigator used it.
    bool CancelConsumed() {
        return test::TapKeysConsumed(input, {Key::Escape}, nav, [this](int n) { Frames(n); });
    }
    std::string Target() const { return test::TargetName(nav->CursorTarget()); }
    // The cursor's place among the shown cells, or -1.
    int Cell() const {
        // This is the place in the grid, not in the bag: cachedItems holds the shown cells, and
        // originalIndex leads from a cell to its item. It is -1 whenever the cursor is on a tab or
        // a button.
        for (std::size_t i = 0; i < nav->cachedItems.size(); ++i)
            if (nav->cachedItems[i].transform.get() == nav->CursorTarget()) return static_cast<int>(i);
        return -1;
    }
    int Level(int bagIndex) const { return bag->invenItemInfos[static_cast<std::size_t>(bagIndex)]->GetItemLevel(); }

    test::BodyWorld w;
    rt::InputSystem* input = nullptr;
    InventoryManager* bag = nullptr;
    CheapUpgradeUI* ui = nullptr;
    UpgradeItemNavigation* nav = nullptr;
};

// With no cell to stand on, the navigator must let Enter and Up pass without effect and must not
// claim Escape. If it did claim it, the player could not leave an empty panel.
TEST(UpgradeCursor, AnEmptyBagGivesNoCursorAndLeavesEscapeToTheRouter) {
    UpgradeNavWorld u(0);
    u.Open();
    EXPECT_TRUE(u.nav->needsInitialCursor) << "it waits for the grid's first cell";
    EXPECT_FALSE(u.nav->CursorShown());
    u.Tap(Key::Enter);
    u.Tap(Key::UpArrow);
    EXPECT_TRUE(u.ui->panelOn);
    EXPECT_FALSE(u.CancelConsumed()) << "the router's Escape closes the panel";
}

TEST(UpgradeCursor, StartsOnTheFirstCellAndTheClosedPanelHidesIt) {
    UpgradeNavWorld u(3);
    u.Open();
    EXPECT_EQ(u.nav->currentZone, UpgradeItemZone::Grid);
    EXPECT_EQ(u.Cell(), 0);
    EXPECT_TRUE(u.nav->CursorShown());
    // No frame runs between this call and the checks, so closing the panel has to switch the
    // navigator off directly and not at its next update.
    u.ui->SetUpgradeItemPanel(false);
    EXPECT_FALSE(u.nav->isActive);
    EXPECT_FALSE(u.nav->CursorShown());
}

// Confirm means two things by zone: in the grid it selects the item and jumps to the button, on
// the button it upgrades. Item 1 goes from level 1 to 2 while item 0 stays at 1, which shows that
// the cell led to the right bag entry.
TEST(UpgradeCursor, ConfirmSelectsThenUpgradesAndRightOrCancelReturnsToTheGrid) {
    UpgradeNavWorld u(3);
    u.Open();
    u.Tap(Key::RightArrow);
    ASSERT_EQ(u.Cell(), 1);
    u.Tap(Key::Enter);
    EXPECT_EQ(u.ui->nowSelectNum, u.nav->cachedItems[1].originalIndex) << "the cell's item is selected";
    EXPECT_EQ(u.ui->GetNowSelectItem(), UpgradeItemUI::kInventoryKeyBase + 1);
    EXPECT_EQ(u.nav->currentZone, UpgradeItemZone::UpgradeBt);
    EXPECT_EQ(u.Target(), "UpgradeItemBt");
    u.Tap(Key::Enter);
    EXPECT_EQ(u.Level(1), 2) << "confirm on the button upgrades one level";
    EXPECT_EQ(u.Level(0), 1);
    u.Tap(Key::RightArrow);
    EXPECT_EQ(u.nav->currentZone, UpgradeItemZone::Grid);
    EXPECT_EQ(u.Cell(), 1) << "back on the same cell";
    u.Tap(Key::Enter);
    ASSERT_EQ(u.nav->currentZone, UpgradeItemZone::UpgradeBt);
    EXPECT_TRUE(u.CancelConsumed()) << "cancel on the button is used";
    EXPECT_EQ(u.nav->currentZone, UpgradeItemZone::Grid);
    EXPECT_TRUE(u.ui->panelOn) << "and the panel stays open";
}

// The same key gives two results from the first column. Selecting moves the cursor to the button
// by itself, so Right brings it back to the grid before Left is tried again.
TEST(UpgradeCursor, LeftFromTheFirstColumnReachesTheButtonOnlyWithAnItemSelected) {
    UpgradeNavWorld u(3);
    u.Open();
    u.Tap(Key::LeftArrow);
    EXPECT_EQ(u.nav->currentZone, UpgradeItemZone::Grid) << "nothing selected: nothing happens";
    EXPECT_EQ(u.Cell(), 0);
    u.Tap(Key::Enter);
    u.Tap(Key::RightArrow);
    ASSERT_EQ(u.nav->currentZone, UpgradeItemZone::Grid);
    u.Tap(Key::LeftArrow);
    EXPECT_EQ(u.nav->currentZone, UpgradeItemZone::UpgradeBt);
}

// Up climbs from the grid to the tabs and from there to the close button, where confirm must leave
// the same state as cancel: panel closed, navigator inactive, cursor hidden.
TEST(UpgradeCursor, TheCloseButtonClosesLikeCancel) {
    UpgradeNavWorld u(3);
    u.Open();
    u.Tap(Key::UpArrow);
    EXPECT_EQ(u.nav->currentZone, UpgradeItemZone::Tabs) << "up from the top row";
    EXPECT_EQ(u.Target(), "Tap0");
    u.Tap(Key::UpArrow);
    EXPECT_EQ(u.nav->currentZone, UpgradeItemZone::Close);
    u.Tap(Key::Enter);
    EXPECT_FALSE(u.ui->panelOn);
    EXPECT_FALSE(u.nav->isActive);
    EXPECT_FALSE(u.nav->CursorShown());
}

// Unlike with an empty bag, the press is reported as used here, so the router does not act on the
// same Escape again.
TEST(UpgradeCursor, CancelInTheGridClosesThePanelAndIsUsed) {
    UpgradeNavWorld u(3);
    u.Open();
    EXPECT_TRUE(u.CancelConsumed());
    EXPECT_FALSE(u.ui->panelOn);
}

TEST(UpgradeCursor, SortingKeepsTheCursorOnSortAndRestartsTheGrid) {
    UpgradeNavWorld u(3);
    u.Open();
    // Moves off cell 0 first. Otherwise the later check that sorting puts gridIndex back to 0
    // would pass without any reset.
    u.Tap(Key::RightArrow);
    // Three cells fit in one row, so Down from cell 1 already leaves the grid for the bottom zone.
    u.Tap(Key::DownArrow);
    ASSERT_EQ(u.nav->currentZone, UpgradeItemZone::Bottom) << "down from the last row";
    EXPECT_EQ(u.Target(), "Sort");
    const int order = u.ui->invenOrderType;
    u.Tap(Key::Enter);
    EXPECT_NE(u.ui->invenOrderType, order) << "the sort order changed";
    EXPECT_EQ(u.nav->currentZone, UpgradeItemZone::Bottom);
    EXPECT_EQ(u.Target(), "Sort");
    EXPECT_EQ(u.nav->gridIndex, 0);
    // Coming up from Sort goes to the last of the three entries, index 2, although the sort has
    // just reset the index to 0.
    u.Tap(Key::UpArrow);
    EXPECT_EQ(u.nav->currentZone, UpgradeItemZone::Grid);
    EXPECT_EQ(u.nav->gridIndex, 2) << "up from the sort button lands on the last entry";
}

// The tabs don't wrap round. From tab 0 it takes kTabNum - 1 steps to reach the last one, and a
// further press at either end changes neither the tab nor the zone.
TEST(UpgradeCursor, TabsStepToEitherEndAndNoFurther) {
    UpgradeNavWorld u(3);
    u.Open();
    u.Tap(Key::UpArrow);
    ASSERT_EQ(u.nav->currentZone, UpgradeItemZone::Tabs);
    u.Tap(Key::LeftArrow);
    EXPECT_EQ(u.nav->tabIndex, 0) << "left of the first tab";
    for (int i = 0; i < UpgradeItemUI::kTabNum - 1; ++i) u.Tap(Key::RightArrow);
    EXPECT_EQ(u.ui->GetInvenItemType(), UpgradeItemUI::kTabNum - 1) << "each step shows its item type";
    EXPECT_EQ(u.Target(), "Tap" + std::to_string(UpgradeItemUI::kTabNum - 1));
    u.Tap(Key::RightArrow);
    EXPECT_EQ(u.nav->tabIndex, UpgradeItemUI::kTabNum - 1) << "right on the last tab does nothing";
    EXPECT_EQ(u.ui->GetInvenItemType(), UpgradeItemUI::kTabNum - 1);
    EXPECT_EQ(u.nav->currentZone, UpgradeItemZone::Tabs);
}

// ---------------------------------------------------------------- a drawn frame

constexpr int kWidth = 1280;
// The size is given both to the fixture and to the pixel comparison. They must agree, or the flat
// pixel list would be cut into rows at the wrong width.
constexpr int kHeight = 720;

class UpgradeCursorFrame : public test_support::MainSceneFixture {
protected:
    // readsPixels is switched on because the test reads the drawn frames back, and touchscreen is
    // off so that the keyboard cursor applies.
    UpgradeCursorFrame() : MainSceneFixture({.width = kWidth, .height = kHeight, .touchscreen = false, .warmUpFrames = 3, .readsPixels = true}) {}
};

// The cursor is found by comparing two frames that differ in its active flag, so no reference
// picture is needed and the check survives new artwork.
TEST_F(UpgradeCursorFrame, TheFrameIsDrawnAroundTheFirstCell) {
    UpgradeItemUI* ui = rt::findComponent<UpgradeItemUI>(scene, "GameManager");
    UpgradeItemNavigation* nav = rt::findComponent<UpgradeItemNavigation>(scene, "GameManager");
    ASSERT_TRUE(ui && nav);
    ui->SetUpgradeItemPanel(true);
    runner.frames(6);
    ASSERT_FALSE(nav->cachedItems.empty()) << "a new game's worn items fill the grid";
    rt::GameObject* cell = nav->cachedItems.front().transform.get();
    ASSERT_EQ(nav->CursorTarget(), cell);
    ASSERT_TRUE(nav->CursorShown());
    rt::GameObject* cursor = cell->find(UpgradeItemNavigation::kCursorName);
    ASSERT_NE(cursor, nullptr);
    runner.frames(1);
    const std::vector<std::uint32_t> with = painter->readPixels();
    cursor->setActive(false);
    // The switched-off cursor shows in the picture after another frame has been drawn, so the
    // second read has to wait for it.
    runner.frames(1);
    const std::vector<std::uint32_t> without = painter->readPixels();
    // Asks for more than 100 changed pixels around the cell. Requiring just one could be met by a
    // stray animated pixel elsewhere in the panel.
    EXPECT_GT(test::ChangedAroundWidget(*cell, with, without, kWidth, kHeight), 100);
}

}  // namespace
}  // namespace game
