// The demon realm's combat formulas: the health and power curve of the later mythic
// difficulties, the per-cast damage floor and the one-second soft cap on the player's hits.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "demonrealm/demon_boss_damage_floor.h"
#include "demonrealm/demon_boss_damage_soft_cap.h"
#include "demonrealm/demon_realm_combat_curve.h"
#include "demonrealm/demon_realm_recovery_rule.h"
#include "dungeon/stage_manager.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/random.h"
#include "shops/reload_rewarded_ads_button.h"
#include "support/case_name.h"

namespace game {
namespace {

using rt::BigInt;
using Curve = DemonRealmCombatCurve;
using Floor = DemonBossDamageFloor;
using SoftCap = DemonBossDamageSoftCap;

// ---------------------------------------------------------------------------------------------
// Curve

struct CurveCase {
    const char* name;
    int level;
    int difficulty;
    // Each difficulty step past 6 multiplies the power by 0.8, so 7 gives 0.8 and 8 gives 0.8 x
    // 0.8 = 0.64.
    double power;
    // The bare shifted level, before any limit to the table: level 100 at difficulty 8 is expected
    // as 100 - 240 = -140, not as 0.
    int shiftedLevel;
};
// GoogleTest finds this overload by argument-dependent lookup, so a failing case is reported by
// its name instead of as raw bytes.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class CombatCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CombatCurve, ScalesPowerByDifficultyAndNeverRaisesHealth) {
    const CurveCase& c = GetParam();
    EXPECT_DOUBLE_EQ(Curve::PowerScale(c.difficulty), c.power);
    EXPECT_EQ(Curve::ShiftedHealthLevel(c.level, c.difficulty), c.shiftedLevel);
    const double h = Curve::HealthScale(c.level, c.difficulty);
    // Up to the first mythic the scale must be exactly 1.0. From 7 on only the range is checked
    // here, and the exact ratio is worked out in the test below.
    if (c.difficulty <= 6) {
        EXPECT_EQ(h, 1.0);
    }
    EXPECT_LE(h, 1.0);
    EXPECT_GT(h, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Table, CombatCurve,
                         ::testing::Values(CurveCase{"normal difficulty", 30, 0, 1.0, 30},
                                           CurveCase{"hero", 400, 5, 1.0, 400},
                                           CurveCase{"first mythic", 470, 6, 1.0, 470},
                                           CurveCase{"mythic II", 540, 7, 0.8, 540 - 124},
                                           CurveCase{"mythic III", 610, 8, 0.64, 610 - 240},
                                           CurveCase{"mythic III at a low level", 100, 8, 0.64, 100 - 240},
                                           CurveCase{"mythic II past the table", 2600, 7, 0.8, 2600 - 124}),
                         test_support::CaseName{});

// Rebuilds the health scale by hand: the table value at the shifted level over the value at the
// real level, times one factor per mythic step, held to 1. Level 600 keeps each shifted index
// inside the table: 476, 360 and 198.
TEST(CombatCurve, HealthScaleIsTheLevelValueRatioTimesTheMythicSteps) {
    const int level = 600;
    // About 3.47. Because this factor is above 1, the product could exceed the unshifted health,
    // which is why each expectation goes through std::min.
    const double f7 = 350.0 / 100.85474929749552;
    const double expected7 = std::min(1.0, f7 * MonsterInfo::levelValue[level - 124] / MonsterInfo::levelValue[level]);
    EXPECT_DOUBLE_EQ(Curve::HealthScale(level, 7), expected7);
    // The steps multiply: about 3.47 x 4.35 = 15.08 for difficulty 8.
    const double f8 = f7 * (350.0 / 80.52447516420484);
    const double expected8 = std::min(1.0, f8 * MonsterInfo::levelValue[level - 240] / MonsterInfo::levelValue[level]);
    EXPECT_DOUBLE_EQ(Curve::HealthScale(level, 8), expected8);
    // Difficulty 9 shifts further, to 600 - 240 + 110 - 272 = 198, but keeps the factor of
    // difficulty 8; there is no third step.
    EXPECT_DOUBLE_EQ(Curve::HealthScale(level, 9), std::min(1.0, f8 * MonsterInfo::levelValue[level - 240 + 110 - 272] /
                                                                     MonsterInfo::levelValue[level]));
}

TEST(CombatCurve, NeverAboveOneOverEveryLevelAtTheLaterMythics) {
    // The loop begins at level 0, where the shifted level is negative, and runs beyond the table's
    // end, so both ends of the lookup are covered. Steps of 7 still leave at least one level past
    // the last entry.
    for (int difficulty : {7, 8})
        for (int level = 0; level < MonsterInfo::kLevelValueCount + 10; level += 7)
            ASSERT_LE(Curve::HealthScale(level, difficulty), 1.0) << "level " << level << " difficulty " << difficulty;
}

// ---------------------------------------------------------------------------------------------
// Damage floor

struct FloorCase {
    const char* name;
    // The budget of the whole cast in basis points of the maximum health, where 10000 is all of
    // it.
    int total;
    // The most one hit may take from the budget, in basis points; -1 lets a single hit take the
    // whole total.
    int perHit;
    std::int64_t maxHp;
    std::vector<std::int64_t> minimums;  // one per hit, in order
    // What is left of the budget in basis points, not in health.
    int remainingAfter;
};
void PrintTo(const FloorCase& c, std::ostream* os) { *os << c.name; }

class DamageFloor : public ::testing::TestWithParam<FloorCase> {};

// One floor serves all hits of a case, since each Consume lowers the budget the next one sees.
// With total 2500 and share 1000 on 10000 health the hits take 1000, 1000 and then the remaining
// 500.
TEST_P(DamageFloor, EachHitTakesItsShareUntilTheBudgetIsSpent) {
    const FloorCase& c = GetParam();
    std::shared_ptr<Floor> floor = Floor::Create(c.total, c.perHit);
    for (std::size_t i = 0; i < c.minimums.size(); ++i)
        EXPECT_EQ(floor->Consume(c.maxHp), BigInt(c.minimums[i])) << "hit " << i + 1;
    EXPECT_EQ(floor->Remaining(), c.remainingAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamageFloor,
    ::testing::Values(FloorCase{"a total above the whole is held to 10000", 12000, -1, 5000, {5000, 0}, 0},
                      FloorCase{"three tenths and nothing for the fourth", 3000, 1000, 5000, {500, 500, 500, 0}, 0},
                      FloorCase{"the last hit takes what is left", 2500, 1000, 10000, {1000, 1000, 500, 0}, 0},
                      FloorCase{"no health takes nothing and keeps the budget", 3000, 1000, 0, {0, 0}, 3000},
                      FloorCase{"a negative total holds nothing", -50, -1, 5000, {0}, 0},
                      FloorCase{"the share truncates", 500, -1, 999, {49}, 0},
                      FloorCase{"a health beyond 32 bits", 500, -1, 9'000'000'000'000, {450'000'000'000}, 0}),
    test_support::CaseName{});

// WithPerHit makes a second floor that draws on the same budget. The tick takes 500 of 3000, the
// cast then gets only the 2500 left although its own share is 3000, and the next tick gets
// nothing.
TEST(DamageFloor, FloorsWithAnotherShareDrainOneBudget) {
    std::shared_ptr<Floor> cast = Floor::Create(3000, 3000);
    std::shared_ptr<Floor> tick = cast->WithPerHit(500);
    EXPECT_EQ(tick->Consume(10000), BigInt(500));
    EXPECT_EQ(cast->Remaining(), 2500);
    EXPECT_EQ(cast->Consume(10000), BigInt(2500));
    EXPECT_EQ(tick->Consume(10000), BigInt(0));
    // A negative share given to the constructor takes nothing.
    EXPECT_EQ(cast->WithPerHit(-5)->perHitBasisPoints, 0);
}

// A scene holding just a StageManager, which the floor and revival tests move in and out of the
// realm through Enter.
class FloorStage {
public:
    FloorStage() {
        rt::Scene::setCurrent(&scene);
        stage = scene.createObject("GameManager")->addComponent<StageManager>();
        stage->tower = {2, 3, 7};
    }
    // The scene is shut down while it is still the current one, and the current pointer is cleared
    // before the member it refers to is destroyed.
    ~FloorStage() {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
    }
    // The marker is static and outlives a call, so it is cleared first; otherwise Enter(6, false)
    // after Enter(6, true) would still count as marked.
    void Enter(int difficulty, bool marked) {
        DemonRealmRecoveryRule::ClearStageMarker();
        stage->nowStatusInOtherWorld = true;
        stage->other = {9, 1, difficulty};
        if (marked) DemonRealmRecoveryRule::MarkRealTowerStage();
    }
    rt::Scene scene;
    // Belongs to an object in the scene, so it is valid only until the scene shuts down.
    StageManager* stage = nullptr;
};

// A stand-in demon boss: the test answers for the demon boss class.
class DemonOwner : public MonsterInfo {};
// Installs the boss check for the length of one test. The hook is static, so the destructor has to
// take it out again or it would answer in later tests too.
struct DemonBossAnswer {
    DemonBossAnswer() {
        // The cast goes through a pointer because a failed pointer cast gives null, while a failed
        // reference cast would throw.
        Floor::isDemonRealmBoss = [](const MonsterInfo& m) { return dynamic_cast<const DemonOwner*>(&m) != nullptr; };
    }
    ~DemonBossAnswer() { Floor::isDemonRealmBoss = nullptr; }
};

// Breaks one condition at a time: the kind of owner, then the difficulty, then the stage marker.
// Each alone must lead to a null floor.
TEST(DamageFloor, OnlyADemonBossInTheRealmGetsAFloor) {
    DemonBossAnswer answer;
    FloorStage s;
    MonsterInfo* plain = s.scene.createObject("Plain")->addComponent<MonsterInfo>();
    DemonOwner* demon = s.scene.createObject("Demon")->addComponent<DemonOwner>();

    s.Enter(7, true);
    EXPECT_EQ(Floor::ForBoss(plain, 500, -1), nullptr) << "an ordinary monster";
    EXPECT_EQ(Floor::ForBoss(nullptr, 500, -1), nullptr) << "no owner";
    std::shared_ptr<Floor> contact = Floor::ForBoss(demon, 500, -1);
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(contact->Remaining(), 500);
    // The -1 passed in has been resolved to the total of 500 by the time the floor exists.
    EXPECT_EQ(contact->perHitBasisPoints, 500);
    // The two-argument form reads the per-hit share as -1: one hit may take the whole budget.
    std::shared_ptr<Floor> shield = Floor::ForBoss(demon, 3000);
    ASSERT_NE(shield, nullptr);
    // 1000 x 3000 / 10000 = 300, which spends the budget in one hit.
    EXPECT_EQ(shield->Consume(1000), BigInt(300));
    EXPECT_EQ(shield->Remaining(), 0);

    s.Enter(5, true);
    EXPECT_EQ(Floor::ForBoss(demon, 500, -1), nullptr) << "a test spawn below the mythic difficulties";
    s.Enter(8, false);
    EXPECT_EQ(Floor::ForBoss(demon, 500, -1), nullptr) << "an unmarked stage";
}

// The difficulty is 6 both times, so the marker alone decides the answer.
TEST(ReloadRewardedAdsButton, TheAdRevivalIsBlockedOnlyInTheRealm) {
    FloorStage s;
    s.Enter(6, true);
    EXPECT_TRUE(ReloadRewardedAdsButton::IsResurrectionBlocked(s.stage));
    s.Enter(6, false);
    EXPECT_FALSE(ReloadRewardedAdsButton::IsResurrectionBlocked(s.stage));
}

// ---------------------------------------------------------------------------------------------
// Soft cap

struct CapHit {
    // Seconds on the clock handed to Apply; within a case they must not go backwards.
    double time;
    std::int64_t damage;
    bool secondPhase;
    bool shield;
    // The amount Apply returns for this hit, after the cap and after the shield's halving.
    std::int64_t passes;
};
struct CapCase {
    const char* name;
    std::int64_t maxHp;
    std::vector<CapHit> hits;
};
void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }

class SoftCapWindow : public ::testing::TestWithParam<CapCase> {};

// The expected values fit one formula. The threshold is 3% of the maximum health, or 1% in the
// second phase; beyond it the window's total grows by k x ln(1 + excess / k), with k = 0.1% of the
// maximum. For 50,000 on 1,000,000 that is 30,000 + 1000 x ln 21 = 33,044.
TEST_P(SoftCapWindow, LetsThroughTheThresholdAndALogarithmicTail) {
    const CapCase& c = GetParam();
    SoftCap cap;
    for (std::size_t i = 0; i < c.hits.size(); ++i) {
        const CapHit& h = c.hits[i];
        // A hit gets the growth of the allowed total, not a cap of its own. After 20,000 a hit of
        // 50,000 brings the raw total to 70,000, the allowed total to 33,713 and the hit itself to
        // 13,713.
        EXPECT_EQ(cap.Apply(BigInt(h.damage), BigInt(c.maxHp), h.time, h.secondPhase, h.shield), BigInt(h.passes))
            << "hit " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SoftCapWindow,
    ::testing::Values(
        CapCase{"below the threshold then a burst in the same second",
                1'000'000,
                {{0.0, 20'000, false, false, 20'000}, {0.5, 50'000, false, false, 13'713}}},
        CapCase{"a lone burst", 1'000'000, {{0.0, 50'000, false, false, 33'044}}},
        CapCase{"two hits more than a second apart", 1'000'000,
                {{0.0, 20'000, false, false, 20'000}, {1.2, 20'000, false, false, 20'000}}},
        CapCase{"a hit exactly a second later starts a new window", 1'000'000,
                {{0.0, 30'000, false, false, 30'000}, {1.0, 30'000, false, false, 30'000}}},
        CapCase{"the second phase lowers the threshold to one percent", 1'000'000,
                {{0.0, 10'000, true, false, 10'000}, {0.1, 10'000, true, false, 2'397}}},
        CapCase{"the shield halves what passes", 1'000'000,
                {{0.0, 50'000, false, true, 16'522}, {0.2, 20'000, false, false, 669}}},
        CapCase{"beyond the threshold a further hit gets only the tail's growth", 1'000'000,
                {{0.0, 40'000, false, false, 32'397}, {0.3, 1'000, false, false, 87}}},
        CapCase{"no damage passes unchanged", 1'000'000, {{0.0, 0, false, false, 0}, {0.1, -5, false, false, -5}}},
        CapCase{"no maximum health passes the damage", 0, {{0.0, 500, false, false, 500}}},
        CapCase{"a tiny boss lets at least one point through", 10, {{0.0, 5, false, false, 1}}}),
    test_support::CaseName{});

// The shield halves only what is returned. The window must still record the full 33,044, or the
// next hit would be granted the withheld half: in the table the following 20,000 passes 33,713 -
// 33,044 = 669.
TEST(SoftCapWindow, TheShieldedWindowCountsTheWholeAmount) {
    SoftCap cap;
    EXPECT_EQ(cap.Apply(BigInt(50'000), BigInt(1'000'000), 0.0, false, true), BigInt(16'522));
    EXPECT_EQ(cap.AppliedWindow(), BigInt(33'044));
    EXPECT_EQ(cap.RawWindow(), BigInt(50'000));
    cap.Reset();
    EXPECT_TRUE(cap.Hits().empty());
    EXPECT_EQ(cap.RawWindow(), BigInt(0));
}

// The fixed seed makes a failure repeatable. The draws cover bosses from 1 health up and hits far
// above the threshold.
TEST(SoftCapWindow, NeverMoreThanTheHitNorLessThanNothing) {
    rt::Random::setSeed(41);
    for (int run = 0; run < 40; ++run) {
        SoftCap cap;
        const BigInt maxHp(rt::Random::range(1, 5'000'000));
        double t = 0.0;
        BigInt total;
        for (int i = 0; i < 30; ++i) {
            // Gaps of up to 0.6 seconds let some hits share a window while older ones drop out of
            // it.
            t += rt::Random::range(0.0f, 0.6f);
            const BigInt hit(rt::Random::range(1, 400'000));
            // The phase may change from hit to hit, so the threshold can fall from 3% to 1% in
            // mid-window. The allowed total may then lie below what has already passed, and the
            // result must stop at 0 instead of going negative.
            const bool second = rt::Random::range(0, 2) == 1;
            const BigInt passed = cap.Apply(hit, maxHp, t, second, false);
            ASSERT_LE(passed, hit);
            ASSERT_GE(passed, BigInt(0));
            ASSERT_GE(cap.AppliedWindow(), BigInt(1)) << "the window never allows a total below 1";
            ASSERT_LE(cap.AppliedWindow(), cap.RawWindow());
        }
    }
}

}  // namespace
}  // namespace game
