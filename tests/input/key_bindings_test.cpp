// Keys by number and by legacy code, the canonical form and the short labels of keys, and the
// stored key bindings.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "input/key_box_setter.h"
#include "input/key_prefs.h"
#include "input/new_input.h"
#include "input_test_world.h"
#include "platform/data/player_prefs.h"
#include "support/case_name.h"

namespace game {
namespace {

using rt::Key;
using test::InputWorld;

// Which question a case asks, and with it how many frames run first: Down is asked in the press
// frame, Held one frame after it, and Up in the frame of the release.
enum class Query { Down, Held, Up };

struct KeyQueryCase {
    const char* name;
    bool legacy;  // `number` is a legacy key code, else a key number
    int number;
    std::vector<Key> keys;  // pressed in the frame before the query (held for Held, released for Up)
    Query query;
    bool expected;
    // Last, so that rows can leave it out. The two rows that set it to false queue the same key
    // event and still expect no answer, since the config then attaches no keyboard.
    bool keyboard = true;  // a keyboard is attached
};

class KeyQueries : public ::testing::TestWithParam<KeyQueryCase> {};

TEST_P(KeyQueries, AnswerForTheKeysOfThisFrame) {
    const KeyQueryCase& c = GetParam();
    rt::InputSystem::Config config;
    config.keyboard = c.keyboard;
    InputWorld w(config);
    w.Frames(1);
    for (Key k : c.keys) w.KeyDown(k);
    // KeyDown puts an event in the queue and this frame takes it in, so a Down query falls in the
    // very frame of the press. A second frame here would turn the expected Down answers false.
    w.Frames(1);
    if (c.query == Query::Held) w.Frames(1);  // held, not pressed this frame
    if (c.query == Query::Up) {
        for (Key k : c.keys) w.KeyUp(k);
        w.Frames(1);
    }
    bool answer = false;
    // The type of the cast picks the overload, and the same number means different keys in the two
    // numberings: 49 is digit 1 as a legacy code but digit 9 as a key number, so a row with the
    // wrong flag asks about another key.
    if (c.legacy) {
        const KeyCode code = static_cast<KeyCode>(c.number);
        answer = c.query == Query::Down   ? NewInput::KDown(code)
                 : c.query == Query::Held ? NewInput::KHeld(code)
                                          : NewInput::KUp(code);
    } else {
        const Key key = static_cast<Key>(c.number);
        answer = c.query == Query::Down   ? NewInput::KDown(key)
                 : c.query == Query::Held ? NewInput::KHeld(key)
                                          : NewInput::KUp(key);
    }
    EXPECT_EQ(answer, c.expected);
}

// The rows set the two lookups side by side. A legacy code accepts either of a pair of like keys:
// 49 answers to the digit row and to numpad 1, 13 to both enter keys, 304 also to the right shift.
// A key number is exact: 41 ignores numpad 1 and 51 ignores the right shift. Numbers that name no
// key, such as 0 or 111, answer false even while Space is down.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyQueries,
    ::testing::Values(
        KeyQueryCase{"legacy digit 1 takes the digit row", true, 49, {Key::Digit1}, Query::Down, true},
        KeyQueryCase{"legacy digit 1 takes numpad 1", true, 49, {Key::Numpad1}, Query::Down, true},
        KeyQueryCase{"key 41 takes the digit row", false, 41, {Key::Digit1}, Query::Down, true},
        KeyQueryCase{"key 41 ignores numpad 1", false, 41, {Key::Numpad1}, Query::Down, false},
        KeyQueryCase{"legacy keypad 1 takes the digit row too", true, 257, {Key::Digit1}, Query::Down, true},
        KeyQueryCase{"legacy return takes the main enter", true, 13, {Key::Enter}, Query::Down, true},
        KeyQueryCase{"legacy return takes numpad enter", true, 13, {Key::NumpadEnter}, Query::Down, true},
        KeyQueryCase{"key 2 takes the main enter", false, 2, {Key::Enter}, Query::Down, true},
        KeyQueryCase{"key 2 ignores numpad enter", false, 2, {Key::NumpadEnter}, Query::Down, false},
        KeyQueryCase{"legacy left shift takes the right shift", true, 304, {Key::RightShift}, Query::Down, true},
        KeyQueryCase{"key 51 ignores the right shift", false, 51, {Key::RightShift}, Query::Down, false},
        KeyQueryCase{"legacy letter a", true, 97, {Key::A}, Query::Down, true},
        KeyQueryCase{"legacy F12", true, 293, {Key::F12}, Query::Down, true},
        KeyQueryCase{"legacy up arrow", true, 273, {Key::UpArrow}, Query::Down, true},
        KeyQueryCase{"legacy escape", true, 27, {Key::Escape}, Query::Down, true},
        KeyQueryCase{"legacy left bracket names no key", true, 91, {Key::LeftBracket}, Query::Down, false},
        KeyQueryCase{"key 0 is never down", false, 0, {Key::Space}, Query::Down, false},
        KeyQueryCase{"a number outside the numbering", false, 111, {Key::Space}, Query::Down, false},
        KeyQueryCase{"another key is not this one", false, 1, {Key::Enter}, Query::Down, false},
        KeyQueryCase{"held after its press frame", false, 1, {Key::Space}, Query::Held, true},
        KeyQueryCase{"released this frame", true, 32, {Key::Space}, Query::Up, true},
        KeyQueryCase{"legacy digit held on the numpad", true, 50, {Key::Numpad2}, Query::Held, true},
        KeyQueryCase{"no keyboard, no key", false, 1, {Key::Space}, Query::Down, false, false},
        KeyQueryCase{"no keyboard, no legacy key", true, 32, {Key::Space}, Query::Held, false, false}),
    test_support::CaseName{});

// There is no release in between: the second frame gets no new event, and that alone ends Down
// while Held goes on. Code that acts once per press depends on this.
TEST(KeyQueries, APressIsDownOnlyInItsOwnFrame) {
    InputWorld w;
    w.KeyDown(Key::Space);
    w.Frames(1);
    EXPECT_TRUE(NewInput::KDown(Key::Space));
    w.Frames(1);
    EXPECT_FALSE(NewInput::KDown(Key::Space));
    EXPECT_TRUE(NewInput::KHeld(Key::Space));
}

// Shared by two suites: `in` is the argument and `out` the exact number expected back, from
// KeyPrefs::Canonical in one and from NewInput::Digit in the other.
struct NumberCase {
    const char* name;
    int in;
    int out;
};

class CanonicalKeys : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CanonicalKeys, FoldTheKeysAPlayerCannotTellApart) {
    EXPECT_EQ(KeyPrefs::Canonical(GetParam().in), GetParam().out);
}

// The digit row has 1 at 41, 9 at 49 and then 0 at 50, while the numpad has 0 first, at 84, and 1
// at 85. So numpad 1 and 9 fold by 44 (93 becomes 49), but numpad 0 by 34 (84 becomes 50); one
// offset does not fit them all. The command keys are not folded: 57 and 58 stay two keys.
INSTANTIATE_TEST_SUITE_P(
    Table, CanonicalKeys,
    ::testing::Values(NumberCase{"right shift to left shift", 52, 51}, NumberCase{"right alt to left alt", 54, 53},
                      NumberCase{"right ctrl to left ctrl", 56, 55}, NumberCase{"numpad enter to enter", 77, 2},
                      NumberCase{"numpad 0 to digit 0", 84, 50}, NumberCase{"numpad 1 to digit 1", 85, 41},
                      NumberCase{"numpad 9 to digit 9", 93, 49}, NumberCase{"left command stays", 57, 57},
                      NumberCase{"right command stays", 58, 58}, NumberCase{"a letter stays", 31, 31},
                      NumberCase{"none stays", 0, 0}),
    test_support::CaseName{});

class DigitKeys : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DigitKeys, AreTheDigitRow) { EXPECT_EQ(NewInput::Digit(GetParam().in), GetParam().out); }

// Zero comes after nine in the digit row, so 0 gives 50 and not 40. The values just outside the
// range on either side, -1 and 10, give 0, the number of no key.
INSTANTIATE_TEST_SUITE_P(Table, DigitKeys,
                         ::testing::Values(NumberCase{"zero", 0, 50}, NumberCase{"one", 1, 41},
                                           NumberCase{"nine", 9, 49}, NumberCase{"ten", 10, 0},
                                           NumberCase{"minus one", -1, 0}),
                         test_support::CaseName{});

struct KeyBindingsLabelCase {
    const char* name;
    int key;
    const char* label;
};

class ShortKeyLabels : public ::testing::TestWithParam<KeyBindingsLabelCase> {};

TEST_P(ShortKeyLabels, NameTheKey) { EXPECT_EQ(KeyBoxSetter::KeyToShortLabel(GetParam().key), GetParam().label); }

// A label does not identify a key: 41 and 85 both read "1", and the right shift reads "Shift" with
// no side. A number outside the numbering is printed as it is, so 500 gives "500" and -3 gives
// "-3".
INSTANTIATE_TEST_SUITE_P(Table, ShortKeyLabels,
                         ::testing::Values(KeyBindingsLabelCase{"numpad 1 shows its digit", 85, "1"},
                                           KeyBindingsLabelCase{"numpad 0", 84, "0"}, KeyBindingsLabelCase{"up arrow", 63, "UpArrow"},
                                           KeyBindingsLabelCase{"none", 0, "None"}, KeyBindingsLabelCase{"space", 1, "Space"},
                                           KeyBindingsLabelCase{"numpad enter", 77, "Enter"}, KeyBindingsLabelCase{"back quote", 4, "`"},
                                           KeyBindingsLabelCase{"backslash", 10, "\\"}, KeyBindingsLabelCase{"digit row 1", 41, "1"},
                                           KeyBindingsLabelCase{"digit row 0", 50, "0"}, KeyBindingsLabelCase{"right shift", 52, "Shift"},
                                           KeyBindingsLabelCase{"right alt", 54, "Alt"}, KeyBindingsLabelCase{"left ctrl", 55, "Ctrl"},
                                           KeyBindingsLabelCase{"right command", 58, "Command"}, KeyBindingsLabelCase{"escape", 60, "ESC"},
                                           KeyBindingsLabelCase{"a letter", 31, "Q"}, KeyBindingsLabelCase{"context menu", 59, "ContextMenu"},
                                           KeyBindingsLabelCase{"page down", 66, "PageDown"},
                                           KeyBindingsLabelCase{"numpad plus", 80, "NumpadPlus"}, KeyBindingsLabelCase{"F12", 105, "F12"},
                                           KeyBindingsLabelCase{"an extra key of international layouts", 106, "OEM1"},
                                           KeyBindingsLabelCase{"outside the numbering", 500, "500"},
                                           KeyBindingsLabelCase{"negative", -3, "-3"}),
                         test_support::CaseName{});

// The order of the calls matters: the first Load finds no entry, stores 31 and returns it, which
// is why the second Load with 24 still gives 31. A read therefore has a side effect: the default
// that is asked for first becomes the binding.
TEST(KeyPrefsStore, AFirstReadStoresTheDefaultAndLaterReadsGiveWhatIsStored) {
    InputWorld w;
    EXPECT_EQ(KeyPrefs::Load("KeyQV2", 31), 31);
    EXPECT_EQ(w.StoredInt("KeyQV2"), 31) << "the default is on disk at once";
    EXPECT_EQ(KeyPrefs::Load("KeyQV2", 24), 31) << "the stored key wins over another default";

    EXPECT_EQ(KeyPrefs::Load("KeyDashV2", 52), 51) << "a default is stored in canonical form";
    // Written past KeyPrefs, so nothing folds it. The load below then shows that folding happens
    // on the way in and not on reading: a 52 already in the store keeps its value.
    rt::PlayerPrefs::setInt("KeyDashV2", 52);
    EXPECT_EQ(KeyPrefs::Load("KeyDashV2", 51), 52) << "a stored key comes back as stored";

    KeyPrefs::Save("Key1V2", 85);
    EXPECT_EQ(w.StoredInt("Key1V2"), 41) << "saved in canonical form";
}

}  // namespace
}  // namespace game
