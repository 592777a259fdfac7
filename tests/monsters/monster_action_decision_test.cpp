// The decision loop of a monster: when it decides, what it chooses at the edges of its ranges,
// and how hard it walks.
#include <gtest/gtest.h>

#include "monster_action_test_world.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// The three outcomes one decision can have; Rest is the case where neither attackOn nor moveOn
// gets set.
enum class DecisionChoice { Attack, Approach, Rest };

// One row places the player at a chosen distance and names the expected outcome. Rows come in
// pairs on either side of a limit, such as 5.99 and 6.0 around a scanDist of 6.
struct DecisionCase {
    const char* name;
    float distance;  // from the monster's root to the player, along x
    float mulMoveSpeed;
    DecisionChoice expected;
};

class DecisionThresholds : public ::testing::TestWithParam<DecisionCase> {};

// Below twice mulMoveSpeed the monster attacks, below scanDist it approaches, otherwise it rests.
// Both comparisons are strict, so equality falls to the farther choice: with mulMoveSpeed 1.5 the
// limit is 3.0, where 2.99 attacks and 3.0 approaches.
TEST_P(DecisionThresholds, FirstDecisionChoosesByStrictComparisons) {
    const DecisionCase& c = GetParam();
    ActionWorld w;
    w.PlacePlayer({0.0f, 0.0f});
    auto m = w.AddMonster<MonsterAction>({-c.distance, 0.0f});
    m.action->mulMoveSpeed = c.mulMoveSpeed;
    m.action->SetMonsterAction(true);
    // The two runs straddle the first decision: 0.09 s stops just short of it, and 0.02 s more
    // reaches 0.11 s.
    w.Run(0.09f);
    EXPECT_FALSE(m.action->attackOn || m.action->moveOn) << "no decision before 0.1 s";
    w.Run(0.02f);
    EXPECT_FLOAT_EQ(m.action->dist, c.distance);
    // Checking both flags separates all three outcomes, since a resting monster must have neither
    // set.
    EXPECT_EQ(m.action->attackOn, c.expected == DecisionChoice::Attack);
    EXPECT_EQ(m.action->moveOn, c.expected == DecisionChoice::Approach);
    // Engaging widens the noticing range; resting leaves it.
    EXPECT_EQ(m.action->upScan, c.expected != DecisionChoice::Rest);
    EXPECT_FLOAT_EQ(m.action->scanDist, c.expected == DecisionChoice::Rest ? 6.0f : 9.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecisionThresholds,
    ::testing::Values(DecisionCase{"just inside twice mulMoveSpeed attacks", 1.99f, 1.0f, DecisionChoice::Attack},
                      DecisionCase{"exactly twice mulMoveSpeed approaches", 2.0f, 1.0f, DecisionChoice::Approach},
                      DecisionCase{"just inside twice a mulMoveSpeed of 1.5 attacks", 2.99f, 1.5f, DecisionChoice::Attack},
                      DecisionCase{"exactly twice a mulMoveSpeed of 1.5 approaches", 3.0f, 1.5f, DecisionChoice::Approach},
                      DecisionCase{"just inside scanDist approaches", 5.99f, 1.0f, DecisionChoice::Approach},
                      DecisionCase{"exactly scanDist rests", 6.0f, 1.0f, DecisionChoice::Rest},
                      DecisionCase{"beyond scanDist rests", 9.0f, 1.0f, DecisionChoice::Rest}),
    test_support::CaseName{});

// Starts at distance 9, outside the scanDist of 6, so the decision at 0.1 s rests and the loop
// keeps running. The next one comes at 0.1 + 0.5 = 0.6 s.
TEST(DecisionLoop, DecidesAfterATenthThenEveryHalfSecond) {
    ActionWorld w;
    w.PlacePlayer({0.0f, 0.0f});
    auto m = w.AddMonster<MonsterAction>({-9.0f, 0.0f});
    m.action->SetMonsterAction(true);
    w.Run(0.2f);
    ASSERT_TRUE(m.action->patternOn);
    EXPECT_FALSE(m.action->moveOn) << "out of range at the first decision";
    // In range from 0.2 s on: the next decision, at 0.6 s, starts the approach.
    m.body()->setPosition({-4.0f, 0.0f});
    // Reaches 0.58 s, just before the second decision; the 0.04 s run below then crosses it and
    // ends at 0.62 s.
    w.Run(0.38f);
    EXPECT_FALSE(m.action->moveOn) << "nothing is decided between two turns";
    w.Run(0.04f);
    EXPECT_TRUE(m.action->moveOn);
}

// An approach already under way must end when a later decision finds the player out of range,
// while the loop itself stays on.
TEST(DecisionLoop, RestingStopsARunningApproach) {
    ActionWorld w;
    w.PlacePlayer({0.0f, 0.0f});
    auto m = w.AddMonster<MonsterAction>({-4.0f, 0.0f});
    m.action->SetMonsterAction(true);
    w.Run(0.11f);
    ASSERT_TRUE(m.action->moveOn);
    m.body()->setPosition({-20.0f, 0.0f});  // beyond even the widened range
    // Runs from 0.11 s to 0.61 s, which takes in the decision at 0.6 s.
    w.Run(0.5f);
    EXPECT_FALSE(m.action->moveOn);
    EXPECT_TRUE(m.action->patternOn);
}

struct ApproachCase {
    const char* name;
    float aniSpeed;
    float mulMoveSpeed;
};

class ApproachForce : public ::testing::TestWithParam<ApproachCase> {};

// One push of the approach: 150 x aniSpeed^2 x mulMoveSpeed x mass for one physics step, so the
// body gains 3 x aniSpeed^2 x mulMoveSpeed units/s whatever its mass.
TEST_P(ApproachForce, OnePushGrowsWithTheSquareOfTheAnimationSpeed) {
    const ApproachCase& c = GetParam();
    ActionWorld w;
    w.PlacePlayer({0.0f, 0.0f});
    // The pivot sits 0.25 above the root, so a y of -0.25 levels it with the player and the push
    // has no vertical part. Zero damping keeps the whole gain measurable.
    auto m = w.AddMonster<MonsterAction>({-4.0f, -0.25f}, /*damping=*/0.0f);
    m.action->mulMoveSpeed = c.mulMoveSpeed;
    m.action->SetAniPlaySpeed(c.aniSpeed);
    m.action->SetMonsterAction(true);
    ASSERT_TRUE(w.RunUntil([&] { return m.action->moveOn; }, 0.2f));
    w.Run(0.03f);  // the push's physics step, before the next push at 0.05 s
    const rt::Vec2 v = m.body()->velocity();
    // Over a 0.02 s step the mass cancels: 150 x 0.02 = 3. Animation speed 2 gives 3 x 4 = 12
    // units/s, and mulMoveSpeed 1.5 gives 4.5.
    EXPECT_NEAR(v.x, 3.0f * c.aniSpeed * c.aniSpeed * c.mulMoveSpeed, 1e-3f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
    EXPECT_LT(m.obj->transform().localScale().x, 0.0f) << "a left-facing sprite mirrored to face right";
}

INSTANTIATE_TEST_SUITE_P(Table, ApproachForce,
                         ::testing::Values(ApproachCase{"animation speed 1", 1.0f, 1.0f},
                                           ApproachCase{"animation speed 2 pushes four times as hard", 2.0f, 1.0f},
                                           ApproachCase{"mulMoveSpeed 1.5", 1.0f, 1.5f}),
                         test_support::CaseName{});

// baseSpriteDirec is -1 for art drawn facing left and 1 for art facing right. An expectedScaleX of
// -1 means mirrored, 1 means left as drawn.
struct FacingCase {
    const char* name;
    int baseSpriteDirec;
    float targetDx;  // target's offset from the pivot, along x
    float expectedScaleX;
};

class ApproachFacing : public ::testing::TestWithParam<FacingCase> {};

TEST_P(ApproachFacing, TurnsOnlyPastAOneUnitDeadZone) {
    const FacingCase& c = GetParam();
    ActionWorld w;
    w.PlacePlayer({0.0f, 0.0f});
    // The height of 3.25 keeps the monster in the approach range: an offset of 1.5 alone would be
    // under the attack limit of 2, but the full distance is about 3.6.
    auto m = w.AddMonster<MonsterAction>({-c.targetDx, 3.25f});
    m.action->baseSpriteDirec = c.baseSpriteDirec;
    m.action->SetMonsterAction(true);
    ASSERT_TRUE(w.RunUntil([&] { return m.action->moveOn; }, 0.2f));
    EXPECT_EQ(m.obj->transform().localScale().x, c.expectedScaleX);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ApproachFacing,
    ::testing::Values(FacingCase{"left-facing sprite mirrored for a target right", -1, 1.5f, -1.0f},
                      FacingCase{"left-facing sprite kept for a target left", -1, -1.5f, 1.0f},
                      FacingCase{"right-facing sprite kept for a target right", 1, 1.5f, 1.0f},
                      FacingCase{"right-facing sprite mirrored for a target left", 1, -1.5f, -1.0f},
                      FacingCase{"no turn within the dead zone", -1, 0.9f, 1.0f},
                      FacingCase{"another facing value never turns", 0, 1.5f, 1.0f}),
    test_support::CaseName{});

// The bar is a child of the monster, so mirroring the parent would also mirror its picture and
// swap its side. Flip counters both by negating the bar's own x scale and x offset: -0.2 under
// scale 1 and 0.2 under scale -1 both give world x 4.8.
TEST(Facing, HealthBarStaysReadableAndOnTheSameSide) {
    ActionWorld w;
    auto m = w.AddMonster<MonsterAction>({5.0f, 5.0f});
    rt::GameObject* bar = w.world.scene.createObject("HealthBar", m.obj);
    bar->transform().setLocalPosition({-0.2f, 1.0f});
    // Flip reaches the bar through this pointer.
    m.info->healthBarTf = &bar->transform();

    m.action->Flip(false);
    EXPECT_EQ(m.obj->transform().localScale().x, -1.0f);
    EXPECT_EQ(bar->transform().localScale().x, -1.0f) << "mirrored twice reads straight";
    EXPECT_EQ(bar->transform().localPosition().x, 0.2f) << "still left of the body in the world";
    EXPECT_LT(bar->transform().position().x, 5.0f);

    // Repeating the same direction must change nothing; a Flip that simply negated the scale would
    // turn the monster back here.
    m.action->Flip(false);
    EXPECT_EQ(m.obj->transform().localScale().x, -1.0f) << "a scale of the wanted sign is left alone";
    EXPECT_EQ(bar->transform().localPosition().x, 0.2f);

    // Turning back restores the starting scale and offset, so repeated turns don't make the bar
    // drift.
    m.action->Flip(true);
    EXPECT_EQ(m.obj->transform().localScale().x, 1.0f);
    EXPECT_EQ(bar->transform().localScale().x, 1.0f);
    EXPECT_EQ(bar->transform().localPosition().x, -0.2f);
}

}  // namespace
}  // namespace game::test
