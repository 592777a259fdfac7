// Demon boss 0's shield and knives and the skull turret, each on its own in the monsters' action
// world with the real player: shield push ticks on scripted player paths (a table), the defence
// flag, knife dashes and returns (a table), and the skull's orbit, attack hold, damage and end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

#include "../../monsters/monster_action_test_world.h"
#include "bosses/enemy_portal_lazer.h"
#include "demonrealm/bosses/enemy_drop_knife.h"
#include "demonrealm/bosses/real_tower_monster_action0.h"
#include "demonrealm/bosses/real_tower_shield.h"
#include "demonrealm/bosses/skull_laser_obj.h"
#include "demonrealm/real_tower_boss_monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "support/case_name.h"

namespace game {
namespace {

// Every test shares a boss that is a bare object with only its info component, so nothing acts
// unless the test calls it. The shield is a child of that object and takes over its scale and
// active state. Knives and skulls are instantiated without a parent and learn of the boss only
// through their SetUp.
class DemonBoss0Parts : public test::ActionWorld, public ::testing::Test {
protected:
    DemonBoss0Parts() {
        RegisterDemonBoss0Templates();
        // Ten million health keeps the player alive through the hits of these tests, of which the
        // largest checked is 3600.
        world.SetHealth(10'000'000, 10'000'000);
        rt::Scene& sc = world.scene;
        sc.beginBatch();
        bossObj = sc.createObject("DemonBoss", world.monsters);
        bossObj->transform().setPosition(kBossAt);
        boss = bossObj->addComponent<RealTowerBossMonsterInfo>();
        boss->isAlive = true;
        boss->amountPower = rt::BigInt(1000);
        shieldObj = sc.createObject("Shield", bossObj);
        // A radius of 1 makes the push radius equal to the shield's world scale, so the scale test
        // can state its numbers directly.
        shieldObj->addComponent<rt::CircleCollider2D>()->setRadius(1.0f);
        shieldObj->getComponent<rt::CircleCollider2D>()->setTrigger(true);
        shieldObj->getComponent<rt::CircleCollider2D>()->setEnabled(false);
        shield = shieldObj->addComponent<RealTowerShield>();
        sc.endBatch();
        // The shield starts switched off, so each shield test must first switch the object on and
        // then call Activate.
        shieldObj->setActive(false);
        // This stays null when no collider of the player carries the tag. Tests that depend on the
        // hit box assert on it before they call PlaceHitBoxAt, which dereferences it.
        hitBox = nullptr;
        for (rt::Collider2D* c : world.playerObj->getComponentsInChildren<rt::Collider2D>(true))
            if (c->compareTag("PlayerHitBox")) hitBox = c;
    }
    // Places the player so that its hit box stands at `at`.
    void PlaceHitBoxAt(rt::Vec2 at) {
        // The hit box hangs off the player's root, so the root is moved by the difference. If the
        // box stood 0.5 above the root, asking for (0.6, 0) would put the root at (0.6, -0.5).
        // Measuring the offset on each call keeps it right when the box has moved against the
        // root.
        const rt::Vec2 offset = hitBox->transform().position() - world.playerObj->transform().position();
        PlacePlayer(at - offset);
    }

    // With the boss at the origin, the x values in the shield table are also distances from the
    // shield's centre.
    static constexpr rt::Vec2 kBossAt{0.0f, 0.0f};
    rt::GameObject* bossObj = nullptr;
    RealTowerBossMonsterInfo* boss = nullptr;
    rt::GameObject* shieldObj = nullptr;
    RealTowerShield* shield = nullptr;
    rt::Collider2D* hitBox = nullptr;
};

// --- The shield -----------------------------------------------------------------------------

struct ShieldCase {
    const char* name;
    // Where the player's hit box stands at t seconds after the activation (held there).
    rt::Vec2 (*path)(double t);
    float frame;
    // Hurts are matched exactly, while pushes get a range because the ticks that land depend on
    // how the frames fall. From 0.7 to 1.3 s there are 0.6 / 0.05 = 12 intervals, so at most 13
    // ticks with both ends counted.
    int hurts;
    int minPushes;
    int maxPushes;
};
void PrintTo(const ShieldCase& c, std::ostream* os) { *os << c.name; }

class ShieldTicks : public DemonBoss0Parts, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(ShieldTicks, HurtOnceAndPushWhileInsideDuringBurstAndHold) {
    const ShieldCase& c = GetParam();
    ASSERT_NE(hitBox, nullptr);
    // The player is placed before the activation so that the shield's first frame already sees the
    // case's starting position.
    PlaceHitBoxAt(c.path(0.0));
    shieldObj->setActive(true);
    shield->Activate(boss, rt::BigInt(100));
    const std::int64_t before = PlayerHp();
    const double start = Now();
    // Two seconds run well past the end of the hold at 1.3 s, so a push or hurt that came too late
    // would also be counted.
    while (Now() - start < 2.0) {
        // The player is put back before each frame. Otherwise the first push would carry it out of
        // the shield and the later ticks would find nobody.
        PlaceHitBoxAt(c.path(Now() - start));
        world.runner.frames(1, c.frame);
    }
    EXPECT_EQ(shield->hurts, c.hurts);
    EXPECT_GE(shield->pushes, c.minPushes);
    EXPECT_LE(shield->pushes, c.maxPushes);
    if (c.hurts > 0) EXPECT_LT(PlayerHp(), before);
    else EXPECT_EQ(PlayerHp(), before);
    EXPECT_TRUE(boss->shieldDefenseActive) << "the flag stands until the shield ends";
}

// Burst 0.7..1.1 s and hold 1.1..1.3 s: a tick at the burst start, then one every 0.05 s.
INSTANTIATE_TEST_SUITE_P(
    Table, ShieldTicks,
    ::testing::Values(
        ShieldCase{"inside at the burst", [](double) { return rt::Vec2{0.6f, 0.0f}; }, 1.0f / 60.0f, 1, 9, 13},
        ShieldCase{"steps in during the hold",
                   [](double t) { return t < 1.15 ? rt::Vec2{12.0f, 0.0f} : rt::Vec2{2.0f, 0.0f}; }, 1.0f / 60.0f, 1, 1, 4},
        ShieldCase{"never near", [](double) { return rt::Vec2{12.0f, 0.0f}; }, 1.0f / 60.0f, 0, 0, 0},
        ShieldCase{"inside before the burst only",
                   [](double t) { return t < 0.6 ? rt::Vec2{0.6f, 0.0f} : rt::Vec2{12.0f, 0.0f}; }, 1.0f / 60.0f, 0, 0, 0},
        ShieldCase{"long frames catch every tick up", [](double) { return rt::Vec2{0.6f, 0.0f}; }, 0.2f, 1, 9, 13}),
    test_support::CaseName{});

// A 0.2 s frame that starts at 0.71 s ends at 0.91 s, still inside the burst, and spans four whole
// ticks of 0.05 s. The test reads the count of ticks run, not of pushes, so it does not place the
// player.
TEST_F(DemonBoss0Parts, AFrameLongerThanATickRunsSeveralTicks) {
    shieldObj->setActive(true);
    shield->Activate(boss, rt::BigInt(100));
    test::ActionWorld::Run(0.71f, 0.01f);  // just past the burst start
    const int ticks = shield->pushTicks;
    world.runner.frames(1, 0.2f);
    EXPECT_GE(shield->pushTicks - ticks, 4);
}

// When both centres coincide, the direction from shield to player has no length and cannot be
// normalised. The shield must then choose a direction itself, and this test fixes it as up.
TEST_F(DemonBoss0Parts, APlayerOnTheCentreIsPushedStraightUp) {
    ASSERT_NE(hitBox, nullptr);
    PlaceHitBoxAt({0.0f, 0.0f});
    world.runner.frames(1, 0.02f);
    // The shield is moved to where the hit box really stands after a frame, since the push has no
    // direction of its own only when the two points are the same.
    shieldObj->transform().setPosition(hitBox->transform().position());
    shieldObj->setActive(true);
    shield->Activate(boss, rt::BigInt(0));
    // This stops just short of the burst at 0.7 s. The player is set on the centre again in case
    // it drifted, and the next two frames carry the clock to 0.73 s, over the first tick.
    test::ActionWorld::Run(0.69f, 0.01f);
    PlaceHitBoxAt(shieldObj->transform().position());
    world.runner.frames(2, 0.02f);
    ASSERT_GE(shield->hurts, 1);
    const rt::Vec2 v = PlayerVelocity();
    EXPECT_GT(v.y, 0.0f);
    EXPECT_NEAR(v.x, 0.0f, 1e-3f);
}

TEST_F(DemonBoss0Parts, ThePushRadiusFollowsTheShieldsWorldScale) {
    shieldObj->setActive(true);
    shield->Activate(boss, rt::BigInt(0));
    // The boss is scaled after Activate, so the radius must be worked out from the current world
    // scale and not stored at the activation.
    bossObj->transform().setLocalScale({2.0f, 2.0f});
    test::ActionWorld::Run(0.5f, 0.01f);
    EXPECT_NEAR(shield->PushRadius(), 2.0f, 1e-3f);
    test::ActionWorld::Run(0.5f, 0.01f);  // 1.0 s: bursting, beyond 4 x
    EXPECT_GT(shield->PushRadius(), 2.0f * 4.0f);
    test::ActionWorld::Run(0.2f, 0.01f);  // holding at 4.5 x
    // The collider's radius 1 times the boss's scale 2 times the shield's own 4.5 gives 9.
    EXPECT_NEAR(shield->PushRadius(), 2.0f * 4.5f, 1e-3f);
}

TEST_F(DemonBoss0Parts, TheDefenceFlagLastsTheShieldAndGoesWithItsObject) {
    shieldObj->setActive(true);
    shield->Activate(boss, rt::BigInt(0));
    world.runner.frames(1, 0.02f);
    EXPECT_TRUE(boss->shieldDefenseActive);
    // With the first frame this makes 9.82 s, still under the shield's 10 s, and the next 0.3 s
    // lead to 10.12 s.
    test::ActionWorld::Run(9.8f, 0.05f);
    EXPECT_TRUE(boss->shieldDefenseActive);
    test::ActionWorld::Run(0.3f, 0.05f);
    EXPECT_FALSE(boss->shieldDefenseActive) << "ended at 10 s";
    EXPECT_FALSE(shieldObj->activeSelf());

    shieldObj->setActive(true);
    shield->Activate(boss, rt::BigInt(0));
    test::ActionWorld::Run(1.0f, 0.02f);
    ASSERT_TRUE(boss->shieldDefenseActive);
    bossObj->setActive(false);
    // No frame runs between the switch-off and this check, so the flag has to be cleared by the
    // deactivation itself. Clearing it in a later update would fail here.
    EXPECT_FALSE(boss->shieldDefenseActive) << "switching the boss off clears it at once";
}

TEST_F(DemonBoss0Parts, EaseOutBackOvershootsAndLands) {
    EXPECT_FLOAT_EQ(RealTowerShield::EaseOutBack(0.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(RealTowerShield::EaseOutBack(1.0f, 2.0f), 1.0f);
    EXPECT_GT(RealTowerShield::EaseOutBack(0.7f, 2.0f), 1.0f);
}

// --- The knives -----------------------------------------------------------------------------

struct KnifeCase {
    const char* name;
    rt::Vec2 target;     // relative to the knife
    // The target gives only the direction: the run is 6.5 long whether the target is 20 units away
    // or 1.
    rt::Vec2 dashEnd;    // relative to the knife, where the straight part ends
    rt::Vec2 hitBoxAt;   // where the player's hit box stands (relative to the knife)
    int hurts;
};
void PrintTo(const KnifeCase& c, std::ostream* os) { *os << c.name; }

class Knives : public DemonBoss0Parts {
protected:
    EnemyDropKnife* MakeKnife() {
        rt::GameObject* k = world.scene.instantiate(EnemyDropKnife::kTemplatePath);
        return k->getComponent<EnemyDropKnife>();
    }
};

class KnifeDash : public Knives, public ::testing::WithParamInterface<KnifeCase> {};

TEST_P(KnifeDash, RunsItsDistanceTowardTheTargetAndHurtsOnlyOnTheWay) {
    const KnifeCase& c = GetParam();
    ASSERT_NE(hitBox, nullptr);
    EnemyDropKnife* knife = MakeKnife();
    knife->SetUp(bossObj, {0.0f, 2.7f});
    // Home is read back after SetUp has placed the knife, and the case's positions are all counted
    // from it.
    const rt::Vec2 home = knife->transform().position();
    PlaceHitBoxAt(home + c.hitBoxAt);
    world.runner.frames(1, 0.02f);
    knife->Dash(home + c.target, rt::BigInt(100));
    float longest = 0.0f;
    rt::Vec2 dashEnd = home;
    // The knife's collider is on only for the straight run, so its switching off marks the start
    // of the return. The test on `longest` keeps the loop going until the knife has moved at all.
    while (knife->myCol->enabled() || longest == 0.0f) {
        PlaceHitBoxAt(home + c.hitBoxAt);
        world.runner.frames(1, 0.02f);
        const float d = rt::Vec2::distance(knife->transform().position(), home);
        if (d > longest) {
            longest = d;
            dashEnd = knife->transform().position();
        }
        // This ends the loop on the game clock if the collider never goes off, so a stuck knife
        // fails the checks below instead of hanging the run.
        if (Now() > 60.0) break;
    }
    // Positions are sampled once a frame, so the farthest one can miss 6.5 by one frame's travel,
    // 16 x 0.02 = 0.32.
    EXPECT_NEAR(longest, 6.5f, 16.0f * 0.02f + 1e-3f);
    EXPECT_NEAR(dashEnd.x - home.x, c.dashEnd.x, 0.35f);
    EXPECT_NEAR(dashEnd.y - home.y, c.dashEnd.y, 0.35f);
    // A second dash during the return is ignored.
    ASSERT_TRUE(knife->dashing);
    // `dashing` covers the run and the return, while the collider covers the run alone. A dash
    // asked for now must therefore be refused although the knife can no longer hurt.
    knife->Dash(home + rt::Vec2{-5.0f, 0.0f}, rt::BigInt(100));
    const bool returned = RunUntil([&] { PlaceHitBoxAt(home + c.hitBoxAt); return !knife->dashing; }, 2.0f, 0.02f);
    ASSERT_TRUE(returned);
    EXPECT_NEAR(rt::Vec2::distance(knife->transform().position(), home), 0.0f, 1e-3f) << "home at the end";
    // Hits are read only after the return, so one dealt on the way back would be counted too.
    EXPECT_EQ(knife->hits, c.hurts);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KnifeDash,
    ::testing::Values(KnifeCase{"far target", {20.0f, 0.0f}, {6.5f, 0.0f}, {0.0f, 30.0f}, 0},
                      KnifeCase{"near target", {1.0f, 0.0f}, {6.5f, 0.0f}, {0.0f, 30.0f}, 0},
                      KnifeCase{"target on the knife goes down", {0.0f, 0.0f}, {0.0f, -6.5f}, {0.0f, 30.0f}, 0},
                      KnifeCase{"player on the way is hurt once", {20.0f, 0.0f}, {6.5f, 0.0f}, {3.0f, 0.0f}, 1},
                      // The return bulges to the dash's left (up, for a dash to the right), 1.25 at its middle.
                      KnifeCase{"player on the return only", {20.0f, 0.0f}, {6.5f, 0.0f}, {3.25f, 1.25f}, 0}),
    test_support::CaseName{});

TEST_F(Knives, ADashWhileDashingIsIgnored) {
    EnemyDropKnife* knife = MakeKnife();
    knife->SetUp(bossObj, {0.0f, 2.7f});
    const rt::Vec2 home = knife->transform().position();
    knife->Dash(home + rt::Vec2{10.0f, 0.0f}, rt::BigInt(1));
    // After three frames the knife is still on its straight run. The refusal during the return is
    // checked in the table above.
    world.runner.frames(3, 0.02f);
    knife->Dash(home + rt::Vec2{0.0f, -10.0f}, rt::BigInt(1));
    EXPECT_EQ(knife->dashDir, (rt::Vec2{1.0f, 0.0f}));
}

TEST_F(Knives, AKnifeGoesOffTheFrameAfterItsBossAndWithoutOne) {
    EnemyDropKnife* knife = MakeKnife();
    knife->SetUp(bossObj, {0.0f, 2.7f});
    knife->Dash(knife->transform().position() + rt::Vec2{5.0f, 0.0f}, rt::BigInt(1));
    world.runner.frames(2, 0.02f);
    ASSERT_TRUE(knife->gameObject().activeSelf());
    bossObj->setActive(false);
    // The knife is no child of the boss, so it stays active until its own next frame notices that
    // the boss is off.
    world.runner.frames(1, 0.02f);
    EXPECT_FALSE(knife->gameObject().activeSelf());
    EXPECT_FALSE(knife->dashing);

    EnemyDropKnife* loose = MakeKnife();
    loose->transform().setPosition({4.0f, 4.0f});
    // Without a boss there is no point to hang from, so SetUp leaves the position alone and the
    // next frame switches the knife off.
    loose->SetUp(nullptr, {0.0f, 2.7f});
    EXPECT_EQ(loose->transform().position(), (rt::Vec2{4.0f, 4.0f})) << "keeps its place";
    world.runner.frames(1, 0.02f);
    EXPECT_FALSE(loose->gameObject().activeSelf());
}

// --- The skull turret -------------------------------------------------------------------------

class SkullLaser : public DemonBoss0Parts {
protected:
    SkullLaserObj* MakeSkull(int idx, float mul = 1.3f) {
        rt::GameObject* s = world.scene.instantiate(SkullLaserObj::kTemplatePath, rt::Vec2{0.0f, 7.0f});
        auto* skull = s->getComponent<SkullLaserObj>();
        skull->SetUp(boss, mul, idx);
        return skull;
    }
};

TEST_F(SkullLaser, SkullsStartAGoldenAngleApartAndCircleThePlayer) {
    SkullLaserObj* s0 = MakeSkull(0);
    SkullLaserObj* s1 = MakeSkull(1);
    SkullLaserObj* s2 = MakeSkull(2);
    world.runner.frames(1, 0.02f);
    // The start angles are 0, 137.5 and 275, all under 360, so plain differences can be compared.
    EXPECT_NEAR(s1->angle - s0->angle, 137.5f, 1e-3f);
    EXPECT_NEAR(s2->angle - s1->angle, 137.5f, 1e-3f);
    const float a0 = s0->angle;
    test::ActionWorld::Run(1.0f, 0.02f);
    // The skull turns 22 degrees a second, and the tolerance is about one frame's turn of 0.44.
    // The first attack comes later than this second, so no hold interrupts the turn.
    EXPECT_NEAR(s0->angle - a0, 22.0f, 0.5f);
}

TEST_F(SkullLaser, AttackingHoldsTheSkullAndItsAngleThenItCirclesOn) {
    SkullLaserObj* s = MakeSkull(0);
    ASSERT_NE(s->portalLazer, nullptr);
    ASSERT_TRUE(RunUntil([&] { return s->attacking; }, 3.5f, 0.02f));
    const float angle = s->angle;
    const rt::Vec2 at = s->transform().position();
    test::ActionWorld::Run(2.0f, 0.02f);
    EXPECT_TRUE(s->attacking);
    EXPECT_FLOAT_EQ(s->angle, angle);
    EXPECT_EQ(s->transform().position(), at);
    ASSERT_TRUE(RunUntil([&] { return !s->attacking; }, 1.0f, 0.02f));
    test::ActionWorld::Run(0.5f, 0.02f);
    EXPECT_GT(s->angle, angle);
    // Half a second of turning adds about 11 degrees. Had the angle caught up on the two seconds
    // and more of the hold, it would have jumped by over 44.
    EXPECT_LT(s->angle - angle, 22.0f);
}

TEST_F(SkullLaser, EachShotTakesTheBossPowerAndPhaseOfItsMoment) {
    SkullLaserObj* s = MakeSkull(0, 1.5f);
    EXPECT_EQ(s->ShotDamage(), rt::BigInt(1500));
    boss->nowPhase = 1;
    // 1000 x 1.5 is 1500, and phase 1 raises that by a fifth to 1800. With the power at 2000 the
    // same product is 3600, which the shot must carry although SetUp saw the old power and phase.
    EXPECT_EQ(s->ShotDamage(), rt::BigInt(1800));
    boss->amountPower = rt::BigInt(2000);
    ASSERT_TRUE(RunUntil([&] { return s->lastShotDamage > rt::BigInt(0); }, 4.0f, 0.02f));
    EXPECT_EQ(s->lastShotDamage, rt::BigInt(3600));
}

TEST_F(SkullLaser, ASkullWhoseBossDiesGoesOffNextFrameMidAttackToo) {
    SkullLaserObj* s = MakeSkull(0);
    ASSERT_TRUE(RunUntil([&] { return s->attacking; }, 3.5f, 0.02f));
    boss->isAlive = false;
    world.runner.frames(1, 0.02f);
    EXPECT_FALSE(s->gameObject().activeSelf());
    // The laser is asked for activeInHierarchy because it can go dark through a switched-off
    // parent while its own flag stays set.
    EXPECT_FALSE(s->portalLazer->gameObject().activeInHierarchy());
}

TEST_F(SkullLaser, SetUpAgainRestartsLifeAngleAndTimer) {
    SkullLaserObj* s = MakeSkull(1);
    test::ActionWorld::Run(2.5f, 0.02f);
    ASSERT_GT(s->lived, 2.0f);
    // The index changes from 1 to 0, so an angle kept from the first set-up would show up as 137.5
    // degrees or more.
    s->SetUp(boss, 1.3f, 0);
    world.runner.frames(1, 0.02f);
    EXPECT_LT(s->lived, 0.05f);
    EXPECT_NEAR(s->angle, 22.0f * 0.04f, 1e-3f) << "the set-up's own step and one frame";
    test::ActionWorld::Run(2.5f, 0.02f);
    // A timer left running would stand at 5 s by now, well past the first attack, which comes
    // within 3.5 s.
    EXPECT_EQ(s->attacks, 0) << "the attack timer started again";
    // About 2.5 s have been lived since the second set-up, so the 0.6 s that follow cross the
    // shortened life of 3 s.
    s->lifeTime = 3.0f;
    test::ActionWorld::Run(0.6f, 0.02f);
    EXPECT_FALSE(s->gameObject().activeSelf()) << "off once its life is over";
}

}  // namespace
}  // namespace game
