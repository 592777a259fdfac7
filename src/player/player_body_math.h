// Small rules the player's body sources share: the zero test of a direction, angles in degrees
// and whole percentages for texts.
#pragma once

#include <cmath>
#include <string>

#include "platform/core/math.h"
#include "platform/data/format.h"

namespace game::body_math {

// A direction this short counts as none.
inline constexpr float kZeroSqr = 1e-10f;

inline bool IsZero(rt::Vec2 v) { return v.sqrLength() < kZeroSqr; }

// The angle of (x, y) in degrees, counter-clockwise from +x.
inline float Degrees(float y, float x) { return std::atan2(y, x) * rt::kRad2Deg; }

// "12%": the share rounded to a whole number, with group separators.
inline std::string PercentN0(double percent) { return rt::Format::number(std::nearbyint(percent), "N0") + "%"; }

}  // namespace game::body_math
