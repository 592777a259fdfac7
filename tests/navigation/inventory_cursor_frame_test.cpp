// A drawn frame of the open inventory tab in the main scene at 1280 x 720 with the keyboard in
// use: the highlight frame shows around the cell under the cursor (in the five units it spares on
// every side) and nowhere around the other cells, and follows the cursor to the next cell.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "navigation/inventory_navigation.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/render/painter.h"
#include "platform/ui/rect_transform.h"
#include "cursor_ring_pixels.h"
#include "screens/inventory_tab_frame_fixture.h"

namespace game {
namespace {

class InventoryCursorFrame : public test_support::InventoryTabFrameFixture {
protected:
    void SetUp() override {
        InventoryTabFrameFixture::SetUp();
        if (HasFatalFailure()) return;
        nav = rt::findComponent<InventoryNavigation>(scene, "GameManager");
        ASSERT_NE(nav, nullptr);
        for (int i = 0; i < 4; ++i) AddSword(0);
        OpenTab();
    }

    // The pixels of the ring from 1 to 4 units outside a cell's rectangle that differ from the
    // same ring in `without`.
    int ChangedAround(const rt::GameObject& cell, const std::vector<std::uint32_t>& with,
                      const std::vector<std::uint32_t>& without) const {
        return test::ChangedAroundWidget(cell, with, without, kWidth, kHeight);
    }
    std::vector<std::uint32_t> FrameWithoutCursor() {
        rt::GameObject* frame = nav->Highlight().cursor.get();
        frame->setActive(false);
        runner.frames(1);
        std::vector<std::uint32_t> px = painter->readPixels();
        frame->setActive(true);
        runner.frames(1);
        return px;
    }

    InventoryNavigation* nav = nullptr;
};

TEST_F(InventoryCursorFrame, TheFrameSurroundsTheCursorsCellOnly) {
    const auto& cells = inventory->GetInvenIconObjs();
    ASSERT_EQ(cells.size(), 4u);
    ASSERT_EQ(nav->CursorCell(), 3);
    ASSERT_TRUE(nav->Highlight().Showing());
    const std::vector<std::uint32_t> with = painter->readPixels();
    const std::vector<std::uint32_t> without = FrameWithoutCursor();
    EXPECT_GT(ChangedAround(*cells[3], with, without), 100) << "the frame is drawn around the cell";
    for (int other : {0, 1}) EXPECT_EQ(ChangedAround(*cells[static_cast<std::size_t>(other)], with, without), 0) << other;

    nav->MoveDirection(-1, 0);
    runner.frames(1);
    const std::vector<std::uint32_t> moved = painter->readPixels();
    const std::vector<std::uint32_t> movedWithout = FrameWithoutCursor();
    EXPECT_GT(ChangedAround(*cells[2], moved, movedWithout), 100) << "it followed the cursor";
    EXPECT_EQ(ChangedAround(*cells[0], moved, movedWithout), 0);
}

}  // namespace
}  // namespace game
