// The game's command-line flags.
//
//   --headless            no window: draw off-screen, no sound device
//   --frames N            stop after N frames (headless runs default to 600)
//   --data-dir DIR        every save and preference lives in DIR
//   --screenshot FILE     write the last frame drawn to FILE (PNG)
//   --input-script FILE   play timed input events from FILE (format in the README)
//   --seed N              seed every random draw of the game, so runs repeat
//   --width W --height H  window or off-screen size in pixels (default 1280x720)
//   --draw-all-frames     headless: fill the pixels of every frame, not only the first and last
//   --platform KIND       play as on a desktop (default) or a phone: desktop, mobile, iphone
//                         (a phone on Apple's platform)
//   --help                print this list
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/input_system.h"

namespace rt {

struct Options {
    bool headless = false;
    std::optional<long long> frames;
    std::string dataDir;
    std::string screenshot;
    std::string inputScript;
    std::optional<std::uint64_t> seed;
    int width = 1280;
    int height = 720;
    // A headless run fills the pixels of its first and last frames only (the others are laid
    // out and drawn through every call, but blend no pixel): nobody sees them, and the
    // screenshot is of the last. This fills every frame, for measuring the fill.
    bool drawAllFrames = false;
    // What the game runs on: a phone shows the touch controls, headless too, and has a touch
    // screen.
    PlatformKind platform = PlatformKind::Desktop;
    // A phone on Apple's platform (rt::Application::isIPhone).
    bool iPhone = false;
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the flags were fine
    bool ok() const { return error.empty(); }
};

ParseResult parseOptions(const std::vector<std::string>& args);
ParseResult parseOptions(int argc, char** argv);
const char* optionsHelp();

}  // namespace rt
