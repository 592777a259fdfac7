// A 2D rigid body. Colliders on its object and on its descendants move with it. Settings made
// while the object is inactive are kept and take effect when it becomes active. Gravity is off
// in this game, so a body only moves by velocity, forces, contacts and code.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_types.h"

class b2Body;

namespace rt {

class Collider2D;
class PhysicsWorld;

class Rigidbody2D final : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType type);
    bool isKinematic() const { return type_ == BodyType::Kinematic; }

    // Units per second; angular velocity in degrees per second (counter-clockwise positive).
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float speed() const { return velocity().length(); }
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    // The body's mass is set here, whatever its colliders' sizes (default 1).
    float mass() const { return mass_; }
    void setMass(float mass);
    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }
    void setAngularDamping(float damping);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);

    std::uint8_t constraints() const { return constraints_; }
    void setConstraints(std::uint8_t flags);
    bool freezeRotation() const { return (constraints_ & kFreezeRotation) != 0; }
    void setFreezeRotation(bool on);

    // A body that is not simulated keeps its place, takes part in no contacts and is found by
    // no query; switching it off ends its contacts (exit calls), as disabling its colliders would.
    bool simulated() const { return simulated_; }
    void setSimulated(bool on);

    // Force: applied over the next physics step. Impulse: changes the velocity at once.
    // Only dynamic bodies react.
    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);

    // The body's world position and rotation (degrees).
    Vec2 position() const;
    float rotation() const;
    // Teleports the body and its object at once; velocity is kept.
    void setPosition(Vec2 worldPosition);
    void setRotation(float degrees);
    // Moves the body to this position during the next physics step (pushing what lies in the
    // way, for kinematic bodies); the velocity it reports is unchanged. Like any motion, one step
    // moves a body at most 2 units (100 units per second).
    void movePosition(Vec2 worldPosition);

    // Casts the solid colliders of this body (not its triggers) along direction (normalised here)
    // up to distance and fills hits (emptied first) with the colliders struck, nearest first. The
    // body's own colliders are never reported. Returns the number of hits.
    int cast(Vec2 direction, float distance, const QueryFilter& filter, std::vector<RaycastHit2D>& hits);

    // The colliders attached to this body now.
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

    void onEnable() override;
    void onDisable() override;
    std::unique_ptr<Component> cloneComponent() const override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;

    void applyMass();
    void applySettings();

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::size_t worldIndex_ = 0;
    std::vector<Collider2D*> colliders_;

    BodyType type_ = BodyType::Dynamic;
    Vec2 velocity_;              // kept while there is no body
    float angularVelocity_ = 0;  // degrees per second, kept while there is no body
    float mass_ = 1.0f;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    float gravityScale_ = 0.0f;
    std::uint8_t constraints_ = kConstraintsNone;
    bool simulated_ = true;

    // Step bookkeeping (the world's).
    Affine2 poseMatrix_;      // the object's world matrix as of the last sync
    Vec2 syncedPosition_;     // the object's world pose the body was last matched with
    float syncedRotation_ = 0;
    Vec2 preStepVelocity_;
    Vec2 preStepPosition_;
    float preStepAngle_ = 0;
    Vec2 moveTarget_;
    Vec2 velocityBeforeMove_;
    bool hasMoveTarget_ = false;
    bool movedThisStep_ = false;
    bool reshaped_ = false;   // a collider's shapes changed in place: mass and proxies to refresh
};

}  // namespace rt
