/*
 * Samples keyed values by walking to the first key at or after t and interpolating from the key
 * before it. The constructors fill empty lists and sort the keys, and evaluate relies on both, as
 * it reads the first and last key unchecked. Times outside the keys hold the end values.
 */
#include "platform/render/curve.h"

#include <algorithm>

namespace rt {

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    if (keys_.empty()) keys_ = {{0, 1}};
    // The stable sort keeps keys of equal time in the order given, which allows steps: with values
    // 1 then 3 at time 0.5, t = 0.5 gives 1 and later times go on from 3.
    std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float Curve::evaluate(float t) const {
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const CurveKey& a = keys_[i - 1];
        const CurveKey& b = keys_[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            return span > 0 ? lerpf(a.value, b.value, (t - a.time) / span) : b.value;
        }
    }
    // A NaN t fails every comparison above and ends here.
    return keys_.back().value;
}

Gradient::Gradient(Color constant) : colors_{{0, constant}}, alphas_{{0, constant.a}} {}

Gradient::Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas)
    : colors_(std::move(colors)), alphas_(std::move(alphas)) {
    if (colors_.empty()) colors_ = {{0, Color::white()}};
    if (alphas_.empty()) alphas_ = {{0, 1}};
    std::stable_sort(colors_.begin(), colors_.end(), [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
    std::stable_sort(alphas_.begin(), alphas_.end(), [](const AlphaKey& a, const AlphaKey& b) { return a.time < b.time; });
}

Gradient Gradient::twoKeys(Color start, Color end) {
    return Gradient({{0, start}, {1, end}}, {{0, start.a}, {1, end.a}});
}

void Gradient::setTwoKeys(Color start, Color end) {
    // The two keys are written in time order, so no sort is needed.
    colors_.resize(2);
    alphas_.resize(2);
    colors_[0] = {0, start};
    colors_[1] = {1, end};
    alphas_[0] = {0, start.a};
    alphas_[1] = {1, end.a};
}

Color Gradient::evaluate(float t) const {
    Color c = colors_.back().color;
    if (t <= colors_.front().time) {
        c = colors_.front().color;
    } else {
        for (std::size_t i = 1; i < colors_.size(); ++i)
            if (t <= colors_[i].time) {
                const float span = colors_[i].time - colors_[i - 1].time;
                c = span > 0 ? Color::lerp(colors_[i - 1].color, colors_[i].color, (t - colors_[i - 1].time) / span)
                             : colors_[i].color;
                break;
            }
    }
    float a = alphas_.back().alpha;
    if (t <= alphas_.front().time) {
        a = alphas_.front().alpha;
    } else {
        for (std::size_t i = 1; i < alphas_.size(); ++i)
            if (t <= alphas_[i].time) {
                const float span = alphas_[i].time - alphas_[i - 1].time;
                a = span > 0 ? lerpf(alphas_[i - 1].alpha, alphas_[i].alpha, (t - alphas_[i - 1].time) / span)
                             : alphas_[i].alpha;
                break;
            }
    }
    // Alpha has its own keys and replaces the one that came with the colour: alphas 1 and 0 at
    // times 0 and 1 give 0.75 at t = 0.25.
    c.a = a;
    return c;
}

}  // namespace rt
