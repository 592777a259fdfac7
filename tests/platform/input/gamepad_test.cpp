/*
 * Checks how controllers are classified, how button numbers and control names map to buttons, and
 * how pad events become per-frame state. The detection and button tests call free functions with
 * plain values. The GamepadTest cases go through the fixture, where frame() queues events and runs
 * one frame, so "this frame" flags must be read before the next frame() call. Pad state carries
 * over between frames of a test, which makes the order of the blocks matter. The vibration test
 * builds its own InputSystem and runs no frame.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "input_fixture.h"
#include "platform/input/sdl_backend.h"

using rt::ControllerType;
using rt::GamepadButton;
using rt::GamepadFamily;
using rt::InputEvent;

TEST(GamepadFamilyDetection, FromTypeThenNames) {
    struct Case {
        ControllerType type;
        const char* name;
        const char* product;
        const char* manufacturer;
        GamepadFamily family;
    };
    // The product and manufacturer strings count as well as the name: "Generic pad" becomes
    // Nintendo through its product, and "Pad" becomes Xbox through "Microsoft". The word "Pro"
    // alone is not enough, since "8BitDo SN30 Pro" stays Other.
    const Case cases[] = {
        {ControllerType::XboxOne, "Xbox One Controller", "", "", GamepadFamily::Xbox},
        {ControllerType::Xbox360, "Controller", "", "", GamepadFamily::Xbox},
        {ControllerType::PS4, "PS4 Controller", "", "", GamepadFamily::PlayStation},
        {ControllerType::PS5, "Wireless Controller", "", "", GamepadFamily::PlayStation},
        {ControllerType::SwitchPro, "Pro Controller", "", "", GamepadFamily::Nintendo},
        {ControllerType::JoyConPair, "Joy-Con (L/R)", "", "", GamepadFamily::Nintendo},
        // A known type wins over the words of the name.
        {ControllerType::SwitchPro, "8BitDo Pro 2 (Xbox mode?)", "", "", GamepadFamily::Nintendo},
        // Unknown or virtual types: the words decide.
        {ControllerType::Unknown, "DualSense Wireless Controller", "", "", GamepadFamily::PlayStation},
        {ControllerType::Unknown, "Sony Interactive Entertainment DUALSHOCK 4", "", "", GamepadFamily::PlayStation},
        {ControllerType::Unknown, "Generic pad", "Nintendo Switch Pro Controller", "", GamepadFamily::Nintendo},
        {ControllerType::Virtual, "XInput Controller #1", "", "", GamepadFamily::Xbox},
        {ControllerType::Unknown, "Pad", "", "Microsoft", GamepadFamily::Xbox},
        {ControllerType::Other, "NVIDIA Controller v01.04", "", "", GamepadFamily::Other},
        {ControllerType::Unknown, "8BitDo SN30 Pro", "", "", GamepadFamily::Other},
        {ControllerType::Unknown, "", "", "", GamepadFamily::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rt::gamepadFamily(c.type, c.name, c.product, c.manufacturer), c.family);
    }
}

TEST(GamepadFamilyDetection, SdlTypesMapToFamilies) {
    EXPECT_EQ(rt::controllerTypeFromSdl(SDL_CONTROLLER_TYPE_PS5), ControllerType::PS5);
    EXPECT_EQ(rt::controllerTypeFromSdl(SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT), ControllerType::JoyConLeft);
    EXPECT_EQ(rt::controllerTypeFromSdl(SDL_CONTROLLER_TYPE_XBOX360), ControllerType::Xbox360);
    // SDL names this type, yet it has no enumerator of its own here and becomes Other. Unknown is
    // kept for pads that SDL itself could not identify.
    EXPECT_EQ(rt::controllerTypeFromSdl(SDL_CONTROLLER_TYPE_AMAZON_LUNA), ControllerType::Other);
    EXPECT_EQ(rt::controllerTypeFromSdl(SDL_CONTROLLER_TYPE_UNKNOWN), ControllerType::Unknown);
}

TEST(GamepadButtons, NumbersAndNames) {
    EXPECT_EQ(rt::gamepadButtonFromNumber(6), GamepadButton::South);
    EXPECT_EQ(rt::gamepadButtonFromNumber(12), GamepadButton::Start);
    EXPECT_EQ(rt::gamepadButtonFromNumber(32), GamepadButton::LeftTrigger);
    EXPECT_EQ(rt::gamepadButtonFromNumber(33), GamepadButton::RightTrigger);
    // A number without a button gives an empty optional, as does a negative one, so callers must
    // test the result before using it.
    EXPECT_FALSE(rt::gamepadButtonFromNumber(14).has_value());
    EXPECT_FALSE(rt::gamepadButtonFromNumber(-1).has_value());
    // Going to the control name and back must return the same button, which fails if two buttons
    // ever share a name or one has no name that can be looked up.
    for (GamepadButton b : rt::kGamepadButtons)
        EXPECT_EQ(rt::gamepadButtonFromControlName(rt::gamepadButtonControlName(b)), b);
    EXPECT_EQ(rt::gamepadButtonFromControlName("ButtonSouth"), GamepadButton::South);
}

using GamepadTest = InputFixture;

TEST_F(GamepadTest, ButtonsSticksAndTriggers) {
    frame({InputEvent::padAdded(7, padInfo())});
    ASSERT_EQ(input->gamepads().size(), 1u);
    rt::Gamepad* pad = input->gamepad();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->family(), GamepadFamily::Xbox);
    EXPECT_EQ(pad->name(), "Xbox Wireless Controller");

    // The events address the pad by the id it was added with, 7. A deflection of 0.05 is under the
    // 0.125 lower limit and reads as zero, while 1.0 is past the 0.925 upper limit and reads as
    // full.
    frame({InputEvent::padButton(7, GamepadButton::South, true), InputEvent::padAxis(7, rt::GamepadAxis::LeftX, 0.05f),
           InputEvent::padAxis(7, rt::GamepadAxis::RightY, 1.0f)});
    EXPECT_TRUE(pad->wasPressedThisFrame(GamepadButton::South));
    EXPECT_EQ(pad->leftStick(), rt::Vec2{});  // inside the dead zone
    EXPECT_NEAR(pad->rightStick().y, 1.0f, 1e-5f);

    frame({InputEvent::padButton(7, GamepadButton::South, false), InputEvent::padAxis(7, rt::GamepadAxis::LeftX, 0.6f)});
    EXPECT_TRUE(pad->wasReleasedThisFrame(GamepadButton::South));
    // The range between the two limits is stretched to 0..1, so 0.6 gives 0.475 / 0.8 = 0.59375.
    // The raw stick keeps the 0.6 that was sent.
    float expected = (0.6f - 0.125f) / (0.925f - 0.125f);
    EXPECT_NEAR(pad->leftStick().x, expected, 1e-5f);
    EXPECT_NEAR(pad->rawLeftStick().x, 0.6f, 1e-6f);

    // Triggers are buttons from the press point, released below 3/4 of it.
    frame({InputEvent::padAxis(7, rt::GamepadAxis::RightTrigger, 0.49f)});
    EXPECT_FALSE(pad->isPressed(GamepadButton::RightTrigger));
    frame({InputEvent::padAxis(7, rt::GamepadAxis::RightTrigger, 0.5f)});
    EXPECT_TRUE(pad->wasPressedThisFrame(GamepadButton::RightTrigger));
    // The press point is 0.5, so release comes below 0.375. 0.4 would not start a press but keeps
    // one going, which stops a trigger resting near the press point from flickering; 0.3 then
    // releases it.
    frame({InputEvent::padAxis(7, rt::GamepadAxis::RightTrigger, 0.4f)});
    EXPECT_TRUE(pad->isPressed(GamepadButton::RightTrigger));
    frame({InputEvent::padAxis(7, rt::GamepadAxis::RightTrigger, 0.3f)});
    EXPECT_TRUE(pad->wasReleasedThisFrame(GamepadButton::RightTrigger));
    EXPECT_NEAR(pad->rightTrigger(), 0.3f, 1e-6f);

    frame({InputEvent::padButton(7, GamepadButton::DpadLeft, true), InputEvent::padButton(7, GamepadButton::DpadUp, true)});
    // Two held directions add up per axis without being scaled to unit length, and up is positive
    // y.
    EXPECT_EQ(pad->dpad(), (rt::Vec2{-1.0f, 1.0f}));
}

TEST_F(GamepadTest, CurrentPadIsTheLastUsedAndRemovalIsSafe) {
    std::vector<std::pair<int, rt::DeviceChange>> changes;
    // The id is copied at the moment of the call because the same device object can carry another
    // id later. Registering before the first frame is what catches the two Added changes.
    input->addDeviceListener([&](rt::InputDevice& d, rt::DeviceChange c) { changes.emplace_back(d.id(), c); });
    frame({InputEvent::padAdded(1, padInfo("Xbox Controller", "a")), InputEvent::padAdded(2, padInfo("PS5", "b"))});
    ASSERT_EQ(input->gamepads().size(), 2u);
    EXPECT_EQ(input->gamepads()[0]->id(), 1);  // system order
    EXPECT_EQ(input->gamepad()->id(), 2);      // connected last

    frame({InputEvent::padButton(1, GamepadButton::East, true)});
    rt::Gamepad* first = input->gamepad();
    ASSERT_EQ(first->id(), 1);  // used last
    EXPECT_TRUE(first->isPressed(GamepadButton::East));

    // The press is queued after the removal of the same pad in one frame, so it must reach no
    // device. The button East, still held at that point, is let go by the removal.
    frame({InputEvent::padRemoved(1), InputEvent::padButton(1, GamepadButton::South, true)});
    EXPECT_EQ(input->gamepad()->id(), 2);
    EXPECT_EQ(input->gamepads().size(), 1u);
    EXPECT_FALSE(first->added());                          // the pointer is still valid
    EXPECT_FALSE(first->isPressed(GamepadButton::East));
    EXPECT_FALSE(first->wasPressedThisFrame(GamepadButton::South));

    // The same model plugged in again is the same device, reconnected under its new id.
    frame({InputEvent::padAdded(9, padInfo("Xbox Controller", "a"))});
    // The returning pad matches on the same name and guid, so pointers kept from before the
    // removal work again, although the id went from 1 to 9.
    EXPECT_EQ(input->gamepadById(9), first);
    EXPECT_TRUE(first->added());
    EXPECT_FALSE(first->isPressed(GamepadButton::East));

    frame({InputEvent::padRemoved(2), InputEvent::padRemoved(9)});
    // With no pad connected the result is null, so callers must check it before use.
    EXPECT_EQ(input->gamepad(), nullptr);
    EXPECT_FALSE(input->gamepadPresent());

    using C = rt::DeviceChange;
    // The returning pad reports Reconnected, not a second Added, and its last removal carries the
    // new id 9. Changes come in the order in which the events were queued.
    EXPECT_EQ(changes, (std::vector<std::pair<int, C>>{{1, C::Added}, {2, C::Added}, {1, C::Removed},
                                                        {9, C::Reconnected}, {2, C::Removed}, {9, C::Removed}}));
}

TEST_F(GamepadTest, SdlControllerEventsUseOurConventions) {
    frame({InputEvent::padAdded(3, padInfo())});
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = 3;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    input->feedSdlEvent(e);
    // The same event object is altered and fed again, so feedSdlEvent must take what it needs
    // before it returns; both presses are expected below.
    e.cbutton.button = SDL_CONTROLLER_BUTTON_BACK;
    input->feedSdlEvent(e);
    // SDL_Event is a union, so a fresh zeroed one keeps leftover button fields out of the axis
    // event.
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 3;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    axis.caxis.value = -32768;  // SDL: pushed up
    input->feedSdlEvent(axis);
    axis.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    // SDL reports triggers as axes, with 32767 as a full pull. That is past the press point, so
    // the trigger must also show up as a pressed button without any button event.
    axis.caxis.value = 32767;
    input->feedSdlEvent(axis);
    frame();
    rt::Gamepad* pad = input->gamepad();
    EXPECT_TRUE(pad->wasPressedThisFrame(GamepadButton::South));
    EXPECT_TRUE(pad->wasPressedThisFrame(GamepadButton::Select));
    EXPECT_NEAR(pad->leftStick().y, 1.0f, 1e-5f);  // ours: up is positive
    EXPECT_TRUE(pad->wasPressedThisFrame(GamepadButton::LeftTrigger));
}

TEST(Vibration, GatedAndOnlyOnDevicesThatVibrate) {
    std::vector<std::string> log;
    int vibrations = 0;
    rt::InputSystem input;
    input.setDebugLog([&](std::string_view m) { log.emplace_back(m); });
    input.setVibrationHandler([&] { ++vibrations; });

    // A platform that cannot vibrate returns false and leaves a log line, and the handler is not
    // called.
    EXPECT_FALSE(input.vibrate());  // desktop: logged only
    EXPECT_EQ(vibrations, 0);
    EXPECT_EQ(log.size(), 1u);

    input.setPlatformKind(rt::PlatformKind::Mobile);
    EXPECT_TRUE(input.vibrate());
    EXPECT_EQ(vibrations, 1);

    input.setVibrationEnabled(false);
    // Switching vibration off stops the request before the platform is looked at: no handler call
    // and no new log line, unlike the desktop case.
    EXPECT_FALSE(input.vibrate());
    EXPECT_EQ(vibrations, 1);
    EXPECT_EQ(log.size(), 1u);

    // Counted: every request the gate let through (the desktop's no-op included), and those the
    // device got.
    EXPECT_EQ(input.vibrationRequestCount(), 2);
    // Of the three calls, the desktop and mobile ones count as requests, the disabled one does
    // not, and only the mobile one reached the handler.
    EXPECT_EQ(input.deviceVibrationCount(), 1);
}
