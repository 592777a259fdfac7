// The input mode of the interface: the desktop and phone layouts, keyboard presence through the
// platform's probe, the poll and device events, the touch preference, and the mouse cursor.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "hud/char_control_ui.h"
#include "input/cursor_visibility_controller.h"
#include "input/gamepad_manager.h"
#include "input/keyboard_checker.h"
#include "input_test_world.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "screens/inventory_ui.h"
#include "skills/skill_manager.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::InputWorld;

// A keyboard device is attached unless false is passed, on a phone too. Platform(Mobile) therefore
// describes a phone whose device list already holds a keyboard, which is what lets the probe tests
// below set the probe's answer against the device's.
rt::InputSystem::Config Platform(rt::PlatformKind kind, bool keyboard = true) {
    rt::InputSystem::Config c;
    c.platform = kind;
    c.keyboard = keyboard;
    return c;
}

// The HUD's two button groups and its left joystick, the checker and the components it lays out
// on "GameManager". `probe` is the platform's hardware-keyboard answer (none: no probe).
struct LayoutWorld : InputWorld {
    // The lambda keeps the pointer and reads the optional on each call, so a test changes the
    // platform's answer later by assigning to its own variable. That variable must outlive the
    // world, which is why the tests declare it first. With a null pointer nothing is installed,
    // which is different from a probe that returns an empty optional.
    explicit LayoutWorld(rt::InputSystem::Config config, std::optional<bool>* probe = nullptr) : InputWorld(config) {
        if (probe) input->setHardwareKeyboardProbe([probe] { return *probe; });
        // The canvas, the joystick and the four components are created inside one batch, and one
        // frame runs after it, so a test's first check already sees a finished layout.
        scene.beginBatch();
        rt::GameObject* canvas = scene.createObject("Canvas");
        BuildCharControlHud(*canvas);
        joystick = scene.createObject("Player_Joystick_Left", canvas->find("NormalPanel"));
        checker = Add<KeyboardChecker>("GameManager");
        hud = Add<CharControlUI>("GameManager");
        skills = Add<SkillManager>("GameManager");
        inventory = Add<InventoryUI>("GameManager");
        scene.endBatch();
        Frames(1);
    }
    // Takes "Pc" or "Mob". The canvas lookup includes inactive objects because one of the two
    // groups may be hidden when a test asks for it.
    rt::GameObject* Group(const char* name) const {
        return scene.findIncludingInactive("Canvas")->find(std::string("NormalPanel/RightBottom/") + name);
    }
    rt::GameObject* joystick = nullptr;
    KeyboardChecker* checker = nullptr;
    CharControlUI* hud = nullptr;
    SkillManager* skills = nullptr;
    InventoryUI* inventory = nullptr;
};

TEST(InputLayout, ADesktopShowsThePcGroupAndHidesTheJoystick) {
    LayoutWorld w(Platform(rt::PlatformKind::Desktop));
    EXPECT_TRUE(KeyboardChecker::isPC);
    EXPECT_TRUE(KeyboardChecker::keyboardOn) << "no probe: the attached keyboard counts";
    EXPECT_TRUE(KeyboardChecker::HasActiveKeyboard());
    EXPECT_TRUE(w.Group("Pc")->activeSelf());
    EXPECT_FALSE(w.Group("Mob")->activeSelf());
    EXPECT_FALSE(w.joystick->activeSelf());
    EXPECT_EQ(w.hud->nowPlatformRightBottomTf.get(), w.Group("Pc"));
    EXPECT_EQ(w.inventory->nowPlatformRightBottomTf.get(), w.Group("Pc"));
    // The attack button has to come from the group that is shown. Both groups hold a child of that
    // name, so comparing the pointer tells them apart where comparing the name would not.
    EXPECT_EQ(w.hud->attackBt.get(), w.Group("Pc")->find("AttackBtReal"));
}

TEST(InputLayout, APhoneWithoutKeysKeepsTheTouchLayout) {
    std::optional<bool> probe = false;  // the configuration says: no keys
    // The keyboard argument is left at true, so the device list says yes while the probe says no.
    // A false keyboardOn below can then come from the probe alone.
    LayoutWorld w(Platform(rt::PlatformKind::Mobile), &probe);
    EXPECT_FALSE(KeyboardChecker::isPC);
    EXPECT_FALSE(KeyboardChecker::keyboardOn) << "the probe wins over the keyboard device";
    EXPECT_TRUE(w.Group("Mob")->activeSelf());
    EXPECT_FALSE(w.Group("Pc")->activeSelf());
    EXPECT_TRUE(w.joystick->activeSelf());
    EXPECT_EQ(w.inventory->nowPlatformRightBottomTf.get(), w.Group("Mob"));
    EXPECT_FALSE(w.Group("Mob")->find("AttackBtReal/KeyBox")->activeSelf()) << "no keys, no key hints";
}

TEST(InputLayout, AKeyboardOnAPhoneTurnsOnWithinASecondAndRelaysTheHud) {
    std::optional<bool> probe = false;
    LayoutWorld w(Platform(rt::PlatformKind::Mobile), &probe);
    probe = true;  // a Bluetooth keyboard is paired
    // The extra 0.05 s carries the run past a full second, so a check made once a second has
    // happened at least once.
    w.RunSeconds(1.05f);
    EXPECT_TRUE(KeyboardChecker::keyboardOn);
    EXPECT_FALSE(KeyboardChecker::isPC) << "the phone keeps its touch layout";
    EXPECT_TRUE(w.joystick->activeSelf());
    EXPECT_FALSE(KeyboardChecker::HasActiveKeyboard()) << "a phone never counts as a keyboard player";
    EXPECT_EQ(w.inventory->nowPlatformRightBottomTf.get(), w.Group("Pc")) << "the inventory follows keyboardOn";
    rt::GameObject* box = w.Group("Mob")->find("AttackBtReal/KeyBox");
    EXPECT_TRUE(box->activeSelf()) << "key hints show with a keyboard";
    EXPECT_EQ(rt::findComponent<rt::Text>(box, "Tx")->text(), "Space");
}

TEST(InputLayout, AKeyboardEventOnAPhoneCountsAtOnce) {
    // There is no probe and no keyboard at the start, so the queued event is the one thing that
    // can turn the flag on. A single frame follows it, far less than the second a poll may take.
    LayoutWorld w(Platform(rt::PlatformKind::Mobile, false));
    EXPECT_FALSE(KeyboardChecker::keyboardOn);
    w.Queue(rt::InputEvent::deviceAdded(rt::InputDeviceType::Keyboard));
    w.Frames(1);
    EXPECT_TRUE(KeyboardChecker::keyboardOn);
    // On a phone the removal takes effect with its event. The desktop in the next test behaves
    // differently.
    w.Queue(rt::InputEvent::deviceRemoved(rt::InputDeviceType::Keyboard));
    w.Frames(1);
    EXPECT_FALSE(KeyboardChecker::keyboardOn);
}

TEST(InputLayout, ADesktopLosesItsKeyboardOnlyAtTheNextPoll) {
    LayoutWorld w(Platform(rt::PlatformKind::Desktop));
    w.Queue(rt::InputEvent::deviceRemoved(rt::InputDeviceType::Keyboard));
    w.Frames(1);
    EXPECT_TRUE(KeyboardChecker::keyboardOn) << "the removal event keeps a desktop's keyboard";
    w.RunSeconds(1.05f);
    EXPECT_FALSE(KeyboardChecker::keyboardOn) << "the poll finds no attached keyboard";
    // Losing the keys does not change the kind of layout: isPC stays true while keyboardOn goes
    // false.
    EXPECT_TRUE(KeyboardChecker::isPC);
}

TEST(InputLayout, AFailingProbeFallsBackToTheKeyboardDevice) {
    LayoutWorld w(Platform(rt::PlatformKind::Mobile));
    // The exception must be caught inside the checker, or it would end this test. A throw and an
    // empty optional both mean "no answer", and the attached keyboard device then decides. The
    // method is called directly, so no poll has to run first.
    w.input->setHardwareKeyboardProbe([]() -> std::optional<bool> { throw std::runtime_error("no bridge"); });
    EXPECT_TRUE(w.checker->IsAndroidHardwareKeyboardConnected());
    w.input->setHardwareKeyboardProbe([] { return std::optional<bool>{}; });
    EXPECT_TRUE(w.checker->IsAndroidHardwareKeyboardConnected());
}

TEST(InputLayout, TouchControlsStayChosen) {
    LayoutWorld w(Platform(rt::PlatformKind::Desktop));
    // The lock is set first so that None further down proves the switch released it, and was not
    // just the starting value.
    w.input->setCursorLock(rt::CursorLockMode::Locked);
    // A static call that reaches the live HUD at once: no frame runs between it and the checks on
    // the groups.
    KeyboardChecker::UseTouchControls();
    EXPECT_FALSE(KeyboardChecker::isPC);
    EXPECT_FALSE(KeyboardChecker::keyboardOn);
    EXPECT_EQ(w.input->cursorLock(), rt::CursorLockMode::None);
    EXPECT_TRUE(w.Group("Mob")->activeSelf()) << "laid out again for touch";
    EXPECT_TRUE(w.joystick->activeSelf());

    // A frame runs after each event, so the removal and the return are handled one at a time. The
    // keyboard is attached again when the poll comes, and the preference still outranks it.
    w.Queue(rt::InputEvent::deviceRemoved(rt::InputDeviceType::Keyboard));
    w.Frames(1);
    w.Queue(rt::InputEvent::deviceAdded(rt::InputDeviceType::Keyboard));
    w.Frames(1);
    w.RunSeconds(1.05f);
    EXPECT_FALSE(KeyboardChecker::keyboardOn) << "neither the event nor the poll turns it back on";

    // The reset clears the preference and leaves the result standing: keyboardOn stays false
    // although a keyboard is attached.
    KeyboardChecker::ResetTouchPreference();
    EXPECT_FALSE(KeyboardChecker::PreferTouchControls);
    EXPECT_FALSE(KeyboardChecker::keyboardOn) << "nothing is laid out again by the reset";
}

TEST(InputLayout, KeyHintsShowThePadsButtonsWhileAPadIsInUse) {
    LayoutWorld w(Platform(rt::PlatformKind::Desktop));
    w.Add<GamepadManager>("GamepadManager");
    // Looks the text up afresh on each call, so it reads whatever the hint shows after the latest
    // frame.
    auto label = [&w](const char* button) {
        return rt::findComponent<rt::Text>(w.Group("Pc"), std::string(button) + "/KeyBox/Tx")->text();
    };
    w.Frames(1);
    EXPECT_EQ(label("AttackBtReal"), "Space");
    EXPECT_EQ(label("Buttons/DashBt"), "Shift");

    // Starts from the shared pad description and changes its names and type. The expected hints
    // follow the type: East is lettered O and South X on this kind of pad.
    rt::GamepadInfo pad = InputWorld::XboxPad();
    pad.name = pad.product = "DualSense Wireless Controller";
    pad.type = rt::ControllerType::PS5;
    w.PlugPad(pad);
    // The hints get 0.55 s to change after the pad arrives, and the same again after it leaves.
    w.RunSeconds(0.55f);
    EXPECT_EQ(label("AttackBtReal"), "O") << "East, the pad's attack button";
    EXPECT_EQ(label("Buttons/DashBt"), "X") << "South, the pad's dash button";

    w.UnplugPad();
    w.RunSeconds(0.55f);
    EXPECT_EQ(label("AttackBtReal"), "Space");
}

// One row of the pointer's rules. The first four values after the name set up the world, and
// `visible` is the expected result. The cursor lock has no column because each row must end with
// None.
struct CursorCase {
    const char* name;
    rt::PlatformKind platform;
    bool keyboard;
    bool pad;
    bool preferTouch;
    bool visible;
};

class CursorRules : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorRules, ShowThePointerForTheDeviceInUse) {
    const CursorCase& c = GetParam();
    InputWorld w(Platform(c.platform, c.keyboard));
    // Both settings start opposite to what is expected, so a row passes just when the controller
    // writes them. A phone with a pad, for example, starts hidden and must end shown.
    w.input->setCursorVisible(!c.visible);
    w.input->setCursorLock(rt::CursorLockMode::Locked);
    if (c.pad) w.PlugPad(InputWorld::XboxPad());
    w.Frames(1);
    w.Add<KeyboardChecker>("GameManager");
    if (c.preferTouch) KeyboardChecker::UseTouchControls();
    CursorVisibilityController::Bootstrap(w.scene);
    w.RunSeconds(1.1f);
    EXPECT_EQ(w.input->cursorVisible(), c.visible);
    EXPECT_EQ(w.input->cursorLock(), rt::CursorLockMode::None);
}

// A pad or a keyboard alone is enough to show the pointer on a phone. Preferring touch turns the
// pad row from shown to hidden, and in the last row it hides the pointer on a desktop as well.
INSTANTIATE_TEST_SUITE_P(
    Table, CursorRules,
    ::testing::Values(
        CursorCase{"a phone with a pad and no keyboard", rt::PlatformKind::Mobile, false, true, false, true},
        CursorCase{"a phone with neither", rt::PlatformKind::Mobile, false, false, false, false},
        CursorCase{"a phone with a keyboard", rt::PlatformKind::Mobile, true, false, false, true},
        CursorCase{"a phone with a pad, touch preferred", rt::PlatformKind::Mobile, false, true, true, false},
        CursorCase{"a desktop in touch mode with neither", rt::PlatformKind::Desktop, false, false, true, false}),
    test_support::CaseName{});

// The starting values, hidden and Confined, differ from what the controller writes for a device in
// use. Finding both intact after 1.1 s shows that it wrote neither.
TEST(CursorRules, ADesktopWithTheKeyboardLayoutLeavesThePointerAlone) {
    InputWorld w(Platform(rt::PlatformKind::Desktop));
    w.input->setCursorVisible(false);
    w.input->setCursorLock(rt::CursorLockMode::Confined);
    w.Add<KeyboardChecker>("GameManager");
    CursorVisibilityController::Bootstrap(w.scene);
    w.RunSeconds(1.1f);
    EXPECT_FALSE(w.input->cursorVisible());
    EXPECT_EQ(w.input->cursorLock(), rt::CursorLockMode::Confined);
}

TEST(CursorRules, ThePointerFollowsAPadPluggedInWithinASecondAndOneControllerIsMade) {
    InputWorld w(Platform(rt::PlatformKind::Mobile, false));
    w.Add<KeyboardChecker>("GameManager");
    CursorVisibilityController::Bootstrap(w.scene);
    // The second call on the same scene must add nothing. The count at the end of the test checks
    // this.
    CursorVisibilityController::Bootstrap(w.scene);
    w.Frames(1);
    EXPECT_FALSE(w.input->cursorVisible());
    w.PlugPad(InputWorld::XboxPad());
    w.RunSeconds(1.05f);
    EXPECT_TRUE(w.input->cursorVisible());
    EXPECT_EQ(w.scene.findObjectsOfType<CursorVisibilityController>().size(), 1u);
}

}  // namespace
}  // namespace game
