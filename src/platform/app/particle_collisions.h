// Particles against the world: installs the collision probe of ParticleSystem2D, so a
// system with collisionEnabled has each moving particle cast as a circle of its collision
// radius from where it was to where it moves, against the solid colliders of the current
// scene's world (triggers are never struck, so sensing areas do not stop particles). Called once
// by installEngineSystems; installing again changes nothing.
#pragma once

namespace rt {

void installParticleCollisions();

}  // namespace rt
