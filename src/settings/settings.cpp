#include "settings/settings.h"

#include <algorithm>

#include "platform/core/save_scope.h"
#include "platform/data/player_prefs.h"
#include "platform/data/secure_prefs.h"
#include "settings/settings_legacy_bridge.h"

namespace game {

int Settings::HpMpDisplayFormat() { return rt::SecurePrefs::getInt(HpMpDisplayFormatKey, 0) > 0 ? 1 : 0; }

void Settings::SetHpMpDisplayFormat(int value) { rt::SecurePrefs::setInt(HpMpDisplayFormatKey, value > 0 ? 1 : 0); }

bool Settings::UnifiedActionButton() { return rt::SecurePrefs::getInt(UnifiedActionButtonKey, 0) != 0; }

void Settings::SetUnifiedActionButton(bool on) { rt::SecurePrefs::setInt(UnifiedActionButtonKey, on ? 1 : 0); }

bool Settings::ShowInventorySpace() { return rt::SecurePrefs::getInt(ShowInventorySpaceKey, 0) != 0; }

void Settings::SetShowInventorySpace(bool on) { rt::SecurePrefs::setInt(ShowInventorySpaceKey, on ? 1 : 0); }

bool Settings::ShowDamageNumbers() {
    if (!showDamageNumbersRead_ || showDamageNumbersStamp_ != rt::SecurePrefsStore::changeStamp()) {
        showDamageNumbers_ = rt::SecurePrefs::getInt(ShowDamageNumbersKey, 1) != 0;
        // Taken after the read, which may have opened the store.
        showDamageNumbersStamp_ = rt::SecurePrefsStore::changeStamp();
        showDamageNumbersRead_ = true;
    }
    return showDamageNumbers_;
}

void Settings::SetShowDamageNumbers(bool on) { rt::SecurePrefs::setInt(ShowDamageNumbersKey, on ? 1 : 0); }

int Settings::DamageNumberStyle() { return std::clamp(rt::SecurePrefs::getInt(DamageNumberStyleKey, 1), 0, 4); }

void Settings::SetDamageNumberStyle(int mode) { rt::SecurePrefs::setInt(DamageNumberStyleKey, std::clamp(mode, 0, 4)); }

std::string Settings::Language() { return rt::SecurePrefs::getString(LanguageKey, "ko"); }

void Settings::SetLanguage(std::string_view code) {
    const std::string normalized = SettingsLegacyBridge::NormalizeLanguageCode(code);
    if (normalized == Language()) return;
    const int number = SettingsLegacyBridge::LanguageCodeToIndex(normalized);
    rt::SaveScope scope;
    rt::SecurePrefs::setString(LanguageKey, normalized);
    rt::SecurePrefs::setInt(LegacyLanguageNumberKey, number);
    rt::PlayerPrefs::setInt(LegacyLanguageNumberKey, number);
    rt::PlayerPrefs::setString(LegacyLanguageCodeKey, normalized);
}

}  // namespace game
