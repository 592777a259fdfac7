// The equipment option filter of the inventory tab, on the host object "GameManager".
//
// Still partial: only the open flag, its setter and the highlight query exist; the filter's
// options are not built yet, so no item is highlighted.
#pragma once

#include "platform/core/component.h"

namespace game {

class ItemInfo;

class EquipmentsFilterUI : public rt::Component {
public:
    void SetFilterPanelOn(bool on) { panelOn = on; }
    bool panelOn = false;
    // Whether an item grid draws the item with the filter's glow.
    bool ShouldHighlightItem(const ItemInfo& /*item*/) const { return false; }
};

}  // namespace game
