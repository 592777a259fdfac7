// One frame of slime world 11 with a wave at 400 slimes on one core: the world built by the
// floor builder and the monster manager as a visit builds it (the 384 x 384 room with its floor
// pieces and walls, the run host, the boss), 400 ordinary slimes from the real templates around
// the player, all awake and crawling toward it, then a wave (at 400 in the room: no ordinary
// slime, one or two special ones, created or taken from the pools) and the frame that follows:
// the slimes' routines, physics, the animators and the drawing through a painter that fills no
// pixel. budget_percent gives the share of the 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "dungeon/dungeon_generation_system.h"
#include "dungeon/slime_dungeon_popup_ui.h"
#include "dungeon/slime_monster_regen_system.h"
#include "floor_scene.h"
#include "monsters/monster_manager.h"
#include "null_painter.h"
#include "platform/core/find_component.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/data/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr int kSlimes = 400;

class SlimeWorld : bench_support::SeededFloorScene {
public:
    SlimeWorld() {
        scene_.beginBatch();
        const bench_support::FloorHosts hosts = bench_support::AddFloorHosts(scene_);
        monsters_ = hosts.gameManager->addComponent<game::MonsterManager>();
        hosts.gameManager->addComponent<game::SlimeDungeonPopupUI>();
        player_ = scene_.createObject("Player");
        player_->setTag("Player");
        auto* rb = player_->addComponent<rt::Rigidbody2D>();
        rb->setMass(2.0f);
        rb->setFreezeRotation(true);
        player_->addComponent<rt::CircleCollider2D>()->setRadius(0.3f);
        rt::GameObject* cam = scene_.createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<rt::Camera2D>()->setOrthographicSize(6.0f);
        camera_ = cam;
        scene_.endBatch();

        hosts.stage->nowStatusInOtherWorld = true;
        hosts.stage->other = {11, 1, 0};
        hosts.stage->SettingStage();
        hosts.stage->stopRoutine(game::StageManager::OneSecondLaterName);
        hosts.dungeon->stopRoutine("OneFrameLaterAstarPath");
        dungeon_ = hosts.dungeon;
        run_ = rt::findComponent<game::SlimeMonsterRegenSystem>(scene_, game::SlimeMonsterRegenSystem::kObjectName);
        // The benchmark brings its waves itself.
        if (run_) run_->ForceExitRegen();
        const rt::Vec2 centre = dungeon_->GetRoomCenter({0, 0});
        player_->getComponent<rt::Rigidbody2D>()->setPosition(centre);
        camera_->transform().setPosition(centre);
        // The player stands in the world's one room: it is awake, as its trigger makes it.
        monsters_->SetActiveMonster(0, 0, true);
        mapMin_ = dungeon_->GetRoomAreaMinPos({0, 0});
        mapMax_ = dungeon_->GetRoomAreaMaxPos({0, 0});
        centre_ = centre;
        TopUp();
        for (int i = 0; i < 60; ++i) runner_.frame(1.0f / 60.0f);
    }
    // Back to 400 in the room before each measured frame.
    void TopUp() {
        while (monsters_->GetNowAmountMonsterNum({0, 0}) < kSlimes)
            monsters_->CreateNormalMonsterTargetPos(
                {0, 0}, game::SlimeMonsterRegenSystem::GetValidSpawnPosition(centre_, mapMin_, mapMax_, 14.0f, 32.0f),
                false);
    }
    void WaveFrame() {
        if (run_) run_->RunWave(mapMin_, mapMax_);
        runner_.frame(1.0f / 60.0f);
    }
    int InRoom() const { return monsters_->GetNowAmountMonsterNum({0, 0}); }

private:
    game::MonsterManager* monsters_ = nullptr;
    game::DungeonGenerationSystem* dungeon_ = nullptr;
    game::SlimeMonsterRegenSystem* run_ = nullptr;
    rt::GameObject* player_ = nullptr;
    rt::GameObject* camera_ = nullptr;
    rt::Vec2 centre_;
    rt::Vec2 mapMin_;
    rt::Vec2 mapMax_;
};

void BM_SlimeWaveFrameAt400(benchmark::State& state) {
    SlimeWorld world;
    double totalMs = 0.0;
    for (auto _ : state) {
        world.TopUp();
        const auto start = std::chrono::steady_clock::now();
        world.WaveFrame();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        totalMs += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    const double mean = totalMs / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = mean;
    state.counters["budget_percent"] = 100.0 * mean / kFrameBudgetMs;
    state.counters["in_room"] = world.InRoom();
}
// Each wave adds one or two special slimes to the 400: fifteen frames stay below the 430 that
// stops waves.
BENCHMARK(BM_SlimeWaveFrameAt400)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
