/*
 * Gives a storage panel cell its position and side, and passes its click to the StorageUI shared
 * by the cells. Until a cell has been numbered the shared reference is empty and TouchIcon returns
 * without effect.
 */
#include "screens/item_icon_in_storage_ui.h"

#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "screens/storage_ui.h"

namespace game {

void ItemIconInStorageUI::SetItemIconInfo(int n, int type) {
    if (!storageUI) storageUI = rt::findComponent<StorageUI>(scene(), "GameManager");
    thisNum = n;
    btType = type;
}

void ItemIconInStorageUI::TouchIcon() {
    StorageUI* storage = storageUI.get();
    if (!storage) return;
    // A btType other than kPageSide counts as the bag, which matches the default of a cell not yet
    // numbered.
    if (btType == kPageSide) storage->TouchIconWithStoragePanel(thisNum);
    else storage->TouchIcon(thisNum);
}

void ItemIconInStorageUI::RegisterTemplate() {
    if (rt::Scene::hasTemplate(kTemplatePath)) return;
    rt::Scene::registerTemplate(kTemplatePath, [](rt::GameObject& root) {
        BuildItemCellParts(root, kCellSide);
        BuildItemCellFocusFrame(root);
        root.addComponent<ItemIconInStorageUI>();
        root.addComponent<rt::Button>()->onClick().addListener([&root] {
            if (ItemIconInStorageUI* cell = root.getComponent<ItemIconInStorageUI>()) cell->TouchIcon();
        });
    });
}

}  // namespace game
