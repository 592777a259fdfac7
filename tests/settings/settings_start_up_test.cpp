// The settings migration before the scene, as the game runs it, and the language the start-up
// then selects: the older keys that the migration's full mirror writes on a fresh install
// (plain "LocalizationIndex" "ko", "LanguageSetNum" 0) do not hold a device of another language
// in Korean, and an older install keeps its language and levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/main_scene_fixture.h"
#include "hud/localization_manager.h"
#include "platform/data/player_prefs.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/localization.h"
#include "settings/environment_set.h"
#include "settings/settings.h"
#include "settings/settings_key.h"
#include "settings/settings_legacy_bridge.h"
#include "settings/settings_migration.h"

namespace game {
namespace {

using Legacy = SettingsKey::Legacy;

std::string SelectedCode() {
    const rt::Locale* l = rt::Localization::selectedLocale();
    if (!l) return "(none)";
    if (l->code == "zh-Hans") return "zh-CN";
    if (l->code == "zh-Hant") return "zh-TW";
    return l->code;
}

// The game's pre-scene hook on a fresh data folder.
void FreshInstall(const std::filesystem::path&) { SettingsBootstrap::Init(); }

// An install older than the settings keys: only older keys, then the pre-scene hook.
void OlderInstall(const std::filesystem::path&) {
    rt::PlayerPrefs::setString(Legacy::LocalizationIndex, "ja");
    rt::SecurePrefs::setInt(Legacy::FxLv, 3);
    rt::SecurePrefs::setInt(Legacy::BgmLv, 7);
    rt::SecurePrefs::setInt(Legacy::Shake, 0);
    SettingsBootstrap::Init();
}

class FreshInstallOnAnEnglishDevice : public test_support::MainSceneFixture {
protected:
    FreshInstallOnAnEnglishDevice()
        : MainSceneFixture({.deviceLanguage = "en-US", .stayOnStartPanel = true, .prepareData = FreshInstall}) {}
};

TEST_F(FreshInstallOnAnEnglishDevice, StartsInEnglishAndKeepsItAtTheNextStart) {
    // The mirror's Korean records are there before the start-up ran.
    EXPECT_EQ(rt::SecurePrefs::getInt(SettingsKey::SchemaVersionKey, 0), 8);
    EXPECT_EQ(SelectedCode(), "en");
    EXPECT_EQ(Settings::Language(), "en");
    EXPECT_EQ(rt::PlayerPrefs::getString(Legacy::LocalizationIndex), "en");
    EXPECT_EQ(rt::SecurePrefs::getInt(Legacy::LanguageSetNum, -1), 1);
    EXPECT_EQ(LocalizationManager::ResolveStartupLanguageIdentifier(), "en");
}

class FreshInstallOnAKoreanDevice : public test_support::MainSceneFixture {
protected:
    FreshInstallOnAKoreanDevice()
        : MainSceneFixture({.deviceLanguage = "ko-KR", .stayOnStartPanel = true, .prepareData = FreshInstall}) {}
};

TEST_F(FreshInstallOnAKoreanDevice, StartsInKorean) {
    EXPECT_EQ(SelectedCode(), "ko");
    EXPECT_EQ(Settings::Language(), "ko");
    EXPECT_EQ(LocalizationManager::ResolveStartupLanguageIdentifier(), "ko");
}

// After the first start the Korean records stand for a real choice only once recorded; a stored
// Korean that the migration's mirror alone explains, read on an English device, is recovered.
TEST_F(FreshInstallOnAnEnglishDevice, AStoredKoreanExplainedOnlyByTheMirrorIsRecoveredAsTheDeviceLanguage) {
    rt::SecurePrefs::setString(SettingsKey::Language, "ko");
    SettingsLegacyBridge::SyncAllToLegacy();
    rt::SecurePrefs::deleteKey(LocalizationManager::kLanguageChosenKey);
    ASSERT_EQ(rt::PlayerPrefs::getString(Legacy::LocalizationIndex), "ko");
    EXPECT_EQ(LocalizationManager::ResolveStartupLanguageIdentifier(), "en");
}

class OlderInstallOnAnEnglishDevice : public test_support::MainSceneFixture {
protected:
    OlderInstallOnAnEnglishDevice()
        : MainSceneFixture({.deviceLanguage = "en-US", .stayOnStartPanel = true, .prepareData = OlderInstall}) {}
};

TEST_F(OlderInstallOnAnEnglishDevice, StartsInItsJapaneseAndKeepsItsLevels) {
    EXPECT_EQ(SelectedCode(), "ja");
    EXPECT_EQ(Settings::Language(), "ja");
    EXPECT_EQ(Settings::SfxVolume(), 3);
    EXPECT_EQ(Settings::BgmVolume(), 7);
    EXPECT_FALSE(Settings::ScreenShake());
    EXPECT_EQ(EnvironmentSet::shake(), 0) << "the game's readers see the migrated value";
    EXPECT_EQ(rt::SecurePrefs::getInt(SettingsKey::LegacyMigrationVersion, 0), 8);
}

}  // namespace
}  // namespace game
