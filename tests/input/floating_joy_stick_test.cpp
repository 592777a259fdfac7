// The floating joystick: pointer scripts per mode (press, drags, release) on a fixed frame time
// -> base, knob, input, arrow and stored keys; the floating base's chase; the idle image's
// countdown in game time; the desktop's switched-off stick.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../platform/ui/ui_test_support.h"
#include "input/floating_joy_stick.h"
#include "input/keyboard_checker.h"
#include "platform/data/secure_prefs.h"
#include "settings/environment_set.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using rt::Vec2;
using Phase = rt::PointerEvent::Phase;
constexpr Vec2 kRest{330.0f, 320.0f};
constexpr float kR = 120.0f;  // half the base's width

class StickTest : public uitest::UiTest {
protected:
    // isPC is static and outlives the fixture, so it is set here as well as in TearDown. A test
    // that wants the desktop sets it after this and before Build.
    void SetUp() override {
        UiTest::SetUp();
        store.emplace(folder.path());
        KeyboardChecker::isPC = false;
    }
    void TearDown() override {
        KeyboardChecker::isPC = false;
        // Closes the store while its folder still exists; folder is a member and goes away after
        // TearDown.
        store.reset();
    }
    // The stick on a canvas of 1920 x 1080 at 1:1, so that canvas units are pixels.
    FloatingJoyStick* Build(std::optional<int> storedMode = std::nullopt) {
        // The mode is stored before the stick is built because the stick takes it from there at
        // creation. With nullopt the key stays absent and the stick finds a first run.
        if (storedMode) rt::SecurePrefs::setInt(FloatingJoyStick::KEY_FIXED_MODE, *storedMode);
        rt::Canvas* canvas = makeCanvas();
        rt::GameObject* panel = rt::ui::createObject(canvas->gameObject(), "NormalPanel");
        rt::ui::place(panel, {0, 0}, {1, 1});
        BuildFloatingJoyStick(canvas->gameObject());
        rt::GameObject* area = canvas->gameObject().find(FloatingJoyStick::kObjectPath);
        ui->updateLayout();
        return area ? area->getComponent<FloatingJoyStick>() : nullptr;
    }
    static Vec2 Base(const FloatingJoyStick& s) { return s.Background->anchoredPosition(); }
    static Vec2 Knob(const FloatingJoyStick& s) { return s.Handle->anchoredPosition(); }
    // Gives -1 for no arrow, the index for one and 9 for several. With arrows 1 and 3 active,
    // shown becomes 1 and then 9, so a comparison with an expected index also catches an extra
    // arrow.
    static int ShownArrow(const FloatingJoyStick& s) {
        int shown = -1;
        for (int i = 0; i < 4; ++i)
            if (s.arrowObjs[static_cast<std::size_t>(i)]->activeSelf()) shown = shown == -1 ? i : 9;
        return shown;
    }
    // Press, DragTo and Release each feed one event for pointer 0 and run one frame, so checks can
    // follow the call directly.
    void Press(Vec2 at) {
        feed(0, Phase::Began, at);
        frame();
    }
    void DragTo(Vec2 at) {
        feed(0, Phase::Moved, at);
        frame();
    }
    void Release(Vec2 at) {
        feed(0, Phase::Ended, at);
        frame();
    }
    rt::test::TempFolder folder;
    std::optional<rt::SecurePrefs::Scoped> store;
};

TEST_F(StickTest, AFirstRunRestsTheStickAtItsDefaultSpotAndStoresIt) {
    ASSERT_FALSE(rt::SecurePrefs::hasKey(FloatingJoyStick::KEY_JOYPOS));
    FloatingJoyStick* s = Build();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(rt::SecurePrefs::getVector2(FloatingJoyStick::KEY_JOYPOS), kRest);
    EXPECT_EQ(s->latestPos, kRest);
    EXPECT_FALSE(s->Background->gameObject().activeSelf());
    EXPECT_TRUE(s->illusion->activeSelf());
    EXPECT_EQ(rt::rectOf(*s->illusion)->anchoredPosition(), kRest);
    EXPECT_EQ(ShownArrow(*s), -1);
    EXPECT_EQ(s->Radius(), kR);
}

struct ModeCase {
    std::string name;
    int mode;
    Vec2 press;             // screen = canvas units here
    Vec2 drag;
    Vec2 base;              // the base during the drag
    // The drag's offset from the base divided by kR, cut to length 1.
    Vec2 input;
    // 0 is left, 1 right, 2 down; -1 stands for none.
    int arrow;
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class StickModes : public StickTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(StickModes, EventsGiveBaseKnobInputArrowAndTheStoredSpot) {
    const ModeCase& c = GetParam();
    FloatingJoyStick* s = Build(c.mode);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->fixedJoystick, c.mode);
    Press(c.press);
    EXPECT_TRUE(s->Background->gameObject().activeSelf());
    EXPECT_FALSE(s->illusion->activeSelf());
    DragTo(c.drag);
    EXPECT_EQ(Base(*s), c.base);
    EXPECT_NEAR(s->Horizontal(), c.input.x, 1e-4f);
    EXPECT_NEAR(s->Vertical(), c.input.y, 1e-4f);
    EXPECT_NEAR(Knob(*s).x, c.input.x * kR, 1e-3f) << "the knob sits at input x r x HandleLimit";
    EXPECT_NEAR(Knob(*s).y, c.input.y * kR, 1e-3f);
    EXPECT_EQ(ShownArrow(*s), c.arrow);
    // Ends at the drag's point, away from the base, so the stored position can tell the two apart.
    Release(c.drag);
    EXPECT_EQ(s->input, Vec2{});
    EXPECT_EQ(Knob(*s), Vec2{});
    EXPECT_EQ(ShownArrow(*s), -1);
    EXPECT_FALSE(s->Background->gameObject().activeSelf());
    EXPECT_EQ(rt::SecurePrefs::getVector2(FloatingJoyStick::KEY_JOYPOS), c.base) << "the release stores the base";
}

// Half left: 340 - 400 = -60, and -60 / 120 = -0.5. One and a half radii left: -180 / 120 = -1.5,
// cut to -1. In the fixed half-radius case the press at y = 100 has no bearing on the result: the
// drag ends 60 below kRest and gives -0.5. The floating case goes 180 down, inside the reach of
// 1.7 x 120 = 204.
INSTANTIATE_TEST_SUITE_P(
    Scripts, StickModes,
    ::testing::Values(
        // Fixed: a touch anywhere steers from the stored spot; 2 r away gives the unit vector.
        ModeCase{"FixedTwoRadiiRight", 1, {600.0f, 320.0f}, kRest + Vec2{2 * kR, 0.0f}, kRest, {1.0f, 0.0f}, 1},
        ModeCase{"FixedHalfRadiusDown", 1, {330.0f, 100.0f}, kRest + Vec2{0.0f, -60.0f}, kRest, {0.0f, -0.5f}, 2},
        // Semi-fixed: the base stays where the finger landed, however far the finger goes.
        ModeCase{"SemiFixedOneAndAHalfRadiiLeft", 0, {400.0f, 300.0f}, Vec2{400.0f - 1.5f * kR, 300.0f},
                 {400.0f, 300.0f}, {-1.0f, 0.0f}, 0},
        ModeCase{"SemiFixedHalfLeft", 0, {400.0f, 300.0f}, Vec2{340.0f, 300.0f}, {400.0f, 300.0f}, {-0.5f, 0.0f}, 0},
        // Floating: within 1.7 r the base stays too.
        ModeCase{"FloatingWithinReach", 2, {400.0f, 300.0f}, Vec2{400.0f, 300.0f - 1.5f * kR}, {400.0f, 300.0f},
                 {0.0f, -1.0f}, 2}),
    [](const ::testing::TestParamInfo<ModeCase>& i) { return i.param.name; });

TEST_F(StickTest, TheCentreAndATinyOffsetShowNoArrow) {
    FloatingJoyStick* s = Build(0);
    Press({400.0f, 300.0f});
    DragTo({400.0f + 30.0f, 300.0f});  // past the drag threshold
    DragTo({400.0f, 300.0f});
    EXPECT_EQ(s->input, Vec2{});
    EXPECT_EQ(ShownArrow(*s), -1);
    // 0.005 x 120 is 0.6 units, an input of about 0.005: enough for the axis, not for an arrow.
    DragTo({400.0f + 0.005f * kR, 300.0f});
    EXPECT_GT(s->Horizontal(), 0.0f) << "no dead zone";
    EXPECT_EQ(ShownArrow(*s), -1) << "too short for an arrow";
    EXPECT_EQ(FloatingJoyStick::ArrowForInput(0.0f, -1.0f), 2);
    EXPECT_EQ(FloatingJoyStick::ArrowForInput(-0.5f, 0.0f), 0);
    EXPECT_EQ(FloatingJoyStick::ArrowForInput(0.0f, 0.0f), -1);
}

TEST_F(StickTest, TheFloatingBaseChasesAFingerBeyondReach) {
    FloatingJoyStick* s = Build(2);
    const Vec2 start{400.0f, 300.0f};
    Press(start);
    feed(0, Phase::Moved, start + Vec2{2 * kR, 0.0f});  // d = 240 = 2 r
    frame();
    // The routine's first step ran in the drag's frame: (240 - 204 + 1) x 0.06 = 2.22.
    EXPECT_TRUE(s->focusingOn);
    EXPECT_NEAR(Base(*s).x - start.x, (2 * kR - 1.7f * kR + 1.0f) * 0.06f, 1e-3f);
    // The bound turns an endless chase into a failed check instead of a hung test. If later steps
    // repeat the first step's formula, the excess plus 1 starts at 37 and shrinks by 6 percent a
    // frame, reaching 1 after about 59 frames.
    for (int i = 0; i < 200 && s->focusingOn; ++i) frame();
    EXPECT_FALSE(s->focusingOn);
    EXPECT_LE(s->joyDirection.length(), 1.7f * kR + 1e-3f) << "within 1.7 r of the finger";
    // Bounds the stop from below: the base halts at the edge of its reach, 201 to 204 units from
    // the finger, and does not run on until it sits under it.
    EXPECT_GT(s->joyDirection.length(), 1.7f * kR - 3.0f);
    EXPECT_NEAR(Base(*s).y, start.y, 1e-3f);
    EXPECT_EQ(s->latestPos, Base(*s));
}

TEST_F(StickTest, ASwitchToFixedKeepsTheSpotAndTheOthersReset) {
    FloatingJoyStick* s = Build(0);
    // The stick needs a spot other than kRest first; otherwise keeping the spot and resetting it
    // would look the same.
    Press({500.0f, 250.0f});
    Release({500.0f, 250.0f});
    s->ChangeFixedJoystick(1);
    EXPECT_EQ(s->latestPos, (Vec2{500.0f, 250.0f}));
    EXPECT_EQ(rt::SecurePrefs::getInt(FloatingJoyStick::KEY_FIXED_MODE), 1);
    EXPECT_EQ(EnvironmentSet::fixedJoystick(), 1);
    s->ChangeFixedJoystick(2);
    EXPECT_EQ(s->latestPos, kRest);
    EXPECT_EQ(Base(*s), kRest);
    EXPECT_EQ(rt::SecurePrefs::getVector2(FloatingJoyStick::KEY_JOYPOS), kRest);
    s->ChangeFixedJoystick(7);
    EXPECT_EQ(s->fixedJoystick, 2) << "clamped";
}

TEST_F(StickTest, TheIdleImageReturnsAfterTenSecondsOfUnpausedTime) {
    FloatingJoyStick* s = Build(0);
    Press({400.0f, 300.0f});
    // Time stops before the release because the release starts the countdown. The 660 frames that
    // follow make 11 seconds at 60 a second, past the limit if real time counted.
    rt::Time::setTimeScale(0.0f);
    Release({400.0f, 300.0f});
    for (int i = 0; i < 11 * 60; ++i) frame();
    EXPECT_FALSE(s->illusion->activeSelf()) << "paused: the countdown waits";
    rt::Time::setTimeScale(1.0f);
    for (int i = 0; i < 9 * 60; ++i) frame();
    EXPECT_FALSE(s->illusion->activeSelf());
    // 540 + 62 = 602 frames, two more than ten seconds at 60 a second, which leaves room for
    // rounding.
    for (int i = 0; i < 62; ++i) frame();
    EXPECT_TRUE(s->illusion->activeSelf());
    EXPECT_EQ(rt::rectOf(*s->illusion)->anchoredPosition(), (Vec2{400.0f, 300.0f})) << "where the base was";
}

TEST_F(StickTest, OnADesktopTheStickIsOffAndItsAxesStayZero) {
    // Must precede Build, as the stick is switched off while it is being built.
    KeyboardChecker::isPC = true;
    FloatingJoyStick* s = Build(1);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->gameObject().activeSelf());
    // In fixed mode a touch anywhere steers, and this one lies 270 units right of kRest, so the
    // zero axes come from the stick being off, not from a missed touch.
    feed(0, Phase::Began, {600.0f, 320.0f});
    frame();
    EXPECT_EQ(s->Horizontal(), 0.0f);
    EXPECT_EQ(s->Vertical(), 0.0f);
}

}  // namespace
}  // namespace game
