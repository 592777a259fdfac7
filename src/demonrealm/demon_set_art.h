// How the demon equipment sets look in the placeholder art: one sheet per set
// ("Images/DemonSets/<set>") with its six pieces and its relic, in the set's metal. The runtime
// gets them as path rules (game/art_paths.cpp).
#pragma once

#include <vector>

#include "platform/render/art/art_paths.h"

namespace game {

// A sheet rule per set, then a rule that names nothing else under "Images/DemonSets/".
std::vector<rt::ArtPathRule> DemonSetArtRules();

}  // namespace game
