// The shared procedures of the loot tables: the bad-luck counter roll, the reinforce-stone
// counter and the drop of an id that names no item.
#include <gtest/gtest.h>

#include <ostream>

#include "loot_table_fixture.h"
#include "platform/core/log.h"
#include "support/case_name.h"

namespace game {
namespace {

using namespace loot_test;

// Tests the counters that make a drop likelier after each miss, and the skipping of an id without
// an item. Each case stores a counter, scripts the random draws, runs one procedure of MonsterLoot
// and then checks the sink's events, the stored counter and that exactly the scripted draws were
// used. The counter and the draws have to be set before the call, because the procedure reads both
// while it runs.
struct CounterCase {
    const char* name;
    float m;
    int item;         // the counter's item value
    const char* key;  // its store key
    int before;
    float step;
    double roll;
    bool dropped;
    int after;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct.
void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }

// Uses WithParamInterface because LootTest already brings the test base class; TestWithParam would
// add a second one.
class CounterRollTest : public LootTest, public ::testing::WithParamInterface<CounterCase> {};

// The drop is always Sword0002, whatever the counter's item.
TEST_P(CounterRollTest, ARollBelowMTimesCounterPlusStepDropsAndResets) {
    const CounterCase& c = GetParam();
    SetCounters({{c.key, c.before}});
    Script({R(c.roll)});
    RecordingSink sink;
    MonsterLoot loot({.m = c.m}, sink);
    // The first argument only chooses which counter is used, and the third is what drops. With m =
    // 1, counter 4 and step 3 the chance is 7: a roll of 7.5 misses and stores 7, while 6.9 drops
    // and stores 0.
    const bool hit = loot.CounterRoll(c.item, c.step, static_cast<int>(ItemInfo::Item::Sword0002), 4);
    EXPECT_EQ(hit, c.dropped);
    EXPECT_EQ(sink.events, c.dropped ? Events{"Sword0002 L4"} : Events{});
    ExpectCounters({{c.key, c.after}});
    ExpectScriptUsedExactly();
}

// The stored counter is whole but the chance is not: a step of 5.00001 beats a roll of 5.0, yet a
// miss raises 10 to just 15. A counter of -10 plus 3 would be -7 and is stored as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CounterRollTest,
    ::testing::Values(
        CounterCase{"Miss grows by the step", 1.0f, 102000, "Sword0002", 4, 3.0f, 7.5, false, 7},
        CounterCase{"Hit drops and resets", 1.0f, 102000, "Sword0002", 4, 3.0f, 6.9, true, 0},
        CounterCase{"Chance is multiplied by m", 2.0f, 102000, "Sword0002", 4, 3.0f, 13.9, true, 0},
        CounterCase{"Key of a value without a name is its digits", 1.0f, 102013, "102013", 0, 1.0f, 50, false, 1},
        CounterCase{"Key of a material is its name", 1.0f, 12000, "ReinforceStone", 2, 1.0f, 50, false, 3},
        CounterCase{"Float step 5.00001 raises the counter by 5", 1.0f, 12107, "GoldenCrystal", 10, 5.00001f, 99,
                    false, 15},
        CounterCase{"Float step keeps its fraction in the chance", 1.0f, 12107, "GoldenCrystal", 0, 5.00001f, 5.0,
                    true, 0},
        CounterCase{"A counter below 0 comes back at 0 or above", 1.0f, 102000, "Sword0002", -10, 3.0f, 99, false,
                    0}),
    test_support::CaseName{});

struct StoneLoopCase {
    const char* name;
    float m;
    int before;
    int addition;
    bool twoAllowed;
    Draws rolls;
    Events stones;
    int after;
};
void PrintTo(const StoneLoopCase& c, std::ostream* os) { *os << c.name; }

class StoneCounterTest : public LootTest, public ::testing::WithParamInterface<StoneLoopCase> {};

// The addition goes in first, then each roll below m times the counter pays out and the loop goes
// on. From 150 + 60 = 210, one roll gives two stones and takes 200, and the next roll of 20 misses
// against the 10 left.
TEST_P(StoneCounterTest, StonesDropWhileTheRunningChanceIsAboveARoll) {
    const StoneLoopCase& c = GetParam();
    SetCounters({{"ReinforceStone", c.before}});
    Script(c.rolls);
    RecordingSink sink;
    MonsterLoot loot({.m = c.m}, sink);
    loot.StoneCounter(c.addition, c.twoAllowed);
    EXPECT_EQ(sink.events, c.stones);
    ExpectCounters({{"ReinforceStone", c.after}});
    ExpectScriptUsedExactly();
}

// A single stone costs 100 even when less is left: 199 falls to 99, then to -1, which is stored as
// 0. With m = 2 the counter of 40 counts as 80 and beats 70, and the negative rest ends the loop
// without another draw.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoneCounterTest,
    ::testing::Values(
        StoneLoopCase{"Below the roll no stone, the addition is kept", 1.0f, 10, 20, true, {R(40)}, {}, 30},
        StoneLoopCase{"One stone, then the rest stays", 1.0f, 50, 100, true, {R(10), R(60)}, {"ReinforceStone"}, 50},
        StoneLoopCase{"Two at once above 199.9999", 1.0f, 150, 60, true, {R(99), R(20)}, {"ReinforceStone x2"}, 10},
        StoneLoopCase{"Two hundred is two stones", 1.0f, 200, 0, true, {R(99), R(0)}, {"ReinforceStone x2"}, 0},
        StoneLoopCase{"One hundred ninety nine is one stone at a time, never below 0", 1.0f, 199, 0, true,
                      {R(99), R(50)}, {"ReinforceStone", "ReinforceStone"}, 0},
        StoneLoopCase{"Two not allowed: one stone per step", 1.0f, 150, 60, false, {R(99), R(99), R(20)},
                      {"ReinforceStone", "ReinforceStone"}, 10},
        StoneLoopCase{"m scales the chance, and the loop ends once it is below 0", 2.0f, 30, 10, true, {R(70)},
                      {"ReinforceStone"}, 0}),
    test_support::CaseName{});

TEST_F(LootTest, ADropOfAnIdThatNamesNoItemIsSkippedWithAWarning) {
    // The capture has to exist before the drop so that the warning lands in it.
    rt::LogCapture log;
    RecordingSink sink;
    MonsterLoot loot({}, sink);
    loot.Drop(323505, 7);
    EXPECT_TRUE(sink.events.empty());
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "323505"));
}

}  // namespace
}  // namespace game
