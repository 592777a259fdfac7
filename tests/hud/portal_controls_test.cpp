// The HUD's portal button and the keys that open, steer and confirm the portal panel, in the
// main scene.
#include <gtest/gtest.h>

#include <string>

#include "dungeon/portal_ui.h"
#include "dungeon/stage_manager.h"
#include "game/main_scene_fixture.h"
#include "hud/char_control_ui.h"
#include "input/keyboard_checker.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/secure_prefs.h"
#include "platform/input/input_event.h"
#include "platform/input/input_system.h"
#include "settings/settings.h"
#include "support/case_name.h"

namespace game {
namespace {

using Tower = StageManager::Tower;

class PortalControls : public test_support::MainSceneFixture {
protected:
    void SetUp() override {
        // The base sets up the scene, the runner and the systems that the following lines use, so
        // it has to come first.
        MainSceneFixture::SetUp();
        // Two frames let the scene's components start before the tests change them.
        runner.frames(2);
        controls = rt::findComponent<CharControlUI>(scene, "GameManager");
        portal = rt::findComponent<PortalUI>(scene, "GameManager");
        stage = rt::findComponent<StageManager>(scene, "GameManager");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // three pointers without checking them again.
        ASSERT_TRUE(controls && portal && stage);
        // Tower 0 floor 1 cleared: floor 2 is within the reach.
        rt::SecurePrefs::setInt(StageManager::HighLevelKey, 1);
    }
    // A key pressed for one frame and released in the next.
    void Press(rt::Key k) {
        // Down and up go into separate frames, so the game gets a frame in which the key is held.
        // The second frame leaves the key released before the next press begins.
        systems.input->queueEvent(rt::InputEvent::keyDown(k));
        runner.frames(1);
        systems.input->queueEvent(rt::InputEvent::keyUp(k));
        runner.frames(1);
    }
    // The controls keep their bindings as plain numbers, while the input queue takes keys.
    rt::Key Bound(int number) { return static_cast<rt::Key>(number); }
    // The check panel is inactive while closed, so a plain lookup may not reach it. This reads the
    // check panel's own flag, hence the tests look at panelOn separately.
    bool ConfirmationOpen() { return scene.findIncludingInactive("Canvas/PortalPanel/CheckPanel")->activeSelf(); }

    // Borrowed from the scene, which owns the components. The fixture does not delete them.
    CharControlUI* controls = nullptr;
    PortalUI* portal = nullptr;
    StageManager* stage = nullptr;
};

TEST_F(PortalControls, ThePortalButtonShowsTheWayOfItsKindAndHidesWithoutAPortal) {
    // The touch layout shows the portal as a button of its own.
    KeyboardChecker::isPC = false;
    // The flag is changed first and the layout rebuilt after it, so that the controls take up the
    // touch layout.
    controls->KeyboardSet();
    struct Look {
        int kind;
        bool up;
        bool down;
    };
    // Exactly one arrow is expected for each listed kind, so both flags are checked every time: an
    // arrow left on from the kind before would show up.
    for (const Look& l : {Look{0, false, true}, Look{1, true, false}, Look{4, false, true}, Look{5, true, false},
                          Look{6, false, true}, Look{7, true, false}, Look{8, true, false}}) {
        SCOPED_TRACE(l.kind);
        controls->SettingPortalBt(true, l.kind);
        rt::GameObject* bt = controls->portalBt.get();
        ASSERT_NE(bt, nullptr);
        EXPECT_TRUE(bt->activeInHierarchy());
        EXPECT_EQ(controls->portalType, l.kind);
        EXPECT_EQ(bt->find("Up")->activeSelf(), l.up);
        EXPECT_EQ(bt->find("Down")->activeSelf(), l.down);
    }
    // The kind passed along with false must be ignored: the stored type becomes -1, not 1.
    controls->SettingPortalBt(false, 1);
    EXPECT_FALSE(controls->portalBt.get()->activeSelf());
    EXPECT_EQ(controls->portalType, -1);
}

TEST_F(PortalControls, KeysOpenSteerAndConfirmThePanelAndAttackOutsideAPortal) {
    // The keys are read from the controls, so the test follows the current bindings instead of
    // fixed letters.
    const rt::Key attack = Bound(controls->keyAttack);
    const rt::Key portalKey = Bound(controls->keyPortal);

    // Outside a portal the attack key attacks and the portal key does nothing.
    systems.input->queueEvent(rt::InputEvent::keyDown(attack));
    runner.frames(1);
    // Read while the key is still down, which is why down and up are queued by hand here and not
    // through Press.
    EXPECT_TRUE(controls->attackOn);
    systems.input->queueEvent(rt::InputEvent::keyUp(attack));
    runner.frames(1);
    EXPECT_FALSE(controls->attackOn);
    Press(portalKey);
    EXPECT_FALSE(portal->panelOn);

    controls->SettingPortalBt(true, 1);
    Press(portalKey);
    ASSERT_TRUE(portal->panelOn) << "the portal key";
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    // Kind 1 leads up: from floor 1 the panel proposes floor 2 of the same tower.
    EXPECT_EQ(portal->targetTowerInfo, (Tower{0, 2, 0}));
    Press(rt::Key::Escape);
    EXPECT_FALSE(portal->panelOn);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);

    // With the unified action setting the attack key is the portal action.
    Settings::SetUnifiedActionButton(true);
    systems.input->queueEvent(rt::InputEvent::keyDown(attack));
    runner.frames(1);
    EXPECT_TRUE(portal->panelOn) << "the attack key in a portal";
    EXPECT_FALSE(controls->attackOn) << "and no swing";
    systems.input->queueEvent(rt::InputEvent::keyUp(attack));
    runner.frames(1);
    // The same key opens the panel and later chooses a floor, so a single press must not do both.
    EXPECT_FALSE(ConfirmationOpen()) << "opening is not confirming";

    Press(rt::Key::Digit5);
    EXPECT_FALSE(ConfirmationOpen()) << "tower 0 has three floors";
    Press(rt::Key::Digit2);
    EXPECT_TRUE(ConfirmationOpen());
    EXPECT_EQ(portal->selectTowerFloor, 2);
    Press(rt::Key::Escape);
    EXPECT_FALSE(ConfirmationOpen()) << "Escape closes the confirmation first";
    EXPECT_TRUE(portal->panelOn);

    // The cursor stands on the player's floor (1); up reaches the proposed floor above it.
    Press(rt::Key::UpArrow);
    Press(attack);
    EXPECT_TRUE(ConfirmationOpen()) << "the attack key chooses the floor under the cursor";
    EXPECT_EQ(portal->selectTowerFloor, 2);
    Press(rt::Key::Enter);
    EXPECT_FALSE(portal->panelOn) << "Enter confirms";
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    // Confirming does three things together: it closes the panel, lets time run again and moves
    // the stage to the chosen floor.
    EXPECT_EQ(stage->GetNowStage(), (Tower{0, 2, 0}));
}

TEST_F(PortalControls, ThePortalButtonTogglesThePanelAndOnlyEscapeClosesItByKey) {
    controls->SettingPortalBt(true, 4);
    controls->ClickPortalBt();
    EXPECT_TRUE(portal->panelOn);
    // Unlike kind 1, this kind proposes floor 1 of tower 0, where the player already stands.
    EXPECT_EQ(portal->targetTowerInfo, (Tower{0, 1, 0}));
    controls->ClickPortalBt();
    EXPECT_FALSE(portal->panelOn);
    controls->ClickPortalBt();
    Press(Bound(controls->keyPortal));
    EXPECT_TRUE(portal->panelOn) << "the open panel takes every key: the portal key reaches no portal";
    Press(rt::Key::Escape);
    EXPECT_FALSE(portal->panelOn);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
}

// The floor digits match the digit row and the keypad; with a popup of the panel open, digits
// and Escape are the popup's.
struct DigitCase {
    const char* name;
    rt::Key key;
    bool dropInfoPopup;
    bool confirmation;  // the move confirmation opens for floor 3
    bool open;          // the panel is still open
};
// The test framework finds this function by argument type and prints the case's name instead of
// its raw bytes.
void PrintTo(const DigitCase& c, std::ostream* os) { *os << c.name; }

// The scene fixture is not parameterized, so the parameter interface is added as a second base.
class PortalDigits : public PortalControls, public ::testing::WithParamInterface<DigitCase> {};

TEST_P(PortalDigits, ChooseAFloorUnlessAPopupIsOpen) {
    const DigitCase& c = GetParam();
    // Replaces the 1 stored by SetUp. The reach is one floor above the stored level: 1 allows
    // floor 2, and 2 allows floor 3, which the digit cases need.
    rt::SecurePrefs::setInt(StageManager::HighLevelKey, 2);  // floor 3 within the reach
    controls->SettingPortalBt(true, 4);
    controls->ClickPortalBt();
    ASSERT_TRUE(portal->panelOn);
    // Sets the flag directly, after the panel has opened and before the key arrives, so the key
    // meets an open popup without the steps that would open one.
    portal->clickDropInfoPopupOn = c.dropInfoPopup;
    Press(c.key);
    EXPECT_EQ(ConfirmationOpen(), c.confirmation);
    // The selected floor is compared just where a confirmation opened, since the other keys choose
    // no floor.
    if (c.confirmation) {
        EXPECT_EQ(portal->selectTowerFloor, 3);
    }
    EXPECT_EQ(portal->panelOn, c.open);
}

// The cases with and without the popup form pairs on the same key. Three opens the confirmation
// unless the popup is open, and Escape closes the panel unless the popup is open.
INSTANTIATE_TEST_SUITE_P(Table, PortalDigits,
                         ::testing::Values(DigitCase{"DigitRowThree", rt::Key::Digit3, false, true, true},
                                           DigitCase{"KeypadThree", rt::Key::Numpad3, false, true, true},
                                           DigitCase{"SlashOpensTheDropInformation", rt::Key::Slash, false, false,
                                                     true},
                                           DigitCase{"ThreeWithADropPopupOpen", rt::Key::Digit3, true, false, true},
                                           DigitCase{"EscapeWithADropPopupOpen", rt::Key::Escape, true, false, true},
                                           DigitCase{"EscapeClosesThePanel", rt::Key::Escape, false, false, false}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game
