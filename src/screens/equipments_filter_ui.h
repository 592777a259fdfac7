// The equipment option filter of the inventory tab, on the host object "GameManager".
//
// Still partial: only the open flag, its setter, the highlight and option queries and the value
// underline exist; the filter's options are not built yet, so no item is highlighted and no
// option is in a filter.
#pragma once

#include <string>
#include <string_view>

#include "items/item_info.h"
#include "platform/core/component.h"
#include "screens/item_grid.h"

namespace game {

class EquipmentsFilterUI : public rt::Component {
public:
    void SetFilterPanelOn(bool on) { panelOn = on; }
    bool panelOn = false;
    // Whether an item grid draws the item with the filter's glow.
    bool ShouldHighlightItem(const ItemInfo& /*item*/) const { return false; }
    // Whether the saved filter of the equipment type holds the option kind (no filter is saved
    // yet: never). Virtual so that a test can stand in a filter.
    virtual bool IsOptionInFilter(ItemInfo::EquipmentType /*type*/, ItemInfo::ItemOption /*option*/) const {
        return false;
    }
    // The material of a highlighted item's picture and frame.
    CellMaterial GetFilterGlowMaterial() const { return CellMaterial::FilterGlow; }
    // An option value text with its value part underlined: a green or red difference at its end
    // ("<color=#26C81C>" or "<color=#B70E0A>" on) stays as it is; a colour tag the value part
    // opens with stays outside the underline, and so does its closing tag.
    static std::string AddUnderlineToValue(std::string_view text);
};

}  // namespace game
