#include "platform/data/big_int.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace rt {
namespace {

TEST(BigIntParse, AcceptsSignedDecimalAndFormatsCanonically) {
    struct Case {
        const char* text;
        const char* formatted;
    };
    const Case cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {"+0", "0"},
        {"7", "7"},
        {"+7", "7"},
        {"-7", "-7"},
        {"007", "7"},
        {"-000123", "-123"},
        {"9223372036854775807", "9223372036854775807"},
        {"9223372036854775808", "9223372036854775808"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"123456789012345678901234567890123456789", "123456789012345678901234567890123456789"},
    };
    for (const Case& c : cases) {
        auto v = BigInt::tryParse(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(v->toString(), c.formatted) << c.text;
    }
}

TEST(BigIntParse, RefusesAnythingButSignAndDigits) {
    const char* bad[] = {"", "+", "-", "--1", "+-1", " 1", "1 ", "1,000", "1.0", "1e5", "0x10", "12a", "١٢", "∞"};
    for (const char* t : bad) {
        EXPECT_FALSE(BigInt::tryParse(t).has_value()) << '"' << t << '"';
        EXPECT_THROW(BigInt::parse(t), std::invalid_argument) << '"' << t << '"';
    }
}

TEST(BigInt, DecimalLengthCountsDigitsOfTheMagnitude) {
    EXPECT_EQ(BigInt(0).decimalLength(), 1);
    EXPECT_EQ(BigInt(9).decimalLength(), 1);
    EXPECT_EQ(BigInt(-10).decimalLength(), 2);
    EXPECT_EQ(BigInt::parse("1000000000000000000000").decimalLength(), 22);
}

TEST(BigInt, Int64EdgesAndSaturation) {
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const std::int64_t min = std::numeric_limits<std::int64_t>::min();
    BigInt aboveMax = BigInt(max) + 1;
    BigInt belowMin = BigInt(min) - 1;

    EXPECT_EQ(aboveMax.toString(), "9223372036854775808");
    EXPECT_TRUE(BigInt(max).fitsInt64());
    EXPECT_TRUE(BigInt(min).fitsInt64());
    EXPECT_FALSE(aboveMax.fitsInt64());
    EXPECT_FALSE(belowMin.fitsInt64());

    EXPECT_EQ(BigInt(min).toInt64(), min);
    EXPECT_EQ(BigInt::parse("-9223372036854775808").toInt64(), min);
    EXPECT_THROW(aboveMax.toInt64(), std::overflow_error);
    EXPECT_EQ(aboveMax.toInt64Saturated(), max);
    EXPECT_EQ(belowMin.toInt64Saturated(), min);
    EXPECT_EQ(BigInt(-5).toInt64Saturated(), -5);
}

TEST(BigInt, ProductsBeyond64BitsAreExact) {
    BigInt a = BigInt::parse("999999999999999999");
    BigInt p = a * 10000;
    EXPECT_EQ(p.toString(), "9999999999999999990000");
    EXPECT_FALSE(p.fitsInt64());
    EXPECT_EQ(p / 10000, a);
    EXPECT_EQ((BigInt(std::numeric_limits<std::int64_t>::max()) * 2).toString(), "18446744073709551614");
}

TEST(BigInt, DivisionTruncatesTowardZero) {
    struct Case {
        long long a, b, q, r;
    };
    const Case cases[] = {
        {7, 2, 3, 1}, {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1}, {6, 3, 2, 0}, {-1, 5, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BigInt(c.a) / BigInt(c.b), BigInt(c.q)) << c.a << "/" << c.b;
        EXPECT_EQ(BigInt(c.a) % BigInt(c.b), BigInt(c.r)) << c.a << "%" << c.b;
        auto [q, r] = BigInt::divMod(c.a, c.b);
        EXPECT_EQ(q, BigInt(c.q));
        EXPECT_EQ(r, BigInt(c.r));
    }
    EXPECT_THROW(BigInt(1) / 0, std::domain_error);
    EXPECT_THROW(BigInt(1) % 0, std::domain_error);
    EXPECT_THROW(BigInt::divMod(1, 0), std::domain_error);
}

TEST(BigInt, ArithmeticAndComparison) {
    BigInt a = BigInt::parse("100000000000000000000");
    BigInt b = BigInt::parse("-99999999999999999999");
    EXPECT_EQ((a + b).toString(), "1");
    EXPECT_EQ((a - b).toString(), "199999999999999999999");
    EXPECT_EQ((-a).toString(), "-100000000000000000000");
    EXPECT_LT(b, a);
    EXPECT_GT(a, BigInt(std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(BigInt(5), 5);
    EXPECT_LT(BigInt(-3), 2);
    BigInt c = 10;
    c += 5;
    c *= 3;
    c -= 1;
    c /= 4;
    EXPECT_EQ(c, 11);
    EXPECT_EQ(BigInt(-12).abs(), 12);
    EXPECT_EQ(BigInt(-12).sign(), -1);
    EXPECT_TRUE(BigInt().isZero());
}

TEST(BigInt, MulDivTakesAPercentWithTruncation) {
    EXPECT_EQ(BigInt(1999).mulDiv(15, 100), 299);  // 299.85 truncated
    EXPECT_EQ(BigInt(-1999).mulDiv(15, 100), -299);
    EXPECT_EQ(BigInt::parse("999999999999999999").mulDiv(250, 100).toString(), "2499999999999999997");
}

TEST(BigInt, DoubleConversionTruncatesAndGuardsNonFinite) {
    EXPECT_EQ(BigInt::fromDouble(2.9), 2);
    EXPECT_EQ(BigInt::fromDouble(-2.9), -2);
    EXPECT_EQ(BigInt::fromDouble(-0.5), 0);
    EXPECT_EQ(BigInt::fromDouble(1e20).toString(), "100000000000000000000");
    EXPECT_EQ(BigInt::fromDouble(9007199254740993.0).toString(), "9007199254740992");
    EXPECT_EQ(BigInt::fromDouble(std::ldexp(1.0, 100)).toString(), "1267650600228229401496703205376");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(BigInt::tryFromDouble(nan).has_value());
    EXPECT_FALSE(BigInt::tryFromDouble(inf).has_value());
    EXPECT_FALSE(BigInt::tryFromDouble(-inf).has_value());
    EXPECT_EQ(BigInt::fromDouble(nan), 0);
    EXPECT_EQ(BigInt::fromDouble(inf, 42), 42);

    EXPECT_EQ(BigInt(12345).toDouble(), 12345.0);
    EXPECT_EQ(BigInt::parse("-100000000000000000000").toDouble(), -1e20);
    // 2^64 + 1 and 2^80 + 2^27 + 1 round to the nearest double, not down.
    EXPECT_EQ((BigInt::fromDouble(std::ldexp(1.0, 64)) + 1).toDouble(), std::ldexp(1.0, 64));
    BigInt justAboveHalf = BigInt::fromDouble(std::ldexp(1.0, 80)) + BigInt::fromDouble(std::ldexp(1.0, 27)) + 1;
    EXPECT_EQ(justAboveHalf.toDouble(), std::ldexp(1.0, 80) + std::ldexp(1.0, 28));
    BigInt huge = BigInt(1);
    for (int i = 0; i < 1100; ++i) huge *= 2;
    EXPECT_EQ(huge.toDouble(), inf);
    EXPECT_EQ((-huge).toDouble(), -inf);
}

TEST(BigInt, NaturalLog) {
    EXPECT_DOUBLE_EQ(BigInt(1).ln(), 0.0);
    EXPECT_NEAR(BigInt(1000).ln(), std::log(1000.0), 1e-12);
    BigInt big = BigInt(1);
    for (int i = 0; i < 2000; ++i) big *= 2;  // beyond the double range
    EXPECT_NEAR(big.ln(), 2000 * std::log(2.0), 1e-9);
    EXPECT_EQ(BigInt(0).ln(), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(BigInt(-1).ln()));
}

}  // namespace
}  // namespace rt
