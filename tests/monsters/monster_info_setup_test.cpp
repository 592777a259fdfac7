// The set-up of a monster for the current stage: SetMonster as one table over the type bands,
// difficulties, elites, towers and other worlds (the stage position injected), the scaled
// monster level and the item levels of drops.
//
// The expected values were worked out from the set-up rules separately (double arithmetic,
// truncation toward zero), not read back from the code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monster_test_world.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::MonsterWorld;

// Sets up monsters at fixed stage positions and compares the results with tables of constants.
// Each set-up case supplies a position and at most one random draw, and both must be in place
// before SetMonster runs, because it consumes them. The level raise by difficulty is then tested
// alone, with its experience factor, and after it the item level rules that build on raised
// levels. Those rules take different parameters, so small adapters give them one signature and a
// single table can drive them all.
struct Roll {
    enum Kind { None, Unit, Int } kind = None;
    double value = 0.0;
};
// For types whose set-up must not draw for Zirl, so nothing is queued.
constexpr Roll NoRoll{};
constexpr Roll UnitRoll(double u) { return {Roll::Unit, u}; }
// An integer draw is kept as a double because Roll has a single value field. The conversion is
// exact for every int, so casting back before queuing loses nothing.
constexpr Roll IntRoll(int v) { return {Roll::Int, static_cast<double>(v)}; }

// The large amounts are decimal text because many exceed 64 bits: the health of boss 351 at level
// 2044 has 34 digits. They are compared with toString(), so every digit counts.
struct Expected {
    int level;
    int difficultItem;
    const char* maxHP;
    const char* power;
    const char* gold;  // nullptr: not asserted (the mythic transition scales apply)
    const char* exp;
    int zirl;          // -1: not asserted
    bool itemDrop;
    float aniSpeed;
};

// The inputs are the stage's own level and difficulty, while expect holds what the monster ends up
// with. The two can differ: type 304 at level 20 and difficulty 0 becomes level 35 with difficulty
// 2.
struct SetUpCase {
    const char* name;
    int monType;
    int stageLevel;
    int difficulty;
    bool elite;
    bool haveItem;
    bool otherWorld;
    Roll zirlRoll;  // the one draw of the Zirl roll, when the set-up makes it
    Expected expect;
};

class SetMonsterTable : public ::testing::TestWithParam<SetUpCase> {};

// The tower the injected position stands in; types 203 and 204 take it as theirs.
constexpr int kInjectedTower = 9;

TEST_P(SetMonsterTable, SetsStatsRewardsLookAndBehaviour) {
    const SetUpCase& c = GetParam();
    MonsterWorld mw;
    // The starting health of 50 is an input for type 400, which scales what it already holds and
    // ends at 166.
    MonsterInfo& m = *mw.AddMonster(c.monType, 50);
    // Unit and integer draws are queued by different calls, so the kind has to match the draw that
    // the type makes: type 0 uses a unit roll, types 1 to 3 an integer one.
    if (c.zirlRoll.kind == Roll::Unit) mw.w.random.pushUnit(c.zirlRoll.value);
    if (c.zirlRoll.kind == Roll::Int) mw.w.random.pushInt(static_cast<int>(c.zirlRoll.value));
    // With the position injected, the stage manager's tower plays no part in the level or
    // difficulty. Its third field is the tower that types 203 and 204 must report.
    m.stagePositionOverride = MonsterInfo::StagePosition{c.stageLevel, c.difficulty, kInjectedTower, c.otherWorld};
    m.SetMonster(c.elite, c.haveItem);

    const Expected& e = c.expect;
    EXPECT_EQ(m.level, e.level);
    EXPECT_EQ(m.difficultItem, e.difficultItem);
    EXPECT_EQ(m.maxHP.toString(), e.maxHP);
    // A set-up monster starts its life at full health, whatever it had before.
    EXPECT_EQ(m.curHP, m.maxHP);
    EXPECT_EQ(m.amountPower.toString(), e.power);
    // A null or negative expectation skips the check, which the rows from difficulty 7 up use for
    // rewards.
    if (e.gold) {
        EXPECT_EQ(m.haveGolds.toString(), e.gold);
    }
    if (e.exp) {
        EXPECT_EQ(m.haveExps.toString(), e.exp);
    }
    if (e.zirl >= 0) {
        EXPECT_EQ(m.haveZirls, e.zirl);
    }
    EXPECT_EQ(m.itemDrop, e.itemDrop);
    EXPECT_TRUE(m.IsAlive());
    EXPECT_EQ(mw.w.random.remaining(), 0u) << "the Zirl roll is drawn exactly when the band has one";
    // The behaviour pointer is used on the next line, so a null has to end the test here.
    ASSERT_NE(m.mAction, nullptr);
    EXPECT_FLOAT_EQ(m.mAction->aniSpeed, e.aniSpeed);
    // Comparing the whole log shows that one set-up reaches the behaviour exactly once.
    EXPECT_EQ(mw.log, std::vector<std::string>{"SetMonsterAction(true)"});
    EXPECT_EQ(m.monTower, c.monType == 203 || c.monType == 204 ? kInjectedTower : 0);
    // Look and size are checked only up to type 99, which takes in the negative type. An elite
    // there wears its own material and is 1.14 times as wide.
    if (c.monType <= 99) {
        EXPECT_EQ(MonsterWorld::BodyMaterial(m), c.elite ? MonsterInfo::EliteMatPath : MonsterInfo::NormalMatPath);
        EXPECT_FLOAT_EQ(m.transform().localScale().x, c.elite ? 1.14f : 1.0f);
    }
}

// Unit rolls count as percent: 0.011 is 1.1, below 1.2, and gives a Zirl, while 0.0131 is 1.31,
// just above 1.3 at difficulty 1, and gives none. Integer rolls must be strictly below their
// limit, so 22 misses at 2 * 1 + 20. An elite basic monster has three times the health and twice
// the power: 49 becomes 147 and 5 becomes 10. Boss 351 at level 900 ends at 2044, which is 45
// above the scaled level's cap of 1999, so its bonus is added after the cap.
const SetUpCase kSetUpCases[] = {
    {"Basic monster on the first floor", 0, 1, 0, false, true, false, UnitRoll(0.5), {1, 0, "49", "5", "1", "2", 0, true, 1.1f}},
    {"Basic monster Zirl roll below 1.2", 0, 1, 0, false, true, false, UnitRoll(0.011), {1, 0, "49", "5", "1", "2", 1, true, 1.1f}},
    {"Basic monster Zirl roll just above 1.3 at difficulty 1", 0, 40, 1, false, true, false, UnitRoll(0.0131), {40, 1, "32901", "819", "129", "227", 0, true, 1.1f}},
    {"Difficulty 3 level 204 to 209", 0, 204, 3, false, true, false, UnitRoll(0.5), {209, 3, "53912251720", "17974289", "1011852", "4832270", 0, true, 1.26f}},
    {"Difficulty 4 level 272 to 295", 0, 272, 4, false, true, false, UnitRoll(0.5), {295, 4, "4331886422118", "170469140", "5504331", "65504023", 0, true, 1.34f}},
    {"Difficulty 5 level 340 to 436", 0, 340, 5, false, true, false, UnitRoll(0.5), {436, 5, "1006115125671436", "1459743174", "38057209", "1586792560", 0, true, 1.42f}},
    {"Difficulty 6 level 408 to 635", 0, 408, 6, false, true, false, UnitRoll(0.5), {635, 6, "321498193660592704", "9221554759", "187887397", "17866588279", 0, true, 1.5f}},
    {"Difficulty 8 level 606 to 1334", 0, 606, 8, false, true, false, UnitRoll(0.5), {1334, 8, "2721362855552142054260736", "757802953290", nullptr, nullptr, -1, true, 1.69f}},
    {"Type 4 is ten levels up and gives nothing", 4, 30, 1, false, true, false, NoRoll, {40, 1, "103654", "2889", "0", "0", 0, false, 1.2f}},
    {"Type 5 is ten levels up and gives nothing", 5, 30, 1, false, true, false, NoRoll, {40, 1, "78613", "2500", "0", "0", 0, false, 1.2f}},
    {"Other ordinary type gives nothing", 8, 10, 0, false, true, false, NoRoll, {10, 0, "884", "52", "0", "0", 0, false, 1.2f}},
    {"Negative type", -1, 10, 0, false, true, false, NoRoll, {10, 0, "884", "52", "0", "0", 0, false, 1.25f}},
    {"Special type 1 Zirl roll below difficulty plus 6", 1, 10, 0, false, true, false, IntRoll(5), {10, 0, "954", "52", "59", "56", 1, true, 1.2f}},
    {"Elite special type 2 Zirl roll at 2d plus 20", 2, 100, 1, true, true, false, IntRoll(22), {100, 1, "40883847", "122150", "146688", "254328", 0, true, 1.548f}},
    {"Elite basic monster", 0, 1, 0, true, true, false, UnitRoll(0.5), {1, 0, "147", "10", "6", "12", 0, true, 1.32f}},
    {"Basic monster without rewards", 0, 1, 0, false, false, false, NoRoll, {1, 0, "49", "5", "0", "0", 0, false, 1.1f}},
    {"Type 3 health is the exact 10 to the 22", 3, 1, 0, false, true, false, IntRoll(99), {1, 0, "10623316320000000655360", "1007899200000", "12", "10", 0, true, 1.2f}},
    {"Elite type 3 at difficulty 2", 3, 150, 2, true, true, false, IntRoll(99), {150, 2, "12115801916094963123996327936", "10101708440756856", "2416764", "5432550", 0, true, 1.656f}},
    {"Grim reaper 304 at difficulty 0 acts as 2", 304, 20, 0, false, true, false, NoRoll, {35, 2, "2745748", "2141", "46996", "46511", 70, true, 1.0f}},
    {"Grim reaper 306 at difficulty 1 acts as 2", 306, 90, 1, false, true, false, NoRoll, {105, 2, "1328158742", "156005", "2412880", "3107453", 70, true, 1.0f}},
    {"Grim reaper 305 at difficulty 2", 305, 150, 2, false, true, false, NoRoll, {165, 2, "114415780276", "5124465", "43636119", "61505126", 70, true, 1.0f}},
    {"Difficulty 7 tower monster health scaled down", 0, 480, 7, false, true, false, UnitRoll(0.5), {917, 7, "174466086291228393472", "64613835568", nullptr, nullptr, -1, true, 1.66f}},
    {"Difficulty 7 in an other world keeps its health", 0, 480, 7, false, true, true, UnitRoll(0.5), {917, 7, "614528376640205488128", "64613835568", nullptr, nullptr, -1, true, 1.66f}},
    {"Difficulty 8 tower monster health scaled down", 2, 560, 8, false, true, false, IntRoll(99), {1219, 8, "234942766860948505362432", "496828181152", nullptr, nullptr, -1, true, 1.84f}},
    {"Difficulty 7 elite basic monster", 0, 480, 7, true, true, false, UnitRoll(0.5), {917, 7, "523398258873685245952", "129227671136", nullptr, nullptr, -1, true, 2.075f}},
    {"Difficulty 7 tower lord keeps its health", 301, 480, 7, false, true, false, NoRoll, {922, 7, "30636527360587300077568", "268923842233", nullptr, nullptr, 130, true, 1.0f}},
    {"Middle boss 101", 101, 50, 0, false, true, false, NoRoll, {50, 0, "795436", "3220", "33318", "28397", 22, true, 1.25f}},
    {"Middle boss without items keeps experience", 150, 50, 0, false, false, false, NoRoll, {50, 0, "828573", "3661", "0", "31487", 0, false, 1.0f}},
    {"Boss 203 takes the current tower", 203, 100, 1, false, true, false, NoRoll, {100, 1, "130377447", "128146", "1734627", "1415163", 45, true, 1.0f}},
    {"Strong boss 351 at difficulty 3 acts as 6", 351, 230, 3, false, true, false, NoRoll, {286, 6, "1235001213720703", "2564354150", "9806973435", "87706129050", 120, true, 1.0f}},
    {"Slime dungeon boss 390", 390, 100, 2, false, true, false, NoRoll, {105, 2, "304856705", "197947", "2197264", "2842639", 40, true, 1.0f}},
    {"Scaled level below 0 reads the first table entry", 0, 1, 6, false, true, false, UnitRoll(0.5), {-382, 6, "134303386569660016", "16984", nullptr, nullptr, -1, true, 1.1f}},
    {"Level above the table reads its last entry", 351, 900, 8, false, true, false, NoRoll, {2044, 8, "3921341870488211062741621960343552", "13135826075916", nullptr, nullptr, 140, true, 1.0f}},
    {"Type 400 scales what it holds", 400, 10, 0, false, true, false, NoRoll, {10, 0, "166", "6", "0", "0", 0, true, 1.0f}},
};

// CaseName turns each row's name into the test's name, so names must stay unique within a table or
// the suite fails to register.
INSTANTIATE_TEST_SUITE_P(Bands, SetMonsterTable, ::testing::ValuesIn(kSetUpCases), test_support::CaseName{});

// The experience factor of the raised level, from the unclamped level.
struct ScaledLevelCase {
    const char* name;
    int level;
    int difficulty;
    int scaled;
    // The factor is expected even where the level is capped, so the two columns do not always
    // match the same level.
    double expMul;
};

class ScaledLevel : public ::testing::TestWithParam<ScaledLevelCase> {};

// The using declaration puts the inherited rule in this struct's public part, so the test can call
// it without creating a monster.
struct LevelRules : MonsterInfo {
    using MonsterInfo::GetScaledMonsterLevel;
};

TEST_P(ScaledLevel, RaisesTheLevelByDifficulty) {
    const ScaledLevelCase& c = GetParam();
    // No row expects a factor of 0, so starting from 0 exposes a rule that forgets to write its
    // output argument.
    double expMul = 0.0;
    EXPECT_EQ(LevelRules::GetScaledMonsterLevel(c.level, c.difficulty, expMul), c.scaled);
    EXPECT_NEAR(expMul, c.expMul, 1e-9);
}

// Up to difficulty 2 the level passes through with a factor of 1. Level 900 at difficulty 8 would
// be 2069; the level is cut to 1999, but the factor of 18.535 still comes from 2069. There is no
// cut at the bottom, so level 1 at difficulty 6 gives -382 and a negative factor, and a caller
// that indexes a table with the level has to handle that itself.
INSTANTIATE_TEST_SUITE_P(Rows, ScaledLevel,
                         ::testing::Values(ScaledLevelCase{"Difficulty 2 keeps the level", 150, 2, 150, 1.0},
                                           ScaledLevelCase{"Difficulty 3", 204, 3, 209, 1.045},
                                           ScaledLevelCase{"Difficulty 4", 272, 4, 295, 1.2645},
                                           ScaledLevelCase{"Difficulty 5", 340, 5, 436, 2.44},
                                           ScaledLevelCase{"Difficulty 6", 408, 6, 635, 4.405},
                                           ScaledLevelCase{"Difficulty 8", 606, 8, 1334, 11.92},
                                           ScaledLevelCase{"Clamped to 1999, factor from 2069", 900, 8, 1999, 18.535},
                                           ScaledLevelCase{"No lower clamp", 1, 6, -382, -4.745}),
                         test_support::CaseName{});

// Item levels of drops, for shops, quests, portals and drop previews.
struct DropLevelCase {
    const char* name;
    // A plain function pointer taking level and difficulty. Rules with a third argument are
    // wrapped below, with that argument fixed.
    int (*rule)(int, int);
    int stageLevel;
    int difficulty;
    int itemLevel;
};

class DropItemLevel : public ::testing::TestWithParam<DropLevelCase> {};

TEST_P(DropItemLevel, FollowsTheScaledLevel) {
    const DropLevelCase& c = GetParam();
    EXPECT_EQ(c.rule(c.stageLevel, c.difficulty), c.itemLevel);
}

// The third argument is added to the scaled level before the item level is worked out, so level
// 100 with an offset of 3 gives 103.
int Stage(int level, int d) { return MonsterInfo::GetStageDropItemLevel(level, d, 3); }
int Tower(int level, int d) { return MonsterInfo::GetTowerDropItemLevel(level, d); }
int Demon(int level, int d) { return MonsterInfo::GetDemonRealmDropItemLevel(level, d); }
// The third argument selects the world, and each world has its own offset: 14 adds nothing, so
// level 100 stays 100.
int SlimeWorld(int level, int d) { return MonsterInfo::GetSpecialDungeonDropItemLevel(level, d, 14); }
int World6(int level, int d) { return MonsterInfo::GetSpecialDungeonDropItemLevel(level, d, 6); }
int World7(int level, int d) { return MonsterInfo::GetSpecialDungeonDropItemLevel(level, d, 7); }
int World8(int level, int d) { return MonsterInfo::GetSpecialDungeonDropItemLevel(level, d, 8); }
int World9(int level, int d) { return MonsterInfo::GetSpecialDungeonDropItemLevel(level, d, 9); }
// Zero stands for a world without an offset of its own, which falls back to 5 levels up.
int World0(int level, int d) { return MonsterInfo::GetSpecialDungeonDropItemLevel(level, d, 0); }
// This rule takes a monster's level as it is and does not raise it again, so difficulty 8 leaves
// 250 unraised.
int ByLevel(int level, int d) { return MonsterInfo::GetDropItemLevel(level, d); }

// Up to 200 the item level equals the level. Just above, it grows by half a level: 250 gives 200 +
// 50 / 2 = 225. That does not hold further up, where level 680 gives 362 and not 440.
INSTANTIATE_TEST_SUITE_P(
    Rules, DropItemLevel,
    ::testing::Values(DropLevelCase{"Stage with an offset", Stage, 100, 0, 103},
                      DropLevelCase{"Stage at difficulty 3", Stage, 204, 3, 206},  // 209 + 3 -> 200 + 12 / 2
                      DropLevelCase{"Tower one level down", Tower, 100, 0, 99},
                      DropLevelCase{"Demon realm 45 levels up", Demon, 408, 6, 362},  // 680: a = 133
                      DropLevelCase{"Slime world no offset", SlimeWorld, 100, 0, 100},
                      DropLevelCase{"Other world 6", World6, 100, 0, 110},
                      DropLevelCase{"Other world 7", World7, 100, 0, 125},
                      DropLevelCase{"Other world 8", World8, 100, 0, 115},
                      DropLevelCase{"Other world 9", World9, 100, 0, 130},
                      DropLevelCase{"Any other world", World0, 100, 0, 105},
                      DropLevelCase{"Monster level ignores the difficulty", ByLevel, 250, 8, 225}),
    test_support::CaseName{});

}  // namespace
}  // namespace game
