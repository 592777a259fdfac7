// The movement reader: what moves without an input manager, the states in which a move event
// gives no direction, and the listeners of its direction. (Each scheme's controls are walked in
// the whole game: tests/game/movement_schemes_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "demonrealm/demon_gate_manager.h"
#include "hud/main_center_ui.h"
#include "input/move_input_reader.h"
#include "input_test_world.h"
#include "support/case_name.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_lesson_modal.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {
namespace {

using rt::Key;
using rt::Vec2;
using test::InputWorld;

// Counts each arrival, repeats included. The event is raised on every move that is not zero, so
// callers ask for at least one and not for exactly one.
int MovedEvents(const TutorialManager& t) {
    return static_cast<int>(
        std::count(t.receivedEvents.begin(), t.receivedEvents.end(), TutorialEvent::PlayerMovedFirstTime));
}

// The reader on "Player", the menu hub and the tutorial on "GameManager"; no input manager
// unless the test adds one.
struct ReaderWorld : InputWorld {
    ReaderWorld() {
        scene.beginBatch();
        menu = Add<MainCenterUI>("GameManager");
        tutorial = Add<TutorialManager>("GameManager");
        reader = Add<MoveInputReader>("Player");
        scene.endBatch();
        // The pad is there from the start, so the stick and d-pad checks can tell a control that
        // is switched off from a pad that is missing.
        PlugPad(XboxPad());
        Frames(1);
    }
    MainCenterUI* menu = nullptr;
    TutorialManager* tutorial = nullptr;
    MoveInputReader* reader = nullptr;
};

TEST(MoveReader, WithoutAnInputManagerTheArrowsWasdAndTheLeftStickMove) {
    ReaderWorld w;
    w.KeyDown(Key::RightArrow);
    w.Frames(1);
    EXPECT_EQ(w.reader->Read(), (Vec2{1.0f, 0.0f}));
    w.KeyUp(Key::RightArrow);
    w.Frames(1);
    EXPECT_EQ(w.reader->Read(), Vec2{}) << "releasing the keys cancels the move";
    w.KeyDown(Key::A);
    w.Frames(1);
    EXPECT_EQ(w.reader->Read(), (Vec2{-1.0f, 0.0f})) << "W A S D are left on";
    w.KeyUp(Key::A);
    w.PadStick(true, {0.0f, 1.0f});
    w.Frames(1);
    EXPECT_EQ(w.reader->Read(), (Vec2{0.0f, 1.0f}));
    // Each control is put back to rest before the next is tried, so a reading comes from one
    // control at a time. The first argument of PadStick is true for the left stick.
    w.PadStick(true, {});
    w.PadStick(false, {1.0f, 0.0f});
    w.Frames(1);
    EXPECT_EQ(w.reader->Read(), Vec2{}) << "the right stick is off";
    w.PadStick(false, {});
    w.PadButton(rt::GamepadButton::DpadUp, true);
    w.Frames(1);
    EXPECT_EQ(w.reader->Read(), Vec2{}) << "the d-pad is off";
}

// `block` is a plain function pointer, so the lambdas in the table capture nothing. They act on
// the world they are given or on static state.
struct BlockCase {
    const char* name;
    void (*block)(ReaderWorld&);
    bool moves;
};

class MoveEvents : public ::testing::TestWithParam<BlockCase> {};

TEST_P(MoveEvents, GiveNoDirectionWhileInputIsHeldBack) {
    const BlockCase& c = GetParam();
    ReaderWorld w;
    // The block is in place before the key goes down, so the press itself arrives while input is
    // held back.
    c.block(w);
    w.KeyDown(Key::UpArrow);
    w.Frames(1);
    if (c.moves) {
        EXPECT_EQ(w.reader->Read(), (Vec2{0.0f, 1.0f}));
        EXPECT_GE(MovedEvents(*w.tutorial), 1) << "raised on every move event that is not zero";
    } else {
        // Both readings are zero because the event was dropped on arrival and left nothing stored.
        // This differs from a gate that closes after a direction was taken, where Direction keeps
        // its value.
        EXPECT_EQ(w.reader->Direction(), Vec2{});
        EXPECT_EQ(w.reader->Read(), Vec2{});
        EXPECT_EQ(MovedEvents(*w.tutorial), 0) << "no tutorial event";
    }
}

// The release row sets the time one second ahead, and the single frame of the test stays well
// short of it. The last two rows mark the two sides of the wait after a lesson: one frame after
// the close is still blocked, 0.3 s after it is not.
INSTANTIATE_TEST_SUITE_P(
    Table, MoveEvents,
    ::testing::Values(
        BlockCase{"nothing in the way", [](ReaderWorld&) {}, true},
        BlockCase{"the menu hub open", [](ReaderWorld& w) { w.menu->panelOn = true; }, false},
        BlockCase{"the demon gate opening", [](ReaderWorld&) { DemonGateManager::blocksInput = true; }, false},
        BlockCase{"the demon gate's release still ahead",
                  [](ReaderWorld&) { DemonGateManager::inputReleaseAt = rt::Time::realtimeAsDouble() + 1.0; }, false},
        BlockCase{"a tutorial lesson open",
                  [](ReaderWorld&) { TutorialLessonModal::Show("", "", nullptr); },
                  false},
        BlockCase{"just after a lesson closed", [](ReaderWorld&) { TutorialUIHelpers::NotifyModalClosed(); }, false},
        BlockCase{"0.3 s after a lesson closed",
                  [](ReaderWorld& w) {
                      TutorialUIHelpers::NotifyModalClosed();
                      w.RunSeconds(0.3f);
                  },
                  true}),
    test_support::CaseName{});

TEST(MoveReader, AKeyHeldThroughTheMenuLeavesNoDirectionUntilTheKeysChange) {
    ReaderWorld w;
    w.menu->panelOn = true;
    w.KeyDown(Key::LeftArrow);
    w.Frames(1);
    // Closing the menu does not bring back the press that was dropped. The left arrow is still
    // down, yet three frames pass without a direction, and it takes a new key event to give one.
    w.menu->panelOn = false;
    w.Frames(3);
    EXPECT_EQ(w.reader->Read(), Vec2{});
    w.KeyDown(Key::UpArrow);
    w.Frames(1);
    // Two arrows are down by now, so the test asks for some direction and not for an exact one.
    EXPECT_NE(w.reader->Read(), Vec2{});
}

TEST(MoveReader, TheDemonGateHidesAHeldDirectionFromRead) {
    ReaderWorld w;
    w.KeyDown(Key::DownArrow);
    w.Frames(1);
    // The gate closes after the direction was stored and no frame runs in between. Direction still
    // returns the stored value, and Read is the one that applies the block.
    DemonGateManager::blocksInput = true;
    EXPECT_EQ(w.reader->Direction(), (Vec2{0.0f, -1.0f}));
    EXPECT_EQ(w.reader->Read(), Vec2{});
}

TEST(MoveReader, MoveListenersHearEveryNewDirection) {
    ReaderWorld w;
    std::vector<Vec2> heard;
    const int id = w.reader->Move.addListener([&heard](Vec2 v) { heard.push_back(v); });
    w.KeyDown(Key::RightArrow);
    w.Frames(1);
    w.KeyUp(Key::RightArrow);
    w.Frames(1);
    // The left arrow pressed after this must not be heard. The last entry therefore stays the zero
    // that the release of the right arrow reported.
    w.reader->Move.removeListener(id);
    w.KeyDown(Key::LeftArrow);
    w.Frames(1);
    // At least two entries, since the press and the release may each be reported more than once.
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard.front(), (Vec2{1.0f, 0.0f}));
    EXPECT_EQ(heard.back(), Vec2{});
}

}  // namespace
}  // namespace game
