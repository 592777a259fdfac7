// The keyboard: per-key pressed this frame / held / released this frame, counted only while
// the keyboard is added to the input system. Keys are physical positions (the key where W is
// on a US layout is Key::W on every layout); displayName() gives the active layout's label.
#pragma once

#include <array>
#include <span>
#include <string>

#include "platform/input/device.h"
#include "platform/input/keys.h"

namespace rt {

class Keyboard final : public InputDevice {
public:
    bool wasPressedThisFrame(Key k) const { return valid(k) && state(k).pressedIn(frame()); }
    bool isPressed(Key k) const { return valid(k) && state(k).held; }
    bool wasReleasedThisFrame(Key k) const { return valid(k) && state(k).releasedIn(frame()); }

    // Every key 1..110 in device order (for "press any key" capture loops).
    static std::span<const Key> allKeys() { return rt::allKeys(); }

    // The label of the key on the active layout ("Z" for Key::W on a French layout) when the
    // platform reports one, else keyDisplayName(k).
    std::string displayName(Key k) const;

private:
    friend class InputSystem;
    explicit Keyboard(const std::uint64_t* frame)
        : InputDevice(InputDeviceType::Keyboard, 0, "Keyboard", frame) {}

    bool valid(Key k) const { return added_ && k != Key::None && keyNumber(k) > 0 && keyNumber(k) < kKeyCount; }
    const ButtonState& state(Key k) const { return keys_[static_cast<std::size_t>(keyNumber(k))]; }
    bool setKey(Key k, bool down, std::uint64_t f) {
        if (k == Key::None || keyNumber(k) <= 0 || keyNumber(k) >= kKeyCount) return false;
        return keys_[static_cast<std::size_t>(keyNumber(k))].set(down, f);
    }
    void clear() { keys_ = {}; }

    std::array<ButtonState, kKeyCount> keys_{};
    std::array<std::string, kKeyCount> layoutNames_{};
};

}  // namespace rt
