/*
 * Runs the key setting popup on a working copy of the 13 keys and eleven pad buttons.
 * SetChangeKeyPanel fills the copy from the stored values; captures, previews and resets change
 * only the copy, and CloseControlPanelAndSetKeyPP stores the set that belongs to the current input
 * mode. A capture goes from ChangeTargetKeyOn to one of the two End methods or to CancelChange,
 * with `changeOn`, `selectedType` and `changeInputStartFrame` as its shared state.
 * BuildKeySettingPopup makes the widgets, and it has to run before awake, which looks up the list
 * once by its object path.
 */
#include "input/key_changer.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "hud/char_control_ui.h"
#include "hud/localization_manager.h"
#include "hud/message_popup_ui.h"
#include "input/gamepad_manager.h"
#include "input/input_manager.h"
#include "input/key_box_setter.h"
#include "input/key_prefs.h"
#include "input/new_input.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/player_prefs.h"
#include "platform/input/keyboard.h"
#include "platform/input/keys.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace game {

namespace {

using KeyPreset = InputManager::KeyPreset;
using PadPreset = InputManager::GamepadButtonPreset;
using PadMapping = GamepadManager::GamepadButtonMapping;

// The 13 key slots in slot order: stored entry, working field, preset field.
struct KeySlot {
    std::string_view pref;
    int KeyChanger::*key;
    int KeyPreset::*preset;
};
// Slot n is row n - 1 here and child n of the list, so this order and kRowNames must change
// together.
constexpr std::array<KeySlot, KeyChanger::kSlotCount> kKeySlots{{
    {"KeyAttackV2", &KeyChanger::keyAttack, &KeyPreset::attack},
    {"KeyQV2", &KeyChanger::keyQ, &KeyPreset::skill1},
    {"KeyWV2", &KeyChanger::keyW, &KeyPreset::skill2},
    {"KeyEV2", &KeyChanger::keyE, &KeyPreset::skill3},
    {"Key1V2", &KeyChanger::key1, &KeyPreset::potion1},
    {"Key2V2", &KeyChanger::key2, &KeyPreset::potion2},
    {"KeyConversationV2", &KeyChanger::keyConversation, &KeyPreset::conversation},
    {"KeyPortalV2", &KeyChanger::keyPortal, &KeyPreset::portal},
    {"KeyGetItemV2", &KeyChanger::keyGetItem, &KeyPreset::getItem},
    {"KeyChangeEquipmentV2", &KeyChanger::keyChangeEquipment, &KeyPreset::changeEquipment},
    {"KeyDashV2", &KeyChanger::keyDash, &KeyPreset::dash},
    {"KeyQuickShopV2", &KeyChanger::keyQuickShop, &KeyPreset::quickShop},
    {"KeyInventoryToggleV2", &KeyChanger::keyInventoryToggle, &KeyPreset::inventoryToggle},
}};

// The eleven pad buttons in the gamepad layer's action order: action name, working field,
// preset field, mapping field.
struct PadSlot {
    // The name under which SetButton stores the button when the popup is confirmed.
    std::string_view action;
    int KeyChanger::*button;
    int PadPreset::*preset;
    int PadMapping::*mapping;
};
// Eleven rows serve 13 slots: index 6 is the shared interaction button, so from there on the index
// no longer equals slot - 1. PadFieldOfSlot does the conversion.
constexpr std::array<PadSlot, 11> kPadSlots{{
    {"attack", &KeyChanger::gamepadAttack, &PadPreset::attack, &PadMapping::attack},
    {"skill1", &KeyChanger::gamepadSkill1, &PadPreset::skill1, &PadMapping::skill1},
    {"skill2", &KeyChanger::gamepadSkill2, &PadPreset::skill2, &PadMapping::skill2},
    {"skill3", &KeyChanger::gamepadSkill3, &PadPreset::skill3, &PadMapping::skill3},
    {"potion1", &KeyChanger::gamepadPotion1, &PadPreset::potion1, &PadMapping::potion1},
    {"potion2", &KeyChanger::gamepadPotion2, &PadPreset::potion2, &PadMapping::potion2},
    {"interaction", &KeyChanger::gamepadInteraction, &PadPreset::interaction, &PadMapping::interaction},
    {"changeEquipment", &KeyChanger::gamepadChangeEquipment, &PadPreset::changeEquipment,
     &PadMapping::changeEquipment},
    {"dash", &KeyChanger::gamepadDash, &PadPreset::dash, &PadMapping::dash},
    {"quickShop", &KeyChanger::gamepadQuickShop, &PadPreset::quickShop, &PadMapping::quickShop},
    {"inventoryToggle", &KeyChanger::gamepadInventoryToggle, &PadPreset::inventoryToggle,
     &PadMapping::inventoryToggle},
}};

using PadField = int KeyChanger::*;

// The pad field of slot 1..13: slots 7, 8 and 9 share the interaction button.
PadField PadFieldOfSlot(int slot) {
    if (slot >= 1 && slot <= 6) return kPadSlots[static_cast<std::size_t>(slot - 1)].button;
    if (slot >= 7 && slot <= 9) return &KeyChanger::gamepadInteraction;
    // Three slots fold into one row, which shifts the later ones by two more: slot 10 reads index
    // 7 and slot 13 reads index 10.
    if (slot >= 10 && slot <= 13) return kPadSlots[static_cast<std::size_t>(slot - 3)].button;
    // Callers test for null, so a slot outside 1..13 changes nothing.
    return nullptr;
}

// The buttons a pad capture takes, in the order it tests them. Start is never taken, and the
// right trigger is the fixed cancel button, which cancels before any capture.

// The list's rows, by object name, in slot order (row 0 the movement scheme).
constexpr std::array<std::string_view, KeyChanger::kSlotCount + 1> kRowNames = {
    "MovementScheme", "NormalAttack", "Magic1",          "Magic2", "Magic3",    "Potion1",        "Potion2",
    "NpcConversation", "Portal",      "GetItem",         "EquipmentPreset", "Dash", "QuickShop", "InventoryToggle",
};

constexpr float kRowHeight = 104.0f;
constexpr float kListWidth = 960.0f;
constexpr float kListMargin = 30.0f;
// From left to right: the button column, the list view (20 wider than its rows) and the right
// margin. The view is placed from the right edge, which leaves the column free.
constexpr float kPopupWidth = kKeyPopupButtonColumnWidth + kListWidth + 20.0f + kListMargin;
constexpr float kPopupHeight = 960.0f;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Life

void KeyChanger::awake() {
    rt::Scene& sc = scene();
    charControlUI = rt::findComponent<CharControlUI>(sc, "GameManager");
    rt::GameObject* canvas2 = sc.findIncludingInactive("Canvas2");
    rt::GameObject* popup = canvas2 ? canvas2->find("ControllerSettingPanel/KeySettingPopup") : nullptr;
    keySettingPopupObj = rt::Ref<rt::GameObject>(popup);
    // Without the list the working copy still loads and changes, but PaintBox has nothing to paint
    // and GetMaxSlot answers 12.
    parentTf = rt::Ref<rt::GameObject>(popup ? popup->find("ScrollRect/Content") : nullptr);
}

bool KeyChanger::InGamepadMode() const {
    const GamepadManager* pads = GamepadManager::Instance();
    // Looks at the mode only, not at whether a pad is connected; without a gamepad layer the popup
    // works on the keyboard set.
    return pads && pads->GetCurrentMode() == GamepadManager::InputMode::Gamepad;
}

// ---------------------------------------------------------------------------------------------
// Opening and the working copy

void KeyChanger::SetChangeKeyPanel() {
    // Drops a capture left over from the last opening. The two pending flags go to -1, "nothing to
    // store", so an earlier unconfirmed change can't mark the keys as customised.
    selectedType = 0;
    changeOn = false;
    changeInputStartFrame = -1;
    pendingKeysCustomized = -1;
    pendingGamepadButtonsCustomized = -1;
    // Both sets are loaded, whatever the mode: a pad plugged in or pulled out while the popup is
    // open changes the mode that confirming stores, and that set must then be the stored one.
    LoadWorkingButtons();
    LoadWorkingKeys();
    // Comes after both loads, because painting reads the labels from the working fields.
    RepaintAll();
    // A second try at the lookup, for when awake found no HUD or the reference has since become
    // empty.
    if (!charControlUI) charControlUI = rt::findComponent<CharControlUI>(scene(), "GameManager");
    if (CharControlUI* hud = charControlUI.get()) hud->SetShortKeyStandPP();
}

void KeyChanger::LoadWorkingKeys() {
    for (const KeySlot& slot : kKeySlots)
        this->*slot.key = KeyPrefs::Load(slot.pref, InputManager::ArrowsPreset.*slot.preset);
}

void KeyChanger::LoadWorkingButtons() {
    const GamepadManager* pads = GamepadManager::Instance();
    // A copy of the whole mapping, so the working buttons can change without touching the gamepad
    // layer before confirmation.
    const PadMapping mapping = pads ? pads->GetButtonMapping() : GamepadManager::DefaultMapping;
    for (const PadSlot& slot : kPadSlots) this->*slot.button = mapping.*slot.mapping;
}

int KeyChanger::GetKeyBySlot(int i) const {
    // Slot 0 and other outside values read as key 0, which is labelled "None".
    if (i < 1 || i > kSlotCount) return 0;
    return this->*kKeySlots[static_cast<std::size_t>(i - 1)].key;
}

int KeyChanger::GetGamepadButtonBySlot(int i) const {
    const PadField field = PadFieldOfSlot(i);
    // Outside slots 1..13 the answer is 6 (South), a real button number, so the result can't be
    // used to detect a bad slot.
    return field ? this->*field : 6;
}

void KeyChanger::SetGamepadButtonBySlot(int slot, int button) {
    if (const PadField field = PadFieldOfSlot(slot)) this->*field = button;
}

bool KeyChanger::IsKeyBound(int key) const {
    // The slot being changed is searched too, so pressing the key it already has counts as bound.
    for (const KeySlot& slot : kKeySlots)
        if (this->*slot.key == key) return true;
    return false;
}

bool KeyChanger::ChangeKeySetting(int n, int key) {
    if (n < 1 || n > kSlotCount) return false;
    // A number that names no key could never be pressed: the action would be unreachable.
    if (key <= 0 || key >= rt::kKeyCount) return false;
    // A key in use is refused, not swapped as pad buttons are; every refusal leaves the working
    // keys as they were.
    if (IsKeyBound(key)) return false;
    this->*kKeySlots[static_cast<std::size_t>(n - 1)].key = key;
    return true;
}

void KeyChanger::ChangeGamepadButtonSetting(int slot, int newButton) {
    if (!PadFieldOfSlot(slot)) return;
    // Read before anything is written, since it is what the other slot receives.
    const int old = GetGamepadButtonBySlot(slot);
    const int last = GetMaxSlot();
    // Swaps instead of refusing, so no action loses its button. With the left-stick preset, giving
    // dash (slot 11, button 6) the attack button 5 finds slot 1 and hands it 6, then slot 11 takes
    // 5. If the match is slot 7, 8 or 9, the one interaction field changes for all three.
    for (int i = 1; i <= last; ++i)
        if (i != slot && GetGamepadButtonBySlot(i) == newButton) {
            SetGamepadButtonBySlot(i, old);
            break;
        }
    SetGamepadButtonBySlot(slot, newButton);
}

int KeyChanger::GetMaxSlot() const {
    const rt::GameObject* list = parentTf.get();
    if (!list) return 12;
    // Row 0 is the movement scheme, so 14 children give slot 13. The cast to int comes before the
    // subtraction: an empty list gives -1, and loops that start at slot 1 don't run.
    return std::min(static_cast<int>(list->childCount()) - 1, kSlotCount);
}

// ---------------------------------------------------------------------------------------------
// Captures

void KeyChanger::ChangeTargetKeyOn(int n) {
    if (n < 1 || n > kSlotCount) return;
    // A second tap on the waiting box ends the capture and keeps the old value.
    if (changeOn && selectedType == n) {
        CancelChange();
        return;
    }
    // Tapping another box moves the capture there; the first box gets back its normal colours and
    // the label of its unchanged value.
    if (changeOn && selectedType >= 1) PaintBox(selectedType, false);
    selectedType = n;
    changeOn = true;
    // Remembered so that the press that opened the capture isn't taken as the new key in the same
    // frame.
    changeInputStartFrame = rt::Time::frameCount();
    PaintBox(n, true);
}

bool KeyChanger::CanCaptureInputThisFrame() const {
    // Strictly later: a capture begun in frame 100 takes input from frame 101. With no capture the
    // start is -1 and this is true, so it doesn't tell whether one is running; `changeOn` does.
    return rt::Time::frameCount() > changeInputStartFrame;
}

void KeyChanger::EndCapture() {
    // Painted before `selectedType` is cleared, because the slot number is needed to find the box.
    if (selectedType >= 1) PaintBox(selectedType, false);
    changeOn = false;
    selectedType = 0;
    changeInputStartFrame = -1;
}

void KeyChanger::CancelChange() {
    // Cancelling has its own frame stamp, apart from LastCaptureFrame, so other code can tell the
    // two endings apart.
    LastCancelFrame = rt::Time::frameCount();
    EndCapture();
}

int KeyChanger::ChangeTargetKeyEnd(int k) {
    // The result is the slot that got a new key; 0 means nothing changed, whether no capture was
    // running, the key was 0 or it was refused.
    if (!changeOn || selectedType < 1) return 0;
    // Stamped before the key is judged, so a refused key also counts as input used in this frame.
    LastCaptureFrame = rt::Time::frameCount();
    if (k == 0) {
        EndCapture();
        return 0;
    }
    changeOn = false;
    changeInputStartFrame = -1;
    // Done before the check, so the duplicate test and the working field both see the canonical
    // number.
    k = KeyPrefs::Canonical(k);
    // On refusal `selectedType` is still set, and EndCapture uses it to restore the box with its
    // old key.
    if (!ChangeKeySetting(selectedType, k)) {
        EndCapture();
        return 0;
    }
    // Only noted here; the stored flag changes when the popup is confirmed.
    pendingKeysCustomized = 1;
    // Kept for the return value, since `selectedType` is cleared before the end.
    const int slot = selectedType;
    PaintBox(slot, false);
    selectedType = 0;
    return slot;
}

int KeyChanger::ChangeTargetGamepadButtonEnd(int btn) {
    if (!changeOn || selectedType < 1) return 0;
    changeOn = false;
    changeInputStartFrame = -1;
    LastCaptureFrame = rt::Time::frameCount();
    // Unlike the key path this has no refusal: a button in use is swapped, so a running capture
    // always ends with its slot number returned.
    ChangeGamepadButtonSetting(selectedType, btn);
    pendingGamepadButtonsCustomized = 1;
    const int slot = selectedType;
    selectedType = 0;
    RepaintAll();  // the selected box and any slot that swapped with it
    return slot;
}

// ---------------------------------------------------------------------------------------------
// Confirmation, presets and reset

void KeyChanger::CloseControlPanelAndSetKeyPP() {
    // Stores one set only. In gamepad mode the method returns before the keys, so the working keys
    // and their pending flag stay as they are until the keyboard set is confirmed or the panel is
    // opened again.
    if (InGamepadMode()) {
        if (GamepadManager* pads = GamepadManager::Instance())
            for (const PadSlot& slot : kPadSlots) pads->SetButton(slot.action, this->*slot.button);
        // 1 after a capture, 0 after a reset; -1 means neither happened and leaves the stored flag
        // alone.
        if (pendingGamepadButtonsCustomized >= 0)
            rt::PlayerPrefs::setInt("GamepadButtonsCustomized", pendingGamepadButtonsCustomized);
        pendingGamepadButtonsCustomized = -1;
        return;
    }
    // A working key of 0 is skipped, so its stored entry keeps the earlier value.
    for (const KeySlot& slot : kKeySlots)
        if (this->*slot.key != 0) KeyPrefs::Save(slot.pref, this->*slot.key);
    if (pendingKeysCustomized >= 0) rt::PlayerPrefs::setInt("KeysCustomized", pendingKeysCustomized);
    pendingKeysCustomized = -1;
}

namespace {

void TakeKeyPreset(KeyChanger& kc, const KeyPreset& preset) {
    for (const KeySlot& slot : kKeySlots) kc.*slot.key = preset.*slot.preset;
    // For a preset that leaves its last field at the default 0; the inventory would otherwise have
    // no key.
    if (kc.keyInventoryToggle == 0) kc.keyInventoryToggle = 23;
}

void TakePadPreset(KeyChanger& kc, const PadPreset& preset) {
    for (const PadSlot& slot : kPadSlots) kc.*slot.button = preset.*slot.preset;
    // Button 0 is d-pad up, a real button, so only the inventory field reads it as unset; the
    // quick shop keeps its 0 from the stick presets.
    if (kc.gamepadInventoryToggle == 0) kc.gamepadInventoryToggle = 4;
}

}  // namespace

void KeyChanger::PreviewPreset(int scheme) {
    // Any scheme but 0 previews W A S D. The pending flag isn't touched, so confirming a preview
    // doesn't by itself mark the keys as customised.
    TakeKeyPreset(*this, scheme != 0 ? InputManager::WASDPreset : InputManager::ArrowsPreset);
    RepaintAll();
}

void KeyChanger::PreviewGamepadPreset(int scheme) {
    // The cast accepts any number, because GetGamepadPreset answers values outside the enum with
    // the left-stick preset.
    TakePadPreset(*this, InputManager::GetGamepadPreset(static_cast<InputManager::GamepadMovementScheme>(scheme)));
    RepaintAll();
}

void KeyChanger::ResetAllShortKeyToBasic() {
    const InputManager* inputs = InputManager::Instance();
    // Resets the set of the current mode and leaves the other as it is. The values come from the
    // preset of the scheme in use, with a fixed default only when there is no InputManager.
    if (InGamepadMode()) {
        if (inputs) {
            TakePadPreset(*this, inputs->GetCurrentGamepadPreset());
        } else {
            for (const PadSlot& slot : kPadSlots) this->*slot.button = GamepadManager::DefaultMapping.*slot.mapping;
        }
        pendingGamepadButtonsCustomized = 0;
    } else {
        TakeKeyPreset(*this, inputs ? inputs->GetCurrentPreset() : InputManager::ArrowsPreset);
        // Confirming after this stores 0, which takes back the customised mark; a capture made in
        // between sets it to 1 again.
        pendingKeysCustomized = 0;
    }
    RepaintAll();
}

// ---------------------------------------------------------------------------------------------
// Painting

void KeyChanger::RepaintAll() {
    const int last = GetMaxSlot();
    // Starts at 1 because row 0 shows the movement scheme, which is not a key slot.
    for (int i = 1; i <= last; ++i) SetBoxAndTextColorAndKey(i);
}

void KeyChanger::SetBoxAndTextColorAndKey(int i) { PaintBox(i, false); }

void KeyChanger::PaintBox(int i, bool selected) {
    const rt::GameObject* list = parentTf.get();
    // Child index and slot number are the same, so a row inserted or moved in the list would shift
    // the labels of the rows after it.
    if (!list || i < 0 || static_cast<std::size_t>(i) >= list->childCount()) return;
    rt::GameObject* box = list->child(static_cast<std::size_t>(i))->find("Key");
    if (!box) return;
    if (rt::Image* image = box->getComponent<rt::Image>()) image->setColor(selected ? selectImgColor : normalImgColor);
    rt::Text* tx = rt::findComponent<rt::Text>(box, "Tx");
    if (!tx) return;
    tx->setColor(selected ? selectTxColor : normalTxColor);
    if (selected) return;  // the box keeps its label while it waits for the new key
    // Chosen at painting time: after a change of input mode the boxes show the other set only once
    // they are painted again.
    if (InGamepadMode())
        KeyBoxSetter::SetTextGamepadButton(tx, GetGamepadButtonBySlot(i));
    else
        KeyBoxSetter::SetTextShortKey(tx, GetKeyBySlot(i));
}

// ---------------------------------------------------------------------------------------------
// The widgets

void BuildKeySettingPopup(rt::GameObject& canvas2) {
    // The controller settings panel: for now only a full-screen modal backdrop around the popup.
    rt::GameObject* panel = rt::ui::ensureChild(canvas2, "ControllerSettingPanel");
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    panel->getOrAddComponent<rt::Image>()->setColor(rt::Color::rgb8(0, 0, 0, 170));

    // Sized for a phone held sideways: most of the screen's height, rows a thumb tall. The list
    // fills the right part below the title strip; the strip and the left column are left for
    // the panel's title and its buttons.
    rt::GameObject* popup = rt::ui::ensureChild(*panel, "KeySettingPopup");
    rt::ui::place(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kPopupWidth, kPopupHeight});
    popup->getOrAddComponent<rt::Image>()->setColor(rt::Color::rgb8(30, 27, 40, 245));

    rt::GameObject* view = rt::ui::ensureChild(*popup, "ScrollRect");
    rt::ui::place(view, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-kListMargin, -kKeyPopupTitleHeight},
                  {kListWidth + 20.0f, kPopupHeight - kKeyPopupTitleHeight - kListMargin});
    view->getOrAddComponent<rt::Image>()->setColor(rt::Color::rgb8(0, 0, 0, 60));
    // Clips the rows to the view; the content is taller than the view, and rows outside it would
    // be drawn over the popup.
    view->getOrAddComponent<rt::RectMask2D>();
    // 14 rows of 104 make 1456, more than the popup's whole height of 960, hence the scrolling.
    constexpr float kContentHeight = kRowHeight * static_cast<float>(kRowNames.size());
    rt::GameObject* content = rt::ui::ensureChild(*view, "Content");
    // Top-anchored, so the list starts at its first row and scrolls down.
    rt::ui::place(content, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {kListWidth, kContentHeight});
    rt::ScrollRect* scroll = view->getOrAddComponent<rt::ScrollRect>();
    scroll->setContent(rt::rectOf(*content));
    scroll->setHorizontal(false);
    scroll->setVertical(true);
    // Clamped stops the list at its first and last row, with no elastic overshoot.
    scroll->setMovementType(rt::ScrollRect::MovementType::Clamped);

    // Here i is both the row and the slot number. The rows have to be created in this order, as
    // PaintBox finds them by child index.
    for (std::size_t i = 0; i < kRowNames.size(); ++i) {
        rt::GameObject* row = rt::ui::ensureChild(*content, kRowNames[i]);
        // The centre of the row, measured down from the top of the content: -52 for row 0, -156
        // for row 1. The row is 8 shorter than its pitch, which leaves a gap between neighbours.
        const float y = -(static_cast<float>(i) + 0.5f) * kRowHeight;
        rt::ui::place(row, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, y}, {kListWidth, kRowHeight - 8.0f});
        row->getOrAddComponent<rt::Image>()->setColor(rt::Color::rgb8(44, 40, 58, 255));

        // The action's name, written when the panel opens (ControllerSettingUI).
        rt::GameObject* label = rt::ui::ensureChild(*row, "Text");
        rt::ui::place(label, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {32.0f, 0.0f}, {560.0f, 0.0f});
        rt::Text* name = label->getOrAddComponent<rt::Text>();
        name->setFontSize(40.0f);
        name->setAlignment(rt::Alignment::MiddleLeft);
        name->setColor(rt::Color::white());
        name->setRaycastTarget(false);

        rt::GameObject* key = rt::ui::ensureChild(*row, "Key");
        rt::ui::place(key, {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-24.0f, 0.0f}, {280.0f, kRowHeight - 24.0f});
        key->getOrAddComponent<rt::Image>()->setColor(KeyChanger::normalImgColor);
        // The test for an existing button keeps a second build from adding a second listener: one
        // tap would then call ChangeTargetKeyOn twice, and the second call would cancel the
        // capture.
        if (i >= 1 && !key->getComponent<rt::Button>()) {
            // A tap on a slot's box starts its capture (a second tap cancels it). The scheme
            // row's box is the controller settings panel's.
            const int slot = static_cast<int>(i);
            // The KeyChanger is looked up at each tap, so it needn't exist while the widgets are
            // built and no pointer to it is kept. The scene is held by reference and must outlive
            // the button.
            key->addComponent<rt::Button>()->onClick().addListener([&scene = key->scene(), slot] {
                if (KeyChanger* keys = rt::findComponent<KeyChanger>(scene, "GameManager"))
                    keys->ChangeTargetKeyOn(slot);
            });
        }
        rt::GameObject* txObj = rt::ui::ensureChild(*key, "Tx");
        rt::ui::place(txObj, {0.0f, 0.0f}, {1.0f, 1.0f});
        rt::Text* tx = txObj->getOrAddComponent<rt::Text>();
        tx->setFontSize(40.0f);
        tx->setAlignment(rt::Alignment::MiddleCenter);
        tx->setColor(KeyChanger::normalTxColor);
        // The label covers the whole box; with its raycast off, taps reach the button beneath it.
        tx->setRaycastTarget(false);
    }
    // Switched off last, so the backdrop and the popup under it stay hidden until the panel is
    // activated.
    panel->setActive(false);
}

}  // namespace game
