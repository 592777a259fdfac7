// The seasonal event shop, on the host object "GameManager" beside the stage shop: the stage
// shop's screen ("Canvas" / "EventShopPanel", the same builder) selling a fixed list for
// snowflakes (item 11950, counted in the bag's stacks only; storage boxes do not pay). What it
// states apart from ShopUI:
//   - the stock is rolled anew at every opening while the Christmas event runs (bought entries
//     come back at the next opening); outside the event the last roll stays;
//   - prices are snowflakes per unit (EventShopItem::snowflakeCost); there is no selling and no
//     buy-back: sell mode keeps its buttons but selects nothing, the buy-back tab stays empty;
//   - a purchase is checked first (room in the bag, snowflakes held), then the snowflakes and the
//     goods change in one commit;
//   - its own buttons in the shared detail popup ("SellItemEventShop", "MinusBtEvent",
//     "PlusBtEvent", "ChangeItemBtWithEventShop"); a stock sword shows its skill, attack and
//     defence and "?" in every other option row;
//   - a countdown to the event's end on "PopupShop/Panel/Timer/Time/Text", read once a second
//     in real time and rewritten when the whole minutes change;
//   - the rarity toggles and the sort order key are the stage shop's.
// Nothing of it is saved. The HUD's event mark opens it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "items/item_info.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "shops/shop_ui.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class EventCheckManager;

class EventShopUI : public ShopUI {
public:
    static constexpr const char* kPanelPath = "Canvas/EventShopPanel";
    static constexpr const char* kTimerPath = "PopupShop/Panel/Timer/Time/Text";
    static constexpr const char* kSnowflakePath = "Status/Snowflake/Text";
    static constexpr int kSnowflakeItem = 11950;
    static constexpr int kEventSwordItem = 103400;
    static constexpr int kBatchSize = 40;

    // One stock entry: the item or stack on offer (a stack's count is its option Number), the id
    // it was made for and the price of one unit (-1: an inventory item without a price; 0 a fresh
    // entry, no price either).
    struct EventShopItem {
        Entry itemInfo;
        int itemType = 0;
        int snowflakeCost = 0;
    };

    // One planned stock entry (id, count, level, unit price).
    struct PlannedEntry {
        int id = 0;
        int count = 1;
        int level = 1;
        int snowflakeCost = 0;
        bool operator==(const PlannedEntry&) const = default;
    };
    // The stock of one roll, in its order: five potions, the reinforce stones from difficulty 3
    // (20, 50, 100, then 200 from difficulty 6), three jewels and the event sword at the worn
    // weapon's level (1 without one) for 5 x level + 500.
    static std::vector<PlannedEntry> StockPlan(int difficulty, int wornWeaponLevel);
    // The reinforce stones of a difficulty (0 below 3).
    static int ReinforceStonesOf(int difficulty);
    // The countdown label for r seconds left (r > 0): "time_days", "time_hours" or
    // "time_minutes" in the current language.
    static std::string CountdownText(double remainingSeconds);

    void awake() override;

    // ------------------------------------------------------------ the screen's differences
    const char* PanelName() const override { return "EventShopPanel"; }
    void BuildOwnPanel(rt::GameObject& canvas) override;
    ItemGridKind StockGridKind() const override { return ItemGridKind::EventShopStock; }
    ItemGridKind InventoryGridKind() const override { return ItemGridKind::EventShopInventory; }
    void OnPanelOpened() override;
    void OnPanelClosed() override;
    int NavigatorShop() const override { return 3; }
    DetailButtonNames DetailButtons() const override {
        return {"SellItemEventShop", "MinusBtEvent", "PlusBtEvent", "ChangeItemBtWithEventShop", false};
    }
    std::array<bool, 4>& GradeToggles() override;
    void SetStatusTexts() override;
    void SetAccumCostTxWithShopPanel() override { DrawBuyTotal(); }
    void ApplyBuyMode(bool on) override;

    // ------------------------------------------------------------ touches and trade
    void TouchIconWithShopPanel(int n) override;
    void TouchIcon(int n) override;
    void SetSelectNormalAndRareEquipment() override;
    void ClickBuyBt() override;
    void ClickSellBt() override {}
    void ClickBuyOrSellBt() override;
    void ClickChangeItemNum(int p) override;
    // Stock prices are snowflakes, never gold or Zirl.
    ShopPrice StockPrice(const ItemInfo& entry, int n) const override {
        (void)entry;
        (void)n;
        return {};
    }

    // ------------------------------------------------------------ the detail popup
    void SetDetailItemInfo(int popupType, const ItemInfo* entry, bool invenItem) override;
    void SetCostTxDetailInfoMenu(const ItemInfo& entry) override;

    // ------------------------------------------------------------ the stock
    void SetStageShopItemsPlusSet() override {}
    void SetStageShopItems() override;
    void ReloadOk() override {}

    // The snowflakes the bag holds (storage boxes do not count).
    int SnowflakesHeld() const;
    // The unit price of a stock entry (-1 for anything that is not one).
    int SnowflakeCostOf(const ItemInfo* item) const;
    // The price of a whole stock entry: unit price x its units (equipment one unit).
    int EntryPrice(const ItemInfo& item) const;

    // ------------------------------------------------------------ state
    std::vector<EventShopItem> eventItems;  // the stock with its prices (shopItems holds the same items)
    int selectedAccumCostSnowflakeWithShopPanel = 0;
    int lastMinutes = -1;
    rt::Ref<ShopUI> shopUI;
    rt::Ref<EventCheckManager> eventCheckManager;
    rt::Ref<rt::GameObject> eventTimerText;

    // Every (table, key) the event shop looks up beyond the stage shop's.
    static const std::vector<std::pair<const char*, const char*>>& EventTextKeys();

private:
    ShopUI* StageShop() const;
    EventCheckManager* Events();
    bool EventActive();
    rt::Routine CountdownRoutine();
    void DrawBuyTotal();
    void LeaveBuyMode();
    // Takes the price and gives the goods in one commit; false (nothing changed) when the
    // snowflakes do not cover it.
    bool Pay(int price);
    void RemoveFromStock(const ItemInfo* item);
    void HideStockOptions(const ItemInfo& entry);

    rt::RoutineHandle countdownRoutine;
};

// Creates the closed event shop panel below `canvas` (again is harmless).
void BuildEventShopPanel(rt::GameObject& canvas);

}  // namespace game
