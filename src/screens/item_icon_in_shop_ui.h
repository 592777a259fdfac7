// The cell of the shops' grids (template "Prefabs/UI/ItemInShop"): it knows its grid position and
// its kind, and hands a click to its screen with the position. Kind 0 is the stage shop's
// merchant grid (ShopUI::TouchIconWithShopPanel), kind 1 the stage shop's inventory grid
// (ShopUI::TouchIcon), kinds 2 and 3 the dark shop's; the event shop's kinds (4, 5) reach no
// screen until that screen has grids. The shops of "GameManager" are looked up the first time
// any cell is numbered and shared from then on. The cell carries the dark shop's "Discount"
// badge (hidden; its "Text" the percent).
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "screens/item_grid.h"

namespace game {

class DarkShopUI;
class ShopUI;

class ItemIconInShopUI : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/ItemInShop";
    // The cell's side in the canvas's reference pixels.
    static constexpr float kCellSide = 124.0f;
    static constexpr int kStageShopStock = 0;
    static constexpr int kStageShopInventory = 1;
    static constexpr int kDarkShopStock = 2;
    static constexpr int kDarkShopInventory = 3;
    static constexpr int kEventShopStock = 4;
    static constexpr int kEventShopInventory = 5;

    void SetItemIconInfo(int n, int type);
    // The click: the screen's touch of this kind with thisNum.
    void TouchIcon();

    // Registers the template (the item cell's parts, "Focus", this component and its button).
    static void RegisterTemplate();

    int thisNum = 0;
    int btType = 0;
    CellMaterial material = CellMaterial::None;

    static inline rt::Ref<ShopUI> shopUI;
    static inline rt::Ref<DarkShopUI> darkShopUI;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("ItemIconInShopUI", rt::StaticSpan::Scene, shopUI, darkShopUI);
};

}  // namespace game
