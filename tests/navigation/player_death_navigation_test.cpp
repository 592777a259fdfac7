// The death panel's cursor on the real panel, driven by the HUD's router with keys through the
// input system: its start target by place, the arrows and the retry, the hand-over to the portal
// panel's tower select and back, the revival popups (the way back to the box that opened one, a
// use button that takes no tap), the drop popup's retry without a handler and the popups'
// priority; and one cancel in the slime entry popup over the portal panel and the death panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/portal_ui.h"
#include "dungeon/slime_dungeon_popup_ui.h"
#include "dungeon/stage_manager.h"
#include "hud/char_control_ui.h"
#include "input/keyboard_checker.h"
#include "nav_world_keys.h"
#include "navigation/player_death_navigation.h"
#include "navigation/portal_navigation.h"
#include "navigation/slime_dungeon_navigation.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "platform/input/input_system.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_builder.h"
#include "player/player_death.h"
#include "player/player_info.h"
#include "keyboard_scene_fixture.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using Zone = PlayerDeathNavigation::FocusZone;
using rt::Key;

// Fixture with the whole death flow on one GameManager: stage, panels and navigators side by side.
// No test here calls a navigator directly; keys go in through the input system, and the tests read
// back the cursor's zone, its target and the game state.
class DeathCursor : public test::KeyboardSceneTest {
protected:
    void SetUp() override {
        StartKeyboardScene();
        // A fatal failure inside the helper ends only the helper, so SetUp has to look for it
        // before it touches the scene.
        if (HasFatalFailure()) return;
        scene.beginBatch();
        rt::GameObject* gm = scene.createObject("GameManager");
        stage = gm->addComponent<StageManager>();
        controls = gm->addComponent<CharControlUI>();
        portal = gm->addComponent<PortalUI>();
        death = gm->addComponent<PlayerDeath>();
        slime = gm->addComponent<SlimeDungeonPopupUI>();
        portalNav = gm->addComponent<PortalNavigation>();
        nav = gm->addComponent<PlayerDeathNavigation>();
        // No pointer is kept: this navigator shows itself only through what Escape does to the
        // slime popup.
        gm->addComponent<SlimeDungeonNavigation>();
        player = scene.createObject("Player")->addComponent<PlayerInfo>();
        rt::GameObject& canvas = rt::ui::createCanvas(scene, "Canvas", 0)->gameObject();
        BuildPortalPanel(canvas);
        BuildDeathPanel(canvas);
        scene.createObject("ChangeStagePanel", scene.createObject("Canvas2"))->setActive(false);
        scene.endBatch();
        // One frame runs on the finished scene before a test opens anything.
        Frames(1);
    }
    // The player falls on `where` (inside an other world with `otherWorld`).
    void Die(StageManager::Tower where, bool otherWorld = false) {
        // The stored high level, 200, lies far above the floors 2 and 5 that the tests die on. It
        // is written before the panel opens.
        rt::SecurePrefs::setInt(StageManager::HighLevelKey, 200);
        stage->tower = where;
        stage->nowStatusInOtherWorld = otherWorld;
        player->isDead = true;
        // Place and death are set first, so the panel opens on a finished state; the frame after
        // it lets the cursor switch itself on.
        death->SetDeathPanelOn(true);
        Frames(1);
    }
    // The answer belongs to the key-down frame, but the release frame has also run by the time
    // this returns. Checks that follow therefore see the state two frames after the press.
    bool TapConsumed(Key k) {
        return test::TapKeysConsumed(input, {k}, nav, [this](int n) { Frames(n); });
    }
    std::string Target() const { return test::TargetName(nav->CursorTarget()); }
    // Paths are relative to the death panel. The search includes inactive objects because the
    // popups are looked up while they are still closed.
    rt::GameObject* Widget(const std::string& path) { return scene.findIncludingInactive("Canvas/DeathPanel/" + path); }
    rt::Button* ButtonAt(const std::string& path) { return Widget(path)->getComponent<rt::Button>(); }

    StageManager* stage = nullptr;
    CharControlUI* controls = nullptr;
    PortalUI* portal = nullptr;
    PlayerDeath* death = nullptr;
    SlimeDungeonPopupUI* slime = nullptr;
    PortalNavigation* portalNav = nullptr;
    PlayerDeathNavigation* nav = nullptr;
    PlayerInfo* player = nullptr;
};

// One row of the start table. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct StartCase {
    const char* name;
    bool otherWorld;
    const char* target;
};

class DeathCursorStart : public DeathCursor, public ::testing::WithParamInterface<StartCase> {};

TEST_P(DeathCursorStart, ByPlace) {
    // Both rows die on the same tower and floor, so the other-world flag alone decides the start
    // target.
    Die({0, 2, 0}, GetParam().otherWorld);
    ASSERT_TRUE(nav->active) << "the open panel switches the cursor on by itself";
    EXPECT_EQ(nav->currentZone, Zone::DeathMain);
    EXPECT_EQ(Target(), GetParam().target);
    EXPECT_TRUE(nav->CursorShowing());
}

INSTANTIATE_TEST_SUITE_P(Table, DeathCursorStart,
                         ::testing::Values(StartCase{"ATowerStartsOnRetry", false, "RetryBt"},
                                           StartCase{"AnOtherWorldStartsOnTheTowerSelect", true, "SelectTowerBt"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeathCursor, TheArrowsWalkBetweenRetryAndTowerSelectAndEnterRetries) {
    Die({0, 2, 0});
    Tap(Key::RightArrow);
    EXPECT_EQ(Target(), "SelectTowerBt");
    Tap(Key::LeftArrow);
    EXPECT_EQ(Target(), "RetryBt");
    Tap(Key::UpArrow);
    EXPECT_EQ(Target(), "ItemBox") << "the potion box above the retry";
    Tap(Key::DownArrow);
    // An assertion that stops the test, since Enter acts on whatever the cursor stands on and the
    // checks below assume the retry.
    ASSERT_EQ(Target(), "RetryBt");
    EXPECT_TRUE(TapConsumed(Key::Enter));
    EXPECT_FALSE(death->deathPanelOn) << "the retry revives";
    EXPECT_FALSE(player->isDead);
    EXPECT_EQ(stage->changeTarget.floor, 2) << "on the floor of the death";
}

TEST_F(DeathCursor, CancelOpensTheTowerSelectAndItsClosingBringsTheCursorBackThere) {
    Die({0, 2, 0});
    ASSERT_EQ(Target(), "RetryBt");
    // Escape does not press the retry under the cursor; it opens the tower select, the same panel
    // that SelectTowerBt stands for.
    EXPECT_TRUE(TapConsumed(Key::Escape));
    EXPECT_TRUE(portal->panelOn) << "the portal panel in tower-select mode";
    EXPECT_EQ(portal->portalType, 3);
    EXPECT_FALSE(nav->CursorShowing());
    EXPECT_TRUE(portalNav->active) << "the portal panel's cursor has the keys";
    Frames(2);
    EXPECT_FALSE(nav->CursorShowing()) << "hidden while the portal panel is open";
    // Escape closes the portal panel's topmost part first (its quick retry), then the panel.
    for (int i = 0; i < 3 && portal->panelOn; ++i) Tap(Key::Escape);
    // The loop stops as soon as the panel is closed, because one more Escape would reach the death
    // panel and open the tower select again. A panel still open after three presses fails here.
    ASSERT_FALSE(portal->panelOn);
    EXPECT_TRUE(death->deathPanelOn);
    Frames(1);
    EXPECT_TRUE(nav->CursorShowing());
    // The cursor was on RetryBt when cancel was pressed, yet it comes back on the button that
    // belongs to the panel just closed.
    EXPECT_EQ(Target(), "SelectTowerBt");
}

TEST_F(DeathCursor, APotionPopupOpensOnUseAndCancelReturnsToTheBox) {
    Die({0, 2, 0});
    death->resurrectionPotionNum = 1;  // one potion in the bag
    Tap(Key::UpArrow);
    ASSERT_EQ(Target(), "ItemBox");
    EXPECT_TRUE(TapConsumed(Key::Enter));
    ASSERT_TRUE(death->ResurrectionPopupShown());
    Frames(1);
    EXPECT_EQ(nav->currentZone, Zone::ResurrectionPopup);
    EXPECT_EQ(Target(), "UseBt");
    Tap(Key::LeftArrow);
    EXPECT_EQ(Target(), "CancelBt");
    EXPECT_TRUE(TapConsumed(Key::Escape));
    EXPECT_FALSE(death->ResurrectionPopupShown());
    EXPECT_TRUE(death->deathPanelOn) << "one press closes one thing";
    EXPECT_EQ(nav->currentZone, Zone::DeathMain);
    // The box that opened the popup gets the cursor back, not the panel's start target RetryBt.
    EXPECT_EQ(Target(), "ItemBox");
}

TEST_F(DeathCursor, TheFreeRevivalPopupWithoutAReadyAdStartsElsewhereOrHides) {
    Die({0, 2, 0});
    // Switched off before the popup shows, so the navigator's first choice already has to pass
    // over the use button.
    ButtonAt("AdsResurrectionPopup/Popup/UseBt")->setInteractable(false);  // no ad ready
    Widget("AdsResurrectionPopup")->setActive(true);
    Frames(1);
    EXPECT_EQ(nav->currentZone, Zone::AdsResurrectionPopup);
    EXPECT_EQ(Target(), "CancelBt");
    // Now the button under the cursor goes dead while the popup stays open, which leaves this zone
    // without a target.
    ButtonAt("AdsResurrectionPopup/Popup/CancelBt")->setInteractable(false);
    Frames(1);
    EXPECT_FALSE(nav->CursorShowing()) << "no target left";
    EXPECT_TRUE(TapConsumed(Key::Enter)) << "the press is still used";
    // Enter was swallowed without effect: the popup is still up and nothing beneath it was
    // pressed.
    EXPECT_TRUE(death->AdsResurrectionPopupShown());
}

TEST_F(DeathCursor, TheDropPopupRetriesOneFloorLowerWithoutAHandlerAndWinsOverARevivalPopup) {
    Die({0, 5, 0});
    death->SetThisDropInfoPopup(true);
    // The revival popup is opened last and still loses, so it is priority and not the order of
    // opening that picks the zone.
    Widget("ResurrectionPopup")->setActive(true);
    // With its handlers gone a click on the button does nothing by itself, so the retry checked
    // below has to come from elsewhere. The death was on floor 5, hence the expected floor 4.
    ButtonAt("PastDropInfoPopup/Popup/RetryBt")->onClick().removeAllListeners();
    Frames(1);
    EXPECT_EQ(nav->currentZone, Zone::PastDropInfo) << "the drop popup is the one navigated";
    EXPECT_EQ(Target(), "RetryBt");
    EXPECT_TRUE(TapConsumed(Key::Enter));
    EXPECT_EQ(stage->changeTarget.floor, 4);
    EXPECT_FALSE(death->pastDropInfoPopupOn);
}

TEST_F(DeathCursor, OneCancelInTheSlimeEntryClosesItAndThePortalPanelAndNothingMore) {
    Die({0, 2, 0});
    slime->FirstSetSlimeDungeonNum({11, 1, 0});
    death->ClickSelectTowerBt();  // the portal panel in tower-select mode
    slime->SetSlimeDungeonPopup(true);
    Frames(1);
    // All three layers must be open at once, or a single Escape would prove nothing about how far
    // it reaches.
    ASSERT_TRUE(portal->panelOn && slime->panelOn && death->deathPanelOn);
    Tap(Key::Escape);
    EXPECT_FALSE(slime->panelOn);
    EXPECT_FALSE(portal->panelOn);
    EXPECT_TRUE(death->deathPanelOn) << "the death panel beneath stays";
    // Two spare frames give a cancel that leaked through time to reopen the portal panel before
    // the next check.
    Frames(2);
    EXPECT_FALSE(portal->panelOn) << "its cancel did not reach the death panel, which would open the tower select";
    EXPECT_EQ(Target(), "RetryBt");
}

}  // namespace
}  // namespace game
