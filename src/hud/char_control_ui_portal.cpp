// The portal button and the portal panel's keys.
#include "dungeon/portal_ui.h"
#include "hud/char_control_ui.h"
#include "input/gamepad_manager.h"
#include "input/new_input.h"
#include "platform/core/game_object.h"

namespace game {

namespace {

// The portal kinds whose button shows the way up; 0, 4 and 6 show the way down.
bool LooksUp(int type) { return type == 1 || type == 5 || type == 7 || type == 8; }
bool LooksDown(int type) { return type == 0 || type == 4 || type == 6; }

}  // namespace

void CharControlUI::SettingPortalBt(bool on, int type) {
    portalType = on ? type : -1;
    SetPortalBtLook();
}

void CharControlUI::SetPortalBtLook() {
    rt::GameObject* bt = portalBt.get();
    if (!bt) return;
    if (portalType < 0) {
        bt->setActive(false);
        return;
    }
    if (rt::GameObject* up = bt->find("Up")) up->setActive(LooksUp(portalType));
    if (rt::GameObject* down = bt->find("Down")) down->setActive(LooksDown(portalType));
    bt->setActive(true);
}

void CharControlUI::ClickPortalBt() {
    PortalUI* portal = portalUI.get();
    if (!portal) return;
    if (!portal->panelOn && portal->TryUseSpecialPortal()) return;
    portal->PortalPanelOn(!portal->panelOn);
}

void CharControlUI::PortalPanelInput(PortalUI& portal, bool keys, const GamepadManager* pads) {
    bool confirm = false;
    if (keys) {
        confirm = NewInput::KDown(KeyOf(keyAttack)) || NewInput::KDown(rt::Key::Enter) ||
                  NewInput::KDown(rt::Key::NumpadEnter);
        if (NewInput::KDown(rt::Key::Escape)) {
            if (portal.clickOtherStagePopupOn)
                portal.ClickOtherTowerCancel();
            else
                portal.PortalPanelOn(false);
            return;
        }
        if (!portal.clickOtherStagePopupOn) {
            if (NewInput::KDown(KeyOf(keyPortal)) && !confirm) {
                portal.PortalPanelOn(false);
                return;
            }
            for (int floor = 1; floor <= 9; ++floor)
                if (NewInput::KDownDigit(floor)) {
                    portal.ClickMovePortal(floor);
                    return;
                }
        }
    }
    if (pads) confirm = confirm || pads->GetButtonDown(pads->buttonMapping.attack);
    if (!confirm) return;
    if (portal.clickOtherStagePopupOn)
        portal.ClickOtherTowerOk();
    else
        portal.ClickMovePortal(portal.targetTowerInfo.floor);
}

}  // namespace game
