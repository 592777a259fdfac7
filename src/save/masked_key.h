// A key kept in the program as masked 32-bit words (the default of a secret setting): each word is
// unmasked by exclusive-or with a running value that starts at `seed` and advances by `step` after
// every word; the four bytes of each result are taken lowest byte first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace game {

template <std::size_t N>
std::string UnmaskKeyWords(const std::array<std::uint32_t, N>& words, std::uint32_t seed, std::uint32_t step) {
    std::string out;
    out.reserve(N * 4);
    std::uint32_t running = seed;
    for (std::uint32_t word : words) {
        const std::uint32_t plain = word ^ running;
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<char>((plain >> (8 * b)) & 0xFFu));
        running += step;
    }
    return out;
}

}  // namespace game
