// The game's path rules for the placeholder art (rt::Art): which family of picture each asset
// path of the game gets, in the order they are tried. The item, monster and demon set parts come
// from their folders.
#pragma once

#include <vector>

#include "platform/render/art/art_paths.h"

namespace game {

std::vector<rt::ArtPathRule> ArtPathRules();
// Hands the rules to the runtime unless it has rules already (the scene set-up calls it at each
// build of the scene).
void RegisterArtPaths();

}  // namespace game
