// A drawn frame of the main scene at 1280 x 720 with the menu open on the information tab: the
// rows carry the player's figures and their labels (in Korean), and their plates and figures are
// drawn on the screen at a readable size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/main_scene_fixture.h"
#include "hud/information_ui.h"
#include "hud/main_center_ui.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/render/painter.h"
#include "platform/text/localization.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player/player_info.h"

namespace game {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr const char* kContents = "Canvas/OptionPanel/InformationPanel/Panel/ScrollRect/Contents";

class InformationFrame : public test_support::MainSceneFixture {
protected:
    // In Korean, so that no label reads as its key.
    InformationFrame()
        : MainSceneFixture(
              {.width = kWidth,
               .height = kHeight,
               .touchscreen = false,
               .warmUpFrames = 3,
               .deviceLanguage = "ko",
               .readsPixels = true}) {}

    rt::Color At(const std::vector<std::uint32_t>& px, float x, float yFromBottom) const {
        const int ix = static_cast<int>(x);
        const int iy = kHeight - 1 - static_cast<int>(yFromBottom);
        return rt::unpackRgba(px[static_cast<std::size_t>(iy) * kWidth + static_cast<std::size_t>(ix)]);
    }
    rt::Rect ScreenRect(const std::string& path) const {
        return rt::rectOf(*scene.findIncludingInactive(path))->screenRect();
    }
    std::string TextAt(const std::string& path) const {
        const rt::Text* t = rt::findComponent<rt::Text>(scene, path);
        return t ? std::string(t->text()) : "<missing>";
    }
};

TEST_F(InformationFrame, TheTabShowsThePlayersFiguresWithTheirLabels) {
    MainCenterUI* menu = rt::findComponent<MainCenterUI>(scene, "GameManager");
    const PlayerInfo* player = rt::findComponent<PlayerInfo>(scene, "Player");
    ASSERT_TRUE(menu && player);
    menu->nowSelectOption = MainCenterUI::kInfoTab;
    menu->SetOptionPanelOn(true);
    runner.frames(3);
    ASSERT_TRUE(scene.findIncludingInactive(InformationUI::kPanelPath)->activeInHierarchy());
    ASSERT_TRUE(painter->savePng((folder.path() / "information.png").string()));
    const std::vector<std::uint32_t> px = painter->readPixels();

    const std::string rows = std::string(kContents) + "/";
    EXPECT_EQ(TextAt(rows + "Level/Value"), std::to_string(player->GetLevel()));
    EXPECT_EQ(TextAt(rows + "Hp/Value"), player->GetHpString());
    EXPECT_EQ(TextAt(rows + "Exp/Value"), player->GetExpPerString());
    for (std::string_view row : InformationUI::kRows) {
        const std::string value = TextAt(rows + std::string(row) + "/Value");
        const std::string label = TextAt(rows + std::string(row) + "/Label");
        EXPECT_FALSE(value.empty()) << row;
        EXPECT_FALSE(label.empty()) << row;
        EXPECT_FALSE(rt::Localization::isMissing(label, row)) << row << ": " << label;

        // Each row lies on the screen, inside the tab's screen, with its plate drawn at its corner.
        const rt::Rect r = ScreenRect(rows + std::string(row));
        EXPECT_GE(r.x, 0.0f) << row;
        EXPECT_LE(r.x + r.width, static_cast<float>(kWidth)) << row;
        EXPECT_GE(r.y, 0.0f) << row;
        EXPECT_LE(r.y + r.height, static_cast<float>(kHeight)) << row;
        EXPECT_GE(r.height, 24.0f) << row << ": too small to read on a phone";
        const rt::Color plate = At(px, r.x + 3.0f, r.y + 3.0f);
        EXPECT_LT(std::abs(plate.r - plate.b) + std::abs(plate.g - plate.b), 0.25f) << row << ": no row plate";
        EXPECT_LT(plate.r, 0.25f) << row;
    }

    // The level's figure is drawn in the figures' pale gold.
    const rt::Rect level = ScreenRect(rows + "Level/Value");
    int gold = 0;
    for (float y = level.y; y < level.y + level.height; y += 1.0f)
        for (float x = level.x; x < level.x + level.width; x += 1.0f) {
            const rt::Color c = At(px, x, y);
            if (c.r > 0.85f && c.g > 0.75f && c.b > 0.4f && c.b < 0.75f) ++gold;
        }
    EXPECT_GT(gold, 10) << "no figure drawn in the level row";
}

}  // namespace
}  // namespace game
