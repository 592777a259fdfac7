// The treasure-chest reward panel, on the host object "GameManager": opened by the pick-up
// action for the chest that last registered itself with the panel.
//
// Still partial: chests do not exist yet, so no chest is ever registered and opening does
// nothing beyond counting the requests (openRequestCount); the panel's open flag and ad flag are
// plain fields, and ClickAdsButton only counts its calls. The panel, its reward lists, the
// pause of the game and of the music are not built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class TreasureChestUI : public rt::Component {
public:
    // Opens the reward panel for the chest last registered with the panel; nothing when none.
    void SetTreasureContentsAndOpnePanel() { ++openRequestCount; }

    int openRequestCount = 0;

    // The reward panel is open; the ad bonus is already taken or running.
    bool treasureChestPanelOn = false;
    bool adsCheck = false;
    // The ad button's press: plays the button sound (the caller shows the ad); counted.
    void ClickAdsButton() { ++adsButtonClickCount; }
    int adsButtonClickCount = 0;
};

}  // namespace game
