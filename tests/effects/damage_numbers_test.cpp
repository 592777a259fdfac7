// Damage numbers: how an amount is split into digits and a suffix and laid out, the size
// multiplier, the pools (made over frames, topped up when empty, busy copies skipped), the five
// modes with the running totals and stacked rows per target on a scripted timeline, the setting
// that hides every number, the record of the last request, and sets switched off from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "damage_numbers_world.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"
#include "settings/settings.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// Amounts above the 64-bit range cannot be written as integer literals, so the tables give them as
// decimal text and let the big integer parse it.
rt::BigInt Big(const char* text) { return rt::BigInt::parse(text); }
// Builds the text of a one followed by k zeros: k = 3 fills "0000", then the first character
// becomes 1, giving "1000". k must not be negative, because the string needs at least the one
// character that is overwritten; k = 0 gives "1".
rt::BigInt PowerOfTen(int k) {
    std::string text(static_cast<std::size_t>(k) + 1, '0');
    text[0] = '1';
    return rt::BigInt::parse(text);
}

// --- The digits of an amount and their places ---

struct LayoutCase {
    const char* name;
    rt::BigInt amount;
    const char* shown;  // the set's children in order
    // Digits are centred on the origin when a suffix follows, so n digits start at -(n - 1) / 2:
    // two digits start at -0.5. Without a suffix the row stands half a unit further right, so four
    // digits start at -1.5 + 0.5 = -1 and a lone digit at 0.5.
    float firstX;       // the first digit's x from the set's origin; the others follow 1 apart
    // The suffix stands 1.18 right of the last digit, a little wider than the spacing of 1 between
    // digits: for 10000 the digits are at -0.5 and 0.5, so the suffix is at 1.68.
    float suffixX;      // the suffix's x (unused without one)
    bool shifted;       // the set stands 0.44 left of the asked position
};

class DigitLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DigitLayout, SplitsTheAmountAndPlacesEachDigit) {
    const LayoutCase& c = GetParam();
    // Amounts such as 9999 need several copies of one digit at the same moment. With only a few
    // frames of filling, a repeated digit could find no free copy and be left out.
    NumbersWorld w(204);  // every queue holds its 120 copies
    DamageNumberSet& set = *w.numbers->sets().front();
    // BuildDigits is called directly on a set instead of going through a hit, so no motion starts
    // and the scale and position read below are the ones the layout itself chose.
    w.numbers->BuildDigits(set, {3.0f, 2.0f}, 0.5f, c.amount, Style::normal, 1.0f);

    EXPECT_EQ(NumbersWorld::Shown(set), c.shown);
    const auto& children = set.gameObject().children();
    // The suffix, when there is one, is the last child. Searching backwards from position 0 can
    // match only at the start of the name, so this is a prefix test, and the empty check must come
    // first because back() needs an element.
    const bool suffix = !children.empty() && children.back()->name().rfind("Suffix", 0) == 0;
    const std::size_t digits = children.size() - (suffix ? 1 : 0);
    for (std::size_t i = 0; i < digits; ++i) {
        EXPECT_FLOAT_EQ(children[i]->transform().localPosition().x, c.firstX + static_cast<float>(i)) << "digit " << i;
        EXPECT_FLOAT_EQ(children[i]->transform().localPosition().y, 0.0f);
        EXPECT_TRUE(children[i]->activeSelf());
    }
    if (suffix) {
        EXPECT_FLOAT_EQ(children.back()->transform().localPosition().x, c.suffixX);
    }
    EXPECT_FLOAT_EQ(set.transform().position().x, c.shifted ? 3.0f - 0.44f : 3.0f);
    EXPECT_FLOAT_EQ(set.transform().position().y, 2.0f);
    EXPECT_NEAR(set.transform().z(), 0.5f - 0.1f, 1e-6f) << "larger numbers lie nearer";
    // With the normal style and a multiplier of 1 the scale is the plain base size. It is the same
    // for one digit as for five with a suffix, so the length of a number does not shrink it.
    EXPECT_EQ(set.transform().localScale(), (rt::Vec2{0.45f, 0.45f}));
}

// Several rows sit on both sides of a change: 9999 is the last amount without a suffix and 10000
// the first with one, while twenty nines still use Suffix4 and one more moves to Suffix5. Suffix k
// in these rows divides by 10^(3(k + 1)) and drops the remainder, so 12345 / 1000 shows 12.
// Suffix6 is the largest, so 10^24 shows 1000 of it and does not move on.
INSTANTIATE_TEST_SUITE_P(
    Table, DigitLayout,
    ::testing::Values(
        LayoutCase{"9999 four digits no suffix", 9999, "Digit9 Digit9 Digit9 Digit9", -1.0f, 0.0f, true},
        LayoutCase{"1234 four digits no suffix", 1234, "Digit1 Digit2 Digit3 Digit4", -1.0f, 0.0f, true},
        LayoutCase{"10000 is 10 thousand", 10000, "Digit1 Digit0 Suffix0", -0.5f, 1.68f, true},
        LayoutCase{"12345 is 12 thousand", 12345, "Digit1 Digit2 Suffix0", -0.5f, 1.68f, true},
        LayoutCase{"9999999 is 9999 thousand", 9'999'999, "Digit9 Digit9 Digit9 Digit9 Suffix0", -1.5f, 2.68f, true},
        LayoutCase{"1234567890 is 1234 million", 1'234'567'890, "Digit1 Digit2 Digit3 Digit4 Suffix1", -1.5f, 2.68f,
                   true},
        LayoutCase{"twenty nines is 99999 quadrillion", Big("99999999999999999999"),
                   "Digit9 Digit9 Digit9 Digit9 Digit9 Suffix4", -2.0f, 3.18f, true},
        LayoutCase{"10 to the 20 is 100 quintillion", PowerOfTen(20), "Digit1 Digit0 Digit0 Suffix5", -1.0f, 2.18f, true},
        LayoutCase{"10 to the 21 is 1 sextillion", PowerOfTen(21), "Digit1 Suffix6", 0.0f, 1.18f, true},
        LayoutCase{"10 to the 24 is 1000 sextillion", PowerOfTen(24), "Digit1 Digit0 Digit0 Digit0 Suffix6", -1.5f,
                   2.68f, true},
        LayoutCase{"0 is one digit unshifted", 0, "Digit0", 0.5f, 0.0f, false}),
    test_support::CaseName{});

// --- Numbers longer than 64 bits: never cut, shown as far as the digit pools reach ---

struct LongCase {
    const char* name;
    rt::BigInt amount;
    // This count also fixes the places of the digits and the suffix, even when the pools can
    // supply fewer copies than it asks for.
    int splitDigits;   // the digits the split keeps
    int shownDigits;   // the digits the set shows (full pools of 120 copies each)
    const char* lead;  // the split's first digits
};

class LongNumbers : public ::testing::TestWithParam<LongCase> {};

TEST_P(LongNumbers, KeepEveryDigitAndShowWhatThePoolsHold) {
    const LongCase& c = GetParam();
    // The split needs no world, so it is checked first on its own. That separates what the amount
    // holds from what the limited pools can draw.
    const DamageExpression::ShownDigits s = DamageExpression::SplitAmount(c.amount);
    ASSERT_EQ(s.count, c.splitDigits);
    // Suffix6 divides by 10^21 and nothing larger follows, so beyond it the count of digits grows
    // with the amount.
    EXPECT_EQ(s.suffix, 6);
    const std::string lead(c.lead);
    // Digit 0 is the most significant one, so the text can be compared from its left end. Only the
    // leading part is given for the longest amount.
    for (std::size_t i = 0; i < lead.size(); ++i) EXPECT_EQ(s.digit(static_cast<int>(i)), lead[i] - '0') << i;

    NumbersWorld w(204);
    DamageNumberSet& set = *w.numbers->sets().front();
    w.numbers->BuildDigits(set, {3.0f, 2.0f}, 0.5f, c.amount, Style::normal, 1.0f);
    const auto& children = set.gameObject().children();
    // The suffix comes from its own queue, so it is present even when the digit 0 has run out of
    // copies.
    ASSERT_EQ(static_cast<int>(children.size()), c.shownDigits + 1) << "the digits and the suffix";
    EXPECT_EQ(children.back()->name(), "Suffix6");
    // The digits shown stand in their own places, one apart, from the leftmost.
    const float first = -static_cast<float>(c.splitDigits - 1) / 2.0f;
    // Where copies run out, the digits left out are the last ones of the number, so the first
    // shownDigits children still correspond to places 0, 1, 2 and so on with no gap between them.
    for (int i = 0; i < c.shownDigits; ++i)
        EXPECT_NEAR(children[static_cast<std::size_t>(i)]->transform().localPosition().x, first + static_cast<float>(i),
                    1e-4f)
            << "digit " << i;
    // The suffix place follows from the digits of the split and not from those shown. For 130
    // digits it is 130 - 64.5 + 0.18 = 65.68, so the nine zeros without a copy leave an empty
    // stretch before it.
    EXPECT_NEAR(children.back()->transform().localPosition().x,
                static_cast<float>(c.splitDigits) - static_cast<float>(c.splitDigits - 1) / 2.0f + 0.18f, 1e-4f);
}

// A power 10^k divided by 10^21 leaves k - 20 digits: 61 gives 41 and 150 gives 130. The mixed row
// spreads its 45 digits over all ten queues, so no single pool comes near its limit.
INSTANTIATE_TEST_SUITE_P(
    Table, LongNumbers,
    ::testing::Values(
        // 10^40 / 10^21 = 10^19, which no int64 holds.
        LongCase{"twenty digits beyond sixty four bits", PowerOfTen(40), 20, 20, "10000000000000000000"},
        LongCase{"forty one digits are all shown", PowerOfTen(61), 41, 41, "10000000000000000000000000000000000000000"},
        LongCase{"mixed digits past forty", Big("123456789012345678901234567890123456789012345") * PowerOfTen(21), 45, 45,
                 "123456789012345678901234567890123456789012345"},
        // 130 digits: the one 1 and the 120 copies of 0; the last nine zeros find no free copy.
        LongCase{"a hundred and thirty digits stop at the pool of zeros", PowerOfTen(150), 130, 121, "1000"}),
    test_support::CaseName{});

// A negative amount is treated as zero, not shown by its absolute value or with a sign. A suffix
// of -1 means that none is drawn.
TEST(DigitSplit, AmountsOfZeroOrLessShowOneZero) {
    const DamageExpression::ShownDigits negative = DamageExpression::SplitAmount(-5);
    EXPECT_EQ(negative.count, 1);
    EXPECT_EQ(negative.digit(0), 0);
    EXPECT_EQ(negative.suffix, -1);
}

// --- The size multiplier ---

struct MagCase {
    const char* name;
    rt::BigInt amount;
    // Ticks are measured against this value, and so are other hits when there is no player hit to
    // compare with. Zero means that it is not known.
    rt::BigInt reference;
    Source source;
    int mode;
    // The usual damage of the player's own hit, which comes first as the yardstick for everything
    // but ticks. Zero means that there is none yet.
    double playerHit;
    float multiplier;
};

class SizeMultiplier : public ::testing::TestWithParam<MagCase> {};

TEST_P(SizeMultiplier, FollowsMagnitudeAndSource) {
    const MagCase& c = GetParam();
    EXPECT_NEAR(DamageExpression::ComputeMagMul(c.amount, c.reference, c.source, c.mode, c.playerHit), c.multiplier,
                1e-4f);
}

// Against the player's hit the magnitude factor stays within 0.88 and 1.3: a ratio of 8 gives
// 1.21, and 1024 stops at 1.3. Ticks count 2% of the reference as the plain size and stop at 1.1;
// the 160 row sets the player's hit to 1, so using that by mistake would give 1.3 instead. Legacy
// mode and amounts of zero or less return 1 before the source is applied.
INSTANTIATE_TEST_SUITE_P(
    Table, SizeMultiplier,
    ::testing::Values(
        MagCase{"legacy mode is always 1", 1'000'000, 100, Source::Skill, 0, 10.0, 1.0f},
        MagCase{"zero is 1 even for a skill", 0, 100, Source::Skill, 1, 10.0, 1.0f},
        MagCase{"negative is 1", -50, 100, Source::Trait, 3, 10.0, 1.0f},
        MagCase{"the player's hit itself", 1000, 0, Source::Normal, 1, 1000.0, 1.0f},
        MagCase{"eight player hits", 8000, 0, Source::Normal, 1, 1000.0, 1.21f},
        MagCase{"far above the player's hit is capped", 1'024'000, 0, Source::Skill, 2, 1000.0, 1.3f * 1.25f},
        MagCase{"far below the player's hit is floored", 1, 0, Source::Trait, 4, 1024.0, 0.88f * 1.55f},
        MagCase{"the player's hit wins over the reference", 8000, 1'000'000, Source::Normal, 1, 1000.0, 1.21f},
        MagCase{"a tick is two percent of the reference", 20, 1000, Source::Tick, 1, 1000.0, 0.7f},
        MagCase{"a tick of sixteen percent is capped", 160, 1000, Source::Tick, 3, 1.0, 1.1f * 0.7f},
        MagCase{"no player hit uses the reference", 1, 1'000'000'000, Source::Normal, 1, 0.0, 0.8f},
        MagCase{"neither gives the source alone", 77, 0, Source::Skill, 1, 0.0, 1.25f},
        // A ratio that no double holds takes the plain factor 1, whatever the size.
        MagCase{"an amount beyond double against the player's hit", PowerOfTen(400), 0, Source::Normal, 1, 1000.0, 1.0f},
        MagCase{"an amount beyond double for a trait", PowerOfTen(400), 0, Source::Trait, 1, 1000.0, 1.55f},
        MagCase{"both beyond double over a larger reference", PowerOfTen(398), PowerOfTen(400), Source::Tick, 2, 0.0,
                0.7f},
        MagCase{"both beyond double over a smaller reference", PowerOfTen(400), PowerOfTen(398), Source::Tick, 2, 0.0,
                0.7f},
        MagCase{"a reference beyond double", 1000, PowerOfTen(400), Source::Normal, 1, 0.0, 1.0f},
        MagCase{"a huge amount within double still measures", Big("100000000000000000000000000000000000000000000000000"),
                0, Source::Normal, 1, 1.0, 1.3f}),
    test_support::CaseName{});

// --- Pools ---

TEST(DamageNumberPools, AreMadeTenCopiesAFrameOver204Frames) {
    // With no frame run yet, the 80 sets already exist while the digit queues are still empty, so
    // the sets are not part of the work spread over frames.
    NumbersWorld w(0);
    EXPECT_EQ(w.numbers->sets().size(), 80u);
    EXPECT_EQ(w.numbers->digitPoolSize(0), 0);
    w.Steps(1);
    int made = 0;
    for (int d = 0; d < 10; ++d) made += w.numbers->digitPoolSize(d);
    for (int s = 0; s < 7; ++s) made += w.numbers->suffixPoolSize(s);
    EXPECT_EQ(made, 10) << "the first frame makes one of each digit";
    // There are 10 digit queues and 7 suffix queues of 120 copies, 2040 in all, and at ten a frame
    // that takes 204 frames. One frame has run above, so 202 more stop just short of the end and
    // the next one completes the pools.
    w.Steps(202);
    EXPECT_FALSE(w.numbers->poolsComplete());
    w.Steps(1);
    EXPECT_TRUE(w.numbers->poolsComplete());
    for (int d = 0; d < 10; ++d) EXPECT_EQ(w.numbers->digitPoolSize(d), 120) << "digit " << d;
    for (int s = 0; s < 7; ++s) EXPECT_EQ(w.numbers->suffixPoolSize(s), 120) << "suffix " << s;
    // The host holds the idle sets as well as the free copies, and none of them may be visible
    // while no number is playing.
    for (const rt::GameObject* child : w.scene.find("Numbers")->children()) EXPECT_FALSE(child->activeSelf());
}

TEST(DamageNumberPools, AnEmptyQueueGetsEightyAtOnceAndABusyHeadIsLeftOut) {
    NumbersWorld w(1);  // one copy of each digit, no suffix yet
    // A time scale of 0 stops the physics step that ends numbers, so the copy of digit 1 stays
    // busy for the whole test, however many frames the filling takes.
    rt::Time::setTimeScale(0.0f);  // the numbers stand still; the pools keep filling per frame
    DamageNumberSet::damageStyleMode = 4;
    // A copy in use stays in its queue, so the queue of 1 is not empty for the second digit,
    // merely busy at its head. It is therefore not topped up and that digit is dropped.
    w.Hit(11);
    DamageNumberSet* set = w.OnlyActiveSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(NumbersWorld::Shown(*set), "Digit1") << "the second 1 met the busy head of its queue";
    w.Hit(12'345);
    // The amount splits into 12 and Suffix0, whose queue holds nothing at all after one frame.
    // This is the case that makes 80 copies on the spot.
    EXPECT_EQ(w.numbers->suffixPoolSize(0), 80);
    EXPECT_EQ(w.numbers->suffixPoolSize(1), 0) << "only the queue that was asked";
    // More than the 203 frames the filling still needs. It does not count the 80 extra copies
    // towards its 120, so the queue ends at 80 + 120 = 200.
    w.Steps(300);
    EXPECT_EQ(w.numbers->suffixPoolSize(0), 200) << "the start's 120 come on top";
}

// --- Modes ---

struct ModeCase {
    const char* name;
    int mode;
    // Whether the hit has a target to follow. Modes 2 and 3 can only total or stack when it has
    // one.
    bool follow;
    int amount;
    Motion motion;
    // Compared only in the rows with amount 0, where the size multiplier is known to be 1, so the
    // scale is 0.45 times this value, such as 0.45 * 1.4 = 0.63 for the impact.
    float startScale;  // what the motion does to the scale at once
};

class PresentationMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(PresentationMode, ChoosesTheMotion) {
    const ModeCase& c = GetParam();
    NumbersWorld w;
    // Set after the world has started, because its first frame copies the stored setting over this
    // static and would replace a mode chosen earlier.
    DamageNumberSet::damageStyleMode = c.mode;
    rt::GameObject* target = c.follow ? w.Target({1.0f, 1.0f}) : nullptr;
    w.Hit(c.amount, target);
    DamageNumberSet* set = w.OnlyActiveSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->motion(), c.motion);
    // A zero joins neither a running total nor a stack, even with a target, and falls back to the
    // single pop of its mode. The two counts prove that no entry was left behind for that target.
    if (c.amount == 0) {
        EXPECT_EQ(NumbersWorld::Shown(*set), "Digit0");
        EXPECT_FLOAT_EQ(set->gameObject().children().front()->transform().localPosition().x, 0.5f);
        EXPECT_NEAR(set->transform().localScale().x, 0.45f * c.startScale, 1e-6f) << "multiplier 1";
        EXPECT_EQ(w.numbers->accumulatorCount(), 0);
        EXPECT_EQ(w.numbers->stackTargetCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PresentationMode,
    ::testing::Values(ModeCase{"mode 0 legacy", 0, true, 50, Motion::StyleOne, 1.0f},
                      ModeCase{"mode 1 impact", 1, true, 50, Motion::StyleImpact, 1.4f},
                      ModeCase{"mode 2 with a target totals", 2, true, 50, Motion::StyleBAccumulate, 1.0f},
                      ModeCase{"mode 2 for the player pops", 2, false, 50, Motion::StyleB, 1.0f},
                      ModeCase{"mode 3 with a target stacks", 3, true, 50, Motion::StyleCStack, 1.0f},
                      ModeCase{"mode 3 for the player pops", 3, false, 50, Motion::StyleC, 1.0f},
                      ModeCase{"mode 4 simple", 4, true, 50, Motion::StyleD, 0.8f},
                      ModeCase{"zero in mode 0", 0, true, 0, Motion::StyleOne, 1.0f},
                      ModeCase{"zero in mode 1", 1, true, 0, Motion::StyleImpact, 1.4f},
                      ModeCase{"zero in mode 2 pops", 2, true, 0, Motion::StyleB, 1.0f},
                      ModeCase{"zero in mode 3 pops", 3, true, 0, Motion::StyleC, 1.0f},
                      ModeCase{"zero in mode 4", 4, true, 0, Motion::StyleD, 0.8f}),
    test_support::CaseName{});

// The amount and source are chosen to be extreme: in the other modes a trait this far above the
// player's hit would be enlarged by 1.3 * 1.55. Here only the 1.1 of the critical style may show.
TEST(PresentationModes, LegacyCriticalIsOnlyRecolouredAndEnlarged) {
    NumbersWorld w;
    DamageNumberSet::damageStyleMode = 0;
    DamageNumberSet::playerNormalHit = 10.0;
    w.Hit(PowerOfTen(30), w.Target({0.0f, 0.0f}), Style::critical, Source::Trait);
    DamageNumberSet* set = w.OnlyActiveSet();
    ASSERT_NE(set, nullptr);
    EXPECT_NEAR(set->transform().localScale().x, 0.45f * 1.1f, 1e-6f) << "magnitude and source leave it";
    EXPECT_EQ(set->sRenders.front()->color, DamageNumberSet::StyleColor(Style::critical));
}

struct StoredStyleCase {
    const char* name;
    // When false the key is left unset, which tests the default. The value then serves only for
    // the setter at the end of the test.
    bool stored;
    int value;
    int mode;
};

class StyleSetting : public ::testing::TestWithParam<StoredStyleCase> {};

// The start happens in the first frame and not when the world is built, so the mode is read once
// before any step and once after it.
TEST_P(StyleSetting, IsCopiedClampedWhenTheNumbersStart) {
    const StoredStyleCase& c = GetParam();
    DamageNumberSet::damageStyleMode = 3;
    NumbersWorld w(0, [&](rt::Scene&) {
        // Written straight to the preferences, past the clamping setter, so that values such as 9
        // or -3 really reach the start.
        if (c.stored) rt::SecurePrefs::setInt(Settings::DamageNumberStyleKey, c.value);
    });
    EXPECT_EQ(DamageNumberSet::damageStyleMode, 3) << "the class default until the start";
    w.Steps(1);
    EXPECT_EQ(DamageNumberSet::damageStyleMode, c.mode);
    Settings::SetDamageNumberStyle(c.value);
    // For a stored row the expected mode is already the clamped value, 9 becoming 4. The row
    // without one expects the default 1 as its mode, so what the setter saves is worked out from
    // its value 2 instead.
    EXPECT_EQ(rt::SecurePrefs::getInt(Settings::DamageNumberStyleKey), c.stored ? c.mode : std::clamp(c.value, 0, 4))
        << "the setter clamps too";
}

INSTANTIATE_TEST_SUITE_P(Table, StyleSetting,
                         ::testing::Values(StoredStyleCase{"none stored is impact", false, 2, 1},
                                           StoredStyleCase{"legacy", true, 0, 0},
                                           StoredStyleCase{"simple", true, 4, 4},
                                           StoredStyleCase{"above the range", true, 9, 4},
                                           StoredStyleCase{"below the range", true, -3, 0}),
                         test_support::CaseName{});

// --- Colours ---

struct ColourModeCase {
    const char* name;
    int mode;
};

class CriticalColour : public ::testing::TestWithParam<ColourModeCase> {};

TEST_P(CriticalColour, IsRedInEveryMode) {
    NumbersWorld w;
    DamageNumberSet::damageStyleMode = GetParam().mode;
    rt::GameObject* target = w.Target({0.0f, 0.0f});
    w.Hit(1234, target, Style::critical);
    w.Steps(1);  // a running total redraws and recolours on its steps
    DamageNumberSet* set = w.OnlyActiveSet();
    ASSERT_NE(set, nullptr);
    // Without this check the loop below would pass on a set that shows no digits.
    ASSERT_FALSE(set->sRenders.empty());
    for (const rt::SpriteRenderer* sr : set->sRenders) {
        EXPECT_NEAR(sr->color.r, 0.943f, 1e-3f);
        EXPECT_NEAR(sr->color.g, 0.295f, 1e-3f);
        EXPECT_NEAR(sr->color.b, 0.240f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, CriticalColour,
                         ::testing::Values(ColourModeCase{"legacy", 0}, ColourModeCase{"impact", 1},
                                           ColourModeCase{"running total", 2}, ColourModeCase{"stacked", 3},
                                           ColourModeCase{"simple", 4}),
                         test_support::CaseName{});

// A number for the player has no target to follow, so even in mode 2 it cannot join a total. Its
// style carries its own size factor of 0.98, slightly smaller than a normal hit.
TEST(StyleColours, PlayerNumbersAreDarkRedAndTheOthersTheirOwn) {
    NumbersWorld w;
    DamageNumberSet::damageStyleMode = 2;
    w.Hit(40, nullptr, Style::beAttacked);
    DamageNumberSet* set = w.OnlyActiveSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->motion(), Motion::StyleB) << "the player's numbers pop singly";
    EXPECT_EQ(set->sRenders.front()->color, (rt::Color{0.7735849f, 0.101038f, 0.05595104f, 1.0f}));
    EXPECT_NEAR(set->transform().localScale().x, 0.45f * 0.98f, 1e-6f);
    EXPECT_EQ(DamageNumberSet::StyleColor(Style::normal), rt::Color::white());
    EXPECT_EQ(DamageNumberSet::StyleColor(Style::critical2), (rt::Color{1.0f, 0.8674877f, 0.3553458f, 1.0f}));
}

// --- Running totals (mode 2) ---

class RunningTotal : public ::testing::Test {
protected:
    RunningTotal() {
        DamageNumberSet::damageStyleMode = 2;
        target = w.Target({2.0f, 1.0f});
        key = target->instanceId();
    }
    NumbersWorld w;
    rt::GameObject* target = nullptr;
    // Kept as a plain number so that the totals can still be asked about a target after it has
    // been destroyed.
    std::uint64_t key = 0;
};

// Each hit starts the hold of 0.6 s again, and 25 steps of 0.02 s are 0.5 s, so six further hits
// all reach the same number and the total is 100 + 6 * 10 = 160. Once the hold runs out the set
// gives up its target and later hits need a new one.
TEST_F(RunningTotal, HitsHalfASecondApartKeepOneNumberAndAPauseReleasesIt) {
    w.Hit(100, target);
    DamageNumberSet* first = w.OnlyActiveSet();
    ASSERT_NE(first, nullptr);
    for (int hit = 0; hit < 6; ++hit) {
        w.Steps(25);
        ASSERT_TRUE(first->IsAccumulatingFor(key)) << "after hit " << hit;
        w.Hit(10, target, hit == 5 ? Style::critical : Style::normal);
    }
    EXPECT_EQ(w.ActiveSets().size(), 1u);
    // The sum changes at once with the hit, while the digits, colour and size follow on the next
    // physics step.
    EXPECT_EQ(first->accumTotal, rt::BigInt(160));
    w.Steps(1);
    EXPECT_EQ(NumbersWorld::Shown(*first), "Digit1 Digit6 Digit0") << "redrawn on its step";
    EXPECT_EQ(first->sRenders.front()->color, DamageNumberSet::StyleColor(Style::critical)) << "the latest hit's style";
    // The pop lasts five steps, so after the first one four fifths of the extra 0.18 are left:
    // 0.45 * 1.1 * 1.144 is about 0.566.
    EXPECT_NEAR(first->transform().localScale().x, 0.45f * 1.1f * (1.0f + 0.18f * 0.8f), 1e-4f)
        << "popping from x1.18 over 0.1 s";

    // With the step already taken for the redraw this makes 29 steps, or 0.58 s, one short of the
    // hold.
    w.Steps(28);
    EXPECT_TRUE(first->IsAccumulatingFor(key)) << "0.58 s since the last hit";
    w.Steps(1);
    EXPECT_FALSE(first->IsAccumulatingFor(key)) << "0.6 s since the last hit";
    EXPECT_TRUE(first->gameObject().activeSelf()) << "it rises";
    EXPECT_EQ(w.numbers->AccumulatorFor(key), nullptr);

    // The first number is still rising, but it is no longer registered for the target, so this hit
    // opens a second set that counts from 7 and not from 167.
    w.Hit(7, target);
    ASSERT_EQ(w.ActiveSets().size(), 2u);
    DamageNumberSet* second = w.numbers->AccumulatorFor(key);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->accumTotal, rt::BigInt(7));
}

TEST_F(RunningTotal, FollowsItsTargetWhileHolding) {
    w.Hit(100, target, Style::normal, Source::Normal, {2.0f, 1.0f});
    DamageNumberSet* set = w.OnlyActiveSet();
    ASSERT_NE(set, nullptr);
    w.Steps(1);
    const rt::Vec2 before = set->transform().position();
    EXPECT_NEAR(before.x, 2.0f, 1e-5f) << "where the hit was asked, over the target";
    EXPECT_NEAR(before.y, 1.1f, 1e-5f);
    // The number keeps its place 0.1 above the target and jumps with it in a single step, without
    // gliding: y goes to -1 + 0.1 = -0.9.
    target->transform().setPosition({5.0f, -1.0f});
    w.Steps(1);
    EXPECT_NEAR(set->transform().position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(set->transform().position().y, -0.9f, 1e-5f);
}

struct GoneCase {
    const char* name;
    bool destroy;  // else deactivated
};

// The parameter comes through WithParamInterface because RunningTotal is already a test fixture;
// TestWithParam would bring in the test base class a second time.
class RunningTotalTargetGone : public RunningTotal, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(RunningTotalTargetGone, IsReleasedNextStepAndRisesHalfASecond) {
    w.Hit(100, target);
    DamageNumberSet* set = w.OnlyActiveSet();
    ASSERT_NE(set, nullptr);
    w.Steps(3);
    if (GetParam().destroy) {
        w.scene.destroy(target);
    } else {
        target->setActive(false);
    }
    const float y = set->transform().position().y;
    w.Steps(1);
    EXPECT_FALSE(set->IsAccumulatingFor(key));
    EXPECT_TRUE(set->accumReleased);
    EXPECT_EQ(w.numbers->accumulatorCount(), 0);
    EXPECT_GT(set->transform().position().y, y) << "the release step already rises";
    // A deactivated target still exists, so its handle stays valid and only the destroyed case can
    // expect it to be empty.
    if (GetParam().destroy) {
        EXPECT_EQ(set->accumFollow.get(), nullptr) << "its handle emptied with the body";
    }
    // The step that releases the number is the first of the 25 that make 0.5 s, so 23 more leave
    // it on its last one.
    w.Steps(23);
    EXPECT_TRUE(set->gameObject().activeSelf());
    w.Steps(1);
    EXPECT_FALSE(set->gameObject().activeSelf()) << "0.5 s of rise from the release step";
}

INSTANTIATE_TEST_SUITE_P(Table, RunningTotalTargetGone,
                         ::testing::Values(GoneCase{"destroyed", true}, GoneCase{"deactivated", false}),
                         test_support::CaseName{});

// --- Stacked rows (mode 3) ---

TEST(StackedRows, TheSixthAndLaterNumbersStandInRowFive) {
    NumbersWorld w;
    DamageNumberSet::damageStyleMode = 3;
    rt::GameObject* target = w.Target({0.0f, 2.0f});
    const std::uint64_t key = target->instanceId();
    std::vector<float> rows;
    // No step runs between the hits, so none of the seven ends and frees a row. The newest set is
    // the last active one, since the sets are handed out in order.
    for (int i = 0; i < 7; ++i) {
        w.Hit(5, target, Style::normal, Source::Normal, {0.0f, 2.0f});
        rows.push_back(w.ActiveSets().back()->transform().position().y);
    }
    // The count keeps rising past the highest row, although the sixth and seventh numbers share
    // row 5 at 2.1 + 0.95 * 5 = 6.85.
    EXPECT_EQ(w.numbers->StackCountFor(key), 7);
    const float base = 2.0f + 0.1f;
    const std::vector<int> expected{0, 1, 2, 3, 4, 5, 5};
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_NEAR(rows[i], base + 0.95f * static_cast<float>(expected[i]), 1e-5f) << "number " << i;
    // A stacked number lasts 0.97 s, which the 49th step reaches at 0.98 s.
    w.Steps(49);
    EXPECT_TRUE(w.ActiveSets().empty());
    EXPECT_EQ(w.numbers->StackCountFor(key), 0);
    EXPECT_EQ(w.numbers->stackTargetCount(), 0) << "the target's entry is removed";
}

// The count per target and the motion of the numbers are separate: losing the target removes it
// from the count at once, while the numbers play on at the last place they followed it to.
TEST(StackedRows, ATargetThatGoesStopsCountingAndItsNumbersFinishWhereItWas) {
    NumbersWorld w;
    DamageNumberSet::damageStyleMode = 3;
    rt::GameObject* target = w.Target({0.0f, 0.0f});
    const std::uint64_t key = target->instanceId();
    w.Hit(5, target);
    w.Hit(5, target);
    w.Steps(10);  // past the 0.07 s pop
    target->transform().setPosition({3.0f, 0.0f});
    w.Steps(1);
    const float x = w.ActiveSets().front()->transform().position().x;
    EXPECT_NEAR(x, 3.0f, 1e-5f) << "following the target";
    w.scene.destroy(target);
    w.Steps(1);
    EXPECT_EQ(w.numbers->StackCountFor(key), 0) << "both stopped counting at once";
    EXPECT_EQ(w.ActiveSets().size(), 2u) << "they finish their motion";
    w.Steps(5);
    EXPECT_NEAR(w.ActiveSets().front()->transform().position().x, x, 1e-5f) << "where the target was";
    // The new target has its own key, so its rows start from the bottom even though two numbers of
    // the old target are still shown.
    w.Hit(5, w.Target({0.0f, 0.0f}), Style::normal, Source::Normal, {0.0f, 0.0f});
    EXPECT_NEAR(w.ActiveSets().back()->transform().position().y, 0.1f, 1e-5f) << "a new target starts in row 0";
}

// --- Busy pools and the setting ---

TEST(BusySets, AHitWhenAllEightyAreBusyShowsNothingAndLeavesTheMaps) {
    NumbersWorld w;
    DamageNumberSet::damageStyleMode = 3;
    rt::GameObject* stacked = w.Target({0.0f, 0.0f}, "Stacked");
    // All on one target, so the stack holds 79 and the single running total below takes the last
    // free set. With no steps run, nothing is given back during the test.
    for (int i = 0; i < 79; ++i) w.Hit(3, stacked);
    DamageNumberSet::damageStyleMode = 2;
    rt::GameObject* totalled = w.Target({4.0f, 0.0f}, "Totalled");
    w.Hit(9, totalled);
    ASSERT_EQ(w.ActiveSets().size(), 80u);
    DamageNumberSet* total = w.numbers->AccumulatorFor(totalled->instanceId());
    ASSERT_NE(total, nullptr);

    rt::GameObject* other = w.Target({8.0f, 0.0f}, "Other");
    // The four requests try each way of needing a set: a new total, a single pop, one more row on
    // a known target and a first row on a new one. An entry written before a set was found would
    // show up in the counts below.
    w.Hit(11, other);  // a new total
    w.Hit(11);         // a single pop
    DamageNumberSet::damageStyleMode = 3;
    w.Hit(11, stacked);
    w.Hit(11, other);
    EXPECT_EQ(w.ActiveSets().size(), 80u);
    EXPECT_EQ(w.numbers->accumulatorCount(), 1);
    EXPECT_EQ(w.numbers->AccumulatorFor(other->instanceId()), nullptr);
    EXPECT_EQ(w.numbers->AccumulatorFor(totalled->instanceId()), total);
    EXPECT_EQ(w.numbers->StackCountFor(stacked->instanceId()), 79);
    EXPECT_EQ(w.numbers->StackCountFor(other->instanceId()), 0);
    EXPECT_EQ(w.numbers->stackTargetCount(), 1);
}

// --- A set switched off from outside in the middle of a number ---

struct SwitchOffCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table capture nothing and get the host and
    // the set as arguments.
    void (*switchOff)(rt::GameObject& host, DamageNumberSet& set);
};

class SetSwitchedOff : public ::testing::TestWithParam<SwitchOffCase> {};

TEST_P(SetSwitchedOff, GivesItsDigitsBackAndIsHandedOutAgain) {
    // The pools need 204 frames, so they are full and the filling makes no further copies while
    // the digit is followed back to its pool.
    NumbersWorld w(210);
    ASSERT_TRUE(w.numbers->poolsComplete());
    rt::GameObject* host = w.scene.findIncludingInactive("Numbers");
    ASSERT_NE(host, nullptr);
    w.Hit(7);
    DamageNumberSet* set = w.OnlyActiveSet();
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(NumbersWorld::Shown(*set), "Digit7");
    // Held from before the switch-off, because afterwards the set has no children through which to
    // find it.
    rt::GameObject* digit = set->gameObject().child(0);

    GetParam().switchOff(*host, *set);
    EXPECT_FALSE(set->gameObject().activeSelf()) << "free for the next number";
    EXPECT_EQ(set->gameObject().childCount(), 0u);
    EXPECT_EQ(digit->parent(), host) << "the digit is back in its pool";
    EXPECT_FALSE(digit->activeSelf());
    EXPECT_EQ(set->motion(), Motion::None);

    // The rotation reaches the set again after the 79 others.
    for (int i = 0; i < DamageExpression::numSetsNum - 1; ++i) w.Hit(1);
    // All 80 sets have now had a turn, and without a step the other 79 are still busy. This hit
    // succeeds only if the switched-off set was really freed.
    w.Hit(7);
    EXPECT_TRUE(set->gameObject().activeSelf()) << "handed out again";
    EXPECT_EQ(NumbersWorld::Shown(*set), "Digit7");
    // 60 steps are 1.2 s, longer than the longest number in the motion tests, so every set must
    // have ended.
    w.Steps(60);
    EXPECT_FALSE(set->gameObject().activeSelf()) << "its new number plays to its end";
    EXPECT_TRUE(w.ActiveSets().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SetSwitchedOff,
    ::testing::Values(SwitchOffCase{"Its component switched off",
                                    [](rt::GameObject&, DamageNumberSet& set) { set.setEnabled(false); }},
                      SwitchOffCase{"Its host hidden and shown again",
                                    [](rt::GameObject& host, DamageNumberSet&) {
                                        // The host is active again by the time of the checks, so
                                        // the set must have cleared its own active flag; merely
                                        // being hidden with its parent would let the old number
                                        // reappear.
                                        host.setActive(false);
                                        host.setActive(true);
                                    }},
                      SwitchOffCase{"Its object hidden",
                                    [](rt::GameObject&, DamageNumberSet& set) { set.gameObject().setActive(false); }}),
    test_support::CaseName{});

// The rotation keeps a slot for every set, so a destroyed one leaves an empty handle in the list
// that has to be passed over, and its target must be free to start another total.
TEST(DestroyedSets, AreLeftOutOfTheRotationAndOfTheRunningTotals) {
    NumbersWorld w(210);
    DamageNumberSet::damageStyleMode = 2;
    rt::GameObject* target = w.Target({0.0f, 0.0f});
    w.Hit(5, target);
    DamageNumberSet* total = w.numbers->AccumulatorFor(target->instanceId());
    ASSERT_NE(total, nullptr);
    w.scene.destroy(&total->gameObject());
    w.Steps(1);
    EXPECT_FALSE(w.numbers->sets().front()) << "the handle of the destroyed set reads empty";
    EXPECT_EQ(w.numbers->AccumulatorFor(target->instanceId()), nullptr);

    w.Hit(6, target);
    DamageNumberSet* next = w.numbers->AccumulatorFor(target->instanceId());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->accumTotal, rt::BigInt(6)) << "a new total";
    // A full turn of the rotation: the destroyed set's turn shows nothing.
    for (int i = 0; i < DamageExpression::numSetsNum - 1; ++i) w.Hit(2);
    // The hit of 6 took the second slot. The 79 hits after it cover the remaining 78 live sets and
    // the empty slot, so 1 + 78 = 79 sets are active.
    EXPECT_EQ(w.ActiveSets().size(), static_cast<std::size_t>(DamageExpression::numSetsNum - 1));
}

TEST(ShowSetting, OffShowsNothingAndChangesNoTotalOrCount) {
    NumbersWorld w;
    rt::GameObject* target = w.Target({0.0f, 0.0f});
    Settings::SetShowDamageNumbers(false);
    // Each mode gets one hit with a target and one without, so totals, stacks and single pops are
    // all asked for, which makes ten requests.
    for (int mode : {0, 1, 2, 3, 4}) {
        DamageNumberSet::damageStyleMode = mode;
        w.Hit(500, target);
        w.Hit(500);
    }
    EXPECT_TRUE(w.ActiveSets().empty());
    EXPECT_EQ(w.numbers->accumulatorCount(), 0);
    EXPECT_EQ(w.numbers->stackTargetCount(), 0);
    EXPECT_EQ(w.numbers->numberCount, 10) << "every request is still recorded";
    Settings::SetShowDamageNumbers(true);
    // The mode is still 4 from the last round, so this hit shows a single number straight away,
    // without a restart.
    w.Hit(500, target);
    EXPECT_EQ(w.ActiveSets().size(), 1u) << "on again at once";
}

TEST(RequestRecord, KeepsTheLastRequestAndAHandleThatEmptiesWithItsTarget) {
    NumbersWorld w;
    rt::GameObject* target = w.Target({1.0f, 1.0f});
    // Called directly so that every argument has a value of its own and a mixed-up field would be
    // noticed.
    w.numbers->SettingNumbers({1.0f, 2.0f}, 0.25f, 321, Style::critical2, 9000, Source::Skill, target);
    EXPECT_EQ(w.numbers->lastPosition, (rt::Vec2{1.0f, 2.0f}));
    EXPECT_FLOAT_EQ(w.numbers->lastZ, 0.25f);
    EXPECT_EQ(w.numbers->lastDamage, rt::BigInt(321));
    EXPECT_EQ(w.numbers->lastStyle, Style::critical2);
    EXPECT_EQ(w.numbers->lastRefMaxHP, rt::BigInt(9000));
    EXPECT_EQ(w.numbers->lastSource, Source::Skill);
    EXPECT_EQ(w.numbers->lastFollow, target);
    EXPECT_EQ(w.numbers->numberCount, 1);
    w.scene.destroy(target);
    w.Steps(1);
    // The record must not keep a destroyed target reachable: its handle reads as empty, while the
    // other fields are plain values.
    EXPECT_FALSE(w.numbers->lastFollow);
}

}  // namespace
}  // namespace game::test
