// The navigators' shared operations on plain inputs and a fake real clock: the repeat of a held
// key or stick in both variants, the direction precedence and the stick's reading, the three
// scoring rules, grid steps and column counts, the edge gestures, the scroll that shows a cell,
// and pressing widgets (press-and-hold, disabled buttons).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navigation/nav_toolkit.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/ui.h"
#include "support/case_name.h"

namespace game {
namespace {

using nav::RepeatKind;
// A hundredth of a second per frame turns held times into whole frame counts. The sums of this
// step are inexact in float, so the cases below hold for 0.36 or 0.98 s instead of stopping
// exactly on a repeat instant such as 0.35.
constexpr float kFrame = 0.01f;

// ------------------------------------------------------------------ direction repeat

struct RepeatCase {
    std::string name;
    RepeatKind kind;
    bool stick;      // the left stick instead of a key
    float heldFor;   // seconds held after the press
    int steps;       // moves made, the press included
};

// The same held time is played through the key path or the stick path, so both must give equal
// step counts for the same repeat kind.
class RepeatSteps : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatSteps, HeldTimeGivesSteps) {
    const RepeatCase& c = GetParam();
    nav::RepeatState s;
    int steps = 0;
    // Returning true reports that the cursor moved. The result matters: a false return ends an
    // accelerating hold, as the blocked-move test shows.
    const auto move = [&steps](rt::Vec2i) {
        ++steps;
        return true;
    };
    // Adding 0.5 before the cast rounds to the nearest frame. Without it a quotient such as 29.999
    // would be cut to 29 and the hold would be a frame short.
    const int frames = static_cast<int>(c.heldFor / kFrame + 0.5f);
    if (c.stick) {
        // The stick has no separate press call, so the loop runs one extra time: the call at f = 0
        // makes the immediate first step and the remaining calls are the held frames. The slight
        // 0.1 on y must not matter, as the reading picks one axis.
        for (int f = 0; f <= frames; ++f) nav::HandleStickRepeat(s, c.kind, {0.9f, 0.1f}, kFrame, move);
    } else {
        // The press itself moves once, which is why the shortest holds expect 1 and not 0. For
        // 0.98 s accelerating the count is the press, five repeats from 0.35 to 0.75 and four more
        // at 0.80, 0.85, 0.90 and 0.95, so 10. The fixed kind gets the press and seven repeats, so
        // 8.
        nav::PressDirection(s, c.kind, {1, 0}, move);
        for (int f = 0; f < frames; ++f) nav::HoldDirection(s, c.kind, true, kFrame, move);
    }
    EXPECT_EQ(steps, c.steps);
}

// Accelerating: repeats at 0.35, 0.45, 0.55, 0.65, 0.75, then every 0.05 s; fixed: every 0.1 s.
INSTANTIATE_TEST_SUITE_P(
    BothVariants, RepeatSteps,
    ::testing::Values(RepeatCase{"KeyBeforeTheFirstDelay", RepeatKind::Accelerating, false, 0.30f, 1},
                      RepeatCase{"KeyAtTheFirstDelay", RepeatKind::Accelerating, false, 0.36f, 2},
                      RepeatCase{"AcceleratingKeyAfterFiveRepeats", RepeatKind::Accelerating, false, 0.78f, 6},
                      RepeatCase{"AcceleratingKeyFasterAfterFive", RepeatKind::Accelerating, false, 0.98f, 10},
                      RepeatCase{"FixedKeyKeepsATenthOfASecond", RepeatKind::Fixed, false, 0.98f, 8},
                      RepeatCase{"AcceleratingStick", RepeatKind::Accelerating, true, 0.98f, 10},
                      RepeatCase{"FixedStick", RepeatKind::Fixed, true, 0.98f, 8},
                      RepeatCase{"FixedStickBeforeTheFirstDelay", RepeatKind::Fixed, true, 0.30f, 1}),
    test_support::CaseName{});

// The two kinds differ in what a false return from the move does to the hold. Accelerating gives
// up after the failed press and waits for a new one; fixed goes on at its usual pace, so 100
// frames give the press and seven repeats, 8 tries in all.
TEST(RepeatBlocked, AnAcceleratingBlockedMoveStopsUntilPressedAgainAFixedOneKeepsTrying) {
    for (RepeatKind kind : {RepeatKind::Accelerating, RepeatKind::Fixed}) {
        SCOPED_TRACE(kind == RepeatKind::Fixed ? "fixed" : "accelerating");
        nav::RepeatState s;
        int tries = 0;
        const auto blocked = [&tries](rt::Vec2i) {
            ++tries;
            return false;
        };
        nav::PressDirection(s, kind, {0, -1}, blocked);
        for (int f = 0; f < 100; ++f) nav::HoldDirection(s, kind, true, kFrame, blocked);
        EXPECT_EQ(tries, kind == RepeatKind::Fixed ? 8 : 1) << "one second held against the border";
        // Passing false for the held flag is how a release is reported. It must clear the state
        // without trying a move, or the counts after the next press would be one higher than 9 and
        // 2.
        nav::HoldDirection(s, kind, false, kFrame, blocked);  // released
        EXPECT_FALSE(s.held);
        nav::PressDirection(s, kind, {0, -1}, blocked);
        EXPECT_EQ(tries, kind == RepeatKind::Fixed ? 9 : 2) << "a new press tries once more";
    }
}

// Four frames of 0.01 s are far shorter than the first repeat delay, so each recorded move comes
// from a change of direction or a fresh hold and none from a repeat.
TEST(RepeatStick, ANewDirectionStepsAtOnceAndRestEndsTheHold) {
    nav::RepeatState s;
    std::vector<rt::Vec2i> moves;
    const auto move = [&moves](rt::Vec2i d) {
        moves.push_back(d);
        return true;
    };
    nav::HandleStickRepeat(s, RepeatKind::Accelerating, {0.8f, 0.0f}, kFrame, move);
    // The stick swings from right to down with no rest between, and the changed direction alone is
    // enough for an immediate step.
    nav::HandleStickRepeat(s, RepeatKind::Accelerating, {0.0f, -0.8f}, kFrame, move);
    // Both axes are too weak to count as a direction, so this frame ends the hold. Without it the
    // next frame would continue the downward hold and the third move would be missing.
    nav::HandleStickRepeat(s, RepeatKind::Accelerating, {0.2f, 0.2f}, kFrame, move);
    EXPECT_FALSE(s.held);
    nav::HandleStickRepeat(s, RepeatKind::Accelerating, {0.0f, -0.8f}, kFrame, move);
    EXPECT_EQ(moves, (std::vector<rt::Vec2i>{{1, 0}, {0, -1}, {0, -1}}));
}

struct KeysCase {
    std::string name;
    // The four flags are up, down, left and right, in the order of their precedence: the first one
    // set decides and the rest are ignored, so opposite keys do not cancel out.
    nav::DirectionKeys pressed;
    // Positive y is up, here and in the other direction tables; {0, 0} means no direction.
    rt::Vec2i dir;
};
class DirectionPrecedence : public ::testing::TestWithParam<KeysCase> {};
TEST_P(DirectionPrecedence, OneDirectionPerFrame) { EXPECT_EQ(nav::FirstDirection(GetParam().pressed), GetParam().dir); }
INSTANTIATE_TEST_SUITE_P(KeysTogether, DirectionPrecedence,
                         ::testing::Values(KeysCase{"None", {}, {0, 0}},
                                           KeysCase{"UpAndDown", {true, true, false, false}, {0, 1}},
                                           KeysCase{"DownAndLeft", {false, true, true, false}, {0, -1}},
                                           KeysCase{"LeftAndRight", {false, false, true, true}, {-1, 0}},
                                           KeysCase{"RightAlone", {false, false, false, true}, {1, 0}},
                                           KeysCase{"AllFour", {true, true, true, true}, {0, 1}}),
                         test_support::CaseName{});

// A reading of exactly 0.5 is still rest. Beyond that the stronger axis wins and gives a unit
// step, and equal strengths go to the vertical axis, so {0.6, 0.6} is up and {-0.6, -0.6} is down.
struct StickCase {
    std::string name;
    rt::Vec2 stick;
    rt::Vec2i dir;
};
class StickReading : public ::testing::TestWithParam<StickCase> {};
TEST_P(StickReading, ReadsOneAxis) { EXPECT_EQ(nav::StickDirection(GetParam().stick), GetParam().dir); }
INSTANTIATE_TEST_SUITE_P(Stick, StickReading,
                         ::testing::Values(StickCase{"AtHalfTravelNothing", {0.5f, 0.0f}, {0, 0}},
                                           StickCase{"MostlyLeft", {-0.8f, 0.3f}, {-1, 0}},
                                           StickCase{"MostlyDown", {0.3f, -0.8f}, {0, -1}},
                                           StickCase{"ExactlyFortyFiveDegreesIsVertical", {0.6f, 0.6f}, {0, 1}},
                                           StickCase{"FortyFiveDownLeftIsDown", {-0.6f, -0.6f}, {0, -1}}),
                         test_support::CaseName{});

// ------------------------------------------------------------------ scoring

struct ScoreCase {
    std::string name;
    nav::ScoringRule rule;
    std::vector<rt::Vec2> points;
    // Index into the points of the one the cursor is on, which is not a candidate itself. An index
    // outside the list, such as 5 with two points, gives no result.
    int from;
    rt::Vec2i dir;
    // Index of the winning point, or -1 when no point qualifies.
    int chosen;
};
class Scoring : public ::testing::TestWithParam<ScoreCase> {};
TEST_P(Scoring, ChoosesTheLowestScoreTheEarlierOnTies) {
    const ScoreCase& c = GetParam();
    EXPECT_EQ(nav::FindNearest(c.rule, c.points, c.from, c.dir), c.chosen);
}
using R = nav::ScoringRule;
// Worked scores: the button tie is 10 + 2 * 3 = 16 on both sides, and (4, 5) loses with 4 + 10 =
// 14 against 12. The list tie is 50 + 2 * 20 = 90 twice. For the world rule (3, 3) lies at 45
// degrees with squared distance 18 and beats 25, while (1, 2) lies at about 63 degrees and drops
// out although it is nearer than (5, 0). Points almost on the start, or with hardly any forward
// part, are skipped before scoring.
INSTANTIATE_TEST_SUITE_P(
    ThreeRules, Scoring,
    ::testing::Values(
        // Button: forward + 2 |sideways|: (10, 0) scores 10, (6, 4) scores 14.
        ScoreCase{"ButtonStraightAheadWins", R::Button, {{0, 0}, {6, 4}, {10, 0}}, 0, {1, 0}, 2},
        ScoreCase{"ButtonTieKeepsTheEarlier", R::Button, {{0, 0}, {10, 3}, {10, -3}}, 0, {1, 0}, 1},
        ScoreCase{"ButtonSkipsBehindAndBeside", R::Button, {{0, 0}, {-10, 0}, {0.05f, 50}}, 0, {1, 0}, -1},
        ScoreCase{"ButtonSidewaysCountsDouble", R::Button, {{0, 0}, {4, 5}, {12, 0}}, 0, {1, 0}, 2},
        // Screen list: |d . dir| + 2 |cross|; the direction must lie within about 72 degrees.
        ScoreCase{"ListNearestAhead", R::ScreenList, {{0, 0}, {0, 100}, {0, 40}}, 0, {0, 1}, 2},
        ScoreCase{"ListTieKeepsTheEarlier", R::ScreenList, {{0, 0}, {-20, 50}, {20, 50}}, 0, {0, 1}, 1},
        ScoreCase{"ListTooFarSidewaysIsSkipped", R::ScreenList, {{0, 0}, {100, 20}}, 0, {0, 1}, -1},
        ScoreCase{"ListFromOutsideTheList", R::ScreenList, {{0, 0}, {0, 10}}, 5, {0, 1}, -1},
        // World nearest: squared distance within about 56 degrees of the direction.
        ScoreCase{"WorldNearestByDistance", R::WorldNearest, {{0, 0}, {3, 3}, {5, 0}}, 0, {1, 0}, 1},
        ScoreCase{"WorldTooWideIsSkipped", R::WorldNearest, {{0, 0}, {1, 2}, {5, 0}}, 0, {1, 0}, 2},
        ScoreCase{"WorldTieKeepsTheEarlier", R::WorldNearest, {{0, 0}, {4, 1}, {4, -1}}, 0, {1, 0}, 1},
        ScoreCase{"WorldSkipsACandidateOnTop", R::WorldNearest, {{0, 0}, {0.01f, 0}, {2, 0}}, 0, {1, 0}, 2}),
    test_support::CaseName{});

// ------------------------------------------------------------------ grids

struct GridCase {
    std::string name;
    int current;
    rt::Vec2i dir;
    int total;
    // Index of the cell reached, or -1 when the step leaves the grid, so that the caller can tell
    // a border from a move.
    int next;
};
class GridSteps : public ::testing::TestWithParam<GridCase> {};
TEST_P(GridSteps, StepOrLeave) {
    const GridCase& c = GetParam();
    EXPECT_EQ(nav::NavigateGrid(c.current, c.dir, c.total, 4), c.next);
}
// Ten cells in four columns fill rows 0-3, 4-7 and 8-9. Sideways steps must stay in the row and
// vertical steps add or subtract 4: down from 5 gives 9, the last cell, but down from 6 would give
// 10, which does not exist. The step is refused there and not moved to the nearest cell of the
// short row.
INSTANTIATE_TEST_SUITE_P(FourColumns, GridSteps,
                         ::testing::Values(GridCase{"Right", 1, {1, 0}, 10, 2},
                                           GridCase{"RightAtTheRowsEnd", 3, {1, 0}, 10, -1},
                                           GridCase{"RightPastTheLastCell", 9, {1, 0}, 10, -1},
                                           GridCase{"LeftInColumnZero", 4, {-1, 0}, 10, -1},
                                           GridCase{"DownToAShortRow", 5, {0, -1}, 10, 9},
                                           GridCase{"DownWithNoCellBelow", 6, {0, -1}, 10, -1},
                                           GridCase{"UpFromTheTopRow", 2, {0, 1}, 10, -1},
                                           GridCase{"Up", 6, {0, 1}, 10, 2},
                                           GridCase{"DiagonalIsHorizontal", 1, {1, 1}, 10, 2},
                                           GridCase{"EmptyGrid", 0, {1, 0}, 0, -1},
                                           GridCase{"OutsideTheGrid", 12, {-1, 0}, 10, -1}),
                         test_support::CaseName{});

struct ColumnCase {
    std::string name;
    nav::ColumnRule rule;
    // In order: whether there is a layout, whether its column count is fixed, that count, the
    // viewport width, the cell width, the spacing and the two side paddings. A default value means
    // no layout.
    nav::GridFacts facts;
    int columns;
};
class ColumnCounts : public ::testing::TestWithParam<ColumnCase> {};
// The 6 is the count known from before, which the viewport rule returns when there is no layout to
// measure. The padded rule returns 1 in that case.
TEST_P(ColumnCounts, Count) { EXPECT_EQ(nav::CountColumns(GetParam().rule, GetParam().facts, 6), GetParam().columns); }
using CR = nav::ColumnRule;
// One spacing is added to the width because n cells have only n - 1 gaps. The quotient is cut
// down, so the padded 650 / 110 = 5.9 gives 5, and the narrow 50 / 110 = 0 is raised to 1 so that
// a column count can be divided by. The last case gives 6 even though nine cells of 100 would fit
// into 900.
INSTANTIATE_TEST_SUITE_P(
    Rules, ColumnCounts,
    ::testing::Values(ColumnCase{"FixedCount", CR::ViewportFit, {true, true, 4, 900, 100, 10, 0, 0}, 4},
                      // (650 + 10) / 110 = 6
                      ColumnCase{"FitsTheViewport", CR::ViewportFit, {true, false, 0, 650, 100, 10, 0, 0}, 6},
                      ColumnCase{"NarrowViewportStillOne", CR::ViewportFit, {true, false, 0, 40, 100, 10, 0, 0}, 1},
                      ColumnCase{"NoLayoutKeepsTheLastCount", CR::ViewportFit, {}, 6},
                      // (700 - 30 - 30 + 10) / 110 = 5; the fixed count is not looked at.
                      ColumnCase{"PaddedFit", CR::PaddedFit, {true, true, 2, 700, 100, 10, 30, 30}, 5},
                      ColumnCase{"PaddedWithoutLayout", CR::PaddedFit, {}, 1},
                      ColumnCase{"FixedOrSixFixed", CR::FixedOrSix, {true, true, 3, 0, 0, 0, 0, 0}, 3},
                      ColumnCase{"FixedOrSixFlexible", CR::FixedOrSix, {true, false, 0, 900, 100, 0, 0, 0}, 6}),
    test_support::CaseName{});

struct ScrollCase {
    std::string name;
    // Centre of the item measured from the top of the contents, negative downwards: -700 with a
    // height of 100 covers 650 to 750.
    float itemY;
    // Scroll position before the call, where 1 is the top of the contents and 0 the bottom.
    float normalized;
    // Real positions lie between 0 and 1, so -1 cannot be mistaken for one.
    float result;  // -1: unchanged
};
class ScrollShows : public ::testing::TestWithParam<ScrollCase> {};
// Contents 1000 high in a 400 viewport (600 of travel), items 100 high.
TEST_P(ScrollShows, NewPosition) {
    // The expected values are fractions such as 1 - 350 / 600, so they are compared with a small
    // tolerance. The last case would come to 1 - (1150 - 400) / 600 = -0.25 and must be clamped to
    // 0.
    EXPECT_NEAR(nav::ScrollToShow(GetParam().itemY, 100.0f, 400.0f, 1000.0f, GetParam().normalized), GetParam().result, 1e-4f);
}
INSTANTIATE_TEST_SUITE_P(Scroll, ScrollShows,
                         ::testing::Values(ScrollCase{"AlreadyInView", -150.0f, 1.0f, -1.0f},
                                           // bottom 750 below 400: 1 - (750 - 400) / 600
                                           ScrollCase{"BelowTheView", -700.0f, 1.0f, 1.0f - 350.0f / 600.0f},
                                           // top 50 above the view's top 600: 1 - 50 / 600
                                           ScrollCase{"AboveTheView", -100.0f, 0.0f, 1.0f - 50.0f / 600.0f},
                                           ScrollCase{"PastTheEndIsClamped", -1100.0f, 1.0f, 0.0f}),
                         test_support::CaseName{});

// Contents of 300 in a viewport of 400 leave no travel to divide by, so the call must answer
// "unchanged" even for an item far below the view.
TEST(ScrollShows, ContentsThatFitNeverScroll) { EXPECT_EQ(nav::ScrollToShow(-900.0f, 100.0f, 400.0f, 300.0f, 1.0f), -1.0f); }

// ------------------------------------------------------------------ edge gestures

// One frame of input at the cursor's edge state; the exit it gave.
struct EdgeFrame {
    bool atLeft;
    nav::EdgeInput in;
};

// Feeds the frames in order and counts the non-zero results; which side the exit was on is not
// compared. The state belongs to the caller, so a gesture can run on from one call to the next, as
// the tests that call this twice rely on. The right edge is passed as false throughout.
int Exits(nav::EdgeState& s, const std::vector<EdgeFrame>& frames, float dt = 0.02f) {
    int exits = 0;
    for (const EdgeFrame& f : frames) exits += nav::UpdateEdgeGesture(s, f.atLeft, false, f.in, dt) != 0 ? 1 : 0;
    return exits;
}

// The first flag is the left direction held and the third is a fresh left tap. A tap frame leaves
// the held flag off, so it adds nothing to the hold time.
const nav::EdgeInput kTap{false, false, true, false};
const nav::EdgeInput kHold{true, false, false, false};
const nav::EdgeInput kNone{};

// Guards against leaving the menu by accident while tapping quickly towards the edge: a tap counts
// only if the cursor was at the edge on the frame before it.
TEST(EdgeGesture, ATapThatMovesOntoTheEdgeDoesNotCount) {
    nav::EdgeState s;
    // The first tap lands the cursor on the edge (it was not there before), the second is the
    // first tap made at the edge: no exit yet.
    EXPECT_EQ(Exits(s, {{false, kNone}, {true, kTap}, {true, kNone}, {true, kTap}}), 0);
    // The state still remembers the tap that ended the previous call, so the tap here comes 0.04 s
    // later and completes the pair.
    EXPECT_EQ(Exits(s, {{true, kNone}, {true, kTap}}), 1) << "a second tap at the edge within the window exits";
}

TEST(EdgeGesture, TwoTapsTooFarApartDoNotCount) {
    nav::EdgeState s;
    std::vector<EdgeFrame> frames{{true, kNone}, {true, kTap}};
    // With the second tap's own frame the two taps are 0.42 s apart, which must be past the
    // window. The late tap may start a new pair but must not finish the old one.
    for (int i = 0; i < 20; ++i) frames.push_back({true, kNone});  // 0.4 s
    frames.push_back({true, kTap});
    EXPECT_EQ(Exits(s, frames), 0);
}

// The tap in the third frame is made off the edge and drops the one waiting. The last tap cannot
// start a pair either, because the frame before it was away from the edge.
TEST(EdgeGesture, APressAwayFromTheEdgeCancelsAPendingTap) {
    nav::EdgeState s;
    EXPECT_EQ(Exits(s, {{true, kNone}, {true, kTap}, {false, kTap}, {true, kTap}}), 0);
}

// At 0.02 s per frame the 25th held frame reaches 0.5 s. After the exit another full second of
// holding adds nothing; the one frame without input both re-arms the gesture and clears the hold
// time, so the second hold again needs all 25 frames.
TEST(EdgeGesture, HoldingHalfASecondExitsOncePerHold) {
    nav::EdgeState s;
    std::vector<EdgeFrame> held(24, EdgeFrame{true, kHold});  // 0.48 s
    EXPECT_EQ(Exits(s, held), 0);
    EXPECT_EQ(Exits(s, {{true, kHold}}), 1) << "at 0.5 s";
    EXPECT_EQ(Exits(s, std::vector<EdgeFrame>(50, EdgeFrame{true, kHold})), 0) << "still held: no second exit";
    EXPECT_EQ(Exits(s, {{true, kNone}}), 0);
    EXPECT_EQ(Exits(s, std::vector<EdgeFrame>(25, EdgeFrame{true, kHold})), 1) << "released and held again";
}

TEST(EdgeGesture, HoldingAwayFromTheEdgeDoesNothing) {
    nav::EdgeState s;
    // 60 frames are 1.2 s, more than twice the hold time, so an exit here could only come from
    // ignoring the edge flag.
    EXPECT_EQ(Exits(s, std::vector<EdgeFrame>(60, EdgeFrame{false, kHold})), 0);
}

// ------------------------------------------------------------------ pressing widgets

class PressWorld : public ::testing::Test {
protected:
    // The listeners capture this fixture and write to its counters, so a test reads what a press
    // did from clicks, downs and ups.
    PressWorld() {
        canvas = rt::ui::createObject(scene, "Canvas");
        canvas->addComponent<rt::Canvas>();
        widget = rt::ui::createObject(*canvas, "Widget");
        button = widget->addComponent<rt::Button>();
        button->onClick().addListener([this] { ++clicks; });
    }
    // The destructor body runs before the members are destroyed, so the scene is shut down while
    // the counters its listeners refer to still exist.
    ~PressWorld() override { scene.shutdown(); }
    // Kept out of the constructor because the trigger changes how the widget is pressed: with it
    // the press becomes a pointer-down that is held, without it a click.
    void AddHoldTrigger() {
        trigger = widget->addComponent<rt::EventTrigger>();
        trigger->addListener(rt::EventTriggerType::PointerDown, [this](rt::PointerData&) { ++downs; });
        trigger->addListener(rt::EventTriggerType::PointerUp, [this](rt::PointerData&) { ++ups; });
    }
    rt::Scene scene{"PressScene"};
    rt::GameObject* canvas = nullptr;
    rt::GameObject* widget = nullptr;
    rt::Button* button = nullptr;
    rt::EventTrigger* trigger = nullptr;
    int clicks = 0, downs = 0, ups = 0;
};

TEST_F(PressWorld, APlainButtonIsClicked) {
    nav::HeldButton held;
    EXPECT_TRUE(nav::InvokeButtonSmart(held, widget));
    EXPECT_EQ(clicks, 1);
    // A click is over at once, so nothing may remain to be released later.
    EXPECT_FALSE(held.Held());
}

TEST_F(PressWorld, ADisabledButtonDoesNothingEvenWithAHoldTrigger) {
    AddHoldTrigger();
    button->setInteractable(false);
    nav::HeldButton held;
    EXPECT_FALSE(nav::InvokeButtonSmart(held, widget));
    // Neither counter can go below zero, so a sum of 0 proves that both the click and the
    // pointer-down were held back.
    EXPECT_EQ(clicks + downs, 0) << "a locked slot or an unaffordable purchase must not act from the keyboard";
    widget->setActive(false);
    // Made interactable again so that being inactive is the one remaining reason to refuse the
    // press.
    button->setInteractable(true);
    EXPECT_FALSE(nav::InvokeButtonSmart(held, widget)) << "nor a hidden one";
}

// Each pointer-down must be matched by exactly one pointer-up, however the press ends; a missing
// one would leave the widget's hold action running.
TEST_F(PressWorld, AHoldTriggerIsPressedUntilReleasedOnce) {
    AddHoldTrigger();
    nav::HeldButton held;
    EXPECT_TRUE(nav::InvokeButtonSmart(held, widget));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 0) << "the pointer-down takes the place of the click";
    EXPECT_TRUE(held.Held());
    // The order is up, then down: the old press ends before the new one begins, so one release and
    // two presses are counted and the widget is held again.
    nav::InvokeButtonSmart(held, widget);  // a second press releases the first
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(downs, 2);
    nav::ReleaseHeldButton(held);
    // Releasing with nothing held does nothing, so callers may release without checking first; ups
    // stays at 2.
    nav::ReleaseHeldButton(held);
    EXPECT_EQ(ups, 2);
    EXPECT_FALSE(held.Held());
}

// The walk is depth first, with a parent before its children and siblings in the order they were
// created. It goes on below a button, which is why AChild is found, and the last argument decides
// whether anything under a scroll view is left out.
TEST_F(PressWorld, GatheringSkipsHiddenDisabledAndScrolledButtons) {
    rt::GameObject* panel = rt::ui::createObject(*canvas, "Panel");
    const auto add = [&](rt::GameObject& parent, const char* name, bool interactable) {
        rt::GameObject* go = rt::ui::createObject(parent, name);
        go->addComponent<rt::Button>()->setInteractable(interactable);
        return go;
    };
    rt::GameObject* a = add(*panel, "A", true);
    rt::GameObject* child = add(*a, "AChild", true);
    add(*panel, "Disabled", false);
    add(*panel, "Hidden", true)->setActive(false);
    rt::GameObject* scroll = rt::ui::createObject(*panel, "Scroll");
    scroll->addComponent<rt::ScrollRect>();
    rt::GameObject* inScroll = add(*scroll, "InScroll", true);
    rt::GameObject* b = add(*panel, "B", true);

    std::vector<rt::GameObject*> list;
    nav::CollectButtonsRecursive(panel, list, true);
    EXPECT_EQ(list, (std::vector<rt::GameObject*>{a, child, b}));
    list.clear();
    nav::CollectButtonsRecursive(panel, list, false);
    EXPECT_EQ(list, (std::vector<rt::GameObject*>{a, child, inScroll, b}));
    // The widget is looked for by identity first, so B is found at 3 although the old index given
    // is 0.
    EXPECT_EQ(nav::FindAgain(list, b, 0), 3);
    // With no widget to look for, index 9 is cut to the last of the four entries, which keeps the
    // cursor inside the list.
    EXPECT_EQ(nav::FindAgain(list, nullptr, 9), 3) << "a vanished widget: the old index clamped";
}

// The arguments are the open tab, the navigator's own tab and the step; -1 means there is no tab
// on that side. Tabs follow their order on screen and not their numbers: 1, 2, 5 and 3 stand next
// to each other, with 0 at the left end and 4 at the right. The own tab matters just when the open
// one is unknown, so 99 with own tab 1 steps to 2.
TEST(MenuTabSteps, NoWrapAroundAtEitherEnd) {
    EXPECT_EQ(nav::TabAfterStep(2, 2, -1), 1);
    EXPECT_EQ(nav::TabAfterStep(2, 2, +1), 5) << "the inventory's right neighbour is the artifact tab";
    EXPECT_EQ(nav::TabAfterStep(5, 3, +1), 3) << "the artifact tab's is the Zirl shop";
    EXPECT_EQ(nav::TabAfterStep(0, 2, -1), -1);
    EXPECT_EQ(nav::TabAfterStep(4, 2, +1), -1);
    EXPECT_EQ(nav::TabAfterStep(99, 1, +1), 2) << "an unknown tab counts as the navigator's own";
}

}  // namespace
}  // namespace game
