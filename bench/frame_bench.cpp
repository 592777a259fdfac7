// One frame of a busy scene: 1,000 objects with per-frame calls and 500 running routines.
#include <benchmark/benchmark.h>

#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace {

class Spinner : public rt::Component {
public:
    void update() override {
        angle += 90.0f * rt::Time::deltaTime();
        transform().setLocalRotation(angle);
    }
    float angle = 0;
};

rt::Routine pulse(rt::Component* self) {
    while (true) {
        self->transform().setLocalScale({1.1f, 1.1f});
        co_await rt::WaitForSeconds(0.05f);
        self->transform().setLocalScale({1.0f, 1.0f});
        co_await rt::NextFrame{};
    }
}

void BM_FrameWithThousandObjects(benchmark::State& state) {
    rt::Time::reset();
    rt::Scene scene;
    rt::Runner runner(scene);
    auto* root = scene.createObject("Monsters");
    for (int i = 0; i < 1000; ++i) {
        auto* g = scene.createObject("M" + std::to_string(i), root);
        auto* s = g->addComponent<Spinner>();
        if (i < 500) s->startRoutine("Pulse", pulse(s));
    }
    runner.frame(1.0f / 60);
    for (auto _ : state) runner.frame(1.0f / 60);
    state.counters["us_per_frame"] = benchmark::Counter(1e-6 * static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithThousandObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
