// The room-taking tower bosses on a fixed game clock: the necromancer's summon caps, gate and
// summon length at speeds 1 and 2; the octopus's and scythe's landing beside a target by probe
// answers, its far factor and its chain against walls; the guide of death's portal ring, its
// skill length and the portal laser's boss and turret shots.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "bosses/enemy_portal_lazer.h"
#include "bosses/side_landing.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "room_boss_test_world.h"
#include "settings/audio/sound_effect_manager.h"
#include "support/case_name.h"
#include "support/frame_timeline.h"

namespace game::test {
namespace {

// Drives three bosses and the portal laser through scripted situations and compares what they do
// with tables of expected values. A test builds its own world, sets the delay count, queues the
// random draws in the order the boss will take them and calls DecideOnce, so the decision is known
// before time starts to run. Timed tests then hand the world to a BossActionsTimeline, whose Watch
// conditions must be registered before Run and whose At gives the moment a condition came true.
// The plan, side landing and portal position tests call static or free functions and need no
// world.
constexpr float kBossActionsFrame = 1.0f / 512.0f;

class BossActionsTimeline : public FrameTimeline<RoomBossWorld> {
public:
    // A frame of 1/512 s is a power of two, so adding up frames loses nothing to binary rounding,
    // and it is about ten times finer than the 0.02 s tolerances below.
    explicit BossActionsTimeline(RoomBossWorld& w) : FrameTimeline(w, kBossActionsFrame) {}
};

// ---------------------------------------------------------------- the necromancer

struct CapCase {
    const char* name;
    bool otherWorld;
    // The count before the summon, which is what the cap is compared with. A tower room with 99
    // still gets the full 12 and ends at 111; the plan is not trimmed to fit. At 100 it gets
    // nothing.
    int listed;
    bool towerBoss;
    int elite;
    int ordinary;
};
void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }

class NecromancerCaps : public ::testing::TestWithParam<CapCase> {};

TEST_P(NecromancerCaps, FillsTheRoomUpToItsCap) {
    const CapCase& c = GetParam();
    const auto plan = NecromancerMonsterAction::PlanSummon(c.otherWorld, c.listed);
    EXPECT_EQ(plan.towerBoss, c.towerBoss);
    EXPECT_EQ(plan.elite, c.elite);
    EXPECT_EQ(plan.ordinary, c.ordinary);
}

// The rows stand on both sides of each limit: 99 and 100 in the tower, 199 and 200 in the other
// world. The row with 100 in the other world shows that the two limits are separate, since the
// same count stops a tower summon.
INSTANTIATE_TEST_SUITE_P(Table, NecromancerCaps,
                         ::testing::Values(CapCase{"TowerEmptyRoomGetsTwelve", false, 0, true, 2, 9},
                                           CapCase{"TowerNinetyNineGetsTwelve", false, 99, true, 2, 9},
                                           CapCase{"TowerHundredGetsNone", false, 100, false, 0, 0},
                                           CapCase{"OtherWorldHundredGetsTwenty", true, 100, false, 4, 16},
                                           CapCase{"OtherWorldOneNinetyNineGetsTwenty", true, 199, false, 4, 16},
                                           CapCase{"OtherWorldTwoHundredGetsNone", true, 200, false, 0, 0}),
                         test_support::CaseName{});

// Total must count the tower boss as well: 1 + 2 + 9 = 12 in the tower, and 4 + 16 = 20 in the
// other world, which has no tower boss. The table's tests are registered as
// "Table/NecromancerCaps", so a plain TEST can share the suite name.
TEST(NecromancerCaps, TowerPlanIsTwelveMonsters) {
    EXPECT_EQ(NecromancerMonsterAction::PlanSummon(false, 0).Total(), 12);
    EXPECT_EQ(NecromancerMonsterAction::PlanSummon(true, 0).Total(), 20);
}

struct GateCase {
    const char* name;
    int delayCnt;
    // Queued in drawing order. The first roll belongs to the gate at 20, the second to the gate at
    // 35. A trailing 0 in a row that expects a walk is a roll that would have passed, so the row
    // fails if the boss takes a second roll too early.
    std::vector<int> rolls;
    BossDecision expected;
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class NecromancerGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(NecromancerGate, SummonsByDelayAndRolls) {
    const GateCase& c = GetParam();
    RoomBossWorld w;
    // Within the skill reach (far from 2 x reach[1]) and beyond the swing (2 x reach[0]).
    auto b = w.AddBoss<NecromancerMonsterAction>({}, {4.0f, 0.0f});
    ASSERT_NE(b.action, nullptr);
    b.action->delayCnt = c.delayCnt;
    for (int r : c.rolls) w.world.random.pushInt(r);
    EXPECT_EQ(b.action->DecideOnce(), c.expected);
    // The decision and the routine must agree: a Skill answer has already started the summon
    // routine, and a walk must leave it stopped.
    EXPECT_EQ(b.action->isRoutineRunning(NecromancerMonsterAction::kSkillRoutine), c.expected == BossDecision::Skill);
}

constexpr BossDecision kSkill = BossDecision::Skill;
constexpr BossDecision kWalk = BossDecision::StartApproach;

// The first gate opens from a count of 20 and passes on a roll of 0 or 1. The second opens from 35
// and passes up to 6. With {9, 6} at 35, the 9 fails the first gate and the 6 passes the second;
// at 34 the same 9 ends the matter.
INSTANTIATE_TEST_SUITE_P(Table, NecromancerGate,
                         ::testing::Values(GateCase{"NineteenNeverSummons", 19, {0, 0}, kWalk},
                                           GateCase{"TwentyFirstRollZero", 20, {0}, kSkill},
                                           GateCase{"TwentyFirstRollOne", 20, {1}, kSkill},
                                           GateCase{"TwentyFirstRollTwoHasNoSecond", 20, {2, 0}, kWalk},
                                           GateCase{"ThirtyFourHasNoSecond", 34, {9, 0}, kWalk},
                                           GateCase{"ThirtyFiveSecondRollSix", 35, {9, 6}, kSkill},
                                           GateCase{"ThirtyFiveSecondRollSeven", 35, {9, 7}, kWalk}),
                         test_support::CaseName{});

struct BossActionsSpeedCase {
    const char* name;
    // A factor on the length of the waits, not a rate: 2 makes the summon twice as long, 10.5 s
    // instead of 5.25 s.
    float aniSpeedFix;
    double seconds;
};
void PrintTo(const BossActionsSpeedCase& c, std::ostream* os) { *os << c.name; }

class NecromancerSummonLength : public ::testing::TestWithParam<BossActionsSpeedCase> {};

TEST_P(NecromancerSummonLength, ScalesEveryWait) {
    const BossActionsSpeedCase& c = GetParam();
    RoomBossWorld w;
    auto b = w.AddBoss<NecromancerMonsterAction>();
    ASSERT_NE(b.action, nullptr);
    TowerBossWorld::SetSpeed(b, c.aniSpeedFix);
    // A count of 20 with a roll of 0 passes the first gate, so the summon starts at time zero of
    // the timeline made below.
    b.action->delayCnt = 20;
    w.world.random.pushInt(0);
    ASSERT_EQ(b.action->DecideOnce(), kSkill);
    BossActionsTimeline t(w);
    t.Watch("armour off", [&] { return !b.action->nowSuperArmor; });
    t.Watch("over", [&] { return !b.action->skillOn; });
    t.Run(static_cast<float>(c.seconds) + 0.2f);
    // Super armour drops 0.8 s, times the factor, before the end: 5.25 - 0.8 = 4.45 s at speed 1
    // and 10.5 - 1.6 = 8.9 s at speed 2. A wait that missed the factor would move one of these
    // moments.
    EXPECT_NEAR(t.At("armour off"), c.seconds - 0.8 * c.aniSpeedFix, 0.02);
    EXPECT_NEAR(t.At("over"), c.seconds, 0.02);
    EXPECT_EQ(b.action->delayCnt, NecromancerMonsterAction::kDelayAfterSummon);
}

INSTANTIATE_TEST_SUITE_P(Table, NecromancerSummonLength,
                         ::testing::Values(BossActionsSpeedCase{"SpeedOne", 1.0f, 5.25}, BossActionsSpeedCase{"SpeedTwo", 2.0f, 10.5}),
                         test_support::CaseName{});

TEST(NecromancerSummon, APushOnlyCutsTheLastStretch) {
    RoomBossWorld w;
    auto b = w.AddBoss<NecromancerMonsterAction>();
    ASSERT_NE(b.action, nullptr);
    b.action->delayCnt = 20;
    w.world.random.pushInt(0);
    ASSERT_EQ(b.action->DecideOnce(), kSkill);
    w.Run(2.0f);
    b.action->PushMonster({100.0f, 0.0f});
    EXPECT_TRUE(b.action->skillOn) << "super armour holds the wind-up";
    // 2.0 + 2.7 = 4.7 s, which lies between the loss of armour at 4.45 s and the natural end at
    // 5.25 s. The second push therefore finds a skill that is still running and can be cut.
    w.Run(2.7f);
    b.action->PushMonster({100.0f, 0.0f});
    EXPECT_FALSE(b.action->skillOn);
    EXPECT_FALSE(b.action->isRoutineRunning(NecromancerMonsterAction::kSkillRoutine));
}

// ---------------------------------------------------------------- landing beside a target

struct LandingCase {
    const char* name;
    int preferred;
    // Indexed by side, 0 for left and 1 for right, the same numbers that `preferred` and `side`
    // use. {true, false} means that the right is walled.
    std::array<bool, 2> free;
    std::vector<double> units;  // the draws: v, then u
    std::optional<int> side;    // none: no landing
    rt::Vec2 offset;            // from the target
};
void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.name; }

class SideLandingTable : public ::testing::TestWithParam<LandingCase> {};

TEST_P(SideLandingTable, LandsOnlyOnAProbedFreeSide) {
    const LandingCase& c = GetParam();
    rt::ScriptedRandom random;
    for (double u : c.units) random.pushUnit(u);
    // Makes the scripted draws the source for ChooseSideLanding, which takes no generator. It is
    // declared after `random` and so is destroyed before it.
    rt::Random::ScopedSource scoped(random);
    const rt::Vec2 target{10.0f, 5.0f};
    const auto landing = ChooseSideLanding(target, c.preferred, c.free);
    // Once this holds, an empty landing means an empty expected side too, so the early return
    // skips nothing and `*c.side` is read only when it has a value. For "LeftNearestIsTwo", v = 0
    // and u = 1 put the landing at (8, 4.5) for the target at (10, 5).
    ASSERT_EQ(landing.has_value(), c.side.has_value());
    if (!landing) return;
    EXPECT_EQ(landing->side, *c.side);
    EXPECT_NEAR(landing->point.x - target.x, c.offset.x, 1e-5);
    EXPECT_NEAR(landing->point.y - target.y, c.offset.y, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SideLandingTable,
    ::testing::Values(
        // Right is exactly 3 whatever the draw; up by u.
        LandingCase{"RightFreeLandsExactlyThree", 1, {true, true}, {0.0, 1.0}, 1, {3.0f, 0.5f}},
        LandingCase{"RightFreeHighDrawStillThree", 1, {true, true}, {1.0, 0.0}, 1, {3.0f, -0.5f}},
        // Left is 2 to 3 off and down by u.
        LandingCase{"LeftNearestIsTwo", 0, {true, true}, {0.0, 1.0}, 0, {-2.0f, -0.5f}},
        LandingCase{"LeftFarthestIsThree", 0, {true, true}, {1.0, 0.0}, 0, {-3.0f, 0.5f}},
        LandingCase{"WalledRightLandsLeft", 1, {true, false}, {0.5, 0.5}, 0, {-2.5f, 0.0f}},
        LandingCase{"WalledLeftLandsRight", 0, {false, true}, {0.5, 0.5}, 1, {3.0f, 0.0f}},
        LandingCase{"BothWalledNoLanding", 1, {false, false}, {}, std::nullopt, {}}),
    test_support::CaseName{});

// ---------------------------------------------------------------- the octopus

struct FarCase {
    const char* name;
    float timesSkillReach;
    BossDecision expected;
};
void PrintTo(const FarCase& c, std::ostream* os) { *os << c.name; }

class OctopusReach : public ::testing::TestWithParam<FarCase> {};

TEST_P(OctopusReach, IsNearUpToTwoPointThreeTimesTheSkillReach) {
    const FarCase& c = GetParam();
    RoomBossWorld w;
    auto probe = w.AddBoss<OctopusMonsterAction>();
    ASSERT_NE(probe.action, nullptr);
    const float d = c.timesSkillReach * probe.action->Reach(1);
    probe.action->scanDist = 100.0f;
    probe.info->targetObj->transform().setPosition(probe.action->thisTf->position() + rt::Vec2{d, 0.0f});
    // The count at the gate and a roll of 0 are the same in all three rows, so the distance alone
    // makes the difference between a skill and a walk. The rows at 2.2 and 2.4 enclose the factor.
    probe.action->delayCnt = OctopusMonsterAction::kDecision.gate1;
    w.world.random.pushInt(0);
    EXPECT_EQ(probe.action->DecideOnce(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, OctopusReach,
                         ::testing::Values(FarCase{"TwoPointOneIsNear", 2.1f, kSkill},
                                           FarCase{"TwoPointTwoIsNear", 2.2f, kSkill},
                                           FarCase{"TwoPointFourIsFar", 2.4f, kWalk}),
                         test_support::CaseName{});

// The octopus with its chain started on a scripted side, its target 4 units right of it (near,
// beyond its swing).
struct ChainRun {
    RoomBossWorld w;
    TestTowerBoss<OctopusMonsterAction> b;
    rt::Vec2 target;
    // Sets the scene but does not let the boss decide, so a test can still put up walls around
    // `target` before it calls Start. The draws must stay in this order, because the gate takes
    // the first one and the chain reads the second as its side: 0 left, 1 right.
    explicit ChainRun(int firstSide) {
        b = w.AddBoss<OctopusMonsterAction>({}, {4.0f, 0.0f});
        target = b.target->transform().position();
        b.action->delayCnt = OctopusMonsterAction::kDecision.gate1;
        // The gate, then the side.
        w.world.random.pushInt(0).pushInt(firstSide);
    }
    // ASSERT_EQ leaves by a bare return, so this has to be a void method and cannot be part of the
    // constructor.
    void Start() { ASSERT_EQ(b.action->DecideOnce(), kSkill); }
    rt::Vec2 Position() const { return b.action->thisTf->position(); }
};

TEST(OctopusChain, AWalledSideLandsItOnTheOtherAndTheNextCycleAimsBack) {
    ChainRun run(1);
    ASSERT_NE(run.b.action, nullptr);
    // The wall is 1 wide, so it covers 2.5 to 3.5 right of the target, around the spot exactly 3
    // away where a right landing would come down. The left landing is at least 2 away, and the 1.9
    // below leaves 0.1 for movement after it.
    run.w.AddWall(run.target + rt::Vec2{3.0f, 0.0f});
    run.Start();
    run.w.Run(0.5f);
    EXPECT_LT(run.Position().x, run.target.x - 1.9f) << "landed left of the target";
    EXPECT_EQ(run.b.action->nowDirec, 1) << "the next cycle reads the right side first";
    EXPECT_EQ(run.b.action->landings, 1);
}

TEST(OctopusChain, WithoutWallsItAlternatesSides) {
    ChainRun run(0);
    ASSERT_NE(run.b.action, nullptr);
    run.Start();
    std::vector<int> sides;
    // Each cycle lands 0.48 s into its 1.33 s.
    for (int cycle = 0; cycle < 4; ++cycle) {
        // Samples are taken at 0.5, 1.83, 3.16 and 4.49 s, each 0.02 s after a landing (0.48,
        // 1.81, 3.14 and 4.47 s). Longer steps would drift away from the landings.
        run.w.Run(cycle == 0 ? 0.5f : 1.33f);
        sides.push_back(run.Position().x > run.target.x ? 1 : 0);
    }
    EXPECT_EQ(sides, (std::vector<int>{0, 1, 0, 1}));
}

TEST(OctopusChain, BothSidesWalledItStrikesFromWhereItStands) {
    ChainRun run(1);
    ASSERT_NE(run.b.action, nullptr);
    run.w.AddWall(run.target + rt::Vec2{3.0f, 0.0f});
    run.w.AddWall(run.target + rt::Vec2{-3.0f, 0.0f});
    const rt::Vec2 start = run.Position();
    // Walls do not stop the decision: Start still demands a Skill answer. They take away the
    // landing, so the boss stays within 0.3 of its start and the landing count stays at 0.
    run.Start();
    run.w.Run(0.6f);
    EXPECT_NEAR(run.Position().x, start.x, 0.3f);
    EXPECT_EQ(run.b.action->landings, 0);
}

TEST(OctopusChain, LastsFiveNinetyTwoAndOnlyItsEndCanBeCut) {
    ChainRun run(1);
    ASSERT_NE(run.b.action, nullptr);
    run.Start();
    BossActionsTimeline t(run.w);
    t.Watch("over", [&] { return !run.b.action->skillOn; });
    t.Run(5.0f);
    // A push 0.92 s before the end must leave the chain running to its full length. The second Run
    // continues on the same clock up to 6.2 s, beyond the latest end allowed: 5.92 + 50 / 512,
    // about 6.02 s.
    run.b.action->PushMonster({100.0f, 0.0f});
    EXPECT_TRUE(run.b.action->skillOn);
    t.Run(1.2f);
    // Each of the chain's 50 waits ends on the first frame at or past it (1/512 s here).
    EXPECT_GE(t.At("over"), 5.92 - 1e-3);
    EXPECT_LE(t.At("over"), 5.92 + 50 * kBossActionsFrame);
}

// ---------------------------------------------------------------- the guide of death

TEST(GuideOfDeathPortals, StandAroundTheRoomAndTheExtraOnesInsideIt) {
    rt::ScriptedRandom random;
    // Draws with nothing queued return 0.5, the middle of their range, which gives every row of
    // the table one exact position.
    random.setFallback(0.5);
    rt::Random::ScopedSource scoped(random);
    const rt::Vec2 min{0.0f, 0.0f}, max{18.0f, 12.0f};
    struct Expect {
        const char* name;
        int i;
        rt::Vec2 at;
    };
    // The draws at their middle: U(-0.5, 1.5) = 0.5, U(-1, 1) = 0, U(-1.5, 0.5) = -0.5.
    const Expect table[] = {
        {"LowerLeftCorner", 0, {-2.0f, -1.0f}},   {"UpperLeftCorner", 1, {-2.0f, 15.0f}},
        {"UpperRightCorner", 2, {21.0f, 15.0f}},  {"LowerRightCorner", 3, {21.0f, -1.0f}},
        {"LeftThird", 4, {-1.5f, 4.0f}},          {"LeftTwoThirds", 5, {-1.5f, 8.0f}},
        {"RightThird", 6, {20.5f, 4.0f}},         {"RightTwoThirds", 7, {20.5f, 8.0f}},
        {"BottomThird", 8, {6.0f, -0.5f}},        {"BottomTwoThirds", 9, {12.0f, -0.5f}},
        {"TopThird", 10, {6.0f, 14.5f}},          {"TopTwoThirds", 11, {12.0f, 14.5f}},
        {"ThirteenthInsideTheRoom", 12, {9.0f, 6.0f}},
    };
    for (const Expect& e : table) {
        const rt::Vec2 p = GuideOfDeathMonsterAction::PortalPosition(e.i, min, max);
        EXPECT_NEAR(p.x, e.at.x, 1e-4) << e.name;
        EXPECT_NEAR(p.y, e.at.y, 1e-4) << e.name;
    }
    // An inside portal draws x first and then y. 0 gives the left edge and 1 the top edge, so
    // index 20 lands on (0, 12); swapped draws would give (18, 0).
    random.pushUnit(0.0).pushUnit(1.0);
    const rt::Vec2 extra = GuideOfDeathMonsterAction::PortalPosition(20, min, max);
    EXPECT_NEAR(extra.x, min.x, 1e-4);
    EXPECT_NEAR(extra.y, max.y, 1e-4);
}

TEST(GuideOfDeathSkill, OpensTwelvePortalsAndLastsSixThirteen) {
    RoomBossWorld w;
    auto b = w.AddBoss<GuideOfDeathMonsterAction>();
    ASSERT_NE(b.action, nullptr);
    ASSERT_EQ(b.action->portalLazerObjs.Size(), 12);
    // Counted after the boss has built its pool and compared after the cast, so a portal created
    // during the cast would show as a higher number.
    const std::size_t portals = w.world.scene.findObjectsOfType<EnemyPortalLazer>(true).size();
    b.action->delayCnt = GuideOfDeathMonsterAction::kDecision.gate1;
    w.world.random.pushInt(0);
    ASSERT_EQ(b.action->DecideOnce(), kSkill);
    BossActionsTimeline t(w);
    t.Watch("all open", [&] { return ActiveCount(b.action->portalLazerObjs) == 12; });
    t.Watch("over", [&] { return !b.action->skillOn; });
    t.Run(6.4f);
    // The first portal opens at 2.6 s and the others follow 0.02 s apart, so the twelfth comes 11
    // steps later, at 2.82 s.
    EXPECT_NEAR(t.At("all open"), 2.6 + 11 * 0.02, 0.02);
    EXPECT_NEAR(t.At("over"), 6.13, 0.03);
    EXPECT_EQ(w.world.scene.findObjectsOfType<EnemyPortalLazer>(true).size(), portals) << "a cast makes no portal";
    // The skill is already over here, so DisableSkill must also put away portals when no cast is
    // running.
    b.action->DisableSkill();
    EXPECT_EQ(ActiveCount(b.action->portalLazerObjs), 0);
}

// A portal of the guide's pool, placed by the test.
struct PortalWorld {
    RoomBossWorld w;
    TestTowerBoss<GuideOfDeathMonsterAction> b;
    // The boss stands at (-20, -20), away from the players and portals that the tests place.
    PortalWorld() { b = w.AddBoss<GuideOfDeathMonsterAction>({-20.0f, -20.0f}); }
    // Borrows portal `i` from the boss's pool, which keeps it. Two portals used together need
    // different indices. The caller starts the shot with SetAttack.
    EnemyPortalLazer* Portal(int i, rt::Vec2 at) {
        rt::GameObject* obj = b.action->portalLazerObjs.At(i);
        PlaceAndActivate(*obj, at);
        return obj->getComponent<EnemyPortalLazer>();
    }
};

TEST(PortalLazer, EachBeamHitsThePlayerOnceAndTwoBeamsTwice) {
    PortalWorld pw;
    ASSERT_NE(pw.b.action, nullptr);
    pw.w.world.SetHealth(1'000'000, 1'000'000);
    pw.w.PlacePlayer({0.0f, 0.0f});
    rt::Collider2D* hitBox = pw.w.PlayerHitBox();
    ASSERT_NE(hitBox, nullptr);
    // The beams are placed around the hit box rather than the player's object, since the hit box
    // is what they must cross. One comes from the right, the other from the left and 0.5 higher.
    const rt::Vec2 at = hitBox->transform().position();
    EnemyPortalLazer* first = pw.Portal(0, at + rt::Vec2{3.0f, 0.0f});
    EnemyPortalLazer* second = pw.Portal(1, at + rt::Vec2{-3.0f, 0.5f});
    using Sound = SoundEffectManager::MonsterSound;
    const int sounds = pw.w.world.sounds->Played(Sound::PortalLazer);
    first->SetAttack(rt::BigInt(10));
    second->SetAttack(rt::BigInt(10));
    pw.w.Run(2.9f);
    EXPECT_EQ(first->shots, 1);
    EXPECT_EQ(second->shots, 1);
    EXPECT_EQ(pw.w.world.sounds->Played(Sound::PortalLazer), sounds + 2) << "each beam's sound";
    // Each laser keeps its own list of victims. The player is entered once in each, so one beam
    // cannot strike twice, while the other beam still can.
    EXPECT_EQ(first->attackedColList.size(), 1u);
    EXPECT_EQ(second->attackedColList.size(), 1u);
    pw.w.Run(1.6f);
    EXPECT_FALSE(first->gameObject().activeSelf()) << "back in its pool";
}

struct TurretCase {
    const char* name;
    float telegraph;
    double fireAt;
    // The aim is held for the last 0.2 s: 0.9 - 0.2 = 0.7. A telegraph of 0.1 s is shorter than
    // the hold, so it never tracks and the value is 0.
    double trackUntil;  // the last moment the aim follows the player
};
void PrintTo(const TurretCase& c, std::ostream* os) { *os << c.name; }

class PortalTurret : public ::testing::TestWithParam<TurretCase> {};

TEST_P(PortalTurret, TracksHoldsAndFiresOnce) {
    const TurretCase& c = GetParam();
    PortalWorld pw;
    ASSERT_NE(pw.b.action, nullptr);
    pw.w.PlacePlayer({0.0f, 5.0f});
    EnemyPortalLazer* laser = pw.Portal(2, {0.0f, -5.0f});
    // With a telegraph given, the laser acts as a turret: it stays active after its shot, unlike
    // the pool's portals above, which switch themselves off.
    laser->SetAttack(rt::BigInt(10), c.telegraph, nullptr);
    BossActionsTimeline t(pw.w);
    t.Watch("fired", [&] { return laser->shots == 1; });
    float lastTurn = 0.0f;
    // Read after SetAttack, so a turn made while the attack is set up does not count as tracking.
    float rotation = laser->transform().localRotation();
    // The player circles the turret; each change of the turret's rotation is a tracked aim.
    t.Run(c.telegraph + 0.5f, [&](double now) {
        const float a = static_cast<float>(now) * 3.0f;
        // A circle of radius 5 around the turret at (0, -5), at 3 radians a second. It starts at
        // (0, 0), straight above the turret like the first placement at (0, 5), so the aim does
        // not jump. The player moves every frame, and a rotation that stays the same means that
        // the aim is held.
        pw.w.PlacePlayer({std::sin(a) * 5.0f, std::cos(a) * 5.0f - 5.0f});
        const float r = laser->transform().localRotation();
        if (r != rotation) {
            rotation = r;
            lastTurn = static_cast<float>(now);
        }
    });
    EXPECT_NEAR(t.At("fired"), c.fireAt, 0.01);
    EXPECT_NEAR(lastTurn, c.trackUntil, 0.01);
    // The run goes on for 0.5 s after the telegraph, so a second shot in that time would show
    // here.
    EXPECT_EQ(laser->shots, 1);
    EXPECT_TRUE(laser->gameObject().activeSelf()) << "the host keeps a turret";
}

INSTANTIATE_TEST_SUITE_P(Table, PortalTurret,
                         ::testing::Values(TurretCase{"NinetyTracksSeventyHoldsTwenty", 0.9f, 0.9, 0.7},
                                           TurretCase{"TenthFiresWithoutTracking", 0.1f, 0.1, 0.0}),
                         test_support::CaseName{});

TEST(PortalTurret, APlayerOnTopDoesNotTurnIt) {
    PortalWorld pw;
    ASSERT_NE(pw.b.action, nullptr);
    pw.w.PlacePlayer({0.0f, 30.0f});
    EnemyPortalLazer* laser = pw.Portal(3, {0.0f, 0.0f});
    // The first aim, from 30 below the player, sets a direction to compare with. The second is
    // made from about 0.007 away, where the offset is too short to give a useful direction, so
    // rotation and direction must both stay exactly as they were.
    laser->AimAtPlayer();
    const float before = laser->transform().localRotation();
    const rt::Vec2 dirBefore = laser->attackDir;
    // The player's object within 0.01 of the laser.
    laser->transform().setPosition(pw.w.world.playerObj->transform().position() + rt::Vec2{0.005f, 0.005f});
    laser->AimAtPlayer();
    EXPECT_EQ(laser->transform().localRotation(), before);
    EXPECT_EQ(laser->attackDir.x, dirBefore.x);
    EXPECT_EQ(laser->attackDir.y, dirBefore.y);
}

}  // namespace
}  // namespace game::test
