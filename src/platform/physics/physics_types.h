// Value types of the 2D physics layer: body kinds, force modes, contact and query results.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/layers.h"
#include "platform/core/math.h"

namespace rt {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

enum class BodyType {
    Dynamic,    // moved by velocity, forces and contacts
    Kinematic,  // moved by velocity and movePosition only; pushes dynamic bodies, never pushed
    Static,     // does not move by itself
};

enum class ForceMode {
    Force,    // spread over the next physics step (velocity changes by F / mass * step)
    Impulse,  // applied at once (velocity changes by J / mass)
};

// Bit flags of Rigidbody2D::constraints().
enum RigidbodyConstraints2D : std::uint8_t {
    kConstraintsNone = 0,
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezePosition = 3,
    kFreezeRotation = 4,
    kFreezeAll = 7,
};

// Surface of a collider. Where two colliders touch, friction is the geometric mean of both and
// bounciness the larger of both.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;  // 0 = no bounce, 1 = fully elastic
    bool operator==(const PhysicsMaterial2D&) const = default;
};

// Layer sets used by queries.
struct PhysicsLayers {
    static constexpr std::uint32_t kAll = 0xFFFFFFFFu;
    // Every layer but "Ignore Raycast" (2): what queries search unless told otherwise.
    static constexpr std::uint32_t kDefaultQuery = ~(1u << Layers::kIgnoreRaycast);
};

// Which colliders a query may report: a layer mask, and whether trigger colliders count. By
// default trigger colliders count when Physics2D::queriesHitTriggers() is on. A plain mask
// converts to a filter, so queries take either.
struct QueryFilter {
    enum class Triggers : std::uint8_t { FollowSetting, Hit, Ignore };

    std::uint32_t layerMask = PhysicsLayers::kDefaultQuery;
    Triggers triggers = Triggers::FollowSetting;

    QueryFilter() = default;
    QueryFilter(std::uint32_t mask) : layerMask(mask) {}  // NOLINT: a mask is a filter
    QueryFilter(std::uint32_t mask, bool hitTriggers)
        : layerMask(mask), triggers(hitTriggers ? Triggers::Hit : Triggers::Ignore) {}
};

// One point of a solid contact, in world space. The normal points from the other collider
// toward the receiving one.
struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;
    float separation = 0.0f;  // negative while the shapes overlap
};

// What a solid contact call receives. Exit calls carry no contact points.
struct Collision2D {
    Collider2D* collider = nullptr;        // the other collider
    Rigidbody2D* rigidbody = nullptr;      // the other collider's body (none for a static one)
    Collider2D* ownCollider = nullptr;     // the receiving side's collider
    Rigidbody2D* ownRigidbody = nullptr;   // the receiving side's body
    Vec2 relativeVelocity;                 // the other body's velocity minus the own one
    Vec2 normal;                           // from the other collider toward the own one
    int contactCount = 0;
    std::array<ContactPoint2D, 2> contacts{};

    GameObject& gameObject() const;  // the other collider's object
    Transform& transform() const;
};

// A query hit. Reads as false when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vec2 point;     // where the ray or shape touched the collider
    Vec2 normal;    // surface normal at the point (the reverse of the direction when the query
                    // started inside the collider)
    Vec2 centroid;  // for shape casts: where the cast shape's origin was at the hit
    float distance = 0.0f;
    float fraction = 0.0f;  // distance / the query's length

    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const;
};

// Separation of two colliders.
struct ColliderDistance2D {
    bool isValid = false;       // false when either collider is not in the world
    bool isOverlapped = false;
    float distance = 0.0f;      // negative while the shapes overlap
    Vec2 pointA;                // on the first collider
    Vec2 pointB;                // on the second collider
    Vec2 normal;                // unit vector from the first collider toward the second
};

}  // namespace rt
