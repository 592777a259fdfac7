// The monster model of the special monsters (the middle bosses that stand among the ordinary
// monsters of a floor). It adds nothing to MonsterInfo: the special templates carry it so that
// code can tell a special monster by its model.
#pragma once

#include "monsters/monster_info.h"

namespace game {

class MiddleBossMonsterInfo : public MonsterInfo {};

}  // namespace game
