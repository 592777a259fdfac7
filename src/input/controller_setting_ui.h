// The controller settings panel "Canvas2"/"ControllerSettingPanel", in its key-binding view: the
// rebinding popup "KeySettingPopup" (its rows and captures are KeyChanger's) with the panel's
// title, its "Ok" and "Cancel", and the movement-scheme row. A component on "GameManager".
//
// Opening (OpenKeyBindingsPanel) takes the movement schemes of the input manager as the pending
// ones, has KeyChanger load the stored bindings into its working copy, writes every text of the
// popup (so a language changed since the last opening shows) and shows the panel over whatever
// is open. Tapping a slot's "Key" box starts its capture (KeyChanger::ChangeTargetKeyOn); tapping
// the scheme row's box cycles the pending scheme and shows its preset's bindings in the rows
// (KeyChanger::PreviewPreset, in gamepad mode PreviewGamepadPreset); nothing is stored until Ok.
//
// "Ok" applies a pending scheme that differs from the current one (in gamepad mode the pad
// scheme, with "GamepadButtonsCustomized" 0; else the keyboard scheme), stores the working copy
// (KeyChanger::CloseControlPanelAndSetKeyPP), has the HUD reload its keys and rewrite its key
// hints, and closes. "Cancel" closes without storing: the working copy and the pending schemes
// are dropped. Closing cancels a running capture and hides the panel.
//
// Texts (table "Settings", each with the Korean fallback when the table lacks the key): the
// popup's "Title" "Settings_KeySettingTitle" (else "KeySetting", else "키 설정"), "Ok"
// "Settings_Button_change" (else "Change", else "변경"), "Cancel" "Settings_Button_cancel"
// (else "취소"), each row's label its row's key (RowTextKey), the scheme row's box "WASD" or
// "↑↓←→" (in gamepad mode the pad scheme's name).
//
// The pick-up panel "Canvas"/"NormalPanel"/"GetItemPanel" is placed when the component is
// created by getItemTopView: at the top, left of the room map, at (-262.5, -120), else on the
// right at (-22.5, -425); the room map places it the same way whenever it shows or hides. The
// flag keeps its default (true, the default of the stored "GetItemTopView") until the layout
// view, whose toggle stores it, exists.
//
// Still partial: only the key-binding view exists. The layout view (preview buttons, presets,
// move-all, opacity and size strip, swap button, the pick-up panel's toggle), the open modes, the
// Dash and QuickShop rows' visibility, the popup's keyboard and pad navigation and highlights,
// the cancel key and the sounds are not built yet.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input/input_manager.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
class Scene;
class Text;
}  // namespace rt

namespace game {

class KeyChanger;
class CharControlUI;

class ControllerSettingUI : public rt::Component {
public:
    // True when the item pick-up panel is shown at the top of the screen.
    static inline bool getItemTopView = true;
    // The pick-up panel's anchored position at the top (true) or on the right (false).
    static rt::Vec2 GetItemPanelPosition(bool topView);
    // Moves the pick-up panel of `scene` to its place by getItemTopView (nothing without it).
    static void PlaceGetItemPanel(rt::Scene& scene);

    static constexpr const char* kPanelPath = "Canvas2/ControllerSettingPanel";
    static constexpr const char* kTextTable = "Settings";
    // The settings screen's button that opens the panel, below "Canvas".
    static constexpr const char* kEntryButtonPath = "OptionPanel/SettingPanel/KeySettingButton";

    // The text of `key` in the "Settings" table, or `fallback` when the table has none.
    static std::string SettingsText(std::string_view key, std::string_view fallback);
    // The "Settings" key of a row's label by the row's object name; empty for any other name.
    static std::string_view RowTextKey(std::string_view rowName);
    // Every "Settings" key the panel and its entry button show, fallback keys included.
    static std::vector<std::string_view> ShownTextKeys();

    void awake() override;
    // The entry button's label, now and after every change of language.
    void start() override;
    void onLanguageChanged() override;

    // Opens the panel in its key-binding view.
    void OpenKeyBindingsPanel();
    // Opens (see above) or closes the panel.
    void SetControllerSettingPanel(bool on);
    // The panel's "Ok" (see above).
    void OkAndChangeNowButtonsPosition();
    // The scheme row's box: a running capture is cancelled, then the pending scheme cycles (pad
    // schemes in gamepad mode, else arrows and WASD) and the rows preview its preset.
    void OnMovementSchemeButtonClick();

    // Closes the panel as its own cancel does and records the frame, so that the HUD's router
    // does not close anything else with the same Escape press.
    void RequestCloseFromInput();
    // The frame in which RequestCloseFromInput last closed the panel; -1 never.
    std::int64_t LastInputCloseFrame = -1;

    bool controllerSettingPanelOn = false;
    InputManager::MovementScheme pendingScheme = InputManager::MovementScheme::Arrows;
    InputManager::GamepadMovementScheme pendingGamepadScheme = InputManager::GamepadMovementScheme::LeftStick;

    rt::Ref<rt::GameObject> controllerSettingPanelObj;
    rt::Ref<rt::GameObject> keySettingPopupObj;
    // "KeySettingPopup"/"ScrollRect/Content"/"MovementScheme"/"Key"/"Tx".
    rt::Ref<rt::Text> movementSchemeText;
    rt::Ref<KeyChanger> keyChanger;
    rt::Ref<CharControlUI> charControlUI;

private:
    void RefreshPanelTexts();
    void RefreshMovementSchemeText();
    void RefreshEntryLabel();
};

// Builds the panel below `canvas2`: the rebinding popup (BuildKeySettingPopup), its "Title",
// "Ok" and "Cancel", and the scheme row's tap. Closed. Call within the scene's build, so that
// the awake of KeyChanger and of ControllerSettingUI find it.
void BuildControllerSettingPanel(rt::GameObject& canvas2);

// Adds the button "KeySettingButton" that opens the panel to the menu hub's settings screen
// ("OptionPanel"/"SettingPanel" below `canvas`, built by BuildMainCenterMenu); nothing without
// that screen. The settings screen is still a stand-in panel with its title, and this button its
// only control, until the settings screen itself is built.
void BuildKeySettingEntryButton(rt::GameObject& canvas);

}  // namespace game
