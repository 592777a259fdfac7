// The menu's settings tab screen, on the host object "GameManager".
//
// Still partial: only the open flags of its three popups, their toggles and the forwarder to the
// settings panel exist; the screen's options (the smart drop rarities, the contact address, the
// light fix) are not built yet, so the popups stay closed until something sets their flags.
#pragma once

#include "platform/core/component.h"
#include "settings/settings_panel.h"

namespace game {

class SettingUI : public rt::Component {
public:
    // Each toggles its popup.
    void ClickSmartDropRatingPanel() { smartDropRatingPopupOn = !smartDropRatingPopupOn; }
    void ClickContectButton() { contectPopupOn = !contectPopupOn; }
    void LightErrorForceFixedPopup() { lightErrorForceFixedPopupOn = !lightErrorForceFixedPopupOn; }

    // The hub's settings tab opens (true) or leaves (false, keeping the changes) the panel.
    static void SettingPanelOn(bool on) {
        SettingsPanel* panel = SettingsPanel::Instance();
        if (!panel) return;
        if (on) panel->Open();
        else panel->Close(true);
    }

    bool smartDropRatingPopupOn = false;
    bool contectPopupOn = false;
    bool lightErrorForceFixedPopupOn = false;
};

}  // namespace game
