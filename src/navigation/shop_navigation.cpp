#include "navigation/shop_navigation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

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

constexpr int kDefaultTabCount = 5;
constexpr int kGradeChoices = 4;

bool Shown(const rt::GameObject* go) { return go && go->activeInHierarchy(); }

rt::GameObject* TabButton(rt::GameObject* half, int i) {
    rt::GameObject* buttons = half ? half->find("TapMenu/TapMenu_Button") : nullptr;
    if (!buttons || i < 0 || i >= static_cast<int>(buttons->children().size())) return nullptr;
    return buttons->children()[static_cast<std::size_t>(i)];
}

// The nearest ancestor of `widget` that scrolls.
rt::GameObject* ScrollViewOf(rt::GameObject* widget) {
    for (rt::GameObject* at = widget ? widget->parent() : nullptr; at; at = at->parent())
        if (at->getComponent<rt::ScrollRect>()) return at;
    return nullptr;
}

void CacheCells(const std::vector<rt::Ref<rt::GameObject>>& cells, std::vector<ShopNavigation::NavItem>& out) {
    out.clear();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        rt::GameObject* cell = cells[i].get();
        if (Shown(cell)) out.push_back({static_cast<int>(i), cell});
    }
}

}  // namespace

// ---------------------------------------------------------------- pure rules

int ShopNavigation::NavigateGrid(int current, rt::Vec2i dir, int total, int columns) {
    return nav::NavigateGrid(current, dir, total, std::max(1, columns));
}

int ShopNavigation::DetectColumns(const rt::GameObject* parent) {
    if (!parent) return 1;
    return nav::CountColumns(nav::ColumnRule::PaddedFit, nav::ReadGridFacts(parent, nullptr), 1);
}

// ---------------------------------------------------------------- the open shop

ShopUI* ShopNavigation::Shop() const {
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

bool ShopNavigation::IsDetailPopupOn() {
    ShopUI* shop = Shop();
    if (!shop || !shop->itemDetailPopupOn) return false;
    const rt::GameObject* popup = scene().findIncludingInactive(std::string(InventoryUI::kDetailPopupPath) + "/Popup");
    if (!popup || Shown(popup)) return true;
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
    return shop ? shop->GetShopTabCount() : kDefaultTabCount;
}

int ShopNavigation::GetInvenTabCount() const {
    const ShopUI* shop = Shop();
    return shop ? shop->GetInvenTabCount() : kDefaultTabCount;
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

// ---------------------------------------------------------------- references and the highlight

void ShopNavigation::EnsureRefs() {
    if (refsInitialized) return;
    for (ShopUI* shop : gameObject().getComponents<ShopUI>()) {
        const std::string_view name = shop->PanelName();
        if (name == "ShopPanel") shopUI = shop;
        else if (name == "DarkShopPanel") darkShopUI = shop;
        else if (name == "EventShopPanel") eventShopUI = shop;
    }
    inventoryUI = gameObject().getComponent<InventoryUI>();
    soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    if (!highlight.cursor) highlight.Create(gameObject(), kCursorName);
    refsInitialized = true;
}

void ShopNavigation::MoveCursorTo(rt::GameObject* target) {
    // The frame lives under its target: a destroyed target takes it along, so it is made again.
    if (!highlight.cursor) highlight.Create(gameObject(), kCursorName);
    if (!target || !highlight.cursor) return;
    highlight.MoveTo(target);
    if (rt::GameObject* scroll = ScrollViewOf(target)) nav::EnsureItemVisible(scroll, target);
}

void ShopNavigation::PlayMove() {
    ++moveSoundCount;
    if (SoundEffectManager* fx = soundEffectManager.get()) fx->UseButtonSound();
}

void ShopNavigation::PlayConfirm() {
    ++confirmSoundCount;
    if (SoundEffectManager* fx = soundEffectManager.get()) fx->UseShopButtonSound();
}

void ShopNavigation::MoveTo(FocusZone zone, rt::GameObject* target) {
    currentZone = zone;
    MoveCursorTo(target);
    PlayMove();
}

// ---------------------------------------------------------------- activation

void ShopNavigation::Activate(ActiveShop type) {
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
    isActive = false;
    active = false;
    activeShop = ActiveShop::None;
    HideCursor();
}

void ShopNavigation::OnSelectedModeChanged() {
    if (!isActive) return;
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
    for (rt::GameObject* bt : {shop->GetBuyItemArea(), shop->GetSelectBuyButton()})
        if (Shown(bt)) shopBottomButtons.push_back(bt);
}

void ShopNavigation::RefreshInvenBottomButtons() {
    invenBottomButtons.clear();
    const ShopUI* shop = Shop();
    if (!shop) return;
    if (shop->selectedModeOn) {
        for (rt::GameObject* bt : {shop->GetSelectItemGradeObj(), shop->GetSelectNormalAndRareButton(), shop->GetSellItemArea()})
            if (Shown(bt)) invenBottomButtons.push_back(bt);
    } else {
        for (rt::GameObject* bt : {shop->GetSortButton(), shop->GetSelectSellButton()})
            if (Shown(bt)) invenBottomButtons.push_back(bt);
    }
}

// ---------------------------------------------------------------- zones

void ShopNavigation::GoToShopGrid() {
    currentZone = FocusZone::ShopGrid;
    RefreshCachedItems();
    const int n = static_cast<int>(cachedShopItems.size());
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
    if (!IsPanelOn()) return;
    cancelConsumed = false;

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
    if (inventory && inventory->gradeInfoPanelOn) {
        HideCursor();
        if (confirm || cancel) {
            inventory->SetGradeInfoPanelOn(false);
            cancelConsumed = true;
        }
        return;
    }
    // The grade reset popup and the item detail popup keep their own buttons; the cursor waits.
    if (inventory && inventory->itemGradeResetPopupOn) return;
    if (IsDetailPopupOn()) return;

    const rt::Vec2i dir = dirInput.GetDirection();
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
        case FocusZone::Detail: currentZone = FocusZone::ShopGrid; break;
    }
}

void ShopNavigation::HandleClose(rt::Vec2i dir, bool confirm, bool shopHalf) {
    const ShopUI* shop = Shop();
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
        const int target = index + dir.x;
        if (target >= 0 && target < count) {
            if (shop) {
                if (shopHalf) shop->SetShopItemTypeView(target);
                else shop->SetInvenItemTypeView(target);
            }
            index = target;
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
        const bool onShop = currentZone == FocusZone::ShopTabs;
        currentZone = onShop ? FocusZone::ShopGrid : FocusZone::InvenGrid;
        RefreshCachedItems();
        int& grid = onShop ? shopGridIndex : invenGridIndex;
        grid = 0;
        const std::vector<NavItem>& cells = onShop ? cachedShopItems : cachedInvenItems;
        if (!cells.empty()) MoveCursorTo(cells.front().obj.get());
        PlayMove();
    }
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
    if (index < 0 || index >= total) index = 0;
    if (dir != rt::Vec2i{}) {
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
    if (confirm && shop && index < static_cast<int>(cells.size())) {
        const int original = cells[static_cast<std::size_t>(index)].originalIndex;
        if (shopHalf) shop->TouchIconWithShopPanel(original);
        else shop->TouchIcon(original);
        PlayConfirm();
    }
    if (cancel) {
        if (shop) {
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
        const int next = invenBottomIndex + dir.x;
        if (next >= 0 && next < n) {
            invenBottomIndex = next;
            MoveTo(FocusZone::InvenBottom, invenBottomButtons[static_cast<std::size_t>(next)]);
        }
        return;
    }
    ShopUI* shop = Shop();
    const auto toLast = [this] {
        RefreshInvenBottomButtons();
        invenBottomIndex = std::max(0, static_cast<int>(invenBottomButtons.size()) - 1);
        if (!invenBottomButtons.empty()) MoveCursorTo(invenBottomButtons.back());
    };
    if (confirm && shop) {
        rt::GameObject* bt = invenBottomButtons[static_cast<std::size_t>(invenBottomIndex)];
        if (bt == shop->GetSortButton()) {
            shop->ChangeInventoryItemSorting();
            RefreshCachedItems();
        } else if (bt == shop->GetSelectSellButton()) {
            shop->SetSelectedMode();
            toLast();
        } else if (bt == shop->GetSellItemArea()) {
            if (activeShop == ActiveShop::Event) shop->ClickBuyOrSellBt();
            else shop->ClickSellBt();
            toLast();
        } else if (bt == shop->GetSelectNormalAndRareButton()) {
            shop->SetSelectNormalAndRareEquipment();
        } else if (bt == shop->GetSelectItemGradeObj()) {
            shop->ClickSelectItemGradePanelOn(true);
            gradeIndex = 0;
            currentZone = FocusZone::GradePanel;
            MoveCursorTo(GradeChoice(0));
        }
        PlayConfirm();
    }
    if (cancel) {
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
    if (!Shown(panel)) {
        toBottom();
        return;
    }
    gradeIndex = std::clamp(gradeIndex, 0, kGradeChoices - 1);
    if (dir.x > 0) {
        shop->ClickSelectItemGradePanelOn(false);
        toBottom();
        PlayMove();
        return;
    }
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
        const auto at = std::find(invenBottomButtons.begin(), invenBottomButtons.end(), shop->GetSelectItemGradeObj());
        if (at != invenBottomButtons.end()) invenBottomIndex = static_cast<int>(at - invenBottomButtons.begin());
        if (!invenBottomButtons.empty())
            MoveCursorTo(invenBottomButtons[static_cast<std::size_t>(
                std::clamp(invenBottomIndex, 0, static_cast<int>(invenBottomButtons.size()) - 1))]);
        cancelConsumed = true;
    }
}

}  // namespace game
