// Piecewise-linear curves and colour gradients over 0..1 (line and trail widths and colours,
// particle size and colour over their life).
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace rt {

struct CurveKey {
    float time = 0;
    float value = 0;
};

class Curve {
public:
    Curve() : Curve(1.0f) {}
    explicit Curve(float constant) { keys_ = {{0, constant}}; }
    Curve(std::vector<CurveKey> keys);
    static Curve line(float start, float end) { return Curve({{0, start}, {1, end}}); }

    float evaluate(float t) const;
    const std::vector<CurveKey>& keys() const { return keys_; }

private:
    std::vector<CurveKey> keys_;  // sorted by time, never empty
};

struct ColorKey {
    float time = 0;
    Color color;
};
struct AlphaKey {
    float time = 0;
    float alpha = 1;
};

class Gradient {
public:
    Gradient() : Gradient(Color::white()) {}
    explicit Gradient(Color constant);
    Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);
    // A two-key gradient from start to end (colour and alpha).
    static Gradient twoKeys(Color start, Color end);
    // Makes this the two-key gradient from start to end, reusing its storage (no allocation once
    // it holds two keys of each kind): for colours changed every frame.
    void setTwoKeys(Color start, Color end);

    Color evaluate(float t) const;
    const std::vector<ColorKey>& colorKeys() const { return colors_; }
    const std::vector<AlphaKey>& alphaKeys() const { return alphas_; }

private:
    std::vector<ColorKey> colors_;
    std::vector<AlphaKey> alphas_;
};

}  // namespace rt
