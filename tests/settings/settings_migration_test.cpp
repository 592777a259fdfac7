// The move of the settings from the older keys (the migration), the copy of the older keys back
// into the settings (the import), the round trip of both, and the bridge's re-entry flag.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/save_scope.h"
#include "platform/data/player_prefs.h"
#include "platform/data/secure_prefs.h"
#include "settings/settings.h"
#include "settings/settings_key.h"
#include "settings/settings_legacy_bridge.h"
#include "settings/settings_migration.h"
#include "settings/settings_repository.h"
#include "settings/settings_store_view.h"
#include "support/case_name.h"

namespace game {
namespace {

using settings_test::ReadStores;
using settings_test::SettingsStoreTest;
using settings_test::StoreView;
using Secure = rt::SecurePrefs;
using Plain = rt::PlayerPrefs;
using Key = SettingsKey;
using Legacy = SettingsKey::Legacy;

// Runs the migration, the import and the mirror on two preference stores and checks what they
// leave behind. Migration rows seed the stores, migrate twice and compare a view of both stores;
// import rows seed them, copy the older keys in and read the result back as text. Tests that
// listen to the shared Changed event remove their handler before they end. The two directions rank
// their sources differently: the migration prefers the volume float and the language text, while
// the import prefers the level and the language number.
std::string S(const char* key) { return std::string("secure:") + key; }
std::string P(const char* key) { return std::string("plain:") + key; }

// Both stores after the migration of a fresh install: the settings it stores, every older key
// mirrored from the defaults, schema 8 twice. The language itself stays unstored.
StoreView FreshInstallStores() {
    // Each value starts with its stored type, so "int 1" and "bool 1" are a mismatch. The masks
    // are spread over single keys: drop mask 3 is bits 0 and 1, so ItemEtcNotify and
    // ItemEquipmentNotify are 1 and ItemUniqueNotify is 0. SmallButtons is 1 because it holds the
    // opposite of LargeButton. Brightness and WideView have no settings key here, yet their
    // mirrors LightLv and CameraSizeLv are written with the defaults 3 and 2.
    return {
        {S(Key::DropAlertMask), "int 3"},
        {S(Key::BadgeAlertMask), "int 7"},
        {S(Key::HpMpDisplayFormat), "int 0"},
        {S(Key::Resolution), "text 1280x720"},
        {S(Key::SfxVolume), "int 5"},
        {S(Key::BgmVolume), "int 5"},
        {S(Legacy::FxLv), "int 5"},
        {S(Legacy::BgmLv), "int 5"},
        {S(Legacy::LightLv), "int 3"},
        {S(Legacy::CameraSizeLv), "int 2"},
        {S(Legacy::ResolutionLv), "int 0"},
        {S(Legacy::Shake), "int 1"},
        {S(Legacy::SmartDrop), "int 1"},
        {S(Legacy::Vibration), "int 1"},
        {S(Legacy::ViewArrow), "int 0"},
        {S(Legacy::ExpValueTopView), "bool 0"},
        {S(Legacy::QuickRetryBottom), "bool 1"},
        {S(Legacy::AttackWithOptionFunction), "bool 0"},
        {S(Legacy::ChangeQuickEquipment), "bool 1"},
        {S(Legacy::NowInvenSlotNumView), "bool 0"},
        {S(Legacy::ItemEtcNotify), "int 1"},
        {S(Legacy::ItemEquipmentNotify), "int 1"},
        {S(Legacy::ItemUniqueNotify), "int 0"},
        {S(Legacy::SkillPointNotify), "int 1"},
        {S(Legacy::FixedJoystick), "int 0"},
        {S(Legacy::SmallButtons), "bool 1"},
        {S(Legacy::LanguageSetNum), "int 0"},
        {P(Legacy::LanguageSetNum), "int 0"},
        {P(Legacy::LocalizationIndex), "text ko"},
        {S(Key::SchemaVersionKey), "int 8"},
        {S(Key::LegacyMigrationVersion), "int 8"},
    };
}

// The fresh-install stores with `changes` applied ("" erases a key).
StoreView FreshWith(const StoreView& changes) {
    // Starting from the full fresh view lets a row name just its differences. A new default or a
    // new mirrored key is then changed in one place, and a key that a row forgets still fails the
    // comparison.
    StoreView v = FreshInstallStores();
    for (const auto& [k, value] : changes) {
        // Empty text is free to mean removal because the views write a type word in front of a
        // stored value. Erasing a key that is absent does nothing.
        if (value.empty()) v.erase(k);
        else v[k] = value;
    }
    return v;
}

// ---------------------------------------------------------------------------------------------
// Migration

struct MigrationCase {
    const char* name;
    std::function<void()> start;  // the starting store
    // Both steps are functions because the table is built when the tests are registered. Their
    // bodies run later, inside the test, so no row touches a store before its turn.
    std::function<StoreView()> expected;
};

// The store fixture already brings the test base class, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second copy of that base.
class Migration : public SettingsStoreTest, public ::testing::WithParamInterface<MigrationCase> {};

TEST_P(Migration, FillsTheSettingsMirrorsTheOlderKeysAndRunningAgainChangesNothing) {
    GetParam().start();
    SettingsMigration::Run();
    // Kept from the stores themselves, so the second run is compared with what the first really
    // left. A row with a wrong expectation therefore still reports separately whether the second
    // run was stable.
    const StoreView once = ReadStores();
    EXPECT_EQ(once, GetParam().expected());
    SettingsMigration::Run();
    EXPECT_EQ(ReadStores(), once) << "a second run changes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Table, Migration,
    ::testing::Values(
        MigrationCase{"fresh install", [] {}, [] { return FreshInstallStores(); }},
        MigrationCase{"only migrated_v2 8 stops it", [] { Secure::setInt(Key::LegacyMigrationVersion, 8); },
                      [] { return StoreView{{S(Key::LegacyMigrationVersion), "int 8"}}; }},
        MigrationCase{"older levels and on off keys of schema 0",
                      [] {
                          // No version key is stored in this row, which makes it schema 0. Each
                          // older value below has to arrive in its settings key and also come back
                          // in the mirror.
                          Secure::setInt(Legacy::FxLv, 3);
                          Secure::setInt(Legacy::BgmLv, 9);
                          Secure::setInt(Legacy::LightLv, 5);
                          Secure::setInt(Legacy::CameraSizeLv, 1);
                          Secure::setInt(Legacy::Shake, 0);
                          // The setting is a 0 or 1 flag, so 4 is read as on. The mirror then
                          // writes the flag back, and ViewArrow itself changes from 4 to 1.
                          Secure::setInt(Legacy::ViewArrow, 4);
                          Secure::setBool(Legacy::ExpValueTopView, true);
                          // The meaning is reversed between the two keys: small buttons off
                          // becomes LargeButton 1, and the mirror of that is false again.
                          Secure::setBool(Legacy::SmallButtons, false);
                          Secure::setInt(Legacy::FixedJoystick, 2);
                          // Schema 0: the older key wins over a settings key already there.
                          Secure::setInt(Key::ScreenShake, 1);
                      },
                      [] {
                          return FreshWith({{S(Key::SfxVolume), "int 3"}, {S(Legacy::FxLv), "int 3"},
                                            {S(Key::BgmVolume), "int 9"}, {S(Legacy::BgmLv), "int 9"},
                                            {S(Key::Brightness), "int 5"}, {S(Legacy::LightLv), "int 5"},
                                            {S(Key::WideView), "int 1"}, {S(Legacy::CameraSizeLv), "int 1"},
                                            {S(Key::ScreenShake), "int 0"}, {S(Legacy::Shake), "int 0"},
                                            {S(Key::JoystickDirectionArrow), "int 1"}, {S(Legacy::ViewArrow), "int 1"},
                                            {S(Key::ExpBarTop), "int 1"}, {S(Legacy::ExpValueTopView), "bool 1"},
                                            {S(Key::LargeButton), "int 1"}, {S(Legacy::SmallButtons), "bool 0"},
                                            {S(Key::JoystickMode), "int 2"}, {S(Legacy::FixedJoystick), "int 2"}});
                      }},
        MigrationCase{"protected float 0.35 beats the level 8",
                      [] {
                          // The loser of this row. After the migration it no longer holds 8,
                          // because the mirror rewrites it from the level that the float gave.
                          Secure::setInt(Legacy::FxLv, 8);
                          Secure::setFloat(Legacy::SfxVolume, 0.35f);
                      },
                      [] {
                          // 0.35 on the scale of ten is 3.5, and a half goes to the even level,
                          // here 4. The float key is left as it was, since the mirror writes
                          // levels and not floats.
                          return FreshWith({{S(Key::SfxVolume), "int 4"}, {S(Legacy::FxLv), "int 4"},
                                            {S(Legacy::SfxVolume), "float 0.35"}});
                      }},
        MigrationCase{"plain float beats the level, protected alternate float beats the plain one",
                      [] {
                          // Two floats compete for the effects volume under different keys. The
                          // plain 0.15 would give level 2, so the expected 8 can only come from
                          // the protected 0.75.
                          Plain::setFloat(Legacy::SfxVolume, 0.15f);
                          Secure::setFloat(Legacy::FxVolume, 0.75f);
                          // 0.25 is 2.5 on the scale of ten and goes down to the even 2. Even a
                          // plain float outranks the protected level 9 stored next to it.
                          Plain::setFloat(Legacy::BgmVolume, 0.25f);
                          Secure::setInt(Legacy::BgmLv, 9);
                      },
                      [] {
                          // The three float entries stay in the stores they came from. Only the
                          // settings keys and the level mirrors FxLv and BgmLv move.
                          return FreshWith({{S(Key::SfxVolume), "int 8"}, {S(Legacy::FxLv), "int 8"},
                                            {P(Legacy::SfxVolume), "float 0.15"}, {S(Legacy::FxVolume), "float 0.75"},
                                            {S(Key::BgmVolume), "int 2"}, {S(Legacy::BgmLv), "int 2"},
                                            {P(Legacy::BgmVolume), "float 0.25"}});
                      }},
        MigrationCase{"schema 5 sfx 75 becomes 8",
                      [] {
                          Secure::setInt(Key::SchemaVersionKey, 5);
                          // A schema 5 volume is read on a scale ten times finer than the present
                          // one: 75 stands for 7.5, and the half goes to the even level 8.
                          Secure::setInt(Key::SfxVolume, 75);
                          // Differs from the fresh default 0, so the row also shows that a stored
                          // format is kept and not filled in again.
                          Secure::setInt(Key::HpMpDisplayFormat, 1);
                      },
                      [] {
                          return FreshWith({{S(Key::SfxVolume), "int 8"}, {S(Legacy::FxLv), "int 8"},
                                            {S(Key::HpMpDisplayFormat), "int 1"}});
                      }},
        MigrationCase{"schema 5 sfx 85 becomes 8 and 250 bgm becomes 10",
                      [] {
                          Secure::setInt(Key::SchemaVersionKey, 5);
                          // 85 stands for 8.5, whose even neighbour is again 8. Together with the
                          // row for 75 this pins rounding to even: rounding halves up would give 9
                          // here.
                          Secure::setInt(Key::SfxVolume, 85);
                          // Beyond the old scale: a tenth of it would be 25, so the result is held
                          // at the top level 10.
                          Secure::setInt(Key::BgmVolume, 250);
                      },
                      [] {
                          return FreshWith({{S(Key::SfxVolume), "int 8"}, {S(Legacy::FxLv), "int 8"},
                                            {S(Key::BgmVolume), "int 10"}, {S(Legacy::BgmLv), "int 10"}});
                      }},
        MigrationCase{"schema 7 keeps a missing HP MP format missing and its settings over older keys",
                      [] {
                          // Only this of the two version keys is stored, and it is enough for the
                          // store to count as schema 7. From there on a settings key wins over its
                          // older key, the reverse of the schema 0 row.
                          Secure::setInt(Key::LegacyMigrationVersion, 7);
                          Secure::setInt(Key::ScreenShake, 1);
                          // Disagrees with ScreenShake on purpose. The setting wins, and the
                          // mirror turns this 0 back into 1, which is why Shake is not among the
                          // expected changes.
                          Secure::setInt(Legacy::Shake, 0);
                          // 5 is bits 0 and 2. The mirror therefore gives ItemEtcNotify 1,
                          // ItemEquipmentNotify 0 and ItemUniqueNotify 1, and the ShowNormalDrop
                          // below has no say.
                          Secure::setInt(Key::DropAlertMask, 5);
                          Secure::setBool(Legacy::ShowNormalDrop, false);
                          Secure::setString(Key::Language, "vi");
                          Plain::setString(Legacy::LocalizationIndex, "ja");
                      },
                      [] {
                          // The empty text removes HpMpDisplayFormat from the expected view: the
                          // default 0 that a fresh install stores must not appear here. The
                          // language "vi" is number 5, mirrored as a number in both stores and as
                          // text in the plain one, where it replaces "ja".
                          return FreshWith({{S(Key::HpMpDisplayFormat), ""}, {S(Key::ScreenShake), "int 1"},
                                            {S(Key::DropAlertMask), "int 5"}, {S(Legacy::ItemEquipmentNotify), "int 0"},
                                            {S(Legacy::ItemUniqueNotify), "int 1"}, {S(Legacy::ShowNormalDrop), "bool 0"},
                                            {S(Key::Language), "text vi"}, {S(Legacy::LanguageSetNum), "int 5"},
                                            {P(Legacy::LanguageSetNum), "int 5"}, {P(Legacy::LocalizationIndex), "text vi"}});
                      }},
        MigrationCase{"plain LocalizationIndex ja beats LanguageSetNum 3",
                      [] {
                          // The two records disagree: "ja" is number 2, while 3 would be "fr". The
                          // text wins, and the mirror corrects the number to 2 in both stores.
                          Plain::setString(Legacy::LocalizationIndex, "ja");
                          Secure::setInt(Legacy::LanguageSetNum, 3);
                      },
                      [] {
                          return FreshWith({{S(Key::Language), "text ja"}, {S(Legacy::LanguageSetNum), "int 2"},
                                            {P(Legacy::LanguageSetNum), "int 2"}, {P(Legacy::LocalizationIndex), "text ja"}});
                      }},
        MigrationCase{"only the plain language number 9 gives ru",
                      [] { Plain::setInt(Legacy::LanguageSetNum, 9); },
                      [] {
                          // The number was stored only in the plain store. Afterwards the
                          // protected store has it too, along with the code in both the settings
                          // key and the plain text key.
                          return FreshWith({{S(Key::Language), "text ru"}, {S(Legacy::LanguageSetNum), "int 9"},
                                            {P(Legacy::LanguageSetNum), "int 9"}, {P(Legacy::LocalizationIndex), "text ru"}});
                      }},
        MigrationCase{"ResolutionLv 1 gives 1920x1080", [] { Secure::setInt(Legacy::ResolutionLv, 1); },
                      [] {
                          // The older levels are not in order of size: 0 is 1280x720, 1 is
                          // 1920x1080 and 2 is 854x480.
                          return FreshWith({{S(Key::Resolution), "text 1920x1080"}, {S(Legacy::ResolutionLv), "int 1"}});
                      }},
        MigrationCase{"plain ResolutionLv 2 gives 854x480", [] { Plain::setInt(Legacy::ResolutionLv, 2); },
                      [] {
                          // The plain store serves as the source when the protected key is
                          // missing. The plain entry stays, and the mirror adds a protected one
                          // with the same level.
                          return FreshWith({{S(Key::Resolution), "text 854x480"}, {S(Legacy::ResolutionLv), "int 2"},
                                            {P(Legacy::ResolutionLv), "int 2"}});
                      }},
        MigrationCase{"schema 2 kept the resolution as an index",
                      [] {
                          Secure::setInt(Key::SchemaVersionKey, 2);
                          // The same number 2 means two things here: as a settings index it is
                          // 1920x1080, as an older level 854x480. The expected text shows that the
                          // settings key was used and read as an index.
                          Secure::setInt(Key::Resolution, 2);
                          Secure::setInt(Legacy::ResolutionLv, 2);
                      },
                      [] {
                          // The mirror changes ResolutionLv from 2 to 1, because 1920x1080 is
                          // level 1 in the older numbering.
                          return FreshWith({{S(Key::Resolution), "text 1920x1080"}, {S(Legacy::ResolutionLv), "int 1"}});
                      }},
        MigrationCase{"schema 4 text 480p is normalised",
                      [] {
                          Secure::setInt(Key::SchemaVersionKey, 4);
                          Secure::setString(Key::Resolution, "480p");
                      },
                      [] {
                          return FreshWith({{S(Key::Resolution), "text 854x480"}, {S(Legacy::ResolutionLv), "int 2"}});
                      }},
        MigrationCase{"schema 4 integer resolution reads as the default",
                      [] {
                          Secure::setInt(Key::SchemaVersionKey, 4);
                          // Index 0 would have been 854x480 under schema 2. At schema 4 the key is
                          // expected to hold text, so the integer is not translated and the stores
                          // end as on a fresh install.
                          Secure::setInt(Key::Resolution, 0);
                      },
                      [] { return FreshInstallStores(); }},
        MigrationCase{"drop alerts per rarity: normal off, legend on",
                      [] {
                          // Clears bit 0. The row stores older keys in both stores, so it also
                          // shows that the two are read together.
                          Secure::setBool(Legacy::ShowNormalDrop, false);
                          Plain::setInt(Legacy::ShowUniqueDrop, 0);
                          Plain::setInt(Legacy::ShowLegendDrop, 1);
                          Secure::setInt(Legacy::ItemEtcNotify, 1);  // the newer family counts only without the older
                      },
                      [] {
                          // Mask 6 is bits 1 and 2. Bit 0 follows ShowNormalDrop, so
                          // ItemEtcNotify, stored as 1, is overwritten with 0 by the mirror. The
                          // ShowUniqueDrop of 0 does not turn bit 2 off while ShowLegendDrop is 1.
                          return FreshWith({{S(Key::DropAlertMask), "int 6"}, {S(Legacy::ItemEtcNotify), "int 0"},
                                            {S(Legacy::ItemUniqueNotify), "int 1"}, {S(Legacy::ShowNormalDrop), "bool 0"},
                                            {P(Legacy::ShowUniqueDrop), "int 0"}, {P(Legacy::ShowLegendDrop), "int 1"}});
                      }},
        MigrationCase{"only the epic drop key: every bit on",
                      [] { Plain::setInt(Legacy::ShowEpicDrop, 0); },
                      [] {
                          // The stored 0 clears no bit, but the key being there changes the
                          // outcome: the mask is 7 and not the fresh default 3, which shows up as
                          // ItemUniqueNotify 1.
                          return FreshWith({{S(Key::DropAlertMask), "int 7"}, {S(Legacy::ItemUniqueNotify), "int 1"},
                                            {P(Legacy::ShowEpicDrop), "int 0"}});
                      }},
        MigrationCase{"drop notices: only ItemEtcNotify 0",
                      [] { Secure::setInt(Legacy::ItemEtcNotify, 0); },
                      [] {
                          // The two missing notices count as on, so clearing bit 0 leaves 6.
                          // Clearing it from the default mask 3 would have left 2.
                          return FreshWith({{S(Key::DropAlertMask), "int 6"}, {S(Legacy::ItemEtcNotify), "int 0"},
                                            {S(Legacy::ItemUniqueNotify), "int 1"}});
                      }},
        MigrationCase{"badges: protected before plain, first existing key of each bit",
                      [] {
                          Secure::setBool(Legacy::ShowNormalBadge, false);
                          Plain::setInt(Legacy::ShowMagicBadge, 1);  // first in order: bit 0 on
                          Plain::setInt(Legacy::ShowRareBadge, 0);
                          Secure::setBool(Legacy::ShowEpicBadge, false);
                          Plain::setInt(Legacy::ShowItemBadge, 1);
                      },
                      [] {
                          // Mask 5 is bits 0 and 2, with bit 1 off. SkillPointNotify mirrors bit 0
                          // alone, so it keeps the fresh value 1, and the five older badge keys
                          // remain as they were stored.
                          return FreshWith({{S(Key::BadgeAlertMask), "int 5"}, {S(Legacy::ShowNormalBadge), "bool 0"},
                                            {P(Legacy::ShowMagicBadge), "int 1"}, {P(Legacy::ShowRareBadge), "int 0"},
                                            {S(Legacy::ShowEpicBadge), "bool 0"}, {P(Legacy::ShowItemBadge), "int 1"}});
                      }},
        MigrationCase{"badges: skill points off only",
                      [] { Secure::setBool(Legacy::ShowMagicBadge, false); },
                      [] {
                          // Bits without a stored key count as on, so only bit 0 is missing from
                          // 7. The mirror carries that bit into SkillPointNotify as 0.
                          return FreshWith({{S(Key::BadgeAlertMask), "int 6"}, {S(Legacy::SkillPointNotify), "int 0"},
                                            {S(Legacy::ShowMagicBadge), "bool 0"}});
                      }}),
    test_support::CaseName{});

TEST_F(SettingsStoreTest, TheMigrationAnnouncesOnlyTheOnOffCopiesItWritesThroughTheSettings) {
    Secure::setInt(Legacy::Shake, 0);
    // Takes part in the migration, yet SfxVolume must not show up among the announced keys.
    // Without this line the test could not tell that volumes are filled in silently.
    Secure::setInt(Legacy::FxLv, 2);
    Secure::setBool(Legacy::SmallButtons, false);
    std::vector<std::string> keys;
    const int id = SettingsRepository::Changed.Add([&](const std::string& k) { keys.push_back(k); });
    SettingsMigration::Run();
    SettingsRepository::Changed.Remove(id);
    // Compares order as well as content: ScreenShake is written before LargeButton. A listener
    // added for another key would hear nothing of it from the migration.
    EXPECT_EQ(keys, (std::vector<std::string>{Key::ScreenShake, Key::LargeButton}));
    EXPECT_EQ(SettingsMigration::GetStoredSchemaVersion(), 8);
}

TEST_F(SettingsStoreTest, AfterAResetThatEmptiedTheProtectedStoreThePlainLanguageComesBack) {
    Settings::SetLanguage("es");
    SettingsMigration::Run();
    // An assertion that stops the test, because the steps below prove nothing unless the language
    // was in place before the reset.
    ASSERT_EQ(Settings::Language(), "es");
    // An account reset empties the protected store; the plain preferences survive it.
    for (const std::string& key : settings_test::KnownSettingsKeys()) Secure::deleteKey(key);
    // With the protected language gone, the plain mirror written earlier is the remaining record
    // of "es". The startup has to migrate again from it, and the version is back at 8 afterwards.
    SettingsBootstrap::Init();
    EXPECT_EQ(Settings::Language(), "es");
    EXPECT_EQ(SettingsMigration::GetStoredSchemaVersion(), 8);
}

// ---------------------------------------------------------------------------------------------
// Import

struct ImportCase {
    const char* name;
    std::function<void()> start;
    // Returns text so that one table can hold both numbers and codes. Rows about numbers pass them
    // through T.
    std::function<std::string()> read;  // settings read after the import
    std::string expected;
};

std::string T(int v) { return std::to_string(v); }

class Import : public SettingsStoreTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(Import, CopiesTheOlderKeysIntoTheSettings) {
    GetParam().start();
    // No migration runs first, so the stores hold just what the row put there. A setting that is
    // neither stored nor imported reads as its default.
    SettingsLegacyBridge::SyncFromLegacyStorage();
    EXPECT_EQ(GetParam().read(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Import,
    ::testing::Values(
        ImportCase{"level 8 beats the float 0.35",
                   [] {
                       // The opposite of the migration's choice for the same kind of conflict:
                       // there the float 0.35 gave level 4, here the level 8 stays.
                       Secure::setInt(Legacy::FxLv, 8);
                       Secure::setFloat(Legacy::SfxVolume, 0.35f);
                   },
                   [] { return T(Settings::SfxVolume()); }, "8"},
        ImportCase{"only a plain float FxVolume 0.45 gives 4", [] { Plain::setFloat(Legacy::FxVolume, 0.45f); },
                   [] { return T(Settings::SfxVolume()); }, "4"},
        ImportCase{"bgm level 14 is clamped to 10", [] { Secure::setInt(Legacy::BgmLv, 14); },
                   [] { return T(Settings::BgmVolume()); }, "10"},
        ImportCase{"LanguageSetNum 3 beats LocalizationIndex ja",
                   [] {
                       Plain::setString(Legacy::LocalizationIndex, "ja");
                       // Number 3 is "fr". The migration row with the same two records ends at
                       // "ja", so the two orders must not be merged into one shared helper.
                       Secure::setInt(Legacy::LanguageSetNum, 3);
                   },
                   [] { return Settings::Language(); }, "fr"},
        ImportCase{"LocalizationIndex alone is normalised",
                   [] {
                       Secure::setString(Key::Language, "fr");
                       // Codes are compared by exact case, so "JA" is unknown and becomes Korean.
                       // The stored "fr" is replaced, not kept as a fallback.
                       Plain::setString(Legacy::LocalizationIndex, "JA");
                   },
                   [] { return Settings::Language(); }, "ko"},
        ImportCase{"LocalizationIndex alone gives its code", [] { Plain::setString(Legacy::LocalizationIndex, "zh-TW"); },
                   [] { return Settings::Language(); }, "zh-TW"},
        ImportCase{"ResolutionLv 1 gives 1920x1080", [] { Secure::setInt(Legacy::ResolutionLv, 1); },
                   [] { return Settings::Resolution(); }, "1920x1080"},
        ImportCase{"ResolutionLv 5 gives 1280x720",
                   [] {
                       // Differs from the expected result, so the row shows that the unknown level
                       // 5 really overwrites the setting with 1280x720 and is not just ignored.
                       Secure::setString(Key::Resolution, "854x480");
                       Secure::setInt(Legacy::ResolutionLv, 5);
                   },
                   [] { return Settings::Resolution(); }, "1280x720"},
        ImportCase{"SkillPointNotify 0 with badges 7 gives 6", [] { Secure::setInt(Legacy::SkillPointNotify, 0); },
                   [] { return T(Settings::BadgeAlertMask()); }, "6"},
        ImportCase{"SkillPointNotify 3 keeps bits 1 and 2 off",
                   [] {
                       // Starts with the three bits off to show that the import touches bit 0
                       // alone. The 3 stored below counts as a plain "on" and is not copied as a
                       // mask, so the result is 1.
                       Secure::setInt(Key::BadgeAlertMask, 0);
                       Secure::setInt(Legacy::SkillPointNotify, 3);
                   },
                   [] { return T(Settings::BadgeAlertMask()); }, "1"},
        ImportCase{"only ItemEtcNotify 1 gives drop mask 7", [] { Secure::setInt(Legacy::ItemEtcNotify, 1); },
                   [] { return T(Settings::DropAlertMask()); }, "7"},
        ImportCase{"ItemUniqueNotify 2 is not on", [] { Secure::setInt(Legacy::ItemUniqueNotify, 2); },
                   [] { return T(Settings::DropAlertMask()); }, "2"},
        ImportCase{"SmallButtons stored as an integer counts as small",
                   [] {
                       // The setting starts at 1 so that the change to 0 is visible. The older key
                       // is a boolean, and an integer entry under it counts as small buttons
                       // whatever its value, even 0.
                       Secure::setInt(Key::LargeButton, 1);
                       Secure::setInt(Legacy::SmallButtons, 0);
                   },
                   [] { return T(Settings::LargeButton()); }, "0"},
        ImportCase{"plain on off keys are integers not 0",
                   [] {
                       // The expected "10" is two flags side by side, not the number ten:
                       // ExpBarTop becomes 1 from the 5, and ScreenShake becomes 0.
                       Plain::setInt(Legacy::ExpValueTopView, 5);
                       Plain::setInt(Legacy::Shake, 0);
                   },
                   [] { return T(Settings::ExpBarTop()) + T(Settings::ScreenShake()); }, "10"},
        ImportCase{"nothing older stored changes nothing", [] {},
                   [] { return T(static_cast<int>(ReadStores().size())); }, "0"}),
    test_support::CaseName{});

TEST_F(SettingsStoreTest, TheImportAnnouncesEachChangedSettingAndMirrorsNothingBack) {
    // Level 2 differs from the default 5, so this is the ordinary case: the setting changes and is
    // announced under its settings key.
    Secure::setInt(Legacy::FxLv, 2);
    Secure::setInt(Legacy::ResolutionLv, 5);  // the resolution's older key would be rewritten as 0
    Secure::setInt(Legacy::Shake, 1);         // already the default: stored, though equal to it
    std::vector<std::string> keys;
    const int id = SettingsRepository::Changed.Add([&](const std::string& k) { keys.push_back(k); });
    SettingsLegacyBridge::SyncFromLegacyStorage();
    SettingsRepository::Changed.Remove(id);
    // Resolution is announced although level 5 yields 1280x720, the default. What counts is that
    // the key was not stored before, not that the value a player sees has changed.
    EXPECT_EQ(keys, (std::vector<std::string>{Key::SfxVolume, Key::Resolution, Key::ScreenShake}));
    EXPECT_EQ(Secure::getInt(Legacy::ResolutionLv, -1), 5) << "the import writes no older key";
    // The full mirror then writes the level that the import's resolution stands for.
    SettingsLegacyBridge::SyncAllToLegacy();
    // 1280x720 is level 0 in the older numbering, so the unknown 5 disappears once a full mirror
    // runs.
    EXPECT_EQ(Secure::getInt(Legacy::ResolutionLv, -1), 0);
}

TEST_F(SettingsStoreTest, AWriteDuringTheImportLeavesItsOlderKeyAndAWriteAfterItMirrors) {
    // Gives the import a brightness to write, which fires the handler below while the import is
    // still running.
    Secure::setInt(Legacy::LightLv, 2);
    const int id = SettingsRepository::Changed.Add([](const std::string& k) {
        // The check on the key matters: SetWideView announces a change of its own, and without the
        // check the handler would call itself again and again.
        if (k == Key::Brightness) Settings::SetWideView(1);
    });
    SettingsLegacyBridge::SyncFromLegacyStorage();
    EXPECT_EQ(Settings::WideView(), 1);
    EXPECT_FALSE(Secure::hasKey(Legacy::CameraSizeLv)) << "written during the import: not mirrored";
    SettingsRepository::Changed.Remove(id);
    // The handler is gone and the import is over, so this write has to reach CameraSizeLv. If the
    // flag had stayed set, the key would still be missing.
    Settings::SetWideView(3);
    EXPECT_EQ(Secure::getInt(Legacy::CameraSizeLv, -1), 3);
}

// For random settings, the full mirror and then the import give the same settings for every
// key with an older key. The lossy pairs are named: a raw stored level outside 0..10 comes back
// clamped, any resolution text normalised, a drop-alert mask with higher bits as its three bits.
TEST_F(SettingsStoreTest, TheImportOfTheMirrorGivesTheSettingsBackForEveryKeyWithAnOlderKey) {
    // A fixed seed gives the same sequence on each run, so the round number in a failure message
    // is enough to repeat it.
    std::mt19937 random(380);
    const char* codes[] = {"ko", "en", "ja", "zh", "zh-CN", "zh-TW", "vi", "fr", "es", "ru"};
    const char* resolutions[] = {"854x480", "1280x720", "1920x1080"};
    const char* onOff[] = {Key::AutoPickup, Key::UnifiedActionButton, Key::QuickPresetSwap, Key::ScreenShake,
                           Key::Vibration, Key::JoystickDirectionArrow, Key::ExpBarTop, Key::DungeonReentryBottom,
                           Key::ShowInventorySpace, Key::LargeButton};
    for (int round = 0; round < 60; ++round) {
        rt::SaveScope scope;  // a round is one commit, as one operation of the game would be
        // Written straight into the store and not through the setters, so nothing mirrors these
        // flags until the full mirror below.
        for (const char* key : onOff) Secure::setInt(key, static_cast<int>(random() % 2));
        Settings::SetSfxVolume(static_cast<int>(random() % 11));
        Settings::SetBgmVolume(static_cast<int>(random() % 11));
        // Gives -1 to 5, so the value below zero takes part in the round trip too.
        Settings::SetBrightness(static_cast<int>(random() % 7) - 1);
        Settings::SetWideView(static_cast<int>(random() % 5));
        Settings::SetJoystickMode(static_cast<int>(random() % 3));
        // Stays within the three bits that have older keys. A higher bit would be lost on the way,
        // which the end of the test checks separately.
        Settings::SetDropAlertMask(static_cast<int>(random() % 8));
        Settings::SetBadgeAlertMask(static_cast<int>(random() % 8));
        Settings::SetResolution(resolutions[random() % 3]);
        Settings::SetLanguage(codes[random() % 10]);
        SettingsLegacyBridge::SyncAllToLegacy();
        // Taken after the mirror and before the deletion, so it holds the values that the import
        // has to rebuild.
        const SettingsSnapshot before = SettingsRepository::Snapshot();
        // Every setting with an older key forgotten (bits 1 and 2 of the badges excepted: they
        // have no older key and stay).
        for (const char* key : onOff) Secure::deleteKey(key);
        for (const char* key : {Key::SfxVolume, Key::BgmVolume, Key::Brightness, Key::WideView, Key::JoystickMode,
                                Key::DropAlertMask, Key::Resolution, Key::Language})
            Secure::deleteKey(key);
        SettingsLegacyBridge::SyncFromLegacyStorage();
        // Stops at the first bad round, so later rounds do not run on stores that are already
        // wrong.
        ASSERT_FALSE(SettingsRepository::HasChangesFrom(before)) << "round " << round;
    }

    // The lossy pairs.
    Secure::setInt(Key::SfxVolume, 15);
    Secure::setString(Key::Resolution, "1080p");
    // 12 is bits 2 and 3. Only bits 0 to 2 have older keys, so bit 3 is lost and 4 comes back.
    Secure::setInt(Key::DropAlertMask, 12);
    SettingsLegacyBridge::SyncAllToLegacy();
    SettingsLegacyBridge::SyncFromLegacyStorage();
    EXPECT_EQ(Secure::getInt(Key::SfxVolume, -1), 10);
    EXPECT_EQ(Secure::getString(Key::Resolution), "1920x1080");
    EXPECT_EQ(Secure::getInt(Key::DropAlertMask, -1), 4);
}

// ---------------------------------------------------------------------------------------------
// The re-entry flag

TEST_F(SettingsStoreTest, AFullMirrorInsideAChangedHandlerLeavesTheFlagClear) {
    int mirrors = 0;
    const int id = SettingsRepository::Changed.Add([&](const std::string&) {
        ++mirrors;
        // Runs inside the announcement of another write, so two mirroring operations are nested.
        // The inner one must not leave the flag set when it returns.
        SettingsLegacyBridge::SyncAllToLegacy();
    });
    Settings::SetSfxVolume(2);
    SettingsRepository::Changed.Remove(id);
    // Exactly one call also shows that the full mirror announces nothing. If it did, the handler
    // would start itself again.
    ASSERT_EQ(mirrors, 1);
    EXPECT_EQ(Secure::getInt(Legacy::BgmLv, -1), 5) << "the handler's full mirror ran";
    // The handler has been removed, so only the setter's own mirror can change BgmLv from 5 to 8.
    // With the flag still set it would stay at 5.
    Settings::SetBgmVolume(8);
    EXPECT_EQ(Secure::getInt(Legacy::BgmLv, -1), 8) << "a later write is mirrored: the flag is clear";
}

TEST_F(SettingsStoreTest, AWriteThatThrowsInsideTheImportPassesOnAndLeavesTheFlagClear) {
    Secure::setInt(Legacy::FxLv, 2);
    Secure::setInt(Legacy::LightLv, 4);
    const int id = SettingsRepository::Changed.Add([](const std::string& k) {
        // Thrown from the listener, so the exception travels out through the write and the import
        // around it. That is the path on which the flag has to be cleared as well.
        if (k == Key::SfxVolume) throw std::runtime_error("the store refused the write");
    });
    EXPECT_THROW(SettingsLegacyBridge::SyncFromLegacyStorage(), std::runtime_error);
    // Must come before the writes below: the second import sets SfxVolume again and would throw
    // again.
    SettingsRepository::Changed.Remove(id);
    // 3 is the default and not the 4 stored in LightLv. The import handles the effects volume
    // first and never reached the brightness.
    EXPECT_EQ(Settings::Brightness(), 3) << "the import stopped at the failed write";
    Settings::SetBrightness(1);
    EXPECT_EQ(Secure::getInt(Legacy::LightLv, -1), 1) << "a later write is mirrored: the flag is clear";
    SettingsLegacyBridge::SyncFromLegacyStorage();
    EXPECT_EQ(Settings::SfxVolume(), 2) << "and a later import runs";
}

// ---------------------------------------------------------------------------------------------
// Conversions

struct VolumeCase {
    const char* name;
    float value;
    // The expected step on the scale 0 to 10.
    int level;
};

class VolumeFromFloat : public ::testing::TestWithParam<VolumeCase> {};

// The table has halves on both sides: 0.25 is 2.5 and goes down to 2, while 0.35 is 3.5 and goes
// up to 4. Values outside 0 to 1 end at the nearer limit. The row for not a number needs its own
// answer, because C++ leaves the conversion of such a value to an integer undefined.
TEST_P(VolumeFromFloat, RoundsHalvesToTheEvenLevel) {
    EXPECT_EQ(SettingsLegacyBridge::Float01ToVolume10(GetParam().value), GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Table, VolumeFromFloat,
                         ::testing::Values(VolumeCase{"0.25 gives 2", 0.25f, 2}, VolumeCase{"0.35 gives 4", 0.35f, 4},
                                           VolumeCase{"0.45 gives 4", 0.45f, 4}, VolumeCase{"0.75 gives 8", 0.75f, 8},
                                           VolumeCase{"0.15 gives 2", 0.15f, 2}, VolumeCase{"0.62 gives 6", 0.62f, 6},
                                           VolumeCase{"below 0 gives 0", -3.0f, 0},
                                           VolumeCase{"above 1 gives 10", 7.5f, 10},
                                           VolumeCase{"not a number gives 0", std::nanf(""), 0}),
                         test_support::CaseName{});

// The two numberings list the same sizes in another order. The settings index runs from small to
// large: 0 is 854x480, 1 is 1280x720, 2 is 1920x1080. The older level has them as 2, 0 and 1. A
// number unknown to either side lands on 1280x720, so 5 gives index 1 and -4 gives level 0.
TEST(ResolutionLevels, MapBothWays) {
    EXPECT_EQ(SettingsLegacyBridge::LegacyResolutionToV2Index(1), 2);
    EXPECT_EQ(SettingsLegacyBridge::LegacyResolutionToV2Index(2), 0);
    EXPECT_EQ(SettingsLegacyBridge::LegacyResolutionToV2Index(0), 1);
    EXPECT_EQ(SettingsLegacyBridge::LegacyResolutionToV2Index(5), 1);
    EXPECT_EQ(SettingsLegacyBridge::V2ResolutionIndexToLegacy(0), 2);
    EXPECT_EQ(SettingsLegacyBridge::V2ResolutionIndexToLegacy(2), 1);
    EXPECT_EQ(SettingsLegacyBridge::V2ResolutionIndexToLegacy(1), 0);
    EXPECT_EQ(SettingsLegacyBridge::V2ResolutionIndexToLegacy(-4), 0);
}

}  // namespace
}  // namespace game
