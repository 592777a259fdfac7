/*
 * Answers each particle's movement with at most one hit: the lambda registered with
 * ParticleSystem2D turns the move into a direction and a length, casts a circle along it and hands
 * back the struck object, point and normal.
 */
#include "platform/app/particle_collisions.h"

#include <optional>

#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/render/particle_system.h"

namespace rt {

void installParticleCollisions() {
    ParticleSystem2D::setCollisionProbe(
        [](const ParticleSystem2D&, Vec2 from, Vec2 to, float radius) -> std::optional<ParticleHit> {
            const Vec2 step = to - from;
            const float length = step.length();
            // Guards the division by length below; a particle that barely moved reports no hit.
            if (length <= 1e-6f) return std::nullopt;
            const QueryFilter solidOnly(PhysicsLayers::kDefaultQuery, false);
            const RaycastHit2D hit = Physics2D::circleCast(from, radius, step * (1.0f / length), length, solidOnly);
            if (!hit || !hit.collider) return std::nullopt;
            return ParticleHit{&hit.collider->gameObject(), hit.point, hit.normal};
        });
}

}  // namespace rt
