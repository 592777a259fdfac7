// What the special bosses' balls and chargers share: the tag of the walls they stop at and the
// switching of an effect that a template may lack.
#pragma once

#include "platform/render/particle_system.h"

namespace game::special_missiles {

inline constexpr const char* kWallTag = "World";

// Plays the effect if there is one.
inline void Play(rt::ParticleSystem2D* ps) {
    if (ps) ps->play();
}

// Stops the effect if there is one.
inline void Stop(rt::ParticleSystem2D* ps) {
    if (ps) ps->stop();
}

}  // namespace game::special_missiles
