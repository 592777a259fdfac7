// Where the game's shipped files live: the "assets" folder of the source tree by default, or the
// folder named by the environment variable TOWER_RPG_ASSETS.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace rt {

class Assets {
public:
    static constexpr const char* kEnvironmentVariable = "TOWER_RPG_ASSETS";

    // The assets folder (read afresh each call, so the variable can be set before start-up).
    static std::filesystem::path root();
    // A file or folder under it ("text/Inventory.json").
    static std::filesystem::path path(std::string_view relative);
    // Every data file (".json") of a folder under it, sorted by file name, so that the order is
    // the same on every device; a missing folder lists nothing.
    static std::vector<std::filesystem::path> dataFiles(std::string_view relativeFolder);
    // The folder of the string tables.
    static std::filesystem::path textFolder() { return path("text"); }
};

}  // namespace rt
