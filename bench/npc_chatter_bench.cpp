// Chatter with every bubble busy: ten speakers each holding a pooled bubble that shows a line,
// then, measured, one TryFire of an action line (it passes the cooldowns, chooses among four
// lines, looks the text up and shows it), or one bare bubble Show. Reported besides the time:
//   pool_bubbles       bubbles under the world canvas (10: none is made per line);
//   scratch_capacity   the candidate list's capacity after the run (8: never grown).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bosses/boss_monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_builder.h"
#include "progression/npc_chatter_bubble.h"
#include "progression/npc_chatter_controller.h"
#include "progression/npc_chatter_definition.h"
#include "progression/npc_chatter_signals.h"

namespace {

using game::NpcChatterBubble;
using game::NpcChatterBubblePool;
using game::NpcChatterCondition;
using game::NpcChatterController;
using game::NpcChatterDefinition;

class BusyChatter {
public:
    BusyChatter() {
        rt::Time::reset();
        rt::Scene::setCurrent(&scene);
        scene.beginBatch();
        rt::ui::createWorldCanvas(scene, NpcChatterBubblePool::kCanvasName);
        scene.createObject("Player");
        auto def = std::make_shared<NpcChatterDefinition>();
        def->perLineCooldownSec = 0.0f;
        for (const char* text : {"Thanks for the trade!", "Come again!", "A fine deal.", "Pleasure doing business."}) {
            NpcChatterDefinition::Line l;
            l.condition = NpcChatterCondition::AfterSellBase;
            l.textKo = text;
            def->lines.push_back(l);
        }
        for (int i = 0; i < NpcChatterBubblePool::POOL_SIZE; ++i) {
            rt::GameObject* go = scene.createObject("Npc" + std::to_string(i));
            go->transform().setPosition({static_cast<float>(i) * 3.0f, 0.0f});
            auto* c = go->addComponent<NpcChatterController>();
            c->defaultResourcePath.clear();
            c->definition = def;
            c->playerWasNear = true;
            speakers.push_back(c);
        }
        scene.endBatch();
        for (NpcChatterController* c : speakers) c->TryFire(NpcChatterCondition::AfterSellBase);
        runner.frames(5, 0.02f);
    }
    ~BusyChatter() {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
    }
    rt::Scene scene;
    rt::Runner runner{scene};
    std::vector<NpcChatterController*> speakers;
};

void BM_NpcChatterTryFireAllBusy(benchmark::State& state) {
    BusyChatter w;
    std::size_t i = 0;
    for (auto _ : state) {
        NpcChatterController* c = w.speakers[i++ % w.speakers.size()];
        benchmark::DoNotOptimize(c->TryFire(NpcChatterCondition::AfterSellBase));
    }
    state.counters["pool_bubbles"] =
        static_cast<double>(w.scene.findIncludingInactive(NpcChatterBubblePool::kCanvasName)->childCount());
    state.counters["scratch_capacity"] = static_cast<double>(w.speakers[0]->tryFireScratchPool.capacity());
}
BENCHMARK(BM_NpcChatterTryFireAllBusy);

void BM_NpcChatterBubbleShowAllBusy(benchmark::State& state) {
    BusyChatter w;
    std::size_t i = 0;
    const std::string line = "Pleasure doing business.";
    for (auto _ : state) {
        NpcChatterBubble* b = w.speakers[i++ % w.speakers.size()]->OwnBubble();
        b->Show(line, 3.0f);
    }
    state.counters["pool_bubbles"] =
        static_cast<double>(w.scene.findIncludingInactive(NpcChatterBubblePool::kCanvasName)->childCount());
}
BENCHMARK(BM_NpcChatterBubbleShowAllBusy);

// The low-health signal raised on every hit of a tower lord's fight, heard by twelve enabled
// controllers: ten town NPCs, the lord it names and a lord of another tower. Reported:
//   listeners   controllers that heard the raise (12).
void BM_NpcChatterLowHealthRaiseTwelveListeners(benchmark::State& state) {
    rt::Time::reset();
    rt::Scene scene;
    rt::Scene::setCurrent(&scene);
    rt::Runner runner{scene};
    scene.beginBatch();
    rt::ui::createWorldCanvas(scene, NpcChatterBubblePool::kCanvasName);
    scene.createObject("Player");
    auto def = std::make_shared<NpcChatterDefinition>();
    std::uint64_t lordId = 0;
    for (int i = 0; i < 12; ++i) {
        rt::GameObject* go = scene.createObject("Npc" + std::to_string(i));
        go->transform().setPosition({static_cast<float>(i) * 3.0f, 0.0f});
        if (i >= 10) {
            auto* boss = go->addComponent<game::BossMonsterInfo>();
            boss->monTower = i - 10;
            boss->isTowerLord = true;
            boss->isAlive = true;
            if (i == 10) lordId = go->instanceId();
        }
        auto* c = go->getComponent<NpcChatterController>();
        if (!c) c = go->addComponent<NpcChatterController>();
        c->defaultResourcePath.clear();
        c->definition = def;
        c->playerHpLowLatchedThisFight = true;  // the line was said: every later hit is filtered
    }
    scene.endBatch();
    runner.frames(2, 0.02f);
    for (auto _ : state) game::NpcChatterSignals::TowerLordPlayerHpLow(0, lordId);
    state.counters["listeners"] = static_cast<double>(game::NpcChatterSignals::OnTowerLordPlayerHpLow.ListenerCount());
    scene.shutdown();
    rt::Scene::setCurrent(nullptr);
}
BENCHMARK(BM_NpcChatterLowHealthRaiseTwelveListeners);

}  // namespace
