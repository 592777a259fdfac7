// Keyboard keys: one number per physical key, names for binding paths and labels, and the older
// character-based key codes some callers still use.
//
// Key numbers are stored in preferences, so they never change. The numbering follows the
// keyboard's device order (what Keyboard::allKeys() lists):
//   0 none, 1 space, 2 enter, 3 tab, 4 back quote, 5 quote, 6 semicolon, 7 comma, 8 period,
//   9 slash, 10 backslash, 11/12 left/right bracket, 13 minus, 14 equals, 15-40 A-Z,
//   41-49 digit-row 1-9, 50 digit-row 0, 51/52 left/right shift, 53/54 left/right alt,
//   55/56 left/right ctrl, 57/58 left/right command, 59 context menu, 60 escape,
//   61-64 left/right/up/down arrow, 65 backspace, 66 page down, 67 page up, 68 home, 69 end,
//   70 insert, 71 delete, 72 caps lock, 73 num lock, 74 print screen, 75 scroll lock, 76 pause,
//   77 numpad enter, 78-83 numpad divide/multiply/plus/minus/period/equals, 84-93 numpad 0-9,
//   94-105 F1-F12, 106-110 the five extra keys of international layouts (OEM1-OEM5).
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rt {

enum class Key : int {
    None = 0,
    Space, Enter, Tab, Backquote, Quote, Semicolon, Comma, Period, Slash, Backslash,
    LeftBracket, RightBracket, Minus, Equals,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    LeftShift, RightShift, LeftAlt, RightAlt, LeftCtrl, RightCtrl, LeftCommand, RightCommand,
    ContextMenu, Escape,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    Backspace, PageDown, PageUp, Home, End, Insert, Delete,
    CapsLock, NumLock, PrintScreen, ScrollLock, Pause,
    NumpadEnter, NumpadDivide, NumpadMultiply, NumpadPlus, NumpadMinus, NumpadPeriod, NumpadEquals,
    Numpad0, Numpad1, Numpad2, Numpad3, Numpad4, Numpad5, Numpad6, Numpad7, Numpad8, Numpad9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    OEM1, OEM2, OEM3, OEM4, OEM5,
};

inline constexpr int kKeyCount = 111;  // numbers 0..110
inline constexpr int kLastKey = 110;

constexpr int keyNumber(Key k) { return static_cast<int>(k); }
// The key of a number, or nullopt for a number outside 1..110 (0 is "no key").
std::optional<Key> keyFromNumber(int number);

// The name of a key in the numbering: "Space", "Enter", "A", "Digit1", "LeftShift",
// "LeftArrow", "NumpadDivide", "F1", "OEM1", ...; "None" for Key::None.
std::string_view keyName(Key k);
// The control name used in binding paths ("<Keyboard>/w") and scripts: "space", "enter",
// "w", "digit1", "leftShift", "upArrow", "numpadEnter", "numpad1", "f1", "oem1", ...
std::string_view keyControlName(Key k);
// A key by its control name (case-insensitive); nullopt when no key has that name.
std::optional<Key> keyFromControlName(std::string_view name);
// A readable English label: "Space", "Left Shift", "Up Arrow", "Numpad 1", "`", "A", ...
// (Keyboard::displayName prefers the label of the active keyboard layout.)
std::string_view keyDisplayName(Key k);

// Every key 1..110 in device order.
std::span<const Key> allKeys();

// The legacy key codes (character codes: letters 97-122, digits 48-57, tab 9, return 13,
// escape 27, keypad 256-265, keypad enter 271, arrows 273-276, F1-F12 282-293, modifiers
// 303-308, ...) resolve to one or two keys; `second` is None when there is only one.
// Codes that name no key give {None, None}.
//   digit n (48+n): digit-row n, then numpad n;   keypad n (256+n): numpad n, then digit-row n
//   return 13 / keypad enter 271: enter, then numpad enter
//   shift 303/304, ctrl 305/306, alt 307/308: left key, then right key
struct LegacyKeys {
    Key first = Key::None;
    Key second = Key::None;
};
LegacyKeys keysForLegacyCode(int code);

}  // namespace rt
