// The stage shop's fill of the shared item detail popup and its price line.
#include "shops/shop_ui.h"

namespace game {

void ShopUI::SetDetailItemInfo(int, const ItemInfo*, bool) {}
void ShopUI::SetEquipmentSlot(int) {}
void ShopUI::SubDetailItemInfoSet() {}
void ShopUI::ClickChangeOtherEquipItem() {}
void ShopUI::SetCostTxDetailInfoMenu(const ItemInfo&) {}
void ShopUI::EquipThisItem() { ++equipThisItemCount; }
ItemInfo* ShopUI::GetSelectItemInfo() const { return selectItem.get(); }
void ShopUI::CancelItemDetailPopup() { itemDetailPopupOn = false; }
int ShopUI::AffordableCount(int count, const ShopPrice&, const rt::BigInt&, std::int64_t) { return count; }

}  // namespace game
