#include <gtest/gtest.h>

#include <string>

#include "platform/data/format.h"
#include "platform/text/placeholders.h"

namespace {

using rt::Placeholders;

class TextPlaceholders : public ::testing::Test {
protected:
    void SetUp() override { rt::Format::setCulture(rt::NumberCulture::invariant()); }
    void TearDown() override { rt::Format::setCulture(rt::NumberCulture::invariant()); }
};

TEST_F(TextPlaceholders, NumberedPlaceholdersTakeTheirArgumentsAndFormats) {
    EXPECT_EQ(Placeholders::format("{0}d {1:00}:{2:00}", 2, 5, 7), "2d 05:07");
    EXPECT_EQ(Placeholders::format("{1} then {0}", "a", "b"), "b then a");
    EXPECT_EQ(Placeholders::format("{0:F2}%", 12.345), "12.35%");  // the default rounding: half to even on the binary value
    EXPECT_EQ(Placeholders::format("{{0}} is {0}", 1), "{0} is 1");
    rt::Format::setCulture(rt::NumberCulture::forLanguage("es"));
    EXPECT_EQ(Placeholders::format("{0:N0} oro", 1234567), "1.234.567 oro");
}

TEST_F(TextPlaceholders, WhatFormatCannotFillStaysAsWritten) {
    EXPECT_EQ(Placeholders::format("Kill {N} {TARGET} ({0})", 3), "Kill {N} {TARGET} (3)");
    EXPECT_EQ(Placeholders::format("{0} and {1}", "x"), "x and {1}");
    EXPECT_EQ(Placeholders::format("{0:Q7}", 5), "{0:Q7}");
    EXPECT_EQ(Placeholders::format("open { brace", 1), "open { brace");
    EXPECT_EQ(Placeholders::format("", 1), "");
}

TEST_F(TextPlaceholders, NamedPlaceholdersAreFilledInOnePass) {
    EXPECT_EQ(Placeholders::fill("Defeat {N} {TARGET} ({PER}%)", {{"{TARGET}", "Slime"}, {"{N}", "10"}, {"{PER}", "25"}}),
              "Defeat 10 Slime (25%)");
    EXPECT_EQ(Placeholders::fill("{TARGET0} and {TARGET}", {{"{TARGET}", "A"}, {"{TARGET0}", "B"}}), "B and A");
    EXPECT_EQ(Placeholders::fill("{NAME}, {NAME}!", {{"{NAME}", "{N}"}, {"{N}", "never"}}), "{N}, {N}!");
    EXPECT_EQ(Placeholders::fill("{0} {N}", {{"{N}", "5"}}), "{0} 5");
    EXPECT_EQ(Placeholders::fill("no placeholders", {{"", "x"}}), "no placeholders");
}

}  // namespace
