// One physics step of a slime room: 430 dynamic bodies with circle colliders chasing a point
// inside four walls, so they crowd and touch. Each turns to face where it goes, so transforms
// change every step. With argument 1 each slime also carries a child trigger circle (its hit box)
// on the default layer, the worst case for contact pairs. Reported as microseconds per 0.02 s step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace {

// Pushes its body toward a target that circles the room, as the monsters push toward the player.
class Chaser : public rt::Component {
public:
    void start() override { rb = getComponent<rt::Rigidbody2D>(); }
    void fixedUpdate() override {
        float t = static_cast<float>(rt::Time::fixedStepCount()) * 0.01f;
        rt::Vec2 target{15.0f + 8.0f * std::cos(t), 15.0f + 8.0f * std::sin(t)};
        rt::Vec2 d = (target - transform().position()).normalized();
        rb->addForce(d * 150.0f);
        transform().setLocalScale({d.x < 0 ? -1.0f : 1.0f, 1.0f});
    }
    rt::Rigidbody2D* rb = nullptr;
};

void wall(rt::Scene& scene, rt::Vec2 at, rt::Vec2 size) {
    rt::GameObject* g = scene.createObject("Wall");
    g->setTag("World");
    g->transform().setPosition(at);
    g->addComponent<rt::BoxCollider2D>()->setSize(size);
}

void BM_SlimeRoomStep(benchmark::State& state) {
    rt::Time::reset();
    rt::Scene scene;
    rt::Runner runner(scene);
    rt::PhysicsWorld& world = rt::PhysicsWorld::of(scene);
    wall(scene, {15, -0.5f}, {32, 1});
    wall(scene, {15, 30.5f}, {32, 1});
    wall(scene, {-0.5f, 15}, {1, 32});
    wall(scene, {30.5f, 15}, {1, 32});
    rt::GameObject* monsters = scene.createObject("Monsters");
    for (int i = 0; i < 430; ++i) {
        rt::GameObject* g = scene.createObject("Slime" + std::to_string(i), monsters);
        g->setTag("Monster");
        g->transform().setPosition({1.5f + static_cast<float>(i % 20) * 1.4f, 1.5f + static_cast<float>(i / 20) * 1.3f});
        auto* rb = g->addComponent<rt::Rigidbody2D>();
        rb->setMass(10.0f);
        rb->setLinearDamping(16.0f);
        rb->setFreezeRotation(true);
        g->addComponent<rt::CircleCollider2D>()->setRadius(0.35f);
        g->addComponent<Chaser>();
        if (state.range(0) == 0) continue;
        rt::GameObject* hitBox = scene.createObject("HitBox", g);
        hitBox->setTag("MonsterHitBox");
        hitBox->transform().setLocalPosition({0.05f, 0.1f});
        auto* hit = hitBox->addComponent<rt::CircleCollider2D>();
        hit->setRadius(0.3f);
        hit->setTrigger(true);
    }
    // Let the crowd form before measuring.
    for (int i = 0; i < 200; ++i) runner.frame(rt::Time::kFixedDeltaTime);
    for (auto _ : state) runner.frame(rt::Time::kFixedDeltaTime);
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
    state.counters["touching_pairs"] = static_cast<double>(world.touchingPairCount());
    // Seconds of CPU time per step (one step per frame here), printed with its unit ("903us").
    state.counters["cpu_time_per_step"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SlimeRoomStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
