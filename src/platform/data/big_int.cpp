#include "platform/data/big_int.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace rt {

namespace {

const BigInt::Raw& int64Min() {
    static const BigInt::Raw v(std::numeric_limits<std::int64_t>::min());
    return v;
}
const BigInt::Raw& int64Max() {
    static const BigInt::Raw v(std::numeric_limits<std::int64_t>::max());
    return v;
}

void requireNonZero(const BigInt& d) {
    if (d.isZero()) throw std::domain_error("BigInt: division by zero");
}

}  // namespace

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
    return BigInt(std::move(v));
}

BigInt BigInt::parse(std::string_view text) {
    auto r = tryParse(text);
    if (!r) throw std::invalid_argument("BigInt: '" + std::string(text) + "' is not an integer");
    return std::move(*r);
}

std::string BigInt::toString() const { return v_.str(); }

int BigInt::decimalLength() const {
    std::string s = v_.str();
    return static_cast<int>(s.size()) - (v_.sign() < 0 ? 1 : 0);
}

bool BigInt::fitsInt64() const { return v_ >= int64Min() && v_ <= int64Max(); }

std::int64_t BigInt::toInt64() const {
    if (!fitsInt64()) throw std::overflow_error("BigInt: " + toString() + " does not fit in 64 bits");
    return v_.convert_to<std::int64_t>();
}

std::int64_t BigInt::toInt64Saturated() const {
    if (v_ < int64Min()) return std::numeric_limits<std::int64_t>::min();
    if (v_ > int64Max()) return std::numeric_limits<std::int64_t>::max();
    return v_.convert_to<std::int64_t>();
}

double BigInt::toDouble() const {
    if (v_.is_zero()) return 0.0;
    Raw mag = boost::multiprecision::abs(v_);
    const double sgn = v_.sign() < 0 ? -1.0 : 1.0;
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
    return BigInt(std::move(r));
}

BigInt BigInt::fromDouble(double v, const BigInt& fallback) {
    auto r = tryFromDouble(v);
    return r ? std::move(*r) : fallback;
}

BigInt operator/(const BigInt& a, const BigInt& b) {
    requireNonZero(b);
    return BigInt(BigInt::Raw(a.v_ / b.v_));
}

BigInt operator%(const BigInt& a, const BigInt& b) {
    requireNonZero(b);
    return BigInt(BigInt::Raw(a.v_ % b.v_));
}

std::pair<BigInt, BigInt> BigInt::divMod(const BigInt& a, const BigInt& b) {
    requireNonZero(b);
    Raw q, r;
    boost::multiprecision::divide_qr(a.v_, b.v_, q, r);
    return {BigInt(std::move(q)), BigInt(std::move(r))};
}

BigInt BigInt::mulDiv(const BigInt& mul, const BigInt& div) const { return (*this * mul) / div; }

double BigInt::ln() const {
    if (v_.sign() < 0) return std::numeric_limits<double>::quiet_NaN();
    if (v_.is_zero()) return -std::numeric_limits<double>::infinity();
    std::size_t bits = boost::multiprecision::msb(v_) + 1;
    if (bits <= 1000) return std::log(toDouble());
    std::size_t shift = bits - 64;
    Raw top = v_ >> shift;
    return std::log(static_cast<double>(top.convert_to<std::uint64_t>())) +
           static_cast<double>(shift) * std::log(2.0);
}

std::ostream& operator<<(std::ostream& os, const BigInt& v) { return os << v.toString(); }

}  // namespace rt
