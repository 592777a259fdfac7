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
// The on-screen button layout of touch play. Nine movable buttons (kLayoutButtons, by drag type
// 0..8) stand in the HUD's "Canvas"/"NormalPanel"/"RightBottom"/"Mob" group (the keyboard's "Pc"
// group keeps the scene's layout) and in the panel's closed preview group "RightBottom"/"Mob".
// When the component is created: the pick-up panel's flag comes from "GetItemTopView"; the
// quick preset swap, large-button and unified action settings are rewritten through their
// properties (refreshing the copy keys "ChangeQuickEquipment", "SmallButtons",
// "AttackWithOptionFunction"); only while "SettingControllerPositions" is true are the nine
// "Now..." positions applied to the "Mob" group, a saved (0, 0) keeping the scene's place; then
// KeyboardSet and the opacity. KeyboardSet binds the group of the build: on a desktop the "Pc"
// group and nothing else; else the "Mob" group, rescaled by the size table (kSmallScales /
// kLargeScales by the large-button setting) and faded by the opacity (percent / 100 clamped to
// 0..1, through a CanvasGroup that keeps the buttons live at any alpha), closing an open panel.
// The four preset layouts and their unified-action offsets are data (kPresets,
// kUnifiedOffsets) for the layout editor. Seven toggle handlers flip their setting, store its
// copy key and show the shared on or off sprite on their image in the panel.
//
// The layout editor (controller_setting_ui_editor.cpp). The panel opens in one of three modes
// (Auto, MobileLayout from the settings' controller-layout row, KeyBindings from the key-setting
// button); the mode lasts one visit. A touch layout (MobileLayout, or Auto off a desktop) hides
// the HUD's "Mob" group and edits a preview copy: the nine preview buttons start at the HUD's
// places and scales, each is dragged by its MoveButtonPosition, "Preset0".."Preset3" place them
// at a preset (with the unified-action offset; preset 1 also moves the pick-up panel to the
// top), and holding an arrow of "MoveAllPosion" shifts all nine by 1 unit at once, again after
// 0.2 s and then every 0.05 s of real time. The size and opacity strip "LayoutOptions" (built in
// code) writes the large-button and opacity settings at once. "Ok" stores the nine positions
// ("Now..." keys, "SettingControllerPositions" true) and moves and scales the HUD's buttons as
// previewed; closing otherwise puts the opacity and size back as they were at opening. With a
// keyboard or pad (KeyBindings, or Auto with a keyboard in use or a pad) the key popup is shown
// instead, and the swap button switches between the two views when both apply.
//
// A dragged button's centre is brought back inside the canvas on release, so that no button
// can be lost off the screen; a close or a disable during a move-all hold stops the hold.
//
// The key popup's navigation (controller_setting_ui_key_popup.cpp): the arrows, WASD, the d-pad
// or the left stick walk the rows ("Key" boxes of the active rows) and the "Ok"/"Cancel" pair
// with a repeat of 0.32 s then 0.075 s of real time per axis, confirm starts a rebinding (or
// cycles the movement scheme on its row) or presses the button, Escape or the pad's cancel
// cancels a waiting rebinding, else closes the panel. Highlights ("NavCursor") show only where
// the menu cursor is allowed (NavigationCursorPolicy).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input/input_manager.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/event_handlers.h"

namespace rt {
class GameObject;
class RectTransform;
class Scene;
class Slider;
class Text;
}  // namespace rt

namespace game {

class KeyChanger;
class CharControlUI;
class SoundEffectManager;

class ControllerSettingUI : public rt::Component {
public:
    enum class ControllerPanelOpenMode { Auto = 0, MobileLayout = 1, KeyBindings = 2 };
    static constexpr int kLayoutButtonCount = 9;
    static constexpr int kPresetCount = 4;
    struct LayoutButton {
        const char* path;     // in a group
        const char* nowKey;   // the saved position's key
    };
    static constexpr LayoutButton kLayoutButtons[kLayoutButtonCount] = {
        {"Buttons/UseItemBt0", "NowUseItemBt0"},       {"Buttons/UseItemBt1", "NowUseItemBt1"},
        {"AttackBtReal", "NowAttackBtReal"},           {"RightPlusOptionBts", "NowRightPlusOptionBts"},
        {"Buttons/WeaponSkillBt0", "NowWeaponSkillBt0"}, {"Buttons/WeaponSkillBt1", "NowWeaponSkillBt1"},
        {"Buttons/WeaponSkillBt2", "NowWeaponSkillBt2"}, {"Buttons/QuickShopBt", "NowQuickShopBt"},
        {"Buttons/DashBt", "NowDashBt"},
    };
    // The preset layouts, by button (drag type) then preset.
    static constexpr rt::Vec2 kPresets[kLayoutButtonCount][kPresetCount] = {
        {{-428, 157}, {-445, 100}, {-650, 105}, {-515, 234}}, {{-293, 157}, {-305, 100}, {-514, 105}, {-515, 94}},
        {{-130, 332}, {-305, 260}, {-174, 149}, {-309, 302}}, {{-210, 394}, {-224, 332}, {-43, 395}, {-207, 386}},
        {{-130, 153}, {-130, 130}, {-355, 125}, {-336, 124}}, {{-308, 318}, {-130, 305}, {-313, 302}, {-162, 152}},
        {{-483, 318}, {-130, 482}, {-133, 326}, {-129, 326}}, {{-562, 157}, {-579, 100}, {-784, 105}, {-664, 94}},
        {{-130, 503}, {-460, 260}, {-475, 270}, {-127, 495}},
    };
    // Added to every button of a preset while the unified action button is on.
    static constexpr rt::Vec2 kUnifiedOffsets[kPresetCount] = {{-35, 35}, {-30, 3}, {-30, 40}, {-35, 40}};
    static constexpr float kSmallScales[kLayoutButtonCount] = {0.9f, 0.9f, 1.0f, 0.9f, 0.95f, 0.95f, 0.95f, 0.95f, 0.9f};
    static constexpr float kLargeScales[kLayoutButtonCount] = {1.0f, 1.0f, 1.15f, 1.0f, 1.1f, 1.1f, 1.1f, 1.1f, 1.0f};
    // A preset's position of a button, with the unified-action offset when `unified`.
    static rt::Vec2 PresetPosition(int button, int preset, bool unified);
    static float ButtonScale(int button, bool large) {
        return large ? kLargeScales[button] : kSmallScales[button];
    }
    // Opacity percent -> group alpha: /100, clamped to 0..1.
    static float OpacityAlpha(int opacity);

    static constexpr const char* kSettingPositionsKey = "SettingControllerPositions";
    static constexpr const char* kGetItemTopViewKey = "GetItemTopView";
    // The seven toggle images of the panel.
    static constexpr const char* kToggleImages[7] = {"SetSmallButtons",      "AttackWithOptionFunction",
                                                      "GetItemRightView",     "ChangeQuickEquipment",
                                                      "ChangeExpValueTopView", "ChangeQuickRetryBottom",
                                                      "ChangeNowInvenSlotNumView"};
    static constexpr const char* kToggleOnArt = "Images/UI/Toggle_On";
    static constexpr const char* kToggleOffArt = "Images/UI/Toggle_Off";

    // "Canvas"/"NormalPanel"/"RightBottom"/"Mob" (mobile) or ".../Pc"; none when a step is missing.
    static rt::GameObject* GetRuntimeRightBottom(rt::Scene& scene, bool mobile);

    // Properties over the settings; each setter writes its copy key too.
    static bool smallButtons();
    static void setSmallButtons(bool value);
    static bool attackWithOptionFunction();
    static void setAttackWithOptionFunction(bool value);
    static bool changeQuickEquipment();
    static void setChangeQuickEquipment(bool value);

    // Binds the layout to the build (see above).
    void KeyboardSet();
    // Scales the nine buttons of the group in use by the size table.
    void ResetButtonsSize();
    // Fades the HUD's "Mob" group and the preview group.
    void ApplyControllerOpacity(int opacity);
    // The unified action's toggle image and preview buttons.
    void RefreshAttackWithOptionFunctionVisual();
    // The player has dash charges.
    bool HasDash() const;

    // The seven toggles: each plays the button sound, flips, stores and shows its sprite.
    void ChangeSetSmallButtons();
    void ChangeAttackWithOptionFunction();
    void ChangeGetItemTopView();
    void ChangeQuickEquipmentPreset();
    void ChangeExpValueTopView();
    void ChangeQuickRetryBottom();
    void ChangeNowInvenSlotNumView();

    rt::Ref<rt::GameObject> userRightBottomTf;
    rt::Ref<rt::GameObject> virtualRightBottomTf;
    rt::Ref<SoundEffectManager> soundEffectManager;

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

    // Open the panel in the mode named (see above).
    void OpenControllerSettingPanel();
    void OpenControllerLayoutPanel();
    void OpenKeyBindingsPanel();
    bool ShouldUseMobileButtonLayout() const;
    bool ShouldShowKeySettingPopup(bool isGamepadMode) const;
    bool IsKeyBindingsPopupOnly() const { return controllerPanelOpenMode == ControllerPanelOpenMode::KeyBindings; }

    // The layout view's buttons.
    void SetButtonPositionsPreset(int n);
    void ChangeAllButtonPositionDirec(int n);
    void StopAllButtonPositionDirec();
    void OnSwapModeButtonClick();
    // The preview button of drag type t (0..8) -> its pending position; other values nothing.
    void ChangeButtonPositionWithDrag(int t);
    // The canvas's half size in the preview group's units, for keeping a dropped button on it.
    rt::Vec2 CanvasHalfSize() const;

    // The size and opacity strip (see above).
    void EnsureLayoutOptionsUI();
    void SetLayoutOptionsVisible(bool visible);
    void UpdateLayoutOptionsVisual();
    void ChangeLayoutButtonSize();
    void OnControllerOpacitySliderChanged(float value);
    void ArrangeLayoutOptions();
    // Opacity percent from a slider value: nearest whole number, halves to the even one.
    static int SliderOpacity(float value);
    // A label's box width from its preferred width: + 10, clamped to 110..270.
    static float LayoutLabelWidth(float preferred);
    // The strip's width from the two label boxes.
    static float LayoutStripWidth(float sizeLabel, float opacityLabel);

    // The key popup's navigation (see above).
    void BeginKeyPopupNavigationInitialization();
    void HideKeyPopupNavigationVisual();
    bool IsKeyPopupVisible() const;
    void EnsureKeyPopupNavigation();
    void RefreshKeyPopupNavigationVisual();
    // A highlight "NavCursor" over `target`, made when missing, drawn on top.
    rt::GameObject* EnsureNavCursor(rt::GameObject* target);
    static constexpr float KeyPopupRepeatDelay = 0.32f;
    static constexpr float KeyPopupRepeatInterval = 0.075f;
    static constexpr float KeyPopupStickThreshold = 0.5f;
    // One axis's repeat (see the popup's navigation): press p or hold h (-1/0/1) with the frame's
    // real time; answers the step to take (0 none).
    static int StepRepeat(int press, int hold, float dt, int& direction, float& timer);
    void update() override;
    void lateUpdate() override;
    void onDisable() override;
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
    ControllerPanelOpenMode controllerPanelOpenMode = ControllerPanelOpenMode::Auto;
    bool isKeySettingView = true;
    rt::Ref<rt::GameObject> swapModeButtonObj;
    int openControllerOpacity = 80;
    bool openLargeButton = false;
    bool hasLayoutOptionSnapshot = false;
    bool keepLayoutOptionsOnClose = false;
    bool changeAllButton = false;
    rt::Vec2 moveVec;
    // The pending positions of the nine buttons being edited, by drag type.
    std::array<rt::Vec2, kLayoutButtonCount> nowButtonPositions{};
    rt::Ref<rt::GameObject> returnSelectionAfterClose;
    // The HUD's touch group was shown and the opening hid it behind the preview.
    bool hudGroupHiddenByPanel = false;
    // The panel's "Ok" and "Cancel": in the key popup's column in the key view, at the panel's
    // top in the layout view.
    rt::Ref<rt::GameObject> okButtonObj;
    rt::Ref<rt::GameObject> cancelButtonObj;
    // The option panels hidden while the panel is open, shown again when it closes.
    std::vector<rt::Ref<rt::GameObject>> hiddenOptionPanels;
    static constexpr int kMerchantFairyPet = 9;
    // The "QuickShop" key row shows while the merchant fairy is set.
    bool QuickShopRowShown() const;
    rt::GameObject* FindExistingSettingsSlider() const;

    rt::Ref<rt::GameObject> layoutOptionsObj;
    bool layoutOptionsBuilt = false;
    rt::Ref<rt::Text> buttonSizeValueTx;
    rt::Ref<rt::Slider> controllerOpacitySlider;
    rt::Ref<rt::Text> controllerOpacityValueTx;
    // How often the strip's children were built (once per component).
    int layoutOptionsBuildCount = 0;

    std::vector<rt::Ref<rt::GameObject>> keyPopupRows;
    std::vector<rt::Ref<rt::GameObject>> keyPopupRowCursors;
    rt::Ref<rt::GameObject> keyPopupOkCursor;
    rt::Ref<rt::GameObject> keyPopupCancelCursor;
    int keyPopupRowIndex = 0;
    int keyPopupButtonIndex = 0;
    bool keyPopupSelectingButtons = false;
    bool keyPopupNavigationInitialized = false;
    int keyPopupVerticalRepeatDirection = 0;
    int keyPopupHorizontalRepeatDirection = 0;
    float keyPopupVerticalRepeatTimer = 0.0f;
    float keyPopupHorizontalRepeatTimer = 0.0f;
    int prevKeyPopupRowIndex_forSound = -1;
    int prevKeyPopupButtonIndex_forSound = -1;
    bool prevKeyPopupSelectingButtons_forSound = false;
    bool keyPopupSoundInitialized = false;
    InputManager::MovementScheme pendingScheme = InputManager::MovementScheme::Arrows;
    InputManager::GamepadMovementScheme pendingGamepadScheme = InputManager::GamepadMovementScheme::LeftStick;

    rt::Ref<rt::GameObject> controllerSettingPanelObj;
    rt::Ref<rt::GameObject> keySettingPopupObj;
    // "KeySettingPopup"/"ScrollRect/Content"/"MovementScheme"/"Key"/"Tx".
    rt::Ref<rt::Text> movementSchemeText;
    rt::Ref<KeyChanger> keyChanger;
    rt::Ref<CharControlUI> charControlUI;

private:
    void ApplySavedPositions();
    // Opening and closing as the mode and the devices decide (controller_setting_ui_editor.cpp).
    void OpenPanel();
    void ClosePanel();
    void ShowLayoutView();
    void ShowKeyView();
    void PlaceConfirmButtons(bool keyView);
    void KeyboardSetGroupOnly();
    void PlacePreviewButtons();
    void CopyHudScalesToPreview();
    rt::RectTransform* ButtonRect(rt::GameObject* group, int type) const;
    void RefreshLayoutLabels();
    rt::Routine ChangeAllButtonPositionRoutine();
    rt::Routine RestoreSelectionRoutine();
    rt::Routine KeyPopupInitRoutine();
    void BuildLayoutOptionChildren();
    // The key popup (controller_setting_ui_key_popup.cpp).
    void HandleKeyPopupNavigation();
    void InitializeKeyPopupNavigation();
    void ClearKeyPopupRepeat();
    void SubmitKeyPopupSelection();
    void ScrollKeyPopupRowIntoView();
    void FollowUiSelection();
    rt::GameObject* KeyPopupRowContainer() const;
    void ScaleGroup(rt::GameObject* group);
    void ShowToggle(const char* image, bool on);
    void ToggleSound();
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
// that screen. The settings screen is still a stand-in panel with its title, this button and the
// language button (settings/language_entry_button.h), until the settings screen itself is built.
void BuildKeySettingEntryButton(rt::GameObject& canvas);

// Places "Ok" (index 0) or "Cancel" (1) in the key popup's left column.
void PlaceKeyPopupColumnButton(rt::GameObject& button, int index);

// The drag of one preview button of the layout editor: press keeps the button's and the
// pointer's anchored positions, a drag moves the button by the pointer's travel, the release
// hands the place to the editor (ControllerSettingUI::ChangeButtonPositionWithDrag).
class MoveButtonPosition : public rt::Component,
                           public rt::DragHandler,
                           public rt::PointerDownHandler,
                           public rt::PointerUpHandler {
public:
    int type = 0;
    rt::Vec2 thisBtStartPos;
    rt::Vec2 startPos;
    bool dragPositionValid = false;
    void onDrag(rt::PointerData& e) override;
    void onPointerDown(rt::PointerData& e) override;
    void onPointerUp(rt::PointerData& e) override;
};

}  // namespace game
