// Who gets contact calls when objects come and lose handlers: the calls of a pair neither side
// takes are passed over, yet a handler added while the pair touches takes it up where it is
// (stays, then the exit, no enter), and a handler gets the same calls whether the objects around
// it have handlers or not.
#include <string>
#include <vector>

#include "physics_test_util.h"
#include "support/case_name.h"

namespace {

using physics_test::PhysicsTest;
using physics_test::Recorder;
using rt::Vec2;

// Pushes its body to the right every step (keeps a ball pressed against a wall).
class Pusher : public rt::Component {
public:
    void fixedUpdate() override {
        if (auto* rb = getComponent<rt::Rigidbody2D>()) rb->setVelocity({1.0f, 0.0f});
    }
};

// Takes trigger enters only: it learns on its first stay that it has no other call.
class EnterCounter : public rt::Component {
public:
    void onTriggerEnter2D(rt::Collider2D& other) override { seen.push_back(other.gameObject().name()); }
    std::vector<std::string> seen;
};

enum class Late {
    OnTheTriggersObject,      // the recorder joins the kinematic trigger's own object
    OnTheBodyOfAChildCollider,  // the ball's collider is on a child; the recorder joins the body's object
    OnASolidContact,          // a ball pressed against a wall; the recorder joins the ball
};

struct LateCase {
    const char* name;
    Late late;
};

class LateHandler : public PhysicsTest, public ::testing::WithParamInterface<LateCase> {};

TEST_P(LateHandler, TakesUpATouchingPairWithStaysThenItsExit) {
    const Late late = GetParam().late;
    const bool solid = late == Late::OnASolidContact;
    rt::GameObject* ball = object("Ball", {0, 0});
    rt::Rigidbody2D* rb = body(ball);
    rt::GameObject* target = ball;  // where the recorder goes
    rt::GameObject* other = nullptr;
    if (solid) {
        ball->addComponent<Pusher>();
        circle(ball, 0.3f);
        other = object("Wall", {0.8f, 0});
        box(other, {1, 1});
    } else {
        circle(object("Shape", {0, 0}, ball), 0.3f);
        other = object("Radar", {0.2f, 0});
        body(other, rt::BodyType::Kinematic);
        circle(other, 1.0f, true);
        if (late == Late::OnTheTriggersObject) target = other;
    }
    // Touching with no handler on either side: no call goes anywhere.
    steps(5);
    ASSERT_EQ(world->touchingPairCount(), 1u);

    Recorder* log = target->addComponent<Recorder>();
    steps(3);
    const std::string peer = target == ball ? other->name() : std::string("Shape");  // the ball's child
    const std::string stay = (solid ? "touch:" : "stay:") + peer;
    EXPECT_EQ(log->log, (std::vector<std::string>{stay, stay, stay}));

    if (solid) ball->getComponent<Pusher>()->setEnabled(false);
    rb->setVelocity({0, 0});
    ball->transform().setPosition({-5, 0});
    steps(2);
    ASSERT_EQ(log->log.size(), 4u);
    EXPECT_EQ(log->log.back(), (solid ? "leave:" : "exit:") + peer);
}

INSTANTIATE_TEST_SUITE_P(Table, LateHandler,
                         ::testing::Values(LateCase{"OnTheTriggersObject", Late::OnTheTriggersObject},
                                           LateCase{"OnTheBodyOfAChildCollider", Late::OnTheBodyOfAChildCollider},
                                           LateCase{"OnASolidContact", Late::OnASolidContact}),
                         test_support::CaseName{});

// Two rows of trigger zones crossed by the same probes; in one row the probes and half the zones
// carry handlers, in the other only the zones that record. Each recording zone gets the same
// calls in both rows, and so do the probes that record.
TEST_F(PhysicsTest, AHandlerGetsTheSameCallsWhetherItsNeighboursHaveHandlersOrNot) {
    constexpr int kZones = 12;
    struct Row {
        std::vector<Recorder*> zones;
        std::vector<rt::Rigidbody2D*> probes;
        Recorder* probeLog = nullptr;
    };
    auto makeRow = [&](float y, bool crowded) {
        Row row;
        for (int i = 0; i < kZones; ++i) {
            rt::GameObject* z = object("Zone" + std::to_string(i), {static_cast<float>(i), y});
            circle(z, 0.5f, true);
            if (i % 2 == 0) row.zones.push_back(z->addComponent<Recorder>());
            else if (crowded) z->addComponent<EnterCounter>();
        }
        for (int i = 0; i < 4; ++i) {
            rt::GameObject* p = object("Probe" + std::to_string(i), {static_cast<float>(i * 3) + 0.3f, y});
            row.probes.push_back(body(p, i % 2 ? rt::BodyType::Kinematic : rt::BodyType::Dynamic));
            circle(p, 0.7f, true);
            if (i == 0) row.probeLog = p->addComponent<Recorder>();
            else if (crowded) p->addComponent<Recorder>();
        }
        return row;
    };
    Row crowded = makeRow(0.0f, true);
    Row plain = makeRow(100.0f, false);
    for (int step = 0; step < 120; ++step) {
        const float v = (step / 30) % 2 ? -4.0f : 4.0f;
        for (Row* row : {&crowded, &plain})
            for (rt::Rigidbody2D* rb : row->probes) rb->setVelocity({v, 0});
        steps(1);
    }
    ASSERT_EQ(crowded.zones.size(), plain.zones.size());
    for (std::size_t i = 0; i < crowded.zones.size(); ++i) {
        EXPECT_FALSE(crowded.zones[i]->log.empty()) << "zone " << i * 2;
        EXPECT_EQ(crowded.zones[i]->log, plain.zones[i]->log) << "zone " << i * 2;
    }
    EXPECT_EQ(crowded.probeLog->log, plain.probeLog->log);
}

// A component found to lack stays still gets the enters of new pairs, and a handler that goes
// away leaves the other side's calls as they were.
TEST_F(PhysicsTest, HandlersThatLackSomeCallsOrGoAwayLeaveTheOtherCallsAsTheyWere) {
    rt::GameObject* zone = object("Zone", {0, 0});
    circle(zone, 0.5f, true);
    auto* enters = zone->addComponent<EnterCounter>();
    auto* zoneLog = zone->addComponent<Recorder>();
    rt::GameObject* probe = object("Probe", {0.2f, 0});
    body(probe, rt::BodyType::Kinematic);
    circle(probe, 0.5f, true);
    steps(3);
    EXPECT_EQ(enters->seen, (std::vector<std::string>{"Probe"}));
    scene.destroy(zoneLog);  // gone by the end of the next frame
    auto* probeLog = probe->addComponent<Recorder>();
    steps(2);
    EXPECT_EQ(probeLog->log, (std::vector<std::string>{"stay:Zone", "stay:Zone"}));
    // Out and back in: a new pair, whose enter reaches the counter again.
    probe->transform().setPosition({5, 0});
    steps(1);
    probe->transform().setPosition({0.2f, 0});
    steps(1);
    EXPECT_EQ(enters->seen, (std::vector<std::string>{"Probe", "Probe"}));
    EXPECT_EQ(probeLog->log, (std::vector<std::string>{"stay:Zone", "stay:Zone", "exit:Zone", "enter:Zone"}));
}

}  // namespace
