// The slime dungeon's run: the counter's format, the countdown with its end, grace and result on
// the game clock, the seconds of time pick-ups, the wave sizes by room count and the spawn
// points around the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/plus_second_item.h"
#include "dungeon/slime_dungeon_popup_ui.h"
#include "dungeon/slime_dungeon_result_ui.h"
#include "dungeon/slime_dungeon_templates.h"
#include "dungeon/slime_monster_regen_system.h"
#include "dungeon/stage_manager.h"
#include "hud/localization_manager.h"
#include "hud/message_popup_ui.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "support/case_name.h"

namespace game {
namespace {

// The step handed to the runner and also the divisor in RunFor, so that seconds and frames agree.
constexpr float kFrame = 1.0f / 60.0f;

// A scene with the HUD's panel, the toasts and the entry panel on "GameManager", a player, and
// the run host made from its template.
class SlimeRunScene : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Time::reset();
        // MakeRun instantiates the host by its template path, so the templates have to be
        // registered first.
        RegisterSlimeDungeonTemplates();
        rt::GameObject* canvas = rt::ui::createObject(scene, "Canvas");
        rt::ui::createObject(*canvas, "NormalPanel");
        gm = scene.createObject("GameManager");
        toasts = gm->addComponent<MessagePopupUI>();
        popup = gm->addComponent<SlimeDungeonPopupUI>();
        scene.createObject("Player");
    }
    // The time option is written to the entry panel before the run starts, because the run takes
    // its length from there: 30 s plus timeTotal.
    SlimeMonsterRegenSystem* MakeRun(int timeTotal = 0) {
        popup->timeNum = timeTotal;
        host = scene.instantiate(SlimeMonsterRegenSystem::kTemplatePath);
        run = host->getComponent<SlimeMonsterRegenSystem>();
        run->SetRegenOn();
        return run;
    }
    // Rounded to whole frames: 2.6 s is 156 of them.
    void RunFor(float seconds) { runner.frames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
    // Empty while the run has no counter text.
    std::string CounterText() const { return run->countTx ? std::string(run->countTx->text()) : std::string(); }
    int ToastsOf(const std::string& text) const {
        int n = 0;
        for (const auto& m : toasts->shownMessages) n += m.text == text;
        return n;
    }
    bool ResultShown() const { return host->getComponent<SlimeDungeonResultUI>()->IsShown(); }

    rt::Scene scene;
    rt::Runner runner{scene};
    rt::GameObject* gm = nullptr;
    MessagePopupUI* toasts = nullptr;
    SlimeDungeonPopupUI* popup = nullptr;
    rt::GameObject* host = nullptr;
    SlimeMonsterRegenSystem* run = nullptr;
};

TEST(SlimeCounterFormat, TwoDigitsBeforeThePointAndTwoAfter) {
    EXPECT_EQ(SlimeMonsterRegenSystem::FormatCounter(30.0f), "30.00");
    EXPECT_EQ(SlimeMonsterRegenSystem::FormatCounter(270.0f), "270.00");
    // Seconds below ten are padded to two digits, larger ones keep all of theirs. A counter that
    // has slipped just below zero shows as zero, with no minus sign.
    EXPECT_EQ(SlimeMonsterRegenSystem::FormatCounter(9.4f), "09.40");
    EXPECT_EQ(SlimeMonsterRegenSystem::FormatCounter(0.0f), "00.00");
    EXPECT_EQ(SlimeMonsterRegenSystem::FormatCounter(-0.01f), "00.00");
}

TEST_F(SlimeRunScene, CounterStartsAtThirtyPlusTheTimeOption) {
    MakeRun();
    EXPECT_EQ(CounterText(), "30.00");
    EXPECT_FLOAT_EQ(run->GetMaxTime(), 30.0f);
    EXPECT_TRUE(run->counterObj->activeSelf()) << "the counter shows during the run";
}

TEST_F(SlimeRunScene, FourTimeJelliesStartTheCounterAt270) {
    MakeRun(240);
    EXPECT_EQ(CounterText(), "270.00");
    EXPECT_FLOAT_EQ(run->GetMaxTime(), 270.0f);
}

TEST_F(SlimeRunScene, CountdownStandsStillWhilePaused) {
    MakeRun();
    // The counter waits 0.6 s before it starts, so 2.6 s of play take 2 s off the 30. Five paused
    // seconds take nothing, and one more second of play gives 27. The tolerance of 0.05 is about
    // three frames.
    RunFor(2.6f);
    EXPECT_NEAR(run->GetNowCounter(), 28.0f, 0.05f);
    rt::Time::setTimeScale(0.0f);
    RunFor(5.0f);
    EXPECT_NEAR(run->GetNowCounter(), 28.0f, 0.05f);
    rt::Time::setTimeScale(1.0f);
    RunFor(1.0f);
    EXPECT_NEAR(run->GetNowCounter(), 27.0f, 0.05f);
}

// A pick-up adds to the counter and to the maximum alike: 2.4 + 7 = 9.4 and 30 + 7 = 37. The
// return value says whether the pick-up is used up, not whether time was added: at counter 0 it is
// true although both values stay as they are.
TEST_F(SlimeRunScene, TimePickUpsAddSecondsOnlyWhileTheCounterRuns) {
    MakeRun();
    run->counter = 2.4f;
    EXPECT_TRUE(run->ValidateAndAddTime(7));
    EXPECT_EQ(CounterText(), "09.40");
    EXPECT_FLOAT_EQ(run->GetMaxTime(), 37.0f);
    EXPECT_TRUE(run->plusTimeTx->gameObject().activeSelf()) << "the gained seconds show under the counter";
    EXPECT_FALSE(run->ValidateAndAddTime(0)) << "refused: the collector offers the pick-up again";
    EXPECT_FALSE(run->ValidateAndAddTime(8));
    run->counter = 0.0f;
    EXPECT_TRUE(run->ValidateAndAddTime(7)) << "used up after the end";
    EXPECT_FLOAT_EQ(run->GetNowCounter(), 0.0f);
    EXPECT_FLOAT_EQ(run->GetMaxTime(), 37.0f);
}

// The end on the game clock: the counter hits 0 at 30.6 s (0.6 s wait, 30 s of counting).
struct EndCase {
    const char* name;
    float pickUpAt;     // a 1 s pick-up offered then (negative: none)
    bool pullIt;        // a magnet holds it, so it never expires
    // Both limits count from the start of the run, not from the pick-up, and bracket the moment of
    // the result to within 0.3 s.
    float resultBefore; // no result yet at this time
    float resultBy;     // the result by this time
    bool graceToast;
};

// Takes the parameter through WithParamInterface because SlimeRunScene already brings in
// ::testing::Test; TestWithParam would add that base a second time.
class SlimeRunEnd : public SlimeRunScene, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SlimeRunEnd, ResultFollowsTheEndAndTheGrace) {
    const EndCase& c = GetParam();
    MakeRun();
    rt::GameObject* magnet = scene.createObject("Pet");
    // About 141 units from the pick-up at the origin, which keeps the pulled item on its way
    // during the grace.
    magnet->transform().setPosition({100.0f, 100.0f});
    if (c.pickUpAt >= 0.0f) {
        RunFor(c.pickUpAt);
        run->SetPlusSecItem(1, {0.0f, 0.0f});
        if (c.pullIt) run->plus1sec[0]->MagnetItem(magnet);
    }
    // The time up to the pick-up has already been run, so only the rest is left: 35.2 - 29 = 6.2
    // s. A row without a pick-up has -1 there, which the max turns into 0.
    RunFor(c.resultBefore - std::max(0.0f, c.pickUpAt));
    EXPECT_FALSE(ResultShown());
    RunFor(c.resultBy - c.resultBefore);
    EXPECT_TRUE(ResultShown());
    EXPECT_FALSE(run->IsRegenOn());
    EXPECT_FALSE(run->counterObj->activeSelf()) << "the counter hides before the result";
    const std::string grace = LocalizationManager::GetLocalizedString("Informations", "SlimeGraceCollectItems");
    EXPECT_EQ(ToastsOf(grace), c.graceToast ? 1 : 0);
    EXPECT_EQ(toasts->shownMessages.size(), c.graceToast ? 2u : 1u) << "the end toast, and the grace's";
    const SlimeDungeonResultData& r = host->getComponent<SlimeDungeonResultUI>()->lastData;
    // The pick-up was only offered and never collected, so the maximum stays at 30.
    EXPECT_FLOAT_EQ(r.maxTime, 30.0f);
    EXPECT_FLOAT_EQ(r.remainingTime, 0.0f);
}

// The counter reaches 0 at 30.6 s and the wait ends at 32.1 s. With nothing lying around the
// result follows 0.5 s later, at 32.6 s. With a pick-up that is gone at 34.8 s it comes at about
// 35.3 s, and with one that never goes away at 42.1 + 0.5 = 42.6 s. Each row's limits lie just
// around its moment.
INSTANTIATE_TEST_SUITE_P(
    Table, SlimeRunEnd,
    ::testing::Values(
        // 1.5 s after 0, then 0.5 s.
        EndCase{"NothingLeftResultTwoSecondsAfterZero", -1.0f, false, 32.5f, 32.7f, false},
        // Offered at 29 s, it lies until 34 s and fades until 34.8 s: the grace ends then.
        EndCase{"PickUpLyingHoldsTheGraceUntilItIsGone", 29.0f, false, 35.2f, 35.5f, true},
        // Held by a magnet it never expires: the grace runs its 10 s (from 32.1 s).
        EndCase{"PulledPickUpHoldsTheWholeGrace", 29.0f, true, 42.5f, 42.8f, true}),
    test_support::CaseName{});

// Closing the panel in between is what makes the second call visible: had it shown a result again,
// the panel would be open.
TEST_F(SlimeRunScene, TheResultIsShownOncePerRun) {
    MakeRun();
    run->EndSlimeDungeon();
    EXPECT_TRUE(ResultShown());
    host->getComponent<SlimeDungeonResultUI>()->OnCloseClick();
    run->EndSlimeDungeon();
    EXPECT_FALSE(ResultShown()) << "a second end call shows nothing";
}

// After 5 s about 25.6 s are left. Running 40 s more goes past the normal end and the grace, so a
// run that was still alive would have shown its result by then.
TEST_F(SlimeRunScene, ForceExitStopsTheRunWithoutAResult) {
    MakeRun();
    RunFor(5.0f);
    run->ForceExitRegen();
    const float left = run->GetNowCounter();
    RunFor(40.0f);
    EXPECT_FLOAT_EQ(run->GetNowCounter(), left) << "the counter keeps its value";
    EXPECT_FALSE(ResultShown());
    EXPECT_FALSE(run->counterObj->activeSelf());
}

// Each kind has a pool of five, so the sixth one-second pick-up is dropped without a replacement.
TEST_F(SlimeRunScene, ASixthPickUpOfAKindIsNotOffered) {
    MakeRun();
    for (int i = 0; i < 6; ++i) run->SetPlusSecItem(1, {static_cast<float>(i), 0.0f});
    EXPECT_EQ(run->GetActivePlusSecItemPositions().size(), 5u);
    run->SetPlusSecItem(2, {0.0f, 0.0f});
    run->SetPlusSecItem(7, {9.0f, 9.0f});
    // Starts with an entry of its own to show that the call clears the list before filling it.
    // Five ones and one seven make 6; an appended list would have 7.
    std::vector<rt::Vec2> out{{1.0f, 1.0f}};
    run->GetActivePlusSecItemPositions(out);
    ASSERT_EQ(out.size(), 6u) << "two seconds is no pick-up; seven is";
    EXPECT_EQ(out.back(), (rt::Vec2{9.0f, 9.0f})) << "pools in the order 1, 3, 5, 7";
}

// ------------------------------------------------------------------------- waves

struct WaveCase {
    const char* name;
    int inRoom;
    // The first draw is for the normal monsters and the second for the special ones. An empty room
    // takes only one, since its special count is fixed at 10.
    std::vector<int> draws;  // the scripted integer draws, in order
    bool runs;
    int normal;
    int special;
};

class SlimeWaves : public ::testing::TestWithParam<WaveCase> {};

// Nothing left over and nothing drawn past the end: together the two script checks pin the exact
// number of draws, so an added or dropped draw fails even if the counts still match.
TEST_P(SlimeWaves, CountsShrinkAsTheRoomFills) {
    const WaveCase& c = GetParam();
    rt::ScriptedRandom script;
    for (int d : c.draws) script.pushInt(d);
    // Replaces the random source until the end of the scope. The script is declared before it and
    // so outlives it.
    rt::Random::ScopedSource use(script);
    const SlimeMonsterRegenSystem::Wave w = SlimeMonsterRegenSystem::WaveFor(c.inRoom);
    EXPECT_EQ(w.runs, c.runs);
    EXPECT_EQ(w.normal, c.normal);
    EXPECT_EQ(w.special, c.special);
    EXPECT_EQ(script.remaining(), 0u);
    EXPECT_EQ(script.exhaustedDraws(), 0u);
}

// With 395 in the room a draw of 7 would pass 400 and is cut to 5, while a draw of 4 ends at 399
// and stays. At 410 the normal draw is still made, but its result becomes 0 and only the special
// ones come. From 430 on nothing is drawn at all.
INSTANTIATE_TEST_SUITE_P(Table, SlimeWaves,
                         ::testing::Values(WaveCase{"Empty room most", 12, {39}, true, 39, 10},
                                           WaveCase{"Empty room least", 12, {34}, true, 34, 10},
                                           WaveCase{"Half full", 150, {22, 9}, true, 22, 9},
                                           WaveCase{"Crowded", 250, {12, 3}, true, 12, 3},
                                           WaveCase{"Capped at 400", 395, {7, 2}, true, 5, 2},
                                           WaveCase{"Capped low draw", 395, {4, 1}, true, 4, 1},
                                           WaveCase{"No normal from 400", 410, {6, 2}, true, 0, 2},
                                           WaveCase{"No wave from 430", 430, {}, false, 0, 0}),
                         test_support::CaseName{});

// ------------------------------------------------------------------------- spawn points

struct SpawnCase {
    const char* name;
    std::vector<double> units;  // angle, radius, distance per try
    rt::Vec2 mapMin;
    rt::Vec2 mapMax;
    rt::Vec2 expected;
};

class SlimeSpawnPoint : public ::testing::TestWithParam<SpawnCase> {};

// The player stands at the origin, and 14 and 32 are the nearest and farthest spawn distances.
// Each try uses three unit draws, so an empty script at the end also proves how many tries were
// made.
TEST_P(SlimeSpawnPoint, TenTriesThenClamped) {
    const SpawnCase& c = GetParam();
    rt::ScriptedRandom script;
    for (double u : c.units) script.pushUnit(u);
    rt::Random::ScopedSource use(script);
    const rt::Vec2 p = SlimeMonsterRegenSystem::GetValidSpawnPosition({0.0f, 0.0f}, c.mapMin, c.mapMax, 14.0f, 32.0f);
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
    EXPECT_EQ(script.remaining(), 0u);
}

// Whether such a draw really misses depends on the map of the row: (14, 0) is outside when the
// right edge is at 10, but the first two rows use it as a hit.
std::vector<double> Misses(int n) {
    std::vector<double> u;
    for (int i = 0; i < n; ++i) u.insert(u.end(), {0.0, 1.0, 0.0});  // (14, 0) each time
    return u;
}

// Takes the list by value and so appends to its own copy.
std::vector<double> Then(std::vector<double> u, std::initializer_list<double> more) {
    u.insert(u.end(), more);
    return u;
}

// An angle of 0.25 is a quarter turn, straight up. In the tenth try the distance is 14 + 18 / 3 =
// 20, which fits under the top at 30. The last row draws an eleventh point after ten misses: it is
// not tried again but clamped, from (0, 32) to (0, 10).
INSTANTIATE_TEST_SUITE_P(
    Table, SlimeSpawnPoint,
    ::testing::Values(SpawnCase{"FirstTryInside", Misses(1), {-20.0f, -20.0f}, {20.0f, 20.0f}, {14.0f, 0.0f}},
                      SpawnCase{"OnTheBoundCounts", Misses(1), {-14.0f, -1.0f}, {14.0f, 1.0f}, {14.0f, 0.0f}},
                      // Nine misses to the right, then up 20 inside.
                      SpawnCase{"TenthTryInside", Then(Misses(9), {0.25, 1.0, 1.0 / 3.0}), {-10.0f, -30.0f},
                                {10.0f, 30.0f}, {0.0f, 20.0f}},
                      // Ten misses, then 32 up clamped to the top.
                      SpawnCase{"ClampedAfterTenMisses", Then(Misses(10), {0.25, 1.0, 1.0}), {-10.0f, -10.0f},
                                {10.0f, 10.0f}, {0.0f, 10.0f}}),
    test_support::CaseName{});

}  // namespace
}  // namespace game
