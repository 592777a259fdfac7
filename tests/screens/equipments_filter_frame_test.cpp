// Drawn frames of the main scene at 1280 x 720: a sword the option filter matches glows green in
// the bag while one it does not match keeps its look, and the goddess's drop list shows a tapped
// row's box inside the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dungeon/stage_manager.h"
#include "inventory_tab_frame_fixture.h"
#include "otherworld/goddess_ui.h"
#include "platform/core/game_object.h"
#include "platform/render/painter.h"
#include "platform/ui/rect_transform.h"
#include "screens/equipments_filter_ui.h"

namespace game {
namespace {

using Opt = ItemInfo::ItemOption;

class FilterFrame : public test_support::InventoryTabFrameFixture {
protected:
    rt::Color At(const std::vector<std::uint32_t>& px, float x, float yFromBottom) const {
        const int ix = std::clamp(static_cast<int>(x), 0, kWidth - 1);
        const int iy = std::clamp(kHeight - 1 - static_cast<int>(yFromBottom), 0, kHeight - 1);
        return rt::unpackRgba(px[static_cast<std::size_t>(iy) * kWidth + static_cast<std::size_t>(ix)]);
    }
    // The mean colour over a cell's middle (the sword's picture and the background around it).
    rt::Color Mean(const std::vector<std::uint32_t>& px, const rt::Rect& r) const {
        rt::Color sum{0, 0, 0, 0};
        int n = 0;
        for (float x = r.x + r.width * 0.25f; x < r.x + r.width * 0.75f; x += 1.0f)
            for (float y = r.y + r.height * 0.25f; y < r.y + r.height * 0.75f; y += 1.0f) {
                const rt::Color c = At(px, x, y);
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
                ++n;
            }
        return {sum.r / static_cast<float>(n), sum.g / static_cast<float>(n), sum.b / static_cast<float>(n), 1};
    }
    void AddSwordWith(Opt third) {
        auto e = std::make_shared<ItemInfo>();
        e->SettingItem(1, 100000, 0);
        // A skill, the attack and the third option under test.
        e->itemOptions = std::vector<Opt>{Opt::Skill, Opt::Attack, third};
        e->itemOptionNum = 3;
        if (e->equipmentOptionValues) e->equipmentOptionValues->resize(3, 10);
        if (e->itemOptionGrades) e->itemOptionGrades->resize(3, 0);
        bag->invenItemInfos.push_back(e);
        bag->curInvenNum = static_cast<int>(bag->invenItemInfos.size());
    }
};

TEST_F(FilterFrame, AMatchingSwordGlowsGreenAndTheOtherKeepsItsLook) {
    AddSwordWith(Opt::HP);
    AddSwordWith(Opt::Critical);
    EquipmentsFilterUI* filter = rt::findComponent<EquipmentsFilterUI>(scene, "GameManager");
    ASSERT_NE(filter, nullptr);
    OpenTab();
    filter->SetFilterPanelOn(true);
    filter->OnOptionToggle(2);  // "HP"
    filter->OnConfirm();
    runner.frames(3);
    ASSERT_TRUE(filter->ShouldHighlightItem(*bag->invenItemInfos[0]));
    ASSERT_FALSE(filter->ShouldHighlightItem(*bag->invenItemInfos[1]));
    const std::vector<std::uint32_t> px = painter->readPixels();
    const auto& cells = inventory->GetInvenIconObjs();
    ASSERT_EQ(cells.size(), 2u);
    const std::vector<int>& slots = inventory->GetIconNum();
    const std::size_t glowing = slots[0] == 0 ? 0 : 1;
    const rt::Color lit = Mean(px, rt::rectOf(*cells[glowing])->screenRect());
    const rt::Color plain = Mean(px, rt::rectOf(*cells[1 - glowing])->screenRect());
    // The glow's green tint takes red and blue out of the picture and keeps its green.
    EXPECT_GT(plain.r - lit.r, 0.02f) << "red " << lit.r << " vs " << plain.r;
    EXPECT_GT(lit.g - lit.r, plain.g - plain.r + 0.02f) << "green over red " << lit.g - lit.r << " vs " << plain.g - plain.r;
}

TEST_F(FilterFrame, TheGoddesssDropListShowsATappedRowsBoxInsideTheScreen) {
    StageManager* stage = rt::findComponent<StageManager>(scene, "GameManager");
    GoddessUI* goddess = rt::findComponent<GoddessUI>(scene, "GameManager");
    ASSERT_TRUE(stage && goddess);
    stage->highLevel = 68;
    goddess->SetGoddessPanelOn(true);
    goddess->ClickMoveStoneBt();
    ASSERT_GT(goddess->dropItemList.size(), 4u);
    // The row at the list's right edge: its box would leave the screen unclamped.
    goddess->ToggleItemInfoBox(4);
    runner.frames(2);
    const std::vector<std::uint32_t> px = painter->readPixels();
    rt::GameObject* box = scene.findIncludingInactive("Canvas/GoddessPanel/DetailDungeonPanel/ItemInfoBox");
    ASSERT_TRUE(box && box->activeInHierarchy());
    const rt::Rect r = rt::rectOf(*box)->screenRect();
    EXPECT_GE(r.x, 0.0f);
    EXPECT_LE(r.xMax(), static_cast<float>(kWidth));
    EXPECT_GE(r.y, 0.0f);
    EXPECT_LE(r.yMax(), static_cast<float>(kHeight));
    // The box's dark plate near its lower left corner, over the list's lighter cells and plate.
    const rt::Color corner = At(px, r.x + 4.0f, r.y + 4.0f);
    EXPECT_LT(std::max({corner.r, corner.g, corner.b}), 0.2f);
    rt::GameObject* cell = scene.findIncludingInactive("Canvas/GoddessPanel/DetailDungeonPanel/DropItemPopup/Contents/Contents/0");
    ASSERT_TRUE(cell && cell->activeInHierarchy());
    const rt::Rect c = rt::rectOf(*cell)->screenRect();
    EXPECT_GT(c.width, 20.0f);
    EXPECT_GT(c.x, static_cast<float>(kWidth) / 2.0f) << "the list stands right of the detail";
}

}  // namespace
}  // namespace game
