// The swinging bosses' signature skills on a fixed game clock: their decision gates (the
// crayfish's 8/3/13/7, the angel's third roll), the angel's missile rain with scripted counts and
// its vanishing illusions, the crayfish's chain shot, the ghost warrior's sword, the green
// hammer's burning spike and the skeleton knight's ice slash, at animation speeds 1 and 1/2.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/bullet_script.h"
#include "platform/core/animator.h"
#include "platform/core/scene.h"
#include "player/char_controller.h"
#include "signature_boss_test_world.h"
#include "support/case_name.h"
#include "support/frame_timeline.h"

namespace game::test {
namespace {

// A power of two, so the step and its running sums are exact in binary floating point and long
// runs gather no rounding error. One frame is about 1.95 ms, so kLate allows roughly ten frames.
constexpr float kBossActionsFrame = 1.0f / 512.0f;
constexpr double kLate = 0.02;

// The window is one-sided: an event may come up to `late` seconds after its time but not before
// it, apart from 1e-4 s for rounding. The tests here treat a negative At as "not seen yet", so an
// event that did not happen fails the lower bound.
void BossActionsExpectAt(double actual, double expected, const char* what, double late = kLate) {
    EXPECT_GE(actual, expected - 1e-4) << what;
    EXPECT_LE(actual, expected + late) << what;
}

class BossActionsTimeline : public FrameTimeline<SignatureWorld> {
public:
    explicit BossActionsTimeline(SignatureWorld& w) : FrameTimeline(w, kBossActionsFrame) {}
};

// ---------------------------------------------------------------- the decision gates

enum class SignatureBoss { Angel, Crayfish, Ghost, Hammer, Skeleton };

// One decision. `rolls` go into the scripted draws in the order the gate takes them, and a row may
// hold more rolls than are taken, to show that the extra one is not looked at. Rows that end in a
// walk leave `routine` null, which skips the routine check.
struct BossActionsGateCase {
    const char* name;
    SignatureBoss boss;
    int delayCnt;
    std::vector<int> rolls;
    BossDecision expected;
    const char* routine = nullptr;  // the skill routine that runs afterwards
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of its raw bytes.
void PrintTo(const BossActionsGateCase& c, std::ostream* os) { *os << c.name; }

// Runs a single decision in a fresh world, so no draw or delay count is left over from another
// row.
template <class Action>
void Decide(const BossActionsGateCase& c) {
    SignatureWorld w;
    // Within the skill reach (far from 6) but beyond the swing (2.2).
    auto b = w.AddBoss<Action>({}, {4.0f, 0.0f});
    // Set by hand in place of the earlier decisions that would have counted it up. It must be in
    // place before DecideOnce, as must the rolls.
    b.action->delayCnt = c.delayCnt;
    for (int r : c.rolls) w.world.random.pushInt(r);
    EXPECT_EQ(b.action->DecideOnce(), c.expected);
    // Checked in both directions: a cast must raise the flag, and a walk must leave it down.
    EXPECT_EQ(b.action->skillOn, c.expected == BossDecision::Skill);
    if (c.routine) {
        EXPECT_TRUE(b.action->isRoutineRunning(c.routine)) << c.routine;
    }
}

class SignatureDecision : public ::testing::TestWithParam<BossActionsGateCase> {};

TEST_P(SignatureDecision, OpensTheSkillGateByDelayAndRolls) {
    const BossActionsGateCase& c = GetParam();
    // The action type is a template argument and has to be known at compile time, so the row's
    // enum value is turned into a type here. A new boss needs an enumerator and a case.
    switch (c.boss) {
        case SignatureBoss::Angel: Decide<AngelOfDeathMonsterAction>(c); break;
        case SignatureBoss::Crayfish: Decide<CrayfishMonsterAction>(c); break;
        case SignatureBoss::Ghost: Decide<GhostWarriorMonsterAction>(c); break;
        case SignatureBoss::Hammer: Decide<GreenHammerMonsterAction>(c); break;
        case SignatureBoss::Skeleton: Decide<SkeletonKnightMonsterAction>(c); break;
    }
}

constexpr BossDecision kSkill = BossDecision::Skill;
// With the target at 4 units, beyond the 2.2 swing, a boss that does not cast starts to approach,
// so this is the outcome of every refused row.
constexpr BossDecision kWalk = BossDecision::StartApproach;

// The rows sit on both sides of each limit. For the crayfish at delay 8 a first roll of 3 casts
// and 4 does not; at delay 13 a failed 4 is followed by a second roll, where 7 casts and 8 does
// not. At delay 12 the spare 0 would pass a second roll, so walking shows that none was made. For
// the angel, 3 opens the gate and the next roll picks the skill: 5 the rain, 6 the images.
INSTANTIATE_TEST_SUITE_P(
    Table, SignatureDecision,
    ::testing::Values(
        BossActionsGateCase{"crayfish delay 7 never casts", SignatureBoss::Crayfish, 7, {0, 0}, kWalk},
        BossActionsGateCase{"crayfish delay 8 first roll 3", SignatureBoss::Crayfish, 8, {3}, kSkill, "ChainShotAttack"},
        BossActionsGateCase{"crayfish delay 8 first roll 4", SignatureBoss::Crayfish, 8, {4, 0}, kWalk},
        BossActionsGateCase{"crayfish delay 12 has no second roll", SignatureBoss::Crayfish, 12, {4, 0}, kWalk},
        BossActionsGateCase{"crayfish delay 13 second roll 7", SignatureBoss::Crayfish, 13, {4, 7}, kSkill, "ChainShotAttack"},
        BossActionsGateCase{"crayfish delay 13 second roll 8", SignatureBoss::Crayfish, 13, {4, 8}, kWalk},
        BossActionsGateCase{"ghost delay 6 never casts", SignatureBoss::Ghost, 6, {0}, kWalk},
        BossActionsGateCase{"ghost delay 7 roll 3", SignatureBoss::Ghost, 7, {3}, kSkill, "ExcaliburAttack"},
        BossActionsGateCase{"ghost delay 11 second roll 7", SignatureBoss::Ghost, 11, {9, 7}, kSkill, "ExcaliburAttack"},
        BossActionsGateCase{"hammer delay 7 roll 4", SignatureBoss::Hammer, 7, {4}, kWalk},
        BossActionsGateCase{"hammer delay 11 second roll 7", SignatureBoss::Hammer, 11, {4, 7}, kSkill, "SpikeGroundAttack"},
        BossActionsGateCase{"skeleton delay 7 roll 3", SignatureBoss::Skeleton, 7, {3}, kSkill, "IceSlashAttack"},
        BossActionsGateCase{"skeleton delay 11 second roll 8", SignatureBoss::Skeleton, 11, {4, 8}, kWalk},
        BossActionsGateCase{"angel third roll 5 rains", SignatureBoss::Angel, 7, {3, 5}, kSkill, "MagicMissileRain"},
        BossActionsGateCase{"angel third roll 6 sends images", SignatureBoss::Angel, 7, {3, 6}, kSkill, "IlusionAttack"},
        BossActionsGateCase{"angel delay 6 never casts", SignatureBoss::Angel, 6, {0}, kWalk}),
    test_support::CaseName{});

// ---------------------------------------------------------------- the angel's rain

struct RainCase {
    const char* name;
    int n;                 // 1: one missile a cycle; 2: two (the fallback draws give 2)
    double firstBatchAt;   // seconds into the skill when `firstBatch` are out
    int firstBatch;
    double allOutAt;
    // Unlike firstBatchAt and allOutAt, this leaves out the 2.55 s before the first launch; the
    // test adds them itself.
    double rainEnd;        // seconds of the launching and its wait: 4, or the cycles' time past it
};
void PrintTo(const RainCase& c, std::ostream* os) { *os << c.name; }

class AngelRain : public ::testing::TestWithParam<RainCase> {};

TEST_P(AngelRain, LaunchesFortyTwoMissilesInCyclesAndWaitsOutFourSeconds) {
    const RainCase& c = GetParam();
    SignatureWorld w;
    auto b = w.AddBoss<AngelOfDeathMonsterAction>();
    b.action->delayCnt = 7;
    // Gate and rain take their draws ahead of the cycles, so these two must be queued before the
    // loop's.
    w.world.random.pushInt(0).pushInt(0);  // the gate, then the rain
    // Each cycle takes a count and a unit draw, so 29 pairs script 29 cycles of one missile.
    // Cycles are 0.14 s apart: the 29th comes at 28 x 0.14 = 3.92 s, and the remaining 42 - 29 =
    // 13 missiles leave together at 4.06 s. Without the pairs the fallback gives two a cycle, and
    // 21 cycles end at 20 x 0.14 = 2.8 s.
    if (c.n == 1)
        for (int i = 0; i < 29; ++i) w.world.random.pushInt(1).pushUnit(0.5);
    BossActionsTimeline t(w);
    t.Watch("first batch", [&] { return b.action->rainLaunched >= c.firstBatch; });
    t.Watch("all out", [&] { return b.action->rainLaunched >= 42; });
    t.Watch("armour off", [&] { return !b.action->nowSuperArmor; });
    // Also true of a boss that is not casting, so the skill has to be started before the timeline
    // runs.
    t.Watch("over", [&] { return !b.action->skillOn; });
    ASSERT_EQ(b.action->DecideOnce(), BossDecision::Skill);
    ASSERT_TRUE(b.action->isRoutineRunning(AngelOfDeathMonsterAction::kRainRoutine));
    int mostActive = 0;
    // Eight seconds cover the slower row, which ends at 2.55 + 4.06 + 1.0 = 7.61 s. The peak of
    // active missiles is taken every frame because they go back to the pool later.
    t.Run(8.0f, [&](double) { mostActive = std::max(mostActive, ActiveCount(b.action->magicMissiles)); });
    // Each of up to 29 waits may end a frame late.
    BossActionsExpectAt(t.At("first batch"), c.firstBatchAt, "the cycles' missiles", 0.07);
    BossActionsExpectAt(t.At("all out"), c.allOutAt, "the last missiles", 0.07);
    BossActionsExpectAt(t.At("armour off"), 2.55 + c.rainEnd + 0.5, "super armour drops", 0.08);
    BossActionsExpectAt(t.At("over"), 2.55 + c.rainEnd + 1.0, "the rain's end", 0.08);
    EXPECT_EQ(b.action->rainLaunched, 42);
    // With 42 launches, a peak of 42 means that each launch used its own pool object and none came
    // back before the last had left.
    EXPECT_EQ(mostActive, 42) << "every missile of the pool fell";
}

// n always 1: 29 cycles (0 .. 3.92 s), then the other 13 at 4.06 s; n always 2: 21 cycles, the
// last at 2.8 s, then 1.06 s of waiting.
INSTANTIATE_TEST_SUITE_P(Table, AngelRain,
                         ::testing::Values(RainCase{"one a cycle", 1, 2.55 + 3.92, 29, 2.55 + 4.06, 4.06},
                                           RainCase{"two a cycle", 2, 2.55 + 2.8, 42, 2.55 + 2.8, 4.0}),
                         test_support::CaseName{});

// Uses a pooled missile without the skill. The touches are handed over by direct calls, ally
// first, so the order does not depend on the physics step.
TEST(AngelMissile, FallsFromAboveAndEndsOnTheAllyItTouchesFirst) {
    SignatureWorld w;
    auto b = w.AddBoss<AngelOfDeathMonsterAction>();
    RecordingAlly* ally = w.AddAlly({0.0f, -20.0f});
    rt::GameObject* obj = b.action->magicMissiles.At(0);
    ASSERT_NE(obj, nullptr);
    obj->setActive(true);
    auto* m = obj->getComponent<EnemyMagicMissileWithDirec>();
    m->SetAttack(rt::BigInt(110), {0.0f, -1.0f});
    w.Run(0.5f, kBossActionsFrame);
    EXPECT_LT(m->rig->velocity().y, -1.0f) << "it falls";
    const std::int64_t hp = w.PlayerHp();
    m->onTriggerEnter2D(*SignatureWorld::HitBoxOf(ally->gameObject()));
    // The missile has already ended on the ally, so this second touch must cost the player
    // nothing.
    m->onTriggerEnter2D(*w.PlayerHitBox());
    ASSERT_EQ(ally->hits.size(), 1u);
    EXPECT_EQ(ally->hits[0].dam, rt::BigInt(110));
    EXPECT_LT(ally->hits[0].direc.y, 0.0f) << "pushed along its flight";
    EXPECT_EQ(w.PlayerHp(), hp) << "the missile ended on the ally";
    EXPECT_FALSE(m->attackIng);
    // The missile ends in two steps: attackIng drops within the touch itself, while the object
    // gets up to 0.75 s to switch itself off.
    w.Run(0.75f, kBossActionsFrame);
    EXPECT_FALSE(obj->activeSelf()) << "back in the pool after its end burst";
}

// ---------------------------------------------------------------- the angel's illusions

TEST(AngelIllusion, VanishesForSixAndAHalfSecondsWhileSixImagesDash) {
    SignatureWorld w;
    auto b = w.AddBoss<AngelOfDeathMonsterAction>();
    rt::GameObject* hitBox = b.obj->find("HitBox");
    rt::GameObject* body = b.obj->find("body");
    b.action->delayCnt = 7;
    // 0 passes the gate, and 9 is above the rain's limit of 5, so the images are chosen.
    w.world.random.pushInt(0).pushInt(9);
    BossActionsTimeline t(w);
    t.Watch("gone", [&] { return !hitBox->activeSelf() && !body->activeSelf(); });
    // Both parts are active before the vanishing too, so without the test on "gone" this would be
    // met at the start.
    t.Watch("back", [&] { return t.At("gone") >= 0.0 && hitBox->activeSelf() && body->activeSelf(); });
    t.Watch("armour off", [&] { return !b.action->nowSuperArmor; });
    t.Watch("over", [&] { return !b.action->skillOn; });
    ASSERT_EQ(b.action->DecideOnce(), BossDecision::Skill);
    int sent = 0, mostActive = 0, lastActive = 0;
    t.Run(9.0f, [&](double) {
        const int n = ActiveCount(b.action->ilusionObjs);
        // A rise in the number of active images counts as a sending, and a fall only lowers the
        // base for the next rise. The sequence 0, 1, 2, 1, 2 gives three sent.
        if (n > lastActive) sent += n - lastActive;
        lastActive = n;
        mostActive = std::max(mostActive, n);
    });
    BossActionsExpectAt(t.At("gone"), 1.65, "the vanishing");
    // Measured from the vanishing itself, so a late start is not counted a second time.
    BossActionsExpectAt(t.At("back") - t.At("gone"), 6.5, "unseen and untouchable", 0.03);
    EXPECT_EQ(sent, 6) << "six images";
    EXPECT_LE(mostActive, 2) << "an image lives 1 s, one is sent every second";
    // A length close to 1 shows that the aim was set and is a unit vector.
    EXPECT_EQ(b.action->attackVec.length() > 0.99f, true) << "the strike aims at the target";
    // In super armour a push cannot cut the illusions.
    b.action->PushMonster({50.0f, 0.0f});
    EXPECT_TRUE(b.action->skillOn);
    // Carries the same timeline on from 9.0 to 10.4 s, past the armour's end at 10.25 s and short
    // of the skill's end 0.6 s later, so the next push lands in the open stretch.
    t.Run(1.4f);
    BossActionsExpectAt(t.At("armour off"), 10.25, "super armour drops 0.6 s before the end", 0.04);
    b.action->PushMonster({50.0f, 0.0f});
    EXPECT_FALSE(b.action->skillOn) << "a push in the last 0.6 s ends the illusions";
    EXPECT_TRUE(hitBox->activeSelf() && body->activeSelf()) << "the boss is visible";
}

// `w` is the direction drawn for the reappearance; it need not have unit length.
struct ReappearCase {
    const char* name;
    rt::Vec2 target;
    rt::Vec2 w;
    rt::Vec2 expected;
};
void PrintTo(const ReappearCase& c, std::ostream* os) { *os << c.name; }

class AngelReappears : public ::testing::TestWithParam<ReappearCase> {};

// The room spans (0, 0) to (20, 12).
TEST_P(AngelReappears, SixUnitsFromTheTargetInsideTheRoom) {
    const ReappearCase& c = GetParam();
    // Static, so it needs no world or boss: the last two arguments are the room's lower left and
    // upper right corners.
    const rt::Vec2 p = AngelOfDeathMonsterAction::ReappearPoint(c.target, c.w, {0.0f, 0.0f}, {20.0f, 12.0f});
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
}

// The point is the target plus 6 times the normalised draw, then each axis is held inside the room
// on its own. (18, 10) with (0.6, 0.8) gives (21.6, 14.8), held to (20, 12); (17, 6) with (1, 0)
// gives (23, 6), and only x is cut to 20. A point that was held back lies closer than six units to
// the target.
INSTANTIATE_TEST_SUITE_P(
    Table, AngelReappears,
    ::testing::Values(ReappearCase{"inside stays", {10.0f, 6.0f}, {1.0f, 0.0f}, {16.0f, 6.0f}},
                      ReappearCase{"a long draw is normalised", {10.0f, 6.0f}, {0.0f, -0.5f}, {10.0f, 0.0f}},
                      ReappearCase{"past the right wall x only", {17.0f, 6.0f}, {1.0f, 0.0f}, {20.0f, 6.0f}},
                      ReappearCase{"past the floor y only", {4.0f, 2.0f}, {0.0f, -1.0f}, {4.0f, 0.0f}},
                      ReappearCase{"past a corner both apart", {18.0f, 10.0f}, {0.6f, 0.8f}, {20.0f, 12.0f}}),
    test_support::CaseName{});

TEST(AngelOfDeath, DisableSkillShowsTheBoss) {
    SignatureWorld w;
    auto b = w.AddBoss<AngelOfDeathMonsterAction>();
    b.action->delayCnt = 7;
    w.world.random.pushInt(0).pushInt(9);
    b.action->DecideOnce();
    // At 2.8 s the boss is hidden, having vanished at 1.65 s and being due back at 8.15 s, and at
    // least one image is out. That is the state DisableSkill has to undo.
    w.Run(2.8f, kBossActionsFrame);
    ASSERT_FALSE(b.obj->find("HitBox")->activeSelf());
    ASSERT_GE(ActiveCount(b.action->ilusionObjs), 1);
    b.action->DisableSkill();
    // No frame runs after DisableSkill, so the boss must be shown and the images put away within
    // the call.
    EXPECT_TRUE(b.obj->find("HitBox")->activeSelf());
    EXPECT_TRUE(b.obj->find("body")->activeSelf());
    EXPECT_EQ(ActiveCount(b.action->ilusionObjs), 0);
}

TEST(AngelOfDeath, TheFlameStopsOnItsEventAndRunsAgainOnActivation) {
    SignatureWorld w;
    auto b = w.AddBoss<AngelOfDeathMonsterAction>();
    rt::GameObject* fire = b.obj->find(AngelOfDeathMonsterAction::kFlamePath);
    ASSERT_NE(fire, nullptr);
    auto* flame = fire->getComponent<rt::Animator>();
    // Called directly in place of the animation event that stops the flame.
    b.action->FireAnimationStop();
    EXPECT_EQ(flame->speed(), 0.0f);
    // Switching off and on again runs the activation code, which has to set the speed back;
    // otherwise a boss that is used again would keep a still flame.
    b.obj->setActive(false);
    b.obj->setActive(true);
    EXPECT_EQ(flame->speed(), 1.0f);
}

// ---------------------------------------------------------------- the crayfish's chain shot

std::vector<BulletScript*> ActiveBullets(SignatureWorld& w) { return w.world.scene.findObjectsOfType<BulletScript>(); }

struct ChainCase {
    const char* name;
    // A factor on waiting times, so 2 means half speed: the lunge's 0.04 s become 0.08 s.
    float aniSpeedFix;
    double armourOff;
    double over;
};
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class CrayfishChainShot : public ::testing::TestWithParam<ChainCase> {};

TEST_P(CrayfishChainShot, FiresFortyThreeBulletsAndOnlyTheLungeWaitsScale) {
    const ChainCase& c = GetParam();
    SignatureWorld w;
    auto b = w.AddBoss<CrayfishMonsterAction>({}, {4.0f, 0.0f});
    SignatureWorld::SetSpeed(b, c.aniSpeedFix);
    BossActionsTimeline t(w);
    // The volley number is negative until the first volley, which is number 0.
    t.Watch("first volley", [&] { return b.action->volley >= 0; });
    t.Watch("armour off", [&] { return !b.action->nowSuperArmor; });
    t.Watch("over", [&] { return !b.action->skillOn; });
    ASSERT_EQ(w.StartSkill(*b.action), BossDecision::Skill);
    t.Run(5.2f);
    const double lunge = 0.04 * c.aniSpeedFix;
    BossActionsExpectAt(t.At("first volley"), 2.42 + lunge, "the first volley after the lunge");
    BossActionsExpectAt(t.At("armour off"), c.armourOff, "super armour drops", 0.04);
    BossActionsExpectAt(t.At("over"), c.over, "the chain shot's end", 0.04);
    // 43 is 14 aimed bullets, 28 scattered ones and one closing bullet, as the test with the
    // target on the claw counts them.
    EXPECT_EQ(b.action->bulletsFired, 43);
    EXPECT_EQ(b.action->delayCnt, 0);
}

// Of the times here only the lunge scales, so half speed moves everything by just 0.04 s: the end
// goes from 4.86 to 4.90 s and the armour's drop from 4.16 to 4.20 s.
INSTANTIATE_TEST_SUITE_P(Table, CrayfishChainShot,
                         ::testing::Values(ChainCase{"speed 1", 1.0f, 2.42 + 0.04 + 1.4 + 0.3, 2.42 + 0.04 + 2.4},
                                           ChainCase{"speed half", 2.0f, 2.42 + 0.08 + 1.4 + 0.3, 2.42 + 0.08 + 2.4}),
                         test_support::CaseName{});

TEST(CrayfishChainShot, TurnsOnlyOnEvenVolleys) {
    SignatureWorld w;
    auto b = w.AddBoss<CrayfishMonsterAction>({}, {4.0f, 0.0f});
    ASSERT_EQ(w.StartSkill(*b.action), BossDecision::Skill);
    // The first volley comes at 2.42 + 0.04 = 2.46 s, so at 2.5 s volley 0 is still the current
    // one.
    w.Run(2.5f, kBossActionsFrame);
    ASSERT_EQ(b.action->volley, 0);
    // The sign of the x scale is the side the boss faces, so a turn shows as the same number
    // negated.
    const float before = b.obj->transform().localScale().x;
    // The target crosses to the other side during volley 1.
    w.RunUntil([&] { return b.action->volley == 1; }, 1.0f, kBossActionsFrame);
    b.target->transform().setPosition(b.action->pivotTf->position() + rt::Vec2{-4.0f, 0.0f});
    // Short enough to stay inside volley 1, which the next assertion confirms; otherwise the turn
    // of volley 2 could be taken for one on an odd volley.
    w.Run(0.09f, kBossActionsFrame);
    ASSERT_EQ(b.action->volley, 1);
    EXPECT_EQ(b.obj->transform().localScale().x, before) << "no turn on an odd volley";
    w.RunUntil([&] { return b.action->volley == 2; }, 1.0f, kBossActionsFrame);
    EXPECT_EQ(b.obj->transform().localScale().x, -before) << "faced on the next even volley";
}

TEST(CrayfishChainShot, ATargetOnTheClawGivesStillAimedBulletsAndScatteredOnes) {
    SignatureWorld w;
    auto b = w.AddBoss<CrayfishMonsterAction>({}, {4.0f, 0.0f});
    ASSERT_NE(b.action->skillPosTf, nullptr);
    ASSERT_EQ(w.StartSkill(*b.action), BossDecision::Skill);
    // Still before the first volley at 2.46 s, so every aimed bullet is fired with the target
    // already on the claw and gets a direction of zero length.
    w.Run(2.3f, kBossActionsFrame);
    b.target->transform().setPosition(b.action->skillPosTf->position());
    // The scatter draws: the far ends of the range, so no scattered bullet stands still.
    for (int i = 0; i < 28; ++i) w.world.random.pushUnit(i % 2 ? 0.0 : 1.0).pushUnit(1.0);
    // Stops on the frame of the 43rd bullet, since the counts below need all the bullets still
    // active in the scene.
    w.RunUntil([&] { return b.action->bulletsFired == 43; }, 2.0f, kBossActionsFrame);
    int still = 0, moving = 0;
    for (BulletScript* bullet : ActiveBullets(w)) {
        // A bullet whose length is neither 0 nor 3.4 goes into neither count, so a wrong direction
        // shows as a missing bullet.
        const float len = bullet->direcVec.length();
        if (len < 1e-6f) ++still;
        else if (std::abs(len - 3.4f) < 1e-3f) ++moving;
    }
    EXPECT_EQ(still, 15) << "fourteen aimed bullets and the closing one stand still";
    EXPECT_EQ(moving, 28) << "the scattered bullets fly 3.4 x a bullet's speed";
}

TEST(CrayfishChainShot, APushCutsOnlyTheLastSevenTenths) {
    SignatureWorld w;
    auto b = w.AddBoss<CrayfishMonsterAction>();
    ASSERT_EQ(w.StartSkill(*b.action), BossDecision::Skill);
    // 4.0 s lies before the armour's drop at 4.16 s. The further 0.25 s lead to 4.25 s, inside the
    // last 0.7 s before the end at 4.86 s.
    w.Run(4.0f, kBossActionsFrame);
    b.action->PushMonster({50.0f, 0.0f});
    EXPECT_TRUE(b.action->skillOn) << "super armour";
    w.Run(0.25f, kBossActionsFrame);
    b.action->PushMonster({50.0f, 0.0f});
    EXPECT_FALSE(b.action->skillOn);
    // The routine has to stop along with the flag, or it would go on running behind a boss that is
    // free to act.
    EXPECT_FALSE(b.action->isRoutineRunning(CrayfishMonsterAction::kSkillRoutine));
}

// ---------------------------------------------------------------- the ghost warrior's sword

struct SwordCase {
    const char* name;
    float aniSpeedFix;
    double placed;
    double over;
};
void PrintTo(const SwordCase& c, std::ostream* os) { *os << c.name; }

class GhostWarriorSword : public ::testing::TestWithParam<SwordCase> {};

// Two clocks run here: the boss's waits scale with aniSpeedFix, while the sword's 0.9 s warning
// and 3.3 s life are the same in both rows.
TEST_P(GhostWarriorSword, HangsStrikesOnceAndFreezesWhileTheBossWaitsScale) {
    const SwordCase& c = GetParam();
    SignatureWorld w;
    auto b = w.AddBoss<GhostWarriorMonsterAction>({}, {4.0f, 0.0f}, 100);
    SignatureWorld::SetSpeed(b, c.aniSpeedFix);
    // Fetched before the skill starts, so the watches can see the very frame on which the pooled
    // sword is switched on.
    rt::GameObject* sword = b.action->excaliburObjs.At(0);
    auto* blade = sword->getComponent<EnemyExcalibur>();
    BossActionsTimeline t(w);
    t.Watch("placed", [&] { return sword->activeSelf(); });
    t.Watch("strikes", [&] { return blade->Striking(); });
    // Depends on the player starting at 1000 health.
    t.Watch("hurt", [&] { return w.PlayerHp() < 1000; });
    t.Watch("sword gone", [&] { return t.At("placed") >= 0.0 && !sword->activeSelf(); });
    t.Watch("over", [&] { return !b.action->skillOn; });
    ASSERT_EQ(w.StartSkill(*b.action), BossDecision::Skill);
    std::vector<std::int64_t> drops;
    std::int64_t last = w.PlayerHp();
    bool stood = false;
    t.Run(6.2f, [&](double s) {
        if (!stood && sword->activeSelf()) {
            // The player stands in the middle of the blade from its placement on.
            const rt::Vec2 aim = (b.target->transform().position() - b.action->pivotTf->position()).normalized();
            // 1.6 units along the throw from the sword's position. The sword's place is known only
            // once it is active, so this waits for the first such frame.
            w.PlacePlayer(sword->transform().position() + aim * 1.6f - rt::Vec2{0.0f, 0.3f});
            stood = true;
        }
        // Holds the player in the blade until 1.2 s after the placing, 0.3 s beyond the strike.
        if (stood && s < t.At("placed") + 1.2) w.PlacePlayer(w.world.playerObj->transform().position());
        // Each fall in health is noted separately, so a blade that hit on several frames would
        // leave more than one entry.
        if (w.PlayerHp() < last) drops.push_back(last - w.PlayerHp());
        last = w.PlayerHp();
    });
    BossActionsExpectAt(t.At("placed"), c.placed, "the sword is placed");
    BossActionsExpectAt(t.At("strikes") - t.At("placed"), 0.9, "a harmless warning first");
    BossActionsExpectAt(t.At("hurt") - t.At("placed"), 0.9, "struck when the blade strikes", 0.06);
    // At speed 1 the sword outlasts the skill (0.46 + 3.3 = 3.76 s against 2.99 s); at half speed
    // it is gone first (4.22 s against 5.98 s). Its life must therefore not hang on the skill.
    BossActionsExpectAt(t.At("sword gone") - t.At("placed"), 3.3, "the sword's own 3.3 s", 0.03);
    BossActionsExpectAt(t.At("over"), c.over, "the skill's end", 0.05);
    ASSERT_EQ(drops.size(), 1u) << "one hit for the whole strike";
    EXPECT_EQ(blade->damage, rt::BigInt(152)) << "1.52 x the attack power";
}

// Both of the boss's times double at half speed: 0.46 to 0.92 s and 2.99 to 5.98 s.
INSTANTIATE_TEST_SUITE_P(Table, GhostWarriorSword,
                         ::testing::Values(SwordCase{"speed 1", 1.0f, 0.46, 2.99}, SwordCase{"speed half", 2.0f, 0.92, 5.98}),
                         test_support::CaseName{});

TEST(GhostWarriorSword, ARepeatedTouchCountsOnceAndFreezesThePlayer) {
    SignatureWorld w;
    auto b = w.AddBoss<GhostWarriorMonsterAction>();
    RecordingAlly* ally = w.AddAlly({0.0f, -20.0f});
    ASSERT_EQ(w.StartSkill(*b.action), BossDecision::Skill);
    // The sword is placed at 0.46 s and strikes 0.9 s later, so no hit of its own mixes with the
    // touches called below.
    w.Run(0.5f, kBossActionsFrame);
    auto* blade = b.action->excaliburObjs.At(0)->getComponent<EnemyExcalibur>();
    const std::int64_t hp = w.PlayerHp();
    blade->onTriggerEnter2D(*w.PlayerHitBox());
    const std::int64_t afterFirst = w.PlayerHp();
    blade->onTriggerEnter2D(*w.PlayerHitBox());
    // Hits are remembered for each target: the player's touches must not use up the ally's single
    // hit.
    blade->onTriggerEnter2D(*SignatureWorld::HitBoxOf(ally->gameObject()));
    blade->onTriggerEnter2D(*SignatureWorld::HitBoxOf(ally->gameObject()));
    EXPECT_LT(afterFirst, hp);
    EXPECT_EQ(w.PlayerHp(), afterFirst) << "the second touch counts nothing";
    EXPECT_TRUE(w.world.controller->GetFrozenIng()) << "frozen 2.4 s";
    ASSERT_EQ(ally->hits.size(), 1u);
    EXPECT_EQ(ally->hits[0].dam, rt::BigInt(152)) << "1.52 x the attack power";
    EXPECT_TRUE(ally->hits[0].frozen);
    EXPECT_NEAR(ally->hits[0].direc.length(), 4000.0f, 1.0f);
}

TEST(GhostWarriorSword, ATargetOnThePivotThrowsWithoutTurningAndTheBladeFollowsTheMirror) {
    SignatureWorld w;
    auto b = w.AddBoss<GhostWarriorMonsterAction>({}, {0.0f, 0.0f});
    const float scale = b.obj->transform().localScale().x;
    // The unit draws stand for -1 to 1, so 1.0 gives x = 1 and 0.5 gives y = 0. With the target on
    // the pivot there is no direction to take from it.
    w.world.random.pushInt(0).pushUnit(1.0).pushUnit(0.5);  // the gate, then the aim (1, 0)
    b.action->delayCnt = 7;
    ASSERT_EQ(b.action->DecideOnce(), BossDecision::Skill);
    w.Run(0.5f, kBossActionsFrame);
    rt::GameObject* sword = b.action->excaliburObjs.At(0);
    ASSERT_TRUE(sword->activeSelf());
    EXPECT_EQ(b.obj->transform().localScale().x, scale) << "no turn";
    EXPECT_EQ(sword->transform().localScale().y > 0.0f, scale > 0.0f) << "mirrored with the boss";
    const rt::Vec2 hit = b.obj->find("HitBox")->transform().position();
    // The sword stands 3 units from the hit box along the aim: (1, 0) adds 3 to x and nothing to
    // y.
    EXPECT_NEAR(sword->transform().position().x, hit.x + 3.0f, 0.01f);
    EXPECT_NEAR(sword->transform().position().y, hit.y, 0.01f);
}

TEST(GhostWarriorSword, APushCutsOnlyTheLastWait) {
    SignatureWorld w;
    auto b = w.AddBoss<GhostWarriorMonsterAction>();
    ASSERT_EQ(w.StartSkill(*b.action), BossDecision::Skill);
    // The armour still holds at 2.0 s and is down at 2.2 s, while the uncut skill would last until
    // 2.99 s.
    w.Run(2.0f, kBossActionsFrame);
    b.action->PushMonster({50.0f, 0.0f});
    EXPECT_TRUE(b.action->skillOn);
    w.Run(0.2f, kBossActionsFrame);
    b.action->PushMonster({50.0f, 0.0f});
    EXPECT_FALSE(b.action->skillOn);
    // A cut skill resets the delay count just as a finished one does, so the next cast has to be
    // waited for again.
    EXPECT_EQ(b.action->delayCnt, 0);
    EXPECT_TRUE(b.action->excaliburObjs.At(0)->activeSelf()) << "the thrown sword goes on";
}

// ---------------------------------------------------------------- the green hammer's spike

struct BurnCase {
    const char* name;
    bool stabbed;          // the player stands on the spike from its stab
    int burns;             // burn hits while standing on it the whole burn
};
void PrintTo(const BurnCase& c, std::ostream* os) { *os << c.name; }

class GreenHammerBurn : public ::testing::TestWithParam<BurnCase> {};

// The spike on its own, an ally's hit box entering it as the physics world reports (a touch when
// it steps on it and again at every re-arming of the collider), and touching it all along.
TEST_P(GreenHammerBurn, StrikesOncePerWindow) {
    const BurnCase& c = GetParam();
    SignatureWorld w;
    auto b = w.AddBoss<GreenHammerMonsterAction>();
    rt::GameObject* obj = b.action->spikeGroundObjs.At(0);
    // Far above the boss at the origin, so that the spike is on its own. An ally at y = 31 stands
    // on it and one at y = 40 is clear of it.
    obj->transform().setPosition({0.0f, 30.0f});
    obj->setActive(true);
    auto* spike = obj->getComponent<EnemySpikeAndBurn>();
    spike->SetAttack(rt::BigInt(100), {4000.0f, 0.0f});
    // Not stabbed: away until the burn starts.
    RecordingAlly* ally = w.AddAlly({0.0f, c.stabbed ? 31.0f : 40.0f});
    auto* allyBody = ally->gameObject().getComponent<rt::Rigidbody2D>();
    rt::Collider2D* box = SignatureWorld::HitBoxOf(ally->gameObject());
    bool wasOn = false;
    double burnFrom = -1.0;
    // Nine seconds cover the spike's whole life of 8.75 s.
    for (double s = 0.0; s < 9.0; s += kBossActionsFrame) {
        w.world.runner.frames(1, kBossActionsFrame);
        const bool on = spike->myCol && spike->myCol->enabled();
        const bool burning = spike->attackPattern == 2;
        // Taken on the first burning frame; the hits' times are compared with it below.
        if (burning && burnFrom < 0.0) burnFrom = w.Now();
        // The warning and the pause between stab and burn have the collider off: no touch is
        // reported then.
        if ((s > 0.01 && s < 0.59) || (s > 0.76 && s < 1.74)) {
            // The limits leave about 0.01 s around each switch, so a collider that changes a frame
            // early or late does not fail here.
            EXPECT_FALSE(on) << s;
        }
        const bool standing = c.stabbed || burning;
        // Put back every frame with no velocity, or a hit's push could carry the ally off the
        // spike and it would miss later burns.
        allyBody->setPosition({0.0f, standing ? 31.0f : 40.0f});
        allyBody->setVelocity({});
        if (on && standing) {
            // Entering (at the stab, at the burn's start, at every re-arming), then touching on:
            // only a new window counts.
            if (!wasOn) spike->onTriggerEnter2D(*box);
            spike->onTriggerEnter2D(*box);
        }
        // Kept for the next frame: a change from off to on is what counts as entering.
        wasOn = on;
    }
    EXPECT_FALSE(obj->activeSelf()) << "gone after 8.75 s";
    // Both rows come to five hits. Burn windows open 0, 1.5, 3, 4.5 and 6 s into the burn; an ally
    // that was stabbed misses the first, which gives one stab and four burns.
    const std::size_t expected = static_cast<std::size_t>(c.burns) + (c.stabbed ? 1u : 0u);
    // An assertion that stops the test, because the lines below index into the hits.
    ASSERT_EQ(ally->hits.size(), expected);
    if (c.stabbed) {
        EXPECT_EQ(ally->hits[0].dam, rt::BigInt(175)) << "the stab: 1.75 x";
        EXPECT_NEAR(ally->hits[0].direc.x, 4000.0f, 0.1f) << "the stab pushes along the aim";
        EXPECT_GE(ally->hits[1].at - burnFrom, 1.5 - 1e-3) << "the stab's list holds through the first window";
    } else {
        // Same frame as the burn's start: with no stab before it, nothing holds back the first
        // window.
        EXPECT_NEAR(ally->hits[0].at, burnFrom, 1e-6) << "burnt at once";
    }
    for (std::size_t i = c.stabbed ? 1u : 0u; i < ally->hits.size(); ++i) {
        EXPECT_EQ(ally->hits[i].dam, rt::BigInt(98)) << "a burn: 0.98 x";
        // The ally stands straight above the centre, so the whole push of 1200 is in y.
        EXPECT_NEAR(ally->hits[i].direc.y, 1200.0f, 0.1f) << "pushed straight away from the centre";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GreenHammerBurn,
                         ::testing::Values(BurnCase{"not stabbed five burns", false, 5},
                                           BurnCase{"stabbed then four burns", true, 4}),
                         test_support::CaseName{});

struct SpikeTimingCase {
    const char* name;
    float aniSpeedFix;
    double set;
    double over;
};
void PrintTo(const SpikeTimingCase& c, std::ostream* os) { *os << c.name; }

class GreenHammerSkill : public ::testing::TestWithParam<SpikeTimingCase> {};

TEST_P(GreenHammerSkill, SetsTheSpikeFourUnitsAheadAndOnlyTheLaterWaitsScale) {
    const SpikeTimingCase& c = GetParam();
    SignatureWorld w;
    auto b = w.AddBoss<GreenHammerMonsterAction>({}, {4.0f, 0.0f});
    SignatureWorld::SetSpeed(b, c.aniSpeedFix);
    rt::GameObject* spike = b.action->spikeGroundObjs.At(0);
    BossActionsTimeline t(w);
    t.Watch("set", [&] { return spike->activeSelf(); });
    t.Watch("over", [&] { return !b.action->skillOn; });
    ASSERT_EQ(w.StartSkill(*b.action), BossDecision::Skill);
    // Covers the slower row, which ends at 7.28 s.
    t.Run(7.5f);
    BossActionsExpectAt(t.At("set"), c.set, "the spike");
    BossActionsExpectAt(t.At("over"), c.over, "the skill's end", 0.05);
    const rt::Vec2 at = spike->transform().position();
    EXPECT_NEAR((at - b.obj->transform().position()).length(), 4.0f, 0.05f);
    EXPECT_NEAR(spike->getComponent<EnemySpikeAndBurn>()->attackDir.length(), 4000.0f, 1.0f);
}

// The first 2.2 s are fixed and the rest scales. The spike comes at 2.2 + 0.24 = 2.44 s, or 2.2 +
// 0.48 = 2.68 s at half speed; the end at 2.2 + 2.54 = 4.74 s, or 2.2 + 5.08 = 7.28 s.
INSTANTIATE_TEST_SUITE_P(Table, GreenHammerSkill,
                         ::testing::Values(SpikeTimingCase{"speed 1", 1.0f, 2.44, 4.74},
                                           SpikeTimingCase{"speed half", 2.0f, 2.2 + 0.48, 7.28}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- the skeleton knight's slash

TEST(SkeletonKnightSlash, LocksItsLungeAtOnePointEightSeconds) {
    SignatureWorld w;
    auto b = w.AddBoss<SkeletonKnightMonsterAction>({}, {0.0f, 4.0f});
    b.action->mulMoveSpeed = 1.0f;
    ASSERT_EQ(w.StartSkill(*b.action), BossDecision::Skill);
    // Stops 0.01 s before the lock. The target then jumps from above to the right, and the next
    // 0.03 s step over 1.8 s, so a lunge along x shows that the aim was still followed up to the
    // lock.
    w.Run(1.79f, kBossActionsFrame);
    b.target->transform().setPosition(b.action->pivotTf->position() + rt::Vec2{4.0f, 0.0f});
    w.Run(0.03f, kBossActionsFrame);
    const rt::Vec2 before = b.obj->transform().position();
    EXPECT_NEAR(b.action->iceDirec.x, 1.0f, 1e-4f);
    // Moved once more, now below the boss; the locked direction must stay.
    b.target->transform().setPosition(b.action->pivotTf->position() + rt::Vec2{0.0f, -4.0f});
    w.Run(1.0f, kBossActionsFrame);
    EXPECT_NEAR(b.action->iceDirec.x, 1.0f, 1e-4f) << "not followed after the lock";
    const rt::Vec2 moved = b.obj->transform().position() - before;
    EXPECT_GT(moved.x, 0.2f) << "the slash's lunge goes along it";
    // No movement in y rules out a lunge towards the target's first place above or its last place
    // below.
    EXPECT_NEAR(moved.y, 0.0f, 0.05f);
}

TEST(SkeletonKnightSlash, TheBladeFreezesAndThrowsBackOnceASlash) {
    SignatureWorld w;
    auto b = w.AddBoss<SkeletonKnightMonsterAction>();
    RecordingAlly* ally = w.AddAlly({2.0f, 0.0f});
    EnemyIceSlash* blade = b.action->enemyIceSlash.get();
    ASSERT_NE(blade, nullptr);
    BossActionsTimeline t(w);
    t.Watch("burning", [&] { return blade->Burning(); });
    t.Watch("cold", [&] { return t.At("burning") >= 0.0 && !blade->Burning(); });
    // Arms the blade directly, without the skill, so the times below count from this call.
    b.action->SetEnemyIceSlash();
    // The burn runs from 0.1 to 0.4 s, so 0.45 s sees both its start and its end.
    t.Run(0.45f);
    BossActionsExpectAt(t.At("burning"), 0.1, "0.1 s after its arming");
    BossActionsExpectAt(t.At("cold") - t.At("burning"), 0.3, "burns 0.3 s");
    const std::int64_t hp = w.PlayerHp();
    // One unit to the right of the blade, which gives the throw a clear direction away from it.
    w.PlacePlayer(blade->transform().position() + rt::Vec2{1.0f, 0.0f});
    blade->onTriggerEnter2D(*w.PlayerHitBox());
    const std::int64_t afterFirst = w.PlayerHp();
    blade->onTriggerEnter2D(*w.PlayerHitBox());
    blade->onTriggerEnter2D(*SignatureWorld::HitBoxOf(ally->gameObject()));
    blade->onTriggerEnter2D(*SignatureWorld::HitBoxOf(ally->gameObject()));
    EXPECT_LT(afterFirst, hp);
    EXPECT_EQ(w.PlayerHp(), afterFirst) << "once a slash";
    EXPECT_TRUE(w.world.controller->GetFrozenIng());
    ASSERT_EQ(ally->hits.size(), 1u);
    EXPECT_EQ(ally->hits[0].dam, rt::BigInt(148)) << "1.48 x the attack power";
    EXPECT_GT(ally->hits[0].direc.x, 0.0f) << "thrown away from the blade";
    EXPECT_TRUE(ally->hits[0].frozen);
    EXPECT_NEAR(ally->hits[0].direc.length(), 3600.0f, 1.0f);
    // Arming is what allows a new hit. The blade had gone cold before the touches above and still
    // counted each target once, so the end of the burn does not renew it.
    b.action->SetEnemyIceSlash();
    blade->onTriggerEnter2D(*SignatureWorld::HitBoxOf(ally->gameObject()));
    EXPECT_EQ(ally->hits.size(), 2u) << "a new slash hits again";
}

TEST(SkeletonKnightSlash, APushInTheLastEightTenthsEndsTheSkillAndDisarmsTheBlade) {
    SignatureWorld w;
    auto b = w.AddBoss<SkeletonKnightMonsterAction>();
    ASSERT_EQ(w.StartSkill(*b.action), BossDecision::Skill);
    w.Run(3.0f, kBossActionsFrame);
    b.action->PushMonster({50.0f, 0.0f});
    EXPECT_TRUE(b.action->skillOn);
    // The armour still held at 3.0 s. Arming at 3.15 s makes the blade burn from 3.25 s, so the
    // push at 3.3 s falls in the middle of the burn.
    w.Run(0.15f, kBossActionsFrame);
    b.action->SetEnemyIceSlash();
    w.Run(0.15f, kBossActionsFrame);
    ASSERT_TRUE(b.action->enemyIceSlash->Burning());
    b.action->PushMonster({50.0f, 0.0f});
    EXPECT_FALSE(b.action->skillOn);
    // Left alone, the blade would burn until 0.4 s after its arming, so here it is the push that
    // puts it out.
    EXPECT_FALSE(b.action->enemyIceSlash->Burning()) << "disarmed";
}

TEST(SkeletonKnight, TheFlameRunsAgainWhenALivingKnightIsActivated) {
    SignatureWorld w;
    auto b = w.AddBoss<SkeletonKnightMonsterAction>();
    auto* flame = b.obj->find(SkeletonKnightMonsterAction::kFlamePath)->getComponent<rt::Animator>();
    b.action->FireAnimationStop();
    // The dead case comes first because it needs the flame still stopped by the event; once a
    // living knight is activated the speed is back at 1.
    b.info->isAlive = false;
    b.obj->setActive(false);
    b.obj->setActive(true);
    EXPECT_EQ(flame->speed(), 0.0f) << "a dead knight's flame stays still";
    b.info->isAlive = true;
    b.obj->setActive(false);
    b.obj->setActive(true);
    EXPECT_EQ(flame->speed(), 1.0f);
    // The blade must still be there after the knight has been switched off and on twice.
    EXPECT_NE(b.action->enemyIceSlash.get(), nullptr);
}

}  // namespace
}  // namespace game::test
