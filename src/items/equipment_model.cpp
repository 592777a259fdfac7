#include "items/equipment_manager.h"

namespace game {

void EquipmentManager::ChangePlayerModelWeapon(int /*weapon*/, bool /*skillChange*/) {}

}  // namespace game
