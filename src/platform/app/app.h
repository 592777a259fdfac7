// The application: reads the flags, opens a window (or draws off-screen when headless), sets up
// the engine systems, builds the scene and runs the game loop until the player quits or the
// frame count is reached.
#pragma once

#include <functional>
#include <string>

#include "platform/app/options.h"

namespace rt {

class Scene;
class Painter;
class InputSystem;
class UiSystem;
class RenderSystem;

// The engine systems every game scene runs with, in frame order: input, physics, animation,
// world drawing, UI. Pointer changes of the input layer reach the UI's event system.
struct EngineSystems {
    InputSystem* input = nullptr;
    RenderSystem* render = nullptr;
    UiSystem* ui = nullptr;
};
// `platform` is what the game plays as (--platform); a phone always has its touch screen.
EngineSystems installEngineSystems(Scene& scene, Painter* painter, bool touchscreen = false,
                                   PlatformKind platform = PlatformKind::Desktop);

struct AppConfig {
    std::string title = "Tower";
    // Builds the scene's content (called at start and on every reload).
    std::function<void(Scene&)> buildScene;
    // Runs once before the scene is built (the data folder and stores are ready).
    std::function<void()> beforeScene;
    // Runs on the main thread after every frame (its destructions done, before it is shown),
    // with the number of that frame: 1 for the first.
    std::function<void(Scene&, long long frame)> afterFrame;
    // Printed by --help after the runtime's flags (the flags the program reads itself).
    std::string extraHelp;
};

// Returns the process exit code: 0 on a normal end, 2 for a wrong flag or an unreadable file,
// 1 when the game could not start.
int runApp(int argc, char** argv, const AppConfig& config);
int runApp(const Options& options, const AppConfig& config);

}  // namespace rt
