// Menu input on a paused game: the repeat rhythm of held directions, the pad's stick and d-pad,
// and confirm and cancel with their bindings.
#include <gtest/gtest.h>

#include <vector>

#include "input/gamepad_manager.h"
#include "input/input_manager.h"
#include "input/nav_input.h"
#include "input_test_world.h"
#include "platform/data/player_prefs.h"
#include "support/case_name.h"
#include "tutorial/tutorial_lesson_modal.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {
namespace {

using rt::Key;
using rt::Vec2i;
using test::InputWorld;

// Menus run paused: time scale 0, a fixed real delta of 1/40 s (a whole number of frames per
// step of the rhythm). The navigator asks once per frame, from a component's update.
struct MenuWorld : InputWorld {
    // The delay of 0.35 s is 14 of these frames, and the intervals of 0.1, 0.05 and 0.025 s are 4,
    // 2 and 1. Steps therefore fall exactly on frames and the expected times need no slack beyond
    // float error.
    static constexpr float kRealDelta = 0.025f;

    MenuWorld() {
        Add<InputManager>("InputManager");
        pads = Add<GamepadManager>("GamepadManager");
        asker = Add<Asker>("Menu");
        rt::Time::setTimeScale(0.0f);
        Frames(1, kRealDelta);
    }
    // The steps of the next `n` frames, with the real time of each (from the first of them).
    struct Step {
        // Seconds since the first frame of the run. A step on that very frame has the time 0.
        float at;
        Vec2i dir;
    };
    // Keeps just the frames on which a direction was reported, so the size of the result is the
    // number of steps. Each call counts its times from zero again.
    std::vector<Step> StepsOver(int n) {
        std::vector<Step> steps;
        for (int i = 0; i < n; ++i) {
            Frames(1, kRealDelta);
            if (asker->last.x != 0 || asker->last.y != 0)
                steps.push_back({static_cast<float>(i) * kRealDelta, asker->last});
        }
        return steps;
    }
    // The wait is in real time, so it passes although the game is paused. Tests that use the pad
    // call this before they touch its controls.
    void DetectPad() {
        PlugPad(XboxPad());
        RunSeconds(0.55f, kRealDelta);
    }

    // Asks in its update, as a menu does, and keeps the answers for the test to read after the
    // frame. GetDirection is called once per frame because `nav` carries the repeat state from one
    // call to the next.
    class Asker : public rt::Component {
    public:
        void update() override {
            last = nav.GetDirection();
            confirm = NavInput::ConfirmPressed();
            cancel = NavInput::CancelPressed();
        }
        NavDirectionInput nav;
        Vec2i last{};
        bool confirm = false;
        bool cancel = false;
    };

    GamepadManager* pads = nullptr;
    Asker* asker = nullptr;
};

TEST(MenuDirections, AHeldArrowRepeatsFasterTheLongerItIsHeld) {
    MenuWorld w;
    w.KeyDown(Key::RightArrow);
    // Frames 0 to 40 cover the times 0 to 1.0 s, both ends included.
    const auto steps = w.StepsOver(41);  // one second of real time
    // The first step comes at once and the second after the delay of 0.35 s. Steps then follow
    // every 0.1 s up to 0.75, the fifth repeat, and every 0.05 s from there.
    const std::vector<float> expected = {0.0f, 0.35f, 0.45f, 0.55f, 0.65f, 0.75f, 0.80f, 0.85f, 0.90f, 0.95f, 1.0f};
    ASSERT_EQ(steps.size(), expected.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_NEAR(steps[i].at, expected[i], 1e-4f) << "step " << i;
        EXPECT_EQ(steps[i].dir, (Vec2i{1, 0}));
    }
}

TEST(MenuDirections, ANewKeyStepsAtOnceAndRestartsTheDelay) {
    MenuWorld w;
    w.KeyDown(Key::W);
    // Twelve frames end at 0.275 s, before the first repeat is due.
    auto steps = w.StepsOver(12);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].dir, (Vec2i{0, 1}));
    // W is still down, and the newer key decides the direction. The next 14 frames end at 0.325 s,
    // so a repeat inside them would mean that the delay had not started again.
    w.KeyDown(Key::A);
    steps = w.StepsOver(14);
    ASSERT_EQ(steps.size(), 1u) << "the 0.35 s delay starts again";
    EXPECT_EQ(steps[0].at, 0.0f);
    EXPECT_EQ(steps[0].dir, (Vec2i{-1, 0}));
    w.KeyUp(Key::A);
    w.KeyUp(Key::W);
    EXPECT_TRUE(w.StepsOver(20).empty()) << "released: no more steps";
}

TEST(MenuDirections, TheDPadStepsOncePerPress) {
    MenuWorld w;
    w.DetectPad();
    w.PadButton(rt::GamepadButton::DpadDown, true);
    // An arrow held for the same 40 frames would have given ten steps.
    EXPECT_EQ(w.StepsOver(40).size(), 1u) << "held: one step only";
    w.PadButton(rt::GamepadButton::DpadDown, false);
    // One frame with the button up lets the release be seen. Without it the second press could not
    // be told from the first still being held.
    w.Frames(1, MenuWorld::kRealDelta);
    w.PadButton(rt::GamepadButton::DpadDown, true);
    const auto steps = w.StepsOver(2);
    ASSERT_EQ(steps.size(), 1u) << "a new tap, a new step";
    EXPECT_EQ(steps[0].dir, (Vec2i{0, -1}));
}

struct StickCase {
    const char* name;
    rt::Vec2 stick;
    Vec2i step;
};

class MenuStick : public ::testing::TestWithParam<StickCase> {};

// The threshold is checked on both sides, with 0.4 giving no step and 0.6 giving one. The axes are
// judged apart, so (-0.7, -0.7) becomes a diagonal step.
TEST_P(MenuStick, StepsPastHalfItsTravel) {
    MenuWorld w;
    w.DetectPad();
    w.PadStick(true, GetParam().stick);
    w.Frames(1, MenuWorld::kRealDelta);
    EXPECT_EQ(w.asker->last, GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(Table, MenuStick,
                         ::testing::Values(StickCase{"0.4 right", {0.4f, 0.0f}, {0, 0}},
                                           StickCase{"0.6 right", {0.6f, 0.0f}, {1, 0}},
                                           StickCase{"0.6 up", {0.0f, 0.6f}, {0, 1}},
                                           StickCase{"down and left", {-0.7f, -0.7f}, {-1, -1}}),
                         test_support::CaseName{});

TEST(MenuDirections, AHeldStickRepeatsLikeAKey) {
    MenuWorld w;
    w.DetectPad();
    w.PadStick(true, {0.9f, 0.0f});
    // Nineteen frames end exactly at 0.45 s, which takes in the immediate step, the first repeat
    // and the second.
    const auto steps = w.StepsOver(19);  // 0.45 s
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_NEAR(steps[1].at, 0.35f, 1e-4f);
    EXPECT_NEAR(steps[2].at, 0.45f, 1e-4f);
}

TEST(MenuConfirm, FollowsTheAttackKeyWithinHalfASecond) {
    MenuWorld w;
    w.KeyDown(Key::Space);
    w.Frames(1, MenuWorld::kRealDelta);
    EXPECT_TRUE(w.asker->confirm) << "space, the attack key of the preset";
    w.KeyUp(Key::Space);

    // The new binding is written straight into the store and nobody is told. The half second that
    // follows is the time in which the menu must pick it up by itself.
    rt::PlayerPrefs::setInt("KeyAttackV2", 2);  // rebound to enter
    w.RunSeconds(0.5f, MenuWorld::kRealDelta);
    w.KeyDown(Key::Enter);
    w.Frames(1, MenuWorld::kRealDelta);
    EXPECT_TRUE(w.asker->confirm);
    // Enter is let go before space is tried, so a confirm on the next frame could come from space
    // alone.
    w.KeyUp(Key::Enter);
    w.KeyDown(Key::Space);
    w.Frames(1, MenuWorld::kRealDelta);
    EXPECT_FALSE(w.asker->confirm) << "space no longer confirms";
}

TEST(MenuConfirm, AStoredAttackKeyOfNoneConfirmsWithSpace) {
    MenuWorld w;
    // Zero is stored for "no key". Taken as it stands it would leave the menu without a confirm
    // key, so the reader answers 1, which is space.
    rt::PlayerPrefs::setInt("KeyAttackV2", 0);
    w.RunSeconds(0.5f, MenuWorld::kRealDelta);
    EXPECT_EQ(NavInput::GetAttackKey(), 1);
    w.KeyDown(Key::Space);
    w.Frames(1, MenuWorld::kRealDelta);
    EXPECT_TRUE(w.asker->confirm);
}

TEST(MenuConfirm, ThePadConfirmsWithItsAttackButtonAndCancelsWithTheRightTrigger) {
    MenuWorld w;
    w.DetectPad();
    w.PadButton(rt::GamepadButton::East, true);
    w.Frames(1, MenuWorld::kRealDelta);
    EXPECT_TRUE(w.asker->confirm) << "East is the attack button of the left-stick preset";
    // Confirm and cancel are read from different buttons, and a press of one must not set the
    // other.
    EXPECT_FALSE(w.asker->cancel) << "East does not cancel";
    w.PadButton(rt::GamepadButton::RightTrigger, true);
    w.Frames(1, MenuWorld::kRealDelta);
    EXPECT_TRUE(w.asker->cancel);
    w.KeyDown(Key::Escape);
    w.Frames(1, MenuWorld::kRealDelta);
    EXPECT_TRUE(w.asker->cancel) << "and escape";
}

TEST(MenuConfirm, ATutorialModalSilencesEveryMenuInput) {
    MenuWorld w;
    TutorialLessonModal* lesson = TutorialLessonModal::Show("", "", nullptr);
    w.KeyDown(Key::Space);
    w.KeyDown(Key::Escape);
    w.KeyDown(Key::RightArrow);
    w.Frames(1, MenuWorld::kRealDelta);
    // All three answers are silenced in the same frame in which their keys went down.
    EXPECT_FALSE(w.asker->confirm);
    EXPECT_FALSE(w.asker->cancel);
    EXPECT_EQ(w.asker->last, (Vec2i{0, 0}));

    lesson->Close();
    // Space is released for a frame so that the next press is a new one. Two frames, 0.05 s, have
    // passed since the close when it is checked, well inside the quiet time.
    w.KeyUp(Key::Space);
    w.Frames(1, MenuWorld::kRealDelta);
    w.KeyDown(Key::Space);
    w.Frames(1, MenuWorld::kRealDelta);
    EXPECT_FALSE(w.asker->confirm) << "still within 0.3 s of the close";
    w.KeyUp(Key::Space);
    // Together with the frames already run this passes the 0.3 s, and another fresh press then
    // confirms.
    w.RunSeconds(0.3f, MenuWorld::kRealDelta);
    w.KeyDown(Key::Space);
    w.Frames(1, MenuWorld::kRealDelta);
    EXPECT_TRUE(w.asker->confirm);
}

struct IntervalCase {
    const char* name;
    int repeats;
    float interval;
};

class RepeatIntervals : public ::testing::TestWithParam<IntervalCase> {};

// Calls the function directly, without a world, since the interval depends on the number of
// repeats alone.
TEST_P(RepeatIntervals, ShortenWithTheRepeats) {
    EXPECT_FLOAT_EQ(NavInput::GetRepeatInterval(GetParam().repeats), GetParam().interval);
}

// Each change is checked on both sides: 4 and 5 for the drop to 0.05, 14 and 15 for the drop to
// 0.025. The row with 400 shows that the interval shrinks no further.
INSTANTIATE_TEST_SUITE_P(Table, RepeatIntervals,
                         ::testing::Values(IntervalCase{"none yet", 0, 0.1f}, IntervalCase{"four", 4, 0.1f},
                                           IntervalCase{"five", 5, 0.05f}, IntervalCase{"fourteen", 14, 0.05f},
                                           IntervalCase{"fifteen", 15, 0.025f}, IntervalCase{"many", 400, 0.025f}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game
