/*
 * Computes bleed damage in whole-number percentages and holds each target to a budget over a
 * sliding second.
 */
#include "player/bleed_damage_rules.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
rt::BigInt NonNegative(const rt::BigInt& v) { return v.sign() < 0 ? rt::BigInt() : v; }
}  // namespace

// Skill power 200 gives 200 * 500 / 100 = 1000.
rt::BigInt BleedDamageRules::TickDamage(const rt::BigInt& skillPower) {
    return NonNegative(skillPower) * rt::BigInt(TickPercentPerStack) / rt::BigInt(100);
}

// Skill power 200 with 3 stacks gives 15000, or 45000 on an execution.
rt::BigInt BleedDamageRules::JudgmentDamage(const rt::BigInt& skillPower, int stacks, bool execution) {
    const int counted = std::clamp(stacks, 0, MaxStacks);
    return NonNegative(skillPower) * rt::BigInt(counted) * rt::BigInt(JudgmentPercentPerStack) *
           rt::BigInt(execution ? 3 : 1) / rt::BigInt(100);
}

rt::BigInt BleedDamageRules::DamageBudget::Take(const rt::BigInt& damage, const rt::BigInt& maxHealth, double now) {
    // A NaN time would never pass the expiry test and would hold its damage in the budget.
    if (!std::isfinite(now)) return rt::BigInt();
    // Hits leave after a full second. With a budget of 200, 150 at 0.0 leaves 50 at 0.5, and 150
    // again at 1.0.
    while (!hits_.empty() && now - hits_.front().time >= 1.0) {
        spent_ -= hits_.front().damage;
        hits_.pop_front();
    }
    const rt::BigInt budget = NonNegative(maxHealth) * rt::BigInt(MaxHealthPercentPerSecond) / rt::BigInt(100);
    const rt::BigInt left = NonNegative(budget - spent_);
    const rt::BigInt wanted = NonNegative(damage);
    const rt::BigInt allowed = wanted < left ? wanted : left;
    // Empty grants are not recorded.
    if (allowed.sign() <= 0) return allowed;
    hits_.push_back(Hit{now, allowed});
    spent_ += allowed;
    return allowed;
}

void BleedDamageRules::DamageBudget::Reset() {
    hits_.clear();
    spent_ = rt::BigInt();
}

}  // namespace game
