// The play-screen controls: the attack and dash buttons of the bottom-right group, the dash
// button's recharge widgets that the player's dash writes, the portal button, the 13 action keys
// in use with their stored form, the key hint boxes, and the routing of the attack, dash,
// pick-up and portal keys and pad buttons to the player and the portal panel.
//
// Widgets (below "Canvas"): the layout root "NormalPanel/RightBottom/Pc" on a desktop build,
// "NormalPanel/RightBottom/Mob" otherwise; "AttackBtReal" under it; "Buttons/DashBt" under it
// with its children "Text" (seconds left of the recharge), "AccumTx" (charges ready) and
// "Gauge" (the recharge fill); "RightPlusOptionBts/PortalBt" under it, hidden while the player
// stands in no portal, with its looks "Up" and "Down" (an arrow each, one shown). The dash
// button's animation has the trigger "Fail". A button's key hint box is its child "KeyBox" with
// the text "Tx".
//
// Keys: the 13 keys of slots 1..13 ("KeyAttackV2" .. "KeyInventoryToggleV2" in the plain
// preferences). Unless the player customised them ("KeysCustomized" 1), they follow the input
// manager's key preset and are stored from it; a stored 0 takes the arrows preset's key and is
// stored again.
//
// The portal: while the player stands in a portal (portalType 0..8), the portal button, the
// portal key, and the attack key and the pad's attack button (which then do not attack) toggle
// the portal panel (PortalUI on "GameManager"). While the panel is open, its keys go to it and
// nothing else reaches the player, whatever the time scale: the digits 1..9 choose a floor,
// Escape closes the move confirmation when it is open and the panel otherwise, the portal key
// closes the panel, and the attack key, Enter or the pad's attack button confirm (the portal's
// proposed floor, then the confirmation's OK).
//
// Still partial: of the routing only attack, dash, pick-up and portal exist. Held attack input
// (button, key or pad button) calls CharController.AttackFunc at once and then every 0.1 s of
// game time until it is released. The keys are the bound attack, dash, pick-up and portal keys;
// the pad buttons are the gamepad layer's attack, dash and interaction buttons (the interaction
// picks up), read only from a detected pad. The picked-item notice only keeps the last item shown
// and counts the notices (no notice slots are drawn yet). The skill, potion, talk, pick-up and
// quick-portal buttons, the unified action button, the inventory count, rebinding and the
// routing of the other paused panels are not built yet; of the key hint boxes only those of the
// attack, dash and portal buttons exist.
#pragma once

#include <array>
#include <string_view>

#include "items/item_info.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/input/keys.h"

namespace rt {
class GameObject;
class Image;
class Text;
}  // namespace rt

namespace game {

class CharController;
class GamepadManager;
class PlayerInfo;
class PortalUI;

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
    // Shows or hides the portal button and remembers the kind of the portal the player stands
    // in (-1 when hidden); the button shows its "Up" look for kinds 1, 5, 7 and 8 and its "Down"
    // look for 0, 4 and 6.
    void SettingPortalBt(bool on, int type);
    // The portal button or key: toggles the portal panel (PortalPanelOn(!panelOn)) unless a
    // special portal (a demon gate, a retry portal) is used instead.
    void ClickPortalBt();
    // Shows the picked-item notice (icon and name) of the record; nothing for no item.
    void GetItemInfoView(const ItemInfo& item);
    // Chooses the layout root for the input mode (the other group is hidden), then loads the
    // keys and rewrites the key hint boxes.
    void KeyboardSet();

    // Loads the 13 keys: from the input manager's preset unless customised, else as stored;
    // then replaces a stored 0 and rebuilds checkKey.
    void SetShortKeyStandPP();
    // Each key as stored, with the arrows preset's key as the default.
    void LoadCustomKeys();
    // The current movement scheme's key preset (the arrows preset without an input manager),
    // stored; the stored keys instead while "KeysCustomized" is 1. The argument is not used.
    void ApplyKeyPreset(int scheme);
    // A key of 0 takes its arrows-preset key; if any did, all 13 are stored.
    void ValidateAndFixKeys();
    // checkKey: 0, then the 13 keys in slot order.
    void UpdateCheckKeyArray();
    // Rewrites the key hint boxes: pad labels in gamepad mode with a pad connected, else key
    // labels; off PC the boxes hide while neither applies (no keyboard, no pad).
    void SetShortBasicKeyBox();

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
    rt::Ref<rt::GameObject> portalBt;
    rt::Ref<PortalUI> portalUI;
    bool attackOn = false;
    // The kind of the floor portal the player stands in (0..8), -1 when none.
    int portalType = -1;

    // The key numbers of slots 1..13.
    int keyAttack = 0;
    int keyQ = 0;
    int keyW = 0;
    int keyE = 0;
    int key1 = 0;
    int key2 = 0;
    int keyConversation = 0;
    int keyPortal = 0;
    int keyGetItem = 0;
    int keyChangeEquipment = 0;
    int keyDash = 0;
    int keyQuickShop = 0;
    int keyInventoryToggle = 0;
    // Slot 0 holds 0, slots 1..13 the keys (refusing a key that is bound already).
    std::array<int, 14> checkKey{};
    // "KeysCustomized" was 1 when the keys were last loaded.
    bool isCustomized = false;
    // The item of the last picked-item notice, and how many notices were shown.
    ItemInfo lastItemInfoView;
    int itemInfoViewCount = 0;

private:
    rt::Routine AutoClickAttackRoutine();
    // This frame's keys and pad buttons while the portal panel is open; `pads` is null unless a
    // pad is detected.
    void PortalPanelInput(PortalUI& portal, bool keys, const GamepadManager* pads);
    // The key of a stored key number.
    static rt::Key KeyOf(int number);
    // Shows the portal button's look for portalType.
    void SetPortalBtLook();
    void SaveKeys() const;
};

// Creates the attack, dash and portal buttons of both bottom-right layout groups below `canvas`'s
// "NormalPanel" (objects that exist already are reused). Call before the "GameManager"
// components are created: CharControlUI finds the widgets then.
void BuildCharControlHud(rt::GameObject& canvas);

}  // namespace game
