// The first-run director and the scenario's beats on a fake real clock: where raised events go
// in each phase, the hand-back a minute after the end, and the beats' hints, praises, advances
// and time-scale ramps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hud/message_popup_ui.h"
#include "input/input_test_world.h"
#include "input/keyboard_checker.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "monsters/monster_info.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "player/player_info.h"
#include "tutorial/tutorial_director.h"
#include "tutorial/tutorial_guide_hud.h"
#include "tutorial/tutorial_intro_modal.h"
#include "tutorial/tutorial_lesson_modal.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_saved_state.h"
#include "tutorial/tutorial_scenario_beats.h"
#include "tutorial/tutorial_scenario_runner.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {
namespace {

// Drives the tutorial director, the scenario runner and single beats through a test scene whose
// clock moves in steps of 0.05 s. The routing tests go through TutorialDirector's static
// functions, from the first boot to the return of the held events. The beat tests put a runner on
// its own object with BeginBeats, send it events through Consume and then read the hint card and
// the current beat. Director and keyboard settings are static and outlive a test, so ScenarioWorld
// sets them on construction and stops the scenario on destruction.
constexpr float kFrame = 0.05f;
using E = TutorialEvent;
using Id = TutorialStepId;

// Builds the text keys from the enum's number, so a step whose id is 5 gets "T5" and "B5" and two
// different steps cannot share a key. Fields not set here keep their defaults.
std::shared_ptr<const TutorialStepDefinition> Step(Id id, E trigger) {
    auto def = std::make_shared<TutorialStepDefinition>();
    def->id = id;
    def->triggerEvent = trigger;
    def->titleKey = "T" + std::to_string(static_cast<int>(id));
    def->bodyKey = "B" + std::to_string(static_cast<int>(id));
    return def;
}

// The beat under test comes first and the return-home beats are only somewhere to go next. With
// extra = 0 it is also the last beat, so leaving it ends the scenario.
template <class B>
std::vector<std::unique_ptr<TutorialBeat>> Beats(TutorialScenarioRunner* owner, int extra = 0) {
    std::vector<std::unique_ptr<TutorialBeat>> v;
    v.push_back(std::make_unique<B>(owner));
    for (int i = 0; i < extra; ++i) v.push_back(std::make_unique<ReturnHomeBeat>(owner));
    return v;
}

struct ScenarioWorld : test::InputWorld {
    ScenarioWorld() {
        // The expected hints name keyboard keys, so the keyboard has to be the input in use
        // whatever an earlier test left in these statics.
        KeyboardChecker::isPC = true;
        KeyboardChecker::keyboardOn = true;
        KeyboardChecker::PreferTouchControls = false;
        TutorialDirector::skipIntro = false;
        TutorialDirector::introOnly = false;
        scene.beginBatch();
        host = scene.createObject("GameManager");
        host->addComponent<MessagePopupUI>();
        host->addComponent<EquipmentManager>();
        host->addComponent<InventoryManager>();
        scene.createObject("Player")->addComponent<PlayerInfo>();
        manager = host->addComponent<TutorialManager>();
        scene.endBatch();
        Frames(1, kFrame);
    }
    // The body of this destructor runs before the base class is torn down, so the scenario is
    // stopped while the scene still exists.
    ~ScenarioWorld() { TutorialDirector::StopScenario(); }
    // Adds a half before the cast to round to the nearest frame: 0.95 s is 19 frames, and a
    // quotient of 18.9999 would otherwise be cut to 18.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f), kFrame); }
    // Gives an empty string when there is no runner, no HUD or no visible card, so comparing with
    // a text also checks that the card is on screen.
    std::string Hint() const {
        const TutorialGuideHUD* hud = runner ? runner->Hud.get() : nullptr;
        return hud && hud->cardTx.get() && hud->HintShown() ? hud->cardTx->text() : std::string();
    }
    // Seconds of frames until the runner's current beat is no longer `beat` (at most `limit`).
    float TimeUntilLeft(const TutorialBeat* beat, float limit) {
        // The beat is compared by address and never dereferenced, because the runner may have
        // dropped it by then. A result at or near `limit` means that the beat did not leave in
        // time.
        float t = 0.0f;
        while (t < limit && runner->Current() == beat) {
            Frames(1, kFrame);
            t += kFrame;
        }
        return t;
    }
    // A runner on its own object playing beat B then `extra` return-home beats, begun.
    template <class B>
    TutorialScenarioRunner* BeginBeats(int extra = 0) {
        // The runner must exist before the beats, which take it as their owner, and the beats must
        // be in place before Begin() enters the first one. Tests can read the hint directly
        // afterwards, without running a frame.
        runner = scene.createObject("Runner")->addComponent<TutorialScenarioRunner>();
        runner->UseBeats(Beats<B>(runner, extra));
        runner->Begin();
        return runner;
    }
    rt::GameObject* host = nullptr;
    TutorialManager* manager = nullptr;
    // Set by BeginBeats only. In tests that start the scenario through the director it stays null,
    // and Hint() is then empty.
    TutorialScenarioRunner* runner = nullptr;
};

// --- Director routing ---

TEST(TutorialDirectorRouting, EventsAreLostDuringTheIntroHeldDuringTheScenarioAndQueuedAfter) {
    ScenarioWorld w;
    // DummyHit, raised further down, has no step here, so the three held events can lead to only
    // two lessons.
    w.manager->UseSteps({Step(Id::B1_ItemDrop, E::EquipmentDropped), Step(Id::C3_Portal, E::PortalOpened)});
    w.manager->Boot();
    TutorialIntroModal* intro = TutorialDirector::Intro();
    ASSERT_NE(intro, nullptr) << "a first boot shows the introduction";
    EXPECT_TRUE(TutorialDirector::IsActive());
    EXPECT_TRUE(TutorialDirector::RouteEvent(E::PortalOpened)) << "intro: taken";
    EXPECT_TRUE(TutorialDirector::Swallowed().empty()) << "intro: not remembered";

    intro->Close();
    w.Frames(1, kFrame);
    ASSERT_NE(TutorialDirector::Runner(), nullptr) << "the dismissal starts the scenario";
    // EquipmentDropped is raised twice but must be held once, at the place of its first arrival;
    // the expected list therefore has three entries for four events.
    for (E e : {E::EquipmentDropped, E::DummyHit, E::EquipmentDropped, E::PortalOpened})
        EXPECT_TRUE(TutorialDirector::RouteEvent(e)) << "scenario: taken";
    EXPECT_EQ(TutorialDirector::Swallowed(), (std::vector<E>{E::EquipmentDropped, E::DummyHit, E::PortalOpened}));
    EXPECT_EQ(w.manager->PendingCount(), 0u);
    EXPECT_FALSE(w.manager->IsShowing()) << "no lesson is queued during the scenario";

    TutorialDirector::StopScenario();
    w.Frames(1, kFrame);
    EXPECT_EQ(TutorialDirector::Runner(), nullptr);
    EXPECT_FALSE(TutorialDirector::RouteEvent(E::QuestPanelOpened)) << "after: the queue handles it";
    // One frame has already run since the stop, so this reaches 59.05 s, just short of the minute.
    // The next 1.5 s bring it to 60.55 s.
    w.Seconds(59.0f);
    EXPECT_FALSE(w.manager->IsShowing()) << "the held events come back only after 60 s";
    w.Seconds(1.5f);
    ASSERT_TRUE(w.manager->IsShowing());
    EXPECT_EQ(w.manager->ActiveStepId(), static_cast<int>(Id::B1_ItemDrop)) << "first arrival first";
    EXPECT_EQ(w.manager->PendingCount(), 1u) << "the portal lesson waits behind it";
}

TEST(TutorialDirectorRouting, SkipAllStartsNothingAndBeginTwiceQueuesOnce) {
    ScenarioWorld w;
    TutorialSavedState::SetSkipAll(true);
    TutorialDirector::StartFirstRun(w.manager);
    EXPECT_EQ(TutorialDirector::Intro(), nullptr);
    EXPECT_FALSE(TutorialDirector::IsActive());
    // Cleared again so that the flag cannot influence the scenario started below.
    TutorialSavedState::SetSkipAll(false);

    TutorialDirector::StartScenario(w.manager);
    TutorialScenarioRunner* runner = TutorialDirector::Runner();
    ASSERT_NE(runner, nullptr);
    const std::size_t queued = runner->QueuedCount();
    EXPECT_EQ(queued, 6u) << "seven beats, the first entered";
    runner->Begin();
    EXPECT_EQ(runner->QueuedCount(), queued);
    // Consume tells whether the current beat used the event, while RouteEvent tells whether the
    // director kept it from the lesson queue. The two answers may differ, as they do here.
    EXPECT_FALSE(runner->Consume(E::PortalOpened)) << "the opening card handles nothing";
    EXPECT_TRUE(TutorialDirector::RouteEvent(E::PortalOpened)) << "yet the director takes it";
}

TEST(TutorialDirectorRouting, TheLastBeatStopsTheScenarioThenCompletesTheFirstRunSteps) {
    ScenarioWorld w;
    TutorialDirector::StartScenario(w.manager);
    TutorialScenarioRunner* runner = TutorialDirector::Runner();
    ASSERT_NE(runner, nullptr);
    // Six calls use up the queued beats and the seventh leaves the last one. The director forgets
    // the runner at once, whereas its object is looked for only after another frame.
    for (int i = 0; i < 7; ++i) runner->Advance();
    EXPECT_EQ(TutorialDirector::Runner(), nullptr);
    for (Id id : {Id::A1_Move, Id::A2_Attack, Id::A3_HyperArmor, Id::A4_Potion})
        EXPECT_TRUE(TutorialSavedState::IsCompleted(id)) << static_cast<int>(id);
    w.Frames(1, kFrame);
    EXPECT_EQ(w.scene.findObjectOfType<TutorialScenarioRunner>(true), nullptr) << "the runner is gone";
}

// --- Helpers ---

TEST(TutorialBeatHelpers, TouchPreferredIsMobileEvenWithAPad) {
    ScenarioWorld w;
    // The pad stays connected for both checks, so only the touch preference changes the answer.
    // The second check also shows that the pad wins although the keyboard flags are on.
    w.PlugPad(test::InputWorld::XboxPad());
    w.Frames(1, kFrame);
    KeyboardChecker::PreferTouchControls = true;
    EXPECT_EQ(TutorialBeat::CurrentInputMode(), TutorialInputMode::MobileTouch);
    KeyboardChecker::PreferTouchControls = false;
    EXPECT_EQ(TutorialBeat::CurrentInputMode(), TutorialInputMode::Gamepad) << "no pad manager, a pad connected";
}

TEST(TutorialBeatHelpers, SceneTargetSkipsDeadAndInactiveAndMeasuresXYOnly) {
    ScenarioWorld w;
    auto monster = [&](const char* name, rt::Vec2 at, bool alive, bool active) {
        rt::GameObject* obj = w.scene.createObject(name);
        obj->transform().setPosition(at);
        MonsterInfo* info = obj->addComponent<MonsterInfo>();
        info->isAlive = alive;
        obj->setActive(active);
        return obj;
    };
    w.scene.find("Player")->transform().setPosition({0, 0});
    // The dead monster at distance 1 and the inactive one at 1.5 are both closer than "near" at 3,
    // so dropping either filter would change the pick. "far" is about 5.66 away.
    monster("dead", {1, 0}, false, true);
    monster("inactive", {1.5f, 0}, true, false);
    rt::GameObject* near = monster("near", {0, 3}, true, true);
    monster("far", {4, 4}, true, true);
    EXPECT_EQ(TutorialBeat::PickSceneTarget({}), near);
    EXPECT_TRUE(TutorialBeat::IsTrackedDeadOrGone(nullptr));
    EXPECT_FALSE(TutorialBeat::IsTrackedDeadOrGone(near));
}

// --- Beats ---

TEST(TutorialBeats, OpeningCardAdvancesAfterItsHoldAndAShortWait) {
    ScenarioWorld w;
    auto* owner = w.BeginBeats<OpeningTitleBeat>(1);
    const TutorialBeat* opening = owner->Current();
    // The limit of 6 s lies above the 5 s bound checked below, so a card that never advances fails
    // the test instead of looping forever.
    const float t = w.TimeUntilLeft(opening, 6.0f);
    EXPECT_GE(t, OpeningTitleBeat::kHoldSeconds + OpeningTitleBeat::kAfterSeconds);
    EXPECT_LT(t, 5.0f);
}

TEST(TutorialBeats, MovePraiseRunsOnceAndAdvancesAfterOnePointThreeSeconds) {
    ScenarioWorld w;
    auto* owner = w.BeginBeats<MoveBeat>(1);
    const TutorialBeat* move = owner->Current();
    EXPECT_EQ(w.Hint(), "방향키(↑↓←→)를 눌러 이동해 보세요.");
    EXPECT_TRUE(owner->Consume(E::PlayerMovedFirstTime));
    EXPECT_FALSE(owner->Consume(E::PlayerMovedFirstTime)) << "the second move is not handled";
    EXPECT_EQ(w.Hint(), "좋아요.");
    const float t = w.TimeUntilLeft(move, 3.0f);
    // Time is counted in whole frames, so the result may be one frame off; the extra 1e-3 absorbs
    // the float error of adding 0.05 again and again.
    EXPECT_NEAR(t, TutorialBeat::kPraiseSeconds, kFrame + 1e-3);
}

TEST(TutorialBeats, DummyHintCountsToThreeAndPraisesOnTheFourth) {
    ScenarioWorld w;
    auto* owner = w.BeginBeats<PracticeOnDummyBeat>(1);
    EXPECT_EQ(w.Hint(), "허수아비를 공격해 보세요. (공격: Space 키)   (0/4)");
    const char* expected[] = {"(1/4)", "(2/4)", "(3/4)"};
    for (const char* count : expected) {
        // No frame runs between hit and check, so Consume itself has to rewrite the card.
        ASSERT_TRUE(owner->Consume(E::DummyHit));
        EXPECT_NE(w.Hint().find(count), std::string::npos) << w.Hint();
    }
    ASSERT_TRUE(owner->Consume(E::DummyHit));
    EXPECT_EQ(w.Hint(), "잘했어요.") << "no 4/4";
    EXPECT_FALSE(owner->Consume(E::DummyHit)) << "a fifth hit during the praise";
}

struct RampCase {
    const char* name;
    float t, duration, scale;
};
class TutorialRamp : public ::testing::TestWithParam<RampCase> {};
TEST_P(TutorialRamp, FollowsOneMinusTheSquareOfTheRest) {
    const RampCase& c = GetParam();
    EXPECT_NEAR(TimedLessonBeat::RampScale(c.t, c.duration), c.scale, 1e-5f);
}
// The scale is 0.05 + 0.95 * (1 - (1 - t/duration)^2). Halfway, the rest is 0.5 and its square
// 0.25, which gives 0.05 + 0.95 * 0.75 = 0.7625. "DashPast" needs the rest held at zero: without
// that, 0.5 s of a 0.3 s ramp would fall back to about 0.58.
INSTANTIATE_TEST_SUITE_P(Table, TutorialRamp,
                         ::testing::Values(RampCase{"SkillStart", 0.0f, 0.9f, 0.05f},
                                           RampCase{"SkillHalf", 0.45f, 0.9f, 0.05f + 0.95f * 0.75f},
                                           RampCase{"SkillEnd", 0.9f, 0.9f, 1.0f},
                                           RampCase{"DashEnd", 0.3f, 0.3f, 1.0f},
                                           RampCase{"DashPast", 0.5f, 0.3f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TutorialBeats, SkillLessonThenTheRampReachesFullSpeedThenThePraise) {
    ScenarioWorld w;
    auto* owner = w.BeginBeats<UseSkillBeat>(1);
    auto* skill = static_cast<UseSkillBeat*>(owner->Current());
    // Without a skill in the first slot the lesson comes by itself; with one it waits for the cast.
    if (!skill->LessonStarted()) {
        w.Seconds(0.5f);
        EXPECT_EQ(TutorialUIHelpers::CurrentLessonModal(), nullptr) << "no lesson before the cast";
        EXPECT_TRUE(owner->Consume(E::FirstSkillFired));
    }
    w.Seconds(0.2f);
    TutorialLessonModal* lesson = TutorialUIHelpers::CurrentLessonModal();
    ASSERT_NE(lesson, nullptr);
    // rfind with position 0 can match only at the start, so this is a "starts with" test; the rest
    // of the body is left open.
    EXPECT_EQ(lesson->bodyTx->text().rfind("이 스킬은 무기에 붙은 스킬입니다.", 0), 0u)
        << "no skill manager names the skill: " << lesson->bodyTx->text();
    EXPECT_FALSE(owner->Consume(E::FirstSkillFired)) << "the lesson has started";
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.0f) << "the lesson stops the game";
    lesson->Close();
    w.Frames(1, kFrame);
    // One frame into a 0.9 s ramp the scale is about 0.15, so 0.3 leaves room while still ruling
    // out a jump to full speed.
    EXPECT_LT(rt::Time::timeScale(), 0.3f) << "the ramp starts from 0.05";
    // Slightly longer than the 0.9 s ramp, yet short enough for the praise to be showing and the
    // beat to be still current. The 1.4 s further down then outlast the praise.
    w.Seconds(0.95f);
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_EQ(w.Hint(), "좋습니다.");
    EXPECT_EQ(owner->Current(), skill);
    w.Seconds(1.4f);
    EXPECT_NE(owner->Current(), skill);
}

TEST(TutorialBeats, AFailedArmourDropGoesToTheWrapUpAndEndsTheScenario) {
    ScenarioWorld w;  // no effect manager: nothing can be dropped
    auto* owner = w.BeginBeats<EquipArmorBeat>();
    auto* beat = static_cast<EquipArmorBeat*>(owner->Current());
    // Checked before any frame runs: the beat finds out on entry that the drop failed and skips
    // the stages that need the armour. That is why opening the inventory is not consumed next.
    EXPECT_EQ(beat->CurrentStage(), EquipArmorBeat::Stage::WrapModal);
    EXPECT_FALSE(owner->Consume(E::InventoryOpened));
    TutorialLessonModal* wrap = TutorialUIHelpers::CurrentLessonModal();
    ASSERT_NE(wrap, nullptr);
    EXPECT_EQ(wrap->titleTx->text(), "아이템 관리");
    wrap->OnOkClicked();
    w.Seconds(0.5f);
    // The first OK turns the page within the same modal, and pageIndex counts from zero, so 1 is
    // the second page. Only the second OK closes it.
    ASSERT_EQ(TutorialUIHelpers::CurrentLessonModal(), wrap) << "two pages";
    EXPECT_EQ(wrap->pageIndex(), 1);
    wrap->OnOkClicked();
    w.Seconds(0.5f);
    // No beat was queued behind this one, so closing the wrap-up leaves nothing current and marks
    // the first-run steps as completed.
    EXPECT_EQ(owner->Current(), nullptr);
    EXPECT_TRUE(TutorialSavedState::IsCompleted(Id::A1_Move));
}

}  // namespace
}  // namespace game
