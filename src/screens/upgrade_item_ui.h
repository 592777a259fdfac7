// The blacksmith's upgrade screen, on the host object "GameManager".
//
// The rules of one upgrade step (upgrade_item_ui_costs.cpp): how far the player's progress lets an
// item be raised, what the step costs in gold, Zirl and reinforce stones by level band, whether
// the player can pay it, and the blacksmith NPC's mark (some worn item, rings aside, can be raised
// now).
//
// Still partial: the screen is not built yet; SetUpgradeItemPanel only sets the open flag (no
// pause).
#pragma once

#include "dungeon/stage_manager.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/data/big_int.h"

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
    // The stored highest stage level ("HighLevel", default 0).
    static int ReadHighLevel();
    // The player's reinforce stones: inventory plus every usable storage page.
    int GetHaveReinforceStones() const;

    // The step is allowed and the player holds enough of all three. Virtual so that a test can
    // answer it.
    virtual bool CheckItemPossible(const ItemInfo& item) const;

    // Shows the blacksmith's mark when a worn item can be upgraded, otherwise hides it; the
    // tutorial hears of the mark turning on.
    void StageStartCheckPossibleUpgrade();
    bool IsAnyUpgradePossible() const { return markOn; }

    void SetUpgradeItemPanel(bool on) { panelOn = on; }

    bool markOn = false;
    // The mark's evaluations so far (the room map's entry check is counted by its tests).
    int stageStartCheckCount = 0;
    bool panelOn = false;

private:
    // The cost rules' neighbours on "GameManager" and "Player", found when first needed.
    PlayerInfo* CostPlayer() const;
    InventoryManager* CostInventory() const;
    mutable rt::Ref<PlayerInfo> costPlayerInfo;
    mutable rt::Ref<InventoryManager> costInventoryManager;
    mutable rt::Ref<EquipmentManager> costEquipmentManager;
    mutable rt::Ref<DungeonGenerationSystem> costDungeonGenerationSystem;
};

}  // namespace game
