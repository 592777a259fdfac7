// The treasure-chest reward panel, on the host object "GameManager": opened by the pick-up
// action for the chest that last registered itself with the panel.
//
// Still partial: the floor chest registers itself (SetTreasureChestInfo) when it is set up with
// contents and lets go when it opens or is disabled, but opening only counts the requests
// (openRequestCount); the panel's open flag and ad flag are plain fields, and ClickAdsButton only
// counts its calls. The panel, its reward lists and its Get button (which calls the chest's
// ForceKillAndOpen), the pause of the game and of the music are not built yet.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class TreasureChestInfo;

class TreasureChestUI : public rt::Component {
public:
    // The chest the panel shows (none to unbind); held by a reference that dies with the chest.
    void SetTreasureChestInfo(TreasureChestInfo* chest);
    TreasureChestInfo* GetTreasureChestInfo() const;

    // Opens the reward panel for the chest last registered with the panel; nothing when none.
    void SetTreasureContentsAndOpnePanel() { ++openRequestCount; }

    int openRequestCount = 0;
    // The panel can be shown. Until it is drawn this stays false and no chest offers its pick-up
    // item: the unified action button would otherwise turn from striking into a pick-up that shows
    // nothing while the player stands at a chest.
    bool panelReady = false;

    // The reward panel is open; the ad bonus is already taken or running.
    bool treasureChestPanelOn = false;
    bool adsCheck = false;
    // The ad button's press: plays the button sound (the caller shows the ad); counted.
    void ClickAdsButton() { ++adsButtonClickCount; }
    int adsButtonClickCount = 0;

private:
    rt::Ref<TreasureChestInfo> treasureChestInfo;
};

}  // namespace game
