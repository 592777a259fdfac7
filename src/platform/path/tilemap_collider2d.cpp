/*
 * Mirrors the map's wall rectangles as box colliders on the same object, block by block. Enabling
 * builds every wall block and starts listening; after that the map reports the changed blocks and
 * rebuild redoes those. Boxes move between inUse_, sorted by block, and spare_, which take empties
 * before it adds a new component.
 */
#include "platform/path/tilemap_collider2d.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider2d.h"

namespace rt {

void TilemapCollider2D::onEnable() {
    Tilemap* map = gameObject().getComponent<Tilemap>();
    if (!map) {
        Log::warning("[Tilemap] " + name() + " has wall colliders but no tile map");
        return;
    }
    map_ = Ref<Tilemap>(map);
    map->addWallListener(this);
    for (const Vec2i& chunk : map->wallChunks()) rebuild(*map, chunk);
}

void TilemapCollider2D::onDisable() {
    if (Tilemap* map = map_.get()) map->removeWallListener(this);
    map_.reset();
    releaseAll();
}

void TilemapCollider2D::tilemapWallsChanged(Tilemap& map, std::span<const Vec2i> chunks) {
    for (const Vec2i& chunk : chunks) rebuild(map, chunk);
}

std::size_t TilemapCollider2D::colliderCount() const {
    std::size_t n = 0;
    for (const auto& [key, list] : inUse_) n += list.size();
    return n;
}

BoxCollider2D* TilemapCollider2D::take() {
    while (!spare_.empty()) {
        Ref<BoxCollider2D> r = spare_.back();
        spare_.pop_back();
        if (BoxCollider2D* c = r.get()) return c;  // skip colliders destroyed by others
    }
    return gameObject().addComponent<BoxCollider2D>();
}

void TilemapCollider2D::rebuild(const Tilemap& map, Vec2i chunk) {
    const std::vector<CellRect>& rects = map.chunkWallRects(chunk);
    const ChunkKey key{chunk.x, chunk.y};
    auto it = inUse_.find(key);
    if (rects.empty() && it == inUse_.end()) return;
    std::vector<Ref<BoxCollider2D>>& list = inUse_[key];
    // Destroyed colliders leave the list first, so each remaining entry can be used below without
    // a null test.
    std::erase_if(list, [](const Ref<BoxCollider2D>& r) { return !r; });
    while (list.size() > rects.size()) {
        if (BoxCollider2D* c = list.back().get()) c->setEnabled(false);
        spare_.push_back(list.back());
        list.pop_back();
    }
    // Existing boxes are reused by position and the shortfall is taken: one box and three
    // rectangles reuse the first and take two more.
    for (std::size_t i = 0; i < rects.size(); ++i) {
        BoxCollider2D* c = i < list.size() ? list[i].get() : take();
        if (i >= list.size()) list.emplace_back(c);
        const CellRect& r = rects[i];
        c->setTrigger(false);
        // The offset is the rectangle's centre: x 4 with width 3 gives 5.5.
        c->setOffset({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        c->setSize({static_cast<float>(r.width), static_cast<float>(r.height)});
        // Switched on last, so a spare box already has its new place and size when it is enabled.
        if (!c->enabled()) c->setEnabled(true);
    }
    if (list.empty()) inUse_.erase(key);
}

void TilemapCollider2D::releaseAll() {
    for (auto& [key, list] : inUse_)
        for (Ref<BoxCollider2D>& r : list) {
            if (BoxCollider2D* c = r.get()) c->setEnabled(false);
            // Kept on the object, so the next onEnable can reuse them.
            spare_.push_back(r);
        }
    inUse_.clear();
}

}  // namespace rt
