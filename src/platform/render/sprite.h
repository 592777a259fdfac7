// A sprite: a rectangle of a texture with a pivot, a scale (pixels per world unit) and an
// optional nine-slice border. Sprites are plain values; copies share the texture.
//
// The rectangle is in texture pixels with its x/y at the BOTTOM-left corner (as RuntimeTexture
// counts rows); the pivot is a fraction of the rectangle from its bottom-left corner, (0.5, 0.5)
// being the centre. The border gives the pixels on each side that keep their size when the
// sprite is drawn nine-sliced.
#pragma once

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/painter.h"
#include "platform/render/runtime_texture.h"

namespace rt {

struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    bool operator==(const SpriteBorder&) const = default;
};

struct Sprite {
    std::shared_ptr<RuntimeTexture> texture;
    Rect rect;                      // texture pixels, bottom-left origin
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    SpriteBorder border;
    std::string name;               // the sprite's own name (last path segment, or its sheet entry)
    std::string path;               // where it was loaded from ("" for sprites made in code)

    // A sprite over a whole texture (or a part of it when rect has a width).
    static Sprite create(std::shared_ptr<RuntimeTexture> texture, Rect rect = {}, Vec2 pivot = {0.5f, 0.5f},
                         float pixelsPerUnit = 100.0f, SpriteBorder border = {}, std::string name = {});

    bool valid() const { return texture != nullptr && rect.width > 0 && rect.height > 0; }
    explicit operator bool() const { return valid(); }

    // Size in world units and the local rectangle around the pivot.
    Vec2 worldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    Rect localBounds() const;
    // The rectangle in the painter's layout (top-left origin) for TexturedQuad::source.
    Rect painterSource() const;
};

// A sprite that does not keep its picture alive: lock() gives the sprite while something else
// (a cache, a renderer, a sprite value) still holds its texture, and an invalid sprite once the
// picture is gone, so a holder never hands out a picture that was unloaded.
class WeakSprite {
public:
    WeakSprite() = default;
    explicit WeakSprite(const Sprite& sprite) : texture_(sprite.texture), shape_(sprite) { shape_.texture.reset(); }

    Sprite lock() const {
        Sprite s = shape_;
        s.texture = texture_.lock();
        return s.texture ? s : Sprite{};
    }
    bool expired() const { return texture_.expired(); }

private:
    std::weak_ptr<RuntimeTexture> texture_;
    Sprite shape_;  // everything but the texture
};

// Draws a sprite stretched over a screen rectangle (painter pixels).
void paintSprite(Painter& painter, const Sprite& sprite, const Rect& screenRect, Color tint = Color::white());
// Draws a sprite nine-sliced over a screen rectangle: the border keeps its size (times
// borderScale), the middle stretches; a rectangle smaller than the borders shrinks them evenly.
// The border of a nine-sliced picture drawn into a width x height rectangle: scaled by
// borderScale and shrunk evenly where two borders would overlap.
struct SliceInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
};
SliceInsets fitSliceBorder(const SpriteBorder& border, float borderScale, float width, float height);

void paintSlicedSprite(Painter& painter, const Sprite& sprite, const Rect& screenRect, Color tint = Color::white(),
                       float borderScale = 1.0f);

}  // namespace rt
