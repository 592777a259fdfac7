// A small world for chatter tests: the world canvas "CanvasWorld", a host object "Player" and
// speakers made on request, each with a chatter controller holding a definition made in the
// test. Frames run at 0.05 s of game time; the game clock starts at 0.
#pragma once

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

namespace game::test_chatter {

inline constexpr float kFrame = 0.05f;

// Where the speaker stands, a step beside it (near) and the origin (out of range).
inline constexpr rt::Vec2 kNpcAt{20.0f, 0.0f};
inline constexpr rt::Vec2 kBeside{21.0f, 0.0f};
inline constexpr rt::Vec2 kAway{0.0f, 0.0f};

class ChatterWorld {
public:
    explicit ChatterWorld(bool withCanvas = true) {
        rt::Time::reset();
        rt::Scene::setCurrent(&scene);
        scene.beginBatch();
        if (withCanvas) rt::ui::createWorldCanvas(scene, NpcChatterBubblePool::kCanvasName);
        player = scene.createObject("Player");
        scene.endBatch();
    }
    ~ChatterWorld() {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
        rt::Time::setTimeScale(1.0f);
    }
    ChatterWorld(const ChatterWorld&) = delete;
    ChatterWorld& operator=(const ChatterWorld&) = delete;

    // A speaker at `at` speaking `def` (shared by every speaker given the same pointer). The
    // player (at the origin) counts as already near, so no approach line fires unless the
    // player leaves and comes back.
    NpcChatterController* Speaker(std::shared_ptr<const NpcChatterDefinition> def, rt::Vec2 at,
                                  const std::string& name = "Npc") {
        rt::GameObject* go = scene.createObject(name + std::to_string(speakers.size()));
        go->transform().setPosition(at);
        auto* c = go->addComponent<NpcChatterController>();
        c->defaultResourcePath.clear();
        c->definition = std::move(def);
        c->definitionHeadYOffset = c->definition ? std::optional<float>(c->definition->headYOffset) : std::nullopt;
        c->playerWasNear = true;
        speakers.push_back(c);
        return c;
    }
    // A boss speaker: a boss of `tower`, alive, flagged as that tower's lord when `lord`, with
    // the controller added after it as the boss's set-up does.
    template <class Boss = BossMonsterInfo>
    NpcChatterController* BossSpeaker(std::shared_ptr<const NpcChatterDefinition> def, rt::Vec2 at, int tower,
                                      bool lord = true) {
        rt::GameObject* go = scene.createObject("Boss" + std::to_string(speakers.size()));
        go->transform().setPosition(at);
        auto* boss = go->addComponent<Boss>();
        boss->monTower = tower;
        boss->isTowerLord = lord;
        boss->isAlive = true;
        auto* c = go->getComponent<NpcChatterController>();
        if (!c) c = go->addComponent<NpcChatterController>();
        c->defaultResourcePath.clear();
        c->definition = std::move(def);
        c->definitionHeadYOffset = c->definition ? std::optional<float>(c->definition->headYOffset) : std::nullopt;
        c->playerWasNear = true;
        speakers.push_back(c);
        return c;
    }
    // The player steps to `at` (one frame).
    void PlayerTo(rt::Vec2 at) {
        player->transform().setPosition(at);
        Frames(1);
    }
    void Frames(int n) { runner.frames(n, kFrame); }
    // Frames until the game clock has reached `seconds`.
    void RunUntil(float seconds) {
        while (rt::Time::time() < seconds) Frames(1);
    }

    rt::Scene scene;
    rt::Runner runner{scene};
    rt::GameObject* player = nullptr;
    std::vector<NpcChatterController*> speakers;
};

// A definition of lines (condition, Korean text, weight, key), tuned by `tune` when given.
struct LineData {
    NpcChatterCondition condition;
    const char* text;
    float weight = 1.0f;
    const char* key = "";
};
inline std::shared_ptr<const NpcChatterDefinition> Definition(std::vector<LineData> lines,
                                                               void (*tune)(NpcChatterDefinition&) = nullptr) {
    auto d = std::make_shared<NpcChatterDefinition>();
    for (const LineData& s : lines) {
        NpcChatterDefinition::Line l;
        l.condition = s.condition;
        l.textKo = s.text;
        l.weight = s.weight;
        l.localizationKey = s.key;
        d->lines.push_back(l);
    }
    if (tune) tune(*d);
    return d;
}

// Lines whose text is their condition's number, without cooldowns, so that every line can speak;
// `threshold` approaches before the wandering line.
inline std::shared_ptr<NpcChatterDefinition> Named(std::vector<NpcChatterCondition> conditions, int threshold = 3) {
    auto d = std::make_shared<NpcChatterDefinition>();
    for (NpcChatterCondition c : conditions) {
        NpcChatterDefinition::Line l;
        l.condition = c;
        l.textKo = std::to_string(static_cast<int>(c));
        d->lines.push_back(l);
    }
    d->globalCooldownSec = 0.0f;
    d->perLineCooldownSec = 0.0f;
    d->wanderingApproachThreshold = threshold;
    return d;
}

}  // namespace game::test_chatter
