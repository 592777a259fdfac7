// Compresses the damage the player deals to a demon boss within any one-second window of game
// time: up to 3 % of the boss's maximum health (1 % from its second phase on) counts in full,
// and beyond that threshold T the window's total grows only by 0.1 % of maximum health times
// ln(1 + excess / 0.1 % of maximum health).
//
// One per demon boss, reset when the boss is set up. Each hit is kept with its time, its raw
// damage and what it let through; a hit leaves the window 1 s after it arrived (game time, so a
// pause freezes the window). With the boss's shield up, half of what the window lets through is
// subtracted; the window still counts the whole amount. What passes is never below 0 nor above
// the hit, and the allowed window total is never below 1.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/data/big_int.h"

namespace game {

class DemonBossDamageSoftCap {
public:
    static constexpr double TailWidth = 0.001;
    static constexpr std::int64_t Precision = 1'000'000'000'000;
    static constexpr double kWindowSeconds = 1.0;

    struct Hit {
        double Time = 0.0;
        rt::BigInt Damage;
        rt::BigInt Applied;
    };

    void Reset();
    // The damage the boss loses for this hit (see the top of this file); damage <= 0 or
    // maxHP <= 0 pass unchanged and are not recorded.
    rt::BigInt Apply(const rt::BigInt& damage, const rt::BigInt& maxHP, double now, bool secondPhase, bool shield);
    // The most the window may let through for a raw total: raw itself up to T, else
    // min(raw, max(1, T + tail)).
    static rt::BigInt Evaluate(const rt::BigInt& raw, const rt::BigInt& maxHP, bool secondPhase);

    const std::deque<Hit>& Hits() const { return hits; }
    const rt::BigInt& RawWindow() const { return rawWindow; }
    const rt::BigInt& AppliedWindow() const { return appliedWindow; }

private:
    std::deque<Hit> hits;
    rt::BigInt rawWindow;
    rt::BigInt appliedWindow;
};

}  // namespace game
