// The title manager's boss-kill counters and flags.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../player/body_test_world.h"
#include "platform/data/secure_prefs.h"
#include "progression/title_manager.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// One or more calls on the manager and the stored values expected after making them twice. In
// ints, -1 means that the key was not written.
struct CounterCase {
    const char* name;
    std::function<void(TitleManager&)> call;  // made twice
    std::vector<std::pair<const char*, int>> ints;
    std::vector<std::pair<const char*, bool>> flags;
};
void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }

class TitleBossKills : public ::testing::TestWithParam<CounterCase> {};

TEST_P(TitleBossKills, RaiseTheirStoredCounters) {
    const CounterCase& c = GetParam();
    BodyWorld w;
    w.Build();
    // Two calls tell counting from setting: a counter must reach 2, while a best or a flag must
    // come out the same as after one call.
    c.call(*w.titles);
    c.call(*w.titles);
    // The fallback -1 differs from 0, so an untouched counter is told from one stored as 0. For
    // the flags below, a missing key and a stored false read the same.
    for (const auto& [key, n] : c.ints) EXPECT_EQ(rt::SecurePrefs::getInt(key, -1), n) << key;
    for (const auto& [key, on] : c.flags) EXPECT_EQ(rt::SecurePrefs::getBool(key, false), on) << key;
}

// The cases sit on or near the limits: 5.0 s still counts as a five-second fight, 20 s misses the
// 15 s counter and 30.5 s misses all. Element index 3 is the last valid one. Difficulty 2 sets
// nothing, 3 sets the challenge flag and 6 sets both.
INSTANTIATE_TEST_SUITE_P(
    Table, TitleBossKills,
    ::testing::Values(
        CounterCase{"a five-second fight counts in all three", [](TitleManager& t) { t.OnBossDefeatedTimed(5.0f); },
                    {{"Tt_BossFast30", 2}, {"Tt_BossFast15", 2}, {"Tt_BossFast5", 2}}, {}},
        CounterCase{"a twenty-second fight counts in the 30 s one", [](TitleManager& t) { t.OnBossDefeatedTimed(20.0f); },
                    {{"Tt_BossFast30", 2}, {"Tt_BossFast15", -1}, {"Tt_BossFast5", -1}}, {}},
        CounterCase{"a long fight counts nothing", [](TitleManager& t) { t.OnBossDefeatedTimed(30.5f); },
                    {{"Tt_BossFast30", -1}}, {}},
        CounterCase{"the elements count by index", [](TitleManager& t) { t.OnBossKilledByElement(3); },
                    {{"Tt_SoulBossKill", 2}, {"Tt_FlameBossKill", -1}}, {}},
        CounterCase{"an element outside the four counts nothing", [](TitleManager& t) { t.OnBossKilledByElement(4); },
                    {{"Tt_SoulBossKill", -1}}, {}},
        CounterCase{"normal-attack, no-damage and any kills", [](TitleManager& t) {
                        t.OnNormalAttackBossKill();
                        t.OnNoDamageClear();
                        t.OnAnyBossKilled();
                    },
                    {{"Tt_NormAtkBoss", 2}, {"Tt_NoDamageClear", 2}, {"Tt_AnyBossKill", 2}}, {}},
        CounterCase{"the demon best keeps the highest", [](TitleManager& t) {
                        // Run twice, this reports 7, 6, 7, 6 for tower 4. The stored best must
                        // stay at 7 after the lower reports, and tower 5 must stay unwritten.
                        t.OnDemonBossDefeated(4, 7);
                        t.OnDemonBossDefeated(4, 6);
                    },
                    {{"Tt_Demon_4", 7}, {"Tt_Demon_5", -1}}, {}},
        CounterCase{"the first gate", [](TitleManager& t) { t.OnFirstGateDefeated(); }, {}, {{"Tt_FirstGate", true}}},
        CounterCase{"challenge from difficulty 3", [](TitleManager& t) { t.OnDifficultyCleared(3); }, {},
                    {{"Tt_ChallengeCleared", true}, {"Tt_MythicCleared", false}}},
        CounterCase{"mythic above 5", [](TitleManager& t) { t.OnDifficultyCleared(6); }, {},
                    {{"Tt_ChallengeCleared", true}, {"Tt_MythicCleared", true}}},
        CounterCase{"Hell clears neither", [](TitleManager& t) { t.OnDifficultyCleared(2); }, {},
                    {{"Tt_ChallengeCleared", false}}}),
    test_support::CaseName{});

TEST(TitleBossKills, ACountAtTheLargestIntStaysThere) {
    BodyWorld w;
    w.Build();
    // Starts at the top of the range, where one more increment would overflow a signed int.
    rt::SecurePrefs::setInt("Tt_AnyBossKill", INT32_MAX);
    w.titles->OnAnyBossKilled();
    EXPECT_EQ(rt::SecurePrefs::getInt("Tt_AnyBossKill", 0), INT32_MAX);
}

}  // namespace
}  // namespace game::test
