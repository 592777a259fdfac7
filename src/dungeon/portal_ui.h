// The portal panel: the floors a portal leads to, with their names, colours and drop previews.
//
// Still partial: only the flag that the loot tables set when the player was unlucky on a tower's
// last floors exists (thisDropItemPanelOn); the panel, its pages and the drop information popup
// that reads the flag are not built yet.
#pragma once

#include "platform/core/component.h"
#include "platform/core/static_resets.h"

namespace game {

class PortalUI : public rt::Component {
public:
    // Set by a loot table when the player has been unlucky on one of a tower's last floors: the
    // panel then offers the drop information.
    static inline bool thisDropItemPanelOn = false;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("PortalUI", rt::StaticSpan::Scene, thisDropItemPanelOn);
};

}  // namespace game
