#include "platform/render/tilemap_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/art/art.h"
#include "platform/render/camera.h"

namespace rt {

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

void TilemapRenderer::draw(RenderContext& ctx) {
    Tilemap* m = map();
    CellRect all;
    if (!m || !m->cellBounds(all)) return;
    const Color tint = materialTint();
    if (tint.a <= 0.0f) return;
    if (m->paletteVersion() != paletteVersion_) {
        sprites_.clear();
        made_.clear();
        paletteVersion_ = m->paletteVersion();
    }
    const std::size_t paletteSize = m->palette().size();
    if (sprites_.size() < paletteSize) {
        sprites_.resize(paletteSize);
        made_.resize(paletteSize, 0);
    }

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

    std::vector<const Texture*> textures(paletteSize, nullptr);
    std::vector<std::uint8_t> looked(paletteSize, 0);
    ctx.setBlend(materialBlend());
    TexturedQuad q;
    q.tint = tint;
    m->forEachTile({cx0, cy0, cx1 - cx0, cy1 - cy0}, [&](Vec2i cell, Tilemap::TileIndex t) {
        const Sprite& s = spriteFor(*m, t);
        if (!looked[t]) {
            looked[t] = 1;
            textures[t] = s.valid() ? s.texture->textureFor(ctx.painter) : nullptr;
        }
        if (!textures[t]) return;
        const Vec2 bl = p0 + ei * static_cast<float>(cell.x) + ej * static_cast<float>(cell.y);
        q.texture = textures[t];
        q.source = s.painterSource();
        q.corners[0] = bl + ej;       // top-left
        q.corners[1] = bl + ei + ej;  // top-right
        q.corners[2] = bl + ei;       // bottom-right
        q.corners[3] = bl;            // bottom-left
        ctx.painter.drawQuad(q);
    });
}

}  // namespace rt
