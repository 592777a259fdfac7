// The HUD's input router over a small scene holding every panel of its chain and their
// navigators: for each path (play, the paused chain, the menu hub and its settings tab, the pad)
// a table of situations (time scale, pad mode, keyboard, open panels) and inputs of one frame,
// each naming the one change the frame makes, or none. The change is read as the difference of
// every panel flag and counter before and after the frame, so a case also fails when anything
// else moved.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "artifacts/artifact_ui.h"
#include "dungeon/slime_dungeon_popup_ui.h"
#include "hud/char_control_ui.h"
#include "hud/localization_manager.h"
#include "hud/main_center_ui.h"
#include "hud/message_popup_ui.h"
#include "hud/player_hud.h"
#include "input/controller_setting_ui.h"
#include "input/gamepad_manager.h"
#include "input/input_test_world.h"
#include "input/key_changer.h"
#include "input/keyboard_checker.h"
#include "input/nav_input.h"
#include "navigation/inventory_navigation.h"
#include "navigation/cash_shop_navigation.h"
#include "navigation/panel_navigation.h"
#include "navigation/shop_navigation.h"
#include "navigation/portal_navigation.h"
#include "otherworld/goddess_ui.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/gamepad.h"
#include "platform/input/keys.h"
#include "platform/ui/ui_builder.h"
#include "player/player_death.h"
#include "player/player_info.h"
#include "progression/quest_ui.h"
#include "screens/equipments_filter_ui.h"
#include "screens/inventory_ui.h"
#include "screens/storage_ui.h"
#include "screens/treasure_chest_ui.h"
#include "screens/upgrade_item_ui.h"
#include "settings/setting_ui.h"
#include "settings/settings_panel.h"
#include "shops/cash_shop_ui.h"
#include "shops/dark_shop_ui.h"
#include "shops/event_shop_ui.h"
#include "shops/rewarded_ads_button.h"
#include "shops/shop_ui.h"
#include "support/case_name.h"
#include "tutorial/tutorial_lesson_modal.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {
namespace {

// An input of a case: a fixed key, or the key bound to a slot (1 attack .. 13 inventory).
struct In {
    // With slot left at 0 this fixed key is used. A slot above 0 wins over it, as KeyOf decides.
    rt::Key key = rt::Key::None;
    int slot = 0;
};
// K and Slot each fill one half of an In and leave the other at its "unset" value, so that KeyOf
// can tell the two kinds apart by the slot alone.
In K(rt::Key k) { return {k, 0}; }
In Slot(int n) { return {rt::Key::None, n}; }
// These numbers are indexes into the HUD's checkKey, so a case that names a slot follows the HUD's
// current binding instead of a fixed key.
constexpr int kAttack = 1, kSkill1 = 2, kSkill2 = 3, kPotion1 = 5, kPotion2 = 6, kTalk = 7, kPortalKey = 8,
              kEquipment = 10, kInventory = 13;

// A navigator that, once told to, uses every cancel (Escape or the pad's cancel) it is handed.
template <class Nav>
class CancelEating : public Nav {
public:
    // Off by default, so in a case that doesn't set it the cancel is left for the router.
    bool eat = false;

protected:
    // This override replaces the Step of Nav and doesn't call it. The three navigators wrapped in
    // this class therefore do no stepping of their own in these tests, whether eat is set or not.
    void Step() override {
        // The member belongs to a base that depends on the template parameter, so it is found only
        // through this->. The flag is only ever raised here and never lowered.
        if (eat && NavInput::CancelPressed()) this->cancelConsumed = true;
    }
};

// Each test builds its own world, so panels, bindings and counters start fresh. Tests drive it in
// one pattern: open panels, take State, press inputs for one frame, take State again and compare
// the two with Changes.
class RouterWorld : public test::InputWorld {
public:
    // `withPanels` false: the HUD alone on its host, every panel and navigator missing.
    explicit RouterWorld(bool withPanels = true) {
        // Both flags are static and outlive a world. They are set again in each constructor
        // because a case may clear one of them, as NoKeyboardNoKey does with keyboardOn, and the
        // next test would otherwise start without a keyboard.
        KeyboardChecker::isPC = true;
        KeyboardChecker::keyboardOn = true;
        pads = Add<GamepadManager>("GamepadManager");
        // The canvas and the widgets of the HUD and the menu are built before any panel component
        // is added, so the objects are there when those components run their first frame.
        canvas = rt::ui::createCanvas(scene, "Canvas", 0);
        BuildPlayerHud(canvas->gameObject());
        BuildMainCenterMenu(canvas->gameObject());
        player = Add<PlayerInfo>("Player");
        if (withPanels) {
            toasts = Add<MessagePopupUI>("GameManager");
            inventory = Add<InventoryUI>("GameManager");
            artifacts = Add<ArtifactUI>("GameManager");
            cash = Add<CashShopUI>("GameManager");
            menu = Add<MainCenterUI>("GameManager");
            shop = Add<ShopUI>("GameManager");
            darkShop = Add<DarkShopUI>("GameManager");
            eventShop = Add<EventShopUI>("GameManager");
            quest = Add<QuestUI>("GameManager");
            upgrade = Add<UpgradeItemUI>("GameManager");
            storage = Add<StorageUI>("GameManager");
            goddess = Add<GoddessUI>("GameManager");
            death = Add<PlayerDeath>("GameManager");
            chest = Add<TreasureChestUI>("GameManager");
            slime = Add<SlimeDungeonPopupUI>("GameManager");
            filter = Add<EquipmentsFilterUI>("GameManager");
            settings = Add<SettingUI>("GameManager");
            settingsPanel = Add<SettingsPanel>("GameManager");
            keys = Add<KeyChanger>("GameManager");
            shopNav = Add<ShopNavigation>("GameManager");
            // The wrapped type stands in for the plain navigator. It is still a StorageNavigation,
            // and the field keeps the derived type so that a test can switch eat on.
            storageNav = Add<CancelEating<StorageNavigation>>("GameManager");
            questNav = Add<QuestNavigation>("GameManager");
            upgradeNav = Add<UpgradeItemNavigation>("GameManager");
            goddessNav = Add<GoddessNavigation>("GameManager");
            filterNav = Add<CancelEating<EquipmentsFilterNavigation>>("GameManager");
            cashNav = Add<CashShopNavigation>("GameManager");
            inventoryNav = Add<InventoryNavigation>("GameManager");
            skillNav = Add<SkillNavigation>("GameManager");
            artifactNav = Add<CancelEating<ArtifactNavigation>>("GameManager");
            // Active cursors, so that a deactivation shows.
            for (PanelNavigation* nav : std::vector<PanelNavigation*>{shopNav, storageNav, questNav, upgradeNav,
                                                                      goddessNav})
                nav->Activate();
            // The ad button inside the chest panel (the panel built by its screen, when it is), shown.
            rt::GameObject* path = &canvas->gameObject();
            // The walk goes one level deeper with each name, and the second "Popup" is a child of
            // the first. A level that is found is reused and a missing one is created under the
            // current object, so the path is complete either way.
            for (const char* name : {"TreasureChestPanel", "Popup", "Popup", "MenuButtons", "AdsBt"}) {
                rt::GameObject* next = path->find(name);
                if (!next) {
                    next = scene.createObject(name);
                    next->setParent(path);
                }
                // Each level is switched on, not just the last, because an object under an
                // inactive parent doesn't count as active.
                next->setActive(true);
                path = next;
            }
            adButton = path->addComponent<RewardedAdsButton>();
        }
        // The HUD is added after the panels and navigators, so all of them exist by the time it
        // runs. The frame that follows lets the whole scene run once before a test changes or
        // records anything.
        hud = Add<CharControlUI>("GameManager");
        Frames(1);
    }

    // Call it before the snapshot: it runs the world for more than half a second, and whatever
    // changes in that time would otherwise be counted as an effect of the input.
    void Pad() {
        PlugPad(XboxPad());
        RunSeconds(0.55f);  // one detection step
    }
    // The panel is opened first and the tab chosen second, so the tab given here is the one that
    // stays. On the settings tab this also leaves settingsPanel open, which is why cases that
    // leave that tab list settingsPanel.isOpen=0.
    void OpenMenu(int tab) {
        menu->SetOptionPanelOn(true);
        menu->SetTab(tab);
    }
    // Slots count from 1 and index checkKey directly, so slot 0 is free to mean "use the fixed
    // key". The binding is read at the time of the call, so a key rebound in the HUD is followed.
    // The result is a key number that callers cast back to rt::Key.
    int KeyOf(const In& in) const {
        return in.slot > 0 ? hud->checkKey[static_cast<std::size_t>(in.slot)] : rt::keyNumber(in.key);
    }
    // The inputs pressed together for one frame (read after it), then released.
    void PressKeys(const std::vector<In>& ins) {
        // All keys go down before the one frame runs, so their order in the list makes no
        // difference in time. There is no KeyUp here: a test that needs a second press of the same
        // key calls KeyUp and runs a frame in between.
        for (const In& in : ins) KeyDown(static_cast<rt::Key>(KeyOf(in)));
        Frames(1);
    }
    void PressButtons(const std::vector<int>& buttons) {
        // The number is turned into a button and the result is dereferenced unchecked, so a case
        // may only use numbers that rt::gamepadButtonFromNumber knows. As with the keys, a later
        // release is the test's own call to PadButton with false.
        for (int b : buttons) PadButton(*rt::gamepadButtonFromNumber(b), true);
        Frames(1);
    }

    // Every flag and counter the router's operations change.
    std::map<std::string, int> State() const {
        // The map is sorted by name, and that fixes the order of every expected list. Comparison
        // is by character code: "hud.skNum" comes before "hud.skillOn" because a capital N sorts
        // before a small i, and "shop.panelOn" before "shopNav.active" because a dot sorts before
        // N.
        std::map<std::string, int> s;
        // Flags go in as int, so a bool reads as 0 or 1 in the expected texts and can share the
        // map with counters and tab numbers.
        const auto put = [&s](const std::string& name, int v) { s[name] = v; };
        put("hud.attackOn", hud->attackOn);
        put("hud.skillOn", hud->skillOn);
        put("hud.skNum", hud->skNum);
        // The panels are created together or not at all, so the menu pointer answers for all of
        // them. Without panels only the three HUD entries are recorded, and the null pointers
        // below are never followed.
        if (!menu) return s;
        put("menu.panelOn", menu->panelOn);
        put("menu.tab", menu->nowSelectOption);
        put("menu.quickEquipment", menu->quickEquipmentChangeCount);
        put("inventory.detail", inventory->itemDetailPopupOn);
        put("inventory.jewel", inventory->jewelPopupOn);
        put("inventory.gradeInfo", inventory->gradeInfoPanelOn);
        put("inventory.gradeReset", inventory->itemGradeResetPopupOn);
        put("inventory.plusSlot", inventory->plusSlotPopupOn);
        put("inventory.quickThisItem", inventory->quickThisItemSlot);
        put("artifacts.upgradePopup", artifacts->artifactUpgardePopupOn);
        put("cash.petInfo", cash->petInfoPopupOn);
        put("cash.costumeInfo", cash->costumeInfoPopupOn);
        put("cash.potionPack", cash->startPotionPackPopupOn);
        for (auto [name, sh] : {std::pair<const char*, const ShopUI*>{"shop", shop}}) {
            put(std::string(name) + ".panelOn", sh->panelOn);
            put(std::string(name) + ".detail", sh->itemDetailPopupOn);
            put(std::string(name) + ".selectedMode", sh->selectedModeOn);
            put(std::string(name) + ".autoSelect", sh->selectNormalAndRareOn);
        }
        put("darkShop.panelOn", darkShop->panelOn);
        put("darkShop.selectedMode", darkShop->selectedModeOn);
        put("eventShop.panelOn", eventShop->panelOn);
        put("eventShop.detail", eventShop->itemDetailPopupOn);
        put("quest.panelOn", quest->panelOn);
        put("quest.giveUp", quest->giveUpQuestPanelOn);
        put("quest.quickQuest", quest->quickQuestCheckPanelOn);
        put("upgrade.panelOn", upgrade->panelOn);
        put("storage.panelOn", storage->panelOn);
        put("storage.buyPopup", storage->buyStoragePopupOn);
        put("storage.selectedMode", storage->selectedModeOnWithInventory);
        put("storage.page", storage->nowStorageNumber);
        put("storage.store", storage->storeItemsCount);
        put("storage.selectAll", storage->selectAllCount);
        put("goddess.panelOn", goddess->panelOn);
        put("goddess.detail", goddess->detailDungeonPanelOn);
        put("goddess.info", goddess->goddessInfoPanelOn);
        put("goddess.unknownToken", goddess->unknownTokenPanelOn);
        put("goddess.selectToken", goddess->selectTokenOn);
        // The click on the chest panel's button and the ad request at the button component are
        // counted apart. A case that shows an ad must list both, which proves that the click
        // reached the component.
        put("chest.adsButton", chest->adsButtonClickCount);
        put("chest.panelOn", chest->treasureChestPanelOn);
        put("chest.showAd", adButton->showAdCount);
        put("filter.panelOn", filter->panelOn);
        put("settings.smartDrop", settings->smartDropRatingPopupOn);
        put("settings.contact", settings->contectPopupOn);
        put("settingsPanel.isOpen", settingsPanel->isOpen);
        put("keys.changeOn", keys->changeOn);
        // This is the attack slot in the key changer's own copy of the bindings, not in the HUD. A
        // captured key shows up here while hud->keyAttack may still differ.
        put("keys.slot1", keys->keyAttack);
        // The number of messages shown so far, so one refusal in a fresh world reads as toasts=1.
        put("toasts", static_cast<int>(toasts->shownMessages.size()));
        put("shopNav.active", shopNav->active);
        // Derived from the cursor's zone, not from a flag of its own. It turns to 1 when the
        // cursor lands in InvenBottom, which the tables expect both on entering a selection and on
        // leaving an empty one.
        put("shopNav.selectedModeChanged", shopNav->currentZone == ShopNavigation::FocusZone::InvenBottom);
        put("storageNav.active", storageNav->active);
        put("questNav.active", questNav->active);
        put("upgradeNav.active", upgradeNav->active);
        put("goddessNav.active", goddessNav->active);
        return s;
    }
    // "name=value" of every entry of `after` that differs from `before`.
    static std::vector<std::string> Changes(const std::map<std::string, int>& before,
                                            const std::map<std::string, int>& after) {
        std::vector<std::string> out;
        // Both maps must come from the same world. They then hold the same names, and before.at
        // can't throw for a missing one. The text carries the new value only: a page that goes
        // from 4 to 0 gives "storage.page=0". An empty result means nothing recorded has changed.
        for (const auto& [name, v] : after)
            if (before.at(name) != v) out.push_back(name + "=" + std::to_string(v));
        return out;
    }

    // The constructor sets these pointers and this class never deletes them. Only pads, canvas,
    // player and hud are set in a world built without panels; the others stay null there.
    GamepadManager* pads = nullptr;
    rt::Canvas* canvas = nullptr;
    PlayerInfo* player = nullptr;
    MessagePopupUI* toasts = nullptr;
    InventoryUI* inventory = nullptr;
    ArtifactUI* artifacts = nullptr;
    CashShopUI* cash = nullptr;
    MainCenterUI* menu = nullptr;
    ShopUI* shop = nullptr;
    DarkShopUI* darkShop = nullptr;
    EventShopUI* eventShop = nullptr;
    QuestUI* quest = nullptr;
    UpgradeItemUI* upgrade = nullptr;
    StorageUI* storage = nullptr;
    GoddessUI* goddess = nullptr;
    PlayerDeath* death = nullptr;
    TreasureChestUI* chest = nullptr;
    SlimeDungeonPopupUI* slime = nullptr;
    EquipmentsFilterUI* filter = nullptr;
    SettingUI* settings = nullptr;
    SettingsPanel* settingsPanel = nullptr;
    KeyChanger* keys = nullptr;
    ShopNavigation* shopNav = nullptr;
    CancelEating<StorageNavigation>* storageNav = nullptr;
    QuestNavigation* questNav = nullptr;
    UpgradeItemNavigation* upgradeNav = nullptr;
    GoddessNavigation* goddessNav = nullptr;
    CancelEating<EquipmentsFilterNavigation>* filterNav = nullptr;
    CashShopNavigation* cashNav = nullptr;
    InventoryNavigation* inventoryNav = nullptr;
    SkillNavigation* skillNav = nullptr;
    CancelEating<ArtifactNavigation>* artifactNav = nullptr;
    // The component at the end of the chest panel's object path. State reads its showAdCount.
    RewardedAdsButton* adButton = nullptr;
    CharControlUI* hud = nullptr;
};

using Setup = std::function<void(RouterWorld&)>;

// One row of a keyboard table. PlayKeys handles the fields in the order setup, time scale, keys,
// and then the caller compares the changes.
struct KeyCase {
    // gtest wants the generated names in a suite to be unique and made of letters, digits and
    // underscores only, so a new row's name has to keep to that.
    const char* name;
    float timeScale;              // set after the setup (a panel's opening pauses)
    Setup setup;                  // open panels and popups
    std::vector<In> keys;         // pressed in the same frame
    // The order must be that of the names in State's map, because the comparison is between two
    // vectors. An empty list demands that the frame changes nothing that is recorded.
    std::vector<std::string> changes;
};

// gtest finds this overload by the argument's type and prints the case name when a row fails.
// Without it the struct would be dumped as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// Shared by the play, panel and menu suites, which differ only in their tables. It returns the
// changes instead of checking them, so each suite keeps its own assertion.
std::vector<std::string> PlayKeys(const KeyCase& c) {
    RouterWorld w;
    // A row with nullptr holds an empty function, which would throw if called.
    if (c.setup) c.setup(w);
    rt::Time::setTimeScale(c.timeScale);
    // Taken after the setup and the time scale, so what the setup opened belongs to the starting
    // state and never shows up as a change.
    const auto before = w.State();
    w.PressKeys(c.keys);
    return RouterWorld::Changes(before, w.State());
}

// ---------------------------------------------------------------------------------------------
// Play runs: the first gameplay key acts, and the talk and portal keys after it

class RouterPlayKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(RouterPlayKeys, CallTheOneOperationOfTheFirstKey) { EXPECT_EQ(PlayKeys(GetParam()), GetParam().changes); }

// Rows with two keys show priority, not press order: attack is listed after skill 2 and still is
// the only one to act. Skill numbers count from 0, so slot 3 gives skNum=1. The 0.05 rows mark the
// border of play: attack, skill and Escape are ignored there, while the talk key still opens the
// shop. The inventory row starts on the information tab so that the switch to tab 2 is visible as
// a change.
INSTANTIATE_TEST_SUITE_P(
    Table, RouterPlayKeys,
    ::testing::Values(
        KeyCase{"AttackKeyAttacks", 1.0f, nullptr, {Slot(kAttack)}, {"hud.attackOn=1"}},
        KeyCase{"AttackAndSkillTogetherOnlyAttack", 1.0f, nullptr, {Slot(kSkill2), Slot(kAttack)}, {"hud.attackOn=1"}},
        KeyCase{"SecondSkillKeyCastsSlotOne", 1.0f, nullptr, {Slot(kSkill2)}, {"hud.skNum=1", "hud.skillOn=1"}},
        KeyCase{"EscapeOpensTheMenuOnItsTab", 1.0f, nullptr, {K(rt::Key::Escape)}, {"menu.panelOn=1"}},
        KeyCase{"InventoryKeyOpensTheMenuOnTheInventory", 1.0f,
                [](RouterWorld& w) { w.menu->nowSelectOption = MainCenterUI::kInfoTab; },
                {Slot(kInventory)},
                {"menu.panelOn=1", "menu.tab=2"}},
        KeyCase{"EquipmentKeyChangesThePreset", 1.0f, nullptr, {Slot(kEquipment)}, {"menu.quickEquipment=1"}},
        KeyCase{"SlowMotionCountsAsPausedForGameplayKeys", 0.05f, nullptr, {Slot(kAttack), Slot(kSkill1)}, {}},
        KeyCase{"SlowMotionEscapeOpensNothing", 0.05f, nullptr, {K(rt::Key::Escape)}, {}},
        KeyCase{"SlowMotionTalkKeyStillTalks", 0.05f,
                [](RouterWorld& w) { w.hud->SetConversationType(1); },
                {Slot(kTalk)},
                {"shop.panelOn=1"}},
        KeyCase{"TalkActsBesideTheAttack", 1.0f,
                [](RouterWorld& w) { w.hud->SetConversationType(2); },
                {Slot(kAttack), Slot(kTalk)},
                {"hud.attackOn=1", "quest.panelOn=1"}},
        KeyCase{"ATutorialModalStopsGameplayKeys", 1.0f,
                [](RouterWorld&) { TutorialLessonModal::Show("", "", nullptr); },
                {Slot(kAttack)},
                {}},
        KeyCase{"ADeadPlayerGetsNoGameplayKey", 1.0f, [](RouterWorld& w) { w.player->isDead = true; },
                {Slot(kAttack)}, {}},
        KeyCase{"NoKeyboardNoKey", 1.0f, [](RouterWorld&) { KeyboardChecker::keyboardOn = false; },
                {Slot(kAttack)}, {}}),
    test_support::CaseName{});

// ---------------------------------------------------------------------------------------------
// Paused: the panel chain

class RouterPanelKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(RouterPanelKeys, GoToTheFirstOpenPanelOfTheChain) { EXPECT_EQ(PlayKeys(GetParam()), GetParam().changes); }

// The flags are captured by value because the returned function runs long after this call has
// ended. Defaults give the plain open panel, so OpenStorage(true) means the buy popup and
// OpenStorage(false, true) the selection.
Setup OpenStorage(bool buyPopup = false, bool selection = false) {
    return [=](RouterWorld& w) {
        // The panel is opened before the two fields are written, so nothing the opening does to
        // them can undo the values of the case.
        w.storage->SetStoragePanel(true);
        w.storage->buyStoragePopupOn = buyPopup;
        w.storage->selectedModeOnWithInventory = selection;
    };
}
// The same pattern as OpenStorage, but with the arguments the other way round: the selection comes
// first and the popup second.
Setup OpenShop(bool selection = false, bool detail = false) {
    return [=](RouterWorld& w) {
        w.shop->SetShopPanel(true);
        w.shop->selectedModeOn = selection;
        w.shop->itemDetailPopupOn = detail;
    };
}

// Storage pages count from 0 while the digits start at 1, so digit 1 gives page 0, keypad 9 gives
// page 8 and digit 0 comes last as page 9. Most Escape rows open two layers and expect only the
// upper one to close; a lower layer that closed as well would add an entry and fail the row.
// Closing a panel that has a cursor must also switch that cursor off in the same frame.
INSTANTIATE_TEST_SUITE_P(
    Table, RouterPanelKeys,
    ::testing::Values(
        KeyCase{"StorageDigitOneIsPageZero", 0.0f,
                [](RouterWorld& w) {
                    w.storage->SetStoragePanel(true);
                    // Starts on page 4, since a move to page 0 from page 0 would leave no change
                    // to see.
                    w.storage->nowStorageNumber = 4;
                },
                {K(rt::Key::Digit1)},
                {"storage.page=0"}},
        KeyCase{"StorageDigitZeroIsPageNine", 0.0f, OpenStorage(), {K(rt::Key::Digit0)}, {"storage.page=9"}},
        KeyCase{"StorageKeypadNineIsPageEight", 0.0f, OpenStorage(), {K(rt::Key::Numpad9)}, {"storage.page=8"}},
        KeyCase{"StorageSEntersTheMoveSelection", 0.0f, OpenStorage(), {K(rt::Key::S)}, {"storage.selectedMode=1"}},
        KeyCase{"StorageSInTheSelectionStores", 0.0f, OpenStorage(false, true), {K(rt::Key::S)}, {"storage.store=1"}},
        KeyCase{"StorageAInTheSelectionSelectsAll", 0.0f, OpenStorage(false, true), {K(rt::Key::A)},
                {"storage.selectAll=1"}},
        KeyCase{"StorageEscapeClosesTheBuyPopupFirst", 0.0f, OpenStorage(true), {K(rt::Key::Escape)},
                {"storage.buyPopup=0"}},
        KeyCase{"StorageEscapeClosesItAndItsCursor", 0.0f, OpenStorage(), {K(rt::Key::Escape)},
                {"storage.panelOn=0", "storageNav.active=0"}},
        KeyCase{"StorageEscapeItsNavigatorUsedClosesNothing", 0.0f,
                [](RouterWorld& w) {
                    // The buy popup is open and digit 3 is pressed too. When the navigator uses
                    // the Escape, the popup must stay and the page must not turn, so the whole
                    // frame counts as spent.
                    OpenStorage(true)(w);
                    w.storageNav->eat = true;
                },
                {K(rt::Key::Escape), K(rt::Key::Digit3)},
                {}},
        KeyCase{"ShopSEntersTheSellSelection", 0.0f, OpenShop(), {Slot(kPortalKey)},
                {"shop.selectedMode=1", "shopNav.selectedModeChanged=1"}},
        KeyCase{"ShopSInAnEmptySelectionSellsNothingAndLeavesIt", 0.0f, OpenShop(true), {K(rt::Key::S)},
                {"shop.selectedMode=0", "shopNav.selectedModeChanged=1"}},
        KeyCase{"ShopAInTheSelectionTogglesNormalAndRare", 0.0f, OpenShop(true), {K(rt::Key::A)},
                {"shop.autoSelect=1"}},
        KeyCase{"ShopAOutsideTheSelectionIsTheTalkKeyAndClosesIt", 0.0f,
                [](RouterWorld& w) {
                    OpenShop()(w);
                    // The conversation type says which panel the talk key belongs to: type 1 is
                    // the shop here and type 2 the quest panel in the play table.
                    w.hud->SetConversationType(1);
                },
                {Slot(kTalk)},
                {"shop.panelOn=0", "shopNav.active=0"}},
        KeyCase{"ShopEscapeClosesTheGradeInfoBeforeTheDetail", 0.0f,
                [](RouterWorld& w) {
                    OpenShop(false, true)(w);
                    // The grade information is a flag of the inventory screen although the shop is
                    // the open panel. The expected list leaves out shop.detail, so the detail has
                    // to survive this press.
                    w.inventory->gradeInfoPanelOn = true;
                },
                {K(rt::Key::Escape)},
                {"inventory.gradeInfo=0"}},
        KeyCase{"ShopEscapeClosesTheDetail", 0.0f, OpenShop(false, true), {K(rt::Key::Escape)}, {"shop.detail=0"}},
        KeyCase{"ShopEscapeClosesTheShopAndItsCursor", 0.0f, OpenShop(true), {K(rt::Key::Escape)},
                {"shop.panelOn=0", "shop.selectedMode=0", "shopNav.active=0"}},
        KeyCase{"DarkShopSEntersItsSelection", 0.0f, [](RouterWorld& w) { w.darkShop->SetShopPanel(true); },
                {K(rt::Key::S)}, {"darkShop.selectedMode=1", "shopNav.selectedModeChanged=1"}},
        KeyCase{"TheStageShopComesBeforeTheStorage", 0.0f,
                [](RouterWorld& w) {
                    OpenShop()(w);
                    // Both panels are open at once. The expected list has shop entries only, so
                    // the storage and its cursor must be left as they were.
                    OpenStorage()(w);
                },
                {K(rt::Key::Escape)},
                {"shop.panelOn=0", "shopNav.active=0"}},
        KeyCase{"EventShopEscapeClosesTheDetailThenTheShop", 0.0f,
                [](RouterWorld& w) {
                    w.eventShop->SetShopPanel(true);
                    w.eventShop->itemDetailPopupOn = true;
                },
                {K(rt::Key::Escape)},
                {"eventShop.detail=0"}},
        // The goddess's cursor serves the information page before the detail under it.
        KeyCase{"GoddessEscapeClosesTheInformationPageFirst", 0.0f,
                [](RouterWorld& w) {
                    w.goddess->SetGoddessPanelOn(true);
                    w.goddess->detailDungeonPanelOn = true;
                    // Three layers are open: panel, detail and information page. One Escape may
                    // take off only the last.
                    w.goddess->goddessInfoPanelOn = true;
                },
                {K(rt::Key::Escape)},
                {"goddess.info=0"}},
        KeyCase{"GoddessEscapeClosesTheTokenSelection", 0.0f,
                [](RouterWorld& w) {
                    w.goddess->SetGoddessPanelOn(true);
                    w.goddess->selectTokenOn = true;
                },
                {K(rt::Key::Escape)},
                {"goddess.selectToken=0"}},
        KeyCase{"GoddessEscapeClosesItAndItsCursor", 0.0f, [](RouterWorld& w) { w.goddess->SetGoddessPanelOn(true); },
                {K(rt::Key::Escape)}, {"goddess.panelOn=0", "goddessNav.active=0"}},
        KeyCase{"UpgradeEscapeClosesItAndItsCursor", 0.0f, [](RouterWorld& w) { w.upgrade->SetUpgradeItemPanel(true); },
                {K(rt::Key::Escape)}, {"upgrade.panelOn=0", "upgradeNav.active=0"}},
        KeyCase{"QuestEscapeClosesTheGiveUpPopupFirst", 0.0f,
                [](RouterWorld& w) {
                    w.quest->SetQuestPanel(true);
                    w.quest->SetGiveUpQuestPanel(true);
                },
                {K(rt::Key::Escape)},
                {"quest.giveUp=0"}},
        KeyCase{"QuickQuestEscapeClosesIt", 0.0f, [](RouterWorld& w) { w.quest->quickQuestCheckPanelOn = true; },
                {K(rt::Key::Escape)}, {"quest.quickQuest=0"}},
        KeyCase{"ChestTalkKeyShowsTheAd", 0.0f, [](RouterWorld& w) { w.chest->treasureChestPanelOn = true; },
                {Slot(kTalk)}, {"chest.adsButton=1", "chest.showAd=1"}},
        KeyCase{"ChestTalkKeyShowsNoAdOnceTaken", 0.0f,
                [](RouterWorld& w) {
                    w.chest->treasureChestPanelOn = true;
                    // With adsCheck set the press must not even count as a click, so neither chest
                    // counter may move.
                    w.chest->adsCheck = true;
                },
                {Slot(kTalk)},
                {}},
        KeyCase{"ChestEscapeClosesThePanel", 0.0f, [](RouterWorld& w) { w.chest->treasureChestPanelOn = true; },
                {K(rt::Key::Escape)}, {"chest.panelOn=0"}},
        KeyCase{"TheDeathPanelKeepsEscapeFromTheMenu", 0.0f,
                [](RouterWorld& w) {
                    w.death->deathPanelOn = true;
                    // The menu is opened under the death panel to show that Escape isn't handed
                    // down: menu.panelOn has to stay 1.
                    w.OpenMenu(MainCenterUI::kInfoTab);
                },
                {K(rt::Key::Escape)},
                {}},
        KeyCase{"TheSlimePopupTakesTheFrameBeforeTheShop", 0.0f,
                [](RouterWorld& w) {
                    w.slime->panelOn = true;
                    // The shop is there as a witness. If the frame went past the slime popup,
                    // Escape would close the shop and its cursor and two entries would appear.
                    OpenShop()(w);
                },
                {K(rt::Key::Escape)},
                {}},
        KeyCase{"NoPanelOpenEscapeDoesNothing", 0.0f, nullptr, {K(rt::Key::Escape)}, {}}),
    test_support::CaseName{});

// ---------------------------------------------------------------------------------------------
// The menu hub and its settings tab

class RouterMenuKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(RouterMenuKeys, FollowTheSelectedTab) { EXPECT_EQ(PlayKeys(GetParam()), GetParam().changes); }

// Captures the tab and the extra step by value, for the same reason as OpenStorage. The extra step
// runs after the tab is chosen, so popups it opens aren't touched by the tab switch. It may be
// left out, as the null test shows.
Setup Menu(int tab, std::function<void(RouterWorld&)> more = nullptr) {
    return [=](RouterWorld& w) {
        w.OpenMenu(tab);
        if (more) more(w);
    };
}

// Tab numbers aren't in the order of the steps: E on the inventory (2) goes to the artifacts (5),
// and Q on the settings goes to 3. The two ends of the row don't wrap round. Slot 6, the second
// potion key, gives quickThisItem=1 because item slots count from 0. In the rebinding row
// LastCancelFrame is set to frameCount() + 1, as the setup runs one frame before the press is
// read; the current frame's number would name a frame already over.
INSTANTIATE_TEST_SUITE_P(
    Table, RouterMenuKeys,
    ::testing::Values(
        KeyCase{"EscapeWithNoPopupClosesTheMenu", 0.0f, Menu(MainCenterUI::kInfoTab), {K(rt::Key::Escape)},
                {"menu.panelOn=0"}},
        KeyCase{"QOnTheInformationTabDoesNothing", 0.0f, Menu(MainCenterUI::kInfoTab), {K(rt::Key::Q)}, {}},
        KeyCase{"EOnTheInformationTabGoesToTheSkills", 0.0f, Menu(MainCenterUI::kInfoTab), {K(rt::Key::E)},
                {"menu.tab=1"}},
        KeyCase{"EOnTheSettingsTabDoesNothing", 0.0f, Menu(MainCenterUI::kSettingTab), {K(rt::Key::E)}, {}},
        KeyCase{"QOnTheSettingsTabGoesToTheZirlShop", 0.0f, Menu(MainCenterUI::kSettingTab), {K(rt::Key::Q)},
                {"menu.tab=3", "settingsPanel.isOpen=0"}},
        KeyCase{"QOnTheInventoryIsItsNavigatorsStep", 0.0f, Menu(MainCenterUI::kInvenTab), {K(rt::Key::Q)},
                {"menu.tab=1"}},
        KeyCase{"EOnTheInventoryGoesToTheArtifacts", 0.0f, Menu(MainCenterUI::kInvenTab), {K(rt::Key::E)},
                {"menu.tab=5"}},
        KeyCase{"InventoryEscapeClosesTheJewelPopupBeforeTheDetail", 0.0f,
                Menu(MainCenterUI::kInvenTab,
                     [](RouterWorld& w) {
                         w.inventory->itemDetailPopupOn = true;
                         // Both popups are open, and only the jewel popup is expected to close.
                         // The detail goes with the next press, which RouterOneEscape follows to
                         // the end.
                         w.inventory->jewelPopupOn = true;
                     }),
                {K(rt::Key::Escape)},
                {"inventory.jewel=0"}},
        KeyCase{"InventoryEscapeClosesTheDetailLast", 0.0f,
                Menu(MainCenterUI::kInvenTab, [](RouterWorld& w) { w.inventory->itemDetailPopupOn = true; }),
                {K(rt::Key::Escape)},
                {"inventory.detail=0"}},
        KeyCase{"InventoryEscapeClosesTheFilter", 0.0f,
                Menu(MainCenterUI::kInvenTab, [](RouterWorld& w) { w.filter->panelOn = true; }),
                {K(rt::Key::Escape)},
                {"filter.panelOn=0"}},
        KeyCase{"InventoryEscapeTheFilterNavigatorUsedClosesNothing", 0.0f,
                Menu(MainCenterUI::kInvenTab,
                     [](RouterWorld& w) {
                         w.filter->panelOn = true;
                         w.inventory->itemDetailPopupOn = true;
                         // Two popups are open and the filter's navigator uses the press, so
                         // neither the filter nor the detail behind it may close.
                         w.filterNav->eat = true;
                     }),
                {K(rt::Key::Escape)},
                {}},
        KeyCase{"QuickItemKeyTwoPutsTheDetailsItemInSlotTwo", 0.0f,
                Menu(MainCenterUI::kInvenTab, [](RouterWorld& w) { w.inventory->itemDetailPopupOn = true; }),
                {Slot(kPotion2)},
                {"inventory.quickThisItem=1"}},
        KeyCase{"InventoryKeyOnTheInventoryClosesTheMenu", 0.0f, Menu(MainCenterUI::kInvenTab), {Slot(kInventory)},
                {"menu.panelOn=0"}},
        KeyCase{"InventoryKeyOnAnotherTabSwitches", 0.0f, Menu(MainCenterUI::kInfoTab), {Slot(kInventory)},
                {"menu.tab=2"}},
        KeyCase{"InventoryKeyWithAPopupOpenDoesNothing", 0.0f,
                Menu(MainCenterUI::kInvenTab, [](RouterWorld& w) { w.inventory->plusSlotPopupOn = true; }),
                {Slot(kInventory)},
                {}},
        KeyCase{"ZirlShopEscapeClosesThePetInfo", 0.0f,
                Menu(MainCenterUI::kShopTab, [](RouterWorld& w) { w.cash->petInfoPopupOn = true; }),
                {K(rt::Key::Escape)},
                {"cash.petInfo=0"}},
        KeyCase{"ZirlShopEscapeClosesTheCostumeInfo", 0.0f,
                Menu(MainCenterUI::kShopTab, [](RouterWorld& w) { w.cash->SetCostumeInfoPopupPanel(true); }),
                {K(rt::Key::Escape)},
                {"cash.costumeInfo=0"}},
        KeyCase{"ArtifactEscapeClosesTheUpgradePopup", 0.0f,
                Menu(MainCenterUI::kArtifactTab, [](RouterWorld& w) { w.artifacts->artifactUpgardePopupOn = true; }),
                {K(rt::Key::Escape)},
                {"artifacts.upgradePopup=0"}},
        KeyCase{"SettingsEscapeClosesTheSmartDropPopup", 0.0f,
                Menu(MainCenterUI::kSettingTab, [](RouterWorld& w) { w.settings->smartDropRatingPopupOn = true; }),
                {K(rt::Key::Escape)},
                {"settings.smartDrop=0"}},
        KeyCase{"SettingsEscapeClosesTheSettingsPanel", 0.0f,
                Menu(MainCenterUI::kSettingTab, [](RouterWorld& w) { w.settingsPanel->isOpen = true; }),
                {K(rt::Key::Escape)},
                {"menu.panelOn=0", "settingsPanel.isOpen=0"}},
        KeyCase{"SettingsEscapeCancelsACapture", 0.0f,
                Menu(MainCenterUI::kSettingTab, [](RouterWorld& w) { w.keys->changeOn = true; }),
                {K(rt::Key::Escape)},
                {"keys.changeOn=0"}},
        KeyCase{"SettingsEscapeTheRebindingPopupUsedClosesNothing", 0.0f,
                Menu(MainCenterUI::kSettingTab,
                     [](RouterWorld& w) { w.keys->LastCancelFrame = rt::Time::frameCount() + 1; }),
                {K(rt::Key::Escape)},
                {}},
        KeyCase{"SettingsEscapeWithNothingOpenClosesTheMenu", 0.0f, Menu(MainCenterUI::kSettingTab),
                {K(rt::Key::Escape)}, {"menu.panelOn=0", "settingsPanel.isOpen=0"}}),
    test_support::CaseName{});

// ---------------------------------------------------------------------------------------------
// Key capture on the settings tab

struct CaptureCase {
    const char* name;
    rt::Key key;
    // In name order, as in KeyCase. keys.changeOn=0 is in every row because a capture ends whether
    // the key is taken or refused.
    std::vector<std::string> changes;
};
void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.name; }

class RouterKeyCapture : public ::testing::TestWithParam<CaptureCase> {};

// The setup makes the two sets of bindings disagree about Q and J, so the result tells which of
// them the capture asked. Had it asked the HUD's keys, Q would be refused and J accepted.
TEST_P(RouterKeyCapture, TestsTheWorkingCopyAndStoresInIt) {
    const CaptureCase& c = GetParam();
    RouterWorld w;
    w.OpenMenu(MainCenterUI::kSettingTab);
    // Must come before the rebinding below, which works on the copy this panel holds.
    w.keys->SetChangeKeyPanel();
    // The working copy frees Q (skill 1 moved to J): the HUD's bound keys still hold it.
    ASSERT_TRUE(w.keys->ChangeKeySetting(2, rt::keyNumber(rt::Key::J)));
    // Starts the capture for slot 1, the attack key. From here on the next key is a candidate for
    // that slot and no longer a command.
    w.keys->ChangeTargetKeyOn(1);
    // One frame passes between starting the capture and the key press, so the press arrives with
    // the capture already running. The snapshot after it has changeOn at 1, and the end of the
    // capture therefore shows as 0.
    w.Frames(1);
    const auto before = w.State();
    w.PressKeys({K(c.key)});
    EXPECT_EQ(RouterWorld::Changes(before, w.State()), c.changes);
    // Checked in the refused rows too: whatever the capture does to the copy, the HUD must still
    // have Q where it was.
    EXPECT_EQ(w.hud->keyQ, rt::keyNumber(rt::Key::Q)) << "the HUD's keys change only when the panel is confirmed";
}

// 31 and 25 are the key numbers of Q and K as they end up in slot 1. A refused key leaves the slot
// alone and adds a single toast. J is refused because the test has just given it to skill 1, and
// keypad 1 because it counts as the digit key that is already bound.
INSTANTIATE_TEST_SUITE_P(
    Table, RouterKeyCapture,
    ::testing::Values(
        CaptureCase{"QFreedInTheWorkingCopyIsTakenNotATabStep", rt::Key::Q, {"keys.changeOn=0", "keys.slot1=31"}},
        CaptureCase{"AKeyTheWorkingCopyBindsIsRefusedWithAToast", rt::Key::J, {"keys.changeOn=0", "toasts=1"}},
        CaptureCase{"TheSlotsOwnKeyIsRefused", rt::Key::Space, {"keys.changeOn=0", "toasts=1"}},
        CaptureCase{"KeypadOneIsDigitOneAndRefused", rt::Key::Numpad1, {"keys.changeOn=0", "toasts=1"}},
        CaptureCase{"AFreeKeyIsTaken", rt::Key::K, {"keys.changeOn=0", "keys.slot1=25"}}),
    test_support::CaseName{});

// ---------------------------------------------------------------------------------------------
// The pad

struct PadCase {
    // Row name for gtest, under the same limits as in KeyCase.
    const char* name;
    float timeScale;
    Setup setup;
    std::vector<int> buttons;  // pressed in the same frame
    std::vector<In> keys;      // pressed in the same frame as well
    // In name order, as in the other tables.
    std::vector<std::string> changes;
};
void PrintTo(const PadCase& c, std::ostream* os) { *os << c.name; }

class RouterPad : public ::testing::TestWithParam<PadCase> {};

TEST_P(RouterPad, ReplacesTheKeyboardInGamepadMode) {
    const PadCase& c = GetParam();
    RouterWorld w;
    w.Pad();
    // Stops the case at once if the pad wasn't detected. In keyboard mode the rows that expect no
    // change could pass for the wrong reason.
    ASSERT_EQ(w.pads->GetCurrentMode(), GamepadManager::InputMode::Gamepad);
    // The button numbers in the table mean something only under this mapping, so it is set
    // outright before the setup runs.
    w.pads->buttonMapping = GamepadManager::DefaultMapping;
    // Runs after the switch to the pad, since some setups run a frame of their own and that frame
    // has to be in gamepad mode already.
    if (c.setup) c.setup(w);
    rt::Time::setTimeScale(c.timeScale);
    const auto before = w.State();
    // The keys go down without a frame being run. The single frame inside PressButtons then reads
    // keys and buttons together.
    for (const In& in : c.keys) w.KeyDown(static_cast<rt::Key>(w.KeyOf(in)));
    w.PressButtons(c.buttons);
    EXPECT_EQ(RouterWorld::Changes(before, w.State()), c.changes);
}

// Pad buttons (default mapping): South 6 attack, left shoulder 10 skill 1, West 7 interaction,
// Start 12 menu, right trigger 33 cancel and change equipment, North 4 inventory, East 5 dash.
constexpr int kSouth = 6, kLeftShoulder = 10, kWest = 7, kStart = 12, kRightTrigger = 33, kNorth = 4,
              kEast = 5, kDpadRight = 3;

// Unlike the keyboard, where attack shuts out the skill, the pad lets both act in one frame. The
// skill here is the first one, number 0, so skNum doesn't change and isn't listed. The right
// trigger closes one layer at a time like Escape, and East does the same for an inventory popup. A
// captured button leaves keys.slot1, the keyboard's slot, as it is, so the end of the capture is
// the only entry.
INSTANTIATE_TEST_SUITE_P(
    Table, RouterPad,
    ::testing::Values(
        PadCase{"AttackAndSkillTogetherBothAct", 1.0f, nullptr, {kSouth, kLeftShoulder}, {},
                {"hud.attackOn=1", "hud.skillOn=1"}},
        PadCase{"MenuButtonOpensTheMenu", 1.0f, nullptr, {kStart}, {}, {"menu.panelOn=1"}},
        PadCase{"InventoryButtonOpensTheInventory", 1.0f,
                [](RouterWorld& w) { w.menu->nowSelectOption = MainCenterUI::kInfoTab; },
                {kNorth},
                {},
                {"menu.panelOn=1", "menu.tab=2"}},
        PadCase{"InteractionTalksToTheNpcInReach", 1.0f,
                [](RouterWorld& w) {
                    w.hud->SetConversationType(1);
                    // The pad row also brings the talk button up, which the keyboard rows do
                    // without: there the conversation type alone is enough for the talk key.
                    w.hud->SettingConversationBt(true);
                },
                {kWest},
                {},
                {"shop.panelOn=1"}},
        PadCase{"NoKeyReachesTheRouterInGamepadMode", 1.0f, nullptr, {}, {K(rt::Key::Escape), Slot(kAttack)}, {}},
        PadCase{"ATutorialModalStopsThePadToo", 1.0f,
                [](RouterWorld&) { TutorialLessonModal::Show("", "", nullptr); },
                {kSouth},
                {},
                {}},
        PadCase{"ADeadPlayerGetsNoPadGameplay", 1.0f, [](RouterWorld& w) { w.player->isDead = true; }, {kSouth}, {},
                {}},
        PadCase{"CancelClosesTheMenu", 0.0f, Menu(MainCenterUI::kInfoTab), {kRightTrigger}, {}, {"menu.panelOn=0"}},
        PadCase{"CancelOnTheInventoryClosesTheJewelPopupFirst", 0.0f,
                Menu(MainCenterUI::kInvenTab,
                     [](RouterWorld& w) {
                         w.inventory->jewelPopupOn = true;
                         w.inventory->itemDetailPopupOn = true;
                     }),
                {kRightTrigger},
                {},
                {"inventory.jewel=0"}},
        PadCase{"TheUiCancelButtonClosesAnInventoryPopup", 0.0f,
                Menu(MainCenterUI::kInvenTab, [](RouterWorld& w) { w.inventory->itemDetailPopupOn = true; }),
                {kEast},
                {},
                {"inventory.detail=0"}},
        PadCase{"CancelOnTheZirlShopLeavesTheMenuOpenForAPopup", 0.0f,
                Menu(MainCenterUI::kShopTab, [](RouterWorld& w) { w.cash->startPotionPackPopupOn = true; }),
                {kRightTrigger},
                {},
                {"cash.potionPack=0"}},
        PadCase{"EastIsCapturedForAnAction", 0.0f,
                Menu(MainCenterUI::kSettingTab,
                     [](RouterWorld& w) {
                         w.keys->SetChangeKeyPanel();
                         w.keys->ChangeTargetKeyOn(1);
                         // Runs before the row's time scale is set and before the snapshot. The
                         // button is then pressed in a later frame than the one in which the
                         // capture started.
                         w.Frames(1);
                     }),
                {kEast},
                {},
                {"keys.changeOn=0"}},
        PadCase{"TheRightTriggerCancelsTheCapture", 0.0f,
                Menu(MainCenterUI::kSettingTab,
                     [](RouterWorld& w) {
                         w.keys->SetChangeKeyPanel();
                         w.keys->ChangeTargetKeyOn(1);
                         w.Frames(1);
                     }),
                {kRightTrigger},
                {},
                {"keys.changeOn=0"}},
        PadCase{"ShopDpadRightEntersTheSellSelection", 0.0f, OpenShop(), {kDpadRight}, {},
                {"shop.selectedMode=1", "shopNav.selectedModeChanged=1"}},
        PadCase{"ShopInteractionClosesIt", 0.0f, OpenShop(), {kWest}, {}, {"shop.panelOn=0", "shopNav.active=0"}},
        PadCase{"StorageCancelClosesTheBuyPopupFirst", 0.0f, OpenStorage(true), {kRightTrigger}, {},
                {"storage.buyPopup=0"}},
        PadCase{"StorageCancelItsNavigatorUsedClosesNothing", 0.0f,
                [](RouterWorld& w) {
                    OpenStorage(true)(w);
                    // The same rule as for Escape, reached through the pad's cancel: the buy popup
                    // stays open because the navigator used the press.
                    w.storageNav->eat = true;
                },
                {kRightTrigger},
                {},
                {}},
        PadCase{"QuestInteractionClosesIt", 0.0f, [](RouterWorld& w) { w.quest->SetQuestPanel(true); }, {kWest}, {},
                {"quest.panelOn=0", "questNav.active=0"}},
        PadCase{"ChestNorthShowsTheAd", 0.0f, [](RouterWorld& w) { w.chest->treasureChestPanelOn = true; }, {kNorth},
                {}, {"chest.adsButton=1", "chest.showAd=1"}},
        PadCase{"ChestCancelClosesThePanel", 0.0f, [](RouterWorld& w) { w.chest->treasureChestPanelOn = true; },
                {kRightTrigger}, {}, {"chest.panelOn=0"}}),
    test_support::CaseName{});

// ---------------------------------------------------------------------------------------------
// One Escape closes one thing, and what the host lacks is skipped

TEST(RouterOneEscape, ClosesOnePopupAPressUntilTheMenuCloses) {
    // The single rows check one press each from a prepared state. This test keeps one world and
    // lets each press start from what the last one left, so it also checks that closing a popup
    // leaves the next one in reach.
    RouterWorld w;
    w.OpenMenu(MainCenterUI::kInvenTab);
    w.inventory->itemDetailPopupOn = true;
    w.inventory->jewelPopupOn = true;
    w.inventory->gradeInfoPanelOn = true;
    std::vector<std::vector<std::string>> steps;
    // Four presses take off the jewel popup, the grade information, the detail and the menu. The
    // fifth opens the menu again, which needs the game to be back in play after the fourth: with
    // time stopped and no panel open, Escape does nothing.
    for (int i = 0; i < 5; ++i) {
        const auto before = w.State();
        w.PressKeys({K(rt::Key::Escape)});
        steps.push_back(RouterWorld::Changes(before, w.State()));
        // The key has to come up for a frame, or the next KeyDown would be the same held key and
        // not a new press. The step is already recorded, so this frame adds nothing to it.
        w.KeyUp(rt::Key::Escape);
        w.Frames(1);
    }
    const std::vector<std::vector<std::string>> expected{
        {"inventory.jewel=0"}, {"inventory.gradeInfo=0"}, {"inventory.detail=0"}, {"menu.panelOn=0"}, {"menu.panelOn=1"}};
    EXPECT_EQ(steps, expected);
}

TEST(RouterOneEscape, ANavigatorsCancelOfAnEarlierFrameDoesNotHoldTheMenuOpen) {
    RouterWorld w;
    w.Pad();
    w.pads->buttonMapping = GamepadManager::DefaultMapping;
    w.OpenMenu(MainCenterUI::kArtifactTab);
    // The navigator of the open tab will use the first press. Its cancelConsumed is raised then
    // and isn't lowered by the wrapper, which is the leftover this test needs.
    w.artifactNav->eat = true;
    w.PressButtons({kRightTrigger});
    ASSERT_TRUE(w.menu->panelOn) << "the press the navigator used closes nothing";
    // Release and one frame, so that the second pull of the trigger counts as a new press.
    w.PadButton(rt::GamepadButton::RightTrigger, false);
    w.Frames(1);
    w.menu->SetTab(MainCenterUI::kInfoTab);  // the artifact navigator is called no more
    // On the information tab no navigator uses the cancel, so this press must reach the menu in
    // spite of what the artifact navigator reported earlier.
    w.PressButtons({kRightTrigger});
    EXPECT_FALSE(w.menu->panelOn);
}

// A held attack or skill ends when its key comes up, whatever else takes the frame.
TEST(RouterRelease, EndsAHeldAttackOrSkillWhateverElseTheFrameDoes) {
    // Local to the test because the rows differ in how the release happens, not in a list of
    // expected changes.
    struct Case {
        const char* name;
        int slot;             // the held key's slot
        bool openMenu;        // the menu opens (the floor pauses) while the key is held
        int alsoPressedSlot;  // a key pressed in the frame of the release (0: none)
    };
    const Case cases[] = {
        {"attack released in play", kAttack, false, 0},
        {"attack released while the menu is open", kAttack, true, 0},
        {"attack released with the talk key", kAttack, false, kTalk},
        {"skill released while the menu is open", kSkill2, true, 0},
        {"skill released with the attack key", kSkill2, false, kAttack},
    };
    // A new world for each row, so a repeat left running in one can't hide in the next. The trace
    // adds the row's name to any failure message, since all rows share the same assertions.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RouterWorld w;
        // The key stays down after this call, so the attack or skill is still held when the menu
        // opens or the other key is pressed.
        w.PressKeys({Slot(c.slot)});
        // Picks the flag to watch. In the row with the attack key only skillOn is checked, because
        // the attack may well start in that very frame.
        const bool attack = c.slot == kAttack;
        ASSERT_TRUE(attack ? w.hud->attackOn : w.hud->skillOn) << "the press starts the repeat";
        if (c.openMenu) w.OpenMenu(MainCenterUI::kInvenTab);
        w.KeyUp(static_cast<rt::Key>(w.KeyOf(Slot(c.slot))));
        // The release and the new press fall into the same frame. If the frame were spent on the
        // new key before the release was handled, the repeat would go on without its key.
        if (c.alsoPressedSlot) w.KeyDown(static_cast<rt::Key>(w.KeyOf(Slot(c.alsoPressedSlot))));
        w.Frames(1);
        EXPECT_FALSE(attack ? w.hud->attackOn : w.hud->skillOn) << "the repeat outlived its key";
    }
}

TEST(RouterMissingPanels, AreSkippedOnEveryPath) {
    // Every panel and navigator pointer is null here, so the test looks at the HUD alone and takes
    // no State.
    RouterWorld w(false);
    // Gameplay slots, Escape and the letters and digits of the panels are mixed on purpose, so one
    // frame tries as many branches as it can.
    const std::vector<In> every{Slot(kAttack), Slot(kTalk), Slot(kPortalKey), Slot(kInventory), Slot(kEquipment),
                                K(rt::Key::Escape), K(rt::Key::S), K(rt::Key::A), K(rt::Key::Digit3),
                                K(rt::Key::Slash), K(rt::Key::Q)};
    // Scale 1 takes the play path and scale 0 the paused chain.
    for (float scale : {1.0f, 0.0f}) {
        rt::Time::setTimeScale(scale);
        w.PressKeys(every);
        // All keys come up for a frame so that the second round, at scale 0, sees new presses.
        for (const In& in : every) w.KeyUp(static_cast<rt::Key>(w.KeyOf(in)));
        w.Frames(1);
    }
    w.Pad();
    for (float scale : {1.0f, 0.0f}) {
        rt::Time::setTimeScale(scale);
        w.PressButtons({kSouth, kWest, kStart, kNorth, kRightTrigger});
    }
    EXPECT_TRUE(w.hud->enabled()) << "no frame failed";
}

TEST(RouterStartPanel, OnlyItsStartInputsReachItWhileItHoldsTheGame) {
    RouterWorld w;
    bool open = true;
    int closeRequests = 0;
    // The first function tells the HUD whether the panel is open, and the second is called when an
    // input asks to close it. Both capture by reference, so the test changes the answer simply by
    // changing open. The second only counts and doesn't close anything.
    w.hud->startPanelGate = {[&] { return open; }, [&] { ++closeRequests; }};
    rt::Time::setTimeScale(0.0f);
    // Gives the talk key something to open. Without a conversation the shop would stay closed
    // anyway and its check would prove nothing.
    w.hud->SetConversationType(1);
    w.PressKeys({Slot(kTalk), Slot(kPortalKey), Slot(kInventory)});
    EXPECT_EQ(closeRequests, 0);
    EXPECT_FALSE(w.shop->panelOn) << "the talk key acts not behind the start panel";
    EXPECT_FALSE(w.menu->panelOn);
    // Exactly one request must come from this press, and it must be used up by it: the menu may
    // not open in the same frame.
    w.PressKeys({K(rt::Key::Escape)});
    EXPECT_EQ(closeRequests, 1);
    EXPECT_FALSE(w.menu->panelOn) << "the Escape that starts play opens no menu";
    // The close request has no effect of its own in this test, so the panel is closed by hand
    // before play begins.
    open = false;
    // Escape must come up before it can count as a new press. The time scale goes to 1 afterwards,
    // because Escape opens the menu only in play.
    w.KeyUp(rt::Key::Escape);
    w.Frames(1);
    rt::Time::setTimeScale(1.0f);
    w.PressKeys({K(rt::Key::Escape)});
    EXPECT_TRUE(w.menu->panelOn);
}

// On the skill tab the triggers switch the skill presets: the pad's cancel, on the right trigger,
// closes nothing there, and the menu button still closes the menu.
TEST(RouterSkillTab, TheCancelOnATriggerKeepsTheMenuOpenAndTheMenuButtonClosesIt) {
    RouterWorld w;
    w.Pad();
    w.pads->buttonMapping = GamepadManager::DefaultMapping;
    w.OpenMenu(MainCenterUI::kSkillTab);
    // The same press closes the menu from the information tab, as CancelClosesTheMenu shows, so
    // what differs here is the tab alone.
    w.PressButtons({kRightTrigger});
    EXPECT_TRUE(w.menu->panelOn);
    // The trigger is released first, so the next frame holds the menu button only and the closing
    // can't be put down to the cancel.
    w.PadButton(rt::GamepadButton::RightTrigger, false);
    w.Frames(1);
    w.PressButtons({kStart});
    EXPECT_FALSE(w.menu->panelOn);
}

}  // namespace
}  // namespace game
