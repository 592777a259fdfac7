// A drawn frame of the death panel in the main scene at 1280 x 720 with the keyboard in use: the
// amber frame shows around "RetryBt", where the cursor starts on a tower floor, and leaves it with
// the cursor.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "cursor_ring_pixels.h"
#include "game/main_scene_fixture.h"
#include "navigation/player_death_navigation.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/render/painter.h"
#include "player/player_death.h"

namespace game {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class DeathCursorFrame : public test_support::MainSceneFixture {
protected:
    DeathCursorFrame() : MainSceneFixture({.width = kWidth, .height = kHeight, .touchscreen = false, .warmUpFrames = 3, .readsPixels = true}) {}
};

TEST_F(DeathCursorFrame, TheCursorFramesRetryOnATowerFloor) {
    PlayerDeath* death = rt::findComponent<PlayerDeath>(scene, "GameManager");
    PlayerDeathNavigation* nav = rt::findComponent<PlayerDeathNavigation>(scene, "GameManager");
    ASSERT_TRUE(death && nav);
    death->SetDeathPanelOn(true);
    runner.frames(2);
    rt::GameObject* target = nav->CursorTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->name(), "RetryBt");
    ASSERT_TRUE(nav->CursorShowing());
    rt::GameObject* cursor = target->find(PlayerDeathNavigation::kCursorName);
    ASSERT_NE(cursor, nullptr);
    runner.frames(1);
    const std::vector<std::uint32_t> with = painter->readPixels();
    // The cursor stands again on its target every frame: moved away with the right arrow instead.
    systems.input->queueEvent(rt::InputEvent::keyDown(rt::Key::RightArrow));
    runner.frames(1);
    systems.input->queueEvent(rt::InputEvent::keyUp(rt::Key::RightArrow));
    runner.frames(1);
    ASSERT_EQ(nav->CursorTarget()->name(), "SelectTowerBt");
    const std::vector<std::uint32_t> without = painter->readPixels();
    EXPECT_GT(test::ChangedAroundWidget(*target, with, without, kWidth, kHeight), 100)
        << "the frame is drawn around the retry button";
}

}  // namespace
}  // namespace game
