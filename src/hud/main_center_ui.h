// The menu hub on "GameManager": one full-screen panel "Canvas"/"OptionPanel" with a row of six
// tabs ("TabMenu"), a top bar with gold and Zirl ("TopBar") and the screen of the selected tab
// below; the HUD's "Button_Menu" opens it. Movement input reads panelOn: while the hub is open
// every move event gives no direction.
//
// Tabs (nowSelectOption), each a child of "TabMenu" with its label "TabFocus":
//   0 "InfoTab" information        3 "ShopTab" Zirl shop (CashShopUI; skipped when absent)
//   1 "SkillTab" character skills  4 "SettingTab" settings
//   2 "InvenTab" inventory         5 "ArtifactTab" artifacts
// "SkillTab", "InvenTab" and "ArtifactTab" carry a badge "Notify". The selected tab survives
// closing, so the hub reopens on it.
//
// Opening pauses the game (time scale 0) and the music, shows the chrome, picks the tab by the
// badges (artifacts if its badge shows, else inventory, else skills, else the remembered tab;
// an artifact badge also raises the tutorial's ArtifactObtained), copies the HUD's currency texts
// into the top bar and opens the tab's screen. Closing copies the top bar's texts back to the HUD
// (and to an open dark shop: texts, not amounts, so what a tab spent shows on the HUD), closes
// the screen and resumes time and music. Asking for the state the hub is already in only fixes
// the time scale (above 0.1 while open: 0; below 0.1 while closed: 1).
//
// Each tab's screen is a panel with its title under "OptionPanel" ("InformationPanel",
// "SkillPanel", "InventoryPanel", "CashShopPanel", "SettingPanel", "ArtifactPanel"): the
// information and skill screens (InformationUI, CharSkillUI) open and close their own panels, the
// inventory and artifact screens are told of opening and closing. The inventory's own screen
// ("InvenPanel", InventoryUI) covers the plain "InventoryPanel" that shows with it.
//
// Still partial: the shop and settings screens are plain panels (the artifact tab's widgets are
// ArtifactUI's, built by BuildArtifactPanel). No
// settings panel exists yet, so a close request never waits for one.
//
// The quick equipment-preset button "QuickEquipChange" (with its "Text") sits in the HUD's
// "Canvas"/"NormalPanel"/"TopBar"/"Status_All", under the currencies. It shows only while the
// quick preset swap setting is on and another preset holds an item, and reads the "Inventory"
// text "EquipPresetTitle", a blank and the current preset counted from 1; a tap, the equipment
// key or the pad's change-equipment button switch to the next preset (cyclic) that holds an item.
// It is refreshed two frames after the start (the equipment loads before the first frame) and
// after every preset change.
//
// It also holds the boss health bar (its block at the end of the class).
#pragma once

#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace rt {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace rt

namespace game {

class PlayerInfo;
class CashShopUI;
class InventoryUI;
class ArtifactUI;
class CharSkillUI;
class InformationUI;
class NotifyManager;
class SoundEffectManager;
class BackgroundMusicManager;
class StageManager;
class EquipmentManager;

class MainCenterUI : public rt::Component {
public:
    static constexpr int kTabCount = 6;
    static constexpr int kInfoTab = 0;
    static constexpr int kSkillTab = 1;
    static constexpr int kInvenTab = 2;
    static constexpr int kShopTab = 3;
    static constexpr int kSettingTab = 4;
    static constexpr int kArtifactTab = 5;
    static constexpr const char* kOptionPanelPath = "Canvas/OptionPanel";
    static constexpr const char* kMenuButtonPath = "Canvas/NormalPanel/TopBar/Button_Menu";
    static constexpr const char* kDarkShopPanelPath = "Canvas/DarkShopPanel";
    static constexpr const char* kTextTable = "MenuTitle";

    // The tab object's name under "TabMenu", its screen's root under "OptionPanel" and the key of
    // its title in kTextTable; empty outside 0 to 5.
    static std::string TabName(int n);
    static std::string TabScreenName(int n);
    static std::string TabTitleKey(int n);

    void awake() override;
    // A language picked while the hub is open rewrites its tab titles at once.
    void onLanguageChanged() override;

    // Opens (on) or closes the hub.
    void SetOptionPanelOn(bool on);
    // Selects tab n while the hub is open: the old screen closes and n's opens. The selected tab
    // again only plays the button sound.
    void SetTab(int n);
    // Back from the settings tab to the tab selected before it (0, 1, 2, 3 or 5; otherwise the
    // inventory); only while the hub is open on the settings tab. The settings screen has closed
    // itself already.
    void RestorePreviousTabAfterSettings();

    // The tab badges from NotifyManager's facts; with selectTab a shown badge selects its tab.
    void SetNotifyInvenTab(bool selectTab);
    void SetNotifySkillTab(bool selectTab);
    // Asks NotifyManager to check the artifacts first; a shown badge raises ArtifactObtained.
    void SetNotifyArtifactTab(bool selectTab);

    // Finds "OptionPanel" again when the cached one is gone; false when it cannot be found.
    bool EnsureOptionPanelReference();

    // Selects tab n like SetTab without closing the screen that is open (its label only takes
    // the normal colour); records the tab before the settings tab, not the one before the shop.
    void SetForceTab(int n);

    static constexpr const char* kQuickEquipChangePath = "Canvas/NormalPanel/TopBar/Status_All/QuickEquipChange";
    // Switches to the next preset after the current one (cyclic over the three) that holds an
    // item: the equip sound, the preset and the inventory's preset tabs; then refreshes the
    // button in every case. Each call is counted.
    void ChangeQuickEquipment();
    int quickEquipmentChangeCount = 0;
    // Shows or hides the quick preset button and writes its text (see above). Each call is counted.
    void SetQuickEquipmentChangeTx();
    int quickEquipmentChangeTxCount = 0;
    // The quick preset button, found when the component is created.
    rt::Ref<rt::GameObject> quickEquipChangeObj;
    void start() override;

private:
    void RefreshTabTitles(rt::GameObject& panel);
    void SettingTabFocus();
    void UnsettingTabFocusTx();
    rt::GameObject* GetTabFocusTf(int n);
    void SetOptionPanelChromeActive(bool active);
    void SetOptionPanelChildActive(const char* childName, bool active);
    void SetTabBadge(int n, bool on);
    // Opens (on) or closes the screen of tab n.
    void SetTabScreen(int n, bool on);
    // The HUD's gold and Zirl texts.
    rt::Text* HudGoldsTx();
    rt::Text* HudZirlsTx();

    rt::Ref<PlayerInfo> playerInfo;
    rt::Ref<CashShopUI> cashShopUI;
    rt::Ref<InventoryUI> inventoryUI;
    rt::Ref<ArtifactUI> artifactUI;
    rt::Ref<CharSkillUI> charSkillUI;
    rt::Ref<InformationUI> informationUI;
    rt::Ref<NotifyManager> notifyManager;
    rt::Ref<SoundEffectManager> soundEffectManager;
    rt::Ref<BackgroundMusicManager> backgroundMusicManager;
    rt::Ref<EquipmentManager> equipmentManager;

public:
    bool panelOn = false;
    int nowSelectOption = kInvenTab;
    int previousSelectOption = kInvenTab;
    int previousSettingSelectOption = kInvenTab;

    rt::Ref<rt::GameObject> optionPanelObj;
    rt::Ref<rt::GameObject> tabParent;
    // The focus underline "TabFocusLine", moved from tab to tab.
    rt::Ref<rt::GameObject> tabFocusRT;
    rt::Color tabFocusFontColor{0.9647059f, 0.8823529f, 0.6117647f, 1.0f};
    rt::Color tabNormalFontColor{0.91768f, 0.9025157f, 1.0f, 1.0f};
    // The top bar's currency texts.
    rt::Ref<rt::Text> goldsTx;
    rt::Ref<rt::Text> zirlsTx;

    // ---------------------------------------------------------------- boss health bar
    // (main_center_ui_boss_bar.cpp) One bar for the boss being fought, "Canvas/NormalPanel/
    // BossHealth": the boss's name, a red bar at its health and an orange bar behind it that
    // starts at the health before the hit and slides down to the red one. The bar lingers 5 s
    // after the last hit (1 s after a killing one), then fades out over 0.4 s and hides. In the
    // demon realm it takes darker colours, checkpoint ticks at 25, 50 and 75 % and a line with the
    // health potions left. Everything runs in game time, so a paused game freezes the bar.
    //
    // The widgets are looked up on first use; a scene without them gets them built at the top
    // centre of the screen, as do the ticks and the fading group the first time they are needed.
    // The boss is held by a handle that reads empty once its object is destroyed, so a destroyed
    // boss is never compared or read.
public:
    static constexpr float BOSS_HP_BAR_LINGER_DEFAULT = 5.0f;
    static constexpr float BOSS_HP_BAR_LINGER_DEATH = 1.0f;
    static constexpr float BOSS_HP_BAR_FADE_SEC = 0.4f;
    static constexpr const char* kBossHpLerpRoutine = "HpLerp";
    static constexpr const char* kBossHealthName = "BossHealth";
    static constexpr const char* kBossPotionLineName = "DemonRealmPotionLimitText";
    static constexpr const char* kBossMarkerRootName = "DemonRealmHpCheckpointMarkers";
    static constexpr const char* kBossMarkerPrefix = "HpCheckpoint_";
    // The potion line's text in the "GoddessUI" table: TARGET0 the potions left, TARGET1 the limit.
    static constexpr const char* kBossRecoveryStatusKey = "BossRecoveryStatus";

    // A boss took damage: per = its health / maximum, origin = its health before the hit /
    // maximum (below 0 counts as 0), obj = its object. A boss other than the one shown resets
    // the name (its BossMonsterInfo name, "???" without one) and the orange bar to origin; the
    // same boss raises the orange bar only when origin is above it (a heal). The red bar goes
    // to per (at least 0), the demon-realm style and the potion line are refreshed, the bar is
    // shown at full opacity and its slide restarts, so the linger counts from the last hit.
    void SetBossHealthBar(float per, float origin, rt::GameObject* obj);
    // Hides a shown bar at once, with its potion line and ticks (the stage change calls it).
    void ForceDisableBossHealth();
    // The potion line: hidden outside the demon realm (normal colours); in it "BossRecoveryStatus"
    // with the potions left and the limit, red at none left, pale above a third of the limit,
    // orange otherwise; hidden for a limit below 1 or a negative count. Nothing before the bar
    // exists or without the stage manager.
    void RefreshDemonRealmRecoveryText();
    // The bar is showing (it may be fading).
    bool BossHealthShowing() const;

    rt::Ref<rt::GameObject> healthBar;
    rt::Ref<rt::Slider> sliderHealthRed;
    rt::Ref<rt::Slider> sliderHealthOrange;
    rt::Ref<rt::Text> healthBarTx;
    // The bar's fading group, added on the first fade.
    rt::Ref<rt::CanvasGroup> healthBarCg;
    // The boss the bar shows now (kept while the bar is hidden).
    rt::Ref<rt::GameObject> pastObj;
    // The red bar's fraction, the orange bar's fraction, the orange slide's current step time.
    float nowHpLerp = 1.0f;
    float pastHpLerp = 1.0f;
    float lerpTerm = 0.05f;
    // The tower position, for the demon-realm test; looked up on "GameManager" on first use.
    rt::Ref<StageManager> bossBarStageManager;
    rt::Ref<rt::Text> demonRealmPotionLimitTx;
    rt::Ref<rt::GameObject> demonRealmHpMarkerRoot;
    rt::Ref<rt::Image> bossHealthRedFillImage;
    rt::Ref<rt::Image> bossHealthOrangeFillImage;
    rt::Color bossHealthRedDefaultColor = rt::Color::white();
    rt::Color bossHealthOrangeDefaultColor = rt::Color::white();
    bool bossHealthFillColorCached = false;

private:
    // Finds (or builds) the bar and its parts; false when there is no "Canvas" to put it on.
    bool EnsureBossHealthBar();
    void ApplyDemonRealmBossHealthStyle(bool on);
    void EnsureBossHealthFillImages();
    void EnsureDemonRealmRecoveryText();
    void EnsureDemonRealmHpMarkers();
    void CreateDemonRealmHpMarker(rt::RectTransform& parent, float hpPer);
    StageManager* BossBarStage();
    rt::Routine HpLerp();
    rt::Routine StartQuickEquipmentRefresh();
    rt::Routine FadeOutBossHealthBar(float dur);
    bool demonRealmPotionLineSetUp = false;
    // ---------------------------------------------------------------- end of boss health bar
};

// Creates the hub's widgets below `canvas` (objects that exist already are reused): the closed
// "OptionPanel" with its chrome, tabs and screens, and "Button_Menu" with its badge in the HUD's
// "NormalPanel"/"TopBar". Call after BuildPlayerHud and before the components' awake.
void BuildMainCenterMenu(rt::GameObject& canvas);

}  // namespace game
