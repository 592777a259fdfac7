// The player's body in the rooms: movement, dash, combo attack and pick-up.
//
// Still partial: only the component type exists (PlayerInfo finds and caches it). Movement,
// the dash, the combo, the models, the move speed and GetItemFunc are not built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class CharController : public rt::Component {};

}  // namespace game
