// The shared case-name generator, and a check that every parameterised case in this program
// carries a name of its own rather than gtest's index.
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

struct NameCase {
    const char* name;
    const char* text;
    const char* expected;
};

class CaseNameText : public ::testing::TestWithParam<NameCase> {};

TEST_P(CaseNameText, BecomesAValidName) {
    EXPECT_EQ(test_support::caseName(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CaseNameText,
    ::testing::Values(NameCase{"AlreadyValid", "FullStackOpensANewOne", "FullStackOpensANewOne"},
                      NameCase{"DigitsKept", "Level600", "Level600"},
                      NameCase{"SpacesBecomeOneUnderscore", "one  two three", "one_two_three"},
                      NameCase{"PunctuationBecomesUnderscore", "Material/EvilStone12 (x-1)",
                               "Material_EvilStone12_x_1"},
                      NameCase{"UnderscoresFolded", "__a__b__", "a_b"},
                      NameCase{"EdgesTrimmed", " -edge- ", "edge"},
                      NameCase{"MultiByteLettersBecomeOneUnderscore", "Gold \xea\xb8\x88\xed\x99\x94 2", "Gold_2"},
                      NameCase{"NothingLeft", "--", ""}),
    test_support::CaseName{});

// A case named by gtest alone ends in its index ("Suite/Test.Name/3"), which says nothing and
// shifts when a case is added above it.
TEST(ParameterisedCases, EveryCaseIsNamedByItsTable) {
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    std::vector<std::string> unnamed;
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo& info = *suite.GetTestInfo(t);
            // A value case is named at the end of the test's name, a typed one at the end of
            // its suite's name ("Prefix/Suite/0").
            const std::string named = info.value_param() ? info.name()
                                      : info.type_param() ? info.test_suite_name()
                                                          : "";
            if (named.empty()) continue;
            const std::string last = named.substr(named.find_last_of('/') + 1);
            bool onlyDigits = !last.empty();
            for (char c : last) onlyDigits = onlyDigits && std::isdigit(static_cast<unsigned char>(c));
            if (onlyDigits) unnamed.push_back(std::string(info.test_suite_name()) + "." + info.name());
        }
    }
    EXPECT_TRUE(unnamed.empty()) << "give these cases a name and use test_support::CaseName: "
                                 << ::testing::PrintToString(unnamed);
}

}  // namespace
