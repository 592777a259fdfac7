// The inventory tab's grid build of a full 300-entry bag in rarity order, run over the frames it
// takes (a batch of 50 new cells a frame), on a scene with the tab's widgets and no painter:
//   BM_InventoryGridBuildNew/300     every cell made anew: six frames of 50 cells each;
//   BM_InventoryGridBuildReused/300  the next build of the same bag: every cell reused, one frame.
// frame_max_us is the slowest of the frames a build spans, frame_budget_percent its share of the
// 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "bench_data_folder.h"
#include "hud/main_center_ui.h"
#include "items/inventory_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/ui_builder.h"
#include "screens/inventory_ui.h"

namespace {

constexpr double kFrameBudgetUs = 1'000'000.0 / 60.0;

struct GridScene {
    explicit GridScene(int entries) {
        rt::Time::reset();
        scene.beginBatch();
        rt::GameObject* host = scene.createObject("GameManager");
        rt::GameObject* canvas = rt::ui::createObject(scene, "Canvas");
        game::BuildMainCenterMenu(*canvas);
        game::BuildInventoryTabPanel(*canvas->find("OptionPanel"));
        bag = host->addComponent<game::InventoryManager>();
        inventory = host->addComponent<game::InventoryUI>();
        scene.endBatch();
        runner.frames(1);
        bag->maxInvenNum = entries;
        // Swords, potions and materials of every rarity, in acquisition order.
        const int ids[] = {100000, 101000, 102000, 103000, 20000, 21000, 12000, 13500, 200000, 302000};
        for (int i = 0; i < entries; ++i) {
            auto e = std::make_shared<game::ItemInfo>();
            e->SettingItem(1, ids[i % 10], 1 + i % 7);
            bag->invenItemInfos.push_back(e);
        }
        bag->curInvenNum = entries;
        inventory->invenOrderType = 1;
    }
    ~GridScene() { scene.shutdown(); }

    // One build over its frames; the slowest frame's time in microseconds.
    double BuildOverFrames() {
        using Clock = std::chrono::steady_clock;
        auto t0 = Clock::now();
        inventory->SettingInventoryIconObjects();
        double worst = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        while (inventory->GetInvenGrid().Building()) {
            t0 = Clock::now();
            runner.frames(1);
            worst = std::max(worst, std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
        return worst;
    }
    // Destroys every cell (an empty build, then the frame's destructions).
    void DropCells() {
        const int n = bag->curInvenNum;
        bag->curInvenNum = 0;
        inventory->SettingInventoryIconObjects();
        runner.frames(1);
        bag->curInvenNum = n;
    }

    bench_support::BenchDataFolder folder{"inventory-grid-bench", false};
    rt::Scene scene{"MainScene"};
    rt::Runner runner{scene};
    game::InventoryManager* bag = nullptr;
    game::InventoryUI* inventory = nullptr;
};

void BM_InventoryGridBuildNew(benchmark::State& state) {
    GridScene s(static_cast<int>(state.range(0)));
    double worst = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        s.DropCells();
        state.ResumeTiming();
        worst = std::max(worst, s.BuildOverFrames());
    }
    state.counters["frame_max_us"] = worst;
    state.counters["frame_budget_percent"] = 100.0 * worst / kFrameBudgetUs;
}
BENCHMARK(BM_InventoryGridBuildNew)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_InventoryGridBuildReused(benchmark::State& state) {
    GridScene s(static_cast<int>(state.range(0)));
    s.BuildOverFrames();
    double worst = 0.0;
    for (auto _ : state) worst = std::max(worst, s.BuildOverFrames());
    state.counters["frame_max_us"] = worst;
    state.counters["frame_budget_percent"] = 100.0 * worst / kFrameBudgetUs;
}
BENCHMARK(BM_InventoryGridBuildReused)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
