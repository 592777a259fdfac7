// The cache of drawn sprites: one entry per path asked for (sheets apart), and the two shared
// helper sprites.
#pragma once

#include <cstddef>
#include <cstdint>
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
    // When each path entry was asked for last (a count of asks), sprites and sheets apart.
    std::unordered_map<std::string, std::uint64_t> spriteUse, sheetUse;
    std::uint64_t asks = 0;
    // The most the cached pictures took since the program started (see memoryBytes).
    std::size_t peakBytes = 0;

    void clear();
    std::size_t count() const;
    // Drops the path entries whose pictures nothing outside the cache holds; returns how many.
    std::size_t dropUnreferenced();
    // The distinct pictures cached, and the memory they take (RuntimeTexture::memoryBytes).
    std::size_t pictureCount() const;
    std::size_t memoryBytes() const;
    // Called after an entry was added: while the pictures take more than `bound`, drops the
    // entry asked for longest ago among those whose pictures nothing outside the cache holds
    // (a picture in use stays). Returns how many entries went.
    std::size_t keepWithin(std::size_t bound);
};

ArtCache& artCache();

}  // namespace rt::art
