// One 0.02 s frame (one physics step) of demon boss 1's pooled attacks at their most: the ten
// spikes of a trail raised again as they end, twelve purple orbs homing on the player and
// relaunched as they come back to the pool, and the explosions they burst into on the player's
// hit box, among 20 other trigger boxes in a walled room. Reported in microseconds per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bosses/enemy_ground_hazard.h"
#include "bosses/red_hood_axe_monster_action.h"
#include "demonrealm/bosses/real_tower_monster_action1.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "walled_room.h"

namespace {

using bench_support::Box;

void BM_DemonBoss1AttacksFrame(benchmark::State& state) {
    using Boss1 = game::RealTowerMonsterAction1;
    rt::Time::reset();
    rt::Scene scene;
    rt::Scene::setCurrent(&scene);
    rt::Runner runner(scene);
    rt::PhysicsWorld::of(scene);
    game::RegisterDemonBoss1Templates();
    bench_support::WalledRoom(scene);
    rt::GameObject* player = scene.createObject("Player");
    player->transform().setPosition({14, 12});
    Box(scene, "PlayerHitBox", {14, 12}, {0.6f, 0.8f}, true);
    for (int i = 0; i < 20; ++i)
        Box(scene, "MonsterHitBox", {4.0f + static_cast<float>(i), 6.0f + static_cast<float>(i % 5) * 3.0f}, {0.6f, 0.6f}, true);

    std::vector<rt::GameObject*> spikes, orbs, bursts;
    for (int i = 0; i < Boss1::SPIKE_NUM; ++i) spikes.push_back(scene.instantiate(Boss1::kSpikeTemplate));
    for (int i = 0; i < Boss1::PURPLE_NUM; ++i) {
        orbs.push_back(scene.instantiate(Boss1::kFallowerTemplate));
        bursts.push_back(scene.instantiate(Boss1::kExplosionTemplate));
        orbs.back()->setActive(false);
        bursts.back()->setActive(false);
        orbs.back()->getComponent<game::EnemyRedFallower>()->SetRedExplosionObj(bursts.back());
    }
    for (rt::GameObject* s : spikes) s->setActive(false);
    int launches = 0;
    auto keepBusy = [&] {
        for (std::size_t i = 0; i < spikes.size(); ++i) {
            if (spikes[i]->activeSelf()) continue;
            const float a = static_cast<float>(i) * 0.6f;
            game::EnemyGroundHazard::PlaceAt(*spikes[i], {14.0f + 4.0f * std::cos(a), 12.0f + 4.0f * std::sin(a)});
            spikes[i]->setActive(true);
            spikes[i]->getComponent<game::EnemySpikeGround>()->SetAttack(rt::BigInt(10), {2400.0f, 0.0f});
        }
        for (std::size_t i = 0; i < orbs.size(); ++i) {
            if (orbs[i]->activeSelf()) continue;
            const float a = static_cast<float>(launches++) * 0.7f;
            const rt::Vec2 at{14.0f + 9.0f * std::cos(a), 12.0f + 9.0f * std::sin(a)};
            if (auto* body = orbs[i]->getComponent<rt::Rigidbody2D>()) {
                body->setPosition(at);
                body->setVelocity({});
            }
            orbs[i]->transform().setPosition(at);
            orbs[i]->setActive(true);
            orbs[i]->getComponent<game::EnemyRedFallower>()->SetAttack(rt::BigInt(10), {-std::sin(a), std::cos(a)}, nullptr);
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
BENCHMARK(BM_DemonBoss1AttacksFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
