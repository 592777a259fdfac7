// The dated events of the game's calendar (the seasonal event and its HUD badge).
//
// Still partial: no event calendar exists yet, so no event ever runs (IsChristmasEventActive is
// false) and the badge is not built.
#pragma once

#include "platform/core/component.h"

namespace game {

class EventCheckManager : public rt::Component {
public:
    // Whether the seasonal event runs now.
    bool IsChristmasEventActive() const { return false; }
};

}  // namespace game
