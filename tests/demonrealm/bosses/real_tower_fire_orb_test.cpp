// The fire orb: its launch direction, when its flight ends, its contacts in flight and in the
// blast (hits, pushes, freeze), its stored explosion radius, the scale-up cut short by an
// explosion and the soft stop, on the game's clock (1/60 s frames, 0.02 s physics steps).
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "demonrealm/bosses/real_tower_fire_orb.h"
#include "fire_projectile_test_world.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "player/char_controller.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// The orb comes out Inactive, with its collider at the flight radius; a test moves it on with
// EnterOrbit or Launch.
RealTowerFireOrb* Orb(FireWorld& w, rt::Vec2 at = kAway) { return w.Spawn<RealTowerFireOrb>(RealTowerFireOrb::kTemplatePath, at); }

// A plain launch at a mark 10 units right: speed 10, no homing, no time limit, 100 units.
void LaunchRight(FireWorld& w, RealTowerFireOrb& orb, float frozenTime = -1.0f, float endRadius = -1.0f,
                 std::shared_ptr<DemonBossDamageFloor> floor = nullptr) {
    // The mark is set relative to where the orb is now, so a second launch from wherever it has
    // flown still goes right. 50 and 1200 return in the hit lines as damage and push length.
    orb.Launch(rt::BigInt(50), w.Mark(orb.transform().position() + rt::Vec2{10.0f, 0.0f}), {}, 10.0f, 0.0f, 0.0f, 100.0f,
               1200.0f, frozenTime, endRadius, std::move(floor));
}

// --- The launch direction ---------------------------------------------------------------------

enum class Aim { None, OnOrb, UpRight, NoPlayer };
// The fallback is the direction handed to Launch, and dir is the unit vector expected after the
// choice between target, player and fallback.
struct DirectionCase {
    const char* name;
    rt::Vec2 fallback;
    Aim aim;
    rt::Vec2 dir;
};
void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name; }
class FireOrbLaunchDirection : public ::testing::TestWithParam<DirectionCase> {};

// A target that sits on the orb gives a zero vector, which can't be normalised, so it counts as no
// direction and the choice moves on. A zero fallback is passed over in the same way, which leaves
// right as the last resort.
TEST_P(FireOrbLaunchDirection, FollowsTargetThenFallbackThenRight) {
    const DirectionCase& c = GetParam();
    FireWorld w;
    RealTowerFireOrb* orb = Orb(w);
    rt::Transform* target = nullptr;
    if (c.aim == Aim::OnOrb) target = w.Mark(kAway);
    if (c.aim == Aim::UpRight) target = w.Mark(kAway + rt::Vec2{3.0f, 4.0f});
    // pTf is a static member, so this clears the player for all orbs, not just this one. Without
    // it, a null target would make the orb aim at the player and the fallback would never be
    // reached.
    if (c.aim == Aim::NoPlayer) RealTowerFireOrb::pTf.reset();
    orb->Launch(rt::BigInt(1), target, c.fallback, 5.0f, 0.0f, 0.0f, 100.0f, 0.0f);
    EXPECT_NEAR(orb->attackDir.x, c.dir.x, 1e-5f);
    EXPECT_NEAR(orb->attackDir.y, c.dir.y, 1e-5f);
    // The velocity is the unit direction times the speed of 5: for (0.6, 0.8) its x is 3.
    EXPECT_NEAR(orb->rig->velocity().x, c.dir.x * 5.0f, 1e-4f);
    EXPECT_EQ(orb->state, RealTowerFireOrb::Flying);
}

// The last row's target is (3, 4) away, length 5, which gives (0.6, 0.8). The third row's fallback
// has length 2 and must come out as length 1, or the orb would fly at twice its speed.
INSTANTIATE_TEST_SUITE_P(
    Table, FireOrbLaunchDirection,
    ::testing::Values(DirectionCase{"zero fallback and a target on the orb go right", {}, Aim::OnOrb, {1.0f, 0.0f}},
                      DirectionCase{"zero fallback without target or player go right", {}, Aim::NoPlayer, {1.0f, 0.0f}},
                      DirectionCase{"fallback without target or player is normalised", {0.0f, -2.0f}, Aim::NoPlayer, {0.0f, -1.0f}},
                      DirectionCase{"a target off the orb wins over the fallback", {0.0f, -1.0f}, Aim::UpRight, {0.6f, 0.8f}}),
    test_support::CaseName{});

// The fallback points right, yet the player's direction is expected: the player ranks above the
// fallback when there is no target.
TEST(FireOrbLaunch, WithoutATargetAimsAtThePlayersPivot) {
    FireWorld w;
    RealTowerFireOrb* orb = Orb(w);
    // An assertion rather than an expectation, since pTf is dereferenced below.
    ASSERT_TRUE(RealTowerFireOrb::pTf);
    orb->Launch(rt::BigInt(1), nullptr, {1.0f, 0.0f}, 5.0f, 0.0f, 0.0f, 100.0f, 0.0f);
    const rt::Vec2 expected = (RealTowerFireOrb::pTf->transform().position() - kAway).normalized();
    EXPECT_NEAR(orb->attackDir.x, expected.x, 1e-5f);
    EXPECT_NEAR(orb->attackDir.y, expected.y, 1e-5f);
}

// --- When the flight ends ---------------------------------------------------------------------

struct FlightCase {
    const char* name;
    // In seconds; 0 switches the time limit off, whereas a distance of 0 is a real limit that is
    // reached at once.
    float flightTime;
    float distance;
    float runFor;    // seconds of play after the launch
    bool exploded;   // exploding (or done) by then
};
void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }
class FireOrbFlightEnd : public ::testing::TestWithParam<FlightCase> {};

// Each row leaves one limit to act. The rows about time fly with 100 units of distance, which at
// 10 a second would take 10 s, and the rows about distance have flight time 0. The mark is 500
// units off, so reaching it can't end the flight either.
TEST_P(FireOrbFlightEnd, ByTimeOrDistance) {
    const FlightCase& c = GetParam();
    FireWorld w;
    RealTowerFireOrb* orb = Orb(w);
    // 10 units a second to the right, toward a mark far away.
    orb->Launch(rt::BigInt(1), w.Mark(kAway + rt::Vec2{500.0f, 0.0f}), {}, 10.0f, 0.0f, c.flightTime, c.distance, 0.0f);
    w.RunSeconds(c.runFor);
    EXPECT_EQ(orb->exploding, c.exploded);
    // Checked beside the flag so that the two can't disagree: an orb that explodes has left
    // Flying, and one that hasn't is still in it.
    EXPECT_EQ(orb->state == RealTowerFireOrb::Flying, !c.exploded);
}

// 3 units at 10 a second take 0.3 s, so the samples at 0.25 and 0.4 s lie on either side with room
// for the 0.02 s steps. Distance 0 gets 0.03 s, enough for one physics step. The row without a
// limit covers 20 of its 100 units in 2 s.
INSTANTIATE_TEST_SUITE_P(
    Table, FireOrbFlightEnd,
    ::testing::Values(FlightCase{"distance 0 explodes in the first step", 0.0f, 0.0f, 0.03f, true},
                      FlightCase{"flight time 0 has no limit", 0.0f, 100.0f, 2.0f, false},
                      FlightCase{"flight time 0.5 still flies at 0.4 s", 0.5f, 100.0f, 0.4f, false},
                      FlightCase{"flight time 0.5 is over at 0.55 s", 0.5f, 100.0f, 0.55f, true},
                      FlightCase{"3 units at 10 a second still fly at 0.25 s", 0.0f, 3.0f, 0.25f, false},
                      FlightCase{"3 units at 10 a second are reached by 0.4 s", 0.0f, 3.0f, 0.4f, true}),
    test_support::CaseName{});

TEST(FireOrbFlight, HomingTurnsTheFlightTowardTheTarget) {
    FireWorld w;
    RealTowerFireOrb* orb = Orb(w);
    // Launched along the fallback (the target sits on the orb), then the target moves up.
    rt::Transform* target = w.Mark(kAway);
    orb->Launch(rt::BigInt(1), target, {1.0f, 0.0f}, 5.0f, 2.0f, 0.0f, 100.0f, 0.0f);
    // Moved only after the launch, so the starting direction is still the fallback. At 50 units
    // the target stays almost straight up while the orb drifts right by about 0.1 a step, which
    // keeps the error of taking u as (0, 1) inside the tolerance.
    target->setPosition(kAway + rt::Vec2{0.0f, 50.0f});
    // Frames of 1/60 s and steps of 0.02 s don't line up, so two frames may hold one or two
    // physics steps. The steps are counted, not assumed.
    const auto stepsBefore = rt::Time::fixedStepCount();
    w.Steps(2);
    const auto steps = rt::Time::fixedStepCount() - stepsBefore;
    // With no step the loop below would leave d at (1, 0), equal to the launch direction, and the
    // test would pass without any homing.
    ASSERT_GE(steps, 1u);
    // Each step: d + (u - d) x k, k = 2 x 0.02, normalised; u is (0, 1) as near as makes no odds.
    rt::Vec2 d{1.0f, 0.0f};
    // The first step turns (1, 0) into (0.96, 0.04), normalised to about (0.9991, 0.0416).
    // Normalising inside the loop matters, since the next step blends from the unit vector.
    for (auto i = steps; i > 0; --i) d = (d + (rt::Vec2{0.0f, 1.0f} - d) * 0.04f).normalized();
    EXPECT_NEAR(orb->attackDir.x, d.x, 2e-3f);
    EXPECT_NEAR(orb->attackDir.y, d.y, 2e-3f);
    EXPECT_NEAR(orb->rig->velocity().y, d.y * 5.0f, 1e-2f) << "the velocity follows the turned direction";
}

// --- Contacts ---------------------------------------------------------------------------------

// One contact: a collider of `tag` 2 units right of the orb, touched once or again later.
struct Touch {
    const char* tag;
    // Two indices stand for two separate colliders, while a repeated index is the same collider
    // touching again. That is the difference the hit list works by.
    int collider;       // 0, 1: which of two colliders of that tag
    // Counted from the previous contact, or from the launch for the first one. With 0 no frame
    // passes in between.
    float afterSeconds; // play before this contact
};
// Both hits and state are read straight after the last contact, with no play in between, so a row
// chooses its moment through the delay of its last touch.
struct ContactCase {
    const char* name;
    float frozenTime;
    std::vector<Touch> touches;
    std::vector<std::string> hits;
    RealTowerFireOrb::State state;  // right after the last contact
};
void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }
class FireOrbContacts : public ::testing::TestWithParam<ContactCase> {};

// Contacts are made by calling the trigger callback directly, not by letting colliders meet, so
// their order and timing are exactly those of the row.
TEST_P(FireOrbContacts, HurtEachColliderOncePerLaunch) {
    const ContactCase& c = GetParam();
    FireWorld w;
    RealTowerFireOrb* orb = Orb(w);
    LaunchRight(w, *orb, c.frozenTime);
    // Colliders above the orb: in flight the push follows the flight (right); in the blast it
    // points from the orb to the collider.
    std::map<std::string, std::vector<rt::Collider2D*>> byTag;
    // Creates all colliders before the first contact and parks them 50 units up, clear of the orb
    // until their turn. Filling the list up to the index makes collider 0 exist even if a row
    // names 1 first.
    for (const Touch& t : c.touches) {
        auto& list = byTag[t.tag];
        while (static_cast<int>(list.size()) <= t.collider) list.push_back(w.Touching(t.tag, kAway + rt::Vec2{0.0f, 50.0f}));
    }
    for (const Touch& t : c.touches) {
        // Play goes on between contacts, so an orb still in flight moves and the blast window runs
        // down.
        if (t.afterSeconds > 0.0f) w.RunSeconds(t.afterSeconds);
        rt::Collider2D* col = byTag[t.tag][static_cast<std::size_t>(t.collider)];
        // Kept 2 units above the orb wherever it has flown.
        col->transform().setPosition(orb->transform().position() + rt::Vec2{0.0f, 2.0f});
        // Called whatever the orb's state, even when it is back in the pool: the orb itself has to
        // turn down contacts that come too late.
        orb->onTriggerEnter2D(*col);
    }
    EXPECT_EQ(w.hits.lines, c.hits);
    EXPECT_EQ(orb->state, c.state);
}

using V = std::vector<std::string>;
// The push tells the two phases apart: 1200,0 follows the flight, 0,1200 points from the orb up to
// the collider. The blast lasts 0.18 s, so contacts after 0.05 or 0.1 s fall inside it, and the
// one after 1.4 s comes when the orb has been in the pool since 1.28 s. A second box of the same
// player is hurt again because hits are remembered by collider, not by character.
INSTANTIATE_TEST_SUITE_P(
    Table, FireOrbContacts,
    ::testing::Values(
        ContactCase{"the player hit in flight is not hit again by the blast",
                    -1.0f,
                    {{"PlayerHitBox", 0, 0.0f}, {"PlayerHitBox", 0, 0.05f}},
                    V{"player 50 push 1200,0 power=1 freeze=-1.00 strong=0 floor=none"},
                    RealTowerFireOrb::Exploding},
        ContactCase{"an ally in the blast is hit once, pushed away from the orb",
                    -1.0f,
                    {{"World", 0, 0.0f}, {"NpcHitBox", 0, 0.05f}, {"NpcHitBox", 0, 0.05f}},
                    V{"ally 50 push 0,1200 frozen=0"},
                    RealTowerFireOrb::Exploding},
        ContactCase{"a collider of another tag neither hurts nor explodes",
                    -1.0f,
                    {{"MonsterHitBox", 0, 0.0f}},
                    V{},
                    RealTowerFireOrb::Flying},
        ContactCase{"a wall explodes without a hit", -1.0f, {{"World", 0, 0.0f}}, V{}, RealTowerFireOrb::Exploding},
        ContactCase{"a second player box in the blast window is hit from the orb",
                    -1.0f,
                    {{"PlayerHitBox", 0, 0.0f}, {"PlayerHitBox", 1, 0.1f}},
                    V{"player 50 push 1200,0 power=1 freeze=-1.00 strong=0 floor=none",
                      "player 50 push 0,1200 power=1 freeze=-1.00 strong=0 floor=none"},
                    RealTowerFireOrb::Exploding},
        ContactCase{"a freeze time passes to the player and freezes an ally",
                    0.5f,
                    {{"PlayerHitBox", 0, 0.0f}, {"NpcHitBox", 0, 0.05f}},
                    V{"player 50 push 1200,0 power=1 freeze=0.50 strong=0 floor=none", "ally 50 push 0,1200 frozen=1"},
                    RealTowerFireOrb::Exploding},
        ContactCase{"nothing is touched after the blast window and the orb is back in the pool",
                    -1.0f,
                    {{"World", 0, 0.0f}, {"PlayerHitBox", 0, 1.4f}},
                    V{},
                    RealTowerFireOrb::Inactive}),
    test_support::CaseName{});

// The times are chosen so that a restart at 0.1 s would show. At 0.22 s the first window is over,
// but a restarted one would run until 0.28 s. At 1.34 s the orb is back in the pool, but a restart
// would hold it until 1.38 s.
TEST(FireOrbExplosion, ASecondContactInTheBlastDoesNotRestartIt) {
    FireWorld w;
    RealTowerFireOrb* orb = Orb(w);
    LaunchRight(w, *orb);
    rt::Collider2D* wall = w.Touching("World", kAway);
    orb->onTriggerEnter2D(*wall);
    w.RunSeconds(0.1f);
    orb->onTriggerEnter2D(*wall);
    w.RunSeconds(0.12f);
    EXPECT_FALSE(orb->hitCol->enabled()) << "the blast window ends 0.18 s after the first contact";
    w.RunSeconds(1.12f);
    EXPECT_TRUE(orb->IsInactive()) << "back in the pool 1.28 s after the first contact";
    EXPECT_FALSE(orb->gameObject().activeSelf());
}

TEST(FireOrbExplosion, FreezesTheRealPlayerThroughTheDamageEntry) {
    for (const float frozenTime : {-1.0f, 0.5f}) {
        // A fresh world for each value, so that the freeze and the lost health of one pass can't
        // leak into the next.
        FireWorld w;
        w.hits.forward = true;
        RealTowerFireOrb* orb = Orb(w);
        LaunchRight(w, *orb, frozenTime);
        orb->onTriggerEnter2D(*w.Touching("PlayerHitBox", kAway));
        // A freeze time of -1 must not freeze, while 0.5 must. The health check below holds for
        // both, so damage doesn't depend on freezing.
        EXPECT_EQ(w.mw.w.controller->GetFrozenIng(), frozenTime > 0.0f) << frozenTime;
        EXPECT_LT(w.mw.w.player->GetCurHP(), 1000) << frozenTime;
    }
}

TEST(FireOrbExplosion, CarriesTheCastsFloor) {
    FireWorld w;
    RealTowerFireOrb* orb = Orb(w);
    // The two -1 values repeat the defaults, only to reach the last parameter.
    LaunchRight(w, *orb, -1.0f, -1.0f, DemonBossDamageFloor::Create(3000, 1500));
    orb->onTriggerEnter2D(*w.Touching("PlayerHitBox", kAway));
    EXPECT_EQ(w.hits.lines, V{"player 50 push 1200,0 power=1 freeze=-1.00 strong=0 floor=1500"});
}

// --- Radius and size --------------------------------------------------------------------------

TEST(FireOrbRadius, EndRadiusReplacesTheStoredOneOnlyWhenPositive) {
    FireWorld w;
    RealTowerFireOrb* orb = Orb(w);
    EXPECT_FLOAT_EQ(orb->flightRadius, 0.3f);
    // 3.5 x 0.3 = 1.05, just above the lower bound of 1, so here the product decides.
    EXPECT_FLOAT_EQ(orb->explosionRadius, 1.05f) << "max(1, 3.5 x the flight radius)";
    rt::Collider2D* wall = w.Touching("World", kAway);
    // The rows depend on their order, since one orb flies them all. The first -1 keeps the 1.05
    // from creation, 2 replaces it, and the later -1 and 0 both keep that 2.
    const struct {
        float endRadius;
        float blast;
    } launches[] = {{-1.0f, 1.05f}, {2.0f, 2.0f}, {-1.0f, 2.0f}, {0.0f, 2.0f}};
    // No time passes between the launches, so each one after the first starts from an orb that is
    // still exploding with its collider at blast size. Launch has to bring the radius back to 0.3
    // from there.
    for (const auto& l : launches) {
        LaunchRight(w, *orb, -1.0f, l.endRadius);
        EXPECT_FLOAT_EQ(orb->hitCol->radius(), 0.3f) << "flies at its own radius";
        orb->onTriggerEnter2D(*wall);
        EXPECT_FLOAT_EQ(orb->hitCol->radius(), l.blast) << l.endRadius;
    }
}

TEST(FireOrbScale, AnExplosionDuringTheScaleUpKeepsTheSizeUntilTheNextLaunch) {
    FireWorld w;
    RealTowerFireOrb* orb = Orb(w);
    orb->EnterOrbit(w.Mark(kAway));
    // Leaves the orb at scale 0.4, so that the launch has something to grow from.
    orb->UpdateOrbitPose(kAway, 0.4f, 3);
    EXPECT_FLOAT_EQ(orb->transform().localScale().x, 0.4f);
    LaunchRight(w, *orb);
    w.Steps(5);  // about 0.08 s of the 0.18 s
    // Read in mid-growth; the two bounds make sure that the explosion really interrupts it,
    // neither before it starts nor after it ends.
    const float mid = orb->transform().localScale().x;
    EXPECT_GT(mid, 0.4f);
    EXPECT_LT(mid, 1.0f);
    orb->onTriggerEnter2D(*w.Touching("World", kAway));
    // Longer than the whole 0.18 s growth, so a scale-up still running would have reached 1 by
    // now.
    w.RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(orb->transform().localScale().x, mid);
    // 1.5 s since the explosion, past the 1.28 s it takes to return to the pool, so the next
    // launch starts from an idle orb.
    w.RunSeconds(1.2f);
    LaunchRight(w, *orb);
    w.RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(orb->transform().localScale().x, 1.0f) << "the next launch grows it to full size";
}

// UpdateOrbitPose acts only in the orbiting state, so an owner that goes on posing an orb after
// its launch can't pull it out of its flight.
TEST(FireOrbOrbit, PosesOnlyWhileOrbiting) {
    FireWorld w;
    RealTowerFireOrb* orb = Orb(w);
    EXPECT_TRUE(orb->IsInactive());
    orb->EnterOrbit(w.Mark(kAway + rt::Vec2{1.0f, 1.0f}));
    EXPECT_TRUE(orb->IsOrbiting());
    EXPECT_EQ(orb->transform().position(), kAway + rt::Vec2(1.0f, 1.0f));
    // An orbiting orb must touch nothing, so its collider stays off.
    EXPECT_FALSE(orb->hitCol->enabled());
    EXPECT_EQ(orb->sortingGroup->sortingLayerName(), "Character");
    orb->UpdateOrbitPose(kAway + rt::Vec2{2.0f, 0.0f}, 0.7f, 5);
    EXPECT_EQ(orb->sortingGroup->sortingOrder(), 5);
    LaunchRight(w, *orb);
    EXPECT_EQ(orb->sortingGroup->sortingLayerName(), "Skill");
    orb->UpdateOrbitPose(kAway, 0.2f, 9);
    // The 0 is neither the 5 of the last accepted pose nor the 9 just offered: the launch reset
    // the order, and the late pose changed nothing.
    EXPECT_EQ(orb->sortingGroup->sortingOrder(), 0) << "a flying orb is not posed";
}

// --- Stopping ---------------------------------------------------------------------------------

TEST(FireOrbStop, SoftStopFreesAtOnceAndSwitchesOffAfterTheDelay) {
    FireWorld w;
    // Never launched, so there is nothing to fade and the delay of 1 s is skipped.
    RealTowerFireOrb* idle = Orb(w);
    idle->StopSkillEffectAndDisable(1.0f);
    EXPECT_FALSE(idle->gameObject().activeSelf()) << "an inactive orb goes off at once";

    RealTowerFireOrb* orb = Orb(w);
    LaunchRight(w, *orb);
    // A few frames of flight, so that the stop meets an orb on the move.
    w.Steps(3);
    // State and game object part ways here: the orb counts as Inactive from now on, while its
    // object stays active for another second.
    orb->StopSkillEffectAndDisable(1.0f);
    EXPECT_TRUE(orb->IsInactive()) << "free for the pool at once";
    EXPECT_TRUE(orb->gameObject().activeSelf()) << "still fading";
    EXPECT_FALSE(orb->hitCol->enabled());
    // The object is still active and the callback is called directly, so neither the disabled
    // collider nor the physics holds this contact back; the orb's own state has to.
    orb->onTriggerEnter2D(*w.Touching("PlayerHitBox", kAway));
    EXPECT_TRUE(w.hits.lines.empty()) << "a fading orb hurts nothing";
    // The samples at 0.9 and 1.1 s lie on either side of the 1 s delay.
    w.RunSeconds(0.9f);
    EXPECT_TRUE(orb->gameObject().activeSelf());
    w.RunSeconds(0.2f);
    EXPECT_FALSE(orb->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::test
