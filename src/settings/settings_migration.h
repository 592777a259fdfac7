// The one-time move of the settings from the older keys into the settings keys, and the start-up
// hook that runs it before the first scene is built.
//
// The migration runs when the stored schema (the larger of "settings.schema_version" and
// "settings.migrated_v2", each 0 when missing) is below 8. It fills each setting that is
// missing (or every one, on a store of schema 0) from its older key, resolves the drop-alert and
// badge masks, the resolution and the two volumes from every older form they had, takes the
// language from the plain "LocalizationIndex" or the older language number, rewrites all older
// keys from the result (the full mirror) and stores 8 in both schema keys. Once that is done,
// every later run stops at its first step; after an account reset has emptied the protected
// store it runs again, and the plain preferences then give the language back.
//
// The migration prefers the older float volumes and the plain language code; the import of the
// older keys (SettingsLegacyBridge::SyncFromLegacyStorage) prefers the levels and the number.
#pragma once

#include <string>
#include <string_view>

namespace game {

class SettingsMigration {
public:
    static void Run();
    static void RunIfNeeded() { Run(); }
    static int GetStoredSchemaVersion();

private:
    static int ResolveVolume10(int schema, std::string_view settingsKey, std::string_view floatKey,
                               std::string_view alternateFloatKey, std::string_view levelKey);
    static int ResolveDropAlertMask(int schema);
    static int ResolveBadgeAlertMask(int schema);
    static std::string ResolveResolution(int schema);
};

// The start-up hook of the settings (the runtime's pre-scene hook calls it once).
class SettingsBootstrap {
public:
    static void Init();
};

}  // namespace game
