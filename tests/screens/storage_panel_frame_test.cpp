// Drawn frames of the storage panel and the chest panel in the main scene at 1280 x 720: the
// cells of both storage grids in their rarity's background, the current page's button drawn
// apart from the others, and the chest panel's two rows of boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "inventory_tab_frame_fixture.h"
#include "items/storage_manager.h"
#include "monsters/treasure_chest_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/render/painter.h"
#include "platform/ui/rect_transform.h"
#include "screens/storage_ui.h"
#include "screens/treasure_chest_ui.h"

namespace game {
namespace {

// Sets up panel contents, runs frames, reads the painted pixels back and compares single sample
// points with the colours the inventory holds for each rarity. The fixture supplies the scene,
// runner, painter and colour helpers, while `RectOf` turns an object path into the screen area to
// sample. Contents must be in place before a panel opens, and frames must run before the pixels
// are read. Both tests give neighbouring cells different rarities, so a cell drawn from the wrong
// list or position shows the wrong colour.
class StoragePanelFrame : public test_support::InventoryTabFrameFixture {
protected:
    // Inactive objects are found too. A path that matches nothing yields a default rectangle,
    // which the chest test's width check turns into a failure.
    rt::Rect RectOf(const std::string& path) const {
        rt::GameObject* go = scene.findIncludingInactive(path);
        return go ? rt::rectOf(*go)->screenRect() : rt::Rect{};
    }
};

TEST_F(StoragePanelFrame, BothGridsAndThePageBarAreDrawn) {
    AddSword(3);
    auto* boxes = rt::findComponent<StorageManager>(scene, "GameManager");
    auto* storage = rt::findComponent<StorageUI>(scene, "GameManager");
    ASSERT_TRUE(boxes && storage);
    auto stored = std::make_shared<ItemInfo>();
    // The thousands digit carries the rarity here: 102000 is expected in the rarity 2 background,
    // against rarity 3 for the sword in the inventory grid.
    stored->SettingItem(1, 100000 + 1000 * 2, 0);
    boxes->storageItemInfos[0].push_back(stored);
    // The item is pushed straight into the first page's list, so the matching count is set by
    // hand.
    boxes->curInvenNum[0] = 1;
    storage->SetStoragePanel(true);
    runner.frames(3);
    const std::vector<std::uint32_t> px = painter->readPixels();

    const struct { const ItemGrid& grid; int rarity; } sides[] = {{storage->GetInvenGrid(), 3},
                                                                  {storage->GetStorageGrid(), 2}};
    for (const auto& side : sides) {
        SCOPED_TRACE(side.rarity);
        ASSERT_EQ(side.grid.iconObjs.size(), 1u);
        const rt::Rect cell = rt::rectOf(*side.grid.iconObjs[0])->screenRect();
        ASSERT_GT(cell.width, 40.0f);
        // The point lies 18% across and 22% down the cell's rectangle, away from the centre, where
        // the background colour is expected to show.
        const rt::Color back = At(px, cell.x + cell.width * 0.18f, cell.y + cell.height * 0.22f);
        EXPECT_TRUE(Near(back, inventory->iconBackColor[static_cast<std::size_t>(side.rarity)], 0.05f)) << Rgb(back);
    }
    const std::string bar = std::string(StorageUI::kPanelPath) + "/PopupStorage/Panel/Num10/S";
    // Beside the page number, on each button's plate.
    const auto plate = [&](int k) {
        const rt::Rect r = RectOf(bar + std::to_string(k));
        return At(px, r.x + 4.0f, r.y + 4.0f);
    };
    const rt::Color current = plate(0);
    const rt::Color usable = plate(3);
    const rt::Color locked = plate(1);
    EXPECT_FALSE(Near(current, usable, 0.01f)) << Rgb(current) << " / " << Rgb(usable);
    EXPECT_FALSE(Near(usable, locked, 0.01f)) << Rgb(usable) << " / " << Rgb(locked);
    // The channel sum stands in for brightness, so this also fixes the direction of the
    // difference, which the checks above leave open.
    EXPECT_LT(current.r + current.g + current.b, usable.r + usable.g + usable.b) << "the current page is the darkest";
}

TEST_F(StoragePanelFrame, TheChestPanelShowsItsTwoRows) {
    auto* ui = rt::findComponent<TreasureChestUI>(scene, "GameManager");
    ASSERT_NE(ui, nullptr);
    // A bare chest bound by hand: the panel reads only its two lists.
    TreasureChestInfo* chest = scene.createObject("Chest")->addComponent<TreasureChestInfo>();
    // The chest is bound while its lists are still empty; they only need to be filled before the
    // call that sets the contents and opens the panel.
    ui->SetTreasureChestInfo(chest);
    chest->haveBasicItems = {TreasureChestInfo::ItemSet{100000, rt::BigInt(1)},
                             TreasureChestInfo::ItemSet{100000 + 3000, rt::BigInt(1)}};
    chest->havePlusItems = {TreasureChestInfo::ItemSet{100000 + 2000, rt::BigInt(1)}};
    ui->SetTreasureContentsAndOpnePanel();
    runner.frames(2);
    const std::vector<std::uint32_t> px = painter->readPixels();
    const std::string rows = std::string(TreasureChestUI::kPanelPath) + "/Popup/Popup/Contents/Content";
    // Row 0 follows the basic list and row 1 the plus list: 100000 is rarity 0, 103000 is rarity 3
    // and 102000 is rarity 2.
    const struct { int row; int box; int rarity; } boxes[] = {{0, 0, 0}, {0, 1, 3}, {1, 0, 2}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(std::to_string(b.row) + "/" + std::to_string(b.box));
        const rt::Rect r = RectOf(rows + std::to_string(b.row) + "/ItemBox" + std::to_string(b.box));
        ASSERT_GT(r.width, 40.0f);
        const rt::Color back = At(px, r.x + r.width * 0.18f, r.y + r.height * 0.22f);
        EXPECT_TRUE(Near(back, inventory->iconBackColor[static_cast<std::size_t>(b.rarity)], 0.05f)) << Rgb(back);
    }
    // Two basic items fill boxes 0 and 1, so the third box exists but must be switched off.
    EXPECT_FALSE(scene.findIncludingInactive(rows + "0/ItemBox2")->activeSelf());
    ui->ClosePanel();
}

}  // namespace
}  // namespace game
