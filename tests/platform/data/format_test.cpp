/*
 * Pins the exact text that Format produces for numbers, BigInts, patterns and placeholders. Tables
 * of value, pattern and expected string run through invariant() or through number() with an
 * explicit culture, and apply() is fed whole templates. The current culture is shared state: one
 * test switches it to French and the fixture puts the invariant one back, so the other expected
 * strings do not depend on test order.
 */
#include "platform/data/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace rt {
namespace {

// Group separator of Russian and French. It looks like a plain space in failure output but is
// U+00A0, so a mismatch between the two is hard to see.
const std::string kNbsp = "\u00A0";

// Restores the current culture after each test.
class FormatTest : public ::testing::Test {
protected:
    // setCulture() outlives a test. Left at French, apply("{0:F2}%", 27.5) would give "27,50%" and
    // ApplyPlaceholders would fail.
    void TearDown() override { Format::setCulture(NumberCulture::invariant()); }
};

TEST_F(FormatTest, N0GroupsPerLanguage) {
    struct Case {
        const char* lang;
        std::string expected;
    };
    const Case cases[] = {
        {"ko", "1,234,567"}, {"en", "1,234,567"}, {"ja", "1,234,567"}, {"zh-Hans", "1,234,567"},
        {"zh-Hant", "1,234,567"}, {"vi", "1.234.567"}, {"es", "1.234.567"},
        {"ru", "1" + kNbsp + "234" + kNbsp + "567"}, {"fr", "1" + kNbsp + "234" + kNbsp + "567"},
        {"xx", "1,234,567"},
    };
    for (const Case& c : cases) {
        NumberCulture culture = NumberCulture::forLanguage(c.lang);
        EXPECT_EQ(Format::number(1234567.0, "N0", culture), c.expected) << c.lang;
        EXPECT_EQ(Format::number(1234567, "N0", culture), c.expected) << c.lang;
    }
    NumberCulture fr = NumberCulture::forLanguage("fr");
    // N groups the digits and F does not, yet both take the decimal comma from the culture.
    EXPECT_EQ(Format::number(1234.5, "N2", fr), "1" + kNbsp + "234,50");
    EXPECT_EQ(Format::number(1234.5, "F2", fr), "1234,50");
    EXPECT_EQ(Format::number(999, "N0", fr), "999");
    EXPECT_EQ(Format::number(-1234, "N0", NumberCulture::forLanguage("vi")), "-1.234");
}

// A tie goes to the even digit, but only when the stored binary value is exactly a tie. 0.125 is
// one and gives 0.12, 0.375 gives 0.38; 2.675 is stored slightly below the tie and gives 2.67. A
// negative that rounds to zero loses its sign, so -0.4 prints "0".
TEST_F(FormatTest, RoundingIsHalfToEvenOnTheExactValue) {
    struct Case {
        double v;
        const char* fmt;
        const char* expected;
    };
    const Case cases[] = {
        {0.5, "N0", "0"},       {1.5, "N0", "2"},          {2.5, "N0", "2"},        {3.5, "N0", "4"},
        {-2.5, "N0", "-2"},     {1234.5, "N0", "1,234"},   {1235.5, "N0", "1,236"}, {-0.4, "N0", "0"},
        {0.125, "F2", "0.12"},  {0.375, "F2", "0.38"},     {27.5, "F2", "27.50"},   {2.675, "F2", "2.67"},
        {1.005, "F2", "1.00"},  {-0.001, "F2", "0.00"},    {0.25, "F1", "0.2"},     {0.75, "F1", "0.8"},
        {0.35, "F1", "0.3"},    {1.0005, "F3", "1.000"},   {2.0625, "F3", "2.062"}, {7.0, "F0", "7"},
        {12.0, "F2", "12.00"},  {1e21, "F2", "1000000000000000000000.00"},     {-3.14159, "F3", "-3.142"},
        {1234567.891, "N2", "1,234,567.89"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Format::invariant(c.v, c.fmt), c.expected) << c.v << " " << c.fmt;
    }
    // Exact float32 values are formatted as they are.
    EXPECT_EQ(Format::invariant(0.125f, "F2"), "0.12");
    // Nine decimals show the float's own value, about 0.10000000149, and not a double 0.1.
    EXPECT_EQ(Format::invariant(0.1f, "F9"), "0.100000001");
}

// A '0' prints a digit even when it is zero, a '#' drops it, and quoted text is copied. Rounding
// comes first: 1.96 with "0.#" becomes 2.0 and then prints "2", and 0.5 with "#.#" has no leading
// zero to show.
TEST_F(FormatTest, CustomPatterns) {
    struct Case {
        double v;
        const char* fmt;
        const char* expected;
    };
    const Case cases[] = {
        {0.25, "0.#", "0.2"},      {0.35, "0.#", "0.3"},        {1.0, "0.#", "1"},         {1.96, "0.#", "2"},
        {12.34, "0.#", "12.3"},    {-0.04, "0.#", "0"},         {-1.25, "0.#", "-1.2"},    {0.0, "0.#", "0"},
        {3.14159, "0.##", "3.14"}, {2.5, "0.##", "2.5"},        {1.005, "0.##", "1"},      {100.0, "0.##", "100"},
        {5.5, "00.00", "05.50"},   {123.456, "00.00", "123.46"}, {0.0, "00.00", "00.00"},  {7.0, "00", "07"},
        {1234567.0, "#,0", "1,234,567"}, {1234.5, "#,##0.00", "1,234.50"}, {0.5, "#.#", ".5"},
        {42.0, "0'x'", "42x"},     {3.0, "'Lv.'0", "Lv.3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Format::invariant(c.v, c.fmt), c.expected) << c.v << " " << c.fmt;
    }
    EXPECT_EQ(Format::number(1.5, "0.#", NumberCulture::forLanguage("vi")), "1,5");
    EXPECT_EQ(Format::invariant(5, "00"), "05");
    EXPECT_EQ(Format::invariant(-5, "00"), "-05");
}

TEST_F(FormatTest, IntegersAndBigIntsAreExact) {
    // Going through double would break this: the int64 maximum is not representable there and
    // would end in 808 instead of 807.
    EXPECT_EQ(Format::invariant(std::numeric_limits<std::int64_t>::max(), "N0"), "9,223,372,036,854,775,807");
    EXPECT_EQ(Format::invariant(std::numeric_limits<std::int64_t>::min(), "N0"), "-9,223,372,036,854,775,808");
    EXPECT_EQ(Format::invariant(std::numeric_limits<std::uint64_t>::max(), ""), "18446744073709551615");
    EXPECT_EQ(Format::invariant(42, "D5"), "00042");
    EXPECT_EQ(Format::invariant(42, "F2"), "42.00");

    // About 1e22, beyond uint64, so the digits have to come from BigInt itself.
    BigInt big = BigInt::parse("999999999999999999") * 10000;
    EXPECT_EQ(Format::invariant(big, "N0"), "9,999,999,999,999,999,990,000");
    EXPECT_EQ(Format::number(-big, "N0", NumberCulture::forLanguage("es")), "-9.999.999.999.999.999.990.000");
    EXPECT_EQ(Format::invariant(big, ""), "9999999999999999990000");
    EXPECT_EQ(Format::invariant(BigInt(0), "N0"), "0");
    EXPECT_EQ(Format::invariant(BigInt(5), "00"), "05");
}

TEST_F(FormatTest, GeneralFormIsShortestRoundTrip) {
    EXPECT_EQ(Format::invariant(0.1, ""), "0.1");
    EXPECT_EQ(Format::invariant(1.5f, ""), "1.5");
    // A float gets its own shortest form; widened to double first, it would print as
    // 0.10000000149011612.
    EXPECT_EQ(Format::invariant(0.1f, ""), "0.1");
    EXPECT_EQ(Format::invariant(100.0, "G"), "100");
    EXPECT_EQ(Format::invariant(123456789012345.0, ""), "123456789012345");
    // Fifteen digits still print in full, 1e15 switches to an exponent, and the exponent has at
    // least two digits, as in E-07.
    EXPECT_EQ(Format::invariant(1e15, ""), "1E+15");
    EXPECT_EQ(Format::invariant(1.25e-7, ""), "1.25E-07");
    EXPECT_EQ(Format::invariant(0.0001, ""), "0.0001");
    EXPECT_EQ(Format::invariant(-2.5, ""), "-2.5");
    EXPECT_EQ(Format::invariant(-0.0, ""), "0");
    EXPECT_EQ(Format::number(2.5, "", NumberCulture::forLanguage("fr")), "2,5");
    EXPECT_EQ(Format::invariant(std::nan(""), "F2"), "NaN");
    EXPECT_EQ(Format::invariant(-std::numeric_limits<double>::infinity(), "N0"), "-Infinity");
}

TEST_F(FormatTest, UnsupportedPatternsThrow) {
    for (const char* f : {"P2", "0%", "0;-0", "0.00E+0", "G5", "abc", "0,", "0.0.0", "'open"}) {
        EXPECT_THROW(Format::invariant(1.5, f), std::invalid_argument) << f;
    }
    EXPECT_THROW(Format::invariant(1.5, "D2"), std::invalid_argument);
}

TEST_F(FormatTest, CurrentCultureIsUsedByNumberAndApply) {
    Format::setCulture(NumberCulture::forLanguage("fr"));
    EXPECT_EQ(Format::number(12345, "N0"), "12" + kNbsp + "345");
    // 2.25 is an exact tie, so F1 gives 2.2, written here with the French comma.
    EXPECT_EQ(Format::apply("{0:F1} / {1:N0}", 2.25, 12345), "2,2 / 12" + kNbsp + "345");
    EXPECT_EQ(Format::applyInvariant("{0:F1}", 2.25), "2.2");
    EXPECT_EQ(Format::invariant(2.25, "F1"), "2.2");
}

TEST_F(FormatTest, ApplyPlaceholders) {
    EXPECT_EQ(Format::apply("{0:F2}%", 27.5), "27.50%");
    EXPECT_EQ(Format::apply("{0:00}:{1:00}:{2:00}", 1, 5, 59), "01:05:59");
    EXPECT_EQ(Format::apply("[DarkShop Discount] Item#{0} | Discount: {1}% | Gold: {2} -> {3} | Zirl: {4} -> {5}",
                            120003, 15, BigInt::parse("10000000000000000000"), BigInt(85), 300, 255),
              "[DarkShop Discount] Item#120003 | Discount: 15% | Gold: 10000000000000000000 -> 85 | Zirl: 300 -> 255");
    EXPECT_EQ(Format::apply("{1}{0}{1}", "a", std::string("b")), "bab");
    EXPECT_EQ(Format::apply("{{0}} {0}", true), "{0} True");
    EXPECT_EQ(Format::apply("no placeholders"), "no placeholders");
    // With one argument the sole valid index is 0, so "{1}" is out of range; a lone "}" is refused
    // too and has to be written doubled.
    for (const char* bad : {"{1}", "{a}", "{0", "}", "{}", "{-1}"}) {
        EXPECT_THROW(Format::apply(bad, 1), std::invalid_argument) << bad;
    }
}

TEST_F(FormatTest, ReplacePlaceholders) {
    EXPECT_EQ(Format::replace("Floor {TARGET} of {TARGET}", "{TARGET}", "3"), "Floor 3 of 3");
    // The closing brace is part of the search text, so "{TARGET0}" does not match.
    EXPECT_EQ(Format::replace("{TARGET0}/{TARGET}", "{TARGET}", "x"), "{TARGET0}/x");
    // Inserted text is not searched again; if it were, this call would not end.
    EXPECT_EQ(Format::replace("{NAME}", "{NAME}", "{NAME}{NAME}"), "{NAME}{NAME}");
    EXPECT_EQ(Format::replace("abc", "", "x"), "abc");
}

}  // namespace
}  // namespace rt
