// The ids the drop tables give their item kinds under.
#pragma once

#include "items/item_info.h"

namespace game::loot_items {

// The id of an item kind.
constexpr int Id(ItemInfo::Item item) { return static_cast<int>(item); }

}  // namespace game::loot_items
