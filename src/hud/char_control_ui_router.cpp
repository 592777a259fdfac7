// The input router of CharControlUI: keys and pad buttons to actions (see the router block of
// char_control_ui.h for the order of a frame).
#include <array>

#include "artifacts/artifact_ui.h"
#include "demonrealm/demon_gate_manager.h"
#include "dungeon/portal_ui.h"
#include "dungeon/quick_portal_manager.h"
#include "dungeon/real_tower_reward_ui.h"
#include "dungeon/slime_dungeon_popup_ui.h"
#include "effects/auto_sell_rating_ui.h"
#include "effects/auto_use_potion_ui.h"
#include "hud/char_control_ui.h"
#include "hud/localization_manager.h"
#include "hud/main_center_ui.h"
#include "hud/message_popup_ui.h"
#include "hud/pause_and_touch_start_ui.h"
#include "input/controller_setting_ui.h"
#include "input/gamepad_manager.h"
#include "input/key_changer.h"
#include "input/key_prefs.h"
#include "input/keyboard_checker.h"
#include "input/new_input.h"
#include "items/inventory_manager.h"
#include "navigation/inventory_navigation.h"
#include "navigation/cash_shop_navigation.h"
#include "navigation/panel_navigation.h"
#include "navigation/shop_navigation.h"
#include "navigation/portal_navigation.h"
#include "otherworld/goddess_ui.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/keyboard.h"
#include "platform/input/keys.h"
#include "player/char_controller.h"
#include "player/player_death.h"
#include "player/player_info.h"
#include "progression/quest_ui.h"
#include "save/cloud_ui.h"
#include "screens/equipments_filter_ui.h"
#include "screens/inventory_ui.h"
#include "screens/storage_ui.h"
#include "screens/treasure_chest_ui.h"
#include "screens/upgrade_item_ui.h"
#include "settings/legacy_option_modal_navigator.h"
#include "settings/setting_ui.h"
#include "settings/settings_panel.h"
#include "shops/cash_shop_ui.h"
#include "shops/dark_shop_ui.h"
#include "shops/event_shop_ui.h"
#include "shops/rewarded_ads_button.h"
#include "shops/shop_ui.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {

namespace {

// The controller settings panel is open over the menu.
bool ControllerPanelOpen(const rt::GameObject& host) {
    // Looked up at each call; a host without the component counts as having the panel closed.
    const ControllerSettingUI* layout = host.getComponent<ControllerSettingUI>();
    return layout && layout->controllerSettingPanelOn;
}

// Fixed keys, by legacy code (a digit matches the digit row and the keypad).
constexpr int kEscape = 27;
constexpr int kSlash = 47;
// Digit d has the code kDigit0 + d, so the digit loops below turn 1 to 9 into the codes 49 to 57.
constexpr int kDigit0 = 48;
constexpr int kLetterA = 97;
constexpr int kLetterS = 115;
// Escape's key number, never captured.
constexpr int kEscapeKeyNumber = 60;
// Pad buttons named by number: the d-pad's left and right, the North face button.
constexpr int kDpadLeft = 2;
// These d-pad and North numbers are passed to GetButtonDown directly and not taken from
// buttonMapping, so rebinding the gameplay buttons does not move them.
constexpr int kDpadRight = 3;
constexpr int kNorth = 4;
// The pad buttons a capture takes, first pressed first: South, North, East, West, the shoulders,
// the triggers, the d-pad (left, right, up, down), Select, the stick presses. The right trigger
// is the fixed cancel, which ends the capture before this list is read; Start is never taken.
constexpr std::array<int, 15> kCapturedButtons{6, 4, 5, 7, 10, 11, 32, 33, 2, 3, 0, 1, 13, 8, 9};
constexpr const char* kTreasureChestAdPath = "Canvas/TreasureChestPanel/Popup/Popup/MenuButtons/AdsBt";

// Down and Up take key numbers, the form in which the bindings are stored, while Fixed takes
// legacy codes. The two numberings differ: Escape is key number 60 but legacy code 27, so passing
// one kind to the other function tests a different key.
bool Down(int keyNumber) { return NewInput::KDown(static_cast<rt::Key>(keyNumber)); }
bool Up(int keyNumber) { return NewInput::KUp(static_cast<rt::Key>(keyNumber)); }
bool Fixed(int legacyCode) { return NewInput::KDown(static_cast<KeyCode>(legacyCode)); }
// A time scale of exactly 0.1 counts as paused, so slow motion at that value sends the frame to
// the panel chain and not to the gameplay keys.
bool Paused() { return rt::Time::timeScale() <= 0.1f; }

// Runs the navigator when the host has it; true when it used this frame's confirm or cancel.
template <class Nav>
bool Navigate(const rt::Ref<Nav>& ref) {
    Nav* nav = ref.get();
    if (!nav) return false;
    // The order matters: the navigator has to handle the frame's input first, as only then can it
    // answer whether it used the confirm or cancel.
    nav->HandleNavigation();
    return nav->ConsumedThisFrame();
}

// Asks without running the navigator. It is meant for one that has already run this frame, such as
// the artifact navigator, which would otherwise handle the same press twice.
template <class Nav>
bool ConsumedThisFrame(const rt::Ref<Nav>& ref) {
    const Nav* nav = ref.get();
    return nav && nav->ConsumedThisFrame();
}

template <class Nav>
void Deactivate(const rt::Ref<Nav>& ref) {
    if (Nav* nav = ref.get()) nav->Deactivate();
}

// A component the host lacks gives an empty Ref, which is why each use in the router tests get()
// before calling anything.
template <class T>
rt::Ref<T> OnHost(rt::GameObject& host) {
    return rt::Ref<T>(host.getComponent<T>());
}

}  // namespace

void CharControlUI::CacheRouterReferences() {
    rt::GameObject& host = gameObject();
    // The scene's start panel, unless a caller set another gate.
    if (!startPanelGate.isOpen)
        startPanelGate = {[] { return PauseAndTouchStartUI::HoldsGame(); },
                          [] {
                              // The panel is looked up when the gate is called, not when it is
                              // set, so the gate holds no pointer to a panel that may be gone by
                              // then.
                              if (PauseAndTouchStartUI* panel = PauseAndTouchStartUI::Instance()) panel->SetPanel(false);
                          }};
    playerDeath = OnHost<PlayerDeath>(host);
    eventShopUI = OnHost<EventShopUI>(host);
    slimeDungeonPopupUI = OnHost<SlimeDungeonPopupUI>(host);
    treasureChestUI = OnHost<TreasureChestUI>(host);
    mainCenterUI = OnHost<MainCenterUI>(host);
    cashShopUI = OnHost<CashShopUI>(host);
    settingUI = OnHost<SettingUI>(host);
    keyChanger = OnHost<KeyChanger>(host);
    portalNavigation = OnHost<PortalNavigation>(host);
    playerDeathNavigation = OnHost<PlayerDeathNavigation>(host);
    questNavigation = OnHost<QuestNavigation>(host);
    upgradeItemNavigation = OnHost<UpgradeItemNavigation>(host);
    storageNavigation = OnHost<StorageNavigation>(host);
    skillNavigation = OnHost<SkillNavigation>(host);
    artifactNavigation = OnHost<ArtifactNavigation>(host);
    goddessNavigation = OnHost<GoddessNavigation>(host);
    cashShopNavigation = OnHost<CashShopNavigation>(host);
    shopNavigation = OnHost<ShopNavigation>(host);
    treasureChestNavigation = OnHost<TreasureChestNavigation>(host);
    slimeDungeonNavigation = OnHost<SlimeDungeonNavigation>(host);
    inventoryNavigation = OnHost<InventoryNavigation>(host);
}

// ---------------------------------------------------------------------------------------------
// The frame

void CharControlUI::update() {
    // The shown values start at -1, so even a first count of 0 differs and is written. This stands
    // before the blocking test, so the number stays current while input is blocked.
    if (const InventoryManager* bag = inventoryManager.get();
        bag && (bag->GetCurInvenNum() != shownInventoryCount || bag->GetMaxInvenNum() != shownInventoryCapacity))
        UpdateNowInvenSlotNum();
    if (RealTowerRewardUI::BlocksInput() || DemonGateManager::BlocksInput()) return;

    const GamepadManager* pads = GamepadManager::Instance();
    // Without a GamepadManager this is false and the frame takes the keyboard path. Where it is
    // true, pads is not null, which the code below relies on.
    const bool padMode = pads && pads->GetCurrentMode() == GamepadManager::InputMode::Gamepad;

    // A release ends a held attack or skill whatever else the frame does (a panel, the talk or
    // portal key, the player's death), so that no repeat goes on after its key or button is up.
    ReleaseHeldActions(padMode ? pads : nullptr);

    // The start panel holds the game: only its own start inputs reach it.
    if (startPanelGate.isOpen && startPanelGate.isOpen()) {
        // Pad mode accepts only the pad's attack or cancel, and needs a connected pad; otherwise
        // Escape or the attack key counts, and only with a keyboard present.
        bool start = false;
        if (padMode)
            start = pads->GetGamepad() && (pads->GetButtonDown(pads->buttonMapping.attack) ||
                                           pads->GetButtonDown(pads->buttonMapping.cancel));
        else
            start = KeyboardChecker::keyboardOn && (Fixed(kEscape) || Down(keyAttack));
        if (start && startPanelGate.close) startPanelGate.close();
        // Returns whether or not a start input came. Going on after the close would let the same
        // Escape reach GameplayKeys and open the menu, or the same attack key start an attack.
        return;
    }

    // Runs before the panel chain because the menu hub's row depends on it: the artifact navigator
    // must have judged this frame's cancel before MenuHubRow asks whether it was used.
    if (!padMode && Paused() && KeyboardMenuNavigation()) return;
    if (padMode) {
        HandleGamepadInput();
        return;
    }
    if (!KeyboardChecker::keyboardOn) return;
    if (!Paused()) {
        const PlayerInfo* p = pInfo.get();
        // This return also skips the talk and portal keys below, so a dead player can neither talk
        // nor use a portal from the keyboard.
        if ((p && p->IsDead()) || TutorialUIHelpers::IsAnyModalOpen()) return;
        GameplayKeys();
    } else if (PausedChain() == Next::End) {
        // Step8 goes on to the talk and portal keys instead. That is how the talk key closes what
        // it opened: ShopRow leaves it unused, and ClickConversationBt then toggles the open shop
        // off.
        return;
    }
    TalkAndPortalKeys();
}

// True comes only from the option filter's navigator. The tab navigators and the tab steps return
// false, so the menu hub's row still sees the same frame for Escape and the other keys.
bool CharControlUI::KeyboardMenuNavigation() {
    MainCenterUI* menu = mainCenterUI.get();
    if (!menu || !menu->panelOn) return false;
    // While the filter is open its navigator alone runs, so the cursor of the inventory beneath
    // does not move with the same keys.
    if (const EquipmentsFilterUI* filter = gameObject().getComponent<EquipmentsFilterUI>(); filter && filter->panelOn)
        return Navigate(rt::Ref<EquipmentsFilterNavigation>(gameObject().getComponent<EquipmentsFilterNavigation>()));
    const int tab = menu->nowSelectOption;
    // The navigator's presence is part of each test: a tab whose navigator is missing falls to the
    // last branch, where Q and E still step the tabs.
    if (tab == MainCenterUI::kInvenTab && inventoryNavigation.get()) {
        inventoryNavigation.get()->HandleInventoryNavigation();
    } else if (tab == MainCenterUI::kSkillTab && skillNavigation.get()) {
        skillNavigation.get()->HandleSkillNavigation();
    } else if (tab == MainCenterUI::kArtifactTab && artifactNavigation.get()) {
        artifactNavigation.get()->HandleArtifactNavigation();
    } else if (const KeyChanger* keys = keyChanger.get();
               !(keys && keys->changeOn) && !ControllerPanelOpen(gameObject())) {
        // A running key capture takes Q and E as keys to bind; the controller settings panel
        // over the settings tab keeps the tab.
        if (NewInput::KDown(rt::Key::Q))
            SwitchMainTabVisual(-1);
        else if (NewInput::KDown(rt::Key::E))
            SwitchMainTabVisual(+1);
    }
    return false;
}

void CharControlUI::GameplayKeys() {
    InventoryUI* inventory = inventoryUI.get();
    MainCenterUI* menu = mainCenterUI.get();
    // One chain of else branches, so the order is also the priority. Attack and dash pressed in
    // the same frame give only the attack, and the dash press is dropped, not delayed.
    if (Down(keyAttack)) {
        AttackPcSpaceBar();
    } else if (Down(keyQ)) {
        ClickSkillBt(0);
    } else if (Down(keyW)) {
        ClickSkillBt(1);
    } else if (Down(keyE)) {
        ClickSkillBt(2);
    } else if (Down(key1)) {
        // Without an inventory the press is still used up: its branch was taken, so none of the
        // later keys is tested this frame.
        if (inventory) inventory->UseQuickItem(0);
    } else if (Down(key2)) {
        if (inventory) inventory->UseQuickItem(1);
    } else if (Down(keyDash)) {
        ClickDashBt();
    } else if (Down(keyQuickShop)) {
        if (ShopUI* shop = shopUI.get()) shop->ClickQuickShopButton();
    } else if (Down(keyGetItem)) {
        ClickGetItemBt();
    } else if (Fixed(kEscape)) {
        if (menu) menu->SetOptionPanelOn(!menu->panelOn);
    } else if (Down(keyInventoryToggle)) {
        ToggleInventoryPanel();
    } else if (Down(keyChangeEquipment)) {
        if (menu) menu->ChangeQuickEquipment();
    }
}

// Reached both from play and from panel rows that answered Step8, so the handlers called here have
// to cope with an open panel; those for talk and the portal do so by toggling.
void CharControlUI::TalkAndPortalKeys() {
    if (Down(keyConversation)) {
        ClickConversationBt();
        return;
    }
    if (Down(keyPortal)) {
        // Tried before the action button's state is considered, so a special portal works whatever
        // icon is showing, and a successful use ends the frame.
        if (PortalUI* portal = portalUI.get(); portal && portal->TryUseSpecialPortal()) return;
        // nowAttackBtType holds the highest action only. With a floor portal and a quick portal
        // both in reach it is a quick portal value, so this test fails and the key uses the quick
        // portal.
        if (nowAttackBtType == PortalDown || nowAttackBtType == PortalUp) {
            ClickPortalBt();
            return;
        }
        if (nowAttackBtType == QuickGoHome || nowAttackBtType == QuickGoDungeon) {
            ClickQuickPortalBt();
            return;
        }
    }
}

// A null `pads` selects the keyboard. Calling the end functions without a held action is expected
// here: a release is not matched against attackOn or skillOn.
void CharControlUI::ReleaseHeldActions(const GamepadManager* pads) {
    if (pads) {
        if (!pads->GetGamepad()) return;
        const auto& pad = pads->buttonMapping;
        if (pads->GetButtonUp(pad.attack)) AttackFuncEnd();
        // One repeat serves the three skill slots, so releasing any of the three buttons ends it,
        // whichever slot it is casting.
        if (pads->GetButtonUp(pad.skill1) || pads->GetButtonUp(pad.skill2) || pads->GetButtonUp(pad.skill3))
            SkillFuncEnd();
        return;
    }
    if (!KeyboardChecker::keyboardOn) return;
    if (Up(keyAttack)) AttackFuncEnd();
    if (Up(keyQ) || Up(keyW) || Up(keyE)) SkillFuncEnd();
}

// ---------------------------------------------------------------------------------------------
// The keyboard's panel chain

CharControlUI::Next CharControlUI::PausedChain() {
    // The first open panel decides and those further down are not looked at, so the order of these
    // tests is the priority between panels open together. Here the navigator does the work, and
    // only a used confirm or cancel ends the frame.
    if (const SlimeDungeonPopupUI* slime = slimeDungeonPopupUI.get(); slime && slime->panelOn)
        return Navigate(slimeDungeonNavigation) ? Next::End : Next::Step8;
    // The result popup has a flag of its own and no panel object here, so it shares the slime
    // dungeon's navigator. Whatever that navigator used, the talk and portal keys are still
    // tested.
    if (slimeResultPopupOn) {
        if (SlimeDungeonNavigation* nav = slimeDungeonNavigation.get()) nav->HandleNavigation();
        return Next::Step8;
    }
    if (PortalUI* portal = portalUI.get(); portal && portal->panelOn) return PortalRow(*portal);
    if (const PlayerDeath* death = playerDeath.get(); death && death->deathPanelOn)
        return Navigate(playerDeathNavigation) ? Next::End : Next::Step8;
    if (ShopUI* shop = shopUI.get(); shop && shop->panelOn) return ShopRow(*shop);
    if (DarkShopUI* shop = darkShopUI.get(); shop && shop->panelOn) return ShopRow(*shop);
    if (EventShopUI* shop = eventShopUI.get(); shop && shop->panelOn) return EventShopRow(*shop);
    if (GoddessUI* goddess = goddessUI.get(); goddess && goddess->panelOn) return GoddessRow(*goddess);
    if (MainCenterUI* menu = mainCenterUI.get(); menu && menu->panelOn) return MenuHubRow(*menu);
    if (UpgradeItemUI* upgrade = upgradeItemUI.get(); upgrade && upgrade->panelOn) {
        // The navigator goes first so that an Escape it used for something of its own does not
        // also close the panel. The later rows repeat this order.
        if (Navigate(upgradeItemNavigation)) return Next::End;
        if (!Fixed(kEscape)) return Next::Step8;
        upgrade->SetUpgradeItemPanel(false);
        Deactivate(upgradeItemNavigation);
        return Next::End;
    }
    if (StorageUI* storage = storageUI.get(); storage && storage->panelOn) return StorageRow(*storage);
    if (QuestUI* quest = questUI.get(); quest && quest->panelOn) return QuestRow(*quest);
    // Tested after the full quest panel, which lives on the same component, so the quick popup
    // gets the frame only while that panel is closed.
    if (QuestUI* quest = questUI.get(); quest && quest->quickQuestCheckPanelOn) {
        if (!Fixed(kEscape)) return Next::Step8;
        quest->CancelQuickQuestPopup();
        return Next::End;
    }
    if (TreasureChestUI* chest = treasureChestUI.get(); chest && chest->treasureChestPanelOn)
        return TreasureChestRow(*chest);
    // Time is slowed but no panel of the chain is open, as in tutorial slow motion; the talk and
    // portal keys still act.
    return Next::Step8;
}

// Each path here ends the frame, so the talk and portal keys do nothing while the portal panel is
// open.
CharControlUI::Next CharControlUI::PortalRow(PortalUI& portal) {
    if (Navigate(portalNavigation)) return Next::End;
    // A popup over the panel keeps the digits, Escape and slash from acting on the panel beneath.
    // Its own input is left to the navigator, which has just run.
    if (portal.thisDropInfoPopupOn || portal.clickOtherStagePopupOn || portal.clickDropInfoPopupOn ||
        portal.quickRetryPanelOn || portal.quickRetryBottomOn)
        return Next::End;
    // Digit 3, code 51, calls ClickMovePortal(3). If two digits go down in the same frame the
    // lower one wins, since the loop returns at the first match.
    for (int d = 1; d <= 9; ++d)
        if (Fixed(kDigit0 + d)) {
            portal.ClickMovePortal(d);
            return Next::End;
        }
    // The row runs only while panelOn is true, so this toggle closes the panel.
    if (Fixed(kEscape))
        portal.PortalPanelOn(!portal.panelOn);
    else if (Fixed(kSlash))
        portal.ClickDropInfoPopupOn(true);
    return Next::End;
}

template <class Shop>
void CharControlUI::CloseShopDetail(Shop& shop) {
    // Called only with the shop's detail popup open. The two inner popups belong to InventoryUI,
    // so their flags are read there. With the grade information over the details, leaving the shop
    // takes three presses: grade information, details, shop.
    InventoryUI* inventory = inventoryUI.get();
    if (inventory && inventory->gradeInfoPanelOn)
        inventory->SetGradeInfoPanelOn(false);
    else if (inventory && inventory->itemGradeResetPopupOn)
        inventory->SetItemGradeResetPopupOff();
    else
        shop.CancelItemDetailPopup();
}

// A template because the stage shop and the dark shop are unrelated types here; whatever it
// touches, such as itemDetailPopupOn, selectedModeOn and ClickSellBt, has to exist with the same
// name in both.
template <class Shop>
CharControlUI::Next CharControlUI::ShopRow(Shop& shop) {
    // A used confirm or cancel gives Step8, unlike in most rows: Escape cannot act twice because
    // nothing below tests it, while the talk key can still close the shop.
    if (Navigate(shopNavigation)) return Next::Step8;
    if (Fixed(kEscape)) {
        if (shop.itemDetailPopupOn) {
            CloseShopDetail(shop);
        } else {
            shop.SetShopPanel(false);
            Deactivate(shopNavigation);
        }
        return Next::End;
    }
    if (Fixed(kLetterS)) {
        // The same key serves two steps: the first press enters selection mode, the next one sells
        // what is selected.
        if (!shop.selectedModeOn)
            shop.SetSelectedMode();
        else
            shop.ClickSellBt();
        // Comes after either call, so the navigator sees the selection mode as it now stands and
        // not as it was before the press.
        if (ShopNavigation* nav = shopNavigation.get()) nav->OnSelectedModeChanged();
        return Next::End;
    }
    // Outside selection mode the letter is left alone and the row goes on to the talk and portal
    // keys.
    if (Fixed(kLetterA) && shop.selectedModeOn) {
        shop.SetSelectNormalAndRareEquipment();
        return Next::End;
    }
    return Next::Step8;
}

CharControlUI::Next CharControlUI::EventShopRow(EventShopUI& shop) {
    if (Navigate(shopNavigation)) return Next::Step8;
    if (!Fixed(kEscape)) return Next::Step8;
    // One press closes one layer, so with the item details open the shop itself stays open until
    // the next Escape.
    if (shop.itemDetailPopupOn)
        shop.CancelItemDetailPopup();
    else
        shop.SetShopPanel(false);
    return Next::End;
}

CharControlUI::Next CharControlUI::GoddessRow(GoddessUI& goddess) {
    if (Navigate(goddessNavigation)) return Next::End;
    if (!Fixed(kEscape)) return Next::Step8;
    // The tests go from the sub-panels to the main panel, and one press closes one of them. The
    // navigator is stopped only in the last branch, because it is still needed while the main
    // panel stays open.
    if (goddess.detailDungeonPanelOn) {
        goddess.SetDetailDungeonPanel(false);
    } else if (goddess.goddessInfoPanelOn) {
        goddess.ClickGoddessInfoPanelOn(false);
    } else if (goddess.unknownTokenPanelOn) {
        goddess.ClickChangeUnknownTokenBt(false);
    } else if (goddess.selectTokenOn) {
        goddess.CloseSelectTokenPanel();
    } else {
        goddess.SetGoddessPanelOn(false);
        Deactivate(goddessNavigation);
    }
    return Next::End;
}

CharControlUI::Next CharControlUI::StorageRow(StorageUI& storage) {
    if (Navigate(storageNavigation)) return Next::End;
    if (Fixed(kEscape)) {
        // The purchase popup is closed on its own and the navigator stays active; only closing the
        // storage itself releases the cursor.
        if (storage.buyStoragePopupOn) {
            storage.CancelBuyStoragePopup();
        } else {
            storage.SetStoragePanel(false);
            Deactivate(storageNavigation);
        }
        return Next::End;
    }
    // The digits 1 to 9 choose pages 0 to 8, then 0 page 9.
    for (int d = 1; d <= 10; ++d)
        if (Fixed(kDigit0 + d % 10)) {
            storage.ClickChangeStorageNumber(d - 1);
            return Next::End;
        }
    if (Fixed(kLetterS)) {
        // Works as in the shops: the first press starts the selection among the inventory's items,
        // the next stores them.
        if (!storage.selectedModeOnWithInventory)
            storage.SetSelectedModeWithInventory();
        else
            storage.ClickStoreItems();
        return Next::End;
    }
    if (Fixed(kLetterA) && storage.selectedModeOnWithInventory) {
        storage.ClickSelectAll();
        return Next::End;
    }
    return Next::Step8;
}

CharControlUI::Next CharControlUI::QuestRow(QuestUI& quest) {
    if (Navigate(questNavigation)) return Next::End;
    if (!Fixed(kEscape)) return Next::Step8;
    // With the give-up question open, Escape answers only that question and leaves the quest panel
    // and its cursor as they are.
    if (quest.giveUpQuestPanelOn) {
        quest.SetGiveUpQuestPanel(false);
    } else {
        quest.SetQuestPanel(false);
        Deactivate(questNavigation);
    }
    return Next::End;
}

CharControlUI::Next CharControlUI::TreasureChestRow(TreasureChestUI& chest) {
    if (Navigate(treasureChestNavigation)) return Next::End;
    // Escape closes the chest panel (the chest stays bound); the talk key presses Get.
    if (Fixed(kEscape)) {
        chest.ClosePanel();
        Deactivate(treasureChestNavigation);
        return Next::End;
    }
    // The talk key is taken here and the frame ended, so that the same press does not also reach
    // ClickConversationBt.
    if (!Down(keyConversation)) return Next::Step8;
    // adsCheck true means the bonus is taken, so the press collects; until then the same key
    // starts the ad.
    if (chest.adsCheck) chest.ClickGetButton();
    else TreasureChestAd(chest);
    return Next::End;
}

void CharControlUI::TreasureChestAd(TreasureChestUI& chest) {
    // Both callers test this already; the check here keeps a new caller from starting a second ad
    // after the bonus was taken.
    if (chest.adsCheck) return;
    chest.ClickAdsButton();
    // The ad component sits on the button in the scene and not on the host, so it is found by path
    // at each call. If the path leads to nothing, no ad is shown.
    if (RewardedAdsButton* ad = rt::findComponent<RewardedAdsButton>(scene(), kTreasureChestAdPath)) ad->ShowAd();
}

// ---------------------------------------------------------------------------------------------
// The menu hub (keyboard)

bool CharControlUI::CloseFirstInventoryPopup() {
    InventoryUI* inventory = inventoryUI.get();
    if (!inventory) return false;
    // The order decides which popup goes first when several are open: the item details come last
    // because the grade popups open over them. One call closes one popup, and true tells the
    // caller that the press is used up.
    if (inventory->jewelPopupOn)
        inventory->CancelJewelPopup();
    else if (inventory->gradeInfoPanelOn)
        inventory->SetGradeInfoPanelOn(false);
    else if (inventory->itemGradeResetPopupOn)
        inventory->SetItemGradeResetPopupOff();
    else if (inventory->plusSlotPopupOn)
        inventory->SetPlusSlotPopupOn();
    else if (inventory->itemDetailPopupOn)
        inventory->CancelItemDetailPopup();
    else
        return false;
    return true;
}

CharControlUI::Next CharControlUI::MenuHubRow(MainCenterUI& menu) {
    // A running key capture takes the inventory key as a key to bind (or refuse).
    const KeyChanger* capture = keyChanger.get();
    // Comes before the tab's own handling, so on the inventory tab the key closes the menu, but
    // not while a popup or the option filter is open over it.
    if (Down(keyInventoryToggle) && !IsAnyMenuSubPopupOpen() && !(capture && capture->changeOn)) {
        ToggleInventoryPanel();
        return Next::End;
    }
    // Read once for the whole row. Each tab either uses the press and returns, or breaks to the
    // shared close after the switch.
    const bool escape = Fixed(kEscape);
    switch (menu.nowSelectOption) {
        case MainCenterUI::kInvenTab: {
            // The option filter's navigator judged this frame's cancel in the menu navigation
            // (it ran there while the filter is open).
            if (EquipmentsFilterUI* filter = gameObject().getComponent<EquipmentsFilterUI>();
                escape && filter && filter->panelOn) {
                filter->SetFilterPanelOn(false);
                return Next::End;
            }
            if (escape) {
                // With no popup left to close, the break leads to the end of the row, where the
                // same Escape closes the menu.
                if (CloseFirstInventoryPopup()) return Next::End;
                break;
            }
            // While item details are open, the two quick item keys assign the shown item instead
            // of using one: false stands for the first quick slot and true for the second.
            if (InventoryUI* inventory = inventoryUI.get(); inventory && inventory->itemDetailPopupOn) {
                if (Down(key1)) {
                    inventory->SetQuickThisItem(false);
                    return Next::End;
                }
                if (Down(key2)) {
                    inventory->SetQuickThisItem(true);
                    return Next::End;
                }
            }
            break;
        }
        case MainCenterUI::kShopTab: {
            // This navigator does not run in KeyboardMenuNavigation, so it runs here. What it uses
            // ends the frame before Escape can close a popup or the menu.
            if (Navigate(cashShopNavigation)) return Next::End;
            if (!escape) break;
            CashShopUI* cash = cashShopUI.get();
            // The shop's own popups are tried first, then the two option panels found on the host.
            // The menu closes only when none of them is open.
            if (cash && cash->petInfoPopupOn)
                cash->SetPetInfoPopupPanel(false);
            else if (cash && cash->costumeInfoPopupOn)
                cash->SetCostumeInfoPopupPanel(false);
            else if (cash && cash->startPotionPackPopupOn)
                cash->SetStartPotionPackPopupPanel(false);
            else if (AutoUsePotionUI* potions = gameObject().getComponent<AutoUsePotionUI>(); potions && potions->panelOn)
                potions->SetAutoUsePotionPanelOn(false);
            else if (AutoSellRatingUI* selling = gameObject().getComponent<AutoSellRatingUI>();
                     selling && selling->autoSellRatingPopupOn)
                selling->ClickAutoSellRatingPanel();
            else
                menu.SetOptionPanelOn(false);
            return Next::End;
        }
        case MainCenterUI::kSettingTab:
            // Both calls return a result for the whole row, so the shared menu close after the
            // switch is never reached from the settings tab; SettingsTabEscape closes the menu
            // itself.
            return escape ? SettingsTabEscape(menu) : SettingsTabCapture(menu);
        case MainCenterUI::kArtifactTab: {
            // The artifact navigator already ran in KeyboardMenuNavigation, so it is only asked
            // here. If it used the Escape, neither the upgrade popup nor the menu may close with
            // it.
            if (ConsumedThisFrame(artifactNavigation)) return Next::End;
            ArtifactUI* artifacts = gameObject().getComponent<ArtifactUI>();
            if (escape && artifacts && artifacts->artifactUpgardePopupOn) {
                artifacts->ClickBuyReadyButton(false);
                return Next::End;
            }
            break;
        }
        default: break;
    }
    if (!escape) return Next::Step8;
    menu.SetOptionPanelOn(!menu.panelOn);
    return Next::End;
}

CharControlUI::Next CharControlUI::SettingsTabEscape(MainCenterUI& menu) {
    // An option dialog is served by its own navigator. Ending the frame while one is active, or
    // when it has just used the cancel, keeps the settings beneath it open.
    if (LegacyOptionModalNavigator::ConsumedCancelThisFrame() || LegacyOptionModalNavigator::AnyActive())
        return Next::End;
    const std::int64_t frame = rt::Time::frameCount();
    ControllerSettingUI* layout = gameObject().getComponent<ControllerSettingUI>();
    KeyChanger* keys = keyChanger.get();
    // The markers cover the case where another handler saw this Escape first. If a capture was
    // cancelled in frame 500, LastCancelFrame is 500 and this press ends here; an Escape in frame
    // 501 is free to close the next thing.
    if ((layout && layout->LastInputCloseFrame == frame) || (keys && keys->LastCancelFrame == frame))
        return Next::End;
    // A running capture is cancelled before any popup is tried, so the layers under it stay open
    // for a later press.
    if (keys && keys->changeOn) {
        keys->CancelChange();
        return Next::End;
    }
    SettingsPanel* panel = SettingsPanel::Instance();
    // The popups go before the settings panel, and the panel before the menu, so leaving the tab
    // with a popup open takes one press for each layer.
    if (CloseFirstSettingsPopup(layout)) return Next::End;
    if (panel && panel->isOpen)
        panel->RequestCloseFromInput();
    else
        menu.SetOptionPanelOn(!menu.panelOn);
    return Next::End;
}

bool CharControlUI::CloseFirstSettingsPopup(ControllerSettingUI* layout) {
    SettingUI* settings = settingUI.get();
    LocalizationManager* language = gameObject().getComponent<LocalizationManager>();
    // The smart drop, contact and light fix popups are closed by the same calls that their buttons
    // make, so each test of the flag matters: without it the call would be made for a popup that
    // is not open.
    if (settings && settings->smartDropRatingPopupOn)
        settings->ClickSmartDropRatingPanel();
    else if (settings && settings->contectPopupOn)
        settings->ClickContectButton();
    else if (settings && settings->lightErrorForceFixedPopupOn)
        settings->LightErrorForceFixedPopup();
    else if (CloudUI* cloud = gameObject().getComponent<CloudUI>(); cloud && cloud->cloudPanelOn)
        cloud->SetCloudPanelOn(false);
    else if (language && (language->localizationPanelOn || language->IsLocalizationPanelActive()))
        language->CloseLocalizationPanelIfActive();
    else if (layout && layout->controllerSettingPanelOn)
        layout->RequestCloseFromInput();
    else
        return false;
    return true;
}

CharControlUI::Next CharControlUI::SettingsTabCapture(MainCenterUI& /*menu*/) {
    KeyChanger* keys = keyChanger.get();
    if (!keys || !keys->changeOn) return Next::Step8;
    // While the capture is not yet ready, the frame ends here, so a key pressed meanwhile is
    // neither bound nor passed on to the talk and portal keys.
    if (!keys->CanCaptureInputThisFrame()) return Next::End;
    const rt::Keyboard* kb = NewInput::KB();
    if (!kb) return Next::Step8;
    // At most one key is taken. If several go down in the same frame, the first in the order of
    // allKeys() wins, not the one pressed first.
    for (rt::Key key : rt::Keyboard::allKeys()) {
        const int number = rt::keyNumber(key);
        // Number 0 is skipped because a stored 0 means "no key" and would be replaced by the
        // preset's key. Escape is left out because it cancels the capture.
        if (number == 0 || number == kEscapeKeyNumber || !kb->wasPressedThisFrame(key)) continue;
        // The duplicate test and the stored value both use this canonical number, so the two are
        // compared in the same form.
        const int canonical = KeyPrefs::Canonical(number);
        // Refused against the popup's working copy: the keys the player would confirm.
        if (keys->IsKeyBound(canonical)) {
            if (MessagePopupUI* toasts = gameObject().getComponent<MessagePopupUI>())
                toasts->SetMessagePopup(LocalizationManager::GetLocalizedString("Settings", "AlreadyKeyError"), 2);
            // The loop never offers 0 as a key, so passing it here cannot be mistaken for a
            // captured key.
            keys->ChangeTargetKeyEnd(0);
            return Next::Step8;
        }
        keys->ChangeTargetKeyEnd(canonical);
        return Next::End;
    }
    return Next::Step8;
}

void CharControlUI::ToggleInventoryPanel() {
    MainCenterUI* menu = mainCenterUI.get();
    if (!menu) return;
    // With the menu open on another tab the key moves to the inventory, so closing the menu from
    // there takes a second press.
    if (menu->panelOn) {
        if (menu->nowSelectOption == MainCenterUI::kInvenTab)
            menu->SetOptionPanelOn(false);
        else
            menu->SetTab(MainCenterUI::kInvenTab);
        return;
    }
    // Set before the panel is opened, so that the inventory is already the selected tab when
    // SetOptionPanelOn runs.
    menu->nowSelectOption = MainCenterUI::kInvenTab;
    menu->SetOptionPanelOn(true);
}

// Guards the inventory key and pad button in the menu. The five inventory flags are the ones
// CloseFirstInventoryPopup handles, so a new popup needs adding in both places; the option filter
// is tested only here.
bool CharControlUI::IsAnyMenuSubPopupOpen() const {
    if (const InventoryUI* inventory = inventoryUI.get();
        inventory && (inventory->itemDetailPopupOn || inventory->jewelPopupOn || inventory->gradeInfoPanelOn ||
                      inventory->itemGradeResetPopupOn || inventory->plusSlotPopupOn))
        return true;
    const EquipmentsFilterUI* filter = gameObject().getComponent<EquipmentsFilterUI>();
    return filter && filter->panelOn;
}

void CharControlUI::SwitchMainTabVisual(int dir) {
    MainCenterUI* menu = mainCenterUI.get();
    if (!menu) return;
    // Starting value for a selected tab that is not in the table: a step left gives -1 and does
    // nothing, a step right gives place 1.
    int p = dir;
    for (std::size_t i = 0; i < tabVisualOrder.size(); ++i)
        if (tabVisualOrder[i] == menu->nowSelectOption) p = static_cast<int>(i) + dir;
    // Steps go by place on screen, not by tab number. Tab 5 stands at place 3, so a step right
    // selects place 4, tab 3, and a step left place 2, tab 2. From place 0 a step left gives -1
    // and is ignored.
    if (p >= 0 && p < static_cast<int>(tabVisualOrder.size())) menu->SetTab(tabVisualOrder[static_cast<std::size_t>(p)]);
}

// ---------------------------------------------------------------------------------------------
// The pad

void CharControlUI::HandleGamepadInput() {
    if (!GamepadManager::Instance()) return;
    if (Paused()) {
        HandleUIGamepadInput();
        return;
    }
    // A tutorial modal stops the pad's gameplay as it stops the keyboard's.
    const PlayerInfo* p = pInfo.get();
    if ((p && p->IsDead()) || TutorialUIHelpers::IsAnyModalOpen()) return;
    HandleGameplayGamepadInput();
}

void CharControlUI::HandleGameplayGamepadInput() {
    const GamepadManager* pads = GamepadManager::Instance();
    // Pad mode can stay on after the pad is gone; without a connected pad there is nothing to read
    // and the frame ends.
    if (!pads || !pads->GetGamepad()) return;
    const GamepadManager::GamepadButtonMapping& pad = pads->buttonMapping;
    InventoryUI* inventory = inventoryUI.get();
    MainCenterUI* menu = mainCenterUI.get();
    // Every test runs, in this order: several buttons can act in one frame.
    if (pads->GetButtonDown(pad.attack)) AttackPcSpaceBar();
    const std::array<int, 3> skills{pad.skill1, pad.skill2, pad.skill3};
    for (int i = 0; i < 3; ++i)
        if (pads->GetButtonDown(skills[static_cast<std::size_t>(i)])) ClickSkillBt(i);
    if (inventory && pads->GetButtonDown(pad.potion1)) inventory->UseQuickItem(0);
    if (inventory && pads->GetButtonDown(pad.potion2)) inventory->UseQuickItem(1);
    if (pads->GetButtonDown(pad.dash)) ClickDashBt();
    if (ShopUI* shop = shopUI.get(); shop && pads->GetButtonDown(pad.quickShop)) shop->ClickQuickShopButton();
    if (menu && pads->GetButtonDown(pad.changeEquipment)) menu->ChangeQuickEquipment();
    if (pads->GetButtonDown(pad.interaction)) {
        // Tests the flags and not nowAttackBtType, which the proximity reports do not update in
        // separate-button mode. The order matches the icon's priority, so with an icon shown the
        // button does what the icon says.
        if (quickPortalGoDungeonOn || quickPortalGoHomeOn)
            ClickQuickPortalBt();
        else if (portalUpOn || portalDownOn)
            ClickPortalBt();
        else if (conversationOn)
            ClickConversationBt();
        else if (getItemOn)
            ClickGetItemBt();
    }
    if (menu && pads->GetButtonDown(pad.menu)) {
        menu->SetOptionPanelOn(!menu->panelOn);
        // Without this return, a frame with both buttons pressed would go on to
        // ToggleInventoryPanel with the menu's state just changed.
        return;
    }
    if (pads->GetButtonDown(pad.inventoryToggle)) ToggleInventoryPanel();
}

void CharControlUI::HandleUIGamepadInput() {
    const GamepadManager* pads = GamepadManager::Instance();
    if (!pads || !pads->GetGamepad()) return;
    // The other panels are asked first. False means that none took the frame, or that the open
    // menu hub stopped the search, and the hub is tested next.
    if (GamepadPanelRows(*pads)) return;
    if (MainCenterUI* menu = mainCenterUI.get(); menu && menu->panelOn) GamepadMenuHub(*menu, *pads);
}

bool CharControlUI::GamepadPanelRows(const GamepadManager& pads) {
    const GamepadManager::GamepadButtonMapping& pad = pads.buttonMapping;
    const bool interaction = pads.GetButtonDown(pad.interaction);
    const bool cancel = pads.GetButtonDown(pad.cancel);
    MainCenterUI* menu = mainCenterUI.get();
    const bool menuOpen = menu && menu->panelOn;

    if (const SlimeDungeonPopupUI* slime = slimeDungeonPopupUI.get(); slime && slime->panelOn) {
        // The navigator's answer is not needed, because the row ends the frame either way.
        Navigate(slimeDungeonNavigation);
        return true;
    }
    if (slimeResultPopupOn) {
        Navigate(slimeDungeonNavigation);
        return true;
    }
    if (PortalUI* portal = portalUI.get(); portal && portal->panelOn) {
        if (Navigate(portalNavigation)) return true;
        if (portal->thisDropInfoPopupOn || portal->clickOtherStagePopupOn || portal->clickDropInfoPopupOn ||
            portal->quickRetryPanelOn || portal->quickRetryBottomOn)
            return true;
        // The interaction button closes the panel as well as the cancel, since it is also the
        // button that opened it. North opens the drop list only when the attack button was not
        // pressed too, so an attack bound to North does not open it.
        if (interaction || cancel)
            portal->PortalPanelOn(false);
        else if (!pads.GetButtonDown(pad.attack) && pads.GetButtonDown(kNorth))
            portal->ClickDropInfoPopupOn(true);
        return true;
    }
    if (const PlayerDeath* death = playerDeath.get(); death && death->deathPanelOn) {
        Navigate(playerDeathNavigation);
        return true;
    }
    // A generic lambda, so that the stage shop and the dark shop share one row although they are
    // different types.
    const auto shopRow = [&](auto& shop) {
        const bool consumed = Navigate(shopNavigation);
        // Tested before `consumed`, so the interaction button leaves the shop even if the
        // navigator also used the press. With the item details open it does not, and the press
        // belongs to the navigator.
        if (interaction && !shop.itemDetailPopupOn) {
            shop.SetShopPanel(false);
            Deactivate(shopNavigation);
            return;
        }
        if (consumed) return;
        if (cancel) {
            if (shop.itemDetailPopupOn) {
                CloseShopDetail(shop);
            } else {
                shop.SetShopPanel(false);
                Deactivate(shopNavigation);
            }
            return;
        }
        ShopNavigation* nav = shopNavigation.get();
        // Right on the d-pad enters selection mode and, pressed again, sells; left selects the
        // normal and rare equipment, but only inside the mode. The navigator is told after each
        // press of right.
        if (shop.selectedModeOn) {
            if (pads.GetButtonDown(kDpadRight)) {
                shop.ClickSellBt();
                if (nav) nav->OnSelectedModeChanged();
            } else if (pads.GetButtonDown(kDpadLeft)) {
                shop.SetSelectNormalAndRareEquipment();
            }
        } else if (pads.GetButtonDown(kDpadRight)) {
            shop.SetSelectedMode();
            if (nav) nav->OnSelectedModeChanged();
        }
    };
    if (ShopUI* shop = shopUI.get(); shop && shop->panelOn) {
        shopRow(*shop);
        return true;
    }
    if (DarkShopUI* shop = darkShopUI.get(); shop && shop->panelOn) {
        shopRow(*shop);
        return true;
    }
    if (EventShopUI* shop = eventShopUI.get(); shop && shop->panelOn) {
        const bool consumed = Navigate(shopNavigation);
        // As in the other shops, the interaction button closes the shop whether or not the
        // navigator used it, while the cancel counts only if the navigator left it unused.
        if (interaction && !shop->itemDetailPopupOn)
            shop->SetShopPanel(false);
        else if (!consumed && cancel && shop->itemDetailPopupOn)
            shop->CancelItemDetailPopup();
        else if (!consumed && cancel)
            shop->SetShopPanel(false);
        return true;
    }
    if (GoddessUI* goddess = goddessUI.get(); goddess && goddess->panelOn) {
        if (Navigate(goddessNavigation)) return true;
        // With the dungeon details open only the cancel does anything; the interaction button is
        // swallowed, because the row returns in any case.
        if (goddess->detailDungeonPanelOn) {
            if (cancel) goddess->SetDetailDungeonPanel(false);
            return true;
        }
        // Separates leaving from stepping back: without a sub-panel either button closes the
        // goddess panel, with one the interaction button does nothing and the cancel closes just
        // that sub-panel.
        const bool subPanel = goddess->goddessInfoPanelOn || goddess->unknownTokenPanelOn || goddess->selectTokenOn;
        if ((interaction && !subPanel) || (cancel && !subPanel)) {
            goddess->SetGoddessPanelOn(false);
            Deactivate(goddessNavigation);
        } else if (cancel) {
            if (goddess->goddessInfoPanelOn)
                goddess->ClickGoddessInfoPanelOn(false);
            else if (goddess->unknownTokenPanelOn)
                goddess->ClickChangeUnknownTokenBt(false);
            else
                goddess->CloseSelectTokenPanel();
        }
        return true;
    }
    // The menu hub stands here in the chain: the panels below wait while it is open.
    if (menuOpen) return false;
    if (UpgradeItemUI* upgrade = upgradeItemUI.get(); upgrade && upgrade->panelOn) {
        if (Navigate(upgradeItemNavigation)) return true;
        if (interaction || cancel) {
            upgrade->SetUpgradeItemPanel(false);
            Deactivate(upgradeItemNavigation);
        }
        return true;
    }
    if (StorageUI* storage = storageUI.get(); storage && storage->panelOn) {
        if (Navigate(storageNavigation)) return true;
        // With the purchase popup open, the cancel closes the popup and the interaction button
        // matches neither branch, so the storage stays open behind it. Without the popup either
        // button closes the storage.
        if (cancel && storage->buyStoragePopupOn) {
            storage->CancelBuyStoragePopup();
        } else if ((interaction && !storage->buyStoragePopupOn) || cancel) {
            storage->SetStoragePanel(false);
            Deactivate(storageNavigation);
        }
        return true;
    }
    if (QuestUI* quest = questUI.get(); quest && quest->panelOn) {
        if (Navigate(questNavigation)) return true;
        // The give-up question is treated the same way: the cancel closes it first, and the
        // interaction button cannot close the quest panel behind it.
        if (cancel && quest->giveUpQuestPanelOn) {
            quest->SetGiveUpQuestPanel(false);
        } else if ((interaction && !quest->giveUpQuestPanelOn) || cancel) {
            quest->SetQuestPanel(false);
            Deactivate(questNavigation);
        }
        return true;
    }
    if (QuestUI* quest = questUI.get(); quest && quest->quickQuestCheckPanelOn) {
        if (interaction || cancel) quest->CancelQuickQuestPopup();
        return true;
    }
    if (TreasureChestUI* chest = treasureChestUI.get(); chest && chest->treasureChestPanelOn) {
        if (Navigate(treasureChestNavigation)) return true;
        if (cancel) {
            chest->ClosePanel();
            Deactivate(treasureChestNavigation);
        } else if (pads.GetButtonDown(kNorth)) {
            // North does here what the talk key does on the keyboard: it starts the ad until the
            // bonus is taken, then collects.
            if (chest->adsCheck) chest->ClickGetButton();
            else TreasureChestAd(*chest);
        }
        return true;
    }
    return false;
}

void CharControlUI::GamepadMenuHub(MainCenterUI& menu, const GamepadManager& pads) {
    const GamepadManager::GamepadButtonMapping& pad = pads.buttonMapping;
    // Not const, because the skill tab withdraws it when the same button has another use there.
    bool cancel = pads.GetButtonDown(pad.cancel);
    switch (menu.nowSelectOption) {
        case MainCenterUI::kSkillTab:
            if (SkillNavigation* nav = skillNavigation.get()) nav->HandleSkillNavigation();
            // The triggers switch the skill presets there: a cancel on a trigger was that switch.
            if (pad.cancel == GamepadManager::DefaultUIMapping.subTabLeft ||
                pad.cancel == GamepadManager::DefaultUIMapping.subTabRight)
                cancel = false;
            break;
        case MainCenterUI::kInvenTab: {
            // The default cancel button also closes inventory popups when the player has bound
            // cancel elsewhere, but only the bound one closes the menu below. The return keeps the
            // navigator from handling the same press again.
            if ((cancel || pads.GetButtonDown(GamepadManager::DefaultUIMapping.cancel)) && CloseFirstInventoryPopup())
                return;
            if (InventoryUI* inventory = inventoryUI.get(); inventory && inventory->itemDetailPopupOn) {
                // The potion buttons assign the shown item to a quick slot here. They are read
                // before the navigator, which does not run in a frame where one of them acted.
                if (pads.GetButtonDown(pad.potion1)) {
                    inventory->SetQuickThisItem(false);
                    return;
                }
                if (pads.GetButtonDown(pad.potion2)) {
                    inventory->SetQuickThisItem(true);
                    return;
                }
            }
            if (InventoryNavigation* nav = inventoryNavigation.get()) nav->HandleInventoryNavigation();
            break;
        }
        case MainCenterUI::kShopTab: {
            if (Navigate(cashShopNavigation)) return;
            if (!cancel) break;
            CashShopUI* cash = cashShopUI.get();
            if (cash && cash->petInfoPopupOn)
                cash->SetPetInfoPopupPanel(false);
            else if (cash && cash->costumeInfoPopupOn)
                cash->SetCostumeInfoPopupPanel(false);
            else if (cash && cash->startPotionPackPopupOn)
                cash->SetStartPotionPackPopupPanel(false);
            else if (AutoUsePotionUI* potions = gameObject().getComponent<AutoUsePotionUI>(); potions && potions->panelOn)
                potions->SetAutoUsePotionPanelOn(false);
            else
                menu.SetOptionPanelOn(false);
            return;
        }
        case MainCenterUI::kSettingTab: {
            KeyChanger* keys = keyChanger.get();
            if (keys && keys->changeOn) {
                // Tested before the capture list, so the button bound to cancel ends the capture
                // and cannot itself be captured.
                if (cancel) {
                    keys->CancelChange();
                    return;
                }
                if (!keys->CanCaptureInputThisFrame()) return;
                // If several buttons go down in one frame, the earliest in the list is taken:
                // South, listed first, wins over North.
                for (int button : kCapturedButtons)
                    if (pads.GetButtonDown(button)) {
                        keys->ChangeTargetGamepadButtonEnd(button);
                        return;
                    }
                break;
            }
            if (!cancel) break;
            // The same checks as for the keyboard's Escape: a cancel already used by a dialog, the
            // layout editor or the capture in this frame must not close anything more.
            if (LegacyOptionModalNavigator::ConsumedCancelThisFrame() || LegacyOptionModalNavigator::AnyActive())
                return;
            const std::int64_t frame = rt::Time::frameCount();
            ControllerSettingUI* layout = gameObject().getComponent<ControllerSettingUI>();
            if ((layout && layout->LastInputCloseFrame == frame) || (keys && keys->LastCancelFrame == frame)) return;
            if (CloseFirstSettingsPopup(layout)) return;
            break;
        }
        case MainCenterUI::kArtifactTab:
            // Its result is not read here but at the end of the function, where a cancel it used
            // keeps the menu open.
            if (ArtifactNavigation* nav = artifactNavigation.get()) nav->HandleArtifactNavigation();
            break;
        default: break;
    }
    if (pads.GetButtonDown(pad.menu)) {
        menu.SetOptionPanelOn(false);
        return;
    }
    // An open popup or option filter blocks the toggle, so the menu cannot close or change its tab
    // underneath it.
    if (pads.GetButtonDown(pad.inventoryToggle) && !IsAnyMenuSubPopupOpen()) {
        ToggleInventoryPanel();
        return;
    }
    // Last, because the tabs above return once they have used the cancel on something of their
    // own; one that arrives here unused closes the menu.
    if (cancel && !ConsumedThisFrame(artifactNavigation)) menu.SetOptionPanelOn(false);
}

}  // namespace game
