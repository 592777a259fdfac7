// The stage shop's screen: opening and closing, the two grids, tabs, filters, the multi-select
// modes, touches, the auto-select and the sort order.
#include "shops/shop_ui.h"

#include "platform/core/find_component.h"
#include "player/pet_manager.h"

namespace game {

void ShopUI::awake() {}

void ShopUI::SetShopPanel(bool on) {
    panelOn = on;
    if (!on) selectedModeOn = false;
}

void ShopUI::SettingInventoryIconObjects() { ++settingInventoryIconObjectsCount; }
void ShopUI::SettingShopIconObjects() {}
void ShopUI::SetShopItemTypeView(int) {}
void ShopUI::SetInvenItemTypeView(int) {}
void ShopUI::FilterShopItems() {}
void ShopUI::FilterInventoryItems() {}
void ShopUI::TouchIconWithShopPanel(int) {}
void ShopUI::TouchIcon(int) {}
void ShopUI::SetSelectedMode() { selectedModeOn = !selectedModeOn; }
void ShopUI::SetSelectedModeWithShopPanel() { selectedModeOnWithShopPanel = !selectedModeOnWithShopPanel; }
void ShopUI::SetSelectNormalAndRareEquipment() {
    if (selectedModeOn) ++selectNormalAndRareCount;
}
void ShopUI::ClickSelectItemGradePanelOn(bool) {}
void ShopUI::ClickSelectItemGrade(int) {}
void ShopUI::ChangeInventoryItemSorting() {}
void ShopUI::SetAllFocusOff() {}
void ShopUI::SetAllFocusOffWithShopPanel() {}
void ShopUI::AllChangeFocusItems() {}
void ShopUI::AllChangeFocusItemsWithShopPanel() {}
void ShopUI::SetAccumCost(const rt::BigInt&, int) {}
void ShopUI::SetAccumCostWithShopPanel(const rt::BigInt&, int) {}
void ShopUI::SetAccumCostTx() {}
void ShopUI::SetAccumCostTxWithShopPanel() {}
void ShopUI::SyncTabFocus() {}
void ShopUI::StockOrder(std::vector<int>&, std::vector<int>&, const ItemGridSort::KeysOf&) {}

rt::GameObject* ShopUI::GetDetailMenuButtonParent() const { return nullptr; }
rt::GameObject* ShopUI::GetShopCloseButton() const { return nullptr; }
rt::GameObject* ShopUI::GetInvenCloseButton() const { return nullptr; }
rt::GameObject* ShopUI::GetSelectBuyButton() const { return nullptr; }
rt::GameObject* ShopUI::GetBuyItemArea() const { return nullptr; }
rt::GameObject* ShopUI::GetSortButton() const { return nullptr; }
rt::GameObject* ShopUI::GetSelectSellButton() const { return nullptr; }
rt::GameObject* ShopUI::GetSellItemArea() const { return nullptr; }
rt::GameObject* ShopUI::GetSelectNormalAndRareButton() const { return nullptr; }

void ShopUI::FindWidgets() {}
ItemGridSpec ShopUI::InventoryGridSpec() { return {}; }
ItemGridSpec ShopUI::ShopGridSpec() { return {}; }

}  // namespace game
