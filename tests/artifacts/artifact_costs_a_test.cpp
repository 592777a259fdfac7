// The upgrade costs of the feathers, crystals, twig, key, coin, claw, mask, demon parts,
// thirty-level accessories, scroll, book, emblem and bright horn: exact lists at every edge that
// matters, the shape every one of these rows keeps, the schedules the rows share, and their totals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "artifacts/artifact_manager.h"
#include "artifacts/artifact_table.h"
#include "support/case_name.h"

namespace game {
namespace {

using Name = ArtifactManager::ArtifactName;

// Same id as kZirl in artifact_cost_table_test.cpp. WithoutMaterial and the Zirl-last and
// Zirl-only checks all tell currency from material by this id, so a wrong value would make them
// treat Zirl as a material.
constexpr int kCostsAZirl = 10007;
constexpr int kCostsAGold = 10006;

// Turns the enum value into the row index of the table. The totals tests use bare numbers for the
// same rows, so they depend on the enum's numeric order while the other tests do not.
constexpr int CostsAN(Name n) { return static_cast<int>(n); }

// The table as the artifact component builds it, built once for this file.
const artifact_table::Rows& CostRows() {
    // A function-local static is initialised on the first call and lives until the program ends,
    // so the returned reference stays valid for each test and Build runs once here however many
    // cases read the table.
    static const artifact_table::Rows rows = [] {
        artifact_table::Rows r{};
        artifact_table::Build(r);
        return r;
    }();
    return rows;
}

using Entries = std::vector<std::pair<int, int>>;  // (item, num) in list order

// Copies one upgrade list into plain pairs that can be compared and printed. Only the list index
// is range-checked; art has to be a valid row index.
Entries ListOf(int art, int list) {
    Entries out;
    const auto& lists = CostRows()[static_cast<std::size_t>(art)].needsItems;
    // A list past the end of the row comes back empty. An exact case naming a missing list
    // therefore fails with "got []" instead of reading beyond the vector, and callers that use
    // element 0 must first assert that the result is not empty.
    if (list < 0 || static_cast<std::size_t>(list) >= lists.size()) return out;
    // Table order is kept, because the tests compare position as well as content: material first,
    // Zirl last.
    for (const ArtifactManager::UpgradeMaterial& m : lists[static_cast<std::size_t>(list)]) out.emplace_back(m.item, m.num);
    return out;
}

std::string Show(const Entries& entries) {
    std::string s = "[";
    for (const auto& [item, num] : entries) {
        // The string holds just "[" until an entry has been added, so a length above 1 means a
        // separator is due. Two entries give "[12100 x1, 10007 x500]" and an empty list gives
        // "[]".
        if (s.size() > 1) s += ", ";
        s += std::to_string(item) + " x" + std::to_string(num);
    }
    return s + "]";
}

// The rows these families fill: max level and the one material item each asks (0: Zirl only).
struct OwnRow {
    Name art;
    // Also the number of lists the row must hold: list 0 is the creation cost and the last index
    // is maxLv - 1.
    int maxLv;
    // Since 0 is not an id found in these rows, any item other than Zirl in a Zirl-only row fails
    // the comparison with this field.
    int material;
};
// Drives both the shape test and the family totals, so adding a row here also changes the expected
// 635 lists and 1151 entries. Rows are looked up by enum name, so their order here does not
// matter.
const std::vector<OwnRow>& OwnRows() {
    static const std::vector<OwnRow> rows{
        {Name::LightFeather, 10, 0},         {Name::RedFeather, 10, 0},          {Name::BlackFeather, 5, 0},
        {Name::WonderfulFeather, 10, 0},     {Name::GreenCrystal, 10, 0},        {Name::YellowCrystal, 10, 0},
        {Name::RedCrystal, 10, 0},           {Name::BlueCrystal, 10, 0},         {Name::GoldenTwig, 5, 12100},
        {Name::RedKey, 5, 12101},            {Name::GoldenCoin, 40, 12102},      {Name::RedClaw, 35, 12103},
        {Name::HaetaeMask, 5, 13012},        {Name::DemonsFang, 45, 12104},      {Name::DemonsHorn, 45, 12105},
        {Name::DemonsCore, 45, 12106},       {Name::DemonsBone, 45, 12112},      {Name::GoldenCrystal, 30, 12107},
        {Name::RecoveryLyre, 30, 12108},     {Name::SturdyShield, 30, 12109},    {Name::ManaBracelet, 30, 12110},
        {Name::LifeNecklace, 30, 12111},     {Name::OddDice, 30, 12116},         {Name::GoldenScroll, 30, 12113},
        {Name::ExperienceBook, 30, 12114},   {Name::DemonsEmblem, 25, 12115},    {Name::DemonsBrightHorn, 25, 12117},
    };
    return rows;
}

// ---------------------------------------------------------------- exact lists

struct ListCase {
    // Serves as the printed value and as the source of the test's name. gtest requires parameter
    // names to be unique within a suite, so two cases must not share one.
    const char* name;
    Name art;
    // Zero-based index into needsItems, so list 9 is the last one of a ten-level row.
    int list;
    Entries entries;
};
// Lets gtest print a case by its name; without a printer it would fall back to dumping the bytes
// of the struct. It has to stay in the namespace of ListCase so that argument-dependent lookup
// finds it.
std::ostream& operator<<(std::ostream& os, const ListCase& c) { return os << c.name; }

std::vector<ListCase> ListCases() {
    // These ids repeat the material column of OwnRows. If an item id changes, both places have to
    // change, or the exact lists and the shape test will disagree about the same row.
    const int twig = 12100, key = 12101, coin = 12102, claw = 12103, mask = 13012;
    const int fang = 12104, horn = 12105, core = 12106, bone = 12112;
    const int crystal = 12107, lyre = 12108, shield = 12109, bracelet = 12110, necklace = 12111, dice = 12116;
    const int scroll = 12113, book = 12114, emblem = 12115, bright = 12117;
    // Only edges are listed, and KeepTheirShape bounds the lists between them. GoldenCoin lists 30
    // and 34 both ask 180 coins, and counts may not fall, so lists 31 to 33 must ask 180 too, with
    // Zirl between 1700000 and 2500000. Where a count or amount differs at the two edges, the
    // lists between are held only to that range.
    return {
        // Zirl-only feathers and crystals: first and last list, and the shared schedules.
        {"LightFeather list 0", Name::LightFeather, 0, {{kCostsAZirl, 300}}},
        {"LightFeather list 4", Name::LightFeather, 4, {{kCostsAZirl, 3000}}},
        {"LightFeather list 9", Name::LightFeather, 9, {{kCostsAZirl, 36000}}},
        {"RedFeather list 0", Name::RedFeather, 0, {{kCostsAZirl, 1000}}},
        {"RedFeather list 9", Name::RedFeather, 9, {{kCostsAZirl, 70000}}},
        {"BlackFeather list 0", Name::BlackFeather, 0, {{kCostsAZirl, 1000}}},
        {"BlackFeather list 4 last", Name::BlackFeather, 4, {{kCostsAZirl, 11000}}},
        {"WonderfulFeather list 6", Name::WonderfulFeather, 6, {{kCostsAZirl, 30000}}},
        {"WonderfulFeather list 9", Name::WonderfulFeather, 9, {{kCostsAZirl, 70000}}},
        {"GreenCrystal list 0", Name::GreenCrystal, 0, {{kCostsAZirl, 800}}},
        {"GreenCrystal list 2", Name::GreenCrystal, 2, {{kCostsAZirl, 2700}}},
        {"GreenCrystal list 9", Name::GreenCrystal, 9, {{kCostsAZirl, 60000}}},
        {"YellowCrystal list 0", Name::YellowCrystal, 0, {{kCostsAZirl, 1000}}},
        {"YellowCrystal list 9", Name::YellowCrystal, 9, {{kCostsAZirl, 70000}}},
        {"RedCrystal list 0", Name::RedCrystal, 0, {{kCostsAZirl, 1200}}},
        {"RedCrystal list 9", Name::RedCrystal, 9, {{kCostsAZirl, 75000}}},
        {"BlueCrystal list 6", Name::BlueCrystal, 6, {{kCostsAZirl, 32000}}},
        {"BlueCrystal list 9", Name::BlueCrystal, 9, {{kCostsAZirl, 75000}}},
        // Twig and key: created for the material alone, two pieces only at the last list.
        {"GoldenTwig list 0", Name::GoldenTwig, 0, {{twig, 1}}},
        {"GoldenTwig list 1", Name::GoldenTwig, 1, {{twig, 1}, {kCostsAZirl, 500}}},
        {"GoldenTwig list 3", Name::GoldenTwig, 3, {{twig, 1}, {kCostsAZirl, 2000}}},
        {"GoldenTwig list 4", Name::GoldenTwig, 4, {{twig, 2}, {kCostsAZirl, 5000}}},
        {"RedKey list 0", Name::RedKey, 0, {{key, 1}}},
        {"RedKey list 4", Name::RedKey, 4, {{key, 2}, {kCostsAZirl, 5000}}},
        // Coin and claw: the shared start, the written middles and both runs of the rule.
        {"GoldenCoin list 0", Name::GoldenCoin, 0, {{coin, 3}}},
        {"GoldenCoin list 1", Name::GoldenCoin, 1, {{coin, 4}, {kCostsAZirl, 1000}}},
        {"GoldenCoin list 7", Name::GoldenCoin, 7, {{coin, 10}, {kCostsAZirl, 45000}}},
        {"GoldenCoin list 9", Name::GoldenCoin, 9, {{coin, 10}, {kCostsAZirl, 75000}}},
        {"GoldenCoin list 19", Name::GoldenCoin, 19, {{coin, 50}, {kCostsAZirl, 350000}}},
        {"GoldenCoin list 20", Name::GoldenCoin, 20, {{coin, 55}, {kCostsAZirl, 400000}}},
        {"GoldenCoin list 28", Name::GoldenCoin, 28, {{coin, 140}, {kCostsAZirl, 1400000}}},
        {"GoldenCoin list 29", Name::GoldenCoin, 29, {{coin, 160}, {kCostsAZirl, 1500000}}},
        {"GoldenCoin list 30", Name::GoldenCoin, 30, {{coin, 180}, {kCostsAZirl, 1700000}}},
        {"GoldenCoin list 34", Name::GoldenCoin, 34, {{coin, 180}, {kCostsAZirl, 2500000}}},
        {"GoldenCoin list 35", Name::GoldenCoin, 35, {{coin, 210}, {kCostsAZirl, 2700000}}},
        {"GoldenCoin list 39", Name::GoldenCoin, 39, {{coin, 210}, {kCostsAZirl, 3500000}}},
        {"RedClaw list 0", Name::RedClaw, 0, {{claw, 3}}},
        {"RedClaw list 19", Name::RedClaw, 19, {{claw, 50}, {kCostsAZirl, 350000}}},
        {"RedClaw list 20", Name::RedClaw, 20, {{claw, 60}, {kCostsAZirl, 450000}}},
        {"RedClaw list 24", Name::RedClaw, 24, {{claw, 100}, {kCostsAZirl, 1100000}}},
        {"RedClaw list 25", Name::RedClaw, 25, {{claw, 120}, {kCostsAZirl, 1300000}}},
        {"RedClaw list 29", Name::RedClaw, 29, {{claw, 120}, {kCostsAZirl, 2100000}}},
        {"RedClaw list 30", Name::RedClaw, 30, {{claw, 150}, {kCostsAZirl, 2300000}}},
        {"RedClaw list 34", Name::RedClaw, 34, {{claw, 150}, {kCostsAZirl, 3100000}}},
        // The mask asks Zirl from its creation on.
        {"HaetaeMask list 0", Name::HaetaeMask, 0, {{mask, 3}, {kCostsAZirl, 4000}}},
        {"HaetaeMask list 2", Name::HaetaeMask, 2, {{mask, 6}, {kCostsAZirl, 30000}}},
        {"HaetaeMask list 4", Name::HaetaeMask, 4, {{mask, 10}, {kCostsAZirl, 70000}}},
        // Demon parts: material alone to list 9, the fang's cheaper list 10, both runs of the rule.
        {"DemonsFang list 0", Name::DemonsFang, 0, {{fang, 1}}},
        {"DemonsFang list 9", Name::DemonsFang, 9, {{fang, 30}}},
        {"DemonsFang list 10 cheaper", Name::DemonsFang, 10, {{fang, 40}, {kCostsAZirl, 5000}}},
        {"DemonsFang list 11", Name::DemonsFang, 11, {{fang, 50}, {kCostsAZirl, 20000}}},
        {"DemonsFang list 44", Name::DemonsFang, 44, {{fang, 450}, {kCostsAZirl, 4000000}}},
        {"DemonsHorn list 0", Name::DemonsHorn, 0, {{horn, 1}}},
        {"DemonsHorn list 10", Name::DemonsHorn, 10, {{horn, 40}, {kCostsAZirl, 10000}}},
        {"DemonsHorn list 44", Name::DemonsHorn, 44, {{horn, 450}, {kCostsAZirl, 4000000}}},
        {"DemonsCore list 10", Name::DemonsCore, 10, {{core, 40}, {kCostsAZirl, 10000}}},
        {"DemonsCore list 19", Name::DemonsCore, 19, {{core, 300}, {kCostsAZirl, 250000}}},
        {"DemonsCore list 29", Name::DemonsCore, 29, {{core, 300}, {kCostsAZirl, 1000000}}},
        {"DemonsCore list 30", Name::DemonsCore, 30, {{core, 350}, {kCostsAZirl, 1200000}}},
        {"DemonsCore list 34", Name::DemonsCore, 34, {{core, 350}, {kCostsAZirl, 2000000}}},
        {"DemonsBone list 0", Name::DemonsBone, 0, {{bone, 1}}},
        {"DemonsBone list 10", Name::DemonsBone, 10, {{bone, 40}, {kCostsAZirl, 10000}}},
        {"DemonsBone list 35", Name::DemonsBone, 35, {{bone, 400}, {kCostsAZirl, 2200000}}},
        {"DemonsBone list 39", Name::DemonsBone, 39, {{bone, 400}, {kCostsAZirl, 3000000}}},
        {"DemonsBone list 40", Name::DemonsBone, 40, {{bone, 450}, {kCostsAZirl, 3200000}}},
        {"DemonsBone list 44", Name::DemonsBone, 44, {{bone, 450}, {kCostsAZirl, 4000000}}},
        // Thirty-level accessories: creation, the columns where they differ, every last list.
        {"GoldenCrystal list 0", Name::GoldenCrystal, 0, {{crystal, 1}, {kCostsAZirl, 400}}},
        {"GoldenCrystal list 9", Name::GoldenCrystal, 9, {{crystal, 10}, {kCostsAZirl, 90000}}},
        {"GoldenCrystal list 10", Name::GoldenCrystal, 10, {{crystal, 28}, {kCostsAZirl, 120000}}},
        {"GoldenCrystal list 25", Name::GoldenCrystal, 25, {{crystal, 300}, {kCostsAZirl, 750000}}},
        {"GoldenCrystal list 29", Name::GoldenCrystal, 29, {{crystal, 500}, {kCostsAZirl, 1400000}}},
        {"RecoveryLyre list 0", Name::RecoveryLyre, 0, {{lyre, 1}, {kCostsAZirl, 400}}},
        {"RecoveryLyre list 26", Name::RecoveryLyre, 26, {{lyre, 350}, {kCostsAZirl, 900000}}},
        {"RecoveryLyre list 29", Name::RecoveryLyre, 29, {{lyre, 500}, {kCostsAZirl, 1500000}}},
        {"SturdyShield list 0", Name::SturdyShield, 0, {{shield, 1}, {kCostsAZirl, 400}}},
        {"SturdyShield list 27", Name::SturdyShield, 27, {{shield, 400}, {kCostsAZirl, 1000000}}},
        {"SturdyShield list 28", Name::SturdyShield, 28, {{shield, 450}, {kCostsAZirl, 1150000}}},
        {"SturdyShield list 29 small last step", Name::SturdyShield, 29, {{shield, 500}, {kCostsAZirl, 1250000}}},
        {"ManaBracelet list 0", Name::ManaBracelet, 0, {{bracelet, 1}, {kCostsAZirl, 400}}},
        {"ManaBracelet list 5", Name::ManaBracelet, 5, {{bracelet, 12}, {kCostsAZirl, 25000}}},
        {"ManaBracelet list 9", Name::ManaBracelet, 9, {{bracelet, 24}, {kCostsAZirl, 90000}}},
        {"ManaBracelet list 11", Name::ManaBracelet, 11, {{bracelet, 32}, {kCostsAZirl, 150000}}},
        {"ManaBracelet list 29", Name::ManaBracelet, 29, {{bracelet, 500}, {kCostsAZirl, 1400000}}},
        {"LifeNecklace list 0", Name::LifeNecklace, 0, {{necklace, 1}, {kCostsAZirl, 400}}},
        {"LifeNecklace list 10", Name::LifeNecklace, 10, {{necklace, 28}, {kCostsAZirl, 120000}}},
        {"LifeNecklace list 11", Name::LifeNecklace, 11, {{necklace, 28}, {kCostsAZirl, 150000}}},
        {"LifeNecklace list 29", Name::LifeNecklace, 29, {{necklace, 500}, {kCostsAZirl, 1400000}}},
        {"OddDice list 0", Name::OddDice, 0, {{dice, 1}, {kCostsAZirl, 400}}},
        {"OddDice list 28", Name::OddDice, 28, {{dice, 450}, {kCostsAZirl, 1300000}}},
        {"OddDice list 29", Name::OddDice, 29, {{dice, 500}, {kCostsAZirl, 1550000}}},
        // Scroll, book, emblem and bright horn.
        {"GoldenScroll list 0", Name::GoldenScroll, 0, {{scroll, 1}, {kCostsAZirl, 5000}}},
        {"GoldenScroll list 15", Name::GoldenScroll, 15, {{scroll, 200}, {kCostsAZirl, 400000}}},
        {"GoldenScroll list 19", Name::GoldenScroll, 19, {{scroll, 300}, {kCostsAZirl, 600000}}},
        {"GoldenScroll list 20", Name::GoldenScroll, 20, {{scroll, 350}, {kCostsAZirl, 700000}}},
        {"GoldenScroll list 24", Name::GoldenScroll, 24, {{scroll, 350}, {kCostsAZirl, 1500000}}},
        {"GoldenScroll list 25", Name::GoldenScroll, 25, {{scroll, 400}, {kCostsAZirl, 1700000}}},
        {"GoldenScroll list 29", Name::GoldenScroll, 29, {{scroll, 400}, {kCostsAZirl, 2500000}}},
        {"ExperienceBook list 0", Name::ExperienceBook, 0, {{book, 1}, {kCostsAZirl, 5000}}},
        {"ExperienceBook list 15", Name::ExperienceBook, 15, {{book, 150}, {kCostsAZirl, 400000}}},
        {"ExperienceBook list 17", Name::ExperienceBook, 17, {{book, 250}, {kCostsAZirl, 500000}}},
        {"ExperienceBook list 18", Name::ExperienceBook, 18, {{book, 300}, {kCostsAZirl, 550000}}},
        {"ExperienceBook list 29", Name::ExperienceBook, 29, {{book, 400}, {kCostsAZirl, 2500000}}},
        {"DemonsEmblem list 0", Name::DemonsEmblem, 0, {{emblem, 1}, {kCostsAZirl, 700}}},
        {"DemonsEmblem list 3", Name::DemonsEmblem, 3, {{emblem, 7}, {kCostsAZirl, 10000}}},
        {"DemonsEmblem list 21", Name::DemonsEmblem, 21, {{emblem, 350}, {kCostsAZirl, 800000}}},
        {"DemonsEmblem list 24", Name::DemonsEmblem, 24, {{emblem, 400}, {kCostsAZirl, 1500000}}},
        {"DemonsBrightHorn list 0", Name::DemonsBrightHorn, 0, {{bright, 1}, {kCostsAZirl, 20000}}},
        {"DemonsBrightHorn list 20", Name::DemonsBrightHorn, 20, {{bright, 350}, {kCostsAZirl, 1050000}}},
        {"DemonsBrightHorn list 23", Name::DemonsBrightHorn, 23, {{bright, 350}, {kCostsAZirl, 1500000}}},
        {"DemonsBrightHorn list 24", Name::DemonsBrightHorn, 24, {{bright, 400}, {kCostsAZirl, 1700000}}},
    };
}

// The empty fixture ties the parameter type to the suite name. TEST_P and INSTANTIATE_TEST_SUITE_P
// must both use this name, and a different parameter type needs a fixture of its own, as
// ArtifactCostsAShared has.
class ArtifactCostsAList : public ::testing::TestWithParam<ListCase> {};

TEST_P(ArtifactCostsAList, HoldsExactlyTheseEntries) {
    const ListCase& c = GetParam();
    const Entries got = ListOf(CostsAN(c.art), c.list);
    // Vector equality covers length, order, ids and counts together, so an extra entry or swapped
    // entries fail as surely as a wrong amount. Show prints both sides in full to make the
    // differing entry easy to find.
    EXPECT_EQ(got, c.entries) << "row " << CostsAN(c.art) << " list " << c.list << ": got " << Show(got) << ", want "
                              << Show(c.entries);
}

// Each case becomes a separate test under the Edges prefix, so one wrong list does not hide the
// others. The last argument is the generator that turns a case into its test name.
INSTANTIATE_TEST_SUITE_P(Edges, ArtifactCostsAList, ::testing::ValuesIn(ListCases()), test_support::CaseName{});

// ---------------------------------------------------------------- the shape of every row

// Every row: its max level of lists, each of 1 to 14 entries, no id twice, only its own material
// and Zirl, the material first and Zirl last, every count at least 1, no gold; and neither the
// material count nor the Zirl amount ever falls from one list to the next.
TEST(ArtifactCostsARows, KeepTheirShape) {
    for (const OwnRow& own : OwnRows()) {
        const int art = CostsAN(own.art);
        const ArtifactManager::ArtifactMatInfo& row = CostRows()[static_cast<std::size_t>(art)];
        EXPECT_EQ(row.maxLv, own.maxLv) << "row " << art;
        // The loop below runs to own.maxLv, so the size has to agree first. With a shorter row,
        // ListOf would return empty lists for the missing indexes.
        ASSERT_EQ(static_cast<int>(row.needsItems.size()), own.maxLv) << "row " << art;
        // Both running values restart for each row, since rows are not ordered by cost among
        // themselves. Starting at 0 lets the first list pass with any positive count.
        int lastCount = 0;
        int lastZirl = 0;
        for (int l = 0; l < own.maxLv; ++l) {
            const Entries list = ListOf(art, l);
            // The trace is attached to every failure until the end of this iteration, which is why
            // the messages below name neither the row nor the list.
            SCOPED_TRACE("row " + std::to_string(art) + " list " + std::to_string(l) + " " + Show(list));
            // An assertion rather than an expectation, because list[0] is read after the entry
            // loop and would be out of bounds for an empty list.
            ASSERT_GE(list.size(), 1u);
            EXPECT_LE(list.size(), 14u);
            std::set<int> ids;
            for (std::size_t i = 0; i < list.size(); ++i) {
                const auto [item, num] = list[i];
                EXPECT_TRUE(ids.insert(item).second) << "id " << item << " twice";
                EXPECT_GE(num, 1);
                EXPECT_NE(item, kCostsAGold);
                if (item == kCostsAZirl) {
                    EXPECT_EQ(i, list.size() - 1) << "Zirl not last";
                    // Equal amounts are allowed; only a drop fails. Lists without Zirl leave
                    // lastZirl as it was, so for DemonsFang it stays 0 through list 9, becomes
                    // 5000 at list 10 and 20000 at list 11.
                    EXPECT_GE(num, lastZirl) << "Zirl falls";
                    lastZirl = num;
                } else {
                    // Together with the rule against repeated ids, this caps a list at two
                    // entries: one of the row's own material and one of Zirl.
                    EXPECT_EQ(item, own.material);
                    EXPECT_EQ(i, 0u) << "material not first";
                    // Steps of zero are normal here: RedClaw asks 120 at both list 25 and list 29.
                    EXPECT_GE(num, lastCount) << "material count falls";
                    lastCount = num;
                }
            }
            // The expected list is rebuilt from the amount just read, so this proves a single Zirl
            // entry and leaves its size to the exact lists. The extra parentheses keep the
            // preprocessor from splitting the macro argument at the comma inside the braces.
            if (own.material == 0) EXPECT_EQ(list, (Entries{{kCostsAZirl, list[0].second}})) << "Zirl only";
            else EXPECT_EQ(list[0].first, own.material) << "material missing";
        }
    }
}

// Rows that share a schedule hold the same lists apart from their material id, except at the
// lists named.
struct SharedCase {
    const char* name;
    Name a;
    Name b;
    // Must not exceed the length of the shorter row. BlackFeather has 5 lists and RedFeather 10,
    // so that pair stops at 5; at list 5 an empty list would be compared with a filled one.
    int lists;  // lists compared, from list 0
    // Zero-based indexes at which the two rows must be unequal. An empty set demands equality over
    // the whole compared range.
    std::set<int> differ;
};
std::ostream& operator<<(std::ostream& os, const SharedCase& c) { return os << c.name; }

// These pairs carry the exact figures from one row to another. DemonsCore list 19 is given as 300
// pieces and 250000 Zirl, and since DemonsHorn equals DemonsCore, DemonsBone, and DemonsFang
// outside list 10, the same figures hold for all four. Changing one row of such a group on purpose
// means adding the list to differ or dropping the pair.
std::vector<SharedCase> SharedCases() {
    // A named difference may lie in the count or in the Zirl. GoldenCrystal and ManaBracelet both
    // ask 90000 Zirl at list 9 but 10 against 24 pieces, while DemonsFang and DemonsHorn both ask
    // 40 pieces at list 10 but 5000 against 10000 Zirl.
    return {
        {"RedFeather WonderfulFeather", Name::RedFeather, Name::WonderfulFeather, 10, {}},
        {"RedFeather YellowCrystal", Name::RedFeather, Name::YellowCrystal, 10, {}},
        {"BlackFeather is RedFeather's start", Name::BlackFeather, Name::RedFeather, 5, {}},
        {"RedCrystal BlueCrystal", Name::RedCrystal, Name::BlueCrystal, 10, {}},
        {"GoldenTwig RedKey", Name::GoldenTwig, Name::RedKey, 5, {}},
        {"GoldenCoin RedClaw share lists 0 to 19", Name::GoldenCoin, Name::RedClaw, 20, {}},
        {"DemonsFang DemonsHorn differ at list 10", Name::DemonsFang, Name::DemonsHorn, 45, {10}},
        {"DemonsHorn DemonsCore", Name::DemonsHorn, Name::DemonsCore, 45, {}},
        {"DemonsHorn DemonsBone", Name::DemonsHorn, Name::DemonsBone, 45, {}},
        {"GoldenCrystal ManaBracelet", Name::GoldenCrystal, Name::ManaBracelet, 30, {5, 6, 7, 8, 9, 11}},
        {"GoldenCrystal LifeNecklace", Name::GoldenCrystal, Name::LifeNecklace, 30, {5, 6, 7, 8, 9}},
        {"GoldenCrystal RecoveryLyre", Name::GoldenCrystal, Name::RecoveryLyre, 30, {26, 27, 28, 29}},
        {"GoldenCrystal SturdyShield", Name::GoldenCrystal, Name::SturdyShield, 30, {28, 29}},
        {"GoldenCrystal OddDice", Name::GoldenCrystal, Name::OddDice, 30, {26, 27, 28, 29}},
        {"GoldenScroll ExperienceBook", Name::GoldenScroll, Name::ExperienceBook, 30, {15, 16, 17}},
    };
}

// A list with its material id replaced by -1, so rows of different materials compare.
Entries WithoutMaterial(int art, int list) {
    // Works on the copy that ListOf returns, so the shared table is untouched. Zirl keeps its id,
    // which stops a material count from being matched against a Zirl amount: DemonsFang list 10
    // becomes [-1 x40, 10007 x5000].
    Entries out = ListOf(art, list);
    for (auto& entry : out)
        if (entry.first != kCostsAZirl) entry.first = -1;
    return out;
}

class ArtifactCostsAShared : public ::testing::TestWithParam<SharedCase> {};

TEST_P(ArtifactCostsAShared, DifferOnlyWhereNamed) {
    const SharedCase& c = GetParam();
    for (int l = 0; l < c.lists; ++l) {
        const Entries a = WithoutMaterial(CostsAN(c.a), l);
        const Entries b = WithoutMaterial(CostsAN(c.b), l);
        // Named lists are required to differ, so an index left in the set after two schedules have
        // been made equal fails the test. The unbraced if and else work because gtest's macros are
        // written to avoid the dangling-else ambiguity.
        if (c.differ.count(l) != 0) EXPECT_NE(a, b) << "list " << l << " should differ: " << Show(a);
        else EXPECT_EQ(a, b) << "list " << l << ": " << Show(a) << " vs " << Show(b);
    }
}

INSTANTIATE_TEST_SUITE_P(Schedules, ArtifactCostsAShared, ::testing::ValuesIn(SharedCases()),
                         test_support::CaseName{});

// The bright horn's counts are the scroll's through list 23 and 400 against 350 at list 24.
TEST(ArtifactCostsARows, BrightHornCountsFollowTheScroll) {
    // 25 is the bright horn's full length; the scroll goes on to list 29, and those last five
    // lists have no counterpart. Only counts are compared, as the Zirl differs: list 0 asks 20000
    // for the horn and 5000 for the scroll.
    for (int l = 0; l < 25; ++l) {
        const Entries scroll = ListOf(CostsAN(Name::GoldenScroll), l);
        const Entries horn = ListOf(CostsAN(Name::DemonsBrightHorn), l);
        // Element 0 is read below, so an empty list has to stop the test here. That element is the
        // material, by the order KeepTheirShape enforces.
        ASSERT_FALSE(scroll.empty());
        ASSERT_FALSE(horn.empty());
        // At list 24 the literal 400 replaces the scroll's count, so the scroll's own value is not
        // looked at in that round.
        EXPECT_EQ(horn[0].second, l == 24 ? 400 : scroll[0].second) << "list " << l;
    }
    // Covers the scroll's side of the one list where the two part.
    EXPECT_EQ(ListOf(CostsAN(Name::GoldenScroll), 24)[0].second, 350);
}

// ---------------------------------------------------------------- totals

TEST(ArtifactCostsATotals, CountListsEntriesAndListsWithoutZirl) {
    int lists = 0;
    int entries = 0;
    int largest = 0;
    std::set<std::pair<int, int>> withoutZirl;
    for (const OwnRow& own : OwnRows()) {
        const int art = CostsAN(own.art);
        // Walks the lists actually built rather than own.maxLv, so a row with too many or too few
        // lists shows up in the totals.
        for (int l = 0; l < static_cast<int>(CostRows()[static_cast<std::size_t>(art)].needsItems.size()); ++l) {
            const Entries list = ListOf(art, l);
            ++lists;
            entries += static_cast<int>(list.size());
            for (const auto& entry : list) largest = std::max(largest, entry.second);
            // Records the row and list rather than just a tally, so that a failure shows which
            // list gained or lost its Zirl.
            if (std::none_of(list.begin(), list.end(), [](const auto& e) { return e.first == kCostsAZirl; }))
                withoutZirl.insert({art, l});
        }
    }
    // By family: 75 for feathers and crystals, 90 for twig, key, coin, claw and mask, 180 for
    // demon parts, 180 for the thirty-level accessories, 60 for scroll and book, 50 for emblem and
    // bright horn.
    EXPECT_EQ(lists, 635);
    // 75 Zirl-only lists and 44 material-only lists hold one entry each, and the remaining 516
    // hold two: 119 + 1032 = 1151.
    EXPECT_EQ(entries, 1151);
    // Reached at list 44 of the demon parts; the coin row ends at 3500000 and the claw row at
    // 3100000.
    EXPECT_EQ(largest, 4000000);

    // Rows 8 to 11 are the twig, key, coin and claw, whose creation alone is free of Zirl. The
    // mask asks Zirl at list 0 and so has no pair here.
    std::set<std::pair<int, int>> expected{{8, 0}, {9, 0}, {10, 0}, {11, 0}};
    // The four demon parts, which ask material alone for lists 0 to 9. One of them sits at row 41,
    // away from the other three, so this cannot be written as a single range of rows.
    for (int art : {13, 14, 15, 41})
        for (int l = 0; l < 10; ++l) expected.insert({art, l});
    // 4 creation lists plus 4 rows of 10 lists. The size is compared on its own so that a missing
    // or extra pair is visible at once, before the full sets are printed.
    EXPECT_EQ(withoutZirl.size(), 44u);
    EXPECT_EQ(withoutZirl, expected);
}

// The first thirteen rows alone: 165 lists holding 251 entries.
TEST(ArtifactCostsATotals, FirstThirteenRows) {
    int lists = 0;
    int entries = 0;
    // Inclusive bound: rows 0 to 12 by number, ending with the mask. Inserting an artifact among
    // these enum values would shift which rows are counted.
    for (int art = 0; art <= 12; ++art) {
        for (int l = 0; l < static_cast<int>(CostRows()[static_cast<std::size_t>(art)].needsItems.size()); ++l) {
            ++lists;
            entries += static_cast<int>(ListOf(art, l).size());
        }
    }
    // 75 lists from the eight feathers and crystals, then 5 + 5 + 40 + 35 + 5 from twig, key,
    // coin, claw and mask.
    EXPECT_EQ(lists, 165);
    // The 75 Zirl-only lists give one entry each. The other 90 would give 180, less the 4 creation
    // lists that lack Zirl: 75 + 176 = 251.
    EXPECT_EQ(entries, 251);
}

}  // namespace
}  // namespace game
