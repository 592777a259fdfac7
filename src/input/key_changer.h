// The key rebinding popup's logic: the 13 action slots of "KeySettingPopup", each showing its
// key (in gamepad mode its pad button). The player selects a slot, presses the new key or
// button, and the whole set is stored when the controller settings panel is confirmed.
//
// A component on "GameManager". While the popup is open it edits a working copy of the 13 keys
// and of the eleven pad buttons; the stored bindings (KeyPrefs, the gamepad layer) and the flags
// "KeysCustomized" and "GamepadButtonsCustomized" change only in CloseControlPanelAndSetKeyPP.
// A capture, a reset or a previewed preset that is never confirmed leaves the stored bindings and
// flags as they were; SetChangeKeyPanel reloads the working copy from them.
//
// Captures are checked against the working copy: a key already bound to any of the 13 slots of
// the working copy (the selected slot's own key too) is refused and ends the capture. A pad
// button already held by another slot swaps with the selected slot; talk, portal and pick-up
// (slots 7, 8, 9) share one pad button, so choosing one changes all three.
//
// Widgets: "Canvas2"/"ControllerSettingPanel"/"KeySettingPopup" with the list
// "ScrollRect/Content" (BuildKeySettingPopup). Child 0 of the list is the movement-scheme row,
// children 1..13 the slots in slot order, each with a box "Key" (an image) holding the text "Tx".
//
// The frame's input reaches a running capture through the HUD's input router (CharControlUI),
// on the menu's settings tab: Escape or the pad's cancel button (the right trigger) cancel;
// outside gamepad mode the first key pressed this frame in the keyboard's key order (Escape
// skipped) is taken in its canonical form, a key bound already in the working copy showing the
// toast "AlreadyKeyError" of the table "Settings"; in gamepad mode the first of South, North,
// East, West, the shoulders, the left trigger, the d-pad, Select and the stick presses pressed
// this frame (never Start). The frame in which a capture starts captures nothing, so the press
// that started it is not taken.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class CharControlUI;

class KeyChanger : public rt::Component {
public:
    static constexpr int kSlotCount = 13;

    // A slot's key box: normal, and while its capture runs.
    static constexpr rt::Color normalImgColor = rt::Color::rgb8(65, 59, 80);
    static constexpr rt::Color normalTxColor{0.7587411f, 0.6864838f, 0.81761f, 1.0f};
    static constexpr rt::Color selectImgColor{0.06096828f, 0.04473712f, 0.1635219f, 1.0f};
    static constexpr rt::Color selectTxColor = rt::Color::rgb8(244, 212, 135);

    // Resets the selection and loads the working copy from the stored keys (KeyPrefs, arrows
    // preset defaults) and pad buttons; repaints slots 1..GetMaxSlot(); the HUD reloads its
    // keys (CharControlUI::SetShortKeyStandPP).
    void SetChangeKeyPanel();
    // n < 1: nothing. Submitting the slot whose capture runs cancels it (CancelChange); another
    // slot's running capture gives way (its box repainted normal). Then slot n's capture starts
    // in this frame and its box takes the select colours.
    void ChangeTargetKeyOn(int n);
    // True once the frame count has moved past the frame in which the capture started.
    bool CanCaptureInputThisFrame() const;
    // The keyboard capture's result: the slot that took `k`, or 0. Without a running capture, 0
    // and nothing changes. k == 0 ends the capture without a key; a refused key ends it too.
    int ChangeTargetKeyEnd(int k);
    // The pad capture's result: the slot that took `btn` (swapping as described above), or 0
    // without a running capture.
    int ChangeTargetGamepadButtonEnd(int btn);
    // Ends a capture without change; LastCancelFrame = this frame.
    void CancelChange();

    // The working copy. ChangeKeySetting refuses a slot outside 1..13 and a key bound to any
    // slot of the working copy; otherwise sets slot n's key.
    bool ChangeKeySetting(int n, int key);
    // Swaps with the first other slot in 1..GetMaxSlot() that holds `newButton`, then sets it.
    void ChangeGamepadButtonSetting(int slot, int newButton);
    // Slot 1..13's key, 0 for any other slot.
    int GetKeyBySlot(int i) const;
    // Slot 1..13's pad button (7, 8, 9 the shared interaction button); 6 (South) for any other.
    int GetGamepadButtonBySlot(int i) const;
    // Nothing for a slot outside 1..13.
    void SetGamepadButtonBySlot(int slot, int button);
    // True when one of the 13 working keys is `key`.
    bool IsKeyBound(int key) const;

    // The list's child count minus 1, at most 13; 12 without a list.
    int GetMaxSlot() const;
    int GetMaxSlotForNavigation() const { return GetMaxSlot(); }
    rt::GameObject* KeyListRoot() const { return parentTf.get(); }

    // Slot i's box in the normal colours with its key's label (in gamepad mode its pad button's
    // label); nothing without the list's child i.
    void SetBoxAndTextColorAndKey(int i);

    // Stores the working copy: in gamepad mode the eleven pad buttons through the gamepad layer
    // (GamepadManager::SetButton, in action order), else each working key that is not 0
    // (KeyPrefs::Save). Then the customised flag of that set, when a capture or a reset changed
    // it since the popup was loaded: 1 after an accepted capture, 0 after a reset.
    void CloseControlPanelAndSetKeyPP();
    // The working copy takes a preset without storing: keys WASDPreset unless scheme is 0
    // (ArrowsPreset); pad buttons the d-pad preset for 2, the right-stick preset for 1, else the
    // left-stick preset. All slots are repainted.
    void PreviewPreset(int scheme);
    void PreviewGamepadPreset(int scheme);
    // The working copy takes the current preset (in gamepad mode the pad buttons: the input
    // manager's pad preset, or the gamepad layer's default mapping without an input manager;
    // else the keys: the input manager's key preset, or the arrows preset), and confirming will
    // clear that set's customised flag. Nothing is stored here.
    void ResetAllShortKeyToBasic();

    void awake() override;

    bool changeOn = false;
    int selectedType = 0;
    std::int64_t changeInputStartFrame = -1;
    std::int64_t LastCancelFrame = -1;
    std::int64_t LastCaptureFrame = -1;

    rt::Ref<rt::GameObject> keySettingPopupObj;
    rt::Ref<rt::GameObject> parentTf;
    rt::Ref<CharControlUI> charControlUI;

    // Working keys of slots 1..13 (key numbers).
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

    // Working pad buttons (gamepad button numbers).
    int gamepadAttack = 0;
    int gamepadSkill1 = 0;
    int gamepadSkill2 = 0;
    int gamepadSkill3 = 0;
    int gamepadPotion1 = 0;
    int gamepadPotion2 = 0;
    int gamepadInteraction = 0;
    int gamepadChangeEquipment = 0;
    int gamepadDash = 0;
    int gamepadQuickShop = 0;
    int gamepadInventoryToggle = 0;

    // What confirming writes to "KeysCustomized" / "GamepadButtonsCustomized": -1 nothing (the
    // stored flag stands), else the value.
    int pendingKeysCustomized = -1;
    int pendingGamepadButtonsCustomized = -1;

private:
    bool InGamepadMode() const;
    void LoadWorkingKeys();
    void LoadWorkingButtons();
    void RepaintAll();
    // Ends the running capture: the selected box normal, no selection.
    void EndCapture();
    void PaintBox(int i, bool selected);
};

// The popup's title strip along its top and the column at its left, in canvas units: the list
// leaves them to the controller settings panel's title and buttons (BuildControllerSettingPanel).
inline constexpr float kKeyPopupTitleHeight = 110.0f;
inline constexpr float kKeyPopupButtonColumnWidth = 380.0f;

// Creates "ControllerSettingPanel" (a full-screen backdrop) with "KeySettingPopup", its list
// "ScrollRect/Content", the movement-scheme row and the 13 slot rows below `canvas2`; objects
// that exist already are reused. Each row has its label "Text" and its box "Key" with "Tx"; a
// tap on slot n's box is ChangeTargetKeyOn(n). The panel is left closed. Call within the
// scene's build: KeyChanger's awake finds the popup.
void BuildKeySettingPopup(rt::GameObject& canvas2);

}  // namespace game
