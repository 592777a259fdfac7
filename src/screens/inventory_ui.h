// The inventory tab of the menu and the HUD's quick item slots.
//
// Still partial: only the component type exists (PlayerInfo finds and caches it).
#pragma once

#include "platform/core/component.h"

namespace game {

class InventoryUI : public rt::Component {};

}  // namespace game
