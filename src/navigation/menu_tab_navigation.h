// The navigators of the menu's inventory, character-skill and artifact tabs (see
// panel_navigation.h). The router hands them the frame while their tab is selected; they switch
// the menu's tabs themselves: Q (or the pad's left shoulder) one place left, E (or the right
// shoulder) one place right, in the order the tabs stand on screen (nav::kTabVisualOrder), with
// no wrap-around at either end.
//
// The inventory tab's navigator is InventoryNavigation (inventory_navigation.h).
//
// Still partial: the skill tree's and the artifact list's own cursors are not built, so on those
// tabs nothing else moves and no cancel is consumed.
#pragma once

#include "navigation/panel_navigation.h"

namespace game {

class MainCenterUI;

class MenuTabNavigation : public PanelNavigation {
public:
    // Opens the tab one visual place `dir` from the open one (this navigator's own place when the
    // open tab is unknown); nothing past either end or without the menu hub.
    void SwitchMainTabVisual(int dir);

protected:
    void Step() override;
    // Q / E and the shoulders; true when one was pressed this frame.
    bool HandleMainTabKeys();
    MainCenterUI* MenuHub() const;
    // This navigator's own tab's visual place.
    virtual int OwnTabPosition() const { return 2; }
};

class SkillNavigation : public MenuTabNavigation {
public:
    void HandleSkillNavigation() { HandleNavigation(); }
    // The character-skill tab opened / closed: the cursor shows on its first skill / hides.
    void OnSkillPanelOpened() { Activate(); }
    void OnSkillPanelClosed() { Deactivate(); }

protected:
    int OwnTabPosition() const override { return 1; }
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

protected:
    int OwnTabPosition() const override { return 3; }
};

}  // namespace game
