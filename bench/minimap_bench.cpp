// One redraw of the open-world minimap on a 1,000-unit world (zoom 0.15, the view following the
// player) with 430 monsters (two of them bosses, eight quest monsters) and 32 pick-ups in mode
// All: the background copy, every square, the pinned bosses and pick-ups, and the upload.
#include <benchmark/benchmark.h>

#include "dungeon/minimap_open_world.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/random.h"

namespace {

void BM_MinimapRedraw430Monsters32PickUps(benchmark::State& state) {
    rt::Time::reset();
    rt::Scene scene;
    scene.createObject("Player");
    rt::GameObject* panel = scene.createObject("MinimapPanel");
    auto* map = scene.createObject("MinimapOpenWorld", panel)->addComponent<game::MinimapOpenWorld>();
    map->Prepare({1000.0f, 1000.0f});
    map->currentMode = game::MinimapOpenWorld::DisplayMode::All;
    rt::GeneratorSource draws(7);
    rt::Random::ScopedSource scope(draws);
    game::MinimapOpenWorld::Marks marks;
    for (int i = 0; i < 430; ++i) {
        const rt::Vec2 at{rt::Random::range(0.0f, 1000.0f), rt::Random::range(0.0f, 1000.0f)};
        if (i < 2) marks.bosses.push_back(at);
        else if (i < 10) marks.quests.push_back(at);
        else marks.normals.push_back(at);
    }
    for (int i = 0; i < 32; ++i) marks.items.push_back({rt::Random::range(0.0f, 1000.0f), rt::Random::range(0.0f, 1000.0f)});
    for (auto _ : state) {
        map->DrawFrame({500.0f, 500.0f}, marks);
        benchmark::DoNotOptimize(map->framePixels.data());
    }
    scene.shutdown();
}
BENCHMARK(BM_MinimapRedraw430Monsters32PickUps);

}  // namespace
