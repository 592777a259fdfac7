// The quest panel's cursor on the panel built in code, keys through the input system and the
// router's once-a-frame call by a stand-in: the starting popup by the quests' states as a table,
// the moves between popups, to the mission switch and back, the give-up confirmation, accepting
// an offer, and the closing cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "navigation/quest_navigation.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "popup_keys.h"
#include "progression/quest_manager.h"
#include "progression/quest_ui.h"
#include "../progression/quest_test_fixture.h"
#include "../progression/quest_test_world.h"
#include "save/save_data_integrity_guard.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using rt::Key;
using Q = QuestManager::QuestType;
using QuestZone = QuestNavigation::FocusZone;
using Keys = test::PopupKeys<QuestNavigation>;

// A quest world with the navigator added to its game manager and a key driver that runs the
// frames. Derived members are destroyed before the base class, so the key driver goes while the
// scene and the runner it was given still exist.
struct QuestCursorWorld : quest_test::QuestWorld {
    QuestCursorWorld() : QuestWorld(true) {
        // The navigator has to exist before the next line, because the key driver is built with
        // it.
        nav = gameManager->addComponent<QuestNavigation>();
        keys = std::make_unique<Keys>(scene, runner, *gameManager, nav);
    }
    // The lookup includes inactive objects, so a test can fetch a popup whether it is shown or
    // hidden. Index 2, for example, gives "Canvas/QuestPanel/List/PopupQuest2".
    rt::GameObject* Popup(int i) const { return scene.findIncludingInactive("Canvas/QuestPanel/List/PopupQuest" + std::to_string(i)); }
    // The panel opened as the talk button does it, and one frame run.
    void Open() {
        // The order matters: the panel is shown first, then the navigator is switched on, and the
        // frame lets it run once before a test reads the cursor. Showing the panel alone gives no
        // cursor.
        ui->SetQuestPanel(true);
        nav->Activate();
        keys->Frames(1);
    }
    // "<popup>/<button>" under the cursor, or the button's name outside the popups.
    std::string Target() const {
        // A missing target becomes a plain string, so a failed comparison prints a readable value
        // instead of dereferencing null.
        const rt::GameObject* t = nav->CursorTarget();
        if (!t) return "(none)";
        const rt::GameObject* p = t->parent();
        // rfind with position 0 is a prefix test, and only the direct parent is looked at. A
        // "Button" directly under "PopupQuest1" reads "PopupQuest1/Button", while the mission
        // switch reads as its bare name.
        return p && p->name().rfind("PopupQuest", 0) == 0 ? p->name() + "/" + t->name() : t->name();
    }
    QuestNavigation* nav = nullptr;
    std::unique_ptr<Keys> keys;
};

// A test calls Start first, since that is what builds the world; the reference it returns is good
// until the fixture drops or replaces that world.
class QuestCursor : public quest_test::QuestFixture<QuestCursorWorld> {
protected:
    void TearDown() override {
        QuestFixture::TearDown();
        // The time scale is static and outlives the world, so a value left by one test would slow
        // or stop the next. It is reset last, after whatever the base teardown does.
        rt::Time::setTimeScale(1.0f);
    }
    // Slots by state before the world starts: 0 an offer, 1 in progress, 2 complete.
    QuestCursorWorld& Start(const int (&states)[3] = {0, 0, 0}) {
        const Q goals[3] = {Q::killedMonster, Q::killedEliteMonster, Q::killedBoss};
        const int rewards[3] = {10000, 10003, 102000};
        // State 0 stores nothing, which leaves the slot to be an offer. State 1 stores a count of
        // 1 against 5 and state 2 stores 5 against 5, so {1, 2, 2} writes all three slots and {0,
        // 1, 0} only the middle one.
        for (int lv = 0; lv < 3; ++lv)
            if (states[lv] == 1 || states[lv] == 2) quest_test::StoreQuestSlot(lv, goals[lv], 0, 0, states[lv] == 2 ? 5 : 1, 5, rewards[lv]);
        // The slots are written before the world exists and the two quest manager calls come after
        // it, so the states passed in are in force by the time a test opens the panel.
        world_ = std::make_unique<QuestCursorWorld>();
        world_->quests->SetInfoWithCloud();
        world_->quests->SetAllQuestReadyList();
        return *world_;
    }
};

// ---------------------------------------------------------------- where the cursor starts

struct QuestNavigationStartCase {
    const char* name;
    // Uses the codes of Start: 0 an offer, 1 in progress, 2 complete.
    int states[3];
    int hidden;  // a popup hidden after opening, -1 none
    // The popup the cursor has to start on, 0 to 2.
    int slot;
};

class QuestCursorStart : public QuestCursor, public ::testing::WithParamInterface<QuestNavigationStartCase> {};

// The start is chosen in three passes over the shown popups: the first offer, else the first
// complete quest, else the first popup of any state.
TEST_P(QuestCursorStart, OnTheMainButtonOfTheBestPopup) {
    const QuestNavigationStartCase& c = GetParam();
    QuestCursorWorld& w = Start(c.states);
    w.ui->SetQuestPanel(true);
    // Hidden between opening and Activate, so that the navigator already finds the popup hidden
    // when it chooses. This is why the test does not use Open.
    if (c.hidden >= 0) w.Popup(c.hidden)->setActive(false);
    w.nav->Activate();
    w.keys->Frames(1);
    EXPECT_EQ(w.nav->Slot(), c.slot);
    EXPECT_EQ(w.Target(), "PopupQuest" + std::to_string(c.slot) + "/Button");
    EXPECT_TRUE(w.nav->CursorShowing());
}

// In {1, 2, 2} no slot is 0, so the first 2 wins, at slot 1. In {0, 1, 0} with popup 0 hidden, the
// offer in slot 2 is preferred to the running quest in slot 1, although slot 1 comes earlier.
INSTANTIATE_TEST_SUITE_P(Table, QuestCursorStart,
                         ::testing::Values(QuestNavigationStartCase{"TheFirstOffer", {1, 0, 0}, -1, 1},
                                           QuestNavigationStartCase{"TheFirstCompleteWithoutAnOffer", {1, 2, 2}, -1, 1},
                                           QuestNavigationStartCase{"TheFirstShownOtherwise", {1, 1, 1}, -1, 0},
                                           QuestNavigationStartCase{"AHiddenOfferIsPassedOver", {0, 1, 0}, 0, 2},
                                           QuestNavigationStartCase{"AllInProgressWithTheFirstHidden", {1, 1, 1}, 0, 1}),
                         test_support::CaseName{});

TEST_F(QuestCursor, WithoutActivateThePanelHasNoCursor) {
    QuestCursorWorld& w = Start();
    w.ui->SetQuestPanel(true);
    w.keys->Frames(1);
    // The result of Tap tells whether the navigator took the key; false leaves the cancel to the
    // router.
    EXPECT_FALSE(w.keys->Tap(Key::Escape)) << "the router's own cancel closes the panel then";
    EXPECT_EQ(w.nav->CursorTarget(), nullptr);
}

// ---------------------------------------------------------------- moves

TEST_F(QuestCursor, WalksThePopupsAndStopsAtTheEndsAndHiddenPopups) {
    QuestCursorWorld& w = Start();
    w.Open();
    ASSERT_EQ(w.Target(), "PopupQuest0/Button");
    w.keys->Tap(Key::LeftArrow);
    EXPECT_EQ(w.Target(), "PopupQuest0/Button") << "nothing left of the easy popup";
    w.keys->Tap(Key::UpArrow);
    EXPECT_EQ(w.Target(), "PopupQuest0/RefreshBt");
    w.keys->Tap(Key::UpArrow);
    EXPECT_EQ(w.Target(), "PopupQuest0/RefreshBt") << "nothing above the refresh button";
    w.keys->Tap(Key::RightArrow);
    EXPECT_EQ(w.Target(), "PopupQuest1/RefreshBt") << "the full panel shows no close button, so right changes popups";
    w.keys->Tap(Key::DownArrow);
    EXPECT_EQ(w.Target(), "PopupQuest1/Button");
    w.keys->Tap(Key::RightArrow);
    EXPECT_EQ(w.Target(), "PopupQuest2/Button");
    w.keys->Tap(Key::RightArrow);
    EXPECT_EQ(w.Target(), "PopupQuest2/Button") << "nothing right of the hard popup";
    // Popup 0 is still shown, yet left from popup 2 does not jump over the hidden middle one to
    // reach it: the move is refused.
    w.Popup(1)->setActive(false);
    w.keys->Tap(Key::LeftArrow);
    EXPECT_EQ(w.Target(), "PopupQuest2/Button") << "a hidden popup is not entered";
    EXPECT_TRUE(w.ui->panelOn);
}

TEST_F(QuestCursor, TheShownCloseButtonIsReachedFromTheRefreshButtonAndClosesThePanel) {
    QuestCursorWorld& w = Start();
    w.Open();
    w.Popup(2)->find("Button_Close")->setActive(true);  // as the one-quest panel shows it
    // Two rights lead to the main button of popup 2, up to its refresh button, and a further right
    // to the close button. Without the close button that last press would have no popup to go to.
    w.keys->Tap(Key::RightArrow);
    w.keys->Tap(Key::RightArrow);
    w.keys->Tap(Key::UpArrow);
    w.keys->Tap(Key::RightArrow);
    ASSERT_EQ(w.Target(), "PopupQuest2/Button_Close");
    w.keys->Tap(Key::LeftArrow);
    EXPECT_EQ(w.Target(), "PopupQuest2/RefreshBt");
    // The left press above went back to the refresh button, so the cursor has to return to the
    // close button before the confirm.
    w.keys->Tap(Key::RightArrow);
    EXPECT_TRUE(w.keys->Tap(Key::Enter));
    EXPECT_FALSE(w.ui->panelOn);
    EXPECT_FALSE(w.nav->active);
    EXPECT_FALSE(w.nav->CursorShowing());
}

TEST_F(QuestCursor, DownReachesTheMissionSwitchWhichTogglesAndUpReturnsToTheSlotLastUsed) {
    QuestCursorWorld& w = Start();
    w.Open();
    // Moves off the starting popup first. Otherwise the return at the end would look the same
    // whether the slot was remembered or reset to 0.
    w.keys->Tap(Key::RightArrow);
    w.keys->Tap(Key::DownArrow);
    ASSERT_EQ(w.nav->Zone(), QuestZone::OffEvilStone);
    EXPECT_EQ(w.Target(), "OffEvilStoneMission");
    // Compared with its own earlier value, so the test does not depend on which way the switch
    // starts.
    const bool before = w.quests->GetOffEvilStoneMission();
    EXPECT_TRUE(w.keys->Tap(Key::Enter));
    EXPECT_NE(w.quests->GetOffEvilStoneMission(), before);
    w.keys->Tap(Key::LeftArrow);
    EXPECT_EQ(w.Target(), "OffEvilStoneMission") << "only up leaves the switch";
    w.keys->Tap(Key::UpArrow);
    EXPECT_EQ(w.nav->Zone(), QuestZone::Quests);
    EXPECT_EQ(w.Target(), "PopupQuest1/Button");
}

// ---------------------------------------------------------------- confirm and cancel

TEST_F(QuestCursor, EnterAcceptsTheOfferUnderTheCursor) {
    QuestCursorWorld& w = Start();
    w.Open();
    ASSERT_EQ(w.ui->GetQuestStatus(0), 0);
    EXPECT_TRUE(w.keys->Tap(Key::Enter));
    EXPECT_EQ(w.ui->GetQuestStatus(0), 1) << "the easy offer became the active quest";
    // The default of -1 stands for a missing key, so any other value shows that accepting wrote
    // the slot.
    EXPECT_NE(rt::SecurePrefs::getInt(QuestManager::SlotKey("QuestType", 0), -1), -1);
    EXPECT_TRUE(w.ui->panelOn);
    EXPECT_EQ(w.Target(), "PopupQuest0/Button");
}

TEST_F(QuestCursor, EnterClaimsTheCompleteQuestTheCursorOpensOn) {
    QuestCursorWorld& w = Start({1, 2, 1});
    w.Open();
    ASSERT_EQ(w.Target(), "PopupQuest1/Button");
    EXPECT_TRUE(w.keys->Tap(Key::Enter));
    EXPECT_NE(w.ui->GetQuestStatus(1), 2) << "the complete quest was claimed";
    // With 0 as the default, the check holds both for a removed key and for a stored 0.
    EXPECT_EQ(rt::SecurePrefs::getInt(QuestManager::SlotKey("QuestType", 1), 0), 0) << "its slot is free again";
}

TEST_F(QuestCursor, TheGiveUpConfirmationOpensOnCancelAndItsCancelClosesOnlyIt) {
    QuestCursorWorld& w = Start({1, 0, 0});
    w.Open();
    // Slot 0 is in progress, so the cursor opens on the offer in slot 1 and needs one step left.
    w.keys->Tap(Key::LeftArrow);
    ASSERT_EQ(w.Target(), "PopupQuest0/Button");
    w.keys->Tap(Key::Enter);  // an active quest's main button asks to give it up
    ASSERT_TRUE(w.ui->giveUpQuestPanelOn);
    // The navigator works from its once-a-frame call, so it gets a frame with the confirmation
    // open before its zone is read.
    w.keys->Frames(1);
    EXPECT_EQ(w.nav->Zone(), QuestZone::CheckPanel);
    EXPECT_EQ(w.Target(), "Button_CANCEL");
    w.keys->Tap(Key::RightArrow);
    EXPECT_EQ(w.Target(), "Button_OK");
    w.keys->Tap(Key::LeftArrow);
    EXPECT_EQ(w.Target(), "Button_CANCEL");
    w.keys->Tap(Key::UpArrow);
    EXPECT_EQ(w.Target(), "Button_CANCEL") << "up and down do nothing there";
    // The first cancel takes away the confirmation alone and leaves the quest running with the
    // cursor back on its button; only the second closes the panel and switches the navigator off.
    EXPECT_TRUE(w.keys->Tap(Key::Escape));
    EXPECT_FALSE(w.ui->giveUpQuestPanelOn);
    EXPECT_TRUE(w.ui->panelOn) << "one cancel closes one thing";
    EXPECT_EQ(w.Target(), "PopupQuest0/Button");
    EXPECT_EQ(w.ui->GetQuestStatus(0), 1);
    EXPECT_TRUE(w.keys->Tap(Key::Escape));
    EXPECT_FALSE(w.ui->panelOn);
    EXPECT_FALSE(w.nav->active);
}

TEST_F(QuestCursor, OkInTheConfirmationGivesTheQuestUp) {
    QuestCursorWorld& w = Start({1, 0, 0});
    w.Open();
    w.keys->Tap(Key::LeftArrow);
    w.keys->Tap(Key::Enter);
    w.keys->Frames(1);
    w.keys->Tap(Key::RightArrow);
    ASSERT_EQ(w.Target(), "Button_OK");
    EXPECT_TRUE(w.keys->Tap(Key::Enter));
    EXPECT_FALSE(w.ui->giveUpQuestPanelOn);
    // Only the end of the running state is required; which state the slot takes next is left open.
    EXPECT_NE(w.ui->GetQuestStatus(0), 1);
}

}  // namespace
}  // namespace game
