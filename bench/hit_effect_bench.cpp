// A burst of hit effects on pools built before the first frame: the effect manager alone on
// "GameManager" with its templates, 40 plain hits and 30 hits of one weapon skill asked for in one
// go (the fixed pools' sizes, so every request finds a copy), then one frame long enough for all
// of them to play out and switch themselves off. The fixed pools never grow and the copies'
// lifetime is checked in their update, so the measured loop makes no object and starts no
// routine. Reported per burst: the time of the requests and the frame, and shown (the effects
// switched on; 70 expected).
#include <benchmark/benchmark.h>

#include "effects/effect_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "skills/skill_manager.h"

namespace {

void BM_HitEffectBurst(benchmark::State& state) {
    rt::Time::reset();
    rt::Scene scene;
    rt::Scene::setCurrent(&scene);
    rt::Runner runner(scene);
    scene.beginBatch();
    scene.createObject("Effects");
    auto* fx = scene.createObject("GameManager")->addComponent<game::EffectManager>();
    scene.endBatch();
    const int skill = static_cast<int>(game::SkillManager::SkillName::IceSpear);
    fx->CreateHitEffectPool(skill);
    runner.frames(2);

    double shown = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < 40; ++i) fx->UseHitEffect(static_cast<float>(i) * 0.1f, 1.0f, 0.0f, 0);
        for (int i = 0; i < 30; ++i) fx->UseHitEffect(static_cast<float>(i) * 0.1f, 2.0f, 0.0f, skill);
        shown += fx->hitEffects[0].activeCount() + fx->hitEffects[static_cast<std::size_t>(skill)].activeCount();
        runner.frame(0.32f);  // longer than a hit effect plays
    }
    state.counters["shown"] = benchmark::Counter(shown, benchmark::Counter::kAvgIterations);
    scene.shutdown();
    rt::Scene::setCurrent(nullptr);
}

}  // namespace

BENCHMARK(BM_HitEffectBurst)->Unit(benchmark::kMicrosecond);
