// The cloud panel (sign-in state, manual cloud save and load), on "GameManager".
//
// Still partial: only the open flag and its switch exist (what the input router reads and closes
// on Escape in the settings tab), the status popup keeps its last text (CloudPopupActive, also
// logged) and the blocked-status line keeps its text (SetCloudSaveBlockedStatus); the panel's
// widgets and actions are not built yet.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/log.h"

namespace game {

class CloudUI : public rt::Component {
public:
    // Opens or closes the cloud panel.
    void SetCloudPanelOn(bool on) { cloudPanelOn = on; }

    // The status popup shows `text`.
    void CloudPopupActive(std::string_view text) {
        lastPopupText = std::string(text);
        rt::Log::info("[CloudUI] Status popup: " + lastPopupText);
    }
    // The persistent line that tells why cloud saving is unavailable.
    void SetCloudSaveBlockedStatus(std::string_view text) {
        cloudSaveBlockedStatus = std::string(text);
        cloudSaveBlockedStatusOn = true;
    }
    void ClearCloudSaveBlockedStatus() {
        if (!cloudSaveBlockedStatusOn) return;
        cloudSaveBlockedStatusOn = false;
        cloudSaveBlockedStatus.clear();
    }

    bool cloudPanelOn = false;  // the cloud panel is open
    std::string lastPopupText;  // the status popup's last text
    bool cloudSaveBlockedStatusOn = false;
    std::string cloudSaveBlockedStatus;  // the blocked-status line's text while it is on
};

}  // namespace game
