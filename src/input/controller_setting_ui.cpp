/*
 * Builds the key-setting panel with its button-layout widgets, and carries the control settings
 * over to the HUD and to the panel's preview. The build functions create widgets by name, with
 * listeners that look up the component on "GameManager" when pressed; awake later finds the same
 * widgets by the same names, so building comes first. Two button groups are kept apart:
 * userRightBottomTf is the HUD's group in use, virtualRightBottomTf the preview. A toggle flips
 * its value and then repaints its image, and most also store the value at once. Shown texts go
 * through SettingsText, which puts a fallback in place of a missing translation.
 */
#include "input/controller_setting_ui.h"

#include <algorithm>
#include <array>

#include "input/controller_setting_ui_helpers.h"
#include "hud/char_control_ui.h"
#include "hud/localization_manager.h"
#include "hud/main_center_ui.h"
#include "input/gamepad_manager.h"
#include "input/key_changer.h"
#include "input/keyboard_checker.h"
#include "player/char_controller.h"
#include "settings/environment_set.h"
#include "settings/settings.h"
#include "settings/audio/sound_effect_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/player_prefs.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/art/art.h"
#include "platform/ui/canvas.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace game {

namespace {

// One entry of the table that maps row objects to translations. A key needs one entry whose row
// name equals it, because ShownTextKeys collects keys from such entries alone.
struct RowText {
    std::string_view row;  // the row object's name
    std::string_view key;  // its label's "Settings" key
    std::string_view fallback;
};
// "Attack" and "TalkToNPC" are other names of the attack and talk rows.
constexpr std::array<RowText, 16> kRowTexts{{
    {"MovementScheme", "MovementScheme", "이동 방식"},
    {"NormalAttack", "NormalAttack", "공격"},
    {"Attack", "NormalAttack", "공격"},
    {"Magic1", "Magic1", "마법 1"},
    {"Magic2", "Magic2", "마법 2"},
    {"Magic3", "Magic3", "마법 3"},
    {"Potion1", "Potion1", "물약 1"},
    {"Potion2", "Potion2", "물약 2"},
    {"NpcConversation", "NpcConversation", "NPC 대화"},
    {"TalkToNPC", "NpcConversation", "NPC 대화"},
    {"Portal", "Portal", "포탈"},
    {"GetItem", "GetItem", "아이템 획득"},
    {"EquipmentPreset", "EquipmentPreset", "장비 프리셋 변경"},
    {"Dash", "Dash", "대시"},
    {"QuickShop", "QuickShop", "빠른 상점"},
    {"InventoryToggle", "InventoryToggle", "가방 열기"},
}};

// The panel's own texts, each falling back to a second key and then to the Korean text.
constexpr std::string_view kTitleKey = "Settings_KeySettingTitle";
constexpr std::string_view kKeySettingKey = "KeySetting";
constexpr std::string_view kKeySettingFallback = "키 설정";
constexpr std::string_view kOkKey = "Settings_Button_change";
constexpr std::string_view kChangeKey = "Change";
constexpr std::string_view kChangeFallback = "변경";
constexpr std::string_view kCancelKey = "Settings_Button_cancel";
constexpr std::string_view kCancelFallback = "취소";

// Returns an empty view for an unlisted name; RefreshPanelTexts asks only after RowTextKey has
// found the same name.
std::string_view RowFallback(std::string_view rowName) {
    for (const RowText& r : kRowTexts)
        if (r.row == rowName) return r.fallback;
    return {};
}

// A button label: shrinks to fit its box (from its size down to 16), one line, cut with an
// ellipsis, with small side margins.
void FitLabel(rt::Text* t, std::string_view text) {
    // A label that was not found is ignored, so callers can pass a lookup's result straight in.
    if (!t) return;
    t->setText(text);
    // The upper limit is at least 30, so a small label may also grow: size 20 gives the range 16
    // to 30, size 48 gives 16 to 48.
    t->setAutoSizeRange(16.0f, std::max(t->fontSize(), 30.0f));
    t->setAutoSize(true);
    t->setWrap(false);
    t->setOverflow(rt::TextOverflow::Ellipsis);
    t->setMargins({4.0f, 0.0f, 4.0f, 0.0f});
}

}  // namespace

// The fallback may view a temporary string, as in the nested calls of RefreshPanelTexts. It is
// copied into the returned string before that temporary ends.
std::string ControllerSettingUI::SettingsText(std::string_view key, std::string_view fallback) {
    std::string text = LocalizationManager::GetLocalizedString(kTextTable, key);
    if (rt::Localization::isMissing(text, key)) return std::string(fallback);
    return text;
}

// An empty result means the row has no entry and its label is to be left alone. Other results view
// string literals, so they stay valid for the whole run.
std::string_view ControllerSettingUI::RowTextKey(std::string_view rowName) {
    for (const RowText& r : kRowTexts)
        if (r.row == rowName) return r.key;
    return {};
}

// Lists the keys whose texts the panel and the layout options use. The 16 table rows add 14 keys,
// since "Attack" and "TalkToNPC" differ from their keys and are skipped; with the 11 listed first
// that makes 25.
std::vector<std::string_view> ControllerSettingUI::ShownTextKeys() {
    std::vector<std::string_view> keys = {kTitleKey,
                                          kKeySettingKey,
                                          kOkKey,
                                          kChangeKey,
                                          kCancelKey,
                                          "Settings_ButtonLayout",
                                          "MoveAllButtons",
                                          "Settings_ControllerButtonSize",
                                          "Settings_ControllerButtonOpacity",
                                          "Settings_SizeSmall",
                                          "Settings_SizeLarge"};
    for (const RowText& r : kRowTexts)
        if (r.row == r.key) keys.push_back(r.key);  // the other names repeat a key
    return keys;
}

// ---------------------------------------------------------------------------------------------
// Life

void ControllerSettingUI::awake() {
    rt::Scene& sc = scene();
    // The lookups from here on may come back null, and the methods that use these references check
    // them before use.
    keyChanger = rt::findComponent<KeyChanger>(sc, "GameManager");
    charControlUI = rt::findComponent<CharControlUI>(sc, "GameManager");
    rt::GameObject* panel = sc.findIncludingInactive(kPanelPath);
    controllerSettingPanelObj = panel;
    rt::GameObject* popup = panel ? panel->find("KeySettingPopup") : nullptr;
    keySettingPopupObj = popup;
    movementSchemeText =
        popup ? rt::findComponent<rt::Text>(*popup, "ScrollRect/Content/MovementScheme/Key/Tx") : nullptr;
    soundEffectManager = rt::findComponent<SoundEffectManager>(sc, "FxManager");
    // This is the preview inside the panel, not the HUD's own group, which GetRuntimeRightBottom
    // finds below "Canvas".
    virtualRightBottomTf = panel ? panel->find("RightBottom/Mob") : nullptr;
    swapModeButtonObj = panel ? panel->find("SwapModeButton") : nullptr;
    okButtonObj = panel ? panel->findDeep("Ok") : nullptr;
    cancelButtonObj = panel ? panel->findDeep("Cancel") : nullptr;
    EnsureLayoutOptionsUI();

    // The top view is the default, both when the store is closed and when it holds no value yet.
    getItemTopView = rt::SecurePrefs::isOpen() ? rt::SecurePrefs::getBool(kGetItemTopViewKey, true) : true;
    // Setting a value to itself leaves Settings alone but still writes it to SecurePrefs when that
    // is open, so the stored copy agrees with Settings from the start. The same holds for the
    // small buttons and the unified attack button below.
    setChangeQuickEquipment(changeQuickEquipment());
    setSmallButtons(smallButtons());
    userRightBottomTf = GetRuntimeRightBottom(sc, true);
    ApplySavedPositions();
    setAttackWithOptionFunction(attackWithOptionFunction());
    PlaceGetItemPanel(sc);
    KeyboardSet();
    // KeyboardSet returns early when isPC is set, so the opacity is applied here for that case as
    // well.
    ApplyControllerOpacity(Settings::ControllerOpacity());
}

// ---------------------------------------------------------------------------------------------
// The button layout

rt::Vec2 ControllerSettingUI::PresetPosition(int button, int preset, bool unified) {
    // An index out of range gives (0, 0) instead of reading past the table. The unified offset
    // depends on the preset alone, so it shifts all buttons of a preset by the same amount and
    // keeps their spacing.
    if (button < 0 || button >= kLayoutButtonCount || preset < 0 || preset >= kPresetCount) return {};
    const rt::Vec2 p = kPresets[button][preset];
    return unified ? p + kUnifiedOffsets[preset] : p;
}

// The setting is a percentage: 40 gives 0.4, while values below 0 or above 100 end at 0 or 1.
float ControllerSettingUI::OpacityAlpha(int opacity) {
    return std::clamp(static_cast<float>(opacity) / 100.0f, 0.0f, 1.0f);
}

// Walks down from "Canvas" one level at a time and returns null as soon as a level is absent. The
// canvas search includes inactive objects, so a hidden HUD is found too.
rt::GameObject* ControllerSettingUI::GetRuntimeRightBottom(rt::Scene& sc, bool mobile) {
    rt::GameObject* canvas = sc.findIncludingInactive("Canvas");
    rt::GameObject* panel = canvas ? canvas->find("NormalPanel") : nullptr;
    rt::GameObject* group = panel ? panel->find("RightBottom") : nullptr;
    return group ? group->find(mobile ? "Mob" : "Pc") : nullptr;
}

bool ControllerSettingUI::smallButtons() { return !Settings::LargeButton(); }
void ControllerSettingUI::setSmallButtons(bool value) {
    // Settings holds the opposite sense (large), hence the two negations. It is written only when
    // the value changes, while SecurePrefs gets the value on each call if it is open. The next two
    // setters follow the same pattern without the negation.
    if (Settings::LargeButton() != !value) Settings::SetLargeButton(!value);
    if (rt::SecurePrefs::isOpen()) rt::SecurePrefs::setBool("SmallButtons", value);
}
bool ControllerSettingUI::attackWithOptionFunction() { return Settings::UnifiedActionButton(); }
void ControllerSettingUI::setAttackWithOptionFunction(bool value) {
    if (Settings::UnifiedActionButton() != value) Settings::SetUnifiedActionButton(value);
    if (rt::SecurePrefs::isOpen()) rt::SecurePrefs::setBool("AttackWithOptionFunction", value);
}
bool ControllerSettingUI::changeQuickEquipment() { return Settings::QuickPresetSwap(); }
void ControllerSettingUI::setChangeQuickEquipment(bool value) {
    if (Settings::QuickPresetSwap() != value) Settings::SetQuickPresetSwap(value);
    if (rt::SecurePrefs::isOpen()) rt::SecurePrefs::setBool("ChangeQuickEquipment", value);
}

void ControllerSettingUI::ApplySavedPositions() {
    // Unless the flag is stored as true, no saved position is read and the buttons keep the places
    // the scene gives them.
    if (!rt::SecurePrefs::isOpen() || !rt::SecurePrefs::getBool(kSettingPositionsKey, false)) return;
    rt::GameObject* mob = GetRuntimeRightBottom(scene(), true);
    if (!mob) return;
    for (const LayoutButton& b : kLayoutButtons) {
        const rt::Vec2 pos = rt::SecurePrefs::getVector2(b.nowKey, {});
        // The limit applies to the squared length, so a position within 0.00001 units of the
        // origin counts as not saved. A key without a value also ends here, because (0, 0) is the
        // default passed in.
        if (pos.sqrLength() < 1e-10f) continue;  // (0, 0): the scene's place
        if (rt::GameObject* bt = mob->find(b.path))
            if (rt::RectTransform* r = rt::rectOf(*bt)) r->setAnchoredPosition(pos);
    }
}

// Selects which HUD group the component works on. With isPC set that is all it does; otherwise the
// touch buttons also get their scale and opacity, and an open panel is closed.
void ControllerSettingUI::KeyboardSet() {
    if (KeyboardChecker::isPC) {
        userRightBottomTf = GetRuntimeRightBottom(scene(), false);
        return;
    }
    // Has to be set before ResetButtonsSize, which scales whatever group this reference names.
    userRightBottomTf = GetRuntimeRightBottom(scene(), true);
    ResetButtonsSize();
    ApplyControllerOpacity(Settings::ControllerOpacity());
    if (controllerSettingPanelOn) SetControllerSettingPanel(false);
}

// Works on the HUD group and on the preview alike, since both are searched with the paths of
// kLayoutButtons. The index of a button in that table also selects its scale, and buttons a group
// lacks are skipped.
void ControllerSettingUI::ScaleGroup(rt::GameObject* group) {
    if (!group) return;
    const bool large = !smallButtons();
    for (int i = 0; i < kLayoutButtonCount; ++i)
        if (rt::GameObject* bt = group->find(kLayoutButtons[i].path))
            if (rt::RectTransform* r = rt::rectOf(*bt)) {
                // Only the local scale changes, so the anchored positions, including saved ones,
                // stay as they are.
                const float k = ButtonScale(i, large);
                r->setLocalScale({k, k});
            }
}

void ControllerSettingUI::ResetButtonsSize() { ScaleGroup(userRightBottomTf.get()); }

// Takes the percentage and fades the HUD's touch group and the preview together, so the preview
// shows the opacity the HUD has. One CanvasGroup on each parent covers all buttons below it.
void ControllerSettingUI::ApplyControllerOpacity(int opacity) {
    const float alpha = OpacityAlpha(opacity);
    for (rt::GameObject* group : {GetRuntimeRightBottom(scene(), true), virtualRightBottomTf.get()}) {
        if (!group) continue;
        rt::CanvasGroup* fade = group->getOrAddComponent<rt::CanvasGroup>();
        fade->setAlpha(alpha);
        // Invisible buttons still take touches.
        fade->setInteractable(true);
        fade->setBlocksRaycasts(true);
    }
}

// Brings the toggle image and the preview in line with the setting. With the unified button on,
// the separate option block disappears and the attack button carries the conversation icon; the
// HUD's own buttons are not touched here.
void ControllerSettingUI::RefreshAttackWithOptionFunctionVisual() {
    const bool on = attackWithOptionFunction();
    ShowToggle("AttackWithOptionFunction", on);
    rt::GameObject* preview = virtualRightBottomTf.get();
    if (!preview) return;
    if (rt::GameObject* options = preview->find("RightPlusOptionBts")) options->setActive(!on);
    if (rt::GameObject* icon = preview->find("AttackBtReal/CommunicationIcon")) icon->setActive(on);
}

// Asks the player object on each call, so the answer follows a changed dash count. Without a
// player, or with a maximum of 0, it is false.
bool ControllerSettingUI::HasDash() const {
    const CharController* c = rt::findComponent<CharController>(scene(), "Player");
    return c && c->GetDashAccumMax() > 0;
}

// `image` names a child of the panel, and the sprite alone tells on from off. A missing panel or
// image is passed over, so the setting still changes without its widget.
void ControllerSettingUI::ShowToggle(const char* image, bool on) {
    rt::GameObject* panel = controllerSettingPanelObj.get();
    rt::Image* img = panel ? rt::findComponent<rt::Image>(*panel, image) : nullptr;
    if (img) img->setSprite(rt::Art::sprite(on ? kToggleOnArt : kToggleOffArt));
}

void ControllerSettingUI::ToggleSound() {
    if (SoundEffectManager* fx = soundEffectManager.get()) fx->UseButtonSound();
}

void ControllerSettingUI::ChangeSetSmallButtons() {
    ToggleSound();
    // Flipped before the repaint and the scaling, because both read the setting back.
    setSmallButtons(!smallButtons());
    ShowToggle("SetSmallButtons", smallButtons());
    // The HUD follows when the editor's layout is confirmed.
    ScaleGroup(virtualRightBottomTf.get());
}

void ControllerSettingUI::ChangeAttackWithOptionFunction() {
    ToggleSound();
    // The refresh after this reads the setting itself, so the order of the two calls matters.
    setAttackWithOptionFunction(!attackWithOptionFunction());
    RefreshAttackWithOptionFunctionVisual();
}

void ControllerSettingUI::ChangeGetItemTopView() {
    ToggleSound();
    // The toggle image stands for the right view, the opposite of this flag: when the flag turns
    // true, the image is painted off.
    getItemTopView = !getItemTopView;
    // Stored, and the panel moved, when the layout is confirmed.
    ShowToggle("GetItemRightView", !getItemTopView);
}

void ControllerSettingUI::ChangeQuickEquipmentPreset() {
    ToggleSound();
    setChangeQuickEquipment(!changeQuickEquipment());
    ShowToggle("ChangeQuickEquipment", changeQuickEquipment());
    // The call passes no value, so it comes after the setting has been changed.
    if (MainCenterUI* menu = rt::findComponent<MainCenterUI>(scene(), "GameManager")) menu->SetQuickEquipmentChangeTx();
}

void ControllerSettingUI::ChangeExpValueTopView() {
    ToggleSound();
    // The new value is taken from EnvironmentSet, not from the stored copy, so the toggle still
    // works while SecurePrefs is closed; the choice is then just not stored. The next two toggles
    // work the same way.
    const bool on = !EnvironmentSet::expValueTopView();
    EnvironmentSet::setExpValueTopView(on);
    if (rt::SecurePrefs::isOpen()) rt::SecurePrefs::setBool("ExpValueTopView", on);
    ShowToggle("ChangeExpValueTopView", on);
}

void ControllerSettingUI::ChangeQuickRetryBottom() {
    ToggleSound();
    const bool on = !EnvironmentSet::quickRetryBottom();
    EnvironmentSet::setQuickRetryBottom(on);
    if (rt::SecurePrefs::isOpen()) rt::SecurePrefs::setBool("QuickRetryBottom", on);
    ShowToggle("ChangeQuickRetryBottom", on);
}

void ControllerSettingUI::ChangeNowInvenSlotNumView() {
    ToggleSound();
    const bool on = !EnvironmentSet::nowInvenSlotNumView();
    EnvironmentSet::setNowInvenSlotNumView(on);
    if (rt::SecurePrefs::isOpen()) rt::SecurePrefs::setBool("NowInvenSlotNumView", on);
    ShowToggle("ChangeNowInvenSlotNumView", on);
    // The HUD gets the new value directly, unlike with the two toggles above, which only set and
    // store it.
    if (CharControlUI* hud = charControlUI.get()) hud->SetNowInvenSlotNum(on);
}

rt::Vec2 ControllerSettingUI::GetItemPanelPosition(bool topView) {
    return topView ? rt::Vec2{-262.5f, -120.0f} : rt::Vec2{-22.5f, -425.0f};
}

void ControllerSettingUI::PlaceGetItemPanel(rt::Scene& sc) {
    rt::GameObject* canvas = sc.findIncludingInactive("Canvas");
    rt::GameObject* panel = canvas ? canvas->find("NormalPanel/GetItemPanel") : nullptr;
    // A missing panel and a panel without a rectangle both end as null here, and nothing is moved.
    if (rt::RectTransform* r = panel ? rt::rectOf(*panel) : nullptr)
        r->setAnchoredPosition(GetItemPanelPosition(getItemTopView));
}

void ControllerSettingUI::start() { RefreshEntryLabel(); }

void ControllerSettingUI::onLanguageChanged() { RefreshEntryLabel(); }

// The entry button lies outside the popup, so RefreshPanelTexts does not cover it. It is looked up
// on each call and needs no stored reference; without the button nothing happens.
void ControllerSettingUI::RefreshEntryLabel() {
    rt::GameObject* canvas = scene().findIncludingInactive("Canvas");
    rt::GameObject* button = canvas ? canvas->find(kEntryButtonPath) : nullptr;
    if (rt::Text* label = button ? rt::findComponent<rt::Text>(*button, "Text") : nullptr)
        FitLabel(label, SettingsText(kKeySettingKey, kKeySettingFallback));
}

// ---------------------------------------------------------------------------------------------
// The movement scheme

void ControllerSettingUI::OnMovementSchemeButtonClick() {
    KeyChanger* keys = keyChanger.get();
    // The preview repaints every box: a running capture would go on behind a box shown normal.
    if (keys && keys->changeOn) keys->CancelChange();
    if (controller_setting::InGamepadMode()) {
        // Keyboard and gamepad each have their own pending scheme, so stepping one leaves the
        // other where it was. This method only advances the pending value and asks the key changer
        // for a preview of it.
        pendingGamepadScheme = InputManager::GetNextGamepadScheme(pendingGamepadScheme);
        if (keys) keys->PreviewGamepadPreset(static_cast<int>(pendingGamepadScheme));
    } else {
        // There are two keyboard choices here, so a click swaps them; a value other than WASD
        // turns into WASD.
        pendingScheme = pendingScheme == InputManager::MovementScheme::WASD ? InputManager::MovementScheme::Arrows
                                                                            : InputManager::MovementScheme::WASD;
        if (keys) keys->PreviewPreset(static_cast<int>(pendingScheme));
    }
    RefreshMovementSchemeText();
}

void ControllerSettingUI::RefreshMovementSchemeText() {
    rt::Text* tx = movementSchemeText.get();
    if (!tx) return;
    // The gamepad test is made again here rather than passed in, so the text follows the mode at
    // the time of the call.
    if (controller_setting::InGamepadMode())
        tx->setText(InputManager::GetGamepadSchemeName(pendingGamepadScheme));
    else
        tx->setText(pendingScheme == InputManager::MovementScheme::WASD ? "WASD" : "↑↓←→");
}

// ---------------------------------------------------------------------------------------------
// Texts

void ControllerSettingUI::RefreshPanelTexts() {
    // Writes all panel texts anew in the current language. Title, buttons and rows are
    // independent: a missing widget loses only its own text.
    rt::GameObject* popup = keySettingPopupObj.get();
    if (!popup) return;
    FitLabel(rt::findComponent<rt::Text>(*popup, "Title"),
             SettingsText(kTitleKey, SettingsText(kKeySettingKey, kKeySettingFallback)));
    if (rt::GameObject* ok = okButtonObj.get())
        FitLabel(rt::findComponent<rt::Text>(*ok, "Text"), SettingsText(kOkKey, SettingsText(kChangeKey, kChangeFallback)));
    if (rt::GameObject* cancel = cancelButtonObj.get())
        FitLabel(rt::findComponent<rt::Text>(*cancel, "Text"), SettingsText(kCancelKey, kCancelFallback));
    rt::GameObject* list = popup->find("ScrollRect/Content");
    if (!list) return;
    for (std::size_t i = 0; i < list->childCount(); ++i) {
        rt::GameObject* row = list->child(i);
        const std::string_view key = RowTextKey(row->name());
        // Rows whose names are not in kRowTexts keep the text they have.
        if (key.empty()) continue;
        if (rt::Text* label = rt::findComponent<rt::Text>(*row, "Text"))
            FitLabel(label, SettingsText(key, RowFallback(row->name())));
    }
}

// ---------------------------------------------------------------------------------------------
// The widgets

namespace {

constexpr rt::Color kTitleColour = rt::Color::rgb8(246, 225, 156);
constexpr rt::Color kOkPlate = rt::Color::rgb8(62, 120, 84, 255);
constexpr rt::Color kCancelPlate = rt::Color::rgb8(96, 62, 70, 255);
constexpr float kButtonWidth = 320.0f;
constexpr float kButtonHeight = 120.0f;
constexpr float kButtonGap = 30.0f;
// Side of the square used for the preview button with index 3, in place of the size from the HUD's
// table.
constexpr float kPreviewOptionBlock = 272.0f;
// The preview buttons in the HUD buttons' colours, by drag type.
constexpr rt::Color kPreviewColours[ControllerSettingUI::kLayoutButtonCount] = {
    rt::Color::rgb8(200, 170, 90, 220), rt::Color::rgb8(200, 170, 90, 220), rt::Color::rgb8(220, 70, 60, 220),
    rt::Color::rgb8(90, 190, 200, 160), rt::Color::rgb8(90, 170, 120, 220), rt::Color::rgb8(90, 170, 120, 220),
    rt::Color::rgb8(90, 170, 120, 220), rt::Color::rgb8(230, 180, 60, 220), rt::Color::rgb8(70, 140, 230, 220),
};

// Finds or creates a centred label that fills its parent; callers that want another box place it
// again afterwards. Text is left to the caller.
rt::Text* PanelLabel(rt::GameObject& parent, std::string_view name, float size) {
    rt::GameObject* go = rt::ui::ensureChild(parent, name);
    rt::ui::place(go, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::Text* t = go->getOrAddComponent<rt::Text>();
    t->setFontSize(size);
    t->setBold(true);
    t->setAlignment(rt::Alignment::MiddleCenter);
    t->setColor(rt::Color::white());
    // Keeps the label from taking presses meant for the plate below it.
    t->setRaycastTarget(false);
    return t;
}

// A button on "GameManager"'s ControllerSettingUI, looked up when pressed; the listener is added
// once, when the button is made.
template <class Action>
void PanelButton(rt::GameObject& go, Action action) {
    // An existing Button means that the listener is already there. Adding a second one when the
    // panel is built again would run the action twice per press, which would undo a toggle at
    // once.
    if (go.getComponent<rt::Button>()) return;
    // The scene is captured by reference and must outlive the button, while the action is copied.
    // Looking the component up at press time lets the widgets be built before it exists.
    go.addComponent<rt::Button>()->onClick().addListener([&scene = go.scene(), action] {
        if (ControllerSettingUI* ui = rt::findComponent<ControllerSettingUI>(scene, "GameManager")) action(*ui);
    });
}

// A labelled button in the popup's left column, `index` places from the top.
void ColumnButton(rt::GameObject& popup, std::string_view name, int index, rt::Color plate) {
    rt::GameObject* bt = rt::ui::ensureChild(popup, name);
    PlaceKeyPopupColumnButton(*bt, index);
    bt->getOrAddComponent<rt::Image>()->setColor(plate);
    PanelLabel(*bt, "Text", 48.0f);
}

// A plain labelled button of the layout view.
rt::GameObject* LayoutButton(rt::GameObject& parent, std::string_view name, rt::Vec2 anchor, rt::Vec2 pos,
                             rt::Vec2 size, rt::Color plate, float font) {
    rt::GameObject* bt = rt::ui::ensureChild(parent, name);
    // Both anchors are the same point, so `size` is the full size and `pos` leads from that point
    // to the button's middle.
    rt::ui::place(bt, anchor, anchor, {0.5f, 0.5f}, pos, size);
    bt->getOrAddComponent<rt::Image>()->setColor(plate);
    PanelLabel(*bt, "Text", font);
    return bt;
}

// A move-all arrow: held, it shifts the whole layout; released, it stops.
class MoveAllArrow : public rt::Component, public rt::PointerDownHandler, public rt::PointerUpHandler {
public:
    // Numbered as the builder creates the arrows: 0 left, 1 right, 2 up, 3 down.
    int direction = 0;
    void onPointerDown(rt::PointerData&) override {
        if (ControllerSettingUI* ui = rt::findComponent<ControllerSettingUI>(scene(), "GameManager"))
            ui->ChangeAllButtonPositionDirec(direction);
    }
    void onPointerUp(rt::PointerData&) override {
        if (ControllerSettingUI* ui = rt::findComponent<ControllerSettingUI>(scene(), "GameManager"))
            ui->StopAllButtonPositionDirec();
    }
};

constexpr rt::Color kPresetPlate = rt::Color::rgb8(58, 52, 92, 255);
constexpr rt::Color kArrowPlate = rt::Color::rgb8(44, 46, 68, 240);

}  // namespace

void PlaceKeyPopupColumnButton(rt::GameObject& bt, int index) {
    // Centres the button in the column and then shifts it 10 units to the right.
    const float x = (kKeyPopupButtonColumnWidth - kButtonWidth) * 0.5f + 10.0f;
    // Heights count down from the popup's top edge, hence the minus sign. Index 0 starts right
    // below the title strip, and each further index lies 120 + 30 = 150 units lower.
    const float y = -(kKeyPopupTitleHeight + static_cast<float>(index) * (kButtonHeight + kButtonGap));
    rt::ui::place(&bt, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {x, y}, {kButtonWidth, kButtonHeight});
}

void BuildControllerSettingPanel(rt::GameObject& canvas2) {
    // Goes first because the widgets below hang on the popup it is expected to provide; without
    // the popup nothing more is built. Widgets are found or created by name, so a repeated build
    // reuses them and only sets their places and looks again.
    BuildKeySettingPopup(canvas2);
    rt::GameObject* popup = canvas2.find("ControllerSettingPanel/KeySettingPopup");
    if (!popup) return;

    // The title across the top strip.
    rt::Text* title = PanelLabel(*popup, "Title", 52.0f);
    // The anchors span the popup's width, so -60 leaves 30 units free on each side of the title.
    rt::ui::place(&title->gameObject(), {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {-60.0f, kKeyPopupTitleHeight});
    title->setColor(kTitleColour);

    // Ok above Cancel in the left column, level with the list's first rows.
    ColumnButton(*popup, "Ok", 0, kOkPlate);
    // The lookup can be dereferenced at once, because ColumnButton has just made sure that "Ok"
    // exists; the same goes for "Cancel".
    PanelButton(*popup->find("Ok"), [](ControllerSettingUI& ui) { ui.OkAndChangeNowButtonsPosition(); });
    ColumnButton(*popup, "Cancel", 1, kCancelPlate);
    PanelButton(*popup->find("Cancel"), [](ControllerSettingUI& ui) { ui.SetControllerSettingPanel(false); });

    if (rt::GameObject* schemeBox = popup->find("ScrollRect/Content/MovementScheme/Key"))
        PanelButton(*schemeBox, [](ControllerSettingUI& ui) { ui.OnMovementSchemeButtonClick(); });

    // The layout's preview group: the nine buttons at their first preset, over the lower right
    // like the HUD's; shown by the layout editor only.
    rt::GameObject* panel = popup->parent();
    // awake looks for this group as "RightBottom/Mob" below the panel, so the two names have to
    // match.
    rt::GameObject* rightBottom = rt::ui::ensureChild(*panel, "RightBottom");
    rt::ui::place(rightBottom, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::GameObject* preview = rt::ui::ensureChild(*rightBottom, "Mob");
    rt::ui::place(preview, {0.0f, 0.0f}, {1.0f, 1.0f});
    for (int i = 0; i < ControllerSettingUI::kLayoutButtonCount; ++i) {
        const std::string_view path = ControllerSettingUI::kLayoutButtons[i].path;
        rt::GameObject* parent = preview;
        // A path with a slash gets a holder stretched over the whole preview, so a button inside
        // it is placed as if it stood directly in the preview. Keeping the holder lets ScaleGroup
        // find the button by its full path.
        if (const std::size_t slash = path.find('/'); slash != std::string_view::npos) {
            parent = rt::ui::ensureChild(*preview, path.substr(0, slash));
            rt::ui::place(parent, {0.0f, 0.0f}, {1.0f, 1.0f});
        }
        // Without a slash, find returns npos, and npos + 1 wraps around to 0, so substr yields the
        // whole path.
        rt::GameObject* bt = rt::ui::ensureChild(*parent, path.substr(path.find('/') + 1));
        // Relies on the HUD's table listing the buttons in the same order as kLayoutButtons.
        const float side = HudButtonPlaces()[static_cast<std::size_t>(i)].size;
        // The option block stands by its lower right corner, as the HUD's does.
        if (i == 3)
            rt::ui::place(bt, {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, ControllerSettingUI::PresetPosition(i, 0, false),
                          {kPreviewOptionBlock, kPreviewOptionBlock});
        else
            rt::ui::place(bt, {1.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.5f}, ControllerSettingUI::PresetPosition(i, 0, false),
                          {side, side});
        bt->getOrAddComponent<rt::Image>()->setColor(kPreviewColours[i]);
        // The type is the button's index in kLayoutButtons, the same one that selects its preset
        // position, scale and colour.
        bt->getOrAddComponent<MoveButtonPosition>()->type = i;
        // Only the three buttons with indices 4 to 6 get a label, and it receives no text here.
        if (i >= 4 && i <= 6) PanelLabel(*bt, "Text", 34.0f);
    }
    if (rt::GameObject* attack = preview->find("AttackBtReal")) {
        rt::GameObject* icon = rt::ui::ensureChild(*attack, "CommunicationIcon");
        rt::ui::place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {96.0f, 96.0f});
        icon->getOrAddComponent<rt::Image>()->setSprite(rt::Art::sprite("Images/UI/ConversationIcon"));
        // RefreshAttackWithOptionFunctionVisual shows the icon when the unified button is on.
        icon->setActive(false);
    }
    rightBottom->setActive(false);

    // The layout view: four presets along the top left, the move-all arrows below them, the
    // swap button at the top right (the strip "LayoutOptions" is the component's).
    for (int n = 0; n < ControllerSettingUI::kPresetCount; ++n) {
        // The middles stand at x = 170, 420, 670 and so on; at 230 wide this leaves gaps of 20
        // units.
        rt::GameObject* bt = LayoutButton(*panel, "Preset" + std::to_string(n), {0.0f, 1.0f},
                                          {170.0f + 250.0f * static_cast<float>(n), -85.0f}, {230.0f, 100.0f},
                                          kPresetPlate, 40.0f);
        // `n` is captured by value, since the loop variable is gone by the time the button is
        // pressed.
        PanelButton(*bt, [n](ControllerSettingUI& ui) { ui.SetButtonPositionsPreset(n); });
        bt->setActive(false);
    }
    rt::GameObject* moveAll = rt::ui::ensureChild(*panel, "MoveAllPosion");
    // The group hangs from its top middle and so covers x = 60 to 620. It starts at 170 below the
    // top edge, 35 units under the presets, which end at 85 + 50 = 135.
    rt::ui::place(moveAll, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.5f, 1.0f}, {340.0f, -170.0f}, {560.0f, 300.0f});
    if (rt::Text* label = PanelLabel(*moveAll, "Text", 36.0f))
        rt::ui::place(&label->gameObject(), {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, 60.0f});
    constexpr const char* kArrows[4][2] = {{"Left", "←"}, {"Right", "→"}, {"Up", "↑"}, {"Down", "↓"}};
    // Measured from the group's top middle to each arrow's middle. The up arrow reaches to -100 +
    // 35 = -65, just below the label's 60 units. Entry d belongs to kArrows[d] and is also the
    // direction number, so the two tables must keep the same order.
    constexpr rt::Vec2 kArrowAt[4] = {{-100.0f, -175.0f}, {100.0f, -175.0f}, {0.0f, -100.0f}, {0.0f, -250.0f}};
    for (int d = 0; d < 4; ++d) {
        rt::GameObject* arrow = rt::ui::ensureChild(*moveAll, kArrows[d][0]);
        rt::ui::place(arrow, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, kArrowAt[d], {90.0f, 70.0f});
        arrow->getOrAddComponent<rt::Image>()->setColor(kArrowPlate);
        PanelLabel(*arrow, "Text", 44.0f)->setText(kArrows[d][1]);
        arrow->getOrAddComponent<MoveAllArrow>()->direction = d;
    }
    moveAll->setActive(false);
    // awake finds this button by its name directly below the panel.
    rt::GameObject* swap = LayoutButton(*panel, "SwapModeButton", {1.0f, 1.0f}, {-130.0f, -200.0f}, {180.0f, 90.0f},
                                        kPresetPlate, 44.0f);
    if (rt::Text* t = rt::findComponent<rt::Text>(*swap, "Text")) t->setText("⇄");
    PanelButton(*swap, [](ControllerSettingUI& ui) { ui.OnSwapModeButtonClick(); });
    swap->setActive(false);
    // The seven toggle images, edited in the settings screen: hidden in this panel.
    for (int i = 0; i < 7; ++i) {
        // The images stand 90 units apart and are 64 high, which leaves 26 between them. They
        // start with the off sprite; ShowToggle finds an image by name and sets the sprite for the
        // real state.
        rt::GameObject* toggle = rt::ui::ensureChild(*panel, ControllerSettingUI::kToggleImages[i]);
        rt::ui::place(toggle, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {40.0f, -40.0f - 90.0f * static_cast<float>(i)},
                      {120.0f, 64.0f});
        toggle->getOrAddComponent<rt::Image>()->setSprite(rt::Art::sprite(ControllerSettingUI::kToggleOffArt));
        toggle->setActive(false);
    }
}

void BuildKeySettingEntryButton(rt::GameObject& canvas) {
    // The settings screen is a stand-in panel (its title only) until the settings screen is
    // built; this button and the language button are its controls for now.
    rt::GameObject* screen = canvas.find("OptionPanel/SettingPanel");
    if (!screen) return;
    // Like the panel's widgets, the button is reused if it exists, and PanelButton then adds no
    // second listener.
    rt::GameObject* bt = rt::ui::ensureChild(*screen, "KeySettingButton");
    rt::ui::place(bt, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -140.0f}, {560.0f, 130.0f});
    bt->getOrAddComponent<rt::Image>()->setColor(rt::Color::rgb8(44, 46, 68, 255));
    // The label stays without text here; RefreshEntryLabel writes the entry label when the
    // component starts and whenever the language changes.
    PanelLabel(*bt, "Text", 48.0f);
    PanelButton(*bt, [](ControllerSettingUI& ui) { ui.OpenKeyBindingsPanel(); });
}

}  // namespace game
