// The wall colliders of the Tilemap on the same object (render/tilemap.h): one static, solid
// BoxCollider2D per merged wall rectangle of the map, added to the object, so they are on the
// object's layer and carry its tag. Give the map's object the layer that the path graph's
// obstacleMask names, and the scans see the walls; bodies on layers that collide with it are
// stopped by them.
//
//   tileMapObject->addComponent<rt::Tilemap>();
//   tileMapObject->addComponent<rt::TilemapCollider2D>();   // after the map
//
// The colliders follow the map's walls as they change: only the blocks the map reports are
// redone, and a block's colliders are reused in place (a collider whose rectangle stays keeps
// its shape). Colliders no longer needed are switched off and kept for later. The new shapes
// are in the physics world from the next physics step or query on (queries match the world
// first), so a graph scan right after a set sees them.
#pragma once

#include <map>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/tilemap.h"

namespace rt {

class BoxCollider2D;

class TilemapCollider2D : public Component, public Tilemap::WallListener {
public:
    void onEnable() override;
    void onDisable() override;

    void tilemapWallsChanged(Tilemap& map, std::span<const Vec2i> chunks) override;

    // Colliders switched on now (one per wall rectangle).
    std::size_t colliderCount() const;

private:
    using ChunkKey = std::pair<int, int>;
    void rebuild(const Tilemap& map, Vec2i chunk);
    BoxCollider2D* take();
    void releaseAll();

    Ref<Tilemap> map_;
    std::map<ChunkKey, std::vector<Ref<BoxCollider2D>>> inUse_;
    std::vector<Ref<BoxCollider2D>> spare_;
};

}  // namespace rt
