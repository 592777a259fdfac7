// The storage panel's keyboard and pad cursor (the panel is StorageUI, beside InventoryUI on
// "GameManager"). The router activates it when the panel opens, calls it once per frame while
// the panel is open and deactivates it when the panel closes; it reads cancelConsumed right
// after each call.
//
// A highlight frame "StorageNavCursor" moves over eight zones: the storage half (left) with its
// close button, item grid, page buttons and bottom buttons, and the bag half (right) with its
// close button, filter tabs, item grid and bottom buttons. Grids are walked by row and column
// (the visible cells, rebuilt every frame, so cells that fill in over several frames are met);
// left from the bag grid's first column enters the storage grid at the end of the same row, right
// from the storage grid's last column the bag grid at the start of it. Confirm presses what the
// cursor is on as a touch would (a button that is not interactable does nothing); a widget with a
// pointer-down trigger stays pressed while Space / Enter (or the pad's confirm) is held.
//
// Keys: W A S D or the arrows move (a held key repeats after 0.35 s, then faster; a step that
// moves nothing stops the repeat until the key is pressed again; a direction pressed in a frame
// is that frame's only input), Q / E step the bag's filter tabs, the bound attack key confirms.
// Pad: the sub-tab buttons step the tabs, the d-pad steps once per press, the left stick repeats.
//
// Over the panel it drives, first found: the grade reset popup's warning legend, the grade reset
// popup, the buy-page popup, the shared item detail popup (its buttons; resting on the weapon's
// skill icon shows the skill's info box) and the item-kind panel. Cancel in a sub-panel clicks
// its "Button_Close" or "CancelBt"; inside the detail popup it closes the detail popup with it,
// so one press leaves legend, reset popup and detail popup together. Cancel is always consumed
// there, also when a sub-panel has no such button.
#pragma once

#include <vector>

#include "navigation/nav_toolkit.h"
#include "navigation/panel_navigation.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class InventoryUI;
class StorageUI;

class StorageNavigation : public PanelNavigation {
public:
    enum class FocusZone {
        InvenTabs = 0,
        InvenGrid = 1,
        InvenBottomBtns = 2,
        InvenCloseBtn = 3,
        StorageSlots = 4,
        StorageGrid = 5,
        StorageBottomBtns = 6,
        StorageCloseBtn = 7,
        ItemDetailPopup = 8,
        BuyStoragePopup = 9,
        SelectItemTypePanel = 10
    };
    static constexpr const char* kCursorName = "StorageNavCursor";
    static constexpr const char* kPanelPath = "Canvas/StoragePanel";
    static constexpr int kDefaultColumns = 6;

    void start() override;
    // After the panel opened: the first filter tab, the grids' saved places at their first
    // cells, the page shown; the cursor on the bag grid's first cell, or on the tabs when the bag
    // grid is empty.
    void Activate();
    // The panel closed: a held button is let go, the skill info box hidden, the cursor hidden.
    void Deactivate();

    // One step in the current zone; true when the zone, a position or the tab changed.
    bool MoveDirection(int dx, int dy);
    // The current zone's action on what the cursor is on.
    void ConfirmSelection();
    // The filter tab one step `dir` away (no wrap); the cursor then stands on the tabs.
    void ChangeInvenTab(int dir);

    // Columns of a grid: the fixed count of its layout, else how many cells fit the viewport; 6
    // without a layout or a viewport.
    static int GetColumnsForGrid(const rt::GameObject* contents, const rt::GameObject* viewport);

    rt::GameObject* CursorTarget() const { return highlight.target.get(); }
    const nav::CursorHighlight& Highlight() const { return highlight; }
    rt::GameObject* HeldButton() const { return heldDownButton.widget.get(); }
    bool Inert() const { return !storageTf || !invenTf; }

    // ------------------------------------------------------------ state
    FocusZone currentZone = FocusZone::InvenGrid;
    int invenGridCursor = 0;
    int storageGridCursor = 0;
    std::vector<int> invenVisibleIndices;
    std::vector<int> storageVisibleIndices;
    int invenTabIndex = 0;
    int storageSlotIndex = 0;
    int invenBottomIndex = 0;
    int storageBottomIndex = 0;
    int savedInvenGridCursor = 0;
    int savedStorageGridCursor = 0;
    int invenColumnsPerRow = kDefaultColumns;
    int storageColumnsPerRow = kDefaultColumns;

    std::vector<rt::GameObject*> popupActiveButtons;
    int popupNavIndex = 0;
    int prevPopupNavIndex = -1;
    bool wasItemDetailOpen = false;
    bool wasBuyStorageOpen = false;
    bool wasSelectItemTypeOpen = false;
    bool wasSelectedModeOnWithInvenLastFrame = false;
    std::vector<rt::GameObject*> subPanelButtons;
    int subPanelNavIndex = 0;
    rt::Ref<rt::GameObject> lastSubPanel;

    nav::RepeatState keyRepeat;
    nav::RepeatState stickRepeat;

protected:
    void Step() override;

private:
    StorageUI* Storage() const;
    InventoryUI* Inventory() const;
    void FindWidgets();
    bool GamepadMode() const;
    void RecalculateColumns();
    void RebuildVisibleIndices();
    void RebuildInvenVisibleIndices();
    void RebuildStorageVisibleIndices();
    void ResetRepeatTimers();

    void HandleGamepadNavigation();
    void HandleKeyboardNavigation();
    bool Move(rt::Vec2i d) { return MoveDirection(d.x, d.y); }

    void MoveInInvenTabs(int dx, int dy);
    void MoveInInvenGrid(int dx, int dy);
    void MoveInInvenBottom(int dx, int dy);
    void MoveInInvenCloseBtn(int dx, int dy);
    void MoveInStorageSlots(int dx, int dy);
    void MoveInStorageGrid(int dx, int dy);
    void MoveInStorageBottom(int dx, int dy);
    void MoveInStorageCloseBtn(int dx, int dy);

    void SwitchToStorageSlots();
    void SwitchToStorageGrid();
    void SwitchToStorageBottom();
    void SwitchToInvenGridSameRow();
    void SwitchToInvenBottom();
    void EnterInvenGridLastRow();

    int InvenTabCount() const;
    rt::GameObject* GetInvenTabTransform(int i) const;
    const char* PageBarName() const;
    std::vector<rt::GameObject*> GetActiveStorageSlotTransforms(int count) const;
    rt::GameObject* GetStorageSlotTransform(int i) const;
    std::vector<rt::GameObject*> GetInvenBottomButtons() const;
    std::vector<rt::GameObject*> GetStorageBottomButtons() const;
    bool CloseButtonShown(const rt::GameObject* close) const;

    rt::GameObject* ZoneTarget() const;
    void UpdateCursorVisual();
    void EnsureInvenItemVisible();
    void EnsureStorageItemVisible();
    int FindNearestInList(const std::vector<rt::GameObject*>& buttons, int current, rt::Vec2i dir) const;

    rt::GameObject* GetGradeResetPanel() const;
    rt::GameObject* GetWarningLegendPanel() const;
    bool IsSelectItemTypePanelOpen() const;
    bool DetailPopupOpen() const;
    // A direction and a confirm / cancel pressed this frame, as the overlays read them.
    rt::Vec2i OverlayInput(bool& confirm, bool& cancel) const;
    void HandleSubPanelNavigation(rt::GameObject* panel, const char* defaultName);
    void TryCloseSubPanelViaButton(rt::GameObject* panel);
    void CollectPopupActiveButtons();
    void HandleItemDetailPopup();
    void UpdatePopupCursor();
    void HandleSkillIconHover(int index);
    int GetSkillIconType(int index) const;
    void ReleaseSkillInfo();

    rt::Ref<rt::GameObject> storagePanel;
    rt::Ref<rt::GameObject> invenTf;
    rt::Ref<rt::GameObject> storageTf;
    rt::Ref<rt::GameObject> invenTabParent;
    rt::Ref<rt::GameObject> invenScroll;
    rt::Ref<rt::GameObject> invenContentsTf;
    rt::Ref<rt::GameObject> storageScroll;
    rt::Ref<rt::GameObject> storageContentsTf;
    rt::Ref<rt::GameObject> buyStoragePopupTf;
    rt::Ref<rt::GameObject> invenCloseBtnTf;
    rt::Ref<rt::GameObject> storageCloseBtnTf;
    rt::Ref<rt::GameObject> popupItemDetailObj;
    rt::Ref<rt::GameObject> popupItemDetailFirst;
    rt::Ref<rt::GameObject> popupItemDetailSecond;
    rt::Ref<rt::GameObject> popupMenuBtParent;
    nav::CursorHighlight highlight;
    nav::HeldButton heldDownButton;
    mutable std::vector<rt::Vec2> points_;  // kept, so that no frame allocates
};

}  // namespace game
