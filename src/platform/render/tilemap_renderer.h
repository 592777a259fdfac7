// Draws the Tilemap on its object (tilemap.h): each tile's picture (rt::Art, by the tile's path,
// made once per distinct path) stretched over its cell, through the object's transform. Only
// the cells inside the camera's view are visited, so the cost of a frame follows the view, not
// the size of the map. The material (Renderer2D::setMaterial, swappable at any time) gives the
// tint and the blend mode of every tile. A path that names no picture draws nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/tilemap.h"

namespace rt {

class TilemapRenderer : public Renderer2D {
public:
    bool worldBounds(Rect& out) const override;
    void draw(RenderContext& context) override;

private:
    Tilemap* map() const;
    const Sprite& spriteFor(const Tilemap& map, Tilemap::TileIndex tile);

    mutable Ref<Tilemap> map_;
    std::vector<Sprite> sprites_;   // per palette entry, made on first draw
    std::vector<std::uint8_t> made_;
    std::uint64_t paletteVersion_ = ~std::uint64_t{0};
};

}  // namespace rt
