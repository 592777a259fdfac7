// The least damage a demon boss's attack deals to the player, in basis points (hundredths of a
// percent) of the player's maximum health, out of a budget shared by every hit of one cast.
//
// A floor is made per attack or cast, and only inside the demon realm (ForBoss). The player's
// damage intake asks Consume for every hit that carries a floor and lands, and takes the larger
// of its own result and that minimum: each such hit draws min(budget left, per-hit share) from
// the budget, also when its own damage is already higher, so the floor protects only the first
// hits of a cast. Floors made from one another by WithPerHit drain the same budget.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/data/big_int.h"

namespace game {

class MonsterInfo;
class StageManager;

class DemonBossDamageFloor {
public:
    static constexpr int kFullBudget = 10000;

    // Whether a monster is a demon-realm boss, whose attacks carry floors. The demon boss class
    // answers it once it exists; until then no monster is one.
    using DemonBossTest = bool (*)(const MonsterInfo&);
    static inline DemonBossTest isDemonRealmBoss = nullptr;
    static bool IsDemonRealmBoss(const MonsterInfo* owner) { return owner && isDemonRealmBoss && isDemonRealmBoss(*owner); }

    // The budget of one cast: basis points still to give, 0..10000.
    struct CastBudget {
        int remaining = 0;
    };

    // A new floor (Create) when owner is a demon-realm boss and the scene's stage manager reports
    // the demon realm; none otherwise and for no owner. A negative per-hit share (also the
    // two-argument form) lets one hit take the whole budget.
    static std::shared_ptr<DemonBossDamageFloor> ForBoss(const MonsterInfo* owner, int totalBasisPoints,
                                                         int perHitBasisPoints = -1);
    // The same test against a given stage manager (ForBoss looks the scene's up).
    static std::shared_ptr<DemonBossDamageFloor> ForBoss(const MonsterInfo* owner, const StageManager* stage,
                                                         int totalBasisPoints, int perHitBasisPoints);
    // A new budget of totalBasisPoints clamped to 0..10000 and a floor on it taking perHitBasisPoints
    // a hit, or the clamped total when perHitBasisPoints is negative.
    static std::shared_ptr<DemonBossDamageFloor> Create(int totalBasisPoints, int perHitBasisPoints);

    // A floor on its own new budget (clamped as Create); a negative per-hit share becomes 0.
    DemonBossDamageFloor(std::int64_t budgetBasisPoints, std::int64_t perHitBasisPoints);
    DemonBossDamageFloor(std::shared_ptr<CastBudget> sharedBudget, int perHitBasisPoints);

    // A new floor on the same budget with another per-hit share (damage over time spreading one
    // budget over its ticks).
    std::shared_ptr<DemonBossDamageFloor> WithPerHit(int basisPoints) const;

    // The minimum damage of one hit for a player of that maximum health: 0, the budget untouched,
    // when maxHp < 1; otherwise take = min(remaining, per-hit share) leaves the budget and the
    // answer is maxHp x take / 10000, truncated.
    rt::BigInt Consume(std::int64_t maxHp);

    int Remaining() const { return budget ? budget->remaining : 0; }

    std::shared_ptr<CastBudget> budget;
    int perHitBasisPoints = 0;
};

}  // namespace game
