/*
 * Sets up the objects for drawing and walking a floor in one pass, and leaves them empty for the
 * floor builder to fill. The tile map comes first, then the carpet, then the path finder.
 */
#include "game/floor_objects.h"

#include <memory>
#include <string>
#include <vector>

#include "dungeon/dungeon_generation_system.h"
#include "platform/core/find_component.h"
#include "platform/core/scene.h"
#include "platform/path/path_finder.h"
#include "platform/path/tilemap_collider2d.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tilemap.h"
#include "platform/render/tilemap_renderer.h"

namespace game {

namespace {
constexpr const char* kSortingLayer = "Background";
constexpr const char* kTileMaterialPath = "Materials/TileMapStandard";
}  // namespace

void BuildFloorObjects(rt::Scene& scene) {
    // Without "Grid" nothing at all is made, neither the carpet nor the path finder.
    rt::GameObject* grid = scene.findIncludingInactive("Grid");
    if (!grid) return;
    rt::GameObject* base = scene.createObject("TileMap_Base", grid);
    base->setTag(kWallTag);
    auto* map = base->addComponent<rt::Tilemap>();
    map->setWallRule(rt::Tilemap::pathPrefixes(std::vector<std::string>(std::begin(kWallTilePrefixes),
                                                                       std::end(kWallTilePrefixes))));
    base->addComponent<rt::TilemapCollider2D>();
    auto* renderer = base->addComponent<rt::TilemapRenderer>();
    renderer->setSortingLayerName(kSortingLayer);
    renderer->setSortingOrder(kTileMapSortingOrder);
    renderer->setMaterial(std::make_shared<rt::Material>(kTileMaterialPath));

    rt::GameObject* carpet = scene.createObject("Carpet");
    auto* carpetSprite = carpet->addComponent<rt::SpriteRenderer>();
    carpetSprite->setSortingLayerName(kSortingLayer);
    // One above the tile map, -999 against -1000, so the carpet is drawn over the floor tiles.
    carpetSprite->setSortingOrder(kTileMapSortingOrder + 1);
    carpet->setActive(false);
    // If the floor builder is not there, the carpet still exists but is handed to nobody.
    if (auto* dungeon = rt::findComponent<DungeonGenerationSystem>(scene, "GameManager", true))
        dungeon->carpetObj = rt::Ref<rt::GameObject>(carpet);

    // The result is not needed; the call is made so that the scene has its path finder.
    rt::PathFinder::of(scene);
}

}  // namespace game
