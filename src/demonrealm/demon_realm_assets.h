// The demon realm's environment as the game ships it: the tiles, the tile material, the backdrop
// colour and the four decoration templates ("Prefabs/DemonRealm/..."), and the demon gate's
// template with its rift, particle systems and arcs, drawn in code by the
// placeholder art (rt::Art family "demon realm"), and the path rules of those pictures.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/art/art_paths.h"

namespace game {

class DemonRealmEnvironment;

inline constexpr const char* kDemonRealmGroundTile = "Tiles/DemonRealmGround";
// A wall-top tile: its name starts as every wall's does, so it gets the walls' colliders.
inline constexpr const char* kDemonRealmWallTopTile = "Tiles/WallTopAniDemonRealm";
inline constexpr const char* kDemonRealmTileMaterial = "Materials/DemonRealmTiles";
inline constexpr const char* kDemonRealmThrone = "Prefabs/DemonRealm/DemonThrone";
inline constexpr const char* kDemonRealmBanner = "Prefabs/DemonRealm/DemonBanner";
inline constexpr const char* kDemonRealmRemains = "Prefabs/DemonRealm/DemonRemains";
inline constexpr const char* kDemonRealmLightTower = "Prefabs/DemonRealm/DemonLightTower";
// The demon gate's rift.
inline constexpr const char* kDemonGateRift = "Prefabs/System/DemonGateArt/Rift";
// The bowl on top of a light tower (a sprite with a front lip).
inline constexpr const char* kDemonRealmBrazierBowl = "Prefabs/DemonRealm/DemonBrazierBowl";

// The realm's environment with its default inner size (28 x 24) and backdrop (0.22, 0.18, 0.24).
std::shared_ptr<DemonRealmEnvironment> MakeDemonRealmEnvironment();
// Registers the decoration templates and the demon gate's ("Prefabs/System/DemonGate"), and makes MakeDemonRealmEnvironment() the asset that
// DemonRealmEnvironment::Load finds. Call while the scene is built, after the art paths.
void InstallDemonRealmAssets();
// The pictures of the realm's tiles and decorations.
std::vector<rt::ArtPathRule> DemonRealmArtRules();

}  // namespace game
