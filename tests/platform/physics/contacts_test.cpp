// Contact calls: their sequence, who gets them, and when they are re-reported or dropped.
#include <stdexcept>
#include <string>
#include <vector>

#include "physics_test_util.h"
#include "platform/core/log.h"
#include "support/case_name.h"

namespace {

using physics_test::PhysicsTest;
using physics_test::Recorder;
using rt::Vec2;

// The calls in a log must be one enter, at least one stay, then one exit, all about `other`.
void expectEnterStaysExit(const std::vector<std::string>& log, const std::string& other) {
    ASSERT_GE(log.size(), 3u) << "too few calls";
    EXPECT_EQ(log.front(), "enter:" + other);
    EXPECT_EQ(log.back(), "exit:" + other);
    for (std::size_t i = 1; i + 1 < log.size(); ++i) EXPECT_EQ(log[i], "stay:" + other) << "call " << i;
}

// How the walker crosses a 2x2 trigger zone at the origin, from x = -3 to x = 3 at 0.1 per step.
enum class Walk {
    DynamicBodyByVelocity,     // dynamic walker, static trigger zone
    KinematicBodyMovedByCode,  // kinematic walker moved through its transform (a wall probe)
    StaticColliderMovedByCode, // body-less walker moved by code; the zone sits on a body at rest
};

struct WalkCase {
    const char* name;
    Walk walk;
};

class TriggerWalk : public PhysicsTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(TriggerWalk, EnterThenStaysThenExitOnBothSides) {
    const Walk walk = GetParam().walk;
    auto* zone = object("Zone", {0, 0});
    box(zone, {2, 2}, true);
    if (walk == Walk::StaticColliderMovedByCode) body(zone, rt::BodyType::Dynamic);
    auto* zoneLog = zone->addComponent<Recorder>();

    auto* walker = object("Walker", {-3, 0});
    circle(walker, 0.25f, walk == Walk::StaticColliderMovedByCode ? false : walk == Walk::KinematicBodyMovedByCode);
    rt::Rigidbody2D* rb = nullptr;
    if (walk == Walk::DynamicBodyByVelocity) {
        rb = body(walker);
        rb->setVelocity({5, 0});
    } else if (walk == Walk::KinematicBodyMovedByCode) {
        body(walker, rt::BodyType::Kinematic);
    }
    auto* walkerLog = walker->addComponent<Recorder>();

    float enteredAt = 0;
    zoneLog->onEnter = [&](rt::Collider2D&) { enteredAt = walker->transform().position().x; };
    for (int i = 0; i < 60; ++i) {
        if (!rb) walker->transform().translate({0.1f, 0});
        steps(1);
    }
    ASSERT_GT(walker->transform().position().x, 2.5f);
    expectEnterStaysExit(zoneLog->log, "Walker");
    expectEnterStaysExit(walkerLog->log, "Zone");
    // The walker's edge reaches the zone's edge (x = -1) when its centre is at -1.25.
    EXPECT_NEAR(enteredAt, -1.2f, 0.11f);
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerWalk,
                         ::testing::Values(WalkCase{"DynamicBodyByVelocity", Walk::DynamicBodyByVelocity},
                                           WalkCase{"KinematicBodyMovedByCode", Walk::KinematicBodyMovedByCode},
                                           WalkCase{"StaticColliderMovedByCode", Walk::StaticColliderMovedByCode}),
                         test_support::CaseName{});

// A radar: a trigger circle on a kinematic body with two monsters (dynamic bodies) inside it.
class RadarTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        radar = object("Radar", {0, 0});
        body(radar, rt::BodyType::Kinematic);
        radarCol = circle(radar, 2.0f, true);
        radarLog = radar->addComponent<Recorder>();
        a = object("A", {1, 0});
        body(a);
        circle(a, 0.3f);
        aLog = a->addComponent<Recorder>();
        b = object("B", {-1, 0});
        body(b);
        circle(b, 0.3f);
        bLog = b->addComponent<Recorder>();
    }
    void clearLogs() {
        for (Recorder* r : {radarLog, aLog, bLog})
            if (r) r->log.clear();
    }
    rt::GameObject *radar = nullptr, *a = nullptr, *b = nullptr;
    rt::CircleCollider2D* radarCol = nullptr;
    Recorder *radarLog = nullptr, *aLog = nullptr, *bLog = nullptr;
};

TEST_F(RadarTest, SwitchingTheTriggerOffAndOnReportsEverythingInsideAgain) {
    steps(1);
    EXPECT_EQ(radarLog->log, (std::vector<std::string>{"enter:A", "enter:B"}));
    steps(3);
    EXPECT_EQ(radarLog->count("enter:A"), 1);
    clearLogs();

    radarCol->setEnabled(false);
    // Exits go out at once, to both sides.
    EXPECT_EQ(radarLog->log, (std::vector<std::string>{"exit:A", "exit:B"}));
    EXPECT_EQ(aLog->log, (std::vector<std::string>{"exit:Radar"}));
    radarCol->setEnabled(true);
    EXPECT_EQ(radarLog->log.size(), 2u);  // nothing more until the next step
    steps(1);
    EXPECT_EQ(radarLog->log, (std::vector<std::string>{"exit:A", "exit:B", "enter:A", "enter:B"}));
    EXPECT_EQ(aLog->log, (std::vector<std::string>{"exit:Radar", "enter:Radar"}));
    EXPECT_EQ(bLog->log, (std::vector<std::string>{"exit:Radar", "enter:Radar"}));
}

// The push-out box: switched on and off around every step, it hits what is inside every step.
class Pulser : public rt::Component {
public:
    rt::Collider2D* col = nullptr;
    void fixedUpdate() override {
        col->setEnabled(false);
        col->setEnabled(true);
    }
};

TEST_F(RadarTest, ATriggerPulsedEveryStepEntersEveryStep) {
    radar->addComponent<Pulser>()->col = radarCol;
    steps(5);
    EXPECT_EQ(aLog->count("enter:Radar"), 5);
    EXPECT_EQ(aLog->count("stay:Radar"), 0);
    EXPECT_EQ(radarLog->count("enter:B"), 5);
}

TEST_F(RadarTest, ReReportFromInsideAnExitCall) {
    // As the radar does when its list empties: the exit handler switches the trigger off and on.
    steps(2);
    radarLog->onExit = [&](rt::Collider2D&) {
        radarCol->setEnabled(false);
        radarCol->setEnabled(true);
    };
    clearLogs();
    scene.destroy(a);
    steps(1);  // a goes at the end of this frame; until then it takes no part in calls
    aLog = nullptr;
    EXPECT_EQ(radarLog->log, (std::vector<std::string>{"stay:B", "exit:A", "exit:B"}));
    EXPECT_EQ(bLog->log, (std::vector<std::string>{"stay:Radar", "exit:Radar"}));
    clearLogs();
    steps(1);
    EXPECT_EQ(radarLog->log, (std::vector<std::string>{"enter:B"}));
    EXPECT_EQ(bLog->log, (std::vector<std::string>{"enter:Radar"}));
}

TEST_F(RadarTest, ReReportFromInsideAnExitCallOfTheStep) {
    steps(2);
    radarLog->onExit = [&](rt::Collider2D&) {
        radarCol->setEnabled(false);
        radarCol->setEnabled(true);
    };
    clearLogs();
    a->transform().setPosition({10, 0});  // A leaves; its exit comes with this step's calls
    steps(1);
    // The switch inside the exit call ends B's contact at once and drops B's pending stay.
    EXPECT_EQ(radarLog->log, (std::vector<std::string>{"exit:A", "exit:B"}));
    EXPECT_EQ(bLog->log, (std::vector<std::string>{"exit:Radar"}));
    clearLogs();
    steps(1);
    EXPECT_EQ(radarLog->log, (std::vector<std::string>{"enter:B"}));
}

TEST_F(RadarTest, SimulatedOffEndsContactsAndOnReportsThemAgain) {
    steps(2);
    clearLogs();
    auto* rb = a->getComponent<rt::Rigidbody2D>();
    rb->setSimulated(false);
    EXPECT_EQ(radarLog->log, (std::vector<std::string>{"exit:A"}));
    rb->setVelocity({3, 0});
    steps(3);
    EXPECT_EQ(a->transform().position(), (Vec2{1, 0}));
    EXPECT_EQ(radarLog->count("stay:A"), 0);
    rb->setSimulated(true);
    steps(1);
    EXPECT_EQ(radarLog->count("enter:A"), 1);
}

TEST_F(RadarTest, OnlyActiveEnabledComponentsGetCalls) {
    auto* silent = radar->addComponent<Recorder>();
    silent->setEnabled(false);
    b->setActive(false);
    steps(2);
    EXPECT_TRUE(silent->log.empty());
    EXPECT_EQ(radarLog->log, (std::vector<std::string>{"enter:A", "stay:A"}));
    EXPECT_TRUE(bLog->log.empty());

    clearLogs();
    b->setActive(true);
    steps(1);
    EXPECT_EQ(radarLog->log, (std::vector<std::string>{"enter:B", "stay:A"}));

    // Deactivation ends the contact: the other side hears of it, the inactive side does not.
    clearLogs();
    b->setActive(false);
    EXPECT_EQ(radarLog->log, (std::vector<std::string>{"exit:B"}));
    EXPECT_TRUE(bLog->log.empty());
}

TEST_F(RadarTest, ContactsOfAnObjectDestroyedInTheSameStepAreDropped) {
    // A and B enter in the same step; the radar's first enter call destroys B.
    radarLog->onEnter = [&](rt::Collider2D& other) {
        if (other.gameObject().name() == "A") scene.destroy(b);
    };
    std::vector<std::string> bSaw;
    bLog->copyTo = &bSaw;
    steps(1);
    bLog = nullptr;  // gone with its object
    EXPECT_EQ(radarLog->log, (std::vector<std::string>{"enter:A"}));
    EXPECT_EQ(aLog->log, (std::vector<std::string>{"enter:Radar"}));
    EXPECT_TRUE(bSaw.empty());
    // B was never reported, so it gets no exit either.
    steps(1);
    EXPECT_EQ(radarLog->log, (std::vector<std::string>{"enter:A", "stay:A"}));

    // A reported contact ends with an exit when its object is destroyed.
    scene.destroy(a);
    steps(1);
    EXPECT_EQ(radarLog->log.back(), "exit:A");
    EXPECT_EQ(world->touchingPairCount(), 0u);
}

TEST_F(RadarTest, AContactCallThatThrowsSwitchesOnlyThatComponentOff) {
    rt::LogCapture capture;
    auto* neighbour = radar->addComponent<Recorder>();
    radarLog->onEnter = [](rt::Collider2D& other) {
        if (other.gameObject().name() == "A") throw std::runtime_error("radar broke");
    };
    steps(2);
    EXPECT_EQ(radarLog->log, (std::vector<std::string>{"enter:A"}));
    EXPECT_FALSE(radarLog->enabled());
    EXPECT_EQ(neighbour->log, (std::vector<std::string>{"enter:A", "enter:B", "stay:A", "stay:B"}));
    EXPECT_EQ(aLog->log, (std::vector<std::string>{"enter:Radar", "stay:Radar"}));
    ASSERT_EQ(capture.count(rt::LogLevel::Error), 1u) << capture.all();
    EXPECT_TRUE(capture.contains("Radar (physics_test::Recorder) onTriggerEnter2D threw: radar broke")) << capture.all();
}

TEST_F(RadarTest, DestroyingImmediatelyDuringCallsIsSafe) {
    radarLog->onEnter = [&](rt::Collider2D& other) {
        if (other.gameObject().name() == "A") scene.destroyImmediate(b);
    };
    steps(2);
    EXPECT_EQ(radarLog->log, (std::vector<std::string>{"enter:A", "stay:A"}));
}

TEST_F(PhysicsTest, ChildColliderReportsToItsBodysObject) {
    auto* player = object("Player", {0, 0});
    auto* rb = body(player);
    auto* playerLog = player->addComponent<Recorder>();
    auto* hitBox = object("HitBox", {0.5f, 0}, player);
    hitBox->setTag("PlayerHitBox");
    auto* hitCol = circle(hitBox, 0.25f, true);
    auto* hitLog = hitBox->addComponent<Recorder>();
    auto* zone = object("Zone", {3, 0});
    box(zone, {1, 1}, true);
    rt::Collider2D* seen = nullptr;
    auto* zoneLog = zone->addComponent<Recorder>();
    zoneLog->onEnter = [&](rt::Collider2D& other) { seen = &other; };

    rb->setVelocity({5, 0});
    steps(30);
    EXPECT_EQ(hitCol->attachedRigidbody(), rb);
    ASSERT_FALSE(playerLog->log.empty());
    EXPECT_EQ(playerLog->log.front(), "enter:Zone");
    EXPECT_EQ(hitLog->log.front(), "enter:Zone");
    EXPECT_EQ(playerLog->log, hitLog->log);
    ASSERT_EQ(seen, hitCol);
    EXPECT_TRUE(seen->compareTag("PlayerHitBox"));
    EXPECT_EQ(seen->attachedRigidbody(), rb);
    EXPECT_EQ(seen->gameObject().parent(), player);
    // The child's shape moved with the body.
    EXPECT_NEAR(hitCol->bounds().center().x, player->transform().position().x + 0.5f, 1e-3f);
}

TEST_F(PhysicsTest, LayersThatDoNotCollideGetNoContacts) {
    rt::Layers::setCollides(8, 9, false);
    auto make = [&](const char* name, float x, int layer, float vx) {
        auto* g = object(name, {x, 0});
        g->setLayer(layer);
        body(g)->setVelocity({vx, 0});
        circle(g, 0.5f);
        return g->addComponent<Recorder>();
    };
    auto* left = make("Left", -2, 8, 5);
    auto* right = make("Right", 2, 9, -5);
    auto* zone = object("Zone", {0, 3});
    zone->setLayer(8);
    box(zone, {1, 1}, true);
    auto* sameLayer = make("Same", -2, 8, 0);
    sameLayer->gameObject().transform().setPosition({0, 3});

    steps(40);
    EXPECT_TRUE(left->log.empty());
    EXPECT_TRUE(right->log.empty());
    // They passed through each other.
    EXPECT_GT(left->gameObject().transform().position().x, 2.0f);
    EXPECT_LT(right->gameObject().transform().position().x, -2.0f);
    // Same layer: contacts as usual.
    EXPECT_EQ(sameLayer->log.front(), "enter:Zone");
}

struct BounceCase {
    const char* name;
    float bounciness;
    float minVx, maxVx;  // the ball's velocity after the hit
};

class WallHit : public PhysicsTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(WallHit, SolidContactReportsDetailsToBothSides) {
    auto* wall = object("Wall", {3, 0});
    auto* wallCol = box(wall, {1, 4});
    wallCol->setMaterial({0.4f, GetParam().bounciness});
    auto* wallLog = wall->addComponent<Recorder>();
    auto* ball = object("Ball", {0, 0});
    auto* rb = body(ball);
    auto* ballCol = circle(ball, 0.5f);
    ballCol->setMaterial({0.4f, GetParam().bounciness});
    auto* ballLog = ball->addComponent<Recorder>();
    rb->setVelocity({5, 0});

    steps(30);
    ASSERT_FALSE(ballLog->collisions.empty());
    const rt::Collision2D& hit = ballLog->collisions.front();
    EXPECT_EQ(ballLog->log.front(), "hit:Wall");
    EXPECT_EQ(hit.collider, wallCol);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.ownCollider, ballCol);
    EXPECT_EQ(hit.ownRigidbody, rb);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);  // from the wall toward the ball
    EXPECT_NEAR(hit.relativeVelocity.x, -5.0f, 0.05f);
    ASSERT_GE(hit.contactCount, 1);
    EXPECT_NEAR(hit.contacts[0].point.x, 2.5f, 0.05f);

    ASSERT_FALSE(wallLog->collisions.empty());
    const rt::Collision2D& seen = wallLog->collisions.front();
    EXPECT_EQ(seen.collider, ballCol);
    EXPECT_EQ(seen.rigidbody, rb);
    EXPECT_NEAR(seen.normal.x, 1.0f, 1e-3f);
    EXPECT_NEAR(seen.relativeVelocity.x, 5.0f, 0.05f);

    EXPECT_GE(rb->velocity().x, GetParam().minVx);
    EXPECT_LE(rb->velocity().x, GetParam().maxVx);
    EXPECT_LT(ball->transform().position().x, 2.0f + 0.01f);  // never inside the wall
}

INSTANTIATE_TEST_SUITE_P(Materials, WallHit,
                         ::testing::Values(BounceCase{"Dead", 0.0f, -0.05f, 0.05f},
                                           BounceCase{"FullBounce", 1.0f, -5.1f, -4.9f}),
                         test_support::CaseName{});

TEST_F(PhysicsTest, BallLeavingAWallGetsAnExitWithoutPoints) {
    auto* wall = object("Wall", {3, 0});
    box(wall, {1, 4})->setMaterial({0.0f, 1.0f});
    auto* ball = object("Ball", {0, 0});
    auto* rb = body(ball);
    circle(ball, 0.5f)->setMaterial({0.0f, 1.0f});
    auto* log = ball->addComponent<Recorder>();
    rb->setVelocity({5, 0});
    steps(60);
    ASSERT_GE(log->log.size(), 2u);
    EXPECT_EQ(log->log.front(), "hit:Wall");
    EXPECT_EQ(log->log.back(), "leave:Wall");
    EXPECT_EQ(log->collisions.back().contactCount, 0);
}

TEST_F(PhysicsTest, SwitchingIsTriggerChangesTheKindOfContact) {
    auto* zone = object("Zone", {0, 0});
    auto* zoneCol = box(zone, {2, 2}, true);
    auto* visitor = object("Visitor", {0, 0});
    body(visitor);
    circle(visitor, 0.25f);
    auto* log = visitor->addComponent<Recorder>();
    steps(2);
    EXPECT_EQ(log->log, (std::vector<std::string>{"enter:Zone", "stay:Zone"}));
    zoneCol->setTrigger(false);
    steps(1);
    EXPECT_EQ(log->log, (std::vector<std::string>{"enter:Zone", "stay:Zone", "exit:Zone", "hit:Zone"}));
}


// A zone that switches between trigger and solid while a ball sits in it, on its own (static) or
// on a kinematic body (whose trigger pairs with dynamic bodies the world finds itself): one kind
// of contact ends and the other starts in the same step.
struct SwitchCase {
    const char* name;
    bool kinematicZone;
    bool startAsTrigger;
};

class TriggerSwitch : public PhysicsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(TriggerSwitch, EndsOneKindOfContactAndStartsTheOtherInOneStep) {
    const SwitchCase& p = GetParam();
    auto* zone = object("Zone", {0, 0});
    if (p.kinematicZone) body(zone, rt::BodyType::Kinematic);
    auto* zoneCol = box(zone, {2, 2}, p.startAsTrigger);
    auto* visitor = object("Visitor", {0.1f, 0});
    body(visitor);
    circle(visitor, 0.25f);
    auto* log = visitor->addComponent<Recorder>();
    steps(2);
    const std::vector<std::string> trigger{"enter:Zone", "stay:Zone"}, solid{"hit:Zone", "touch:Zone"};
    EXPECT_EQ(log->log, p.startAsTrigger ? trigger : solid);
    zoneCol->setTrigger(!p.startAsTrigger);
    steps(1);
    std::vector<std::string> want = p.startAsTrigger ? trigger : solid;
    want.push_back(p.startAsTrigger ? "exit:Zone" : "leave:Zone");
    want.push_back(p.startAsTrigger ? "hit:Zone" : "enter:Zone");
    EXPECT_EQ(log->log, want);
}

INSTANTIATE_TEST_SUITE_P(Table, TriggerSwitch,
                         ::testing::Values(SwitchCase{"StaticTriggerBecomesSolid", false, true},
                                           SwitchCase{"StaticSolidBecomesTrigger", false, false},
                                           SwitchCase{"KinematicTriggerBecomesSolid", true, true},
                                           SwitchCase{"KinematicSolidBecomesTrigger", true, false}),
                         test_support::CaseName{});

}  // namespace
