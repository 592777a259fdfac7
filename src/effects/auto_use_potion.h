// Automatic potion use.
//
// Still partial: only the component type exists (PlayerInfo finds and caches it); the options,
// the thresholds and the 0.2 s check are not built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class AutoUsePotion : public rt::Component {};

}  // namespace game
