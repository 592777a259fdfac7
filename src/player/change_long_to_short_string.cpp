/*
 * Shortens large amounts to a number with a unit letter. Both GetString overloads cut the value
 * into a whole part and three decimals, and InternalFormat or InternalFormatBig writes them out;
 * the BigInt overload passes on what fits 64 bits and handles only larger values itself.
 * GetFiveDigitUnitString is a separate style with two decimals and up to four whole digits.
 * Decimals are cut off, not rounded.
 */
#include "player/change_long_to_short_string.h"

#include <limits>

namespace game {

namespace {

// Constants sit in function-local statics, so each is built on first use and one may depend on
// another whatever the initialization order.
const rt::BigInt& BI_1000() {
    static const rt::BigInt v(1000);
    return v;
}
const rt::BigInt& BI_10000() {
    static const rt::BigInt v(10000);
    return v;
}
// Divisor of unit "R" (10^18) and of the decimals of unit "V".
const rt::BigInt& BI_R_DIVISOR() {
    static const rt::BigInt v(std::int64_t{1'000'000'000'000'000'000});
    return v;
}
const rt::BigInt& BI_R_DECIMAL() {
    static const rt::BigInt v(std::int64_t{1'000'000'000'000'000});
    return v;
}
// Divisor of unit "V" (10^21).
const rt::BigInt& BI_V_DIVISOR() {
    static const rt::BigInt v = BI_R_DIVISOR() * BI_1000();
    return v;
}
const rt::BigInt& BI_V_DECIMAL() { return BI_R_DIVISOR(); }

const rt::BigInt& BI_INT64_MAX() {
    static const rt::BigInt v(std::numeric_limits<std::int64_t>::max());
    return v;
}

}  // namespace

const std::array<const char*, 8> ChangeLongToShortString::FIVE_DIGIT_SUFFIXES = {"", "K", "M", "B",
                                                                                 "T", "Q", "R", "V"};

// One buffer per thread; its contents last only until the next format call, so InternalFormat
// copies them into a string.
char* ChangeLongToShortString::GetBuffer() {
    thread_local char buffer[BUFFER_SIZE];
    return buffer;
}

// Writes backwards from the end of the buffer, so the number of whole digits need not be known
// beforehand. pos ends one before the first character.
std::string ChangeLongToShortString::InternalFormat(std::int64_t main, int dec, char suffix) {
    char* buf = GetBuffer();
    int pos = BUFFER_SIZE - 1;
    buf[pos--] = suffix;
    buf[pos--] = ' ';
    buf[pos--] = static_cast<char>('0' + dec % 10);
    buf[pos--] = static_cast<char>('0' + (dec / 10) % 10);
    buf[pos--] = static_cast<char>('0' + (dec / 100) % 10);
    buf[pos--] = '.';
    // The whole part is never negative here (negatives are printed in full by the callers).
    auto whole = static_cast<std::uint64_t>(main < 0 ? 0 : main);
    // The digit loop would write nothing for zero.
    if (whole == 0) {
        buf[pos--] = '0';
    } else {
        while (whole > 0 && pos >= 0) {
            buf[pos--] = static_cast<char>('0' + whole % 10);
            whole /= 10;
        }
    }
    return std::string(buf + pos + 1, static_cast<std::size_t>(BUFFER_SIZE - 1 - pos));
}

std::string ChangeLongToShortString::InternalFormatBig(const rt::BigInt& main, int dec, char suffix) {
    // A whole part beyond 64 bits has more digits than the scratch buffer holds.
    std::string text = main.toString();
    text += '.';
    text += static_cast<char>('0' + (dec / 100) % 10);
    text += static_cast<char>('0' + (dec / 10) % 10);
    text += static_cast<char>('0' + dec % 10);
    text += ' ';
    text += suffix;
    return text;
}

std::string ChangeLongToShortString::GetString(std::int64_t num) {
    // Catches negatives as well as small amounts, so the units below see only values from 1000 up.
    if (num <= 999) return std::to_string(num);
    struct Unit {
        std::int64_t divisor;
        char suffix;
    };
    static constexpr Unit units[] = {
        {1'000'000'000'000'000'000, 'R'}, {1'000'000'000'000'000, 'Q'}, {1'000'000'000'000, 'T'},
        {1'000'000'000, 'B'},             {1'000'000, 'M'},             {1'000, 'K'},
    };
    for (const Unit& u : units) {
        if (num >= u.divisor) {
            std::int64_t whole = num / u.divisor;
            // Dividing by a thousandth of the unit keeps three decimals: 1234567 gives 1234567 /
            // 1000 = 1234, then 234, printed as "1.234 M".
            int dec = static_cast<int>((num / (u.divisor / 1000)) % 1000);
            return InternalFormat(whole, dec, u.suffix);
        }
    }
    return std::to_string(num);  // not reached: num >= 1000 here
}

std::string ChangeLongToShortString::GetString(const rt::BigInt& num) {
    if (num <= BI_INT64_MAX()) {
        // Amounts below the 64-bit range do not occur in play; they print in full.
        if (!num.fitsInt64()) return num.toString();
        return GetString(num.toInt64());
    }
    // Values here exceed the 64-bit maximum, about 9.22 * 10^18, so R is the smallest unit that
    // can apply. The remainder is below one unit, which keeps dec within 0 to 999.
    rt::BigInt whole;
    rt::BigInt rest;
    int dec = 0;
    char suffix = 'R';
    if (num >= BI_V_DIVISOR()) {
        auto [q, r] = rt::BigInt::divMod(num, BI_V_DIVISOR());
        whole = q;
        dec = static_cast<int>((r / BI_V_DECIMAL()).toInt64());
        suffix = 'V';
    } else {
        auto [q, r] = rt::BigInt::divMod(num, BI_R_DIVISOR());
        whole = q;
        dec = static_cast<int>((r / BI_R_DECIMAL()).toInt64());
    }
    if (whole.fitsInt64()) return InternalFormat(whole.toInt64(), dec, suffix);
    return InternalFormatBig(whole, dec, suffix);
}

std::string ChangeLongToShortString::GetFiveDigitUnitString(std::int64_t num) {
    // The magnitude is taken as a BigInt because that of the lowest 64-bit value does not fit in
    // 64 bits.
    const rt::BigInt m = rt::BigInt(num).abs();
    rt::BigInt u(1);
    std::size_t i = 0;
    // A unit is taken only once the whole part would reach five digits: 9999 stays as it is, 12345
    // becomes "12.34K" and 9999999 becomes "9999.99K".
    while (i < FIVE_DIGIT_SUFFIXES.size() - 1 && m >= u * BI_10000()) {
        u *= BI_1000();
        ++i;
    }
    if (i == 0) return std::to_string(num);
    std::string text = num < 0 ? "-" : "";
    text += (m / u).toString();
    text += '.';
    // Multiplying before dividing keeps the two decimals: for 12345, 345 * 100 / 1000 = 34.
    const auto frac = static_cast<int>((((m % u) * rt::BigInt(100)) / u).toInt64());
    text += static_cast<char>('0' + frac / 10);
    text += static_cast<char>('0' + frac % 10);
    text += FIVE_DIGIT_SUFFIXES[i];
    return text;
}

}  // namespace game
