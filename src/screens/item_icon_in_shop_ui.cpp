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
        // The selection mark of the multi-select modes: a frame of four edges over the icon.
        rt::GameObject* focus = rt::ui::ensureChild(root, "Focus");
        rt::ui::place(focus, {0.0f, 0.0f}, {1.0f, 1.0f});
        constexpr float kEdge = 6.0f;
        struct EdgePlace { const char* name; rt::Vec2 min, max, size; };
        const EdgePlace edges[] = {{"Top", {0, 1}, {1, 1}, {0, kEdge}},
                                   {"Bottom", {0, 0}, {1, 0}, {0, kEdge}},
                                   {"Left", {0, 0}, {0, 1}, {kEdge, 0}},
                                   {"Right", {1, 0}, {1, 1}, {kEdge, 0}}};
        for (const EdgePlace& e : edges) {
            rt::GameObject* edge = rt::ui::ensureChild(*focus, e.name);
            rt::ui::place(edge, e.min, e.max, {(e.min.x + e.max.x) / 2.0f, (e.min.y + e.max.y) / 2.0f}, {}, e.size);
            rt::ui::plate(*edge, rt::Color::rgb8(246, 225, 156, 255), false);
        }
        focus->setActive(false);
        root.addComponent<ItemIconInShopUI>();
        root.addComponent<rt::Button>()->onClick().addListener([&root] {
            if (ItemIconInShopUI* cell = root.getComponent<ItemIconInShopUI>()) cell->TouchIcon();
        });
    });
}

}  // namespace game
