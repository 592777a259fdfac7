#include "items/equipment_manager.h"

namespace game {

void EquipmentManager::ChangePlayerModelWeapon(int /*weapon*/, bool /*skillChange*/) {}
void EquipmentManager::ResetModel() {}
void EquipmentManager::SetInventoryWeaponSprite(const rt::Sprite* /*sprite*/) {}

}  // namespace game
