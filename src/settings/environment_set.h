// The player's environment settings read by gameplay code, and the play-time counter (the
// component on "GameManager").
//
// Play time. While the component is enabled, a real-time routine adds one second a second (the
// start panel's pause included). The seconds are kept in memory and stored to the protected int
// "PlayTime" every 30 s of real time, when the game goes to the background or loses focus, when
// it quits and when the component is disabled or destroyed, the way the buff timers store
// theirs: a commit of the whole store every second would cost a phone a file write a second.
// GetPlayTime always includes the seconds not stored yet.
//
// Still partial: only the aim-arrow setting (off until the settings are built), the inventory
// count switch, the screen-shake and vibration settings (with the device vibration), the three
// drop-alert flags (read from the drop-alert setting "settings.gameplay.drop_alert", default 3,
// each time), the three menu-badge flags (from "settings.gameplay.badge_alert", default 7, each
// time), the automatic pick-up switch, the four pick-up rarity flags and the play-time counter
// exist; the other stored keys, the re-read after a cloud load (SetInfoWithCloud) and the
// settings panel are not built yet.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/static_resets.h"
#include "platform/data/secure_prefs.h"
#include "settings/settings.h"

namespace game {

class EnvironmentSet : public rt::Component {
public:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;
    void onApplicationQuit() override;

    // 1 shows the aim arrow of the joystick direction.
    static inline int viewArrow = 0;
    // The running copy of the brightness correction (the protected on/off "LightErrerForceFixed").
    static inline bool lightErrerForceFixed = false;

    // The HUD shows the inventory count (Settings::ShowInventorySpace).
    static bool nowInvenSlotNumView() { return Settings::ShowInventorySpace(); }

    // The screen-shake setting "settings.gameplay.screen_shake" (default 1): skills, explosions
    // and the level-up wave shake the camera only when it is 1.
    static constexpr const char* ScreenShakeKey = "settings.gameplay.screen_shake";
    static int shake() { return rt::SecurePrefs::getInt(ScreenShakeKey, 1); }

    // The vibration setting "settings.gameplay.vibration" (default 1): the deaths of bosses
    // vibrate the device only while it is on (any value but 0).
    static constexpr const char* VibrationKey = "settings.gameplay.vibration";
    static bool vibration() { return rt::SecurePrefs::getInt(VibrationKey, 1) != 0; }
    // A short device vibration when the setting is on, through the scene's input system (a
    // counted no-op on the desktop); nothing without an input system.
    static void VibrateDevice(const rt::Scene& scene);

    static constexpr const char* DropAlertMaskKey = "settings.gameplay.drop_alert";
    // New-item badges for other items (bit 0), for equipment (bit 1), and for items of unique
    // rarity or better (bit 2) of the drop-alert setting.
    static bool itemEtcNotify() { return (DropAlertMask() & 1) != 0; }
    static bool itemEquipmentNotify() { return (DropAlertMask() & 2) != 0; }
    static bool itemUniqueNotify() { return (DropAlertMask() & 4) != 0; }

    static constexpr const char* BadgeAlertMaskKey = "settings.gameplay.badge_alert";
    // Which reasons the menu button's badge shows: skill points (bit 0), an upgradable artifact
    // (bit 1), new items or a free weapon slot (bit 2) of the badge-alert setting.
    static bool skillPointNotify() { return (BadgeAlertMask() & 1) != 0; }
    static bool relicBadgeOn() { return (BadgeAlertMask() & 2) != 0; }
    static bool itemBadgeOn() { return (BadgeAlertMask() & 4) != 0; }
    // Total play time in seconds: the protected int "PlayTime" (default 0) plus the seconds
    // counted since it was last stored, at most the largest 32-bit value.
    static constexpr const char* PlayTimeKey = "PlayTime";
    static std::int32_t GetPlayTime();
    // Stores the counted seconds into "PlayTime" (nothing when none are waiting).
    static void StorePlayTime();
    // Seconds between two stores of the counter while the game runs.
    static constexpr int kPlayTimeStoreSeconds = 30;

    // Automatic pick-up (the pick-up radar takes what comes into reach): the setting
    // "settings.gameplay.auto_pickup", on by default. After a change the radar under "Player"
    // must be told (ItemRadar::ChangeSmartDrop).
    static constexpr const char* SmartDropKey = "settings.gameplay.auto_pickup";
    static bool smartDrop() { return rt::SecurePrefs::getInt(SmartDropKey, 1) != 0; }
    static void setSmartDrop(bool on) { rt::SecurePrefs::setInt(SmartDropKey, on ? 1 : 0); }

    // Which equipment rarities the pick-up radar takes at all (normal, rare, unique, legend):
    // protected ints "SmartDropNormal" ... "SmartDropLegend", 1 (taken) by default; the setters
    // store 0 or 1. Other items, and equipment of a raised rarity above legend, are always taken.
    static constexpr const char* SmartDropNormalKey = "SmartDropNormal";
    static constexpr const char* SmartDropRareKey = "SmartDropRare";
    static constexpr const char* SmartDropUniqueKey = "SmartDropUnique";
    static constexpr const char* SmartDropLegendKey = "SmartDropLegend";
    static int smartDropNormal() { return rt::SecurePrefs::getInt(SmartDropNormalKey, 1); }
    static int smartDropRare() { return rt::SecurePrefs::getInt(SmartDropRareKey, 1); }
    static int smartDropUnique() { return rt::SecurePrefs::getInt(SmartDropUniqueKey, 1); }
    static int smartDropLegend() { return rt::SecurePrefs::getInt(SmartDropLegendKey, 1); }
    static void setSmartDropNormal(int v) { rt::SecurePrefs::setInt(SmartDropNormalKey, v != 0 ? 1 : 0); }
    static void setSmartDropRare(int v) { rt::SecurePrefs::setInt(SmartDropRareKey, v != 0 ? 1 : 0); }
    static void setSmartDropUnique(int v) { rt::SecurePrefs::setInt(SmartDropUniqueKey, v != 0 ? 1 : 0); }
    static void setSmartDropLegend(int v) { rt::SecurePrefs::setInt(SmartDropLegendKey, v != 0 ? 1 : 0); }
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

private:
    rt::Routine PlayTimeCounter();

    // Seconds counted and not stored yet; a scene reload stores them first (onDestroy).
    static inline std::int64_t unsavedPlayTime_ = 0;

    static int BadgeAlertMask() { return rt::SecurePrefs::getInt(BadgeAlertMaskKey, 7); }
    static int DropAlertMask() { return rt::SecurePrefs::getInt(DropAlertMaskKey, 3); }

    // A setting: a scene reload keeps it.
    static inline const bool staticResets_ =
        rt::StaticResets::keep("EnvironmentSet", rt::StaticSpan::Program, viewArrow, lightErrerForceFixed,
                                unsavedPlayTime_);
};

}  // namespace game
