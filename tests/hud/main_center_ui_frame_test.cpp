// A drawn frame of the main scene: a mouse tap on the HUD's "Button_Menu" opens the menu hub
// over the paused floor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/main_scene_fixture.h"
#include "hud/main_center_ui.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/painter.h"
#include "platform/ui/rect_transform.h"

namespace game {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class MenuFrame : public test_support::MainSceneFixture {
protected:
    MenuFrame() : MainSceneFixture({.width = kWidth, .height = kHeight, .touchscreen = false, .warmUpFrames = 3, .readsPixels = true}) {}

    // The colour drawn at a point of a screen rectangle (origin at the bottom left).
    rt::Color At(const std::vector<std::uint32_t>& px, float x, float yFromBottom) const {
        const int ix = static_cast<int>(x);
        const int iy = kHeight - 1 - static_cast<int>(yFromBottom);
        return rt::unpackRgba(px[static_cast<std::size_t>(iy) * kWidth + static_cast<std::size_t>(ix)]);
    }
    static bool Near(rt::Color a, rt::Color b) {
        return std::abs(a.r - b.r) < 0.04f && std::abs(a.g - b.g) < 0.04f && std::abs(a.b - b.b) < 0.04f;
    }
    rt::Rect ScreenRect(const char* path) const {
        return rt::rectOf(*scene.findIncludingInactive(path))->screenRect();
    }
};

TEST_F(MenuFrame, TappingTheMenuButtonShowsTheHubOverThePausedFloor) {
    MainCenterUI* menu = rt::findComponent<MainCenterUI>(scene, "GameManager");
    ASSERT_NE(menu, nullptr);
    const rt::Rect button = ScreenRect(MainCenterUI::kMenuButtonPath);
    ASSERT_GT(button.width, 20.0f);
    const std::vector<std::uint32_t> before = painter->readPixels();

    // The tap, in script coordinates (origin at the top left).
    const auto x = std::to_string(static_cast<int>(button.center().x));
    const auto y = std::to_string(static_cast<int>(kHeight - button.center().y));
    const auto frame = scriptFrame() + 1;
    play(std::to_string(frame) + " mouse left down " + x + " " + y + "\n" + std::to_string(frame + 2) +
         " mouse left up " + x + " " + y + "\n");
    runner.frames(6);

    ASSERT_TRUE(menu->panelOn);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_EQ(menu->nowSelectOption, MainCenterUI::kInvenTab);
    const std::vector<std::uint32_t> px = painter->readPixels();

    // The top bar, the selected tab's focus line and the inventory screen's plate are drawn in
    // their colours where the floor and the HUD were.
    const rt::Rect bar = ScreenRect("Canvas/OptionPanel/TopBar");
    const rt::Color barColour = At(px, bar.x + 40.0f, bar.center().y);
    EXPECT_TRUE(Near(barColour, rt::Color::rgb8(26, 26, 40))) << barColour.r << ", " << barColour.g << ", " << barColour.b;
    const rt::Rect line = ScreenRect("Canvas/OptionPanel/TabMenu/InvenTab/TabFocusLine");
    ASSERT_GT(line.height, 1.0f);
    const rt::Color lineColour = At(px, line.center().x, line.center().y);
    EXPECT_TRUE(Near(lineColour, rt::Color::rgb8(246, 225, 156))) << lineColour.r << ", " << lineColour.g << ", " << lineColour.b;
    const rt::Rect screen = ScreenRect("Canvas/OptionPanel/InventoryPanel");
    const rt::Color plate = At(px, screen.x + 30.0f, screen.y + 30.0f);
    EXPECT_TRUE(Near(plate, rt::Color::rgb8(30, 32, 48))) << plate.r << ", " << plate.g << ", " << plate.b;
    EXPECT_FALSE(Near(At(before, screen.x + 30.0f, screen.y + 30.0f), plate)) << "the floor looked like the menu";

    // The floor stands still behind it: nothing moves on the next frames.
    runner.frames(3);
    EXPECT_EQ(painter->readPixels(), px);
}

}  // namespace
}  // namespace game
