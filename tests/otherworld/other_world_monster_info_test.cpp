// The drops of the other worlds' ordinary monsters with scripted rolls: by kind, elite flag,
// difficulty and drop factor; and the potion tier of a tower position.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "otherworld/other_world_monster_info.h"
#include "platform/data/random.h"
#include "support/case_name.h"

namespace game {
namespace {

using Drop = OtherWorldMonsterInfo::Drop;

// A roll in [0, 100) at exactly `percent` (scripted as a position in the range).
double At(double percent) { return percent / 100.0; }

// One row of the table. The draws have to be listed in the order PlanDrops takes them, because the
// script hands them out by position and not by meaning.
struct DropCase {
    const char* name;
    int monType;
    bool elite;
    int difficulty;
    // Drop factor, which widens the chance bands: a roll of 0.19 percent gives nothing at 1.0 but
    // lands in the rarity 1 band at 2.0, where that band ends at 0.2.
    double b;
    std::vector<double> rolls;  // positions in [0, 1] of the draws, in order
    std::vector<int> ints;      // integer draws after the rolls (elite potion, potion counts)
    std::vector<Drop> drops;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DropCase. Without it a failure prints the raw bytes of the row.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class OtherWorldDrops : public ::testing::TestWithParam<DropCase> {};

// Added to every expected equipment id, so 102000 + 7 reads as the first slot, rarity 2, design 7.
constexpr int kDesign = 7;
constexpr int kTier = 3;
// Potion ids written out in full. Both end in the value of kTier, so they have to change together
// with it.
constexpr int kHp = 20003, kMp = 20103;

TEST_P(OtherWorldDrops, FollowTheirKindsTable) {
    const DropCase& c = GetParam();
    // The script must outlive the scoped source below, which makes PlanDrops draw from it until
    // the test body ends.
    rt::ScriptedRandom script;
    for (double u : c.rolls) script.pushUnit(u);
    for (int i : c.ints) script.pushInt(i);
    // A value close to the top of the range, so a draw that falls back to it misses the narrow
    // drop bands.
    script.setFallback(0.999);
    rt::Random::ScopedSource scoped(script);
    EXPECT_EQ(OtherWorldMonsterInfo::PlanDrops(c.monType, c.elite, c.difficulty, c.b, kDesign, kTier), c.drops);
    // Comparing the drops alone would not notice a roll that was skipped, since many scripted
    // rolls drop nothing anyway.
    EXPECT_EQ(script.remaining(), 0u) << "every scripted draw was taken";
}

// The rolls sit just beside the band limits. For a basic monster the fifth roll picks the potion:
// 0.0349 gives HP, 0.0699 gives MP, and 0.07 gives none. Elite specials take four rolls and then
// one integer: 47 gives HP, 50 gives MP, 96 gives both. In the middle boss row the integers 2, 1,
// 1, 2 come back as the counts of the last four potions. The row for 200 sets the elite flag and a
// factor of 3, and still expects an empty list.
INSTANTIATE_TEST_SUITE_P(
    Table, OtherWorldDrops,
    ::testing::Values(
        DropCase{"basic rarity 0 just below 0.05 percent", 0, false, 0, 1.0,
                 {At(0.0499), At(0.0999), At(50), At(50), At(50)},
                 {},
                 {{100000 + kDesign, 1, true}, {201000 + kDesign, 1, true}}},
        DropCase{"basic nothing at 0.1 percent", 0, false, 0, 1.0, {At(0.1), At(0.1), At(0.1), At(0.1), At(0.07)}, {}, {}},
        DropCase{"basic HP potion below 0.035 percent", 0, false, 0, 1.0, {At(50), At(50), At(50), At(50), At(0.0349)}, {},
                 {{kHp, 1, false}}},
        DropCase{"basic MP potion below 0.07 percent", 0, false, 0, 1.0, {At(50), At(50), At(50), At(50), At(0.0699)}, {},
                 {{kMp, 1, false}}},
        DropCase{"basic drop factor doubles the chances", 0, false, 0, 2.0, {At(0.19), At(50), At(50), At(50), At(50)}, {},
                 {{101000 + kDesign, 1, true}}},
        DropCase{"special weapon rarity 2 band", 1, false, 0, 1.0, {At(2.11), At(50), At(50), At(50), At(50)}, {},
                 {{102000 + kDesign, 1, true}}},
        DropCase{"special MP potion", 1, false, 0, 1.0, {At(50), At(50), At(50), At(50), At(0.39)}, {}, {{kMp, 1, false}}},
        DropCase{"elite special at difficulty 0 always a potion", 1, true, 0, 1.0, {At(7.0), At(50), At(50), At(50)}, {50},
                 {{100000 + kDesign, 1, true}, {kMp, 1, false}}},
        DropCase{"elite special both potions from 96", 2, true, 7, 1.0, {At(99), At(99), At(99), At(99)}, {96},
                 {{kHp, 1, false}, {kMp, 1, false}}},
        DropCase{"elite special HP potion below 48", 2, true, 3, 1.0, {At(99), At(1.3), At(99), At(99)}, {47},
                 {{200000 + kDesign, 1, true}, {kHp, 1, false}}},
        DropCase{"middle boss at difficulty 0", 100, false, 0, 1.0, {At(3.9), At(4.0), At(99), At(99), At(0.5), At(1.9)},
                 {2, 1, 1, 2},
                 {{102000 + kDesign, 1, true},
                  {302000 + kDesign, 1, true},
                  {322000 + kDesign, 1, true},
                  {kHp, 1, false},
                  {kMp, 1, false},
                  {kHp, 2, false},
                  {kMp, 1, false},
                  {kHp, 1, false},
                  {kMp, 2, false}}},
        DropCase{"200 and above drops no items", 200, true, 0, 3.0, {}, {}, {}}),
    test_support::CaseName{});

// The three numbers are plain ints in the order tower, difficulty, tier, so a swapped pair still
// compiles.
struct TierCase {
    const char* name;
    int tower, difficulty, tier;
};
void PrintTo(const TierCase& c, std::ostream* os) { *os << c.name; }
class PotionTiers : public ::testing::TestWithParam<TierCase> {};
TEST_P(PotionTiers, FollowTheTowerPosition) {
    EXPECT_EQ(OtherWorldMonsterInfo::PotionTier(GetParam().tower, GetParam().difficulty), GetParam().tier);
}
// The tower where the tier steps up depends on the difficulty: at difficulty 2 it lies between 5
// and 6, at difficulty 1 between 9 and 10.
INSTANTIATE_TEST_SUITE_P(Table, PotionTiers,
                         ::testing::Values(TierCase{"normal low tower", 2, 0, 0}, TierCase{"normal middle", 3, 0, 1},
                                           TierCase{"normal high", 9, 0, 2}, TierCase{"nightmare low", 1, 1, 2},
                                           TierCase{"nightmare middle", 9, 1, 3}, TierCase{"nightmare high", 10, 1, 4},
                                           TierCase{"hell", 5, 2, 4}, TierCase{"hell high", 6, 2, 5},
                                           TierCase{"challenge", 0, 3, 5}, TierCase{"transcendence high", 12, 4, 7},
                                           TierCase{"mythic", 0, 8, 7}, TierCase{"mythic high", 6, 6, 8}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game
