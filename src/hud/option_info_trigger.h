// The press-and-hold detail of an option row of the item detail popups: one component per row
// ("Option" + n under an option list), which knows the option kind its row shows.
//
// Still partial: the rows are wired (each knows its kind and whether the kind has a detail text),
// but the detail box itself is not built yet, so a press shows nothing.
#pragma once

#include "items/item_info.h"
#include "platform/core/component.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class OptionInfoTrigger : public rt::Component {
public:
    // Attaches (or updates) the trigger of each row "Option" + n under `parent` for option n of
    // `item` over its basic, then its plus options; rows beyond the options get the kind End.
    static void WireDetails(rt::GameObject& parent, const ItemInfo& item);

    // The kind the row shows, and whether that kind has a detail text (ItemInfo::HasOptionDetail).
    ItemInfo::ItemOption option = ItemInfo::ItemOption::End;
    bool hasDetail = false;
    // The row's index over the basic then the plus options.
    int row = -1;
};

}  // namespace game
