/*
 * Pins the experience that each level requires under curve versions 0, 1 and 2, and what becomes
 * of an amount stored under an older version. Required is the base: ConvertExperience scales an
 * amount by the ratio of two requirements at the same level, and HasExperienceRegression compares
 * two amounts after such a conversion. The tests follow that order, so when several fail, the
 * first table is the place to start. Version 2 is the current curve, the target of the
 * conversions. Invalid versions and negative amounts must throw and never yield a number.
 */
#include "player/player_experience_curve.h"

#include <gtest/gtest.h>

#include <string>

#include "support/case_name.h"

namespace game {
namespace {

rt::BigInt Big(const char* digits) { return rt::BigInt::parse(digits); }

struct RequirementRow {
    const char* name;
    int level;
    // Requirements are kept as text because they outgrow 64 bits: the legacy value at level 599
    // has 24 digits.
    const char* v0;
    const char* v1;
    const char* v2;
};

class RequirementTable : public ::testing::TestWithParam<RequirementRow> {};

TEST_P(RequirementTable, EveryVersion) {
    const RequirementRow& r = GetParam();
    EXPECT_EQ(PlayerExperienceCurve::Required(r.level, 0).toString(), r.v0);
    EXPECT_EQ(PlayerExperienceCurve::Required(r.level, 1).toString(), r.v1);
    EXPECT_EQ(PlayerExperienceCurve::Required(r.level, 2).toString(), r.v2);
}

// The rows sit around the places where the curves part. Up to level 200 the three versions agree;
// from 201 to 599 the rows of version 2 are twice those of version 1; at 600 all three meet again.
// The legacy column does not rise throughout: it falls from 549 to 550 and from 599 to 600, so
// code must not assume that a higher level needs more.
INSTANTIATE_TEST_SUITE_P(
    TellingValues, RequirementTable,
    ::testing::Values(
        RequirementRow{"Level1", 1, "234", "234", "234"}, RequirementRow{"Level2", 2, "403", "403", "403"},
        RequirementRow{"Level10", 10, "5200", "5200", "5200"}, RequirementRow{"Level29", 29, "83528", "83528", "83528"},
        RequirementRow{"Level30", 30, "105472", "105472", "105472"},
        RequirementRow{"Level50", 50, "1016934", "1016934", "1016934"},
        RequirementRow{"Level90", 90, "34441027", "34441027", "34441027"},
        RequirementRow{"Level100", 100, "72393851", "72393851", "72393851"},
        RequirementRow{"Level150", 150, "2640180308", "2640180308", "2640180308"},
        RequirementRow{"Level200", 200, "74626144979", "74626144979", "74626144979"},
        RequirementRow{"Level201", 201, "79378091421", "76864929329", "153729858658"},
        RequirementRow{"Level202", 202, "84399158115", "79170877209", "158341754418"},
        RequirementRow{"Level250", 250, "2395032653270", "327154006176", "654308012352"},
        RequirementRow{"Level300", 300, "71350418318916", "1434212416780", "2868424833560"},
        RequirementRow{"Level400", 400, "85083663992772002", "27563600620793", "55127201241586"},
        RequirementRow{"Level500", 500, "148970617128828530703", "529734696398570", "1059469392797140"},
        RequirementRow{"Level549", 549, "10947088002154755045590", "2254667110543416", "4509334221086832"},
        RequirementRow{"Level550", 550, "6049092727094617128950", "2322307123859719", "4644614247719438"},
        RequirementRow{"Level599", 599, "243203806235339285771017", "9884248716092266", "19768497432184532"},
        RequirementRow{"Level600", 600, "9999999999999999990000", "9999999999999999990000", "9999999999999999990000"}),
    test_support::CaseName{});

// Levels are clamped to 1 to 600 and do not throw, unlike versions: 0 and -7 read as level 1, and
// 601 reads as 600.
TEST(PlayerExperienceCurve, LevelsOutsideTheRangeReadTheNearestLevel) {
    EXPECT_EQ(PlayerExperienceCurve::Required(0, 2), PlayerExperienceCurve::Required(1, 2));
    EXPECT_EQ(PlayerExperienceCurve::Required(-7, 0), PlayerExperienceCurve::Required(1, 0));
    EXPECT_EQ(PlayerExperienceCurve::Required(601, 1), PlayerExperienceCurve::Required(600, 1));
}

TEST(PlayerExperienceCurve, UnsupportedVersionsFailWithTheirMessage) {
    // One value on each side of the valid range 0 to 2.
    for (int version : {3, -1}) {
        try {
            (void)PlayerExperienceCurve::Required(10, version);
            // Reached only if nothing was thrown; without it an accepted version would pass
            // silently.
            FAIL() << "version " << version << " was accepted";
        } catch (const ExperienceCurveError& e) {
            EXPECT_STREQ(e.what(), "Unsupported player experience curve.");
        }
    }
}

// EXPECT_THROW also accepts derived types, so callers that catch the general InvalidOperationError
// receive these failures too.
TEST(PlayerExperienceCurve, FailuresAreInvalidOperationErrors) {
    EXPECT_THROW((void)PlayerExperienceCurve::Required(1, 3), InvalidOperationError);
    EXPECT_THROW((void)PlayerExperienceCurve::ConvertExperience(1, rt::BigInt(-1), 2), InvalidOperationError);
}

// In the first call both arguments are bad, and the message about the version must win. The second
// call has a valid version, so the negative amount is what gets reported.
TEST(PlayerExperienceCurve, ConversionChecksTheVersionBeforeTheAmount) {
    try {
        (void)PlayerExperienceCurve::ConvertExperience(250, rt::BigInt(-1), 3);
        FAIL();
    } catch (const ExperienceCurveError& e) {
        EXPECT_STREQ(e.what(), "Unsupported player experience curve.");
    }
    try {
        (void)PlayerExperienceCurve::ConvertExperience(250, rt::BigInt(-1), 0);
        FAIL();
    } catch (const ExperienceCurveError& e) {
        EXPECT_STREQ(e.what(), "Negative player experience.");
    }
}

struct ConversionCase {
    const char* name;
    int level;
    const char* experience;
    int fromVersion;
    // The expected amount under version 2, rounded down where the ratio leaves a fraction.
    const char* converted;
};

class Conversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, ToTheCurrentCurve) {
    const ConversionCase& c = GetParam();
    EXPECT_EQ(PlayerExperienceCurve::ConvertExperience(c.level, Big(c.experience), c.fromVersion).toString(),
              c.converted);
}

// The first row is 10^12 * 654308012352 / 2395032653270, about 273193775232.5, and the fraction is
// cut off. From version 1 the ratio at level 250 is exactly 2. Where the curves agree, as at
// levels 17, 200 and 600, the ratio is 1 and the amount stays as it was.
INSTANTIATE_TEST_SUITE_P(Cases, Conversion,
                         ::testing::Values(
                             // level 250: 10^12 earned under the legacy curve and under version 1
                             ConversionCase{"Level250FromLegacyCurve", 250, "1000000000000", 0, "273193775232"},
                             ConversionCase{"Level250FromVersionOne", 250, "1000000000000", 1, "2000000000000"},
                             ConversionCase{"Level250AlreadyCurrent", 250, "1000000000000", 2, "1000000000000"},
                             // unchanged up to level 200 and at level 600
                             ConversionCase{"Level200FromLegacyCurve", 200, "123456789", 0, "123456789"},
                             ConversionCase{"Level600FromLegacyCurve", 600, "123456789", 0, "123456789"},
                             ConversionCase{"Level17FromVersionOne", 17, "5000", 1, "5000"},
                             // zero stays zero
                             ConversionCase{"ZeroFromLegacyCurve", 250, "0", 0, "0"},
                             ConversionCase{"ZeroFromVersionOne", 450, "0", 1, "0"}),
                         test_support::CaseName{});

TEST(PlayerExperienceCurve, VersionOneGrowsThreePercentPerLevelAboveTwoHundred) {
    // The smallest integer not below 1.03 times the level-200 requirement, not the legacy value.
    const rt::BigInt base = PlayerExperienceCurve::Required(200, 1);
    const rt::BigInt v201 = PlayerExperienceCurve::Required(201, 1);
    // Multiplying by 100 and 103 keeps the comparison in whole numbers. The level-200 value
    // 74626144979 times 1.03 is 76864929328.37, so the next integer, 76864929329, is expected; the
    // line below shows that one less would be too small.
    EXPECT_GE(v201 * rt::BigInt(100), base * rt::BigInt(103));
    EXPECT_LT((v201 - rt::BigInt(1)) * rt::BigInt(100), base * rt::BigInt(103));
    EXPECT_NE(v201, PlayerExperienceCurve::Required(201, 0));
}

struct RegressionCase {
    const char* name;
    int level;
    const char* incoming;
    int incomingVersion;
    const char* baseline;
    int baselineVersion;
    // True when the incoming amount is lower than the baseline; equal amounts are not a
    // regression.
    bool regression;
};

class Regression : public ::testing::TestWithParam<RegressionCase> {};

TEST_P(Regression, ComparesOnTheCurrentCurve) {
    const RegressionCase& c = GetParam();
    EXPECT_EQ(PlayerExperienceCurve::HasExperienceRegression(c.level, Big(c.incoming), c.incomingVersion,
                                                             Big(c.baseline), c.baselineVersion),
              c.regression);
}

// The last two rows mark the border: legacy 10^12 converts to 273193775232, which equals the first
// baseline and is one short of the second. In the row with the legacy 1, the conversion at level
// 300 multiplies by about 0.04 and rounds down to 0, which is below 1.
INSTANTIATE_TEST_SUITE_P(Cases, Regression,
                         ::testing::Values(RegressionCase{"SameAmount", 300, "500", 2, "500", 2, false},
                                           RegressionCase{"OneLess", 300, "499", 2, "500", 2, true},
                                           // the incoming legacy 1 converts to 0
                                           RegressionCase{"LegacyOneConvertsToZero", 300, "1", 0, "1", 2, true},
                                           // same version: the stored amounts are compared
                                           RegressionCase{"SameVersionComparesStoredAmounts", 300, "2", 0, "1", 0,
                                                          false},
                                           RegressionCase{"ConvertedAmountEqualsBaseline", 250, "1000000000000", 0,
                                                          "273193775232", 2, false},
                                           RegressionCase{"ConvertedAmountOneBelowBaseline", 250, "1000000000000", 0,
                                                          "273193775233", 2, true}),
                         test_support::CaseName{});

TEST(PlayerExperienceCurve, RegressionTestPassesConversionErrorsOn) {
    EXPECT_THROW((void)PlayerExperienceCurve::HasExperienceRegression(300, rt::BigInt(1), 5, rt::BigInt(1), 2),
                 ExperienceCurveError);
    // Both versions are the same here, so nothing needs converting, and the negative baseline must
    // still be rejected.
    EXPECT_THROW((void)PlayerExperienceCurve::HasExperienceRegression(300, rt::BigInt(1), 2, rt::BigInt(-1), 2),
                 ExperienceCurveError);
}

}  // namespace
}  // namespace game
