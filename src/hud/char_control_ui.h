// The play-screen controls: the attack and dash buttons of the bottom-right group, the dash
// button's recharge widgets that the player's dash writes, and the routing of the attack and
// dash keys and pad buttons to the player.
//
// Widgets (below "Canvas"): the layout root "NormalPanel/RightBottom/Pc" on a desktop build,
// "NormalPanel/RightBottom/Mob" otherwise; "AttackBtReal" under it; "Buttons/DashBt" under it
// with its children "Text" (seconds left of the recharge), "AccumTx" (charges ready) and
// "Gauge" (the recharge fill). The dash button's animation has the trigger "Fail".
//
// Still partial: only attack, dash and the pick-up key exist. Held attack input (button, key or
// pad button) calls CharController.AttackFunc at once and then every 0.1 s of game time until it
// is released. Until the key bindings are built the attack key is Space, the dash key left Shift
// and the pick-up key Z (the preset defaults), the pad's attack and dash buttons are South and
// East (the default mapping) and its pick-up button the interaction button West, and they are
// read whenever a keyboard or pad is attached. The picked-item notice only keeps the last item
// shown and counts the notices (no notice slots are drawn yet). The skill, potion, talk,
// pick-up and portal buttons, the unified action button, the inventory count, key hint boxes,
// rebinding and the paused-panel routing are not built yet.
#pragma once

#include "items/item_info.h"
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
    // The pick-up button, key or pad button: CharController.GetItemFunc.
    void ClickGetItemBt();
    // Shows the picked-item notice (icon and name) of the record; nothing for no item.
    void GetItemInfoView(const ItemInfo& item);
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
    // The item of the last picked-item notice, and how many notices were shown.
    ItemInfo lastItemInfoView;
    int itemInfoViewCount = 0;

private:
    rt::Routine AutoClickAttackRoutine();
};

// Creates the attack and dash buttons of both bottom-right layout groups below `canvas`'s
// "NormalPanel" (objects that exist already are reused). Call before the "GameManager"
// components are created: CharControlUI finds the widgets then.
void BuildCharControlHud(rt::GameObject& canvas);

}  // namespace game
