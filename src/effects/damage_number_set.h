// Shared settings of the damage numbers.
//
// Still partial: only the player's reference hit exists; the presentation modes and sizes are
// not built yet.
#pragma once

#include "platform/core/static_resets.h"

namespace game {

class DamageNumberSet {
public:
    // The look of a number: colour, size factor and depth offset.
    enum class ExpressStyle : int { normal = 0, critical = 1, critical2 = 2, beAttacked = 3 };
    // Where a number comes from: an ordinary hit, a weapon skill, a trait (the bleed judgment),
    // a damage tick (bleeding).
    enum class DamageSource : int { Normal = 0, Skill = 1, Trait = 2, Tick = 3 };

    // The player's reference hit by which damage numbers are sized (0 disables that sizing).
    static inline double playerNormalHit = 0.0;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("DamageNumberSet", rt::StaticSpan::Scene, playerNormalHit);
};

}  // namespace game
