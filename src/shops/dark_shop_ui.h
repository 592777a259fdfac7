// The dark merchant's shop, on the host object "GameManager" beside the stage shop: the stage
// shop's screen ("Canvas" / "DarkShopPanel", the same builder) with its own stock, prices and
// rules. What it states apart from ShopUI:
//   - a richer stock of the current tower, rolled by difficulty and item level (no bows, no
//     necklaces), two free reloads per floor, the reload ticket always the last cell;
//   - equipment at twice its gold cost and a multiple of its Zirl cost (2.5 from level 0, half
//     more every 68 levels); secret-room and title discounts, shown as a "Discount" badge;
//   - it refuses to buy the two emblems and the six jewels;
//   - its own buttons in the shared detail popup ("SellItemDarkShop", "MinusBtDark",
//     "PlusBtDark", "ChangeItemBtWithDarkShop") and InventoryUI::nowDarkShopStatus;
//   - no tutorial or chatter on opening; after a buy action one dark-shop chatter signal and one
//     dark-shop purchase for the titles; the rarity toggles are the stage shop's.
// Nothing of it is saved: every floor rolls a new stock.
#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "items/item_info.h"
#include "platform/core/object.h"
#include "shops/shop_ui.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

// What a dark stock roll depends on besides its draws.
struct DarkShopStockInputs {
    int difficulty = 0;
    int tower = 0;      // 0 to 12
    int itemLevel = 0;  // the floor's drop item level
    bool withTicket = true;
    int weaponNum = 2;             // the player's weapon slots
    bool hasSwordEmblem = false;   // the bag holds a sword emblem
};

// One rolled stock entry (level, id, count).
struct DarkShopStockEntry {
    int level = 1;
    int id = 0;
    int count = 1;
    bool operator==(const DarkShopStockEntry&) const = default;
};

class DarkShopUI : public ShopUI {
public:
    static constexpr const char* kPanelPath = "Canvas/DarkShopPanel";
    static constexpr const char* kStockRandomStream = "DarkShopStock";
    static constexpr std::array<int, 5> discountPercents{20, 25, 30, 35, 40};
    static constexpr std::array<int, 5> discountWeights{30, 30, 31, 7, 2};
    static constexpr int STOCK_SKILL_ITEM_THRESHOLD = 5;
    static constexpr int kMaxDiscountPercent = 90;
    static constexpr int kReloadsPerFloor = 2;
    // The equipment's Zirl multiple grows by half every this many levels.
    static constexpr int kZirlLevelStep = 68;

    void awake() override;

    // ------------------------------------------------------------ the screen's differences
    const char* PanelName() const override { return "DarkShopPanel"; }
    void BuildOwnPanel(rt::GameObject& canvas) override;
    ItemGridKind StockGridKind() const override { return ItemGridKind::DarkShopStock; }
    ItemGridKind InventoryGridKind() const override { return ItemGridKind::DarkShopInventory; }
    void OnPanelOpened() override;
    void OnPanelClosed() override;
    int NavigatorShop() const override { return 2; }
    bool RefusesToBuy(const ItemInfo& entry) const override { return IsDarkShopBlockedSellItem(&entry); }
    bool TicketLastInStock() const override { return true; }
    void DrawStockBadge(rt::GameObject& cell, const ItemInfo& entry) const override;
    void OnBuyModeTouch(int n, const ItemInfo& entry) override;
    void BeginBuyAction() override { ResetChatterBuyAccumulators(); }
    void RecordBought(const ItemInfo& item) override { ChatterRecordDarkShopBuy(&item); }
    void EndBuyAction() override;
    void OnSold(int totalCount, int maxRarity) override {
        (void)totalCount;
        (void)maxRarity;
    }
    bool AnimateBuyBackAfterMultiSell() const override { return true; }
    DetailButtonNames DetailButtons() const override {
        return {"SellItemDarkShop", "MinusBtDark", "PlusBtDark", "ChangeItemBtWithDarkShop", true};
    }
    std::array<bool, 4>& GradeToggles() override;

    // ------------------------------------------------------------ prices
    // The dark price of a stock entry for n units (0: the whole entry), with the entry's discount.
    ShopPrice StockPrice(const ItemInfo& entry, int n) const override;
    // The dark price with a discount of `percent` (0: none).
    static ShopPrice DarkPrice(const ItemInfo& entry, int n, int percent);

    // ------------------------------------------------------------ stock, discounts and reloads
    void SetStageShopItemsPlusSet() override;
    void SetStageShopItems() override;
    void SetReloadPopup(bool on) override;
    void ReloadOk() override;
    void SetSecretRoomDiscount(bool active, int overrideCount);
    static int GetWeightedRandomDiscount();
    // The weighted percent of a draw x from 0 to 99.
    static int WeightedDiscountOf(int x);
    int GetDiscountPercent(const ItemInfo* item) const;
    bool IsDiscountItem(const ItemInfo* item) const { return GetDiscountPercent(item) > 0; }
    float GetDiscountRate(const ItemInfo* item) const;
    static bool IsDarkShopJewelItem(int itemId) { return itemId >= 13500 && itemId <= 13505; }
    static bool IsDarkShopBlockedSellItem(const ItemInfo* item);
    // The stock of one roll in its order (draws through rt::Random).
    static std::vector<DarkShopStockEntry> RollDarkShopPlan(const DarkShopStockInputs& in);
    static int HpPotionOf(int difficulty, int tower);

    // ------------------------------------------------------------ chatter and titles
    void ResetChatterBuyAccumulators();
    void ChatterRecordDarkShopBuy(const ItemInfo* item);
    void FireChatterDarkShopBought();
    void RecomputeChatterStockFlags();
    bool ChatterStockHasMultipleLegend() const { return chatterStockMultiLegend; }
    bool ChatterStockHasResurrection() const { return chatterStockResurrection; }
    bool ChatterStockHasSkillItems() const { return chatterStockSkillItems; }

    // ------------------------------------------------------------ state
    rt::Ref<ShopUI> shopUI;
    bool secretRoomDiscountActive = false;
    // The secret-room percent of each chosen stock entry (held, so an entry is known by identity).
    std::vector<std::pair<Entry, int>> discountItemRates;
    // Reloads left on this floor (the stage shop's flag of the same name counts one reload).
    int reloadOk = 0;
    int chatterBuyMaxEquipRarity = -1;
    bool chatterBuyHpPotion = false;
    bool chatterBuyMpPotion = false;
    bool chatterBuyConsumableRare = false;
    bool chatterBuyAnyOther = false;
    bool chatterStockMultiLegend = false;
    bool chatterStockResurrection = false;
    bool chatterStockSkillItems = false;
    // Equipment id bases of tower 0: sword, armor, head, shoes, ring, earring.
    std::array<int, 6> sellItemRareTypes{101000, 201000, 211000, 221000, 301000, 321000};
    std::array<int, 6> sellItemUniqeTypes{102000, 202000, 212000, 222000, 302000, 322000};
    std::array<int, 6> sellItemLegendTypes{103000, 203000, 213000, 223000, 303000, 323000};

    // Every (table, key) the dark shop looks up beyond the stage shop's.
    static const std::vector<std::pair<const char*, const char*>>& DarkTextKeys();

private:
    ShopUI* StageShop() const;
};

// Creates the closed dark shop panel below `canvas` (again is harmless).
void BuildDarkShopPanel(rt::GameObject& canvas);

}  // namespace game
