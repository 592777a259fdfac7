// How monsters look in the placeholder art: the tower and kind coded in a monster's name
// ("TowerMon0305" is tower 3, kind 5), the body each kind gets and the colour of each tower. The
// runtime gets them as the reader of the monster path rules (game/art_paths.cpp).
#pragma once

#include <string_view>

#include "platform/render/art/art_paths.h"

namespace game {

// Tower number and kind from "TowerMon0305"-style names (at least four trailing digits: the last
// two are the kind, the others the tower); otherwise from the name's hash.
void MonsterNumbers(std::string_view name, int& tower, int& kind);
// The body and colour of a monster picture from its name.
void ReadMonsterLook(std::string_view path, std::string_view name, rt::ArtLook& look);

}  // namespace game
