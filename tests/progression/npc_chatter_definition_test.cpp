// Chatter definitions: what a file's fields become (present, absent, of the wrong kind), the
// shared object of one path, the bubble font of a locale, the text a line shows over the string
// table's answers, and the shipped definitions with their texts in the nine languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/data/files.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "progression/npc_chatter_controller.h"
#include "progression/npc_chatter_definition.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using Condition = NpcChatterCondition;
using Line = NpcChatterDefinition::Line;

// "{}" is the smallest text that still gives a definition, so an empty file object must not be
// treated as damage. These values are what a shipped file gets for each field it leaves out:
// changing a default changes such files too.
TEST(NpcChatterDefinitionFile, AFileWithNoFieldsIsASilentMerchantWithTheDefaults) {
    const auto d = NpcChatterDefinition::FromJson("{}");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->npcId, "Merchant");
    EXPECT_FALSE(d->contextualBossDialogue);
    EXPECT_TRUE(d->localeFonts.empty());
    EXPECT_EQ(d->groupId, "");
    EXPECT_EQ(d->headYOffset, 2.0f);
    EXPECT_EQ(d->bubbleWidth, 6.5f);
    EXPECT_EQ(d->nearRadius, 3.5f);
    EXPECT_EQ(d->farRadius, 9.0f);
    EXPECT_EQ(d->speakRadius, 6.5f);
    EXPECT_FALSE(d->ignoreDistanceFade);
    EXPECT_EQ(d->baseDurationSec, 3.0f);
    // 0.08 has no exact float form, so this check allows a few units of rounding. The other float
    // defaults, such as 6.5 and 3600, are exact and can be compared with plain equality.
    EXPECT_FLOAT_EQ(d->perCharSec, 0.08f);
    EXPECT_EQ(d->maxDurationSec, 8.0f);
    EXPECT_EQ(d->globalCooldownSec, 9.0f);
    EXPECT_EQ(d->perLineCooldownSec, 45.0f);
    EXPECT_EQ(d->ambientIntervalSec, 18.0f);
    EXPECT_EQ(d->longSessionSec, 3600.0f);
    EXPECT_EQ(d->wanderingApproachThreshold, 3);
    EXPECT_TRUE(d->lines.empty());
    // Asking for a condition that has no lines gives an empty range, so a caller can loop over the
    // answer without checking first.
    EXPECT_TRUE(std::ranges::empty(d->GetLinesFor(Condition::Ambient)));
}

// Several float fields are written as whole numbers here (5, 12, 30), so the reader has to accept
// JSON integers where the definition holds a float. The second line gives only its Korean text and
// shows the defaults of a line.
TEST(NpcChatterDefinitionFile, PresentFieldsAreReadAndAbsentLineFieldsDefault) {
    const auto d = NpcChatterDefinition::FromJson(R"({
        "npcId": "Guard", "contextualBossDialogue": true, "groupId": "Knights", "headYOffset": 3.25,
        "bubbleWidth": 5, "farRadius": 12, "speakRadius": 4, "ignoreDistanceFade": true,
        "baseDurationSec": 2, "perCharSec": 0.1, "maxDurationSec": 6, "globalCooldownSec": 4,
        "perLineCooldownSec": 30, "longSessionSec": 60, "wanderingApproachThreshold": 5,
        "localeFonts": [{"locale": "ja", "font": "JapaneseBubble"}],
        "lines": [
            {"condition": 32, "textKo": "안녕", "localizationKey": "Hello", "weight": 2.5},
            {"textKo": "기본"}
        ]})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->npcId, "Guard");
    EXPECT_TRUE(d->contextualBossDialogue);
    EXPECT_EQ(d->groupId, "Knights");
    EXPECT_EQ(d->headYOffset, 3.25f);
    EXPECT_EQ(d->bubbleWidth, 5.0f);
    EXPECT_EQ(d->farRadius, 12.0f);
    EXPECT_EQ(d->speakRadius, 4.0f);
    EXPECT_TRUE(d->ignoreDistanceFade);
    EXPECT_EQ(d->baseDurationSec, 2.0f);
    EXPECT_FLOAT_EQ(d->perCharSec, 0.1f);
    EXPECT_EQ(d->maxDurationSec, 6.0f);
    EXPECT_EQ(d->globalCooldownSec, 4.0f);
    EXPECT_EQ(d->perLineCooldownSec, 30.0f);
    EXPECT_EQ(d->longSessionSec, 60.0f);
    EXPECT_EQ(d->wanderingApproachThreshold, 5);
    EXPECT_EQ(d->FontForLocale("ja"), std::optional<std::string>("JapaneseBubble"));
    ASSERT_EQ(d->lines.size(), 2u);
    // The file stores a condition as the enum's number, and 32 is FirstMeet. Renumbering the enum
    // would silently change the meaning of existing files.
    EXPECT_EQ(d->lines[0].condition, Condition::FirstMeet);
    EXPECT_EQ(d->lines[0].textKo, "안녕");
    EXPECT_EQ(d->lines[0].localizationKey, "Hello");
    EXPECT_EQ(d->lines[0].weight, 2.5f);
    EXPECT_EQ(d->lines[1].condition, Condition::Ambient) << "a line without a condition is ambient";
    EXPECT_EQ(d->lines[1].localizationKey, "");
    EXPECT_EQ(d->lines[1].weight, 1.0f);
}

// One bad field does not cost the whole file: each field of the wrong kind falls back on its own,
// just as if it were absent. That holds for a number in place of a string, a string in place of a
// bool or a number, and null.
TEST(NpcChatterDefinitionFile, FieldsOfTheWrongKindKeepTheirDefaultsAndOddEntriesAreSkipped) {
    const auto d = NpcChatterDefinition::FromJson(R"({
        "npcId": 7, "contextualBossDialogue": "yes", "headYOffset": "high", "speakRadius": null,
        "wanderingApproachThreshold": 2.5, "localeFonts": "ja", "lines": [
            "not a line", {"condition": "FirstMeet", "textKo": 3, "weight": "heavy"}, 12]})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->npcId, "Merchant");
    EXPECT_FALSE(d->contextualBossDialogue);
    EXPECT_EQ(d->headYOffset, 2.0f);
    EXPECT_EQ(d->speakRadius, 6.5f);
    // 2.5 is not cut down to 2: a fraction counts as the wrong kind for an integer field, so the
    // default 3 stays.
    EXPECT_EQ(d->wanderingApproachThreshold, 3);
    EXPECT_TRUE(d->localeFonts.empty());
    // Three entries go in and one comes out. The string and the 12 are dropped because they are
    // not objects, while the object is kept although its three fields are all of the wrong kind.
    // It stood second in the file and is now lines[0].
    ASSERT_EQ(d->lines.size(), 1u);
    // A condition written by name is not looked up. "FirstMeet" is a string where a number is
    // expected, so the line becomes ambient like one without a condition.
    EXPECT_EQ(d->lines[0].condition, Condition::Ambient);
    EXPECT_EQ(d->lines[0].textKo, "");
    EXPECT_EQ(d->lines[0].weight, 1.0f);
}

// The cases are no text, a root that is an array, an object cut off in the middle, plain words,
// and a second object after a complete one. The last shows that the parser must reach the end of
// the text and not stop at the first closing brace.
TEST(NpcChatterDefinitionFile, TextThatIsNotOneObjectGivesNoDefinition) {
    for (const char* text : {"", "[]", "{\"npcId\": ", "not json", "{} {}"})
        EXPECT_FALSE(NpcChatterDefinition::FromJson(text)) << text;
}

// The FirstMeet line sits between two ambient ones, so the filter has to step over it and carry
// on. Stopping at the first mismatch would lose "c".
TEST(NpcChatterDefinitionFile, LinesOfAConditionComeInFileOrder) {
    const auto d = NpcChatterDefinition::FromJson(R"({"lines": [
        {"condition": 1, "textKo": "a"}, {"condition": 32, "textKo": "b"}, {"condition": 1, "textKo": "c"}]})");
    ASSERT_TRUE(d);
    std::vector<std::string> ambient;
    for (const Line& l : d->GetLinesFor(Condition::Ambient)) ambient.push_back(l.textKo);
    EXPECT_EQ(ambient, (std::vector<std::string>{"a", "c"}));
}

// The weight as a file might give it, and the weight EffectiveWeight should report for it.
struct WeightCase {
    const char* name;
    float weight;
    float counted;
};
class NpcChatterWeights : public ::testing::TestWithParam<WeightCase> {};
TEST_P(NpcChatterWeights, BelowAHundredthCountsAsAHundredth) {
    Line line;
    // The floor is applied when the weight is read, not when it is stored: the field may hold zero
    // or a negative number, and EffectiveWeight still answers with a positive one.
    line.weight = GetParam().weight;
    EXPECT_FLOAT_EQ(line.EffectiveWeight(), GetParam().counted);
}
// 0.005 and -2 are both raised to 0.01, 0.01 sits right on the limit and stays, and 3 passes
// through unchanged.
INSTANTIATE_TEST_SUITE_P(Table, NpcChatterWeights,
                         ::testing::Values(WeightCase{"Zero", 0.0f, 0.01f}, WeightCase{"HalfAHundredth", 0.005f, 0.01f},
                                           WeightCase{"Negative", -2.0f, 0.01f},
                                           WeightCase{"AHundredth", 0.01f, 0.01f}, WeightCase{"Three", 3.0f, 3.0f}),
                         test_support::CaseName{});

// The code is compared exactly, so "EN" does not find "en". With two entries for "en" the earlier
// one answers and the later one is never reached. No match gives nullopt rather than an empty
// name, also when the list itself is empty.
TEST(NpcChatterDefinitionFonts, TheFirstEntryOfACodeWinsAndLetterCaseCounts) {
    NpcChatterDefinition d;
    d.localeFonts = {{"en", "First"}, {"en", "Second"}, {"zh-Hans", "Chinese"}};
    EXPECT_EQ(d.FontForLocale("en"), std::optional<std::string>("First"));
    EXPECT_EQ(d.FontForLocale("zh-Hans"), std::optional<std::string>("Chinese"));
    EXPECT_EQ(d.FontForLocale("EN"), std::nullopt);
    EXPECT_EQ(d.FontForLocale("zh-hans"), std::nullopt);
    EXPECT_EQ(d.FontForLocale("ko"), std::nullopt);
    EXPECT_EQ(NpcChatterDefinition{}.FontForLocale("en"), std::nullopt);
}

// Files in a scratch assets folder.
class NpcChatterDefinitionLoad : public ::testing::Test {
protected:
    // The environment variable sends asset lookups to the scratch folder. The loaded definitions
    // are forgotten as well, since Load shares one object per path and could otherwise answer with
    // one read from another folder.
    void SetUp() override {
        const char* old = std::getenv(rt::Assets::kEnvironmentVariable);
        // Copied into a string at once, because the pointer from getenv may no longer be valid
        // after the setenv below.
        if (old) previous = old;
        setenv(rt::Assets::kEnvironmentVariable, folder.path().c_str(), 1);
        std::filesystem::create_directories(folder / "NpcChatter");
        NpcChatterDefinition::ForgetLoaded();
    }
    // A variable that was not set before is removed again, not left as an empty string, which
    // would be a different state. Forgetting the definitions keeps the scratch ones from answering
    // for the same paths in later tests.
    void TearDown() override {
        if (previous)
            setenv(rt::Assets::kEnvironmentVariable, previous->c_str(), 1);
        else
            unsetenv(rt::Assets::kEnvironmentVariable);
        NpcChatterDefinition::ForgetLoaded();
    }
    // Takes the bare name: Write("Guard", ...) creates NpcChatter/Guard.json, which Load finds as
    // "NpcChatter/Guard", without the extension.
    void Write(const std::string& name, const std::string& text) {
        rt::Files::writeText(folder / ("NpcChatter/" + name + ".json"), text);
    }
    rt::test::TempFolder folder;
    // Stays empty when the variable was not set, which is how TearDown knows to unset it.
    std::optional<std::string> previous;
};

TEST_F(NpcChatterDefinitionLoad, OnePathGivesOneSharedDefinition) {
    Write("Guard", R"({"npcId": "Guard", "lines": [{"textKo": "a"}]})");
    const auto first = NpcChatterDefinition::Load("NpcChatter/Guard");
    const auto second = NpcChatterDefinition::Load("NpcChatter/Guard");
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
    // NpcChatterFloor tells lines apart by address. If each load made its own copy, a cooldown
    // held by one member of a group would not stop another member from saying the same line.
    EXPECT_EQ(&first->lines[0], &second->lines[0]) << "the lines keep one identity";
}

TEST_F(NpcChatterDefinitionLoad, MissingDamagedAndOddPathsGiveNone) {
    Write("Damaged", "{\"lines\": [");
    // This file exists and holds a valid object, so the two Outside cases below fail because of
    // their path and not because of the content.
    rt::Files::writeText(folder / "Outside.json", "{}");
    EXPECT_FALSE(NpcChatterDefinition::Load("NpcChatter/Nobody"));
    EXPECT_FALSE(NpcChatterDefinition::Load("NpcChatter/Damaged"));
    // Climbing out of the folder with ".." is refused even though the path would end at a readable
    // file. The next case reaches for the same file without the NpcChatter folder in front.
    EXPECT_FALSE(NpcChatterDefinition::Load("NpcChatter/../Outside"));
    EXPECT_FALSE(NpcChatterDefinition::Load("Outside"));
    EXPECT_FALSE(NpcChatterDefinition::Load(""));
}

TEST_F(NpcChatterDefinitionLoad, AControllerTriesAMissingPathOnceUntilItIsSetAgain) {
    NpcChatterController c;
    c.defaultResourcePath = "NpcChatter/Late";
    c.EnsureDefinition();
    EXPECT_FALSE(c.definition);
    // The path is remembered even though the load failed. This is what keeps EnsureDefinition from
    // going back to the disk on each call.
    EXPECT_EQ(c.lastAttemptedDefinitionPath, std::optional<std::string>("NpcChatter/Late"));
    Write("Late", "{}");
    // With the file now in place and the shared definitions forgotten, a fresh Load would succeed.
    // The controller's own memory of the path is the only thing left that can hold it back.
    NpcChatterDefinition::ForgetLoaded();
    c.EnsureDefinition();
    EXPECT_FALSE(c.definition) << "the same path is not tried again";
}

// The text of a line over what the string table answers.
class NpcChatterLineText : public ::testing::Test {
protected:
    // "Known" has three languages and "Empty" is a key whose texts are blank, which is a different
    // case from a key the table does not have. A failed assertion here keeps the test body from
    // running on a missing table.
    void SetUp() override {
        rt::Localization::reset();
        rt::Files::writeText(folder / "NpcChatterTable.json", R"({
            "Known": {"ko": "안녕하세요", "en": "Hello", "ja": "こんにちは"},
            "Empty": {"ko": "", "en": ""}})");
        ASSERT_TRUE(rt::Localization::loadTables(folder.path()).failed.empty());
    }
    void TearDown() override { rt::Localization::reset(); }
    // The line's own Korean text differs on purpose from the table's Korean for "Known", so an
    // expected value shows which of the two sources was used.
    static Line Make(const char* key) {
        Line l;
        l.textKo = "한국어";
        l.localizationKey = key;
        return l;
    }
    rt::test::TempFolder folder;
};

// One row: the selected language, the line's key, and the text that should appear in the bubble.
struct TextCase {
    const char* name;
    const char* locale;  // nullptr: none selected
    const char* key;
    const char* shown;
};
class NpcChatterLineTexts : public NpcChatterLineText, public ::testing::WithParamInterface<TextCase> {};
TEST_P(NpcChatterLineTexts, TheTableAnswerOrTheKoreanText) {
    const TextCase& c = GetParam();
    // Selecting has to succeed even for "fr", which the scratch table has no text for: the
    // language must be a known one, or the row would not test the fallback.
    if (c.locale)
        ASSERT_TRUE(rt::Localization::selectLocale(c.locale));
    else
        rt::Localization::clearSelectedLocale();
    const Line line = Make(c.key);
    EXPECT_EQ(NpcChatterController::ResolveText(&line), c.shown);
}
// For "fr" and "Known" the answer is the line's own textKo, neither the table's English nor its
// Korean. The same fallback serves an unknown key, a blank text, an empty key and no selected
// language.
INSTANTIATE_TEST_SUITE_P(
    Table, NpcChatterLineTexts,
    ::testing::Values(TextCase{"KnownKeyInEnglish", "en", "Known", "Hello"},
                      TextCase{"KnownKeyInJapanese", "ja", "Known", "こんにちは"},
                      TextCase{"KnownKeyWithoutThatLanguage", "fr", "Known", "한국어"},
                      TextCase{"UnknownKey", "en", "Unknown", "한국어"},
                      TextCase{"EmptyText", "en", "Empty", "한국어"},
                      TextCase{"EmptyKeyInEnglish", "en", "", "한국어"},
                      TextCase{"EmptyKeyInRussian", "ru", "", "한국어"},
                      TextCase{"NoLocaleSelected", nullptr, "Known", "한국어"}),
    test_support::CaseName{});

TEST_F(NpcChatterLineText, NoLineHasNoText) { EXPECT_EQ(NpcChatterController::ResolveText(nullptr), ""); }

// The shipped definitions: every speaker the game names has one, every line has a key, and
// every key has its text in the nine languages.
class ShippedNpcChatter : public ::testing::Test {
protected:
    // Forgetting and resetting first makes the checks below run on the files on disk and not on
    // what earlier tests loaded.
    void SetUp() override {
        NpcChatterDefinition::ForgetLoaded();
        rt::Localization::reset();
        ASSERT_TRUE(rt::Localization::loadTables(rt::Assets::textFolder()).failed.empty());
    }
    void TearDown() override { rt::Localization::reset(); }
    // Six town speakers and thirteen towers give nineteen paths. Tower numbers are not padded:
    // BossTower1 up to BossTower13.
    static std::vector<std::string> Paths() {
        std::vector<std::string> paths;
        for (const char* n : {"Merchant", "Quest", "Blacksmith", "DarkShop", "Goddess", "Guard"})
            paths.push_back(std::string("NpcChatter/") + n);
        for (int tower = 1; tower <= 13; ++tower) paths.push_back("NpcChatter/BossTower" + std::to_string(tower));
        return paths;
    }
};

TEST_F(ShippedNpcChatter, EveryTownNpcAndTowerLordHasLinesWithKeysInNineLanguages) {
    for (const std::string& path : Paths()) {
        const auto d = NpcChatterDefinition::Load(path);
        ASSERT_TRUE(d) << path << " is missing or damaged";
        EXPECT_FALSE(d->lines.empty()) << path;
        for (const Line& line : d->lines) {
            EXPECT_FALSE(line.textKo.empty()) << path;
            // Fatal, unlike the text check before it, because the lookups below need a key to ask
            // for.
            ASSERT_FALSE(line.localizationKey.empty()) << path << ": \"" << line.textKo << "\" has no key";
            for (const rt::Locale& locale : rt::Localization::locales()) {
                // The language is passed in, so the selected one plays no part. A missing text and
                // a blank one both fail, since ResolveText would show Korean in either case.
                const auto text = rt::Localization::find(NpcChatterDefinition::kTextTable, line.localizationKey, &locale);
                EXPECT_TRUE(text && !text->empty()) << line.localizationKey << " has no text in " << locale.code;
            }
            // The Korean text is kept twice, in the definition and in the table, so an edit to one
            // has to be made in the other too.
            const auto ko = rt::Localization::find(NpcChatterDefinition::kTextTable, line.localizationKey,
                                                   rt::Localization::findLocale("ko"));
            EXPECT_EQ(ko.value_or(""), line.textKo) << line.localizationKey << ": the file and the table differ";
        }
    }
}

TEST_F(ShippedNpcChatter, TownNpcsGreetOnTheirFirstMeetingAndTheKnightsShareAGroup) {
    for (const char* n : {"Merchant", "Quest", "Blacksmith", "DarkShop", "Goddess", "Guard"}) {
        const auto d = NpcChatterDefinition::Load(std::string("NpcChatter/") + n);
        ASSERT_TRUE(d) << n;
        EXPECT_FALSE(std::ranges::empty(d->GetLinesFor(Condition::FirstMeet))) << n;
        EXPECT_FALSE(std::ranges::empty(d->GetLinesFor(Condition::Ambient))) << n;
    }
    // Guard was already loaded in the loop above, which returns from the test on failure, so the
    // pointer can be used directly. An empty group id would switch off the shared cooldown,
    // because the floor records nothing for it.
    EXPECT_FALSE(NpcChatterDefinition::Load("NpcChatter/Guard")->groupId.empty());
}

}  // namespace
}  // namespace game
