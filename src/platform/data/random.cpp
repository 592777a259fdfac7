/*
 * Supplies random numbers from one replaceable global source and from separate seeded generators.
 * Random draws from the source installed by the current ScopedSource, or else from a default
 * generator built on the base seed. Named streams derive their seeds from the same base seed, so
 * setSeed replaces the seed and the default generator and drops the streams together. SeededRandom
 * owns its generator and touches none of this shared state.
 */
#include "platform/data/random.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>

namespace rt {

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1 to 63; 0 would shift by 64, which is undefined.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t deviceSeed() {
    std::random_device rd;
    return (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
}

std::uint64_t& baseSeed() {
    static std::uint64_t seed = deviceSeed();
    return seed;
}

GeneratorSource& defaultSource() {
    static GeneratorSource s(baseSeed());
    return s;
}

std::map<std::string, GeneratorSource, std::less<>>& streams() {
    static std::map<std::string, GeneratorSource, std::less<>> s;
    return s;
}

// FNV-1a of a stream's name, mixed into the game's seed.
std::uint64_t streamSeedOf(std::string_view name) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : name) {
        // The cast keeps bytes above 127 from being sign-extended, so a name hashes alike whether
        // char is signed or not.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    // Mixes a copy, so the base seed does not advance and a stream's seed does not depend on the
    // order streams are created in.
    std::uint64_t x = baseSeed() ^ h;
    return splitmix64(x);
}

RandomSource*& current() {
    static RandomSource* s = nullptr;
    return s;
}

// With a = 1 and b = 7 the span is 6: u = 0.5 gives 1 + 3 = 4, and u = 1 gives k = 6, cut to 5, so
// 6 and not 7.
int mapUnit(double u, int a, int b) {
    const std::int64_t span = static_cast<std::int64_t>(b) - a;
    auto k = static_cast<std::int64_t>(std::floor(std::clamp(u, 0.0, 1.0) * static_cast<double>(span)));
    return static_cast<int>(a + std::min(k, span - 1));
}

}  // namespace

// --- Xoshiro256 ---

Xoshiro256::Xoshiro256(std::uint64_t seed) {
    // The four words come from different splitmix64 states and so differ, which rules out the
    // all-zero state that xoshiro can never leave, even for seed 0.
    std::uint64_t x = seed;
    for (auto& s : s_) s = splitmix64(x);
}

std::uint64_t Xoshiro256::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

std::uint64_t Xoshiro256::below(std::uint64_t bound) {
    // Rejects the top partial block so every residue is equally likely.
    const std::uint64_t limit = -bound % bound;  // (2^64 - bound) mod bound
    // For bound 6 the limit is 4: draws 0 to 3 are retried, and the 2^64 - 4 values left divide
    // evenly by 6. One call may therefore consume several draws.
    for (;;) {
        std::uint64_t r = next();
        if (r >= limit) return r % bound;
    }
}

// --- GeneratorSource ---

int GeneratorSource::rangeInt(int a, int b) {
    // Widened before subtracting, since b - a can overflow int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(a + static_cast<std::int64_t>(gen_.below(span)));
}

float GeneratorSource::unit() {
    // 24 bits over 2^24 - 1 steps: exact floats, 0 and 1 both reachable.
    return static_cast<float>(gen_.next() >> 40) / 16777215.0f;
}

// --- ScriptedRandom ---

ScriptedRandom& ScriptedRandom::pushInt(int v) {
    queue_.push_back({true, v, 0.0});
    return *this;
}

ScriptedRandom& ScriptedRandom::pushUnit(double u) {
    queue_.push_back({false, 0, u});
    return *this;
}

ScriptedRandom::Entry ScriptedRandom::pop() {
    if (queue_.empty()) {
        ++exhausted_;
        // Returned as a unit entry, so with the fallback at 0 an integer draw yields a.
        return {false, 0, fallback_};
    }
    Entry e = queue_.front();
    queue_.pop_front();
    return e;
}

int ScriptedRandom::rangeInt(int a, int b) {
    Entry e = pop();
    if (e.isInt) return std::clamp(e.i, a, b - 1);
    return mapUnit(e.u, a, b);
}

float ScriptedRandom::unit() {
    Entry e = pop();
    double u = e.isInt ? static_cast<double>(e.i) : e.u;
    return static_cast<float>(std::clamp(u, 0.0, 1.0));
}

// --- Random ---

RandomSource& Random::source() {
    RandomSource* s = current();
    return s ? *s : defaultSource();
}

int Random::range(int a, int b) {
    // Returns without drawing, so an empty range does not advance the sequence.
    if (b <= a) return a;
    return source().rangeInt(a, b);
}

float Random::range(float a, float b) {
    float u = source().unit();
    if (u >= 1.0f) return b;
    if (u <= 0.0f) return a;
    float r = a + (b - a) * u;
    // Rounding could step past a bound; min and max are needed because a may be greater than b.
    return std::clamp(r, std::min(a, b), std::max(a, b));
}

float Random::value() { return source().unit(); }

Vec2 Random::insideUnitCircle() {
    // Angle, then radius as the square root of a uniform draw: uniform over the disc area.
    float angle = source().unit() * 2.0f * kPi;
    // A draw of 0.25 gives radius 0.5, the circle that holds a quarter of the area. The angle is
    // drawn first, and swapping the two would change the points a seed gives.
    float r = std::sqrt(source().unit());
    return {r * std::cos(angle), r * std::sin(angle)};
}

Vec2 Random::onUnitCircle() {
    float angle = source().unit() * 2.0f * kPi;
    return {std::cos(angle), std::sin(angle)};
}

void Random::setSeed(std::uint64_t seed) {
    baseSeed() = seed;
    defaultSource() = GeneratorSource(seed);
    // Ends the life of every stream, so references obtained from stream() must not be kept across
    // this call.
    streams().clear();
}

GeneratorSource& Random::stream(std::string_view name) {
    auto& all = streams();
    auto it = all.find(name);
    // Map nodes do not move, so references to other streams stay valid when one is added.
    if (it == all.end()) it = all.emplace(std::string(name), GeneratorSource(streamSeedOf(name))).first;
    return it->second;
}

bool Random::scoped() { return current() != nullptr; }

// Scopes nest by remembering the source before them, so they must end in reverse order, and
// `source` must outlive the scope.
Random::ScopedSource::ScopedSource(RandomSource& source) : previous_(current()) { current() = &source; }

Random::ScopedSource::~ScopedSource() { current() = previous_; }

// --- SeededRandom ---

double SeededRandom::nextDouble() { return static_cast<double>(gen_.next() >> 11) * 0x1.0p-53; }

// A draw of 0.73 with n = 10 gives 7; n <= 0 returns 0 without advancing the generator.
int SeededRandom::drawBelow(int n) {
    if (n <= 0) return 0;
    auto k = static_cast<int>(std::floor(nextDouble() * n));
    return std::min(k, n - 1);
}

}  // namespace rt
