// The labels of key hint boxes: the short label of a key number and of a pad button, written
// into a text widget.
//
// Still partial: only the static label helpers exist; the key box component itself (its slot,
// its own refresh and the rebinding popup's boxes) is not built yet.
#pragma once

#include <string>

namespace rt {
class Text;
}  // namespace rt

namespace game {

class KeyBoxSetter {
public:
    // "None", "Space", "Enter" (both enter keys), "Tab", the punctuation characters, the digits
    // (digit row and numpad alike), "Shift", "Alt", "Ctrl", "Command" (either side), "ESC"; any
    // other key its name in the key numbering ("Q", "UpArrow", "PageDown", "NumpadPlus", "F1",
    // "OEM1"), and the decimal number for a value outside the numbering.
    static std::string KeyToShortLabel(int k);
    // Sets the text to KeyToShortLabel(key); nothing without a text.
    static void SetTextShortKey(rt::Text* text, int key);
    // Sets the text to the button's label on the current pad family (without a gamepad layer,
    // the button's name in the gamepad numbering: "South", "LeftTrigger"); nothing without a
    // text.
    static void SetTextGamepadButton(rt::Text* text, int button);
};

}  // namespace game
