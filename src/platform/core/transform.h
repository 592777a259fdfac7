// The 2D placement of a game object: local position (with a depth z), rotation about the view
// axis in degrees, and local scale; world values follow the parent chain.
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace rt {

class GameObject;

// 2D affine map: world = M * local.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1;  // columns (a,b) and (c,d)
    float tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The axis-aligned bounds of the rectangle's four mapped corners.
    Rect applyToBounds(const Rect& r) const {
        const Vec2 corners[4] = {apply({r.x, r.y}), apply({r.xMax(), r.y}), apply({r.x, r.yMax()}),
                                 apply({r.xMax(), r.yMax()})};
        return Rect::enclosing(corners);
    }
    Affine2 operator*(const Affine2& o) const;
    Affine2 inverse() const;
    static Affine2 trs(Vec2 t, float degrees, Vec2 s);
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    Vec2 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec2 p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        markChanged();
    }
    float localZ() const { return localZ_; }
    void setLocalZ(float z) { localZ_ = z; }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) {
        if (degrees == localRotation_) return;
        localRotation_ = degrees;
        markChanged();
    }
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s) {
        if (s == localScale_) return;
        localScale_ = s;
        markChanged();
    }

    Vec2 position() const;
    void setPosition(Vec2 worldPosition);
    float z() const;
    void setZ(float worldZ);
    float rotation() const;  // world, degrees
    void setRotation(float degrees);
    Vec2 lossyScale() const;

    Vec2 right() const;  // world x axis (unit)
    Vec2 up() const;     // world y axis (unit)

    void translate(Vec2 worldDelta) { setPosition(position() + worldDelta); }

    Affine2 localToWorld() const;
    Affine2 worldToLocal() const { return localToWorld().inverse(); }
    Vec2 transformPoint(Vec2 local) const { return localToWorld().apply(local); }
    Vec2 inverseTransformPoint(Vec2 world) const { return worldToLocal().apply(world); }
    Vec2 transformDirection(Vec2 local) const;

    // Parent / children shortcuts (delegating to the game object).
    Transform* parent() const;

    // Grows whenever any transform's placement (position, rotation, scale) or any parent link
    // changes, so services that mirror placements (physics) can skip work when nothing moved.
    static std::uint64_t changeStamp() { return s_changeStamp; }
    static void markChanged() { ++s_changeStamp; }
    // Grows whenever any parent link changes (a subset of the changes above), so that services
    // which bind objects to an ancestor (a collider to its body) check the binding only then.
    static std::uint64_t parentStamp() { return s_parentStamp; }
    static void markParentChanged() {
        ++s_parentStamp;
        ++s_changeStamp;
    }

private:
    static inline std::uint64_t s_changeStamp = 0;
    static inline std::uint64_t s_parentStamp = 0;

    GameObject& owner_;
    Vec2 localPosition_{};
    float localZ_ = 0.0f;
    float localRotation_ = 0.0f;
    Vec2 localScale_{1.0f, 1.0f};
};

}  // namespace rt
