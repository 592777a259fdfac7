/*
 * Pins how keys are numbered, named and looked up, then checks that queued events become keyboard
 * state at the next input update. The first tests call free lookup functions and need no input
 * system. The KeyboardTest cases hand events to frame() and then read two kinds of answer: whether
 * a key is down, which lasts until it is released, and whether it went down or up in this frame,
 * which the next frame clears. Tests declared with plain TEST build their own InputSystem and
 * reset Time first where they run updates. SDL events enter either through feedSdlEvent or through
 * SDL's own queue, and end in the same state.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "input_fixture.h"
#include "platform/input/keys.h"
#include "platform/input/sdl_backend.h"

using rt::InputEvent;
using rt::Key;

// --- Key numbering -----------------------------------------------------------------------------

TEST(KeyNumbers, StoredNumbersAndNames) {
    struct Case {
        int number;
        Key key;
        const char* name;
        const char* control;
    };
    // The rows mostly mark where runs of numbers begin and end, so an inserted or reordered key
    // shows up as a shift. A to Z is 15 to 40, which is 26 letters. Digit1 to Digit0 is 41 to 50,
    // with zero last, while Numpad0 to Numpad9 is 84 to 93, with zero first.
    const Case cases[] = {
        {1, Key::Space, "Space", "space"},           {2, Key::Enter, "Enter", "enter"},
        {4, Key::Backquote, "Backquote", "backquote"}, {14, Key::Equals, "Equals", "equals"},
        {15, Key::A, "A", "a"},                      {37, Key::W, "W", "w"},
        {40, Key::Z, "Z", "z"},                      {41, Key::Digit1, "Digit1", "digit1"},
        {50, Key::Digit0, "Digit0", "digit0"},       {51, Key::LeftShift, "LeftShift", "leftShift"},
        {56, Key::RightCtrl, "RightCtrl", "rightCtrl"}, {58, Key::RightCommand, "RightCommand", "rightCommand"},
        {60, Key::Escape, "Escape", "escape"},       {61, Key::LeftArrow, "LeftArrow", "leftArrow"},
        {63, Key::UpArrow, "UpArrow", "upArrow"},    {71, Key::Delete, "Delete", "delete"},
        {76, Key::Pause, "Pause", "pause"},          {77, Key::NumpadEnter, "NumpadEnter", "numpadEnter"},
        {83, Key::NumpadEquals, "NumpadEquals", "numpadEquals"}, {84, Key::Numpad0, "Numpad0", "numpad0"},
        {93, Key::Numpad9, "Numpad9", "numpad9"},    {94, Key::F1, "F1", "f1"},
        {105, Key::F12, "F12", "f12"},               {106, Key::OEM1, "OEM1", "oem1"},
        {110, Key::OEM5, "OEM5", "oem5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(rt::keyNumber(c.key), c.number);
        EXPECT_EQ(rt::keyName(c.key), c.name);
        EXPECT_EQ(rt::keyControlName(c.key), c.control);
        // The lookups are also run backwards, so a name or number must lead back to the key it
        // came from. Control names are not simply the name with a small first letter: LeftShift
        // gives leftShift, but OEM1 gives oem1.
        EXPECT_EQ(rt::keyFromControlName(c.control), c.key);
        EXPECT_EQ(rt::keyFromNumber(c.number), c.key);
    }
    EXPECT_EQ(rt::keyFromControlName("UPARROW"), Key::UpArrow);  // case is ignored
    // Key::None exists as a value but has no control name, so the lookup gives an empty optional
    // and not Key::None.
    EXPECT_FALSE(rt::keyFromControlName("none").has_value());
    // 0 and 111 are the first numbers outside the valid range 1 to 110.
    EXPECT_FALSE(rt::keyFromNumber(0).has_value());
    EXPECT_FALSE(rt::keyFromNumber(111).has_value());
}

TEST(KeyNumbers, DeviceOrderListsEveryKeyOnce) {
    auto keys = rt::allKeys();
    ASSERT_EQ(keys.size(), 110u);
    // The position in the list is the number less one: index 0 holds number 1 (Space) and index
    // 109 holds number 110 (OEM5). A repeated or skipped key would break this match.
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(rt::keyNumber(keys[i]), static_cast<int>(i) + 1);
    // Every key has its own control name (paths must not collide).
    for (Key k : keys) EXPECT_EQ(rt::keyFromControlName(rt::keyControlName(k)), k) << rt::keyName(k);
}

TEST(KeyNumbers, LegacyCodes) {
    // One old code can stand for two physical keys, and the order of the pair matters. A code for
    // a single key leaves second as Key::None, and a code for no key leaves both so.
    struct Case {
        int code;
        Key first;
        Key second;
    };
    // The order does not follow one rule. 49 puts the digit row first and 257 the numpad first,
    // yet 271 gives Enter first just as 13 does, and 303 and 304 both give the left shift first.
    // Letters answer to their lower case code: 97 is A, while 65 names no key.
    const Case cases[] = {
        {49, Key::Digit1, Key::Numpad1},      {48, Key::Digit0, Key::Numpad0},
        {257, Key::Numpad1, Key::Digit1},     {256, Key::Numpad0, Key::Digit0},
        {13, Key::Enter, Key::NumpadEnter},   {271, Key::Enter, Key::NumpadEnter},
        {303, Key::LeftShift, Key::RightShift}, {304, Key::LeftShift, Key::RightShift},
        {306, Key::LeftCtrl, Key::RightCtrl}, {308, Key::LeftAlt, Key::RightAlt},
        {97, Key::A, Key::None},              {122, Key::Z, Key::None},
        {282, Key::F1, Key::None},            {293, Key::F12, Key::None},
        {9, Key::Tab, Key::None},             {27, Key::Escape, Key::None},
        {32, Key::Space, Key::None},          {39, Key::Quote, Key::None},
        {59, Key::Semicolon, Key::None},      {92, Key::Backslash, Key::None},
        {96, Key::Backquote, Key::None},      {273, Key::UpArrow, Key::None},
        {274, Key::DownArrow, Key::None},     {275, Key::RightArrow, Key::None},
        {276, Key::LeftArrow, Key::None},
        // Brackets and unknown codes name no key.
        {91, Key::None, Key::None},           {93, Key::None, Key::None},
        {0, Key::None, Key::None},            {65, Key::None, Key::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        rt::LegacyKeys k = rt::keysForLegacyCode(c.code);
        EXPECT_EQ(k.first, c.first);
        EXPECT_EQ(k.second, c.second);
    }
}

TEST(KeyNumbers, SdlScancodes) {
    struct Case {
        SDL_Scancode sc;
        Key key;
    };
    // SDL numbers its keypad from 1 to 9 and then 0, whereas the keys here start at Numpad0, so a
    // single offset cannot cover both ends of that run. Two further rows guard special cases: the
    // back button acts as Escape, and F13, which has no key here, gives Key::None.
    const Case cases[] = {
        {SDL_SCANCODE_A, Key::A},           {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_1, Key::Digit1},      {SDL_SCANCODE_0, Key::Digit0},
        {SDL_SCANCODE_KP_1, Key::Numpad1},  {SDL_SCANCODE_KP_0, Key::Numpad0},
        {SDL_SCANCODE_RETURN, Key::Enter},  {SDL_SCANCODE_KP_ENTER, Key::NumpadEnter},
        {SDL_SCANCODE_LSHIFT, Key::LeftShift}, {SDL_SCANCODE_RSHIFT, Key::RightShift},
        {SDL_SCANCODE_LGUI, Key::LeftCommand}, {SDL_SCANCODE_GRAVE, Key::Backquote},
        {SDL_SCANCODE_APOSTROPHE, Key::Quote}, {SDL_SCANCODE_UP, Key::UpArrow},
        {SDL_SCANCODE_F12, Key::F12},       {SDL_SCANCODE_NUMLOCKCLEAR, Key::NumLock},
        {SDL_SCANCODE_NONUSBACKSLASH, Key::OEM1}, {SDL_SCANCODE_INTERNATIONAL3, Key::OEM4},
        {SDL_SCANCODE_AC_BACK, Key::Escape}, {SDL_SCANCODE_F13, Key::None},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::keyFromScancode(c.sc), c.key) << SDL_GetScancodeName(c.sc);
}

// --- Keyboard states ---------------------------------------------------------------------------

using KeyboardTest = InputFixture;

TEST_F(KeyboardTest, DownHeldUpAcrossFrames) {
    // The events are applied before frame() returns, so the checks below it read the state of that
    // same frame.
    frame({InputEvent::keyDown(Key::D)});
    rt::Keyboard* kb = input->keyboard();
    ASSERT_NE(kb, nullptr);
    EXPECT_TRUE(kb->wasPressedThisFrame(Key::D));
    EXPECT_TRUE(kb->isPressed(Key::D));
    EXPECT_FALSE(kb->wasReleasedThisFrame(Key::D));

    // A frame without events clears the press mark but leaves the key down, which is what
    // separates wasPressedThisFrame from isPressed.
    frame();
    EXPECT_FALSE(kb->wasPressedThisFrame(Key::D));
    EXPECT_TRUE(kb->isPressed(Key::D));

    frame({InputEvent::keyUp(Key::D)});
    EXPECT_FALSE(kb->wasPressedThisFrame(Key::D));
    EXPECT_FALSE(kb->isPressed(Key::D));
    EXPECT_TRUE(kb->wasReleasedThisFrame(Key::D));

    frame();
    EXPECT_FALSE(kb->wasReleasedThisFrame(Key::D));
    EXPECT_FALSE(kb->wasPressedThisFrame(Key::A));
}

TEST_F(KeyboardTest, PressedThisFrameSeenByEveryComponentOfThatFrameOnly) {
    // Reads the keyboard from inside a component's update and not after the frame, so the test
    // fails if input is updated later than the components.
    struct Watcher : rt::Component {
        std::vector<std::int64_t> pressedFrames;
        void update() override {
            // keyboard() is null while no keyboard is present, so the pointer is tested before
            // use.
            if (auto* kb = rt::InputSystem::current()->keyboard(); kb && kb->wasPressedThisFrame(Key::Space))
                pressedFrames.push_back(rt::Time::frameCount());
        }
    };
    auto* w = scene.createObject("Watcher")->addComponent<Watcher>();
    // This empty frame has count 1, which puts the press in frame 2. The two frames after it would
    // add 3 or 4 to the list if the press mark lasted too long.
    frame();
    frame({InputEvent::keyDown(Key::Space)});
    frame();
    frame();
    EXPECT_EQ(w->pressedFrames, std::vector<std::int64_t>{2});
}

TEST_F(KeyboardTest, TapInsideOneFrameIsPressedAndReleased) {
    // Comparing the key's level at the start and end of the frame would miss this tap, since it is
    // up both times. Press and release therefore have to be recorded as the events are applied.
    frame({InputEvent::keyDown(Key::Q), InputEvent::keyUp(Key::Q)});
    EXPECT_TRUE(input->keyboard()->wasPressedThisFrame(Key::Q));
    EXPECT_TRUE(input->keyboard()->wasReleasedThisFrame(Key::Q));
    EXPECT_FALSE(input->keyboard()->isPressed(Key::Q));
}

TEST_F(KeyboardTest, MainAndNumpadEnterAndSidesAreApart) {
    frame({InputEvent::keyDown(Key::NumpadEnter), InputEvent::keyDown(Key::RightShift)});
    rt::Keyboard* kb = input->keyboard();
    EXPECT_TRUE(kb->isPressed(Key::NumpadEnter));
    EXPECT_FALSE(kb->isPressed(Key::Enter));
    EXPECT_TRUE(kb->isPressed(Key::RightShift));
    EXPECT_FALSE(kb->isPressed(Key::LeftShift));
}

TEST_F(KeyboardTest, RemovedKeyboardCountsNothing) {
    std::vector<rt::DeviceChange> changes;
    input->addDeviceListener([&](rt::InputDevice& d, rt::DeviceChange c) {
        if (d.type() == rt::InputDeviceType::Keyboard) changes.push_back(c);
    });
    frame({InputEvent::keyDown(Key::W)});
    // keyboardDevice() gives the device whether or not it is present, so this reference can still
    // be asked after the removal, when keyboard() gives null.
    rt::Keyboard& kb = input->keyboardDevice();
    ASSERT_TRUE(kb.isPressed(Key::W));

    // The order within the batch matters: S goes down after the removal and must be dropped, and
    // W, held since the last frame, must be let go.
    frame({InputEvent::deviceRemoved(rt::InputDeviceType::Keyboard), InputEvent::keyDown(Key::S)});
    EXPECT_EQ(input->keyboard(), nullptr);
    EXPECT_FALSE(input->keyboardPresent());
    EXPECT_FALSE(kb.added());
    EXPECT_FALSE(kb.isPressed(Key::W));
    EXPECT_FALSE(kb.wasPressedThisFrame(Key::S));
    EXPECT_FALSE(kb.isPressed(Key::S));

    // Back again: a fresh state, and the key held before the removal is not stuck down.
    frame({InputEvent::deviceAdded(rt::InputDeviceType::Keyboard)});
    // The same device object returns, so a reference taken before the removal stays usable.
    ASSERT_EQ(input->keyboard(), &kb);
    EXPECT_FALSE(kb.isPressed(Key::W));
    frame({InputEvent::keyDown(Key::S)});
    EXPECT_TRUE(kb.wasPressedThisFrame(Key::S));

    // The second change is Reconnected because this keyboard had been present before. A keyboard
    // seen for the first time reports Added, as the next test shows.
    EXPECT_EQ(changes, (std::vector<rt::DeviceChange>{rt::DeviceChange::Removed, rt::DeviceChange::Reconnected}));
}

TEST(KeyboardAbsent, NoKeyboardAtStartAnswersNothing) {
    rt::Time::reset();
    rt::InputSystem input(rt::InputSystem::Config{rt::PlatformKind::Mobile, false, false, true});
    // A key event does not bring an absent keyboard into being: after the update the device is
    // still missing and the press is lost.
    input.queueEvent(InputEvent::keyDown(Key::Space));
    input.update();
    EXPECT_EQ(input.keyboard(), nullptr);
    EXPECT_FALSE(input.keyboardDevice().wasPressedThisFrame(Key::Space));
    EXPECT_TRUE(input.touchPresent());
    EXPECT_TRUE(input.isMobile());

    std::vector<rt::DeviceChange> changes;
    input.addDeviceListener([&](rt::InputDevice&, rt::DeviceChange c) { changes.push_back(c); });
    input.queueEvent(InputEvent::deviceAdded(rt::InputDeviceType::Keyboard));
    input.update();
    EXPECT_EQ(changes, std::vector<rt::DeviceChange>{rt::DeviceChange::Added});  // first time: Added
}

// The probe has three results: yes, no and unknown. With no probe set, or with one that throws,
// the result is an empty optional, and the exception does not reach the caller.
TEST(KeyboardProbe, FailingProbeReadsAsUnknown) {
    rt::InputSystem input;
    EXPECT_FALSE(input.probeHardwareKeyboard().has_value());
    // The return type has to be written out, because a lambda whose body only throws would
    // otherwise return void.
    input.setHardwareKeyboardProbe([]() -> std::optional<bool> { throw std::runtime_error("no bridge"); });
    EXPECT_FALSE(input.probeHardwareKeyboard().has_value());
    input.setHardwareKeyboardProbe([] { return std::optional<bool>(false); });
    // An empty optional does not compare equal to false, so this tells a known "no" from
    // "unknown".
    EXPECT_EQ(input.probeHardwareKeyboard(), false);
}

// --- SDL events take the same path -------------------------------------------------------------

TEST_F(KeyboardTest, SdlKeyEventsDriveTheKeyboard) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
    SDL_Event repeat = down;
    repeat.key.repeat = 1;
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    SDL_Event quit{};
    quit.type = SDL_QUIT;

    // The return value says whether the input system took the event. The key state itself changes
    // at the next frame.
    EXPECT_TRUE(input->feedSdlEvent(down));
    EXPECT_FALSE(input->feedSdlEvent(quit));  // not input: left to the app
    frame();
    EXPECT_TRUE(input->keyboard()->wasPressedThisFrame(Key::LeftShift));

    // The repeat is still reported as taken, so the app does not handle it as one of its own
    // events, although it changes no state.
    EXPECT_TRUE(input->feedSdlEvent(repeat));  // key repeat is not a new press
    frame();
    EXPECT_FALSE(input->keyboard()->wasPressedThisFrame(Key::LeftShift));
    EXPECT_TRUE(input->keyboard()->isPressed(Key::LeftShift));

    input->feedSdlEvent(up);
    frame();
    EXPECT_TRUE(input->keyboard()->wasReleasedThisFrame(Key::LeftShift));
}

TEST_F(KeyboardTest, DisplayNamesFallBackToReadableLabels) {
    // The labels differ from keyName: LeftShift is shown as two words, and Backquote as the
    // character itself.
    rt::Keyboard& kb = input->keyboardDevice();
    EXPECT_EQ(kb.displayName(Key::LeftShift), "Left Shift");
    EXPECT_EQ(kb.displayName(Key::Numpad1), "Numpad 1");
    EXPECT_EQ(kb.displayName(Key::Backquote), "`");
    EXPECT_EQ(kb.displayName(Key::Q), "Q");
}

TEST(SdlPump, UpdatePumpsSdlAndHandsOtherEventsToTheApp) {
    rt::Time::reset();
    rt::InputSystem input;
    std::string error;
    ASSERT_TRUE(input.startSdl(&error)) << error;
    std::vector<Uint32> others;
    input.setUnhandledSdlEventHandler([&](const SDL_Event& e) { others.push_back(e.type); });
    // Starting SDL can leave events of its own in the queue. They are dropped so that the update
    // starts from the two events pushed below.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_SPACE;
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    // SDL_PushEvent returns 1 when the event was queued and 0 when a filter dropped it, so
    // anything but 1 would make the later checks meaningless.
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    ASSERT_EQ(SDL_PushEvent(&user), 1);
    input.update();
    EXPECT_TRUE(input.keyboard()->wasPressedThisFrame(Key::Space));
    // The handler may also receive events that SDL raises by itself, so the list is searched and
    // not compared as a whole.
    EXPECT_NE(std::find(others.begin(), others.end(), static_cast<Uint32>(SDL_USEREVENT)), others.end());
    EXPECT_EQ(std::find(others.begin(), others.end(), static_cast<Uint32>(SDL_KEYDOWN)), others.end());
    input.stopSdl();
    EXPECT_FALSE(input.sdlActive());
}
