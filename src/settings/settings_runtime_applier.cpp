/*
 * Carries stored settings over to the live game. An operation typically finds its component with
 * Find, lets it re-read its setting or hands it the value, and ends in Report, which tells the
 * optional Applied callback whether the target was there. A missing target is passed over, so
 * ApplyAll can run the operations in a row in a scene that holds only some of the components. The
 * state shared between calls is the remembered render scale, which PerformanceMode needs to undo
 * its own reduction.
 */
#include "settings/settings_runtime_applier.h"

#include "effects/damage_number_set.h"
#include "effects/item_radar.h"
#include "hud/char_control_ui.h"
#include "hud/localization_manager.h"
#include "hud/main_center_ui.h"
#include "hud/notify_manager.h"
#include "input/controller_setting_ui.h"
#include "input/floating_joy_stick.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/player_prefs.h"
#include "platform/render/display.h"
#include "player/char_controller.h"
#include "player/player_info.h"
#include "settings/audio/background_music_manager.h"
#include "settings/environment_set.h"
#include "settings/display/adaptive_resolution.h"
#include "settings/display/global_light_setting.h"
#include "settings/display/iphone_reposition_panel.h"
#include "settings/settings.h"
#include "settings/settings_key.h"
#include "settings/settings_legacy_bridge.h"

namespace game {

namespace {

void Report(std::string_view operation, bool reached) {
    // Applied may be empty, and calling an empty std::function throws, hence the test.
    if (SettingsRuntimeApplier::Applied) SettingsRuntimeApplier::Applied(operation, reached);
}

// The component T anywhere in the current scene (inactive objects too when asked); nullptr
// without a scene.
template <class T>
T* Find(bool includeInactive) {
    rt::Scene* scene = rt::Scene::current();
    return scene ? scene->findObjectOfType<T>(includeInactive) : nullptr;
}

}  // namespace

void SettingsRuntimeApplier::FrameRate() {
    rt::Display::main().setTargetFrameRate(Settings::FrameRate());
    Report("FrameRate", true);
}

// Switches the render scale and the bounds of the adaptive resolution together. Reports true even
// without an AdaptiveResolution, because the display itself is always set.
void SettingsRuntimeApplier::PerformanceMode() {
    const bool on = Settings::PerformanceMode();
    // The runtime has one render scale for every world camera.
    rt::Display& display = rt::Display::main();
    // Has to come before setRenderScale: read afterwards, the reduced 0.7 would be remembered as
    // the normal scale. With 1.0 first seen, switching on sets 0.7 and switching off sets 1.0
    // again; later calls skip the read because the stored value is no longer negative.
    if (_cachedRenderScale < 0.0f) _cachedRenderScale = display.renderScale();
    display.setRenderScale(on ? kPerformanceRenderScale : _cachedRenderScale);
    if (AdaptiveResolution* governor = Find<AdaptiveResolution>(true)) {
        // Both bounds are written before RefreshSettings, so the governor refreshes with a
        // matching pair: 0.55 to 0.85 when on, 0.75 to 1.0 when off.
        governor->minScale = on ? kPerformanceAdaptiveMin : kDefaultAdaptiveMin;
        governor->maxScale = on ? kPerformanceAdaptiveMax : kDefaultAdaptiveMax;
        governor->RefreshSettings();
    }
    Report("PerformanceMode", true);
}

// The search leaves out inactive objects, so a light that is switched off counts as not reached.
void SettingsRuntimeApplier::Brightness() {
    GlobalLightSetting* light = Find<GlobalLightSetting>(false);
    if (light) light->ChangeLightIntensity();
    Report("Brightness", light != nullptr);
}

void SettingsRuntimeApplier::CameraSize() {
    EnvironmentSet* env = Find<EnvironmentSet>(false);
    if (env) env->ApplyCameraSize();
    Report("CameraSize", env != nullptr);
}

void SettingsRuntimeApplier::Resolution() {
    EnvironmentSet* env = Find<EnvironmentSet>(false);
    if (env) env->ChangeWindowResolution();
    // The joystick places itself for the new size as it does when it is enabled.
    FloatingJoyStick* joystick = Find<FloatingJoyStick>(false);
    // Only a joystick that is already enabled is switched off and on; without this test a disabled
    // one would end up enabled. The joystick does not count in the report, which depends on the
    // EnvironmentSet alone.
    if (joystick && joystick->enabled()) {
        joystick->setEnabled(false);
        joystick->setEnabled(true);
    }
    Report("Resolution", env != nullptr);
}

void SettingsRuntimeApplier::BgmVolume() {
    BackgroundMusicManager* music = Find<BackgroundMusicManager>(false);
    if (music) music->ChangeBGMvolume();
    Report("BgmVolume", music != nullptr);
}

void SettingsRuntimeApplier::AutoPickup() {
    ItemRadar* radar = Find<ItemRadar>(false);
    if (radar) radar->ChangeSmartDrop();
    Report("AutoPickup", radar != nullptr);
}

// Looks the player up by the object name "Player", so renaming that object breaks the operation.
// The report says whether the player was found, even if it has no "Arrow" below it.
void SettingsRuntimeApplier::JoystickArrow() {
    rt::Scene* scene = rt::Scene::current();
    rt::GameObject* player = scene ? scene->find("Player") : nullptr;
    if (player) {
        // The value comes from EnvironmentSet::viewArrow rather than from Settings; anything but 0
        // shows the arrow.
        const bool on = EnvironmentSet::viewArrow() != 0;
        if (rt::GameObject* arrow = player->find("Arrow")) arrow->setActive(on);
        // The direction is reset only when the arrow is shown, and after it was made active.
        if (on)
            if (auto* controller = player->getComponent<CharController>()) controller->ResetViewArrowDirection();
    }
    Report("JoystickArrow", player != nullptr);
}

void SettingsRuntimeApplier::JoystickMode() {
    FloatingJoyStick* joystick = Find<FloatingJoyStick>(false);
    if (joystick) joystick->ChangeFixedJoystick();
    Report("JoystickMode", joystick != nullptr);
}

void SettingsRuntimeApplier::LargeButton() {
    ControllerSettingUI* layout = Find<ControllerSettingUI>(false);
    if (layout) layout->ResetButtonsSize();
    Report("LargeButton", layout != nullptr);
}

void SettingsRuntimeApplier::ControllerOpacity() {
    ControllerSettingUI* layout = Find<ControllerSettingUI>(false);
    // Here the value is passed in, unlike in LargeButton and UnifiedActionButton, which call the
    // same component without one.
    if (layout) layout->ApplyControllerOpacity(Settings::ControllerOpacity());
    Report("ControllerOpacity", layout != nullptr);
}

void SettingsRuntimeApplier::UnifiedActionButton() {
    ControllerSettingUI* layout = Find<ControllerSettingUI>(false);
    if (layout) layout->RefreshAttackWithOptionFunctionVisual();
    Report("UnifiedActionButton", layout != nullptr);
}

void SettingsRuntimeApplier::QuickPresetSwap() {
    MainCenterUI* hub = Find<MainCenterUI>(true);
    if (hub) hub->SetQuickEquipmentChangeTx();
    Report("QuickPresetSwap", hub != nullptr);
}

void SettingsRuntimeApplier::Language() {
    // The legacy copy of the language is synced and the preferences are saved before the locale
    // loads. Both happen even when no LocalizationManager is found, so the choice is kept for
    // later.
    SettingsLegacyBridge::SyncChangedKeyToLegacy(SettingsKey::Language);
    rt::PlayerPrefs::save();
    LocalizationManager* localization = Find<LocalizationManager>(false);
    if (localization) localization->LoadLocale(Settings::Language(), false);
    Report("Language", localization != nullptr);
}

void SettingsRuntimeApplier::ExpBarTop() {
    IPhoneResetExpTxPosition* positioner = Find<IPhoneResetExpTxPosition>(true);
    if (positioner) positioner->SetResetExpTxPosition();
    Report("ExpBarTop", positioner != nullptr);
}

void SettingsRuntimeApplier::DamageNumberStyle() {
    // The style is a static field, so no object has to exist and the report is always true.
    DamageNumberSet::damageStyleMode = Settings::DamageNumberStyle();
    Report("DamageNumberStyle", true);
}

void SettingsRuntimeApplier::HpMpDisplayFormat() {
    PlayerInfo* player = Find<PlayerInfo>(true);
    if (player) player->RefreshHpMpText();
    Report("HpMpDisplayFormat", player != nullptr);
}

void SettingsRuntimeApplier::InventorySpace() {
    CharControlUI* hud = Find<CharControlUI>(true);
    if (hud) hud->SetNowInvenSlotNum(Settings::ShowInventorySpace());
    Report("InventorySpace", hud != nullptr);
}

void SettingsRuntimeApplier::NotifyResetIfNeeded() {
    NotifyManager* badges = Find<NotifyManager>(false);
    if (badges) {
        // The item list is checked first, so that the badge is refreshed after any reset.
        badges->CheckResetItemList();
        badges->RefreshActiveBadge();
    }
    Report("NotifyResetIfNeeded", badges != nullptr);
}

// Running an operation again with unchanged settings hands over the same values, except that
// Resolution also restarts an enabled joystick and Language saves the preferences each time.
void SettingsRuntimeApplier::ApplyAll() {
    FrameRate();
    PerformanceMode();
    Brightness();
    CameraSize();
    Resolution();
    BgmVolume();
    AutoPickup();
    JoystickArrow();
    JoystickMode();
    LargeButton();
    ControllerOpacity();
    UnifiedActionButton();
    QuickPresetSwap();
    Language();
    ExpBarTop();
    DamageNumberStyle();
    HpMpDisplayFormat();
    InventorySpace();
    NotifyResetIfNeeded();
}

}  // namespace game
