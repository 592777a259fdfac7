// The quest panel: popups by quest state, accept, claim, give-up and reroll; the pause it makes;
// the quick rows' update queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dungeon/dungeon_generation_system.h"
#include "hud/localization_manager.h"
#include "hud/message_popup_ui.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/storage_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/player_info.h"
#include "progression/quest_manager.h"
#include "progression/quest_ui.h"
#include "quest_test_fixture.h"
#include "quest_test_world.h"
#include "save/save_data_integrity_guard.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using Q = QuestManager::QuestType;

// Reads the panel by full hierarchy path, so the tests check what the scene holds and not just the
// UI object's own fields. The lookups include inactive objects, so a hidden popup can still be
// found and its label read.
struct PanelWorld : quest_test::QuestWorld {
    PanelWorld() : QuestWorld(true) {}
    rt::GameObject* Popup(int i) const { return scene.findIncludingInactive("Canvas/QuestPanel/List/PopupQuest" + std::to_string(i)); }
    // A missing component comes back as a marker that names the path, so a failed comparison
    // prints which path was wrong and no null pointer is followed.
    std::string Text(const std::string& path) const {
        const rt::Text* t = rt::findComponent<rt::Text>(scene, path, true);
        return t ? t->text() : std::string("<missing " + path + ">");
    }
    std::string ButtonText(int i) const { return Text("Canvas/QuestPanel/List/PopupQuest" + std::to_string(i) + "/Button/Text"); }
    // activeInHierarchy takes the parents into account: a popup that is itself active inside a
    // closed panel reads as not shown. A path that finds no object gives false as well.
    bool Shown(const std::string& path) const {
        const rt::GameObject* go = scene.findIncludingInactive(path);
        return go && go->activeInHierarchy();
    }
    bool GiveUpShown() const { return Shown("Canvas/QuestPanel/CheckPanel"); }

};

class QuestPanelTest : public quest_test::QuestFixture<PanelWorld> {
protected:
    // W() dereferences the world made here, so this comes before any use of W(). Tests that seed
    // stored slots or preferences do so before this call, so the world is built over them.
    PanelWorld& Start() {
        world_ = std::make_unique<PanelWorld>();
        return *world_;
    }
    // Writes the slot to the store and leaves the manager alone. The tests that use it call
    // SetInfoWithCloud after Start, before they look at the panel or the rows.
    static void StoreQuest(int lv, Q type, int cur, int max, int reward) {
        quest_test::StoreQuestSlot(lv, type, 0, 0, cur, max, reward);
    }
    // Expected labels come from the same string table as the panel's, so the tests hold in
    // whichever language is loaded.
    static std::string T(const char* key) { return LocalizationManager::GetLocalizedString("QuestUI", key); }
    PanelWorld& W() { return *world_; }
};

// ---------------------------------------------------------------- popups by state

struct SlotSetUp {
    // Both -1 and 0 store no quest. They part only after the offers have been rolled, when the
    // test erases the offer of a -1 level.
    int status;  // -1 nothing, 0 an offer only, 1 in progress, 2 complete
};

struct PanelCase {
    const char* name;
    SlotSetUp slots[3];
    // Expected per popup: shown, main button key, half transparent.
    bool shown[3];
    // Read only for a level that is shown: the loop moves on before the lookup when the popup is
    // hidden.
    const char* buttonKey[3];
};

class QuestPanelStates : public QuestPanelTest, public ::testing::WithParamInterface<PanelCase> {};

// Stored quests go in before the world is built and offers are rolled after the quests are loaded,
// so a level can show a stored quest, an offer or nothing. The same opening is then checked three
// ways: panel state, time scale and each popup.
TEST_P(QuestPanelStates, OpeningShowsEachLevelsQuestOrOfferWithItsButton) {
    const PanelCase& c = GetParam();
    const Q goals[3] = {Q::killedMonster, Q::killedEliteMonster, Q::killedBoss};
    const int rewards[3] = {10000, 10003, 102000};
    for (int lv = 0; lv < 3; ++lv) {
        const int s = c.slots[lv].status;
        // Status 2 is stored as 5 of 5 and status 1 as 1 of 5, so the goal being reached is what
        // tells a complete quest from one in progress.
        if (s == 1 || s == 2) StoreQuest(lv, goals[lv], s == 2 ? 5 : 1, 5, rewards[lv]);
    }
    Start();
    W().quests->SetInfoWithCloud();
    W().quests->SetAllQuestReadyList();
    // Levels meant to stay empty lose the offer the roll gave them.
    for (int lv = 0; lv < 3; ++lv)
        if (c.slots[lv].status == -1)
            std::erase_if(W().quests->questReadyList, [lv](const QuestManager::Quest& q) { return q.level == lv; });

    // The time scale is global, so it starts from a known 1. The 0 after opening and the 1 after
    // closing are then the panel's doing.
    rt::Time::setTimeScale(1.0f);
    W().ui->SetQuestPanel(true);
    EXPECT_TRUE(W().ui->panelOn);
    EXPECT_TRUE(W().Shown("Canvas/QuestPanel"));
    EXPECT_EQ(rt::Time::timeScale(), 0.0f) << "the open panel pauses the game";
    for (int lv = 0; lv < 3; ++lv) {
        SCOPED_TRACE("level " + std::to_string(lv));
        EXPECT_EQ(W().ui->IsPopupActive(lv), c.shown[lv]);
        if (!c.shown[lv]) continue;
        EXPECT_EQ(W().ButtonText(lv), T(c.buttonKey[lv]));
        // Both sides of the label comparison use the same table and would agree on a missing key
        // too. This line catches the placeholder that such a key yields.
        EXPECT_EQ(W().ButtonText(lv).find("No translation"), std::string::npos);
        EXPECT_EQ(W().Text("Canvas/QuestPanel/List/PopupQuest" + std::to_string(lv) + "/Text_QuestLevel"),
                  W().quests->GetLevelText(lv));
        const rt::Image* bt = rt::findComponent<rt::Image>(W().Popup(lv), "Button");
        ASSERT_NE(bt, nullptr);
        // Only a quest in progress has the faded button, with an alpha of 128/255. Offers and
        // complete quests keep it opaque.
        EXPECT_NEAR(bt->color().a, c.slots[lv].status == 1 ? 0.5019608f : 1.0f, 1e-5f);
        EXPECT_FALSE(W().Shown("Canvas/QuestPanel/List/PopupQuest" + std::to_string(lv) + "/Button_Close"))
            << "the full panel shows no close button";
    }
    W().ui->SetQuestPanel(false);
    EXPECT_FALSE(W().Shown("Canvas/QuestPanel"));
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
}

// In the second row level 0 stands at 1 of 5 and reads Proceeding, level 1 at 5 of 5 reads
// GetRewarded, and level 2 stores nothing, so its rolled offer reads Accept.
INSTANTIATE_TEST_SUITE_P(
    Table, QuestPanelStates,
    ::testing::Values(
        PanelCase{"offers_everywhere", {{0}, {0}, {0}}, {true, true, true}, {"Accept", "Accept", "Accept"}},
        PanelCase{"one_in_progress_one_complete", {{1}, {2}, {0}}, {true, true, true}, {"Proceeding", "GetRewarded", "Accept"}},
        PanelCase{"empty_level_hidden", {{1}, {-1}, {-1}}, {true, false, false}, {"Proceeding", "", ""}}),
    test_support::CaseName{});

// ---------------------------------------------------------------- the main path

TEST_F(QuestPanelTest, AcceptProgressClaimRunsThroughThePopup) {
    // Nothing is stored beforehand, so level 0 starts with a rolled offer and no active quest.
    Start();
    W().quests->SetAllQuestReadyList();
    W().ui->SetQuestPanel(true);
    const QuestManager::Quest* offer = W().quests->GetReadyQuestWithLevel(0);
    ASSERT_NE(offer, nullptr);
    // Copied by value before the click, because accepting changes the quest state behind the
    // pointer. The copy later supplies the expected stored type and the arguments that make the
    // progress count.
    const QuestManager::Quest accepted = *offer;

    W().ui->ClickButton(0);
    ASSERT_EQ(W().quests->GetQuestStatus(0), 1);
    EXPECT_EQ(W().ButtonText(0), T("Proceeding"));
    // The key's last digit is the level: level 0 is stored under QuestType00, and the give-up test
    // reads level 1 under QuestType01.
    EXPECT_EQ(rt::SecurePrefs::getInt("QuestType00", 0), accepted.type);
    EXPECT_TRUE(W().Shown("Canvas/NormalPanel/QuickQuestPanel/Info0")) << "the accepted quest gets its row";
    W().ui->SetQuestPanel(false);

    const int before = W().ui->rows[0].textBuilds;
    // Adding the whole maxNum in one call reaches the goal at once. Difficulty, tower and type
    // come from the accepted quest so that the kill matches it.
    W().quests->PlusQuestCurNum(accepted.difficult, accepted.tower, static_cast<Q>(accepted.type), accepted.maxNum);
    EXPECT_EQ(W().ui->rows[0].textBuilds, before) << "queued until the frame ends";
    W().runner.frames(1);
    EXPECT_EQ(W().ui->rows[0].textBuilds, before + 1);
    EXPECT_EQ(W().Text("Canvas/NormalPanel/QuickQuestPanel/Info0/Text"),
              W().quests->GetQuestContentsText(*W().quests->GetQuestWithLevel(0)));
    EXPECT_TRUE(W().Shown("Canvas/NormalPanel/QuickQuestPanel/Info0/Notify")) << "the complete row shows its mark";

    W().ui->SetQuestPanel(true);
    EXPECT_EQ(W().ButtonText(0), T("GetRewarded"));
    // The button that accepted the offer now claims the reward, because ClickButton acts on the
    // level's state: an offer is accepted, a quest in progress opens the give-up question, and a
    // complete one is claimed.
    W().ui->ClickButton(0);
    EXPECT_FALSE(W().quests->IsQuestExists(0)) << "claimed";
    // The test rolls no offers after the claim, so this one comes from the claim itself.
    EXPECT_TRUE(W().ui->IsPopupActive(0)) << "the level's new offer is shown";
    EXPECT_EQ(W().ButtonText(0), T("Accept"));
    EXPECT_FALSE(W().Shown("Canvas/NormalPanel/QuickQuestPanel/Info0"));
}

TEST_F(QuestPanelTest, RefusedClaimLeavesThePopupAsItWas) {
    // Stored as 2 of 2, so the click is a claim and not a give-up question.
    StoreQuest(2, Q::killedBoss, 2, 2, 102000);
    Start();
    W().quests->SetInfoWithCloud();
    // A full bag is what makes the claim fail.
    while (W().bag->GetCurInvenNum() < W().bag->GetMaxInvenNum()) {
        auto e = std::make_shared<ItemInfo>();
        e->SettingItem(1, 100000, 0);
        W().bag->invenItemInfos.push_back(e);
        // The items go straight into the list, so the count is raised by hand. Without this the
        // bag would not count as full and the loop would not end.
        ++W().bag->curInvenNum;
    }
    W().ui->SetQuestPanel(true);
    W().ui->ClickButton(2);
    EXPECT_TRUE(W().quests->IsQuestExists(2));
    EXPECT_EQ(W().ButtonText(2), T("GetRewarded"));
    EXPECT_TRUE(W().ui->panelOn);
}

TEST_F(QuestPanelTest, GiveUpAsksFirstAndTakesTheQuestOnlyOnOk) {
    StoreQuest(1, Q::killedEliteMonster, 3, 10, 10003);
    Start();
    W().quests->SetInfoWithCloud();
    W().ui->SetQuestPanel(true);

    // At 3 of 10 the quest is in progress, so the click opens the question and leaves the quest in
    // place.
    W().ui->ClickButton(1);
    EXPECT_TRUE(W().GiveUpShown());
    // giveUpNum remembers which level the question is about. ClickGiveUpQuest takes no argument
    // and acts on that level.
    EXPECT_EQ(W().ui->giveUpNum, 1);
    const std::string title = W().Text("Canvas/QuestPanel/CheckPanel/Popup/Text_Title");
    EXPECT_NE(title.find(W().quests->GetLevelText(1)), std::string::npos) << title;
    // TARGET0 is the placeholder in the title text. Finding it here would mean that the level's
    // name had not been put in.
    EXPECT_EQ(title.find("TARGET0"), std::string::npos);

    W().ui->SetGiveUpQuestPanel(false);
    EXPECT_FALSE(W().GiveUpShown());
    EXPECT_TRUE(W().quests->IsQuestExists(1)) << "cancel keeps the quest";

    W().ui->ClickButton(1);
    W().ui->ClickGiveUpQuest();
    EXPECT_FALSE(W().quests->IsQuestExists(1));
    EXPECT_FALSE(W().GiveUpShown());
    // The default of -1 tells a stored 0 from a missing key: giving up writes 0 as the type and
    // does not just leave the key absent.
    EXPECT_EQ(rt::SecurePrefs::getInt("QuestType01", -1), 0);
    EXPECT_TRUE(W().ui->panelOn) << "the panel stays open";
}

TEST_F(QuestPanelTest, RefusedGiveUpLeavesTheGiveUpPopupOpen) {
    Start();
    W().ui->SetQuestPanel(true);
    // Clicking a level that has only an offer would accept it, so the question is set up by hand:
    // first its level, then the popup.
    W().ui->giveUpNum = 0;  // no active quest there: the give-up is refused
    W().ui->SetGiveUpQuestPanel(true);
    W().ui->ClickGiveUpQuest();
    EXPECT_TRUE(W().GiveUpShown());
    EXPECT_TRUE(W().ui->giveUpQuestPanelOn);
}

TEST_F(QuestPanelTest, RerollOfAnActiveLevelAsksToGiveUpInstead) {
    StoreQuest(0, Q::killedMonster, 1, 30, 10000);
    Start();
    W().quests->SetInfoWithCloud();
    // Level 0 has an active quest and level 1 gets an offer, so one world covers both outcomes of
    // TryRefreshQuest.
    W().quests->SetAllQuestReadyList();
    W().ui->SetQuestPanel(true);
    W().ui->TryRefreshQuest(0);
    EXPECT_TRUE(W().GiveUpShown());
    EXPECT_TRUE(W().quests->IsQuestExists(0));

    // The first question is closed before level 1 is tried. Otherwise the popup left from level 0
    // would fail the check below.
    W().ui->SetGiveUpQuestPanel(false);
    ASSERT_NE(W().quests->GetReadyQuestWithLevel(1), nullptr);
    W().ui->TryRefreshQuest(1);
    EXPECT_FALSE(W().GiveUpShown()) << "a level with only an offer rerolls";
    // Only the presence of an offer is checked, not that it differs from the one before.
    EXPECT_NE(W().quests->GetReadyQuestWithLevel(1), nullptr);
}

TEST_F(QuestPanelTest, ClosingWithTheGiveUpPopupOpenClosesBoth) {
    StoreQuest(0, Q::killedMonster, 1, 30, 10000);
    Start();
    W().quests->SetInfoWithCloud();
    W().ui->SetQuestPanel(true);
    W().ui->ClickButton(0);
    ASSERT_TRUE(W().GiveUpShown());
    W().ui->SetQuestPanel(false);
    // With the panel closed, the popup would read as not shown even if it were still active under
    // its hidden parent. So the flag is checked here, and the panel is then reopened to see
    // whether the popup comes back.
    EXPECT_FALSE(W().ui->giveUpQuestPanelOn);
    W().ui->SetQuestPanel(true);
    EXPECT_FALSE(W().GiveUpShown()) << "reopening shows the popups, not the old question";
}

TEST_F(QuestPanelTest, RewardAmountsShowGoldShortAndZirlPlain) {
    StoreQuest(0, Q::killedMonster, 1, 30, 10000);
    StoreQuest(1, Q::killedEliteMonster, 1, 10, 10003);
    Start();
    W().quests->SetInfoWithCloud();
    W().ui->SetQuestPanel(true);
    const std::string box = "Canvas/QuestPanel/List/PopupQuest";
    EXPECT_TRUE(W().Shown(box + "0/ItemBox/NumberArea"));
    EXPECT_FALSE(W().Shown(box + "0/ItemBox/SkillImg"));
    // The expected text is the bare number, so any shortening of a zirl amount would fail here.
    EXPECT_EQ(W().Text(box + "1/ItemBox/NumberArea/Text"), std::to_string(W().quests->GetZirlNum(1)));
    EXPECT_FALSE(W().Text(box + "0/ItemBox/NumberArea/Text").empty());
}

// ---------------------------------------------------------------- the row queue

struct QueueCase {
    const char* name;
    std::vector<int> requests;  // levels requested within one frame
    // Its length is also the expected pending count, so a duplicate or ignored request shows up as
    // a wrong count before the order is compared.
    std::vector<int> expectOrder;
};

class QuickRowQueue : public QuestPanelTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(QuickRowQueue, KeepsEachSlotOnceInTheOrderOfItsLatestRequest) {
    const QueueCase& c = GetParam();
    // Every level gets an active quest, because a queued row whose quest does not exist is dropped
    // without a rebuild.
    for (int lv = 0; lv < 3; ++lv) StoreQuest(lv, lv == 2 ? Q::killedBoss : lv == 1 ? Q::killedEliteMonster : Q::killedMonster, 0, 30, 10000);
    Start();
    W().quests->SetInfoWithCloud();
    // One frame drains whatever loading the quests has queued, so the counts taken next are a
    // clean baseline for the requests.
    W().runner.frames(1);
    int builds[3];
    int nudges[3];
    for (int lv = 0; lv < 3; ++lv) builds[lv] = W().ui->rows[lv].textBuilds;
    for (int lv = 0; lv < 3; ++lv) nudges[lv] = W().ui->rows[lv].nudges;
    for (int lv : c.requests) W().ui->RequestQuickQuestInfo(lv);
    ASSERT_EQ(W().ui->pendingQuickQuestCount, static_cast<int>(c.expectOrder.size()));
    for (std::size_t i = 0; i < c.expectOrder.size(); ++i) EXPECT_EQ(W().ui->pendingQuickQuestOrder[i], c.expectOrder[i]) << i;
    W().runner.frames(1);
    EXPECT_EQ(W().ui->pendingQuickQuestCount, 0);
    for (int lv = 0; lv < 3; ++lv) {
        // Requests outside 0 to 2 match no level here, so they add nothing to the expected
        // rebuilds. Ten requests for level 1 still expect one rebuild and one nudge.
        const bool asked = std::find(c.requests.begin(), c.requests.end(), lv) != c.requests.end();
        EXPECT_EQ(W().ui->rows[lv].textBuilds - builds[lv], asked ? 1 : 0) << "one rebuild a slot, level " << lv;
        EXPECT_EQ(W().ui->rows[lv].nudges - nudges[lv], asked ? 1 : 0) << "one nudge a slot, level " << lv;
    }
}

// A repeated request moves its slot to the end. For 0, 2, 0 the queue goes [0], [0, 2], [2, 0];
// for 2, 1, 0, 2 it reaches [2, 1, 0] and ends as [1, 0, 2].
INSTANTIATE_TEST_SUITE_P(
    Table, QuickRowQueue,
    ::testing::Values(QueueCase{"one_slot_ten_times", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1}},
                      QueueCase{"two_slots_interleaved", {0, 2, 0}, {2, 0}},
                      QueueCase{"all_three_reordered", {2, 1, 0, 2}, {1, 0, 2}},
                      QueueCase{"outside_levels_ignored", {3, -1, 0}, {0}}),
    test_support::CaseName{});

TEST_F(QuestPanelTest, QueuedRowOfAQuestThatHasGoneIsDropped) {
    StoreQuest(0, Q::killedMonster, 1, 30, 10000);
    Start();
    W().quests->SetInfoWithCloud();
    W().runner.frames(1);
    W().ui->RequestQuickQuestInfo(0);
    // Clearing the list directly leaves the request pending, so the frame meets a queued level
    // that no longer has a quest.
    W().quests->questList.clear();  // gone before the frame ends
    const int before = W().ui->rows[0].textBuilds;
    W().runner.frames(1);
    EXPECT_EQ(W().ui->rows[0].textBuilds, before);
}

// ---------------------------------------------------------------- the row count

TEST_F(QuestPanelTest, RowCountCyclesThreeTwoOneAndIsStoredAtOnce) {
    StoreQuest(0, Q::killedMonster, 0, 30, 10000);
    StoreQuest(1, Q::killedEliteMonster, 0, 10, 10003);
    StoreQuest(2, Q::killedBoss, 0, 2, 102000);
    Start();
    W().quests->SetInfoWithCloud();
    W().quests->AllQuestSet();
    const std::string rows = "Canvas/NormalPanel/QuickQuestPanel/Info";
    const auto shownRows = [&] {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += W().Shown(rows + std::to_string(i)) ? 1 : 0;
        return n;
    };
    ASSERT_EQ(shownRows(), 3);
    // Starting from three, each call takes one row away and one wraps to three. The fourth step
    // shows that the cycle carries on after the wrap.
    for (const int expect : {2, 1, 3, 2}) {
        W().ui->ChangeQuickQuestViewCnt();
        EXPECT_EQ(W().ui->quickQuestViewCnt, expect);
        // Read with no frame in between, so the call itself must write the value. The default of 0
        // is no valid count and would expose a missing write.
        EXPECT_EQ(rt::SecurePrefs::getInt("QuickQuestViewCnt", 0), expect);
        EXPECT_EQ(shownRows(), expect);
        EXPECT_EQ(W().Text("Canvas/NormalPanel/QuickQuestViewCntBt/Text"), std::to_string(expect));
    }
}

TEST_F(QuestPanelTest, WithOneRowTheQuestRequestedLastStaysInView) {
    StoreQuest(0, Q::killedMonster, 0, 30, 10000);
    StoreQuest(1, Q::killedEliteMonster, 0, 10, 10003);
    // Set before Start, because the row count is taken from the store when the world is built.
    rt::SecurePrefs::setInt("QuickQuestViewCnt", 1);
    Start();
    W().quests->SetInfoWithCloud();
    W().quests->AllQuestSet();
    ASSERT_EQ(W().ui->quickQuestViewCnt, 1);
    // Both quests progress in one frame; level 1's kill is counted last.
    W().quests->PlusQuestCurNum(0, 0, Q::killedMonster, 1);
    // The call order decides the result. The queue becomes [0, 1], level 1 is the latest request,
    // and so it holds the single row.
    W().quests->PlusQuestCurNum(0, 0, Q::killedEliteMonster, 1);
    W().runner.frames(1);
    EXPECT_TRUE(W().Shown("Canvas/NormalPanel/QuickQuestPanel/Info1"));
    EXPECT_FALSE(W().Shown("Canvas/NormalPanel/QuickQuestPanel/Info0"));
}

TEST_F(QuestPanelTest, StoredRowCountOutsideOneToThreeReadsAsThree) {
    // A clamp to the nearest bound would turn 0 into 1. The rule is a fallback to three.
    rt::SecurePrefs::setInt("QuickQuestViewCnt", 0);
    Start();
    EXPECT_EQ(W().ui->quickQuestViewCnt, 3);
}

}  // namespace
}  // namespace game
