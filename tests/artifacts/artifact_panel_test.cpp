// The artifact tab in the main scene: the start builds only its closed create/upgrade popup and
// queues the icons to paint ahead; the first opening from the menu builds the list and the detail
// popup from pictures already cached.
#include <gtest/gtest.h>

#include <string>

#include "artifacts/artifact_ui.h"
#include "game/main_scene_fixture.h"
#include "hud/main_center_ui.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/render/art/art.h"
#include "platform/ui/graphic.h"

namespace {

using game::ArtifactUI;
using game::MainCenterUI;

// Runs the tab inside the whole main scene, so the tests see what the game's own start has built
// and what it leaves to the first opening.
class ArtifactTabInTheGame : public test_support::MainSceneFixture {
protected:
    ArtifactTabInTheGame() : MainSceneFixture({.width = 640, .height = 360}) {}

    // The lookup includes inactive objects because the panel is hidden until its tab is opened.
    rt::GameObject* Panel() { return scene.findIncludingInactive(ArtifactUI::kPanelPath); }
    // Opens the tab through the menu, and then runs one frame. The ASSERT leaves only this helper,
    // not the test that called it.
    void OpenTab() {
        auto* menu = rt::findComponent<MainCenterUI>(scene, "GameManager");
        ASSERT_NE(menu, nullptr);
        menu->SetOptionPanelOn(true);
        menu->SetTab(MainCenterUI::kArtifactTab);
        runner.frames(1);
    }
};

TEST_F(ArtifactTabInTheGame, TheStartBuildsOnlyTheClosedPopupAndQueuesTheIcons) {
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->find("ListPopup"), nullptr) << "the list waits for the first opening";
    EXPECT_EQ(Panel()->find("ContentsPopup"), nullptr);
    rt::GameObject* popup = scene.findIncludingInactive(ArtifactUI::kUpgradePopupPath);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(ArtifactTabInTheGame, TheFirstOpeningBuildsTheListFromPicturesPaintedAhead) {
    // Runs frames until the queue is empty, but at most 600, so a queue that never drains fails
    // the next line and does not hang the test.
    for (int i = 0; i < 600 && rt::Art::warmUpPending() > 0; ++i) runner.frames(1);
    ASSERT_EQ(rt::Art::warmUpPending(), 0u) << "the queued pictures are painted within play's first frames";
    // Taken after the queue is empty and before the opening. Any picture painted by the opening
    // would raise the count compared below.
    const std::size_t cached = rt::Art::cachedCount();

    OpenTab();
    rt::GameObject* list = scene.findIncludingInactive(std::string(ArtifactUI::kPanelPath) + "/ListPopup/ScrollRect/Contents");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(Panel()->activeInHierarchy());
    ASSERT_EQ(list->childCount(), static_cast<std::size_t>(ArtifactUI::kArtifactNum));
    const auto order = ArtifactUI::DisplayOrder();
    // Position and artifact number differ in the list, so each box is matched through
    // DisplayOrder().
    for (std::size_t i = 0; i < list->childCount(); ++i) {
        rt::GameObject* box = list->child(i);
        EXPECT_EQ(box->name(), "ItemBox" + std::to_string(order[i])) << "position " << i;
        rt::GameObject* item = box->find("GradeFrame/Item");
        ASSERT_NE(item, nullptr) << box->name();
        EXPECT_TRUE(item->getComponent<rt::Image>()->sprite().valid()) << box->name();
    }
    EXPECT_NE(Panel()->find("ContentsPopup"), nullptr);
    EXPECT_EQ(rt::Art::cachedCount(), cached) << "the opening paints no picture of its own";

    // Closing and opening again keeps the one list.
    auto* menu = rt::findComponent<MainCenterUI>(scene, "GameManager");
    menu->SetOptionPanelOn(false);
    runner.frames(1);
    OpenTab();
    // A list built again into the same parent would double the number of boxes.
    EXPECT_EQ(list->childCount(), static_cast<std::size_t>(ArtifactUI::kArtifactNum));
}

}  // namespace
