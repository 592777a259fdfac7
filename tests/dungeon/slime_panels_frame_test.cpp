// Drawn frames of the main scene at 1280 x 720 with the slime dungeon's entry panel (four slots
// filled, their option lines and the drop list) and its result panel: every part lies on the
// screen and the filled slots are drawn in their item's rarity colour, not the empty slots' brown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#include "dungeon/portal_ui.h"
#include "dungeon/slime_dungeon_popup_ui.h"
#include "dungeon/slime_dungeon_result_ui.h"
#include "dungeon/slime_monster_regen_system.h"
#include "game/main_scene_fixture.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/painter.h"
#include "platform/ui/rect_transform.h"
#include "screens/item_grid.h"

namespace game {
namespace {

// Used for the fixture's window and for finding a pixel in the frame, so the two can't drift
// apart.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr const char* kPanel = "Canvas/SlimeDungeonPopup";

// Drives the real main scene through its components, draws some frames and then checks the
// rectangles of the parts by path. Only the entry panel's test reads pixels as well.
class SlimePanelsFrame : public test_support::MainSceneFixture {
protected:
    SlimePanelsFrame()
        : MainSceneFixture({.width = kWidth, .height = kHeight, .touchscreen = false, .warmUpFrames = 3, .readsPixels = true}) {}

    // Screen positions have y going up while the pixel rows start at the top, so y is flipped: y =
    // 0 reads row 719. Points outside are clamped to the nearest edge pixel.
    rt::Color At(const std::vector<std::uint32_t>& px, rt::Vec2 p) const {
        const int ix = std::clamp(static_cast<int>(p.x), 0, kWidth - 1);
        const int iy = std::clamp(kHeight - 1 - static_cast<int>(p.y), 0, kHeight - 1);
        return rt::unpackRgba(px[static_cast<std::size_t>(iy) * kWidth + static_cast<std::size_t>(ix)]);
    }
    // Finds inactive objects too, so a rectangle alone doesn't prove that a part is visible. The
    // path must exist, as the result is dereferenced unchecked.
    rt::Rect ScreenRect(const std::string& path) const {
        return rt::rectOf(*scene.findIncludingInactive(path))->screenRect();
    }
    // The right and top edges may go over by half a pixel for rounding; the left and bottom ones
    // get no such slack.
    void ExpectOnScreen(const std::string& path) const {
        const rt::Rect r = ScreenRect(path);
        EXPECT_GE(r.x, 0.0f) << path;
        EXPECT_GE(r.y, 0.0f) << path;
        EXPECT_LE(r.x + r.width, static_cast<float>(kWidth) + 0.5f) << path;
        EXPECT_LE(r.y + r.height, static_cast<float>(kHeight) + 0.5f) << path;
    }
    // Sums the differences of the three colour channels and ignores alpha. It serves only to tell
    // which of two colours is nearer.
    static float Distance(rt::Color a, rt::Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
};

TEST_F(SlimePanelsFrame, EntryPanelWithFourFilledSlots) {
    auto* popup = rt::findComponent<SlimeDungeonPopupUI>(scene, "GameManager");
    auto* bag = rt::findComponent<InventoryManager>(scene, "GameManager");
    ASSERT_TRUE(popup && bag);
    ItemInfo jelly;
    // Four units, one for each slot.
    jelly.SettingItem(1, 13814, 4);
    ASSERT_TRUE(bag->GetItem(jelly, false));
    popup->FirstSetSlimeDungeonNum({11, 1, 0});
    popup->SetSlimeDungeonPopup(true);
    popup->InventoryPopupOn(true);
    runner.frames(2);
    // The cell is looked up by id, because its place depends on what else the main scene's bag and
    // storage list.
    int cell = -1;
    for (std::size_t i = 0; i < popup->itemSources.size(); ++i)
        if (popup->ItemOf(popup->itemSources[i])->id() == 13814) cell = static_cast<int>(i);
    // Stops the test here, so that TouchIcon is never called with -1.
    ASSERT_GE(cell, 0);
    for (int i = 0; i < 4; ++i) popup->TouchIcon(cell);
    popup->ClickConfirmSelection();
    // The slots must be drawn in their filled state before the pixels are read.
    runner.frames(3);
    const std::vector<std::uint32_t> px = painter->readPixels();
    const rt::Color jellyColour = ItemRarityTables::IconBackColor(ItemRarityTables::ClampRarity(ItemInfo::ItemRarity(13814)));
    for (int i = 0; i < 4; ++i) {
        const std::string slot = std::string(kPanel) + "/Popup/" + std::to_string(i);
        ExpectOnScreen(slot);
        ExpectOnScreen(std::string(kPanel) + "/SlotOptionPopup/Contents/Contents/Option" + std::to_string(i));
        // The colour is sampled at half the slot's width and 8% of its height above the bottom
        // edge. It need only be nearer to the rarity colour than to the empty brown, so blending
        // doesn't fail it.
        const rt::Rect r = ScreenRect(slot);
        // Just inside the slot's corner, outside its frame's icon: the slot's own background.
        const rt::Color back = At(px, {r.x + r.width * 0.5f, r.y + r.height * 0.08f});
        EXPECT_LT(Distance(back, jellyColour), Distance(back, rt::Color{0.0943f, 0.0843f, 0.0466f, 1.0f}))
            << "slot " << i << " is not drawn as filled";
    }
    ExpectOnScreen(std::string(kPanel) + "/Popup/MenuButtons/MoveBt");
    ExpectOnScreen(std::string(kPanel) + "/DropItemPopup");
    for (std::size_t j = 0; j < popup->dropItemList.size(); ++j)
        ExpectOnScreen(std::string(kPanel) + "/DropItemPopup/Contents/Contents/" + std::to_string(j));
    // Closes the panel again, as entering was never pressed.
    popup->SetSlimeDungeonPopup(false);
}

TEST_F(SlimePanelsFrame, ResultPanelLiesOnTheScreen) {
    rt::GameObject* host = scene.createObject(SlimeMonsterRegenSystem::kObjectName);
    auto* result = host->addComponent<SlimeDungeonResultUI>();
    SlimeDungeonResultData data;
    data.startLevel = 60;
    data.endLevel = 61;
    data.endExpPer = 12.5f;
    data.maxTime = 270.0f;
    // Counts from 1 to 12, so the slots are laid out with texts of different lengths, up to the "
    // x12" suffix.
    for (int i = 0; i < 12; ++i) data.earnedItems.push_back({12800 + i, i + 1});
    result->ShowResult(data);
    // Long enough for the reveal to finish, since the slots must be active below and not merely
    // placed.
    runner.frames(300);
    const std::string popup = std::string("Canvas/") + SlimeDungeonResultUI::kPanelName + "/Popup";
    ExpectOnScreen(popup);
    ExpectOnScreen(popup + "/OkBt");
    ExpectOnScreen(popup + "/Button_Close");
    for (int i = 0; i < 12; ++i) {
        ExpectOnScreen(popup + "/ScrollRect/Contents/Item" + std::to_string(i));
        EXPECT_TRUE(scene.findIncludingInactive(popup + "/ScrollRect/Contents/Item" + std::to_string(i))->activeSelf());
    }
    result->OnCloseClick();
    // Showing the result stops the global clock, so the scale is set back explicitly and doesn't
    // rest on the close button alone.
    rt::Time::setTimeScale(1.0f);
}

TEST_F(SlimePanelsFrame, PortalDropPopupAndItsBoxLieOnTheScreen) {
    auto* portal = rt::findComponent<PortalUI>(scene, "GameManager");
    ASSERT_NE(portal, nullptr);
    // The panel is switched on through its object and fields directly, without the usual way of
    // opening it, so the last lines have to undo both by hand.
    portal->portalPanelObj->setActive(true);
    portal->panelOn = true;
    portal->selectTowerType = 4;
    portal->selectTowerDifficult = 3;
    portal->itemDifficult = 3;
    portal->ClickDropInfoPopupOn(true);
    // The last row of the lord's column lies at the right: its box stays on the screen.
    const int last = static_cast<int>(portal->itemList1.size()) - 1;
    // The size is turned into an int before 1 is taken off, so an empty list gives -1 and fails
    // here.
    ASSERT_GT(last, 0);
    portal->SetItemInfoBox(100 + 5);
    runner.frames(2);
    // Saves the drawn frame for a look by eye, only when the environment variable names a file.
    if (const char* out = std::getenv("SLIME_PANELS_FRAME_PNG")) painter->savePng(out);
    const std::string popup = "Canvas/PortalPanel/DropInfoPopup/Popup";
    ExpectOnScreen(popup + "/Button_Close");
    // Both columns are walked by the lists the panel holds after the popup has been opened, so a
    // longer drop list is checked to its last row.
    for (std::size_t j = 0; j < portal->itemList0.size(); ++j) ExpectOnScreen(popup + "/Unique/Contents/" + std::to_string(j));
    for (int j = 0; j <= last; ++j) ExpectOnScreen(popup + "/Legend/Contents/" + std::to_string(j));
    ExpectOnScreen("Canvas/PortalPanel/ItemInfoBox");
    portal->ClickDropInfoPopupOn(false);
    portal->portalPanelObj->setActive(false);
    portal->panelOn = false;
}

}  // namespace
}  // namespace game
