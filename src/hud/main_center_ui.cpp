/*
 * Runs the game's tabbed menu and the HUD's quick equipment button, and builds the widgets of
 * both. BuildMainCenterMenu makes the objects, whose buttons look up MainCenterUI when pressed;
 * awake and EnsureOptionPanelReference later find the same objects by name, so names and paths
 * must agree on both sides. SetOptionPanelOn opens or closes the menu, stops or restarts game time
 * and copies the currency texts across. SetTabScreen shows or hides the screen of one tab, through
 * that screen's own component where there is one. The selected tab is nowSelectOption:
 * UnsettingTabFocusTx reads it and so must run before it changes, SettingTabFocus after.
 */
#include "hud/hud_widgets.h"
#include "hud/main_center_ui.h"

#include "settings/setting_ui.h"

#include <string_view>

#include "artifacts/artifact_ui.h"
#include "hud/char_control_ui.h"
#include "hud/char_skill_ui.h"
#include "hud/information_ui.h"
#include "hud/localization_manager.h"
#include "hud/notify_manager.h"
#include "items/equipment_manager.h"
#include "items/item_icon_art.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/player_info.h"
#include "screens/inventory_ui.h"
#include "settings/audio/background_music_manager.h"
#include "settings/environment_set.h"
#include "settings/settings.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/cash_shop_ui.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

// One row per tab, tying the tab's number to the objects and text that belong to it.
struct TabInfo {
    // Name of the tab's button under "TabMenu".
    const char* name;
    // Name of the tab's screen, a direct child of the option panel.
    const char* screen;
    // Key of the title in MainCenterUI::kTextTable. It equals the button's name in these rows, but
    // lookups of objects and of texts use separate fields, so either can change alone.
    const char* titleKey;
};
// The row index is the tab number, the one compared with kInfoTab, kSkillTab and the others, so
// rows cannot be reordered without those constants. The order on screen is separate: the builder
// takes it from CharControlUI::tabVisualOrder.
constexpr TabInfo kTabs[MainCenterUI::kTabCount] = {
    {"InfoTab", "InformationPanel", "InfoTab"},  {"SkillTab", "SkillPanel", "SkillTab"},
    {"InvenTab", "InventoryPanel", "InvenTab"},  {"ShopTab", "CashShopPanel", "ShopTab"},
    {"SettingTab", "SettingPanel", "SettingTab"}, {"ArtifactTab", "ArtifactPanel", "ArtifactTab"},
};

// Guards the indexing of kTabs, since tab numbers come in from callers and from remembered
// selections.
bool ValidTab(int n) { return n >= 0 && n < MainCenterUI::kTabCount; }

// The paused and running bounds of the time scale: at or below it the game counts as paused.
constexpr float kPausedTimeScale = 0.1f;

// Accepts a null root, so the result of a find can be passed in directly; a missing object then
// gives null like a missing Text.
rt::Text* TextAt(rt::GameObject* root, std::string_view path) {
    return root ? rt::findComponent<rt::Text>(*root, path) : nullptr;
}

// Copies the displayed string, not an amount, and does nothing when either label is missing.
void CopyText(rt::Text* from, rt::Text* to) {
    if (from && to) to->setText(from->text());
}

}  // namespace

// This and the two getters below give an empty string for a number outside the table.
std::string MainCenterUI::TabName(int n) { return ValidTab(n) ? kTabs[n].name : ""; }
std::string MainCenterUI::TabScreenName(int n) { return ValidTab(n) ? kTabs[n].screen : ""; }
std::string MainCenterUI::TabTitleKey(int n) { return ValidTab(n) ? kTabs[n].titleKey : ""; }

// Looks up the collaborators by the name of the object that holds them. Any of them may be absent:
// the references are tested before use, and some are looked up again later.
void MainCenterUI::awake() {
    playerInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    cashShopUI = rt::findComponent<CashShopUI>(scene(), "GameManager");
    inventoryUI = rt::findComponent<InventoryUI>(scene(), "GameManager");
    artifactUI = rt::findComponent<ArtifactUI>(scene(), "GameManager");
    charSkillUI = rt::findComponent<CharSkillUI>(scene(), "GameManager");
    informationUI = rt::findComponent<InformationUI>(scene(), "GameManager");
    notifyManager = rt::findComponent<NotifyManager>(scene(), "GameManager");
    soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    backgroundMusicManager = rt::findComponent<BackgroundMusicManager>(scene(), "BgmManager");
    equipmentManager = rt::findComponent<EquipmentManager>(scene(), "GameManager");
    // The builder leaves this button hidden, so the search has to include inactive objects.
    quickEquipChangeObj = scene().findIncludingInactive(kQuickEquipChangePath);
    EnsureOptionPanelReference();
}

void MainCenterUI::start() { startRoutine("QuickEquipmentRefresh", StartQuickEquipmentRefresh()); }

// Waits two frames before the first refresh of the quick preset button, which stays hidden until
// then. Later refreshes come from ChangeQuickEquipment or from outside calls.
rt::Routine MainCenterUI::StartQuickEquipmentRefresh() {
    co_await rt::NextFrame{};
    co_await rt::NextFrame{};
    SetQuickEquipmentChangeTx();
}

// ---------------------------------------------------------------- quick equipment preset

void MainCenterUI::SetQuickEquipmentChangeTx() {
    // Counts every call, including those that return early below.
    ++quickEquipmentChangeTxCount;
    rt::GameObject* button = quickEquipChangeObj.get();
    if (!button) return;
    const EquipmentManager* equipment = equipmentManager.get();
    // -1 stands for "no other preset" and also covers a missing EquipmentManager. Since shown
    // requires other >= 0, equipment cannot be null once the label is written.
    const int other = equipment ? equipment->ChangePossibleOtherPreset() : -1;
    const bool shown = Settings::QuickPresetSwap() && other >= 0 && other < EquipmentManager::presetNum;
    if (button->activeSelf() != shown) button->setActive(shown);
    if (!shown) return;
    // Preset numbers start at 0 and the label counts from 1, so preset 0 reads as 1. The label
    // names the preset in use, not the one a press would switch to.
    if (rt::Text* label = TextAt(button, "Text"))
        label->setText(LocalizationManager::GetLocalizedString("Inventory", "EquipPresetTitle") + " " +
                       std::to_string(equipment->GetNowPresetNum() + 1));
}

// Switches to the next preset that has any equipment, wrapping round past the last one. When the
// other presets are all empty nothing is equipped and no sound plays, but the button is still
// refreshed.
void MainCenterUI::ChangeQuickEquipment() {
    ++quickEquipmentChangeCount;
    if (EquipmentManager* equipment = equipmentManager.get()) {
        const int now = equipment->GetNowPresetNum();
        int next = -1;
        // Starting at step 1 and stopping before presetNum leaves out the current preset. If there
        // were three presets and now were 2, p would be 0, then 1. The test on next ends the
        // search at the first preset that is not empty.
        for (int step = 1; step < EquipmentManager::presetNum && next < 0; ++step) {
            const int p = (now + step) % EquipmentManager::presetNum;
            if (!equipment->equipItemInfos[static_cast<std::size_t>(p)].empty()) next = p;
        }
        if (next >= 0) {
            // Declared first in this block, so the scope spans both the preset change and the
            // inventory screen's update.
            rt::SaveScope scope;
            if (SoundEffectManager* sound = soundEffectManager.get()) sound->UseEquipSound();
            equipment->ChangePreset(next);
            if (InventoryUI* inventory = inventoryUI.get()) inventory->ChangeEquipmentPreset(next);
        }
    }
    SetQuickEquipmentChangeTx();
}

// Finds the menu panel and the parts of it used later, once; further calls return at the first
// test. On false none of these references has been set, and callers skip their work on the panel.
bool MainCenterUI::EnsureOptionPanelReference() {
    if (optionPanelObj) return true;
    rt::GameObject* panel = scene().findIncludingInactive(kOptionPanelPath);
    if (!panel) return false;
    optionPanelObj = panel;
    tabParent = panel->find("TabMenu");
    // The focus line sits under whichever tab was last focused, because SettingTabFocus moves it,
    // so it needs a search at every depth instead of a fixed path.
    tabFocusRT = panel->findDeep("TabFocusLine");
    goldsTx = TextAt(panel, "TopBar/Status_All/StatusGold/Text");
    zirlsTx = TextAt(panel, "TopBar/Status_All/StatusZirl/Text");
    return true;
}

// Null when the player or its label is missing; CopyText then leaves the other label as it was.
// The lookup is repeated here for a player that awake did not find.
rt::Text* MainCenterUI::HudGoldsTx() {
    if (!playerInfo) playerInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    return playerInfo ? playerInfo->goldsTx.get() : nullptr;
}

rt::Text* MainCenterUI::HudZirlsTx() {
    if (!playerInfo) playerInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    return playerInfo ? playerInfo->zirlsTx.get() : nullptr;
}

// ---------------------------------------------------------------- opening and closing

void MainCenterUI::RefreshTabTitles(rt::GameObject& panel) {
    // Each tab has its text in two places, the label on its button and the title on its screen.
    // Either may be missing and is then skipped.
    for (int n = 0; n < kTabCount; ++n) {
        if (rt::GameObject* tab = GetTabFocusTf(n)) {
            if (rt::Text* label = TextAt(tab, "TabFocus"))
                label->setText(LocalizationManager::GetLocalizedString(kTextTable, TabTitleKey(n)));
        }
        if (rt::Text* title = TextAt(panel.find(TabScreenName(n)), "TitleTx"))
            title->setText(LocalizationManager::GetLocalizedString(kTextTable, TabTitleKey(n)));
    }
}

void MainCenterUI::onLanguageChanged() {
    // A closed menu needs nothing here, as SetOptionPanelOn writes the same texts when it opens.
    rt::GameObject* panel = optionPanelObj.get();
    if (panel && panelOn) RefreshTabTitles(*panel);
}

void MainCenterUI::SetOptionPanelOn(bool on) {
    const bool wasOn = panelOn;
    // Stored before the panel is looked for, so the flag follows the request even when there is no
    // panel to show.
    panelOn = on;
    if (!EnsureOptionPanelReference()) return;
    rt::GameObject* panel = optionPanelObj.get();
    // Comes before the test for a repeated call, so an open shop is closed even when the menu
    // already counts as closed.
    if (!on) {
        CashShopUI* shop = cashShopUI.get();
        if (shop && shop->IsOpen()) shop->Close();
    }

    // Both the flag and the panel itself must already match. If something else hid the panel while
    // panelOn stayed true, a call with true goes on to the full opening.
    if (on == wasOn && panel->activeSelf() == on) {
        // A repeated call corrects just the time scale, without sounds or tab changes. For a
        // repeated close, 0.05 becomes 1, while a slow motion of 0.5 is above the paused bound and
        // is kept.
        if (on && rt::Time::timeScale() > kPausedTimeScale) rt::Time::setTimeScale(0.0f);
        if (!on && rt::Time::timeScale() < kPausedTimeScale) rt::Time::setTimeScale(1.0f);
        return;
    }
    if (panel->activeSelf() != on) panel->setActive(on);

    if (on) {
        SetOptionPanelChromeActive(true);
        for (int n = 0; n < kTabCount; ++n) {
            if (rt::GameObject* tab = GetTabFocusTf(n)) {
                if (rt::Text* label = TextAt(tab, "TabFocus"))
                    label->setText(LocalizationManager::GetLocalizedString(kTextTable, TabTitleKey(n)));
            }
            if (rt::Text* title = TextAt(panel->find(TabScreenName(n)), "TitleTx"))
                title->setText(LocalizationManager::GetLocalizedString(kTextTable, TabTitleKey(n)));
        }
        // Each badge that shows selects its tab: the last one wins.
        SetNotifySkillTab(true);
        // The order sets the priority: artifacts over inventory over skills. With skill and
        // inventory badges showing, the menu opens on the inventory; with no badge it opens on the
        // tab selected last.
        SetNotifyInvenTab(true);
        SetNotifyArtifactTab(true);
        CopyText(HudGoldsTx(), goldsTx.get());
        CopyText(HudZirlsTx(), zirlsTx.get());
        // Has to follow the badge calls, which change nowSelectOption without showing a screen.
        SetTabScreen(nowSelectOption, true);
        SettingTabFocus();
        rt::Time::setTimeScale(0.0f);
        if (SoundEffectManager* sound = soundEffectManager.get()) sound->UsePopupOnSound();
        if (BackgroundMusicManager* music = backgroundMusicManager.get()) music->SetPauseAudio(true);
    } else {
        // The reverse of opening: the menu's currency texts go back to the HUD, so both show the
        // same amounts after the menu closes.
        CopyText(goldsTx.get(), HudGoldsTx());
        CopyText(zirlsTx.get(), HudZirlsTx());
        rt::GameObject* darkShop = scene().findIncludingInactive(kDarkShopPanelPath);
        // activeInHierarchy also requires the parents to be active, so the dark shop's own
        // counters are updated just when it is really open.
        if (darkShop && darkShop->activeInHierarchy()) {
            CopyText(goldsTx.get(), TextAt(darkShop, "PopupShop/Panel/Status/StatusGold/Text"));
            CopyText(zirlsTx.get(), TextAt(darkShop, "PopupShop/Panel/Status/StatusZirl/Text"));
        }
        if (CharControlUI* controls = getComponent<CharControlUI>()) controls->UpdateNowInvenSlotNum();
        // nowSelectOption keeps its value, which is how the next opening finds the same tab again.
        SetTabScreen(nowSelectOption, false);
        rt::Time::setTimeScale(1.0f);
        if (SoundEffectManager* sound = soundEffectManager.get()) sound->UseButtonSound();
        if (BackgroundMusicManager* music = backgroundMusicManager.get()) music->SetPauseAudio(false);
    }
}

// ---------------------------------------------------------------- tabs

void MainCenterUI::SetTabScreen(int n, bool on) {
    // Tested first because the shop ignores the menu's "CashShopPanel" child: this path leaves
    // that panel hidden.
    if (n == kShopTab) {
        // The shop shows its own root; without the shop no screen opens.
        if (CashShopUI* shop = cashShopUI.get()) on ? shop->Open() : shop->Close();
        return;
    }
    if (!ValidTab(n)) return;
    // The information and skill screens show and fill their own panels.
    if (n == kInfoTab) {
        if (!informationUI) informationUI = rt::findComponent<InformationUI>(scene(), "GameManager");
        if (InformationUI* info = informationUI.get()) {
            info->SetInfoPanel(on);
            return;
        }
    } else if (n == kSkillTab) {
        if (!charSkillUI) charSkillUI = rt::findComponent<CharSkillUI>(scene(), "GameManager");
        if (CharSkillUI* skills = charSkillUI.get()) {
            skills->CharSkillPanelOn(on);
            return;
        }
    }
    // The remaining screens are switched here first, and then their component is told, so it works
    // on a panel that is already shown or hidden.
    if (EnsureOptionPanelReference()) SetOptionPanelChildActive(kTabs[n].screen, on);
    if (n == kSettingTab) SettingUI::SettingPanelOn(on);
    if (n == kInvenTab) {
        if (InventoryUI* inventory = inventoryUI.get()) inventory->SetInventoryPanel(on);
    } else if (n == kArtifactTab) {
        if (ArtifactUI* artifacts = artifactUI.get()) artifacts->ClickArtifactPopup(on);
    }
}

void MainCenterUI::SetTab(int n) {
    SoundEffectManager* sound = soundEffectManager.get();
    // Pressing the selected tab gives just the button sound; its screen is neither closed nor
    // filled again.
    if (n == nowSelectOption) {
        if (sound) sound->UseButtonSound();
        return;
    }
    rt::Log::info("[Menu] in " + std::to_string(n) + " / " + std::to_string(nowSelectOption));
    const int old = nowSelectOption;
    SetTabScreen(old, false);
    UnsettingTabFocusTx();
    // Settings and the shop each remember the tab they were entered from, in separate fields, so
    // going from one to the other does not lose the first. RestorePreviousTabAfterSettings uses
    // the settings one.
    if (n == kSettingTab) {
        previousSettingSelectOption = old;
    } else if (n == kShopTab) {
        previousSelectOption = old;
    }
    nowSelectOption = n;
    SetTabScreen(n, true);
    SettingTabFocus();
    if (sound) sound->UsePopupOnSound();
}

// Unlike SetTab, this does not hide the outgoing screen and also runs in full when n is already
// selected, so the screen is opened again.
void MainCenterUI::SetForceTab(int n) {
    UnsettingTabFocusTx();
    if (n == kSettingTab) previousSettingSelectOption = nowSelectOption;
    nowSelectOption = n;
    SetTabScreen(n, true);
    SettingTabFocus();
    if (SoundEffectManager* sound = soundEffectManager.get()) sound->UsePopupOnSound();
}

// Goes back to the tab that was selected before the settings. Does nothing unless the menu is
// visible with the settings tab selected.
void MainCenterUI::RestorePreviousTabAfterSettings() {
    if (!EnsureOptionPanelReference() || !optionPanelObj->activeSelf() || nowSelectOption != kSettingTab) return;
    const int p = previousSettingSelectOption;
    // A remembered number outside the table, or the settings tab itself, falls back to the
    // inventory; otherwise the way back could lead to the settings again.
    const int target = (ValidTab(p) && p != kSettingTab) ? p : kInvenTab;
    UnsettingTabFocusTx();
    // The settings screen has closed itself; its stand-in panel is hidden here.
    SetOptionPanelChildActive(kTabs[kSettingTab].screen, false);
    nowSelectOption = target;
    SetTabScreen(target, true);
    SettingTabFocus();
    if (SoundEffectManager* sound = soundEffectManager.get()) sound->UseButtonSound();
}

// Gives the tab's button object, or null for a bad number or when the menu is not built.
rt::GameObject* MainCenterUI::GetTabFocusTf(int n) {
    if (!ValidTab(n)) return nullptr;
    if (!tabParent && EnsureOptionPanelReference()) tabParent = optionPanelObj->find("TabMenu");
    rt::GameObject* tabs = tabParent.get();
    return tabs ? tabs->find(kTabs[n].name) : nullptr;
}

void MainCenterUI::SettingTabFocus() {
    rt::GameObject* tab = GetTabFocusTf(nowSelectOption);
    if (!tab) return;
    if (rt::Text* label = TextAt(tab, "TabFocus")) label->setColor(tabFocusFontColor);
    if (rt::GameObject* line = tabFocusRT.get()) {
        // Moves the one shared focus line under the selected tab. Zero offsets make it fill its
        // anchors there again: the full width and the lowest 0.08 of the height, 8 units on a tab
        // 100 high.
        line->setParent(tab, false);
        if (rt::RectTransform* r = rt::rectOf(*line)) {
            r->setOffsetMin({0.0f, 0.0f});
            r->setOffsetMax({0.0f, 0.0f});
        }
    }
}

void MainCenterUI::UnsettingTabFocusTx() {
    if (rt::Text* label = TextAt(GetTabFocusTf(nowSelectOption), "TabFocus")) label->setColor(tabNormalFontColor);
}

void MainCenterUI::SetOptionPanelChromeActive(bool active) {
    for (const char* child : {"Background", "TabMenu", "TopBar"}) SetOptionPanelChildActive(child, active);
}

void MainCenterUI::SetOptionPanelChildActive(const char* childName, bool active) {
    rt::GameObject* panel = optionPanelObj.get();
    if (!panel) return;
    // Looks at direct children, and leaves a child alone that already has the wanted state.
    if (rt::GameObject* child = panel->find(childName); child && child->activeSelf() != active) child->setActive(active);
}

// ---------------------------------------------------------------- tab badges

void MainCenterUI::SetTabBadge(int n, bool on) {
    rt::GameObject* tab = GetTabFocusTf(n);
    // Tabs built without a "Notify" child, such as the shop's, are skipped.
    if (rt::GameObject* badge = tab ? tab->find("Notify") : nullptr) badge->setActive(on);
}

void MainCenterUI::SetNotifyInvenTab(bool selectTab) {
    if (!notifyManager) notifyManager = rt::findComponent<NotifyManager>(scene(), "GameManager");
    const NotifyManager* notify = notifyManager.get();
    const bool dropAlertOn =
        EnvironmentSet::itemUniqueNotify() || EnvironmentSet::itemEquipmentNotify() || EnvironmentSet::itemEtcNotify();
    // A possible sub weapon shows the badge whatever the alert settings are. Listed items count
    // when at least one of the three alerts is on; which alert it is makes no difference here.
    const bool show = notify && (notify->GetEquipSubWeaponPossible() || (dropAlertOn && notify->ItemListCountNotZero()));
    SetTabBadge(kInvenTab, show);
    if (!show || !selectTab) return;
    UnsettingTabFocusTx();
    // Changes the selection but opens nothing: SetOptionPanelOn shows the screen afterwards. A
    // call with selectTab false touches just the badge.
    nowSelectOption = kInvenTab;
    if (InventoryUI* inventory = inventoryUI.get()) inventory->SetInvenItemTypeView(0);
}

void MainCenterUI::SetNotifySkillTab(bool selectTab) {
    if (!notifyManager) notifyManager = rt::findComponent<NotifyManager>(scene(), "GameManager");
    const NotifyManager* notify = notifyManager.get();
    const bool show = notify && EnvironmentSet::skillPointNotify() && notify->GetSkillPointPossible();
    SetTabBadge(kSkillTab, show);
    if (!show || !selectTab) return;
    UnsettingTabFocusTx();
    nowSelectOption = kSkillTab;
}

void MainCenterUI::SetNotifyArtifactTab(bool selectTab) {
    if (!notifyManager) notifyManager = rt::findComponent<NotifyManager>(scene(), "GameManager");
    NotifyManager* notify = notifyManager.get();
    // CheckArtifact must run before GetArtifactPossible is read, so that the badge rests on a
    // fresh check.
    if (notify) notify->CheckArtifact();
    const bool show = notify && notify->GetArtifactPossible();
    SetTabBadge(kArtifactTab, show);
    if (!show) return;
    if (selectTab) {
        UnsettingTabFocusTx();
        nowSelectOption = kArtifactTab;
    }
    // Raised on every call that shows the badge, with or without selectTab, so the tutorial can
    // react while the menu is closed.
    TutorialManager::Raise(TutorialEvent::ArtifactObtained);
}

// ---------------------------------------------------------------- building the widgets

namespace {

using HudWidgets::kBadge;
using HudWidgets::kGold;

using rt::Color;
using rt::Vec2;

constexpr Color kBackdrop = Color::rgb8(8, 8, 14, 235);
constexpr Color kBarPlate = Color::rgb8(26, 26, 40, 250);
constexpr Color kTabPlate = Color::rgb8(44, 46, 68, 255);
constexpr Color kScreenPlate = Color::rgb8(30, 32, 48, 245);
constexpr Color kFocusLine = Color::rgb8(246, 225, 156, 255);
constexpr Color kMenuButton = Color::rgb8(20, 22, 34, 255);  // opaque, like the HUD's top bar
constexpr Color kIconInven = Color::rgb8(255, 150, 40);
constexpr Color kIconSkill = Color::rgb8(60, 150, 255);
constexpr Color kIconArtifact = Color::rgb8(190, 90, 255);
constexpr Color kTabNormalFont{0.91768f, 0.9025157f, 1.0f, 1.0f};  // as MainCenterUI::tabNormalFontColor

// A button that calls `action` on the MainCenterUI of "GameManager", looked up when pressed.
template <class Action>
void MenuButton(rt::GameObject& go, Action action) {
    // The action is copied into the listener, but the scene is held by reference and must outlive
    // the button.
    go.getOrAddComponent<rt::Button>()->onClick().addListener([&scene = go.scene(), action] {
        if (MainCenterUI* menu = rt::findComponent<MainCenterUI>(scene, "GameManager")) action(*menu);
    });
}

// A red dot at the top right corner of `parent`, hidden.
void Badge(rt::GameObject& parent, float side) {
    rt::GameObject* dot = rt::ui::ensureChild(parent, "Notify");
    // The dot's centre lies 0.6 of its side in from both edges. For a side of 26 that is 15.6,
    // which leaves the dot 2.6 units inside the corner.
    rt::ui::place(dot, {1.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-side * 0.6f, -side * 0.6f}, {side, side});
    rt::ui::plate(*dot, kBadge, false);
    dot->setActive(false);
}

// Three bars of a menu icon over a plate of the icon's colour (none for the plain icon).
void MenuIcon(rt::GameObject& button, std::string_view name, const Color* plate, bool shown) {
    rt::GameObject* icon = rt::ui::ensureChild(button, name);
    rt::ui::place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {64.0f, 64.0f});
    if (plate) rt::ui::plate(*icon, *plate, false);
    for (int i = 0; i < 3; ++i) {
        rt::GameObject* bar = rt::ui::ensureChild(*icon, "Bar" + std::to_string(i));
        // The bars sit at heights 18, 0 and -18. Each is 8 high, so 10 units stay free between
        // them.
        rt::ui::place(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 18.0f - 18.0f * static_cast<float>(i)},
                      {44.0f, 8.0f});
        rt::ui::plate(*bar, Color::white(), false);
    }
    icon->setActive(shown);
}

// A currency counter: its icon (a plate of `icon`, or Zirl's picture when `zirl`) and its amount.
void Currency(rt::GameObject& parent, std::string_view name, float x, Color icon, bool zirl = false) {
    rt::GameObject* go = rt::ui::ensureChild(parent, name);
    rt::ui::place(go, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {x, 0.0f}, {310.0f, 68.0f});
    rt::ui::plate(*go, kTabPlate, false);
    rt::GameObject* iconObj = rt::ui::ensureChild(*go, "Icon");
    rt::ui::place(iconObj, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {10.0f, 0.0f}, {48.0f, 48.0f});
    rt::Image* picture = rt::ui::plate(*iconObj, icon, false);
    if (zirl) ShowZirlPicture(*picture);
    rt::Text* t = rt::ui::label(*go, "Text", 34.0f, rt::Alignment::MiddleRight);
    rt::RectTransform* r = rt::rectOf(t->gameObject());
    // The text starts at 68, which is the icon's left edge 10 plus its width 48 and a gap of 10.
    r->setOffsetMin({68.0f, 0.0f});
    r->setOffsetMax({-14.0f, 0.0f});
    // Keeps an amount that the label already shows.
    if (t->text().empty()) t->setText("0");
}

constexpr float kTopBarHeight = 110.0f;
constexpr float kTabHeight = 100.0f;
constexpr float kTabWidth = 290.0f;
constexpr float kTabGap = 12.0f;
constexpr float kMargin = 40.0f;

}  // namespace

// Builds the HUD buttons and the closed menu under canvas. The HUD part is skipped when the canvas
// has no "NormalPanel/TopBar"; the menu itself is built in either case.
void BuildMainCenterMenu(rt::GameObject& canvas) {
    // The HUD's menu button, left of the currencies in the top bar, with its badge and icons.
    if (rt::GameObject* hudTop = canvas.find("NormalPanel/TopBar")) {
        rt::GameObject* bt = rt::ui::ensureChild(*hudTop, "Button_Menu");
        // Anchored to the bar's left edge with the pivot on the button's right side, so the button
        // lies outside the bar, from -116 to -20.
        rt::ui::place(bt, {0.0f, 0.5f}, {0.0f, 0.5f}, {1.0f, 0.5f}, {-20.0f, 0.0f}, {96.0f, 96.0f});
        rt::ui::plate(*bt, kMenuButton, true);
        MenuButton(*bt, [](MainCenterUI& menu) { menu.SetOptionPanelOn(true); });
        MenuIcon(*bt, "Icon", nullptr, true);
        MenuIcon(*bt, "IconInven", &kIconInven, false);
        MenuIcon(*bt, "IconSkill", &kIconSkill, false);
        MenuIcon(*bt, "IconArtifact", &kIconArtifact, false);
        Badge(*bt, 26.0f);
        // The quick preset button under the gold counter, hidden until the start's refresh.
        if (rt::GameObject* all = hudTop->find("Status_All")) {
            rt::GameObject* quick = rt::ui::ensureChild(*all, "QuickEquipChange");
            rt::ui::place(quick, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -10.0f}, {240.0f, 60.0f});
            rt::ui::plate(*quick, kTabPlate, true);
            MenuButton(*quick, [](MainCenterUI& menu) { menu.ChangeQuickEquipment(); });
            rt::Text* label = rt::ui::label(*quick, "Text", 30.0f, rt::Alignment::MiddleCenter);
            label->setAutoSize(true);
            label->setAutoSizeRange(18.0f, 30.0f);
            label->setWrap(false);
            quick->setActive(false);
        }
    }

    rt::GameObject* panel = rt::ui::ensureChild(canvas, "OptionPanel");
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});

    rt::GameObject* back = rt::ui::ensureChild(*panel, "Background");
    rt::ui::place(back, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*back, kBackdrop, true);  // a modal: the HUD below takes no taps

    // The screens below the tab row, one per tab, closed.
    for (int n = 0; n < MainCenterUI::kTabCount; ++n) {
        rt::GameObject* screen = rt::ui::ensureChild(*panel, kTabs[n].screen);
        rt::ui::place(screen, {0.0f, 0.0f}, {1.0f, 1.0f});
        rt::RectTransform* r = rt::rectOf(*screen);
        r->setOffsetMin({kMargin, kMargin});
        // The top inset is 110 + 100 + 2 * 12 = 234. The tab row takes 122 to 222 from the top,
        // which leaves a gap of 12 on both sides of it.
        r->setOffsetMax({-kMargin, -(kTopBarHeight + kTabHeight + 2.0f * kTabGap)});
        rt::ui::plate(*screen, kScreenPlate, true);
        rt::Text* title = rt::ui::label(*screen, "TitleTx", 48.0f, rt::Alignment::MiddleCenter);
        rt::ui::place(&title->gameObject(), {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -24.0f}, {0.0f, 80.0f});
        screen->setActive(false);
    }

    // The top bar: gold and Zirl at the right, and the close button.
    rt::GameObject* top = rt::ui::ensureChild(*panel, "TopBar");
    rt::ui::place(top, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, kTopBarHeight});
    rt::ui::plate(*top, kBarPlate, true);
    rt::GameObject* all = rt::ui::ensureChild(*top, "Status_All");
    // The two counters fill this exactly: gold covers 0 to 310 and Zirl 330 to 640.
    rt::ui::place(all, {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-170.0f, 0.0f}, {640.0f, 68.0f});
    Currency(*all, "StatusGold", 0.0f, kGold);
    Currency(*all, "StatusZirl", 330.0f, Color::white(), true);
    rt::GameObject* close = rt::ui::ensureChild(*top, "CloseBt");
    rt::ui::place(close, {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-kMargin, 0.0f}, {96.0f, 86.0f});
    rt::ui::plate(*close, Color::rgb8(120, 50, 56, 255), true);
    MenuButton(*close, [](MainCenterUI& menu) { menu.SetOptionPanelOn(false); });
    rt::ui::label(*close, "Text", 48.0f, rt::Alignment::MiddleCenter)->setText("X");

    // The tab row under the top bar, in the order the keys and the pad's shoulders step through
    // them (CharControlUI::tabVisualOrder: information, skills, inventory, artifacts, shop,
    // settings).
    rt::GameObject* tabs = rt::ui::ensureChild(*panel, "TabMenu");
    rt::ui::place(tabs, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -(kTopBarHeight + kTabGap)},
                  {-2.0f * kMargin, kTabHeight});
    for (int slot = 0; slot < MainCenterUI::kTabCount; ++slot) {
        // slot decides the position and n the meaning. The button is named after n and passes n to
        // SetTab, so a new visual order leaves the tab numbers alone.
        const int n = CharControlUI::tabVisualOrder[static_cast<std::size_t>(slot)];
        rt::GameObject* tab = rt::ui::ensureChild(*tabs, kTabs[n].name);
        rt::ui::place(tab, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f},
                      {static_cast<float>(slot) * (kTabWidth + kTabGap), 0.0f}, {kTabWidth, kTabHeight});
        rt::ui::plate(*tab, kTabPlate, true);
        MenuButton(*tab, [n](MainCenterUI& menu) { menu.SetTab(n); });
        rt::ui::label(*tab, "TabFocus", 38.0f, rt::Alignment::MiddleCenter)->setColor(kTabNormalFont);
        if (n == MainCenterUI::kSkillTab || n == MainCenterUI::kInvenTab || n == MainCenterUI::kArtifactTab)
            Badge(*tab, 24.0f);
    }
    // The focus underline: a strip along the bottom of the selected tab, first under "SettingTab".
    if (rt::GameObject* settingTab = tabs->find("SettingTab"); settingTab && !panel->findDeep("TabFocusLine")) {
        rt::GameObject* line = rt::ui::createObject(*settingTab, "TabFocusLine");
        rt::ui::place(line, {0.0f, 0.0f}, {1.0f, 0.08f});
        rt::ui::plate(*line, kFocusLine, false);
    }
    // The menu starts hidden, which is why EnsureOptionPanelReference searches inactive objects
    // too.
    panel->setActive(false);
}

}  // namespace game
