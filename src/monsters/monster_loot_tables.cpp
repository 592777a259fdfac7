// The loot tables of the bands (filled in by their own files).
#include "monsters/monster_loot.h"

namespace game {

void MonsterLoot::DropStrongBoss() {}

}  // namespace game
