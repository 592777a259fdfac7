// The component T on the object at a path, in one call; nullptr when the object or the
// component is missing. Callers that look up often keep the result (an rt::Ref<T> reads empty
// once its target is gone, and is looked up again then).
//
//   rt::Ref<EffectManager> fx = rt::findComponent<EffectManager>(scene(), "GameManager");
//   rt::Text* label = rt::findComponent<rt::Text>(canvas, "NormalPanel/ExpBox/Text");
//
// From the scene, the object is found as Scene::find finds it: "Name" searches the whole scene,
// "A/B/C" is a path from a root object, and only active objects count unless includeInactive.
// From an object, the path is below it as GameObject::find reads it (inactive objects count; an
// empty path is the object itself); a null object finds nothing.
#pragma once

#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace rt {

template <class T>
T* findComponent(const Scene& scene, std::string_view nameOrPath, bool includeInactive = false) {
    const GameObject* go = includeInactive ? scene.findIncludingInactive(nameOrPath) : scene.find(nameOrPath);
    return go ? go->getComponent<T>() : nullptr;
}

template <class T>
T* findComponent(const GameObject* root, std::string_view path) {
    const GameObject* go = root ? root->find(path) : nullptr;
    return go ? go->getComponent<T>() : nullptr;
}

template <class T>
T* findComponent(const GameObject& root, std::string_view path) {
    return findComponent<T>(&root, path);
}

}  // namespace rt
