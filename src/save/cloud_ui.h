// The cloud panel (sign-in state, manual cloud save and load), on "GameManager".
//
// Still partial: only the open flag and its switch exist (what the input router reads and closes
// on Escape in the settings tab); the panel's widgets and actions are not built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class CloudUI : public rt::Component {
public:
    // Opens or closes the cloud panel.
    void SetCloudPanelOn(bool on) { cloudPanelOn = on; }

    bool cloudPanelOn = false;  // the cloud panel is open
};

}  // namespace game
