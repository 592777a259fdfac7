// A key hint box: an image with a text child "Tx", placed on HUD and panel buttons, that shows
// the key or the pad button of one action, or hides itself when neither a keyboard nor a
// gamepad is in use. Also the labels of keys and pad buttons that every key hint writes.
//
// The box's `type` says which hint it shows:
//   1..12  the stored key of slots 1..12 ("KeyAttackV2" .. "KeyQuickShopV2", read with
//          KeyPrefs::Load and the arrows preset's defaults) and the gamepad layer's button of
//          that action (7, 8 and 9 the shared interaction button);
//   13     Enter and South, 14 Escape and East, 15 slash and North, 16 S and West (fixed).
// Any other type keeps the box's previous key and button.
//
// Each time the box is enabled it refreshes one frame later (Refresh): when no keyboard is on,
// the platform is not a desktop and the game is not in gamepad mode with a pad, the image is
// switched off and "Tx" hidden; otherwise both are shown with the pad label (gamepad mode with
// a pad) or the key label. A failure while refreshing is logged and the box keeps what it
// showed.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace rt {
class Text;
}  // namespace rt

namespace game {

class KeyBoxSetter : public rt::Component {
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

    // Resolve `key` / `gamepadButton` by type (see above); without a gamepad layer the button
    // of types 1..12 stays as it was.
    void LoadKeyboardKey();
    void LoadGamepadButton();
    // Shows or hides the box for the input in use and writes its label (see above).
    void Refresh();

    void onEnable() override;

    int type = 0;
    int key = 0;
    int gamepadButton = 0;

private:
    rt::Routine RefreshNextFrame();
};

}  // namespace game
