// The seasonal event shop, on the host object "GameManager".
//
// Still partial: only the open flags and their setters exist; the screen, its goods and buying
// are not built yet, so the shop stays closed until something sets panelOn.
#pragma once

#include "platform/core/component.h"

namespace game {

class EventShopUI : public rt::Component {
public:
    // Opens or closes the shop; closing drops the item detail popup.
    void SetShopPanel(bool on) {
        panelOn = on;
        if (!on) itemDetailPopupOn = false;
    }
    void CancelItemDetailPopup() { itemDetailPopupOn = false; }

    bool panelOn = false;
    bool itemDetailPopupOn = false;
};

}  // namespace game
