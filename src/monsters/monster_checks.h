// Small checks the monsters' and the bosses' behaviours share.
#pragma once

#include "monsters/monster_info.h"

namespace game {

// Squared lengths below this count as no offset at all.
inline constexpr float kTinySqr = 1e-10f;

// Whether the monster is there and an elite.
inline bool IsElite(const MonsterInfo* info) { return info && info->eliteMonster; }

}  // namespace game
