// One frame of a busy scene with N objects with per-frame calls, N/2 running routines and 0.43 N
// physics bodies (a crowded slime room), reported in microseconds per frame at 250, 1,000 and
// 4,000 objects. And one frame of a scene whose components mostly define no per-frame hook
// (managers, markers, UI pieces).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace {

class Spinner : public rt::Component {
public:
    void update() override {
        angle += 90.0f * rt::Time::deltaTime();
        transform().setLocalRotation(angle);
    }
    float angle = 0;
};

rt::Routine pulse(rt::Component* self) {
    while (true) {
        self->transform().setLocalScale({1.1f, 1.1f});
        co_await rt::WaitForSeconds(0.05f);
        self->transform().setLocalScale({1.0f, 1.0f});
        co_await rt::NextFrame{};
    }
}

// range(0) objects under one parent, as in a crowded slime room: every object turns each frame,
// half of them pulse their scale in a routine, and 43 in 100 carry a dynamic body with a circle
// collider, one a unit apart, 30 to a row. The room grows with the count, so the crowd stays as
// dense and the work per object stays the same; at 1,000 it is the room of 430 bodies.
void BM_Frame(benchmark::State& state) {
    rt::Time::reset();
    rt::Scene scene;
    rt::Runner runner(scene);
    const rt::PhysicsWorld& world = *scene.addSystem<rt::PhysicsWorld>();
    auto* root = scene.createObject("Monsters");
    const auto count = static_cast<int>(state.range(0));
    const int bodies = count * 43 / 100;
    const int rows = std::max(1, (bodies + 29) / 30);
    for (int i = 0; i < count; ++i) {
        auto* g = scene.createObject(std::string("M").append(std::to_string(i)), root);
        g->transform().setLocalPosition({static_cast<float>(i % 30), static_cast<float>((i / 30) % rows)});
        auto* s = g->addComponent<Spinner>();
        if (i < count / 2) s->startRoutine("Pulse", pulse(s));
        if (i < bodies) {
            auto* rb = g->addComponent<rt::Rigidbody2D>();
            rb->setLinearDamping(16.0f);
            g->addComponent<rt::CircleCollider2D>()->setRadius(0.4f);
            rb->setVelocity({(i % 7) - 3.0f, (i % 5) - 2.0f});
        }
    }
    // Let the first pushes die down before measuring.
    runner.frames(120, 1.0f / 60);
    for (auto _ : state) runner.frame(1.0f / 60);
    state.counters["objects"] = static_cast<double>(count);
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
    state.counters["touching_pairs"] = static_cast<double>(world.touchingPairCount());
}
// The time per iteration is the time of one frame.
BENCHMARK(BM_Frame)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// Components with state but no per-frame hook, as most of the game's are.
class Quiet : public rt::Component {
public:
    void awake() override { ++awakened; }
    int awakened = 0;
};

// range(0) objects with four quiet components each, and 100 spinners among them.
void BM_FrameWithQuietComponents(benchmark::State& state) {
    rt::Time::reset();
    rt::Scene scene;
    rt::Runner runner(scene);
    auto* root = scene.createObject("Objects");
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* g = scene.createObject(std::string("Q").append(std::to_string(i)), root);
        for (int k = 0; k < 4; ++k) g->addComponent<Quiet>();
        if (i % (count / 100) == 0) g->addComponent<Spinner>();
    }
    runner.frame(1.0f / 60);
    for (auto _ : state) runner.frame(1.0f / 60);
    state.counters["components"] = static_cast<double>(count * 4 + 100);
}
BENCHMARK(BM_FrameWithQuietComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
