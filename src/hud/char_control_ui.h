// The play-screen controls: the buttons of the bottom-right group (attack, three weapon skills,
// two quick items, dash, quick shop, talk, pick-up, portal and quick portal), the unified action
// button, the 13 action keys in use with their stored form, the key hint boxes, five rotating
// pick-up toasts, the inventory count, and the routing of keys and pad buttons.
//
// Widgets (below "Canvas"): the layout root "NormalPanel/RightBottom/Pc" on a desktop build,
// "NormalPanel/RightBottom/Mob" otherwise. Under it: "AttackBtReal" with the action icons
// "Icon", "GetItemIcon", "ConversationIcon", "PortalDown", "PortalUp", "QuickGoHome" and
// "QuickGoDungeon" (one shown); under "Buttons" the skill buttons "WeaponSkillBt0".."2" (each
// with the countdown "Text", the cooldown fill "Gauge", the icon "Mask/Img" with the seal's
// "Mask/Img/Lock", and the animation trigger "Fail": a red flash and a shake), the quick item
// buttons "UseItemBt0" and "UseItemBt1", "QuickShopBt", and "DashBt" with "Text"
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
// The routing of keys and pad buttons is the input router (the marked block of the class,
// char_control_ui_router.cpp).
//
// Still partial: the attack button's key box has no key-label component of its own to switch
// off.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "items/item_info.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/input/keys.h"

namespace rt {
class GameObject;
class Image;
class Text;
}  // namespace rt

namespace game {

class ArtifactNavigation;
class CashShopNavigation;
class CashShopUI;
class CharController;
class DarkShopUI;
class EventShopUI;
class ControllerSettingUI;
class GamepadManager;
class GoddessNavigation;
class GoddessUI;
class InventoryManager;
class InventoryNavigation;
class InventoryUI;
class KeyChanger;
class MainCenterUI;
class PlayerDeath;
class PlayerDeathNavigation;
class PlayerInfo;
class PortalNavigation;
class PortalUI;
class QuestNavigation;
class QuestUI;
class QuickPortalManager;
class SettingUI;
class ShopNavigation;
class ShopUI;
class SkillManager;
class SkillNavigation;
class SlimeDungeonNavigation;
class SlimeDungeonPopupUI;
class StorageNavigation;
class StorageUI;
class TreasureChestNavigation;
class TreasureChestUI;
class UpgradeItemNavigation;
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

    // ---------------------------------------------------------------- input router
    // (char_control_ui_router.cpp) The one place where keys and pad buttons become actions; touch
    // calls the handlers above directly. Each frame is decided afresh from the time scale (above
    // 0.1 play runs; 0.1 or below, tutorial slow motion included, a panel has the input), the
    // gamepad mode, the keyboard's presence and the panels' open flags. In order:
    //   1. the inventory count is rewritten when the bag's count or capacity changed;
    //   2. nothing while the real tower's reward or the demon gate blocks input;
    //   3. keyboard menu navigation (not in gamepad mode, paused, menu open): the option filter's
    //      navigator, else the selected tab's navigator (inventory, skills, artifacts), else Q / E
    //      step the tabs (not while a key capture runs: the capture takes them);
    //   4. in gamepad mode the pad path (HandleGamepadInput) takes the frame, and no key counts;
    //   5. nothing more without a keyboard (KeyboardChecker::keyboardOn);
    //   6. play runs: nothing while the player is dead or a tutorial modal is open; otherwise the
    //      first gameplay key pressed acts, only that one (attack, skills 1..3, quick items 1 and 2,
    //      dash, quick shop, pick-up, Escape for the menu, inventory, equipment preset);
    //   7. paused: the first open panel of the chain takes the frame (start panel, slime dungeon
    //      popup and result, portal panel, death panel, stage shop, dark shop, event shop, goddess,
    //      menu hub, upgrade, storage, quests, quick quest, treasure chest); its row ends the frame
    //      or goes on to 8;
    //   8. the talk key talks, else the portal key uses a special portal, a portal or a quick
    //      portal on the action button; a released attack or skill key ends its repeat.
    // One Escape closes one thing: a navigator that used the frame's confirm or cancel
    // (cancelConsumed), a rebinding popup, layout editor or options dialog that consumed it this
    // frame (their frame markers) keep the router from closing anything more with it. A panel or
    // navigator the host lacks is skipped: its step does nothing and the row goes on.
    //
    // While the start panel holds the game (startPanelGate), the router only hands it Escape, the
    // attack key and the pad's attack and cancel, and nothing else acts.

    // The menu tabs in the order they stand on screen: information, character skills, inventory,
    // artifacts, Zirl shop, settings.
    static constexpr std::array<int, 6> tabVisualOrder{0, 1, 2, 5, 3, 4};

    // The pad path: in gamepad mode it replaces the keyboard path for the frame. Paused: the
    // panel chain in pad terms (every row ends the frame); play runs and the player alive, no
    // tutorial modal open: the gameplay buttons, every one tested in order (several can act).
    void HandleGamepadInput();
    void HandleGameplayGamepadInput();
    void HandleUIGamepadInput();
    // Selects the tab one place left (-1) or right (+1) of the selected one in tabVisualOrder;
    // nothing past either end (the selection does not wrap).
    void SwitchMainTabVisual(int dir);
    // The inventory key: the menu opens on the inventory; on the inventory it closes; on another
    // tab it switches to the inventory. Nothing without a menu hub.
    void ToggleInventoryPanel();
    // A popup of the inventory screen, or the equipment option filter, is open.
    bool IsAnyMenuSubPopupOpen() const;

    // The start panel's part, set by the start panel: isOpen while it holds the game behind it,
    // close asks it to start play (it refuses while its start-up gate is closed). Unset: no start
    // panel.
    struct StartPanelGate {
        std::function<bool()> isOpen;
        std::function<void()> close;
    };
    StartPanelGate startPanelGate;

    // Set and cleared by the slime dungeon's result popup while it is shown.
    bool slimeResultPopupOn = false;

    rt::Ref<PlayerDeath> playerDeath;
    rt::Ref<EventShopUI> eventShopUI;
    rt::Ref<SlimeDungeonPopupUI> slimeDungeonPopupUI;
    rt::Ref<TreasureChestUI> treasureChestUI;
    rt::Ref<MainCenterUI> mainCenterUI;
    rt::Ref<CashShopUI> cashShopUI;
    rt::Ref<SettingUI> settingUI;
    rt::Ref<KeyChanger> keyChanger;
    rt::Ref<PortalNavigation> portalNavigation;
    rt::Ref<PlayerDeathNavigation> playerDeathNavigation;
    rt::Ref<QuestNavigation> questNavigation;
    rt::Ref<UpgradeItemNavigation> upgradeItemNavigation;
    rt::Ref<StorageNavigation> storageNavigation;
    rt::Ref<SkillNavigation> skillNavigation;
    rt::Ref<ArtifactNavigation> artifactNavigation;
    rt::Ref<GoddessNavigation> goddessNavigation;
    rt::Ref<CashShopNavigation> cashShopNavigation;
    rt::Ref<ShopNavigation> shopNavigation;
    rt::Ref<TreasureChestNavigation> treasureChestNavigation;
    rt::Ref<SlimeDungeonNavigation> slimeDungeonNavigation;
    rt::Ref<InventoryNavigation> inventoryNavigation;

private:
    // What a row of the chain leaves for the rest of the frame.
    enum class Next { End, Step8 };
    // Takes the router's panels and navigators from the host (awake).
    void CacheRouterReferences();
    // Step 3; true when the frame ends there.
    bool KeyboardMenuNavigation();
    void GameplayKeys();
    // The keyboard chain: the first open panel's row; Step8 also when no panel is open.
    Next PausedChain();
    Next PortalRow(PortalUI& portal);
    template <class Shop>
    Next ShopRow(Shop& shop);
    Next EventShopRow(EventShopUI& shop);
    Next GoddessRow(GoddessUI& goddess);
    Next MenuHubRow(MainCenterUI& menu);
    Next SettingsTabEscape(MainCenterUI& menu);
    Next SettingsTabCapture(MainCenterUI& menu);
    Next StorageRow(StorageUI& storage);
    Next QuestRow(QuestUI& quest);
    Next TreasureChestRow(TreasureChestUI& chest);
    void TalkAndPortalKeys();
    // Ends a held attack or skill whose key (or, with `pads`, whose pad button) was released
    // this frame.
    void ReleaseHeldActions(const GamepadManager* pads);
    // Closes the first open inventory popup (jewel, grade information, grade reset, slot
    // expansion, item detail); false when none is open.
    bool CloseFirstInventoryPopup();
    // Closes the first open of the settings tab's popups (smart drop, contact, light fix, cloud,
    // language, layout editor); false when none is open.
    bool CloseFirstSettingsPopup(ControllerSettingUI* layout);
    // The shops' Escape with the item detail popup open: the grade information, else the grade
    // reset popup, else the detail popup closes.
    template <class Shop>
    void CloseShopDetail(Shop& shop);
    // The pad's row of the menu hub.
    void GamepadMenuHub(MainCenterUI& menu, const GamepadManager& pads);
    // The pad rows of the chain's other panels, in chain order; false when none of them took
    // the frame (none open, or the menu hub, which stands between them, is open).
    bool GamepadPanelRows(const GamepadManager& pads);
    // Shows the reward ad of the treasure chest (its "AdsBt"), unless the bonus is taken.
    void TreasureChestAd(TreasureChestUI& chest);
    // ---------------------------------------------------------------- end of input router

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

// Where BuildCharControlHud puts each of the nine movable buttons of a group: the centre of the
// button (for "RightPlusOptionBts", the lower right corner of the proximity buttons' block) from
// the screen's lower right corner, in canvas units, and the button's side (0 for the block).
struct HudButtonPlace {
    const char* name;
    rt::Vec2 position;
    float size;
};
const std::array<HudButtonPlace, 9>& HudButtonPlaces();

}  // namespace game
