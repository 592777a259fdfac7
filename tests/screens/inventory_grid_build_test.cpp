// The grid build on the frame clock: new cells come in batches of 50 a frame, cells of earlier
// builds are reused position by position, a shrunk bag's extra cells go, and a build stopped by
// a new request leaves no cell behind that no array holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/inventory_grid_world.h"
#include "support/case_name.h"

namespace game {
namespace {

struct BatchCase {
    const char* name;
    int entries;
    std::vector<int> cellsPerFrame;  // cells that exist after the request, then after each frame
};

class GridBatches : public ::testing::TestWithParam<BatchCase> {};

TEST_P(GridBatches, MakeFiftyNewCellsAFrame) {
    test::InventoryGridWorld w;
    w.Build();
    for (int i = 0; i < GetParam().entries; ++i) w.Add(20000, 1);
    w.inventory->SettingInventoryIconObjects();
    std::vector<int> seen{w.inventory->GetInvenGrid().LiveCellCount()};
    while (w.inventory->GetInvenGrid().Building() && seen.size() < 10) {
        w.runner.frames(1);
        seen.push_back(w.inventory->GetInvenGrid().LiveCellCount());
    }
    EXPECT_EQ(seen, GetParam().cellsPerFrame);
    EXPECT_EQ(w.CellsUnderGrid(), GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(Table, GridBatches,
                         ::testing::Values(BatchCase{"AnEmptyBagBuildsNone", 0, {0}},
                                           BatchCase{"ABagBelowOneBatchBuildsAtOnce", 49, {49}},
                                           BatchCase{"OneFullBatchWaitsAFrameBeforeEnding", 50, {50, 50}},
                                           BatchCase{"HundredTwentyEntriesTakeThreeFrames", 120, {50, 100, 120}},
                                           BatchCase{"ThreeHundredEntriesTakeSixFrames", 300,
                                                     {50, 100, 150, 200, 250, 300, 300}}),
                         test_support::CaseName{});

TEST(InventoryGridBuild, ReusesEveryCellOfTheLastBuildAtItsPosition) {
    test::InventoryGridWorld w;
    w.Build();
    for (int i = 0; i < 10; ++i) w.Add(20000 + i % 3, 1);
    w.inventory->SettingInventoryIconObjects();
    std::vector<rt::GameObject*> before;
    for (const auto& c : w.inventory->GetInvenIconObjs()) before.push_back(c.get());

    w.Add(12000, 2);
    w.inventory->SettingInventoryIconObjects();
    w.FramesUntilBuilt();
    const auto& after = w.inventory->GetInvenIconObjs();
    ASSERT_EQ(after.size(), 11u);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i].get(), before[i]) << "position " << i;
    EXPECT_EQ(w.inventory->GetInvenGrid().lastNewCellCount, 1);
}

TEST(InventoryGridBuild, DestroysTheCellsBeyondAShrunkBag) {
    test::InventoryGridWorld w;
    w.Build();
    for (int i = 0; i < 10; ++i) w.Add(20000, 1);
    w.inventory->SettingInventoryIconObjects();
    w.bag->invenItemInfos.resize(4);
    w.bag->curInvenNum = 4;
    w.inventory->SettingInventoryIconObjects();
    w.runner.frames(1);  // destruction happens at the frame's end
    EXPECT_EQ(w.CellsUnderGrid(), 4);
    EXPECT_EQ(w.inventory->GetInvenIconObjs().size(), 4u);
}

TEST(InventoryGridBuild, AStoppedBuildsCellsAreReusedByTheNext) {
    test::InventoryGridWorld w;
    w.Build();
    for (int i = 0; i < 120; ++i) w.Add(20000, 1);
    w.inventory->SettingInventoryIconObjects();  // 50 made, waiting
    w.inventory->SettingInventoryIconObjects();  // stops it: the 50 stay and are taken again
    EXPECT_EQ(w.inventory->GetInvenGrid().lastNewCellCount, 50);
    w.FramesUntilBuilt();
    EXPECT_EQ(w.CellsUnderGrid(), 120) << "no cell was made twice";
    EXPECT_EQ(w.inventory->GetInvenGrid().LiveCellCount(), 120);
}

// The cells at positions 0..49 are gone (destroyed from outside), so the next build makes 50 new
// ones first and waits while the cells of positions 50..119 are still put aside; a request in
// that frame stops it. Every cell left must belong to the grid and be reachable by its array.
TEST(InventoryGridBuild, AStoppedBuildLeavesNoOrphanCell) {
    test::InventoryGridWorld w;
    w.Build();
    for (int i = 0; i < 120; ++i) w.Add(20000, 1);
    w.inventory->SettingInventoryIconObjects();
    w.FramesUntilBuilt();
    for (int i = 0; i < 50; ++i) w.scene.destroy(w.inventory->GetInvenIconObjs()[static_cast<std::size_t>(i)].get());
    w.runner.frames(1);
    ASSERT_EQ(w.CellsUnderGrid(), 70);

    w.inventory->SettingInventoryIconObjects();
    ASSERT_TRUE(w.inventory->GetInvenGrid().Building()) << "the build waits after its 50th new cell";
    w.bag->invenItemInfos.resize(100);
    w.bag->curInvenNum = 100;
    w.inventory->SettingInventoryIconObjects();
    w.FramesUntilBuilt();
    w.runner.frames(1);

    EXPECT_EQ(w.CellsUnderGrid(), 100) << "every cell under the grid is one of its 100";
    const auto& cells = w.inventory->GetInvenIconObjs();
    ASSERT_EQ(cells.size(), 100u);
    for (const auto& c : cells) ASSERT_TRUE(c);
    for (rt::GameObject* child : w.inventory->GetInvenIconParentTf()->children()) {
        const bool held = std::any_of(cells.begin(), cells.end(), [child](const auto& c) { return c.get() == child; });
        EXPECT_TRUE(held) << child->name();
    }
}

TEST(InventoryGridBuild, AFilteredOutCellComesBackWhenItsTabIsChosen) {
    test::InventoryGridWorld w;
    w.Build();
    w.Add(100000);
    w.Add(20000, 3);
    w.inventory->SetInventoryPanel(true);
    w.inventory->SetInvenItemTypeView(1);
    EXPECT_EQ(w.ShownCells(), 1);
    w.inventory->SettingInventoryIconObjects();  // a rebuild keeps the filter
    EXPECT_EQ(w.ShownCells(), 1);
    w.inventory->SetInvenItemTypeView(0);
    EXPECT_EQ(w.ShownCells(), 2);
}

}  // namespace
}  // namespace game
