// The special monsters' skills on a fixed game clock at animation speeds 1 and 2, their
// projectile pools (turn order, DisableSkill, nothing made during a fight) and the projectiles'
// hit lists.
#include <gtest/gtest.h>

#include "bosses/special/enemy_bounce_ball.h"
#include "bosses/special/enemy_ice_dragon_breath.h"
#include "bosses/special/enemy_magic_missile.h"
#include "bosses/special/sp_around_swing_monster_action.h"
#include "bosses/special/sp_magic_missile_monster_action.h"
#include "bosses/special/sp_pooled_skill_monster_actions.h"
#include "bosses/special/special_projectile_pool.h"
#include "monsters/monster_attack.h"
#include "platform/core/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "special_test_world.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// A speed to run a skill at. The timeline tests divide the animated times by animationSpeed, so 2
// halves them.
struct SpecialSkillsSpeedCase {
    const char* name;
    float animationSpeed;
};

// Holds no state: each test builds its own world in its body, so a run at one speed leaves nothing
// behind for the next.
class SpecialSkillTimeline : public ::testing::TestWithParam<SpecialSkillsSpeedCase> {};

// Starts the skill of a special standing 2 units left of its target, the player far above.
template <class Action>
TestSpecial<Action> CastNow(SpecialWorld& w, int tower, int kind, float speed) {
    w.PlacePlayer({0.0f, 60.0f});
    auto s = w.AddSpecial<Action>({0.0f, 0.0f}, tower, kind);
    // Measured from the pivot and not from the monster's position, so the target is exactly 2
    // units to the right of the pivot wherever that sits on the body.
    s.info->targetObj = w.AddTarget(s.action->pivotTf->position() + rt::Vec2{2.0f, 0.0f});
    // Speed, counter and queued draw must all be set before DecideOnce, since that call makes the
    // choice and starts the skill.
    s.action->SetAniPlaySpeed(speed);
    s.action->delayCnt = 7;
    w.world.random.pushInt(0);
    // EXPECT and not ASSERT, because gtest's fatal assertions need a function that returns void.
    // If the decision comes out differently, the caller still runs on and fails at its own checks.
    EXPECT_EQ(s.action->DecideOnce(), SpecialDecision::Skill);
    return s;
}

TEST_P(SpecialSkillTimeline, AroundSwingScalesAllButTheTwoSwingSteps) {
    // The length of an animated second: 1 at normal speed, 0.5 at double. Steps that follow the
    // animation are multiplied by it, fixed ones are added as they are.
    const double f = 1.0 / GetParam().animationSpeed;
    SpecialWorld w;
    auto s = CastNow<SpAroundSwingMonsterAction>(w, 1, 2, GetParam().animationSpeed);
    // Created right after the cast, so the times below count from the start of the skill. The
    // watches have to be in place before Run.
    SpecialTimeline t(w);
    t.Watch("ring", [&] { return s.action->swingEffect->isPlaying(); });
    t.Watch("armed", [&] { return s.action->skillAttack->myCol->enabled(); });
    t.Watch("armourOff", [&] { return !s.action->nowSuperArmor; });
    t.Watch("done", [&] { return !s.action->skillOn; });
    t.Run(2.5f);
    ExpectAtTime(t.At("ring"), 0.6 * f, "ring");
    // The two swing steps last 0.2 s each at either speed. At speed 2 the collider is thus armed
    // at 0.3 + 0.2 = 0.5 s and the skill ends at 0.6 + 0.4 = 1.0 s, against 0.8 s and 1.6 s at
    // speed 1.
    ExpectAtTime(t.At("armed"), 0.6 * f + 0.2, "armed");
    ExpectAtTime(t.At("armourOff"), 0.6 * f + 0.4, "disarmed, super armour off");
    ExpectAtTime(t.At("done"), 1.2 * f + 0.4, "skill over");
    // The watch tells when the collider went on; this tells that it did not stay on after the
    // skill.
    EXPECT_FALSE(s.action->skillAttack->myCol->enabled());
}

TEST_P(SpecialSkillTimeline, MagicMissilesFireFiveFromTheThirdRecoilOn) {
    const double f = 1.0 / GetParam().animationSpeed;
    SpecialWorld w;
    auto s = CastNow<SpMagicMissileMonsterAction>(w, 0, 2, GetParam().animationSpeed);
    SpecialTimeline t(w);
    const char* names[] = {"m0", "m1", "m2", "m3", "m4"};
    // The index is captured by value because the watch is called during Run, long after this
    // loop's variable has gone.
    for (int i = 0; i < 5; ++i) t.Watch(names[i], [&s, i] { return s.action->magicMissiles.At(i)->activeSelf(); });
    t.Watch("armourOff", [&] { return !s.action->nowSuperArmor; });
    t.Watch("done", [&] { return !s.action->skillOn; });
    // Long enough for the slowest case, the end of the skill at 1.9 s at speed 1.
    t.Run(2.5f);
    // At speed 1 the missiles leave at 0.58, 0.70, 0.82, 0.94 and 1.06 s, at speed 2 in half those
    // times. No part of this skill is fixed, unlike the swing.
    for (int i = 0; i < 5; ++i) ExpectAtTime(t.At(names[i]), (0.58 + 0.12 * i) * f, names[i]);
    ExpectAtTime(t.At("armourOff"), 1.3 * f, "super armour off");
    ExpectAtTime(t.At("done"), 1.9 * f, "skill over");
}

TEST_P(SpecialSkillTimeline, IceBreathAndIllusionLeaveWithTheirPush) {
    const double f = 1.0 / GetParam().animationSpeed;
    SpecialWorld w;
    auto dragon = CastNow<SpIceDragonMonsterAction>(w, 2, 2, GetParam().animationSpeed);
    SpecialTimeline t(w);
    // Slot 1 and not 0, because the first Next on a fresh pool hands out index 1. Watching slot 0
    // would see nothing after a single cast.
    t.Watch("breath", [&] { return dragon.action->iceDragonBreathObjs.At(1)->activeSelf(); });
    t.Watch("done", [&] { return !dragon.action->skillOn; });
    t.Run(2.5f);
    ExpectAtTime(t.At("breath"), 0.59 * f, "breath released with the second force");
    ExpectAtTime(t.At("done"), 1.55 * f, "skill over");

    // A second world, so that the dragon and its breath take no part in the illusion's run and the
    // clock starts afresh.
    SpecialWorld w2;
    auto ill = CastNow<SpIllusionMonsterAction>(w2, 1, 3, GetParam().animationSpeed);
    SpecialTimeline t2(w2);
    t2.Watch("illusion", [&] { return ill.action->illusions.At(1)->activeSelf(); });
    t2.Watch("done", [&] { return !ill.action->skillOn; });
    t2.Run(2.5f);
    ExpectAtTime(t2.At("illusion"), 0.66 * f, "illusion released with the third force");
    ExpectAtTime(t2.At("done"), 1.42 * f, "skill over");
}

// At speed 1 a scaled and a fixed step look the same; only the run at speed 2 tells them apart.
INSTANTIATE_TEST_SUITE_P(Speeds, SpecialSkillTimeline,
                         ::testing::Values(SpecialSkillsSpeedCase{"Normal", 1.0f}, SpecialSkillsSpeedCase{"Double", 2.0f}),
                         test_support::CaseName{});

TEST(SpecialSkillCancel, OnlyTheClosingOfTheSwingCanBeCut) {
    SpecialWorld w;
    auto s = CastNow<SpAroundSwingMonsterAction>(w, 1, 2, 1.0f);
    // At speed 1 this is after the ring starts at 0.6 s and before the super armour drops at 1.0
    // s, so the push must change nothing.
    w.Frames(0.7f);  // the swing's armed step
    s.action->PushMonster({3000.0f, 0.0f});
    EXPECT_TRUE(s.action->skillOn);
    EXPECT_FALSE(s.action->pushed);
    w.Frames(0.4f);  // 1.1 s: the closing's wait
    // The uncut skill would run until 1.6 s. Being sure that it still runs here proves that the
    // push below, and not the clock, ends it.
    ASSERT_TRUE(s.action->skillOn);
    s.action->PushMonster({3000.0f, 0.0f});
    EXPECT_FALSE(s.action->skillOn);
    EXPECT_EQ(s.State(), "IdleAni");
    // Cutting the skill skips the rest of its steps, so the cancel itself must leave the hit
    // collider off and the ring stopped.
    EXPECT_FALSE(s.action->skillAttack->myCol->enabled());
    EXPECT_FALSE(s.action->swingEffect->isPlaying());
}

// ---------------------------------------------------------------------------------------------
// Pools

TEST(SpecialPools, NextInTurnStartsAtOneAndWraps) {
    SpecialWorld w;
    auto s = w.AddSpecial<SpBounceBallMonsterAction>({0.0f, 0.0f}, 0, 3);
    ASSERT_EQ(s.action->bounceBalls.Size(), 4);
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
        // Next moves the turn on and Last reports the index it handed out. Slot 0 is therefore
        // used fourth in a pool of four, and the fifth call is back at 1.
        s.action->bounceBalls.Next();
        order.push_back(s.action->bounceBalls.Last());
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 0, 1}));
}

TEST(SpecialPools, TooSmallPoolsAreRaisedToTheLeastSize) {
    SpecialWorld w;
    // No special is added in this test, so the templates are registered by hand before a pool is
    // created from their paths.
    RegisterMonsterTemplates();
    SpecialProjectilePool missiles;
    // Three are asked for but a volley needs five. A pool of three would hand out the same missile
    // twice within one volley.
    missiles.Create(w.world.scene, EnemyMagicMissile::kTemplatePath, 3, SpMagicMissileMonsterAction::kVolley, 1.0f,
                    "test");
    EXPECT_EQ(missiles.Size(), 5);
    SpecialProjectilePool balls;
    balls.Create(w.world.scene, EnemyBounceBall::kTemplatePath, 0, 1, 1.0f, "test");
    EXPECT_EQ(balls.Size(), 1);
    EXPECT_NE(balls.Next(), nullptr);
    // With a single slot the step from 0 to 1 wraps straight back to 0, so the start at one does
    // not run past the end.
    EXPECT_EQ(balls.Last(), 0);
    // Next only hands a ball out; it does not switch it on. Whoever fires it has to do that.
    for (int i = 0; i < balls.Size(); ++i) EXPECT_FALSE(balls.At(i)->activeSelf());
}

TEST(SpecialPools, AVolleyMakesNoObjectAndDisableSkillHidesWhatFlies) {
    // The same world once without and once with a volley: the scene holds as many objects.
    std::size_t quiet = 0;
    {
        // The same player, monster, target and running time as the volley's world, but without the
        // decision that starts the skill. The two object counts can then differ only through the
        // volley.
        SpecialWorld w;
        w.PlacePlayer({0.0f, 60.0f});
        auto s = w.AddSpecial<SpMagicMissileMonsterAction>({0.0f, 0.0f}, 0, 2);
        s.info->targetObj = w.AddTarget(s.action->pivotTf->position() + rt::Vec2{2.0f, 0.0f});
        w.Frames(1.2f);
        quiet = w.world.scene.objectCount();
    }
    SpecialWorld w;
    auto s = CastNow<SpMagicMissileMonsterAction>(w, 0, 2, 1.0f);
    // Past the fifth shot at 1.06 s and well before the first missile vanishes: fired at 0.58 s,
    // it lasts another 1.76 s. All five are therefore in the air at once.
    w.Frames(1.2f);
    EXPECT_EQ(w.world.scene.objectCount(), quiet);
    int active = 0;
    for (int i = 0; i < 5; ++i) active += s.action->magicMissiles.At(i)->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 5);
    s.action->DisableSkill();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(s.action->magicMissiles.At(i)->activeSelf());
}

TEST(SpecialPools, TheBallsOfTheStrongVariantAreLarger) {
    SpecialWorld w;
    auto plain = w.AddSpecial<SpBounceBallMonsterAction>({0.0f, 0.0f}, 0, 3);
    // Tower 10 with kind 3 gives variant 103, the one whose balls are scaled. The scale is already
    // on the pooled balls before any is fired.
    auto strong = w.AddSpecial<SpBounceBallMonsterAction>({5.0f, 0.0f}, 10, 3);
    ASSERT_EQ(strong.action->variantType, 103);
    EXPECT_FLOAT_EQ(plain.action->bounceBalls.At(0)->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(strong.action->bounceBalls.At(0)->transform().localScale().x, 1.3f);
}

// ---------------------------------------------------------------------------------------------
// Projectiles and their hits

TEST(SpecialMissile, EndsAfterItsFlightAndIsHarmlessWhileEnding) {
    // Both templates carry an EnemyMagicMissile and differ here only in flight time, 1.06 s
    // against 1.56 s. The end burst takes 0.7 s for either.
    for (const bool up : {false, true}) {
        SpecialWorld w;
        RegisterMonsterTemplates();
        w.PlacePlayer({0.0f, 0.0f});
        // Far from the player, so that the flight runs its full time and is not ended by a hit.
        rt::GameObject* obj = w.world.scene.instantiate(
            up ? EnemyMagicMissileUp::kTemplatePath : EnemyMagicMissile::kTemplatePath, {30.0f, 30.0f});
        auto* m = obj->getComponent<EnemyMagicMissile>();
        m->SetAttack(rt::BigInt(50));
        SpecialTimeline t(w);
        // attackIng drops when the flight ends, while the object stays active for the burst. The
        // gap between the two watches is the harmless time.
        t.Watch("ended", [&] { return !m->attackIng; });
        t.Watch("gone", [&] { return !obj->activeSelf(); });
        t.Run(2.6f);
        ExpectAtTime(t.At("ended"), up ? 1.56 : 1.06, "flight");
        ExpectAtTime(t.At("gone"), up ? 2.26 : 1.76, "end burst");
        // Aimed at where the player stood when fired.
        EXPECT_FLOAT_EQ(m->targetPos.x, w.world.playerObj->transform().position().x);
    }
}

TEST(SpecialMissile, TheScatterDoesNotDependOnWhereTheRoomLies) {
    // The same offset from the aim point, near the origin and far from it, with the same draws.
    rt::Vec2 kicks[2];
    const rt::Vec2 origins[2] = {{1.0f, 0.0f}, {100.0f, 0.0f}};
    for (int i = 0; i < 2; ++i) {
        SpecialWorld w;
        RegisterMonsterTemplates();
        // The player is 3 units left and 3 below the missile in both rooms, so only the distance
        // from the world's origin differs.
        w.PlacePlayer(origins[i] + rt::Vec2{-3.0f, -3.0f});
        rt::GameObject* obj = w.world.scene.instantiate(EnemyMagicMissile::kTemplatePath, origins[i]);
        auto* m = obj->getComponent<EnemyMagicMissile>();
        // The same two draws in both rounds, queued before SetAttack, so that chance cannot make
        // the kicks differ.
        w.world.random.pushUnit(1.0).pushUnit(0.0);
        m->SetAttack(rt::BigInt(50));
        w.world.runner.frames(3, 0.02f);
        kicks[i] = m->rig->velocity();
    }
    // A scatter worked out from world positions would change with the shift from x = 1 to x = 100
    // and show up here.
    EXPECT_NEAR(kicks[0].x, kicks[1].x, 0.05f);
    EXPECT_NEAR(kicks[0].y, kicks[1].y, 0.05f);
}

TEST(SpecialBounceBall, ChargingIgnoresThePlayerAndATouchInFlightHurtsAtTheNextStep) {
    SpecialWorld w;
    RegisterMonsterTemplates();
    w.PlacePlayer({0.0f, 0.0f});
    const std::int64_t hp = w.PlayerHp();
    // The ball overlaps the player from the start, so no new contact happens when it goes from
    // charging to flight. It must notice a player who is already inside.
    rt::GameObject* obj = w.world.scene.instantiate(EnemyBounceBall::kTemplatePath, {0.0f, 0.5f});
    auto* ball = obj->getComponent<EnemyBounceBall>();
    ball->SetAttack(rt::BigInt(40), {1.0f, 0.0f});
    w.Frames(0.6f);
    // attackStep is 0 while charging, 1 in flight and 2 once it has exploded.
    EXPECT_EQ(ball->attackStep, 0);
    EXPECT_EQ(w.PlayerHp(), hp) << "a charging ball hurts nobody";
    w.Frames(0.2f);
    EXPECT_EQ(ball->attackStep, 2) << "touching the player in flight explodes it";
    w.Frames(0.1f);
    EXPECT_LT(w.PlayerHp(), hp) << "the blast hurts the player already inside";
    const std::int64_t after = w.PlayerHp();
    w.Frames(0.2f);
    // The player stays inside the blast for another 0.2 s, yet loses nothing more.
    EXPECT_EQ(w.PlayerHp(), after) << "once per blast";
    w.Frames(1.6f);
    EXPECT_FALSE(obj->activeSelf());
}

TEST(SpecialBounceBall, AWalkerIntoTheLiveBlastIsHurtIntoTheFadeNot) {
    for (const bool late : {false, true}) {
        SpecialWorld w;
        RegisterMonsterTemplates();
        w.PlacePlayer({0.0f, 20.0f});
        RecordingAlly* ally = w.AddAlly({20.0f, 0.0f});
        rt::GameObject* obj = w.world.scene.instantiate(EnemyBounceBall::kTemplatePath, {0.0f, 0.0f});
        auto* ball = obj->getComponent<EnemyBounceBall>();
        ball->SetAttack(rt::BigInt(40), {1.0f, 0.0f});
        w.Frames(0.75f);
        ASSERT_EQ(ball->attackStep, 1);
        // One contact plus bounceMax more makes thirteen: twelve are survived as rebounds, the
        // next one explodes the ball.
        ball->WallContact();
        for (int i = 0; i < ball->bounceMax; ++i) ball->WallContact();
        ASSERT_EQ(ball->attackStep, 2) << "the 13th wall contact explodes it";
        // 0.05 s after the explosion the blast still hurts; after 0.3 s it is only fading.
        w.Frames(late ? 0.3f : 0.05f);
        ally->transform().setPosition(obj->transform().position() + rt::Vec2{1.0f, 0.0f});
        // Transform and body are both moved, so that the physics sees the ally at the same place
        // as the rest of the game.
        ally->getComponent<rt::Rigidbody2D>()->setPosition(obj->transform().position() + rt::Vec2{1.0f, 0.0f});
        w.Frames(0.1f);
        EXPECT_EQ(ally->hits.size(), late ? 0u : 1u) << (late ? "into the fade" : "into the live blast");
    }
}

TEST(SpecialBounceBall, ReboundsOffWallsAndExplodesOnTheThirteenth) {
    SpecialWorld w;
    RegisterMonsterTemplates();
    w.PlacePlayer({0.0f, 40.0f});
    // A corridor 6 units wide between two walls.
    for (const float x : {-3.5f, 3.5f}) {
        rt::GameObject* wall = w.world.scene.createObject("Wall");
        wall->setTag("World");
        wall->transform().setPosition({x, 0.0f});
        wall->addComponent<rt::Rigidbody2D>()->setBodyType(rt::BodyType::Static);
        // Centred at 3.5 units either side and 1 wide, the walls have their inner faces at -3 and
        // 3, the bound checked below.
        wall->addComponent<rt::BoxCollider2D>()->setSize({1.0f, 40.0f});
    }
    rt::GameObject* obj = w.world.scene.instantiate(EnemyBounceBall::kTemplatePath, {0.0f, 0.0f});
    auto* ball = obj->getComponent<EnemyBounceBall>();
    ball->SetAttack(rt::BigInt(40), {1.0f, 0.0f});
    w.Frames(1.5f);
    EXPECT_GE(ball->bounceCnt, 1);
    EXPECT_LT(std::abs(obj->transform().position().x), 3.0f) << "stays between the walls";
    ASSERT_TRUE(w.RunUntil([&] { return ball->attackStep == 2; }, 12.0f));
    // The contact that explodes the ball is not counted as a rebound, so the count stops at 12.
    EXPECT_EQ(ball->bounceCnt, 12);
}

TEST(SpecialBreath, TurnsWithTheAimAndHurtsOnlyInItsLiveWindow) {
    SpecialWorld w;
    w.PlacePlayer({0.0f, 60.0f});
    auto s = w.AddSpecial<SpIceDragonMonsterAction>({0.0f, 0.0f}, 2, 2);
    rt::GameObject* target = w.AddTarget(s.action->pivotTf->position() + rt::Vec2{3.0f, 0.0f});
    s.info->targetObj = target;
    s.action->delayCnt = 7;
    w.world.random.pushInt(0);
    ASSERT_EQ(s.action->DecideOnce(), SpecialDecision::Skill);
    // Just after the release at 0.59 s.
    w.Frames(0.65f);
    rt::GameObject* breath = s.action->iceDragonBreathObjs.At(1);
    ASSERT_TRUE(breath->activeSelf());
    // Aiming right turns the breath by 180 degrees, so an unturned one points left.
    EXPECT_NEAR(breath->transform().localRotation(), 180.0f, 0.01f);
    EXPECT_EQ(s.action->iceDragonBreathObjs.Last(), 1);

    auto* b = breath->getComponent<EnemyIceDragonBreath>();
    EXPECT_EQ(b->damage, rt::BigInt(144));
    // Released once more straight over an ally, aimed up.
    RecordingAlly* ally = w.AddAlly({0.0f, 20.0f});
    breath->transform().setPosition({0.0f, 20.0f});
    breath->getComponent<rt::Rigidbody2D>()->setPosition({0.0f, 20.0f});
    // SetAttack may be called again on a breath already in use; it starts a new lead-in and takes
    // the new damage and push.
    b->SetAttack(rt::BigInt(10), {0.0f, 2400.0f});
    w.Frames(0.19f);
    EXPECT_TRUE(ally->hits.empty()) << "the lead-in hurts nobody";
    // In all 0.25 s after the release. The ally was inside from the beginning, so the hit comes
    // from the breath turning live and not from a new contact.
    w.Frames(0.06f);
    EXPECT_EQ(ally->hits.size(), 1u) << "turning live hurts what stands inside";
    w.Frames(0.5f);
    // Half a second later there is still one hit: the breath does not strike the same ally again.
    EXPECT_EQ(ally->hits.size(), 1u);
}

TEST(SpecialBreath, TheStrongVariantIsLargerAndPushesHarder) {
    SpecialWorld w;
    auto s = w.AddSpecial<SpIceDragonMonsterAction>({0.0f, 0.0f}, 11, 2);
    // Tower 11 with kind 2 also gives variant 103, but the breath has its own factor, 1.2 where
    // the balls have 1.3.
    ASSERT_EQ(s.action->variantType, 103);
    EXPECT_FLOAT_EQ(s.action->iceDragonBreathObjs.At(0)->transform().localScale().x, 1.2f);
}

TEST(SpecialIllusion, FacesItsFlightAndHurtsOncePerFlight) {
    struct Case {
        rt::Vec2 dir;
        float scaleX;
    };
    // Flying right mirrors the illusion to -1. Flying left, or straight up with no sideways part,
    // leaves it at 1.
    for (const Case c : {Case{{1.0f, 0.0f}, -1.0f}, Case{{-1.0f, 0.0f}, 1.0f}, Case{{0.0f, 1.0f}, 1.0f}}) {
        SpecialWorld w;
        RegisterMonsterTemplates();
        w.PlacePlayer({0.0f, 60.0f});
        rt::GameObject* obj = w.world.scene.instantiate(EnemyIllusionAttack::kTemplatePath, {0.0f, 0.0f});
        obj->getComponent<EnemyIllusionAttack>()->SetAttack(rt::BigInt(30), c.dir);
        EXPECT_FLOAT_EQ(obj->transform().localScale().x, c.scaleX);
    }
    SpecialWorld w;
    RegisterMonsterTemplates();
    // In the line of flight, so the illusion passes through the player.
    w.PlacePlayer({6.0f, 0.0f});
    const std::int64_t hp = w.PlayerHp();
    rt::GameObject* obj = w.world.scene.instantiate(EnemyIllusionAttack::kTemplatePath, {0.0f, 0.0f});
    obj->getComponent<EnemyIllusionAttack>()->SetAttack(rt::BigInt(30), {1.0f, 0.0f});
    w.Frames(1.3f);
    EXPECT_LT(w.PlayerHp(), hp);
    EXPECT_GE(w.PlayerHp(), hp - 60) << "hurt once";
    EXPECT_FALSE(obj->activeSelf());
}

TEST(SpecialTeleport, BlinksToTheOriginOutsideAListedRoomAndFiresTenMissiles) {
    SpecialWorld w;
    w.PlacePlayer({0.0f, 60.0f});
    auto s = CastNow<SpTeleportAttackMonsterAction>(w, 2, 3, 1.0f);
    // Moved off the origin after the cast, or the blink to the origin could not be told from
    // standing still. The body is moved too, to keep it in step with the transform.
    s.obj->transform().setPosition({5.0f, 5.0f});
    s.action->rig->setPosition({5.0f, 5.0f});
    w.Frames(0.45f);
    EXPECT_NEAR(s.obj->transform().position().x, 0.0f, 0.2f);
    EXPECT_NEAR(s.obj->transform().position().y, 0.0f, 0.2f);
    w.Frames(0.7f);
    ASSERT_EQ(s.action->magicMissiles.Size(), 10);
    // At 1.15 s all ten are in flight together, which takes a pool of at least ten.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(s.action->magicMissiles.At(i)->activeSelf()) << i;
    EXPECT_EQ(s.action->magicMissiles.At(0)->getComponent<EnemyMagicMissile>()->damage, rt::BigInt(110));
    w.Frames(1.5f);
    EXPECT_FALSE(s.action->skillOn);
}

}  // namespace
}  // namespace game::test
