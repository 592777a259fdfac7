// What the three treasure chests share: where their contents go when they open, the raise of
// their level by difficulty, the potion tier of a tower position and the split of a currency set
// into three balls.
//
// A chest hands each part of its contents to a ChestDropSink. ChestWorldDrops is the one the
// game uses: gold and Zirl balls (ordinary, not a treasure room's) at the chest's position
// through EffectManager, items at the chest's RandomItemDropPosition in its room through
// EffectManager.CreateDropItem. An id that names no item (ItemInfo::IsDefinedItem false) is
// skipped with a warning in the log, so no record of an unknown item is made.
#pragma once

#include <array>

#include "platform/data/big_int.h"

namespace game {

class MonsterInfo;

class ChestDropSink {
public:
    virtual ~ChestDropSink() = default;
    virtual void GoldBall(const rt::BigInt& amount) = 0;
    virtual void ZirlBall(int amount) = 0;
    // `count` pieces of item `id` at item level `level`.
    virtual void DropItem(int id, int level, int count) = 0;
};

class ChestWorldDrops final : public ChestDropSink {
public:
    explicit ChestWorldDrops(MonsterInfo& chest) : chest(chest) {}
    void GoldBall(const rt::BigInt& amount) override;
    void ZirlBall(int amount) override;
    void DropItem(int id, int level, int count) override;

private:
    MonsterInfo& chest;
};

namespace chest_rules {

// The random stream the chests roll their contents from.
inline constexpr const char* kChestContentsStream = "TreasureChestContents";

// The chest's level raised by difficulty from the stage level L (M = towerDifficultMax):
// difficulty 3: L + trunc((L - 3M - 15) x 0.25) + 5; 4: 2L - 4M + 3; 5: 3L - 10M + 46; 6 and
// above: L + 3 x (L + (difficulty - 12) x (M + 5)) + 232; below 3 unchanged.
int RaisedLevel(int stageLevel, int difficulty);

// The potion tier of a tower position's difficulty d and tower t (0 to 11).
int PotionTier(int d, int t);

// A currency set of n split into three balls: n / divisor twice and the rest (integer division).
std::array<rt::BigInt, 3> SplitInThree(const rt::BigInt& n, int divisor);

}  // namespace chest_rules

}  // namespace game
