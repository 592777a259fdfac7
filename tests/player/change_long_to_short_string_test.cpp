/*
 * Checks the texts that two number shorteners give for large amounts. Two tables of digit strings
 * feed one parameterized test, which parses each string into a BigInt, compares its three-decimal
 * form, and repeats the check through the 64-bit overload where the value fits. A second suite
 * covers the five-digit form, with two decimals and 64-bit input. The expected texts also fix that
 * spare decimals are cut, not rounded.
 */
#include "player/change_long_to_short_string.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "support/case_name.h"

namespace game {
namespace {

rt::BigInt Big(const char* digits) { return rt::BigInt::parse(digits); }

struct UnitCase {
    const char* name;
    // Held as text because cases such as 10^30 do not fit an integer literal.
    const char* value;  // decimal digits, any size
    const char* text;
};

// A unit spans three digits: 12345678 is 12 whole millions with 345678 left over, cut to .345. V
// has no successor, so 10^30 / 10^21 leaves a whole part of 1000000000.
const UnitCase kUnitExamples[] = {
    {"Zero", "0", "0"},
    {"BelowOneThousand", "999", "999"},
    {"NegativeKeepsItsDigits", "-5000", "-5000"},
    {"OneThousand", "1000", "1.000 K"},
    {"ThousandsWithFraction", "1005", "1.005 K"},
    {"JustBelowTwoThousand", "1999", "1.999 K"},
    {"LargestThousands", "999999", "999.999 K"},
    {"OneMillion", "1000000", "1.000 M"},
    {"Millions", "12345678", "12.345 M"},
    {"Trillions", "1234567890123", "1.234 T"},
    {"LargestInt64", "9223372036854775807", "9.223 R"},
    {"HundredsOfR", "100000000000000000000", "100.000 R"},
    {"UnitV", "1234567000000000000000", "1.234 V"},
    {"BeyondTheLastUnit", "1000000000000000000000000000000", "1000000000.000 V"},
};

// Values next to a unit change: 999999999999999 still reads as T, and one more gives 1.000 Q. A
// negative value stays plain even at the 64-bit limit.
const UnitCase kUnitBoundaries[] = {
    {"SmallestInt64", "-9223372036854775808", "-9223372036854775808"},
    {"OneBillion", "1000000000", "1.000 B"},
    {"LargestT", "999999999999999", "999.999 T"},
    {"OneQ", "1000000000000000", "1.000 Q"},
    // one above the largest 64-bit value still takes unit "R"
    {"OneAboveLargestInt64", "9223372036854775808", "9.223 R"},
    {"LargestR", "999999999999999999999", "999.999 R"},
    {"OneV", "1000000000000000000000", "1.000 V"},
    // a whole part beyond 64 bits keeps every digit
    {"WholePartBeyond64Bits", "123456789012345678901234567890000000000000", "123456789012345678901.234 V"},
};

class UnitForm : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UnitForm, Text) {
    const rt::BigInt v = Big(GetParam().value);
    EXPECT_EQ(ChangeLongToShortString::GetString(v), GetParam().text);
    // the 64-bit form gives the same text for every value it can hold
    if (v.fitsInt64()) {
        EXPECT_EQ(ChangeLongToShortString::GetString(v.toInt64()), GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, UnitForm, ::testing::ValuesIn(kUnitExamples), test_support::CaseName{});
INSTANTIATE_TEST_SUITE_P(Boundaries, UnitForm, ::testing::ValuesIn(kUnitBoundaries), test_support::CaseName{});

struct FiveDigitCase {
    const char* name;
    std::int64_t value;
    const char* text;
};

class FiveDigitForm : public ::testing::TestWithParam<FiveDigitCase> {};

TEST_P(FiveDigitForm, Text) {
    EXPECT_EQ(ChangeLongToShortString::GetFiveDigitUnitString(GetParam().value), GetParam().text);
}

// A number stays plain up to 9999 in size and keeps its unit up to 9999.99, so 9999999 is still K
// and 10000000 becomes 10.00M. Negative numbers are shortened here too, cut toward zero.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, FiveDigitForm,
    ::testing::Values(FiveDigitCase{"FourDigits", 9999, "9999"}, FiveDigitCase{"NegativeFourDigits", -9999, "-9999"},
                      FiveDigitCase{"TenThousand", 10000, "10.00K"}, FiveDigitCase{"Thousands", 12345, "12.34K"},
                      FiveDigitCase{"NegativeThousands", -12345, "-12.34K"},
                      FiveDigitCase{"LargestThousands", 9999999, "9999.99K"},
                      FiveDigitCase{"TenMillion", 10000000, "10.00M"},
                      FiveDigitCase{"Billions", 123456789012, "123.45B"},
                      FiveDigitCase{"SmallestInt64", std::numeric_limits<std::int64_t>::min(), "-9223.37Q"}),
    test_support::CaseName{});

// Q is the last unit reached: the next would start at 10^19, above the 64-bit maximum of about
// 9.22 x 10^18.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, FiveDigitForm,
    ::testing::Values(FiveDigitCase{"Zero", 0, "0"}, FiveDigitCase{"OneThousandStaysPlain", 1000, "1000"},
                      FiveDigitCase{"FractionIsCutNotRounded", 10005, "10.00K"},
                      FiveDigitCase{"SecondDecimalKept", 10090, "10.09K"},
                      FiveDigitCase{"LargestT", 9'999'999'999'999'999, "9999.99T"},
                      FiveDigitCase{"TenQ", 10'000'000'000'000'000, "10.00Q"},
                      FiveDigitCase{"LargestInt64", std::numeric_limits<std::int64_t>::max(), "9223.37Q"}),
    test_support::CaseName{});

}  // namespace
}  // namespace game
