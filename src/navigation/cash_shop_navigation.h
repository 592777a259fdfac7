// The Zirl shop's keyboard and pad cursor (CashShopUI, the menu hub's shop tab), a component on
// "GameManager" beside the screen. The screen switches it on when it opens (Activate) and off
// when it closes, and tells it of tab switches and slot selections made by touch; the router
// calls it once per frame while the hub shows the shop tab and leaves a consumed cancel alone.
//
// One highlight "CashShopNavCursor" moves over five zones: the tab bar (hidden tabs are stepped
// over), the slots of the current tab (Today's deals and the Function entry by their buy
// buttons, the costumes and pets by their slots, chosen by world position: the nearest in the
// pressed direction, along plus twice across, a slot less than a quarter of a slot's size away
// on the axis not counting), the Costume or Pet detail panel (info, toggle, auto-sell and buy
// buttons), the pet equip slots and the top bar (back arrow, home). On the Costume and Pet tabs
// the costume or pet the cursor lands on is selected, so the detail panel follows the cursor;
// confirm on such a slot enters its detail panel. Cancel among the slots goes to the tab bar, in
// the detail panel to its buy button or the slots; in the tab and top bars it is the router's.
//
// While a popup over the screen is open (the costume or pet information, the start potion pack,
// the automatic-potion panel, the auto-sell choice) the cursor waits and leaves the keys to it.
// A tab without slots (Today without the server clock) leaves the cursor on the tab bar.
// Missing tabs, slots, buttons or pet slots are skipped; a slot index that no longer fits the
// list is reset to 0 before use.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "navigation/panel_navigation.h"
#include "navigation/shop_cursor_kit.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "shops/cash_shop_ui.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class CashShopNavigation : public PanelNavigation {
public:
    enum class FocusZone { TabBar = 0, Items = 1, Detail = 2, PetEquip = 3, TopBar = 4 };
    using ShopTab = CashShopUI::ShopTab;
    static constexpr const char* kCursorName = "CashShopNavCursor";

    // One slot: the widget that gives the geometry and scrolls, and the one the cursor sits on
    // (the slot itself or its "BuyButton").
    struct NavItem {
        rt::Ref<rt::GameObject> positionRef;
        rt::Ref<rt::GameObject> cursorTarget;
    };

    static constexpr std::array<ShopTab, 4> tabOrder = {ShopTab::Today, ShopTab::Costume, ShopTab::Pet,
                                                        ShopTab::Function};

    void Activate();
    void Deactivate();
    void OnTabSwitched(ShopTab newTab);
    void OnSlotClicked(std::string_view slotName);

    // The slot chosen from `current` in `dir` among `items` (see above), or -1.
    static int FindNearestInDirection(const std::vector<NavItem>& items, int current, rt::Vec2i dir);
    // Whether slot `i` is in the top row (within 0.3 of its height of the highest slot).
    static bool IsInTopRow(const std::vector<NavItem>& items, int i);
    // The next tab with a shown button from `from` by `step` in the tab order, or none.
    bool FindNextEnabledTab(ShopTab from, int step, ShopTab& out) const;

    CashShopUI* Screen() const { return cashShopUI.get(); }
    rt::GameObject* CursorTarget() const { return cursor.Target(); }

    rt::Ref<CashShopUI> cashShopUI;
    bool refsInitialized = false;
    FocusZone currentZone = FocusZone::Items;
    bool isActive = false;
    bool isNavigating = false;
    ShopTab tabIndex = ShopTab::Today;
    std::vector<NavItem> cachedItems;
    int currentItemIndex = 0;
    int petEquipIndex = 0;
    // The highlight, the direction reader and the sounds, shared with the item shops' cursor.
    nav::ShopCursorKit cursor;

protected:
    void Step() override;

private:
    bool EnsureRefs();
    bool OverlayOpen() const;
    void MoveCursorTo(rt::GameObject* target, rt::GameObject* scrollRef = nullptr);
    void RefreshCachedItems();
    void AddBuyButtons();
    void CollectSlotsInVisualOrder(std::span<const std::string_view> names, rt::GameObject* searchParent,
                                   bool useBuyButton);
    void MoveCursorToItemAt(int i);
    void ScrollItemsToTop(int i);
    void AutoSelectOnMove(const rt::GameObject* slot);
    void ActivateItem();
    void ReturnToItemsFromDetail();
    rt::GameObject* DetailBuyButton() const;
    rt::GameObject* TabButton(ShopTab tab) const;
    void GoToTabBar();
    // Rebuilds the slots and puts the cursor on the first one (zone Items).
    void EnterItems();

    void HandleTabBar(rt::Vec2i dir, bool confirm);
    void HandleItems(rt::Vec2i dir, bool confirm, bool cancel);
    void HandleDetail(rt::Vec2i dir, bool confirm, bool cancel);
    void HandlePetEquip(rt::Vec2i dir, bool confirm, bool cancel);
    void HandleTopBar(rt::Vec2i dir, bool confirm);
    rt::GameObject* BackArrow() const;
};

}  // namespace game
