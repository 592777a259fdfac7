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
// Still partial: the tab screens are plain panels with their title under "OptionPanel"
// ("InfoPanel", "CharSkillPanel", "InventoryPanel", "CashShopPanel", "SettingPanel",
// "ArtifactPanel"); the inventory and artifact screens are told of opening and closing. No
// settings panel exists yet, so a close request never waits for one; the quick equipment-preset
// button, SetForceTab and the HUD's inventory count refresh after closing are not built yet.
#pragma once

#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
class Text;
}  // namespace rt

namespace game {

class PlayerInfo;
class CashShopUI;
class InventoryUI;
class ArtifactUI;
class NotifyManager;
class SoundEffectManager;
class BackgroundMusicManager;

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

private:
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
    rt::Ref<NotifyManager> notifyManager;
    rt::Ref<SoundEffectManager> soundEffectManager;
    rt::Ref<BackgroundMusicManager> backgroundMusicManager;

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
};

// Creates the hub's widgets below `canvas` (objects that exist already are reused): the closed
// "OptionPanel" with its chrome, tabs and screens, and "Button_Menu" with its badge in the HUD's
// "NormalPanel"/"TopBar". Call after BuildPlayerHud and before the components' awake.
void BuildMainCenterMenu(rt::GameObject& canvas);

}  // namespace game
