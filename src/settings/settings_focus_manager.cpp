/*
 * Runs the tabs, the selection and the cancel key of the settings panel, and fills its footer
 * hints. Enabling the manager finds the tab buttons and bodies by name, attaches its listeners and
 * shows the current tab; clicks and sideways moves later change tabs through SetActiveTab. Each
 * frame, update gives way to the controller layout and the older popups, then treats cancel as
 * closing the topmost layer, and otherwise sends arrows, d-pad and submit to the selected object.
 * The footer hints work on their own, choosing a text by input mode.
 */
#include "settings/settings_focus_manager.h"

#include "input/controller_setting_ui.h"
#include "input/gamepad_manager.h"
#include "input/nav_input.h"
#include "input/new_input.h"
#include "navigation/nav_toolkit.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "settings/legacy_option_modal_navigator.h"
#include "settings/settings_localization.h"
#include "settings/settings_panel.h"
#include "settings/settings_rows.h"
#include "settings/settings_tab_builder.h"

namespace game {

namespace {

// Looks only at direct children, in their order, and passes over inactive ones, so a hidden row is
// not chosen; null when no active child is a row.
SettingsRowBase* FirstActiveRow(rt::GameObject& body) {
    for (rt::GameObject* child : body.children()) {
        if (!child->activeSelf()) continue;
        if (auto* row = child->getComponent<SettingsRowBase>()) return row;
    }
    return nullptr;
}

// The selected object's row, or its nearest ancestor's.
SettingsRowBase* SelectedRow() {
    rt::EventSystem* es = rt::EventSystem::current();
    for (rt::GameObject* go = es ? es->selected() : nullptr; go; go = go->parent())
        if (auto* row = go->getComponent<SettingsRowBase>()) return row;
    return nullptr;
}

}  // namespace

// A list is replaced only when all kTabCount objects were found. With one missing, the later
// entries would move down a place and index i would no longer mean tab i, so a partial find keeps
// the earlier list.
void SettingsFocusManager::AutoWire() {
    std::vector<rt::Ref<rt::Button>> buttons;
    std::vector<rt::Ref<rt::GameObject>> bodies;
    for (int i = 0; i < kTabCount; ++i) {
        rt::GameObject* b = gameObject().findDeep(kTabButtonNames[i]);
        if (auto* button = b ? b->getComponent<rt::Button>() : nullptr) buttons.emplace_back(button);
        if (rt::GameObject* body = gameObject().findDeep(SettingsTabBuilder::kBodyNames[i])) bodies.emplace_back(body);
    }
    if (buttons.size() == kTabCount) tabButtons = std::move(buttons);
    if (bodies.size() == kTabCount) tabBodies = std::move(bodies);
    if (rt::GameObject* indicator = gameObject().findDeep("TabIndicator")) tabIndicator = rt::Ref<rt::GameObject>(indicator);
}

void SettingsFocusManager::awake() { AutoWire(); }

void SettingsFocusManager::onEnable() {
    AutoWire();
    // Drops a subscription still held from an earlier enable; with two listeners, one sideways
    // move would be handled twice.
    if (moveSubscription_ >= 0) SettingsRowBase::OnUnhandledHorizontalMove.removeListener(moveSubscription_);
    // The listeners hold a Ref and test it on each call instead of using a bare this, because the
    // row event is shared and does not belong to this component.
    rt::Ref<SettingsFocusManager> self(this);
    moveSubscription_ = SettingsRowBase::OnUnhandledHorizontalMove.addListener([self](int d) {
        if (SettingsFocusManager* m = self.get()) m->HandleUnhandledMove(d);
    });
    for (std::size_t i = 0; i < tabButtons.size(); ++i) {
        if (rt::Button* b = tabButtons[i].get()) {
            const int index = static_cast<int>(i);
            b->onClick().setListener([self, index] {
                if (SettingsFocusManager* m = self.get()) m->SetActiveTab(index, true);
            });
        }
    }
    ApplyTabLabels();
    SetActiveTab(currentTab_, true);
}

void SettingsFocusManager::onDisable() {
    if (moveSubscription_ >= 0) SettingsRowBase::OnUnhandledHorizontalMove.removeListener(moveSubscription_);
    moveSubscription_ = -1;
}

void SettingsFocusManager::ApplyTabLabels() {
    for (std::size_t i = 0; i < tabButtons.size() && i < kTabCount; ++i) {
        rt::Button* b = tabButtons[i].get();
        rt::Text* label = b ? b->gameObject().getComponentInChildren<rt::Text>(true) : nullptr;
        if (!label) continue;
        label->setText(SettingsLocalization::Get(kTabLabelKeys[i], kTabLabelFallbacks[i]));
        label->setColor(static_cast<int>(i) == currentTab_ ? activeTabTextColor : inactiveTabTextColor);
    }
}

// An index without a body changes nothing, so currentTab_ keeps its value. The same index again is
// not skipped: onEnable relies on this to redraw the current tab.
void SettingsFocusManager::SetActiveTab(int index, bool focus) {
    if (index < 0 || index >= static_cast<int>(tabBodies.size())) return;
    currentTab_ = index;
    for (std::size_t i = 0; i < tabBodies.size(); ++i)
        if (rt::GameObject* body = tabBodies[i].get()) body->setActive(static_cast<int>(i) == index);
    rt::GameObject* indicator = tabIndicator.get();
    rt::Button* button = index < static_cast<int>(tabButtons.size()) ? tabButtons[index].get() : nullptr;
    if (indicator && button) {
        // Only x follows the button; the indicator keeps its own height.
        rt::Vec2 p = indicator->transform().position();
        p.x = button->transform().position().x;
        indicator->transform().setPosition(p);
    }
    rt::GameObject* view = gameObject().findDeep("Body");
    rt::ScrollRect* scroll = view ? view->getComponent<rt::ScrollRect>() : nullptr;
    if (scroll && tabBodies[index]) {
        // The tabs share one scroll view, so it is pointed at the shown body and set to a fixed
        // start position rather than keeping the previous tab's.
        scroll->setContent(rt::rectOf(*tabBodies[index]));
        scroll->setNormalizedPosition({0.0f, 1.0f});
    }
    ApplyTabLabels();
    // Raised before the selection, so rows that a listener shows or hides are already settled when
    // SelectFirstRow looks for the first active one.
    TabChanged.invoke(index);
    if (focus) SelectFirstRow(index);
}

void SettingsFocusManager::SelectFirstRow(int tab) {
    if (tab < 0 || tab >= static_cast<int>(tabBodies.size())) return;
    rt::GameObject* body = tabBodies[tab].get();
    SettingsRowBase* row = body ? FirstActiveRow(*body) : nullptr;
    rt::EventSystem* es = rt::EventSystem::current();
    if (!row || !es) return;
    // Has to be read before setSelected, after which the comparison would no longer tell a new
    // selection from a repeated one.
    const bool already = es->selected() == &row->gameObject();
    es->setSelected(&row->gameObject());
    if (already) {
        // Selected before: its select handling runs again, so its focus marks come back.
        rt::BaseEventData e(es);
        row->onSelect(e);
    }
}

// An empty function is not stored, which is why PopModal can call the top entry without testing
// it.
void SettingsFocusManager::PushModal(std::function<void()> onClose) {
    if (onClose) modalCloseStack_.push_back(std::move(onClose));
}

void SettingsFocusManager::PopModal() {
    if (modalCloseStack_.empty()) return;
    // The entry is taken off the stack before it runs, so a close step may itself push or pop
    // without disturbing the function being executed.
    std::function<void()> close = std::move(modalCloseStack_.back());
    modalCloseStack_.pop_back();
    close();
}

// Tabs do not wrap around: a move of -1 on tab 0 gives -1, is held at 0, equals the current tab
// and does nothing. While a modal is on the stack, tabs do not switch at all.
void SettingsFocusManager::HandleUnhandledMove(int direction) {
    if (!modalCloseStack_.empty() || tabBodies.empty()) return;
    int next = currentTab_ + direction;
    if (next < 0) next = 0;
    if (next > static_cast<int>(tabBodies.size()) - 1) next = static_cast<int>(tabBodies.size()) - 1;
    if (next != currentTab_) SetActiveTab(next, true);
}

// An open SettingsPanel handles the request itself. Without one, PanelClosed is raised first,
// while this object has not yet been switched off.
void SettingsFocusManager::ClosePanel() {
    SettingsPanel* panel = SettingsPanel::Instance();
    if (panel && panel->IsOpen()) {
        panel->RequestCloseFromInput();
        return;
    }
    PanelClosed.invoke();
    gameObject().setActive(false);
}

// One cancel undoes one layer: first an engaged row is released, then the newest modal closes, and
// only when neither exists does the panel close.
void SettingsFocusManager::CloseTopmost() {
    if (SettingsRowBase* row = SelectedRow(); row && row->IsEngaged()) {
        row->SetEngaged(false);
        return;
    }
    if (!modalCloseStack_.empty()) {
        PopModal();
        return;
    }
    ClosePanel();
}

void SettingsFocusManager::update() {
    if (auto* layout = scene().findObjectOfType<ControllerSettingUI>(true)) {
        // The frame comparison keeps the key press that closed the controller layout from also
        // closing the settings in the same frame.
        if (layout->controllerSettingPanelOn || layout->LastInputCloseFrame == rt::Time::frameCount()) return;
    }
    // The older popups get the same treatment: nothing is handled here while one is active or in
    // the frame where one used up the cancel.
    if (LegacyOptionModalNavigator::ConsumedCancelThisFrame() || LegacyOptionModalNavigator::AnyActive()) return;
    if (NavInput::CancelPressed()) {
        CloseTopmost();
        return;
    }
    rt::EventSystem* es = rt::EventSystem::current();
    if (!es || !es->selected()) return;
    // The user-interface layer has no key or pad navigation of its own: the arrows and the pad's
    // d-pad move the selection (a row hands left and right it does not take back as a tab
    // switch); Enter, Space and the pad's confirm button submit.
    const nav::DirectionKeys dpad = nav::DpadPressed();
    const GamepadManager* pads = GamepadManager::Instance();
    const bool padSubmit = pads && pads->GetButtonDown(pads->GetUIMapping().confirm);
    // The chain sends at most one event a frame; with up and down pressed together, up wins, and a
    // direction wins over submit.
    if (NewInput::KDown(rt::Key::UpArrow) || dpad.up) es->sendMove(rt::MoveDirection::Up);
    else if (NewInput::KDown(rt::Key::DownArrow) || dpad.down) es->sendMove(rt::MoveDirection::Down);
    else if (NewInput::KDown(rt::Key::LeftArrow) || dpad.left) es->sendMove(rt::MoveDirection::Left);
    else if (NewInput::KDown(rt::Key::RightArrow) || dpad.right) es->sendMove(rt::MoveDirection::Right);
    else if (NewInput::KDown(rt::Key::Space) || NewInput::KDown(rt::Key::Enter) || padSubmit) es->sendSubmit();
}

// ----------------------------------------------------------------------------- footer hints

int SettingsFooterHints::GetHintMode() {
    // Without a gamepad manager the answer is 2, the touch hint.
    const GamepadManager* pads = GamepadManager::Instance();
    return pads && pads->GetCurrentMode() == GamepadManager::InputMode::Gamepad ? 1 : 2;
}

std::string SettingsFooterHints::HintText(int mode) {
    switch (mode) {
        case 0: return SettingsLocalization::Get("Settings_Footer_PC", kPcHint);
        case 1: return SettingsLocalization::Get("Settings_Footer_MobileGamepad", kMobileGamepadHint);
        default: return SettingsLocalization::Get("Settings_Footer_MobileTouch", kMobileTouchHint);
    }
}

// Without force, an unchanged mode returns before any text is looked up, and an unchanged text
// leaves the widgets alone. An empty text hides the whole hint root.
void SettingsFooterHints::UpdateVisibility(bool force) {
    rt::GameObject* root = gameObject().findDeep("HintsRoot");
    if (!root) return;
    const int mode = GetHintMode();
    if (!force && mode == lastHintMode) return;
    lastHintMode = mode;
    const std::string text = HintText(mode);
    const bool shown = !text.empty();
    if (!force && lastShownState == shown && text == lastHint) return;
    root->setActive(shown);
    if (shown) {
        if (rt::Text* hint = root->getComponentInChildren<rt::Text>(true)) hint->setText(text);
    }
    lastShownState = shown;
    lastHint = text;
}

// Only the "on" swatch is coloured here, from AccentOnColor; the "off" entry gets just its label
// and keeps the colour it has.
void SettingsFooterHints::ApplyLegend() {
    if (rt::GameObject* on = gameObject().findDeep("OnColor")) {
        if (auto* swatch = on->getComponent<rt::Image>()) swatch->setColor(AccentOnColor);
        if (auto* label = on->getComponentInChildren<rt::Text>(true))
            label->setText(SettingsLocalization::Get("Settings_Toggle_On", "ON"));
    }
    if (rt::GameObject* off = gameObject().findDeep("OffColor")) {
        if (auto* label = off->getComponentInChildren<rt::Text>(true))
            label->setText(SettingsLocalization::Get("Settings_Toggle_Off", "OFF"));
    }
}

void SettingsFooterHints::onEnable() {
    UpdateVisibility(true);
    ApplyLegend();
}

void SettingsFooterHints::onLanguageChanged() {
    lastHint.clear();
    // Forced because a language change leaves the mode as it was, and the mode test would return
    // before the new text was fetched.
    UpdateVisibility(true);
    ApplyLegend();
}

}  // namespace game
