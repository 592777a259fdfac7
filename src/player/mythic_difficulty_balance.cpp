/*
 * Eases the step into each mythic difficulty by holding rewards and the ally's attack to a
 * geometric curve between the ends of two neighbouring difficulties. RewardTransitionScale and the
 * longer SupporterAttackScale only pick coefficients; TransitionScale does the work, with
 * ClampRewardStage for the stage and TransitionReference for the strengths.
 * SpecialDungeonRewardScale applies past the stage where TransitionScale has returned to 1. No
 * state is kept, so calls may come in any order.
 */
#include "player/mythic_difficulty_balance.h"

#include <algorithm>
#include <cmath>

#include "dungeon/stage_manager.h"
#include "monsters/monster_info.h"
#include "player/tower_combat_curve.h"

namespace game {

namespace {

constexpr int kTowers = StageManager::towerNum;
constexpr int kFloors = StageManager::towerDifficultMax;  // D
constexpr int kBand = kFloors + 5;                         // W

bool IsMythic(int difficulty) { return difficulty == 7 || difficulty == 8; }

// Zero marks an index outside the table; the scales below turn it into the neutral 1.
double TowerValueAt(int index) {
    if (index < 0 || index >= MonsterInfo::kTowerValueCount) return 0.0;
    return MonsterInfo::towerValue[static_cast<std::size_t>(index)];
}

}  // namespace

rt::BigInt MythicDifficultyBalance::AdjustMonsterExperience(int difficulty, const rt::BigInt& experience) {
    // Multiplies before dividing so that the fraction is lost only once: 7 gives 28 / 5 = 5, while
    // 7 / 5 * 4 would give 4.
    if (IsMythic(difficulty)) return experience * rt::BigInt(4) / rt::BigInt(5);
    return experience;
}

double MythicDifficultyBalance::SupporterAttackScale(int difficulty, bool inOtherWorld) {
    return TowerCombatCurve::HealthScale(difficulty, inOtherWorld, 0);
}

double MythicDifficultyBalance::SupporterAttackScale(int difficulty, bool inOtherWorld, int tower, int stageLevel) {
    double scale = SupporterAttackScale(difficulty, inOtherWorld);
    if (!inOtherWorld) {
        scale *= TransitionScale(difficulty, tower, stageLevel, HealthOne,
                                 HealthTwo * TowerCombatCurve::MythicTwoHealthScale,
                                 HealthThree * TowerCombatCurve::MythicThreeHealthScale, true);
    }
    return scale;
}

rt::BigInt MythicDifficultyBalance::LowRarityUpgradeGold(const rt::BigInt& cost, int level) {
    if (level <= 199) return cost * rt::BigInt(3);
    return cost * rt::BigInt(150) / rt::BigInt(100);
}

double MythicDifficultyBalance::TransitionReference(int level, int towerIndex, bool levelGrowth) {
    double value = static_cast<double>(level + 4) * TowerValueAt(towerIndex);
    if (levelGrowth) {
        // Only the growth branch indexes levelValue, so only it has to refuse a level outside the
        // table.
        if (level < 0 || level >= MonsterInfo::kLevelValueCount) return 0.0;
        value *= MonsterInfo::levelValue[static_cast<std::size_t>(level)];
    }
    return value;
}

int MythicDifficultyBalance::ClampRewardStage(int difficulty, int tower, int stageLevel) {
    const int t = std::clamp(tower, 0, kTowers - 1);
    const int base = StageManager::towerAccumFloor[static_cast<std::size_t>(t)] + difficulty * kBand;
    // With a base of 200 and a tower of 30 floors, stage 195 becomes 201 and 240 becomes 230.
    return std::max(base + 1, std::min(base + StageManager::towerMaxFloor[static_cast<std::size_t>(t)], stageLevel));
}

double MythicDifficultyBalance::TransitionScale(int difficulty, int tower, int stageLevel, double firstCoefficient,
                                                double secondCoefficient, double thirdCoefficient, bool levelGrowth) {
    if (!IsMythic(difficulty)) return 1.0;
    const int t = std::clamp(tower, 0, kTowers - 1);
    const int end = difficulty * kBand + kFloors;
    if (stageLevel >= end) return 1.0;
    const int s = ClampRewardStage(difficulty, t, stageLevel);
    const int start = (difficulty - 1) * kBand + kFloors;
    const double a = difficulty == 7 ? firstCoefficient : secondCoefficient;
    const double b = difficulty == 7 ? secondCoefficient : thirdCoefficient;
    // A is the last tower of the difficulty below, B the last tower of this one, and C the tower
    // actually being played. Start and end lie exactly kBand stages apart.
    const double A = a * TransitionReference(start, kTowers * difficulty - 1, levelGrowth);
    const double B = b * TransitionReference(end, kTowers * (difficulty + 1) - 1, levelGrowth);
    const double C = b * TransitionReference(s, kTowers * difficulty + t, levelGrowth);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(A > 0.0) || !(B > 0.0) || !(C > 0.0)) return 1.0;
    // With A = 100 and B = 400, a stage halfway along gives 100 * 4^0.5 = 200; if C is 160, the
    // scale is 1.25.
    const double curve = A * std::pow(B / A, static_cast<double>(s - start) / static_cast<double>(kBand));
    const double result = curve / C;
    if (!std::isfinite(result)) return 1.0;
    return std::max(1.0, result);
}

double MythicDifficultyBalance::RewardTransitionScale(int difficulty, int tower, int stageLevel, bool experience) {
    if (experience)
        return TransitionScale(difficulty, tower, stageLevel, ExperienceOne, ExperienceTwo, ExperienceThree, false);
    return TransitionScale(difficulty, tower, stageLevel, GoldOne, GoldTwo, GoldThree, false);
}

double MythicDifficultyBalance::SpecialDungeonRewardScale(int difficulty, int stageLevel) {
    if (!IsMythic(difficulty) || stageLevel <= kFloors + difficulty * kBand) return 1.0;
    // Compares the tower one band lower, moved up a difficulty, with the tower this stage really
    // maps to. Values of 300 and 200 give 1.5.
    const StageManager::Tower a = StageManager::GetTowerTypeWithItemLevel(stageLevel - kBand);
    const StageManager::Tower b = StageManager::GetTowerTypeWithItemLevel(stageLevel);
    const double numerator = TowerValueAt(kTowers * (a.difficult + 1) + a.type);
    const double denominator = TowerValueAt(kTowers * b.difficult + b.type);
    if (!(denominator > 0.0)) return 1.0;
    const double result = numerator / denominator;
    if (!std::isfinite(result)) return 1.0;
    return std::max(1.0, result);
}

}  // namespace game
