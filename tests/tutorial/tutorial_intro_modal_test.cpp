// The welcome window of the first run on the real clock of a small headless scene: which devices
// see it and with which body, the keys that pick a scheme and confirm, the stored scheme, the
// key list of each scheme without table texts, the time scale put back, and the one look of the
// mobile guard.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "input/input_manager.h"
#include "input/input_test_world.h"
#include "input/keyboard_checker.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/case_name.h"
#include "tutorial/tutorial_director.h"
#include "tutorial/tutorial_intro_modal.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_saved_state.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {
namespace {

using Scheme = InputManager::MovementScheme;
using PadScheme = InputManager::GamepadMovementScheme;

// Every wait in the tests is a whole number of these frames, so 0.4 s is 8 frames and one Press()
// takes 2 frames, or 0.1 s. Changing it moves each press relative to the 0.4 s arming and the 3 s
// guard.
constexpr float kIntroModalFrame = 0.05f;  // real seconds a frame

// No table text for any key: every lookup falls back to the built-in literals.
std::string NoTableText(std::string_view, std::string_view) { return {}; }

// The default is a desktop with a keyboard and nothing else, which is what a plain IntroWorld
// gets.
struct Devices {
    rt::PlatformKind platform = rt::PlatformKind::Desktop;
    bool keyboard = true;
    bool touch = false;
    bool pad = false;
};

// The pad has no entry in this config. IntroWorld connects it separately, once the base world
// exists.
rt::InputSystem::Config ConfigOf(const Devices& d) {
    rt::InputSystem::Config c;
    c.platform = d.platform;
    c.keyboard = d.keyboard;
    c.touchscreen = d.touch;
    return c;
}

// Owns the scene, the input components and the callback counter for one test. The preferences,
// switches and table reader it sets are static, so they are put in a known state here instead of
// being inherited from the test before.
struct IntroWorld : test::InputWorld {
    explicit IntroWorld(Devices devices = {}) : InputWorld(ConfigOf(devices)) {
        KeyboardChecker::ResetTouchPreference();
        TutorialDirector::skipIntro = false;
        TutorialDirector::introOnly = false;
        // Set before any window opens, since the body text is read through this hook. A test that
        // wants table texts replaces it after the world is built.
        TutorialUIHelpers::s_tableReader = NoTableText;
        scene.addSystem<rt::UiSystem>(nullptr)->setScreenSize({1280.0f, 720.0f});
        // The pad is connected and gets a frame of its own before KeyboardChecker and InputManager
        // are added, so both start with it already present.
        if (devices.pad) {
            PlugPad(XboxPad());
            Frames(1, kIntroModalFrame);
        }
        host = scene.createObject("GameManager");
        host->addComponent<KeyboardChecker>();
        inputManager = host->addComponent<InputManager>();
        Frames(1, kIntroModalFrame);
    }
    // The reader and the touch preference are static and would outlive this world.
    // TheTouchButtonSwitchesToTouchControlsAndCloses, for one, leaves the preference on.
    ~IntroWorld() {
        TutorialUIHelpers::s_tableReader = nullptr;
        KeyboardChecker::ResetTouchPreference();
    }
    // Rounds to the nearest frame instead of truncating, because a quotient such as 0.35 / 0.05
    // may come out just under 7 in float and would lose a frame.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kIntroModalFrame)), kIntroModalFrame); }
    // The key is down for one frame and up for the next, so a following Press() of the same key
    // counts as a new push. Add 0.1 s for each call when working out the time since opening.
    void Press(rt::Key key) {
        KeyDown(key);
        Frames(1, kIntroModalFrame);
        KeyUp(key);
        Frames(1, kIntroModalFrame);
    }
    // The callback captures this world, so the world has to outlive the window. Tests wrap the
    // returned raw pointer in a Ref, which reads null once the window is destroyed.
    TutorialIntroModal* Open() {
        return TutorialIntroModal::Show([this] { ++closedCalls; });
    }
    rt::GameObject* host = nullptr;
    InputManager* inputManager = nullptr;
    int closedCalls = 0;
};

// Accepts both ways of being gone: a Ref that is null, and a window that still exists but has
// closed.
bool Open(const rt::Ref<TutorialIntroModal>& m) { return m.get() && m->IsOpen(); }

// ---------------------------------------------------------------------------------------------
// Devices

enum class Body { None, Pc, Mobile };

// body matters only when shown is true; the test returns before reading it otherwise.
struct DeviceCase {
    const char* name;
    Devices devices;
    bool shown;
    Body body;
};

class IntroDevices : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(IntroDevices, ShowTheBodyOfTheDeviceOrNothingForAPadAlone) {
    const DeviceCase& c = GetParam();
    IntroWorld w(c.devices);
    // Starts from DPad so that the switch to LeftStick for a pad alone is visible, and so that the
    // other rows can prove the scheme was left as it was.
    w.inputManager->SetGamepadMovementScheme(PadScheme::DPad);
    rt::Ref<TutorialIntroModal> m(w.Open());
    EXPECT_EQ(Open(m), c.shown);
    if (!c.shown) {
        EXPECT_EQ(w.closedCalls, 1) << "the callback runs at once";
        EXPECT_EQ(w.inputManager->GetCurrentGamepadScheme(), PadScheme::LeftStick);
        EXPECT_FALSE(TutorialUIHelpers::IsAnyModalOpen());
        // Nothing below applies without a window, and m must not be dereferenced here.
        return;
    }
    EXPECT_EQ(w.closedCalls, 0);
    EXPECT_EQ(w.inputManager->GetCurrentGamepadScheme(), PadScheme::DPad) << "only a pad alone changes its scheme";
    EXPECT_TRUE(TutorialUIHelpers::IsAnyModalOpen());
    const bool pc = c.body == Body::Pc;
    EXPECT_EQ(m->pickerRow->activeSelf(), pc) << "the scheme cards show for a keyboard only";
    EXPECT_EQ(m->touchStartBt->gameObject().activeSelf(), pc);
    EXPECT_EQ(m->bodyTx->text(), TutorialIntroModal::BodyText(pc));
    // The line above compares with the modal's own BodyText(), which would pass even if both
    // bodies were the same. This one checks the wording itself: the PC body starts with the
    // movement line, the mobile body does not.
    EXPECT_EQ(m->bodyTx->text().find("• 이동: ") == 0, pc) << m->bodyTx->text();
}

// The window is skipped only for a desktop with a pad and neither keyboard nor touch. A handheld
// with just a pad still gets it, as does a desktop with no device at all. On a phone the mobile
// body wins even when a keyboard is attached.
INSTANTIATE_TEST_SUITE_P(
    Table, IntroDevices,
    ::testing::Values(
        DeviceCase{"GamepadAlone", {rt::PlatformKind::Desktop, false, false, true}, false, Body::None},
        DeviceCase{"KeyboardDesktop", {rt::PlatformKind::Desktop, true, false, false}, true, Body::Pc},
        DeviceCase{"KeyboardAndGamepad", {rt::PlatformKind::Desktop, true, false, true}, true, Body::Pc},
        DeviceCase{"TouchScreenAndGamepad", {rt::PlatformKind::Desktop, false, true, true}, true, Body::Mobile},
        DeviceCase{"PhoneWithGamepad", {rt::PlatformKind::Mobile, false, true, true}, true, Body::Mobile},
        DeviceCase{"PhoneWithKeyboard", {rt::PlatformKind::Mobile, true, true, false}, true, Body::Mobile},
        DeviceCase{"HandheldWithGamepad", {rt::PlatformKind::Handheld, false, false, true}, true, Body::Mobile},
        DeviceCase{"NoDeviceAtAll", {rt::PlatformKind::Desktop, false, false, false}, true, Body::Mobile}),
    test_support::CaseName{});

// ---------------------------------------------------------------------------------------------
// The key list of each scheme without table texts

struct BodyCase {
    const char* name;
    Scheme scheme;
    const char* body;
};

class IntroKeyList : public ::testing::TestWithParam<BodyCase> {};

TEST_P(IntroKeyList, NamesTheDefaultKeysOfTheScheme) {
    IntroWorld w;
    // Picked before opening, so this covers the text built on open; the change of text while the
    // window is open is covered by the tests that pick a card.
    w.inputManager->SetMovementScheme(GetParam().scheme);
    rt::Ref<TutorialIntroModal> m(w.Open());
    ASSERT_TRUE(Open(m));
    EXPECT_EQ(m->bodyTx->text(), GetParam().body);
}

// The full text is spelled out so that a changed default key shows up here. Between the schemes
// only attack (Space) and dash (Shift) keep their keys.
INSTANTIATE_TEST_SUITE_P(Table, IntroKeyList,
                         ::testing::Values(BodyCase{"Arrows", Scheme::Arrows,
                                                    "• 이동: 방향키 (↑↓←→)\n• 공격: Space\n• 스킬: Q / W / E\n"
                                                    "• 체력 물약: 1   마나 물약: 2\n• 대시: Shift   줍기: Z\n"
                                                    "• NPC 대화: A   포탈: S"},
                                           BodyCase{"Wasd", Scheme::WASD,
                                                    "• 이동: WASD\n• 공격: Space\n• 스킬: J / K / L\n"
                                                    "• 체력 물약: 8   마나 물약: 9\n• 대시: Shift   줍기: X\n"
                                                    "• NPC 대화: T   포탈: G"}),
                         test_support::CaseName{});

TEST(IntroModal, TheTableTextFillsTheKeysOfTheSchemeInTheLanguageShown) {
    IntroWorld w;
    // The placeholder numbers follow the order of the built-in list: movement is {0}, dash is {5},
    // portal is {8}. The text leaves some numbers out, which must not shift the others.
    TutorialUIHelpers::s_tableReader = [](std::string_view, std::string_view key) -> std::string {
        if (key == "Intro_Body_PC") return "Move {0} / attack {1} / skills {2} / dash {5} / portal {8}";
        if (key == "Intro_Move_Arrows") return "Arrow keys";
        // An empty result means no entry, so the caller falls back to its literal. That is where
        // "WASD" comes from after the pick below, as only the arrow movement has a table text
        // here.
        return {};
    };
    rt::Ref<TutorialIntroModal> m(w.Open());
    EXPECT_EQ(m->bodyTx->text(), "Move Arrow keys / attack Space / skills Q / W / E / dash Shift / portal S");
    // Calls the handler directly, so no arming time has to pass first.
    m->OnPickScheme(Scheme::WASD);
    EXPECT_EQ(m->bodyTx->text(), "Move WASD / attack Space / skills J / K / L / dash Shift / portal G");
}

// ---------------------------------------------------------------------------------------------
// Keys

TEST(IntroModal, AAndDPickTheCardsAndStoreTheSchemeOnceArmed) {
    IntroWorld w;
    rt::Ref<TutorialIntroModal> m(w.Open());
    ASSERT_TRUE(Open(m));
    w.Press(rt::Key::D);  // 0.1 s after open: the polling is not armed yet
    EXPECT_EQ(w.inputManager->GetCurrentScheme(), Scheme::Arrows);
    // With the 0.1 s of the early press this reaches 0.5 s, past the 0.4 s at which the keys start
    // to work.
    w.Seconds(0.4f);

    w.Press(rt::Key::D);
    EXPECT_EQ(w.inputManager->GetCurrentScheme(), Scheme::WASD);
    EXPECT_EQ(w.StoredInt("MovementScheme"), 1) << "the choice is stored in the plain preferences";
    EXPECT_NE(m->bodyTx->text().find("J / K / L"), std::string::npos) << "the key list follows at once";
    const rt::Color picked{0.32f, 0.62f, 0.30f, 1.0f};
    const rt::Color idle{0.18f, 0.22f, 0.32f, 1.0f};
    w.Seconds(1.0f);  // the pop-in has put the colours back
    EXPECT_EQ(m->wasdCard->gameObject().getComponent<rt::Image>()->color(), picked);
    EXPECT_EQ(m->arrowsCard->gameObject().getComponent<rt::Image>()->color(), idle);
    // The caption of the card that is not picked is dimmed through its alpha.
    EXPECT_FLOAT_EQ(m->arrowsCaption->color().a, 0.55f);

    // The arrow key picks too, not just the letter, and going back proves that the stored value is
    // overwritten and not only written once.
    w.Press(rt::Key::LeftArrow);
    EXPECT_EQ(w.inputManager->GetCurrentScheme(), Scheme::Arrows);
    EXPECT_EQ(w.StoredInt("MovementScheme"), 0);
    EXPECT_EQ(m->arrowsCard->gameObject().getComponent<rt::Image>()->color(), picked);
    EXPECT_NE(m->bodyTx->text().find("Q / W / E"), std::string::npos);
    EXPECT_TRUE(Open(m)) << "picking does not close";
    EXPECT_EQ(w.closedCalls, 0);
}

TEST(IntroModal, ThePadsStickPicksOncePerPushAndLeftWinsOverRight) {
    IntroWorld w({rt::PlatformKind::Desktop, true, false, true});
    rt::Ref<TutorialIntroModal> m(w.Open());
    w.Seconds(0.5f);
    w.PadStick(true, {0.9f, 0.0f});
    w.Frames(1, kIntroModalFrame);
    EXPECT_EQ(w.inputManager->GetCurrentScheme(), Scheme::WASD);
    // Changed behind the window's back: if the held stick picked again, the scheme would jump back
    // to WASD within the next three frames.
    w.inputManager->SetMovementScheme(Scheme::Arrows);
    w.Frames(3, kIntroModalFrame);  // still held right: no new push
    EXPECT_EQ(w.inputManager->GetCurrentScheme(), Scheme::Arrows);
    // The stick returns to the centre so that the next frame holds only the two new pushes.
    w.PadStick(true, {0.0f, 0.0f});
    w.Frames(1, kIntroModalFrame);
    // Right on the keyboard and left on the pad in one frame: left wins.
    w.KeyDown(rt::Key::D);
    w.PadButton(rt::GamepadButton::DpadLeft, true);
    // Starts from WASD so that the result tells the two apart: if right won, the scheme would stay
    // WASD, and only a pick to the left gives Arrows.
    w.inputManager->SetMovementScheme(Scheme::WASD);
    w.Frames(1, kIntroModalFrame);
    EXPECT_EQ(w.inputManager->GetCurrentScheme(), Scheme::Arrows);
}

// pad decides which input is used: button when true, key when false. The other field is a filler.
struct ConfirmCase {
    const char* name;
    bool pad;
    rt::Key key;
    rt::GamepadButton button;
};

class IntroConfirm : public ::testing::TestWithParam<ConfirmCase> {};

TEST_P(IntroConfirm, ClosesOnceArmedAndCallsBackOnce) {
    const ConfirmCase& c = GetParam();
    IntroWorld w({rt::PlatformKind::Desktop, true, false, c.pad});
    rt::Ref<TutorialIntroModal> m(w.Open());
    auto press = [&] {
        if (c.pad) {
            w.PadButton(c.button, true);
            w.Frames(1, kIntroModalFrame);
            w.PadButton(c.button, false);
            w.Frames(1, kIntroModalFrame);
        } else {
            w.Press(c.key);
        }
    };
    // Ends 0.1 s after opening. The same press is repeated at 0.5 s, so the only difference
    // between the two is the arming.
    press();
    EXPECT_TRUE(Open(m)) << "before 0.4 s the keys do nothing";
    w.Seconds(0.4f);
    press();
    EXPECT_FALSE(m.get()) << "closed and destroyed";
    EXPECT_EQ(w.closedCalls, 1);
    EXPECT_TRUE(TutorialUIHelpers::IsAnyModalOpen()) << "the input lockout after a close";
    // The query stays true for a short while after the window is gone, so that the confirming
    // press does not reach the game as well. Seven more frames are enough for it to end.
    w.Seconds(0.35f);
    EXPECT_FALSE(TutorialUIHelpers::IsAnyModalOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Table, IntroConfirm,
    ::testing::Values(ConfirmCase{"Space", false, rt::Key::Space, rt::GamepadButton::South},
                      ConfirmCase{"Enter", false, rt::Key::Enter, rt::GamepadButton::South},
                      ConfirmCase{"KeypadEnter", false, rt::Key::NumpadEnter, rt::GamepadButton::South},
                      ConfirmCase{"PadSouth", true, rt::Key::None, rt::GamepadButton::South},
                      ConfirmCase{"PadStart", true, rt::Key::None, rt::GamepadButton::Start}),
    test_support::CaseName{});

TEST(IntroModal, TheButtonsActAtOnceAndASecondCloseDoesNothing) {
    IntroWorld w;
    rt::Ref<TutorialIntroModal> m(w.Open());
    // No frame has run since opening, so the clicks are not held back by the arming delay that
    // applies to keys and pad.
    ASSERT_TRUE(m->wasdCard->click());
    EXPECT_EQ(w.inputManager->GetCurrentScheme(), Scheme::WASD);
    // Kept because Close() is called once more after the click. No frame runs in between, and the
    // object is only destroyed when frames advance.
    TutorialIntroModal* raw = m.get();
    ASSERT_TRUE(m->nextBt->click());
    EXPECT_EQ(w.closedCalls, 1);
    raw->Close();  // the polling in the same frame
    EXPECT_EQ(w.closedCalls, 1);
}

TEST(IntroModal, TheTouchButtonSwitchesToTouchControlsAndCloses) {
    IntroWorld w;
    rt::Ref<TutorialIntroModal> m(w.Open());
    ASSERT_TRUE(m->touchStartBt->click());
    EXPECT_TRUE(KeyboardChecker::PreferTouchControls);
    // The keyboard is still connected; the preference alone makes it count as inactive.
    EXPECT_FALSE(KeyboardChecker::HasActiveKeyboard());
    EXPECT_EQ(w.closedCalls, 1);
    // The callback has already run inside the click, but the object goes away with the next frame.
    w.Frames(1, kIntroModalFrame);
    EXPECT_FALSE(m.get());
}

// ---------------------------------------------------------------------------------------------
// Time scale, the director, the mobile guard

struct ScaleCase {
    const char* name;
    float found;
};

class IntroTimeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(IntroTimeScale, IsPutBackAsFoundBeforeTheCallback) {
    IntroWorld w;
    rt::Time::setTimeScale(GetParam().found);
    // No time scale is negative, so a value still at -1 means the callback never ran.
    float atCallback = -1.0f;
    // Uses Show() directly because the callback has to read the scale at the moment it runs, which
    // tells a restore before the callback from one after it.
    rt::Ref<TutorialIntroModal> m(TutorialIntroModal::Show([&atCallback] { atCallback = rt::Time::timeScale(); }));
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.0f);
    // The scale is 0 here, yet the window goes on, as its timing uses real time.
    w.Seconds(1.0f);
    m->Close();
    EXPECT_FLOAT_EQ(atCallback, GetParam().found);
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), GetParam().found);
}

// The paused row catches a close that simply sets the scale to 1 instead of the value found on
// opening.
INSTANTIATE_TEST_SUITE_P(Table, IntroTimeScale,
                         ::testing::Values(ScaleCase{"OpenedWhilePaused", 0.0f}, ScaleCase{"OpenedInPlay", 1.0f}),
                         test_support::CaseName{});

TEST(IntroModal, TheDirectorShowsItHoldsEventsWhileOpenAndNotWhileEveryLessonIsOff) {
    IntroWorld w;
    auto* manager = w.host->addComponent<TutorialManager>();
    TutorialDirector::StartFirstRun(manager);
    ASSERT_TRUE(TutorialDirector::IsActive());
    EXPECT_EQ(TutorialUIHelpers::CurrentIntroModal(), TutorialDirector::Intro());
    // A true result means the director took the event. It does so both while the window is open
    // and during the first run that follows, and stops once the scenario is stopped.
    EXPECT_TRUE(TutorialDirector::RouteEvent(TutorialEvent::PlayerMovedFirstTime));
    TutorialIntroModal* first = TutorialDirector::Intro();
    TutorialDirector::StartFirstRun(manager);
    EXPECT_EQ(TutorialDirector::Intro(), first) << "a second start while it is open shows nothing new";
    first->Close();
    EXPECT_TRUE(TutorialDirector::IsActive()) << "its close starts the first run";
    EXPECT_TRUE(TutorialDirector::RouteEvent(TutorialEvent::PlayerMovedFirstTime));
    TutorialDirector::StopScenario();
    EXPECT_FALSE(TutorialDirector::IsActive());
    EXPECT_FALSE(TutorialDirector::RouteEvent(TutorialEvent::PlayerMovedFirstTime));

    // The scenario was stopped above, so an active director after the next start could only come
    // from that start.
    TutorialSavedState::SetSkipAll(true);
    TutorialDirector::StartFirstRun(manager);
    EXPECT_FALSE(TutorialDirector::IsActive());
    TutorialDirector::StartFirstRun(nullptr);
    EXPECT_FALSE(TutorialDirector::IsActive());
}

// No key is pressed, so the close and its single callback come from the timer alone. The two waits
// end at 2.9 s and 3.1 s, on either side of the 3 s mark. The window still opens with the PC
// picker first.
TEST(IntroModal, OnAHandheldWithAKeyboardItClosesItselfAfterThreeSeconds) {
    IntroWorld w({rt::PlatformKind::Handheld, true, false, false});
    rt::Ref<TutorialIntroModal> m(w.Open());
    ASSERT_TRUE(m->pickerRow->activeSelf());
    w.Seconds(2.9f);
    EXPECT_TRUE(Open(m));
    w.Seconds(0.2f);
    EXPECT_FALSE(m.get());
    EXPECT_EQ(w.closedCalls, 1);
}

// Each half has its own scope, so the first world is torn down and its static state reset before
// the second is built.
TEST(IntroModal, TheMobileGuardLooksOnlyOnceAtThreeSeconds) {
    {
        // The keyboard reported off before the look: closed at 3 s.
        IntroWorld w({rt::PlatformKind::Desktop, true, true, false});
        bool keyboard = true;
        // The probe reads the local variable at each call, so changing the variable later acts
        // like a keyboard being attached or removed.
        w.input->setHardwareKeyboardProbe([&keyboard] { return std::optional<bool>(keyboard); });
        rt::Ref<TutorialIntroModal> m(w.Open());
        ASSERT_TRUE(m->pickerRow->activeSelf());
        w.Seconds(1.0f);
        keyboard = false;
        // Reaches 3.1 s after opening, just past the look.
        w.Seconds(2.1f);
        EXPECT_FALSE(m.get());
        EXPECT_EQ(w.closedCalls, 1);
    }
    {
        // Reported off only after the look: it stays.
        IntroWorld w({rt::PlatformKind::Desktop, true, true, false});
        bool keyboard = true;
        w.input->setHardwareKeyboardProbe([&keyboard] { return std::optional<bool>(keyboard); });
        rt::Ref<TutorialIntroModal> m(w.Open());
        w.Seconds(3.5f);
        ASSERT_TRUE(Open(m));
        keyboard = false;
        w.Seconds(4.0f);
        // Proves that the loss of the keyboard was noticed, so the window stays because the guard
        // does not look again, not because the probe went unread.
        EXPECT_FALSE(KeyboardChecker::keyboardOn);
        EXPECT_TRUE(Open(m));
        EXPECT_EQ(w.closedCalls, 0);
    }
}

}  // namespace
}  // namespace game
