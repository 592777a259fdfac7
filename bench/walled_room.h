// What the benchmarks of the demon bosses' projectiles share: a tagged box collider, and the walled
// room of 28 x 24 units they fly in (four solid "World" walls round the origin corner).
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"

namespace bench_support {

// A box collider tagged and named `tag` at `at`, a trigger or a solid one, under `parent` if given.
inline rt::GameObject* Box(rt::Scene& scene, const char* tag, rt::Vec2 at, rt::Vec2 size, bool trigger,
                           rt::GameObject* parent = nullptr) {
    rt::GameObject* g = scene.createObject(tag, parent);
    g->setTag(tag);
    g->transform().setPosition(at);
    auto* col = g->addComponent<rt::BoxCollider2D>();
    col->setSize(size);
    col->setTrigger(trigger);
    return g;
}

// The floor, ceiling and two side walls of the room.
inline void WalledRoom(rt::Scene& scene) {
    Box(scene, "World", {14, -0.5f}, {30, 1}, false);
    Box(scene, "World", {14, 24.5f}, {30, 1}, false);
    Box(scene, "World", {-0.5f, 12}, {1, 26}, false);
    Box(scene, "World", {28.5f, 12}, {1, 26}, false);
}

}  // namespace bench_support
