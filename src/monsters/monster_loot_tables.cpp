// The loot tables of the bands (filled in by their own files).
#include "monsters/monster_loot.h"

namespace game {

void MonsterLoot::DropBasicMonster() {}
void MonsterLoot::DropSpecialMonster() {}
void MonsterLoot::DropMiddleBoss() {}
void MonsterLoot::DropBoss() {}

}  // namespace game
