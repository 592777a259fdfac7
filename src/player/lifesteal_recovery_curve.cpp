/*
 * Maps stored values and levels to lifesteal amounts without state; only the item curve yields
 * percent, so divide it by 100 before combining.
 */
#include "player/lifesteal_recovery_curve.h"

namespace game {

float LifestealRecoveryCurve::ItemPercent(std::int64_t storedValue) {
    if (storedValue < 1) return 0.0f;
    // Grows without a cap: 5 gives 1 + 4 * 0.5 = 3.
    return 1.0f + static_cast<float>(storedValue - 1) * 0.5f;
}

float LifestealRecoveryCurve::TraitFraction(int level) {
    if (level < 1) return 0.0f;
    if (level <= 2) return 0.01f;
    return 0.015f;
}

float LifestealRecoveryCurve::ArtifactBonusFraction(int level) {
    if (level < 5) return 0.0f;
    // Levels 5 to 9 share this step.
    if (level < 10) return 0.005f;
    return 0.01f;
}

}  // namespace game
