// The keyboard and pad cursor of the three item shops (the stage shop, the dark merchant's and
// the event shop), one component on "GameManager". The open shop switches it on with its kind
// (Activate) and off when it closes; the router calls it once per frame while a shop panel is
// open and leaves a consumed cancel alone.
//
// A highlight frame "ShopNavCursor" moves over the shop's eight zones: each half's close button,
// its five tabs, its item grid and its bottom buttons, plus the grade panel of the inventory half.
// Left half: close / tabs / grid / bottom (buy, select-buy) from top to bottom; right half the
// same with the inventory's bottom row (sort, select-sell; in sell mode the grade toggle,
// auto-select, sell). Confirm presses what the cursor is on, cancel leaves a mode, then closes
// the shop. The grid caches hold the shown cells only (a hidden cell is skipped, a destroyed one
// dropped) and are rebuilt before every use, so a press always reaches a live cell.
//
// While the shared item detail popup is open ("Canvas2"/"Popup_ItemDetail", zone Detail) the
// cursor walks the popup's usable buttons (those of the item's card "Popup" and of the shown
// comparison card "Popup_Second", none inside their scroll views), starting on the shop's menu
// row: a direction picks the nearest button in a cone by screen distance (along plus twice
// across), vertical first; confirm presses the button as a touch would, holding a button with a
// pointer-down trigger (the count buttons) until confirm is released; cancel closes the popup.
// When the popup closes the cursor returns to the grid of the half it came from, at its cell.
// The grade reset popup opened from the card is driven as a sub-panel (its buttons, scroll views
// included, from "ResetItem"; cancel closes it only); the grade information panel closes on
// confirm or cancel. A held button is released on every way out (confirm released, another
// press, the popup or the shop closed, the navigator switched off).
//
// Every screen-specific question goes through the operations below, which dispatch on the shop
// being served; with none (or a missing screen) they answer null, false, 0 or five tabs.
#pragma once

#include <vector>

#include "navigation/nav_toolkit.h"
#include "navigation/shop_cursor_kit.h"
#include "navigation/panel_navigation.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class InventoryUI;
class ShopUI;
class SoundEffectManager;

class ShopNavigation : public PanelNavigation {
public:
    enum class ActiveShop { None = 0, Normal = 1, Dark = 2, Event = 3 };
    enum class FocusZone {
        ShopClose = 0,
        ShopTabs = 1,
        ShopGrid = 2,
        ShopBottom = 3,
        InvenClose = 4,
        InvenTabs = 5,
        InvenGrid = 6,
        InvenBottom = 7,
        GradePanel = 8,
        Detail = 9
    };
    static constexpr const char* kCursorName = "ShopNavCursor";

    // One shown cell of a grid: its index in the shop's cell array and the cell.
    struct NavItem {
        int originalIndex = 0;
        rt::Ref<rt::GameObject> obj;
    };

    // Switched on by the opening shop / off by its closing (and by the router after it closed a
    // shop). The cursor is placed by the next frame.
    void Activate(ActiveShop type);
    void Deactivate();
    // After the router toggled the sell selection or sold by a shortcut: while active, the cursor
    // goes to the last button of the inventory half's bottom row.
    void OnSelectedModeChanged();

    // One step in a grid of `total` cells in rows of `columns` (horizontal first), or -1.
    static int NavigateGrid(int current, rt::Vec2i dir, int total, int columns);
    // The columns of a grid layout on `parent`: floor((W - L - R + S) / (C + S)), at least 1.
    static int DetectColumns(const rt::GameObject* parent);

    // ------------------------------------------------------------ the open shop's operations
    ShopUI* Shop() const;
    bool IsPanelOn() const;
    // The shop's itemDetailPopupOn while the main detail popup is shown; a flag left set with the
    // popup hidden is cleared.
    bool IsDetailPopupOn();
    bool IsSelectedModeOn() const;
    bool IsSelectedModeOnWithShopPanel() const;
    int GetShopTabCount() const;
    int GetInvenTabCount() const;
    int GetCurrentShopTabIndex() const;
    int GetCurrentInvenTabIndex() const;
    rt::GameObject* GetShopTabButton(int i) const;
    rt::GameObject* GetInvenTabButton(int i) const;
    rt::GameObject* GetDetailMenuButtonParent() const;
    void CallCancelItemDetailPopup();

    // ------------------------------------------------------------ the item detail popup
    // The best button from `current` in `dir` (a unit step) by screen position: candidates lie
    // within the cone (cos above 0.3) and score the distance along plus twice the distance across;
    // a tie keeps the earlier one. FindNearestInDirection answers -1 when none qualifies or
    // `current` is outside the list, FindNearestInList answers `current` then.
    int FindNearestInDirection(int current, rt::Vec2i dir);
    static int FindNearestInList(const std::vector<rt::GameObject*>& list, int current, rt::Vec2i dir);
    static rt::Vec2 GetScreenPos(const rt::GameObject* widget) { return nav::ScreenPos(widget); }
    // The popup's usable buttons (the card, then the shown comparison card; scroll views skipped).
    void CollectPopupActiveButtons();
    // The first collected button on the shop's menu row (or below it), else 0.
    int FindFirstMenuButton() const;
    // "ResetGradePanel"/"Popup" beside the item's card, or null.
    rt::GameObject* GetGradeResetPanel() const;
    // Confirm is held: the pad's UI confirm in gamepad mode, else Space or Enter.
    static bool IsConfirmHeld() { return nav::IsConfirmHeld(); }
    void ReleaseHeldButton() { nav::ReleaseHeldButton(heldDownButton); }
    rt::GameObject* HeldButton() const { return heldDownButton.widget.get(); }

    // ------------------------------------------------------------ state
    rt::Ref<ShopUI> shopUI;
    rt::Ref<ShopUI> darkShopUI;
    rt::Ref<ShopUI> eventShopUI;
    rt::Ref<InventoryUI> inventoryUI;
    bool refsInitialized = false;
    ActiveShop activeShop = ActiveShop::None;
    FocusZone currentZone = FocusZone::ShopGrid;
    bool isActive = false;
    std::vector<NavItem> cachedShopItems;
    std::vector<NavItem> cachedInvenItems;
    int shopGridIndex = 0;
    int invenGridIndex = 0;
    int shopColumns = 1;
    int invenColumns = 1;
    int shopTabIndex = 0;
    int invenTabIndex = 0;
    std::vector<rt::GameObject*> shopBottomButtons;
    std::vector<rt::GameObject*> invenBottomButtons;
    int shopBottomIndex = 0;
    int invenBottomIndex = 0;
    int gradeIndex = 0;
    bool needsInitialCursor = false;
    // The popup zone.
    std::vector<rt::GameObject*> popupActiveButtons;
    int popupNavIndex = 0;
    FocusZone zoneBeforeDetail = FocusZone::ShopGrid;
    rt::Ref<rt::GameObject> popupMainPopup;
    rt::Ref<rt::GameObject> popupSecondPopup;
    std::vector<rt::GameObject*> subPanelButtons;
    int subPanelNavIndex = 0;
    rt::Ref<rt::GameObject> lastSubPanel;
    nav::HeldButton heldDownButton;
    // The highlight, the direction reader and the sounds, shared with the Zirl shop's cursor.
    nav::ShopCursorKit cursor;

    // The widget the cursor was last moved onto.
    rt::GameObject* CursorTarget() const { return cursor.Target(); }

protected:
    void Step() override;

private:
    void EnsureRefs();
    void RefreshCachedItems();
    void RefreshShopBottomButtons();
    void RefreshInvenBottomButtons();
    void MoveCursorTo(rt::GameObject* target);
    void HideCursor() { cursor.Hide(); }
    void PlayMove();
    void PlayConfirm();
    // Sets the zone, moves onto the widget when it exists and plays the move sound.
    void MoveTo(FocusZone zone, rt::GameObject* target);

    void GoToShopGrid();
    void GoToInvenGrid();
    void GoToInvenGridLast();
    void GoToShopBottom();
    void GoToInvenBottom();
    void GoToShopTabs();
    void GoToInvenTabs();

    void HandleClose(rt::Vec2i dir, bool confirm, bool shopHalf);
    void HandleTabs(rt::Vec2i dir, bool confirm, bool cancel, bool shopHalf);
    void HandleGrid(rt::Vec2i dir, bool confirm, bool cancel, bool shopHalf);
    void HandleShopBottom(rt::Vec2i dir, bool confirm, bool cancel);
    void HandleInvenBottom(rt::Vec2i dir, bool confirm, bool cancel);
    void HandleGradePanel(rt::Vec2i dir, bool confirm, bool cancel);
    rt::GameObject* GradeChoice(int n) const;
    void CloseShop();

    void FindPopupRefs();
    void InvokeButtonSmart(rt::GameObject* widget) { nav::InvokeButtonSmart(heldDownButton, widget); }
    // The return from a sub-panel, the entry into and the exit from the popup zone.
    void UpdateDetailZone();
    void ReturnFromDetail();
    void HandleDetailInput(rt::Vec2i dir, bool confirm, bool cancel);
    void HandleSubPanelNavigation(rt::GameObject* panel, const char* defaultButtonName, rt::Vec2i dir, bool confirm,
                                  bool cancel);
    std::vector<rt::Vec2> points_;  // kept, so that no frame allocates
};

}  // namespace game
