// The dark merchant's shop, a panel over the play screen.
//
// Still partial: only the panel ("Canvas"/"DarkShopPanel", built by BuildDarkShopPanel, closed)
// with its two currency texts, the open flags, opening and closing and the sell selection's
// switch exist; the goods, buying, selling (it only counts) and the item popup are not built yet,
// so itemDetailPopupOn stays false.
//
// Widget names (paths from "Canvas"):
//   DarkShopPanel/Panel/PopupShop/Status/StatusGold/Text, .../StatusZirl/Text
#pragma once

#include <memory>

#include "items/item_info.h"
#include "platform/core/component.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class DarkShopUI : public rt::Component {
public:
    static constexpr const char* kPanelPath = "Canvas/DarkShopPanel";

    // Shows (on) or hides the shop's panel; closing ends a sell selection.
    void SetShopPanel(bool on);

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
    int sellCount = 0;
    int selectNormalAndRareCount = 0;

    bool panelOn = false;
    bool itemDetailPopupOn = false;
    bool selectedModeOn = false;
};

// Creates the closed shop panel below `canvas` (objects that exist already are reused).
void BuildDarkShopPanel(rt::GameObject& canvas);

}  // namespace game
