// The shared item grid build of 300 entries, as any item screen runs it: cells of the item parts
// (background, frame with icon, skill image, badge, count, lock) drawn from a mixed container, on
// a scene without a painter, over the frames the build spans.
//   BM_ItemGridBuild300/0   the inventory's batch (50 new cells a frame): six frames;
//   BM_ItemGridBuild300/1   the upgrade panel's batch (40 a frame): eight frames;
//   BM_ItemGridRebuildReused300  the next build of the same container: every cell reused.
// frame_max_us is the slowest frame of a build, frame_budget_percent its share of 16.7 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench_data_folder.h"
#include "items/item_info.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_builder.h"
#include "screens/item_grid.h"

namespace {

constexpr double kFrameBudgetUs = 1'000'000.0 / 60.0;
constexpr const char* kBenchCell = "Bench/ItemGridCell";
constexpr int kEntries = 300;

// Rebuild takes a component as the grid's owner; this empty one fills that place without adding
// work of its own to the measured frames.
class BenchGridOwner : public rt::Component {};

struct ItemGridScene {
    explicit ItemGridScene(game::ItemGridKind kind) : kind(kind) {
        // Templates are registered through static calls, outside any one scene, while this struct
        // is built anew on every run of a benchmark function, so a path that is already known is
        // left alone.
        if (!rt::Scene::hasTemplate(kBenchCell))
            rt::Scene::registerTemplate(kBenchCell, [](rt::GameObject& root) { game::BuildItemCellParts(root, 132.0f); });
        rt::Time::reset();
        scene.beginBatch();
        owner = scene.createObject("GameManager")->addComponent<BenchGridOwner>();
        rt::GameObject* canvas = rt::ui::createObject(scene, "Canvas");
        contents = rt::ui::ensureChild(*canvas, "Contents");
        scene.endBatch();
        runner.frames(1);
        // Ten ids in rotation with a last argument of 1 to 7: entry 23 gets 103000 and 1 + 23 % 7
        // = 3. Each id comes back 30 times in 300 entries, so the sort also meets equal keys.
        const int ids[] = {100000, 101000, 102000, 103000, 20000, 21000, 12000, 13500, 200000, 302000};
        for (int i = 0; i < kEntries; ++i) {
            auto e = std::make_shared<game::ItemInfo>();
            e->SettingItem(1, ids[i % 10], 1 + i % 7);
            entries.push_back(e);
        }
    }
    // Runs before any member is destroyed, so the grid and the entries are still there while the
    // scene shuts down.
    ~ItemGridScene() { scene.shutdown(); }

    // The callbacks capture this and index entries directly, so the spec must not outlive the
    // struct and count must not exceed kEntries. count itself is captured by value.
    game::ItemGridSpec Spec(int count) {
        game::ItemGridSpec spec = game::ItemGridSpecOf(kind);
        spec.templatePath = kBenchCell;
        spec.count = [count] { return count; };
        spec.rarityOf = [this](int i) { return entries[static_cast<std::size_t>(i)]->ThisItemRarity(); };
        spec.sort = [this](std::vector<int>& num, std::vector<int>& rarity) {
            // The lambda turns an entry index into its type, equipment type and id, the keys that
            // order entries along with the rarity.
            game::ItemGridSort::RarityAndItemTypeOrder(num, rarity, [this](int i) {
                const game::ItemInfo& e = *entries[static_cast<std::size_t>(i)];
                return game::ItemSortKeys{static_cast<int>(e.itemType), static_cast<int>(e.equipType), e.id()};
            });
        };
        spec.draw = [this](rt::GameObject& cell, int index, int) {
            const game::ItemInfo& e = *entries[static_cast<std::size_t>(index)];
            // The up rule comes from the defaults of the grid's kind, so the same entry may look
            // different in the two kinds.
            const game::ItemCellLook look =
                game::CellLookOf(e, e.ThisItemRarity(), false, false, game::ItemGridDefaultsOf(kind).upRule);
            game::ApplyCellLook(cell, look, frame);
            return true;
        };
        return spec;
    }
    // Returns the slowest stretch in microseconds, not the sum. The Rebuild call is the first
    // stretch; after it each whole scene frame is one, until the grid stops building.
    double BuildOverFrames(int count) {
        using Clock = std::chrono::steady_clock;
        auto t0 = Clock::now();
        grid.Rebuild(*owner, Spec(count), contents);
        double worst = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        while (grid.Building()) {
            t0 = Clock::now();
            runner.frames(1);
            worst = std::max(worst, std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
        return worst;
    }
    // An empty build gives up the cells and the frame after it carries out their destruction;
    // without both, the next build could reuse cells instead of making them.
    void DropCells() {
        grid.Rebuild(*owner, Spec(0), contents);
        runner.frames(1);
    }

    // Members are built in this order and destroyed in reverse: the folder outlasts the scene, and
    // the runner, which refers to the scene, goes before it.
    bench_support::BenchDataFolder folder{"item-grid-bench", false};
    rt::Scene scene{"MainScene"};
    rt::Runner runner{scene};
    game::ItemGridKind kind;
    BenchGridOwner* owner = nullptr;
    rt::GameObject* contents = nullptr;
    game::ItemGrid grid;
    rt::Sprite frame;
    std::vector<std::shared_ptr<game::ItemInfo>> entries;
};

game::ItemGridKind KindOf(std::int64_t arg) {
    return arg == 0 ? game::ItemGridKind::Inventory : game::ItemGridKind::UpgradePanel;
}

void BM_ItemGridBuild300(benchmark::State& state) {
    ItemGridScene s(KindOf(state.range(0)));
    double worst = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        s.DropCells();
        state.ResumeTiming();
        // Keeps the slowest frame of all iterations, so one slow frame sets both counters; a worst
        // of 2,500 us gives 15 percent.
        worst = std::max(worst, s.BuildOverFrames(kEntries));
    }
    state.counters["frame_max_us"] = worst;
    state.counters["frame_budget_percent"] = 100.0 * worst / kFrameBudgetUs;
}
BENCHMARK(BM_ItemGridBuild300)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ItemGridRebuildReused300(benchmark::State& state) {
    ItemGridScene s(game::ItemGridKind::Inventory);
    // Makes the cells before the loop, so every measured build finds them in place.
    s.BuildOverFrames(kEntries);
    double worst = 0.0;
    for (auto _ : state) worst = std::max(worst, s.BuildOverFrames(kEntries));
    state.counters["frame_max_us"] = worst;
    state.counters["frame_budget_percent"] = 100.0 * worst / kFrameBudgetUs;
}
BENCHMARK(BM_ItemGridRebuildReused300)->Unit(benchmark::kMicrosecond);

}  // namespace
