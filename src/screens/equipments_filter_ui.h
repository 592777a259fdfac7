// The equipment option filter of the inventory tab, on the host object "GameManager".
//
// Still partial: only the open flag and its setter exist; the filter's options and the
// highlighting of the inventory's equipment are not built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class EquipmentsFilterUI : public rt::Component {
public:
    void SetFilterPanelOn(bool on) { panelOn = on; }
    bool panelOn = false;
};

}  // namespace game
