// The inventory tab's navigator: besides the menu's tab steps (MenuTabNavigation), it keeps what
// the tab's cursor is to move over. The tab tells it when it opens and closes, when its filter
// shows other cells and when a cell is clicked; it reads InventoryUI's cells and filter tab
// directly.
//
// Still partial: no highlight cursor is drawn and the directions and confirm move nothing; the
// cursor's place is only kept (the position of a visible grid cell, or the equipment slots).
#pragma once

#include <vector>

#include "navigation/menu_tab_navigation.h"

namespace game {

class InventoryNavigation : public MenuTabNavigation {
public:
    // Where the cursor stands when it is on the equipment slots instead of a grid cell.
    static constexpr int kOnEquipmentSlots = -1;

    void HandleInventoryNavigation() { HandleNavigation(); }

    // The tab opened (or its grid was rebuilt while open): the cursor is active, takes the
    // selected filter tab, rebuilds its list of visible cells and stands on the last of them (on
    // the equipment slots when the grid shows none).
    void OnInventoryOpened();
    // The tab closed: a held button is released and the cursor is inactive and hidden.
    void OnInventoryClosed();
    // The visible cells again, from InventoryUI's cells that exist and are shown; the cursor stays
    // on its cell when it is still visible, else on the last visible one.
    void RebuildVisibleItems();
    // While active, the cursor goes to grid cell n (the list is rebuilt once when n is missing).
    void OnInventorySlotClicked(int n);

    // The grid positions of the visible cells, in display order.
    std::vector<int> visibleItems;
    // The cursor's grid position, or kOnEquipmentSlots.
    int cursorItem = kOnEquipmentSlots;
    // The filter tab taken at the last opening.
    int filterTab = 0;
    bool keyHeld = false;
    bool cursorShown = false;
};

}  // namespace game
