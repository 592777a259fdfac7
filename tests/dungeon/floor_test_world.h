// A headless scene for floor generation: "GameManager" with the stage, the floor builder, the
// artifacts and the room map; "Player" (a bare object), "Main Camera" with its follow camera,
// "Objects" and a carpet sprite; a protected store in a fresh folder. Frames run at a fixed
// 1/60 s. The first frame runs StageManager's start, which builds the stored floor (tower 0
// floor 1 in the empty store) as the game does before any stage change, from a fixed generator
// seed so that what a later floor keeps of it does not depend on the test. Build(...) lays out a
// floor of a stage position with the arguments the stage change hands the floor builder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "artifacts/artifact_manager.h"
#include "demonrealm/demon_gate_manager.h"
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/map_check_manager.h"
#include "dungeon/stage_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "platform/render/sprite_renderer.h"
#include "support/temp_folder.h"
#include "support/source_dir.h"

// The golden floor fixture `name`: tests/dungeon/golden/<name>.json in the source tree.
inline std::filesystem::path GoldenFloorPath(const std::string& name) {
    return std::filesystem::path(GAME_SOURCE_DIR) / "tests" / "dungeon" / "golden" / (name + ".json");
}

// The whole text of `file`; none when it cannot be opened.
inline std::optional<std::string> ReadFixtureText(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Readable values in failure messages.
namespace rt {
inline void PrintTo(const Vec2i& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace rt

namespace game::DungeonGenerator {
inline void PrintTo(Direc d, std::ostream* os) {
    static constexpr const char* kNames[] = {"left", "right", "top", "bottom", "none"};
    const int i = static_cast<int>(d);
    *os << (i >= 0 && i <= 4 ? kNames[i] : "?");
}
}  // namespace game::DungeonGenerator

namespace game::test {

class FloorWorld {
public:
    FloorWorld() : prefs_(folder_.path()) {
        rt::Time::reset();
        rt::DataFolder::setPath(folder_.path());
        rt::Scene::setCurrent(&scene);
        scene.beginBatch();
        gameManager = scene.createObject("GameManager");
        stage = gameManager->addComponent<StageManager>();
        dungeon = gameManager->addComponent<DungeonGenerationSystem>();
        gameManager->addComponent<ArtifactManager>();
        gameManager->addComponent<MapCheckManager>();
        player = scene.createObject("Player");
        player->setTag("Player");
        rt::GameObject* cameraObj = scene.createObject("Main Camera");
        cameraObj->addComponent<rt::Camera2D>()->setOrthographicSize(6.0f);
        camera = cameraObj->addComponent<rt::FollowCamera>();
        objects = scene.createObject("Objects");
        carpet = scene.createObject("Carpet");
        carpet->addComponent<rt::SpriteRenderer>();
        carpet->setActive(false);
        scene.endBatch();
        dungeon->carpetObj = rt::Ref<rt::GameObject>(carpet);
        rt::GeneratorSource startUpDraws(kStartUpSeed);
        rt::Random::ScopedSource scope(startUpDraws);
        runner.frames(1);
    }
    ~FloorWorld() {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
        rt::Time::setTimeScale(1.0f);
        rt::DataFolder::reset();
    }
    static constexpr std::uint64_t kStartUpSeed = 1;

    FloorWorld(const FloorWorld&) = delete;
    FloorWorld& operator=(const FloorWorld&) = delete;

    // Lays out the floor of a tower position, as a stage change does.
    void BuildTower(int type, int floor, int difficult) {
        stage->nowStatusInOtherWorld = false;
        stage->tower = StageManager::Tower{type, floor, difficult};
        const auto t = static_cast<std::size_t>(type);
        const int n = stage->towerRoomNum[t];
        const int s = stage->towerRoomSize[t];
        dungeon->SettingMap(n, n, {s, s}, StageManager::towerStyle[t], false, false);
    }
    // Lays out an other world, as a stage change into it does (the other way takes the tower's
    // style, world 9 asks for the demon realm while an encounter runs).
    void BuildOtherWorld(int type, int difficult) {
        stage->nowStatusInOtherWorld = true;
        stage->other = StageManager::OtherWorld{type, 1, difficult};
        const auto k = static_cast<std::size_t>(type);
        const int n = stage->otherRoomNum[k];
        const int style = type == 5 ? StageManager::towerStyle[static_cast<std::size_t>(stage->tower.type)]
                                    : StageManager::otherStyle[k] + 100;
        dungeon->SettingMap(n, n, stage->otherRoomSize[k], style, true,
                            type == 9 && DemonGateManager::EncounterBoss >= 0);
    }

    void Frames(int n) { runner.frames(n, 1.0f / 60.0f); }

    rt::Vec2 PlayerPosition() const { return player->transform().position(); }

    rt::Scene scene;
    rt::Runner runner{scene};
    rt::GameObject* gameManager = nullptr;
    StageManager* stage = nullptr;
    DungeonGenerationSystem* dungeon = nullptr;
    rt::GameObject* player = nullptr;
    rt::FollowCamera* camera = nullptr;
    rt::GameObject* objects = nullptr;
    rt::GameObject* carpet = nullptr;

private:
    rt::test::TempFolder folder_;
    rt::SecurePrefs::Scoped prefs_;
};

}  // namespace game::test
