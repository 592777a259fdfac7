/*
 * Translates between button numbers, control names and state slots, sorts pads into families, and
 * holds one pad's buttons, sticks and triggers. Axis values are clamped and stored raw; the dead
 * zone is applied when a stick is read, so new radii take effect without new input. A trigger is
 * kept twice, as an analog value and as a button derived from it.
 */
#include "platform/input/gamepad.h"
#include "platform/data/ascii.h"

#include <algorithm>

namespace rt {
namespace {

// Must stay in the order of kGamepadButtons, because the name lookup pairs the two by position.
// Slots 0 to 13 equal the button numbers; the triggers, numbered 32 and 33, sit in slots 14 and
// 15.
constexpr std::array<std::string_view, 16> kButtonControlNames = {
    "dpad/up",      "dpad/down",       "dpad/left",       "dpad/right",
    "buttonNorth",  "buttonEast",      "buttonSouth",     "buttonWest",
    "leftStickPress", "rightStickPress", "leftShoulder",  "rightShoulder",
    "start",        "select",          "leftTrigger",     "rightTrigger",
};

// Case-sensitive, so the caller lowers the haystack and passes lower-case words.
bool containsAny(const std::string& haystack, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
        if (haystack.find(w) != std::string::npos) return true;
    return false;
}

}  // namespace

std::optional<GamepadButton> gamepadButtonFromNumber(int number) {
    // The check comes before the cast so that numbers in the gap, such as 20, never become a
    // GamepadButton.
    if ((number >= 0 && number <= 13) || number == 32 || number == 33) return static_cast<GamepadButton>(number);
    return std::nullopt;
}

std::string_view gamepadButtonControlName(GamepadButton b) {
    int n = static_cast<int>(b);
    if (n >= 0 && n <= 13) return kButtonControlNames[static_cast<std::size_t>(n)];
    if (n == 32) return kButtonControlNames[14];
    if (n == 33) return kButtonControlNames[15];
    return {};
}

std::optional<GamepadButton> gamepadButtonFromControlName(std::string_view name) {
    for (std::size_t i = 0; i < kGamepadButtons.size(); ++i)
        if (equalsIgnoreAsciiCase(kButtonControlNames[i], name)) return kGamepadButtons[i];
    return std::nullopt;
}

std::string_view gamepadFamilyName(GamepadFamily f) {
    switch (f) {
        case GamepadFamily::Xbox: return "Xbox";
        case GamepadFamily::PlayStation: return "PlayStation";
        case GamepadFamily::Nintendo: return "Nintendo";
        case GamepadFamily::Other: break;
    }
    return "Other";
}

GamepadFamily gamepadFamily(ControllerType type, std::string_view name, std::string_view product,
                            std::string_view manufacturer) {
    switch (type) {
        case ControllerType::Xbox360:
        case ControllerType::XboxOne: return GamepadFamily::Xbox;
        case ControllerType::PS3:
        case ControllerType::PS4:
        case ControllerType::PS5: return GamepadFamily::PlayStation;
        case ControllerType::SwitchPro:
        case ControllerType::JoyConLeft:
        case ControllerType::JoyConRight:
        case ControllerType::JoyConPair: return GamepadFamily::Nintendo;
        // These types say nothing about the maker, so the words in the texts decide.
        case ControllerType::Unknown:
        case ControllerType::Virtual:
        case ControllerType::Other: break;
    }
    // The separator stops a word from matching across two fields: a name ending in "x" followed by
    // a product starting with "box" does not read as "xbox".
    std::string words = asciiLower(name) + "|" + asciiLower(product) + "|" + asciiLower(manufacturer);
    // The order of the three tests settles mixed texts: "Sony pad (XInput)" is PlayStation because
    // "sony" is tested before "xinput".
    if (containsAny(words, {"playstation", "dualshock", "dualsense", "ps3", "ps4", "ps5", "sony"}))
        return GamepadFamily::PlayStation;
    if (containsAny(words, {"nintendo", "switch", "joy-con", "joycon"})) return GamepadFamily::Nintendo;
    if (containsAny(words, {"xbox", "xinput", "x-box", "microsoft"})) return GamepadFamily::Xbox;
    return GamepadFamily::Other;
}

Gamepad::Gamepad(int id, GamepadInfo info, const std::uint64_t* frame)
    : InputDevice(InputDeviceType::Gamepad, id, info.name, frame), info_(std::move(info)) {
    // Reads info_ rather than the parameter, which has been moved from by now. The base class took
    // its copy of the name before that move.
    family_ = gamepadFamily(info_.type, info_.name, info_.product, info_.manufacturer);
}

// Reuses the object for a returning pad, so pointers to it stay usable under the new id. State is
// cleared so that a button held at removal is not still held; the dead zone radii are kept.
void Gamepad::reconnect(int id, GamepadInfo info) {
    id_ = id;
    info_ = std::move(info);
    name_ = info_.name;
    family_ = gamepadFamily(info_.type, info_.name, info_.product, info_.manufacturer);
    clear();
}

std::size_t Gamepad::index(GamepadButton b) {
    int n = static_cast<int>(b);
    if (n == 32) return 14;
    if (n == 33) return 15;
    // The clamp keeps the slot inside the array for a value that is no button: 20 would land on
    // slot 13.
    return static_cast<std::size_t>(std::clamp(n, 0, 13));
}

// A trigger can give a value such as 0.3 here while its button is still up.
float Gamepad::buttonValue(GamepadButton b) const {
    if (!added_) return 0.0f;
    if (b == GamepadButton::LeftTrigger) return leftTrigger_;
    if (b == GamepadButton::RightTrigger) return rightTrigger_;
    return button(b).held ? 1.0f : 0.0f;
}

Vec2 Gamepad::dpad() const {
    if (!added_) return {};
    // Opposite directions cancel to 0. A diagonal is (1, 1), longer than 1, as nothing normalises
    // it here.
    auto v = [&](GamepadButton b) { return button(b).held ? 1.0f : 0.0f; };
    return {v(GamepadButton::DpadRight) - v(GamepadButton::DpadLeft),
            v(GamepadButton::DpadUp) - v(GamepadButton::DpadDown)};
}

void Gamepad::clampDeadZone(float& inner, float& outer) {
    inner = std::clamp(inner, 0.0f, 0.99f);
    outer = std::clamp(outer, inner + 0.01f, 1.0f);
}

void Gamepad::setDeadZone(float inner, float outer) {
    clampDeadZone(inner, outer);
    deadInner_ = inner;
    deadOuter_ = outer;
}

Vec2 Gamepad::applyDeadZone(Vec2 raw) const {
    float len = raw.length();
    // Also catches a centred stick, so the division by len below never sees zero. With the default
    // radii a length of 0.5 becomes (0.5 - 0.125) / 0.8, about 0.47.
    if (len <= deadInner_) return {};
    float scaled = std::min(1.0f, (len - deadInner_) / (deadOuter_ - deadInner_));
    return raw * (scaled / len);
}

bool Gamepad::setAxis(GamepadAxis axis, float value, std::uint64_t f) {
    switch (axis) {
        case GamepadAxis::LeftX: rawLeft_.x = std::clamp(value, -1.0f, 1.0f); return false;
        case GamepadAxis::LeftY: rawLeft_.y = std::clamp(value, -1.0f, 1.0f); return false;
        case GamepadAxis::RightX: rawRight_.x = std::clamp(value, -1.0f, 1.0f); return false;
        case GamepadAxis::RightY: rawRight_.y = std::clamp(value, -1.0f, 1.0f); return false;
        case GamepadAxis::LeftTrigger:
        case GamepadAxis::RightTrigger: break;
    }
    bool left = axis == GamepadAxis::LeftTrigger;
    float& slot = left ? leftTrigger_ : rightTrigger_;
    slot = std::clamp(value, 0.0f, 1.0f);
    ButtonState& b = buttons_[index(left ? GamepadButton::LeftTrigger : GamepadButton::RightTrigger)];
    // The trigger presses at 0.5 and releases below 0.375, so a value wavering around 0.5 does not
    // produce a string of presses.
    if (!b.held && slot >= kTriggerPressPoint) return b.set(true, f);
    if (b.held && slot < kTriggerPressPoint * 0.75f) return b.set(false, f);
    return false;
}

void Gamepad::clear() {
    // This also zeroes the press and release frames, so a button that was held is not reported as
    // released.
    buttons_ = {};
    rawLeft_ = rawRight_ = {};
    leftTrigger_ = rightTrigger_ = 0.0f;
}

}  // namespace rt
