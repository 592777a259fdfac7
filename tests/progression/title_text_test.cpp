// The display texts of the titles: star strings, bonus lines by type and value in the number
// culture, the card summaries, the progress text and the hint that stays hidden until half of the
// next threshold, and the built-in Korean texts that replace every unusable table answer.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/data/format.h"
#include "platform/data/secure_prefs.h"
#include "progression/title/title_database.h"
#include "progression/title/title_saved_state.h"
#include "progression/title_manager.h"
#include "progression/title_text.h"
#include "support/case_name.h"
#include "title/title_test_world.h"

namespace game::test {
namespace {

// Pins the exact display strings TitleText returns. The first tests run tables of cases through
// one body each and call the formatter directly; the progress tests build a TitleWorld and read
// counters seeded in SecurePrefs. The text lookup and the number culture are process-wide settings
// that stay until replaced, so the tests that change them put an empty lookup or the invariant
// culture back. A lookup answering an empty string for each key makes the built-in Korean texts
// appear, which keeps the expected strings independent of a loaded table.
struct StarsCase {
    const char* name;
    // May lie outside the tiers: the rows with -1 and 5 expect the count to be held between none
    // and three.
    int stars;
    // A title with one tier shows a single star sign, so three given stars still print one.
    bool oneOnly;
    const char* text;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const StarsCase& c, std::ostream* os) { *os << c.name; }

class TitleTextStars : public ::testing::TestWithParam<StarsCase> {};

TEST_P(TitleTextStars, ShowHeldAndMissingStars) {
    const StarsCase& c = GetParam();
    // With three tiers, 2 gives two filled signs and one hollow one; the text keeps its length of
    // three whatever the count.
    EXPECT_EQ(TitleText::Stars(c.stars, c.oneOnly), c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, TitleTextStars,
                         ::testing::Values(StarsCase{"three tiers none", 0, false, "☆☆☆"},
                                           StarsCase{"three tiers one", 1, false, "★☆☆"},
                                           StarsCase{"three tiers two", 2, false, "★★☆"},
                                           StarsCase{"three tiers three", 3, false, "★★★"},
                                           StarsCase{"three tiers above three", 5, false, "★★★"},
                                           StarsCase{"three tiers negative", -1, false, "☆☆☆"},
                                           StarsCase{"single tier none", 0, true, "☆"},
                                           StarsCase{"single tier held", 1, true, "★"},
                                           StarsCase{"single tier given three", 3, true, "★"}),
                         test_support::CaseName{});

struct BonusCase {
    const char* name;
    TitleBonusType type;
    // A fraction for the percent bonuses (0.06 is shown as 6%) but a plain number of items for the
    // chest bonus (1.0 is shown as 1).
    double value;
    // A language code for NumberCulture::forLanguage; it decides the decimal sign, as in 1.25 for
    // "en" and 1,25 for "fr".
    const char* culture;
    const char* text;  // with the built-in labels (an empty table)
};
void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.name; }

class TitleTextBonus : public ::testing::TestWithParam<BonusCase> {
protected:
    // GoogleTest destroys the fixture after each case, also after a failed expectation, so neither
    // the lookup nor the culture leaks into the next test.
    ~TitleTextBonus() override {
        TitleText::SetLookup({});
        rt::Format::setCulture(rt::NumberCulture::invariant());
    }
};

TEST_P(TitleTextBonus, FormatsTheValueByType) {
    const BonusCase& c = GetParam();
    // No key gets a usable text, so the label in front of the number is the built-in one.
    TitleText::SetLookup([](std::string_view, std::string_view) { return std::string(); });
    rt::Format::setCulture(rt::NumberCulture::forLanguage(c.culture));
    EXPECT_EQ(TitleText::BonusText(c.type, c.value), c.text);
}

// The rows trace the rounding: 0.025 is 2.5 percent and goes to the even 2, while 0.33 * 0.05 is
// 1.65 percent and goes to 2. The two steal chances keep up to two decimals without trailing
// zeros, so 0.015 gives 1.5. The float literals check that 0.06f, slightly under 0.06 as a double,
// still shows 6. A type outside the enum loses its label but keeps the blank, the sign and the
// number.
INSTANTIATE_TEST_SUITE_P(
    Table, TitleTextBonus,
    ::testing::Values(
        BonusCase{"attack rounds to a whole percent", TitleBonusType::AttackPer, 0.06f, "en", "공격력 +6%"},
        BonusCase{"a half percent rounds to even", TitleBonusType::GoldPer, 0.025, "en", "골드 +2%"},
        BonusCase{"a third of a percent value", TitleBonusType::ExpPer, 0.33 * 0.05, "en", "경험치 +2%"},
        BonusCase{"life steal whole", TitleBonusType::HpStealChancePer, 0.02f, "en", "흡혈 확률 +2%"},
        BonusCase{"life steal two decimals", TitleBonusType::HpStealChancePer, 0.0125, "en", "흡혈 확률 +1.25%"},
        BonusCase{"life steal decimal comma", TitleBonusType::HpStealChancePer, 0.0125, "fr", "흡혈 확률 +1,25%"},
        BonusCase{"mana steal two decimals", TitleBonusType::MpStealChancePer, 0.015, "en", "마나 흡수 확률 +1.5%"},
        BonusCase{"execution has no plus sign", TitleBonusType::ExecutionThresholdHp, 0.1f, "en", "처형 임계 HP 10%"},
        BonusCase{"chest items round half to even", TitleBonusType::TreasureChestBonusItem, 1.5, "en", "보물상자 보상 +2"},
        BonusCase{"chest items no percent", TitleBonusType::TreasureChestBonusItem, 1.0, "en", "보물상자 보상 +1"},
        BonusCase{"none is empty", TitleBonusType::None, 0.5, "en", ""},
        BonusCase{"an unknown type has an empty label", static_cast<TitleBonusType>(99), 0.05, "en", " +5%"}),
    test_support::CaseName{});

TEST(TitleTextSummary, ListsTheMainAndSubBonusAtTheStarsFactor) {
    TitleText::SetLookup([](std::string_view, std::string_view) { return std::string(); });
    const TitleDefinition* goddess = TitleDatabase::Get(TitleId::GoddessBlessing);
    const TitleDefinition* bone = TitleDatabase::Get(TitleId::BoneTerminator);
    const TitleDefinition* wanderer = TitleDatabase::Get(TitleId::Wanderer);
    // The expectations below dereference all three entries, so a missing one has to end the test
    // here.
    ASSERT_TRUE(goddess && bone && wanderer);
    // A locked single-tier title previews its full bonus; both parts joined by three blanks.
    EXPECT_EQ(TitleText::EffectSummary(*goddess, 0), "최대 체력 +1%   최대 마나 +1%");
    // The signature bonus (three stars only) is not part of the summary.
    EXPECT_EQ(TitleText::EffectSummary(*bone, 3), "흡혈 확률 +2%");
    // A locked three-tier title previews its first star, not nothing.
    EXPECT_EQ(TitleText::EffectSummary(*wanderer, 0), TitleText::EffectSummary(*wanderer, 1));
    // Without this the comparison above could pass for a summary that ignores the stars
    // altogether.
    EXPECT_NE(TitleText::EffectSummary(*wanderer, 1), TitleText::EffectSummary(*wanderer, 3));

    // A default definition carries no bonus to list, so the summary falls back to a general text
    // instead of an empty card line.
    TitleDefinition bare;
    EXPECT_EQ(TitleText::EffectSummary(bare, 1), "특수 효과");
    TitleText::SetLookup({});
}

struct FallbackCase {
    const char* name;
    // When set, the lookup throws before it reaches `answer`, so that field has no effect in the
    // row.
    bool throws;
    const char* answer;
    bool fallbackUsed;
};
void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

class TitleTextFallback : public ::testing::TestWithParam<FallbackCase> {
protected:
    // The lookup set by the case, which may be one that throws, must not outlive it.
    ~TitleTextFallback() override { TitleText::SetLookup({}); }
};

TEST_P(TitleTextFallback, ReplacesEveryUnusableAnswer) {
    const FallbackCase& c = GetParam();
    const bool throws = c.throws;
    const std::string answer = c.answer;
    // Captures copies, because TitleText keeps the function after this statement and calls it for
    // each label below.
    TitleText::SetLookup([throws, answer](std::string_view, std::string_view) -> std::string {
        if (throws) throw std::runtime_error("table broken");
        return answer;
    });
    // A copy of a real entry: its name falls back to the entry's own built-in name, its hint to
    // the text for its condition.
    TitleDefinition def = *TitleDatabase::Get(TitleId::Tycoon);
    struct Label {
        std::string shown;
        const char* fallback;
    };
    // The texts are fetched while the array is built, so the lookup has to be in place before this
    // point. The entries cover the general Loc call and the category, bonus, name and hint
    // helpers.
    const Label labels[] = {
        {TitleText::Loc("Title_Btn_Equip", "장착"), "장착"},
        {TitleText::CatName(TitleCategory::Journey), "여정"},
        {TitleText::CatName(TitleCategory::DemonRealm), "마계"},
        {TitleText::BonusLabel(TitleBonusType::AttackPer), "공격력"},
        {TitleText::BonusLabel(TitleBonusType::TreasureChestBonusItem), "보물상자 보상"},
        {TitleText::BonusLabel(TitleBonusType::MpStealChancePer), "마나 흡수 확률"},
        {TitleText::Name(def), "거상"},
        {TitleText::Hint(def), "골드 획득"},
    };
    for (const Label& l : labels) {
        // One usable answer makes all labels the same "Text"; an unusable one gives each label its
        // own fallback, which also shows that no two helpers got mixed up.
        EXPECT_EQ(l.shown, c.fallbackUsed ? std::string(l.fallback) : answer) << l.fallback;
    }
}

// The third row is not empty, yet it must count as no text: it is a message about a missing
// translation and would otherwise appear on the card.
INSTANTIATE_TEST_SUITE_P(Table, TitleTextFallback,
                         ::testing::Values(FallbackCase{"a text is used", false, "Text", false},
                                           FallbackCase{"an empty text", false, "", true},
                                           FallbackCase{"no translation", false, "No translation found for key", true},
                                           FallbackCase{"the lookup throws", true, "", true}),
                         test_support::CaseName{});

TEST(TitleTextHint, UsesTheConditionHintOrTheLockedTextWithoutDescription) {
    // Answers a single key, so the steps of the hint's fallback chain can be told apart.
    TitleText::SetLookup([](std::string_view, std::string_view key) {
        return key == "Title_Locked" ? std::string("Locked text") : std::string();
    });
    TitleDefinition def;
    def.descKey = "Title_Desc_Missing";
    def.condition = TitleCondition::DeathCount;
    // This condition has a built-in hint, which wins over the locked text although the lookup
    // could supply that one.
    EXPECT_EQ(TitleText::Hint(def), "사망 횟수");
    def.condition = TitleCondition::BossKilledFast15s;
    // This condition has no hint of its own, so the chain goes on to the "Title_Locked" key.
    EXPECT_EQ(TitleText::Hint(def), "Locked text");
    TitleText::SetLookup([](std::string_view, std::string_view) { return std::string(); });
    // With that key unanswered as well, the last step is a built-in text, so the hint is not
    // blank.
    EXPECT_EQ(TitleText::Hint(def), "조건 달성");
    def.id = TitleId::Wanderer;
    // With neither a table text nor a built-in name left, the name shown is the spelling of the
    // id.
    def.fallbackName.clear();
    EXPECT_EQ(TitleText::Name(def), "Wanderer");
    TitleText::SetLookup({});
}

TEST(TitleTextColour, FollowsTheCategory) {
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(TitleText::CatColor(TitleCategory::Journey), (rt::Color{0.55f, 0.8f, 1.0f, 1.0f}));
    EXPECT_EQ(TitleText::CatColor(TitleCategory::Hidden), (rt::Color{0.82f, 0.66f, 1.0f, 1.0f}));
    // A number that matches no category gives white and an empty name instead of an error.
    EXPECT_EQ(TitleText::CatColor(static_cast<TitleCategory>(9)), rt::Color::white());
    EXPECT_EQ(TitleText::CatName(static_cast<TitleCategory>(9)), "");
}

TEST(TitleTextProgress, CountsTowardTheNextStarInGroupedNumbers) {
    TitleWorld w;
    w.Build([](TitleWorld&) {
        // The stored value is divided by 60 for display: 1234 * 60 = 74040 is shown as 1,234.
        rt::SecurePrefs::setInt("PlayTime", 1234 * 60);
        TitleSavedState::SetStars(TitleId::DestinedChallenger, 3);
    });
    const TitleDefinition* wanderer = TitleDatabase::Get(TitleId::Wanderer);
    const TitleDefinition* destined = TitleDatabase::Get(TitleId::DestinedChallenger);
    ASSERT_TRUE(wanderer && destined);
    // Fixes the starting point: with no star held, the next threshold is the first one, the 3,000
    // expected below.
    ASSERT_EQ(TitleWorld::Stars(TitleId::Wanderer), 0);
    EXPECT_EQ(TitleText::ProgressText(w.titles, *wanderer), "1,234 / 3,000");
    // Four thresholds: at three stars the fourth one is still ahead; no difficulty cleared here.
    EXPECT_EQ(TitleText::ProgressText(w.titles, *destined), "0 / 3");
    // Without a manager there is no value to count, so the text is empty rather than a zero.
    EXPECT_EQ(TitleText::ProgressText(nullptr, *wanderer), "");
    // The same value and threshold again, now grouped with dots; the culture is applied when the
    // text is made.
    rt::Format::setCulture(rt::NumberCulture::forLanguage("es"));
    EXPECT_EQ(TitleText::ProgressText(w.titles, *wanderer), "1.234 / 3.000");
    rt::Format::setCulture(rt::NumberCulture::invariant());
}

TEST(TitleTextProgress, HidesTheHintBelowHalfTheNextThreshold) {
    TitleWorld w;
    // 400,000 is under half of the first threshold, and 500,000 further down reaches it.
    w.Build([](TitleWorld&) { rt::SecurePrefs::setLong(TitleSavedState::GoldEarnedTotalKey, 400'000); });
    TitleText::SetLookup([](std::string_view, std::string_view) { return std::string(); });
    const TitleDefinition* tycoon = TitleDatabase::Get(TitleId::Tycoon);
    ASSERT_NE(tycoon, nullptr);
    EXPECT_FALSE(TitleText::IsHintRevealed(w.titles, tycoon));
    EXPECT_EQ(TitleText::HintOrHidden(w.titles, *tycoon), "???");

    // Written after the world was built: the hint follows the stored total without a rebuild.
    rt::SecurePrefs::setLong(TitleSavedState::GoldEarnedTotalKey, 500'000);
    EXPECT_TRUE(TitleText::IsHintRevealed(w.titles, tycoon));
    EXPECT_EQ(TitleText::HintOrHidden(w.titles, *tycoon), "골드 획득");

    // A missing manager or a missing title counts as revealed, so the hint is not hidden when
    // there is nothing to measure.
    EXPECT_TRUE(TitleText::IsHintRevealed(nullptr, tycoon));
    EXPECT_TRUE(TitleText::IsHintRevealed(w.titles, nullptr));
    // Held stars reveal the hint whatever the value.
    rt::SecurePrefs::setLong(TitleSavedState::GoldEarnedTotalKey, 0);
    // The total is back at 0, so the held star alone must explain the revealed hint.
    TitleSavedState::SetStars(TitleId::Tycoon, 1);
    EXPECT_TRUE(TitleText::IsHintRevealed(w.titles, tycoon));
    TitleText::SetLookup({});
}

}  // namespace
}  // namespace game::test
