// Random draws. rt::Random is the game's one unseeded generator (seeded only by the runner's
// --seed), replaceable in tests and used from the main thread only; rt::SeededRandom is a fixed
// algorithm that repeats its sequence for a seed on every device and build.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>

#include "platform/core/math.h"

namespace rt {

// Where rt::Random takes its draws from.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform integer in [a, b); called only with b > a.
    virtual int rangeInt(int a, int b) = 0;
    // Uniform real in [0, 1], both ends possible.
    virtual float unit() = 0;
};

// xoshiro256** seeded through splitmix64. Fixed algorithm: the same seed gives the same
// sequence everywhere.
class Xoshiro256 {
public:
    explicit Xoshiro256(std::uint64_t seed);
    std::uint64_t next();
    // Uniform in [0, bound), without bias; bound > 0.
    std::uint64_t below(std::uint64_t bound);

private:
    std::uint64_t s_[4];
};

// The default source: a Xoshiro256 seeded from the device, or by Random::setSeed.
class GeneratorSource final : public RandomSource {
public:
    explicit GeneratorSource(std::uint64_t seed) : gen_(seed) {}
    int rangeInt(int a, int b) override;
    float unit() override;

private:
    Xoshiro256 gen_;
};

// A scripted source for tests: each draw takes the next queued entry. pushInt(v) makes an
// integer draw return v (clamped into its range); pushUnit(u) is a position in [0, 1] that an
// integer draw maps to a + floor(u x (b - a)) (at most b - 1) and a real draw to its range.
// Once the queue is empty draws use the fallback unit (0 unless set) and count as exhausted.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom& pushInt(int v);
    ScriptedRandom& pushUnit(double u);
    void setFallback(double u) { fallback_ = u; }
    std::size_t remaining() const { return queue_.size(); }
    std::size_t exhaustedDraws() const { return exhausted_; }

    int rangeInt(int a, int b) override;
    float unit() override;

private:
    struct Entry {
        bool isInt;
        int i;
        double u;
    };
    Entry pop();
    std::deque<Entry> queue_;
    double fallback_ = 0.0;
    std::size_t exhausted_ = 0;
};

class Random {
public:
    // Integer in [a, b): includes a, excludes b; a when b <= a.
    static int range(int a, int b);
    // Real between a and b, either bound possible.
    static float range(float a, float b);
    // Real in [0, 1], both ends possible.
    static float value();
    // A point uniformly inside the unit disc.
    static Vec2 insideUnitCircle();
    // A point on the unit circle (a unit vector of uniform direction).
    static Vec2 onUnitCircle();

    // Reseeds the default generator (the runner's --seed) and every named stream. Without it the
    // device seeds them.
    static void setSeed(std::uint64_t seed);

    // A generator of its own for one kind of roll, seeded from the game's seed and `name`: a roll
    // that draws from it (through ScopedSource) repeats with the seed and leaves the default
    // sequence as it was. The same name gives the same stream until the next setSeed.
    static GeneratorSource& stream(std::string_view name);
    // Whether a ScopedSource is in charge (a test's scripted draws).
    static bool scoped();

    // Draws come from `source` for this object's lifetime (tests).
    class ScopedSource {
    public:
        explicit ScopedSource(RandomSource& source);
        ~ScopedSource();
        ScopedSource(const ScopedSource&) = delete;
        ScopedSource& operator=(const ScopedSource&) = delete;

    private:
        RandomSource* previous_;
    };

    static RandomSource& source();
};

// Deterministic generator for seeded rolls (daily and weekly deals): the same sequence per seed
// on every device and build. Signed seeds (such as 32-bit day seeds) are taken as their 64-bit
// two's-complement value.
class SeededRandom {
public:
    explicit SeededRandom(std::int64_t seed) : gen_(static_cast<std::uint64_t>(seed)) {}
    std::uint64_t nextU64() { return gen_.next(); }
    // Uniform in [0, 1): 53 random bits.
    double nextDouble();
    // floor(nextDouble() x n); 0 when n <= 0.
    int drawBelow(int n);

private:
    Xoshiro256 gen_;
};

}  // namespace rt
