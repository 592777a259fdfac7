// The title panel on a code-built options panel: the summary line, the first opening, filters
// kept between openings, locked and held cards, equipping and unequipping with the stored
// "Tt_Equip", the grid's columns by screen shape, and the celebration banners in real time.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/find_component.h"
#include "platform/core/time.h"
#include "platform/data/secure_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "progression/title/title_database.h"
#include "progression/title/title_saved_state.h"
#include "progression/title_panel_ui.h"
#include "progression/title_text.h"
#include "support/case_name.h"
#include "title/title_test_world.h"

namespace game::test {
namespace {

// Builds the smallest object tree the panel needs: Canvas, OptionPanel, InformationPanel and an
// inner Panel. The title panel itself sits on the game manager object, and each test opens it
// through OnInfoPanelOpen or Open.
class TitlePanelWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // The built-in Korean texts: the table is not loaded.
        TitleText::SetLookup([](std::string_view, std::string_view) { return std::string(); });
        // One star on Risen from Defeat gives the tests a held title to equip; Wanderer stays
        // locked.
        w.Build([](TitleWorld&) { TitleSavedState::SetStars(TitleId::RisenFromDefeat, 1); });
        canvas = w.scene.find("Canvas");
        optionPanel = rt::ui::createObject(*canvas, "OptionPanel");
        infoPanel = rt::ui::createObject(*optionPanel, "InformationPanel");
        rt::ui::createObject(*infoPanel, "Panel");
        panel = w.gameManager->addComponent<TitlePanelUI>();
    }
    // The lookup is shared by the whole process, so it is cleared to keep the empty one from
    // reaching later tests.
    void TearDown() override { TitleText::SetLookup({}); }

    // Returns a pointer into the panel's own card list, or null when no card has the id, as before
    // the first opening.
    TitlePanelUI::CardRef* Card(TitleId id) {
        for (TitlePanelUI::CardRef& c : panel->cards)
            if (c.def->id == id) return &c;
        return nullptr;
    }
    // Needs an opened panel, since detail is dereferenced. A wrong path gives "<missing>", which
    // fails the text comparison instead of crashing the test.
    std::string DetailText(const char* path) {
        rt::Text* t = rt::findComponent<rt::Text>(*panel->detail.get(), path);
        return t ? std::string(t->text()) : std::string("<missing>");
    }
    void Open() { panel->Open(optionPanel); }

    TitleWorld w;
    rt::GameObject* canvas = nullptr;
    rt::GameObject* optionPanel = nullptr;
    rt::GameObject* infoPanel = nullptr;
    TitlePanelUI* panel = nullptr;
};

TEST_F(TitlePanelWorld, SummaryShowsTheEquippedTitleOrGreyNone) {
    panel->OnInfoPanelOpen(infoPanel);
    ASSERT_NE(panel->summaryLabel.get(), nullptr);
    EXPECT_EQ(panel->summaryLabel->text(), "칭호   <color=#9a9aa8>없음</color>");
    ASSERT_TRUE(w.titles->Equip(TitleId::RisenFromDefeat));
    // The title was equipped through the manager and not through the panel, so the tab is opened
    // again to bring the line up to date.
    panel->OnInfoPanelOpen(infoPanel);
    EXPECT_EQ(panel->summaryLabel->text(), "칭호   <color=#ffd86a>" + TitleText::Name(*TitleDatabase::Get(TitleId::RisenFromDefeat)) + " ★</color>");
}

TEST_F(TitlePanelWorld, AStoredTitleWithoutAStarShowsAsNone) {
    TitleSavedState::SetEquipped(TitleId::Tycoon);  // as a cloud copy may hold it
    // SummaryText is static and reads the store, so no panel has to be open. An equipped id alone
    // is not enough; the title must also hold a star.
    EXPECT_EQ(TitlePanelUI::SummaryText(), "칭호   <color=#9a9aa8>없음</color>");
}

TEST_F(TitlePanelWorld, FirstOpeningSelectsWandererWithTheAllTabFocused) {
    Open();
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->cards.size(), TitleDatabase::All().size());
    ASSERT_NE(panel->selected, nullptr);
    EXPECT_EQ(panel->selected->id, TitleId::Wanderer);
    // The filter is -1 for all titles, otherwise the category's number. The all tab comes first,
    // so the tab index is the filter plus one.
    EXPECT_EQ(panel->filter, -1);
    ASSERT_EQ(panel->tabs.size(), 6u);
    EXPECT_TRUE(panel->tabs[0]->gameObject().find("TabFocus")->activeSelf());
    EXPECT_FALSE(panel->tabs[4]->gameObject().find("TabFocus")->activeSelf());
    EXPECT_EQ(DetailText("TitleTx"), "방랑자");
}

TEST_F(TitlePanelWorld, TheHiddenFilterAndTheCardLastBetweenOpenings) {
    Open();
    // Hidden is category 3, so its tab is number 4, the one checked for focus after reopening.
    panel->tabs[1 + static_cast<int>(TitleCategory::Hidden)]->onClick().invoke();
    Card(TitleId::RisenFromDefeat)->go->getComponent<rt::Button>()->onClick().invoke();
    panel->Close();
    EXPECT_FALSE(panel->IsOpen());
    Open();
    EXPECT_EQ(panel->filter, static_cast<int>(TitleCategory::Hidden));
    EXPECT_EQ(panel->selected->id, TitleId::RisenFromDefeat);
    EXPECT_TRUE(Card(TitleId::RisenFromDefeat)->go->activeSelf());
    // Filtered cards are switched off, not removed, so Card still finds Wanderer.
    EXPECT_FALSE(Card(TitleId::Wanderer)->go->activeSelf());
    EXPECT_TRUE(panel->tabs[4]->gameObject().find("TabFocus")->activeSelf());
    EXPECT_FALSE(panel->tabs[0]->gameObject().find("TabFocus")->activeSelf());
}

TEST_F(TitlePanelWorld, ALockedCardShowsItsProgressAndCannotBeEquipped) {
    Open();
    TitlePanelUI::CardRef* card = Card(TitleId::Wanderer);
    ASSERT_NE(card, nullptr);
    // The same text line serves both states: progress while the title is locked, and another
    // colour once it is held and equipped.
    EXPECT_EQ(card->effTx->text(), TitleText::ProgressText(w.titles, *card->def));
    EXPECT_EQ(card->effTx->color(), (rt::Color{0.8f, 0.78f, 0.62f, 1.0f}));
    EXPECT_EQ(card->nameTx->color(), (rt::Color{0.62f, 0.62f, 0.68f, 1.0f}));
    EXPECT_EQ(card->bg->color(), (rt::Color{0.12f, 0.12f, 0.15f, 0.96f}));
    EXPECT_FALSE(card->badge->activeSelf());
    EXPECT_FALSE(panel->equipBtn->interactable());
    EXPECT_EQ(panel->equipBtnLabel->text(), "미획득");
    // Calls the handler directly, past the disabled button, so the refusal has to come from the
    // panel or the manager and not from the button alone.
    panel->OnEquipPressed();
    EXPECT_EQ(TitleSavedState::Equipped(), TitleId::None);
}

TEST_F(TitlePanelWorld, EquipAndUnequipFollowOnCardsDetailSummaryAndStore) {
    // Opening the information tab first creates the summary label, which the equip button must
    // then keep up to date.
    panel->OnInfoPanelOpen(infoPanel);
    Open();
    panel->Select(TitleDatabase::Get(TitleId::RisenFromDefeat));
    EXPECT_TRUE(panel->equipBtn->interactable());
    EXPECT_EQ(panel->equipBtnLabel->text(), "장착");
    panel->equipBtn->onClick().invoke();
    // Reads the raw key to pin the stored number of Risen from Defeat, since saved data depends on
    // it.
    EXPECT_EQ(rt::SecurePrefs::getInt("Tt_Equip", -1), 41);
    TitlePanelUI::CardRef* card = Card(TitleId::RisenFromDefeat);
    EXPECT_TRUE(card->badge->activeSelf());
    EXPECT_EQ(card->effTx->color(), (rt::Color{0.62f, 0.88f, 1.0f, 1.0f}));
    EXPECT_EQ(panel->equipBtnLabel->text(), "해제");
    EXPECT_NE(panel->summaryLabel->text().find("#ffd86a"), std::string::npos);

    // The selected title is now the equipped one, so the same button takes it off. The card
    // pointer from before stays in use, which needs the refresh to keep the cards in place.
    panel->equipBtn->onClick().invoke();
    EXPECT_EQ(TitleSavedState::Equipped(), TitleId::None);
    EXPECT_FALSE(card->badge->activeSelf());
    EXPECT_EQ(panel->equipBtnLabel->text(), "장착");
    EXPECT_EQ(panel->summaryLabel->text(), "칭호   <color=#9a9aa8>없음</color>");
}

// A screen size in pixels and the number of card columns expected for it.
struct ColumnsCase {
    const char* name;
    float width;
    float height;
    int columns;
};
void PrintTo(const ColumnsCase& c, std::ostream* os) { *os << c.name; }
class TitlePanelColumns : public ::testing::TestWithParam<ColumnsCase> {};

TEST_P(TitlePanelColumns, FollowTheScreenShape) {
    const ColumnsCase& c = GetParam();
    EXPECT_EQ(TitlePanelUI::ColumnsFor(c.width, c.height), c.columns);
}

// The ratio of width to height decides: 2400 / 1080 is about 2.22 and gives four columns, 1920 /
// 1080 about 1.78 gives three. At exactly 1.9 the wider layout already applies, and a height of 0
// must give four instead of a bad division.
INSTANTIATE_TEST_SUITE_P(Table, TitlePanelColumns,
                         ::testing::Values(ColumnsCase{"wide phone", 2400, 1080, 4}, ColumnsCase{"full hd", 1920, 1080, 3},
                                           ColumnsCase{"exactly 1.9", 1900, 1000, 4}, ColumnsCase{"zero height", 100, 0, 4}),
                         test_support::CaseName{});

// --- Banner ---

class TitleBannerWorld : public TitlePanelWorld {
protected:
    // Looks the banner up by name each time, because each award gets its turn and an earlier
    // pointer may be stale. Null means that none is shown.
    rt::GameObject* Banner() { return canvas->find(TitlePanelUI::kBannerName); }
    // Dereferences the banner, so tests assert that one exists first.
    std::string BannerText(const char* child) {
        rt::Text* t = rt::findComponent<rt::Text>(*Banner(), child);
        return t ? std::string(t->text()) : std::string("<missing>");
    }
    // Runs real-time frames of 1/60 s with the game paused, for `seconds`.
    void RealSeconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 3.85 s is meant to be 231 frames, and a product
        // just under that would otherwise be cut to 230.
        const int n = static_cast<int>(seconds * 60.0f + 0.5f);
        w.runner.frames(n, 1.0f / 60.0f);
    }
};

TEST_F(TitleBannerWorld, ThreeAwardsShowThreeBannersInTurnWhilePaused) {
    rt::Time::setTimeScale(0.0f);
    panel->ShowCelebration("A", 1, false);
    panel->ShowCelebration("B", 2, true);
    panel->ShowCelebration("C", 5, true);
    // One frame lets the first banner appear. The other two awards wait in the queue.
    w.runner.frames(1);
    ASSERT_NE(Banner(), nullptr);
    EXPECT_EQ(BannerText("TitleName"), "A");
    EXPECT_EQ(BannerText("Heading"), "칭호 획득!");
    RealSeconds(1.0f);
    // After one second the slide and the fade are over, so the position and the opacity are at
    // their resting values.
    EXPECT_FLOAT_EQ(Banner()->getComponent<rt::RectTransform>()->anchoredPosition().y, -48.0f);
    EXPECT_FLOAT_EQ(Banner()->getComponent<rt::CanvasGroup>()->alpha(), 1.0f);
    RealSeconds(3.0f);  // 4 s in: the first ended at 3.85 s
    ASSERT_NE(Banner(), nullptr);
    EXPECT_EQ(BannerText("TitleName"), "B");
    EXPECT_EQ(BannerText("Heading"), "칭호 등급 상승!");
    EXPECT_EQ(BannerText("Stars"), "★★");
    // About 7.87 s in. The second banner ended at 7.7 s, twice 3.85, so the third is showing.
    RealSeconds(3.85f);
    ASSERT_NE(Banner(), nullptr);
    EXPECT_EQ(BannerText("TitleName"), "C");
    // The award was reported with 5 stars, but the line shows three at most.
    EXPECT_EQ(BannerText("Stars"), "★★★");
    // About 11.87 s in, past the 11.55 s that three banners take.
    RealSeconds(4.0f);
    EXPECT_EQ(Banner(), nullptr);
    EXPECT_FALSE(panel->celebRunning);
    // The time scale is global, so it is put back for the tests that follow.
    rt::Time::setTimeScale(1.0f);
}

TEST_F(TitleBannerWorld, DisablingMidwayRemovesTheBannerAndDropsTheRest) {
    panel->ShowCelebration("A", 1, false);
    panel->ShowCelebration("B", 1, false);
    RealSeconds(1.0f);
    ASSERT_NE(Banner(), nullptr);
    panel->setEnabled(false);
    // The banner is checked after one more frame, so its removal has time to take effect.
    w.runner.frames(1);
    EXPECT_EQ(Banner(), nullptr);
    EXPECT_TRUE(panel->celebQueue.empty());
    EXPECT_FALSE(panel->celebRunning);
    panel->ShowCelebration("C", 1, false);  // ignored while disabled
    EXPECT_TRUE(panel->celebQueue.empty());
    panel->setEnabled(true);
    RealSeconds(5.0f);
    // Neither the dropped B nor the ignored C is on screen after the panel is enabled again.
    EXPECT_EQ(Banner(), nullptr);
}

TEST_F(TitleBannerWorld, AnAwardGoesToTheBannerInsteadOfTheToast) {
    const std::size_t toastsBefore = w.Toasts().size();
    // The star from SetUp is taken away so that the title can be earned again; the tenth death
    // awards it.
    TitleSavedState::SetStars(TitleId::RisenFromDefeat, 0);
    for (int i = 0; i < 10; ++i) w.titles->OnPlayerDeath();
    w.runner.frames(1);
    ASSERT_NE(Banner(), nullptr);
    // An unchanged count shows that the award was not announced twice.
    EXPECT_EQ(w.Toasts().size(), toastsBefore);
}

TEST_F(TitleBannerWorld, WithoutACanvasTheToastShowsTheAward) {
    // Renaming is enough to make the search for the canvas by name fail, while the objects under
    // it stay alive for the world.
    canvas->setName("NotACanvas");
    TitleSavedState::SetStars(TitleId::RisenFromDefeat, 0);
    const std::size_t toastsBefore = w.Toasts().size();
    for (int i = 0; i < 10; ++i) w.titles->OnPlayerDeath();
    // No frame is run in between, so the toast must come from within the award call itself.
    EXPECT_GT(w.Toasts().size(), toastsBefore);
    // Nothing may stay queued, or the same award could appear again later as a banner.
    EXPECT_TRUE(panel->celebQueue.empty());
}

}  // namespace
}  // namespace game::test
