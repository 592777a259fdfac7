// The headless scene of the floor benchmarks: the engine systems on a painter, the real monster
// templates, and the hosts a floor's build needs ("GameManager" with the stage, the floor
// builder, the artifacts and the room map; "FxManager" with the sounds; "Objects", "Grid",
// "Monsters" and the floor objects). The floor is then built as the stage set-up builds it and
// held still: the stage's delayed steps and the path graph are not part of these scenes.
#pragma once

#include <optional>

#include "artifacts/artifact_manager.h"
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/map_check_manager.h"
#include "dungeon/stage_manager.h"
#include "game/floor_objects.h"
#include "monsters/monster_templates.h"
#include "null_painter.h"
#include "platform/app/app.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/painter.h"
#include "settings/audio/sound_effect_manager.h"

namespace bench_support {

struct FloorHosts {
    rt::GameObject* gameManager = nullptr;
    game::StageManager* stage = nullptr;
    game::DungeonGenerationSystem* dungeon = nullptr;
    rt::GameObject* monsters = nullptr;
};

// Quiet log, time from zero, `scene` current with the engine systems on `painter`, the monster
// templates registered.
inline void StartHeadlessScene(rt::Scene& scene, rt::Painter& painter) {
    rt::Log::setFile(std::nullopt);
    rt::Log::setStderrEnabled(false);
    rt::Time::reset();
    rt::Scene::setCurrent(&scene);
    rt::installEngineSystems(scene, &painter, true);
    game::RegisterMonsterTemplates();
}

// What a floor benchmark's world derives from: the game's draws from seed 7 for the world's
// life, a painter that fills no pixel (960 x 540), "MainScene" started by StartHeadlessScene
// before the world's own build, and its runner; the scene is shut down when the world goes.
class SeededFloorScene {
protected:
    SeededFloorScene() : draws_(7), randomScope_(draws_) { StartHeadlessScene(scene_, painter_); }
    ~SeededFloorScene() {
        scene_.shutdown();
        rt::Scene::setCurrent(nullptr);
    }
    SeededFloorScene(const SeededFloorScene&) = delete;
    SeededFloorScene& operator=(const SeededFloorScene&) = delete;

    NullPainter painter_{rt::Vec2i{960, 540}};
    rt::GeneratorSource draws_;
    rt::Random::ScopedSource randomScope_;
    rt::Scene scene_{"MainScene"};
    rt::Runner runner_{scene_};
};

// The floor's hosts; call inside the caller's batch (add further components to gameManager
// there).
inline FloorHosts AddFloorHosts(rt::Scene& scene) {
    FloorHosts h;
    h.gameManager = scene.createObject("GameManager");
    h.stage = h.gameManager->addComponent<game::StageManager>();
    h.dungeon = h.gameManager->addComponent<game::DungeonGenerationSystem>();
    h.gameManager->addComponent<game::ArtifactManager>();
    h.gameManager->addComponent<game::MapCheckManager>();
    scene.createObject("FxManager")->addComponent<game::SoundEffectManager>();
    scene.createObject("Objects");
    scene.createObject("Grid");
    h.monsters = scene.createObject("Monsters");
    game::BuildFloorObjects(scene);
    return h;
}

// Builds the floor of `tower` as the stage set-up does (its placement included), then holds it
// still: the entry portal's delay and the path graph's scan are stopped and the stage and the
// floor builder switched off.
inline void BuildStillFloor(const FloorHosts& h, game::StageManager::Tower tower) {
    h.stage->tower = tower;
    h.stage->SettingStage();
    h.stage->stopRoutine(game::StageManager::OneSecondLaterName);
    h.dungeon->stopRoutine("OneFrameLaterAstarPath");
    h.stage->setEnabled(false);
    h.dungeon->setEnabled(false);
}

// The player the monsters chase: a heavy, damped body that does not turn, with its trigger
// "HitBox" (tag "PlayerHitBox") as a child. Callers add what else their scene needs.
inline rt::GameObject* AddBenchPlayer(rt::Scene& scene) {
    rt::GameObject* p = scene.createObject("Player");
    p->setTag("Player");
    auto* rb = p->addComponent<rt::Rigidbody2D>();
    rb->setMass(2.0f);
    rb->setLinearDamping(32.0f);
    rb->setFreezeRotation(true);
    p->addComponent<rt::CircleCollider2D>()->setRadius(0.3f);
    rt::GameObject* hb = scene.createObject("HitBox", p);
    hb->setTag("PlayerHitBox");
    auto* col = hb->addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(0.35f);
    return p;
}

}  // namespace bench_support
