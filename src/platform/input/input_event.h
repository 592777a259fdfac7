// One raw input event in the system's own terms. SDL events, scripted lines and events that
// tests inject are all turned into these and go through InputSystem's one processing path.
#pragma once

#include "platform/core/math.h"
#include "platform/input/device.h"
#include "platform/input/gamepad.h"
#include "platform/input/keys.h"
#include "platform/input/pointers.h"

namespace rt {

enum class InputEventType {
    DeviceAdded,    // deviceType (+ device id and pad info for a gamepad)
    DeviceRemoved,  // deviceType (+ device id for a gamepad)
    KeyDown,
    KeyUp,
    PadButtonDown,  // device = pad id
    PadButtonUp,
    PadAxis,        // device = pad id; sticks -1..1 with y up, triggers 0..1
    TouchDown,      // device = touch id; position
    TouchMove,
    TouchUp,        // position when hasPosition
    TouchCancel,
    MouseMove,      // position
    MouseDown,      // mouseButton; position when hasPosition
    MouseUp,
};

struct InputEvent {
    InputEventType type = InputEventType::KeyDown;
    InputDeviceType deviceType = InputDeviceType::Keyboard;
    int device = 0;
    Key key = Key::None;
    GamepadButton button = GamepadButton::South;
    GamepadAxis axis = GamepadAxis::LeftX;
    MouseButton mouseButton = MouseButton::Left;
    float value = 0.0f;
    Vec2 position{};
    bool hasPosition = false;
    GamepadInfo pad{};  // DeviceAdded of a gamepad

    static InputEvent keyDown(Key k) { InputEvent e; e.type = InputEventType::KeyDown; e.key = k; return e; }
    static InputEvent keyUp(Key k) { InputEvent e; e.type = InputEventType::KeyUp; e.key = k; return e; }
    static InputEvent deviceAdded(InputDeviceType t) {
        InputEvent e; e.type = InputEventType::DeviceAdded; e.deviceType = t; return e;
    }
    static InputEvent deviceRemoved(InputDeviceType t) {
        InputEvent e; e.type = InputEventType::DeviceRemoved; e.deviceType = t; return e;
    }
    static InputEvent padAdded(int id, GamepadInfo info) {
        InputEvent e = deviceAdded(InputDeviceType::Gamepad); e.device = id; e.pad = std::move(info); return e;
    }
    static InputEvent padRemoved(int id) {
        InputEvent e = deviceRemoved(InputDeviceType::Gamepad); e.device = id; return e;
    }
    static InputEvent padButton(int id, GamepadButton b, bool down) {
        InputEvent e; e.type = down ? InputEventType::PadButtonDown : InputEventType::PadButtonUp;
        e.deviceType = InputDeviceType::Gamepad; e.device = id; e.button = b; return e;
    }
    static InputEvent padAxis(int id, GamepadAxis a, float v) {
        InputEvent e; e.type = InputEventType::PadAxis; e.deviceType = InputDeviceType::Gamepad;
        e.device = id; e.axis = a; e.value = v; return e;
    }
    static InputEvent touch(InputEventType t, int id, Vec2 pos, bool hasPos = true) {
        InputEvent e; e.type = t; e.deviceType = InputDeviceType::Touchscreen; e.device = id;
        e.position = pos; e.hasPosition = hasPos; return e;
    }
    static InputEvent mouseMove(Vec2 pos) {
        InputEvent e; e.type = InputEventType::MouseMove; e.deviceType = InputDeviceType::Mouse;
        e.position = pos; e.hasPosition = true; return e;
    }
    static InputEvent mouseButtonEvent(MouseButton b, bool down, Vec2 pos, bool hasPos = true) {
        InputEvent e; e.type = down ? InputEventType::MouseDown : InputEventType::MouseUp;
        e.deviceType = InputDeviceType::Mouse; e.mouseButton = b; e.position = pos; e.hasPosition = hasPos;
        return e;
    }
};

}  // namespace rt
