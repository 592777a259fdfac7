#include "items/inventory_manager.h"

namespace game {

bool InventoryManager::UseInventoryItem(int item) {
    const int index = GetItemFirstIndex(item);
    return index >= 0 && UseInventoryItem(GetItemInfo(index));
}

bool InventoryManager::UseInventoryItem(const Entry& itemInfo) {
    return itemInfo && GetItemInfoIndex(itemInfo.get()) >= 0 && DeleteItem(itemInfo.get(), 1);
}

}  // namespace game
