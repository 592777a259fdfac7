#include <string>

#include "dungeon/portal_ui.h"
#include "input/nav_input.h"
#include "input/new_input.h"
#include "navigation/panel_navigation.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "player/player_death.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {

namespace {

// Presses the button at `path` below the death panel as a tap would; false when it is missing,
// hidden or not interactable.
bool Press(rt::Scene& scene, const char* path) {
    rt::Button* b = rt::findComponent<rt::Button>(scene, std::string("Canvas/DeathPanel/") + path);
    return b && b->click();
}

}  // namespace

void PlayerDeathNavigation::Step() {
    PlayerDeath* death = gameObject().getComponent<PlayerDeath>();
    if (!death || !death->deathPanelOn) {
        active = false;
        return;
    }
    if (const PortalUI* portal = gameObject().getComponent<PortalUI>(); portal && portal->panelOn) return;
    if (TutorialUIHelpers::IsAnyModalOpen()) return;
    active = true;
    const bool confirm =
        NavInput::ConfirmPressed() || NewInput::KDown(rt::Key::Enter) || NewInput::KDown(rt::Key::NumpadEnter);
    const bool cancel = !confirm && NavInput::CancelPressed();
    if (!confirm && !cancel) return;
    cancelConsumed = true;
    rt::Scene& sc = scene();
    if (death->pastDropInfoPopupOn) {
        if (confirm) Press(sc, "PastDropInfoPopup/Popup/RetryBt");
        else death->SetThisDropInfoPopup(false);
    } else if (death->ResurrectionPopupShown()) {
        if (confirm) Press(sc, "ResurrectionPopup/Popup/UseBt");
        else death->ResurrectionPopupOn(false);
    } else if (death->AdsResurrectionPopupShown()) {
        if (confirm) Press(sc, "AdsResurrectionPopup/Popup/UseBt");
        else death->AdsResurrectionPopupOn(false);
    } else if (confirm) {
        if (!Press(sc, "DeathPopup/Popup/RetryBt")) Press(sc, "DeathPopup/Popup/SelectTowerBt");
    } else {
        death->ClickSelectTowerBt();
    }
}

}  // namespace game
