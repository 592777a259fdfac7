/*
 * Drives one cursor over both halves of an open shop, the wares and the player's inventory, and
 * turns confirm and cancel into calls on the active ShopUI. Activate only records state; each Step
 * then places the first cursor if it is still due, lets the grade popups take the input, matches
 * the zone to the detail popup and dispatches on currentZone. The handlers share the cached cells,
 * the button lists and the remembered indices. Those lists hold only what is shown at the moment,
 * so they are rebuilt before use and an index is checked against the new size.
 */
#include "navigation/shop_navigation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "navigation/popup_cursor_kit.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/scroll_rect.h"
#include "screens/inventory_ui.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/event_shop_ui.h"
#include "shops/shop_ui.h"

namespace game {

namespace {

// The answer of both tab counts while no shop is active.
constexpr int kTabCountWithoutShop = 5;
constexpr int kGradeChoices = 4;

// A tab is found by its place among the children of the button row, so that order has to match the
// item type numbers passed to the shop. An index outside the row gives null.
rt::GameObject* TabButton(rt::GameObject* half, int i) {
    rt::GameObject* buttons = half ? half->find("TapMenu/TapMenu_Button") : nullptr;
    if (!buttons || i < 0 || i >= static_cast<int>(buttons->children().size())) return nullptr;
    return buttons->children()[static_cast<std::size_t>(i)];
}

// Decides which grid ReturnFromDetail goes back to.
bool InvenZone(ShopNavigation::FocusZone z) {
    using Z = ShopNavigation::FocusZone;
    return z == Z::InvenClose || z == Z::InvenTabs || z == Z::InvenGrid || z == Z::InvenBottom;
}

// Positive y is up, for these steps and for the directions the handlers receive.
constexpr rt::Vec2i kUp{0, 1};
constexpr rt::Vec2i kDown{0, -1};
constexpr rt::Vec2i kLeft{-1, 0};
constexpr rt::Vec2i kRight{1, 0};

// The index reached from `from` by the vertical step of `dir`, then the horizontal one from
// there; each step that finds nothing keeps its index.
template <class Find>
int StepVerticalThenHorizontal(int from, rt::Vec2i dir, Find&& find) {
    // The horizontal search starts where the vertical one ended. For a diagonal up and right from
    // 4, if up finds 2 and right of 2 finds 3, the result is 3; if up finds nothing, right is
    // searched from 4. `find` has to answer a negative number for nothing.
    int at = from;
    if (dir.y != 0)
        if (const int next = find(at, dir.y > 0 ? kUp : kDown); next >= 0) at = next;
    if (dir.x != 0)
        if (const int next = find(at, dir.x < 0 ? kLeft : kRight); next >= 0) at = next;
    return at;
}

// Hidden cells are left out, so a position in `out` is not the shop's icon number; the number is
// kept beside the cell. With icon 0 hidden and icons 1 and 2 shown, position 0 holds number 1, and
// that is what HandleGrid passes to the shop on confirm.
void CacheCells(const std::vector<rt::Ref<rt::GameObject>>& cells, std::vector<ShopNavigation::NavItem>& out) {
    out.clear();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        rt::GameObject* cell = cells[i].get();
        if (nav::IsShown(cell)) out.push_back({static_cast<int>(i), cell});
    }
}

}  // namespace

// ---------------------------------------------------------------- pure rules

int ShopNavigation::NavigateGrid(int current, rt::Vec2i dir, int total, int columns) {
    // A column count of zero or less is raised to 1 before it reaches the shared grid rule.
    return nav::NavigateGrid(current, dir, total, std::max(1, columns));
}

int ShopNavigation::DetectColumns(const rt::GameObject* parent) {
    if (!parent) return 1;
    return nav::CountColumns(nav::ColumnRule::PaddedFit, nav::ReadGridFacts(parent, nullptr), 1);
}

// ---------------------------------------------------------------- the open shop

ShopUI* ShopNavigation::Shop() const {
    // Null while no shop is active or when the wanted panel was not found, so the callers test the
    // result before using it.
    switch (activeShop) {
        case ActiveShop::Normal: return shopUI.get();
        case ActiveShop::Dark: return darkShopUI.get();
        case ActiveShop::Event: return eventShopUI.get();
        default: return nullptr;
    }
}

bool ShopNavigation::IsPanelOn() const {
    const ShopUI* shop = Shop();
    return shop && shop->panelOn;
}

// More than a query: when the shop's flag is still set but the popup object is there and hidden,
// the flag is cleared. Otherwise the cursor would stay in the Detail zone of a popup nobody sees.
// If the object cannot be found, the flag alone decides.
bool ShopNavigation::IsDetailPopupOn() {
    ShopUI* shop = Shop();
    if (!shop || !shop->itemDetailPopupOn) return false;
    const rt::GameObject* popup = scene().findIncludingInactive(std::string(InventoryUI::kDetailPopupPath) + "/Popup");
    if (!popup || nav::IsShown(popup)) return true;
    shop->itemDetailPopupOn = false;
    return false;
}

bool ShopNavigation::IsSelectedModeOn() const {
    const ShopUI* shop = Shop();
    return shop && shop->selectedModeOn;
}

bool ShopNavigation::IsSelectedModeOnWithShopPanel() const {
    const ShopUI* shop = Shop();
    return shop && shop->IsSelectedModeOnWithShopPanel();
}

int ShopNavigation::GetShopTabCount() const {
    const ShopUI* shop = Shop();
    return shop ? shop->GetShopTabCount() : kTabCountWithoutShop;
}

int ShopNavigation::GetInvenTabCount() const {
    const ShopUI* shop = Shop();
    return shop ? shop->GetInvenTabCount() : kTabCountWithoutShop;
}

int ShopNavigation::GetCurrentShopTabIndex() const {
    const ShopUI* shop = Shop();
    return shop ? shop->GetShopItemType() : 0;
}

int ShopNavigation::GetCurrentInvenTabIndex() const {
    const ShopUI* shop = Shop();
    return shop ? shop->GetInvenItemType() : 0;
}

rt::GameObject* ShopNavigation::GetShopTabButton(int i) const {
    const ShopUI* shop = Shop();
    return shop ? TabButton(shop->GetShopPanelTf(), i) : nullptr;
}

rt::GameObject* ShopNavigation::GetInvenTabButton(int i) const {
    const ShopUI* shop = Shop();
    return shop ? TabButton(shop->GetInvenPanelTf(), i) : nullptr;
}

rt::GameObject* ShopNavigation::GetDetailMenuButtonParent() const {
    const ShopUI* shop = Shop();
    return shop ? shop->GetDetailMenuButtonParent() : nullptr;
}

void ShopNavigation::CallCancelItemDetailPopup() {
    if (ShopUI* shop = Shop()) shop->CancelItemDetailPopup();
}

// ---------------------------------------------------------------- references and the highlight

void ShopNavigation::EnsureRefs() {
    // Runs once. The shops are all ShopUI components of this one object, so the panel name tells
    // them apart. The flag is set even if a panel was not among them, so shop components added
    // later are not picked up.
    if (refsInitialized) return;
    for (ShopUI* shop : gameObject().getComponents<ShopUI>()) {
        const std::string_view name = shop->PanelName();
        if (name == "ShopPanel") shopUI = shop;
        else if (name == "DarkShopPanel") darkShopUI = shop;
        else if (name == "EventShopPanel") eventShopUI = shop;
    }
    inventoryUI = gameObject().getComponent<InventoryUI>();
    cursor.Bind(gameObject(), kCursorName);
    refsInitialized = true;
}

// The item's card and the comparison card of the shared popup, looked up while missing (the
// popup may be built after the navigator).
void ShopNavigation::FindPopupRefs() {
    if (popupMainPopup) return;
    rt::GameObject* popup = scene().findIncludingInactive(InventoryUI::kDetailPopupPath);
    if (!popup) return;
    popupMainPopup = popup->find("Popup");
    popupSecondPopup = popup->find("Popup_Second");
}

void ShopNavigation::MoveCursorTo(rt::GameObject* target) { cursor.MoveCursorTo(gameObject(), kCursorName, target); }

void ShopNavigation::PlayMove() { cursor.PlayMove(); }

void ShopNavigation::PlayConfirm() { cursor.PlayConfirm(); }

// Plays the move sound itself. The GoTo functions below are silent and leave PlayMove to their
// callers, so adding PlayMove after this one would sound twice.
void ShopNavigation::MoveTo(FocusZone zone, rt::GameObject* target) {
    currentZone = zone;
    MoveCursorTo(target);
    PlayMove();
}

// ---------------------------------------------------------------- activation

void ShopNavigation::Activate(ActiveShop type) {
    // The cursor is not placed here, since the panel may not be open or filled yet;
    // needsInitialCursor leaves that to Step.
    EnsureRefs();
    cancelConsumed = false;
    isActive = true;
    active = true;
    activeShop = type;
    currentZone = FocusZone::ShopGrid;
    needsInitialCursor = true;
    shopGridIndex = 0;
    invenGridIndex = 0;
    shopTabIndex = 0;
    invenTabIndex = 0;
}

void ShopNavigation::Deactivate() {
    // Comes first because Step does nothing once isActive is false, so nothing would later let go
    // of a button still held down by confirm.
    ReleaseHeldButton();
    isActive = false;
    active = false;
    activeShop = ActiveShop::None;
    HideCursor();
}

void ShopNavigation::OnSelectedModeChanged() {
    if (!isActive) return;
    // The mode decides which buttons the bottom row has, so the old index means nothing any more
    // and the cursor goes to the last one. With three buttons shown that is index 2; with none the
    // index stays at 0 and the cursor where it is.
    currentZone = FocusZone::InvenBottom;
    RefreshInvenBottomButtons();
    invenBottomIndex = std::max(0, static_cast<int>(invenBottomButtons.size()) - 1);
    if (!invenBottomButtons.empty()) MoveCursorTo(invenBottomButtons[static_cast<std::size_t>(invenBottomIndex)]);
}

// ---------------------------------------------------------------- caches and lists

void ShopNavigation::RefreshCachedItems() {
    const ShopUI* shop = Shop();
    if (!shop) {
        cachedShopItems.clear();
        cachedInvenItems.clear();
        // One column is the neutral value here, matching what DetectColumns answers without a
        // parent.
        shopColumns = invenColumns = 1;
        return;
    }
    CacheCells(shop->GetShopIconObjs(), cachedShopItems);
    CacheCells(shop->GetInvenIconObjs(), cachedInvenItems);
    shopColumns = DetectColumns(shop->GetShopIconParent());
    invenColumns = DetectColumns(shop->GetInvenIconParent());
}

void ShopNavigation::RefreshShopBottomButtons() {
    shopBottomButtons.clear();
    const ShopUI* shop = Shop();
    if (!shop) return;
    // Hidden buttons are dropped, so index 0 may be either of the two. That is why
    // HandleShopBottom compares the object and not the index to learn what was pressed.
    for (rt::GameObject* bt : {shop->GetBuyItemArea(), shop->GetSelectBuyButton()})
        if (nav::IsShown(bt)) shopBottomButtons.push_back(bt);
}

void ShopNavigation::RefreshInvenBottomButtons() {
    invenBottomButtons.clear();
    const ShopUI* shop = Shop();
    if (!shop) return;
    // The two modes have no button in common. The one that acts on the mode comes last in each
    // list, the sell area or the button that starts selling, and code that jumps to the last
    // button relies on this order.
    if (shop->selectedModeOn) {
        for (rt::GameObject* bt : {shop->GetSelectItemGradeObj(), shop->GetSelectNormalAndRareButton(), shop->GetSellItemArea()})
            if (nav::IsShown(bt)) invenBottomButtons.push_back(bt);
    } else {
        for (rt::GameObject* bt : {shop->GetSortButton(), shop->GetSelectSellButton()})
            if (nav::IsShown(bt)) invenBottomButtons.push_back(bt);
    }
}

// ---------------------------------------------------------------- zones

void ShopNavigation::GoToShopGrid() {
    currentZone = FocusZone::ShopGrid;
    RefreshCachedItems();
    const int n = static_cast<int>(cachedShopItems.size());
    // A remembered place past the end falls back to the last cell: index 7 with 5 cells becomes 4.
    // With no cells it becomes 0 and the cursor is not moved.
    if (shopGridIndex < 0 || shopGridIndex >= n) shopGridIndex = std::max(0, n - 1);
    if (n > 0) MoveCursorTo(cachedShopItems[static_cast<std::size_t>(shopGridIndex)].obj.get());
}

void ShopNavigation::GoToInvenGrid() {
    currentZone = FocusZone::InvenGrid;
    RefreshCachedItems();
    const int n = static_cast<int>(cachedInvenItems.size());
    if (invenGridIndex < 0 || invenGridIndex >= n) invenGridIndex = std::max(0, n - 1);
    if (n > 0) MoveCursorTo(cachedInvenItems[static_cast<std::size_t>(invenGridIndex)].obj.get());
}

// Unlike GoToInvenGrid it drops the remembered place: going up from the bottom row lands on the
// last cell, the end nearest to that row.
void ShopNavigation::GoToInvenGridLast() {
    currentZone = FocusZone::InvenGrid;
    RefreshCachedItems();
    const int n = static_cast<int>(cachedInvenItems.size());
    invenGridIndex = std::max(0, n - 1);
    if (n > 0) MoveCursorTo(cachedInvenItems[static_cast<std::size_t>(invenGridIndex)].obj.get());
}

void ShopNavigation::GoToShopBottom() {
    currentZone = FocusZone::ShopBottom;
    RefreshShopBottomButtons();
    shopBottomIndex = 0;
    if (!shopBottomButtons.empty()) MoveCursorTo(shopBottomButtons.front());
}

void ShopNavigation::GoToInvenBottom() {
    currentZone = FocusZone::InvenBottom;
    RefreshInvenBottomButtons();
    invenBottomIndex = 0;
    if (!invenBottomButtons.empty()) MoveCursorTo(invenBottomButtons.front());
}

void ShopNavigation::GoToShopTabs() {
    currentZone = FocusZone::ShopTabs;
    // Starts on the tab the shop is showing, not on the remembered index, because a tab can also
    // be changed without this cursor.
    shopTabIndex = GetCurrentShopTabIndex();
    MoveCursorTo(GetShopTabButton(shopTabIndex));
}

void ShopNavigation::GoToInvenTabs() {
    currentZone = FocusZone::InvenTabs;
    invenTabIndex = GetCurrentInvenTabIndex();
    MoveCursorTo(GetInvenTabButton(invenTabIndex));
}

void ShopNavigation::CloseShop() {
    if (ShopUI* shop = Shop()) shop->SetShopPanel(false);
}

// ---------------------------------------------------------------- the frame

void ShopNavigation::Step() {
    if (!isActive) return;
    EnsureRefs();
    FindPopupRefs();
    // A closed panel leaves the navigator active but idle; only a held button is let go.
    if (!IsPanelOn()) {
        ReleaseHeldButton();
        return;
    }
    cancelConsumed = false;
    // Done before the popup branches, which return early, so letting go of confirm ends the hold
    // there too.
    if (heldDownButton.Held() && !IsConfirmHeld()) ReleaseHeldButton();

    // Tried again each frame until there is something to stand on: the first shown ware, or the
    // first tab when the shop has no shown wares. If neither exists the flag stays set for the
    // next frame.
    if (needsInitialCursor) {
        RefreshCachedItems();
        if (!cachedShopItems.empty()) {
            currentZone = FocusZone::ShopGrid;
            shopGridIndex = 0;
            MoveCursorTo(cachedShopItems.front().obj.get());
            needsInitialCursor = false;
        } else if (rt::GameObject* tab = GetShopTabButton(0)) {
            currentZone = FocusZone::ShopTabs;
            MoveCursorTo(tab);
            needsInitialCursor = false;
        }
    }

    InventoryUI* inventory = inventoryUI.get();
    const bool confirm = NavInput::ConfirmPressed();
    const bool cancel = NavInput::CancelPressed();
    // The grade information has nothing to choose, so the frame is hidden and confirm closes it as
    // well as cancel. The return keeps the same press from also reaching the popup or grid
    // beneath.
    if (inventory && inventory->gradeInfoPanelOn) {
        HideCursor();
        if (confirm || cancel) {
            inventory->SetGradeInfoPanelOn(false);
            cancelConsumed = true;
        }
        return;
    }
    if (inventory && inventory->itemGradeResetPopupOn) {
        // UpdateDetailZone is not reached while this popup is open. A lastSubPanel still set on
        // the first frame after it closes tells that method to put the cursor back on the detail
        // popup.
        rt::GameObject* panel = GetGradeResetPanel();
        if (lastSubPanel.get() != panel) lastSubPanel.reset();
        HandleSubPanelNavigation(panel, "ResetItem", cursor.Direction(), confirm, cancel);
        return;
    }
    // Has to run before the dispatch: a detail popup opened since the last frame must get this
    // frame's input, not the grid underneath it.
    UpdateDetailZone();

    const rt::Vec2i dir = cursor.Direction();
    switch (currentZone) {
        case FocusZone::ShopClose: HandleClose(dir, confirm, true); break;
        case FocusZone::InvenClose: HandleClose(dir, confirm, false); break;
        case FocusZone::ShopTabs: HandleTabs(dir, confirm, cancel, true); break;
        case FocusZone::InvenTabs: HandleTabs(dir, confirm, cancel, false); break;
        case FocusZone::ShopGrid: HandleGrid(dir, confirm, cancel, true); break;
        case FocusZone::InvenGrid: HandleGrid(dir, confirm, cancel, false); break;
        case FocusZone::ShopBottom: HandleShopBottom(dir, confirm, cancel); break;
        case FocusZone::InvenBottom: HandleInvenBottom(dir, confirm, cancel); break;
        case FocusZone::GradePanel: HandleGradePanel(dir, confirm, cancel); break;
        case FocusZone::Detail: HandleDetailInput(dir, confirm, cancel); break;
    }
}

void ShopNavigation::HandleClose(rt::Vec2i dir, bool confirm, bool shopHalf) {
    const ShopUI* shop = Shop();
    // There are just two close buttons, so left and right both swap to the other half's. Confirm
    // on either closes the whole shop.
    if (dir.x != 0) {
        const bool toShop = !shopHalf;
        MoveTo(toShop ? FocusZone::ShopClose : FocusZone::InvenClose,
               shop ? (toShop ? shop->GetShopCloseButton() : shop->GetInvenCloseButton()) : nullptr);
    }
    if (dir.y < 0) {
        if (shopHalf) MoveTo(FocusZone::ShopTabs, GetShopTabButton(shopTabIndex));
        else MoveTo(FocusZone::InvenTabs, GetInvenTabButton(invenTabIndex));
    }
    if (confirm) {
        CloseShop();
        PlayConfirm();
    }
}

void ShopNavigation::HandleTabs(rt::Vec2i dir, bool confirm, bool cancel, bool shopHalf) {
    ShopUI* shop = Shop();
    int& index = shopHalf ? shopTabIndex : invenTabIndex;
    const int count = shopHalf ? GetShopTabCount() : GetInvenTabCount();
    if (dir.x != 0) {
        // Moving along the tabs switches the shown tab at once, and the row continues into the
        // other half. With 5 shop tabs, right from index 4 gives 5 and goes to the remembered
        // inventory tab; left from inventory index 0 gives -1 and comes back. Left from shop tab 0
        // does nothing.
        const int target = index + dir.x;
        if (target >= 0 && target < count) {
            if (shop) {
                if (shopHalf) shop->SetShopItemTypeView(target);
                else shop->SetInvenItemTypeView(target);
            }
            index = target;
            // The cells now belong to the newly shown tab, so the old cache would point at the
            // wrong items.
            RefreshCachedItems();
            MoveTo(currentZone, shopHalf ? GetShopTabButton(target) : GetInvenTabButton(target));
        } else if (shopHalf && target >= count) {
            MoveTo(FocusZone::InvenTabs, GetInvenTabButton(invenTabIndex));
        } else if (!shopHalf && target < 0) {
            MoveTo(FocusZone::ShopTabs, GetShopTabButton(shopTabIndex));
        }
    } else if (dir.y > 0) {
        MoveTo(shopHalf ? FocusZone::ShopClose : FocusZone::InvenClose,
               shop ? (shopHalf ? shop->GetShopCloseButton() : shop->GetInvenCloseButton()) : nullptr);
    } else if (dir.y < 0) {
        // Going down enters the grid at its first cell, whereas GoToShopGrid and GoToInvenGrid
        // return to the remembered one.
        const bool onShop = currentZone == FocusZone::ShopTabs;
        currentZone = onShop ? FocusZone::ShopGrid : FocusZone::InvenGrid;
        RefreshCachedItems();
        int& grid = onShop ? shopGridIndex : invenGridIndex;
        grid = 0;
        const std::vector<NavItem>& cells = onShop ? cachedShopItems : cachedInvenItems;
        if (!cells.empty()) MoveCursorTo(cells.front().obj.get());
        PlayMove();
    }
    // Confirm selects the tab again and goes on into its grid, also at the first cell.
    if (confirm) {
        if (shop) {
            if (shopHalf) shop->SetShopItemTypeView(index);
            else shop->SetInvenItemTypeView(index);
        }
        RefreshCachedItems();
        currentZone = shopHalf ? FocusZone::ShopGrid : FocusZone::InvenGrid;
        int& grid = shopHalf ? shopGridIndex : invenGridIndex;
        grid = 0;
        const std::vector<NavItem>& cells = shopHalf ? cachedShopItems : cachedInvenItems;
        if (!cells.empty()) MoveCursorTo(cells.front().obj.get());
    }
    if (cancel) {
        CloseShop();
        cancelConsumed = true;
    }
}

void ShopNavigation::HandleGrid(rt::Vec2i dir, bool confirm, bool cancel, bool shopHalf) {
    RefreshCachedItems();
    const std::vector<NavItem>& cells = shopHalf ? cachedShopItems : cachedInvenItems;
    int& index = shopHalf ? shopGridIndex : invenGridIndex;
    const int total = static_cast<int>(cells.size());
    // Without cells there is no position to step from, so a direction leads straight to the
    // neighbouring zone: the other half sideways, the bottom row or the tabs vertically.
    if (total == 0) {
        if (shopHalf) {
            if (dir.x > 0) { GoToInvenGrid(); PlayMove(); }
            else if (dir.y < 0) { GoToShopBottom(); PlayMove(); }
            else if (dir.y > 0) { GoToShopTabs(); PlayMove(); }
        } else {
            if (dir.x < 0) { GoToShopGrid(); PlayMove(); }
            else if (dir.y < 0) { GoToInvenBottom(); PlayMove(); }
            else if (dir.y > 0) { GoToInvenTabs(); PlayMove(); }
        }
        return;
    }
    // The list may have shrunk since the last frame, for example after a sale, so a stale index
    // starts over at the first cell.
    if (index < 0 || index >= total) index = 0;
    if (dir != rt::Vec2i{}) {
        // A negative result means no cell lies that way, and the cursor leaves the grid. Vertical
        // exits are tested first, so a diagonal at the edge goes to the tabs or the bottom row.
        // Sideways the halves join: right leaves the shop for the inventory, left the inventory
        // for the shop.
        const int next = NavigateGrid(index, dir, total, shopHalf ? shopColumns : invenColumns);
        if (next >= 0) {
            index = next;
            MoveTo(currentZone, cells[static_cast<std::size_t>(next)].obj.get());
        } else if (dir.y > 0) {
            if (shopHalf) GoToShopTabs();
            else GoToInvenTabs();
            PlayMove();
        } else if (dir.y < 0) {
            if (shopHalf) GoToShopBottom();
            else GoToInvenBottom();
            PlayMove();
        } else if (dir.x > 0 && shopHalf) {
            GoToInvenGrid();
            PlayMove();
        } else if (dir.x < 0 && !shopHalf) {
            GoToShopGrid();
            PlayMove();
        }
    }
    ShopUI* shop = Shop();
    // `cells` refers to the cache itself, which going to a grid above may just have rebuilt, so
    // the size is read again and `total` is not used.
    if (confirm && shop && index < static_cast<int>(cells.size())) {
        const int original = cells[static_cast<std::size_t>(index)].originalIndex;
        if (shopHalf) shop->TouchIconWithShopPanel(original);
        else shop->TouchIcon(original);
        PlayConfirm();
    }
    if (cancel) {
        if (shop) {
            // Cancel takes off one layer at a time: it leaves the selection mode first and closes
            // the shop only when no such mode is on. The same call also starts the mode from the
            // bottom row, so it must not run here without the test.
            if (shopHalf && shop->IsSelectedModeOnWithShopPanel()) shop->SetSelectedModeWithShopPanel();
            else if (!shopHalf && shop->selectedModeOn) shop->SetSelectedMode();
            else CloseShop();
        }
        cancelConsumed = true;
    }
}

void ShopNavigation::HandleShopBottom(rt::Vec2i dir, bool confirm, bool cancel) {
    RefreshShopBottomButtons();
    if (shopBottomButtons.empty()) return;
    const int n = static_cast<int>(shopBottomButtons.size());
    if (shopBottomIndex < 0 || shopBottomIndex >= n) shopBottomIndex = 0;
    if (dir.y > 0) {
        GoToShopGrid();
        PlayMove();
        return;
    }
    // These buttons are stepped through downwards, while up leaves for the grid from whichever one
    // the cursor is on.
    if (dir.y < 0 && shopBottomIndex + 1 < n) {
        ++shopBottomIndex;
        MoveTo(FocusZone::ShopBottom, shopBottomButtons[static_cast<std::size_t>(shopBottomIndex)]);
        return;
    }
    ShopUI* shop = Shop();
    if (confirm && shop) {
        rt::GameObject* bt = shopBottomButtons[static_cast<std::size_t>(shopBottomIndex)];
        if (bt == shop->GetBuyItemArea()) shop->ClickBuyBt();
        else if (bt == shop->GetSelectBuyButton()) shop->SetSelectedModeWithShopPanel();
        // The press may have changed which buttons are shown, so the list is rebuilt before the
        // cursor is placed on it again.
        RefreshShopBottomButtons();
        shopBottomIndex = 0;
        if (!shopBottomButtons.empty()) MoveCursorTo(shopBottomButtons.front());
        PlayConfirm();
    }
    if (cancel) {
        GoToShopGrid();
        cancelConsumed = true;
    }
}

void ShopNavigation::HandleInvenBottom(rt::Vec2i dir, bool confirm, bool cancel) {
    RefreshInvenBottomButtons();
    if (invenBottomButtons.empty()) return;
    const int n = static_cast<int>(invenBottomButtons.size());
    if (invenBottomIndex < 0 || invenBottomIndex >= n) invenBottomIndex = 0;
    if (dir.y > 0) {
        GoToInvenGridLast();
        PlayMove();
        return;
    }
    if (dir.x != 0) {
        // This row runs sideways and does not wrap: from index 0, left gives -1 and is dropped. A
        // horizontal direction ends the frame here, so confirm and cancel are not looked at.
        const int next = invenBottomIndex + dir.x;
        if (next >= 0 && next < n) {
            invenBottomIndex = next;
            MoveTo(FocusZone::InvenBottom, invenBottomButtons[static_cast<std::size_t>(next)]);
        }
        return;
    }
    ShopUI* shop = Shop();
    // For use after a press that can change the mode, when the row holds other buttons. Starting
    // to sell from index 1 of two buttons leads to index 2 once three are shown.
    const auto toLast = [this] {
        RefreshInvenBottomButtons();
        invenBottomIndex = std::max(0, static_cast<int>(invenBottomButtons.size()) - 1);
        if (!invenBottomButtons.empty()) MoveCursorTo(invenBottomButtons.back());
    };
    if (confirm && shop) {
        rt::GameObject* bt = invenBottomButtons[static_cast<std::size_t>(invenBottomIndex)];
        if (bt == shop->GetSortButton()) {
            shop->ChangeInventoryItemSorting();
            // Sorting leaves the cursor on its button, but the cached cells have to follow the new
            // order.
            RefreshCachedItems();
        } else if (bt == shop->GetSelectSellButton()) {
            shop->SetSelectedMode();
            toLast();
        } else if (bt == shop->GetSellItemArea()) {
            // The event shop takes a sale through a different call from the other two shops.
            if (activeShop == ActiveShop::Event) shop->ClickBuyOrSellBt();
            else shop->ClickSellBt();
            toLast();
        } else if (bt == shop->GetSelectNormalAndRareButton()) {
            shop->SetSelectNormalAndRareEquipment();
        } else if (bt == shop->GetSelectItemGradeObj()) {
            // The panel is opened before the zone changes, because HandleGradePanel sends the
            // cursor back to the bottom row whenever it finds the panel hidden.
            shop->ClickSelectItemGradePanelOn(true);
            gradeIndex = 0;
            currentZone = FocusZone::GradePanel;
            MoveCursorTo(GradeChoice(0));
        }
        PlayConfirm();
    }
    if (cancel) {
        // In the selling mode cancel ends the mode and stays in the row; outside it cancel returns
        // to the remembered inventory cell.
        if (shop && shop->selectedModeOn) {
            shop->SetSelectedMode();
            toLast();
        } else {
            GoToInvenGrid();
        }
        cancelConsumed = true;
    }
}

rt::GameObject* ShopNavigation::GradeChoice(int n) const {
    const ShopUI* shop = Shop();
    rt::GameObject* panel = shop ? shop->GetSelectItemGradePanelObj() : nullptr;
    // The four choices are the panel's children "0" to "3" (its close button is not one).
    return panel && n >= 0 && n < kGradeChoices ? panel->find(std::to_string(n)) : nullptr;
}

void ShopNavigation::HandleGradePanel(rt::Vec2i dir, bool confirm, bool cancel) {
    ShopUI* shop = Shop();
    rt::GameObject* panel = shop ? shop->GetSelectItemGradePanelObj() : nullptr;
    const auto toBottom = [this] {
        currentZone = FocusZone::InvenBottom;
        RefreshInvenBottomButtons();
        invenBottomIndex = 0;
        if (!invenBottomButtons.empty()) MoveCursorTo(invenBottomButtons.front());
    };
    // Covers a panel closed by something other than this cursor, such as its own close button or
    // the choice made in the frame before.
    if (!nav::IsShown(panel)) {
        toBottom();
        return;
    }
    gradeIndex = std::clamp(gradeIndex, 0, kGradeChoices - 1);
    // Right leaves the panel without choosing a grade.
    if (dir.x > 0) {
        shop->ClickSelectItemGradePanelOn(false);
        toBottom();
        PlayMove();
        return;
    }
    // Left and down both go to the next choice and up goes back, stopping at the ends: from 2,
    // down gives 3, and another down stays there.
    if (dir.x < 0 || dir.y < 0) {
        if (gradeIndex < kGradeChoices - 1) {
            ++gradeIndex;
            MoveTo(FocusZone::GradePanel, GradeChoice(gradeIndex));
        }
    } else if (dir.y > 0 && gradeIndex > 0) {
        --gradeIndex;
        MoveTo(FocusZone::GradePanel, GradeChoice(gradeIndex));
    }
    if (confirm) {
        shop->ClickSelectItemGrade(gradeIndex);
        PlayConfirm();
    }
    if (cancel) {
        shop->ClickSelectItemGradePanelOn(false);
        currentZone = FocusZone::InvenBottom;
        RefreshInvenBottomButtons();
        // Cancel goes back to the button that opened the panel, looked up by object because its
        // index depends on which buttons are shown. If it is gone, the old index is used, clamped
        // to the row.
        const auto at = std::find(invenBottomButtons.begin(), invenBottomButtons.end(), shop->GetSelectItemGradeObj());
        if (at != invenBottomButtons.end()) invenBottomIndex = static_cast<int>(at - invenBottomButtons.begin());
        if (!invenBottomButtons.empty())
            MoveCursorTo(invenBottomButtons[static_cast<std::size_t>(
                std::clamp(invenBottomIndex, 0, static_cast<int>(invenBottomButtons.size()) - 1))]);
        cancelConsumed = true;
    }
}

// ---------------------------------------------------------------- the item detail popup

int ShopNavigation::FindNearestInList(const std::vector<rt::GameObject*>& list, int current, rt::Vec2i dir) {
    std::vector<rt::Vec2> points;
    points.reserve(list.size());
    for (const rt::GameObject* widget : list) points.push_back(GetScreenPos(widget));
    // Nothing found is answered with `current`, so the result can be used as an index for a valid
    // `current`.
    const int found = nav::FindNearest(nav::ScoringRule::ScreenList, points, current, dir);
    return found < 0 ? current : found;
}

int ShopNavigation::FindNearestInDirection(int current, rt::Vec2i dir) {
    // Passes a negative result on, unlike FindNearestInList, because StepVerticalThenHorizontal
    // needs to see that nothing was found.
    points_.clear();
    for (const rt::GameObject* widget : popupActiveButtons) points_.push_back(GetScreenPos(widget));
    return nav::FindNearest(nav::ScoringRule::ScreenList, points_, current, dir);
}

void ShopNavigation::CollectPopupActiveButtons() {
    popupActiveButtons.clear();
    // The item's own buttons come first and those of the comparison card follow, in one list, so a
    // direction can cross from one card to the other.
    if (rt::GameObject* main = popupMainPopup.get()) nav::CollectButtonsRecursive(main, popupActiveButtons, true);
    if (rt::GameObject* second = popupSecondPopup.get(); second && second->activeSelf())
        nav::CollectButtonsRecursive(second, popupActiveButtons, true);
}

// Reads popupActiveButtons as it stands, so CollectPopupActiveButtons has to run first. Falls back
// to 0 when the popup has no button in the menu row; the caller still has to check for an empty
// list.
int ShopNavigation::FindFirstMenuButton() const {
    const rt::GameObject* row = GetDetailMenuButtonParent();
    if (!row) return 0;
    for (std::size_t i = 0; i < popupActiveButtons.size(); ++i) {
        const rt::GameObject* b = popupActiveButtons[i];
        if (b == row || b->isChildOf(row)) return static_cast<int>(i);
    }
    return 0;
}

rt::GameObject* ShopNavigation::GetGradeResetPanel() const {
    // The reset panel sits beside the item's card under the same parent, so it can be found only
    // once FindPopupRefs has found that card.
    const rt::GameObject* main = popupMainPopup.get();
    const rt::GameObject* parent = main ? main->parent() : nullptr;
    rt::GameObject* reset = parent ? parent->find("ResetGradePanel") : nullptr;
    return reset ? reset->find("Popup") : nullptr;
}

void ShopNavigation::UpdateDetailZone() {
    const bool popupOn = IsDetailPopupOn();
    // Back from the grade reset popup (closed by this cancel or by its own buttons).
    if (lastSubPanel) {
        lastSubPanel.reset();
        if (popupOn) {
            CollectPopupActiveButtons();
            // The cursor goes back to the grade button, the way into the popup that was closed. If
            // that button is not there, the old position is used while it is still in range.
            const auto grade = std::find_if(popupActiveButtons.begin(), popupActiveButtons.end(),
                                            [](const rt::GameObject* b) { return b->name() == "ItemGrade"; });
            if (grade != popupActiveButtons.end()) {
                popupNavIndex = static_cast<int>(grade - popupActiveButtons.begin());
                MoveCursorTo(*grade);
            } else if (popupNavIndex >= 0 && popupNavIndex < static_cast<int>(popupActiveButtons.size())) {
                MoveCursorTo(popupActiveButtons[static_cast<std::size_t>(popupNavIndex)]);
            }
        }
    }
    if (popupOn && currentZone != FocusZone::Detail) {
        // Saved only on entry, before Detail overwrites it; ReturnFromDetail needs it to pick the
        // half.
        zoneBeforeDetail = currentZone;
        currentZone = FocusZone::Detail;
        CollectPopupActiveButtons();
        popupNavIndex = FindFirstMenuButton();
        if (popupNavIndex < static_cast<int>(popupActiveButtons.size()))
            MoveCursorTo(popupActiveButtons[static_cast<std::size_t>(popupNavIndex)]);
    } else if (!popupOn && currentZone == FocusZone::Detail) {
        ReturnFromDetail();
    }
}

void ShopNavigation::ReturnFromDetail() {
    // A count button held when the popup went away must not keep counting.
    ReleaseHeldButton();
    RefreshCachedItems();
    // The way back leads to the grid of the half the popup was opened over, not to the exact zone:
    // from the inventory's bottom row it ends in the inventory grid. The cell index is kept if it
    // is still valid, since the item may have been sold meanwhile.
    const bool inven = InvenZone(zoneBeforeDetail);
    currentZone = inven ? FocusZone::InvenGrid : FocusZone::ShopGrid;
    const std::vector<NavItem>& cells = inven ? cachedInvenItems : cachedShopItems;
    int& index = inven ? invenGridIndex : shopGridIndex;
    if (index >= 0 && index < static_cast<int>(cells.size())) {
        MoveCursorTo(cells[static_cast<std::size_t>(index)].obj.get());
    } else if (!cells.empty()) {
        index = 0;
        MoveCursorTo(cells.front().obj.get());
    }
}

void ShopNavigation::HandleDetailInput(rt::Vec2i dir, bool confirm, bool cancel) {
    if (!IsDetailPopupOn()) {
        ReturnFromDetail();
        return;
    }
    const int count = static_cast<int>(popupActiveButtons.size());
    // The object is noted before the list is rebuilt, because its position can shift when buttons
    // appear or vanish: a button at index 2 moves to 1 when an earlier one is hidden. FindAgain
    // gets the old index as well.
    rt::GameObject* remembered =
        popupNavIndex >= 0 && popupNavIndex < count ? popupActiveButtons[static_cast<std::size_t>(popupNavIndex)] : nullptr;
    CollectPopupActiveButtons();
    if (popupActiveButtons.empty()) {
        HideCursor();
        return;
    }
    popupNavIndex = nav::FindAgain(popupActiveButtons, remembered, popupNavIndex);
    const int next = StepVerticalThenHorizontal(popupNavIndex, dir, [this](int from, rt::Vec2i d) {
        return FindNearestInDirection(from, d);
    });
    if (next != popupNavIndex) {
        popupNavIndex = next;
        MoveCursorTo(popupActiveButtons[static_cast<std::size_t>(next)]);
        PlayMove();
    }
    if (confirm) {
        rt::GameObject* pressed = popupActiveButtons[static_cast<std::size_t>(popupNavIndex)];
        InvokeButtonSmart(pressed);
        PlayConfirm();
        // The button may have closed the popup, so this is asked again before its buttons are
        // collected. If it is still open, the pressed button is looked up in the new list and the
        // cursor follows it.
        if (!IsDetailPopupOn()) {
            ReturnFromDetail();
            return;
        }
        CollectPopupActiveButtons();
        popupNavIndex = nav::FindAgain(popupActiveButtons, pressed, popupNavIndex);
        if (popupNavIndex >= 0) MoveCursorTo(popupActiveButtons[static_cast<std::size_t>(popupNavIndex)]);
        else popupNavIndex = 0;
    }
    if (cancel) {
        CallCancelItemDetailPopup();
        // Returns in the same frame, so the cursor is back on the grid without waiting for
        // UpdateDetailZone.
        ReturnFromDetail();
        cancelConsumed = true;
    }
}

void ShopNavigation::HandleSubPanelNavigation(rt::GameObject* panel, const char* defaultButtonName, rt::Vec2i dir,
                                              bool confirm, bool cancel) {
    if (!nav::IsShown(panel)) {
        HideCursor();
        return;
    }
    // A panel other than the remembered one counts as newly opened: its list is built and the
    // start index comes from the default button's name. The frame's input is dropped, so a confirm
    // cannot press a button before the cursor has been placed.
    if (lastSubPanel.get() != panel) {
        // The first frame only places the cursor.
        lastSubPanel = panel;
        subPanelNavIndex = nav::CollectPanelButtons(panel, subPanelButtons, defaultButtonName);
        if (!subPanelButtons.empty()) MoveCursorTo(subPanelButtons[static_cast<std::size_t>(subPanelNavIndex)]);
        return;
    }
    const int count = static_cast<int>(subPanelButtons.size());
    rt::GameObject* remembered = subPanelNavIndex >= 0 && subPanelNavIndex < count
                                     ? subPanelButtons[static_cast<std::size_t>(subPanelNavIndex)]
                                     : nullptr;
    subPanelButtons.clear();
    nav::CollectButtonsRecursive(panel, subPanelButtons, false);
    if (subPanelButtons.empty()) {
        HideCursor();
        return;
    }
    subPanelNavIndex = nav::FindAgain(subPanelButtons, remembered, subPanelNavIndex);
    const int next = StepVerticalThenHorizontal(subPanelNavIndex, dir, [this](int from, rt::Vec2i d) {
        const int found = FindNearestInList(subPanelButtons, from, d);
        // FindNearestInList answers with the start index for nothing, which is turned into the
        // negative number that StepVerticalThenHorizontal expects.
        return found == from ? -1 : found;
    });
    if (next != subPanelNavIndex) {
        subPanelNavIndex = next;
        MoveCursorTo(subPanelButtons[static_cast<std::size_t>(next)]);
        PlayMove();
    }
    if (confirm) {
        rt::GameObject* pressed = subPanelButtons[static_cast<std::size_t>(subPanelNavIndex)];
        InvokeButtonSmart(pressed);
        PlayConfirm();
        // Only a panel that is still active is collected again; lastSubPanel stays set otherwise,
        // which UpdateDetailZone uses on the next frame.
        if (rt::GameObject* still = lastSubPanel.get(); still && still->activeSelf()) {
            subPanelButtons.clear();
            nav::CollectButtonsRecursive(still, subPanelButtons, false);
            subPanelNavIndex = nav::FindAgain(subPanelButtons, pressed, subPanelNavIndex);
            if (subPanelNavIndex >= 0) MoveCursorTo(subPanelButtons[static_cast<std::size_t>(subPanelNavIndex)]);
            else subPanelNavIndex = 0;
        }
    }
    if (cancel) {
        if (InventoryUI* inventory = inventoryUI.get()) {
            // One layer per cancel, the information panel before the reset popup.
            if (inventory->gradeInfoPanelOn) inventory->SetGradeInfoPanelOn(false);
            else if (inventory->itemGradeResetPopupOn) inventory->SetItemGradeResetPopupOff();
        }
        // Forgetting the panel makes its next opening count as new, so the cursor starts on the
        // default button again.
        lastSubPanel.reset();
        cancelConsumed = true;
    }
}

}  // namespace game
