/*
 * Compares UTF-8 texts by the UTF-16 units they would have, without building a converted copy.
 * Less walks both texts in step through nextUnit, which hands out one unit per call and parks the
 * second half of a surrogate pair in the caller's `low`; Sort uses Less as its ordering.
 */
#include "save/ordinal_text.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace game {

namespace {

// Decodes the next UTF-16 unit of `text` at `pos` (advancing `pos` past a whole sequence, or one
// byte when it is not valid UTF-8). `low` carries the second unit of a pair to the next call.
std::uint32_t nextUnit(std::string_view text, std::size_t& pos, std::uint32_t& low) {
    // A parked unit is at least 0xDC00, so 0 is free to mean that none is waiting. Otherwise `pos`
    // must be inside `text`, which the loop in Less checks first.
    if (low != 0) return std::exchange(low, 0u);
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    auto continuation = [&](std::size_t n) {
        for (std::size_t i = 1; i <= n; ++i) {
            if (pos + i >= text.size() || (byte(pos + i) & 0xC0u) != 0x80u) return false;
        }
        return true;
    };
    std::uint32_t cp = b0;
    std::size_t len = 1;
    if (b0 >= 0xF0u && b0 < 0xF8u && continuation(3)) {
        cp = ((b0 & 0x07u) << 18) | ((byte(pos + 1) & 0x3Fu) << 12) | ((byte(pos + 2) & 0x3Fu) << 6) |
             (byte(pos + 3) & 0x3Fu);
        len = 4;
    } else if (b0 >= 0xE0u && b0 < 0xF0u && continuation(2)) {
        cp = ((b0 & 0x0Fu) << 12) | ((byte(pos + 1) & 0x3Fu) << 6) | (byte(pos + 2) & 0x3Fu);
        len = 3;
    } else if (b0 >= 0xC0u && b0 < 0xE0u && continuation(1)) {
        cp = ((b0 & 0x1Fu) << 6) | (byte(pos + 1) & 0x3Fu);
        len = 2;
    }
    pos += len;
    if (cp >= 0x10000u) {
        // U+1F600 leaves 0xF600, giving 0xD83D now and 0xDE00 on the next call.
        cp -= 0x10000u;
        low = 0xDC00u + (cp & 0x3FFu);
        return 0xD800u + (cp >> 10);
    }
    return cp;
}

}  // namespace

bool OrdinalText::Less(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    std::uint32_t lowA = 0, lowB = 0;
    // A text whose bytes are used up still has a unit to give while its `low` is set.
    while ((i < a.size() || lowA != 0) && (j < b.size() || lowB != 0)) {
        const std::uint32_t ua = nextUnit(a, i, lowA);
        const std::uint32_t ub = nextUnit(b, j, lowB);
        if (ua != ub) return ua < ub;
    }
    // Equal texts give false both ways, as std::sort requires; "ab" sorts before "abc".
    const bool aEnded = i >= a.size() && lowA == 0;
    const bool bEnded = j >= b.size() && lowB == 0;
    return aEnded && !bEnded;
}

void OrdinalText::Sort(std::vector<std::string>& texts) {
    std::sort(texts.begin(), texts.end(), [](const std::string& x, const std::string& y) { return Less(x, y); });
}

}  // namespace game
