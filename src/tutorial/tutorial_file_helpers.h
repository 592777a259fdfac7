// Small helpers the tutorial's own source files share: the scene in play, a fraction kept in
// [0, 1], and the pictures and texts its code-built screens are made of. Included by the .cpp
// files of this folder only.
#pragma once

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/ui/alignment.h"
#include "platform/ui/graphic.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game::tutorial_files {

inline rt::Scene* CurrentScene() { return rt::Scene::current(); }

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// A sliced white picture tinted `color`; it takes touches where `hits`.
inline rt::Image* SlicedImage(rt::GameObject& go, rt::Color color, bool hits = false) {
    return TutorialUIHelpers::SlicedImage(go, color, hits);
}

inline rt::Text* PanelText(rt::GameObject& parent, const char* name, int size, bool bold, rt::Color color,
                           rt::Alignment align) {
    return TutorialUIHelpers::MakeAlignedText(parent, name, size, bold, color, align);
}

inline void SetAlpha(rt::Graphic* g, float a) {
    if (g) g->setAlpha(a);
}

}  // namespace game::tutorial_files
