// Short texts for large amounts (gold, prices, experience, damage, power).
//
// Unit form: values up to 999 and every negative value print in full; larger ones as the whole
// part, a point, exactly three truncated decimals, one blank and the unit "K", "M", "B", "T", "Q",
// "R" or "V" (successive powers of 1000; "V" from 10^21 is the last unit).
//
// Five-digit form (health and mana in the compact display): plain below 10,000 in magnitude,
// otherwise an optional "-", two to four whole digits, a point, exactly two truncated decimals
// and the unit with no blank; the unit changes at 10^4, 10^7, 10^10, 10^13 and 10^16.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/data/big_int.h"

namespace game {

class ChangeLongToShortString {
public:
    static std::string GetString(std::int64_t num);
    static std::string GetString(const rt::BigInt& num);
    static std::string GetFiveDigitUnitString(std::int64_t num);

    static constexpr int BUFFER_SIZE = 64;
    static const std::array<const char*, 8> FIVE_DIGIT_SUFFIXES;

private:
    static std::string InternalFormat(std::int64_t main, int dec, char suffix);
    static std::string InternalFormatBig(const rt::BigInt& main, int dec, char suffix);
    static char* GetBuffer();
};

}  // namespace game
