// The monster radar among a crowd: 450 tower monsters from the real templates (awake, their
// behaviour off, so only the radar's work and physics run) in a 30 x 15 block around a knight's
// radar owner, every monster shifted a little each physics step so the distances change. A step
// runs physics (the radar's trigger contacts with the hit boxes) and the radar's refresh after it
// (drop the dead, measure, sort in place). Counters: listed (the radar's entries at the end, its
// capacity 7), refreshes per step, the array reallocated (0: tracking and sorting never grow it),
// and the order kept (1 when the entries end nearest first).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "floor_scene.h"
#include "monsters/monster_action.h"
#include "monsters/monster_check_radar.h"
#include "monsters/monster_info.h"
#include "monsters/monster_templates.h"
#include "null_painter.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace {

constexpr int kColumns = 30;
constexpr int kRows = 15;
constexpr float kStep = 0.02f;

class CountingRadar : public game::MonsterCheckRadar {
public:
    int refreshes = 0;

protected:
    void CheckMinDistanceWithMonArray() override {
        ++refreshes;
        MonsterCheckRadar::CheckMinDistanceWithMonArray();
    }
};

class RadarCrowd {
public:
    RadarCrowd() : draws_(7), randomScope_(draws_) {
        bench_support::StartHeadlessScene(scene_, painter_);
        scene_.beginBatch();
        rt::GameObject* monsters = scene_.createObject("Monsters");
        owner_ = scene_.createObject("Knight");
        owner_->transform().setPosition({0.0f, 0.0f});
        auto* body = owner_->addComponent<rt::Rigidbody2D>();
        body->setBodyType(rt::BodyType::Kinematic);
        rt::GameObject* r = scene_.createObject("Radar", owner_);
        auto* area = r->addComponent<rt::CircleCollider2D>();
        area->setTrigger(true);
        area->setRadius(7.0f);
        radar_ = r->addComponent<CountingRadar>();
        radar_->myTf = rt::Ref<rt::GameObject>(owner_);
        for (int x = 0; x < kColumns; ++x)
            for (int y = 0; y < kRows; ++y) {
                const rt::Vec2 at{(x - kColumns / 2) * 1.1f, (y - kRows / 2) * 1.1f};
                rt::GameObject* m = scene_.instantiate(game::TowerMonsterTemplatePath(1, 0), at, monsters);
                m->getComponent<game::MonsterInfo>()->isAlive = true;
                bodies_.push_back(m->getComponent<rt::Rigidbody2D>());
            }
        scene_.endBatch();
        for (rt::GameObject* m : monsters->children())
            if (auto* a = m->getComponent<game::MonsterAction>()) a->SetMonsterAction(false);
        data_ = radar_->monInRadars.data();
    }

    // One physics step with every monster nudged along a slow circle of its own.
    void Step() {
        ++tick_;
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            const float phase = static_cast<float>((tick_ + static_cast<int>(i) * 7) % 40) / 40.0f * 6.2832f;
            bodies_[i]->setVelocity({std::cos(phase) * 0.8f, std::sin(phase) * 0.8f});
        }
        runner_.frame(kStep);
    }

    bool OrderKept() const {
        for (int i = 1; i < radar_->GetNowMonNumInRadar(); ++i)
            if (radar_->monInRadars[static_cast<std::size_t>(i)].dist < radar_->monInRadars[static_cast<std::size_t>(i - 1)].dist)
                return false;
        return true;
    }

    CountingRadar* radar_ = nullptr;
    const void* data_ = nullptr;

private:
    rt::GeneratorSource draws_;
    rt::Random::ScopedSource randomScope_;
    rt::Scene scene_;
    bench_support::NullPainter painter_;
    rt::Runner runner_{scene_};
    rt::GameObject* owner_ = nullptr;
    std::vector<rt::Rigidbody2D*> bodies_;
    int tick_ = 0;
};

void BM_MonsterRadarStep(benchmark::State& state) {
    RadarCrowd crowd;
    for (int i = 0; i < 25; ++i) crowd.Step();
    const int refreshesBefore = crowd.radar_->refreshes;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) crowd.Step();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - begin;
    const double steps = static_cast<double>(state.iterations());
    state.counters["step_ms"] = spent.count() / steps;
    state.counters["monsters"] = kColumns * kRows;
    state.counters["listed"] = crowd.radar_->GetNowMonNumInRadar();
    state.counters["refreshes_per_step"] = (crowd.radar_->refreshes - refreshesBefore) / steps;
    state.counters["array_reallocated"] = crowd.radar_->monInRadars.data() != crowd.data_ ? 1 : 0;
    state.counters["order_kept"] = crowd.OrderKept() ? 1 : 0;
}
BENCHMARK(BM_MonsterRadarStep)->Unit(benchmark::kMillisecond);

}  // namespace
