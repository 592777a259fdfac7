/*
 * Drives the protected and the plain preference stores against real files in temporary folders. A
 * set changes the value in memory and writes the file at once, unless a SaveScope gathers changes
 * into one write or the SaveWriter thread takes the commit over. A second store opened on the same
 * folder shows what reached the disk. With the writer thread running, a test has to flush or stop
 * it before looking at the file, and drain MainThreadQueue before looking for a logged failure.
 * Fault hooks and edited files play the part of disk errors and damage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <future>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/save_scope.h"
#include "platform/core/time.h"
#include "platform/data/files.h"
#include "platform/data/json.h"
#include "platform/data/player_prefs.h"
#include "platform/data/save_writer.h"
#include "platform/data/secure_prefs.h"
#include "platform/data/settings.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Values can be read back only with the secret they were written with, so a test that reopens a
// folder passes this one again.
constexpr std::string_view kSecret = "test-store-secret";

// Edits the stored JSON of the protected store directly, as a cheater with a text editor would.
void editStore(const fs::path& folder, const std::function<void(Json&)>& edit) {
    // Works on the file alone, so the caller closes its store before the edit and opens a new one
    // after it.
    fs::path file = SecurePrefsStore::filePathIn(folder);
    Json root = json::parse(Files::readText(file));
    edit(root["entries"]);
    Files::writeText(file, json::toCompact(root));
}

TEST(SecurePrefs, EveryKindRoundTripsThroughTheDisk) {
    test::TempFolder dir;
    {
        SecurePrefsStore s(dir.path(), kSecret);
        EXPECT_TRUE(s.setInt("TowerFloor", 12));
        EXPECT_TRUE(s.setInt("MainArtifact0", -1));
        EXPECT_TRUE(s.setInt("IntMin", std::numeric_limits<std::int32_t>::min()));
        EXPECT_TRUE(s.setLong("DemonGateRecoveryUntilUtc_v1", 638'500'000'000'000'000LL));
        EXPECT_TRUE(s.setLong("LongMin", std::numeric_limits<std::int64_t>::min()));
        EXPECT_TRUE(s.setBool("Tut_Done_3", true));
        EXPECT_TRUE(s.setBool("Off", false));
        EXPECT_TRUE(s.setFloat("settings.sound.bgm", 0.1f));
        EXPECT_TRUE(s.setFloat("NegZero", -0.0f));
        EXPECT_TRUE(s.setString("HaveGoldsStr", "99999999999999999999999"));
        EXPECT_TRUE(s.setString("Name", "용사 \xF0\x9F\x97\xA1"));
        EXPECT_TRUE(s.setString("Empty", ""));
        EXPECT_TRUE(s.setVector2("JoyStickPos", Vec2{-120.5f, 33.25f}));
    }
    // A new store on the same folder sees every value: each write went through at once.
    SecurePrefsStore s(dir.path(), kSecret);
    EXPECT_EQ(s.getInt("TowerFloor"), 12);
    EXPECT_EQ(s.getInt("MainArtifact0", 5), -1);
    EXPECT_EQ(s.getInt("IntMin"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(s.getLong("DemonGateRecoveryUntilUtc_v1"), 638'500'000'000'000'000LL);
    EXPECT_EQ(s.getLong("LongMin"), std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(s.getBool("Tut_Done_3"));
    // The default is the opposite of the stored value, so a failed read would give true here and
    // be noticed.
    EXPECT_FALSE(s.getBool("Off", true));
    EXPECT_EQ(s.getFloat("settings.sound.bgm"), 0.1f);
    // -0.0f equals 0.0f, so a plain comparison would miss a lost sign.
    EXPECT_TRUE(std::signbit(s.getFloat("NegZero", 1.0f)));
    EXPECT_EQ(s.getString("HaveGoldsStr"), "99999999999999999999999");
    EXPECT_EQ(s.getString("Name"), "용사 \xF0\x9F\x97\xA1");
    // A stored empty text is a value and wins over the default.
    EXPECT_EQ(s.getString("Empty", "default"), "");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(s.getVector2("JoyStickPos"), (Vec2{-120.5f, 33.25f}));
    EXPECT_FALSE(s.lastReadFailure().has_value());

    // Missing keys give the default without a failure.
    EXPECT_FALSE(s.hasKey("Artifact7Lv"));
    EXPECT_EQ(s.getInt("Artifact7Lv"), 0);
    EXPECT_EQ(s.getInt("MainArtifact1", -1), -1);
    EXPECT_EQ(s.getString("Nope", "d"), "d");
    EXPECT_FALSE(s.lastReadFailure().has_value());

    // Overwrite with another kind, delete.
    EXPECT_TRUE(s.setLong("TowerFloor", 5));
    EXPECT_EQ(s.getLong("TowerFloor"), 5);
    EXPECT_TRUE(s.deleteKey("TowerFloor"));
    EXPECT_FALSE(s.hasKey("TowerFloor"));
    EXPECT_FALSE(SecurePrefsStore(dir.path(), kSecret).hasKey("TowerFloor"));
}

TEST(SecurePrefs, ValuesAreNotStoredInTheClear) {
    test::TempFolder dir;
    SecurePrefsStore s(dir.path(), kSecret);
    s.setString("HaveGoldsStr", "123456789123456789");
    s.setInt("HaveZirls", 424242);
    // Key names stay readable in the file, which the edits by key in other tests rely on; the
    // values are sealed.
    std::string file = Files::readText(s.filePath());
    EXPECT_EQ(file.find("123456789123456789"), std::string::npos);
    EXPECT_EQ(file.find("424242"), std::string::npos);
}

TEST(SecurePrefs, TamperedValueGivesTheDefaultAndReportsTheKey) {
    test::TempFolder dir;
    {
        SecurePrefsStore s(dir.path(), kSecret);
        s.setInt("HaveZirls", 100);
        s.setInt("PlayerLevel", 50);
        s.setInt("HighLevel", 3);
        s.setString("Cheat", "x");
    }
    // Three ways to touch a sealed value: its text, its key and its kind. Each has to fail, so the
    // seal covers the key and the kind along with the value.
    editStore(dir.path(), [](Json& entries) {
        std::string& v = entries["HaveZirls"]["v"].get_ref<std::string&>();
        // Swapping in 'A' or 'B' always makes a change and stays within the letters the text may
        // use, so it is the integrity check that refuses it.
        v[5] = v[5] == 'A' ? 'B' : 'A';                  // a flipped character
        entries["HighLevel"]["v"] = entries["PlayerLevel"]["v"];  // a value moved from another key
        // The entry now claims to be an int, so getInt() gets past the kind comparison and the
        // sealed text has to give it away.
        entries["Cheat"]["t"] = "i";                      // a kind changed
    });
    SecurePrefsStore s(dir.path(), kSecret);
    std::vector<PrefsReadFailure> reported;
    s.setReadFailureListener([&](const PrefsReadFailure& f) { reported.push_back(f); });
    LogCapture log;

    EXPECT_EQ(s.getInt("HaveZirls", -7), -7);
    ASSERT_TRUE(s.lastReadFailure().has_value());
    EXPECT_EQ(s.lastReadFailure()->key, "HaveZirls");
    EXPECT_NE(s.lastReadFailure()->reason.find("integrity"), std::string::npos);

    EXPECT_EQ(s.getInt("HighLevel", 0), 0);
    EXPECT_EQ(s.lastReadFailure()->key, "HighLevel");
    EXPECT_EQ(s.getInt("Cheat", 1), 1);
    EXPECT_EQ(s.getInt("PlayerLevel"), 50);  // untouched values still read

    // One report for each failed read, in read order; the good read of PlayerLevel adds none.
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_EQ(reported[0].key, "HaveZirls");
    EXPECT_EQ(reported[1].key, "HighLevel");
    EXPECT_EQ(reported[2].key, "Cheat");
    EXPECT_TRUE(log.contains(LogLevel::Warning, "[SecurePrefs] read of 'HaveZirls' failed"));

    // The damage is kept as it is (not laundered into a valid value) until the key is written.
    s.setInt("PlayerLevel", 51);
    // Writing PlayerLevel rewrote the whole file, and the damaged entry went along unchanged.
    EXPECT_EQ(SecurePrefsStore(dir.path(), kSecret).getInt("HaveZirls", -7), -7);
    s.setInt("HaveZirls", 5);
    // Removes the failures of the reads above, so that the final check speaks for the next read
    // alone.
    s.clearLastReadFailure();
    EXPECT_EQ(s.getInt("HaveZirls"), 5);
    EXPECT_FALSE(s.lastReadFailure().has_value());
}

TEST(SecurePrefs, WrongKindReadGivesTheDefaultAndReportsIt) {
    test::TempFolder dir;
    SecurePrefsStore s(dir.path(), kSecret);
    s.setString("settings.language", "ko");
    s.setInt("settings.sound.bgm", 3);
    // No conversion takes place, not even from int to float or long; the caller's default comes
    // back and the reason names both kinds.
    EXPECT_EQ(s.getInt("settings.language", 8), 8);
    ASSERT_TRUE(s.lastReadFailure().has_value());
    EXPECT_EQ(s.lastReadFailure()->key, "settings.language");
    EXPECT_EQ(s.lastReadFailure()->reason, "stored as text, read as int");
    EXPECT_EQ(s.getFloat("settings.sound.bgm", 0.5f), 0.5f);
    EXPECT_EQ(s.getLong("settings.sound.bgm", 9), 9);
    EXPECT_EQ(s.getVector2("settings.sound.bgm", Vec2{1, 2}), (Vec2{1, 2}));
    EXPECT_EQ(s.lastReadFailure()->reason, "stored as int, read as vector2");
}

TEST(SecurePrefs, AnotherSecretCannotReadTheValues) {
    test::TempFolder dir;
    SecurePrefsStore(dir.path(), kSecret).setInt("PlayerLevel", 9);
    SecurePrefsStore other(dir.path(), "another-secret");
    // Looking up a name needs no secret, opening the value does; so the key exists and its read
    // fails.
    EXPECT_TRUE(other.hasKey("PlayerLevel"));
    EXPECT_EQ(other.getInt("PlayerLevel", 1), 1);
    EXPECT_TRUE(other.lastReadFailure().has_value());
}

TEST(SecurePrefs, DamagedFileWithoutAGoodCopyIsSetAsideAndEveryReadReportsIt) {
    test::TempFolder dir;
    SecurePrefsStore(dir.path(), kSecret).setInt("PlayerLevel", 9);
    Files::writeText(SecurePrefsStore::filePathIn(dir.path()), "{\"format\":\"rt.secure-prefs\",\"ver");
    // The first write also left a good copy. Without removing it the store would restore level 9
    // and loadFailed() would stay false.
    Files::remove(dir / "prefs" / "secure_prefs.json.lkg");
    LogCapture log;
    SecurePrefsStore s(dir.path(), kSecret);
    EXPECT_TRUE(s.loadFailed());
    EXPECT_TRUE(log.contains(LogLevel::Error, "[SecurePrefs] the protected store could not be read"));
    auto aside = Files::listByPrefix(dir / "prefs", "secure_prefs.json.damaged.");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Files::readText(aside[0]), "{\"format\":\"rt.secure-prefs\",\"ver");

    // PlayTime was never stored, but after a failed load the store cannot know that, so it reports
    // a failure where a healthy store would stay silent.
    EXPECT_EQ(s.getInt("PlayTime", 0), 0);
    ASSERT_TRUE(s.lastReadFailure().has_value());
    EXPECT_EQ(s.lastReadFailure()->key, "PlayTime");

    // Wiping everything ends the failed state and takes the set-aside file along.
    EXPECT_TRUE(s.deleteAll());
    EXPECT_FALSE(s.loadFailed());
    EXPECT_TRUE(Files::listByPrefix(dir / "prefs", "secure_prefs.json.damaged.").empty());
}

TEST(SecurePrefs, FailedWriteKeepsTheValueAndSaveRetries) {
    test::TempFolder dir;
    SecurePrefsStore s(dir.path(), kSecret);
    s.setInt("TowerFloor", 1);
    {
        // Fails after the temporary file is written and before the rename, so the real file is not
        // touched. The hook ends with the block, which lets the later save() succeed.
        Files::ScopedFaultHook hook([](FileStep step, const fs::path& p) {
            if (step == FileStep::TempWritten) throw FileError("write", p, std::make_error_code(std::errc::io_error));
        });
        LogCapture log;
        // False speaks of the disk; the new value stays in memory, as the read below shows.
        EXPECT_FALSE(s.setInt("TowerFloor", 2));
        EXPECT_TRUE(log.contains(LogLevel::Error, "[SecurePrefs] could not write"));
    }
    EXPECT_EQ(s.getInt("TowerFloor"), 2);
    EXPECT_EQ(SecurePrefsStore(dir.path(), kSecret).getInt("TowerFloor"), 1);  // the old file is whole
    EXPECT_TRUE(s.save());
    EXPECT_EQ(SecurePrefsStore(dir.path(), kSecret).getInt("TowerFloor"), 2);
}

// Damage to the whole file: it is set aside and the newest good copy comes back, with every
// value it held; only what changed after that copy is lost.
struct StoreDamageCase {
    const char* name;
    std::function<void(const fs::path& file)> damage;
    bool setAside;  // a damaged file is there to keep
};

class SecurePrefsDamage : public ::testing::TestWithParam<StoreDamageCase> {};

TEST_P(SecurePrefsDamage, ValuesComeBackFromTheNewestGoodCopy) {
    test::TempFolder dir;
    const fs::path file = SecurePrefsStore::filePathIn(dir.path());
    {
        SecurePrefsStore s(dir.path(), kSecret);
        SaveScope scope;
        s.setInt("PlayerLevel", 9);
        s.setInt("HaveZirls", 1000);
        s.setString("HaveGoldsStr", "123456789012345678901234567890");
        s.setInt("StorageNum1", 0x5eed);
    }
    // The copy has to follow this last write too: a copy of the file before it would bring back 9.
    SecurePrefsStore(dir.path(), kSecret).setInt("PlayerLevel", 10);
    GetParam().damage(file);

    LogCapture log;
    SecurePrefsStore s(dir.path(), kSecret);
    std::vector<PrefsReadFailure> told;
    // Set after the store is built, and still told of the restore, once, with the file name in
    // place of a key.
    s.setReadFailureListener([&](const PrefsReadFailure& f) { told.push_back(f); });
    EXPECT_FALSE(s.loadFailed());
    EXPECT_EQ(s.getInt("PlayerLevel"), 10);
    EXPECT_EQ(s.getInt("HaveZirls"), 1000);
    EXPECT_EQ(s.getString("HaveGoldsStr"), "123456789012345678901234567890");
    EXPECT_EQ(s.getInt("StorageNum1"), 0x5eed);
    // Damaged and loadFailed() are different answers: the file was bad, but the copy gave back the
    // values.
    EXPECT_TRUE(s.loadReport().damaged);
    EXPECT_EQ(s.loadReport().restoredFrom, file.string() + ".lkg");
    EXPECT_TRUE(log.contains(LogLevel::Error, "restored from secure_prefs.json.lkg")) << log.all();
    ASSERT_EQ(told.size(), 1u) << "the restore is told to the listener";
    EXPECT_EQ(told[0].key, "secure_prefs.json");
    // A missing file leaves nothing to set aside, so that case expects no damaged copy.
    EXPECT_EQ(Files::listByPrefix(dir / "prefs", "secure_prefs.json.damaged.").size(), GetParam().setAside ? 1u : 0u);

    // The restored file is whole: the next start loads it without a report.
    SecurePrefsStore again(dir.path(), kSecret);
    EXPECT_FALSE(again.loadReport().damaged);
    EXPECT_EQ(again.getInt("PlayerLevel"), 10);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SecurePrefsDamage,
    ::testing::Values(
        StoreDamageCase{"DuplicatedKey",
                        [](const fs::path& f) {
                            std::string t = Files::readText(f);
                            const std::string at = "\"entries\":{";
                            // The text stays well-formed JSON; HaveZirls simply occurs twice, and
                            // that alone must count as damage.
                            t.insert(t.find(at) + at.size(), "\"HaveZirls\":{\"t\":\"i\",\"v\":\"AAAA\"},");
                            Files::writeText(f, t);
                        },
                        true},
        StoreDamageCase{"CutShort",
                        [](const fs::path& f) {
                            std::string t = Files::readText(f);
                            Files::writeText(f, t.substr(0, t.size() / 2));
                        },
                        true},
        StoreDamageCase{"FlippedByte",
                        [](const fs::path& f) {
                            std::string t = Files::readText(f);
                            // The searched text is ten characters long, so index 9 is its colon;
                            // 0x3A with the lowest bit flipped is 0x3B.
                            t[t.find("\"entries\":") + 9] ^= 0x01;  // the colon becomes a semicolon
                            Files::writeText(f, t);
                        },
                        true},
        StoreDamageCase{"ReplacedByGarbage",
                        [](const fs::path& f) {
                            std::string g(300, '\0');
                            // Fixed garbage, the same on each run: 7, 138, 13 and so on. As 131 is
                            // odd, 300 steps pass through every byte value.
                            for (std::size_t i = 0; i < g.size(); ++i) g[i] = static_cast<char>(i * 131 + 7);
                            Files::writeText(f, g);
                        },
                        true},
        StoreDamageCase{"Missing", [](const fs::path& f) { Files::remove(f); }, false}),
    test_support::CaseName{});

TEST(SecurePrefs, DamageInsideTheFileReachesNoCopyAndTheLastWriteComesBack) {
    test::TempFolder dir;
    const fs::path file = SecurePrefsStore::filePathIn(dir.path());
    SecurePrefsStore(dir.path(), kSecret).setInt("PlayerLevel", 9);
    SecurePrefsStore(dir.path(), kSecret).setInt("PlayerLevel", 10);
    // Changed in place: ".lkg" is a file of its own and keeps the last write.
    std::string t = Files::readText(file);
    // Keeps the first 20 bytes in the same file instead of replacing it. If the copy were a link
    // to that file, it would be cut too.
    Files::writeInPlace(file, t.substr(0, 20));
    ASSERT_EQ(Files::readText(file.string() + ".lkg"), t);

    SecurePrefsStore s(dir.path(), kSecret);
    EXPECT_EQ(s.loadReport().restoredFrom, file.string() + ".lkg");
    EXPECT_EQ(s.getInt("PlayerLevel"), 10) << "nothing is lost";
    // The restore must not turn the two names into one file, or the next damage in place would
    // reach both.
    EXPECT_FALSE(Files::sameFile(file, file.string() + ".lkg"));
}

TEST(SecurePrefs, SetAsideCopiesKeepTheNewestThree) {
    test::TempFolder dir;
    const fs::path file = SecurePrefsStore::filePathIn(dir.path());
    SecurePrefsStore(dir.path(), kSecret).setInt("PlayerLevel", 9);
    std::int64_t ticks = 638'501'616'000'000'000;
    for (int i = 0; i < 5; ++i) {
        // Each damaged file gets its own second, which keeps the five apart and in order of age.
        Clock::overrideUtcTicks(ticks += 10'000'000);  // one second later each time
        Files::writeText(file, "damaged " + std::to_string(i));
        // Opening the store sets the damaged file aside and restores the good one, so each round
        // starts from level 9 again.
        EXPECT_EQ(SecurePrefsStore(dir.path(), kSecret).getInt("PlayerLevel"), 9);
    }
    // The clock override is not tied to this test and would otherwise leak into later ones.
    Clock::clearOverrides();
    const auto kept = Files::listByPrefix(dir / "prefs", "secure_prefs.json.damaged.");
    // Rounds 0 and 1 are dropped; 2, 3 and 4 remain, listed oldest first.
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(Files::readText(kept[0]), "damaged 2");
    EXPECT_EQ(Files::readText(kept[2]), "damaged 4");
}

// Counts the store's file replacements.
class StoreWrites {
public:
    // One write counts twice, at the temporary file and at the rename, both reported under the
    // final path. The hook holds this object's address, so the object must stay where it is. The
    // tests that use it leave the writer thread off, as the plain int has no lock.
    explicit StoreWrites(fs::path file)
        : hook_([this, file = std::move(file)](FileStep s, const fs::path& p) {
              if ((s == FileStep::Renamed || s == FileStep::TempWritten) && p == file) ++count_;
          }) {}
    // Reading the count also resets it, so each check covers the steps since the one before.
    int take() { return std::exchange(count_, 0); }

private:
    // Declared before hook_, so it exists before the hook can fire and is still there when the
    // hook is taken down.
    int count_ = 0;
    Files::ScopedFaultHook hook_;
};

TEST(SecurePrefs, SettingTheStoredValueAgainWritesNothing) {
    test::TempFolder dir;
    StoreWrites writes(SecurePrefsStore::filePathIn(dir.path()));
    SecurePrefsStore s(dir.path(), kSecret);
    s.setInt("StorageSaveOn3", 1);
    s.setString("HaveGoldsStr", "500");
    EXPECT_EQ(writes.take(), 4);
    EXPECT_TRUE(s.setInt("StorageSaveOn3", 1));
    EXPECT_TRUE(s.setString("HaveGoldsStr", "500"));
    // Deleting a key that is not there counts as done and needs no write.
    EXPECT_TRUE(s.deleteKey("NeverStored"));
    EXPECT_EQ(writes.take(), 0);
    // A value read back from the disk compares the same way.
    SecurePrefsStore reopened(dir.path(), kSecret);
    EXPECT_TRUE(reopened.setInt("StorageSaveOn3", 1));
    EXPECT_EQ(writes.take(), 0);
    // Another kind or another value is a change.
    reopened.setLong("StorageSaveOn3", 1);
    reopened.setString("HaveGoldsStr", "501");
    EXPECT_EQ(writes.take(), 4);
}

TEST(SecurePrefs, ValuesSetInOneScopeAreOneWrite) {
    test::TempFolder dir;
    StoreWrites writes(SecurePrefsStore::filePathIn(dir.path()));
    SecurePrefsStore s(dir.path(), kSecret);
    s.setInt("HaveZirls", 1000);
    writes.take();
    {
        SaveScope scope;
        s.setInt("HaveZirls", 900);
        s.setInt("InvenPlusSlot", 1);
        // The value is deleted and set again within the scope; the last state is what gets
        // written.
        s.deleteKey("HaveZirls");
        s.setInt("HaveZirls", 900);
        EXPECT_EQ(writes.take(), 0) << "nothing is written before the scope closes";
        // A second store sees the file as it was before the scope, without the new key.
        EXPECT_EQ(SecurePrefsStore(dir.path(), kSecret).getInt("InvenPlusSlot", -1), -1);
    }
    EXPECT_EQ(writes.take(), 2);  // one temporary file, one rename
    SecurePrefsStore reopened(dir.path(), kSecret);
    EXPECT_EQ(reopened.getInt("HaveZirls"), 900);
    EXPECT_EQ(reopened.getInt("InvenPlusSlot"), 1);
}

TEST(SecurePrefs, AStoreClosedInsideAScopeHandsItsChangeToTheScope) {
    test::TempFolder dir;
    {
        SaveScope scope;
        // The temporary store is gone at the end of this statement, before the scope closes, so
        // the scope has to carry the change on its own.
        SecurePrefsStore(dir.path(), kSecret).setInt("TowerFloor", 4);
        EXPECT_FALSE(Files::exists(SecurePrefsStore::filePathIn(dir.path())));
    }
    EXPECT_EQ(SecurePrefsStore(dir.path(), kSecret).getInt("TowerFloor"), 4);
}

TEST(SecurePrefs, FileIsTheJsonWritersTextEvenForKeysThatNeedEscapes) {
    test::TempFolder dir;
    // Quotes, backslashes, control characters and text beyond ASCII: wherever the store's escaping
    // differed from the JSON writer's, the comparison below would fail.
    const std::vector<std::string> keys = {"plain", "quote\"d", "back\\slash", "new\nline", "tab\there",
                                           std::string("ctl\x01\x1f"), "용사 \xF0\x9F\x97\xA1", "del\x7f"};
    {
        SecurePrefsStore s(dir.path(), kSecret);
        SaveScope scope;
        for (std::size_t i = 0; i < keys.size(); ++i) s.setInt(keys[i], static_cast<int>(i));
    }
    const std::string written = Files::readText(SecurePrefsStore::filePathIn(dir.path()));
    // The same bytes as the JSON writer's compact text of the same content.
    Json root = json::parseStrictObject(written);
    // Parsing and writing again gives the same bytes, which pins both the escapes and the spacing.
    EXPECT_EQ(json::toCompact(root), written);
    SecurePrefsStore s(dir.path(), kSecret);
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(s.getInt(keys[i], -1), static_cast<int>(i)) << i;
    // 0xC3 needs a second byte. The key is refused outright, and hasKey() shows that memory does
    // not hold it either.
    EXPECT_FALSE(s.setInt(std::string("bad\xC3"), 1)) << "a key that is not UTF-8 would make the file unreadable";
    EXPECT_FALSE(s.hasKey(std::string("bad\xC3")));
}

// A store file as an earlier build wrote it (the default store key; ten of its entries).
constexpr std::string_view kEarlierStoreFile =
    "{\"format\":\"rt.secure-prefs\",\"version\":1,\"entries\":{\"AttackWithOptionFunction\":{\"t\":\"b\",\"v\":\"8ttm3QGrBCCuKGswhZN0vZhUlkrsSYHHO+5lsGg=\"},"
    "\"HaveGoldsStr\":{\"t\":\"s\",\"v\":\"HTamT6ZOhOoNn2/BNX/AwlciAvHfn3iZslFw5296MkPPFi0=\"},"
    "\"HaveZirls\":{\"t\":\"i\",\"v\":\"c3Dykk8911fGGDdq3UTJBop0qOTFvlyc+VJCZhcuVkk=\"},"
    "\"HighLevel\":{\"t\":\"i\",\"v\":\"GLLwMvXKbwC54Xl0Fqsu8Sa4wugUa6K+96sgVbJ4y/0=\"},"
    "\"LocalSaveWritten_InventoryData\":{\"t\":\"b\",\"v\":\"BLuUsRobHbY5kh4ZSrUmkVEmwtCUzoxe2YtomJM=\"},"
    "\"PlayerLevel\":{\"t\":\"i\",\"v\":\"fu62HffKF5wI/H+DXIAD9oGJGiIvRjzwdDqX9jJdH28=\"},"
    "\"Tt_GoldEarnedTotal\":{\"t\":\"l\",\"v\":\"UKRefH4BRK/+S0qWvTHFXYkz4/fKkLZaDG4geqrdbQJDspXN\"},"
    "\"Tt_SecretRoom\":{\"t\":\"i\",\"v\":\"xPYPfP7TkP9+8nCSEL0rzngcY9U10hhHPRxArP+kWss=\"},"
    "\"settings.account.language\":{\"t\":\"s\",\"v\":\"cq+ywlVrSQY3BkBwvG159yD/2dCkMpiGL79ew4y8\"},"
    "\"settings.display.resolution\":{\"t\":\"s\",\"v\":\"jrAI6/4S5tHs6Ag/3ZusEcCRPcony2qcOhDLDho+ixCJAVCE\"}}}";

// The file of an earlier build loads with every value; a change through the writer thread keeps
// the format and every other entry's sealed text as it was, and the file before the change becomes
// ".bak0" byte for byte.
TEST(SecurePrefs, AFileOfAnEarlierBuildLoadsAndAChangeKeepsItsFormat) {
    test::TempFolder dir;
    const fs::path file = SecurePrefsStore::filePathIn(dir.path());
    Files::makeDir(file.parent_path());
    Files::writeText(file, kEarlierStoreFile);
    {
        // The entries open only with the key that sealed them, so this test cannot use kSecret.
        SecurePrefsStore s(dir.path(), settings::kDefaultStoreKey);
        EXPECT_FALSE(s.getBool("AttackWithOptionFunction", true));
        EXPECT_EQ(s.getString("HaveGoldsStr"), "2000000");
        EXPECT_EQ(s.getInt("HaveZirls"), -5);
        EXPECT_EQ(s.getInt("HighLevel"), 40);
        EXPECT_TRUE(s.getBool("LocalSaveWritten_InventoryData"));
        EXPECT_EQ(s.getInt("PlayerLevel"), 42);
        EXPECT_EQ(s.getLong("Tt_GoldEarnedTotal"), 2000000);
        EXPECT_EQ(s.getInt("Tt_SecretRoom"), 7);
        EXPECT_EQ(s.getString("settings.account.language"), "en");
        EXPECT_EQ(s.getString("settings.display.resolution"), "1280x720");
        EXPECT_FALSE(s.lastReadFailure().has_value());
        // Started after the reads, so the one commit below goes through the writer thread.
        SaveWriter::startThread();
        {
            // Joins both changes into one commit, so there is one file before the change for
            // ".bak0" to match.
            SaveScope scope;
            s.setInt("PlayerLevel", 43);
            s.deleteKey("HighLevel");
        }
        SaveWriter::stopThread();
    }
    // Runs what the writer thread left for this thread; the store is already closed by then.
    MainThreadQueue::drain();
    const std::string written = Files::readText(file);
    EXPECT_EQ(json::toCompact(json::parseStrictObject(written)), written) << "the JSON writer's text";
    const Json before = json::parse(std::string(kEarlierStoreFile))["entries"];
    const Json after = json::parse(written)["entries"];
    EXPECT_FALSE(after.contains("HighLevel"));
    EXPECT_NE(after["PlayerLevel"]["v"], before["PlayerLevel"]["v"]);
    for (const auto& [key, entry] : before.items()) {
        if (key == "PlayerLevel" || key == "HighLevel") continue;
        EXPECT_EQ(after[key], entry) << key << " is written back as it was";
    }
    EXPECT_EQ(Files::readText(Files::withSuffix(file, ".bak0")), std::string(kEarlierStoreFile));
    SecurePrefsStore reopened(dir.path(), settings::kDefaultStoreKey);
    EXPECT_EQ(reopened.getInt("PlayerLevel"), 43);
    EXPECT_EQ(reopened.getInt("HighLevel", -1), -1);
    EXPECT_EQ(reopened.getInt("Tt_SecretRoom"), 7);
}

// Commits the writer thread has not reached yet, and one that failed: nothing is lost, and each
// commit brings every change made before it.
TEST(SecurePrefs, TheWriterThreadLosesNoChangeOfWaitingOrFailedCommits) {
    test::TempFolder dir;
    const fs::path file = SecurePrefsStore::filePathIn(dir.path());
    SecurePrefsStore s(dir.path(), kSecret);
    // Written directly: neither the hook nor the thread is there yet, so it does not count in
    // temps.
    s.setInt("TowerFloor", 1);
    // The writer signals reached when it is inside the first commit and then waits for release,
    // which gives the test a fixed order of events between the two threads.
    std::promise<void> reached, release;
    std::shared_future<void> released = release.get_future().share();
    int temps = 0;
    Files::ScopedFaultHook hook([&](FileStep step, const fs::path& p) {
        // Other steps and other files must not count, or the failure would hit the wrong commit.
        if (step != FileStep::TempWritten || p != file) return;
        ++temps;
        if (temps == 1) {
            // The first commit holds the writer until the others wait; the second fails.
            reached.set_value();
            // Value 2 is in its temporary file now. Held here, the writer cannot take 3, "900" or
            // the deletion, so they wait and merge into one commit, the one that fails.
            released.wait();
        } else if (temps == 2) {
            throw FileError("write", p, std::make_error_code(std::errc::no_space_on_device));
        }
    });
    SaveWriter::startThread();
    s.setInt("TowerFloor", 2);
    // Without this wait, 3 could join 2 in the first commit and the counting of commits would no
    // longer fit.
    reached.get_future().wait();
    s.setInt("TowerFloor", 3);
    {
        SaveScope scope;
        s.setString("HaveGoldsStr", "900");
        s.setInt("InvenPlusSlot", 2);
    }
    s.deleteKey("InvenPlusSlot");
    // Has to come before flush(), which would otherwise wait for a writer that is held in the
    // hook.
    release.set_value();
    SaveWriter::flush();
    // The first commit reached the disk with 2; the failed one left that file whole.
    EXPECT_EQ(SecurePrefsStore(dir.path(), kSecret).getInt("TowerFloor"), 2) << "the merged commit failed";
    LogCapture log;
    // The writer does not log by itself: the capture starts after the failure, and the error shows
    // once the queue runs here.
    MainThreadQueue::drain();
    EXPECT_TRUE(log.contains(LogLevel::Error, "[SecurePrefs] could not write the protected store"));
    s.setInt("QuickItemSlot0", 5);  // the next commit brings what the failed one held
    SaveWriter::stopThread();
    MainThreadQueue::drain();
    SecurePrefsStore reopened(dir.path(), kSecret);
    // From the third commit: 3, "900" and the deletion come from the failed one, QuickItemSlot0 is
    // new.
    EXPECT_EQ(reopened.getInt("TowerFloor"), 3);
    EXPECT_EQ(reopened.getString("HaveGoldsStr"), "900");
    EXPECT_FALSE(reopened.hasKey("InvenPlusSlot"));
    EXPECT_EQ(reopened.getInt("QuickItemSlot0"), 5);
}

TEST(SecurePrefs, AFailureTheWriterThreadReportsIsLoggedAndSaveRetries) {
    test::TempFolder dir;
    SecurePrefsStore s(dir.path(), kSecret);
    s.setInt("TowerFloor", 1);
    SaveWriter::startThread();
    {
        Files::ScopedFaultHook hook([](FileStep step, const fs::path& p) {
            if (step == FileStep::TempWritten) throw FileError("write", p, std::make_error_code(std::errc::io_error));
        });
        EXPECT_TRUE(s.setInt("TowerFloor", 2)) << "handed over; the outcome comes later";
        // The flush stays inside the block, so the writer meets the hook before it is removed.
        SaveWriter::flush();
    }
    LogCapture log;
    MainThreadQueue::drain();
    EXPECT_TRUE(log.contains(LogLevel::Error, "[SecurePrefs] could not write the protected store"));
    EXPECT_TRUE(s.save());
    SaveWriter::stopThread();
    EXPECT_EQ(SecurePrefsStore(dir.path(), kSecret).getInt("TowerFloor"), 2);
}

TEST(SecurePrefs, DeleteAllAlsoWipesThePlainPrefs) {
    test::TempFolder dir;
    // Binds both static facades, protected and plain, to this folder until the test ends.
    SecurePrefs::Scoped scope(dir.path(), kSecret);
    SecurePrefs::setInt("TowerFloor", 3);
    PlayerPrefs::setInt("MovementScheme", 2);
    PlayerPrefs::setString("KeyAttackV2", "J");
    ASSERT_TRUE(Files::exists(PlayerPrefsStore::filePathIn(dir.path())));

    EXPECT_TRUE(SecurePrefs::deleteAll());
    EXPECT_FALSE(SecurePrefs::hasKey("TowerFloor"));
    EXPECT_FALSE(PlayerPrefs::hasKey("MovementScheme"));
    EXPECT_EQ(PlayerPrefs::getInt("MovementScheme", -1), -1);
    EXPECT_FALSE(Files::exists(SecurePrefsStore::filePathIn(dir.path())));
    EXPECT_FALSE(Files::exists(PlayerPrefsStore::filePathIn(dir.path())));
    EXPECT_FALSE(PlayerPrefsStore(dir.path()).hasKey("KeyAttackV2"));
    // Its copies go too: the next start does not bring the deleted values back.
    EXPECT_TRUE(Files::listByPrefix(dir / "prefs", "secure_prefs.json").empty());
    EXPECT_FALSE(SecurePrefsStore(dir.path(), kSecret).hasKey("TowerFloor"));
}

TEST(SecurePrefs, DeleteAllWipesThePlainPrefsFileOfAnUnboundFolder) {
    test::TempFolder dir;
    PlayerPrefsStore(dir.path()).setInt("LocalizationIndex", 4);
    SecurePrefsStore s(dir.path(), kSecret);
    s.setInt("x", 1);
    // The facades are not bound to this folder here, so the store has to find the plain file from
    // its own folder.
    EXPECT_TRUE(s.deleteAll());
    EXPECT_FALSE(PlayerPrefsStore(dir.path()).hasKey("LocalizationIndex"));
}

TEST(SecurePrefs, FacadeScopeAndListener) {
    test::TempFolder a, b;
    std::vector<std::string> keys;
    // Set before either scope and heard from both stores, so the listener belongs to the facade
    // and not to one store.
    SecurePrefs::setReadFailureListener([&](const PrefsReadFailure& f) { keys.push_back(f.key); });
    {
        SecurePrefs::Scoped outer(a.path(), kSecret);
        SecurePrefs::setString("K", "a");
        {
            // The inner scope hides the outer store; the same key in the two folders does not mix.
            SecurePrefs::Scoped inner(b.path(), kSecret);
            EXPECT_FALSE(SecurePrefs::hasKey("K"));
            SecurePrefs::setString("K", "b");
            EXPECT_EQ(SecurePrefs::getInt("K", 0), 0);
        }
        EXPECT_EQ(SecurePrefs::getString("K"), "a");
        EXPECT_EQ(SecurePrefs::getInt("K", 0), 0);
        EXPECT_EQ(SecurePrefs::lastReadFailure()->key, "K");
    }
    // The listener refers to the local keys vector and must go before that does.
    SecurePrefs::setReadFailureListener(nullptr);
    // One failure from the inner store and one from the outer, both text read as int.
    EXPECT_EQ(keys, (std::vector<std::string>{"K", "K"}));
}

TEST(PlayerPrefs, RoundTripKindsAndDefaults) {
    test::TempFolder dir;
    {
        PlayerPrefsStore p(dir.path());
        EXPECT_TRUE(p.setInt("InputMode", 1));
        EXPECT_TRUE(p.setFloat("GP_Deadzone", 0.15f));
        // A whole number has to keep its float kind in the file; the int read below depends on it.
        EXPECT_TRUE(p.setFloat("Whole", 2.0f));
        EXPECT_TRUE(p.setString("KeyAttackV2", "Space"));
        EXPECT_TRUE(p.setString("Korean", "공격"));
    }
    PlayerPrefsStore p(dir.path());
    EXPECT_EQ(p.getInt("InputMode"), 1);
    // Exact equality: the float must survive the way through the file's text.
    EXPECT_EQ(p.getFloat("GP_Deadzone"), 0.15f);
    EXPECT_EQ(p.getFloat("Whole"), 2.0f);
    EXPECT_EQ(p.getInt("Whole", -1), -1);  // a float is not an int
    EXPECT_EQ(p.getString("KeyAttackV2"), "Space");
    EXPECT_EQ(p.getString("Korean"), "공격");
    EXPECT_EQ(p.getFloat("KeyAttackV2", 1.5f), 1.5f);
    EXPECT_EQ(p.getString("InputMode", "d"), "d");
    EXPECT_FALSE(p.hasKey("LanguageSetNum"));
    EXPECT_EQ(p.getInt("LanguageSetNum", 7), 7);
    EXPECT_TRUE(p.deleteKey("InputMode"));
    EXPECT_FALSE(PlayerPrefsStore(dir.path()).hasKey("InputMode"));
    EXPECT_TRUE(p.deleteAll());
    EXPECT_FALSE(PlayerPrefsStore(dir.path()).hasKey("Korean"));
}

TEST(PlayerPrefs, DamagedFileIsSetAside) {
    test::TempFolder dir;
    // No store has run here, so the folder has to be made first and there is no good copy to
    // restore from.
    Files::makeDir(dir / "prefs");
    Files::writeText(PlayerPrefsStore::filePathIn(dir.path()), "not json");
    LogCapture log;
    PlayerPrefsStore p(dir.path());
    EXPECT_FALSE(p.hasKey("InputMode"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "[PlayerPrefs]"));
    EXPECT_EQ(Files::listByPrefix(dir / "prefs", "player_prefs.json.damaged.").size(), 1u);
    EXPECT_TRUE(p.setInt("InputMode", 0));
    EXPECT_EQ(PlayerPrefsStore(dir.path()).getInt("InputMode", 9), 0);
}

TEST(PlayerPrefs, SettingTheStoredValueAgainWritesNothing) {
    test::TempFolder dir;
    StoreWrites writes(PlayerPrefsStore::filePathIn(dir.path()));
    PlayerPrefsStore p(dir.path());
    p.setInt("InputMode", 1);
    p.setString("KeyAttackV2", "J");
    EXPECT_EQ(writes.take(), 4);
    EXPECT_TRUE(p.setInt("InputMode", 1));
    EXPECT_TRUE(p.setString("KeyAttackV2", "J"));
    EXPECT_EQ(writes.take(), 0);
    // Another kind or another value is a change.
    p.setFloat("InputMode", 1.0f);
    p.setString("KeyAttackV2", "K");
    EXPECT_EQ(writes.take(), 4);
}

TEST(PlayerPrefs, ValuesSetInOneScopeAreOneWrite) {
    test::TempFolder dir;
    StoreWrites writes(PlayerPrefsStore::filePathIn(dir.path()));
    PlayerPrefsStore p(dir.path());
    p.setInt("InputMode", 0);
    writes.take();
    {
        SaveScope scope;
        // Thirteen keys and InputMode, written one by one, would count 28 steps.
        for (int key = 0; key < 13; ++key) p.setInt("Key" + std::to_string(key) + "V2", key);
        p.setInt("InputMode", 1);
        EXPECT_EQ(writes.take(), 0) << "nothing is written before the scope closes";
    }
    EXPECT_EQ(writes.take(), 2);  // one temporary file, one rename
    PlayerPrefsStore reopened(dir.path());
    EXPECT_EQ(reopened.getInt("Key12V2", -1), 12);
    EXPECT_EQ(reopened.getInt("InputMode", -1), 1);
}

TEST(PlayerPrefs, TheWriterThreadWritesAndAFailureItReportsIsLoggedAndSaveRetries) {
    test::TempFolder dir;
    PlayerPrefsStore p(dir.path());
    SaveWriter::startThread();
    {
        Files::ScopedFaultHook hook([](FileStep step, const fs::path& path) {
            if (step == FileStep::TempWritten) throw FileError("write", path, std::make_error_code(std::errc::io_error));
        });
        EXPECT_TRUE(p.setInt("InputMode", 1)) << "handed over; the outcome comes later";
        SaveWriter::flush();
    }
    LogCapture log;
    MainThreadQueue::drain();
    EXPECT_TRUE(log.contains(LogLevel::Error, "[PlayerPrefs] could not write the preferences file"));
    // This was the first write, so its failure leaves no file behind.
    EXPECT_FALSE(Files::exists(PlayerPrefsStore::filePathIn(dir.path())));
    EXPECT_TRUE(p.save());
    // save() may hand its write to the running thread, so the file is read after the flush and the
    // stop.
    SaveWriter::flush();
    SaveWriter::stopThread();
    EXPECT_EQ(PlayerPrefsStore(dir.path()).getInt("InputMode", -1), 1);
}

}  // namespace
}  // namespace rt
