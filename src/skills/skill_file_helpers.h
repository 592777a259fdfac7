// Small helpers the skills' own source files share. Included by the .cpp files of this folder
// only.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game::skill_files {

// Degrees per radian, as the skills turn their pictures.
inline constexpr float kRadToDeg = 57.29577951308232f;

// Shows or hides the object, if it is still there.
inline void Show(const rt::Ref<rt::GameObject>& obj, bool on) {
    if (rt::GameObject* o = obj.get()) o->setActive(on);
}

}  // namespace game::skill_files
