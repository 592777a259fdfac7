#include "platform/text/assets.h"

#include <cstdlib>

#ifndef GAME_SOURCE_DIR
#define GAME_SOURCE_DIR "."
#endif

namespace rt {

std::filesystem::path Assets::root() {
    if (const char* v = std::getenv(kEnvironmentVariable); v && *v) return std::filesystem::path(v);
    return std::filesystem::path(GAME_SOURCE_DIR "/assets");
}

std::filesystem::path Assets::path(std::string_view relative) { return root() / std::filesystem::path(relative); }

}  // namespace rt
