// Shared settings of the damage numbers.
//
// Still partial: only the player's reference hit exists; the presentation modes and sizes are
// not built yet.
#pragma once

namespace game {

class DamageNumberSet {
public:
    // The player's reference hit by which damage numbers are sized (0 disables that sizing).
    static inline double playerNormalHit = 0.0;
};

}  // namespace game
