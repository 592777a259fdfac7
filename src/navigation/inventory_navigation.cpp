#include "navigation/inventory_navigation.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "screens/inventory_ui.h"

namespace game {

void InventoryNavigation::OnInventoryOpened() {
    Activate();
    cursorShown = true;
    if (const InventoryUI* inventory = gameObject().getComponent<InventoryUI>()) filterTab = inventory->GetInvenItemType();
    RebuildVisibleItems();
    cursorItem = visibleItems.empty() ? kOnEquipmentSlots : visibleItems.back();
}

void InventoryNavigation::OnInventoryClosed() {
    keyHeld = false;
    Deactivate();
    cursorShown = false;
}

void InventoryNavigation::RebuildVisibleItems() {
    visibleItems.clear();
    if (const InventoryUI* inventory = gameObject().getComponent<InventoryUI>()) {
        const auto& cells = inventory->GetInvenIconObjs();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const rt::GameObject* cell = cells[i].get();
            if (cell && cell->activeSelf()) visibleItems.push_back(static_cast<int>(i));
        }
    }
    const bool stillThere = std::find(visibleItems.begin(), visibleItems.end(), cursorItem) != visibleItems.end();
    if (cursorItem != kOnEquipmentSlots && !stillThere)
        cursorItem = visibleItems.empty() ? kOnEquipmentSlots : visibleItems.back();
}

void InventoryNavigation::OnInventorySlotClicked(int n) {
    if (!active) return;
    if (std::find(visibleItems.begin(), visibleItems.end(), n) == visibleItems.end()) RebuildVisibleItems();
    if (std::find(visibleItems.begin(), visibleItems.end(), n) != visibleItems.end()) cursorItem = n;
}

}  // namespace game
