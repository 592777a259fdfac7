// The colours of the placeholder art: a hue helper, shading and mixing, the shared tones, and
// the colour of an element named in a path. Also for the game's path readers.
#pragma once

#include <string_view>

#include "platform/core/math.h"

namespace rt::art {

// A colour from hue (degrees), saturation and value.
Color hsv(float hDeg, float s, float v, float a = 1.0f);
// Brighter (k > 1) or darker, clamped; alpha kept.
inline Color shade(Color c, float k) { return {clamp01(c.r * k), clamp01(c.g * k), clamp01(c.b * k), c.a}; }
inline Color mixc(Color a, Color b, float t) { return Color::lerp(a, b, t); }

inline constexpr Color kOutline{0.08f, 0.07f, 0.10f, 1.0f};
inline constexpr Color kSkin{1.0f, 0.84f, 0.68f, 1.0f};
inline constexpr Color kWood{0.55f, 0.34f, 0.16f, 1.0f};
inline constexpr Color kGold{1.0f, 0.80f, 0.22f, 1.0f};
inline constexpr Color kWhite{1, 1, 1, 1};

// Element colour from words in a name (effects, balls, staffs): fire, ice, lightning, ...
Color elementColor(std::string_view s);

}  // namespace rt::art
