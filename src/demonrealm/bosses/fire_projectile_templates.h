// The templates of the third demon boss's fire projectiles, drawn in code, and the path rules of
// their pictures (one place for their look):
//   "Prefabs/RealTowerFireOrb"            the flame: hit collider, "Visual" (flame and its
//                                         flicker), "Smoke" (the flight trail), "EndEffect"
//                                         (the explosion), "WallChk" (the wall probe)
//   "Prefabs/RealTowerFireCrystal"        the crystal: "CreateEffect" (its appearing glow),
//                                         "Visual", "Smoke" (the fall's trail), "EndEffect"
//   "Prefabs/RealTowerFireCrystalTarget"  the red mark where a crystal will fall
//   "Prefabs/RealTowerFireBindProjectile" the bind bolt: "Visual", "EndEffect"
//   "Prefabs/RealTowerFireBindEffect"     the burning ring fastened to a bound player
#pragma once

#include <vector>

#include "platform/render/art/art_paths.h"

namespace game {

// Registers the five templates (safe to call again).
void RegisterFireProjectileTemplates();
// The pictures of the fire projectiles.
std::vector<rt::ArtPathRule> FireProjectileArtRules();

}  // namespace game
