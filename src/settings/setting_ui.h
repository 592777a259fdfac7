// The menu's settings tab screen, on the host object "GameManager".
//
// Still partial: only the open flags of its three popups and their toggles exist; the screen's
// options (the smart drop rarities, the contact address, the light fix) are not built yet, so
// the popups stay closed until something sets their flags.
#pragma once

#include "platform/core/component.h"

namespace game {

class SettingUI : public rt::Component {
public:
    // Each toggles its popup.
    void ClickSmartDropRatingPanel() { smartDropRatingPopupOn = !smartDropRatingPopupOn; }
    void ClickContectButton() { contectPopupOn = !contectPopupOn; }
    void LightErrorForceFixedPopup() { lightErrorForceFixedPopupOn = !lightErrorForceFixedPopupOn; }

    bool smartDropRatingPopupOn = false;
    bool contectPopupOn = false;
    bool lightErrorForceFixedPopupOn = false;
};

}  // namespace game
