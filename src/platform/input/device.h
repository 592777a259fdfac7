// What every input device shares: its kind, id, name, whether it is added to the input
// system, and the per-frame state of a two-state control.
//
// Devices are owned by the InputSystem and live as long as it does: a pointer to a device stays
// valid after the device is removed (it then reads as not added and every query answers false).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace rt {

class InputSystem;

enum class InputDeviceType { Keyboard, Gamepad, Mouse, Touchscreen };

// What happened to a device. A device that comes back after a removal (the same pad plugged in
// again, the keyboard attached again) is Reconnected rather than Added.
enum class DeviceChange { Added, Removed, Reconnected };

// A control that is up or down, with the input frame (InputSystem update) of its last press and
// release. Pressing and releasing inside one frame reads as pressed and released this frame.
struct ButtonState {
    bool held = false;
    std::uint64_t pressedAt = 0;   // 0: never
    std::uint64_t releasedAt = 0;

    // Returns true when the state changed.
    bool set(bool down, std::uint64_t frame) {
        if (down == held) return false;
        held = down;
        (down ? pressedAt : releasedAt) = frame;
        return true;
    }
    bool pressedIn(std::uint64_t frame) const { return frame != 0 && pressedAt == frame; }
    bool releasedIn(std::uint64_t frame) const { return frame != 0 && releasedAt == frame; }
};

class InputDevice {
public:
    virtual ~InputDevice() = default;
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    InputDeviceType type() const { return type_; }
    // System id: a pad's id is its SDL joystick instance id (or the scripted pad's id).
    int id() const { return id_; }
    const std::string& name() const { return name_; }
    // Still added to the input system; only added devices report presses.
    bool added() const { return added_; }

protected:
    InputDevice(InputDeviceType type, int id, std::string name, const std::uint64_t* frame)
        : type_(type), id_(id), name_(std::move(name)), frame_(frame) {}
    std::uint64_t frame() const { return frame_ ? *frame_ : 0; }

    InputDeviceType type_;
    int id_;
    std::string name_;
    bool added_ = false;
    bool everAdded_ = false;

private:
    friend class InputSystem;
    const std::uint64_t* frame_;
};

}  // namespace rt
