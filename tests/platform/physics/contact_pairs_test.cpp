// Many contact pairs at once: the pairs a world keeps from step to step follow the overlaps as
// probes sweep over a row of zones and leave and come back, and their calls come in pair order.
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "physics_test_util.h"
#include "support/case_name.h"

namespace {

using physics_test::PhysicsTest;
using physics_test::Recorder;
using rt::Vec2;

constexpr int kZones = 40;
constexpr float kZoneRadius = 0.5f;
constexpr float kProbeRadius = 0.8f;

class ContactPairs : public PhysicsTest {
protected:
    // A row of static trigger zones one apart, each with its recorder.
    void makeZones() {
        for (int i = 0; i < kZones; ++i) {
            rt::GameObject* z = object("Zone" + std::to_string(i), {static_cast<float>(i), 0.0f});
            circle(z, kZoneRadius, true);
            zoneLogs.push_back(z->addComponent<Recorder>());
            zones.push_back(z);
        }
    }
    // The probes each zone has entered and not left, from its calls.
    std::set<std::string> open(const Recorder& log) const {
        std::set<std::string> in;
        for (const std::string& e : log.log) {
            const auto colon = e.find(':');
            const std::string kind = e.substr(0, colon), other = e.substr(colon + 1);
            if (kind == "enter") {
                EXPECT_TRUE(in.insert(other).second) << "a second enter of " << other;
            } else if (kind == "stay") {
                EXPECT_TRUE(in.count(other)) << "a stay of " << other << " without its enter";
            } else if (kind == "exit") {
                EXPECT_EQ(in.erase(other), 1u) << "an exit of " << other << " without its enter";
            }
        }
        return in;
    }

    std::vector<rt::GameObject*> zones;
    std::vector<Recorder*> zoneLogs;
};

// Kinematic triggers are found by one pass over the shapes that are not on dynamic bodies, or,
// when a few kinematic shapes sit among many other shapes, by asking the tree: far-away static
// walls make the second case.
struct CrowdCase {
    const char* name;
    int farWalls;
};

class ContactPairsCrowd : public ContactPairs, public ::testing::WithParamInterface<CrowdCase> {};

TEST_P(ContactPairsCrowd, PairsFollowTheOverlapsWhileProbesSweepLeaveAndComeBack) {
    makeZones();
    for (int i = 0; i < GetParam().farWalls; ++i)
        box(object("Wall" + std::to_string(i), {static_cast<float>(i % 40), 50.0f + static_cast<float>(i / 40)}), {0.9f, 0.9f});
    // Kinematic and dynamic probes moving along the row at different speeds, back and forth.
    struct Probe {
        rt::GameObject* g;
        rt::Rigidbody2D* rb;
        float speed;
    };
    std::vector<Probe> probes;
    for (int i = 0; i < 12; ++i) {
        rt::GameObject* g = object("Probe" + std::to_string(i), {static_cast<float>(i * 3) + 0.37f, 0.1f * static_cast<float>(i % 3)});
        rt::Rigidbody2D* rb = body(g, i % 2 ? rt::BodyType::Kinematic : rt::BodyType::Dynamic);
        circle(g, kProbeRadius, true);
        probes.push_back({g, rb, 3.0f + 0.7f * static_cast<float>(i)});
    }
    std::size_t checked = 0;
    for (int step = 0; step < 240; ++step) {
        // Positions as this step will find them.
        std::map<std::string, Vec2> at;
        for (Probe& p : probes) {
            const Vec2 pos = p.g->transform().position();
            if ((pos.x > kZones + 1.0f && p.speed > 0) || (pos.x < -2.0f && p.speed < 0)) p.speed = -p.speed;
            p.rb->setVelocity({p.speed, 0.0f});
            if (p.g->activeSelf()) at[p.g->name()] = pos;
        }
        steps(1);
        for (int z = 0; z < kZones; ++z) {
            const std::set<std::string> in = open(*zoneLogs[static_cast<std::size_t>(z)]);
            for (const auto& [name, pos] : at) {
                const float gap = std::hypot(pos.x - static_cast<float>(z), pos.y) - kZoneRadius - kProbeRadius;
                if (std::fabs(gap) < 1e-3f) continue;  // too close to call
                EXPECT_EQ(in.count(name), gap < 0 ? 1u : 0u) << "step " << step << ", zone " << z << ", " << name;
                ++checked;
            }
        }
        // Every few steps a probe goes back to its pool and another one comes back.
        if (step % 5 == 0) {
            Probe& p = probes[static_cast<std::size_t>(step / 5) % probes.size()];
            p.g->setActive(!p.g->activeSelf());
        }
    }
    EXPECT_GT(checked, 10000u);
    // What the zones hold open is what the world counts as touching.
    std::size_t openPairs = 0;
    for (Recorder* log : zoneLogs) openPairs += open(*log).size();
    EXPECT_EQ(world->touchingPairCount(), openPairs);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ContactPairsCrowd,
                         ::testing::Values(CrowdCase{"FewOtherShapes", 0}, CrowdCase{"AmongManyStaticWalls", 400}),
                         test_support::CaseName{});

// A kinematic trigger meets a circle or a box exactly where Box2D's own overlap test says the
// shapes overlap: a circle at every place around a turned box (and a kinematic box around a
// circle), near the edges and corners included.
struct ShapeMeetCase {
    const char* name;
    float degrees;        // the box's turn
    bool kinematicBox;    // the box moves and the circle stands, or the other way round
};

class ContactPairsShapes : public ContactPairs, public ::testing::WithParamInterface<ShapeMeetCase> {};

TEST_P(ContactPairsShapes, ACircleAndABoxMeetWhereBox2DSaysTheyOverlap) {
    constexpr float kRadius = 0.3f;
    const Vec2 size{1.0f, 0.6f};
    const float degrees = GetParam().degrees;
    struct Placed {
        Recorder* log;
        Vec2 boxAt, circleAt;
    };
    std::vector<Placed> placed;
    int index = 0;
    for (int iy = -12; iy <= 12; ++iy) {
        for (int ix = -12; ix <= 12; ++ix, ++index) {
            // Each pair has a cell of its own, far from the others.
            const Vec2 cell{static_cast<float>(index % 25) * 6.0f, static_cast<float>(index / 25) * 6.0f};
            const Vec2 off{0.1f * static_cast<float>(ix) + 0.013f, 0.1f * static_cast<float>(iy) + 0.007f};
            rt::GameObject* b = object("Box" + std::to_string(index), cell);
            b->transform().setRotation(degrees);
            rt::GameObject* c = object("Circle" + std::to_string(index), cell + off);
            body(GetParam().kinematicBox ? b : c, rt::BodyType::Kinematic);
            box(b, size, true);
            circle(c, kRadius, true);
            placed.push_back({c->addComponent<Recorder>(), cell, cell + off});
        }
    }
    steps(1);
    b2PolygonShape boxShape;
    boxShape.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    b2CircleShape circleShape;
    circleShape.m_radius = kRadius;
    std::size_t met = 0, checked = 0;
    for (const Placed& p : placed) {
        b2Transform xb, xc;
        xb.Set(b2Vec2(p.boxAt.x, p.boxAt.y), degrees * b2_pi / 180.0f);
        xc.Set(b2Vec2(p.circleAt.x, p.circleAt.y), 0.0f);
        b2DistanceInput in;
        in.proxyA.Set(&circleShape, 0);
        in.proxyB.Set(&boxShape, 0);
        in.transformA = xc;
        in.transformB = xb;
        in.useRadii = false;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        if (std::fabs(out.distance - kRadius - boxShape.m_radius) < 1e-4f) continue;  // too close to call
        const bool overlap = b2TestOverlap(&circleShape, 0, &boxShape, 0, xc, xb);
        EXPECT_EQ(p.log->count("enter:Box" + p.log->gameObject().name().substr(6)), overlap ? 1 : 0)
            << "circle at " << p.circleAt.x - p.boxAt.x << ", " << p.circleAt.y - p.boxAt.y;
        met += overlap;
        ++checked;
    }
    // The grid reaches well inside and well outside the box.
    EXPECT_GT(met, 100u);
    EXPECT_GT(checked - met, 100u);
}

INSTANTIATE_TEST_SUITE_P(Turns, ContactPairsShapes,
                         ::testing::Values(ShapeMeetCase{"CircleMovesAroundAStraightBox", 0.0f, false},
                                           ShapeMeetCase{"CircleMovesAroundATurnedBox", 30.0f, false},
                                           ShapeMeetCase{"BoxTurnedOnItsCornerMovesAroundACircle", 45.0f, true},
                                           ShapeMeetCase{"TurnedBoxMovesAroundACircle", -70.0f, true}),
                         test_support::CaseName{});

// A trigger pair that no component on either side would hear is not kept (once its objects are
// known to take no trigger calls: a component counts as taking a call until its plain version has
// run once); it is kept from the step after a side starts taking calls (its enter goes out then),
// and a kept pair is kept until it ends, also once its listener is gone. The kinematic sweep's
// pairs and Box2D's own (a dynamic body's trigger) behave alike.
struct UnheardCase {
    const char* name;
    rt::BodyType moving;
};

class ContactPairsUnheard : public ContactPairs, public ::testing::WithParamInterface<UnheardCase> {};

TEST_P(ContactPairsUnheard, APairNobodyHearsIsNotKeptUntilASideListens) {
    rt::GameObject* zone = object("Zone", {0.0f, 0.0f});
    circle(zone, kZoneRadius, true);
    rt::GameObject* probe = object("Probe", {0.3f, 0.0f});
    rt::Rigidbody2D* rb = body(probe, GetParam().moving);
    rb->setGravityScale(0.0f);
    circle(probe, kProbeRadius, true);
    // One overlap from enter to exit shows that neither side takes a trigger call.
    steps(2);
    probe->transform().setPosition({5.0f, 0.0f});
    steps(1);
    probe->transform().setPosition({0.3f, 0.0f});
    steps(2);
    EXPECT_EQ(world->touchingPairCount(), 0u) << "nobody hears the overlap";

    auto* log = probe->addComponent<Recorder>();
    steps(1);
    EXPECT_EQ(log->log, (std::vector<std::string>{"enter:Zone"}));
    EXPECT_EQ(world->touchingPairCount(), 1u);
    steps(1);
    EXPECT_EQ(log->log, (std::vector<std::string>{"enter:Zone", "stay:Zone"}));

    // The listener goes; the pair stays kept while the shapes overlap, and ends when they part.
    scene.destroy(log);
    steps(1);
    EXPECT_EQ(world->touchingPairCount(), 1u);
    probe->transform().setPosition({5.0f, 0.0f});
    steps(1);
    EXPECT_EQ(world->touchingPairCount(), 0u);
    probe->transform().setPosition({0.3f, 0.0f});
    steps(1);
    EXPECT_EQ(world->touchingPairCount(), 0u) << "nobody hears it again";
}

INSTANTIATE_TEST_SUITE_P(Bodies, ContactPairsUnheard,
                         ::testing::Values(UnheardCase{"KinematicProbe", rt::BodyType::Kinematic},
                                           UnheardCase{"DynamicProbe", rt::BodyType::Dynamic}),
                         test_support::CaseName{});

TEST_F(ContactPairs, CallsComeInPairOrderWhenAColliderEntersAndLeavesSeveral) {
    makeZones();
    // A wide probe made after the zones: its pairs order by the zones' creation.
    rt::GameObject* probe = object("Probe", {10.5f, 0.0f});
    body(probe, rt::BodyType::Kinematic);
    rt::CircleCollider2D* reach = circle(probe, 2.2f, true);
    auto* log = probe->addComponent<Recorder>();
    steps(1);
    EXPECT_EQ(log->log, (std::vector<std::string>{"enter:Zone8", "enter:Zone9", "enter:Zone10", "enter:Zone11",
                                                  "enter:Zone12", "enter:Zone13"}));
    log->log.clear();
    reach->setEnabled(false);  // the exits go out at once
    EXPECT_EQ(log->log, (std::vector<std::string>{"exit:Zone8", "exit:Zone9", "exit:Zone10", "exit:Zone11",
                                                  "exit:Zone12", "exit:Zone13"}));
    EXPECT_EQ(world->touchingPairCount(), 0u);
    log->log.clear();
    // Back on, at a place where it overlaps some of the same zones: all are new again.
    probe->transform().setPosition({12.5f, 0.0f});
    reach->setEnabled(true);
    steps(1);
    EXPECT_EQ(log->log, (std::vector<std::string>{"enter:Zone10", "enter:Zone11", "enter:Zone12", "enter:Zone13",
                                                  "enter:Zone14", "enter:Zone15"}));
    log->log.clear();
    steps(1);
    EXPECT_EQ(log->log, (std::vector<std::string>{"stay:Zone10", "stay:Zone11", "stay:Zone12", "stay:Zone13",
                                                  "stay:Zone14", "stay:Zone15"}));
}

}  // namespace
