// Internal to the physics layer: how colliders hand their shapes to the world.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace rt::detail {

// Receives a collider's shapes in its body's frame.
class ShapeSink {
public:
    virtual ~ShapeSink() = default;
    virtual void circle(Vec2 center, float radius) = 0;
    // A convex polygon of 3 to 8 corners in either winding. Degenerate ones are dropped.
    virtual void convex(const Vec2* points, int count) = 0;
};

// Whether two collider-to-body mappings place a shape alike (a rebuild can be skipped).
bool nearlySameMapping(const Affine2& a, const Affine2& b);
bool nearlySamePoint(Vec2 a, Vec2 b);
bool nearlySameScale(float a, float b);

// Most corners a convex piece may have.
constexpr int kMaxConvexCorners = 8;

// Twice the signed area (positive for counter-clockwise corners).
float signedArea2(const Vec2* points, int count);
bool isConvex(const Vec2* points, int count);
// Passes a simple polygon (convex or not, either winding) to sink as convex pieces: the polygon
// itself when it is convex and small enough, else the triangles of an ear-clipping split.
// Repeated and collinear corners are ignored; a self-crossing outline keeps the part that splits.
void emitSimplePolygon(ShapeSink& sink, std::vector<Vec2> points);

}  // namespace rt::detail
