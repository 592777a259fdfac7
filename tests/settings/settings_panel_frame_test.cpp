// Drawn frames of the settings screen: the gameplay and sound tabs in Korean and in English, on a
// 1280 x 720 and a 2400 x 1080 screen. Every row shows its text (no key), no text of a row, tab
// or footer is cut short, each row in view draws its label and its control, and the chosen tab's
// label is drawn in the active tab colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "game/main_scene_fixture.h"
#include "hud/main_center_ui.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/render/painter.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "settings/settings_focus_manager.h"
#include "settings/settings_panel.h"
#include "settings/settings_rows.h"
#include "settings/settings_tab_builder.h"
#include "support/case_name.h"

namespace game {
namespace {

// One case of the table: which tab to draw, in which language and at which screen size. The name
// also becomes the file name of the saved picture, so it must hold characters that a file name
// allows.
struct FrameCase {
    const char* name;
    const char* language;
    // Indexes both the tab builder's bodies and the focus manager's tab buttons, so the two lists
    // must keep the same order.
    int tab;  // 0 gameplay, 2 sound
    int width;
    int height;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FrameCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class SettingsPanelFrame : public test_support::MainSceneFixture, public ::testing::WithParamInterface<FrameCase> {
protected:
    // GetParam() can be used this early because GoogleTest sets the parameter before it constructs
    // the fixture. Screen size and language are therefore settled before the scene starts.
    SettingsPanelFrame()
        : MainSceneFixture({.width = GetParam().width,
                            .height = GetParam().height,
                            .touchscreen = false,
                            .warmUpFrames = 3,
                            .deviceLanguage = GetParam().language,
                            .readsPixels = true}) {}

    // Rects measure y upwards from the bottom while px starts with the top row, so y is flipped:
    // on a 720 high screen yFromBottom 0 reads row 719 and 719 reads row 0. Points off the screen
    // are clamped to the nearest edge pixel, which keeps the index inside px.
    rt::Color At(float x, float yFromBottom) const {
        const int w = GetParam().width;
        const int h = GetParam().height;
        const int ix = std::clamp(static_cast<int>(x), 0, w - 1);
        const int iy = std::clamp(h - 1 - static_cast<int>(yFromBottom), 0, h - 1);
        return rt::unpackRgba(px[static_cast<std::size_t>(iy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(ix)]);
    }
    // Samples the rect in steps of one pixel from its lower left corner and counts the hits. An
    // empty rect gives 0, and a width of 10.5 gives 11 samples per row.
    template <class Pred>
    int Count(const rt::Rect& r, Pred pred) const {
        int n = 0;
        for (float y = r.y; y < r.y + r.height; y += 1.0f)
            for (float x = r.x; x < r.x + r.width; x += 1.0f) n += pred(At(x, y)) ? 1 : 0;
        return n;
    }
    static rt::Rect ScreenRect(rt::GameObject& go) { return rt::rectOf(go)->screenRect(); }
    // Half a pixel of slack on each side keeps a row that layout rounding pushed slightly over the
    // edge: a top at 500.4 still fits an outer top of 500, one at 500.6 does not.
    static bool Inside(const rt::Rect& inner, const rt::Rect& outer) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.width <= outer.x + outer.width + 0.5f &&
               inner.y + inner.height <= outer.y + outer.height + 0.5f;
    }

    // Filled once by the test, after its last frame. At() indexes it without a size check, so no
    // count may run before that.
    std::vector<std::uint32_t> px;
};

TEST_P(SettingsPanelFrame, RowsShowTheirWholeTextsAndControls) {
    const FrameCase& c = GetParam();
    MainCenterUI* hub = rt::findComponent<MainCenterUI>(scene, "GameManager");
    ASSERT_NE(hub, nullptr);
    hub->SetOptionPanelOn(true);
    hub->SetTab(MainCenterUI::kSettingTab);
    runner.frames(2);
    SettingsPanel* panel = SettingsPanel::Instance();
    ASSERT_TRUE(panel && panel->IsOpen());
    SettingsFocusManager* focus = panel->focusManager.get();
    ASSERT_NE(focus, nullptr);
    focus->SetActiveTab(c.tab, true);
    // The newly chosen tab has to be laid out and drawn before the pixels are read, or the counts
    // below would look at the earlier tab.
    runner.frames(3);
    // Saved ahead of the row checks, so the picture exists even when one of them fails.
    ASSERT_TRUE(painter->savePng((folder.path() / (std::string(c.name) + ".png")).string()));
    px = painter->readPixels();

    rt::GameObject* body = panel->tabBuilder->bodies[static_cast<std::size_t>(c.tab)].get();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->activeInHierarchy());
    rt::GameObject* viewport = panel->panelRoot->findDeep("Body");
    ASSERT_NE(viewport, nullptr);
    const rt::Rect view = ScreenRect(*viewport);

    int inView = 0;
    for (rt::GameObject* child : body->children()) {
        auto* row = child->getComponent<SettingsRowBase>();
        // Children that are not rows, and rows that are switched off, have no label to check.
        if (!row || !child->activeSelf()) continue;
        const std::string label = row->Label();
        EXPECT_FALSE(label.empty()) << child->name();
        EXPECT_EQ(label.find("Settings_"), std::string::npos) << child->name() << ": " << label;
        EXPECT_NE(label, child->name()) << "the row shows its id";
        EXPECT_FALSE(rt::Localization::isMissing(label, child->name())) << child->name() << ": " << label;
        for (rt::Text* t : child->getComponentsInChildren<rt::Text>(false))
            EXPECT_FALSE(t->isTruncated()) << child->name() << "/" << t->gameObject().name() << ": \"" << t->text()
                                           << "\" is cut short";

        const rt::Rect r = ScreenRect(*child);
        // The text checks above hold for every active row, but pixels can be judged just for rows
        // that lie wholly in the viewport; a scrolled-out row may be partly or wholly undrawn.
        if (!Inside(r, view)) continue;
        ++inView;
        rt::Text* labelText = row->labelText.get();
        ASSERT_NE(labelText, nullptr) << child->name();
        // Counts near-white pixels: all three channels must pass 0.8, so a coloured background
        // does not pass for lettering.
        const int lit = Count(ScreenRect(labelText->gameObject()), [](rt::Color p) { return p.r > 0.8f && p.g > 0.8f && p.b > 0.8f; });
        EXPECT_GT(lit, 30) << child->name() << ": its label is not drawn";
        // The control on the right: a bright or accent colour drawn in the row's right half.
        const rt::Rect right{r.x + 0.55f * r.width, r.y, 0.45f * r.width, r.height};
        // The brightest channel alone decides here, so a strong accent such as (0.9, 0.4, 0.1)
        // counts although it is far from white.
        const int control = Count(right, [](rt::Color p) { return std::max({p.r, p.g, p.b}) > 0.6f; });
        EXPECT_GT(control, 40) << child->name() << ": no control drawn";
    }
    // Guards the loop itself: if every row were skipped as out of view, the pixel checks would
    // pass without having looked at anything.
    EXPECT_GE(inView, 2) << "fewer than two rows in view";

    // The tab bar: every label whole; the chosen one in the active colour.
    ASSERT_EQ(focus->tabButtons.size(), static_cast<std::size_t>(SettingsFocusManager::kTabCount));
    for (const rt::Ref<rt::Button>& b : focus->tabButtons)
        for (rt::Text* t : b->gameObject().getComponentsInChildren<rt::Text>(false))
            EXPECT_FALSE(t->isTruncated()) << b->gameObject().name() << ": \"" << t->text() << "\" is cut short";
    const rt::Color active = focus->activeTabTextColor;
    // Each channel may differ by 0.08, about 20 steps of 255. Blended edge pixels of the letters
    // mostly fall outside, which is why 20 hits are enough below.
    const auto near = [active](rt::Color p) {
        return std::abs(p.r - active.r) < 0.08f && std::abs(p.g - active.g) < 0.08f && std::abs(p.b - active.b) < 0.08f;
    };
    EXPECT_GT(Count(ScreenRect(focus->tabButtons[static_cast<std::size_t>(c.tab)]->gameObject()), near), 20)
        << "the chosen tab's label is not in the active colour";
    // The counter-check: the tab that is not chosen may show next to none of the active colour, so
    // the colour really marks the choice.
    const int otherTab = c.tab == 0 ? 2 : 0;
    EXPECT_LT(Count(ScreenRect(focus->tabButtons[static_cast<std::size_t>(otherTab)]->gameObject()), near), 5);

    // The footer's hint is whole.
    if (rt::GameObject* hints = panel->panelRoot->findDeep("HintsRoot")) {
        // The footer is optional: without a HintsRoot object this check is skipped.
        for (rt::Text* t : hints->getComponentsInChildren<rt::Text>(false)) {
            EXPECT_FALSE(t->isTruncated()) << "the footer hint \"" << t->text() << "\" is cut short";
        }
    }
}

// The smaller screen runs both tabs in both languages; the wide one takes one language per tab.
INSTANTIATE_TEST_SUITE_P(Table, SettingsPanelFrame,
                         ::testing::Values(FrameCase{"gameplay_korean_1280", "ko", 0, 1280, 720},
                                           FrameCase{"gameplay_english_1280", "en", 0, 1280, 720},
                                           FrameCase{"sound_korean_1280", "ko", 2, 1280, 720},
                                           FrameCase{"sound_english_1280", "en", 2, 1280, 720},
                                           FrameCase{"gameplay_english_2400", "en", 0, 2400, 1080},
                                           FrameCase{"sound_korean_2400", "ko", 2, 2400, 1080}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game
