// Small helpers the player's status files (player_info*.cpp) share: the roundings of their
// figures and the updates of the bars and texts they show. Included by the .cpp files of this
// folder only.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/object.h"
#include "platform/data/big_int.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace game::player_info_files {

// Nearest integer, a half going to the even neighbour (the default rounding mode).
inline std::int64_t Nearest(double x) {
    if (!std::isfinite(x)) return 0;
    return static_cast<std::int64_t>(std::clamp(std::nearbyint(x), -9.2e18, 9.2e18));
}

// Toward zero, saturated at the ends of the range; not a number gives 0.
inline std::int64_t TruncateToInt64(double v) {
    if (!std::isfinite(v)) return 0;
    if (v >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
    if (v <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

// A big amount scaled by a multiplier: through double, truncated toward zero.
inline rt::BigInt Scale(const rt::BigInt& amount, double mul) {
    return rt::BigInt::fromDouble(amount.toDouble() * mul);
}

inline void ShowText(const rt::Ref<rt::Text>& tx, const std::string& text) {
    if (rt::Text* t = tx.get()) t->setText(text);
}

inline void ShowSlider(rt::Slider* s, float v) {
    if (s) s->setValue(v);
}
inline void ShowSlider(const rt::Ref<rt::Slider>& slider, float value) { ShowSlider(slider.get(), value); }

}  // namespace game::player_info_files
