// A tile map: square cells of one world unit in its object's local space, each empty or holding
// a tile named by its art path ("Tiles/RuleTileGround0"). Cell (i, j) covers the local square
// [i, i + 1] x [j, j + 1]. The scene keeps the floor's map on "Grid/TileMap_Base".
//
//   auto* map = tileMapObject->addComponent<rt::Tilemap>();
//   tileMapObject->addComponent<rt::TilemapRenderer>();   // draws the cells the camera sees
//   map->setWallRule(rt::Tilemap::pathPrefixes({"Tiles/WallTopAni", "Tiles/SlimeTileTopAni"}));
//   map->setTiles(cells, tiles);                            // one batch, in the given order
//
// Walls: the wall rule says which tiles are walls (none without a rule). The map keeps its wall
// cells merged into rectangles, per block of kChunkSize x kChunkSize cells: the wall cells of
// each row of a block form runs, and runs of the same columns in rows one above the other join
// into one rectangle. So a solid band is one rectangle per block it crosses, whatever its size.
// Listeners (the wall colliders, rt::TilemapCollider2D in platform/path) hear which blocks'
// rectangles changed: once per batch, once per single set that changes a wall, once per clear.
// A set that keeps every cell's wall state (ground replaced by ground) tells no one.
//
// Storage is per block too: an empty block costs nothing, a painted one 2 bytes a cell. Tiles are
// kept as indices into the map's list of distinct paths (at most 65535 between clears).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rt {

// A rectangle of cells: columns x .. x + width - 1, rows y .. y + height - 1.
struct CellRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const CellRect&) const = default;
};

// `v` / `d` rounded down (towards minus infinity), for the block of a cell left of or below the
// origin; `d` > 0.
inline int floorDiv(int v, int d) { return v >= 0 ? v / d : -((-v - 1) / d) - 1; }

class Tilemap : public Component {
public:
    static constexpr int kChunkSize = 32;
    using WallRule = std::function<bool(std::string_view tilePath)>;
    using TileIndex = std::uint16_t;  // 0: empty

    class WallListener {
    public:
        virtual ~WallListener() = default;
        // The wall rectangles of these blocks (chunk coordinates) changed.
        virtual void tilemapWallsChanged(Tilemap& map, std::span<const Vec2i> chunks) = 0;
    };

    // --- Tiles. An empty path empties the cell.
    void setTile(Vec2i cell, std::string_view tilePath);
    // Sets cells[i] to tiles[i] in order (a cell named twice keeps its last tile). Lists of
    // different lengths set the pairs they share, and the rest is logged and left out.
    void setTiles(std::span<const Vec2i> cells, std::span<const std::string> tiles);
    // The same for paths held elsewhere (a large batch of a few distinct tiles copies no path).
    void setTiles(std::span<const Vec2i> cells, std::span<const std::string_view> tiles);
    // The cell's tile path, empty when the cell is empty.
    const std::string& getTile(Vec2i cell) const;
    bool hasTile(Vec2i cell) const { return tileIndexAt(cell) != 0; }
    void clearAllTiles();
    std::size_t tileCount() const { return tileCount_; }
    // The smallest cell rectangle holding every tile; false when the map is empty.
    bool cellBounds(CellRect& out) const;

    // --- Walls.
    void setWallRule(WallRule rule);
    // A rule: the tiles whose paths start with one of these.
    static WallRule pathPrefixes(std::vector<std::string> prefixes);
    bool isWall(Vec2i cell) const;
    // The merged wall rectangles of one block (empty for a block without walls) and of the map.
    const std::vector<CellRect>& chunkWallRects(Vec2i chunk) const;
    std::vector<CellRect> wallRects() const;
    // The blocks that hold wall rectangles, in chunk order (by x, then y).
    std::vector<Vec2i> wallChunks() const;
    void addWallListener(WallListener* listener);
    void removeWallListener(WallListener* listener);

    // --- For drawing: the distinct paths (index 0 is the empty path), and the tiles of a cell
    // rectangle, block by block, in no promised order.
    const std::vector<std::string>& palette() const { return palette_; }
    TileIndex tileIndexAt(Vec2i cell) const;
    template <class F>
    void forEachTile(const CellRect& area, F&& visit) const;
    // Grows with every change of a tile.
    std::uint64_t version() const { return version_; }
    // Grows when the palette starts over (clearAllTiles), so kept indices are stale.
    std::uint64_t paletteVersion() const { return paletteVersion_; }

    static Vec2i chunkOf(Vec2i cell);

private:
    struct Chunk {
        std::vector<TileIndex> tiles = std::vector<TileIndex>(kChunkSize * kChunkSize, 0);
        int count = 0;
        std::vector<CellRect> walls;
    };
    using ChunkKey = std::pair<int, int>;

    template <class Path>
    void setBatch(std::span<const Vec2i> cells, std::span<const Path> tiles);
    TileIndex intern(std::string_view path);
    // Writes one cell; true when its wall state changed.
    bool write(Vec2i cell, TileIndex tile);
    void mergeWalls(ChunkKey key, Chunk& chunk) const;
    void notify(std::span<const Vec2i> chunks);

    std::map<ChunkKey, Chunk> chunks_;
    std::vector<std::string> palette_{std::string()};
    std::vector<std::uint8_t> wallFlags_{0};  // per palette entry
    std::size_t lastHit_ = 0;                 // the palette entry found last
    std::size_t tileCount_ = 0;
    std::uint64_t version_ = 0;
    std::uint64_t paletteVersion_ = 0;
    WallRule wallRule_;
    std::vector<WallListener*> listeners_;
    std::vector<ChunkKey> touched_;           // scratch of a batch
    mutable bool boundsDirty_ = true;
    mutable CellRect bounds_;
};

template <class F>
void Tilemap::forEachTile(const CellRect& area, F&& visit) const {
    if (area.width <= 0 || area.height <= 0) return;
    const Vec2i c0 = chunkOf({area.x, area.y});
    const Vec2i c1 = chunkOf({area.x + area.width - 1, area.y + area.height - 1});
    for (auto it = chunks_.lower_bound({c0.x, c0.y}); it != chunks_.end() && it->first.first <= c1.x; ++it) {
        const auto [cx, cy] = it->first;
        if (cy < c0.y || cy > c1.y) continue;
        const int bx = cx * kChunkSize, by = cy * kChunkSize;
        const int x0 = std::max(area.x, bx) - bx, x1 = std::min(area.x + area.width, bx + kChunkSize) - bx;
        const int y0 = std::max(area.y, by) - by, y1 = std::min(area.y + area.height, by + kChunkSize) - by;
        const std::vector<TileIndex>& tiles = it->second.tiles;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (const TileIndex t = tiles[static_cast<std::size_t>(y * kChunkSize + x)]) visit(Vec2i{bx + x, by + y}, t);
    }
}

}  // namespace rt
