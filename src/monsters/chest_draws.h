// The draws the chests' and the slime world's drop tables roll with.
#pragma once

#include "dungeon/stage_manager.h"
#include "platform/data/random.h"

namespace game::chest_draws {

// The towers a chest's table counts per difficulty.
inline constexpr int kTowers = StageManager::towerNum;

// A roll in [0, 100).
inline float Roll() { return rt::Random::range(0.0f, 100.0f); }

// An integer roll a..b-1.
inline int R(int a, int b) { return rt::Random::range(a, b); }

}  // namespace game::chest_draws
