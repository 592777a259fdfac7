// The blacksmith's upgrade screen, on the host object "GameManager".
//
// The rules of one upgrade step (upgrade_item_ui_costs.cpp): how far the player's progress lets an
// item be raised, what the step costs in gold, Zirl and reinforce stones by level band, whether
// the player can pay it, and the blacksmith NPC's mark (some worn item, rings aside, can be raised
// now).
//
// The panel (upgrade_item_ui.cpp, widgets in upgrade_item_ui_panel.cpp): "Canvas" /
// "UpgradeItemPanel" with the player's equipment as an item grid (the worn items of the current
// preset first, then the bag's equipment; four filter tabs, three stable sort orders stored under
// "UpgradeOrderType") and, beside it, the selected item next to a preview one level higher, the
// step's cost bars and the player's gold and Zirl. The upgrade button raises the selected item one
// level per press and repeats while held (waits of real time, since the open panel pauses the
// game). Every check of a step runs before anything is paid.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dungeon/stage_manager.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/data/big_int.h"
#include "screens/item_grid.h"

namespace rt {
class GameObject;
class Material;
}  // namespace rt

namespace game {

class DungeonGenerationSystem;
class EquipmentManager;
class InventoryManager;
class ItemInfo;
class PlayerInfo;

class UpgradeItemUI : public rt::Component {
public:
    // The cost of one step; the refusal value is gold -1, zirl -1, stone -1, isPossible false.
    // A -1 amount is none to pay.
    struct UpgradeCost {
        rt::BigInt gold{-1};
        int zirl = -1;
        int stone = -1;
        bool isPossible = false;
    };
    // The material the band 200..749 pays with.
    static constexpr int kReinforceStoneItem = 12000;

    // The cost of raising `item` by one level now.
    UpgradeCost GetUpgradeCost(const ItemInfo* item) const;
    // base x the gold percent of level L / 100, truncating.
    static rt::BigInt GetGoldMultiplier(int level, const rt::BigInt& baseGold);
    // base x the Zirl factor of level L, truncated toward zero (clamped to the int range).
    static int GetZirlMultiplier(int level, int baseZirl);
    // Reinforce stones of one step at level L (levels 200 to 749).
    static int GetReinforceStoneAmount(int level);
    // Levels 200 to 749: the band that pays with reinforce stones and has no progress ceiling.
    static bool InReinforceStoneBand(int level);

    // The tower position the rules measure progress by: two stage levels past `highLevel`
    // (clamped to 0..1,000,000), moved on to the next difficulty's first floor once it lies past
    // the last tower's top floor, and held at tower 12 floor 7 of difficulty 8 past the last
    // difficulty. The costs read its difficulty; a refused step names the whole position.
    static StageManager::Tower UpgradeReferencePosition(int highLevel);
    // How many levels above `highLevel` an item may reach at reference difficulty `difficult`:
    // 2, 4, then 9, and 6 more for rarity 2 and 3.
    static int UpgradeAllowance(int difficult, int rarity);
    // The level ceiling: levels 200..749 always pass; below, up to highLevel + the allowance
    // while the reference difficulty is 0..2, else up to 749; 750 never.
    static bool LevelCeilingAllows(int level, int rarity, int highLevel);
    // The player's reinforce stones: inventory plus every usable storage page.
    int GetHaveReinforceStones() const;

    // The step is allowed and the player holds enough of all three. Virtual so that a test can
    // answer it.
    virtual bool CheckItemPossible(const ItemInfo& item) const;

    // Shows the blacksmith's mark when a worn item can be upgraded, otherwise hides it; the
    // tutorial hears of the mark turning on.
    void StageStartCheckPossibleUpgrade();
    bool IsAnyUpgradePossible() const { return markOn; }

    bool markOn = false;
    // The mark's evaluations so far (the room map's entry check is counted by its tests).
    int stageStartCheckCount = 0;
    bool panelOn = false;

    // ---------------------------------------------------------------- the panel
    static constexpr const char* kPanelPath = "Canvas/UpgradeItemPanel";
    static constexpr const char* kOrderTypeKey = "UpgradeOrderType";
    static constexpr const char* kTextTable = "UpgradeUI";
    static constexpr const char* kInventoryTable = "Inventory";
    static constexpr int kOrderTypeNum = 3;
    static constexpr int kTabNum = 4;
    static constexpr int kOptionRowNum = 10;
    static constexpr int kCostBarNum = 3;
    // Entry keys below this are worn slots; key - kInventoryKeyBase is a bag index.
    static constexpr int kInventoryKeyBase = 11;
    // The worn slots in grid order: the third weapon follows the first two.
    static constexpr std::array<int, 11> kWornSlotOrder = {0, 1, 2, 9, 3, 4, 5, 6, 7, 8, 10};

    static constexpr rt::Color invenSelectTxColor{0.8962264f, 0.8324383f, 0.6228492f, 1.0f};
    static constexpr rt::Color invenUnselectTxColor{0.6886792f, 0.6886792f, 0.6886792f, 1.0f};
    static constexpr rt::Color invenSelectIconColor{1.0f, 0.9770145f, 0.6572326f, 1.0f};

    // One sorted entry.
    struct ItemSortData {
        int originalIndex = 0;
        int iconNum = -1;
        int iconRarity = 0;
        int itemType = 0;
        int equipType = 0;
        int itemInfo = 0;
    };
    // Orders the records of the entries that hold an item (stable: ties keep their order). Order
    // 1: rarity down, item type up, equipment type up; order 2: item type up, equipment type up,
    // rarity down, id down; any other order leaves them.
    static void SortRecords(std::vector<ItemSortData>& records, int order);
    // The stone badge's text: "99,999+" above 99,999, else the count grouped by thousands.
    static std::string StoneBadgeText(int count);

    void awake() override;

    // Opens (pauses the game and the music, builds the grid, tab 0) or closes the panel.
    void SetUpgradeItemPanel(bool on);
    // Stops a running grid build and starts a new one.
    void SettingInventoryIconObjects();
    void SetInvenItemTypeView(int n);
    void ChangeInventoryItemSorting();
    void TouchIcon(int position);
    // Touches the first shown cell whose entry holds this very item; false when none does.
    bool SelectItem(const ItemInfo* item);
    // Refreshes the preview side: both columns and the cost bars.
    void SetUpgradePanelInfos();
    // One upgrade step of the selected item; false when it was refused (each refusal toasts).
    bool TryUpgradeOnce();
    void TryUpgrade() { TryUpgradeOnce(); }
    // Pointer down and up on the upgrade button: a step at once, then repeated while held.
    void OnUpgradeButtonDown();
    void OnUpgradeButtonUp();
    void SetReinforceStoneNumObj();
    // Rewrites the star of one worn-item cell.
    void UpdateSingleItemIcon(int position);
    // Lays the tab row out, then puts the focus bar under the current tab.
    void SyncTabFocus();

    rt::GameObject* GetUpgradeItemPanelObj() const { return upgradeItemPanelObj.get(); }
    const std::vector<rt::Ref<rt::GameObject>>& GetInvenIconObjs() const { return grid.iconObjs; }
    rt::GameObject* GetInvenIconParentTf() const { return invenIconParentTf.get(); }
    rt::GameObject* GetTapMenuButtonParent() const { return tapMenuButtonParent.get(); }
    int GetInvenItemType() const { return invenItemType; }
    int GetNowSelectItem() const { return nowSelectItem; }
    const ItemGrid& GetGrid() const { return grid; }
    const std::vector<int>& GetIconNum() const { return grid.iconNum; }

    // The item of an entry key: a worn slot of the current preset or a bag index; none else.
    std::shared_ptr<ItemInfo> ItemOfKey(int key) const;

    // The real-time clock the hold waits read (seconds); empty reads the runtime's unscaled clock.
    std::function<double()> realClock;

    int invenItemType = 0;
    int invenOrderType = 0;
    int nowSelectItem = -1;
    int nowSelectNum = -1;
    bool isUpgrading = false;
    int updateBatchSize = 40;
    std::shared_ptr<rt::Material> itemShineMat;
    std::shared_ptr<rt::Material> itemGlowMat;

protected:
    // What a step costs; the cost rules by default. Virtual so that a test can answer costs.
    virtual UpgradeCost CostOf(const ItemInfo* item) const { return GetUpgradeCost(item); }
    // The payments and the level step, in the order the step makes them; virtual so that a test
    // can refuse one.
    virtual bool PayGold(PlayerInfo& player, const rt::BigInt& gold);
    virtual bool PayZirl(PlayerInfo& player, int zirl);
    virtual bool PayStones(InventoryManager& bag, int stones);
    virtual bool ApplyStep(ItemInfo& item, int level);
    // Gives back stones already paid (to the bag).
    virtual void ReturnStones(InventoryManager& bag, int stones);

private:
    // The cost rules' neighbours on "GameManager" and "Player", found when first needed.
    PlayerInfo* CostPlayer() const;
    InventoryManager* CostInventory() const;
    mutable rt::Ref<PlayerInfo> costPlayerInfo;
    mutable rt::Ref<InventoryManager> costInventoryManager;
    mutable rt::Ref<EquipmentManager> costEquipmentManager;
    mutable rt::Ref<DungeonGenerationSystem> costDungeonGenerationSystem;

    void FindWidgets();
    void SetStatusTexts();
    void SetSortText();
    ItemGridSpec GridSpec();
    bool DrawCell(rt::GameObject& cell, int key, int position);
    void FilterInventoryItems();
    void DrawTab(int n, bool selected);
    void MoveTabFocus(int n);
    bool StarFor(const ItemInfo& item, int stones) const;
    void ClearColumn(int column);
    void FillColumn(int column, const ItemInfo& item, const ItemInfo& selected);
    void FillCostBars(const ItemInfo* item);
    void Toast(const char* table, const char* key, int type, const std::string& target0 = {});
    double RealNow() const;
    rt::Routine ContinuousUpgrade();
    rt::Routine WaitReal(double seconds);
    void ApplyMaterials(rt::GameObject& cell, const ItemInfo* item);
    void PlayButtonSound();

    ItemGrid grid;
    std::vector<int> entryKeys;
    int buildStoneCount = 0;
    bool selectionDrawn = false;

    rt::Ref<rt::GameObject> upgradeItemPanelObj;
    rt::Ref<rt::GameObject> invenTf;
    rt::Ref<rt::GameObject> invenIconParentTf;
    rt::Ref<rt::GameObject> reinforceStoneNumObj;
    rt::Ref<rt::GameObject> sortText;
    rt::Ref<rt::GameObject> tapMenuButtonParent;
    rt::Ref<rt::GameObject> tabFocus;
    rt::Ref<rt::GameObject> upgradeItemTf;
    std::array<rt::Ref<rt::GameObject>, 2> itemOptionParent;
    std::array<rt::Ref<rt::GameObject>, 2> itemIconParent;
    rt::Ref<rt::GameObject> statusGoldText;
    rt::Ref<rt::GameObject> statusZirlText;
    std::array<rt::Ref<rt::GameObject>, kCostBarNum> costBars;
};

// Builds "UpgradeItemPanel" under the canvas (closed) and registers the cell template
// "Prefabs/UI/ItemInUpgradeItem"; again is harmless.
void BuildUpgradeItemPanel(rt::GameObject& canvas);

}  // namespace game
