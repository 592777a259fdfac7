/*
 * Stores tiles in sparse blocks and keeps each block's wall cells merged into rectangles. A set
 * runs through intern(), which turns the path into a palette index, then write(), which updates
 * the cell, counts and bounds. Only when a wall state changed does mergeWalls() rebuild the
 * block's rectangles, and notify() tells the listeners last, so they read finished rectangles.
 * Palette and wall flags are parallel lists with entry 0 for the empty tile, and cell bounds are
 * recomputed lazily after a removal.
 */
#include "platform/render/tilemap.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"

namespace rt {

namespace {

// Lets chunkWallRects() return a reference for blocks that are not stored.
const std::vector<CellRect> kNoRects;

}  // namespace

// Rounding down keeps blocks the same size across the origin: cell (-1, 32) is in block (-1, 1),
// where plain division would put x in block 0.
Vec2i Tilemap::chunkOf(Vec2i cell) { return {floorDiv(cell.x, kChunkSize), floorDiv(cell.y, kChunkSize)}; }

Tilemap::TileIndex Tilemap::tileIndexAt(Vec2i cell) const {
    const Vec2i c = chunkOf(cell);
    auto it = chunks_.find({c.x, c.y});
    if (it == chunks_.end()) return 0;
    // The offset is within 0 to 31 for negative cells too: x -1 in block -1 gives -1 + 32 = 31.
    const int lx = cell.x - c.x * kChunkSize, ly = cell.y - c.y * kChunkSize;
    return it->second.tiles[static_cast<std::size_t>(ly * kChunkSize + lx)];
}

// The reference points into the palette, so setting a new tile path or clearing the map can
// invalidate it.
const std::string& Tilemap::getTile(Vec2i cell) const { return palette_[tileIndexAt(cell)]; }

bool Tilemap::isWall(Vec2i cell) const { return wallFlags_[tileIndexAt(cell)] != 0; }

Tilemap::TileIndex Tilemap::intern(std::string_view path) {
    if (path.empty()) return 0;
    // Floors use a handful of tiles, and batches repeat them: the last hit first.
    if (lastHit_ < palette_.size() && palette_[lastHit_] == path) return static_cast<TileIndex>(lastHit_);
    for (std::size_t i = 1; i < palette_.size(); ++i)
        if (palette_[i] == path) {
            lastHit_ = i;
            return static_cast<TileIndex>(i);
        }
    // Entry 0 counts towards the size, so at 65536 entries the last index is 65535, the largest a
    // TileIndex holds.
    if (palette_.size() > 0xFFFF) {
        Log::error("[Tilemap] more than 65535 distinct tiles; \"" + std::string(path) + "\" is left out");
        return 0;
    }
    palette_.emplace_back(path);
    // The rule runs once for each new palette entry and its answer is kept, so a rule whose
    // answers change has to be set again through setWallRule().
    wallFlags_.push_back(wallRule_ && wallRule_(path) ? 1 : 0);
    lastHit_ = palette_.size() - 1;
    return static_cast<TileIndex>(lastHit_);
}

// Leaves the block's wall rectangles as they were. On true the caller has to merge the block again
// and notify, as setTile() and setBatch() do.
bool Tilemap::write(Vec2i cell, TileIndex tile) {
    const Vec2i c = chunkOf(cell);
    const ChunkKey key{c.x, c.y};
    auto it = chunks_.find(key);
    if (it == chunks_.end()) {
        // Emptying a cell in a block that is not stored must not create the block.
        if (tile == 0) return false;
        it = chunks_.emplace(key, Chunk{}).first;
    }
    Chunk& chunk = it->second;
    const auto local = static_cast<std::size_t>((cell.y - c.y * kChunkSize) * kChunkSize + (cell.x - c.x * kChunkSize));
    const TileIndex old = chunk.tiles[local];
    if (old == tile) return false;
    chunk.tiles[local] = tile;
    ++version_;
    if (old == 0) {
        ++chunk.count;
        // A new tile can only widen the bounds, so known bounds are extended in place; dirty ones
        // wait for the full scan in cellBounds().
        if (!boundsDirty_) {
            if (tileCount_ == 0) {
                bounds_ = {cell.x, cell.y, 1, 1};
            } else {
                const int x0 = std::min(bounds_.x, cell.x), y0 = std::min(bounds_.y, cell.y);
                const int x1 = std::max(bounds_.x + bounds_.width, cell.x + 1);
                const int y1 = std::max(bounds_.y + bounds_.height, cell.y + 1);
                bounds_ = {x0, y0, x1 - x0, y1 - y0};
            }
        }
        ++tileCount_;
    } else if (tile == 0) {
        --chunk.count;
        --tileCount_;
        // The removed tile may have been the only one on an edge, which only a scan can tell.
        boundsDirty_ = true;
    }
    const bool wallChanged = wallFlags_[old] != wallFlags_[tile];
    if (chunk.count == 0) chunks_.erase(it);  // its walls went with its last tile
    return wallChanged;
}

void Tilemap::setTile(Vec2i cell, std::string_view tilePath) {
    if (!write(cell, intern(tilePath))) return;
    const Vec2i c = chunkOf(cell);
    // Looked up afresh because write() erases a block that lost its last tile. Listeners are still
    // told about such a block and then find no rectangles for it.
    auto it = chunks_.find({c.x, c.y});
    if (it != chunks_.end()) mergeWalls(it->first, it->second);
    notify(std::span<const Vec2i>(&c, 1));
}

template <class Path>
void Tilemap::setBatch(std::span<const Vec2i> cells, std::span<const Path> tiles) {
    if (cells.size() != tiles.size())
        Log::warning("[Tilemap] a batch of " + std::to_string(cells.size()) + " cells and " + std::to_string(tiles.size()) +
                     " tiles; the unpaired entries are left out");
    const std::size_t n = std::min(cells.size(), tiles.size());
    touched_.clear();
    for (std::size_t i = 0; i < n; ++i)
        if (write(cells[i], intern(tiles[i]))) {
            const Vec2i c = chunkOf(cells[i]);
            // Neighbouring cells usually share a block, so comparing with the last entry keeps the
            // list short; the sort and unique below remove the remaining repeats.
            if (touched_.empty() || touched_.back() != ChunkKey{c.x, c.y}) touched_.push_back({c.x, c.y});
        }
    if (touched_.empty()) return;
    std::sort(touched_.begin(), touched_.end());
    touched_.erase(std::unique(touched_.begin(), touched_.end()), touched_.end());
    std::vector<Vec2i> changed;
    changed.reserve(touched_.size());
    for (const ChunkKey& key : touched_) {
        if (auto it = chunks_.find(key); it != chunks_.end()) mergeWalls(key, it->second);
        changed.push_back({key.first, key.second});
    }
    // All touched blocks are merged before anyone is told. The local list is passed rather than
    // touched_, which a listener setting tiles would overwrite.
    notify(changed);
}

void Tilemap::setTiles(std::span<const Vec2i> cells, std::span<const std::string> tiles) { setBatch(cells, tiles); }

void Tilemap::setTiles(std::span<const Vec2i> cells, std::span<const std::string_view> tiles) {
    setBatch(cells, tiles);
}

void Tilemap::clearAllTiles() {
    // Taken before the blocks go, because afterwards nothing tells which of them had walls.
    const std::vector<Vec2i> hadWalls = wallChunks();
    const bool any = tileCount_ > 0;
    chunks_.clear();
    palette_.assign(1, std::string());
    wallFlags_.assign(1, 0);
    lastHit_ = 0;
    tileCount_ = 0;
    boundsDirty_ = true;
    // Raised even for a map without tiles, since the palette can still hold paths that were
    // painted and later removed.
    ++paletteVersion_;
    if (any) ++version_;
    if (!hadWalls.empty()) notify(hadWalls);
}

bool Tilemap::cellBounds(CellRect& out) const {
    if (tileCount_ == 0) return false;
    if (boundsDirty_) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool first = true;
        for (const auto& [key, chunk] : chunks_) {
            const int bx = key.first * kChunkSize, by = key.second * kChunkSize;
            for (int ly = 0; ly < kChunkSize; ++ly)
                for (int lx = 0; lx < kChunkSize; ++lx) {
                    if (!chunk.tiles[static_cast<std::size_t>(ly * kChunkSize + lx)]) continue;
                    const int x = bx + lx, y = by + ly;
                    if (first) {
                        x0 = x1 = x;
                        y0 = y1 = y;
                        first = false;
                    }
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        }
        // The maxima are inclusive cells, hence the + 1: tiles at x -1 and 3 give a width of 5.
        bounds_ = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        boundsDirty_ = false;
    }
    out = bounds_;
    return true;
}

// ---------------------------------------------------------------- walls

Tilemap::WallRule Tilemap::pathPrefixes(std::vector<std::string> prefixes) {
    return [prefixes = std::move(prefixes)](std::string_view path) {
        return std::any_of(prefixes.begin(), prefixes.end(),
                           [path](const std::string& p) { return path.substr(0, p.size()) == p; });
    };
}

void Tilemap::setWallRule(WallRule rule) {
    // Blocks with walls under the old rule come first and those with walls under the new one are
    // added below, so a block that gains or loses all its walls is reported. Blocks whose
    // rectangles stay the same are reported too.
    std::vector<Vec2i> changed = wallChunks();
    wallRule_ = std::move(rule);
    // All flags must be renewed before any block is merged, as mergeWalls() reads only the flags.
    // Entry 0 is skipped, so empty cells are never walls.
    for (std::size_t i = 1; i < palette_.size(); ++i) wallFlags_[i] = wallRule_ && wallRule_(palette_[i]) ? 1 : 0;
    for (auto& [key, chunk] : chunks_) mergeWalls(key, chunk);
    for (const Vec2i& c : wallChunks())
        if (std::find(changed.begin(), changed.end(), c) == changed.end()) changed.push_back(c);
    if (!changed.empty()) notify(changed);
}

// Row runs of wall cells, bottom row first; a run under which the row below ended a rectangle
// of the same columns makes that rectangle one row taller.
void Tilemap::mergeWalls(ChunkKey key, Chunk& chunk) const {
    chunk.walls.clear();
    const int bx = key.first * kChunkSize, by = key.second * kChunkSize;
    // These are indices, not pointers, because push_back on the walls can move the rectangles.
    std::vector<std::size_t> open, next;  // rectangles whose top row is the row below
    for (int ly = 0; ly < kChunkSize; ++ly) {
        next.clear();
        const TileIndex* row = chunk.tiles.data() + static_cast<std::size_t>(ly * kChunkSize);
        std::size_t search = 0;
        for (int lx = 0; lx < kChunkSize;) {
            if (!wallFlags_[row[lx]]) {
                ++lx;
                continue;
            }
            const int start = lx;
            while (lx < kChunkSize && wallFlags_[row[lx]]) ++lx;
            const int x = bx + start, width = lx - start;
            // The open rectangles are in column order, as the runs are.
            while (search < open.size() && chunk.walls[open[search]].x < x) ++search;
            // Start and width must both match. Walls in columns 2 to 4 on rows 0 and 1, then 2 to
            // 5 on row 2, give {2, 0, 3, 2} and {2, 2, 4, 1} in block (0, 0).
            if (search < open.size() && chunk.walls[open[search]].x == x && chunk.walls[open[search]].width == width) {
                ++chunk.walls[open[search]].height;
                next.push_back(open[search]);
            } else {
                chunk.walls.push_back({x, by + ly, width, 1});
                next.push_back(chunk.walls.size() - 1);
            }
        }
        // A rectangle that this row did not extend drops out here, so it cannot grow again across
        // a gap.
        std::swap(open, next);
    }
}

// The reference lasts only until the block is merged again or erased; copy the rectangles to keep
// them longer.
const std::vector<CellRect>& Tilemap::chunkWallRects(Vec2i chunk) const {
    auto it = chunks_.find({chunk.x, chunk.y});
    return it == chunks_.end() ? kNoRects : it->second.walls;
}

std::vector<CellRect> Tilemap::wallRects() const {
    std::vector<CellRect> out;
    // Rectangles are not joined across blocks, so a wall crossing a block border appears as
    // several.
    for (const auto& [key, chunk] : chunks_) out.insert(out.end(), chunk.walls.begin(), chunk.walls.end());
    return out;
}

std::vector<Vec2i> Tilemap::wallChunks() const {
    std::vector<Vec2i> out;
    for (const auto& [key, chunk] : chunks_)
        if (!chunk.walls.empty()) out.push_back({key.first, key.second});
    return out;
}

// Null and repeated listeners are ignored. The map does not own listeners, so each must be removed
// before it is destroyed.
void Tilemap::addWallListener(WallListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void Tilemap::removeWallListener(WallListener* listener) { std::erase(listeners_, listener); }

void Tilemap::notify(std::span<const Vec2i> chunks) {
    const std::vector<WallListener*> snapshot = listeners_;  // a listener may leave while called
    // Checking the live list again skips a listener that an earlier one removed, whose pointer may
    // already dangle. One added during the round is first called in the next.
    for (WallListener* l : snapshot)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) l->tilemapWallsChanged(*this, chunks);
}

}  // namespace rt
