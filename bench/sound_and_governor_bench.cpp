// A sound effect played through the manager on "FxManager" (the next pooled source given its
// clip, pitch and volume and started; every clip loaded at creation), and one frame of the
// render-scale governor on a slow frame time. Counters: the general pool's size and the sounds
// played per iteration.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_data_folder.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "settings/audio/sound_effect_manager.h"
#include "settings/display/adaptive_resolution.h"
#include "settings/settings.h"

namespace {

using Fx = game::SoundEffectManager;

void BM_SoundEffectPlay(benchmark::State& state) {
    bench_support::BenchDataFolder data("sound-bench", false);
    game::Settings::SetSfxVolume(7);
    rt::Scene scene("SoundBench");
    rt::Scene::setCurrent(&scene);
    scene.beginBatch();
    rt::GameObject* host = scene.createObject(Fx::kHostName);
    for (int i = 0; i < Fx::kGeneralSize; ++i)
        scene.createObject(Fx::kGeneralStem + std::to_string(i), host)->addComponent<rt::AudioSource>();
    for (int i = 0; i < Fx::kHitSize; ++i)
        scene.createObject(Fx::kHitStem + std::to_string(i), host)->addComponent<rt::AudioSource>();
    Fx* fx = host->addComponent<Fx>();
    scene.endBatch();
    for (auto _ : state) {
        fx->UseButtonSound();
        fx->UseMonsterHitSound();
        benchmark::DoNotOptimize(fx->latestSeNum);
        // The silent backend keeps a record of every voice for tests; it is not the game's cost.
        if (rt::SilentAudioBackend* silent = rt::Audio::silentBackend()) silent->clearHistory();
    }
    state.counters["general_pool"] = static_cast<double>(Fx::kGeneralSize);
    state.counters["sounds_per_iteration"] = 2;
    scene.shutdown();
    rt::Scene::setCurrent(nullptr);
}
BENCHMARK(BM_SoundEffectPlay);

void BM_GovernorFrame(benchmark::State& state) {
    bench_support::BenchDataFolder data("sound-bench", false);
    game::Settings::SetPerformanceMode(true);
    rt::Scene scene("GovernorBench");
    rt::Scene::setCurrent(&scene);
    auto* governor = scene.createObject("GameManager")->addComponent<game::AdaptiveResolution>();
    float dt = 0.025f;
    for (auto _ : state) {
        governor->Step(dt, 1.0f);
        // Alternate slow and fast stretches so that both kinds of decision are made.
        if (governor->CurrentScale() <= governor->minScale) dt = 0.005f;
        if (governor->CurrentScale() >= governor->maxScale) dt = 0.025f;
        benchmark::DoNotOptimize(governor->CurrentScale());
    }
    scene.shutdown();
    rt::Scene::setCurrent(nullptr);
}
BENCHMARK(BM_GovernorFrame);

}  // namespace
