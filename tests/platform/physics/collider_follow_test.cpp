// Colliders that follow their objects: a collider moved, turned, scaled or given a new parent
// reports the contacts and answers the queries that a collider built fresh at its new placement
// does. Each case runs three times in a room of its own: the collider built at the first placement
// and changed to the second ("changed"), and a collider built at each placement ("from", "to").
//
//   - before the change, "changed" hears what "from" hears;
//   - in the step after the change, it hears the difference: exits for what only "from" touched,
//     enters for what only "to" touches, stays for what both touch;
//   - from then on it hears what "to" hears, the calls reach the object of the same body, and
//     overlap, ray and point queries give what they give for "to".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "support/case_name.h"

namespace {

using rt::Vec2;

std::string text(Vec2 v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.4f,%.4f", static_cast<double>(v.x), static_cast<double>(v.y));
    return buf;
}

// One contact call: "enter", "stay" or "exit", the other collider's object, trigger or solid,
// and for a solid enter or stay the normal and points.
struct Call {
    std::string kind;
    std::string other;
    std::string detail;
    std::string str() const { return kind + " " + other + detail; }
};
using Step = std::vector<Call>;

// Notes the contact calls its object receives, one list per physics step.
class CallLog : public rt::Component {
public:
    void onTriggerEnter2D(rt::Collider2D& o) override { note("enter", o, " trigger"); }
    void onTriggerStay2D(rt::Collider2D& o) override { note("stay", o, " trigger"); }
    void onTriggerExit2D(rt::Collider2D& o) override { note("exit", o, " trigger"); }
    void onCollisionEnter2D(const rt::Collision2D& c) override { note("enter", *c.collider, solid(c)); }
    void onCollisionStay2D(const rt::Collision2D& c) override { note("stay", *c.collider, solid(c)); }
    void onCollisionExit2D(const rt::Collision2D& c) override { note("exit", *c.collider, " solid"); }
    std::vector<Step> steps;

private:
    static std::string solid(const rt::Collision2D& c) {
        std::string s = " solid n=" + text(c.normal);
        for (int i = 0; i < c.contactCount; ++i) s += " p=" + text(c.contacts[static_cast<std::size_t>(i)].point);
        return s;
    }
    void note(const char* kind, rt::Collider2D& other, std::string detail) {
        steps.back().push_back({kind, other.gameObject().name(), std::move(detail)});
    }
};

enum class Shape { Circle, Box, Capsule, Polygon };

// Where the collider's object hangs. HolderA and HolderB are frozen dynamic bodies, SlotA a
// plain child of HolderA, Stand a plain object without a body. Carrier: the collider's object
// hangs below a plain object "Carrier", which hangs below HolderA or HolderB; a change between
// two carrier placements gives the carrier its new parent, not the collider's object.
enum class Parent { OwnBody, OwnStatic, HolderA, SlotA, HolderB, Stand, CarrierOnA, CarrierOnB };

struct Placement {
    Parent parent = Parent::HolderA;
    Vec2 local{};
    float degrees = 0;
    Vec2 scale{1, 1};
    Vec2 carrierLocal{};  // the carrier's place below its holder
};

bool onCarrier(Parent p) { return p == Parent::CarrierOnA || p == Parent::CarrierOnB; }

// The holder whose object hears the collider's calls besides its own object ("" for none).
std::string hostHolder(Parent p) {
    switch (p) {
        case Parent::HolderA:
        case Parent::SlotA:
        case Parent::CarrierOnA: return "HolderA";
        case Parent::HolderB:
        case Parent::CarrierOnB: return "HolderB";
        default: return "";
    }
}

constexpr int kStepsBefore = 3;  // steps at the first placement
constexpr int kStepsAfter = 3;   // steps after the change

// The room: two holders, a stand and a grid of small frozen probe bodies around them. Frozen
// dynamic bodies touch each other (solid and trigger) and never move, so the three runs of a
// case see the same world apart from the collider under test.
class Room {
public:
    Room(Shape shape, bool trigger, const Placement& at) {
        rt::Time::reset();
        world_ = &rt::PhysicsWorld::of(scene_);
        holderA_ = frozenBody("HolderA", {0, 0});
        slotA_ = scene_.createObject("SlotA", holderA_);
        slotA_->transform().setLocalPosition({1.5f, 0});
        holderB_ = frozenBody("HolderB", {0, 4});
        stand_ = scene_.createObject("Stand");
        stand_->transform().setPosition({0, -4});
        logA_ = holderA_->addComponent<CallLog>();
        logB_ = holderB_->addComponent<CallLog>();
        for (int iy = 0; iy <= 20; ++iy)
            for (int ix = 0; ix <= 10; ++ix) {
                rt::GameObject* p = frozenBody(std::string("P").append(std::to_string(iy * 11 + ix)),
                                               {-3.0f + 0.6f * static_cast<float>(ix), -6.0f + 0.6f * static_cast<float>(iy)});
                p->addComponent<rt::CircleCollider2D>()->setRadius(0.15f);
            }
        subject_ = scene_.createObject("Subject");
        log_ = subject_->addComponent<CallLog>();
        carrier_ = scene_.createObject("Carrier");
        place(at);
        if (at.parent == Parent::OwnBody) {
            auto* rb = subject_->addComponent<rt::Rigidbody2D>();
            rb->setConstraints(rt::kFreezeAll);
        }
        collider_ = addShape(shape);
        collider_->setTrigger(trigger);
    }

    // Gives the collider's object (or its carrier) the new placement.
    void moveTo(const Placement& from, const Placement& to) {
        if (onCarrier(from.parent) && onCarrier(to.parent)) {
            carrier_->setParent(to.parent == Parent::CarrierOnA ? holderA_ : holderB_, false);
            carrier_->transform().setLocalPosition(to.carrierLocal);
            setLocal(to);
            return;
        }
        place(to);
    }

    void step() {
        for (CallLog* l : {log_, logA_, logB_}) l->steps.emplace_back();
        runner_.frame(rt::Time::kFixedDeltaTime);
    }

    // What the queries say about the collider under test.
    std::vector<std::string> queries() {
        std::vector<std::string> out;
        std::vector<rt::Collider2D*> found;
        std::string points;
        for (int iy = 0; iy <= 48; ++iy)
            for (int ix = 0; ix <= 24; ++ix) {
                Vec2 p{-3.0f + 0.25f * static_cast<float>(ix) + 0.01f, -6.0f + 0.25f * static_cast<float>(iy) + 0.01f};
                world_->overlapPointAll(p, found);
                points += std::count(found.begin(), found.end(), collider_) ? '#' : '.';
            }
        out.push_back("points " + points);
        for (Vec2 c : {Vec2{0.8f, 0}, Vec2{1.6f, 0.6f}, Vec2{0, 4}, Vec2{0.5f, -3.5f}}) {
            world_->overlapCircleAll(c, 0.3f, found);
            out.push_back("circle " + text(c) + (std::count(found.begin(), found.end(), collider_) ? " hit" : " miss"));
            world_->overlapBoxAll(c, {0.4f, 0.2f}, 30, found);
            out.push_back("box " + text(c) + (std::count(found.begin(), found.end(), collider_) ? " hit" : " miss"));
        }
        std::vector<rt::RaycastHit2D> hits;
        for (int i = 0; i <= 24; ++i) {
            float t = -6.0f + 0.5f * static_cast<float>(i);
            for (auto [from, to] : {std::pair{Vec2{-4, t}, Vec2{4, t}}, std::pair{Vec2{t * 0.5f, -7}, Vec2{t * 0.5f, 7}}}) {
                world_->linecastAll(from, to, hits);
                for (const rt::RaycastHit2D& h : hits)
                    if (h.collider == collider_)
                        out.push_back("ray " + text(from) + " at " + text(h.point) + " n=" + text(h.normal));
            }
        }
        rt::Rect b = collider_->bounds();
        out.push_back("bounds " + text({b.x, b.y}) + " " + text({b.width, b.height}));
        out.push_back("closest " + text(collider_->closestPoint({3, 1})));
        rt::Rigidbody2D* rb = collider_->attachedRigidbody();
        out.push_back(std::string("body ") + (rb ? rb->gameObject().name() : "none"));
        return out;
    }

    const std::vector<Step>& subjectCalls() const { return log_->steps; }
    const std::vector<Step>& holderCalls(const std::string& holder) const {
        return holder == "HolderA" ? logA_->steps : logB_->steps;
    }

private:
    rt::GameObject* frozenBody(const std::string& name, Vec2 at) {
        rt::GameObject* g = scene_.createObject(name);
        g->transform().setPosition(at);
        g->addComponent<rt::Rigidbody2D>()->setConstraints(rt::kFreezeAll);
        return g;
    }

    rt::Collider2D* addShape(Shape shape) {
        switch (shape) {
            case Shape::Circle: {
                auto* c = subject_->addComponent<rt::CircleCollider2D>();
                c->setRadius(0.5f);
                c->setOffset({0.3f, 0});
                return c;
            }
            case Shape::Box: {
                auto* c = subject_->addComponent<rt::BoxCollider2D>();
                c->setSize({1.2f, 0.6f});
                c->setOffset({0.2f, 0.1f});
                return c;
            }
            case Shape::Capsule: {
                auto* c = subject_->addComponent<rt::CapsuleCollider2D>();
                c->setSize({0.6f, 1.6f});
                c->setOffset({0.1f, 0.2f});
                return c;
            }
            case Shape::Polygon: {
                // An L, split into convex pieces.
                auto* c = subject_->addComponent<rt::PolygonCollider2D>();
                c->setPoints({{-0.5f, -0.5f}, {0.7f, -0.5f}, {0.7f, -0.1f}, {-0.1f, -0.1f}, {-0.1f, 0.7f}, {-0.5f, 0.7f}});
                return c;
            }
        }
        return nullptr;
    }

    rt::GameObject* parentObject(Parent p) {
        switch (p) {
            case Parent::HolderA: return holderA_;
            case Parent::SlotA: return slotA_;
            case Parent::HolderB: return holderB_;
            case Parent::Stand: return stand_;
            case Parent::CarrierOnA:
            case Parent::CarrierOnB: return carrier_;
            default: return nullptr;
        }
    }

    void place(const Placement& at) {
        if (onCarrier(at.parent)) {
            carrier_->setParent(at.parent == Parent::CarrierOnA ? holderA_ : holderB_, false);
            carrier_->transform().setLocalPosition(at.carrierLocal);
        }
        subject_->setParent(parentObject(at.parent), false);
        setLocal(at);
    }

    void setLocal(const Placement& at) {
        subject_->transform().setLocalPosition(at.local);
        subject_->transform().setLocalRotation(at.degrees);
        subject_->transform().setLocalScale(at.scale);
    }

    rt::Scene scene_;
    rt::Runner runner_{scene_};
    rt::PhysicsWorld* world_ = nullptr;
    rt::GameObject *holderA_ = nullptr, *slotA_ = nullptr, *holderB_ = nullptr, *stand_ = nullptr;
    rt::GameObject *subject_ = nullptr, *carrier_ = nullptr;
    rt::Collider2D* collider_ = nullptr;
    CallLog *log_ = nullptr, *logA_ = nullptr, *logB_ = nullptr;
};

struct Change {
    const char* name;
    Placement from, to;
};

// Every change starts and ends where the collider touches some probes, and most end where it
// touches others than at the start.
const Change kChanges[] = {
    {"Moved", {Parent::HolderA, {0.8f, 0}}, {Parent::HolderA, {1.6f, 0.5f}}},
    {"Turned", {Parent::HolderA, {0.8f, 0}}, {Parent::HolderA, {0.8f, 0}, 70}},
    {"ScaledUp", {Parent::HolderA, {0.8f, 0}}, {Parent::HolderA, {0.8f, 0}, 0, {1.8f, 1.8f}}},
    {"ScaledDown", {Parent::HolderA, {0.8f, 0}, 0, {1.5f, 1.5f}}, {Parent::HolderA, {0.8f, 0}, 0, {0.6f, 0.6f}}},
    {"Stretched", {Parent::HolderA, {0.8f, 0}}, {Parent::HolderA, {0.8f, 0}, 0, {2.0f, 0.7f}}},
    {"Mirrored", {Parent::HolderA, {0.8f, 0}}, {Parent::HolderA, {0.8f, 0}, 0, {-1, 1}}},
    {"OwnBodyMovedTurnedAndScaled", {Parent::OwnBody, {0.5f, 0.5f}}, {Parent::OwnBody, {1.2f, -0.4f}, 30, {1.4f, 1.4f}}},
    {"StaticMovedTurnedAndScaled", {Parent::OwnStatic, {0.5f, 0.5f}}, {Parent::OwnStatic, {1.2f, -0.4f}, 30, {1.4f, 1.4f}}},
    {"ReparentedWithinItsBody", {Parent::HolderA, {0.8f, 0}}, {Parent::SlotA, {0.3f, 0.4f}}},
    {"ReparentedToAnotherBody", {Parent::HolderA, {0.8f, 0}}, {Parent::HolderB, {0.5f, -0.5f}}},
    {"ReparentedToAnotherBodyInPlace", {Parent::HolderA, {0.8f, 0}}, {Parent::HolderB, {0.8f, -4}}},
    {"ReparentedOffItsBody", {Parent::HolderA, {0.8f, 0}}, {Parent::Stand, {0.5f, 0.5f}}},
    {"ReparentedOntoABody", {Parent::Stand, {0.5f, 0.5f}}, {Parent::HolderA, {0.8f, 0}}},
    // The collider's own parent stays; the carrier above it moves to the other body in place.
    {"CarrierReparentedToAnotherBodyInPlace", {Parent::CarrierOnA, {0.3f, 0}, 0, {1, 1}, {0.5f, 0}},
     {Parent::CarrierOnB, {0.3f, 0}, 0, {1, 1}, {0.5f, -4}}},
};

struct ShapeKind {
    const char* name;
    Shape shape;
};
const ShapeKind kShapes[] = {
    {"Circle", Shape::Circle}, {"Box", Shape::Box}, {"Capsule", Shape::Capsule}, {"Polygon", Shape::Polygon}};

struct FollowCase {
    std::string name;
    Shape shape;
    bool trigger;
    Change change;
};

std::vector<FollowCase> allCases() {
    std::vector<FollowCase> out;
    for (const ShapeKind& s : kShapes)
        for (const Change& c : kChanges)
            for (bool trigger : {true, false})
                out.push_back({std::string(s.name) + "_" + c.name + (trigger ? "_Trigger" : "_Solid"), s.shape, trigger, c});
    return out;
}

std::vector<std::string> strs(const Step& calls) {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.str());
    return out;
}

std::vector<std::string> touching(const Step& calls) {
    std::vector<std::string> out;
    for (const Call& c : calls)
        if (c.kind != "exit") out.push_back(c.other);
    std::sort(out.begin(), out.end());
    return out;
}

class ColliderFollows : public ::testing::TestWithParam<FollowCase> {
protected:
    void SetUp() override {
        rt::Layers::resetMatrix();
        rt::Physics2D::setQueriesHitTriggers(true);
    }
    void TearDown() override { rt::Layers::resetMatrix(); }

    struct Run {
        std::vector<Step> subject, holderA, holderB;
        std::vector<std::string> queries;
    };
    static Run run(const FollowCase& fc, const Placement& start, const Placement* changeTo) {
        Room room(fc.shape, fc.trigger, start);
        for (int i = 0; i < kStepsBefore; ++i) room.step();
        if (changeTo) room.moveTo(start, *changeTo);
        for (int i = 0; i < kStepsAfter; ++i) room.step();
        return {room.subjectCalls(), room.holderCalls("HolderA"), room.holderCalls("HolderB"), room.queries()};
    }
};

TEST_P(ColliderFollows, AsAColliderBuiltAtItsNewPlacement) {
    const FollowCase& fc = GetParam();
    const Run changed = run(fc, fc.change.from, &fc.change.to);
    const Run from = run(fc, fc.change.from, nullptr);
    const Run to = run(fc, fc.change.to, nullptr);
    const int last = kStepsBefore + kStepsAfter - 1;
    const std::vector<std::string> touchedFrom = touching(from.subject[kStepsBefore - 1]);
    const std::vector<std::string> touchedTo = touching(to.subject[kStepsBefore]);
    ASSERT_FALSE(touchedFrom.empty()) << "the first placement touches no probe";
    ASSERT_FALSE(touchedTo.empty()) << "the second placement touches no probe";
    ASSERT_TRUE(touchedFrom != touchedTo || hostHolder(fc.change.from.parent) != hostHolder(fc.change.to.parent))
        << "the change makes no difference to check";

    for (int i = 0; i < kStepsBefore; ++i)
        EXPECT_EQ(strs(changed.subject[i]), strs(from.subject[i])) << "step " << i << " before the change";

    // The step after the change: the difference between the two placements.
    std::vector<std::string> expected;
    for (const std::string& o : touchedFrom)
        if (!std::binary_search(touchedTo.begin(), touchedTo.end(), o))
            expected.push_back(Call{"exit", o, fc.trigger ? " trigger" : " solid"}.str());
    for (const Call& c : to.subject[kStepsBefore]) {
        const bool was = std::binary_search(touchedFrom.begin(), touchedFrom.end(), c.other);
        expected.push_back(Call{was ? "stay" : "enter", c.other, c.detail}.str());
    }
    std::vector<std::string> got = strs(changed.subject[kStepsBefore]);
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected) << "the step after the change";

    for (int i = kStepsBefore + 1; i <= last; ++i)
        EXPECT_EQ(strs(changed.subject[i]), strs(to.subject[i])) << "step " << i << " after the change";

    // The calls reach the object of the body the collider hangs on at the time.
    for (const char* holder : {"HolderA", "HolderB"}) {
        const std::vector<Step>& heard = std::string(holder) == "HolderA" ? changed.holderA : changed.holderB;
        for (int i = 0; i <= last; ++i) {
            const Placement& at = i < kStepsBefore ? fc.change.from : fc.change.to;
            const Step none;
            EXPECT_EQ(strs(heard[i]), strs(hostHolder(at.parent) == holder ? changed.subject[i] : none))
                << holder << " in step " << i;
        }
    }

    EXPECT_EQ(changed.queries, to.queries);
}

INSTANTIATE_TEST_SUITE_P(Table, ColliderFollows, ::testing::ValuesIn(allCases()), test_support::CaseName{});

// A dynamic body whose collider changed its size in place turns under an off-centre hit as one
// built at that size: the rotational inertia follows the shapes.
class ReshapedBodyTurns : public ::testing::TestWithParam<ShapeKind> {
protected:
    void SetUp() override { rt::Layers::resetMatrix(); }
    void TearDown() override { rt::Layers::resetMatrix(); }

    // The target's rotation and angular velocity after a ball hits it above its centre.
    static std::pair<float, float> hit(Shape shape, bool scaleLater) {
        rt::Time::reset();
        rt::Scene scene;
        rt::Runner runner(scene);
        rt::PhysicsWorld::of(scene);
        rt::GameObject* target = scene.createObject("Target");
        target->addComponent<rt::Rigidbody2D>()->setAngularDamping(0);
        const Vec2 big{1.6f, 1.6f};
        if (!scaleLater) target->transform().setLocalScale(big);
        switch (shape) {
            case Shape::Circle: target->addComponent<rt::CircleCollider2D>()->setOffset({0.2f, 0.1f}); break;
            case Shape::Box: target->addComponent<rt::BoxCollider2D>()->setSize({0.8f, 1.2f}); break;
            case Shape::Capsule: target->addComponent<rt::CapsuleCollider2D>()->setSize({0.6f, 1.4f}); break;
            case Shape::Polygon:
                target->addComponent<rt::PolygonCollider2D>()->setPoints(
                    {{-0.5f, -0.5f}, {0.7f, -0.5f}, {0.7f, -0.1f}, {-0.1f, -0.1f}, {-0.1f, 0.7f}, {-0.5f, 0.7f}});
                break;
        }
        runner.frame(rt::Time::kFixedDeltaTime);
        if (scaleLater) target->transform().setLocalScale(big);
        rt::GameObject* ball = scene.createObject("Ball");
        ball->transform().setPosition({-3, 0.3f});
        auto* rb = ball->addComponent<rt::Rigidbody2D>();
        ball->addComponent<rt::CircleCollider2D>()->setRadius(0.2f);
        rb->setVelocity({20, 0});
        for (int i = 0; i < 20; ++i) runner.frame(rt::Time::kFixedDeltaTime);
        auto* body = target->getComponent<rt::Rigidbody2D>();
        return {body->rotation(), body->angularVelocity()};
    }
};

TEST_P(ReshapedBodyTurns, AsABodyBuiltAtThatSize) {
    const Shape shape = GetParam().shape;
    const auto [builtRotation, builtSpin] = hit(shape, false);
    const auto [reshapedRotation, reshapedSpin] = hit(shape, true);
    ASSERT_GT(std::fabs(builtSpin), 1.0f) << "the hit does not turn the target";
    EXPECT_NEAR(reshapedSpin, builtSpin, 0.01f * std::fabs(builtSpin));
    EXPECT_NEAR(reshapedRotation, builtRotation, 0.01f * std::fabs(builtRotation));
}

INSTANTIATE_TEST_SUITE_P(Table, ReshapedBodyTurns, ::testing::ValuesIn(kShapes), test_support::CaseName{});

}  // namespace
