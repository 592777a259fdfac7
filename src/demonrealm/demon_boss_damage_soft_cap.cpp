/*
 * Limits boss damage with a time-ordered queue of hits and running sums of their raw and applied
 * damage. Apply drops expired hits, adds the new raw damage, asks Evaluate for the total allowed
 * and lets through only what earlier hits have not used.
 */
#include "demonrealm/demon_boss_damage_soft_cap.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The natural logarithm of 1 / TailWidth; the two must change together.
constexpr double kLn1000 = 6.907755278982137;

}  // namespace

void DemonBossDamageSoftCap::Reset() {
    hits.clear();
    rawWindow = rt::BigInt();
    appliedWindow = rt::BigInt();
}

rt::BigInt DemonBossDamageSoftCap::Evaluate(const rt::BigInt& raw, const rt::BigInt& maxHP, bool secondPhase) {
    if (raw.sign() <= 0 || maxHP.sign() <= 0) return raw;
    const rt::BigInt threshold = maxHP * rt::BigInt(secondPhase ? 1 : 3) / rt::BigInt(100);
    if (raw <= threshold) return raw;
    // Working with logarithms avoids converting huge values to double. With maxHP 1000000 and raw
    // 31000 in the first phase, the excess is 1000, d is 0, the tail is 693 and the result 30693.
    double d = (raw - threshold).ln() - maxHP.ln() + kLn1000;
    // Above 40 the added 1 is lost in a double's precision and exp could overflow, so d itself
    // serves.
    if (!(d > 40.0)) d = std::log1p(std::exp(d));
    // The tail factor in fixed point; a factor that is not a finite positive number gives none.
    const double scaled = d * TailWidth * static_cast<double>(Precision);
    rt::BigInt factor;
    if (std::isfinite(scaled) && scaled > 0.0) factor = rt::BigInt::fromDouble(std::trunc(scaled));
    const rt::BigInt tail = maxHP.mulDiv(factor, rt::BigInt(Precision));
    return std::min(raw, std::max(rt::BigInt(1), threshold + tail));
}

rt::BigInt DemonBossDamageSoftCap::Apply(const rt::BigInt& damage, const rt::BigInt& maxHP, double now,
                                         bool secondPhase, bool shield) {
    if (damage.sign() <= 0 || maxHP.sign() <= 0) return damage;
    // Only the front is tested, so now must not decrease between calls.
    while (!hits.empty() && now - hits.front().Time >= kWindowSeconds) {
        rawWindow -= hits.front().Damage;
        appliedWindow -= hits.front().Applied;
        hits.pop_front();
    }
    rawWindow += damage;
    // The allowance can fall below what was already applied, for instance when the second phase
    // lowers the threshold; the room is then 0, not negative.
    const rt::BigInt room = std::max(rt::BigInt(), Evaluate(rawWindow, maxHP, secondPhase) - appliedWindow);
    const rt::BigInt applied = std::min(damage, room);
    appliedWindow += applied;
    hits.push_back(Hit{now, damage, applied});
    return shield ? applied / rt::BigInt(2) : applied;
}

}  // namespace game
