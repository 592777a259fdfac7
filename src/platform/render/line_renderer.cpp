/*
 * Turns lists of world points into textured triangle strips. Both renderers gather their points,
 * let sampleAlong() work out a width and colour for each, and pass them to appendStrip(), which
 * converts to pixels and builds the triangles. LineRenderer keeps the points it is given, while
 * TrailRenderer records its object's positions in sample() and drops them by age. Fewer than two
 * points give neither bounds nor a drawing.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace rt {

namespace {

Vec2 perp(Vec2 v) { return {-v.y, v.x}; }

bool boundsOf(const std::vector<Vec2>& pts, float pad, Rect& out) {
    if (pts.empty()) return false;
    const Rect r = Rect::enclosing(pts);
    out = {r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad};
    return true;
}

// Takes the largest key by absolute value, so negative widths or multipliers still widen the
// bounds.
float maxWidth(const Curve& c, float multiplier) {
    float m = 0;
    for (const CurveKey& k : c.keys()) m = std::max(m, std::fabs(k.value));
    return m * std::fabs(multiplier);
}

// Widths and colours per point from a fraction along the strip's length.
void sampleAlong(const std::vector<Vec2>& pts, const Curve& width, float multiplier, const Gradient& colors, Color tint,
                 std::vector<float>& w, std::vector<Color>& c) {
    const std::size_t n = pts.size();
    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vec2::distance(pts[i - 1], pts[i]);
    const float total = n > 1 ? along.back() : 0.0f;
    w.resize(n);
    c.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Points at 0, 1 and 4 along a line get t = 0, 0.25 and 1. When all points coincide the
        // length is 0, and t is spread by index instead.
        const float t = total > 0 ? along[i] / total : (n > 1 ? static_cast<float>(i) / (n - 1) : 0.0f);
        w[i] = width.evaluate(t) * multiplier;
        c[i] = colors.evaluate(t) * tint;
    }
}

}  // namespace

// widths and colors need an entry for every point. Vertices are added to what out already holds,
// and fewer than two distinct points add none.
void appendStrip(std::vector<Painter::Vertex>& out, const RenderView& view, const std::vector<Vec2>& points,
                 const std::vector<float>& widths, const std::vector<Color>& colors, bool loop) {
    // Drop repeated points (they have no direction).
    std::vector<Vec2> p;
    std::vector<float> w;
    std::vector<Color> c;
    std::vector<float> along;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 px = view.toPixels(points[i]);
        // The distance is squared, so points closer than 0.0001 pixel to the last kept one are
        // dropped together with their width and colour, which keeps the arrays in step.
        if (!p.empty() && (px - p.back()).sqrLength() < 1e-8f) continue;
        along.push_back(p.empty() ? 0.0f : along.back() + Vec2::distance(p.back(), px));
        p.push_back(px);
        // Half the width in pixels, since the strip extends this far to each side: a width of 0.1
        // at scale 100 gives 5.
        w.push_back(widths[i] * view.scale * 0.5f);
        c.push_back(colors[i]);
    }
    const std::size_t n = p.size();
    if (n < 2) return;
    // Closing two points would only lay a second segment over the first.
    const bool closed = loop && n > 2;
    float total = along.back();
    if (closed) total += Vec2::distance(p.back(), p.front());
    std::vector<Vec2> left(n), right(n);
    for (std::size_t i = 0; i < n; ++i) {
        const bool hasPrev = i > 0 || closed, hasNext = i + 1 < n || closed;
        const Vec2 prev = hasPrev ? (p[i] - p[(i + n - 1) % n]).normalized() : Vec2{};
        const Vec2 next = hasNext ? (p[(i + 1) % n] - p[i]).normalized() : Vec2{};
        Vec2 t = (prev + next).normalized();
        // At a hairpin the two directions cancel out and leave no usable average, so one segment's
        // own direction is taken.
        if (t.sqrLength() < 0.5f) t = hasNext ? next : prev;
        const Vec2 nrm = perp(t);
        const Vec2 side = perp(hasNext ? next : prev);
        // Lengthens the offset at corners so that the strip keeps its width: a right angle gives a
        // dot product of 0.71 and a factor of 1.41. The floor of 0.3 holds sharp corners to about
        // 3.3 times the half width instead of letting them spike.
        const float miter = 1.0f / std::max(0.3f, Vec2::dot(nrm, side));
        left[i] = p[i] + nrm * (w[i] * miter);
        right[i] = p[i] - nrm * (w[i] * miter);
    }
    auto u = [&](std::size_t i) { return total > 0 ? along[i] / total : 0.0f; };
    // Two triangles sharing the diagonal from left a to right b; v is 0 on the left edge and 1 on
    // the right.
    auto segment = [&](std::size_t a, std::size_t b, float ua, float ub) {
        out.push_back({left[a], c[a], {ua, 0}});
        out.push_back({left[b], c[b], {ub, 0}});
        out.push_back({right[b], c[b], {ub, 1}});
        out.push_back({left[a], c[a], {ua, 0}});
        out.push_back({right[b], c[b], {ub, 1}});
        out.push_back({right[a], c[a], {ua, 1}});
    };
    for (std::size_t i = 0; i + 1 < n; ++i) segment(i, i + 1, u(i), u(i + 1));
    // The end is given as 1 because u(0) is 0, which would run the whole texture backwards over
    // the closing segment.
    if (closed) segment(n - 1, 0, u(n - 1), 1.0f);
}

// ---------------------------------------------------------------- LineRenderer

std::vector<Vec2> LineRenderer::worldPoints() const {
    // Only local positions go through the object's transform; widths are taken as world units in
    // both modes.
    if (useWorldSpace) return positions_;
    std::vector<Vec2> out(positions_.size());
    const Affine2 m = transform().localToWorld();
    for (std::size_t i = 0; i < positions_.size(); ++i) out[i] = m.apply(positions_[i]);
    return out;
}

bool LineRenderer::worldBounds(Rect& out) const {
    if (positions_.size() < 2) return false;
    return boundsOf(worldPoints(), maxWidth(widthCurve, widthMultiplier), out);
}

void LineRenderer::draw(RenderContext& ctx) {
    std::vector<Vec2> pts = worldPoints();
    if (pts.size() < 2) return;
    std::vector<float> w;
    std::vector<Color> c;
    sampleAlong(pts, widthCurve, widthMultiplier, colorGradient, materialTint(), w, c);
    std::vector<Painter::Vertex> v;
    appendStrip(v, ctx.view, pts, w, c, loop);
    // Two or more points that all fall on the same pixel position pass the check above but produce
    // no triangles.
    if (v.empty()) return;
    const Texture* t = texture ? texture->textureFor(ctx.painter) : nullptr;
    // The renderer's own texture wins, then the material's main texture; with neither, the strip
    // is drawn with a null texture.
    if (!t && sharedMaterial() && sharedMaterial()->mainTexture) t = sharedMaterial()->mainTexture->textureFor(ctx.painter);
    ctx.setBlend(materialBlend());
    ctx.painter.drawTriangles(v, t);
}

std::unique_ptr<Component> LineRenderer::cloneComponent() const {
    auto l = std::make_unique<LineRenderer>();
    l->copyRendererSettings(*this);
    l->useWorldSpace = useWorldSpace;
    l->loop = loop;
    l->widthCurve = widthCurve;
    l->widthMultiplier = widthMultiplier;
    l->colorGradient = colorGradient;
    l->texture = texture;
    l->positions_ = positions_;
    return l;
}

// ---------------------------------------------------------------- TrailRenderer

void TrailRenderer::onEnable() {
    Renderer2D::onEnable();
    // Records the starting position at once instead of waiting for the first lateUpdate(). Points
    // from before a disable are still held, and sample() drops only those that are too old;
    // clear() removes the rest.
    sample();
}

void TrailRenderer::sample() {
    // Ageing runs even when not emitting, so a stopped trail still shrinks away. New points go to
    // the back, which keeps the oldest in front and lets the loop stop at the first one young
    // enough.
    const double now = Time::timeAsDouble();
    while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
    if (!emitting) return;
    const Vec2 head = transform().position();
    // An object that stands still adds no points until its last one expires; the list is then
    // empty and a new point is recorded.
    if (points_.empty() || Vec2::distance(points_.back().pos, head) >= minVertexDistance) points_.push_back({head, now});
}

bool TrailRenderer::worldBounds(Rect& out) const {
    if (points_.empty()) return false;
    std::vector<Vec2> pts;
    pts.reserve(points_.size() + 1);
    for (const Point& p : points_) pts.push_back(p.pos);
    // The live position joins the recorded points here as in draw(), so the bounds cover the piece
    // between the newest point and the object.
    if (emitting) pts.push_back(transform().position());
    if (pts.size() < 2) return false;
    return boundsOf(pts, maxWidth(widthCurve, widthMultiplier), out);
}

void TrailRenderer::draw(RenderContext& ctx) {
    // Head (the object, while emitting) first, oldest point last.
    std::vector<Vec2> pts;
    pts.reserve(points_.size() + 1);
    // The head comes first so that t = 0 of the width curve and gradient falls on the object. If
    // it coincides with the newest recorded point, appendStrip() drops the repeat.
    if (emitting) pts.push_back(transform().position());
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) pts.push_back(it->pos);
    if (pts.size() < 2) return;
    std::vector<float> w;
    std::vector<Color> c;
    sampleAlong(pts, widthCurve, widthMultiplier, colorGradient, materialTint(), w, c);
    std::vector<Painter::Vertex> v;
    appendStrip(v, ctx.view, pts, w, c, false);
    if (v.empty()) return;
    const Texture* t = texture ? texture->textureFor(ctx.painter) : nullptr;
    if (!t && sharedMaterial() && sharedMaterial()->mainTexture) t = sharedMaterial()->mainTexture->textureFor(ctx.painter);
    ctx.setBlend(materialBlend());
    ctx.painter.drawTriangles(v, t);
}

std::unique_ptr<Component> TrailRenderer::cloneComponent() const {
    // The recorded points are not copied, so a clone starts with an empty trail.
    auto t = std::make_unique<TrailRenderer>();
    t->copyRendererSettings(*this);
    t->time = time;
    t->minVertexDistance = minVertexDistance;
    t->widthCurve = widthCurve;
    t->widthMultiplier = widthMultiplier;
    t->colorGradient = colorGradient;
    t->emitting = emitting;
    t->texture = texture;
    return t;
}

}  // namespace rt
