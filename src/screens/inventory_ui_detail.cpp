// The item detail popup of every item screen: the main panel, the comparison with the worn item
// and the displayed-item rule the popup's buttons act on.
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/scene.h"
#include "screens/inventory_ui.h"
#include "screens/storage_ui.h"
#include "shops/dark_shop_ui.h"
#include "shops/event_shop_ui.h"
#include "shops/shop_ui.h"

namespace game {

namespace {

template <typename Screen>
ItemInfo* SelectionOf(const rt::Component& self) {
    const Screen* screen = rt::findComponent<Screen>(self.scene(), "GameManager");
    return screen ? screen->GetSelectItemInfo() : nullptr;
}

}  // namespace

ItemInfo* InventoryUI::GetDisplayedItem() const {
    if (nowShopStatus) return SelectionOf<ShopUI>(*this);
    if (nowDarkShopStatus) return SelectionOf<DarkShopUI>(*this);
    if (nowStorageStatus) return SelectionOf<StorageUI>(*this);
    if (nowEventShopStatus) return SelectionOf<EventShopUI>(*this);
    if (touchInvenIcon) {
        const InventoryManager* bag = Bag();
        return bag ? bag->GetItemInfo(nowSelectItem).get() : nullptr;
    }
    const EquipmentManager* equipment = Equipment();
    if (!equipment || selectEquipSlot == EquipmentSlot::None || selectEquipSlot == EquipmentSlot::End) return nullptr;
    return const_cast<ItemInfo*>(equipment->GetItemInfoWithEquipSlot(selectEquipSlot));
}

void InventoryUI::TouchEquipedIcon(int /*t*/) {}
void InventoryUI::ClickChangeOtherEquipItem() {}
void InventoryUI::PointDownWeaponSkillInfo(int /*popupType*/) {}
void InventoryUI::PointUpWeaponSkillInfo(int /*popupType*/) {}

}  // namespace game
