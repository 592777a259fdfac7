// The minimum damage a demon boss attack deals to the player per hit, out of a budget shared by
// all hits of that attack.
//
// Still partial: only the budget and the per-hit basis points with Consume exist, and ForBoss
// never makes a floor (the demon bosses that own these floors are not built yet).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/data/big_int.h"

namespace game {

class MonsterInfo;

class DemonBossDamageFloor {
public:
    // The floor a hit box of that owner takes at every arming: none unless the owner is a demon
    // realm boss fighting at a difficulty above 5; then a budget of totalBasisPoints
    // ten-thousandths of the player's maximum health, at most perHitBasisPoints a hit (the whole
    // budget when negative). No demon boss exists yet, so the answer is always none.
    static std::shared_ptr<DemonBossDamageFloor> ForBoss(const MonsterInfo* /*owner*/, int /*totalBasisPoints*/,
                                                         int /*perHitBasisPoints*/) {
        return nullptr;
    }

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
