// The cache of drawn sprites: one entry per path asked for (sheets apart), and the two shared
// helper sprites.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/sprite.h"

namespace rt::art {

struct ArtCache {
    std::unordered_map<std::string, Sprite> sprites;
    std::unordered_map<std::string, std::vector<Sprite>> sheets;
    Sprite softDot;
    Sprite white;

    void clear();
    std::size_t count() const;
    // Drops the path entries whose pictures nothing outside the cache holds; returns how many.
    std::size_t dropUnreferenced();
};

ArtCache& artCache();

}  // namespace rt::art
