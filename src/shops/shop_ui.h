// The stage shop, on the host object "GameManager".
//
// Still partial: only the open flags, opening and closing (SetShopPanel, which only sets the
// flag and ends a sell selection on closing), the sell selection's switch and the quick-shop
// button exist; the screen, its goods and selling are not built yet (selling only counts).
#pragma once

#include <memory>

#include "items/item_info.h"
#include "platform/core/component.h"
#include "platform/core/find_component.h"
#include "player/pet_manager.h"

namespace game {

class ShopUI : public rt::Component {
public:
    void SetShopPanel(bool on) {
        panelOn = on;
        if (!on) selectedModeOn = false;
    }
    // Opens the shop while the merchant fairy is one of the set pets and the shop is closed.
    void ClickQuickShopButton() {
        if (panelOn) return;
        const PetManager* pets = rt::findComponent<PetManager>(scene(), "GameManager");
        if (pets && pets->IsNowSameNowSetPetNum(PetManager::PetType::MerchantFairy)) SetShopPanel(true);
    }

    // The sell selection: toggled; selling the selected items and toggling the selection of the
    // normal and rare equipment act only inside it (counted: no goods exist yet).
    void SetSelectedMode() { selectedModeOn = !selectedModeOn; }
    void ClickSellBt() {
        if (selectedModeOn) ++sellCount;
    }
    void SetSelectNormalAndRareEquipment() {
        if (selectedModeOn) ++selectNormalAndRareCount;
    }
    // Closes the item detail popup.
    void CancelItemDetailPopup() { itemDetailPopupOn = false; }
    // The entry the shop's grid has selected (set by the shop's screen; none while it is not
    // built), the use button handed over from the detail popup and the bag grid's redraw
    // (counted until the shop's screen exists).
    ItemInfo* GetSelectItemInfo() const { return selectItem.get(); }
    void EquipThisItem() { ++equipThisItemCount; }
    void SettingInventoryIconObjects() { ++settingInventoryIconObjectsCount; }
    std::shared_ptr<ItemInfo> selectItem;
    int equipThisItemCount = 0;
    int settingInventoryIconObjectsCount = 0;
    int sellCount = 0;
    int selectNormalAndRareCount = 0;

    bool panelOn = false;
    bool itemDetailPopupOn = false;
    bool selectedModeOn = false;
};

}  // namespace game
