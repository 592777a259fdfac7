// The rules behind the chatter's player states, over plain values: low health or mana, worn
// equipment that lags behind the floor or spreads widely, and the potion ids the inventory is
// searched for. The controller reads the values from the managers (EvaluateState).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>

namespace game {

struct NpcChatterState {
    static constexpr int kLaggingLevelBehind = 5;
    static constexpr int kGapLevelSpread = 8;
    static constexpr float kLowRatio = 0.3f;
    // Item id ranges (inclusive) of the health and mana potions a shop sells.
    static constexpr std::array<std::pair<int, int>, 2> kHpPotionIds{{{20000, 20008}, {21200, 21204}}};
    static constexpr std::array<std::pair<int, int>, 2> kMpPotionIds{{{20100, 20108}, {21300, 21304}}};
    // The first goddess token's item id; the tokens run up to one per difficulty.
    static constexpr int kGoddessTokenFirstId = 12900;

    // Current over maximum, clamped to 0..1; -1 when there is no maximum above 0.
    static float Ratio(std::int64_t current, std::int64_t maximum) {
        if (maximum <= 0) return -1.0f;
        const double r = static_cast<double>(current) / static_cast<double>(maximum);
        return static_cast<float>(r < 0.0 ? 0.0 : (r > 1.0 ? 1.0 : r));
    }
    // Low: above 0 (a dead player is not low) and below 30 %.
    static bool IsLow(float ratio) { return ratio > 0.0f && ratio < kLowRatio; }
    // The stage level is at least 1, something is worn, and the lowest worn level lies at least
    // five below it.
    static bool IsLagging(int stageLevel, std::span<const int> wornLevels) {
        if (stageLevel < 1 || wornLevels.empty()) return false;
        int lowest = wornLevels[0];
        for (int l : wornLevels) lowest = l < lowest ? l : lowest;
        return stageLevel - lowest >= kLaggingLevelBehind;
    }
    // At least two worn items whose levels lie at least eight apart.
    static bool HasGap(std::span<const int> wornLevels) {
        if (wornLevels.size() < 2) return false;
        int lowest = wornLevels[0];
        int highest = wornLevels[0];
        for (int l : wornLevels) {
            lowest = l < lowest ? l : lowest;
            highest = l > highest ? l : highest;
        }
        return highest - lowest >= kGapLevelSpread;
    }
};

}  // namespace game
