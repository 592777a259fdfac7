// What more than one of the HUD's panels builds its widgets from: the badge and gold colours and
// the plain label.
#pragma once

#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace game::HudWidgets {

// The red dot that marks something new.
inline constexpr rt::Color kBadge = rt::Color::rgb8(236, 52, 52, 255);
inline constexpr rt::Color kGold = rt::Color::rgb8(255, 200, 50);

// A label `name` filling `parent`.
inline rt::Text* Label(rt::GameObject& parent, std::string_view name, float size, rt::Alignment align) {
    return rt::ui::label(parent, name, size, align);
}

}  // namespace game::HudWidgets
