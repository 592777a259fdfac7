// A small scene for the settings rows and the popup navigator: the engine systems on a headless
// 1280 x 720 painter, "FxManager" with the sound effects, a canvas "Canvas" (constant pixel size)
// and an empty tab body "Body" below it, in a fresh data folder. Keys can be pressed and held
// through the scene's input system; frames are 0.02 s of real time. The game's art rules hold.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "input/keyboard_checker.h"
#include "platform/app/app.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "platform/input/input_event.h"
#include "platform/input/input_system.h"
#include "platform/render/sdl_painter.h"
#include "platform/text/localization.h"
#include "platform/ui/ui.h"
#include "game/art_paths.h"
#include "settings/audio/sound_effect_manager.h"
#include "support/scoped_art_rules.h"
#include "support/temp_folder.h"

namespace test_support {

class SettingsRowScene : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        previousFolder_ = rt::DataFolder::path();
        rt::DataFolder::setPath(folder.path());
        store.emplace(folder.path());
        rt::Time::reset();
        rt::Localization::setDeviceLanguageOverride("en");
        rt::Localization::start();
        game::KeyboardChecker::isPC = true;  // cursors allowed
        art.emplace(game::ArtPathRules());   // the game's pictures (the highlight frame)
        painter = rt::SdlPainter::createHeadless(kWidth, kHeight);
        ASSERT_NE(painter, nullptr);
        rt::Scene::setCurrent(&scene);
        systems = rt::installEngineSystems(scene, painter.get(), false);
        scene.setBuilder([this](rt::Scene& s) {
            s.createObject("FxManager")->addComponent<game::SoundEffectManager>();
            rt::Canvas* canvas = rt::ui::createCanvas(s, "Canvas", 0);
            canvas->gameObject().getComponent<rt::CanvasScaler>()->setScaleMode(
                rt::CanvasScaler::ScaleMode::ConstantPixelSize);
            body = rt::ui::createObject(canvas->gameObject(), "Body");
            rt::ui::place(body, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {1100.0f, 700.0f});
            if (build) build(s, *body);
        });
        scene.load();
        runner.frames(1, kFrame);
    }
    void TearDown() override {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
        store.reset();
        rt::DataFolder::setPath(previousFolder_);
        art.reset();
    }

    rt::EventSystem& Events() { return systems.ui->events(); }
    int Sounds() {
        return rt::findComponent<game::SoundEffectManager>(scene, "FxManager")
            ->Played(game::SoundEffectManager::UiSound::Button);
    }
    void Frames(int n) { runner.frames(n, kFrame); }
    void KeyDown(rt::Key k) { systems.input->queueEvent(rt::InputEvent::keyDown(k)); }
    void KeyUp(rt::Key k) { systems.input->queueEvent(rt::InputEvent::keyUp(k)); }
    void Tap(rt::Key k) {
        KeyDown(k);
        Frames(1);
        KeyUp(k);
        Frames(1);
    }

    // Set by a derived fixture's constructor: builds into the body within the scene's build.
    std::function<void(rt::Scene&, rt::GameObject& body)> build;

    std::optional<rt::test::ScopedArtRules> art;
    rt::test::TempFolder folder;
    std::optional<rt::SecurePrefs::Scoped> store;
    std::unique_ptr<rt::SdlPainter> painter;
    rt::Scene scene{"MainScene"};
    rt::Runner runner{scene};
    rt::EngineSystems systems;
    rt::GameObject* body = nullptr;

private:
    std::filesystem::path previousFolder_;
};

}  // namespace test_support
