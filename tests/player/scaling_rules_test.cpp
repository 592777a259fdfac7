/*
 * Checks the arithmetic of the damage, life steal, reward and tower level rules with plain
 * numbers, without building a scene. Nearly all the rules are static functions whose result
 * depends on their arguments; the bleed budget is the exception, as it remembers earlier hits and
 * its calls must come in time order. The mythic balance tests lean on the tower curve and on
 * StageManager's level layout, in which a difficulty spans 68 levels and its tower floors take up
 * the first 63. A change to that layout therefore shows up in several tests at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dungeon/stage_manager.h"
#include "player/bleed_damage_rules.h"
#include "player/lifesteal_recovery_curve.h"
#include "player/mythic_difficulty_balance.h"
#include "player/player_damage_modifiers.h"
#include "player/tower_combat_curve.h"

namespace game {
namespace {

using rt::BigInt;

// A tick is five times the input, so 7 gives 35. In the judgment case 100 becomes 12500, and the
// flag triples that to 37500. Negative damage or a negative count gives 0, so bleeding can never
// heal its target.
TEST(BleedDamageRules, TickAndJudgmentDamage) {
    EXPECT_EQ(BleedDamageRules::TickDamage(BigInt(-5)), BigInt(0));
    EXPECT_EQ(BleedDamageRules::TickDamage(BigInt(7)), BigInt(35));
    EXPECT_EQ(BleedDamageRules::JudgmentDamage(BigInt(100), 7, false), BigInt(12500));
    EXPECT_EQ(BleedDamageRules::JudgmentDamage(BigInt(100), 7, true), BigInt(37500));
    EXPECT_EQ(BleedDamageRules::JudgmentDamage(BigInt(100), -1, false), BigInt(0));
    EXPECT_EQ(BleedDamageRules::JudgmentDamage(BigInt(-100), 3, true), BigInt(0));
}

// With 20 allowed per second, 15 passes whole, the next 15 is cut to the remaining 5 and the third
// gets nothing. A hit exactly one second old no longer counts: at 1.0 only the 5 from 0.5 s is
// still held, which leaves room for 15.
TEST(BleedDamageRules, BudgetAllowsTwoPercentOfMaxHealthPerSecond) {
    BleedDamageRules::DamageBudget budget;
    const BigInt maxHealth(1000);  // 20 per second
    EXPECT_EQ(budget.Take(BigInt(15), maxHealth, 0.0), BigInt(15));
    EXPECT_EQ(budget.Take(BigInt(15), maxHealth, 0.5), BigInt(5));
    EXPECT_EQ(budget.Take(BigInt(15), maxHealth, 0.9), BigInt(0));
    // the first hit has left the one-second window
    EXPECT_EQ(budget.Take(BigInt(15), maxHealth, 1.0), BigInt(15));
    // An infinite or NaN time is refused and leaves the recorded hits alone, so spent() still
    // reads 5 + 15. Recording such a time would spoil every later window comparison.
    EXPECT_EQ(budget.Take(BigInt(15), maxHealth, std::numeric_limits<double>::infinity()), BigInt(0));
    EXPECT_EQ(budget.Take(BigInt(15), maxHealth, std::nan("")), BigInt(0));
    EXPECT_EQ(budget.spent(), BigInt(20));

    budget.Reset();
    EXPECT_TRUE(budget.hits().empty());
    EXPECT_EQ(budget.Take(BigInt(-3), maxHealth, 2.0), BigInt(0));
    // A negative maximum health gives no allowance, and the call uses up none of the budget: the
    // next one still gets the full 20.
    EXPECT_EQ(budget.Take(BigInt(30), BigInt(-1000), 2.0), BigInt(0));
    EXPECT_EQ(budget.Take(BigInt(30), maxHealth, 2.0), BigInt(20));
}

// The first item count gives 1 percent and each further one 0.5, so 4 gives 2.5. ItemPercent
// answers in percent, while the other two answer in fractions. The trait adds 0.005 per level, and
// the artifact 0.005 per full five levels, so 4 gives nothing.
TEST(LifestealRecoveryCurve, Fractions) {
    EXPECT_FLOAT_EQ(LifestealRecoveryCurve::ItemPercent(0), 0.0f);
    EXPECT_FLOAT_EQ(LifestealRecoveryCurve::ItemPercent(1), 1.0f);
    EXPECT_FLOAT_EQ(LifestealRecoveryCurve::ItemPercent(3), 2.0f);
    EXPECT_FLOAT_EQ(LifestealRecoveryCurve::ItemPercent(4), 2.5f);
    EXPECT_FLOAT_EQ(LifestealRecoveryCurve::TraitFraction(0), 0.0f);
    EXPECT_FLOAT_EQ(LifestealRecoveryCurve::TraitFraction(2), 0.01f);
    EXPECT_FLOAT_EQ(LifestealRecoveryCurve::TraitFraction(3), 0.015f);
    EXPECT_FLOAT_EQ(LifestealRecoveryCurve::ArtifactBonusFraction(4), 0.0f);
    EXPECT_FLOAT_EQ(LifestealRecoveryCurve::ArtifactBonusFraction(5), 0.005f);
    EXPECT_FLOAT_EQ(LifestealRecoveryCurve::ArtifactBonusFraction(10), 0.01f);
}

// From difficulty 7 on, experience is cut to 80 percent and rounded down: 9 gives 7.2, so 7.
// Difficulty 6 is unchanged. The gold factor falls from 3 to 1.5 at exactly 200.
TEST(MythicDifficultyBalance, ExperienceAndUpgradeGold) {
    EXPECT_EQ(MythicDifficultyBalance::AdjustMonsterExperience(7, BigInt(9)), BigInt(7));
    EXPECT_EQ(MythicDifficultyBalance::AdjustMonsterExperience(8, BigInt(100)), BigInt(80));
    EXPECT_EQ(MythicDifficultyBalance::AdjustMonsterExperience(6, BigInt(9)), BigInt(9));
    EXPECT_EQ(MythicDifficultyBalance::LowRarityUpgradeGold(BigInt(10), 199), BigInt(30));
    EXPECT_EQ(MythicDifficultyBalance::LowRarityUpgradeGold(BigInt(10), 200), BigInt(15));
}

// The reduction applies at difficulty 7 below 300 and at difficulty 8. The flag switches it off,
// and lower difficulties stay at 1.0. The supporter scale without a tower and level equals the
// health scale.
TEST(TowerCombatCurve, HealthScale) {
    EXPECT_DOUBLE_EQ(TowerCombatCurve::HealthScale(7, false, 299), 0.2839024086163151);
    EXPECT_DOUBLE_EQ(TowerCombatCurve::HealthScale(8, false, 0), 0.0905819477570365);
    EXPECT_DOUBLE_EQ(TowerCombatCurve::HealthScale(7, false, 300), 1.0);
    EXPECT_DOUBLE_EQ(TowerCombatCurve::HealthScale(8, true, 0), 1.0);
    EXPECT_DOUBLE_EQ(TowerCombatCurve::HealthScale(6, false, 0), 1.0);
    EXPECT_DOUBLE_EQ(MythicDifficultyBalance::SupporterAttackScale(7, false),
                     TowerCombatCurve::HealthScale(7, false, 0));
}

// The allowed range here is 486 to 490: 0 is raised to the first floor, 488 is kept and 9999 is
// cut to the last.
TEST(MythicDifficultyBalance, ClampRewardStageKeepsTheLevelInTheTowersFloors) {
    // tower 3 at difficulty 7: levels 68 * 7 + 9 + 1 .. + 5
    EXPECT_EQ(MythicDifficultyBalance::ClampRewardStage(7, 3, 0), 476 + 9 + 1);
    EXPECT_EQ(MythicDifficultyBalance::ClampRewardStage(7, 3, 488), 488);
    EXPECT_EQ(MythicDifficultyBalance::ClampRewardStage(7, 3, 9999), 476 + 9 + 5);
    // the tower index is clamped into 0..12
    EXPECT_EQ(MythicDifficultyBalance::ClampRewardStage(0, 40, 1), MythicDifficultyBalance::ClampRewardStage(0, 12, 1));
}

TEST(MythicDifficultyBalance, TransitionScalesAreNeutralOutsideTheMythicBands) {
    for (int d = 0; d <= 6; ++d) {
        EXPECT_DOUBLE_EQ(MythicDifficultyBalance::RewardTransitionScale(d, 5, 68 * d + 20, true), 1.0);
        EXPECT_DOUBLE_EQ(MythicDifficultyBalance::RewardTransitionScale(d, 5, 68 * d + 20, false), 1.0);
        EXPECT_DOUBLE_EQ(MythicDifficultyBalance::SpecialDungeonRewardScale(d, 68 * d + 70), 1.0);
    }
    // at or beyond the end of the band
    for (int d : {7, 8}) {
        // 63 is the last tower floor level within a difficulty, so for difficulty 7 the band ends
        // at 476 + 63 = 539. From there on the reward scale is neutral and the supporter scale
        // falls back to the plain health scale.
        const int end = 68 * d + 63;
        EXPECT_DOUBLE_EQ(MythicDifficultyBalance::RewardTransitionScale(d, 12, end, true), 1.0);
        EXPECT_DOUBLE_EQ(MythicDifficultyBalance::SupporterAttackScale(d, false, 12, end + 3),
                         TowerCombatCurve::HealthScale(d, false, 0));
    }
}

// Walks every floor of every tower in both mythic difficulties, because the scale is a quotient of
// curves and could dip below 1 at a single floor. Floors count from 1, towers from 0.
TEST(MythicDifficultyBalance, TransitionScalesInsideTheMythicBandsAreAtLeastOne) {
    for (int d : {7, 8}) {
        for (int t = 0; t < StageManager::towerNum; ++t) {
            for (int floor = 1; floor <= StageManager::towerMaxFloor[static_cast<std::size_t>(t)]; ++floor) {
                const int lv = StageManager::GetTowerLevel(t, floor, d);
                for (bool exp : {true, false}) {
                    const double s = MythicDifficultyBalance::RewardTransitionScale(d, t, lv, exp);
                    EXPECT_TRUE(std::isfinite(s));
                    EXPECT_GE(s, 1.0) << "d " << d << " tower " << t << " floor " << floor;
                }
                const double supporter = MythicDifficultyBalance::SupporterAttackScale(d, false, t, lv);
                // The small tolerance absorbs rounding where the transition factor is 1 and the
                // two sides should be equal.
                EXPECT_GE(supporter, TowerCombatCurve::HealthScale(d, false, 0) - 1e-12);
                EXPECT_DOUBLE_EQ(MythicDifficultyBalance::SupporterAttackScale(d, true, t, lv), 1.0);
            }
        }
        EXPECT_GE(MythicDifficultyBalance::SpecialDungeonRewardScale(d, 68 * d + 63 + 10), 1.0);
    }
}

TEST(MythicDifficultyBalance, TransitionScaleStartsFromTheBandBelow) {
    // At the first floor of tower 0 in difficulty 7 the curve starts at the last tower of
    // difficulty 6 times the first coefficient.
    const int d = 7;
    // This is 471, the last tower floor of difficulty 6; s is 477, the first of difficulty 7.
    const int start = 68 * (d - 1) + 63;
    const int s = StageManager::GetTowerLevel(0, 1, d);
    // The second argument numbers the towers across all difficulties, 13 to each: 13 * 7 - 1 = 90
    // is the last tower of difficulty 6, and 91 the first of difficulty 7.
    const double a = MythicDifficultyBalance::ExperienceOne *
                     MythicDifficultyBalance::TransitionReference(start, 13 * d - 1, false);
    const double b = MythicDifficultyBalance::ExperienceTwo *
                     MythicDifficultyBalance::TransitionReference(68 * d + 63, 13 * (d + 1) - 1, false);
    const double c = MythicDifficultyBalance::ExperienceTwo * MythicDifficultyBalance::TransitionReference(s, 13 * d, false);
    // The curve is geometric: an exponent of 0 gives a, and 1 gives b at level 539, 68 levels
    // further on. Here the exponent is 6 / 68. Dividing by c relates the curve to the reference at
    // this level, and the result never goes below 1.
    const double expected = std::max(1.0, a * std::pow(b / a, static_cast<double>(s - start) / 68.0) / c);
    EXPECT_DOUBLE_EQ(MythicDifficultyBalance::RewardTransitionScale(d, 0, s, true), expected);
}

// IncreaseFinalDamage adds a percentage and passes zero or negative damage through unchanged.
TEST(PlayerDamageModifiers, DemonSetBonuses) {
    EXPECT_EQ(PlayerDamageModifiers::IncreaseFinalDamage(BigInt(0), 15), BigInt(0));
    EXPECT_EQ(PlayerDamageModifiers::IncreaseFinalDamage(BigInt(-40), 15), BigInt(-40));
    EXPECT_EQ(PlayerDamageModifiers::IncreaseFinalDamage(BigInt(1000), 0), BigInt(1000));
    EXPECT_EQ(PlayerDamageModifiers::IncreaseFinalDamage(BigInt(1000), 15), BigInt(1150));

    using E = PlayerDamageElement;
    // Both bonuses multiply: 1000 * 1.15 * 1.10 = 1265. Counts of 8 give nothing, so a set needs 9
    // pieces. Fire ignores the first count, and without the flag only the 15 percent is left. An
    // element of None gets just the 10 percent tied to the flag.
    EXPECT_EQ(PlayerDamageModifiers::ApplyDemonSets(BigInt(1000), E::Normal, true, 9, 9, 0), BigInt(1265));
    EXPECT_EQ(PlayerDamageModifiers::ApplyDemonSets(BigInt(1000), E::Normal, true, 8, 8, 8), BigInt(1000));
    EXPECT_EQ(PlayerDamageModifiers::ApplyDemonSets(BigInt(1000), E::Fire, false, 9, 9, 9), BigInt(1150));
    EXPECT_EQ(PlayerDamageModifiers::ApplyDemonSets(BigInt(1000), E::Fire, false, 9, 0, 0), BigInt(1000));
    EXPECT_EQ(PlayerDamageModifiers::ApplyDemonSets(BigInt(1000), E::None, true, 9, 9, 9), BigInt(1100));
}

// Levels 64 to 68 of a difficulty belong to no floor and map to the last one, so 66 gives tower
// 12, floor 7, and 69 opens difficulty 1. Levels past 612 stay at the top floor of difficulty 8,
// and 0 gives all zeros.
TEST(StageManager, TowerOfAnItemLevel) {
    struct Case {
        int lv, type, floor, difficult;
    };
    for (const Case& c : {Case{1, 0, 1, 0}, Case{3, 0, 3, 0}, Case{4, 1, 1, 0}, Case{63, 12, 7, 0},
                          Case{66, 12, 7, 0}, Case{69, 0, 1, 1}, Case{612, 12, 7, 8}, Case{700, 12, 7, 8},
                          Case{0, 0, 0, 0}}) {
        const StageManager::Tower t = StageManager::GetTowerTypeWithItemLevel(c.lv);
        EXPECT_EQ(t.type, c.type) << c.lv;
        EXPECT_EQ(t.floor, c.floor) << c.lv;
        EXPECT_EQ(t.difficult, c.difficult) << c.lv;
    }
    // every real floor maps back to itself
    for (int d = 0; d < StageManager::DifficultLvMax; ++d)
        for (int t = 0; t < StageManager::towerNum; ++t)
            for (int f = 1; f <= StageManager::towerMaxFloor[static_cast<std::size_t>(t)]; ++f) {
                // The round trip ties GetTowerLevel and its inverse together; changing the layout
                // in one of them alone fails here.
                const StageManager::Tower back = StageManager::GetTowerTypeWithItemLevel(StageManager::GetTowerLevel(t, f, d));
                EXPECT_EQ(back.type, t);
                EXPECT_EQ(back.floor, f);
                EXPECT_EQ(back.difficult, d);
            }
}

}  // namespace
}  // namespace game
