// Reading paths and names: the word and digit helpers of the painters, also for the game's path
// readers (so both read a name the same way).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace rt::art {

bool startsWith(std::string_view s, std::string_view prefix);
// Whether s contains the needle, in any case (an empty needle is always contained).
bool containsCi(std::string_view s, std::string_view needle);
// Whether s contains any of the words, in any case.
bool anyCi(std::string_view s, std::initializer_list<std::string_view> words);
// The last segment of a slash path.
std::string_view lastSegment(std::string_view path);
// Trailing decimal digits of a name ("TowerMon0305" -> "0305").
std::string_view trailingDigits(std::string_view s);
// The value of up to nine decimal digits; fallback for none or more.
int toInt(std::string_view digits, int fallback);
// The 32-bit FNV-1a hash that varies pictures by name.
std::uint32_t fnv1a(std::string_view s);

// Small deterministic generator for per-picture variation.
struct Rng {
    std::uint32_t s;
    explicit Rng(std::uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    float unit() { return (next() >> 8) / 16777216.0f; }
    float range(float a, float b) { return a + (b - a) * unit(); }
};

}  // namespace rt::art
