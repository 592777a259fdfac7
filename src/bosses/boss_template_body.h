// The body, the sparks, the sound and the animator every boss template and its projectiles share, built in code.
#pragma once

#include <memory>

#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "settings/audio/sound_effect_helper.h"

namespace game::boss_templates {

// The red circle on the floor that warns of a boss's strike.
inline constexpr const char* kWarningArt = "Images/Effects/RedHazardMagicCircle";

// The sound `clip`, baked for the object's audio source.
inline void AddSound(rt::GameObject& obj, const char* clip) { AddBakedSound(obj, clip); }

// Gives the object's animator, if it has one, the boss's controller.
inline void SetController(rt::GameObject& root, std::shared_ptr<const rt::AnimatorController> controller) {
    if (auto* animator = root.getComponent<rt::Animator>()) animator->setController(std::move(controller));
}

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

// Sparks that wait to be played: a burst of `count` in 0.3 s, or `count` a second on a loop; up to
// `speed` fast and `size` large (from half the speed and 0.6 of the size).
inline rt::ParticleSystem2D* AddSparks(rt::GameObject& obj, rt::Color colour, int count, float speed, float size, bool looping) {
    auto* ps = obj.addComponent<rt::ParticleSystem2D>();
    ps->playOnAwake = false;
    ps->looping = looping;
    ps->duration = looping ? 1.0f : 0.3f;
    ps->rateOverTime = looping ? static_cast<float>(count) : 0.0f;
    if (!looping) ps->bursts = {{0.0f, count}};
    ps->startLifetime = rt::FloatRange(0.2f, 0.45f);
    ps->startSpeed = rt::FloatRange(speed * 0.5f, speed);
    ps->startSize = rt::FloatRange(size * 0.6f, size);
    ps->startColor = colour;
    ps->maxParticles = count + 8;
    return ps;
}

}  // namespace game::boss_templates
