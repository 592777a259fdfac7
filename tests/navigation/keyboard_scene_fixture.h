// The start and end the navigator test worlds share: a PC with its keyboard on, the English
// texts, a fresh clock, the data folder and protected store on a temporary folder, the scene as
// the current one with its input system; frames at 60 per second and key taps through it.
#pragma once

#include <gtest/gtest.h>

#include "input/keyboard_checker.h"
#include "nav_world_keys.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "platform/input/input_system.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "support/temp_folder.h"

namespace game::test {

class KeyboardSceneTest : public ::testing::Test {
protected:
    // The first step of SetUp; the world is built after it (a fatal failure stops SetUp).
    void StartKeyboardScene() {
        KeyboardChecker::isPC = true;
        KeyboardChecker::keyboardOn = true;
        rt::Localization::reset();
        ASSERT_TRUE(rt::Localization::loadTables(rt::Assets::textFolder()).failed.empty());
        rt::Localization::selectLocale("en");
        rt::Time::reset();
        rt::DataFolder::setPath(folder.path());
        rt::Scene::setCurrent(&scene);
        input = scene.addSystem<rt::InputSystem>(rt::InputSystem::Config{});
    }
    void TearDown() override {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
        rt::Time::setTimeScale(1.0f);
        rt::DataFolder::reset();
        rt::Localization::reset();
        KeyboardChecker::isPC = false;
        KeyboardChecker::keyboardOn = false;
    }

    void Frames(int n) { runner.frames(n, 1.0f / 60.0f); }
    void Tap(rt::Key k) {
        TapKey(input, k, [this](int n) { Frames(n); });
    }

    rt::test::TempFolder folder;
    rt::SecurePrefs::Scoped prefs{folder.path()};
    rt::Scene scene;
    rt::Runner runner{scene};
    rt::InputSystem* input = nullptr;
};

}  // namespace game::test
