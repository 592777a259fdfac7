// The pets that follow the player, fight and grant bonuses.
//
// Still partial: only the component type and the pet kinds exist. The four pet slots, their
// storage, the bonuses and the pets' behaviour are not built yet; no pet is ever set.
#pragma once

#include "platform/core/component.h"

namespace game {

class PetManager : public rt::Component {};

}  // namespace game
