// The whole main scene, built with the engine systems on a headless painter, in a fresh data
// folder with its own protected store. The folder bound before the test is bound again after it.
//
// The game starts paused behind the start panel; the fixture enters play as a player does: it
// runs frames until the panel accepts the start, then presses and releases Escape. Scripts played
// with play() count their frames from that moment (frame 1 is the first frame of play); with
// `stayOnStartPanel` the test begins on the start panel and scripts count from the first frame.
//
//   class MyTest : public test_support::MainSceneFixture {
//   protected:
//       MyTest() : MainSceneFixture({.width = 1280, .height = 720}) {}
//   };
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/main_scene.h"
#include "hud/pause_and_touch_start_ui.h"
#include "platform/app/app.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "platform/input/input_event.h"
#include "platform/input/input_script.h"
#include "platform/input/input_system.h"
#include "platform/render/sdl_painter.h"
#include "platform/text/localization.h"
#include "support/temp_folder.h"
#include "tutorial/tutorial_director.h"

namespace test_support {

// rt::Runner for a headless painter. With its fill on, frames(n) fills the painter's pixels on
// the last of the n frames only, as a headless run of the game fills only the frames it shows (the
// others are laid out and drawn through every call, but blend no pixel): a test that reads pixels
// after frames() reads the frame just drawn, and a frame() of its own fills as before. With its
// fill off no frame fills a pixel: a test that reads none spends no time on them.
class LastFrameFillRunner : public rt::Runner {
public:
    LastFrameFillRunner(rt::Scene& scene, const std::unique_ptr<rt::SdlPainter>& painter)
        : rt::Runner(scene), painter_(painter) {}
    void setFill(bool on) {
        fill_ = on;
        if (painter_) painter_->setScreenFill(on);
    }
    void frames(int n, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            if (painter_ && fill_) painter_->setScreenFill(i == n - 1);
            frame(delta);
        }
    }
    // One frame that blends no pixel (the screen keeps the last filled frame).
    void unfilledFrame(float delta = 1.0f / 60.0f) {
        if (painter_) painter_->setScreenFill(false);
        frame(delta);
        if (painter_) painter_->setScreenFill(fill_);
    }

private:
    const std::unique_ptr<rt::SdlPainter>& painter_;
    bool fill_ = true;
};

class MainSceneFixture : public ::testing::Test {
protected:
    struct Options {
        int width = 640;
        int height = 360;
        bool touchscreen = true;  // the touch screen counts as present
        rt::PlatformKind platform = rt::PlatformKind::Desktop;  // a phone shows the touch controls
        int warmUpFrames = 0;     // frames run before the test body
        // The device's language (a language tag), so that the start-up language and the texts
        // shown do not depend on the machine's locale.
        const char* deviceLanguage = "en";
        bool stayOnStartPanel = false;  // begin on the start panel instead of in play
        // Let the start open the first run's welcome window (every test starts with it shut).
        bool keepIntro = false;
        // Writes files into the fresh data folder before the scene is built (none when null).
        void (*prepareData)(const std::filesystem::path& folder) = nullptr;
        // The test reads the screen's pixels: frames fill them (see LastFrameFillRunner). Without
        // it no frame fills a pixel, and a read of the screen fails the test.
        bool readsPixels = false;
    };
    // Frames the start-up may take before the panel accepts the start (it waits one second).
    static constexpr int kMaxStartFrames = 600;
    MainSceneFixture() : MainSceneFixture(Options{}) {}
    explicit MainSceneFixture(Options options) : options_(options) {}

    void SetUp() override {
        previousFolder_ = rt::DataFolder::path();
        rt::DataFolder::setPath(folder.path());
        store.emplace(folder.path());
        rt::Time::reset();
        rt::Localization::setDeviceLanguageOverride(std::string(options_.deviceLanguage));
        rt::Localization::start();
        if (options_.prepareData) options_.prepareData(folder.path());
        game::TutorialDirector::skipIntro = !options_.keepIntro;
        painter = rt::SdlPainter::createHeadless(options_.width, options_.height);
        ASSERT_NE(painter, nullptr);
        runner.setFill(options_.readsPixels);
        rt::Scene::setCurrent(&scene);
        systems = rt::installEngineSystems(scene, painter.get(), options_.touchscreen, options_.platform);
        scene.setBuilder(game::buildMainScene);
        scene.load();
        if (!options_.stayOnStartPanel) EnterPlay();
        runner.frames(options_.warmUpFrames);
    }
    void TearDown() override {
        if (painter) {
            EXPECT_EQ(painter->unfilledScreenReads(), 0u)
                << "the test read the screen's pixels, which its frames never filled: give its fixture readsPixels";
        }
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
        store.reset();
        rt::DataFolder::setPath(previousFolder_);
    }

    // Plays `script` (timed input events, one a line, as --input-script reads them), its frame
    // numbers counted as scriptFrame() counts.
    void play(std::string_view script) {
        auto r = rt::InputScript::parse(ShiftFrames(script, scriptOrigin_));
        ASSERT_TRUE(r.ok()) << r.error;
        systems.input->playScript(r.script);
    }

    // The current frame as play() counts frames.
    std::int64_t scriptFrame() const { return rt::Time::frameCount() - scriptOrigin_; }

    // Runs the start-up until the start panel takes the start, then presses Escape to enter play
    // (on a phone, which has no keyboard, taps the screen's middle). Only the last of these frames
    // fills the pixels, as a stretch of frames() does.
    void EnterPlay() {
        for (int i = 0; i < kMaxStartFrames && !StartPossible(); ++i) runner.unfilledFrame();
        ASSERT_TRUE(StartPossible()) << "the start panel never accepted the start";
        const bool phone = options_.platform == rt::PlatformKind::Mobile;
        const rt::Vec2 middle{0.5f * static_cast<float>(options_.width), 0.4f * static_cast<float>(options_.height)};
        systems.input->queueEvent(phone ? rt::InputEvent::touch(rt::InputEventType::TouchDown, 9, middle)
                                        : rt::InputEvent::keyDown(rt::Key::Escape));
        runner.unfilledFrame();
        systems.input->queueEvent(phone ? rt::InputEvent::touch(rt::InputEventType::TouchUp, 9, middle)
                                        : rt::InputEvent::keyUp(rt::Key::Escape));
        runner.frames(1);
        ASSERT_FALSE(game::PauseAndTouchStartUI::HoldsGame()) << "Escape did not start play";
        scriptOrigin_ = rt::Time::frameCount();
    }
    static bool StartPossible() {
        const game::PauseAndTouchStartUI* start = game::PauseAndTouchStartUI::Instance();
        return start && start->IsPossible();
    }

    rt::test::TempFolder folder;
    std::optional<rt::SecurePrefs::Scoped> store;
    std::unique_ptr<rt::SdlPainter> painter;
    rt::Scene scene{"MainScene"};
    LastFrameFillRunner runner{scene, painter};
    rt::EngineSystems systems;

private:
    // The script with every event's frame number moved by `offset` (comments and blank lines kept).
    static std::string ShiftFrames(std::string_view script, std::int64_t offset) {
        if (offset == 0) return std::string(script);
        std::string out;
        std::size_t pos = 0;
        while (pos <= script.size()) {
            std::size_t end = script.find('\n', pos);
            if (end == std::string_view::npos) end = script.size();
            std::string_view line = script.substr(pos, end - pos);
            const std::size_t first = line.find_first_not_of(" \t");
            std::size_t digits = first;
            while (digits != std::string_view::npos && digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
                ++digits;
            if (first != std::string_view::npos && digits > first) {
                out += std::to_string(std::stoll(std::string(line.substr(first, digits - first))) + offset);
                out += line.substr(digits);
            } else {
                out += line;
            }
            out += '\n';
            pos = end + 1;
        }
        return out;
    }

    Options options_;
    std::int64_t scriptOrigin_ = 0;
    std::filesystem::path previousFolder_;
};

}  // namespace test_support
