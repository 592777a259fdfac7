// The game's start as a player sees it, on one core: the main scene built in a fresh data folder
// and its first frame drawn by the headless software painter at 1280 x 720, every picture
// painted anew and every font opened anew (a new program's caches are empty). The goal is a first
// frame at most 150 ms after the program starts; the counter goal_percent gives the share of
// that budget.
//
// BM_FirstFrame        the build and the first frame, in milliseconds; pictures_made counts the
//                      pictures the start asked for, art_cache_kb the memory of those it painted
//                      (what the first frame shows), fonts_opened the faces it opens,
//                      warm_up_queued the pictures left to paint after the first frame.
// BM_ArtCacheAfterPlay the art cache and the open fonts after the start and 600 frames of the
//                      start panel with every queued picture painted ahead: art_cache_kb (its
//                      size), art_cache_bound_kb (the bound it keeps to), fonts_open (at most
//                      FontCache::kMaxOpenFonts).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench_data_folder.h"
#include "game/main_scene.h"
#include "platform/app/app.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/static_resets.h"
#include "platform/core/time.h"
#include "platform/render/art/art.h"
#include "platform/render/sdl_painter.h"
#include "platform/text/localization.h"
#include "platform/ui/font_cache.h"

namespace {

constexpr double kFirstFrameGoalMs = 150.0;

// What a new program starts from: the statics, the art cache, the open fonts.
void StartAsNewProgram() {
    rt::StaticResets::resetAll();
    rt::Art::clearCache();
    rt::FontCache::instance().shutdown();
    rt::FontCache::instance().resetCounts();
    rt::Time::reset();
}

// The main scene of one start, built as the game builds it.
class Start {
public:
    Start() : data_("startup-bench", false) {
        rt::Localization::setDeviceLanguageOverride(std::string("en"));
        rt::Localization::start();
        painter_ = rt::SdlPainter::createHeadless(1280, 720);
    }
    ~Start() {
        scene_.shutdown();
        rt::Scene::setCurrent(nullptr);
    }
    bool ready() const { return painter_ != nullptr; }
    // Builds the scene and draws its first frame.
    void firstFrame() {
        rt::Scene::setCurrent(&scene_);
        rt::installEngineSystems(scene_, painter_.get(), true);
        scene_.setBuilder(game::buildMainScene);
        scene_.load();
        runner_.frame(1.0f / 60);
    }
    rt::Runner& runner() { return runner_; }

private:
    bench_support::BenchDataFolder data_;  // first made, last gone
    std::unique_ptr<rt::SdlPainter> painter_;
    rt::Scene scene_{"MainScene"};
    rt::Runner runner_{scene_};
};

// A new program's start, outside the timed part; nullptr (and the bench marked) without a
// headless painter.
std::unique_ptr<Start> StartUntimed(benchmark::State& state) {
    state.PauseTiming();
    StartAsNewProgram();
    auto start = std::make_unique<Start>();
    state.ResumeTiming();
    if (start->ready()) return start;
    state.SkipWithError("no headless painter");
    return nullptr;
}

void BM_FirstFrame(benchmark::State& state) {
    double totalMs = 0.0;
    rt::ArtCacheFigures art;
    int fontsOpened = 0;
    std::size_t queued = 0;
    for (auto _ : state) {
        auto start = StartUntimed(state);
        if (!start) return;
        const auto begin = std::chrono::steady_clock::now();
        start->firstFrame();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        state.PauseTiming();
        art = rt::Art::cacheFigures();
        fontsOpened = rt::FontCache::instance().opens();
        queued = rt::Art::warmUpPending();
        start.reset();
        state.ResumeTiming();
    }
    const double frameMs = totalMs / static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = frameMs;
    state.counters["goal_percent"] = 100.0 * frameMs / kFirstFrameGoalMs;
    state.counters["pictures_made"] = static_cast<double>(art.pictures);
    state.counters["art_cache_kb"] = static_cast<double>(art.bytes) / 1024.0;
    state.counters["fonts_opened"] = fontsOpened;
    state.counters["warm_up_queued"] = static_cast<double>(queued);
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ArtCacheAfterPlay(benchmark::State& state) {
    rt::ArtCacheFigures art;
    std::size_t fontsOpen = 0;
    std::size_t queued = 0;
    for (auto _ : state) {
        auto start = StartUntimed(state);
        if (!start) return;
        start->firstFrame();
        start->runner().frames(600, 1.0f / 60);
        state.PauseTiming();
        art = rt::Art::cacheFigures();
        fontsOpen = rt::FontCache::instance().openFonts();
        queued = rt::Art::warmUpPending();
        start.reset();
        state.ResumeTiming();
    }
    state.counters["pictures"] = static_cast<double>(art.pictures);
    state.counters["art_cache_kb"] = static_cast<double>(art.bytes) / 1024.0;
    state.counters["art_cache_peak_kb"] = static_cast<double>(art.peakBytes) / 1024.0;
    state.counters["art_cache_bound_kb"] = static_cast<double>(art.boundBytes) / 1024.0;
    state.counters["fonts_open"] = static_cast<double>(fontsOpen);
    state.counters["warm_up_queued"] = static_cast<double>(queued);
}
BENCHMARK(BM_ArtCacheAfterPlay)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
