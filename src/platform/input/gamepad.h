// Gamepads: buttons (pressed this frame / held / released this frame), both sticks with a dead
// zone, triggers as analog values and as buttons, and what the pad says about itself (name,
// product, manufacturer, family).
//
// Button numbers are fixed (they are stored in preferences): 0 d-pad up, 1 d-pad down,
// 2 d-pad left, 3 d-pad right, 4 North, 5 East, 6 South, 7 West, 8 left stick press,
// 9 right stick press, 10 left shoulder, 11 right shoulder, 12 Start, 13 Select,
// 32 left trigger, 33 right trigger. Face buttons are named by position (South is the bottom
// button whatever its label says).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/input/device.h"

namespace rt {

enum class GamepadButton : int {
    DpadUp = 0,
    DpadDown = 1,
    DpadLeft = 2,
    DpadRight = 3,
    North = 4,
    East = 5,
    South = 6,
    West = 7,
    LeftStickPress = 8,
    RightStickPress = 9,
    LeftShoulder = 10,
    RightShoulder = 11,
    Start = 12,
    Select = 13,
    LeftTrigger = 32,
    RightTrigger = 33,
};

// Every button in number order.
inline constexpr std::array<GamepadButton, 16> kGamepadButtons = {
    GamepadButton::DpadUp,        GamepadButton::DpadDown,        GamepadButton::DpadLeft,
    GamepadButton::DpadRight,     GamepadButton::North,           GamepadButton::East,
    GamepadButton::South,         GamepadButton::West,            GamepadButton::LeftStickPress,
    GamepadButton::RightStickPress, GamepadButton::LeftShoulder,  GamepadButton::RightShoulder,
    GamepadButton::Start,         GamepadButton::Select,          GamepadButton::LeftTrigger,
    GamepadButton::RightTrigger,
};

// The button of a number (0..13, 32, 33), or nullopt.
std::optional<GamepadButton> gamepadButtonFromNumber(int number);
// Binding-path names: "dpad/up", "dpad/down", "dpad/left", "dpad/right", "buttonNorth",
// "buttonEast", "buttonSouth", "buttonWest", "leftStickPress", "rightStickPress",
// "leftShoulder", "rightShoulder", "start", "select", "leftTrigger", "rightTrigger".
std::string_view gamepadButtonControlName(GamepadButton b);
std::optional<GamepadButton> gamepadButtonFromControlName(std::string_view name);  // case-insensitive

// Analog inputs. Stick y is positive upwards; triggers run from 0 to 1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

enum class GamepadFamily { Xbox, PlayStation, Nintendo, Other };
std::string_view gamepadFamilyName(GamepadFamily f);  // "Xbox", "PlayStation", "Nintendo", "Other"

// The controller type the platform reports (SDL_GameControllerGetType).
enum class ControllerType {
    Unknown,
    Xbox360,
    XboxOne,
    PS3,
    PS4,
    PS5,
    SwitchPro,
    JoyConLeft,
    JoyConRight,
    JoyConPair,
    Virtual,
    Other,  // a known type of another maker (Luna, Stadia, Shield, ...)
};

// The family of a pad: its reported type when that names one, else the words in its name,
// product or manufacturer ("xbox", "dualsense", "nintendo", ...), else Other.
GamepadFamily gamepadFamily(ControllerType type, std::string_view name, std::string_view product = {},
                            std::string_view manufacturer = {});

// What a pad reports when it is connected.
struct GamepadInfo {
    std::string name;          // the controller's name ("Xbox One Controller")
    std::string product;       // the device's own product string; may be empty
    std::string manufacturer;  // may be empty
    std::string displayName;   // a name to show; the name when empty
    ControllerType type = ControllerType::Unknown;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::string guid;          // identifies the model; used to recognise a reconnected pad
    bool isVirtual = false;
};

class Gamepad final : public InputDevice {
public:
    const std::string& product() const { return info_.product; }
    const std::string& manufacturer() const { return info_.manufacturer; }
    const std::string& displayName() const { return info_.displayName.empty() ? info_.name : info_.displayName; }
    const GamepadInfo& info() const { return info_; }
    GamepadFamily family() const { return family_; }

    bool wasPressedThisFrame(GamepadButton b) const { return added_ && button(b).pressedIn(frame()); }
    bool isPressed(GamepadButton b) const { return added_ && button(b).held; }
    bool wasReleasedThisFrame(GamepadButton b) const { return added_ && button(b).releasedIn(frame()); }
    // 0 or 1 for buttons; the analog value for the triggers.
    float buttonValue(GamepadButton b) const;

    // Sticks after the dead zone: zero inside the inner radius, full length beyond the outer
    // radius, scaled linearly in between; the direction is kept.
    Vec2 leftStick() const { return added_ ? applyDeadZone(rawLeft_) : Vec2{}; }
    Vec2 rightStick() const { return added_ ? applyDeadZone(rawRight_) : Vec2{}; }
    Vec2 rawLeftStick() const { return added_ ? rawLeft_ : Vec2{}; }
    Vec2 rawRightStick() const { return added_ ? rawRight_ : Vec2{}; }
    // The d-pad as a vector: x = right - left, y = up - down.
    Vec2 dpad() const;
    float leftTrigger() const { return added_ ? leftTrigger_ : 0.0f; }
    float rightTrigger() const { return added_ ? rightTrigger_ : 0.0f; }

    // Dead zone radii (defaults 0.125 and 0.925); kept within 0 <= inner < outer <= 1.
    void setDeadZone(float inner, float outer);
    static void clampDeadZone(float& inner, float& outer);
    float deadZoneInner() const { return deadInner_; }
    float deadZoneOuter() const { return deadOuter_; }
    Vec2 applyDeadZone(Vec2 raw) const;

    // A trigger counts as pressed from this value and as released below 3/4 of it.
    static constexpr float kTriggerPressPoint = 0.5f;

private:
    friend class InputSystem;
    Gamepad(int id, GamepadInfo info, const std::uint64_t* frame);

    static std::size_t index(GamepadButton b);
    const ButtonState& button(GamepadButton b) const { return buttons_[index(b)]; }
    bool setButton(GamepadButton b, bool down, std::uint64_t f) { return buttons_[index(b)].set(down, f); }
    // Returns true when a derived button changed (triggers).
    bool setAxis(GamepadAxis axis, float value, std::uint64_t f);
    void clear();
    void reconnect(int id, GamepadInfo info);

    GamepadInfo info_;
    GamepadFamily family_ = GamepadFamily::Other;
    std::array<ButtonState, 16> buttons_{};
    Vec2 rawLeft_{};
    Vec2 rawRight_{};
    float leftTrigger_ = 0.0f;
    float rightTrigger_ = 0.0f;
    float deadInner_ = 0.125f;
    float deadOuter_ = 0.925f;
};

}  // namespace rt
