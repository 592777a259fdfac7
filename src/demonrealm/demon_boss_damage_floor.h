// The minimum damage a demon boss attack deals to the player per hit, out of a budget shared by
// all hits of that attack.
//
// Still partial: only the budget and the per-hit basis points with Consume exist; the demon
// bosses that make and refill these floors are not built yet.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/data/big_int.h"

namespace game {

class DemonBossDamageFloor {
public:
    DemonBossDamageFloor(std::int64_t budgetBasisPoints, std::int64_t perHitBasisPoints)
        : budgetLeft(budgetBasisPoints), perHit(perHitBasisPoints) {}

    // The minimum damage of one hit for a player of that maximum health: 0 when maxHp < 1;
    // otherwise the hit takes min(budget left, per-hit basis points) from the budget and the
    // answer is maxHp x that / 10000 (integer division).
    rt::BigInt Consume(std::int64_t maxHp) {
        if (maxHp < 1) return rt::BigInt();
        const std::int64_t a = std::max<std::int64_t>(0, std::min(budgetLeft, perHit));
        budgetLeft -= a;
        return rt::BigInt(maxHp) * rt::BigInt(a) / rt::BigInt(10000);
    }

    std::int64_t budgetLeft = 0;
    std::int64_t perHit = 0;
};

}  // namespace game
