// The inventory tab's keyboard and pad cursor (the tab is InventoryUI, the router calls
// HandleInventoryNavigation every frame while the menu shows the tab). A highlight frame
// "NavCursor" moves over six zones: the home button, the five filter tabs, the item grid, the
// equipment (slots, weapon selectors, presets, the main artifact), the buttons under the grid and
// the menu's tab row; inside the item detail popup and the small sub-panels (slot expansion,
// grade reset and its warning) it moves between their buttons. Confirm presses the widget under
// the cursor as a touch would (a disabled button does nothing); a press-and-hold widget stays
// pressed while confirm is held.
//
// Keys: Q / E step the menu's tabs, W A S D or the arrows move (accelerating repeat, a move that
// is blocked stops the repeat until the key is pressed again), the bound attack key confirms and
// Tab jumps between the equipment and the grid. Pad: the shoulders step the tabs, the sub-tab
// buttons the filter tabs, the zone switch jumps, confirm confirms, the d-pad steps once per
// press, the left stick repeats. Holding a direction 0.5 s through a zone's edge (or tapping it
// twice there) leaves the zone: the grid's left column to the equipment, the equipment's left
// column to the tab row, its right column to the grid, the tab row's right back to the equipment.
// The navigator reads no cancel: Escape is the router's.
//
// The tab tells it when it opens and closes, when its filter shows other cells and when a cell is
// touched.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "navigation/menu_tab_navigation.h"
#include "navigation/nav_toolkit.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class InventoryUI;
class MainCenterUI;
class EquipmentManager;

class InventoryNavigation : public MenuTabNavigation {
public:
    enum class FocusZone { HomeButton = 0, FilterTabs = 1, ItemGrid = 2, EquipmentSlots = 3, BottomButtons = 4, MainTabs = 5 };

    // The cell under the cursor when it is not on the grid (CursorCell).
    static constexpr int kOnEquipmentSlots = -1;
    static constexpr const char* kCursorName = "NavCursor";

    // Equipment targets: 1..10 the worn slots ("Weapon0" .. "Earring"), -1..-3 the weapon
    // selectors, -10 the main artifact, -11..-13 the presets.
    static constexpr int kArtifactId = -10;
    static constexpr int kEarringId = 10;
    static constexpr int kNecklaceId = 8;
    static constexpr int kRing1Id = 7;
    static constexpr int kArmorId = 3;
    // The widget name of an equipment target (nullptr for none).
    static const char* EquipWidgetName(int id);

    // The weapon column's rows, top to bottom, for the selected weapon tab s and whether three
    // weapons are open.
    // Fixed-size, so that reading them every frame allocates nothing.
    template <class T, std::size_t N>
    struct Small {
        std::array<T, N> items{};
        std::size_t count = 0;
        Small() = default;
        Small(std::initializer_list<T> list) {
            for (const T& v : list)
                if (count < N) items[count++] = v;
        }
        std::size_t size() const { return count; }
        bool empty() const { return count == 0; }
        const T& operator[](std::size_t i) const { return items[i]; }
        const T& front() const { return items[0]; }
        const T& back() const { return items[count - 1]; }
        const T* begin() const { return items.data(); }
        const T* end() const { return items.data() + count; }
    };
    using WeaponRow = Small<int, 2>;
    using WeaponRows = Small<WeaponRow, 3>;
    static WeaponRows WeaponRowsFor(int selectedSlot, bool threeWeapons);

    void HandleInventoryNavigation() { HandleNavigation(); }
    void start() override;

    // The tab opened (or rebuilt its cells while shown): the cursor on the last visible cell, or
    // on "Earring" when the grid shows none.
    void OnInventoryOpened();
    // The tab closed: a held button is released and the cursor hidden.
    void OnInventoryClosed();
    // The visible cells again (after a filter); the position is clamped.
    void RebuildVisibleItems();
    // A cell (its index in InventoryUI's cells) was touched: the cursor goes there.
    void OnInventorySlotClicked(int n);

    // One step in the current zone; true when the zone, a position or the filter tab changed
    // (then the button sound plays).
    bool MoveDirection(int dx, int dy);
    // The current zone's action on the target under the cursor.
    void ConfirmSelection();
    // From the equipment to the grid, from anywhere else to "Earring".
    void ToggleZone();
    // The filter tab one step `d` away (clamped to 0..4).
    void ChangeFilterTab(int d);
    // Leaves the zone through its left (-1) or right (+1) edge when it has an exit there.
    void EdgeExit(int dir);
    bool AtLeftEdge() const;
    bool AtRightEdge() const;

    int GetCurrentEquipSlotId() const { return currentEquipSlotId; }
    // The index in InventoryUI's cells of the cell under the cursor, or kOnEquipmentSlots when the
    // cursor is not on the grid (or the grid is empty).
    int CursorCell() const;
    // The widget the cursor stands on (none while hidden or out of reach).
    rt::GameObject* CursorTarget() const { return highlight.target.get(); }
    const nav::CursorHighlight& Highlight() const { return highlight; }

    FocusZone currentZone = FocusZone::ItemGrid;
    std::vector<int> visibleIndices;
    int gridCursorIndex = 0;
    int savedGridCursorIndex = 0;
    int filterTabIndex = 0;
    int currentEquipSlotId = kEarringId;
    int savedEquipSlotId = 0;
    std::vector<rt::GameObject*> bottomButtons;
    int bottomButtonIndex = 0;
    int mainTabIndex = 2;
    int cachedColumnsPerRow = 6;
    bool wasPopupOpen = false;

    std::vector<rt::GameObject*> popupActiveButtons;
    int popupNavIndex = 0;
    int prevPopupNavIndex = -1;
    std::vector<rt::GameObject*> subPanelButtons;
    int subPanelNavIndex = 0;
    rt::Ref<rt::GameObject> lastSubPanel;

    nav::RepeatState keyRepeat;
    nav::RepeatState stickRepeat;
    nav::EdgeState edge;
    nav::HeldButton heldDownButton;
    // Move sounds played (one per move that changed something).
    int moveSoundCount = 0;

protected:
    void Step() override;

private:
    InventoryUI* Inventory() const;
    MainCenterUI* Menu() const;
    EquipmentManager* Equipment() const;
    bool EnsureRefs();
    void RecalculateColumns();
    bool GamepadMode() const;

    void HandleKeyboardNavigation();
    void HandleGamepadNavigation();
    bool Move(rt::Vec2i dir) { return MoveDirection(dir.x, dir.y); }

    void MoveInGrid(int dx, int dy);
    void MoveInEquipment(int dx, int dy);
    void MoveInBottomButtons(int dx, int dy);
    void CollectBottomButtons();
    WeaponRows GetWeaponRows() const;
    int FirstWeaponIcon() const;

    void SwitchToEquipmentFromGrid();
    void SwitchToGridFromEquipment();
    void SwitchToMainTabs();
    void EnterEquipment(int id);
    void ClampGrid();

    // Overlays inside the tab.
    bool HandleOverlays();
    void HandleSubPanelNavigation(rt::GameObject* panel, const char* defaultButton);
    void HandlePopupNavigation();
    void CollectPopupActiveButtons();
    void UpdatePopupCursor();
    void HandleSkillIconHover(int index);
    int GetSkillIconType(int index) const;
    rt::GameObject* GradeResetRoot() const;
    rt::GameObject* GradeResetPanel() const;
    rt::GameObject* WarningLegendPanel() const;
    rt::GameObject* PlusSlotPanel() const;
    // A direction (d-pad in gamepad mode, else the arrows) and a confirm pressed this frame.
    rt::Vec2i OverlayDirection(bool& confirm) const;
    int NearestInList(const std::vector<rt::GameObject*>& list, int current, rt::Vec2i dir, bool orSame) const;

    void UpdateCursorVisual();
    rt::GameObject* ZoneTarget() const;
    void KeepGridCellVisible();
    void TryRecoverHiddenCursor();
    void ResetRepeat();

    rt::Ref<rt::GameObject> scrollView;
    rt::Ref<rt::GameObject> gridContents;
    rt::Ref<rt::GameObject> equipTf;
    rt::Ref<rt::GameObject> filterTabParent;
    rt::Ref<rt::GameObject> rightBottomTf;
    rt::Ref<rt::GameObject> homeButtonTf;
    rt::Ref<rt::GameObject> tabMenuParent;
    rt::Ref<rt::GameObject> popupMainPopup;
    rt::Ref<rt::GameObject> popupSecondPopup;
    nav::CursorHighlight highlight;
    mutable std::vector<rt::Vec2> points_;  // kept, so no frame allocates
};

}  // namespace game
