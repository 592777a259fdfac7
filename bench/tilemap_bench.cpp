// Drawing the tile map of a real floor (tower 0's 3 x 3 rooms, built by the game's own floor
// builder with the game's tile material) through the game's camera (orthographic size 6) into
// the headless software painter, the camera walking round the floor at 6 units a second so that
// blocks keep coming into view: TilemapRenderer::draw and the painter's work for it, flushed
// each frame. Arg 0 draws tile by tile (as before blocks; as on painters without render
// targets), arg 1 in blocks; the second arg is the screen's width (16:9).
//
// Counters: copies (textured copies a frame), blocks (of which whole blocks), built (block
// pictures painted, in all), built_per_frame, held_blocks and held_mb (at the end), tiles (of
// the floor).
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "floor_scene.h"
#include "game/art_paths.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_painter.h"
#include "platform/render/tilemap.h"
#include "platform/render/tilemap_renderer.h"

namespace {

class WalkedFloor {
public:
    WalkedFloor(int width, int height) : painter_(rt::SdlPainter::createHeadless(width, height)) {
        bench_support::StartHeadlessScene(scene_, *painter_);
        game::RegisterArtPaths();  // the tiles' pictures
        scene_.beginBatch();
        const bench_support::FloorHosts hosts = bench_support::AddFloorHosts(scene_);
        rt::GameObject* cam = scene_.createObject("Main Camera");
        cam->setTag("MainCamera");
        camera_ = cam->addComponent<rt::Camera2D>();
        camera_->setOrthographicSize(6.0f);
        scene_.endBatch();
        bench_support::BuildStillFloor(hosts, {0, 1, 0});  // a 3 x 3 grid of 16 x 16 rooms
        map_ = hosts.dungeon->tilemap.get();
        renderer_ = map_->gameObject().getComponent<rt::TilemapRenderer>();
        map_->cellBounds(cells_);
    }
    ~WalkedFloor() {
        scene_.shutdown();
        rt::Scene::setCurrent(nullptr);
    }

    rt::TilemapRenderer& renderer() { return *renderer_; }
    const rt::Tilemap& map() const { return *map_; }

    // One frame: the camera a step further round the floor (6 units inside its edges), the map
    // drawn as the render system draws it and the painter's queue flushed.
    void frame() {
        const float x0 = static_cast<float>(cells_.x) + 6, x1 = static_cast<float>(cells_.x + cells_.width) - 6;
        const float y0 = static_cast<float>(cells_.y) + 6, y1 = static_cast<float>(cells_.y + cells_.height) - 6;
        const float w = x1 - x0, h = y1 - y0;
        walked_ = walked_ + 0.1f >= 2 * (w + h) ? 0 : walked_ + 0.1f;
        float d = walked_;
        rt::Vec2 at{x0, y0};
        if (d < w) at = {x0 + d, y0};
        else if ((d -= w) < h) at = {x1, y0 + d};
        else if ((d -= h) < w) at = {x1 - d, y1};
        else at = {x0, y1 - (d - w)};
        camera_->transform().setPosition(at);

        const rt::Vec2i size = painter_->size();
        rt::RenderView view;
        const float hh = camera_->orthographicSize(), hw = hh * static_cast<float>(size.x) / static_cast<float>(size.y);
        const rt::Vec2 c = camera_->viewPosition();
        view.world = {c.x - hw, c.y - hh, 2 * hw, 2 * hh};
        view.pixels = {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
        view.scale = static_cast<float>(size.y) / (2 * hh);
        rt::RenderContext ctx{*painter_, *camera_, view, rt::BlendMode::Alpha, nullptr, std::nullopt};
        painter_->setBlendMode(rt::BlendMode::Alpha);
        renderer_->draw(ctx);
        painter_->present();
        ++frames_;
        copies_ += renderer_->lastDraw().copies;
        blocks_ += renderer_->lastDraw().blocks;
        rt::Time::state().frameCount += 1;  // the frame the block pictures are kept by
    }
    double copiesPerFrame() const { return frames_ ? static_cast<double>(copies_) / frames_ : 0; }
    double blocksPerFrame() const { return frames_ ? static_cast<double>(blocks_) / frames_ : 0; }
    long long frames() const { return frames_; }

private:
    std::unique_ptr<rt::SdlPainter> painter_;
    rt::Scene scene_;
    rt::Camera2D* camera_ = nullptr;
    rt::Tilemap* map_ = nullptr;
    rt::TilemapRenderer* renderer_ = nullptr;
    rt::CellRect cells_;
    float walked_ = 0;
    long long frames_ = 0;
    long long copies_ = 0;
    long long blocks_ = 0;
};

void BM_TilemapDraw(benchmark::State& state) {
    const bool blocks = state.range(0) != 0;
    const int width = static_cast<int>(state.range(1));
    WalkedFloor floor(width, width * 9 / 16);
    floor.renderer().setDrawsInBlocks(blocks);
    floor.frame();
    for (auto _ : state) floor.frame();
    const rt::TilemapRenderer& r = floor.renderer();
    state.counters["copies"] = floor.copiesPerFrame();
    state.counters["blocks"] = floor.blocksPerFrame();
    state.counters["built"] = static_cast<double>(r.blocksBuilt());
    state.counters["built_per_frame"] = static_cast<double>(r.blocksBuilt()) / static_cast<double>(floor.frames());
    state.counters["held_blocks"] = static_cast<double>(r.blocksHeld());
    state.counters["held_mb"] = static_cast<double>(r.blockBytes()) / (1024.0 * 1024.0);
    state.counters["tiles"] = static_cast<double>(floor.map().tileCount());
}
BENCHMARK(BM_TilemapDraw)
    ->ArgNames({"blocks", "width"})
    ->Args({0, 320})
    ->Args({1, 320})
    ->Args({0, 1280})
    ->Args({1, 1280})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
