/*
 * Checks an integer of unlimited size against exact decimal text: parsing, arithmetic, conversion
 * to int64 and double, and logarithm. The later part concentrates on the edges of the int64 range,
 * where a value changes between inline and heap storage. There a shared helper compares each
 * result with the parse of its expected text and with its two neighbours, so a value kept in the
 * wrong form shows up as a failed comparison. Parameterised cases run the same operands through
 * the plain operator, the compound assignment and divMod.
 */
#include "platform/data/big_int.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "support/case_name.h"

namespace rt {
namespace {

TEST(BigIntParse, AcceptsSignedDecimalAndFormatsCanonically) {
    struct Case {
        const char* text;
        const char* formatted;
    };
    // Signs on zero and leading zeros vanish in the output, so equal values have one text. The
    // long entries sit on both sides of the int64 limits and far beyond them.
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
    // Spaces, separators, exponents, prefixes and digits of other scripts are all refused; nothing
    // is skipped or trimmed. tryParse reports this with an empty optional, parse by throwing.
    const char* bad[] = {"", "+", "-", "--1", "+-1", " 1", "1 ", "1,000", "1.0", "1e5", "0x10", "12a", "١٢", "∞"};
    for (const char* t : bad) {
        EXPECT_FALSE(BigInt::tryParse(t).has_value()) << '"' << t << '"';
        EXPECT_THROW(BigInt::parse(t), std::invalid_argument) << '"' << t << '"';
    }
}

TEST(BigInt, DecimalLengthCountsDigitsOfTheMagnitude) {
    EXPECT_EQ(BigInt(0).decimalLength(), 1);
    EXPECT_EQ(BigInt(9).decimalLength(), 1);
    // The minus sign is not counted, and zero has one digit.
    EXPECT_EQ(BigInt(-10).decimalLength(), 2);
    EXPECT_EQ(BigInt::parse("1000000000000000000000").decimalLength(), 22);
}

TEST(BigInt, Int64EdgesAndSaturation) {
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const std::int64_t min = std::numeric_limits<std::int64_t>::min();
    // The limit is converted before the 1 is added. Adding in int64 would overflow, which is
    // undefined behaviour.
    BigInt aboveMax = BigInt(max) + 1;
    BigInt belowMin = BigInt(min) - 1;

    EXPECT_EQ(aboveMax.toString(), "9223372036854775808");
    EXPECT_TRUE(BigInt(max).fitsInt64());
    EXPECT_TRUE(BigInt(min).fitsInt64());
    EXPECT_FALSE(aboveMax.fitsInt64());
    EXPECT_FALSE(belowMin.fitsInt64());

    // The magnitude of min is 2^63, one more than max, so it cannot be built as a positive int64
    // and then negated. This value needs its own check.
    EXPECT_EQ(BigInt(min).toInt64(), min);
    EXPECT_EQ(BigInt::parse("-9223372036854775808").toInt64(), min);
    // The plain conversion throws outside the range, while the saturating one returns the nearer
    // limit.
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
    // Dividing the 22 digit product gives back the 18 digit factor, so no low digits were lost on
    // the way.
    EXPECT_EQ(p / 10000, a);
    EXPECT_EQ((BigInt(std::numeric_limits<std::int64_t>::max()) * 2).toString(), "18446744073709551614");
}

TEST(BigInt, DivisionTruncatesTowardZero) {
    struct Case {
        long long a, b, q, r;
    };
    // The quotient is cut towards zero and the remainder takes the sign of the dividend: -7 / 2
    // gives -3 and -1, since -3 * 2 - 1 = -7. The last entry has a zero quotient, so only the
    // remainder carries the sign.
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
    // A zero divisor gives an exception in all three forms, unlike built-in integers, where it is
    // undefined.
    EXPECT_THROW(BigInt(1) / 0, std::domain_error);
    EXPECT_THROW(BigInt(1) % 0, std::domain_error);
    EXPECT_THROW(BigInt::divMod(1, 0), std::domain_error);
}

TEST(BigInt, ArithmeticAndComparison) {
    BigInt a = BigInt::parse("100000000000000000000");
    BigInt b = BigInt::parse("-99999999999999999999");
    // Both operands have at least 20 digits, yet they cancel down to 1.
    EXPECT_EQ((a + b).toString(), "1");
    EXPECT_EQ((a - b).toString(), "199999999999999999999");
    EXPECT_EQ((-a).toString(), "-100000000000000000000");
    EXPECT_LT(b, a);
    EXPECT_GT(a, BigInt(std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(BigInt(5), 5);
    EXPECT_LT(BigInt(-3), 2);
    // The steps are 10, 15, 45, 44 and 11.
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
    // The cut is towards zero for negative values as well; rounding down would give -300.
    EXPECT_EQ(BigInt(-1999).mulDiv(15, 100), -299);
    // The product 249999999999999999750 exceeds int64 although the result fits, so the
    // multiplication must not be done in 64 bits. The exact quotient ends in 7.5 and is cut to 7.
    EXPECT_EQ(BigInt::parse("999999999999999999").mulDiv(250, 100).toString(), "2499999999999999997");
}

TEST(BigInt, DoubleConversionTruncatesAndGuardsNonFinite) {
    EXPECT_EQ(BigInt::fromDouble(2.9), 2);
    EXPECT_EQ(BigInt::fromDouble(-2.9), -2);
    EXPECT_EQ(BigInt::fromDouble(-0.5), 0);
    EXPECT_EQ(BigInt::fromDouble(1e20).toString(), "100000000000000000000");
    // The literal is 2^53 + 1, which a double cannot hold. It is already rounded to the even
    // neighbour before the call.
    EXPECT_EQ(BigInt::fromDouble(9007199254740993.0).toString(), "9007199254740992");
    EXPECT_EQ(BigInt::fromDouble(std::ldexp(1.0, 100)).toString(), "1267650600228229401496703205376");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(BigInt::tryFromDouble(nan).has_value());
    EXPECT_FALSE(BigInt::tryFromDouble(inf).has_value());
    EXPECT_FALSE(BigInt::tryFromDouble(-inf).has_value());
    // Values that are not finite give the fallback, which is 0 unless the second argument names
    // another.
    EXPECT_EQ(BigInt::fromDouble(nan), 0);
    EXPECT_EQ(BigInt::fromDouble(inf, 42), 42);

    EXPECT_EQ(BigInt(12345).toDouble(), 12345.0);
    EXPECT_EQ(BigInt::parse("-100000000000000000000").toDouble(), -1e20);
    // 2^64 + 1 and 2^80 + 2^27 + 1 round to the nearest double, not down.
    EXPECT_EQ((BigInt::fromDouble(std::ldexp(1.0, 64)) + 1).toDouble(), std::ldexp(1.0, 64));
    // Doubles near 2^80 are 2^28 apart, so 2^27 is exactly half a step and the extra 1 tips it
    // upwards. A conversion that dropped the low bits first would see a tie and round to the even
    // 2^80.
    BigInt justAboveHalf = BigInt::fromDouble(std::ldexp(1.0, 80)) + BigInt::fromDouble(std::ldexp(1.0, 27)) + 1;
    EXPECT_EQ(justAboveHalf.toDouble(), std::ldexp(1.0, 80) + std::ldexp(1.0, 28));
    BigInt huge = BigInt(1);
    // 2^1100 lies above the largest double, which is just under 2^1024, so the conversion gives
    // infinity with the sign of the value.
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


// --- Storage: a value inside the int64 range is held inline, one outside it on the heap ---

constexpr const char* kMax = "9223372036854775807";
// Together with the constants around it this gives the last value inside and the first outside the
// int64 range, on either side.
constexpr const char* kMin = "-9223372036854775808";
constexpr const char* kAboveMax = "9223372036854775808";
constexpr const char* kBelowMin = "-9223372036854775809";
constexpr const char* kTwoTo64 = "18446744073709551616";

// The value must equal the parse of its text and order between its neighbours, whichever
// storage each side uses.
void ExpectValue(const BigInt& v, const char* text) {
    const BigInt expected = BigInt::parse(text);
    EXPECT_EQ(v.toString(), text);
    EXPECT_EQ(v, expected);
    EXPECT_TRUE((v <=> expected) == 0);
    // At a border the neighbour uses the other storage: for the largest int64, expected + 1 is on
    // the heap while v is inline. These two lines therefore also test comparison across storages.
    EXPECT_LT(v, expected + 1);
    EXPECT_GT(v, expected - 1);
    // The range is worked out by comparison and not by calling fitsInt64, so the two ways check
    // each other.
    const bool inRange = expected >= BigInt(std::numeric_limits<std::int64_t>::min()) &&
                         expected <= BigInt(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(v.fitsInt64(), inRange) << text;
}

struct BorderCase {
    const char* name;
    const char* a;
    char op;
    const char* b;
    const char* result;
};

class BigIntBorder : public ::testing::TestWithParam<BorderCase> {};

TEST_P(BigIntBorder, OperatorAndCompoundAssignmentGiveTheExactValue) {
    const BorderCase& c = GetParam();
    const BigInt a = BigInt::parse(c.a);
    const BigInt b = BigInt::parse(c.b);
    // Works on a copy, so that a and b can be compared with their texts afterwards.
    BigInt compound = a;
    BigInt result;
    switch (c.op) {
        case '+':
            result = a + b;
            compound += b;
            break;
        case '-':
            result = a - b;
            compound -= b;
            break;
        case '*':
            result = a * b;
            compound *= b;
            break;
        case '/':
            result = a / b;
            compound /= b;
            break;
        case '%':
            result = a % b;
            compound %= b;
            break;
        default:
            // FAIL also returns from the test, so the checks below never see an unset result.
            FAIL() << "unknown operator " << c.op;
    }
    ExpectValue(result, c.result);
    ExpectValue(compound, c.result);
    EXPECT_EQ(a, BigInt::parse(c.a)) << "the operands stay as they were";
    EXPECT_EQ(b, BigInt::parse(c.b));
    if (c.op == '/' || c.op == '%') {
        auto [q, r] = BigInt::divMod(a, b);
        // Division cases state only the quotient and remainder cases only the remainder. The next
        // line checks both together: q * b + r must give a again.
        EXPECT_EQ(c.op == '/' ? q : r, BigInt::parse(c.result));
        EXPECT_EQ(q * b + r, a);
    }
}

// The rows cross the border in both directions, and some stay on one side. Two are special for
// int64: min / -1 is 2^63, one more than max, and min % -1 is undefined for the built-in type
// although the answer is simply 0. Others pair a small operand with a big one, such as max / 2^64
// = 0.
INSTANTIATE_TEST_SUITE_P(
    Table, BigIntBorder,
    ::testing::Values(BorderCase{"max plus one leaves 64 bits", kMax, '+', "1", kAboveMax},
                      BorderCase{"above max minus one comes back", kAboveMax, '-', "1", kMax},
                      BorderCase{"min minus one leaves 64 bits", kMin, '-', "1", kBelowMin},
                      BorderCase{"below min plus one comes back", kBelowMin, '+', "1", kMin},
                      BorderCase{"zero minus above max lands on min", "0", '-', kAboveMax, kMin},
                      BorderCase{"big sum that cancels", "100000000000000000000", '+', "-99999999999999999999", "1"},
                      BorderCase{"product beyond 64 bits", "4294967296", '*', "4294967296", kTwoTo64},
                      BorderCase{"min times minus one", kMin, '*', "-1", kAboveMax},
                      BorderCase{"big times zero", kTwoTo64, '*', "0", "0"},
                      BorderCase{"above max times minus one lands on min", kAboveMax, '*', "-1", kMin},
                      BorderCase{"big divided back into 64 bits", kTwoTo64, '/', "4294967296", "4294967296"},
                      BorderCase{"min divided by minus one", kMin, '/', "-1", kAboveMax},
                      BorderCase{"small divided by big", kMax, '/', kTwoTo64, "0"},
                      BorderCase{"big quotient stays big", "36893488147419103232", '/', "2", kTwoTo64},
                      BorderCase{"min remainder of minus one", kMin, '%', "-1", "0"},
                      BorderCase{"big remainder is small", "18446744073709551617", '%', "10", "7"},
                      BorderCase{"big remainder keeps the dividend's sign", "-18446744073709551617", '%', "10", "-7"},
                      BorderCase{"small remainder of big", "-5", '%', kTwoTo64, "-5"}),
    test_support::CaseName{});

TEST(BigIntStorage, NegationAndAbsoluteValueAtTheBorder) {
    const BigInt min = BigInt::parse(kMin);
    ExpectValue(-min, kAboveMax);
    // Negating twice goes out to the heap and must come back to the inline form.
    ExpectValue(-(-min), kMin);
    ExpectValue(min.abs(), kAboveMax);
    ExpectValue(BigInt::parse(kBelowMin).abs(), "9223372036854775809");
    EXPECT_EQ(BigInt::parse(kAboveMax).sign(), 1);
    EXPECT_EQ(BigInt::parse(kBelowMin).sign(), -1);
    // The magnitude is 2^63 + 1, so the value is clamped to min by its sign.
    EXPECT_EQ(BigInt::parse(kBelowMin).toInt64Saturated(), std::numeric_limits<std::int64_t>::min());
}

TEST(BigIntStorage, IntegersOfEveryWidthAndTheirTextFormsAgree) {
    ExpectValue(BigInt(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    // As unsigned this is 2^63. Read as a signed number, the same bits would be min, so the
    // constructor has to respect the type it is given.
    ExpectValue(BigInt(std::uint64_t{1} << 63), kAboveMax);
    ExpectValue(BigInt(std::numeric_limits<std::uint32_t>::max()), "4294967295");
    ExpectValue(BigInt(static_cast<short>(-7)), "-7");
    // Text of up to 18 digits and longer text that still fits end up the same.
    ExpectValue(BigInt::parse("-0000000000000000000000000012"), "-12");
    // Leading zeros must not decide the storage: the text is longer than any int64, but its value
    // is still max.
    ExpectValue(BigInt::parse("00000000000000000009223372036854775807"), kMax);
    // -2^63 is exactly min and fits, whereas +2^63 is one above max and does not.
    ExpectValue(BigInt::fromDouble(-std::ldexp(1.0, 63)), kMin);
    ExpectValue(BigInt::fromDouble(std::ldexp(1.0, 63)), kAboveMax);
}

// Copies and moves between every pair of storages: inline and heap, either side.
TEST(BigIntStorage, CopiesAndMovesAreIndependentValues) {
    // The first three values are inline, the last two on the heap, so the nested loops cover all
    // four pairings.
    const std::vector<const char*> values = {"0", "42", kMin, kAboveMax, "-1000000000000000000000000000000"};
    for (const char* from : values) {
        SCOPED_TRACE(from);
        const BigInt source = BigInt::parse(from);

        BigInt copy(source);
        ExpectValue(copy, from);
        // Changing the copy must leave the source alone, which would fail if both shared one heap
        // block.
        copy += 1;
        ExpectValue(source, from);

        BigInt moveSource = source;
        BigInt moved(std::move(moveSource));
        ExpectValue(moved, from);
        moveSource = 5;  // a moved-from value takes a new one
        ExpectValue(moveSource, "5");

        for (const char* to : values) {
            SCOPED_TRACE(to);
            BigInt assigned = BigInt::parse(to);
            // The target already holds a value, so assignment has to replace the old storage with
            // the kind the source needs.
            assigned = source;
            ExpectValue(assigned, from);
            assigned -= 1;
            ExpectValue(source, from);

            BigInt moveAssigned = BigInt::parse(to);
            BigInt donor = source;
            moveAssigned = std::move(donor);
            ExpectValue(moveAssigned, from);
            // The donor was moved from and its content is not read before this. It must be able to
            // take a new value of either storage.
            donor = BigInt::parse(to);
            ExpectValue(donor, to);
        }
    }
}

TEST(BigIntStorage, AssignmentAndArithmeticWithItself) {
    for (const char* text : {"-12", kMax, kMin, kTwoTo64, "-36893488147419103232"}) {
        SCOPED_TRACE(text);
        const BigInt start = BigInt::parse(text);
        BigInt v = start;
        BigInt& alias = v;
        // With heap storage, releasing the target before reading the source would destroy the
        // value, because both are the same object.
        v = alias;
        ExpectValue(v, text);
        // Stricter than the usual promise of the standard library, where a self-move may leave any
        // valid value: here the number must survive.
        v = std::move(alias);
        ExpectValue(v, text);

        BigInt sum = start;
        // The operand is also the target, so the operator must not overwrite digits that it still
        // has to read.
        sum += sum;
        EXPECT_EQ(sum, start * 2);
        BigInt difference = start;
        difference -= difference;
        EXPECT_TRUE(difference.isZero());
        // A heap value minus itself is zero, which must count as an int64 value again.
        EXPECT_TRUE(difference.fitsInt64());
        BigInt square = start;
        square *= square;
        EXPECT_EQ(square, start * start);
        EXPECT_EQ(square / start, start);
        BigInt quotient = start;
        // None of the texts is zero, so dividing a value by itself is defined and gives 1, with
        // remainder 0.
        quotient /= quotient;
        EXPECT_EQ(quotient, 1);
        BigInt remainder = start;
        remainder %= remainder;
        EXPECT_TRUE(remainder.isZero());
    }
}

}  // namespace
}  // namespace rt
