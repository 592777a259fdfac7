// The portal panel's navigator (see panel_navigation.h). Confirm (the bound attack key, Enter or
// the pad's attack button) takes the proposed floor, or, with the move confirmation open, makes
// the move; cancel (Escape or the pad's cancel button) closes an open confirmation. Either sets
// cancelConsumed. A cancel without the confirmation is left to the router, which closes the
// panel. Nothing answers while a tutorial modal is open.
//
// Still partial: no highlight cursor exists, so the directions move nothing and confirm always
// means the proposed floor (the floor buttons are reached by the digit keys and by touch).
#pragma once

#include "navigation/panel_navigation.h"

namespace game {

class PortalNavigation : public PanelNavigation {
protected:
    void Step() override;
};

}  // namespace game
