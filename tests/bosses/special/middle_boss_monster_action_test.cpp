// The special monsters' shared body: the decision tick as a table of cases, the knock-back's
// waits and what a push does during and after a skill, the long-delay dash aiming at the player
// while an ally is the target, deactivation and the first-pattern switch.
#include <gtest/gtest.h>

#include <vector>

#include "bosses/special/sp_magic_missile_monster_action.h"
#include "player/player_info.h"
#include "special_test_world.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// The monster stands at the origin and the target d units to its right. From R on the target
// counts as far and neither skill nor dash is rolled: with R 7.5, a distance of 7.5 starts an
// approach without a scripted roll, while 7.49 goes on to the skill gate.
struct DecisionCase {
    const char* name;
    int tower, kind;  // 0/2 magic missile (R 7.5, G 11), 1/2 around swing (R 5, G 12), 0/3 bounce ball (R 8)
    float d;
    int delayCnt;
    std::vector<int> rolls;  // the integer draws the step must take, in order
    SpecialDecision expected;
    // The table fills these by position, so a new field belongs after scanDist; put in earlier, it
    // would shift the trailing flags of the cases.
    bool attackOn = false, pushed = false, skillOn = false, dead = false, approaching = false;
    float scanDist = 20.0f;
};

class SpecialDecisionTick : public ::testing::TestWithParam<DecisionCase> {};

// The player is parked 60 units up, so a near decision has to come from the distance to the
// target.
TEST_P(SpecialDecisionTick, TakesTheDecisionOfTheCase) {
    const DecisionCase& c = GetParam();
    SpecialWorld w;
    w.PlacePlayer({0.0f, 60.0f});
    auto s = w.AddSpecial({0.0f, 0.0f}, c.tower, c.kind);
    s.info->targetObj = w.AddTarget({c.d, 0.0f});
    s.action->scanDist = c.scanDist;
    if (c.approaching) {
        // An approach runs already (started while the target was near).
        const float keep = s.action->scanDist;
        // Thirty units is past the far factors in the table and inside a scan of 100, so this tick
        // has to start an approach. The distance and scan range of the case are put back
        // afterwards.
        s.action->scanDist = 100.0f;
        s.info->targetObj->transform().setPosition({30.0f, 0.0f});
        ASSERT_EQ(s.action->DecideOnce(), SpecialDecision::StartApproach);
        s.info->targetObj->transform().setPosition({c.d, 0.0f});
        s.action->scanDist = keep;
    }
    // Written after the setup tick, so that tick decides from the state AddSpecial left and not
    // from the flags of the case.
    s.action->delayCnt = c.delayCnt;
    s.action->attackOn = c.attackOn;
    s.action->pushed = c.pushed;
    s.action->skillOn = c.skillOn;
    s.info->isAlive = !c.dead;
    for (int r : c.rolls) w.world.random.pushInt(r);
    // Read after the setup, whose own draws must not be charged to the tick under test. The two
    // checks close the script from both sides: a leftover roll means too few draws, a rise in this
    // count means the tick drew past the script.
    const std::size_t exhausted = w.world.random.exhaustedDraws();
    EXPECT_EQ(s.action->DecideOnce(), c.expected);
    EXPECT_EQ(w.world.random.remaining(), 0u) << "a scripted roll was not drawn";
    // A started approach takes its first step at once, with its two jitter draws.
    const std::size_t jitter = c.expected == SpecialDecision::StartApproach ? 2u : 0u;
    EXPECT_EQ(w.world.random.exhaustedDraws(), exhausted + jitter) << "a roll was drawn that the case did not expect";
}

using D = SpecialDecision;
// The skill gate opens from a delay of 7 with a first roll of at most 3. From G on, a failed first
// roll gets a second one that wins up to 7. The dash needs less than 3.5 units and a roll of at
// most 7. With G 11 and delay 11, the rolls 4, 8, 7 fail, fail and then dash. With G 12 the same
// delay has no second roll, so in 4, 0 the 0 is already the dash roll.
INSTANTIATE_TEST_SUITE_P(
    Table, SpecialDecisionTick,
    ::testing::Values(
        DecisionCase{"ExactlyFarFactorIsFar", 0, 2, 7.5f, 20, {}, D::StartApproach},
        DecisionCase{"JustInsideFarFactorRollsTheGate", 0, 2, 7.49f, 7, {3}, D::Skill},
        DecisionCase{"FarOutsideScanStandsStill", 0, 2, 25.0f, 20, {}, D::None},
        DecisionCase{"FarOutsideScanStopsTheApproach", 0, 2, 25.0f, 20, {}, D::StopApproach, false, false, false,
                     false, true},
        DecisionCase{"FarWhileApproachingKeepsWalking", 0, 2, 10.0f, 20, {}, D::None, false, false, false, false, true},
        DecisionCase{"DelaySixNeverCasts", 0, 2, 2.0f, 6, {0}, D::Dash},
        DecisionCase{"DelaySevenFirstRollThreeCasts", 0, 2, 2.0f, 7, {3}, D::Skill},
        DecisionCase{"DelaySevenFirstRollFourHasNoSecond", 0, 2, 2.0f, 7, {4, 0}, D::Dash},
        DecisionCase{"BelowSecondGateHasNoSecondRoll", 0, 2, 2.0f, 10, {9, 0}, D::Dash},
        DecisionCase{"AtSecondGateSecondRollSevenCasts", 0, 2, 2.0f, 11, {4, 7}, D::Skill},
        DecisionCase{"AtSecondGateSecondRollEightDashes", 0, 2, 2.0f, 11, {4, 8, 7}, D::Dash},
        DecisionCase{"AroundSwingGateIsTwelve", 1, 2, 2.0f, 11, {4, 0}, D::Dash},
        DecisionCase{"AroundSwingFarAtFive", 1, 2, 5.0f, 20, {}, D::StartApproach},
        DecisionCase{"BounceBallNearBelowEight", 0, 3, 7.9f, 7, {2}, D::Skill},
        DecisionCase{"ExactlyDashDistanceNeverDashes", 0, 2, 3.5f, 0, {}, D::StartApproach},
        DecisionCase{"DashRollEightApproaches", 0, 2, 2.0f, 0, {8}, D::StartApproach},
        DecisionCase{"DashRollSevenDashes", 0, 2, 3.49f, 0, {7}, D::Dash},
        DecisionCase{"NoDecisionWhileDashing", 0, 2, 2.0f, 20, {}, D::None, true},
        DecisionCase{"NoDecisionWhilePushed", 0, 2, 2.0f, 20, {}, D::None, false, true},
        DecisionCase{"NoDecisionWhileCasting", 0, 2, 2.0f, 20, {}, D::None, false, false, true},
        DecisionCase{"NoDecisionWhenDead", 0, 2, 2.0f, 20, {}, D::None, false, false, false, true}),
    test_support::CaseName{});

// A magic missile monster standing 2 units from its target, with its delay counter stopped so
// that the test decides delayCnt.
TestSpecial<SpMagicMissileMonsterAction> NearMissileMonster(SpecialWorld& w, float animationSpeed = 1.0f) {
    w.PlacePlayer({0.0f, 60.0f});
    auto s = w.AddSpecial<SpMagicMissileMonsterAction>({0.0f, 0.0f}, 0, 2);
    // Two units is inside both the far factor and the dash distance, so a delayCnt of 7 and a
    // first roll of 0 make the next tick cast.
    s.info->targetObj = w.AddTarget({2.0f, 0.0f});
    s.action->SetAniPlaySpeed(animationSpeed);
    return s;
}

TEST(SpecialKnockBack, SecondWaitGrowsWithThePushUpToTwoTenths) {
    struct Case {
        float push;
        double expectedEnd;
    };
    // The capped wait of 0.2 leaves 0.36 s for the rest of the knock-back. A push of 2800 then
    // waits 0.02 and ends at 0.38, ten times the push waits 0.2 and ends at 0.56, and a hundred
    // times the push ends there too.
    for (const Case c : {Case{2800.0f, 0.38}, Case{28000.0f, 0.56}, Case{280000.0f, 0.56}}) {
        SpecialWorld w;
        auto s = NearMissileMonster(w);
        s.action->PushMonster({c.push, 0.0f});
        SpecialTimeline t(w);
        t.Watch("end", [&] { return !s.action->pushed; });
        t.Run(0.7f);
        ExpectAtTime(t.At("end"), c.expectedEnd, "knock-back end");
    }
}

TEST(SpecialKnockBack, APushUnderSuperArmourDoesNothingAndOneInTheClosingEndsTheSkill) {
    SpecialWorld w;
    auto s = NearMissileMonster(w);
    s.action->delayCnt = 7;
    w.world.random.pushInt(0);
    ASSERT_EQ(s.action->DecideOnce(), SpecialDecision::Skill);
    // At 0.7 s the cast is still under super armour, so the push has to leave both pushed and
    // skillOn as they were.
    w.Frames(0.7f);
    s.action->PushMonster({3000.0f, 0.0f});
    EXPECT_FALSE(s.action->pushed) << "super armour ignores the push";
    EXPECT_TRUE(s.action->skillOn);
    w.Frames(0.7f);  // 1.4 s: the closing's wait runs (super armour ended at 1.3)
    ASSERT_TRUE(s.action->skillOn);
    ASSERT_FALSE(s.action->nowSuperArmor);
    s.action->PushMonster({3000.0f, 0.0f});
    EXPECT_TRUE(s.action->pushed);
    EXPECT_FALSE(s.action->skillOn) << "the cancel hook ends the skill at once";
    EXPECT_EQ(s.State(), "IdleAni");
    // A cancelled cast still uses up the wait: the counter that stood at 7 begins again from 0.
    EXPECT_EQ(s.action->delayCnt, 0);
}

TEST(SpecialDash, AimsAtThePlayerWhileAnAllyIsTheTarget) {
    SpecialWorld w;
    w.PlacePlayer({0.0f, 10.0f});
    auto s = w.AddSpecial<SpMagicMissileMonsterAction>({0.0f, 0.0f}, 0, 2);
    s.info->targetObj = w.AddTarget({2.0f, 0.0f});
    // This 0 is meant for the dash roll. If the counter already stood at 7, the same 0 would pass
    // the skill gate, and the assertion below would catch it.
    w.world.random.pushInt(0);
    ASSERT_EQ(s.action->DecideOnce(), SpecialDecision::Dash) << "measured to the ally, 2 units away";
    w.Frames(0.7f);
    // The ally lies along x and the player along y, so the direction of the velocity tells which
    // of the two was aimed at.
    const rt::Vec2 v = s.action->rig->velocity();
    EXPECT_GT(v.y, 1.0f) << "dashes up towards the player";
    EXPECT_NEAR(v.x, 0.0f, 0.05f);
    w.Frames(1.0f);
    EXPECT_FALSE(s.action->attackOn);
    EXPECT_FALSE(s.action->nowSuperArmor);
}

TEST(SpecialDeactivation, HidesTheSkillOnlyWhileThePlayerIsDead) {
    for (const bool playerDead : {false, true}) {
        SpecialWorld w;
        auto s = NearMissileMonster(w);
        s.action->delayCnt = 7;
        w.world.random.pushInt(0);
        ASSERT_EQ(s.action->DecideOnce(), SpecialDecision::Skill);
        w.Frames(0.7f);  // two missiles fly
        rt::GameObject* first = s.action->magicMissiles.At(0);
        ASSERT_TRUE(first->activeSelf());
        // Set before the deactivation, because the choice between hiding the missiles and leaving
        // them in flight is made during setActive. The skill state is reset in both cases.
        w.world.player->isDead = playerDead;
        s.obj->setActive(false);
        EXPECT_FALSE(s.action->skillOn);
        EXPECT_FALSE(s.action->nowSuperArmor);
        EXPECT_EQ(s.action->delayCnt, 0);
        EXPECT_EQ(first->activeSelf(), !playerDead) << (playerDead ? "dead player" : "living player");
    }
}

TEST(SpecialFirstPattern, NoSkillBeforeTheFirstWakeAndThenTheCounterRuns) {
    SpecialWorld w;
    auto s = NearMissileMonster(w);
    s.action->SpecialMonsterPatternOff();
    s.action->SetMonsterAction(true);
    // Twelve seconds is well past the 7 counts the skill gate needs, so a counter that ran without
    // the wake would show up here.
    w.Frames(12.0f);
    EXPECT_EQ(s.action->delayCnt, 0) << "the delay counter waits for the first wake";
    EXPECT_FALSE(s.action->skillOn);
    // The player's arrival in the room: the room's monsters switched on, then woken.
    s.action->SetPattern(true);
    s.action->SpecialMonsterPatternOn();
    // At least 2 and not exactly 3, since the wake need not fall on the start of a counting
    // second.
    w.Frames(3.0f);
    EXPECT_GE(s.action->delayCnt, 2);
}

}  // namespace
}  // namespace game::test
