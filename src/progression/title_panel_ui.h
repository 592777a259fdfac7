// The title panel: the titles earned, their stars and the summary bar of the information panel.
//
// Still partial: only the relabelling entry exists, and the panel has no labels yet, so
// RefreshLocalizedLabels changes nothing (it counts its calls).
#pragma once

#include "platform/core/component.h"

namespace game {

class TitlePanelUI : public rt::Component {
public:
    // Rewrites the title panel's texts in the current language.
    void RefreshLocalizedLabels() { ++refreshLocalizedLabelsCalls; }
    int refreshLocalizedLabelsCalls = 0;
};

}  // namespace game
