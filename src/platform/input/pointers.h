// Pointers: touches on a touch screen and the mouse. Positions are in screen pixels with the
// origin at the top left (as the window and the Painter count them).
//
// The mouse is also pointer kMousePointerId (-1) in the list of pointer changes: its left
// button makes it begin and end, and it moves with or without the button (hover).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/pointer_phase.h"
#include "platform/input/device.h"

namespace rt {

// One change of one pointer, in the order the changes happened within the frame.
struct PointerChange {
    int id = 0;                       // touch id (0 or more) or kMousePointerId
    PointerPhase phase = PointerPhase::Began;  // Began, Moved, Ended or Cancelled
    Vec2 position{};
    bool pressed = false;             // the pointer is down after this change (false for hover moves)
};

// A touch as it stands this frame. A touch that ended or was cancelled is listed for the frame
// in which that happened and is gone the next frame.
struct Touch {
    int id = 0;
    PointerPhase phase = PointerPhase::Began;
    Vec2 position{};
    Vec2 startPosition{};
    Vec2 delta{};  // movement during this frame
    std::uint64_t beganAt = 0;  // input frame in which it began
};

class Touchscreen final : public InputDevice {
public:
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* touch(int id) const;
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Some touch began during this frame.
    bool anyTouchBeganThisFrame() const;

private:
    friend class InputSystem;
    explicit Touchscreen(const std::uint64_t* frame)
        : InputDevice(InputDeviceType::Touchscreen, 0, "Touchscreen", frame) {}
    Touch* find(int id);
    std::vector<Touch> touches_;
};

enum class MouseButton { Left, Right, Middle };

class Mouse final : public InputDevice {
public:
    Vec2 position() const { return position_; }
    Vec2 delta() const { return delta_; }  // movement during this frame
    bool wasPressedThisFrame(MouseButton b) const { return added_ && button(b).pressedIn(frame()); }
    bool isPressed(MouseButton b) const { return added_ && button(b).held; }
    bool wasReleasedThisFrame(MouseButton b) const { return added_ && button(b).releasedIn(frame()); }

private:
    friend class InputSystem;
    explicit Mouse(const std::uint64_t* frame) : InputDevice(InputDeviceType::Mouse, 0, "Mouse", frame) {}
    const ButtonState& button(MouseButton b) const { return buttons_[static_cast<std::size_t>(b)]; }
    ButtonState buttons_[3]{};
    Vec2 position_{};
    Vec2 delta_{};
};

// How the mouse cursor is held: free, locked (hidden, relative motion) or confined to the window.
enum class CursorLockMode { None, Locked, Confined };

}  // namespace rt
