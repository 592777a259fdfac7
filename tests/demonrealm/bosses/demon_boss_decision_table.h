// Pieces the demon bosses' decision tables share: where the target stands for a case, and rolls
// scripted from a queue.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace game::demon_boss_table {

// Melee: inside twice the near reach; Skill: between twice the near and twice the far reach;
// Far: beyond the scan distance.
enum class Range { Melee, Skill, Far };

// The target's distance for `range`, given the boss's near and far reach and its scan distance.
inline float DistanceFor(Range range, float melee, float skill, float scanDist) {
    if (range == Range::Melee) return melee;
    if (range == Range::Skill) return (2.0f * melee + 2.0f * skill) * 0.5f;
    return scanDist + 5.0f;
}

// Rolls taken from the front of `rolls` (each checked to lie in lo..hi-1), lo once it is empty.
// The queue must outlive the rolls.
inline std::function<int(int, int)> QueuedRolls(std::deque<int>& rolls) {
    return [&rolls](int lo, int hi) {
        if (rolls.empty()) return lo;
        const int r = rolls.front();
        rolls.pop_front();
        EXPECT_TRUE(r >= lo && r < hi) << r;
        return r;
    };
}

}  // namespace game::demon_boss_table
