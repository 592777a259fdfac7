#include "platform/data/big_int.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>

// GCC 12 reports false warnings inside cpp_int: maybe-uninitialized in its limb storage (with the
// sanitizers), and at -O3 restrict in its string conversion. They are silenced for that library's
// code only; this file is the one place that includes it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wrestrict"
#include <boost/multiprecision/cpp_int.hpp>
#pragma GCC diagnostic pop

namespace rt {

namespace {

using Raw = boost::multiprecision::cpp_int;
using Limits = std::numeric_limits<std::int64_t>;

void requireNonZero(const BigInt& d) {
    if (d.isZero()) throw std::domain_error("BigInt: division by zero");
}

// The magnitude of an int64 (INT64_MIN included) as an unsigned number.
std::uint64_t magnitude(std::int64_t v) {
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

}  // namespace

struct BigInt::Ops {
    static_assert(sizeof(Raw) <= kBigBytes && alignof(Raw) <= kBigAlign,
                  "BigInt's storage is too small for the multiprecision integer");

    static Raw& raw(BigInt& x) noexcept { return *std::launder(reinterpret_cast<Raw*>(x.bigBytes_)); }
    static const Raw& raw(const BigInt& x) noexcept {
        return *std::launder(reinterpret_cast<const Raw*>(x.bigBytes_));
    }

    // Places r in x, which holds no multiprecision value.
    static void place(BigInt& x, Raw&& r) noexcept {
        ::new (static_cast<void*>(x.bigBytes_)) Raw(std::move(r));
        x.big_ = true;
    }

    // f(x, y) with each side as its multiprecision value or as the int64 itself: the library's
    // arithmetic with a built-in integer is quicker than with a multiprecision copy of it. Two
    // int64 sides (an overflowed result) give the first one as multiprecision.
    template <class F>
    static Raw visit(const BigInt& a, const BigInt& b, F f) {
        if (a.big_) return b.big_ ? f(raw(a), raw(b)) : f(raw(a), b.small_);
        if (b.big_) return f(a.small_, raw(b));
        return f(Raw(a.small_), b.small_);
    }

    // Whether r lies in [INT64_MIN, INT64_MAX]: at most one limb, below 2^63 (2^63 itself when
    // negative).
    static bool fits(const Raw& r) noexcept {
        static_assert(sizeof(boost::multiprecision::limb_type) == sizeof(std::uint64_t));
        const auto& b = r.backend();
        if (b.size() > 1) return false;
        const std::uint64_t top = std::uint64_t{1} << 63;
        const std::uint64_t m = *b.limbs();
        return b.sign() ? m <= top : m < top;
    }
    static std::int64_t toSmall(const Raw& r) noexcept {
        const std::uint64_t m = *r.backend().limbs();
        return r.backend().sign() ? static_cast<std::int64_t>(0 - m) : static_cast<std::int64_t>(m);
    }

    // The value of r, an int64 when it fits.
    static BigInt from(Raw&& r) noexcept {
        BigInt out;
        if (fits(r)) {
            out.small_ = toSmall(r);
        } else {
            place(out, std::move(r));
        }
        return out;
    }

    // The result of f(a, b) (see visit), built in place in the result's storage.
    template <class F>
    static BigInt apply(const BigInt& a, const BigInt& b, F f) {
        BigInt out;
        ::new (static_cast<void*>(out.bigBytes_)) Raw(visit(a, b, f));
        out.big_ = true;
        normalise(out);
        return out;
    }

    // A multiprecision value that fits in an int64 again becomes one.
    static void normalise(BigInt& x) noexcept {
        if (x.big_ && fits(raw(x))) {
            const std::int64_t v = toSmall(raw(x));
            x.destroyBig();
            x.small_ = v;
        }
    }

    // x = x op o, where at least one side is multiprecision or the int64 result overflowed. A
    // multiprecision x is updated in place; o may be x itself.
    template <class Op>
    static void update(BigInt& x, const BigInt& o, Op op) {
        if (x.big_ && &x != &o) {
            if (o.big_) {
                op(raw(x), raw(o));
            } else {
                op(raw(x), o.small_);
            }
            normalise(x);
            return;
        }
        x = from(visit(x, o, [&](const auto& a, const auto& b) {
            Raw r(a);
            op(r, b);
            return r;
        }));
    }

    static BigInt quotient(const BigInt& a, const BigInt& b) {
        if (!a.big_ && !b.big_) {
            // INT64_MIN / -1 is the one int64 quotient that does not fit.
            if (b.small_ == -1) return -a;
            return BigInt(a.small_ / b.small_);
        }
        return apply(a, b, [](const auto& x, const auto& y) { return Raw(x / y); });
    }

    static BigInt remainder(const BigInt& a, const BigInt& b) {
        if (!a.big_ && !b.big_) return BigInt(b.small_ == -1 ? 0 : a.small_ % b.small_);
        return apply(a, b, [](const auto& x, const auto& y) { return Raw(x % y); });
    }
};

// --- Storage ---

void BigInt::setUnsigned(std::uint64_t v) { Ops::place(*this, Raw(v)); }

void BigInt::copyBig(const BigInt& o) {
    ::new (static_cast<void*>(bigBytes_)) Raw(Ops::raw(o));
    big_ = true;
}

void BigInt::moveBig(BigInt& o) noexcept {
    Ops::place(*this, std::move(Ops::raw(o)));
    // The moved-from value is 0, an int64 again.
    o.destroyBig();
    o.small_ = 0;
}

void BigInt::assignBig(const BigInt& o) {
    if (this == &o) return;
    if (!o.big_) {
        destroyBig();
        small_ = o.small_;
    } else if (big_) {
        Ops::raw(*this) = Ops::raw(o);
    } else {
        copyBig(o);
    }
}

void BigInt::moveAssignBig(BigInt& o) noexcept {
    if (this == &o) return;
    if (!o.big_) {
        destroyBig();
        small_ = o.small_;
        return;
    }
    if (big_) {
        Ops::raw(*this).swap(Ops::raw(o));
    } else {
        Ops::place(*this, std::move(Ops::raw(o)));
    }
    o.destroyBig();
    o.small_ = 0;
}

void BigInt::destroyBig() noexcept {
    if (!big_) return;
    Ops::raw(*this).~Raw();
    big_ = false;
    small_ = 0;
}

int BigInt::bigSign() const noexcept { return Ops::raw(*this).sign(); }

int BigInt::compareBig(const BigInt& a, const BigInt& b) noexcept {
    // A multiprecision value lies outside the int64 range, so against an int64 its sign decides.
    if (!a.big_) return -b.bigSign();
    if (!b.big_) return a.bigSign();
    return Ops::raw(a).compare(Ops::raw(b));
}

// --- Text ---

std::optional<BigInt> BigInt::tryParse(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        i = 1;
    }
    if (i == text.size()) return std::nullopt;
    for (std::size_t k = i; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    }
    // Up to 18 digits always fit in an int64.
    if (text.size() - i <= 18) {
        std::int64_t v = 0;
        for (std::size_t k = i; k < text.size(); ++k) v = v * 10 + (text[k] - '0');
        return BigInt(negative ? -v : v);
    }
    // Build from 18-digit chunks: exact and far quicker than digit by digit.
    Raw v = 0;
    static const std::uint64_t kPow10[] = {1ull,
                                           10ull,
                                           100ull,
                                           1000ull,
                                           10000ull,
                                           100000ull,
                                           1000000ull,
                                           10000000ull,
                                           100000000ull,
                                           1000000000ull,
                                           10000000000ull,
                                           100000000000ull,
                                           1000000000000ull,
                                           10000000000000ull,
                                           100000000000000ull,
                                           1000000000000000ull,
                                           10000000000000000ull,
                                           100000000000000000ull,
                                           1000000000000000000ull};
    while (i < text.size()) {
        std::size_t n = std::min<std::size_t>(18, text.size() - i);
        std::uint64_t chunk = 0;
        for (std::size_t k = 0; k < n; ++k) chunk = chunk * 10 + static_cast<std::uint64_t>(text[i + k] - '0');
        v *= kPow10[n];
        v += chunk;
        i += n;
    }
    if (negative) v = -v;
    return Ops::from(std::move(v));
}

BigInt BigInt::parse(std::string_view text) {
    auto r = tryParse(text);
    if (!r) throw std::invalid_argument("BigInt: '" + std::string(text) + "' is not an integer");
    return std::move(*r);
}

std::string BigInt::toString() const { return big_ ? Ops::raw(*this).str() : std::to_string(small_); }

int BigInt::decimalLength() const {
    if (big_) {
        std::string s = Ops::raw(*this).str();
        return static_cast<int>(s.size()) - (Ops::raw(*this).sign() < 0 ? 1 : 0);
    }
    int n = 1;
    for (std::uint64_t m = magnitude(small_); m >= 10; m /= 10) ++n;
    return n;
}

// --- Conversions ---

std::int64_t BigInt::toInt64() const {
    if (big_) throw std::overflow_error("BigInt: " + toString() + " does not fit in 64 bits");
    return small_;
}

std::int64_t BigInt::toInt64Saturated() const noexcept {
    if (!big_) return small_;
    return bigSign() < 0 ? Limits::min() : Limits::max();
}

double BigInt::toDouble() const {
    // The hardware conversion of a 64-bit integer rounds correctly.
    if (!big_) return static_cast<double>(small_);
    const Raw mag = boost::multiprecision::abs(Ops::raw(*this));
    const double sgn = Ops::raw(*this).sign() < 0 ? -1.0 : 1.0;
    std::size_t bits = boost::multiprecision::msb(mag) + 1;
    if (bits <= 64) return sgn * static_cast<double>(mag.convert_to<std::uint64_t>());
    if (bits > 1025) return sgn * std::numeric_limits<double>::infinity();
    // Keep 64 leading bits plus a sticky bit for everything below, so the one rounding to 53
    // bits done by the hardware is the correct one.
    std::size_t shift = bits - 64;
    Raw top = mag >> shift;
    bool sticky = (top << shift) != mag;
    std::uint64_t t = top.convert_to<std::uint64_t>();
    // Fold the sticky bit into bit 0 (bits 0..10 are below double precision anyway).
    if (sticky) t |= 1;
    // t has 64 significant bits; rounding t to a double first could double-round, so split.
    double hi = static_cast<double>(t >> 11 << 11);
    std::uint64_t low = t & 0x7FF;
    double r = hi + static_cast<double>(low);  // one correctly rounded addition
    return sgn * std::ldexp(r, static_cast<int>(shift));
}

std::optional<BigInt> BigInt::tryFromDouble(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    double t = std::trunc(v);
    if (t == 0.0) return BigInt();
    // [-2^63, 2^63): the integer converts exactly.
    if (t >= -0x1p63 && t < 0x1p63) return BigInt(static_cast<std::int64_t>(t));
    int exp = 0;
    double m = std::frexp(std::fabs(t), &exp);  // |t| = m * 2^exp, m in [0.5, 1)
    // 53-bit integer mantissa times a power of two: exact.
    auto mant = static_cast<std::uint64_t>(std::ldexp(m, 53));
    Raw r = mant;
    if (exp >= 53) {
        r <<= static_cast<unsigned>(exp - 53);
    } else {
        r >>= static_cast<unsigned>(53 - exp);
    }
    if (t < 0) r = -r;
    return Ops::from(std::move(r));
}

BigInt BigInt::fromDouble(double v, const BigInt& fallback) {
    auto r = tryFromDouble(v);
    return r ? std::move(*r) : fallback;
}

// --- Arithmetic ---

BigInt operator+(const BigInt& a, const BigInt& b) {
    std::int64_t r = 0;
    if (!a.big_ && !b.big_ && !__builtin_add_overflow(a.small_, b.small_, &r)) return BigInt(r);
    return BigInt::Ops::apply(a, b, [](const auto& x, const auto& y) { return Raw(x + y); });
}

BigInt operator-(const BigInt& a, const BigInt& b) {
    std::int64_t r = 0;
    if (!a.big_ && !b.big_ && !__builtin_sub_overflow(a.small_, b.small_, &r)) return BigInt(r);
    return BigInt::Ops::apply(a, b, [](const auto& x, const auto& y) { return Raw(x - y); });
}

BigInt operator*(const BigInt& a, const BigInt& b) {
    std::int64_t r = 0;
    if (!a.big_ && !b.big_ && !__builtin_mul_overflow(a.small_, b.small_, &r)) return BigInt(r);
    return BigInt::Ops::apply(a, b, [](const auto& x, const auto& y) { return Raw(x * y); });
}

BigInt operator/(const BigInt& a, const BigInt& b) {
    requireNonZero(b);
    return BigInt::Ops::quotient(a, b);
}

BigInt operator%(const BigInt& a, const BigInt& b) {
    requireNonZero(b);
    return BigInt::Ops::remainder(a, b);
}

BigInt BigInt::operator-() const {
    if (!big_ && small_ != Limits::min()) return BigInt(-small_);
    const Raw r = big_ ? Ops::raw(*this) : Raw(small_);
    return Ops::from(Raw(-r));
}

BigInt& BigInt::operator+=(const BigInt& o) {
    std::int64_t r = 0;
    if (!big_ && !o.big_ && !__builtin_add_overflow(small_, o.small_, &r)) {
        small_ = r;
    } else {
        Ops::update(*this, o, [](Raw& x, const auto& y) { x += y; });
    }
    return *this;
}

BigInt& BigInt::operator-=(const BigInt& o) {
    std::int64_t r = 0;
    if (!big_ && !o.big_ && !__builtin_sub_overflow(small_, o.small_, &r)) {
        small_ = r;
    } else {
        Ops::update(*this, o, [](Raw& x, const auto& y) { x -= y; });
    }
    return *this;
}

BigInt& BigInt::operator*=(const BigInt& o) {
    std::int64_t r = 0;
    if (!big_ && !o.big_ && !__builtin_mul_overflow(small_, o.small_, &r)) {
        small_ = r;
    } else {
        Ops::update(*this, o, [](Raw& x, const auto& y) { x *= y; });
    }
    return *this;
}

BigInt& BigInt::operator/=(const BigInt& o) { return *this = *this / o; }

BigInt& BigInt::operator%=(const BigInt& o) { return *this = *this % o; }

std::pair<BigInt, BigInt> BigInt::divMod(const BigInt& a, const BigInt& b) {
    requireNonZero(b);
    if (!a.big_ && !b.big_) return {Ops::quotient(a, b), Ops::remainder(a, b)};
    const Raw x = a.big_ ? Ops::raw(a) : Raw(a.small_);
    const Raw y = b.big_ ? Ops::raw(b) : Raw(b.small_);
    Raw q, r;
    boost::multiprecision::divide_qr(x, y, q, r);
    return {Ops::from(std::move(q)), Ops::from(std::move(r))};
}

BigInt BigInt::mulDiv(const BigInt& mul, const BigInt& div) const { return (*this * mul) / div; }

BigInt BigInt::abs() const { return sign() < 0 ? -*this : *this; }

double BigInt::ln() const {
    if (sign() < 0) return std::numeric_limits<double>::quiet_NaN();
    if (isZero()) return -std::numeric_limits<double>::infinity();
    if (!big_) return std::log(static_cast<double>(small_));
    std::size_t bits = boost::multiprecision::msb(Ops::raw(*this)) + 1;
    if (bits <= 1000) return std::log(toDouble());
    std::size_t shift = bits - 64;
    Raw top = Ops::raw(*this) >> shift;
    return std::log(static_cast<double>(top.convert_to<std::uint64_t>())) +
           static_cast<double>(shift) * std::log(2.0);
}

std::ostream& operator<<(std::ostream& os, const BigInt& v) { return os << v.toString(); }

}  // namespace rt
