// The title panel: the titles earned, their stars and the summary bar of the information panel.
//
// Still partial: only the relabelling entry and the information panel's hook exist, and the
// panel has no labels yet, so RefreshLocalizedLabels changes nothing (it counts its calls) and
// OnInfoPanelOpen only keeps the panel it was given (no summary bar is bound or shown).
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class TitlePanelUI : public rt::Component {
public:
    // Rewrites the title panel's texts in the current language.
    void RefreshLocalizedLabels() { ++refreshLocalizedLabelsCalls; }
    // The information panel opened: binds its title summary bar ("Panel/TitleSummaryBar").
    void OnInfoPanelOpen(rt::GameObject* infoPanel) {
        infoPanelSeen = infoPanel;
        ++onInfoPanelOpenCalls;
    }
    int refreshLocalizedLabelsCalls = 0;
    int onInfoPanelOpenCalls = 0;
    rt::Ref<rt::GameObject> infoPanelSeen;
};

}  // namespace game
