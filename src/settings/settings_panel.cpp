/*
 * Runs the settings screen from opening to closing, and builds its object tree in code. Open takes
 * a snapshot of the settings, which later tells whether anything changed and serves to undo it. A
 * close request either closes at once or, when there are changes, shows a question whose answer
 * ends in Close with keep or discard. What should happen after closing waits in
 * pendingPostCloseAction while the question is up. BuildSettingsPanel creates the objects by name,
 * and AutoWire and WireButtons find them by those same names, so a rename must be made in both
 * places.
 */
#include "settings/settings_panel.h"

#include <string>

#include "hud/main_center_ui.h"
#include "hud/message_popup_ui.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/secure_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "settings/legacy_option_modal_navigator.h"
#include "settings/settings_focus_manager.h"
#include "settings/settings_localization.h"
#include "settings/settings_row_builder.h"
#include "settings/settings_rows.h"
#include "settings/settings_runtime_applier.h"
#include "settings/settings_tab_builder.h"

namespace game {

namespace {

constexpr float kSuppressSeconds = 0.18f;

// The text component may sit on the named object or below it, so a button's name reaches its
// label. A missing object or an empty text leaves everything as it was.
void SetNamedText(rt::GameObject& root, const char* name, const char* key, const char* fallback) {
    rt::GameObject* go = root.findDeep(name);
    rt::Text* text = go ? go->getComponentInChildren<rt::Text>(true) : nullptr;
    if (!text) return;
    const std::string value = SettingsLocalization::Get(key, fallback);
    if (!value.empty()) text->setText(value);
}

// Tries the names in order and passes over an object that has the name but no Button on it.
rt::Button* ButtonNamed(rt::GameObject& root, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        rt::GameObject* go = root.findDeep(name);
        if (auto* b = go ? go->getComponent<rt::Button>() : nullptr) return b;
    }
    return nullptr;
}

}  // namespace

// The search includes inactive objects, so a panel whose awake has not yet run can be found; the
// result is kept for later calls.
SettingsPanel* SettingsPanel::Instance() {
    if (!instance_) {
        if (rt::Scene* scene = rt::Scene::current())
            if (auto* found = scene->findObjectOfType<SettingsPanel>(true)) instance_ = rt::Ref<SettingsPanel>(found);
    }
    return instance_.get();
}

// Fills only references that are still empty, so it can be called repeatedly and keeps those
// already set. The other lookups start from panelRoot, so without a root nothing more is wired.
void SettingsPanel::AutoWire() {
    if (!panelRoot) {
        if (rt::GameObject* canvas = scene().findIncludingInactive("Canvas"))
            if (rt::GameObject* screen = canvas->find(kScreenPath))
                if (rt::GameObject* root = screen->findDeep(kRootName)) panelRoot = rt::Ref<rt::GameObject>(root);
    }
    rt::GameObject* root = panelRoot.get();
    if (!root) return;
    if (!focusManager)
        if (auto* f = root->getComponentInChildren<SettingsFocusManager>(true)) focusManager = rt::Ref<SettingsFocusManager>(f);
    if (!tabBuilder)
        if (auto* t = root->getComponentInChildren<SettingsTabBuilder>(true)) tabBuilder = rt::Ref<SettingsTabBuilder>(t);
    if (!saveConfirmPopup)
        if (rt::GameObject* popup = root->findDeep("SaveConfirmPopup")) saveConfirmPopup = rt::Ref<rt::GameObject>(popup);
}

void SettingsPanel::WireButtons() {
    rt::GameObject* root = panelRoot.get();
    if (!root) return;
    // The listeners keep this reference and test it at click time, so a click does nothing once it
    // has become empty.
    rt::Ref<SettingsPanel> self(this);
    auto wire = [&](rt::Button* b, void (SettingsPanel::*handler)()) {
        if (!b) return;
        b->onClick().setListener([self, handler] {
            if (SettingsPanel* p = self.get()) (p->*handler)();
        });
    };
    wire(ButtonNamed(*root, {"Button_Back", "BackButton"}), &SettingsPanel::OnBack);
    wire(ButtonNamed(*root, {"Button_Home", "HomeButton"}), &SettingsPanel::OnHome);
    if (rt::GameObject* popup = saveConfirmPopup.get()) {
        wire(ButtonNamed(*popup, {"YesButton", "SaveButton", "ConfirmButton", "Button_Yes"}), &SettingsPanel::OnConfirmYes);
        wire(ButtonNamed(*popup, {"NoButton", "CancelButton", "DiscardButton", "Button_No"}), &SettingsPanel::OnConfirmNo);
        // Only the first backdrop with a Graphic is used. It must be a raycast target to receive
        // clicks, and it gets no transition so that pressing it does not tint the screen. A click
        // there withdraws the question and leaves the panel open with its changes.
        for (const char* name : {"ScreenDimmed", "Dimmed", "Dimmer"}) {
            rt::GameObject* dim = popup->findDeep(name);
            if (!dim || !dim->getComponent<rt::Graphic>()) continue;
            dim->getComponent<rt::Graphic>()->setRaycastTarget(true);
            rt::Button* b = dim->getOrAddComponent<rt::Button>();
            b->setTransition(rt::Selectable::Transition::None);
            wire(b, &SettingsPanel::HideSaveConfirmPopup);
            break;
        }
    }
}

void SettingsPanel::awake() {
    instance_ = rt::Ref<SettingsPanel>(this);
    AutoWire();
    // Open sets isOpen before it activates the root, so an awake set off by that activation does
    // not hide the panel again.
    if (!isOpen)
        if (rt::GameObject* root = panelRoot.get()) root->setActive(false);
}

void SettingsPanel::onEnable() {
    AutoWire();
    WireButtons();
}

void SettingsPanel::onDestroy() {
    // Cleared only when it points at this panel, so destroying another one does not lose the
    // current instance.
    if (instance_.get() == this) instance_ = {};
}

void SettingsPanel::Open() {
    if (isOpen) return;
    AutoWire();
    WireButtons();
    isOpen = true;
    lastInputCloseRequestFrame = -1;
    pendingPostCloseAction = PostCloseAction::None;
    // The baseline for the whole visit: HasChangesFrom compares against it and a discarding Close
    // restores it. The early return above keeps a second Open from replacing it with settings
    // already changed.
    openSnapshot = SettingsRepository::Snapshot();
    if (rt::GameObject* root = panelRoot.get()) {
        AdoptEntryButtons(*root);
        // An active object under an inactive parent is still not shown, so every inactive ancestor
        // is switched on as well.
        for (rt::GameObject* up = root->parent(); up; up = up->parent())
            if (!up->activeSelf()) up->setActive(true);
        root->setActive(true);
    }
    for (const rt::Ref<rt::GameObject>& go : hideWhileOpen)
        if (go) go->setActive(false);
    if (rt::GameObject* popup = saveConfirmPopup.get()) popup->setActive(false);
    if (SettingsTabBuilder* builder = tabBuilder.get()) builder->RefreshAll();
}

// Called on opening and again after the question is hidden, because the question moves the panel
// root in front of these buttons and they have to come back to the front.
void SettingsPanel::AdoptEntryButtons(rt::GameObject& root) {
    rt::GameObject* screen = root.parent();
    if (!screen) return;
    // The language row takes the language button's place.
    if (rt::GameObject* language = screen->find("LanguageButton")) language->setActive(false);
    // The key-setting and cloud buttons sit at the right end of the tab bar, over the panel.
    float right = -20.0f;
    for (const char* name : {"CloudButton", "KeySettingButton"}) {
        rt::GameObject* bt = screen->find(name);
        if (!bt) continue;
        bt->setAsLastSibling();
        rt::ui::place(bt, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {right, -10.0f}, {215.0f, 90.0f});
        if (rt::GameObject* label = bt->find("Text")) {
            rt::ui::place(label, {0.0f, 0.0f}, {1.0f, 1.0f});
            if (auto* text = label->getComponent<rt::Text>()) {
                text->setAutoSize(true);
                text->setAutoSizeRange(18.0f, 36.0f);
                text->setWrap(false);
            }
        }
        right -= 225.0f;
    }
}

void SettingsPanel::Close(bool keepChanges, PostCloseAction action) {
    if (!isOpen) return;
    // Cleared before the work below, so a Close called from within it returns at once.
    isOpen = false;
    lastInputCloseRequestFrame = -1;
    pendingPostCloseAction = PostCloseAction::None;
    // The settings go back first and are applied afterwards, so that ApplyAll works from the
    // restored values.
    if (!keepChanges && openSnapshot) {
        SettingsRepository::Restore(*openSnapshot);
        SettingsRuntimeApplier::ApplyAll();
    }
    // Saved in both cases, since a discard has also written settings by restoring them.
    rt::SecurePrefs::save();
    if (rt::GameObject* popup = saveConfirmPopup.get()) {
        // When an answer button led here, HideSaveConfirmPopup has already released the modal, and
        // this step is skipped.
        if (popup->activeSelf()) LegacyOptionModalNavigator::SetActiveFor(popup, false, {});
        popup->setActive(false);
    }
    if (rt::GameObject* root = panelRoot.get()) root->setActive(false);
    for (const rt::Ref<rt::GameObject>& go : hideWhileOpen)
        if (go) go->setActive(true);
    // Runs last, when the panel is hidden and the other objects are back. It uses the parameter
    // because the pending field was reset above.
    RunPostCloseAction(action);
}

void SettingsPanel::RunPostCloseAction(PostCloseAction action) {
    if (action == PostCloseAction::None) return;
    // The hub is searched for among inactive objects too. Every action other than None and
    // RestorePreviousTab switches the option panel off.
    MainCenterUI* hub = scene().findObjectOfType<MainCenterUI>(true);
    if (!hub) return;
    if (action == PostCloseAction::RestorePreviousTab) hub->RestorePreviousTabAfterSettings();
    else hub->SetOptionPanelOn(false);
}

void SettingsPanel::RequestCloseFromInput() {
    if (!isOpen) return;
    const std::int64_t frame = rt::Time::frameCount();
    // Several close inputs within one frame count as one request. Otherwise a second one could act
    // on the question that the first has just opened.
    if (lastInputCloseRequestFrame == frame) return;
    lastInputCloseRequestFrame = frame;
    RequestClose(PostCloseAction::CloseOptionPanel);
}

void SettingsPanel::RequestClose(PostCloseAction action) {
    if (!isOpen) return;
    // Kept in a field because the answer may come many frames later, through a button handler that
    // takes no arguments.
    pendingPostCloseAction = action;
    // With no changes there is nothing to ask or restore, so the panel closes as if keeping them.
    if (openSnapshot && SettingsRepository::HasChangesFrom(*openSnapshot)) ShowSaveConfirmPopup();
    else Close(true, action);
}

bool SettingsPanel::SaveConfirmShown() const {
    const rt::GameObject* popup = saveConfirmPopup.get();
    return popup && popup->activeSelf();
}

void SettingsPanel::ShowSaveConfirmPopup() {
    rt::GameObject* popup = saveConfirmPopup.get();
    if (!popup) {
        // With no popup to ask through, the changes are discarded. The action is passed by value,
        // so Close resetting the field does not affect it.
        Close(false, pendingPostCloseAction);
        return;
    }
    popup->setActive(true);
    // Over the screen's key-setting and cloud buttons while it asks.
    if (rt::GameObject* root = panelRoot.get()) root->setAsLastSibling();
    // The search starts at the popup because the panel's scroll area is also named "Body"; a
    // search from the root could find that one instead.
    SetNamedText(*popup, "Title", "Settings_SaveConfirm_Title", "변경된 내용이 있습니다");
    SetNamedText(*popup, "Body", "Settings_SaveConfirm_Body", "저장하시겠습니까?");
    SetNamedText(*popup, "NoButton", "Settings_Button_discard_changes", "미적용");
    SetNamedText(*popup, "YesButton", "Settings_Button_apply_changes", "적용");
    rt::Ref<SettingsPanel> self(this);
    LegacyOptionModalNavigator::SetActiveFor(popup, true, [self] {
        if (SettingsPanel* p = self.get()) p->HideSaveConfirmPopup();
    });
    // Selecting the apply button gives keyboard or gamepad navigation a starting point inside the
    // question.
    rt::EventSystem* es = rt::EventSystem::current();
    rt::Button* yes = ButtonNamed(*popup, {"YesButton", "SaveButton", "ConfirmButton", "Button_Yes"});
    if (es && yes) es->setSelected(&yes->gameObject());
}

void SettingsPanel::HideSaveConfirmPopup() {
    // Holds back the parent's input for 0.18 seconds, so the press that dismissed the question is
    // not also taken as input to the panel behind it.
    LegacyOptionModalNavigator::SuppressParentInput(kSuppressSeconds);
    if (rt::GameObject* popup = saveConfirmPopup.get()) {
        LegacyOptionModalNavigator::SetActiveFor(popup, false, {});
        popup->setActive(false);
    }
    // Only a panel that stays open needs its buttons brought forward and its tab focused again.
    if (!isOpen) return;
    if (rt::GameObject* root = panelRoot.get()) AdoptEntryButtons(*root);
    if (SettingsFocusManager* focus = focusManager.get()) focus->RefocusCurrentTab();
}

void SettingsPanel::OnConfirmYes() {
    // The action is copied before anything is hidden or closed, since Close clears the field.
    // Hiding comes before Close so that the modal is released while the panel is still open.
    const PostCloseAction action = pendingPostCloseAction;
    HideSaveConfirmPopup();
    Close(true, action);
    ShowToast();
}

void SettingsPanel::OnConfirmNo() {
    const PostCloseAction action = pendingPostCloseAction;
    HideSaveConfirmPopup();
    Close(false, action);
}

void SettingsPanel::ShowToast() {
    const std::string text = SettingsLocalization::Get(kSavedToastKey, kSavedToastFallback);
    // The message is dropped when the scene has no MessagePopupUI.
    if (auto* toast = scene().findObjectOfType<MessagePopupUI>(true)) toast->SetMessagePopup(text, 0);
}

// ------------------------------------------------------------------------------------ building

namespace {

constexpr rt::Color kPanelColor{0.035f, 0.012f, 0.098f, 0.96f};
constexpr rt::Color kTabColor{0.176471f, 0.105882f, 0.360784f, 1.0f};
constexpr rt::Color kAccent{0.980392f, 0.690196f, 0.215686f, 1.0f};
constexpr float kTabBarHeight = 110.0f;
constexpr float kFooterHeight = 80.0f;
constexpr float kRowStep = SettingsRowBuilder::kRowHeight + SettingsRowBuilder::kRowGap;

// The plate is a raycast target so that the whole area takes clicks. The label shrinks from the
// given size down to 18 to fit longer translations.
rt::GameObject* Button(rt::GameObject& parent, const char* name, rt::Color color, float size) {
    rt::GameObject* bt = rt::ui::createObject(parent, name);
    rt::ui::plate(*bt, color, true);
    bt->addComponent<rt::Button>();
    rt::Text* text = rt::ui::label(*bt, "Text", size, rt::Alignment::MiddleCenter);
    text->setAutoSize(true);
    text->setAutoSizeRange(18.0f, size);
    return bt;
}

}  // namespace

void BuildSettingsPanel(rt::GameObject& canvas) {
    rt::GameObject* screen = canvas.find(SettingsPanel::kScreenPath);
    // Does nothing when the screen is missing or already has the root, so a repeated call adds no
    // second panel.
    if (!screen || screen->findDeep(SettingsPanel::kRootName)) return;
    rt::GameObject* root = rt::ui::createObject(*screen, SettingsPanel::kRootName);
    rt::ui::place(root, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*root, kPanelColor, true);

    // The tab bar: five tabs and the indicator under the active one, the back button at the left.
    rt::GameObject* bar = rt::ui::createObject(*root, "TabBar");
    rt::ui::place(bar, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, kTabBarHeight});
    rt::GameObject* back = Button(*bar, "BackButton", kTabColor, 40.0f);
    rt::ui::place(back, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {20.0f, 0.0f}, {200.0f, 90.0f});
    back->findDeep("Text")->getComponent<rt::Text>()->setText("← 뒤로");
    for (int i = 0; i < SettingsFocusManager::kTabCount; ++i) {
        rt::GameObject* tab = Button(*bar, SettingsFocusManager::kTabButtonNames[i], kTabColor, 40.0f);
        // Tab centres lie 220 apart: -590, -370, -150, 70 and 290. At a width of 210 that leaves
        // gaps of 10, and the indicator below starts under the first tab.
        rt::ui::place(tab, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-590.0f + 220.0f * static_cast<float>(i), 0.0f},
                      {210.0f, 90.0f});
    }
    rt::GameObject* indicator = rt::ui::createObject(*bar, "TabIndicator");
    rt::ui::place(indicator, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {-590.0f, 4.0f}, {210.0f, 8.0f});
    rt::ui::plate(*indicator, kAccent, false);

    // The scrolling body: one content rectangle per tab, sized to its rows.
    rt::GameObject* view = rt::ui::createObject(*root, "Body");
    rt::ui::place(view, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::RectTransform* vr = rt::rectOf(*view);
    // The body fills the root except for 80 at the bottom for the footer and 110 + 10 = 120 at the
    // top for the tab bar and a gap.
    vr->setOffsetMin({0.0f, kFooterHeight});
    vr->setOffsetMax({0.0f, -kTabBarHeight - 10.0f});
    view->addComponent<rt::RectMask2D>();
    rt::ScrollRect* scroll = view->addComponent<rt::ScrollRect>();
    scroll->setHorizontal(false);
    scroll->setMovementType(rt::ScrollRect::MovementType::Clamped);
    for (const char* name : SettingsTabBuilder::kBodyNames) {
        rt::GameObject* body = rt::ui::createObject(*view, name);
        // The height stays 0 until the rows exist; it is set after BuildRows, from the number of
        // children.
        rt::ui::place(body, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {SettingsRowBuilder::kRowWidth, 0.0f});
    }
    SettingsTabBuilder::BuildRows(*root);
    for (const char* name : SettingsTabBuilder::kBodyNames) {
        rt::GameObject* body = view->find(name);
        rt::RectTransform* r = rt::rectOf(*body);
        // Each child counts as one row height plus gap, with 20 spare at the end. A body with 6
        // rows is 6 steps + 20 high.
        r->setSizeDelta({SettingsRowBuilder::kRowWidth, kRowStep * static_cast<float>(body->children().size()) + 20.0f});
        body->setActive(false);
    }
    scroll->setContent(rt::rectOf(*view->find(SettingsTabBuilder::kBodyNames[0])));

    // The footer hint line.
    rt::GameObject* footer = rt::ui::createObject(*root, "Footer");
    rt::ui::place(footer, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {}, {0.0f, kFooterHeight});
    rt::GameObject* hints = rt::ui::createObject(*footer, "HintsRoot");
    rt::ui::place(hints, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::label(*hints, "HintText", 30.0f, rt::Alignment::MiddleCenter);
    footer->addComponent<SettingsFooterHints>();

    // The save-or-discard question over everything, with its backdrop.
    rt::GameObject* popup = rt::ui::createObject(*root, "SaveConfirmPopup");
    rt::ui::place(popup, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::GameObject* dim = rt::ui::createObject(*popup, "ScreenDimmed");
    rt::ui::place(dim, {0.0f, 0.0f}, {1.0f, 1.0f});
    // As a raycast target the backdrop also keeps clicks from reaching the rows behind it.
    rt::ui::plate(*dim, rt::Color{0.0f, 0.0f, 0.0f, 0.7f}, true);
    rt::GameObject* box = rt::ui::createObject(*popup, "Box");
    rt::ui::place(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {900.0f, 460.0f});
    rt::ui::plate(*box, kTabColor, true);
    rt::ui::panelLabel(*box, "Title", 48.0f, {0.0f, 140.0f}, {840.0f, 80.0f});
    rt::ui::panelLabel(*box, "Body", 40.0f, {0.0f, 40.0f}, {840.0f, 80.0f});
    rt::GameObject* no = Button(*box, "NoButton", rt::Color{0.3f, 0.27f, 0.4f, 1.0f}, 44.0f);
    // The buttons span -360 to -40 and 40 to 360, which leaves 80 between them inside the 900 wide
    // box.
    rt::ui::place(no, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200.0f, -130.0f}, {320.0f, 110.0f});
    rt::GameObject* yes = Button(*box, "YesButton", kAccent, 44.0f);
    rt::ui::place(yes, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200.0f, -130.0f}, {320.0f, 110.0f});
    popup->setActive(false);

    // Added once all the named objects exist, so these components can find them from the start.
    // The root then stays inactive until Open shows it.
    root->addComponent<SettingsTabBuilder>();
    root->addComponent<SettingsFocusManager>();
    root->setActive(false);
}

}  // namespace game
