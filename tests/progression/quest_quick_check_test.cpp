// The quick-quest row's check popup: what a tap on a row opens, and its claim, give-up, travel
// and cancel, with the pause and the music they hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "hud/localization_manager.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "player/change_long_to_short_string.h"
#include "quest_test_world.h"
#include "save/save_data_integrity_guard.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using Q = QuestManager::QuestType;
using Ui = SoundEffectManager::UiSound;
using Tower = StageManager::Tower;

const std::string kCheck = "Canvas/QuickQuestCheckPanel";
// Ends in a slash, so a child's name is appended directly, as in kCheckPopup + "Text_Title".
const std::string kCheckPopup = kCheck + "/Popup/";

// A test stores its quest slots first and then calls Start, which builds the world over those
// preferences. W, Shown, Text and Sounds dereference world_, so they need Start to have run; SetUp
// leaves the world unbuilt.
class QuickCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept so that TearDown can put the process-wide data folder back.
        previousFolder_ = rt::DataFolder::path();
        rt::DataFolder::setPath(folder_.path());
        // Made after the data folder is switched: both lie in the temporary folder, so a stored
        // slot can't reach another test's preferences.
        prefs_ = std::make_unique<rt::SecurePrefs::Scoped>(folder_.path() / "prefs");
        // A fixed seed makes whatever is drawn from rt::Random repeat from run to run.
        rt::Random::setSeed(5);
        rt::Localization::reset();
        // A fatal failure here keeps the test body from running; the expected texts come from
        // these tables.
        ASSERT_TRUE(rt::Localization::loadTables(rt::Assets::textFolder()).failed.empty());
        ASSERT_TRUE(rt::Localization::selectLocale("en"));
    }
    void TearDown() override {
        // The world goes first: its destructor shuts the scene down, and its components should
        // still find the tables and the preferences then.
        world_.reset();
        // Several tests end with a panel open and the scale at 0; the scale is static and would
        // outlive the world.
        rt::Time::setTimeScale(1.0f);
        rt::Localization::reset();
        prefs_.reset();
        SaveDataIntegrityGuard::ResetForTests();
        rt::DataFolder::setPath(previousFolder_);
    }
    // The player stands on tower 0, difficulty 0.
    quest_test::QuestWorld& Start() {
        // Both flags are needed: without the second, stage, portal, music and sound stay null.
        world_ = std::make_unique<quest_test::QuestWorld>(true, true);
        // The order is type, floor, difficulty. The world's constructor has already run a frame,
        // so the place is set after it and before SetInfoWithCloud, which thus sees the player on
        // tower 0.
        W().stage->tower = Tower{0, 1, 0};
        W().quests->SetInfoWithCloud();
        return *world_;
    }
    quest_test::QuestWorld& W() { return *world_; }
    // False both for a hidden object and for a path that doesn't exist, so a false result alone
    // doesn't prove that the object is there. An active object under an inactive parent counts as
    // not shown.
    bool Shown(const std::string& path) const {
        const rt::GameObject* go = world_->scene.findIncludingInactive(path);
        return go && go->activeInHierarchy();
    }
    // A missing text gives a marker with its path, so a comparison fails with the path in its
    // message instead of dereferencing null.
    std::string Text(const std::string& path) const {
        const rt::Text* t = rt::findComponent<rt::Text>(world_->scene, path, true);
        return t ? t->text() : std::string("<missing " + path + ">");
    }
    // Expected texts are looked up in the table under their keys, so a change of English wording
    // leaves the tests standing.
    static std::string T(const char* key) { return LocalizationManager::GetLocalizedString("QuestUI", key); }
    std::string PopupPath(int lv) const { return "Canvas/QuestPanel/List/PopupQuest" + std::to_string(lv); }
    // A running count; tests compare a value taken before the action with one taken after it.
    int Sounds(Ui s) const { return world_->sound->Played(s); }

private:
    rt::test::TempFolder folder_;
    std::filesystem::path previousFolder_;
    std::unique_ptr<rt::SecurePrefs::Scoped> prefs_;
    std::unique_ptr<quest_test::QuestWorld> world_;
};

// ---------------------------------------------------------------- what a row's tap opens

struct TapCase {
    const char* name;
    bool stored;  // an active quest at level 1
    int tower, difficult, cur;  // of that quest (max 5)
    bool popup;   // the check popup opens
    // Read only where popup is true; the test returns before looking at the buttons otherwise.
    bool reward;  // its claim button (else give up and travel)
};

class QuickRowTap : public QuickCheckTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(QuickRowTap, OpensTheCheckPopupTheQuestsStateAndPlaceCallFor) {
    const TapCase& c = GetParam();
    // Stored before Start, at level 1. In the case that stores nothing, the level stays empty, but
    // its row is tapped all the same.
    if (c.stored) quest_test::StoreQuestSlot(1, Q::killedMonster, c.tower, c.difficult, c.cur, 5, 10000);
    Start();
    // Taken after Start, so that a sound played during set-up doesn't count as the tap's.
    const int buttons = Sounds(Ui::Button);

    // Through the row's own button, as a tap.
    rt::Button* row = rt::findComponent<rt::Button>(W().scene, "Canvas/NormalPanel/QuickQuestPanel/Info1", true);
    ASSERT_NE(row, nullptr) << "the row takes taps";
    // Going through the button's own event checks its wiring too, which a direct call of
    // ClickQuickQuestBt would pass by.
    row->onClick().invoke();

    // The selection follows the tap even on an empty level, where nothing opens.
    EXPECT_EQ(W().ui->selectedQuickQuestNum, 1);
    EXPECT_EQ(W().ui->quickQuestCheckPanelOn, c.popup);
    EXPECT_EQ(Shown(kCheck), c.popup);
    // The flag, the object, the time scale and the music must agree: an open popup stops the game
    // at scale 0, and a tap that opens nothing leaves it at 1.
    EXPECT_EQ(rt::Time::timeScale(), c.popup ? 0.0f : 1.0f);
    EXPECT_EQ(W().music->IsPaused(), c.popup);
    // The sound depends on there being a quest, not on the popup: a quest in progress here plays
    // it once though nothing opens.
    EXPECT_EQ(Sounds(Ui::Button) - buttons, c.stored ? 1 : 0) << "an empty level's row does nothing";
    if (!c.popup) return;
    EXPECT_EQ(Shown(kCheckPopup + "RewardAndGetQuestBt"), c.reward);
    // The claim button and the give-up and travel pair exclude each other.
    EXPECT_EQ(Shown(kCheckPopup + "GiveUpAndGetQuestBt"), !c.reward);
    EXPECT_EQ(Shown(kCheckPopup + "MoveTowerBt"), !c.reward);
    if (c.reward) {
        EXPECT_EQ(Text(kCheckPopup + "Text_Title"), T("QuestComplete"));
        EXPECT_EQ(Text(kCheckPopup + "Text_Info"), T("QuestCompleteQuestion"));
        // The expected amount goes through the same shortening as the popup's, so the comparison
        // holds whatever gold the quest pays.
        EXPECT_EQ(Text(kCheckPopup + "RewardAndGetQuestBt/ItemBox/NumberArea/Text"),
                  ChangeLongToShortString::GetString(W().quests->GetGoldNum(1)))
            << "the reward shows as in the quest popups";
    } else {
        // The name takes the quest's own tower and difficulty, not the player's.
        const std::string tower =
            W().stage->GetTowerName(static_cast<StageManager::TowerType>(c.tower), c.difficult, true);
        EXPECT_EQ(Text(kCheckPopup + "Text_Title"), "<color=#F8453A>" + T("QuestImpossible") + "</color>");
        const std::string info = Text(kCheckPopup + "Text_Info");
        const std::string move = Text(kCheckPopup + "MoveTowerBt/Text");
        // The name stands inside a translated sentence, so it is searched for rather than compared
        // whole.
        EXPECT_NE(info.find(tower), std::string::npos) << info;
        EXPECT_NE(move.find(tower), std::string::npos) << move;
        // The sentences carry the placeholder TARGET0 for the tower's name; none may be left in
        // either text.
        EXPECT_EQ((info + move).find("TARGET0"), std::string::npos);
    }
}

// With the player on tower 0 at difficulty 0, a complete quest (5 of 5) offers the claim wherever
// it belongs. One at 1 of 5 opens the popup if either its tower or its difficulty differs, and
// nothing if both match.
INSTANTIATE_TEST_SUITE_P(
    Table, QuickRowTap,
    ::testing::Values(
        TapCase{"complete_here_offers_the_claim", true, 0, 0, 5, true, true},
        TapCase{"complete_elsewhere_offers_the_claim", true, 2, 1, 5, true, true},
        TapCase{"in_progress_on_another_tower", true, 2, 0, 1, true, false},
        TapCase{"in_progress_here_at_another_difficulty", true, 0, 1, 1, true, false},
        TapCase{"in_progress_here_opens_nothing", true, 0, 0, 1, false, false},
        TapCase{"empty_level_opens_nothing", false, 0, 0, 0, false, false}),
    test_support::CaseName{});

// ---------------------------------------------------------------- the popup's actions

TEST_F(QuickCheckTest, ClaimGoesThroughTheOneQuestPanelAndThePauseLastsUntilItCloses) {
    // Level 1 is complete at 5 of 5, level 2 is in progress at 0 of 2, and level 0 is empty, so
    // the three levels start in different states.
    quest_test::StoreQuestSlot(1, Q::killedMonster, 0, 0, 5, 5, 10000);
    quest_test::StoreQuestSlot(2, Q::killedBoss, 2, 0, 0, 2, 10000);
    Start();
    // Readies the offers before the claim, since level 1 then shows a new one and the full panel
    // at the end expects something at level 0 too.
    W().quests->SetAllQuestReadyList();
    W().ui->ClickQuickQuestBt(1);
    ASSERT_TRUE(W().ui->quickQuestCheckPanelOn);

    // One call closes the check popup, opens the one-quest panel and acts on its quest; as this
    // quest is complete, the act is the claim.
    W().ui->QuickOneQuestPopupAndClickFunction();
    EXPECT_FALSE(W().ui->quickQuestCheckPanelOn);
    EXPECT_FALSE(Shown(kCheck));
    EXPECT_FALSE(W().quests->IsQuestExists(1)) << "claimed";
    EXPECT_TRUE(W().ui->panelOn);
    EXPECT_TRUE(W().ui->IsPopupActive(1)) << "the level's popup, now with its new offer";
    EXPECT_TRUE(Shown(PopupPath(1) + "/Button_Close")) << "the one-quest panel closes by its own button";
    // Levels 0 and 2 stay hidden here, though the full panel below shows them.
    EXPECT_FALSE(W().ui->IsPopupActive(0));
    EXPECT_FALSE(W().ui->IsPopupActive(2));
    // The pause passes from the check popup to the panel without a gap.
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_TRUE(W().music->IsPaused());
    EXPECT_FALSE(Shown("Canvas/NormalPanel/QuickQuestPanel/Info1")) << "the claimed quest's row goes";

    W().ui->SetQuestPanel(false);
    // Back to the 1 from before the tap, not the 0 that already held when the panel took over.
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_FALSE(W().music->IsPaused());

    // The full panel afterwards: every level with a quest or offer, no close button.
    W().ui->SetQuestPanel(true);
    for (int lv = 0; lv < 3; ++lv) {
        SCOPED_TRACE("level " + std::to_string(lv));
        EXPECT_TRUE(W().ui->IsPopupActive(lv));
        EXPECT_FALSE(Shown(PopupPath(lv) + "/Button_Close"));
    }
}

TEST_F(QuickCheckTest, RefusedClaimFromTheRowPlaysTheErrorAndKeepsTheQuest) {
    quest_test::StoreQuestSlot(0, Q::killedBoss, 0, 0, 2, 2, 102000);  // an equipment reward
    Start();
    // Fills the bag to its maximum, leaving no room for an equipment reward. Items go straight
    // into the list, so the count is raised beside it to keep the two in step and bring the loop
    // to its end.
    while (W().bag->GetCurInvenNum() < W().bag->GetMaxInvenNum()) {
        auto e = std::make_shared<ItemInfo>();
        e->SettingItem(1, 100000, 0);
        W().bag->invenItemInfos.push_back(e);
        ++W().bag->curInvenNum;
    }
    W().ui->ClickQuickQuestBt(0);
    const int errors = Sounds(Ui::Error);
    W().ui->QuickOneQuestPopupAndClickFunction();
    // At least one error sound: the exact number isn't fixed here.
    EXPECT_GE(Sounds(Ui::Error) - errors, 1);
    EXPECT_TRUE(W().quests->IsQuestExists(0));
    EXPECT_TRUE(W().ui->IsPopupActive(0)) << "the one-quest panel stays with the quest";
    // The button still offers the reward, so the claim can be tried again.
    EXPECT_EQ(Text(PopupPath(0) + "/Button/Text"), T("GetRewarded"));
}

TEST_F(QuickCheckTest, GiveUpFromTheRowAsksFirstThenTakesTheQuest) {
    quest_test::StoreQuestSlot(2, Q::killedBoss, 3, 0, 0, 2, 10000);
    Start();
    W().ui->ClickQuickQuestBt(2);
    // The same call that claims a complete quest opens the give-up question for this one, at 0 of
    // 2; the quest goes only with ClickGiveUpQuest.
    W().ui->QuickOneQuestPopupAndClickFunction();
    EXPECT_TRUE(W().ui->giveUpQuestPanelOn);
    EXPECT_EQ(W().ui->giveUpNum, 2);
    EXPECT_TRUE(W().quests->IsQuestExists(2)) << "only asked so far";
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);

    W().ui->ClickGiveUpQuest();
    EXPECT_FALSE(W().quests->IsQuestExists(2));
    EXPECT_FALSE(W().ui->giveUpQuestPanelOn);
    EXPECT_TRUE(W().ui->panelOn) << "back on the one-quest panel";
}

TEST_F(QuickCheckTest, TravelAimsThePortalPanelAtTheQuestsTowerAndDifficulty) {
    rt::SecurePrefs::setInt(StageManager::HighLevelKey, 200);
    // Tower 2 at difficulty 1: two different numbers, so a mix-up of type and difficulty would
    // show in the checks below.
    quest_test::StoreQuestSlot(1, Q::killedMonster, 2, 1, 0, 5, 10000);
    Start();
    W().ui->ClickQuickQuestBt(1);
    const QuestUI::QuestTower t = W().ui->GetNowSelectedQuestTower();
    EXPECT_EQ(t.type, 2);
    EXPECT_EQ(t.floor, 0);
    EXPECT_EQ(t.difficult, 1);

    W().ui->QuickMoveTowerBt();
    EXPECT_FALSE(W().ui->quickQuestCheckPanelOn);
    EXPECT_FALSE(Shown(kCheck));
    EXPECT_TRUE(W().portal->panelOn);
    EXPECT_EQ(W().portal->portalType, 2);
    // Type 2, floor 0, difficulty 1, the same three values GetNowSelectedQuestTower gave above.
    EXPECT_EQ(W().portal->targetTowerInfo, (Tower{2, 0, 1}));
    EXPECT_EQ(rt::Time::timeScale(), 0.0f) << "the portal panel holds the pause";

    W().portal->PortalPanelOn(false);
    // Closing the portal panel returns to the scale from before the row was tapped, although the
    // check popup had already set 0 when the portal opened.
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_FALSE(W().music->IsPaused());
}

TEST_F(QuickCheckTest, WithoutAQuestBehindTheSelectedRowTheTravelTargetIsTheEmptyTower) {
    Start();
    // Set directly, without a tap, so a row is selected while the check popup stays closed.
    W().ui->selectedQuickQuestNum = 2;
    const QuestUI::QuestTower t = W().ui->GetNowSelectedQuestTower();
    // Type 13 stands for no tower when the selected level has no quest.
    EXPECT_EQ(t.type, 13);
    EXPECT_EQ(t.floor, 0);
    EXPECT_EQ(t.difficult, 0);
    W().ui->QuickMoveTowerBt();
    EXPECT_FALSE(W().portal->panelOn) << "no popup is open: the button does nothing";
}

struct CancelCase {
    const char* name;
    float scaleBefore;
};

class QuickCheckCancel : public QuickCheckTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(QuickCheckCancel, RestoresTheTimeScaleFoundOnOpening) {
    // Tower 4 isn't the player's, so the tap opens the popup.
    quest_test::StoreQuestSlot(0, Q::killedMonster, 4, 0, 0, 5, 10000);
    Start();
    // Must follow Start, because the world's constructor resets the time.
    rt::Time::setTimeScale(GetParam().scaleBefore);
    W().ui->ClickQuickQuestBt(0);
    ASSERT_TRUE(W().ui->quickQuestCheckPanelOn);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    W().ui->CancelQuickQuestPopup();
    EXPECT_FALSE(W().ui->quickQuestCheckPanelOn);
    EXPECT_FALSE(Shown(kCheck));
    // For example 0.5 goes to 0 on opening and back to 0.5. The case that starts at 0 stays at 0,
    // so the popup must restore what it found rather than set 1.
    EXPECT_EQ(rt::Time::timeScale(), GetParam().scaleBefore);
    // The music runs again in each case, even where the time scale stays at 0.
    EXPECT_FALSE(W().music->IsPaused());
    EXPECT_TRUE(W().quests->IsQuestExists(0)) << "cancel changes no quest";
}

INSTANTIATE_TEST_SUITE_P(Table, QuickCheckCancel,
                         ::testing::Values(CancelCase{"running", 1.0f}, CancelCase{"slowed", 0.5f},
                                           CancelCase{"over_another_pause", 0.0f}),
                         test_support::CaseName{});


// ---------------------------------------------------------------- the row's nudge

struct NudgeCase {
    const char* name;
    int tower, difficult;  // of the level-0 quest in progress (the player is on tower 0, difficulty 0)
    bool cancel;           // the nudge comes from closing the check popup, else from the tap itself
};

class QuickRowNudge : public QuickCheckTest, public ::testing::WithParamInterface<NudgeCase> {};

// Follows the nudge through its whole course: idle, lit within two frames, dimmer eight frames
// later, idle and dark after its full length.
TEST_P(QuickRowNudge, TheRowLightsUpAndFadesBackToIdle) {
    const NudgeCase& c = GetParam();
    quest_test::StoreQuestSlot(0, Q::killedMonster, c.tower, c.difficult, 1, 5, 10000);
    Start();
    W().quests->AllQuestSet();
    // Counts frames at 60 a second, with 4 to spare: a length of 0.5 s would give 34. Without this
    // wait the row could still be lit from AllQuestSet, and the idle checks below would fail.
    W().runner.frames(static_cast<int>(QuickQuestRowLook::kOnSeconds * 60.0f) + 4);  // the nudge of the row's set-up
    const std::string rowPath = "Canvas/NormalPanel/QuickQuestPanel/Info0";
    const rt::Animator* anim = rt::findComponent<rt::Animator>(W().scene, rowPath, true);
    const rt::Image* flash = rt::findComponent<rt::Image>(W().scene, rowPath + "/Flash", true);
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(flash, nullptr);
    ASSERT_TRUE(Shown(rowPath));
    EXPECT_TRUE(anim->isInState("Idle"));
    EXPECT_FALSE(Shown(rowPath + "/Flash")) << "no light before the nudge";

    W().ui->ClickQuickQuestBt(0);
    if (c.cancel) {
        ASSERT_TRUE(W().ui->quickQuestCheckPanelOn);
        // Half a second with the popup open, long enough for a nudge wrongly started by opening to
        // show.
        W().runner.frames(30);
        EXPECT_TRUE(anim->isInState("Idle")) << "opening the popup does not nudge";
        W().ui->CancelQuickQuestPopup();
    } else {
        EXPECT_FALSE(W().ui->quickQuestCheckPanelOn);
    }
    // Gives the animator time to enter its lit state before the flash is read.
    W().runner.frames(2);
    EXPECT_TRUE(anim->isInState("On"));
    EXPECT_TRUE(Shown(rowPath + "/Flash"));
    // Read early as the reference for the fade; kFlashAlpha is its upper bound.
    const float early = flash->color().a;
    EXPECT_GT(early, 0.0f);
    EXPECT_LE(early, QuickQuestRowLook::kFlashAlpha);
    W().runner.frames(8);
    EXPECT_LT(flash->color().a, early) << "the light fades";

    W().runner.frames(static_cast<int>(QuickQuestRowLook::kOnSeconds * 60.0f) + 4);
    EXPECT_TRUE(anim->isInState("Idle"));
    EXPECT_FALSE(Shown(rowPath + "/Flash")) << "the row is as before once the nudge has played";
}

// A quest here opens no popup, so the tap itself nudges; one on tower 2 opens it, and the nudge
// waits for the cancel.
INSTANTIATE_TEST_SUITE_P(Table, QuickRowNudge,
                         ::testing::Values(NudgeCase{"tap_on_a_quest_in_progress_here", 0, 0, false},
                                           NudgeCase{"closing_the_popup_of_a_quest_elsewhere", 2, 0, true}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- row colours and pictures

struct ColourCase {
    const char* name;
    int tower, difficult, cur;  // of the level-0 quest (max 5)
    // The colour while the player is still on tower 0, difficulty 0; after the move the test works
    // out its own.
    rt::Color expected;
};

class QuickRowColour : public QuickCheckTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(QuickRowColour, TheRowsBackgroundFollowsTheQuestsStateAndPlace) {
    const ColourCase& c = GetParam();
    quest_test::StoreQuestSlot(0, Q::killedMonster, c.tower, c.difficult, c.cur, 5, 10000);
    Start();
    W().quests->AllQuestSet();
    const rt::Image* back = rt::findComponent<rt::Image>(W().scene, "Canvas/NormalPanel/QuickQuestPanel/Info0", true);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(Shown("Canvas/NormalPanel/QuickQuestPanel/Info0"));
    EXPECT_EQ(back->color(), c.expected);

    // Moving onto the quest's tower and difficulty recolours a quest in progress.
    W().stage->tower = Tower{c.tower, 1, c.difficult};
    W().ui->ChangeQuickQuestInfoWithStage();
    // Progress decides before place: 5 of 5 keeps the complete colour, while 1 of 5 turns to the
    // colour for here, whichever it had before.
    EXPECT_EQ(back->color(), c.cur >= 5 ? QuestUI::kRowComplete : QuestUI::kRowHere);
}

// The complete quest belongs to tower 3, away from the player, which shows that completeness
// outweighs being elsewhere. The last case differs in difficulty alone.
INSTANTIATE_TEST_SUITE_P(
    Table, QuickRowColour,
    ::testing::Values(ColourCase{"complete", 3, 0, 5, QuestUI::kRowComplete},
                      ColourCase{"in_progress_here", 0, 0, 1, QuestUI::kRowHere},
                      ColourCase{"in_progress_on_another_tower", 2, 0, 1, QuestUI::kRowElsewhere},
                      ColourCase{"in_progress_at_another_difficulty", 0, 1, 1, QuestUI::kRowElsewhere}),
    test_support::CaseName{});

TEST_F(QuickCheckTest, TheRowShowsItsRewardsPictureAndHidesAnEmptyOne) {
    quest_test::StoreQuestSlot(0, Q::killedMonster, 0, 0, 1, 5, 10000);
    Start();
    W().quests->AllQuestSet();
    const std::string icon = "Canvas/NormalPanel/QuickQuestPanel/Info0/Image";
    const rt::Image* img = rt::findComponent<rt::Image>(W().scene, icon, true);
    ASSERT_NE(img, nullptr);
    // Ties visibility to the picture in both directions; the next check settles which of the two
    // holds for gold.
    EXPECT_EQ(Shown(icon), img->sprite().valid()) << "shown exactly when there is a picture";
    EXPECT_TRUE(img->sprite().valid()) << "the gold reward has its drawn picture";

    // The level's quest gone: the picture goes with it.
    W().quests->questList.clear();
    W().ui->SetQuickQuestRewardImage(0);
    EXPECT_FALSE(img->sprite().valid());
    // Asks for the icon's own flag, since Shown would also be false if just a parent were hidden.
    EXPECT_FALSE(W().scene.findIncludingInactive(icon)->activeSelf());
}

}  // namespace
}  // namespace game
