// One 0.02 s frame (one physics step) of the third demon boss's fire projectiles at their most:
// 12 fire orbs in flight, relaunched as they come back to the pool, and 6 fire crystals dropped
// again and again, whose blasts ask the physics for their overlaps every frame, around a player
// hit box and 20 other trigger boxes in a walled room. Reported in microseconds per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "demonrealm/bosses/fire_projectile_templates.h"
#include "demonrealm/bosses/real_tower_fire_crystal.h"
#include "demonrealm/bosses/real_tower_fire_orb.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "walled_room.h"

namespace {

using bench_support::Box;

void BM_FireProjectilesFrame(benchmark::State& state) {
    rt::Time::reset();
    rt::Scene scene;
    rt::Scene::setCurrent(&scene);
    rt::Runner runner(scene);
    rt::PhysicsWorld::of(scene);
    game::RegisterFireProjectileTemplates();
    bench_support::WalledRoom(scene);
    rt::GameObject* player = scene.createObject("Player");
    player->transform().setPosition({14, 12});
    Box(scene, "PlayerHitBox", {14, 12}, {0.6f, 0.8f}, true);
    for (int i = 0; i < 20; ++i)
        Box(scene, "MonsterHitBox", {4.0f + static_cast<float>(i), 6.0f + static_cast<float>(i % 5) * 3.0f}, {0.6f, 0.6f}, true);

    std::vector<game::RealTowerFireOrb*> orbs;
    std::vector<game::RealTowerFireCrystal*> crystals;
    for (int i = 0; i < 12; ++i)
        orbs.push_back(scene.instantiate(game::RealTowerFireOrb::kTemplatePath, {8.0f, 18.0f})->getComponent<game::RealTowerFireOrb>());
    for (int i = 0; i < 6; ++i)
        crystals.push_back(
            scene.instantiate(game::RealTowerFireCrystal::kTemplatePath, {20.0f, 18.0f})->getComponent<game::RealTowerFireCrystal>());
    game::FireHitList shared;
    int launches = 0;
    auto keepBusy = [&] {
        for (std::size_t i = 0; i < orbs.size(); ++i) {
            if (!orbs[i]->IsInactive()) continue;
            const float a = static_cast<float>(launches++) * 0.7f;
            orbs[i]->transform().setPosition({14.0f + 9.0f * std::cos(a), 12.0f + 9.0f * std::sin(a)});
            orbs[i]->Launch(rt::BigInt(10), nullptr, {1.0f, 0.0f}, 9.0f, 3.0f, 2.5f, 30.0f, 1500.0f);
        }
        for (std::size_t i = 0; i < crystals.size(); ++i) {
            if (!crystals[i]->IsInactive()) continue;
            const float a = static_cast<float>(i) * 1.047f;
            crystals[i]->ShowReady({14.0f + 2.0f * std::cos(a), 16.0f}, 0.0f, 1.0f, 0);
            crystals[i]->StartDrop(rt::BigInt(10), {14.0f + 3.2f * std::cos(a), 12.0f + 3.2f * std::sin(a)}, 0.9f, 0.3f, 0.2f,
                                   1.45f, 1800.0f, &shared);
        }
    };
    for (int i = 0; i < 100; ++i) {
        keepBusy();
        runner.frame(rt::Time::kFixedDeltaTime);
    }
    for (auto _ : state) {
        keepBusy();
        runner.frame(rt::Time::kFixedDeltaTime);
    }
    state.counters["launches"] = static_cast<double>(launches);
    rt::Scene::setCurrent(nullptr);
}
BENCHMARK(BM_FireProjectilesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
