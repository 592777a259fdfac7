/*
 * Steers one cursor through the dungeon's entry popup, its drop list, its item picker and the
 * result popup. Step chooses one handler a frame: a registered result popup goes first, then the
 * picker, then the drop list or the main buttons. The handlers gather the shown widgets anew
 * before they use a remembered target, because the popups can change under the cursor. EnterZone
 * picks a starting target for a zone, while a move that already knows its target sets the zone
 * itself. cancelConsumed is raised when a confirm or cancel has been used up here.
 */
#include "navigation/slime_dungeon_navigation.h"

#include <algorithm>
#include <string_view>

#include "dungeon/portal_ui.h"
#include "dungeon/slime_dungeon_popup_ui.h"
#include "dungeon/slime_dungeon_result_ui.h"
#include "input/gamepad_manager.h"
#include "input/new_input.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {

namespace {

constexpr int kLeftShoulder = 10;

// Names must match exactly. An excluded widget is skipped together with what lies beneath it, so
// the cursor cannot reach a button inside one.
bool ExcludedFromMenu(std::string_view name) {
    for (std::string_view n : {"ScreenDimmed", "ScreenDimmed (1)", "DecoCenter", "Line", "ExitBt", "ReEnterBt"})
        if (name == n) return true;
    return false;
}

// Says nothing about visibility, so the callers test IsShown as well.
bool InteractableOn(const rt::GameObject* go) {
    const rt::Button* button = go ? go->getComponent<rt::Button>() : nullptr;
    return button && button->interactable();
}

// Takes direct children and appends them; the caller has to clear the list first.
void AddShownChildren(const rt::GameObject* parent, std::vector<rt::GameObject*>& out) {
    if (!parent) return;
    for (rt::GameObject* child : parent->children())
        if (nav::IsShown(child)) out.push_back(child);
}

// The option slot number of a bottom-row target "0".."3", else -1.
int OptionSlotNumber(const rt::GameObject* go) {
    if (!go) return -1;
    const std::string_view name = go->name();
    // "2" gives 2, while "4" and "10" give -1: one is outside the range, the other has two
    // characters.
    return name.size() == 1 && name[0] >= '0' && name[0] <= '3' ? name[0] - '0' : -1;
}

// Keeps the order, a before b, and does not remove duplicates, so a widget found in both lists
// appears twice.
std::vector<rt::GameObject*> Joined(const std::vector<rt::GameObject*>& a, const std::vector<rt::GameObject*>& b) {
    std::vector<rt::GameObject*> out;
    out.reserve(a.size() + b.size());
    out.insert(out.end(), a.begin(), a.end());
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

}  // namespace

// ------------------------------------------------------------------ references

void SlimeDungeonNavigation::EnsureRefs() {
    // Runs each frame, so each part is fetched just while it is missing, and a lost cursor frame
    // is made again.
    if (!slimeDungeonPopupUI) slimeDungeonPopupUI = gameObject().getComponent<SlimeDungeonPopupUI>();
    if (!portalUI) portalUI = gameObject().getComponent<PortalUI>();
    if (!highlight.frame.cursor.get()) {
        highlight.Ensure(gameObject());
        // A layout group on a target must neither place nor size the frame.
        if (rt::GameObject* cursor = highlight.frame.cursor.get())
            cursor->getOrAddComponent<rt::LayoutElement>()->setIgnoreLayout(true);
    }
    refsInitialized = true;
}

void SlimeDungeonNavigation::EnsurePaths() {
    // The flag is set once the popup's root has been found; until then each call tries again.
    // After that nothing is looked up anew, so the parts below have to exist by the time the root
    // does.
    if (pathsCached) return;
    rt::GameObject* canvas = scene().findIncludingInactive("Canvas");
    rt::GameObject* root = canvas ? canvas->find(SlimeDungeonPopupUI::kPanelName) : nullptr;
    if (!root) return;
    slimePopupRoot = root;
    slimeMainPopup = root->find("Popup");
    dropItemParent = root->find("DropItemPopup/Contents/Contents");
    invenPopupInner = root->find("PopupInventory/Popup");
    invenBtnClose = root->find("PopupInventory/Popup/Button_Close");
    invenContents = root->find("PopupInventory/Popup/Panel/ScrollRect/Contents");
    invenPanel = root->find("PopupInventory/Popup/Panel");
    pathsCached = true;
}

// Not cached: the parts are looked up at each registration, and without the root all four become
// null.
void SlimeDungeonNavigation::LookUpResultParts() {
    rt::GameObject* canvas = scene().findIncludingInactive("Canvas");
    rt::GameObject* root = canvas ? canvas->find(SlimeDungeonResultUI::kPanelName) : nullptr;
    resultPanelRoot = root;
    resultOkBtTf = root ? root->find("Popup/OkBt") : nullptr;
    resultCloseBtTf = root ? root->find("Popup/Button_Close") : nullptr;
    resultContents = root ? root->find("Popup/ScrollRect/Contents") : nullptr;
}

// ------------------------------------------------------------------ the result popup's hand-over

void SlimeDungeonNavigation::RegisterResultUI(SlimeDungeonResultUI* resultUI) {
    // Hands the cursor to the result popup. The navigator becomes active even if the entry popup
    // is closed; UnregisterResultUI undoes that.
    EnsureRefs();
    registeredResultUI = resultUI;
    LookUpResultParts();
    cancelConsumed = false;
    active = true;
    currentZone = FocusZone::ResultPanel;
    // The OK button is the first choice and the close button the second. If neither exists, no
    // cursor is placed yet and HandleResultInput chooses a target.
    rt::GameObject* first = nav::IsShown(resultOkBtTf.get()) ? resultOkBtTf.get() : resultCloseBtTf.get();
    resultCurrent = first;
    if (first) MoveCursorTo(first);
}

void SlimeDungeonNavigation::UnregisterResultUI() {
    // Has to come before the references are dropped, while the hovered item is still known and can
    // receive its exit event.
    EndResultHover();
    resultItems.clear();
    registeredResultUI.reset();
    resultPanelRoot.reset();
    resultOkBtTf.reset();
    resultCloseBtTf.reset();
    resultContents.reset();
    resultCurrent.reset();
    if (currentZone == FocusZone::ResultPanel) {
        currentZone = FocusZone::None;
        HideCursor();
    }
    const SlimeDungeonPopupUI* popup = slimeDungeonPopupUI.get();
    // With the entry popup still open the navigator stays active in zone None, and Step then
    // enters the main popup, which places the cursor again.
    if (!popup || !popup->panelOn) active = false;
}

bool SlimeDungeonNavigation::IsResultPanelActive() const {
    return currentZone == FocusZone::ResultPanel && registeredResultUI.get() != nullptr;
}

// ------------------------------------------------------------------ activation

void SlimeDungeonNavigation::Activate() {
    EnsureRefs();
    EnsurePaths();
    cancelConsumed = false;
    active = true;
    currentZone = FocusZone::MainPopup;
    RefreshMainButtons();
    // Starts on the first button gathered, whereas Step, when it finds the popup open by itself,
    // starts on DefaultMainTarget.
    mainCurrent = mainAllButtons.empty() ? nullptr : mainAllButtons.front();
    if (mainCurrent) MoveCursorTo(mainCurrent.get());
}

// Hover ends here too, so that no widget is left in its hovered state. Zone None makes the next
// EnterZone take effect instead of returning early.
void SlimeDungeonNavigation::Deactivate() {
    active = false;
    ClearAllHover();
    HideCursor();
    currentZone = FocusZone::None;
}

// ------------------------------------------------------------------ each frame

bool SlimeDungeonNavigation::TabPressed() {
    // While a tutorial modal is open, neither the key nor the pad button counts.
    if (TutorialUIHelpers::IsAnyModalOpen()) return false;
    if (NewInput::KDown(rt::Key::Tab)) return true;
    const GamepadManager* pads = GamepadManager::Instance();
    return pads && pads->GetButtonDown(kLeftShoulder);
}

void SlimeDungeonNavigation::Step() {
    EnsureRefs();
    // A registered result popup takes the input before the entry popup, whatever state that one is
    // in.
    if (registeredResultUI) {
        // The OK button being shown is the sign that the result popup is open. Once it is gone the
        // registration is dropped, and the same frame goes on with the entry popup.
        if (nav::IsShown(resultOkBtTf.get())) {
            currentZone = FocusZone::ResultPanel;
            const rt::Vec2i dir = dirInput.GetDirection();
            HandleResultInput(dir, nav::PopupConfirmPressed(), nav::PopupCancelPressed());
            return;
        }
        UnregisterResultUI();
    }
    EnsurePaths();
    SlimeDungeonPopupUI* popup = slimeDungeonPopupUI.get();
    if (!popup) return;
    if (!active) {
        // Covers a popup that was opened without a call to Activate.
        if (!popup->panelOn) return;
        active = true;
        currentZone = FocusZone::MainPopup;
        RefreshMainButtons();
        mainCurrent = DefaultMainTarget();
        if (mainCurrent) MoveCursorTo(mainCurrent.get());
    }
    // Covers a popup that was closed without a call to Deactivate.
    if (!popup->panelOn) {
        Deactivate();
        return;
    }
    // One direction a frame (the reader keeps its own repeat), then confirm, then cancel.
    const rt::Vec2i dir = dirInput.GetDirection();
    const bool confirm = nav::PopupConfirmPressed();
    const bool cancel = nav::PopupCancelPressed();
    const bool tab = TabPressed();
    // An open picker pulls the cursor into the grid from other zones, except from its own bottom
    // row. Tab has no effect while it is open.
    if (popup->inventoryPopupOn) {
        if (currentZone == FocusZone::InvenBottom) {
            HandleBottomInput(dir, confirm, cancel);
        } else {
            if (currentZone != FocusZone::InventoryGrid) EnterZone(FocusZone::InventoryGrid);
            HandleGridInput(dir, confirm, cancel);
        }
        return;
    }
    // The picker has closed, so its zones no longer have anything to point at.
    if (currentZone == FocusZone::InventoryGrid || currentZone == FocusZone::InvenBottom) EnterZone(FocusZone::MainPopup);
    if (currentZone == FocusZone::DropInfo) {
        HandleDropInput(dir, confirm, cancel, tab);
        return;
    }
    // Does nothing if the cursor is already there; it catches a leftover zone such as None after a
    // result popup.
    EnterZone(FocusZone::MainPopup);
    HandleMainPopupInput(dir, confirm, cancel, tab);
}

void SlimeDungeonNavigation::EnterZone(FocusZone zone) {
    // Makes the call harmless when repeated each frame: without it the cursor would be reset and
    // hover ended again and again.
    if (zone == currentZone) return;
    ClearAllHover();
    currentZone = zone;
    switch (zone) {
    case FocusZone::MainPopup:
        RefreshMainButtons();
        // The button used last is kept if it is still listed and shown, so coming back from the
        // drop list lands where the player left.
        if (!(nav::Listed(mainAllButtons, mainCurrent.get()) && nav::IsShown(mainCurrent.get()))) mainCurrent = DefaultMainTarget();
        if (mainCurrent) MoveCursorTo(mainCurrent.get());
        break;
    case FocusZone::DropInfo:
        RefreshDropItems();
        // Unlike the other zones, the drop list starts over at its first item on each entry.
        dropCurrent = dropAllItems.empty() ? nullptr : dropAllItems.front();
        if (dropCurrent) {
            MoveCursorTo(dropCurrent.get(), true);
            HoverDrop(dropCurrent.get());
        }
        break;
    case FocusZone::InventoryGrid:
        RefreshGridItems();
        if (!(nav::Listed(invenGridItems, invenGridCurrent.get()) && nav::IsShown(invenGridCurrent.get())))
            invenGridCurrent = invenGridItems.empty() ? nullptr : invenGridItems.front();
        if (invenGridCurrent) MoveCursorTo(invenGridCurrent.get(), true);
        break;
    case FocusZone::InvenBottom:
        RefreshBottomButtons();
        // The row can be shorter than at the last visit, so an old index may point past its end.
        if (invenBottomIdx < 0 || invenBottomIdx >= static_cast<int>(invenBottomButtons.size())) invenBottomIdx = 0;
        if (!invenBottomButtons.empty()) MoveCursorTo(invenBottomButtons[static_cast<std::size_t>(invenBottomIdx)]);
        break;
    case FocusZone::ResultPanel:
    case FocusZone::None: break;
    }
}

// ------------------------------------------------------------------ gathering

void SlimeDungeonNavigation::CollectMainButtonsRecursive(const rt::GameObject* parent) {
    if (!parent) return;
    for (rt::GameObject* child : parent->children()) {
        // A hidden or excluded child ends the search along its branch.
        if (!nav::IsShown(child) || ExcludedFromMenu(child->name())) continue;
        // A usable button is one target, so its own children are not searched. A button that
        // cannot be pressed counts as a plain container and the search goes on inside it.
        if (InteractableOn(child)) {
            mainAllButtons.push_back(child);
            continue;
        }
        CollectMainButtonsRecursive(child);
    }
}

void SlimeDungeonNavigation::RefreshMainButtons() {
    // The recursive search appends, so the list has to be emptied here first.
    mainAllButtons.clear();
    CollectMainButtonsRecursive(slimeMainPopup.get());
}

void SlimeDungeonNavigation::RefreshDropItems() {
    dropAllItems.clear();
    AddShownChildren(dropItemParent.get(), dropAllItems);
}

void SlimeDungeonNavigation::RefreshGridItems() {
    invenGridItems.clear();
    AddShownChildren(invenContents.get(), invenGridItems);
}

void SlimeDungeonNavigation::RefreshBottomButtons() {
    invenBottomButtons.clear();
    rt::GameObject* panel = invenPanel.get();
    if (!panel) return;
    // The option slots come first and in number order, whatever their order in the scene. They
    // must be direct children of the panel, and they are listed without a test for a usable
    // button.
    for (const char* name : {"0", "1", "2", "3"})
        if (rt::GameObject* slot = panel->find(name); nav::IsShown(slot) && slot->parent() == panel) invenBottomButtons.push_back(slot);
    for (rt::GameObject* child : panel->children()) {
        // Shown slots were added by the loop above; skipping them here prevents doubles.
        if (!nav::IsShown(child) || OptionSlotNumber(child) >= 0) continue;
        const std::string_view name = child->name();
        if (name == "ScrollRect" || name == "Scrollbar" || name == "Contents" || name == "Line") continue;
        if (InteractableOn(child)) invenBottomButtons.push_back(child);
    }
    // The close button sits beside the panel, not in it, so the loop above does not meet it. It
    // goes last in the row.
    if (rt::GameObject* close = invenBtnClose.get(); nav::IsShown(close) && InteractableOn(close) && !nav::Listed(invenBottomButtons, close))
        invenBottomButtons.push_back(close);
}

std::vector<rt::GameObject*> SlimeDungeonNavigation::ResultTargets() {
    // Renewed as a side effect: PlaceOnResultTarget and HandleResultInput use resultItems to tell
    // an item from a button, so this has to run before them in a frame.
    resultItems.clear();
    if (rt::GameObject* contents = resultContents.get())
        for (rt::GameObject* child : contents->children())
            if (nav::IsShown(child) && child->name() != "NoneItemTx") resultItems.push_back(child);
    std::vector<rt::GameObject*> targets;
    // The order is OK, items, close. Without a usable OK button the first item becomes the
    // fallback target, and without items the close button.
    if (nav::HasUsableButton(resultOkBtTf.get())) targets.push_back(resultOkBtTf.get());
    targets.insert(targets.end(), resultItems.begin(), resultItems.end());
    if (nav::HasUsableButton(resultCloseBtTf.get())) targets.push_back(resultCloseBtTf.get());
    return targets;
}

// Expects a fresh mainAllButtons. MoveBt is preferred, but if it is hidden or cannot be pressed it
// is not in the list, and the first button is taken instead.
rt::GameObject* SlimeDungeonNavigation::DefaultMainTarget() const {
    rt::GameObject* popup = slimeMainPopup.get();
    rt::GameObject* move = popup ? popup->find("MenuButtons/MoveBt") : nullptr;
    if (nav::IsShown(move) && nav::Listed(mainAllButtons, move)) return move;
    return mainAllButtons.empty() ? nullptr : mainAllButtons.front();
}

// ------------------------------------------------------------------ the entry popup

void SlimeDungeonNavigation::HandleMainPopupInput(rt::Vec2i dir, bool confirm, bool cancel, bool tab) {
    if (tab) {
        RefreshDropItems();
        const rt::GameObject* parent = dropItemParent.get();
        // Two levels up from "DropItemPopup/Contents/Contents" is DropItemPopup itself, the widget
        // whose visibility counts.
        const rt::GameObject* list = parent && parent->parent() ? parent->parent()->parent() : nullptr;
        // With the list hidden or empty the tab press has no effect, and the rest of the input is
        // still handled.
        if (nav::IsShown(list) && !dropAllItems.empty()) {
            EnterZone(FocusZone::DropInfo);
            cancelConsumed = true;
            return;
        }
    }
    RefreshMainButtons();
    // The current button may have been hidden or disabled since the last frame, so the cursor
    // moves to the default before input is applied to it.
    if (!(nav::Listed(mainAllButtons, mainCurrent.get()) && nav::IsShown(mainCurrent.get()))) {
        mainCurrent = DefaultMainTarget();
        if (mainCurrent) MoveCursorTo(mainCurrent.get());
    }
    if (dir != rt::Vec2i{}) {
        // A sideways move may cross into the drop list, so both lists are candidates; up and down
        // stay among the buttons. A direction uses up the frame even if nothing lies that way, so
        // confirm and cancel are not looked at.
        if (dir.x != 0) {
            RefreshDropItems();
            rt::GameObject* next = nav::NearestButton(mainCurrent.get(), dir, Joined(mainAllButtons, dropAllItems));
            if (next && nav::Listed(dropAllItems, next)) {
                ClearAllHover();
                dropCurrent = next;
                // Set directly, because EnterZone would put the cursor on the first drop item
                // instead of the one the move reached.
                currentZone = FocusZone::DropInfo;
                MoveCursorTo(next, true);
                HoverDrop(next);
            } else if (next) {
                mainCurrent = next;
                MoveCursorTo(next);
            }
            return;
        }
        if (rt::GameObject* next = nav::NearestButton(mainCurrent.get(), dir, mainAllButtons)) {
            mainCurrent = next;
            MoveCursorTo(next);
        }
        return;
    }
    if (confirm) {
        nav::PressOwnButton(mainCurrent.get());
        cancelConsumed = true;
        return;
    }
    if (cancel) {
        if (SlimeDungeonPopupUI* popup = slimeDungeonPopupUI.get()) popup->SetSlimeDungeonPopup(false);
        // The portal panel opened this popup; one cancel closes both.
        if (PortalUI* portal = portalUI.get(); portal && portal->panelOn) portal->PortalPanelOn(false);
        cancelConsumed = true;
    }
}

void SlimeDungeonNavigation::HandleDropInput(rt::Vec2i dir, bool confirm, bool cancel, bool tab) {
    RefreshDropItems();
    // The item under the cursor is gone: the first one takes its place and the frame's input is
    // dropped, since it was meant for the old item.
    if (!nav::Listed(dropAllItems, dropCurrent.get())) {
        dropCurrent = dropAllItems.empty() ? nullptr : dropAllItems.front();
        if (!dropCurrent) return;
        MoveCursorTo(dropCurrent.get(), true);
        HoverDrop(dropCurrent.get());
        return;
    }
    if (dir != rt::Vec2i{}) {
        rt::GameObject* next = nullptr;
        // Mirrors the main popup: sideways may return to the buttons, up and down stay in the
        // list.
        if (dir.x != 0) {
            RefreshMainButtons();
            next = nav::NearestButton(dropCurrent.get(), dir, Joined(dropAllItems, mainAllButtons));
        } else {
            next = nav::NearestButton(dropCurrent.get(), dir, dropAllItems);
        }
        // The second test matters for a widget that is in both lists; it counts as a drop item and
        // the zone stays.
        if (next && nav::Listed(mainAllButtons, next) && !nav::Listed(dropAllItems, next)) {
            ClearAllHover();
            mainCurrent = next;
            // Set directly so that the cursor lands on the button the move reached, not on the one
            // remembered from before.
            currentZone = FocusZone::MainPopup;
            MoveCursorTo(next);
        } else if (next) {
            dropCurrent = next;
            MoveCursorTo(next, true);
            HoverDrop(next);
        }
        return;
    }
    // Drop items can be looked at but not pressed, so a confirm is used up without an action.
    if (confirm) {
        cancelConsumed = true;
        return;
    }
    if (cancel || tab) {
        ClearAllHover();
        // The way back by cancel or tab goes through EnterZone, which restores the button used
        // last.
        EnterZone(FocusZone::MainPopup);
        cancelConsumed = true;
    }
}

// ------------------------------------------------------------------ the item picker

void SlimeDungeonNavigation::HandleGridInput(rt::Vec2i dir, bool confirm, bool cancel) {
    RefreshGridItems();
    // When the current cell is gone, the first one is taken and the frame ends, so a confirm
    // pressed in this frame does not pick a cell the player had not yet reached.
    if (!(nav::Listed(invenGridItems, invenGridCurrent.get()) && nav::IsShown(invenGridCurrent.get()))) {
        invenGridCurrent = invenGridItems.empty() ? nullptr : invenGridItems.front();
        if (invenGridCurrent) {
            MoveCursorTo(invenGridCurrent.get(), true);
            return;
        }
        // A picker with nothing to list: the cursor goes to its bottom row, so that its buttons
        // (and cancel) still answer the keys.
        RefreshBottomButtons();
        // The move down needs a filled row, and HandleBottomInput comes back here when the row is
        // empty. With both empty the cursor therefore rests in the grid zone, where cancel still
        // works.
        if (!invenBottomButtons.empty()) {
            EnterZone(FocusZone::InvenBottom);
            return;
        }
        if (cancel) {
            if (SlimeDungeonPopupUI* popup = slimeDungeonPopupUI.get()) popup->ClickCancelSelection();
            cancelConsumed = true;
        }
        return;
    }
    SlimeDungeonPopupUI* popup = slimeDungeonPopupUI.get();
    if (dir != rt::Vec2i{}) {
        RefreshBottomButtons();
        rt::GameObject* from = invenGridCurrent.get();
        // Grid and bottom row are searched together in all directions, so the cursor crosses over
        // wherever the nearest widget lies.
        rt::GameObject* next = nav::NearestButton(from, dir, Joined(invenGridItems, invenBottomButtons));
        if (next && nav::Listed(invenBottomButtons, next)) {
            currentZone = FocusZone::InvenBottom;
            // The row is remembered by index, not by widget. The target is known to be listed, so
            // the search finds it: the third entry gives 2.
            invenBottomIdx = static_cast<int>(std::find(invenBottomButtons.begin(), invenBottomButtons.end(), next) -
                                              invenBottomButtons.begin());
            MoveCursorTo(next);
        } else if (next) {
            invenGridCurrent = next;
            MoveCursorTo(next, true);
        }
        return;
    }
    if (confirm) {
        // A cell without the icon component does nothing, but the confirm still counts as used.
        if (rt::GameObject* cell = invenGridCurrent.get())
            if (ItemIconInSlimeItemUI* icon = cell->getComponent<ItemIconInSlimeItemUI>()) icon->TouchIcon();
        cancelConsumed = true;
        return;
    }
    if (cancel) {
        if (popup) popup->ClickCancelSelection();
        cancelConsumed = true;
    }
}

void SlimeDungeonNavigation::HandleBottomInput(rt::Vec2i dir, bool confirm, bool cancel) {
    RefreshBottomButtons();
    if (invenBottomButtons.empty()) {
        EnterZone(FocusZone::InventoryGrid);
        return;
    }
    // Falls back to the first entry, not the last: with index 5 and a row of 4 the cursor goes to
    // 0.
    if (invenBottomIdx < 0 || invenBottomIdx >= static_cast<int>(invenBottomButtons.size())) invenBottomIdx = 0;
    rt::GameObject* origin = invenBottomButtons[static_cast<std::size_t>(invenBottomIdx)];
    SlimeDungeonPopupUI* popup = slimeDungeonPopupUI.get();
    if (dir != rt::Vec2i{}) {
        RefreshGridItems();
        rt::GameObject* next = nav::NearestButton(origin, dir, Joined(invenBottomButtons, invenGridItems));
        // A widget in both lists counts as part of the bottom row.
        if (next && nav::Listed(invenGridItems, next) && !nav::Listed(invenBottomButtons, next)) {
            currentZone = FocusZone::InventoryGrid;
            invenGridCurrent = next;
            MoveCursorTo(next, true);
        } else if (next) {
            invenBottomIdx = static_cast<int>(std::find(invenBottomButtons.begin(), invenBottomButtons.end(), next) -
                                              invenBottomButtons.begin());
            MoveCursorTo(next);
        }
        return;
    }
    if (confirm) {
        // The slots named "0" to "3" go to the popup by number, so the slot "2" sends 2. Other
        // buttons are pressed through their own button component.
        if (const int slot = OptionSlotNumber(origin); slot >= 0) {
            if (popup) popup->ClickInvenBottomSlot(slot);
        } else {
            nav::PressOwnButton(origin);
        }
        cancelConsumed = true;
        return;
    }
    if (cancel) {
        if (popup) popup->ClickCancelSelection();
        cancelConsumed = true;
    }
}

// ------------------------------------------------------------------ the result popup

void SlimeDungeonNavigation::PlaceOnResultTarget(rt::GameObject* target) {
    if (!target) return;
    // Items may lie in the scroll area and have a hover state, so they are scrolled into view and
    // hovered. A button needs neither, and moving onto one ends the hover of the last item.
    if (nav::Listed(resultItems, target)) {
        MoveCursorTo(target, true);
        HoverResult(target);
    } else {
        MoveCursorTo(target);
        EndResultHover();
    }
}

void SlimeDungeonNavigation::HandleResultInput(rt::Vec2i dir, bool confirm, bool cancel) {
    const std::vector<rt::GameObject*> targets = ResultTargets();
    // A target that has vanished is replaced by the OK button, or by the first target there is;
    // with no targets it becomes null and the calls below cope with that.
    if (!(nav::Listed(targets, resultCurrent.get()) && nav::IsShown(resultCurrent.get()))) {
        rt::GameObject* ok = resultOkBtTf.get();
        resultCurrent = nav::Listed(targets, ok) ? ok : (targets.empty() ? nullptr : targets.front());
    }
    // Repeated each frame even without a move, so the cursor follows a layout that is still
    // changing. HoverResult ignores the item it already has, so no events are sent twice.
    PlaceOnResultTarget(resultCurrent.get());
    if (dir != rt::Vec2i{}) {
        if (rt::GameObject* next = nav::NearestButton(resultCurrent.get(), dir, targets)) {
            resultCurrent = next;
            PlaceOnResultTarget(next);
        }
        return;
    }
    if (!confirm && !cancel) return;
    cancelConsumed = true;
    rt::GameObject* target = resultCurrent.get();
    // A confirm on an item is used up and the popup stays open, because items have nothing to
    // press.
    if (confirm && target && nav::Listed(resultItems, target)) return;
    // Once the button has been pressed the rest is up to its own handler, so OnCloseClick is not
    // called as well.
    if (confirm && nav::PressOwnButton(target)) return;
    // Nothing usable under the cursor, or cancel: the popup closes all the same.
    if (SlimeDungeonResultUI* result = registeredResultUI.get()) result->OnCloseClick();
}

// ------------------------------------------------------------------ cursor and hover

void SlimeDungeonNavigation::MoveCursorTo(rt::GameObject* target, bool scroll) {
    if (!target) return;
    // Scrolling comes first because it moves the target; a cursor placed before it would be left
    // at the old position.
    if (scroll) nav::KeepInScrollView(target);
    highlight.MoveTo(gameObject(), target);
    if (rt::GameObject* cursor = highlight.frame.cursor.get())
        cursor->getOrAddComponent<rt::LayoutElement>()->setIgnoreLayout(true);
}

void SlimeDungeonNavigation::HoverDrop(rt::GameObject* slot) {
    // The same slot again sends nothing, so the handlers may call this repeatedly.
    if (!slot || dropLastHovered.get() == slot) return;
    // The old slot gets its exit before the new one gets its enter, so two slots are not hovered
    // at once.
    nav::SendPointerEvent(dropLastHovered.get(), rt::EventTriggerType::PointerExit);
    nav::SendPointerEvent(slot, rt::EventTriggerType::PointerEnter);
    dropLastHovered = slot;
}

void SlimeDungeonNavigation::HoverResult(rt::GameObject* item) {
    if (!item || resultLastHoveredItem.get() == item) return;
    nav::SendPointerEvent(resultLastHoveredItem.get(), rt::EventTriggerType::PointerExit);
    nav::SendPointerEvent(item, rt::EventTriggerType::PointerEnter);
    resultLastHoveredItem = item;
}

void SlimeDungeonNavigation::EndResultHover() {
    nav::SendPointerEvent(resultLastHoveredItem.get(), rt::EventTriggerType::PointerExit);
    // Forgetting the item lets a later HoverResult on the same one send its enter event again.
    resultLastHoveredItem.reset();
}

// Ends hover in both lists, so a zone change need not know which list the cursor came from.
void SlimeDungeonNavigation::ClearAllHover() {
    nav::SendPointerEvent(dropLastHovered.get(), rt::EventTriggerType::PointerExit);
    dropLastHovered.reset();
    EndResultHover();
}

}  // namespace game
