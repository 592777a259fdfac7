// The treasure-chest reward panel, on the host object "GameManager": opened by the pick-up
// action for the chest that last registered itself with the panel.
//
// Still partial: chests do not exist yet, so no chest is ever registered and opening does
// nothing beyond counting the requests (openRequestCount). The panel, its reward lists, the
// pause of the game and of the music are not built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class TreasureChestUI : public rt::Component {
public:
    // Opens the reward panel for the chest last registered with the panel; nothing when none.
    void SetTreasureContentsAndOpnePanel() { ++openRequestCount; }

    int openRequestCount = 0;
};

}  // namespace game
