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

double TowerValueAt(int index) {
    const int i = std::clamp(index, 0, MonsterInfo::kTowerValueCount - 1);
    return MonsterInfo::towerValue[static_cast<std::size_t>(i)];
}

struct DifficultyFactors {
    double hp, power, gold, exp;
};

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
    switch (dt) {
        case 0: return t <= 6 ? 2 * t + 6 : t + 12;
        case 1: return kTowerNum + t + 12;
        case 2: return 2 * kTowerNum + static_cast<int>(0.5f * static_cast<float>(t)) + 12;
        case 3: return static_cast<int>(2.5f * kTowerNum) + static_cast<int>(0.25f * static_cast<float>(t)) + 12;
        case 4: return static_cast<int>(2.75f * kTowerNum) + static_cast<int>(0.25f * static_cast<float>(t)) + 12;
        default:
            return static_cast<int>((static_cast<float>(dt - 5) * 0.2f + 3.0f) * kTowerNum) +
                   static_cast<int>(0.2f * static_cast<float>(t)) + 12;
    }
}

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

int StrongBossZirls(int difficultItem) {
    static constexpr int kLow[] = {35, 50, 70, 85, 100};
    if (difficultItem >= 0 && difficultItem <= 4) return kLow[difficultItem];
    return 10 * difficultItem + 60;
}

struct StrongBossRow {
    int type;
    int levelChange;
    std::int64_t hpPerLevel, hpBase;
    std::int64_t hpMul;  // 2 for the grim reapers
    double powerPerLevel;
    std::int64_t powerBase;
    int minDifficulty;  // -1: none
};

StrongBossRow StrongBossRowOf(int type) {
    static constexpr StrongBossRow kRows[] = {
        {301, 5, 435, 1600, 1, 5.35, 22, -1},  {302, 5, 420, 1500, 1, 4.95, 19, -1},
        {303, 10, 640, 3200, 1, 5.5, 24, -1},  {304, 15, 620, 4500, 2, 6.5, 24, 2},
        {305, 15, 580, 4300, 2, 5.7, 22, 2},   {306, 15, 540, 4000, 2, 4.8, 18, 2},
        {333, 25, 770, 6000, 1, 6.66, 20, 3},  {340, 30, 1100, 9000, 1, 11.9, 30, 3},
        {351, 45, 950, 7000, 1, 9.9, 30, 6},   {352, 45, 850, 6000, 1, 9.4, 26, 6},
        {390, 5, 160, 400, 1, 3.6, 30, -1},
    };
    for (const StrongBossRow& r : kRows)
        if (r.type == type) return r;
    return {type, 5, 440, 1600, 1, 5.0, 22, -1};
}

}  // namespace

int MonsterInfo::GetScaledMonsterLevel(int level, int difficulty, double& expMul) {
    int a = level;
    double slope = 0.0;
    if (difficulty <= 2) {
        a = level;
    } else if (difficulty == 3) {
        a = level + static_cast<int>(Trunc((level - 3 * kM - 15) / 4.0)) + 5;
        slope = 0.009;
    } else if (difficulty == 4) {
        a = 2 * level - 4 * kM + 3;
        slope = 0.0115;
    } else if (difficulty == 5) {
        a = level + static_cast<int>(Trunc((level - 5 * kM - 25) * 1.5)) + 96;
        slope = 0.015;
    } else {
        a = level + static_cast<int>(Trunc((level + (difficulty - 12) * (kM + 5)) * 1.5)) + 227;
        slope = 0.015;
    }
    expMul = 1.0 + slope * (a - level);
    return std::min(a, kLevelValueCount - 1);
}

int MonsterInfo::GetScaledMonsterLevel(int level, int difficulty) {
    double expMul = 1.0;
    return GetScaledMonsterLevel(level, difficulty, expMul);
}

int MonsterInfo::GetStageDropItemLevel(int stageLevel, int difficulty, int monsterLevelOffset) {
    return DropItemLevelRules::FromMonsterLevel(GetScaledMonsterLevel(stageLevel, difficulty) + monsterLevelOffset);
}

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
    return DropItemLevelRules::FromMonsterLevel(GetScaledMonsterLevel(stageLevel, difficulty) - 1);
}

int MonsterInfo::GetDemonRealmDropItemLevel(int stageLevel, int difficulty) {
    return DropItemLevelRules::FromMonsterLevel(GetScaledMonsterLevel(stageLevel, difficulty) + 45);
}

int MonsterInfo::GetDropItemLevel(int monsterLevel) { return DropItemLevelRules::FromMonsterLevel(monsterLevel); }

int MonsterInfo::GetDropItemLevel(int monsterLevel, int /*difficulty*/) {
    return DropItemLevelRules::FromMonsterLevel(monsterLevel);
}

void MonsterInfo::SetMonster(bool elite, bool haveItem) {
    // 1. A new life.
    eliteMonster = elite;
    itemDrop = haveItem;
    isAlive = true;
    if (deathRoutineIng) {
        stopRoutine("DeathRoutine");
        deathRoutineIng = false;
    }

    // 2. The stage position and the scaled level.
    const StagePosition at = GetStagePosition();
    level = at.stageLevel;
    difficultItem = at.difficulty;
    nowTowerStatus = StageManager::GetTowerTypeWithItemLevel(level);
    double expMul = 1.0;
    level = GetScaledMonsterLevel(level, difficultItem, expMul);

    // 3. Base values by band.
    SetUpBaseValues(at);
    const int L = level;
    const int t = nowTowerStatus.type;
    const int dt = nowTowerStatus.difficult;
    const int towerIndex = t + dt * kTowerNum;

    // 4. Tower step, bands up to 399.
    if (monType <= 399) {
        double o = t;
        double v = L;
        if (dt >= 1) {
            if (L < kBand) {
                o = towerIndex;
            } else {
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
                s = (towerIndex - kTowerNum) * 0.4 + kTowerNum;
                D = (L - kBand) * 0.2 + kBand;
                w = 0.065;
            }
        }
        maxHP = rt::BigInt::fromDouble(maxHP.toDouble() * T * (1.0 + 0.016 * D) * (1.0 + w * s) * LevelValueAt(L));
        if (maxHP.sign() < 0) maxHP = rt::BigInt(INT64_C(999'999'900'000'000));
        amountPower = rt::BigInt::fromDouble(T * amountPower.toDouble() * (1.0 + 0.008 * L) * (1.0 + 0.03 * towerIndex));
        haveGolds = rt::BigInt::fromDouble(T * haveGolds.toDouble() * 0.9);
        haveExps = rt::BigInt::fromDouble(T * haveExps.toDouble() * 0.88);
    }

    // 6. Difficulty step.
    const DifficultyFactors k = FactorsOf(difficultItem);
    maxHP = Scale(maxHP, k.hp);
    amountPower = Scale(amountPower, k.power);
    haveGolds = Scale(haveGolds, k.gold);
    haveExps = Scale(haveExps, k.exp);

    // 7. Elite step.
    if (eliteMonster) {
        maxHP *= rt::BigInt(3);
        amountPower *= rt::BigInt(2);
        haveGolds *= rt::BigInt(6);
        haveExps *= rt::BigInt(6);
    }

    // 8. The experience of the raised level.
    haveExps = Scale(haveExps, expMul);

    // 9. Mythic step.
    const double g = MythicDifficultyBalance::RewardTransitionScale(difficultItem, t, at.stageLevel, false);
    const double e = MythicDifficultyBalance::RewardTransitionScale(difficultItem, t, at.stageLevel, true);
    const double r = at.inOtherWorld ? MythicDifficultyBalance::SpecialDungeonRewardScale(difficultItem, at.stageLevel) : 1.0;
    haveGolds = rt::BigInt::fromDouble(r * (g * haveGolds.toDouble()));
    haveExps = rt::BigInt::fromDouble(r * (e * haveExps.toDouble()));
    haveExps = MythicDifficultyBalance::AdjustMonsterExperience(difficultItem, haveExps);

    // 10. The weaker health of the mythic tower floors.
    const double h = TowerCombatCurve::HealthScale(difficultItem, at.inOtherWorld, monType);
    if (h < 1.0) maxHP = std::max(rt::BigInt(1), Scale(maxHP, h));

    // 11. Full health, no bleeding.
    curHP = maxHP;
    ResetBleedDamageBudget();
    bleedingNum = 0;
    bleedingCnt.fill(0);
    bleedingDamage.fill(rt::BigInt());

    // 12. The behaviour.
    if (mAction) {
        if (const float speed = AnimationSpeed(monType, dt, eliteMonster); speed > 0.0f) mAction->SetAniPlaySpeed(speed);
        mAction->SetMonsterAction(true);
    }
}

// Step 3 of SetMonster: the band's level change (stored back into `level`) and base values.
void MonsterInfo::SetUpBaseValues(const StagePosition& at) {
    const int t = nowTowerStatus.type;
    const int dt = nowTowerStatus.difficult;

    if (monType <= 99) {
        if (eliteMonster) {
            transform().setLocalScale({1.14f, 1.14f});
            SetSpritesMaterial(EliteMat);
        } else {
            transform().setLocalScale({1.0f, 1.0f});
            SetSpritesMaterial(NormalMat);
        }
        if (monType == 4 || monType == 5) level += 10;
        const std::int64_t L = level;
        switch (monType) {
            case 0:
                maxHP = 10 * L + 37;
                amountPower = Trunc(1.3 * L) + 4;
                break;
            case 1:
                maxHP = 19 * L + 69;
                amountPower = Trunc(1.72 * L) + 6;
                break;
            case 2:
                maxHP = 16 * L + 61;
                amountPower = Trunc(1.58 * L) + 5;
                break;
            case 3:
                // 10^22 does not fit 64 bits: the exact product.
                maxHP = rt::BigInt(INT64_C(999'999'999'999'999'999)) * rt::BigInt(10'000);
                amountPower = INT64_C(999'900'000'000);
                break;
            case 4:
                maxHP = 42 * L + 140;
                amountPower = Trunc(6.1 * L) + 9;
                break;
            case 5:
                maxHP = 32 * L + 100;
                amountPower = Trunc(5.3 * L) + 7;
                break;
            default:
                maxHP = 17 * L + 70;
                amountPower = Trunc(1.7 * L) + 6;
                break;
        }
        if (monType > 3 || monType < 0) itemDrop = false;
        haveGolds = 0;
        haveExps = 0;
        haveZirls = 0;
        if (itemDrop) {
            if (monType == 0) {
                haveExps = Trunc(0.45 * L) + 3;
                haveGolds = Trunc(0.4 * L) + 2;
                haveZirls = rt::Random::range(0.0f, 100.0f) < static_cast<float>(difficultItem) * 0.1f + 1.2f ? 1 : 0;
            } else {
                haveExps = 2 * L + 10;
                haveGolds = Trunc(2.2 * L) + 12;
                const int below = eliteMonster ? 2 * difficultItem + 20 : difficultItem + 6;
                haveZirls = rt::Random::range(0, 100) < below ? 1 : 0;
            }
        }
        return;
    }

    if (monType <= 199) {
        const std::int64_t L = level;
        switch (monType) {
            case 101:
                maxHP = 140 * L + 450;
                amountPower = Trunc(3.6 * L) + 10;
                break;
            case 102:
                maxHP = 130 * L + 420;
                amountPower = Trunc(3.3 * L) + 8;
                break;
            case 104:
                maxHP = 140 * L + 580;
                amountPower = Trunc(3.8 * L) + 10;
                break;
            case 110:
                maxHP = 110 * L + 350;
                amountPower = Trunc(3.5 * L) + 9;
                break;
            default:
                maxHP = 145 * L + 510;
                amountPower = Trunc(4.1 * L) + 12;
                break;
        }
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
        const std::int64_t L = level;
        switch (monType) {
            case 202:
                maxHP = 290 * L + 1050;
                amountPower = Trunc(4.15 * L) + 18;
                break;
            case 203:
                maxHP = 150 * L + 600;
                amountPower = Trunc(3.3 * L) + 12;
                monTower = at.towerType;
                break;
            case 204:
                maxHP = 100 * L + 400;
                amountPower = Trunc(3.0 * L) + 10;
                monTower = at.towerType;
                break;
            default:
                maxHP = 320 * L + 1200;
                amountPower = Trunc(4.45 * L) + 22;
                break;
        }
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
        const StrongBossRow row = StrongBossRowOf(monType);
        level += row.levelChange;
        if (row.minDifficulty >= 0) difficultItem = std::max(difficultItem, row.minDifficulty);
        const std::int64_t L = level;
        maxHP = row.hpMul * (row.hpPerLevel * L + row.hpBase);
        amountPower = Trunc(row.powerPerLevel * L) + row.powerBase;
        haveExps = monType == 390 ? 70 * L + 300 : 120 * L + 600;
        if (itemDrop) {
            if (monType == 390) {
                haveGolds = 130 * L + 250;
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
