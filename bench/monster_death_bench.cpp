// One frame in which 40 monsters die at once, on one core: the main scene (the real player, HUD
// and managers on "GameManager") in a data folder of its own with the save writer's thread
// running, as the game runs, and 40 tower monsters from the real templates placed in the entry
// room, listed by the monster manager and registered. In the measured frame one component's
// update strikes each of them with a killing blow: every hit runs the hit pipeline and the death
// (gold ball, experience, the item-level roll, the band's loot, the death routine's first step
// with the death effect, the clear condition and "KilledMonster" + 1 in the protected store), and
// the frame's one commit is handed to the writer. Reported per frame in milliseconds:
//   frame_ms        the frame with the 40 deaths;
//   quiet_frame_ms  the frame just before it, with the same 40 monsters alive;
//   budget_percent  the share of the 16.7 ms frame the death frame takes;
// and per death frame: drops_per_frame, the items dropped, and store_changes, the values of the
// protected store that the frame changed (the kills and the experience of one commit are written
// once each).
// Between measured frames (untimed) the death routines finish, the balls pay, the floor is
// cleared as a stage change clears it (drops, balls and effects) and the monsters are set up
// again, so that every measured frame starts from the same floor; left lying, the drops of every
// earlier iteration would pile up and the figure would grow with the iteration count.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dungeon/dungeon_generation_system.h"
#include "effects/effect_manager.h"
#include "game/main_scene.h"
#include "monsters/monster_info.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_templates.h"
#include "one_frame_scene.h"
#include "platform/app/app.h"
#include "platform/core/find_component.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/save_writer.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/localization.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDying = 40;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr float kFrame = 1.0f / 60.0f;

// Strikes every target with a killing blow in its update, once armed.
class MassKill : public bench_support::ArmedStrike {
public:
    std::vector<game::MonsterInfo*> targets;

protected:
    void strike() override {
        for (game::MonsterInfo* m : targets)
            m->TakenDamage(m->maxHP * rt::BigInt(10), {}, false, false, nullptr, game::PlayerDamageElement::Normal);
    }
};

class DeathFrame {
public:
    DeathFrame() {
        rt::Localization::start();
        rt::installEngineSystems(scene_, &frame_.painter, true);
        scene_.setBuilder([](rt::Scene& s) { game::buildMainScene(s); });
        scene_.load();
        runner_.frames(2, kFrame);
        Place();
    }
    rt::Runner& runner() { return runner_; }
    MassKill& kill() { return *kill_; }
    std::size_t dropsLying() const { return effects_ ? effects_->inUseDropItems.size() : 0; }

    // The 40 monsters alive again, listed in the room and registered, as the manager's spawning
    // leaves them.
    void Revive() {
        if (effects_) effects_->AllDisableEffectsWithStageEnd();
        auto& list = manager_->monstersInRoom->at(room_);
        for (game::MonsterInfo* m : kill_->targets) {
            m->gameObject().setActive(true);
            m->SetMonster(false, true);
            m->SetRoom(room_.x, room_.y);
            list.emplace_back(&m->gameObject());
            manager_->RegisterMonster(&m->gameObject(), false);
        }
    }

private:
    void Place() {
        manager_ = rt::findComponent<game::MonsterManager>(scene_, "GameManager");
        effects_ = rt::findComponent<game::EffectManager>(scene_, "GameManager");
        auto* dungeon = rt::findComponent<game::DungeonGenerationSystem>(scene_, "GameManager");
        room_ = dungeon->firstPos;
        if (!manager_->monstersInRoom) manager_->monstersInRoom.emplace();
        (*manager_->monstersInRoom)[room_];
        const rt::Vec2 centre = scene_.find("Player")->transform().position();
        rt::GameObject* monsters = scene_.find("Monsters");
        kill_ = scene_.createObject("MassKill")->addComponent<MassKill>();
        for (int i = 0; i < kDying; ++i) {
            const float a = 6.2832f * static_cast<float>(i) / kDying;
            const float r = 2.0f + static_cast<float>(i % 3);
            rt::GameObject* obj = scene_.instantiate(game::TowerMonsterTemplatePath(0, i % 4),
                                                     centre + rt::Vec2{r * std::cos(a), r * std::sin(a)}, monsters);
            auto* info = obj->getComponent<game::MonsterInfo>();
            info->stagePositionOverride = game::MonsterInfo::StagePosition{};
            kill_->targets.push_back(info);
            obj->setActive(false);
        }
    }

    bench_support::OneFrameScene frame_{"monster-death-bench", true};
    rt::Scene& scene_ = frame_.scene;
    rt::Runner& runner_ = frame_.runner;
    game::MonsterManager* manager_ = nullptr;
    game::EffectManager* effects_ = nullptr;
    MassKill* kill_ = nullptr;
    rt::Vec2i room_{};
};

void BM_FortyMonstersDieInOneFrame(benchmark::State& state) {
    DeathFrame scene;
    std::chrono::duration<double, std::milli> deathFrames{0}, quietFrames{0};
    double drops = 0, storeChanges = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The last frame's deaths end, their balls pay and their commits are written.
        scene.runner().frames(120, kFrame);
        rt::SaveWriter::flush();
        scene.Revive();
        const auto q0 = Clock::now();
        scene.runner().frame(kFrame);
        quietFrames += Clock::now() - q0;
        scene.kill().armed = true;
        const std::size_t dropsBefore = scene.dropsLying();
        const std::uint64_t stampBefore = rt::SecurePrefsStore::changeStamp();
        state.ResumeTiming();
        const auto d0 = Clock::now();
        scene.runner().frame(kFrame);
        deathFrames += Clock::now() - d0;
        state.PauseTiming();
        drops += static_cast<double>(scene.dropsLying() - dropsBefore);
        storeChanges += static_cast<double>(rt::SecurePrefsStore::changeStamp() - stampBefore);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = deathFrames.count() / n;
    state.counters["quiet_frame_ms"] = quietFrames.count() / n;
    state.counters["budget_percent"] = 100.0 * deathFrames.count() / n / kFrameBudgetMs;
    state.counters["deaths_per_frame"] = kDying;
    state.counters["drops_per_frame"] = drops / n;
    state.counters["store_changes"] = storeChanges / n;
    state.counters["killed_total"] = rt::SecurePrefs::getInt(game::MonsterInfo::KilledMonsterKey, 0);
}
BENCHMARK(BM_FortyMonstersDieInOneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
