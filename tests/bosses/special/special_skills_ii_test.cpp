// The shield goblin, bouncing, stamp, lightning thief, shock-ground, snowball, summoner and
// three-times-attack monsters: their decision ticks' deviations as a table, their skills on a
// fixed game clock at animation speeds 1 and 2, the shield's hits, the wall reflections, the
// thief's spot choice, the summoner's counts, and the hazards' and snowballs' hit lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "bosses/special/enemy_snow_ball.h"
#include "bosses/special/sp_charge_monster_actions.h"
#include "bosses/special/sp_lightning_theif_monster_action.h"
#include "bosses/special/sp_shield_goblin_monster_action.h"
#include "bosses/special/sp_shock_ground_monster_action.h"
#include "bosses/special/sp_snow_ball_monster_action.h"
#include "bosses/special/sp_summoner_monster_action.h"
#include "effects/can_move_checker.h"
#include "monsters/monster_attack.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "special_test_world.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// The towers and kinds of the eight monsters (kind 2 of these towers).
constexpr int kBouncingTower = 3;
constexpr int kShieldTower = 4;
constexpr int kStampTower = 5;
constexpr int kSnowballTower = 6;
constexpr int kThreeTimesTower = 7;
constexpr int kThiefTower = 8;
constexpr int kShockTower = 9;
constexpr int kSummonerTower = 10;

// ---------------------------------------------------------------------------------------------
// Decision ticks

struct TickCase {
    // The monster stands at the origin with its target d units to the right, as in the shared
    // body's decision table. The cases here cover the places where a kind has its own far factor,
    // gate or dash rule.
    const char* name;
    int tower;
    float d;
    int delayCnt;
    std::vector<int> rolls;  // the integer draws the step must take, in order
    SpecialDecision expected;
    // Read for the shield goblin alone; for the other towers the cast in the test yields null and
    // both flags are ignored.
    bool shieldUp = false;
    bool countering = false;
};

class SpecialTickDeviation : public ::testing::TestWithParam<TickCase> {};

TEST_P(SpecialTickDeviation, TakesTheDecisionOfTheCase) {
    const TickCase& c = GetParam();
    SpecialWorld w;
    w.PlacePlayer({0.0f, 60.0f});
    auto s = w.AddSpecial({0.0f, 0.0f}, c.tower, 2);
    s.info->targetObj = w.AddTarget({c.d, 0.0f});
    s.action->delayCnt = c.delayCnt;
    // The cast picks out the goblin without a switch on the tower. Its info pointer is asserted
    // first because the shield flag is written through it.
    if (auto* goblin = dynamic_cast<SpShieldGoblinMonsterAction*>(s.action)) {
        ASSERT_NE(goblin->spShieldGoblinMonsterInfo, nullptr);
        goblin->spShieldGoblinMonsterInfo->shieldOn = c.shieldUp;
        goblin->counterAttackIng = c.countering;
    }
    for (int r : c.rolls) w.world.random.pushInt(r);
    const std::size_t exhausted = w.world.random.exhaustedDraws();
    EXPECT_EQ(s.action->DecideOnce(), c.expected);
    EXPECT_EQ(w.world.random.remaining(), 0u) << "a scripted roll was not drawn";
    // A started approach draws its two jitter values past the end of the script, so they are
    // allowed for and nothing else is.
    const std::size_t jitter = c.expected == SpecialDecision::StartApproach ? 2u : 0u;
    EXPECT_EQ(w.world.random.exhaustedDraws(), exhausted + jitter) << "a roll was drawn that the case did not expect";
}

using D = SpecialDecision;
// The rolls are taken in order: first gate, second gate if the delay allows one, then the dash.
// The summoner at delay 12 with 4, 7, 9 fails the first gate (at most 3), the second (at most 6)
// and the dash (at most 7), so it walks. The thief at 12 is one short of its second gate, so in 4,
// 9 the 9 is the dash roll. A goblin with its shield up that passes the gate has nothing to raise
// and rolls for the dash instead: 7 dashes, 8 walks.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialTickDeviation,
    ::testing::Values(
        // Shield goblin (R 7, G 12).
        TickCase{"ShieldDownNearDashesWithoutARoll", kShieldTower, 3.4f, 0, {}, D::Dash},
        TickCase{"ShieldDownAtTheDashBandWalks", kShieldTower, 3.5f, 0, {}, D::StartApproach},
        TickCase{"ShieldGatePassesRaisesTheShield", kShieldTower, 3.0f, 7, {3}, D::Skill},
        TickCase{"ShieldUpGatePassedRollsForTheDash", kShieldTower, 3.0f, 7, {0, 7}, D::Dash, true},
        TickCase{"ShieldUpGatePassedLostRollWalks", kShieldTower, 3.0f, 7, {0, 8}, D::StartApproach, true},
        TickCase{"ShieldCounterTakesNoDecision", kShieldTower, 3.0f, 7, {}, D::None, false, true},
        TickCase{"ShieldFarFactorSeven", kShieldTower, 7.0f, 20, {}, D::StartApproach},
        // Stamp (R 4.5, G 11): the dash roll anywhere in the near band.
        TickCase{"StampDashesAtFourUnits", kStampTower, 4.4f, 6, {7}, D::Dash},
        TickCase{"StampLostRollWalks", kStampTower, 4.4f, 6, {8}, D::StartApproach},
        TickCase{"StampFarAtFourAndAHalf", kStampTower, 4.5f, 20, {}, D::StartApproach},
        TickCase{"StampSecondGateEleven", kStampTower, 2.0f, 11, {4, 7}, D::Skill},
        // Summoner (R 7.5): gate from 5, second gate 12 with a roll of at most 6.
        TickCase{"SummonerGateOpensAtFive", kSummonerTower, 3.0f, 5, {3}, D::Skill},
        TickCase{"SummonerFourStaysShut", kSummonerTower, 3.0f, 4, {0}, D::Dash},
        TickCase{"SummonerNoSecondRollBeforeTwelve", kSummonerTower, 3.0f, 11, {4, 0}, D::Dash},
        TickCase{"SummonerSecondRollSix", kSummonerTower, 3.0f, 12, {4, 6}, D::Skill},
        TickCase{"SummonerSecondRollSevenFails", kSummonerTower, 3.0f, 12, {4, 7, 9}, D::StartApproach},
        // The others' far factors and second gates.
        TickCase{"BouncingNearBelowFiveAndAHalf", kBouncingTower, 5.4f, 7, {0}, D::Skill},
        TickCase{"BouncingFarAtFiveAndAHalf", kBouncingTower, 5.5f, 7, {}, D::StartApproach},
        TickCase{"ThiefSecondGateThirteen", kThiefTower, 3.0f, 12, {4, 9}, D::StartApproach},
        TickCase{"ThiefSecondRollAtThirteen", kThiefTower, 3.0f, 13, {4, 7}, D::Skill},
        TickCase{"ThreeTimesFarAtSeven", kThreeTimesTower, 7.0f, 7, {}, D::StartApproach},
        TickCase{"ThreeTimesNearBelowSeven", kThreeTimesTower, 6.9f, 7, {0}, D::Skill},
        TickCase{"ShockGroundNearBelowSevenAndAHalf", kShockTower, 7.4f, 11, {4, 7}, D::Skill},
        TickCase{"SnowballNearBelowSevenAndAHalf", kSnowballTower, 7.4f, 7, {2}, D::Skill}),
    test_support::CaseName{});

// ---------------------------------------------------------------------------------------------
// Skill timelines

struct SpeedCase {
    const char* name;
    // Waits that follow the animation are divided by this, which the tests write as a factor f: 1
    // at normal speed, 0.5 at double. Terms without f are seconds that the speed does not change.
    float animationSpeed;
};

// Times in these tests count from the moment CastNow has started the skill, because the timeline
// is made directly after it.
class SpecialSkillIITimeline : public ::testing::TestWithParam<SpeedCase> {};

// At or a little after the expected time, for a skill of `waits` timed waits: each may end up to
// one frame late.
void ExpectAfterWaits(double actual, double expected, int waits, const char* what) {
    // The small slack below covers rounding. Above, the lateness of the separate waits adds up, so
    // 42 waits are allowed 44 frames, two of them for the start and for seeing the change.
    EXPECT_GE(actual, expected - 1e-4) << what;
    EXPECT_LE(actual, expected + (waits + 2) * kSpecialFrame) << what;
}

// Starts the skill of a special standing 2 units left of its target, the player far above.
template <class Action>
TestSpecial<Action> CastNow(SpecialWorld& w, int tower, float speed, float targetX = 2.0f) {
    // With the player out of the way, the skill is aimed at the target set below.
    w.PlacePlayer({0.0f, 60.0f});
    auto s = w.AddSpecial<Action>({0.0f, 0.0f}, tower, 2);
    // Measured from the pivot and not from the object's position, so the aim is level and has no
    // vertical part.
    s.info->targetObj = w.AddTarget(s.action->pivotTf->position() + rt::Vec2{targetX, 0.0f});
    s.action->SetAniPlaySpeed(speed);
    // Seven with a first roll of 0 passes the skill gate, so a single scripted draw starts the
    // cast.
    s.action->delayCnt = 7;
    w.world.random.pushInt(0);
    // A non-fatal check, because the fatal gtest assertions can be used only in functions that
    // return void. A caller therefore runs on even if the cast did not start.
    EXPECT_EQ(s.action->DecideOnce(), SpecialDecision::Skill);
    return s;
}

// The 0.3 before the effect and the 0.9 after the box closes follow the animation; the 0.9 before
// the box opens and its 0.2 open do not. At speed 1 the marks are 0.3, 1.2, 1.4 and 2.3 s; at
// speed 2 they are 0.15, 1.05, 1.25 and 1.7 s.
TEST_P(SpecialSkillIITimeline, TheStampBoxLivesTwoTenthsWhateverTheSpeed) {
    const double f = 1.0 / GetParam().animationSpeed;
    SpecialWorld w;
    auto s = CastNow<SpStampMonsterAction>(w, kStampTower, GetParam().animationSpeed);
    EXPECT_EQ(s.State(), "StampAttackAni");
    SpecialTimeline t(w);
    t.Watch("effect", [&] { return s.action->stampEffect->isPlaying(); });
    t.Watch("armed", [&] { return s.action->skillAttack->myCol->enabled(); });
    // The box is also off before it is armed, so this waits for the arming mark; without that
    // condition it would be met on the first frame.
    t.Watch("disarmed", [&] { return t.At("armed") >= 0 && !s.action->skillAttack->myCol->enabled(); });
    t.Watch("done", [&] { return !s.action->skillOn; });
    t.Run(3.0f);
    ExpectAtTime(t.At("effect"), 0.3 * f, "effect");
    ExpectAtTime(t.At("armed"), 0.3 * f + 0.9, "armed");
    ExpectAtTime(t.At("disarmed"), 0.3 * f + 1.1, "disarmed");
    ExpectAtTime(t.At("done"), 1.2 * f + 1.1, "skill over");
}

// This whole skill follows the animation: at speed 2 the box arms at 0.45 s instead of 0.9 and the
// cast ends at 1.5 s instead of 3.0. Between the sixth force and the seventieth lie 64 waits,
// which is why the allowance goes from 42 to 106.
TEST_P(SpecialSkillIITimeline, TheBouncingChargeArmsFromItsSixthForce) {
    const double f = 1.0 / GetParam().animationSpeed;
    SpecialWorld w;
    auto s = CastNow<SpBounceMonsterAction>(w, kBouncingTower, GetParam().animationSpeed);
    EXPECT_EQ(s.State(), "BounceDashAttackAni");
    SpecialTimeline t(w);
    t.Watch("smoke", [&] { return s.action->smokeEffect->isPlaying(); });
    t.Watch("armed", [&] { return s.action->skillAttack->myCol->enabled(); });
    t.Watch("disarmed", [&] { return t.At("armed") >= 0 && !s.action->skillAttack->myCol->enabled(); });
    t.Watch("done", [&] { return !s.action->skillOn; });
    t.Run(7.0f);
    ExpectAtTime(t.At("smoke"), 0.1 * f, "smoke");
    ExpectAfterWaits(t.At("armed"), 0.9 * f, 42, "armed with the sixth dash force");
    ExpectAfterWaits(t.At("disarmed"), 2.2 * f, 106, "disarmed after the seventieth");
    ExpectAfterWaits(t.At("done"), 3.0 * f, 108, "skill over");
    // The smoke has to be stopped by the skill itself, since no deactivation or DisableSkill runs
    // in this test.
    EXPECT_FALSE(s.action->smokeEffect->isPlaying());
}

TEST_P(SpecialSkillIITimeline, ThreeChargesArmTheBoxThreeTimesEachWithAFreshAim) {
    const double f = 1.0 / GetParam().animationSpeed;
    SpecialWorld w;
    // The target starts 3 units to the right, the same as the first entry of offsets, so the first
    // aim is already settled when the cast begins.
    auto s = CastNow<SpThreeTimesAttackMonsterAction>(w, kThreeTimesTower, GetParam().animationSpeed, 3.0f);
    EXPECT_EQ(s.State(), "ThreeTimesAttackAni");
    // Armings are counted on the change from off to on; counting frames with the box on would
    // count a single charge many times.
    int armings = 0;
    bool was = false;
    std::vector<rt::Vec2> aims;
    rt::GameObject* target = s.info->targetObj.get();
    const double start = w.Now();
    // During the first charge the target stands above the monster, during the second below it:
    // the aims taken after them follow.
    const rt::Vec2 offsets[] = {{3.0f, 0.0f}, {0.0f, 3.0f}, {0.0f, -3.0f}, {0.0f, -3.0f}};
    // Stepped by hand and not through the timeline, because the target has to be moved on every
    // frame. The bound of 4.0 f ends the loop if the skill does not finish.
    while (w.Now() < start + 4.0 * f && s.action->skillOn) {
        w.world.runner.frames(1, kSpecialFrame);
        const bool armed = s.action->skillAttack->myCol->enabled();
        if (armed && !was) {
            ++armings;
            // moveVec is taken on the frame the box goes on, before the target is moved, so it
            // holds the aim of the charge that has just armed.
            aims.push_back(s.action->moveVec);
        }
        was = armed;
        // The offset is laid from the pivot anew on every frame because the charges carry the
        // monster along. The index is the number of armings so far: after the first one the target
        // goes above the monster, and the second aim has to point up.
        target->transform().setPosition(s.action->pivotTf->position() + offsets[armings]);
    }
    EXPECT_FALSE(s.action->skillOn);
    ExpectAfterWaits(w.Now() - start, 3.65 * f, 94, "the whole cast");
    ASSERT_EQ(armings, 3);
    EXPECT_GT(aims[0].x, 0.9f);
    EXPECT_GT(aims[1].y, 0.9f) << "the second charge aims at the target's new place";
    EXPECT_LT(aims[2].y, -0.9f) << "the third too";
}

// The hazards come 0.06 s apart at either speed, while the shake before them and the closing
// follow the animation. At speed 1 they appear from 0.50 to 0.80 s and the skill ends at 1.66; at
// speed 2 they appear from 0.25 to 0.55 and it ends at 1.01.
TEST_P(SpecialSkillIITimeline, TheShockLineLiesAheadAndBurstsInTurn) {
    const double f = 1.0 / GetParam().animationSpeed;
    SpecialWorld w;
    auto s = CastNow<SpShockGroundMonsterAction>(w, kShockTower, GetParam().animationSpeed);
    ASSERT_EQ(s.action->shockGroundObjs.Size(), 6);
    SpecialTimeline t(w);
    const char* names[] = {"h0", "h1", "h2", "h3", "h4", "h5"};
    // The index is captured by value: the watches run long after this loop variable has gone.
    for (int i = 0; i < 6; ++i) t.Watch(names[i], [&s, i] { return s.action->shockGroundObjs.At(i)->activeSelf(); });
    t.Watch("done", [&] { return !s.action->skillOn; });
    // Where the monster stood when it laid the line (the shake moves it a little).
    float laidFrom = 0.0f;
    // Makes the position be stored once, on the first frame the nearest hazard is out. Read after
    // the run, the lunge would have moved the monster and the measured distance would be too
    // short.
    bool laid = false;
    t.Run(2.5f, [&](double) {
        if (!laid && s.action->shockGroundObjs.At(0)->activeSelf()) {
            laid = true;
            laidFrom = s.obj->transform().position().x;
        }
    });
    for (int i = 0; i < 6; ++i) ExpectAtTime(t.At(names[i]), 0.5 * f + 0.06 * i, names[i]);
    ExpectAtTime(t.At("done"), 1.3 * f + 0.36, "skill over");
    // 2.3, 4.1, ... ahead of where the line was laid from (the lunge moves the monster, not the
    // line).
    const float x0 = s.action->shockGroundObjs.At(0)->transform().position().x - laidFrom;
    // The second check reduces to the gap between two hazards, because laidFrom cancels out: 4.1
    // less 2.3 is 1.8. The shake does not enter into it, so its tolerance can be much tighter than
    // that of the first.
    const float x1 = s.action->shockGroundObjs.At(1)->transform().position().x;
    EXPECT_NEAR(x0, 2.3f, 0.05f);
    EXPECT_NEAR(x1 - laidFrom - x0, 1.8f, 1e-3f);
    EXPECT_EQ(s.action->shockGroundObjs.At(0)->getComponent<EnemyShockGround>()->damage, rt::BigInt(150));
    // Hazards go out by themselves once they have burst; the skill is long over here and nothing
    // else removes them.
    w.Frames(1.5f);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(s.action->shockGroundObjs.At(i)->activeSelf()) << "hazard " << i << " left";
}

// The 0.7 s between the throw and the closing does not follow the animation. The skill ends at
// 1.89 s at speed 1 and at 0.2 + 0.7 + 0.395 = 1.295 s at speed 2.
TEST_P(SpecialSkillIITimeline, TheSnowballIsThrownAfterTheShakeAndTheSecondBallFirst) {
    const double f = 1.0 / GetParam().animationSpeed;
    SpecialWorld w;
    auto s = CastNow<SpSnowBallMonsterAction>(w, kSnowballTower, GetParam().animationSpeed);
    SpecialTimeline t(w);
    t.Watch("thrown", [&] { return s.action->snowBalls.At(1)->activeSelf(); });
    t.Watch("done", [&] { return !s.action->skillOn; });
    t.Run(3.0f);
    ExpectAtTime(t.At("thrown"), 0.4 * f, "thrown right after the shake");
    ExpectAtTime(t.At("done"), 0.4 * f + 0.7 + 0.79 * f, "skill over");
    EXPECT_FALSE(s.action->snowBalls.At(0)->activeSelf()) << "the first throw takes the second ball";
    EXPECT_EQ(s.action->snowBalls.At(1)->getComponent<EnemySnowBall>()->damage, rt::BigInt(140));
}

// Half of the raising follows the animation and the other half does not: the shield is up at 1.0 s
// at speed 1 and at 0.75 s at speed 2. The three seconds it holds are the same for both, so it
// drops at 4.0 and 3.75 s.
TEST_P(SpecialSkillIITimeline, TheShieldHoldsThreeSecondsAfterItsRaising) {
    const double f = 1.0 / GetParam().animationSpeed;
    SpecialWorld w;
    auto s = CastNow<SpShieldGoblinMonsterAction>(w, kShieldTower, GetParam().animationSpeed);
    SpecialTimeline t(w);
    t.Watch("up", [&] { return s.action->spShieldGoblinMonsterInfo->shieldOn; });
    t.Watch("down", [&] { return t.At("up") >= 0 && !s.action->spShieldGoblinMonsterInfo->shieldOn; });
    t.Run(5.0f);
    ExpectAtTime(t.At("up"), 0.5 * f + 0.5, "shield up");
    ExpectAtTime(t.At("down"), 0.5 * f + 3.5, "shield down");
    EXPECT_FALSE(s.action->nowSuperArmor);
    // CastNow left the counter at 7, so a zero here shows that the skill has reset it.
    EXPECT_EQ(s.action->delayCnt, 0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SpecialSkillIITimeline,
                         ::testing::Values(SpeedCase{"Normal", 1.0f}, SpeedCase{"Double", 2.0f}),
                         test_support::CaseName{});

// ---------------------------------------------------------------------------------------------
// The shield goblin's hits

struct ShieldWorld {
    // The world is declared before the monster because members are built in this order and
    // destroyed in reverse; the monster and its info live in the world's scene.
    SpecialWorld w;
    TestSpecial<SpShieldGoblinMonsterAction> s;
    SpShieldGoblinMonsterInfo* info = nullptr;
    ShieldWorld() {
        // The player stands to the right, and the tests put their ally on the left at the same
        // height. The sign of the lunge's x velocity then tells which of them it was aimed at.
        w.PlacePlayer({3.0f, 0.25f});
        s = w.AddSpecial<SpShieldGoblinMonsterAction>({0.0f, 0.0f}, kShieldTower, 2);
        info = s.action->spShieldGoblinMonsterInfo;
    }
};

// Three hits fall into one counter: at 0 s, at 0.03 s before the box is armed, and at 0.09 s while
// it is. The fifth argument of TakenDamage is the object that hit; null stands for the player.
TEST(SpecialShieldGoblin, AShieldedHitTakesNothingAndSeveralHitsStartOneCounter) {
    ShieldWorld g;
    g.info->shieldOn = true;
    const rt::BigInt hp = g.info->curHP;
    g.info->TakenDamage(rt::BigInt(500), {}, false, false, nullptr, PlayerDamageElement::None);
    EXPECT_EQ(g.info->curHP, hp);
    EXPECT_TRUE(g.s.action->counterAttackIng);
    EXPECT_EQ(g.s.State(), "BodyCounterAni");
    g.w.Frames(0.03f);
    g.info->TakenDamage(rt::BigInt(500), {}, false, false, nullptr, PlayerDamageElement::None);
    g.w.Frames(0.06f);  // past the fourth force: the box is armed
    ASSERT_TRUE(g.s.action->skillAttack->myCol->enabled());
    // Hit while the box is on, because a counter that began again would have to go through its
    // first forces with the box off.
    g.info->TakenDamage(rt::BigInt(500), {}, false, false, nullptr, PlayerDamageElement::None);
    EXPECT_TRUE(g.s.action->skillAttack->myCol->enabled()) << "a later hit does not restart the counter";
    g.w.Frames(0.3f);
    EXPECT_FALSE(g.s.action->counterAttackIng);
    EXPECT_EQ(g.info->curHP, hp);
    EXPECT_GT(g.s.action->rig->velocity().x, 0.0f) << "the lunge goes at the player";
}

// The hit does two things in a fixed order: the lunge takes its aim first, then the ally becomes
// the target. If the two were swapped, the goblin would lunge left at the ally.
TEST(SpecialShieldGoblin, AnAllysHitSendsTheLungeAtTheOldTargetAndTurnsTheTick) {
    ShieldWorld g;
    g.info->shieldOn = true;
    RecordingAlly* ally = g.w.AddAlly({-3.0f, 0.25f});
    g.info->TakenDamage(rt::BigInt(500), {}, false, false, &ally->gameObject(), PlayerDamageElement::None);
    // Checked before a frame runs, so the change of target has to happen inside TakenDamage
    // itself.
    EXPECT_EQ(g.info->targetObj.get(), &ally->gameObject());
    g.w.Frames(0.1f);
    EXPECT_GT(g.s.action->rig->velocity().x, 0.0f) << "aimed before the ally became the target";
}

// The ally is passed as the hitter, yet the target stays null, unlike with the shield up, where
// the same kind of hit makes the ally the target. The hit does cost health and starts no counter.
TEST(SpecialShieldGoblin, ShieldDownHitsAreThePlayersAndNeverFreeze) {
    ShieldWorld g;
    RecordingAlly* ally = g.w.AddAlly({-3.0f, 0.25f});
    const rt::BigInt hp = g.info->curHP;
    g.info->TakenDamage(rt::BigInt(500), {}, false, true, &ally->gameObject(), PlayerDamageElement::None);
    EXPECT_LT(g.info->curHP, hp);
    EXPECT_EQ(g.info->targetObj.get(), nullptr) << "counted as the player's hit";
    EXPECT_FALSE(g.s.action->counterAttackIng);
}

TEST(SpecialShieldGoblin, ADeadShieldedGoblinOnlyDropsItsShield) {
    ShieldWorld g;
    g.info->shieldOn = true;
    // The flag is cleared by hand, without a death being played, so the shield is still up when
    // the hit arrives and TakenDamage is what drops it.
    g.info->isAlive = false;
    g.info->TakenDamage(rt::BigInt(500), {}, false, false, nullptr, PlayerDamageElement::None);
    EXPECT_FALSE(g.info->shieldOn);
    EXPECT_FALSE(g.s.action->counterAttackIng);
}

TEST(SpecialShieldGoblin, DisableSkillDropsTheShieldAndStopsTheCounter) {
    ShieldWorld g;
    g.info->shieldOn = true;
    g.info->TakenDamage(rt::BigInt(500), {}, false, false, nullptr, PlayerDamageElement::None);
    // At 0.1 s the counter is running and its box is armed, so DisableSkill has something to stop:
    // shield, counter and box all have to go in the one call.
    g.w.Frames(0.1f);
    g.s.action->DisableSkill();
    EXPECT_FALSE(g.info->shieldOn);
    EXPECT_FALSE(g.s.action->counterAttackIng);
    EXPECT_FALSE(g.s.action->skillAttack->myCol->enabled());
}

// ---------------------------------------------------------------------------------------------
// Wall reflections

struct ReflectCase {
    const char* name;
    // The larger of the two parts, by size, decides the axis that is turned round. For the left
    // wall, 0.5 beats 0.2 and x flips; for the floor, 0.6 beats 0.2 and y flips.
    rt::Vec2 contact;  // relative to the monster's position raised by 0.4
    rt::Vec2 velocity, moveVec;
    rt::Vec2 velocityAfter, moveVecAfter;
};

class SpecialBounceReflection : public ::testing::TestWithParam<ReflectCase> {};

// ReflectAt is called directly, without a wall or a physics step, so the expected values are exact
// and free of damping.
TEST_P(SpecialBounceReflection, ReflectsByTheSideOfTheContact) {
    const ReflectCase& c = GetParam();
    SpecialWorld w;
    w.PlacePlayer({0.0f, 60.0f});
    // Placed so that the point 0.4 above it is the origin, exactly.
    auto s = w.AddSpecial<SpBounceMonsterAction>({0.0f, -0.4f}, kBouncingTower, 2);
    s.action->rig->setVelocity(c.velocity);
    // Velocity and moveVec are given different directions, so a reflection that copied one from
    // the other would fail. Both have to flip on the same axis and keep the other part as it was.
    s.action->moveVec = c.moveVec;
    s.action->ReflectAt(c.contact);
    EXPECT_FLOAT_EQ(s.action->rig->velocity().x, c.velocityAfter.x);
    EXPECT_FLOAT_EQ(s.action->rig->velocity().y, c.velocityAfter.y);
    EXPECT_FLOAT_EQ(s.action->moveVec.x, c.moveVecAfter.x);
    EXPECT_FLOAT_EQ(s.action->moveVec.y, c.moveVecAfter.y);
}

// In the equal corner both parts are 0.5, and the tie goes to the vertical: y flips and x stays.
INSTANTIATE_TEST_SUITE_P(
    Contacts, SpecialBounceReflection,
    ::testing::Values(ReflectCase{"RightWall", {0.5f, 0.1f}, {4.0f, 1.0f}, {0.8f, 0.6f}, {-4.0f, 1.0f}, {-0.8f, 0.6f}},
                      ReflectCase{"LeftWall", {-0.5f, -0.2f}, {-4.0f, 1.0f}, {-0.8f, 0.6f}, {4.0f, 1.0f}, {0.8f, 0.6f}},
                      ReflectCase{"Ceiling", {0.1f, 0.5f}, {1.0f, 4.0f}, {0.6f, 0.8f}, {1.0f, -4.0f}, {0.6f, -0.8f}},
                      ReflectCase{"Floor", {-0.2f, -0.6f}, {1.0f, -4.0f}, {0.6f, -0.8f}, {1.0f, 4.0f}, {0.6f, 0.8f}},
                      ReflectCase{"EqualCornerIsVertical", {0.5f, 0.5f}, {3.0f, 3.0f}, {0.6f, 0.8f}, {3.0f, -3.0f},
                                  {0.6f, -0.8f}}),
    test_support::CaseName{});

TEST(SpecialBounce, AWallOutsideTheSkillReflectsAPushedMonster) {
    SpecialWorld w;
    w.PlacePlayer({0.0f, 60.0f});
    auto s = w.AddSpecial<SpBounceMonsterAction>({0.0f, 0.0f}, kBouncingTower, 2);
    rt::GameObject* wall = w.world.scene.createObject("Wall");
    wall->setTag("World");
    // The near face of the wall is at x = 0.5, since it is one unit wide around 1.0, so the
    // monster sent right at 12 units a second reaches it almost at once.
    wall->transform().setPosition({1.0f, 0.0f});
    wall->addComponent<rt::Rigidbody2D>()->setBodyType(rt::BodyType::Static);
    wall->addComponent<rt::BoxCollider2D>()->setSize({1.0f, 20.0f});
    s.action->moveVec = {1.0f, 0.0f};
    s.action->rig->setVelocity({12.0f, 0.0f});
    bool rebounded = false;
    // Fine steps, for at most 0.3 s, and the loop stops at the first negative x, before damping
    // can wear the rebound down.
    for (int i = 0; i < 60 && !rebounded; ++i) {
        w.world.runner.frames(1, 0.005f);
        rebounded = s.action->rig->velocity().x < 0.0f;
    }
    EXPECT_TRUE(rebounded) << "the wall sends the pushed monster back";
    EXPECT_FALSE(s.action->skillOn);
    // moveVec was set to point right by hand, so its new sign shows that the contact reflected it
    // along with the velocity, although no skill was running.
    EXPECT_LT(s.action->moveVec.x, 0.0f) << "moveVec keeps the reflection";
    EXPECT_FLOAT_EQ(s.action->moveVec.y, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// The lightning thief's spots

using Spot = SpLightningTheifMonsterAction::SpotChoice;

struct SpotCase {
    const char* name;
    std::array<bool, 4> free;  // above, below, left, right
    // A lastSpot of -1 means no spot is recorded yet. The teleportCount is the number of jumps
    // made before this choice.
    int lastSpot, teleportCount;
    std::vector<int> rolls;
    Spot::Kind kind;
    // Spots are numbered in the order of the free array, from 0 above to 3 right. A case that does
    // not jump gives -1, which is not compared.
    int spot, lastAfter;
};

class SpecialThiefSpots : public ::testing::TestWithParam<SpotCase> {};

TEST_P(SpecialThiefSpots, ChoosesAsTheProbesSay) {
    const SpotCase& c = GetParam();
    // ChooseSpot is static and gets no world, but its draws come from the random source this world
    // scripts, so the world has to exist although nothing is placed in it.
    SpecialWorld w;
    for (int r : c.rolls) w.world.random.pushInt(r);
    const Spot got = SpLightningTheifMonsterAction::ChooseSpot(c.free, c.lastSpot, c.teleportCount);
    EXPECT_EQ(got.kind, c.kind);
    if (c.kind == Spot::Kind::Jump) {
        EXPECT_EQ(got.spot, c.spot);
    }
    EXPECT_EQ(got.lastSpot, c.lastAfter);
    EXPECT_EQ(w.world.random.remaining(), 0u);
}

constexpr bool T = true, F = false;
// A roll picks from the list of free spots, not from the four. In the corridor 0 is left and 1 is
// right, so after a jump to the left the rolls 0, 0, 1 are refused twice and then give 3. If 65
// zeros in a row land on the last spot, the other one is taken without a further draw. A single
// free spot is jumped to without being recorded, unless it was the last one: then the thief
// strikes. With none free the skill ends at the first choice and strikes at a later one.
INSTANTIATE_TEST_SUITE_P(
    Probes, SpecialThiefSpots,
    ::testing::Values(SpotCase{"CorridorFirstJumpLeft", {F, F, T, T}, -1, 0, {0}, Spot::Kind::Jump, 2, 2},
                      SpotCase{"CorridorRedrawsTheSameSide", {F, F, T, T}, 2, 1, {0, 0, 1}, Spot::Kind::Jump, 3, 3},
                      SpotCase{"CorridorAlternatesBack", {F, F, T, T}, 3, 2, {1, 0}, Spot::Kind::Jump, 2, 2},
                      SpotCase{"ADrawStuckOnTheLastSideTakesAnother", {F, F, T, T}, 2, 1, std::vector<int>(65, 0),
                               Spot::Kind::Jump, 3, 3},
                      SpotCase{"AllFreeDrawsAmongFour", {T, T, T, T}, -1, 0, {3}, Spot::Kind::Jump, 3, 3},
                      SpotCase{"DeadEndJumpsThereUnrecorded", {T, F, F, F}, -1, 1, {}, Spot::Kind::Jump, 0, -1},
                      SpotCase{"OneFreeThatWasLastStrikes", {F, F, T, F}, 2, 1, {}, Spot::Kind::Strike, -1, 2},
                      SpotCase{"BoxedInAtFirstEnds", {F, F, F, F}, -1, 0, {}, Spot::Kind::End, -1, -1},
                      SpotCase{"BoxedInLaterStrikes", {F, F, F, F}, 1, 1, {}, Spot::Kind::Strike, -1, 1}),
    test_support::CaseName{});

// A wall-tagged static box.
void AddWall(SpecialWorld& w, rt::Vec2 at, rt::Vec2 size) {
    rt::GameObject* wall = w.world.scene.createObject("Wall");
    wall->setTag("World");
    // Position and size are the centre and the full extent: a wall at 1.2 that is 1.0 wide has its
    // near face at 0.7.
    wall->transform().setPosition(at);
    wall->addComponent<rt::Rigidbody2D>()->setBodyType(rt::BodyType::Static);
    wall->addComponent<rt::BoxCollider2D>()->setSize(size);
}

TEST(SpecialThief, BoxedInAtTheFirstProbingEndsAtOnceWithDelayReset) {
    SpecialWorld w;
    w.PlacePlayer({0.0f, 60.0f});
    auto s = w.AddSpecial<SpLightningTheifMonsterAction>({-6.0f, 0.0f}, kThiefTower, 2);
    rt::GameObject* target = w.AddTarget({0.0f, 0.0f});
    s.info->targetObj = target;
    // One wall on each spot the thief could jump to, 3 units from the target. The left one reaches
    // from -3.75 to -2.25, clear of the monster at -6.
    for (rt::Vec2 at : {rt::Vec2{0.0f, 3.0f}, rt::Vec2{0.0f, -3.0f}, rt::Vec2{-3.0f, 0.0f}, rt::Vec2{3.0f, 0.0f}})
        AddWall(w, at, {1.5f, 1.5f});
    s.action->delayCnt = 13;
    w.world.random.pushInt(0);
    ASSERT_EQ(s.action->DecideOnce(), SpecialDecision::Skill);
    // Enough for the probing to finish: the next test sees the jump done by 0.4 s. The counter
    // checked below stood at 13, so its zero comes from the skill's early end.
    w.Frames(0.35f);
    EXPECT_FALSE(s.action->skillOn);
    EXPECT_FALSE(s.action->nowSuperArmor);
    EXPECT_EQ(s.action->delayCnt, 0);
    EXPECT_NEAR(s.obj->transform().position().x, -6.0f, 0.1f) << "no jump";
}

TEST(SpecialThief, JumpsAroundAnAllyTargetThenStrikes) {
    SpecialWorld w;
    w.PlacePlayer({0.0f, 60.0f});
    auto s = w.AddSpecial<SpLightningTheifMonsterAction>({4.0f, 10.0f}, kThiefTower, 2);
    // The thief comes from the left and the player is far above, so an arrival at x = 13 can be
    // explained only by the spot to the right of the ally: 10 + 3.
    RecordingAlly* ally = w.AddAlly({10.0f, 10.0f});
    s.info->targetObj = &ally->gameObject();
    s.action->delayCnt = 13;
    // The gate, the spot (right, index 3 of four free), and the stop roll after the jump.
    w.world.random.pushInt(0).pushInt(3).pushInt(0);
    ASSERT_EQ(s.action->DecideOnce(), SpecialDecision::Skill);
    w.Frames(0.4f);
    EXPECT_NEAR(s.obj->transform().position().x, 13.0f, 0.2f);
    EXPECT_NEAR(s.obj->transform().position().y, 10.0f, 0.2f);
    for (const auto& probe : s.action->canMoveCheckBoxObj) EXPECT_FALSE(probe->activeSelf()) << "probes off at the jump";
    // The stop roll of 0 ends the jumping after one, so the strike is already playing 1.15 s into
    // the cast; another jump would have moved the thief again.
    w.Frames(0.75f);
    EXPECT_EQ(s.State(), "AttackAni");
    w.Frames(1.2f);
    EXPECT_FALSE(s.action->skillOn);
}

// ---------------------------------------------------------------------------------------------
// The summoner's counts

struct SummonCase {
    const char* name;
    // The monsters already in the room when the cast begins, and the number the cast then calls.
    int variant, roomMonsters, summons;
};

class SpecialSummonCount : public ::testing::TestWithParam<SummonCase> {};

// Below its limit a summoner calls its full number, at the limit none; there is no partial call.
// The plain one calls 4 below 100 and the strong one 6 below 140, so the fullest rooms come to 99
// + 4 = 103 and 139 + 6 = 145.
TEST_P(SpecialSummonCount, CallsAsTheRoomAllows) {
    const SummonCase& c = GetParam();
    EXPECT_EQ(SpSummonerMonsterAction::SummonCount(c.variant, c.roomMonsters), c.summons);
    // The room is counted once per cast: it never grows past the limit plus one cast.
    EXPECT_LE(c.roomMonsters + c.summons, c.variant >= 103 ? 145 : 103);
}

INSTANTIATE_TEST_SUITE_P(Rooms, SpecialSummonCount,
                         ::testing::Values(SummonCase{"PlainEmptyRoom", 101, 0, 4}, SummonCase{"PlainAtTheLimit", 101, 99, 4},
                                           SummonCase{"PlainAHundred", 101, 100, 0}, SummonCase{"StrongAHundred", 103, 100, 6},
                                           SummonCase{"StrongAtTheLimit", 103, 139, 6},
                                           SummonCase{"StrongPastTheLimit", 103, 140, 0}),
                         test_support::CaseName{});

// ---------------------------------------------------------------------------------------------
// Hazards and snowballs

TEST(SpecialShockGround, OverlappingHazardsDamageOnceThenPushAndTheListEmptiesEachCast) {
    SpecialWorld w;
    w.PlacePlayer({0.0f, 60.0f});
    auto s = w.AddSpecial<SpShockGroundMonsterAction>({0.0f, 0.0f}, kShockTower, 2);
    RecordingAlly* ally = w.AddAlly({10.0f, 0.0f});
    for (int cast = 0; cast < 2; ++cast) {
        // The list belongs to the monster and is shared by its hazards: the first burst enters the
        // ally in it and the second finds it there. Clearing it stands in for the start of a new
        // cast; without that the third hit would be a push of -1 as well.
        s.action->attackedColList.clear();
        for (int i = 0; i < 2; ++i) {
            rt::GameObject* obj = s.action->shockGroundObjs.At(i);
            EnemyGroundHazard::PlaceAt(*obj, {10.0f, 0.0f});
            obj->setActive(true);
            obj->getComponent<EnemyShockGround>()->SetAttack(rt::BigInt(50), {2200.0f, 0.0f});
        }
        // Lets both bursts run out before the next round takes the same two objects again.
        w.Frames(1.0f);
    }
    ASSERT_EQ(ally->hits.size(), 4u);
    EXPECT_EQ(ally->hits[0].dam, rt::BigInt(50));
    EXPECT_EQ(ally->hits[1].dam, rt::BigInt(-1)) << "the overlapping burst only pushes";
    EXPECT_FLOAT_EQ(ally->hits[1].direc.x, 2200.0f);
    EXPECT_EQ(ally->hits[2].dam, rt::BigInt(50)) << "a new cast damages again";
    EXPECT_EQ(ally->hits[3].dam, rt::BigInt(-1));
}

// No tower's table row has a stronger shock ground: one is built by hand with the variant set
// before its creation step.
TEST(SpecialShockGround, TheStrongVariantHitsHarderWithLargerHazards) {
    SpecialWorld w;
    RegisterMonsterTemplates();
    w.PlacePlayer({0.0f, 60.0f});
    rt::Scene& scene = w.world.scene;
    // Components added inside the batch wait for endBatch before their creation step runs. The
    // variant has to be written in between, because the hazards are built in that step with the
    // size of the variant.
    scene.beginBatch();
    rt::GameObject* obj = scene.createObject("StrongShock", w.world.monsters);
    auto* rb = obj->addComponent<rt::Rigidbody2D>();
    rb->setGravityScale(0.0f);
    rb->setMass(1.0f);
    rb->setLinearDamping(28.0f);
    auto* info = obj->addComponent<MiddleBossMonsterInfo>();
    // No spawn runs for a monster built by hand, so it has to be made alive here; a dead one takes
    // no decision.
    info->isAlive = true;
    // With a power of 100 the expected damage of 156 reads directly as a factor of 1.56.
    info->amountPower = rt::BigInt(100);
    auto* action = obj->addComponent<SpShockGroundMonsterAction>();
    action->variantType = 103;
    action->scanDist = 20.0f;
    scene.endBatch();
    ASSERT_EQ(action->shockGroundObjs.Size(), 6);
    EXPECT_FLOAT_EQ(action->shockGroundObjs.At(0)->transform().localScale().x, 1.15f);
    info->targetObj = w.AddTarget({2.0f, 0.0f});
    action->delayCnt = 7;
    w.world.random.pushInt(0);
    ASSERT_EQ(action->DecideOnce(), SpecialDecision::Skill);
    // At normal speed the first hazard comes out at 0.5 s, so by now it has been given its damage.
    w.Frames(0.6f);
    EXPECT_EQ(action->shockGroundObjs.At(0)->getComponent<EnemyShockGround>()->damage, rt::BigInt(156));
}

TEST(SpecialShockGround, DeactivatedWhileThePlayerLiesDeadRemovesEveryHazard) {
    SpecialWorld w;
    auto s = CastNow<SpShockGroundMonsterAction>(w, kShockTower, 1.0f);
    // At 0.7 s four of the six hazards are out, at 0.50, 0.56, 0.62 and 0.68, and two are still to
    // come.
    w.Frames(0.7f);
    ASSERT_TRUE(s.action->shockGroundObjs.At(0)->activeSelf());
    w.world.player->curHP = 0;
    w.world.player->isDead = true;
    // No frame runs after this, so the hazards have to be gone by the end of the deactivation
    // itself, not at their own burst.
    s.obj->setActive(false);
    for (int i = 0; i < s.action->shockGroundObjs.Size(); ++i)
        EXPECT_FALSE(s.action->shockGroundObjs.At(i)->activeSelf()) << i;
}

TEST(SpecialShockGround, NoHazardsStillShakesLungesAndCloses) {
    SpecialWorld w;
    w.PlacePlayer({0.0f, 60.0f});
    auto s = w.AddSpecial<SpShockGroundMonsterAction>({0.0f, 0.0f}, kShockTower, 2);
    s.action->DisableSkill();
    // Called directly to empty the pool while the monster lives on. The skill is taken out of play
    // first. CastNow cannot be used here, as the pool has to be emptied between making the monster
    // and casting.
    s.action->onDestroy();
    ASSERT_EQ(s.action->shockGroundObjs.Size(), 0);
    s.info->targetObj = w.AddTarget(s.action->pivotTf->position() + rt::Vec2{2.0f, 0.0f});
    s.action->delayCnt = 7;
    w.world.random.pushInt(0);
    ASSERT_EQ(s.action->DecideOnce(), SpecialDecision::Skill);
    const float x0 = s.obj->transform().position().x;
    // The lunge has to come even though there is no hazard to wait for; half a unit is more than
    // the shake would account for.
    w.Frames(0.9f);
    EXPECT_GT(s.obj->transform().position().x, x0 + 0.5f) << "the lunge";
    w.Frames(1.5f);
    EXPECT_FALSE(s.action->skillOn);
}

TEST(SpecialSnowBall, ARolledOverAllyIsDamagedOnceThenPushedThenHitByTheBurst) {
    SpecialWorld w;
    // The ball is made here without its monster, from its template path, so the templates have to
    // be registered before instantiate.
    RegisterMonsterTemplates();
    w.PlacePlayer({0.0f, 60.0f});
    RecordingAlly* ally = w.AddAlly({1.5f, 0.0f});
    rt::GameObject* obj = w.world.scene.instantiate(EnemySnowBall::kTemplatePath, {0.0f, 0.0f});
    auto* ball = obj->getComponent<EnemySnowBall>();
    ball->SetAttack(rt::BigInt(100), {1.0f, 0.0f});
    // Just short of the 0.7 s the ball winds up; the ally at 1.5 has not been touched yet.
    w.Frames(0.69f);
    EXPECT_TRUE(ally->hits.empty()) << "still while it winds up";
    w.Frames(0.15f);
    ASSERT_GE(ally->hits.size(), 2u) << "touched again at each rolling step";
    EXPECT_EQ(ally->hits[0].dam, rt::BigInt(100));
    EXPECT_TRUE(ally->hits[0].frozen);
    // A damage of -1 marks a hit that only pushes. The ball keeps its own list of those it has
    // damaged, so a later touch by the same ball costs nothing more.
    EXPECT_EQ(ally->hits[1].dam, rt::BigInt(-1));
    // Held inside the ball until it bursts.
    ASSERT_TRUE(w.RunUntil(
        [&] {
            // The predicate also moves the ally, on every frame, so the pushes cannot carry it out
            // of reach before the burst. Transform and body are set together to keep the two
            // positions in agreement.
            ally->transform().setPosition(obj->transform().position());
            ally->getComponent<rt::Rigidbody2D>()->setPosition(obj->transform().position());
            // The steps seen in these tests are 0 for winding up, 1 for rolling and 2 for the
            // burst.
            return ball->attackStep == 2;
        },
        2.0f));
    w.Frames(0.1f);
    int damaging = 0;
    // Counts hits of exactly 100. Pushes of -1 drop out, and a burst at 1.3 times would arrive as
    // 130 and be missed, so a count of 2 also proves the burst was not raised.
    for (const auto& h : ally->hits) damaging += h.dam == rt::BigInt(100) ? 1 : 0;
    EXPECT_EQ(damaging, 2) << "once by the ball, once by the burst (no 1.3 for an ally)";
    w.Frames(1.5f);
    EXPECT_FALSE(obj->activeSelf());
}

TEST(SpecialSnowBall, ThePlayerTakesTheBurstAtOnePointThreeTimesTheBallsHit) {
    // What the player loses to the rolling ball and to the burst, each of a fresh ball of 100.
    std::int64_t lost[2] = {0, 0};
    for (int burst = 0; burst < 2; ++burst) {
        // A fresh world for each half, so neither lost health nor an earlier hit by the ball can
        // influence the second measurement.
        SpecialWorld w;
        RegisterMonsterTemplates();
        // Kept far from the ball's path until the wanted step is reached, so the loss measured
        // below belongs to that step alone.
        w.PlacePlayer({20.0f, 20.0f});
        rt::GameObject* obj = w.world.scene.instantiate(EnemySnowBall::kTemplatePath, {0.0f, 0.0f});
        auto* ball = obj->getComponent<EnemySnowBall>();
        ball->SetAttack(rt::BigInt(100), {1.0f, 0.0f});
        const int step = burst ? 2 : 1;
        ASSERT_TRUE(w.RunUntil([&] { return ball->attackStep == step; }, 3.0f));
        const std::int64_t hp = w.PlayerHp();
        w.PlacePlayer(obj->transform().position() + rt::Vec2{0.5f, 0.0f});
        // A short window, so that the loss stays that of one hit and the rolling ball does not get
        // as far as its burst.
        w.Frames(0.06f);
        lost[burst] = hp - w.PlayerHp();
    }
    // Keeps the division below from dividing by zero. The ratio is compared instead of the amounts
    // because what the player loses need not be the ball's 100; the tolerance leaves room for
    // rounding to whole points.
    ASSERT_GT(lost[0], 0);
    EXPECT_NEAR(static_cast<double>(lost[1]) / static_cast<double>(lost[0]), 1.3, 0.02);
}

TEST(SpecialSnowBall, AThrowIntoAWallBurstsAtTheFirstRollingStep) {
    SpecialWorld w;
    RegisterMonsterTemplates();
    w.PlacePlayer({0.0f, 60.0f});
    // The near face of this wall is at x = 0.7, in the way of a ball thrown right from the origin.
    AddWall(w, {1.2f, 0.0f}, {1.0f, 6.0f});
    rt::GameObject* obj = w.world.scene.instantiate(EnemySnowBall::kTemplatePath, {0.0f, 0.0f});
    auto* ball = obj->getComponent<EnemySnowBall>();
    ball->SetAttack(rt::BigInt(100), {1.0f, 0.0f});
    w.Frames(0.69f);
    EXPECT_EQ(ball->attackStep, 0);
    // The two waits lie on either side of the end of the wind-up at 0.7 s. By 0.75 s the ball is
    // already at its burst, so it did not roll on against the wall.
    w.Frames(0.06f);
    EXPECT_EQ(ball->attackStep, 2);
}

}  // namespace
}  // namespace game::test
