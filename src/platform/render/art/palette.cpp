/*
 * Turns a hue into RGB and looks up a fixed colour by the words in a name; both functions are pure
 * and share no state.
 */
#include "platform/render/art/palette.h"

#include <cmath>

#include "platform/render/art/art_text.h"

namespace rt::art {

Color hsv(float hDeg, float s, float v, float a) {
    // fmod keeps the sign of its input, so a hue of -30 has to be lifted to 330 before the sector
    // tests.
    float h = std::fmod(hDeg, 360.0f);
    if (h < 0) h += 360.0f;
    // The largest channel ends at v and the smallest at m. For hsv(90, 1, 1), c = 1, x = 0.5 and m
    // = 0, giving (0.5, 1, 0).
    const float c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    if (h < 60) { r = c; g = x; }
    else if (h < 120) { r = x; g = c; }
    else if (h < 180) { g = c; b = x; }
    else if (h < 240) { g = x; b = c; }
    else if (h < 300) { r = x; b = c; }
    else { r = c; b = x; }
    return {r + m, g + m, b + m, a};
}

// The first matching row decides, so their order matters: "yellowmagic" has to come before the row
// with "yellow".
Color elementColor(std::string_view s) {
    if (anyCi(s, {"zirl"})) return {0.30f, 1.0f, 0.85f, 1};
    if (anyCi(s, {"gold", "yellowmagic"})) return {1.0f, 0.82f, 0.20f, 1};
    if (anyCi(s, {"heal", "life", "green", "hp"})) return {0.35f, 1.0f, 0.45f, 1};
    if (anyCi(s, {"blood", "bleed"})) return {0.85f, 0.06f, 0.12f, 1};
    if (anyCi(s, {"ice", "snow", "frozen", "frost", "blue"})) return {0.55f, 0.85f, 1.0f, 1};
    if (anyCi(s, {"lightning", "thunder", "shock", "yellow", "electric"})) return {1.0f, 0.95f, 0.35f, 1};
    if (anyCi(s, {"purple", "dark", "warlock", "demon", "shadow", "curse", "devil", "rune", "mana"}))
        return {0.72f, 0.32f, 1.0f, 1};
    if (anyCi(s, {"fire", "red", "flame", "burn", "explosion", "lava"})) return {1.0f, 0.50f, 0.12f, 1};
    return {1.0f, 0.95f, 0.80f, 1};
}

}  // namespace rt::art
