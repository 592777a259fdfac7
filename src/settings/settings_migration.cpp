/*
 * Moves an older store into the current settings keys in one pass. Run reads the stored schema
 * once and passes it to the resolvers, which decide whether the settings key can be believed or an
 * older form must be read. Simple settings go through small copy helpers, while masks, resolution
 * and volumes have a resolver each. The results are written first, then mirrored to the older
 * keys, and the schema numbers go last; that order matters because the mirror overwrites what the
 * resolvers read.
 */
#include "settings/settings_migration.h"

#include <algorithm>
#include <cmath>

#include "platform/core/save_scope.h"
#include "platform/data/player_prefs.h"
#include "platform/data/secure_prefs.h"
#include "settings/settings.h"
#include "settings/settings_key.h"
#include "settings/settings_legacy_bridge.h"
#include "settings/settings_repository.h"

namespace game {

namespace {

using Secure = rt::SecurePrefs;
using Plain = rt::PlayerPrefs;
using Legacy = SettingsKey::Legacy;
using Bridge = SettingsLegacyBridge;

// The first of `keys` that either store holds, read as on/off (protected first); on when none is held.
bool FirstExistingOn(std::initializer_list<std::string_view> keys) {
    // The first held key decides even when it is off; later keys are then not read.
    for (std::string_view key : keys)
        if (Bridge::HasLegacy(key)) return Bridge::GetLegacyBool(key, true);
    return true;
}

}  // namespace

int SettingsMigration::GetStoredSchemaVersion() {
    // With the larger of the two, either key alone at the current version is enough to stop
    // another run.
    return std::max(Secure::getInt(SettingsKey::SchemaVersionKey, 0), Secure::getInt(SettingsKey::LegacyMigrationVersion, 0));
}

int SettingsMigration::ResolveVolume10(int schema, std::string_view settingsKey, std::string_view floatKey,
                                       std::string_view alternateFloatKey, std::string_view levelKey) {
    // On schema 0 a value already under the settings key is ignored and the older keys decide.
    if (schema >= 1 && Secure::hasKey(settingsKey)) {
        // Values up to 10 count as levels already. Above that, 75 becomes 7.5 and rounds to 8,
        // while 25 becomes 2.5 and rounds to 2, since halves go to the even number. The clamp is
        // still needed: 250 scales only down to 25.
        int value = Secure::getInt(settingsKey, 5);
        // An earlier build kept the volumes on a 0..100 scale.
        if (value > 10) value = static_cast<int>(std::nearbyint(static_cast<double>(value) / 10.0));
        return Settings::ClampVolume(value);
    }
    // Both names are tried in the protected store before either is tried in the plain one, so a
    // protected alternate beats a plain first choice. The music volume passes an empty alternate,
    // which is skipped.
    for (std::string_view key : {floatKey, alternateFloatKey})
        if (!key.empty() && Secure::hasKey(key)) return Bridge::Float01ToVolume10(Secure::getFloat(key, 0.5f));
    for (std::string_view key : {floatKey, alternateFloatKey})
        if (!key.empty() && Plain::hasKey(key)) return Bridge::Float01ToVolume10(Plain::getFloat(key, 0.5f));
    if (Secure::hasKey(levelKey)) return Settings::ClampVolume(Secure::getInt(levelKey, 5));
    if (Plain::hasKey(levelKey)) return Settings::ClampVolume(Plain::getInt(levelKey, 5));
    return 5;
}

int SettingsMigration::ResolveDropAlertMask(int schema) {
    if (schema >= 1 && Secure::hasKey(SettingsKey::DropAlertMask)) return Settings::DropAlertMask();
    // One held key is enough to choose this family, and its missing members count as on. With only
    // ShowRareDrop held and off, the result is 1 + 0 + 4 = 5.
    if (Bridge::HasLegacy({Legacy::ShowNormalDrop, Legacy::ShowRareDrop, Legacy::ShowEpicDrop, Legacy::ShowUniqueDrop,
                           Legacy::ShowLegendDrop})) {
        // "ShowEpicDrop" only counts towards the older family being there.
        return (Bridge::GetLegacyBool(Legacy::ShowNormalDrop, true) ? 1 : 0) |
               (Bridge::GetLegacyBool(Legacy::ShowRareDrop, true) ? 2 : 0) |
               (Bridge::GetLegacyBool(Legacy::ShowUniqueDrop, true) || Bridge::GetLegacyBool(Legacy::ShowLegendDrop, true)
                    ? 4
                    : 0);
    }
    // Here only an exact 1 is on, and the defaults differ: a missing ItemEtcNotify is off, the
    // other two are on. With only ItemUniqueNotify held as 0, the mask is 2.
    if (Bridge::HasLegacy({Legacy::ItemUniqueNotify, Legacy::ItemEquipmentNotify, Legacy::ItemEtcNotify})) {
        return (Bridge::GetLegacyInt(Legacy::ItemEtcNotify, 0) == 1 ? 1 : 0) |
               (Bridge::GetLegacyInt(Legacy::ItemEquipmentNotify, 1) == 1 ? 2 : 0) |
               (Bridge::GetLegacyInt(Legacy::ItemUniqueNotify, 1) == 1 ? 4 : 0);
    }
    return Settings::DropAlertMask();
}

int SettingsMigration::ResolveBadgeAlertMask(int schema) {
    if (schema >= 1 && Secure::hasKey(SettingsKey::BadgeAlertMask)) return Settings::BadgeAlertMask();
    if (Bridge::HasLegacy({Legacy::ShowMagicBadge, Legacy::ShowRelicBadge, Legacy::ShowItemBadge, Legacy::ShowNormalBadge,
                           Legacy::ShowRareBadge, Legacy::ShowEpicBadge, Legacy::ShowUniqueBadge,
                           Legacy::ShowLegendBadge})) {
        // Each bit has names from two older families, listed in order of preference. With
        // ShowMagicBadge off and ShowNormalBadge on, bit 0 is off. A bit with no key held is on.
        return (FirstExistingOn({Legacy::ShowMagicBadge, Legacy::ShowNormalBadge}) ? 1 : 0) |
               (FirstExistingOn({Legacy::ShowRelicBadge, Legacy::ShowRareBadge}) ? 2 : 0) |
               (FirstExistingOn({Legacy::ShowItemBadge, Legacy::ShowEpicBadge, Legacy::ShowUniqueBadge,
                                 Legacy::ShowLegendBadge})
                    ? 4
                    : 0);
    }
    return Settings::BadgeAlertMask();
}

std::string SettingsMigration::ResolveResolution(int schema) {
    const bool stored = Secure::hasKey(SettingsKey::Resolution);
    // A text of another kind (an index kept by schemas 1 and 2) reads as the default.
    if (schema >= 3 && stored) return Settings::Resolution();
    // A negative index, which is also the default for a failed read, falls through to the older
    // level key.
    if ((schema == 1 || schema == 2) && stored) {
        const int index = Secure::getInt(SettingsKey::Resolution, -1);
        if (index >= 0) return Settings::IndexToResolution(index);
    }
    if (!Bridge::HasLegacy(Legacy::ResolutionLv)) return "1280x720";
    switch (Bridge::GetLegacyInt(Legacy::ResolutionLv, 0)) {
        case 1: return "1920x1080";
        case 2: return "854x480";
        default: return "1280x720";
    }
}

void SettingsMigration::Run() {
    const int schema = GetStoredSchemaVersion();
    if (schema >= SettingsKey::SchemaVersion) return;
    rt::SaveScope scope;  // the whole migration is one commit
    // A setting is filled from its older key when it is missing, or always on a store of schema 0.
    const auto missing = [schema](const char* key) { return schema == 0 || !Secure::hasKey(key); };
    // The older key, read from the protected store only; a failed read keeps the current value.
    const auto copyInt01 = [&](const char* older, const char* key, bool current) {
        // The older value is an integer, and anything but 0 becomes 1.
        if (missing(key) && Secure::hasKey(older))
            SettingsRepository::SetInt(key, Secure::getInt(older, current ? 1 : 0) != 0 ? 1 : 0);
    };
    // These older keys hold bools, so they are read with getBool instead of getInt.
    const auto copyOnOff = [&](const char* older, const char* key, bool current) {
        if (missing(key) && Secure::hasKey(older)) SettingsRepository::SetInt(key, Secure::getBool(older, current) ? 1 : 0);
    };
    // Writes the store directly, so the older number goes over as it stands, with no reduction to
    // 0 or 1.
    const auto copyStraight = [&](const char* older, const char* key, int current) {
        if (missing(key) && Secure::hasKey(older)) Secure::setInt(key, Secure::getInt(older, current));
    };

    // Gameplay.
    copyInt01(Legacy::Shake, SettingsKey::ScreenShake, Settings::ScreenShake());
    copyInt01(Legacy::Vibration, SettingsKey::Vibration, Settings::Vibration());
    copyInt01(Legacy::SmartDrop, SettingsKey::AutoPickup, Settings::AutoPickup());
    copyInt01(Legacy::ViewArrow, SettingsKey::JoystickDirectionArrow, Settings::JoystickDirectionArrow());
    copyOnOff(Legacy::ExpValueTopView, SettingsKey::ExpBarTop, Settings::ExpBarTop());
    copyOnOff(Legacy::QuickRetryBottom, SettingsKey::DungeonReentryBottom, Settings::DungeonReentryBottom());
    copyOnOff(Legacy::AttackWithOptionFunction, SettingsKey::UnifiedActionButton, Settings::UnifiedActionButton());
    copyOnOff(Legacy::ChangeQuickEquipment, SettingsKey::QuickPresetSwap, Settings::QuickPresetSwap());
    copyOnOff(Legacy::NowInvenSlotNumView, SettingsKey::ShowInventorySpace, Settings::ShowInventorySpace());
    // The masks are written on every run, not only when missing. That keeps a valid stored mask,
    // because the resolver then returns the current setting.
    Secure::setInt(SettingsKey::DropAlertMask, ResolveDropAlertMask(schema));
    Secure::setInt(SettingsKey::BadgeAlertMask, ResolveBadgeAlertMask(schema));
    if (schema <= 6 && !Secure::hasKey(SettingsKey::HpMpDisplayFormat)) Secure::setInt(SettingsKey::HpMpDisplayFormat, 0);

    // Display.
    copyStraight(Legacy::LightLv, SettingsKey::Brightness, Settings::Brightness());
    copyStraight(Legacy::CameraSizeLv, SettingsKey::WideView, Settings::WideView());
    Secure::setString(SettingsKey::Resolution, ResolveResolution(schema));

    // Sound.
    Secure::setInt(SettingsKey::SfxVolume,
                   ResolveVolume10(schema, SettingsKey::SfxVolume, Legacy::SfxVolume, Legacy::FxVolume, Legacy::FxLv));
    Secure::setInt(SettingsKey::BgmVolume,
                   ResolveVolume10(schema, SettingsKey::BgmVolume, Legacy::BgmVolume, {}, Legacy::BgmLv));

    // Control.
    copyStraight(Legacy::FixedJoystick, SettingsKey::JoystickMode, Settings::JoystickMode());
    // The meaning is reversed: SmallButtons on gives LargeButton 0, and off gives 1.
    if (missing(SettingsKey::LargeButton) && Secure::hasKey(Legacy::SmallButtons))
        SettingsRepository::SetInt(SettingsKey::LargeButton, Secure::getBool(Legacy::SmallButtons, true) ? 0 : 1);

    // Account.
    if (!(schema >= 1 && Secure::hasKey(SettingsKey::Language))) {
        // The plain language code wins over both stored numbers, and the protected number over the
        // plain one. With none of them held, the language key is left untouched.
        if (Plain::hasKey(Legacy::LocalizationIndex)) {
            Secure::setString(SettingsKey::Language,
                              Bridge::NormalizeLanguageCode(Plain::getString(Legacy::LocalizationIndex, "ko")));
        } else if (Secure::hasKey(Legacy::LanguageSetNum)) {
            Secure::setString(SettingsKey::Language, Bridge::LanguageIndexToCode(Secure::getInt(Legacy::LanguageSetNum, 0)));
        } else if (Plain::hasKey(Legacy::LanguageSetNum)) {
            Secure::setString(SettingsKey::Language, Bridge::LanguageIndexToCode(Plain::getInt(Legacy::LanguageSetNum, 0)));
        }
    }

    // Must follow every copy and resolver above, since it replaces the older keys they read with
    // values made from the settings.
    Bridge::SyncAllToLegacy();
    // Stored last, so a run cut short by an exception does not reach the new schema number.
    Secure::setInt(SettingsKey::SchemaVersionKey, SettingsKey::CurrentSchemaVersion);
    Secure::setInt(SettingsKey::LegacyMigrationVersion, SettingsKey::CurrentSchemaVersion);
}

void SettingsBootstrap::Init() { SettingsMigration::Run(); }

}  // namespace game
