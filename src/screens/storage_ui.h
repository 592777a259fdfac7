// The storage screen, on the host object "GameManager".
//
// Still partial: only the open flags, SetStoragePanel (it only sets the open flag), the page
// choice (it only records the page) and the keyboard's selection operations exist; the screen,
// its pages, moving items and the pause it makes are not built yet, so ClickStoreItems and
// ClickSelectAll only count their calls.
#pragma once

#include <memory>

#include "items/item_info.h"
#include "platform/core/component.h"

namespace game {

class StorageUI : public rt::Component {
public:
    void SetStoragePanel(bool on) {
        panelOn = on;
        if (!on) buyStoragePopupOn = selectedModeOnWithInventory = false;
    }
    // Closes the buy-page popup.
    void CancelBuyStoragePopup() { buyStoragePopupOn = false; }
    // Shows storage page `page` (0 to 9).
    void ClickChangeStorageNumber(int page) {
        if (page >= 0 && page <= 9) nowStorageNumber = page;
    }
    // Toggles the move selection on the inventory side.
    void SetSelectedModeWithInventory() { selectedModeOnWithInventory = !selectedModeOnWithInventory; }
    // Moves the selected inventory items into the current page; only in the move selection.
    void ClickStoreItems() {
        if (selectedModeOnWithInventory) ++storeItemsCount;
    }
    // Toggles the selection of every movable item; only in the move selection.
    void ClickSelectAll() {
        if (selectedModeOnWithInventory) ++selectAllCount;
    }

    // The entry the storage's grid has selected (set by the storage screen; none while it is not
    // built) and the redraw of the current page's grid (counted until the screen exists).
    ItemInfo* GetSelectItemInfo() const { return selectItem.get(); }
    void SettingNowSelectPenelIconObjects() { ++settingNowSelectPenelIconObjectsCount; }
    // The main panel's refill after the popup changed the selection's item (counted until the
    // screen exists).
    void SetDetailItemInfo(int popupType, const ItemInfo* item, bool invenItem) {
        (void)popupType;
        (void)item;
        (void)invenItem;
        ++setDetailItemInfoCount;
    }
    int setDetailItemInfoCount = 0;
    std::shared_ptr<ItemInfo> selectItem;
    int settingNowSelectPenelIconObjectsCount = 0;
    bool panelOn = false;
    bool buyStoragePopupOn = false;
    bool selectedModeOnWithInventory = false;
    int nowStorageNumber = 0;
    int storeItemsCount = 0;
    int selectAllCount = 0;
};

}  // namespace game
