// The death room's reapers: the split rule as a table and on a live reaper (one split a hit,
// never on a killing hit, a fresh count when armed again, none from a split reaper), the scythe's
// and staff's decisions by distance, delayCnt and rolls, the heal's choice of target among the
// living and its cancel by a push.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "bosses/red_grim_reaper_monster_action.h"
#include "bosses/red_grim_reaper_monster_info.h"
#include "monsters/monster_templates.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "support/case_name.h"
#include "tower_boss_test_world.h"

namespace game::test {
namespace {

// cur is the health before the hit and dam the damage, so the rule judges cur - dam; splitCnt is
// how many splits the reaper has already made. The maximum is not a column, because the test
// passes 1000 for every row.
struct SplitCase {
    const char* name;
    std::int64_t cur;
    std::int64_t dam;
    int splitCnt;
    bool splits;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// SplitCase; a failing row then prints its name instead of raw bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class ReaperSplitRule : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ReaperSplitRule, SplitsStrictlyBelowTheNextThresholdOnASurvivedHit) {
    const SplitCase& c = GetParam();
    // Argument order matters here: health before the hit, maximum, damage, splits already made.
    // The first three share one type, so a swap would still compile.
    EXPECT_EQ(RedGrimReaperMonsterInfo::SplitsOn(rt::BigInt(c.cur), rt::BigInt(1000), rt::BigInt(c.dam), c.splitCnt),
              c.splits);
}

// With a maximum of 1000 the thresholds are 750, 500 and 250, and splitCnt picks which one
// applies. 600 - 101 = 499 splits at count 1, while 600 - 100 = 500 does not, as the comparison is
// strict. In the last row 800 - 700 = 100 lies below all three, yet count 0 asks only about 750.
INSTANTIATE_TEST_SUITE_P(Table, ReaperSplitRule,
                         ::testing::Values(SplitCase{"ExactlySeventyFiveDoesNotSplit", 1000, 250, 0, false},
                                           SplitCase{"JustBelowSeventyFiveSplits", 1000, 251, 0, true},
                                           SplitCase{"KillingHitNeverSplits", 1000, 1000, 0, false},
                                           SplitCase{"OverkillNeverSplits", 300, 900, 1, false},
                                           SplitCase{"SecondSplitBelowHalf", 600, 101, 1, true},
                                           SplitCase{"SecondSplitNotAtHalf", 600, 100, 1, false},
                                           SplitCase{"ThirdSplitBelowQuarter", 300, 51, 2, true},
                                           SplitCase{"NoFourthSplit", 200, 100, 3, false},
                                           SplitCase{"FirstCountChecksOnlySeventyFive", 800, 700, 0, true}),
                         test_support::CaseName{});

// A reaper of the death room from its template, alive with 1000 health, its behaviour not
// started; a second one stands by for the heal tests.
struct ReaperWorld : TowerBossWorld {
    // kind 0 gives the scythe, 1 the bow and 2 the staff. The tests call this up to three times in
    // one world, so registering the templates and placing the player are repeated for each reaper.
    rt::GameObject* Make(int kind, rt::Vec2 at) {
        RegisterMonsterTemplates();
        // Far from the reapers, which the tests put within 5 units of the origin; what a decision
        // aims at is set by hand through targetObj.
        PlacePlayer({0.0f, 60.0f});
        rt::GameObject* obj = world.scene.instantiate(std::string(kOtherBossPrefix) + "08" + (kind == 0 ? "00" : kind == 1 ? "01" : "02"),
                                                      at, world.monsters);
        auto* info = obj->getComponent<RedGrimReaperMonsterInfo>();
        EXPECT_NE(info, nullptr);
        // Arms the reaper first; life, health and power are written afterwards so that the tests'
        // numbers are the ones that stand. A maximum of 1000 makes one percent 10 points.
        info->SetMonster(false, false);
        info->isAlive = true;
        info->maxHP = rt::BigInt(1000);
        info->curHP = info->maxHP;
        info->amountPower = rt::BigInt(10);
        return obj;
    }
    static RedGrimReaperMonsterInfo* Info(rt::GameObject* obj) { return obj->getComponent<RedGrimReaperMonsterInfo>(); }
    // Goes through the full damage path, so the health left and splitCnt carry over from one hit
    // to the next, unlike the table above, which asks the rule alone.
    static void Hit(rt::GameObject* obj, std::int64_t dam) {
        Info(obj)->TakenDamage(rt::BigInt(dam), {}, false, false, nullptr, PlayerDamageElement::None);
    }
};

// Health runs 1000, 100, 99, 98, 97. It is below every threshold after the first hit, so each
// further split comes from the count moving on by one per hit, not from a new threshold being
// crossed.
TEST(ReaperSplit, OneSplitAHitAndTheCountStartsAfreshWhenArmed) {
    ReaperWorld w;
    rt::GameObject* obj = w.Make(0, {});
    RedGrimReaperMonsterInfo* info = ReaperWorld::Info(obj);
    ReaperWorld::Hit(obj, 900);  // 100 % to 10 %: only the first split
    EXPECT_EQ(info->splitCnt, 1);
    ReaperWorld::Hit(obj, 1);  // still below half: the second
    EXPECT_EQ(info->splitCnt, 2);
    ReaperWorld::Hit(obj, 1);
    EXPECT_EQ(info->splitCnt, 3);
    // 97 points remain, so this hit is survived and only the count of three can hold back another
    // split.
    ReaperWorld::Hit(obj, 1);
    EXPECT_EQ(info->splitCnt, 3) << "three splits at most";
    // Brought back from the pool for a later fight.
    info->SetMonster(false, false);
    EXPECT_EQ(info->splitCnt, 0);
    // Arming has cleared the count; life and full health are restored by hand, so that the next
    // hit starts from 1000 and leaves 700, just enough below 750 for the first split.
    info->isAlive = true;
    info->maxHP = rt::BigInt(1000);
    info->curHP = info->maxHP;
    ReaperWorld::Hit(obj, 300);
    EXPECT_EQ(info->splitCnt, 1) << "a reused reaper splits again";
}

TEST(ReaperSplit, AReaperBroughtForthByASplitNeverSplits) {
    ReaperWorld w;
    rt::GameObject* obj = w.Make(1, {});
    RedGrimReaperMonsterInfo* info = ReaperWorld::Info(obj);
    // The same hit of 900 gave the scythe reaper its first split, so this flag is what keeps the
    // count at 0 here.
    info->fromSplit = true;
    ReaperWorld::Hit(obj, 900);
    EXPECT_EQ(info->splitCnt, 0);
    EXPECT_EQ(info->curHP, rt::BigInt(100)) << "the hit still lands";
}

// ---------------------------------------------------------------- decisions

struct ScytheCase {
    const char* name;
    float timesReach;  // distance in attackDist[0]
    int delayCnt;
    BossDecision expected;
};
void PrintTo(const ScytheCase& c, std::ostream* os) { *os << c.name; }

class ScytheDecision : public ::testing::TestWithParam<ScytheCase> {};

// The target stands at a multiple of the reaper's own Reach(0), so the rows do not depend on the
// reach the template happens to have.
TEST_P(ScytheDecision, TeleportsWithinTwiceItsReachWhateverTheDelay) {
    const ScytheCase& c = GetParam();
    ReaperWorld w;
    rt::GameObject* obj = w.Make(0, {});
    auto* action = obj->getComponent<RedGrimReaperScytheMonsterAction>();
    ASSERT_NE(action, nullptr);
    action->scanDist = 30.0f;
    action->delayCnt = c.delayCnt;
    ReaperWorld::Info(obj)->targetObj = w.AddTarget(action->thisTf->position() + rt::Vec2{c.timesReach * action->Reach(0), 0.0f});
    EXPECT_EQ(action->DecideOnce(), c.expected);
    // DecideOnce does more than return a choice: on Skill the routine is already running when it
    // returns, and on any other result it must not be.
    EXPECT_EQ(action->isRoutineRunning(RedGrimReaperScytheMonsterAction::kSkillRoutine), c.expected == BossDecision::Skill);
}

// The delay is 0 in one close row and 20 in the other with the same outcome, so distance alone
// decides. 1.9 and 2.05 bracket the limit of two reaches; no row stands exactly on it.
INSTANTIATE_TEST_SUITE_P(Table, ScytheDecision,
                         ::testing::Values(ScytheCase{"CloseWithNoDelayTeleports", 1.9f, 0, BossDecision::Skill},
                                           ScytheCase{"CloseWithDelayTeleports", 1.0f, 20, BossDecision::Skill},
                                           ScytheCase{"TwiceTheReachWalks", 2.05f, 20, BossDecision::StartApproach}),
                         test_support::CaseName{});

struct StaffCase {
    const char* name;
    float timesReach;
    int delayCnt;
    // Integers the random source hands out in this order. Rows decided without a roll still queue
    // one.
    std::vector<int> rolls;
    BossDecision expected;
};
void PrintTo(const StaffCase& c, std::ostream* os) { *os << c.name; }

class StaffDecision : public ::testing::TestWithParam<StaffCase> {};

TEST_P(StaffDecision, HealsOrKeepsItsDistance) {
    const StaffCase& c = GetParam();
    ReaperWorld w;
    rt::GameObject* obj = w.Make(2, {});
    auto* action = obj->getComponent<RedGrimReaperStaffMonsterAction>();
    ASSERT_NE(action, nullptr);
    action->scanDist = 60.0f;
    action->delayCnt = c.delayCnt;
    // The rolls have to be queued before DecideOnce, which draws from them.
    for (int r : c.rolls) w.world.random.pushInt(r);
    ReaperWorld::Info(obj)->targetObj = w.AddTarget(action->thisTf->position() + rt::Vec2{c.timesReach * action->Reach(0), 0.0f});
    EXPECT_EQ(action->DecideOnce(), c.expected);
}

// Three bands of distance. At half a reach, delay 12 heals on roll 4 but not on 5, and delay 11
// does not heal even on roll 0. At two reaches, delay 6 heals on 5 but not on 6, and delay 11
// heals even on 9. At five reaches it moves although the delay is 30. StartApproach covers both
// fleeing and closing in, so these rows do not check the direction.
INSTANTIATE_TEST_SUITE_P(Table, StaffDecision,
                         ::testing::Values(StaffCase{"CloseBeforeTwelveFlees", 0.5f, 11, {0}, BossDecision::StartApproach},
                                           StaffCase{"CloseAtTwelveRollFourHeals", 0.5f, 12, {4}, BossDecision::Skill},
                                           StaffCase{"CloseAtTwelveRollFiveFlees", 0.5f, 12, {5}, BossDecision::StartApproach},
                                           StaffCase{"MidBeforeSixWaits", 2.0f, 5, {0}, BossDecision::None},
                                           StaffCase{"MidAtSixRollFiveHeals", 2.0f, 6, {5}, BossDecision::Skill},
                                           StaffCase{"MidAtSixRollSixWaits", 2.0f, 6, {6}, BossDecision::None},
                                           StaffCase{"MidAtElevenAnyRollHeals", 2.0f, 11, {9}, BossDecision::Skill},
                                           StaffCase{"FarMoves", 5.0f, 30, {0}, BossDecision::StartApproach}),
                         test_support::CaseName{});

struct ScytheLandingCase {
    const char* name;
    // 1 asks for the right, 0 for the left. It is a preference only: a walled right side sends the
    // reaper left.
    int side;
    std::vector<float> walls;  // x offsets from the target
    std::optional<float> landX;  // offset from the target; none: stays where it stood
};
void PrintTo(const ScytheLandingCase& c, std::ostream* os) { *os << c.name; }

class ScytheLanding : public ::testing::TestWithParam<ScytheLandingCase> {};

TEST_P(ScytheLanding, LandsOnAFreeSideOrStrikesFromWhereItStands) {
    const ScytheLandingCase& c = GetParam();
    ReaperWorld w;
    rt::GameObject* obj = w.Make(0, {});
    auto* action = obj->getComponent<RedGrimReaperScytheMonsterAction>();
    ASSERT_NE(action, nullptr);
    // No walking, so a change in x comes from the teleport.
    action->mulMoveSpeed = 0.0f;
    // Above it, so that walls beside the target stand clear of its body.
    const rt::Vec2 target = action->thisTf->position() + rt::Vec2{0.0f, 2.0f};
    ReaperWorld::Info(obj)->targetObj = w.AddTarget(target);
    for (float x : c.walls) {
        rt::GameObject* wall = w.world.scene.createObject("Wall");
        wall->setTag("World");
        wall->transform().setPosition(target + rt::Vec2{x, 0.0f});
        wall->addComponent<rt::Rigidbody2D>()->setBodyType(rt::BodyType::Static);
        // Each box covers half a unit either way: the one at -3 reaches to -2.5, which is close
        // enough to block the left landing at -2.
        wall->addComponent<rt::BoxCollider2D>()->setSize({1.0f, 1.0f});
    }
    const rt::Vec2 start = action->thisTf->position();
    // The side, then the landing's two draws at their lowest (left: 2 units off; u: -0.5).
    w.world.random.pushInt(c.side).pushUnit(0.0).pushUnit(0.0);
    ASSERT_EQ(action->DecideOnce(), BossDecision::Skill);
    // The decision only starts the routine; the landing happens during these frames, so the
    // position is read afterwards.
    w.Run(0.8f);
    const rt::Vec2 at = action->thisTf->position();
    if (c.landX) {
        EXPECT_NEAR(at.x - target.x, *c.landX, 0.05f);
        EXPECT_EQ(action->landings, 1);
    } else {
        // The start shares its x with the target, so either landing would show as a shift of 2 or
        // 3. The skill was still chosen; only the teleport is left out.
        EXPECT_NEAR(at.x, start.x, 0.05f);
        EXPECT_EQ(action->landings, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ScytheLanding,
                         ::testing::Values(ScytheLandingCase{"RightLandsExactlyThreeOff", 1, {}, 3.0f},
                                           ScytheLandingCase{"LeftLandsTwoToThreeOff", 0, {}, -2.0f},
                                           ScytheLandingCase{"WalledRightLandsLeft", 1, {3.0f}, -2.0f},
                                           ScytheLandingCase{"BothWalledStays", 1, {3.0f, -3.0f}, std::nullopt}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- the heal

TEST(StaffHeal, PicksTheWeakestLivingReaperBelowFull) {
    ReaperWorld w;
    rt::GameObject* scythe = w.Make(0, {-5.0f, 0.0f});
    rt::GameObject* bow = w.Make(1, {5.0f, 0.0f});
    rt::GameObject* staff = w.Make(2, {0.0f, 5.0f});
    auto* action = staff->getComponent<RedGrimReaperStaffMonsterAction>();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->PickHealTarget(), staff) << "no list: itself";
    // The order of the list settles ties: the scythe precedes the bow, so it wins at 500 each.
    action->SetBossList({scythe, bow, staff});
    EXPECT_EQ(action->PickHealTarget(), staff) << "all at full health";
    ReaperWorld::Info(scythe)->curHP = rt::BigInt(500);
    ReaperWorld::Info(bow)->curHP = rt::BigInt(500);
    EXPECT_EQ(action->PickHealTarget(), scythe) << "the first of equals";
    ReaperWorld::Info(bow)->curHP = rt::BigInt(400);
    EXPECT_EQ(action->PickHealTarget(), bow);
    // The bow dies: its object stays active with the lowest fraction.
    ReaperWorld::Info(bow)->curHP = rt::BigInt(0);
    // Cleared by hand rather than by a killing hit. At 0 of 1000 the bow would otherwise be the
    // weakest of the three.
    ReaperWorld::Info(bow)->isAlive = false;
    EXPECT_EQ(action->PickHealTarget(), scythe) << "the dead are not healed";
}

TEST(StaffHeal, HealsThirtyPercentAndAPushInTheCastCancelsIt) {
    ReaperWorld w;
    rt::GameObject* scythe = w.Make(0, {-5.0f, 0.0f});
    rt::GameObject* staff = w.Make(2, {0.0f, 5.0f});
    auto* action = staff->getComponent<RedGrimReaperStaffMonsterAction>();
    ASSERT_NE(action, nullptr);
    action->SetBossList({scythe, staff});
    ReaperWorld::Info(scythe)->curHP = rt::BigInt(500);
    action->scanDist = 60.0f;
    // At two reaches a delay of 11 heals on any roll, so the cast is certain.
    action->delayCnt = 11;
    w.world.random.pushInt(0);
    ReaperWorld::Info(staff)->targetObj = w.AddTarget(action->thisTf->position() + rt::Vec2{2.0f * action->Reach(0), 0.0f});
    ASSERT_EQ(action->DecideOnce(), BossDecision::Skill);
    w.Run(3.0f);
    action->PushMonster({100.0f, 0.0f});
    EXPECT_FALSE(action->skillOn) << "the cast before the armour is cut";
    // Five seconds in all since the cast began, longer than the 4.5 in which the second cast below
    // delivers its heal, so unchanged health means it was cancelled and not merely late.
    w.Run(2.0f);
    EXPECT_EQ(ReaperWorld::Info(scythe)->curHP, rt::BigInt(500));

    // Count and roll are supplied afresh for the second cast; the target set above is kept.
    action->delayCnt = 11;
    w.world.random.pushInt(0);
    ASSERT_EQ(action->DecideOnce(), BossDecision::Skill);
    // One second later into the cast than the first push, by which time the armour is up and the
    // push no longer cuts it.
    w.Run(4.0f);
    action->PushMonster({100.0f, 0.0f});
    EXPECT_TRUE(action->skillOn) << "armoured";
    w.Run(0.5f);
    // 30 percent of the maximum, not of what is left: 500 + 300 = 800, where 30 percent of 500
    // would give 650.
    EXPECT_EQ(ReaperWorld::Info(scythe)->curHP, rt::BigInt(800));
    EXPECT_EQ(ActiveCount(action->hpHealObjs), 1);
}

}  // namespace
}  // namespace game::test
