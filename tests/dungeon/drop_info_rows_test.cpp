// The rows of the portal panel's drop popups: which rows a tower's gatekeeper and lord list at a
// difficulty, their chances with the bad-luck counters added, their texts, and, as a table, each
// row's chance against what the loot of that boss rolls.
#include "dungeon/drop_info_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "items/item_info.h"
#include "monsters/monster_loot.h"
#include "platform/data/secure_prefs.h"
#include "platform/core/save_scope.h"
#include "platform/data/random.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using Item = ItemInfo::Item;

class DropInfoRowsTest : public ::testing::Test {
protected:
    static const DropInfoRow* Find(const std::vector<DropInfoRow>& rows, int id) {
        auto it = std::find_if(rows.begin(), rows.end(), [id](const DropInfoRow& r) { return r.item == id; });
        return it == rows.end() ? nullptr : &*it;
    }
    static int Id(Item i) { return static_cast<int>(i); }

    rt::test::TempFolder folder;
    rt::SecurePrefs::Scoped prefs{folder / "prefs"};
};

TEST_F(DropInfoRowsTest, LordAtNormalHasNoNecklaceStoneOrTokenButTowerTwelveHasItsToken) {
    const auto rows = DropInfoRows::Lord(4, 0, 1.0f);
    EXPECT_EQ(Find(rows, 313004), nullptr);
    EXPECT_EQ(Find(rows, 312004), nullptr);
    EXPECT_EQ(Find(rows, Id(Item::ReinforceStone)), nullptr);
    EXPECT_EQ(Find(rows, Id(Item::OtherWorldItem)), nullptr);
    ASSERT_NE(Find(rows, Id(Item::DemonsBone)), nullptr);
    EXPECT_EQ(DropInfoRows::ChanceText(*Find(rows, Id(Item::DemonsBone))), "<color=#F9717B>2%</color>");
    EXPECT_EQ(DropInfoRows::ChanceText(*Find(rows, Id(Item::DemonsEmblem))), "<color=#F9717B>1%</color>");
    const auto twelve = DropInfoRows::Lord(12, 0, 1.0f);
    ASSERT_NE(Find(twelve, Id(Item::OtherWorldItem)), nullptr);
    EXPECT_EQ(DropInfoRows::ChanceText(*Find(twelve, Id(Item::OtherWorldItem))), "12%");
    // Tower 12 has two energy rows.
    EXPECT_NE(Find(twelve, Id(Item::LightningEnergy)), nullptr);
    EXPECT_NE(Find(twelve, Id(Item::SoulEnergy)), nullptr);
}

TEST_F(DropInfoRowsTest, GatekeeperStoneAtDifficultyThreeAddsItsCounter) {
    MonsterLoot::SetCounter(MonsterLoot::kReinforceStone, 4);
    const auto rows = DropInfoRows::Gatekeeper(5, 3, 1.0f);
    const DropInfoRow* stone = Find(rows, Id(Item::ReinforceStone));
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(DropInfoRows::ChanceText(*stone), std::to_string(3 * 5 + 15 + 4) + "%");
    EXPECT_EQ(DropInfoRows::ChanceText(*Find(rows, Id(Item::DemonsFang))), "<color=#F9717B>3.5%</color>");
    // Below difficulty 3 there is no stone row.
    EXPECT_EQ(Find(DropInfoRows::Gatekeeper(5, 2, 1.0f), Id(Item::ReinforceStone)), nullptr);
}

TEST_F(DropInfoRowsTest, EquipmentCounterIsKeyedByDifficultyAndTower) {
    MonsterLoot::SetCounter(103000 + 13 + 2, 5);
    const auto rows = DropInfoRows::Lord(2, 1, 1.0f);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].item, 103002);
    EXPECT_TRUE(rows[0].skillOn);
    EXPECT_EQ(DropInfoRows::ChanceText(rows[0]), "7%");
    // Another difficulty's counter is another key.
    EXPECT_EQ(DropInfoRows::ChanceText(DropInfoRows::Lord(2, 0, 1.0f)[0]), "3%");
    // The drop multiplier raises the chance as it raises the roll's threshold.
    EXPECT_EQ(DropInfoRows::ChanceText(DropInfoRows::Lord(2, 1, 1.4f)[0]), "9.8%");
}

TEST_F(DropInfoRowsTest, NecklaceRarityFollowsTheDifficulty) {
    EXPECT_NE(Find(DropInfoRows::Lord(1, 2, 1.0f), 312001), nullptr);
    EXPECT_NE(Find(DropInfoRows::Lord(1, 4, 1.0f), 313001), nullptr);
}

TEST_F(DropInfoRowsTest, EveryRowNamesAnItem) {
    for (int t = 0; t <= 12; ++t)
        for (int d = 0; d <= 8; ++d) {
            for (const auto& r : DropInfoRows::Gatekeeper(t, d, 1.0f)) EXPECT_TRUE(ItemInfo::IsDefinedItem(r.item)) << r.item;
            for (const auto& r : DropInfoRows::Lord(t, d, 1.0f)) EXPECT_TRUE(ItemInfo::IsDefinedItem(r.item)) << r.item;
        }
}

// --- The rows against the loot ---
//
// One death of the row's boss is rolled with every draw equal to v; an item drops for the v of
// one interval of [0, 100). Its width is the chance of the next kill, which the row must show.
// The widths are found on a grid of v and refined at each edge by bisection.

struct AgreeCase {
    const char* name;
    bool lord;
    int t;
    int d;
    float m;
    std::vector<std::pair<int, int>> counters;  // bad-luck counters by item value
    int ticketCounter = 0;
};
void PrintTo(const AgreeCase& c, std::ostream* os) { *os << c.name; }

class IdSink final : public LootSink {
public:
    void DropItem(int id, int, int) override { ids.insert(id); }
    void QuestProgress(int, int, QuestManager::QuestType, int) override {}
    void ThisDropItemPanelOn() override {}
    std::set<int> ids;
};

class DropRowsAgainstTheLoot : public ::testing::TestWithParam<AgreeCase> {
protected:
    // The items of one death with every draw v (percent), from the case's counters.
    std::set<int> DropsAt(double v, const std::vector<DropInfoRow>& rows) {
        const AgreeCase& c = GetParam();
        for (const DropInfoRow& row : rows)
            if (row.item >= MonsterLoot::kSword) MonsterLoot::SetCounter(row.item + MonsterLoot::kTowerCount * c.d, 0);
        MonsterLoot::SetCounter(MonsterLoot::kReinforceStone, 0);
        for (const auto& [item, value] : c.counters) MonsterLoot::SetCounter(item, value);
        const int ticket = MonsterLoot::TicketIndex(c.t, c.d);
        if (ticket >= 0) rt::SecurePrefs::setInt("GetLastBossKillAndGet" + std::to_string(ticket), c.ticketCounter);
        rt::SecurePrefs::setInt("GetBossItem", 1);  // past the first middle-boss swords of tower 0
        draws.setFallback(v / 100.0);
        LootRoll roll;
        roll.monType = c.lord ? 200 : 100;
        roll.monTower = c.t;
        roll.difficultItem = c.d;
        roll.d = c.d;
        roll.m = c.m;
        roll.towerType = c.t;
        roll.towerDifficult = c.d;
        IdSink sink;
        MonsterLoot(roll, sink).DropBand();
        return sink.ids;
    }

    rt::test::TempFolder folder;
    rt::SecurePrefs::Scoped prefs{folder / "prefs"};
    rt::ScriptedRandom draws;
    rt::Random::ScopedSource source{draws};
};

TEST_P(DropRowsAgainstTheLoot, EveryRowShowsTheChanceTheLootRolls) {
    const AgreeCase& c = GetParam();
    rt::SaveScope keepInMemory;  // the probes' counter writes make one commit at the end
    for (const auto& [item, value] : c.counters) MonsterLoot::SetCounter(item, value);
    if (const int ticket = MonsterLoot::TicketIndex(c.t, c.d); ticket >= 0)
        rt::SecurePrefs::setInt("GetLastBossKillAndGet" + std::to_string(ticket), c.ticketCounter);
    const std::vector<DropInfoRow> rows = c.lord ? DropInfoRows::Lord(c.t, c.d, c.m) : DropInfoRows::Gatekeeper(c.t, c.d, c.m);
    ASSERT_FALSE(rows.empty());

    std::vector<double> grid;
    for (double v = 0.0; v < 40.0; v += 0.02) grid.push_back(v);
    for (double v = 40.0; v < 100.0; v += 0.5) grid.push_back(v);
    std::vector<std::set<int>> drops;
    drops.reserve(grid.size());
    for (double v : grid) drops.push_back(DropsAt(v, rows));
    const auto has = [](const std::set<int>& s, int item) { return s.count(item) > 0; };

    for (const DropInfoRow& row : rows) {
        // The edges between grid points where the item starts or stops dropping, refined.
        double width = 0.0;
        double start = has(drops[0], row.item) ? 0.0 : -1.0;
        for (std::size_t i = 1; i <= grid.size(); ++i) {
            const bool before = has(drops[i - 1], row.item);
            const bool now = i < grid.size() && has(drops[i], row.item);
            if (before == now) continue;
            double lo = grid[i - 1];
            double hi = i < grid.size() ? grid[i] : 100.0;
            if (i < grid.size())
                for (int step = 0; step < 24; ++step) {
                    const double mid = 0.5 * (lo + hi);
                    (has(DropsAt(mid, rows), row.item) == before ? lo : hi) = mid;
                }
            if (now) {
                start = hi;
            } else {
                width += hi - start;
                start = -1.0;
            }
        }
        const double shown = std::min(row.per / 100.0, 100.0);
        EXPECT_NEAR(width, shown, 0.006) << ItemInfo::GetItemEnumName(row.item) << ": the row shows "
                                         << DropInfoRows::ChanceText(row) << ", the loot rolls " << width << "%";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DropRowsAgainstTheLoot,
    ::testing::Values(AgreeCase{"gatekeeper_normal_tower3", false, 3, 0, 1.0f, {}},
                      AgreeCase{"gatekeeper_d3_tower5_with_counters", false, 5, 3, 1.0f, {{12000, 4}, {102005 + 39, 5}}},
                      AgreeCase{"gatekeeper_d6_tower4_multiplier", false, 4, 6, 1.4f, {}},
                      AgreeCase{"gatekeeper_d8_tower0", false, 0, 8, 1.0f, {{12000, 20}}},
                      AgreeCase{"lord_normal_tower4", true, 4, 0, 1.0f, {}},
                      AgreeCase{"lord_tower12_normal_multiplier", true, 12, 0, 1.4f, {}, 6},
                      AgreeCase{"lord_d2_tower2_multiplier", true, 2, 2, 1.4f, {{103002 + 26, 3}}},
                      AgreeCase{"lord_d6_tower7_with_counters", true, 7, 6, 1.2f, {{313007 + 78, 4}}, 5},
                      AgreeCase{"lord_d8_tower0", true, 0, 8, 1.0f, {}}),
    test_support::CaseName{});

}  // namespace
}  // namespace game
