// The blacksmith's upgrade screen, on the host object "GameManager".
//
// Still partial: the screen, the equipment manager's upgrade check, the blacksmith NPC's
// exclamation mark and the tutorial event are not built yet; the floor-start check only counts
// its calls (stageStartCheckCount), and SetUpgradeItemPanel only sets the open flag (no pause).
#pragma once

#include "platform/core/component.h"

namespace game {

class UpgradeItemUI : public rt::Component {
public:
    // Shows the blacksmith's mark when a worn item can be upgraded, otherwise hides it.
    void StageStartCheckPossibleUpgrade() { ++stageStartCheckCount; }

    void SetUpgradeItemPanel(bool on) { panelOn = on; }

    int stageStartCheckCount = 0;
    bool panelOn = false;
};

}  // namespace game
