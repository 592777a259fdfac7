// The fire crystal: its fall (the retreat, the drop, a jump for drop time 0) and its blast as one
// table (radius, drop time, shared list, targets → hurt counts, pushes), the creation radius, the
// query radius floor and the reused query list, on the game's clock with the physics' own queries.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "demonrealm/bosses/real_tower_fire_crystal.h"
#include "fire_projectile_test_world.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// Crystals hang 3 units above kAway and fall onto it.
constexpr rt::Vec2 kReady{30.0f, 33.0f};

// Gives a crystal hanging at kReady and not yet dropped, so a test can read its radii and list
// before calling Drop.
RealTowerFireCrystal* Crystal(FireWorld& w) {
    RealTowerFireCrystal* c = w.Spawn<RealTowerFireCrystal>(RealTowerFireCrystal::kTemplatePath);
    c->ShowReady(kReady, 0.0f, 1.0f, 0);
    return c;
}

// Fixes what the cases don't vary. 70 and 1800 come back in the hit lines as damage and push
// length, 0.9 is the distance backed away, and 0.3 the seconds that takes. With dropTime 0.2 the
// crystal therefore lands 0.5 s after the call. A null shared list leaves the crystal with a list
// of its own.
void Drop(RealTowerFireCrystal& c, float dropTime, float radius, FireHitList* shared,
          std::shared_ptr<DemonBossDamageFloor> floor = nullptr) {
    c.StartDrop(rt::BigInt(70), kAway, 0.9f, 0.3f, dropTime, radius, 1800.0f, shared, std::move(floor));
}

// Crystals run strictly in turn, each back in the pool before the next one drops. The two-crystal
// rows therefore test what carries over in a hit list or in a reused crystal, not two blasts at
// the same moment.
struct BlastCase {
    const char* name;
    int crystals;          // dropped one after another onto kAway
    bool reuse;            // the same crystal dropped again rather than a new one
    bool shared;           // one hit list for the cast
    float firstRadius;     // the first crystal's radius argument
    float radius;          // the later crystals'
    float dropTime;
    std::vector<rt::Vec2> players;  // player hit boxes, relative to kAway
    bool ally;             // an ally's hit box on kAway
    std::vector<std::string> hits;
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const BlastCase& c, std::ostream* os) { *os << c.name; }
class FireCrystalBlast : public ::testing::TestWithParam<BlastCase> {};

TEST_P(FireCrystalBlast, HurtsEachTargetOncePerList) {
    const BlastCase& c = GetParam();
    FireWorld w;
    for (rt::Vec2 p : c.players) w.Standing("PlayerHitBox", kAway + p);
    if (c.ally) w.Standing("NpcHitBox", kAway);
    // Declared outside the loop so that the second crystal sees what the first one hurt. Crystals
    // get only its address, so it must outlive all their blasts.
    FireHitList shared;
    RealTowerFireCrystal* crystal = nullptr;
    for (int i = 0; i < c.crystals; ++i) {
        // With reuse set, only the first pass spawns, so the second drop runs on an object that
        // still holds the radius stored by the first.
        if (!c.reuse || !crystal) crystal = w.Spawn<RealTowerFireCrystal>(RealTowerFireCrystal::kTemplatePath);
        // Needed on each pass: a reused crystal was left on kAway by its last drop and has to hang
        // at kReady again.
        crystal->ShowReady(kReady, 0.0f, 1.0f, 0);
        Drop(*crystal, c.dropTime, i == 0 ? c.firstRadius : c.radius, c.shared ? &shared : nullptr);
        // The fall takes 0.3 + 0.2 s and the blast 0.18 s, 0.68 s in all, so 0.7 s just covers
        // both.
        w.RunSeconds(0.7f);  // the fall (at most 0.5 s) and the whole blast window
        EXPECT_EQ(crystal->transform().position(), kAway) << "lands on its ground point";
        w.RunSeconds(1.1f);
        EXPECT_TRUE(crystal->IsInactive()) << "back in the pool";
    }
    // Compares the whole list in order, so an extra hit fails as surely as a missing one.
    EXPECT_EQ(w.hits.lines, c.hits);
}

using V = std::vector<std::string>;
// A target exactly on the crystal gives no direction of its own, so the push takes the drop's, (0,
// -1) x 1800.
const std::string kOnTop = "player 70 push 0,-1800 power=1 freeze=-1.00 strong=1 floor=none";
INSTANTIATE_TEST_SUITE_P(
    Table, FireCrystalBlast,
    ::testing::Values(
        BlastCase{"a player on the crystal for the whole blast is hurt once, pushed along the drop", 1, false, false, 1.45f, 1.45f, 0.2f, {{0.0f, 0.0f}}, false, V{kOnTop}},
        BlastCase{"the push points from the crystal to the target", 1, false, false, 1.45f, 1.45f, 0.2f, {{1.0f, 0.0f}}, false,
                  V{"player 70 push 1800,0 power=1 freeze=-1.00 strong=1 floor=none"}},
        BlastCase{"an ally in the blast is hurt once, not frozen", 1, false, false, 1.45f, 1.45f, 0.2f, {}, true,
                  V{"ally 70 push 0,-1800 frozen=0"}},
        BlastCase{"a shared list hurts a player under two crystals once", 2, false, true, 1.45f, 1.45f, 0.2f, {{0.0f, 0.0f}}, false,
                  V{kOnTop}},
        BlastCase{"own lists hurt a player under two crystals twice", 2, false, false, 1.45f, 1.45f, 0.2f, {{0.0f, 0.0f}}, false,
                  V{kOnTop, kOnTop}},
        BlastCase{"outside the creation radius 1.2", 1, false, false, 0.0f, 0.0f, 0.2f, {{1.3f, 0.0f}}, false, V{}},
        BlastCase{"radius 0 keeps the radius of the crystal's previous drop", 2, true, false, 1.45f, 0.0f, 0.2f, {{1.3f, 0.0f}}, false,
                  V{"player 70 push 1800,0 power=1 freeze=-1.00 strong=1 floor=none",
                    "player 70 push 1800,0 power=1 freeze=-1.00 strong=1 floor=none"}},
        BlastCase{"drop time 0 jumps onto the point and explodes", 1, false, false, 1.45f, 1.45f, 0.0f, {{0.0f, 0.0f}}, false, V{kOnTop}}),
    test_support::CaseName{});

// Times count from Drop: retreat until 0.3 s, drop until 0.5 s, blast until 0.68 s. The checks are
// placed between these borders, not on them, since the clock moves in whole frames.
TEST(FireCrystalFall, BacksAwayThenDropsAndExplodes) {
    FireWorld w;
    RealTowerFireCrystal* c = w.Spawn<RealTowerFireCrystal>(RealTowerFireCrystal::kTemplatePath);
    // The tilt of 45 degrees differs from both angles expected later, so the 0 after Drop proves
    // that the crystal was turned.
    c->ShowReady(kReady, 45.0f, 1.0f, 0);
    EXPECT_EQ(c->state, RealTowerFireCrystal::Ready);
    EXPECT_FLOAT_EQ(c->transform().rotation(), 45.0f);
    Drop(*c, 0.2f, 1.45f, nullptr);
    EXPECT_EQ(c->state, RealTowerFireCrystal::Dropping);
    EXPECT_NEAR(c->transform().rotation(), 0.0f, 1e-3f) << "its up axis points along the retreat (upward)";
    w.RunSeconds(0.3f);
    // Starts at y 33 and backs away from kAway: 33 + 0.9 = 33.9.
    EXPECT_NEAR(c->transform().position().y, 33.9f, 0.1f) << "0.9 units back from its point";
    w.RunSeconds(0.05f);
    // 180 and -180 are the same heading, so the sign is dropped before comparing.
    EXPECT_NEAR(std::abs(c->transform().rotation()), 180.0f, 1e-3f) << "turned down for the drop";
    // Now 0.52 s after Drop: past the landing at 0.5 s, inside the blast.
    w.RunSeconds(0.17f);
    EXPECT_EQ(c->state, RealTowerFireCrystal::Exploding);
    EXPECT_EQ(c->transform().position(), kAway);
    EXPECT_TRUE(c->hitCol->enabled());
    EXPECT_FLOAT_EQ(c->hitCol->radius(), 1.45f);
    w.RunSeconds(0.2f);
    EXPECT_FALSE(c->hitCol->enabled()) << "the blast lasts 0.18 s";
    // The blast borrows the collider and has to put its radius back, or the next use would start
    // with 1.45.
    EXPECT_FLOAT_EQ(c->hitCol->radius(), c->baseRadius);
}

// Start and ground point coincide, so their difference has no direction. The drop direction must
// then default to straight down, with the retreat opposite to it: 30 + 0.9 = 30.9.
TEST(FireCrystalFall, ADropOntoItsOwnPlaceBacksUpward) {
    FireWorld w;
    RealTowerFireCrystal* c = w.Spawn<RealTowerFireCrystal>(RealTowerFireCrystal::kTemplatePath);
    c->ShowReady(kAway, 0.0f, 1.0f, 0);
    Drop(*c, 0.2f, 1.45f, nullptr);
    EXPECT_EQ(c->pushDir, rt::Vec2(0.0f, -1.0f));
    w.RunSeconds(0.3f);
    EXPECT_NEAR(c->transform().position().y, 30.9f, 0.1f);
}

TEST(FireCrystalRadius, TheCreationRadiusAndTheQueryFloor) {
    FireWorld w;
    RealTowerFireCrystal* c = Crystal(w);
    EXPECT_FLOAT_EQ(c->baseRadius, 0.4f);
    EXPECT_FLOAT_EQ(c->explosionRadius, 1.2f) << "max(1.2, the template's radius)";
    // A blast radius of 0.01: the collider takes it unchanged, the query searches 0.05.
    w.Standing("PlayerHitBox", kAway + rt::Vec2{0.045f, 0.0f});
    // The player stands 0.045 away, between the collider's 0.01 and the query's 0.05, so only the
    // floor can produce the hit. With drop time 0 the blast starts after the 0.3 s retreat, and at
    // 0.32 s the collider still has its blast radius.
    Drop(*c, 0.0f, 0.01f, nullptr);
    w.RunSeconds(0.32f);
    EXPECT_FLOAT_EQ(c->hitCol->radius(), 0.01f);
    EXPECT_EQ(w.hits.Count("player"), 1);
}

TEST(FireCrystalQuery, TheReusedListNeverGrows) {
    FireWorld w;
    // The farthest box is 23 x 0.02 = 0.46 units out, well within 1.45. All 24 are in reach, and
    // only the capacity can hold the count at 16.
    for (int i = 0; i < 24; ++i) w.Standing("PlayerHitBox", kAway + rt::Vec2{0.02f * static_cast<float>(i), 0.0f});
    RealTowerFireCrystal* c = Crystal(w);
    const std::size_t capacity = c->overlapHits.capacity();
    EXPECT_EQ(capacity, RealTowerFireCrystal::kOverlapCapacity);
    Drop(*c, 0.2f, 1.45f, nullptr);
    w.RunSeconds(0.8f);
    // An unchanged capacity means that the vector did not grow during the blast.
    EXPECT_EQ(c->overlapHits.capacity(), capacity);
    EXPECT_EQ(w.hits.Count("player"), 16) << "at most 16 colliders a query";
}

TEST(FireCrystalBlast, CarriesTheCastsFloorAndTheRealPlayerTakesIt) {
    FireWorld w;
    // Passes the recorded hits on to the real player, whose health is read below.
    w.hits.forward = true;
    RealTowerFireCrystal* c = Crystal(w);
    w.Standing("PlayerHitBox", kAway);
    Drop(*c, 0.2f, 1.45f, nullptr, DemonBossDamageFloor::Create(3000, 1500));
    w.RunSeconds(0.7f);
    EXPECT_EQ(w.hits.lines, V{"player 70 push 0,-1800 power=1 freeze=-1.00 strong=1 floor=1500"});
    // The plain 70 damage would leave 930 of 1000, so 850 or less shows that the floor raised it.
    EXPECT_LE(w.mw.w.player->GetCurHP(), 850) << "at least 15 % of the maximum health";
}

}  // namespace
}  // namespace game::test
