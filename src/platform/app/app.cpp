#include "platform/app/app.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

#include "platform/app/particle_collisions.h"
#include "platform/app/url_opener.h"
#include "platform/audio/audio.h"
#include "platform/core/animator.h"
#include "platform/core/background_work.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/random.h"
#include "platform/data/save_writer.h"
#include "platform/input/input_script.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/art/art.h"
#include "platform/render/display.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_painter.h"
#include "platform/text/localization.h"
#include "platform/ui/font_cache.h"
#include "platform/ui/pointer.h"
#include "platform/ui/ui_path.h"
#include "platform/ui/ui_system.h"

namespace rt {

namespace {

// When the program started: taken while its statics are set up, before main() runs.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

constexpr long long kDefaultHeadlessFrames = 600;
constexpr float kHeadlessDelta = 1.0f / 60.0f;
// How long a headless run waits between two frames for background work (longer than any
// request's time-out, which ends it).
constexpr std::chrono::milliseconds kHeadlessWorkLimit{60000};

int fail(const std::string& message, int code) {
    std::fprintf(stderr, "tower_rpg: %s\n", message.c_str());
    return code;
}

bool displayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string(driver) == "dummy") return false;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// The figures a headless run prints at its end: frame times and the most main-thread time spent
// saving in one frame.
struct FrameFigures {
    long long frames = 0;
    double totalMs = 0.0, maxMs = 0.0;
    double maxSaveMs = 0.0;
    long long maxSaveFrame = 0;
    // From the program's start: the scene built, and the first frame shown.
    double buildStartMs = 0.0, sceneBuiltMs = 0.0, firstFrameMs = 0.0;

    void add(long long frame, std::chrono::steady_clock::duration spent) {
        const double ms = std::chrono::duration<double, std::milli>(spent).count();
        const double saveMs = std::chrono::duration<double, std::milli>(SaveWriter::takeMainThreadTime()).count();
        ++frames;
        totalMs += ms;
        maxMs = std::max(maxMs, ms);
        if (saveMs > maxSaveMs) {
            maxSaveMs = saveMs;
            maxSaveFrame = frame;
        }
    }
    void print() const {
        std::printf("tower_rpg: %lld frames, frame time mean %.3f ms, max %.3f ms; saving on the main thread: "
                    "at most %.3f ms in one frame (frame %lld), %llu commits\n",
                    frames, frames ? totalMs / static_cast<double>(frames) : 0.0, maxMs, maxSaveMs, maxSaveFrame,
                    static_cast<unsigned long long>(SaveWriter::counters().commitsMade));
        std::printf("tower_rpg: first frame shown %.1f ms after the program's start (scene built from %.1f to %.1f ms)\n",
                    firstFrameMs, buildStartMs, sceneBuiltMs);
        const FontCache& fonts = FontCache::instance();
        std::printf("tower_rpg: fonts: %zu open (at most %zu), %d opened, %d closed to make room, %d size changes\n",
                    fonts.openFonts(), FontCache::kMaxOpenFonts, fonts.opens(), fonts.evictions(), fonts.resizes());
        const ArtCacheFigures art = Art::cacheFigures();
        std::printf("tower_rpg: art cache: %zu pictures, %.1f KB now, at most %.1f KB during the run (bound %.1f KB)\n",
                    art.pictures, static_cast<double>(art.bytes) / 1024.0, static_cast<double>(art.peakBytes) / 1024.0,
                    static_cast<double>(art.boundBytes) / 1024.0);
    }
};

double msSinceProgramStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProgramStart).count();
}

// Hands one pointer change of the input layer to the UI (which counts y from the bottom).
void feedPointer(const PointerChange& c, UiSystem& ui) {
    PointerEvent e = pointerEventFromTopLeft(c, ui.screenSize().y);
    // With TAPS_DEBUG set, every press prints the path of the UI object under it: the @PATH
    // form of that tap for an input script.
    if (std::getenv("TAPS_DEBUG") && e.phase == PointerEvent::Phase::Began) {
        GameObject* hit = ui.raycast(e.position);
        std::fprintf(stderr, "[Taps] frame %lld %g %g -> %s\n", static_cast<long long>(Time::frameCount()),
                     c.position.x, c.position.y, hit ? uiPathOf(*hit).c_str() : "(none)");
    }
    ui.events().feed(e);
}

}  // namespace

EngineSystems installEngineSystems(Scene& scene, Painter* painter, bool touchscreen, PlatformKind platform) {
    EngineSystems out;
    InputSystem::Config ic;
    ic.platform = platform;
    // A phone has its touch screen whether or not a script touches it, and no keyboard until one
    // is attached (a script's "keyboard add").
    ic.touchscreen = touchscreen || platform == PlatformKind::Mobile;
    ic.keyboard = platform != PlatformKind::Mobile;
    out.input = scene.addSystem<InputSystem>(ic);
    if (painter) out.input->setScreenSize(painter->size().x, painter->size().y);
    scene.addSystem<PhysicsWorld>();
    installParticleCollisions();
    scene.addSystem<AnimatorSystem>();
    out.render = scene.addSystem<RenderSystem>(painter);
    out.ui = scene.addSystem<UiSystem>(painter);
    // The input system runs first in each frame; the UI's event pass follows in the same phase.
    UiSystem* ui = out.ui;
    out.input->addPointerListener([ui](const PointerChange& c) { feedPointer(c, *ui); });
    // A script's @PATH taps land on the centre of the object's rectangle as the UI lays it out now.
    Scene* sc = &scene;
    out.input->setScriptTargetResolver([sc, ui](const std::string& path) -> std::optional<Vec2> {
        GameObject* go = findUiPath(*sc, path);
        if (!go) return std::nullopt;
        return screenCentreTopLeft(*go, ui->screenSize().y);
    });
    return out;
}

int runApp(int argc, char** argv, const AppConfig& config) {
    ParseResult parsed = parseOptions(argc, argv);
    if (!parsed.ok()) return fail(parsed.error, 2);
    if (parsed.options.help) {
        std::fputs(optionsHelp(), stdout);
        std::fputs(config.extraHelp.c_str(), stdout);
        return 0;
    }
    return runApp(parsed.options, config);
}

int runApp(const Options& options, const AppConfig& config) {
    // Whatever the game creates (saves, logs, the cloud service's files) is the player's alone.
    ::umask(077);
    // Data folder first: stores, logs and prefs bind to it on first use.
    if (!options.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.dataDir, ec);
        if (ec || !std::filesystem::is_directory(options.dataDir))
            return fail("cannot use data folder \"" + options.dataDir + "\": " +
                            (ec ? ec.message() : std::string("not a folder")),
                        2);
        DataFolder::setPath(options.dataDir);
    }
    // Before anything reads a save: a commit a kill stopped half-way is completed. Then saves are
    // made durable by the writer thread.
    try {
        SaveWriter::recoverOnce(DataFolder::path());
    } catch (const std::exception& e) {
        Log::error(std::string("[App] the data folder could not be checked: ") + e.what());
    }
    SaveWriter::startThread();
    if (options.seed) Random::setSeed(*options.seed);

    std::optional<InputScript> script;
    if (!options.inputScript.empty()) {
        InputScriptResult r = InputScript::load(options.inputScript);
        if (!r.ok()) {
            SaveWriter::stopThread();
            return fail(r.error, 2);
        }
        script = std::move(r.script);
    }

    bool headless = options.headless || !displayAvailable();
    if (headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    Log::useDefaultFile();
    installUrlHandler(!headless);
    Time::reset();

    std::string error;
    std::unique_ptr<SdlPainter> painter;
    if (!headless) {
        WindowOptions wo;
        wo.title = config.title;
        wo.width = options.width;
        wo.height = options.height;
        wo.vsync = true;
        painter = SdlPainter::createWindow(wo, &error);
        if (!painter) {
            Log::warning("[App] no window (" + error + "); running headless");
            headless = true;
        }
    }
    if (headless) {
        painter = SdlPainter::createHeadless(options.width, options.height, &error);
        if (!painter) {
            SaveWriter::stopThread();
            return fail("cannot draw off-screen: " + error, 1);
        }
    }
    Display::main().attach(painter.get());

    if (!headless) Audio::open();
    Localization::start();
    if (!Localization::selectedLocale()) Localization::selectLocale(&Localization::deviceLocale());

    int scriptMisses = 0;
    {
        Scene scene("MainScene");
        Scene::setCurrent(&scene);
        Runner runner(scene);

        Application::setIPhone(options.iPhone);
        EngineSystems systems = installEngineSystems(scene, painter.get(), script && script->usesTouch(), options.platform);
        InputSystem* input = systems.input;
        if (!headless) input->startSdl();
        if (script) input->playScript(std::move(*script));

        bool quit = false;
        input->setUnhandledSdlEventHandler([&](const SDL_Event& e) {
            Display::main().handleEvent(e);
            switch (e.type) {
                case SDL_QUIT:
                    quit = true;
                    break;
                case SDL_APP_LOWMEMORY:
                    scene.broadcastLowMemory();
                    SaveWriter::flush();
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    AudioListener::setApplicationPaused(true);
                    scene.broadcastPause(true);
                    SaveWriter::flush();
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    AudioListener::setApplicationPaused(false);
                    scene.broadcastPause(false);
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) scene.broadcastFocus(true);
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) scene.broadcastFocus(false);
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                        input->setScreenSize(painter->size().x, painter->size().y);
                    break;
                default:
                    break;
            }
        });


        const long long maxFrames = options.frames ? *options.frames : (headless ? kDefaultHeadlessFrames : -1);
        // A headless run is a device whose clock moves with its frames: the uptime advances by
        // each frame's fixed step, so the routines that count in real time repeat exactly from
        // run to run however fast the machine draws. It ends where the real uptime stood at the
        // start, so what a run stamps with it never lies ahead of a later run's clock (a later
        // start never reads as the device having restarted). A clock a test set stays the test's.
        const bool headlessUptime = headless && !Clock::uptimeOverridden();
        const std::int64_t uptimeAtStart =
            std::max<std::int64_t>(0, Clock::uptimeMillis() - std::llround(static_cast<double>(std::max(0LL, maxFrames)) *
                                                                            static_cast<double>(kHeadlessDelta) * 1000.0));
        double headlessSeconds = 0.0;
        if (headlessUptime) Clock::overrideUptime(uptimeAtStart);

        FrameFigures figures;
        if (config.beforeScene) config.beforeScene();
        figures.buildStartMs = msSinceProgramStart();
        scene.setBuilder(config.buildScene);
        scene.load();  // one commit for what the start-up changes
        SaveWriter::takeMainThreadTime();
        figures.sceneBuiltMs = msSinceProgramStart();

        using clock = std::chrono::steady_clock;
        auto last = clock::now();
        for (long long frame = 1; !quit && !Application::quitRequested(); ++frame) {
            float dt = kHeadlessDelta;
            if (!headless) {
                auto now = clock::now();
                dt = std::chrono::duration<float>(now - last).count();
                last = now;
            }
            if (headlessUptime) {
                headlessSeconds += static_cast<double>(dt);
                Clock::overrideUptime(uptimeAtStart + std::llround(headlessSeconds * 1000.0));
            }
            Display::main().update();
            const bool lastFrame = maxFrames > 0 && frame >= maxFrames;
            // Off-screen, only the first frame (its time is the start-up's figure) and the last
            // (the screenshot) blend pixels, unless asked for every frame.
            if (headless && !options.drawAllFrames) painter->setScreenFill(frame == 1 || lastFrame);
            const auto frameStart = clock::now();
            runner.frame(dt);
            figures.add(frame, clock::now() - frameStart);
            if (config.afterFrame) config.afterFrame(scene, frame);
            // The first frame counts as shown once presented (off-screen: once drawn).
            auto firstFrameShown = [&] {
                if (frame != 1) return;
                figures.firstFrameMs = msSinceProgramStart();
                Log::info("[App] first frame shown " + std::to_string(std::lround(figures.firstFrameMs)) +
                          " ms after the program's start");
            };
            if (headless) firstFrameShown();
            if (lastFrame && !options.screenshot.empty()) {
                if (!painter->savePng(options.screenshot))
                    Log::error("[App] could not write the screenshot \"" + options.screenshot + "\"");
            }
            if (!headless) {
                painter->present();
                firstFrameShown();
                const int fps = Application::targetFrameRate();
                if (fps > 0 && !painter->vsync()) {
                    auto budget = std::chrono::duration<float>(1.0f / static_cast<float>(fps));
                    auto spent = clock::now() - last;
                    if (spent < budget) std::this_thread::sleep_for(budget - spent);
                }
            }
            if (lastFrame) break;
            // A headless frame stands for time without taking it: work in flight off the main
            // thread (a cloud request) finishes before the next frame, whose start receives its
            // result, so a scripted run sees every answer at the same frame.
            if (headless && !BackgroundWork::waitIdle(kHeadlessWorkLimit))
                Log::warning("[App] background work still running after " +
                             std::to_string(kHeadlessWorkLimit.count()) + " ms; the headless run goes on");
        }
        scene.broadcastQuit();
        SaveWriter::flush();
        scene.shutdown();
        Scene::setCurrent(nullptr);
        SaveWriter::stopThread();
        MainThreadQueue::drain();  // the results of the last commits
        if (headless) figures.print();
        if (headlessUptime) Clock::clearUptimeOverride();
        scriptMisses = input->scriptTargetMisses();
    }
    Display::main().detach();
    Audio::close();
    painter.reset();
    Log::closeFile();
    // A headless run plays a script unattended: a tap on an object that was not there fails it.
    if (headless && scriptMisses > 0) {
        std::fprintf(stderr, "tower_rpg: %d scripted events found no UI object (see the log)\n", scriptMisses);
        return 2;
    }
    return 0;
}

}  // namespace rt
