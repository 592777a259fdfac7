// One frame in which ten monsters of one easy quest die at once: a scene of "Canvas" with the
// quest panel and the HUD's quick rows, "GameManager" with the quest slots, the quest UI and the
// owners they call, and a "Player". In the measured frame one component's update reports the ten
// kills (QuestManager::PlusQuestCurNum), then the frame's late update applies the queued row.
// Reported:
//   frame_us            the frame with the ten kills, in microseconds;
//   text_builds         row texts rebuilt in that frame (1: the ten requests share one rebuild);
//   nudges              triggers "on" sent to rows in that frame (1);
//   allocs_in_kills     heap allocations made inside the ten kill reports;
//   allocs_per_frame    heap allocations in the whole frame (the one text rebuild among them).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "dungeon/dungeon_generation_system.h"
#include "hud/message_popup_ui.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/storage_manager.h"
#include "allocation_counter.h"
#include "one_frame_scene.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/data/secure_prefs.h"
#include "platform/ui/ui_builder.h"
#include "player/player_info.h"
#include "progression/quest_manager.h"
#include "progression/quest_ui.h"

// Heap allocations are counted while `g_counting` is set (allocation_counter.cpp).
namespace {
bool& g_counting = bench_support::countingAllocations;
std::uint64_t& g_allocations = bench_support::allocationCount;
}  // namespace

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kKills = 10;
constexpr float kFrame = 1.0f / 60.0f;

class Killer : public bench_support::ArmedStrike {
public:
    game::QuestManager* quests = nullptr;
    std::uint64_t allocations = 0;

protected:
    void strike() override {
        // Counted within the frame's own count, which goes on.
        const bool wasCounting = g_counting;
        const std::uint64_t start = g_allocations;
        g_counting = true;
        for (int i = 0; i < kKills; ++i) quests->PlusQuestCurNum(0, 0, game::QuestManager::QuestType::killedMonster, 1);
        allocations += g_allocations - start;
        g_counting = wasCounting;
    }
};

class QuestRowsFrame {
public:
    QuestRowsFrame() {
        // An easy kill quest of tower 0 that the measured kills never complete.
        const auto slot = [](const char* name, int v) { rt::SecurePrefs::setInt(game::QuestManager::SlotKey(name, 0), v); };
        slot("QuestType", static_cast<int>(game::QuestManager::QuestType::killedMonster));
        slot("QuestLevel", 0);
        slot("QuestTower", 0);
        slot("QuestCurNum", 0);
        slot("QuestMaxNum", 2'000'000'000);
        slot("QuestReward", 10000);
        slot("QuestTowerDifficult", 0);

        scene_.addSystem<rt::AnimatorSystem>();
        scene_.beginBatch();
        game::BuildQuestPanel(rt::ui::createCanvas(scene_, "Canvas", 0)->gameObject());
        rt::GameObject* gm = scene_.createObject("GameManager");
        gm->addComponent<game::MessagePopupUI>();
        gm->addComponent<game::DungeonGenerationSystem>();
        gm->addComponent<game::EquipmentManager>();
        ui_ = gm->addComponent<game::QuestUI>();
        auto* quests = gm->addComponent<game::QuestManager>();
        gm->addComponent<game::StorageManager>();
        gm->addComponent<game::InventoryManager>();
        killer_ = gm->addComponent<Killer>();
        scene_.createObject("Player")->addComponent<game::PlayerInfo>();
        scene_.endBatch();
        killer_->quests = quests;
        runner_.frames(2, kFrame);
        quests->SetInfoWithCloud();
        runner_.frames(30, kFrame);  // the row is shown and its first nudge has played
        Strike();                    // the first texts of every length are made
        killer_->allocations = 0;
    }
    void Strike() {
        killer_->armed = true;
        runner_.frame(kFrame);
    }
    Killer& killer() { return *killer_; }
    const game::QuestUI& ui() const { return *ui_; }

private:
    // The save writer runs as in the game: the kills hand their stored counts over to it.
    bench_support::OneFrameScene frame_{"quest-rows-bench", true};
    rt::Scene& scene_ = frame_.scene;
    rt::Runner& runner_ = frame_.runner;
    game::QuestUI* ui_ = nullptr;
    Killer* killer_ = nullptr;
};

void BM_QuestTenKillsInOneFrame(benchmark::State& state) {
    QuestRowsFrame scene;
    std::chrono::duration<double, std::micro> frames{0};
    std::uint64_t frameAllocations = 0;
    const int buildsBefore = scene.ui().rows[0].textBuilds;
    const int nudgesBefore = scene.ui().rows[0].nudges;
    for (auto _ : state) {
        g_allocations = 0;
        const auto t0 = Clock::now();
        g_counting = true;
        scene.Strike();
        g_counting = false;
        frames += Clock::now() - t0;
        frameAllocations += g_allocations;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_us"] = frames.count() / n;
    state.counters["text_builds"] = (scene.ui().rows[0].textBuilds - buildsBefore) / n;
    state.counters["nudges"] = (scene.ui().rows[0].nudges - nudgesBefore) / n;
    state.counters["allocs_in_kills"] = static_cast<double>(scene.killer().allocations) / n;
    state.counters["allocs_per_frame"] = static_cast<double>(frameAllocations) / n;
}

BENCHMARK(BM_QuestTenKillsInOneFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
