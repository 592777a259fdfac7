// The world-space labels of the play screen: the portal label over the floor portal the player
// stands in (shown at once, fading out when the player leaves it).
//
// Still partial: only the portal label exists; the nearest-item label is not built yet.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace game {

class WorldVIewUI : public rt::Component {
public:
    // Shows the portal label with `text` at (x, y + 1), cancelling a running fade-out.
    void SetPortalTextUI(float x, float y, const std::string& text);
    // Starts the fade-out of the portal label when it is shown.
    void DisablePortalTextUI();
    // Hides the labels at once, stopping their fade-outs and restoring full opacity.
    void ForceDisableAllText();
};

}  // namespace game
