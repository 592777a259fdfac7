// The goddess panel's cursor on the panel built in code, keys through the input system and the
// router's once-a-frame call by a stand-in: the zone chosen from the open flags over frames and
// the positions it returns to, the destination list's top row with an information button and
// without one, the detail with its drop list and info box, the difficulty buttons at their
// limits, the token exchange grid, the token selection and the ticket upgrade's slider.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../items/bag_test_world.h"
#include "../otherworld/goddess_panel_fixture.h"
#include "dungeon/stage_manager.h"
#include "navigation/goddess_navigation.h"
#include "otherworld/goddess_ui.h"
#include "platform/core/game_object.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_builder.h"
#include "popup_keys.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {
namespace {

using rt::Key;
using GoddessZone = GoddessNavigation::FocusZone;
using Top = GoddessNavigation::MainTopFocus;
using Keys = test::PopupKeys<GoddessNavigation>;

// Comes to 204. Both fixtures in this file give it to the stage manager before they open a panel.
constexpr int kHighLevelThreeSlots = 68 * 3;

// Adds the navigator and a key driver to the panel fixture. Tests open the panel with Open, send
// keys through keys->Tap, and read the result from the navigator's zone and target and from the
// open flags of goddess.
class GoddessCursor : public test_goddess::GoddessPanelFixture {
protected:
    GoddessCursor() : GoddessPanelFixture(Layout{.dropTables = true, .canvas = true}) {}
    void SetUp() override {
        // The base builds the scene, so it has to run before GameManager can be looked up and
        // given the navigator.
        GoddessPanelFixture::SetUp();
        rt::GameObject* gm = scene.findIncludingInactive("GameManager");
        nav = gm->addComponent<GoddessNavigation>();
        keys = std::make_unique<Keys>(scene, runner, *gm, nav);
    }
    void TearDown() override {
        // The key driver was built on the fixture's scene and runner, so it is released before the
        // base takes them down.
        keys.reset();
        GoddessPanelFixture::TearDown();
    }
    // The search includes inactive objects, so a test can also examine a button that the panel has
    // just hidden.
    rt::GameObject* Widget(const std::string& path) { return scene.findIncludingInactive("Canvas/GoddessPanel/" + path); }
    // The panel opened by the talk button, one frame run.
    void Open(int highLevel = kHighLevelThreeSlots) {
        // The level is set before the panel opens, so it is in place when the panel decides what
        // to show. Activate then switches the cursor on, and the frame lets the navigator choose
        // its zone from the open flags.
        stage->highLevel = highLevel;
        goddess->SetGoddessPanelOn(true);
        nav->Activate();
        keys->Frames(1);
    }
    // An information button on the destination list, opening the information page.
    rt::GameObject* AddInfoButton() {
        // Tests that need the button call this before Open, so it is part of the popup when the
        // navigator first looks at it. Without the call the top row has just the close button.
        rt::GameObject* popup = Widget("MainPopup/Popup");
        rt::GameObject* info = rt::ui::createObject(*popup, "Button_Info");
        rt::ui::place(info, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300.0f, 370.0f}, {90.0f, 90.0f});
        // The click goes through the panel's own method, so the page's open flag changes as it
        // would for a real button and the navigator can follow it.
        info->addComponent<rt::Button>()->onClick().addListener([this] { goddess->ClickGoddessInfoPanelOn(true); });
        return info;
    }
    std::string Target() const { return Keys::NameOf(nav->CursorTarget()); }
    std::string FirstShownDestination() {
        // The order of kMainButtonNames decides which destination counts as first, and hidden ones
        // are passed over. The lookup does not use the navigator, so comparing it with Target() is
        // an independent check.
        for (const char* name : GoddessNavigation::kMainButtonNames)
            if (rt::GameObject* bt = Widget(std::string("MainPopup/Popup/Contents/") + name); bt && bt->activeInHierarchy()) return name;
        return "(none)";
    }
    // Down from the first destination onto the stone dungeon's button, then its detail.
    void OpenStoneDetail() {
        Open();
        while (Target() != "MoveStoneBt" && nav->MainIndex() < 8) keys->Tap(Key::DownArrow);
        // The loop above also ends at index 8, so this check tells whether it stopped because the
        // button was found.
        ASSERT_EQ(Target(), "MoveStoneBt");
        // Tap returns whether the navigator answered the key, so a confirm that nobody used fails
        // here instead of at the panel flag.
        ASSERT_TRUE(keys->Tap(Key::Enter));
        ASSERT_TRUE(goddess->detailDungeonPanelOn);
    }

    GoddessNavigation* nav = nullptr;
    std::unique_ptr<Keys> keys;
};

// ---------------------------------------------------------------- the destination list

TEST_F(GoddessCursor, OpensOnTheFirstShownDestination) {
    Open();
    EXPECT_EQ(nav->Zone(), GoddessZone::MainPopup);
    EXPECT_EQ(Target(), FirstShownDestination());
    EXPECT_EQ(Target(), "ChangeUnknownTokenBt");
    EXPECT_TRUE(nav->CursorShowing());
}

TEST_F(GoddessCursor, UpFromTheFirstDestinationReachesTheTopRowAndDownReturns) {
    // Walks the top row from end to end: up reaches the information button, right the close
    // button, left goes back, a further up changes nothing, and down clears the top focus and
    // returns to the first destination.
    AddInfoButton();
    Open();
    keys->Tap(Key::UpArrow);
    EXPECT_EQ(nav->TopFocus(), Top::Info);
    EXPECT_EQ(Target(), "Button_Info");
    keys->Tap(Key::RightArrow);
    EXPECT_EQ(nav->TopFocus(), Top::Close);
    EXPECT_EQ(Target(), "CloseBt");
    keys->Tap(Key::LeftArrow);
    EXPECT_EQ(Target(), "Button_Info");
    keys->Tap(Key::UpArrow);
    EXPECT_EQ(Target(), "Button_Info") << "nothing above the top row";
    keys->Tap(Key::DownArrow);
    EXPECT_EQ(nav->TopFocus(), Top::None);
    EXPECT_EQ(Target(), FirstShownDestination());
}

TEST_F(GoddessCursor, WithoutAnInformationButtonUpReachesTheCloseButton) {
    // With no information button the first up goes straight to the close button, and confirming
    // there closes the panel and switches the navigator off as well.
    Open();
    keys->Tap(Key::UpArrow);
    EXPECT_EQ(nav->TopFocus(), Top::Close);
    EXPECT_EQ(Target(), "CloseBt");
    EXPECT_TRUE(keys->Tap(Key::Enter));
    EXPECT_FALSE(goddess->panelOn);
    EXPECT_FALSE(nav->active);
}

TEST_F(GoddessCursor, WithoutTheDemonPageLeftAndRightDoNothing) {
    Open();
    keys->Tap(Key::DownArrow);
    const std::string at = Target();
    keys->Tap(Key::RightArrow);
    keys->Tap(Key::LeftArrow);
    EXPECT_EQ(Target(), at);
    EXPECT_EQ(nav->Zone(), GoddessZone::MainPopup);
}

TEST_F(GoddessCursor, CancelOnTheListClosesThePanelOnce) {
    Open();
    // The first Escape is answered and closes the panel. The second finds the navigator inactive
    // and reports false, which leaves the key free for others.
    EXPECT_TRUE(keys->Tap(Key::Escape));
    EXPECT_FALSE(goddess->panelOn);
    EXPECT_FALSE(nav->active);
    EXPECT_FALSE(nav->CursorShowing());
    EXPECT_FALSE(keys->Tap(Key::Escape)) << "closed, the navigator answers nothing more";
}

TEST_F(GoddessCursor, TheInformationPageHidesTheCursorAndClosesBackOntoItsButton) {
    AddInfoButton();
    Open();
    keys->Tap(Key::UpArrow);
    EXPECT_TRUE(keys->Tap(Key::Enter));
    ASSERT_TRUE(goddess->goddessInfoPanelOn);
    // A further frame lets the navigator notice the page's open flag before the cursor is checked.
    keys->Frames(1);
    EXPECT_FALSE(nav->CursorShowing());
    keys->Tap(Key::DownArrow);
    EXPECT_TRUE(goddess->goddessInfoPanelOn) << "a direction does not close the page";
    // Two panels are open at this point. Escape closes the upper one, and the cursor comes back on
    // the button that opened it, not on the first destination.
    EXPECT_TRUE(keys->Tap(Key::Escape));
    EXPECT_FALSE(goddess->goddessInfoPanelOn);
    EXPECT_TRUE(goddess->panelOn) << "one cancel closes one thing";
    EXPECT_EQ(Target(), "Button_Info");
    EXPECT_TRUE(nav->CursorShowing());
}

// ---------------------------------------------------------------- the detail

TEST_F(GoddessCursor, TheDetailOpensOnMoveAndWalksIntoTheDropsWithTheirInfoBox) {
    OpenStoneDetail();
    keys->Frames(1);
    EXPECT_EQ(nav->Zone(), GoddessZone::DetailDungeon);
    EXPECT_EQ(Target(), "MoveBt");
    keys->Tap(Key::DownArrow);
    EXPECT_EQ(Target(), "MoveBt") << "nothing below a menu button";
    // The next step moves right into the drops and needs at least one there to land on, so an
    // empty list stops the test here.
    ASSERT_FALSE(goddess->dropItemList.empty()) << "the stone dungeon drops something";
    keys->Tap(Key::RightArrow);
    ASSERT_NE(nav->HoveredDrop(), nullptr);
    EXPECT_EQ(Target(), "0") << "the top-left drop";
    // nowItemInfoBox holds the index of the drop whose box is shown, 0 for the first one and -1
    // when none is shown.
    EXPECT_EQ(goddess->nowItemInfoBox, 0) << "its info box shows";
    // Forty taps are meant to exceed the number of rows, so the cursor is at the bottom whatever
    // the length of the drop list. One more tap must then leave the same object as target.
    for (int i = 0; i < 40; ++i) keys->Tap(Key::DownArrow);
    rt::GameObject* lowest = nav->CursorTarget();
    keys->Tap(Key::DownArrow);
    EXPECT_EQ(nav->CursorTarget(), lowest) << "nothing below the lowest row of drops";
    // Left is repeated until no drop is hovered. The limit of 40 ends the loop if the cursor never
    // leaves, and the next check then fails.
    for (int i = 0; i < 40 && nav->HoveredDrop(); ++i) keys->Tap(Key::LeftArrow);
    EXPECT_EQ(nav->HoveredDrop(), nullptr);
    EXPECT_EQ(goddess->nowItemInfoBox, -1) << "leaving the drops hides the box";
    EXPECT_TRUE(goddess->detailDungeonPanelOn);
}

TEST_F(GoddessCursor, CancelInTheDetailReturnsToTheDestinationLastUnderTheCursor) {
    OpenStoneDetail();
    keys->Frames(1);
    // The helper walked the cursor down to the stone dungeon's button, so returning there shows
    // that the list position was kept while the detail was open.
    EXPECT_TRUE(keys->Tap(Key::Escape));
    EXPECT_FALSE(goddess->detailDungeonPanelOn);
    EXPECT_TRUE(goddess->panelOn);
    EXPECT_EQ(nav->Zone(), GoddessZone::MainPopup);
    EXPECT_EQ(Target(), "MoveStoneBt");
}

TEST_F(GoddessCursor, ADifficultyButtonThatHidesAtItsLimitHandsTheCursorToTheOther) {
    OpenStoneDetail();
    keys->Frames(1);
    keys->Tap(Key::UpArrow);
    const std::string first = Target();
    // Which of the two buttons up reaches is left open; the test takes the one it finds and names
    // the other from it, so it works from either side.
    ASSERT_TRUE(first == "MinusBt" || first == "PlusBt") << first;
    const std::string other = first == "MinusBt" ? "PlusBt" : "MinusBt";
    // Each confirm presses the button once. The cursor stays on it until the difficulty reaches
    // its limit and the button hides, then moves to the other; the cap of 12 ends the loop if that
    // never happens.
    for (int i = 0; i < 12 && Target() == first; ++i) EXPECT_TRUE(keys->Tap(Key::Enter));
    EXPECT_EQ(Target(), other);
    EXPECT_FALSE(Widget("DetailDungeonPanel/Popup/ChangeDifficult/" + first)->activeSelf());
    // Pressing the other button runs the difficulty back to the opposite limit, where that button
    // hides in turn and the cursor returns to the first.
    for (int i = 0; i < 12 && Target() == other; ++i) keys->Tap(Key::Enter);
    EXPECT_EQ(Target(), first) << "and back";
}

TEST_F(GoddessCursor, TheZoneFollowsTheOpenFlagsOverFrames) {
    Open();
    // From here the panels are changed by direct calls instead of keys, so the navigator learns of
    // each change from the flags alone. That is why a frame runs before each look at Zone().
    goddess->ClickMoveStoneBt();  // a touch opens the detail
    keys->Frames(1);
    EXPECT_EQ(nav->Zone(), GoddessZone::DetailDungeon);
    goddess->SetDetailDungeonPanel(false);
    keys->Frames(1);
    EXPECT_EQ(nav->Zone(), GoddessZone::MainPopup);
    // No key moved the cursor in this test, so the destination it was last on is still the first
    // one.
    EXPECT_EQ(Target(), FirstShownDestination()) << "the destination last under the cursor";
    goddess->ClickChangeUnknownTokenBt(true);
    keys->Frames(1);
    EXPECT_EQ(nav->Zone(), GoddessZone::UnknownToken);
    goddess->ClickChangeUnknownTokenBt(false);
    keys->Frames(1);
    EXPECT_EQ(nav->Zone(), GoddessZone::MainPopup);
}

TEST_F(GoddessCursor, ADetailOpenedAloneSwitchesTheCursorOnByItself) {
    // Open is not used here: neither the main panel nor Activate is called, so the level is set by
    // hand and the navigator has to become active from the detail's flag during the next frame.
    stage->highLevel = kHighLevelThreeSlots;
    goddess->OpenSpecialOtherWorldDetail(0, 1);
    ASSERT_TRUE(goddess->detailDungeonPanelOn);
    keys->Frames(1);
    EXPECT_TRUE(nav->active);
    EXPECT_EQ(nav->Zone(), GoddessZone::DetailDungeon);
    EXPECT_EQ(Target(), "MoveBt");
    EXPECT_TRUE(keys->Tap(Key::Escape));
    EXPECT_FALSE(goddess->detailDungeonPanelOn);
}

// ---------------------------------------------------------------- the token exchange

TEST_F(GoddessCursor, TheExchangeOpensOnTheLastCellAndItsTopRowReachesTheClose) {
    Open();
    ASSERT_EQ(Target(), "ChangeUnknownTokenBt");
    EXPECT_TRUE(keys->Tap(Key::Enter));
    ASSERT_TRUE(goddess->unknownTokenPanelOn);
    keys->Frames(1);
    EXPECT_EQ(nav->Zone(), GoddessZone::UnknownToken);
    EXPECT_EQ(nav->TokenColumns(), 5) << "a list without a grid layout counts five columns";
    ASSERT_GE(nav->TokenIndex(), 0);
    const std::string last = Target();
    EXPECT_FALSE(nav->TokenOnClose());
    // With five columns, three ups are enough from any of the first three rows: from the third
    // they pass the second and the first and then reach the close button. From a higher row the
    // spare taps leave the cursor on it.
    for (int i = 0; i < 3; ++i) keys->Tap(Key::UpArrow);
    EXPECT_TRUE(nav->TokenOnClose());
    EXPECT_EQ(Target(), "CloseBt");
    keys->Tap(Key::DownArrow);
    EXPECT_FALSE(nav->TokenOnClose());
    // Down from the close button enters the list at cell 0, not at the last cell where the cursor
    // began.
    EXPECT_EQ(nav->TokenIndex(), 0);
    EXPECT_TRUE(keys->Tap(Key::Escape));
    EXPECT_FALSE(goddess->unknownTokenPanelOn);
    EXPECT_TRUE(goddess->panelOn);
    EXPECT_EQ(last.empty(), false);
}

// ---------------------------------------------------------------- the selection and the upgrade

constexpr int kToken = GoddessUI::kTokenBase;

// Runs the same navigator over a world with a real bag, because the token selection and the
// upgrade count and change the tokens held in it.
class GoddessTokenCursor : public test::BagTest {
protected:
    void SetUp() override {
        BagTest::SetUp();
        // The text tables are global, so they are cleared and loaded afresh before the panel is
        // built, and cleared again in TearDown.
        rt::Localization::reset();
        ASSERT_TRUE(rt::Localization::loadTables(rt::Assets::textFolder()).failed.empty());
        rt::Localization::selectLocale("en");
        test::BagWorld& w = Start();
        // The panel, the sound manager and the GameManager components are created within one
        // batch, and the first frame runs after it has ended, so they are all present when that
        // frame begins.
        w.scene.beginBatch();
        BuildGoddessPanel(*w.scene.createObject("Canvas"));
        w.scene.createObject("FxManager")->addComponent<SoundEffectManager>();
        stage = w.gameManager->addComponent<StageManager>();
        goddess = w.gameManager->addComponent<GoddessUI>();
        nav = w.gameManager->addComponent<GoddessNavigation>();
        w.scene.endBatch();
        w.runner.frames(1);
        stage->tower = {3, 5, 1};
        keys = std::make_unique<Keys>(w.scene, w.runner, *w.gameManager, nav);
    }
    void TearDown() override {
        keys.reset();
        // The time scale is global, so it is put back to normal speed here and cannot slow or stop
        // the frames of a later test.
        rt::Time::setTimeScale(1.0f);
        BagTest::TearDown();
        rt::Localization::reset();
    }
    void Bag(int id, int n) { ASSERT_TRUE(W().bag->GetItem(Stack(id, n), false)); }
    // The select panel of difficulty 1 opened from the exchange, one frame run.
    void OpenSelect() {
        // Opens the panels in the order a player reaches them: the main panel, the exchange, then
        // the selection. One frame follows at the end, so the navigator sees several flags set at
        // once and has to pick the innermost panel.
        stage->highLevel = kHighLevelThreeSlots;
        goddess->SetGoddessPanelOn(true);
        nav->Activate();
        goddess->ClickChangeUnknownTokenBt(true);
        goddess->SetSelectTokenPanel(1);
        keys->Frames(1);
    }
    std::string Target() const { return Keys::NameOf(nav->CursorTarget()); }

    StageManager* stage = nullptr;
    GoddessUI* goddess = nullptr;
    GoddessNavigation* nav = nullptr;
    std::unique_ptr<Keys> keys;
};

TEST_F(GoddessTokenCursor, EachConfirmOnATypeGivesOneTokenAndAllBtTheRest) {
    // Token ids count up from kToken by difficulty, so kToken + 1 is the stack spent in the
    // selection of difficulty 1.
    Bag(kToken + 1, 7);
    OpenSelect();
    ASSERT_TRUE(goddess->selectTokenOn);
    EXPECT_EQ(nav->Zone(), GoddessZone::SelectToken);
    EXPECT_EQ(Target(), "0") << "the first ticket type";
    keys->Tap(Key::DownArrow);
    ASSERT_EQ(Target(), "1");
    EXPECT_TRUE(keys->Tap(Key::Enter));
    EXPECT_EQ(goddess->nowSelectTypeTokenCount[1], 1);
    EXPECT_TRUE(keys->Tap(Key::Enter));
    EXPECT_EQ(goddess->nowSelectTypeTokenCount[1], 2);
    // Seven tokens less the two given to type 1 leave five. AllBt then adds those five to the type
    // last chosen, which makes 7 for type 1 and 0 left.
    EXPECT_EQ(goddess->nowSelectUnknownTokenCount, 5);
    keys->Tap(Key::RightArrow);
    ASSERT_EQ(Target(), "AllBt");
    EXPECT_TRUE(keys->Tap(Key::Enter));
    EXPECT_EQ(goddess->nowSelectTypeTokenCount[1], 7);
    EXPECT_EQ(goddess->nowSelectUnknownTokenCount, 0);
    EXPECT_EQ(Target(), "1") << "back on the type last chosen";
    EXPECT_TRUE(keys->Tap(Key::Escape));
    EXPECT_FALSE(goddess->selectTokenOn);
}

TEST_F(GoddessTokenCursor, TheSliderStepsWithinItsLimitsAndTheChangeButtonUpgrades) {
    Bag(kToken + 1, 30);
    OpenSelect();
    goddess->ClickUpgradeTokenOn(true);
    ASSERT_TRUE(goddess->upgradeTokenPanelOn);
    keys->Frames(1);
    EXPECT_EQ(nav->Zone(), GoddessZone::UpgradeToken);
    EXPECT_EQ(Target(), "Slider");
    rt::Slider* slider = goddess->upgradeTokenSlider.get();
    ASSERT_NE(slider, nullptr);
    const float low = slider->minValue();
    const float high = slider->maxValue();
    // Six taps bring the slider to its minimum from the value it opened on, and the extra ones
    // show that it does not go below.
    for (int i = 0; i < 6; ++i) keys->Tap(Key::LeftArrow);
    EXPECT_EQ(slider->value(), low);
    keys->Tap(Key::RightArrow);
    // One tap adds 1. The smaller of the two values is taken so that the check also holds when the
    // limits are less than one step apart.
    EXPECT_EQ(slider->value(), std::min(high, low + 1.0f));
    for (int i = 0; i < 6; ++i) keys->Tap(Key::RightArrow);
    EXPECT_EQ(slider->value(), high);
    keys->Tap(Key::DownArrow);
    EXPECT_EQ(nav->UpgradeIndex(), 1);
    EXPECT_EQ(Target(), "OkBt");
    // The count is taken before the confirm, so the check measures what the upgrade added: one
    // token of the next difficulty for each unit on the slider, which stands at its maximum.
    const int before = W().bag->GetItemAmountNum(kToken + 2);
    EXPECT_TRUE(keys->Tap(Key::Enter));
    EXPECT_EQ(W().bag->GetItemAmountNum(kToken + 2), before + static_cast<int>(high)) << "the upgrade made the higher tokens";
}

TEST_F(GoddessTokenCursor, ClosingTheUpgradeReturnsToTheTypeLastUnderTheCursor) {
    Bag(kToken + 1, 30);
    OpenSelect();
    // Moving to type 2 first makes the return visible, since a cursor that started over would be
    // on type 0.
    keys->Tap(Key::DownArrow);
    keys->Tap(Key::DownArrow);
    ASSERT_EQ(Target(), "2");
    goddess->ClickUpgradeTokenOn(true);
    keys->Frames(1);
    ASSERT_EQ(nav->Zone(), GoddessZone::UpgradeToken);
    EXPECT_TRUE(keys->Tap(Key::Escape));
    EXPECT_FALSE(goddess->upgradeTokenPanelOn);
    EXPECT_TRUE(goddess->selectTokenOn);
    EXPECT_EQ(nav->Zone(), GoddessZone::SelectToken);
    EXPECT_EQ(Target(), "2");
}

}  // namespace
}  // namespace game
