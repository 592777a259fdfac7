// The demon bosses' reward tables: the roll with its pity counters, the weapon's pity, the drop
// preview's rounding, the counters' export and import and the set icons.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <array>
#include <vector>

#include "demonrealm/demon_boss_rewards.h"
#include "demonrealm/demon_set_art.h"
#include "demonrealm/real_tower_weapon_drop.h"
#include "items/item_info.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/secure_prefs.h"
#include "shops/in_app_purchase_manager.h"
#include "support/case_name.h"
#include "support/scoped_art_rules.h"

namespace game {
namespace {

using Item = ItemInfo::Item;
// The cases compare against plain int item ids, so an enumerator has to be cast before it can fill
// an int field of a case.
constexpr int Id(Item item) { return static_cast<int>(item); }
// Used as drop multipliers further down. NaN compares false with everything, so a plain range
// check would let it through into the chance; the cases expect it to act as a multiplier of 1.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// A roll no row with a chance below 100 % wins.
constexpr double kMissRoll = 99.99;

// The miss counters live in SecurePrefs, which is reached through static calls and so is shared by
// the tests in this process. Wiping it on both sides keeps a counter left by one test from raising
// the chance in the next, and leaves nothing for tests of other suites.
class DemonRewardStore : public ::testing::Test {
protected:
    void SetUp() override { rt::SecurePrefs::deleteAll(); }
    void TearDown() override { rt::SecurePrefs::deleteAll(); }
};

// --- The table ---

TEST(DemonRewardTable, BossesOwnTheirRowsAndOtherNumbersTheCommonOnes) {
    // Keeps the table order, because the roll draws its random numbers row by row and reports its
    // drops in that same order.
    const auto ids = [](int boss) {
        std::vector<int> out;
        for (const DemonBossRewards::Reward& r : DemonBossRewards::Rewards(boss)) out.push_back(r.item);
        return out;
    };
    // Boss 1 has eight rows of its own, the weapon, six pieces of gear and a relic, followed by
    // these nine. Bosses 3, 5 and 12 have just the nine, while 13 and -1 lie outside the range and
    // give an empty table instead of an error.
    const std::vector<int> common = {13403, 13404, 12104, 12105, 12106, 13500, 13501, 13502, 13504};
    std::vector<int> boss1 = {103901, 203941, 213941, 223941, 303941, 313941, 323941, 13401};
    boss1.insert(boss1.end(), common.begin(), common.end());
    EXPECT_EQ(ids(1), boss1);
    EXPECT_EQ(ids(3), common);
    EXPECT_EQ(ids(5), common);
    EXPECT_EQ(ids(12), common);
    EXPECT_TRUE(ids(13).empty());
    EXPECT_TRUE(ids(-1).empty());

    // Chances are in percent, so 0.2f means one drop in 500. The seventeen values are the eight
    // own rows of boss 0 and then the nine common ones, in row order.
    const std::vector<float> chances = {0.2f, 1.0f, 1.0f, 1.0f, 0.6f, 0.6f, 0.6f, 5.0f, 10.0f,
                                        5.0f, 10.0f, 10.0f, 10.0f, 2.0f, 3.0f, 1.0f, 0.3f};
    const auto rows = DemonBossRewards::Rewards(0);
    // Fatal on purpose: the loop below indexes chances by the row number and would read past its
    // end if the table had grown.
    ASSERT_EQ(rows.size(), chances.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_FLOAT_EQ(rows[i].chance, chances[i]) << "row " << i;
}

// --- The roll ---

struct RollCase {
    const char* name;
    int boss;
    // Written straight to the store, past the counter code, so a case can plant values that code
    // would not write itself, such as -7 or 5000.
    std::map<std::string, int> storedBefore;  // protected keys and their values
    float multiplier;
    // Rolls are percentages compared with the row's current chance, and a row wins only when its
    // roll is strictly below it. Keyed by item so that a case names just the rows it cares about.
    std::map<int, double> rolls;  // item -> its row's roll; every other row rolls kMissRoll
    std::vector<int> dropped;
    // Items left out are not checked. The weapon ids may appear here too, although their counters
    // are stored under another key.
    std::map<int, int> missesAfter;  // item -> GetMisses after the roll
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the case type. Without it a failing case would be printed as raw bytes.
void PrintTo(const RollCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds GetParam to a fixture that already derives from testing::Test.
// TestWithParam would bring in a second Test base and make the class ambiguous.
class DemonRewardRoll : public DemonRewardStore, public ::testing::WithParamInterface<RollCase> {};

// Plants the stored counters, scripts one roll for each row of the boss, runs the drop and then
// compares the number of draws, the dropped items in order and the counters that remain.
TEST_P(DemonRewardRoll, DropsWhatWinsAndMovesTheCounters) {
    const RollCase& c = GetParam();
    for (const auto& [key, value] : c.storedBefore) rt::SecurePrefs::setInt(key, value);
    // One roll per row, in table order.
    std::vector<double> rolls;
    // The script follows Rewards(boss), not the order of the case's map, since the map is sorted
    // by item id and the table is not: 13403 comes before 12104 there.
    for (const DemonBossRewards::Reward& r : DemonBossRewards::Rewards(c.boss))
        rolls.push_back(c.rolls.count(r.item) ? c.rolls.at(r.item) : kMissRoll);
    // Counts draws even beyond the script. The roll lambda then hands out kMissRoll instead of
    // reading past the vector, so one draw too many shows up as a wrong count and not as a crash.
    std::size_t drawn = 0;
    std::vector<int> dropped;
    DemonBossRewards::Drop(
        c.boss, c.multiplier, [&] { return drawn < rolls.size() ? rolls[drawn++] : (++drawn, kMissRoll); },
        [&](int item) { dropped.push_back(item); });
    // A row that skipped its draw, for instance because its chance is zero or certain, would shift
    // the later rolls onto the wrong rows.
    EXPECT_EQ(drawn, rolls.size()) << "every row draws once";
    EXPECT_EQ(dropped, c.dropped);
    for (const auto& [item, misses] : c.missesAfter)
        EXPECT_EQ(DemonBossRewards::GetMisses(item), misses) << "item " << item;
}

// A reward counter's key is the prefix followed by the item id, here the armour of boss 0. Weapon
// counters use RealTowerWeaponMisses_v1_ followed by the boss number instead.
const std::string kArmour0Key = "DemonRewardMisses_v1_203940";

// The chance is (misses + 1) x base x multiplier. Armour after 99 misses has 100 x 1 % = 100 %,
// which beats even 99.99; the weapon after 4 misses at 1.5 has 5 x 0.2 x 1.5 = 1.5 %, so 1.49 wins
// and 1.5 loses. The bound case needs multiplier 0, because at 1 a counter of 999 would be a
// certain hit and reset. A negative multiplier gives chance 0, which not even a roll of 0.0 gets
// below.
INSTANTIATE_TEST_SUITE_P(
    Table, DemonRewardRoll,
    ::testing::Values(
        RollCase{"armour without misses hits below one percent", 0, {}, 1.0f, {{203940, 0.99}}, {203940},
                 {{203940, 0}, {213940, 1}, {303940, 1}, {13400, 1}, {13403, 1}, {13404, 1}, {103900, 1}}},
        RollCase{"armour without misses misses at one percent", 0, {}, 1.0f, {{203940, 1.0}}, {}, {{203940, 1}}},
        RollCase{"armour after 99 misses is certain", 0, {{kArmour0Key, 99}}, 1.0f, {}, {203940}, {{203940, 0}}},
        RollCase{"a hit resets a long counter", 2, {{"DemonRewardMisses_v1_13402", 40}}, 1.0f, {{13402, 0.0}}, {13402},
                 {{13402, 0}}},
        RollCase{"a counter at its bound stays there after a miss", 0,
                 {{kArmour0Key, 999}, {"DemonRewardMisses_v1_13403", 5000}}, 0.0f, {}, {}, {{203940, 999}, {13403, 999}}},
        RollCase{"a negative stored counter reads zero", 1, {{"DemonRewardMisses_v1_303941", -7}}, 1.0f, {}, {},
                 {{303941, 1}}},
        RollCase{"the weapon with 4 misses at 1.5 hits below 1.5 percent", 1, {{"RealTowerWeaponMisses_v1_1", 4}}, 1.5f,
                 {{103901, 1.49}}, {103901}, {{103901, 0}}},
        RollCase{"the weapon with 4 misses at 1.5 misses at 1.5 percent", 1, {{"RealTowerWeaponMisses_v1_1", 4}}, 1.5f,
                 {{103901, 1.5}}, {}, {{103901, 5}}},
        RollCase{"a multiplier that is not a number counts as one", 2, {}, kNaN, {{203942, 0.99}, {303942, 0.61}},
                 {203942}, {{203942, 0}, {303942, 1}}},
        RollCase{"an infinite multiplier counts as one", 2, {}, kInf, {{13500, 1.99}, {13501, 3.0}}, {13500}, {}},
        RollCase{"a negative multiplier drops nothing", 0, {}, -2.0f, {{12104, 0.0}}, {}, {{13403, 1}}},
        RollCase{"a common boss rolls the common rows and keeps no weapon counter", 5, {}, 1.0f,
                 {{12104, 9.99}, {13403, 9.99}}, {13403, 12104}, {{13403, 0}, {13404, 1}, {103900, 0}}},
        RollCase{"a number past the bosses rolls nothing", 13, {}, 1.0f, {}, {}, {{13403, 0}}},
        RollCase{"one death can drop every row", 0, {}, 1.0f,
                 {{103900, 0.0}, {203940, 0.0}, {213940, 0.0}, {223940, 0.0}, {303940, 0.0}, {313940, 0.0},
                  {323940, 0.0}, {13400, 0.0}, {13403, 0.0}, {13404, 0.0}, {12104, 0.0}, {12105, 0.0},
                  {12106, 0.0}, {13500, 0.0}, {13501, 0.0}, {13502, 0.0}, {13504, 0.0}},
                 {103900, 203940, 213940, 223940, 303940, 313940, 323940, 13400, 13403, 13404, 12104, 12105, 12106,
                  13500, 13501, 13502, 13504},
                 {{103900, 0}, {13400, 0}}}),
    test_support::CaseName{});

// One stored counter for the armour of boss 0, the multiplier applied to it and the percentage
// that must come out.
struct ChanceCase {
    const char* name;
    int storedMisses;
    float multiplier;
    float expected;
};
void PrintTo(const ChanceCase& c, std::ostream* os) { *os << c.name; }

class DemonRewardChance : public DemonRewardStore, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(DemonRewardChance, GrowsWithTheMissesUpToCertainty) {
    const ChanceCase& c = GetParam();
    rt::SecurePrefs::setInt(kArmour0Key, c.storedMisses);
    // The reward is built by hand from an id and a base chance; the id selects the stored counter.
    // The comparison allows a few float steps, as products like 11 x 1.4 are not exact in binary.
    EXPECT_FLOAT_EQ(DemonBossRewards::CurrentChance({203940, DemonBossRewards::ArmorChancePercent}, c.multiplier),
                    c.expected);
}

// Ten misses make the eleventh try, 11 x 1 % x 1.4 = 15.4 %. 500 misses at 2 would be 1002 % and
// is cut to 100, NaN leaves (3 + 1) x 1 % = 4 %, and a negative multiplier ends at 0 rather than
// below it.
INSTANTIATE_TEST_SUITE_P(Table, DemonRewardChance,
                         ::testing::Values(ChanceCase{"no misses", 0, 1.0f, 1.0f},
                                           ChanceCase{"ten misses at 1.4", 10, 1.4f, 15.4f},
                                           ChanceCase{"99 misses", 99, 1.0f, 100.0f},
                                           ChanceCase{"past certainty stays 100", 500, 2.0f, 100.0f},
                                           ChanceCase{"not a number", 3, kNaN, 4.0f},
                                           ChanceCase{"negative", 3, -1.0f, 0.0f}),
                         test_support::CaseName{});

// --- The weapon ---

struct WeaponChanceCase {
    const char* name;
    int misses;
    double multiplier;
    double expected;
};
void PrintTo(const WeaponChanceCase& c, std::ostream* os) { *os << c.name; }

// The miss count is passed in as an argument here, so this suite does without the fixture that
// wipes the store.
class DemonWeaponChance : public ::testing::TestWithParam<WeaponChanceCase> {};

TEST_P(DemonWeaponChance, IsTheTriesTimesTheBaseAndTheMultiplier) {
    const WeaponChanceCase& c = GetParam();
    EXPECT_DOUBLE_EQ(RealTowerWeaponDrop::ChancePercent(c.misses, c.multiplier), c.expected);
}

// Misses are limited to 0..999 before the formula. 5000 misses at 0.01 therefore give 1000 x 0.2 x
// 0.01 = 2 % and not 10 %, and -50 gives the first try's 0.2 %. 999 misses at 1 would reach 200 %
// and stop at 100.
INSTANTIATE_TEST_SUITE_P(
    Table, DemonWeaponChance,
    ::testing::Values(WeaponChanceCase{"first try", 0, 1.0, 0.2}, WeaponChanceCase{"four misses at 1.5", 4, 1.5, 1.5},
                      WeaponChanceCase{"not a number counts as one", 4, std::nan(""), 1.0},
                      WeaponChanceCase{"infinity counts as one", 0, std::numeric_limits<double>::infinity(), 0.2},
                      WeaponChanceCase{"negative multiplier", 4, -3.0, 0.0},
                      WeaponChanceCase{"negative misses count as none", -50, 1.0, 0.2},
                      WeaponChanceCase{"misses past the bound count as 999", 5000, 0.01, 2.0},
                      WeaponChanceCase{"at most 100", 999, 1.0, 100.0}),
    test_support::CaseName{});

// After 499 misses the chance is 500 x 0.2 = 100 %. A strict comparison alone would lose a roll of
// exactly 100.0, so certainty has to win regardless of the roll. Below certainty the limit stays
// exclusive: 0.2 loses against 0.2 %.
TEST(DemonWeaponWins, ACertainChanceWinsEvenTheTopRoll) {
    EXPECT_TRUE(RealTowerWeaponDrop::Wins(499, 1.0, 100.0));
    EXPECT_FALSE(RealTowerWeaponDrop::Wins(0, 1.0, 0.2));
    EXPECT_TRUE(RealTowerWeaponDrop::Wins(0, 1.0, 0.19));
}

TEST_F(DemonRewardStore, WeaponResolveOfABossOutsideTheRealmDrawsAndStoresNothing) {
    int draws = 0;
    int spawned = 0;
    for (int boss : {-1, 3, 12}) {
        // The roll would return 0.0, which beats any positive chance, so a weapon row rolled by
        // mistake for one of these bosses would spawn something and be counted.
        EXPECT_FALSE(RealTowerWeaponDrop::Resolve(boss, 1.0, [&] { return ++draws, 0.0; }, [&](int) { ++spawned; }));
        // Starts at a value other than zero, so the check below proves that a failed lookup
        // overwrites the output with 0.
        int weapon = 7;
        EXPECT_FALSE(RealTowerWeaponDrop::TryGetWeapon(boss, weapon));
        EXPECT_EQ(weapon, 0);
        EXPECT_EQ(RealTowerWeaponDrop::GetMisses(boss), 0);
        // Reading a counter for an unknown boss quietly gives 0, but asking for its key throws, so
        // no stray key can be built for it.
        EXPECT_THROW(RealTowerWeaponDrop::Key(boss), std::out_of_range);
    }
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(spawned, 0);
    EXPECT_EQ(RealTowerWeaponDrop::Key(2), "RealTowerWeaponMisses_v1_2");
}

TEST(DemonDropMultiplier, IsOneWithoutAGameManagerAndReadsItsServices) {
    // Has to come before the scene is created, as this half of the test needs the lookup to find
    // no GameManager.
    EXPECT_FLOAT_EQ(RealTowerWeaponDrop::CurrentMultiplier(), 1.0f);
    rt::Scene scene;
    // A newly built scene becomes the current one here without a call to setCurrent; the
    // multiplier's lookup depends on that.
    ASSERT_EQ(rt::Scene::current(), &scene);
    scene.createObject("GameManager")->addComponent<InAppPurchaseManager>();
    EXPECT_FLOAT_EQ(RealTowerWeaponDrop::CurrentMultiplier(), 1.4f) << "a new player's two costumes";
    scene.shutdown();
}

// --- The preview ---

struct PreviewCase {
    const char* name;
    int item;  // a row of boss 0
    float multiplier;
    // Hundredths of a percent: 20 stands for 0.2 % and 10000 for certainty.
    int perMul100;
};
void PrintTo(const PreviewCase& c, std::ostream* os) { *os << c.name; }

class DemonRewardPreview : public DemonRewardStore, public ::testing::WithParamInterface<PreviewCase> {};

// Looks for the case's item among the preview rows and returns at the match, so FAIL is reached
// only when no row carries that id. Otherwise a missing row would let the test pass without
// checking anything.
TEST_P(DemonRewardPreview, RoundsTheHundredfoldChanceHalvesToEven) {
    const PreviewCase& c = GetParam();
    for (const auto& row : DemonBossRewards::Preview(0, 40, c.multiplier))
        if (row.item.id() == c.item) {
            EXPECT_EQ(row.perMul100, c.perMul100);
            return;
        }
    FAIL() << "no preview row for " << c.item;
}

// The jewel with a base of 1 % turns the multiplier directly into a tie: 0.125 gives 12.5.
// Rounding halves up would make 13 and 63 of the first and fourth case, and cutting off would make
// 37 of the third, so together they pin rounding to even. The abyss jewel gives 0.3 x 1.4 x 100 =
// 42.
INSTANTIATE_TEST_SUITE_P(
    Table, DemonRewardPreview,
    ::testing::Values(PreviewCase{"12.5 goes down to 12", Id(Item::JewelOfFate), 0.125f, 12},
                      PreviewCase{"13.5 goes up to 14", Id(Item::JewelOfFate), 0.135f, 14},
                      PreviewCase{"37.5 goes up to 38", Id(Item::JewelOfFate), 0.375f, 38},
                      PreviewCase{"62.5 goes down to 62", Id(Item::JewelOfFate), 0.625f, 62},
                      PreviewCase{"the weapon's first chance", 103900, 1.0f, 20},
                      PreviewCase{"an abyss jewel at 1.4", Id(Item::JewelOfAbyss), 1.4f, 42},
                      PreviewCase{"certainty", Id(Item::DemonsFang), 20.0f, 10000}),
    test_support::CaseName{});

TEST_F(DemonRewardStore, PreviewMakesOneRecordPerRowAndStoresNothing) {
    rt::SecurePrefs::setInt(kArmour0Key, 4);
    const auto rows = DemonBossRewards::Preview(0, 40, 1.0f);
    const auto rewards = DemonBossRewards::Rewards(0);
    ASSERT_EQ(rows.size(), rewards.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].item.id(), rewards[i].item);
        // Rows 0 to 9 are the weapon, six pieces of gear, the relic, 13403 and 13404. The
        // remaining seven keep their base chance however often they miss, so moving a row across
        // this border changes the flag it must carry.
        EXPECT_EQ(rows[i].accumPerOn, i < 10) << "the weapon, gear, relic, essence and remnant keep pity";
    }
    // (4 + 1) x 1 % = 5 %, which is 500 hundredths, so the preview reads the stored counter and
    // does not just show the base chance.
    EXPECT_EQ(rows[1].perMul100, 500) << "armour with 4 misses: 5 %";
    EXPECT_EQ(rt::SecurePrefs::getInt(kArmour0Key), 4);
    EXPECT_EQ(DemonBossRewards::GetMisses(13403), 0);
    // GetMisses gives 0 both for a missing key and for a stored zero. Only the key check shows
    // that looking at the preview writes nothing.
    EXPECT_FALSE(rt::SecurePrefs::hasKey("DemonRewardMisses_v1_13403"));
    EXPECT_TRUE(DemonBossRewards::Preview(13, 40, 1.0f).empty());
}

// --- Export and import ---

struct ImportCase {
    const char* name;
    // The list as it comes from a save, possibly too short, too long or out of range; exported is
    // what the store must hold afterwards.
    std::vector<std::int32_t> counts;
    std::vector<std::int32_t> exported;
};
void PrintTo(const ImportCase& c, std::ostream* os) { *os << c.name; }

class DemonRewardImport : public DemonRewardStore, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(DemonRewardImport, StoresEachCounterInSaveOrderAndZeroesTheRest) {
    const ImportCase& c = GetParam();
    // Counters from before the load must not survive it.
    for (int item : DemonBossRewards::ProgressItems()) rt::SecurePrefs::setInt(DemonBossRewards::ProgressKey(item), 77);
    DemonBossRewards::ImportProgress(c.counts);
    // Every counter was 77 before the import, so an entry the import skipped would show up here as
    // 77 instead of 0.
    EXPECT_EQ(DemonBossRewards::ExportProgress(), c.exported);
}

// Fills the list with zeros up to the full counter count, so a case only has to spell out its
// leading values.
std::vector<std::int32_t> Padded(std::vector<std::int32_t> head) {
    head.resize(DemonBossRewards::kProgressItemCount, 0);
    return head;
}

// Values are limited to 0..999 on the way in: -4 becomes 0 and 1000 becomes 999. Of the thirty
// values in the last case the final seven have no counter to go to and are ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, DemonRewardImport,
    ::testing::Values(ImportCase{"five values zero the other eighteen", {1, 2, 3, 4, 5}, Padded({1, 2, 3, 4, 5})},
                      ImportCase{"no values zero every counter", {}, Padded({})},
                      ImportCase{"values out of range are limited", {-4, 1000, 999, 0}, Padded({0, 999, 999, 0})},
                      ImportCase{"a longer list keeps only its first 23",
                                 std::vector<std::int32_t>(30, 6), std::vector<std::int32_t>(23, 6)}),
    test_support::CaseName{});

TEST_F(DemonRewardStore, ProgressFollowsTheSaveOrderAndItsKeys) {
    const auto& items = DemonBossRewards::ProgressItems();
    // Three bosses with six pieces of gear and a relic make 21, and the two shared materials bring
    // it to 23. The saved list carries no item ids, so reordering, inserting or removing an entry
    // would hand existing counters to other items. Weapons are exported separately.
    const std::vector<int> expected = {203940, 213940, 223940, 303940, 313940, 323940, 13400,
                                       203941, 213941, 223941, 303941, 313941, 323941, 13401,
                                       203942, 213942, 223942, 303942, 313942, 323942, 13402, 13403, 13404};
    EXPECT_EQ(std::vector<int>(items.begin(), items.end()), expected);
    std::vector<std::int32_t> counts(23);
    // Distinct values from 1 to 23, so a swapped position is noticed. Item 323941 stands at index
    // 12 and must hold 13; 13404 is last, at index 22, and must hold 23.
    for (std::size_t i = 0; i < counts.size(); ++i) counts[i] = static_cast<std::int32_t>(i + 1);
    DemonBossRewards::ImportProgress(counts);
    EXPECT_EQ(rt::SecurePrefs::getInt("DemonRewardMisses_v1_323941"), 13);
    EXPECT_EQ(rt::SecurePrefs::getInt("DemonRewardMisses_v1_13404"), 23);
}

struct WeaponImportCase {
    const char* name;
    std::vector<std::int32_t> counts;
    std::array<std::int32_t, 3> exported;
};
void PrintTo(const WeaponImportCase& c, std::ostream* os) { *os << c.name; }

class DemonWeaponImport : public DemonRewardStore, public ::testing::WithParamInterface<WeaponImportCase> {};

TEST_P(DemonWeaponImport, StoresTheThreeCountersAndZeroesMissingOnes) {
    const WeaponImportCase& c = GetParam();
    // Nonzero counters from before, so that a value missing from the list has to be actively set
    // to zero.
    for (int b = 0; b < 3; ++b) rt::SecurePrefs::setInt(RealTowerWeaponDrop::Key(b), 50);
    RealTowerWeaponDrop::ImportProgress(c.counts);
    EXPECT_EQ(RealTowerWeaponDrop::ExportProgress(), c.exported);
}

// The same limits as for the other counters, 0..999. In the third case the fourth value, 8, has no
// boss and is dropped.
INSTANTIATE_TEST_SUITE_P(Table, DemonWeaponImport,
                         ::testing::Values(WeaponImportCase{"three values", {1, 2, 3}, {1, 2, 3}},
                                           WeaponImportCase{"one value zeroes the other two", {9}, {9, 0, 0}},
                                           WeaponImportCase{"out of range values are limited", {-1, 5000, 3, 8}, {0, 999, 3}},
                                           WeaponImportCase{"no values", {}, {0, 0, 0}}),
                         test_support::CaseName{});

// --- Icons ---

struct IconCase {
    const char* name;
    const char* path;
    // Sheet name below Images/DemonSets/; an empty one means that the path must give no icon at
    // all.
    const char* sheet;   // "" for none
    const char* sprite;
};
void PrintTo(const IconCase& c, std::ostream* os) { *os << c.name; }

class DemonRewardIcon : public ::testing::TestWithParam<IconCase> {};

TEST_P(DemonRewardIcon, ComesFromTheBossSheet) {
    const IconCase& c = GetParam();
    // A named object, so the rules stay in force until the end of the test and cover both the icon
    // lookup and the direct sheet lookup below.
    const rt::test::ScopedArtRules rules(DemonSetArtRules());
    const rt::Sprite icon = DemonBossRewards::LoadIcon(c.path);
    // Compares the text and not the pointer. The early return also keeps the sheet lookup from
    // running with an empty name.
    if (std::string_view(c.sheet).empty()) {
        EXPECT_FALSE(icon.valid());
        return;
    }
    ASSERT_TRUE(icon.valid());
    EXPECT_EQ(icon.name, c.sprite);
    const rt::Sprite fromSheet = rt::Art::sheetSprite(std::string("Images/DemonSets/") + c.sheet, c.sprite);
    ASSERT_TRUE(fromSheet.valid());
    // Same texture and same corner of the rectangle: the icon is the sheet's own region, not
    // another image that happens to share the name.
    EXPECT_EQ(icon.texture, fromSheet.texture);
    EXPECT_EQ(icon.rect.x, fromSheet.rect.x);
    EXPECT_EQ(icon.rect.y, fromSheet.rect.y);
}

// The last part of the path decides, as the armour without a folder shows. RingDemon0903 has the
// shape of a set item's name but belongs to no item, and it must give no icon instead of a
// neighbour's.
INSTANTIATE_TEST_SUITE_P(
    Table, DemonRewardIcon,
    ::testing::Values(IconCase{"a bloodshadow ring", "Equipment/Ring/RingDemon0103", "Bloodshadow", "RingDemon0103"},
                      IconCase{"a black moon armour without a folder", "ArmorDemon0003", "BlackMoon", "ArmorDemon0003"},
                      IconCase{"a crimson lotus relic", "Material/DemonRelicCrimsonLotus", "CrimsonLotus",
                               "DemonRelicCrimsonLotus"},
                      IconCase{"a demon weapon has no sheet", "Equipment/Weapon/SwordReal0103", "", ""},
                      IconCase{"an ordinary ring", "Equipment/Ring/Ring0000", "", ""},
                      IconCase{"a name that is no item", "Equipment/Ring/RingDemon0903", "", ""},
                      IconCase{"an empty path", "", "", ""}),
    test_support::CaseName{});

}  // namespace
}  // namespace game
