// The settings rows on rows made by the row builder: each kind as a table of (value, inputs) ->
// what is drawn, what the setter got, which left/right moves went on to the focus manager and how
// many sounds played; the shared focus rules (up/down within one tab body, the hint, the focus
// marks by the cursor policy); and a drawn frame of one row of each kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "input/keyboard_checker.h"
#include "input/new_input.h"
#include "platform/render/art/art.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "settings/settings.h"
#include "settings/settings_row_builder.h"
#include "settings/settings_rows.h"
#include "settings/settings_row_scene.h"
#include "support/case_name.h"

namespace game {
namespace {

// Drive turns each of these into one direct call on the event system, with no frame run in
// between, so a case's inputs all arrive within a single frame.
enum class In { Submit, Left, Right, Up, Down };

// A distinct engaged tint, so that a drawn engaged state can be told from plain focus.
constexpr rt::Color kEngagedTint{0.9f, 0.1f, 0.1f, 1.0f};

// The tolerance of 0.002 takes up float noise but is smaller than one step of an 8-bit channel
// (1/255, about 0.0039), so colours one step apart still count as different. Alpha is compared as
// well.
bool SameColor(rt::Color a, rt::Color b) {
    auto near = [](float x, float y) { return x - y < 0.002f && y - x < 0.002f; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

// The base of the fixtures below. It collects the left/right moves that rows hand on and counts
// button sounds from a starting point set by Drive.
class RowTest : public test_support::SettingsRowScene {
protected:
    // The base must run first, because it builds the scene and the body. The event is a static of
    // the row class and the listener captures this fixture, so the id is kept for TearDown to
    // remove it.
    void SetUp() override {
        SettingsRowScene::SetUp();
        unhandledId = SettingsRowBase::OnUnhandledHorizontalMove.addListener([this](int d) { unhandled.push_back(d); });
    }
    void TearDown() override {
        // Without this the static event would keep a callback into a fixture that gtest destroys
        // after the test, and the next test's unhandled move would call it.
        SettingsRowBase::OnUnhandledHorizontalMove.removeListener(unhandledId);
        SettingsRowScene::TearDown();
    }

    // Selects the row (as the focus manager does), then sends the inputs; the sounds counted
    // from after the selection.
    void Drive(SettingsRowBase& row, const std::vector<In>& inputs) {
        // Set before the selection and the inputs, so that every redraw they cause already uses
        // the test's tint.
        row.rowEngagedColor = kEngagedTint;
        // Selecting is what gives the row focus. It can change the row's own state: a chip row
        // puts its cursor back on the first chip here.
        Events().setSelected(&row.gameObject());
        soundsBefore = Sounds();
        for (In in : inputs) {
            switch (in) {
                case In::Submit: Events().sendSubmit(); break;
                case In::Left: Events().sendMove(rt::MoveDirection::Left); break;
                case In::Right: Events().sendMove(rt::MoveDirection::Right); break;
                case In::Up: Events().sendMove(rt::MoveDirection::Up); break;
                case In::Down: Events().sendMove(rt::MoveDirection::Down); break;
            }
        }
    }
    // Played is a running total, so the count is a difference from the snapshot Drive took. Call
    // Drive first; before it, soundsBefore is 0 and the result would be the total since the scene
    // was built.
    int SoundsSince() { return Sounds() - soundsBefore; }
    // The row's background is the image on the row's own object, so this reads the drawn colour
    // and not the colour the row was configured with.
    static rt::Color Tint(const SettingsRowBase& row) { return row.gameObject().getComponent<rt::Image>()->color(); }
    static rt::Color ButtonColor(const rt::Ref<rt::Button>& b) { return b->gameObject().getComponent<rt::Image>()->color(); }

    // One entry for each move handed on, in order: -1 for left, 1 for right. An empty list means
    // that the row used the moves itself or that none were sent.
    std::vector<int> unhandled;
    int unhandledId = 0;
    int soundsBefore = 0;
};

// ------------------------------------------------------------------ segmented

struct SegmentCase {
    std::string name;
    int segments;
    // May lie outside 0 to segments - 1; the row must then draw the nearest segment and leave the
    // stored value alone.
    int value;  // what the getter gives
    std::vector<In> inputs;
    int drawnChosen;  // -1: no segment
    // The values the setter must receive, in order. Moving the cursor while engaged adds nothing
    // here; the submit that picks a segment does.
    std::vector<int> setterCalls;
    bool engagedAfter;
    std::vector<int> unhandled;
    int sounds;
    int cursorShown;  // the segment whose cursor shows, -1 none
};

// RowTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class SegmentedRowCases : public RowTest, public ::testing::WithParamInterface<SegmentCase> {};

TEST_P(SegmentedRowCases, DrawsSetsAndHandsOn) {
    const SegmentCase& c = GetParam();
    SettingsSegmentedRow* row = SettingsRowBuilder::Segmented(*body, "Quality", c.segments);
    int value = c.value;
    std::vector<int> calls;
    // The setter writes the variable the getter reads, so the row behaves as on a real setting:
    // after a pick of segment 2 the getter gives 2 and the redraw must show it.
    row->Bind([&value] { return value; }, [&](int v) {
        calls.push_back(v);
        value = v;
    });
    Drive(*row, c.inputs);

    // Every segment is checked, not just the chosen one, so a second segment left in the active
    // colour fails too. With drawnChosen at -1 all would have to be inactive, and with no segments
    // the loop does not run.
    for (int i = 0; i < c.segments; ++i)
        EXPECT_TRUE(SameColor(ButtonColor(row->segmentButtons[static_cast<std::size_t>(i)]),
                              i == c.drawnChosen ? row->activeBgColor : row->inactiveBgColor))
            << "segment " << i;
    EXPECT_EQ(calls, c.setterCalls);
    EXPECT_EQ(row->IsEngaged(), c.engagedAfter);
    EXPECT_EQ(unhandled, c.unhandled);
    EXPECT_EQ(SoundsSince(), c.sounds);
    // The cursor is separate from the chosen segment: after engaging at 0 and moving right,
    // segment 0 is still drawn as chosen while the cursor shows on segment 1.
    for (int i = 0; i < c.segments; ++i)
        EXPECT_EQ(row->segmentFocusCursors[static_cast<std::size_t>(i)]->activeSelf(), i == c.cursorShown) << i;
}

// Engaging is silent; each cursor step and the final pick make one sound. In
// SubmitPicksTheCursorsSegmentAndLeaves the cursor goes 0, 1, 2 (two sounds), then the submit
// calls the setter with 2 (the third) and ends the engaged state. At the last segment an engaged
// right is swallowed: no sound, and nothing handed on. A row without segments still engages, but
// has nowhere to move, so it hands right and left on as 1 and -1.
INSTANTIATE_TEST_SUITE_P(
    Rows, SegmentedRowCases,
    ::testing::Values(
        SegmentCase{"GetterSevenOfThreeDrawsTheLast", 3, 7, {}, 2, {}, false, {}, 0, -1},
        SegmentCase{"GetterMinusOneDrawsTheFirst", 3, -1, {}, 0, {}, false, {}, 0, -1},
        SegmentCase{"NoSegmentsHandLeftRightOnEvenEngaged", 0, 0, {In::Submit, In::Right, In::Left}, -1, {}, true,
                    {1, -1}, 0, -1},
        SegmentCase{"NotEngagedRightGoesToTheFocusManager", 3, 1, {In::Right}, 1, {}, false, {1}, 0, -1},
        SegmentCase{"EngagedRightMovesTheCursorOnly", 3, 0, {In::Submit, In::Right}, 0, {}, true, {}, 1, 1},
        SegmentCase{"SubmitPicksTheCursorsSegmentAndLeaves", 3, 0, {In::Submit, In::Right, In::Right, In::Submit}, 2,
                    {2}, false, {}, 3, -1},
        SegmentCase{"RightAtTheLastSegmentStaysSilent", 3, 2, {In::Submit, In::Right}, 2, {}, true, {}, 0, 2},
        SegmentCase{"EngagingStartsAtTheCurrentValue", 4, 3, {In::Submit, In::Left}, 3, {}, true, {}, 1, 2}),
    test_support::CaseName{});

// ------------------------------------------------------------------ chips

struct ChipCase {
    std::string name;
    int chips;
    // Bit i stands for chip i, so 5 (binary 101) is chips 0 and 2.
    int mask;
    int focusedBefore;  // the row's focused chip before it gains focus
    std::vector<In> inputs;
    // The setter receives the whole new mask, not the index of the chip that changed.
    std::vector<int> setterCalls;
    int drawnMask;
    bool engagedAfter;
    std::vector<int> unhandled;
    int sounds;
    // The chip whose focus ring shows, or -1 for none, as while the row is not engaged.
    int ringShown;
};

class ChipRowCases : public RowTest, public ::testing::WithParamInterface<ChipCase> {};

TEST_P(ChipRowCases, DrawsTogglesAndHandsOn) {
    const ChipCase& c = GetParam();
    SettingsChipRow* row = SettingsRowBuilder::Chips(*body, "DropAlerts", c.chips);
    int mask = c.mask;
    std::vector<int> calls;
    row->Bind([&mask] { return mask; }, [&](int m) {
        calls.push_back(m);
        mask = m;
    });
    // Must come before Drive, whose selection is expected to put the cursor back on chip 0. With 2
    // set here, the GainingFocus case proves that reset.
    row->focusedChip = c.focusedBefore;
    Drive(*row, c.inputs);

    // The bit test binds tighter than the ?:, so it is the condition. A drawnMask of 5 shifted by
    // 0, 1 and 2 gives 5, 2 and 1, whose low bits 1, 0, 1 mean on, off, on.
    for (int i = 0; i < c.chips; ++i)
        EXPECT_TRUE(SameColor(ButtonColor(row->chips[static_cast<std::size_t>(i)]),
                              (c.drawnMask >> i) & 1 ? SettingsToggleRow::AccentOnColor : row->inactiveBgColor))
            << "chip " << i;
    EXPECT_EQ(calls, c.setterCalls);
    EXPECT_EQ(row->IsEngaged(), c.engagedAfter);
    EXPECT_EQ(unhandled, c.unhandled);
    EXPECT_EQ(SoundsSince(), c.sounds);
    for (int i = 0; i < c.chips; ++i)
        EXPECT_EQ(row->chipFocusRings[static_cast<std::size_t>(i)]->activeSelf(), i == c.ringShown) << i;
}

// Unlike a segment pick, a submit on a chip keeps the row engaged. In
// EngagedSubmitsToggleAndStayEngaged the right moves to chip 1, the next submit sets bit 1 (mask
// 2) and the last clears it (mask 0): three sounds, as engaging is silent.
// SubmitSetsTheBitOnTopOfTheMask starts at 1 and adds bit 2, so the setter gets 1 + 4 = 5 and chip
// 0 stays on.
INSTANTIATE_TEST_SUITE_P(
    Rows, ChipRowCases,
    ::testing::Values(
        ChipCase{"MaskFiveDrawsChipsZeroAndTwo", 3, 5, 0, {}, {}, 5, false, {}, 0, -1},
        ChipCase{"GainingFocusPutsTheCursorOnTheFirstChip", 3, 0, 2, {In::Submit}, {}, 0, true, {}, 0, 0},
        ChipCase{"EngagedSubmitsToggleAndStayEngaged", 3, 0, 0, {In::Submit, In::Right, In::Submit, In::Submit},
                 {2, 0}, 0, true, {}, 3, 1},
        ChipCase{"SubmitSetsTheBitOnTopOfTheMask", 3, 1, 0, {In::Submit, In::Right, In::Right, In::Submit}, {5}, 5,
                 true, {}, 3, 2},
        ChipCase{"RightAtTheLastChipIsTakenSilently", 2, 0, 0, {In::Submit, In::Right, In::Right}, {}, 0, true, {}, 1,
                 1},
        ChipCase{"NotEngagedLeftGoesToTheFocusManager", 3, 0, 0, {In::Left}, {}, 0, false, {-1}, 0, -1}),
    test_support::CaseName{});

// ------------------------------------------------------------------ slider

struct SliderCase {
    std::string name;
    // A step of 0 is a valid input and must act as 1.
    int min, max, step;
    int value;
    // False passes an empty function to Bind. If either is missing, the row cannot step, and
    // left/right go on even while it is engaged.
    bool withGetter, withSetter;
    std::vector<In> inputs;
    std::vector<int> setterCalls;
    std::string text;  // the read-out after
    bool engagedAfter;
    std::vector<int> unhandled;
    int sounds;
};

class SliderRowCases : public RowTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderRowCases, StepsAndHandsOn) {
    const SliderCase& c = GetParam();
    SettingsSliderRow* row = SettingsRowBuilder::Slider(*body, "Music");
    int value = c.value;
    std::vector<int> calls;
    // Both stay empty unless the case asks for them; an empty std::function tells the row that
    // this side is not bound.
    std::function<int()> get;
    std::function<void(int)> set;
    if (c.withGetter) get = [&value] { return value; };
    if (c.withSetter) set = [&](int v) {
        calls.push_back(v);
        value = v;
    };
    // The step comes last here, after the getter and setter, although the case lists it right
    // after the maximum.
    row->Bind(c.min, c.max, get, set, c.step);
    Drive(*row, c.inputs);

    EXPECT_EQ(calls, c.setterCalls);
    EXPECT_EQ(row->valueText->text(), c.text);
    EXPECT_EQ(row->IsEngaged(), c.engagedAfter);
    EXPECT_EQ(unhandled, c.unhandled);
    EXPECT_EQ(SoundsSince(), c.sounds);
    // Without a getter the row has no way to learn the local value, so there is nothing to compare
    // the slider with.
    if (c.withGetter) {
        EXPECT_EQ(static_cast<int>(row->slider->value()), value) << "the slider shows the setting";
    }
}

// Steps are clamped to the range: 2 - 3 = -1 becomes 0, and the setter gets 0 with one sound. At
// 10 of 10 a right leaves the value unchanged, so there is no setter call and no sound, but the
// move still counts as used and is not handed on. Both submits, the one that engages and the one
// that leaves, are silent.
INSTANTIATE_TEST_SUITE_P(
    Rows, SliderRowCases,
    ::testing::Values(
        SliderCase{"ReadsValueOfMaximum", 0, 10, 1, 3, true, true, {}, {}, "3 / 10", false, {}, 0},
        SliderCase{"StepZeroStepsByOne", 0, 10, 0, 5, true, true, {In::Submit, In::Right}, {6}, "6 / 10", true, {}, 1},
        SliderCase{"StepThreeStopsAtTheMinimum", 0, 10, 3, 2, true, true, {In::Submit, In::Left}, {0}, "0 / 10", true,
                   {}, 1},
        SliderCase{"AtTheMaximumRightChangesNothingAndKeepsTheTab", 0, 10, 1, 10, true, true, {In::Submit, In::Right},
                   {}, "10 / 10", true, {}, 0},
        SliderCase{"WithoutASetterLeftRightGoOn", 0, 10, 1, 4, true, false, {In::Submit, In::Right}, {}, "4 / 10",
                   true, {1}, 0},
        SliderCase{"WithoutAGetterLeftRightGoOn", 0, 10, 1, 4, false, true, {In::Submit, In::Left}, {}, "", true, {-1},
                   0},
        SliderCase{"NotEngagedRightGoesToTheFocusManager", 0, 10, 1, 4, true, true, {In::Right}, {}, "4 / 10", false,
                   {1}, 0},
        SliderCase{"ASecondSubmitLeaves", 0, 10, 1, 4, true, true, {In::Submit, In::Submit}, {}, "4 / 10", false, {},
                   0}),
    test_support::CaseName{});

// The two values tell the rounding rules apart: half to even gives 2 and 4, half away from zero
// would give 3 and 4, and cutting off the fraction 2 and 3.
TEST_F(RowTest, ASliderDragRoundsHalvesToEven) {
    SettingsSliderRow* row = SettingsRowBuilder::Slider(*body, "Music");
    int value = 0;
    std::vector<int> calls;
    row->Bind(0, 10, [&value] { return value; }, [&](int v) {
        calls.push_back(v);
        value = v;
    });
    // With whole numbers on, the slider itself would round the value before the row saw the half.
    row->slider->setWholeNumbers(false);  // as a continuous drag reports
    row->slider->setValue(2.5f);
    row->slider->setValue(3.5f);
    EXPECT_EQ(calls, (std::vector<int>{2, 4}));
    EXPECT_EQ(row->valueText->text(), "4 / 10");
}

// ------------------------------------------------------------------ toggle and button

struct ToggleCase {
    std::string name;
    bool value;
    std::vector<In> inputs;
    // One entry for each submit, as a toggle writes at once without engaging first.
    std::vector<bool> setterCalls;
    bool drawnOn;
    std::vector<int> unhandled;
    int sounds;
};

class ToggleRowCases : public RowTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleRowCases, FlipsAtOnceAndNeverEngages) {
    const ToggleCase& c = GetParam();
    SettingsToggleRow* row = SettingsRowBuilder::Toggle(*body, "Vibration");
    bool value = c.value;
    std::vector<bool> calls;
    row->Bind([&value] { return value; }, [&](bool v) {
        calls.push_back(v);
        value = v;
    });
    Drive(*row, c.inputs);

    EXPECT_EQ(calls, c.setterCalls);
    EXPECT_EQ(row->toggle->isOn(), c.drawnOn);
    // The drawn colour is checked apart from isOn, so a toggle whose state changed without a
    // redraw fails.
    EXPECT_TRUE(SameColor(row->toggle->gameObject().getComponent<rt::Image>()->color(),
                          c.drawnOn ? SettingsToggleRow::AccentOnColor : row->offBgColor));
    EXPECT_FALSE(row->IsEngaged());
    // The background is drawn with the row's own alpha, so the expected colour must go through
    // WithRowAlpha as well. Drive has set a distinct engaged tint, which would show up here if the
    // row ever took it.
    EXPECT_TRUE(SameColor(Tint(*row), SettingsRowBase::WithRowAlpha(row->rowFocusColor))) << "never the engaged tint";
    EXPECT_EQ(unhandled, c.unhandled);
    EXPECT_EQ(SoundsSince(), c.sounds);
}

// In LeftAndRightAlwaysGoOn the submit turns the toggle off with one sound; the two moves after it
// are handed on as 1 and -1 and add no sound.
INSTANTIATE_TEST_SUITE_P(
    Rows, ToggleRowCases,
    ::testing::Values(ToggleCase{"SubmitTurnsItOnWithOneSound", false, {In::Submit}, {true}, true, {}, 1},
                      ToggleCase{"TwoSubmitsTurnItBackOff", false, {In::Submit, In::Submit}, {true, false}, false, {}, 2},
                      ToggleCase{"LeftAndRightAlwaysGoOn", true, {In::Submit, In::Right, In::Left}, {false}, false,
                                 {1, -1}, 1},
                      ToggleCase{"DrawsTheStoredValue", true, {}, {}, true, {}, 0}),
    test_support::CaseName{});

// The first pass leaves out the off knob and must fall back to the colour style as a whole, even
// though the toggle is on and does not need that picture. The second pass gives all four. One
// picture serves for every slot, since the checks look at the style and not at the image.
TEST_F(RowTest, AToggleDrawsInSpritesOnlyWithAllFour) {
    const rt::Sprite sprite = rt::Art::sprite("Images/UI/Cursor");
    ASSERT_TRUE(sprite.valid());
    for (int given = 3; given <= 4; ++given) {
        SCOPED_TRACE(given);
        SettingsToggleRow* row = SettingsRowBuilder::Toggle(*body, "Shake" + std::to_string(given));
        row->onBackgroundSprite = sprite;
        row->offBackgroundSprite = sprite;
        row->onKnobSprite = sprite;
        if (given == 4) row->offKnobSprite = sprite;
        // The sprites must be in place before this call: nothing after it asks the row to draw
        // again before the checks.
        row->Bind([] { return true; }, [](bool) {});
        const rt::Image* bg = row->toggle->gameObject().getComponent<rt::Image>();
        if (given == 3) {
            EXPECT_TRUE(SameColor(bg->color(), SettingsToggleRow::AccentOnColor)) << "the colour style";
            EXPECT_TRUE(row->offLabel->gameObject().activeSelf());
            // A pivot at the right edge (x = 1) is how the colour style places the knob for on;
            // the sprite style is checked by the knob's position instead.
            EXPECT_EQ(row->knob->pivot().x, 1.0f);
        } else {
            // White is the neutral tint, which leaves the picture's own colours as they are.
            EXPECT_TRUE(SameColor(bg->color(), rt::Color::white())) << "the sprite style";
            EXPECT_EQ(row->knob->anchoredPosition().x, SettingsToggleRow::LegacyKnobOnX);
            EXPECT_FALSE(row->offLabel->gameObject().activeSelf()) << "only the on text while on";
        }
        EXPECT_EQ(row->onLabel->text(), "ON");
    }
}

TEST_F(RowTest, AButtonRowRunsItsActionOnSubmitWithOneSound) {
    SettingsButtonRow* row = SettingsRowBuilder::Button(*body, "Terms");
    int runs = 0;
    row->Bind("Open", [&runs] { ++runs; });
    EXPECT_EQ(row->buttonText->text(), "Open");
    // The right after the submit shows that running the action does not make the row hold on to
    // left/right: the move must still be handed on.
    Drive(*row, {In::Submit, In::Right});
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(SoundsSince(), 1);
    EXPECT_EQ(unhandled, (std::vector<int>{1}));
    // The click goes straight to the button, past the event system. The sound count was read
    // before it, so the expected single sound belongs to the submit.
    ASSERT_TRUE(row->actionButton->click()) << "a tap runs it too";
    EXPECT_EQ(runs, 2);
}

// The values change behind the rows' backs, as when a setting is altered elsewhere. Refresh must
// show them without treating the redraw as a user's change, which would write the setting again
// and play a sound.
TEST_F(RowTest, RefreshRedrawsWithoutSetterOrSound) {
    SettingsSegmentedRow* seg = SettingsRowBuilder::Segmented(*body, "Quality", 3);
    SettingsToggleRow* tog = SettingsRowBuilder::Toggle(*body, "Vibration");
    int segValue = 0;
    bool togValue = false;
    int setterCalls = 0;
    seg->Bind([&] { return segValue; }, [&](int) { ++setterCalls; });
    tog->Bind([&] { return togValue; }, [&](bool) { ++setterCalls; });
    // Taken after the rows are bound, so that the comparison covers the two Refresh calls alone.
    const int before = Sounds();
    segValue = 1;
    togValue = true;
    seg->Refresh();
    tog->Refresh();
    EXPECT_TRUE(SameColor(ButtonColor(seg->segmentButtons[1]), seg->activeBgColor));
    EXPECT_TRUE(tog->toggle->isOn());
    EXPECT_EQ(setterCalls, 0);
    EXPECT_EQ(Sounds(), before);
}

// ------------------------------------------------------------------ shared focus rules

TEST_F(RowTest, UpAndDownMoveOnlyBetweenRowsOfOneBody) {
    // The tab button above the first row, as the scene's navigation gives it.
    rt::GameObject* tabs = rt::ui::createObject(*body->parent(), "TabButton");
    // Its object is a sibling of the body, not a child, which puts this button outside the tab
    // body that up/down must stay in.
    rt::Button* tab = tabs->addComponent<rt::Button>();
    SettingsSliderRow* first = SettingsRowBuilder::Slider(*body, "Music");
    SettingsToggleRow* second = SettingsRowBuilder::Toggle(*body, "Vibration");
    int music = 3;
    first->Bind(0, 10, [&] { return music; }, [&](int v) { music = v; });
    SettingsRowBuilder::LinkVertical({first, second});
    // The order is up, down, left, right. The call comes after LinkVertical so that the link to
    // the tab button stays in force, and it names the second row again because it sets all four
    // neighbours.
    first->setNeighbours(tab, second, nullptr, nullptr);

    Events().setSelected(&first->gameObject());
    // The row must be engaged here, or the later check that leaving clears the engaged state would
    // prove nothing.
    ASSERT_TRUE(Events().sendSubmit());
    ASSERT_TRUE(first->IsEngaged());
    EXPECT_FALSE(Events().sendMove(rt::MoveDirection::Up)) << "the event is not used";
    EXPECT_EQ(Events().selected(), &first->gameObject()) << "up to the tab button does nothing";
    EXPECT_TRUE(first->IsEngaged());

    // Being engaged holds left/right but not up/down, so the player can leave a slider without a
    // second submit.
    EXPECT_TRUE(Events().sendMove(rt::MoveDirection::Down));
    EXPECT_EQ(Events().selected(), &second->gameObject());
    EXPECT_FALSE(first->IsEngaged()) << "leaving clears the engaged state";
    EXPECT_TRUE(SameColor(Tint(*first), SettingsRowBase::WithRowAlpha(first->rowDefaultColor)));
    EXPECT_FALSE(first->focusRing->activeSelf());
    EXPECT_TRUE(second->focusRing->activeSelf());
    EXPECT_FALSE(Events().sendMove(rt::MoveDirection::Down)) << "no row below";
}

// The last step matters as well: a hint hidden by an empty text must come back when a text is set
// again.
TEST_F(RowTest, AnEmptyHintHidesTheHintAndATextShowsIt) {
    SettingsToggleRow* row = SettingsRowBuilder::Toggle(*body, "Vibration");
    rt::GameObject& hint = row->hintText->gameObject();
    row->SetHint("Shakes the phone on hits");
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_EQ(row->Hint(), "Shakes the phone on hits");
    row->SetHint("");
    EXPECT_FALSE(hint.activeSelf());
    row->SetHint("Again");
    EXPECT_TRUE(hint.activeSelf());
    row->SetLabel("Vibration");
    EXPECT_EQ(row->Label(), "Vibration");
}

struct PolicyCase {
    std::string name;
    bool pc;
    bool keyboardOn;
    // In the three cases the marks show when at least one of the two flags is set.
    bool marksShown;
};

class RowFocusPolicy : public RowTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(RowFocusPolicy, MarksShowOnlyWhereCursorsAreAllowed) {
    const PolicyCase& c = GetParam();
    // SetUp has set isPC to true for the cursors, so the case's flags go in after it, and before
    // the row is built and focused.
    KeyboardChecker::isPC = c.pc;
    KeyboardChecker::keyboardOn = c.keyboardOn;
    SettingsSliderRow* row = SettingsRowBuilder::Slider(*body, "Music");
    int v = 1;
    row->Bind(0, 10, [&] { return v; }, [&](int x) { v = x; });
    Drive(*row, {In::Submit});
    // The row engages even where no marks may show: the policy governs the drawing and not the
    // state.
    ASSERT_TRUE(row->IsEngaged());
    EXPECT_EQ(row->focusRing->activeSelf(), c.marksShown);
    EXPECT_EQ(row->navCursor->activeSelf(), c.marksShown);
    // With the marks hidden the background falls back to the default tint, not to the focus tint.
    EXPECT_TRUE(SameColor(Tint(*row), SettingsRowBase::WithRowAlpha(c.marksShown ? kEngagedTint : row->rowDefaultColor)));
    // The engaged tint was given with alpha 1, so this shows that the row replaces the alpha of
    // whichever tint it draws.
    EXPECT_EQ(Tint(*row).a, SettingsRowBase::RowBackgroundAlpha);
}

INSTANTIATE_TEST_SUITE_P(Rows, RowFocusPolicy,
                         ::testing::Values(PolicyCase{"Desktop", true, false, true},
                                           PolicyCase{"PhoneWithAKeyboardInUse", false, true, true},
                                           PolicyCase{"TouchOnlyPhone", false, false, false}),
                         test_support::CaseName{});

// ------------------------------------------------------------------ a drawn frame

// One row of each kind, the slider focused and engaged: the ring is drawn around the focused row
// only, and the background shows the engaged tint there and the default tint elsewhere.
TEST_F(RowTest, ADrawnFrameShowsTheRingAndTheEngagedTint) {
    SettingsToggleRow* toggle = SettingsRowBuilder::Toggle(*body, "Vibration");
    SettingsSegmentedRow* seg = SettingsRowBuilder::Segmented(*body, "Quality", 3);
    SettingsChipRow* chips = SettingsRowBuilder::Chips(*body, "DropAlerts", 3);
    SettingsSliderRow* slider = SettingsRowBuilder::Slider(*body, "Music");
    SettingsButtonRow* button = SettingsRowBuilder::Button(*body, "Terms");
    bool on = true;
    int quality = 1, mask = 5, music = 4;
    toggle->Bind([&] { return on; }, [&](bool v) { on = v; });
    seg->Bind([&] { return quality; }, [&](int v) { quality = v; });
    chips->Bind([&] { return mask; }, [&](int v) { mask = v; });
    slider->Bind(0, 10, [&] { return music; }, [&](int v) { music = v; });
    button->Bind("Open", [] {});
    SettingsRowBuilder::LinkVertical({toggle, seg, chips, slider, button});
    Drive(*slider, {In::Submit});
    // The colours and the ring reach the painter's pixels when a frame is drawn, so frames must
    // run between the submit and the read.
    Frames(2);
    const std::vector<std::uint32_t> px = painter->readPixels();
    // The pixel rows are stored from the top while screen y counts from the bottom, hence the
    // flip: y = 0 reads row 719, starting at index 719 * 1280 = 920320. The point must lie on the
    // screen.
    auto at = [&](float x, float y) {  // screen pixels, origin bottom left
        const int ix = static_cast<int>(x), iy = static_cast<int>(y);
        return rt::unpackRgba(px[static_cast<std::size_t>((kHeight - 1 - iy) * kWidth + ix)]);
    };
    auto ringPixels = [&](const SettingsRowBase& row) {  // bright pixels in the band 1-3 units outside
        const rt::Rect r = rt::rectOf(row.gameObject())->screenRect();
        int n = 0;
        // Samples two lines just above the top edge and leaves out 20 pixels at either end, so a
        // row w pixels wide can count up to about 2 * (w - 40).
        for (float x = r.x + 20.0f; x < r.xMax() - 20.0f; x += 1.0f)
            for (float dy : {1.5f, 2.5f}) {
                const rt::Color c = at(x, r.yMax() + dy);
                // The limit on blue keeps white pixels, such as text, from being counted as the
                // yellow frame.
                if (c.r > 0.6f && c.g > 0.5f && c.b < 0.6f) ++n;  // the yellow frame
            }
        return n;
    };
    EXPECT_GT(ringPixels(*slider), 400) << "the ring over the focused row's top edge";
    EXPECT_EQ(ringPixels(*toggle), 0);
    EXPECT_EQ(ringPixels(*button), 0);

    // The background just inside the row's left edge, under the label's margin.
    auto background = [&](const SettingsRowBase& row) {
        // The sample point lies 10 pixels in from the left edge and 8 up from the bottom one.
        const rt::Rect r = rt::rectOf(row.gameObject())->screenRect();
        return at(r.x + 10.0f, r.y + 8.0f);
    };
    const rt::Color engaged = background(*slider);
    const rt::Color plain = background(*toggle);
    // The tint's red is 0.9, and 0.9 * 0.6 = 0.54, so 0.45 leaves some room while staying far
    // above the default tint's limit of 0.1.
    EXPECT_GT(engaged.r, 0.45f) << "the engaged tint at alpha 0.6 over the dark screen";
    EXPECT_LT(plain.r, 0.1f) << "the default tint";
    // Checks the whole chain of parents, so a cursor that is active itself but sits under a hidden
    // object fails.
    EXPECT_TRUE(slider->navCursor->activeInHierarchy());
}

// ------------------------------------------------------------------ rows bound to the settings

// Turns this frame's arrows and Enter into the event system's moves and submits, as the settings
// screen's focus manager hands them to the selected row.
class KeyRelay : public rt::Component {
public:
    void update() override {
        rt::EventSystem* es = rt::EventSystem::current();
        if (!es) return;
        using rt::Key;
        // The checks are independent, so several keys pressed in one frame are all sent, the moves
        // before the submit.
        if (NewInput::KDown(Key::UpArrow)) es->sendMove(rt::MoveDirection::Up);
        if (NewInput::KDown(Key::DownArrow)) es->sendMove(rt::MoveDirection::Down);
        if (NewInput::KDown(Key::LeftArrow)) es->sendMove(rt::MoveDirection::Left);
        if (NewInput::KDown(Key::RightArrow)) es->sendMove(rt::MoveDirection::Right);
        if (NewInput::KDown(Key::Enter)) es->sendSubmit();
    }
};

TEST_F(RowTest, ScriptedKeysDriveOneRowOfEachKindIntoTheStoredSettings) {
    SettingsToggleRow* vibration = SettingsRowBuilder::Toggle(*body, "Vibration");
    SettingsSegmentedRow* wide = SettingsRowBuilder::Segmented(*body, "WideView", 3);
    SettingsChipRow* alerts = SettingsRowBuilder::Chips(*body, "DropAlerts", 3);
    SettingsSliderRow* music = SettingsRowBuilder::Slider(*body, "Music");
    SettingsButtonRow* shake = SettingsRowBuilder::Button(*body, "ShakeOff");
    // The settings' own functions serve as getter and setter, so the checks at the end read what
    // was stored and not a local copy.
    vibration->Bind(Settings::Vibration, Settings::SetVibration);
    wide->Bind(Settings::WideView, Settings::SetWideView);
    alerts->Bind(Settings::DropAlertMask, Settings::SetDropAlertMask);
    music->Bind(0, 10, Settings::BgmVolume, Settings::SetBgmVolume, 1);
    shake->Bind("Off", [] { Settings::SetScreenShake(false); });
    SettingsRowBuilder::LinkVertical({vibration, wide, alerts, music, shake});
    // The scene has no focus manager of its own, so the relay carries the keys to the selected
    // row. It must be added before the first key is tapped.
    body->addComponent<KeyRelay>();
    // The key script counts its steps from these starting values, so a different default in the
    // fresh data folder stops the test here and not with a puzzling result later.
    ASSERT_TRUE(Settings::Vibration());
    ASSERT_EQ(Settings::WideView(), 2);
    ASSERT_EQ(Settings::DropAlertMask(), 3);
    ASSERT_EQ(Settings::BgmVolume(), 5);
    ASSERT_TRUE(Settings::ScreenShake());
    Events().setSelected(&vibration->gameObject());

    using rt::Key;
    // Wide view engages at 2, two lefts bring the cursor to 0 and Enter picks it. The alerts start
    // at mask 3 with the cursor on chip 0; two rights reach chip 2 and Enter gives 3 + 4 = 7. That
    // row stays engaged, yet Down still leaves it. Music steps 5, 6, 7 and stores each step at
    // once, so it needs no closing Enter.
    for (Key k : {Key::Enter,                                            // vibration off
                  Key::DownArrow, Key::Enter, Key::LeftArrow, Key::LeftArrow, Key::Enter,  // wide view 0
                  Key::DownArrow, Key::Enter, Key::RightArrow, Key::RightArrow, Key::Enter,  // alert bit 2 on
                  Key::DownArrow, Key::Enter, Key::RightArrow, Key::RightArrow,  // music 7
                  Key::DownArrow, Key::Enter})                            // the button
        Tap(k);

    EXPECT_FALSE(Settings::Vibration());
    EXPECT_EQ(Settings::WideView(), 0);
    EXPECT_EQ(Settings::DropAlertMask(), 7);
    EXPECT_EQ(Settings::BgmVolume(), 7);
    EXPECT_FALSE(Settings::ScreenShake());
    // Four downs across five rows end on the last one, and its submit leaves the selection where
    // it is.
    EXPECT_EQ(Events().selected(), &shake->gameObject());
    EXPECT_EQ(music->valueText->text(), "7 / 10");
}

}  // namespace
}  // namespace game
