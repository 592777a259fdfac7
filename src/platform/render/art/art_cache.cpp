#include "platform/render/art/art_cache.h"

namespace rt::art {

void ArtCache::clear() {
    sprites.clear();
    sheets.clear();
    softDot = {};
    white = {};
}

std::size_t ArtCache::count() const { return sprites.size() + sheets.size() + (softDot ? 1 : 0) + (white ? 1 : 0); }

ArtCache& artCache() {
    static ArtCache c;
    return c;
}

}  // namespace rt::art
