#include "items/drop_item_level_rules.h"

#include <algorithm>

namespace game {

int DropItemLevelRules::ClampLevel(int level) { return std::clamp(level, MinItemLevel, MaxDropLevel); }

int DropItemLevelRules::FromMonsterLevel(int level) {
    if (level <= 200) return ClampLevel(level);
    // Every level from 1778 on already gives 650; the bound keeps the products in range.
    level = std::min(level, 100'000);
    const int half = (level - 200) / 2;
    if (level - 200 < 102) return ClampLevel(200 + half);
    const int a = 7 * (half - 50) / 10;
    if (a < 51) return ClampLevel(250 + a);
    return ClampLevel(300 + (3 * a - 150) / 4);
}

}  // namespace game
