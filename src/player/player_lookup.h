// Finding the player and the components beside one on the same host, cached in a handle that
// is looked up again once its target is gone.
#pragma once

#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "player/player_info.h"

namespace game {

// The component T on the same host object as `self`, kept in `cache`.
template <class T>
T* CachedSibling(const rt::Component& self, rt::Ref<T>& cache) {
    if (!cache) cache = rt::Ref<T>(self.gameObject().getComponent<T>());
    return cache.get();
}

// `PlayerInfo` on the "Player" host, kept in `cache`.
inline PlayerInfo* FindPlayerInfo(const rt::Scene& scene, rt::Ref<PlayerInfo>& cache) {
    if (!cache) cache = rt::findComponent<PlayerInfo>(scene, "Player");
    return cache.get();
}

}  // namespace game
