// Drawn frames of the main scene with the event shop open during the Christmas event: the
// countdown's red plate with its white text beside the snowflakes held, and the shop cursor's
// frame around the first stock cell and, in an entry's popup, around its trade button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/main_scene_fixture.h"
#include "input/keyboard_checker.h"
#include "navigation/shop_navigation.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/data/date_time.h"
#include "platform/render/painter.h"
#include "screens/inventory_ui.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shops/event_shop_ui.h"
#include "shops/server_time_manager.h"

namespace game {
namespace {

// The fixture draws at this size, and At uses the same numbers to clamp and index the pixels it
// reads back, so both must change together.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Each test opens the shop through OpenDuringTheEvent, reads the frame back once, and measures
// with Share how much of a screen rectangle passes a colour test. Shares are used instead of
// single pixels, so smoothing or a shift of one pixel does not decide a result.
class EventShopFrame : public test_support::MainSceneFixture {
protected:
    EventShopFrame() : MainSceneFixture({.width = kWidth, .height = kHeight, .touchscreen = true, .warmUpFrames = 3, .readsPixels = true}) {}
    // isPC is static and OpenDuringTheEvent sets it, so it is put back here or later tests in the
    // same process would still see a keyboard player.
    ~EventShopFrame() override { KeyboardChecker::isPC = false; }

    // Rectangles measure y upwards from the bottom, while the pixel rows start at the top: y 0
    // reads row 719 and y 719 reads row 0. Points off the screen are clamped to the nearest edge
    // pixel.
    rt::Color At(const std::vector<std::uint32_t>& px, float x, float yFromBottom) const {
        const int ix = std::clamp(static_cast<int>(x), 0, kWidth - 1);
        const int iy = std::clamp(kHeight - 1 - static_cast<int>(yFromBottom), 0, kHeight - 1);
        return rt::unpackRgba(px[static_cast<std::size_t>(iy) * kWidth + static_cast<std::size_t>(ix)]);
    }
    // Compares each colour channel on its own and leaves alpha out.
    static bool Near(rt::Color a, rt::Color b, float tolerance = 0.04f) {
        return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
    }
    static bool Bright(rt::Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }
    static rt::Rect ScreenOf(const rt::GameObject* go) { return go ? rt::rectOf(*go)->screenRect() : rt::Rect{}; }
    // Samples r in steps of one pixel and skips a one-pixel border, so a strip 7 wide gives 5
    // columns. A rectangle too small to hold a sample gives 0 instead of dividing by zero.
    template <class Test>
    float Share(const std::vector<std::uint32_t>& px, const rt::Rect& r, Test test) const {
        int hit = 0;
        int all = 0;
        for (float x = r.x + 1.0f; x < r.x + r.width - 1.0f; x += 1.0f)
            for (float y = r.y + 1.0f; y < r.y + r.height - 1.0f; y += 1.0f, ++all)
                if (test(At(px, x, y))) ++hit;
        return all ? static_cast<float>(hit) / static_cast<float>(all) : 0.0f;
    }

    EventShopUI* OpenDuringTheEvent() {
        KeyboardChecker::isPC = true;  // a keyboard player: the cursor shows
        auto* clock = rt::findComponent<ServerTimeManager>(scene, "GameManager");
        auto* shop = rt::findComponent<EventShopUI>(scene, "GameManager");
        if (!clock || !shop) return nullptr;
        // The event ends on 20 January at 23:59:59, so 2 days 11:59:59 are left. The label drops
        // the seconds, which leaves almost a minute before its text would change. The clock is set
        // before the panel opens because the stock is rolled on opening.
        clock->SetSyncedForTest(rt::DateTime::utc(2026, 1, 18, 12, 0, 0).utcTicks());
        shop->SetShopPanel(true);
        runner.frames(4);
        return shop;
    }
};

TEST_F(EventShopFrame, TheCountdownIsDrawnOnItsPlate) {
    EventShopUI* shop = OpenDuringTheEvent();
    ASSERT_NE(shop, nullptr);
    const std::vector<std::uint32_t> px = painter->readPixels();
    // The picture is written only when the variable names a file; a save that fails then fails the
    // test too.
    if (const char* out = std::getenv("EVENT_SHOP_PNG")) {
        EXPECT_TRUE(painter->savePng(out));
    }
    rt::GameObject* timer = scene.findIncludingInactive(std::string(EventShopUI::kPanelPath) + "/PopupShop/Panel/Timer");
    ASSERT_NE(timer, nullptr);
    rt::Text* text = rt::findComponent<rt::Text>(*timer, "Time/Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "2d 11:59");
    const rt::Rect plate = ScreenOf(timer);
    ASSERT_GT(plate.width, 60.0f);
    const rt::Color red = rt::Color::rgb8(120, 28, 36);
    // The tolerance is double the default and 40% is enough, because the digits and whatever else
    // is drawn on the plate cover part of the red.
    EXPECT_GT(Share(px, plate, [&](rt::Color c) { return Near(c, red, 0.08f); }), 0.4f) << "the plate";
    EXPECT_GT(Share(px, plate, Bright), 0.03f) << "the white digits on it";
    // The snowflakes held are written left of it, clear of the plate.
    const rt::Rect status = ScreenOf(scene.findIncludingInactive(std::string(EventShopUI::kPanelPath) +
                                                                 "/PopupShop/Panel/Status/Snowflake"));
    // One pixel of overlap is allowed for fractional layout positions.
    EXPECT_LE(status.x + status.width, plate.x + 1.0f);
}

TEST_F(EventShopFrame, TheCursorFramesTheFirstStockCell) {
    EventShopUI* shop = OpenDuringTheEvent();
    ASSERT_NE(shop, nullptr);
    auto* nav = rt::findComponent<ShopNavigation>(scene, "GameManager");
    ASSERT_NE(nav, nullptr);
    ASSERT_FALSE(shop->GetShopIconObjs().empty());
    rt::GameObject* cell = shop->GetShopIconObjs()[0].get();
    // The target is checked before the pixels, so a cursor on another cell is reported as such and
    // not as a missing frame.
    ASSERT_EQ(nav->CursorTarget(), cell);
    ASSERT_TRUE(nav->cursor.highlight.Showing());
    const std::vector<std::uint32_t> px = painter->readPixels();
    const rt::Rect r = ScreenOf(cell);
    // The frame overhangs the cell by 5 reference units (about 3 pixels here) on every side: a
    // thin light line just outside the cell, in the dark gap between the cells.
    const rt::Rect left{r.x - 6.0f, r.y + r.height * 0.3f, 7.0f, r.height * 0.4f};
    // The samples run from the cell's right edge to 4 pixels beyond it, and only over the middle
    // 40% of its height, which keeps the corners out.
    const rt::Rect right{r.x + r.width - 1.0f, r.y + r.height * 0.3f, 7.0f, r.height * 0.4f};
    const auto light = [](rt::Color c) { return c.r > 0.6f && c.g > 0.5f; };
    // One fully lit column out of the five sampled gives a share of 0.2, so a line one pixel wide
    // is enough to pass 0.1.
    EXPECT_GT(Share(px, left, light), 0.1f);
    EXPECT_GT(Share(px, right, light), 0.1f);
    // The gap right of the second cell carries no frame.
    const rt::Rect second = ScreenOf(shop->GetShopIconObjs()[1].get());
    // The same strip beside a cell without the cursor is the control: it shows that the light
    // found above comes from the frame and not from the grid's own drawing.
    const rt::Rect gap{second.x + second.width - 1.0f, second.y + second.height * 0.3f, 7.0f, second.height * 0.4f};
    EXPECT_LT(Share(px, gap, light), 0.02f);
}

TEST_F(EventShopFrame, InAnEntrysPopupTheCursorFramesItsTradeButton) {
    EventShopUI* shop = OpenDuringTheEvent();
    ASSERT_NE(shop, nullptr);
    auto* nav = rt::findComponent<ShopNavigation>(scene, "GameManager");
    ASSERT_NE(nav, nullptr);
    // The navigation keeps its own list of items, so its first entry is turned into the shop's
    // index through originalIndex before the touch.
    shop->TouchIconWithShopPanel(nav->cachedShopItems.at(0).originalIndex);  // as a tap would
    runner.frames(3);
    ASSERT_TRUE(shop->itemDetailPopupOn);
    ASSERT_EQ(nav->currentZone, ShopNavigation::FocusZone::Detail);
    rt::GameObject* trade =
        scene.findIncludingInactive(std::string(InventoryUI::kDetailPopupPath) + "/Popup/MenuButtons/SellItemEventShop");
    ASSERT_EQ(nav->CursorTarget(), trade);
    ASSERT_TRUE(nav->cursor.highlight.Showing());
    const std::vector<std::uint32_t> px = painter->readPixels();
    if (const char* out = std::getenv("EVENT_SHOP_POPUP_PNG")) {
        EXPECT_TRUE(painter->savePng(out));
    }
    const rt::Rect r = ScreenOf(trade);
    ASSERT_GT(r.width, 20.0f);
    const rt::Rect left{r.x - 6.0f, r.y + r.height * 0.3f, 7.0f, r.height * 0.4f};
    // Since y grows upwards, r.y + r.height is the button's top edge and the strip lies just above
    // it.
    const rt::Rect top{r.x + r.width * 0.3f, r.y + r.height - 1.0f, r.width * 0.4f, 7.0f};
    // The limit on blue keeps white out, which the light test for the stock cell would let
    // through.
    const auto amber = [](rt::Color c) { return c.r > 0.6f && c.g > 0.45f && c.b < 0.5f; };
    EXPECT_GT(Share(px, left, amber), 0.1f) << "the frame's left edge";
    EXPECT_GT(Share(px, top, amber), 0.1f) << "the frame's top edge";
}

}  // namespace
}  // namespace game
