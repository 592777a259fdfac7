// What is in reach: the proximity buttons, the unified action button, talking, the portal
// button and the portal panel's keys.
#include <algorithm>
#include <array>

#include "dungeon/portal_ui.h"
#include "hud/char_control_ui.h"
#include "input/gamepad_manager.h"
#include "input/keyboard_checker.h"
#include "input/new_input.h"
#include "navigation/panel_navigation.h"
#include "navigation/storage_navigation.h"
#include "otherworld/goddess_ui.h"
#include "platform/core/game_object.h"
#include "progression/quest_ui.h"
#include "screens/storage_ui.h"
#include "screens/upgrade_item_ui.h"
#include "settings/settings.h"
#include "shops/dark_shop_ui.h"
#include "shops/shop_ui.h"

namespace game {

namespace {

// The portal kinds whose button shows the way up; 0, 4 and 6 show the way down.
bool LooksUp(int type) { return type == 1 || type == 5 || type == 7 || type == 8; }
// This is not the negation of LooksUp: kinds 2 and 3 fail both tests, so they raise neither
// direction flag and show neither look.
bool LooksDown(int type) { return type == 0 || type == 4 || type == 6; }

// The attack button's icon child of each action, by nowAttackBtType.
constexpr std::array<const char*, 7> kAttackBtIcons{"Icon",     "GetItemIcon", "ConversationIcon", "PortalDown",
                                                    "PortalUp", "QuickGoHome", "QuickGoDungeon"};

// Takes null so that the result of a find, or of an empty Ref, can be passed straight in.
void SetActive(rt::GameObject* go, bool on) {
    if (go) go->setActive(on);
}

void SetChildren(rt::GameObject* bt, bool on) {
    if (!bt) return;
    for (rt::GameObject* child : bt->children()) child->setActive(on);
}

}  // namespace

// Asked afresh at each call, because the setting can change during play. The proximity flags are
// kept in both modes, so RefreshProximityWidgets can rebuild the widgets from them after a switch.
bool CharControlUI::UnifiedMode() { return KeyboardChecker::isPC || Settings::UnifiedActionButton(); }

// ---------------------------------------------------------------------------------------------
// Proximity reports

void CharControlUI::SettingConversationBt(bool on) {
    // Leaving a zone never entered (or left twice) must not hide the next zone entered.
    const int before = conversationCnt;
    // The count handles overlapping zones: entering two gives 2, leaving one gives 1 and talking
    // stays possible, leaving the other gives 0. A stray leave at 0 stays at 0, so the next entry
    // counts as 1.
    conversationCnt = std::max(0, conversationCnt + (on ? 1 : -1));
    // Only the step from 1 to 0 resets the type. A stray leave at 0 therefore keeps a type that
    // SetConversationType has already set for the zone about to be entered.
    if (before == 1 && conversationCnt == 0) conversationType = 0;
    conversationOn = conversationCnt > 0;
    if (UnifiedMode())
        SettingAttackBtChangeImage();
    else
        SetActive(conversationBt.get(), conversationOn);
}

void CharControlUI::SettingGetItemBt(bool on) {
    if (UnifiedMode()) {
        // A repeated report cannot change which action ranks highest, so the icon is not chosen
        // again.
        if (on == getItemOn) return;
        getItemOn = on;
        SettingAttackBtChangeImage();
        return;
    }
    getItemOn = on;
    SetActive(getItemBt.get(), on);
}

void CharControlUI::SettingPortalBt(bool on, int type) {
    // The type is not looked at here: off reports pass 0, which LooksDown would take for a portal
    // down. Both directions are cleared because the report does not tell which one was left.
    if (!on) {
        portalUpOn = false;
        portalDownOn = false;
        portalType = -1;
        if (UnifiedMode())
            SettingAttackBtChangeImage();
        else
            SetPortalBtLook();
        return;
    }
    const bool up = LooksUp(type);
    const bool down = LooksDown(type);
    // Stored before the flags are compared, so a change from kind 1 to kind 5 is recorded even
    // though both lead up and the icon stays the same.
    portalType = type;
    if (UnifiedMode()) {
        // The icon is chosen again only when a flag newly rises. The flags add up until the next
        // off report, so both can be set at once; the upward portal then wins.
        if ((up && !portalUpOn) || (down && !portalDownOn)) {
            portalUpOn = portalUpOn || up;
            portalDownOn = portalDownOn || down;
            SettingAttackBtChangeImage();
        }
        return;
    }
    portalUpOn = portalUpOn || up;
    portalDownOn = portalDownOn || down;
    SetPortalBtLook();
}

void CharControlUI::SettingQuickPortalBt(bool on, int type) {
    quickPortalType = type;
    // Kind 99 leads home and kind 100 to the dungeon. The 0 of an off report also reads as home,
    // so the code that raises a flag is reached only for on reports.
    const bool home = type < 100;
    if (!on) {
        quickPortalGoHomeOn = false;
        quickPortalGoDungeonOn = false;
    }
    if (UnifiedMode()) {
        if (!on) {
            SettingAttackBtChangeImage();
            return;
        }
        bool& flag = home ? quickPortalGoHomeOn : quickPortalGoDungeonOn;
        if (flag) return;
        flag = true;
        SettingAttackBtChangeImage();
        return;
    }
    rt::GameObject* bt = quickPortalBt.get();
    if (!on) {
        // The two looks are hidden along with the button, so neither is left showing from the last
        // portal when the button returns.
        SetChildren(bt, false);
        SetActive(bt, false);
        return;
    }
    (home ? quickPortalGoHomeOn : quickPortalGoDungeonOn) = true;
    if (bt) {
        SetActive(bt->find("GoHome"), home);
        SetActive(bt->find("GoDungeon"), !home);
    }
    SetActive(bt, true);
}

// ---------------------------------------------------------------------------------------------
// The unified action button

void CharControlUI::SettingAttackBtChangeImage() {
    // Tests run from the highest action down. With an item and a downward portal in reach the
    // result is PortalDown (3); once the portal flag falls, the next call gives GetItem (1).
    const int next = quickPortalGoDungeonOn ? QuickGoDungeon
                     : quickPortalGoHomeOn  ? QuickGoHome
                     : portalUpOn           ? PortalUp
                     : portalDownOn         ? PortalDown
                     : conversationOn       ? Conversation
                     : getItemOn            ? GetItem
                                            : Attack;
    // This shortcut relies on the visible icon matching nowAttackBtType. Where the two can differ,
    // after a layout change, ShowAttackBtIcon sets every icon instead.
    if (next == nowAttackBtType) return;
    if (rt::GameObject* bt = attackBt.get()) {
        SetActive(bt->find(kAttackBtIcons[static_cast<std::size_t>(nowAttackBtType)]), false);
        SetActive(bt->find(kAttackBtIcons[static_cast<std::size_t>(next)]), true);
    }
    nowAttackBtType = next;
    if (KeyboardChecker::isPC) SetAttackShortKeyBox(next);
}

void CharControlUI::ShowAttackBtIcon() {
    rt::GameObject* bt = attackBt.get();
    if (!bt) return;
    // The loop index is the action number, so the order of kAttackBtIcons must stay that of
    // AttackBtType.
    for (std::size_t i = 0; i < kAttackBtIcons.size(); ++i)
        SetActive(bt->find(kAttackBtIcons[i]), static_cast<int>(i) == nowAttackBtType);
}

void CharControlUI::RefreshProximityWidgets() {
    if (UnifiedMode()) {
        SetActive(conversationBt.get(), false);
        SetActive(getItemBt.get(), false);
        SetActive(portalBt.get(), false);
        SetActive(quickPortalBt.get(), false);
        ShowAttackBtIcon();
        return;
    }
    // Separate buttons: the attack button always attacks.
    const int kept = nowAttackBtType;
    // ShowAttackBtIcon reads the member, so it is set to Attack for that one call and then put
    // back. The action chosen earlier is not lost by the redraw.
    nowAttackBtType = Attack;
    ShowAttackBtIcon();
    nowAttackBtType = kept;
    SetActive(conversationBt.get(), conversationOn);
    SetActive(getItemBt.get(), getItemOn);
    SetPortalBtLook();
    rt::GameObject* quick = quickPortalBt.get();
    const bool quickOn = quickPortalGoHomeOn || quickPortalGoDungeonOn;
    if (quick) {
        SetActive(quick->find("GoHome"), quickPortalGoHomeOn);
        // With both flags set the home look wins here, so that the button never shows two looks
        // together.
        SetActive(quick->find("GoDungeon"), quickPortalGoDungeonOn && !quickPortalGoHomeOn);
    }
    SetActive(quick, quickOn);
}

// ---------------------------------------------------------------------------------------------
// Talking

void CharControlUI::ClickConversationBt() {
    switch (conversationType) {
        case 1:
            if (ShopUI* shop = shopUI.get()) shop->SetShopPanel(!shop->panelOn);
            break;
        case 2:
            if (QuestUI* quest = questUI.get()) {
                // panelOn is read again after the call, so the navigator follows the state the
                // panel really took, not the one asked for.
                quest->SetQuestPanel(!quest->panelOn);
                // The panel's cursor starts with the panel and stops with it.
                if (QuestNavigation* nav = questNavigation.get()) quest->panelOn ? nav->Activate() : nav->Deactivate();
            }
            break;
        case 3:
            if (UpgradeItemUI* upgrade = upgradeItemUI.get()) upgrade->SetUpgradeItemPanel(!upgrade->panelOn);
            break;
        case 4:
            if (DarkShopUI* shop = darkShopUI.get()) shop->SetShopPanel(!shop->panelOn);
            break;
        case 5:
            if (StorageUI* storage = storageUI.get()) {
                storage->SetStoragePanel(!storage->panelOn);
                // The panel's cursor starts on its first places, or lets go.
                if (StorageNavigation* nav = storageNavigation.get()) {
                    if (storage->panelOn) nav->Activate();
                    else nav->Deactivate();
                }
            }
            break;
        case 6:
            if (GoddessUI* goddess = goddessUI.get()) {
                goddess->SetGoddessPanelOn(!goddess->panelOn);
                if (GoddessNavigation* nav = goddessNavigation.get()) goddess->panelOn ? nav->Activate() : nav->Deactivate();
            }
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// The portal

void CharControlUI::SetPortalBtLook() {
    rt::GameObject* bt = portalBt.get();
    if (!bt) return;
    // A portalType of 0 is a real kind, so "none in reach" is tested as below 0.
    if (portalType < 0 || UnifiedMode()) {
        SetChildren(bt, false);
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
    // A special portal is tried only while the panel is closed; a press with the panel open goes
    // straight to closing it.
    if (!portal->panelOn && portal->TryUseSpecialPortal()) return;
    portal->PortalPanelOn(!portal->panelOn);
}


}  // namespace game
