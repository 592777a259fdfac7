/*
 * Turns a hint box's type into a key or button number through two constant tables, turns that
 * number into a short label and writes it to the box's "Tx" text. Enabling the box starts a
 * routine that calls Refresh a frame later. Refresh decides whether the box shows at all, then
 * takes the pad path or the keyboard path; either one first loads the number into its field and
 * then writes the label from it. The static label functions need no box, and the key setting list
 * paints its rows with them too.
 */
#include "input/key_box_setter.h"

#include <exception>
#include <string_view>

#include "input/gamepad_manager.h"
#include "input/input_manager.h"
#include "input/key_prefs.h"
#include "input/keyboard_checker.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/keys.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace game {

namespace {

// A button's name in the gamepad numbering; the decimal number for one outside it.
std::string ButtonNumberName(int button) {
    // The index is the button number (4 is North, 13 is Select), so the order of the names must
    // not change.
    static constexpr const char* kNames[] = {
        "DpadUp", "DpadDown", "DpadLeft", "DpadRight", "North", "East", "South",
        "West", "LeftStickPress", "RightStickPress", "LeftShoulder", "RightShoulder", "Start", "Select",
    };
    if (button >= 0 && button <= 13) return kNames[button];
    // The triggers sit apart from the run 0..13; a number between them, such as 20, comes out as
    // "20".
    if (button == 32) return "LeftTrigger";
    if (button == 33) return "RightTrigger";
    return std::to_string(button);
}

using KeyPreset = InputManager::KeyPreset;
using PadMapping = GamepadManager::GamepadButtonMapping;

// Hint types 1..12: the stored key entry with its default, and the pad action.
struct HintSlot {
    std::string_view pref;
    // A member pointer, so a row names a field without being tied to one preset; LoadKeyboardKey
    // applies it to ArrowsPreset.
    int KeyPreset::*preset;
    int PadMapping::*pad;
};
// Row index is type - 1. The inventory key, slot 13 of the key list, has no row here because type
// 13 already means the fixed Enter hint.
constexpr HintSlot kHints[12] = {
    {"KeyAttackV2", &KeyPreset::attack, &PadMapping::attack},
    {"KeyQV2", &KeyPreset::skill1, &PadMapping::skill1},
    {"KeyWV2", &KeyPreset::skill2, &PadMapping::skill2},
    {"KeyEV2", &KeyPreset::skill3, &PadMapping::skill3},
    {"Key1V2", &KeyPreset::potion1, &PadMapping::potion1},
    {"Key2V2", &KeyPreset::potion2, &PadMapping::potion2},
    {"KeyConversationV2", &KeyPreset::conversation, &PadMapping::interaction},
    {"KeyPortalV2", &KeyPreset::portal, &PadMapping::interaction},
    {"KeyGetItemV2", &KeyPreset::getItem, &PadMapping::interaction},
    {"KeyChangeEquipmentV2", &KeyPreset::changeEquipment, &PadMapping::changeEquipment},
    {"KeyDashV2", &KeyPreset::dash, &PadMapping::dash},
    {"KeyQuickShopV2", &KeyPreset::quickShop, &PadMapping::quickShop},
};

// Types 13..16: a fixed key (enter, escape, slash, S) and pad button (South, East, North, West).
struct FixedHint {
    int key;
    int button;
};
// Row index is type - 13: type 14 takes {60, 5}, shown as "ESC" or as the East button.
constexpr FixedHint kFixedHints[4] = {{2, 6}, {60, 5}, {9, 4}, {33, 7}};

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
        // Zero follows nine in the numbering, so the k - 40 rule below would print 50 as "10"; it
        // needs its own case.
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
    // Digit row: 41 gives "1" and 49 gives "9".
    if (k >= 41 && k <= 49) return std::to_string(k - 40);
    // Numpad digits start at zero: 84 gives "0" and 93 gives "9".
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

// ---------------------------------------------------------------------------------------------
// The box

void KeyBoxSetter::LoadKeyboardKey() {
    if (type >= 1 && type <= 12) {
        const HintSlot& hint = kHints[type - 1];
        // The default comes from the arrows preset even under the W A S D scheme; it counts only
        // where no key is stored.
        key = KeyPrefs::Load(hint.pref, InputManager::ArrowsPreset.*hint.preset);
    } else if (type >= 13 && type <= 16) {
        key = kFixedHints[type - 13].key;
    }
}

void KeyBoxSetter::LoadGamepadButton() {
    if (type >= 1 && type <= 12) {
        if (const GamepadManager* pads = GamepadManager::Instance())
            gamepadButton = pads->GetButtonMapping().*kHints[type - 1].pad;
    } else if (type >= 13 && type <= 16) {
        gamepadButton = kFixedHints[type - 13].button;
    }
}

void KeyBoxSetter::Refresh() {
    try {
        const GamepadManager* pads = GamepadManager::Instance();
        // Gamepad mode alone is not enough: with no pad connected the box falls back to the key
        // label.
        const bool padInUse =
            pads && pads->GetCurrentMode() == GamepadManager::InputMode::Gamepad && pads->GetGamepad() != nullptr;
        const bool shown = KeyboardChecker::keyboardOn || KeyboardChecker::isPC || padInUse;
        rt::Image* image = getComponent<rt::Image>();
        rt::GameObject* txObj = gameObject().find("Tx");
        if (image) image->setEnabled(shown);
        if (txObj) txObj->setActive(shown);
        // A hidden box skips the loading, so `key` and `gamepadButton` keep their last values.
        if (!shown) return;
        rt::Text* tx = rt::findComponent<rt::Text>(&gameObject(), "Tx");
        if (padInUse) {
            LoadGamepadButton();
            SetTextGamepadButton(tx, gamepadButton);
        } else {
            LoadKeyboardKey();
            SetTextShortKey(tx, key);
        }
    } catch (const std::exception& e) {
        // The image and "Tx" may already have been switched when the exception came; only the
        // label is sure to be the old one.
        rt::Log::warning(std::string("KeyBoxSetter: the key hint keeps its label: ") + e.what());
    }
}

void KeyBoxSetter::onEnable() { startRoutine("RefreshNextFrame", RefreshNextFrame()); }

rt::Routine KeyBoxSetter::RefreshNextFrame() {
    // Refresh reads `type` after the wait, so a type set right after enabling the box still
    // counts.
    co_await rt::NextFrame{};
    Refresh();
}

}  // namespace game
