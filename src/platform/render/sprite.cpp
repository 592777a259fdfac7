/*
 * Builds sprites, converts their rectangles and turns them into textured quads for a Painter. The
 * single-quad and the nine-slice path both ask the sprite's texture for the painter's own version
 * of it and draw nothing when there is none. Both take their source from painterSource(), which
 * changes from bottom-left to top-left rows.
 */
#include "platform/render/sprite.h"

#include <algorithm>

namespace rt {

Sprite Sprite::create(std::shared_ptr<RuntimeTexture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
                      SpriteBorder border, std::string name) {
    Sprite s;
    // A width of zero or less selects the whole texture and drops the given x, y and height too.
    // This has to read the texture before the pointer is moved away below.
    if (texture && rect.width <= 0)
        rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    s.texture = std::move(texture);
    s.rect = rect;
    s.pivot = pivot;
    // worldSize() divides by this, so zero and negative values are replaced.
    s.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s.border = border;
    s.name = std::move(name);
    return s;
}

// The pivot lands on the local origin: 200 x 100 pixels at 100 per unit with pivot (0.5, 0.5)
// gives {-1, -0.5, 2, 1}.
Rect Sprite::localBounds() const {
    const Vec2 size = worldSize();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect Sprite::painterSource() const {
    if (!texture) return rect;
    // In a texture 256 high, a rectangle with y 0 and height 64 has its top edge at 64, so it
    // starts at row 192 from the top.
    return {rect.x, static_cast<float>(texture->height()) - rect.yMax(), rect.width, rect.height};
}

void paintSprite(Painter& painter, const Sprite& sprite, const Rect& r, Color tint) {
    if (!sprite.valid() || r.width <= 0 || r.height <= 0) return;
    TexturedQuad q;
    q.texture = sprite.texture->textureFor(painter);
    if (!q.texture) return;
    q.source = sprite.painterSource();
    q.corners[0] = {r.x, r.y};
    q.corners[1] = {r.xMax(), r.y};
    q.corners[2] = {r.xMax(), r.yMax()};
    q.corners[3] = {r.x, r.yMax()};
    q.tint = tint;
    painter.drawQuad(q);
}

SliceInsets fitSliceBorder(const SpriteBorder& b, float borderScale, float width, float height) {
    SliceInsets in{b.left * borderScale, b.right * borderScale, b.top * borderScale, b.bottom * borderScale};
    // Both sides shrink by the same factor, keeping their ratio: 30 and 10 in a width of 20 become
    // 15 and 5. Width and height are fitted independently.
    if (in.left + in.right > width && in.left + in.right > 0) {
        const float k = width / (in.left + in.right);
        in.left *= k;
        in.right *= k;
    }
    if (in.top + in.bottom > height && in.top + in.bottom > 0) {
        const float k = height / (in.top + in.bottom);
        in.top *= k;
        in.bottom *= k;
    }
    return in;
}

void paintSlicedSprite(Painter& painter, const Sprite& sprite, const Rect& r, Color tint, float borderScale) {
    if (!sprite.valid() || r.width <= 0 || r.height <= 0) return;
    const SpriteBorder& b = sprite.border;
    if (!b.any()) {
        paintSprite(painter, sprite, r, tint);
        return;
    }
    const Texture* tex = sprite.texture->textureFor(painter);
    if (!tex) return;
    const Rect src = sprite.painterSource();
    // Source columns/rows (texture pixels, top-left origin) and destination ones (screen pixels).
    const float sx[4] = {src.x, src.x + b.left, src.xMax() - b.right, src.xMax()};
    const float sy[4] = {src.y, src.y + b.top, src.yMax() - b.bottom, src.yMax()};
    const SliceInsets in = fitSliceBorder(b, borderScale, r.width, r.height);
    const float l = in.left, rr = in.right, t = in.top, bo = in.bottom;
    // Only these destination cuts use the fitted insets; the source cuts keep the unscaled border,
    // so a scaled or shrunk border still shows its whole picture.
    const float dx[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
    const float dy[4] = {r.y, r.y + t, r.yMax() - bo, r.yMax()};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (sx[i + 1] - sx[i] <= 0 || sy[j + 1] - sy[j] <= 0) continue;
            // Columns and rows without extent are skipped, such as the side of a zero border or a
            // middle squeezed out by the fitted borders.
            if (dx[i + 1] - dx[i] <= 0 || dy[j + 1] - dy[j] <= 0) continue;
            TexturedQuad q;
            q.texture = tex;
            q.source = {sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            q.corners[0] = {dx[i], dy[j]};
            q.corners[1] = {dx[i + 1], dy[j]};
            q.corners[2] = {dx[i + 1], dy[j + 1]};
            q.corners[3] = {dx[i], dy[j + 1]};
            q.tint = tint;
            painter.drawQuad(q);
        }
    }
}

}  // namespace rt
