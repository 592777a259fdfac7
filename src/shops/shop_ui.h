// The stage shop, on the host object "GameManager": the merchant's goods beside the player's
// inventory, with buying, selling, the buy-back list of the floor and one free reload of the
// stock per floor. The dark and event shops follow the same pattern; prices, refusals, buttons
// and the popup's fill are hooks here so that those shops state only their differences.
//
// The screen (shop_ui.cpp, widgets in shop_ui_panel.cpp): "Canvas" / "ShopPanel" with the panels
// "PopupShop" (stock or buy-back list) and "PopupInventory", each with five filter tabs, an item
// grid and a multi-select mode with a running total. The trade (shop_ui_trade.cpp), the shop's
// fill of the shared detail popup (shop_ui_detail.cpp) and the stock of a floor
// (shop_ui_stock.cpp) complete the class. The open screen pauses the game: every wait is real
// time.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "items/equipment_manager.h"
#include "items/item_info.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/data/big_int.h"
#include "screens/item_grid.h"

namespace rt {
class GameObject;
class Material;
class Scene;
}  // namespace rt

namespace game {

class InventoryManager;
class InventoryUI;
class PlayerInfo;
class QuestManager;
class SoundEffectManager;
class StageManager;

class ShopUI : public rt::Component {
public:
    using Entry = std::shared_ptr<ItemInfo>;

    // A price in gold and Zirl; a negative gold price marks an entry that cannot be traded (the
    // reload ticket).
    struct ShopPrice {
        rt::BigInt gold{0};
        int zirl = 0;
    };

    static constexpr const char* kPanelPath = "Canvas/ShopPanel";
    // The names of the detail popup's widgets one shop uses: its trade button (under
    // "Popup/MenuButtons"), its count pair (under "Popup") and its compare button (under
    // "Popup_Second").
    struct DetailButtonNames {
        const char* trade;
        const char* minus;
        const char* plus;
        const char* change;
        // Whether the trade button is hidden for a bag entry the shop refuses to buy.
        bool hideRefusedTrade;
    };
    static constexpr const char* kOrderTypeKey = "ShopOrderType";
    static constexpr const char* kTextTable = "ShopUI";
    static constexpr const char* kInventoryTable = "Inventory";
    static constexpr int kTabNum = 5;
    static constexpr int kReloadTicketItem = 12998;
    // The buy-back tab's icon below the panel.
    static constexpr const char* kReBuyIconPath = "PopupShop/Panel/TapMenu/TapMenu_Button/ReBuyBt/IconNormal";
    // The name of the random stream the stock draws from.
    static constexpr const char* kStockRandomStream = "StageShopStock";
    static constexpr int kEmblemItems[2] = {23500, 23501};

    static constexpr rt::Color invenSelectTxColor{0.8962264f, 0.8324383f, 0.6228492f, 1.0f};
    static constexpr rt::Color invenUnselectTxColor{0.6886792f, 0.6886792f, 0.6886792f, 1.0f};
    static constexpr rt::Color invenSelectIconColor{1.0f, 0.9770145f, 0.6572326f, 1.0f};
    static constexpr rt::Color invenNoneIconColor{0.4044144f, 0.3802064f, 0.4528302f, 1.0f};

    // ------------------------------------------------------------ the screen (shop_ui.cpp)
    void awake() override;

    // ------------------------------------------------------------ what each shop states apart
    // The panel's name under "Canvas" and its builder.
    virtual const char* PanelName() const { return "ShopPanel"; }
    virtual void BuildOwnPanel(rt::GameObject& canvas);
    // The kinds of the two grids (the cells' kinds say which screen a touch reaches).
    virtual ItemGridKind StockGridKind() const { return ItemGridKind::StageShopStock; }
    virtual ItemGridKind InventoryGridKind() const { return ItemGridKind::StageShopInventory; }
    // The steps of opening and closing that are this shop's own (tutorial, chatter, the mark,
    // the popup's screen flag).
    virtual void OnPanelOpened();
    virtual void OnPanelClosed();
    // The shop the cursor serves while this screen is open (ShopNavigation::ActiveShop).
    virtual int NavigatorShop() const { return 1; }
    // Whether the shop refuses to buy the entry from the player (the error sound, nothing more).
    virtual bool RefusesToBuy(const ItemInfo& entry) const;
    // Whether the stock grid shows the reload ticket after every other entry.
    virtual bool TicketLastInStock() const { return false; }
    // The stock cell's badge ("Discount"); the stage shop has no discounts and hides it.
    virtual void DrawStockBadge(rt::GameObject& cell, const ItemInfo& entry) const;
    // A touch of a stock entry in buy mode (cell position n), selecting or deselecting.
    virtual void OnBuyModeTouch(int n, const ItemInfo& entry) {
        (void)n;
        (void)entry;
    }
    // The bookkeeping of one buy action: started, each received item, ended.
    virtual void BeginBuyAction() { buyTally = {}; }
    virtual void RecordBought(const ItemInfo& item) { ChatterRecordBuy(item, buyTally); }
    virtual void EndBuyAction();
    // A sale's chatter signal.
    virtual void OnSold(int totalCount, int maxRarity);
    // Whether a multi-sell plays the buy-back tab's animation as a single sale does.
    virtual bool AnimateBuyBackAfterMultiSell() const { return false; }
    virtual DetailButtonNames DetailButtons() const {
        return {"SellItem", "MinusBt", "PlusBt", "ChangeItemBtWithShop", false};
    }
    // The owner of the rarity toggles of the auto-select (their stored keys are the stage
    // shop's for every shop).
    virtual std::array<bool, 4>& GradeToggles() { return autoSelectItems; }

    // Opens (pauses the game and the music, builds both grids, tab 0 on both panels) or closes the
    // screen (ends both selections).
    void SetShopPanel(bool on);
    // Stops the running build of one grid and starts a new one.
    void SettingInventoryIconObjects();
    void SettingShopIconObjects();
    void SetShopItemTypeView(int n);
    void SetInvenItemTypeView(int n);
    void FilterShopItems();
    void FilterInventoryItems();
    virtual void TouchIconWithShopPanel(int n);
    virtual void TouchIcon(int n);
    // The two multi-select modes: sell (inventory panel) and buy (stock panel).
    void SetSelectedMode();
    void SetSelectedModeWithShopPanel();
    // Applies or removes the auto-select of unlocked equipment of the toggled rarities.
    virtual void SetSelectNormalAndRareEquipment();
    void ClickSelectItemGradePanelOn(bool on);
    void ClickSelectItemGrade(int n);
    void ChangeInventoryItemSorting();
    void SetAllFocusOff();
    void SetAllFocusOffWithShopPanel();
    void AllChangeFocusItems();
    void AllChangeFocusItemsWithShopPanel();
    void SetAccumCost(const rt::BigInt& gold, int zirl);
    void SetAccumCostWithShopPanel(const rt::BigInt& gold, int zirl);
    void SetAccumCostTx();
    virtual void SetAccumCostTxWithShopPanel();
    void SyncTabFocus();
    // The stock order of the merchant's grid (an exchange sort, see the screen's notes).
    // With ticketLast the reload ticket is swapped behind every other entry and never forward.
    static void StockOrder(std::vector<int>& shopIconNum, std::vector<int>& shopIconRarity,
                           const ItemGridSort::KeysOf& keys, bool ticketLast = false);
    // Whether stock tab `tab` shows the entry: 0 all, 1 weapons, 2 other equipment (armour to
    // earring), 3 materials and using items, 4 all (the buy-back list); another tab nothing. The
    // inventory panel's tabs are those of every item screen (FilterTabAdmits).
    static bool StockTabAdmits(int tab, const ItemInfo& entry);
    // The stored rarity toggle keys: "Select" + n + "Shop".
    static std::string SelectKey(int n);

    // The list the merchant's panel shows: the buy-back list while nowShopType is 1, else the stock.
    std::vector<Entry>& ShownList() { return nowShopType == 1 ? selledItems : shopItems; }
    const std::vector<Entry>& ShownList() const { return nowShopType == 1 ? selledItems : shopItems; }

    // Getters of the shop cursor.
    rt::GameObject* GetShopIconParent() const { return shopIconParentTf.get(); }
    rt::GameObject* GetInvenIconParent() const { return invenIconParentTf.get(); }
    rt::GameObject* GetShopPanelTf() const { return shopTf.get(); }
    rt::GameObject* GetInvenPanelTf() const { return invenTf.get(); }
    const std::vector<rt::Ref<rt::GameObject>>& GetShopIconObjs() const { return shopGrid.iconObjs; }
    const std::vector<rt::Ref<rt::GameObject>>& GetInvenIconObjs() const { return invenGrid.iconObjs; }
    int GetShopItemType() const { return shopItemType; }
    int GetInvenItemType() const { return invenItemType; }
    int GetShopTabCount() const { return kTabNum; }
    int GetInvenTabCount() const { return kTabNum; }
    rt::GameObject* GetDetailMenuButtonParent() const;
    rt::GameObject* GetShopCloseButton() const;
    rt::GameObject* GetInvenCloseButton() const;
    rt::GameObject* GetSelectBuyButton() const;
    rt::GameObject* GetBuyItemArea() const;
    bool IsSelectedModeOnWithShopPanel() const { return selectedModeOnWithShopPanel; }
    rt::GameObject* GetSortButton() const;
    rt::GameObject* GetSelectSellButton() const;
    rt::GameObject* GetSellItemArea() const;
    rt::GameObject* GetSelectNormalAndRareButton() const;
    rt::GameObject* GetSelectItemGradeObj() const { return selectItemGradeObj.get(); }
    rt::GameObject* GetSelectItemGradePanelObj() const { return selectItemGradePanelObj.get(); }
    const ItemGrid& GetInvenGrid() const { return invenGrid; }
    const ItemGrid& GetShopGrid() const { return shopGrid; }

    // ------------------------------------------------------------ the trade (shop_ui_trade.cpp)
    // The resale factor of an entry of `level`: 0.10005 - 0.00005 x level.
    static double ResaleFactor(int level);
    // What the stock asks for n units (0: the whole entry).
    virtual ShopPrice StockPrice(const ItemInfo& entry, int n) const;
    // What a sale of n units pays and shows, and what buying them back costs: one price for all
    // three (the factor and the Zirl product in single precision, the gold in double; truncated).
    virtual ShopPrice ResalePrice(const ItemInfo& entry, int n) const;
    // What buying n units of an entry of the shown list costs: its resale price from the buy-back
    // list, else its stock price.
    ShopPrice BuyPriceOfShown(const ItemInfo& entry, int n) const;
    virtual void ClickBuyBt();
    virtual void ClickSellBt();
    virtual void ClickBuyOrSellBt();
    virtual void ClickChangeItemNum(int p);
    void EndChangeItemNum();
    virtual void SetReloadPopup(bool on);
    virtual void ReloadOk();
    // Puts sold units into the buy-back list: equipment as the record itself, stackables merged
    // into the entries of that id holding 1 to 9998 and the rest as new entries of at most 9999.
    static void AddToBuyBack(std::vector<Entry>& selledItems, const Entry& sold, int count);
    // The real-time clock the count buttons' waits read (seconds); empty reads the runtime's
    // unscaled clock.
    std::function<double()> realClock;
    // Every (table, key) the trade and the popup's fill look up.
    static const std::vector<std::pair<const char*, const char*>>& TradeTextKeys();

    // ------------------------------------------------------------ the detail popup (shop_ui_detail.cpp)
    // The shop's fill of half popupType (0 the touched entry, 1 the worn item); a null entry
    // closes the popup.
    virtual void SetDetailItemInfo(int popupType, const ItemInfo* entry, bool invenItem);
    // equipSlot from the selected entry: side 0 the shown merchant's list, 1 the inventory.
    void SetEquipmentSlot(int side);
    void SubDetailItemInfoSet();
    void ClickChangeOtherEquipItem();
    virtual void SetCostTxDetailInfoMenu(const ItemInfo& entry);
    // The popup's use button on the selected bag entry: a usable item is used by the bag's rules
    // (the resurrection potion is refused with its toast) and the popup shows the units left; a
    // used other-world ticket closes the popup and the shop, whose portal then opens in play.
    // Equipment is worn in the compared slot (a ring in a free ring slot first).
    void EquipThisItem();
    // The inventory entry nowSelectItem when nowSelectType is not 0, else the entry nowSelectItem
    // of the shown merchant's list; null when there is none.
    ItemInfo* GetSelectItemInfo() const;
    void CancelItemDetailPopup();
    // The count the popup opens with for a stackable entry of the merchant's list: its count,
    // lowered to what the player's gold and Zirl pay for at `unit` a piece.
    static int AffordableCount(int count, const ShopPrice& unit, const rt::BigInt& gold, std::int64_t zirl);

    // ------------------------------------------------------------ the stock (shop_ui_stock.cpp)
    virtual void SetStageShopItemsPlusSet();
    virtual void SetStageShopItems();
    // Opens the shop while the merchant fairy is one of the set pets and the shop is closed.
    void ClickQuickShopButton();
    bool ChatterHasRareStock() const;
    // The level of one rolled item for floor item level a, before clamping (draws through
    // rt::Random when a is at least 3).
    static int RollItemLevel(int a);
    // The health potion of difficulty d and tower t (the mana potion is 100 above).
    static int HpPotionOf(int difficulty, int tower);

    // ------------------------------------------------------------ state
    std::array<int, 4> sellItemNormalTypes{100000, 200000, 210000, 220000};
    std::array<int, 4> sellItemRareTypes{101000, 201000, 211000, 221000};
    std::array<int, 4> sellItemUniqeTypes{102000, 202000, 212000, 222000};

    int invenOrderType = 0;
    int invenItemType = 0;
    int shopItemType = 0;
    bool selectedModeOn = false;
    rt::BigInt selectedAccumCostGold{0};
    int selectedAccumCostZirl = 0;
    int selectOneItemNum = 0;
    std::vector<Entry> selledItems;
    std::vector<Entry> shopItems;
    bool selectedModeOnWithShopPanel = false;
    rt::BigInt selectedAccumCostGoldWithShopPanel{0};
    int selectedAccumCostZirlWithShopPanel = 0;
    std::vector<Entry> buySelectItems;
    std::vector<Entry> sellSelectItems;
    int nowSelectType = 0;
    int nowShopType = 0;
    int nowSelectItem = -1;
    EquipmentManager::EquipmentSlot equipSlot = EquipmentManager::EquipmentSlot::None;
    std::array<bool, 4> autoSelectItems{true, true, false, false};
    bool itemDetailPopupOn = false;
    int updateBatchSize = 50;
    std::shared_ptr<rt::Material> itemShineMat;
    std::shared_ptr<rt::Material> itemGlowMat;
    bool panelOn = false;
    bool reloadOk = false;
    bool markOn = false;
    bool selectNormalAndRareOn = false;
    int changeItemPlusNum = 0;

    // Chatter tallies of one trade call.
    struct BuyTally {
        int chatterBuyMaxRarity = -1;
        bool chatterBuyHp = false;
        bool chatterBuyMp = false;
    };
    struct SellTally {
        int chatterSellMaxRarity = -1;
        int chatterSellTotalCount = 0;
    };
    BuyTally buyTally;
    static void ChatterRecordBuy(const ItemInfo& item, BuyTally& tally);
    static void ChatterRecordSell(const ItemInfo& item, int numOverride, SellTally& tally);

protected:
    // Neighbours on "GameManager", "Player" and "FxManager", found when first needed.
    InventoryManager* Bag() const;
    InventoryUI* Inventory() const;
    EquipmentManager* Equipment() const;
    PlayerInfo* Player() const;
    SoundEffectManager* Sounds() const;
    StageManager* Stage() const;
    QuestManager* Quests() const;
    double RealNow() const;
    // Runs the after-trade hooks of an item id (quick slots, evil-stone quest, goddess mark);
    // `bought` says whether it was bought.
    void AfterTradeHooks(int item, bool bought);
    void Toast(const char* table, const char* key, int type, const std::string& target0 = {});

    // The trade's and the popup's own helpers (shop_ui_trade.cpp, shop_ui_detail.cpp).
    rt::Routine ChangeItemNumRoutine();
    // The units an entry holds for the count chooser: its count, 1 for equipment.
    static int EntryUnits(const ItemInfo& entry);
    // The list the trade's space check fits into the bag: the slots the entries need beyond
    // the room left in the bag's partial stacks (stacks of one id share that room).
    int SlotsNeeded(const std::vector<Entry>& entries) const;
    // Pays gold, then Zirl; gives the gold back when the Zirl cannot be taken.
    bool SpendPrice(const ShopPrice& price);
    void ReceivePrice(const ShopPrice& price);
    void AfterSingleTrade();
    void ShowBuyBackTabActive(bool trigger);
    // A widget of this shop's panel by its path below the panel.
    rt::GameObject* PanelPart(const char* path) const;
    // The popup's count text and its two count buttons for the chosen count.
    void ShowChosenCount(const ItemInfo& entry);
    rt::GameObject* DetailPopupObj() const;

    void FindWidgets();
    ItemGridSpec InventoryGridSpec();
    ItemGridSpec ShopGridSpec();

    // The screen's own helpers (shop_ui.cpp).
    // Enter or leave a multi-select mode without a sound: the widgets, the selection (emptied on
    // leaving) and both totals (0).
    void ApplySellMode(bool on);
    virtual void ApplyBuyMode(bool on);
    Entry InventoryEntry(int index) const;
    Entry ShownEntry(int index) const;
    // The touched n-th icon of a grid: its index in the bag or the shown list and its entry
    // (none when n is off the grid or the index holds nothing).
    struct TouchedIcon {
        int index = -1;
        Entry entry;
    };
    TouchedIcon InventoryIconAt(int n) const;
    TouchedIcon ShopIconAt(int n) const;
    static bool Holds(const std::vector<Entry>& list, const ItemInfo* entry);
    static void Drop(std::vector<Entry>& list, const ItemInfo* entry);
    void DrawShopTabs();
    void DrawShopTab(int n, bool selected);
    void DrawInvenTab(int n, bool selected);
    void MoveTabFocus(rt::GameObject* panel, int n);
    void DrawGradeToggle(int n);
    virtual void SetStatusTexts();
    void SetSortText();
    bool DrawInventoryCell(rt::GameObject& cell, int index);
    bool DrawShopCell(rt::GameObject& cell, int index);
    void ShowFocus(const ItemGrid& grid, int position, bool on);
    // Adds `entry` to `selection` (on) or takes it out, with the mark of its cell at `position`.
    void SetSelected(std::vector<Entry>& selection, const ItemGrid& grid, int position, const Entry& entry, bool on);
    // Marks the cell that shows each selected entry (entryAt: the entry of a list index).
    void MarkSelected(const ItemGrid& grid, const std::vector<Entry>& selection,
                      const std::function<Entry(int index)>& entryAt);
    void OpenDetailPopup(const ItemInfo& entry, int side);
    void PlayButtonSound();
    void PlayErrorSound();
    // Writes the screen's labels in the current language (shop_ui_panel.cpp).
    void WriteLabels();
    rt::GameObject* ShopPart(const char* path) const;
    rt::GameObject* InvenPart(const char* path) const;

    ItemGrid invenGrid;
    ItemGrid shopGrid;
    rt::RoutineHandle changeItemNumRoutine;

    mutable rt::Ref<InventoryManager> inventoryManager;
    mutable rt::Ref<InventoryUI> inventoryUI;
    mutable rt::Ref<EquipmentManager> equipmentManager;
    mutable rt::Ref<StageManager> stageManager;
    mutable rt::Ref<QuestManager> questManager;
    mutable rt::Ref<SoundEffectManager> soundEffectManager;
    mutable rt::Ref<PlayerInfo> pInfo;

    rt::Ref<rt::GameObject> shopPanelObj;
    rt::Ref<rt::GameObject> invenTf;
    rt::Ref<rt::GameObject> invenIconParentTf;
    rt::Ref<rt::GameObject> shopTf;
    rt::Ref<rt::GameObject> shopIconParentTf;
    rt::Ref<rt::GameObject> selectItemGradeObj;
    rt::Ref<rt::GameObject> selectItemGradePanelObj;
};

// Builds "ShopPanel" under the canvas (closed) and registers the cell template
// "Prefabs/UI/ItemInShop"; again is harmless.
void BuildShopPanel(rt::GameObject& canvas);
// The same screen under another name with its sides on `sidePlate`; its buttons reach the shop
// whose PanelName is `name`.
void BuildShopPanelNamed(rt::GameObject& canvas, const char* name, rt::Color sidePlate);
// The shop on "GameManager" whose panel is named `panelName`.
ShopUI* ShopOfPanel(const rt::Scene& scene, std::string_view panelName);

}  // namespace game
