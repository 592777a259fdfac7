// The lesson queue on a fake real-time clock: boot, raises, the modal lockout, skip-all, the
// first-boot evaluation, the starter potions and the guest nudge.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hud/message_popup_ui.h"
#include "input/input_test_world.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "items/storage_manager.h"
#include "platform/core/time.h"
#include "platform/data/secure_prefs.h"
#include "platform/ui/text.h"
#include "player/player_info.h"
#include "progression/quest_manager.h"
#include "progression/quest_ui.h"
#include "save/nimbus_cloud_save_data.h"
#include "settings/environment_set.h"
#include "support/case_name.h"
#include "tutorial/tutorial_director.h"
#include "tutorial/tutorial_flows.h"
#include "tutorial/tutorial_lesson_modal.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_saved_state.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {
namespace {

constexpr float kTutorialManagerFrame = 0.05f;  // real seconds a frame
using E = TutorialEvent;
using Id = TutorialStepId;

// The default rule Never keeps the boot evaluation from marking the step as earned. Title and body
// keys are built from the step number, such as T520 and B520 for D13_LevelUp.
std::shared_ptr<const TutorialStepDefinition> Step(Id id, E trigger, EligibilityRule rule = EligibilityRule::Never,
                                                   int threshold = 0) {
    auto def = std::make_shared<TutorialStepDefinition>();
    def->id = id;
    def->triggerEvent = trigger;
    def->titleKey = "T" + std::to_string(static_cast<int>(id));
    def->bodyKey = "B" + std::to_string(static_cast<int>(id));
    def->skipIf = rule;
    def->eligibilityThreshold = threshold;
    return def;
}

// The constructor does not call Boot, so a test can first set saved values and choose its steps.
// With withBag false, bag stays null and there is no Player object.
struct TutorialWorld : test::InputWorld {
    explicit TutorialWorld(bool withBag = true) {
        scene.beginBatch();
        host = scene.createObject("GameManager");
        host->addComponent<MessagePopupUI>();
        if (withBag) {
            host->addComponent<QuestManager>();
            host->addComponent<EquipmentManager>();
            host->addComponent<StorageManager>();
            bag = host->addComponent<InventoryManager>();
            scene.createObject("Player")->addComponent<PlayerInfo>();
        }
        questUI = host->addComponent<QuestUI>();
        manager = host->addComponent<TutorialManager>();
        scene.endBatch();
        Frames(1, kTutorialManagerFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kTutorialManagerFrame + 0.5f), kTutorialManagerFrame); }
    // The lesson of this queue on screen: its step id, -1 for none.
    int Showing() const { return manager->IsShowing() ? manager->ActiveStepId() : -1; }
    // The assert ends this helper and not the calling test, so a test with no lesson open goes on
    // with a recorded failure. The extra frame lets the manager take in the close; later waits
    // have to count its 0.05 s.
    void CloseLesson() {
        ASSERT_NE(manager->CurrentModal(), nullptr);
        manager->CurrentModal()->Close();
        Frames(1, kTutorialManagerFrame);
    }
    // Frames until a lesson shows (at most `limit` seconds); the real seconds that took.
    double WaitForLesson(float limit = 2.0f) {
        // Measured on the real clock, as an open lesson stops game time. The result is 0 when a
        // lesson already shows and about limit when none comes, so callers also check Showing.
        const double start = rt::Time::realtimeAsDouble();
        for (float t = 0; t < limit && !manager->IsShowing(); t += kTutorialManagerFrame) Frames(1, kTutorialManagerFrame);
        return rt::Time::realtimeAsDouble() - start;
    }
    rt::GameObject* host = nullptr;
    InventoryManager* bag = nullptr;
    QuestUI* questUI = nullptr;
    TutorialManager* manager = nullptr;
};

class TutorialQueue : public ::testing::Test {
protected:
    // The counter is static and outlives each test. Without this reset the exact counts in the
    // boot tests would depend on what ran before.
    void SetUp() override { TutorialDirector::startFirstRunCalls = 0; }
};

TEST_F(TutorialQueue, AnEventBeforeBootIsLost) {
    TutorialWorld w;
    w.manager->UseSteps({Step(Id::B1_ItemDrop, E::EquipmentDropped)});
    TutorialManager::Raise(E::EquipmentDropped);
    w.manager->Boot();
    w.Seconds(1.0f);
    EXPECT_EQ(w.Showing(), -1);
    EXPECT_EQ(w.manager->PendingCount(), 0u);
    // No frame runs between this raise and the check: with nothing in the way, a raise shows its
    // lesson inside the call.
    TutorialManager::Raise(E::EquipmentDropped);
    EXPECT_EQ(w.Showing(), static_cast<int>(Id::B1_ItemDrop)) << "after the boot the same event shows its lesson";
}

TEST_F(TutorialQueue, StepsOfOneTriggerShowInLoadOrderAfterTheLockout) {
    TutorialWorld w;
    w.manager->UseSteps({Step(Id::B2_OpenInv, E::InventoryOpened), Step(Id::B3_Compare, E::InventoryOpened)});
    w.manager->Boot();
    TutorialManager::Raise(E::InventoryOpened);
    ASSERT_EQ(w.Showing(), static_cast<int>(Id::B2_OpenInv));
    // Before this raise B3 waits alone. B3 is not queued twice, but B2 is on screen and no longer
    // in the queue, so it is added behind B3, which makes two entries.
    TutorialManager::Raise(E::InventoryOpened);  // on screen: queued again, dropped once completed
    EXPECT_EQ(w.manager->PendingCount(), 2u);
    w.CloseLesson();
    EXPECT_TRUE(TutorialSavedState::IsCompleted(Id::B2_OpenInv));
    EXPECT_EQ(w.Showing(), -1) << "the close lockout holds the next lesson";
    const double waited = w.WaitForLesson();
    EXPECT_EQ(w.Showing(), static_cast<int>(Id::B3_Compare));
    // CloseLesson has already run one frame of the lockout, so its 0.05 s is added to the measured
    // wait.
    EXPECT_GE(waited + kTutorialManagerFrame, 0.3 - 1e-6) << "at least 0.3 s after the close";
    w.CloseLesson();
    w.Seconds(1.0f);
    EXPECT_EQ(w.Showing(), -1) << "the second entry of a completed step is dropped";
    EXPECT_EQ(w.manager->PendingCount(), 0u);
}

TEST_F(TutorialQueue, ATriggerRaisedTwiceWhileQueuedQueuesOnce) {
    TutorialWorld w;
    w.manager->UseSteps({Step(Id::C3_Portal, E::PortalOpened)});
    w.manager->Boot();
    // This window is not from the queue, so IsShowing stays false, yet it holds back the queued
    // lesson just the same. Once it closes, the lesson shows without a new raise.
    rt::Ref<TutorialLessonModal> other(TutorialLessonModal::Show("other", "modal", nullptr));
    TutorialManager::Raise(E::PortalOpened);
    TutorialManager::Raise(E::PortalOpened);
    EXPECT_EQ(w.manager->PendingCount(), 1u);
    EXPECT_EQ(w.Showing(), -1) << "another modal is open";
    other->Close();
    w.WaitForLesson();
    EXPECT_EQ(w.Showing(), static_cast<int>(Id::C3_Portal));
}

TEST_F(TutorialQueue, SkipAllDropsQueuedLessonsButCompletesTheOneOnScreen) {
    TutorialWorld w;
    w.manager->UseSteps({Step(Id::C2_Gatekeeper, E::GatekeeperSpawned), Step(Id::C4_TowerLord, E::GatekeeperSpawned)});
    w.manager->Boot();
    TutorialManager::Raise(E::GatekeeperSpawned);
    ASSERT_EQ(w.Showing(), static_cast<int>(Id::C2_Gatekeeper));
    // Set while C2 is on screen and C4 waits. The close of C2 still marks it completed; C4 is
    // dropped with no mark of its own, so skip-all alone holds it back from then on.
    TutorialSavedState::SetSkipAll(true);
    w.CloseLesson();
    w.Seconds(1.0f);
    EXPECT_TRUE(TutorialSavedState::IsCompleted(Id::C2_Gatekeeper));
    EXPECT_EQ(w.Showing(), -1);
    EXPECT_EQ(w.manager->PendingCount(), 0u);
    EXPECT_FALSE(TutorialSavedState::IsCompleted(Id::C4_TowerLord));
    TutorialManager::Raise(E::GatekeeperSpawned);
    EXPECT_EQ(w.manager->PendingCount(), 0u) << "later raises queue nothing";
}

TEST_F(TutorialQueue, TheLevelUpLessonShowsWhileItsRuleHoldsAndIsNeverCompleted) {
    TutorialWorld w;
    w.manager->UseSteps({Step(Id::D13_LevelUp, E::PlayerLeveledUp)});
    w.manager->Boot();
    const int flowsBefore = LevelUpSkillFlow::begins;
    rt::SecurePrefs::setInt("PlayerLevel", 5);
    TutorialManager::Raise(E::PlayerLeveledUp);
    EXPECT_EQ(w.manager->PendingCount() + (w.manager->IsShowing() ? 1u : 0u), 0u) << "level 5 is past the lesson";
    rt::SecurePrefs::setInt("PlayerLevel", 2);
    // Two rounds show that a close does not use the lesson up. The second raise falls in the close
    // lockout, hence the wait before the check.
    for (int round = 0; round < 2; ++round) {
        TutorialManager::Raise(E::PlayerLeveledUp);
        w.WaitForLesson();
        ASSERT_EQ(w.Showing(), static_cast<int>(Id::D13_LevelUp)) << "round " << round;
        w.CloseLesson();
        EXPECT_FALSE(TutorialSavedState::IsCompleted(Id::D13_LevelUp));
    }
    EXPECT_EQ(LevelUpSkillFlow::begins, flowsBefore + 2);
}

// --- Boot ---

struct FirstBootCase {
    const char* name;
    int playTime, level, highLevel;
    bool expectSkipAll;
    bool expectEarnedStepSkipped;  // the step of rule "level at least 2"
};

class FirstBoot : public TutorialQueue, public ::testing::WithParamInterface<FirstBootCase> {};

TEST_P(FirstBoot, EvaluatesTheSaveAndTopsThePotionsUp) {
    const FirstBootCase& c = GetParam();
    TutorialWorld w;
    rt::SecurePrefs::setInt("PlayTime", c.playTime);
    rt::SecurePrefs::setInt("PlayerLevel", c.level);
    rt::SecurePrefs::setInt("HighLevel", c.highLevel);
    ItemInfo one;
    // One stack below the floor of 3 and one above it: 20000 goes from 1 to 3, while 20100 keeps
    // its 5. The grant fills up to an amount and does not add a fixed number.
    one.SettingItem(1, 20000, 1);
    w.bag->GetItem(one, false);
    ItemInfo five;
    five.SettingItem(1, 20100, 5);
    w.bag->GetItem(five, false);
    // The two steps share a rule but not a threshold. Levels in the table go up to 5, so D9 at 2
    // can be earned and D4 at 9 cannot.
    w.manager->UseSteps({Step(Id::D9_Storage, E::StoragePanelOpened, EligibilityRule::LevelAtLeast, 2),
                         Step(Id::D4_Pet, E::PetAcquired, EligibilityRule::LevelAtLeast, 9)});
    w.manager->Boot();
    EXPECT_TRUE(TutorialSavedState::HasBooted());
    EXPECT_EQ(TutorialSavedState::SchemaVersion(), 1);
    EXPECT_EQ(TutorialSavedState::SkipAll(), c.expectSkipAll);
    EXPECT_EQ(TutorialSavedState::IsSkipped(Id::D9_Storage), c.expectEarnedStepSkipped);
    EXPECT_FALSE(TutorialSavedState::IsSkipped(Id::D4_Pet));
    EXPECT_EQ(w.bag->GetItemAmountNum(20000), 3) << "topped up to 3";
    EXPECT_EQ(w.bag->GetItemAmountNum(20100), 5) << "never fewer than held";
    EXPECT_EQ(TutorialDirector::startFirstRunCalls, 1);
}

// The play time limit is inclusive: 1800 s sets skip-all, 1799 s does not. Level 5 or a high level
// of 1 sets it too. Skip-all takes the place of marking steps one by one: at level 5 the rule of
// D9 holds, yet D9 is not marked as skipped.
INSTANTIATE_TEST_SUITE_P(Table, FirstBoot,
                         ::testing::Values(FirstBootCase{"new_save", 0, 1, 0, false, false},
                                           FirstBootCase{"earned_step", 600, 2, 0, false, true},
                                           FirstBootCase{"veteran_play_time", 1800, 1, 0, true, false},
                                           FirstBootCase{"just_below_veteran", 1799, 1, 0, false, false},
                                           FirstBootCase{"level_five", 0, 5, 0, true, false},
                                           FirstBootCase{"high_level_one", 0, 1, 1, true, false}),
                         test_support::CaseName{});

TEST_F(TutorialQueue, ALaterBootRestartsTheFirstRunOnlyWhileItIsNotCompleted) {
    TutorialWorld w;
    TutorialSavedState::SetHasBooted(true);
    w.manager->UseSteps({});
    w.manager->Boot();
    EXPECT_EQ(TutorialDirector::startFirstRunCalls, 1);
    EXPECT_EQ(w.bag->GetItemAmountNum(20000), 0) << "potions only at the first boot";
    // A1_Move stands for the first run here: once it is completed, the second Boot leaves the
    // counter at 1. The potions depend on the boot flag instead, which was set at the top.
    TutorialSavedState::MarkCompleted(Id::A1_Move);
    w.manager->Boot();
    EXPECT_EQ(TutorialDirector::startFirstRunCalls, 1);
}

TEST_F(TutorialQueue, StarterPotionsNeedTheBag) {
    TutorialWorld w(false);
    EXPECT_FALSE(TutorialGrants::EnsureStarterPotions(w.scene, 3));
}

TEST_F(TutorialQueue, TheShippedLevelUpLessonOpensOverThePausedGame) {
    TutorialWorld w;
    w.manager->Boot();
    // Set after Boot, so the first-boot evaluation does not see level 2. There is no UseSteps call
    // here, so the lesson comes from the definitions the manager loads itself.
    rt::SecurePrefs::setInt("PlayerLevel", 2);
    TutorialManager::Raise(E::PlayerLeveledUp);
    w.WaitForLesson();
    ASSERT_EQ(w.Showing(), static_cast<int>(Id::D13_LevelUp));
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.0f);
    const TutorialLessonModal* modal = w.manager->CurrentModal();
    EXPECT_EQ(modal->titleTx->text(), TutorialUIHelpers::ResolveKey("Tut_LevelUp_Title"));
    ASSERT_NE(LoadTutorialStep("D14_SkillPoint"), nullptr);
    EXPECT_EQ(LoadTutorialStep("D14_SkillPoint")->id, Id::D14_SkillPoint);
}

// --- The guest nudge ---

struct NudgeCase {
    const char* name;
    int playTime;
    bool menuOpen;
    bool stepDone;
    bool linked;  // signed in with a linked provider
    bool expectNudge;
};

class GuestNudge : public TutorialQueue, public ::testing::WithParamInterface<NudgeCase> {};

TEST_P(GuestNudge, ComesOnceToAGuestWithAMenuOpen) {
    const NudgeCase& c = GetParam();
    TutorialWorld w;
    w.host->addComponent<EnvironmentSet>();
    if (c.linked) w.host->addComponent<NimbusCloudSaveData>()->nimbusLinkedOn = true;
    rt::SecurePrefs::setInt("PlayTime", c.playTime);
    // Makes this a later boot with the first run done. At a first boot a play time of 3600 s would
    // turn on skip-all, and the suggestion could not show its lesson.
    TutorialSavedState::SetHasBooted(true);
    TutorialSavedState::MarkCompleted(Id::A1_Move);
    if (c.stepDone) TutorialSavedState::MarkCompleted(Id::E4_Cloud);
    w.manager->UseSteps({Step(Id::E4_Cloud, E::CloudLinkSuggestion)});
    // Only the open flag: opening the real panel would pause the clock this test runs on.
    w.questUI->panelOn = c.menuOpen;
    w.manager->Boot();
    // These 59 s are 1180 frames. Two more seconds cross the 60 s mark, so the next check falls at
    // 61 s, and a count of 1 there also shows that the suggestion was not repeated on the frames
    // after it.
    w.Seconds(59.0f);
    EXPECT_EQ(w.manager->cloudSuggestions, 0) << "not before 60 s";
    w.Seconds(2.0f);
    EXPECT_EQ(w.manager->cloudSuggestions, c.expectNudge ? 1 : 0);
    EXPECT_EQ(w.Showing(), c.expectNudge ? static_cast<int>(Id::E4_Cloud) : -1);
}

// Each case after the first changes one condition of the first, so a failure points to the
// condition that broke. The play time limit is inclusive: 3600 s is enough, 3599 s is not.
INSTANTIATE_TEST_SUITE_P(Table, GuestNudge,
                         ::testing::Values(NudgeCase{"guest_with_menu", 3600, true, false, false, true},
                                           NudgeCase{"no_menu_open", 3600, false, false, false, false},
                                           NudgeCase{"short_play", 3599, true, false, false, false},
                                           NudgeCase{"step_done", 3600, true, true, false, false},
                                           NudgeCase{"linked_player", 3600, true, false, true, false}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game
