// Key queries over the input system's current keyboard, by key number (rt::Key, keys.h) or by
// legacy key code (KeyCode). Every query reads the device afresh and holds no state.
//
// A key number names exactly one key: enter (2) only the main enter key, a digit-row number only
// the digit-row key, a numpad number only the numpad key, a modifier only that side's key; a
// number that names no key (0, or one outside the numbering) is never down. A legacy code names
// one or two keys (rt::keysForLegacyCode): digit 1 (49) the digit-row 1 or numpad 1, return (13)
// either enter key, shift (303, 304) either shift key; a code that names no key (the brackets
// 91 and 93 among them) is never down. With no keyboard attached every query is false.
#pragma once

#include "platform/input/keys.h"

namespace rt {
class Keyboard;
}  // namespace rt

namespace game {

// A legacy key code: the lower-case character code of a printable key, else the codes listed in
// keys.h (keypad 256-265, arrows 273-276, F-keys 282-293, modifiers 303-308, ...).
enum class KeyCode : int {
    None = 0,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1 = 49,
    KeypadEnter = 271,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
};

class NewInput {
public:
    // The current keyboard while it is attached, else nullptr.
    static rt::Keyboard* KB();

    // Pressed this frame, held now, released this frame.
    static bool KDown(rt::Key key);
    static bool KHeld(rt::Key key);
    static bool KUp(rt::Key key);
    static bool KDown(KeyCode code);
    static bool KHeld(KeyCode code);
    static bool KUp(KeyCode code);

    // The key number of the digit-row key of a digit 0..9 (0 gives 50, 1..9 give 41..49); 0 for
    // any other value.
    static int Digit(int oneBased);
    static bool KDownDigit(int oneBased) { return KDown(static_cast<rt::Key>(Digit(oneBased))); }
};

}  // namespace game
