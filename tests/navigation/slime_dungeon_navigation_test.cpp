// The slime dungeon's cursor on the real entry and result popups, with keys through the input
// system and the router's once-a-frame call by a stand-in: the menu's first target and what never
// counts, the way onto the drop list and back (tooltips, Tab), the item picker's cells and option
// slots (fill, empty, cancel restoring what the picker opened with, an empty bottom row), and the
// result popup's registration over frames, its items and its close.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "dungeon/slime_dungeon_popup_ui.h"
#include "dungeon/slime_dungeon_result_ui.h"
#include "items/bag_test_world.h"
#include "items/monster_drop_item_info.h"
#include "navigation/slime_dungeon_navigation.h"
#include "platform/core/game_object.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_builder.h"
#include "popup_keys.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {
namespace {

using SlimeDungeonZone = SlimeDungeonNavigation::FocusZone;
using rt::Key;

// Also the base of the result popup's item ids: Show(2) earns 12800 and 12801, one of each.
constexpr int kJelly00 = 12800;  // Exp 10
constexpr int kJelly44 = 13814;  // Time 60

// The tests drive the popup through keys and frames. The navigator follows the popup on its own
// calls, so a test that opens or closes something directly runs a frame or two before reading the
// zone.
class SlimeCursor : public test::BagTest {
protected:
    void SetUp() override {
        BagTest::SetUp();
        // The localization state is static and outlives a test, so it is cleared here and again in
        // TearDown. The tables and the locale are in place before the popup is built.
        rt::Localization::reset();
        // A failed assertion here ends SetUp and skips the test body, but TearDown still runs.
        ASSERT_TRUE(rt::Localization::loadTables(rt::Assets::textFolder()).failed.empty());
        rt::Localization::selectLocale("en");
        Start();
        canvas = &rt::ui::createCanvas(W().scene, "Canvas", 0)->gameObject();
        W().scene.createObject("FxManager")->addComponent<SoundEffectManager>();
        W().gameManager->addComponent<MonsterDropItemInfo>();
        popup = W().gameManager->addComponent<SlimeDungeonPopupUI>();
        nav = W().gameManager->addComponent<SlimeDungeonNavigation>();
        // Created after the navigator because it takes its pointer.
        keys = std::make_unique<test::PopupKeys<SlimeDungeonNavigation>>(W().scene, W().runner, *W().gameManager, nav);
        popup->FirstSetSlimeDungeonNum({11, 1, 0});
    }
    void TearDown() override {
        // The key driver was built on the world's scene and runner, so it goes before the base
        // tears the world down. If SetUp stopped early it is still empty, and the reset does
        // nothing.
        keys.reset();
        BagTest::TearDown();
        rt::Localization::reset();
    }
    void InBag(int id, int count) { ASSERT_TRUE(W().bag->GetItem(Stack(id, count), false)); }
    void Open() {
        popup->SetSlimeDungeonPopup(true);
        keys->Frames(2);
    }
    // Names repeat between zones: "0" is an option slot in the menu and also a slot of the drop
    // list. A test that depends on which one is meant checks currentZone as well.
    std::string Target() const { return test::PopupKeys<SlimeDungeonNavigation>::NameOf(nav->CursorTarget()); }
    // True when the key was used, even if nothing visible changed, as with Enter on a drop slot.
    bool Tap(Key k) { return keys->Tap(k); }
    // Paths start below the popup's root object, which exists only once the popup has been opened
    // for the first time.
    rt::GameObject* Widget(const std::string& path) const { return canvas->find("SlimeDungeonPopup/" + path); }
    // Walks with `key` until the cursor stands on `name` (at most 12 steps).
    void WalkTo(const std::string& name, Key key) {
        // The name is compared before each press, so a cursor already on the target presses
        // nothing. The limit ends the walk when the cursor is stuck, and the assertion then
        // reports where it stands.
        for (int i = 0; i < 12 && Target() != name; ++i) Tap(key);
        ASSERT_EQ(Target(), name);
    }
    int FilledSlots() const {
        // An empty slot is a null entry and the list keeps its length, so its size would not tell
        // how many are filled.
        return static_cast<int>(std::count_if(popup->selectedSlotItemInfos.begin(), popup->selectedSlotItemInfos.end(),
                                              [](const auto& s) { return s != nullptr; }));
    }
    // The picker opened from option slot "0" with Enter, the cursor on its first cell.
    void OpenPicker() {
        Open();
        // The cursor opens on MoveBt, below the option slots, so the way to slot "0" is up to "1"
        // and then left.
        WalkTo("1", Key::UpArrow);
        WalkTo("0", Key::LeftArrow);
        ASSERT_TRUE(Tap(Key::Enter));
        keys->Frames(2);
        ASSERT_TRUE(popup->inventoryPopupOn);
        ASSERT_EQ(nav->currentZone, SlimeDungeonZone::InventoryGrid);
    }

    // Plain pointers to objects that live in the test world; the fixture itself owns only the key
    // driver.
    rt::GameObject* canvas = nullptr;
    SlimeDungeonPopupUI* popup = nullptr;
    SlimeDungeonNavigation* nav = nullptr;
    std::unique_ptr<test::PopupKeys<SlimeDungeonNavigation>> keys;
};

TEST_F(SlimeCursor, TheFirstOpeningStandsOnMoveAndExitAndReEnterNeverCount) {
    rt::GameObject* panel = nullptr;
    popup->SetSlimeDungeonPopup(true);  // builds the popup
    panel = Widget("Popup");
    ASSERT_NE(panel, nullptr);
    // Added before any frame runs, so both buttons are there when the navigator gathers its
    // targets. Without them the name checks below would prove nothing.
    for (const char* name : {"ExitBt", "ReEnterBt"}) rt::ui::createObject(*panel, name)->addComponent<rt::Button>();
    keys->Frames(2);
    ASSERT_TRUE(nav->active) << "the open popup switches the cursor on by itself";
    EXPECT_EQ(nav->currentZone, SlimeDungeonZone::MainPopup);
    EXPECT_EQ(Target(), "MoveBt");
    EXPECT_TRUE(nav->CursorShowing());
    for (rt::GameObject* go : nav->mainAllButtons) {
        EXPECT_NE(go->name(), "ExitBt");
        EXPECT_NE(go->name(), "ReEnterBt");
    }
    // Counting the two added buttons would give 8.
    EXPECT_EQ(nav->mainAllButtons.size(), 6u) << "the four option slots, MoveBt and the close button";
}

TEST_F(SlimeCursor, SidewaysReachesTheDropListWithItsTooltipAndUpAndDownStayInTheMenu) {
    Open();
    ASSERT_TRUE(Widget("DropItemPopup")->activeInHierarchy()) << "the slime world lists its drops";
    WalkTo("1", Key::UpArrow);
    // "3" is the slot at the edge towards the drop list: the next press to the right leaves the
    // menu.
    WalkTo("3", Key::RightArrow);
    EXPECT_EQ(nav->currentZone, SlimeDungeonZone::MainPopup);
    Tap(Key::UpArrow);
    EXPECT_EQ(Target(), "3") << "up never leaves the menu";
    Tap(Key::RightArrow);
    EXPECT_EQ(nav->currentZone, SlimeDungeonZone::DropInfo);
    ASSERT_NE(nav->HoveredDrop(), nullptr);
    EXPECT_EQ(nav->HoveredDrop(), nav->CursorTarget()) << "the slot under the cursor";
    EXPECT_TRUE(Widget("ItemInfoBox")->activeSelf()) << "the slot's tooltip shows";
    EXPECT_TRUE(Tap(Key::Enter)) << "confirm on a slot is used";
    EXPECT_EQ(nav->currentZone, SlimeDungeonZone::DropInfo) << "and does nothing";
    Tap(Key::LeftArrow);
    EXPECT_EQ(nav->currentZone, SlimeDungeonZone::MainPopup);
    EXPECT_EQ(nav->HoveredDrop(), nullptr);
    EXPECT_FALSE(Widget("ItemInfoBox")->activeSelf()) << "leaving the slot hides it";
}

TEST_F(SlimeCursor, TabEntersTheDropListAndReturnsToTheRememberedMenuTarget) {
    Open();
    ASSERT_EQ(Target(), "MoveBt");
    EXPECT_TRUE(Tap(Key::Tab));
    EXPECT_EQ(nav->currentZone, SlimeDungeonZone::DropInfo);
    // This "0" is a drop slot, as the zone check before it shows.
    EXPECT_EQ(Target(), "0");
    EXPECT_TRUE(Tap(Key::Tab));
    EXPECT_EQ(nav->currentZone, SlimeDungeonZone::MainPopup);
    EXPECT_EQ(Target(), "MoveBt");
    // Without a drop list the key does nothing.
    Widget("DropItemPopup")->setActive(false);
    EXPECT_FALSE(Tap(Key::Tab));
    EXPECT_EQ(nav->currentZone, SlimeDungeonZone::MainPopup);
}

TEST_F(SlimeCursor, ThePickerFillsAndEmptiesOptionSlotsAndCancelRestoresWhatItOpenedWith) {
    // Three units: one is slotted on the first visit to the picker, two on the second.
    InBag(kJelly00, 3);
    OpenPicker();
    EXPECT_TRUE(Tap(Key::Enter));
    EXPECT_EQ(FilledSlots(), 1) << "the cell's unit goes to the first free slot";
    // Confirmed: the picker closes with one slot filled, then opens again.
    popup->ClickConfirmSelection();
    keys->Frames(1);
    ASSERT_EQ(nav->currentZone, SlimeDungeonZone::MainPopup);
    // Opened by a direct call this time, with slot 0 already filled. This is the state that cancel
    // has to bring back.
    popup->InventoryPopupOn(true);
    keys->Frames(2);
    ASSERT_EQ(nav->currentZone, SlimeDungeonZone::InventoryGrid);
    Tap(Key::Enter);
    Tap(Key::Enter);
    EXPECT_EQ(FilledSlots(), 3);
    Tap(Key::DownArrow);
    ASSERT_EQ(nav->currentZone, SlimeDungeonZone::InvenBottom) << "a move from a cell onto an option slot";
    const int idx = nav->invenBottomIdx;
    // Which slot the cursor lands on is left open; only the range of the four option slots is
    // fixed.
    ASSERT_GE(idx, 0);
    ASSERT_LE(idx, 3);
    EXPECT_EQ(Target(), std::to_string(idx));
    WalkTo("1", Key::RightArrow);
    EXPECT_EQ(nav->invenBottomIdx, 1);
    EXPECT_TRUE(Tap(Key::Enter));
    // Index 1 is null while two other slots stay filled, so the later units do not move up into
    // the gap.
    EXPECT_EQ(popup->selectedSlotItemInfos[1], nullptr) << "confirm empties the slot";
    EXPECT_EQ(FilledSlots(), 2);
    EXPECT_TRUE(Tap(Key::Escape));
    EXPECT_FALSE(popup->inventoryPopupOn);
    // The count goes 1, 3, 2 and back to 1: cancel undoes both the two units added and the one
    // removed since the picker opened.
    EXPECT_EQ(FilledSlots(), 1) << "the slots as the picker opened with them";
    EXPECT_NE(popup->selectedSlotItemInfos[0], nullptr);
    EXPECT_TRUE(popup->panelOn) << "one press closes one thing";
    keys->Frames(1);
    EXPECT_EQ(nav->currentZone, SlimeDungeonZone::MainPopup);
}

TEST_F(SlimeCursor, KeysFillASlotConfirmAndEnter) {
    InBag(kJelly44, 1);
    OpenPicker();
    Tap(Key::Enter);
    ASSERT_EQ(FilledSlots(), 1);
    Tap(Key::DownArrow);
    ASSERT_EQ(nav->currentZone, SlimeDungeonZone::InvenBottom);
    WalkTo("ConfirmBt", Key::RightArrow);
    EXPECT_TRUE(Tap(Key::Enter));
    keys->Frames(1);
    EXPECT_FALSE(popup->inventoryPopupOn);
    WalkTo("MoveBt", Key::DownArrow);
    EXPECT_TRUE(Tap(Key::Enter));
    EXPECT_FALSE(popup->panelOn) << "entered";
    // The one slotted jelly gives the whole 60.
    EXPECT_EQ(popup->timeNum, 60);
    EXPECT_EQ(W().bag->GetItemAmountNum(kJelly44), 0) << "the slotted jelly is spent";
}

TEST_F(SlimeCursor, AnEmptyBottomRowSendsTheCursorBackToTheCells) {
    InBag(kJelly00, 1);
    OpenPicker();
    Tap(Key::DownArrow);
    ASSERT_EQ(nav->currentZone, SlimeDungeonZone::InvenBottom);
    rt::GameObject* panel = Widget("PopupInventory/Popup/Panel");
    // With all but the cell list hidden, the bottom row has no target left while the cursor still
    // stands in it.
    for (rt::GameObject* child : panel->children())
        if (child->name() != "ScrollRect") child->setActive(false);
    keys->Frames(1);
    EXPECT_EQ(nav->currentZone, SlimeDungeonZone::InventoryGrid);
    // The empty case is tested first because front() on an empty vector is undefined.
    EXPECT_EQ(Target(), nav->invenGridItems.empty() ? "(none)" : std::string(nav->invenGridItems.front()->name()));
}

TEST_F(SlimeCursor, CancelClosesTheEntryPopup) {
    Open();
    EXPECT_TRUE(Tap(Key::Escape));
    EXPECT_FALSE(popup->panelOn);
    // The popup is closed at once, but the navigator switches itself off on its next call.
    keys->Frames(1);
    EXPECT_FALSE(nav->active);
    EXPECT_FALSE(nav->CursorShowing());
}

// ---------------------------------------------------------------- the result popup

class SlimeResultCursor : public SlimeCursor {
protected:
    void Show(int items) {
        result = W().scene.createObject("SlimeRegenManager(Clone)")->addComponent<SlimeDungeonResultUI>();
        SlimeDungeonResultData data;
        data.startLevel = data.endLevel = 10;
        data.maxTime = 30;
        for (int i = 0; i < items; ++i) data.earnedItems.push_back({kJelly00 + i, 1});
        // The frame that follows gives the navigator a call before a test reads the registration.
        result->ShowResult(data);
        keys->Frames(1);
    }
    // Past the presentation: every earned item shown.
    void Settle() { keys->Frames(240); }
    rt::GameObject* ResultWidget(const std::string& path) const { return canvas->find("SlimeDungeonResultPopup/" + path); }
    SlimeDungeonResultUI* result = nullptr;
};

TEST_F(SlimeResultCursor, RegistersOnOkAndTheItemsShowTheirTooltipsWithoutBeingPressed) {
    Show(2);
    EXPECT_EQ(nav->RegisteredResult(), result);
    EXPECT_TRUE(nav->IsResultPanelActive());
    EXPECT_EQ(Target(), "OkBt");
    // OkBt can be reached at once, but the items only after the presentation, so the move up has
    // to wait.
    Settle();
    Tap(Key::UpArrow);
    // rfind from position 0 returns 0 only when the name begins with "Item"; which item is reached
    // does not matter.
    ASSERT_EQ(Target().rfind("Item", 0), 0u) << Target();
    EXPECT_NE(nav->HoveredResultItem(), nullptr);
    EXPECT_TRUE(ResultWidget("ItemInfoBox")->activeSelf());
    EXPECT_TRUE(Tap(Key::Enter)) << "confirm on an earned item is used";
    EXPECT_TRUE(result->IsShown()) << "and does nothing";
    Tap(Key::DownArrow);
    ASSERT_EQ(Target(), "OkBt");
    EXPECT_FALSE(ResultWidget("ItemInfoBox")->activeSelf());
    EXPECT_TRUE(Tap(Key::Enter));
    EXPECT_FALSE(result->IsShown());
    // Closing by key clears the registration within the press, with no further frame.
    EXPECT_EQ(nav->RegisteredResult(), nullptr);
    EXPECT_FALSE(nav->active);
}

TEST_F(SlimeResultCursor, AHiddenOkUnregistersThePopupOnTheNextFrame) {
    Show(0);
    ASSERT_EQ(nav->RegisteredResult(), result);
    // Hidden from outside, without a key or a close call, so the navigator can only find out by
    // looking at the button on its next call.
    ResultWidget("Popup/OkBt")->setActive(false);
    EXPECT_EQ(nav->RegisteredResult(), result) << "not before the navigator's next call";
    keys->Frames(1);
    EXPECT_EQ(nav->RegisteredResult(), nullptr);
    EXPECT_EQ(nav->currentZone, SlimeDungeonZone::None);
    EXPECT_FALSE(nav->CursorShowing());
}

TEST_F(SlimeResultCursor, CancelClosesThePopup) {
    Show(1);
    EXPECT_TRUE(Tap(Key::Escape));
    EXPECT_FALSE(result->IsShown());
    EXPECT_EQ(nav->RegisteredResult(), nullptr);
}

}  // namespace
}  // namespace game
