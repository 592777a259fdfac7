// The key popup walked with the keyboard and the pad in the whole game, on the menu's settings
// tab: held-direction repeat on a fixed real-time step, the rows and the Ok/Cancel pair, the
// scheme row, captures started with confirm, one Escape closing one thing, the key that ends a
// capture, the skipped inactive rows and highlights that only a keyboard or pad shows.
#include <gtest/gtest.h>

#include <string>

#include "../game/main_scene_fixture.h"
#include "hud/main_center_ui.h"
#include "input/controller_setting_ui.h"
#include "input/input_manager.h"
#include "input/key_changer.h"
#include "input/key_prefs.h"
#include "input/keyboard_checker.h"
#include "platform/core/find_component.h"
#include "platform/input/keys.h"
#include "platform/ui/event_system.h"
#include "settings/settings_panel.h"

namespace game {
namespace {

using Fixture = test_support::MainSceneFixture;
constexpr float kStep = 0.01f;  // the fixed real-time step of every frame here

// Runs the popup inside the whole game scene with a touchless 1280x720 desktop. Tests queue key
// events, run frames of kStep, then read the popup's own fields: the row index, the button
// selection and the cursors from ControllerSettingUI, the capture state from KeyChanger. The
// second constructor lets a derived fixture choose another platform while keeping the same
// helpers.
class KeyPopup : public Fixture {
protected:
    KeyPopup() : Fixture(Options{.width = 1280, .height = 720, .touchscreen = false}) {}
    explicit KeyPopup(Options o) : Fixture(o) {}
    ControllerSettingUI& Ui() { return *rt::findComponent<ControllerSettingUI>(scene, "GameManager"); }
    KeyChanger& Keys() { return *rt::findComponent<KeyChanger>(scene, "GameManager"); }
    // The menu and its settings tab come first, so that a test can tell closing the popup from
    // closing what lies beneath it. Frames run after each stage, and the last check makes sure the
    // navigation is set up before a key is sent. A failing ASSERT here leaves this helper only,
    // not the test that called it.
    void OpenFromSettingsTab() {
        auto* menu = rt::findComponent<MainCenterUI>(scene, "GameManager");
        menu->SetOptionPanelOn(true);
        menu->SetTab(MainCenterUI::kSettingTab);
        runner.frames(2, kStep);
        Ui().OpenKeyBindingsPanel();
        runner.frames(2, kStep);
        ASSERT_TRUE(Ui().controllerSettingPanelOn);
        ASSERT_TRUE(Ui().keyPopupNavigationInitialized);
    }
    // Presses and releases a key, one frame each.
    void Press(rt::Key k) {
        // Down and up go into separate frames so that the press is seen as held for one frame.
        // That is 0.01 s, far below the 0.32 s repeat delay, so one Press gives one step.
        systems.input->queueEvent(rt::InputEvent::keyDown(k));
        runner.frames(1, kStep);
        systems.input->queueEvent(rt::InputEvent::keyUp(k));
        runner.frames(1, kStep);
    }
    // Gives an empty string when there are no rows, so a comparison fails with a readable message
    // instead of indexing an empty list.
    std::string SelectedRow() {
        return Ui().keyPopupRows.empty() ? "" : Ui().keyPopupRows[static_cast<std::size_t>(Ui().keyPopupRowIndex)]->name();
    }
    int Rows() { return static_cast<int>(Ui().keyPopupRows.size()); }
};

TEST_F(KeyPopup, HoldingDownStepsAtOnceAfterTheDelayThenAtTheIntervalAndStopsAtTheLastRow) {
    OpenFromSettingsTab();
    // With the time scale at zero, a repeat timer fed with scaled time would never run down, and
    // the selection would stay on row 1.
    rt::Time::setTimeScale(0.0f);  // real time only
    systems.input->queueEvent(rt::InputEvent::keyDown(rt::Key::DownArrow));
    runner.frames(1, kStep);
    EXPECT_EQ(Ui().keyPopupRowIndex, 1) << "one step at once";
    runner.frames(29, kStep);  // 0.30 s
    EXPECT_EQ(Ui().keyPopupRowIndex, 1);
    runner.frames(4, kStep);  // 0.34 s: the step at 0.32 s
    EXPECT_EQ(Ui().keyPopupRowIndex, 2);
    runner.frames(15, kStep);  // 0.49 s: the steps at 0.395 and 0.47 s
    EXPECT_EQ(Ui().keyPopupRowIndex, 4);
    // Two more seconds at 0.075 s a step are about 26 steps, more than there are rows left, so the
    // index has to be clamped and must not wrap to the top.
    runner.frames(200, kStep);
    EXPECT_EQ(Ui().keyPopupRowIndex, Rows() - 1) << "stops at the last row";
    EXPECT_EQ(SelectedRow(), "InventoryToggle");
    systems.input->queueEvent(rt::InputEvent::keyUp(rt::Key::DownArrow));
    runner.frames(1, kStep);
}

TEST_F(KeyPopup, LeftReachesTheButtonsUpAndDownMoveBetweenThemRightReturnsToTheRow) {
    OpenFromSettingsTab();
    Press(rt::Key::S);
    Press(rt::Key::S);
    EXPECT_EQ(Ui().keyPopupRowIndex, 2) << "S steps down like the arrow";
    // Moving to the buttons leaves the row index at 2. RightArrow relies on that to come back to
    // the same row.
    Press(rt::Key::LeftArrow);
    EXPECT_TRUE(Ui().keyPopupSelectingButtons);
    EXPECT_EQ(Ui().keyPopupButtonIndex, 0);
    Press(rt::Key::DownArrow);
    EXPECT_EQ(Ui().keyPopupButtonIndex, 1) << "down selects Cancel";
    Press(rt::Key::UpArrow);
    EXPECT_EQ(Ui().keyPopupButtonIndex, 0) << "up on Cancel selects OK";
    Press(rt::Key::UpArrow);
    EXPECT_EQ(Ui().keyPopupButtonIndex, 0) << "up on OK stays";
    Press(rt::Key::RightArrow);
    EXPECT_FALSE(Ui().keyPopupSelectingButtons);
    EXPECT_EQ(Ui().keyPopupRowIndex, 2) << "back on the last row";
    EXPECT_TRUE(Ui().keyPopupRowCursors[2]->activeSelf()) << "a desktop shows the highlight";
    EXPECT_FALSE(Ui().keyPopupOkCursor->activeSelf());
}

// The popup opens on row 0, the scheme row, so no arrow is needed first. Enter and Space both
// count as confirm, and the second one brings the pending scheme back to where it began.
TEST_F(KeyPopup, ConfirmOnTheSchemeRowCyclesTheSchemeInsteadOfCapturing) {
    OpenFromSettingsTab();
    const auto before = Ui().pendingScheme;
    Press(rt::Key::Enter);
    EXPECT_NE(Ui().pendingScheme, before);
    EXPECT_FALSE(Keys().changeOn);
    Press(rt::Key::Space);
    EXPECT_EQ(Ui().pendingScheme, before) << "cycled back";
}

TEST_F(KeyPopup, EscapeCancelsAWaitingRebindingThenASecondClosesOnlyThePanel) {
    OpenFromSettingsTab();
    Press(rt::Key::DownArrow);
    Press(rt::Key::Enter);
    ASSERT_TRUE(Keys().changeOn) << "confirm on a row starts its rebinding";
    // The slot number equals the row's index here, because the scheme row takes index 0 and the
    // first key slot follows it.
    EXPECT_EQ(Keys().selectedType, 1);
    Press(rt::Key::Escape);
    EXPECT_FALSE(Keys().changeOn);
    EXPECT_TRUE(Ui().controllerSettingPanelOn) << "the first Escape cancels only the rebinding";
    Press(rt::Key::Escape);
    EXPECT_FALSE(Ui().controllerSettingPanelOn);
    // The panel closes in the key-down frame of Press, and the key-up frame runs after it, hence
    // one less than the current count.
    EXPECT_EQ(Ui().LastInputCloseFrame, rt::Time::frameCount() - 1);
    SettingsPanel* settings = SettingsPanel::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsOpen()) << "the settings beneath stay open";
    EXPECT_TRUE(rt::findComponent<MainCenterUI>(scene, "GameManager")->panelOn);
}

TEST_F(KeyPopup, TheKeyThatEndsACaptureNeitherMovesNorCloses) {
    OpenFromSettingsTab();
    Press(rt::Key::DownArrow);
    Press(rt::Key::DownArrow);
    Press(rt::Key::Enter);
    // Still capturing after the whole Press, so the Enter that started the capture was not itself
    // taken as the new key.
    ASSERT_TRUE(Keys().changeOn);
    Press(rt::Key::DownArrow);  // taken as the new key of the row
    EXPECT_FALSE(Keys().changeOn);
    // DownArrow is also a navigation key. Had the same press reached the navigation too, the index
    // would be 3.
    EXPECT_EQ(Ui().keyPopupRowIndex, 2);
    EXPECT_EQ(Keys().GetKeyBySlot(2), rt::keyNumber(rt::Key::DownArrow));
    EXPECT_TRUE(Ui().controllerSettingPanelOn);
}

// The full path by keyboard: two steps down to slot 2, Enter to capture, K as the key, Left to
// land on Ok, Enter to confirm. The value is read back from the preferences, and the fallback of 0
// would show a missing entry.
TEST_F(KeyPopup, ArrowsToSkillOneEnterKAndOkStoreTheNewKey) {
    OpenFromSettingsTab();
    Press(rt::Key::DownArrow);
    Press(rt::Key::DownArrow);
    EXPECT_EQ(SelectedRow(), "Magic1");
    Press(rt::Key::Enter);
    Press(rt::Key::K);
    Press(rt::Key::LeftArrow);
    Press(rt::Key::Enter);
    EXPECT_FALSE(Ui().controllerSettingPanelOn);
    EXPECT_EQ(KeyPrefs::Load("KeyQV2", 0), KeyPrefs::Canonical(rt::keyNumber(rt::Key::K)));
}

TEST_F(KeyPopup, InactiveRowsAreSkipped) {
    OpenFromSettingsTab();
    const bool dash = Ui().HasDash();
    for (const rt::Ref<rt::GameObject>& row : Ui().keyPopupRows) {
        EXPECT_NE(row->name(), "QuickShop") << "no merchant fairy is set";
        if (!dash) {
            EXPECT_NE(row->name(), "Dash");
        }
    }
    // The list holds 14 rows, the scheme row and thirteen slots. QuickShop is always taken off
    // here, and Dash when the player has none, which leaves 13 or 12.
    EXPECT_EQ(Rows(), 14 - 1 - (dash ? 0 : 1));
}

// Calls the static step function without a scene. Its arguments are the direction pressed this
// frame, the direction held, the frame time, and the direction and timer that the caller keeps
// between calls.
TEST(KeyPopupRepeat, PressHoldAndReleasePerAxis) {
    int direction = 0;
    float timer = 0.0f;
    EXPECT_EQ(ControllerSettingUI::StepRepeat(-1, -1, 0.01f, direction, timer), -1);
    EXPECT_FLOAT_EQ(timer, 0.32f);
    // 0.32 less 0.31 leaves 0.01 s on the timer, so there is no step yet.
    EXPECT_EQ(ControllerSettingUI::StepRepeat(0, -1, 0.31f, direction, timer), 0);
    // The timer falls to -0.01 and the 0.075 s interval is added to it, which gives 0.065.
    // Carrying the overshoot over keeps the repeat rate even when frame times do not divide the
    // interval.
    EXPECT_EQ(ControllerSettingUI::StepRepeat(0, -1, 0.02f, direction, timer), -1);
    EXPECT_NEAR(timer, 0.065f, 1e-5f);
    EXPECT_EQ(ControllerSettingUI::StepRepeat(0, 1, 0.01f, direction, timer), 1) << "another direction steps at once";
    // Letting go clears both the direction and the timer, so the next press starts with a fresh
    // step and the full delay.
    EXPECT_EQ(ControllerSettingUI::StepRepeat(0, 0, 0.01f, direction, timer), 0);
    EXPECT_EQ(direction, 0);
    EXPECT_FLOAT_EQ(timer, 0.0f);
}

class TouchOnlyKeyPopup : public KeyPopup {
protected:
    TouchOnlyKeyPopup() : KeyPopup(Options{.width = 1280, .height = 720, .platform = rt::PlatformKind::Mobile}) {}
};

// A key press on a phone turns its keyboard on (and closes the panel), so the selection is moved
// here as the navigation moves it, with the keyboard off.
TEST_F(TouchOnlyKeyPopup, HighlightsStayHiddenWhileTheSelectionStillMoves) {
    ASSERT_FALSE(KeyboardChecker::isPC);
    OpenFromSettingsTab();
    KeyboardChecker::keyboardOn = false;
    Ui().keyPopupRowIndex = 3;
    // No frame runs after the index is written, so this call alone brings the cursors and the UI
    // selection into line with it.
    Ui().RefreshKeyPopupNavigationVisual();
    EXPECT_EQ(Ui().keyPopupRowIndex, 3);
    for (const rt::Ref<rt::GameObject>& cursor : Ui().keyPopupRowCursors) EXPECT_FALSE(cursor->activeSelf());
    rt::EventSystem* es = rt::EventSystem::current();
    ASSERT_NE(es, nullptr);
    // The selected object is the key box inside the row, not the row itself.
    EXPECT_EQ(es->selected(), Ui().keyPopupRows[3]->find("Key")) << "the UI selection follows";
    Ui().keyPopupSelectingButtons = true;
    Ui().RefreshKeyPopupNavigationVisual();
    EXPECT_FALSE(Ui().keyPopupOkCursor->activeSelf());
    EXPECT_EQ(es->selected(), Ui().okButtonObj.get());
}

}  // namespace
}  // namespace game
