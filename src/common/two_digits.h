// A non-negative number written with at least two digits ("07", "12", "123"): the form of the
// numbers in template paths and stored keys.
#pragma once

#include <cstdio>
#include <string>

namespace game {

inline std::string TwoDigits(int n) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", n);
    return digits;
}

}  // namespace game
