/*
 * Computes the experience each level requires in three curve versions and carries amounts earned
 * under one version over to the newest. The tables are built once, on first use: the legacy
 * formula fills the first, and each later table derives from the one before it. Required is the
 * way into them, so its version check and level clamp also cover conversion and comparison.
 */
#include "player/player_experience_curve.h"

#include <algorithm>
#include <array>
#include <vector>

namespace game {

namespace {

// Level 600's requirement in every version: 999,999,999,999,999,999 x 10,000.
rt::BigInt LastLevelRequirement() {
    // The first factor still fits 64 bits but the product, near 10^22, does not, so the
    // multiplication is done in BigInt.
    return rt::BigInt(std::int64_t{999'999'999'999'999'999}) * rt::BigInt(10'000);
}

}  // namespace

struct PlayerExperienceCurve::Tables {
    std::vector<rt::BigInt> legacyRequirements;
    std::vector<rt::BigInt> versionOneRequirements;
    std::vector<rt::BigInt> requirements;
};

// Worked for level 1: 120 + 40 = 160, times 1.3, 1.1 and 1.025 gives 234.52, truncated to 234.
rt::BigInt PlayerExperienceCurve::LegacyRequired(int level) {
    const int L = level;
    if (L >= MaxLevel) return LastLevelRequirement();

    // Every factor has at most three decimals: each is held as thousandths and the product is
    // divided by 1000 per factor at the end, so the result is exact before the truncation.
    int a = 70;
    // The chosen rate applies to the whole level, not just the part above the boundary: level 29
    // gives 120 + 40 x 29 = 1280, level 30 gives 120 + 45 x 30 = 1470.
    if (L <= 29) a = 40;
    else if (L <= 49) a = 45;
    else if (L <= 69) a = 50;
    else if (L <= 89) a = 55;
    else if (L <= 209) a = 60;
    else if (L <= 249) a = 65;
    rt::BigInt product(120 + a * L);

    int cMilli = 150;
    if (L <= 49) cMilli = 100;
    else if (L <= 69) cMilli = 120;
    else if (L <= 89) cMilli = 140;

    int factors = 0;
    auto multiply = [&](long long thousandths) {
        product *= rt::BigInt(thousandths);
        ++factors;
    };
    multiply(1000 + 300LL * L);
    multiply(1000 + static_cast<long long>(cMilli) * L);
    multiply(1000 + 25LL * L);

    struct Band {
        int step;
        int rateMilli;
    };
    static constexpr std::array<Band, 15> bands = {{{29, 25},
                                                    {49, 10},
                                                    {69, 15},
                                                    {89, 10},
                                                    {109, 15},
                                                    {129, 10},
                                                    {169, 20},
                                                    {209, 20},
                                                    {249, 25},
                                                    {299, 30},
                                                    {349, 40},
                                                    {399, 40},
                                                    {449, 40},
                                                    {499, 100},
                                                    {549, 40}}};
    // Bands accumulate: level 60 takes 1 + 0.025 x 31 from step 29 and also 1 + 0.010 x 11 from
    // step 49.
    for (const Band& b : bands) {
        if (L <= b.step) continue;
        int rate = b.rateMilli;
        if (b.step == 499 && L >= 550) rate = 40;
        multiply(1000 + static_cast<long long>(rate) * (L - b.step));
    }

    rt::BigInt divisor(1);
    for (int i = 0; i < factors; ++i) divisor *= rt::BigInt(1000);
    return product / divisor;
}

const PlayerExperienceCurve::Tables& PlayerExperienceCurve::tables() {
    static const Tables built = [] {
        Tables t;
        // Index 0 stays zero as padding, so that a level is its own index; Required clamps to 1
        // and never returns it.
        t.legacyRequirements.assign(MaxLevel + 1, rt::BigInt());
        for (int L = 1; L <= MaxLevel; ++L) t.legacyRequirements[L] = LegacyRequired(L);

        t.versionOneRequirements = t.legacyRequirements;
        // Runs upward because each entry compounds on the one just written, starting from legacy
        // level 200. Stopping before MaxLevel keeps the fixed last requirement. The added 99
        // rounds up: 101 gives (10403 + 99) / 100 = 105.
        for (int L = UnchangedThroughLevel + 1; L < MaxLevel; ++L) {
            // The smallest integer not below 1.03 times the previous level's requirement.
            t.versionOneRequirements[L] =
                (t.versionOneRequirements[L - 1] * rt::BigInt(103) + rt::BigInt(99)) / rt::BigInt(100);
        }

        t.requirements = t.versionOneRequirements;
        for (int L = UnchangedThroughLevel + 1; L < MaxLevel; ++L)
            t.requirements[L] = t.versionOneRequirements[L] * rt::BigInt(2);
        return t;
    }();
    return built;
}

// The returned reference points into the static tables, so callers may hold it without copying.
const rt::BigInt& PlayerExperienceCurve::Required(int level, int version) {
    if (!IsSupportedVersion(version)) throw ExperienceCurveError(UnsupportedVersionMessage);
    const int L = std::clamp(level, 1, MaxLevel);
    const Tables& t = tables();
    switch (version) {
        case 0: return t.legacyRequirements[L];
        case 1: return t.versionOneRequirements[L];
        default: return t.requirements[L];
    }
}

rt::BigInt PlayerExperienceCurve::ConvertExperience(int level, const rt::BigInt& experience, int fromVersion) {
    (void)Required(level, fromVersion);  // an unsupported version fails before anything else
    if (experience.sign() < 0) throw ExperienceCurveError(NegativeExperienceMessage);
    rt::BigInt converted = experience;
    // Goes one version at a time, multiplying before dividing so that only each step's final
    // fraction is lost. At level 300, 500 from version 1 becomes 1000; an amount already in the
    // current version skips the loop.
    for (int v = fromVersion + 1; v <= CurrentVersion; ++v) {
        const rt::BigInt& previous = Required(level, v - 1);
        if (previous.sign() <= 0) continue;  // every entry is positive; kept as a guard
        converted = converted * Required(level, v) / previous;
    }
    return converted;
}

bool PlayerExperienceCurve::HasExperienceRegression(int level, const rt::BigInt& incoming, int incomingVersion,
                                                    const rt::BigInt& baseline, int baselineVersion) {
    // Both conversions run even when the versions agree, so an unsupported version or negative
    // amount throws in every case.
    const rt::BigInt in = ConvertExperience(level, incoming, incomingVersion);
    const rt::BigInt base = ConvertExperience(level, baseline, baselineVersion);
    // Comparing the stored amounts avoids the conversion's truncation, which could make two
    // different amounts equal.
    if (incomingVersion == baselineVersion) return incoming < baseline;
    return in < base;
}

}  // namespace game
