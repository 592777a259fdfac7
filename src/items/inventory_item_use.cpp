#include "items/inventory_manager.h"

namespace game {

bool InventoryManager::UseInventoryItem(int item) {
    const int index = GetItemFirstIndex(item);
    return index >= 0 && UseInventoryItem(GetItemInfo(index));
}

bool InventoryManager::UseInventoryItem(const Entry& itemInfo) {
    return itemInfo && GetItemInfoIndex(itemInfo.get()) >= 0 && DeleteItem(itemInfo.get(), 1);
}

bool InventoryManager::UseAutoUsePotion(int /*item*/, int /*recoveryType*/) { return false; }
bool InventoryManager::UseAutoUsePotion(const Entry& /*itemInfo*/, int /*recoveryType*/) { return false; }
void InventoryManager::ShowDemonRealmBlockedMessage(int /*item*/) {}
void InventoryManager::RefreshDemonRealmRecoveryUI() {}
bool InventoryManager::IsHpCooldownPotion(int it) { return (it >= 20000 && it <= 20008) || (it >= 21200 && it <= 21204); }
bool InventoryManager::IsMpCooldownPotion(int it) { return (it >= 20100 && it <= 20108) || (it >= 21300 && it <= 21304); }
bool InventoryManager::IsElixirCooldownItem(int it) { return it >= 21000 && it <= 21008; }
bool InventoryManager::IsPotionCooldownZone() const { return false; }
bool InventoryManager::IsPotionOnCooldown(int /*it*/) const { return false; }
void InventoryManager::StartPotionCooldown(int /*it*/) {}
float InventoryManager::GetHpPotionCooldownRemain() const { return 0.0f; }
float InventoryManager::GetMpPotionCooldownRemain() const { return 0.0f; }

}  // namespace game
