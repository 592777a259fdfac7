/*
 * Converts placements between local and world space by walking the parent chain on every call; no
 * world value is cached, so a parent's change shows at once. World setters undo the parent's part
 * and store a local value. Position goes through matrices, while depth, rotation and scale are
 * each accumulated separately.
 */
#include "platform/core/transform.h"

#include "platform/core/game_object.h"

namespace rt {

// The product applies o first, then this map.
Affine2 Affine2::operator*(const Affine2& o) const {
    Affine2 r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Affine2 Affine2::inverse() const {
    float det = a * d - b * c;
    // A zero scale on either axis leaves nothing to invert; the identity is returned, so points
    // pass through unchanged.
    if (std::fabs(det) < 1e-12f) return Affine2{};
    float inv = 1.0f / det;
    Affine2 r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Chosen so that the inverse maps (tx, ty) back to the origin.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2 Affine2::trs(Vec2 t, float degrees, Vec2 s) {
    float rad = degrees * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    Affine2 m;
    // Scale acts first, then rotation, then translation.
    m.a = cs * s.x;
    m.b = sn * s.x;
    m.c = -sn * s.y;
    m.d = cs * s.y;
    m.tx = t.x;
    m.ty = t.y;
    return m;
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Affine2 Transform::localToWorld() const {
    Affine2 m = Affine2::trs(localPosition_, localRotation_, localScale_);
    for (GameObject* p = owner_.parent(); p; p = p->parent()) {
        const Transform& t = p->transform();
        // Each ancestor multiplies on the left, because its map applies after those below it.
        m = Affine2::trs(t.localPosition_, t.localRotation_, t.localScale_) * m;
    }
    return m;
}

Vec2 Transform::position() const {
    Transform* p = parent();
    if (!p) return localPosition_;
    return p->localToWorld().apply(localPosition_);
}

void Transform::setPosition(Vec2 worldPosition) {
    Transform* p = parent();
    setLocalPosition(p ? p->worldToLocal().apply(worldPosition) : worldPosition);
}

float Transform::z() const {
    float z = localZ_;
    for (GameObject* p = owner_.parent(); p; p = p->parent()) z += p->transform().localZ_;
    return z;
}

void Transform::setZ(float worldZ) {
    Transform* p = parent();
    // Depth is a plain sum along the chain, and changing it does not advance changeStamp().
    localZ_ = worldZ - (p ? p->z() : 0.0f);
}

float Transform::rotation() const {
    float r = localRotation_;
    for (GameObject* p = owner_.parent(); p; p = p->parent()) {
        // A mirrored parent (negative scale on one axis) turns child rotations the other way.
        const Vec2 s = p->transform().localScale_;
        // With local rotation 20 under a parent at 30 and scale (-1, 1), the result is -20 + 30 =
        // 10.
        if ((s.x < 0) != (s.y < 0)) r = -r;
        r += p->transform().localRotation_;
    }
    return r;
}

void Transform::setRotation(float degrees) {
    Transform* p = parent();
    if (!p) {
        setLocalRotation(degrees);
        return;
    }
    float pr = p->rotation();
    Vec2 ps = p->lossyScale();
    float r = degrees - pr;
    // Reverses rotation(): for that same parent, a world angle of 10 gives 10 - 30 = -20, flipped
    // to 20.
    if ((ps.x < 0) != (ps.y < 0)) r = -r;
    setLocalRotation(r);
}

Vec2 Transform::lossyScale() const {
    Vec2 s = localScale_;
    // Rotations between the levels are ignored, so skew from a rotated child under uneven scale is
    // not represented.
    for (GameObject* p = owner_.parent(); p; p = p->parent()) s = Vec2::scale(s, p->transform().localScale_);
    return s;
}

Vec2 Transform::right() const { return localToWorld().applyVector({1, 0}).normalized(); }
Vec2 Transform::up() const { return localToWorld().applyVector({0, 1}).normalized(); }

Vec2 Transform::transformDirection(Vec2 local) const {
    // Only rotation is applied, so scale does not change the vector's length.
    float r = rotation();
    return local.rotated(r);
}

}  // namespace rt
