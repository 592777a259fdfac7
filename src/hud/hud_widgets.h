// The colours more than one of the HUD's panels paints: the badge and gold.
#pragma once

#include "platform/core/math.h"

namespace game::HudWidgets {

// The red dot that marks something new.
inline constexpr rt::Color kBadge = rt::Color::rgb8(236, 52, 52, 255);
inline constexpr rt::Color kGold = rt::Color::rgb8(255, 200, 50);

}  // namespace game::HudWidgets
