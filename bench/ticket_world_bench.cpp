// One frame of a ticket world's boss room at its cap, on one core: a floor made by the game's
// floor builder, 300 monsters of ticket world 0 from the real templates in the player's room, all
// engaged (other-world monsters notice the player at any range), and the room's four shield
// sources from their template watching the player and calling in monsters. The room counts as
// holding 300, the most at which sources still summon; their summons wake monsters kept
// switched off beforehand, as the manager's pools do, so nothing is created during the frames.
// Everything the frame does runs: routines, physics with the walls, animators and the drawing
// through a painter that fills no pixel. frame_ms and budget_percent (of 16.7 ms) are reported.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "floor_scene.h"
#include "monsters/monster_action.h"
#include "monsters/monster_info.h"
#include "monsters/monster_templates.h"
#include "otherworld/creation_object_monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "player/player_info.h"

namespace {

constexpr int kRoomMonsters = 300;
constexpr int kSpareMonsters = 64;
constexpr rt::Vec2i kRoom{1, 1};
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// The manager's side of the sources: a room at the cap line, summons woken from the spares.
class SpareCalls : public game::ShieldSourceCalls {
public:
    int RoomMonsterCount(rt::Vec2i) override { return kRoomMonsters; }
    void CallMonster(rt::Vec2i, rt::Vec2 pos, bool) override {
        for (rt::GameObject* m : spares) {
            if (m->activeSelf()) continue;
            m->transform().setPosition(pos);
            m->setActive(true);
            m->getComponent<game::MonsterAction>()->UpgradeForceScanDistMaxUp();
            ++summons;
            return;
        }
    }
    void CallBoss(rt::Vec2i, rt::Vec2) override {}
    void Unregister(rt::GameObject&) override {}
    void LeaveRoom(rt::Vec2i, rt::GameObject&) override {}
    bool StageEnding() override { return false; }
    std::vector<rt::GameObject*> spares;
    int summons = 0;
};

class TicketRoom : bench_support::SeededFloorScene {
public:
    TicketRoom() {
        scene_.beginBatch();
        const bench_support::FloorHosts hosts = bench_support::AddFloorHosts(scene_);
        dungeon_ = hosts.dungeon;
        monsters_ = hosts.monsters;
        player_ = BuildPlayer();
        rt::GameObject* cam = scene_.createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<rt::Camera2D>()->setOrthographicSize(6.0f);
        camera_ = cam;
        scene_.endBatch();
        bench_support::BuildStillFloor(hosts, {9, 1, 0});
        const rt::Vec2 centre = dungeon_->GetRoomCenter(kRoom);
        player_->getComponent<rt::Rigidbody2D>()->setPosition(centre);
        player_->getComponent<game::PlayerInfo>()->SetRoomPos(kRoom);
        camera_->transform().setPosition(centre);
        Place(centre);
    }

    rt::Runner& runner() { return runner_; }
    int summons() const { return calls_.summons; }

private:
    rt::GameObject* BuildPlayer() {
        rt::GameObject* p = bench_support::AddBenchPlayer(scene_);
        scene_.createObject("Pivot", p);
        p->addComponent<game::PlayerInfo>();
        return p;
    }

    rt::GameObject* Monster(int kind, rt::Vec2 at) {
        rt::GameObject* m = scene_.instantiate(game::kOtherMonsterPrefix + std::string("00") + "0" + std::to_string(kind), at, monsters_);
        auto* info = m->getComponent<game::MonsterInfo>();
        info->stagePositionOverride = game::MonsterInfo::StagePosition{1, 0, 0, true};
        info->SetRoom(kRoom.x, kRoom.y);
        info->SetMonster(false, true);
        m->getComponent<game::MonsterAction>()->UpgradeForceScanDistMaxUp();
        return m;
    }

    void Place(rt::Vec2 centre) {
        const rt::Vec2 lo = dungeon_->GetRoomAreaMinMonSummonPos(kRoom);
        const rt::Vec2 hi = dungeon_->GetRoomAreaMaxMonSummonPos(kRoom);
        for (int i = 0; i < kRoomMonsters; ++i)
            Monster(i % 4, {rt::Random::range(lo.x, hi.x), rt::Random::range(lo.y, hi.y)});
        for (int i = 0; i < kSpareMonsters; ++i) {
            rt::GameObject* m = Monster(i % 2, centre);
            m->setActive(false);
            calls_.spares.push_back(m);
        }
        for (float dx : {-3.5f, 2.5f, -5.5f, 4.5f}) {
            rt::GameObject* s = scene_.instantiate(game::kOtherMonsterPrefix + std::string("0004"), centre + rt::Vec2{dx, 3.0f},
                                                   monsters_);
            auto* info = s->getComponent<game::CreationObjectMonsterInfo>();
            info->calls = &calls_;
            info->SetRoom(kRoom.x, kRoom.y);
            info->stagePositionOverride = game::MonsterInfo::StagePosition{1, 0, 0, true};
            info->SetMonster(false, false);
        }
    }

    game::DungeonGenerationSystem* dungeon_ = nullptr;
    rt::GameObject* monsters_ = nullptr;
    rt::GameObject* player_ = nullptr;
    rt::GameObject* camera_ = nullptr;
    SpareCalls calls_;
};

void BM_TicketWorldRoomFrame(benchmark::State& state) {
    TicketRoom room;
    // Two seconds of play first: the crowd closes in and the sources have summoned.
    room.runner().frames(120, 1.0f / 60);
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) room.runner().frame(1.0f / 60);
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - begin;
    const double frameMs = spent.count() / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frameMs;
    state.counters["budget_percent"] = 100.0 * frameMs / kFrameBudgetMs;
    state.counters["summons"] = room.summons();
}
BENCHMARK(BM_TicketWorldRoomFrame)->Unit(benchmark::kMillisecond);

}  // namespace
