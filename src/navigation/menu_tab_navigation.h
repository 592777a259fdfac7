// The navigators of the menu's inventory, character-skill and artifact tabs (see
// panel_navigation.h). The router hands them the frame while their tab is selected; they switch
// the menu's tabs themselves: Q (or the pad's left shoulder) one place left, E (or the right
// shoulder) one place right, in the order the tabs stand on screen
// (CharControlUI::SwitchMainTabVisual).
//
// The inventory tab's navigator is InventoryNavigation (inventory_navigation.h).
//
// Still partial: the tabs' own cursors (item grid, skill tree, artifact list) are not built, so
// nothing else moves and no cancel is consumed.
#pragma once

#include "navigation/panel_navigation.h"

namespace game {

class MenuTabNavigation : public PanelNavigation {
protected:
    void Step() override;
};

class SkillNavigation : public MenuTabNavigation {
public:
    void HandleSkillNavigation() { HandleNavigation(); }
    // The character-skill tab opened / closed: the cursor shows on its first skill / hides.
    void OnSkillPanelOpened() { Activate(); }
    void OnSkillPanelClosed() { Deactivate(); }
};

class ArtifactNavigation : public MenuTabNavigation {
public:
    void HandleArtifactNavigation() { HandleNavigation(); }
    // The artifact tab tells its cursor of its opening and closing, of a filter change and of a
    // box's click (the artifact's number); the list cursor that follows them is not built yet.
    void OnArtifactPanelOpened() {}
    void OnArtifactPanelClosed() {}
    void OnFilterChanged() {}
    void OnItemBoxClicked(int artifactNum) { (void)artifactNum; }
};

}  // namespace game
