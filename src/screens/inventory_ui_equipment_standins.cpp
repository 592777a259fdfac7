// Stand-ins for what the inventory tab asks of its equipment panel, until that panel's own block
// replaces them (see the header's block "equipment panel stand-ins").
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "screens/inventory_ui.h"

namespace game {

void InventoryUI::RefreshEquipmentPanelOnOpen(bool /*firstOpening*/) { ++equipmentPanelRedraws; }

void InventoryUI::SelectFirstWeaponTab() { selectWeaponSlot = 0; }

void InventoryUI::SetEquipmentSlot() {
    using E = ItemInfo::EquipmentType;
    using S = EquipmentManager::EquipmentSlot;
    const InventoryManager* bag = Bag();
    const InventoryManager::Entry entry = bag ? bag->GetItemInfo(nowSelectItem) : nullptr;
    S slot = S::None;
    if (entry) {
        switch (entry->equipType) {
        case E::Weapon: slot = S::Weapon0; break;
        case E::Armor: slot = S::Armor; break;
        case E::Head: slot = S::Head; break;
        case E::Shoes: slot = S::Shoes; break;
        case E::Ring: slot = S::Ring0; break;
        case E::Necklace: slot = S::Necklace; break;
        case E::Earring: slot = S::Earring; break;
        default: break;
        }
    }
    equipSlot = static_cast<int>(slot);
}

}  // namespace game
