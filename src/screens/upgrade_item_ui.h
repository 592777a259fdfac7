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

#include "platform/core/component.h"
#include "platform/data/big_int.h"

namespace game {

class ItemInfo;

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

    // The step is allowed and the player holds enough of all three. Virtual so that a test can
    // answer it.
    virtual bool CheckItemPossible(const ItemInfo& item) const;

    // Shows the blacksmith's mark when a worn item can be upgraded, otherwise hides it; the
    // tutorial hears of the mark turning on.
    void StageStartCheckPossibleUpgrade();
    bool IsAnyUpgradePossible() const { return markOn; }

    void SetUpgradeItemPanel(bool on) { panelOn = on; }

    bool markOn = false;
    int stageStartCheckCount = 0;
    bool panelOn = false;
};

}  // namespace game
