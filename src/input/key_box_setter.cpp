#include "input/key_box_setter.h"

#include "input/gamepad_manager.h"
#include "platform/input/keys.h"
#include "platform/ui/text.h"

namespace game {

namespace {

// A button's name in the gamepad numbering; the decimal number for one outside it.
std::string ButtonNumberName(int button) {
    static constexpr const char* kNames[] = {
        "DpadUp", "DpadDown", "DpadLeft", "DpadRight", "North", "East", "South",
        "West", "LeftStickPress", "RightStickPress", "LeftShoulder", "RightShoulder", "Start", "Select",
    };
    if (button >= 0 && button <= 13) return kNames[button];
    if (button == 32) return "LeftTrigger";
    if (button == 33) return "RightTrigger";
    return std::to_string(button);
}

}  // namespace

std::string KeyBoxSetter::KeyToShortLabel(int k) {
    switch (k) {
        case 0: return "None";
        case 1: return "Space";
        case 2:
        case 77: return "Enter";
        case 3: return "Tab";
        case 4: return "`";
        case 5: return "'";
        case 6: return ";";
        case 7: return ",";
        case 8: return ".";
        case 9: return "/";
        case 10: return "\\";
        case 11: return "[";
        case 12: return "]";
        case 13: return "-";
        case 14: return "=";
        case 50: return "0";
        case 51:
        case 52: return "Shift";
        case 53:
        case 54: return "Alt";
        case 55:
        case 56: return "Ctrl";
        case 57:
        case 58: return "Command";
        case 60: return "ESC";
        default: break;
    }
    if (k >= 41 && k <= 49) return std::to_string(k - 40);
    if (k >= 84 && k <= 93) return std::to_string(k - 84);
    if (const auto key = rt::keyFromNumber(k)) return std::string(rt::keyName(*key));
    return std::to_string(k);
}

void KeyBoxSetter::SetTextShortKey(rt::Text* text, int key) {
    if (text) text->setText(KeyToShortLabel(key));
}

void KeyBoxSetter::SetTextGamepadButton(rt::Text* text, int button) {
    if (!text) return;
    const GamepadManager* pads = GamepadManager::Instance();
    text->setText(pads ? GamepadManager::GetButtonName(button, pads->GetGamepadType()) : ButtonNumberName(button));
}

}  // namespace game
