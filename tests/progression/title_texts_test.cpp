// The shipped "Titles" string table against what the title code looks up: the name and the
// description of each of the 48 titles ("Title_Name_" / "Title_Desc_" + its key stem) and the two
// notice templates ("Acquired", "Upgraded") have a text in each of the nine locales, the Korean
// names are the built-in names shown when the table has no text, and every notice template keeps
// the one placeholder that the title's name and stars replace.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "progression/title/title_database.h"
#include "support/case_name.h"

namespace game {
namespace {

constexpr std::string_view kTitleTable = "Titles";

struct TitleStem {
    const char* stem;    // completes the name and description keys
    const char* korean;  // the built-in name of the title
};

// Every title's key stem in table order, with its built-in Korean name.
const std::vector<TitleStem>& TitleStems() {
    static const std::vector<TitleStem> stems = {
        {"Wanderer", "방랑자"},
        {"MonsterSlayer", "몬스터 슬레이어"},
        {"Tycoon", "거상"},
        {"LegendaryDiscoverer", "전설 발견자"},
        {"Collector", "컬렉터"},
        {"DestinedChallenger", "숙명의 도전자"},
        {"FirstStep", "첫 발걸음"},
        {"RelicCollector", "유물 수집가"},
        {"Adept", "숙련자"},
        {"ManaBearer", "마력 보유자"},
        {"Immortal", "불사신"},
        {"FireBreath", "불꽃의 숨결"},
        {"IceBreath", "빙결의 숨결"},
        {"LightningBreath", "번개의 숨결"},
        {"SoulBreath", "영혼의 숨결"},
        {"SwiftWind", "질풍"},
        {"SkillMaster", "달인"},
        {"AncientVisitor", "고대의 방문자"},
        {"ReaperHunter", "사신 사냥꾼"},
        {"DarkLordSlayer", "마왕을 처치한 자"},
        {"DarkDragonSlayer", "마룡을 처치한 자"},
        {"GoddessBlessing", "여신의 가호"},
        {"DarkShopRegular", "암상인의 단골"},
        {"TreasureHunter", "보물 사냥꾼"},
        {"SlimeSlayer", "슬라임 슬레이어"},
        {"FlashExecutor", "일격필멸"},
        {"Unscathed", "흠집 없는 자"},
        {"Meditator", "명상가"},
        {"ProvenChallenger", "증명된 도전자"},
        {"Storyteller", "이야기꾼"},
        {"DawnSleep", "새벽잠"},
        {"BeyondTheWall", "벽 너머의 비밀"},
        {"Unwavering", "흔들림 없는 자"},
        {"ForgottenName", "잊혀진 이름"},
        {"RisenFromDefeat", "패배에서 일어남"},
        {"OathShatterer", "맹세의 파훼자"},
        {"BoneTerminator", "백골의 종식자"},
        {"EmberSuppressor", "잿불의 진압자"},
        {"Novice", "초심자"},
        {"WorldGuardian", "세계의 수호자"},
        {"PeaceEnvoy", "평화의 사도"},
        {"BossHunter", "보스 헌터"},
        {"EliteAdventurer", "특급 모험가"},
        {"FlameAdventurer", "불꽃의 모험가"},
        {"FrostAdventurer", "빙결의 모험가"},
        {"LightningAdventurer", "번개의 모험가"},
        {"SoulAdventurer", "영혼의 모험가"},
        {"RemainsCleaner", "잔재 처리자"},
    };
    return stems;
}

std::vector<std::string> NameKeys() {
    std::vector<std::string> keys;
    for (const TitleStem& t : TitleStems()) keys.push_back(std::string("Title_Name_") + t.stem);
    return keys;
}

std::vector<std::string> DescriptionKeys() {
    std::vector<std::string> keys;
    for (const TitleStem& t : TitleStems()) keys.push_back(std::string("Title_Desc_") + t.stem);
    return keys;
}

std::vector<std::string> NoticeKeys() { return {"Acquired", "Upgraded"}; }

// The keys as the title table forms them, which is what the panel and the notices look up.
std::vector<std::string> TableKeys() {
    std::vector<std::string> keys;
    for (const TitleDefinition& d : TitleDatabase::All()) {
        keys.push_back(d.nameKey);
        keys.push_back(d.descKey);
    }
    return keys;
}

class TitleTexts : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Localization::reset();
        const auto report = rt::Localization::loadTables(rt::Assets::textFolder());
        ASSERT_TRUE(report.failed.empty()) << "a table file did not load: " << report.failed.front();
        ASSERT_TRUE(rt::Localization::hasTable(kTitleTable));
    }
    void TearDown() override { rt::Localization::reset(); }

    static std::optional<std::string> Text(const std::string& key, std::string_view localeCode) {
        return rt::Localization::find(kTitleTable, key, rt::Localization::findLocale(localeCode));
    }
};

TEST(TitleStemList, HoldsFortyEightDistinctStems) {
    std::set<std::string> distinct;
    for (const TitleStem& t : TitleStems()) distinct.insert(t.stem);
    EXPECT_EQ(TitleStems().size(), 48u);
    EXPECT_EQ(distinct.size(), TitleStems().size());
}

struct KeyGroup {
    const char* name;
    std::vector<std::string> (*keys)();
};
void PrintTo(const KeyGroup& g, std::ostream* os) { *os << g.name; }

class TitleTextKeys : public TitleTexts, public ::testing::WithParamInterface<KeyGroup> {};

TEST_P(TitleTextKeys, HaveATextInEveryLocale) {
    const std::vector<std::string> keys = GetParam().keys();
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : keys)
        for (const rt::Locale& locale : rt::Localization::locales()) {
            const std::optional<std::string> text = rt::Localization::find(kTitleTable, key, &locale);
            const bool shown = text && !text->empty() && !rt::Localization::isMissing(*text, key);
            EXPECT_TRUE(shown) << key << " has no text in " << locale.code;
        }
}

INSTANTIATE_TEST_SUITE_P(Table, TitleTextKeys,
                         ::testing::Values(KeyGroup{"Names", NameKeys}, KeyGroup{"Descriptions", DescriptionKeys},
                                           KeyGroup{"Notices", NoticeKeys},
                                           KeyGroup{"Table keys", TableKeys}),
                         test_support::CaseName{});

// The panel and the notices show the Korean name from the table when it loads and the built-in
// one when it does not: the two must be the same words.
TEST_F(TitleTexts, KoreanNamesAreTheBuiltInNames) {
    for (const TitleStem& t : TitleStems()) {
        const std::string key = std::string("Title_Name_") + t.stem;
        EXPECT_EQ(Text(key, "ko").value_or(""), t.korean) << key;
    }
    for (const TitleDefinition& d : TitleDatabase::All())
        EXPECT_EQ(Text(d.nameKey, "ko").value_or(""), d.fallbackName) << d.nameKey;
}

// A title's description says what it measures, so no two titles share one in any locale.
TEST_F(TitleTexts, EveryTitleHasItsOwnDescription) {
    for (const rt::Locale& locale : rt::Localization::locales()) {
        std::set<std::string> seen;
        for (const std::string& key : DescriptionKeys()) {
            const std::string text = rt::Localization::find(kTitleTable, key, &locale).value_or("");
            if (text.empty()) continue;  // reported by the presence check
            EXPECT_TRUE(seen.insert(text).second) << key << " repeats another description in " << locale.code;
        }
    }
}

struct NoticeCase {
    const char* name;
    const char* key;
    const char* builtInKorean;  // shown when the table has no text
};
void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }

class TitleNotices : public TitleTexts, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(TitleNotices, KeepOnePlaceholderForTheNameInEveryLocale) {
    const NoticeCase& c = GetParam();
    EXPECT_EQ(Text(c.key, "ko").value_or(""), c.builtInKorean);
    for (const rt::Locale& locale : rt::Localization::locales()) {
        const std::string text = rt::Localization::find(kTitleTable, c.key, &locale).value_or("");
        std::size_t count = 0;
        for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + 3)) ++count;
        EXPECT_EQ(count, 1u) << c.key << " in " << locale.code << ": \"" << text << "\"";
        EXPECT_EQ(std::count(text.begin(), text.end(), '{'), 1) << c.key << " in " << locale.code;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TitleNotices,
                         ::testing::Values(NoticeCase{"Acquired", "Acquired", "[{0}] 칭호를 얻었습니다."},
                                           NoticeCase{"Upgraded", "Upgraded", "[{0}] 등급이 상승했습니다."}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game
