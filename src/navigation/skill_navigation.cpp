/*
 * Moves a cursor over the skill tab by keyboard or gamepad: icons, presets, home button, reset
 * button and main tab row. Step first matches the navigator to the panel's visibility, then runs
 * the edge gesture and one input handler. The current zone decides what a move, confirm or cancel
 * means, and leaving the icons saves their index so that the way back lands on the same one.
 * currentSkillIndex is a place in skillList, so a rebuild of the list has to be followed by
 * ClampSkillIndex. UpdateCursorVisual reads zone and index, so it has to run after both are set.
 */
#include <algorithm>
#include <string>

#include "hud/char_skill_ui.h"
#include "hud/main_center_ui.h"
#include "input/gamepad_manager.h"
#include "input/new_input.h"
#include "navigation/menu_tab_navigation.h"
#include "navigation/popup_cursor_kit.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/ui.h"
#include "skills/char_skill_manager.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {

namespace {

// The world point of a widget, once its rectangle is placed.
rt::Vec2 WorldPos2D(const rt::GameObject* widget) {
    if (!widget) return {};
    // The value is dropped; the call is made for its effect on the position read below.
    if (const rt::RectTransform* r = rt::rectOf(widget)) (void)r->rect();
    return widget->transform().position();
}

}  // namespace

// Looked up on this object at each call and possibly null, so the callers test the result before
// use.
CharSkillUI* SkillNavigation::SkillUI() const { return gameObject().getComponent<CharSkillUI>(); }
CharSkillManager* SkillNavigation::Skills() const { return gameObject().getComponent<CharSkillManager>(); }

void SkillNavigation::awake() {
    // BuildSkillList adds at most one entry per skill type, so neither vector has to grow later.
    skillList.reserve(CharSkillManager::charSkillTypeNum);
    points_.reserve(CharSkillManager::charSkillTypeNum);
    EnsureRefs();
}

// Fills in just the references that are still empty, so it can run again at each opening and pick
// up widgets that were not there in awake.
void SkillNavigation::EnsureRefs() {
    rt::Scene& s = scene();
    rt::GameObject* screen = s.findIncludingInactive(CharSkillUI::kPanelPath);
    if (screen) {
        if (!skillPanelTf) skillPanelTf = screen->find("Panel");
        if (rt::GameObject* panel = skillPanelTf.get()) {
            // The tab builds its widgets on its first opening.
            if (!charSkillParent) charSkillParent = panel->find("CharSkill");
            // The reset button goes by either of two names; the second is tried when the first
            // finds nothing.
            if (!resetButtonTf) resetButtonTf = panel->find("Reset");
            if (!resetButtonTf) resetButtonTf = panel->find("ResetBt");
            for (int i = 0; i < 3; ++i)
                if (!presetButtonTfs[i]) presetButtonTfs[i] = panel->find("Preset" + std::to_string(i));
        }
        // The home button lies outside the skill screen, so the search starts from the screen's
        // parent.
        if (!homeButtonTf) homeButtonTf = FindHomeButton(screen->parent());
    }
    if (!tabMenuParent) tabMenuParent = FindTabRow();
    highlight.Create(gameObject(), kCursorName);
}

// ------------------------------------------------------------------ the tab's hooks

void SkillNavigation::OnSkillPanelOpened() {
    // Also runs when the tab redraws while the navigator is active, as after a preset change. Zone
    // and index are then kept, and just the list and the cursor are renewed; a fresh opening
    // starts at the first icon.
    EnsureRefs();
    if (!active) {
        currentZone = FocusZone::SkillIcons;
        Activate();
        currentSkillIndex = 0;
    }
    BuildSkillList();
    ClampSkillIndex();
    UpdateCursorVisual();
    // In the preset row no skill gets selected, so a preset change made there leaves the cursor
    // and the info as they are.
    if (currentZone == FocusZone::SkillIcons && !skillList.empty()) ShowCurrentSkillInfo();
}

void SkillNavigation::OnSkillPanelClosed() { StopNavigation(); }

// Repeat and edge state are cleared so that a direction held while the tab closes does not carry
// over into the next opening. Zone and index are left alone, since OnSkillPanelOpened sets them
// when it activates again.
void SkillNavigation::StopNavigation() {
    Deactivate();
    highlight.Hide();
    ResetRepeatTimers();
    edge = nav::EdgeState{};
}

// Entries follow the skill numbers, not the places on screen, so neighbours in the list need not
// be neighbours for the player. That is why moves search by position.
void SkillNavigation::BuildSkillList() {
    skillList.clear();
    const rt::GameObject* parent = charSkillParent.get();
    if (!parent) return;
    for (int cs = 0; cs < CharSkillManager::charSkillTypeNum; ++cs) {
        const int set = CharSkillManager::GroupOf(cs);
        // A negative group leaves the skill out; the others index kSets, so GroupOf has to stay
        // within 0 to 3.
        if (set < 0) continue;
        static constexpr const char* kSets[4] = {"Set0", "Set1", "Set2", "Set3"};
        const rt::GameObject* group = parent->find(kSets[set]);
        // A hidden group takes its skills out of reach along with it.
        if (!nav::IsShown(group)) continue;
        rt::GameObject* icon = group->find(CharSkillManager::CharSkillName(static_cast<CharSkillManager::CharSkill>(cs)));
        if (nav::IsShown(icon)) skillList.push_back({icon, cs});
    }
}

void SkillNavigation::ClampSkillIndex() {
    // The empty list is handled apart because std::clamp needs a low bound no greater than the
    // high one. With 5 entries an index of 7 becomes 4; with none it becomes 0, which CurrentSkill
    // still rejects.
    const int last = static_cast<int>(skillList.size()) - 1;
    currentSkillIndex = last < 0 ? 0 : std::clamp(currentSkillIndex, 0, last);
}

// Turns the list place into a skill number: if the list holds skills 0, 1 and 4, index 2 gives 4.
// Outside the icon zone, or with no entry there, the answer is -1.
int SkillNavigation::CurrentSkill() const {
    if (currentZone != FocusZone::SkillIcons || currentSkillIndex < 0 ||
        currentSkillIndex >= static_cast<int>(skillList.size()))
        return -1;
    return skillList[static_cast<std::size_t>(currentSkillIndex)].skill;
}

void SkillNavigation::ShowCurrentSkillInfo() {
    const int skill = CurrentSkill();
    CharSkillUI* ui = SkillUI();
    if (skill < 0 || !ui) return;
    // Only a skill not yet selected is clicked: a second click would raise it.
    if (static_cast<int>(ui->nowSelectedSkill) == skill) return;
    ui->ClickCharSkill(CharSkillManager::CharSkillName(static_cast<CharSkillManager::CharSkill>(skill)));
}

// Uses the tab's own click handler with "End" in place of a skill name. Runs when the cursor
// leaves the icons, and on cancel among them.
void SkillNavigation::ClearSelection() {
    if (CharSkillUI* ui = SkillUI()) ui->ClickCharSkill("End");
}

// ------------------------------------------------------------------ each frame

void SkillNavigation::Step() {
    if (rt::GameObject* panel = skillPanelTf.get()) {
        // Compares the panel with the active flag each frame, so an opening or closing is noticed
        // even if the hook was not called.
        if (panel->activeInHierarchy() && !active) OnSkillPanelOpened();
        else if (!panel->activeInHierarchy() && active) StopNavigation();
    }
    // Tested after the visibility check, so a panel closed under a modal still stops the navigator
    // while its input is held back.
    if (!active || TutorialUIHelpers::IsAnyModalOpen()) return;
    UpdateEdgeHoldTransition();
    if (GamepadMode()) HandleGamepadNavigation();
    else HandleKeyboardNavigation();
}

bool SkillNavigation::AtLeftEdge() const {
    // An empty list does not count as an edge, although the search would find nothing there
    // either.
    return currentZone == FocusZone::SkillIcons && !skillList.empty() &&
           FindNearestInDirection(currentSkillIndex, {-1, 0}) < 0;
}

void SkillNavigation::UpdateEdgeHoldTransition() {
    // A negative result leaves for the main tabs, a positive one comes back. Unscaled time keeps
    // the hold running when game time is slowed or stopped.
    const int exit = nav::UpdateEdgeGesture(edge, AtLeftEdge(), currentZone == FocusZone::MainTabs, nav::ReadEdgeInput(),
                                            rt::Time::unscaledDeltaTime(), nav::kEdgeHoldThreshold, kDoubleTapWindow);
    if (exit < 0) SwitchToMainTabs();
    else if (exit > 0) SwitchToSkillIconsFromMainTabs();
}

void SkillNavigation::HandleKeyboardNavigation() {
    if (!NewInput::KB()) return;
    // Each branch returns, so one frame does one thing: tab change before confirm, confirm before
    // movement.
    if (NewInput::KDown(rt::Key::Q)) return SwitchMainTabVisual(-1);
    if (NewInput::KDown(rt::Key::E)) return SwitchMainTabVisual(+1);
    if (KeyboardConfirmPressed()) return ConfirmSelection();
    // Reports true even when the cursor had nowhere to go.
    const auto move = [this](rt::Vec2i d) {
        MoveDirection(d.x, d.y);
        return true;
    };
    nav::HandleKeyRepeat(keyRepeat, nav::RepeatKind::Fixed, rt::Time::unscaledDeltaTime(), move);
}

void SkillNavigation::HandleGamepadNavigation() {
    const GamepadManager* pads = GamepadManager::Instance();
    if (!pads || !pads->GetGamepad()) return;
    const GamepadManager::UIButtonMapping& ui = GamepadManager::DefaultUIMapping;
    if (pads->GetButtonDown(ui.mainTabLeft)) return SwitchMainTabVisual(-1);
    if (pads->GetButtonDown(ui.mainTabRight)) return SwitchMainTabVisual(+1);
    // These switch the preset from whichever zone the cursor is in, without moving it to the
    // preset row.
    if (pads->GetButtonDown(ui.subTabLeft)) return DirectSwitchPreset(-1);
    if (pads->GetButtonDown(ui.subTabRight)) return DirectSwitchPreset(+1);
    if (pads->GetButtonDown(ui.confirm)) return ConfirmSelection();
    if (pads->GetButtonDown(ui.cancel)) return CancelSelection();
    const auto move = [this](rt::Vec2i d) {
        MoveDirection(d.x, d.y);
        return true;
    };
    nav::HandlePadRepeat(stickRepeat, nav::RepeatKind::Fixed, rt::Time::unscaledDeltaTime(), move);
}

// Called on zone changes so that the repeat of a held direction is not carried from one zone into
// the next.
void SkillNavigation::ResetRepeatTimers() {
    keyRepeat.Reset();
    stickRepeat.Reset();
}

// ------------------------------------------------------------------ moves

int SkillNavigation::FindNearestInDirection(int current, rt::Vec2i dir) const {
    if (current < 0 || current >= static_cast<int>(skillList.size())) return -1;
    // points_ is filled in the order of skillList, so the index that comes back can be used in
    // skillList directly. The vector is kept between calls to reuse its memory.
    points_.clear();
    for (const SkillEntry& e : skillList) points_.push_back(WorldPos2D(e.tf));
    return nav::FindNearest(nav::ScoringRule::WorldNearest, points_, current, dir);
}

// Positive dy is up. From top to bottom the zones are home button, presets, icons and reset
// button; the main tabs are reached by the edge gesture instead.
void SkillNavigation::MoveDirection(int dx, int dy) {
    switch (currentZone) {
    case FocusZone::SkillIcons: MoveInSkillIcons(dx, dy); return;
    case FocusZone::Presets:
        if (dy > 0) {
            if (homeButtonTf) SwitchToHomeFromPresets();
        } else if (dy < 0) {
            SwitchToSkillIconsFromPresets();
        } else if (dx != 0) {
            // No wrap: left from preset 0 stays at 0, right from 2 stays at 2. This moves the
            // cursor alone; the preset changes on confirm.
            presetNavIndex = std::clamp(presetNavIndex + (dx < 0 ? -1 : 1), 0, 2);
            UpdateCursorVisual();
        }
        return;
    case FocusZone::HomeButton:
        if (dy < 0) SwitchToPresetsFromHome();
        return;
    case FocusZone::ResetButton:
        if (dy > 0) SwitchToSkillIconsFromReset();
        return;
    case FocusZone::MainTabs:
        // Up lowers the index, and the ends 0 and 5 hold. The tab itself opens on confirm.
        if (dy > 0) mainTabIndex = std::max(0, mainTabIndex - 1);
        else if (dy < 0) mainTabIndex = std::min(5, mainTabIndex + 1);
        UpdateCursorVisual();
        return;
    }
}

void SkillNavigation::MoveInSkillIcons(int dx, int dy) {
    if (skillList.empty()) return;
    ClampSkillIndex();
    // A neighbouring icon goes first; up or down leaves the zone just when no icon lies that way.
    // A sideways dead end does nothing here.
    const int next = FindNearestInDirection(currentSkillIndex, {dx, dy});
    if (next >= 0) {
        currentSkillIndex = next;
        UpdateCursorVisual();
        ShowCurrentSkillInfo();
        return;
    }
    if (dy > 0) SwitchToPresetsFromSkills();
    else if (dy < 0 && nav::IsShown(resetButtonTf.get())) SwitchToResetFromSkills();
}

// ------------------------------------------------------------------ zone changes

void SkillNavigation::SwitchToPresetsFromSkills() {
    savedSkillFromPreset = currentSkillIndex;
    currentZone = FocusZone::Presets;
    const CharSkillManager* skills = Skills();
    // Starts on the preset in use, not the one last visited, and on 0 without a manager.
    presetNavIndex = std::clamp(skills ? skills->nowCharSkillPreset : 0, 0, 2);
    ClearSelection();
    ResetRepeatTimers();
    UpdateCursorVisual();
}

// The list may have become shorter in the meantime, hence the clamp. The zone must be set first,
// because CurrentSkill gives -1 in other zones and no info would be shown.
void SkillNavigation::ReturnToSkills(int savedIndex) {
    currentZone = FocusZone::SkillIcons;
    currentSkillIndex = savedIndex;
    ClampSkillIndex();
    ResetRepeatTimers();
    UpdateCursorVisual();
    ShowCurrentSkillInfo();
}

void SkillNavigation::SwitchToSkillIconsFromPresets() { ReturnToSkills(savedSkillFromPreset); }

void SkillNavigation::SwitchToHomeFromPresets() {
    // Kept so that the way down returns to this button rather than to the preset in use.
    savedPresetIndex = presetNavIndex;
    currentZone = FocusZone::HomeButton;
    ResetRepeatTimers();
    UpdateCursorVisual();
}

void SkillNavigation::SwitchToPresetsFromHome() {
    currentZone = FocusZone::Presets;
    presetNavIndex = std::clamp(savedPresetIndex, 0, 2);
    ResetRepeatTimers();
    UpdateCursorVisual();
}

void SkillNavigation::SwitchToResetFromSkills() {
    savedSkillFromReset = currentSkillIndex;
    currentZone = FocusZone::ResetButton;
    ClearSelection();
    ResetRepeatTimers();
    UpdateCursorVisual();
}

void SkillNavigation::SwitchToSkillIconsFromReset() { ReturnToSkills(savedSkillFromReset); }

void SkillNavigation::SwitchToMainTabs() {
    savedSkillFromMainTabs = currentSkillIndex;
    currentZone = FocusZone::MainTabs;
    const MainCenterUI* menu = MenuHub();
    // mainTabIndex is a place in the row as drawn, not an option number, so the menu's current
    // option is converted. ConfirmSelection converts back through kTabVisualOrder.
    mainTabIndex = nav::TabVisualPosition(menu ? menu->nowSelectOption : MainCenterUI::kSkillTab, 1);
    ClearSelection();
    ResetRepeatTimers();
    UpdateCursorVisual();
}

void SkillNavigation::SwitchToSkillIconsFromMainTabs() { ReturnToSkills(savedSkillFromMainTabs); }

// ------------------------------------------------------------------ confirm, cancel, presets

void SkillNavigation::ConfirmSelection() {
    switch (currentZone) {
    case FocusZone::SkillIcons: {
        const int skill = CurrentSkill();
        CharSkillUI* ui = SkillUI();
        if (skill < 0 || !ui) return;
        // Moving onto an icon has already selected it, so this click is usually the second one,
        // which raises the skill.
        ui->ClickCharSkill(CharSkillManager::CharSkillName(static_cast<CharSkillManager::CharSkill>(skill)));
        // A raised skill can open further icons.
        BuildSkillList();
        ClampSkillIndex();
        UpdateCursorVisual();
        return;
    }
    case FocusZone::Presets:
        if (CharSkillUI* ui = SkillUI(); ui && presetNavIndex >= 0 && presetNavIndex <= 2)
            ui->ChangeCharSKillPreset(presetNavIndex);
        return;
    case FocusZone::HomeButton: ClickWidget(homeButtonTf.get()); return;
    case FocusZone::ResetButton: ClickWidget(resetButtonTf.get()); return;
    case FocusZone::MainTabs: {
        const int tab = nav::kTabVisualOrder[std::clamp(mainTabIndex, 0, 5)];
        if (MainCenterUI* menu = MenuHub()) menu->SetTab(tab);
        // Another tab closed this one, and so stopped this navigator.
        if (tab == MainCenterUI::kSkillTab) SwitchToSkillIconsFromMainTabs();
        return;
    }
    }
}

// Steps back one zone: the home button returns to the presets, the others to the icons. Among the
// icons it drops the selection and the cursor stays.
void SkillNavigation::CancelSelection() {
    switch (currentZone) {
    case FocusZone::SkillIcons: ClearSelection(); return;
    case FocusZone::Presets: SwitchToSkillIconsFromPresets(); return;
    case FocusZone::HomeButton: SwitchToPresetsFromHome(); return;
    case FocusZone::ResetButton: SwitchToSkillIconsFromReset(); return;
    case FocusZone::MainTabs: SwitchToSkillIconsFromMainTabs(); return;
    }
}

void SkillNavigation::DirectSwitchPreset(int delta) {
    const CharSkillManager* skills = Skills();
    CharSkillUI* ui = SkillUI();
    if (!skills || !ui) return;
    // At either end the clamp gives back the current preset, so nothing is called: preset 0 with
    // delta -1 stays 0.
    const int next = std::clamp(skills->nowCharSkillPreset + delta, 0, CharSkillManager::maxPresetNum - 1);
    // The tab draws itself again, which calls OnSkillPanelOpened.
    if (next != skills->nowCharSkillPreset) ui->ChangeCharSKillPreset(next);
}

// ------------------------------------------------------------------ the highlight

rt::GameObject* SkillNavigation::ZoneTarget() const {
    switch (currentZone) {
    case FocusZone::SkillIcons:
        return currentSkillIndex >= 0 && currentSkillIndex < static_cast<int>(skillList.size())
                   ? skillList[static_cast<std::size_t>(currentSkillIndex)].tf
                   : nullptr;
    case FocusZone::Presets: return presetNavIndex >= 0 && presetNavIndex <= 2 ? presetButtonTfs[presetNavIndex].get() : nullptr;
    case FocusZone::HomeButton: return homeButtonTf.get();
    case FocusZone::ResetButton: return resetButtonTf.get();
    case FocusZone::MainTabs: return MainTabWidget(tabMenuParent.get(), mainTabIndex);
    }
    return nullptr;
}

// A target that is missing or hidden hides the highlight, so it does not stay behind on an old
// widget.
void SkillNavigation::UpdateCursorVisual() {
    rt::GameObject* target = active ? ZoneTarget() : nullptr;
    if (!nav::IsShown(target)) {
        highlight.Hide();
        return;
    }
    highlight.MoveTo(target);
}

}  // namespace game
