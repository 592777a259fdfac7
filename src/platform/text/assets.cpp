#include "platform/text/assets.h"

#include <cstdlib>

#include "platform/data/files.h"

// The source folder (the build defines GAME_SOURCE_DIR for this file alone), else the working folder.
#ifdef GAME_SOURCE_DIR
#define RT_ASSETS_SOURCE_DIR GAME_SOURCE_DIR
#else
#define RT_ASSETS_SOURCE_DIR "."
#endif

namespace rt {

std::filesystem::path Assets::root() {
    if (const char* v = std::getenv(kEnvironmentVariable); v && *v) return std::filesystem::path(v);
    return std::filesystem::path(RT_ASSETS_SOURCE_DIR "/assets");
}

std::filesystem::path Assets::path(std::string_view relative) { return root() / std::filesystem::path(relative); }

std::vector<std::filesystem::path> Assets::dataFiles(std::string_view relativeFolder) {
    return Files::listMatching(path(relativeFolder), "*.json");
}

}  // namespace rt

#undef RT_ASSETS_SOURCE_DIR
