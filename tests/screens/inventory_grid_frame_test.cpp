// Drawn frames of the open inventory tab in the main scene at 1280 x 720: each cell's background
// and frame in its rarity's colours, the full bag's red count, and "TabFocus" under the chosen
// filter tab.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "inventory_tab_frame_fixture.h"
#include "items/item_icon_art.h"
#include "platform/core/game_object.h"
#include "platform/render/painter.h"
#include "platform/ui/rect_transform.h"

namespace game {
namespace {

class InventoryTabFrame : public test_support::InventoryTabFrameFixture {
protected:
    // A shade of `of`: its channels in the same proportions, at 40 to 110 % of its brightness
    // (the frame's rim is drawn darker than its face).
    static bool ShadeOf(rt::Color c, rt::Color of) {
        const float k = std::max({c.r, c.g, c.b}) / std::max({of.r, of.g, of.b});
        return k > 0.4f && k < 1.1f && Near(c, rt::Color{of.r * k, of.g * k, of.b * k, 1.0f}, 0.05f);
    }
};

TEST_F(InventoryTabFrame, CellsShowTheirRaritysBackgroundAndFrame) {
    for (int r = 0; r < 6; ++r) AddSword(r);
    OpenTab();
    const std::vector<std::uint32_t> px = painter->readPixels();
    const auto& cells = inventory->GetInvenIconObjs();
    ASSERT_EQ(cells.size(), 6u);
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        const rt::Rect cell = rt::rectOf(*cells[static_cast<std::size_t>(r)])->screenRect();
        ASSERT_GT(cell.width, 40.0f);
        // Inside the frame, beside the sword's blade: the background; on the frame's edge: its colour.
        const rt::Color back = At(px, cell.x + cell.width * 0.18f, cell.y + cell.height * 0.22f);
        EXPECT_TRUE(Near(back, inventory->iconBackColor[static_cast<std::size_t>(r)], 0.05f)) << Rgb(back);
        const rt::Color frame = At(px, cell.x + 2.5f, cell.center().y);
        EXPECT_TRUE(ShadeOf(frame, RarityColor(r))) << Rgb(frame);
    }
}

TEST_F(InventoryTabFrame, AFullBagsCountIsRed) {
    for (int i = 0; i < bag->GetMaxInvenNum(); ++i) AddSword(0);
    OpenTab();
    runner.frames(2);  // the build's batches
    const std::vector<std::uint32_t> px = painter->readPixels();
    rt::GameObject* count = scene.findIncludingInactive("Canvas/OptionPanel/InvenPanel/Panel/Right_Bottom/Count/Text");
    const rt::Rect r = rt::rectOf(*count)->screenRect();
    int red = 0;
    for (float x = r.x; x < r.x + r.width; x += 1.0f)
        for (float y = r.y; y < r.y + r.height; y += 1.0f) {
            const rt::Color c = At(px, x, y);
            if (Near(c, rt::Color::rgb8(0xFD, 0x49, 0x49), 0.08f)) ++red;
        }
    EXPECT_GT(red, 40) << "the count's glyphs are drawn in #FD4949";
}

TEST_F(InventoryTabFrame, TheFocusStandsUnderTheChosenFilterTab) {
    AddSword(0);
    OpenTab();
    const char* tabs = "Canvas/OptionPanel/InvenPanel/Panel/Right_Panel/TapMenu/TapMenu_Button/Tap";
    const rt::Rect focusRect0 = rt::rectOf(*scene.findIncludingInactive(
                                               "Canvas/OptionPanel/InvenPanel/Panel/Right_Panel/TapMenu/TabFocus"))
                                    ->screenRect();
    for (int n : {3, 1, 4, 0}) {
        SCOPED_TRACE(n);
        inventory->SetInvenItemTypeView(n);
        runner.frames(1);
        const std::vector<std::uint32_t> px = painter->readPixels();
        const rt::Rect tab = rt::rectOf(*scene.findIncludingInactive((tabs + std::to_string(n)).c_str()))->screenRect();
        const float y = focusRect0.center().y;
        EXPECT_TRUE(Near(At(px, tab.center().x, y), rt::Color::rgb8(246, 225, 156), 0.05f)) << Rgb(At(px, tab.center().x, y));
        // The other tabs have no focus under them.
        const rt::Rect other =
            rt::rectOf(*scene.findIncludingInactive((tabs + std::to_string(n == 2 ? 1 : 2)).c_str()))->screenRect();
        EXPECT_FALSE(Near(At(px, other.center().x, y), rt::Color::rgb8(246, 225, 156), 0.05f));
    }
}

}  // namespace
}  // namespace game
