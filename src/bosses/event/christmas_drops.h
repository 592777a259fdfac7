// The Christmas event's reward rules, apart from the objects that carry them out: the event
// monster's death drops, the event boss's shed balls per hit and its death drops. The rules draw
// from rt::Random in a fixed order and hand every reward to a ChristmasDropSink, so a test can
// script the draws and read the rewards.
//
// The drop factor B = the titles' DropPer + the artifacts' drop bonus + b, where b is 1 (1.2
// while the drop potion runs) + 0.4 (the costumes HolyKnight0 and GoldKnight0 every player holds)
// + 0.2 with HolyKnight1 + 0.1 with SantaKnight.
#pragma once

#include <cstdint>

#include "platform/data/big_int.h"

namespace game {

class ChristmasDropSink {
public:
    virtual ~ChristmasDropSink() = default;
    // A gold ball of `amount` at the monster's position (not a treasure).
    virtual void Gold(const rt::BigInt& amount) = 0;
    // A Zirl ball of `amount` at the monster's position (not a treasure).
    virtual void Zirl(std::int32_t amount) = 0;
    // Experience for the player.
    virtual void Exps(const rt::BigInt& amount) = 0;
    // One drop of `count` pieces of item `id` at item level `level`, near the monster in its room.
    virtual void Item(int id, int level, int count) = 0;
};

struct ChristmasDropFactorInputs {
    bool dropPotion = false;   // the drop-potion buff runs
    bool holyKnight1 = false;  // the player holds the costume HolyKnight1
    bool santaKnight = false;  // the player holds the costume SantaKnight
    float titleBonus = 0.0f;   // TitleManager::Bonus(DropPer)
    float artifactBonus = 0.0f;
};
// B of the inputs (see the top of this file).
float ChristmasDropFactor(const ChristmasDropFactorInputs& in);

// The potion tier the event monster drops for difficulty D on tower T.
int ChristmasPotionTier(int difficulty, int tower);

// What the event monster's death reads of the monster.
struct ChristmasMonsterRewards {
    rt::BigInt golds;
    rt::BigInt exps;
    std::int32_t zirls = 0;
    int monType = 0;
    bool elite = false;
    int difficulty = 0;  // of the floor the monster was set up on
    int tower = 0;
    float dropFactor = 1.4f;  // B
};
// The event monster's rewards (only called when it may drop items): gold, Zirl (its own, then
// two balls of 1 and a third of 1 when a roll 0..99 is above 50), experience; for monType up
// to 99 the potions of the floor's tier (an elite: one of them by a roll 0..99, both from 96;
// else each kind by its own roll 0..100 below P = 25 B) and one Snowflake, two when a roll 0..99
// is at most 4.
void DropChristmasMonsterRewards(const ChristmasMonsterRewards& m, ChristmasDropSink& sink);

// The event boss's shed per hit: 7 % (a roll 0..99 at most 6) a twentieth of its gold, 1 % (the
// roll 7) one Zirl ball. `shedSoFar` holds the gold shed in this life: the total never passes
// `golds` (the last ball takes what is left). Returns the gold dropped by this hit.
rt::BigInt ShedChristmasBossHit(const rt::BigInt& golds, rt::BigInt& shedSoFar, ChristmasDropSink& sink);

// The protected integer of the event boss's reinforce-stone chance.
inline constexpr const char* kChristmasStoneKey = "ReinforceStone";
// The chance the kill adds to the stored value on difficulty D (3 and up) and tower T.
int ChristmasStoneIncrement(int difficulty, int tower);

struct ChristmasBossRewards {
    rt::BigInt golds;
    rt::BigInt exps;
    std::int32_t zirls = 0;
    int level = 1;        // the boss's level
    int monTower = 0;     // TT: the tower of its equipment pieces
    int difficulty = 0;   // D of the stage
    int floorTower = 0;   // T of the floor the boss was set up on
    float dropFactor = 1.4f;
};
// The event boss's death rewards; `storedStone` is the stored reinforce-stone value, read and
// written back (never below 0).
void DropChristmasBossRewards(const ChristmasBossRewards& b, std::int32_t& storedStone, ChristmasDropSink& sink);

}  // namespace game
