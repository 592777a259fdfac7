/*
 * Keeps a body's settings in the component and mirrors them into a Box2D body while one exists.
 * Setters store their value first and pass it on when body_ is set, so values chosen earlier are
 * still there for applySettings to push in one go. Enabling hands the component to the scene's
 * PhysicsWorld and disabling takes it out again. Changes of type, simulation and pose go through
 * the world instead of straight to the body. Box2D works in radians and this class in degrees, so
 * angles are converted wherever they cross over.
 */
#include "platform/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"

namespace rt {

namespace {
b2BodyType b2BodyTypeOf(BodyType t) {
    switch (t) {
        case BodyType::Dynamic: return b2_dynamicBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // The scene disables components before freeing them; this only guards odd teardown orders.
    if (world_) world_->removeBody(*this);
}

void Rigidbody2D::onEnable() { PhysicsWorld::of(scene()).addBody(*this); }

void Rigidbody2D::onDisable() {
    if (world_) world_->removeBody(*this);
}

std::unique_ptr<Component> Rigidbody2D::cloneComponent() const {
    auto c = std::make_unique<Rigidbody2D>();
    // Only settings are copied. Velocity, pending moves, colliders and the links to the world stay
    // at their defaults, so the clone belongs to no world until it is enabled itself.
    c->type_ = type_;
    c->mass_ = mass_;
    c->linearDamping_ = linearDamping_;
    c->angularDamping_ = angularDamping_;
    c->gravityScale_ = gravityScale_;
    c->constraints_ = constraints_;
    c->simulated_ = simulated_;
    return c;
}

// The mass has to come last: in Box2D both SetType and SetFixedRotation recompute the mass from
// the fixtures, which would undo applyMass.
void Rigidbody2D::applySettings() {
    if (!body_) return;
    body_->SetType(b2BodyTypeOf(type_));
    body_->SetLinearDamping(linearDamping_);
    body_->SetAngularDamping(angularDamping_);
    body_->SetGravityScale(gravityScale_);
    body_->SetFixedRotation(freezeRotation());
    applyMass();
}

void Rigidbody2D::applyMass() {
    if (!body_ || type_ != BodyType::Dynamic) return;
    // The mass is the body's own setting; the colliders only shape the rotational inertia.
    float area = 0.0f, inertia = 0.0f;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData md;
        // With density 1 the mass that Box2D reports for a shape is its area.
        f->GetShape()->ComputeMass(&md, 1.0f);
        area += md.mass;
        inertia += md.I;
    }
    b2MassData data;
    data.mass = std::max(mass_, 1e-6f);
    data.center.SetZero();
    // Scales the inertia of the unit-density shapes to the chosen mass. A centred 2 x 1 box has
    // area 2 and inertia 0.83, so mass 1 gives about 0.42. Without any area the body turns like a
    // disc of radius 1.
    data.I = area > 1e-9f ? inertia * data.mass / area : data.mass * 0.5f;
    body_->SetMassData(&data);
}

void Rigidbody2D::setBodyType(BodyType type) {
    if (type == type_) return;
    type_ = type;
    if (type == BodyType::Static) {
        velocity_ = {};
        angularVelocity_ = 0.0f;
    }
    if (world_) world_->bodySettingsChanged(*this);
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    const b2Vec2& v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_ && !freezeRotation()) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::setMass(float mass) {
    // Zero, negative and NaN masses all fail the comparison and end at the floor of 1e-6.
    mass_ = mass > 1e-6f ? mass : 1e-6f;
    applyMass();
}

void Rigidbody2D::setLinearDamping(float damping) {
    linearDamping_ = std::max(0.0f, damping);
    if (body_) body_->SetLinearDamping(linearDamping_);
}

void Rigidbody2D::setAngularDamping(float damping) {
    angularDamping_ = std::max(0.0f, damping);
    if (body_) body_->SetAngularDamping(angularDamping_);
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::setConstraints(std::uint8_t flags) {
    flags &= kFreezeAll;
    if (flags == constraints_) return;
    // The XOR leaves the bits that differ, so a change of the position flags alone does not touch
    // the body's mass data.
    bool rotationChanged = ((flags ^ constraints_) & kFreezeRotation) != 0;
    constraints_ = flags;
    if (body_ && rotationChanged) {
        body_->SetFixedRotation(freezeRotation());  // resets the mass data
        applyMass();
    }
}

void Rigidbody2D::setFreezeRotation(bool on) {
    setConstraints(on ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation));
}

void Rigidbody2D::setSimulated(bool on) {
    if (on == simulated_) return;
    simulated_ = on;
    if (world_) world_->bodySimulationChanged(*this);
}

void Rigidbody2D::addForce(Vec2 force, ForceMode mode) {
    if (!body_ || type_ != BodyType::Dynamic || !simulated_) return;
    if (mode == ForceMode::Impulse) body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else body_->ApplyForceToCenter({force.x, force.y}, true);
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return transform().position();
    const b2Vec2& p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation(); }

void Rigidbody2D::setPosition(Vec2 worldPosition) {
    // The two flags tell the world which of the pose values to use; the 0.0f is a filler here, as
    // {} is in setRotation.
    if (world_) world_->teleport(*this, worldPosition, 0.0f, true, false);
    else transform().setPosition(worldPosition);
}

void Rigidbody2D::setRotation(float degrees) {
    if (world_) world_->teleport(*this, {}, degrees, false, true);
    else transform().setRotation(degrees);
}

void Rigidbody2D::movePosition(Vec2 worldPosition) {
    if (!body_ || type_ == BodyType::Static) {
        setPosition(worldPosition);
        return;
    }
    // Nothing moves yet. The target waits for the next step, and a second call before then
    // replaces it.
    moveTarget_ = worldPosition;
    hasMoveTarget_ = true;
}

int Rigidbody2D::cast(Vec2 direction, float distance, const QueryFilter& filter, std::vector<RaycastHit2D>& hits) {
    if (!world_) {
        // hits is emptied here too, so a caller who reuses the vector never sees old results.
        hits.clear();
        return 0;
    }
    return world_->bodyCast(*this, direction, distance, filter, hits);
}

}  // namespace rt
