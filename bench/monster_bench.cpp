// One frame of a crowded tower floor on one core: a 4 x 4 floor made by the game's floor builder
// (walls with their colliders), 50 tower monsters from the real templates in every room, the
// rooms of the 3 x 3 block around the player awake (450 monsters deciding, approaching, dashing
// and pushing each other and the player) and the other 7 rooms asleep, as the room map leaves
// them. Everything the frame does runs: the monsters' routines, physics with the walls, the
// animators, and the world's drawing through a painter that fills no pixel (what a phone's GPU
// takes over). The time is reported in milliseconds and budget_percent gives the share of the
// 16.7 ms frame. all_engaged:0 is the floor as placed (monsters notice the player within 6.5 to 8
// units); all_engaged:1 forces every noticing range to its maximum, so all 450 close in at once.
//
// The player here is a body with its hit box only (no PlayerInfo): the monsters' strikes find no
// player model, so the player's damage intake is not part of this frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "dungeon/dungeon_generation_system.h"
#include "monsters/monster_action.h"
#include "monsters/monster_info.h"
#include "floor_scene.h"
#include "null_painter.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/data/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"

namespace {

constexpr int kGrid = 4;
constexpr int kPerRoom = 50;
constexpr rt::Vec2i kPlayerRoom{1, 1};
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

class CrowdedFloor : bench_support::SeededFloorScene {
public:
    // allEngaged: every monster's noticing range forced to its maximum (as in other worlds), so
    // all 450 awake monsters approach the player at once: the worst case.
    explicit CrowdedFloor(bool allEngaged) : allEngaged_(allEngaged) {
        scene_.beginBatch();
        const bench_support::FloorHosts hosts = bench_support::AddFloorHosts(scene_);
        dungeon_ = hosts.dungeon;
        monsters_ = hosts.monsters;
        player_ = bench_support::AddBenchPlayer(scene_);
        rt::GameObject* cam = scene_.createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<rt::Camera2D>()->setOrthographicSize(6.0f);
        camera_ = cam;
        scene_.endBatch();

        // The floor, built as the stage set-up builds it.
        bench_support::BuildStillFloor(hosts, {9, 1, 0});  // a 4 x 4 grid of 16 x 16 rooms

        const rt::Vec2 centre = dungeon_->GetRoomCenter(kPlayerRoom);
        player_->getComponent<rt::Rigidbody2D>()->setPosition(centre);
        camera_->transform().setPosition(centre);
        PlaceMonsters();
    }

    rt::Runner& runner() { return runner_; }
    rt::Scene& scene() { return scene_; }
    int awake() const { return awake_; }
    // How many awake monsters are approaching and attacking now.
    void countStates(int& approaching, int& attacking) const {
        approaching = attacking = 0;
        for (const game::MonsterAction* a : actions_) {
            if (!a->gameObject().activeInHierarchy()) continue;
            approaching += a->moveOn ? 1 : 0;
            attacking += a->attackOn ? 1 : 0;
        }
    }

private:
    void PlaceMonsters() {
        for (int x = 0; x < kGrid; ++x) {
            for (int y = 0; y < kGrid; ++y) {
                const rt::Vec2i room{x, y};
                const rt::Vec2 lo = dungeon_->GetRoomAreaMinMonSummonPos(room);
                const rt::Vec2 hi = dungeon_->GetRoomAreaMaxMonSummonPos(room);
                const bool awake = std::abs(x - kPlayerRoom.x) <= 1 && std::abs(y - kPlayerRoom.y) <= 1;
                for (int i = 0; i < kPerRoom; ++i) {
                    const rt::Vec2 at{rt::Random::range(lo.x, hi.x), rt::Random::range(lo.y, hi.y)};
                    rt::GameObject* m = scene_.instantiate(game::TowerMonsterTemplatePath(9, i % 4), at, monsters_);
                    auto* info = m->getComponent<game::MonsterInfo>();
                    auto* action = m->getComponent<game::MonsterAction>();
                    // The model's set-up for the first floor of the first tower: stats, the
                    // animation speed of its kind, then the behaviour.
                    info->stagePositionOverride = game::MonsterInfo::StagePosition{};
                    info->SetMonster(false, true);
                    action->SpecialMonsterPatternOn();
                    if (allEngaged_) action->UpgradeForceScanDistMaxUp();
                    if (awake) ++awake_;
                    else m->setActive(false);
                    actions_.push_back(action);
                }
            }
        }
    }

    game::DungeonGenerationSystem* dungeon_ = nullptr;
    rt::GameObject* monsters_ = nullptr;
    rt::GameObject* player_ = nullptr;
    rt::GameObject* camera_ = nullptr;
    std::vector<game::MonsterAction*> actions_;
    bool allEngaged_ = false;
    int awake_ = 0;
};

void BM_MonsterFloorFrame(benchmark::State& state) {
    CrowdedFloor floor(state.range(0) != 0);
    // Two seconds of play first: the monsters near the player close in and start attacking.
    floor.runner().frames(120, 1.0f / 60);
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) floor.runner().frame(1.0f / 60);
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - begin;
    const double frameMs = spent.count() / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frameMs;
    state.counters["budget_percent"] = 100.0 * frameMs / kFrameBudgetMs;
    int approaching = 0, attacking = 0;
    floor.countStates(approaching, attacking);
    state.counters["awake_monsters"] = floor.awake();
    state.counters["approaching"] = approaching;
    state.counters["attacking"] = attacking;
    const rt::PhysicsWorld& world = *floor.scene().system<rt::PhysicsWorld>();
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
    state.counters["touching_pairs"] = static_cast<double>(world.touchingPairCount());
    state.counters["routines"] = static_cast<double>(floor.scene().routines().count());
}
BENCHMARK(BM_MonsterFloorFrame)->ArgName("all_engaged")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
