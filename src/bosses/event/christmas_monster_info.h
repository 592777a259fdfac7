// The Christmas event monster ("Prefabs/Monster/ChristmasMon00" + kind): an ordinary monster
// whose death gives the event's rewards instead of the monster loot (christmas_drops.h): gold,
// at least two Zirl balls of 1, experience, potions of the floor's tier and Snowflakes. No
// equipment, no pity counters, no quest progress. The death itself is the monster model's.
#pragma once

#include "bosses/event/christmas_drops.h"
#include "monsters/monster_info.h"

namespace game {

class MonsterInfo;

// The drop factor B of the player now (titles, artifacts, drop buff, costumes).
float CurrentChristmasDropFactor();

// Where an event monster's rewards go: balls at its position, items at RandomItemDropPosition
// in its room, experience to the player.
class ChristmasMonsterDrops final : public ChristmasDropSink {
public:
    explicit ChristmasMonsterDrops(MonsterInfo& monster) : monster_(monster) {}
    void Gold(const rt::BigInt& amount) override;
    void Zirl(std::int32_t amount) override;
    void Exps(const rt::BigInt& amount) override;
    void Item(int id, int level, int count) override;

private:
    MonsterInfo& monster_;
};

class ChristmasMonsterInfo : public MonsterInfo {
public:
    // Nothing once dead; with itemDrop the event's rewards; then the model's death routine.
    void DeadMonster() override;
};

}  // namespace game
