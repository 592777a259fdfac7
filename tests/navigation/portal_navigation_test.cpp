// The portal panel's cursor on the real panel, driven by the HUD's router with keys through the
// input system: its first floor, the quick difficulty keys over the arrows' states, the arrow
// that turns off under the cursor, the move confirmation's row, the drop popups (rows, tooltips
// by moves, confirm on a slot), the quick retry without a usable button and the popups'
// priority.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/portal_ui.h"
#include "dungeon/stage_manager.h"
#include "hud/char_control_ui.h"
#include "input/keyboard_checker.h"
#include "nav_world_keys.h"
#include "navigation/portal_navigation.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "platform/input/input_system.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_builder.h"
#include "keyboard_scene_fixture.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using Tower = StageManager::Tower;
using PortalZone = PortalNavigation::FocusZone;
using rt::Key;

// Well past every floor used here.
constexpr int kHigh = 200;

// Fixture with the portal panel alone, without the death panel or the slime popup. Tests open the
// panel through Open, send keys through the input system and read the navigator's zone and target
// together with the panel's own flags.
class PortalCursor : public test::KeyboardSceneTest {
protected:
    void SetUp() override {
        StartKeyboardScene();
        // A failed start leaves nothing to build on, and a fatal failure in the helper does not
        // end SetUp by itself.
        if (HasFatalFailure()) return;
        scene.beginBatch();
        rt::GameObject* gm = scene.createObject("GameManager");
        stage = gm->addComponent<StageManager>();
        controls = gm->addComponent<CharControlUI>();
        portal = gm->addComponent<PortalUI>();
        nav = gm->addComponent<PortalNavigation>();
        BuildPortalPanel(rt::ui::createCanvas(scene, "Canvas", 0)->gameObject());
        scene.createObject("ChangeStagePanel", scene.createObject("Canvas2"))->setActive(false);
        scene.endBatch();
        Frames(1);
    }
    // Stands on `where` with "HighLevel" `high` and opens the panel from a tower-position portal.
    void Open(Tower where, int high) {
        // High level, tower and portal type are all in place before the panel opens, and one frame
        // then lets the cursor take its start target.
        rt::SecurePrefs::setInt(StageManager::HighLevelKey, high);
        stage->tower = where;
        controls->portalType = 4;
        portal->PortalPanelOn(true);
        Frames(1);
    }
    // Keys pressed in one frame; whether the navigator used them.
    bool TapTogether(std::vector<Key> keys) {
        // All keys go down before the same frame and come up before the next one, so a pair such
        // as Q and E reaches the navigator as one press.
        return test::TapKeysConsumed(input, keys, nav, [this](int n) { Frames(n); });
    }
    std::string Target() const { return test::TargetName(nav->CursorTarget()); }
    rt::GameObject* Widget(const std::string& path) { return scene.findIncludingInactive("Canvas/PortalPanel/" + path); }
    void SetInteractable(const std::string& path, bool on) { Widget(path)->getComponent<rt::Button>()->setInteractable(on); }
    // The highest floor button shown that takes a tap.
    std::string HighestUsableFloor() {
        // Counts down from the last floor button, so the first hit is the highest. A button has to
        // be both shown and interactable; with floors 1 to 5 shown and F5 refused, the answer is
        // F4.
        for (int f = PortalUI::kFloorButtons; f >= 1; --f) {
            rt::GameObject* bt = Widget("Popup/ScrollRect/Content/F" + std::to_string(f));
            if (bt->activeInHierarchy() && bt->getComponent<rt::Button>()->interactable()) return bt->name();
        }
        return "(none)";
    }
    // Puts the cursor on a main target by moving until it stands there (at most 12 steps).
    void WalkTo(const std::string& name, Key key) {
        // The target is compared before each tap, so no key is sent when the cursor is already
        // there. The cap keeps an unreachable target from looping forever.
        for (int i = 0; i < 12 && Target() != name; ++i) Tap(key);
        ASSERT_EQ(Target(), name);
    }

    StageManager* stage = nullptr;
    CharControlUI* controls = nullptr;
    PortalUI* portal = nullptr;
    PortalNavigation* nav = nullptr;
};

TEST_F(PortalCursor, FirstOpeningStandsOnTheMarkedFloorElseTheHighestUsableOne) {
    Open({0, 3, 0}, kHigh);
    EXPECT_EQ(nav->currentZone, PortalZone::MainPopup);
    EXPECT_EQ(Target(), "F3") << "the floor where the player stands";
    // The marked floor refused: the highest usable floor instead.
    SetInteractable("Popup/ScrollRect/Content/F3", false);
    // Activating again makes the navigator choose its start target anew, this time with floor 3
    // refused.
    nav->Activate();
    EXPECT_EQ(Target(), HighestUsableFloor());
    EXPECT_NE(Target(), "F3");
}

TEST_F(PortalCursor, QAndEStepTheDifficultyAndAFloorCursorFollowsTheNewTower) {
    // The first number of the tower is the difficulty that selectTowerType reports, the second is
    // the floor: here difficulty 1, floor 2.
    Open({1, 2, 0}, kHigh);
    ASSERT_EQ(Target(), "F2");
    EXPECT_TRUE(TapTogether({Key::Q, Key::E})) << "both keys act as Q";
    // Q steps down from 1 to 0. Had E won, or had both keys acted, the value would not be 0.
    EXPECT_EQ(portal->selectTowerType, 0);
    EXPECT_EQ(Target(), HighestUsableFloor()) << "a floor cursor jumps to the highest usable floor";
    Tap(Key::E);
    EXPECT_EQ(portal->selectTowerType, 1);
    // The cursor has to leave the floors for the second half, where the same Q step must not move
    // it.
    WalkTo("MinusBt", Key::LeftArrow);
    Tap(Key::UpArrow);
    ASSERT_EQ(Target(), "Button_Info");
    Tap(Key::Q);
    EXPECT_EQ(portal->selectTowerType, 0);
    EXPECT_EQ(Target(), "Button_Info") << "a cursor off the floors stays";
}

TEST_F(PortalCursor, WithBothArrowsOffTheQuickKeysDoNothingAndAreNotConsumed) {
    // Difficulty 1 leaves room for Q to step down to 0, so an unchanged 1 at the end shows that
    // the disabled arrows hold the quick keys back.
    Open({1, 2, 0}, kHigh);
    SetInteractable("Popup/MinusBt", false);
    SetInteractable("Popup/PlusBt", false);
    EXPECT_FALSE(TapTogether({Key::Q}));
    EXPECT_FALSE(TapTogether({Key::E}));
    EXPECT_EQ(portal->selectTowerType, 1);
}

TEST_F(PortalCursor, ConfirmOnTheLowestStepMovesTheCursorToTheOtherArrow) {
    Open({1, 2, 0}, kHigh);
    WalkTo("MinusBt", Key::LeftArrow);
    EXPECT_TRUE(TapTogether({Key::Enter}));
    // The step from 1 to 0 reaches the lowest difficulty, which turns off the very arrow the
    // cursor stands on. It moves across to PlusBt instead of resting on a dead button.
    EXPECT_EQ(portal->selectTowerType, 0);
    EXPECT_FALSE(Widget("Popup/MinusBt")->getComponent<rt::Button>()->interactable());
    EXPECT_EQ(Target(), "PlusBt");
}

TEST_F(PortalCursor, TheConfirmationMovesOnlyAlongItsRowAndTravels) {
    Open({0, 3, 0}, kHigh);
    // The cursor opened on F3, the player's own floor, so Enter asks about floor 3.
    Tap(Key::Enter);  // floor 3: the confirmation
    ASSERT_TRUE(portal->clickOtherStagePopupOn);
    EXPECT_EQ(nav->currentZone, PortalZone::CheckPanel);
    EXPECT_EQ(Target(), "OkBt");
    Tap(Key::UpArrow);
    Tap(Key::DownArrow);
    EXPECT_EQ(Target(), "OkBt") << "up and down do nothing";
    Tap(Key::RightArrow);
    EXPECT_EQ(Target(), "CancelBt");
    Tap(Key::RightArrow);
    EXPECT_EQ(Target(), "CancelBt") << "no wrap past the right end";
    EXPECT_TRUE(TapTogether({Key::Escape}));
    EXPECT_FALSE(portal->clickOtherStagePopupOn);
    EXPECT_TRUE(portal->panelOn) << "one press closes one thing";
    // The first Enter opens the confirmation again from the floor the cursor returned to; the
    // second presses OkBt, which travels and closes the panel.
    Tap(Key::Enter);
    Tap(Key::Enter);
    EXPECT_FALSE(portal->panelOn);
    EXPECT_EQ(stage->changeTarget.floor, 3);
}

TEST_F(PortalCursor, TheDropInfoRowsKeepLeftAndRightAndTheirTooltipsFollowTheCursor) {
    Open({0, 3, 0}, kHigh);
    portal->ClickDropInfoPopupOn(true);
    Frames(1);
    ASSERT_EQ(nav->currentZone, PortalZone::DropInfo);
    rt::GameObject* box = Widget("ItemInfoBox");
    ASSERT_NE(nav->HoveredSlot(), nullptr) << "the first gatekeeper slot";
    // A slot sits two levels below its row, so the grandparent's name tells which row the cursor
    // is in.
    EXPECT_EQ(nav->HoveredSlot()->parent()->parent()->name(), "Unique");
    EXPECT_TRUE(box->activeSelf()) << "its tooltip shows";
    rt::GameObject* first = nav->HoveredSlot();
    // Eight presses are meant to run along the row; the checks after them ask only that the slot
    // changed and the row did not.
    for (int i = 0; i < 8; ++i) Tap(Key::RightArrow);
    ASSERT_NE(nav->HoveredSlot(), nullptr);
    EXPECT_NE(nav->HoveredSlot(), first) << "right walks the row";
    EXPECT_EQ(nav->HoveredSlot()->parent()->parent()->name(), "Unique") << "and stays in the gatekeeper's row";
    EXPECT_TRUE(TapTogether({Key::Enter})) << "confirm on a slot is used";
    EXPECT_TRUE(portal->clickDropInfoPopupOn) << "and does nothing else";
    // Escape closes the popup, whereas Enter on a slot was consumed and left it open.
    EXPECT_TRUE(TapTogether({Key::Escape}));
    EXPECT_FALSE(portal->clickDropInfoPopupOn);
    EXPECT_FALSE(box->activeSelf()) << "the tooltip went with the hover";
}

TEST_F(PortalCursor, AQuickRetryWithoutAUsableButtonHidesTheCursor) {
    Open({0, 3, 0}, kHigh);
    portal->SetQuickRetryBt(true);
    Widget("Popup/QuickRetryPanel")->setActive(true);
    // The panel's retry is switched off before the navigator gets its frame, so the quick retry
    // zone starts with nothing to stand on.
    Widget("Popup/QuickRetryPanel/Retry")->getComponent<rt::Button>()->setInteractable(false);
    Frames(1);
    EXPECT_EQ(nav->currentZone, PortalZone::QuickRetry);
    // The zone stays QuickRetry and the highlight hides; the cursor does not fall back to the
    // floors behind the open panel.
    EXPECT_FALSE(nav->Highlight().Showing());
}

TEST_F(PortalCursor, TheConfirmationOutranksTheBossDropPopup) {
    Open({0, 3, 0}, kHigh);
    // Both popups are up before a single frame runs, so the navigator meets them together and has
    // to rank them.
    portal->SetThisDropInfoPopup(true);
    portal->ClickOtherStagePopup();
    Frames(1);
    EXPECT_EQ(nav->currentZone, PortalZone::CheckPanel);
    EXPECT_EQ(Target(), "OkBt");
}

}  // namespace
}  // namespace game
