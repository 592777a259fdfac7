// The whole game, scripted: which keys and sticks move the player in each movement scheme.
#include <gtest/gtest.h>

#include "input/input_manager.h"
#include "main_scene_fixture.h"
#include "platform/core/game_object.h"
#include "support/case_name.h"

namespace game {
namespace {

using rt::Vec2;
using Scheme = InputManager::MovementScheme;
using PadScheme = InputManager::GamepadMovementScheme;

// Plays one scripted control per row in the real main scene and measures how far the player gets.
// The fixture enters play, the test sets the keyboard and gamepad schemes, and the script presses
// and releases a single key, stick or d-pad direction. The position is taken before the press and
// again after the release. Rows pair a scheme's own control with controls of other schemes, which
// must leave the player still.
struct SchemeCase {
    const char* name;
    Scheme keys;
    PadScheme pad;
    const char* script;  // held from frame 20 to 50
    bool moves;
};

// MainSceneFixture already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class SchemeWalk : public test_support::MainSceneFixture, public ::testing::WithParamInterface<SchemeCase> {
protected:
    // The warm-up frames run after play is entered, so the test body begins at script frame 2.
    // readsPixels stays off, as only the player's transform is read.
    SchemeWalk() : MainSceneFixture({.width = 1280, .height = 720, .warmUpFrames = 2}) {}
};

TEST_P(SchemeWalk, MovesThePlayerOnlyWithTheSchemesControls) {
    const SchemeCase& c = GetParam();
    InputManager* inputs = InputManager::Instance();
    ASSERT_NE(inputs, nullptr);
    // Both schemes are set in every row, so no row leans on a default.
    inputs->SetMovementScheme(c.keys);
    inputs->SetGamepadMovementScheme(c.pad);
    play(c.script);
    rt::GameObject* player = scene.find("Player");
    ASSERT_NE(player, nullptr);
    runner.frames(8);  // to frame 10, before the script's first press
    const Vec2 start = player->transform().position();
    // Runs to frame 70, which covers the whole hold from 20 to 50 and some 20 frames after the
    // release.
    runner.frames(60);
    // Straight-line distance between the two positions; the direction is not checked.
    const float moved = (player->transform().position() - start).length();
    // The limits leave a gap on purpose-built ground: a distance of 0.5 fails a moving row and a
    // still row alike.
    if (c.moves)
        EXPECT_GT(moved, 1.0f);
    else
        EXPECT_LT(moved, 0.01f);
}

// GoogleTest accepts only letters, digits and underscores in a generated test name and needs each
// to be unique, so CaseName has to convert these phrases and they must stay distinct.
INSTANTIATE_TEST_SUITE_P(
    Table, SchemeWalk,
    ::testing::Values(SchemeCase{"arrows: the right arrow", Scheme::Arrows, PadScheme::LeftStick,
                                 "20 key rightArrow down\n50 key rightArrow up\n", true},
                      SchemeCase{"arrows: W does nothing", Scheme::Arrows, PadScheme::LeftStick,
                                 "20 key w down\n50 key w up\n", false},
                      SchemeCase{"arrows: D does nothing", Scheme::Arrows, PadScheme::LeftStick,
                                 "20 key d down\n50 key d up\n", false},
                      SchemeCase{"WASD: D", Scheme::WASD, PadScheme::LeftStick, "20 key d down\n50 key d up\n", true},
                      SchemeCase{"WASD: the right arrow does nothing", Scheme::WASD, PadScheme::LeftStick,
                                 "20 key rightArrow down\n50 key rightArrow up\n", false},
                      SchemeCase{"left stick: the left stick", Scheme::Arrows, PadScheme::LeftStick,
                                 "20 pad leftStick 0.9 0\n50 pad leftStick 0 0\n", true},
                      SchemeCase{"left stick: the right stick does nothing", Scheme::Arrows, PadScheme::LeftStick,
                                 "20 pad rightStick 0.9 0\n50 pad rightStick 0 0\n", false},
                      SchemeCase{"left stick: the d-pad does nothing", Scheme::Arrows, PadScheme::LeftStick,
                                 "20 pad dpad/right down\n50 pad dpad/right up\n", false},
                      SchemeCase{"right stick: the right stick", Scheme::Arrows, PadScheme::RightStick,
                                 "20 pad rightStick 0.9 0\n50 pad rightStick 0 0\n", true},
                      SchemeCase{"right stick: the left stick does nothing", Scheme::Arrows, PadScheme::RightStick,
                                 "20 pad leftStick 0.9 0\n50 pad leftStick 0 0\n", false},
                      SchemeCase{"d-pad: the d-pad", Scheme::Arrows, PadScheme::DPad,
                                 "20 pad dpad/right down\n50 pad dpad/right up\n", true},
                      SchemeCase{"d-pad: the left stick does nothing", Scheme::Arrows, PadScheme::DPad,
                                 "20 pad leftStick 0.9 0\n50 pad leftStick 0 0\n", false},
                      SchemeCase{"d-pad: the right stick does nothing", Scheme::Arrows, PadScheme::DPad,
                                 "20 pad rightStick 0.9 0\n50 pad rightStick 0 0\n", false}),
    test_support::CaseName{});

}  // namespace
}  // namespace game
