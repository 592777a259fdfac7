// 2D colliders. A collider belongs to the nearest enabled Rigidbody2D on its object or above it;
// without one it is static (it still follows its object when code moves it). Shapes follow the
// object's world scale (a circle takes the larger of the two axes). Settings made while the
// collider is inactive take effect when it becomes active.
//
// A collider keeps its Box2D fixtures while it stays on the same body: a new placement, scale or
// parent, and a new size or offset, change the fixtures' shapes in place. New fixtures are made
// only when it changes body, when its material changes, or when its pieces no longer match (a
// capsule that becomes a circle, a polygon that splits differently, a shape that shrinks to
// nothing or grows back).
//
// Contact calls go to the active, enabled components of the collider's object and, for a collider
// on a child of its body, of the body's object too. Disabling, deactivating or destroying a
// collider sends exit calls for the contacts it had at once; enabling it again reports everything
// it then overlaps as new (on the next physics step).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_types.h"

class b2Body;
class b2Fixture;

namespace rt {

class PhysicsWorld;
class Rigidbody2D;

namespace detail {
class ShapeSink;
}

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on);
    // Shape centre in the object's local space.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    const PhysicsMaterial2D& material() const { return material_; }
    void setMaterial(const PhysicsMaterial2D& material);

    // The body this collider moves with (none for a static collider).
    Rigidbody2D* attachedRigidbody() const;
    const std::string& tag() const { return gameObject().tag(); }
    bool compareTag(std::string_view tag) const { return gameObject().compareTag(tag); }
    // The collider's object's world position.
    Vec2 position() const { return transform().position(); }

    // Whether the collider has its shapes in the world (enabled, active, of non-zero size).
    bool inWorld() const;
    // World bounding box of the shapes (an empty box at the object's position when not in the world).
    Rect bounds() const;
    // The point of the collider nearest to p (p itself when inside or when not in the world).
    Vec2 closestPoint(Vec2 p) const;
    bool overlapPoint(Vec2 p) const;
    ColliderDistance2D distance(const Collider2D& other) const;

    void onEnable() override;
    void onDisable() override;

protected:
    Collider2D() = default;
    // Emits the shapes, mapping collider-local points to the body's frame with toBody.
    virtual void buildShapes(detail::ShapeSink& sink, const Affine2& toBody) const = 0;
    // Whether the shapes built with mapping `built` still stand for mapping `now` (e.g. a circle
    // turned or mirrored about its centre). By default: when the mappings are nearly equal.
    virtual bool sameShape(const Affine2& built, const Affine2& now) const;
    // Subclasses call this after a size change: the shapes are updated in place at the next sync
    // (new ones are made only when the pieces no longer match).
    void shapeChanged();
    void copySettingsTo(Collider2D& other) const;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    bool isTrigger_ = false;
    Vec2 offset_;
    PhysicsMaterial2D material_;

    // The world's bookkeeping.
    PhysicsWorld* world_ = nullptr;
    std::size_t worldIndex_ = 0;
    Rigidbody2D* host_ = nullptr;         // the body the fixtures sit on (none: own static body)
    b2Body* staticBody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    Affine2 builtToBody_;                 // the mapping the fixtures' shapes stand for
    int layerAtBuild_ = 0;
    bool built_ = false;
    bool rebuildQueued_ = false;          // in the world's queue: shapes to update or make
    bool rebuildWhole_ = false;           // the queued update must make new fixtures
    std::vector<std::uint32_t> pairSlots_;  // the world's touching pairs that name this collider
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    std::unique_ptr<Component> cloneComponent() const override;

protected:
    void buildShapes(detail::ShapeSink& sink, const Affine2& toBody) const override;
    bool sameShape(const Affine2& built, const Affine2& now) const override;

private:
    float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    std::unique_ptr<Component> cloneComponent() const override;

protected:
    void buildShapes(detail::ShapeSink& sink, const Affine2& toBody) const override;
    bool sameShape(const Affine2& built, const Affine2& now) const override;

private:
    void corners(const Affine2& toBody, Vec2 out[4]) const;
    Vec2 size_{1.0f, 1.0f};
};

// A rectangle with round ends: the ends are on the long axis given by direction.
class CapsuleCollider2D : public Collider2D {
public:
    enum class Direction { Vertical, Horizontal };
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);
    std::unique_ptr<Component> cloneComponent() const override;

protected:
    void buildShapes(detail::ShapeSink& sink, const Affine2& toBody) const override;

private:
    Vec2 size_{0.5f, 1.0f};
    Direction direction_ = Direction::Vertical;
};

// A simple polygon (convex or not, either winding) given by its corners in local space.
// Fewer than three usable corners give no shape.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);
    std::unique_ptr<Component> cloneComponent() const override;

protected:
    void buildShapes(detail::ShapeSink& sink, const Affine2& toBody) const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace rt
