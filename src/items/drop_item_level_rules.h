// The item level of what a monster drops, from the monster's level: equal up to level 200, then
// growing ever more slowly, and always within the item levels 1 to 650.
#pragma once

namespace game {

class DropItemLevelRules {
public:
    static constexpr int MinItemLevel = 1;
    static constexpr int MaxItemLevel = 650;

    // The level itself up to 200; from 201 to 301, 200 + (level - 200) / 2; above that, with
    // a = ((level - 200) / 2 - 50) x 7 / 10, a + 250 while a is at most 50, else
    // (3a - 150) / 4 + 300. Integer arithmetic; the result is clamped to 1..650.
    static int FromMonsterLevel(int level);
};

}  // namespace game
