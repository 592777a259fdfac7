// The lesson window on the real clock of a small headless scene: pages and their button labels,
// when keys and the button act, auto close, the time scale it puts back (also with several
// lessons open and with a game menu open), and the slow-motion ease-out.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "hud/main_center_ui.h"
#include "input/gamepad_manager.h"
#include "input/input_manager.h"
#include "input/input_test_world.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/case_name.h"
#include "tutorial/tutorial_lesson_modal.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_step_definition.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {
namespace {

using Page = TutorialLessonModal::Page;
using Options = TutorialLessonModal::ChainOptions;

constexpr float kLessonModalFrame = 0.05f;  // real seconds a frame

Options SlowMo(float scale, float duration) {
    Options o;
    o.slowMoTimeScale = scale;
    o.slowMoDuration = duration;
    return o;
}
Options AutoCloseAfter(float seconds) {
    Options o;
    o.autoCloseSeconds = seconds;
    return o;
}

// The GameManager object is also the host on which the slow-motion runner works. The frame run in
// the constructor leaves 0.05 s as the last frame's time, which the first step of an ease-out
// counts.
struct LessonWorld : test::InputWorld {
    LessonWorld() {
        host = scene.createObject("GameManager");
        manager = host->addComponent<TutorialManager>();
        Frames(1, kLessonModalFrame);
    }
    // Rounds to the nearest frame instead of cutting off, so 0.4 s is 8 frames even if the float
    // division lands just below 8.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kLessonModalFrame)), kLessonModalFrame); }
    // Holds the key for one frame and releases it for another. A press therefore costs 0.1 s of
    // real time, which the waits in the input table have to count.
    void Press(rt::Key key) {
        KeyDown(key);
        Frames(1, kLessonModalFrame);
        KeyUp(key);
        Frames(1, kLessonModalFrame);
    }
    // The callback captures this world, so it must not run after the world is gone. The raw
    // pointer is good until the window is destroyed; tests that look at it after that hold an
    // rt::Ref, which then gives null.
    TutorialLessonModal* Open(std::vector<Page> pages, Options options = {}) {
        return TutorialLessonModal::ShowChain(pages, [this] { ++closedCalls; }, options);
    }
    static std::string Label(const TutorialLessonModal* m) { return m->okLabel->text(); }
    rt::GameObject* host = nullptr;
    TutorialManager* manager = nullptr;
    int closedCalls = 0;
};

bool Alive(const rt::Ref<TutorialLessonModal>& m) { return m.get() != nullptr && m->IsOpen(); }

TEST(LessonModal, AnEmptyChainCallsBackAtOnceAndLeavesTimeAlone) {
    LessonWorld w;
    rt::Time::setTimeScale(0.7f);
    EXPECT_EQ(w.Open({}), nullptr);
    EXPECT_EQ(w.closedCalls, 1);
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.7f);
    EXPECT_FALSE(TutorialUIHelpers::IsAnyModalOpen());
}

// Pages 0 and 2 have no label and are not last, so they read Next; page 1 keeps Custom; page 3 has
// no label and is last, so it reads Got. An empty title hides the title object, which is why its
// text is compared only where it is shown.
TEST(LessonModal, UnlabelledPagesReadNextUntilTheLastAndOwnLabelsStay) {
    LessonWorld w;
    rt::Ref<TutorialLessonModal> m(w.Open({{"One", "a", ""}, {"", "b", "Custom"}, {"Three", "c", ""}, {"", "d", ""}}));
    const std::string next = TutorialUIHelpers::ResolveKey("Common_Next");
    const std::string got = TutorialUIHelpers::ResolveKey("Common_Got");
    struct Shown {
        std::string title;
        bool titleShown;
        std::string body;
        std::string label;
    };
    const std::vector<Shown> expected = {
        {"One", true, "a", next}, {"", false, "b", "Custom"}, {"Three", true, "c", next}, {"", false, "d", got}};
    w.Seconds(1.0f);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(Alive(m)) << "page " << i;
        EXPECT_EQ(m->pageIndex(), static_cast<int>(i));
        EXPECT_EQ(m->titleTx->gameObject().activeSelf(), expected[i].titleShown) << i;
        if (expected[i].titleShown) {
            EXPECT_EQ(m->titleTx->text(), expected[i].title) << i;
        }
        EXPECT_EQ(m->bodyTx->text(), expected[i].body) << i;
        EXPECT_EQ(LessonWorld::Label(m.get()), expected[i].label) << i;
        ASSERT_TRUE(m->okBt->click());
        w.Seconds(0.5f);
    }
    EXPECT_FALSE(m.get()) << "the last button closes and destroys the modal";
    EXPECT_EQ(w.closedCalls, 1);
    EXPECT_EQ(w.manager->drainRequests, 1) << "a close asks the tutorial for the next lesson";
}

TEST(LessonModal, ThreeUnlabelledPagesReadNextNextGot) {
    LessonWorld w;
    TutorialLessonModal* m = w.Open({{"", "1", ""}, {"", "2", ""}, {"", "3", ""}});
    std::vector<std::string> labels;
    for (int i = 0; i < 3; ++i) {
        // Read before the click, because the third click closes the chain and m must not be used
        // after the frames that follow.
        labels.push_back(LessonWorld::Label(m));
        m->OnOkClicked();
        w.Seconds(0.5f);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{TutorialUIHelpers::ResolveKey("Common_Next"),
                                                TutorialUIHelpers::ResolveKey("Common_Next"),
                                                TutorialUIHelpers::ResolveKey("Common_Got")}));
}

// When a key or the button acts on a two-page chain: each step runs some real time, then maybe
// presses; the page shown afterwards is checked.
struct InputStep {
    float waitBefore;
    enum { None, Enter, Space, Escape, KeypadEnter, Button } act;
    int pageAfter;  // -1: closed
};
struct InputCase {
    const char* name;
    std::vector<InputStep> steps;
};

class LessonInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(LessonInput, KeysWaitForTheArmDelayAndThePageSwapButTheButtonDoesNot) {
    LessonWorld w;
    rt::Ref<TutorialLessonModal> m(w.Open({{"", "first", ""}, {"", "second", ""}}));
    int i = 0;
    for (const InputStep& s : GetParam().steps) {
        w.Seconds(s.waitBefore);
        switch (s.act) {
            case InputStep::None: break;
            case InputStep::Enter: w.Press(rt::Key::Enter); break;
            case InputStep::Space: w.Press(rt::Key::Space); break;
            case InputStep::Escape: w.Press(rt::Key::Escape); break;
            case InputStep::KeypadEnter: w.Press(rt::Key::NumpadEnter); break;
            // A click has no key to release, so one frame is enough. A button step must not follow
            // a -1 step, since m is empty by then.
            case InputStep::Button: m->okBt->click(); w.Frames(1, kLessonModalFrame); break;
        }
        if (s.pageAfter < 0) {
            EXPECT_FALSE(m.get()) << "step " << i;
        } else {
            ASSERT_TRUE(Alive(m)) << "step " << i;
            EXPECT_EQ(m->pageIndex(), s.pageAfter) << "step " << i;
        }
        ++i;
    }
}

// Key times count from the opening. In the first case Enter goes down at 0.05 s and 0.25 s, both
// before 0.35 s. In the swap case the first Enter goes down at 0.45 s and turns the page, the
// second follows 0.1 s later and is ignored, and the third comes after another 0.5 s wait and
// closes the chain.
INSTANTIATE_TEST_SUITE_P(
    Table, LessonInput,
    ::testing::Values(
        InputCase{"Enter in the first 0.35 s does nothing", {{0.0f, InputStep::Enter, 0}, {0.1f, InputStep::Enter, 0}}},
        InputCase{"Enter after 0.35 s advances", {{0.4f, InputStep::Enter, 1}}},
        InputCase{"Space, keypad Enter and Escape advance too",
                  {{0.4f, InputStep::Space, 1}, {0.5f, InputStep::Escape, -1}}},
        InputCase{"keypad Enter advances", {{0.4f, InputStep::KeypadEnter, 1}}},
        InputCase{"a key during the page swap does nothing",
                  {{0.4f, InputStep::Enter, 1}, {0.0f, InputStep::Enter, 1}, {0.5f, InputStep::Enter, -1}}},
        InputCase{"the button acts in the first 0.35 s", {{0.0f, InputStep::Button, 1}}},
        InputCase{"two Enters close a two-page chain", {{0.4f, InputStep::Enter, 1}, {0.4f, InputStep::Enter, -1}}}),
    test_support::CaseName{});

TEST(LessonModal, GamepadSouthAndStartAdvance) {
    LessonWorld w;
    w.Add<InputManager>("InputManager");
    w.Add<GamepadManager>("GamepadManager");
    w.PlugPad(test::InputWorld::XboxPad());
    w.Seconds(0.6f);  // the pad is detected
    rt::Ref<TutorialLessonModal> m(w.Open({{"", "1", ""}, {"", "2", ""}, {"", "3", ""}}));
    w.Seconds(0.4f);
    for (rt::GamepadButton b : {rt::GamepadButton::South, rt::GamepadButton::Start}) {
        const int before = m->pageIndex();
        w.PadButton(b, true);
        w.Frames(1, kLessonModalFrame);
        w.PadButton(b, false);
        w.Seconds(0.5f);
        EXPECT_EQ(m->pageIndex(), before + 1);
    }
}

TEST(LessonModal, AutoCloseFiresOnAnyPageAndCallsBackOnce) {
    LessonWorld w;
    rt::Ref<TutorialLessonModal> m(w.Open({{"", "1", ""}, {"", "2", ""}, {"", "3", ""}}, AutoCloseAfter(1.0f)));
    w.Seconds(0.5f);
    m->OnOkClicked();
    w.Seconds(0.4f);
    ASSERT_TRUE(Alive(m));
    EXPECT_EQ(m->pageIndex(), 1);
    w.Seconds(0.2f);
    EXPECT_FALSE(m.get());
    EXPECT_EQ(w.closedCalls, 1);
    w.Seconds(1.0f);
    EXPECT_EQ(w.closedCalls, 1);
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 1.0f);
}

// No frame runs between the three calls, so the window must still exist after the first Close. It
// has to remember that it closed, or the second Close and the click on its last page would call
// back again.
TEST(LessonModal, CloseTwiceInOneFrameCallsBackOnce) {
    LessonWorld w;
    TutorialLessonModal* m = w.Open({{"", "1", ""}});
    m->Close();
    m->Close();
    m->OnOkClicked();
    EXPECT_EQ(w.closedCalls, 1);
}

// Destruction without Close takes another path: the window leaves the registry, but the callback
// does not run and the scale stays at 0. Code that wants the game to go on has to call Close.
TEST(LessonModal, ADestroyedModalOnlyLeavesTheRegistry) {
    LessonWorld w;
    TutorialLessonModal* m = w.Open({{"", "1", ""}});
    EXPECT_TRUE(TutorialUIHelpers::IsAnyModalOpen());
    EXPECT_EQ(TutorialUIHelpers::CurrentLessonModal(), m);
    w.scene.destroyImmediate(&m->gameObject());
    EXPECT_EQ(TutorialUIHelpers::CurrentLessonModal(), nullptr);
    EXPECT_EQ(w.closedCalls, 0);
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.0f) << "the time scale is not touched";
}

// The time scale before the open → right after the close → after the ease's time.
struct LessonModalScaleCase {
    const char* name;
    float before;
    Options options;
    bool menuOpenAtClose;
    bool withHost;
    float justAfter;
    float later;
};

class LessonTimeScale : public ::testing::TestWithParam<LessonModalScaleCase> {};

TEST_P(LessonTimeScale, IsPutBackOnClose) {
    const LessonModalScaleCase& c = GetParam();
    LessonWorld w;
    // In this case w.host and w.manager point to destroyed objects from here on and must not be
    // used. The menu hub sits on an object of its own.
    if (!c.withHost) w.scene.destroyImmediate(w.host);
    MainCenterUI* hub = w.Add<MainCenterUI>("Menus");
    // Has to come before Open, which takes note of this scale and then sets 0.
    rt::Time::setTimeScale(c.before);
    TutorialLessonModal* m = w.Open({{"", "1", ""}}, c.options);
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.0f) << "the lesson pauses";
    w.Seconds(0.5f);
    hub->panelOn = c.menuOpenAtClose;
    m->Close();
    EXPECT_NEAR(rt::Time::timeScale(), c.justAfter, 1e-4f);
    w.Seconds(c.options.slowMoDuration + 0.2f);
    EXPECT_NEAR(rt::Time::timeScale(), c.later, 1e-4f);
}

const Options kSlowMo = SlowMo(0.3f, 1.0f);
// The ease's first step runs in the call that starts it and already adds the last frame's time.
const float kEaseFirstStep = 0.3f + 0.7f * TutorialLessonModal::EaseOut(kLessonModalFrame / 1.0f);

// The two results differ only in the fourth case, the one that eases. Its first step is at 0.05 of
// the curve: 1 - 0.95 * 0.95 = 0.0975, and 0.3 + 0.7 * 0.0975 = 0.36825. The others reach their
// end scale within the close call. With a menu open that end is 0, and it stays 0, so no ease may
// be left running under the menu.
INSTANTIATE_TEST_SUITE_P(
    Table, LessonTimeScale,
    ::testing::Values(LessonModalScaleCase{"plain lesson at 1", 1.0f, {}, false, true, 1.0f, 1.0f},
                      LessonModalScaleCase{"plain lesson at 0.8", 0.8f, {}, false, true, 0.8f, 0.8f},
                      LessonModalScaleCase{"a game menu open at close", 1.0f, kSlowMo, true, true, 0.0f, 0.0f},
                      LessonModalScaleCase{"slow motion opened at 1 jumps then eases back", 1.0f, kSlowMo, false, true,
                                kEaseFirstStep, 1.0f},
                      LessonModalScaleCase{"slow motion opened at 0.5 returns at once", 0.5f, kSlowMo, false, true, 0.5f, 0.5f},
                      LessonModalScaleCase{"slow motion without the GameManager host", 1.0f, kSlowMo, false, false, 1.0f, 1.0f},
                      LessonModalScaleCase{"slow motion of length 0", 1.0f, SlowMo(0.3f, 0.0f), false, true, 1.0f, 1.0f}),
    test_support::CaseName{});

TEST(LessonModal, SlowMotionComesOnlyFromASlowMotionDefinition) {
    LessonWorld w;
    TutorialStepDefinition def;
    def.titleKey = "Common_Got";
    def.slowMoTimeScale = 0.4f;
    def.slowMoDuration = 2.0f;
    def.autoCloseSeconds = 3.0f;
    def.targetCanvasPath = "Canvas/Missing";
    def.uxMode = TutorialUXMode::FullModal;
    TutorialLessonModal* plain = TutorialLessonModal::ShowFromDefinition(&def, nullptr);
    EXPECT_FLOAT_EQ(plain->options().slowMoTimeScale, 0.0f);
    EXPECT_FLOAT_EQ(plain->options().slowMoDuration, 0.0f);
    EXPECT_FLOAT_EQ(plain->options().autoCloseSeconds, 3.0f);
    EXPECT_EQ(plain->options().pulseTargetPath, "Canvas/Missing");
    EXPECT_TRUE(plain->options().showSkip && plain->options().showSkipAll);
    EXPECT_EQ(plain->pulseRing.get(), nullptr) << "a missing target gives no ring";
    EXPECT_EQ(LessonWorld::Label(plain), TutorialUIHelpers::ResolveKey("Common_Got"));
    plain->Close();

    def.uxMode = TutorialUXMode::SlowMotion;
    TutorialLessonModal* slow = TutorialLessonModal::ShowFromDefinition(&def, nullptr);
    EXPECT_FLOAT_EQ(slow->options().slowMoTimeScale, 0.4f);
    EXPECT_FLOAT_EQ(slow->options().slowMoDuration, 2.0f);
    slow->Close();

    int calls = 0;
    // A null definition behaves like an empty chain: no window, and the callback runs inside the
    // call, so a caller waiting for it is not left hanging.
    EXPECT_EQ(TutorialLessonModal::ShowFromDefinition(nullptr, [&] { ++calls; }), nullptr);
    EXPECT_EQ(calls, 1);
}

// Two lessons open at once, closed in either order: the game stays paused until the last closes,
// which puts back the scale the first one found.
struct NestCase {
    const char* name;
    bool firstClosesFirst;
};
class NestedLessons : public ::testing::TestWithParam<NestCase> {};

// Lesson a finds the scale 1, but b opens on a paused game and finds 0. If each window simply put
// back what it found, closing a first and then b would end at 0 and leave the game paused. That is
// why the scale found by the first one has to outlive its window.
TEST_P(NestedLessons, TheLastToCloseRestoresWhatTheFirstFound) {
    LessonWorld w;
    rt::Time::setTimeScale(1.0f);
    TutorialLessonModal* a = w.Open({{"", "a", ""}}, kSlowMo);
    w.Seconds(0.2f);
    TutorialLessonModal* b = w.Open({{"", "b", ""}}, kSlowMo);
    w.Seconds(0.2f);
    TutorialLessonModal* first = GetParam().firstClosesFirst ? a : b;
    TutorialLessonModal* second = GetParam().firstClosesFirst ? b : a;
    first->Close();
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.0f) << "another lesson still holds the game";
    // Longer than the 1.0 s ease, so an ease started by the first close would have shown its end
    // scale by now.
    w.Seconds(1.5f);
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_TRUE(TutorialUIHelpers::IsAnyModalOpen());
    second->Close();
    EXPECT_NEAR(rt::Time::timeScale(), kEaseFirstStep, 1e-4f) << "the ease-out starts";
    w.Seconds(1.2f);
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_EQ(w.closedCalls, 2);
}

INSTANTIATE_TEST_SUITE_P(Table, NestedLessons,
                         ::testing::Values(NestCase{"first opened closes first", true},
                                           NestCase{"last opened closes first", false}),
                         test_support::CaseName{});

// The ease has counted 0.05 s in its first step and 0.3 s since, so the scale is about 0.3 + 0.7 *
// (1 - 0.65 * 0.65) = 0.704 when b opens. b must restore 1, where the ease was heading; putting
// back 0.704 would leave the game slow for good.
TEST(LessonModal, OpeningDuringAnEaseOutStopsItAndRestoresItsEndLater) {
    LessonWorld w;
    rt::Time::setTimeScale(1.0f);
    w.Open({{"", "a", ""}}, kSlowMo)->Close();
    w.Seconds(0.3f);
    ASSERT_GT(rt::Time::timeScale(), 0.3f);
    ASSERT_LT(rt::Time::timeScale(), 1.0f);
    TutorialLessonModal* b = w.Open({{"", "b", ""}});
    w.Seconds(1.5f);
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.0f) << "the ease no longer runs the game under a lesson";
    b->Close();
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 1.0f);
}

// ---------------------------------------------------------------- the ease-out curve

TEST(SlowMoRunner, FollowsOneMinusTheSquareOfTheRestOnRealTime) {
    LessonWorld w;
    constexpr float kStep = 0.0625f;  // a binary fraction: the sum reaches 1 exactly
    // Replaces the constructor's 0.05 s as the last frame's time. Without it the first step would
    // count 0.05 s and the sums below would miss their points.
    w.Frames(1, kStep);
    auto* runner = w.host->addComponent<TutorialSlowMoRunner>();
    runner->RunEaseOut(0.2f, 1.0f, 1.0f);  // the first step already adds the last frame's time
    // The curve between start 0.2 and end 1.0: at t = 0.5 EaseOut gives 0.75, so the scale is 0.2
    // + 0.8 * 0.75 = 0.8.
    const auto expected = [](float t) { return 0.2f + 0.8f * TutorialLessonModal::EaseOut(std::min(1.0f, t)); };
    EXPECT_NEAR(rt::Time::timeScale(), expected(kStep), 1e-5f);
    struct Point {
        int frames;
        float t;
    };
    // The frame counts add up. With the step made inside RunEaseOut, 3 more frames make 4 steps of
    // 0.0625, or 0.25 s; the last point is reached after 16 steps.
    for (Point p : {Point{3, 0.25f}, Point{4, 0.5f}, Point{4, 0.75f}, Point{4, 1.0f}}) {
        w.Frames(p.frames, kStep);
        EXPECT_NEAR(rt::Time::timeScale(), expected(p.t), 1e-5f) << "at " << p.t << " s";
    }
    EXPECT_TRUE(runner->IsEasing()) << "the end scale is set on the frame after";
    w.Frames(1, kStep);
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_FALSE(runner->IsEasing());

    runner->RunEaseOut(0.5f, 0.0f, 0.9f);
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.9f) << "no duration: the end at once";
}

TEST(SlowMoRunner, ARestartBeginsFromTheNewStartAndNeverAppliesTheOldEnd) {
    LessonWorld w;
    auto* runner = w.host->addComponent<TutorialSlowMoRunner>();
    runner->RunEaseOut(0.3f, 1.0f, 1.0f);
    w.Frames(6, kLessonModalFrame);
    runner->RunEaseOut(0.6f, 0.5f, 0.8f);
    // The first step of 0.05 s is a tenth of the 0.5 s duration: the curve gives 0.19, and the
    // scale is 0.6 + 0.2 * 0.19 = 0.638.
    EXPECT_NEAR(rt::Time::timeScale(), 0.6f + 0.2f * TutorialLessonModal::EaseOut(0.1f), 1e-4f);
    float highest = 0.0f;
    // These 2 s outlast what was left of the first ease. The highest scale is kept over all
    // frames, since a leftover ease could push the scale toward 1 for a while and the last value
    // alone would not show it.
    for (int i = 0; i < 40; ++i) {
        w.Frames(1, kLessonModalFrame);
        highest = std::max(highest, rt::Time::timeScale());
    }
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.8f);
    EXPECT_LE(highest, 0.8f + 1e-5f);
}

}  // namespace
}  // namespace game
