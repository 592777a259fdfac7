// The item level of a monster's drops.
#include <gtest/gtest.h>

#include <limits>

#include "items/drop_item_level_rules.h"
#include "support/case_name.h"

namespace game {
namespace {

// One input level and the item level expected for it; both suites share this type, so "level" is a
// monster level in the first and an item level in the second.
struct Case {
    const char* name;
    int level;
    int itemLevel;
};

class FromMonsterLevel : public ::testing::TestWithParam<Case> {};

TEST_P(FromMonsterLevel, GivesTheItemLevel) {
    EXPECT_EQ(DropItemLevelRules::FromMonsterLevel(GetParam().level), GetParam().itemLevel);
}

// Division drops the fraction: 201 gives 200 + 1 / 2 = 200 and 301 gives 200 + 101 / 2 = 250. From
// 302 the result is 250 + a until a reaches 50, then 300 + (3a - 150) / 4: with a = 245 that is
// 300 + 585 / 4 = 446. The extreme inputs check that the arithmetic does not wrap before the
// clamp.
INSTANTIATE_TEST_SUITE_P(
    Levels, FromMonsterLevel,
    ::testing::Values(Case{"Below 1 clamps to 1", -40, 1}, Case{"Level 0 clamps to 1", 0, 1}, Case{"Level 1", 1, 1},
                      Case{"Up to 200 unchanged", 200, 200}, Case{"201 halves the excess", 201, 200},
                      Case{"Level 202", 202, 201}, Case{"301 ends the halving", 301, 250},
                      Case{"302 starts the slower rise", 302, 250},   // a = 0
                      Case{"Level 400", 400, 285},                           // a = 35
                      Case{"Level 443", 443, 299},                           // a = 49
                      Case{"444 last of the first slope", 444, 300}, // a = 50
                      Case{"446 second slope", 446, 300},             // a = 51: (153 - 150) / 4 + 300
                      Case{"Level 1000", 1000, 446},                         // a = 245
                      Case{"1777 just below the top", 1777, 649}, Case{"1778 reaches the top 650", 1778, 650},
                      Case{"Huge levels stay at 650", 2'000'000'000, 650},
                      Case{"Level 150", 150, 150}, Case{"Level 2000 clamped from 708", 2000, 650},
                      Case{"Lowest int clamps to 1", std::numeric_limits<int>::min(), 1}),
    test_support::CaseName{});

// Clamping shares the bounds 1 and 650 with the conversion but applies no slopes: 420 stays 420
// here, while a monster of level 400 drops items of level 285.
class ClampLevel : public ::testing::TestWithParam<Case> {};

TEST_P(ClampLevel, KeepsTheLevelWithinTheItemLevels) {
    EXPECT_EQ(DropItemLevelRules::ClampLevel(GetParam().level), GetParam().itemLevel);
}

INSTANTIATE_TEST_SUITE_P(Levels, ClampLevel,
                         ::testing::Values(Case{"Negative to 1", -3, 1}, Case{"Zero to 1", 0, 1},
                                           Case{"Inside unchanged", 420, 420}, Case{"Top kept", 650, 650},
                                           Case{"Above the top to 650", 651, 650},
                                           Case{"Far above to 650", std::numeric_limits<int>::max(), 650}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game
