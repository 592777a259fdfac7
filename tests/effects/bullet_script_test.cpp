// Enemy bullets in a headless physics scene on the 0.02 s step: the real player (1000 health, no
// defence, evasion or damage reduction; the spread factor is 0.98005, so a hit of 100 takes 98)
// and allies that record the hits they get; the bullets come from the effect manager's pools.
#include <gtest/gtest.h>

#include <cmath>

#include "../monsters/monster_action_test_world.h"
#include "effects/bullet_script.h"
#include "effects/effect_manager.h"
#include "effects/ice_bullet_script.h"
#include "support/case_name.h"

namespace game::test {
namespace {

using EM = EffectManager;
using PoolMember = EM::ListPool EM::*;
using Shoot = void (EM::*)(float, float, float, rt::Vec2, const rt::BigInt&);

// Ten units below the origin, clear of the shots along the x axis, so the player is hit only where
// a test places it.
constexpr rt::Vec2 kAway{0.0f, -10.0f};
constexpr float kStep = rt::Time::kFixedDeltaTime;

// Holds one action world for each test and fires bullets through the effect manager. Its helpers
// find the pooled copy that a shot will use, so a test can adjust it beforehand and watch it
// afterwards.
class BulletWorld {
public:
    BulletWorld() { w.PlacePlayer(kAway); }

    EffectManager& Fx() { return *w.world.effects; }
    // The copy the next shot of `pool` takes.
    BulletScript* Next(PoolMember pool) {
        // Takes the first inactive copy in pool order and skips empty references. The result is
        // null when every copy is in flight or bursting, so callers that dereference it at once
        // need a free copy.
        for (const rt::Ref<rt::GameObject>& r : (Fx().*pool).pool.objects())
            if (r && !r->activeSelf()) return r->getComponent<BulletScript>();
        return nullptr;
    }
    BulletScript* Fire(PoolMember pool, Shoot shoot, rt::Vec2 from, rt::Vec2 direction, std::int64_t dam = 100) {
        // Looked up before the shot because the create functions return nothing, and because the
        // copy is active afterwards and Next would pass over it.
        BulletScript* b = Next(pool);
        (Fx().*shoot)(from.x, from.y, 0.0f, direction, rt::BigInt(dam));
        return b;
    }
    BulletScript* Fire(rt::Vec2 from, rt::Vec2 direction) { return Fire(&EM::bullets, &EM::CreateBullet, from, direction); }
    // A solid static wall tagged "World" whose left face stands at x.
    void AddWall(float x) {
        rt::GameObject* wall = w.world.scene.createObject("Wall");
        wall->setTag(BulletScript::kWallTag);
        // The box is 1 wide and centred on its position, so half a unit is added: for x = 5 the
        // centre is 5.5 and the left face 5.0. Its height of 8 covers y from -4 to 4, across the
        // line of fire.
        wall->transform().setPosition({x + 0.5f, 0.0f});
        wall->addComponent<rt::BoxCollider2D>()->setSize({1.0f, 8.0f});
    }
    // attackIng turns false when the burst starts, whatever caused it. The default limit of 3 s
    // outlasts the 2.7 s flight; tests that expect a hit pass 1 s, so that true cannot mean the
    // flight merely ran out.
    bool RunUntilBurst(const BulletScript& b, float limit = 3.0f) {
        return w.RunUntil([&] { return !b.attackIng; }, limit);
    }
    // Runs until `t` seconds of game time after `from`.
    void RunTo(double from, double t) { w.Run(static_cast<float>(from + t - w.Now())); }

    ActionWorld w;
};

rt::Vec2 At(const BulletScript& b) { return b.transform().position(); }

// ---------------------------------------------------------------- the pools

struct PoolCase {
    const char* name;
    PoolMember pool;
    // Has to draw from `pool`, since Fire picks the bullet out of that pool before calling this.
    Shoot shoot;
    bool ice;
};

class BulletPools : public ::testing::TestWithParam<PoolCase> {};

// The direction has length 2 on purpose. Normalised, it puts the bullet at 2.0 + 0.8 = 2.8; used
// as given, it would end at 3.6 and fly twice as fast. No frame runs before the checks, so the
// whole state must be in place when the create call returns.
TEST_P(BulletPools, ShotLeavesTheMuzzleAlongTheUnitDirection) {
    const PoolCase& c = GetParam();
    BulletWorld s;
    BulletScript* b = s.Fire(c.pool, c.shoot, {1.0f, 2.0f}, {0.0f, 2.0f}, 7);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(dynamic_cast<IceBulletScript*>(b) != nullptr, c.ice);
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_NEAR(At(*b).x, 1.0f, 1e-5f);
    EXPECT_NEAR(At(*b).y, 2.8f, 1e-5f) << "0.8 along the direction from the shooter";
    EXPECT_EQ(b->damage, rt::BigInt(7));
    EXPECT_NEAR(b->direcVec.y, 1.0f, 1e-6f);
    EXPECT_NEAR(b->rig->velocity().y, BulletScript::kSpeed * b->mulSpeed, 1e-4f);
    EXPECT_TRUE(b->attackIng);
    EXPECT_TRUE(b->myCol->enabled());
    EXPECT_TRUE(b->wallChkCol->enabled());
    EXPECT_TRUE(b->StaticEffectObj->activeInHierarchy());
    EXPECT_FALSE(b->endEffectObj->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Table, BulletPools,
                         ::testing::Values(PoolCase{"Bullet", &EM::bullets, &EM::CreateBullet, false},
                                           PoolCase{"IceBullet", &EM::iceBullets, &EM::CreateIceBullet, true},
                                           PoolCase{"PurpleBullet", &EM::purpleBullets, &EM::CreatePurpleBullet, false}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- flight

struct FlightCase {
    const char* name;
    float mulSpeed;
    float speed;
};

class BulletFlight : public ::testing::TestWithParam<FlightCase> {};

TEST_P(BulletFlight, FliesAtItsSpeedAndBurstsWhereItIsAfterItsFlightTime) {
    const FlightCase& c = GetParam();
    BulletWorld s;
    // Set before the shot, because the launch velocity is checked right after it and already
    // includes the factor: 8.3 x 1.5 = 12.45.
    s.Next(&EM::bullets)->mulSpeed = c.mulSpeed;
    BulletScript* b = s.Fire({0.0f, 0.0f}, {1.0f, 0.0f});
    const double fired = s.w.Now();
    EXPECT_NEAR(b->rig->velocity().x, c.speed, 1e-4f);

    s.w.Run(1.0f);
    // The muzzle offset of 0.8 is taken off first. Movement comes in physics steps, so the
    // distance may be off by one step, 8.3 x 0.02 = 0.166 at the template speed.
    EXPECT_NEAR(At(*b).x - 0.8f, c.speed, c.speed * kStep + 1e-3f) << "units in one second, to a physics step";
    EXPECT_FLOAT_EQ(At(*b).y, 0.0f);

    ASSERT_TRUE(s.RunUntilBurst(*b));
    EXPECT_NEAR(s.w.Now() - fired, BulletScript::kFlightSeconds, 0.01);
    const rt::Vec2 burstAt = At(*b);
    // At the template speed the flight covers 8.3 x 2.7 = 22.41 units, which puts the burst near x
    // = 23.21.
    EXPECT_NEAR(burstAt.x - 0.8f, c.speed * BulletScript::kFlightSeconds, c.speed * kStep + 1e-3f);
    EXPECT_EQ(b->rig->velocity(), rt::Vec2{});
    EXPECT_TRUE(b->endEffectObj->activeSelf());
    EXPECT_FALSE(b->StaticEffectObj->activeInHierarchy());
    EXPECT_FALSE(b->wallChkCol->enabled());
    EXPECT_TRUE(b->myCol->enabled()) << "the burst still strikes";

    // Half a second is past the 0.3 s in which the burst strikes but short of the 1.0 s after
    // which it is gone, so the collider is off while the bullet is still out.
    s.w.Run(0.5f);
    EXPECT_EQ(At(*b), burstAt) << "it stands still";
    EXPECT_FALSE(b->myCol->enabled());
    // Brings the time since the burst to 1.05 s, just past its end.
    s.w.Run(0.55f);
    EXPECT_FALSE(b->gameObject().activeSelf()) << "back in its pool";
}

INSTANTIATE_TEST_SUITE_P(Table, BulletFlight,
                         ::testing::Values(FlightCase{"Template speed", 1.0f, 8.3f},
                                           FlightCase{"One and a half", 1.5f, 12.45f}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- its steps at a frame rate

struct BulletRateCase {
    const char* name;
    float frame;  // seconds
    // Frames counted from the shot: the burst starts, the hit collider goes off, the bullet is
    // back in its pool.
    int burst;
    int strikeEnds;
    int back;
};

class BulletAtAFrameRate : public ::testing::TestWithParam<BulletRateCase> {};

// Drives the runner with a fixed frame length and notes the first frame in which each change is
// visible. Zero means not seen yet, so a step that never happens fails its comparison.
TEST_P(BulletAtAFrameRate, EachStepRunsInTheFirstFrameAtOrAfterItsTime) {
    const BulletRateCase& c = GetParam();
    BulletWorld s;
    BulletScript* b = s.Fire({0.0f, 0.0f}, {1.0f, 0.0f});
    ASSERT_NE(b, nullptr);
    int burst = 0, strikeEnds = 0, back = 0;
    // Stops at the frame of the return, or ten frames after it was due, so a bullet that never
    // comes back cannot hang the test.
    for (int frame = 1; frame <= c.back + 10 && back == 0; ++frame) {
        s.w.world.runner.frame(c.frame);
        if (burst == 0 && !b->attackIng) burst = frame;
        // Counted only once the burst has begun, since the collider is expected to be on during
        // the flight.
        if (burst != 0 && strikeEnds == 0 && !b->myCol->enabled()) strikeEnds = frame;
        if (!b->gameObject().activeSelf()) back = frame;
    }
    EXPECT_EQ(burst, c.burst) << "the flight of 2.7 s";
    EXPECT_EQ(strikeEnds, c.strikeEnds) << "the burst strikes 0.3 s";
    EXPECT_EQ(back, c.back) << "gone 1.0 s after the burst started";
}

// At 45 frames a second the flight takes 2.7 x 45 = 121.5 frames, so the burst shows in frame 122.
// The strike time counts from that frame and not from the shot: 0.3 x 45 = 13.5 rounds up to 14,
// giving 136, where 3.0 s from the shot would give 135. At 60 all products are whole: 162, then 18
// and 60 more.
INSTANTIATE_TEST_SUITE_P(Table, BulletAtAFrameRate,
                         ::testing::Values(BulletRateCase{"Sixty frames a second", 1.0f / 60.0f, 162, 180, 222},
                                           BulletRateCase{"Forty five frames a second", 1.0f / 45.0f, 122, 136, 167}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- walls

struct WalkInCase {
    const char* name;
    float after;  // seconds after the wall contact
    bool struck;
};

class BulletWallBurst : public ::testing::TestWithParam<WalkInCase> {};

// Times everything from the wall contact: the player steps in at c.after, and the checks at 0.97 s
// and 1.02 s close in on the bullet's end at 1.0 s from both sides.
TEST_P(BulletWallBurst, BurstsOnTheWallStrikesOnlyWhileBurstingAndIsGoneASecondLater) {
    const WalkInCase& c = GetParam();
    BulletWorld s;
    s.AddWall(5.0f);
    BulletScript* b = s.Fire({0.0f, 0.0f}, {1.0f, 0.0f});
    ASSERT_TRUE(s.RunUntilBurst(*b, 1.0f)) << "the wall ends the flight";
    const double contact = s.w.Now();
    const rt::Vec2 burstAt = At(*b);
    // The wall's face is at 5, so the bullet has to stop in front of it, within half a unit.
    EXPECT_LT(burstAt.x, 5.0f);
    EXPECT_GT(burstAt.x, 4.5f);
    // Full health before the walk-in, so a later loss can come only from the burst.
    EXPECT_EQ(s.w.PlayerHp(), 1000);

    s.RunTo(contact, c.after);
    s.w.PlacePlayer(burstAt - rt::Vec2{0.3f, 0.0f});  // the player walks into the burst
    s.RunTo(contact, 0.97);
    EXPECT_EQ(s.w.PlayerHp(), c.struck ? 1000 - 98 : 1000);
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_EQ(At(*b), burstAt);
    s.RunTo(contact, 1.02);
    EXPECT_FALSE(b->gameObject().activeSelf());
}

// The two times lie on either side of the 0.3 s strike: at 0.2 s the collider still hits and
// health drops to 902, at 0.35 s it is off and health stays at 1000.
INSTANTIATE_TEST_SUITE_P(Table, BulletWallBurst,
                         ::testing::Values(WalkInCase{"Walks in during the burst", 0.2f, true},
                                           WalkInCase{"Walks in after the burst", 0.35f, false}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- strikes

TEST(BulletStrikes, EachHitBoxOncePerShotAndBothFightersInTheBurst) {
    BulletWorld s;
    RecordingAlly* first = s.w.AddAlly({3.0f, 0.1f});
    RecordingAlly* second = s.w.AddAlly({3.0f, -0.1f});
    BulletScript* b = s.Fire({0.0f, 0.0f}, {1.0f, 0.0f});
    ASSERT_TRUE(s.RunUntilBurst(*b, 1.0f));
    EXPECT_LT(At(*b).x, 3.0f) << "the first strike ends the flight";

    // The first fighter steps out of the burst and back in.
    auto* body = first->gameObject().getComponent<rt::Rigidbody2D>();
    // Leaving and coming back 0.05 s later brings a second contact well within the 0.3 s strike. A
    // bullet that did not remember whom it had struck would hit this fighter twice.
    body->setPosition({3.0f, 5.0f});
    s.w.Run(0.05f);
    body->setPosition({3.0f, 0.1f});
    // Long enough for the bullet to return to its pool, which makes the same copy available for
    // the next shot.
    s.w.Run(1.1f);

    for (RecordingAlly* ally : {first, second}) {
        ASSERT_EQ(ally->hits.size(), 1u) << ally->gameObject().name();
        const RecordingAlly::Hit& h = ally->hits[0];
        EXPECT_EQ(h.dam, rt::BigInt(100));
        EXPECT_NEAR(h.direc.x, 900.0f, 1e-3f);
        EXPECT_NEAR(h.direc.y, 0.0f, 1e-3f);
        EXPECT_FALSE(h.skill);
        EXPECT_FALSE(h.frozen);
        EXPECT_EQ(h.obj, nullptr);
        EXPECT_EQ(h.element, PlayerDamageElement::None);
    }
    EXPECT_FALSE(b->gameObject().activeSelf());

    // The copy must forget its earlier targets when it is fired anew, otherwise the reused bullet
    // would pass through the first fighter without a hit.
    BulletScript* again = s.Fire({0.0f, 0.0f}, {1.0f, 0.0f});
    EXPECT_EQ(again, b) << "the same copy shoots again";
    s.w.Run(0.5f);
    EXPECT_EQ(first->hits.size(), 2u) << "a new shot strikes the same hit box again";
}

TEST(BulletStrikes, PassingThroughThePlayerStrikesOnceAndStopsThere) {
    BulletWorld s;
    s.w.PlacePlayer({3.0f, 0.0f});
    BulletScript* b = s.Fire({0.0f, 0.0f}, {1.0f, 0.0f});
    ASSERT_TRUE(s.RunUntilBurst(*b, 1.0f));
    EXPECT_LT(At(*b).x, 3.0f);
    s.w.Run(1.1f);  // the player stays inside the burst, past its hit flash
    // A second hit would leave 804 instead of 902.
    EXPECT_EQ(s.w.PlayerHp(), 1000 - 98);
}

struct PushCase {
    const char* name;
    PoolMember pool;
    Shoot shoot;
    float mulSpeed;
    float frozenTime;  // ice bullets only
    float push;
    // Kept apart from allyFrozen because the two are read differently: the player's is the
    // resulting state, the ally's the flag handed over with the hit.
    bool playerFrozen;
    bool allyFrozen;
};

class BulletPush : public ::testing::TestWithParam<PushCase> {};

TEST_P(BulletPush, PushesWithItsFactorAndFreezesAsItsKindSays) {
    const PushCase& c = GetParam();
    BulletWorld s;
    // Run before each shot, as the second one uses another copy: the first bullet is still
    // bursting and therefore active, so Next skips it and finds one without these settings.
    auto Prepare = [&] {
        BulletScript* next = s.Next(c.pool);
        next->mulSpeed = c.mulSpeed;
        if (auto* ice = dynamic_cast<IceBulletScript*>(next)) ice->frozenTime = c.frozenTime;
    };

    s.w.PlacePlayer({3.0f, 0.0f});
    Prepare();
    BulletScript* atPlayer = s.Fire(c.pool, c.shoot, {0.0f, 0.0f}, {1.0f, 0.0f});
    ASSERT_TRUE(s.RunUntilBurst(*atPlayer, 1.0f));
    EXPECT_EQ(s.w.PlayerHp(), 1000 - 98);
    EXPECT_NEAR(s.w.world.controller->pushDirec.x, c.push, 1e-2f);
    EXPECT_NEAR(s.w.world.controller->pushDirec.y, 0.0f, 1e-2f);
    EXPECT_EQ(s.w.world.controller->GetFrozenIng(), c.playerFrozen);

    // Six units above the player's line, so neither shot can reach the other target.
    RecordingAlly* ally = s.w.AddAlly({3.0f, 6.0f});
    Prepare();
    BulletScript* atAlly = s.Fire(c.pool, c.shoot, {0.0f, 6.0f}, {1.0f, 0.0f});
    ASSERT_TRUE(s.RunUntilBurst(*atAlly, 1.0f));
    ASSERT_EQ(ally->hits.size(), 1u);
    EXPECT_NEAR(ally->hits[0].direc.x, c.push, 1e-2f);
    EXPECT_EQ(ally->hits[0].frozen, c.allyFrozen);
}

// The push scales with the speed factor: 900 x 1.5 = 1350 for the plain bullet and 700 x 1.5 =
// 1050 for ice. With a freeze time of 0 or below the ally still gets the frozen flag, while the
// player does not freeze.
INSTANTIATE_TEST_SUITE_P(
    Table, BulletPush,
    ::testing::Values(
        PushCase{"Bullet at one and a half", &EM::bullets, &EM::CreateBullet, 1.5f, 0.0f, 1350.0f, false, false},
        PushCase{"Ice bullet at one and a half", &EM::iceBullets, &EM::CreateIceBullet, 1.5f, 2.0f, 1050.0f, true,
                 true},
        PushCase{"Ice bullet without freeze time", &EM::iceBullets, &EM::CreateIceBullet, 1.0f, 0.0f, 700.0f, false,
                 true},
        PushCase{"Ice bullet with negative freeze time", &EM::iceBullets, &EM::CreateIceBullet, 1.0f, -1.0f, 700.0f,
                 false, true}),
    test_support::CaseName{});

TEST(BulletStrikes, NpcHitBoxWithoutAFighterIsPassedThrough) {
    BulletWorld s;
    rt::GameObject* box = s.w.world.scene.createObject("LooseBox");
    box->setTag(BulletScript::kNpcHitBoxTag);
    box->transform().setPosition({3.0f, 0.0f});
    auto* col = box->addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(0.3f);
    BulletScript* b = s.Fire({0.0f, 0.0f}, {1.0f, 0.0f});
    // In 0.5 s the bullet covers about 8.3 x 0.5 = 4.15 units from 0.8 and ends near x = 4.95,
    // well past the box's right edge at 3.3.
    s.w.Run(0.5f);
    EXPECT_TRUE(b->attackIng);
    EXPECT_GT(At(*b).x, 3.5f);
}

}  // namespace
}  // namespace game::test
