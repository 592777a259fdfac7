// Drawn frames of the quest panel and the goddess panel in the main scene at 1280 x 720 with the
// keyboard in use: the amber frame shows around the quest popup's main button the cursor opens
// on, and around the top-left drop of the stone dungeon's detail, whose info box shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "cursor_ring_pixels.h"
#include "dungeon/stage_manager.h"
#include "game/main_scene_fixture.h"
#include "navigation/goddess_navigation.h"
#include "navigation/quest_navigation.h"
#include "otherworld/goddess_ui.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/render/painter.h"
#include "progression/quest_ui.h"

namespace game {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class PopupCursorFrame : public test_support::MainSceneFixture {
protected:
    PopupCursorFrame() : MainSceneFixture({.width = kWidth, .height = kHeight, .touchscreen = false, .warmUpFrames = 3, .readsPixels = true}) {}

    void Tap(rt::Key k) {
        systems.input->queueEvent(rt::InputEvent::keyDown(k));
        runner.frames(1);
        systems.input->queueEvent(rt::InputEvent::keyUp(k));
        runner.frames(1);
    }
    // The pixels of the ring around `widget` that differ between the frame drawn with the cursor
    // and without it.
    int ChangedAround(rt::GameObject& cursor, const rt::GameObject& widget) {
        runner.frames(1);
        const std::vector<std::uint32_t> with = painter->readPixels();
        cursor.setActive(false);
        runner.frames(1);
        const std::vector<std::uint32_t> without = painter->readPixels();
        cursor.setActive(true);
        runner.frames(1);
        return test::ChangedAroundWidget(widget, with, without, kWidth, kHeight);
    }
    static rt::GameObject* FrameOf(const rt::GameObject* target, const char* name) { return target ? target->find(name) : nullptr; }
};

TEST_F(PopupCursorFrame, TheQuestCursorFramesTheMainButtonOfTheOffer) {
    QuestUI* quest = rt::findComponent<QuestUI>(scene, "GameManager");
    QuestNavigation* nav = rt::findComponent<QuestNavigation>(scene, "GameManager");
    ASSERT_TRUE(quest && nav);
    quest->SetQuestPanel(true);
    nav->Activate();
    runner.frames(2);
    rt::GameObject* target = nav->CursorTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->name(), "Button");
    ASSERT_TRUE(nav->CursorShowing());
    rt::GameObject* cursor = FrameOf(target, QuestNavigation::kCursorName);
    ASSERT_NE(cursor, nullptr);
    EXPECT_GT(ChangedAround(*cursor, *target), 100) << "the frame is drawn around the main button";
}

TEST_F(PopupCursorFrame, TheGoddessDetailFramesTheTopLeftDropWithItsBox) {
    GoddessUI* goddess = rt::findComponent<GoddessUI>(scene, "GameManager");
    GoddessNavigation* nav = rt::findComponent<GoddessNavigation>(scene, "GameManager");
    StageManager* stage = rt::findComponent<StageManager>(scene, "GameManager");
    ASSERT_TRUE(goddess && nav && stage);
    stage->highLevel = 68 * 3;
    goddess->SetGoddessPanelOn(true);
    nav->Activate();
    runner.frames(2);
    goddess->ClickMoveStoneBt();
    runner.frames(2);
    ASSERT_EQ(nav->Zone(), GoddessNavigation::FocusZone::DetailDungeon);
    ASSERT_NE(nav->CursorTarget(), nullptr);
    EXPECT_EQ(nav->CursorTarget()->name(), "MoveBt");
    Tap(rt::Key::RightArrow);
    rt::GameObject* drop = nav->CursorTarget();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->name(), "0");
    EXPECT_EQ(goddess->nowItemInfoBox, 0);
    rt::GameObject* box = scene.findIncludingInactive("Canvas/GoddessPanel/DetailDungeonPanel/ItemInfoBox");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->activeInHierarchy()) << "the drop's info box shows";
    rt::GameObject* cursor = FrameOf(drop, GoddessNavigation::kCursorName);
    ASSERT_NE(cursor, nullptr);
    EXPECT_GT(ChangedAround(*cursor, *drop), 100) << "the frame is drawn around the drop";
}

}  // namespace
}  // namespace game
