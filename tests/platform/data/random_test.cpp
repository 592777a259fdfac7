#include "platform/data/random.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <set>

namespace rt {
namespace {

TEST(SeededRandom, FixedSequencePerSeed) {
    // Golden values: changing the algorithm changes every seeded deal on every device.
    SeededRandom r(12345);
    EXPECT_EQ(r.nextU64(), 13720838825685603483ull);
    EXPECT_EQ(r.nextU64(), 2398916695208396998ull);
    EXPECT_EQ(r.nextU64(), 17770384849984869256ull);

    SeededRandom d(12345);
    EXPECT_DOUBLE_EQ(d.nextDouble(), 0.74380816315658937);
    EXPECT_DOUBLE_EQ(d.nextDouble(), 0.13004553462783452);

    EXPECT_EQ(SeededRandom(-7).nextU64(), 17511466064979161794ull);
    EXPECT_EQ(SeededRandom(0).nextU64(), 11091344671253066420ull);
}

TEST(SeededRandom, DrawBelowIsFloorOfUniformTimesN) {
    // A day seed as the shops build it: (Y*10000 + M*100 + D)*31 + band.
    const std::int64_t seed = 20240501LL * 31 + 2;
    SeededRandom a(seed);
    const int expected[] = {42, 97, 5, 50, 19, 30, 67, 34};
    for (int e : expected) EXPECT_EQ(a.drawBelow(100), e);

    SeededRandom b(seed), c(seed);
    for (int i = 0; i < 1000; ++i) {
        const int n = 1 + i % 37;
        EXPECT_EQ(b.drawBelow(n), static_cast<int>(std::floor(c.nextDouble() * n)));
    }
    SeededRandom e(1);
    EXPECT_EQ(e.drawBelow(0), 0);
    EXPECT_EQ(e.drawBelow(-5), 0);
    for (int i = 0; i < 1000; ++i) {
        double v = e.nextDouble();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
    }
}

TEST(GlobalRandom, IntegerRangeExcludesTheTop) {
    Random::setSeed(99);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Random::range(7, 7), 7);
    EXPECT_EQ(Random::range(7, 3), 7);
    int wide = Random::range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(GlobalRandom, RealDrawsStayWithinTheirBounds) {
    Random::setSeed(5);
    for (int i = 0; i < 2000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float r = Random::range(-1.5f, 2.5f);
        ASSERT_GE(r, -1.5f);
        ASSERT_LE(r, 2.5f);
        Vec2 in = Random::insideUnitCircle();
        ASSERT_LE(in.length(), 1.0f + 1e-6f);
        Vec2 on = Random::onUnitCircle();
        ASSERT_NEAR(on.length(), 1.0f, 1e-5f);
    }
}

TEST(GlobalRandom, SeedRepeatsTheSequence) {
    Random::setSeed(42);
    int a[5];
    for (int& v : a) v = Random::range(0, 1000);
    Random::setSeed(42);
    for (int v : a) EXPECT_EQ(Random::range(0, 1000), v);
}

TEST(GlobalRandom, ScriptedSourceDrivesEveryDraw) {
    ScriptedRandom script;
    script.pushInt(4).pushInt(99).pushUnit(0.0).pushUnit(1.0).pushUnit(0.5).pushUnit(0.25).pushUnit(1.0);
    {
        Random::ScopedSource use(script);
        EXPECT_EQ(Random::range(0, 10), 4);
        EXPECT_EQ(Random::range(0, 10), 9);  // clamped below the excluded top
        EXPECT_EQ(Random::range(0, 10), 0);
        EXPECT_EQ(Random::range(0, 10), 9);  // 1.0 maps to the highest allowed value
        EXPECT_FLOAT_EQ(Random::range(2.0f, 4.0f), 3.0f);
        Vec2 p = Random::onUnitCircle();  // a quarter turn
        EXPECT_NEAR(p.x, 0.0f, 1e-6f);
        EXPECT_NEAR(p.y, 1.0f, 1e-6f);
        EXPECT_FLOAT_EQ(Random::range(2.0f, 4.0f), 4.0f);  // both bounds reachable
        EXPECT_EQ(script.remaining(), 0u);
        EXPECT_EQ(Random::value(), 0.0f);  // fallback once empty
        EXPECT_EQ(script.exhaustedDraws(), 1u);
        // A range with no room draws nothing.
        EXPECT_EQ(Random::range(3, 3), 3);
        EXPECT_EQ(script.exhaustedDraws(), 1u);
    }
    // The default generator is back.
    Random::setSeed(1);
    int first = Random::range(0, 1 << 30);
    Random::setSeed(1);
    EXPECT_EQ(Random::range(0, 1 << 30), first);
}

// A real draw is a + (b - a) * u with each operation rounded on its own. Fused into one
// multiply-add, as GCC does by default on arm64, this draw lands one float step higher
// (0x40000419): seeded drops, damage and floors would then differ between a phone and a desktop.
TEST(GlobalRandom, RealRangeRoundsEachOperationOnEveryProcessor) {
    constexpr float kLow = 1.5f, kHigh = 7.25f, kUnit = 0x1.645a1cp-4f;
    ScriptedRandom script;
    script.pushUnit(kUnit);
    Random::ScopedSource use(script);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(Random::range(kLow, kHigh)), 0x40000418u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(std::fma(kHigh - kLow, kUnit, kLow)), 0x40000419u)
        << "the case no longer tells a fused multiply-add from two roundings";
}

}  // namespace
}  // namespace rt
