// The artifact screen: its list, filters, main artifact and the craft or upgrade popup.
//
// Still partial: only the relabelling entry, the open flag that the menu sets and the empty
// artifact slot of the equipment panel exist, and the screen has no labels yet, so
// RefreshLocalizedLabels changes nothing (it counts its calls); the screen's root is the menu's.
#pragma once

#include "platform/core/component.h"

namespace game {

class ArtifactUI : public rt::Component {
public:
    // Rewrites the filter and main-artifact labels in the current language.
    void RefreshLocalizedLabels() { ++refreshLocalizedLabelsCalls; }
    int refreshLocalizedLabelsCalls = 0;

    // The menu opens (on) or closes the artifacts tab.
    void ClickArtifactPopup(bool on) { artifactPanelOn = on; }
    bool artifactPanelOn = false;
    // Opens (with false: closes) the craft or upgrade popup; the popup is not built yet.
    void ClickBuyReadyButton(bool on) { artifactUpgardePopupOn = on; }
    bool artifactUpgardePopupOn = false;

    // Draws the artifact slot "Artifact" of the inventory's equipment panel: the worn preset's
    // main artifact, or the empty picture ("Icon" shown, "ItemIcon" hidden) in the unselected
    // colours when there is none. No artifact table exists yet, so every preset shows the empty
    // picture.
    void SetInventoryArtifactIcon();
    int setInventoryArtifactIconCalls = 0;
};

}  // namespace game
