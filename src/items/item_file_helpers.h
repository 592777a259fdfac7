// Small helpers the items' own source files share: an item's id and the id range of the evil
// stones. Included by the .cpp files of this folder only.
#pragma once

#include "items/item_info.h"

namespace game::item_files {

inline constexpr int Id(ItemInfo::Item item) { return static_cast<int>(item); }

// The evil stones' ids, first and last.
inline constexpr int kEvilStoneFirst = 10200;
inline constexpr int kEvilStoneLast = 10342;

}  // namespace game::item_files
