/*
 * Numbers the cells of the shop grids and sends a click on one to the shop screen of its kind.
 * SetItemIconInfo has to run before a click can reach the stage or dark shop, because it fills the
 * shared references that TouchIcon reads along with the cell's own position and kind.
 * RegisterTemplate describes how a cell is built, and the button it adds leads back to TouchIcon.
 */
#include "screens/item_icon_in_shop_ui.h"

#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shops/dark_shop_ui.h"
#include "shops/shop_ui.h"

namespace game {

void ItemIconInShopUI::SetItemIconInfo(int n, int type) {
    if (!shopUI) shopUI = ShopOfPanel(scene(), "ShopPanel");
    if (!darkShopUI) darkShopUI = rt::findComponent<DarkShopUI>(scene(), "GameManager");
    thisNum = n;
    btType = type;
}

void ItemIconInShopUI::TouchIcon() {
    ShopUI* shop = btType == kDarkShopStock || btType == kDarkShopInventory ? darkShopUI.get() : shopUI.get();
    // No shared reference holds the event shop's screen, so it is looked up at the click itself.
    if (btType == kEventShopStock || btType == kEventShopInventory) shop = ShopOfPanel(scene(), "EventShopPanel");
    if (!shop) return;
    // With thisNum 5, btType 2 calls TouchIconWithShopPanel(5) on the dark shop and btType 3 calls
    // TouchIcon(5) on it. A btType outside 0 to 5 matches neither branch and does nothing.
    if (btType == kStageShopStock || btType == kDarkShopStock || btType == kEventShopStock)
        shop->TouchIconWithShopPanel(thisNum);
    else if (btType == kStageShopInventory || btType == kDarkShopInventory || btType == kEventShopInventory)
        shop->TouchIcon(thisNum);
}

void BuildItemCellDiscountBadge(rt::GameObject& root) {
    rt::GameObject* badge = rt::ui::ensureChild(root, "Discount");
    // At the top right, clear of the weapon skill's mark at the top left and the count below.
    rt::ui::place(badge, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-4.0f, -4.0f}, {72.0f, 28.0f});
    rt::ui::plate(*badge, rt::Color::rgb8(200, 36, 48, 235), false);
    rt::Text* text = rt::ui::label(*badge, "Text", 20.0f, rt::Alignment::MiddleCenter);
    text->setBold(true);
    text->setAutoSize(true);
    text->setAutoSizeRange(11.0f, 20.0f);
    text->setColor(rt::Color::white());
    // The text must not take the touch meant for the cell's button beneath it.
    text->setRaycastTarget(false);
    badge->setActive(false);
}

void ItemIconInShopUI::RegisterTemplate() {
    if (rt::Scene::hasTemplate(kTemplatePath)) return;
    rt::Scene::registerTemplate(kTemplatePath, [](rt::GameObject& root) {
        BuildItemCellParts(root, kCellSide);
        BuildItemCellFocusFrame(root);
        BuildItemCellDiscountBadge(root);
        root.addComponent<ItemIconInShopUI>();
        root.addComponent<rt::Button>()->onClick().addListener([&root] {
            if (ItemIconInShopUI* cell = root.getComponent<ItemIconInShopUI>()) cell->TouchIcon();
        });
    });
}

}  // namespace game
