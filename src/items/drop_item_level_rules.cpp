#include "items/drop_item_level_rules.h"

#include <algorithm>

namespace game {

int DropItemLevelRules::FromMonsterLevel(int level) {
    // Every level from about 1780 on already gives 650; the bound keeps the products in range.
    level = std::min(level, 100'000);
    int v = level;
    if (level > 301) {
        const int a = ((level - 200) / 2 - 50) * 7 / 10;
        v = a <= 50 ? a + 250 : (3 * a - 150) / 4 + 300;
    } else if (level > 200) {
        v = 200 + (level - 200) / 2;
    }
    return std::clamp(v, MinItemLevel, MaxItemLevel);
}

}  // namespace game
