/*
 * Drives one highlight over a two-sided panel, inventory and storage, from keyboard or gamepad.
 * Each frame Step rebuilds the lists of visible cells and hands the input to the first open layer
 * it finds: the warning legend, the grade reset popup, the buy popup, the detail popup, the item
 * kind panel, else the panel's own zones. A move changes currentZone and that zone's index;
 * ZoneTarget turns the pair into a widget and UpdateCursorVisual puts the highlight there. Grid
 * cursors count visible cells, not children, so the lists must be fresh before a cursor is used.
 * Step does nothing until Activate has run.
 */
#include "navigation/storage_navigation.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "input/gamepad_manager.h"
#include "input/nav_input.h"
#include "input/new_input.h"
#include "navigation/item_detail_cursor_kit.h"
#include "navigation/popup_cursor_kit.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/ui.h"
#include "screens/inventory_ui.h"
#include "screens/storage_ui.h"

namespace game {

namespace {

// Stands in when no tab bar was found, so ChangeInvenTab can still step through tabs 0 to 4.
constexpr int kInvenTabsWithoutTabBar = 5;

// Null, or an object without a Button, counts as not interactable, so a failed find needs no check
// of its own.
bool Interactable(const rt::GameObject* go) {
    const rt::Button* button = go ? go->getComponent<rt::Button>() : nullptr;
    return button && button->interactable();
}

// The child of `parent` named by the first of `names` that exists.
rt::GameObject* FirstChild(rt::GameObject* parent, std::initializer_list<const char*> names) {
    if (!parent) return nullptr;
    for (const char* name : names)
        if (rt::GameObject* found = parent->find(name)) return found;
    return nullptr;
}

// An empty list gives 0, not -1, so a clamped cursor does not prove that a cell exists. The early
// case also keeps std::clamp from getting an upper bound below its lower one, which is undefined.
int Clamp(int v, int count) { return count <= 0 ? 0 : std::clamp(v, 0, count - 1); }
// Rounds up, so a short last row counts: 13 cells in 5 columns give (13 + 4) / 5 = 3 rows. The
// width must not be 0; the callers raise it to at least 1 first.
int Rows(int n, int w) { return n <= 0 ? 0 : (n + w - 1) / w; }

// The number of a page button "S<k>", or -1.
int PageNumber(std::string_view name) {
    if (name.size() < 2 || name[0] != 'S') return -1;
    int value = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
        // Stops long digit runs before the int can overflow: "S1000" still gives 1000, "S1001"
        // gives -1.
        if (value > 1000) return -1;
    }
    return value;
}

void SortByScreenX(std::vector<rt::GameObject*>& list) {
    // Stable, so buttons at the same x keep the order in which they were gathered and the row does
    // not shuffle between calls.
    std::stable_sort(list.begin(), list.end(), [](const rt::GameObject* a, const rt::GameObject* b) {
        return nav::ScreenPos(a).x < nav::ScreenPos(b).x;
    });
}

}  // namespace

// ------------------------------------------------------------------ references

StorageUI* StorageNavigation::Storage() const { return gameObject().getComponent<StorageUI>(); }
InventoryUI* StorageNavigation::Inventory() const { return gameObject().getComponent<InventoryUI>(); }

void StorageNavigation::start() {
    FindWidgets();
    RecalculateColumns();
}

void StorageNavigation::FindWidgets() {
    // The panel reference doubles as the done mark. A run that finds no panel leaves it empty, so
    // the next call tries again; once it is set, parts that were missing then are not searched for
    // again.
    if (storagePanel) return;
    rt::Scene& s = scene();
    rt::GameObject* panel = s.findIncludingInactive(kPanelPath);
    if (!panel) return;
    storagePanel = panel;
    invenTf = panel->find("PopupInventory/Panel");
    storageTf = panel->find("PopupStorage/Panel");
    rt::GameObject* inven = invenTf.get();
    rt::GameObject* store = storageTf.get();
    // Each half is looked up on its own; a missing half leaves its references null, and the zone
    // methods then see no cells and no buttons on that side.
    if (inven) {
        invenTabParent = inven->find("TapMenu/TapMenu_Button");
        invenScroll = inven->find("ScrollRect");
        invenContentsTf = invenScroll ? invenScroll->find("Contents") : nullptr;
        // The half's close button beside its side, else one on the side itself.
        invenCloseBtnTf = FirstChild(inven->parent(), {"Button_Close"});
        if (!invenCloseBtnTf) invenCloseBtnTf = FirstChild(inven, {"Button_Close", "CloseBt"});
    }
    if (store) {
        storageScroll = store->find("ScrollRect");
        storageContentsTf = storageScroll ? storageScroll->find("Contents") : nullptr;
        buyStoragePopupTf = store->find("BuyStoragePopup");
        storageCloseBtnTf = FirstChild(store->parent(), {"Button_Close"});
        if (!storageCloseBtnTf) storageCloseBtnTf = FirstChild(store, {"Button_Close", "CloseBt"});
    }
    // The detail popup's two cards: under a "Popup" of their own where the popup has one, else
    // straight under "Popup_ItemDetail".
    popupItemDetailObj = s.findIncludingInactive(InventoryUI::kDetailPopupPath);
    if (rt::GameObject* popup = popupItemDetailObj.get()) {
        // The longer path goes first: where the cards sit under a wrapper, plain "Popup" would
        // match the wrapper instead of the card.
        popupItemDetailFirst = FirstChild(popup, {"Popup/Popup", "Popup"});
        popupItemDetailSecond = FirstChild(popup, {"Popup/Popup_Second", "Popup_Second"});
    }
    // Reached only by a run that found the panel, so repeated calls do not create a second
    // highlight.
    highlight.Create(gameObject(), kCursorName);
}

// Without a manager the answer is false, which makes the keyboard the fallback.
bool StorageNavigation::GamepadMode() const {
    const GamepadManager* pads = GamepadManager::Instance();
    return pads && pads->GetCurrentMode() == GamepadManager::InputMode::Gamepad;
}

int StorageNavigation::GetColumnsForGrid(const rt::GameObject* contents, const rt::GameObject* viewport) {
    const nav::GridFacts facts = nav::ReadGridFacts(contents, viewport);
    // The default width is used when there is no grid layout to read, and also when the column
    // count is not fixed and there is no viewport whose width could decide it.
    if (!facts.hasLayout) return kDefaultColumns;
    if (!facts.fixedColumns && !viewport) return kDefaultColumns;
    return nav::CountColumns(nav::ColumnRule::ViewportFit, facts, kDefaultColumns);
}

void StorageNavigation::RecalculateColumns() {
    // Picks the object whose width is measured: the scroll rect's viewport if it has one, else the
    // scroll view itself, or null if that was not found.
    const auto viewportOf = [](rt::GameObject* scrollView) -> rt::GameObject* {
        const rt::ScrollRect* scroll = scrollView ? scrollView->getComponent<rt::ScrollRect>() : nullptr;
        if (scroll && scroll->viewport()) return &scroll->viewport()->gameObject();
        return scrollView;
    };
    invenColumnsPerRow = GetColumnsForGrid(invenContentsTf.get(), viewportOf(invenScroll.get()));
    storageColumnsPerRow = GetColumnsForGrid(storageContentsTf.get(), viewportOf(storageScroll.get()));
}

// Lists the child indices of the active cells; the cursor is a position in this list. With
// children 1 and 3 of five hidden the list is {0, 2, 4}, and cursor 1 means child 2. The highlight
// object is left out because it may be parented among the cells, where it would count as one.
void StorageNavigation::RebuildInvenVisibleIndices() {
    invenVisibleIndices.clear();
    if (const rt::GameObject* contents = invenContentsTf.get()) {
        const auto& cells = contents->children();
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i] && cells[i]->activeSelf() && cells[i] != highlight.cursor.get())
                invenVisibleIndices.push_back(static_cast<int>(i));
    }
    const int n = static_cast<int>(invenVisibleIndices.size());
    // A list that shrank pulls the cursor back to its last cell: cursor 7 with 6 cells left
    // becomes 5. An empty list gives 0, so readers must still check the list size.
    if (invenGridCursor >= n) invenGridCursor = n > 0 ? n - 1 : 0;
}

// Same rules as the inventory list: positions count active cells, values are child indices, and
// the highlight itself is not a cell.
void StorageNavigation::RebuildStorageVisibleIndices() {
    storageVisibleIndices.clear();
    if (const rt::GameObject* contents = storageContentsTf.get()) {
        const auto& cells = contents->children();
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i] && cells[i]->activeSelf() && cells[i] != highlight.cursor.get())
                storageVisibleIndices.push_back(static_cast<int>(i));
    }
    const int n = static_cast<int>(storageVisibleIndices.size());
    if (storageGridCursor >= n) storageGridCursor = n > 0 ? n - 1 : 0;
}

void StorageNavigation::RebuildVisibleIndices() {
    RebuildInvenVisibleIndices();
    RebuildStorageVisibleIndices();
}

void StorageNavigation::ResetRepeatTimers() {
    // The held state goes with the timers: a held key stops at the new zone until pressed again.
    keyRepeat.Reset();
    stickRepeat.Reset();
}

// ------------------------------------------------------------------ activation

void StorageNavigation::Activate() {
    // Tried again here because the panel may not have been found when start ran.
    FindWidgets();
    active = true;
    cancelConsumed = false;
    invenTabIndex = 0;
    savedInvenGridCursor = 0;
    savedStorageGridCursor = 0;
    const StorageUI* storage = Storage();
    // The page cursor begins on the page that is open, not on page 0; without a StorageUI it is 0.
    storageSlotIndex = storage ? Clamp(storage->GetCurrentStorageNumber(), storage->GetMaxStorageCount()) : 0;
    // Must come before the starting zone is chosen, since that choice depends on whether the
    // inventory shows a cell.
    RebuildVisibleIndices();
    RecalculateColumns();
    if (!invenVisibleIndices.empty()) {
        currentZone = FocusZone::InvenGrid;
        invenGridCursor = 0;
    } else {
        // With no cell to stand on, the tabs are the starting place.
        currentZone = FocusZone::InvenTabs;
    }
    UpdateCursorVisual();
}

void StorageNavigation::Deactivate() {
    // Step ends a hold when confirm is let go, but it returns at once while inactive. A button
    // still held has to be let go here or it would stay pressed.
    nav::ReleaseHeldButton(heldDownButton);
    // Has to run before prevPopupNavIndex is cleared below, because that index tells the hover
    // helper which icon to leave.
    if (wasItemDetailOpen) ReleaseSkillInfo();
    active = false;
    prevPopupNavIndex = -1;
    highlight.Hide();
    // Clearing the open marks and lastSubPanel makes the next activation treat any popup as newly
    // opened and place the cursor afresh.
    wasItemDetailOpen = false;
    wasBuyStorageOpen = false;
    wasSelectItemTypeOpen = false;
    lastSubPanel.reset();
}

// ------------------------------------------------------------------ each frame

void StorageNavigation::Step() {
    if (!active || Inert()) return;
    // Placed ahead of the overlay branches, which return early, so letting go of confirm ends a
    // hold whichever layer has the input.
    if (heldDownButton.Held() && !nav::IsConfirmHeld()) nav::ReleaseHeldButton(heldDownButton);
    // Cells may have been shown or hidden since the last frame; the moves and the confirm below
    // index these lists without rebuilding them first.
    RebuildVisibleIndices();

    // Asked before the grade reset popup because the legend lives inside "ResetGradePanel": with
    // both open, the legend must get the input.
    if (rt::GameObject* legend = GetWarningLegendPanel()) {
        HandleSubPanelNavigation(legend, "Button_Close");
        return;
    }
    const InventoryUI* inventory = Inventory();
    if (inventory && inventory->itemGradeResetPopupOn) {
        HandleSubPanelNavigation(GetGradeResetPanel(), "ResetItem");
        return;
    }
    StorageUI* storage = Storage();
    if (!storage) return;
    if (storage->buyStoragePopupOn) {
        if (!wasBuyStorageOpen) {
            wasBuyStorageOpen = true;
            // Forgetting the last panel makes HandleSubPanelNavigation enter the popup anew, even
            // if it was also the last one visited.
            lastSubPanel.reset();
        }
        HandleSubPanelNavigation(buyStoragePopupTf.get(), nullptr);
        return;
    }
    // First frame after the buy popup closed: the highlight still stands on one of its buttons and
    // is brought back to the current zone's target.
    if (wasBuyStorageOpen) {
        wasBuyStorageOpen = false;
        lastSubPanel.reset();
        UpdateCursorVisual();
    }
    if (!DetailPopupOpen()) {
        if (wasItemDetailOpen) {
            wasItemDetailOpen = false;
            // The hover ends while prevPopupNavIndex still names the icon being left; the reset
            // comes after it.
            HandleSkillIconHover(-1);
            prevPopupNavIndex = -1;
            lastSubPanel.reset();
            UpdateCursorVisual();
        }
        if (IsSelectItemTypePanelOpen()) {
            if (!wasSelectItemTypeOpen) {
                wasSelectItemTypeOpen = true;
                lastSubPanel.reset();
            }
            // invenTf needs no check here, as IsSelectItemTypePanelOpen is false without it.
            HandleSubPanelNavigation(invenTf->find("SelectItemTypePanel"), nullptr);
            return;
        }
        if (wasSelectItemTypeOpen) {
            wasSelectItemTypeOpen = false;
            lastSubPanel.reset();
            UpdateCursorVisual();
        }
        // The shown bottom buttons depend on the mode, so an index kept across the switch could
        // land on a different button. The cursor goes back to the leftmost one, but only if it
        // stands in that row.
        if (storage->selectedModeOnWithInventory != wasSelectedModeOnWithInvenLastFrame) {
            wasSelectedModeOnWithInvenLastFrame = storage->selectedModeOnWithInventory;
            if (currentZone == FocusZone::InvenBottomBtns) {
                invenBottomIndex = 0;
                UpdateCursorVisual();
            }
        }
        if (GamepadMode()) HandleGamepadNavigation();
        else HandleKeyboardNavigation();
        return;
    }
    // First frame of the detail popup. The button list, the starting index and the highlight are
    // set up before HandleItemDetailPopup reads input in the same frame.
    if (!wasItemDetailOpen) {
        wasItemDetailOpen = true;
        lastSubPanel.reset();
        CollectPopupActiveButtons();
        if (rt::GameObject* row = inventory ? inventory->GetItemDetailMenuBtParent() : nullptr) popupMenuBtParent = row;
        else if (popupItemDetailFirst) popupMenuBtParent = popupItemDetailFirst->find("MenuButtons");
        // The cursor starts on the first button sitting directly in the menu row. If none does, it
        // stays on index 0, the first button gathered.
        popupNavIndex = 0;
        for (std::size_t i = 0; i < popupActiveButtons.size(); ++i)
            if (popupActiveButtons[i]->parent() == popupMenuBtParent.get()) {
                popupNavIndex = static_cast<int>(i);
                break;
            }
        UpdatePopupCursor();
    }
    HandleItemDetailPopup();
}

void StorageNavigation::HandleGamepadNavigation() {
    const GamepadManager* pads = GamepadManager::Instance();
    if (!pads || !pads->GetGamepad()) return;
    const GamepadManager::UIButtonMapping& ui = GamepadManager::DefaultUIMapping;
    // One action per frame, in this order: tab change, confirm, d-pad, stick. Each return keeps a
    // later input from acting on a target that an earlier one has just changed.
    if (pads->GetButtonDown(ui.subTabLeft)) return ChangeInvenTab(-1);
    if (pads->GetButtonDown(ui.subTabRight)) return ChangeInvenTab(+1);
    if (pads->GetButtonDown(ui.confirm)) return ConfirmSelection();
    const rt::Vec2i dpad = nav::FirstDirection(nav::DpadPressed());
    if (dpad != rt::Vec2i{}) {
        Move(dpad);
        return;
    }
    // The stick is read only when the d-pad was not pressed this frame, so the two cannot add up
    // to a double step.
    nav::HandleStickRepeat(stickRepeat, nav::RepeatKind::Accelerating, nav::LeftStick(), rt::Time::unscaledDeltaTime(),
                           [this](rt::Vec2i d) { return Move(d); });
}

void StorageNavigation::HandleKeyboardNavigation() {
    if (!NewInput::KB()) return;
    if (NewInput::KDown(rt::Key::Q)) return ChangeInvenTab(-1);
    if (NewInput::KDown(rt::Key::E)) return ChangeInvenTab(+1);
    const auto move = [this](rt::Vec2i d) { return Move(d); };
    const rt::Vec2i dir = nav::FirstDirection(nav::KeysPressed());
    if (dir != rt::Vec2i{}) {
        // The move is this frame's only input: a confirm pressed with it is not read.
        nav::PressDirection(keyRepeat, nav::RepeatKind::Accelerating, dir, move);
        return;
    }
    // Repeats the last pressed direction while it is still held. Unlike a fresh press this does
    // not end the frame, so a confirm below acts on the cell the repeat has just reached.
    nav::HoldDirection(keyRepeat, nav::RepeatKind::Accelerating, nav::DirectionStillHeld(keyRepeat.lastDir, nav::KeysHeld()),
                       rt::Time::unscaledDeltaTime(), move);
    // The bound attack key, and Enter as on every menu.
    if (NavInput::ConfirmPressed() || NewInput::KDown(rt::Key::Enter) || NewInput::KDown(rt::Key::NumpadEnter))
        ConfirmSelection();
}

// ------------------------------------------------------------------ moves

bool StorageNavigation::MoveDirection(int dx, int dy) {
    // Up is dy > 0 and right is dx > 0. Zone, cursors and indices are copied first so that the end
    // can tell whether the move had any effect.
    const FocusZone zone = currentZone;
    const int ig = invenGridCursor, sg = storageGridCursor, tab = invenTabIndex, slot = storageSlotIndex,
              ib = invenBottomIndex, sb = storageBottomIndex;
    switch (currentZone) {
    case FocusZone::InvenTabs: MoveInInvenTabs(dx, dy); break;
    case FocusZone::InvenGrid: MoveInInvenGrid(dx, dy); break;
    case FocusZone::InvenBottomBtns: MoveInInvenBottom(dx, dy); break;
    case FocusZone::InvenCloseBtn: MoveInInvenCloseBtn(dx, dy); break;
    case FocusZone::StorageSlots: MoveInStorageSlots(dx, dy); break;
    case FocusZone::StorageGrid: MoveInStorageGrid(dx, dy); break;
    case FocusZone::StorageBottomBtns: MoveInStorageBottom(dx, dy); break;
    case FocusZone::StorageCloseBtn: MoveInStorageCloseBtn(dx, dy); break;
    default: break;
    }
    // Redrawn once after the switch, which is why the zone methods can return early without
    // touching the highlight.
    UpdateCursorVisual();
    // False means the cursor was at an edge and nothing changed. The saved grid cursors are not
    // compared, as they alone do not move the highlight.
    return zone != currentZone || ig != invenGridCursor || sg != storageGridCursor || tab != invenTabIndex ||
           slot != storageSlotIndex || ib != invenBottomIndex || sb != storageBottomIndex;
}

bool StorageNavigation::CloseButtonShown(const rt::GameObject* close) const { return nav::IsShown(close); }

void StorageNavigation::MoveInInvenTabs(int dx, int dy) {
    const int n = static_cast<int>(invenVisibleIndices.size());
    if (dy > 0) {
        if (CloseButtonShown(invenCloseBtnTf.get())) {
            currentZone = FocusZone::InvenCloseBtn;
            ResetRepeatTimers();
        }
    } else if (dy < 0) {
        currentZone = FocusZone::InvenGrid;
        // The remembered cell may come from a longer list, for instance on another tab: saved 12
        // with 8 cells now gives 7. With no cells it gives 0, and up leads back to the tabs.
        invenGridCursor = Clamp(savedInvenGridCursor, n);
        EnsureInvenItemVisible();
    } else if (dx < 0) {
        // Left from the first tab crosses to the storage side's page buttons. Right from the last
        // tab does nothing, because ChangeInvenTab clamps.
        if (invenTabIndex <= 0) return SwitchToStorageSlots();
        ChangeInvenTab(-1);
    } else if (dx > 0) {
        ChangeInvenTab(+1);
    }
}

void StorageNavigation::MoveInInvenGrid(int dx, int dy) {
    const int n = static_cast<int>(invenVisibleIndices.size());
    // An empty grid has only one way out, up to the tabs; the divisions below are for a grid with
    // cells.
    if (n == 0) {
        if (dy > 0) currentZone = FocusZone::InvenTabs;
        return;
    }
    const int w = std::max(1, invenColumnsPerRow);
    // A reference, so each change to c moves the member itself, and the methods that read
    // invenGridCursor see the new value.
    int& c = invenGridCursor;
    c = Clamp(c, n);
    // With 5 columns, cursor 7 is row 1, column 2.
    const int row = c / w, col = c % w;
    if (dy > 0) {
        if (row == 0) {
            savedInvenGridCursor = c;
            currentZone = FocusZone::InvenTabs;
            return;
        }
        c -= w;
    } else if (dy < 0) {
        // Moves down only if a cell lies straight below. With 13 cells in 5 columns, 7 goes to 12,
        // while 9 would need 14 and so leaves for the bottom buttons. The storage grid treats a
        // short last row differently.
        if (c + w < n) {
            c += w;
        } else {
            savedInvenGridCursor = c;
            currentZone = FocusZone::InvenBottomBtns;
            invenBottomIndex = 0;
            return;
        }
    } else if (dx < 0) {
        if (col == 0) {
            // Saved so that coming down from the tabs later returns to this cell.
            // SwitchToStorageGrid reads the cursor itself to find the matching row.
            savedInvenGridCursor = c;
            return SwitchToStorageGrid();
        }
        c -= 1;
    } else if (dx > 0) {
        // Right stops at the last column and at the last cell; it neither wraps to the next row
        // nor leaves the zone.
        if (col < w - 1 && c + 1 < n) c += 1;
    }
    c = Clamp(c, n);
    EnsureInvenItemVisible();
}

void StorageNavigation::EnterInvenGridLastRow() {
    const int n = static_cast<int>(invenVisibleIndices.size());
    currentZone = FocusZone::InvenGrid;
    if (n == 0) return;
    const int w = std::max(1, invenColumnsPerRow);
    // The first cell of the last row: 13 cells in 5 columns give 5 * (3 - 1) = 10.
    invenGridCursor = Clamp(w * (Rows(n, w) - 1), n);
    EnsureInvenItemVisible();
}

void StorageNavigation::MoveInInvenBottom(int dx, int dy) {
    const std::vector<rt::GameObject*> buttons = GetInvenBottomButtons();
    // Gathered again on each move, since buttons come and go with the mode. If none is left the
    // cursor falls back to the grid.
    if (buttons.empty()) {
        currentZone = FocusZone::InvenGrid;
        return;
    }
    const int count = static_cast<int>(buttons.size());
    // The row may have become shorter since the index was set; the clamp keeps it on a real
    // button.
    invenBottomIndex = Clamp(invenBottomIndex, count);
    if (dy > 0) {
        EnterInvenGridLastRow();
    } else if (dx < 0) {
        // Left from the first button goes to the storage side's last button, its neighbour across
        // the gap. Right from the last button stays put.
        if (invenBottomIndex == 0) return SwitchToStorageBottom();
        --invenBottomIndex;
    } else if (dx > 0) {
        if (invenBottomIndex < count - 1) ++invenBottomIndex;
    }
}

void StorageNavigation::MoveInInvenCloseBtn(int dx, int dy) {
    if (dy < 0) {
        currentZone = FocusZone::InvenTabs;
        ResetRepeatTimers();
    } else if (dx < 0 && dy == 0 && CloseButtonShown(storageCloseBtnTf.get())) {
        currentZone = FocusZone::StorageCloseBtn;
        ResetRepeatTimers();
    }
}

void StorageNavigation::MoveInStorageSlots(int dx, int dy) {
    const StorageUI* storage = Storage();
    const int count = storage ? storage->GetMaxStorageCount() : 0;
    const std::vector<rt::GameObject*> slots = GetActiveStorageSlotTransforms(count);
    if (count <= 0 || slots.empty()) {
        currentZone = FocusZone::StorageGrid;
        return;
    }
    // The list holds only shown page buttons, so a position in it is not a page number. With "S0"
    // hidden, page 2 is at position 1; the match goes by name and falls back to 0 if the page is
    // not shown.
    int from = 0;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (PageNumber(slots[i]->name()) == storageSlotIndex) from = static_cast<int>(i);
    // Neighbours are found by position on screen, so no row or column layout of the page bar is
    // assumed. Only when no page button lies that way may the move leave the zone.
    const int hit = FindNearestInList(slots, from, {dx, dy});
    if (hit >= 0) {
        if (const int page = PageNumber(slots[static_cast<std::size_t>(hit)]->name()); page >= 0)
            storageSlotIndex = Clamp(page, count);
        return;
    }
    const int n = static_cast<int>(storageVisibleIndices.size());
    if (dy > 0) {
        if (n == 0) return;
        const int w = std::max(1, storageColumnsPerRow);
        currentZone = FocusZone::StorageGrid;
        // Enters the last row in the remembered column. With 13 cells in 5 columns, saved 7 gives
        // 2 * 5 + 2 = 12; saved 8 gives 13, which the clamp turns into 12.
        storageGridCursor = Clamp((Rows(n, w) - 1) * w + savedStorageGridCursor % w, n);
        EnsureStorageItemVisible();
    } else if (dy < 0) {
        // With no usable button below, the cursor stays on the pages rather than entering an empty
        // zone.
        if (GetStorageBottomButtons().empty()) return;
        currentZone = FocusZone::StorageBottomBtns;
        storageBottomIndex = 0;
    } else if (dx > 0) {
        if (invenVisibleIndices.empty()) currentZone = FocusZone::InvenTabs;
        else EnterInvenGridLastRow();
    }
}

void StorageNavigation::MoveInStorageGrid(int dx, int dy) {
    const int n = static_cast<int>(storageVisibleIndices.size());
    if (n == 0) {
        // With no cells, up leads to the page buttons and the other directions do nothing.
        if (dy > 0) SwitchToStorageSlots();
        return;
    }
    const int w = std::max(1, storageColumnsPerRow);
    int& c = storageGridCursor;
    c = Clamp(c, n);
    const int row = c / w, col = c % w, lastRow = Rows(n, w) - 1;
    if (dy > 0) {
        if (row > 0) {
            c -= w;
        } else if (CloseButtonShown(storageCloseBtnTf.get())) {
            savedStorageGridCursor = c;
            currentZone = FocusZone::StorageCloseBtn;
            ResetRepeatTimers();
            return;
        } else {
            return;
        }
    } else if (dy < 0) {
        // Three cases, shown with 13 cells in 5 columns: 7 has a cell below and goes to 12; 9 has
        // none but is not in the last row, so it goes to the last cell, 12; 12 is in the last row
        // and leaves for the page buttons.
        if (c + w < n) {
            c += w;
        } else if (row == lastRow) {
            savedStorageGridCursor = c;
            return SwitchToStorageSlots();
        } else {
            c = n - 1;  // the row above a short last row
        }
    } else if (dx < 0) {
        // Column 0 is the outer edge on this side, so left stops there.
        if (col > 0) c -= 1;
    } else if (dx > 0) {
        // Right crosses over from the last column and also from the very last cell, even when that
        // cell stands in the middle of a short row.
        if (col == w - 1 || c + 1 >= n) {
            savedStorageGridCursor = c;
            return SwitchToInvenGridSameRow();
        }
        c += 1;
    }
    c = Clamp(c, n);
    EnsureStorageItemVisible();
}

void StorageNavigation::MoveInStorageBottom(int dx, int dy) {
    const std::vector<rt::GameObject*> buttons = GetStorageBottomButtons();
    if (buttons.empty()) {
        currentZone = FocusZone::StorageGrid;
        return;
    }
    const int count = static_cast<int>(buttons.size());
    storageBottomIndex = Clamp(storageBottomIndex, count);
    if (dy > 0) {
        SwitchToStorageSlots();
    } else if (dx < 0) {
        if (storageBottomIndex > 0) --storageBottomIndex;
    } else if (dx > 0) {
        // Right past the last button continues on the inventory side's first button; left from the
        // first one stays put.
        if (storageBottomIndex >= count - 1) return SwitchToInvenBottom();
        ++storageBottomIndex;
    }
}

void StorageNavigation::MoveInStorageCloseBtn(int dx, int dy) {
    if (dy < 0) {
        const int n = static_cast<int>(storageVisibleIndices.size());
        ResetRepeatTimers();
        if (n == 0) {
            currentZone = FocusZone::StorageSlots;
            return;
        }
        const int w = std::max(1, storageColumnsPerRow);
        currentZone = FocusZone::StorageGrid;
        // Returns to the top row but keeps the remembered column: saved 7 with 5 columns gives 2.
        storageGridCursor = Clamp(savedStorageGridCursor % w, n);
        EnsureStorageItemVisible();
    } else if (dx > 0 && dy == 0 && CloseButtonShown(invenCloseBtnTf.get())) {
        currentZone = FocusZone::InvenCloseBtn;
        ResetRepeatTimers();
    }
}

void StorageNavigation::SwitchToStorageSlots() {
    currentZone = FocusZone::StorageSlots;
    const StorageUI* storage = Storage();
    // Lands on the open page, not on the page button the cursor last stood on, since moving over a
    // button does not open its page.
    storageSlotIndex = storage ? Clamp(storage->GetCurrentStorageNumber(), storage->GetMaxStorageCount()) : 0;
    ResetRepeatTimers();
}

void StorageNavigation::SwitchToStorageGrid() {
    const int n = static_cast<int>(storageVisibleIndices.size());
    // An empty page has no cell to land on, so the cursor goes to the page buttons instead.
    if (n == 0) return SwitchToStorageSlots();
    currentZone = FocusZone::StorageGrid;
    const int w = std::max(1, storageColumnsPerRow);
    // Keeps the row when crossing, held to the storage grid's last row.
    const int row = std::min(invenColumnsPerRow < 1 ? 0 : invenGridCursor / invenColumnsPerRow, Rows(n, w) - 1);
    // Takes the rightmost cell of that row, the one nearest the inventory. For row 2 of 13 cells
    // in 5 columns that is 2 * 5 + 4 = 14, cut to the last cell, 12.
    storageGridCursor = std::min(row * w + w - 1, n - 1);
    ResetRepeatTimers();
    EnsureStorageItemVisible();
}

void StorageNavigation::SwitchToInvenGridSameRow() {
    const int n = static_cast<int>(invenVisibleIndices.size());
    ResetRepeatTimers();
    if (n == 0) {
        currentZone = FocusZone::InvenTabs;
        return;
    }
    currentZone = FocusZone::InvenGrid;
    const int w = std::max(1, invenColumnsPerRow);
    // The way back from SwitchToStorageGrid: same row, first column. Storage cursor 9 with 5
    // columns is row 1, which is cell 5 in a 5-column inventory, provided that grid has a second
    // row.
    const int row = std::min(storageGridCursor / std::max(1, storageColumnsPerRow), Rows(n, w) - 1);
    invenGridCursor = Clamp(row * w, n);
    EnsureInvenItemVisible();
}

void StorageNavigation::SwitchToStorageBottom() {
    const int count = static_cast<int>(GetStorageBottomButtons().size());
    currentZone = FocusZone::StorageBottomBtns;
    // Enters at the rightmost button, the one nearest the inventory side. With no buttons the
    // index is 0 and the next move sends the cursor to the storage grid.
    storageBottomIndex = count > 0 ? count - 1 : 0;
    ResetRepeatTimers();
}

void StorageNavigation::SwitchToInvenBottom() {
    // With no usable button the cursor goes to the inventory grid and keeps the cell it last had
    // there.
    if (GetInvenBottomButtons().empty()) {
        currentZone = FocusZone::InvenGrid;
        return;
    }
    invenBottomIndex = 0;
    ResetRepeatTimers();
    currentZone = FocusZone::InvenBottomBtns;
}

// ------------------------------------------------------------------ tabs, pages and buttons

int StorageNavigation::InvenTabCount() const {
    const rt::GameObject* parent = invenTabParent.get();
    // Counts all children of the bar, shown or not, so that the tab index is also the child index
    // GetInvenTabTransform uses.
    return parent ? static_cast<int>(parent->children().size()) : kInvenTabsWithoutTabBar;
}

rt::GameObject* StorageNavigation::GetInvenTabTransform(int i) const {
    const rt::GameObject* parent = invenTabParent.get();
    if (!parent || i < 0 || i >= static_cast<int>(parent->children().size())) return nullptr;
    return parent->children()[static_cast<std::size_t>(i)];
}

void StorageNavigation::ChangeInvenTab(int dir) {
    const int last = std::max(0, InvenTabCount() - 1);
    const int tab = std::clamp(invenTabIndex + dir, 0, last);
    // At either end the clamp gives the same tab back. Returning here spares a reload of the view
    // and leaves the cursor in its zone.
    if (tab == invenTabIndex) return;
    invenTabIndex = tab;
    if (StorageUI* storage = Storage()) storage->SetInvenItemTypeView(tab);
    // Must follow the view change, because the list is made from the cells that are active at that
    // moment.
    RebuildInvenVisibleIndices();
    // The tab keys work from the other zones too, and a successful change takes the cursor up to
    // the tabs.
    currentZone = FocusZone::InvenTabs;
    UpdateCursorVisual();
}

const char* StorageNavigation::PageBarName() const {
    const StorageUI* storage = Storage();
    // More than 5 pages use the "Num10" bar, so 5 still gives "Num5" and 6 gives "Num10". Without
    // a StorageUI it is "Num5".
    return storage && storage->GetMaxStorageCount() > 5 ? "Num10" : "Num5";
}

std::vector<rt::GameObject*> StorageNavigation::GetActiveStorageSlotTransforms(int count) const {
    std::vector<rt::GameObject*> out;
    for (int i = 0; i < count; ++i)
        if (rt::GameObject* slot = GetStorageSlotTransform(i); nav::IsShown(slot)) out.push_back(slot);
    return out;
}

rt::GameObject* StorageNavigation::GetStorageSlotTransform(int i) const {
    // Searches only the bar that fits the page count; a missing half, bar or button gives null,
    // which nav::IsShown and the highlight treat as nothing to stand on.
    rt::GameObject* bar = storageTf ? storageTf->find(PageBarName()) : nullptr;
    return bar ? bar->find("S" + std::to_string(i)) : nullptr;
}

std::vector<rt::GameObject*> StorageNavigation::GetInvenBottomButtons() const {
    std::vector<rt::GameObject*> out;
    rt::GameObject* side = invenTf.get();
    if (!side) return out;
    // "SelectMode" is the panel's name for the store-mode switch; the kind button shows in
    // store mode beside select-all.
    for (const char* name : {"Sort", "Select", "SelectMode", "SelectItemType", "SelectAll", "StoreItem"})
        if (rt::GameObject* bt = side->find(name); nav::IsShown(bt) && Interactable(bt)) out.push_back(bt);
    // The moves step by index, so the list must run from left to right on screen; the order of the
    // names above does not give that.
    SortByScreenX(out);
    return out;
}

std::vector<rt::GameObject*> StorageNavigation::GetStorageBottomButtons() const {
    std::vector<rt::GameObject*> out;
    rt::GameObject* side = storageTf.get();
    if (!side) return out;
    for (const char* name : {"Select", "SelectMode", "RetrieveItem"})
        if (rt::GameObject* bt = side->find(name); nav::IsShown(bt) && Interactable(bt)) out.push_back(bt);
    // Sorted for the same reason as the inventory row. An index into this list holds only as long
    // as the same buttons are shown, hence the range checks where it is used.
    SortByScreenX(out);
    return out;
}

// ------------------------------------------------------------------ confirm

void StorageNavigation::ConfirmSelection() {
    StorageUI* storage = Storage();
    if (!storage) return;
    switch (currentZone) {
    case FocusZone::InvenTabs:
        // The tab's view was already applied when the cursor moved onto it, so confirm only steps
        // down to the first cell.
        currentZone = FocusZone::InvenGrid;
        if (!invenVisibleIndices.empty()) invenGridCursor = 0;
        UpdateCursorVisual();
        EnsureInvenItemVisible();
        break;
    // The cell is passed on as its child index, not as the cursor: with {0, 2, 4} visible, cursor
    // 1 touches child 2.
    case FocusZone::InvenGrid:
        if (invenGridCursor >= 0 && invenGridCursor < static_cast<int>(invenVisibleIndices.size()))
            storage->TouchIcon(invenVisibleIndices[static_cast<std::size_t>(invenGridCursor)]);
        break;
    case FocusZone::InvenBottomBtns: {
        const std::vector<rt::GameObject*> buttons = GetInvenBottomButtons();
        if (invenBottomIndex >= 0 && invenBottomIndex < static_cast<int>(buttons.size()))
            nav::InvokeButtonSmart(heldDownButton, buttons[static_cast<std::size_t>(invenBottomIndex)]);
        break;
    }
    case FocusZone::InvenCloseBtn: nav::InvokeButtonSmart(heldDownButton, invenCloseBtnTf.get()); break;
    case FocusZone::StorageSlots:
        // Confirm is what opens the page; the list is rebuilt at once so that the storage cursor
        // fits the new page's cells within this frame.
        storage->ClickChangeStorageNumber(storageSlotIndex);
        RebuildStorageVisibleIndices();
        break;
    case FocusZone::StorageGrid:
        if (storageGridCursor >= 0 && storageGridCursor < static_cast<int>(storageVisibleIndices.size()))
            storage->TouchIconWithStoragePanel(storageVisibleIndices[static_cast<std::size_t>(storageGridCursor)]);
        break;
    case FocusZone::StorageBottomBtns: {
        const std::vector<rt::GameObject*> buttons = GetStorageBottomButtons();
        if (storageBottomIndex >= 0 && storageBottomIndex < static_cast<int>(buttons.size()))
            nav::InvokeButtonSmart(heldDownButton, buttons[static_cast<std::size_t>(storageBottomIndex)]);
        break;
    }
    case FocusZone::StorageCloseBtn: nav::InvokeButtonSmart(heldDownButton, storageCloseBtnTf.get()); break;
    default: break;
    }
    // A press may have closed the panel or opened an overlay; the next frame redraws for those.
    if (active && storage->panelOn) UpdateCursorVisual();
}

// ------------------------------------------------------------------ the highlight

rt::GameObject* StorageNavigation::ZoneTarget() const {
    // The one place where zone and index become a widget. An index out of range gives null, which
    // hides the highlight.
    switch (currentZone) {
    case FocusZone::InvenTabs: return GetInvenTabTransform(invenTabIndex);
    case FocusZone::InvenGrid: {
        const rt::GameObject* contents = invenContentsTf.get();
        if (!contents || invenGridCursor < 0 || invenGridCursor >= static_cast<int>(invenVisibleIndices.size()))
            return nullptr;
        // The list holds indices, not objects, so the child is checked against the current child
        // count in case cells were removed after the list was built.
        const int child = invenVisibleIndices[static_cast<std::size_t>(invenGridCursor)];
        return child < static_cast<int>(contents->children().size()) ? contents->children()[static_cast<std::size_t>(child)]
                                                                     : nullptr;
    }
    case FocusZone::InvenBottomBtns: {
        const std::vector<rt::GameObject*> buttons = GetInvenBottomButtons();
        return invenBottomIndex >= 0 && invenBottomIndex < static_cast<int>(buttons.size())
                   ? buttons[static_cast<std::size_t>(invenBottomIndex)]
                   : nullptr;
    }
    case FocusZone::InvenCloseBtn: return invenCloseBtnTf.get();
    case FocusZone::StorageSlots: return GetStorageSlotTransform(storageSlotIndex);
    case FocusZone::StorageGrid: {
        const rt::GameObject* contents = storageContentsTf.get();
        if (!contents || storageGridCursor < 0 || storageGridCursor >= static_cast<int>(storageVisibleIndices.size()))
            return nullptr;
        const int child = storageVisibleIndices[static_cast<std::size_t>(storageGridCursor)];
        return child < static_cast<int>(contents->children().size()) ? contents->children()[static_cast<std::size_t>(child)]
                                                                     : nullptr;
    }
    case FocusZone::StorageBottomBtns: {
        const std::vector<rt::GameObject*> buttons = GetStorageBottomButtons();
        return storageBottomIndex >= 0 && storageBottomIndex < static_cast<int>(buttons.size())
                   ? buttons[static_cast<std::size_t>(storageBottomIndex)]
                   : nullptr;
    }
    case FocusZone::StorageCloseBtn: return storageCloseBtnTf.get();
    default: return nullptr;
    }
}

void StorageNavigation::UpdateCursorVisual() {
    // While inactive the target is null, so a late call can only hide the highlight, not bring it
    // back.
    rt::GameObject* target = active ? ZoneTarget() : nullptr;
    if (!nav::IsShown(target)) {
        highlight.Hide();
        return;
    }
    highlight.MoveTo(target);
}

void StorageNavigation::EnsureInvenItemVisible() {
    // ZoneTarget follows currentZone, so in another zone this would scroll the list towards a
    // widget that is not one of its cells. Callers set the zone and the cursor before calling.
    if (currentZone == FocusZone::InvenGrid) nav::EnsureItemVisible(invenScroll.get(), ZoneTarget());
}

void StorageNavigation::EnsureStorageItemVisible() {
    if (currentZone == FocusZone::StorageGrid) nav::EnsureItemVisible(storageScroll.get(), ZoneTarget());
}

int StorageNavigation::FindNearestInList(const std::vector<rt::GameObject*>& buttons, int current, rt::Vec2i dir) const {
    // The result is a position in the given list, or negative when nothing lies in that direction;
    // callers then keep their index.
    return nav::NearestInButtonList(points_, buttons, current, dir);
}

// ------------------------------------------------------------------ overlays

rt::GameObject* StorageNavigation::GetGradeResetPanel() const {
    // "ResetGradePanel" is a sibling of the first card, so it is reached through the card's
    // parent. The popup may be returned while hidden; HandleSubPanelNavigation checks that.
    rt::GameObject* card = popupItemDetailFirst.get();
    rt::GameObject* root = card && card->parent() ? card->parent()->find("ResetGradePanel") : nullptr;
    return root ? root->find("Popup") : nullptr;
}

rt::GameObject* StorageNavigation::GetWarningLegendPanel() const {
    rt::GameObject* card = popupItemDetailFirst.get();
    rt::GameObject* legend = card && card->parent() ? card->parent()->find("ResetGradePanel/WarningLegendPanel") : nullptr;
    // Both the legend and its inner popup must be shown, because a non-null result makes Step hand
    // over all input.
    if (!nav::IsShown(legend)) return nullptr;
    rt::GameObject* popup = legend->find("Popup");
    return nav::IsShown(popup) ? popup : nullptr;
}

bool StorageNavigation::IsSelectItemTypePanelOpen() const {
    return invenTf && nav::IsShown(invenTf->find("SelectItemTypePanel"));
}

bool StorageNavigation::DetailPopupOpen() const {
    // The popup root alone is not enough: without its first card there would be no buttons to
    // steer.
    return nav::IsShown(popupItemDetailObj.get()) && nav::IsShown(popupItemDetailFirst.get());
}

rt::Vec2i StorageNavigation::OverlayInput(bool& confirm, bool& cancel) const {
    // Cleared first, so the early returns for a missing device report no press.
    confirm = cancel = false;
    if (GamepadMode()) {
        const GamepadManager* pads = GamepadManager::Instance();
        if (!pads || !pads->GetGamepad()) return {};
        const GamepadManager::UIButtonMapping& ui = GamepadManager::DefaultUIMapping;
        confirm = pads->GetButtonDown(ui.confirm);
        cancel = pads->GetButtonDown(ui.cancel);
        // Overlays answer fresh presses only: neither the stick nor a held direction repeats here,
        // so each press is one step.
        return nav::FirstDirection(nav::DpadPressed());
    }
    if (!NewInput::KB()) return {};
    confirm = NavInput::ConfirmPressed() || NewInput::KDown(rt::Key::Enter) || NewInput::KDown(rt::Key::NumpadEnter);
    cancel = NavInput::CancelPressed();
    return nav::FirstDirection(nav::KeysPressed());
}

void StorageNavigation::HandleSubPanelNavigation(rt::GameObject* panel, const char* defaultName) {
    if (!nav::IsShown(panel)) {
        highlight.Hide();
        return;
    }
    // On the first frame in a panel the cursor is only placed and no input is read.
    if (lastSubPanel.get() != panel) {
        lastSubPanel = panel;
        nav::EnterSubPanel(highlight, panel, subPanelButtons, subPanelNavIndex, defaultName);
        return;
    }
    // Taken before the list is rebuilt, so that the cursor can be found again on the same button
    // if others appeared or vanished around it.
    rt::GameObject* current = highlight.target.get();
    subPanelButtons.clear();
    nav::CollectButtonsRecursive(panel, subPanelButtons, false);
    subPanelNavIndex = nav::FindAgain(subPanelButtons, current, subPanelNavIndex);
    if (subPanelButtons.empty()) highlight.Hide();
    bool confirm = false, cancel = false;
    const rt::Vec2i dir = OverlayInput(confirm, cancel);
    // Confirm comes before a direction and a direction before cancel; only one of them acts in a
    // frame.
    if (confirm) {
        if (subPanelButtons.empty()) return;
        rt::GameObject* pressed = subPanelButtons[static_cast<std::size_t>(subPanelNavIndex)];
        nav::InvokeButtonSmart(heldDownButton, pressed);
        // The press may have closed this panel. If it is still open its buttons are gathered
        // again, because the press may have changed them too.
        if (!nav::IsShown(panel)) return;
        if (!nav::CollectSubPanelAgain(highlight, panel, subPanelButtons, subPanelNavIndex, pressed)) return;
        highlight.MoveTo(subPanelButtons[static_cast<std::size_t>(subPanelNavIndex)]);
        return;
    }
    if (dir != rt::Vec2i{}) {
        if (subPanelButtons.empty()) return;
        if (const int hit = FindNearestInList(subPanelButtons, subPanelNavIndex, dir); hit >= 0) subPanelNavIndex = hit;
        highlight.MoveTo(subPanelButtons[static_cast<std::size_t>(subPanelNavIndex)]);
        return;
    }
    if (cancel) TryCloseSubPanelViaButton(panel);
}

void StorageNavigation::TryCloseSubPanelViaButton(rt::GameObject* panel) {
    // Set before the search, so the cancel counts as used up even when the panel has no close
    // button.
    cancelConsumed = true;
    rt::GameObject* close = nullptr;
    for (rt::GameObject* bt : subPanelButtons)
        if (bt->name() == "Button_Close" || bt->name() == "CancelBt") {
            close = bt;
            break;
        }
    if (!close) return;
    nav::InvokeButtonSmart(heldDownButton, close);
    // Inside the detail popup (the grade reset popup and its warning legend) one press leaves
    // everything down to the panel.
    rt::GameObject* popup = popupItemDetailObj.get();
    // Walks up the parents to see whether the panel sits inside the detail popup. The buy popup
    // and the item kind panel do not, and for them the one press above is enough.
    bool insideDetail = false;
    for (const rt::GameObject* at = panel; at; at = at->parent())
        if (at == popup) insideDetail = true;
    if (!insideDetail) return;
    const InventoryUI* inventory = Inventory();
    // Read again after the press: leaving the legend can still leave the grade reset popup open
    // beneath it, and that one is then closed through its own button.
    if (inventory && inventory->itemGradeResetPopupOn) {
        rt::GameObject* card = popupItemDetailFirst.get();
        rt::GameObject* root = card && card->parent() ? card->parent()->find("ResetGradePanel") : nullptr;
        std::vector<rt::GameObject*> all;
        nav::CollectButtonsRecursive(root, all, false);
        for (rt::GameObject* bt : all)
            if (nav::IsShown(bt) && (bt->name() == "Button_Close" || bt->name() == "CancelBt")) {
                nav::InvokeButtonSmart(heldDownButton, bt);
                break;
            }
    }
    // Last layer down: the detail popup is cancelled only if the presses above have not closed it
    // already.
    if (StorageUI* storage = Storage(); storage && DetailPopupOpen()) storage->CancelItemDetailPopup();
    ReleaseSkillInfo();
    wasItemDetailOpen = false;
    lastSubPanel.reset();
}

void StorageNavigation::CollectPopupActiveButtons() {
    popupActiveButtons.clear();
    // The first card's buttons come before the second's, so positions change when either card
    // gains or loses a button. This is why callers look their button up again after collecting.
    if (nav::IsShown(popupItemDetailFirst.get())) nav::CollectButtonsRecursive(popupItemDetailFirst.get(), popupActiveButtons, true);
    if (nav::IsShown(popupItemDetailSecond.get())) nav::CollectButtonsRecursive(popupItemDetailSecond.get(), popupActiveButtons, true);
}

void StorageNavigation::HandleItemDetailPopup() {
    // Both buttons are fetched from the old list by position, as the rebuild below makes those
    // positions stale.
    rt::GameObject* current = nav::ButtonAt(popupActiveButtons, popupNavIndex);
    // The skill hover is told of positions in the list it was last given; keep it on the widget.
    rt::GameObject* hovered = nav::ButtonAt(popupActiveButtons, prevPopupNavIndex);
    CollectPopupActiveButtons();
    if (popupActiveButtons.empty()) {
        UpdatePopupCursor();
        return;
    }
    popupNavIndex = nav::FindAgain(popupActiveButtons, current, popupNavIndex);
    if (hovered) {
        const auto it = std::find(popupActiveButtons.begin(), popupActiveButtons.end(), hovered);
        // If the hovered icon was at 4 and a button before it vanished, this becomes 3. If the
        // icon itself is gone it becomes -1, meaning nothing is hovered.
        prevPopupNavIndex = it == popupActiveButtons.end() ? -1 : static_cast<int>(it - popupActiveButtons.begin());
    }
    bool confirm = false, cancel = false;
    const rt::Vec2i dir = OverlayInput(confirm, cancel);
    if (confirm) {
        rt::GameObject* pressed = popupActiveButtons[static_cast<std::size_t>(popupNavIndex)];
        nav::InvokeButtonSmart(heldDownButton, pressed);
        // If the press closed the popup, the cleanup is left to Step, which sees the change on the
        // next frame.
        if (!DetailPopupOpen()) return;
        CollectPopupActiveButtons();
        // The press may have removed its own button or even emptied the list; the floor of 0 keeps
        // a negative result from being stored as the index.
        popupNavIndex = std::max(0, nav::FindAgain(popupActiveButtons, pressed, popupNavIndex));
        UpdatePopupCursor();
        return;
    }
    if (dir != rt::Vec2i{}) {
        if (const int hit = FindNearestInList(popupActiveButtons, popupNavIndex, dir); hit >= 0) popupNavIndex = hit;
        UpdatePopupCursor();
        return;
    }
    if (cancel) {
        if (StorageUI* storage = Storage()) storage->CancelItemDetailPopup();
        ReleaseSkillInfo();
        cancelConsumed = true;
        return;
    }
    // Also runs without input, so the highlight and the hover follow a button whose position
    // changed in the rebuild.
    UpdatePopupCursor();
}

void StorageNavigation::UpdatePopupCursor() {
    if (nav::PlaceOnButton(highlight, popupActiveButtons, popupNavIndex)) {
        // The hover is touched only when the index changes; otherwise the skill info would be
        // asked for again each frame.
        if (popupNavIndex != prevPopupNavIndex) {
            // Comes before prevPopupNavIndex is updated, because the hover helper still needs the
            // old index to know which icon is left.
            HandleSkillIconHover(popupNavIndex);
            prevPopupNavIndex = popupNavIndex;
        }
        return;
    }
    // Nothing to stand on, so the hover ends as well and a later placement counts as a change.
    HandleSkillIconHover(-1);
    prevPopupNavIndex = -1;
}

int StorageNavigation::GetSkillIconType(int index) const {
    return nav::SkillIconCard(popupActiveButtons, index, popupItemDetailFirst.get(), popupItemDetailSecond.get());
}

void StorageNavigation::HandleSkillIconHover(int index) {
    // Moves the hover from prevPopupNavIndex to index, where -1 means leaving without entering
    // another. Both are positions in popupActiveButtons as it stands now, and the caller stores
    // the new index afterwards.
    nav::MoveSkillIconHover(Inventory(), popupActiveButtons, prevPopupNavIndex, index, popupItemDetailFirst.get(),
                            popupItemDetailSecond.get());
}

void StorageNavigation::ReleaseSkillInfo() {
    // Ends the hover first and clears the index second; the other way round the icon to leave
    // would be lost. Calling it again just passes -1 for both.
    HandleSkillIconHover(-1);
    prevPopupNavIndex = -1;
}

}  // namespace game
