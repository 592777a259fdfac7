#include "screens/item_icon_in_shop_ui.h"

#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_builder.h"
#include "shops/shop_ui.h"

namespace game {

void ItemIconInShopUI::SetItemIconInfo(int n, int type) {
    if (!shopUI) shopUI = rt::findComponent<ShopUI>(scene(), "GameManager");
    thisNum = n;
    btType = type;
}

void ItemIconInShopUI::TouchIcon() {
    ShopUI* shop = shopUI.get();
    if (!shop) return;
    if (btType == kStageShopStock) shop->TouchIconWithShopPanel(thisNum);
    else if (btType == kStageShopInventory) shop->TouchIcon(thisNum);
}

void ItemIconInShopUI::RegisterTemplate() {
    if (rt::Scene::hasTemplate(kTemplatePath)) return;
    rt::Scene::registerTemplate(kTemplatePath, [](rt::GameObject& root) {
        BuildItemCellParts(root, kCellSide);
        BuildItemCellFocusFrame(root);
        root.addComponent<ItemIconInShopUI>();
        root.addComponent<rt::Button>()->onClick().addListener([&root] {
            if (ItemIconInShopUI* cell = root.getComponent<ItemIconInShopUI>()) cell->TouchIcon();
        });
    });
}

}  // namespace game
