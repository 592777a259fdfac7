// The older language records: the codes the settings keep and the stored language numbers.
#include <gtest/gtest.h>

#include "settings/settings_legacy_bridge.h"
#include "support/case_name.h"

namespace game {
namespace {

// Checks the mapping between stored language records and codes: a table runs single texts through
// the normaliser, and a loop takes the ten numbers to their codes and back, with Korean as the
// answer for what neither knows.
struct CodeCase {
    const char* name;
    const char* code;
    const char* normalized;
};

class NormalizeLanguageCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(NormalizeLanguageCode, KeepsTheTenKnownCodesExactlyAndReadsAnythingElseAsKorean) {
    EXPECT_EQ(SettingsLegacyBridge::NormalizeLanguageCode(GetParam().code), GetParam().normalized);
}

INSTANTIATE_TEST_SUITE_P(Table, NormalizeLanguageCode,
                         ::testing::Values(CodeCase{"Japanese kept", "ja", "ja"},
                                           CodeCase{"simplified Chinese kept", "zh-CN", "zh-CN"},
                                           CodeCase{"plain zh kept", "zh", "zh"},
                                           CodeCase{"Russian kept", "ru", "ru"},
                                           CodeCase{"another case is not the code", "EN", "ko"},
                                           CodeCase{"an underscore is not the code", "zh_TW", "ko"},
                                           CodeCase{"a region is not the code", "en-US", "ko"},
                                           CodeCase{"the service's own name is not the code", "zh-Hans", "ko"},
                                           CodeCase{"empty", "", "ko"}),
                         test_support::CaseName{});

TEST(LanguageIndex, EachNumberNamesItsCodeAndBack) {
    // The position in this list is the stored number, so the order belongs to the saved format: 3
    // is "fr" and 9 is "ru". Moving an entry would give a stored number another language.
    const char* const byNumber[] = {"ko", "en", "ja", "fr", "es", "vi", "zh-CN", "zh-TW", "zh", "ru"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(SettingsLegacyBridge::LanguageIndexToCode(i), byNumber[i]) << i;
        EXPECT_EQ(SettingsLegacyBridge::LanguageCodeToIndex(byNumber[i]), i) << byNumber[i];
    }
    // -1 and 10 sit just outside the range 0 to 9; both read as Korean instead of failing.
    for (int outside : {-1, 10, 12, 1000}) EXPECT_EQ(SettingsLegacyBridge::LanguageIndexToCode(outside), "ko") << outside;
    // An unknown code gets 0, the same number as "ko", so the number alone cannot tell the two
    // apart.
    EXPECT_EQ(SettingsLegacyBridge::LanguageCodeToIndex("de"), 0);
}

}  // namespace
}  // namespace game
