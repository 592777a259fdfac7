#include "platform/render/art/art_cache.h"

#include <unordered_map>

namespace rt::art {

void ArtCache::clear() {
    sprites.clear();
    sheets.clear();
    softDot = {};
    white = {};
}

std::size_t ArtCache::count() const { return sprites.size() + sheets.size() + (softDot ? 1 : 0) + (white ? 1 : 0); }

std::size_t ArtCache::dropUnreferenced() {
    // How many holders of each picture the cache itself is: a sheet's sprites share one texture,
    // and a sheet's first sprite is also kept under the sheet's path. A picture with no holder
    // beyond these is unused; the verdict is the picture's, so every entry of it goes or stays.
    std::unordered_map<const RuntimeTexture*, long> held;
    auto countHolder = [&held](const Sprite& s) {
        if (s.texture) ++held[s.texture.get()];
    };
    for (const auto& [path, s] : sprites) countHolder(s);
    for (const auto& [path, list] : sheets)
        for (const Sprite& s : list) countHolder(s);
    if (softDot) countHolder(softDot);
    if (white) countHolder(white);
    auto unused = [&held](const Sprite& s) { return !s.texture || s.texture.use_count() <= held[s.texture.get()]; };

    std::size_t dropped = 0;
    for (auto it = sprites.begin(); it != sprites.end();) {
        if (unused(it->second)) {
            it = sprites.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    for (auto it = sheets.begin(); it != sheets.end();) {
        bool allUnused = true;
        for (const Sprite& s : it->second) allUnused = allUnused && unused(s);
        if (allUnused) {
            it = sheets.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

ArtCache& artCache() {
    static ArtCache c;
    return c;
}

}  // namespace rt::art
