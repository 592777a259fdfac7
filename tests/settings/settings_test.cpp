// The settings properties over the store: what a write stores, what a read gives back, whether
// the older key is mirrored and the change announced; the accessor object; reads of a value of
// another kind; the snapshot's change test and restore.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/save_scope.h"
#include "platform/data/player_prefs.h"
#include "platform/data/secure_prefs.h"
#include "settings/environment_set.h"
#include "settings/settings.h"
#include "settings/settings_key.h"
#include "settings/settings_legacy_bridge.h"
#include "settings/settings_repository.h"
#include "settings/settings_store_view.h"
#include "support/case_name.h"

namespace game {
namespace {

using settings_test::ReadStores;
using settings_test::SecureValue;
using settings_test::SettingsStoreTest;
using Secure = rt::SecurePrefs;
using Key = SettingsKey;
using Legacy = SettingsKey::Legacy;

// Counts the Changed announcements per key while it lives.
class ChangeCounter {
public:
    // The handler holds a pointer to this object. Members are initialised in declaration order, so
    // keys already exists when the handler is registered.
    ChangeCounter() : id_(SettingsRepository::Changed.Add([this](const std::string& k) { keys.push_back(k); })) {}
    // Runs before keys is destroyed, so no later announcement can reach a dead vector.
    ~ChangeCounter() { SettingsRepository::Changed.Remove(id_); }
    // A copy would share the id, so the first of the two to die would unregister the handler that
    // still writes into the original. Deleting the copy operations also leaves the class without
    // moves.
    ChangeCounter(const ChangeCounter&) = delete;
    ChangeCounter& operator=(const ChangeCounter&) = delete;
    int Count(const std::string& key) const { return static_cast<int>(std::count(keys.begin(), keys.end(), key)); }
    // Kept in the order of announcement, with duplicates, because some tests compare the whole
    // list and not just the counts.
    std::vector<std::string> keys;

private:
    int id_;
};

// ---------------------------------------------------------------------------------------------
// Keys

struct KeyCase {
    const char* name;
    // The setting that is checked in the protected store and the only one that may be announced.
    const char* key;
    std::function<void()> before;  // what other code stored first; may be empty
    std::function<void()> write;   // the write under test; may be empty (a read only)
    std::optional<std::string> stored;  // the key's stored value afterwards ("int 7", "text ko"); nullopt: absent
    // Goes through the public getter, so it can differ from the stored value: a stored 15 for the
    // effects volume reads back as 10.
    std::function<std::string()> read;
    std::string readBack;
    // With nullptr the mirror check is skipped altogether; it does not assert that nothing was
    // mirrored.
    const char* olderKey;                   // the older key the mirror writes; nullptr: none
    std::optional<std::string> olderValue;  // its value afterwards; nullopt: not written
    bool announced;
};

// Also takes the on/off settings, where bool converts to int and gives "1" or "0".
std::string Text(int v) { return std::to_string(v); }

// Each case gets its own empty pair of stores from the base class, so no row of the table depends
// on an earlier one.
class SettingsKeys : public SettingsStoreTest, public ::testing::WithParamInterface<KeyCase> {};

// Runs one row of the table: prepare the store, write, then compare the raw stored value, the
// getter's answer, the older key and the announcements. Raw value and getter are checked apart
// because limits can apply on the write, on the read or on both.
TEST_P(SettingsKeys, WriteStoresMirrorsAndAnnouncesAsTheKeyDefines) {
    const KeyCase& c = GetParam();
    // Comes before the counter is created, so that preparing the store can never count as an
    // announcement.
    if (c.before) c.before();
    ChangeCounter changes;
    if (c.write) c.write();
    EXPECT_EQ(SecureValue(c.key), c.stored);
    EXPECT_EQ(c.read(), c.readBack);
    if (c.olderKey) {
        // Older keys may live in either store. The protected one is preferred when it has the key,
        // otherwise the plain one is read, as for LocalizationIndex. A key in neither gives
        // nullopt, which is how a row says that nothing was mirrored.
        const std::optional<std::string> older =
            Secure::hasKey(c.olderKey) ? SecureValue(c.olderKey) : settings_test::PlainValue(c.olderKey);
        EXPECT_EQ(older, c.olderValue) << c.olderKey;
    }
    EXPECT_EQ(changes.Count(c.key), c.announced ? 1 : 0);
    // Together with the count above this means that mirroring an older key must not raise an
    // announcement of its own.
    EXPECT_EQ(changes.keys.size(), c.announced ? 1u : 0u) << "only the written key is announced";
}

// Levels are limited on both sides: 12 is stored as 10, and a stored 15 reads as 10. The drop
// alert mask is cut only on the write: 15 is stored as 7, but a stored 12 still reads as 12.
// Resolution uses two numberings, so index 0, 1, 2 (480p, 720p, 1080p) becomes 2, 0, 1 in
// ResolutionLv. Language codes match by exact case, so "EN" and "zh-tw" both fall back to "ko". A
// write that equals the stored value leaves the older key alone too.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsKeys,
    ::testing::Values(
        KeyCase{"writing the stored level stores mirrors and announces nothing", Key::SfxVolume,
                [] { Secure::setInt(Key::SfxVolume, 7); }, [] { Settings::SetSfxVolume(7); }, "int 7",
                [] { return Text(Settings::SfxVolume()); }, "7", Legacy::FxLv, std::nullopt, false},
        KeyCase{"writing the stored resolution in another form stores nothing", Key::Resolution,
                [] { Secure::setString(Key::Resolution, "854x480"); }, [] { Settings::SetResolution("480p"); },
                "text 854x480", [] { return Settings::Resolution(); }, "854x480", Legacy::ResolutionLv, std::nullopt,
                false},
        KeyCase{"smallest integer on a missing key stores nothing", Key::FrameRate, {},
                [] { SettingsRepository::SetInt(Key::FrameRate, INT_MIN); }, std::nullopt,
                [] { return Text(Settings::FrameRate()); }, "60", nullptr, std::nullopt, false},
        KeyCase{"absent text on a missing key stores nothing", Key::KeyBindingsJson, {},
                [] { SettingsRepository::SetString(Key::KeyBindingsJson, std::nullopt); }, std::nullopt,
                [] { return Settings::KeyBindingsJson(); }, "", nullptr, std::nullopt, false},
        KeyCase{"empty text on a missing key is stored", Key::KeyBindingsJson, {},
                [] { Settings::SetKeyBindingsJson(""); }, "text ", [] { return Settings::KeyBindingsJson(); }, "",
                nullptr, std::nullopt, true},
        KeyCase{"720p stores 1280x720", Key::Resolution, {}, [] { Settings::SetResolution("720p"); }, "text 1280x720",
                [] { return Settings::Resolution() + " " + Text(Settings::ResolutionIndex()); }, "1280x720 1",
                Legacy::ResolutionLv, "int 0", true},
        KeyCase{"480p stores 854x480", Key::Resolution, {}, [] { Settings::SetResolution("480p"); }, "text 854x480",
                [] { return Settings::Resolution() + " " + Text(Settings::ResolutionIndex()); }, "854x480 0",
                Legacy::ResolutionLv, "int 2", true},
        KeyCase{"other text stores 1280x720", Key::Resolution, {}, [] { Settings::SetResolution("1080P"); },
                "text 1280x720", [] { return Settings::Resolution(); }, "1280x720", Legacy::ResolutionLv, "int 0", true},
        KeyCase{"stored 1080p reads 1920x1080 and index 2", Key::Resolution,
                [] { Secure::setString(Key::Resolution, "1080p"); }, {}, "text 1080p",
                [] { return Settings::Resolution() + " " + Text(Settings::ResolutionIndex()); }, "1920x1080 2",
                Legacy::ResolutionLv, std::nullopt, false},
        KeyCase{"index 7 stores 1280x720", Key::Resolution, [] { Secure::setString(Key::Resolution, "1920x1080"); },
                [] { Settings::SetResolutionIndex(7); }, "text 1280x720", [] { return Settings::Resolution(); },
                "1280x720", Legacy::ResolutionLv, "int 0", true},
        KeyCase{"index 2 stores 1920x1080", Key::Resolution, {}, [] { Settings::SetResolutionIndex(2); },
                "text 1920x1080", [] { return Text(Settings::ResolutionIndex()); }, "2", Legacy::ResolutionLv, "int 1",
                true},
        KeyCase{"damage style 9 stores 4", Key::DamageNumberStyle, {}, [] { Settings::SetDamageNumberStyle(9); },
                "int 4", [] { return Text(Settings::DamageNumberStyle()); }, "4", nullptr, std::nullopt, true},
        KeyCase{"stored damage style -2 reads 0", Key::DamageNumberStyle,
                [] { Secure::setInt(Key::DamageNumberStyle, -2); }, {}, "int -2",
                [] { return Text(Settings::DamageNumberStyle()); }, "0", nullptr, std::nullopt, false},
        KeyCase{"sfx 12 stores 10", Key::SfxVolume, {}, [] { Settings::SetSfxVolume(12); }, "int 10",
                [] { return Text(Settings::SfxVolume()); }, "10", Legacy::FxLv, "int 10", true},
        KeyCase{"stored sfx 15 reads 10", Key::SfxVolume, [] { Secure::setInt(Key::SfxVolume, 15); }, {}, "int 15",
                [] { return Text(Settings::SfxVolume()); }, "10", Legacy::FxLv, std::nullopt, false},
        KeyCase{"sfx level 7 normalised is 0.7", Key::SfxVolume, {}, [] { Settings::SetSfxVolume(7); }, "int 7",
                [] { return settings_test::FloatText(Settings::SfxVolumeNormalized()); }, "0.7", Legacy::FxLv, "int 7",
                true},
        KeyCase{"bgm -3 stores 0", Key::BgmVolume, {}, [] { Settings::SetBgmVolume(-3); }, "int 0",
                [] { return settings_test::FloatText(Settings::BgmVolumeNormalized()); }, "0", Legacy::BgmLv, "int 0",
                true},
        KeyCase{"HP MP format 5 stores 1", Key::HpMpDisplayFormat, {}, [] { Settings::SetHpMpDisplayFormat(5); },
                "int 1", [] { return Text(Settings::HpMpDisplayFormat()); }, "1", nullptr, std::nullopt, true},
        KeyCase{"stored HP MP format -4 reads 0", Key::HpMpDisplayFormat,
                [] { Secure::setInt(Key::HpMpDisplayFormat, -4); }, {}, "int -4",
                [] { return Text(Settings::HpMpDisplayFormat()); }, "0", nullptr, std::nullopt, false},
        KeyCase{"drop alert 15 stores 7", Key::DropAlertMask, {}, [] { Settings::SetDropAlertMask(15); }, "int 7",
                [] { return Text(Settings::DropAlertMask()); }, "7", Legacy::ItemUniqueNotify, "int 1", true},
        KeyCase{"stored drop alert 12 reads 12", Key::DropAlertMask, [] { Secure::setInt(Key::DropAlertMask, 12); },
                {}, "int 12", [] { return Text(Settings::DropAlertMask()); }, "12", Legacy::ItemEtcNotify, std::nullopt,
                false},
        KeyCase{"badge alert 6 mirrors the skill point bit off", Key::BadgeAlertMask, {},
                [] { Settings::SetBadgeAlertMask(6); }, "int 6", [] { return Text(Settings::BadgeAlertMask()); }, "6",
                Legacy::SkillPointNotify, "int 0", true},
        KeyCase{"EN in upper case stores ko", Key::Language, {}, [] { Settings::SetLanguage("EN"); }, "text ko",
                [] { return Settings::Language(); }, "ko", Legacy::LanguageSetNum, "int 0", true},
        KeyCase{"zh-TW is stored unchanged", Key::Language, {}, [] { Settings::SetLanguage("zh-TW"); }, "text zh-TW",
                [] { return Settings::Language(); }, "zh-TW", Legacy::LanguageSetNum, "int 7", true},
        KeyCase{"zh-tw in lower case stores ko", Key::Language, [] { Secure::setString(Key::Language, "ja"); },
                [] { Settings::SetLanguage("zh-tw"); }, "text ko", [] { return Settings::Language(); }, "ko",
                Legacy::LocalizationIndex, "text ko", true},
        KeyCase{"missing language reads ko", Key::Language, {}, {}, std::nullopt, [] { return Settings::Language(); },
                "ko", Legacy::LanguageSetNum, std::nullopt, false},
        KeyCase{"screen shake off mirrors Shake 0", Key::ScreenShake, {}, [] { Settings::SetScreenShake(false); },
                "int 0", [] { return Text(Settings::ScreenShake()); }, "0", Legacy::Shake, "int 0", true},
        KeyCase{"exp bar top on mirrors the on off key", Key::ExpBarTop, {}, [] { Settings::SetExpBarTop(true); },
                "int 1", [] { return Text(Settings::ExpBarTop()); }, "1", Legacy::ExpValueTopView, "bool 1", true},
        KeyCase{"inventory space on mirrors NowInvenSlotNumView", Key::ShowInventorySpace, {},
                [] { Settings::SetShowInventorySpace(true); }, "int 1", [] { return Text(Settings::ShowInventorySpace()); },
                "1", Legacy::NowInvenSlotNumView, "bool 1", true},
        KeyCase{"large button mirrors small buttons off", Key::LargeButton, {}, [] { Settings::SetLargeButton(true); },
                "int 1", [] { return Text(Settings::LargeButton()); }, "1", Legacy::SmallButtons, "bool 0", true},
        KeyCase{"joystick mode 2 mirrors FixedJoystick 2", Key::JoystickMode, {}, [] { Settings::SetJoystickMode(2); },
                "int 2", [] { return Text(Settings::JoystickMode()); }, "2", Legacy::FixedJoystick, "int 2", true},
        KeyCase{"brightness 5 mirrors LightLv 5", Key::Brightness, {}, [] { Settings::SetBrightness(5); }, "int 5",
                [] { return Text(Settings::Brightness()); }, "5", Legacy::LightLv, "int 5", true},
        KeyCase{"wide view 3 mirrors CameraSizeLv 3", Key::WideView, {}, [] { Settings::SetWideView(3); }, "int 3",
                [] { return Text(Settings::WideView()); }, "3", Legacy::CameraSizeLv, "int 3", true},
        // Nothing acts on these; they are stored all the same.
        KeyCase{"fullscreen is stored", Key::Fullscreen, {}, [] { Settings::SetFullscreen(1); }, "int 1",
                [] { return Text(Settings::Fullscreen()); }, "1", nullptr, std::nullopt, true},
        KeyCase{"user layout flag is stored", Key::HasUserControllerLayout, {},
                [] { Settings::SetHasUserControllerLayout(true); }, "int 1",
                [] { return Text(Settings::HasUserControllerLayout()); }, "1", nullptr, std::nullopt, true},
        KeyCase{"gamepad vibration off is stored", Key::GamepadVibration, {},
                [] { Settings::SetGamepadVibration(false); }, "int 0", [] { return Text(Settings::GamepadVibration()); },
                "0", nullptr, std::nullopt, true},
        KeyCase{"controller layout text is stored", Key::ControllerLayoutJson, {},
                [] { Settings::SetControllerLayoutJson(R"({"a":1})"); }, R"(text {"a":1})",
                [] { return Settings::ControllerLayoutJson(); }, R"({"a":1})", nullptr, std::nullopt, true},
        KeyCase{"pickup position 1 is stored without an older key", Key::PickupPosition, {},
                [] { Settings::SetPickupPosition(1); }, "int 1", [] { return Text(Settings::PickupPosition()); }, "1",
                nullptr, std::nullopt, true}),
    test_support::CaseName{});

// The table looks at the protected store first and so would not notice the plain copy of
// LanguageSetNum; here each store is read by itself. The default of -1 cannot pass for the
// expected 6.
TEST_F(SettingsStoreTest, LanguageZhCnMirrorsItsNumberIntoBothStoresAndTheCodeIntoThePlainOne) {
    Settings::SetLanguage("zh-CN");
    EXPECT_EQ(Secure::getInt(Legacy::LanguageSetNum, -1), 6);
    EXPECT_EQ(rt::PlayerPrefs::getInt(Legacy::LanguageSetNum, -1), 6);
    EXPECT_EQ(rt::PlayerPrefs::getString(Legacy::LocalizationIndex), "zh-CN");
}

// Writes through the object and reads through the static functions, then the other way round, so a
// cached value on either side would show.
TEST_F(SettingsStoreTest, TheAccessorObjectReadsAndWritesTheSameStore) {
    Settings::Instance.SetSfxVolume(3);
    EXPECT_EQ(Settings::SfxVolume(), 3);
    Settings::SetResolution("480p");
    EXPECT_EQ(Settings::Instance.ResolutionIndex(), 0);
    Settings::Instance.SetLanguage("ja");
    EXPECT_EQ(Settings::Language(), "ja");
    // Nothing wrote this mask, so 7 is its default, with all three low bits (1 + 2 + 4) set.
    EXPECT_EQ(Settings::Instance.BadgeAlertMask(), 7);
}

// Covers three mismatches: an integer under a text key, a text under an integer key and a float
// under an on/off key. Reading must fall back to the default without converting, and the next
// write must replace the value.
TEST_F(SettingsStoreTest, AValueOfAnotherKindReadsAsTheDefaultAndIsReplacedByAWrite) {
    // An older schema kept the resolution index as an integer; a text stored where an integer belongs.
    Secure::setInt(Key::Resolution, 2);
    Secure::setString(Key::SfxVolume, "loud");
    // Zero would mean off if the float were converted, so reading true below shows that the
    // default is used instead.
    Secure::setFloat(Key::ScreenShake, 0.0f);
    EXPECT_EQ(Settings::Resolution(), "1280x720");
    EXPECT_EQ(Settings::SfxVolume(), 5);
    EXPECT_TRUE(Settings::ScreenShake());

    // Created after the raw writes and the reads, so the list holds only what the two setters
    // announce.
    ChangeCounter changes;
    Settings::SetResolution("1280x720");  // the unreadable text is not the same text: stored
    // 5 is also what the getter just returned as the default. The write is stored all the same,
    // because an unreadable value does not count as an equal one.
    Settings::SetSfxVolume(5);
    EXPECT_EQ(SecureValue(Key::Resolution), "text 1280x720");
    EXPECT_EQ(SecureValue(Key::SfxVolume), "int 5");
    EXPECT_EQ(changes.keys, (std::vector<std::string>{Key::Resolution, Key::SfxVolume}));
}

// Handlers may unregister themselves from inside the event, so the event has to cope with its list
// changing while it is being called.
TEST_F(SettingsStoreTest, AHandlerRemovedWhileTheEventRunsIsNotCalledAgain) {
    int calls = 0;
    // Declared before the handler and captured by reference, because the real id is known only
    // once Add has returned. The handler reads it later, when the first announcement arrives.
    int id = 0;
    id = SettingsRepository::Changed.Add([&](const std::string&) {
        ++calls;
        SettingsRepository::Changed.Remove(id);
    });
    Settings::SetBrightness(1);
    // A different value from the first write. Writing 1 again would announce nothing, and the test
    // would pass without proving the removal.
    Settings::SetBrightness(2);
    EXPECT_EQ(calls, 1);
}

// Fixes the order inside a write: store the value, mirror the older key, then announce. Handlers
// can therefore read either key and get the new level.
TEST_F(SettingsStoreTest, AHandlerReadsTheNewValueAndTheMirroredOlderKey) {
    std::vector<std::string> seen;
    ChangeCounter keep;
    const int id = SettingsRepository::Changed.Add([&](const std::string&) {
        // If the announcement came before the mirror, the older key would still be absent here and
        // the text would be "9/-1" instead of "9/9".
        seen.push_back(Text(Settings::BgmVolume()) + "/" + Text(Secure::getInt(Legacy::BgmLv, -1)));
    });
    Settings::SetBgmVolume(9);
    // The handler refers to the local vector, so it must be gone before the test returns.
    SettingsRepository::Changed.Remove(id);
    EXPECT_EQ(seen, (std::vector<std::string>{"9/9"}));
}

// ---------------------------------------------------------------------------------------------
// Snapshot

TEST_F(SettingsStoreTest, AKeyMissingAtTheSnapshotAndThenWrittenWithItsDefaultIsAChangeAndRestoreDeletesIt) {
    // Taken from empty stores, so it records that Brightness is absent. That absence is part of
    // the snapshot and differs from holding the default.
    const SettingsSnapshot snap = SettingsRepository::Snapshot();
    Settings::SetBrightness(3);
    EXPECT_TRUE(Secure::hasKey(Key::Brightness));
    // The getter would give the same level before and after the write; only the presence of the
    // key has changed, and that alone must count as a change.
    EXPECT_TRUE(SettingsRepository::HasChangesFrom(snap));
    SettingsRepository::Restore(snap);
    // Writing the default back would satisfy the getter but leave the key behind, so the key
    // itself is checked.
    EXPECT_FALSE(Secure::hasKey(Key::Brightness));
    EXPECT_FALSE(SettingsRepository::HasChangesFrom(snap));
}

// Unlike a setter, Restore announces keys whose value did not change. Keys absent from the
// snapshot are not announced here, so five stored keys give exactly five announcements.
TEST_F(SettingsStoreTest, RestoreOfAnUnchangedSnapshotAnnouncesEveryKeyItHoldsOnceInListOrder) {
    // The three settings are written in the reverse of the expected order, so the result must
    // follow the key lists and not the order of writing: integer keys, then text keys, then the
    // older ones.
    Settings::SetLanguage("fr");
    Settings::SetSfxVolume(2);
    Settings::SetAutoPickup(false);
    Secure::setInt(Legacy::SmartDropRare, 0);
    Secure::setBool(Legacy::LightErrerForceFixed, true);
    const SettingsSnapshot snap = SettingsRepository::Snapshot();
    // Starts after the writes above, which would otherwise add announcements of their own.
    ChangeCounter changes;
    SettingsRepository::Restore(snap);
    EXPECT_EQ(changes.keys, (std::vector<std::string>{Key::AutoPickup, Key::SfxVolume, Key::Language,
                                                      Legacy::SmartDropRare, Legacy::LightErrerForceFixed}));
    EXPECT_TRUE(EnvironmentSet::lightErrerForceFixed) << "the running copy follows the restored flag";
}

// The two older keys are restored differently when the snapshot lacks them. SmartDropRare goes
// from 0 to a stored 1, while LightErrerForceFixed is deleted and its running copy becomes false.
TEST_F(SettingsStoreTest, RestoreOfASnapshotWithoutSmartDropRareOverAStoredZeroLeavesOne) {
    const SettingsSnapshot snap = SettingsRepository::Snapshot();
    Secure::setInt(Legacy::SmartDropRare, 0);
    Secure::setBool(Legacy::LightErrerForceFixed, true);
    // The running copy is raised along with the stored flag, so that Restore has to clear both for
    // the checks below to hold.
    EnvironmentSet::lightErrerForceFixed = true;
    EXPECT_TRUE(SettingsRepository::HasChangesFrom(snap));
    SettingsRepository::Restore(snap);
    // Checks the raw store, so an absent key that merely reads as 1 through the game's reader
    // would not be enough.
    EXPECT_EQ(SecureValue(Legacy::SmartDropRare), "int 1");
    EXPECT_EQ(EnvironmentSet::smartDropRare(), 1);
    EXPECT_FALSE(Secure::hasKey(Legacy::LightErrerForceFixed));
    EXPECT_FALSE(EnvironmentSet::lightErrerForceFixed);
}

// Restore has to bring the older keys back as well, or code that still reads them would keep the
// later levels. Language was absent at the snapshot, so its key has to disappear.
TEST_F(SettingsStoreTest, RestorePutsBackChangedValuesAndTheirOlderKeys) {
    Settings::SetSfxVolume(2);
    Settings::SetResolution("480p");
    const SettingsSnapshot snap = SettingsRepository::Snapshot();
    Settings::SetSfxVolume(9);
    // Moves ResolutionLv from 2 to 1, so finding 2 again after the restore shows that the mirror
    // ran for the restored value.
    Settings::SetResolution("1080p");
    Settings::SetLanguage("ru");
    EXPECT_TRUE(SettingsRepository::HasChangesFrom(snap));
    SettingsRepository::Restore(snap);
    EXPECT_EQ(Settings::SfxVolume(), 2);
    EXPECT_EQ(Secure::getInt(Legacy::FxLv, -1), 2);
    EXPECT_EQ(Settings::Resolution(), "854x480");
    EXPECT_EQ(Secure::getInt(Legacy::ResolutionLv, -1), 2);
    // The getter would answer "ko" for an absent key, so only the presence test can tell a deleted
    // key from a stored default.
    EXPECT_FALSE(Secure::hasKey(Key::Language));
    EXPECT_FALSE(SettingsRepository::HasChangesFrom(snap));
}

// A null snapshot is a valid argument to both calls. It must not be taken for a snapshot of empty
// stores, which would delete the volume written here.
TEST_F(SettingsStoreTest, AMissingSnapshotIsNoChangeAndRestoresNothing) {
    Settings::SetSfxVolume(2);
    // Covers the older keys in both stores too, so a mirror run by a null restore would be noticed
    // if it changed anything.
    const auto before = ReadStores();
    EXPECT_FALSE(SettingsRepository::HasChangesFrom(nullptr));
    SettingsRepository::Restore(nullptr);
    EXPECT_EQ(ReadStores(), before);
}

// For random stores: a fresh snapshot is no change, and restoring it changes no key.
TEST_F(SettingsStoreTest, AFreshSnapshotOfRandomStoresIsNoChangeAndItsRestoreChangesNoKey) {
    // A fixed seed makes a failing round repeat. Some draws happen only in one branch, so adding
    // or reordering a draw changes the data of all later rounds.
    std::mt19937 random(38);
    for (int round = 0; round < 40; ++round) {
        {
            rt::SaveScope scope;  // the random stores are written as one commit
            // Every key is either deleted or rewritten, so no setting survives from the round
            // before. Values run from -100 to 99, well outside many settings' limits, so snapshot
            // and restore must carry raw values and not the limited ones the getters return. The
            // cast comes before the subtraction because the generator is unsigned and would wrap
            // below zero.
            for (const char* key : Key::AllIntKeys) {
                if (random() % 3 == 0) Secure::deleteKey(key);
                else Secure::setInt(key, static_cast<int>(random() % 200) - 100);
            }
            // Texts "v0" to "v4" are neither language codes nor resolutions, so a restore that
            // normalised them would change the store and fail the comparison.
            for (const char* key : Key::AllStringKeys) {
                if (random() % 3 == 0) Secure::deleteKey(key);
                else Secure::setString(key, "v" + std::to_string(random() % 5));
            }
            // These keep to 0 or 1, or are absent, so both the stored and the deleted path of the
            // restore are used.
            for (const char* key : Key::LegacySnapshotIntKeys) {
                if (random() % 2 == 0) Secure::deleteKey(key);
                else Secure::setInt(key, static_cast<int>(random() % 2));
            }
            // The first draw decides whether the flag exists and the second its value, which makes
            // it absent in about half of the rounds and true or false in about a quarter each.
            if (random() % 2 == 0) Secure::deleteKey(Legacy::LightErrerForceFixed);
            else Secure::setBool(Legacy::LightErrerForceFixed, random() % 2 == 0);
            // The older keys as the mirror leaves them, so that a restore's mirror rewrites the same.
            SettingsLegacyBridge::SyncAllToLegacy();
        }

        // The inner block has closed by now, so the save scope has ended before the snapshot reads
        // the stores.
        const SettingsSnapshot snap = SettingsRepository::Snapshot();
        // Asserts rather than expects, so the first bad round ends the test and its number is the
        // one printed.
        ASSERT_FALSE(SettingsRepository::HasChangesFrom(snap)) << "round " << round;
        const auto before = ReadStores();
        SettingsRepository::Restore(snap);
        // Compares kinds as well as values, so an integer put back as a text of the same digits
        // would fail.
        ASSERT_EQ(ReadStores(), before) << "round " << round;
    }
}

}  // namespace
}  // namespace game
