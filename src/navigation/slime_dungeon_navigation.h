// The slime dungeon's keyboard and pad cursor (see panel_navigation.h), one component on
// "GameManager" beside SlimeDungeonPopupUI and PortalUI. It serves two screens: the entry popup
// ("Canvas"/"SlimeDungeonPopup": its menu, its drop list and the item picker over it) and the
// result popup ("Canvas"/"SlimeDungeonResultPopup"), which registers itself while it shows a
// result. The router calls HandleNavigation once per frame while either shows and leaves a
// consumed confirm or cancel alone.
//
// A highlight frame "SlimeDungeonNavCursor" (kept out of any layout group of its target) stands on
// one target of the current zone:
//  - MainPopup: the popup's buttons, gathered depth first ("ExitBt", "ReEnterBt" and the
//    decorations never count); the first opening starts on "MenuButtons"/"MoveBt". Left or right
//    may land on a drop slot (the zone becomes DropInfo), up and down stay in the menu. Tab (or
//    the pad's left shoulder) enters the drop list when it shows a slot. Confirm presses the
//    target as a tap would; cancel closes the popup and a portal panel open beneath it.
//  - DropInfo: the drop slots; left or right may go back to the menu, confirm does nothing, cancel
//    or Tab returns to the menu target it left.
//  - InventoryGrid: the picker's cells; a move may land on the bottom row. Confirm touches the
//    cell (its item goes to the first free option slot); cancel restores the option slots as they
//    were when the picker opened and closes it.
//  - InvenBottom: the picker's option slots "0".."3", then its other buttons; confirm on a slot
//    empties it, on a button presses it; cancel as in the cells; an empty row sends the cursor
//    back to the cells.
//  - ResultPanel: "OkBt", the earned items, "Button_Close"; confirm on an item does nothing, on a
//    button presses it, with nothing usable (or on cancel) the popup closes.
// Drop slots and earned items show their tooltips while the cursor stands on them, as a mouse
// pointer over them would. A direction picks the nearest target ahead by world position (along
// plus twice across); the cursor keeps its zone and targets while the popup is closed and
// reopened. Nothing answers while a tutorial modal is open.
#pragma once

#include <vector>

#include "input/nav_input.h"
#include "navigation/panel_navigation.h"
#include "navigation/popup_cursor_kit.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class PortalUI;
class SlimeDungeonPopupUI;
class SlimeDungeonResultUI;

class SlimeDungeonNavigation : public PanelNavigation {
public:
    enum class FocusZone { None = 0, MainPopup = 1, DropInfo = 2, InventoryGrid = 3, InvenBottom = 4, ResultPanel = 5 };
    static constexpr const char* kCursorName = "SlimeDungeonNavCursor";

    // Called by the result popup when it shows a result: the cursor on "OkBt" (else
    // "Button_Close").
    void RegisterResultUI(SlimeDungeonResultUI* resultUI);
    // Called by the result popup when it closes: its hover ended, its parts forgotten.
    void UnregisterResultUI();
    bool IsResultPanelActive() const;
    // Takes over the entry popup: the menu, its first target.
    void Activate();
    // Lets go: hovers ended, the cursor hidden, no zone.
    void Deactivate();

    rt::GameObject* CursorTarget() const { return highlight.Target(); }
    bool CursorShowing() const { return highlight.Showing(); }
    rt::GameObject* HoveredDrop() const { return dropLastHovered.get(); }
    rt::GameObject* HoveredResultItem() const { return resultLastHoveredItem.get(); }
    const SlimeDungeonResultUI* RegisteredResult() const { return registeredResultUI.get(); }

    FocusZone currentZone = FocusZone::None;
    std::vector<rt::GameObject*> mainAllButtons;
    rt::Ref<rt::GameObject> mainCurrent;
    std::vector<rt::GameObject*> dropAllItems;
    rt::Ref<rt::GameObject> dropCurrent;
    std::vector<rt::GameObject*> invenGridItems;
    rt::Ref<rt::GameObject> invenGridCurrent;
    std::vector<rt::GameObject*> invenBottomButtons;
    int invenBottomIdx = 0;
    std::vector<rt::GameObject*> resultItems;
    rt::Ref<rt::GameObject> resultCurrent;
    NavDirectionInput dirInput;

protected:
    void Step() override;

private:
    void EnsureRefs();
    void EnsurePaths();
    void LookUpResultParts();

    void EnterZone(FocusZone zone);
    void RefreshMainButtons();
    void CollectMainButtonsRecursive(const rt::GameObject* parent);
    void RefreshDropItems();
    void RefreshGridItems();
    void RefreshBottomButtons();
    std::vector<rt::GameObject*> ResultTargets();
    rt::GameObject* DefaultMainTarget() const;

    void HandleMainPopupInput(rt::Vec2i dir, bool confirm, bool cancel, bool tab);
    void HandleDropInput(rt::Vec2i dir, bool confirm, bool cancel, bool tab);
    void HandleGridInput(rt::Vec2i dir, bool confirm, bool cancel);
    void HandleBottomInput(rt::Vec2i dir, bool confirm, bool cancel);
    void HandleResultInput(rt::Vec2i dir, bool confirm, bool cancel);
    void PlaceOnResultTarget(rt::GameObject* target);

    void MoveCursorTo(rt::GameObject* target, bool scroll = false);
    void HideCursor() { highlight.Hide(); }
    void HoverDrop(rt::GameObject* slot);
    void HoverResult(rt::GameObject* item);
    void EndResultHover();
    void ClearAllHover();
    static bool TabPressed();

    rt::Ref<SlimeDungeonPopupUI> slimeDungeonPopupUI;
    rt::Ref<PortalUI> portalUI;
    bool refsInitialized = false;
    rt::Ref<SlimeDungeonResultUI> registeredResultUI;
    rt::Ref<rt::GameObject> resultPanelRoot;
    rt::Ref<rt::GameObject> resultOkBtTf;
    rt::Ref<rt::GameObject> resultCloseBtTf;
    rt::Ref<rt::GameObject> resultContents;
    rt::Ref<rt::GameObject> resultLastHoveredItem;
    nav::PopupHighlight highlight{{}, kCursorName};
    rt::Ref<rt::GameObject> slimePopupRoot;
    rt::Ref<rt::GameObject> slimeMainPopup;
    rt::Ref<rt::GameObject> dropItemParent;
    rt::Ref<rt::GameObject> invenPopupInner;
    rt::Ref<rt::GameObject> invenBtnClose;
    rt::Ref<rt::GameObject> invenContents;
    rt::Ref<rt::GameObject> invenPanel;
    bool pathsCached = false;
    rt::Ref<rt::GameObject> dropLastHovered;
};

}  // namespace game
