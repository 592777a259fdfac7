// The body every boss template and its projectiles share, built in code.
#pragma once

#include "platform/core/game_object.h"
#include "platform/physics/rigidbody2d.h"

namespace game::boss_templates {

// A body without gravity whose rotation is frozen (only the behaviour turns the object). A
// dynamic one gets `mass` and linear `damping`; a kinematic one ignores both.
inline rt::Rigidbody2D* AddBody(rt::GameObject& root, rt::BodyType type, float mass = 0.0f, float damping = 0.0f) {
    auto* rb = root.addComponent<rt::Rigidbody2D>();
    rb->setBodyType(type);
    rb->setGravityScale(0.0f);
    rb->setFreezeRotation(true);
    if (type == rt::BodyType::Dynamic) {
        rb->setMass(mass);
        rb->setLinearDamping(damping);
    }
    return rb;
}

}  // namespace game::boss_templates
