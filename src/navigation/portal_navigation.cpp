/*
 * Moves a highlight cursor over the portal panel and its popups and turns keys into presses on
 * PortalUI. On each frame Step reads the portal's open flags, chooses one focus zone, lets
 * EnterZone prepare it, and hands that zone's handler the direction, confirm and cancel. Handlers
 * gather their buttons from the scene again before relying on them, because a press can show, hide
 * or disable widgets. The zones keep separate current targets but share one highlight frame.
 * cancelConsumed records that a confirm, cancel or quick key was used up, and the last hovered
 * drop slots are remembered so that they get their pointer exit.
 */
#include "navigation/portal_navigation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "dungeon/portal_ui.h"
#include "input/new_input.h"
#include "navigation/popup_cursor_kit.h"
#include "navigation/shop_cursor_kit.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/ui.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {

namespace {

// The button on `target`, or failing that the first one below it.
rt::Button* ButtonOf(rt::GameObject* target) {
    // The search goes depth first and includes hidden children, unlike nav::OwnOrChildButton;
    // Press tests afterwards whether the button found is shown.
    if (!target) return nullptr;
    if (rt::Button* own = target->getComponent<rt::Button>()) return own;
    for (rt::GameObject* child : target->children())
        if (rt::Button* below = ButtonOf(child)) return below;
    return nullptr;
}

// Presses the target's button as a tap would: only a shown, interactable one acts.
void Press(rt::GameObject* target) {
    rt::Button* button = ButtonOf(target);
    if (button && nav::IsShown(&button->gameObject()) && button->interactable()) button->click();
}

// Looks at the widget's own button and not below it, and answers false for null, so results of
// find can be passed in directly.
bool InteractableButtonOn(const rt::GameObject* go) {
    const rt::Button* button = go ? go->getComponent<rt::Button>() : nullptr;
    return button && button->interactable();
}

// A floor button: "F" then a digit.
bool IsFloorButton(const rt::GameObject* go) {
    // Just the first two characters count: "F3" and "F12" pass, "FocusTx" does not.
    if (!go) return false;
    const std::string_view name = go->name();
    return name.size() >= 2 && name[0] == 'F' && name[1] >= '0' && name[1] <= '9';
}

// The nearest ancestor of `go` with one of the names, or null.
const rt::GameObject* AncestorNamed(const rt::GameObject* go, std::initializer_list<std::string_view> names) {
    // The walk starts at the parent, so a widget that itself carries one of the names is not its
    // own ancestor.
    for (const rt::GameObject* at = go ? go->parent() : nullptr; at; at = at->parent())
        for (std::string_view name : names)
            if (at->name() == name) return at;
    return nullptr;
}

// Separates the item slots, which react to hovering, from the close and retry buttons of the same
// popup, which react to a press.
bool IsThisDropSlot(const rt::GameObject* go) { return AncestorNamed(go, {"DropItems"}) != nullptr; }
bool IsDropInfoSlot(const rt::GameObject* go) { return AncestorNamed(go, {"Unique", "Legend"}) != nullptr; }

// The first of `names` (paths below `parent`) that finds a widget.
rt::GameObject* FirstFound(rt::GameObject* parent, std::initializer_list<const char*> names) {
    // Existence decides here, not visibility; callers that need a shown widget test for it
    // themselves.
    if (!parent) return nullptr;
    for (const char* name : names)
        if (rt::GameObject* found = parent->find(name)) return found;
    return nullptr;
}

void AddActiveChildren(rt::GameObject* parent, std::vector<rt::GameObject*>& out) {
    if (!parent) return;
    for (rt::GameObject* child : parent->children())
        if (nav::IsShown(child)) out.push_back(child);
}

bool ConfirmPressed() {
    return NavInput::ConfirmPressed() ||
           (!TutorialUIHelpers::IsAnyModalOpen() && (NewInput::KDown(rt::Key::Enter) || NewInput::KDown(rt::Key::NumpadEnter)));
}
bool CancelPressed() { return NavInput::CancelPressed(); }

}  // namespace

// ------------------------------------------------------------------ references

PortalUI* PortalNavigation::Portal() const { return portalUI.get(); }

void PortalNavigation::EnsureRefs() {
    // The portal is looked up again on later calls until it is found, while the highlight is made
    // here once. MoveCursorTo makes a new one if the cursor object has gone since.
    if (!portalUI) portalUI = gameObject().getComponent<PortalUI>();
    if (refsInitialized) return;
    highlight.Create(gameObject(), kCursorName);
    refsInitialized = true;
}

// The panel has to be found while it is closed too, hence the search through inactive objects.
// Nothing is cached, so each caller sees the scene as it is now.
rt::GameObject* PortalNavigation::PanelRoot() const { return scene().findIncludingInactive(kPanelPath); }

rt::GameObject* PortalNavigation::MainPopup() const {
    rt::GameObject* root = PanelRoot();
    // The inner popup is tried first because a plain "Popup" would also match its outer wrapper
    // when the two are nested.
    return FirstFound(root, {"Popup/Popup", "Popup"});
}

rt::GameObject* PortalNavigation::MainTarget(const char* name) const {
    rt::GameObject* popup = MainPopup();
    if (!popup) return nullptr;
    return popup->find(name);
}

rt::GameObject* PortalNavigation::HoveredSlot() const {
    if (thisDropLastHovered) return thisDropLastHovered.get();
    return dropInfoLastHovered.get();
}

// ------------------------------------------------------------------ activation

void PortalNavigation::Activate() {
    // Starts at the default target whatever was selected before, whereas the takeover in Step
    // keeps an earlier target that is still usable. If the panel is not on, the next Step
    // deactivates again.
    EnsureRefs();
    cancelConsumed = false;
    active = true;
    currentZone = FocusZone::MainPopup;
    RefreshMainButtons();
    mainCurrent = DefaultMainTarget();
    if (mainCurrent) MoveCursorTo(mainCurrent.get(), true);
}

void PortalNavigation::Deactivate() {
    // mainCurrent is left as it is, which lets Step return to the same button when the panel opens
    // again.
    active = false;
    ClearAllHover();
    HideCursor();
    currentZone = FocusZone::None;
}

// ------------------------------------------------------------------ each frame

void PortalNavigation::Step() {
    EnsureRefs();
    PortalUI* portal = Portal();
    if (!portal) return;
    if (!active) {
        // The panel can be opened without a call to Activate, so the navigator takes over here by
        // itself. The cursor must be placed at this point: currentZone becomes MainPopup, and
        // EnterZone does nothing for a zone that is already current.
        if (!portal->panelOn) return;
        active = true;
        currentZone = FocusZone::MainPopup;
        RefreshMainButtons();
        // Needs the fresh list from the line before; a remembered button that has been hidden or
        // disabled since then gives way to the default.
        if (!(nav::Listed(mainAllButtons, mainCurrent.get()) && nav::IsShown(mainCurrent.get()))) mainCurrent = DefaultMainTarget();
        if (mainCurrent) MoveCursorTo(mainCurrent.get(), true);
    }
    cancelConsumed = false;
    if (!portal->panelOn) {
        Deactivate();
        return;
    }
    FocusZone zone = FocusZone::MainPopup;
    // The flags can be set together, so the order ranks the popups: with both
    // clickOtherStagePopupOn and quickRetryPanelOn set, the check panel gets the input.
    if (portal->clickOtherStagePopupOn) zone = FocusZone::CheckPanel;
    else if (portal->thisDropInfoPopupOn) zone = FocusZone::ThisDropInfo;
    else if (portal->clickDropInfoPopupOn) zone = FocusZone::DropInfo;
    else if (portal->quickRetryPanelOn || portal->quickRetryBottomOn) zone = FocusZone::QuickRetry;
    // Comes before the input is handled, so that on the frame a popup opens its handler already
    // finds its buttons and a starting target.
    EnterZone(zone);
    // One direction a frame (the reader keeps its own repeat), then confirm, then cancel.
    const rt::Vec2i dir = dirInput.GetDirection();
    // The handlers test the direction first and return, so a confirm or cancel arriving together
    // with a direction is not acted on in that frame.
    const bool confirm = ConfirmPressed();
    const bool cancel = CancelPressed();
    switch (zone) {
    case FocusZone::CheckPanel: HandleCheckPanel(dir, confirm, cancel); break;
    case FocusZone::ThisDropInfo: HandleThisDropInfo(dir, confirm, cancel); break;
    case FocusZone::DropInfo: HandleDropInfo(dir, confirm, cancel); break;
    case FocusZone::QuickRetry: HandleQuickRetry(dir, confirm, cancel); break;
    default: HandleMainPopupInput(dir, confirm, cancel); break;
    }
}

void PortalNavigation::EnterZone(FocusZone zone) {
    // Without this return every frame would put the cursor back on the zone's starting target.
    if (zone == currentZone) return;
    // Sends the pointer exit to the old zone's slot before the new zone may enter a slot of its
    // own.
    ClearAllHover();
    currentZone = zone;
    switch (zone) {
    case FocusZone::MainPopup:
        RefreshMainButtons();
        if (!(nav::Listed(mainAllButtons, mainCurrent.get()) && nav::IsShown(mainCurrent.get()))) mainCurrent = DefaultMainTarget();
        if (mainCurrent) MoveCursorTo(mainCurrent.get(), true);
        break;
    case FocusZone::CheckPanel:
        RefreshCheckButtons();
        // The check popup starts at its first button each time it opens, unlike the main popup,
        // which returns to its earlier target.
        checkIdx = 0;
        if (!checkButtons.empty()) MoveCursorTo(checkButtons.front(), false);
        break;
    case FocusZone::ThisDropInfo:
        RefreshThisDropButtons();
        thisDropCurrent = DefaultThisDropTarget();
        if (thisDropCurrent) {
            MoveCursorTo(thisDropCurrent.get(), true);
            Hover(thisDropLastHovered, thisDropCurrent.get(), true);
        }
        break;
    case FocusZone::DropInfo:
        RefreshDropInfoButtons();
        dropInfoCurrent = DefaultDropInfoTarget();
        if (dropInfoCurrent) {
            MoveCursorTo(dropInfoCurrent.get(), true);
            Hover(dropInfoLastHovered, dropInfoCurrent.get(), false);
        }
        break;
    case FocusZone::QuickRetry:
        RefreshQuickRetryButtons();
        quickRetryCurrent = PreferredQuickRetryTarget();
        if (quickRetryCurrent) MoveCursorTo(quickRetryCurrent.get(), false);
        else HideCursor();
        break;
    case FocusZone::None: break;
    }
}

// ------------------------------------------------------------------ gathering

void PortalNavigation::RefreshMainButtons() {
    // The order of filling matters: DefaultMainTarget falls back to the first entry, and the
    // earlier entry wins when two are equally near.
    mainAllButtons.clear();
    const auto add = [this](rt::GameObject* go) {
        if (!nav::IsShown(go)) return;
        // A widget without a button of its own is still listed, since Press can find one below it;
        // an own button that is not interactable rules the widget out.
        const rt::Button* button = go->getComponent<rt::Button>();
        if (button && !button->interactable()) return;
        mainAllButtons.push_back(go);
    };
    for (const char* name : {"Button_Close", "Button_Info", "ViewLevelInfoBt", "MinusBt", "PlusBt"}) add(MainTarget(name));
    rt::GameObject* popup = MainPopup();
    rt::GameObject* content = popup ? popup->find("ScrollRect/Content") : nullptr;
    for (int f = 1; f <= 9 && content; ++f) add(content->find("F" + std::to_string(f)));
}

void PortalNavigation::RefreshCheckButtons() {
    checkButtons.clear();
    rt::GameObject* root = PanelRoot();
    rt::GameObject* popup = root ? root->find("CheckPanel/Popup") : nullptr;
    // OK goes in before Cancel, so with both shown index 0 is OK and index 1 is Cancel. If OK is
    // hidden, Cancel moves up to index 0.
    for (rt::GameObject* bt : {FirstFound(popup, {"Button_OK", "OkBt"}), FirstFound(popup, {"Button_CANCEL", "CancelBt"})})
        if (nav::IsShown(bt)) checkButtons.push_back(bt);
}

void PortalNavigation::RefreshThisDropButtons() {
    thisDropAllButtons.clear();
    rt::GameObject* root = PanelRoot();
    rt::GameObject* popup = root ? root->find("ThisDropInfoPopup/Popup") : nullptr;
    if (!popup) return;
    if (rt::GameObject* close = popup->find("Button_Close"); nav::IsShown(close)) thisDropAllButtons.push_back(close);
    if (rt::GameObject* retry = FirstFound(popup, {"RetryBt", "Button_Retry", "Retry"}); nav::IsShown(retry)) thisDropAllButtons.push_back(retry);
    AddActiveChildren(popup->find("DropItems/Contents"), thisDropAllButtons);
}

void PortalNavigation::RefreshDropInfoButtons() {
    dropInfoAllButtons.clear();
    rt::GameObject* root = PanelRoot();
    rt::GameObject* popup = root ? root->find("DropInfoPopup/Popup") : nullptr;
    if (!popup) return;
    if (rt::GameObject* close = popup->find("Button_Close"); nav::IsShown(close)) dropInfoAllButtons.push_back(close);
    AddActiveChildren(popup->find("Unique/Contents"), dropInfoAllButtons);
    AddActiveChildren(popup->find("Legend/Contents"), dropInfoAllButtons);
}

void PortalNavigation::RefreshQuickRetryButtons() {
    // Cleared before the early returns, so a closed or hidden panel leaves an empty list and
    // EnterZone and HandleQuickRetry then hide the cursor.
    quickRetryButtons.clear();
    const PortalUI* portal = Portal();
    rt::GameObject* root = PanelRoot();
    if (!portal || !root) return;
    rt::GameObject* panel = nullptr;
    // The panel takes precedence over the bottom variant when both flags are set; the cancel
    // branch of HandleQuickRetry follows the same order.
    if (portal->quickRetryPanelOn) panel = FirstFound(root, {"Popup/Popup/QuickRetryPanel", "Popup/QuickRetryPanel"});
    else if (portal->quickRetryBottomOn) panel = FirstFound(root, {"Popup/Popup/QuickRetryPanelBottom", "Popup/QuickRetryPanelBottom"});
    if (!nav::IsShown(panel)) return;
    std::vector<rt::GameObject*> below;
    nav::CollectButtonsRecursive(panel, below, false);
    // The panel may carry a button itself; it is left out so that the cursor lands on the buttons
    // inside it.
    for (rt::GameObject* bt : below)
        if (bt != panel && nav::IsShown(bt)) quickRetryButtons.push_back(bt);
}

rt::GameObject* PortalNavigation::HighestInteractableFloor() const {
    rt::GameObject* popup = MainPopup();
    rt::GameObject* content = popup ? popup->find("ScrollRect/Content") : nullptr;
    // Counting down makes the first hit the highest floor: with F1 to F4 interactable the result
    // is F4.
    for (int f = 9; f >= 1 && content; --f)
        if (rt::GameObject* bt = content->find("F" + std::to_string(f)); nav::IsShown(bt) && InteractableButtonOn(bt)) return bt;
    return nullptr;
}

rt::GameObject* PortalNavigation::DefaultMainTarget() const {
    rt::GameObject* popup = MainPopup();
    rt::GameObject* content = popup ? popup->find("ScrollRect/Content") : nullptr;
    // A floor whose "FocusTx" mark is shown comes first, even below a higher one: with F4 marked
    // and F7 also interactable, F4 is chosen. Without a mark it is F7, and without any usable
    // floor the first listed button. That last step needs RefreshMainButtons to have run.
    for (int f = 9; f >= 1 && content; --f) {
        rt::GameObject* bt = content->find("F" + std::to_string(f));
        rt::GameObject* mark = bt ? bt->find("FocusTx") : nullptr;
        if (nav::IsShown(bt) && nav::IsShown(mark) && InteractableButtonOn(bt)) return bt;
    }
    if (rt::GameObject* floor = HighestInteractableFloor()) return floor;
    return mainAllButtons.empty() ? nullptr : mainAllButtons.front();
}

rt::GameObject* PortalNavigation::DefaultThisDropTarget() const {
    rt::GameObject* root = PanelRoot();
    rt::GameObject* popup = root ? root->find("ThisDropInfoPopup/Popup") : nullptr;
    // Retry, then close, then whatever is listed first. The Listed tests depend on
    // RefreshThisDropButtons having been called just before.
    if (rt::GameObject* retry = FirstFound(popup, {"RetryBt", "Button_Retry", "Retry"}); nav::IsShown(retry) && nav::Listed(thisDropAllButtons, retry))
        return retry;
    if (rt::GameObject* close = popup ? popup->find("Button_Close") : nullptr; nav::IsShown(close) && nav::Listed(thisDropAllButtons, close))
        return close;
    return thisDropAllButtons.empty() ? nullptr : thisDropAllButtons.front();
}

rt::GameObject* PortalNavigation::DefaultDropInfoTarget() const {
    rt::GameObject* root = PanelRoot();
    rt::GameObject* popup = root ? root->find("DropInfoPopup/Popup") : nullptr;
    // The first shown slot of the Unique row is preferred. When that row is empty the close button
    // comes next, ahead of any Legend slot.
    if (rt::GameObject* unique = popup ? popup->find("Unique/Contents") : nullptr)
        for (rt::GameObject* child : unique->children())
            if (nav::IsShown(child) && nav::Listed(dropInfoAllButtons, child)) return child;
    if (rt::GameObject* close = popup ? popup->find("Button_Close") : nullptr; nav::IsShown(close) && nav::Listed(dropInfoAllButtons, close))
        return close;
    return dropInfoAllButtons.empty() ? nullptr : dropInfoAllButtons.front();
}

rt::GameObject* PortalNavigation::PreferredQuickRetryTarget() const {
    for (rt::GameObject* bt : quickRetryButtons)
        if (bt->name() == "Retry" && nav::IsShown(bt)) return bt;
    return quickRetryButtons.empty() ? nullptr : quickRetryButtons.front();
}

// ------------------------------------------------------------------ the main popup

void PortalNavigation::HandleMainPopupInput(rt::Vec2i dir, bool confirm, bool cancel) {
    // The quick keys go first and use up the whole frame, so one key press cannot also move or
    // confirm.
    if (HandleQuickMinusPlus()) return;
    PortalUI* portal = Portal();
    if (dir != rt::Vec2i{}) {
        RefreshMainButtons();
        rt::GameObject* current = mainCurrent.get();
        rt::GameObject* next = nullptr;
        // Moves only from a target that is still usable. If it has gone, the direction key just
        // brings the cursor back to the default target.
        if (current && nav::Listed(mainAllButtons, current) && nav::IsShown(current)) {
            next = FindNearestButton(current, dir, mainAllButtons);
            if (!next) return;
        } else {
            next = DefaultMainTarget();
            if (!next) return;
        }
        mainCurrent = next;
        MoveCursorTo(next, true);
        return;
    }
    if (confirm) {
        rt::GameObject* target = mainCurrent.get();
        if (!target) return;
        // Copied before the press, because the click handlers run inside it and may change the
        // scene; afterwards `target` is only compared as a pointer.
        const std::string name(target->name());
        Press(target);
        if (name == "MinusBt" || name == "PlusBt") {
            RefreshMainButtons();
            // An arrow that reaches its limit is disabled and drops out of the list. If that
            // happens to MinusBt, the cursor goes to PlusBt, or to the default target when PlusBt
            // is not listed either.
            if (!nav::Listed(mainAllButtons, target)) {
                rt::GameObject* other = MainTarget(name == "MinusBt" ? "PlusBt" : "MinusBt");
                rt::GameObject* next = nav::Listed(mainAllButtons, other) ? other : DefaultMainTarget();
                mainCurrent = next;
                if (next) MoveCursorTo(next, true);
            }
        }
        cancelConsumed = true;
        return;
    }
    if (cancel) {
        // Deactivation is left to Step, which lets go once it sees panelOn false.
        if (portal) portal->PortalPanelOn(false);
        cancelConsumed = true;
    }
}

bool PortalNavigation::HandleQuickMinusPlus() {
    if (!Portal() || !MainPopup()) return false;
    rt::GameObject* minus = MainTarget("MinusBt");
    rt::GameObject* plus = MainTarget("PlusBt");
    // With neither arrow usable, Q and E are left unconsumed and the normal handling of the frame
    // goes on.
    if (!InteractableButtonOn(minus) && !InteractableButtonOn(plus)) return false;
    if (TutorialUIHelpers::IsAnyModalOpen()) return false;
    rt::GameObject* arrow = nullptr;
    // Q stands for minus and E for plus; if both go down in one frame, Q wins.
    if (NewInput::KDown(rt::Key::Q)) arrow = minus;
    else if (NewInput::KDown(rt::Key::E)) arrow = plus;
    else return false;
    if (!nav::IsShown(arrow) || !InteractableButtonOn(arrow)) return false;
    Press(arrow);
    RefreshMainButtons();
    rt::GameObject* current = mainCurrent.get();
    // The press can change which floors are usable. A lost target is replaced by the highest
    // usable floor, and by the default target when there is none.
    if (!current || !nav::Listed(mainAllButtons, current) || !nav::IsShown(current)) {
        rt::GameObject* next = HighestInteractableFloor();
        if (!next) next = DefaultMainTarget();
        mainCurrent = next;
        if (next) MoveCursorTo(next, true);
    } else if (IsFloorButton(current)) {
        // A cursor on a floor follows to the highest usable one: on F3, when F5 has become usable,
        // it jumps to F5. On any other button that is still listed it stays put.
        if (rt::GameObject* next = HighestInteractableFloor()) {
            mainCurrent = next;
            MoveCursorTo(next, true);
        }
    }
    cancelConsumed = true;
    return true;
}

// ------------------------------------------------------------------ the popups

void PortalNavigation::HandleCheckPanel(rt::Vec2i dir, bool confirm, bool cancel) {
    RefreshCheckButtons();
    if (checkButtons.empty()) return;
    const int count = static_cast<int>(checkButtons.size());
    // The list is rebuilt every frame and may have shrunk, so the index is checked before it is
    // used below.
    if (checkIdx < 0 || checkIdx >= count) checkIdx = 0;
    if (dir != rt::Vec2i{}) {
        if (dir.x == 0) return;
        const int next = checkIdx + (dir.x < 0 ? -1 : 1);
        // There is no wrap-around: of two buttons, left at index 0 does nothing and right goes to
        // index 1.
        if (next < 0 || next >= count) return;
        checkIdx = next;
        MoveCursorTo(checkButtons[static_cast<std::size_t>(checkIdx)], false);
        return;
    }
    if (confirm) {
        Press(checkButtons[static_cast<std::size_t>(checkIdx)]);
        cancelConsumed = true;
        return;
    }
    if (cancel) {
        if (PortalUI* portal = Portal()) portal->ClickOtherTowerCancel();
        cancelConsumed = true;
    }
}

void PortalNavigation::HandleThisDropInfo(rt::Vec2i dir, bool confirm, bool cancel) {
    RefreshThisDropButtons();
    // When the target is lost, this frame only places the cursor again; its direction, confirm and
    // cancel are dropped, so a press cannot hit a button the player had not selected.
    if (!thisDropCurrent || !nav::Listed(thisDropAllButtons, thisDropCurrent.get())) {
        thisDropCurrent = DefaultThisDropTarget();
        if (thisDropCurrent) {
            MoveCursorTo(thisDropCurrent.get(), true);
            Hover(thisDropLastHovered, thisDropCurrent.get(), true);
        }
        return;
    }
    if (dir != rt::Vec2i{}) {
        if (rt::GameObject* next = FindNearestButton(thisDropCurrent.get(), dir, thisDropAllButtons)) {
            thisDropCurrent = next;
            MoveCursorTo(next, true);
            Hover(thisDropLastHovered, next, true);
        }
        return;
    }
    if (confirm) {
        // Slots only show their information on hover. Confirm on one does nothing but still counts
        // as consumed.
        if (!IsThisDropSlot(thisDropCurrent.get())) Press(thisDropCurrent.get());
        cancelConsumed = true;
        return;
    }
    if (cancel) {
        // The hovered slot gets its pointer exit before the popup is closed.
        ClearAllHover();
        if (PortalUI* portal = Portal()) portal->SetThisDropInfoPopup(false);
        cancelConsumed = true;
    }
}

void PortalNavigation::HandleDropInfo(rt::Vec2i dir, bool confirm, bool cancel) {
    RefreshDropInfoButtons();
    if (!dropInfoCurrent || !nav::Listed(dropInfoAllButtons, dropInfoCurrent.get())) {
        dropInfoCurrent = DefaultDropInfoTarget();
        if (dropInfoCurrent) {
            MoveCursorTo(dropInfoCurrent.get(), true);
            Hover(dropInfoLastHovered, dropInfoCurrent.get(), false);
        }
        return;
    }
    if (dir != rt::Vec2i{}) {
        rt::GameObject* current = dropInfoCurrent.get();
        const rt::GameObject* row = AncestorNamed(current, {"Unique", "Legend"});
        std::vector<rt::GameObject*> candidates;
        // Sideways moves stay inside the row: right from a Unique slot considers Unique slots
        // only, while down may reach a Legend slot or the close button. The close button belongs
        // to no row, so from there every button is a candidate.
        if (dir.x != 0 && row) {
            for (rt::GameObject* bt : dropInfoAllButtons)
                if (AncestorNamed(bt, {"Unique", "Legend"}) == row) candidates.push_back(bt);
        } else {
            candidates = dropInfoAllButtons;
        }
        if (rt::GameObject* next = FindNearestButton(current, dir, candidates)) {
            dropInfoCurrent = next;
            MoveCursorTo(next, true);
            Hover(dropInfoLastHovered, next, false);
        }
        return;
    }
    if (confirm) {
        // Of the targets in this popup only the close button is pressed; confirm on a slot is
        // consumed without effect.
        if (dropInfoCurrent->name() == "Button_Close") Press(dropInfoCurrent.get());
        cancelConsumed = true;
        return;
    }
    if (cancel) {
        ClearAllHover();
        if (PortalUI* portal = Portal()) portal->ClickDropInfoPopupOn(false);
        cancelConsumed = true;
    }
}

void PortalNavigation::HandleQuickRetry(rt::Vec2i dir, bool confirm, bool cancel) {
    RefreshQuickRetryButtons();
    rt::GameObject* current = quickRetryCurrent.get();
    if (!current || !nav::Listed(quickRetryButtons, current) || !nav::IsShown(current)) quickRetryCurrent = PreferredQuickRetryTarget();
    // The cursor is placed every frame, not just after a move, so it follows when the set of
    // buttons changes and disappears when none is left.
    if (quickRetryCurrent) MoveCursorTo(quickRetryCurrent.get(), false);
    else HideCursor();
    if (dir != rt::Vec2i{}) {
        if (rt::GameObject* next = quickRetryCurrent ? FindNearestButton(quickRetryCurrent.get(), dir, quickRetryButtons) : nullptr) {
            quickRetryCurrent = next;
            MoveCursorTo(next, false);
        }
        return;
    }
    PortalUI* portal = Portal();
    if (confirm) {
        // Press accepts null, so confirm is consumed here even when there is no target.
        Press(quickRetryCurrent.get());
        cancelConsumed = true;
        return;
    }
    if (cancel) {
        if (portal && portal->quickRetryPanelOn) portal->SetQuickRetryBt(false);
        else if (portal && portal->quickRetryBottomOn) portal->SetQuickRetryBottomBt(false);
        cancelConsumed = true;
    }
}

// ------------------------------------------------------------------ cursor, choice, hover

void PortalNavigation::MoveCursorTo(rt::GameObject* target, bool scroll) {
    if (!highlight.cursor) highlight.Create(gameObject(), kCursorName);
    if (!target) return;
    // Scrolling comes before the frame is placed, because the shift moves the target itself.
    if (scroll) nav::KeepInScrollView(target);
    highlight.MoveTo(target);
}

rt::GameObject* PortalNavigation::FindNearestButton(rt::GameObject* from, rt::Vec2i dir,
                                                    const std::vector<rt::GameObject*>& candidates) const {
    // Index 0 stands for `from`, as in nav::NearestButton, so a result has to be above 0. points_
    // is a scratch buffer kept between calls. Candidates are not tested for null here: the Refresh
    // methods list only widgets that passed IsShown.
    points_.clear();
    std::vector<rt::GameObject*> kept;
    kept.reserve(candidates.size() + 1);
    kept.push_back(from);
    points_.push_back(nav::ScreenPos(from));
    for (rt::GameObject* c : candidates) {
        if (c == from || !rt::rectOf(c)) continue;
        kept.push_back(c);
        points_.push_back(nav::ScreenPos(c));
    }
    const int found = nav::FindNearest(nav::ScoringRule::Button, points_, 0, dir);
    return found > 0 ? kept[static_cast<std::size_t>(found)] : nullptr;
}

void PortalNavigation::Hover(rt::Ref<rt::GameObject>& last, rt::GameObject* target, bool thisDrop) {
    const bool slot = thisDrop ? IsThisDropSlot(target) : IsDropInfoSlot(target);
    if (slot) {
        // Staying on the same slot sends nothing, so the enter handlers do not run again for a
        // slot that is already hovered.
        if (last.get() == target) return;
        nav::SendPointerEvent(last.get(), rt::EventTriggerType::PointerExit);
        nav::SendPointerEvent(target, rt::EventTriggerType::PointerEnter);
        last = target;
        return;
    }
    // Moving from a slot to an ordinary button ends the hover. With nothing hovered, `last` is
    // null and SendPointerEvent ignores it.
    nav::SendPointerEvent(last.get(), rt::EventTriggerType::PointerExit);
    last.reset();
}

void PortalNavigation::ClearAllHover() {
    // Both exits are sent before the references are dropped, since afterwards the slots could no
    // longer be reached. Calling this with nothing hovered has no effect.
    nav::SendPointerEvent(thisDropLastHovered.get(), rt::EventTriggerType::PointerExit);
    nav::SendPointerEvent(dropInfoLastHovered.get(), rt::EventTriggerType::PointerExit);
    thisDropLastHovered.reset();
    dropInfoLastHovered.reset();
}

}  // namespace game
