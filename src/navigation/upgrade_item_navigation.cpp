/*
 * Drives the upgrade panel's cursor as a small state machine: currentZone says where the cursor
 * stands, and Step hands the frame's direction, confirm and cancel to that zone's handler.
 * Handlers change zone through the GoTo methods, which set the zone and then move the highlight,
 * and they act on the items through UpgradeItemUI. Grid positions index cachedItems, a list of
 * shown cells rebuilt from the screen, so gridIndex has meaning only against the latest rebuild.
 * Step does nothing until Activate has run.
 */
#include "navigation/upgrade_item_navigation.h"

#include <algorithm>

#include "input/nav_input.h"
#include "input/new_input.h"
#include "navigation/popup_cursor_kit.h"
#include "navigation/shop_cursor_kit.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "screens/upgrade_item_ui.h"
#include "settings/audio/sound_effect_manager.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {

int UpgradeItemNavigation::DetectColumns(const rt::GameObject* parent) {
    if (!parent) return 1;
    return nav::CountColumns(nav::ColumnRule::PaddedFit, nav::ReadGridFacts(parent, nullptr), 1);
}

// The lookups run once, from Activate or Step, whichever comes first. The flag is set even when a
// lookup finds nothing, so the screen component must already be on this object by then.
void UpgradeItemNavigation::EnsureRefs() {
    if (refsInitialized) return;
    upgradeItemUI = gameObject().getComponent<UpgradeItemUI>();
    soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    highlight.Create(gameObject(), kCursorName);
    refsInitialized = true;
}

// Resets state without placing the highlight, because the grid may have no cells yet;
// needsInitialCursor leaves that to Step. isActive gates this class's Step while active is
// inherited, and the two are set and cleared together.
void UpgradeItemNavigation::Activate() {
    EnsureRefs();
    cancelConsumed = false;
    isActive = true;
    active = true;
    currentZone = FocusZone::Grid;
    gridIndex = 0;
    tabIndex = 0;
    needsInitialCursor = true;
    // A fresh reader drops whatever direction state was left from an earlier opening.
    dirInput = NavDirectionInput{};
}

// Unlike ClosePanel, this neither closes the screen's panel nor touches cancelConsumed. Zone and
// indices keep their values until the next Activate.
void UpgradeItemNavigation::Deactivate() {
    isActive = false;
    active = false;
    needsInitialCursor = false;
    highlight.Hide();
    highlight.target.reset();
}

// ---------------------------------------------------------------- targets

void UpgradeItemNavigation::RefreshGridCache() {
    // gridIndex is not adjusted here, so callers must bring it back into range when the list may
    // have shrunk.
    cachedItems.clear();
    const UpgradeItemUI* ui = Screen();
    if (!ui) {
        gridColumns = 1;
        return;
    }
    const auto& cells = ui->GetInvenIconObjs();
    // Hidden cells are skipped, so list position and cell number can differ. With cells 0, 1 and 3
    // shown, position 2 holds originalIndex 3, the number TouchIcon needs.
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (rt::GameObject* cell = cells[i].get(); nav::IsShown(cell))
            cachedItems.push_back({static_cast<int>(i), rt::Ref<rt::GameObject>(cell)});
    // HandleGrid divides by this number, so it is kept at 1 or more.
    gridColumns = std::max(1, DetectColumns(ui->GetInvenIconParentTf()));
}

int UpgradeItemNavigation::GetTabCount() const {
    const UpgradeItemUI* ui = Screen();
    const rt::GameObject* tabs = ui ? ui->GetTapMenuButtonParent() : nullptr;
    return tabs ? static_cast<int>(tabs->children().size()) : 0;
}

// Out-of-range indices give null, which MoveCursorTo accepts, so GoToTabs can pass the screen's
// item type unchecked.
rt::GameObject* UpgradeItemNavigation::TabButton(int i) const {
    const UpgradeItemUI* ui = Screen();
    rt::GameObject* tabs = ui ? ui->GetTapMenuButtonParent() : nullptr;
    if (!tabs || i < 0 || i >= static_cast<int>(tabs->children().size())) return nullptr;
    return tabs->children()[static_cast<std::size_t>(i)];
}

rt::GameObject* UpgradeItemNavigation::PanelChild(const char* path) const {
    const UpgradeItemUI* ui = Screen();
    rt::GameObject* panel = ui ? ui->GetUpgradeItemPanelObj() : nullptr;
    return panel ? panel->find(path) : nullptr;
}

rt::GameObject* UpgradeItemNavigation::CloseButton() const {
    // The grid side's close button when the panel has one, else the one on the preview side.
    if (rt::GameObject* bt = PanelChild("PopupInventory/Button_Close")) return bt;
    return PanelChild("PopupUpgradeItem/Panel/CloseBt");
}

void UpgradeItemNavigation::MoveCursorTo(rt::GameObject* target) {
    // The frame lives under its target: a destroyed target takes it along, so it is made again.
    if (!highlight.cursor) highlight.Create(gameObject(), kCursorName);
    // With no target the highlight keeps its previous place.
    if (!target) return;
    highlight.MoveTo(target);
    // A grid cell can lie outside the visible part of its scroll view; targets without a scroll
    // view skip this.
    if (rt::GameObject* scroll = nav::ScrollViewOf(target)) nav::EnsureItemVisible(scroll, target);
}

// The flags and highlight are cleared even when the screen is gone. cancelConsumed marks the press
// as used, also when confirm on the close button led here.
void UpgradeItemNavigation::ClosePanel() {
    if (UpgradeItemUI* ui = Screen()) ui->SetUpgradeItemPanel(false);
    isActive = false;
    active = false;
    highlight.Hide();
    highlight.target.reset();
    cancelConsumed = true;
}

// ---------------------------------------------------------------- zone changes

void UpgradeItemNavigation::GoToTabs() {
    currentZone = FocusZone::Tabs;
    const UpgradeItemUI* ui = Screen();
    // Read from the screen instead of trusting the old tabIndex, so the cursor lands on the item
    // type being shown.
    tabIndex = ui ? ui->GetInvenItemType() : 0;
    MoveCursorTo(TabButton(tabIndex));
}

void UpgradeItemNavigation::GoToClose() {
    currentZone = FocusZone::Close;
    MoveCursorTo(CloseButton());
}

void UpgradeItemNavigation::GoToUpgradeBt() {
    currentZone = FocusZone::UpgradeBt;
    MoveCursorTo(PanelChild("PopupUpgradeItem/Panel/UpgradeItemBt"));
}

void UpgradeItemNavigation::GoToBottom() {
    currentZone = FocusZone::Bottom;
    MoveCursorTo(PanelChild("PopupInventory/Panel/Sort"));
}

void UpgradeItemNavigation::GoToGrid() {
    currentZone = FocusZone::Grid;
    RefreshGridCache();
    const int n = static_cast<int>(cachedItems.size());
    // gridIndex survives visits to other zones but the list may shrink meanwhile: index 7 with 5
    // cells becomes 4, and with no cells it becomes 0 and the highlight stays put.
    gridIndex = std::clamp(gridIndex, 0, std::max(0, n - 1));
    if (n > 0) MoveCursorTo(cachedItems[static_cast<std::size_t>(gridIndex)].transform.get());
}

void UpgradeItemNavigation::GoToGridLast() {
    currentZone = FocusZone::Grid;
    RefreshGridCache();
    const int n = static_cast<int>(cachedItems.size());
    gridIndex = std::max(0, n - 1);
    if (n > 0) MoveCursorTo(cachedItems[static_cast<std::size_t>(gridIndex)].transform.get());
}

// ---------------------------------------------------------------- the frame

void UpgradeItemNavigation::Step() {
    if (!isActive) return;
    EnsureRefs();
    UpgradeItemUI* ui = Screen();
    // Checked each frame, so a panel switched off elsewhere stops input even while isActive is
    // still true.
    if (!ui || !ui->panelOn) return;
    if (needsInitialCursor) {
        // The screen fills its grid over a few frames: wait for the first cell.
        RefreshGridCache();
        if (!cachedItems.empty()) {
            needsInitialCursor = false;
            currentZone = FocusZone::Grid;
            gridIndex = 0;
            MoveCursorTo(cachedItems.front().transform.get());
        }
        // This also covers the frame that places the cursor, so no press acts on the first cell
        // before the next frame.
        return;
    }
    const rt::Vec2i dir = dirInput.GetDirection();
    // Enter confirms too, as on the other keyboard panels (not behind a tutorial modal).
    const bool confirm = NavInput::ConfirmPressed() ||
                         (!TutorialUIHelpers::IsAnyModalOpen() &&
                          (NewInput::KDown(rt::Key::Enter) || NewInput::KDown(rt::Key::NumpadEnter)));
    const bool cancel = NavInput::CancelPressed();
    // One handler runs per frame, and a zone change is seen by the switch in the next one, so one
    // press cannot cross two zones.
    switch (currentZone) {
        case FocusZone::Close: HandleClose(dir, confirm, cancel); break;
        case FocusZone::Tabs: HandleTabs(dir, confirm, cancel); break;
        case FocusZone::Grid: HandleGrid(dir, confirm, cancel); break;
        case FocusZone::UpgradeBt: HandleUpgradeBt(dir, confirm, cancel); break;
        case FocusZone::Bottom: HandleBottom(dir, confirm, cancel); break;
    }
}

// Positive y is up. In all five handlers a direction uses up the frame even if it leads nowhere,
// and confirm or cancel is then ignored.
void UpgradeItemNavigation::HandleClose(rt::Vec2i dir, bool confirm, bool cancel) {
    if (dir != rt::Vec2i{}) {
        if (dir.y < 0) GoToTabs();
        return;
    }
    if (confirm || cancel) ClosePanel();
}

void UpgradeItemNavigation::HandleTabs(rt::Vec2i dir, bool confirm, bool cancel) {
    if (dir.y > 0) {
        GoToClose();
        return;
    }
    if (dir.y < 0) {
        GoToGrid();
        return;
    }
    if (dir.x != 0) {
        const int tab = tabIndex + dir.x;
        // With 4 tabs, right from tab 3 gives 4 and is dropped; there is no wrap.
        if (tab < 0 || tab >= GetTabCount()) return;
        tabIndex = tab;
        if (UpgradeItemUI* ui = Screen()) ui->SetInvenItemTypeView(tab);
        MoveCursorTo(TabButton(tab));
        // Must follow SetInvenItemTypeView, since the new item type can show different cells.
        RefreshGridCache();
        gridIndex = 0;
        return;
    }
    if (confirm) GoToGrid();
    else if (cancel) ClosePanel();
}

void UpgradeItemNavigation::HandleGrid(rt::Vec2i dir, bool confirm, bool cancel) {
    RefreshGridCache();
    const int n = static_cast<int>(cachedItems.size());
    if (dir != rt::Vec2i{}) {
        const int columns = std::max(1, gridColumns);
        // Left in column 0 never wraps to the row above; without a selected item it is simply
        // ignored.
        if (dir.x < 0 && gridIndex % columns == 0) {
            const UpgradeItemUI* ui = Screen();
            if (ui && ui->GetNowSelectItem() >= 0) GoToUpgradeBt();
            return;
        }
        if (dir.y > 0 && gridIndex < columns) {
            GoToTabs();
            return;
        }
        // With 10 cells in 4 columns, down from 5 reaches 9, but down from 6 would be 10 and goes
        // to the sort button. An empty grid also leaves this way.
        if (dir.y < 0 && gridIndex + columns >= n) {
            GoToBottom();
            return;
        }
        const int next = nav::NavigateGrid(gridIndex, dir, n, columns);
        if (next < 0) return;
        gridIndex = next;
        MoveCursorTo(cachedItems[static_cast<std::size_t>(gridIndex)].transform.get());
        return;
    }
    if (confirm) {
        // An empty list stops here too, since gridIndex 0 is not below n = 0.
        if (gridIndex < 0 || gridIndex >= n) return;
        if (UpgradeItemUI* ui = Screen()) ui->TouchIcon(cachedItems[static_cast<std::size_t>(gridIndex)].originalIndex);
        GoToUpgradeBt();
    } else if (cancel) {
        ClosePanel();
    }
}

void UpgradeItemNavigation::HandleUpgradeBt(rt::Vec2i dir, bool confirm, bool cancel) {
    if (dir != rt::Vec2i{}) {
        if (dir.x > 0) GoToGrid();
        return;
    }
    if (confirm) {
        // The zone stays the same, so another confirm tries a further upgrade.
        if (UpgradeItemUI* ui = Screen()) ui->TryUpgrade();
    } else if (cancel) {
        GoToGrid();
        cancelConsumed = true;
    }
}

void UpgradeItemNavigation::HandleBottom(rt::Vec2i dir, bool confirm, bool cancel) {
    if (dir != rt::Vec2i{}) {
        if (dir.y > 0) GoToGridLast();
        return;
    }
    if (confirm) {
        if (UpgradeItemUI* ui = Screen()) ui->ChangeInventoryItemSorting();
        // Sorting can change which item a cell holds, so the old position no longer means the same
        // entry.
        RefreshGridCache();
        gridIndex = 0;
    } else if (cancel) {
        ClosePanel();
    }
}

}  // namespace game
