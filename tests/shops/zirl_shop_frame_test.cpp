// Drawn frames of the main scene at 1280 x 720 with the menu open on the Zirl shop: the Today tab
// locked without the clock and its deal's button once the clock runs, the grey of a sold-out
// button, the costume preview holding the worn weapon, and the keyboard cursor's frame on a
// costume slot with that costume in the detail panel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/main_scene_fixture.h"
#include "hud/main_center_ui.h"
#include "input/keyboard_checker.h"
#include "navigation/cash_shop_navigation.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/data/date_time.h"
#include "platform/render/painter.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shops/cash_shop_ui.h"
#include "shops/costume_catalog.h"
#include "shops/server_time_manager.h"

namespace game {
namespace {

// The fixture draws at this size and At uses it to index the pixels. The two have to agree, or the
// samples come from the wrong places.
constexpr int kShopFrameWidth = 1280;
constexpr int kShopFrameHeight = 720;
constexpr const char* kRoot = "Canvas/OptionPanel/CashShopPanel/";

class ZirlShopDrawn : public test_support::MainSceneFixture {
protected:
    ZirlShopDrawn() : MainSceneFixture({.width = kShopFrameWidth, .height = kShopFrameHeight, .touchscreen = false, .warmUpFrames = 3, .readsPixels = true}) {}

    // Screen points count y upwards from the bottom while the pixel rows run down from the top,
    // hence the flip: y 0 reads row 719 and y 719 reads row 0. Nothing is clamped, so the point
    // has to lie within the frame; y 720 would give row -1.
    rt::Color At(const std::vector<std::uint32_t>& px, rt::Vec2 p) const {
        const int ix = static_cast<int>(p.x);
        const int iy = kShopFrameHeight - 1 - static_cast<int>(p.y);
        return rt::unpackRgba(px[static_cast<std::size_t>(iy) * kShopFrameWidth + static_cast<std::size_t>(ix)]);
    }
    // Finds hidden objects too, but uses the result unchecked, so the path must exist in the
    // scene.
    rt::Vec2 Centre(const std::string& path) const {
        const rt::Rect r = rt::rectOf(*scene.findIncludingInactive(kRoot + path))->screenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    std::vector<std::uint32_t> Draw(const char* name) {
        // Frames run before the picture is saved and read, so that what the caller just changed
        // has been drawn.
        runner.frames(2);
        EXPECT_TRUE(painter->savePng((folder.path() / name).string()));
        return painter->readPixels();
    }
    // The tab is chosen before the panel opens, so the menu comes up on the shop. A failed ASSERT
    // ends only this helper and the test goes on, which can leave shop null or closed.
    void OpenShop() {
        MainCenterUI* menu = rt::findComponent<MainCenterUI>(scene, "GameManager");
        ASSERT_NE(menu, nullptr);
        menu->nowSelectOption = MainCenterUI::kShopTab;
        menu->SetOptionPanelOn(true);
        shop = rt::findComponent<CashShopUI>(scene, "GameManager");
        ASSERT_TRUE(shop && shop->IsOpen());
    }
    void CloseShop() { rt::findComponent<MainCenterUI>(scene, "GameManager")->SetOptionPanelOn(false); }
    // Adds the gaps between neighbouring channels: 0 for a pure grey of whatever brightness, 1 for
    // pure red.
    static float Grey(rt::Color c) { return std::abs(c.r - c.g) + std::abs(c.g - c.b); }

    CashShopUI* shop = nullptr;
};

TEST_F(ZirlShopDrawn, TheTodayTabIsLockedWithoutTheClockAndItsDealTurnsGreyWhenBought) {
    ServerTimeManager* clock = rt::findComponent<ServerTimeManager>(scene, "GameManager");
    ASSERT_NE(clock, nullptr);
    // The test goes through locked, for sale and sold out in turn. The shop is closed around each
    // change, so the next opening has to show it.
    clock->isSynced = false;
    OpenShop();
    std::vector<std::uint32_t> px = Draw("zirl_locked.png");
    // Beside the keyhole at the body's centre.
    const rt::Vec2 body = Centre("Today/LockedOverlay/Body");
    const rt::Color lock = At(px, {body.x - 25.0f, body.y});
    EXPECT_GT(lock.r, 0.75f) << "the padlock's gold body is drawn";
    // Red well above blue tells gold from white or light grey, which would pass the brightness
    // check alone.
    EXPECT_GT(lock.r - lock.b, 0.4f);
    CloseShop();

    // A fixed moment, 12:00 in Korea (UTC+9), so the picture does not depend on the machine's
    // clock.
    clock->SetSyncedForTest(rt::DateTime::utc(2026, 1, 5, 3, 0, 0).utcTicks());
    OpenShop();
    px = Draw("zirl_today.png");
    EXPECT_FALSE(scene.findIncludingInactive(std::string(kRoot) + "Today/LockedOverlay")->activeSelf());
    const std::string button = "Today/DailySection/DailyGrid/HotItem2/BuyButton";
    // Beside the price: the button's face is white while the deal can be bought.
    const rt::Rect face = rt::rectOf(*scene.findIncludingInactive(kRoot + button))->screenRect();
    // Pure white sums to 3.0, so 2.7 asks for an average of 0.9 per channel.
    const rt::Color open = At(px, {face.x + face.width * 0.95f, face.y + face.height * 0.5f});
    EXPECT_GT(open.r + open.g + open.b, 2.7f) << "a white face";
    CloseShop();

    shop->GetRotation()->MarkHotDealPurchased(DailyShopRotation::HotSlot);
    OpenShop();
    px = Draw("zirl_sold_out.png");
    // The same point is read again, so the two samples differ only by the deal's state. A sum
    // below 1.8 is an average under 0.6, and the small channel gap makes it grey and not a dark
    // colour.
    const rt::Color sold = At(px, {face.x + face.width * 0.95f, face.y + face.height * 0.5f});
    EXPECT_LT(sold.r + sold.g + sold.b, 1.8f) << "a grey face";
    EXPECT_LT(Grey(sold), 0.12f);
}

TEST_F(ZirlShopDrawn, TheCostumePreviewHoldsTheWornWeapon) {
    OpenShop();
    shop->SwitchTab(CashShopUI::ShopTab::Costume);
    shop->SelectCostume(CostumeCatalog::Find(2));
    rt::GameObject* model = scene.findIncludingInactive(std::string(kRoot) + "Costume/DetailPanel/TargetRt/HolyKnight0ModelUI");
    ASSERT_NE(model, nullptr);
    const rt::Image* weapon = rt::findComponent<rt::Image>(model, "Weapon/CenterW/Img");
    ASSERT_NE(weapon, nullptr);
    ASSERT_TRUE(weapon->sprite().valid()) << "the worn weapon's picture";
    const std::vector<std::uint32_t> px = Draw("zirl_costume.png");
    const rt::Rect r = rt::rectOf(weapon->gameObject())->screenRect();
    int drawn = 0;
    // The colour to compare with is taken 30 pixels above the picture, near its left edge, or from
    // the picture's lower left corner when that point would lie above the top of the frame.
    const rt::Color plate = At(px, {r.x + 2.0f, r.y + r.height + 30.0f > kShopFrameHeight ? r.y : r.y + r.height + 30.0f});
    // Seven points along the diagonal are compared with it, and each that differs by more than 0.3
    // over the three channels counts. Two are enough, since a weapon need not fill its rectangle.
    for (int i = 1; i < 8; ++i) {
        const rt::Color c = At(px, {r.x + r.width * static_cast<float>(i) / 8.0f, r.y + r.height * static_cast<float>(i) / 8.0f});
        drawn += std::abs(c.r - plate.r) + std::abs(c.g - plate.g) + std::abs(c.b - plate.b) > 0.3f ? 1 : 0;
    }
    EXPECT_GE(drawn, 2) << "the weapon is drawn across its picture";
}

TEST_F(ZirlShopDrawn, TheCursorFramesACostumeSlotAndItsDetailShowsIt) {
    // A keyboard player: the cursor shows and the router reads the keys.
    struct KeyboardPlayer {
        // The flags are static, so the destructor clears them even when an ASSERT leaves the test
        // early. Otherwise later tests would run as a keyboard player's.
        KeyboardPlayer() { KeyboardChecker::isPC = KeyboardChecker::keyboardOn = true; }
        ~KeyboardPlayer() { KeyboardChecker::isPC = KeyboardChecker::keyboardOn = false; }
    } keyboard;
    rt::findComponent<ServerTimeManager>(scene, "GameManager")->SetSyncedForTest(rt::DateTime::utc(2026, 1, 5, 3, 0, 0).utcTicks());
    OpenShop();
    auto* nav = rt::findComponent<CashShopNavigation>(scene, "GameManager");
    ASSERT_NE(nav, nullptr);
    ASSERT_TRUE(nav->isActive);
    // Keys through the router: Escape up to the tab bar, right to the costumes, down into the
    // grid and right onto the second costume.
    for (rt::Key key : {rt::Key::Escape, rt::Key::RightArrow, rt::Key::DownArrow, rt::Key::RightArrow}) {
        // Press and release go into separate frames, so each key is a finished press before the
        // next one starts.
        systems.input->queueEvent(rt::InputEvent::keyDown(key));
        runner.frames(1);
        systems.input->queueEvent(rt::InputEvent::keyUp(key));
        runner.frames(1);
    }
    ASSERT_EQ(shop->CurrentTab(), CashShopUI::ShopTab::Costume);
    const CostumeDef& second = CostumeCatalog::All()[1];
    rt::GameObject* slot = scene.findIncludingInactive(std::string(kRoot) + "Costume/List/" + std::string(second.slotName));
    ASSERT_EQ(nav->CursorTarget(), slot);
    EXPECT_EQ(nav->currentZone, CashShopNavigation::FocusZone::Items);
    const std::vector<std::uint32_t> px = Draw("zirl_costume_cursor.png");
    ASSERT_TRUE(nav->cursor.highlight.Showing());
    const rt::Rect r = rt::rectOf(*slot)->screenRect();
    int amber = 0;
    // Scans a strip five pixels wide at the slot's left edge over the middle 40 percent of its
    // height, which keeps the corners out. A slot 100 pixels high gives about 200 samples, of
    // which more than 10 have to be amber: high red and green with low blue.
    for (float y = r.y + r.height * 0.3f; y < r.y + r.height * 0.7f; y += 1.0f)
        for (float x = r.x - 4.0f; x < r.x + 1.0f; x += 1.0f) {
            const rt::Color c = At(px, {x, y});
            if (c.r > 0.6f && c.g > 0.45f && c.b < 0.5f) ++amber;
        }
    EXPECT_GT(amber, 10) << "the frame's left edge beside the slot";
    const rt::Text* title = rt::findComponent<rt::Text>(scene, std::string(kRoot) + "Costume/DetailPanel/TitleTx");
    ASSERT_NE(title, nullptr);
    // Both sides are resolved texts, so the check does not tie the title to one language's
    // wording.
    EXPECT_EQ(title->text(), CashShopUI::SafeLoc(second.titleLocKey)) << "the detail shows the slot's costume";
}

}  // namespace
}  // namespace game
