// The cells that hand a click to the inventory tab: the inventory grid's (template
// "Prefabs/UI/Item") and the drop list's. Each knows its grid position and hands a click to
// InventoryUI::TouchIcon with it. The InventoryUI of "GameManager" is looked up the first time
// any cell of the type is numbered and shared by every cell of the type from then on.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "screens/item_grid.h"

namespace game {

class InventoryUI;

class ItemIconUI : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Item";
    // The cell's side in the canvas's reference pixels.
    static constexpr float kCellSide = 132.0f;

    // Stores the grid position and finds the inventory once.
    void SetItemIconInfo(int n);
    // The click: InventoryUI::TouchIcon(thisNum).
    void TouchIcon();

    // Registers the template (the cell's parts, this component and its button); again is harmless.
    static void RegisterTemplate();

    int thisNum = 0;
    // The material the cell's frame and icon would take (see CellMaterial).
    CellMaterial material = CellMaterial::None;

    static inline rt::Ref<InventoryUI> inventoryUI;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("ItemIconUI", rt::StaticSpan::Scene, inventoryUI);
};

// A cell of a drop list that forwards its click to the inventory tab as ItemIconUI does. No grid
// numbers it yet: a cell that has never been numbered looks the tab up at its first click.
class ItemIconInDropItemUI : public rt::Component {
public:
    void SetItemIconInfo(int n);
    void TouchIcon();

    int thisNum = 0;

    static inline rt::Ref<InventoryUI> inventoryUI;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("ItemIconInDropItemUI", rt::StaticSpan::Scene, inventoryUI);
};

}  // namespace game
