/*
 * Picks a health factor, testing the exemptions first, so type 300 at difficulty 8 still gets 1.
 */
#include "player/tower_combat_curve.h"

namespace game {

double TowerCombatCurve::HealthScale(int difficulty, bool inOtherWorld, int monsterType) {
    if (inOtherWorld || monsterType >= 300) return 1.0;
    if (difficulty == 7) return MythicTwoHealthScale;
    if (difficulty == 8) return MythicThreeHealthScale;
    return 1.0;
}

}  // namespace game
