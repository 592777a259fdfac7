// The seasonal event shop, on the host object "GameManager".
//
// Still partial: only the open flags and their setters exist; the screen, its goods and buying
// are not built yet, so the shop stays closed until something sets panelOn.
#pragma once

#include <memory>

#include "items/item_info.h"
#include "platform/core/component.h"

namespace game {

class EventShopUI : public rt::Component {
public:
    // Opens or closes the shop; closing drops the item detail popup.
    void SetShopPanel(bool on) {
        panelOn = on;
        if (!on) itemDetailPopupOn = false;
    }
    void CancelItemDetailPopup() { itemDetailPopupOn = false; }

    // The entry the shop's grid has selected (set by the shop's screen; none while it is not
    // built), the use button handed over from the detail popup and the bag grid's redraw
    // (counted until the shop's screen exists).
    ItemInfo* GetSelectItemInfo() const { return selectItem.get(); }
    void EquipThisItem() { ++equipThisItemCount; }
    void SettingInventoryIconObjects() { ++settingInventoryIconObjectsCount; }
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
    int equipThisItemCount = 0;
    int settingInventoryIconObjectsCount = 0;
    bool panelOn = false;
    bool itemDetailPopupOn = false;
};

}  // namespace game
