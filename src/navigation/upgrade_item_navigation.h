// The blacksmith's upgrade panel cursor (UpgradeItemUI, on "GameManager"), for keyboard and pad.
// A highlight frame "UpgradeNavCursor" moves over five zones: the close button, the item-type
// tabs, the item grid, the upgrade button and the sort button under the grid. Directions come
// from the navigator's own NavDirectionInput, confirm and cancel from NavInput (Enter confirms
// too).
//
//   Close:     down to the tabs; confirm or cancel closes the panel.
//   Tabs:      up to close, down or confirm to the grid, left / right show the neighbouring item
//              type (nothing past either end); cancel closes.
//   Grid:      grid steps; up from the top row to the tabs, down past the last row to the sort
//              button, left from column 0 to the upgrade button while an item is selected;
//              confirm selects the cell's item and goes to the upgrade button; cancel closes.
//   UpgradeBt: confirm upgrades one level; right or cancel returns to the grid (cancel is used,
//              so the panel stays open).
//   Bottom:    up to the last grid entry; confirm re-sorts and the grid position restarts at the
//              first entry while the cursor stays on the sort button; cancel closes.
//
// The panel opening activates it (UpgradeItemUI::SetUpgradeItemPanel); until the grid shows its
// first cell the navigator only waits, so an empty bag gives no cursor and the router's Escape
// still closes the panel. Every press goes through the screen's own handlers.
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

class SoundEffectManager;
class UpgradeItemUI;

class UpgradeItemNavigation : public PanelNavigation {
public:
    enum class FocusZone { Close = 0, Tabs = 1, Grid = 2, UpgradeBt = 3, Bottom = 4 };
    struct NavItem {
        int originalIndex = 0;
        rt::Ref<rt::GameObject> transform;
    };
    static constexpr const char* kCursorName = "UpgradeNavCursor";

    // Starts on the first grid entry of the first tab once the grid shows one.
    void Activate();
    // Hides the cursor and stops handling.
    void Deactivate();

    // The grid's columns as laid out (1 without a grid layout).
    static int DetectColumns(const rt::GameObject* parent);

    rt::GameObject* CursorTarget() const { return highlight.target.get(); }
    bool CursorShown() const { return highlight.Showing(); }

    FocusZone currentZone = FocusZone::Close;
    std::vector<NavItem> cachedItems;
    int gridIndex = 0;
    int gridColumns = 1;
    int tabIndex = 0;
    bool needsInitialCursor = false;
    bool isActive = false;
    NavDirectionInput dirInput;

protected:
    void Step() override;

private:
    void EnsureRefs();
    UpgradeItemUI* Screen() const { return upgradeItemUI.get(); }
    void RefreshGridCache();
    int GetTabCount() const;
    rt::GameObject* TabButton(int i) const;
    rt::GameObject* PanelChild(const char* path) const;
    rt::GameObject* CloseButton() const;
    void MoveCursorTo(rt::GameObject* target);
    void ClosePanel();

    void GoToTabs();
    void GoToClose();
    void GoToUpgradeBt();
    void GoToBottom();
    void GoToGrid();
    void GoToGridLast();

    void HandleClose(rt::Vec2i dir, bool confirm, bool cancel);
    void HandleTabs(rt::Vec2i dir, bool confirm, bool cancel);
    void HandleGrid(rt::Vec2i dir, bool confirm, bool cancel);
    void HandleUpgradeBt(rt::Vec2i dir, bool confirm, bool cancel);
    void HandleBottom(rt::Vec2i dir, bool confirm, bool cancel);

    rt::Ref<UpgradeItemUI> upgradeItemUI;
    rt::Ref<SoundEffectManager> soundEffectManager;
    nav::CursorHighlight highlight;
    bool refsInitialized = false;
};

}  // namespace game
