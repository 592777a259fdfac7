// Lifesteal fractions of items, character skills and artifacts.
#pragma once

#include <cstdint>

namespace game {

class LifestealRecoveryCurve {
public:
    // Percent restored by an item option's stored value: 1, 2, 3 give 1 %, 1.5 %, 2 %.
    static float ItemPercent(std::int64_t storedValue);
    // Fraction restored by the StealHp character skill at `level`.
    static float TraitFraction(int level);
    // Extra fraction given by an artifact at `level`.
    static float ArtifactBonusFraction(int level);
};

}  // namespace game
