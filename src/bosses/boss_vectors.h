#pragma once

#include "monsters/monster_checks.h"
#include "platform/core/math.h"

namespace game {

// Lengths up to this count as no direction at all.
inline constexpr float kTinyLength = 1e-5f;
inline constexpr float kDegreesPerRadian = 57.29578f;

// The unit vector along v, or zero for a vector shorter than 1e-5. It scales by the inverse of
// the length (rt::Vec2::normalized divides each part), so the bosses' and their projectiles'
// aims and pushes keep their exact figures.
inline rt::Vec2 Normalised(rt::Vec2 v) {
    const float len = v.length();
    return len > kTinyLength ? v * (1.0f / len) : rt::Vec2{};
}

}  // namespace game
