// The dark merchant's shop, on the host object "GameManager".
//
// Still partial: only the open flags and opening and closing (SetShopPanel, which only sets the
// flag and ends a sell selection on closing) exist; the screen, its goods and selling are not
// built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class DarkShopUI : public rt::Component {
public:
    void SetShopPanel(bool on) {
        panelOn = on;
        if (!on) selectedModeOn = false;
    }

    bool panelOn = false;
    bool itemDetailPopupOn = false;
    bool selectedModeOn = false;
};

}  // namespace game
