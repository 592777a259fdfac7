/*
 * Copies player settings to and from the older keys, in the protected store and the plain
 * preferences. In the outward direction, a changed settings key, or the whole list at once, goes
 * through WriteLegacyFor, which reads the current value from Settings and writes it in the older
 * form. In the inward direction, SyncFromLegacyStorage looks for older keys that exist, converts
 * their values and stores them through SettingsRepository. Both directions share the syncing_
 * flag, so a sync that starts while another runs returns without doing anything. The conversions
 * come in pairs, and a change to one side needs the matching change on the other.
 */
#include "settings/settings_legacy_bridge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/core/save_scope.h"
#include "platform/data/player_prefs.h"
#include "platform/data/secure_prefs.h"
#include "settings/settings.h"
#include "settings/settings_key.h"
#include "settings/settings_repository.h"

namespace game {

namespace {

using Secure = rt::SecurePrefs;
using Plain = rt::PlayerPrefs;
using Legacy = SettingsKey::Legacy;

// By older stored language number.
constexpr std::array<std::string_view, 10> kCodesByIndex = {"ko", "en", "ja", "fr", "es",
                                                            "vi", "zh-CN", "zh-TW", "zh", "ru"};

// One bit of a mask as 0 or 1: for mask 6 (binary 110), bit 0 gives 0 and bits 1 and 2 give 1.
int Bit(int mask, int bit) { return (mask >> bit) & 1; }

// The first float of the four places that exists: the key and the alternate key in the
// protected store, then both in the plain preferences; a failed read is 0.5.
std::optional<float> FirstLegacyFloat(std::string_view floatKey, std::string_view alternateKey) {
    for (std::string_view key : {floatKey, alternateKey})
        if (!key.empty() && Secure::hasKey(key)) return Secure::getFloat(key, 0.5f);
    for (std::string_view key : {floatKey, alternateKey})
        if (!key.empty() && Plain::hasKey(key)) return Plain::getFloat(key, 0.5f);
    // An empty result means nothing was stored, which the caller can tell apart from a stored
    // volume of 0.0.
    return std::nullopt;
}

}  // namespace

// Holds syncing_ for the length of a sync and clears it on every way out, including an early
// return or an exception. The flag is set rather than counted, so a nested guard would clear it
// too early; the entry points therefore test syncing_ before they create one. Copying is deleted
// because a copy's destructor would also clear it.
struct SettingsLegacyBridge::SyncGuard {
    SyncGuard() { syncing_ = true; }
    ~SyncGuard() { syncing_ = false; }
    SyncGuard(const SyncGuard&) = delete;
    SyncGuard& operator=(const SyncGuard&) = delete;
};

// --- Conversions ---

std::string SettingsLegacyBridge::NormalizeLanguageCode(std::string_view code) {
    // The match is exact and case-sensitive: "zh-TW" is kept, while "zh-tw", an unknown code or an
    // empty one becomes "ko".
    for (std::string_view known : kCodesByIndex)
        if (code == known) return std::string(known);
    return "ko";
}

std::string SettingsLegacyBridge::LanguageIndexToCode(int index) {
    // The range is tested while the index is still signed, since a negative number would turn into
    // a huge one in the cast. 7 gives "zh-TW"; -1 and 10 give "ko".
    if (index < 0 || index >= static_cast<int>(kCodesByIndex.size())) return "ko";
    return std::string(kCodesByIndex[static_cast<std::size_t>(index)]);
}

// The position in kCodesByIndex is the number that gets stored, so reordering that table would
// change the meaning of saved values. An unknown code is normalized to "ko" first and so gives 0.
int SettingsLegacyBridge::LanguageCodeToIndex(std::string_view code) {
    const std::string normalized = NormalizeLanguageCode(code);
    for (std::size_t i = 0; i < kCodesByIndex.size(); ++i)
        if (normalized == kCodesByIndex[i]) return static_cast<int>(i);
    return 0;
}

// The two numberings differ in order: older 0, 1, 2 become 1, 2, 0. Any other level also becomes
// 1.
int SettingsLegacyBridge::LegacyResolutionToV2Index(int level) {
    if (level == 1) return 2;
    if (level == 2) return 0;
    return 1;
}

// Exact inverse of LegacyResolutionToV2Index for 0 to 2, so a mirrored resolution comes back
// unchanged: 2 is written as 1, and 1 is read as 2.
int SettingsLegacyBridge::V2ResolutionIndexToLegacy(int index) {
    if (index == 0) return 2;
    if (index == 2) return 1;
    return 0;
}

int SettingsLegacyBridge::Float01ToVolume10(float value) {
    // NaN reads as silence rather than as an undefined conversion.
    if (std::isnan(value)) value = 0.0f;
    // Clamping comes before the conversion to int, so even an infinite input stays in range. 0.25
    // scales to 2.5 and gives 2; 0.75 scales to 7.5 and gives 8; 1.7 gives 10.
    const float scaled = std::clamp(value, 0.0f, 1.0f) * 10.0f;
    // The default rounding mode: halves go to the even neighbour.
    return std::clamp(static_cast<int>(std::nearbyint(scaled)), 0, 10);
}

// --- Reading the older keys ---

bool SettingsLegacyBridge::HasLegacy(std::string_view key) {
    // An empty key counts as absent in both stores.
    return !key.empty() && (Secure::hasKey(key) || Plain::hasKey(key));
}

bool SettingsLegacyBridge::HasLegacy(std::initializer_list<std::string_view> keys) {
    return std::any_of(keys.begin(), keys.end(), [](std::string_view key) { return HasLegacy(key); });
}

// The protected store wins whenever it has the key, even if the plain preferences hold a different
// value.
int SettingsLegacyBridge::GetLegacyInt(std::string_view key, int defaultValue) {
    if (Secure::hasKey(key)) return Secure::getInt(key, defaultValue);
    if (Plain::hasKey(key)) return Plain::getInt(key, defaultValue);
    return defaultValue;
}

bool SettingsLegacyBridge::GetLegacyBool(std::string_view key, bool defaultValue) {
    if (Secure::hasKey(key)) return Secure::getBool(key, defaultValue);
    // The plain preferences keep on/off values as integers, and anything but 0 is on.
    if (Plain::hasKey(key)) return Plain::getInt(key, defaultValue ? 1 : 0) != 0;
    return defaultValue;
}

// The integer level key outranks the float keys, which are consulted only when no level exists in
// either store. With no level and a float of 0.75 the result is 8. The fallback is 5, not the
// current setting.
int SettingsLegacyBridge::ReadLegacyVolume(std::string_view levelKey, std::string_view floatKey,
                                           std::string_view alternateFloatKey) {
    if (HasLegacy(levelKey)) return Settings::ClampVolume(GetLegacyInt(levelKey, 5));
    if (const std::optional<float> volume = FirstLegacyFloat(floatKey, alternateFloatKey))
        return Float01ToVolume10(*volume);
    return 5;
}

// --- Mirror ---

void SettingsLegacyBridge::WriteLegacyFor(std::string_view key) {
    // The older on/off keys are split into two stored types: some are integers written through
    // this helper, others are written with setBool. The import reads each group the same way, so a
    // key must not move from one to the other on one side only. A key without a branch below
    // writes nothing.
    const auto onOff = [](bool on) { return on ? 1 : 0; };
    if (key == SettingsKey::SfxVolume) {
        Secure::setInt(Legacy::FxLv, Settings::SfxVolume());
    } else if (key == SettingsKey::BgmVolume) {
        Secure::setInt(Legacy::BgmLv, Settings::BgmVolume());
    } else if (key == SettingsKey::Brightness) {
        Secure::setInt(Legacy::LightLv, Settings::Brightness());
    } else if (key == SettingsKey::WideView) {
        Secure::setInt(Legacy::CameraSizeLv, Settings::WideView());
    } else if (key == SettingsKey::Resolution) {
        Secure::setInt(Legacy::ResolutionLv, V2ResolutionIndexToLegacy(Settings::ResolutionIndex()));
    } else if (key == SettingsKey::ScreenShake) {
        Secure::setInt(Legacy::Shake, onOff(Settings::ScreenShake()));
    } else if (key == SettingsKey::AutoPickup) {
        Secure::setInt(Legacy::SmartDrop, onOff(Settings::AutoPickup()));
    } else if (key == SettingsKey::Vibration) {
        Secure::setInt(Legacy::Vibration, onOff(Settings::Vibration()));
    } else if (key == SettingsKey::JoystickDirectionArrow) {
        Secure::setInt(Legacy::ViewArrow, onOff(Settings::JoystickDirectionArrow()));
    } else if (key == SettingsKey::ExpBarTop) {
        Secure::setBool(Legacy::ExpValueTopView, Settings::ExpBarTop());
    } else if (key == SettingsKey::DungeonReentryBottom) {
        Secure::setBool(Legacy::QuickRetryBottom, Settings::DungeonReentryBottom());
    } else if (key == SettingsKey::UnifiedActionButton) {
        Secure::setBool(Legacy::AttackWithOptionFunction, Settings::UnifiedActionButton());
    } else if (key == SettingsKey::QuickPresetSwap) {
        Secure::setBool(Legacy::ChangeQuickEquipment, Settings::QuickPresetSwap());
    } else if (key == SettingsKey::ShowInventorySpace) {
        Secure::setBool(Legacy::NowInvenSlotNumView, Settings::ShowInventorySpace());
    } else if (key == SettingsKey::DropAlertMask) {
        // Three separate older keys share one mask, one bit each: mask 5 (binary 101) writes 1, 0,
        // 1. Higher bits are not mirrored.
        const int mask = Settings::DropAlertMask();
        Secure::setInt(Legacy::ItemEtcNotify, Bit(mask, 0));
        Secure::setInt(Legacy::ItemEquipmentNotify, Bit(mask, 1));
        Secure::setInt(Legacy::ItemUniqueNotify, Bit(mask, 2));
    } else if (key == SettingsKey::BadgeAlertMask) {
        Secure::setInt(Legacy::SkillPointNotify, Bit(Settings::BadgeAlertMask(), 0));
    } else if (key == SettingsKey::JoystickMode) {
        Secure::setInt(Legacy::FixedJoystick, Settings::JoystickMode());
    } else if (key == SettingsKey::LargeButton) {
        // The older key has the opposite meaning, so the value is inverted here and again on
        // import.
        Secure::setBool(Legacy::SmallButtons, !Settings::LargeButton());
    } else if (key == SettingsKey::Language) {
        // The code is normalized once so that both numbers and the text agree: "fr" writes 3, 3
        // and "fr", and an unknown code writes 0, 0 and "ko".
        const std::string code = NormalizeLanguageCode(Settings::Language());
        const int number = LanguageCodeToIndex(code);
        Secure::setInt(Legacy::LanguageSetNum, number);
        Plain::setInt(Legacy::LanguageSetNum, number);
        Plain::setString(Legacy::LocalizationIndex, code);
    }
}

void SettingsLegacyBridge::SyncChangedKeyToLegacy(std::string_view key) {
    // A call that arrives while SyncFromLegacyStorage is storing values is dropped here, so a
    // half-finished import is not written back over the older keys.
    if (syncing_ || key.empty()) return;
    // Declared before the scope, so the scope is destroyed first, with syncing_ still set.
    SyncGuard guard;
    rt::SaveScope scope;
    WriteLegacyFor(key);
}

void SettingsLegacyBridge::SyncAllToLegacy() {
    // The loop below calls WriteLegacyFor directly, because SyncChangedKeyToLegacy would return at
    // once while the guard is held.
    if (syncing_) return;
    SyncGuard guard;
    rt::SaveScope scope;  // every older key in one commit
    // In the order of the older keys: "FxLv", "BgmLv", "LightLv", "CameraSizeLv",
    // "ResolutionLv", "Shake", "SmartDrop", "Vibration", "ViewArrow", the five on/off keys, the
    // three drop alerts, "SkillPointNotify", "FixedJoystick", "SmallButtons", the language.
    for (const char* key :
         {SettingsKey::SfxVolume, SettingsKey::BgmVolume, SettingsKey::Brightness, SettingsKey::WideView,
          SettingsKey::Resolution, SettingsKey::ScreenShake, SettingsKey::AutoPickup, SettingsKey::Vibration,
          SettingsKey::JoystickDirectionArrow, SettingsKey::ExpBarTop, SettingsKey::DungeonReentryBottom,
          SettingsKey::UnifiedActionButton, SettingsKey::QuickPresetSwap, SettingsKey::ShowInventorySpace,
          SettingsKey::DropAlertMask, SettingsKey::BadgeAlertMask, SettingsKey::JoystickMode, SettingsKey::LargeButton,
          SettingsKey::Language})
        WriteLegacyFor(key);
}

// --- Import ---

void SettingsLegacyBridge::SyncFromLegacyStorage() {
    // Settings whose older keys are absent from the stores stay untouched.
    if (syncing_) return;
    SyncGuard guard;
    rt::SaveScope scope;
    using Repo = SettingsRepository;
    // A read that fails keeps the current setting: it is the default of every read below.
    if (HasLegacy({Legacy::FxLv, Legacy::SfxVolume, Legacy::FxVolume}))
        Repo::SetInt(SettingsKey::SfxVolume, ReadLegacyVolume(Legacy::FxLv, Legacy::SfxVolume, Legacy::FxVolume));
    if (HasLegacy({Legacy::BgmLv, Legacy::BgmVolume}))
        Repo::SetInt(SettingsKey::BgmVolume, ReadLegacyVolume(Legacy::BgmLv, Legacy::BgmVolume, {}));
    if (HasLegacy(Legacy::LightLv)) Repo::SetInt(SettingsKey::Brightness, GetLegacyInt(Legacy::LightLv, Settings::Brightness()));
    if (HasLegacy(Legacy::CameraSizeLv))
        Repo::SetInt(SettingsKey::WideView, GetLegacyInt(Legacy::CameraSizeLv, Settings::WideView()));
    if (HasLegacy(Legacy::ResolutionLv)) {
        // The fallback is put into the older numbering first because the value read is converted
        // back afterwards: a current index of 2 becomes 1 and returns as 2.
        const int current = V2ResolutionIndexToLegacy(Settings::ResolutionIndex());
        const int index = LegacyResolutionToV2Index(GetLegacyInt(Legacy::ResolutionLv, current));
        Repo::SetString(SettingsKey::Resolution, Settings::IndexToResolution(index));
    }
    // Any non-zero older number is stored as exactly 1.
    const auto copyInt01 = [](const char* older, const char* key, bool current) {
        if (HasLegacy(older)) Repo::SetInt(key, GetLegacyInt(older, current ? 1 : 0) != 0 ? 1 : 0);
    };
    copyInt01(Legacy::Shake, SettingsKey::ScreenShake, Settings::ScreenShake());
    copyInt01(Legacy::SmartDrop, SettingsKey::AutoPickup, Settings::AutoPickup());
    copyInt01(Legacy::Vibration, SettingsKey::Vibration, Settings::Vibration());
    copyInt01(Legacy::ViewArrow, SettingsKey::JoystickDirectionArrow, Settings::JoystickDirectionArrow());
    // For the older keys that WriteLegacyFor stores with setBool.
    const auto copyOnOff = [](const char* older, const char* key, bool current) {
        if (HasLegacy(older)) Repo::SetBool(key, GetLegacyBool(older, current));
    };
    copyOnOff(Legacy::ExpValueTopView, SettingsKey::ExpBarTop, Settings::ExpBarTop());
    copyOnOff(Legacy::QuickRetryBottom, SettingsKey::DungeonReentryBottom, Settings::DungeonReentryBottom());
    copyOnOff(Legacy::AttackWithOptionFunction, SettingsKey::UnifiedActionButton, Settings::UnifiedActionButton());
    copyOnOff(Legacy::ChangeQuickEquipment, SettingsKey::QuickPresetSwap, Settings::QuickPresetSwap());
    copyOnOff(Legacy::NowInvenSlotNumView, SettingsKey::ShowInventorySpace, Settings::ShowInventorySpace());
    if (HasLegacy({Legacy::ItemUniqueNotify, Legacy::ItemEquipmentNotify, Legacy::ItemEtcNotify})) {
        // One key is enough to rebuild the whole mask, and the missing ones take their defaults:
        // the first off, the other two on. With only ItemUniqueNotify stored as 0 the mask is 2.
        // Only the exact value 1 counts as on.
        const int mask = (GetLegacyInt(Legacy::ItemEtcNotify, 0) == 1 ? 1 : 0) |
                         (GetLegacyInt(Legacy::ItemEquipmentNotify, 1) == 1 ? 2 : 0) |
                         (GetLegacyInt(Legacy::ItemUniqueNotify, 1) == 1 ? 4 : 0);
        Repo::SetInt(SettingsKey::DropAlertMask, mask);
    }
    if (HasLegacy(Legacy::SkillPointNotify)) {
        // The older key covers bit 0 alone, so the other bits are kept from the current mask: 6
        // with a stored 1 becomes 7, and 7 with a stored 0 becomes 6.
        const int current = Settings::BadgeAlertMask();
        Repo::SetInt(SettingsKey::BadgeAlertMask,
                     (current & ~1) | (GetLegacyInt(Legacy::SkillPointNotify, Bit(current, 0)) & 1));
    }
    if (HasLegacy(Legacy::FixedJoystick))
        Repo::SetInt(SettingsKey::JoystickMode, GetLegacyInt(Legacy::FixedJoystick, Settings::JoystickMode()));
    // A failed read of "SmallButtons" counts as small.
    if (HasLegacy(Legacy::SmallButtons)) Repo::SetBool(SettingsKey::LargeButton, !GetLegacyBool(Legacy::SmallButtons, true));
    // Stays empty only when no older language is found, since both conversions below return a
    // known code. The number takes priority over the text code, which is looked up only in the
    // plain preferences, where WriteLegacyFor puts it.
    std::string language;
    if (HasLegacy(Legacy::LanguageSetNum)) {
        language = LanguageIndexToCode(GetLegacyInt(Legacy::LanguageSetNum, LanguageCodeToIndex(Settings::Language())));
    } else if (Plain::hasKey(Legacy::LocalizationIndex)) {
        language = NormalizeLanguageCode(Plain::getString(Legacy::LocalizationIndex, Settings::Language()));
    }
    if (!language.empty()) Repo::SetString(SettingsKey::Language, language);
}

}  // namespace game
