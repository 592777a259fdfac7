// Bodies: forces, damping, moves, constraints, and colliders following their objects.
#include <cmath>

#include "physics_test_util.h"
#include "support/case_name.h"

namespace {

using physics_test::PhysicsTest;
using physics_test::Recorder;
using rt::Vec2;

// The tables below write this step into their numbers as 0.02: 1.32 is 1 + 0.02 * 16, and 10.02 is
// 10 plus one step at speed 1. With another fixed step those literals must be worked out again.
constexpr float kStep = rt::Time::kFixedDeltaTime;

// One row per push. The three expected velocities tell the modes apart: an impulse shows in the
// first, a force only from the second on, and the third shows that the push is not applied again.
struct ForceCase {
    const char* name;
    rt::ForceMode mode;
    float mass;
    float damping;
    float push;        // along x, applied once before the first step
    float vAtOnce;     // velocity right after the call
    float vAfterStep;  // after one step
    float vAfterTwo;   // after a second step without a new push
};

class Forces : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(Forces, ChangeVelocityAsTheStepAndDampingSay) {
    const ForceCase& fc = GetParam();
    auto* g = object("Body", {0, 0});
    auto* rb = body(g);
    circle(g, 0.5f);
    // Mass has to be set before the push, because an impulse is divided by it at the call: 10 / 2
    // gives 5 right away.
    rb->setMass(fc.mass);
    rb->setLinearDamping(fc.damping);
    rb->addForce({fc.push, 0}, fc.mode);
    EXPECT_NEAR(rb->velocity().x, fc.vAtOnce, 1e-4f);
    steps(1);
    EXPECT_NEAR(rb->velocity().x, fc.vAfterStep, 1e-4f);
    // The position advances with the velocity the step ends with, damping included. ForceDamped
    // moves 0.02 / 1.64, not 0.02.
    EXPECT_NEAR(g->transform().position().x, fc.vAfterStep * kStep, 1e-5f);
    // A force must be used up by the first step. If it stayed on the body, the "Force" row would
    // reach 2 here instead of staying at 1.
    steps(1);
    EXPECT_NEAR(rb->velocity().x, fc.vAfterTwo, 1e-4f);
    EXPECT_NEAR(rb->speed(), std::fabs(fc.vAfterTwo), 1e-4f);
}

// Force rows gain push / mass * step: 100 / 2 * 0.02 = 1. In ForceDamped the same step also damps
// that gain, 1 / (1 + 0.02 * 32) = 1 / 1.64, and the next step divides once more.
INSTANTIATE_TEST_SUITE_P(
    Table, Forces,
    ::testing::Values(
        // Force: F / m over one step, then no more.
        ForceCase{"Force", rt::ForceMode::Force, 2, 0, 100, 0, 1.0f, 1.0f},
        // Impulse: J / m at once.
        ForceCase{"Impulse", rt::ForceMode::Impulse, 2, 0, 10, 5, 5, 5},
        // Damping c divides the velocity by 1 + step * c every step.
        ForceCase{"ImpulseDamped", rt::ForceMode::Impulse, 2, 16, 10, 5, 5 / 1.32f, 5 / 1.32f / 1.32f},
        ForceCase{"ForceDamped", rt::ForceMode::Force, 2, 32, 100, 0, 1 / 1.64f, 1 / 1.64f / 1.64f},
        // A heavier body moves less for the same push.
        ForceCase{"Heavy", rt::ForceMode::Impulse, 50, 0, 10, 0.2f, 0.2f, 0.2f}),
    test_support::CaseName{});

// Both modes are tried, since an impulse would show at once and a plain force only after a step.
TEST_F(PhysicsTest, ForcesDoNotMoveKinematicOrStaticBodies) {
    for (rt::BodyType type : {rt::BodyType::Kinematic, rt::BodyType::Static}) {
        auto* g = object("Body", {0, 0});
        auto* rb = body(g, type);
        rb->addForce({100, 0}, rt::ForceMode::Impulse);
        rb->addForce({100, 0});
        steps(2);
        EXPECT_EQ(rb->velocity(), Vec2{});
        EXPECT_EQ(g->transform().position(), Vec2{});
    }
}

TEST_F(PhysicsTest, MovePositionArrivesInOneStepAndKeepsTheVelocity) {
    for (rt::BodyType type : {rt::BodyType::Kinematic, rt::BodyType::Dynamic}) {
        auto* g = object("Mover", {0, 0});
        auto* rb = body(g, type);
        circle(g, 0.25f);
        // Strong damping must not shorten the move. Under a plain damped velocity the body would
        // cover only 0.5 / 1.32, about 0.38, of the 0.5 along x.
        rb->setLinearDamping(16);
        rb->movePosition({0.5f, 1});
        EXPECT_EQ(g->transform().position(), Vec2{});  // not before the step
        steps(1);
        EXPECT_NEAR(g->transform().position().x, 0.5f, 1e-4f);
        EXPECT_NEAR(g->transform().position().y, 1.0f, 1e-4f);
        // Whatever carries the body to its target must not remain as velocity, or the next step
        // would take it past x = 0.5.
        EXPECT_NEAR(rb->velocity().length(), 0.0f, 1e-4f);
        steps(1);
        EXPECT_NEAR(g->transform().position().x, 0.5f, 1e-4f);
        // The next mover is sent to the same spot, so this one has to be gone by then or the two
        // circles would overlap there.
        scene.destroyImmediate(g);
    }
}

TEST_F(PhysicsTest, SetPositionTeleportsAndCodeMovesReachTheBody) {
    auto* g = object("Body", {0, 0});
    auto* rb = body(g);
    circle(g, 0.5f);
    rb->setVelocity({1, 0});
    rb->setPosition({10, 5});
    // Unlike movePosition, this shows in both the body and the transform before a step has run.
    EXPECT_EQ(rb->position(), (Vec2{10, 5}));
    EXPECT_EQ(g->transform().position(), (Vec2{10, 5}));
    steps(1);
    EXPECT_NEAR(g->transform().position().x, 10.02f, 1e-4f);  // velocity kept
    // Moving the object by code moves the body before the next step.
    g->transform().setPosition({-4, -4});
    steps(1);
    // The step starts from the place set by code and adds 1 * 0.02, giving -3.98. Had the body's
    // old place won, x would be near 10.04.
    EXPECT_NEAR(rb->position().x, -4 + 0.02f, 1e-4f);
    EXPECT_NEAR(rb->position().y, -4, 1e-4f);
}

TEST_F(PhysicsTest, ConstraintsFreezeAxesAndRotation) {
    auto* g = object("Body", {0, 0});
    auto* rb = body(g);
    circle(g, 0.5f);
    rb->setConstraints(rt::kFreezePositionX | rt::kFreezeRotation);
    rb->setVelocity({3, 4});
    rb->setAngularVelocity(90);
    // The frozen x axis is pushed in two ways, by a velocity and by a force, and neither may move
    // it.
    rb->addForce({500, 0});
    steps(5);
    EXPECT_EQ(g->transform().position().x, 0.0f);
    // The free axis keeps its speed: 5 steps * 4 * 0.02 = 0.4.
    EXPECT_NEAR(g->transform().position().y, 5 * 4 * kStep, 1e-4f);
    EXPECT_EQ(g->transform().rotation(), 0.0f);

    rb->setConstraints(rt::kConstraintsNone);
    rb->setAngularVelocity(90);
    steps(5);
    // Angles are in degrees: 90 per second over 5 steps of 0.02 is 9, with half a degree of
    // tolerance.
    EXPECT_NEAR(g->transform().rotation(), 90 * 5 * kStep, 0.5f);
}

TEST_F(PhysicsTest, MassSurvivesColliderChanges) {
    auto* g = object("Body", {0, 0});
    auto* rb = body(g);
    auto* c = circle(g, 0.5f);
    rb->setMass(4);
    c->setRadius(3);  // a bigger shape must not change the body's mass
    steps(1);
    rb->addForce({8, 0}, rt::ForceMode::Impulse);
    // 8 / 4 = 2. A mass worked out again from the larger circle would give another velocity.
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);
}

// The monster's near edge is at 2 - 0.25 = 1.75. Radius 0.5 falls short of it, 2 reaches it, 1
// falls short again, and radius 1 shifted by 1.5 spans 0.5 to 2.5 and touches once more.
TEST_F(PhysicsTest, ChangingTheRadiusAtRunTimeTakesEffectNextStep) {
    auto* trap = object("Trap", {0, 0});
    auto* col = circle(trap, 0.5f, true);
    auto* log = trap->addComponent<Recorder>();
    auto* monster = object("Monster", {2, 0});
    body(monster);
    circle(monster, 0.25f);
    steps(2);
    EXPECT_TRUE(log->log.empty());

    col->setRadius(2.0f);
    // The bounds follow the new radius at once, while the contact calls wait for the step.
    EXPECT_NEAR(col->bounds().width, 4.0f, 1e-3f);
    steps(1);
    // The whole log is compared, so a second enter or an early stay would fail too.
    EXPECT_EQ(log->log, (std::vector<std::string>{"enter:Monster"}));
    steps(1);
    EXPECT_EQ(log->log.back(), "stay:Monster");  // a new shape is not a new contact
    col->setRadius(1.0f);
    steps(1);
    EXPECT_EQ(log->log.back(), "exit:Monster");
    col->setOffset({1.5f, 0});
    steps(1);
    EXPECT_EQ(log->log.back(), "enter:Monster");
}

// The inside and outside points are in world space and lie close to an edge of the scaled box,
// except Mirrored's outside point, which is the centre of the box if the flip were ignored.
struct ScaleCase {
    const char* name;
    Vec2 parentScale;
    Vec2 ownScale;
    Vec2 inside;
    Vec2 outside;
};

class Scaling : public PhysicsTest, public ::testing::WithParamInterface<ScaleCase> {};

// Unscaled, the box spans x 0.5 to 1.5. Offset and size both scale, so Doubled spans 1 to 3, and
// Mirrored spans -1.5 to -0.5.
TEST_P(Scaling, CollidersFollowWorldScale) {
    const ScaleCase& sc = GetParam();
    auto* parent = object("Parent", {0, 0});
    parent->transform().setLocalScale(sc.parentScale);
    auto* g = object("Shape", {0, 0}, parent);
    g->transform().setLocalScale(sc.ownScale);
    auto* c = g->addComponent<rt::BoxCollider2D>();
    c->setSize({1, 1});
    c->setOffset({1, 0});
    EXPECT_TRUE(c->overlapPoint(sc.inside));
    EXPECT_FALSE(c->overlapPoint(sc.outside));
    // Scale changes reach the shape without a step.
    g->transform().setLocalScale({sc.ownScale.x * 3, sc.ownScale.y * 3});
    // Tripling pushes the near edge past the inside point as the offset grows too: for Unit the
    // box now starts at 1.5, beyond 1.4.
    EXPECT_FALSE(c->overlapPoint(sc.inside));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Scaling,
    ::testing::Values(ScaleCase{"Unit", {1, 1}, {1, 1}, {1.4f, 0}, {1.6f, 0}},
                      ScaleCase{"Doubled", {2, 2}, {1, 1}, {2.9f, 0}, {0.9f, 0}},
                      ScaleCase{"Stretched", {1, 1}, {2, 1}, {2.9f, 0.4f}, {2.9f, 0.6f}},
                      // Facing left mirrors the offset.
                      ScaleCase{"Mirrored", {-1, 1}, {1, 1}, {-1.4f, 0}, {1.0f, 0}}),
    test_support::CaseName{});

// A circle stays round under uneven scale: 0.5 * 3 gives radius 1.5 even along x, where the scale
// is 1.
TEST_F(PhysicsTest, CircleTakesTheLargerScale) {
    auto* g = object("Round", {0, 0});
    g->transform().setLocalScale({1, 3});
    auto* c = circle(g, 0.5f);
    EXPECT_TRUE(c->overlapPoint({1.4f, 0}));
    EXPECT_FALSE(c->overlapPoint({1.6f, 0}));
}

TEST_F(PhysicsTest, ColliderOnAChildOfARotatingBodyTurnsWithIt) {
    auto* g = object("Spinner", {0, 0});
    auto* rb = body(g);
    auto* arm = object("Arm", {2, 0}, g);
    auto* c = circle(arm, 0.25f);
    rb->setAngularDamping(0);
    // This is 90 / 0.2 = 450 degrees per second, or 9 per step. Angular damping is zeroed first so
    // that the turn comes out whole.
    rb->setAngularVelocity(90 / (10 * kStep));  // a quarter turn in 10 steps
    steps(10);
    EXPECT_NEAR(g->transform().rotation(), 90.0f, 0.5f);
    // The only shape sits 2 units off the body's origin. A turn about that shape's own centre
    // would leave the arm at (2, 0), so this also checks that the body turns about its origin.
    EXPECT_TRUE(c->overlapPoint({0, 2}));
    EXPECT_NEAR(arm->transform().position().y, 2.0f, 0.02f);
}

TEST_F(PhysicsTest, ConcavePolygonKeepsItsNotch) {
    // An L: the square (1..2, 1..2) is cut out of (0..2, 0..2).
    auto* g = object("L", {0, 0});
    auto* c = g->addComponent<rt::PolygonCollider2D>();
    c->setPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_TRUE(c->overlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(c->overlapPoint({1.5f, 0.5f}));
    EXPECT_TRUE(c->overlapPoint({0.5f, 0.5f}));
    // This point is in the notch, and a convex hull around the corners would wrongly contain its
    // near half, so the outline must not be simplified to one.
    EXPECT_FALSE(c->overlapPoint({1.5f, 1.5f}));
    // The same outline given clockwise, on a mirrored object.
    auto* m = object("Mirror", {10, 0});
    m->transform().setLocalScale({-1, 1});
    auto* mc = m->addComponent<rt::PolygonCollider2D>();
    mc->setPoints({{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}});
    // Mirrored at x = 10, local x becomes 10 - x: 9.5 is local 0.5 in the upright arm, and 8.5 is
    // local 1.5 in the notch.
    EXPECT_TRUE(mc->overlapPoint({9.5f, 1.5f}));
    EXPECT_FALSE(mc->overlapPoint({8.5f, 1.5f}));
    // Too few distinct corners give no shape (and no crash).
    c->setPoints({{0, 0}, {1, 1}, {2, 2}});
    // The three points lie on one line and enclose no area, so the collider gives up the shape it
    // had and leaves the world.
    EXPECT_FALSE(c->inWorld());
}

TEST_F(PhysicsTest, CapsuleHasRoundEnds) {
    auto* g = object("Capsule", {0, 0});
    auto* c = g->addComponent<rt::CapsuleCollider2D>();
    c->setSize({1, 3});
    // Size 1 x 3 means end radius 0.5 around (0, 1) and (0, -1). The point (0.45, 1.4) is about
    // 0.6 from the upper centre, so it is outside, though a box of that size would hold it.
    EXPECT_TRUE(c->overlapPoint({0, 1.45f}));
    EXPECT_TRUE(c->overlapPoint({0.45f, 0.9f}));
    EXPECT_FALSE(c->overlapPoint({0.45f, 1.4f}));  // outside the round end
    c->setDirection(rt::CapsuleCollider2D::Direction::Horizontal);
    c->setSize({3, 1});
    EXPECT_TRUE(c->overlapPoint({1.45f, 0}));
    EXPECT_FALSE(c->overlapPoint({1.4f, 0.45f}));
}

TEST_F(PhysicsTest, ADestroyedBodyLeavesItsChildCollidersStatic) {
    auto* g = object("Carrier", {0, 0});
    auto* rb = body(g);
    auto* child = object("Box", {1, 0}, g);
    auto* c = box(child, {1, 1});
    steps(1);
    // The child has no body of its own, so its collider belongs to the one on its parent.
    EXPECT_EQ(c->attachedRigidbody(), rb);
    scene.destroy(rb);
    steps(1);
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    EXPECT_TRUE(c->overlapPoint({1, 0}));
    // The box still answers queries, yet the count is 0: a collider without a rigidbody does not
    // add to it.
    EXPECT_EQ(world->bodyCount(), 0u);
}

}  // namespace
