/*
 * Keeps the painted sprites and sheets by path and decides which may go, by comparing a texture's
 * shared_ptr use count with the number of holders inside the cache itself. A higher use count
 * means something outside still holds the picture, so both dropping passes leave it. Art::sprite
 * and Art::sheet add entries, stamp them from a rising counter and then call keepWithin, while
 * Art::advanceUnloading runs dropUnreferenced. Each use stamp lives in a map beside its entry and
 * must be erased with it.
 */
#include "platform/render/art/art_cache.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace rt::art {

// Textures still held by a sprite value elsewhere outlive this; the ask counter and peakBytes are
// left as they are.
void ArtCache::clear() {
    sprites.clear();
    sheets.clear();
    spriteUse.clear();
    sheetUse.clear();
    softDot = {};
    white = {};
}

// Counts entries, not distinct pictures: a sheet asked for through Art::sprite sits in both maps
// and counts 2 here but 1 in pictureCount.
std::size_t ArtCache::count() const { return sprites.size() + sheets.size() + (softDot ? 1 : 0) + (white ? 1 : 0); }

namespace {

// How many holders of each picture the cache itself is.
std::unordered_map<const RuntimeTexture*, long> cacheHolders(const ArtCache& c) {
    std::unordered_map<const RuntimeTexture*, long> held;
    auto countHolder = [&held](const Sprite& s) {
        if (s.texture) ++held[s.texture.get()];
    };
    for (const auto& [path, s] : c.sprites) countHolder(s);
    for (const auto& [path, list] : c.sheets)
        for (const Sprite& s : list) countHolder(s);
    if (c.softDot) countHolder(c.softDot);
    if (c.white) countHolder(c.white);
    return held;
}

}  // namespace

std::size_t ArtCache::pictureCount() const { return cacheHolders(*this).size(); }

std::size_t ArtCache::memoryBytes() const {
    std::size_t bytes = 0;
    // Keyed by texture, so sprites sharing one add its bytes once.
    for (const auto& [texture, holders] : cacheHolders(*this)) bytes += texture->memoryBytes();
    return bytes;
}

std::size_t ArtCache::keepWithin(std::size_t bound) {
    std::size_t bytes = memoryBytes();
    // The peak is taken before anything is dropped, so it can exceed the bound.
    peakBytes = std::max(peakBytes, bytes);
    std::size_t dropped = 0;
    while (bytes > bound) {
        // Counted afresh each round, since every erase changes the cache's own share.
        const auto held = cacheHolders(*this);
        auto unused = [&held](const Sprite& s) {
            if (!s.texture) return true;
            const auto it = held.find(s.texture.get());
            // Ten sprites of a sheet plus its first under the path make 11 holders; one outside
            // copy makes the use count 12, so it stays.
            return it != held.end() && s.texture.use_count() <= it->second;
        };
        // The entry asked for longest ago whose pictures are unused.
        const std::string* oldest = nullptr;
        bool oldestIsSheet = false;
        std::uint64_t oldestUse = 0;
        for (const auto& [path, s] : sprites) {
            const std::uint64_t use = spriteUse.count(path) ? spriteUse.at(path) : 0;
            if (unused(s) && (!oldest || use < oldestUse)) {
                oldest = &path;
                oldestIsSheet = false;
                oldestUse = use;
            }
        }
        for (const auto& [path, list] : sheets) {
            bool allUnused = true;
            for (const Sprite& s : list) allUnused = allUnused && unused(s);
            const std::uint64_t use = sheetUse.count(path) ? sheetUse.at(path) : 0;
            if (allUnused && (!oldest || use < oldestUse)) {
                oldest = &path;
                oldestIsSheet = true;
                oldestUse = use;
            }
        }
        if (!oldest) break;  // every picture left is in use
        // Copied because oldest points at the key inside the entry about to be erased.
        const std::string path = *oldest;
        if (oldestIsSheet) {
            sheets.erase(path);
            sheetUse.erase(path);
        } else {
            sprites.erase(path);
            spriteUse.erase(path);
        }
        ++dropped;
        // May not shrink: a texture's memory stays until its last entry goes.
        bytes = memoryBytes();
    }
    return dropped;
}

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
    // The tally stays fixed while erasing lowers use counts, so a picture found unused stays so
    // for its later entries.
    auto unused = [&held](const Sprite& s) { return !s.texture || s.texture.use_count() <= held[s.texture.get()]; };

    std::size_t dropped = 0;
    for (auto it = sprites.begin(); it != sprites.end();) {
        if (unused(it->second)) {
            // Goes first, as the key dies with the entry.
            spriteUse.erase(it->first);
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
            sheetUse.erase(it->first);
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
