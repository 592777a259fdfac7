#include "navigation/panel_navigation.h"

#include "dungeon/portal_ui.h"
#include "hud/char_control_ui.h"
#include "input/gamepad_manager.h"
#include "input/nav_input.h"
#include "input/new_input.h"
#include "navigation/menu_tab_navigation.h"
#include "navigation/portal_navigation.h"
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

void PortalNavigation::Step() {
    PortalUI* portal = gameObject().getComponent<PortalUI>();
    if (!portal || !portal->panelOn) return;
    const bool confirm = NavInput::ConfirmPressed() ||
                         (!TutorialUIHelpers::IsAnyModalOpen() &&
                          (NewInput::KDown(rt::Key::Enter) || NewInput::KDown(rt::Key::NumpadEnter)));
    if (confirm) {
        if (portal->clickOtherStagePopupOn)
            portal->ClickOtherTowerOk();
        else
            portal->ClickMovePortal(portal->targetTowerInfo.floor);
        cancelConsumed = true;
        return;
    }
    if (portal->clickOtherStagePopupOn && NavInput::CancelPressed()) {
        portal->ClickOtherTowerCancel();
        cancelConsumed = true;
    }
}

void MenuTabNavigation::Step() {
    CharControlUI* hud = gameObject().getComponent<CharControlUI>();
    if (!hud || TutorialUIHelpers::IsAnyModalOpen()) return;
    const GamepadManager* pads = GamepadManager::Instance();
    const GamepadManager::UIButtonMapping ui = GamepadManager::DefaultUIMapping;
    if (NewInput::KDown(rt::Key::Q) || (pads && pads->GetButtonDown(ui.mainTabLeft)))
        hud->SwitchMainTabVisual(-1);
    else if (NewInput::KDown(rt::Key::E) || (pads && pads->GetButtonDown(ui.mainTabRight)))
        hud->SwitchMainTabVisual(+1);
}

}  // namespace game
