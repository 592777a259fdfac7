// The player's environment settings read by gameplay code.
//
// Still partial: only the aim-arrow setting (off until the settings are built), the inventory
// count switch and the three
// drop-alert flags (read from the drop-alert setting "settings.gameplay.drop_alert", default 3,
// each time) and the three menu-badge flags (from "settings.gameplay.badge_alert", default 7,
// each time) exist; the smart pick-up switches, the other stored keys and the settings panel are
// not built yet.
#pragma once

#include "platform/core/static_resets.h"
#include "platform/data/secure_prefs.h"
#include "settings/settings.h"

namespace game {

class EnvironmentSet {
public:
    // 1 shows the aim arrow of the joystick direction.
    static inline int viewArrow = 0;

    // The HUD shows the inventory count (Settings::ShowInventorySpace).
    static bool nowInvenSlotNumView() { return Settings::ShowInventorySpace(); }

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
    // Total play time in seconds (the protected int "PlayTime", default 0).
    static int GetPlayTime() { return rt::SecurePrefs::getInt("PlayTime", 0); }

private:
    static int BadgeAlertMask() { return rt::SecurePrefs::getInt(BadgeAlertMaskKey, 7); }
    static int DropAlertMask() { return rt::SecurePrefs::getInt(DropAlertMaskKey, 3); }

    // A setting: a scene reload keeps it.
    static inline const bool staticResets_ =
        rt::StaticResets::keep("EnvironmentSet", rt::StaticSpan::Program, viewArrow);
};

}  // namespace game
