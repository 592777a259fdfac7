// The boss behaviour base: the decision step at the edges of its ranges and its skill gate, the
// approach along the seeker's path (re-paths, the turn's dead band, the end of the path, failed
// answers), the aim, the animation triggers and the death resets.
#include <gtest/gtest.h>

#include "boss_action_test_world.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// The lord's reach set to exact binary values: far from 2 x 3.5 = 7, swings below 2 x 1.25 = 2.5.
constexpr float kMelee = 1.25f;
constexpr float kSkill = 3.5f;

// Builds the answer a seeker would deliver. A failed one can still carry waypoints, so a test can
// tell a refused path from one that was merely empty.
rt::Path PathThrough(std::initializer_list<rt::Vec2> points, bool error = false) {
    rt::Path p;
    p.error = error;
    p.waypoints = points;
    return p;
}

// What keeps the boss from deciding. A case sets one of these at a time, so each guard is proved
// by itself.
enum class Busy { None, Attacking, Pushed, Casting, Dead };

// One decision step: the state before it, the rolls on offer and the outcome. More rolls may be
// queued than are drawn; with delayCnt 6 two zeros wait, either of which would cast if taken, and
// draws 0 shows that the gate never looked at them.
struct TickCase {
    const char* name;
    float distance;  // from the boss's own position to its target, along x
    int delayCnt;
    int r1;          // -1: not queued
    int r2;
    bool walking;    // moveOn before the step
    Busy busy;
    BossDecision expected;
    int draws;       // rolls taken
};

class BossTick : public ::testing::TestWithParam<TickCase> {};

// Sets up one state by hand, takes a single step through DecideOnce without running a frame, then
// checks the returned decision, the rolls used, the routines started and the flags left behind.
TEST_P(BossTick, ChoosesByDistanceAndTheSkillGate) {
    const TickCase& c = GetParam();
    BossWorld w;
    // The player stands well away; the distance under test is the one to the separate target
    // below.
    w.PlacePlayer({0.0f, 30.0f});
    TestBoss b = w.AddBoss({0.0f, 0.0f});
    // Replaces the template's reach, so that the limits of 7 and 2.5 hold whatever the prefab
    // says.
    b.action->attackDist = {kMelee, kSkill};
    b.info->targetObj = w.AddTarget({c.distance, 0.0f});
    // A path far below: a started approach keeps walking.
    b.action->OnPathComplete(PathThrough({b.action->pivotTf->position() + rt::Vec2{0.0f, -40.0f}}));
    // The flags are written after the path is handed over and straight before the step, so nothing
    // else can change them in between.
    b.action->delayCnt = c.delayCnt;
    b.action->moveOn = c.walking;
    b.action->attackOn = c.busy == Busy::Attacking;
    b.action->pushed = c.busy == Busy::Pushed;
    b.action->skillOn = c.busy == Busy::Casting;
    b.info->isAlive = c.busy != Busy::Dead;
    int queued = 0;
    // A roll of -1 is left out of the queue, and only queued rolls count towards the draws
    // measured below.
    for (int r : {c.r1, c.r2})
        if (r >= 0) {
            w.world.random.pushInt(r);
            ++queued;
        }

    const BossDecision d = b.action->DecideOnce();

    EXPECT_EQ(d, c.expected);
    // Draws are what has left the queue: two queued and one remaining means one roll taken.
    EXPECT_EQ(queued - static_cast<int>(w.world.random.remaining()), c.draws) << "rolls drawn only when needed";
    // The returned decision must also have been acted on. The busy rows raise only a flag and
    // start no routine, so neither routine may run there.
    EXPECT_EQ(b.action->isRoutineRunning(HeavyArmorMonsterAction::kSkillRoutine), c.expected == BossDecision::Skill);
    EXPECT_EQ(b.action->isRoutineRunning(MonsterAction::kAttackRoutine), c.expected == BossDecision::Melee);
    // A walk survives only a step that decides nothing; a cast, a swing or a stop ends it, and
    // StartApproach begins one.
    const bool walkingAfter = c.expected == BossDecision::StartApproach ||
                              (c.walking && c.expected == BossDecision::None);
    EXPECT_EQ(b.action->moveOn, walkingAfter);
    // Holds for an approach, a cast and a swing. The other two outcomes leave the flag unchecked.
    if (c.expected != BossDecision::None && c.expected != BossDecision::StopApproach) {
        EXPECT_TRUE(b.action->upScan) << "engaging widens the noticing range";
    }
}

// The rows sit on both sides of each limit. At 7.0 the boss walks although delayCnt 20 and a
// waiting 0 would cast, so distance is judged before the skill gate. Nearer, delayCnt 7 opens the
// first roll, where 3 casts and 4 does not; delayCnt 11 adds a second, where 7 casts and 8 does
// not. Without a cast, 2.49 swings, while 2.5 starts an approach or keeps one going.
INSTANTIATE_TEST_SUITE_P(
    Table, BossTick,
    ::testing::Values(
        TickCase{"exactly far factor times skill reach is far and walks", 7.0f, 20, 0, -1, false, Busy::None,
                 BossDecision::StartApproach, 0},
        TickCase{"far while walking keeps walking", 8.0f, 0, -1, -1, true, Busy::None, BossDecision::None, 0},
        TickCase{"beyond the noticing range stops the walk", 12.0f, 0, -1, -1, true, Busy::None,
                 BossDecision::StopApproach, 0},
        TickCase{"beyond the noticing range standing stays", 12.0f, 0, -1, -1, false, Busy::None, BossDecision::None, 0},
        TickCase{"delayCnt 6 never casts", 2.0f, 6, 0, 0, false, Busy::None, BossDecision::Melee, 0},
        TickCase{"delayCnt 7 casts on r1 3", 2.0f, 7, 3, -1, false, Busy::None, BossDecision::Skill, 1},
        TickCase{"delayCnt 7 r1 4 swings", 2.0f, 7, 4, 0, false, Busy::None, BossDecision::Melee, 1},
        TickCase{"delayCnt 10 r1 9 gets no second roll", 2.0f, 10, 9, 0, false, Busy::None, BossDecision::Melee, 1},
        TickCase{"delayCnt 11 r1 4 then r2 7 casts", 2.0f, 11, 4, 7, false, Busy::None, BossDecision::Skill, 2},
        TickCase{"delayCnt 11 r1 9 then r2 8 swings", 2.0f, 11, 9, 8, false, Busy::None, BossDecision::Melee, 2},
        TickCase{"delayCnt 11 r1 0 casts without a second roll", 2.0f, 11, 0, 0, false, Busy::None,
                 BossDecision::Skill, 1},
        TickCase{"a cast stops the walk", 6.0f, 7, 0, -1, true, Busy::None, BossDecision::Skill, 1},
        TickCase{"exactly melee factor times melee reach is too far to swing", 2.5f, 0, -1, -1, false, Busy::None,
                 BossDecision::StartApproach, 0},
        TickCase{"just inside the melee range swings", 2.49f, 0, -1, -1, false, Busy::None, BossDecision::Melee, 0},
        TickCase{"a swing stops the walk", 1.0f, 0, -1, -1, true, Busy::None, BossDecision::Melee, 0},
        TickCase{"near but out of swing range while walking changes nothing", 5.0f, 0, -1, -1, true, Busy::None,
                 BossDecision::None, 0},
        TickCase{"a swing running decides nothing", 1.0f, 20, 0, -1, false, Busy::Attacking, BossDecision::None, 0},
        TickCase{"a push running decides nothing", 1.0f, 20, 0, -1, false, Busy::Pushed, BossDecision::None, 0},
        TickCase{"a skill running decides nothing", 1.0f, 20, 0, -1, false, Busy::Casting, BossDecision::None, 0},
        TickCase{"a dead boss decides nothing", 1.0f, 20, 0, -1, false, Busy::Dead, BossDecision::None, 0}),
    test_support::CaseName{});

// The first step falls at 0.01 s and the next at about 0.51 s. The runs stop at 0.46 s, before it,
// and at 0.52 s, just after it. The target starts 30 away, out of noticing range, so the first
// step records the distance but asks for no path.
TEST(BossTickTimes, FirstStepAfterOneFrameThenEveryHalfSecond) {
    BossWorld w;
    w.PlacePlayer({0.0f, 30.0f});
    TestBoss b = w.AddBoss({0.0f, 0.0f});
    rt::GameObject* target = w.AddTarget({30.0f, 0.0f});
    b.info->targetObj = target;
    b.action->SetMonsterAction(true);
    EXPECT_TRUE(b.action->patternOn);
    EXPECT_FALSE(b.action->upScan);
    w.Run(0.01f, 0.01f);  // one frame
    EXPECT_FLOAT_EQ(b.action->dist, 30.0f) << "the first step comes one frame after the start";
    target->transform().setPosition({8.0f, 0.0f});
    w.Run(0.45f, 0.01f);
    EXPECT_EQ(b.action->pathRequestCount, 0) << "no step within the half second";
    w.Run(0.06f, 0.01f);
    EXPECT_EQ(b.action->pathRequestCount, 1) << "the next step starts the approach";
}

// --- The approach on a seeker that never answers: the test hands the paths in itself.

TEST(BossApproach, RepathsOnTheNinthStepThenEveryTenth) {
    // Counts path requests against time. The request made on starting is the first; the 9th step
    // comes after 8 waits of 0.04 s, which is 0.32 s, and ten more steps bring 0.72 s.
    BossWorld w;
    w.PlacePlayer({0.0f, 30.0f});
    TestBoss b = w.AddBoss({0.0f, 0.0f});
    b.info->targetObj = w.AddTarget({6.0f, 0.0f});
    const rt::Vec2 pivot = b.action->pivotTf->position();
    // The waypoint lies 40 away so that the walk cannot finish before the last re-path is seen; an
    // ended walk would ask no more.
    b.action->OnPathComplete(PathThrough({pivot + rt::Vec2{40.0f, 0.0f}}));
    ASSERT_EQ(b.action->DecideOnce(), BossDecision::StartApproach);
    EXPECT_EQ(b.action->pathRequestCount, 1) << "the approach asks at once";
    const double start = w.Now();
    constexpr float kFrame = 1.0f / 512.0f;  // each 0.04 s wait ends at most one frame late
    // Rounded up to whole frames a 0.04 s wait takes 21 of them, so 8 waits last about 0.328 s and
    // 18 about 0.738 s, inside both upper bounds.
    ASSERT_TRUE(w.RunUntil([&] { return b.action->pathRequestCount == 2; }, 1.0f, kFrame));
    EXPECT_GE(w.Now() - start, 0.32 - 1e-4) << "the first re-path on the 9th step, never before";
    EXPECT_LE(w.Now() - start, 0.32 + 0.02);
    ASSERT_TRUE(w.RunUntil([&] { return b.action->pathRequestCount == 3; }, 1.0f, kFrame));
    EXPECT_GE(w.Now() - start, 0.72 - 1e-4) << "then every 0.4 s";
    EXPECT_LE(w.Now() - start, 0.72 + 0.03);
    EXPECT_TRUE(b.action->moveOn);
}

struct TurnCase {
    const char* name;
    float waypointDx;  // the waypoint's x offset from the pivot (it lies 10 above)
    bool startMirrored;
    bool mirroredAfter;
};

class BossApproachTurn : public ::testing::TestWithParam<TurnCase> {};

// The target is straight above and gives no side of its own, so the waypoint's x offset alone
// decides the turn. The offsets 0.9 and 1.1 bracket the edge of the band, each tried from the
// facing that a turn would change.
TEST_P(BossApproachTurn, TurnsOnlyPastTheDeadBand) {
    const TurnCase& c = GetParam();
    BossWorld w;
    w.PlacePlayer({0.0f, 30.0f});
    TestBoss b = w.AddBoss({0.0f, 0.0f});
    b.info->targetObj = w.AddTarget({0.0f, 6.0f});
    // Only the sign of x is set; the template's size is kept, since the sign carries the facing.
    rt::Vec2 s = b.obj->transform().localScale();
    s.x = c.startMirrored ? -std::abs(s.x) : std::abs(s.x);
    b.obj->transform().setLocalScale(s);
    b.action->OnPathComplete(PathThrough({b.action->pivotTf->position() + rt::Vec2{c.waypointDx, 10.0f}}));
    ASSERT_EQ(b.action->DecideOnce(), BossDecision::StartApproach);
    // No frame has run: the first step of the approach, turn included, happens inside DecideOnce.
    EXPECT_EQ(b.obj->transform().localScale().x < 0.0f, c.mirroredAfter);
}

// The placeholder art faces left (baseSpriteDirec -1): a way to the right mirrors it.
INSTANTIATE_TEST_SUITE_P(Table, BossApproachTurn,
                         ::testing::Values(TurnCase{"0.9 to the right keeps facing left", 0.9f, false, false},
                                           TurnCase{"1.1 to the right turns right", 1.1f, false, true},
                                           TurnCase{"0.9 to the left keeps facing right", -0.9f, true, true},
                                           TurnCase{"1.1 to the left turns left", -1.1f, true, false}),
                         test_support::CaseName{});

// The walk's end is seen in two stages: the waypoint index and end flag at once, the velocity and
// the idle state only after some frames.
TEST(BossApproach, EndsAtTheLastWaypointWithIdle) {
    BossWorld w;
    w.PlacePlayer({0.0f, 30.0f});
    TestBoss b = w.AddBoss({0.0f, 0.0f});
    b.info->targetObj = w.AddTarget({6.0f, 0.0f});
    const rt::Vec2 pivot = b.action->pivotTf->position();
    // Two waypoints within 3: the first is passed at once, the last ends the walk.
    b.action->OnPathComplete(PathThrough({pivot + rt::Vec2{1.0f, 0.0f}, pivot + rt::Vec2{2.5f, 0.0f}}));
    ASSERT_EQ(b.action->DecideOnce(), BossDecision::StartApproach);
    // The index stays on the last waypoint, 1 of 0 and 1, and does not run past the end of the
    // list.
    EXPECT_EQ(b.action->currentWaypoint, 1);
    EXPECT_TRUE(b.action->reachedEndOfPath);
    w.Run(0.05f, 0.01f);
    EXPECT_GT(b.action->rig->velocity().x, 0.0f) << "one last force towards the end";
    EXPECT_FALSE(b.action->moveOn);
    EXPECT_FALSE(b.action->isRoutineRunning(MonsterAction::kMoveRoutine));
    EXPECT_EQ(b.State(), "IdleAni");
}

// The decision is still StartApproach, but with no path to follow the walk is over before
// DecideOnce returns. Callers must not take that result to mean that moveOn is set.
TEST(BossApproach, WithoutAPathEndsAtOnce) {
    BossWorld w;
    w.PlacePlayer({0.0f, 30.0f});
    TestBoss b = w.AddBoss({0.0f, 0.0f});
    b.info->targetObj = w.AddTarget({6.0f, 0.0f});
    ASSERT_EQ(b.action->DecideOnce(), BossDecision::StartApproach);
    EXPECT_FALSE(b.action->moveOn);
    w.Run(0.02f, 0.01f);
    EXPECT_EQ(b.State(), "IdleAni");
}

// The paths differ in length, two waypoints against one, so the size tells which is held. A good
// answer must also reset the index: the old 1 would lie beyond the end of the new one-point path.
TEST(BossPath, AFailedAnswerKeepsTheOldPath) {
    BossWorld w;
    TestBoss b = w.AddBoss({0.0f, 0.0f});
    b.action->OnPathComplete(PathThrough({{10.0f, 0.0f}, {20.0f, 0.0f}}));
    b.action->currentWaypoint = 1;
    b.action->OnPathComplete(PathThrough({{-5.0f, 0.0f}}, true));
    ASSERT_TRUE(b.action->path.has_value());
    EXPECT_EQ(b.action->path->waypoints.size(), 2u);
    EXPECT_EQ(b.action->currentWaypoint, 1) << "the old path is followed on from where it was";
    b.action->OnPathComplete(PathThrough({{-5.0f, 0.0f}}));
    EXPECT_EQ(b.action->path->waypoints.size(), 1u);
    EXPECT_EQ(b.action->currentWaypoint, 0);
}

// A real path finder on an open floor: the approach's requests are answered and followed.
TEST(BossPath, FollowsTheAnswersOfTheFloorsPathFinder) {
    // Takes two decisions to get moving. The first asks for a path and ends for want of one, the
    // answer arrives during the following frames, and the second decision walks it while asking
    // again, hence at least two requests.
    BossWorld w;
    rt::PathFinder& finder = rt::PathFinder::of(w.world.scene);
    finder.graph().configure({.center = {0.0f, 0.0f}, .width = 40, .depth = 40});
    finder.scan();
    w.PlacePlayer({0.0f, 30.0f});
    TestBoss b = w.AddBoss({-8.0f, 0.0f});
    b.info->targetObj = w.AddTarget({1.0f, 0.0f});
    ASSERT_EQ(b.action->DecideOnce(), BossDecision::StartApproach);
    w.Run(0.1f, 0.02f);
    ASSERT_TRUE(b.action->path.has_value()) << "answered on a later frame";
    EXPECT_FALSE(b.action->moveOn) << "without a path yet the first approach ended at once";
    ASSERT_EQ(b.action->DecideOnce(), BossDecision::StartApproach) << "the next step walks the answer";
    w.Run(1.0f, 0.02f);
    EXPECT_GT(b.obj->transform().position().x, -6.0f) << "walks along it";
    EXPECT_GE(b.action->pathRequestCount, 2);
}

// The path callback is listed by the time a step has been taken and must go when the object is
// switched off. If it stayed, the step after switching on again would leave two listed and each
// answer would be handled twice.
TEST(BossPath, SwitchingOffRemovesTheCallback) {
    BossWorld w;
    rt::PathFinder::of(w.world.scene);
    w.PlacePlayer({0.0f, 30.0f});
    TestBoss b = w.AddBoss({0.0f, 0.0f});
    b.info->targetObj = w.AddTarget({6.0f, 0.0f});
    b.action->DecideOnce();
    EXPECT_EQ(b.action->seeker->listedPathCallbackCount(), 1u);
    // A value other than 0, so that the reset on switching off can be seen.
    b.action->delayCnt = 5;
    b.obj->setActive(false);
    EXPECT_EQ(b.action->seeker->listedPathCallbackCount(), 0u);
    EXPECT_EQ(b.action->delayCnt, 0);
    EXPECT_FALSE(b.action->moveOn);
    b.obj->setActive(true);
    b.action->DecideOnce();
    EXPECT_EQ(b.action->seeker->listedPathCallbackCount(), 1u) << "added again, once";
}

// --- Aim, triggers, death.

TEST(BossAim, StandingOnTheTargetSwingsInARandomDirectionWithoutTurning) {
    // With the target exactly on the pivot the direction has no length, so the aim is drawn at
    // random instead. The two unit draws give x and y, a draw of 1.0 becoming 1 and 0.5 becoming
    // 0, and the facing must stay as it was.
    BossWorld w;
    w.PlacePlayer({0.0f, 30.0f});
    TestBoss b = w.AddBoss({0.0f, 0.0f});
    b.info->targetObj = w.AddTarget(b.action->pivotTf->position());
    const float scaleX = b.obj->transform().localScale().x;
    w.world.random.pushUnit(1.0).pushUnit(0.5);  // x 1, y 0
    b.action->attackDist = {kMelee, kSkill};
    ASSERT_EQ(b.action->DecideOnce(), BossDecision::Melee);
    EXPECT_NEAR(b.action->attackVec.x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.action->attackVec.y, 0.0f, 1e-5f);
    EXPECT_EQ(b.obj->transform().localScale().x, scaleX);
}

// At most one flag is raised in a row, so each is shown to block the flinch without help from the
// others.
struct HitAniCase {
    const char* name;
    bool superArmour, moving, attacking, casting;
    bool hit;
};

class BossHitAnimation : public ::testing::TestWithParam<HitAniCase> {};

// SetAniHit only asks for the animation; the animator changes state on a later frame, so the state
// is read after a short run.
TEST_P(BossHitAnimation, OnlyAnIdleBossFlinches) {
    const HitAniCase& c = GetParam();
    BossWorld w;
    TestBoss b = w.AddBoss({0.0f, 0.0f});
    b.action->nowSuperArmor = c.superArmour;
    b.action->moveOn = c.moving;
    b.action->attackOn = c.attacking;
    b.action->skillOn = c.casting;
    b.action->SetAniHit();
    w.Run(0.02f, 0.01f);
    EXPECT_EQ(b.State() == "HitAni", c.hit);
}

INSTANTIATE_TEST_SUITE_P(Table, BossHitAnimation,
                         ::testing::Values(HitAniCase{"idle flinches", false, false, false, false, true},
                                           HitAniCase{"in super armour", true, false, false, false, false},
                                           HitAniCase{"walking", false, true, false, false, false},
                                           HitAniCase{"swinging", false, false, true, false, false},
                                           HitAniCase{"casting", false, false, false, true, false}),
                         test_support::CaseName{});

// Brings the boss into mid-swing with its hit box on, then calls the death twice, first alive and
// then dead, to show that the alive flag guards the whole reset.
TEST(BossDeath, TheDeathResetsEverythingOnceDead) {
    BossWorld w;
    w.PlacePlayer({0.0f, 30.0f});
    TestBoss b = w.AddBoss({0.0f, 0.0f});
    b.info->targetObj = w.AddTarget({1.0f, 0.0f});
    b.action->attackDist = {kMelee, kSkill};
    b.action->DecideOnce();
    // Armed by hand, without waiting for the swing to do it, so that the death has a live hit box
    // to switch off.
    b.box->SetAttack();
    ASSERT_TRUE(b.action->attackOn && b.action->nowSuperArmor && b.Armed());
    b.action->SetAniDeath();
    EXPECT_TRUE(b.action->attackOn) << "nothing while alive";

    b.info->isAlive = false;
    b.action->SetAniDeath();
    EXPECT_FALSE(b.action->attackOn || b.action->nowSuperArmor || b.action->skillOn || b.Armed());
    EXPECT_FALSE(b.action->isRoutineRunning(MonsterAction::kAttackRoutine));
    // This death goes through the animator and needs a frame to show, unlike the forced one below.
    w.Run(0.02f, 0.01f);
    EXPECT_EQ(b.State(), "DeathAni");
}

// The forced death does not ask whether the boss is alive, and here it still is. The state is read
// with no frame run in between, so it must have changed within the call.
TEST(BossDeath, ForcedDeathPlaysAtOnceAndOnlyOnce) {
    BossWorld w;
    TestBoss b = w.AddBoss({0.0f, 0.0f});
    b.action->skillOn = true;
    b.action->ForceSetAniDeath();
    EXPECT_EQ(b.State(), "DeathAni");
    EXPECT_FALSE(b.action->skillOn);
    w.Run(0.3f, 0.01f);
    // An unchanged state time shows that the animation was not started over, and the flag raised
    // again by hand shows that a repeated call skips the resets as well.
    const float t = b.action->ani->stateTime();
    b.action->skillOn = true;
    b.action->ForceSetAniDeath();
    EXPECT_FLOAT_EQ(b.action->ani->stateTime(), t) << "already dying: nothing changes";
    EXPECT_TRUE(b.action->skillOn);
}

}  // namespace
}  // namespace game::test
