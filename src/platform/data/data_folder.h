// The application's data folder: where the stores, protected files and logs live. A program
// that links it writes its log file (rt::Log) under it.
#pragma once

#include <filesystem>

namespace rt {

class DataFolder {
public:
    // The folder, created on first use for the user alone (0700); the first use of a folder in
    // a process also takes the group and other bits off everything already in it. The default is $TOWER_RPG_DATA_DIR, else
    // $XDG_DATA_HOME/tower_rpg, else ~/.local/share/tower_rpg. Throws rt::FileError when the
    // folder cannot be created.
    static std::filesystem::path path();

    // Uses this folder from now on (the runner's --data-dir flag, tests). It is created on the
    // next call of path().
    static void setPath(std::filesystem::path folder);

    // Back to the default resolution.
    static void reset();

    // The default folder as the environment names it, without creating anything.
    static std::filesystem::path defaultPath();
};

}  // namespace rt
