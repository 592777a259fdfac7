#include "settings/settings_legacy_bridge.h"

#include <array>

#include "platform/core/save_scope.h"
#include "platform/data/secure_prefs.h"
#include "settings/environment_set.h"
#include "settings/settings.h"

namespace game {

namespace {

// By older stored language number.
constexpr std::array<std::string_view, 10> kCodesByIndex = {"ko", "en", "ja", "fr", "es",
                                                            "vi", "zh-CN", "zh-TW", "zh", "ru"};

}  // namespace

std::string SettingsLegacyBridge::NormalizeLanguageCode(std::string_view code) {
    for (std::string_view known : kCodesByIndex)
        if (code == known) return std::string(known);
    return "ko";
}

std::string SettingsLegacyBridge::LanguageIndexToCode(int index) {
    if (index < 0 || index >= static_cast<int>(kCodesByIndex.size())) return "ko";
    return std::string(kCodesByIndex[static_cast<std::size_t>(index)]);
}

int SettingsLegacyBridge::LanguageCodeToIndex(std::string_view code) {
    for (std::size_t i = 0; i < kCodesByIndex.size(); ++i)
        if (code == kCodesByIndex[i]) return static_cast<int>(i);
    return 0;
}

void SettingsLegacyBridge::SyncAllToLegacy() {
    if (syncing_) return;
    struct Running {
        Running() { syncing_ = true; }
        ~Running() { syncing_ = false; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    } running;
    rt::SaveScope scope;
    using Prefs = rt::SecurePrefs;
    Prefs::setInt("Shake", EnvironmentSet::shake());
    Prefs::setInt("SmartDrop", EnvironmentSet::smartDrop() ? 1 : 0);
    Prefs::setInt("Vibration", EnvironmentSet::vibration() ? 1 : 0);
    Prefs::setInt("ItemEtcNotify", EnvironmentSet::itemEtcNotify() ? 1 : 0);
    Prefs::setInt("ItemEquipmentNotify", EnvironmentSet::itemEquipmentNotify() ? 1 : 0);
    Prefs::setInt("ItemUniqueNotify", EnvironmentSet::itemUniqueNotify() ? 1 : 0);
    Prefs::setInt("SkillPointNotify", EnvironmentSet::skillPointNotify() ? 1 : 0);
    Prefs::setInt(Settings::LegacyLanguageNumberKey, LanguageCodeToIndex(Settings::Language()));
}

}  // namespace game
