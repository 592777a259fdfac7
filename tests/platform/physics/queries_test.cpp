// Queries: overlaps, rays, shape and body casts, closest points and distances.
#include <algorithm>
#include <vector>

#include "physics_test_util.h"

namespace {

using physics_test::PhysicsTest;
using rt::Vec2;

// Keeps order and duplicates, so comparing the result with a list also checks the order of the
// hits and that none comes twice.
std::vector<std::string> names(const std::vector<rt::Collider2D*>& cols) {
    std::vector<std::string> out;
    for (auto* c : cols) out.push_back(c->gameObject().name());
    return out;
}

// Reads the collider of each hit without a null check, so it suits lists of real hits, not an
// empty RaycastHit2D.
std::vector<std::string> names(const std::vector<rt::RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.collider->gameObject().name());
    return out;
}

TEST_F(PhysicsTest, OverlapCircleHonoursTriggersSettingAndLayers) {
    box(object("Solid", {1, 0}), {0.5f, 0.5f});
    circle(object("Trigger", {-1, 0}), 0.25f, true);
    auto* hidden = object("Hidden", {0, 1});
    // This circle lies well within the radius of 2, so its layer alone keeps it out of the first
    // two results, which use the default filter.
    hidden->setLayer(rt::Layers::kIgnoreRaycast);
    circle(hidden, 0.25f);
    auto* far = object("Far", {5, 0});
    // Its nearest edge is at x = 4.75, out of reach of the radius 2 queries even when the filter
    // takes every layer.
    circle(far, 0.25f);

    EXPECT_EQ(names(rt::Physics2D::overlapCircleAll({0, 0}, 2)), (std::vector<std::string>{"Solid", "Trigger"}));
    rt::Physics2D::setQueriesHitTriggers(false);
    EXPECT_EQ(names(rt::Physics2D::overlapCircleAll({0, 0}, 2)), (std::vector<std::string>{"Solid"}));
    // A filter may ask for triggers and every layer regardless of the setting.
    EXPECT_EQ(names(rt::Physics2D::overlapCircleAll({0, 0}, 2, rt::QueryFilter(rt::PhysicsLayers::kAll, true))),
              (std::vector<std::string>{"Solid", "Trigger", "Hidden"}));
    // Restored before the remaining checks, because overlapPoint below has to find a trigger with
    // the default filter.
    rt::Physics2D::setQueriesHitTriggers(true);
    // Only the layers of the mask.
    EXPECT_EQ(names(rt::Physics2D::overlapCircleAll({0, 0}, 2, rt::Layers::mask(rt::Layers::kIgnoreRaycast))),
              (std::vector<std::string>{"Hidden"}));
    // Turned by 45 degrees, the small box reaches about 0.14 from its centre, still well inside
    // Solid, which spans x = 0.75 to 1.25.
    EXPECT_EQ(names(rt::Physics2D::overlapBoxAll({1, 0}, {0.2f, 0.2f}, 45)), (std::vector<std::string>{"Solid"}));
    // Trigger spans x = -1.25 to -0.75, so -1.1 is inside it and -1.5 outside.
    EXPECT_EQ(rt::Physics2D::overlapPoint({-1.1f, 0})->gameObject().name(), "Trigger");
    EXPECT_EQ(rt::Physics2D::overlapPoint({-1.5f, 0}), nullptr);
}

TEST_F(PhysicsTest, QueriesSeeObjectsMovedByCodeBeforeTheNextStep) {
    auto* g = object("Crate", {0, 0});
    box(g, {1, 1});
    auto* b = object("Ball", {0, 5});
    body(b);
    circle(b, 0.5f);
    // One step lets the world take in the old places first; the queries below then have to notice
    // the moves without another step. Crate has no body and Ball has one, so both kinds of
    // collider are covered.
    steps(1);
    g->transform().setPosition({10, 0});
    b->transform().setPosition({20, 0});
    EXPECT_EQ(rt::Physics2D::overlapPoint({0, 0}), nullptr);
    ASSERT_NE(rt::Physics2D::overlapPoint({10, 0}), nullptr);
    ASSERT_NE(rt::Physics2D::overlapPoint({20, 0}), nullptr);
    EXPECT_EQ(rt::Physics2D::overlapPoint({20, 0})->gameObject().name(), "Ball");
    // Newly made and switched-on colliders count at once, switched-off ones not at all.
    auto* fresh = object("Fresh", {-10, 0});
    auto* fc = circle(fresh, 0.5f);
    EXPECT_EQ(rt::Physics2D::overlapPoint({-10, 0}), fc);
    fc->setEnabled(false);
    EXPECT_EQ(rt::Physics2D::overlapPoint({-10, 0}), nullptr);
}

TEST_F(PhysicsTest, RaycastReportsHitsNearestFirst) {
    // Made out of order on purpose.
    for (float x : {6.0f, 2.0f, 4.0f}) box(object("Box" + std::to_string(static_cast<int>(x)), {x, 0}), {1, 1});
    // Box2 is 1 wide and centred at x = 2, so its near face is at 1.5. The fraction is the
    // distance over the ray's length: 1.5 / 100 = 0.015.
    rt::RaycastHit2D first = rt::Physics2D::raycast({0, 0}, {1, 0}, 100);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.collider->gameObject().name(), "Box2");
    EXPECT_NEAR(first.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(first.point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(first.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(first.fraction, 0.015f, 1e-5f);

    auto all = rt::Physics2D::raycastAll({0, 0}, {2, 0}, 100);  // the direction is normalised
    EXPECT_EQ(names(all), (std::vector<std::string>{"Box2", "Box4", "Box6"}));
    ASSERT_EQ(all.size(), 3u);
    // The near faces are at 4 - 0.5 = 3.5 and 6 - 0.5 = 5.5: distances are in world units, not in
    // multiples of the direction's length of 2.
    EXPECT_NEAR(all[1].distance, 3.5f, 1e-4f);
    EXPECT_NEAR(all[2].distance, 5.5f, 1e-4f);
    // Too short, or starting inside.
    EXPECT_FALSE(rt::Physics2D::raycast({0, 0}, {1, 0}, 1.4f));
    rt::RaycastHit2D inside = rt::Physics2D::raycast({2, 0}, {1, 0}, 100);
    EXPECT_EQ(inside.collider->gameObject().name(), "Box2");
    // A ray that starts inside a collider still hits it, at distance 0, and the normal points back
    // against the ray since no surface was crossed.
    EXPECT_EQ(inside.distance, 0.0f);
    EXPECT_EQ(inside.normal, (Vec2{-1, 0}));
    // Masked out: the next one is first.
    scene.find("Box2")->setLayer(9);
    // Box2 changed layer with no step in between, and the query already goes by the new layer.
    EXPECT_EQ(rt::Physics2D::raycast({0, 0}, {1, 0}, 100, ~rt::Layers::mask(9)).collider->gameObject().name(), "Box4");
}

TEST_F(PhysicsTest, LinecastStopsAtItsEnd) {
    box(object("Wall", {3, 0}), {1, 1});
    circle(object("Zone", {1, 0}), 0.25f, true);
    // The line crosses Zone before Wall; the filter leaves triggers out, so Wall is the first hit.
    // The default filter below stops at Zone.
    rt::RaycastHit2D hit = rt::Physics2D::linecast({0, 0}, {5, 0}, rt::QueryFilter(rt::PhysicsLayers::kAll, false));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
    EXPECT_EQ(rt::Physics2D::linecast({0, 0}, {5, 0}).collider->gameObject().name(), "Zone");
    // The wall's face is at x = 2.5, so this line ends 0.1 short of it.
    EXPECT_FALSE(rt::Physics2D::linecast({0, 0}, {2.4f, 0}, rt::QueryFilter(rt::PhysicsLayers::kAll, false)));
    // Start and end are the same point, which gives no direction to cast along; the result is an
    // empty hit.
    EXPECT_FALSE(rt::Physics2D::linecast({2, 2}, {2, 2}));
}

// The player's body: a circle of radius 0.5 at the origin, with a child hit box of its own.
class BodyCast : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        player = object("Player", {0, 0});
        player->setLayer(3);
        rb = body(player);
        circle(player, 0.5f);
        // Reaches x = 0.7, ahead of the player's own edge at 0.5. If the cast swept this trigger
        // too, the wall would come up at 1.8 instead of the 2.0 the tests expect.
        circle(object("HitBox", {0.3f, 0}, player), 0.4f, true);
        box(object("Wall", {3, 0}), {1, 4});                 // face at x = 2.5
        circle(object("Zone", {1.6f, 0}), 0.3f, true);     // a trigger on the way
    }
    rt::GameObject* player = nullptr;
    rt::Rigidbody2D* rb = nullptr;
    // Filled by cast, which replaces what an earlier call left there, so one list serves several
    // casts.
    std::vector<rt::RaycastHit2D> hits;
};

TEST_F(BodyCast, WallsOnlyWithMaskAndNoTriggers) {
    auto* monster = object("Monster", {1.5f, 0.8f});  // grazed by the cast at x = 0.9
    monster->setLayer(8);
    circle(monster, 0.5f);
    body(monster);
    // The wall filter: what the body's layer collides with, minus its own layer and layers 7-9.
    std::uint32_t mask = rt::Layers::collisionMask(3) & ~rt::Layers::mask(3) & ~rt::Layers::mask(7) &
                         ~rt::Layers::mask(8) & ~rt::Layers::mask(9);
    int n = rb->cast({1, 0}, 5, rt::QueryFilter(mask, false), hits);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "Wall");
    // The face at 2.5 less the radius of 0.5 gives 2.0. The next check allows no overshoot, since
    // a mover that travels the reported distance would end up inside the wall.
    EXPECT_NEAR(hits[0].distance, 2.0f, 0.01f);
    EXPECT_LE(hits[0].distance, 2.0f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(hits[0].point.x, 2.5f, 0.02f);
    // The centroid is where the circle's centre is at the hit; the cast starts at x = 0, so it
    // equals the distance.
    EXPECT_NEAR(hits[0].centroid.x, hits[0].distance, 1e-4f);

    // With triggers and every layer: the zone and the monster too, nearest first; never the
    // body's own colliders.
    n = rb->cast({1, 0}, 5, rt::QueryFilter(rt::PhysicsLayers::kAll, true), hits);
    // Zone is met at 1.6 - 0.3 - 0.5 = 0.8. Monster is 0.8 off the line and the radii add up to 1,
    // so it is met 0.6 before its centre, at 0.9. Wall follows at 2.0.
    EXPECT_EQ(names(hits), (std::vector<std::string>{"Zone", "Monster", "Wall"}));
    // Nothing within reach.
    EXPECT_EQ(rb->cast({1, 0}, 1.5f, rt::QueryFilter(mask, false), hits), 0);
    EXPECT_EQ(rb->cast({-1, 0}, 5, rt::QueryFilter(mask, false), hits), 0);
}

TEST_F(BodyCast, ATouchedWallBlocksOnlyTowardsIt) {
    rb->setVelocity({5, 0});
    // At speed 5 a step covers 0.1, so 40 steps would cover 4, twice the gap of 2 to the wall.
    // Zone is a trigger and does not stop the player.
    steps(40);  // the player now rests against the wall
    EXPECT_NEAR(player->transform().position().x, 2.0f, 0.02f);
    const rt::QueryFilter walls(~rt::Layers::mask(3), false);
    ASSERT_EQ(rb->cast({1, 0}, 5, walls, hits), 1);
    EXPECT_NEAR(hits[0].distance, 0.0f, 1e-3f);
    // The wall is still touching here, but it must not count as a hit for a move away from it, or
    // a resting body could never leave.
    EXPECT_EQ(rb->cast({-1, 0}, 1, walls, hits), 0);
    EXPECT_EQ(rb->cast({0, 1}, 1, walls, hits), 0);  // sliding along it
}

TEST_F(PhysicsTest, ShapeCastsFindTheFirstSurface) {
    box(object("Wall", {3, 0}), {1, 4});
    rt::RaycastHit2D c = rt::Physics2D::circleCast({0, 0}, 0.5f, {1, 0}, 10);
    ASSERT_TRUE(c);
    EXPECT_NEAR(c.distance, 2.0f, 0.01f);
    EXPECT_NEAR(c.point.x, 2.5f, 0.02f);
    EXPECT_NEAR(c.centroid.x, 2.0f, 0.01f);
    EXPECT_NEAR(c.normal.x, -1.0f, 1e-3f);
    // The box spans y = 1.4 to 2.4 and the wall ends at y = 2, so its lower part still meets the
    // face at 2.5 - 0.5 = 2.0.
    rt::RaycastHit2D b = rt::Physics2D::boxCast({0, 1.9f}, {1, 1}, 0, {1, 0}, 10);
    ASSERT_TRUE(b);
    EXPECT_NEAR(b.distance, 2.0f, 0.01f);
    // Passing just above the wall (top at y = 2).
    EXPECT_FALSE(rt::Physics2D::circleCast({0, 2.6f}, 0.5f, {1, 0}, 10));
    // Starting inside: distance 0.
    rt::RaycastHit2D in = rt::Physics2D::circleCast({3, 0}, 0.2f, {0, 1}, 10);
    // The cast starts at the wall's centre. An overlap at the start counts as a hit, so the result
    // tests true although its distance is 0.
    ASSERT_TRUE(in);
    EXPECT_EQ(in.distance, 0.0f);
}

TEST_F(PhysicsTest, ClosestPointAndDistance) {
    auto* crate = box(object("Crate", {0, 0}), {2, 2});
    // The crate spans -1 to 1 on both axes: x = 3 is clamped to 1, while y = 0.5 is already in
    // range and stays.
    Vec2 p = rt::Physics2D::closestPoint({3, 0.5f}, *crate);
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.5f, 1e-4f);
    EXPECT_EQ(crate->closestPoint({0.2f, 0.2f}), (Vec2{0.2f, 0.2f}));  // inside: the point itself

    auto* a = circle(object("A", {0, 5}), 0.5f);
    auto* b = circle(object("B", {3, 5}), 0.5f);
    auto* ball = circle(object("Ball", {5, 0}), 1.0f);
    EXPECT_NEAR(rt::Physics2D::closestPoint({8, 0}, *ball).x, 6.0f, 1e-4f);
    // The centres are 3 apart and the radii take 0.5 each, leaving 2. The points lie on the facing
    // edges, and the normal points from the collider asked to the one passed in.
    rt::ColliderDistance2D d = a->distance(*b);
    ASSERT_TRUE(d.isValid);
    EXPECT_FALSE(d.isOverlapped);
    EXPECT_NEAR(d.distance, 2.0f, 1e-4f);
    EXPECT_NEAR(d.pointA.x, 0.5f, 1e-4f);
    EXPECT_NEAR(d.pointB.x, 2.5f, 1e-4f);
    EXPECT_NEAR(d.normal.x, 1.0f, 1e-4f);

    b->transform().setPosition({0.6f, 5});
    // Now the centres are 0.6 apart and the radii add up to 1, so the distance is 0.6 - 1 = -0.4:
    // overlap depth comes back negative, and the normal keeps its direction. No step is needed
    // after the move.
    d = rt::Physics2D::distance(*a, *b);
    EXPECT_TRUE(d.isOverlapped);
    EXPECT_NEAR(d.distance, -0.4f, 1e-4f);
    EXPECT_NEAR(d.normal.x, 1.0f, 1e-4f);

    // From the crate's side at x = 1 to the ball's edge at 5 - 1 = 4.
    rt::ColliderDistance2D boxes = crate->distance(*ball);
    EXPECT_NEAR(boxes.distance, 3.0f, 0.02f);  // polygons carry a thin skin
    b->setEnabled(false);
    // A switched-off collider has no distance to give, so check isValid before reading the other
    // fields.
    EXPECT_FALSE(a->distance(*b).isValid);
}

}  // namespace
