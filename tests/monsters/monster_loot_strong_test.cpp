// The strong bosses' loot table (monType 300 to 399): every draw scripted, every drop recorded in
// order, the bad-luck counters read back from a protected store on a fresh folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "items/item_info.h"
#include "monsters/monster_loot.h"
#include "platform/core/log.h"
#include "platform/core/save_scope.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using Counters = std::vector<std::pair<std::string, int>>;
using Drops = std::vector<std::string>;

constexpr int kV = 7;  // the item level v of every death here

// Records each drop as "<enum name>", with "@<level>" unless the level is 1 and " x<count>"
// unless one piece dropped.
class StrongRecordingSink final : public LootSink {
public:
    void DropItem(int id, int level, int count) override {
        std::string text = ItemInfo::GetItemEnumName(id);
        if (level != 1) text.append("@").append(std::to_string(level));
        if (count != 1) text.append(" x").append(std::to_string(count));
        drops.push_back(std::move(text));
    }
    void QuestProgress(int, int, QuestManager::QuestType, int) override { ++questCalls; }
    void ThisDropItemPanelOn() override { ++panelCalls; }

    Drops drops;
    int questCalls = 0;
    int panelCalls = 0;
};

// Queues draws written as words: "r<percent>" a float roll in [0, 100), "i<n>" an integer roll,
// either followed by "*<times>".
void Script(rt::ScriptedRandom& random, std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string word;
    while (in >> word) {
        int times = 1;
        if (const auto star = word.find('*'); star != std::string::npos) {
            times = std::stoi(word.substr(star + 1));
            word.resize(star);
        }
        const double value = std::stod(word.substr(1));
        for (int i = 0; i < times; ++i) {
            if (word[0] == 'r') random.pushUnit(value / 100.0);
            else if (word[0] == 'i') random.pushInt(static_cast<int>(value));
            else ADD_FAILURE() << "unknown draw '" << word << "'";
        }
    }
}

// The six potions every strong boss drops first.
Drops Potions(int p) {
    const std::string hp = ItemInfo::GetItemEnumName(ItemInfo::GetHpPotionByTier(p));
    const std::string mp = ItemInfo::GetItemEnumName(ItemInfo::GetMpPotionByTier(p));
    return {hp, mp, hp, mp, hp, mp};
}

// A protected store on a fresh folder, a scripted random source and a recording sink.
struct LootWorld {
    rt::test::TempFolder folder;
    rt::SecurePrefs::Scoped prefs{folder / "prefs"};
    rt::ScriptedRandom random;
    rt::Random::ScopedSource source{random};
    StrongRecordingSink sink;

    static LootRoll Lord(int t, int d, int x, float m = 1.0f) {
        LootRoll r;
        r.monType = 301;
        r.monTower = t;
        r.d = d;
        r.difficultItem = x;
        r.m = m;
        r.v = kV;
        return r;
    }
    static void Set(const Counters& counters) {
        for (const auto& [key, value] : counters) rt::SecurePrefs::setInt(key, value);
    }
    // One death, as inside the frame's save scope.
    void Die(const LootRoll& r) {
        rt::SaveScope scope;
        MonsterLoot(r, sink).DropBand();
    }
    int Count(std::string_view drop) const {
        return static_cast<int>(std::count(sink.drops.begin(), sink.drops.end(), drop));
    }
    Drops Stones() const {
        Drops out;
        for (const auto& d : sink.drops)
            if (d.starts_with("ReinforceStone")) out.push_back(d);
        return out;
    }
};

// Every table case prints as its name.
template <class Case>
    requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

void ExpectCounters(const Counters& expected) {
    for (const auto& [key, value] : expected) EXPECT_EQ(rt::SecurePrefs::getInt(key, -1), value) << key;
}

// The draws of a first lord (t = 0, d and x small) up to its ticket roll: every equipment kind
// hits at tower 0 with r2, the earring misses at every tower, the SwordOther counter misses.
constexpr const char* kUpToTicket = "r0 i0 r0 i0 r0 i0 r0 i0 r0 i0 r99*13 r99 ";

// --- The whole table: (t, d, x, counters, draws) -> drops and counters ---

struct StrongCase {
    const char* name;
    int t, d, x;
    float m;
    int p;
    int weaponNum;
    Counters before;
    const char* draws;
    Drops drops;  // after the six potions
    Counters after;
};

class StrongBossTable : public ::testing::TestWithParam<StrongCase> {
protected:
    LootWorld w;
};

TEST_P(StrongBossTable, DropsAndCountersFollowTheDraws) {
    const StrongCase& c = GetParam();
    LootWorld::Set(c.before);
    Script(w.random, c.draws);
    LootRoll r = LootWorld::Lord(c.t, c.d, c.x, c.m);
    r.p = c.p;
    r.weaponNum = c.weaponNum;

    w.Die(r);

    Drops expected = Potions(c.p);
    expected.insert(expected.end(), c.drops.begin(), c.drops.end());
    EXPECT_EQ(w.sink.drops, expected);
    ExpectCounters(c.after);
    EXPECT_EQ(w.random.remaining(), 0u) << "scripted draws left over";
    EXPECT_EQ(w.random.exhaustedDraws(), 0u) << "more draws than scripted";
    EXPECT_EQ(w.sink.questCalls, 0);
    EXPECT_EQ(w.sink.panelCalls, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StrongBossTable,
    ::testing::Values(
        StrongCase{"FirstLordTower0Difficulty0", 0, 0, 0, 1.0f, 0, 2,
                   {{"SwordOther0003", 3}, {"OtherWorldItem00", 90}, {"Necklace1202", 5}},
                   "r1.5 i97 "        // Sword: tower 0 (chance 0.8 m k3 = 1.6), 97 < 98: r2
                   "r99 r0 i97 "      // Armor: tower 1, 97 is not below 97: r3
                   "r99*13 i5 "       // Head: no tower, r1 of the random tower 5
                   "r99*12 r1.59 i0 " // Shoes: tower 12, r2
                   "r0 i95 "          // Ring: tower 0, r3
                   "r99*13 "          // Earring: no tower, nothing
                   "r4.9 "            // SwordOther counter 3 + 2: hit
                   "r96 "             // ticket counter 90 + 5: miss
                   "r2.9 "            // SwordEmblem 0 + 3: hit
                   "r1.4 "            // energy of tower 0 below 1.5: FireEnergy
                   "r2.9 r3.1 r0 r50 "  // demon materials below 3
                   "r1.4 "            // DemonsEmblem below 1.5
                   "r0.3 r1.15 "      // jewels: Potential; Abyss (1.1 to 1.2)
                   "r2.5 "            // EarringOther counter 0 + 2: miss
                   "r6.9",            // Necklace1202 counter 5 + 2: hit
                   {"Sword0002@7", "Armor0103@7", "Head0501@7", "Shoes1202@7", "Ring0003@7", "SwordOther0003@7",
                    "SwordEmblem", "FireEnergy", "DemonsFang@7", "DemonsCore@7", "DemonsEmblem@7",
                    "JewelOfPotential", "JewelOfAbyss", "Necklace1202@7"},
                   {{"SwordOther0003", 0}, {"OtherWorldItem00", 95}, {"SwordEmblem", 0}, {"EarringOther0003", 2},
                    {"Necklace1202", 0}}},
        StrongCase{"FirstLordTower4Difficulty3", 4, 3, 2, 1.0f, 5, 3,
                   {{"SwordEmblem", 4}, {"ReinforceStone", 60}, {"323804", 10}},
                   "r0 i0 r0 i0 r0 i0 r0 i0 r0 i0 "  // every kind at tower 0, r2
                   "r99*3 r0.7 i94 "  // Earring: tower 3 (chance 0.8), 94 < 95: r2
                   "r50 "             // SwordOther counter of 103804: miss
                   "r4 "              // ticket 22543: hit
                                      // three weapon slots: no SwordEmblem roll
                   "r99 r70 "         // stones: 60 + 200 gives two, 60 left misses
                   "r5 "              // energy of tower 4, h = 4: Lightning (4 to 6)
                   "r8.9 r9.1 r99 r0 "  // demon materials below 9
                   "r4.6 "            // DemonsEmblem below 4.5: miss
                   "r2.4 "            // DemonsBrightHorn below min(9, 2.5)
                   "r4 r3.2 "         // jewels, y = 3: Chaos (1.2 to 4.2); Chance (3 to 3.3)
                   "r11.9 "           // EarringOther counter 10 + 2: hit
                   "r2.5 "            // Necklace1203 counter of 313051, 0 + 2: miss
                   "r5",              // scroll, x = 2: ExperienceBook (4 to 8)
                   {"Sword0002@7", "Armor0002@7", "Head0002@7", "Shoes0002@7", "Ring0002@7", "Earring0302@7",
                    "OtherWorldItem43", "ReinforceStone x2", "LightningEnergy", "DemonsFang@7", "DemonsBone@7",
                    "DemonsBrightHorn@7", "JewelOfChaos", "JewelOfChance", "EarringOther0403@7",
                    "ExperienceBook@7"},
                   {{"SwordOther0403Challenge", 2}, {"OtherWorldItem43", 0}, {"SwordEmblem", 4}, {"ReinforceStone", 60},
                    {"323804", 0}, {"313051", 2}}},
        StrongCase{"FirstLordTower2Difficulty6WithMultiplier", 2, 6, 0, 1.7f, 8, 2,
                   {{"104102", 5}, {"OtherWorldItem26", 100}},
                   "r2.7 i0 r0 i0 r0 i0 r0 i0 r0 i0 "  // every kind at tower 0 (chance 2.72), r2
                   "r1.3 i99 "        // Earring: tower 0 (chance 1.36), r3
                   "r11.8 "           // SwordOther counter of 104102, m (5 + 2) = 11.9: hit
                   "r100 "            // ticket at 100: m x 105 beats every roll
                   "r0 "              // SwordEmblem, step 0 at a counter of 0: never
                   "r99*5 r30 "       // stones: m x 600 = 1020 gives two while above 199.9999
                   "r17.8 "           // energy of tower 2 below 1.5 m 7 = 17.85: Ice
                   "r5 r99 r99 r99 "  // demon materials below 5.1
                   "r2.6 "            // DemonsEmblem below 2.55: miss
                   "r99 r1.6 "        // jewels: nothing; Fate below 1.7
                   "r99 "             // EarringOther counter of 324102: miss
                   "r3.3",            // NecklaceOther0203 counter 0 + 2, m = 1.7: hit
                   {"Sword0002@7", "Armor0002@7", "Head0002@7", "Shoes0002@7", "Ring0002@7", "Earring0003@7",
                    "SwordOther0203@7", "OtherWorldItem26", "ReinforceStone x2", "ReinforceStone x2",
                    "ReinforceStone x2", "ReinforceStone x2", "ReinforceStone x2", "IceEnergy", "DemonsFang@7",
                    "JewelOfFate", "NecklaceOther0203@7"},
                   {{"104102", 0}, {"OtherWorldItem26", 0}, {"SwordEmblem", 0}, {"ReinforceStone", 0},
                    {"324102", 2}, {"NecklaceOther0203", 0}}},
        StrongCase{"DemonDragonLordDifficulty3", 9, 3, 3, 1.0f, 5, 2,
                   {{"DragonsHorn", 20}, {"DragonsScale", 85}, {"313051", 1}},
                   "r19.9 i12 r20.1 r0 i0 r50 "  // Ring r2 (tower 12), Ring r3 miss, Earring r2 (tower 0), r3 miss
                   "r14.9 r35.1 r99.9 "  // DragonsFang 0 + 15 hit, Horn 20 + 15 miss, Scale 85 + 15 hit
                   "r19.9 r20.1 r99 r0 " // demon materials below 20
                   "r15 "              // q' = min(20, 10): DemonsBrightHorn (10 to 20)
                   "r3.9 r5 "          // jewels, y = 4: Potential; Abyss (4 to 5.2)
                   "r50 "              // EarringOther counter of 323809: miss
                   "r2.9 "             // Necklace1203 counter of 313051, 1 + 2: hit
                   "r5.9",             // scroll below 6: GoldenScroll
                   {"Ring1202@7", "Earring0002@7", "DragonsFang", "DragonsScale", "DemonsFang@7", "DemonsBone@7",
                    "DemonsBrightHorn@7", "JewelOfPotential", "JewelOfAbyss", "Necklace1203@7", "GoldenScroll@7"},
                   {{"DragonsFang", 0}, {"DragonsHorn", 35}, {"DragonsScale", 0}, {"323809", 2}, {"313051", 0}}},
        StrongCase{"DemonDragonLordDifficulty8WithMultiplier", 9, 8, 0, 1.7f, 10, 2,
                   {{"BreathOfDemonDragon", 10}},
                   "r30 i3 r34.1 r99 r33.9 i7 "  // below 34: Ring r2 (tower 3), -, -, Earring r3 (tower 7)
                   "r52 "              // BreathOfDemonDragon m (10 + 20) = 51: miss
                   "r0 r0 r0 r0 "      // demon materials with q = 0 at x = 0: never
                   "r5 r2.2 "          // jewels: Chaos (1.7 to 5.1); Abyss (1.7 to 2.21)
                   "r3.3 "             // EarringOther counter of 324309: hit
                   "r50",              // NecklaceOther0903 counter: miss
                   {"Ring0302@7", "Earring0703@7", "JewelOfChaos", "JewelOfAbyss", "EarringOther0903@7"},
                   {{"BreathOfDemonDragon", 30}, {"324309", 0}, {"NecklaceOther0903", 2}}},
        StrongCase{"DarkOverlordLordDifficulty2", 7, 2, 2, 1.0f, 4, 2,
                   {{"323707", 6}},
                   "r14.9 i4 "         // Ring: r2 below 15, tower 4
                   "r10 i11 "          // Earring: r3 (7.5 to 12.5), tower 11
                   "r30 "              // CoreOfDarkOverlord 0 + 25: miss
                   "r9.9 r99 r99 r99 " // demon materials below 10
                   "r5 "               // q' = min(10, 4): DemonsBrightHorn (4 to 8), level 1
                   "r1 r8 "            // jewels, y = 3: Chaos (0.9 to 1.8); Chance (7.8 to 8.7)
                   "r1.9 "             // EarringOther counter of 323707, 6 + 2: hit
                   "r99 "              // Necklace1203 counter of 313038: miss
                   "r3.9",             // scroll below 4: GoldenScroll
                   {"Ring0402@7", "Earring1103@7", "DemonsFang@7", "DemonsBrightHorn", "JewelOfChaos",
                    "JewelOfChance", "EarringOther0703@7", "GoldenScroll@7"},
                   {{"CoreOfDarkOverlord", 25}, {"323707", 0}, {"313038", 2}}},
        StrongCase{"DarkOverlordLordDifficulty1", 7, 1, 0, 1.0f, 3, 2,
                   {},
                   "r99 i0 "           // Ring: r1, tower 0
                   "r7.4 i12 "         // Earring: r2 below 7.5, tower 12
                                       // below difficulty 2 no material counter
                   "r0 r0 r0 r0 "      // demon materials with q = 0 at x = 0: never
                   "r0.2 r2.5 "        // jewels: Potential; Fate
                   "r99 "              // EarringOther counter of 323607: miss
                   "r1",               // Necklace1202 counter of 312025: hit
                   {"Ring0001@7", "Earring1202@7", "JewelOfPotential", "JewelOfFate", "Necklace1202@7"},
                   {{"323607", 2}, {"312025", 0}}},
        StrongCase{"AncientLordDifficulty0", 6, 0, 0, 1.0f, 0, 2,
                   {{"ManaBracelet", 4}, {"RecoveryLyre", 5}},
                   "r9.9 i6 "          // Ring: r2 below 10, tower 6
                   "r6 i8 "            // Earring: r3 (5 to 7.5), tower 8
                   "r3 r3.1 r7.1 r99 r99 r7.9 "  // counters, s = 3.00001: a miss adds 3
                   "r1.9 "             // energy, h = 1: Soul (1.5 to 2)
                   "r0.9 r99 r99 r99 " // demon materials below 1
                   "r1.9 "             // HaetaeMaskFragment below 2
                   "r0.9 r0.55 "       // jewels: Chaos (0.5 to 1); Evolution (0.5 to 0.6)
                   "r99 r99",          // EarringOther and Necklace1202 counters: misses
                   {"Ring0602@7", "Earring0803@7", "GoldenCrystal", "RecoveryLyre", "SoulEnergy", "DemonsFang@7",
                    "HaetaeMaskFragment", "JewelOfChaos", "JewelOfEvolution"},
                   {{"GoldenCrystal", 0}, {"OddDice", 3}, {"ManaBracelet", 7}, {"LifeNecklace", 3},
                    {"SturdyShield", 3}, {"RecoveryLyre", 0}, {"EarringOther0603", 2}, {"Necklace1202", 2}}},
        StrongCase{"AncientLordDifficulty7", 6, 7, 2, 1.0f, 9, 2,
                   {},
                   "r99 i1 r99 i2 "    // Ring r1 (tower 1), Earring r1 (tower 2)
                   "r8 r8.1 r99 r99 r99 r99 "  // counters, s = 8.00001
                   "r2.9 "             // MagicGlasses below 3
                   "r4.9 "             // AncientJewel 0 + 5: hit
                   "r7.9 "             // energy, h = 8: Ice (4 to 8)
                   "r99 r2.9 r99 r99 " // demon materials below 3
                   "r1.4 "             // DemonsEmblem below 1.5 (x - 1)
                   "r16.1 "            // HaetaeMaskFragment below 16: miss
                   "r99 r1.7 "         // jewels, y = 3: nothing; Evolution (1.5 to 1.8)
                   "r99 r99 r99",      // EarringOther, NecklaceOther0603, scroll: misses
                   {"Ring0101@7", "Earring0201@7", "GoldenCrystal", "MagicGlasses", "AncientJewel", "IceEnergy",
                    "DemonsHorn@7", "DemonsEmblem@7", "JewelOfEvolution"},
                   {{"GoldenCrystal", 0}, {"OddDice", 8}, {"RecoveryLyre", 8}, {"AncientJewel", 0}, {"324206", 2},
                    {"NecklaceOther0603", 2}}},
        StrongCase{"AncientLordDifficulty2", 6, 2, 1, 1.0f, 4, 2,
                   {{"DragonShield", 6}},
                   "r12 i5 r99 i9 "    // Ring r3 (10 to 15, tower 5), Earring r1 (tower 9)
                   "r99*6 "            // counters, s = 5.00001: every one misses
                   "r0.9 "             // MagicGlasses below 0.5 (x + 1)
                   "r2.9 r3.1 r8.9 "   // MagicStone 0 + 3 hit, DimensionCube miss, DragonShield 6 + 3 hit
                   "r4 "               // energy, h = 3: Lightning (3 to 4.5)
                   "r99*4 "            // demon materials below 2
                   "r99 r99 r99 "      // HaetaeMaskFragment and jewels: misses
                   "r99 r99 "          // EarringOther and Necklace1203 counters: misses
                   "r3",               // scroll, x = 1: ExperienceBook (2 to 4)
                   {"Ring0503@7", "Earring0901@7", "MagicGlasses", "MagicStone", "DragonShield", "LightningEnergy",
                    "ExperienceBook@7"},
                   {{"GoldenCrystal", 5}, {"RecoveryLyre", 5}, {"MagicStone", 0}, {"DimensionCube", 3},
                    {"DragonShield", 0}, {"323706", 2}, {"313038", 2}}},
        StrongCase{"AnotherTowerOnlyTheCommonPart", 8, 1, 1, 1.0f, 2, 2,
                   {},
                   "r1.9 "             // EarringOther counter of 323608: hit
                   "r99 "              // Necklace1202 counter of 312025: miss
                   "r1.9",             // scroll below 2: GoldenScroll
                   {"EarringOther0803@7", "GoldenScroll@7"},
                   {{"323608", 0}, {"312025", 2}}},
        StrongCase{"AnotherTowerAboveDifficulty9StepsBy1", 8, 10, 0, 1.0f, 11, 2,
                   {{"NecklaceOther0803", 3}},
                   "r1.5 "             // EarringOther counter of 324508, 0 + 1: miss
                   "r3.9",             // NecklaceOther0803 counter 3 + 1: hit
                   {"NecklaceOther0803@7"},
                   {{"324508", 1}, {"NecklaceOther0803", 0}}}),
    test_support::CaseName{});

// --- The ticket counter of the first lords ---

struct TicketCase {
    const char* name;
    int before;
    float m;
    const char* roll;
    bool dropped;
    int after;
};

class StrongBossTicket : public ::testing::TestWithParam<TicketCase> {
protected:
    LootWorld w;
};

TEST_P(StrongBossTicket, GrowsBy5UpTo100AndResetsOnAHit) {
    const TicketCase& c = GetParam();
    LootWorld::Set({{"OtherWorldItem00", c.before}});
    Script(w.random, std::string(kUpToTicket) + c.roll);
    LootRoll r = LootWorld::Lord(0, 0, 0, c.m);
    r.weaponNum = 3;

    w.Die(r);

    EXPECT_EQ(w.Count("OtherWorldItem00"), c.dropped ? 1 : 0);
    ExpectCounters({{"OtherWorldItem00", c.after}});
}

INSTANTIATE_TEST_SUITE_P(Table, StrongBossTicket,
                         ::testing::Values(TicketCase{"MissAddsTheStep", 0, 1.0f, "r5.1", false, 5},
                                           TicketCase{"HitResets", 40, 1.0f, "r44.9", true, 0},
                                           TicketCase{"MissAt95Reaches100", 95, 1.0f, "r100", false, 100},
                                           TicketCase{"At100EveryRollHits", 100, 1.0f, "r100", true, 0},
                                           // m of 1 or more reaches the cap only by landing on it;
                                           // a smaller m shows the cap itself.
                                           TicketCase{"MissAbove95StopsAt100", 98, 0.5f, "r60", false, 100},
                                           TicketCase{"MissAt100StaysAt100", 100, 0.5f, "r60", false, 100}),
                         test_support::CaseName{});

// --- The sword-emblem counter of the first lords ---

struct EmblemCase {
    const char* name;
    int d;
    int weaponNum;
    bool hasSwordEmblem;
    int before;
    const char* roll;
    bool dropped;
    int after;
};

class StrongBossSwordEmblem : public ::testing::TestWithParam<EmblemCase> {
protected:
    LootWorld w;
};

TEST_P(StrongBossSwordEmblem, RollsOnlyWithTwoWeaponSlotsAndNoEmblem) {
    const EmblemCase& c = GetParam();
    LootWorld::Set({{"SwordEmblem", c.before}});
    Script(w.random, std::string(kUpToTicket) + "r99 " + c.roll);  // the ticket misses
    LootRoll r = LootWorld::Lord(0, c.d, 0);
    r.weaponNum = c.weaponNum;
    r.hasSwordEmblem = c.hasSwordEmblem;

    w.Die(r);

    EXPECT_EQ(w.Count("SwordEmblem"), c.dropped ? 1 : 0);
    ExpectCounters({{"SwordEmblem", c.after}});
}

INSTANTIATE_TEST_SUITE_P(
    Table, StrongBossSwordEmblem,
    ::testing::Values(EmblemCase{"MissAddsThreeBelowDifficulty6", 5, 2, false, 3, "r50", false, 6},
                      EmblemCase{"HitBelowMTimesCounterPlus3Resets", 0, 2, false, 6, "r8.9", true, 0},
                      // A roll of 0 would hit: the rule does not roll at all.
                      EmblemCase{"ThreeWeaponSlotsRollNothing", 0, 3, false, 4, "r0", false, 4},
                      EmblemCase{"AnEmblemInTheBagRollsNothing", 0, 2, true, 4, "r0", false, 4},
                      EmblemCase{"FromDifficulty6ACounterOf0NeverDrops", 6, 2, false, 0, "r0", false, 0},
                      EmblemCase{"FromDifficulty6AKeptCounterStillHits", 9, 2, false, 10, "r9.9", true, 0},
                      EmblemCase{"FromDifficulty6AMissLeavesTheCounter", 7, 2, false, 10, "r10.1", false, 10}),
    test_support::CaseName{});

// --- The reinforce stones of the first lords ---

struct StoneCase {
    const char* name;
    int d;
    float m;
    int before;
    const char* rolls;
    Drops stones;
    int after;
};

class StrongBossStones : public ::testing::TestWithParam<StoneCase> {
protected:
    LootWorld w;
};

TEST_P(StrongBossStones, OneAtATimeAndTwoAtOnceOnlyAbove199Point9999) {
    const StoneCase& c = GetParam();
    LootWorld::Set({{"ReinforceStone", c.before}});
    Script(w.random, std::string(kUpToTicket) + "r99 " + c.rolls);  // the ticket misses
    LootRoll r = LootWorld::Lord(0, c.d, 0, c.m);
    r.weaponNum = 3;  // no sword-emblem roll

    w.Die(r);

    EXPECT_EQ(w.Stones(), c.stones);
    ExpectCounters({{"ReinforceStone", c.after}});
}

INSTANTIATE_TEST_SUITE_P(
    Table, StrongBossStones,
    ::testing::Values(
        StoneCase{"Difficulty1HasNoStoneCounter", 1, 1.0f, 150, "", {}, 150},
        StoneCase{"Difficulty2MissKeepsTheSum", 2, 1.0f, 0, "r80", {}, 75},
        StoneCase{"Difficulty2At199OneAtATime", 2, 1.0f, 124, "r50 r98.9", {"ReinforceStone", "ReinforceStone"}, 0},
        StoneCase{"Difficulty2At200TwoAtOnce", 2, 1.0f, 125, "r50 r0", {"ReinforceStone x2"}, 0},
        StoneCase{"Difficulty3WithMultiplier", 3, 1.5f, 20, "r99 r99 r40", {"ReinforceStone x2", "ReinforceStone"}, 0},
        StoneCase{"Difficulty4Adds350", 4, 1.0f, 0, "r99 r99 r60", {"ReinforceStone x2", "ReinforceStone"}, 50},
        StoneCase{"Difficulty5Adds500", 5, 1.0f, 10, "r99 r99 r99 r20",
                  {"ReinforceStone x2", "ReinforceStone x2", "ReinforceStone"}, 10},
        StoneCase{"Difficulty9Adds600", 9, 1.0f, 40, "r99 r99 r99 r50",
                  {"ReinforceStone x2", "ReinforceStone x2", "ReinforceStone x2"}, 40}),
    test_support::CaseName{});

// --- Rules over every tower ---

constexpr std::array<int, 9> kLordTowers{0, 1, 2, 3, 4, 6, 7, 8, 9};

TEST(StrongBossLoot, AtDifficultItem0NoScrollNoBrightHornAndFor9And7NoDemonMaterials) {
    const auto demonMaterials = [](const LootWorld& w) {
        return w.Count("DemonsFang@7") + w.Count("DemonsHorn@7") + w.Count("DemonsCore@7") +
               w.Count("DemonsBone@7");
    };
    for (int t : kLordTowers) {
        for (int d = 0; d <= 9; ++d) {
            SCOPED_TRACE("tower " + std::to_string(t) + ", difficulty " + std::to_string(d));
            LootWorld w;  // the empty queue answers every draw with 0: each roll hits
            w.Die(LootWorld::Lord(t, d, 0));
            EXPECT_EQ(w.Count("GoldenScroll@7") + w.Count("ExperienceBook@7"), 0);
            EXPECT_EQ(w.Count("DemonsBrightHorn@7") + w.Count("DemonsBrightHorn"), 0);
            if (t == 9 || t == 7) {
                EXPECT_EQ(demonMaterials(w), 0);
            }

            LootWorld above;  // the same death at difficultItem 3
            above.Die(LootWorld::Lord(t, d, 3));
            EXPECT_EQ(above.Count("GoldenScroll@7"), 1);
            if (t == 9 || t == 7) {
                EXPECT_EQ(demonMaterials(above), 4);
            }
        }
    }
}

TEST(StrongBossLoot, EveryDropOfTheLordTowersNamesAnItem) {
    rt::LogCapture log;
    LootWorld w;
    rt::SaveScope scope;
    for (double fallback : {0.0, 0.5, 0.9999}) {
        w.random.setFallback(fallback);
        for (int t : kLordTowers)
            for (int d = 0; d <= 9; ++d)
                for (int x : {0, 3, 9}) w.Die(LootWorld::Lord(t, d, x));
    }
    EXPECT_EQ(log.count(rt::LogLevel::Warning), 0u) << log.all();
    EXPECT_FALSE(w.sink.drops.empty());
}

// --- A tower without EarringOther and NecklaceOther (5, 10 to 12) ---

struct UndefinedCase {
    const char* name;
    int d;
    Counters before;
    const char* draws;
    const char* skippedId;  // named in the warning; nullptr when nothing is skipped
    Counters after;
};

class StrongBossUndefinedItem : public ::testing::TestWithParam<UndefinedCase> {
protected:
    LootWorld w;
};

TEST_P(StrongBossUndefinedItem, IsSkippedWithAWarningWhileItsCounterMoves) {
    const UndefinedCase& c = GetParam();
    rt::LogCapture log;
    LootWorld::Set(c.before);
    Script(w.random, c.draws);

    w.Die(LootWorld::Lord(5, c.d, 0));

    EXPECT_EQ(w.sink.drops, Potions(0)) << "nothing dropped beyond the potions";
    if (c.skippedId) {
        EXPECT_EQ(log.count(rt::LogLevel::Warning), 1u) << log.all();
        EXPECT_TRUE(log.contains(rt::LogLevel::Warning, c.skippedId)) << log.all();
    } else {
        EXPECT_EQ(log.count(rt::LogLevel::Warning), 0u) << log.all();
    }
    ExpectCounters(c.after);
    EXPECT_EQ(w.random.remaining(), 0u);
    EXPECT_EQ(w.random.exhaustedDraws(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StrongBossUndefinedItem,
    ::testing::Values(
        UndefinedCase{"EarringOtherHitResetsItsCounter", 0, {{"323505", 7}}, "r8.9 r99", "323505",
                      {{"323505", 0}, {"Necklace1202", 2}}},
        UndefinedCase{"EarringOtherMissRaisesItsCounter", 0, {{"323505", 7}}, "r9.1 r99", nullptr,
                      {{"323505", 9}, {"Necklace1202", 2}}},
        UndefinedCase{"NecklaceOtherHitResetsItsCounter", 4, {{"313505", 3}}, "r99 r4.9", "313505",
                      {{"323905", 2}, {"313505", 0}}}),
    test_support::CaseName{});

}  // namespace
}  // namespace game
