// The scaling of rewards, experience and allied attack at the two mythic difficulties (7 and 8).
// Every scale is at least 1 and exactly 1 outside those difficulties; out-of-range inputs give
// the neutral value.
#pragma once

#include "platform/data/big_int.h"

namespace game {

class MythicDifficultyBalance {
public:
    static constexpr double TargetHealthStep = 350.0;
    static constexpr double HealthOne = 134.3034;
    static constexpr double HealthTwo = 201.4551;
    static constexpr double HealthThree = 302.18265;
    static constexpr double HealthFour = 453.273975;
    static constexpr double PowerOne = 16.8;
    static constexpr double PowerTwo = 25.2;
    static constexpr double PowerThree = 37.8;
    static constexpr double PowerFour = 56.7;
    static constexpr double GoldOne = 24.786;
    static constexpr double GoldTwo = 12.666249179935177;
    static constexpr double GoldThree = 7.274331869023138;
    static constexpr double GoldFour = 13.093797364241647;
    static constexpr double ExperienceOne = 172.5235;
    static constexpr double ExperienceTwo = 88.16362177652772;
    static constexpr double ExperienceThree = 50.63315294582678;
    static constexpr double ExperienceFour = 91.13966080937658;

    // A monster's experience after the transition scale: four fifths at the mythic difficulties.
    static rt::BigInt AdjustMonsterExperience(int difficulty, const rt::BigInt& experience);
    // Attack factor of the allied fighter.
    static double SupporterAttackScale(int difficulty, bool inOtherWorld);
    static double SupporterAttackScale(int difficulty, bool inOtherWorld, int tower, int stageLevel);
    // Gold price of upgrading an item of rarity 0 or 1.
    static rt::BigInt LowRarityUpgradeGold(const rt::BigInt& cost, int level);
    // Factor on monster gold (experience false) or experience (true) at a tower position.
    static double RewardTransitionScale(int difficulty, int tower, int stageLevel, bool experience);
    static double TransitionScale(int difficulty, int tower, int stageLevel, double firstCoefficient,
                                  double secondCoefficient, double thirdCoefficient, bool levelGrowth);
    // The stage level clamped into the floors of `tower` at `difficulty`.
    static int ClampRewardStage(int difficulty, int tower, int stageLevel);
    // Extra factor on the gold and experience of the other worlds.
    static double SpecialDungeonRewardScale(int difficulty, int stageLevel);
    // Strength reference of a level at a tower index.
    static double TransitionReference(int level, int towerIndex, bool levelGrowth);
};

}  // namespace game
