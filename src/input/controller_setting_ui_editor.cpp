// The controller settings panel's opening and closing, the layout editor's view (preview
// buttons, presets, move-all, swap, confirm) and the size and opacity strip.
#include <algorithm>
#include <cmath>

#include "hud/char_control_ui.h"
#include "hud/localization_manager.h"
#include "hud/viewport_coordinates.h"
#include "input/controller_setting_ui.h"
#include "input/controller_setting_ui_helpers.h"
#include "input/gamepad_manager.h"
#include "input/key_changer.h"
#include "input/keyboard_checker.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/player_prefs.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "settings/audio/sound_effect_manager.h"
#include "platform/core/save_scope.h"
#include "player/pet_manager.h"
#include "settings/settings.h"
#include "settings/settings_focus_manager.h"

namespace game {

namespace {

// Does nothing for a null object, so callers can pass lookup results straight in, and leaves an
// object alone that is already in the wanted state.
void Show(rt::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->setActive(on);
}

// A button label: shrinks to fit its box (from its size down to 16), one line, an ellipsis.
void FitButtonText(rt::Text* t, std::string_view text) {
    if (!t) return;
    t->setText(text);
    // The upper limit is at least 30: a label of size 24 may grow to 30, while one of size 40
    // ranges from 16 to 40.
    t->setAutoSizeRange(16.0f, std::max(t->fontSize(), 30.0f));
    t->setAutoSize(true);
    t->setWrap(false);
    t->setOverflow(rt::TextOverflow::Ellipsis);
    t->setAlignment(rt::Alignment::MiddleCenter);
    t->setMargins({4.0f, 0.0f, 4.0f, 0.0f});
}

// The two option panels the settings show their popups in.
rt::GameObject* OptionPanel(rt::Scene& sc, const char* canvas) {
    // The canvas is searched for among inactive objects too, so a canvas that is switched off is
    // still found. The result is null if either the canvas or its panel is missing.
    rt::GameObject* c = sc.findIncludingInactive(canvas);
    return c ? c->find("OptionPanel") : nullptr;
}

constexpr const char* kPresetNames[ControllerSettingUI::kPresetCount] = {"Preset0", "Preset1", "Preset2", "Preset3"};

// Keeps the centre of a dropped button inside its parent's rectangle.
void KeepCentreInside(rt::RectTransform& r) {
    // Only the centre is held, so up to half of a button may hang over the edge. The anchored
    // position is turned into a centre in the parent's coordinates, clamped there, and the
    // difference added back, which works for any anchors and pivot.
    const rt::RectTransform* parent = r.parentRect();
    if (!parent) return;
    const rt::Rect area = parent->rect();
    const rt::Vec2 min = r.anchorMin(), max = r.anchorMax(), pivot = r.pivot();
    const rt::Vec2 size = r.rect().size();
    // The point that anchoredPosition is measured from: the spot between the two anchors that the
    // pivot picks. With an area from x -960 to 960, both anchors at 1 and a centred pivot it is
    // 960; a position of 50 then gives a centre of 1010, which is clamped to 960, and the position
    // becomes 0.
    const rt::Vec2 reference{area.x + (min.x * (1.0f - pivot.x) + max.x * pivot.x) * area.width,
                             area.y + (min.y * (1.0f - pivot.y) + max.y * pivot.y) * area.height};
    const rt::Vec2 pos = r.anchoredPosition();
    const rt::Vec2 centre{reference.x + pos.x + (0.5f - pivot.x) * size.x, reference.y + pos.y + (0.5f - pivot.y) * size.y};
    const rt::Vec2 kept{std::clamp(centre.x, area.x, area.x + area.width),
                        std::clamp(centre.y, area.y, area.y + area.height)};
    if (kept.x != centre.x || kept.y != centre.y) r.setAnchoredPosition(pos + (kept - centre));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Modes

void ControllerSettingUI::OpenControllerSettingPanel() {
    // The mode has to be set before the panel opens, because OpenPanel picks the layout and the
    // view from it. ClosePanel puts it back to Auto, so a forced mode lasts for one visit.
    controllerPanelOpenMode = ControllerPanelOpenMode::Auto;
    SetControllerSettingPanel(true);
}
void ControllerSettingUI::OpenControllerLayoutPanel() {
    controllerPanelOpenMode = ControllerPanelOpenMode::MobileLayout;
    SetControllerSettingPanel(true);
}
void ControllerSettingUI::OpenKeyBindingsPanel() {
    controllerPanelOpenMode = ControllerPanelOpenMode::KeyBindings;
    SetControllerSettingPanel(true);
}

// Decides whether the touch layout is edited: the opening mode forces the answer, and only Auto
// falls back to the platform flag. OpenPanel and OkAndChangeNowButtonsPosition both ask here, so
// what is saved matches what was shown.
bool ControllerSettingUI::ShouldUseMobileButtonLayout() const {
    switch (controllerPanelOpenMode) {
        case ControllerPanelOpenMode::MobileLayout: return true;
        case ControllerPanelOpenMode::KeyBindings: return false;
        default: return !KeyboardChecker::isPC;
    }
}

// Independent of ShouldUseMobileButtonLayout. In Auto mode both can be true, for example with a
// gamepad on a touch device; the key view then opens first and the swap button leads to the layout
// view.
bool ControllerSettingUI::ShouldShowKeySettingPopup(bool isGamepadMode) const {
    switch (controllerPanelOpenMode) {
        case ControllerPanelOpenMode::MobileLayout: return false;
        case ControllerPanelOpenMode::KeyBindings: return true;
        default: return isGamepadMode || KeyboardChecker::keyboardOn;
    }
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void ControllerSettingUI::SetControllerSettingPanel(bool on) {
    // OpenPanel, ClosePanel and the view methods use the panel without testing it, so this check
    // is what protects them on these paths.
    if (!controllerSettingPanelObj) return;
    if (on)
        OpenPanel();
    else
        ClosePanel();
}

// The index is shared by kLayoutButtons and nowButtonPositions, and the same path is looked up in
// the HUD group and in the preview group. A null group, an index out of range or a missing button
// gives null, which callers skip.
rt::RectTransform* ControllerSettingUI::ButtonRect(rt::GameObject* group, int type) const {
    if (!group || type < 0 || type >= kLayoutButtonCount) return nullptr;
    rt::GameObject* bt = group->find(kLayoutButtons[type].path);
    return bt ? rt::rectOf(*bt) : nullptr;
}

// nowButtonPositions is the working copy of the layout. Presets and the move-all arrows change the
// array and then call this to show it; a drag goes the other way, from the button into the array.
void ControllerSettingUI::PlacePreviewButtons() {
    for (int i = 0; i < kLayoutButtonCount; ++i)
        if (rt::RectTransform* r = ButtonRect(virtualRightBottomTf.get(), i)) r->setAnchoredPosition(nowButtonPositions[i]);
}

// Reads the mobile HUD group whatever the open mode is. A button missing on either side keeps the
// scale it had.
void ControllerSettingUI::CopyHudScalesToPreview() {
    rt::GameObject* hud = GetRuntimeRightBottom(scene(), true);
    for (int i = 0; i < kLayoutButtonCount; ++i) {
        rt::RectTransform* from = ButtonRect(hud, i);
        rt::RectTransform* to = ButtonRect(virtualRightBottomTf.get(), i);
        if (from && to) to->setLocalScale(from->localScale());
    }
}

void ControllerSettingUI::OpenPanel() {
    rt::GameObject* panel = controllerSettingPanelObj.get();
    controllerSettingPanelOn = true;
    // 1. The selection to give back after closing.
    stopRoutine("RestoreSelection");
    // Cleared first, so a selection remembered from an earlier visit cannot be given back after
    // this one.
    returnSelectionAfterClose = nullptr;
    // This must run before the option panels are hidden in step 4: a selected control inside one
    // of them would no longer be active in the hierarchy and would be passed over. A selection
    // inside this panel is ignored, since closing hides it.
    if (rt::EventSystem* es = rt::EventSystem::current())
        if (rt::GameObject* sel = es->selected(); sel && sel->activeInHierarchy() && !controller_setting::IsInside(sel, panel))
            returnSelectionAfterClose = sel;
    // 2. The snapshot of size and opacity.
    openControllerOpacity = Settings::ControllerOpacity();
    openLargeButton = Settings::LargeButton();
    // Each visit starts as not confirmed. Only OkAndChangeNowButtonsPosition sets this flag, so
    // every other way of closing brings the snapshot back.
    keepLayoutOptionsOnClose = false;
    hasLayoutOptionSnapshot = true;
    // 3. The pending movement schemes.
    if (const InputManager* inputs = InputManager::Instance()) {
        // The popup works on these copies, and the input manager gets them only when Ok is
        // pressed.
        pendingScheme = inputs->GetCurrentScheme();
        pendingGamepadScheme = inputs->GetCurrentGamepadScheme();
    }
    // 4. What the panel shows around its views.
    const bool keyOnly = IsKeyBindingsPopupOnly();
    // Only panels that were active are remembered, so closing does not open an option panel that
    // was shut before.
    hiddenOptionPanels.clear();
    if (!keyOnly) {
        for (const char* canvas : {"Canvas", "Canvas2"})
            if (rt::GameObject* options = OptionPanel(scene(), canvas); options && options->activeSelf()) {
                options->setActive(false);
                hiddenOptionPanels.emplace_back(options);
            }
    }
    for (const char* toggle : kToggleImages) Show(panel->find(toggle), false);
    Show(panel->find("ScreenDimmed"), true);
    Show(panel->find("RightBottom"), !keyOnly);
    for (const char* preset : kPresetNames) Show(panel->find(preset), !keyOnly);
    Show(panel->find("MoveAllPosion"), !keyOnly);
    // Hidden by default; only the key branch below shows it again, and only when there is a mobile
    // layout to swap to.
    Show(swapModeButtonObj.get(), false);
    // 5. Which layout and which view.
    const bool gamepad = controller_setting::InGamepadMode();
    const bool mobile = ShouldUseMobileButtonLayout();
    userRightBottomTf = GetRuntimeRightBottom(scene(), mobile);
    const bool keys = ShouldShowKeySettingPopup(gamepad);
    SetLayoutOptionsVisible(mobile);
    // 6. The preview starts where the HUD's buttons stand.
    if (mobile) {
        rt::GameObject* hud = GetRuntimeRightBottom(scene(), true);
        // Remembers whether this opening really hid the group. ClosePanel shows it again only in
        // that case, so a group that was already hidden stays hidden.
        hudGroupHiddenByPanel = hud && hud->activeSelf();
        Show(hud, false);
        // The positions come from the live HUD buttons, not from the stored preferences. A button
        // the HUD lacks leaves its array entry as it was.
        for (int i = 0; i < kLayoutButtonCount; ++i)
            if (rt::RectTransform* r = ButtonRect(hud, i)) nowButtonPositions[i] = r->anchoredPosition();
        PlacePreviewButtons();
        CopyHudScalesToPreview();
    }
    // 7. The view.
    if (keys) {
        ShowKeyView();
        if (rt::GameObject* popup = keySettingPopupObj.get()) {
            if (rt::GameObject* dash = popup->find("ScrollRect/Content/Dash")) Show(dash, HasDash());
            if (rt::GameObject* shop = popup->find("ScrollRect/Content/QuickShop")) Show(shop, QuickShopRowShown());
        }
        if (KeyChanger* changer = keyChanger.get()) changer->SetChangeKeyPanel();
        RefreshMovementSchemeText();
        // The swap button needs both a reason for the key view, a gamepad or a keyboard, and a
        // touch layout to switch to. With the mobile layout off there is no prepared preview
        // behind it.
        Show(swapModeButtonObj.get(), (gamepad || KeyboardChecker::keyboardOn) && mobile);
        BeginKeyPopupNavigationInitialization();
    } else {
        ShowLayoutView();
    }
    // 8. The toggle images.
    getItemTopView = rt::SecurePrefs::isOpen() ? rt::SecurePrefs::getBool(kGetItemTopViewKey, true) : true;
    ShowToggle("GetItemRightView", !getItemTopView);
    setChangeQuickEquipment(changeQuickEquipment());
    ShowToggle("ChangeQuickEquipment", changeQuickEquipment());
    setSmallButtons(smallButtons());
    ShowToggle("SetSmallButtons", smallButtons());
    // 9. The labels.
    RefreshLayoutLabels();
    RefreshPanelTexts();
    // 10. Opacity, sound, shown.
    ApplyControllerOpacity(Settings::ControllerOpacity());
    // With the time scale at zero, as in a paused game, the panel opens without a sound.
    // ClosePanel follows the same rule.
    if (rt::Time::timeScale() > 0.0f)
        if (SoundEffectManager* fx = soundEffectManager.get()) fx->UsePopupOnSound();
    // Activated last, so a panel that was inactive first appears with its view, labels and opacity
    // already set.
    panel->setActive(true);
}

// The row appears only while the merchant fairy is the set pet. Without a PetManager on the
// GameManager object the answer is false.
bool ControllerSettingUI::QuickShopRowShown() const {
    const PetManager* pets = rt::findComponent<PetManager>(scene(), "GameManager");
    return pets && pets->IsNowSettingPet(kMerchantFairyPet);
}

// Hides the preview buttons one by one and leaves nowButtonPositions untouched, so a layout being
// edited survives a visit to this view.
void ControllerSettingUI::ShowKeyView() {
    rt::GameObject* panel = controllerSettingPanelObj.get();
    isKeySettingView = true;
    Show(keySettingPopupObj.get(), true);
    for (int i = 0; i < kLayoutButtonCount; ++i)
        if (rt::RectTransform* r = ButtonRect(virtualRightBottomTf.get(), i)) Show(&r->gameObject(), false);
    for (const char* preset : kPresetNames) Show(panel->find(preset), false);
    Show(panel->find("MoveAllPosion"), false);
    PlaceConfirmButtons(true);
}

// The counterpart of ShowKeyView. It only switches visibility and does not place the preview
// buttons, so callers that need fresh positions call PlacePreviewButtons first.
void ControllerSettingUI::ShowLayoutView() {
    rt::GameObject* panel = controllerSettingPanelObj.get();
    isKeySettingView = false;
    HideKeyPopupNavigationVisual();
    Show(keySettingPopupObj.get(), false);
    // Button 8 belongs to the dash and is shown only when HasDash is true; the others are shown
    // without a condition.
    for (int i = 0; i < kLayoutButtonCount; ++i)
        if (rt::RectTransform* r = ButtonRect(virtualRightBottomTf.get(), i)) Show(&r->gameObject(), i != 8 || HasDash());
    for (const char* preset : kPresetNames) Show(panel->find(preset), true);
    Show(panel->find("MoveAllPosion"), true);
    PlaceConfirmButtons(false);
    RefreshAttackWithOptionFunctionVisual();
}

void ControllerSettingUI::PlaceConfirmButtons(bool keyView) {
    // One "Ok" and one "Cancel": in the key popup's left column in the key view, at the top of
    // the panel's top right corner, clear of the presets, in the layout view.
    rt::GameObject* panel = controllerSettingPanelObj.get();
    rt::GameObject* popup = keySettingPopupObj.get();
    // Without a popup object the buttons stay children of the panel, even in the key view.
    rt::GameObject* parent = keyView && popup ? popup : panel;
    for (int i = 0; i < 2; ++i) {
        rt::GameObject* bt = (i == 0 ? okButtonObj : cancelButtonObj).get();
        if (!bt) continue;
        if (bt->parent() != parent) bt->setParent(parent, false);
        // In the layout view both buttons hang from the top right corner. They are 320 wide with
        // centres at -540 and -200, so Ok covers -700 to -380 and Cancel -360 to -40, which leaves
        // 20 units between them.
        if (keyView)
            PlaceKeyPopupColumnButton(*bt, i);
        else
            rt::ui::place(bt, {1.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {i == 0 ? -540.0f : -200.0f, -85.0f},
                          {320.0f, 100.0f});
    }
}

// Also reached when the panel is not open. wasOpen keeps the sound and the selection routine to
// real closings, and the snapshot flag keeps the rollback from running a second time.
void ControllerSettingUI::ClosePanel() {
    rt::GameObject* panel = controllerSettingPanelObj.get();
    const bool wasOpen = controllerSettingPanelOn;
    controllerSettingPanelOn = false;
    StopAllButtonPositionDirec();
    // A key change still waiting for its input is cancelled, so the next key pressed after closing
    // is not taken as a binding.
    if (KeyChanger* keys = keyChanger.get(); keys && keys->changeOn) keys->CancelChange();
    HideKeyPopupNavigationVisual();
    // 2. Not confirmed: size and opacity back to their values at opening.
    if (hasLayoutOptionSnapshot && !keepLayoutOptionsOnClose) {
        Settings::SetControllerOpacity(openControllerOpacity);
        Settings::SetLargeButton(openLargeButton);
        // The small flag is the inverse of the stored large flag, so both have to be put back
        // together.
        setSmallButtons(!openLargeButton);
        userRightBottomTf = GetRuntimeRightBottom(scene(), true);
        ResetButtonsSize();
        ApplyControllerOpacity(openControllerOpacity);
        UpdateLayoutOptionsVisual();
    }
    // 3. The strip hidden, the option panels and the HUD group back.
    SetLayoutOptionsVisible(false);
    // Shown again before the selection routine starts, so that a control inside these panels can
    // be active when the routine tests it a frame later.
    for (const rt::Ref<rt::GameObject>& options : hiddenOptionPanels) Show(options.get(), true);
    hiddenOptionPanels.clear();
    // Only the group the opening hid (a desktop keeps its touch group hidden).
    if (hudGroupHiddenByPanel) Show(GetRuntimeRightBottom(scene(), true), true);
    hudGroupHiddenByPanel = false;
    KeyboardSetGroupOnly();
    // 4. The sound.
    if (wasOpen && rt::Time::timeScale() > 0.0f)
        if (SoundEffectManager* fx = soundEffectManager.get()) fx->UseButtonSound();
    // 5. One visit only.
    controllerPanelOpenMode = ControllerPanelOpenMode::Auto;
    keepLayoutOptionsOnClose = false;
    // Without a snapshot a second close leaves size and opacity alone, so values changed elsewhere
    // in the meantime are not overwritten with old ones.
    hasLayoutOptionSnapshot = false;
    panel->setActive(false);
    // 6. The selection, a frame later.
    if (wasOpen && gameObject().activeInHierarchy() && enabled()) startRoutine("RestoreSelection", RestoreSelectionRoutine());
}

// Points userRightBottomTf at the group for the platform, whatever mode the panel was opened in.
// This undoes a layout forced by MobileLayout or KeyBindings.
void ControllerSettingUI::KeyboardSetGroupOnly() {
    userRightBottomTf = GetRuntimeRightBottom(scene(), !KeyboardChecker::isPC);
}

rt::Routine ControllerSettingUI::RestoreSelectionRoutine() {
    co_await rt::NextFrame{};
    rt::GameObject* back = returnSelectionAfterClose.get();
    returnSelectionAfterClose = nullptr;
    rt::EventSystem* es = rt::EventSystem::current();
    if (back && back->activeInHierarchy() && es) {
        // The selection passes through null first, so the object is selected anew even if it still
        // counted as selected.
        es->setSelected(nullptr);
        es->setSelected(back);
    } else if (auto* focus = scene().findObjectOfType<SettingsFocusManager>(false)) {
        // Reached when nothing was remembered, or the remembered object is no longer active, or
        // there is no event system. The focus then goes to the current settings tab.
        focus->RefocusCurrentTab();
    }
}

// Closes without confirming, so size and opacity go back to their values at opening. The frame
// number is stored before closing, so it is already up to date while ClosePanel runs.
void ControllerSettingUI::RequestCloseFromInput() {
    if (!controllerSettingPanelOn) return;
    LastInputCloseFrame = rt::Time::frameCount();
    SetControllerSettingPanel(false);
}

void ControllerSettingUI::onDisable() {
    // A hold of a move-all arrow ends with the component.
    changeAllButton = false;
}

// ---------------------------------------------------------------------------------------------
// Confirming

void ControllerSettingUI::OkAndChangeNowButtonsPosition() {
    // Set before anything else because the closing at the end of this method reads it; otherwise
    // ClosePanel would roll back the size and opacity just confirmed.
    keepLayoutOptionsOnClose = true;
    StopAllButtonPositionDirec();
    const bool gamepad = controller_setting::InGamepadMode();
    const bool mobile = ShouldUseMobileButtonLayout();
    userRightBottomTf = GetRuntimeRightBottom(scene(), mobile);
    const bool keys = ShouldShowKeySettingPopup(gamepad);
    // Lives until the method returns, so it spans all the preference writes below as well as the
    // closing.
    rt::SaveScope scope;
    if (mobile) {
        rt::GameObject* hud = GetRuntimeRightBottom(scene(), true);
        for (int i = 0; i < kLayoutButtonCount; ++i) {
            // Saved before the HUD lookup, so a position is stored even when the HUD has no such
            // button at the moment.
            if (rt::SecurePrefs::isOpen()) rt::SecurePrefs::setVector2(kLayoutButtons[i].nowKey, nowButtonPositions[i]);
            rt::RectTransform* to = ButtonRect(hud, i);
            if (!to) continue;
            to->setAnchoredPosition(nowButtonPositions[i]);
            if (rt::RectTransform* from = ButtonRect(virtualRightBottomTf.get(), i)) to->setLocalScale(from->localScale());
        }
        if (rt::SecurePrefs::isOpen()) rt::SecurePrefs::setBool(kSettingPositionsKey, true);
    }
    if (keys) {
        if (InputManager* inputs = InputManager::Instance()) {
            if (gamepad) {
                // Only the scheme of the device in use is applied. A gamepad scheme that really
                // changed also resets the customized mark to 0; an unchanged one leaves the mark
                // alone.
                if (pendingGamepadScheme != inputs->GetCurrentGamepadScheme()) {
                    inputs->SetGamepadMovementScheme(pendingGamepadScheme);
                    rt::PlayerPrefs::setInt("GamepadButtonsCustomized", 0);
                }
            } else if (pendingScheme != inputs->GetCurrentScheme()) {
                inputs->SetMovementScheme(pendingScheme);
            }
        }
        if (KeyChanger* changer = keyChanger.get()) changer->CloseControlPanelAndSetKeyPP();
        if (CharControlUI* hud = charControlUI.get()) {
            hud->SetShortKeyStandPP();
            hud->SetShortBasicKeyBox();
        }
        // Switching the group off and on makes its components go through being disabled and
        // enabled again. A group that is already hidden is left hidden.
        if (rt::GameObject* group = userRightBottomTf.get(); group && group->activeSelf()) {
            group->setActive(false);
            group->setActive(true);
        }
    }
    if (rt::SecurePrefs::isOpen()) {
        rt::SecurePrefs::setBool("AttackWithOptionFunction", attackWithOptionFunction());
        rt::SecurePrefs::setBool(kGetItemTopViewKey, getItemTopView);
        rt::SecurePrefs::setBool("SmallButtons", smallButtons());
    }
    if (rt::GameObject* group = userRightBottomTf.get())
        Show(group->find("RightPlusOptionBts"), !attackWithOptionFunction());
    PlaceGetItemPanel(scene());
    SetControllerSettingPanel(false);
}

// ---------------------------------------------------------------------------------------------
// The layout view's buttons

void ControllerSettingUI::ChangeButtonPositionWithDrag(int t) {
    rt::RectTransform* r = ButtonRect(virtualRightBottomTf.get(), t);
    if (!r) return;
    // The clamp comes before the position is recorded, so the array and the visible button agree.
    // Nothing is stored until Ok is pressed.
    KeepCentreInside(*r);
    nowButtonPositions[t] = r->anchoredPosition();
}

// Replaces the whole working layout, so earlier drags are lost, but nothing is saved before Ok.
// The index counts from 0 while the labels count from 1: n = 1 is the preset labelled 2.
void ControllerSettingUI::SetButtonPositionsPreset(int n) {
    if (n < 0 || n >= kPresetCount) return;
    ToggleSound();
    const bool unified = Settings::UnifiedActionButton();
    for (int i = 0; i < kLayoutButtonCount; ++i) nowButtonPositions[i] = PresetPosition(i, n, unified);
    PlacePreviewButtons();
    // This preset goes with the item panel at the top, so the right view is switched off. The
    // choice lives in the member until Ok stores it.
    if (n == 1 && !getItemTopView) {
        getItemTopView = true;
        ShowToggle("GetItemRightView", false);
    }
}

// Directions 0 to 3 are left, right, up and down, with y growing upwards; another value gives a
// zero vector and moves nothing. The running routine is stopped first, so two presses cannot move
// the buttons at double speed.
void ControllerSettingUI::ChangeAllButtonPositionDirec(int n) {
    changeAllButton = true;
    switch (n) {
        case 0: moveVec = {-1.0f, 0.0f}; break;
        case 1: moveVec = {1.0f, 0.0f}; break;
        case 2: moveVec = {0.0f, 1.0f}; break;
        case 3: moveVec = {0.0f, -1.0f}; break;
        default: moveVec = {0.0f, 0.0f}; break;
    }
    stopRoutine("ChangeAllButtonPositionRoutine");
    startRoutine("ChangeAllButtonPositionRoutine", ChangeAllButtonPositionRoutine());
}

// One unit at once, a pause of 0.2 seconds, then one unit every 0.05 seconds: a hold of one second
// moves the layout by about 17 units. Every entry gets the same step, so the buttons keep their
// distances. Real time is used, so it also works while the game is paused.
rt::Routine ControllerSettingUI::ChangeAllButtonPositionRoutine() {
    for (rt::Vec2& p : nowButtonPositions) p = p + moveVec;
    PlacePreviewButtons();
    ToggleSound();
    co_await rt::WaitForSecondsRealtime(0.2f);
    while (changeAllButton && controllerSettingPanelOn) {
        for (rt::Vec2& p : nowButtonPositions) p = p + moveVec;
        PlacePreviewButtons();
        co_await rt::WaitForSecondsRealtime(0.05f);
    }
}

void ControllerSettingUI::StopAllButtonPositionDirec() {
    if (!changeAllButton) return;
    stopRoutine("ChangeAllButtonPositionRoutine");
    changeAllButton = false;
}

// Going back to the layout view reapplies nowButtonPositions, so unsaved moves are still there,
// while the scales are read afresh from the HUD.
void ControllerSettingUI::OnSwapModeButtonClick() {
    ToggleSound();
    if (!isKeySettingView) {
        ShowKeyView();
        BeginKeyPopupNavigationInitialization();
        return;
    }
    PlacePreviewButtons();
    CopyHudScalesToPreview();
    ShowLayoutView();
}

// ---------------------------------------------------------------------------------------------
// Labels

void ControllerSettingUI::RefreshLayoutLabels() {
    rt::GameObject* panel = controllerSettingPanelObj.get();
    for (int i = 0; i < kPresetCount; ++i)
        if (rt::Text* t = rt::findComponent<rt::Text>(*panel, std::string(kPresetNames[i]) + "/Text"))
            FitButtonText(t, SettingsText("Settings_ButtonLayout", "배치") + " " + std::to_string(i + 1));
    if (rt::GameObject* preview = virtualRightBottomTf.get())
        for (int i = 0; i < 3; ++i)
            if (rt::Text* t = rt::findComponent<rt::Text>(*preview, "Buttons/WeaponSkillBt" + std::to_string(i) + "/Text"))
                FitButtonText(t, LocalizationManager::GetLocalizedString("MenuTitle", "Magic") + std::to_string(i + 1));
    if (rt::Text* t = rt::findComponent<rt::Text>(*panel, "MoveAllPosion/Text"))
        FitButtonText(t, SettingsText("MoveAllButtons", "버튼 일괄 이동"));
}

// ---------------------------------------------------------------------------------------------
// The size and opacity strip

int ControllerSettingUI::SliderOpacity(float value) { return static_cast<int>(std::nearbyint(value)); }

// Adds 10 units of room to the measured text and keeps the result between 110 and 270: 150 gives
// 160, 80 gives 110 and 300 gives 270.
float ControllerSettingUI::LayoutLabelWidth(float preferred) { return std::clamp(preferred + 10.0f, 110.0f, 270.0f); }

// Takes the wider of the two rows, but at least 540. The offsets repeat those in
// ArrangeLayoutOptions and must change with them. With labels of at most 270 the size row needs no
// more than 482, so only an opacity label over 150 widens the strip: 200 gives 480 + 110 = 590.
float ControllerSettingUI::LayoutStripWidth(float sizeLabel, float opacityLabel) {
    const float xB = sizeLabel + 34.0f;
    const float xV = opacityLabel + 34.0f + 246.0f;
    return std::max({540.0f, xB + 178.0f, xV + 110.0f});
}

namespace {

constexpr rt::Color kStripText{0.92f, 0.88f, 1.0f, 1.0f};

rt::Text* StripText(rt::GameObject& strip, std::string_view name, float size, rt::Alignment align,
                    const rt::Text* style) {
    rt::GameObject* go = rt::ui::createObject(strip, std::string(name));
    rt::ui::place(go, {0.0f, 0.5f}, {0.0f, 0.5f});
    rt::Text* t = go->addComponent<rt::Text>();
    (void)style;  // the language's face is the text's own
    t->setFontSize(size);
    // The lower limit is 18, or the size itself if that is smaller, so the range can never be
    // upside down.
    t->setAutoSizeRange(std::min(size, 18.0f), size);
    t->setAutoSize(true);
    t->setColor(kStripText);
    t->setAlignment(align);
    // Keeps the text from catching the pointer, so a press on the toggle's caption reaches the
    // button beneath it.
    t->setRaycastTarget(false);
    t->setWrap(false);
    t->setOverflow(rt::TextOverflow::Ellipsis);
    t->setMargins({4.0f, 0.0f, 4.0f, 0.0f});
    return t;
}

// Builds a slider from plain coloured images for when no settings slider can be copied. It gets no
// size here: ArrangeLayoutOptions finds it by its name, OpacitySlider, and gives it 230 by 44.
rt::Slider* CreateFallbackOpacitySlider(rt::GameObject& strip) {
    rt::GameObject* go = rt::ui::createObject(strip, "OpacitySlider");
    rt::ui::place(go, {0.0f, 0.5f}, {0.0f, 0.5f});
    rt::GameObject* back = rt::ui::createObject(*go, "Background");
    rt::ui::place(back, {0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {}, {0.0f, 14.0f});
    back->addComponent<rt::Image>()->setColor({0.1f, 0.08f, 0.16f, 0.95f});
    rt::GameObject* area = rt::ui::createObject(*go, "Fill Area");
    rt::ui::place(area, {0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {}, {-18.0f, 14.0f});
    rt::GameObject* fill = rt::ui::createObject(*area, "Fill");
    rt::ui::place(fill, {0.0f, 0.0f}, {1.0f, 1.0f});
    fill->addComponent<rt::Image>()->setColor({0.96f, 0.72f, 0.22f, 1.0f});
    rt::GameObject* slide = rt::ui::createObject(*go, "Handle Slide Area");
    rt::ui::place(slide, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::RectTransform* sr = rt::rectOf(*slide);
    // Insets the handle's track by 10 units at each end, so the handle's centre stops short of the
    // slider's edges.
    sr->setOffsetMin({10.0f, 0.0f});
    sr->setOffsetMax({-10.0f, 0.0f});
    rt::GameObject* handle = rt::ui::createObject(*slide, "Handle");
    rt::ui::place(handle, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 0.5f}, {}, {32.0f, 32.0f});
    rt::Image* knob = handle->addComponent<rt::Image>();
    knob->setColor({0.9f, 0.86f, 1.0f, 1.0f});
    rt::Slider* slider = go->addComponent<rt::Slider>();
    slider->setMinValue(0.0f);
    slider->setMaxValue(100.0f);
    slider->setWholeNumbers(true);
    slider->setDirection(rt::Slider::Direction::LeftToRight);
    slider->setFillRect(rt::rectOf(*fill));
    slider->setHandleRect(rt::rectOf(*handle));
    slider->setTargetGraphic(knob);
    return slider;
}

// Tried in this order, and the first path found wins. All paths are tried under Canvas before
// Canvas2 is looked at.
constexpr const char* kSliderPaths[] = {
    "OptionPanel/SettingPanel/Panel/List/LightOption/Slider",
    "OptionPanel/SettingPanel/Panel/List/FxOption/Slider",
    "OptionPanel/SettingPanel/Panel/List/BgmOption/Slider",
    "OptionPanel/SettingPanel_v2/Body/ControlBody/controller_opacity/Slider",
    "OptionPanel/SettingPanel_v2/Body/DisplayBody/brightness/Slider",
    "OptionPanel/SettingPanel_v2/Body/SoundBody/sfx_volume/Slider",
};

}  // namespace

rt::GameObject* ControllerSettingUI::FindExistingSettingsSlider() const {
    for (const char* canvas : {"Canvas", "Canvas2"}) {
        rt::GameObject* c = scene().findIncludingInactive(canvas);
        if (!c) continue;
        for (const char* path : kSliderPaths)
            if (rt::GameObject* s = c->find(path)) return s;
    }
    return nullptr;
}

// May be called repeatedly: it takes over a LayoutOptions object already in the panel or creates
// one, and fills it only once, guarded by layoutOptionsBuilt.
void ControllerSettingUI::EnsureLayoutOptionsUI() {
    rt::GameObject* panel = controllerSettingPanelObj.get();
    if (!panel) return;
    if (!layoutOptionsObj) {
        rt::GameObject* strip = panel->find("LayoutOptions");
        if (!strip) {
            strip = rt::ui::createObject(*panel, "LayoutOptions");
            strip->addComponent<rt::Image>();
        }
        layoutOptionsObj = strip;
    }
    if (layoutOptionsBuilt) return;
    BuildLayoutOptionChildren();
}

void ControllerSettingUI::BuildLayoutOptionChildren() {
    rt::GameObject* strip = layoutOptionsObj.get();
    ++layoutOptionsBuildCount;
    for (rt::GameObject* child : strip->children()) scene().destroy(child);
    // Measured from the panel's bottom left corner with the pivot at the strip's left middle, so
    // the strip grows to the right. The width of 560 is provisional, as ArrangeLayoutOptions
    // replaces it.
    rt::ui::place(strip, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.5f}, {58.0f, 455.0f}, {560.0f, 165.0f});
    rt::Image* back = strip->getOrAddComponent<rt::Image>();
    back->setColor({0.0f, 0.0f, 0.0f, 0.55f});
    // The dark backing lets the pointer through to whatever lies under the strip.
    back->setRaycastTarget(false);

    const rt::Text* style = nullptr;
    if (rt::GameObject* ok = okButtonObj.get()) style = rt::findComponent<rt::Text>(*ok, "Text");
    StripText(*strip, "SizeLabel", 34.0f, rt::Alignment::MiddleLeft, style);
    rt::GameObject* toggle = rt::ui::createObject(*strip, "ButtonSizeToggle");
    rt::ui::place(toggle, {0.0f, 0.5f}, {0.0f, 0.5f});
    toggle->addComponent<rt::Image>()->setColor({0.38f, 0.29f, 0.62f, 1.0f});
    toggle->addComponent<rt::Button>()->onClick().addListener([self = rt::Ref<ControllerSettingUI>(this)] {
        if (ControllerSettingUI* ui = self.get()) ui->ChangeLayoutButtonSize();
    });
    rt::Text* value = StripText(*toggle, "Text", 30.0f, rt::Alignment::MiddleCenter, style);
    rt::ui::place(&value->gameObject(), {0.0f, 0.0f}, {1.0f, 1.0f});
    buttonSizeValueTx = value;
    StripText(*strip, "OpacityLabel", 34.0f, rt::Alignment::MiddleLeft, style);

    rt::Slider* slider = nullptr;
    // Copying a slider from the settings gives the strip the same look. A copy without a Slider
    // component is destroyed again, and the fallback takes its place.
    if (rt::GameObject* source = FindExistingSettingsSlider()) {
        rt::GameObject* copy = scene().clone(*source, strip);
        rt::Slider* s = copy ? copy->getComponent<rt::Slider>() : nullptr;
        if (s) {
            copy->setName("OpacitySlider");
            copy->transform().setLocalScale({1.0f, 1.0f});
            for (rt::Text* t : copy->getComponentsInChildren<rt::Text>(true)) t->gameObject().setActive(false);
            // Removed before the range changes, because a value clamped to the new range could
            // otherwise reach handlers that came with the copy and belong to another setting.
            s->onValueChanged().removeAllListeners();
            s->setMinValue(0.0f);
            s->setMaxValue(100.0f);
            s->setWholeNumbers(true);
            slider = s;
        } else if (copy) {
            scene().destroyImmediate(copy);
        }
    }
    if (!slider) slider = CreateFallbackOpacitySlider(*strip);
    // Added only after the range is set for either kind of slider, so building the strip does not
    // write an opacity.
    slider->onValueChanged().addListener([self = rt::Ref<ControllerSettingUI>(this)](float v) {
        if (ControllerSettingUI* ui = self.get()) ui->OnControllerOpacitySliderChanged(v);
    });
    controllerOpacitySlider = slider;
    controllerOpacityValueTx = StripText(*strip, "OpacityValue", 26.0f, rt::Alignment::MiddleCenter, style);
    layoutOptionsBuilt = true;
    ArrangeLayoutOptions();
    strip->setActive(false);
}

// Builds the strip on the first call, even when asked to hide it. The texts and values are
// refreshed only when it is shown.
void ControllerSettingUI::SetLayoutOptionsVisible(bool visible) {
    EnsureLayoutOptionsUI();
    Show(layoutOptionsObj.get(), visible);
    if (visible) UpdateLayoutOptionsVisual();
}

void ControllerSettingUI::UpdateLayoutOptionsVisual() {
    rt::GameObject* strip = layoutOptionsObj.get();
    if (!strip || !layoutOptionsBuilt) return;
    if (rt::Text* t = rt::findComponent<rt::Text>(*strip, "SizeLabel"))
        t->setText(SettingsText("Settings_ControllerButtonSize", "버튼 크기"));
    if (rt::Text* t = rt::findComponent<rt::Text>(*strip, "OpacityLabel"))
        t->setText(SettingsText("Settings_ControllerButtonOpacity", "버튼 투명도"));
    const int opacity = Settings::ControllerOpacity();
    // Set without a notification: a normal change would call OnControllerOpacitySliderChanged,
    // which calls this method again.
    if (rt::Slider* s = controllerOpacitySlider.get()) s->setValueWithoutNotify(static_cast<float>(opacity));
    if (rt::Text* t = controllerOpacityValueTx.get()) t->setText(std::to_string(opacity) + "%");
    if (rt::Text* t = buttonSizeValueTx.get())
        FitButtonText(t, Settings::LargeButton() ? SettingsText("Settings_SizeLarge", "크게")
                                                 : SettingsText("Settings_SizeSmall", "작게"));
    // The label texts may have changed length with the language, so the widths are measured again
    // after setting them.
    ArrangeLayoutOptions();
}

void ControllerSettingUI::ArrangeLayoutOptions() {
    rt::GameObject* strip = layoutOptionsObj.get();
    if (!strip) return;
    const auto preferred = [&](const char* name) {
        const rt::Text* t = rt::findComponent<rt::Text>(*strip, name);
        if (!t) return 0.0f;
        // Measured unshrunk, on one line.
        return t->preferredSize(1000.0f).x;
    };
    const float wS = LayoutLabelWidth(preferred("SizeLabel"));
    const float wO = LayoutLabelWidth(preferred("OpacityLabel"));
    // Both rows start from their label's width. With labels of 160 and 200 the toggle covers 194
    // to 344, the slider 234 to 464 and the percentage 480 to 562, which leaves 28 units to the
    // strip's edge at 590.
    const float xB = wS + 34.0f, xS = wO + 34.0f, xV = xS + 246.0f;
    if (rt::RectTransform* r = rt::rectOf(*strip)) r->setSizeDelta({LayoutStripWidth(wS, wO), 165.0f});
    // Positions count from the strip's left middle, so y 50 is the upper row and -32 the lower
    // one. A pivot of 0 makes x the left edge, and 0.5 makes it the centre. A missing child is
    // skipped.
    const auto put = [&](const char* name, float x, float y, float w, float h, float pivotX) {
        rt::GameObject* go = strip->find(name);
        if (!go) return;
        rt::ui::place(go, {0.0f, 0.5f}, {0.0f, 0.5f}, {pivotX, 0.5f}, {x, y}, {w, h});
    };
    put("SizeLabel", 18.0f, 50.0f, wS, 48.0f, 0.0f);
    put("ButtonSizeToggle", xB + 75.0f, 50.0f, 150.0f, 54.0f, 0.5f);
    put("OpacityLabel", 18.0f, -32.0f, wO, 48.0f, 0.0f);
    put("OpacitySlider", xS + 115.0f, -32.0f, 230.0f, 44.0f, 0.5f);
    put("OpacityValue", xV, -32.0f, 82.0f, 42.0f, 0.0f);
}

// The strip is refreshed after the change because it reads the size back from Settings. Closing
// without Ok undoes the change.
void ControllerSettingUI::ChangeLayoutButtonSize() {
    ChangeSetSmallButtons();
    UpdateLayoutOptionsVisual();
}

// Each slider step is written to Settings and applied at once, which gives a live preview;
// ClosePanel restores the opening value unless Ok was pressed.
void ControllerSettingUI::OnControllerOpacitySliderChanged(float value) {
    const int opacity = SliderOpacity(value);
    Settings::SetControllerOpacity(opacity);
    ApplyControllerOpacity(opacity);
    UpdateLayoutOptionsVisual();
}

// ---------------------------------------------------------------------------------------------
// Dragging a preview button

void MoveButtonPosition::onPointerDown(rt::PointerData& e) {
    rt::RectTransform* r = rt::rectOf(gameObject());
    if (!r) return;
    // The button's and the pointer's starting points are kept separately, so the button follows
    // from where it was grabbed instead of jumping its pivot to the pointer.
    thisBtStartPos = r->anchoredPosition();
    dragPositionValid = ViewportCoordinates::TryGetAnchoredPosition(r, &e, startPos);
    if (SoundEffectManager* fx = rt::findComponent<SoundEffectManager>(scene(), "FxManager")) fx->UseButtonSound();
}

void MoveButtonPosition::onDrag(rt::PointerData& e) {
    rt::RectTransform* r = rt::rectOf(gameObject());
    rt::Vec2 now;
    if (!r || !dragPositionValid || !ViewportCoordinates::TryGetAnchoredPosition(r, &e, now)) return;
    // Always counted from the start of the drag, so errors do not add up. A button at (100, 50)
    // grabbed at (110, 55) and dragged to (140, 55) lands at (130, 50).
    r->setAnchoredPosition(thisBtStartPos + (now - startPos));
}

// The drag itself is free; only the release clamps the button and records its position, under the
// index held in type. Clearing the flag makes later drag events do nothing until a new press finds
// a valid position.
void MoveButtonPosition::onPointerUp(rt::PointerData&) {
    if (ControllerSettingUI* ui = rt::findComponent<ControllerSettingUI>(scene(), "GameManager"))
        ui->ChangeButtonPositionWithDrag(type);
    dragPositionValid = false;
}

}  // namespace game
