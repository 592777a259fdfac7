// The blacksmith's upgrade screen, on the host object "GameManager".
//
// Still partial: the screen, the upgrade costs, the blacksmith NPC's exclamation mark and the
// tutorial event are not built yet; no item can be upgraded (CheckItemPossible is false), the
// floor-start check only counts its calls (stageStartCheckCount), and SetUpgradeItemPanel only
// sets the open flag (no pause).
#pragma once

#include "platform/core/component.h"

namespace game {

class ItemInfo;

class UpgradeItemUI : public rt::Component {
public:
    // The item can be upgraded now and the player holds the step's cost. Virtual so that a test
    // can answer it.
    virtual bool CheckItemPossible(const ItemInfo& /*item*/) const { return false; }

    // Shows the blacksmith's mark when a worn item can be upgraded, otherwise hides it.
    void StageStartCheckPossibleUpgrade() { ++stageStartCheckCount; }

    void SetUpgradeItemPanel(bool on) { panelOn = on; }

    int stageStartCheckCount = 0;
    bool panelOn = false;
};

}  // namespace game
