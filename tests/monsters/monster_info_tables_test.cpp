// The monsters' strength tables.
#include <gtest/gtest.h>

#include "monsters/monster_info.h"

namespace game {
namespace {

// Checks both strength tables in two ways: a few entries against stored values, then the ratio of
// each entry to the one before it. The samples fix the absolute size and the ratios cover
// everything between them. The error is relative, so one tolerance suits both 1.02 and 406223868,
// but the expected value must not be 0.
double relativeError(double actual, double expected) { return std::abs(actual - expected) / std::abs(expected); }

TEST(MonsterTables, LevelValueFollowsPowersOf102) {
    const auto& v = MonsterInfo::levelValue;
    ASSERT_EQ(v.size(), 2000u);
    struct Row {
        int index;
        double stored;
        double tolerance;
    };
    // Entries as the game's table stores them; the table follows 1.02^(i+1) to within 0.004 %
    // (the last entry is known only to four digits).
    for (const Row& r : {Row{0, 1.02, 4e-5}, Row{1, 1.0404, 4e-5}, Row{2, 1.0612, 4e-5}, Row{3, 1.0824, 4e-5},
                         Row{4, 1.1041, 4e-5}, Row{100, 7.3895, 4e-5}, Row{1000, 406223868.3693, 4e-5},
                         Row{1999, 1.586e17, 4e-4}}) {
        EXPECT_LT(relativeError(v[static_cast<std::size_t>(r.index)], r.stored), r.tolerance) << r.index;
    }
    // ASSERT ends the test at the first bad ratio instead of reporting up to 1999 of them.
    for (std::size_t i = 1; i < v.size(); ++i) ASSERT_NEAR(v[i] / v[i - 1], 1.02, 1e-12) << i;
}

TEST(MonsterTables, TowerValueStepsDownItsGrowth) {
    const auto& v = MonsterInfo::towerValue;
    ASSERT_EQ(v.size(), 330u);
    EXPECT_EQ(v[0], 1.0);
    struct Row {
        int index;
        double stored;
    };
    for (const Row& r : {Row{35, 2465.19}, Row{36, 2958.228}, Row{37, 3549.8736}, Row{40, 5164.1786},
                         Row{41, 5680.5964}, Row{42, 5964.6263}}) {
        EXPECT_LT(relativeError(v[static_cast<std::size_t>(r.index)], r.stored), 0.000003) << r.index;
    }
    for (std::size_t i = 1; i < v.size(); ++i) {
        // The step at i leads into entry i: v[36] is v[35] * 1.2, or 2465.19 * 1.2 = 2958.228.
        const double step = i <= 35 ? 1.25 : i <= 37 ? 1.2 : i <= 39 ? 1.15 : i <= 41 ? 1.1 : 1.05;
        ASSERT_NEAR(v[i] / v[i - 1], step, 1e-12) << i;
    }
}

}  // namespace
}  // namespace game
