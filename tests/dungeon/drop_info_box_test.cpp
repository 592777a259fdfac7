// The chance texts and the information box's placement shared by the drop panels.
#include "dungeon/drop_info_box.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace game {
namespace {

struct ChanceCase {
    const char* name;
    int value;
    bool accum;
    const char* slime;  // the entry panel's row text
    const char* fine;   // the portal popups' fine number
};

class DropChanceText : public ::testing::TestWithParam<ChanceCase> {};

TEST_P(DropChanceText, BothFormats) {
    const ChanceCase& c = GetParam();
    EXPECT_EQ(DropInfoBox::SlimeRowChance(c.value, c.accum), c.slime);
    EXPECT_EQ(DropInfoBox::FineNumber(c.value), c.fine);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DropChanceText,
    ::testing::Values(ChanceCase{"FiveWhole", 500, true, "5.0%", "5%"},
                      ChanceCase{"TwoAndAHalf", 250, true, "2.5%", "2.5%"},
                      ChanceCase{"TwoDecimals", 1234, true, "12.34%", "12.34%"},
                      ChanceCase{"FiveHundredths", 5, true, "0.05%", "0.05%"},
                      ChanceCase{"SevenFixedInRed", 7, false, "<color=#F9717B>0.07%</color>", "0.07%"},
                      ChanceCase{"SeventyFive", 75, true, "0.75%", "0.75%"},
                      ChanceCase{"Forty", 40, true, "0.4%", "0.4%"},
                      ChanceCase{"Twelve", 1200, true, "12.0%", "12%"}),
    test_support::CaseName{});

TEST(DropChanceText, FineIsRedAndWholeIsPlain) {
    EXPECT_EQ(DropInfoBox::FineChance(350), "<color=#F9717B>3.5%</color>");
    EXPECT_EQ(DropInfoBox::WholeChance(7), "7%");
}

TEST(DropInfoBoxTitle, RarityColours) {
    EXPECT_EQ(DropInfoBox::ColourTitle("A", 0), "A");
    EXPECT_EQ(DropInfoBox::ColourTitle("A", 1), "<color=#3776F3>A</color>");
    EXPECT_EQ(DropInfoBox::ColourTitle("A", 3), "<color=#FF961A>A</color>");
    EXPECT_EQ(DropInfoBox::ColourTitle("A", 5), "A");
    EXPECT_EQ(DropInfoBox::ColourTitle("A", 5, true), "<color=#FF3333>A</color>");
}

TEST(DropInfoBoxPlacement, RaisedOverTheTargetAndClampedToTheScreen) {
    // Raised by half the target's height plus 10.
    EXPECT_EQ(DropInfoBox::Placement({100.0f, -200.0f}, 80.0f, 300.0f), (rt::Vec2{100.0f, -150.0f}));
    // Near the right edge it stays at 670, near the left at -670.
    EXPECT_EQ(DropInfoBox::Placement({900.0f, 0.0f}, 0.0f, 100.0f).x, 670.0f);
    EXPECT_EQ(DropInfoBox::Placement({-900.0f, 0.0f}, 0.0f, 100.0f).x, -670.0f);
    // Its top never goes above 540.
    EXPECT_EQ(DropInfoBox::Placement({0.0f, 400.0f}, 100.0f, 300.0f).y, 240.0f);
}

}  // namespace
}  // namespace game
