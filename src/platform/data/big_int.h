// Arbitrary-precision signed integers for amounts that outgrow 64 bits (gold, health, damage).
// Text forms are invariant: an optional sign and ASCII digits.
//
// Storage. A value that fits in 64 bits is held as an int64 and its arithmetic is plain machine
// arithmetic with an overflow check; a value beyond 64 bits is a multiprecision integer placed in
// the same fixed-size storage (it takes heap memory only for values of more than 128 bits), and a
// result that fits in 64 bits again goes back to the int64. So a value is multiprecision exactly
// when it does not fit in an int64. The arithmetic, and the multiprecision library behind it,
// live in big_int.cpp.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace rt {

class BigInt {
public:
    constexpr BigInt() noexcept {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    BigInt(T v) {  // NOLINT: implicit on purpose, amounts mix freely with integers
        static_assert(sizeof(T) <= sizeof(std::int64_t), "BigInt takes integers of up to 64 bits");
        if constexpr (std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t)) {
            small_ = static_cast<std::int64_t>(v);
        } else if (v <= static_cast<T>(std::numeric_limits<std::int64_t>::max())) {
            small_ = static_cast<std::int64_t>(v);
        } else {
            setUnsigned(static_cast<std::uint64_t>(v));
        }
    }
    BigInt(const BigInt& o) {
        if (o.big_) {
            copyBig(o);
        } else {
            small_ = o.small_;
        }
    }
    BigInt(BigInt&& o) noexcept {
        if (o.big_) {
            moveBig(o);
        } else {
            small_ = o.small_;
        }
    }
    BigInt& operator=(const BigInt& o) {
        if (big_ || o.big_) {
            assignBig(o);
        } else {
            small_ = o.small_;
        }
        return *this;
    }
    BigInt& operator=(BigInt&& o) noexcept {
        if (big_ || o.big_) {
            moveAssignBig(o);
        } else {
            small_ = o.small_;
        }
        return *this;
    }
    ~BigInt() {
        if (big_) destroyBig();
    }

    // --- Text ---
    // Strict invariant parse: an optional '+' or '-', then one or more ASCII digits, nothing
    // else (no white space, no separators).
    static std::optional<BigInt> tryParse(std::string_view text);
    // The same; throws std::invalid_argument naming the text.
    static BigInt parse(std::string_view text);
    // Invariant decimal text, '-' for negatives.
    std::string toString() const;
    // Number of decimal digits of the magnitude (1 for zero).
    int decimalLength() const;

    // --- Conversions ---
    bool fitsInt64() const noexcept { return !big_; }
    // The value when it fits; throws std::overflow_error otherwise.
    std::int64_t toInt64() const;
    // The value clamped to [INT64_MIN, INT64_MAX].
    std::int64_t toInt64Saturated() const noexcept;
    // The nearest double; +-infinity beyond the double range.
    double toDouble() const;
    // The double with its fraction dropped (toward zero); nullopt for NaN and infinities.
    static std::optional<BigInt> tryFromDouble(double v);
    // The same; `fallback` for NaN and infinities.
    static BigInt fromDouble(double v, const BigInt& fallback = BigInt());

    // --- Arithmetic ---
    // Division truncates toward zero; the remainder takes the dividend's sign. Division by zero
    // throws std::domain_error.
    friend BigInt operator+(const BigInt& a, const BigInt& b);
    friend BigInt operator-(const BigInt& a, const BigInt& b);
    friend BigInt operator*(const BigInt& a, const BigInt& b);
    friend BigInt operator/(const BigInt& a, const BigInt& b);
    friend BigInt operator%(const BigInt& a, const BigInt& b);
    BigInt operator-() const;
    BigInt& operator+=(const BigInt& o);
    BigInt& operator-=(const BigInt& o);
    BigInt& operator*=(const BigInt& o);
    BigInt& operator/=(const BigInt& o);
    BigInt& operator%=(const BigInt& o);

    // Quotient and remainder of one division (truncating).
    static std::pair<BigInt, BigInt> divMod(const BigInt& a, const BigInt& b);
    // this x mul / div, the product exact, the quotient truncated: mulDiv(p, 100) takes p percent.
    BigInt mulDiv(const BigInt& mul, const BigInt& div) const;

    BigInt abs() const;
    int sign() const noexcept { return big_ ? bigSign() : (small_ > 0) - (small_ < 0); }
    bool isZero() const noexcept { return !big_ && small_ == 0; }

    // Natural logarithm as a double: -infinity for 0, NaN for negatives.
    double ln() const;

    // A multiprecision value never fits in an int64, so it never equals an int64 one.
    friend bool operator==(const BigInt& a, const BigInt& b) noexcept {
        if (!a.big_ && !b.big_) return a.small_ == b.small_;
        return a.big_ && b.big_ && compareBig(a, b) == 0;
    }
    friend std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) noexcept {
        if (!a.big_ && !b.big_) return a.small_ <=> b.small_;
        const int c = compareBig(a, b);
        return c < 0 ? std::strong_ordering::less : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    }

private:
    struct Ops;  // the arithmetic, in big_int.cpp

    // Room for the multiprecision integer (big_int.cpp checks that it fits).
    static constexpr std::size_t kBigBytes = 32;
    static constexpr std::size_t kBigAlign = 16;

    void setUnsigned(std::uint64_t v);
    void copyBig(const BigInt& o);
    void moveBig(BigInt& o) noexcept;
    void assignBig(const BigInt& o);  // copy assignment where either side is multiprecision
    void moveAssignBig(BigInt& o) noexcept;
    void destroyBig() noexcept;
    int bigSign() const noexcept;
    // Three-way comparison where at least one side is multiprecision.
    static int compareBig(const BigInt& a, const BigInt& b) noexcept;

    union {
        std::int64_t small_ = 0;                       // while !big_
        alignas(kBigAlign) unsigned char bigBytes_[kBigBytes];  // the multiprecision value while big_
    };
    bool big_ = false;
};

std::ostream& operator<<(std::ostream& os, const BigInt& v);

}  // namespace rt
