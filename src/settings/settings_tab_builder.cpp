/*
 * Creates the rows of the settings screen, connects them to the stored settings and keeps their
 * values and texts current. BuildRows makes missing rows from a table; when the screen is enabled,
 * FindBodies locates the tab bodies and WireAllTabs finds each row by its id and binds it. A
 * change on a bound row writes through Settings first and then calls the matching
 * SettingsRuntimeApplier operation, if there is one. Bound rows are collected in allRows, which
 * RefreshAll walks to show stored values again, while ApplyLocalizedText walks the bodies'
 * children instead. The row id ties everything together: object name, binding, label key, hints
 * and option texts all depend on it.
 */
#include "settings/settings_tab_builder.h"

#include <array>

#include "hud/localization_manager.h"
#include "input/controller_setting_ui.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "save/account_actions_ui.h"
#include "save/cloud_ui.h"
#include "save/nimbus_cloud_save_data.h"
#include "settings/legacy_option_modal_navigator.h"
#include "settings/setting_ui.h"
#include "settings/settings.h"
#include "settings/settings_localization.h"
#include "settings/settings_row_builder.h"
#include "settings/settings_rows.h"
#include "settings/settings_runtime_applier.h"

namespace game {

namespace {

// A row object may be named with or without this prefix: NamesRow accepts both forms and
// NormalizeRowId strips it.
constexpr std::string_view kRowPrefix = "Row_";

enum class Kind { Toggle, Segmented, Chips, Slider, Button };
// One row to create. The kind has to agree with the row type that the Wire methods ask for under
// the same id; otherwise FindRow returns nullptr and the row stays unbound.
struct RowSpec {
    // Index into kBodyNames and bodies, from 0 for gameplay to 4 for account.
    int tab;
    const char* id;
    Kind kind;
    // Has to match the number of texts that SegmentLabels or ChipLabels returns for the id, for
    // example 5 for "damage_style". It is 0 for the other kinds.
    int count;  // segments or chips
};

// The rows on screen, per tab, in screen order.
constexpr std::array<RowSpec, 38> kRows{{
    {0, "show_inventory_space", Kind::Toggle, 0},
    {0, "auto_pickup", Kind::Toggle, 0},
    {0, "smart_drop_rating", Kind::Button, 0},
    {0, "quick_preset_swap", Kind::Toggle, 0},
    {0, "screen_shake", Kind::Toggle, 0},
    {0, "dungeon_reentry_bottom", Kind::Toggle, 0},
    {0, "unified_action_button", Kind::Toggle, 0},
    {0, "vibration", Kind::Toggle, 0},
    {0, "joystick_direction_arrow", Kind::Toggle, 0},
    {0, "exp_bar_top", Kind::Toggle, 0},
    {0, "pickup_position", Kind::Segmented, 2},
    {0, "drop_alert", Kind::Chips, 3},
    {0, "badge_alert", Kind::Chips, 3},
    {0, "show_npc_chatter", Kind::Toggle, 0},
    {0, "show_damage_numbers", Kind::Toggle, 0},
    {0, "damage_style", Kind::Segmented, 5},
    {0, "hp_mp_display_format", Kind::Segmented, 2},
    {1, "brightness", Kind::Slider, 0},
    {1, "brightness_correction", Kind::Button, 0},
    {1, "wide_view", Kind::Slider, 0},
    {1, "resolution", Kind::Segmented, 3},
    {1, "frame_rate", Kind::Segmented, 2},
    {1, "performance_mode", Kind::Segmented, 2},
    {2, "sfx_volume", Kind::Slider, 0},
    {2, "bgm_volume", Kind::Slider, 0},
    {3, "joystick_mode", Kind::Segmented, 3},
    {3, "large_button", Kind::Toggle, 0},
    {3, "controller_opacity", Kind::Slider, 0},
    {3, "controller_layout", Kind::Button, 0},
    {4, "language", Kind::Button, 0},
    {4, "cloud_sync", Kind::Button, 0},
    {4, "account_logout", Kind::Button, 0},
    {4, "account_delete", Kind::Button, 0},
    {4, "support", Kind::Button, 0},
    {4, "terms", Kind::Button, 0},
    {4, "privacy", Kind::Button, 0},
    {4, "quit_game", Kind::Button, 0},
    {4, "", Kind::Button, 0},  // end
}};

bool NamesRow(const rt::GameObject& go, std::string_view id) {
    const std::string& name = go.name();
    // The whole name has to match, so "Row_language" and "language" name the row "language", but
    // "Row_language2" does not.
    return name == id || (name.size() == id.size() + kRowPrefix.size() && name.starts_with(kRowPrefix) &&
                          std::string_view(name).substr(kRowPrefix.size()) == id);
}

// The first object below `root` (depth first, inactive included) naming row `id`.
rt::GameObject* FindRowObject(rt::GameObject& root, std::string_view id) {
    for (rt::GameObject* child : root.children()) {
        // The child itself is tested before its descendants, so an outer object wins over one of
        // the same name nested inside it.
        if (NamesRow(*child, id)) return child;
        if (rt::GameObject* found = FindRowObject(*child, id)) return found;
    }
    return nullptr;
}

std::string Get(const char* key, const char* fallback) { return SettingsLocalization::Get(key, fallback); }

// Writes `text` into the first text below the object `name` under `root`.
void LocalizeNamedText(rt::GameObject& root, const char* name, const char* key, const char* fallback) {
    rt::GameObject* go = root.findDeep(name);
    if (!go) return;
    // A text on the object itself is preferred; otherwise the first one below it is used, even if
    // inactive, as with a button whose caption is a child. Without an object or a text nothing
    // happens.
    rt::Text* text = go->getComponent<rt::Text>();
    if (!text) text = go->getComponentInChildren<rt::Text>(true);
    if (text) text->setText(Get(key, fallback));
}

// A chip setter flips one bit through the mask; the row passes the whole new mask.
void ApplyThen(void (*applier)()) {
    // Rows whose setting needs no immediate action pass nullptr here.
    if (applier) applier();
}

}  // namespace

// Turns "Row_language" into "language"; a name without the prefix comes back unchanged.
std::string SettingsTabBuilder::NormalizeRowId(std::string_view name) {
    if (name.starts_with(kRowPrefix)) return std::string(name.substr(kRowPrefix.size()));
    return std::string(name);
}

// Can be called again on the same root, because a row that already exists is kept and only missing
// ones are created. It creates objects only; binding them is left to WireAllTabs.
void SettingsTabBuilder::BuildRows(rt::GameObject& root) {
    for (const RowSpec& spec : kRows) {
        // The last table entry has an empty id and ends the loop, so a row added after it would
        // never be built.
        if (!*spec.id) break;
        rt::GameObject* body = root.findDeep(kBodyNames[spec.tab]);
        // The search covers the whole body, so a row nested inside another object also counts as
        // present.
        if (!body || FindRowObject(*body, spec.id)) continue;
        switch (spec.kind) {
            case Kind::Toggle: SettingsRowBuilder::Toggle(*body, spec.id); break;
            case Kind::Segmented: SettingsRowBuilder::Segmented(*body, spec.id, spec.count); break;
            case Kind::Chips: SettingsRowBuilder::Chips(*body, spec.id, spec.count); break;
            case Kind::Slider: SettingsRowBuilder::Slider(*body, spec.id); break;
            case Kind::Button: SettingsRowBuilder::Button(*body, spec.id); break;
        }
    }
    // Linking waits until all rows exist and covers those that were there before. Only direct
    // children of a body take part, in child order.
    for (const char* name : kBodyNames) {
        rt::GameObject* body = root.findDeep(name);
        if (!body) continue;
        std::vector<SettingsRowBase*> rows;
        for (rt::GameObject* child : body->children())
            if (auto* row = child->getComponent<SettingsRowBase>()) rows.push_back(row);
        SettingsRowBuilder::LinkVertical(rows);
    }
}

void SettingsTabBuilder::awake() { FindBodies(); }

// Binding happens the first time only, since wired stays set. Values and texts are brought up to
// date on every enable, because settings or language may have changed while the screen was hidden.
void SettingsTabBuilder::onEnable() {
    FindBodies();
    if (!wired) {
        WireAllTabs();
        wired = true;
    }
    RefreshAll();
    ApplyLocalizedText();
}

void SettingsTabBuilder::onLanguageChanged() {
    // A hidden screen can skip the work, as onEnable applies the texts when it is shown again.
    if (!gameObject().activeInHierarchy()) return;
    ApplyLocalizedText();
    RefreshAll();
}

void SettingsTabBuilder::FindBodies() {
    // A body that is not found leaves its earlier reference in place.
    for (int i = 0; i < kTabCount; ++i)
        if (rt::GameObject* body = gameObject().findDeep(kBodyNames[i])) bodies[i] = rt::Ref<rt::GameObject>(body);
}

// Finds the row object by name and then asks it for the wanted row type. The result is nullptr
// when the body, the object or a component of that type is missing, and callers then skip the row.
template <class Row>
Row* SettingsTabBuilder::FindRow(int tab, std::string_view id) const {
    rt::GameObject* body = bodies[tab].get();
    rt::GameObject* go = body ? FindRowObject(*body, id) : nullptr;
    return go ? go->getComponent<Row>() : nullptr;
}

// Makes a bound row visible and adds it to the list that RefreshAll walks. A row that was never
// bound is not activated here and is not refreshed.
void SettingsTabBuilder::Track(SettingsRowBase* row) {
    row->gameObject().setActive(true);
    allRows.emplace_back(row);
}

// The bodies have to be known before any FindRow, and the list is emptied so that wiring again
// does not hold rows twice. Texts come last because WireAccount may have created rows that have no
// label yet.
void SettingsTabBuilder::WireAllTabs() {
    FindBodies();
    allRows.clear();
    WireGameplay();
    WireDisplay();
    WireSound();
    WireControl();
    WireAccount();
    ApplyLocalizedText();
}

// Prop is pasted into both accessor names: AutoPickup gives Settings::AutoPickup() and
// Settings::SetAutoPickup(v). The setter runs before the applier because the applier reads the
// stored setting. The lambdas capture nothing, so id, Prop and applier must be usable without
// local variables.
#define BIND_TOGGLE(tab, id, Prop, applier)                                                  \
    if (auto* row = FindRow<SettingsToggleRow>(tab, id)) {                                   \
        row->Bind([] { return Settings::Prop(); },                                           \
                  [](bool v) {                                                               \
                      Settings::Set##Prop(v);                                                \
                      ApplyThen(applier);                                                    \
                  });                                                                        \
        Track(row);                                                                          \
    }
// Works like BIND_TOGGLE for int values: a segment index, a slider position or a whole chip mask.
// Extra arguments go in front of the getter, so ending with 1, 5 yields Bind(1, 5, getter,
// setter), the range of a slider. __VA_OPT__ adds the comma only when there are such arguments, so
// segmented and chip rows can leave them out.
#define BIND_INT(RowType, tab, id, Prop, applier, ...)                                       \
    if (auto* row = FindRow<RowType>(tab, id)) {                                             \
        row->Bind(__VA_ARGS__ __VA_OPT__(, )[] { return Settings::Prop(); },                 \
                  [](int v) {                                                                \
                      Settings::Set##Prop(v);                                                \
                      ApplyThen(applier);                                                    \
                  });                                                                        \
        Track(row);                                                                          \
    }

void SettingsTabBuilder::WireGameplay() {
    using A = SettingsRuntimeApplier;
    BIND_TOGGLE(0, "show_inventory_space", ShowInventorySpace, &A::InventorySpace)
    BIND_TOGGLE(0, "auto_pickup", AutoPickup, &A::AutoPickup)
    if (auto* row = FindRow<SettingsButtonRow>(0, "smart_drop_rating")) {
        // The handler stays with the row and may run after this builder is gone, so it holds a Ref
        // and tests it on each press instead of capturing this.
        rt::Ref<SettingsTabBuilder> self(this);
        row->Bind([self] {
            if (SettingsTabBuilder* b = self.get()) b->OpenSmartDropRating();
        });
        row->SetButtonLabel(ButtonLabel("smart_drop_rating"));
        Track(row);
    }
    // Rows here that pass nullptr only store their value; the others also update the running game
    // at once.
    BIND_TOGGLE(0, "quick_preset_swap", QuickPresetSwap, &A::QuickPresetSwap)
    BIND_TOGGLE(0, "screen_shake", ScreenShake, nullptr)
    BIND_TOGGLE(0, "dungeon_reentry_bottom", DungeonReentryBottom, nullptr)
    BIND_TOGGLE(0, "unified_action_button", UnifiedActionButton, &A::UnifiedActionButton)
    BIND_TOGGLE(0, "vibration", Vibration, nullptr)
    BIND_TOGGLE(0, "joystick_direction_arrow", JoystickDirectionArrow, &A::JoystickArrow)
    BIND_TOGGLE(0, "exp_bar_top", ExpBarTop, &A::ExpBarTop)
    BIND_INT(SettingsSegmentedRow, 0, "pickup_position", PickupPosition, nullptr)
    BIND_INT(SettingsChipRow, 0, "drop_alert", DropAlertMask, &A::NotifyResetIfNeeded)
    BIND_INT(SettingsChipRow, 0, "badge_alert", BadgeAlertMask, &A::NotifyResetIfNeeded)
    BIND_TOGGLE(0, "show_npc_chatter", ShowNpcChatter, nullptr)
    BIND_TOGGLE(0, "show_damage_numbers", ShowDamageNumbers, nullptr)
    BIND_INT(SettingsSegmentedRow, 0, "damage_style", DamageNumberStyle, &A::DamageNumberStyle)
    BIND_INT(SettingsSegmentedRow, 0, HpMpDisplayFormatRowId, HpMpDisplayFormat, &A::HpMpDisplayFormat)
}

void SettingsTabBuilder::WireDisplay() {
    using A = SettingsRuntimeApplier;
    // The slider covers 1 to 5, and the tab's default of 3 lies in its middle.
    BIND_INT(SettingsSliderRow, 1, "brightness", Brightness, &A::Brightness, 1, 5)
    if (auto* row = FindRow<SettingsButtonRow>(1, "brightness_correction")) {
        rt::Ref<SettingsTabBuilder> self(this);
        row->Bind([self] {
            if (SettingsTabBuilder* b = self.get()) b->OpenBrightnessCorrection();
        });
        row->SetButtonLabel(ButtonLabel("brightness_correction"));
        Track(row);
    }
    BIND_INT(SettingsSliderRow, 1, "wide_view", WideView, &A::CameraSize, 1, 3)
    BIND_INT(SettingsSegmentedRow, 1, "resolution", ResolutionIndex, &A::Resolution)
    if (auto* row = FindRow<SettingsSegmentedRow>(1, "frame_rate")) {
        // The setting holds frames per second while the row works with segments: 30 is segment 0
        // and any other value shows as segment 1. Choosing segment 0 stores 30, and anything else
        // stores 60. The order has to match the "30", "60" of SegmentLabels.
        row->Bind([] { return Settings::FrameRate() == 30 ? 0 : 1; },
                  [](int segment) {
                      Settings::SetFrameRate(segment == 0 ? 30 : 60);
                      SettingsRuntimeApplier::FrameRate();
                  });
        Track(row);
    }
    if (auto* row = FindRow<SettingsSegmentedRow>(1, "performance_mode")) {
        // Segment 0 is off and segment 1 is on, in the order of the labels from SegmentLabels.
        row->Bind([] { return Settings::PerformanceMode() ? 1 : 0; },
                  [](int segment) {
                      Settings::SetPerformanceMode(segment == 1);
                      SettingsRuntimeApplier::PerformanceMode();
                  });
        Track(row);
    }
}

void SettingsTabBuilder::WireSound() {
    using A = SettingsRuntimeApplier;
    // Sound effects read their level each time they play.
    BIND_INT(SettingsSliderRow, 2, "sfx_volume", SfxVolume, nullptr, 0, 10)
    BIND_INT(SettingsSliderRow, 2, "bgm_volume", BgmVolume, &A::BgmVolume, 0, 10)
}

void SettingsTabBuilder::WireControl() {
    using A = SettingsRuntimeApplier;
    BIND_INT(SettingsSegmentedRow, 3, "joystick_mode", JoystickMode, &A::JoystickMode)
    BIND_TOGGLE(3, "large_button", LargeButton, &A::LargeButton)
    BIND_INT(SettingsSliderRow, 3, "controller_opacity", ControllerOpacity, &A::ControllerOpacity, 0, 100)
    if (auto* row = FindRow<SettingsButtonRow>(3, "controller_layout")) {
        // The on-screen layout editor of the controller settings panel.
        row->Bind([self = rt::Ref<SettingsTabBuilder>(this)] {
            // The panel is looked up at the time of the press, inactive objects included, so it
            // need not exist when the row is bound. If the builder or the panel is gone, the press
            // does nothing.
            SettingsTabBuilder* b = self.get();
            if (auto* layout = b ? b->scene().findObjectOfType<ControllerSettingUI>(true) : nullptr)
                layout->OpenControllerLayoutPanel();
        });
        row->SetButtonLabel(ButtonLabel("controller_layout"));
        Track(row);
    }
}

// Adds an account button to a body that lacks it, directly after the row afterId. Nothing happens
// if the row exists already, as it does after BuildRows, or if there is no "cloud_sync" row to
// show where it belongs.
void SettingsTabBuilder::EnsureAccountActionRow(std::string_view id, std::string_view afterId) {
    rt::GameObject* body = bodies[4].get();
    if (!body || FindRowObject(*body, id)) return;
    rt::GameObject* source = FindRowObject(*body, "cloud_sync");
    if (!source || !source->parent()) return;
    // A row of the template's kind and look, made by the same builder (a copy of the object
    // would share the template's widget references).
    rt::GameObject* copy = &SettingsRowBuilder::Button(*source->parent(), id)->gameObject();
    copy->setActive(true);
    // The new row is moved only if afterId names a sibling; otherwise it stays where the builder
    // put it. After a row at sibling index 1 it gets index 2, and the rows behind it shift by one.
    if (rt::GameObject* after = FindRowObject(*body, afterId); after && after->parent() == copy->parent())
        copy->setSiblingIndex(after->siblingIndex() + 1);
    // The rows stand one under another by their order, and the body grows by the new row.
    rt::GameObject* parent = copy->parent();
    std::vector<SettingsRowBase*> rows;
    const float step = SettingsRowBuilder::kRowHeight + SettingsRowBuilder::kRowGap;
    int index = 0;
    for (rt::GameObject* child : parent->children()) {
        if (auto* row = child->getComponent<SettingsRowBase>()) rows.push_back(row);
        // The child at index i is placed at y = -i * step, so the first sits at 0 and the third at
        // -2 * step. The index also advances for children that are not rows, such as a divider,
        // which therefore take up a full slot.
        if (rt::RectTransform* r = rt::rectOf(*child)) r->setAnchoredPosition({0.0f, -static_cast<float>(index) * step});
        ++index;
    }
    if (rt::RectTransform* r = rt::rectOf(*parent))
        r->setSizeDelta({r->sizeDelta().x, r->sizeDelta().y + step});
    // The chain is rebuilt from the new order; without this the added row would not be part of it.
    SettingsRowBuilder::LinkVertical(rows);
}

void SettingsTabBuilder::WireAccount() {
    rt::Ref<SettingsTabBuilder> self(this);
    // The order of these two calls matters: the delete row is placed after the logout row, which
    // the first call may have only just created.
    EnsureAccountActionRow("account_logout", "cloud_sync");
    EnsureAccountActionRow("account_delete", "account_logout");
    // Both rows share one handler, and the captured flag tells AccountActionsUI which action was
    // asked for.
    for (const bool deleting : {false, true}) {
        if (auto* row = FindRow<SettingsButtonRow>(4, deleting ? "account_delete" : "account_logout")) {
            row->Bind([self, deleting] {
                SettingsTabBuilder* b = self.get();
                if (!b) return;
                AccountActionsUI::Show(b->scene().findObjectOfType<NimbusCloudSaveData>(true), deleting);
            });
            row->SetButtonLabel(ButtonLabel(deleting ? "account_delete" : "account_logout"));
            Track(row);
        }
    }
    // Binds a button to a member function. The inner lambda copies self and action because it
    // outlives this call, while the outer one may capture by reference since it is used only
    // inside this method.
    auto bind = [&](const char* id, void (SettingsTabBuilder::*action)()) {
        if (auto* row = FindRow<SettingsButtonRow>(4, id)) {
            row->Bind([self, action] {
                if (SettingsTabBuilder* b = self.get()) (b->*action)();
            });
            row->SetButtonLabel(ButtonLabel(id));
            Track(row);
        }
    };
    bind("language", &SettingsTabBuilder::OpenLanguage);
    if (auto* row = FindRow<SettingsButtonRow>(4, "cloud_sync")) {
        row->Bind([self] {
            SettingsTabBuilder* b = self.get();
            if (!b) return;
            if (auto* cloud = b->scene().findObjectOfType<CloudUI>(true)) cloud->SetCloudPanelOn(true);
        });
        row->SetButtonLabel(ButtonLabel("cloud_sync"));
        Track(row);
    }
    bind("support", &SettingsTabBuilder::OpenSupport);
    if (auto* row = FindRow<SettingsButtonRow>(4, "terms")) {
        row->Bind([self] {
            SettingsTabBuilder* b = self.get();
            if (!b) return;
            // With a CloudUI in the scene its own terms view is used; the address in termsUrl
            // serves only when there is none. The privacy row follows the same pattern.
            if (auto* cloud = b->scene().findObjectOfType<CloudUI>(true)) cloud->ClickUseRoleButton();
            else b->OpenUrl(b->termsUrl, "terms");
        });
        row->SetButtonLabel(ButtonLabel("terms"));
        Track(row);
    }
    if (auto* row = FindRow<SettingsButtonRow>(4, "privacy")) {
        row->Bind([self] {
            SettingsTabBuilder* b = self.get();
            if (!b) return;
            if (auto* cloud = b->scene().findObjectOfType<CloudUI>(true)) cloud->ClickPrivacyButton();
            else b->OpenUrl(b->privacyUrl, "privacy");
        });
        row->SetButtonLabel(ButtonLabel("privacy"));
        Track(row);
    }
    if (auto* row = FindRow<SettingsButtonRow>(4, "quit_game")) {
        // No question; the runtime's orderly exit writes pending saves before the program ends.
        row->Bind([] { rt::Application::requestQuit(); });
        row->SetButtonLabel(ButtonLabel("quit_game"));
        Track(row);
    }
}

#undef BIND_TOGGLE
#undef BIND_INT

// An empty address, or one containing "example.", counts as not set: a warning naming the document
// is logged and nothing is opened.
void SettingsTabBuilder::OpenUrl(const std::string& url, const char* what) {
    if (url.empty() || url.find("example.") != std::string::npos) {
        rt::Log::warning(std::string("[SettingsTabBuilder] no ") + what + " address is set; nothing opens.");
        return;
    }
    rt::Application::openUrl(url);
}

void SettingsTabBuilder::OpenSmartDropRating() {
    if (auto* ui = scene().findObjectOfType<SettingUI>(true)) {
        // The click is passed on only while the popup's flag is off, so a press never reaches a
        // popup that is already open. The brightness and support methods test their own flags
        // likewise.
        if (!ui->smartDropRatingPopupOn) ui->ClickSmartDropRatingPanel();
    }
}

void SettingsTabBuilder::OpenBrightnessCorrection() {
    if (auto* ui = scene().findObjectOfType<SettingUI>(true)) {
        if (!ui->lightErrorForceFixedPopupOn) ui->LightErrorForceFixedPopup();
    }
}

void SettingsTabBuilder::OpenSupport() {
    if (auto* ui = scene().findObjectOfType<SettingUI>(true)) {
        if (!ui->contectPopupOn) ui->ClickContectButton();
    }
}

void SettingsTabBuilder::OpenLanguage() {
    if (auto* manager = scene().findObjectOfType<LocalizationManager>(true)) manager->SetLocalizationPanel();
}

// Each value row type is cast to in turn to reach its Refresh. Button rows match none of the casts
// and are passed over, as they show no stored value. A reference whose row is gone is skipped.
void SettingsTabBuilder::RefreshAll() {
    for (const rt::Ref<SettingsRowBase>& ref : allRows) {
        SettingsRowBase* row = ref.get();
        if (!row) continue;
        if (auto* t = dynamic_cast<SettingsToggleRow*>(row)) t->Refresh();
        else if (auto* s = dynamic_cast<SettingsSegmentedRow*>(row)) s->Refresh();
        else if (auto* c = dynamic_cast<SettingsChipRow*>(row)) c->Refresh();
        else if (auto* l = dynamic_cast<SettingsSliderRow*>(row)) l->Refresh();
    }
}

// Binds everything again at once instead of waiting for the next onEnable, for example after row
// objects were replaced. wired is set again at the end so that onEnable does not repeat the work.
void SettingsTabBuilder::InvalidateWiring() {
    allRows.clear();
    wired = false;
    WireAllTabs();
    wired = true;
    RefreshAll();
    ApplyLocalizedText();
}

// Writes the defaults straight through Settings, past the row handlers. The rows therefore have to
// be refreshed and the running game updated afterwards, which ApplyAll does for all settings and
// not only this tab's. A tab without a case, such as the account tab 4, changes no setting but
// still runs both steps.
void SettingsTabBuilder::ResetCurrentTabToDefaults(int tabIndex) {
    switch (tabIndex) {
        case 0:
            Settings::SetAutoPickup(true);
            Settings::SetUnifiedActionButton(false);
            Settings::SetQuickPresetSwap(true);
            Settings::SetScreenShake(true);
            Settings::SetVibration(true);
            Settings::SetJoystickDirectionArrow(false);
            Settings::SetExpBarTop(false);
            Settings::SetDungeonReentryBottom(true);
            Settings::SetPickupPosition(0);
            Settings::SetShowInventorySpace(false);
            // These masks hold one bit per choice: 3 is binary 011 and sets the two lowest bits,
            // while 7 is binary 111 and sets all three.
            Settings::SetDropAlertMask(3);
            Settings::SetBadgeAlertMask(7);
            Settings::SetShowNpcChatter(true);
            Settings::SetShowDamageNumbers(true);
            // Values of segmented rows count from 0, so 1 selects the second label of
            // "damage_style".
            Settings::SetDamageNumberStyle(1);
            Settings::SetHpMpDisplayFormat(0);
            break;
        case 1:
            Settings::SetBrightness(3);
            Settings::SetWideView(2);
            // Given as a size here, although the row works with an index; it corresponds to the
            // middle label, 720p.
            Settings::SetResolution("1280x720");
            Settings::SetFrameRate(60);
            // Fullscreen has no row in the table but is reset along with this tab, as gamepad
            // vibration is with tab 3.
            Settings::SetFullscreen(0);
            break;
        case 2:
            Settings::SetSfxVolume(5);
            Settings::SetBgmVolume(5);
            break;
        case 3:
            Settings::SetJoystickMode(0);
            Settings::SetLargeButton(false);
            Settings::SetGamepadVibration(true);
            Settings::SetControllerOpacity(80);
            break;
        default: break;
    }
    RefreshAll();
    SettingsRuntimeApplier::ApplyAll();
}

// ------------------------------------------------------------------------------------ texts

std::string SettingsTabBuilder::RowLabel(std::string_view id, std::string_view current) {
    // The two account actions take their label from AccountActionText, the same source ButtonLabel
    // uses, and so never reach the key lookup below.
    if (id == "account_logout") return AccountActionText::Get("logout");
    if (id == "account_delete") return AccountActionText::Get("delete");
    // The key is the common label prefix followed by the id, so a new row needs a text under that
    // key.
    const std::string key = std::string(SettingsRowBuilder::kLabelKeyPrefix) + std::string(id);
    if (id == HpMpDisplayFormatRowId) return SettingsLocalization::Get(key, "체력 / 마나(HP / MP)");
    // The label now on the row serves as the fallback, so a missing text leaves it as it is.
    return SettingsLocalization::Get(key, current);
}

std::string SettingsTabBuilder::RowHint(std::string_view id) {
    struct H {
        const char* id;
        const char* key;
        const char* fallback;
    };
    static constexpr H kHints[] = {
        {"joystick_direction_arrow", "Settings_Hint_joystick_direction_arrow", "캐릭터 진행 방향 화살표"},
        {"drop_alert", "Settings_Hint_drop_alert", "아이템 드롭 시"},
        {"badge_alert", "Settings_Hint_badge_alert", "우상단 뱃지"},
        {"performance_mode", "Settings_Hint_performance_mode", "저사양 기기용"},
        {"show_inventory_space", "Settings_Hint_show_inventory_space", "화면에 장비 수 / 최대 공간 표시"},
    };
    for (const H& h : kHints)
        if (id == h.id) return Get(h.key, h.fallback);
    // Rows without an entry get an empty hint, which ApplyLocalizedText still passes to SetHint.
    return {};
}

// The position of a text is the segment index, so reordering a list changes what each stored value
// appears to mean. An unknown id gives an empty list, and the caller then leaves the row's labels
// alone.
std::vector<std::string> SettingsTabBuilder::SegmentLabels(std::string_view id) {
    if (id == "resolution")
        return {Get("Settings_Option_resolution_low", "하 480p"), Get("Settings_Option_resolution_mid", "중 720p"),
                Get("Settings_Option_resolution_high", "상 1080p")};
    if (id == "fullscreen")
        return {Get("Settings_Option_fullscreen_on", "전체화면"), Get("Settings_Option_fullscreen_off", "창 모드")};
    if (id == "damage_style")
        return {Get("Settings_Option_dmgstyle_legacy", "기존"), Get("Settings_Option_dmgstyle_impact", "임팩트"),
                Get("Settings_Option_dmgstyle_accrue", "누적"), Get("Settings_Option_dmgstyle_stack", "스택"),
                Get("Settings_Option_dmgstyle_simple", "심플")};
    // Two keys are tried for each text: the option key first, then a shared one such as
    // "HalfFixed" with the Korean word as last resort. The c_str() pointers stay valid because the
    // temporary strings live until the end of the full expression.
    if (id == "joystick_mode")
        return {Get("Settings_Option_joystick_semifixed", Get("HalfFixed", "반고정").c_str()),
                Get("Settings_Option_joystick_fixed", Get("Fixed", "고정").c_str()),
                Get("Settings_Option_joystick_floating", Get("Floating", "이동").c_str())};
    if (id == "pickup_position")
        return {Get("Settings_Option_map_left", "맵 좌측"), Get("Settings_Option_map_bottom", "맵 하단")};
    if (id == "performance_mode") return {Get("Settings_Option_off", "OFF"), Get("Settings_Option_on", "ON")};
    if (id == HpMpDisplayFormatRowId)
        return {Get("Settings_Option_normal", "일반"), Get("Settings_Option_compact", "축약")};
    if (id == "frame_rate") return {"30", "60"};
    return {};
}

std::vector<std::string> SettingsTabBuilder::ChipLabels(std::string_view id) {
    // Three texts for each id, equal to the chip count in kRows.
    if (id == "drop_alert")
        return {Get("Settings_Option_drop_loot", "전리품"), Get("Settings_Option_drop_equipment", "장비"),
                Get("Settings_Option_drop_special", "특별")};
    if (id == "badge_alert")
        return {Get("Settings_Option_badge_magic", "마법"), Get("Settings_Option_badge_relic", "유물"),
                Get("Settings_Option_badge_item", "아이템")};
    return {};
}

std::string SettingsTabBuilder::ButtonLabel(std::string_view id) {
    if (id == "terms" || id == "privacy") return Get("Settings_Button_view", "보기");
    if (id == "support") return Get("Settings_Button_open", "열기");
    if (id == "language") return Get("NowLanguage", "한국어");
    if (id == "quit_game") return Get("Settings_Button_quit", "종료");
    if (id == "cloud_sync") return Get("Settings_Button_manage", "관리");
    if (id == "account_logout") return AccountActionText::Get("logout");
    if (id == "account_delete") return AccountActionText::Get("delete");
    // Reached by the remaining buttons: smart drop rating, brightness correction and controller
    // layout.
    return Get("Settings_Button_change", "변경");
}

// Sets the texts on every row that is a direct child of a body, bound or not. It relies on the
// bodies found earlier and can be repeated at any time, since it changes texts only.
void SettingsTabBuilder::ApplyLocalizedText() {
    LocalizeNamedText(gameObject(), "Title", "Settings_Title", "설정");
    LocalizeNamedText(gameObject(), "BackButton", "Settings_Button_back", "← 뒤로");
    for (const rt::Ref<rt::GameObject>& ref : bodies) {
        rt::GameObject* body = ref.get();
        if (!body) continue;
        for (rt::GameObject* child : body->children()) {
            auto* row = child->getComponent<SettingsRowBase>();
            if (!row) continue;
            // The object's name is the only source of the id here, so a renamed row loses its
            // translated texts.
            const std::string id = NormalizeRowId(child->name());
            row->SetLabel(RowLabel(id, row->Label()));
            row->SetHint(RowHint(id));
            if (auto* b = dynamic_cast<SettingsButtonRow*>(row)) {
                b->SetButtonLabel(ButtonLabel(id));
            } else if (auto* s = dynamic_cast<SettingsSegmentedRow*>(row)) {
                const std::vector<std::string> labels = SegmentLabels(id);
                // The vector lives only inside this block, so the pointer is good for the duration
                // of the call and no longer.
                if (!labels.empty()) s->SetSegmentLabels(&labels);
            } else if (auto* c = dynamic_cast<SettingsChipRow*>(row)) {
                const std::vector<std::string> labels = ChipLabels(id);
                if (!labels.empty()) c->SetChipLabels(&labels);
            }
        }
        // Each body is asked for all three dividers; those it does not contain are skipped inside
        // LocalizeNamedText.
        LocalizeNamedText(*body, "Divider_display", "Settings_Divider_Display", "── 표시 ──");
        LocalizeNamedText(*body, "Divider_drop_alert", "Settings_Divider_Notifications", "── 알림 ──");
        LocalizeNamedText(*body, "Divider_quit_game", "Settings_Divider_Other", "── 기타 ──");
    }
}

}  // namespace game
