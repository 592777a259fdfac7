#include "navigation/cash_shop_navigation.h"

#include <algorithm>
#include <cmath>

#include "effects/auto_sell_rating_ui.h"
#include "effects/auto_use_potion_ui.h"
#include "navigation/popup_cursor_kit.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "shops/costume_catalog.h"
#include "shops/pet_catalog.h"

namespace game {

namespace {

using Tab = CashShopUI::ShopTab;

// Calls the click handlers of the widget's button; false without one.
bool Click(rt::GameObject* widget) {
    rt::Button* button = widget ? widget->getComponent<rt::Button>() : nullptr;
    if (!button) return false;
    button->click();
    return true;
}

// `widget` is `root` or lies below it.
bool AtOrBelow(const rt::GameObject* widget, const rt::GameObject* root) {
    return widget && root && (widget == root || widget->isChildOf(root));
}

// The slot names of the costume and pet catalogues, in catalogue order.
const std::vector<std::string_view>& CostumeSlotNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const CostumeDef& def : CostumeCatalog::All()) out.push_back(def.slotName);
        return out;
    }();
    return names;
}

const std::vector<std::string_view>& PetSlotNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const PetDef& def : PetCatalog::All()) out.push_back(def.slotName);
        return out;
    }();
    return names;
}

constexpr std::array<std::string_view, 1> kFuncSlotNames = {CashShopUI::FuncSlotNames[0]};

// A slot's size along an axis in world units (100 without a rectangle).
float SizeAlong(const rt::GameObject* slot, bool horizontal) {
    const rt::RectTransform* rect = rt::rectOf(slot);
    if (!rect) return 100.0f;
    const rt::Vec2 scale = slot->transform().lossyScale();
    return horizontal ? rect->rect().width * scale.x : rect->rect().height * scale.y;
}

}  // namespace

// ---------------------------------------------------------------- pure rules

int CashShopNavigation::FindNearestInDirection(const std::vector<NavItem>& items, int current, rt::Vec2i dir) {
    const int n = static_cast<int>(items.size());
    if (n == 0 || current < 0 || current >= n || dir == rt::Vec2i{}) return -1;
    const rt::GameObject* from = items[static_cast<std::size_t>(current)].positionRef.get();
    if (!from) return -1;
    const bool horizontal = dir.x != 0;
    const int sign = horizontal ? dir.x : dir.y;
    const float size = SizeAlong(from, horizontal);
    const rt::Vec2 p = from->transform().position();
    int best = -1;
    float bestScore = 0.0f;
    for (int i = 0; i < n; ++i) {
        if (i == current) continue;
        const rt::GameObject* other = items[static_cast<std::size_t>(i)].positionRef.get();
        if (!other) continue;
        const rt::Vec2 q = other->transform().position();
        const float along = horizontal ? q.x - p.x : q.y - p.y;
        const float across = horizontal ? q.y - p.y : q.x - p.x;
        const bool sameSign = sign > 0 ? along >= 0.0f : along < 0.0f;
        if (!sameSign || std::fabs(along) < 0.25f * size) continue;
        const float score = std::fabs(along) + 2.0f * std::fabs(across);
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

bool CashShopNavigation::IsInTopRow(const std::vector<NavItem>& items, int i) {
    if (i < 0 || i >= static_cast<int>(items.size())) return false;
    const rt::GameObject* slot = items[static_cast<std::size_t>(i)].positionRef.get();
    if (!slot) return false;
    float highest = -std::numeric_limits<float>::infinity();
    for (const NavItem& item : items)
        if (const rt::GameObject* s = item.positionRef.get()) highest = std::max(highest, s->transform().position().y);
    const rt::RectTransform* rect = rt::rectOf(slot);
    const float tolerance = rect ? 0.3f * rect->rect().height * slot->transform().lossyScale().y : 30.0f;
    return slot->transform().position().y >= highest - tolerance;
}

bool CashShopNavigation::FindNextEnabledTab(ShopTab from, int step, ShopTab& out) const {
    if (step == 0) return false;
    int at = 0;
    for (std::size_t i = 0; i < tabOrder.size(); ++i)
        if (tabOrder[i] == from) at = static_cast<int>(i);
    for (int i = at + step; i >= 0 && i < static_cast<int>(tabOrder.size()); i += step) {
        if (nav::IsShown(TabButton(tabOrder[static_cast<std::size_t>(i)]))) {
            out = tabOrder[static_cast<std::size_t>(i)];
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- references and the cursor

bool CashShopNavigation::EnsureRefs() {
    if (!cashShopUI) cashShopUI = gameObject().getComponent<CashShopUI>();
    if (!cashShopUI) return false;
    if (!refsInitialized) {
        CostumeSlotNames();
        PetSlotNames();
        cursor.Bind(gameObject(), kCursorName);
        refsInitialized = true;
    }
    return true;
}

void CashShopNavigation::MoveCursorTo(rt::GameObject* target, rt::GameObject* scrollRef) {
    cursor.MoveCursorTo(gameObject(), kCursorName, target, scrollRef);
}

rt::GameObject* CashShopNavigation::TabButton(ShopTab tab) const {
    const CashShopUI* ui = Screen();
    return ui ? ui->GetTabButtonTransform(static_cast<int>(tab)) : nullptr;
}

rt::GameObject* CashShopNavigation::DetailBuyButton() const {
    const CashShopUI* ui = Screen();
    if (!ui) return nullptr;
    switch (ui->CurrentTab()) {
    case Tab::Pet: return ui->GetPetDetailBuyButton();
    case Tab::Costume: return ui->GetCostumeDetailBuyButton();
    default: return nullptr;
    }
}

rt::GameObject* CashShopNavigation::BackArrow() const {
    const CashShopUI* ui = Screen();
    rt::GameObject* back = ui ? ui->GetBackButton() : nullptr;
    if (!back) return nullptr;
    rt::GameObject* arrow = CashShopUI::FindDeepStatic(back, "Icon_Arrow");
    return arrow ? arrow : back;
}

// ---------------------------------------------------------------- slots

void CashShopNavigation::RefreshCachedItems() {
    cachedItems.clear();
    CashShopUI* ui = Screen();
    if (!ui) return;
    switch (ui->CurrentTab()) {
    case Tab::Today: AddBuyButtons(); break;
    case Tab::Costume: CollectSlotsInVisualOrder(CostumeSlotNames(), ui->GetCostumeParent(), false); break;
    case Tab::Pet: CollectSlotsInVisualOrder(PetSlotNames(), ui->GetPetParent(), false); break;
    case Tab::Function: CollectSlotsInVisualOrder(kFuncSlotNames, ui->GetFunctionParent(), true); break;
    }
}

void CashShopNavigation::AddBuyButtons() {
    for (rt::GameObject* slot : Screen()->GetTodaySlots()) {
        if (!nav::IsShown(slot)) continue;
        rt::GameObject* buy = slot->find("BuyButton");
        if (nav::IsShown(buy)) cachedItems.push_back({slot, buy});
    }
}

void CashShopNavigation::CollectSlotsInVisualOrder(std::span<const std::string_view> names, rt::GameObject* searchParent,
                                                   bool useBuyButton) {
    if (!searchParent || names.empty()) return;
    rt::GameObject* container = nullptr;
    for (std::string_view name : names)
        if (rt::GameObject* found = CashShopUI::FindDeepStatic(searchParent, name)) {
            container = found->parent();
            break;
        }
    if (!container) return;
    for (rt::GameObject* child : container->children()) {
        if (!child || !child->activeSelf()) continue;
        if (std::find(names.begin(), names.end(), child->name()) == names.end()) continue;
        rt::GameObject* target = child;
        if (useBuyButton) {
            target = child->find("BuyButton");
            if (!target || !target->activeSelf()) continue;
        }
        cachedItems.push_back({child, target});
    }
}

void CashShopNavigation::MoveCursorToItemAt(int i) {
    if (i < 0 || i >= static_cast<int>(cachedItems.size())) return;
    const NavItem& item = cachedItems[static_cast<std::size_t>(i)];
    MoveCursorTo(item.cursorTarget.get(), item.positionRef.get());
    if (IsInTopRow(cachedItems, i)) ScrollItemsToTop(i);
}

void CashShopNavigation::ScrollItemsToTop(int i) {
    rt::GameObject* scroll = nav::ScrollViewOf(cachedItems[static_cast<std::size_t>(i)].positionRef.get());
    if (rt::ScrollRect* rect = scroll ? scroll->getComponent<rt::ScrollRect>() : nullptr) {
        rect->setVerticalNormalizedPosition(1.0f);
        rect->stopMovement();
    }
}

void CashShopNavigation::AutoSelectOnMove(const rt::GameObject* slot) {
    CashShopUI* ui = Screen();
    if (!ui || !slot) return;
    if (ui->CurrentTab() == Tab::Costume) {
        for (const CostumeDef& def : CostumeCatalog::All())
            if (def.slotName == slot->name()) {
                ui->SelectCostume(&def);
                return;
            }
    } else if (ui->CurrentTab() == Tab::Pet) {
        for (const PetDef& def : PetCatalog::All())
            if (def.slotName == slot->name()) {
                ui->SelectPetByIndex(def.petIndex);
                return;
            }
    }
}

void CashShopNavigation::ActivateItem() {
    rt::GameObject* target = cursor.Target();
    if (!target) return;
    const Tab tab = Screen()->CurrentTab();
    if (tab == Tab::Today || tab == Tab::Function) {
        if (Click(target)) cursor.PlayConfirm();
        return;
    }
    if (rt::GameObject* buy = DetailBuyButton()) {
        currentZone = FocusZone::Detail;
        MoveCursorTo(buy);
        cursor.PlayConfirm();
    }
}

void CashShopNavigation::ReturnToItemsFromDetail() {
    currentZone = FocusZone::Items;
    const int n = static_cast<int>(cachedItems.size());
    if (currentItemIndex >= 0 && currentItemIndex < n &&
        nav::IsShown(cachedItems[static_cast<std::size_t>(currentItemIndex)].cursorTarget.get())) {
        MoveCursorToItemAt(currentItemIndex);
    } else if (n > 0) {
        currentItemIndex = 0;
        MoveCursorToItemAt(0);
    }
}

void CashShopNavigation::GoToTabBar() {
    currentZone = FocusZone::TabBar;
    MoveCursorTo(TabButton(tabIndex));
}

void CashShopNavigation::EnterItems() {
    currentZone = FocusZone::Items;
    RefreshCachedItems();
    if (!cachedItems.empty()) {
        currentItemIndex = 0;
        MoveCursorToItemAt(0);
    } else {
        // A tab without slots (the Today tab without the server clock) would hold the cursor
        // where no key moves it: it waits on the tab bar instead.
        GoToTabBar();
    }
}

// ---------------------------------------------------------------- the screen's calls

void CashShopNavigation::Activate() {
    if (!EnsureRefs()) return;
    cancelConsumed = false;
    isActive = true;
    active = true;
    currentZone = FocusZone::Items;
    tabIndex = Screen()->CurrentTab();
    currentItemIndex = 0;
    petEquipIndex = 0;
    EnterItems();
}

void CashShopNavigation::Deactivate() {
    isActive = false;
    active = false;
    cursor.Hide();
}

void CashShopNavigation::OnTabSwitched(ShopTab newTab) {
    if (!isActive || isNavigating) return;
    tabIndex = newTab;
    currentItemIndex = 0;
    EnterItems();
}

void CashShopNavigation::OnSlotClicked(std::string_view slotName) {
    if (!isActive || isNavigating) return;
    RefreshCachedItems();
    for (std::size_t i = 0; i < cachedItems.size(); ++i)
        if (const rt::GameObject* slot = cachedItems[i].positionRef.get(); slot && slot->name() == slotName) {
            currentItemIndex = static_cast<int>(i);
            break;
        }
    if (rt::GameObject* buy = DetailBuyButton()) {
        currentZone = FocusZone::Detail;
        MoveCursorTo(buy);
    }
}

// ---------------------------------------------------------------- the frame

bool CashShopNavigation::OverlayOpen() const {
    const CashShopUI* ui = Screen();
    if (ui->petInfoPopupOn || ui->costumeInfoPopupOn || ui->startPotionPackPopupOn) return true;
    const AutoUsePotionUI* potions = gameObject().getComponent<AutoUsePotionUI>();
    const AutoSellRatingUI* selling = gameObject().getComponent<AutoSellRatingUI>();
    return (potions && potions->panelOn) || (selling && selling->autoSellRatingPopupOn);
}

void CashShopNavigation::Step() {
    if (!isActive || !EnsureRefs() || !Screen()->IsOpen()) return;
    // A popup over the screen (an info popup, the automatic-potion panel, the auto-sell choice)
    // has the keys: the cursor waits and the router's Escape closes the popup.
    if (OverlayOpen()) return;
    cancelConsumed = false;
    isNavigating = true;
    const rt::Vec2i dir = cursor.Direction();
    const bool confirm = nav::ShopCursorKit::Confirm();
    const bool cancel = nav::ShopCursorKit::Cancel();
    switch (currentZone) {
    case FocusZone::TabBar: HandleTabBar(dir, confirm); break;
    case FocusZone::Items: HandleItems(dir, confirm, cancel); break;
    case FocusZone::Detail: HandleDetail(dir, confirm, cancel); break;
    case FocusZone::PetEquip: HandlePetEquip(dir, confirm, cancel); break;
    case FocusZone::TopBar: HandleTopBar(dir, confirm); break;
    }
    isNavigating = false;
}

void CashShopNavigation::HandleTabBar(rt::Vec2i dir, bool confirm) {
    if (dir.x != 0) {
        ShopTab next = tabIndex;
        if (FindNextEnabledTab(tabIndex, dir.x, next)) {
            tabIndex = next;
            Screen()->SwitchTab(next, false);
            RefreshCachedItems();
            cursor.PlayMove();
            MoveCursorTo(TabButton(next));
        }
    } else if (dir.y < 0) {
        EnterItems();
        cursor.PlayMove();
        return;
    } else if (dir.y > 0) {
        currentZone = FocusZone::TopBar;
        MoveCursorTo(BackArrow());
        cursor.PlayMove();
        return;
    }
    if (confirm) EnterItems();
}

void CashShopNavigation::HandleItems(rt::Vec2i dir, bool confirm, bool cancel) {
    if (cachedItems.empty()) RefreshCachedItems();
    if (cachedItems.empty()) {
        GoToTabBar();
        return;
    }
    if (currentItemIndex < 0 || currentItemIndex >= static_cast<int>(cachedItems.size())) currentItemIndex = 0;
    if (dir != rt::Vec2i{}) {
        const int next = FindNearestInDirection(cachedItems, currentItemIndex, dir);
        if (next >= 0) {
            currentItemIndex = next;
            MoveCursorToItemAt(next);
            cursor.PlayMove();
            AutoSelectOnMove(cachedItems[static_cast<std::size_t>(next)].positionRef.get());
        } else if (dir.y > 0) {
            GoToTabBar();
            cursor.PlayMove();
            return;
        }
    }
    if (confirm) ActivateItem();
    if (cancel) {
        GoToTabBar();
        cancelConsumed = true;
    }
}

void CashShopNavigation::HandleDetail(rt::Vec2i dir, bool confirm, bool cancel) {
    CashShopUI* ui = Screen();
    rt::GameObject* t = cursor.Target();
    const Tab tab = ui->CurrentTab();
    rt::GameObject* buy = DetailBuyButton();
    rt::GameObject* autoSell = ui->GetAutoSellButton();
    const auto toSlots = [this] {
        ReturnToItemsFromDetail();
        cursor.PlayMove();
    };
    const auto moveTo = [this](rt::GameObject* widget) {
        MoveCursorTo(widget);
        cursor.PlayMove();
    };
    if (confirm && Click(t)) cursor.PlayConfirm();
    if (cancel) {
        if (nav::IsNamed(t, "Button_Info") || nav::IsNamed(t, "AutoSellBt") || nav::IsNamed(t, "SoulSwordOnOffBt")) {
            if (buy) MoveCursorTo(buy);
            else ReturnToItemsFromDetail();
        } else {
            ReturnToItemsFromDetail();
        }
        cancelConsumed = true;
        return;
    }
    if (dir == rt::Vec2i{}) return;
    if (dir.y < 0 && nav::IsNamed(t, "Button_Info")) {
        rt::GameObject* to = tab == Tab::Pet && nav::IsShown(autoSell) ? autoSell : buy;
        if (to) {
            moveTo(to);
            return;
        }
    }
    if (dir.y < 0 && nav::IsNamed(t, "AutoSellBt") && buy) {
        moveTo(buy);
        return;
    }
    // `chosen` false: no button in that direction; `target` null: the chosen button is missing.
    bool chosen = false;
    rt::GameObject* target = nullptr;
    if (tab == Tab::Costume) {
        rt::GameObject* info = ui->GetCostumeInfoButton();
        rt::GameObject* sword = ui->GetSoulSwordOnOffButton();
        if (dir.y == 0) {
            toSlots();
            return;
        }
        if (dir.y < 0) {
            if (nav::IsNamed(t, "Button_Info") && nav::IsShown(sword)) chosen = true, target = sword;
            else if (nav::IsNamed(t, "SoulSwordOnOffBt")) chosen = true, target = buy;
        } else {
            if (t && t == buy) chosen = true, target = nav::IsShown(sword) ? sword : info;
            else if (nav::IsNamed(t, "SoulSwordOnOffBt")) chosen = true, target = info;
        }
        if (!chosen) {
            if (dir.x != 0) toSlots();
            return;
        }
    } else if (tab == Tab::Pet) {
        if (dir.y == 0) {
            toSlots();
            return;
        }
        if (dir.y < 0) {
            const std::array<rt::GameObject*, 4> slots = ui->GetPetEquipSlots();
            if (slots[0]) {
                petEquipIndex = 0;
                currentZone = FocusZone::PetEquip;
                moveTo(slots[0]);
            } else if (dir.x != 0) {
                toSlots();
            }
            return;
        }
        chosen = true;
        target = !nav::IsNamed(t, "AutoSellBt") && nav::IsShown(autoSell) ? autoSell : ui->GetPetInfoButton();
    } else {
        toSlots();
        return;
    }
    if (target) moveTo(target);
    else if (dir.x != 0) toSlots();
}

void CashShopNavigation::HandlePetEquip(rt::Vec2i dir, bool confirm, bool cancel) {
    const std::array<rt::GameObject*, 4> slots = Screen()->GetPetEquipSlots();
    if (std::all_of(slots.begin(), slots.end(), [](const rt::GameObject* s) { return s == nullptr; })) {
        currentZone = FocusZone::Items;
        return;
    }
    petEquipIndex = std::clamp(petEquipIndex, 0, static_cast<int>(slots.size()) - 1);
    if (dir.x != 0) {
        const int next = petEquipIndex + dir.x;
        if (next >= 0 && next < static_cast<int>(slots.size()) && nav::IsShown(slots[static_cast<std::size_t>(next)])) {
            petEquipIndex = next;
            MoveCursorTo(slots[static_cast<std::size_t>(next)]);
            cursor.PlayMove();
        }
    }
    if (dir.y != 0) {
        ReturnToItemsFromDetail();
        cursor.PlayMove();
        return;
    }
    if (confirm && Click(slots[static_cast<std::size_t>(petEquipIndex)])) cursor.PlayConfirm();
    if (cancel) {
        ReturnToItemsFromDetail();
        cancelConsumed = true;
    }
}

void CashShopNavigation::HandleTopBar(rt::Vec2i dir, bool confirm) {
    CashShopUI* ui = Screen();
    rt::GameObject* t = cursor.Target();
    rt::GameObject* back = BackArrow();
    rt::GameObject* home = ui->GetHomeButton();
    const bool onBack = AtOrBelow(t, back);
    const bool onHome = AtOrBelow(t, home);
    if (dir.x > 0 && onBack && home) {
        MoveCursorTo(home);
        cursor.PlayMove();
    } else if (dir.x < 0 && onHome && back) {
        MoveCursorTo(back);
        cursor.PlayMove();
    }
    if (dir.y < 0) {
        GoToTabBar();
        cursor.PlayMove();
        return;
    }
    if (confirm) {
        const bool clicked = onBack ? Click(ui->GetBackButton()) : Click(t);
        if (clicked) cursor.PlayConfirm();
    }
}

}  // namespace game
