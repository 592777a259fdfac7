// The floor's navigation and tiles: painting a 4 x 4 tower floor into the tile map (with its
// wall colliders), scanning the path graph of that floor and of a 390 x 388 slime world, a long
// path request on each, and one frame's tile drawing of the slime world's view.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "null_painter.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/path/path_finder.h"
#include "platform/path/tilemap_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/render/art/art.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/tilemap.h"
#include "platform/render/tilemap_renderer.h"

namespace {

const std::string kGround = "Tiles/RuleTileGround0";
const std::string kWall = "Tiles/WallTopAni0";

struct Batch {
    std::vector<rt::Vec2i> cells;
    std::vector<std::string> tiles;
};

// A 4 x 4 grid of 16 x 16 rooms (cells of 24 x 22 tiles) painted the floor builder's way, with
// passages on every inner side.
Batch towerFloor() {
    const int rsx = 24, rsy = 22, n = 4;
    std::set<std::pair<int, int>> ground;
    for (int gx = 0; gx < n; ++gx)
        for (int gy = 0; gy < n; ++gy) {
            const int ox = gx * rsx, oy = gy * rsy;
            for (int i = ox; i <= ox + rsx - 3; ++i)
                for (int j = oy; j <= oy + rsy - 3; ++j) ground.insert({i, j});
            if (gy < n - 1)
                for (int i = ox + rsx / 2 - 6; i <= ox + rsx / 2 + 3; ++i)
                    for (int j = oy + rsy - 2; j <= oy + rsy - 1; ++j) ground.insert({i, j});
            if (gx < n - 1)
                for (int j = oy + rsy / 2 - 5; j <= oy + rsy / 2 + 2; ++j)
                    for (int i = ox + rsx - 2; i <= ox + rsx - 1; ++i) ground.insert({i, j});
        }
    Batch b;
    for (int i = -4; i < n * rsx; ++i)
        for (int j = -4; j < n * rsy; ++j) {
            b.cells.push_back({i, j});
            b.tiles.push_back(ground.count({i, j}) ? kGround : kWall);
        }
    return b;
}

// A 390 x 388 slime world: a wall band round it and rows of 2 x 2 pillars every 12 tiles.
Batch slimeWorld() {
    Batch b;
    for (int i = -4; i < 394; ++i)
        for (int j = -4; j < 392; ++j) {
            const bool border = i < 0 || j < 0 || i >= 390 || j >= 388;
            const bool pillar = i % 12 >= 10 && j % 12 >= 10;
            b.cells.push_back({i, j});
            b.tiles.push_back(border || pillar ? kWall : kGround);
        }
    return b;
}

struct World {
    rt::Scene scene;
    rt::Runner runner{scene};
    rt::Tilemap* map = nullptr;
    rt::PathFinder* paths = nullptr;

    World() {
        rt::Time::reset();
        rt::PhysicsWorld::of(scene);
        paths = &rt::PathFinder::of(scene);
        rt::GameObject* base = scene.createObject("TileMap_Base", scene.createObject("Grid"));
        map = base->addComponent<rt::Tilemap>();
        map->setWallRule(rt::Tilemap::pathPrefixes({"Tiles/WallTopAni"}));
        base->addComponent<rt::TilemapCollider2D>();
    }
    void paint(const Batch& b) { map->setTiles(b.cells, b.tiles); }
};

void BM_PaintTowerFloor(benchmark::State& state) {
    World w;
    const Batch floor = towerFloor();
    for (auto _ : state) {
        w.map->clearAllTiles();
        w.paint(floor);
        rt::PhysicsWorld::of(w.scene).syncTransforms();  // the colliders' new shapes
    }
    state.counters["colliders"] = static_cast<double>(w.map->wallRects().size());
}
BENCHMARK(BM_PaintTowerFloor)->Unit(benchmark::kMillisecond);

void BM_ScanTowerFloor(benchmark::State& state) {
    World w;
    w.paint(towerFloor());
    w.paths->graph().configure({.center = {47, 42}, .width = 88, .depth = 82});
    for (auto _ : state) w.paths->scan();
    state.counters["walkable"] = w.paths->graph().walkableCount();
}
BENCHMARK(BM_ScanTowerFloor)->Unit(benchmark::kMillisecond);

void BM_ScanSlimeWorld(benchmark::State& state) {
    World w;
    w.paint(slimeWorld());
    w.paths->graph().configure({.center = {195, 194}, .width = 390, .depth = 388});
    for (auto _ : state) w.paths->scan();
    state.counters["walkable"] = w.paths->graph().walkableCount();
}
BENCHMARK(BM_ScanSlimeWorld)->Unit(benchmark::kMillisecond);

// From the lower-left room to the upper-right one, through the passages.
void BM_LongRequestTowerFloor(benchmark::State& state) {
    World w;
    w.paint(towerFloor());
    w.paths->graph().configure({.center = {47, 42}, .width = 88, .depth = 82});
    w.paths->scan();
    for (auto _ : state) {
        rt::Path p = w.paths->graph().findPath({6.5f, 4.5f}, {88.5f, 80.5f});
        benchmark::DoNotOptimize(p.waypoints.data());
    }
    state.counters["expanded"] = w.paths->graph().lastExpandedCount();
}
BENCHMARK(BM_LongRequestTowerFloor)->Unit(benchmark::kMicrosecond);

// Corner to corner of the slime world, between the pillars.
void BM_LongRequestSlimeWorld(benchmark::State& state) {
    World w;
    w.paint(slimeWorld());
    w.paths->graph().configure({.center = {195, 194}, .width = 390, .depth = 388});
    w.paths->scan();
    for (auto _ : state) {
        rt::Path p = w.paths->graph().findPath({1.5f, 1.5f}, {388.5f, 386.5f});
        benchmark::DoNotOptimize(p.waypoints.data());
    }
    state.counters["expanded"] = w.paths->graph().lastExpandedCount();
}
BENCHMARK(BM_LongRequestSlimeWorld)->Unit(benchmark::kMicrosecond);

using bench_support::NullPainter;

// The render system's pass over a slime world's tile map with a camera of orthographic size 7:
// only the ~25 x 14 cells in view are visited.
void BM_DrawSlimeWorldView(benchmark::State& state) {
    const std::vector<rt::ArtPathRule> before = rt::Art::pathRules();
    rt::Art::setPathRules({{.family = rt::ArtFamily::WallTile, .roots = {"Tiles/"}, .nameWords = {"wall"}},
                           {.family = rt::ArtFamily::GroundTile, .roots = {"Tiles/"}}});
    {
        World w;
        w.paint(slimeWorld());
        w.map->gameObject().addComponent<rt::TilemapRenderer>();
        NullPainter painter;
        auto* system = w.scene.addSystem<rt::RenderSystem>(&painter);
        rt::GameObject* cam = w.scene.createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({195, 194});
        auto* camera = cam->addComponent<rt::Camera2D>();
        camera->setOrthographicSize(7);
        camera->useLights = false;
        for (auto _ : state) system->render(w.scene);
        state.counters["quads/frame"] =
            benchmark::Counter(static_cast<double>(painter.quads), benchmark::Counter::kAvgIterations);
    }
    rt::Art::setPathRules(before);
}
BENCHMARK(BM_DrawSlimeWorldView)->Unit(benchmark::kMicrosecond);

}  // namespace
