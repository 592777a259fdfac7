// Every test starts with the game's generator seeded from the test's own full name, so the
// draws a test sees are the same in every run, whatever tests ran before it and in which order.
// A test that wants other draws seeds or scripts the generator itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "platform/data/random.h"

namespace {

std::uint64_t fnv1a(std::string_view text, std::uint64_t hash = 0xcbf29ce484222325ull) {
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

class SeededRandomListener final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override {
        std::uint64_t seed = fnv1a(info.test_suite_name());
        seed = fnv1a(".", seed);
        seed = fnv1a(info.name(), seed);
        rt::Random::setSeed(seed);
    }
};

[[maybe_unused]] const bool kRandomListenerRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SeededRandomListener);
    return true;
}();

}  // namespace
