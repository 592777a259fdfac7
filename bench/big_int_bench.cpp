// rt::BigInt as the game uses it: a hit's damage taken as a percent of the attack, subtracted
// from health and compared, gold added, the amount written as text for the HUD. Small runs stay
// inside 64 bits (most amounts of a game), big runs use amounts near 10^30.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/data/big_int.h"

namespace {

std::vector<rt::BigInt> Amounts(bool big, int count) {
    const rt::BigInt scale = big ? rt::BigInt::parse("1000000000000000000000000") : rt::BigInt(1);
    std::vector<rt::BigInt> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) out.push_back(scale * (1000 + (i * 7919) % 90000));
    return out;
}

// One hit per amount: damage = attack x percent / 100, health down, a death check, gold up.
void BM_BigIntHitArithmetic(benchmark::State& state) {
    const bool big = state.range(0) != 0;
    const std::vector<rt::BigInt> attacks = Amounts(big, 1024);
    const rt::BigInt fullHealth = attacks.back() * 5000;
    rt::BigInt health = fullHealth;
    rt::BigInt gold = 0;
    for (auto _ : state) {
        for (const rt::BigInt& attack : attacks) {
            const rt::BigInt damage = attack.mulDiv(135, 100);
            health -= damage;
            if (health <= 0) {
                health = fullHealth;
                gold += attack / 3;
            }
        }
        benchmark::DoNotOptimize(gold);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(attacks.size()));
}
BENCHMARK(BM_BigIntHitArithmetic)->Arg(0)->Arg(1)->ArgName("big");

// The amount shown on screen and stored as text, and read back.
void BM_BigIntTextRoundTrip(benchmark::State& state) {
    const std::vector<rt::BigInt> amounts = Amounts(state.range(0) != 0, 256);
    for (auto _ : state) {
        for (const rt::BigInt& a : amounts) {
            const std::string text = a.toString();
            benchmark::DoNotOptimize(rt::BigInt::parse(text));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(amounts.size()));
}
BENCHMARK(BM_BigIntTextRoundTrip)->Arg(0)->Arg(1)->ArgName("big");

}  // namespace
