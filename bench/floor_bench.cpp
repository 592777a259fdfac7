// A 4 x 4 tower floor made by the game's own floor builder on the scene's real floor objects
// (game::BuildFloorObjects: the tile map with its wall colliders, the path finder): the whole
// stage change's floor work (SettingMap: layout, full clear and painting) followed by the path
// graph's set-up and full scan, and the painting alone.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "artifacts/artifact_manager.h"
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/map_check_manager.h"
#include "dungeon/stage_manager.h"
#include "game/floor_objects.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/random.h"
#include "platform/path/path_finder.h"
#include "platform/physics/physics_world.h"
#include "platform/render/tilemap.h"

namespace {

struct FloorScene {
    rt::Scene scene;
    game::StageManager* stage = nullptr;
    game::DungeonGenerationSystem* dungeon = nullptr;

    FloorScene() {
        rt::Time::reset();
        rt::PhysicsWorld::of(scene);
        scene.beginBatch();
        rt::GameObject* manager = scene.createObject("GameManager");
        stage = manager->addComponent<game::StageManager>();
        dungeon = manager->addComponent<game::DungeonGenerationSystem>();
        manager->addComponent<game::ArtifactManager>();
        manager->addComponent<game::MapCheckManager>();
        scene.createObject("Objects");
        scene.createObject("Grid");
        game::BuildFloorObjects(scene);
        scene.endBatch();
        stage->tower = {9, 1, 0};  // a 4 x 4 grid of 16 x 16 rooms
    }
    ~FloorScene() { scene.shutdown(); }

    // The floor of `seed`, as the stage set-up builds it; its path graph is set below instead
    // of one frame later.
    void build(std::uint64_t seed) {
        rt::GeneratorSource draws(seed);
        rt::Random::ScopedSource scope(draws);
        stage->SettingStage();
        dungeon->stopRoutine("OneFrameLaterAstarPath");
    }
};

void BM_BuildAndScanFloor4x4(benchmark::State& state) {
    FloorScene f;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        f.build(seed++);
        f.dungeon->ApplyPathGraph(f.dungeon->ComputePathGraphRequest());
    }
    const rt::Tilemap* map = f.dungeon->tilemap.get();
    state.counters["tiles"] = static_cast<double>(map->tileCount());
    state.counters["wallRects"] = static_cast<double>(map->wallRects().size());
    state.counters["walkable"] = rt::PathFinder::of(f.scene).graph().walkableCount();
}
BENCHMARK(BM_BuildAndScanFloor4x4)->Unit(benchmark::kMillisecond);

void BM_PaintFloor4x4(benchmark::State& state) {
    FloorScene f;
    f.build(1);
    for (auto _ : state) {
        f.dungeon->QuickMapPaintingBlock(true);
        rt::PhysicsWorld::of(f.scene).syncTransforms();  // the colliders' new shapes
    }
    state.counters["tiles"] = static_cast<double>(f.dungeon->tilemap->tileCount());
}
BENCHMARK(BM_PaintFloor4x4)->Unit(benchmark::kMillisecond);

}  // namespace
