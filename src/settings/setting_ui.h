// The older option panel, on the host object "GameManager". The settings themselves are edited in
// the settings panel (SettingsPanel); what this component still does:
//
// - forwards the menu hub's requests to open or leave the settings to the settings panel;
// - owns four small popups on the overlay canvas, "Canvas2" / "OptionPanel" (built in code when
//   the component wakes and they are missing): the contact panel "ContectPanel", the pick-up
//   rarity panel "SmartDropRatingPanel", the brightness-correction panel
//   "LightErrerForceFixedPanel" and the joystick-reset question "ResetJoystickPosPopup". Whoever
//   opens one shows "OptionPanel" first; closing the last open one hides "OptionPanel" again.
//   Each open popup is registered with LegacyOptionModalNavigator (keys and pad move inside it,
//   one cancel closes it), and every close step first holds the parent's input off for 0.18 s, so
//   the key that closed a popup does not also act on the panel behind it;
// - edits the two settings that live only under older keys: which equipment rarities are picked
//   up automatically ("SmartDropNormal" ... "SmartDropLegend") and the brightness correction
//   ("LightErrerForceFixed", which re-applies the global light);
// - offers the movement-key scheme (arrows or WASD) when the scene hands it two toggles; every
//   choice shows a notice toast naming the scheme;
// - keeps the operations of the older settings list, which write the older settings through the
//   EnvironmentSet facade (the list itself is never shown).
//
// The joystick-reset question changes nothing when it is closed without confirming; its
// confirmation selects the fixed joystick and moves it back to its default place. The contact
// panel's invite page is a setting of the build (inviteUrl; an empty address opens nothing), and
// its quit button asks the runtime for an orderly exit, so pending saves are written.
//
// The open flags live in memory only; every operation stores its setting at once.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"

namespace rt {
class GameObject;
class Toggle;
class Slider;
}  // namespace rt

namespace game {

class SoundEffectManager;
class BackgroundMusicManager;

class SettingUI : public rt::Component {
public:
    static constexpr const char* kOptionPanelPath = "Canvas2/OptionPanel";
    static constexpr const char* kContectPanelName = "ContectPanel";
    static constexpr const char* kSmartDropRatingPanelName = "SmartDropRatingPanel";
    static constexpr const char* kLightErrorForceFixedPanelName = "LightErrerForceFixedPanel";
    static constexpr const char* kResetJoystickPosPopupName = "ResetJoystickPosPopup";
    static constexpr const char* kRarityButtons[4] = {"NormalBt", "RareBt", "UniqueBt", "LegendBt"};
    static constexpr float kParentInputSuppressSeconds = 0.18f;
    // The build's invite page of the players' chat server; empty: the contact button opens nothing.
    static constexpr const char* kDefaultInviteUrl = "";

    // Every text the popups and the movement toast look up in the table "Settings".
    static const std::vector<std::pair<const char*, const char*>>& LookedUpTexts();

    void awake() override;
    void start() override;

    // The hub's settings tab opens (true) or leaves (false, keeping the changes) the settings
    // panel; nothing without one.
    static void SettingPanelOn(bool on);

    // Each toggles its popup; the settings rows open them, the input router closes them on cancel.
    void ClickContectButton();
    void ClickSmartDropRatingPanel();
    void LightErrorForceFixedPopup();
    // The close steps handed to the modal navigator.
    void CloseContectPanelFromNavigator();
    void CloseSmartDropRatingPanelFromNavigator();
    void CloseLightErrorForceFixedPanelFromNavigator();

    // Switches the automatic pick-up of rarity n (0 normal, 1 rare, 2 unique, 3 legendary);
    // another n plays the error sound and changes nothing.
    void ChangeValueSmartDropRating(int n);
    // Switches the brightness correction and re-applies the global light.
    void ChangeValueLightErrorForceFixed();
    // Opens the invite page (nothing, logged once, while the build sets no address).
    void ClickLinkHomepageQnA();
    // Asks the runtime for an orderly exit.
    void ClickExitGame();

    // The joystick-reset question: true opens it; false closes it without changing anything.
    void ResetFixedJoystickPosPopup(bool on);
    // Confirms the question: fixed joystick, back at its default place; the error sound when the
    // question is not open.
    void ResetFixedJoystickPosOkButton();

    // The movement keys: 0 arrows, 1 WASD (through the input manager; nothing without one).
    void OnMovementSchemeChanged(int index);
    // The text of `key` in "Settings", else in "TutorialTable", else `fallback`.
    static std::string TryLocalize(std::string_view key, std::string_view fallback);

    // The older list's tutorial-skip switch and its icons.
    void OnClickTutorialSkipToggle();
    void RefreshTutorialSkipIcons();
    // The older list's large-button switch, redrawn from the controller layout.
    void ResetBigButtonToggle();

    // The older list's controls: each writes its older setting and redraws its row.
    void ChangeValueFxLv();
    void ChangeValueBgmLv();
    void ChangeValueLightLv();
    void ChangeValueCameraSizeLv();
    void ChangeValueHalfFixedJoystick();
    void ChangeValueFixedJoystick();
    void ChangeValueFloatingJoystick();
    void ChangeValueViewArrow();
    void ChangeValueSmartDrop();
    void ChangeValueShake();
    void ChangeValueVibration();
    void ChangeValueItemUniqueNotify();
    void ChangeValueItemEquipmentNotify();
    void ChangeValueItemEtcNotify();
    void ChangeValueSkillNotify();
    void ChangeValueResolution480p();
    void ChangeValueResolution720p();
    void ChangeValueResolution1080p();
    void ChangeValueBigButton();

    bool smartDropRatingPopupOn = false;
    bool contectPopupOn = false;
    bool lightErrorForceFixedPopupOn = false;
    bool resetJoystickPosPopupOn = false;

    // Set in the scene (may be absent).
    rt::Sprite toggleOnImg;
    rt::Sprite toggleOffImg;
    rt::Ref<rt::Toggle> arrowsToggle;
    rt::Ref<rt::Toggle> wasdToggle;
    rt::Ref<rt::GameObject> tutorialSkipOptionTf;
    std::string inviteUrl = kDefaultInviteUrl;
    // Whether the missing invite address was logged (once a run).
    bool inviteUrlWarningLogged = false;

    rt::GameObject* ContectPanel() const { return settingContectPanelObj.get(); }
    rt::GameObject* SmartDropRatingPanel() const { return smartDropRatingPanelObj.get(); }
    rt::GameObject* LightErrorForceFixedPanel() const { return lightErrorForceFixedPanelObj.get(); }
    rt::GameObject* ResetJoystickPosPopup() const { return resetJoystickPosPopupObj.get(); }

private:
    void FindWidgets();
    void InitializeMovementScheme();
    // One pattern for the three popup toggles.
    void TogglePopup(bool& flag, rt::GameObject* popup, void (SettingUI::*close)());
    void ClosePopup(bool& flag, rt::GameObject* popup);
    void HideOptionPanelIfIdle(rt::GameObject* popup);
    void DrawRaritySwitches();
    void DrawFixSwitch();
    void SetSwitch(rt::GameObject* widget, bool on);
    // The older list's widgets (none while the list is absent).
    rt::GameObject* ListWidget(std::string_view row, std::string_view widget) const;
    void ListImage(std::string_view row, std::string_view widget, bool on);
    void ListShown(std::string_view row, std::string_view widget, bool shown);
    void ListText(std::string_view row, std::string_view widget, const std::string& text);
    int ListSlider(std::string_view row, int fallback) const;
    void DrawJoystickChoice(int mode);
    void ApplyJoystickMode();
    void FlipNotify(int (*get)(), void (*set)(int), std::string_view widget);
    void ApplyResolution(int level, std::string_view chosen);
    void SwitchSound(bool on);
    void ButtonSound();
    void PopupSound();
    void ErrorSound();

    rt::Ref<rt::GameObject> settingPanelObj;
    rt::Ref<rt::GameObject> listParentTf;
    rt::Ref<rt::GameObject> settingContectPanelObj;
    rt::Ref<rt::GameObject> smartDropRatingPanelObj;
    rt::Ref<rt::GameObject> lightErrorForceFixedPanelObj;
    rt::Ref<rt::GameObject> resetJoystickPosPopupObj;
    rt::Ref<SoundEffectManager> soundEffectManager;
    rt::Ref<BackgroundMusicManager> backgroundMusicManager;
};

// Builds the four popups under "OptionPanel" of the overlay canvas (closed); again is harmless.
void BuildSettingUIPopups(rt::GameObject& canvas2);

}  // namespace game
