// The artifact model: what the creation reads from the protected store and writes back, the
// material table's rows, the main artifact of each equipment preset, the notification switches,
// the re-read after a cloud load, names, categories and counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "artifacts/artifact_manager.h"
#include "items/equipment_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/localization.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using Category = ArtifactManager::ArtifactCategory;

// The tests spell the store's keys out themselves instead of asking the manager, so a changed key
// format shows up as seeded levels that no longer load. The number is appended without padding: 24
// gives "Artifact24Lv".
std::string ArtifactModelLevelKey(int n) { return "Artifact" + std::to_string(n) + "Lv"; }
// p is the preset, 0 to 2, and matches the index into mainArtifactNum: preset 1 is stored under
// "MainArtifact1".
std::string MainKey(int p) { return "MainArtifact" + std::to_string(p); }

// A "GameManager" with the artifacts (and, when asked, the equipment whose preset they follow)
// over a store of its own. Seed the store, then Create(): the creation runs, no frame does.
class ArtifactWorld {
public:
    // The clock is static and shared by the whole test program, so each world resets it before
    // anything is created.
    ArtifactWorld() : prefs_(folder_.path()) { rt::Time::reset(); }
    // The body runs before the members are destroyed, so the components shut down while this
    // world's store is still open.
    ~ArtifactWorld() { scene.shutdown(); }
    // A copy would hold pointers to components that belong to the other world's scene, so copying
    // is ruled out.
    ArtifactWorld(const ArtifactWorld&) = delete;
    ArtifactWorld& operator=(const ArtifactWorld&) = delete;

    // Writes go through the static store, not through the manager. A value seeded before Create()
    // is read by the creation; one seeded later stays unseen in memory until SetInfoWithCloud() is
    // called.
    void Seed(const std::string& key, int value) { rt::SecurePrefs::setInt(key, value); }
    void SeedBool(const std::string& key, bool value) { rt::SecurePrefs::setBool(key, value); }

    // Adds the components inside one batch and returns a reference the scene owns, valid as long
    // as this world. Without equipment the pointer stays null, so such a test must not touch
    // w.equipment.
    ArtifactManager& Create(bool withEquipment = false) {
        // Taken after the seeding and right before the creation, so that the test's own writes do
        // not count as writes of the creation.
        stampBeforeCreation = rt::SecurePrefsStore::changeStamp();
        scene.beginBatch();
        rt::GameObject* gm = scene.createObject("GameManager");
        if (withEquipment) equipment = gm->addComponent<EquipmentManager>();
        artifacts = gm->addComponent<ArtifactManager>();
        scene.endBatch();
        // Read only after the batch has ended, so writes made while the batch closes fall between
        // the two stamps as well.
        stampAfterCreation = rt::SecurePrefsStore::changeStamp();
        return *artifacts;
    }
    // Compares one stamp of the whole store, so it also notices a write to a key that the test
    // does not list. Before Create() both stamps are 0 and the answer is false.
    bool CreationWrote() const { return stampAfterCreation != stampBeforeCreation; }

    // The order of these members matters. The folder must exist before the store opens in it, and
    // destruction runs backwards: first the scene, then the store, then the folder.
    rt::test::TempFolder folder_;
    rt::SecurePrefs::Scoped prefs_;
    rt::Scene scene;
    ArtifactManager* artifacts = nullptr;
    EquipmentManager* equipment = nullptr;
    std::uint64_t stampBeforeCreation = 0;
    std::uint64_t stampAfterCreation = 0;
};

// ---------------------------------------------------------------------------------------------
// The creation: stored keys -> memory, and what it writes

struct StoredInt {
    std::string key;
    // As an expected value, -99 means that the key is absent, because the tests read with -99 as
    // the default. No row may therefore store a real -99.
    int value;
};

// One row of the creation table. Memory and store are compared separately because they may differ
// on purpose: a key of 50 for artifact 0 reads as level 10 while the key still holds 50.
struct StartCase {
    const char* name;
    std::vector<StoredInt> stored;
    std::vector<std::pair<int, int>> levels;  // artifact, level in memory afterwards
    std::array<int, 3> mains;                 // mainArtifactNum afterwards
    std::vector<StoredInt> storeAfter;        // keys read back afterwards
    bool writes;                              // the creation changed the store
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StartCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// Holds no state: each row builds its own ArtifactWorld in the test body and so starts from an
// empty store.
class ArtifactStartUp : public ::testing::TestWithParam<StartCase> {};

TEST_P(ArtifactStartUp, ReadsTheStoreAndWritesBackOnlyAnUnownedMainArtifact) {
    const StartCase& c = GetParam();
    ArtifactWorld w;
    for (const StoredInt& s : c.stored) w.Seed(s.key, s.value);
    ArtifactManager& a = w.Create();

    // Looks at the array itself and not at GetArtifactLevel(), so the loaded value is seen without
    // any range handling by the getter. The rows keep n within 0 to 102 for this index.
    for (const auto& [n, lv] : c.levels) EXPECT_EQ(a.artifactLvs[static_cast<std::size_t>(n)], lv) << "artifact " << n;
    EXPECT_EQ(a.mainArtifactNum, c.mains);
    // The default -99 keeps a missing key apart from a stored -1, which means "no main artifact".
    for (const StoredInt& s : c.storeAfter) EXPECT_EQ(rt::SecurePrefs::getInt(s.key, -99), s.value) << s.key;
    EXPECT_EQ(w.CreationWrote(), c.writes);
}

// The rows trace two rules. A level above the maximum is lowered in memory only: 50 becomes 10 for
// artifact 0, 9 becomes 3 for artifact 24. A main number from 0 to 102 whose level is not positive
// becomes -1 and is written back, so 102 at level 0 is cleared. The numbers 200 and -7 lie outside
// that range and stay in memory and store. A missing main key reads as -1, since 0 would name the
// first artifact.
INSTANTIATE_TEST_SUITE_P(
    Table, ArtifactStartUp,
    ::testing::Values(
        StartCase{"EmptyStore", {}, {{0, 0}, {37, 0}, {102, 0}}, {-1, -1, -1}, {{MainKey(0), -99}}, false},
        StartCase{"LevelAboveTheMaxReadsTheMaxAndTheKeyKeepsIt",
                  {{ArtifactModelLevelKey(0), 50}},
                  {{0, 10}},
                  {-1, -1, -1},
                  {{ArtifactModelLevelKey(0), 50}},
                  false},
        StartCase{"NegativeLevelStays", {{ArtifactModelLevelKey(3), -4}}, {{3, -4}}, {-1, -1, -1}, {{ArtifactModelLevelKey(3), -4}}, false},
        StartCase{"MainOfAnUnownedArtifactIsClearedAndWritten",
                  {{MainKey(1), 5}},
                  {{5, 0}},
                  {-1, -1, -1},
                  {{MainKey(1), -1}},
                  true},
        StartCase{"MainOutsideTheArtifactsIsKeptUnwritten", {{MainKey(0), 200}}, {}, {200, -1, -1}, {{MainKey(0), 200}}, false},
        StartCase{"MainBelowMinusOneIsKeptUnwritten", {{MainKey(1), -7}}, {}, {-1, -7, -1}, {{MainKey(1), -7}}, false},
        StartCase{"MainOfAnOwnedArtifactStays",
                  {{ArtifactModelLevelKey(7), 3}, {MainKey(2), 7}},
                  {{7, 3}},
                  {-1, -1, 7},
                  {{MainKey(2), 7}},
                  false},
        StartCase{"LastArtifactIsInsideTheRange", {{MainKey(0), 102}}, {{102, 0}}, {-1, -1, -1}, {{MainKey(0), -1}}, true},
        StartCase{"MainOfANegativeLevelIsNotOwned",
                  {{ArtifactModelLevelKey(3), -4}, {MainKey(0), 3}},
                  {{3, -4}},
                  {-1, -1, -1},
                  {{MainKey(0), -1}},
                  true},
        StartCase{"MainCheckUsesTheLevelBeforeLowering",
                  {{ArtifactModelLevelKey(24), 9}, {MainKey(1), 24}},
                  {{24, 3}},
                  {-1, 24, -1},
                  {{ArtifactModelLevelKey(24), 9}, {MainKey(1), 24}},
                  false}),
    test_support::CaseName{});

// Two worlds in separate blocks: the first store is closed before the second opens, so the
// switches seeded in one cannot leak into the other.
TEST(ArtifactStartUpSwitches, DefaultOnAndReadAsStored) {
    {
        ArtifactWorld w;
        ArtifactManager& a = w.Create();
        EXPECT_TRUE(a.allArtifactNotificationOn);
        // With no key stored, each of the 103 switches must read as on, not as the false of a
        // zeroed array.
        for (int n = 0; n < ArtifactManager::kArtifactNum; ++n) EXPECT_TRUE(a.GetArtifactNotificationOn(n)) << n;
    }
    {
        ArtifactWorld w;
        w.SeedBool("AllArtifactNotificationOn", false);
        w.SeedBool("Artifact7NotificationOn", false);
        // The last artifact's key is seeded too, which catches a loading loop that stops one
        // short.
        w.SeedBool("Artifact102NotificationOn", false);
        ArtifactManager& a = w.Create();
        EXPECT_FALSE(a.GetAllArtifactNotificationOn());
        EXPECT_FALSE(a.GetArtifactNotificationOn(7));
        EXPECT_FALSE(a.GetArtifactNotificationOn(102));
        // Its neighbour 7 is off and 8 has no key, so this catches a switch read from the wrong
        // number.
        EXPECT_TRUE(a.GetArtifactNotificationOn(8));
        EXPECT_FALSE(w.CreationWrote());
    }
}

// ---------------------------------------------------------------------------------------------
// The material table's frame

TEST(ArtifactTableFrame, HasEveryRowWithItsMaxLevelOfLists) {
    // Checks the shape of the cost table and not its contents: a row holds one list for each level
    // that can be bought, so the number of lists equals the maximum level.
    ArtifactWorld w;
    ArtifactManager& a = w.Create();
    std::map<int, int> rowsByMax;
    int lists = 0;
    for (int n = 0; n < ArtifactManager::kArtifactNum; ++n) {
        const ArtifactManager::ArtifactMatInfo& row = a.artifactUpMats[static_cast<std::size_t>(n)];
        EXPECT_EQ(static_cast<int>(row.needsItems.size()), row.maxLv) << "row " << n;
        EXPECT_EQ(a.GetArtifactMaxLevel(n), row.maxLv) << "row " << n;
        ++rowsByMax[row.maxLv];
        lists += row.maxLv;
    }
    // Groups the rows by maximum level. The counts add up to all 103 artifacts: 36 + 1 + 34 + 11 +
    // 1 + 2 + 12 + 1 + 1 + 4. A changed maximum in the table moves a row to another group and
    // fails here.
    EXPECT_EQ(rowsByMax, (std::map<int, int>{{3, 36}, {4, 1}, {5, 34}, {10, 11}, {20, 1}, {25, 2}, {30, 12}, {35, 1},
                                             {40, 1}, {45, 4}}));
    // The same groups weighted by their level: 108 + 4 + 170 + 110 + 20 + 50 + 360 + 35 + 40 + 180
    // = 1077.
    EXPECT_EQ(lists, 1077);
}

// The getters accept any number: 103 is one past the last artifact and -1 is the "none" value, and
// both must give 0 or null instead of indexing the table.
TEST(ArtifactTableFrame, ReadersAnswerNeutrallyOutsideTheTable) {
    ArtifactWorld w;
    const ArtifactManager& a = w.Create();
    EXPECT_EQ(a.GetArtifactMaxLevel(10), 40);
    EXPECT_EQ(a.GetArtifactMaxLevel(2), 5);
    EXPECT_EQ(a.GetArtifactMaxLevel(37), 4);
    EXPECT_EQ(a.GetArtifactMaxLevel(103), 0);
    EXPECT_EQ(a.GetArtifactMaxLevel(-1), 0);

    EXPECT_NE(a.GetUpgradeMatInfo(10, 0), nullptr);
    // The second argument is the level the artifact has now. With a maximum of 40, list 39 pays
    // for the step from 39 to 40 and is the last one.
    EXPECT_NE(a.GetUpgradeMatInfo(10, 39), nullptr);
    EXPECT_EQ(a.GetUpgradeMatInfo(10, 40), nullptr) << "no list at the max level";
    EXPECT_EQ(a.GetUpgradeMatInfo(10, -1), nullptr);
    EXPECT_EQ(a.GetUpgradeMatInfo(103, 0), nullptr);
    EXPECT_EQ(a.GetUpgradeMatInfo(-1, 0), nullptr);
    EXPECT_EQ(a.GetArtifactLevel(103), 0);
    EXPECT_EQ(a.GetArtifactLevel(-1), 0);
}

// ---------------------------------------------------------------------------------------------
// The main artifact per preset

struct MainCase {
    const char* name;
    int storedLevel;  // of artifact 5
    // lv is the level the caller believes the artifact has. SetMainArtifact() compares it with the
    // level in memory.
    int artNum, lv;   // the call
    int main;         // preset 0's main artifact afterwards, also stored
};
void PrintTo(const MainCase& c, std::ostream* os) { *os << c.name; }

// Stateless like the creation fixture; the world is set up in the test body from the row.
class ArtifactSetMain : public ::testing::TestWithParam<MainCase> {};

// Preset 0 starts with artifact 12 as its main one. A refused call must end at -1, and starting
// from 12 keeps "cleared" apart from "left as it was".
TEST_P(ArtifactSetMain, SetsOnlyAnOwnedArtifactAtItsLevelAndStoresTheResult) {
    const MainCase& c = GetParam();
    ArtifactWorld w;
    w.Seed(ArtifactModelLevelKey(5), c.storedLevel);
    // Artifact 12 needs a positive level, or the creation would clear it as main before the call
    // under test. The ASSERT after the creation guards this starting point.
    w.Seed(ArtifactModelLevelKey(12), 2);
    w.Seed(MainKey(0), 12);
    ArtifactManager& a = w.Create(true);
    ASSERT_EQ(a.GetMainArtifactNum(), 12);

    a.SetMainArtifact(c.artNum, c.lv);

    EXPECT_EQ(a.GetMainArtifactNum(), c.main);
    EXPECT_EQ(a.mainArtifactNum[0], c.main);
    // Clearing stores -1 under the key; it does not delete the key, which would read as -99 here.
    EXPECT_EQ(rt::SecurePrefs::getInt(MainKey(0), -99), c.main);
    // The call is recorded with its arguments as passed, even when it is refused: for the number
    // 200 the main artifact becomes -1 while lastMainArtifact is 200.
    EXPECT_EQ(a.setMainArtifactCalls, 1);
    EXPECT_EQ(a.lastMainArtifact, c.artNum);
    EXPECT_EQ(a.lastMainArtifactLevel, c.lv);
}

// The artifact becomes main only if its level is positive and equals lv. With level 3, (5, 3) sets
// 5, while (5, 2) clears the slot and does not keep 12. Equal levels alone are not enough: 0 with
// 0 and -4 with -4 clear it too, because neither counts as owned.
INSTANTIATE_TEST_SUITE_P(Table, ArtifactSetMain,
                         ::testing::Values(MainCase{"TheLevelItHas", 3, 5, 3, 5},
                                           MainCase{"AStaleLevelClears", 3, 5, 2, -1},
                                           MainCase{"MinusOneClears", 3, -1, 0, -1},
                                           MainCase{"AnUnownedArtifactAtLevelZeroClears", 0, 5, 0, -1},
                                           MainCase{"ANegativeLevelClears", -4, 5, -4, -1},
                                           MainCase{"ANumberOutsideTheArtifactsClears", 3, 200, 0, -1}),
                         test_support::CaseName{});

// Each preset has its own slot in memory and its own key. The preset is read from the equipment at
// the time of each call, so changing nowPresetNum is enough to switch slots.
TEST(ArtifactMainPerPreset, EachPresetKeepsItsOwnMainArtifact) {
    ArtifactWorld w;
    w.Seed(ArtifactModelLevelKey(12), 2);
    w.Seed(ArtifactModelLevelKey(7), 1);
    w.Seed(MainKey(0), 12);
    ArtifactManager& a = w.Create(true);

    w.equipment->nowPresetNum = 1;
    EXPECT_EQ(a.GetMainArtifactNum(), -1) << "preset 1 has none";
    // Goes to slot 1 and the key "MainArtifact1"; the 12 in preset 0 must survive it.
    a.SetMainArtifact(7, 1);
    w.equipment->nowPresetNum = 2;
    a.SetMainArtifact(12, 2);  // one artifact may be main in several presets

    // Slots 0 and 2 both hold 12, so setting a main artifact must not remove it from another
    // preset.
    EXPECT_EQ(a.mainArtifactNum, (std::array<int, 3>{12, 7, 12}));
    w.equipment->nowPresetNum = 0;
    EXPECT_EQ(a.GetMainArtifactNum(), 12);
    w.equipment->nowPresetNum = 1;
    EXPECT_EQ(a.GetMainArtifactNum(), 7);
    EXPECT_EQ(rt::SecurePrefs::getInt(MainKey(0), -99), 12);
    EXPECT_EQ(rt::SecurePrefs::getInt(MainKey(1), -99), 7);
    EXPECT_EQ(rt::SecurePrefs::getInt(MainKey(2), -99), 12);
}

// The range check happens when the getter is called and not when the store is loaded, so the array
// still shows 200 while GetMainArtifactNum() answers -1.
TEST(ArtifactMainPerPreset, ANumberOutsideTheArtifactsOrPresetsReadsAsNone) {
    ArtifactWorld w;
    w.Seed(MainKey(0), 200);
    w.Seed(MainKey(1), -7);
    ArtifactManager& a = w.Create(true);
    EXPECT_EQ(a.mainArtifactNum[0], 200) << "kept as read";
    EXPECT_EQ(a.GetMainArtifactNum(), -1);
    w.equipment->nowPresetNum = 1;
    EXPECT_EQ(a.GetMainArtifactNum(), -1);
    // The array has three slots, so 3 is the first index past its end. The getter has to check the
    // preset before it indexes.
    w.equipment->nowPresetNum = 3;
    EXPECT_EQ(a.GetMainArtifactNum(), -1) << "no preset 3";
    w.equipment->nowPresetNum = -1;
    EXPECT_EQ(a.GetMainArtifactNum(), -1);
}

// Here the equipment pointer is null, and both setting and reading fall back to slot 0 and the key
// "MainArtifact0".
TEST(ArtifactMainPerPreset, WithoutEquipmentThePresetIsTheFirst) {
    ArtifactWorld w;
    w.Seed(ArtifactModelLevelKey(4), 1);
    ArtifactManager& a = w.Create(false);
    a.SetMainArtifact(4, 1);
    EXPECT_EQ(a.GetMainArtifactNum(), 4);
    EXPECT_EQ(rt::SecurePrefs::getInt(MainKey(0), -99), 4);
}

// ---------------------------------------------------------------------------------------------
// Switches

TEST(ArtifactNotificationSwitches, StoreOnlyAChangeOfAnArtifact) {
    ArtifactWorld w;
    ArtifactManager& a = w.Create();

    // One stamp covers the whole store, so the four calls below are checked together without
    // naming their keys.
    std::uint64_t stamp = rt::SecurePrefsStore::changeStamp();
    // The switch is already on by default although no key exists. Setting it on again is no change
    // and must not create the key.
    a.SetArtifactNotificationOn(7, true);
    a.SetAllArtifactNotificationOn(true);
    a.SetArtifactNotificationOn(103, false);
    a.SetArtifactNotificationOn(-1, false);
    EXPECT_EQ(rt::SecurePrefsStore::changeStamp(), stamp) << "unchanged values and numbers outside write nothing";
    // Outside the artifacts the answer is off, the opposite of the default for a real artifact
    // with no key.
    EXPECT_FALSE(a.GetArtifactNotificationOn(103));
    EXPECT_FALSE(a.GetArtifactNotificationOn(-1));

    a.SetArtifactNotificationOn(7, false);
    a.SetAllArtifactNotificationOn(false);
    EXPECT_FALSE(a.GetArtifactNotificationOn(7));
    EXPECT_FALSE(a.GetAllArtifactNotificationOn());
    // Read with the default true, so the check fails if the key was never written.
    EXPECT_FALSE(rt::SecurePrefs::getBool("Artifact7NotificationOn", true));
    EXPECT_FALSE(rt::SecurePrefs::getBool("AllArtifactNotificationOn", true));
}

// ---------------------------------------------------------------------------------------------
// After a cloud load

struct CloudCase {
    // One row of the cloud table: the store at creation, what changes behind the manager's back,
    // and what memory and store hold after the re-read.
    const char* name;
    std::vector<StoredInt> before;  // stored at creation
    std::vector<StoredInt> loaded;  // written by the cloud load (a negative key value stays)
    std::vector<std::string> removed;
    std::vector<std::pair<int, int>> levels;
    std::array<int, 3> mains;
    std::vector<StoredInt> storeAfter;  // -99: no key
};
void PrintTo(const CloudCase& c, std::ostream* os) { *os << c.name; }

class ArtifactCloudReRead : public ::testing::TestWithParam<CloudCase> {};

// The store is changed directly, as a load would do it, so the manager still has its old values
// until SetInfoWithCloud() runs.
TEST_P(ArtifactCloudReRead, ReadsLevelsAndMainArtifactsAgain) {
    const CloudCase& c = GetParam();
    ArtifactWorld w;
    for (const StoredInt& s : c.before) w.Seed(s.key, s.value);
    ArtifactManager& a = w.Create(true);
    for (const StoredInt& s : c.loaded) w.Seed(s.key, s.value);
    // Keys are removed after the loaded values are written, so a key named in both lists ends up
    // missing.
    for (const std::string& key : c.removed) rt::SecurePrefs::deleteKey(key);

    a.SetInfoWithCloud();

    for (const auto& [n, lv] : c.levels) EXPECT_EQ(a.GetArtifactLevel(n), lv) << "artifact " << n;
    EXPECT_EQ(a.mainArtifactNum, c.mains);
    for (const StoredInt& s : c.storeAfter) EXPECT_EQ(rt::SecurePrefs::getInt(s.key, -99), s.value) << s.key;
}

// Levels follow the rule of the creation: 50 for artifact 18 reads as 30 and the key keeps 50. The
// main artifact differs in one point: 200 becomes -1 in memory here, where the creation keeps 200,
// and both leave the key alone. A removed main key reads as -1 even though artifact 0 is owned at
// level 3, so a default of 0 would wrongly pick it. A removed level reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ArtifactCloudReRead,
    ::testing::Values(
        CloudCase{"AMissingMainKeyIsNoneNotTheFirstArtifact",
                  {{ArtifactModelLevelKey(0), 3}, {MainKey(2), 0}},
                  {},
                  {MainKey(2)},
                  {{0, 3}},
                  {-1, -1, -1},
                  {{MainKey(2), -99}}},
        CloudCase{"LevelsAboveTheMaxAreLoweredInMemoryOnly",
                  {},
                  {{ArtifactModelLevelKey(18), 50}, {ArtifactModelLevelKey(0), 4}},
                  {},
                  {{18, 30}, {0, 4}},
                  {-1, -1, -1},
                  {{ArtifactModelLevelKey(18), 50}}},
        CloudCase{"AnUnownedMainIsClearedAndWritten",
                  {{ArtifactModelLevelKey(5), 2}, {MainKey(1), 5}},
                  {{ArtifactModelLevelKey(5), 0}},
                  {},
                  {{5, 0}},
                  {-1, -1, -1},
                  {{MainKey(1), -1}}},
        CloudCase{"AMainOutsideTheArtifactsIsNoneAndUnwritten",
                  {},
                  {{MainKey(0), 200}},
                  {},
                  {},
                  {-1, -1, -1},
                  {{MainKey(0), 200}}},
        CloudCase{"AnOwnedMainIsKept", {}, {{ArtifactModelLevelKey(7), 2}, {MainKey(2), 7}}, {}, {{7, 2}}, {-1, -1, 7}, {{MainKey(2), 7}}},
        CloudCase{"ANegativeLevelStaysAndIsNotMain",
                  {},
                  {{ArtifactModelLevelKey(3), -4}, {MainKey(0), 3}},
                  {},
                  {{3, -4}},
                  {-1, -1, -1},
                  {{MainKey(0), -1}}},
        CloudCase{"ALevelTheLoadRemovedReadsZero", {{ArtifactModelLevelKey(9), 4}}, {}, {ArtifactModelLevelKey(9)}, {{9, 0}}, {-1, -1, -1}, {}}),
    test_support::CaseName{});

// Both switches were on at creation. The store now says off, yet memory must still say on, since
// the re-read covers only levels and main artifacts.
TEST(ArtifactCloudReReadSwitches, AreNotReadAgain) {
    ArtifactWorld w;
    ArtifactManager& a = w.Create(true);
    w.SeedBool("Artifact7NotificationOn", false);
    w.SeedBool("AllArtifactNotificationOn", false);
    a.SetInfoWithCloud();
    EXPECT_TRUE(a.GetArtifactNotificationOn(7));
    EXPECT_TRUE(a.GetAllArtifactNotificationOn());
}

// Over random stored levels, creation and the cloud re-read leave every level at most its max
// level and otherwise as stored.
TEST(ArtifactLevelsProperty, NothingAboveTheMaxLevelAfterALoad) {
    // The fixed seed repeats the same draws on each run, so a failing round can be reproduced.
    std::mt19937 rng(35);
    // The table's maximum levels lie between 3 and 45, so the range from -6 to 60 can give any
    // artifact a negative level, a normal one and one above its maximum.
    std::uniform_int_distribution<int> level(-6, 60);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ArtifactWorld w;
        // The expected values, shared by both lambdas through references: drawing new levels also
        // changes what check() compares with.
        std::array<int, ArtifactManager::kArtifactNum> stored{};
        const auto storeRandomLevels = [&] {
            rt::SaveScope scope;  // one write of the store
            for (int n = 0; n < ArtifactManager::kArtifactNum; ++n) {
                stored[static_cast<std::size_t>(n)] = level(rng);
                w.Seed(ArtifactModelLevelKey(n), stored[static_cast<std::size_t>(n)]);
            }
        };
        storeRandomLevels();
        ArtifactManager& a = w.Create(true);
        const auto check = [&a, &stored](const char* when) {
            for (int n = 0; n < ArtifactManager::kArtifactNum; ++n) {
                const int s = stored[static_cast<std::size_t>(n)];
                // The smaller of the two is expected: 50 with a maximum of 40 gives 40, and -4
                // with a maximum of 5 stays -4, because nothing raises a negative level.
                EXPECT_EQ(a.GetArtifactLevel(n), std::min(s, a.GetArtifactMaxLevel(n))) << when << ", artifact " << n;
                EXPECT_EQ(rt::SecurePrefs::getInt(ArtifactModelLevelKey(n)), s) << when << ": the key keeps its value";
            }
        };
        check("after creation");
        // Fresh levels replace the first set. If the old ones were kept, a re-read that did
        // nothing would pass as well.
        storeRandomLevels();
        a.SetInfoWithCloud();
        check("after the cloud re-read");
    }
}

// ---------------------------------------------------------------------------------------------
// Counts, categories, names

TEST(ArtifactCounts, OnlyPositiveLevelsAreOwned) {
    ArtifactWorld w;
    w.Seed(ArtifactModelLevelKey(0), 3);
    w.Seed(ArtifactModelLevelKey(1), -4);
    w.Seed(ArtifactModelLevelKey(50), 1);
    w.Seed(ArtifactModelLevelKey(37), 2);
    const ArtifactManager& a = w.Create();
    // Four keys are stored but only 3, 1 and 2 are positive. Artifact 1 at -4 is neither counted
    // nor treated as an error.
    EXPECT_EQ(a.GetCollectedArtifactTypeCount(), 3);
    EXPECT_TRUE(a.CheckHaveArtifact());
    EXPECT_EQ(a.GetMagicGlassesLevel(), 2);
    EXPECT_EQ(ArtifactManager::GetmagicGlassesNum(), 37);

    // A second world opens while the first still lives. Its count of 0 also shows that it reads
    // its own store and not the one with three owned artifacts.
    ArtifactWorld none;
    none.Seed(ArtifactModelLevelKey(4), -1);
    const ArtifactManager& b = none.Create();
    EXPECT_EQ(b.GetCollectedArtifactTypeCount(), 0);
    EXPECT_FALSE(b.CheckHaveArtifact()) << "a negative level owns nothing";
}

struct CategoryCase {
    const char* name;
    int artNum;
    Category category;
};
void PrintTo(const CategoryCase& c, std::ostream* os) { *os << c.name; }

class ArtifactCategories : public ::testing::TestWithParam<CategoryCase> {};

// The number is turned into a category through the artifact's enumeration name. Numbers without a
// name, such as 200 and -1, fall into Normal.
TEST_P(ArtifactCategories, FollowTheName) {
    ArtifactWorld w;
    EXPECT_EQ(w.Create().GetArtifactCategory(GetParam().artNum), GetParam().category);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArtifactCategories,
    ::testing::Values(CategoryCase{"ShiningStoneByName", 90, Category::Special},
                      CategoryCase{"BlackDragonTrace13", 95, Category::Normal},
                      CategoryCase{"SlimeArtifact16", 96, Category::Slime},
                      CategoryCase{"OutsideTheArtifacts", 200, Category::Normal},
                      CategoryCase{"Negative", -1, Category::Normal},
                      CategoryCase{"LowerCaseLordSuffix", 38, Category::Special},
                      CategoryCase{"UpperCaseLordSuffix", 56, Category::Special},
                      CategoryCase{"DemonsPrefix", 58, Category::Special},
                      CategoryCase{"DemonRelicPrefix", 99, Category::Special},
                      CategoryCase{"RealmEssence", 101, Category::Special},
                      CategoryCase{"OfDeathSuffix", 53, Category::Special},
                      CategoryCase{"GoldenCrystalIsNormal", 16, Category::Normal},
                      CategoryCase{"LightFeatherIsNormal", 0, Category::Normal}),
    test_support::CaseName{});

// Each artifact has exactly one category, so the totals add up to 103: 18 + 53 + 32. A new or
// renamed artifact shifts them.
TEST(ArtifactCategoryTotals, EighteenSlimeFiftyThreeSpecialThirtyTwoNormal) {
    ArtifactWorld w;
    const ArtifactManager& a = w.Create();
    std::map<Category, int> counts;
    for (int n = 0; n < ArtifactManager::kArtifactNum; ++n) ++counts[a.GetArtifactCategory(n)];
    EXPECT_EQ(counts[Category::Slime], 18);
    EXPECT_EQ(counts[Category::Special], 53);
    EXPECT_EQ(counts[Category::Normal], 32);
    EXPECT_TRUE(ArtifactManager::IsSpecialArtifact("DemonRealmRemnant"));
    // Shares its beginning with the special name above, so the start of a name alone does not make
    // it special.
    EXPECT_FALSE(ArtifactManager::IsSpecialArtifact("DemonRealm"));
    EXPECT_FALSE(ArtifactManager::IsSpecialArtifact(""));
}

TEST(ArtifactEnumNames, MatchTheEnumeration) {
    EXPECT_EQ(ArtifactManager::ArtifactEnumName(static_cast<int>(ArtifactManager::ArtifactName::LightFeather)), "LightFeather");
    EXPECT_EQ(ArtifactManager::ArtifactEnumName(static_cast<int>(ArtifactManager::ArtifactName::CoreOfDarkOverlord)),
              "CoreOfDarkOverlord");
    EXPECT_EQ(ArtifactManager::ArtifactEnumName(static_cast<int>(ArtifactManager::ArtifactName::CupOfDarkOverLord)),
              "CupOfDarkOverLord");
    EXPECT_EQ(ArtifactManager::ArtifactEnumName(static_cast<int>(ArtifactManager::ArtifactName::DemonRealmRemnant)),
              "DemonRealmRemnant");
    // End follows the last artifact and is no artifact itself, so it has no name, just like -1.
    EXPECT_EQ(ArtifactManager::ArtifactEnumName(static_cast<int>(ArtifactManager::ArtifactName::End)), "");
    EXPECT_EQ(ArtifactManager::ArtifactEnumName(-1), "");
}

class ArtifactTexts : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Localization::start();
        // A fatal failure in SetUp() keeps the test body from running, so no test compares texts
        // in the wrong language.
        ASSERT_TRUE(rt::Localization::selectLocale("en"));
    }
};

// The suffix needs both the flag and a level of at least 2: (4, 2, true) gives "Green Crystal +2",
// while levels 0 and 1 or a false flag give the bare name. Number 103 gives an empty text.
TEST_F(ArtifactTexts, FullNameAddsThePlusLevelFromLevelTwo) {
    ArtifactWorld w;
    const ArtifactManager& a = w.Create();
    const std::string bare = a.GetArtifactName(4, 1, true);
    EXPECT_EQ(bare, "Green Crystal");
    EXPECT_EQ(a.GetArtifactName(4, 2, true), bare + " +2");
    EXPECT_EQ(a.GetArtifactName(4, 2, false), bare);
    EXPECT_EQ(a.GetArtifactName(4, 0, true), bare);
    EXPECT_EQ(a.GetArtifactName(103, 2, true), "");
}

// Every key the artifacts look up (the 103 names and the magic glasses' text of each level) has
// its text in every language.
TEST_F(ArtifactTexts, EveryLookedUpKeyHasItsTextInEveryLanguage) {
    ArtifactWorld w;
    const ArtifactManager& a = w.Create();
    std::vector<std::string> keys;
    for (int n = 0; n < ArtifactManager::kArtifactNum; ++n) keys.push_back(ArtifactManager::ArtifactEnumName(n) + "Name");
    // The magic glasses are artifact 37 with a maximum level of 4, so this adds four keys to the
    // 103 names, and each language is asked for 107 texts.
    for (int lv = 1; lv <= a.GetArtifactMaxLevel(ArtifactManager::GetmagicGlassesNum()); ++lv)
        keys.push_back("MagicGlassesContents" + std::to_string(lv));
    for (const rt::Locale& locale : rt::Localization::locales()) {
        for (const std::string& key : keys) {
            const std::optional<std::string> text = rt::Localization::find("Artifacts", key, &locale);
            // The optional is tested first; the short circuit keeps an absent text from being
            // dereferenced.
            EXPECT_TRUE(text && !rt::Localization::isMissing(*text, key)) << key << " in " << locale.code;
        }
        // GetArtifactName() takes no language and uses the selected one, so each language is
        // selected in turn. The last one stays selected, which is harmless because SetUp() selects
        // "en" again.
        rt::Localization::selectLocale(&locale);
        for (int n = 0; n < ArtifactManager::kArtifactNum; ++n)
            EXPECT_NE(a.GetArtifactName(n, 1, false), "???") << n << " in " << locale.code;
    }
}

}  // namespace
}  // namespace game
