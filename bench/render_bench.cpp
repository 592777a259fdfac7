// Drawing a dungeon floor: ~300 tiles and ~200 monsters and effects in view, as many more culled
// off-screen, one camera. The first measures the render system's own work (collecting, culling,
// sorting, building quads) with a painter that draws nothing; the second draws into a small
// software surface.
#include <benchmark/benchmark.h>

#include <string>

#include "game/art_paths.h"
#include "null_painter.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_painter.h"
#include "platform/render/sprite_renderer.h"

namespace {

using bench_support::NullPainter;

// The sprites take their pictures from the game's art paths.
void buildFloor(rt::Scene& scene) {
    game::RegisterArtPaths();
    auto* camObj = scene.createObject("Main Camera");
    camObj->setTag("MainCamera");
    camObj->addComponent<rt::Camera2D>()->setOrthographicSize(6);
    for (int y = -7; y <= 7; ++y)
        for (int x = -11; x <= 11; ++x) {
            auto* t = scene.createObject("Tile");
            t->transform().setPosition({static_cast<float>(x), static_cast<float>(y)});
            t->addComponent<rt::SpriteRenderer>("Tiles/RuleTileGround0")->setSortingLayerName("Background");
        }
    for (int i = 0; i < 400; ++i) {
        auto* m = scene.createObject("Monster");
        // Half of them in view, half in far rooms.
        const float x = (i % 2 == 0) ? static_cast<float>(i % 20) - 10.0f : 60.0f + i;
        const float y = static_cast<float>((i * 7) % 12) - 6.0f;
        m->transform().setPosition({x, y});
        m->transform().setZ(y * 0.0001f);
        m->addComponent<rt::SpriteRenderer>("Prefabs/Monster/TowerMon000" + std::to_string(i % 8))
            ->setSortingLayerName("Character");
    }
}

void BM_FloorFrameRenderSystemOnly(benchmark::State& state) {
    rt::Time::reset();
    NullPainter painter;
    rt::Scene scene;
    rt::Runner runner(scene);
    scene.addSystem<rt::RenderSystem>(&painter);
    buildFloor(scene);
    runner.frame(1.0f / 60);
    for (auto _ : state) runner.frame(1.0f / 60);
    state.counters["drawn"] = scene.system<rt::RenderSystem>()->lastStats().drawn;
}
BENCHMARK(BM_FloorFrameRenderSystemOnly)->Unit(benchmark::kMicrosecond);

void BM_FloorFrameSoftware320x180(benchmark::State& state) {
    rt::Time::reset();
    auto painter = rt::SdlPainter::createHeadless(320, 180);
    rt::Scene scene;
    rt::Runner runner(scene);
    scene.addSystem<rt::RenderSystem>(painter.get());
    buildFloor(scene);
    runner.frame(1.0f / 60);
    for (auto _ : state) {
        runner.frame(1.0f / 60);
        painter->present();
    }
}
BENCHMARK(BM_FloorFrameSoftware320x180)->Unit(benchmark::kMicrosecond);

}  // namespace
