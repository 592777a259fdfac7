// Small helpers the effects' own source files share: switching a collider on or off and finding
// a component on a host object once. Included by the .cpp files of this folder only.
#pragma once

#include <string_view>

#include "platform/core/find_component.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"

namespace game::effect_files {

// Turns `c` on or off; no collider, nothing to do.
inline void SetCollider(rt::Collider2D* c, bool on) {
    if (c) c->setEnabled(on);
}

// The component on a host object, kept in `cache` until its target is gone.
template <class T>
T* OnHost(const rt::Scene& scene, std::string_view host, rt::Ref<T>& cache) {
    if (!cache) cache = rt::findComponent<T>(scene, host);
    return cache.get();
}

}  // namespace game::effect_files
