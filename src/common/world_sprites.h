// Building blocks of the world's templates drawn in code: a child object at a local position
// and a sprite on the world's "Character" sorting layer, where monsters, the player and the
// floor's furniture sort by their order.
#pragma once

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"

namespace game {

inline constexpr const char* kWorldSortingLayer = "Character";

// A new child of `parent` at local position `at`.
inline rt::GameObject* CreateChild(rt::GameObject& parent, const char* name, rt::Vec2 at = {}) {
    rt::GameObject* go = parent.scene().createObject(name, &parent);
    go->transform().setLocalPosition(at);
    return go;
}

// A sprite renderer of `art` on the world layer at sorting order `order`.
inline rt::SpriteRenderer* AddWorldSprite(rt::GameObject& go, const std::string& art, int order) {
    auto* r = go.addComponent<rt::SpriteRenderer>(art);
    r->setSortingLayerName(kWorldSortingLayer);
    r->setSortingOrder(order);
    return r;
}

}  // namespace game
