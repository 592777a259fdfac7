// Draws the Tilemap on its object (tilemap.h): each tile's picture (rt::Art, by the tile's path,
// made once per distinct path) stretched over its cell, through the object's transform. Only
// the cells inside the camera's view are visited, so the cost of a frame follows the view, not
// the size of the map. The material (Renderer2D::setMaterial, swappable at any time) gives the
// tint and the blend mode of every tile. A path that names no picture draws nothing.
//
// Blocks: on a painter with render targets the map is drawn in blocks of kBlockCells x
// kBlockCells cells. A block's tiles are painted once into a picture of its own, at the size
// the view shows a cell (whole pixels, at most kMaxCellPixels), exactly as they would be drawn
// on the screen, and the block is then one copy a frame, pixel for pixel, over its cells in view:
// a frame costs a copy per block in view instead of one per tile, and looks the same (at a view
// scale of whole pixels a cell, the very same pixels; at any other a copy scaled by less than
// half a pixel a cell). A block is painted on its first draw and again when one of its cells
// changes; blocks meet on the cell corners the tiles would, so no seam opens between them.
// While the view's scale changes from frame to frame (a zoom), the map is drawn tile by tile
// and the blocks are painted at the new scale once it holds.
//
// Memory: a block picture costs (kBlockCells x cell pixels)^2 x 4 bytes: 14 KB at the game's
// 15 pixels a cell (320 x 180), 225 KB at 60 (1280 x 720), 506 KB at 90 (2400 x 1080). Only the
// blocks a camera saw in this frame or the last keep their pictures (a view that holds none of
// them, after a jump, lets them go at once), never more than kMaxBlockBytes (20 MB) in all. The
// game's view of 21 x 12 cells holds about 24 blocks, 35 at most while the camera moves: in the
// demo 5.5 MB (8.1 MB at most) at 1280 x 720, 0.35 MB (0.5 MB) at 320 x 180; the 27 x 12 cells
// of 2400 x 1080 hold 28 to 32, 14.5 to 16.6 MB (the 20 MB limit at most). Blocks beyond the
// limit, and every block on a painter without render targets or under a Multiply material
// (whose empty cells would darken what lies under them), are drawn tile by tile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/tilemap.h"

namespace rt {

class TilemapRenderer : public Renderer2D {
public:
    static constexpr int kBlockCells = 4;
    static constexpr int kMaxCellPixels = 128;
    static constexpr std::size_t kMaxBlockBytes = std::size_t{20} << 20;

    bool worldBounds(Rect& out) const override;
    void draw(RenderContext& context) override;

    // Off: every tile is drawn by itself, as on painters without render targets (and the block
    // pictures are let go).
    void setDrawsInBlocks(bool on);
    bool drawsInBlocks() const { return blocksOn_; }

    // What the last draw did.
    struct DrawStats {
        int copies = 0;  // textured copies drawn (blocks and single tiles)
        int blocks = 0;  // of which whole blocks
        int built = 0;   // block pictures painted (first or again) for it
    };
    const DrawStats& lastDraw() const { return last_; }
    // Block pictures painted since the renderer started.
    std::uint64_t blocksBuilt() const { return built_; }
    // Block pictures held now, and their pixels' bytes.
    std::size_t blocksHeld() const;
    std::size_t blockBytes() const;

private:
    using BlockKey = std::pair<int, int>;
    struct Block {
        std::shared_ptr<Texture> picture;  // nullptr while it has no tile, or not painted
        std::vector<Tilemap::TileIndex> tiles;  // what it shows, row by row from the bottom
        std::uint64_t checked = 0;         // the map's version its tiles were read at
        std::int64_t needed = 0;           // the last frame a camera saw it
        bool painted = false;              // the picture shows the tiles
        bool empty = true;                 // no tile at all
    };

    Tilemap* map() const;
    const Sprite& spriteFor(const Tilemap& map, Tilemap::TileIndex tile);
    const Texture* tileTexture(const Tilemap& map, Tilemap::TileIndex tile, Painter& painter);
    // Drops the block pictures when what they were painted from no longer holds; false while
    // the view's cell size `cell` is not the one of the last draw (blocks wait for it to hold).
    bool checkBlockSources(const Tilemap& map, Painter& painter, int cell);
    void readBlockTiles(const Tilemap& map, BlockKey key, std::vector<Tilemap::TileIndex>& out) const;
    // False when the painter took no picture; `switched` tells that the drawing target moved.
    bool paintBlock(const Tilemap& map, Block& block, Painter& painter, bool& switched);
    bool roomForOneMore(std::int64_t frame);
    void releaseBlocks();

    mutable Ref<Tilemap> map_;
    std::vector<Sprite> sprites_;   // per palette entry, made on first draw
    std::vector<std::uint8_t> made_;
    std::vector<const Texture*> textures_;  // per palette entry, for the current draw
    std::vector<std::uint8_t> looked_;
    std::uint64_t paletteVersion_ = ~std::uint64_t{0};

    bool blocksOn_ = true;
    std::map<BlockKey, Block> blocks_;
    std::size_t pictures_ = 0;               // blocks holding a picture
    int cellPixels_ = 0;                     // of the pictures held
    int lastCell_ = 0;                       // the view's cell size at the last draw
    std::uint64_t blockPainter_ = 0;         // the painter they were made on
    std::uint64_t targetResets_ = 0;         // that painter's count when they were
    std::uint64_t blockPalette_ = ~std::uint64_t{0};
    std::vector<std::uint64_t> tileVersions_;  // per palette entry, the picture's version painted
    DrawStats last_;
    std::uint64_t built_ = 0;
};

}  // namespace rt
