// Many contact pairs at once: the pairs a world keeps from step to step follow the overlaps as
// probes sweep over a row of zones and leave and come back, and their calls come in pair order.
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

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
