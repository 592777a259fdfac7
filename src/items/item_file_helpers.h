// Small helpers the items' own source files share: an item's id. Included by the .cpp files of
// this folder only.
#pragma once

#include "items/item_info.h"

namespace game::item_files {

inline constexpr int Id(ItemInfo::Item item) { return static_cast<int>(item); }

}  // namespace game::item_files
