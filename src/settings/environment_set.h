// The environment component on "GameManager" and the older names of the player's settings.
//
// The facade: static properties under the names older code reads (fxLv, shake, viewArrow, the
// drop-alert and badge bits, ...). Every read goes to the store; every write goes through the
// Settings property, so it is stored only when it changed, mirrored to its older key and
// announced. The four pick-up rarity flags are not settings: they are read and written straight
// in the protected store (no notice, no mirror).
//
// The component, when it is created (and again from SetInfoWithCloud after a cloud load or an
// import has rewritten the stores): loads the settings (migration when needed, full mirror),
// reads the brightness correction, turns vertical sync off, keeps the screen awake, sets the
// frame rate, requests the resolution and fits "Canvas" and "Canvas2", sets the camera zoom,
// shows the player's aim arrow by its setting and starts the play-time counter. Before the first
// frame it applies the performance mode. Every frame it retries the phone's immersive mode when
// attempts are due and, when the screen size changed, sets the camera zoom again.
//
// Play time. A real-time routine (it runs while a panel pauses the game, not while the
// application is in the background) adds one second a second while the cloud start-up lets the
// device's data count: the cloud component on this host is ready, not busy and waits for nothing,
// no account transition or reset is pending and no cloud load is applied or marked. The seconds
// are kept in memory and stored to the protected int "PlayTime" every 30 s of real time, when the
// game goes to the background or loses focus, when it quits and when the component is disabled
// or destroyed: a commit of the whole store every second would cost a phone a file write a
// second. GetPlayTime always includes the seconds not stored yet. Seconds counted before a cloud
// load are dropped with the progress the load replaces (SetInfoWithCloud), and none are stored
// while a load writes the stores.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/static_resets.h"
#include "platform/data/secure_prefs.h"
#include "settings/settings.h"
#include "settings/settings_key.h"

namespace game {

class EnvironmentSet : public rt::Component {
public:
    // --- The facade ---
    static int fxLv() { return Settings::SfxVolume(); }
    static void setFxLv(int v) { Settings::SetSfxVolume(Settings::ClampVolume(v)); }
    static int bgmLv() { return Settings::BgmVolume(); }
    static void setBgmLv(int v) { Settings::SetBgmVolume(Settings::ClampVolume(v)); }
    static int lightLv() { return Settings::Brightness(); }
    static void setLightLv(int v) { Settings::SetBrightness(v); }
    static int cameraSizeLv() { return Settings::WideView(); }
    static void setCameraSizeLv(int v) { Settings::SetWideView(v); }
    static int fixedJoystick() { return Settings::JoystickMode(); }
    static void setFixedJoystick(int v) { Settings::SetJoystickMode(v); }

    // The on/off settings as 0 or 1; a write turns the setting on for any value but 0.
    static constexpr const char* ScreenShakeKey = SettingsKey::ScreenShake;
    static int shake() { return Settings::ScreenShake() ? 1 : 0; }
    static void setShake(int v) { Settings::SetScreenShake(v != 0); }
    static constexpr const char* VibrationKey = SettingsKey::Vibration;
    static int vibration() { return Settings::Vibration() ? 1 : 0; }
    static void setVibration(int v) { Settings::SetVibration(v != 0); }
    static constexpr const char* SmartDropKey = SettingsKey::AutoPickup;
    static int smartDrop() { return Settings::AutoPickup() ? 1 : 0; }
    static void setSmartDrop(int v) { Settings::SetAutoPickup(v != 0); }
    // 1 shows the aim arrow of the joystick direction.
    static int viewArrow() { return Settings::JoystickDirectionArrow() ? 1 : 0; }
    static void setViewArrow(int v) { Settings::SetJoystickDirectionArrow(v != 0); }

    // New-item badges for other items (bit 0), for equipment (bit 1) and for items of unique
    // rarity or better (bit 2) of the drop-alert mask; a write sets its bit to value AND 1.
    static constexpr const char* DropAlertMaskKey = SettingsKey::DropAlertMask;
    static int itemEtcNotify() { return MaskBit(Settings::DropAlertMask(), 0); }
    static void setItemEtcNotify(int v) { Settings::SetDropAlertMask(WithBit(Settings::DropAlertMask(), 0, v)); }
    static int itemEquipmentNotify() { return MaskBit(Settings::DropAlertMask(), 1); }
    static void setItemEquipmentNotify(int v) { Settings::SetDropAlertMask(WithBit(Settings::DropAlertMask(), 1, v)); }
    static int itemUniqueNotify() { return MaskBit(Settings::DropAlertMask(), 2); }
    static void setItemUniqueNotify(int v) { Settings::SetDropAlertMask(WithBit(Settings::DropAlertMask(), 2, v)); }

    // Which reasons the menu button's badge shows: skill points (bit 0), an upgradable artifact
    // (bit 1), new items or a free weapon slot (bit 2) of the badge-alert mask.
    static constexpr const char* BadgeAlertMaskKey = SettingsKey::BadgeAlertMask;
    static int skillPointNotify() { return MaskBit(Settings::BadgeAlertMask(), 0); }
    static void setSkillPointNotify(int v) { Settings::SetBadgeAlertMask(WithBit(Settings::BadgeAlertMask(), 0, v)); }
    static int relicBadgeOn() { return MaskBit(Settings::BadgeAlertMask(), 1); }
    static void setRelicBadgeOn(int v) { Settings::SetBadgeAlertMask(WithBit(Settings::BadgeAlertMask(), 1, v)); }
    static int itemBadgeOn() { return MaskBit(Settings::BadgeAlertMask(), 2); }
    static void setItemBadgeOn(int v) { Settings::SetBadgeAlertMask(WithBit(Settings::BadgeAlertMask(), 2, v)); }

    // The language as its older number (SettingsLegacyBridge's table); a write stores the code of
    // that number ("ko" for an unknown one).
    static int languageSetNum();
    static void setLanguageSetNum(int v);
    // The older resolution level: 0 "1280x720", 1 "1920x1080", 2 "854x480"; a write of any other
    // level stores "1280x720".
    static int resolutionLv();
    static void setResolutionLv(int v);

    static bool expValueTopView() { return Settings::ExpBarTop(); }
    static void setExpValueTopView(bool on) { Settings::SetExpBarTop(on); }
    static bool quickRetryBottom() { return Settings::DungeonReentryBottom(); }
    static void setQuickRetryBottom(bool on) { Settings::SetDungeonReentryBottom(on); }
    // The HUD shows the inventory count.
    static bool nowInvenSlotNumView() { return Settings::ShowInventorySpace(); }
    static void setNowInvenSlotNumView(bool on) { Settings::SetShowInventorySpace(on); }

    // Which equipment rarities the pick-up radar takes at all (normal, rare, unique, legend):
    // protected ints "SmartDropNormal" ... "SmartDropLegend", 1 (taken) by default; the setters
    // store value AND 1. Other items, and equipment above legend, are always taken.
    static constexpr const char* SmartDropNormalKey = "SmartDropNormal";
    static constexpr const char* SmartDropRareKey = "SmartDropRare";
    static constexpr const char* SmartDropUniqueKey = "SmartDropUnique";
    static constexpr const char* SmartDropLegendKey = "SmartDropLegend";
    static int smartDropNormal() { return rt::SecurePrefs::getInt(SmartDropNormalKey, 1); }
    static int smartDropRare() { return rt::SecurePrefs::getInt(SmartDropRareKey, 1); }
    static int smartDropUnique() { return rt::SecurePrefs::getInt(SmartDropUniqueKey, 1); }
    static int smartDropLegend() { return rt::SecurePrefs::getInt(SmartDropLegendKey, 1); }
    static void setSmartDropNormal(int v) { rt::SecurePrefs::setInt(SmartDropNormalKey, v & 1); }
    static void setSmartDropRare(int v) { rt::SecurePrefs::setInt(SmartDropRareKey, v & 1); }
    static void setSmartDropUnique(int v) { rt::SecurePrefs::setInt(SmartDropUniqueKey, v & 1); }
    static void setSmartDropLegend(int v) { rt::SecurePrefs::setInt(SmartDropLegendKey, v & 1); }
    // The flag of equipment rarity 0 to 3; 1 for any other rarity.
    static int smartDropOfRarity(int rarity) {
        switch (rarity) {
            case 0: return smartDropNormal();
            case 1: return smartDropRare();
            case 2: return smartDropUnique();
            case 3: return smartDropLegend();
            default: return 1;
        }
    }

    // The running copy of the brightness correction (the protected on/off "LightErrerForceFixed"),
    // read at creation and set by a settings restore and the older option panels.
    static inline bool lightErrerForceFixed = false;

    // A short device vibration when the setting is on, through the scene's input system (a
    // counted no-op on the desktop); nothing without an input system.
    static void VibrateDevice(const rt::Scene& scene);

    // --- Screen shape ---
    // Width / height of the screen; 16:9 while either side is below 1.
    static float MobileViewportAspectRatio();
    // At least as wide as 16:9 (width + 1 >= height x 16/9), or no size yet.
    static bool IsMobileWideViewport();
    // The camera size (half the view height in world units) of a wide-view level on a screen:
    // 5 for level 1, 7 for level 3, 6 for any other, one more on a screen narrower than 16:9.
    static int CameraSizeFor(int wideViewLevel, bool wideScreen);

    // --- The component ---
    void awake() override;
    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;
    void onApplicationQuit() override;

    // Sets the follow camera (and its child "WorldUICam") to the size of the wide-view setting
    // at once; nothing without a follow camera.
    void ApplyCameraSize();
    // Requests the resolution of the resolution setting in the screen's shape (full screen; none
    // while the screen has no size), fits "Canvas" and "Canvas2" and schedules the immersive mode.
    void ChangeWindowResolution();
    // After a cloud load or an import rewrote the stores: stops this component's routines and
    // runs the creation steps again.
    void SetInfoWithCloud();
    // Three immersive-mode attempts, the first 0.1 s of real time from now.
    void ScheduleAndroidFullscreenRecovery();
    // The per-frame immersive-mode step (see the source).
    void UpdateAndroidFullscreenRecovery();

    // Total play time in seconds: the protected int "PlayTime" (default 0) plus the seconds
    // counted since it was last stored, at most the largest 32-bit value.
    static constexpr const char* PlayTimeKey = "PlayTime";
    static std::int32_t GetPlayTime();
    // Stores the counted seconds into "PlayTime" (nothing when none are waiting, or while a
    // cloud load writes the stores).
    static void StorePlayTime();
    // Seconds between two stores of the counter while the game runs.
    static constexpr int kPlayTimeStoreSeconds = 30;
    // Whether a second of play counts now (see the top of this file).
    bool PlayTimeCounts() const;

    static constexpr const char* kImmersiveWarning = "[Display] Could not restore immersive mode: ";

    rt::RoutineHandle playTimeCo{};
    int lastViewportWidth = 0;
    int lastViewportHeight = 0;
    int fullscreenRecoveryAttempts = 0;
    double nextFullscreenRecoveryTime = 0.0;
    bool applicationPaused = false;
    bool fullscreenRecoveryWarningLogged = false;

private:
    void CreationSteps();
    void StartPlayTimeCounter();
    void CancelFullscreenRecovery() { fullscreenRecoveryAttempts = 0; }
    rt::Routine PlayTimeChecker();

    static int MaskBit(int mask, int bit) { return (mask >> bit) & 1; }
    static int WithBit(int mask, int bit, int value) { return (mask & ~(1 << bit)) | ((value & 1) << bit); }

    bool hasFocus_ = true;

    // Seconds counted and not stored yet; a scene reload stores them first (onDestroy).
    static inline std::int64_t unsavedPlayTime_ = 0;

    static inline const bool staticResets_ =
        rt::StaticResets::keep("EnvironmentSet", rt::StaticSpan::Program, lightErrerForceFixed, unsavedPlayTime_);
};

}  // namespace game
