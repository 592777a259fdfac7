// The weaker monster health at the two mythic difficulties.
#pragma once

namespace game {

class TowerCombatCurve {
public:
    static constexpr double MythicHealthStep = 350.0;
    static constexpr double OriginalMythicTwoHealthStep = 1232.8180014598383;
    static constexpr double OriginalMythicThreeHealthStep = 1096.9718081381336;
    static constexpr double MythicTwoHealthScale = 0.2839024086163151;
    static constexpr double MythicThreeHealthScale = 0.0905819477570365;

    // Factor on a monster's maximum health: below 1 only at difficulties 7 and 8, outside the
    // other worlds, for monsters below type 300 (tower lords and other-world bosses keep 1).
    static double HealthScale(int difficulty, bool inOtherWorld, int monsterType);
};

}  // namespace game
