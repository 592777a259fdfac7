// The artifact screen: its list, filters, main artifact and the craft or upgrade popup.
//
// Still partial: only the relabelling entry exists, and the screen has no labels yet, so
// RefreshLocalizedLabels changes nothing (it counts its calls).
#pragma once

#include "platform/core/component.h"

namespace game {

class ArtifactUI : public rt::Component {
public:
    // Rewrites the filter and main-artifact labels in the current language.
    void RefreshLocalizedLabels() { ++refreshLocalizedLabelsCalls; }
    int refreshLocalizedLabelsCalls = 0;
};

}  // namespace game
