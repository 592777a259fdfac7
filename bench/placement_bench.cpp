// The monster manager's floor placement (MonsterManager::SetRoomMonster) on one core: a 3 x 3
// tower 0 Normal floor made once by the game's floor builder (walls with their colliders), the
// manager on "GameManager" beside the stage manager and the real monster templates, and the
// placement called as the stage set-up calls it (45 normal and 3 special monsters a room).
//
// - BM_PlaceFloorRebuildingPools: floor 1 with a tower change every iteration: the old pools are
//   destroyed and new ones made ahead (202 per normal kind, 13 per special kind, one boss of each
//   kind, the chest: about 830 objects from the templates), then 43-45 normal and 3 special
//   monsters are placed in every ordinary room and the boss with its guards in the boss room.
//   This is what the first build at start-up pays (there without old pools to destroy).
// - BM_PlaceFloorKeepingPools: floor 2 of the same tower: the pools are kept, and the placement
//   only reuses, sets up and lists the pooled objects: what a stage change within a tower pays.
//
// The time is the placement call alone, in milliseconds. The old floor's tear-down before it
// (AllDisableMonstersWithStageEnd) is not timed; the frame after it is, as frame_after_ms: at
// its end the scene destroys the pools the placement let go (nothing when the pools are kept).
//
// Budget: the placement runs inside the stage change's frame, behind the change cover; the
// cover's 0.9 s count starts after the new floor is built, so this frame adds to the time the
// cover stays up and is the cover's own frame frozen meanwhile. cover_percent gives the
// placement's share of those 0.9 s; the whole change (floor build, path scan: floor_bench.cpp,
// the placement and the frame after) should stay a small part of it. At start-up the first
// build has no cover: it delays the first frame shown, so it should stay well under a second.
//
// monsters is the count the placement registered (monsters, bosses and guards; the chest is
// listed in its room but not registered), pooled the objects the pools hold afterwards.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>

#include "dungeon/stage_manager.h"
#include "monsters/monster_manager.h"
#include "floor_scene.h"
#include "null_painter.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/data/random.h"
#include "shops/event_check_manager.h"

namespace {

constexpr int kTower = 0;
constexpr double kCoverMs = 1000.0 * game::StageManager::changeCoverSeconds;

class PlacementFloor : bench_support::SeededFloorScene {
public:
    PlacementFloor() {
        scene_.beginBatch();
        const bench_support::FloorHosts hosts = bench_support::AddFloorHosts(scene_);
        stage_ = hosts.stage;
        hosts.gameManager->addComponent<game::EventCheckManager>();
        manager_ = hosts.gameManager->addComponent<game::MonsterManager>();
        scene_.createObject("Player")->setTag("Player");
        scene_.endBatch();

        // The floor, built as the stage set-up builds it (the first placement included).
        bench_support::BuildStillFloor(hosts, {kTower, 1, 0});  // a 3 x 3 grid of 16 x 16 rooms
        runner_.frame(1.0f / 60);
    }
    PlacementFloor(const PlacementFloor&) = delete;
    PlacementFloor& operator=(const PlacementFloor&) = delete;

    // The old floor's monsters switched off, as the stage change does before the new floor.
    void EndStage() { manager_->AllDisableMonstersWithStageEnd(); }
    // The pools held count as another tower's, so the next placement is a tower change.
    void ComeFromAnotherTower() { manager_->nowMonsterTowerType = kTower + 1; }

    // The placement of `floor` (milliseconds).
    double Place(int floor) {
        stage_->tower = {kTower, floor, 0};
        const auto t = static_cast<std::size_t>(kTower);
        const auto begin = std::chrono::steady_clock::now();
        manager_->SetRoomMonster(kTower, stage_->towerNormalMonNum[t], stage_->towerSpecialMonNum[t], false);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    }
    // One frame (milliseconds).
    double Frame() {
        const auto begin = std::chrono::steady_clock::now();
        runner_.frame(1.0f / 60);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    }

    std::size_t Registered() const { return manager_->allMonsters.size(); }
    std::size_t Pooled() const {
        std::size_t n = manager_->treasureChests.size();
        if (manager_->towerMonsters)
            for (const auto& pool : *manager_->towerMonsters) n += pool.size();
        if (manager_->bossMonsters)
            for (const auto& pool : *manager_->bossMonsters) n += pool.size();
        return n;
    }
    std::size_t SceneObjects() const { return scene_.objectCount(); }

private:
    game::StageManager* stage_ = nullptr;
    game::MonsterManager* manager_ = nullptr;
};

// Runs the stage changes to `floor` and reports them; rebuild: every change is a tower change.
void RunPlacements(benchmark::State& state, int floor, bool rebuild) {
    PlacementFloor f;
    double placeMs = 0.0, frameMs = 0.0, registered = 0.0;
    for (auto _ : state) {
        f.EndStage();
        if (rebuild) f.ComeFromAnotherTower();
        const double ms = f.Place(floor);
        state.SetIterationTime(ms / 1000.0);
        placeMs += ms;
        registered += static_cast<double>(f.Registered());
        frameMs += f.Frame();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["monsters"] = registered / n;
    state.counters["pooled"] = static_cast<double>(f.Pooled());
    state.counters["scene_objects"] = static_cast<double>(f.SceneObjects());
    state.counters["cover_percent"] = 100.0 * (placeMs / n) / kCoverMs;
    state.counters["frame_after_ms"] = frameMs / n;
}

void BM_PlaceFloorRebuildingPools(benchmark::State& state) { RunPlacements(state, 1, true); }
BENCHMARK(BM_PlaceFloorRebuildingPools)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PlaceFloorKeepingPools(benchmark::State& state) { RunPlacements(state, 2, false); }
BENCHMARK(BM_PlaceFloorKeepingPools)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
