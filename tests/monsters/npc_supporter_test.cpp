// The allied knight: its stats by level, tower and difficulty; the hits it takes; its path
// following; the dash at a monster (five pushes, the box from the fourth, each monster struck
// once); the walk back to its post; and a death that pays nothing.
#include <gtest/gtest.h>

#include <climits>

#include "monster_action_test_world.h"
#include "monsters/monster_check_radar.h"
#include "monsters/monster_manager.h"
#include "monsters/npc_supporter.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// ------------------------------------------------------------------ stats

struct StatsCase {
    // One row for KnightStats. Level, t and d go straight to ComputeStats, so no scene is needed.
    // Health and attack are held as 64-bit values and widened to BigInt in the comparison, so
    // every expected value, kOverflowValue included, must fit 64 bits.
    const char* name;
    int level, t, d;
    // Scales the attack and leaves health alone: 0.5 turns 10 into 5 while health stays 624. The
    // result is kept between 1 and the unscaled attack, so 1e-9 still gives 1 and 4.0 still gives
    // 10.
    double mythic;
    std::int64_t hp, power;
    float aniSpeed;
};
class KnightStats : public ::testing::TestWithParam<StatsCase> {};
TEST_P(KnightStats, FollowTheLevelTowerAndDifficulty) {
    const StatsCase& c = GetParam();
    const NpcSupporterInfo::Stats s = NpcSupporterInfo::ComputeStats(c.level, c.t, c.d, c.mythic);
    EXPECT_EQ(s.maxHP, rt::BigInt(c.hp));
    EXPECT_EQ(s.power, rt::BigInt(c.power));
    EXPECT_NEAR(s.aniSpeed, c.aniSpeed, 1e-5f);
}
// In these rows the animation speed depends on difficulty only, 0.06 more for each step: 1.3,
// 1.36, 1.42. Even the negative level, which sends both health and attack to kOverflowValue, keeps
// 1.3.
INSTANTIATE_TEST_SUITE_P(
    Table, KnightStats,
    ::testing::Values(StatsCase{"level 1 tower 0 Normal", 1, 0, 0, 1.0, 624, 10, 1.3f},
                      StatsCase{"level 30 tower 3", 30, 3, 0, 1.0, 14651, 468, 1.3f},
                      StatsCase{"difficulty 1 takes 1.7 both ways", 12, 0, 1, 1.0, 117300, 2867, 1.36f},
                      // 3.23 for health against 3.33 for attack, as the tables have it.
                      StatsCase{"difficulty 2 takes 3.23 and 3.33", 1, 0, 2, 1.0, 1188869, 26679, 1.42f},
                      StatsCase{"a mythic scale below 1 lowers the attack", 1, 0, 0, 0.5, 624, 5, 1.3f},
                      StatsCase{"the attack stays at least 1", 1, 0, 0, 1e-9, 624, 1, 1.3f},
                      StatsCase{"a scale above 1 is not taken", 1, 0, 0, 4.0, 624, 10, 1.3f},
                      StatsCase{"a negative product takes the overflow value", -10, 0, 0, 1.0,
                                NpcSupporterInfo::kOverflowValue, NpcSupporterInfo::kOverflowValue, 1.3f}),
    test_support::CaseName{});

// ------------------------------------------------------------------ a knight in a scene

struct KnightScene {
    // Builds the knight at the origin with the player 40 units away. The stage position is
    // injected before SetMonster, because SetMonster works out the stats from it; level 1,
    // difficulty 0 and tower 0 give the 624 health and 10 attack the tests below count on.
    KnightScene() {
        w.PlacePlayer({0.0f, -40.0f});
        rt::Scene& s = w.world.scene;
        s.beginBatch();
        knight = s.createObject("Knight");
        knight->transform().setPosition({0.0f, 0.0f});
        BuildNpcSupporterParts(*knight);
        s.endBatch();
        info = knight->getComponent<NpcSupporterInfo>();
        action = knight->getComponent<NpcSupporterAction>();
        attack = knight->find("AttackBox")->getComponent<NpcSupporterAttack>();
        info->stagePositionOverride = MonsterInfo::StagePosition{1, 0, 0, false};
        info->SetMonster(false, false);
        // The origin equals a default Vec2, which AZeroPostNeverWalksBack shows to mean no post. A
        // knight in these tests therefore stays where a test puts it until that test sets another
        // post.
        action->SetStandPos({0.0f, 0.0f});
    }
    // A live tower-like monster at a position with that much health (its behaviour off).
    TestMonster<MonsterAction> Monster(rt::Vec2 at, std::int64_t hp = 1000) {
        TestMonster<MonsterAction> m = w.AddMonster<MonsterAction>(at, 17.0f, 10);
        // The hit box is a child raised by 0.25 with a height of 1, so it reaches from 0.25 below
        // the monster's position to 0.75 above it. It carries the monsters' hit box tag, whereas
        // the knight's own box has kNpcHitBoxTag.
        rt::GameObject* hb = w.world.scene.createObject("HitBox", m.obj);
        hb->setTag(MonsterInfo::kHitBoxTag);
        hb->transform().setLocalPosition({0.0f, 0.25f});
        auto* col = hb->addComponent<rt::BoxCollider2D>();
        col->setTrigger(true);
        col->setSize({0.8f, 1.0f});
        // Replaces the health given by AddMonster. Both values are set together so that the
        // monster starts at full health, and the default 1000 is far more than one strike of 10
        // takes.
        m.info->curHP = m.info->maxHP = rt::BigInt(hp);
        return m;
    }
    ActionWorld w;
    rt::GameObject* knight = nullptr;
    NpcSupporterInfo* info = nullptr;
    NpcSupporterAction* action = nullptr;
    NpcSupporterAttack* attack = nullptr;
};

// No frame is run here: the stats, the running loop and the links between knight, weapon and radar
// must all be in place as soon as SetMonster returns.
TEST(KnightSetUp, AtLevelOneItHasItsBaseStatsAndItsLoopRuns) {
    KnightScene k;
    EXPECT_EQ(k.info->maxHP, rt::BigInt(624));
    EXPECT_EQ(k.info->curHP, rt::BigInt(624));
    EXPECT_EQ(k.info->amountPower, rt::BigInt(10));
    EXPECT_FLOAT_EQ(k.action->aniSpeed, 1.3f);
    EXPECT_TRUE(k.action->patternOn);
    EXPECT_TRUE(k.action->checkMoveRoutine);
    EXPECT_EQ(k.attack->mInfo.get(), k.info) << "the weapon belongs to the knight";
    ASSERT_NE(k.action->radar, nullptr);
    EXPECT_EQ(k.action->radar->myTf.get(), k.knight);
    ASSERT_NE(k.knight->find("HitBox"), nullptr);
    EXPECT_TRUE(k.knight->find("HitBox")->compareTag(MonsterAttack::kNpcHitBoxTag));
}

struct HitCase {
    const char* name;
    // Damage of -1 stands for a push-only hit, which takes no health. Whether it restarts the loop
    // depends on direc: a zero push leaves the loop as it was, while {300, 0} starts it again.
    std::int64_t dam;
    rt::Vec2 direc;
    bool freezing;
    // Stops the loop before the hit. A running loop would look the same after a restart, so rows
    // that check the restart, or its absence, need it off first.
    bool patternStoppedBefore;
    std::int64_t hpAfter;
    bool alive;
    bool patternAfter;
};
class KnightHits : public ::testing::TestWithParam<HitCase> {};
TEST_P(KnightHits, TakeHealthAndRestartTheLoopUnlessFrozen) {
    const HitCase& c = GetParam();
    KnightScene k;
    if (c.patternStoppedBefore) k.action->SetPattern(false);
    k.info->TakenDamage(rt::BigInt(c.dam), c.direc, false, c.freezing, nullptr, PlayerDamageElement::None);
    EXPECT_EQ(k.info->curHP, rt::BigInt(c.hpAfter));
    EXPECT_EQ(k.info->isAlive, c.alive);
    EXPECT_EQ(k.action->patternOn, c.patternAfter);
    if (c.freezing) {
        EXPECT_TRUE(k.info->frozenStatus);
    }
    // The bar is asserted only for a knight that survived and lost health. The lethal row and the
    // push-only rows make no statement about it.
    if (c.alive && c.dam > 0) {
        EXPECT_TRUE(k.info->HealthBarShowing());
    }
}
INSTANTIATE_TEST_SUITE_P(
    Table, KnightHits,
    ::testing::Values(
        HitCase{"a hit takes its damage", 100, {}, false, true, 524, true, true},
        HitCase{"the largest 64-bit hit leaves 1 health", INT64_MAX, {}, false, false, 1, true, true},
        HitCase{"a lethal hit kills", 624, {}, false, false, 0, false, false},
        HitCase{"a push-only hit without a push changes nothing", -1, {}, false, true, 624, true, false},
        HitCase{"a push-only hit restarts the loop", -1, {300.0f, 0.0f}, false, true, 624, true, true},
        HitCase{"a freezing hit freezes and leaves the loop stopped", 50, {}, true, true, 574, true, false}),
    test_support::CaseName{});

// The first freeze would end at 2.4 s. The second hit at 1.5 s moves the end to 3.9 s, so the
// knight is still frozen at 3.0 s and free at 4.2 s. Although the second hit does not freeze by
// itself, it must not restart the loop either.
TEST(KnightHitsWhileFrozen, AHitRestartsTheFreezeNotTheLoop) {
    KnightScene k;
    k.info->TakenDamage(rt::BigInt(10), {}, false, true, nullptr, PlayerDamageElement::None);
    ASSERT_TRUE(k.info->frozenStatus);
    k.w.Run(1.5f);
    k.info->TakenDamage(rt::BigInt(10), {}, false, false, nullptr, PlayerDamageElement::None);
    EXPECT_FALSE(k.action->patternOn);
    k.w.Run(1.5f);
    EXPECT_TRUE(k.info->frozenStatus) << "the freeze was counted again from the second hit (2.4 s)";
    k.w.Run(1.2f);
    EXPECT_FALSE(k.info->frozenStatus);
}

// ------------------------------------------------------------------ path following

TEST(KnightPath, AdvancesPastNearWaypointsAndStopsAtTheLast) {
    KnightScene k;
    rt::Path p;
    // From the origin, the points at 0.5 and 2 are within 3 and are skipped, so index 2 at x = 4
    // is the target. The returned direction is not normalised: its length is the distance, 4.
    p.waypoints = {{0.5f, 0.0f}, {2.0f, 0.0f}, {4.0f, 0.0f}, {7.0f, 0.0f}};
    k.action->OnPathComplete(p);
    k.action->moveOn = true;
    rt::Vec2 d = k.action->FindPathAndGetDirec();
    EXPECT_EQ(k.action->currentWaypoint, 2) << "waypoints nearer than 3 are passed";
    EXPECT_NEAR(d.x, 4.0f, 1e-4f);
    rt::Path bad;
    bad.error = true;
    k.action->OnPathComplete(bad);
    EXPECT_EQ(k.action->currentWaypoint, 2) << "an erroneous path is ignored";
    // From x = 6 the point at 4 is 2 away and is passed. The last one is 1 away, also within 3,
    // but there is nothing after it, so the walk ends with the remaining distance of 1 as its
    // direction.
    k.knight->getComponent<rt::Rigidbody2D>()->setPosition({6.0f, 0.0f});
    k.w.Run(0.02f);
    d = k.action->FindPathAndGetDirec();
    EXPECT_TRUE(k.action->reachedEndOfPath);
    EXPECT_FALSE(k.action->moveOn);
    EXPECT_NEAR(d.x, 1.0f, 1e-3f);
    // Without a path the direction is zero, so the caller gets no push instead of a stale one.
    k.action->path.reset();
    EXPECT_EQ(k.action->FindPathAndGetDirec(), rt::Vec2{});
}

TEST(KnightWalk, WalksToAMonsterBeyondItsReachAndAsksAgainAtStepEight) {
    KnightScene k;
    // Exactly 2 x attackDist[0] away: walked to, not attacked.
    TestMonster<MonsterAction> m = k.Monster({3.0f, 0.0f});
    k.w.Run(0.05f);
    ASSERT_EQ(k.action->radar->GetNowMonNumInRadar(), 1);
    rt::Path p;
    p.waypoints = {{0.0f, 0.0f}, {10.0f, 0.0f}};
    k.action->OnPathComplete(p);
    ASSERT_TRUE(k.w.RunUntil([&] { return k.action->moveOn; }, 0.6f, 0.001f));
    EXPECT_FALSE(k.action->attackOn);
    const int asked = k.action->pathRequests;
    const double start = k.w.Now();
    // The walk's steps are 0.04 / 1.3 s apart: step 8 comes after eight of them.
    const double step = 0.04 / 1.3;
    // A step lasts about 0.0308 s, so 7.5 steps end at 0.231 s and 8.5 steps at 0.262 s. Step 8
    // falls at 0.246 s, between the two checks, which leaves half a step of margin on either side.
    k.w.Run(static_cast<float>(7.5 * step), 0.001f);
    EXPECT_EQ(k.action->pathRequests, asked);
    k.w.Run(static_cast<float>(1.0 * step), 0.001f);
    EXPECT_EQ(k.action->pathRequests, asked + 1) << "a new path at step 8";
    (void)start;
    EXPECT_GT(k.knight->getComponent<rt::Rigidbody2D>()->velocity().x, 0.5f) << "pushed along the path";
    (void)m;
}

// ------------------------------------------------------------------ the dash

TEST(KnightDash, FivePushesTheBoxFromTheFourthAndEachMonsterStruckOnce) {
    // All times count from the moment attackOn is set and are divided by the animation speed 1.3.
    // The box opens at 0.72 / 1.3 = 0.554 s, closes at 0.78 / 1.3 = 0.6 s, and the dash ends at
    // 1.38 / 1.3 = 1.062 s.
    KnightScene k;
    k.knight->getComponent<rt::Rigidbody2D>()->setLinearDamping(0.0f);
    TestMonster<MonsterAction> m = k.Monster({2.0f, 0.0f});
    rt::Collider2D* box = k.attack->myCol;
    ASSERT_TRUE(k.w.RunUntil([&] { return k.action->attackOn; }, 0.6f, 0.001f));
    const double start = k.w.Now();
    const double f = 1.0 / 1.3;
    ASSERT_TRUE(k.w.RunUntil([&] { return box->enabled(); }, 2.0f, 0.001f));
    EXPECT_NEAR(k.w.Now() - start, (0.33 + 0.25 + 0.05 + 3 * 0.03) * f, 0.012);
    EXPECT_NEAR(k.attack->attackDir.length(), 1600.0f, 1.0f);
    EXPECT_GT(k.attack->attackDir.x, 0.0f);
    ASSERT_TRUE(k.w.RunUntil([&] { return !box->enabled(); }, 2.0f, 0.001f));
    EXPECT_NEAR(k.w.Now() - start, (0.33 + 0.25 + 0.05 + 5 * 0.03) * f, 0.012);
    // The box stays open for two pushes, so a monster hit on each of them would be down to 980.
    // 990 proves that one dash strikes it a single time.
    EXPECT_EQ(m.info->curHP, rt::BigInt(990)) << "struck once with 10 x damPer 1";
    EXPECT_EQ(m.info->GetTargetObj(), k.knight) << "the monster turns on the knight";
    ASSERT_TRUE(k.w.RunUntil([&] { return !k.action->attackOn; }, 2.0f, 0.001f));
    EXPECT_NEAR(k.w.Now() - start, (0.33 + 0.25 + 0.05 + 5 * 0.03 + 0.6) * f, 0.015);
}

// ------------------------------------------------------------------ the post

TEST(KnightPost, AZeroPostNeverWalksBack) {
    KnightScene k;
    k.knight->getComponent<rt::Rigidbody2D>()->setPosition({3.0f, 0.0f});
    k.action->SetStandPos({});
    // Long enough for the check that comes every second to run twice.
    k.w.Run(2.5f);
    EXPECT_FALSE(k.action->moveToResetOn);
}

TEST(KnightPost, WithAnEmptyRadarItStartsBackAfterASecond) {
    KnightScene k;
    // The post is 3 units from the knight and there is no monster in the scene. The flag must
    // still be off at 0.9 s, before the first check, and come on within the following 1.2 s.
    k.action->SetStandPos({1.0f, 1.0f});
    k.knight->getComponent<rt::Rigidbody2D>()->setPosition({4.0f, 1.0f});
    k.w.Run(0.9f);
    EXPECT_FALSE(k.action->moveToResetOn);
    EXPECT_TRUE(k.w.RunUntil([&] { return k.action->moveToResetOn; }, 1.2f)) << "the check comes every second";
}

// ------------------------------------------------------------------ death

TEST(KnightDeath, PaysNothingLeavesTheRegistryAndTheRoom) {
    KnightScene k;
    MonsterManager* manager = k.w.world.gameManager->addComponent<MonsterManager>();
    // The manager reference is a static of MonsterInfo, shared by all monsters, and the test
    // points it at the manager it has just added. The knight is then entered under room (1, 1) and
    // its instance id.
    MonsterInfo::monsterManager = rt::Ref<MonsterManager>(manager);
    k.info->SetRoom(1, 1);
    manager->FirstSetRoom(1, 1, k.knight);
    ASSERT_TRUE(manager->allMonsters.contains(k.knight->instanceId()));
    // The registry entry goes within the call itself, while the object is checked for being
    // inactive only after 1.1 s. Code that walks allMonsters therefore no longer meets a knight
    // that is dying.
    k.info->TakenDamage(rt::BigInt(10000), {}, false, false, nullptr, PlayerDamageElement::None);
    EXPECT_FALSE(manager->allMonsters.contains(k.knight->instanceId()));
    k.w.Run(1.1f);
    EXPECT_FALSE(k.knight->activeSelf());
    EXPECT_EQ(manager->GetNowAmountMonsterNum({1, 1}), 0) << "waking the entry room does not raise it again";
    // Waking a room must skip the dead knight, or it would stand up again when the room is
    // activated.
    manager->SetActiveMonster(1, 1, true);
    EXPECT_FALSE(k.knight->activeSelf());
    int balls = 0;
    for (const rt::Ref<rt::GameObject>& r : k.w.world.effects->goldBalls.objects())
        if (r && r->activeSelf()) ++balls;
    EXPECT_EQ(balls, 0) << "no gold";
    EXPECT_EQ(k.w.world.player->GetHaveGolds(), rt::BigInt()) << "no experience or gold of any kind";
}

}  // namespace
}  // namespace game::test
