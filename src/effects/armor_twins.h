// The twin sprites both armour overlays (HyperArmorHelper, SuperArmorHelper) draw behind a
// character: building one twin, showing or hiding them all, destroying them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace rt {
class GameObject;
class Material;
class Scene;
class SpriteRenderer;
}  // namespace rt

namespace game::armor_twins {

// A child of `src` named `name` at local zero with one sprite renderer: the source's sprite and
// layer, its order - 100, and `mat`. Returns the renderer; the object is left active.
rt::SpriteRenderer* Make(rt::Scene& scene, rt::SpriteRenderer& src, const std::string& name,
                         const std::shared_ptr<rt::Material>& mat);

// Shows or hides every twin still alive.
void SetActive(const std::vector<rt::Ref<rt::GameObject>>& twins, bool on);

// Destroys every twin still alive at once and empties the list.
void Destroy(rt::Scene& scene, std::vector<rt::Ref<rt::GameObject>>& twins);

}  // namespace game::armor_twins
