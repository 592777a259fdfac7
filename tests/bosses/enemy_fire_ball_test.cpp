// The fireball on its own, on a fixed game clock: its steering from a zero heading, its flight
// hit and burst, its burst where its time runs out, the speed factor and the freeze time, and the
// fire wizard's pool running out.
#include <gtest/gtest.h>

#include <cmath>

#include "caster_boss_test_world.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider2d.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// Steps fireballs through small frames and reads their effect from the player's health, a
// recording ally's hits and the ball's own state. The flight tests make a ball straight from its
// template and set its speed factor and damage before the first frame; the wizard tests get their
// balls from the boss's pool by casting. The frame is a power of two, so adding it up brings no
// rounding drift into checks that sit close to a burst or the end of a wait.
constexpr float kFrame = 1.0f / 512.0f;

struct BallCase {
    const char* name;
    float mulSpeed;
    float frozenTime;
    rt::Vec2 player;      // where the player stands (the ball starts at the origin)
    bool holdPlayer;      // the player is kept in place
    float runFor;
    // Expected:
    bool hitInFlight;     // the player is hit before the flight's time is over
    bool hit;             // the player is hit at all
    int hits;             // hits the ally at (0, -40) never takes: the player's count
};
void PrintTo(const BallCase& c, std::ostream* os) { *os << c.name; }

class FireBallFlight : public ::testing::TestWithParam<BallCase> {};

// Checks the heading after a short run, then steps frame by frame to runFor, noting how often the
// player's health drops and which attackStep the ball is in at the first drop. By then the ball
// must have switched itself off, hit or no hit.
TEST_P(FireBallFlight, SteersHitsAndBurstsByItsRules) {
    const BallCase& c = GetParam();
    CasterWorld w;
    RegisterMonsterTemplates();
    w.PlacePlayer(c.player);
    rt::GameObject* obj = w.world.scene.instantiate(EnemyFireBall::kTemplatePath, rt::Vec2{}, nullptr);
    auto* ball = obj->getComponent<EnemyFireBall>();
    ball->SetMulSpeed(c.mulSpeed);
    ball->frozenTime = c.frozenTime;
    ball->SetAttack(rt::BigInt(50));
    const std::int64_t hp = w.PlayerHp();

    w.Run(0.09f, kFrame);
    if (c.mulSpeed > 0.0f) {
        // The first heading is the direction to the player.
        const rt::Vec2 to = c.player.normalized();
        EXPECT_NEAR(ball->direcVec.x, to.x, 1e-3f);
        EXPECT_NEAR(ball->direcVec.y, to.y, 1e-3f);
    } else {
        EXPECT_LT(ball->rig->velocity().length(), 1e-4f) << "mulSpeed 0 steers nothing";
    }
    double hitAt = -1.0;
    int step = 0;
    int drops = 0;
    std::int64_t last = hp;
    while (w.Now() < c.runFor) {
        // Put back before each step, so that a push cannot carry the player away from the spot the
        // case is about.
        if (c.holdPlayer) w.PlacePlayer(c.player);
        w.Run(kFrame, kFrame);
        // Compared after each single frame, so hits in different frames count separately; a second
        // drop would show that the ball had hit again.
        if (w.PlayerHp() < last) {
            ++drops;
            last = w.PlayerHp();
            if (hitAt < 0.0) {
                hitAt = w.Now();
                step = ball->attackStep;
            }
        }
    }
    EXPECT_EQ(hitAt >= 0.0, c.hit);
    EXPECT_EQ(drops, c.hits) << "once per arming";
    if (c.hit) {
        // attackStep 1 is the flight and 2 the burst. Without a hit step keeps its 0, which says
        // nothing, hence the condition.
        EXPECT_EQ(step == 1, c.hitInFlight) << "hit in flight, not by the burst";
    }
    EXPECT_FALSE(obj->activeSelf()) << "back in its pool";
}

// The ball flies towards a player 3 units away; a player held 1 unit beside a ball whose
// mulSpeed is 0 is met only by the burst, 2.5 s on.
INSTANTIATE_TEST_SUITE_P(
    Table, FireBallFlight,
    ::testing::Values(BallCase{"homes in and bursts on the player", 1.0f, -1.0f, {3.0f, 0.0f}, true, 5.0f, true, true, 1},
                      BallCase{"still ball bursts on time beside the player", 0.0f, -1.0f, {1.0f, 0.0f}, true, 5.0f,
                               false, true, 1},
                      BallCase{"still ball far from the player", 0.0f, -1.0f, {5.0f, 0.0f}, true, 5.0f, false, false, 0}),
    test_support::CaseName{});

TEST(FireBallFlight, BurstsWhereItsTimeRunsOutWithARadialPush) {
    CasterWorld w;
    RegisterMonsterTemplates();
    RecordingAlly* ally = w.AddAlly({1.0f, 0.0f});
    // Far out of the way, so that the ally is the only one the burst can reach.
    w.PlacePlayer({0.0f, 50.0f});
    rt::GameObject* obj = w.world.scene.instantiate(EnemyFireBall::kTemplatePath, rt::Vec2{}, nullptr);
    auto* ball = obj->getComponent<EnemyFireBall>();
    ball->SetMulSpeed(0.0f);
    ball->frozenTime = 0.5f;
    ball->SetAttack(rt::BigInt(50));
    // The burst comes at about 2.5 s: this run stops at 2.35 s, just before it, and the next one
    // carries on to 2.55 s, just past it.
    w.Run(2.35f, kFrame);
    EXPECT_TRUE(ally->hits.empty()) << "the small flight circle is 1 unit away";
    w.Run(0.2f, kFrame);
    ASSERT_EQ(ally->hits.size(), 1u) << "the burst's 1.25 circle reaches it";
    EXPECT_EQ(ally->hits[0].dam, rt::BigInt(50));
    EXPECT_TRUE(ally->hits[0].frozen) << "allies are marked frozen when frozenTime is above 0";
    EXPECT_NEAR(ally->hits[0].direc.length(), 0.0f, 1e-3f) << "mulSpeed 0 pushes nothing";
    EXPECT_EQ(ball->attackStep, 2);
}

TEST(FireBallFlight, AWallOnTheWayBurstsItBeforeItReachesThePlayer) {
    CasterWorld w;
    RegisterMonsterTemplates();
    rt::GameObject* wall = w.world.scene.createObject("Wall");
    wall->setTag(EnemyFireBall::kWallTag);
    wall->transform().setPosition({1.5f, 0.0f});
    // Centred on x = 1.5, the box spans x from 1.3 to 1.7 and y from -3 to 3, right across the
    // straight line from the ball to the player.
    wall->addComponent<rt::BoxCollider2D>()->setSize({0.4f, 6.0f});
    w.PlacePlayer({3.5f, 0.0f});
    rt::GameObject* obj = w.world.scene.instantiate(EnemyFireBall::kTemplatePath, rt::Vec2{}, nullptr);
    auto* ball = obj->getComponent<EnemyFireBall>();
    ball->SetMulSpeed(1.0f);
    ball->SetAttack(rt::BigInt(50));
    const std::int64_t hp = w.PlayerHp();
    ASSERT_TRUE(w.RunUntil([&] { return !ball->attackIng; }, 3.0f, kFrame));
    // A ball that met nothing would burst only at about 2.5 s, so an end before 2 s must come from
    // the wall.
    EXPECT_LT(w.Now(), 2.0) << "burst early, on the wall";
    EXPECT_LT(ball->transform().position().x, 1.5f);
    w.Run(2.0f, kFrame);
    // The ball stopped short of x = 1.5, which leaves more than 2 units to the player at 3.5,
    // beyond the burst's 1.25 circle.
    EXPECT_EQ(w.PlayerHp(), hp) << "the burst behind the wall does not reach the player";
}

TEST(FireWizardCasts, WithEveryBallInPlayTheSoundPlaysAndNothingIsCast) {
    CasterWorld w;
    auto b = w.AddCaster<FireWizardMonsterAction>();
    ASSERT_EQ(b.action->fireBallObjs.Size(), 6);
    // Six casts use up the pool of six. The last argument multiplies the attack power, 100 by
    // default in AddCaster, so 1.6 gives the damage of 160 checked below.
    for (int i = 0; i < 6; ++i) b.action->CastFireBall(1.3f, 1.3f, 1.6);
    auto* first = b.action->fireBallObjs.At(0)->getComponent<EnemyFireBall>();
    EXPECT_FLOAT_EQ(first->mulSpeed, 1.3f);
    EXPECT_EQ(first->damage, rt::BigInt(160));
    EXPECT_NEAR(first->transform().localScale().x, b.action->fireballBaseScale.x * 1.3f, 1e-4f);
    // Silenced first, because the sound of the earlier casts could still be playing and would let
    // the next check pass without the seventh cast.
    b.action->sound->stop();
    b.action->CastFireBall(1.0f, 1.0f, 1.0);
    EXPECT_TRUE(b.action->sound->isPlaying()) << "the cast sound plays";
    int active = 0;
    for (int i = 0; i < 6; ++i) active += b.action->fireBallObjs.At(i)->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 6) << "no seventh ball";
    b.action->DisableSkill();
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(b.action->fireBallObjs.At(i)->activeSelf());
}

TEST(FireWizardCasts, TheSkillThrowsThreeBigBallsAndOnlyItsLastWaitCanBeCut) {
    CasterWorld w;
    auto b = w.AddCaster<FireWizardMonsterAction>({}, {4.0f, 0.0f});
    b.action->delayCnt = 7;
    w.world.random.pushInt(0);
    ASSERT_EQ(b.action->DecideOnce(), BossDecision::Skill);
    // The super armour is expected to end at 2.03 + 3 * 0.93 = 4.82 s. This stops at 4.77 s, where
    // a push must not cut the skill; the 0.1 s run below goes on to 4.87 s, where it must.
    w.Run(2.03f + 3 * 0.93f - 0.05f, kFrame);
    int active = 0;
    for (int i = 0; i < 6; ++i) active += b.action->fireBallObjs.At(i)->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 3);
    b.action->PushMonster({100.0f, 0.0f});
    EXPECT_TRUE(b.action->skillOn) << "still in super armour";
    w.Run(0.1f, kFrame);
    EXPECT_FALSE(b.action->nowSuperArmor);
    b.action->PushMonster({100.0f, 0.0f});
    EXPECT_FALSE(b.action->skillOn);
    EXPECT_EQ(b.action->delayCnt, 0);
}

}  // namespace
}  // namespace game::test
