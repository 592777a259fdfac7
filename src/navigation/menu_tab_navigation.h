// The navigators of the menu's inventory, character-skill and artifact tabs (see
// panel_navigation.h). The router hands them the frame while their tab is selected; they switch
// the menu's tabs themselves: Q (or the pad's left shoulder) one place left, E (or the right
// shoulder) one place right, in the order the tabs stand on screen (nav::kTabVisualOrder), with
// no wrap-around at either end.
//
// The inventory tab's navigator is InventoryNavigation (inventory_navigation.h); the skill and
// artifact tabs' navigators are below (skill_navigation.cpp, artifact_navigation.cpp).
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "navigation/nav_toolkit.h"
#include "navigation/panel_navigation.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class ArtifactManager;
class ArtifactUI;
class CharSkillManager;
class CharSkillUI;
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
    // The menu's tab of a visual place under the tab row (none outside 0..5 or without the row).
    static rt::GameObject* MainTabWidget(const rt::GameObject* tabRow, int visualIndex);
    // The menu's tab row and the home button of its top bar ("Button_Home", or the bar's close
    // button where the menu has no home button of its own), looked up in the scene.
    rt::GameObject* FindTabRow() const;
    rt::GameObject* FindHomeButton(const rt::GameObject* optionPanel) const;
    // The pad is the input in use.
    static bool GamepadMode();
    // Confirm on the keyboard: the bound attack key, or Enter as on every menu.
    static bool KeyboardConfirmPressed();
    // Runs a widget's click, as a tap would (nothing for a missing or disabled one).
    static bool ClickWidget(rt::GameObject* widget);
};

// The character-skill tab's cursor "SkillNavCursor" (the tab is CharSkillUI). Five zones: the
// skill icons of the reachable sets, the three preset buttons, the menu's home button, the reset
// button and the menu's tab row. Moving onto an icon selects its skill (its information box
// shows); confirm clicks it again, which raises it when its upgrade arrow shows. Among the icons
// a direction picks the nearest icon in that direction by world position (within about 57
// degrees); up from the top icons goes to the preset in use, up again to the home button; down
// from the lowest to the reset button when it shows. Holding left 0.5 s at the tree's left edge,
// or two left presses there within 0.3 s (the first made while already at the edge), goes to
// the skill tab in the tab row; holding right 0.5 s there (or two right presses) comes back.
//
// Keys: Q / E step the menu's tabs, W A S D or the arrows move (held: again after 0.35 s, then
// every 0.1 s whatever the step did), the bound attack key or Enter confirms; Escape is the
// router's (it closes the menu). Pad: the shoulders step the tabs, the triggers switch the
// preset, confirm confirms, cancel hides the information box on the icons and elsewhere steps
// back towards the icons; the d-pad steps once per press, the stick repeats like a held key.
// It consumes no cancel: the router keeps its own ways of closing the menu.
class SkillNavigation : public MenuTabNavigation {
public:
    enum class FocusZone { SkillIcons = 0, Presets = 1, HomeButton = 2, ResetButton = 3, MainTabs = 4 };
    struct SkillEntry {
        rt::GameObject* tf = nullptr;
        int skill = 0;
    };
    static constexpr const char* kCursorName = "SkillNavCursor";
    static constexpr float kDoubleTapWindow = 0.3f;

    void awake() override;
    void HandleSkillNavigation() { HandleNavigation(); }
    // The tab opened, or was drawn again (a preset change, a reset): on first opening the cursor
    // goes to the first reachable skill and selects it; while already active zone and position
    // stay.
    void OnSkillPanelOpened();
    void OnSkillPanelClosed();

    void MoveDirection(int dx, int dy);
    void ConfirmSelection();
    // The pad's cancel (see above).
    void CancelSelection();
    // The preset `delta` places from the one in use, clamped to 0..2; nothing when unchanged.
    void DirectSwitchPreset(int delta);
    void SwitchToMainTabs();
    void SwitchToSkillIconsFromMainTabs();
    // The icons' left edge: no icon lies to the left of the one under the cursor.
    bool AtLeftEdge() const;
    // The icon nearest to skillList[current] in `dir` (nav::ScoringRule::WorldNearest), -1 none.
    int FindNearestInDirection(int current, rt::Vec2i dir) const;
    void BuildSkillList();

    // The skill under the cursor (-1 outside the icons or with an empty list).
    int CurrentSkill() const;
    rt::GameObject* CursorTarget() const { return highlight.target.get(); }
    const nav::CursorHighlight& Highlight() const { return highlight; }

    FocusZone currentZone = FocusZone::SkillIcons;
    std::vector<SkillEntry> skillList;
    int currentSkillIndex = 0;
    int presetNavIndex = 0;
    int mainTabIndex = 1;
    int savedSkillFromPreset = 0;
    int savedSkillFromReset = 0;
    int savedSkillFromMainTabs = 0;
    int savedPresetIndex = 0;
    nav::EdgeState edge;
    nav::RepeatState keyRepeat;
    nav::RepeatState stickRepeat;

protected:
    void Step() override;
    int OwnTabPosition() const override { return 1; }

private:
    CharSkillUI* SkillUI() const;
    CharSkillManager* Skills() const;
    void EnsureRefs();
    void UpdateEdgeHoldTransition();
    void HandleKeyboardNavigation();
    void HandleGamepadNavigation();
    void ResetRepeatTimers();
    void StopNavigation();
    void MoveInSkillIcons(int dx, int dy);
    void SwitchToPresetsFromSkills();
    void SwitchToSkillIconsFromPresets();
    void SwitchToHomeFromPresets();
    void SwitchToPresetsFromHome();
    void SwitchToResetFromSkills();
    void SwitchToSkillIconsFromReset();
    void ReturnToSkills(int savedIndex);
    void ClampSkillIndex();
    void ShowCurrentSkillInfo();
    void ClearSelection();
    rt::GameObject* ZoneTarget() const;
    void UpdateCursorVisual();

    rt::Ref<rt::GameObject> skillPanelTf;
    rt::Ref<rt::GameObject> charSkillParent;
    rt::Ref<rt::GameObject> resetButtonTf;
    rt::Ref<rt::GameObject> presetButtonTfs[3];
    rt::Ref<rt::GameObject> homeButtonTf;
    rt::Ref<rt::GameObject> tabMenuParent;
    nav::CursorHighlight highlight;
    mutable std::vector<rt::Vec2> points_;  // kept, so that no step allocates
};

// The artifact tab's cursor "ArtifactNavCursor" (the tab is ArtifactUI). Six zones: the grid of
// the boxes shown, the detail popup's buttons (or the information popup's notification switch),
// the create/upgrade popup's close button, materials and "UpgradeBt", the menu's home button,
// the menu's tab row and the four filter tabs above the grid.
//
// In the grid a step opens the detail popup of the box it lands on; down from the last row wraps
// to the first row's column (above a shorter last row it lands on the last box); up from the
// first row goes to the filter tabs (else the home button). Confirm on a box moves into its
// popup's buttons; confirm on the create/upgrade button opens its popup with the cursor on
// "UpgradeBt", up walks the materials (each shows its name) to the close button. Holding left
// 0.5 s on column 0 (or two left presses within 0.4 s, the first made there) goes to the tab
// row; holding right 0.5 s on the last column shows the information popup with the cursor on its
// switch. On the detail popup's leftmost button holding the left arrow 0.5 s (or two presses
// within 0.4 s) returns to the grid.
//
// Keys as on the skill tab, with Escape (or the pad's cancel) stepping back: out of the upgrade
// popup onto the first detail button, from the popups, the home button and the tab row to the
// grid, and on the filter tabs it is consumed and does nothing; in the grid it is left to the
// router, which closes the menu. A cancel used here sets cancelConsumed.
class ArtifactNavigation : public MenuTabNavigation {
public:
    enum class FocusZone { ItemGrid = 0, DetailButtons = 1, UpgradePopup = 2, HomeButton = 4, MainTabs = 5, FilterTabs = 6 };
    static constexpr const char* kCursorName = "ArtifactNavCursor";
    static constexpr float kDoubleTapWindow = 0.4f;
    static constexpr int kFilterCount = 4;
    static constexpr int kNeedItemSlots = 15;
    // GridStep's answer for an up step out of the first row.
    static constexpr int kLeaveUp = -2;

    // One step in a grid of `count` boxes in rows of `columns`: the new position, kLeaveUp for up
    // from the first row, or `pos` itself when nothing moves. Down below the last row wraps to
    // the same column of the first row (0 when that column is beyond the boxes); down from a row
    // above a shorter last row, with no box below, lands on the last box.
    static int GridStep(int pos, rt::Vec2i dir, int count, int columns);
    // The position the tab opens on: the first box that can be upgraded and has its switch on,
    // else the first that can be upgraded, else 0.
    static int FirstBoxToOpen(std::span<const int> order, const std::function<bool(int)>& upgradable,
                              const std::function<bool(int)>& notifyOn);

    void HandleArtifactNavigation() { HandleNavigation(); }
    // The tab's hooks.
    void OnArtifactPanelOpened();
    void OnArtifactPanelClosed();
    void OnFilterChanged();
    void OnItemBoxClicked(int itemBoxNum);
    // The cursor onto the worn preset's main artifact, and its detail popup.
    void SelectMainArtifact();

    void MoveDirection(int dx, int dy);
    void ConfirmSelection();
    void CancelSelection();
    // The edge exits: the grid's left column to the tab row, its right column (or last box) to
    // the information popup's switch.
    void SwitchToMainTabs();
    void SwitchToNotifyFromGrid();

    // The artifact under the cursor in the grid (-1 elsewhere or with no box).
    int CurrentArtifact() const;
    rt::GameObject* CursorTarget() const { return highlight.target.get(); }
    const nav::CursorHighlight& Highlight() const { return highlight; }
    bool Prepared() const { return refsInitialized; }

    FocusZone currentZone = FocusZone::ItemGrid;
    std::vector<int> visualOrder;
    int gridVisualIndex = 0;
    int cachedColumns = 6;
    std::vector<rt::GameObject*> detailButtons;
    int detailButtonIndex = 0;
    std::vector<rt::GameObject*> upgradeElements;
    int upgradeElementIndex = 0;
    int mainTabIndex = 3;
    int filterTabIndex = 0;
    int savedGridFromMainTabs = 0;
    int savedGridFromDetail = 0;
    int savedGridFromFilterTabs = 0;
    nav::EdgeState edge;
    nav::EdgeState detailEdge;
    nav::RepeatState keyRepeat;
    nav::RepeatState stickRepeat;

protected:
    void Step() override;
    int OwnTabPosition() const override { return 3; }

private:
    ArtifactUI* Screen() const;
    ArtifactManager* Artifacts() const;
    bool EnsureRefs();
    void BuildVisualOrder();
    void RecalculateColumns();
    int FindFirstUpgradeableVisualIndex() const;
    rt::GameObject* BoxByVisual(int i) const;
    void ClampGrid();
    void RefreshLayout();
    void ScrollToVisualIndex(int i);
    void EnsureItemVisible();
    void EnsureUpgradeElementVisible();
    void ShowCurrentArtifactInfo();
    void ShowNeedItemInfo();

    void UpdateEdgeHoldTransition();
    void UpdateDetailEdgeHold();
    void HandleKeyboardNavigation();
    void HandleGamepadNavigation();
    void ResetRepeatTimers();

    void MoveInGrid(int dx, int dy);
    void MoveInFilterTabs(int dx, int dy);
    void MoveInDetailButtons(int dx, int dy);
    void MoveInUpgradePopup(int dx, int dy);
    void MoveInMainTabs(int dx, int dy);

    void SwitchToGridFromMainTabs();
    void SwitchToHomeFromGrid();
    void SwitchToFilterTabs();
    void SwitchToGridFromFilterTabs();
    void ReturnToGridFromDetail();
    void EnterGrid(int position);

    void CollectDetailButtons();
    rt::GameObject* FindActiveNotifyButton() const;
    static bool IsNotifyButton(const rt::GameObject* widget);
    int GetNotifyButtonIndex() const;
    int GetBuyButtonIndex() const;
    bool OnLeftmostBottomButton() const;

    void CollectUpgradeElements();
    static bool IsNeedItem(const rt::GameObject* widget);
    int FindFirstNeedItemIndex() const;
    int FindLastNeedItemIndex() const;
    int FindUpgradeBtIndex() const;

    void OpenDetailForCurrentItem();
    void ExecuteDetailButton();
    void ExecuteUpgradeButton();
    rt::GameObject* ZoneTarget() const;
    void UpdateCursorVisual();

    bool refsInitialized = false;
    // Set while the navigator itself shows a box's popup, so that the tab's call back does not
    // stop a held direction.
    bool showingOwnStep = false;
    rt::Ref<rt::GameObject> artifactPanelTf;
    rt::Ref<rt::GameObject> artifactListScrollParentTf;
    rt::Ref<rt::GameObject> listScrollRect;
    rt::Ref<rt::GameObject> filterButtonsTf;
    rt::Ref<rt::GameObject> contentsPopupTf;
    rt::Ref<rt::GameObject> menuButtonsTf;
    rt::Ref<rt::GameObject> upgradePopupTf;
    rt::Ref<rt::GameObject> upgradeScrollRect;
    rt::Ref<rt::GameObject> homeButtonTf;
    rt::Ref<rt::GameObject> tabMenuParent;
    std::vector<rt::GameObject*> visualBoxes;
    nav::CursorHighlight highlight;
};

}  // namespace game
