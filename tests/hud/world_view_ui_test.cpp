// The portal label over the world: where and what it shows, its real-time fade-out, and the
// stage change that hides it.
#include <gtest/gtest.h>

#include <string>

#include "dungeon/stage_manager.h"
#include "game/main_scene_fixture.h"
#include "hud/world_view_ui.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace game {
namespace {

class PortalLabel : public test_support::MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        runner.frames(1);
        labels = rt::findComponent<WorldVIewUI>(scene, "GameManager");
        ASSERT_NE(labels, nullptr);
        label = scene.findIncludingInactive("CanvasWorld/PortalTextUI");
        ASSERT_NE(label, nullptr);
    }
    float Alpha() { return label->getComponent<rt::CanvasGroup>()->alpha(); }
    // Frames of 1/60 s of real time.
    void Seconds(float s) { runner.frames(static_cast<int>(s * 60.0f + 0.5f)); }

    WorldVIewUI* labels = nullptr;
    rt::GameObject* label = nullptr;
};

TEST_F(PortalLabel, ShowsTheTextOneUnitAboveThePortal) {
    EXPECT_FALSE(label->activeSelf());
    labels->SetPortalTextUI(12.5f, 30.0f, "<color=#AD84FF>Other Way</color>");
    runner.frames(1);
    EXPECT_TRUE(label->activeInHierarchy());
    const rt::Vec2 at = label->transform().position();
    EXPECT_NEAR(at.x, 12.5f, 1e-3f);
    EXPECT_NEAR(at.y, 31.0f, 1e-3f);
    const rt::Text* text = label->find("Text")->getComponent<rt::Text>();
    EXPECT_EQ(text->text(), "<color=#AD84FF>Other Way</color>");
    EXPECT_TRUE(text->richText()) << "the colour tags colour the name";
}

TEST_F(PortalLabel, FadesOutInRealTimeAlsoWhilePaused) {
    labels->SetPortalTextUI(0.0f, 0.0f, "Floor 2");
    rt::Time::setTimeScale(0.0f);
    labels->DisablePortalTextUI();
    EXPECT_TRUE(labels->portalTextFading);
    Seconds(0.25f);
    EXPECT_TRUE(label->activeSelf());
    EXPECT_GT(Alpha(), 0.3f);
    EXPECT_LT(Alpha(), 0.7f);
    labels->DisablePortalTextUI();  // a running fade goes on
    Seconds(0.3f);
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(Alpha(), 1.0f) << "full opacity for the next showing";
    EXPECT_FALSE(labels->portalTextFading);
    rt::Time::setTimeScale(1.0f);
}

TEST_F(PortalLabel, ShowingAgainOrForcingItOffStopsTheFade) {
    labels->SetPortalTextUI(0.0f, 0.0f, "Floor 2");
    labels->DisablePortalTextUI();
    Seconds(0.25f);
    labels->SetPortalTextUI(1.0f, 1.0f, "Floor 3");
    EXPECT_EQ(Alpha(), 1.0f);
    Seconds(1.0f);
    EXPECT_TRUE(label->activeSelf()) << "the earlier fade does not hide the new label";

    labels->DisablePortalTextUI();
    Seconds(0.25f);
    labels->ForceDisableAllText();
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(labels->portalTextFading);

    labels->DisablePortalTextUI();
    EXPECT_FALSE(labels->portalTextFading) << "a hidden label has nothing to fade";
}

TEST_F(PortalLabel, AStageChangeHidesItAtOnce) {
    labels->SetPortalTextUI(0.0f, 0.0f, "Floor 2");
    labels->DisablePortalTextUI();
    rt::findComponent<StageManager>(scene, "GameManager")->ChangeStage(0, 2, 0);
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(labels->portalTextFading);
}

}  // namespace
}  // namespace game
