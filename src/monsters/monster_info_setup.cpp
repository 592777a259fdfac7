// The set-up of a monster for the current stage (SetMonster), the scaled monster level and the
// item levels of drops.
//
// Big amounts are scaled by converting them to double, multiplying and truncating toward zero;
// whole multipliers (type 3's health, the elite step) are exact big-integer products.
#include <algorithm>
#include <cstdint>

#include "dungeon/stage_manager.h"
#include "items/drop_item_level_rules.h"
#include "monsters/monster_action.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "player/mythic_difficulty_balance.h"
#include "player/tower_combat_curve.h"

namespace game {

namespace {

constexpr int kTowerNum = StageManager::towerNum;
// Floors of one difficulty (M); a difficulty spans M + 5 stage levels.
constexpr int kM = StageManager::towerDifficultMax;
// The length of one difficulty in stage levels. The steps of SetMonster also use it as the point
// from which level and tower growth is flattened.
constexpr int kBand = kM + 5;

// Truncation toward zero of a double.
std::int64_t Trunc(double v) { return static_cast<std::int64_t>(v); }
// trunc(v x f) of a big amount.
rt::BigInt Scale(const rt::BigInt& v, double f) { return rt::BigInt::fromDouble(v.toDouble() * f); }

// levelValue at L, the index clamped into the table: a band's level change comes after the clamp
// of the scaled level to 1999, and the scaled level has no lower clamp.
double LevelValueAt(int L) {
    const int i = std::clamp(L, 0, MonsterInfo::kLevelValueCount - 1);
    return MonsterInfo::levelValue[static_cast<std::size_t>(i)];
}

// The index is tower type + tower difficulty x kTowerNum. Past the end of the table the last value
// goes on applying.
double TowerValueAt(int index) {
    const int i = std::clamp(index, 0, MonsterInfo::kTowerValueCount - 1);
    return MonsterInfo::towerValue[static_cast<std::size_t>(i)];
}

// Multipliers for step 6 of SetMonster, applied after the level and tower steps.
struct DifficultyFactors {
    double hp, power, gold, exp;
};

// From 6 to 9 health and power grow by half each time, but gold and experience fall at 7 and 8 and
// rise again at 9. A difficulty outside 0 to 9 gets the health, power and gold factors of 6.
DifficultyFactors FactorsOf(int difficultItem) {
    switch (difficultItem) {
        case 0: return {1.0, 1.0, 1.0, 1.0};
        case 1: return {1.7, 1.5, 1.35, 1.56};
        case 2: return {3.23, 1.9, 2.025, 2.808};
        case 3: return {7.752, 2.8, 3.24, 6.7392};
        case 4: return {25.5816, 5.6, 5.508, 21.5654};
        case 5: return {89.5356, 11.2, 13.77, 86.26176};
        case 6: return {134.3034, 16.8, 24.786, 172.5235};
        case 7: return {201.4551, 25.2, 12.666249179935177, 88.16362177652772};
        case 8: return {302.18265, 37.8, 7.274331869023138, 50.63315294582678};
        case 9: return {453.273975, 56.7, 13.093797364241647, 91.13966080937658};
        default: return {134.3034, 16.8, 24.786, 172.52352};
    }
}

// Animation speed by kind (single precision); 0 leaves the speed as it is.
float AnimationSpeed(int monType, int d, bool elite) {
    // `d` is the tower's difficulty. Kind 0 at 3 plays at 1.1 + 0.24 = 1.34, as an elite at 1.608;
    // at 7 it plays at 1.6 + 0.06 = 1.66, as an elite at 2.075.
    float low = 0.0f;   // d <= 5: base + step x d
    float high = 0.0f;  // d >= 6: base + 0.03 (d - 5)
    float step = 0.0f;
    if (monType == 0) {
        low = 1.1f, step = 0.08f, high = 1.6f;
    } else if (monType < 0) {
        low = 1.25f, step = 0.09f, high = 1.8f;
    } else if (monType <= 99) {
        low = 1.2f, step = 0.09f, high = 1.75f;
    } else if (monType <= 109) {
        low = 1.25f, step = 0.09f, high = 1.8f;
    } else {
        // Kinds from 110 up have no speed here, and SetMonster then does not touch the animation.
        return 0.0f;
    }
    const float fd = static_cast<float>(d);
    if (d <= 5) {
        const float v = low + step * fd;
        return elite ? v * 1.2f : v;
    }
    const float v = high + 0.03f * (fd - 5.0f);
    return elite ? v * 1.25f : v;
}

// Zirl of a middle boss by the tower position (float arithmetic in the last row).
int MiddleBossZirls(int dt, int t) {
    // The two formulas of the first row meet without a jump: t = 6 gives 18 and t = 7 gives 19. In
    // the later rows the tower type counts for less and less, and the difficulty supplies most of
    // the amount through kTowerNum.
    switch (dt) {
        case 0: return t <= 6 ? 2 * t + 6 : t + 12;
        case 1: return kTowerNum + t + 12;
        // Each part is truncated before it is added, so t = 5 contributes 2 here, not 2.5.
        case 2: return 2 * kTowerNum + static_cast<int>(0.5f * static_cast<float>(t)) + 12;
        case 3: return static_cast<int>(2.5f * kTowerNum) + static_cast<int>(0.25f * static_cast<float>(t)) + 12;
        case 4: return static_cast<int>(2.75f * kTowerNum) + static_cast<int>(0.25f * static_cast<float>(t)) + 12;
        default:
            return static_cast<int>((static_cast<float>(dt - 5) * 0.2f + 3.0f) * kTowerNum) +
                   static_cast<int>(0.2f * static_cast<float>(t)) + 12;
    }
}

// Same shape as the middle boss table but with higher amounts: tower type 4 at difficulty 0 gives
// 20. The half step of the type is used by difficulties 2 to 4.
int BossZirls(int dt, int t) {
    const int half = static_cast<int>(0.5f * static_cast<float>(t));
    switch (dt) {
        case 0: return 2 * t + 12;
        case 1: return t + 2 * kTowerNum + 12;
        case 2: return half + 3 * kTowerNum + 12;
        case 3: return half + static_cast<int>(3.5f * kTowerNum) + 12;
        case 4: return half + 4 * kTowerNum + 12;
        default:
            return static_cast<int>(0.25f * static_cast<float>(t)) +
                   static_cast<int>((static_cast<float>(dt - 5) * 0.25f + 4.5f) * kTowerNum) + 12;
    }
}

// The formula carries on from the table: difficulty 4 gives 100, 5 gives 110 and 7 gives 130.
int StrongBossZirls(int difficultItem) {
    static constexpr int kLow[] = {35, 50, 70, 85, 100};
    if (difficultItem >= 0 && difficultItem <= 4) return kLow[difficultItem];
    return 10 * difficultItem + 60;
}

// Health and attack power of a kind at level L: hpPerLevel x L + hpBase and
// trunc(powerPerLevel x L) + powerBase. The last row of each band's table is its "any other" row.
struct StatRow {
    // `levelChange` is added before the formulas are worked out and remains in the monster's
    // level. `minDifficulty` lifts difficultItem for kinds that must not be weaker than a given
    // difficulty.
    int type;
    std::int64_t hpPerLevel, hpBase;
    double powerPerLevel;
    std::int64_t powerBase;
    int levelChange = 0;
    std::int64_t hpMul = 1;  // 2 for the grim reapers
    int minDifficulty = -1;  // -1: none
};
// Marks the fallback row for the reader. RowOf finds that row by its position, so it has to stay
// last in each table.
constexpr int kAnyOther = INT32_MIN;

// Kind 1 at level 10 has 19 x 10 + 69 = 259 health and trunc(17.2) + 6 = 23 power. Kinds 4 and 5
// gain 10 levels first. Kind 3 has no row because SetUpBaseValues gives it fixed values.
constexpr StatRow kOrdinaryRows[] = {
    {0, 10, 37, 1.3, 4}, {1, 19, 69, 1.72, 6}, {2, 16, 61, 1.58, 5},
    {4, 42, 140, 6.1, 9, 10}, {5, 32, 100, 5.3, 7, 10}, {kAnyOther, 17, 70, 1.7, 6},
};
constexpr StatRow kMiddleBossRows[] = {
    {101, 140, 450, 3.6, 10}, {102, 130, 420, 3.3, 8}, {104, 140, 580, 3.8, 10},
    {110, 110, 350, 3.5, 9},  {kAnyOther, 145, 510, 4.1, 12},
};
constexpr StatRow kBossRows[] = {
    {202, 290, 1050, 4.15, 18}, {203, 150, 600, 3.3, 12}, {204, 100, 400, 3.0, 10}, {kAnyOther, 320, 1200, 4.45, 22},
};
// Kind 304 at level 100 is raised to 115, which gives 2 x (620 x 115 + 4500) = 151600 health and
// trunc(747.5) + 24 = 771 power. Its difficulty is at least 2.
constexpr StatRow kStrongBossRows[] = {
    {301, 435, 1600, 5.35, 22, 5},      {302, 420, 1500, 4.95, 19, 5},      {303, 640, 3200, 5.5, 24, 10},
    {304, 620, 4500, 6.5, 24, 15, 2, 2}, {305, 580, 4300, 5.7, 22, 15, 2, 2}, {306, 540, 4000, 4.8, 18, 15, 2, 2},
    {333, 770, 6000, 6.66, 20, 25, 1, 3}, {340, 1100, 9000, 11.9, 30, 30, 1, 3}, {351, 950, 7000, 9.9, 30, 45, 1, 6},
    {352, 850, 6000, 9.4, 26, 45, 1, 6},  {390, 160, 400, 3.6, 30, 5},       {kAnyOther, 440, 1600, 5.0, 22, 5},
};

// Returns the first row of this kind, or the last row when none matches. The array's size comes
// from its type, so rows can be added freely above the last one.
template <std::size_t N>
const StatRow& RowOf(const StatRow (&rows)[N], int type) {
    for (const StatRow& r : rows)
        if (r.type == type) return r;
    return rows[N - 1];
}

}  // namespace

// Raises a stage level from difficulty 3 on and returns the experience factor for the added levels
// through `expMul`. Up to difficulty 2 the level is unchanged and the factor is 1.
int MonsterInfo::GetScaledMonsterLevel(int level, int difficulty, double& expMul) {
    int a = level;
    double slope = 0.0;
    if (difficulty <= 2) {
        a = level;
    } else if (difficulty == 3) {
        // At the difficulty's first level, 3 x kBand, 5 levels are added. Seven levels later it is
        // trunc(7 / 4) + 5 = 6, with an experience factor of 1 + 0.009 x 6 = 1.054.
        a = level + static_cast<int>(Trunc((level - 3 * kM - 15) / 4.0)) + 5;
        slope = 0.009;
    } else if (difficulty == 4) {
        // Adds 23 levels at 4 x kBand and one more for each further stage level, so the monster's
        // level climbs twice as fast as the stage's.
        a = 2 * level - 4 * kM + 3;
        slope = 0.0115;
    } else if (difficulty == 5) {
        // Adds 96 levels at 5 x kBand. Three levels later it is trunc(4.5) + 96 = 100, with an
        // experience factor of 2.5.
        a = level + static_cast<int>(Trunc((level - 5 * kM - 25) * 1.5)) + 96;
        slope = 0.015;
    } else {
        // At difficulty 6 and stage level 6 x kBand the bracket is 0, so exactly 227 levels are
        // added.
        a = level + static_cast<int>(Trunc((level + (difficulty - 12) * (kM + 5)) * 1.5)) + 227;
        slope = 0.015;
    }
    // Worked out before the cap, so the experience factor goes on growing after the level itself
    // has stopped.
    expMul = 1.0 + slope * (a - level);
    return std::min(a, kLevelValueCount - 1);
}

int MonsterInfo::GetScaledMonsterLevel(int level, int difficulty) {
    double expMul = 1.0;
    return GetScaledMonsterLevel(level, difficulty, expMul);
}

// The offset is added after the cap of the scaled level, so the level handed to the rules can lie
// above that cap.
int MonsterInfo::GetStageDropItemLevel(int stageLevel, int difficulty, int monsterLevelOffset) {
    return DropItemLevelRules::FromMonsterLevel(GetScaledMonsterLevel(stageLevel, difficulty) + monsterLevelOffset);
}

// Types 11 to 20 use the scaled level itself, four types have their own offset, and the remaining
// ones take 5.
int MonsterInfo::GetSpecialDungeonDropItemLevel(int stageLevel, int difficulty, int type) {
    int offset = 5;
    if (type >= 11 && type <= 20) offset = 0;
    else if (type == 6) offset = 10;
    else if (type == 7) offset = 25;
    else if (type == 8) offset = 15;
    else if (type == 9) offset = 30;
    return GetStageDropItemLevel(stageLevel, difficulty, offset);
}

int MonsterInfo::GetTowerDropItemLevel(int stageLevel, int difficulty) {
    // One level below the scaled level, the same step down that DeadMonster takes on its lower
    // roll.
    return DropItemLevelRules::FromMonsterLevel(GetScaledMonsterLevel(stageLevel, difficulty) - 1);
}

int MonsterInfo::GetDemonRealmDropItemLevel(int stageLevel, int difficulty) {
    // The 45 levels equal the level change of kinds 351 and 352 in kStrongBossRows.
    return DropItemLevelRules::FromMonsterLevel(GetScaledMonsterLevel(stageLevel, difficulty) + 45);
}

int MonsterInfo::GetDropItemLevel(int monsterLevel) { return DropItemLevelRules::FromMonsterLevel(monsterLevel); }

// The difficulty has no effect, because a monster's level already contains its raise.
int MonsterInfo::GetDropItemLevel(int monsterLevel, int /*difficulty*/) {
    return DropItemLevelRules::FromMonsterLevel(monsterLevel);
}

// Resets what the previous life left behind and reads the stage position. `level` holds the plain
// stage level when this returns; SetMonster raises it afterwards.
MonsterInfo::StagePosition MonsterInfo::BeginNewLife(bool elite, bool haveItem) {
    eliteMonster = elite;
    itemDrop = haveItem;
    isAlive = true;
    // The death routine of the previous life may still be waiting to switch the object off, so it
    // has to be stopped before this life goes on.
    if (deathRoutineIng) {
        stopRoutine("DeathRoutine");
        deathRoutineIng = false;
    }
    const StagePosition at = GetStagePosition();
    level = at.stageLevel;
    difficultItem = at.difficulty;
    // Must use the stage level before it is raised, since a raised level would point to a
    // different tower or difficulty.
    nowTowerStatus = StageManager::GetTowerTypeWithItemLevel(level);
    return at;
}

void MonsterInfo::SetMonster(bool elite, bool haveItem) {
    // 1. A new life. 2. The stage position and the scaled level.
    const StagePosition at = BeginNewLife(elite, haveItem);
    double expMul = 1.0;
    // `level` is replaced in place, so code that needs the stage's own level later takes it from
    // `at`. The experience factor is held back until step 8.
    level = GetScaledMonsterLevel(level, difficultItem, expMul);

    // 3. Base values by band.
    SetUpBaseValues(at);
    // Read after step 3 because the kind's level change is already in `level` by then. Each later
    // step truncates the result of the one before, so changing their order changes the final
    // values.
    const int L = level;
    const int t = nowTowerStatus.type;
    const int dt = nowTowerStatus.difficult;
    const int towerIndex = t + dt * kTowerNum;

    // 4. Tower step, bands up to 399.
    if (monType <= 399) {
        // Raises health and experience only. At tower type 3, difficulty 0 and level 10 an
        // ordinary kind gets 1 + 0.05 + 0.02 x 3 = 1.11.
        double o = t;
        double v = L;
        if (dt >= 1) {
            if (L < kBand) {
                o = towerIndex;
            } else {
                // From kBand on, growth is flattened: a tower index of kTowerNum + 5 counts as
                // kTowerNum + 2, and a level of kBand + 20 as kBand + 5. Both formulas meet the
                // plain value at their starting point, so nothing jumps there.
                o = (towerIndex - kTowerNum) * 0.4 + kTowerNum;
                v = (L - kBand) * 0.25 + kBand;
            }
        }
        const double m = monType <= 199 ? 0.02 : 0.022;
        const double f = 1.0 + 0.005 * v + m * o;
        maxHP = Scale(maxHP, f);
        haveExps = Scale(haveExps, f);
    }

    // 5. Tower value step, every band.
    {
        const double T = TowerValueAt(towerIndex);
        double s = t;
        double D = L;
        double w = 0.06;
        if (dt >= 1) {
            if (L < kBand) {
                s = towerIndex;
            } else {
                // The same flattening as in step 4, but the level counts at 0.2, so kBand + 20
                // becomes kBand + 4.
                s = (towerIndex - kTowerNum) * 0.4 + kTowerNum;
                D = (L - kBand) * 0.2 + kBand;
                w = 0.065;
            }
        }
        // All factors are multiplied as one double and truncated once at the end.
        maxHP = rt::BigInt::fromDouble(maxHP.toDouble() * T * (1.0 + 0.016 * D) * (1.0 + w * s) * LevelValueAt(L));
        // A product below zero is replaced by this fixed amount; zero is left as it is.
        if (maxHP.sign() < 0) maxHP = rt::BigInt(INT64_C(999'999'900'000'000));
        // Power uses the level and the tower index without flattening. Gold and experience below
        // take only the tower value and a fixed factor.
        amountPower = rt::BigInt::fromDouble(T * amountPower.toDouble() * (1.0 + 0.008 * L) * (1.0 + 0.03 * towerIndex));
        haveGolds = rt::BigInt::fromDouble(T * haveGolds.toDouble() * 0.9);
        haveExps = rt::BigInt::fromDouble(T * haveExps.toDouble() * 0.88);
    }

    // 6. Difficulty step.
    const DifficultyFactors k = FactorsOf(difficultItem);
    // `k` belongs to difficultItem as step 3 left it. Kind 304 on a stage of difficulty 0 is
    // therefore scaled with the factors of 2, so its health is multiplied by 3.23.
    maxHP = Scale(maxHP, k.hp);
    amountPower = Scale(amountPower, k.power);
    haveGolds = Scale(haveGolds, k.gold);
    haveExps = Scale(haveExps, k.exp);

    // 7. Elite step.
    if (eliteMonster) {
        // Zirls are not multiplied. For ordinary kinds other than 0, an elite instead has a better
        // chance of one in SetUpBaseValues.
        maxHP *= rt::BigInt(3);
        amountPower *= rt::BigInt(2);
        haveGolds *= rt::BigInt(6);
        haveExps *= rt::BigInt(6);
    }

    // 8. The experience of the raised level.
    haveExps = Scale(haveExps, expMul);

    // 9. Mythic step.
    const double g = MythicDifficultyBalance::RewardTransitionScale(difficultItem, t, at.stageLevel, false);
    // The last argument separates the two scales: false for gold, true for experience. Both use
    // the stage's level, not the raised one.
    const double e = MythicDifficultyBalance::RewardTransitionScale(difficultItem, t, at.stageLevel, true);
    // Outside the other worlds this factor is 1, so only the transition scales apply.
    const double r = at.inOtherWorld ? MythicDifficultyBalance::SpecialDungeonRewardScale(difficultItem, at.stageLevel) : 1.0;
    haveGolds = rt::BigInt::fromDouble(r * (g * haveGolds.toDouble()));
    haveExps = rt::BigInt::fromDouble(r * (e * haveExps.toDouble()));
    haveExps = MythicDifficultyBalance::AdjustMonsterExperience(difficultItem, haveExps);

    // 10. The weaker health of the mythic tower floors.
    const double h = TowerCombatCurve::HealthScale(difficultItem, at.inOtherWorld, monType);
    // A scale of 1 or more skips the conversion to double, which keeps the big integer exact. The
    // minimum of 1 keeps truncation from leaving the monster with no health.
    if (h < 1.0) maxHP = std::max(rt::BigInt(1), Scale(maxHP, h));

    // 11. Full health, no bleeding.
    curHP = maxHP;
    ResetBleedDamageBudget();
    // Bleeding stacks of an earlier life must not carry over to this one.
    bleedingNum = 0;
    bleedingCnt.fill(0);
    bleedingDamage.fill(rt::BigInt());

    // 12. The behaviour.
    if (mAction) {
        // Takes the tower's difficulty, so a minimum that lifted difficultItem does not speed the
        // animation up.
        if (const float speed = AnimationSpeed(monType, dt, eliteMonster); speed > 0.0f) mAction->SetAniPlaySpeed(speed);
        mAction->SetMonsterAction(true);
    }
}

// Step 3 of SetMonster: the band's level change (stored back into `level`) and base values.
void MonsterInfo::SetUpBaseValues(const StagePosition& at) {
    const int t = nowTowerStatus.type;
    const int dt = nowTowerStatus.difficult;
    // The band's level change, then health and attack power from the kind's row.
    auto SetStats = [this](const StatRow& row) {
        // Stored in the member, not just used for the formulas, so the later steps and the item
        // level at death see the changed level too.
        level += row.levelChange;
        const std::int64_t L = level;
        maxHP = row.hpMul * (row.hpPerLevel * L + row.hpBase);
        amountPower = Trunc(row.powerPerLevel * static_cast<double>(L)) + row.powerBase;
    };

    if (monType <= 99) {
        if (eliteMonster) {
            // Both branches set scale and material, because the same object may have been an elite
            // in its last life.
            transform().setLocalScale({1.14f, 1.14f});
            SetSpritesMaterial(EliteMat);
        } else {
            transform().setLocalScale({1.0f, 1.0f});
            SetSpritesMaterial(NormalMat);
        }
        if (monType == 3) {
            // 10^22 does not fit 64 bits: the exact product.
            maxHP = rt::BigInt(INT64_C(999'999'999'999'999'999)) * rt::BigInt(10'000);
            // Kind 3 does not call SetStats, so its level stays as it was scaled. The later steps
            // still multiply these fixed values.
            amountPower = INT64_C(999'900'000'000);
        } else {
            SetStats(RowOf(kOrdinaryRows, monType));
        }
        const std::int64_t L = level;
        // Clearing itemDrop makes DeadMonster skip the whole reward block, so these kinds give no
        // gold, experience or items whatever the caller asked for.
        if (monType > 3 || monType < 0) itemDrop = false;
        haveGolds = 0;
        haveExps = 0;
        haveZirls = 0;
        if (itemDrop) {
            if (monType == 0) {
                haveExps = Trunc(0.45 * L) + 3;
                haveGolds = Trunc(0.4 * L) + 2;
                // The chance is in percent: 1.2 at difficulty 0 and 1.7 at difficulty 5.
                haveZirls = rt::Random::range(0.0f, 100.0f) < static_cast<float>(difficultItem) * 0.1f + 1.2f ? 1 : 0;
            } else {
                haveExps = 2 * L + 10;
                haveGolds = Trunc(2.2 * L) + 12;
                // At difficulty 4 the threshold is 10 for a normal monster and 28 for an elite.
                const int below = eliteMonster ? 2 * difficultItem + 20 : difficultItem + 6;
                haveZirls = rt::Random::range(0, 100) < below ? 1 : 0;
            }
        }
        return;
    }

    if (monType <= 199) {
        SetStats(RowOf(kMiddleBossRows, monType));
        const std::int64_t L = level;
        // Experience is set even without itemDrop, but DeadMonster pays it only when itemDrop is
        // true. At level 10, kind 102 has 590 and kind 103 has 650.
        haveExps = monType <= 102 ? 45 * L + 140 : 50 * L + 150;
        if (itemDrop) {
            haveGolds = monType <= 102 ? 75 * L + 225 : 85 * L + 255;
            haveZirls = MiddleBossZirls(dt, t);
        } else {
            haveGolds = 0;
            haveZirls = 0;
        }
        return;
    }

    if (monType <= 299) {
        SetStats(RowOf(kBossRows, monType));
        // Only these two kinds record the tower they belong to, and MakeLootRoll passes it on to
        // the loot.
        if (monType == 203 || monType == 204) monTower = at.towerType;
        const std::int64_t L = level;
        haveExps = monType <= 202 ? 77 * L + 320 : 66 * L + 280;
        if (itemDrop) {
            haveGolds = monType <= 202 ? 200 * L + 600 : 160 * L + 460;
            haveZirls = BossZirls(dt, t);
        } else {
            haveGolds = 0;
            haveZirls = 0;
        }
        return;
    }

    if (monType <= 399) {
        const StatRow& row = RowOf(kStrongBossRows, monType);
        // Has to come before the zirl amounts below and step 6 of SetMonster, which both read the
        // lifted difficulty. The level was already scaled with the stage's own difficulty and is
        // not scaled again.
        if (row.minDifficulty >= 0) difficultItem = std::max(difficultItem, row.minDifficulty);
        SetStats(row);
        const std::int64_t L = level;
        haveExps = monType == 390 ? 70 * L + 300 : 120 * L + 600;
        if (itemDrop) {
            if (monType == 390) {
                haveGolds = 130 * L + 250;
                // This kind earns less than the other strong bosses: at difficulty 4 it gives 60
                // zirls where they give 100.
                haveZirls = 10 * difficultItem + 20;
            } else {
                haveGolds = 220 * L + 750;
                haveZirls = StrongBossZirls(difficultItem);
            }
        } else {
            haveGolds = 0;
            haveZirls = 0;
        }
    }
    // 400 and above: the fields keep what they hold.
}

}  // namespace game
