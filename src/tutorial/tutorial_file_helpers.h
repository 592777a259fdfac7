// Small helpers the tutorial's own source files share: a fraction kept in [0, 1] and a picture's
// or text's alpha. Included by the .cpp files of this folder only.
#pragma once

#include <algorithm>

#include "platform/ui/graphic.h"

namespace game::tutorial_files {

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

inline void SetAlpha(rt::Graphic* g, float a) {
    if (g) g->setAlpha(a);
}

}  // namespace game::tutorial_files
