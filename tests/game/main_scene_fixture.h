// The whole main scene, built with the engine systems on a headless painter, in a fresh data
// folder with its own protected store. The folder bound before the test is bound again after it.
//
//   class MyTest : public test_support::MainSceneFixture {
//   protected:
//       MyTest() : MainSceneFixture({.width = 1280, .height = 720}) {}
//   };
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/main_scene.h"
#include "platform/app/app.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "platform/input/input_script.h"
#include "platform/input/input_system.h"
#include "platform/render/sdl_painter.h"
#include "platform/text/localization.h"
#include "support/temp_folder.h"

namespace test_support {

class MainSceneFixture : public ::testing::Test {
protected:
    struct Options {
        int width = 640;
        int height = 360;
        bool touchscreen = true;  // the touch screen counts as present
        int warmUpFrames = 0;     // frames run before the test body
        // The device's language (a language tag), so that the start-up language and the texts
        // shown do not depend on the machine's locale.
        const char* deviceLanguage = "en";
    };
    MainSceneFixture() : MainSceneFixture(Options{}) {}
    explicit MainSceneFixture(Options options) : options_(options) {}

    void SetUp() override {
        previousFolder_ = rt::DataFolder::path();
        rt::DataFolder::setPath(folder.path());
        store.emplace(folder.path());
        rt::Time::reset();
        rt::Localization::setDeviceLanguageOverride(std::string(options_.deviceLanguage));
        rt::Localization::start();
        painter = rt::SdlPainter::createHeadless(options_.width, options_.height);
        ASSERT_NE(painter, nullptr);
        rt::Scene::setCurrent(&scene);
        systems = rt::installEngineSystems(scene, painter.get(), options_.touchscreen);
        scene.setBuilder(game::buildMainScene);
        scene.load();
        runner.frames(options_.warmUpFrames);
    }
    void TearDown() override {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
        store.reset();
        rt::DataFolder::setPath(previousFolder_);
    }

    // Plays `script` (timed input events, one a line, as --input-script reads them) from now on.
    void play(std::string_view script) {
        auto r = rt::InputScript::parse(script);
        ASSERT_TRUE(r.ok()) << r.error;
        systems.input->playScript(r.script);
    }

    rt::test::TempFolder folder;
    std::optional<rt::SecurePrefs::Scoped> store;
    std::unique_ptr<rt::SdlPainter> painter;
    rt::Scene scene{"MainScene"};
    rt::Runner runner{scene};
    rt::EngineSystems systems;

private:
    Options options_;
    std::filesystem::path previousFolder_;
};

}  // namespace test_support
