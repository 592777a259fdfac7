// The play-screen controls: the attack and dash buttons of the bottom-right group, the dash
// button's recharge widgets that the player's dash writes, and the routing of the attack and
// dash keys and pad buttons to the player.
//
// Widgets (below "Canvas"): the layout root "NormalPanel/RightBottom/Pc" on a desktop build,
// "NormalPanel/RightBottom/Mob" otherwise; "AttackBtReal" under it; "Buttons/DashBt" under it
// with its children "Text" (seconds left of the recharge), "AccumTx" (charges ready) and
// "Gauge" (the recharge fill). The dash button's animation has the trigger "Fail".
//
// Still partial: only attack and dash exist. Held attack input (button, key or pad button)
// calls CharController.AttackFunc at once and then every 0.1 s of game time until it is
// released. Until the key bindings are built the attack key is Space and the dash key left
// Shift (the preset defaults), the pad's are South and East (the default mapping), and they are
// read whenever a keyboard or pad is attached. The skill, potion, talk, pick-up and portal
// buttons, the unified action button, the pick-up toasts, the inventory count, key hint boxes,
// rebinding and the paused-panel routing are not built yet.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
class Image;
class Text;
}  // namespace rt

namespace game {

class CharController;
class PlayerInfo;

class CharControlUI : public rt::Component {
public:
    // Attack button pressed and released.
    void ClickAttackBt();
    void AttackFuncEnd();
    // The attack key or the pad's attack button.
    void AttackPcSpaceBar();
    // The dash button, key or pad button.
    void ClickDashBt();
    // Chooses the layout root for the input mode (the other group is hidden).
    void KeyboardSet();

    void awake() override;
    void update() override;

    rt::Ref<CharController> charController;
    rt::Ref<PlayerInfo> pInfo;
    rt::Ref<rt::GameObject> nowPlatformRightBottomTf;
    rt::Ref<rt::GameObject> attackBt;
    rt::Ref<rt::GameObject> dashBt;
    rt::Ref<rt::Text> dashTx;
    rt::Ref<rt::Text> dashAccumTx;
    rt::Ref<rt::Image> dashGauge;
    bool attackOn = false;

private:
    rt::Routine AutoClickAttackRoutine();
};

// Creates the attack and dash buttons of both bottom-right layout groups below `canvas`'s
// "NormalPanel" (objects that exist already are reused). Call before the "GameManager"
// components are created: CharControlUI finds the widgets then.
void BuildCharControlHud(rt::GameObject& canvas);

}  // namespace game
