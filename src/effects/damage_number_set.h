// Shared settings of the damage numbers.
//
// Still partial: only the player's reference hit exists; the presentation modes and sizes are
// not built yet.
#pragma once

#include "platform/core/static_resets.h"

namespace game {

class DamageNumberSet {
public:
    // The player's reference hit by which damage numbers are sized (0 disables that sizing).
    static inline double playerNormalHit = 0.0;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("DamageNumberSet", rt::StaticSpan::Scene, playerNormalHit);
};

}  // namespace game
