// The stars a title earns: the thresholds against a value for each kind of row, the current
// values read from the store and the scene, and the rule that stored stars never fall.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>

#include "platform/data/secure_prefs.h"
#include "progression/title/title_database.h"
#include "progression/title_manager.h"
#include "support/case_name.h"
#include "title_test_world.h"

namespace game::test {
namespace {

// Checks how a title's progress becomes stars, from the bare arithmetic up to the stored count.
// The first suite hands a value straight to StarsFor and needs no scene, since only the row and
// the number go in. The second builds a TitleWorld, seeds the store or the stage after start-up
// and asks EvaluateStars, so it also covers where the value is read from. The last tests look at
// the stored count: a refresh leaves a higher one alone, and a write is clamped.
struct ValueCase {
    const char* name;
    TitleId id;
    std::int64_t value;
    int stars;
};
// GoogleTest finds this overload through the namespace of ValueCase, so the two must stay
// together; without it a failing case is reported as the raw bytes of the struct.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class TitleStarsForValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(TitleStarsForValue, CountTheLeadingThresholdsReached) {
    const ValueCase& c = GetParam();
    const TitleDefinition* def = TitleDatabase::Get(c.id);
    // Get returns null for an id with no row; the ASSERT ends the test before the next line
    // dereferences it.
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(TitleManager::StarsFor(*def, c.value), c.stars);
}

// Most rows sit on or just beside a threshold. DestinedChallenger has the thresholds 0, 1, 2, 3:
// value 2 reaches three of them and gives 3 stars, value 3 reaches four but is capped at 3, and -1
// reaches none. Tycoon's last threshold needs the value to stay 64-bit from end to end: cut to 32
// bits, 10,000,000,000 would become 1,410,065,408.
INSTANTIATE_TEST_SUITE_P(
    Table, TitleStarsForValue,
    ::testing::Values(
        ValueCase{"three tiers below the first", TitleId::Wanderer, 2999, 0},
        ValueCase{"three tiers at the first", TitleId::Wanderer, 3000, 1},
        ValueCase{"three tiers at the second", TitleId::Wanderer, 9000, 2},
        ValueCase{"three tiers just below the third", TitleId::Wanderer, 29999, 2},
        ValueCase{"three tiers at the third", TitleId::Wanderer, 30000, 3},
        ValueCase{"three tiers far above", TitleId::Wanderer, 1'000'000'000, 3},
        ValueCase{"a 64-bit threshold just below", TitleId::Tycoon, 9'999'999'999LL, 2},
        ValueCase{"a 64-bit threshold reached", TitleId::Tycoon, 10'000'000'000LL, 3},
        ValueCase{"storyteller at 9998 lines", TitleId::Storyteller, 9998, 2},
        ValueCase{"storyteller at 9999 lines", TitleId::Storyteller, 9999, 3},
        ValueCase{"four thresholds from zero", TitleId::DestinedChallenger, 0, 1},
        ValueCase{"four thresholds at the third", TitleId::DestinedChallenger, 2, 3},
        ValueCase{"four thresholds at the fourth stay at three", TitleId::DestinedChallenger, 3, 3},
        ValueCase{"four thresholds far above stay at three", TitleId::DestinedChallenger, 9, 3},
        ValueCase{"four thresholds below zero", TitleId::DestinedChallenger, -1, 0},
        ValueCase{"single tier below", TitleId::TreasureHunter, 19, 0},
        ValueCase{"single tier reached", TitleId::TreasureHunter, 20, 1},
        ValueCase{"single tier far above stays at one", TitleId::TreasureHunter, 100000, 1},
        ValueCase{"a flag title unset", TitleId::DawnSleep, 0, 0},
        ValueCase{"a flag title set", TitleId::DawnSleep, 1, 1},
        ValueCase{"a demon tower never beaten", TitleId::OathShatterer, -1, 0},
        ValueCase{"a demon tower at difficulty 5", TitleId::OathShatterer, 5, 0},
        ValueCase{"a demon tower at difficulty 7", TitleId::OathShatterer, 7, 2},
        ValueCase{"a demon tower at difficulty 9", TitleId::OathShatterer, 9, 3}),
    test_support::CaseName{});

// The current value of a row comes from the store and the scene.
struct LiveCase {
    const char* name;
    TitleId id;
    // Takes the world because some values live in the scene, such as stage->highLevel; seeds that
    // only write to the store ignore the argument.
    std::function<void(TitleWorld&)> seed;  // after the start-up
    int stars;
};
void PrintTo(const LiveCase& c, std::ostream* os) { *os << c.name; }

class TitleStarsFromLiveValues : public ::testing::TestWithParam<LiveCase> {};

TEST_P(TitleStarsFromLiveValues, EvaluateTheStoredAndSceneValues) {
    const LiveCase& c = GetParam();
    TitleWorld w;
    w.Build();
    // Has to follow Build, which creates the stage component; before that w.stage is null.
    c.seed(w);
    EXPECT_EQ(w.titles->EvaluateStars(*TitleDatabase::Get(c.id)), c.stars);
}

void TitleStarsSetInt(const char* key, int v) { rt::SecurePrefs::setInt(key, v); }

// For FirstStep a stored 0 is a real clear: no key gives 1 star, 0 gives 2 and 5 gives 3, so a
// missing key must not read as 0. FlashExecutor has one counter per star, and a higher step counts
// even when the lower counters are empty. The highLevel cases treat towerDifficultMax + 5 levels
// as one difficulty: adding 4 is still in the first (value 0, 1 star), while twice the full span
// opens the third (value 2, 3 stars).
INSTANTIATE_TEST_SUITE_P(
    Table, TitleStarsFromLiveValues,
    ::testing::Values(
        LiveCase{"first step with no tower lord cleared", TitleId::FirstStep, [](TitleWorld&) {}, 1},
        LiveCase{"first step after the first tower lord", TitleId::FirstStep,
                 [](TitleWorld&) { TitleStarsSetInt("LastClearTowerBoss", 0); }, 2},
        LiveCase{"first step after a later tower lord", TitleId::FirstStep,
                 [](TitleWorld&) { TitleStarsSetInt("LastClearTowerBoss", 5); }, 3},
        LiveCase{"one fight within 30 s", TitleId::FlashExecutor, [](TitleWorld&) { TitleStarsSetInt("Tt_BossFast30", 1); }, 1},
        LiveCase{"five within 15 s", TitleId::FlashExecutor, [](TitleWorld&) { TitleStarsSetInt("Tt_BossFast15", 5); }, 2},
        LiveCase{"four within 15 s count as one fast fight", TitleId::FlashExecutor,
                 [](TitleWorld&) {
                     // A fight within 15 s is also within 30 s, so both counters hold 4. That is
                     // one short of the 5 needed for the second star, and the first star remains.
                     TitleStarsSetInt("Tt_BossFast30", 4);
                     TitleStarsSetInt("Tt_BossFast15", 4);
                 },
                 1},
        LiveCase{"fifteen within 5 s", TitleId::FlashExecutor, [](TitleWorld&) { TitleStarsSetInt("Tt_BossFast5", 15); }, 3},
        LiveCase{"fourteen within 5 s count as the 15 s step", TitleId::FlashExecutor,
                 [](TitleWorld&) {
                     // With 14 in each counter the 5 s step misses its 15 by one, while the 15 s
                     // step has more than its 5, so the result is 2.
                     TitleStarsSetInt("Tt_BossFast30", 14);
                     TitleStarsSetInt("Tt_BossFast15", 14);
                     TitleStarsSetInt("Tt_BossFast5", 14);
                 },
                 2},
        LiveCase{"no fast fight", TitleId::FlashExecutor, [](TitleWorld&) {}, 0},
        LiveCase{"storyteller's last star at 9999 lines", TitleId::Storyteller,
                 [](TitleWorld&) { TitleStarsSetInt("Tt_NpcLines", 9999); }, 3},
        LiveCase{"twenty hours less a minute without a title", TitleId::ForgottenName,
                 [](TitleWorld&) { TitleStarsSetInt("Tt_NoEquipMin", 1199); }, 0},
        LiveCase{"twenty hours without a title", TitleId::ForgottenName,
                 [](TitleWorld&) { TitleStarsSetInt("Tt_NoEquipMin", 1200); }, 1},
        LiveCase{"five demon towers above difficulty 5", TitleId::RemainsCleaner,
                 [](TitleWorld&) {
                     // Gives the difficulties 6, 7, 8, 6, 7, so five towers pass the limit with
                     // differing values.
                     for (int t = 0; t < 5; ++t) TitleSavedState::SetDemonBossBestDifficulty(t, 6 + t % 3);
                 },
                 1},
        LiveCase{"five demon towers at difficulty 5 count none", TitleId::RemainsCleaner,
                 [](TitleWorld&) {
                     // Difficulty 5 is the highest that does not count; 6 in the next case does.
                     for (int t = 0; t < 5; ++t) TitleSavedState::SetDemonBossBestDifficulty(t, 5);
                 },
                 0},
        LiveCase{"every demon tower", TitleId::RemainsCleaner,
                 [](TitleWorld&) {
                     for (int t = 0; t < TitleSavedState::kDemonTowerCount; ++t)
                         TitleSavedState::SetDemonBossBestDifficulty(t, 6);
                 },
                 3},
        LiveCase{"the reaper never beaten", TitleId::ReaperHunter, [](TitleWorld&) {}, 0},
        LiveCase{"the reaper at difficulty 0", TitleId::ReaperHunter, [](TitleWorld&) { TitleStarsSetInt("Tt_ReaperBest", 0); }, 0},
        LiveCase{"the dark lord at difficulty 2", TitleId::DarkLordSlayer, [](TitleWorld&) { TitleStarsSetInt("Tt_LordBest", 2); },
                 2},
        LiveCase{"monsters killed", TitleId::Slayer, [](TitleWorld&) { TitleStarsSetInt("KilledMonster", 100000); }, 2},
        LiveCase{"skills used", TitleId::SkillMaster, [](TitleWorld&) { TitleStarsSetInt("UseSkillNumber", 10000); }, 1},
        LiveCase{"gold earned over the game", TitleId::Tycoon,
                 [](TitleWorld&) { rt::SecurePrefs::setLong(TitleSavedState::GoldEarnedTotalKey, 10'000'000'000LL); },
                 3},
        LiveCase{"the highest level in the first difficulty", TitleId::DestinedChallenger,
                 [](TitleWorld& w) { w.stage->highLevel = StageManager::towerDifficultMax + 4; }, 1},
        LiveCase{"the highest level in the third difficulty", TitleId::DestinedChallenger,
                 [](TitleWorld& w) { w.stage->highLevel = (StageManager::towerDifficultMax + 5) * 2; }, 3},
        LiveCase{"always held", TitleId::Novice, [](TitleWorld&) {}, 1}),
    test_support::CaseName{});

// Stored stars are kept when the value behind them is lower now (a tampered or reset counter).
TEST(TitleStarsNeverFall, ARefreshWithALowerValueKeepsTheStoredStars) {
    TitleWorld w;
    w.Build();
    TitleSavedState::SetStars(TitleId::RisenFromDefeat, 3);
    // In the start-up tests 60 deaths earn two stars, so 12 cannot earn the three stored above.
    rt::SecurePrefs::setInt("Tt_DeathCount", 12);
    // The three refresh paths run one after another on the same stored count; if one of them wrote
    // the freshly evaluated stars, the 3 would be lost by the checks below.
    w.titles->RefreshStars(TitleId::RisenFromDefeat, false);
    w.titles->RefreshAllStars(false);
    w.titles->RefreshAfterCloudLoad();
    EXPECT_EQ(TitleWorld::Stars(TitleId::RisenFromDefeat), 3);
    EXPECT_TRUE(w.Toasts().empty());
    EXPECT_TRUE(w.titles->IsUnlocked(TitleId::RisenFromDefeat));
}

// A write of the stars stores 0..3 only.
TEST(TitleStarsNeverFall, WritesAreClampedToThree) {
    TitleWorld w;
    w.Build();
    TitleSavedState::SetStars(TitleId::Wanderer, 7);
    EXPECT_EQ(TitleWorld::Stars(TitleId::Wanderer), 3);
    // This write takes the count from 3 down to 0, so SetStars itself does lower stars. The rule
    // that they never fall is kept by the refresh methods, not by the store.
    TitleSavedState::SetStars(TitleId::Wanderer, -2);
    EXPECT_EQ(TitleWorld::Stars(TitleId::Wanderer), 0);
}

}  // namespace
}  // namespace game::test
