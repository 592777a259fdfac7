// The loot tables of ordinary monsters, middle bosses and bosses: each death's drops, quest
// progress, panel flag and counters for scripted rolls, then the rules that span several kills
// (first swords, first potions, first boss kills, the counters' growth) and the luck balance.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "loot_table_fixture.h"
#include "platform/core/log.h"
#include "platform/core/save_scope.h"
#include "support/case_name.h"

namespace game {
namespace {

using namespace loot_test;

// --- One death per case ---

struct LootCase {
    // PrintTo below writes this name when a check fails, so it should say which rule the case
    // pins.
    const char* name;
    // The cases set fields by designated initialiser, so a field left out keeps the default from
    // LootRoll and a changed default reaches many cases at once.
    LootRoll roll;
    // Saved counters by key. A key may be an item name such as Sword0302, a number such as 102014,
    // or a rule's own counter such as FirstSwords or ReinforceStone.
    Counters before;
    Draws draws;
    // Drops, quest progress and the panel flag as strings in the order they are emitted. Equipment
    // carries its item level as a suffix above level 1: the case with v = 2 expects "Sword0200
    // L2", the one with v = 1 plain "Sword0201". An amount above one dropped at once reads as
    // "x2".
    Events expected;
    // Counters to check after the death. An explicit 0 has a purpose: it pins either a reset after
    // a hit or that a rule which must not apply left its counter alone.
    Counters after;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of LootCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const LootCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to the existing LootTest fixture, which the plain TEST_F
// tests further down also use without one.
class LootTables : public LootTest, public ::testing::WithParamInterface<LootCase> {};

// Runs one death from a fixed start: counters and script go in first, since the death depends on
// both, then the recorded events and the resulting counters are compared with the case.
TEST_P(LootTables, DropsAndCountersFollowTheRolls) {
    const LootCase& c = GetParam();
    SetCounters(c.before);
    Script(c.draws);
    RecordingSink sink;
    // The object can be a temporary because the results are read from the sink and the saved
    // counters. The tests that need the luck balance keep a named object instead.
    MonsterLoot(c.roll, sink).DropBand();
    // The comparison covers order as well as content, so moving a drop before or after another one
    // fails the case even when the same items fall.
    EXPECT_EQ(sink.events, c.expected);
    ExpectCounters(c.after);
    // Ties the case to the number of rolls too: a table that stops making a losing roll would give
    // the same drops here, yet leave a draw over.
    ExpectScriptUsedExactly();
}

// Eight misses of a special monster after its sword roll: the five other kinds, the potion, the
// jewel and the evil stone.
Draws SpecialAfterSword(Draws sword, double potion = 99, double stone = 99) {
    // The caller supplies the draws up to the sword as a list. With a single sword draw the script
    // comes to nine rolls: one for the sword and the eight added here.
    Draws d = std::move(sword);
    for (int i = 0; i < 5; ++i) d.push_back(R(99));
    // One roll decides between the two potions. In the first-potion cases 9 gives the MP potion
    // and 15 the HP potion, while the default 99 gives neither.
    d.push_back(R(potion));
    d.push_back(R(99));
    d.push_back(R(stone));
    return d;
}

// A counted roll that hits puts its counter back to 0; a miss raises it, by less as difficultItem
// grows. In these cases a miss adds 3 at difficultItem 0 (Armor0302 from 0 to 3), 2 at 1 (102014
// from 10 to 12) and 1 at 6 (103090 from 0 to 1). In the middle boss case of tower 3, roll 8 hits
// with Sword0302 at 6, and the counter ends at 0. Boss stones work differently: they add to
// ReinforceStone first and take 100 off per stone, so the tower 12 case gains 210, drops two and
// keeps 10.
INSTANTIATE_TEST_SUITE_P(
    Bands, LootTables,
    ::testing::Values(
        // monType 0
        LootCase{"Basic difficulty 0: sword r0, armour r1, HP potion, evil stone",
                 {.monType = 0, .monTower = 3, .v = 5, .d = 0},
                 {},
                 {R(0.05), R(0.12), R(99), R(99), R(0.02), R(1.0)},
                 {"Sword0300 L5", "Armor0301 L5", "HpPotion0", "EvilStone03", "quest killedMonster d0 t3 +1"},
                 {}},
        LootCase{"Basic difficulty 5 with m 2: head r0, shoes r1, MP potion, no stone",
                 {.monType = 0, .monTower = 7, .m = 2.0f, .v = 40, .d = 5, .p = 8},
                 {},
                 {R(0.2), R(99), R(0.009), R(0.15), R(0.07), R(2.6)},
                 {"Head0700 L40", "Shoes0701 L40", "MpPotion8", "quest killedMonster d5 t7 +1"},
                 {}},
        // monType 1 to 99: the sword
        LootCase{"Special first-sword rule: r1 below 10m is counted",
                 {.monType = 1, .monTower = 2, .v = 1, .p = 2, .towerType = 2, .towerDifficult = 1},
                 {{"FirstSwords", 1}},
                 SpecialAfterSword({R(5)}, 99, 21),
                 {"Sword0201", "EvilStone02", "quest killedSpMonster d0 t2 +1"},
                 {{"FirstSwords", 2}}},
        LootCase{"Special first-sword rule: r0 below 2.4m is not counted",
                 {.monType = 2, .monTower = 2, .v = 2, .towerDifficult = 1},
                 {},
                 SpecialAfterSword({R(2.0)}),
                 {"Sword0200 L2", "quest killedSpMonster d0 t2 +1"},
                 {{"FirstSwords", 0}}},
        LootCase{"Special after three first swords: ordinary r1 below 2.6m",
                 {.monType = 1, .monTower = 2, .v = 1, .towerDifficult = 1},
                 {{"FirstSwords", 3}},
                 SpecialAfterSword({R(2.0)}),
                 {"Sword0201", "quest killedSpMonster d0 t2 +1"},
                 {{"FirstSwords", 3}}},
        LootCase{"Special at item level 3: ordinary chances, no sword at 5",
                 {.monType = 1, .monTower = 2, .v = 3, .towerDifficult = 1},
                 {},
                 SpecialAfterSword({R(5)}),
                 {"quest killedSpMonster d0 t2 +1"},
                 {{"FirstSwords", 0}}},
        // The rare slot
        LootCase{"Special rare slot at difficultItem 2: always r2",
                 {.monType = 1, .monTower = 4, .difficultItem = 2, .v = 5, .towerDifficult = 1},
                 {},
                 {R(99), R(2.51), R(99), R(99), R(99), R(99), R(99), R(99), R(99)},
                 {"Armor0402 L5", "quest killedSpMonster d0 t4 +1"},
                 {}},
        LootCase{"Special rare slot from difficultItem 3: a stone below 7, else r2",
                 {.monType = 1, .monTower = 4, .difficultItem = 3, .v = 5, .towerDifficult = 1},
                 {},
                 {R(2.61), I(6), R(99), R(2.61), I(7), R(99), R(99), R(99), R(99), R(99), R(99)},
                 {"ReinforceStone", "Head0402 L5", "quest killedSpMonster d0 t4 +1"},
                 {}},
        // Elites: m x 6.5 at difficultItem 0, so c = 8.125 for the kinds and 32.5 afterwards.
        LootCase{"Elite at difficultItem 0: every chance scaled, two stones, elite quest",
                 {.monType = 3, .monTower = 6, .elite = true, .v = 5, .d = 1, .p = 3, .towerType = 6,
                  .towerDifficult = 1},
                 {},
                 {R(9.0), R(11.3), R(21.0), R(99), R(3.2), R(4.07), R(17.0), R(0.09), I(2), R(99), R(19.0), R(2.4)},
                 {"Sword0600 L5", "Armor0600 L5", "Head0601 L5", "Ring0600 L5", "Earring0602 L5", "MpPotion3",
                  "JewelOfFate", "EvilStone19", "EvilStone19", "HpPotion3", "quest killedEliteMonster d1 t6 +1"},
                 {}},
        LootCase{"Elite above difficultItem 7: m x 3.5",
                 {.monType = 1, .monTower = 1, .elite = true, .difficultItem = 9, .v = 5, .towerDifficult = 1},
                 {},
                 {R(4.95), R(99), R(99), R(99), R(99), R(99), R(99), R(99), R(99), R(99), R(99)},
                 {"Sword0101 L5", "EvilStone01", "quest killedEliteMonster d0 t1 +1"},
                 {}},
        // First potions
        LootCase{"First potions at difficulty 0 in tower 2: HP below 18c, counted",
                 {.monType = 1, .monTower = 2, .v = 3, .towerType = 2, .towerDifficult = 0},
                 {{"FirstPotions", 29}},
                 SpecialAfterSword({R(99)}, 15),
                 {"HpPotion0", "quest killedSpMonster d0 t2 +1"},
                 {{"FirstPotions", 30}}},
        LootCase{"First potions: MP below 10c, counted",
                 {.monType = 1, .monTower = 0, .v = 3, .towerType = 0, .towerDifficult = 0},
                 {},
                 SpecialAfterSword({R(99)}, 9),
                 {"MpPotion0", "quest killedSpMonster d0 t0 +1"},
                 {{"FirstPotions", 1}}},
        LootCase{"First potions stop after 30",
                 {.monType = 1, .monTower = 2, .v = 3, .towerType = 2, .towerDifficult = 0},
                 {{"FirstPotions", 30}},
                 SpecialAfterSword({R(99)}, 15),
                 {"quest killedSpMonster d0 t2 +1"},
                 {{"FirstPotions", 30}}},
        LootCase{"No first potions in tower 3: ordinary HP below 1.1c",
                 {.monType = 1, .monTower = 3, .v = 3, .p = 1, .towerType = 3, .towerDifficult = 0},
                 {},
                 SpecialAfterSword({R(99)}, 1.0),
                 {"HpPotion1", "quest killedSpMonster d0 t3 +1"},
                 {{"FirstPotions", 0}}},
        LootCase{"No first potions above difficulty 0: ordinary HP below 1.1c",
                 {.monType = 1, .monTower = 0, .v = 3, .d = 1, .p = 2, .towerType = 0, .towerDifficult = 1},
                 {},
                 SpecialAfterSword({R(99)}, 1.0),
                 {"HpPotion2", "quest killedSpMonster d1 t0 +1"},
                 {{"FirstPotions", 0}}},
        // Middle bosses
        LootCase{"Middle boss tower 3: sword and ring counters hit, potions, stones, materials",
                 {.monType = 100, .monTower = 3, .v = 6, .towerType = 3, .towerFloor = 2, .towerLastFloor = 3},
                 {{"Sword0302", 6}},
                 {R(10), R(8), R(30), R(50), R(99), R(99), R(15), R(99), R(99), R(2), R(99), I(3), I(1), I(1),
                  R(0.5), R(1.5), R(0.25)},
                 {"Sword0300 L6", "Sword0302 L6", "Armor0301 L6", "Shoes0300 L6", "Ring0302 L6", "HpPotion0",
                  "EvilStone03", "EvilStone03 x2", "EvilStone03", "MpPotion0", "DemonsFang L6", "DemonsBone L6",
                  "JewelOfPotential L6", "quest killedMiddleBoss d0 t3 +1"},
                 {{"Sword0302", 0}, {"Armor0302", 3}, {"Head0302", 3}, {"Shoes0302", 3}, {"Ring0302", 0},
                  {"Earring0302", 3}}},
        LootCase{"Middle boss type 150 at difficultItem 1: counters miss, stones by q 4, panel below the top",
                 {.monType = 150, .monTower = 1, .difficultItem = 1, .v = 10, .d = 4, .p = 6, .towerType = 1,
                  .towerDifficult = 4, .towerFloor = 4, .towerLastFloor = 5},
                 {{"102014", 10}, {"202014", 10}, {"212014", 10}, {"222014", 10}, {"302014", 10}, {"322014", 10}},
                 {R(99), R(99), R(99), R(99), R(99), R(99), R(99), R(99), R(99), R(99), R(99), I(0), I(0), R(60),
                  R(99), R(99), R(99)},
                 {"HpPotion6", "MpPotion6", "EvilStone53", "EvilStone53 x2", "EvilStone53", "HpPotion6",
                  "quest killedMiddleBoss d4 t1 +1", "panel"},
                 {{"102014", 12}, {"202014", 12}, {"212014", 12}, {"222014", 12}, {"302014", 12}, {"322014", 12},
                  {"ReinforceStone", 55}}},
        // Bosses
        LootCase{"Tower boss tower 4 difficulty 0: r1 and r2, r3 counter, stones, materials, panel on the top",
                 {.monType = 200, .monTower = 4, .v = 8, .towerType = 4, .towerFloor = 3, .towerLastFloor = 3},
                 {{"Sword0403", 9}, {"Earring0403", 10}},
                 {R(50), R(45), R(51), R(99), R(99), R(11), R(99), R(99), R(99), R(99), R(99), I(1), R(49), R(60),
                  R(1.9), R(99), R(99), R(1.0), R(0.9), R(0.2), R(0.5), R(0.52)},
                 {"Sword0401 L8", "Armor0401 L8", "Head0402 L8", "Sword0403 L8", "EvilStone04 x3", "EvilStone04 x2",
                  "EvilStone04 x2", "HpPotion0", "MpPotion0", "HpPotion0", "DemonsFang L8", "DemonsBone L8",
                  "DemonsEmblem L8", "LightningEnergy", "quest killedBoss d0 t4 +1", "panel", "JewelOfChaos",
                  "JewelOfChance"},
                 {{"Sword0403", 0}, {"Armor0403", 3}, {"Head0403", 3}, {"Shoes0403", 3}, {"Ring0403", 3},
                  {"Earring0403", 13}}},
        LootCase{"Tower boss tower 12 difficulty 4: necklace counter, two stones, ticket, scroll, energy",
                 {.monType = 201, .monTower = 12, .difficultItem = 6, .v = 30, .d = 4, .p = 7, .towerType = 12,
                  .towerDifficult = 4, .towerFloor = 1, .towerLastFloor = 5},
                 {{"313064", 4}, {"GetLastBossKillAndGet4", 20}},
                 {R(99), R(99), R(99), R(99), R(99), R(99), R(99), R(99), R(99), R(99), R(99), R(4), I(0), R(50),
                  R(10), R(50), R(50), R(31), R(99), R(99), R(99), R(99), R(99), R(8.9), R(10), R(1.0), R(0.5),
                  R(99), R(4.0)},
                 {"Necklace1203 L30", "EvilStone64 x2", "EvilStone64 x2", "HpPotion7", "MpPotion7", "MpPotion7",
                  "ReinforceStone x2", "OtherWorldItem4 L30", "DemonsBrightHorn L30", "ExperienceBook L30",
                  "SoulEnergy", "quest killedBoss d4 t12 +1", "Necklace1203 L30", "JewelOfAbyss"},
                 {{"103090", 1}, {"203090", 1}, {"213090", 1}, {"223090", 1}, {"303090", 1}, {"323090", 1},
                  {"313064", 0}, {"ReinforceStone", 10}, {"GetLastBossKillAndGet4", 0}}},
        LootCase{"Other-world boss: r3 or r2, four potions, ticket counter grows, no panel",
                 {.monType = 200, .monTower = 5, .difficultItem = 2, .v = 20, .d = 2, .p = 4, .towerType = 5,
                  .towerDifficult = 3, .inOtherWorld = true, .otherWorldType = 1, .otherWorldDifficult = 2,
                  .towerFloor = 3, .towerLastFloor = 3},
                 {},
                 {R(1.9), R(3.5), R(3.9), R(99), R(4.1), R(50), R(99), R(99), R(99), R(99), R(99), R(99), R(99),
                  R(99), R(99), R(99), R(99)},
                 {"Sword0503 L20", "Armor0502 L20", "Head0502 L20", "Ring0502 L20", "HpPotion4", "MpPotion4",
                  "HpPotion4", "MpPotion4", "quest killedBoss d2 t5 +1"},
                 {{"GetLastBossKillAndGet1", 7}}},
        LootCase{"Boss type 203 at difficultItem 3: materials, no ticket, no quest, no panel",
                 {.monType = 203, .monTower = 2, .difficultItem = 3, .v = 15, .d = 3, .p = 5, .towerType = 2,
                  .towerDifficult = 3, .towerFloor = 3, .towerLastFloor = 3},
                 {},
                 {R(99), R(99), R(99), R(99), R(99), R(99), R(33), R(34), R(16), R(12), R(20), R(12.3), R(5), R(1.5),
                  R(2.3)},
                 {"HpPotion5", "MpPotion5", "HpPotion5", "MpPotion5", "GoldenCoinFragment", "HaetaeMaskFragment",
                  "SturdyShield", "LifeNecklace", "ExperienceBook L15", "JewelOfPotential", "JewelOfAbyss"},
                 {{"ReinforceStone", 44}, {"GetLastBossKillAndGet2", 0}}},
        LootCase{"Boss type 250 above difficultItem 5: fixed material chances, life necklace on its own roll",
                 {.monType = 250, .monTower = 0, .difficultItem = 6, .v = 50},
                 {},
                 {R(99), R(99), R(99), R(99), R(99), R(49.9), R(50.1), R(27), R(38), R(19), R(19.5), R(21), R(7),
                  R(99), R(99)},
                 {"HpPotion0", "MpPotion0", "HpPotion0", "MpPotion0", "GoldenCoinFragment", "HaetaeMaskFragment",
                  "GoldenCrystal", "ManaBracelet", "LifeNecklace", "GoldenScroll L50"},
                 {}}),
    test_support::CaseName{});

// --- Reinforce stones of the boss bands, by difficulty and tower type ---

struct MonsterLootStoneCase {
    const char* name;
    LootRoll roll;
    // Carried over from earlier deaths and added to this death's own addition, which gives the
    // running chance.
    int before;       // "ReinforceStone" before the death
    // Grouping matters: "ReinforceStone x2" is one drop of two, while two separate entries are two
    // steps of the loop.
    Events stones;    // the stone drops
    // What remains of the running chance once 100 has been taken off for each stone dropped.
    int after;
};
void PrintTo(const MonsterLootStoneCase& c, std::ostream* os) { *os << c.name; }

class BossStones : public LootTest, public ::testing::WithParamInterface<MonsterLootStoneCase> {};

// Every roll of the death is 99.99, so a stone drops while the running chance is above it.
TEST_P(BossStones, TheAdditionFollowsDifficultyAndTowerType) {
    const MonsterLootStoneCase& c = GetParam();
    SetCounters({{"ReinforceStone", c.before}});
    Script({});
    RecordingSink sink;
    // The same death also yields potions, evil stones and quest progress, which is why the stones
    // are picked out of the events below.
    MonsterLoot(c.roll, sink).DropBand();
    Events stones;
    // rfind with position 0 tests for a prefix, so both "ReinforceStone" and "ReinforceStone x2"
    // are kept and EvilStone drops are left out.
    for (const auto& e : sink.events)
        if (e.rfind("ReinforceStone", 0) == 0) stones.push_back(e);
    EXPECT_EQ(stones, c.stones);
    ExpectCounters({{"ReinforceStone", c.after}});
}

// In the case names u is towerType, q is towerDifficult, or otherWorldDifficult inside an other
// world, and d is the roll's own d, which bosses use instead of q. Middle boss at q 3, u 0: 190 +
// 15 = 205, one stone leaves 105, a second leaves 5. At q 4: 150 + 51 = 201 is above 199.9999, so
// two fall at once and 1 is left. Boss at d 6, u 2: 10 + 360 - 30 = 340, two at once leave 140,
// one more leaves 40.
INSTANTIATE_TEST_SUITE_P(
    ByBand, BossStones,
    ::testing::Values(
        MonsterLootStoneCase{"Middle boss q 2: none", {.monType = 100, .monTower = 1, .towerType = 5, .towerDifficult = 2}, 0, {}, 0},
        MonsterLootStoneCase{"Middle boss q 3: 3u + 15", {.monType = 100, .monTower = 1, .towerType = 5, .towerDifficult = 3}, 0, {}, 30},
        MonsterLootStoneCase{"Middle boss q 3: one stone per loop step",
                  {.monType = 100, .monTower = 1, .towerType = 0, .towerDifficult = 3}, 190,
                  {"ReinforceStone", "ReinforceStone"}, 5},
        MonsterLootStoneCase{"Middle boss q 4: 4u + 51", {.monType = 100, .monTower = 1, .towerType = 2, .towerDifficult = 4}, 0, {}, 59},
        MonsterLootStoneCase{"Middle boss q 4: two at once above 199.9999",
                  {.monType = 100, .monTower = 1, .towerType = 0, .towerDifficult = 4}, 150, {"ReinforceStone x2"}, 1},
        MonsterLootStoneCase{"Middle boss q 5: 4u + 99", {.monType = 100, .monTower = 1, .towerType = 0, .towerDifficult = 5}, 0, {}, 99},
        MonsterLootStoneCase{"Middle boss q 7: 24q + 2u - 9",
                  {.monType = 100, .monTower = 1, .towerType = 1, .towerDifficult = 7}, 0, {"ReinforceStone"}, 61},
        MonsterLootStoneCase{"Middle boss in an other world: its own difficulty",
                  {.monType = 100, .monTower = 1, .towerType = 3, .towerDifficult = 0, .inOtherWorld = true,
                   .otherWorldType = 2, .otherWorldDifficult = 4},
                  0, {}, 63},
        MonsterLootStoneCase{"Boss d 2: none", {.monType = 200, .monTower = 1, .d = 2, .towerType = 5}, 0, {}, 0},
        MonsterLootStoneCase{"Boss d 3: 7u + 30", {.monType = 200, .monTower = 1, .d = 3, .towerType = 5}, 0, {}, 65},
        MonsterLootStoneCase{"Boss d 4: 8u + 114", {.monType = 200, .monTower = 1, .d = 4, .towerType = 0}, 0, {"ReinforceStone"}, 14},
        MonsterLootStoneCase{"Boss d 5: 10u + 210", {.monType = 200, .monTower = 1, .d = 5, .towerType = 0}, 0, {"ReinforceStone x2"}, 10},
        MonsterLootStoneCase{"Boss d 6: 5u + 60d - 30", {.monType = 200, .monTower = 1, .d = 6, .towerType = 2}, 0,
                  {"ReinforceStone x2", "ReinforceStone"}, 40}),
    test_support::CaseName{});

// --- Rules over several kills ---

struct Kill {
    // Values sit just above or below the expected chance, so a small change in the formula flips
    // the result.
    double roll;      // the roll that decides the sword r2
    bool won;         // Sword r2 dropped
    int counter;      // its counter afterwards
    // Number of kills counted by the first-kill rule. It stays 0 in tower 1, and in tower 0 it
    // stops growing once the rule has ended.
    int firstBossKill;
    // Becomes 1 when a first kill gives the sword, which ends the rule early. A sword won later by
    // the ordinary chance leaves it at 0.
    int getBossItem;
    // Belongs to one death: KillAll builds a new MonsterLoot per kill, so nothing is carried over
    // from the previous balance.
    int balance;      // the death's luck balance
};

// One middle boss after another at difficultItem 0 with m = 1.7; every roll but the sword's
// r2 roll is 99.99, so every other counted roll misses.
class MiddleBossSword : public LootTest {
protected:
    // Plays the kills in order without resetting the saved counters, so each expectation depends
    // on the kills before it. Inserting or reordering a kill changes the numbers of those that
    // follow.
    void KillAll(int tower, const std::vector<Kill>& kills) {
        // The item's enum name serves twice, as the drop looked for in the sink and as the key of
        // the counter in SecurePrefs; for tower 1 it is Sword0102.
        const std::string swordR2 = ItemInfo::GetItemEnumName(MonsterLoot::EquipmentId(MonsterLoot::kSword, 2, tower));
        for (std::size_t i = 0; i < kills.size(); ++i) {
            const Kill& k = kills[i];
            // The first draw is the sword's roll for the lower ranks, and 99 makes it miss; the
            // second is the counted r2 roll. The script is set again for each kill because a death
            // uses it up.
            Script({R(99), R(k.roll)});
            RecordingSink sink;
            // Kept as a named object because its balance is read after DropBand has run.
            MonsterLoot loot({.monType = 110, .monTower = tower, .m = 1.7f}, sink);
            loot.DropBand();
            EXPECT_EQ(sink.Has(swordR2), k.won) << "kill " << i;
            // The default of 0 makes a counter that was never written and one reset by a hit look
            // the same, which is what the rule needs.
            EXPECT_EQ(rt::SecurePrefs::getInt(swordR2, 0), k.counter) << "kill " << i;
            EXPECT_EQ(rt::SecurePrefs::getInt("FirstBossKill", 0), k.firstBossKill) << "kill " << i;
            EXPECT_EQ(rt::SecurePrefs::getInt("GetBossItem", 0), k.getBossItem) << "kill " << i;
            EXPECT_EQ(loot.balance, k.balance) << "kill " << i;
        }
    }
};

// Chances 5.1, 10.2, 15.3, then 5.1 again after the hit. By the fourth kill the other five
// counters stand at 9, so four of their misses (not the earring's) lower the balance.
TEST_F(MiddleBossSword, OutsideTowerZeroTheChanceStartsAt3mAndGrowsBy3mPerMiss) {
    // The chance is m times (3 + counter): 1.7 x 3 = 5.1, 1.7 x 6 = 10.2, 1.7 x 9 = 15.3. Rolls
    // 5.2 and 10.3 miss by 0.1 and 15.2 hits by 0.1. In the fourth kill the sword's miss sets the
    // balance to 0 and the four further misses bring it to -4.
    KillAll(1, {{5.2, false, 3, 0, 0, 0}, {10.3, false, 6, 0, 0, 0}, {15.2, true, 0, 0, 0, 1}, {5.2, false, 3, 0, 0, -4}});
}

// 50m = 85 per first kill; each miss adds 50 to the sword's counter for the ordinary rule.
TEST_F(MiddleBossSword, TwoMissedFirstKillsEndTheRuleAndTheirCounterCarriesOn) {
    // Both rolls of 90 miss the 85 chance and leave the counter at 100. The third kill then uses
    // the ordinary formula, 1.7 x 103 = 175.1, so 99 hits. GetBossItem stays 0 because that sword
    // did not come from the first-kill rule.
    KillAll(0, {{90, false, 50, 1, 0, 0}, {90, false, 100, 2, 0, 0}, {99, true, 0, 2, 0, 1}});
}

TEST_F(MiddleBossSword, AWonFirstKillSwordEndsTheRule) {
    // Roll 80 is below 85, so the sword falls and GetBossItem becomes 1. FirstBossKill is still 1
    // at the second kill, yet the ordinary chance of 5.1 applies: 5.2 misses, and the counter
    // grows by 3 rather than 50.
    KillAll(0, {{80, true, 0, 1, 1, 1}, {5.2, false, 3, 1, 1, 0}});
}

// --- The luck balance and the portal panel's flag ---

// Counters chosen so that a counted roll at 99.99 hits (200: chance above 100) or misses above
// or at the fail floor.
struct BalanceCase {
    const char* name;
    LootRoll roll;
    // The counters alone decide the outcome here, since the script is empty and the rolls are all
    // alike. The value before the death is what is compared with the fail floor, not the value
    // after the miss has raised it.
    Counters before;
    // The sword's counted roll sets the balance to 1 or 0; the later counted rolls add 1 on a hit
    // and subtract 1 on a miss above their floor.
    int balance;
    // Depends on the balance together with the place of the death: floor, other world, other way,
    // and for bosses also tower and difficulty.
    bool panel;
};
void PrintTo(const BalanceCase& c, std::ostream* os) { *os << c.name; }

class LuckBalance : public LootTest, public ::testing::WithParamInterface<BalanceCase> {};

// Checks the two results that come from the same set of counted rolls: the number kept in the
// MonsterLoot object and the event sent to the sink.
TEST_P(LuckBalance, CountedRollsSetTheBalanceAndTheFlag) {
    const BalanceCase& c = GetParam();
    SetCounters(c.before);
    Script({});
    RecordingSink sink;
    MonsterLoot loot(c.roll, sink);
    loot.DropBand();
    // Read after DropBand, when the counted rolls of the death have been made.
    EXPECT_EQ(loot.balance, c.balance);
    EXPECT_EQ(sink.Has("panel"), c.panel);
}

// Middle boss of tower 1 at difficultItem 0 on the floor below the top, and a tower boss of
// tower 1 at difficulty 1 on the top floor; the counter keys of their counted rolls.
constexpr LootRoll kMiddle{.monType = 100, .monTower = 1, .towerFloor = 2, .towerLastFloor = 3};
// Here towerFloor equals towerLastFloor, whereas the middle boss above stands one floor lower. The
// floor cases move each of them to the other's position to show that the panel then stays away.
constexpr LootRoll kBoss{.monType = 200, .monTower = 1, .d = 1, .towerFloor = 3, .towerLastFloor = 3};
// The keys fit tower 1 and rank 2, so they match kMiddle; a roll for another tower would need
// other keys. The sword comes first because its roll sets the balance that the other five change.
Counters MiddleCounters(int sword, int armor, int head, int shoes, int ring, int earring) {
    return {{"Sword0102", sword}, {"Armor0102", armor}, {"Head0102", head},
            {"Shoes0102", shoes}, {"Ring0102", ring},   {"Earring0102", earring}};
}
// One value fills the five r3 counters that share the floor of 8. The earring has its own argument
// because its floor is 9, so 10 is the lowest counter at which its miss subtracts.
Counters BossCounters(int r3, int earring, int necklace) {
    return {{"Sword0103", r3}, {"Armor0103", r3},       {"Head0103", r3}, {"Shoes0103", r3},
            {"Ring0103", r3},  {"Earring0103", earring}, {"312014", necklace}};
}
// Takes the roll by value, so the shared constants stay unchanged and a case states just its
// difference. The plain function pointer accepts lambdas without captures; one with a capture
// would not compile.
LootRoll With(LootRoll r, void (*change)(LootRoll&)) {
    change(r);
    return r;
}

// Middle boss with 0, 20, 20, 20, 20, 10: the sword's miss sets 0, four misses above 8 give -4,
// and the earring's miss above 9 gives -5. With 200, 200, 8, 8, 8, 9 two hits give 2 and the
// misses at the floor change nothing. For this boss below the top floor the panel appears at a
// balance of 1 and no longer at 2. The tower boss has a seventh counted roll, the necklace, hence
// 7 and -6 at the extremes.
INSTANTIATE_TEST_SUITE_P(
    MiddleBossesAndBosses, LuckBalance,
    ::testing::Values(
        BalanceCase{"Middle boss first roll hit sets 1", kMiddle, MiddleCounters(200, 0, 0, 0, 0, 0), 1, true},
        BalanceCase{"Middle boss first roll miss above 8 sets 0", kMiddle, MiddleCounters(20, 0, 0, 0, 0, 0), 0, true},
        BalanceCase{"Middle boss every hit adds 1", kMiddle, MiddleCounters(200, 200, 200, 200, 200, 200), 6, false},
        BalanceCase{"Middle boss misses above 8 and above 9 subtract", kMiddle, MiddleCounters(0, 20, 20, 20, 20, 10), -5,
                    true},
        BalanceCase{"Middle boss misses at 8 and at 9 for the earring keep", kMiddle, MiddleCounters(200, 200, 8, 8, 8, 9),
                    2, false},
        BalanceCase{"Middle boss unlucky on the top floor", With(kMiddle, [](LootRoll& r) { r.towerFloor = 3; }),
                    MiddleCounters(0, 0, 0, 0, 0, 0), 0, false},
        BalanceCase{"Middle boss unlucky in an other world",
                    With(kMiddle, [](LootRoll& r) { r.inOtherWorld = true; r.otherWorldType = 1; }),
                    MiddleCounters(0, 0, 0, 0, 0, 0), 0, false},
        BalanceCase{"Middle boss unlucky in the other way",
                    With(kMiddle, [](LootRoll& r) { r.inOtherWorld = true; r.inOtherWay = true; }),
                    MiddleCounters(0, 0, 0, 0, 0, 0), 0, false},
        BalanceCase{"Boss r3 and necklace rolls count", kBoss, BossCounters(200, 200, 200), 7, false},
        BalanceCase{"Boss misses above 8 and above 9 subtract", kBoss, BossCounters(20, 10, 20), -6, true},
        BalanceCase{"Boss unlucky below the top floor", With(kBoss, [](LootRoll& r) { r.towerFloor = 2; }),
                    BossCounters(0, 0, 0), 0, false},
        BalanceCase{"Boss lucky at difficulty 3 of tower 12",
                    With(kBoss, [](LootRoll& r) { r.towerType = 12; r.towerDifficult = 3; }),
                    BossCounters(200, 200, 200), 7, true},
        BalanceCase{"Boss unlucky in the other way",
                    With(kBoss, [](LootRoll& r) { r.inOtherWorld = true; r.inOtherWay = true; }),
                    BossCounters(0, 0, 0), 0, false},
        BalanceCase{"Other-world boss balance is 0", With(kBoss, [](LootRoll& r) { r.inOtherWorld = true; }),
                    BossCounters(200, 200, 200), 0, false},
        BalanceCase{"Boss type 203 never raises the flag", With(kBoss, [](LootRoll& r) { r.monType = 203; }), {}, 0,
                    false}),
    test_support::CaseName{});

// --- Every id the tables drop names an item ---

TEST_F(LootTest, EveryDropOfEveryBandTowerAndDifficultyNamesAnItem) {
    // Every float roll 0 and every integer roll 0: every chance hits.
    Script({}, 0.0);
    // Has to exist before the first death, because the final check counts the warnings logged
    // while the loops run.
    rt::LogCapture log;
    rt::SaveScope scope;
    // One sink gathers the drops of all combinations; they are not compared one by one.
    RecordingSink sink;
    // The types cover the four bands, with a second middle boss type and boss type 203, which has
    // its own rules for ticket, quest and panel. Together with nine difficulties, three
    // difficultItem values and the two flags this makes 648 deaths per tower.
    for (int monType : {0, 1, 100, 103, 200, 203})
        for (int t = 0; t < MonsterLoot::kTowerCount; ++t)
            for (int d = 0; d <= 8; ++d)
                for (int x : {0, 3, 9})
                    for (bool elite : {false, true})
                        for (bool otherWorld : {false, true}) {
                            // The same d goes into the roll's own difficulty, the tower's and the
                            // other world's, so whichever one a table reads, the whole range from
                            // 0 to 8 is covered. The potion tier is computed from d and the tower
                            // rather than picked freely, which keeps the potion ids to tiers that
                            // belong to that pair.
                            const LootRoll roll{.monType = monType, .monTower = t, .elite = elite, .difficultItem = x,
                                                .d = d, .p = MonsterLoot::PotionTier(d, t), .towerType = t,
                                                .towerDifficult = d, .inOtherWorld = otherWorld,
                                                .otherWorldDifficult = d};
                            MonsterLoot(roll, sink).DropBand();
                        }
    // Keeps the test from passing emptily: if nothing dropped, there would be no warnings to count
    // either.
    EXPECT_FALSE(sink.events.empty());
    // An id without an item is detected through the log, not through the events, so the test
    // relies on the name lookup logging a warning. On failure the captured log is printed, which
    // shows the ids concerned.
    EXPECT_EQ(log.count(rt::LogLevel::Warning), 0u) << log.all();
}

}  // namespace
}  // namespace game
