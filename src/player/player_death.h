// The death panel.
//
// Still partial: only the component type exists (PlayerInfo finds and caches it). The panel,
// its revival choices and its texts are not built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class PlayerDeath : public rt::Component {};

}  // namespace game
