/*
 * Holds the name table for the keys and the lookups between keys, numbers, names and legacy codes.
 * Everything rests on the order of the Key enum: the table is indexed by key number, and letters,
 * digits, numpad digits and function keys are reached by adding an offset to the first key of
 * their run. A change to that order must be made in the table and in the offsets of
 * keysForLegacyCode() together. The data is constant, so the lookups need no setup and can be
 * called in any order.
 */
#include "platform/input/keys.h"
#include "platform/data/ascii.h"


namespace rt {
namespace {

// One row of kNames, whose position is the key number. A row moved or left out gives the later
// keys their neighbours' names, and the compiler accepts a short table by filling the end with
// empty views.
struct KeyNames {
    std::string_view name;     // name in the numbering
    std::string_view control;  // binding-path name
    std::string_view display;  // readable label
};

// Indexed by key number.
constexpr std::array<KeyNames, kKeyCount> kNames = {{
    {"None", "none", "None"},
    {"Space", "space", "Space"},
    {"Enter", "enter", "Enter"},
    {"Tab", "tab", "Tab"},
    {"Backquote", "backquote", "`"},
    {"Quote", "quote", "'"},
    {"Semicolon", "semicolon", ";"},
    {"Comma", "comma", ","},
    {"Period", "period", "."},
    {"Slash", "slash", "/"},
    {"Backslash", "backslash", "\\"},
    {"LeftBracket", "leftBracket", "["},
    {"RightBracket", "rightBracket", "]"},
    {"Minus", "minus", "-"},
    {"Equals", "equals", "="},
    {"A", "a", "A"}, {"B", "b", "B"}, {"C", "c", "C"}, {"D", "d", "D"}, {"E", "e", "E"},
    {"F", "f", "F"}, {"G", "g", "G"}, {"H", "h", "H"}, {"I", "i", "I"}, {"J", "j", "J"},
    {"K", "k", "K"}, {"L", "l", "L"}, {"M", "m", "M"}, {"N", "n", "N"}, {"O", "o", "O"},
    {"P", "p", "P"}, {"Q", "q", "Q"}, {"R", "r", "R"}, {"S", "s", "S"}, {"T", "t", "T"},
    {"U", "u", "U"}, {"V", "v", "V"}, {"W", "w", "W"}, {"X", "x", "X"}, {"Y", "y", "Y"},
    {"Z", "z", "Z"},
    {"Digit1", "digit1", "1"}, {"Digit2", "digit2", "2"}, {"Digit3", "digit3", "3"},
    {"Digit4", "digit4", "4"}, {"Digit5", "digit5", "5"}, {"Digit6", "digit6", "6"},
    {"Digit7", "digit7", "7"}, {"Digit8", "digit8", "8"}, {"Digit9", "digit9", "9"},
    {"Digit0", "digit0", "0"},
    {"LeftShift", "leftShift", "Left Shift"},
    {"RightShift", "rightShift", "Right Shift"},
    {"LeftAlt", "leftAlt", "Left Alt"},
    {"RightAlt", "rightAlt", "Right Alt"},
    {"LeftCtrl", "leftCtrl", "Left Ctrl"},
    {"RightCtrl", "rightCtrl", "Right Ctrl"},
    {"LeftCommand", "leftCommand", "Left Command"},
    {"RightCommand", "rightCommand", "Right Command"},
    {"ContextMenu", "contextMenu", "Context Menu"},
    {"Escape", "escape", "Escape"},
    {"LeftArrow", "leftArrow", "Left Arrow"},
    {"RightArrow", "rightArrow", "Right Arrow"},
    {"UpArrow", "upArrow", "Up Arrow"},
    {"DownArrow", "downArrow", "Down Arrow"},
    {"Backspace", "backspace", "Backspace"},
    {"PageDown", "pageDown", "Page Down"},
    {"PageUp", "pageUp", "Page Up"},
    {"Home", "home", "Home"},
    {"End", "end", "End"},
    {"Insert", "insert", "Insert"},
    {"Delete", "delete", "Delete"},
    {"CapsLock", "capsLock", "Caps Lock"},
    {"NumLock", "numLock", "Num Lock"},
    {"PrintScreen", "printScreen", "Print Screen"},
    {"ScrollLock", "scrollLock", "Scroll Lock"},
    {"Pause", "pause", "Pause"},
    {"NumpadEnter", "numpadEnter", "Numpad Enter"},
    {"NumpadDivide", "numpadDivide", "Numpad /"},
    {"NumpadMultiply", "numpadMultiply", "Numpad *"},
    {"NumpadPlus", "numpadPlus", "Numpad +"},
    {"NumpadMinus", "numpadMinus", "Numpad -"},
    {"NumpadPeriod", "numpadPeriod", "Numpad ."},
    {"NumpadEquals", "numpadEquals", "Numpad ="},
    {"Numpad0", "numpad0", "Numpad 0"}, {"Numpad1", "numpad1", "Numpad 1"},
    {"Numpad2", "numpad2", "Numpad 2"}, {"Numpad3", "numpad3", "Numpad 3"},
    {"Numpad4", "numpad4", "Numpad 4"}, {"Numpad5", "numpad5", "Numpad 5"},
    {"Numpad6", "numpad6", "Numpad 6"}, {"Numpad7", "numpad7", "Numpad 7"},
    {"Numpad8", "numpad8", "Numpad 8"}, {"Numpad9", "numpad9", "Numpad 9"},
    {"F1", "f1", "F1"}, {"F2", "f2", "F2"}, {"F3", "f3", "F3"}, {"F4", "f4", "F4"},
    {"F5", "f5", "F5"}, {"F6", "f6", "F6"}, {"F7", "f7", "F7"}, {"F8", "f8", "F8"},
    {"F9", "f9", "F9"}, {"F10", "f10", "F10"}, {"F11", "f11", "F11"}, {"F12", "f12", "F12"},
    {"OEM1", "oem1", "OEM 1"}, {"OEM2", "oem2", "OEM 2"}, {"OEM3", "oem3", "OEM 3"},
    {"OEM4", "oem4", "OEM 4"}, {"OEM5", "oem5", "OEM 5"},
}};

// Key number i goes to index i - 1, so Space (1) is at index 0 and OEM5 (110) at index 109.
// Starting at 1 keeps None out of the list.
constexpr std::array<Key, kKeyCount - 1> makeAllKeys() {
    std::array<Key, kKeyCount - 1> keys{};
    for (int i = 1; i < kKeyCount; ++i) keys[static_cast<std::size_t>(i - 1)] = static_cast<Key>(i);
    return keys;
}
constexpr std::array<Key, kKeyCount - 1> kAllKeys = makeAllKeys();

bool equalsIgnoreCase(std::string_view a, std::string_view b) { return equalsIgnoreAsciiCase(a, b); }

// A number outside the table falls back to row 0, so a Key cast from 200 reads as "None" instead
// of indexing past the end.
const KeyNames& namesOf(Key k) {
    int n = keyNumber(k);
    return kNames[static_cast<std::size_t>(n >= 0 && n < kKeyCount ? n : 0)];
}

// Digit0 follows Digit9 in the enum, so zero needs its own case: the formula would give 41 + 0 - 1
// = 40, which is Z. For 3 it gives 43, Digit3.
Key digitRow(int n) { return n == 0 ? Key::Digit0 : static_cast<Key>(keyNumber(Key::Digit1) + n - 1); }
// The numpad run starts at zero, so no special case is needed: 7 gives 84 + 7 = 91, Numpad7.
// Expects n in 0..9, which both callers' range checks ensure.
Key numpad(int n) { return static_cast<Key>(keyNumber(Key::Numpad0) + n); }

}  // namespace

std::optional<Key> keyFromNumber(int number) {
    if (number < 1 || number > kLastKey) return std::nullopt;
    return static_cast<Key>(number);
}

// These three return views of string literals, so the result stays valid for the whole run.
std::string_view keyName(Key k) { return namesOf(k).name; }
std::string_view keyControlName(Key k) { return namesOf(k).control; }
std::string_view keyDisplayName(Key k) { return namesOf(k).display; }

// Scans the table from 1, so "none" is not found and gives nullopt, as any unknown name does. "W"
// and "w" both give key 37.
std::optional<Key> keyFromControlName(std::string_view name) {
    for (int i = 1; i < kKeyCount; ++i)
        if (equalsIgnoreCase(kNames[static_cast<std::size_t>(i)].control, name)) return static_cast<Key>(i);
    return std::nullopt;
}

// The span points at a constant with static lifetime, so callers may keep it.
std::span<const Key> allKeys() { return kAllKeys; }

LegacyKeys keysForLegacyCode(int code) {
    // Code 51 gives n = 3, hence Digit3 then Numpad3; keypad code 259 gives the same pair in
    // reverse. The order tells the caller which key the code names first.
    if (code >= 48 && code <= 57) return {digitRow(code - 48), numpad(code - 48)};
    if (code >= 256 && code <= 265) return {numpad(code - 256), digitRow(code - 256)};
    switch (code) {
        case 13:
        case 271: return {Key::Enter, Key::NumpadEnter};
        case 303:
        case 304: return {Key::LeftShift, Key::RightShift};
        case 305:
        case 306: return {Key::LeftCtrl, Key::RightCtrl};
        case 307:
        case 308: return {Key::LeftAlt, Key::RightAlt};
        default: break;
    }
    // 97 - 82 = 15 is Key::A and 122 - 82 = 40 is Key::Z. Only the lowercase codes count; 65 to 90
    // give no key.
    if (code >= 97 && code <= 122) return {static_cast<Key>(code - 82), Key::None};
    // 282 - 188 = 94 is F1 and 293 - 188 = 105 is F12.
    if (code >= 282 && code <= 293) return {static_cast<Key>(code - 188), Key::None};
    // The single-key braces leave second at its default, None. Arrows are listed one by one
    // because the codes run up, down, right, left while Key runs left, right, up, down.
    switch (code) {
        case 9: return {Key::Tab};
        case 27: return {Key::Escape};
        case 32: return {Key::Space};
        case 39: return {Key::Quote};
        case 44: return {Key::Comma};
        case 45: return {Key::Minus};
        case 46: return {Key::Period};
        case 47: return {Key::Slash};
        case 59: return {Key::Semicolon};
        case 61: return {Key::Equals};
        case 92: return {Key::Backslash};
        case 96: return {Key::Backquote};
        case 273: return {Key::UpArrow};
        case 274: return {Key::DownArrow};
        case 275: return {Key::RightArrow};
        case 276: return {Key::LeftArrow};
        default: return {};
    }
}

}  // namespace rt
