// The game's --language flag: taken out of the arguments with one of the nine codes, and stored
// before the scene is built so that the start-up rule selects it, also against the device's
// language and for a Korean the settings' default would not write.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/game_flags.h"
#include "hud/localization_manager.h"
#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/localization.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace {

// Runs two table-driven tests on the language flag. The parse table hands an argument vector to
// takeGameFlags, which edits it in place, and checks both the code that comes back and the
// arguments left over. The apply table binds a temporary folder and store, passes codes to
// ApplyLanguageFlag and then asks LocalizationManager which language it resolves. The two tables
// share no state.
struct LanguageParseCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> rest;  // what the runtime gets
    const char* language;
    bool ok;
};

class LanguageFlagParse : public ::testing::TestWithParam<LanguageParseCase> {};

TEST_P(LanguageFlagParse, IsTakenOutWithItsCode) {
    const LanguageParseCase& c = GetParam();
    // A copy, because takeGameFlags removes what it recognises from the vector it is given and the
    // table row is const.
    std::vector<std::string> args = c.args;
    const game::GameFlagsResult r = game::takeGameFlags(args);
    EXPECT_EQ(r.ok(), c.ok) << r.error;
    // Refused rows end here, so their language and rest columns are never compared.
    if (!c.ok) return;
    EXPECT_EQ(r.flags.language, c.language);
    EXPECT_EQ(args, c.rest);
}

// The English row turns {"--language", "en", "--frames", "9"} into the code "en" and the rest
// {"--frames", "9"}. Without the flag the parse succeeds with an empty language.
INSTANTIATE_TEST_SUITE_P(
    Flags, LanguageFlagParse,
    ::testing::Values(LanguageParseCase{"Absent", {"--headless"}, {"--headless"}, "", true},
                      LanguageParseCase{"English", {"--language", "en", "--frames", "9"}, {"--frames", "9"}, "en", true},
                      LanguageParseCase{"TraditionalChinese", {"--headless", "--language", "zh-TW"}, {"--headless"},
                                        "zh-TW", true},
                      LanguageParseCase{"UnknownLanguage", {"--language", "de"}, {}, "", false},
                      LanguageParseCase{"ServiceSpellingIsNotACode", {"--language", "zh-Hans"}, {}, "", false},
                      LanguageParseCase{"Missing", {"--language"}, {}, "", false},
                      LanguageParseCase{"FlagInsteadOfCode", {"--language", "--headless"}, {}, "", false}),
    test_support::CaseName{});

struct LanguageApplyCase {
    const char* name;
    const char* device;
    std::vector<const char*> flags;  // one start each, in order
    const char* selected;            // what the start-up rule then picks
};

class LanguageFlagApply : public ::testing::TestWithParam<LanguageApplyCase> {
protected:
    // The old path is read before setPath replaces it, and the store opens on the temporary folder
    // once that is bound.
    void SetUp() override {
        previousFolder_ = rt::DataFolder::path();
        rt::DataFolder::setPath(folder_.path());
        store_.emplace(folder_.path());
    }
    // Undone in reverse: the store closes while its folder is still bound. The device language is
    // static state, so an override left set would reach later tests.
    void TearDown() override {
        store_.reset();
        rt::DataFolder::setPath(previousFolder_);
        rt::Localization::setDeviceLanguageOverride(std::nullopt);
    }

    rt::test::TempFolder folder_;
    std::optional<rt::SecurePrefs::Scoped> store_;
    std::filesystem::path previousFolder_;
};

TEST_P(LanguageFlagApply, IsWhatTheNextStartSelects) {
    const LanguageApplyCase& c = GetParam();
    rt::Localization::setDeviceLanguageOverride(std::string(c.device));
    // All codes go to the same store, so the last one has to win: {"ko", "en"} must end as "en".
    for (const char* code : c.flags) game::ApplyLanguageFlag(code);
    EXPECT_EQ(game::LocalizationManager::ResolveStartupLanguageIdentifier(), c.selected);
}

// No row expects its own device language, so a result that merely followed the device fails.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageFlagApply,
    ::testing::Values(LanguageApplyCase{"EnglishOnAKoreanDevice", "ko-KR", {"en"}, "en"},
                      LanguageApplyCase{"KoreanOnAnEnglishDeviceOnAFreshStore", "en-US", {"ko"}, "ko"},
                      LanguageApplyCase{"KoreanAfterEnglish", "en-US", {"en", "ko"}, "ko"},
                      LanguageApplyCase{"EnglishAfterKorean", "ko-KR", {"ko", "en"}, "en"},
                      LanguageApplyCase{"SimplifiedChinese", "fr-FR", {"zh-CN"}, "zh-CN"}),
    test_support::CaseName{});

}  // namespace
