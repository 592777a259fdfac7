// The cloud panel (sign-in state, manual cloud save and load), on "GameManager".
//
// Still partial: only the open flag and its switch exist (what the input router reads and closes
// on Escape in the settings tab), the status popup keeps its last text (CloudPopupActive, also
// logged), the blocked-status line keeps its text (SetCloudSaveBlockedStatus), the link-state
// refreshes are counted and the outcome of a cloud-data deletion kept (DeleteEndCloudDatas); the
// panel's widgets and actions are not built yet.
#pragma once

#include <optional>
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

    // The linked providers and the panel's contents are shown anew (counted until the panel
    // draws them).
    void ChangeLinkCheckAndCentents() { ++linkStateRefreshes; }
    // The outcome of the deletion of the player's cloud data (kept until the panel shows it).
    void DeleteEndCloudDatas(bool deleted) {
        lastDeleteEnd = deleted;
        rt::Log::info(std::string("[CloudUI] Cloud data deletion ") + (deleted ? "done" : "failed"));
    }

    bool cloudPanelOn = false;  // the cloud panel is open
    int linkStateRefreshes = 0;
    std::optional<bool> lastDeleteEnd;
    std::string lastPopupText;  // the status popup's last text
    bool cloudSaveBlockedStatusOn = false;
    std::string cloudSaveBlockedStatus;  // the blocked-status line's text while it is on
};

}  // namespace game
