// The upgrade costs of the black-dragon traces, boss relics, slime artifacts and shining stone,
// late artifacts and demon relics, and elemental energies: exact lists at the edges of every
// schedule, the shape every one of these rows keeps, and what their families share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "artifacts/artifact_manager.h"
#include "artifacts/artifact_table.h"
#include "support/case_name.h"

namespace game {
namespace {

using Entries = std::vector<std::pair<int, int>>;  // item, count

// Zirl is asked for as an ordinary entry under this id, so its amount sits in the same num field
// as a material count. The tests below tell the two apart by comparing e.item with this constant,
// or by taking the last entry of a list.
constexpr int kCostsBZirl = 10007;
// No expected list contains this id. It serves the shape test, which rejects any entry that asks
// for gold.
constexpr int kCostsBGold = 10006;

// The lambda runs on the first call and the result lives in a function-local static, so all tests
// of the process read one table that is built once. The rows are value-initialised before Build
// fills them, so whatever Build leaves alone is zero or empty rather than indeterminate. Handing
// out a const reference keeps one test from changing what the next one reads.
const artifact_table::Rows& CostTable() {
    static const artifact_table::Rows rows = [] {
        artifact_table::Rows built{};
        artifact_table::Build(built);
        return built;
    }();
    return rows;
}

// artNum is used directly as the index, with no range check of its own here, so callers must pass
// a row number that exists. The cast would turn a negative number into a huge index.
const ArtifactManager::ArtifactMatInfo& RowOf(int artNum) {
    return CostTable()[static_cast<std::size_t>(artNum)];
}

// List `list` of row `artNum` as (item, count) pairs; empty when the row has no such list.
Entries CostsBListOf(int artNum, int list) {
    // Copying into plain pairs lets a whole list be compared with == and printed by gtest when it
    // differs. Entry order is kept, because the tests rely on Zirl being the last pair.
    Entries out;
    const auto& lists = RowOf(artNum).needsItems;
    // An index equal to the number of lists already counts as absent: a row with three lists
    // returns an empty result for list 3. A list that exists but holds nothing would look the same
    // here; the shape test separates the two by checking the number of lists and that each has at
    // least one entry.
    if (list < 0 || static_cast<std::size_t>(list) >= lists.size()) return out;
    for (const auto& e : lists[static_cast<std::size_t>(list)]) out.emplace_back(e.item, e.num);
    return out;
}

// `count` of each stone from `first` to `last` (ids, ascending), then `zirl` Zirl.
Entries StoneBlock(int first, int last, int count, int zirl) {
    // Both ends belong to the block. StoneBlock(10200, 10205, 300, 1500) gives six pairs with
    // count 300, then (10007, 1500), seven entries in all. If first were above last, only the Zirl
    // entry would remain.
    Entries out;
    for (int id = first; id <= last; ++id) out.emplace_back(id, count);
    out.emplace_back(kCostsBZirl, zirl);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Exact lists

struct SpotCase {
    // Passed with the case to test_support::CaseName, which supplies the test's name. gtest
    // demands distinct names within one instantiation, so two cases must not share a label.
    const char* name;
    // Index into the cost table, the same number RowOf takes.
    int row;
    // Zero-based, so the last list of a three-list row is 2. A value one past the last list is
    // used on purpose to state where the row ends.
    int list;
    // The complete expected list in table order. Left empty, it says that the row has no list with
    // that index.
    Entries entries;
};

// The fixture holds no state; every case goes through the shared table by way of CostsBListOf.
class ArtifactCostsBSpot : public ::testing::TestWithParam<SpotCase> {};

// The vectors are compared as a whole, so a swapped order, an extra entry or a missing one fails
// just as a wrong count does.
TEST_P(ArtifactCostsBSpot, ListHoldsExactlyTheseEntries) {
    const SpotCase& c = GetParam();
    EXPECT_EQ(CostsBListOf(c.row, c.list), c.entries) << "row " << c.row << ", list " << c.list;
}

// Each case pins one list by value, while the row tests further down check the relations between
// lists. Some trace lists are spelled out pair by pair and others come from StoneBlock, so both
// spellings meet the same table. The cases named "has no list" use the index just past the end:
// row 95 has lists 0 to 2, so asking for list 3 must give an empty result. A change to an amount
// in the table has to be repeated here if its list is among these cases.
INSTANTIATE_TEST_SUITE_P(
    Table, ArtifactCostsBSpot,
    ::testing::Values(
        // Black-dragon traces
        SpotCase{"BlackDragonTrace1 list 0", 21, 0,
                 {{10200, 100}, {10201, 100}, {10202, 100}, {10203, 100}, {10204, 100}, {10205, 100}, {kCostsBZirl, 300}}},
        SpotCase{"BlackDragonTrace1 list 2", 21, 2, StoneBlock(10200, 10205, 300, 1500)},
        SpotCase{"BlackDragonTrace2 list 1", 22, 1,
                 {{10206, 200}, {10207, 200}, {10208, 200}, {10209, 200}, {10210, 200}, {10211, 200}, {10212, 200},
                  {kCostsBZirl, 900}}},
        SpotCase{"BlackDragonTrace3 list 0", 23, 0, StoneBlock(10213, 10218, 100, 1000)},
        SpotCase{"BlackDragonTrace4 list 2", 24, 2, StoneBlock(10219, 10225, 300, 4500)},
        SpotCase{"BlackDragonTrace5 list 1", 25, 1, StoneBlock(10226, 10231, 300, 8000)},
        SpotCase{"BlackDragonTrace6 list 0", 26, 0, StoneBlock(10232, 10238, 150, 5000)},
        SpotCase{"BlackDragonTrace7 list 2", 27, 2, StoneBlock(10239, 10244, 600, 24000)},
        SpotCase{"BlackDragonTrace8 list 0", 40, 0, StoneBlock(10245, 10251, 300, 15000)},
        SpotCase{"BlackDragonTrace9 list 0", 48, 0, StoneBlock(10252, 10264, 300, 120000)},
        SpotCase{"BlackDragonTrace9 list 2", 48, 2, StoneBlock(10252, 10264, 800, 180000)},
        SpotCase{"BlackDragonTrace10 list 1", 63, 1, StoneBlock(10265, 10277, 600, 250000)},
        SpotCase{"BlackDragonTrace11 list 0", 68, 0, StoneBlock(10278, 10290, 600, 350000)},
        SpotCase{"BlackDragonTrace12 list 2", 73, 2, StoneBlock(10291, 10303, 1200, 800000)},
        SpotCase{"BlackDragonTrace13 list 0", 95, 0, StoneBlock(10304, 10316, 600, 900000)},
        SpotCase{"BlackDragonTrace13 list 2", 95, 2,
                 {{10304, 1200}, {10305, 1200}, {10306, 1200}, {10307, 1200}, {10308, 1200}, {10309, 1200},
                  {10310, 1200}, {10311, 1200}, {10312, 1200}, {10313, 1200}, {10314, 1200}, {10315, 1200},
                  {10316, 1200}, {kCostsBZirl, 1300000}}},
        SpotCase{"BlackDragonTrace13 has no list 3", 95, 3, {}},
        // Boss relics
        SpotCase{"WingCrystal list 0", 32, 0, {{13004, 1}, {kCostsBZirl, 20000}}},
        SpotCase{"MoonCrystal list 2", 33, 2, {{13005, 7}, {kCostsBZirl, 60000}}},
        SpotCase{"MagicStone list 0", 34, 0, {{13006, 1}, {kCostsBZirl, 30000}}},
        SpotCase{"DimensionCube list 1", 35, 1, {{13007, 3}, {kCostsBZirl, 50000}}},
        SpotCase{"DragonShield list 2", 36, 2, {{13008, 7}, {kCostsBZirl, 90000}}},
        SpotCase{"DragonShield has no list 3", 36, 3, {}},
        SpotCase{"MagicGlasses list 0", 37, 0, {{13009, 1}, {kCostsBZirl, 80000}}},
        SpotCase{"MagicGlasses list 1", 37, 1, {{13009, 2}, {kCostsBZirl, 100000}}},
        SpotCase{"MagicGlasses list 2", 37, 2, {{13009, 5}, {kCostsBZirl, 150000}}},
        SpotCase{"MagicGlasses list 3", 37, 3, {{13009, 10}, {kCostsBZirl, 300000}}},
        SpotCase{"MagicGlasses has no list 4", 37, 4, {}},
        SpotCase{"CoreOfDarkOverlord list 0", 38, 0, {{13010, 1}, {kCostsBZirl, 60000}}},
        SpotCase{"CoreOfDarkOverlord list 4", 38, 4, {{13010, 10}, {kCostsBZirl, 200000}}},
        SpotCase{"TreasureOfDeath list 4", 39, 4, {{13011, 10}, {kCostsBZirl, 150000}}},
        SpotCase{"DragonsFang list 0", 42, 0, {{13013, 1}, {kCostsBZirl, 80000}}},
        SpotCase{"DragonsHorn list 2", 43, 2, {{13014, 5}, {kCostsBZirl, 140000}}},
        SpotCase{"DragonsScale list 3", 44, 3, {{13015, 7}, {kCostsBZirl, 180000}}},
        SpotCase{"DragonsCore list 4", 45, 4, {{13016, 10}, {kCostsBZirl, 260000}}},
        SpotCase{"DarknessEye list 1", 51, 1, {{13017, 3}, {kCostsBZirl, 80000}}},
        SpotCase{"AncientTriangle list 4", 52, 4, {{13018, 10}, {kCostsBZirl, 300000}}},
        SpotCase{"CupOfDeath list 2", 53, 2, {{13019, 5}, {kCostsBZirl, 120000}}},
        SpotCase{"BookOfDeath list 4", 54, 4, {{13020, 10}, {kCostsBZirl, 220000}}},
        SpotCase{"CrownOfDeath list 0", 55, 0, {{13021, 1}, {kCostsBZirl, 100000}}},
        SpotCase{"CupOfDarkOverLord list 1", 56, 1, {{13022, 3}, {kCostsBZirl, 100000}}},
        SpotCase{"FeatherOfDarkOverLord list 4", 57, 4, {{13023, 10}, {kCostsBZirl, 260000}}},
        SpotCase{"AncientTreasure list 0", 59, 0, {{13024, 1}, {kCostsBZirl, 200000}}},
        SpotCase{"BloodCrystal list 4", 60, 4, {{13025, 10}, {kCostsBZirl, 600000}}},
        SpotCase{"HornOfDarkOverlord list 3", 61, 3, {{13026, 7}, {kCostsBZirl, 600000}}},
        SpotCase{"BookOfSoul list 4", 62, 4, {{13027, 10}, {kCostsBZirl, 750000}}},
        SpotCase{"AncientOfMask list 0", 64, 0, {{13028, 1}, {kCostsBZirl, 500000}}},
        SpotCase{"EyeOfDeath list 4", 65, 4, {{13029, 10}, {kCostsBZirl, 900000}}},
        SpotCase{"SoulOfDarkOverLord list 0", 66, 0, {{13030, 1}, {kCostsBZirl, 400000}}},
        SpotCase{"MagicBallOfDark list 4", 67, 4, {{13031, 10}, {kCostsBZirl, 800000}}},
        SpotCase{"AncientJewel list 1", 69, 1, {{13032, 3}, {kCostsBZirl, 900000}}},
        SpotCase{"AncientJewel list 2 below list 1", 69, 2, {{13032, 5}, {kCostsBZirl, 700000}}},
        SpotCase{"RuneOfDeath list 2 below list 1", 70, 2, {{13033, 5}, {kCostsBZirl, 700000}}},
        SpotCase{"EyeOfDarkOverLord list 2 below list 1", 71, 2, {{13034, 5}, {kCostsBZirl, 700000}}},
        SpotCase{"EyeOfDarkOverLord list 3", 71, 3, {{13034, 7}, {kCostsBZirl, 1100000}}},
        SpotCase{"EyeOfDemonDragon list 0", 72, 0, {{13035, 1}, {kCostsBZirl, 700000}}},
        SpotCase{"EyeOfDemonDragon list 2 below list 1", 72, 2, {{13035, 5}, {kCostsBZirl, 700000}}},
        SpotCase{"EyeOfDemonDragon list 4", 72, 4, {{13035, 10}, {kCostsBZirl, 1300000}}},
        SpotCase{"EyeOfDemonDragon has no list 5", 72, 5, {}},
        // Slime artifacts and the shining stone
        SpotCase{"SlimeArtifact00 list 0", 74, 0, {{13036, 1}, {kCostsBZirl, 2000}}},
        SpotCase{"SlimeArtifact00 list 2", 74, 2, {{13036, 10}, {kCostsBZirl, 15000}}},
        SpotCase{"SlimeArtifact01 list 1", 75, 1, {{13037, 5}, {kCostsBZirl, 10000}}},
        SpotCase{"SlimeArtifact07 list 1", 81, 1, {{13043, 5}, {kCostsBZirl, 160000}}},
        SpotCase{"SlimeArtifact10 list 0", 84, 0, {{13046, 1}, {kCostsBZirl, 150000}}},
        SpotCase{"SlimeArtifact14 list 2", 88, 2, {{13050, 10}, {kCostsBZirl, 650000}}},
        SpotCase{"SlimeArtifact15 list 2", 89, 2, {{13051, 10}, {kCostsBZirl, 750000}}},
        SpotCase{"SlimeArtifact16 list 0", 96, 0, {{13052, 1}, {kCostsBZirl, 300000}}},
        SpotCase{"SlimeArtifact16 list 1", 96, 1, {{13052, 5}, {kCostsBZirl, 500000}}},
        SpotCase{"SlimeArtifact17 list 0", 97, 0, {{13053, 1}, {kCostsBZirl, 300000}}},
        SpotCase{"SlimeArtifact17 list 2", 97, 2, {{13053, 10}, {kCostsBZirl, 750000}}},
        SpotCase{"SlimeArtifact17 has no list 3", 97, 3, {}},
        SpotCase{"ShiningStone list 0", 90, 0, {{13900, 3}}},
        SpotCase{"ShiningStone list 1", 90, 1, {{13900, 10}}},
        SpotCase{"ShiningStone list 2", 90, 2, {{13900, 30}}},
        SpotCase{"ShiningStone list 3", 90, 3, {{13900, 50}}},
        SpotCase{"ShiningStone list 4", 90, 4, {{13900, 100}}},
        SpotCase{"ShiningStone has no list 5", 90, 5, {}},
        // Late artifacts and demon relics
        SpotCase{"AncientWings list 0", 91, 0, {{13056, 1}, {kCostsBZirl, 800000}}},
        SpotCase{"AncientWings list 4", 91, 4, {{13056, 10}, {kCostsBZirl, 1800000}}},
        SpotCase{"CrownOfDarkOverLord list 2", 92, 2, {{13057, 5}, {kCostsBZirl, 1200000}}},
        SpotCase{"MarkOfDeath list 3", 93, 3, {{13058, 7}, {kCostsBZirl, 1500000}}},
        SpotCase{"BreathOfDemonDragon list 1", 94, 1, {{13059, 3}, {kCostsBZirl, 1000000}}},
        SpotCase{"BreathOfDemonDragon list 4", 94, 4, {{13059, 10}, {kCostsBZirl, 1800000}}},
        SpotCase{"BreathOfDemonDragon has no list 5", 94, 5, {}},
        SpotCase{"DemonRelicBlackMoon list 0", 98, 0, {{13400, 1}, {kCostsBZirl, 600000}}},
        SpotCase{"DemonRelicBlackMoon list 5", 98, 5, {{13400, 15}, {kCostsBZirl, 1150000}}},
        SpotCase{"DemonRelicBlackMoon list 9", 98, 9, {{13400, 40}, {kCostsBZirl, 1800000}}},
        SpotCase{"DemonRelicBloodshadow list 0", 99, 0, {{13401, 1}, {kCostsBZirl, 750000}}},
        SpotCase{"DemonRelicBloodshadow list 6", 99, 6, {{13401, 20}, {kCostsBZirl, 1650000}}},
        SpotCase{"DemonRelicBloodshadow list 9", 99, 9, {{13401, 40}, {kCostsBZirl, 2100000}}},
        SpotCase{"DemonRelicCrimsonLotus list 0", 100, 0, {{13402, 1}, {kCostsBZirl, 900000}}},
        SpotCase{"DemonRelicCrimsonLotus list 4", 100, 4, {{13402, 10}, {kCostsBZirl, 1800000}}},
        SpotCase{"DemonRelicCrimsonLotus list 9", 100, 9, {{13402, 40}, {kCostsBZirl, 3300000}}},
        SpotCase{"DemonRelicCrimsonLotus has no list 10", 100, 10, {}},
        SpotCase{"DemonRealmEssence list 0", 101, 0, {{13403, 1}, {kCostsBZirl, 600000}}},
        SpotCase{"DemonRealmEssence list 7", 101, 7, {{13403, 25}, {kCostsBZirl, 1450000}}},
        SpotCase{"DemonRealmEssence list 9", 101, 9, {{13403, 40}, {kCostsBZirl, 1800000}}},
        SpotCase{"DemonRealmRemnant list 0", 102, 0, {{13404, 1}, {kCostsBZirl, 300000}}},
        SpotCase{"DemonRealmRemnant list 1", 102, 1, {{13404, 3}, {kCostsBZirl, 375000}}},
        SpotCase{"DemonRealmRemnant list 9", 102, 9, {{13404, 40}, {kCostsBZirl, 975000}}},
        SpotCase{"DemonRealmRemnant list 10", 102, 10, {{13404, 45}, {kCostsBZirl, 1050000}}},
        SpotCase{"DemonRealmRemnant list 15", 102, 15, {{13404, 70}, {kCostsBZirl, 1425000}}},
        SpotCase{"DemonRealmRemnant list 16", 102, 16, {{13404, 80}, {kCostsBZirl, 1500000}}},
        SpotCase{"DemonRealmRemnant list 18", 102, 18, {{13404, 100}, {kCostsBZirl, 1650000}}},
        SpotCase{"DemonRealmRemnant list 19", 102, 19, {{13404, 120}, {kCostsBZirl, 1725000}}},
        SpotCase{"DemonRealmRemnant has no list 20", 102, 20, {}},
        // Elemental energies
        SpotCase{"FireEnergy list 0", 28, 0, {{13000, 1}, {kCostsBZirl, 10000}}},
        SpotCase{"FireEnergy list 9", 28, 9, {{13000, 40}, {kCostsBZirl, 220000}}},
        SpotCase{"FireEnergy list 12", 28, 12, {{13000, 80}, {kCostsBZirl, 350000}}},
        SpotCase{"IceEnergy list 0", 29, 0, {{13001, 1}, {kCostsBZirl, 10000}}},
        SpotCase{"IceEnergy list 12", 29, 12, {{13001, 80}, {kCostsBZirl, 350000}}},
        SpotCase{"IceEnergy list 16", 29, 16, {{13001, 200}, {kCostsBZirl, 550000}}},
        SpotCase{"LightningEnergy list 18", 30, 18, {{13002, 300}, {kCostsBZirl, 650000}}},
        SpotCase{"LightningEnergy list 19", 30, 19, {{13002, 300}, {kCostsBZirl, 700000}}},
        SpotCase{"SoulEnergy list 20", 31, 20, {{13003, 350}, {kCostsBZirl, 800000}}},
        SpotCase{"SoulEnergy list 24", 31, 24, {{13003, 350}, {kCostsBZirl, 1600000}}},
        SpotCase{"SoulEnergy list 25", 31, 25, {{13003, 400}, {kCostsBZirl, 1800000}}},
        SpotCase{"SoulEnergy list 28", 31, 28, {{13003, 400}, {kCostsBZirl, 2400000}}},
        SpotCase{"SoulEnergy list 29", 31, 29, {{13003, 400}, {kCostsBZirl, 2600000}}},
        SpotCase{"SoulEnergy has no list 30", 31, 30, {}}),
    test_support::CaseName{});

// ---------------------------------------------------------------------------------------------
// The shape of every row of these families

struct RowCase {
    // Becomes the test name through test_support::CaseName, so it must be distinct within
    // kRowCases.
    const char* name;
    // Index into the cost table; the rows of one family are not always adjacent.
    int row;
    // Expected both as the row's own maxLv and as its number of lists, which ties the two
    // together: a row with maxLv 3 has lists 0, 1 and 2.
    int maxLv;
    int material;  // the one material of every list; 0 for the traces' stone blocks
    bool zirl;     // every list ends with Zirl
};

// Every list holds 1 to 14 entries, no id twice, no gold, counts 1 to 4,000,000 and Zirl, where
// it is asked, last; the rows of one material ask it first and nothing but Zirl besides.
class ArtifactCostsBRow : public ::testing::TestWithParam<RowCase> {};

// Most checks are EXPECT, so one run reports every broken entry of a row. ASSERT is kept for the
// points where going on would make no sense or would read outside a list.
TEST_P(ArtifactCostsBRow, KeepsTheTableShape) {
    const RowCase& c = GetParam();
    const auto& row = RowOf(c.row);
    EXPECT_EQ(row.maxLv, c.maxLv);
    // A wrong number of lists ends the test for this row, since the checks per list would then
    // describe a different schedule.
    ASSERT_EQ(static_cast<int>(row.needsItems.size()), c.maxLv);
    for (std::size_t list = 0; list < row.needsItems.size(); ++list) {
        const auto& entries = row.needsItems[list];
        // Adds the list number to any failure inside this round of the loop; the trace ends with
        // the round.
        SCOPED_TRACE("list " + std::to_string(list));
        EXPECT_GE(entries.size(), 1u);
        // The longest lists are those of the traces with thirteen stones, such as 10252 to 10264,
        // and Zirl makes the fourteenth entry.
        EXPECT_LE(entries.size(), 14u);
        std::set<int> ids;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto& e = entries[i];
            // insert reports false in second when the id was already in the set, so a repeated
            // item is caught at its second appearance. The filled set is used again after the loop
            // to look for Zirl.
            EXPECT_TRUE(ids.insert(e.item).second) << "item " << e.item << " twice";
            EXPECT_NE(e.item, kCostsBGold);
            EXPECT_GE(e.num, 1) << "item " << e.item;
            EXPECT_LE(e.num, 4000000) << "item " << e.item;
            if (e.item == kCostsBZirl) {
                // i is zero-based, so the last entry is the one where i + 1 equals the size.
                EXPECT_EQ(i + 1, entries.size()) << "Zirl not last";
            }
        }
        // Checks both directions: a row marked with zirl must have it in every list, and the
        // shining stone, the one row marked false, must have it in none.
        EXPECT_EQ(ids.count(kCostsBZirl) == 1, c.zirl);
        // The traces carry material 0 and skip this block, because their lists open with a run of
        // stones. Their blocks are checked in ArtifactCostsBTraces.
        if (c.material != 0) {
            // The size check at the top of the loop is an EXPECT and does not stop the test, so
            // this ASSERT is what keeps front() from being called on an empty list.
            ASSERT_FALSE(entries.empty());
            EXPECT_EQ(entries.front().item, c.material);
            // Together with the front and Zirl checks this fixes the whole layout: two entries are
            // the material and then Zirl, one entry is the material alone.
            EXPECT_EQ(entries.size(), c.zirl ? 2u : 1u);
        }
    }
}

// Across lists the Zirl amount rises and no material count falls; the one fall of a Zirl amount
// (list 2 of four boss relics) is a case of its own above.
TEST_P(ArtifactCostsBRow, CostsDoNotFallFromListToList) {
    const RowCase& c = GetParam();
    const auto& lists = RowOf(c.row).needsItems;
    // These four rows share one schedule. In row 69 the Zirl goes from 900000 in list 1 down to
    // 700000 in list 2, and by list 3 it is rising again, as row 71 shows with 1100000.
    const bool zirlDipsAtList2 = c.row >= 69 && c.row <= 72;
    // Starts at 1 because every list is compared with the one before it.
    for (std::size_t list = 1; list < lists.size(); ++list) {
        const auto& before = lists[list - 1];
        const auto& now = lists[list];
        // Both lists are read with the same index i, so unequal sizes must stop the test before
        // the inner loop.
        ASSERT_EQ(before.size(), now.size()) << "list " << list;
        for (std::size_t i = 0; i < now.size(); ++i) {
            // The amounts can only be compared if both entries name the same item, so a different
            // id at the same position ends the test.
            ASSERT_EQ(before[i].item, now[i].item) << "list " << list << " entry " << i;
            if (now[i].item == kCostsBZirl) {
                if (zirlDipsAtList2 && list == 2) {
                    // The dip is required, not merely allowed: raising list 2 of these rows above
                    // list 1 fails here until the exception is removed.
                    EXPECT_LT(now[i].num, before[i].num);
                } else {
                    // Strictly greater, so two neighbouring lists with the same Zirl amount fail.
                    EXPECT_GT(now[i].num, before[i].num) << "Zirl of list " << list;
                }
            } else {
                // Equal counts are accepted because materials may stay level while Zirl goes on
                // rising: lists 18 and 19 of row 30 both ask for 300 of item 13002, with 650000
                // and then 700000 Zirl.
                EXPECT_GE(now[i].num, before[i].num) << "item " << now[i].item << " in list " << list;
            }
        }
    }
}

// This array feeds both the row tests and the totals test, so adding or dropping a row here also
// changes the sums expected there. Row numbers and material ids do not run in step: rows 96 and 97
// take 13052 and 13053, which follow the 13051 of row 89. Copy both numbers from the table rather
// than counting on from the neighbouring case.
const RowCase kRowCases[] = {
        RowCase{"BlackDragonTrace1", 21, 3, 0, true}, RowCase{"BlackDragonTrace2", 22, 3, 0, true},
        RowCase{"BlackDragonTrace3", 23, 3, 0, true}, RowCase{"BlackDragonTrace4", 24, 3, 0, true},
        RowCase{"BlackDragonTrace5", 25, 3, 0, true}, RowCase{"BlackDragonTrace6", 26, 3, 0, true},
        RowCase{"BlackDragonTrace7", 27, 3, 0, true}, RowCase{"BlackDragonTrace8", 40, 3, 0, true},
        RowCase{"BlackDragonTrace9", 48, 3, 0, true}, RowCase{"BlackDragonTrace10", 63, 3, 0, true},
        RowCase{"BlackDragonTrace11", 68, 3, 0, true}, RowCase{"BlackDragonTrace12", 73, 3, 0, true},
        RowCase{"BlackDragonTrace13", 95, 3, 0, true},
        RowCase{"FireEnergy", 28, 30, 13000, true}, RowCase{"IceEnergy", 29, 30, 13001, true},
        RowCase{"LightningEnergy", 30, 30, 13002, true}, RowCase{"SoulEnergy", 31, 30, 13003, true},
        RowCase{"WingCrystal", 32, 3, 13004, true}, RowCase{"MoonCrystal", 33, 3, 13005, true},
        RowCase{"MagicStone", 34, 3, 13006, true}, RowCase{"DimensionCube", 35, 3, 13007, true},
        RowCase{"DragonShield", 36, 3, 13008, true}, RowCase{"MagicGlasses", 37, 4, 13009, true},
        RowCase{"CoreOfDarkOverlord", 38, 5, 13010, true}, RowCase{"TreasureOfDeath", 39, 5, 13011, true},
        RowCase{"DragonsFang", 42, 5, 13013, true}, RowCase{"DragonsHorn", 43, 5, 13014, true},
        RowCase{"DragonsScale", 44, 5, 13015, true}, RowCase{"DragonsCore", 45, 5, 13016, true},
        RowCase{"DarknessEye", 51, 5, 13017, true}, RowCase{"AncientTriangle", 52, 5, 13018, true},
        RowCase{"CupOfDeath", 53, 5, 13019, true}, RowCase{"BookOfDeath", 54, 5, 13020, true},
        RowCase{"CrownOfDeath", 55, 5, 13021, true}, RowCase{"CupOfDarkOverLord", 56, 5, 13022, true},
        RowCase{"FeatherOfDarkOverLord", 57, 5, 13023, true}, RowCase{"AncientTreasure", 59, 5, 13024, true},
        RowCase{"BloodCrystal", 60, 5, 13025, true}, RowCase{"HornOfDarkOverlord", 61, 5, 13026, true},
        RowCase{"BookOfSoul", 62, 5, 13027, true}, RowCase{"AncientOfMask", 64, 5, 13028, true},
        RowCase{"EyeOfDeath", 65, 5, 13029, true}, RowCase{"SoulOfDarkOverLord", 66, 5, 13030, true},
        RowCase{"MagicBallOfDark", 67, 5, 13031, true}, RowCase{"AncientJewel", 69, 5, 13032, true},
        RowCase{"RuneOfDeath", 70, 5, 13033, true}, RowCase{"EyeOfDarkOverLord", 71, 5, 13034, true},
        RowCase{"EyeOfDemonDragon", 72, 5, 13035, true},
        RowCase{"SlimeArtifact00", 74, 3, 13036, true}, RowCase{"SlimeArtifact01", 75, 3, 13037, true},
        RowCase{"SlimeArtifact02", 76, 3, 13038, true}, RowCase{"SlimeArtifact03", 77, 3, 13039, true},
        RowCase{"SlimeArtifact04", 78, 3, 13040, true}, RowCase{"SlimeArtifact05", 79, 3, 13041, true},
        RowCase{"SlimeArtifact06", 80, 3, 13042, true}, RowCase{"SlimeArtifact07", 81, 3, 13043, true},
        RowCase{"SlimeArtifact08", 82, 3, 13044, true}, RowCase{"SlimeArtifact09", 83, 3, 13045, true},
        RowCase{"SlimeArtifact10", 84, 3, 13046, true}, RowCase{"SlimeArtifact11", 85, 3, 13047, true},
        RowCase{"SlimeArtifact12", 86, 3, 13048, true}, RowCase{"SlimeArtifact13", 87, 3, 13049, true},
        RowCase{"SlimeArtifact14", 88, 3, 13050, true}, RowCase{"SlimeArtifact15", 89, 3, 13051, true},
        RowCase{"ShiningStone", 90, 5, 13900, false},
        RowCase{"AncientWings", 91, 5, 13056, true}, RowCase{"CrownOfDarkOverLord", 92, 5, 13057, true},
        RowCase{"MarkOfDeath", 93, 5, 13058, true}, RowCase{"BreathOfDemonDragon", 94, 5, 13059, true},
        RowCase{"SlimeArtifact16", 96, 3, 13052, true}, RowCase{"SlimeArtifact17", 97, 3, 13053, true},
        RowCase{"DemonRelicBlackMoon", 98, 10, 13400, true},
        RowCase{"DemonRelicBloodshadow", 99, 10, 13401, true},
        RowCase{"DemonRelicCrimsonLotus", 100, 10, 13402, true},
        RowCase{"DemonRealmEssence", 101, 10, 13403, true}, RowCase{"DemonRealmRemnant", 102, 20, 13404, true},
};

// Runs both tests of the fixture for every row of the array, so 76 rows make 152 tests.
INSTANTIATE_TEST_SUITE_P(Table, ArtifactCostsBRow, ::testing::ValuesIn(kRowCases), test_support::CaseName{});

// The rows of these families together, as the whole table's totals count them.
TEST(ArtifactCostsBTotals, ListsEntriesAndListsWithoutZirl) {
    // The sums are taken from the table's real lists, while kRowCases only decides which rows are
    // counted. A list or entry added to one of these rows therefore shows up here even if no exact
    // case covers it.
    int rows = 0;
    int lists = 0;
    int entries = 0;
    int withoutZirl = 0;
    for (const RowCase& c : kRowCases) {
        ++rows;
        for (const auto& list : RowOf(c.row).needsItems) {
            ++lists;
            entries += static_cast<int>(list.size());
            // none_of is also true for an empty range, so a list without entries would be counted
            // as one without Zirl.
            if (std::none_of(list.begin(), list.end(), [](const auto& e) { return e.item == kCostsBZirl; })) ++withoutZirl;
        }
    }
    EXPECT_EQ(rows, 76);
    // Made up of 39 lists for the traces, 120 for the energies, 144 for the boss relics, 54 for
    // the slimes, 5 for the shining stone, 20 for the late artifacts and 60 for the demon relics.
    EXPECT_EQ(lists, 442);
    // The traces give 1170 / 10 stones, that is 117, in each of three lists plus 39 Zirl entries,
    // which makes 390. The other 403 lists give two entries each, except the shining stone's five
    // with one, which makes 801.
    EXPECT_EQ(entries, 1191);
    EXPECT_EQ(withoutZirl, 5) << "only the shining stone's five lists";
}

// ---------------------------------------------------------------------------------------------
// What the families share

// Each trace asks one block of consecutive stones, the same block in all three lists, with one
// count for every stone of a list; the thirteen blocks cover the stones 10200 to 10316 once each.
TEST(ArtifactCostsBTraces, EachTraceTakesItsOwnBlockOfStones) {
    // The rows are named one by one because the later traces lie scattered among other artifacts
    // in the table.
    const int traces[] = {21, 22, 23, 24, 25, 26, 27, 40, 48, 63, 68, 73, 95};
    // Gathers the block of each trace once, not once per list, so that a stone claimed by two
    // traces appears twice.
    std::vector<int> covered;
    for (int row : traces) {
        SCOPED_TRACE("row " + std::to_string(row));
        const auto& lists = RowOf(row).needsItems;
        ASSERT_EQ(lists.size(), 3u);
        std::vector<int> block;
        for (std::size_t list = 0; list < lists.size(); ++list) {
            const auto& entries = lists[list];
            // At least one stone and the Zirl entry. With fewer, the loop below would collect no
            // stone and the block would be empty.
            ASSERT_GE(entries.size(), 2u);
            std::vector<int> stones;
            // Stops before the last entry, which is taken to be Zirl without looking at its id;
            // the shape test is what checks that. Writing i + 1 < size also avoids subtracting
            // from an unsigned size.
            for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
                stones.push_back(entries[i].item);
                // The first stone's count stands for the whole list. Counts may differ between
                // lists, as in row 21 with 100 in list 0 and 300 in list 2.
                EXPECT_EQ(entries[i].num, entries.front().num) << "list " << list << " item " << entries[i].item;
                if (i > 0) {
                    EXPECT_EQ(entries[i].item, entries[i - 1].item + 1) << "list " << list;
                }
            }
            // List 0 sets the block, so the comparison below is trivially true for it and does its
            // work for lists 1 and 2.
            if (list == 0) block = stones;
            EXPECT_EQ(stones, block) << "list " << list;
        }
        covered.insert(covered.end(), block.begin(), block.end());
    }
    // Sorting makes the order of the traces irrelevant but keeps duplicates, so an overlap as well
    // as a gap makes the comparison with the full range fail.
    std::sort(covered.begin(), covered.end());
    std::vector<int> expected;
    // The range holds 117 ids: the first eight traces take 6 and 7 stones in turn, 52 together,
    // and the last five take 13 each, 65 together.
    for (int id = 10200; id <= 10316; ++id) expected.push_back(id);
    EXPECT_EQ(covered, expected);
}

struct TwinCase {
    const char* name;
    // Must not be empty, since the first row is read as the reference for the group.
    std::vector<int> rows;
};

// Holds no state; a group is just the list of row numbers in its parameter.
class ArtifactCostsBTwins : public ::testing::TestWithParam<TwinCase> {};

// The rows of a group ask the same counts and Zirl in every list; only the material differs.
TEST_P(ArtifactCostsBTwins, RowsDifferOnlyInTheirMaterial) {
    const TwinCase& c = GetParam();
    // The first row is the reference and is also compared with itself in the first round, which
    // always passes. Its real amounts are pinned elsewhere, by the exact lists.
    const auto& first = RowOf(c.rows.front()).needsItems;
    for (int row : c.rows) {
        const auto& lists = RowOf(row).needsItems;
        // Both size checks are ASSERT because the loops index the reference row with the same list
        // and entry numbers.
        ASSERT_EQ(lists.size(), first.size()) << "row " << row;
        for (std::size_t list = 0; list < lists.size(); ++list) {
            ASSERT_EQ(lists[list].size(), first[list].size()) << "row " << row << " list " << list;
            // Only num is compared. The ids are left to the shape test, which fixes each row's
            // material and the place of Zirl.
            for (std::size_t i = 0; i < lists[list].size(); ++i)
                EXPECT_EQ(lists[list][i].num, first[list][i].num) << "row " << row << " list " << list << " entry " << i;
        }
    }
}

// Groups extend the exact lists to partner rows: list 16 is spelled out for row 29 and list 24 for
// row 31, and the energies group carries both over to all four rows. Closely related rows may
// still have different schedules: rows 98 and 101 start at 600000 Zirl and form a group, while row
// 99 starts at 750000 and row 100 at 900000. If one row of a group gets its own amounts, it has to
// leave the group.
INSTANTIATE_TEST_SUITE_P(
    Table, ArtifactCostsBTwins,
    ::testing::Values(TwinCase{"Energies", {28, 29, 30, 31}}, TwinCase{"WingAndMoonCrystal", {32, 33}},
                      TwinCase{"MagicStoneCubeShield", {34, 35, 36}}, TwinCase{"CoreAndCupOfDeath", {38, 53}},
                      TwinCase{"DragonPartsAndBooks", {42, 43, 44, 54, 56}},
                      TwinCase{"DragonsCoreCrownFeather", {45, 55, 57}}, TwinCase{"TreasureAndBlood", {59, 60}},
                      TwinCase{"HornAndBookOfSoul", {61, 62}}, TwinCase{"MaskAndEyeOfDeath", {64, 65}},
                      TwinCase{"SoulAndMagicBall", {66, 67}}, TwinCase{"JewelRuneEyes", {69, 70, 71, 72}},
                      TwinCase{"LastThreeSlimes", {89, 96, 97}}, TwinCase{"FiveLevelLateArtifacts", {91, 92, 93, 94}},
                      TwinCase{"BlackMoonAndEssence", {98, 101}}),
    test_support::CaseName{});

// From one slime artifact to the next (00 to 17) no list asks less Zirl.
TEST(ArtifactCostsBSlimes, ZirlNeverFallsFromOneSlimeToTheNext) {
    // Listed in slime order, which jumps from row 89 to row 96, so the last step across the gap is
    // compared like the others.
    const int slimes[] = {74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 96, 97};
    for (std::size_t k = 1; k < std::size(slimes); ++k) {
        // Three is the number of lists the shape test demands of every slime row. The same list
        // index is compared across two rows here, not two lists of one row.
        for (int list = 0; list < 3; ++list) {
            const Entries before = CostsBListOf(slimes[k - 1], list);
            const Entries now = CostsBListOf(slimes[k], list);
            // A missing list comes back empty from CostsBListOf, and back() must not be called on
            // an empty vector.
            ASSERT_FALSE(before.empty() || now.empty()) << "row " << slimes[k] << " list " << list;
            // The last pair is the Zirl entry and second is its amount. Equal amounts pass, as
            // they must: rows 89 and 97 both ask for 750000 in list 2.
            EXPECT_GE(now.back().second, before.back().second) << "row " << slimes[k] << " list " << list;
        }
    }
}

}  // namespace
}  // namespace game
