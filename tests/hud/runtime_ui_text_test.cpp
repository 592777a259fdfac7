// The built-in texts: which language a lookup reads, Get, Format's placeholders, Relocalize of
// shown texts (with the two-line cloud status), and the table's own consistency.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hud/runtime_ui_text.h"
#include "platform/data/format.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/localization.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

// A code's position here is its language index and its column in Entry::texts, so the order must
// match the table's: "ko" 0, "zh-Hant" 4, "es" 8. The loops below index this array up to
// kLanguageCount, so a language added to the table needs its code added here at the same position.
constexpr const char* kLanguageCodes[] = {"ko", "en", "ja", "zh-Hans", "zh-Hant", "vi", "ru", "fr", "es"};

// A language situation: a selected locale code, or none selected on a device of that language.
struct Language {
    // Null means no selection: Use then clears any selected locale and leaves the choice to the
    // device language.
    const char* selected = nullptr;
    const char* device = "en";
};
// The device stays English, so a lookup that ignored the selected code would read English and fail
// the cases that expect another language.
Language Selected(const char* code) { return {code, "en"}; }
Language NoneSelectedOnDevice(const char* device) { return {nullptr, device}; }

// The selected locale, the device override and the number culture are static state shared by every
// test in the process. The fixture therefore resets them on both sides of each test, so that
// neither an earlier test nor a later one is affected.
class RuntimeUiTextTest : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    // Without a selected locale the language comes from the stores (the saved language, the
    // older records, whether the settings moved): each test reads empty ones of its own, never
    // what an earlier test left in the shared data folder.
    rt::test::TempFolder folder_;
    // Must stay declared after folder_: members are built in order of declaration and destroyed in
    // reverse, so the path exists before the stores use it and the folder outlives them.
    rt::SecurePrefs::Scoped stores_{folder_.path()};
    // The culture is reset along with the locale because Format writes numbers, and the expected
    // texts are written for the invariant culture.
    static void Clear() {
        rt::Localization::reset();
        rt::Format::setCulture(rt::NumberCulture::invariant());
    }
    // Puts the process into the given language situation. It can be called several times in a
    // test, each call replacing the one before. ASSERT_TRUE requires a function returning void,
    // and its failure returns from this helper only.
    static void Use(const Language& language) {
        rt::Localization::setDeviceLanguageOverride(std::string(language.device));
        if (language.selected) {
            ASSERT_TRUE(rt::Localization::selectLocale(language.selected)) << language.selected;
        } else {
            // Needed when an earlier Use in the same test selected a locale: that selection would
            // otherwise still decide the language and the device's would not be reached.
            rt::Localization::clearSelectedLocale();
        }
    }
};

// ---------------------------------------------------------------- language index of a code

struct CodeCase {
    const char* name;
    const char* code;
    // Position in kLanguageCodes; 1, English, is also the answer for a code that is not
    // recognised.
    int index;
};

// No fixture is needed: the code is passed in as an argument, so neither the selected locale nor
// the stores play a part.
class LocaleCodes : public ::testing::TestWithParam<CodeCase> {};

// The whole code is compared, ignoring case only. "KO" gives 0, but "ko-KR" gives 1 because no
// prefix is tried; "zh-CN" and "zh-TW" work because they are recognised as they stand.
TEST_P(LocaleCodes, MapExactlyAndIgnoreCase) {
    EXPECT_EQ(RuntimeUiText::LocaleIndexForCode(GetParam().code), GetParam().index);
}

// The Chinese rows show the split: zh, zh-CN and zh-Hans give 3, while zh-TW, zh-HK and zh-Hant
// give 4. "zh-SG" and "zh_TW" look close to these but fall back to 1.
INSTANTIATE_TEST_SUITE_P(Table, LocaleCodes,
                         ::testing::Values(CodeCase{"ko", "ko", 0}, CodeCase{"KO upper case", "KO", 0},
                                           CodeCase{"en", "en", 1}, CodeCase{"ja", "ja", 2},
                                           CodeCase{"zh", "zh", 3}, CodeCase{"zh-CN", "zh-CN", 3},
                                           CodeCase{"zh-Hans", "zh-Hans", 3}, CodeCase{"ZH-HANS", "ZH-HANS", 3},
                                           CodeCase{"zh-TW", "zh-TW", 4}, CodeCase{"zh-HK", "zh-HK", 4},
                                           CodeCase{"zh-Hant", "zh-Hant", 4}, CodeCase{"vi", "vi", 5},
                                           CodeCase{"ru", "ru", 6}, CodeCase{"fr", "fr", 7}, CodeCase{"es", "es", 8},
                                           CodeCase{"German reads English", "de", 1},
                                           CodeCase{"empty reads English", "", 1},
                                           CodeCase{"a region outside the list reads English", "zh-SG", 1},
                                           CodeCase{"a country suffix is not stripped", "ko-KR", 1},
                                           CodeCase{"an underscore is not a dash", "zh_TW", 1}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- Get in the current language

struct GetCase {
    const char* name;
    Language language;
    const char* key;
    // For a key the table does not hold, the empty one included, this is the key itself.
    const char* expected;
};

// Takes WithParamInterface rather than TestWithParam because RuntimeUiTextTest already derives
// from ::testing::Test, and a second Test base would be ambiguous. The other parameterised
// fixtures here are built the same way.
class GetTexts : public RuntimeUiTextTest, public ::testing::WithParamInterface<GetCase> {};

TEST_P(GetTexts, ReadTheCurrentLanguage) {
    Use(GetParam().language);
    EXPECT_EQ(RuntimeUiText::Get(GetParam().key), GetParam().expected);
}

// "account.retry" serves for most rows because its simplified (重试) and traditional (重試) texts
// differ, so a mix-up of the two columns shows. The device rows pass through a looser match than
// LocaleIndexForCode: "ja-JP" on a device reads Japanese, although a region suffix such as that of
// "ko-KR" is not stripped there.
INSTANTIATE_TEST_SUITE_P(
    Table, GetTexts,
    ::testing::Values(GetCase{"Korean selected", Selected("ko"), "account.retry", "다시 시도"},
                      GetCase{"French selected", Selected("fr"), "account.retry", "Réessayer"},
                      GetCase{"zh-HK selected reads traditional", Selected("zh-HK"), "account.retry", "重試"},
                      GetCase{"zh-TW selected reads traditional", Selected("zh-TW"), "account.retry", "重試"},
                      GetCase{"zh selected reads simplified", Selected("zh"), "account.retry", "重试"},
                      GetCase{"zh-CN selected reads simplified", Selected("zh-CN"), "account.retry", "重试"},
                      GetCase{"zh-Hans selected reads simplified", Selected("zh-Hans"), "account.retry", "重试"},
                      GetCase{"none selected on a German device reads English", NoneSelectedOnDevice("de"),
                              "account.retry", "Retry"},
                      GetCase{"none selected on a Japanese device reads Japanese", NoneSelectedOnDevice("ja-JP"),
                              "account.retry", "再試行"},
                      GetCase{"none selected on a Taiwanese device reads traditional", NoneSelectedOnDevice("zh-TW"),
                              "account.retry", "重試"},
                      GetCase{"a key outside the table is returned as it is", Selected("ko"), "account.nothing",
                              "account.nothing"},
                      GetCase{"an empty key is returned as it is", Selected("ko"), "", ""},
                      GetCase{"the save guard's notice in English", Selected("en"), "recovery_blocked",
                              "Your save data needs to be checked.\nConnect to the internet and restart, or contact "
                              "support."}),
    test_support::CaseName{});

// Guards against a language remembered from an earlier lookup: the same key is read three times in
// one test, and each read must follow the latest Use.
TEST_F(RuntimeUiTextTest, ALanguageChangeShowsOnTheNextGet) {
    Use(Selected("ko"));
    EXPECT_EQ(RuntimeUiText::Get("event_inactive"), "종료");
    Use(Selected("es"));
    EXPECT_EQ(RuntimeUiText::Get("event_inactive"), "Finalizado");
    // Goes from a selected locale to none, so the Spanish selection has to be gone before the
    // device's Russian can show.
    Use(NoneSelectedOnDevice("ru"));
    EXPECT_EQ(RuntimeUiText::Get("event_inactive"), "Завершено");
}

// Every key reaches its own entry, in every language.
TEST_F(RuntimeUiTextTest, EveryKeyReadsItsOwnEntryInEveryLanguage) {
    // The index serves both as the position of the code to select and as the column to compare
    // with.
    for (std::size_t language = 0; language < RuntimeUiText::kLanguageCount; ++language) {
        Use(Selected(kLanguageCodes[language]));
        // Fatal on purpose: with the wrong language index, every comparison below would read
        // another column and bury the real cause under one failure per key.
        ASSERT_EQ(RuntimeUiText::LocaleIndex(), static_cast<int>(language));
        for (const RuntimeUiText::Entry& entry : RuntimeUiText::Entries())
            EXPECT_EQ(RuntimeUiText::Get(entry.key), entry.texts[language]) << entry.key << " in " << language;
    }
}

// ---------------------------------------------------------------- Format

struct FormatCase {
    const char* name;
    Language language;
    // A callable and not a finished string, for two reasons: the number and types of Format's
    // arguments differ from case to case, and the call must run after Use has set the language. A
    // string built in the table would be formatted while the tests are being registered.
    std::function<std::string()> format;
    const char* expected;
};

class FormatTexts : public RuntimeUiTextTest, public ::testing::WithParamInterface<FormatCase> {};

// The language has to be set before the stored call runs, since Format looks up its pattern at
// that moment.
TEST_P(FormatTexts, FillThePlaceholders) {
    Use(GetParam().language);
    EXPECT_EQ(GetParam().format(), GetParam().expected);
}

// The English "time_days" is "{0}d {1:00}:{2:00}", as the row with missing arguments shows. With
// 2, 5, 7 the "00" pads to two digits and gives "2d 05:07"; -5 becomes "-05". Inserted text is not
// scanned again: "{0}" with a further "x" stays "{0}" and does not turn into "x". Doubled braces
// are no escape, so "{{0}}" with 1 gives "{1}", the inner placeholder filled and the outer braces
// kept.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatTexts,
    ::testing::Values(
        FormatCase{"days in English", Selected("en"), [] { return RuntimeUiText::Format("time_days", 2, 5, 7); },
                   "2d 05:07"},
        FormatCase{"days in Korean", Selected("ko"), [] { return RuntimeUiText::Format("time_days", 2, 5, 7); },
                   "2일 05:07"},
        FormatCase{"days in Russian", Selected("ru"), [] { return RuntimeUiText::Format("time_days", 2, 5, 7); },
                   "2 д. 05:07"},
        FormatCase{"two digits are not padded further", Selected("en"),
                   [] { return RuntimeUiText::Format("time_days", 10, 23, 59); }, "10d 23:59"},
        FormatCase{"a plain placeholder is not padded", Selected("vi"),
                   [] { return RuntimeUiText::Format("time_hours", 3, 5); }, "3 giờ 5 phút"},
        FormatCase{"a text argument", Selected("en"),
                   [] { return RuntimeUiText::Format("cloud_sign_in_with", "Google"); }, "Sign in with Google"},
        FormatCase{"a std::string argument in French", Selected("fr"),
                   [] { return RuntimeUiText::Format("cloud_sign_in_with", std::string("Apple")); },
                   "Se connecter avec Apple"},
        FormatCase{"an argument's braces are not filled again", Selected("en"),
                   [] { return RuntimeUiText::Format("cloud_sign_in_with", "{0}", "x"); }, "Sign in with {0}"},
        FormatCase{"missing arguments leave their placeholders", Selected("en"),
                   [] { return RuntimeUiText::Format("time_days", 2); }, "2d {1:00}:{2:00}"},
        FormatCase{"extra arguments are ignored", Selected("en"),
                   [] { return RuntimeUiText::Format("time_minutes", 4, 9); }, "4m"},
        FormatCase{"a text under a padding format is shown as it is", Selected("en"),
                   [] { return RuntimeUiText::Format("time_days", "2", "x", 7); }, "2d x:07"},
        FormatCase{"a negative number keeps its sign before the padding", Selected("en"),
                   [] { return RuntimeUiText::Format("time_days", 0, -5, 7); }, "0d -05:07"},
        FormatCase{"four texts over three lines", Selected("en"),
                   [] {
                       // The event's name and status are looked up inside the callable, so they
                       // are read in the language that Use has just set, like the pattern around
                       // them.
                       return RuntimeUiText::Format("event_details", RuntimeUiText::Get("event_christmas"),
                                                    "2024.12.20 00:00", "2024.12.31 23:59",
                                                    RuntimeUiText::Get("event_active"));
                   },
                   "Christmas event\nPeriod: 2024.12.20 00:00 – 2024.12.31 23:59 (KST)\nStatus: Active"},
        FormatCase{"a key outside the table is formatted itself", Selected("en"),
                   [] { return RuntimeUiText::Format("{0} of {1}", 3); }, "3 of {1}"},
        FormatCase{"other braces are kept as written", Selected("en"),
                   [] { return RuntimeUiText::Format("a { b } {x} {{0}} {-1} {0", 1); },
                   "a { b } {x} {1} {-1} {0"}),
    test_support::CaseName{});

// ---------------------------------------------------------------- Relocalize

struct RelocalizeCase {
    const char* name;
    Language language;
    // A text as shown on screen, in any of the languages, and not a key.
    const char* value;
    const char* expected;
};

class RelocalizeTexts : public RuntimeUiTextTest, public ::testing::WithParamInterface<RelocalizeCase> {};

// The language of the shown text is not passed in, so Relocalize has to recognise it from the text
// alone. "종료" is found as Korean while Japanese is current and becomes "終了".
TEST_P(RelocalizeTexts, ShowTheSameTextInTheCurrentLanguage) {
    Use(GetParam().language);
    EXPECT_EQ(RuntimeUiText::Relocalize(GetParam().value), GetParam().expected);
}

// A match needs the whole text, so "Cancel now" stays. The exception is the cloud status: when the
// text before the first line break is that status, it is translated and the rest goes through the
// same rule again. In the three-line row the rest is itself a cloud status with a line after it,
// so all three lines change. An unknown rest such as "Error 503" is kept, and so is an empty one
// with its line break. "Cancel\nRetry" stays although both its lines are in the table.
INSTANTIATE_TEST_SUITE_P(
    Table, RelocalizeTexts,
    ::testing::Values(
        RelocalizeCase{"Cancel into Korean", Selected("ko"), "Cancel", "취소"},
        RelocalizeCase{"Ended into French", Selected("fr"), "Ended", "Terminé"},
        RelocalizeCase{"Korean into Japanese", Selected("ja"), "종료", "終了"},
        RelocalizeCase{"simplified into traditional", Selected("zh-TW"), "重试", "重試"},
        RelocalizeCase{"OK shared by several languages", Selected("ko"), "OK", "확인"},
        RelocalizeCase{"into English with none selected on a German device", NoneSelectedOnDevice("de"), "취소",
                       "Cancel"},
        RelocalizeCase{"a text of the current language stays", Selected("en"), "Retry", "Retry"},
        RelocalizeCase{"a text outside the table stays", Selected("ko"), "Hello", "Hello"},
        RelocalizeCase{"empty stays empty", Selected("ko"), "", ""},
        RelocalizeCase{"a table text with more after it stays", Selected("ko"), "Cancel now", "Cancel now"},
        RelocalizeCase{"only the cloud status is split into lines", Selected("ko"), "Cancel\nRetry",
                       "Cancel\nRetry"},
        RelocalizeCase{"the two-line cloud status into Korean", Selected("ko"),
                       "Cloud saving unavailable\nNo internet connection", "클라우드 저장 불가\n인터넷 연결 없음"},
        RelocalizeCase{"the two-line cloud status from French into Spanish", Selected("es"),
                       "Sauvegarde cloud indisponible\nAucune connexion Internet",
                       "Guardado en la nube no disponible\nSin conexión a internet"},
        RelocalizeCase{"an unknown second line is kept", Selected("ko"), "Cloud saving unavailable\nError 503",
                       "클라우드 저장 불가\nError 503"},
        RelocalizeCase{"an empty second line", Selected("ko"), "Cloud saving unavailable\n", "클라우드 저장 불가\n"},
        RelocalizeCase{"the second line is relocalised by the same rule", Selected("ko"),
                       "Cloud saving unavailable\nCloud saving unavailable\nSave request failed",
                       "클라우드 저장 불가\n클라우드 저장 불가\n저장 요청 실패"},
        RelocalizeCase{"the first line without its line break stays", Selected("ko"),
                       "Cloud saving unavailable now", "Cloud saving unavailable now"}),
    test_support::CaseName{});

// A shown text in any language comes back as its own entry's text in every other language,
// which fails when a text belongs to two entries or a language index is misplaced.
TEST_F(RuntimeUiTextTest, EveryShownTextRelocalisesToItsOwnEntry) {
    // The outer loop picks the language to translate into and the inner ones supply the shown text
    // in each language, the current one included. A text that is already right must therefore come
    // back unchanged.
    for (std::size_t language = 0; language < RuntimeUiText::kLanguageCount; ++language) {
        Use(Selected(kLanguageCodes[language]));
        for (const RuntimeUiText::Entry& entry : RuntimeUiText::Entries())
            for (std::string_view shown : entry.texts)
                EXPECT_EQ(RuntimeUiText::Relocalize(shown), entry.texts[language]) << entry.key << " in " << language;
    }
}

// ---------------------------------------------------------------- the table itself

// The placeholders of a text, sorted: "{n}" and "{n:format}".
std::vector<std::string> Placeholders(std::string_view text) {
    // Repeated placeholders are kept, so two texts compare equal only if each placeholder occurs
    // equally often in both.
    std::vector<std::string> found;
    // The search resumes one character after the last brace, whether or not it opened a
    // placeholder, so "{{0}}" still yields the inner "{0}".
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        // Runs over the digits. Afterwards i stands on the first character that is not one, or at
        // the end of the text.
        std::size_t i = open + 1;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        // Skips a brace without a number, as in "{x}", and a number cut off by the end of the
        // text, as in "{0". The second check also keeps text[i] below within range.
        if (i == open + 1 || i >= text.size()) continue;
        // With a format, jumps to the closing brace: in "{1:00}" i goes from 2 to 5.
        if (text[i] == ':') i = text.find('}', i);
        // npos has to be tested first, since it would be used as an index otherwise.
        if (i == std::string_view::npos || text[i] != '}') continue;
        // i is on the closing brace, so the length includes both ends: 5 - 0 + 1 = 6 characters
        // for "{1:00}".
        found.emplace_back(text.substr(open, i - open + 1));
    }
    // Word order differs between languages, so a translation may use its placeholders in another
    // order than the Korean.
    std::sort(found.begin(), found.end());
    return found;
}

// Reads the table directly and needs no current language, so it does without the fixture. Korean
// is the reference for the other columns, and its own texts are still checked for being empty.
TEST(RuntimeUiTextTable, EveryTextIsFilledWithTheKoreanPlaceholdersAndLineBreaks) {
    for (const RuntimeUiText::Entry& entry : RuntimeUiText::Entries()) {
        const std::string_view korean = entry.texts[0];
        for (std::size_t language = 0; language < RuntimeUiText::kLanguageCount; ++language) {
            const std::string_view text = entry.texts[language];
            EXPECT_FALSE(text.empty()) << entry.key << " in " << kLanguageCodes[language];
            // The format is part of what is compared: "{1}" where the Korean has "{1:00}" fails,
            // as it would lose the padding.
            EXPECT_EQ(Placeholders(text), Placeholders(korean)) << entry.key << " in " << kLanguageCodes[language];
            // Compares only the number of line breaks, not where they stand in the text.
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(korean.begin(), korean.end(), '\n'))
                << entry.key << " in " << kLanguageCodes[language];
        }
    }
}

// Relocalize finds an entry by its shown text alone, so a text owned by two entries would have no
// single translation.
TEST(RuntimeUiTextTable, NoTextBelongsToTwoEntries) {
    // Maps a text to the key of the first entry that has it. Both are views and not copies, so
    // they rely on the table's texts staying in place during the test.
    std::map<std::string_view, std::string_view> owner;
    for (const RuntimeUiText::Entry& entry : RuntimeUiText::Entries()) {
        for (std::string_view text : entry.texts) {
            // emplace does not overwrite: for a text seen before, it points to the first owner,
            // which the message then names.
            const auto [it, added] = owner.emplace(text, entry.key);
            // The same text in several languages of one entry is allowed, as with "OK"; only a
            // different key counts as a clash.
            if (!added && it->second != entry.key)
                ADD_FAILURE() << '"' << text << "\" is a text of both " << it->second << " and " << entry.key;
        }
    }
}

TEST(RuntimeUiTextTable, NoKeyIsListedTwice) {
    // A new key starts at 0, so its first sight gives 1 and passes, while a second gives 2 and
    // fails.
    std::map<std::string_view, int> seen;
    for (const RuntimeUiText::Entry& entry : RuntimeUiText::Entries())
        EXPECT_EQ(++seen[entry.key], 1) << entry.key;
}

// Translations write apostrophes as the English does, typographic (’); only the Korean quotes
// an item name with plain ones.
TEST(RuntimeUiTextTable, TranslationsUseNoPlainApostrophe) {
    // Starts at language 1 to leave out column 0, the Korean.
    for (const RuntimeUiText::Entry& entry : RuntimeUiText::Entries())
        for (std::size_t language = 1; language < RuntimeUiText::kLanguageCount; ++language)
            EXPECT_EQ(entry.texts[language].find('\''), std::string_view::npos)
                << entry.key << " in " << kLanguageCodes[language];
}

}  // namespace
}  // namespace game
