/*
 * Holds the parts of the settings that need more than a direct forward to SettingsRepository: the
 * load sequence, the stamped read of the damage-number switch, and the limits put on values going
 * in and out. The resolution helpers convert between three full-size texts and the indexes 0 to 2,
 * and unknown input ends at the middle one, "1280x720".
 */
#include "settings/settings.h"

#include <algorithm>

#include "platform/core/save_scope.h"
#include "platform/data/secure_prefs.h"
#include "settings/settings_legacy_bridge.h"
#include "settings/settings_migration.h"

namespace game {

Settings::SettingsAccessor Settings::Instance;

void Settings::Load() {
    // The order matters: the mirror writes the older keys from the settings, so it has to see them
    // as the migration left them.
    rt::SaveScope scope;
    SettingsMigration::Run();
    SettingsLegacyBridge::SyncAllToLegacy();
}

bool Settings::ShowDamageNumbers() {
    if (!showDamageNumbersRead_ || showDamageNumbersStamp_ != rt::SecurePrefsStore::changeStamp()) {
        showDamageNumbers_ = SettingsRepository::GetBool(SettingsKey::ShowDamageNumbers, true);
        // Taken after the read, which may have opened the store.
        showDamageNumbersStamp_ = rt::SecurePrefsStore::changeStamp();
        showDamageNumbersRead_ = true;
    }
    return showDamageNumbers_;
}

int Settings::DamageNumberStyle() {
    return std::clamp(SettingsRepository::GetInt(SettingsKey::DamageNumberStyle, 1), 0, 4);
}

void Settings::SetDamageNumberStyle(int mode) {
    SettingsRepository::SetInt(SettingsKey::DamageNumberStyle, std::clamp(mode, 0, 4));
}

void Settings::SetLanguage(std::string_view code) {
    SettingsRepository::SetString(SettingsKey::Language, SettingsLegacyBridge::NormalizeLanguageCode(code));
}

std::string Settings::NormalizeResolution(std::string_view text) {
    if (text == "480p" || text == "854x480") return "854x480";
    if (text == "1080p" || text == "1920x1080") return "1920x1080";
    return "1280x720";
}

int Settings::ResolutionToIndex(std::string_view text) {
    // Normalising first lets the short names through: "480p" becomes "854x480" and gives 0, while
    // an unknown "4k" becomes "1280x720" and gives 1.
    const std::string normalized = NormalizeResolution(text);
    if (normalized == "854x480") return 0;
    if (normalized == "1920x1080") return 2;
    return 1;
}

std::string Settings::IndexToResolution(int index) {
    if (index == 0) return "854x480";
    if (index == 2) return "1920x1080";
    return "1280x720";
}

}  // namespace game
