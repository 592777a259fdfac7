// One frame with 200 hits on 40 monsters, per presentation mode (the argument, 0 to 4): a scene
// of "GameManager" with DamageExpression, "Numbers" with the finished pools, a camera and the
// world drawing on a painter that fills no pixel. In the measured frame one component's update
// makes the 200 hits (a critical every seventh, a skill every third, a quarter of them for the
// player without a target), then the frame steps the numbers and draws them. Reported:
//   frame_ms        the frame with the 200 hits;
//   hits_us         the 200 SettingNumbers calls alone, in microseconds;
//   allocs_per_hit  heap allocations made inside those calls, per hit (0 once the pools are
//                   made and every set has run once);
//   budget_percent  the share of the 16.7 ms frame the hit frame takes.
// Between measured frames (untimed) 1.5 s of frames end every number.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "effects/damage_expression.h"
#include "effects/damage_number_set.h"
#include "game/art_paths.h"
#include "allocation_counter.h"
#include "one_frame_scene.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

// Heap allocations are counted while `g_counting` is set (allocation_counter.cpp).
namespace {
bool& g_counting = bench_support::countingAllocations;
std::uint64_t& g_allocations = bench_support::allocationCount;
}  // namespace

namespace {

using Clock = std::chrono::steady_clock;
using Style = game::DamageNumberSet::ExpressStyle;
using Source = game::DamageNumberSet::DamageSource;

constexpr int kTargets = 40;
constexpr int kHits = 200;
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// Makes the frame's hits in its update, once armed.
class Striker : public bench_support::ArmedStrike {
public:
    game::DamageExpression* numbers = nullptr;
    std::vector<rt::GameObject*> targets;
    std::vector<rt::BigInt> amounts;
    rt::BigInt maxHP{5'000'000};
    std::chrono::duration<double, std::micro> hitTime{0};
    std::uint64_t allocations = 0;

protected:
    void strike() override {
        g_allocations = 0;
        g_counting = true;
        const auto t0 = Clock::now();
        for (int i = 0; i < kHits; ++i) {
            rt::GameObject* target = i % 4 == 3 ? nullptr : targets[static_cast<std::size_t>(i) % targets.size()];
            const rt::Vec2 at = target ? target->transform().position() + rt::Vec2{0.0f, 0.8f} : rt::Vec2{0.0f, 0.0f};
            const Style style = target ? (i % 7 == 0 ? Style::critical : Style::normal) : Style::beAttacked;
            const Source source = i % 3 == 0 ? Source::Skill : Source::Normal;
            numbers->SettingNumbers(at, 0.0f, amounts[static_cast<std::size_t>(i) % amounts.size()], style, maxHP,
                                    source, target);
        }
        hitTime += Clock::now() - t0;
        g_counting = false;
        allocations += g_allocations;
    }
};

class NumbersFrame {
public:
    explicit NumbersFrame(int mode) {
        game::RegisterArtPaths();
        scene_.addSystem<rt::RenderSystem>(&frame_.painter);
        rt::GameObject* cam = scene_.createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<rt::Camera2D>()->setOrthographicSize(6.0f);
        scene_.beginBatch();
        scene_.createObject("Numbers");
        rt::GameObject* gm = scene_.createObject("GameManager");
        auto* numbers = gm->addComponent<game::DamageExpression>();
        striker_ = gm->addComponent<Striker>();
        scene_.endBatch();
        striker_->numbers = numbers;
        for (int i = 0; i < kTargets; ++i) {
            rt::GameObject* t = scene_.createObject("Monster");
            t->transform().setPosition({-9.0f + 0.45f * static_cast<float>(i), (i % 5) - 2.0f});
            striker_->targets.push_back(t);
        }
        for (const char* a : {"7", "48", "915", "3120", "12345", "987654", "45600000", "1234567890123"})
            striker_->amounts.push_back(rt::BigInt::parse(a));
        runner_.frames(210, kFrame);  // the pools are made
        game::DamageNumberSet::damageStyleMode = mode;
        game::DamageNumberSet::playerNormalHit = 2000.0;
        // Every set and digit copy is shown once before anything is measured: a pooled object's
        // first showing puts its components on the scene's start list.
        for (int i = 0; i < 40; ++i) {
            Strike();
            Settle();
        }
        striker_->hitTime = {};
        striker_->allocations = 0;
    }
    void Strike() {
        striker_->armed = true;
        runner_.frame(kFrame);
    }
    void Settle() { runner_.frames(90, kFrame); }
    Striker& striker() { return *striker_; }

private:
    bench_support::OneFrameScene frame_{"damage-numbers-bench", false};
    rt::Scene& scene_ = frame_.scene;
    rt::Runner& runner_ = frame_.runner;
    Striker* striker_ = nullptr;
};

void BM_DamageNumbers200HitsInOneFrame(benchmark::State& state) {
    NumbersFrame scene(static_cast<int>(state.range(0)));
    std::chrono::duration<double, std::milli> frames{0};
    for (auto _ : state) {
        state.PauseTiming();
        scene.Settle();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        scene.Strike();
        frames += Clock::now() - t0;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frames.count() / n;
    state.counters["hits_us"] = scene.striker().hitTime.count() / n;
    state.counters["allocs_per_hit"] = static_cast<double>(scene.striker().allocations) / (n * kHits);
    state.counters["budget_percent"] = 100.0 * frames.count() / n / kFrameBudgetMs;
}

BENCHMARK(BM_DamageNumbers200HitsInOneFrame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
