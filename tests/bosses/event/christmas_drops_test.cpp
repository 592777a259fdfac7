// The Christmas event's reward rules with scripted draws: the drop factor, the potion tiers, the
// event monster's death rewards, the event boss's shed per hit and its death drops with the
// stored reinforce-stone chance.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bosses/event/christmas_drops.h"
#include "platform/data/random.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// Runs the Christmas reward rules on a fixed list of draws and compares what they hand out, as
// text and in order. A Script puts its draws in place of the random source for as long as it
// lives, so each test builds it before calling a rule. The rule then reports its drops to a
// RecordingSink, which turns each call into one line of text. The draws must stand in the order in
// which the rule takes them, or a later roll is read as an earlier one. The boss tables keep the
// other rolls fixed and vary only the one under test.
class RecordingSink final : public ChristmasDropSink {
public:
    void Gold(const rt::BigInt& a) override { out.push_back("gold " + a.toString()); }
    void Zirl(std::int32_t a) override { out.push_back("zirl " + std::to_string(a)); }
    void Exps(const rt::BigInt& a) override { out.push_back("exp " + a.toString()); }
    void Item(int id, int level, int count) override {
        out.push_back("item " + std::to_string(id) + " L" + std::to_string(level) + " x" + std::to_string(count));
    }
    // Matches by prefix, so the caller decides how exact the count is. "item 11950 " with its
    // closing space takes that one id at whatever level, "item 11950 L9 x1" also fixes level and
    // count, and "item 1020" takes every id that begins with 1020, such as 102004.
    int CountOf(const std::string& prefix) const {
        return static_cast<int>(std::count_if(out.begin(), out.end(), [&](const std::string& s) { return s.starts_with(prefix); }));
    }
    std::vector<std::string> out;
};

// One scripted draw: an integer, or a real given as its value in 0..100.
struct Draw {
    // Selects the queue that v goes to: an integer draw is pushed as it stands, a real one as a
    // fraction of 100.
    bool isInt;
    double v;
};
Draw I(int v) { return {true, static_cast<double>(v)}; }
Draw R(double percent) { return {false, percent}; }

// The rule under test must draw while this object is alive, because the scope member ends with it.
class Script {
public:
    explicit Script(const std::vector<Draw>& draws) : scope_(random_) {
        for (const Draw& d : draws) {
            if (d.isInt) random_.pushInt(static_cast<int>(d.v));
            else random_.pushUnit(d.v / 100.0);
        }
    }
    // Draws pushed but not yet taken. Together with Exhausted this pins the number of draws: a
    // rule that skips one leaves a rest here, and one that draws too often shows up there.
    std::size_t Left() const { return random_.remaining(); }
    std::size_t Exhausted() const { return random_.exhaustedDraws(); }

private:
    // Must stay declared before scope_: members are built in this order and destroyed in reverse,
    // so the scope refers to a living source from its start to its end.
    rt::ScriptedRandom random_;
    rt::Random::ScopedSource scope_;
};

// --- The drop factor ---

struct FactorCase {
    const char* name;
    ChristmasDropFactorInputs in;
    float potionChance;  // P = 25 B
};
void PrintTo(const FactorCase& c, std::ostream* os) { *os << c.name; }
class ChristmasDropFactorTable : public ::testing::TestWithParam<FactorCase> {};

TEST_P(ChristmasDropFactorTable, GivesThePotionChance) {
    // The factor itself is B. It is compared as P = 25 B because that is the number the potion
    // rolls are held against, so a row reads directly as a percentage.
    EXPECT_NEAR(25.0f * ChristmasDropFactor(GetParam().in), GetParam().potionChance, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChristmasDropFactorTable,
    ::testing::Values(FactorCase{"nothing held", {}, 35.0f},
                      FactorCase{"both costumes", {.holyKnight1 = true, .santaKnight = true}, 42.5f},
                      FactorCase{"the buff alone", {.dropPotion = true}, 40.0f},
                      FactorCase{"titles and artifacts add", {.titleBonus = 0.2f, .artifactBonus = 0.4f}, 50.0f}),
    test_support::CaseName{});

// --- The potion tiers ---

struct TierCase {
    const char* name;
    int d, t, tier;
};
void PrintTo(const TierCase& c, std::ostream* os) { *os << c.name; }
class ChristmasPotionTierTable : public ::testing::TestWithParam<TierCase> {};

TEST_P(ChristmasPotionTierTable, FollowsTheFloor) {
    EXPECT_EQ(ChristmasPotionTier(GetParam().d, GetParam().t), GetParam().tier);
}

// Several rows stand on both sides of a step: d0 goes from tier 0 at t2 to 1 at t3, d1 from 2 at
// t1 to 3 at t2, d2 from 4 at t5 to 5 at t6. Moving a limit by one floor breaks one row of the
// pair. The rows with d -1 and d 12 hold the two ends, where the difficulty lies outside the
// stepped range.
INSTANTIATE_TEST_SUITE_P(Table, ChristmasPotionTierTable,
                         ::testing::Values(TierCase{"d0 t2", 0, 2, 0}, TierCase{"d0 t3", 0, 3, 1},
                                           TierCase{"d0 t9", 0, 9, 2}, TierCase{"below d0 counts as d0", -1, 9, 2},
                                           TierCase{"d1 t1", 1, 1, 2}, TierCase{"d1 t2", 1, 2, 3},
                                           TierCase{"d1 t10", 1, 10, 4}, TierCase{"d2 t5", 2, 5, 4},
                                           TierCase{"d2 t6", 2, 6, 5}, TierCase{"d5 t6", 5, 6, 8},
                                           TierCase{"d6", 6, 0, 8}, TierCase{"d8", 8, 12, 10},
                                           TierCase{"d9 and up", 12, 0, 11}),
                         test_support::CaseName{});

// --- The event monster ---

struct MonsterCase {
    const char* name;
    ChristmasMonsterRewards m;
    // In the order taken: the integer for the Zirl balls, then two reals for the health and mana
    // potions, or a single integer for an elite, and last the integer for the snowflakes. A
    // monster of monType 100 takes the first one only.
    std::vector<Draw> draws;
    std::vector<std::string> out;
};
void PrintTo(const MonsterCase& c, std::ostream* os) { *os << c.name; }
class ChristmasMonsterDropTable : public ::testing::TestWithParam<MonsterCase> {};

TEST_P(ChristmasMonsterDropTable, DropsWhatTheDrawsSay) {
    const MonsterCase& c = GetParam();
    Script script(c.draws);
    RecordingSink sink;
    DropChristmasMonsterRewards(c.m, sink);
    // Compares the whole list, so the order of the drops counts as well as their content: gold,
    // its own Zirl, the balls, experience, potions, snowflakes.
    EXPECT_EQ(sink.out, c.out);
    EXPECT_EQ(script.Left(), 0u) << "every scripted draw is taken";
    EXPECT_EQ(script.Exhausted(), 0u) << "no draw beyond the script";
}

// The defaults describe a plain monster on the lowest floor with B 1.4, hence P 35. An amount of 0
// is expected to produce no line at all, not a "gold 0", which lets rows that look only at potions
// pass zeros.
ChristmasMonsterRewards Mon(int golds, int exps, int zirls, int monType = 0, bool elite = false, int d = 0, int t = 0,
                            float b = 1.4f) {
    ChristmasMonsterRewards m;
    m.golds = rt::BigInt(golds);
    m.exps = rt::BigInt(exps);
    m.zirls = zirls;
    m.monType = monType;
    m.elite = elite;
    m.difficulty = d;
    m.tower = t;
    m.dropFactor = b;
    return m;
}

// Rolls sit close to the limits. At P 35 a roll of 34.9 drops the potion and 35.1 does not; with B
// 1.7 the limit moves to 42.5, so 42.4 drops and 42.6 does not. B 4.0 gives P 100, where even a
// roll of 100.0 must drop. The elite rows also run through the potion tiers: d1 t1 is tier 2 and
// gives 20002, d1 t2 is tier 3 and gives 20103.
INSTANTIATE_TEST_SUITE_P(
    Table, ChristmasMonsterDropTable,
    ::testing::Values(
        MonsterCase{"no Zirl of its own still two balls and both potions under P 35",
                    Mon(10, 5, 0), {I(50), R(34.9), R(34.0), I(5)},
                    {"gold 10", "zirl 1", "zirl 1", "exp 5", "item 20000 L1 x1", "item 20100 L1 x1", "item 11950 L1 x1"}},
        MonsterCase{"its own Zirl first, a third ball above 50, a second snowflake at 4",
                    Mon(0, 0, 3), {I(51), R(35.1), R(90.0), I(4)},
                    {"zirl 3", "zirl 1", "zirl 1", "zirl 1", "item 11950 L1 x1", "item 11950 L1 x1"}},
        MonsterCase{"both costumes reach 42.5", Mon(0, 0, 0, 0, false, 0, 0, 1.7f), {I(0), R(42.4), R(42.6), I(99)},
                    {"zirl 1", "zirl 1", "item 20000 L1 x1", "item 11950 L1 x1"}},
        MonsterCase{"P of 100 always drops both", Mon(0, 0, 0, 0, false, 0, 0, 4.0f), {I(0), R(100.0), R(100.0), I(99)},
                    {"zirl 1", "zirl 1", "item 20000 L1 x1", "item 20100 L1 x1", "item 11950 L1 x1"}},
        MonsterCase{"elite below 48 health", Mon(0, 0, 0, 0, true, 1, 1), {I(0), I(47), I(99)},
                    {"zirl 1", "zirl 1", "item 20002 L1 x1", "item 11950 L1 x1"}},
        MonsterCase{"elite from 48 mana", Mon(0, 0, 0, 0, true, 1, 2), {I(0), I(48), I(99)},
                    {"zirl 1", "zirl 1", "item 20103 L1 x1", "item 11950 L1 x1"}},
        MonsterCase{"elite from 96 both", Mon(0, 0, 0, 0, true, 0, 3), {I(0), I(96), I(99)},
                    {"zirl 1", "zirl 1", "item 20001 L1 x1", "item 20101 L1 x1", "item 11950 L1 x1"}},
        MonsterCase{"difficulty 7 drops the percent potions", Mon(0, 0, 0, 0, false, 7, 0), {I(0), R(0.0), R(0.0), I(99)},
                    {"zirl 1", "zirl 1", "item 21200 L1 x1", "item 21300 L1 x1", "item 11950 L1 x1"}},
        MonsterCase{"monType 100 gives gold, Zirl and experience only", Mon(7, 8, 0, 100), {I(60)},
                    {"gold 7", "zirl 1", "zirl 1", "zirl 1", "exp 8"}}),
    test_support::CaseName{});

// --- The event boss's shed per hit ---

struct ShedCase {
    const char* name;
    int golds;
    // The gold already shed by earlier hits. The rule takes it by reference and adds to it, so the
    // total carries over from hit to hit.
    int shedBefore;
    int roll;
    std::vector<std::string> out;
    int shedAfter;
};
void PrintTo(const ShedCase& c, std::ostream* os) { *os << c.name; }
class ChristmasBossShedTable : public ::testing::TestWithParam<ShedCase> {};

TEST_P(ChristmasBossShedTable, ShedsByTheRoll) {
    const ShedCase& c = GetParam();
    Script script({I(c.roll)});
    RecordingSink sink;
    rt::BigInt shed(c.shedBefore);
    // The first argument is the boss's whole gold, not what remains of it. A twentieth of 1000 is
    // 50 for each ball, and the total may not pass the whole: with 980 shed only 20 is left, so
    // the ball holds 20 and the total ends at 1000.
    ShedChristmasBossHit(rt::BigInt(c.golds), shed, sink);
    EXPECT_EQ(sink.out, c.out);
    EXPECT_EQ(shed, rt::BigInt(c.shedAfter));
}

// A Zirl roll leaves the gold total as it was (roll 7: 0 stays 0). The last two gold rows use a
// roll that would otherwise drop a ball, so it is the total that decides them.
INSTANTIATE_TEST_SUITE_P(Table, ChristmasBossShedTable,
                         ::testing::Values(ShedCase{"roll 0 a twentieth", 1000, 0, 0, {"gold 50"}, 50},
                                           ShedCase{"roll 6 a twentieth", 1000, 50, 6, {"gold 50"}, 100},
                                           ShedCase{"roll 7 one Zirl", 1000, 0, 7, {"zirl 1"}, 0},
                                           ShedCase{"roll 8 nothing", 1000, 0, 8, {}, 0},
                                           ShedCase{"no gold nothing", 0, 0, 0, {}, 0},
                                           ShedCase{"the last ball takes what is left", 1000, 980, 3, {"gold 20"}, 1000},
                                           ShedCase{"all shed nothing more", 1000, 1000, 3, {}, 1000}),
                         test_support::CaseName{});

// --- The event boss's death drops ---

ChristmasBossRewards Boss(int d, int tower, float b) {
    // Zirl 2 is the boss's own and comes as one drop; five single balls follow it. Level 10 is the
    // full item level, which a level roll below 80 lowers to 9.
    ChristmasBossRewards r;
    r.golds = rt::BigInt(500);
    r.zirls = 2;
    r.level = 10;
    r.monTower = 4;
    r.difficulty = d;
    r.floorTower = tower;
    r.dropFactor = b;
    return r;
}

TEST(ChristmasBossDrops, GoldZirlThenTheLevelledPieces) {
    // Level roll 50 (below 80: level 9), sword roll 1, head 99, ring 3, material 12, book 99,
    // snowflakes 2 + 4.
    Script script({R(50.0), R(1.0), R(99.0), R(3.0), R(12.0), R(99.0), I(2)});
    RecordingSink sink;
    // Starts at a value other than 0, so that an unwanted reset would show as well as an unwanted
    // addition.
    std::int32_t stored = 77;
    DropChristmasBossRewards(Boss(2, 0, 1.4f), stored, sink);
    const std::vector<std::string> head{"gold 500", "zirl 2", "zirl 1", "zirl 1", "zirl 1", "zirl 1", "zirl 1",
                                        "item 102004 L9 x1", "item 221004 L9 x1", "item 322004 L9 x1",
                                        "item 13500 L9 x1"};
    // Has to stop the test when the list is too short, because the next line builds a range of
    // head.size() entries from it.
    ASSERT_GE(sink.out.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(sink.out.begin(), sink.out.begin() + static_cast<long>(head.size())), head);
    EXPECT_EQ(sink.CountOf("item 11950 L9 x1"), 6);
    // Eleven drops in the head and six snowflakes make 17. The exact size shows that nothing else
    // was dropped in between, such as a book on its roll of 99.
    EXPECT_EQ(sink.out.size(), head.size() + 6);
    EXPECT_EQ(stored, 77) << "up to difficulty 2 the stone chance is left alone";
    EXPECT_EQ(script.Exhausted(), 0u);
}

struct PieceCase {
    const char* name;
    double roll;
    int weapon;
};
void PrintTo(const PieceCase& c, std::ostream* os) { *os << c.name; }
class ChristmasBossWeaponTable : public ::testing::TestWithParam<PieceCase> {};

TEST_P(ChristmasBossWeaponTable, PicksByTwiceAndFourTimesB) {
    // Order of the draws: level, weapon, head, ring, material, book, snowflakes. Only the second
    // varies; 99 for the book means none drops.
    Script script({R(90.0), R(GetParam().roll), R(60.0), R(60.0), R(99.0), R(99.0), I(2)});
    RecordingSink sink;
    std::int32_t stored = 0;
    DropChristmasBossRewards(Boss(0, 0, 1.4f), stored, sink);
    EXPECT_EQ(sink.CountOf("item " + std::to_string(GetParam().weapon) + " L10 x1"), 1) << "level 10 after a roll of 90";
}

INSTANTIATE_TEST_SUITE_P(Table, ChristmasBossWeaponTable,
                         ::testing::Values(PieceCase{"below 2.8 grade 2 sword", 2.7, 102004},
                                           PieceCase{"from 2.8 grade 2 armour", 2.9, 202004},
                                           PieceCase{"below 5.6 grade 2 armour", 5.5, 202004},
                                           PieceCase{"from 5.6 grade 1 sword", 5.7, 101004},
                                           PieceCase{"from 52 grade 1 armour", 52.5, 201004}),
                         test_support::CaseName{});

struct MaterialCase {
    const char* name;
    double materialRoll, bookRoll;
    std::vector<std::string> items;  // the material, then the book when one drops
};
void PrintTo(const MaterialCase& c, std::ostream* os) { *os << c.name; }
class ChristmasBossMaterialTable : public ::testing::TestWithParam<MaterialCase> {};

TEST_P(ChristmasBossMaterialTable, DropsTheBandsItemAndTheBook) {
    const MaterialCase& c = GetParam();
    Script script({R(90.0), R(60.0), R(60.0), R(60.0), R(c.materialRoll), R(c.bookRoll), I(2)});
    RecordingSink sink;
    std::int32_t stored = 0;
    DropChristmasBossRewards(Boss(0, 0, 1.4f), stored, sink);
    // Gold, six Zirl balls, three pieces: the material follows at 10.
    const std::vector<std::string> got(sink.out.begin() + 10, sink.out.begin() + 10 + static_cast<long>(c.items.size()));
    EXPECT_EQ(got, c.items);
    // Ten drops stand before the material and six snowflakes (roll 2 and B 1.4) close the list. A
    // book dropped in a row that expects none makes the size differ.
    EXPECT_EQ(sink.out.size(), 10 + c.items.size() + 6);
}

// Fate, potential and the two books carry the item level, 10 after the level roll of 90, while the
// other materials come at level 1. The rows for the books keep the material roll at 50, so that
// only the second item changes.
INSTANTIATE_TEST_SUITE_P(
    Table, ChristmasBossMaterialTable,
    ::testing::Values(MaterialCase{"fate at the item level", 0.0, 99.0, {"item 13502 L10 x1"}},
                      MaterialCase{"potential below 15", 14.9, 99.0, {"item 13500 L10 x1"}},
                      MaterialCase{"soul energy from 15 at level 1", 15.1, 99.0, {"item 13003 L1 x1"}},
                      MaterialCase{"lyre below 95", 94.9, 99.0, {"item 12108 L1 x1"}},
                      MaterialCase{"odd dice from 95", 95.1, 99.0, {"item 12116 L1 x1"}},
                      MaterialCase{"experience book below 14", 50.0, 13.9, {"item 12112 L1 x1", "item 12114 L10 x1"}},
                      MaterialCase{"golden scroll below 28", 50.0, 27.9, {"item 12112 L1 x1", "item 12113 L10 x1"}},
                      MaterialCase{"no book from 28", 50.0, 28.1, {"item 12112 L1 x1"}}),
    test_support::CaseName{});

// The stored stone chance over kills: each row is one kill on difficulty D, tower T, with the
// stored value before it, the stone loop's draws and the stones and stored value after it.
struct StoneCase {
    const char* name;
    int d, t;
    float b;
    std::int32_t storedBefore;
    // One roll for each pass of the loop that draws. They take the place of the weapon roll,
    // between the level and the head.
    std::vector<double> loopRolls;
    int stones;
    std::int32_t storedAfter;
};
void PrintTo(const StoneCase& c, std::ostream* os) { *os << c.name; }
class ChristmasBossStoneTable : public ::testing::TestWithParam<StoneCase> {};

// The chance q is B times the stored value plus what this floor adds. On d3 t0 that is 30: first
// kill 1.4 x 30 = 42, after a miss 1.4 x 60 = 84. From 200 stored it starts at 230 and falls by
// 100 a pass to 130 and 30, so the third roll is held against 1.5 x 30 = 45. The d4 and d6 rows
// use a small B to keep q below the roll of 95, for example 0.4 x 230 = 92, so that the whole sum
// is stored.
TEST_P(ChristmasBossStoneTable, AccumulatesAndSpends) {
    const StoneCase& c = GetParam();
    std::vector<Draw> draws{R(90.0)};
    for (double r : c.loopRolls) draws.push_back(R(r));
    for (double r : {60.0, 60.0, 99.0, 99.0}) draws.push_back(R(r));
    draws.push_back(I(2));
    Script script(draws);
    RecordingSink sink;
    std::int32_t stored = c.storedBefore;
    DropChristmasBossRewards(Boss(c.d, c.t, c.b), stored, sink);
    // A drop may hold two stones, so the drops are weighted by their count: one x2 and two x1 make
    // 4.
    EXPECT_EQ(sink.CountOf("item 12000 L1 x1") + 2 * sink.CountOf("item 12000 L1 x2"), c.stones);
    EXPECT_EQ(stored, c.storedAfter);
    EXPECT_EQ(script.Left(), 0u) << "the loop drew exactly its rolls";
    EXPECT_EQ(sink.CountOf("item 1020"), 0) << "no weapon from difficulty 3 on";
}

// The failed third drop: the loop leaves h at -70, which is stored as 0 (not 30).
INSTANTIATE_TEST_SUITE_P(
    Table, ChristmasBossStoneTable,
    ::testing::Values(StoneCase{"first kill d3 misses q 42 and stores 30", 3, 0, 1.4f, 0, {42.5}, 0, 30},
                      StoneCase{"first kill d3 hits q 42", 3, 0, 1.4f, 0, {41.9}, 1, 0},
                      StoneCase{"later kill d3 misses q 84", 3, 0, 1.4f, 30, {84.1}, 0, 60},
                      StoneCase{"later kill d3 hits q 84", 3, 0, 1.4f, 30, {83.9}, 1, 0},
                      StoneCase{"stored 200 two then one then a third", 3, 0, 1.5f, 200, {99.0, 99.0, 44.9}, 4, 0},
                      StoneCase{"stored 200 two then one and no third", 3, 0, 1.5f, 200, {99.0, 99.0, 45.1}, 3, 0},
                      StoneCase{"d4 t2 adds 90", 4, 2, 1.0f, 0, {95.0}, 0, 90},
                      StoneCase{"d6 t0 adds 230", 6, 0, 0.4f, 0, {95.0}, 0, 230},
                      StoneCase{"d6 t5 adds 250", 6, 5, 0.2f, 10, {95.0}, 0, 260}),
    test_support::CaseName{});

struct SnowCase {
    const char* name;
    float b;
    int roll;
    int snowflakes;
};
void PrintTo(const SnowCase& c, std::ostream* os) { *os << c.name; }
class ChristmasBossSnowflakeTable : public ::testing::TestWithParam<SnowCase> {};

// 3 B is cut to a whole number and added to the roll: B 1.4 gives 4.2, so 4, and rolls of 2 and 6
// end at 6 and 10; B 2 gives 6 and ends at 12. Each snowflake is a drop of its own, which is why
// they are counted and not summed.
TEST_P(ChristmasBossSnowflakeTable, DropsTwoToSixPlusThreeB) {
    const SnowCase& c = GetParam();
    Script script({R(90.0), R(60.0), R(60.0), R(60.0), R(99.0), R(99.0), I(c.roll)});
    RecordingSink sink;
    std::int32_t stored = 0;
    DropChristmasBossRewards(Boss(0, 0, c.b), stored, sink);
    EXPECT_EQ(sink.CountOf("item 11950 "), c.snowflakes);
}

INSTANTIATE_TEST_SUITE_P(Table, ChristmasBossSnowflakeTable,
                         ::testing::Values(SnowCase{"B 1.4 fewest", 1.4f, 2, 6}, SnowCase{"B 1.4 most", 1.4f, 6, 10},
                                           SnowCase{"B 2 most", 2.0f, 6, 12}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game::test
