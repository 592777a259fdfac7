// Drawn frames of the menu's skill and artifact tabs in the main scene at 1280 x 720 with the
// keyboard in use: the amber frame shows around the skill under the cursor (whose box shows) and
// not around its neighbour, and around the cost slot's icon under the cursor in the create popup,
// whose material's name shows above the slot.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "artifacts/artifact_manager.h"
#include "artifacts/artifact_ui.h"
#include "game/main_scene_fixture.h"
#include "hud/char_skill_ui.h"
#include "hud/main_center_ui.h"
#include "navigation/menu_tab_navigation.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/render/painter.h"
#include "platform/ui/rect_transform.h"
#include "cursor_ring_pixels.h"
#include "player/player_info.h"

namespace game {
namespace {

constexpr int kCursorFrameWidth = 1280;
constexpr int kCursorFrameHeight = 720;

class MenuTabCursorFrame : public test_support::MainSceneFixture {
protected:
    MenuTabCursorFrame() : MainSceneFixture({.width = kCursorFrameWidth, .height = kCursorFrameHeight, .touchscreen = false, .warmUpFrames = 3, .readsPixels = true}) {}

    void SetUp() override {
        MainSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        menu = rt::findComponent<MainCenterUI>(scene, "GameManager");
        ASSERT_NE(menu, nullptr);
    }
    void OpenTab(int tab) {
        menu->nowSelectOption = tab;
        menu->SetOptionPanelOn(true);
        runner.frames(3);
    }
    // The pixels of the ring from 1 to 4 units outside a widget's rectangle that differ between
    // the frame drawn with the cursor and without it.
    int ChangedAround(const rt::GameObject& widget, const std::vector<std::uint32_t>& with,
                      const std::vector<std::uint32_t>& without) const {
        return test::ChangedAroundWidget(widget, with, without, kCursorFrameWidth, kCursorFrameHeight);
    }
    // This frame's pixels and the same frame without the cursor.
    void DrawBoth(rt::GameObject& cursor, std::vector<std::uint32_t>& with, std::vector<std::uint32_t>& without) {
        runner.frames(1);
        with = painter->readPixels();
        cursor.setActive(false);
        runner.frames(1);
        without = painter->readPixels();
        cursor.setActive(true);
        runner.frames(1);
    }

    MainCenterUI* menu = nullptr;
};

TEST_F(MenuTabCursorFrame, TheSkillUnderTheCursorIsFramedAndItsBoxShows) {
    OpenTab(MainCenterUI::kSkillTab);
    SkillNavigation* nav = rt::findComponent<SkillNavigation>(scene, "GameManager");
    CharSkillUI* ui = rt::findComponent<CharSkillUI>(scene, "GameManager");
    ASSERT_TRUE(nav && ui);
    nav->MoveDirection(1, 0);  // onto the second skill
    ASSERT_EQ(nav->CurrentSkill(), 1);
    ASSERT_TRUE(nav->Highlight().Showing());
    rt::GameObject* icon = ui->SkillIcon(1);
    rt::GameObject* neighbour = ui->SkillIcon(4);
    ASSERT_EQ(nav->CursorTarget(), icon);
    EXPECT_TRUE(ui->skillInfoBoxObj && ui->skillInfoBoxObj->activeInHierarchy()) << "the skill's box shows";
    std::vector<std::uint32_t> with, without;
    DrawBoth(*nav->Highlight().cursor.get(), with, without);
    EXPECT_GT(ChangedAround(*icon, with, without), 100) << "the frame is drawn around the icon";
    EXPECT_EQ(ChangedAround(*neighbour, with, without), 0) << "and not around the icon below";
}

TEST_F(MenuTabCursorFrame, TheCostSlotUnderTheCursorIsFramedWithTheMaterialsNameAboveIt) {
    ArtifactManager* artifacts = rt::findComponent<ArtifactManager>(scene, "GameManager");
    ArtifactUI* ui = rt::findComponent<ArtifactUI>(scene, "GameManager");
    PlayerInfo* player = rt::findComponent<PlayerInfo>(scene, "Player");
    ASSERT_TRUE(artifacts && ui && player);
    constexpr int kTwig = static_cast<int>(ArtifactManager::ArtifactName::GoldenTwig);
    artifacts->artifactUpMats[kTwig].needsItems[0] = {{ArtifactUI::kZirlItem, 10}, {12100, 1}};
    player->GetZirls(100);
    OpenTab(MainCenterUI::kArtifactTab);
    ArtifactNavigation* nav = rt::findComponent<ArtifactNavigation>(scene, "GameManager");
    ASSERT_NE(nav, nullptr);
    ui->SetArtifactContentsPopup(kTwig);  // the cursor follows a touch onto the box
    nav->ConfirmSelection();              // the detail popup's buttons, on "Create"
    nav->ConfirmSelection();              // the create popup, on its button
    nav->MoveDirection(0, 1);             // the last cost slot: the twig
    ASSERT_EQ(nav->currentZone, ArtifactNavigation::FocusZone::UpgradePopup);
    rt::GameObject* slot = scene.findIncludingInactive(std::string(ArtifactUI::kUpgradePopupPath) + "/Popup/ScrollRect/Contents/NeedItem1");
    rt::GameObject* other = scene.findIncludingInactive(std::string(ArtifactUI::kUpgradePopupPath) + "/Popup/ScrollRect/Contents/NeedItem0/Image/Img");
    ASSERT_TRUE(slot && other);
    rt::GameObject* icon = slot->find("Image/Img");
    ASSERT_EQ(nav->CursorTarget(), icon);
    std::vector<std::uint32_t> with, without;
    DrawBoth(*nav->Highlight().cursor.get(), with, without);
    EXPECT_GT(ChangedAround(*icon, with, without), 60) << "the frame is drawn around the slot's icon";
    EXPECT_EQ(ChangedAround(*other, with, without), 0) << "and not around the other slot's";
    rt::GameObject* nameBox = scene.findIncludingInactive(std::string(ArtifactUI::kUpgradePopupPath) + "/ItemNameBox");
    ASSERT_TRUE(nameBox && nameBox->activeInHierarchy()) << "the material's name shows";
    const rt::Rect box = rt::rectOf(*nameBox)->screenRect();
    const rt::Rect at = rt::rectOf(*icon)->screenRect();
    EXPECT_GE(box.y, at.yMax()) << "above the slot's icon";
}

}  // namespace
}  // namespace game
