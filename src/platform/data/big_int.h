// Arbitrary-precision signed integers for amounts that outgrow 64 bits (gold, health, damage).
// Text forms are invariant: an optional sign and ASCII digits.
#pragma once

// GCC 12 reports a false maybe-uninitialized inside cpp_int's limb storage.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/multiprecision/cpp_int.hpp>
#pragma GCC diagnostic pop
#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace rt {

class BigInt {
public:
    using Raw = boost::multiprecision::cpp_int;

    BigInt() = default;
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    BigInt(T v) : v_(v) {}  // NOLINT: implicit on purpose, amounts mix freely with integers
    explicit BigInt(Raw raw) : v_(std::move(raw)) {}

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
    bool fitsInt64() const;
    // The value when it fits; throws std::overflow_error otherwise.
    std::int64_t toInt64() const;
    // The value clamped to [INT64_MIN, INT64_MAX].
    std::int64_t toInt64Saturated() const;
    // The nearest double; +-infinity beyond the double range.
    double toDouble() const;
    // The double with its fraction dropped (toward zero); nullopt for NaN and infinities.
    static std::optional<BigInt> tryFromDouble(double v);
    // The same; `fallback` for NaN and infinities.
    static BigInt fromDouble(double v, const BigInt& fallback = BigInt());

    // --- Arithmetic ---
    // Division truncates toward zero; the remainder takes the dividend's sign. Division by zero
    // throws std::domain_error.
    friend BigInt operator+(const BigInt& a, const BigInt& b) { return BigInt(Raw(a.v_ + b.v_)); }
    friend BigInt operator-(const BigInt& a, const BigInt& b) { return BigInt(Raw(a.v_ - b.v_)); }
    friend BigInt operator*(const BigInt& a, const BigInt& b) { return BigInt(Raw(a.v_ * b.v_)); }
    friend BigInt operator/(const BigInt& a, const BigInt& b);
    friend BigInt operator%(const BigInt& a, const BigInt& b);
    BigInt operator-() const { return BigInt(Raw(-v_)); }
    BigInt& operator+=(const BigInt& o) { v_ += o.v_; return *this; }
    BigInt& operator-=(const BigInt& o) { v_ -= o.v_; return *this; }
    BigInt& operator*=(const BigInt& o) { v_ *= o.v_; return *this; }
    BigInt& operator/=(const BigInt& o) { return *this = *this / o; }
    BigInt& operator%=(const BigInt& o) { return *this = *this % o; }

    // Quotient and remainder of one division (truncating).
    static std::pair<BigInt, BigInt> divMod(const BigInt& a, const BigInt& b);
    // this x mul / div, the product exact, the quotient truncated: mulDiv(p, 100) takes p percent.
    BigInt mulDiv(const BigInt& mul, const BigInt& div) const;

    BigInt abs() const { return BigInt(Raw(boost::multiprecision::abs(v_))); }
    int sign() const { return v_.sign(); }
    bool isZero() const { return v_.is_zero(); }

    // Natural logarithm as a double: -infinity for 0, NaN for negatives.
    double ln() const;

    friend bool operator==(const BigInt& a, const BigInt& b) { return a.v_ == b.v_; }
    friend std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) {
        int c = a.v_.compare(b.v_);
        return c < 0 ? std::strong_ordering::less : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    }

    const Raw& raw() const { return v_; }

private:
    Raw v_;
};

std::ostream& operator<<(std::ostream& os, const BigInt& v);

}  // namespace rt
