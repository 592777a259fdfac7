// The play-screen controls: the buttons of the bottom-right group (attack, three weapon skills,
// two quick items, dash, quick shop, talk, pick-up, portal and quick portal), the unified action
// button, the 13 action keys in use with their stored form, the key hint boxes, five rotating
// pick-up toasts, the inventory count, and the routing of keys and pad buttons.
//
// Widgets (below "Canvas"): the layout root "NormalPanel/RightBottom/Pc" on a desktop build,
// "NormalPanel/RightBottom/Mob" otherwise. Under it: "AttackBtReal" with the action icons
// "Icon", "GetItemIcon", "ConversationIcon", "PortalDown", "PortalUp", "QuickGoHome" and
// "QuickGoDungeon" (one shown); under "Buttons" the skill buttons "WeaponSkillBt0".."2", the
// quick item buttons "UseItemBt0" and "UseItemBt1", "QuickShopBt", and "DashBt" with "Text"
// (seconds left of the recharge), "AccumTx" (charges ready), "Gauge" (the recharge fill) and the
// animation trigger "Fail"; under "RightPlusOptionBts" the proximity buttons "ConversationBt",
// "GetItemBt", "PortalBt" (looks "Up" and "Down") and "QuickPortalBt" (looks "GoHome" and
// "GoDungeon"). Each of those 12 buttons has a key hint box "KeyBox" with the text "Tx". Toasts:
// "NormalPanel/GetItemPanel" with the slots "GetItemInfo0".."4" (each an "Image" and a "Text") and
// the inventory count "NowInvenSlotNum" (its "Text").
//
// Unified mode (on PC, or with Settings::UnifiedActionButton): what is in reach changes the
// attack button's icon (nowAttackBtType, the highest of: quick portal to the dungeon 6, home 5,
// portal up 4, down 3, NPC 2, item 1, else attack 0) and the attack button performs it; the
// attack key performs it only with the setting on. Separate-button mode (touch with the setting
// off): each kind in reach shows its own button, and the attack button always attacks.
//
// Keys: the 13 keys of slots 1..13 ("KeyAttackV2" .. "KeyInventoryToggleV2" in the plain
// preferences). Unless the player customised them ("KeysCustomized" 1), they follow the input
// manager's key preset and are stored from it; a stored 0 takes the arrows preset's key and is
// stored again.
//
// Held attack or skill input (button, key or pad button) acts at once and then every 0.1 s of
// game time until it is released, so pausing halts it.
//
// The routing: while the portal panel is open, its keys go to it and nothing else reaches the
// player, whatever the time scale: the digits 1..9 choose a floor, Escape closes the move
// confirmation when it is open and the panel otherwise, the portal key closes the panel, and the
// attack key, Enter or the pad's attack button confirm. Otherwise, with the time scale above 0.1
// and the player alive, the first gameplay key pressed acts (attack, skills 1..3, quick items
// 1 and 2, dash, quick shop, pick-up), and every mapped pad button acts (the interaction button:
// quick portal, else portal, else NPC, else item in reach); then, at any time scale, the talk key
// talks and the portal key uses the portal or quick portal on the action button. Pad buttons
// count only from a detected pad.
//
// Still partial: the routing is a stand-in that knows only the portal panel; the other paused
// panels, the menu, inventory and equipment keys, the panels' navigators and rebinding are not
// built yet. The attack button's key box has no key-label component of its own to switch off.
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
class DarkShopUI;
class GamepadManager;
class GoddessUI;
class InventoryManager;
class InventoryUI;
class PlayerInfo;
class PortalUI;
class QuestUI;
class QuickPortalManager;
class ShopUI;
class SkillManager;
class StorageUI;
class UpgradeItemUI;

class CharControlUI : public rt::Component {
public:
    // The actions of the unified action button, in rising priority.
    enum AttackBtType : int {
        Attack = 0, GetItem = 1, Conversation = 2, PortalDown = 3, PortalUp = 4,
        QuickGoHome = 5, QuickGoDungeon = 6,
    };
    static constexpr int getItemMax = 5;

    // Attack button pressed: in unified mode its current action, else (and for Attack) the
    // attack repeat. Released: AttackFuncEnd.
    void ClickAttackBt();
    void AttackFuncEnd();
    // The attack key or the pad's attack button: as ClickAttackBt, but the current action
    // replaces the attack only with the unified action setting on.
    void AttackPcSpaceBar();
    // Weapon skill button `sk` (0..2) pressed: the skill repeat casts slot `sk` (a second skill
    // pressed while one is held only changes the slot). Released: SkillFuncEnd.
    void ClickSkillBt(int sk);
    void SkillFuncEnd();
    // The dash button, key or pad button.
    void ClickDashBt();
    // The pick-up button, key or pad button: CharController.GetItemFunc.
    void ClickGetItemBt();
    // The quick portal button: QuickPortalManager.UseQuickPortal.
    void ClickQuickPortalBt();
    // The talk button or key: toggles the panel of conversationType (1 stage shop, 2 quests,
    // 3 upgrade, 4 dark shop, 5 storage, 6 goddess; other values nothing).
    void ClickConversationBt();
    // The portal button or key: toggles the portal panel (PortalPanelOn(!panelOn)) unless a
    // special portal (a demon gate, a retry portal) is used instead.
    void ClickPortalBt();

    // Proximity reports. Talk counts the zones the player is in (never below 0; leaving the last
    // resets conversationType); the others set their flags. Portal kinds 1, 5, 7 and 8 lead up,
    // 0, 4 and 6 down; quick portal kinds below 100 lead home. Every "off" report passes 0.
    void SettingConversationBt(bool on);
    void SettingGetItemBt(bool on);
    void SettingPortalBt(bool on, int type);
    void SettingQuickPortalBt(bool on, int type);
    void SetConversationType(int t) { conversationType = t; }
    int GetPortalType() const { return portalType; }
    // On PC, or with the unified action setting on.
    static bool UnifiedMode();

    // Shows the pick-up toast of the record in the next of the five slots for 5 s of game time
    // (ten ticks of 0.5 s); nothing for no item.
    void GetItemInfoView(const ItemInfo& item);
    // Shows or hides the inventory count ("12 / 30"), rewriting it when shown.
    void SetNowInvenSlotNum(bool on);
    void UpdateNowInvenSlotNum();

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
    // On PC with the unified action setting off: the attack button's box shows the input of
    // action `n` (its key, or the pad's attack or interaction button).
    void SetAttackShortKeyBox(int n);
    // Switches the keyboard movement scheme between arrows and WASD (with an input manager).
    void ToggleMovementScheme();
    // The shift, alt, ctrl and command keys of both sides (51..58) and caps lock (72).
    static bool IsModifier(int key) { return (key >= 51 && key <= 58) || key == 72; }

    void awake() override;
    void start() override;
    // Deactivation ends the routines: their running flags go off with them.
    void onDisable() override;
    void update() override;

    rt::Ref<CharController> charController;
    rt::Ref<PlayerInfo> pInfo;
    rt::Ref<SkillManager> skillManager;
    rt::Ref<PortalUI> portalUI;
    rt::Ref<ShopUI> shopUI;
    rt::Ref<DarkShopUI> darkShopUI;
    rt::Ref<QuestUI> questUI;
    rt::Ref<UpgradeItemUI> upgradeItemUI;
    rt::Ref<StorageUI> storageUI;
    rt::Ref<GoddessUI> goddessUI;
    rt::Ref<QuickPortalManager> quickPortalManager;
    rt::Ref<InventoryManager> inventoryManager;
    rt::Ref<InventoryUI> inventoryUI;

    rt::Ref<rt::GameObject> nowPlatformRightBottomTf;
    rt::Ref<rt::GameObject> attackBt;
    rt::Ref<rt::GameObject> conversationBt;
    rt::Ref<rt::GameObject> getItemBt;
    rt::Ref<rt::GameObject> portalBt;
    rt::Ref<rt::GameObject> quickPortalBt;
    rt::Ref<rt::GameObject> dashBt;
    rt::Ref<rt::Text> dashTx;
    rt::Ref<rt::Text> dashAccumTx;
    rt::Ref<rt::Image> dashGauge;
    rt::Ref<rt::GameObject> nowInvenSlotNumTf;
    rt::Ref<rt::Text> nowInvenSlotNumTx;
    // The count and capacity last written into the inventory count; -1 before.
    int shownInventoryCount = -1;
    int shownInventoryCapacity = -1;

    // The toast area and its slots, each slot's seconds left, and the slot the next toast uses.
    rt::Ref<rt::GameObject> getItemInfoParent;
    std::array<rt::Ref<rt::GameObject>, getItemMax> getItemInfoObjs{};
    std::array<float, getItemMax> getItemViewTimer{};
    int getItemCnt = 0;
    bool itemInfoViewTimerOn = false;

    int conversationCnt = 0;
    int conversationType = 0;
    bool conversationOn = false;
    bool getItemOn = false;
    bool portalUpOn = false;
    bool portalDownOn = false;
    bool quickPortalGoHomeOn = false;
    bool quickPortalGoDungeonOn = false;
    // The kind of the floor portal in reach (0..8), -1 when none; of the quick portal in reach.
    int portalType = -1;
    int quickPortalType = 0;
    int nowAttackBtType = Attack;

    bool attackOn = false;
    bool skillOn = false;
    int skNum = 0;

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

private:
    rt::Routine AutoClickAttackRoutine();
    rt::Routine AutoClickSkillRoutine();
    rt::Routine ItemInfoViewTimerRoutine();
    // The current action of the unified action button (its attack included).
    void PerformAttackBtAction();
    // Re-chooses nowAttackBtType from the flags and shows its icon.
    void SettingAttackBtChangeImage();
    // Shows the icon child of nowAttackBtType on the attack button and hides the others.
    void ShowAttackBtIcon();
    // This frame's keys and pad buttons while the portal panel is open; `pads` is null unless a
    // pad is detected.
    void PortalPanelInput(PortalUI& portal, bool keys, const GamepadManager* pads);
    // The gameplay keys and pad buttons (time scale above 0.1, player alive).
    void GameplayInput(bool keys, const GamepadManager* pads);
    // The key of a stored key number.
    static rt::Key KeyOf(int number);
    // Shows the portal button's look for portalType.
    void SetPortalBtLook();
    // After a layout change: in unified mode the proximity buttons hide and the attack button
    // shows its action's icon; otherwise each proximity button shows as its flags say.
    void RefreshProximityWidgets();
    void SaveKeys() const;
};

// Creates the buttons of both bottom-right layout groups, the toast area and the inventory count
// below `canvas`'s "NormalPanel" (objects that exist already are reused). Call before the
// "GameManager" components are created: CharControlUI finds the widgets then.
void BuildCharControlHud(rt::GameObject& canvas);

}  // namespace game
