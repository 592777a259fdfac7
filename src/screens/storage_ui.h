// The storage screen, on the host object "GameManager".
//
// Still partial: only the open flags and SetStoragePanel, which only sets the open flag, exist;
// the screen, its pages, moving items and the pause it makes are not built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class StorageUI : public rt::Component {
public:
    void SetStoragePanel(bool on) { panelOn = on; }

    bool panelOn = false;
    bool buyStoragePopupOn = false;
    bool selectedModeOnWithInventory = false;
};

}  // namespace game
