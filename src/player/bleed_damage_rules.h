// How much bleeding deals, and how much bleed damage one target may take per second.
#pragma once

#include <deque>

#include "platform/data/big_int.h"

namespace game {

class BleedDamageRules {
public:
    static constexpr int TickPercentPerStack = 500;
    static constexpr int JudgmentPercentPerStack = 2500;
    static constexpr int MaxHealthPercentPerSecond = 2;
    static constexpr int MaxStacks = 5;

    // Damage of one bleed tick for the given skill power (never negative).
    static rt::BigInt TickDamage(const rt::BigInt& skillPower);
    // Damage of the bleed judgment over `stacks` stacks (0..5), tripled on an execution.
    static rt::BigInt JudgmentDamage(const rt::BigInt& skillPower, int stacks, bool execution);

    // A sliding one-second window per target: bleed damage never exceeds 2 % of the target's
    // maximum health in any one second. One per monster.
    class DamageBudget {
    public:
        struct Hit {
            double time = 0.0;
            rt::BigInt damage;
        };

        // The part of `damage` allowed at game time `now` (seconds); it is recorded.
        rt::BigInt Take(const rt::BigInt& damage, const rt::BigInt& maxHealth, double now);
        void Reset();

        const std::deque<Hit>& hits() const { return hits_; }
        const rt::BigInt& spent() const { return spent_; }

    private:
        std::deque<Hit> hits_;
        rt::BigInt spent_;
    };
};

}  // namespace game
