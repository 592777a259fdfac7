// The floor's chatter coordination on the game clock: the stagger between speakers by distance
// and time, the group line cooldowns, the encounter latches of one floor and the two condition
// classes.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "progression/npc_chatter_floor.h"
#include "support/case_name.h"

namespace game {
namespace {

// Two speakers in a scene of their own, with a clock that moves only when a test sets it. Both
// start at the same spot until a test moves b.
class NpcChatterFloorClock : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock has to start from zero: the stagger tests hold a speaker right away and then
        // use the absolute time as the seconds since that line.
        rt::Time::reset();
        rt::Scene::setCurrent(&scene);
        scene.beginBatch();
        a = scene.createObject("A");
        b = scene.createObject("B");
        scene.endBatch();
    }
    void TearDown() override {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
    }
    // Writes the scaled game time directly without running a frame, so a test can land exactly on
    // a limit. The unscaled time is left as it is.
    static void SetClock(float seconds) { rt::Time::state().time = seconds; }
    rt::Scene scene;
    // Plain pointers to objects the scene creates and destroys. After destroyImmediate the pointer
    // must not be used again.
    rt::GameObject* a = nullptr;
    rt::GameObject* b = nullptr;
};

// One row: how far b stands from a, when it asks, and whether it still has to wait.
struct StaggerCase {
    const char* name;
    float distance;
    float sinceLast;  // seconds since the first speaker spoke
    bool locked;
};
// GoogleTest finds this by its name and prints the row's name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const StaggerCase& c, std::ostream* os) { *os << c.name; }

class NpcChatterStagger : public NpcChatterFloorClock, public ::testing::WithParamInterface<StaggerCase> {};

TEST_P(NpcChatterStagger, TheSecondSpeakerWaitsLongerTheCloserItStands) {
    const StaggerCase& c = GetParam();
    b->transform().setPosition({c.distance, 0.0f});
    // Held at time zero, so setting the clock to sinceLast afterwards makes exactly that many
    // seconds pass.
    NpcChatterFloor::Hold(a);
    SetClock(c.sinceLast);
    EXPECT_EQ(NpcChatterFloor::IsLockedFor(b), c.locked);
    EXPECT_FALSE(NpcChatterFloor::IsLockedFor(a)) << "a speaker is never locked by its own line";
}

// The wait follows 2 divided by the distance, kept between 0.2 and 1.5 seconds. Two units give 2 /
// 2 = 1 s, so 0.5 s is locked and 1.0 s is free: the lock opens on the limit itself. Twenty units
// would give 0.1 s but are raised to 0.2 s, so a tenth of a second is still too early.
INSTANTIATE_TEST_SUITE_P(
    Table, NpcChatterStagger,
    ::testing::Values(StaggerCase{"SameSpotJustBeforeOneAndAHalfSeconds", 0.0f, 1.45f, true},
                      StaggerCase{"SameSpotAfterOneAndAHalfSeconds", 0.0f, 1.5f, false},
                      StaggerCase{"TwoUnitsHalfASecondLater", 2.0f, 0.5f, true},
                      StaggerCase{"TwoUnitsASecondLater", 2.0f, 1.0f, false},
                      StaggerCase{"FourUnitsJustBeforeHalfASecond", 4.0f, 0.45f, true},
                      StaggerCase{"TwentyUnitsAFifthLater", 20.0f, 0.2f, false},
                      StaggerCase{"TwentyUnitsATenthLater", 20.0f, 0.1f, true}),
    test_support::CaseName{});

TEST_F(NpcChatterFloorClock, TheStaggerIsClampedBetweenAFifthAndOneAndAHalfSeconds) {
    b->transform().setPosition({0.0f, 0.0f});
    // At no distance at all the upper limit answers, so two speakers on one spot still get a
    // finite wait.
    EXPECT_FLOAT_EQ(NpcChatterFloor::RequiredStagger(a, b), 1.5f);
    b->transform().setPosition({0.0f, 4.0f});
    EXPECT_FLOAT_EQ(NpcChatterFloor::RequiredStagger(a, b), 0.5f) << "the floor's plane counts y as well";
    b->transform().setPosition({3.0f, 4.0f});
    // 3 across and 4 up is a straight distance of 5, and 2 / 5 = 0.4. Adding the axes instead
    // would give 7 and a shorter wait.
    EXPECT_FLOAT_EQ(NpcChatterFloor::RequiredStagger(a, b), 0.4f);
    b->transform().setPosition({100.0f, 0.0f});
    // 2 / 100 = 0.02 is raised to the lower limit, so even far speakers never start at the same
    // moment.
    EXPECT_FLOAT_EQ(NpcChatterFloor::RequiredStagger(a, b), 0.2f);
}

TEST_F(NpcChatterFloorClock, NoLastSpeakerOrAGoneOneLocksNobody) {
    EXPECT_FALSE(NpcChatterFloor::IsLockedFor(b));
    EXPECT_FALSE(NpcChatterFloor::IsLockedFor(nullptr));
    NpcChatterFloor::Hold(a);
    EXPECT_TRUE(NpcChatterFloor::IsLockedFor(b));
    // The lock is active for b at this moment, yet asking for no speaker still answers false.
    EXPECT_FALSE(NpcChatterFloor::IsLockedFor(nullptr));
    // The clock does not move between the two checks on b, so it is the loss of the last speaker
    // that opens the lock and not time running out.
    scene.destroyImmediate(a);
    EXPECT_FALSE(NpcChatterFloor::IsLockedFor(b)) << "a destroyed last speaker locks nobody";
}

TEST_F(NpcChatterFloorClock, TheGameClockStandingStillKeepsTheLock) {
    NpcChatterFloor::Hold(a);
    rt::Time::setTimeScale(0.0f);
    // Thirty real seconds are far beyond the longest stagger of 1.5, so a lock measured on the
    // unscaled clock would have opened here. A paused game must not use up the wait.
    rt::Time::state().unscaledTime += 30.0;
    EXPECT_TRUE(NpcChatterFloor::IsLockedFor(b));
    rt::Time::setTimeScale(1.0f);
}

// Held at 5 for 45 seconds, the line is free again at 50: at 49.9 it still cools down, and at
// exactly 50 it does not.
TEST_F(NpcChatterFloorClock, AGroupHoldsALineForItsMembersUntilTheCooldownEnds) {
    // Two lines with equal content but different addresses. A comparison by value would block
    // both.
    const NpcChatterDefinition::Line one;
    const NpcChatterDefinition::Line two;
    SetClock(5.0f);
    NpcChatterFloor::HoldGroupLine("Guard", &one, 45.0f);
    EXPECT_TRUE(NpcChatterFloor::IsGroupLineCoolingDown("Guard", &one));
    EXPECT_FALSE(NpcChatterFloor::IsGroupLineCoolingDown("Guard", &two)) << "lines are told apart by identity";
    EXPECT_FALSE(NpcChatterFloor::IsGroupLineCoolingDown("Other", &one));
    SetClock(49.9f);
    EXPECT_TRUE(NpcChatterFloor::IsGroupLineCoolingDown("Guard", &one));
    SetClock(50.0f);
    EXPECT_FALSE(NpcChatterFloor::IsGroupLineCoolingDown("Guard", &one));
    // Made at 50 for 2 seconds, so the line is blocked again until 52. The entry of the first hold
    // is overwritten, not kept beside the new one.
    NpcChatterFloor::HoldGroupLine("Guard", &one, 2.0f);
    EXPECT_TRUE(NpcChatterFloor::IsGroupLineCoolingDown("Guard", &one)) << "a new hold replaces the old time";
}

TEST_F(NpcChatterFloorClock, AnEmptyGroupOrNoLineBlocksNothingAndRecordsNothing) {
    const NpcChatterDefinition::Line one;
    NpcChatterFloor::HoldGroupLine("", &one, 45.0f);
    NpcChatterFloor::HoldGroupLine("Guard", nullptr, 45.0f);
    EXPECT_FALSE(NpcChatterFloor::IsGroupLineCoolingDown("", &one));
    EXPECT_FALSE(NpcChatterFloor::IsGroupLineCoolingDown("Guard", nullptr));
    // Looks into the map itself, since the queries above could answer false even if a useless
    // entry had been stored.
    EXPECT_TRUE(NpcChatterFloor::groupLineCooldownUntil.empty());
}

// TryMark both asks and records: the first call for a key returns true and the next returns false,
// so a caller can announce on true without a separate check. HasEncounterFired only asks. Clearing
// the latches makes the same key new again.
TEST(NpcChatterEncounters, AKeyIsAnnouncedOncePerFloorVisit) {
    EXPECT_FALSE(NpcChatterFloor::HasEncounterFired("tower:2:1"));
    EXPECT_TRUE(NpcChatterFloor::TryMarkEncounterFired("tower:2:1"));
    EXPECT_TRUE(NpcChatterFloor::HasEncounterFired("tower:2:1"));
    EXPECT_FALSE(NpcChatterFloor::TryMarkEncounterFired("tower:2:1"));
    EXPECT_TRUE(NpcChatterFloor::TryMarkEncounterFired("tower:2:2")) << "another difficulty is another key";
    NpcChatterFloor::ClearEncounterLatches();
    EXPECT_FALSE(NpcChatterFloor::HasEncounterFired("tower:2:1"));
    EXPECT_TRUE(NpcChatterFloor::TryMarkEncounterFired("tower:2:1"));
}

TEST(NpcChatterEncounters, AnEmptyKeyIsNeverMarked) {
    EXPECT_FALSE(NpcChatterFloor::TryMarkEncounterFired(""));
    EXPECT_FALSE(NpcChatterFloor::TryMarkEncounterFired(""));
    EXPECT_FALSE(NpcChatterFloor::HasEncounterFired(""));
    // The set is checked directly because an empty key could be stored and still be denied by
    // HasEncounterFired.
    EXPECT_TRUE(NpcChatterFloor::firedEncounterKeys.empty());
}

// The condition is a plain number so that a row can also name one that belongs to no family, such
// as 99. The two flags are the expected answers of IsActionTrigger and IsHardBypass.
struct ClassCase {
    const char* name;
    int condition;
    bool actionTrigger;
    bool hardBypass;
};
class NpcChatterConditionClasses : public ::testing::TestWithParam<ClassCase> {};
TEST_P(NpcChatterConditionClasses, DecideWhichGatesALinePasses) {
    const auto c = static_cast<NpcChatterCondition>(GetParam().condition);
    EXPECT_EQ(NpcChatterFloor::IsActionTrigger(c), GetParam().actionTrigger);
    EXPECT_EQ(NpcChatterFloor::IsHardBypass(c), GetParam().hardBypass);
}
// Each row with a hard bypass is also an action trigger, but not the other way round: 35, 50 or
// 200 are triggers only. The rows at the edges matter most. 99 lies between 98 and 100 yet has
// neither class, and 202 and 206 sit between the triggers 201 and 207, so one range from 200 to
// 209 would be wrong. 130 and 133 are tower lord numbers above the bypass families and get neither
// class.
INSTANTIATE_TEST_SUITE_P(
    Table, NpcChatterConditionClasses,
    ::testing::Values(ClassCase{"None", 0, false, false}, ClassCase{"Ambient", 1, false, false},
                      ClassCase{"HasGoddessTokens", 25, false, false}, ClassCase{"JustRevived", 30, false, false},
                      ClassCase{"FirstMeet", 32, false, false}, ClassCase{"AfterStrongKill", 34, false, false},
                      ClassCase{"AfterUpgrade", 35, true, false}, ClassCase{"AfterUpgradeLegend", 37, true, false},
                      ClassCase{"BossEncountered", 40, true, false}, ClassCase{"AfterSellBase", 50, true, false},
                      ClassCase{"AfterSellRare", 54, true, false}, ClassCase{"AfterBuyBase", 70, true, false},
                      ClassCase{"AfterBuyRare", 73, true, false}, ClassCase{"TowerLordEncounter", 80, true, true},
                      ClassCase{"TowerLordDifficultyEncounter", 86, true, true},
                      ClassCase{"OtherBossEncounter", 90, true, true}, ClassCase{"OtherBossTowerEcho", 98, true, true},
                      ClassCase{"NumberBetweenBossFamilies", 99, false, false},
                      ClassCase{"OtherBossPhase1", 100, true, true}, ClassCase{"OtherBossPhase3", 102, true, true},
                      ClassCase{"OtherBossHealInterrupted", 112, true, true},
                      ClassCase{"OtherBossPhaseShift", 122, true, true},
                      ClassCase{"RealTowerRepeatEncounter", 130, false, false},
                      ClassCase{"RealTowerSkill3", 133, false, false},
                      ClassCase{"AfterFloorClearGatekeeper", 200, true, false},
                      ClassCase{"AfterFloorClearTowerLord", 201, true, false},
                      ClassCase{"FirstMeetSecretRoom", 202, false, false},
                      ClassCase{"StockHasSkillItems", 206, false, false}, ClassCase{"AfterBuyUnique", 207, true, false},
                      ClassCase{"AfterBuyConsumableRare", 209, true, false}),
    test_support::CaseName{});

}  // namespace
}  // namespace game
