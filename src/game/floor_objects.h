// The scene objects a tower floor is drawn on and walked in, made by the scene set-up: the tile
// map "Grid/TileMap_Base", the entry carpet and the scene's path finder. The floor builder
// (DungeonGenerationSystem) paints, places and scans them.
#pragma once

namespace rt {
class Scene;
}  // namespace rt

namespace game {

// Tiles whose paths start with these are walls: they get colliders, which stop bodies and which
// the path finder's scan marks.
inline constexpr const char* kWallTilePrefixes[] = {"Tiles/WallTopAni", "Tiles/SlimeTileTopAni"};
// The tile map's tag, which its wall colliders carry: what projectiles end on.
inline constexpr const char* kWallTag = "World";
// Sorting order of the tile map in the "Background" layer: below every other world renderer.
inline constexpr int kTileMapSortingOrder = -1000;

// Makes, under "Grid" (which must exist), "TileMap_Base" (tagged kWallTag) with its Tilemap (the wall rule above),
// TilemapCollider2D (after the map, which it listens to) and TilemapRenderer (the "Background"
// layer at kTileMapSortingOrder, with a material of its own, which the floor builder takes as
// its standard tile material); the inactive root object "Carpet" (a sprite just above the tile
// map), handed to the floor builder on "GameManager" when it is there; and the scene's
// path finder. Call while the scene is built, before the first frame.
void BuildFloorObjects(rt::Scene& scene);

}  // namespace game
