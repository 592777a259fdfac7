/*
 * Scales a demon boss down by comparing its level-value factor with that of a shifted level for
 * health, and by a plain power of 0.8 for power.
 */
#include "demonrealm/demon_realm_combat_curve.h"

#include <algorithm>
#include <cmath>

#include "dungeon/stage_manager.h"
#include "monsters/monster_info.h"

namespace game {

double DemonRealmCombatCurve::PowerScale(int difficulty) {
    return std::pow(0.8, std::max(0, difficulty - MythicStart));
}

int DemonRealmCombatCurve::ShiftedHealthLevel(int monsterLevel, int difficulty) {
    const int t = std::max(0, difficulty - MythicStart);
    if (t == 0) return monsterLevel;
    const int tierLevels = t == 1 ? MythicTwoHealthLevels : MythicTwoHealthLevels + MythicThreeHealthLevels;
    // At t = 3 the added part is 148 + 156 + 110 = 414 levels, while the subtracted span is three
    // times that of t = 1.
    return monsterLevel + tierLevels + LaterHealthLevelsPerTier * std::max(0, t - 2) -
           4 * (StageManager::towerDifficultMax + 5) * t;
}

double DemonRealmCombatCurve::HealthScale(int monsterLevel, int difficulty) {
    const int t = std::max(0, difficulty - MythicStart);
    if (t == 0) return 1.0;
    const int last = MonsterInfo::kLevelValueCount - 1;
    const int s = std::clamp(ShiftedHealthLevel(monsterLevel, difficulty), 0, last);
    const int level = std::clamp(monsterLevel, 0, last);
    double f = MythicHealthStep / PreviousMythicTwoStep;
    if (t >= 2) f *= MythicHealthStep / PreviousMythicThreeStep;
    const double own = MonsterInfo::levelValue[static_cast<std::size_t>(level)];
    // The negated test also catches NaN, so a table entry that cannot serve as a divisor leaves
    // health unscaled.
    if (!(own > 0.0)) return 1.0;
    return std::min(1.0, f * MonsterInfo::levelValue[static_cast<std::size_t>(s)] / own);
}

}  // namespace game
