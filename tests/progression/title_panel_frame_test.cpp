// Drawn frames of the main scene at 1280 x 720 in Korean: the title list opened from the
// information tab (the focused tab's gold label, held and locked cards in their colours, the
// equipped card's badge) and the celebration banner at the top of the screen (its gold heading and
// white name on a dark plate).
#include <gtest/gtest.h>

#include <algorithm>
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
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/title/title_saved_state.h"
#include "progression/title_manager.h"
#include "progression/title_panel_ui.h"

namespace game {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;


class TitlePanelFrame : public test_support::MainSceneFixture {
protected:
    TitlePanelFrame()
        : MainSceneFixture(
              {.width = kWidth, .height = kHeight, .touchscreen = false, .warmUpFrames = 3, .deviceLanguage = "ko", .readsPixels = true}) {}

    void SetUp() override {
        MainSceneFixture::SetUp();
        panel = scene.findObjectOfType<TitlePanelUI>();
        ASSERT_NE(panel, nullptr);
    }

    rt::Color At(float x, float yFromBottom) const {
        const int ix = std::clamp(static_cast<int>(x), 0, kWidth - 1);
        const int iy = std::clamp(kHeight - 1 - static_cast<int>(yFromBottom), 0, kHeight - 1);
        return rt::unpackRgba(px[static_cast<std::size_t>(iy) * kWidth + static_cast<std::size_t>(ix)]);
    }
    static bool Near(rt::Color c, rt::Color want, float tolerance) {
        return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance && std::abs(c.b - want.b) <= tolerance;
    }
    // Pixels of the rectangle within `tolerance` of `want`.
    int Count(const rt::Rect& r, rt::Color want, float tolerance) const {
        int n = 0;
        for (float y = r.y; y < r.y + r.height; y += 1.0f)
            for (float x = r.x; x < r.x + r.width; x += 1.0f)
                if (Near(At(x, y), want, tolerance)) ++n;
        return n;
    }
    static rt::Rect ScreenRect(rt::GameObject& go) { return rt::rectOf(go)->screenRect(); }
    void Draw(const char* png) {
        ASSERT_TRUE(painter->savePng((folder.path() / png).string()));
        px = painter->readPixels();
    }
    // The menu on the information tab, then the title list through the summary bar's button.
    void OpenList() {
        MainCenterUI* menu = rt::findComponent<MainCenterUI>(scene, "GameManager");
        ASSERT_NE(menu, nullptr);
        menu->nowSelectOption = MainCenterUI::kInfoTab;
        menu->SetOptionPanelOn(true);
        runner.frames(2);
        rt::Button* list = rt::findComponent<rt::Button>(
            scene, std::string(InformationUI::kPanelPath) + "/Panel/TitleSummaryBar/TitleListButton");
        ASSERT_NE(list, nullptr);
        list->onClick().invoke();
        runner.frames(3);
        ASSERT_TRUE(panel->IsOpen());
    }
    TitlePanelUI::CardRef* Card(TitleId id) {
        for (TitlePanelUI::CardRef& c : panel->cards)
            if (c.def->id == id) return &c;
        return nullptr;
    }

    TitlePanelUI* panel = nullptr;
    std::vector<std::uint32_t> px;
};

// A card's plate, drawn at 0.96 over the list's near-black backdrop.
rt::Color Plate(float r, float g, float b) { return {r * 0.96f + 0.003f, g * 0.96f + 0.003f, b * 0.96f + 0.004f, 1.0f}; }

TEST_F(TitlePanelFrame, TheOpenListDrawsTheFocusedTabAndTheCardsInTheirColours) {
    TitleSavedState::SetStars(TitleId::RisenFromDefeat, 1);
    ASSERT_TRUE(TitleManager::Instance()->Equip(TitleId::RisenFromDefeat));
    OpenList();
    Draw("title-list.png");

    // The all tab's label in the focus gold, the next tab's in grey.
    ASSERT_GE(panel->tabs.size(), 2u);
    const rt::Rect allTab = ScreenRect(panel->tabs[0]->gameObject());
    const rt::Rect otherTab = ScreenRect(panel->tabs[1]->gameObject());
    EXPECT_GT(Count(allTab, {1.0f, 0.86f, 0.32f, 1}, 0.08f), 15) << "the focused tab's label is not drawn in gold";
    EXPECT_EQ(Count(otherTab, {1.0f, 0.86f, 0.32f, 1}, 0.08f), 0) << "an unfocused tab is drawn in gold";

    // Every card shown in full inside the list's viewport: held ones on the lighter plate with
    // gold stars, locked ones on the dark plate.
    rt::GameObject* viewport = panel->popup->find("Right_Panel/ScrollRect");
    ASSERT_NE(viewport, nullptr);
    const rt::Rect view = ScreenRect(*viewport);
    int held = 0;
    int locked = 0;
    for (TitlePanelUI::CardRef& card : panel->cards) {
        if (!card.go->activeInHierarchy()) continue;
        const rt::Rect r = ScreenRect(*card.go.get());
        if (r.y < view.y || r.y + r.height > view.y + view.height) continue;
        EXPECT_GE(r.x, 0.0f) << card.def->nameKey;
        EXPECT_LE(r.x + r.width, static_cast<float>(kWidth)) << card.def->nameKey;
        const bool isHeld = TitleSavedState::GetStars(card.def->id) >= 1;
        const rt::Color plate = At(r.x + 4.0f, r.y + 4.0f);
        const rt::Color want = isHeld ? Plate(0.2f, 0.19f, 0.27f) : Plate(0.12f, 0.12f, 0.15f);
        EXPECT_TRUE(Near(plate, want, 0.03f)) << card.def->nameKey << ": plate " << plate.r << "," << plate.g << "," << plate.b;
        if (isHeld) {
            ++held;
            EXPECT_GT(Count(ScreenRect(card.starsTx->gameObject()), {1.0f, 0.82f, 0.22f, 1}, 0.1f), 5)
                << card.def->nameKey << ": no gold stars";
        } else {
            ++locked;
        }
    }
    EXPECT_GT(held, 0) << "no held card in view (a new save holds three titles)";
    EXPECT_GT(locked, 0) << "no locked card in view";

    // The Hidden tab shows Risen from Defeat with its gold badge; no other card has one.
    panel->SetFilter(static_cast<int>(TitleCategory::Hidden));
    runner.frames(2);
    Draw("title-list-hidden.png");
    TitlePanelUI::CardRef* risen = Card(TitleId::RisenFromDefeat);
    ASSERT_NE(risen, nullptr);
    ASSERT_TRUE(risen->go->activeInHierarchy());
    EXPECT_TRUE(risen->badge->activeSelf());
    EXPECT_GT(Count(ScreenRect(*risen->badge.get()), {1.0f, 0.82f, 0.22f, 1}, 0.06f), 100) << "the badge is not drawn";
    for (TitlePanelUI::CardRef& card : panel->cards) {
        if (card.def->id != TitleId::RisenFromDefeat) {
            EXPECT_FALSE(card.badge->activeSelf()) << card.def->nameKey;
        }
    }
}

TEST_F(TitlePanelFrame, TheBannerShowsItsGoldHeadingAndNameAtTheTopOfThePausedGame) {
    rt::Time::setTimeScale(0.0f);  // the banner runs in real time
    panel->ShowCelebration("역경의 생존자", 2, false);
    runner.frames(45);  // 0.75 s: slid in, fully shown
    Draw("title-banner.png");
    rt::Time::setTimeScale(1.0f);

    rt::GameObject* banner = panel->celebrationPopup.get();
    ASSERT_NE(banner, nullptr);
    const rt::Rect r = ScreenRect(*banner);
    EXPECT_NEAR(r.x + 0.5f * r.width, 0.5f * kWidth, 2.0f) << "the banner is not centred";
    EXPECT_LE(r.y + r.height, static_cast<float>(kHeight) + 1.0f);
    EXPECT_GE(r.y, 0.0f);
    EXPECT_GT(r.y + r.height, kHeight - 120.0f) << "the banner is not at the top";

    rt::GameObject* heading = banner->find("Heading");
    rt::GameObject* name = banner->find("TitleName");
    rt::GameObject* stars = banner->find("Stars");
    ASSERT_TRUE(heading && name && stars);
    EXPECT_GT(Count(ScreenRect(*heading), {1.0f, 0.85f, 0.42f, 1}, 0.08f), 40) << "the heading is not drawn in gold";
    EXPECT_GT(Count(ScreenRect(*stars), {1.0f, 0.85f, 0.42f, 1}, 0.08f), 20) << "the stars are not drawn in gold";
    EXPECT_GT(Count(ScreenRect(*name), {1.0f, 1.0f, 1.0f, 1}, 0.05f), 60) << "the name is not drawn in white";
    // The plate behind the texts is dark and opaque.
    const rt::Color plate = At(r.x + 12.0f, r.y + r.height - 12.0f);
    EXPECT_LT(plate.r + plate.g + plate.b, 0.9f) << "no dark plate behind the banner";
}

}  // namespace
}  // namespace game
