/*
 * Runs one panel step per call and stamps it with the frame number, so a consumed flag counts only
 * in the frame that set it. The flag is cleared before the step, which may then set it again. The
 * menu tab step built on this switches tabs through the menu component on its own object.
 */
#include "navigation/panel_navigation.h"

#include "hud/main_center_ui.h"
#include "input/gamepad_manager.h"
#include "input/nav_input.h"
#include "input/new_input.h"
#include "navigation/menu_tab_navigation.h"
#include "navigation/nav_toolkit.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {

void PanelNavigation::HandleNavigation() {
    cancelConsumed = false;
    ++handleCount;
    handledFrame = rt::Time::frameCount();
    Step();
}

bool PanelNavigation::ConsumedThisFrame() const {
    return cancelConsumed && handledFrame == rt::Time::frameCount();
}

MainCenterUI* MenuTabNavigation::MenuHub() const { return gameObject().getComponent<MainCenterUI>(); }

void MenuTabNavigation::SwitchMainTabVisual(int dir) {
    MainCenterUI* menu = MenuHub();
    if (!menu) return;
    // From open tab 2, a step of +1 gives tab 5, its neighbour in the visual order; past either
    // end the result is -1 and nothing switches.
    const int tab = nav::TabAfterStep(menu->nowSelectOption, OwnTabPosition(), dir);
    if (tab >= 0) menu->SetTab(tab);
}

// Q or E counts as handled even when no tab changes; left wins when both are pressed.
bool MenuTabNavigation::HandleMainTabKeys() {
    const GamepadManager* pads = GamepadManager::Instance();
    const GamepadManager::UIButtonMapping& ui = GamepadManager::DefaultUIMapping;
    if (NewInput::KDown(rt::Key::Q) || (pads && pads->GetButtonDown(ui.mainTabLeft))) {
        SwitchMainTabVisual(-1);
        return true;
    }
    if (NewInput::KDown(rt::Key::E) || (pads && pads->GetButtonDown(ui.mainTabRight))) {
        SwitchMainTabVisual(+1);
        return true;
    }
    return false;
}

void MenuTabNavigation::Step() {
    if (TutorialUIHelpers::IsAnyModalOpen()) return;
    HandleMainTabKeys();
}

}  // namespace game
