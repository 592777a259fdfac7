#include "player/change_long_to_short_string.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace game {
namespace {

rt::BigInt Big(const char* digits) { return rt::BigInt::parse(digits); }

struct UnitCase {
    const char* value;  // decimal digits, any size
    const char* text;
};

const UnitCase kUnitExamples[] = {
    {"0", "0"},
    {"999", "999"},
    {"-5000", "-5000"},
    {"1000", "1.000 K"},
    {"1005", "1.005 K"},
    {"1999", "1.999 K"},
    {"999999", "999.999 K"},
    {"1000000", "1.000 M"},
    {"12345678", "12.345 M"},
    {"1234567890123", "1.234 T"},
    {"9223372036854775807", "9.223 R"},
    {"100000000000000000000", "100.000 R"},
    {"1234567000000000000000", "1.234 V"},
    {"1000000000000000000000000000000", "1000000000.000 V"},
};

const UnitCase kUnitBoundaries[] = {
    {"-9223372036854775808", "-9223372036854775808"},
    {"1000000000", "1.000 B"},
    {"999999999999999", "999.999 T"},
    {"1000000000000000", "1.000 Q"},
    // one above the largest 64-bit value still takes unit "R"
    {"9223372036854775808", "9.223 R"},
    {"999999999999999999999", "999.999 R"},
    {"1000000000000000000000", "1.000 V"},
    // a whole part beyond 64 bits keeps every digit
    {"123456789012345678901234567890000000000000", "123456789012345678901.234 V"},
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

INSTANTIATE_TEST_SUITE_P(WorkedExamples, UnitForm, ::testing::ValuesIn(kUnitExamples));
INSTANTIATE_TEST_SUITE_P(Boundaries, UnitForm, ::testing::ValuesIn(kUnitBoundaries));

struct FiveDigitCase {
    std::int64_t value;
    const char* text;
};

class FiveDigitForm : public ::testing::TestWithParam<FiveDigitCase> {};

TEST_P(FiveDigitForm, Text) {
    EXPECT_EQ(ChangeLongToShortString::GetFiveDigitUnitString(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, FiveDigitForm,
    ::testing::Values(FiveDigitCase{9999, "9999"}, FiveDigitCase{-9999, "-9999"}, FiveDigitCase{10000, "10.00K"},
                      FiveDigitCase{12345, "12.34K"}, FiveDigitCase{-12345, "-12.34K"},
                      FiveDigitCase{9999999, "9999.99K"}, FiveDigitCase{10000000, "10.00M"},
                      FiveDigitCase{123456789012, "123.45B"},
                      FiveDigitCase{std::numeric_limits<std::int64_t>::min(), "-9223.37Q"}));

INSTANTIATE_TEST_SUITE_P(
    Boundaries, FiveDigitForm,
    ::testing::Values(FiveDigitCase{0, "0"}, FiveDigitCase{1000, "1000"}, FiveDigitCase{10005, "10.00K"},
                      FiveDigitCase{10090, "10.09K"}, FiveDigitCase{9'999'999'999'999'999, "9999.99T"},
                      FiveDigitCase{10'000'000'000'000'000, "10.00Q"},
                      FiveDigitCase{std::numeric_limits<std::int64_t>::max(), "9223.37Q"}));

}  // namespace
}  // namespace game
