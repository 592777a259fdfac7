#include "platform/render/tilemap_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/art/art.h"
#include "platform/render/camera.h"

namespace rt {

namespace {

constexpr int kCellsPerBlock = TilemapRenderer::kBlockCells * TilemapRenderer::kBlockCells;

}  // namespace

Tilemap* TilemapRenderer::map() const {
    if (!map_) map_ = Ref<Tilemap>(gameObject().getComponent<Tilemap>());
    return map_.get();
}

bool TilemapRenderer::worldBounds(Rect& out) const {
    const Tilemap* m = map();
    CellRect cells;
    if (!m || !m->cellBounds(cells)) return false;
    out = transform().localToWorld().applyToBounds({static_cast<float>(cells.x), static_cast<float>(cells.y),
                                                    static_cast<float>(cells.width), static_cast<float>(cells.height)});
    return true;
}

const Sprite& TilemapRenderer::spriteFor(const Tilemap& m, Tilemap::TileIndex tile) {
    if (!made_[tile]) {
        sprites_[tile] = Art::sprite(m.palette()[tile]);
        made_[tile] = 1;
    }
    return sprites_[tile];
}

const Texture* TilemapRenderer::tileTexture(const Tilemap& m, Tilemap::TileIndex tile, Painter& painter) {
    if (!looked_[tile]) {
        looked_[tile] = 1;
        const Sprite& s = spriteFor(m, tile);
        textures_[tile] = s.valid() ? s.texture->textureFor(painter) : nullptr;
    }
    return textures_[tile];
}

void TilemapRenderer::setDrawsInBlocks(bool on) {
    blocksOn_ = on;
    if (!on) releaseBlocks();
}

std::size_t TilemapRenderer::blocksHeld() const { return pictures_; }

std::size_t TilemapRenderer::blockBytes() const {
    const std::size_t side = static_cast<std::size_t>(kBlockCells) * static_cast<std::size_t>(cellPixels_);
    return pictures_ * side * side * 4;
}

void TilemapRenderer::releaseBlocks() {
    blocks_.clear();
    pictures_ = 0;
}

bool TilemapRenderer::checkBlockSources(const Tilemap& m, Painter& painter, int cell) {
    const std::size_t paletteSize = m.palette().size();
    tileVersions_.resize(paletteSize, 0);
    bool repainted = false;
    for (std::size_t t = 1; t < paletteSize; ++t) {
        const Sprite& s = spriteFor(m, static_cast<Tilemap::TileIndex>(t));
        if (!s.valid()) continue;
        const std::uint64_t v = s.texture->version();
        if (tileVersions_[t] != 0 && tileVersions_[t] != v) repainted = true;
        tileVersions_[t] = v;
    }
    const bool steady = cell == lastCell_;
    lastCell_ = cell;
    if (cell != cellPixels_) {
        // A new scale: the pictures held are of no use, and new ones wait until it holds.
        releaseBlocks();
        if (!steady) return false;
        cellPixels_ = cell;
    }
    if (repainted || painter.painterId() != blockPainter_ || painter.renderTargetResets() != targetResets_ ||
        m.paletteVersion() != blockPalette_) {
        releaseBlocks();
        blockPainter_ = painter.painterId();
        targetResets_ = painter.renderTargetResets();
        blockPalette_ = m.paletteVersion();
    }
    return true;
}

void TilemapRenderer::readBlockTiles(const Tilemap& m, BlockKey key, std::vector<Tilemap::TileIndex>& out) const {
    out.assign(kCellsPerBlock, 0);
    const int x0 = key.first * kBlockCells, y0 = key.second * kBlockCells;
    m.forEachTile({x0, y0, kBlockCells, kBlockCells}, [&](Vec2i cell, Tilemap::TileIndex t) {
        out[static_cast<std::size_t>((cell.y - y0) * kBlockCells + (cell.x - x0))] = t;
    });
}

bool TilemapRenderer::roomForOneMore(std::int64_t frame) {
    const std::size_t side = static_cast<std::size_t>(kBlockCells) * static_cast<std::size_t>(cellPixels_);
    if ((pictures_ + 1) * side * side * 4 <= kMaxBlockBytes) return true;
    // The picture shown longest ago goes, unless every one is in view in this frame.
    auto oldest = blocks_.end();
    for (auto it = blocks_.begin(); it != blocks_.end(); ++it)
        if (it->second.picture && it->second.needed < frame && (oldest == blocks_.end() || it->second.needed < oldest->second.needed))
            oldest = it;
    if (oldest == blocks_.end()) return false;
    blocks_.erase(oldest);
    --pictures_;
    return true;
}

bool TilemapRenderer::paintBlock(const Tilemap& m, Block& block, Painter& painter, bool& switched) {
    const int side = kBlockCells * cellPixels_;
    if (!block.picture) {
        block.picture = painter.createRenderTarget(side, side);
        if (!block.picture) return false;
        ++pictures_;
    }
    if (!painter.setRenderTarget(block.picture.get())) return false;
    switched = true;
    painter.clear(Color::clear());
    // Each tile replaces the clear pixels of its cell, its own transparency kept, so the block
    // copied later blends onto the world exactly as the tile would. A tile's picture is scaled
    // onto its cell here as it would be on the screen.
    painter.setBlendMode(BlendMode::Copy);
    TexturedQuad q;
    const float cp = static_cast<float>(cellPixels_);
    for (int ly = 0; ly < kBlockCells; ++ly)
        for (int lx = 0; lx < kBlockCells; ++lx) {
            const Tilemap::TileIndex t = block.tiles[static_cast<std::size_t>(ly * kBlockCells + lx)];
            if (!t) continue;
            q.texture = tileTexture(m, t, painter);
            if (!q.texture) continue;
            q.source = spriteFor(m, t).painterSource();
            const float x = static_cast<float>(lx) * cp, y = static_cast<float>(kBlockCells - 1 - ly) * cp;
            q.corners[0] = {x, y};
            q.corners[1] = {x + cp, y};
            q.corners[2] = {x + cp, y + cp};
            q.corners[3] = {x, y + cp};
            painter.drawQuad(q);
        }
    block.painted = true;
    ++built_;
    ++last_.built;
    return true;
}

void TilemapRenderer::draw(RenderContext& ctx) {
    last_ = {};
    Tilemap* m = map();
    CellRect all;
    if (!m || !m->cellBounds(all)) return;
    const Color tint = materialTint();
    if (tint.a <= 0.0f) return;
    if (m->paletteVersion() != paletteVersion_) {
        sprites_.clear();
        made_.clear();
        tileVersions_.clear();
        paletteVersion_ = m->paletteVersion();
    }
    const std::size_t paletteSize = m->palette().size();
    if (sprites_.size() < paletteSize) {
        sprites_.resize(paletteSize);
        made_.resize(paletteSize, 0);
    }
    textures_.assign(paletteSize, nullptr);
    looked_.assign(paletteSize, 0);

    // The cells under the view: its corners in the map's space.
    const Affine2 xf = transform().localToWorld();
    const Affine2 inv = xf.inverse();
    const Rect seen = inv.applyToBounds(ctx.view.world);
    const float x0 = seen.x, x1 = seen.xMax(), y0 = seen.y, y1 = seen.yMax();
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return;
    const int cx0 = std::max(all.x, static_cast<int>(std::floor(std::max(x0, -1e9f))));
    const int cy0 = std::max(all.y, static_cast<int>(std::floor(std::max(y0, -1e9f))));
    const int cx1 = std::min(all.x + all.width, static_cast<int>(std::ceil(std::min(x1, 1e9f))));
    const int cy1 = std::min(all.y + all.height, static_cast<int>(std::ceil(std::min(y1, 1e9f))));
    if (cx1 <= cx0 || cy1 <= cy0) return;

    // Cell corners in painter pixels are linear in the cell: origin plus steps along i and j.
    const Vec2 p0 = ctx.view.toPixels(xf.apply({0, 0}));
    const Vec2 ei = ctx.view.toPixels(xf.apply({1, 0})) - p0;
    const Vec2 ej = ctx.view.toPixels(xf.apply({0, 1})) - p0;

    TexturedQuad q;
    q.tint = tint;
    auto drawTiles = [&](const CellRect& area) {
        m->forEachTile(area, [&](Vec2i cell, Tilemap::TileIndex t) {
            q.texture = tileTexture(*m, t, ctx.painter);
            if (!q.texture) return;
            const Vec2 bl = p0 + ei * static_cast<float>(cell.x) + ej * static_cast<float>(cell.y);
            q.source = spriteFor(*m, t).painterSource();
            q.corners[0] = bl + ej;       // top-left
            q.corners[1] = bl + ei + ej;  // top-right
            q.corners[2] = bl + ei;       // bottom-right
            q.corners[3] = bl;            // bottom-left
            ctx.painter.drawQuad(q);
            ++last_.copies;
        });
    };

    // Blocks are pictures of upright cells whole pixels wide: the size of a cell on the screen,
    // rounded. Multiplying by a block's empty cells would darken what lies under them.
    const BlendMode blend = materialBlend();
    const float side = std::max({std::fabs(ei.x), std::fabs(ei.y), std::fabs(ej.x), std::fabs(ej.y)});
    const bool upright = std::fabs(ei.y) < 1e-3f * side && std::fabs(ej.x) < 1e-3f * side;
    const int cell = upright && side >= 1.0f ? static_cast<int>(std::lround(std::min(side, 1.0e4f))) : 0;
    const bool useBlocks = blocksOn_ && blend != BlendMode::Multiply && cell >= 1 && cell <= kMaxCellPixels;
    if (!useBlocks || !checkBlockSources(*m, ctx.painter, cell)) {
        if (!useBlocks) {
            releaseBlocks();
            lastCell_ = 0;
        }
        ctx.setBlend(blend);
        drawTiles({cx0, cy0, cx1 - cx0, cy1 - cy0});
        return;
    }

    const std::int64_t frame = Time::frameCount();
    // Blocks no camera saw in this frame or the last are let go (and those of a clock that
    // started over).
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        if (it->second.needed >= frame - 1 && it->second.needed <= frame) {
            ++it;
            continue;
        }
        if (it->second.picture) --pictures_;
        it = blocks_.erase(it);
    }
    // The blocks in view, up to date: their tiles read again after a change of the map, painted
    // again when those differ.
    const int bx0 = floorDiv(cx0, kBlockCells), bx1 = floorDiv(cx1 - 1, kBlockCells);
    const int by0 = floorDiv(cy0, kBlockCells), by1 = floorDiv(cy1 - 1, kBlockCells);
    // A view that holds none of the blocks kept (the camera jumped: a new floor, a portal)
    // lets the others go at once, so the pictures of two views are never held together.
    bool jumped = !blocks_.empty();
    for (int by = by0; by <= by1 && jumped; ++by)
        for (int bx = bx0; bx <= bx1 && jumped; ++bx) jumped = blocks_.find({bx, by}) == blocks_.end();
    if (jumped)
        for (auto it = blocks_.begin(); it != blocks_.end();) {
            if (it->second.needed == frame) {
                ++it;
                continue;
            }
            if (it->second.picture) --pictures_;
            it = blocks_.erase(it);
        }
    struct InView {
        BlockKey key;
        Block* block;  // nullptr: drawn tile by tile
    };
    std::vector<InView> inView;
    inView.reserve(static_cast<std::size_t>((bx1 - bx0 + 1) * (by1 - by0 + 1)));
    std::vector<Tilemap::TileIndex> read;
    bool switched = false;
    for (int by = by0; by <= by1; ++by)
        for (int bx = bx0; bx <= bx1; ++bx) {
            const BlockKey key{bx, by};
            auto [it, added] = blocks_.try_emplace(key);
            Block& b = it->second;
            b.needed = frame;
            if (added || b.checked != m->version()) {
                readBlockTiles(*m, key, read);
                if (added || read != b.tiles) {
                    b.tiles.swap(read);
                    b.painted = false;
                    b.empty = std::all_of(b.tiles.begin(), b.tiles.end(), [](Tilemap::TileIndex t) { return t == 0; });
                }
                b.checked = m->version();
            }
            if (b.empty) {
                if (b.picture) {
                    b.picture.reset();
                    --pictures_;
                }
                continue;
            }
            if (!b.painted) {
                const bool ok = (b.picture || roomForOneMore(frame)) && paintBlock(*m, b, ctx.painter, switched);
                if (!ok) {
                    inView.push_back({key, nullptr});
                    continue;
                }
            }
            inView.push_back({key, &b});
        }
    if (switched) {
        // Back to where the camera draws.
        ctx.painter.setRenderTarget(ctx.target);
        ctx.painter.setClip(ctx.clip);
        ctx.painter.setBlendMode(ctx.blend);
    }

    ctx.setBlend(blend);
    // Each block is drawn over its cells in view only (so no pixels are scaled for nothing off
    // the screen), from the cell corners its neighbours compute alike, so that they meet exactly;
    // the corners on whole pixels, so that the picture is copied as it was painted, unsampled.
    auto corner = [&](int x, int y) {
        const Vec2 c = p0 + ei * static_cast<float>(x) + ej * static_cast<float>(y);
        return Vec2{std::round(c.x), std::round(c.y)};
    };
    const float cp = static_cast<float>(cellPixels_);
    for (const InView& v : inView) {
        const int bx = v.key.first * kBlockCells, by = v.key.second * kBlockCells;
        const int x = std::max(bx, cx0), xe = std::min(bx + kBlockCells, cx1);
        const int y = std::max(by, cy0), ye = std::min(by + kBlockCells, cy1);
        if (!v.block) {
            drawTiles({x, y, xe - x, ye - y});
            continue;
        }
        q.texture = v.block->picture.get();
        q.source = {static_cast<float>(x - bx) * cp, static_cast<float>(by + kBlockCells - ye) * cp,
                    static_cast<float>(xe - x) * cp, static_cast<float>(ye - y) * cp};
        q.corners[0] = corner(x, ye);
        q.corners[1] = corner(xe, ye);
        q.corners[2] = corner(xe, y);
        q.corners[3] = corner(x, y);
        ctx.painter.drawQuad(q);
        ++last_.copies;
        ++last_.blocks;
    }
}

}  // namespace rt
