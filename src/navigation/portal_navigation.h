// The portal panel's keyboard and pad cursor (see panel_navigation.h), one component on
// "GameManager" beside PortalUI. The router calls HandleNavigation once per frame while the
// panel is open and leaves a consumed confirm or cancel alone; the navigator takes over the
// panel by itself when it finds it open and lets go when it finds it closed.
//
// A highlight frame "PortalNavCursor" moves between the targets of the topmost open part of the
// panel, looked at in this order each frame: the move confirmation ("Button_OK",
// "Button_CANCEL", left and right only), the boss-drop popup of the current tower (its close
// and retry buttons and the drop slots), the general drop info popup (close, then the "Unique"
// and "Legend" rows; left and right stay in a row), the quick-retry panel, and the main popup
// ("Button_Close", "Button_Info", "ViewLevelInfoBt", the difficulty arrows "MinusBt" / "PlusBt"
// and the floor buttons "F1".."F9"). A direction picks the nearest target ahead by screen
// distance (along plus twice across); confirm presses the target as a tap would (a button that
// is not interactable does nothing); cancel closes the open popup, or the panel. A drop slot
// under the cursor shows its item's information box as a mouse pointer over it would. Q and E
// step the difficulty down and up in the main popup (Q when both are pressed); a cursor on a
// floor then moves to the highest floor that can be chosen.
//
// The first opening starts on the floor where the player stands when it can be chosen, else the
// highest floor that can, else the first target. The cursor keeps its place while the panel is
// closed and reopened. Nothing answers while a tutorial modal is open. The move confirmation's
// buttons may also be named "OkBt" and "CancelBt", as the panel names them.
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

class PortalUI;

class PortalNavigation : public PanelNavigation {
public:
    enum class FocusZone { None = 0, MainPopup = 1, CheckPanel = 2, ThisDropInfo = 3, DropInfo = 4, QuickRetry = 5 };
    static constexpr const char* kCursorName = "PortalNavCursor";
    static constexpr const char* kPanelPath = "Canvas/PortalPanel";

    // Takes over the open panel: the main popup, its default target.
    void Activate();
    // Lets go: hovers ended, the cursor hidden, no zone.
    void Deactivate();

    rt::GameObject* CursorTarget() const { return highlight.target.get(); }
    const nav::CursorHighlight& Highlight() const { return highlight; }
    rt::GameObject* HoveredSlot() const;

    FocusZone currentZone = FocusZone::None;
    std::vector<rt::GameObject*> mainAllButtons;
    rt::Ref<rt::GameObject> mainCurrent;
    std::vector<rt::GameObject*> checkButtons;
    int checkIdx = 0;
    std::vector<rt::GameObject*> thisDropAllButtons;
    rt::Ref<rt::GameObject> thisDropCurrent;
    rt::Ref<rt::GameObject> thisDropLastHovered;
    std::vector<rt::GameObject*> dropInfoAllButtons;
    rt::Ref<rt::GameObject> dropInfoCurrent;
    rt::Ref<rt::GameObject> dropInfoLastHovered;
    std::vector<rt::GameObject*> quickRetryButtons;
    rt::Ref<rt::GameObject> quickRetryCurrent;
    NavDirectionInput dirInput;

protected:
    void Step() override;

private:
    PortalUI* Portal() const;
    void EnsureRefs();
    rt::GameObject* PanelRoot() const;
    rt::GameObject* MainPopup() const;
    rt::GameObject* MainTarget(const char* name) const;

    void EnterZone(FocusZone zone);
    void RefreshMainButtons();
    void RefreshCheckButtons();
    void RefreshThisDropButtons();
    void RefreshDropInfoButtons();
    void RefreshQuickRetryButtons();
    rt::GameObject* DefaultMainTarget() const;
    rt::GameObject* HighestInteractableFloor() const;
    rt::GameObject* DefaultThisDropTarget() const;
    rt::GameObject* DefaultDropInfoTarget() const;
    rt::GameObject* PreferredQuickRetryTarget() const;

    void HandleMainPopupInput(rt::Vec2i dir, bool confirm, bool cancel);
    bool HandleQuickMinusPlus();
    void HandleCheckPanel(rt::Vec2i dir, bool confirm, bool cancel);
    void HandleThisDropInfo(rt::Vec2i dir, bool confirm, bool cancel);
    void HandleDropInfo(rt::Vec2i dir, bool confirm, bool cancel);
    void HandleQuickRetry(rt::Vec2i dir, bool confirm, bool cancel);

    void MoveCursorTo(rt::GameObject* target, bool scroll);
    void HideCursor() { highlight.Hide(); }
    rt::GameObject* FindNearestButton(rt::GameObject* from, rt::Vec2i dir, const std::vector<rt::GameObject*>& candidates) const;
    // Hovers `target` in the popup of `last` (slots of that popup only).
    void Hover(rt::Ref<rt::GameObject>& last, rt::GameObject* target, bool thisDrop);
    void ClearAllHover();

    rt::Ref<PortalUI> portalUI;
    bool refsInitialized = false;
    nav::CursorHighlight highlight;
    mutable std::vector<rt::Vec2> points_;
};

}  // namespace game
