#include "bosses/event/christmas_drops.h"

#include <array>
#include <cmath>

#include "items/drop_item_level_rules.h"
#include "items/item_info.h"
#include "platform/data/random.h"

namespace game {

namespace {

constexpr int kSnowflake = static_cast<int>(ItemInfo::Item::Snowflake);
constexpr int kReinforceStone = static_cast<int>(ItemInfo::Item::ReinforceStone);

// The item level of the boss's drops is its level less one four times in five.
constexpr float kLowerLevelChance = 80.0f;

// The material bands, 5 wide; a roll past the last gives OddDice. The three jewels (the first
// three) drop at the boss's item level, the rest at level 1.
constexpr std::array<int, 19> kMaterials{13502, 13501, 13500, 13003, 13000, 13001, 13002, 12104, 12105, 12106,
                                         12112, 12115, 12102, 13012, 12109, 12107, 12110, 12111, 12108};
constexpr int kOddDice = 12116;
constexpr int kJewels = 3;
constexpr int kExperienceBook = 12114;
constexpr int kGoldenScroll = 12113;

// One piece of a pair of kinds: grade 2 of the first below 2B, grade 2 of the second below 4B,
// else grade 1 of the first below 52, else grade 1 of the second.
int PickPiece(float b, int first2, int second2, int first1, int second1, int tower) {
    const float r = rt::Random::range(0.0f, 100.0f);
    if (r < 2.0f * b) return first2 + tower;
    if (r < 4.0f * b) return second2 + tower;
    if (r < 52.0f) return first1 + tower;
    return second1 + tower;
}

}  // namespace

float ChristmasDropFactor(const ChristmasDropFactorInputs& in) {
    float b = in.dropPotion ? 1.2f : 1.0f;
    b += 0.4f;
    if (in.holyKnight1) b += 0.2f;
    if (in.santaKnight) b += 0.1f;
    return in.titleBonus + in.artifactBonus + b;
}

int ChristmasPotionTier(int d, int t) {
    if (d <= 0) return t < 3 ? 0 : (t <= 8 ? 1 : 2);
    switch (d) {
        case 1: return t < 2 ? 2 : (t <= 9 ? 3 : 4);
        case 2: return t <= 5 ? 4 : 5;
        case 3: return t <= 5 ? 5 : 6;
        case 4: return t <= 5 ? 6 : 7;
        case 5: return t <= 5 ? 7 : 8;
        case 6: return 8;
        case 7: return 9;
        case 8: return 10;
        default: return 11;
    }
}

void DropChristmasMonsterRewards(const ChristmasMonsterRewards& m, ChristmasDropSink& sink) {
    if (m.golds.sign() > 0) sink.Gold(m.golds);
    if (m.zirls > 0) sink.Zirl(m.zirls);
    sink.Zirl(1);
    sink.Zirl(1);
    if (rt::Random::range(0, 100) > 50) sink.Zirl(1);
    if (m.exps.sign() > 0) sink.Exps(m.exps);
    if (m.monType > 99) return;
    const float p = 25.0f * m.dropFactor;
    const int tier = ChristmasPotionTier(m.difficulty, m.tower);
    const int hp = ItemInfo::GetHpPotionByTier(tier);
    const int mp = ItemInfo::GetMpPotionByTier(tier);
    if (m.elite) {
        const int r = rt::Random::range(0, 100);
        if (r < 48 || r >= 96) sink.Item(hp, 1, 1);
        if (r >= 48) sink.Item(mp, 1, 1);
    } else {
        // A chance of 100 or more always drops, even on a roll of exactly 100.
        if (rt::Random::range(0.0f, 100.0f) < p || p >= 100.0f) sink.Item(hp, 1, 1);
        if (rt::Random::range(0.0f, 100.0f) < p || p >= 100.0f) sink.Item(mp, 1, 1);
    }
    sink.Item(kSnowflake, 1, 1);
    if (rt::Random::range(0, 100) <= 4) sink.Item(kSnowflake, 1, 1);
}

rt::BigInt ShedChristmasBossHit(const rt::BigInt& golds, rt::BigInt& shedSoFar, ChristmasDropSink& sink) {
    const int r = rt::Random::range(0, 100);
    rt::BigInt shed;
    if (r <= 6) {
        if (golds.sign() > 0) {
            // The rule sheds a twentieth on any hit, however weak; the life's total stays within
            // the gold the boss carries.
            shed = golds / rt::BigInt(20);
            const rt::BigInt left = golds - shedSoFar;
            if (shed > left) shed = left;
            if (shed.sign() > 0) {
                shedSoFar += shed;
                sink.Gold(shed);
            } else {
                shed = rt::BigInt();
            }
        }
    } else if (r == 7) {
        sink.Zirl(1);
    }
    return shed;
}

int ChristmasStoneIncrement(int d, int t) {
    switch (d) {
        case 3: return 4 * t + 30;
        case 4: return 5 * t + 80;
        case 5: return 6 * t + 150;
        default: return 70 * d + 4 * t - 190;
    }
}

void DropChristmasBossRewards(const ChristmasBossRewards& b, std::int32_t& storedStone, ChristmasDropSink& sink) {
    if (b.golds.sign() > 0) sink.Gold(b.golds);
    if (b.zirls > 0) sink.Zirl(b.zirls);
    for (int i = 0; i < 5; ++i) sink.Zirl(1);
    if (b.exps.sign() > 0) sink.Exps(b.exps);
    const int m = rt::Random::range(0.0f, 100.0f) < kLowerLevelChance ? b.level - 1 : b.level;
    const int level = DropItemLevelRules::FromMonsterLevel(m);
    const float f = b.dropFactor;
    const int tt = b.monTower;
    if (b.difficulty <= 2) {
        sink.Item(PickPiece(f, 102000, 202000, 101000, 201000, tt), level, 1);
    } else {
        // The stored chance grows each kill until stones drop; every stone spends 100 of it.
        int h = storedStone + ChristmasStoneIncrement(b.difficulty, b.floorTower);
        float q = f * static_cast<float>(h);
        while (rt::Random::range(0.0f, 100.0f) < q) {
            if (q > 199.9999f) {
                sink.Item(kReinforceStone, 1, 2);
                q -= 200.0f;
                h -= 200;
            } else {
                sink.Item(kReinforceStone, 1, 1);
                q -= 100.0f;
                h -= 100;
            }
            if (q < 0.0f) break;
        }
        storedStone = h < 0 ? 0 : h;
    }
    sink.Item(PickPiece(f, 212000, 222000, 211000, 221000, tt), level, 1);
    sink.Item(PickPiece(f, 302000, 322000, 301000, 321000, tt), level, 1);
    const float r = rt::Random::range(0.0f, 100.0f);
    const int band = static_cast<int>(std::floor(r / 5.0f));
    if (band >= 0 && band < static_cast<int>(kMaterials.size()))
        sink.Item(kMaterials[static_cast<std::size_t>(band)], band < kJewels ? level : 1, 1);
    else
        sink.Item(kOddDice, 1, 1);
    const float book = rt::Random::range(0.0f, 100.0f);
    if (10.0f * f > book) sink.Item(kExperienceBook, level, 1);
    else if (20.0f * f > book) sink.Item(kGoldenScroll, level, 1);
    const int n = rt::Random::range(2, 7) + static_cast<int>(3.0f * f);
    for (int i = 0; i < n; ++i) sink.Item(kSnowflake, level, 1);
}

}  // namespace game
