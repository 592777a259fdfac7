/*
 * Turns widgets into painter calls. Graphic::draw works out one colour, has drawShape draw each
 * effect copy, then draws the graphic itself over them. Shapes are built in the RectTransform's
 * own space with y up, moved by localToWorld and finally by the draw state's toPainter. Graphics
 * and effects register with the RectTransform of their object while enabled, and draw finds its
 * effects through that list. Images take one of three routes (simple, sliced, filled), and without
 * a texture they fall back to plain coloured shapes.
 */
#include "platform/ui/graphic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/material.h"
#include "platform/ui/ui_system.h"

namespace rt {

// ---------------------------------------------------------------- Graphic

RectTransform& Graphic::rectTransform() const {
    // Adds the RectTransform on first use, so callers can rely on a valid reference; even this
    // const getter may therefore change the object.
    if (RectTransform* r = rectOf(gameObject())) return *r;
    return *gameObject().addComponent<RectTransform>();
}

void Graphic::onEnable() { rectTransform().registerGraphic(this); }

// Looks the RectTransform up instead of calling rectTransform(), so disabling never adds a
// component to the object.
void Graphic::onDisable() {
    if (RectTransform* r = rectOf(gameObject())) r->unregisterGraphic(this);
}

// The flash moves red, green and blue part of the way to the flash colour and leaves alpha alone.
// With an amount of 0.25, a red of 0.2 and a flash red of 1.0 the result is 0.2 + 0.8 * 0.25 =
// 0.4.
Color Graphic::drawColor(const UiDrawState& st) const {
    Color c = color_ * rendererColor_;
    c.a *= st.alpha;
    if (material_) {
        c = c * material_->effectiveTint();
        const float f = std::clamp(material_->flashAmount, 0.0f, 1.0f);
        const Color& to = material_->flashColor;
        c.r += (to.r - c.r) * f;
        c.g += (to.g - c.g) * f;
        c.b += (to.b - c.b) * f;
    }
    return c;
}

bool Graphic::hitTest(Vec2 local) const { return rectTransform().rect().contains(local); }

void Graphic::draw(const UiDrawState& st) {
    const Color base = drawColor(st);
    // An invisible graphic also hides its effects, even those that do not use the graphic's alpha.
    if (base.a <= 0.0f) return;
    for (GraphicEffect* e : rectTransform().effects()) {
        if (!e->isActiveAndEnabled()) continue;
        Color c = e->effectColor();
        // base.a already contains the group alpha, so st.alpha is used only when the graphic's own
        // alpha is to be ignored; multiplying by both would fade the copies twice. An effect alpha
        // of 0.5 with a base alpha of 0.4 gives 0.2.
        c.a *= e->useGraphicAlpha() ? base.a : st.alpha;
        if (c.a <= 0.0f) continue;
        for (int i = 0; i < e->copyCount(); ++i) drawShape(st, e->copyOffset(i), c, true);
    }
    drawShape(st, {0.0f, 0.0f}, base, false);
}

// The material pointer is shared, not duplicated, so a later change to the material's tint or
// flash shows on both graphics.
void Graphic::copyGraphicTo(Graphic& o) const {
    o.color_ = color_;
    o.rendererColor_ = rendererColor_;
    o.raycastTarget_ = raycastTarget_;
    o.material_ = material_;
}

// Corner order is top left, top right, bottom right, bottom left in own space. The offset is added
// before the transform, so effect copies turn and scale with their graphic.
void Graphic::localQuad(const UiDrawState& st, const Affine2& m, const Rect& r, Vec2 off, Vec2 out[4]) {
    out[0] = st.toPainter(m.apply({r.x + off.x, r.yMax() + off.y}));
    out[1] = st.toPainter(m.apply({r.xMax() + off.x, r.yMax() + off.y}));
    out[2] = st.toPainter(m.apply({r.xMax() + off.x, r.y + off.y}));
    out[3] = st.toPainter(m.apply({r.x + off.x, r.y + off.y}));
}

void Graphic::fillLocalRect(const UiDrawState& st, const Affine2& m, const Rect& r, Vec2 off, Color c) {
    if (r.width <= 0.0f || r.height <= 0.0f || c.a <= 0.0f) return;
    Vec2 q[4];
    localQuad(st, m, r, off, q);
    // Tests the top edge for equal y and the left edge for equal x after the transform, with a
    // small tolerance for rounding. A quarter turn fails this test and goes the polygon way, which
    // draws the same area.
    const bool axisAligned = std::fabs(q[0].y - q[1].y) < 0.01f && std::fabs(q[0].x - q[3].x) < 0.01f;
    if (axisAligned) {
        // A mirrored transform can swap the corners, so min and max restore a positive width and
        // height.
        const float x0 = std::min(q[0].x, q[2].x), x1 = std::max(q[0].x, q[2].x);
        const float y0 = std::min(q[0].y, q[2].y), y1 = std::max(q[0].y, q[2].y);
        st.painter->fillRect({x0, y0, x1 - x0, y1 - y0}, c);
    } else {
        // Reused buffer: no allocation per frame for rotated rectangles.
        static thread_local std::vector<Vec2> poly(4);
        poly.assign(q, q + 4);
        st.painter->fillPolygon(poly, c);
    }
}

// ---------------------------------------------------------------- Image

void Image::setSprite(const Sprite& s) {
    // Only the sprite's pixel size and its pixels per unit feed the preferred size, so swapping
    // frames of equal size does not cost a layout rebuild.
    const bool sizeChanged = s.rect.size() != sprite_.rect.size() || s.pixelsPerUnit != sprite_.pixelsPerUnit;
    sprite_ = s;
    if (sizeChanged) rectTransform().markLayoutDirty();
}

// Canvas units covered by one sprite pixel. At 200 pixels per unit and a multiplier of 1 this is
// 0.5, so a sprite 64 pixels wide prefers 32 units. A value of zero or below counts as 100, and
// the setter keeps the multiplier at 0.01 or more, so the divisor stays positive.
float Image::unitsPerPixel() const {
    // Sprites are laid out at 100 canvas units per sprite unit.
    const float ppu = sprite_.pixelsPerUnit > 0.0f ? sprite_.pixelsPerUnit : 100.0f;
    return 100.0f / (ppu * ppuMultiplier_);
}

float Image::preferredWidth() const { return hasSprite() ? sprite_.rect.width * unitsPerPixel() : 0.0f; }
float Image::preferredHeight() const { return hasSprite() ? sprite_.rect.height * unitsPerPixel() : 0.0f; }

void Image::setNativeSize() {
    if (!hasSprite()) return;
    RectTransform& r = rectTransform();
    // Putting both anchors on one point removes any stretching with the parent, so the size delta
    // set next is the full size.
    r.setAnchorMax(r.anchorMin());
    r.setSizeDelta({preferredWidth(), preferredHeight()});
}

// Shrinks one side to keep the sprite's proportions and lets the pivot share out the space left
// over. A 2:1 sprite in a 100 x 100 rectangle becomes 100 x 50, and a pivot y of 0.5 moves it up
// by 25. Zero heights return early because both ratios divide by a height.
Rect Image::aspectRect(const Rect& r) const {
    if (!preserveAspect_ || !hasSprite() || sprite_.rect.height <= 0.0f || r.height <= 0.0f) return r;
    const float spriteRatio = sprite_.rect.width / sprite_.rect.height;
    const float rectRatio = r.width / r.height;
    const Vec2 pivot = rectTransform().pivot();
    Rect out = r;
    if (spriteRatio > rectRatio) {
        out.height = r.width / spriteRatio;
        out.y += (r.height - out.height) * pivot.y;
    } else {
        out.width = r.height * spriteRatio;
        out.x += (r.width - out.width) * pivot.x;
    }
    return out;
}

void Image::drawShape(const UiDrawState& st, Vec2 offset, Color tint, bool /*effectCopy*/) {
    RectTransform& rt = rectTransform();
    const Rect r = aspectRect(rt.rect());
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    const Affine2 m = rt.transform().localToWorld();
    const Texture* tex = hasSprite() ? sprite_.texture->textureFor(*st.painter) : nullptr;
    if (type_ == Type::Filled) {
        drawFilled(st, m, r, offset, tint, tex);
    } else if (type_ == Type::Sliced && hasSprite() && sprite_.border.any()) {
        drawSliced(st, m, r, offset, tint, tex);
    } else {
        drawSimple(st, m, r, offset, tint, tex);
    }
}

void Image::drawSimple(const UiDrawState& st, const Affine2& m, const Rect& r, Vec2 offset, Color tint,
                       const Texture* tex) {
    if (!tex) {
        fillLocalRect(st, m, r, offset, tint);
        return;
    }
    TexturedQuad q;
    q.texture = tex;
    q.source = sprite_.painterSource();
    q.tint = tint;
    localQuad(st, m, r, offset, q.corners);
    st.painter->drawQuad(q);
}

void Image::drawSliced(const UiDrawState& st, const Affine2& m, const Rect& r, Vec2 offset, Color tint,
                       const Texture* tex) {
    if (!tex) {
        fillLocalRect(st, m, r, offset, tint);
        return;
    }
    const SpriteBorder& b = sprite_.border;
    const Rect src = sprite_.painterSource();
    // The source cuts stay at the full border in pixels while the target cuts use the fitted
    // insets, so the two may differ in scale.
    const float k = unitsPerPixel();
    const SliceInsets in = fitSliceBorder(b, k, r.width, r.height);
    const float l = in.left, rr = in.right, t = in.top, bo = in.bottom;
    // Columns left to right, rows top to bottom (source in painter layout, target in own space).
    const float sx[4] = {src.x, src.x + b.left, src.xMax() - b.right, src.xMax()};
    const float sy[4] = {src.y, src.y + b.top, src.yMax() - b.bottom, src.yMax()};
    const float dx[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
    const float dy[4] = {r.yMax(), r.yMax() - t, r.y + bo, r.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter_) continue;
            if (sx[i + 1] - sx[i] <= 0.0f || sy[j + 1] - sy[j] <= 0.0f) continue;
            // dy falls from top to bottom, so a row's height is dy[j] minus dy[j + 1]. Cells
            // without an area, such as those of a missing border, are skipped.
            if (dx[i + 1] - dx[i] <= 0.0f || dy[j] - dy[j + 1] <= 0.0f) continue;
            TexturedQuad q;
            q.texture = tex;
            q.source = {sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            q.tint = tint;
            localQuad(st, m, Rect{dx[i], dy[j + 1], dx[i + 1] - dx[i], dy[j] - dy[j + 1]}, offset, q.corners);
            st.painter->drawQuad(q);
        }
}

void Image::drawFilled(const UiDrawState& st, const Affine2& m, const Rect& r, Vec2 offset, Color tint,
                       const Texture* tex) {
    const float f = fillAmount_;
    if (f <= 0.0f) return;
    const Rect src = tex ? sprite_.painterSource() : Rect{};
    // Straight fills crop the rectangle and the source by the same share, so the picture is
    // uncovered rather than squeezed. At 0.25 from the right, a width of 200 leaves the last 50
    // units and the last quarter of the source. Any origin but Right fills from the left, and any
    // but Top from the bottom.
    if (fillMethod_ != FillMethod::Radial360) {
        Rect part = r;
        Rect s = src;
        if (fillMethod_ == FillMethod::Horizontal) {
            part.width = r.width * f;
            s.width = src.width * f;
            if (fillOrigin_ == FillOrigin::Right) {
                part.x = r.xMax() - part.width;
                s.x = src.xMax() - s.width;
            }
        } else {
            part.height = r.height * f;
            s.height = src.height * f;
            if (fillOrigin_ == FillOrigin::Top) {
                part.y = r.yMax() - part.height;  // own space: y up; the source's top rows
            } else {
                s.y = src.yMax() - s.height;  // the source's bottom rows
            }
        }
        if (!tex) {
            fillLocalRect(st, m, part, offset, tint);
            return;
        }
        TexturedQuad q;
        q.texture = tex;
        q.source = s;
        q.tint = tint;
        localQuad(st, m, part, offset, q.corners);
        st.painter->drawQuad(q);
        return;
    }

    // Radial: a fan from the centre over f of a full turn, starting at the origin's side.
    const Vec2 c = r.center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    Vec2 start;
    switch (fillOrigin_) {
        case FillOrigin::Bottom: start = {0.0f, -1.0f}; break;
        case FillOrigin::Right: start = {1.0f, 0.0f}; break;
        case FillOrigin::Top: start = {0.0f, 1.0f}; break;
        case FillOrigin::Left: start = {-1.0f, 0.0f}; break;
    }
    const float dirSign = fillClockwise_ ? -1.0f : 1.0f;  // own space is y up: clockwise turns negative
    const float sweep = f * 2.0f * kPi;
    auto angleOf = [&](Vec2 d) {  // angle from start to d in the sweep direction, 0..2pi
        // The cross and dot products give the signed angle from start to d. Starting at the bottom
        // (0, -1) and going clockwise, the left side (-1, 0) gives atan2(-1, 0) = -pi/2, and the
        // sign turns it into a quarter turn forward.
        float a = std::atan2(start.x * d.y - start.y * d.x, start.x * d.x + start.y * d.y) * dirSign;
        if (a < 0.0f) a += 2.0f * kPi;
        return a;
    };
    auto boundary = [&](float a) {  // point on the rectangle's edge at sweep angle a
        const float ang = a * dirSign;
        const float cs = std::cos(ang), sn = std::sin(ang);
        const Vec2 d{start.x * cs - start.y * sn, start.x * sn + start.y * cs};
        // d has length one, so at least one component passes the tests below and t becomes finite.
        // The nearer side wins: with hw 50, hh 20 and a diagonal d, t is about 28.3 and the point
        // lies 20 right and 20 up from the centre.
        float t = 1e30f;
        if (std::fabs(d.x) > 1e-6f) t = std::min(t, hw / std::fabs(d.x));
        if (std::fabs(d.y) > 1e-6f) t = std::min(t, hh / std::fabs(d.y));
        return Vec2{c.x + d.x * t, c.y + d.y * t};
    };
    // Room for the start, the end and at most four corners. Corners inside the sweep need a point
    // of their own, or a triangle's straight edge would cut them off.
    float angles[6];
    int n = 0;
    angles[n++] = 0.0f;
    const Vec2 corners[4] = {{hw, hh}, {-hw, hh}, {-hw, -hh}, {hw, -hh}};
    for (const Vec2& k : corners) {
        const float a = angleOf(k);
        if (a > 1e-5f && a < sweep) angles[n++] = a;
    }
    angles[n++] = sweep;
    // The corners are listed counterclockwise from the top right, which is rarely their order
    // along the sweep.
    for (int i = 1; i < n; ++i)  // a handful of values: insertion sort
        for (int j = i; j > 0 && angles[j - 1] > angles[j]; --j) std::swap(angles[j - 1], angles[j]);

    static thread_local std::vector<Painter::Vertex> verts;
    verts.clear();
    auto vertex = [&](Vec2 p) {
        Painter::Vertex v;
        // Only the position takes the offset; the texture coordinates come from the unmoved point,
        // so a shifted copy shows the same picture.
        v.position = st.toPainter(m.apply(p + offset));
        v.color = tint;
        if (tex) {
            const float u = (src.x + (p.x - r.x) / r.width * src.width) / static_cast<float>(tex->width());
            const float w = (src.y + (r.yMax() - p.y) / r.height * src.height) / static_cast<float>(tex->height());
            v.uv = {u, w};
        }
        return v;
    };
    // Each pair of neighbouring angles gives one separate triangle from the centre; pairs that
    // nearly coincide are dropped.
    for (int i = 0; i + 1 < n; ++i) {
        if (angles[i + 1] - angles[i] <= 1e-6f) continue;
        verts.push_back(vertex(c));
        verts.push_back(vertex(boundary(angles[i])));
        verts.push_back(vertex(boundary(angles[i + 1])));
    }
    if (!verts.empty()) st.painter->drawTriangles(verts, tex);
}

std::unique_ptr<Component> Image::cloneComponent() const {
    auto c = std::make_unique<Image>();
    copyGraphicTo(*c);
    // Fields are written directly because setSprite may reach for a game object, and this new
    // component has not been given one here.
    c->sprite_ = sprite_;
    c->type_ = type_;
    c->fillCenter_ = fillCenter_;
    c->fillMethod_ = fillMethod_;
    c->fillOrigin_ = fillOrigin_;
    c->fillAmount_ = fillAmount_;
    c->fillClockwise_ = fillClockwise_;
    c->preserveAspect_ = preserveAspect_;
    c->ppuMultiplier_ = ppuMultiplier_;
    return c;
}

// ---------------------------------------------------------------- RawImage

void RawImage::drawShape(const UiDrawState& st, Vec2 offset, Color tint, bool /*effectCopy*/) {
    RectTransform& rt = rectTransform();
    const Rect r = rt.rect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    const Affine2 m = rt.transform().localToWorld();
    const Texture* tex = nullptr;
    if (runtime_)
        tex = runtime_->textureFor(*st.painter);
    else if (render_)
        tex = render_->texture();
    if (!tex) {
        // The plain rectangle is only for an image with no texture assigned. When one is assigned
        // but yields nothing to draw with, the image stays blank instead of showing a solid block.
        if (!runtime_ && !render_) fillLocalRect(st, m, r, offset, tint);
        return;
    }
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    TexturedQuad q;
    q.texture = tex;
    // uvRect counts from the bottom left; the painter's source from the top left.
    q.source = {uv_.x * tw, (1.0f - uv_.y - uv_.height) * th, uv_.width * tw, uv_.height * th};
    q.tint = tint;
    localQuad(st, m, r, offset, q.corners);
    st.painter->drawQuad(q);
}

std::unique_ptr<Component> RawImage::cloneComponent() const {
    auto c = std::make_unique<RawImage>();
    copyGraphicTo(*c);
    // The copy shares the texture with the original, so new content in that texture appears in
    // both.
    c->runtime_ = runtime_;
    c->render_ = render_;
    c->uv_ = uv_;
    return c;
}

// ---------------------------------------------------------------- effects

void GraphicEffect::onEnable() {
    RectTransform* r = rectOf(gameObject());
    // The effect may be enabled before any graphic has added a RectTransform, so it adds one
    // itself to have a place to register.
    if (!r) r = gameObject().addComponent<RectTransform>();
    r->registerEffect(this);
}

void GraphicEffect::onDisable() {
    if (RectTransform* r = rectOf(gameObject())) r->unregisterEffect(this);
}

void GraphicEffect::copyEffectTo(GraphicEffect& o) const {
    o.color_ = color_;
    o.distance_ = distance_;
    o.useGraphicAlpha_ = useGraphicAlpha_;
}

std::unique_ptr<Component> Shadow::cloneComponent() const {
    auto c = std::make_unique<Shadow>();
    copyEffectTo(*c);
    return c;
}

// Index 3 falls to the default case, which matches the copy count of 4. A distance of (1, -1)
// gives (1, -1), (1, 1), (-1, -1) and (-1, 1).
Vec2 Outline::copyOffset(int i) const {
    switch (i) {
        case 0: return {distance_.x, distance_.y};
        case 1: return {distance_.x, -distance_.y};
        case 2: return {-distance_.x, distance_.y};
        default: return {-distance_.x, -distance_.y};
    }
}

std::unique_ptr<Component> Outline::cloneComponent() const {
    auto c = std::make_unique<Outline>();
    copyEffectTo(*c);
    return c;
}

}  // namespace rt
