// Draws one sprite as one quad at its object's transform (position, rotation, scale), tinted by
// its colour and its material. A material with a flash (hit materials) draws the sprite's shape
// again in the flash colour on top.
#pragma once

#include <memory>
#include <string_view>

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace rt {

class SpriteRenderer : public Renderer2D {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite sprite) : sprite_(std::move(sprite)) {}
    // The placeholder sprite of a path (rt::Art).
    explicit SpriteRenderer(std::string_view artPath);

    const Sprite& sprite() const { return sprite_; }
    void setSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    void setSprite(std::string_view artPath);

    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    void setAlpha(float a) { color.a = a; }

    // Draws this texture instead of the sprite's (same sprite rectangle, scaled to its size);
    // nullptr goes back to the sprite's own.
    void setTextureOverride(std::shared_ptr<RuntimeTexture> texture) { override_ = std::move(texture); }
    const std::shared_ptr<RuntimeTexture>& textureOverride() const { return override_; }

    // World-space bounds of the drawn quad (empty without a sprite).
    Rect bounds() const;

    bool worldBounds(Rect& out) const override;
    void draw(RenderContext& context) override;
    std::unique_ptr<Component> cloneComponent() const override;

private:
    void corners(Vec2 out[4]) const;

    Sprite sprite_;
    std::shared_ptr<RuntimeTexture> override_;
};

}  // namespace rt
