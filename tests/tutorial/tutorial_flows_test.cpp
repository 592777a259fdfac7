// The guidance flows on a fake real clock: what starts them, what they show as the panels change,
// how they end and which steps they complete.
#include <gtest/gtest.h>

#include <string>

#include "hud/main_center_ui.h"
#include "hud/message_popup_ui.h"
#include "input/input_test_world.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "progression/quest_ui.h"
#include "screens/upgrade_item_ui.h"
#include "tutorial/shop_tutorial_flow.h"
#include "tutorial/tutorial_director.h"
#include "tutorial/tutorial_flows.h"
#include "tutorial/tutorial_lesson_modal.h"
#include "tutorial/tutorial_saved_state.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {
namespace {

// Runs each guidance flow in a small input world whose clock moves 0.05 s a frame, so that limits
// of three minutes pass without waiting. A test sets the panel state a flow looks at, calls its
// Begin, steps frames and then reads the current flow, the current lesson and the saved steps.
// Flows react on a later frame and not inside Begin or Close, so at least one frame must run
// before a result is checked.
constexpr float kFrame = 0.05f;
using Id = TutorialStepId;

struct FlowWorld : test::InputWorld {
    FlowWorld() {
        // Both switches are static and would carry a value left by an earlier test into this one.
        TutorialDirector::skipIntro = false;
        TutorialDirector::introOnly = false;
        scene.beginBatch();
        host = scene.createObject("GameManager");
        host->addComponent<MessagePopupUI>();
        equipment = host->addComponent<EquipmentManager>();
        host->addComponent<InventoryManager>();
        scene.endBatch();
        Frames(1, kFrame);
    }
    // Adding 0.5 before the cut rounds to the nearest frame, so a quotient that lands just under a
    // whole number does not lose one: 1.5 s gives 30 frames and 181 s gives 3620.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f), kFrame); }
    // Gives an empty string when no lesson is open, so a comparison fails with a readable message
    // instead of following a null pointer.
    static std::string LessonBody() {
        const TutorialLessonModal* m = TutorialUIHelpers::CurrentLessonModal();
        return m && m->bodyTx.get() ? m->bodyTx->text() : std::string();
    }
    rt::GameObject* host = nullptr;
    EquipmentManager* equipment = nullptr;
};

TEST(ShopTutorialFlowTest, ShowsAtTheFirstVisitOnlyAndCompletesStep410) {
    FlowWorld w;
    // Set before the flow begins, so that the value the lesson has to restore is 0 and not 1.
    rt::Time::setTimeScale(0.0f);  // the shop has paused the game
    ShopTutorialFlow::Begin();
    // The second call in the same visit must not create a second flow, which the count of one
    // below confirms.
    ShopTutorialFlow::Begin();
    w.Frames(1, kFrame);
    TutorialLessonModal* lesson = TutorialUIHelpers::CurrentLessonModal();
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->titleTx->text(), TutorialUIHelpers::ResolveKey("D2_Shop_Title"));
    EXPECT_EQ(w.scene.findObjectsOfType<ShopTutorialFlow>(true).size(), 1u);
    lesson->Close();
    w.Frames(2, kFrame);
    EXPECT_TRUE(TutorialSavedState::IsCompleted(Id::D2_Shop));
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.0f) << "the lesson puts back the shop's pause";
    EXPECT_EQ(ShopTutorialFlow::Current(), nullptr);
    ShopTutorialFlow::Begin();
    w.Frames(1, kFrame);
    EXPECT_EQ(ShopTutorialFlow::Current(), nullptr) << "later visits start nothing";
    EXPECT_EQ(TutorialUIHelpers::CurrentLessonModal(), nullptr);
}

TEST(LevelUpSkillFlowTest, SuppressedStartsNothing) {
    FlowWorld w;
    // A step marked as skipped blocks its flow just as a finished one does, and no object remains
    // after the first frame.
    TutorialSavedState::MarkSkipped(Id::D14_SkillPoint);
    LevelUpSkillFlow::Begin();
    w.Frames(1, kFrame);
    EXPECT_EQ(LevelUpSkillFlow::Current(), nullptr);
}

TEST(LevelUpSkillFlowTest, MenuOnTheSkillTabShowsTheLessonAtOnceWhichOutlivesTheTimeout) {
    FlowWorld w;
    MainCenterUI* menu = w.host->addComponent<MainCenterUI>();
    // The menu's state is written straight into its fields before Begin, so the flow finds the
    // skill tab open on its first frame and has no button to point at.
    menu->panelOn = true;
    menu->nowSelectOption = MainCenterUI::kSkillTab;
    LevelUpSkillFlow::Begin();
    w.Frames(1, kFrame);
    LevelUpSkillFlow* flow = LevelUpSkillFlow::Current();
    ASSERT_NE(flow, nullptr);
    EXPECT_TRUE(flow->D14Shown());
    EXPECT_TRUE(flow->PulsedPaths().empty()) << "nothing pulses";
    TutorialLessonModal* lesson = TutorialUIHelpers::CurrentLessonModal();
    ASSERT_NE(lesson, nullptr);
    // The flow's own limit runs on although its lesson is open, while the lesson has no part in
    // that limit.
    w.Seconds(181.0f);
    EXPECT_EQ(LevelUpSkillFlow::Current(), nullptr) << "ends at 180 s";
    ASSERT_EQ(TutorialUIHelpers::CurrentLessonModal(), lesson) << "its lesson stays";
    lesson->Close();
    w.Frames(1, kFrame);
    // The step is completed by closing the lesson even though the flow that opened it has already
    // ended.
    EXPECT_TRUE(TutorialSavedState::IsCompleted(Id::D14_SkillPoint));
}

TEST(NpcNudgeFlowTest, AQuestNudgeWithoutTheNpcEndsAt180Seconds) {
    FlowWorld w;
    NpcNudgeFlow::BeginQuest();
    // With 179 s gone the flow must still be waiting; the further 1.5 s bring it to 180.5 s, just
    // past its limit. Together the two checks fix the end between those times.
    w.Seconds(179.0f);
    NpcNudgeFlow* flow = NpcNudgeFlow::Current();
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->Npc(), nullptr);
    EXPECT_FALSE(flow->HintShown());
    w.Seconds(1.5f);
    EXPECT_EQ(NpcNudgeFlow::Current(), nullptr);
    EXPECT_EQ(w.scene.find("TutorialGuideHUD"), nullptr) << "its overlay is closed";
}

TEST(NpcNudgeFlowTest, BeginEndsTheRunningNudge) {
    FlowWorld w;
    NpcNudgeFlow::BeginQuest();
    w.Frames(1, kFrame);
    // Starting the second nudge replaces the first even though their kinds differ, so two nudges
    // never compete for the overlay here.
    NpcNudgeFlow::BeginBlacksmith();
    w.Frames(1, kFrame);
    EXPECT_EQ(w.scene.findObjectsOfType<NpcNudgeFlow>(true).size(), 1u);
    EXPECT_EQ(NpcNudgeFlow::Current()->GetKind(), NpcNudgeFlow::Kind::Blacksmith);
}


TEST(UpgradeCraftFlowTest, WithoutAnUpgradableWeaponTheNoticeShowsOnceThenTheFlowEnds) {
    FlowWorld w;
    UpgradeItemUI* panel = w.host->addComponent<UpgradeItemUI>();
    panel->panelOn = true;
    UpgradeCraftFlow::Begin();
    UpgradeCraftFlow::Begin();
    w.Frames(1, kFrame);
    EXPECT_EQ(w.scene.findObjectsOfType<UpgradeCraftFlow>(true).size(), 1u);
    ASSERT_NE(TutorialUIHelpers::CurrentLessonModal(), nullptr);
    // The whole Korean sentence is compared, so a change to the notice's wording has to be made
    // here as well.
    EXPECT_EQ(w.LessonBody(), "강화할 수 있는 무기가 없어요. 골드와 재료를 모은 뒤 다시 시도해 보세요.");
    TutorialUIHelpers::CurrentLessonModal()->Close();
    // Ten frames with the panel still open give the flow time to show the notice again, which it
    // must not do.
    w.Seconds(0.5f);
    EXPECT_EQ(TutorialUIHelpers::CurrentLessonModal(), nullptr) << "shown once";
    EXPECT_EQ(UpgradeCraftFlow::Current(), nullptr);
}

TEST(UpgradeCraftFlowTest, ClosingTheUpgradePanelEndsItSilently) {
    FlowWorld w;
    UpgradeItemUI* panel = w.host->addComponent<UpgradeItemUI>();
    // The panel is already shut when the flow starts, so the flow ends without having shown a
    // lesson.
    panel->panelOn = false;
    UpgradeCraftFlow::Begin();
    w.Frames(2, kFrame);
    EXPECT_EQ(UpgradeCraftFlow::Current(), nullptr);
    EXPECT_EQ(TutorialUIHelpers::CurrentLessonModal(), nullptr);
}

// Each lesson puts back the time scale it found: the queued one found 1, the flow's one found 0.
// Closing the upper lesson thus leaves 0 and closing the lower one brings back 1.
TEST(FlowLessons, AFlowLessonOverAQueuedLessonPutsTheTimeScaleBackWhenBothClose) {
    FlowWorld w;
    rt::Time::setTimeScale(1.0f);
    TutorialLessonModal* queued = TutorialLessonModal::Show("queued", "lesson", nullptr);
    ASSERT_NE(queued, nullptr);
    ShopTutorialFlow::Begin();
    w.Frames(1, kFrame);
    TutorialLessonModal* flowLesson = nullptr;
    // Two lessons are open at once, so the new one is found as the open lesson that is not the
    // queued one.
    for (TutorialLessonModal* m : w.scene.findObjectsOfType<TutorialLessonModal>(true))
        if (m != queued && m->IsOpen()) flowLesson = m;
    ASSERT_NE(flowLesson, nullptr) << "the flow does not wait for the open lesson";
    flowLesson->Close();
    w.Frames(1, kFrame);
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.0f) << "the lesson below still holds the game";
    queued->Close();
    w.Frames(1, kFrame);
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace game
