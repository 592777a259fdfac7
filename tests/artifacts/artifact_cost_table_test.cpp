// The whole upgrade-material table: the figures every family's source must add up to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>

#include "artifacts/artifact_table.h"

namespace game {
namespace {

constexpr int kZirl = 10007;
constexpr int kGold = 10006;

TEST(ArtifactCostTable, HoldsTheWholeTableFigures) {
    artifact_table::Rows rows{};
    artifact_table::Build(rows);

    int lists = 0;
    int entries = 0;
    int listsWithoutZirl = 0;
    int largest = 0;
    for (int n = 0; n < ArtifactManager::kArtifactNum; ++n) {
        const auto& row = rows[static_cast<std::size_t>(n)];
        // The assertion ends the whole test at the first row whose list count is off, so the
        // totals below are then never reached.
        ASSERT_EQ(static_cast<int>(row.needsItems.size()), row.maxLv) << "row " << n;
        for (std::size_t l = 0; l < row.needsItems.size(); ++l) {
            const auto& list = row.needsItems[l];
            ++lists;
            entries += static_cast<int>(list.size());
            EXPECT_GE(list.size(), 1u) << "row " << n << " list " << l;
            EXPECT_LE(list.size(), 14u) << "row " << n << " list " << l;
            std::set<int> ids;
            bool hasZirl = false;
            for (std::size_t k = 0; k < list.size(); ++k) {
                const auto& e = list[k];
                // insert().second is false when the id is already in the set, which is how a
                // repeated item within one list shows up.
                EXPECT_TRUE(ids.insert(e.item).second) << "row " << n << " list " << l << " names " << e.item << " twice";
                EXPECT_NE(e.item, kGold) << "row " << n << " list " << l;
                EXPECT_GT(e.num, 0) << "row " << n << " list " << l << " entry " << k;
                if (e.item == kZirl) {
                    hasZirl = true;
                    // k + 1 equals the size only at the final index, so in a two-entry list Zirl
                    // has to sit at k = 1.
                    EXPECT_EQ(k + 1, list.size()) << "row " << n << " list " << l << ": Zirl is not last";
                }
                largest = std::max(largest, e.num);
            }
            if (!hasZirl) ++listsWithoutZirl;
        }
    }
    // Adding or removing a list in any row moves these totals. The rows in
    // artifact_costs_a_test.cpp supply 635 of the lists and 1151 of the entries, which leaves 442
    // lists and 1191 entries to the others.
    EXPECT_EQ(lists, 1077);
    EXPECT_EQ(entries, 2342);
    EXPECT_EQ(listsWithoutZirl, 49);
    EXPECT_EQ(largest, 4000000);
}

}  // namespace
}  // namespace game
