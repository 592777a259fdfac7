/*
 * Turns a sprite, its object's transform and its material into one quad, plus a second one for a
 * flash. corners() is the shared geometry step: draw() sends its points through the view to
 * pixels, while worldBounds() wraps them in an upright box, so both follow the same flips and
 * transform.
 */
#include "platform/render/sprite_renderer.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/art/art.h"

namespace rt {

SpriteRenderer::SpriteRenderer(std::string_view artPath) : sprite_(Art::sprite(artPath)) {}

void SpriteRenderer::setSprite(std::string_view artPath) { sprite_ = Art::sprite(artPath); }

// World corners: top-left, top-right, bottom-right, bottom-left of the (flipped) sprite.
void SpriteRenderer::corners(Vec2 out[4]) const {
    const Rect lb = sprite_.localBounds();
    // Local bounds are measured from the pivot, so negating a coordinate mirrors the sprite about
    // its pivot, not about its centre.
    const float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
    const Affine2 m = transform().localToWorld();
    out[0] = m.apply({lb.x * fx, lb.yMax() * fy});
    out[1] = m.apply({lb.xMax() * fx, lb.yMax() * fy});
    out[2] = m.apply({lb.xMax() * fx, lb.y * fy});
    out[3] = m.apply({lb.x * fx, lb.y * fy});
}

Rect SpriteRenderer::bounds() const {
    Rect r;
    // Without a valid sprite the result is a zero-sized rectangle at the object's position.
    if (!worldBounds(r)) {
        const Vec2 p = transform().position();
        return {p.x, p.y, 0, 0};
    }
    return r;
}

bool SpriteRenderer::worldBounds(Rect& out) const {
    if (!sprite_.valid()) return false;
    Vec2 c[4];
    corners(c);
    // Rotation or a flip can put any corner at an extreme, so all four are compared.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void SpriteRenderer::draw(RenderContext& ctx) {
    if (!sprite_.valid()) return;
    const Color tint = color * materialTint();
    if (tint.a <= 0.0f) return;
    const auto& mat = sharedMaterial();
    // The override wins over the material's main texture, which wins over the sprite's own. The
    // raw pointer is enough because the owners stay members for the whole call.
    RuntimeTexture* src = override_ ? override_.get()
                                    : (mat && mat->mainTexture ? mat->mainTexture.get() : sprite_.texture.get());
    const Texture* tex = src->textureFor(ctx.painter);
    if (!tex) return;
    TexturedQuad q;
    q.texture = tex;
    q.source = sprite_.painterSource();
    // The source rectangle is in pixels of the sprite's texture, so another texture needs it
    // rescaled. With widths 128 and 256, kx is 2, and a source x of 64 with width 32 becomes 128
    // and 64.
    if (src != sprite_.texture.get()) {
        const float kx = static_cast<float>(src->width()) / sprite_.texture->width();
        const float ky = static_cast<float>(src->height()) / sprite_.texture->height();
        q.source = {q.source.x * kx, q.source.y * ky, q.source.width * kx, q.source.height * ky};
    }
    Vec2 w[4];
    corners(w);
    for (int i = 0; i < 4; ++i) q.corners[i] = ctx.view.toPixels(w[i]);
    q.tint = tint;
    ctx.setBlend(materialBlend());
    ctx.painter.drawQuad(q);
    if (mat && mat->flashAmount > 0.0f) {
        if (const Texture* sil = src->silhouetteFor(ctx.painter)) {
            q.texture = sil;
            // The tint's alpha is a factor here, so a half-faded sprite also flashes at half
            // strength.
            q.tint = mat->flashColor.withAlpha(clamp01(mat->flashAmount) * mat->flashColor.a * tint.a);
            // The flash sets its own blend mode, since the material's was set for the first quad.
            ctx.setBlend(BlendMode::Alpha);
            ctx.painter.drawQuad(q);
        }
    }
}

std::unique_ptr<Component> SpriteRenderer::cloneComponent() const {
    // The clone shares the textures through their pointers but has its own colour, flips and
    // override slot.
    auto s = std::make_unique<SpriteRenderer>(sprite_);
    s->copyRendererSettings(*this);
    s->color = color;
    s->flipX = flipX;
    s->flipY = flipY;
    s->override_ = override_;
    return s;
}

}  // namespace rt
