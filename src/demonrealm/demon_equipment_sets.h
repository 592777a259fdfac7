// The equipment sets of the three demon bosses.
//
// Still partial: only the set tiers and the black-moon health bonus exist; Count, Bonus and
// AffectedOptions are not built yet.
#pragma once

#include <array>

namespace game {

class DemonEquipmentSets {
public:
    static constexpr std::array<int, 4> Thresholds = {2, 5, 7, 9};

    // Maximum-health fraction of the black-moon set.
    static double MaxHpBonus(int blackMoonCount) { return blackMoonCount >= 7 ? 0.1 : 0.0; }
};

}  // namespace game
