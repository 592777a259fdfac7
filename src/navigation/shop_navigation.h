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
// While the shared item detail popup is open the cursor waits where it was: the popup's buttons
// are not reached by the cursor yet (the router's cancel closes the popup).
//
// Every screen-specific question goes through the operations below, which dispatch on the shop
// being served; with none (or a missing screen) they answer null, false, 0 or five tabs.
#pragma once

#include <vector>

#include "input/nav_input.h"
#include "navigation/nav_toolkit.h"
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

    // ------------------------------------------------------------ state
    rt::Ref<ShopUI> shopUI;
    rt::Ref<ShopUI> darkShopUI;
    rt::Ref<ShopUI> eventShopUI;
    rt::Ref<InventoryUI> inventoryUI;
    rt::Ref<SoundEffectManager> soundEffectManager;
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
    NavDirectionInput dirInput;
    nav::CursorHighlight highlight;
    // Move and confirm sounds played (each only with a sound player).
    int moveSoundCount = 0;
    int confirmSoundCount = 0;

    // The widget the cursor was last moved onto.
    rt::GameObject* CursorTarget() const { return highlight.target.get(); }

protected:
    void Step() override;

private:
    void EnsureRefs();
    void RefreshCachedItems();
    void RefreshShopBottomButtons();
    void RefreshInvenBottomButtons();
    void MoveCursorTo(rt::GameObject* target);
    void HideCursor() { highlight.Hide(); }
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
};

}  // namespace game
