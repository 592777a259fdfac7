/*
 * Compares collider placements within small tolerances and breaks polygon outlines into convex
 * pieces for a ShapeSink. emitSimplePolygon first drops repeated and straight corners, then turns
 * the outline counter-clockwise, and only then tests or clips it, because the ear test reads a
 * positive turn as an outward corner. Small convex outlines go out whole and the rest as
 * triangles.
 */
#include "platform/physics/shape_sink.h"

#include <algorithm>
#include <cmath>

namespace rt::detail {

namespace {

// Cross product of the edges ab and bc: positive for a left turn at b, zero when the three points
// are in line. (0,0), (1,0), (1,1) gives 1.
float cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x); }

// Whether p lies in the counter-clockwise triangle abc or on its edges.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    auto side = [](Vec2 u, Vec2 v, Vec2 q) { return (v.x - u.x) * (q.y - u.y) - (v.y - u.y) * (q.x - u.x); };
    return side(a, b, p) >= 0.0f && side(b, c, p) >= 0.0f && side(c, a, p) >= 0.0f;
}

// A shape is rebuilt when its placement on its body drifts this far.
constexpr float kLinearTolerance = 1e-5f;
constexpr float kOffsetTolerance = 1e-4f;

}  // namespace

bool nearlySameMapping(const Affine2& x, const Affine2& y) {
    return std::fabs(x.a - y.a) <= kLinearTolerance && std::fabs(x.b - y.b) <= kLinearTolerance &&
           std::fabs(x.c - y.c) <= kLinearTolerance && std::fabs(x.d - y.d) <= kLinearTolerance &&
           std::fabs(x.tx - y.tx) <= kOffsetTolerance && std::fabs(x.ty - y.ty) <= kOffsetTolerance;
}

bool nearlySamePoint(Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) <= kOffsetTolerance && std::fabs(a.y - b.y) <= kOffsetTolerance;
}

// The tolerance is absolute up to a scale of 1 and grows with a beyond it: a scale of 100 may
// drift by 0.001.
bool nearlySameScale(float a, float b) { return std::fabs(a - b) <= kLinearTolerance * std::max(1.0f, std::fabs(a)); }

float signedArea2(const Vec2* p, int n) {
    float a = 0.0f;
    for (int i = 0; i < n; ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a;
}

bool isConvex(const Vec2* p, int n) {
    if (n < 3) return false;
    int sign = 0;
    for (int i = 0; i < n; ++i) {
        float c = cross(p[i], p[(i + 1) % n], p[(i + 2) % n]);
        // A nearly straight corner has no say in the direction. If all corners are straight, sign
        // stays 0 and the outline does not count as convex.
        if (std::fabs(c) < 1e-9f) continue;
        int s = c > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return sign != 0;
}

void emitSimplePolygon(ShapeSink& sink, std::vector<Vec2> pts) {
    // Repeated corners (the outline may also repeat its first corner at the end).
    std::vector<Vec2> clean;
    clean.reserve(pts.size());
    for (const Vec2& p : pts) {
        // One infinite or NaN coordinate drops the whole polygon, since no later comparison could
        // be relied on.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        if (clean.empty() || (p - clean.back()).sqrLength() > 1e-12f) clean.push_back(p);
    }
    while (clean.size() > 1 && (clean.front() - clean.back()).sqrLength() <= 1e-12f) clean.pop_back();
    // Collinear corners.
    for (bool removed = true; removed && clean.size() >= 3;) {
        removed = false;
        for (std::size_t i = 0; i < clean.size() && clean.size() >= 3; ++i) {
            std::size_t n = clean.size();
            if (std::fabs(cross(clean[(i + n - 1) % n], clean[i], clean[(i + 1) % n])) < 1e-9f) {
                clean.erase(clean.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
                // Removing a corner changes the turn at both neighbours, so the scan starts again.
                break;
            }
        }
    }
    const int n = static_cast<int>(clean.size());
    if (n < 3) return;
    if (signedArea2(clean.data(), n) < 0.0f) std::reverse(clean.begin(), clean.end());
    if (n <= kMaxConvexCorners && isConvex(clean.data(), n)) {
        sink.convex(clean.data(), n);
        return;
    }

    // Ear clipping on the counter-clockwise outline.
    std::vector<int> idx(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) idx[static_cast<std::size_t>(i)] = i;
    // Each round removes one corner, which is what ends the loop. An L-shaped outline of 6 corners
    // loses three as ears and leaves a last triangle, 4 triangles in all.
    while (idx.size() > 3) {
        const std::size_t m = idx.size();
        bool clipped = false;
        // The first straight corner found in this round; m means there is none.
        std::size_t flat = m;
        for (std::size_t k = 0; k < m && !clipped; ++k) {
            const Vec2& a = clean[static_cast<std::size_t>(idx[(k + m - 1) % m])];
            const Vec2& b = clean[static_cast<std::size_t>(idx[k])];
            const Vec2& c = clean[static_cast<std::size_t>(idx[(k + 1) % m])];
            float turn = cross(a, b, c);
            if (std::fabs(turn) < 1e-9f) {
                if (flat == m) flat = k;
                continue;
            }
            if (turn < 0.0f) continue;  // reflex corner
            bool blocked = false;
            for (std::size_t j = 0; j < m && !blocked; ++j) {
                if (j == k || j == (k + 1) % m || j == (k + m - 1) % m) continue;
                const Vec2& q = clean[static_cast<std::size_t>(idx[j])];
                // Corners at the same place as one of the ear's own would lie on its edge and
                // block it for no reason.
                if (q == a || q == b || q == c) continue;
                blocked = inTriangle(q, a, b, c);
            }
            if (blocked) continue;
            Vec2 tri[3] = {a, b, c};
            sink.convex(tri, 3);
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
        }
        if (clipped) continue;
        if (flat == m) return;  // the outline crosses itself: keep what was split so far
        // Clipping can leave corners in line. Such a corner encloses no area, so it is dropped
        // without a triangle, and only when no ear was found.
        idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(flat));
    }
    Vec2 tri[3] = {clean[static_cast<std::size_t>(idx[0])], clean[static_cast<std::size_t>(idx[1])],
                   clean[static_cast<std::size_t>(idx[2])]};
    if (cross(tri[0], tri[1], tri[2]) > 1e-9f) sink.convex(tri, 3);
}

}  // namespace rt::detail
