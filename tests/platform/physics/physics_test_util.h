// Helpers of the physics tests: a scene stepped one physics step per frame, and a
// component that records the contact calls it gets.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace physics_test {

// Logs "enter:Other", "stay:Other", "exit:Other" for trigger calls and "hit:", "touch:", "leave:"
// for solid ones, with the other collider's object name.
class Recorder : public rt::Component {
public:
    void onTriggerEnter2D(rt::Collider2D& other) override { note("enter", other, onEnter); }
    void onTriggerStay2D(rt::Collider2D& other) override { note("stay", other, onStay); }
    void onTriggerExit2D(rt::Collider2D& other) override { note("exit", other, onExit); }
    void onCollisionEnter2D(const rt::Collision2D& c) override {
        // The details are kept for enters and exits but not for stays, so collisions.front() is
        // the first hit and collisions.back() the latest hit or leave.
        collisions.push_back(c);
        note("hit", *c.collider, onEnter);
    }
    void onCollisionStay2D(const rt::Collision2D& c) override { note("touch", *c.collider, onStay); }
    void onCollisionExit2D(const rt::Collision2D& c) override {
        collisions.push_back(c);
        note("leave", *c.collider, onExit);
    }

    // Compares whole entries, kind and name together, and gives 0 for one that was never logged.
    int count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : log)
            if (e == entry) ++n;
        return n;
    }

    std::vector<std::string> log;
    std::vector<std::string>* copyTo = nullptr;  // a log that outlives the component
    std::vector<rt::Collision2D> collisions;
    // Shared by both kinds of contact: onEnter runs for "enter" and "hit", onStay for "stay" and
    // "touch", onExit for "exit" and "leave". One left empty is skipped.
    std::function<void(rt::Collider2D&)> onEnter, onStay, onExit;

private:
    // The entry is logged before the hook runs, so a hook that throws or destroys an object still
    // leaves its own call on record, and calls it sets off on this recorder come later in the log.
    void note(const char* what, rt::Collider2D& other, const std::function<void(rt::Collider2D&)>& hook) {
        log.push_back(std::string(what) + ":" + other.gameObject().name());
        if (copyTo) copyTo->push_back(log.back());
        if (hook) hook(other);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Time::reset();
        // The layer matrix and the trigger setting are static, not part of the scene, so they are
        // reset here and again in TearDown to keep one test's changes from reaching the next.
        rt::Layers::resetMatrix();
        rt::Physics2D::setQueriesHitTriggers(true);
        // world is null until this line, so a fixture that overrides SetUp has to call this one
        // first.
        world = &rt::PhysicsWorld::of(scene);
    }
    void TearDown() override {
        rt::Layers::resetMatrix();
        rt::Physics2D::setQueriesHitTriggers(true);
    }

    // Each frame is exactly one physics step.
    void steps(int n) {
        for (int i = 0; i < n; ++i) runner.frame(rt::Time::kFixedDeltaTime);
    }

    rt::GameObject* object(const std::string& name, rt::Vec2 at, rt::GameObject* parent = nullptr) {
        rt::GameObject* g = scene.createObject(name, parent);
        // With a parent, `at` is an offset from it; without one it is a world position.
        if (parent) g->transform().setLocalPosition(at);
        else g->transform().setPosition(at);
        return g;
    }
    rt::Rigidbody2D* body(rt::GameObject* g, rt::BodyType type = rt::BodyType::Dynamic) {
        auto* rb = g->addComponent<rt::Rigidbody2D>();
        rb->setBodyType(type);
        return rb;
    }
    rt::CircleCollider2D* circle(rt::GameObject* g, float radius, bool trigger = false) {
        auto* c = g->addComponent<rt::CircleCollider2D>();
        c->setRadius(radius);
        c->setTrigger(trigger);
        return c;
    }
    rt::BoxCollider2D* box(rt::GameObject* g, rt::Vec2 size, bool trigger = false) {
        auto* c = g->addComponent<rt::BoxCollider2D>();
        c->setSize(size);
        c->setTrigger(trigger);
        return c;
    }

    rt::Scene scene;
    // Must stay below scene: members are built in declaration order, and the runner is built from
    // the scene.
    rt::Runner runner{scene};
    rt::PhysicsWorld* world = nullptr;
};

}  // namespace physics_test
