// The item level of what a monster drops, from the monster's level: equal up to level 200, then
// growing ever more slowly, and always within the item levels 1 to 650.
//
// The monsters, treasure chests, other-world and seasonal monsters give their loot the level
// FromMonsterLevel answers; the shops and the dropped-item effects only bring a level into range
// with ClampLevel.
#pragma once

namespace game {

class DropItemLevelRules {
public:
    static constexpr int MinItemLevel = 1;
    static constexpr int MaxDropLevel = 650;
    // The same bound under the name the item code reads.
    static constexpr int MaxItemLevel = MaxDropLevel;

    // `level` brought into 1..650.
    static int ClampLevel(int level);

    // The level itself up to 200; from 201 to 301, 200 + (level - 200) / 2; above that, with
    // a = ((level - 200) / 2 - 50) x 7 / 10, a + 250 while a is at most 50, else
    // (3a - 150) / 4 + 300. Integer arithmetic truncating toward zero; the result goes through
    // ClampLevel.
    static int FromMonsterLevel(int level);
};

}  // namespace game
