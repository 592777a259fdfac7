// The slime monsters' rewards and drops (what a death pays at the run's multipliers, the drop
// factor, the drop rolls by type, the jellies' kind and tier by difficulty), the boss's bouncing
// dash (its pushes and its bounce off walls) and the dashing slime's reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/special/slime_boss_monster_action.h"
#include "monsters/slime_monster_actions.h"
#include "monsters/slime_world_monster_info.h"
#include "platform/data/random.h"
#include "support/case_name.h"

namespace game {
namespace {

// Drives one PayAt call and holds its expected result. The gold and exp multipliers are
// percentages, so 100 stands for no bonus and 340 for 3.4 times, while zirlLv is a plain level.
struct PayCase {
    const char* name;
    long long gold;
    int zirl;
    long long exp;
    int goldMul100;
    int zirlLv;
    int expMul100;
    long long paidGold;
    int paidZirl;
    long long passedExp;
};

class SlimeRewards : public ::testing::TestWithParam<PayCase> {};

// Each row varies one currency and leaves the others at zero or unmultiplied, except the row
// without options, which checks that all three are paid independently of each other.
TEST_P(SlimeRewards, PaidThroughTheRunsMultipliers) {
    const PayCase& c = GetParam();
    const SlimeWorldMonsterInfo::Rewards r =
        SlimeWorldMonsterInfo::PayAt(c.gold, c.zirl, c.exp, c.goldMul100, c.zirlLv, c.expMul100);
    EXPECT_EQ(r.gold, rt::BigInt(c.paidGold));
    EXPECT_EQ(r.zirl, c.paidZirl);
    EXPECT_EQ(r.exp, rt::BigInt(c.passedExp));
}

// Gold is cut down after the multiplier: 3 x 1.5 = 4.5 pays 4. Zirl grows by its own amount per
// level: 3 x (1 + 20) = 63. Exp is doubled even without a bonus, so 5 passes on 10, and 50 at 740
// gives 50 x 2 x 7.4 = 740.
INSTANTIATE_TEST_SUITE_P(Table, SlimeRewards,
                         ::testing::Values(PayCase{"GoldAt340", 100, 0, 0, 340, 0, 100, 340, 0, 0},
                                           PayCase{"ZirlAtTotal20", 0, 3, 0, 100, 20, 100, 0, 63, 0},
                                           PayCase{"ExpAt740", 0, 0, 50, 100, 0, 740, 0, 0, 740},
                                           PayCase{"NoOptionsDoubleExp", 7, 1, 5, 100, 0, 100, 7, 1, 10},
                                           PayCase{"GoldTruncated", 3, 0, 0, 150, 0, 100, 4, 0, 0},
                                           PayCase{"NothingPaysNothing", 0, 0, 0, 640, 20, 740, 0, 0, 0}),
                         test_support::CaseName{});

// The base factor is 1.7 and the last argument is added to it as a fraction: 1.7 + 2.4 = 4.1. The
// flag and the two bonuses of 0.1 and 0.2 together raise it by 0.5.
TEST(SlimeDropFactor, BaseDropPotionAndOptions) {
    EXPECT_FLOAT_EQ(SlimeWorldMonsterInfo::DropFactor(false, 0.0f, 0.0f, 0.0f), 1.7f);
    EXPECT_FLOAT_EQ(SlimeWorldMonsterInfo::DropFactor(false, 0.0f, 0.0f, 2.4f), 4.1f) << "a Drop total of 240";
    EXPECT_FLOAT_EQ(SlimeWorldMonsterInfo::DropFactor(true, 0.1f, 0.2f, 0.0f), 2.2f);
}

// Records the drops of one death.
struct Recorder final : SlimeWorldMonsterInfo::DropSink {
    int jellies = 0;
    // Kept as lists rather than counters, so that a comparison fails on a wrong value, a wrong
    // order or a drop reported twice.
    std::vector<int> seconds;
    std::vector<int> artifacts;
    void Jelly() override { ++jellies; }
    void PlusSeconds(int s) override { seconds.push_back(s); }
    void Artifact(int id) override { artifacts.push_back(id); }
};

// One death with its scripted rolls and the drops it must report. The rolls are fractions of 1
// while the thresholds are percentages, so a roll of 0.0054 stands for 0.54 %.
struct DropCase {
    const char* name;
    int monType;
    float f;
    int difficulty;
    int monTower;
    int slimeNum;
    std::vector<double> rolls;  // r / 100, in draw order
    int jellies;
    std::vector<int> seconds;
    std::vector<int> artifacts;
};

class SlimeDrops : public ::testing::TestWithParam<DropCase> {};

TEST_P(SlimeDrops, RolledByTypeWithTheDropFactor) {
    const DropCase& c = GetParam();
    rt::ScriptedRandom script;
    for (double u : c.rolls) script.pushUnit(u);
    // RollDrops takes no random source as an argument, so the script has to be in place before the
    // call. It is declared before this guard and therefore outlives it.
    rt::Random::ScopedSource use(script);
    Recorder rec;
    SlimeWorldMonsterInfo::RollDrops(c.monType, c.f, c.difficulty, c.monTower, c.slimeNum, rec);
    EXPECT_EQ(rec.jellies, c.jellies);
    EXPECT_EQ(rec.seconds, c.seconds);
    EXPECT_EQ(rec.artifacts, c.artifacts);
    // Together the two counts fix the exact number of draws: nothing scripted is left over and
    // nothing was drawn past the script. An added or dropped roll fails here even if the drops
    // still match.
    EXPECT_EQ(script.remaining(), 0u);
    EXPECT_EQ(script.exhaustedDraws(), 0u);
}

// With a factor of 1.7 the boss's jelly limit is 37.4 % and its artifact limit 68 %, so 0.37 and
// 0.67 succeed and 0.69 misses. The boss makes three draws in each row, two for jellies and one
// for the artifact, and the seven seconds need none. A negative limit fails even a roll of 0.0,
// because a roll has to lie below it. The last row scripts no rolls, so an unhandled type must not
// draw at all.
INSTANTIATE_TEST_SUITE_P(
    Table, SlimeDrops,
    ::testing::Values(
        // F 1.7: a jelly below 0.00255 %, a 1 s pick-up below 0.55 %.
        DropCase{"NormalJellyJustBelow", 0, 1.7f, 0, 11, 0, {0.0000254, 0.9}, 1, {}, {}},
        DropCase{"NormalJellyJustAbove", 0, 1.7f, 0, 11, 0, {0.0000256, 0.9}, 0, {}, {}},
        DropCase{"NormalPickUpBelow055", 0, 1.7f, 0, 11, 0, {0.5, 0.0054}, 0, {1}, {}},
        DropCase{"NormalNoPickUpAbove055", 0, 1.7f, 0, 11, 0, {0.5, 0.0056}, 0, {}, {}},
        // F 1.7: a jelly below 0.017 %, a 3 s pick-up below 0.7 %.
        DropCase{"SpecialJellyBelow", 1, 1.7f, 0, 11, 0, {0.000169, 0.0069}, 1, {3}, {}},
        DropCase{"SpecialNothingAbove", 1, 1.7f, 0, 11, 0, {0.000171, 0.0071}, 0, {}, {}},
        // World 11 at difficulty 2: jellies below 1.7 x 22 %, the artifact below 1.7 x 40 %.
        DropCase{"BossAlwaysSevenSeconds", 390, 1.7f, 2, 11, 1, {0.99, 0.99, 0.99}, 0, {7}, {}},
        DropCase{"BossTwoJelliesAndArtifact01", 390, 1.7f, 2, 11, 1, {0.37, 0.37, 0.67}, 2, {7}, {13037}},
        DropCase{"BossArtifactJustMissed", 390, 1.7f, 2, 11, 1, {0.99, 0.37, 0.69}, 1, {7}, {}},
        // World 20 at difficulty 2: a chance of F x (-5) % never succeeds.
        DropCase{"BossWorld20NeverItsArtifact", 390, 4.1f, 2, 20, 0, {0.99, 0.99, 0.0}, 0, {7}, {}},
        DropCase{"OtherTypesDropNothing", 100, 1.7f, 0, 11, 0, {}, 0, {}, {}}),
    test_support::CaseName{});

// Two draws decide the item: an integer for the kind, then a real for the tier.
struct JellyCase {
    const char* name;
    int difficulty;
    int kindDraw;
    double tierUnit;
    int item;
};

class SlimeJellyKind : public ::testing::TestWithParam<JellyCase> {};

TEST_P(SlimeJellyKind, KindThenTierByDifficulty) {
    const JellyCase& c = GetParam();
    rt::ScriptedRandom script;
    // The order matters: the kind is drawn before the tier, from one queue.
    script.pushInt(c.kindDraw).pushUnit(c.tierUnit);
    rt::Random::ScopedSource use(script);
    EXPECT_EQ(SlimeWorldMonsterInfo::JellyItemFor(c.difficulty), c.item);
    // The tier roll is used up even at difficulty 0 and 12, where the expected item has tier 0.
    // Skipping it there would leave a draw behind.
    EXPECT_EQ(script.remaining(), 0u);
}

// The kind changes at draws 45, 75, 85 and 95 and shows in the last digit of the item. At
// difficulty 4 the tier changes at 60 %: 0.599 gives 12810 and 0.601 gives 12820.
INSTANTIATE_TEST_SUITE_P(Table, SlimeJellyKind,
                         ::testing::Values(JellyCase{"ExpAtDraw44", 0, 44, 0.0, 12800},
                                           JellyCase{"GoldAtDraw45", 0, 45, 0.0, 12801},
                                           JellyCase{"DropAtDraw75", 0, 75, 0.0, 12802},
                                           JellyCase{"ZirlAtDraw85", 0, 85, 0.0, 12803},
                                           JellyCase{"TimeAtDraw95", 0, 95, 0.0, 12804},
                                           JellyCase{"Difficulty4Tier1Below60", 4, 0, 0.599, 12810},
                                           JellyCase{"Difficulty4Tier2From60", 4, 0, 0.601, 12820},
                                           JellyCase{"Difficulty9Tier4", 9, 99, 0.95, 13814},
                                           JellyCase{"Difficulty12AlwaysTier0", 12, 1, 0.99, 12800}),
                         test_support::CaseName{});

// Pushes count from 0, so 34 and 69 are the last of 35 and 70. Both pairs fit a straight line:
// -600 + 6 x 34 = -396 and 1775 - 35 x 69 = -640. The dash scale ends below zero, which brakes the
// boss.
TEST(SlimeBossBounce, WindUpBackwardThenDashBraking) {
    EXPECT_FLOAT_EQ(SlimeBossMonsterAction::BounceWindUpScale(0), -600.0f);
    EXPECT_FLOAT_EQ(SlimeBossMonsterAction::BounceWindUpScale(34), -396.0f);
    EXPECT_FLOAT_EQ(SlimeBossMonsterAction::BounceDashScale(0), 1775.0f);
    EXPECT_FLOAT_EQ(SlimeBossMonsterAction::BounceDashScale(69), -640.0f);
    EXPECT_EQ(SlimeBossMonsterAction::kWindUpPushes, 35);
    EXPECT_EQ(SlimeBossMonsterAction::kDashPushes, 70);
    EXPECT_EQ(SlimeBossMonsterAction::kArmedPush, 5);
}

struct BounceCase {
    const char* name;
    rt::Vec2 contact;
    bool horizontal;
    rt::Vec2 direction;
    rt::Vec2 velocity;
};

class SlimeBossWall : public ::testing::TestWithParam<BounceCase> {};

TEST_P(SlimeBossWall, ReflectsOffTheSideItTouched) {
    const BounceCase& c = GetParam();
    // The velocity is the unit direction times 10. Both are passed to Bounce and changed in place,
    // and each must have the same component negated.
    rt::Vec2 direction{0.6f, 0.8f};
    rt::Vec2 velocity{6.0f, 8.0f};
    EXPECT_EQ(SlimeBossMonsterAction::Bounce(c.contact, {10.0f, 10.0f}, direction, velocity), c.horizontal);
    EXPECT_EQ(direction, c.direction);
    EXPECT_EQ(velocity, c.velocity);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SlimeBossWall,
    ::testing::Values(BounceCase{"RightWall", {11.0f, 10.4f}, true, {-0.6f, 0.8f}, {-6.0f, 8.0f}},
                      BounceCase{"TopWall", {10.0f, 11.4f}, false, {0.6f, -0.8f}, {6.0f, -8.0f}},
                      // Measured from 0.4 above the position: 0.5 across against 0.6 down is the floor side.
                      BounceCase{"CornerMeasuredFromTheRaisedCentre", {10.5f, 9.8f}, false, {0.6f, -0.8f},
                                 {6.0f, -8.0f}}),
    test_support::CaseName{});

// The limit is the product of the last two arguments, here 3.64, and the comparison is strict: a
// distance equal to it still moves, and 0.001 less attacks.
TEST(SlimeReach, ADashingSlimeExactlyAtItsReachMoves) {
    EXPECT_FALSE(SlimeMonsterAction::AttacksAt(2.8f * 1.3f, 1.3f, SlimeStraightMonsterAction::kReach));
    EXPECT_TRUE(SlimeMonsterAction::AttacksAt(2.8f * 1.3f - 0.001f, 1.3f, SlimeStraightMonsterAction::kReach));
    EXPECT_FALSE(SlimeMonsterAction::AttacksAt(2.0f, 1.0f, 2.0f)) << "the crawler at twice its speed moves";
}

// At distance 5, inside the range of 8, the force stays at 300. At 58 the slime is 50 beyond the
// range, which doubles it to 600.
TEST(SlimeCrawl, GrowsBeyondTheNoticingRange) {
    EXPECT_FLOAT_EQ(SlimeMonsterAction::CrawlForce(1.0f, 1.0f, 2.0f, 5.0f, 8.0f), 300.0f);
    EXPECT_FLOAT_EQ(SlimeMonsterAction::CrawlForce(1.0f, 1.0f, 2.0f, 58.0f, 8.0f), 600.0f) << "50 units beyond: x2";
}

}  // namespace
}  // namespace game
