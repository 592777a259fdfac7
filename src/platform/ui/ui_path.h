// Naming UI objects by path, for scripted taps and for logging what a pointer hit.
//
// A path is the slash path of scene objects that Scene::find takes, from a root object down:
// "Canvas/NormalPanel/MenuBt". Each step names an active object; where siblings share a name, a
// step may end in #N to take the N-th (0-based) active one of them in child order:
// "Canvas/Menu/Tabs/Tab#5". A step without #N takes the first active one (as #0).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace rt {

class GameObject;
class Scene;

// The active object a path names (nullptr when a step is missing or inactive, or the path is
// malformed: an empty step, or a #N that is not a whole number).
GameObject* findUiPath(const Scene& scene, std::string_view path);

// The centre of the object's RectTransform on screen, in pixels with the origin at the top left
// of a screen screenHeight pixels high (nullopt when the object has no RectTransform).
std::optional<Vec2> screenCentreTopLeft(const GameObject& go, float screenHeight);

// The path that names this object for findUiPath, with #N on the steps whose name an earlier
// active sibling shares.
std::string uiPathOf(const GameObject& go);

}  // namespace rt
