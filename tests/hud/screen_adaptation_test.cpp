// The screen adaptation utilities: the safe-area padder's fit and refit, the pointer-to-anchored
// position conversion, and the key axes on game time.
#include <gtest/gtest.h>

#include <vector>

#include "hud/custom_axis_manager.h"
#include "hud/safe_area_padder.h"
#include "hud/viewport_coordinates.h"
#include "input/input_test_world.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/ui_test_support.h"
#include "support/case_name.h"

namespace game {
namespace {

// Acts out Apple's phone platform for one scope.
class OnIPhone {
public:
    // The initialiser list runs before the body, so the old value is read before it is
    // overwritten.
    explicit OnIPhone(bool on) : before_(rt::Application::isIPhone()) { rt::Application::setIPhone(on); }
    // Restores on every way out of the scope, including the early return of a failed ASSERT, so
    // the platform flag does not leak into the next test.
    ~OnIPhone() { rt::Application::setIPhone(before_); }
    // A copy would restore the flag a second time, at the end of its own life.
    OnIPhone(const OnIPhone&) = delete;
    OnIPhone& operator=(const OnIPhone&) = delete;

private:
    bool before_;
};

// Marker values that none of the fits in these tests produce. Finding them still on the rectangle
// means that the padder has not written its anchors.
constexpr rt::Vec2 kUntouchedMin{0.2f, 0.3f};
constexpr rt::Vec2 kUntouchedMax{0.4f, 0.6f};

class PadderTest : public uitest::UiTest {
protected:
    // A padder on a rectangle of the canvas with marker anchors, set up as `configure` says
    // before it is enabled (which fits it).
    template <class F>
    SafeAreaPadder* MakePadder(F configure) {
        rt::Canvas* canvas = makeCanvas();
        rt::GameObject* root = rt::ui::createObject(canvas->gameObject(), "Root");
        rt::ui::place(root, kUntouchedMin, kUntouchedMax);
        // Inactive while the component is added, so the first fit waits for setActive(true) and
        // sees the edges and factor that `configure` has set.
        root->setActive(false);
        auto* padder = root->addComponent<SafeAreaPadder>();
        configure(*padder);
        root->setActive(true);
        // Kept for Mark, Untouched and the tests' own checks, which all look at the rectangle of
        // the last padder made.
        rect = rt::rectOf(*root);
        return padder;
    }
    // Overwrites the result of a fit with the markers, so that a later refit, or its absence, can
    // be seen.
    void Mark() { rect->setAnchors(kUntouchedMin, kUntouchedMax); }
    bool Untouched() const { return rect->anchorMin() == kUntouchedMin && rect->anchorMax() == kUntouchedMax; }

    // Null until MakePadder has run; Mark and Untouched must not be called before it.
    rt::RectTransform* rect = nullptr;
};

struct FitCase {
    const char* name;
    // In pixels as x, y, width, height, with y counted from the bottom: the inset on the right is
    // screen.x - x - width, and the one at the top is screen.y - y - height.
    rt::Rect safe;
    rt::Vec2 screen;
    bool left, right, top, bottom;
    // Scales every inset that is followed; 1 keeps the full inset.
    float factor;
    rt::Vec2 anchorMin, anchorMax;
};

class PadderFit : public PadderTest, public ::testing::WithParamInterface<FitCase> {};

// The platform, the screen size and the safe area have to be set before MakePadder, since enabling
// the padder already fits it and no frame is run here.
TEST_P(PadderFit, SetsTheAnchorsFromTheSafeAreaAndClearsTheOffsets) {
    const FitCase& c = GetParam();
    const OnIPhone iPhone(true);
    ui->setScreenSize(c.screen);
    ui->setSafeArea(c.safe);
    SafeAreaPadder* padder = MakePadder([&](SafeAreaPadder& p) {
        p.applyLeft = c.left;
        p.applyRight = c.right;
        p.applyTop = c.top;
        p.applyBottom = c.bottom;
        p.factor = c.factor;
    });
    EXPECT_TRUE(padder->initialized);
    EXPECT_NEAR(rect->anchorMin().x, c.anchorMin.x, 1e-6f);
    EXPECT_NEAR(rect->anchorMin().y, c.anchorMin.y, 1e-6f);
    EXPECT_NEAR(rect->anchorMax().x, c.anchorMax.x, 1e-6f);
    EXPECT_NEAR(rect->anchorMax().y, c.anchorMax.y, 1e-6f);
    // With zero offsets the edges lie exactly on the anchors; any left over would shift them off
    // the safe area.
    EXPECT_EQ(rect->offsetMin(), (rt::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(rect->offsetMax(), (rt::Vec2{0.0f, 0.0f}));
}

// First row: 90 / 2400 * 2/3 = 0.025 on the left. Third row: the right inset is 2400 - 120 - 2160
// = 120, so 1 - 120 / 2400 = 0.95, and the top one is 1080 - 30 - 1000 = 50. Last row: 120 px on
// the right and 60 px at the top are halved, which gives 0.025 and 30 / 1080. An edge that is not
// followed stays at 0 or 1.
INSTANTIATE_TEST_SUITE_P(
    Table, PadderFit,
    ::testing::Values(
        FitCase{"A 90 px notch on 2400 px at two thirds gives 0.025", {90, 0, 2310, 1080}, {2400, 1080},
                true, false, false, false, 2.0f / 3.0f, {0.025f, 0.0f}, {1.0f, 1.0f}},
        FitCase{"The left edge not followed gives 0", {90, 0, 2310, 1080}, {2400, 1080},
                false, false, false, false, 2.0f / 3.0f, {0.0f, 0.0f}, {1.0f, 1.0f}},
        FitCase{"Every edge at full strength", {120, 30, 2160, 1000}, {2400, 1080},
                true, true, true, true, 1.0f, {0.05f, 30.0f / 1080.0f}, {0.95f, 1.0f - 50.0f / 1080.0f}},
        FitCase{"Only the right and top edges, at half strength", {0, 0, 2280, 1020}, {2400, 1080},
                false, true, true, false, 0.5f, {0.0f, 0.0f}, {1.0f - 0.025f, 1.0f - 30.0f / 1080.0f}}),
    test_support::CaseName{});

TEST_F(PadderTest, IOSOnlyDoesNothingOffThePhonePlatform) {
    const OnIPhone desktop(false);
    ui->setScreenSize({2400, 1080});
    ui->setSafeArea(rt::Rect{90, 0, 2310, 1080});
    // The empty callable leaves the padder's defaults in force, and iOSOnly is among them.
    SafeAreaPadder* padder = MakePadder([](SafeAreaPadder&) {});
    // Runs the per-frame check as well, so both enabling and updating are shown to leave the
    // rectangle alone.
    frame();
    EXPECT_TRUE(Untouched());
    EXPECT_FALSE(padder->initialized);

    // Screen and safe area stay as they were, yet the next frame fits: the padder has not fitted
    // before, so it does not wait for a change. The result, 90 / 2400 = 0.0375, is the full left
    // inset, so by default the left edge is followed at factor 1.
    padder->iOSOnly = false;
    frame();
    EXPECT_NEAR(rect->anchorMin().x, 90.0f / 2400.0f, 1e-6f) << "without iOSOnly it fits everywhere";
}

TEST_F(PadderTest, AScreenBelowOnePixelLeavesTheRectangle) {
    const OnIPhone iPhone(true);
    // An inset cannot be turned into a share of a screen 0 px wide, so the fit is skipped and
    // `initialized` stays false.
    ui->setScreenSize({0, 1080});
    SafeAreaPadder* padder = MakePadder([](SafeAreaPadder&) {});
    EXPECT_TRUE(Untouched());
    EXPECT_FALSE(padder->initialized);
}

TEST_F(PadderTest, RefitsOnceInTheFrameAfterTheSafeAreaOrScreenChanges) {
    const OnIPhone iPhone(true);
    ui->setScreenSize({2400, 1080});
    ui->setSafeArea(rt::Rect{90, 0, 2310, 1080});
    MakePadder([](SafeAreaPadder&) {});
    // Enabling has already fitted the rectangle; the markers go back on so that an unwanted refit
    // in the next frame would show.
    Mark();
    frame();
    EXPECT_TRUE(Untouched()) << "nothing changed: no refit";

    ui->setSafeArea(rt::Rect{0, 0, 2310, 1080});  // the device turned
    frame();
    EXPECT_EQ(rect->anchorMin().x, 0.0f) << "refitted";
    // Marks again to tell a single refit from one that repeats every frame.
    Mark();
    frame();
    EXPECT_TRUE(Untouched()) << "once";

    // Only the screen size is set this time, so it has to trigger the refit by itself.
    ui->setScreenSize({1080, 2400});
    frame();
    EXPECT_FALSE(Untouched()) << "a new screen size refits too";
}

class ViewportTest : public uitest::UiTest {
protected:
    // The base SetUp comes first, because the canvas and the layout call below depend on what it
    // prepares.
    void SetUp() override {
        UiTest::SetUp();
        rt::Canvas* canvas = makeCanvas();
        parentObj = rt::ui::createObject(canvas->gameObject(), "Parent");
        // 400 x 200 around its central pivot, so its local coordinates run from -200 to 200 and
        // from -100 to 100. The expected positions below follow from these numbers.
        parent = rt::ui::place(parentObj, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
        // Without a layout pass the rectangle would not yet be resolved when ParentCentreOnScreen
        // converts it.
        ui->updateLayout();
    }
    rt::Vec2 ParentCentreOnScreen() const { return parent->localToScreen(parent->rect().center()); }
    rt::PointerData PointerAt(rt::Vec2 screen) {
        rt::PointerData e;
        e.position = screen;
        return e;
    }

    rt::GameObject* parentObj = nullptr;
    rt::RectTransform* parent = nullptr;
};

struct ViewportCase {
    const char* name;
    rt::Vec2 anchorMin, anchorMax, pivot;
    // Pointer position in screen pixels, relative to the centre of the parent.
    rt::Vec2 pointerFromCentre;
    rt::Vec2 expected;
};

class ViewportConversion : public ViewportTest, public ::testing::WithParamInterface<ViewportCase> {};

// Checks the conversion in two ways: against the expected numbers, and by moving the target to the
// result and finding its pivot under the pointer.
TEST_P(ViewportConversion, PutsTheTargetsPivotUnderThePointer) {
    const ViewportCase& c = GetParam();
    // Starts at (30, 40), which no case expects, so a result that merely repeats the current
    // position fails.
    rt::RectTransform* target =
        rt::ui::place(rt::ui::createObject(*parentObj, "Target"), c.anchorMin, c.anchorMax, c.pivot, {30, 40}, {50, 50});
    ui->updateLayout();
    const rt::PointerData pointer = PointerAt(ParentCentreOnScreen() + c.pointerFromCentre);
    rt::Vec2 position;
    ASSERT_TRUE(ViewportCoordinates::TryGetAnchoredPosition(target, &pointer, position));
    EXPECT_NEAR(position.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(position.y, c.expected.y, 1e-3f);

    target->setAnchoredPosition(position);
    ui->updateLayout();
    // Local (0, 0) of a rectangle is its pivot, wherever that lies within it.
    const rt::Vec2 pivotOnScreen = target->localToScreen({0.0f, 0.0f});
    EXPECT_NEAR(pivotOnScreen.x, pointer.position.x, 1e-3f);
    EXPECT_NEAR(pivotOnScreen.y, pointer.position.y, 1e-3f);
}

// An anchored position is measured from the anchor point to the pivot. Bottom-left anchors lie at
// (-200, -100) from the parent's centre, so a pointer at the centre gives (200, 100). For
// stretched anchors the pivot picks the point between them: (1, 1) gives the top right corner at
// (200, 100), and a pointer at (-100, 0) gives (-300, -100).
INSTANTIATE_TEST_SUITE_P(
    Table, ViewportConversion,
    ::testing::Values(
        ViewportCase{"Centred target under the centre gives zero", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
        ViewportCase{"Centred target off the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, -20}, {50, -20}},
        ViewportCase{"Bottom-left anchors and pivot", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100}},
        ViewportCase{"Stretched anchors with a top-right pivot", {0, 0}, {1, 1}, {1, 1}, {-100, 0}, {-300, -100}}),
    test_support::CaseName{});

TEST_F(ViewportTest, FailsAndKeepsThePositionWithoutAUiParentOrPointer) {
    rt::GameObject* plain = scene.createObject("Plain");
    rt::GameObject* child = rt::ui::createObject(scene, "Child", plain);
    rt::RectTransform* target = rt::ui::place(child, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {12, -7}, {10, 10});
    const rt::PointerData pointer = PointerAt({100, 100});
    // Filled with a value of its own, so the checks show that a failed call still writes the
    // output.
    rt::Vec2 position{99, 99};
    EXPECT_FALSE(ViewportCoordinates::TryGetAnchoredPosition(target, &pointer, position)) << "its parent has no rectangle";
    // On failure the output is the target's current anchored position, so assigning it regardless
    // would not move the target.
    EXPECT_EQ(position, (rt::Vec2{12, -7}));

    rt::RectTransform* underUi = rt::ui::place(rt::ui::createObject(*parentObj, "Target"), {0.5f, 0.5f}, {0.5f, 0.5f},
                                               {0.5f, 0.5f}, {5, 6}, {10, 10});
    EXPECT_FALSE(ViewportCoordinates::TryGetAnchoredPosition(underUi, nullptr, position)) << "no pointer event";
    EXPECT_EQ(position, (rt::Vec2{5, 6}));
    EXPECT_FALSE(ViewportCoordinates::TryGetAnchoredPosition(nullptr, &pointer, position)) << "no target";
    // Without a target there is no position to keep, so the output is zero and not the (5, 6) of
    // the call before.
    EXPECT_EQ(position, (rt::Vec2{0, 0}));
}

class AxisTest : public ::testing::Test {
protected:
    // Must be declared before `axes`, whose initialiser already adds the component to this world.
    test::InputWorld w;
    CustomAxisManager* axes = w.Add<CustomAxisManager>("Axes");
};

TEST_F(AxisTest, HoldingRightReachesOneWithinASeventiethOfASecond) {
    w.KeyDown(rt::Key::D);
    // 70 units a second for 1/140 s is a step of 0.5.
    w.Frames(1, 1.0f / 140.0f);
    EXPECT_NEAR(axes->GetHorizontalAxis(), 0.5f, 1e-4f) << "70 units a second";
    w.Frames(1, 1.0f / 140.0f);
    EXPECT_NEAR(axes->GetHorizontalAxis(), 1.0f, 1e-4f);
    // An unlimited third step would reach 1.5; the value stops at the target instead.
    w.Frames(1, 1.0f / 140.0f);
    EXPECT_EQ(axes->GetHorizontalAxis(), 1.0f) << "held at the target";
    EXPECT_EQ(axes->GetVerticalAxis(), 0.0f);
}

TEST_F(AxisTest, ReleasingReturnsToZeroAtSevenUnitsASecond) {
    w.KeyDown(rt::Key::D);
    // A step of 70 / 60 is more than 1, so a single frame reaches the target and stops there
    // exactly.
    w.Frames(1, 1.0f / 60.0f);
    ASSERT_EQ(axes->GetHorizontalAxis(), 1.0f);
    w.KeyUp(rt::Key::D);
    // Five frames make 5/70 s, and 7 units a second over that time take off 0.5.
    w.Frames(5, 1.0f / 70.0f);  // 1/14 s
    EXPECT_NEAR(axes->GetHorizontalAxis(), 0.5f, 1e-4f);
    w.Frames(5, 1.0f / 70.0f);
    EXPECT_NEAR(axes->GetHorizontalAxis(), 0.0f, 1e-4f) << "about 0.14 s in all";
    // Ten small steps can leave a rounding remainder, hence the tolerance above. One more frame
    // must land on exactly 0 without passing below it.
    w.Frames(1, 1.0f / 70.0f);
    EXPECT_EQ(axes->GetHorizontalAxis(), 0.0f);
}

struct AxisKeysCase {
    const char* name;
    std::vector<rt::Key> held;
    float horizontal, vertical;
};

class AxisKeys : public AxisTest, public ::testing::WithParamInterface<AxisKeysCase> {};

// Opposite keys do not cancel out: with A and D held the result is -1, and with W and S it is 1.
TEST_P(AxisKeys, GiveTheirDirectionsWithLeftAndUpWinning) {
    for (rt::Key k : GetParam().held) w.KeyDown(k);
    // One frame at 1/60 s is enough to reach the full value, so the results can be compared
    // exactly.
    w.Frames(1, 1.0f / 60.0f);
    EXPECT_EQ(axes->GetHorizontalAxis(), GetParam().horizontal);
    EXPECT_EQ(axes->GetVerticalAxis(), GetParam().vertical);
}

INSTANTIATE_TEST_SUITE_P(Table, AxisKeys,
                         ::testing::Values(AxisKeysCase{"Left", {rt::Key::A}, -1, 0},
                                           AxisKeysCase{"Left and right", {rt::Key::A, rt::Key::D}, -1, 0},
                                           AxisKeysCase{"Up", {rt::Key::W}, 0, 1},
                                           AxisKeysCase{"Down", {rt::Key::S}, 0, -1},
                                           AxisKeysCase{"Up and down", {rt::Key::W, rt::Key::S}, 0, 1},
                                           AxisKeysCase{"Arrows are not the keys", {rt::Key::RightArrow}, 0, 0}),
                         test_support::CaseName{});

TEST_F(AxisTest, FreezesWhileTheGameTimeStandsStill) {
    w.KeyDown(rt::Key::D);
    // The axes move by scaled time, so each of the ten frames advances them by nothing, although
    // the key is held.
    rt::Time::setTimeScale(0.0f);
    w.Frames(10, 1.0f / 60.0f);
    EXPECT_EQ(axes->GetHorizontalAxis(), 0.0f);
    rt::Time::setTimeScale(1.0f);
    // The first step after the standstill is the usual 0.5: the frozen frames were not saved up
    // and made good.
    w.Frames(1, 1.0f / 140.0f);
    EXPECT_NEAR(axes->GetHorizontalAxis(), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace game
