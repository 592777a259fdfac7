// One 0.02 s frame (one physics step) of demon boss 2 at its busiest, in phase 1: its twelve
// flames on their two rings (recounted, refilled and posed every frame), six crystals dropping
// again and again round the player and six fire binds homing on it, in a walled room with the
// player's hit box. The boss's behaviour runs on a bare boss object (its loop stopped), so the
// frame holds the ring work and the projectiles, not the decision. Reported in microseconds per
// frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "demonrealm/bosses/fire_projectile_templates.h"
#include "demonrealm/bosses/real_tower_fire_bind_projectile.h"
#include "demonrealm/bosses/real_tower_fire_crystal.h"
#include "demonrealm/bosses/real_tower_fire_orb.h"
#include "demonrealm/bosses/real_tower_monster_action2.h"
#include "monsters/monster_info.h"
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

void BM_DemonBoss2PhaseOneFrame(benchmark::State& state) {
    rt::Time::reset();
    rt::Scene scene;
    rt::Scene::setCurrent(&scene);
    rt::Runner runner(scene);
    rt::PhysicsWorld::of(scene);
    game::RegisterFireProjectileTemplates();
    bench_support::WalledRoom(scene);
    rt::GameObject* player = scene.createObject("Player");
    player->transform().setPosition({18, 12});
    rt::GameObject* pivot = scene.createObject("Pivot", player);
    pivot->transform().setPosition({18, 12});
    Box(scene, "PlayerHitBox", {18, 12}, {0.6f, 0.8f}, true, player);

    scene.beginBatch();
    rt::GameObject* boss = scene.createObject("Boss2");
    boss->transform().setPosition({10, 12});
    boss->addComponent<rt::Rigidbody2D>()->setGravityScale(0.0f);
    auto* info = boss->addComponent<game::MonsterInfo>();
    auto* action = boss->addComponent<game::RealTowerMonsterAction2>();
    scene.endBatch();
    info->isAlive = true;
    action->SetPattern(false);
    action->realTowerPhase = 1;
    action->phase2RefillInterval = 0.05f;

    game::FireHitList shared;
    int casts = 0;
    auto keepBusy = [&] {
        action->realTowerPhase = 1;
        for (std::size_t i = 0; i < action->fireCrystals.size(); ++i) {
            game::RealTowerFireCrystal* c = action->fireCrystals[i];
            if (!c || !c->IsInactive()) continue;
            const float a = static_cast<float>(i) * 1.047f;
            c->ShowReady(action->GetSkill2ReadyPosition(static_cast<int>(i), 6), 0.0f, 0.92f, static_cast<int>(i) + 5);
            c->StartDrop(rt::BigInt(10), {18.0f + 3.2f * std::cos(a), 12.0f + 3.2f * std::sin(a)}, 0.9f, 0.3f, 0.2f, 1.45f,
                         1800.0f, &shared);
            ++casts;
        }
        for (std::size_t i = 0; i < action->fireBindProjectiles.size(); ++i) {
            game::RealTowerFireBindProjectile* b = action->fireBindProjectiles[i];
            if (!b || !b->IsInactive()) continue;
            const rt::Vec2 start = action->GetBindStartPosition(static_cast<int>(i), 6);
            b->Launch(rt::BigInt(10), &pivot->transform(), start, {1.0f, 0.0f}, 12.5f, 3.2f, 18.0f, 630.0f, 4.0f, 0.1f, 3,
                      1.0f, 1.0f, static_cast<int>(i) + 20, &shared);
            ++casts;
        }
        shared.clear();
    };
    for (int i = 0; i < 100; ++i) {
        keepBusy();
        runner.frame(rt::Time::kFixedDeltaTime);
    }
    for (auto _ : state) {
        keepBusy();
        runner.frame(rt::Time::kFixedDeltaTime);
    }
    state.counters["flames"] = static_cast<double>(action->CountOrbitingFlames());
    state.counters["casts"] = static_cast<double>(casts);
    rt::Scene::setCurrent(nullptr);
}
BENCHMARK(BM_DemonBoss2PhaseOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
