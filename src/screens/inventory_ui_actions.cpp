// The detail popup's actions on the shown item: equip, use, release, drop and lock.
#include "screens/inventory_ui.h"

namespace game {

void InventoryUI::EquipThisItem() {}
void InventoryUI::DropThisItem() {}
rt::Vec2 InventoryUI::RandomItemDropPosition(rt::Vec2i /*room*/) { return {}; }
void InventoryUI::ChangeLockThisItem() {}
void InventoryUI::ChangeLockThisLeftEquipItem() {}

}  // namespace game
