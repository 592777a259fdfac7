/*
 * Passes clicks on inventory and drop list cells to InventoryUI with the cell's position. The two
 * classes keep separate shared references, so numbering a cell of one does not find the inventory
 * for the other.
 */
#include "screens/item_icon_ui.h"

#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "screens/inventory_ui.h"

namespace game {

void ItemIconUI::SetItemIconInfo(int n) {
    if (!inventoryUI) inventoryUI = rt::findComponent<InventoryUI>(scene(), "GameManager");
    thisNum = n;
}

void ItemIconUI::TouchIcon() {
    if (InventoryUI* inventory = inventoryUI.get()) inventory->TouchIcon(thisNum);
}

void ItemIconInDropItemUI::SetItemIconInfo(int n) {
    if (!inventoryUI) inventoryUI = rt::findComponent<InventoryUI>(scene(), "GameManager");
    thisNum = n;
}

void ItemIconInDropItemUI::TouchIcon() {
    // A click may come before SetItemIconInfo here, so the look-up is repeated; thisNum is then
    // still its default 0.
    if (!inventoryUI) inventoryUI = rt::findComponent<InventoryUI>(scene(), "GameManager");
    if (InventoryUI* inventory = inventoryUI.get()) inventory->TouchIcon(thisNum);
}

void ItemIconUI::RegisterTemplate() {
    if (rt::Scene::hasTemplate(kTemplatePath)) return;
    rt::Scene::registerTemplate(kTemplatePath, [](rt::GameObject& root) {
        BuildItemCellParts(root, kCellSide);
        root.addComponent<ItemIconUI>();
        root.addComponent<rt::Button>()->onClick().addListener([&root] {
            if (ItemIconUI* cell = root.getComponent<ItemIconUI>()) cell->TouchIcon();
        });
    });
}

}  // namespace game
