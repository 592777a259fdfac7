/*
 * Moves a single highlight over the inventory screen for keyboard and gamepad, and turns confirm
 * presses into calls on InventoryUI and the menu or into button presses. Step runs the frame: open
 * overlays get the input first, and otherwise one input handler changes the zone and that zone's
 * own index, after which the edge gesture may carry the cursor into a neighbouring zone.
 * ZoneTarget turns this zone and index state into a widget and UpdateCursorVisual places the
 * highlight on it, so code that changes the state must call it afterwards. Grid positions index
 * visibleIndices, which must be rebuilt when the shown cells change.
 */
#include "navigation/inventory_navigation.h"

#include <algorithm>
#include <cmath>

#include "artifacts/artifact_ui.h"
#include "hud/main_center_ui.h"
#include "input/gamepad_manager.h"
#include "input/nav_input.h"
#include "input/new_input.h"
#include "navigation/item_detail_cursor_kit.h"
#include "items/equipment_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/ui.h"
#include "screens/inventory_ui.h"
#include "settings/audio/sound_effect_manager.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {

namespace {

// The highest valid filter tab index, used as the inclusive upper bound wherever a tab or item
// type is clamped.
constexpr int kFilterTabMax = InventoryUI::kFilterTabNum - 1;

// Also answers false for null, so the results of failed lookups can be passed in directly.
bool ShownInHierarchy(const rt::GameObject* go) { return go && go->activeInHierarchy(); }

}  // namespace

// ------------------------------------------------------------------ tables

const char* InventoryNavigation::EquipWidgetName(int id) {
    switch (id) {
    case 1: return "Weapon0";
    case 2: return "Weapon1";
    case 3: return "Armor";
    case 4: return "Head";
    case 5: return "Shoes";
    case 6: return "Ring0";
    case 7: return "Ring1";
    case 8: return "Necklace";
    case 9: return "Weapon2";
    case 10: return "Earring";
    case -1: return "SelectWeapon0";
    case -2: return "SelectWeapon1";
    case -3: return "SelectWeapon2";
    case -10: return "Artifact";
    case -11: return "Preset0";
    case -12: return "Preset1";
    case -13: return "Preset2";
    default: return nullptr;
    }
}

// Lays out the weapon column for the selected slot s, top row first and left to right within a
// row. Each layout holds exactly one weapon icon (a positive id) and the select buttons of other
// slots. For example, slot 1 with three weapons gives -1, then 2, then -3, so the buttons for
// slots 0 and 2 surround the icon of slot 1. A value of s other than 1 or 2 is laid out as slot 0.
InventoryNavigation::WeaponRows InventoryNavigation::WeaponRowsFor(int s, bool three) {
    using Row = WeaponRow;
    if (three) {
        if (s == 1) return {Row{-1}, Row{2}, Row{-3}};
        if (s == 2) return {Row{-1}, Row{9}, Row{-2}};
        return {Row{1}, Row{-2, -3}};
    }
    if (s == 1) return {Row{-1}, Row{2}};
    if (s == 2) return {Row{-1, -2}, Row{9}};
    return {Row{-2}, Row{1}};
}

// Built afresh on each call, because the layout changes with the selected weapon slot and with the
// number of weapons. Without an InventoryUI slot 0 is assumed, and without an EquipmentManager the
// two-weapon layout.
InventoryNavigation::WeaponRows InventoryNavigation::GetWeaponRows() const {
    const InventoryUI* inventory = Inventory();
    const EquipmentManager* equipment = Equipment();
    return WeaponRowsFor(inventory ? inventory->selectWeaponSlot : 0, equipment && equipment->weaponNum > 2);
}

// Finds the icon of the selected weapon by its sign, as the select buttons in the same column have
// negative ids. With slot 2 selected and two weapons the rows are {-1, -2} and {9}, so the result
// is 9.
int InventoryNavigation::FirstWeaponIcon() const {
    for (const auto& row : GetWeaponRows())
        for (int id : row)
            if (id > 0) return id;
    return 0;
}

// ------------------------------------------------------------------ references

InventoryUI* InventoryNavigation::Inventory() const { return gameObject().getComponent<InventoryUI>(); }
MainCenterUI* InventoryNavigation::Menu() const { return gameObject().getComponent<MainCenterUI>(); }
EquipmentManager* InventoryNavigation::Equipment() const { return gameObject().getComponent<EquipmentManager>(); }

void InventoryNavigation::start() { EnsureRefs(); }

// Looks up only the references that are still empty, so calling it every frame from Step also
// picks up widgets that appear later. True means just that an InventoryUI exists; individual
// widgets may still be null, and their users have to check.
bool InventoryNavigation::EnsureRefs() {
    InventoryUI* inventory = Inventory();
    if (!inventory) return false;
    rt::Scene& s = scene();
    // The item grid is searched inside this widget, so the scroll view has to be resolved first.
    if (!scrollView) scrollView = s.findIncludingInactive("Canvas/OptionPanel/InvenPanel/Panel/Right_Panel/ScrollRect");
    if (!gridContents && scrollView) gridContents = scrollView->find("Contents");
    if (!equipTf) equipTf = s.findIncludingInactive(InventoryUI::kEquipPanelPath);
    if (!filterTabParent)
        filterTabParent = s.findIncludingInactive("Canvas/OptionPanel/InvenPanel/Panel/Right_Panel/TapMenu/TapMenu_Button");
    if (!rightBottomTf) rightBottomTf = s.findIncludingInactive("Canvas/OptionPanel/InvenPanel/Panel/Right_Bottom");
    if (!homeButtonTf) homeButtonTf = s.findIncludingInactive("Canvas/OptionPanel/TopBar/Button_Home");
    // The menu's tab row lives on whichever canvas carries the hub.
    if (!tabMenuParent) tabMenuParent = s.findIncludingInactive("Canvas2/OptionPanel/TabMenu");
    if (!tabMenuParent) tabMenuParent = s.findIncludingInactive("Canvas/OptionPanel/TabMenu");
    // The detail popup's two parts: under a "Popup" of their own where the popup has one, else
    // straight under "Popup_ItemDetail" (as InventoryUI builds it).
    if (!popupMainPopup) popupMainPopup = s.findIncludingInactive("Canvas2/Popup_ItemDetail/Popup/Popup");
    // The nested path is tried before this one because a popup with a nested part also has an
    // object at this shorter path, and the outer object would be taken instead.
    if (!popupMainPopup) popupMainPopup = s.findIncludingInactive("Canvas2/Popup_ItemDetail/Popup");
    if (!popupSecondPopup) popupSecondPopup = s.findIncludingInactive("Canvas2/Popup_ItemDetail/Popup/Popup_Second");
    if (!popupSecondPopup) popupSecondPopup = s.findIncludingInactive("Canvas2/Popup_ItemDetail/Popup_Second");
    highlight.Create(gameObject(), kCursorName);
    return true;
}

// Measures against the scroll viewport when there is one, else against the scroll view itself. The
// grid moves read only the cached count, so a changed grid width reaches them when this runs
// again.
void InventoryNavigation::RecalculateColumns() {
    const rt::GameObject* viewport = scrollView.get();
    if (const rt::ScrollRect* scroll = viewport ? viewport->getComponent<rt::ScrollRect>() : nullptr;
        scroll && scroll->viewport())
        viewport = &scroll->viewport()->gameObject();
    cachedColumnsPerRow =
        nav::CountColumns(nav::ColumnRule::ViewportFit, nav::ReadGridFacts(gridContents.get(), viewport), cachedColumnsPerRow);
}

// Without a GamepadManager this is false, and input falls back to the keyboard.
bool InventoryNavigation::GamepadMode() const {
    const GamepadManager* pads = GamepadManager::Instance();
    return pads && pads->GetCurrentMode() == GamepadManager::InputMode::Gamepad;
}

// ------------------------------------------------------------------ the tab's hooks

void InventoryNavigation::OnInventoryOpened() {
    Activate();
    EnsureRefs();
    currentEquipSlotId = kEarringId;
    if (const InventoryUI* inventory = Inventory()) filterTabIndex = std::clamp(inventory->invenItemType, 0, kFilterTabMax);
    RebuildVisibleItems();
    RecalculateColumns();
    if (!visibleIndices.empty()) {
        currentZone = FocusZone::ItemGrid;
        gridCursorIndex = static_cast<int>(visibleIndices.size()) - 1;
    } else {
        currentZone = FocusZone::EquipmentSlots;
        gridCursorIndex = 0;
    }
    UpdateCursorVisual();
    // Scrolling comes after the zone and index are final, since the cell to show is worked out
    // from them.
    if (currentZone == FocusZone::ItemGrid) KeepGridCellVisible();
}

void InventoryNavigation::OnInventoryClosed() {
    // Step does nothing while inactive, so a button still held down at closing has to be released
    // here.
    nav::ReleaseHeldButton(heldDownButton);
    Deactivate();
    highlight.Hide();
    ResetRepeat();
}

// Maps grid positions to cell indices, leaving out the cells that are switched off. With cells 0,
// 2 and 5 active the list is {0, 2, 5}, and grid position 1 means cell 2. The cell's own flag is
// tested rather than the whole hierarchy, so a hidden parent does not empty the list.
void InventoryNavigation::RebuildVisibleItems() {
    visibleIndices.clear();
    if (const InventoryUI* inventory = Inventory()) {
        const auto& cells = inventory->GetInvenIconObjs();
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (const rt::GameObject* cell = cells[i].get(); cell && cell->activeSelf())
                visibleIndices.push_back(static_cast<int>(i));
    }
    // The list may have become shorter, so the old position is brought back into range before the
    // highlight is placed by it.
    ClampGrid();
    if (active) UpdateCursorVisual();
}

// Brings the cursor to a cell picked by other means; n is a cell index, not a grid position. An
// unknown cell causes one rebuild, in case it was shown after the last one, and if it is still not
// found the zone stays as it was.
void InventoryNavigation::OnInventorySlotClicked(int n) {
    if (!active) return;
    auto it = std::find(visibleIndices.begin(), visibleIndices.end(), n);
    if (it == visibleIndices.end()) {
        RebuildVisibleItems();
        it = std::find(visibleIndices.begin(), visibleIndices.end(), n);
        if (it == visibleIndices.end()) return;
    }
    // The saved position is set too, so a later return from the equipment side lands on the
    // clicked item.
    gridCursorIndex = savedGridCursorIndex = static_cast<int>(it - visibleIndices.begin());
    currentZone = FocusZone::ItemGrid;
    UpdateCursorVisual();
}

// Gives the cell index under the cursor, not the grid position. The kOnEquipmentSlots result
// stands for every case without a cell, so it also comes back for the tabs, the bottom buttons and
// an empty grid.
int InventoryNavigation::CursorCell() const {
    if (currentZone != FocusZone::ItemGrid || visibleIndices.empty()) return kOnEquipmentSlots;
    return visibleIndices[static_cast<std::size_t>(std::clamp(gridCursorIndex, 0, static_cast<int>(visibleIndices.size()) - 1))];
}

// An empty list gives position 0, which is not a valid element, so callers still have to test for
// emptiness before indexing.
void InventoryNavigation::ClampGrid() {
    const int last = static_cast<int>(visibleIndices.size()) - 1;
    gridCursorIndex = last < 0 ? 0 : std::clamp(gridCursorIndex, 0, last);
}

void InventoryNavigation::ResetRepeat() {
    keyRepeat.Reset();
    stickRepeat.Reset();
}

// ------------------------------------------------------------------ each frame

void InventoryNavigation::Step() {
    if (!active || !EnsureRefs()) return;
    InventoryUI* inventory = Inventory();
    // This stands before the modal and overlay checks so that a button pressed through the cursor
    // is let go when confirm is released, even if the press opened one of them.
    if (heldDownButton.Held() && !nav::IsConfirmHeld()) nav::ReleaseHeldButton(heldDownButton);
    if (TutorialUIHelpers::IsAnyModalOpen()) return;
    if (HandleOverlays()) return;
    if (inventory->jewelPopupOn || inventory->gradeInfoPanelOn) {
        // Those overlays are used by touch or closed by the router.
        highlight.Hide();
        wasPopupOpen = false;
        lastSubPanel.reset();
        return;
    }
    // First frame after the detail popup has closed: the highlight has to return from the popup's
    // buttons to the zone it was in before.
    if (wasPopupOpen) {
        wasPopupOpen = false;
        // The hover is cleared while prevPopupNavIndex still holds the old button, as
        // HandleSkillIconHover reads it; resetting the index first would lose which button was
        // hovered.
        HandleSkillIconHover(-1);
        prevPopupNavIndex = -1;
        ClampGrid();
        UpdateCursorVisual();
        if (currentZone == FocusZone::ItemGrid) KeepGridCellVisible();
    }
    // The current widget can disappear without any input, for instance when its cell is hidden, so
    // the highlight is checked each frame before input is read.
    if (!highlight.OnTarget()) TryRecoverHiddenCursor();
    if (GamepadMode()) HandleGamepadNavigation();
    else HandleKeyboardNavigation();
    // The edge test follows the frame's move, so it judges the position the cursor has now and not
    // the one it came from.
    const int exit = nav::UpdateEdgeGesture(edge, AtLeftEdge(), AtRightEdge(), nav::ReadEdgeInput(),
                                            rt::Time::unscaledDeltaTime());
    if (exit != 0) EdgeExit(exit);
}

// A newly pressed direction ends the frame's handling, so a confirm or Tab pressed in that same
// frame is ignored. A direction that is merely held does not return, and confirm still works
// during its repeat.
void InventoryNavigation::HandleKeyboardNavigation() {
    if (HandleMainTabKeys()) return;
    const nav::DirectionKeys pressed = nav::KeysPressed();
    const rt::Vec2i dir = nav::FirstDirection(pressed);
    const auto move = [this](rt::Vec2i d) { return Move(d); };
    if (dir != rt::Vec2i{}) {
        nav::PressDirection(keyRepeat, nav::RepeatKind::Accelerating, dir, move);
        return;
    }
    nav::HoldDirection(keyRepeat, nav::RepeatKind::Accelerating, nav::DirectionStillHeld(keyRepeat.lastDir, nav::KeysHeld()),
                       rt::Time::unscaledDeltaTime(), move);
    // The bound attack key, and Enter as on every menu.
    if (NavInput::ConfirmPressed() || NewInput::KDown(rt::Key::Enter) || NewInput::KDown(rt::Key::NumpadEnter)) {
        ConfirmSelection();
        return;
    }
    if (NewInput::KDown(rt::Key::Tab)) ToggleZone();
}

// Does at most one thing per frame, with the first match winning: main tabs, filter tabs, zone
// switch, confirm, d-pad, then stick. Of the directions, only the stick goes through the repeat
// helper here.
void InventoryNavigation::HandleGamepadNavigation() {
    const GamepadManager* pads = GamepadManager::Instance();
    if (!pads) return;
    const GamepadManager::UIButtonMapping& ui = GamepadManager::DefaultUIMapping;
    if (HandleMainTabKeys()) return;
    if (pads->GetButtonDown(ui.subTabLeft)) return ChangeFilterTab(-1);
    if (pads->GetButtonDown(ui.subTabRight)) return ChangeFilterTab(+1);
    if (pads->GetButtonDown(ui.zoneSwitch)) return ToggleZone();
    if (pads->GetButtonDown(ui.confirm)) return ConfirmSelection();
    const rt::Vec2i dpad = nav::FirstDirection(nav::DpadPressed());
    if (dpad != rt::Vec2i{}) {
        Move(dpad);
        return;
    }
    nav::HandleStickRepeat(stickRepeat, nav::RepeatKind::Accelerating, nav::LeftStick(), rt::Time::unscaledDeltaTime(),
                           [this](rt::Vec2i d) { return Move(d); });
}

// ------------------------------------------------------------------ moves

bool InventoryNavigation::MoveDirection(int dx, int dy) {
    const FocusZone zone = currentZone;
    const int grid = gridCursorIndex, equip = currentEquipSlotId, bottom = bottomButtonIndex, tab = mainTabIndex,
              filter = filterTabIndex;
    switch (currentZone) {
    case FocusZone::HomeButton:
        // Down is the only way out of the home button; the other directions leave the cursor where
        // it is.
        if (dy < 0) currentZone = FocusZone::FilterTabs;
        break;
    case FocusZone::FilterTabs:
        if (dy > 0) {
            if (homeButtonTf) currentZone = FocusZone::HomeButton;
        } else if (dy < 0) {
            // With no items shown, down keeps the cursor on the tabs instead of entering a grid
            // without cells.
            if (!visibleIndices.empty()) {
                currentZone = FocusZone::ItemGrid;
                ClampGrid();
            }
        } else if (dx < 0) {
            if (filterTabIndex > 0) ChangeFilterTab(-1);
        } else if (dx > 0) {
            // Needs no test for the last tab, because ChangeFilterTab clamps the index and then
            // changes nothing.
            ChangeFilterTab(+1);
        }
        break;
    case FocusZone::ItemGrid: MoveInGrid(dx, dy); break;
    case FocusZone::EquipmentSlots: MoveInEquipment(dx, dy); break;
    case FocusZone::BottomButtons: MoveInBottomButtons(dx, dy); break;
    case FocusZone::MainTabs:
        // The tabs form a vertical list of positions 0 to 5, and sideways steps do nothing here;
        // leaving to the right is the work of EdgeExit.
        if (dy > 0) mainTabIndex = std::max(0, mainTabIndex - 1);
        else if (dy < 0) mainTabIndex = std::min(5, mainTabIndex + 1);
        break;
    }
    UpdateCursorVisual();
    const bool changed = zone != currentZone || grid != gridCursorIndex || equip != currentEquipSlotId ||
                         bottom != bottomButtonIndex || tab != mainTabIndex || filter != filterTabIndex;
    if (changed) {
        ++moveSoundCount;
        if (SoundEffectManager* sound = rt::findComponent<SoundEffectManager>(scene(), "FxManager")) sound->UseButtonSound();
    }
    return changed;
}

// Row and column come from the flat position: with 14 items in 5 columns, position 7 is row 1,
// column 2, and down leads to 12. From 12 the target 17 is past the end, so the cursor goes on to
// the bottom buttons, or stays if none can be used. Left and right stop at the ends of the row and
// do not wrap.
void InventoryNavigation::MoveInGrid(int dx, int dy) {
    const int total = static_cast<int>(visibleIndices.size());
    if (total == 0) return;
    const int columns = std::max(1, cachedColumnsPerRow);
    ClampGrid();
    const int row = gridCursorIndex / columns;
    const int col = gridCursorIndex % columns;
    if (dy > 0) {
        if (row == 0) {
            currentZone = FocusZone::FilterTabs;
            // Enters the tab row on the tab whose items are being shown, whatever tab the cursor
            // was on last.
            if (const InventoryUI* inventory = Inventory()) filterTabIndex = std::clamp(inventory->invenItemType, 0, kFilterTabMax);
            return;
        }
        gridCursorIndex -= columns;
    } else if (dy < 0) {
        // The test is for an item directly below, not for a lower row. In the 14 item example
        // position 9 would need 14, so down leaves the grid there although row 2 holds items 10 to
        // 13.
        if (gridCursorIndex + columns < total) {
            gridCursorIndex += columns;
        } else {
            CollectBottomButtons();
            if (!bottomButtons.empty()) {
                currentZone = FocusZone::BottomButtons;
                bottomButtonIndex = 0;
                return;
            }
        }
    } else if (dx < 0) {
        if (col > 0) --gridCursorIndex;
    } else if (dx > 0) {
        // Both limits are needed: the first stops at the end of a full row, the second at the last
        // item of a short one.
        if (col + 1 < columns && gridCursorIndex + 1 < total) ++gridCursorIndex;
    }
    ClampGrid();
    KeepGridCellVisible();
}

// Keeps the usable buttons in path order, so an index counts usable buttons and not fixed places:
// with "Sort" disabled, index 0 is "EquipmentsFilter". Availability can change between frames, so
// the users collect again before relying on an index.
void InventoryNavigation::CollectBottomButtons() {
    bottomButtons.clear();
    const rt::GameObject* bottom = rightBottomTf.get();
    if (!bottom) return;
    for (const char* path : {"Sort", "EquipmentsFilter", "Count/Button_Add"}) {
        rt::GameObject* widget = bottom->find(path);
        const rt::Button* button = widget ? widget->getComponent<rt::Button>() : nullptr;
        if (widget && widget->activeInHierarchy() && button && button->interactable()) bottomButtons.push_back(widget);
    }
}

void InventoryNavigation::MoveInBottomButtons(int dx, int dy) {
    CollectBottomButtons();
    // If the last usable button has gone since the cursor came here, the cursor falls back to the
    // grid and this step is used up.
    if (bottomButtons.empty()) {
        currentZone = FocusZone::ItemGrid;
        ClampGrid();
        return;
    }
    const int count = static_cast<int>(bottomButtons.size());
    bottomButtonIndex = std::clamp(bottomButtonIndex, 0, count - 1);
    if (dy > 0) {
        const int total = static_cast<int>(visibleIndices.size());
        if (total == 0) return;
        const int columns = std::max(1, cachedColumnsPerRow);
        // Rounds up to count a short last row: 14 items in 5 columns give 18 / 5 = 3 rows. Up then
        // lands on the first item of that row, 5 * 2 = 10, whichever bottom button was left.
        const int rows = (total + columns - 1) / columns;
        currentZone = FocusZone::ItemGrid;
        gridCursorIndex = columns * (rows - 1);
        ClampGrid();
        KeepGridCellVisible();
    } else if (dx < 0) {
        bottomButtonIndex = std::max(0, bottomButtonIndex - 1);
    } else if (dx > 0) {
        bottomButtonIndex = std::min(count - 1, bottomButtonIndex + 1);
    }
}

// Walks a hand-made map of neighbours between slot ids, where 0 means no neighbour and the cursor
// stays. The fixed slots have their neighbours listed; the weapon column depends on the selection
// and is searched in the current rows. A new slot needs a case here and a name in EquipWidgetName.
void InventoryNavigation::MoveInEquipment(int dx, int dy) {
    const WeaponRows rows = GetWeaponRows();
    const auto firstOf = [](const WeaponRow& row) { return row.empty() ? 0 : row.front(); };
    int next = 0;  // 0: stays
    const int id = currentEquipSlotId;
    const auto pick = [&](int up, int down, int left, int right) {
        next = dy > 0 ? up : dy < 0 ? down : dx < 0 ? left : dx > 0 ? right : 0;
    };
    switch (id) {
    case -10: pick(0, 10, 0, -11); break;
    case -11: pick(0, 10, -10, -12); break;
    case -12: pick(0, 4, -11, -13); break;
    // From the last preset both down and right lead to the necklace.
    case -13: pick(0, 8, -12, 8); break;
    case 10: pick(-10, 3, 0, 4); break;
    case 4: pick(-12, 3, 10, 8); break;
    // The necklace sits above the weapon column and leads to its top row; the second ring sits
    // below it and leads up to its bottom row.
    case 8: pick(-13, rows.empty() ? 0 : firstOf(rows.front()), 4, 0); break;
    case 3: pick(10, 6, 0, FirstWeaponIcon()); break;
    case 6: pick(3, 0, 0, 5); break;
    case 5: pick(3, 0, 6, 7); break;
    case 7: pick(rows.empty() ? 0 : firstOf(rows.back()), 0, 5, 0); break;
    default: {
        int r = -1, c = -1;
        for (std::size_t i = 0; i < rows.size() && r < 0; ++i)
            for (std::size_t j = 0; j < rows[i].size(); ++j)
                if (rows[i][j] == id) {
                    r = static_cast<int>(i);
                    c = static_cast<int>(j);
                    break;
                }
        // The column may have changed while the cursor stood on one of its buttons; an id that is
        // no longer in it has no neighbours, so the step is dropped.
        if (r < 0) break;  // a weapon slot not in the current column
        // Keeps the column where the other row is long enough, else takes that row's last entry.
        // With rows {-1, -2} and {9}, down from -2 has column 1 cut to 0 and reaches 9.
        const auto at = [&](int row) {
            const auto& v = rows[static_cast<std::size_t>(row)];
            return v[static_cast<std::size_t>(std::min(c, static_cast<int>(v.size()) - 1))];
        };
        const int last = static_cast<int>(rows.size()) - 1;
        const int rowLength = static_cast<int>(rows[static_cast<std::size_t>(r)].size());
        // Leaving the column at the top gives the necklace and at the bottom the second ring,
        // while left from a row's first entry gives the armor.
        if (dy > 0) next = r == 0 ? kNecklaceId : at(r - 1);
        else if (dy < 0) next = r == last ? kRing1Id : at(r + 1);
        else if (dx < 0) next = c == 0 ? kArmorId : rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c - 1)];
        else if (dx > 0) next = c + 1 < rowLength ? rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c + 1)] : 0;
        break;
    }
    }
    if (next != 0) currentEquipSlotId = next;
}

// ------------------------------------------------------------------ confirm, zones, filter tabs

void InventoryNavigation::ConfirmSelection() {
    InventoryUI* inventory = Inventory();
    if (!inventory) return;
    switch (currentZone) {
    case FocusZone::HomeButton: nav::InvokeButtonSmart(heldDownButton, homeButtonTf.get()); break;
    case FocusZone::FilterTabs:
        // The filter was already applied when the cursor moved onto the tab, so confirm only steps
        // down into the items.
        if (!visibleIndices.empty()) currentZone = FocusZone::ItemGrid;
        UpdateCursorVisual();
        break;
    case FocusZone::ItemGrid:
        if (!visibleIndices.empty()) {
            ClampGrid();
            // TouchIcon is given the cell index, so the grid position is translated through
            // visibleIndices.
            inventory->TouchIcon(visibleIndices[static_cast<std::size_t>(gridCursorIndex)]);
        }
        break;
    case FocusZone::EquipmentSlots: {
        const int id = currentEquipSlotId;
        if (id >= 1 && id <= 10) {
            inventory->TouchEquipedIcon(id);
        } else if (id >= -3 && id <= -1) {
            // A select button that is absent or cannot be pressed ends the confirm here, so the
            // cursor cannot choose a weapon slot the panel does not offer.
            if (!nav::IsPressable(equipTf ? equipTf->find(EquipWidgetName(id)) : nullptr)) break;
            // Turns ids -1, -2 and -3 into slots 0, 1 and 2.
            inventory->ChangeSelectWeaponSlot(-id - 1);
            // The column no longer contains the button of the slot just selected, so the cursor
            // moves to that slot's icon. Confirming -1 with two weapons selects slot 0, the rows
            // become {-2} and {1}, and the cursor goes to 1.
            if (const int weapon = FirstWeaponIcon(); weapon > 0) currentEquipSlotId = weapon;
            UpdateCursorVisual();
        } else if (id == kArtifactId) {
            if (MainCenterUI* menu = Menu()) menu->SetTab(MainCenterUI::kArtifactTab);
            if (ArtifactUI* artifacts = gameObject().getComponent<ArtifactUI>()) artifacts->SelectMainArtifact();
        } else if (id >= -13 && id <= -11) {
            // Turns ids -11, -12 and -13 into presets 0, 1 and 2.
            inventory->ChangeEquipmentPreset(-id - 11);
            UpdateCursorVisual();
        }
        break;
    }
    case FocusZone::BottomButtons:
        CollectBottomButtons();
        if (!bottomButtons.empty()) {
            bottomButtonIndex = std::clamp(bottomButtonIndex, 0, static_cast<int>(bottomButtons.size()) - 1);
            nav::InvokeButtonSmart(heldDownButton, bottomButtons[static_cast<std::size_t>(bottomButtonIndex)]);
        }
        break;
    case FocusZone::MainTabs: {
        // mainTabIndex is a place on screen, while SetTab takes the menu's own option number; the
        // table translates between them.
        const int tab = nav::kTabVisualOrder[std::clamp(mainTabIndex, 0, 5)];
        if (MainCenterUI* menu = Menu()) menu->SetTab(tab);
        // Choosing the inventory's own tab leads back into the equipment, to the slot the cursor
        // last left from if there is one. For other tabs the zone stays on the tab row.
        if (tab == MainCenterUI::kInvenTab) EnterEquipment(savedEquipSlotId != 0 ? savedEquipSlotId : kEarringId);
        UpdateCursorVisual();
        break;
    }
    }
}

// From any zone but the equipment this goes to the earring slot, not to a remembered slot. The way
// back keeps the current grid position, and with no items shown the cursor stays on the equipment.
void InventoryNavigation::ToggleZone() {
    if (currentZone == FocusZone::EquipmentSlots) {
        if (!visibleIndices.empty()) {
            currentZone = FocusZone::ItemGrid;
            ClampGrid();
        }
    } else {
        currentZone = FocusZone::EquipmentSlots;
        currentEquipSlotId = kEarringId;
    }
    UpdateCursorVisual();
}

// Switches the shown item type and then reads the cells again, in that order, as the list has to
// reflect the new filter. A real change also puts the cursor on the tab row, even when it came
// from the grid by a shoulder button, and sends the next step down to the first item. At either
// end the clamp leaves the tab as it is and the zone is kept.
void InventoryNavigation::ChangeFilterTab(int d) {
    const int tab = std::clamp(filterTabIndex + d, 0, kFilterTabMax);
    if (tab != filterTabIndex) {
        filterTabIndex = tab;
        if (InventoryUI* inventory = Inventory()) inventory->SetInvenItemTypeView(tab);
        RebuildVisibleItems();
        gridCursorIndex = 0;
        currentZone = FocusZone::FilterTabs;
    }
    UpdateCursorVisual();
}

// ------------------------------------------------------------------ edge exits

bool InventoryNavigation::AtLeftEdge() const {
    switch (currentZone) {
    case FocusZone::ItemGrid: return !visibleIndices.empty() && gridCursorIndex % std::max(1, cachedColumnsPerRow) == 0;
    case FocusZone::EquipmentSlots: {
        const int id = currentEquipSlotId;
        return id == kArtifactId || id == -11 || id == kEarringId || id == kArmorId || id == 6;
    }
    case FocusZone::BottomButtons: return bottomButtonIndex == 0;
    default: return false;
    }
}

// The end of each current weapon row counts as an edge, besides the necklace and the second ring:
// with rows {-1, -2} and {9} these are -2 and 9, but not -1. The grid has no right exit.
bool InventoryNavigation::AtRightEdge() const {
    if (currentZone == FocusZone::MainTabs) return true;
    if (currentZone != FocusZone::EquipmentSlots) return false;
    const int id = currentEquipSlotId;
    if (id == kNecklaceId || id == kRing1Id) return true;
    for (const auto& row : GetWeaponRows())
        if (!row.empty() && row.back() == id) return true;
    return false;
}

// Carries the cursor between the zones side by side: main tabs, equipment, then the grid or the
// bottom buttons. Negative dir goes left and positive right.
void InventoryNavigation::EdgeExit(int dir) {
    const FocusZone zone = currentZone;
    if (dir < 0) {
        if (zone == FocusZone::ItemGrid) SwitchToEquipmentFromGrid();
        else if (zone == FocusZone::EquipmentSlots) SwitchToMainTabs();
        else if (zone == FocusZone::BottomButtons) EnterEquipment(kRing1Id);
        else return;
    } else {
        if (zone == FocusZone::EquipmentSlots) SwitchToGridFromEquipment();
        else if (zone == FocusZone::MainTabs) EnterEquipment(savedEquipSlotId != 0 ? savedEquipSlotId : kEarringId);
        else return;
    }
    // Clears both repeat states so that a direction still held from the old zone does not carry
    // its repeat over into the new one.
    ResetRepeat();
    UpdateCursorVisual();
    // A switch can be refused, for example into an empty grid, so the sound depends on the zone
    // having really changed.
    if (zone != currentZone) {
        ++moveSoundCount;
        if (SoundEffectManager* sound = rt::findComponent<SoundEffectManager>(scene(), "FxManager")) sound->UseButtonSound();
    }
}

void InventoryNavigation::EnterEquipment(int id) {
    currentZone = FocusZone::EquipmentSlots;
    currentEquipSlotId = id;
}

// Returns to the slot the equipment was last left from. Without one it picks a slot at about the
// cursor's height: with 3 rows, row 0 gives 0.0 and the necklace, row 1 gives 0.5 and the weapon
// icon, and row 2 gives 1.0 and the second ring.
void InventoryNavigation::SwitchToEquipmentFromGrid() {
    savedGridCursorIndex = gridCursorIndex;
    if (savedEquipSlotId != 0) return EnterEquipment(savedEquipSlotId);
    const int columns = std::max(1, cachedColumnsPerRow);
    const int total = static_cast<int>(visibleIndices.size());
    const int rows = (total + columns - 1) / columns;
    const int row = gridCursorIndex / columns;
    // With fewer than two rows there is no height to compare, and the test also keeps the division
    // by rows - 1 away from zero.
    const float height = rows < 2 ? 0.0f : static_cast<float>(row) / static_cast<float>(rows - 1);
    if (rows < 2 || height < 0.33f) return EnterEquipment(kNecklaceId);
    if (height < 0.66f) {
        const int weapon = FirstWeaponIcon();
        return EnterEquipment(weapon > 0 ? weapon : kArmorId);
    }
    EnterEquipment(kRing1Id);
}

// Goes back to the item the grid was left from, clamped because the list may have become shorter
// since. An empty grid is refused before anything is saved.
void InventoryNavigation::SwitchToGridFromEquipment() {
    if (visibleIndices.empty()) return;
    savedEquipSlotId = currentEquipSlotId;
    currentZone = FocusZone::ItemGrid;
    gridCursorIndex = savedGridCursorIndex;
    ClampGrid();
    KeepGridCellVisible();
}

// Remembers the slot for the way back and starts on the tab that is open in the menu, converted
// from its option number to its place on screen.
void InventoryNavigation::SwitchToMainTabs() {
    savedEquipSlotId = currentEquipSlotId;
    currentZone = FocusZone::MainTabs;
    const MainCenterUI* menu = Menu();
    mainTabIndex = nav::TabVisualPosition(menu ? menu->nowSelectOption : MainCenterUI::kInvenTab, 2);
}

// ------------------------------------------------------------------ the highlight

rt::GameObject* InventoryNavigation::ZoneTarget() const {
    switch (currentZone) {
    case FocusZone::HomeButton: return homeButtonTf.get();
    case FocusZone::FilterTabs: {
        const rt::GameObject* parent = filterTabParent.get();
        if (!parent || filterTabIndex < 0 || filterTabIndex >= static_cast<int>(parent->children().size())) return nullptr;
        return parent->children()[static_cast<std::size_t>(filterTabIndex)];
    }
    case FocusZone::ItemGrid: {
        const InventoryUI* inventory = Inventory();
        const int cell = CursorCell();
        if (!inventory || cell < 0 || cell >= static_cast<int>(inventory->GetInvenIconObjs().size())) return nullptr;
        return inventory->GetInvenIconObjs()[static_cast<std::size_t>(cell)].get();
    }
    case FocusZone::EquipmentSlots: {
        const char* name = EquipWidgetName(currentEquipSlotId);
        return name && equipTf ? equipTf->find(name) : nullptr;
    }
    case FocusZone::BottomButtons:
        return bottomButtonIndex >= 0 && bottomButtonIndex < static_cast<int>(bottomButtons.size())
                   ? bottomButtons[static_cast<std::size_t>(bottomButtonIndex)]
                   : nullptr;
    case FocusZone::MainTabs: {
        // Listed by option number, not by place on screen, so the position goes through
        // kTabVisualOrder before the name is taken.
        static constexpr const char* kTabNames[6] = {"InfoTab", "SkillTab", "InvenTab", "ShopTab", "SettingTab", "ArtifactTab"};
        if (!tabMenuParent || mainTabIndex < 0 || mainTabIndex > 5) return nullptr;
        return tabMenuParent->find(kTabNames[nav::kTabVisualOrder[mainTabIndex]]);
    }
    }
    return nullptr;
}

// Shows the highlight on the zone's widget or hides it if that widget is missing, hidden or
// covered by the jewel or grade panel. Hiding leaves zone and index alone, so the cursor reappears
// at the same place later.
void InventoryNavigation::UpdateCursorVisual() {
    const InventoryUI* inventory = Inventory();
    // ZoneTarget only reads the collected bottom buttons, so they have to be current before it is
    // asked.
    if (currentZone == FocusZone::BottomButtons) CollectBottomButtons();
    rt::GameObject* target = active && inventory && !inventory->jewelPopupOn && !inventory->gradeInfoPanelOn ? ZoneTarget() : nullptr;
    if (!ShownInHierarchy(target)) {
        highlight.Hide();
        return;
    }
    highlight.MoveTo(target);
}

void InventoryNavigation::KeepGridCellVisible() {
    if (currentZone != FocusZone::ItemGrid) return;
    nav::EnsureItemVisible(scrollView.get(), ZoneTarget());
}

// Tries one fallback after another until the highlight has a visible target: main tabs give way to
// the equipment, the equipment to the grid, and the grid is finally rebuilt. The stages run in
// this order because each one leaves the zone set for the next. The home button, filter tabs and
// bottom buttons have no fallback and just wait for their widget.
void InventoryNavigation::TryRecoverHiddenCursor() {
    UpdateCursorVisual();
    if (highlight.OnTarget()) return;
    if (currentZone == FocusZone::MainTabs) {
        currentZone = FocusZone::EquipmentSlots;
        // A slot id without a widget name could not be shown either, so the saved slot or the
        // earring replaces it.
        if (currentEquipSlotId == 0 || !EquipWidgetName(currentEquipSlotId))
            currentEquipSlotId = savedEquipSlotId != 0 ? savedEquipSlotId : kEarringId;
        UpdateCursorVisual();
        if (highlight.OnTarget()) return;
    }
    if (currentZone == FocusZone::EquipmentSlots && !visibleIndices.empty()) {
        currentZone = FocusZone::ItemGrid;
        gridCursorIndex = savedGridCursorIndex;
        ClampGrid();
        UpdateCursorVisual();
        if (highlight.OnTarget()) return;
    }
    if (currentZone == FocusZone::ItemGrid) {
        RebuildVisibleItems();
        if (!visibleIndices.empty()) {
            ClampGrid();
            UpdateCursorVisual();
        }
    }
}

// ------------------------------------------------------------------ overlays

rt::GameObject* InventoryNavigation::GradeResetRoot() const {
    rt::Scene& s = scene();
    rt::GameObject* panel = s.findIncludingInactive("Canvas2/Popup_ItemDetail/Popup/ResetGradePanel");
    return panel ? panel : s.findIncludingInactive("Canvas2/Popup_ItemDetail/ResetGradePanel");
}

rt::GameObject* InventoryNavigation::GradeResetPanel() const {
    rt::GameObject* root = GradeResetRoot();
    return root ? root->find("Popup") : nullptr;
}

// Unlike GradeResetPanel this answers only while the warning is visible, so HandleOverlays can use
// the result itself as the test for it being open.
rt::GameObject* InventoryNavigation::WarningLegendPanel() const {
    rt::GameObject* root = GradeResetRoot();
    rt::GameObject* warning = root ? root->find("WarningLegendPanel") : nullptr;
    return ShownInHierarchy(warning) ? warning->find("Popup") : nullptr;
}

rt::GameObject* InventoryNavigation::PlusSlotPanel() const {
    const rt::GameObject* scroll = scrollView.get();
    rt::GameObject* parent = scroll ? scroll->parent() : nullptr;
    rt::GameObject* popup = parent ? parent->find("PlusSlotPopup") : nullptr;
    return ShownInHierarchy(popup) ? popup : nullptr;
}

// Gives the frame to the topmost open overlay and returns true if one took it. The warning is
// asked first because it lies under the same root as the grade reset panel and would lose its
// input to it if that popup's flag were still set.
bool InventoryNavigation::HandleOverlays() {
    InventoryUI* inventory = Inventory();
    if (rt::GameObject* warning = WarningLegendPanel()) {
        HandleSubPanelNavigation(warning, "Button_Close");
        return true;
    }
    if (inventory->plusSlotPopupOn) {
        HandleSubPanelNavigation(PlusSlotPanel(), "BuyItem");
        return true;
    }
    if (inventory->itemGradeResetPopupOn) {
        rt::GameObject* panel = GradeResetPanel();
        if (lastSubPanel.get() != panel) lastSubPanel.reset();
        HandleSubPanelNavigation(panel, "ResetItem");
        return true;
    }
    // A sub-panel was open in the previous frame and is now gone, so the highlight goes back to
    // the detail popup beneath it or, without one, to the current zone.
    if (lastSubPanel) {
        lastSubPanel.reset();
        if (inventory->itemDetailPopupOn) UpdatePopupCursor();
        else UpdateCursorVisual();
    }
    if (inventory->itemDetailPopupOn) {
        // On the popup's first frame the cursor picks its opening button: "UseItem" if the menu
        // row has it, else the row's first button, else the first of all. With a list of one
        // button outside the row, then two in it, the second being "UseItem", it starts at index
        // 2.
        if (!wasPopupOpen) {
            wasPopupOpen = true;
            CollectPopupActiveButtons();
            popupNavIndex = 0;
            const rt::GameObject* row = inventory->GetItemDetailMenuBtParent();
            int firstInRow = -1;
            int useItem = -1;
            for (std::size_t i = 0; i < popupActiveButtons.size(); ++i) {
                if (!row || popupActiveButtons[i]->parent() != row) continue;
                if (firstInRow < 0) firstInRow = static_cast<int>(i);
                if (useItem < 0 && popupActiveButtons[i]->name() == "UseItem") useItem = static_cast<int>(i);
            }
            if (useItem >= 0) firstInRow = useItem;
            if (firstInRow >= 0) popupNavIndex = firstInRow;
            UpdatePopupCursor();
        }
        HandlePopupNavigation();
        return true;
    }
    return false;
}

// Reads the frame's input for overlays: the direction is returned and confirm comes back through
// the reference, which is set on both paths. The stick is not read and no repeat helper is
// involved.
rt::Vec2i InventoryNavigation::OverlayDirection(bool& confirm) const {
    if (GamepadMode()) {
        const GamepadManager* pads = GamepadManager::Instance();
        confirm = pads && pads->GetButtonDown(GamepadManager::DefaultUIMapping.confirm);
        return nav::FirstDirection(nav::DpadPressed());
    }
    confirm = NavInput::ConfirmPressed() || NewInput::KDown(rt::Key::Enter) || NewInput::KDown(rt::Key::NumpadEnter);
    return NewInput::KB() ? nav::FirstDirection(nav::KeysPressed(true)) : rt::Vec2i{};
}

// When nothing lies in that direction, orSame decides the answer: the current index, which can be
// used directly, or the negative result, which the caller must test.
int InventoryNavigation::NearestInList(const std::vector<rt::GameObject*>& list, int current, rt::Vec2i dir,
                                       bool orSame) const {
    const int found = nav::NearestInButtonList(points_, list, current, dir);
    return found < 0 && orSame ? current : found;
}

// Handles the warning, slot purchase and grade reset panels alike. The buttons are collected anew
// each frame and the cursor follows the button itself rather than its number, so buttons appearing
// or vanishing do not shift it.
void InventoryNavigation::HandleSubPanelNavigation(rt::GameObject* panel, const char* defaultButton) {
    if (!ShownInHierarchy(panel)) {
        highlight.Hide();
        return;
    }
    // A panel seen for the first time only gets its opening button, and input is first read on the
    // next frame.
    if (lastSubPanel.get() != panel) {
        lastSubPanel = panel;
        nav::EnterSubPanel(highlight, panel, subPanelButtons, subPanelNavIndex, defaultButton);
        return;
    }
    rt::GameObject* current = highlight.target.get();
    subPanelButtons.clear();
    nav::CollectButtonsRecursive(panel, subPanelButtons, false);
    if (subPanelButtons.empty()) {
        highlight.Hide();
        return;
    }
    subPanelNavIndex = nav::FindAgain(subPanelButtons, current, subPanelNavIndex);
    bool confirm = false;
    const rt::Vec2i dir = OverlayDirection(confirm);
    if (confirm) {
        nav::InvokeButtonSmart(heldDownButton, subPanelButtons[static_cast<std::size_t>(subPanelNavIndex)]);
        // The press may have closed the panel or changed its buttons, so visibility is checked and
        // the list collected again before the index is used for the move below.
        if (!ShownInHierarchy(panel)) return;
        rt::GameObject* pressed = subPanelButtons[static_cast<std::size_t>(subPanelNavIndex)];
        if (!nav::CollectSubPanelAgain(highlight, panel, subPanelButtons, subPanelNavIndex, pressed)) return;
    }
    if (dir != rt::Vec2i{}) subPanelNavIndex = NearestInList(subPanelButtons, subPanelNavIndex, dir, true);
    highlight.MoveTo(subPanelButtons[static_cast<std::size_t>(subPanelNavIndex)]);
}

// The main part comes before the second one, so index 0 is a main button whenever that part has
// any.
void InventoryNavigation::CollectPopupActiveButtons() {
    popupActiveButtons.clear();
    nav::CollectButtonsRecursive(popupMainPopup.get(), popupActiveButtons, true);
    if (ShownInHierarchy(popupSecondPopup.get())) nav::CollectButtonsRecursive(popupSecondPopup.get(), popupActiveButtons, true);
}

void InventoryNavigation::HandlePopupNavigation() {
    // The button is noted before the list is refilled, because the same index may mean another
    // button afterwards.
    rt::GameObject* current = nav::ButtonAt(popupActiveButtons, popupNavIndex);
    CollectPopupActiveButtons();
    // The lower bound turns a failed search into 0, which for an empty list is still no valid
    // element; hence the emptiness tests below.
    popupNavIndex = std::max(0, nav::FindAgain(popupActiveButtons, current, popupNavIndex));
    bool confirm = false;
    const rt::Vec2i dir = OverlayDirection(confirm);
    if (confirm && !popupActiveButtons.empty()) {
        // The press acts on the button under the cursor before this frame's step.
        rt::GameObject* pressed = popupActiveButtons[static_cast<std::size_t>(popupNavIndex)];
        nav::InvokeButtonSmart(heldDownButton, pressed);
        const InventoryUI* inventory = Inventory();
        // If the press closed the popup, the next Step restores the zone's highlight, and the
        // popup's buttons are not touched again here.
        if (!inventory || !inventory->itemDetailPopupOn) return;
        CollectPopupActiveButtons();
        popupNavIndex = std::max(0, nav::FindAgain(popupActiveButtons, pressed, popupNavIndex));
    }
    if (dir != rt::Vec2i{} && !popupActiveButtons.empty()) {
        const int found = NearestInList(popupActiveButtons, popupNavIndex, dir, false);
        if (found >= 0) popupNavIndex = found;
    }
    UpdatePopupCursor();
}

// Skill hover follows the cursor, but is updated only when the index changes and not on every
// frame. The previous index is stored after the hover call, which needs the old value to know what
// to leave. If no button can take the highlight, the hover is cleared.
void InventoryNavigation::UpdatePopupCursor() {
    if (nav::PlaceOnButton(highlight, popupActiveButtons, popupNavIndex)) {
        if (popupNavIndex != prevPopupNavIndex) {
            HandleSkillIconHover(popupNavIndex);
            prevPopupNavIndex = popupNavIndex;
        }
        return;
    }
    HandleSkillIconHover(-1);
}

int InventoryNavigation::GetSkillIconType(int index) const {
    return nav::SkillIconCard(popupActiveButtons, index, popupMainPopup.get(), popupSecondPopup.get());
}

// An index of -1 ends the hover without starting another. The button being left is taken from
// prevPopupNavIndex, so callers change that field only after this call.
void InventoryNavigation::HandleSkillIconHover(int index) {
    nav::MoveSkillIconHover(Inventory(), popupActiveButtons, prevPopupNavIndex, index, popupMainPopup.get(),
                            popupSecondPopup.get());
}

}  // namespace game
